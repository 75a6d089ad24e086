/* Manufacturing objects: the tag test of the manufacturing application.
 *
 *   if (ZY_CAM_is_tag_a_tag(object)) ...   the tag names a live tagged object
 */
#ifndef ZY_CAM_H
#define ZY_CAM_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* True when `tag` names a live object of the host that has a tag (any
 * object of a part, or a part); false for NULL_TAG, a deleted tag and a
 * number never handed out.  Needs no ZY_initialize and never fails. */
bool ZY_CAM_is_tag_a_tag(zy_tag_t tag);

#ifdef __cplusplus
}
#endif

#endif
