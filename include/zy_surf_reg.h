/* Surface regions: named sets of faces that manufacturing machines
 * together, each a feature of the work part that makes and changes no
 * body.  The update computes a region's faces from its inputs at its place
 * in the history; ZY_MODL_ask_feat_faces answers them.
 *
 *   type 1 seed      the faces reached from the seed face across edges,
 *                    never entering a boundary face; without boundary
 *                    faces, crossing only edges whose two faces meet at
 *                    under `value` degrees (an expression text that must
 *                    evaluate to at least 1e-10)
 *   type 2 faces     every face of a body
 *   type 3 explicit  the faces given (a face split since: all its pieces)
 *   type 4 steep     the faces of the first source region whose normal at
 *                    their middle makes more than 45 degrees with the line
 *                    of `object` (a smart direction or a datum axis);
 *                    `mode` must be 1
 *
 * The options and the steep flag are kept and read back.  A face, body,
 * region or direction that is gone later fails the region in the update.
 *
 * Names: NULL for none, else 1 to 30 letters, digits, '_' or '-',
 * upper-cased, unique among the part's manufacturing names; another name
 * is refused at creation (1925000) and ignored by an edit (the region
 * keeps its name).
 *
 * Parameters pass as a pointer to a variable that holds a pointer to the
 * type's record.  ZY_SURF_REG_create and ZY_SURF_REG_edit refuse a null
 * pointer or record with 1105005, a seed region without seed face, or
 * without boundary faces and a value, or whose value does not evaluate to
 * at least 1e-10, an explicit region without faces and a steep region
 * without source regions (1105005), a steep mode other than 1 (1925002);
 * faces or bodies of another part, or objects of the wrong kind give
 * 671256.  Both run under an undo mark and leave nothing of a failed call.
 * Create returns 0 and NULL_TAG for an unknown type.
 *
 * A record from ZY_SURF_REG_ask_parms comes from the host's allocator;
 * ZY_SURF_REG_free releases it with its arrays and value text, but not its
 * name, which the caller releases with ZY_free.  Faces that are gone from
 * their bodies read back as NULL_TAG.  Only ZY_SURF_REG_create checks that
 * the interface is initialised. */
#ifndef ZY_SURF_REG_H_INCLUDED
#define ZY_SURF_REG_H_INCLUDED

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_SURF_REG_TYPE_SEED 1
#define ZY_SURF_REG_TYPE_FACES 2
#define ZY_SURF_REG_TYPE_EXPLICIT 3
#define ZY_SURF_REG_TYPE_STEEP 4

typedef struct ZY_SURF_REG_seed_data_s {
    char *name;               /* the region's name, or NULL */
    zy_tag_t seed_face;       /* the face the region grows from */
    zy_tag_t *boundary_faces; /* faces that stop the growth (may be NULL) */
    int num_boundary_faces;
    int option;               /* kept and read back */
    char *value;              /* angle (degrees) as an expression text; needed without boundary faces */
    int option_2;             /* kept and read back */
} ZY_SURF_REG_seed_data_t, *ZY_SURF_REG_seed_data_p_t;

typedef struct ZY_SURF_REG_faces_data_s {
    char *name;
    zy_tag_t body;            /* the body whose faces make the region */
    int option;               /* kept and read back */
} ZY_SURF_REG_faces_data_t, *ZY_SURF_REG_faces_data_p_t;

typedef struct ZY_SURF_REG_explicit_data_s {
    char *name;
    zy_tag_t *faces;
    int num_faces;
    int option;               /* kept and read back */
} ZY_SURF_REG_explicit_data_t, *ZY_SURF_REG_explicit_data_p_t;

typedef struct ZY_SURF_REG_steep_data_s {
    char *name;
    zy_tag_t object;          /* a smart direction or datum axis (on creation; an edit keeps the region's) */
    zy_tag_t *source_regions; /* surface regions; the first is used */
    int num_source_regions;
    bool flag;                /* kept and read back */
    int option;               /* read back: the steep angle, degrees */
    int mode;                 /* must be 1 */
} ZY_SURF_REG_steep_data_t, *ZY_SURF_REG_steep_data_p_t;

int ZY_SURF_REG_create(int type, void **parms, zy_tag_t *feature);
int ZY_SURF_REG_free(int type, void **parms);
/* 1105004 for a feature that is not a surface region. */
int ZY_SURF_REG_ask_type(zy_tag_t feature, int *type);
int ZY_SURF_REG_ask_parms(zy_tag_t feature, int *type, void **parms);
/* 1105006 for a feature that is not a surface region, 1105004 for a type
 * other than the region's.  Runs no update; the region is solved again. */
int ZY_SURF_REG_edit(int type, void **parms, zy_tag_t feature);

#ifdef __cplusplus
}
#endif

#endif
