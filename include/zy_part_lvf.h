/* Visualisation files of parts.
 *
 * A part file `name` may have a visualisation file `name.lvf` beside it,
 * written by a viewer: the part's identity and the date of the save it was
 * written from, each body's box, and, where kept, each body's exact shape.
 * A file written from another part, of a newer layout or damaged counts as
 * no file.  These exports have no trace frame and no initialisation check.
 * Not at the earliest interface level. */
#ifndef ZY_PART_LVF_H
#define ZY_PART_LVF_H

#include "zy_types.h"

ZY_BEGIN_C

/* *has_file: the part has a usable visualisation file; *has_extracted (flag
 * A): the part holds bodies extracted from it; *has_exact (flag B): the
 * file holds exact shapes.  All false for a part without such a file. */
int ZY_PART_ask_lvf_info_of_part(zy_tag_t part, uint8_t *has_file, uint8_t *has_extracted, uint8_t *has_exact);
/* Makes the file's exact shapes solid bodies of the part, without
 * features, in place of any extracted before.  641118: no usable file;
 * 641135: the file holds no exact shape that can be read (the part is then
 * unchanged). */
int ZY_PART_update_lvf_brep(zy_tag_t part);
/* Removes the bodies extracted from the file.  641118: no usable file. */
int ZY_PART_update_lvf_facets(zy_tag_t part);

ZY_END_C

#endif
