/* Whole-body operations: trimmed, split and mirrored bodies.
 *
 * Each makes a feature of the work part's history, which the update
 * rebuilds when what it reads changes; faces the operation keeps keep
 * their tags and names.
 *
 * ZY_MODL_trim_body trims `body` by `tool`: a plane object (its place as it
 * is at the call is kept with the feature), a planar face (held by its
 * persistent name; the face's plane cuts, its outward normal gives the
 * sides) or a datum plane (followed: the trim moves with the plane at the
 * next update).  `direction` 0 keeps the part of the body behind the
 * plane (the side its normal points away from), any other value the part
 * in front of it.  The faces the cut makes are new faces of the trim.
 * Codes: ZY_MODL_ERR_BODY_TOOL for a tool of another kind,
 * ZY_MODL_ERR_BODY_NOT_PLANAR for a face that is not planar,
 * ZY_MODL_ERR_BODY_SPLIT when nothing of the body would be left, 875288 for
 * a body that is no built solid of the work part, 671256 for a deleted
 * object or one of another part.
 *
 * ZY_MODL_split_body splits each of the `num_bodies` bodies by `tool`: a
 * plane object, a face (its surface as bounded), a datum plane (followed),
 * or a body (the pieces inside and outside it; the tool body stays a body
 * of its own, which the split reads).  Each body keeps its first piece (its
 * tag and history go on) and gains the others as bodies of their own.
 * `bodies_out` receives a new array (ZY_free) of every piece, body after
 * body, and `num_out` their number; both are cleared on a failure.  Codes:
 * 1105004 for fewer than one body or a null array, ZY_MODL_ERR_BODY_NOT_BODY
 * for an entry that is no body, ZY_MODL_ERR_BODY_TOOL for a tool of another
 * kind, ZY_MODL_ERR_BODY_SPLIT when the split fails (a line as tool, a
 * body the tool does not meet is no failure: it comes back as one piece).
 * A failure is rolled back to the call's undo mark, which is kept; on
 * success the mark is deleted.  ZY_MODL_split_body_retain_tool is the same
 * (the tool always remains); it is absent at the earliest interface level.
 *
 * ZY_MODL_create_mirror_body makes a new body, the mirror image of `body`
 * about the datum plane `plane`, under the undo mark "Mirror Body (Zyapi)":
 * it reads the body as the history builds it and follows the plane.
 * ZY_MODL_ERR_BODY_TOOL for a plane that is no datum plane. */
#ifndef ZY_MODL_BODY_OPS_H_INCLUDED
#define ZY_MODL_BODY_OPS_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_BODY_NOT_PLANAR 875006 /* a trimming face that is not planar */
#define ZY_MODL_ERR_BODY_NOT_BODY   875032 /* a split entry that is no body */
#define ZY_MODL_ERR_BODY_TOOL       875033 /* a tool of a kind that cannot trim, split or mirror */
#define ZY_MODL_ERR_BODY_SPLIT      875051 /* the split or trim failed or would leave nothing */

int ZY_MODL_trim_body(zy_tag_t body, zy_tag_t tool, int direction, zy_tag_t *feature);
/* `bodies_out`: a new array (ZY_free) of the pieces. */
int ZY_MODL_split_body(int num_bodies, zy_tag_t *bodies, zy_tag_t tool, int *num_out, zy_tag_t **bodies_out);
int ZY_MODL_split_body_retain_tool(int num_bodies, zy_tag_t *bodies, zy_tag_t tool, int *num_out,
                                   zy_tag_t **bodies_out);
int ZY_MODL_create_mirror_body(zy_tag_t body, zy_tag_t plane, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
