/* User result display: display meshes made from a program's own nodes and
 * elements, coloured element node by element node with its own values and
 * deformed by its own node displacements.
 *
 * Display meshes, their displays, decorations, nodes and elements are
 * transient objects of the work part (its result part is the part itself):
 * named by tags while the part is open, never saved, outside undo (an undo
 * leaves them as they are), gone when the part is closed.
 *
 * Every export checks initialisation first (1105000); none checks the
 * work part.  A NULL or NULL_TAG first argument gives 1105004, a NULL
 * second one 1105005, as each export says.  Host failures come back as
 * the host's code. */
#ifndef ZY_SF_DISP_MESH_H
#define ZY_SF_DISP_MESH_H

#include "zy_types.h"

ZY_BEGIN_C

/* The nodes and elements of a display mesh.  Node i is at coordinates
 * [3i..3i+2] and carries node_labels[i]; element j carries
 * element_labels[j] and is made of the nodes whose labels are
 * connectivity[j*nodes_per_element ..].  Element type by dimension and
 * nodes per element: dimension 0: 1; 1: 2; 2: 4 nodes 9, 3 nodes 10, 8
 * nodes 11, other 12; 3: 4 nodes 13, 10 nodes 14, 8 nodes 16, 20 nodes 17,
 * 6 nodes 18, other 19.  Dimension 4 or more (or below 0) gives 1.
 * Refused with 1765011, nothing made: counts below 1 (a node count or
 * nodes per element) or below 0 (elements), more than 2^26 nodes or
 * element nodes, NULL arrays, coordinates not finite, a node label given
 * twice, a connectivity label that no node carries. */
typedef struct ZY_SF_disp_mesh_s {
    int dimension;
    int num_nodes;
    double *coordinates;
    int nodes_per_element;
    int num_elements;
    int *node_labels;
    int *connectivity;
    int *element_labels;
} ZY_SF_disp_mesh_t, *ZY_SF_disp_mesh_p_t;

/* Values element node by element node.  Element i of `elements` has
 * nodes_per_element[i] nodes, nodes[i][k], with the value values[i][k].
 * The two reserved words are not read. */
typedef struct ZY_SF_elem_node_results_s {
    zy_tag_t object;
    int num_elements;
    int reserved_1;
    zy_tag_t *elements;
    int *nodes_per_element;
    int reserved_2;
    zy_tag_t **nodes;
    double **values;
} ZY_SF_elem_node_results_t, *ZY_SF_elem_node_results_p_t;

/* A display mesh of the record in the work part (1105004 NULL data,
 * 1105005 NULL out; 1 for the dimension; 1765011 as above). */
int ZY_SF_create_disp_mesh(const ZY_SF_disp_mesh_t *data, zy_tag_t *mesh);
/* Frees the arrays of the record that are host blocks (ZY_allocate_memory)
 * and sets those to NULL; other arrays are the caller's and stay.  A NULL
 * record: 0. */
int ZY_SF_free_disp_mesh(ZY_SF_disp_mesh_t *data);
/* Deletes those tags that are live display meshes (NULL_TAG, dead and
 * other tags are passed over), then updates; 1105005 for a NULL array. */
int ZY_SF_delete_disp_mesh(int count, const zy_tag_t *meshes);
/* Regenerates the display of a display mesh (or of its display). */
int ZY_SF_display_mesh(zy_tag_t object);
/* Colours the elements of the record's object (a display mesh) by the
 * values: every element and node must be the mesh's, every value finite
 * (else 1765011, the colours as they were).  Replaces its colours. */
int ZY_SF_set_elem_node_results(const ZY_SF_elem_node_results_t *results);
/* Fills the record with the mesh's elements, their nodes and the values
 * shown (0.0 where none is): arrays of host memory, freed with
 * ZY_SF_free_elem_node_results.  1105004 for NULL_TAG, 1105005 for NULL. */
int ZY_SF_ask_elem_node_results(zy_tag_t object, ZY_SF_elem_node_results_t *results);
/* Frees the arrays of the record that are host blocks and sets them to
 * NULL; a NULL record: 0. */
int ZY_SF_free_elem_node_results(ZY_SF_elem_node_results_t *results);
/* Deforms the mesh's nodes: the node labelled labels[i] moves by
 * deltas[3i..3i+2] (a label given twice: the first counts; labels the mesh
 * lacks are passed over).  Replaces its deformation.  A tag that is no
 * live display mesh changes nothing (0); non-finite deltas give 1765011. */
int ZY_SF_set_nodes_delta_by_id(zy_tag_t mesh, int count, const int *labels, const double *deltas);
/* The displacement shown for a node of a display mesh (0, 0, 0 when none);
 * 1105004 for NULL_TAG, 1105005 for NULL. */
int ZY_SF_ask_node_delta(zy_tag_t node, double delta[3]);
/* The largest and smallest value over all coloured display meshes of the
 * work part; both 0.0 when none is coloured.  1105004, 1105005 for NULL. */
int ZY_SF_get_extreme_values(double *largest, double *smallest);

ZY_END_C

#endif
