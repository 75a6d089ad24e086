/* Faceted models (type 139): faceting parameters, faceting solid bodies into
 * models that stay linked to them, and facet and vertex inquiries.
 *
 * A model made from a solid numbers the solid's faces 0 to n-1 (face ids)
 * and its facets by slot (facet ids; a slot without vertices is no facet,
 * -1 is none: the start and the end of a cycle, no neighbour).  The
 * vertices and edges of a facet are numbered 0 to n-1 in its order, edge k
 * running from vertex k to vertex k+1 (mod n); facets are counter-clockwise
 * seen from outside the solid.  Points and plane offsets are in part units;
 * normals and surface parameters are not scaled.  Buffers of facet vertices,
 * normals and parameters hold one 3-double row per vertex of the facet
 * (ZY_FACET_ask_max_facet_verts gives an upper bound).  Logical
 * out-parameters here are one-byte booleans. */
#ifndef ZY_FACET_H
#define ZY_FACET_H

#include "zy_types.h"

ZY_BEGIN_C

/* Faceting parameters (caller-owned).  version -1 or -2 (-2 adds flag_7);
 * readers answer any other version as -2 with every field filled.  Lengths
 * in part units, angles in radians.  The host takes its surface tolerances
 * from length_1 and angle_1 and its edge tolerances from length_2 and
 * angle_2 (0: the host's own: a chord deviation of a thousandth of the
 * solid's box diagonal, 0.5 radians), makes no facet side longer than
 * length_3, and keeps a model's numbers in single precision when
 * number_storage is 2; the other fields are kept and given back.  A
 * negative or non-finite length or angle is refused (875143). */
typedef struct ZY_FACET_parameters_s {
    int32_t version;
    int32_t max_facet_verts;
    uint8_t flag_1;
    double length_1;
    double angle_1;
    uint8_t flag_2;
    double length_2;
    double angle_2;
    double length_3;
    uint8_t flag_3; /* kept as 0 or 1 */
    uint8_t flag_4;
    double length_4;
    int32_t number_storage;
    uint8_t flag_5; /* with version -1 it also sets the stored-data switch */
    uint8_t flag_6;
    double direction[3];
    double length_5;
    uint8_t flag_7; /* the stored-data switch; version -2 only */
} ZY_FACET_parameters_s, *ZY_FACET_parameters_p_t;

/* The older layout without a version, recognised by a first word of 0 or
 * more; ZY_FACET_facet_solid and ZY_FACET_update_model accept it (pass it
 * cast to ZY_FACET_parameters_p_t). */
typedef struct ZY_FACET_old_parameters_s {
    int32_t max_facet_verts;
    uint8_t flag_1;
    double length_1;
    double angle_1;
    uint8_t flag_2;
    double length_2;
    double angle_2;
    double length_3;
    uint8_t flag_3;
    uint8_t flag_4;
    double length_4;
    int32_t number_storage;
} ZY_FACET_old_parameters_s;

/* --- Parameters --- */

/* Makes the record the session's current parameters: 1165021 for a version
 * other than -1 and -2 (even with no part open), 641050 with no work part. */
int ZY_FACET_set_default_parameters(const ZY_FACET_parameters_s *params);
/* The current parameters (641050 with no displayed part). */
int ZY_FACET_ask_default_parameters(ZY_FACET_parameters_s *params);
/* The parameters a model was made with. */
int ZY_FACET_ask_model_parameters(zy_tag_t model, ZY_FACET_parameters_s *params);

/* --- Models of solids --- */

/* Facets a solid body (params NULL: the current parameters) into a new
 * model of the solid's part: 3525001 a dead tag, 875032 not a body, 875288
 * a body that is not a solid. */
int ZY_FACET_facet_solid(zy_tag_t solid, const ZY_FACET_parameters_s *params, zy_tag_t *model);
/* Facets the model's solid again (params NULL: the model's own). */
int ZY_FACET_update_model(zy_tag_t model, const ZY_FACET_parameters_s *params);
/* False once the solid changed since it was faceted (also across save and
 * open); a model cut loose from its solid is up to date. */
int ZY_FACET_is_model_up_to_date(zy_tag_t model, uint8_t *up_to_date);
/* The models linked to the solid; *models is allocated (also when empty),
 * free it with ZY_free. */
int ZY_FACET_ask_models_of_solid(zy_tag_t solid, int *n_models, zy_tag_t **models);
int ZY_FACET_ask_solid_of_model(zy_tag_t model, zy_tag_t *solid);
/* The solid when it is alive with its solid body, else NULL_TAG. */
int ZY_FACET_ask_available_solid(zy_tag_t model, zy_tag_t *solid);
/* Cuts the link (undo mark "Facet - disassoc from solid"). */
int ZY_FACET_disassoc_from_solid(zy_tag_t model);
/* Hides the edges between facets whose normals turn less than angle
 * (radians); kept with the model.  No initialisation check. */
int ZY_FACET_hide_smooth_edges(zy_tag_t model, double angle);
/* True when every edge has a neighbour and none is concave. */
int ZY_FACET_is_model_convex(zy_tag_t model, uint8_t *is_convex);
int ZY_FACET_ask_num_faces(zy_tag_t model, int *n_faces);
/* -1 for a face of the solid made since the model was faceted; 1165031 for
 * a tag that is not a face of the model's solid. */
int ZY_FACET_ask_face_id_of_solid_face(zy_tag_t model, zy_tag_t solid_face, int *face_id);
/* NULL_TAG when the face is gone or the model has no solid. */
int ZY_FACET_ask_solid_face_of_face_id(zy_tag_t model, int face_id, zy_tag_t *solid_face);
int ZY_FACET_ask_num_facets_in_face(zy_tag_t model, int face_id, int *n_facets);
/* Surface data of a faceted object of subtype 4 that holds a face (current
 * level only).  type: the face's surface type as ZY_MODL_ask_face_data
 * gives it, 10 when the object holds no face (nothing else written);
 * point[3] and dir[3]: the surface's point and direction; box[6]: the face's
 * box, minima then maxima; radius and rad_data: the first and second
 * radius; flag: true when the face's normal is the surface's own.  Nothing
 * is written past these sizes. */
int ZY_FACET_ask_surface_data_for_face(zy_tag_t face, int *type, double point[3], double dir[3], double box[6],
                                       double *radius, double *rad_data, uint8_t *flag);

/* --- Facets and vertices --- */

/* Cycles the model's facets: -1 gives the first, -1 ends. */
int ZY_FACET_cycle_facets(zy_tag_t model, int *facet);
int ZY_FACET_ask_n_facets_in_model(zy_tag_t model, int *n);
int ZY_FACET_ask_max_facet_verts(zy_tag_t model, int *n);
int ZY_FACET_ask_num_verts_in_facet(zy_tag_t model, int facet, int *n);
int ZY_FACET_ask_vertices_of_facet(zy_tag_t model, int facet, int *n, double vertices[][3]);
int ZY_FACET_ask_normals_of_facet(zy_tag_t model, int facet, int *n, double normals[][3]);
/* (u, v, 0) of the facet's face at each vertex. */
int ZY_FACET_ask_params_of_facet(zy_tag_t model, int facet, int *n, double params[][3]);
/* The facet's plane: normal . x + d = 0, normal a unit vector. */
int ZY_FACET_ask_plane_equation(zy_tag_t model, int facet, double normal[3], double *d);
int ZY_FACET_is_facet_convex(zy_tag_t model, int facet, uint8_t *is_convex);
int ZY_FACET_ask_face_id_of_facet(zy_tag_t model, int facet, int *face_id);
int ZY_FACET_ask_solid_face_of_facet(zy_tag_t model, int facet, zy_tag_t *solid_face);
/* Convexity: 1 convex, -1 concave, 0 flat or without a neighbour; a vertex
 * with convex and concave edges 2. */
int ZY_FACET_ask_vertex_convexity(zy_tag_t model, int facet, int vertex, int *convexity);
int ZY_FACET_ask_edge_convexity(zy_tag_t model, int facet, int edge, int *convexity);
/* The facet across an edge and the edge's number there; -1 (and the second
 * untouched) for an edge without a neighbour. */
int ZY_FACET_ask_adjacent_facet(zy_tag_t model, int facet, int edge, int *adjacent_facet, int *edge_in_adjacent);
/* The edge of the facet between two of its vertices given as points: sense
 * 0 when it runs from point1 to point2, 1 the other way; 1165008 when the
 * points are not the ends of one of its edges. */
int ZY_FACET_find_edge_in_facet(zy_tag_t model, int facet, const double point1[3], const double point2[3], int *sense,
                                int *edge);
/* Cycles the facets of one face id: -1 gives the first, -1 ends. */
int ZY_FACET_cycle_facets_in_face(zy_tag_t model, int face_id, int *facet);

/* --- Building and editing models ---
 *
 * A model built by hand has no solid (ZY_FACET_ask_solid_of_model gives
 * NULL_TAG) and no faces (every facet's face id is -1).  Facets are added
 * one at a time or read from a mesh; two facet vertices are one vertex when
 * their points lie within the model's lookup tolerance (a millionth of the
 * model's box diagonal, at least 1e-8).  Until ZY_FACET_rebuild_adjacencies
 * the facet across an edge is the one the builder set (the hints, or
 * ZY_FACET_set_adjacent_facet); after it, the facet that shares the edge's
 * two vertices.  Every edit is kept with the part (undo, save and open);
 * one that fails changes nothing. */

/* An empty model in the part of owner (a part, or any object of the part;
 * NULL_TAG: the work part), its numbers in single precision when the
 * current parameters' number_storage is 2. */
int ZY_FACET_create_model(zy_tag_t owner, zy_tag_t *model);
/* An empty model in double precision; the estimates (facets and vertices)
 * are hints only.  No initialisation check. */
int ZY_FACET_create_model_with_estimates(zy_tag_t owner, int estimate_1, int estimate_2, zy_tag_t *model);
/* Adds a facet of n_vertices (3 to 127) points, part units; normals: one
 * per vertex or NULL (the facet's own normal); hints: the facet across each
 * edge (-1 none) or NULL.  1165009 for fewer than 3 (or more than 127)
 * vertices; 1165019 and *facet -1 when two neighbouring vertices (the last
 * and the first included) are one. */
int ZY_FACET_add_facet_to_model(zy_tag_t model, int n_vertices, const double vertices[][3], const double normals[][3],
                                const int *hints, int *facet);
/* The readers of a mesh, the caller's code, called only during
 * ZY_FACET_add_facets_from_mesh_definition with (data_1, capacity, array,
 * data_2).  The vertex reader writes up to capacity / 3 points (x, y, z as
 * floats, in the kernel's units: millimetres) and returns how many; the
 * normal reader likewise normals; the triangle reader writes up to
 * capacity / 3 triangles, three vertex indices each into the first array
 * and three normal indices (-1: the triangle's own normal) into the
 * second, counter-clockwise seen from outside, and returns how many.  A
 * result below 0 or above what fits gives 1165009, as does a reader that
 * throws; an index outside what the readers gave 1165003; a triangle with
 * a vertex twice 1165019. */
typedef int (*ZY_FACET_float_reader_t)(void *data_1, int capacity, float *values, void *data_2);
typedef int (*ZY_FACET_index_reader_t)(void *data_1, int capacity, int *vertex_indices, int *normal_indices,
                                       void *data_2);
/* Adds a mesh of n_vertices points, n_normals normals (0: no normal
 * reader needed) and n_triangles triangles: all its facets or none.  The
 * arrays handed to the readers are the host's, sized from the counts.  No
 * initialisation check. */
int ZY_FACET_add_facets_from_mesh_definition(zy_tag_t model, int n_vertices, int n_normals, int n_triangles,
                                             void *data_1, void *data_2, ZY_FACET_float_reader_t read_vertices,
                                             ZY_FACET_float_reader_t read_normals,
                                             ZY_FACET_index_reader_t read_triangles);
/* Moves a facet's vertex (and so every facet that shares it) to location,
 * part units; location is left as given.  Not at the earliest level. */
int ZY_FACET_set_vertex_of_facet(zy_tag_t model, int facet, int vertex, const double location[3]);
/* Sets the facet across an edge (-1: none); 1165004 and 1165002 for an
 * edge or facet the model has not. */
int ZY_FACET_set_adjacent_facet(zy_tag_t model, int facet, int edge, int adjacent_facet);
/* Deletes a facet; the ids of the others stay. */
int ZY_FACET_del_facet_from_model(zy_tag_t model, int facet);
/* Deletes every facet and vertex of the model. */
int ZY_FACET_delete_all_facets_from_model(zy_tag_t model);
/* The facet across each edge becomes the one that shares its vertices. */
int ZY_FACET_rebuild_adjacencies(zy_tag_t model);
/* Building is finished: the model is drawn again. */
int ZY_FACET_model_edits_done(zy_tag_t model);

ZY_END_C

#endif
