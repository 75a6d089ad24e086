/* Linked geometry between parts: linked features whose geometry follows a
 * source object, possibly in another part of the assembly, placed by a
 * transform.
 *
 * A linked feature is a feature of the target's part (ZY_MODL_ask_feat_body
 * gives its body).  A body link makes a solid body, a face link a sheet of
 * the face, a region link a sheet of the faces reached from the seed faces
 * without entering a boundary face, a mirror link the body mirrored across
 * a planar face or datum plane.  Each face of a link is named by its source
 * face and keeps its tag while that face lives; a source that is deleted
 * breaks the link, which keeps its last geometry.  An update brings linked
 * parts up to date after their sources; a link that would make a part
 * depend on itself, directly or through other parts, is refused.
 *
 * Transform: NULL_TAG places the source where it is.  When the caller
 * gives none while the host is creating a link between the source and the
 * target, a pilo transform is made for the target (current level).
 *
 * Flags are one-byte bools (only the low byte counts).  Routing ports and
 * segments are not objects of this host: their links give
 * ZY_VEMO_ERR_WRONG_KIND.  Every creation makes all or nothing. */
#ifndef ZY_VEMO_H
#define ZY_VEMO_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Codes of the linking service. */
#define ZY_VEMO_ERR_NO_OBJECT 1836001  /* a tag names no live object */
#define ZY_VEMO_ERR_WRONG_KIND 1836002 /* the source cannot be linked as this kind */
#define ZY_VEMO_ERR_CYCLE 1836003      /* the link would make a part depend on itself */
#define ZY_VEMO_ERR_NOT_LOADED 1836004 /* the source part is not loaded */
#define ZY_VEMO_ERR_BAD_TARGET 1836005 /* the target is no part and no object of a part */
#define ZY_VEMO_ERR_BAD_XFORM 1836006  /* the object is no link transform of the target's part */
#define ZY_VEMO_ERR_BAD_COUNT 1836007  /* a negative count, or a count without its array */
#define ZY_VEMO_ERR_NOT_A_LINK 1836008 /* the object is no linked feature */

/* Source body, transform, target (a part or an object of it), flag, out
 * linked feature. */
int ZY_VEMO_create_linked_body(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag, zy_tag_t *linked);
/* A face of a body. */
int ZY_VEMO_create_linked_face(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag, zy_tag_t *linked);
/* A wireframe curve or an edge of a body; the link is a curve of the
 * target part. */
int ZY_VEMO_create_linked_curve(zy_tag_t source, zy_tag_t xform, zy_tag_t target, bool flag, zy_tag_t *linked);
int ZY_VEMO_create_linked_string(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
/* A datum plane or axis; the link is a datum of the target part. */
int ZY_VEMO_create_linked_datum(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
/* A sketch; the link is a datum plane of the target part on the sketch's
 * plane moved by the transform (ZY_MODL_ask_feat_body gives it), with a
 * curve of the target part for each curve of the sketch, moved likewise.
 * Edits of the sketch's curves (added, removed, changed) carry over on
 * update. */
int ZY_VEMO_create_linked_sketch(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
/* Linked points: of a point, at the centre of a circular curve, on a curve
 * at the parameter (0 to 1 along the curve) that the expression `parameter`
 * of the target part holds, on a circular curve at the angle in degrees
 * that the expression `angle` holds.  At the current level the source's
 * attributes are cached with a linked datum, sketch or point whose source lies in
 * another part. */
int ZY_VEMO_create_linked_pt_point(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
int ZY_VEMO_create_linked_pt_center(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
int ZY_VEMO_create_linked_pt_curve(zy_tag_t source, zy_tag_t parameter, zy_tag_t xform, zy_tag_t target,
                                   zy_tag_t *linked);
int ZY_VEMO_create_linked_pt_angle(zy_tag_t source, zy_tag_t angle, zy_tag_t xform, zy_tag_t target,
                                   zy_tag_t *linked);
/* Faces of one body: the seeds (at least one) and the boundary faces (may
 * be none, with a null array). */
int ZY_VEMO_create_linked_region(int n_seeds, const zy_tag_t *seeds, int n_bounds, const zy_tag_t *bounds,
                                 zy_tag_t xform, zy_tag_t target, bool flag1, bool flag2, bool flag3,
                                 zy_tag_t *linked);
/* A body, its companion tag (kept with the link when it is an object of the
 * target's part), a planar face or datum plane of the body's part, its
 * companion, the target, a flag.  At the earlier levels the same call. */
int ZY_VEMO_create_linked_mirror(zy_tag_t body, zy_tag_t body_companion, zy_tag_t plane, zy_tag_t plane_companion,
                                 zy_tag_t target, bool flag, zy_tag_t *linked);
/* A whole part: `source` a part occurrence (of a loaded part) or a part,
 * `target` a part occurrence or a part.  Each body of the source's part is
 * linked as a body of the target's part (as ZY_VEMO_create_linked_body
 * does), in the order of the source part's bodies, placed by the
 * occurrences: the source occurrence relative to the target occurrence, or
 * the source occurrence's own placement when the target is a part; a source
 * part stays where it is.  `name` (NULL or "" for none; at most
 * ZY_OBJ_NAME_LEN characters) names each linked body.  `linked` is the link
 * of the first body; the others follow it in the target's history.  A
 * source part without bodies gives ZY_VEMO_ERR_WRONG_KIND, a part linked
 * into itself ZY_VEMO_ERR_CYCLE. */
int ZY_VEMO_create_linked_part(zy_tag_t source, zy_tag_t target, const char *name, zy_tag_t *linked);
int ZY_VEMO_create_linked_route_port(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked);
int ZY_VEMO_create_linked_route_segment(zy_tag_t source, zy_tag_t xform, zy_tag_t target, zy_tag_t *linked1,
                                        zy_tag_t *linked2);

/* --- Inquiry and editing --------------------------------------------------
 *
 * Arrays and strings handed back are the caller's (ZY_free).  An edit that
 * leaves a link without a source (a NULL_TAG source; a region edit with no
 * seeds and no boundary faces; a mirror edit with neither body nor plane)
 * unlinks it: the link becomes a plain copy (its body stays, without
 * features; a linked curve, point or datum stays as a plain object), and
 * the features that depend on it are deleted.  At the current level such an
 * edit gives the user's approval of those deletions for its own duration
 * (an approval given before stays); without approval (the earlier levels)
 * an unlinking that would delete features is refused with
 * ZY_VEMO_ERR_NEEDS_APPROVAL and nothing changes. */
#define ZY_VEMO_ERR_NEEDS_APPROVAL 1836009

/* What ZY_VEMO_ask_linked_feature_info tells (not at the earliest level). */
typedef struct ZY_VEMO_linked_feature_info_s {
    int kind;                /* 1 body, 2 face, 3 region, 4 mirror, 5 datum, 6 point, 7 centre point,
                                8 point on a curve, 9 point at an angle, 10 curve, 11 string */
    zy_tag_t source;         /* the source now; NULL_TAG when its part is not loaded or it is gone */
    zy_tag_t xform;          /* NULL_TAG: none */
    zy_tag_t geometry;       /* the link's body or output object */
    char *source_part;       /* the source part's file name (freed by ZY_VEMO_free_linked_feature_info) */
    bool broken;
    bool accept_broken;
    bool flags[3];
    unsigned int update_time;
} ZY_VEMO_linked_feature_info_t, *ZY_VEMO_linked_feature_info_p_t;

int ZY_VEMO_is_link_broken(zy_tag_t linked, bool *broken);
/* `flag` is not used by this host. */
int ZY_VEMO_ask_link_source(zy_tag_t linked, bool flag, zy_tag_t *source);
int ZY_VEMO_ask_link_xform(zy_tag_t linked, zy_tag_t *xform);
/* The seed and boundary faces as they are now (gone ones left out), and
 * the second and third flag of the region. */
int ZY_VEMO_ask_link_region_sources(zy_tag_t linked, bool flag, int *n_seeds, zy_tag_t **seeds, int *n_bounds,
                                    zy_tag_t **bounds, bool *flag2, bool *flag3);
int ZY_VEMO_ask_link_mirror_data(zy_tag_t linked, bool flag, zy_tag_t *body, zy_tag_t *body_companion,
                                 zy_tag_t *plane, zy_tag_t *plane_companion);
int ZY_VEMO_ask_linked_pt_curve_prm(zy_tag_t linked_point, zy_tag_t *parameter);
int ZY_VEMO_ask_linked_pt_angle(zy_tag_t linked_point, zy_tag_t *angle);
int ZY_VEMO_ask_link_update_time(zy_tag_t linked, bool flag, unsigned int *time);
int ZY_VEMO_set_link_update_time(zy_tag_t linked, unsigned int time);
int ZY_VEMO_accept_link_broken(zy_tag_t linked);
int ZY_VEMO_ask_link_accept_broken(zy_tag_t linked, bool *accepted);
int ZY_VEMO_ask_linked_feature_geom(zy_tag_t linked, zy_tag_t *geometry);
/* Pairs of the link's faces (or its output object) and the source faces
 * (or object) they come from; a source that is gone pairs with NULL_TAG. */
int ZY_VEMO_ask_linked_feature_map(zy_tag_t linked, bool flag, int *count, zy_tag_t **link_geometry,
                                   zy_tag_t **source_geometry);
/* One entity of the map either way; NULL_TAG when it has no partner. */
int ZY_VEMO_map_source_to_link_geom(zy_tag_t linked, zy_tag_t source_geometry, zy_tag_t *link_geometry);
int ZY_VEMO_map_link_geom_to_source(zy_tag_t linked, zy_tag_t link_geometry, bool flag, zy_tag_t *source_geometry);
int ZY_VEMO_init_linked_feature_info(ZY_VEMO_linked_feature_info_p_t info);
int ZY_VEMO_free_linked_feature_info(ZY_VEMO_linked_feature_info_p_t info);
int ZY_VEMO_ask_linked_feature_info(zy_tag_t linked, ZY_VEMO_linked_feature_info_p_t info);
/* Edits.  Transforms as at creation. */
int ZY_VEMO_set_link_data(zy_tag_t linked, zy_tag_t source, zy_tag_t xform, bool flag);
int ZY_VEMO_set_linked_pt_point(zy_tag_t linked_point, zy_tag_t source, zy_tag_t xform);
int ZY_VEMO_set_linked_pt_center(zy_tag_t linked_point, zy_tag_t source, zy_tag_t xform);
int ZY_VEMO_set_linked_pt_curve(zy_tag_t linked_point, zy_tag_t source, zy_tag_t parameter, zy_tag_t xform);
int ZY_VEMO_set_linked_pt_angle(zy_tag_t linked_point, zy_tag_t source, zy_tag_t angle, zy_tag_t xform);
int ZY_VEMO_set_link_region_data(zy_tag_t linked, int n_seeds, const zy_tag_t *seeds, int n_bounds,
                                 const zy_tag_t *bounds, zy_tag_t xform, bool flag1, bool flag2, bool flag3);
int ZY_VEMO_set_link_mirror_data(zy_tag_t linked, zy_tag_t body, zy_tag_t body_companion, zy_tag_t plane,
                                 zy_tag_t plane_companion, bool flag);
/* The source part of a broken link: its file name and leaf name (the
 * caller's).  ZY_ERR_ARG_1 (1105004) for NULL_TAG and for a link that is
 * not broken, with both outputs untouched. */
int ZY_VEMO_ask_broken_link_source_part(zy_tag_t linked, char **file_name, char **leaf_name);
/* True for a pilo transform; false for anything else, also when the
 * interface is not initialised (not at the earliest level). */
bool ZY_VEMO_is_pilo_xform(zy_tag_t xform);
/* Copies a component (an instance, or a part occurrence, of a loaded part)
 * as the new part file `file_name` (which must not exist): a linked body
 * of each built body of the component's part, named `body_name` when that
 * is neither NULL nor "", saved, and placed beside the component in its
 * parent at `matrix` (rows of four, translation in the last column; rigid)
 * with the reference set and instance name given (NULL or "" as for a
 * component added to an assembly), on the component's layer.  Gives the
 * new part and its instance; on failure neither the part nor its file is
 * left and both outputs are NULL_TAG. */
int ZY_VEMO_copy_component_as(zy_tag_t component, const char *file_name, const char *ref_set,
                              const char *instance_name, const char *body_name, double matrix[4][4],
                              zy_tag_t *new_part, zy_tag_t *instance);
#ifndef ZY_VEMO_EARLIER_LEVEL
/* Retired: does nothing and returns 0. */
int ZY_VEMO_copy_attributes(zy_tag_t from, zy_tag_t to);
#else
/* The earlier levels' working version (a program of those levels defines
 * ZY_VEMO_EARLIER_LEVEL before including this header): `object` is a
 * linked feature or its output (a linked body, an object link's object);
 * the output takes the user attributes of the link's source where it has
 * none of that title and type or another value (doubles within 1e-10).
 * 1105000; 1836008 for an object that is not linked, 1836001 for a dead
 * tag or a source that is gone, 1836004 while the source's part is not
 * loaded, 1510013 for a locked attribute that would change. */
int ZY_VEMO_copy_attributes(zy_tag_t object);
#endif

/* --- Delayed update and freezing -------------------------------------------
 *
 * The session may be delayed, and single parts frozen for the session
 * (ZY_VEMO_freeze) or persistently (kept in the part file): their links
 * keep their geometry until they are updated.  Every change runs under a
 * visible undo mark of its own name, deleted before returning.  A negative
 * count, or a count without its array, gives the code of that argument and
 * changes nothing.  Arrays handed back are the caller's (ZY_free; the file
 * names of ZY_VEMO_load_parents each with ZY_free, then the array). */
typedef enum ZY_VEMO_delay_status_e {
    ZY_VEMO_NOT_DELAYED = 0,
    ZY_VEMO_WAITING_FOR_SESSION = 1, /* host bit 0x2 */
    ZY_VEMO_FROZEN = 2,              /* 0x8: frozen for this session */
    ZY_VEMO_FROZEN_PERSISTENTLY = 3, /* 0x10: kept in the part file */
    ZY_VEMO_DELAYED_BY_PARENT = 4,   /* 0x20 */
    ZY_VEMO_OUT_OF_DATE_BY_LOAD = 5  /* 0x100 */
} ZY_VEMO_delay_status_t;

int ZY_VEMO_set_session_delay(bool delay);
int ZY_VEMO_ask_session_delay(bool *delayed);
/* Updates the parts waiting for the session, also while it is delayed (it
 * stays delayed). */
int ZY_VEMO_update_session(void);
int ZY_VEMO_ask_out_of_date_parts(int *count, zy_tag_t **parts);
/* The linked features of the part that are out of date. */
int ZY_VEMO_ask_out_of_date_objects(zy_tag_t part, int *count, zy_tag_t **objects);
/* Updates the parts whatever their delay, then gives each its delay back;
 * with count 0 still runs one update. */
int ZY_VEMO_update_parts(int count, const zy_tag_t *parts);
int ZY_VEMO_freeze(int count, const zy_tag_t *parts);
int ZY_VEMO_freeze_persistently(int count, const zy_tag_t *parts);
/* Unfreezes (a persistent freeze first), then runs one update. */
int ZY_VEMO_unfreeze(int count, const zy_tag_t *parts);
int ZY_VEMO_ask_delay_status(zy_tag_t part, ZY_VEMO_delay_status_t *status);
/* Loads the source parts of the part's links that are not loaded (each
 * found as a component's file is); returns the status of the first that
 * failed (0 when none), with the failures' file names and statuses. */
int ZY_VEMO_load_parents(zy_tag_t part, int option, int *count, char ***file_names, int **statuses);

ZY_END_C

#endif
