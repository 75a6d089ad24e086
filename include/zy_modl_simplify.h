/* Simplify and imprint features.
 *
 * A simplify removes faces of a solid and closes the gaps by extending the
 * faces around them.  Its record's lists:
 *   faces_a   retained faces (at least one; the first fixes the body):
 *             never removed;
 *   faces_b   boundary faces: never removed, and a group of faces that
 *             meets one is not removed by size (a face in both lists is
 *             both);
 *   faces_c   faces to remove;
 *   edges_a   retained edges: a group that holds one is not removed by
 *             size;
 *   edges_b   boundary edges: groups do not reach across them;
 *   imprint_features  their edges are boundary edges too;
 *   expression  the largest size (the diagonal of the box) of a group of
 *             connected faces, in neither list of kept faces, that is
 *             removed by size as well; 0 or less removes none by size.
 * Creation gives back the faces removed, then two numbers: the number of
 * faces removed and the number of faces left.
 *
 * Statuses of creation, edit and preview beyond the argument checks:
 *   875298  the faces cannot be removed (the gaps cannot be closed); also
 *           a preview that fails, or finds no face to remove;
 *   875296  no face would be removed (the empty list is given, no feature);
 *   671147  every face of the body would be removed;
 *   875297  the body is no solid;
 *   875299 .. 875304, 875028, 875031  record checks (see the constants).
 *
 * An imprint puts the lines where a datum plane meets faces into the
 * faces as edges: imprint loop on the faces around `face` (those across
 * the edges of its outer loop), imprint faces on the given faces. */
#ifndef ZY_MODL_SIMPLIFY_H_INCLUDED
#define ZY_MODL_SIMPLIFY_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_SIMPLIFY_ERR_NOTHING_REMOVED   875296
#define ZY_MODL_SIMPLIFY_ERR_NOT_SOLID         875297
#define ZY_MODL_SIMPLIFY_ERR_CANNOT_REMOVE     875298
#define ZY_MODL_SIMPLIFY_ERR_NO_FACE           875299 /* faces_a holds no face */
#define ZY_MODL_SIMPLIFY_ERR_OTHER_BODY        875300 /* objects on different bodies */
#define ZY_MODL_SIMPLIFY_ERR_TWICE             875301 /* an object twice in one list */
#define ZY_MODL_SIMPLIFY_ERR_BAD_COUNT         875302 /* a negative count, or an imprint with no face */
#define ZY_MODL_SIMPLIFY_ERR_IN_TWO_LISTS      875303 /* faces_c in faces_a or faces_b; edges_b in edges_a */
#define ZY_MODL_SIMPLIFY_ERR_NEWER             875304 /* not made before the edited feature */
#define ZY_MODL_SIMPLIFY_ERR_NOT_FACE          875028
#define ZY_MODL_SIMPLIFY_ERR_NOT_EDGE          875031

typedef struct ZY_MODL_simplify_data_s {
    int num_faces_a;
    zy_tag_t *faces_a;
    int num_faces_b;
    zy_tag_t *faces_b;
    int num_faces_c;
    zy_tag_t *faces_c;
    int num_edges_a;
    zy_tag_t *edges_a;
    int num_edges_b;
    zy_tag_t *edges_b;
    int num_imprints;
    zy_tag_t *imprint_features;
    zy_tag_t expression;
} ZY_MODL_simplify_data_t, *ZY_MODL_simplify_data_p_t;

typedef struct ZY_MODL_imprint_loop_data_s {
    zy_tag_t face;
    zy_tag_t datum_plane;
} ZY_MODL_imprint_loop_data_t, *ZY_MODL_imprint_loop_data_p_t;

typedef struct ZY_MODL_imprint_faces_data_s {
    int num_faces;
    zy_tag_t *faces;
    zy_tag_t datum_plane;
} ZY_MODL_imprint_faces_data_t, *ZY_MODL_imprint_faces_data_p_t;

int ZY_MODL_create_simplify(ZY_MODL_simplify_data_p_t data, zy_tag_t *feature, int *num_removed,
                            zy_tag_t **removed, int *faces_removed, int *faces_left);
int ZY_MODL_edit_simplify_parms(zy_tag_t feature, ZY_MODL_simplify_data_p_t data, int *num_removed,
                                zy_tag_t **removed);
/* The arrays of the record are new blocks for ZY_free. */
int ZY_MODL_ask_simplify_parms(zy_tag_t feature, ZY_MODL_simplify_data_p_t data);
/* The faces that would be removed and those kept, and the connected groups
 * of the removed faces (their sizes and one array each); all new blocks
 * for ZY_free (the group arrays each, then the outer array). */
int ZY_MODL_preview_simplify(ZY_MODL_simplify_data_p_t data, int *num_removed, zy_tag_t **removed, int *num_kept,
                             zy_tag_t **kept, int *num_groups, int **group_sizes, zy_tag_t ***groups);

int ZY_MODL_create_impr_loop(ZY_MODL_imprint_loop_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_impr_loop_parms(zy_tag_t feature, ZY_MODL_imprint_loop_data_p_t data);
int ZY_MODL_ask_impr_loop_parms(zy_tag_t feature, ZY_MODL_imprint_loop_data_p_t data);
int ZY_MODL_create_impr_faces(ZY_MODL_imprint_faces_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_impr_faces_parms(zy_tag_t feature, ZY_MODL_imprint_faces_data_p_t data);
/* `faces` a new block for ZY_free. */
int ZY_MODL_ask_impr_faces_parms(zy_tag_t feature, ZY_MODL_imprint_faces_data_p_t data);
/* The edges an imprint feature of either kind made; a new block for
 * ZY_free. */
int ZY_MODL_ask_impr_edges(zy_tag_t feature, int *num_edges, zy_tag_t **edges);

#ifdef __cplusplus
}
#endif

#endif
