/* Sewing: sheets sewn along the edges they share into one body, a solid
 * when they close a shell.
 *
 * ZY_MODL_create_sew takes targets and tools, either faces (face mode: the
 * targets all faces of one target sheet, the tools all faces of one other
 * tool sheet; the sheets the faces lie on are sewn) or bodies (body mode:
 * the first target is the target sheet, the others are not looked at; the
 * tools are tool sheets).  The tolerance (above 0) is kept by the feature
 * as its size expression: edges whose gap is wider do not meet, and sheets
 * that then do not make one body fail with 875141.  The tools are taken
 * into the target (hidden while the sew is built; deleting the sew gives
 * them back).  `option` and `body_type` are the host's and are passed on;
 * this host's sew makes a solid whenever the sheets close a shell.
 * `result_objects` receives a new list (ZY_MODL_delete_list) holding the
 * sewn body, or empty after a failure; `feature` the sew feature.  Codes:
 * 672248 no targets, a null or dead target, a target face on another body
 * than the first or after a body, a face on a body that is already a sew's
 * tool, or a target that is no face or body; 670374 no tools, a null or
 * dead tool, a tool face on the target body or on another tool body, a
 * tool body in face mode, a target or tool body that is already a sew's
 * tool; 1105006 and 1105008 for null arrays with counts above 0.  The sew
 * runs under the undo mark "Sew Bodies (Zyapi)", rolled back on failure.
 *
 * ZY_MODL_create_multiple_sews sews the target sheet with the tool sheets
 * in one sew feature, without an undo mark of its own (a failure leaves
 * nothing): `first` receives a new list of the resulting bodies (the
 * target), always, even after a failure (then empty); `second` a new list
 * of the tools sewn into it, only on success (else NULL).  672248 for a
 * target that is no body.  The result body type (the modelling preference
 * for sheets or solids) is read and passed on as the host's does.  A host
 * failure is caught and returned as its code, the lists still released. */
#ifndef ZY_MODL_SEW_H_INCLUDED
#define ZY_MODL_SEW_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_SEW_TARGET 672248 /* a target the sew cannot take */
#define ZY_MODL_ERR_SEW_TOOL   670374 /* a tool the sew cannot take */

int ZY_MODL_create_sew(int option, int num_targets, zy_tag_t *targets, int num_tools, zy_tag_t *tools,
                       double tolerance, int body_type, zy_list_p_t *result_objects, zy_tag_t *feature);
int ZY_MODL_create_multiple_sews(zy_tag_t target, int num_tools, zy_tag_t *tools, double tolerance,
                                 zy_list_p_t *first, zy_list_p_t *second);

#ifdef __cplusplus
}
#endif

#endif
