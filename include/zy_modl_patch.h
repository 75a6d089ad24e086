/* Patched bodies.
 *
 * A patch feature replaces the part of the solid `target` on one side of
 * the sheet `tool` by the sheet's part inside the solid: the solid is split
 * by the sheet and the side the option names kept, closed by the sheet.
 * option 0 keeps the side the sheet's normal points away from (the sheet
 * faces out of the result), 1 the side it points to, 2 the side that holds
 * the direction face (set by the edit; without one, the side of the larger
 * volume).  The sheet stays a body of its own.
 *
 * ZY_MODL_patch_body: 1105006 for an option outside 0 to 2; 875251 for a
 * target that is no built solid or a tool that is no built sheet of the
 * work part, 875252 when the patch cannot be built (the sheet does not cut
 * the solid across); nothing is left in the part after a failure.
 * ZY_MODL_ask_patch_body_parms: target, tool and option (not the direction
 * face); 875004 for a tag that is no patch feature.
 * ZY_MODL_edit_patch_body_parms: a 0 tag keeps the stored object, option -1
 * the stored option; 875179 for tags that coincide (see the page), a
 * target, tool or face made by the feature or after it, or an option
 * outside -1 to 2; 875033 for a target or tool that is no body or a
 * direction face that is no face; 875004 for a feature that is no patch;
 * 875252 when the host refuses the change.  The change takes effect at the
 * next ZY_MODL_update.
 *
 * All levels. */
#ifndef ZY_MODL_PATCH_H_INCLUDED
#define ZY_MODL_PATCH_H_INCLUDED

#include "zy_types.h"

ZY_BEGIN_C

int ZY_MODL_patch_body(zy_tag_t target, zy_tag_t tool, int option, zy_tag_t *feature);
int ZY_MODL_ask_patch_body_parms(zy_tag_t feature, zy_tag_t *target, zy_tag_t *tool, int *option);
int ZY_MODL_edit_patch_body_parms(zy_tag_t feature, zy_tag_t target, zy_tag_t tool, zy_tag_t direction_face,
                                  int option);

ZY_END_C

#endif
