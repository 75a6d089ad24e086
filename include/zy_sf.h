/* Finite-element parts: the CAE part check, FEM parts and simulation parts.
 * Codes of the 1765000 range have texts from ZY_get_fail_message. */
#ifndef ZY_SF_H
#define ZY_SF_H

#include <stdio.h>

#include "zy_types.h"
#include "zy_sf_scenario.h"
#include "zy_sf_mat.h"
#include "zy_sf_post.h"

ZY_BEGIN_C

/* Which kinds of geometry of the master part a FEM part follows: seven
 * one-byte booleans, handed to the host unchanged. */
typedef struct ZY_SF_fem_geom_opts_s {
    unsigned char sync_flags[7];
} ZY_SF_fem_geom_opts_t;

/* 0 when the work part is a CAE part (FEM, simulation, idealized or
 * scenario part), else 1765054.  Returns a status despite its name. */
int ZY_SF_is_scenario_part(void);

/* Makes a FEM part `fem_part_name` of the design part `cad_part` (NULL_TAG:
 * none), with an idealized part `idealized_part_name` (NULL: none).  Without
 * the product-data-management connection each name loses its suffix and
 * gets the FEM part's ("_fem1.prt") or the idealized part's ("_i.prt").
 * `bodies` are solid bodies of the CAD part (NULL when `num_bodies` is 0);
 * `texts` holds `num_texts` strings.  The FEM part follows every kind of
 * geometry of the master.  On failure no new part is left and *fem_part is
 * NULL_TAG.  1765056 for a CAD part that is no design part; 1765011 for
 * bodies of another part or bad counts. */
int ZY_SF_create_fem(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                     unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies, const char *text1,
                     const char *text2, int num_texts, const char **texts, zy_tag_t *fem_part);
/* The same with the caller's choice of the geometry the FEM part follows.
 * The previous level's library takes the out tag before the options (its
 * eleventh argument, 1105037 when null): a program built against it defines
 * ZY_SF_PREVIOUS_LEVEL before including this header. */
#ifndef ZY_SF_PREVIOUS_LEVEL
int ZY_SF_create_fem_with_geom_opts(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                                    unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies,
                                    const char *text1, const char *text2, int num_texts, const char **texts,
                                    ZY_SF_fem_geom_opts_t geom_opts, zy_tag_t *fem_part);
#else
int ZY_SF_create_fem_with_geom_opts(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                                    unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies,
                                    const char *text1, const char *text2, int num_texts, const char **texts,
                                    zy_tag_t *fem_part, ZY_SF_fem_geom_opts_t geom_opts);
#endif
/* Makes a simulation part `sim_part_name` ("_sim1.prt" suffix) of a FEM
 * part.  1765056 for a tag that is no FEM part (even before ZY_initialize). */
int ZY_SF_create_simulation(const char *sim_part_name, zy_tag_t fem_part, int num_texts, const char **texts,
                            zy_tag_t *sim_part);

/* Inquiries: false or NULL_TAG when the interface is not initialised or the
 * tag is no part of the kind. */
unsigned char ZY_SF_is_fem(zy_tag_t part);
unsigned char ZY_SF_is_simulation(zy_tag_t part);
/* The idealized part of a FEM part (*is_idealized set true) or else its
 * master CAD part; `is_idealized` may be NULL. */
zy_tag_t ZY_SF_fem_ask_cad_part(zy_tag_t fem_part, unsigned char *is_idealized);
zy_tag_t ZY_SF_simulation_ask_fem(zy_tag_t sim_part);

/* Scenario parts (previous and earliest levels only).  Marks a part as a
 * scenario part: 0, or 641018 for NULL_TAG. */
int ZY_SF_set_scenario_part(zy_tag_t part);
/* Takes the mark away: 1765056 for NULL_TAG, 1765054 for a part that is no
 * scenario part, 1765064 while the part holds analysis objects. */
int ZY_SF_unset_scenario_part(zy_tag_t part);

/* Optional analysis libraries (the optimiser, the Adams interface, the
 * result visualisation and its mesh toolkit), loaded from the host's library
 * directories.  The previous level: 0 when loaded, 1 when not, the
 * structures application's installation code for the last two when it is
 * not installed (nothing is loaded then).  The current level loads nothing
 * and returns 0. */
int ZY_SF_load_hypopt_lib(void);
int ZY_SF_load_adams_lib(void);
int ZY_SF_load_vdm_lib(void);
int ZY_SF_load_vki_mesh_lib(void);

/* Previous level only: installs the CAE part-session callbacks (the last
 * step of an external program's start-up). */
void ZY_SF__init_zy_ext_sfem_module(void);

/* ---- CAE geometry of FEM parts (not at the earliest level) ----------------
 * A FEM part holds one polygon body per design body it meshes, with its
 * faces, edges and vertices; their tags follow the design entities across
 * edits of the master.  No initialisation check.  Arrays handed out are the
 * caller's, released with ZY_free (NULL when the count is 0).  Points are
 * three doubles.  Codes: 1765052 for a tag that is no CAE geometry of the
 * kind asked, 1765074 for an entity that is not in its body now, and the
 * argument-position codes for NULL pointers. */

/* Polygon body types (ZY_SF_polygon_body_ask_type). */
#define ZY_SF_POLYGON_BODY_SOLID 1
#define ZY_SF_POLYGON_BODY_SHEET 2
/* Object type of the CAE geometry, and its subtypes. */
#define ZY_SF_caegeom_type 183
#define ZY_SF_caegeom_body_subtype 0
#define ZY_SF_caegeom_face_subtype 1
#define ZY_SF_caegeom_edge_subtype 2
#define ZY_SF_caegeom_vertex_subtype 3

/* All polygon bodies of the work part (none unless it is a FEM part). */
int ZY_SF_ask_all_polygon_bodies(int *num_bodies, zy_tag_t **bodies);
int ZY_SF_polygon_body_ask_type(zy_tag_t body, int *type);
int ZY_SF_body_ask_edges(zy_tag_t body, int *num_edges, zy_tag_t **edges);
int ZY_SF_body_ask_faces(zy_tag_t body, int *num_faces, zy_tag_t **faces);
int ZY_SF_body_ask_volume_and_centroid(zy_tag_t body, double *volume, double centroid[3]);
/* Boxes: six doubles, the minima (x, y, z) then the maxima. */
int ZY_SF_body_ask_bounding_box(zy_tag_t body, double box[6]);
/* The design body a polygon body comes from (NULL_TAG when its part is not
 * loaded), and the polygon body of a design body (NULL_TAG when none). */
int ZY_SF_body_ask_modl_body(zy_tag_t body, zy_tag_t *modl_body);
int ZY_SF_modl_body_ask_body(zy_tag_t modl_body, zy_tag_t *body);
int ZY_SF_face_ask_edges(zy_tag_t face, int *num_edges, zy_tag_t **edges);
int ZY_SF_face_ask_body(zy_tag_t face, zy_tag_t *body);
int ZY_SF_face_ask_area(zy_tag_t face, double *area);
int ZY_SF_face_ask_bounding_box(zy_tag_t face, double box[6]);
int ZY_SF_face_ask_adjacent_faces(zy_tag_t face, int *num_faces, zy_tag_t **faces);
/* The point of the face closest to `point` (option 0: on the face, its
 * boundary included; any other: on its whole surface), found to 1e-5:
 * closest[3], its surface parameters uv[2], the face's unit normal there
 * normal[3], the distance distance[1], and where[1] (1 inside the face, 2
 * outside it, 3 on its boundary). */
int ZY_SF_face_evaluate_closest_point(zy_tag_t face, int option, const double point[3], double closest[3],
                                      double uv[2], double normal[3], double distance[1], int where[1]);
/* The point of the face's surface at uv[2]. */
int ZY_SF_face_evaluate_param_location(zy_tag_t face, const double uv[2], double point[3]);
int ZY_SF_edge_ask_faces(zy_tag_t edge, int *num_faces, zy_tag_t **faces);
int ZY_SF_edge_ask_body(zy_tag_t edge, zy_tag_t *body);
int ZY_SF_edge_ask_length(zy_tag_t edge, double *length);
/* Length parameters run from 0 at the edge's start to 1 at its end. */
int ZY_SF_edge_evaluate_closest_point(zy_tag_t edge, const double point[3], double closest[3], double *parameter);
int ZY_SF_edge_evaluate_param_location(zy_tag_t edge, double length_parameter, double point[3]);
int ZY_SF_edge_ask_bounding_box(zy_tag_t edge, double box[6]);
int ZY_SF_edge_ask_adjacent_edges(zy_tag_t edge, int *num_edges, zy_tag_t **edges);
/* Start and end points and the unit tangents there. */
int ZY_SF_edge_ask_end_points(zy_tag_t edge, double start[3], double end[3], double start_tangent[3],
                              double end_tangent[3]);
/* Between two CAE geometry objects (or design bodies, faces, edges). */
int ZY_SF_find_minimum_distance(zy_tag_t first, zy_tag_t second, double *distance, double on_first[3],
                                double on_second[3]);
int ZY_SF_ask_closest_point(const double point[3], zy_tag_t object, double closest[3], double *distance);

/* ---- Meshes (not at the earliest level unless said) ------------------------
 * Meshes are made in the FEM part of the work part's simulation (the work
 * part is switched for the call and put back).  A mesh's tag is its mesh
 * recipe; its element collector holds the nodes and elements.  Element
 * types of the records: 0 three-node triangles, 1 six-node triangles, 2
 * four-node quadrilaterals, 3 eight-node quadrilaterals (host neutral types
 * 10, 12, 9, 11).  An element size of at most 1e-10 (or NaN) asks for the
 * automatic size (ZY_SF_get_auto_element_size).  Midside nodes lie half way
 * along their element's side. */
typedef struct ZY_SF_trx_2d_mesh_parms_s {
    int element_type;
    double element_size;
    double real_parm_1;
    int int_parm_1;
    int int_parm_2;
    int int_parm_3;
    int int_parm_4;
    double real_parm_2;
    int midnode_option; /* 0, 1 or 2 */
    double real_parm_3;
    double real_parm_4;
    int int_parm_5;
    int int_parm_6;
    int int_parm_7;
} ZY_SF_trx_2d_mesh_parms_t, *ZY_SF_trx_2d_mesh_parms_p_t;

typedef struct ZY_SF_abstraction_control_s {
    double real_parm_1;   /* default 10.0 */
    int int_parm_1;       /* default 0 */
    double real_parm_2;   /* default 15.0 */
    int fillet_check;     /* default 0 */
    int fillet_int_1;     /* default 1 */
    int fillet_int_2;     /* default 3 */
    double fillet_real_1; /* default 0.0 */
    double fillet_real_2; /* default 3.0 */
} ZY_SF_abstraction_control_t, *ZY_SF_abstraction_control_p_t;

/* Surface meshes of CAE faces of a FEM part.  1765008 for fewer than one
 * face, 1765043 for a NULL array, out pointer or tag, 1765139 for a face of
 * another kind of part, 1765011 for a type or midnode option outside the
 * tables or hard points without their array, 1765104 for an element size
 * below the tiny edge tolerance, 1765010 ("Update failure.") when the mesh
 * cannot be made (the recipe stays, in *mesh, marked for update). */
int ZY_SF_create_trx_2d_mesh(ZY_SF_trx_2d_mesh_parms_p_t parms, int num_faces, zy_tag_t *faces, zy_tag_t *mesh);
int ZY_SF_create_trx_2d_mesh_with_hdpts(ZY_SF_trx_2d_mesh_parms_p_t parms, int num_faces, zy_tag_t *faces,
                                        int num_hard_points, zy_tag_t *hard_points, zy_tag_t *mesh);
int ZY_SF_create_trx_2d_mesh_wt_abstraction_control(ZY_SF_trx_2d_mesh_parms_p_t parms,
                                                    ZY_SF_abstraction_control_p_t abstraction, int num_faces,
                                                    zy_tag_t *faces, zy_tag_t *mesh);
/* `abstraction` may be NULL. */
int ZY_SF__create_shell_mesh(ZY_SF_trx_2d_mesh_parms_p_t parms, ZY_SF_abstraction_control_p_t abstraction,
                             int num_faces, zy_tag_t *faces, int num_hard_points, zy_tag_t *hard_points,
                             zy_tag_t *mesh);
/* The parameters a surface mesh was made with (int_parm_3 always 0).
 * 1765011 for a NULL record or tag, or a tag that is no surface mesh. */
int ZY_SF_ask_trx_2d_mesh_parms(zy_tag_t mesh, ZY_SF_trx_2d_mesh_parms_p_t parms);
/* Tetrahedral meshes of CAE solid bodies: element_type 0 four-node, any
 * other value ten-node tetrahedra (host neutral types 13, 14).  The body's
 * surface is meshed at the size and filled by the host's volume mesher,
 * which runs in a child process under a time limit: a mesher that fails,
 * dies or runs too long gives 1765010 (the recipe stays, marked for
 * update).  The other fields are kept with the mesh as given. */
typedef struct ZY_SF_trx_tet_mesh_parms_s {
    int element_type;
    double element_size;
    int midnode_option; /* 0, 1 or 2 */
    double real_parm_1;
    double real_parm_2;
    int int_parm_1;
    int int_parm_2;
    int int_parm_3;
    int int_parm_4;
    int int_parm_5;
} ZY_SF_trx_tet_mesh_parms_t, *ZY_SF_trx_tet_mesh_parms_p_t;

/* Codes as for surface meshes (1765139: a body of another kind of part,
 * 1765011 also for a body that is no CAE solid body).
 * ZY_SF_create_trx_tet_mesh_wt_abstraction_control's partial_result chooses
 * how the mesh is brought up to date (0, 2 or another value: the mesh is
 * made in each case).  Not at the earliest level: all but
 * ZY_SF_create_trx_tet_mesh. */
int ZY_SF_create_trx_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, int num_bodies, zy_tag_t *bodies, zy_tag_t *mesh);
int ZY_SF_create_trx_tet_mesh_wt_abstraction_control(ZY_SF_trx_tet_mesh_parms_p_t parms,
                                                     ZY_SF_abstraction_control_p_t abstraction, int num_bodies,
                                                     zy_tag_t *bodies, int partial_result, zy_tag_t *mesh);
/* The mesher option is kept with the mesh. */
int ZY_SF_create_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, int mesher_option, int num_bodies, zy_tag_t *bodies,
                          zy_tag_t *mesh);
/* `abstraction` may be NULL. */
int ZY_SF__create_tet_mesh(ZY_SF_trx_tet_mesh_parms_p_t parms, ZY_SF_abstraction_control_p_t abstraction,
                           int num_bodies, zy_tag_t *bodies, zy_tag_t *mesh);
/* The parameters a tetrahedral mesh was made with.  1765011 for a NULL
 * record or tag, or a tag that is no tetrahedral mesh. */
int ZY_SF_ask_trx_tet_mesh_parms(zy_tag_t mesh, ZY_SF_trx_tet_mesh_parms_p_t parms);
/* Closed loops of points meshed with triangles, no model geometry (current
 * level only; no initialisation needed).  coordinates: 3 doubles per point,
 * the loops one after the other (nodes_per_loop points each; the first loop
 * the outer boundary, the others holes), in the plane z = the first
 * point's z.  The loops' points come back as nodes 1 to N in their order,
 * the mesher's further nodes after them; elements are triangles numbered
 * from 1 (nodes_per_element 3, element_nodes four node numbers per element,
 * unused slots -1).  element_size 0 asks for the automatic size.  The
 * options are the host mesher's and change nothing here.  Result 0; 1 for
 * fewer than one loop, a loop of fewer than 3 points, a negative size or
 * NULL arguments (every out argument cleared first); 1765011 for loops that
 * cross or bound no area; 1765012 for a mesh that cannot be made.  The five
 * arrays are the caller's: release each with ZY_free. */
int ZY_SF_mesh_2d_loops(int num_loops, int *nodes_per_loop, double *coordinates, double element_size, int option_1,
                        int option_2, int *num_nodes, int **node_ids, double **node_coordinates, int *num_elements,
                        int **element_ids, int **nodes_per_element, int **element_nodes);
/* A dependency mesh (not at the earliest level): the target face meshed
 * as a copy of the source face's surface mesh (the first that meshes it),
 * moved by the rigid transform that takes the source face onto the target
 * (both planar faces of the same shape; the first edge pair, when given,
 * fixes the turn about their normals).  The flags and the coordinate
 * system are kept with the dependency.  Result 0 with both meshes;
 * 1765043 for NULL out pointers, 1765011 for a negative number of edge
 * pairs, pairs without their arrays, or faces no rigid transform takes
 * onto each other; 1765007 when the source face has no surface mesh
 * (*source_mesh NULL_TAG); 1765012 when that mesh has no elements; 1765010
 * when the copy cannot be made (the recipe stays in *target_mesh). */
int ZY_SF_create_dependency_mesh(zy_tag_t source_face, zy_tag_t target_face, int num_edges, zy_tag_t *source_edges,
                                 zy_tag_t *target_edges, unsigned char *flags, zy_tag_t csys, zy_tag_t *source_mesh,
                                 zy_tag_t *target_mesh);
/* The automatic element size of CAE faces or bodies: a twentieth of the
 * diagonal of their combined box, to three significant digits, at least the
 * tiny edge tolerance (1e-4). */
int ZY_SF_get_auto_element_size(int num_objects, zy_tag_t *objects, double *size);

/* A swept hexahedral mesh (every level): `first` is a planar CAE face of a
 * prismatic body (its opposite face a translate of it, one side face per
 * edge); the body is filled with eight-node hexahedra (host neutral type
 * 15), the face's quadrilateral mesh at element_size swept to the opposite
 * face in equal layers no thicker than the size.  `second` bounds the
 * sweep: the body or one of its faces, or NULL_TAG.  `flag` is kept with
 * the mesh.  Result 0 with the mesh in *mesh (mesh may be NULL); 1 when
 * `first` is no such face; the host's internal error (3000004) when
 * `second` lies on another body or the size is below the tiny edge
 * tolerance; 1765010 when the mesh cannot be made (no recipe stays). */
int ZY_SF_create_swept_hex_mesh(zy_tag_t first, zy_tag_t second, unsigned char flag, double element_size,
                                zy_tag_t *mesh);

/* Mesh recipes of a FEM part (not at the earliest level).  A NULL out
 * pointer or NULL_TAG part gives 0 and nothing else; 1765056 for a part of
 * another kind; 1765011 for an index outside 0 to count - 1. */
int ZY_SF_ask_num_mesh_recipes(zy_tag_t part, int *count);
int ZY_SF_ask_nth_mesh_recipe(zy_tag_t part, int index, zy_tag_t *recipe);

/* Mesh geometry (every level).  `mesh` is a mesh recipe or an element
 * collector.  The geometry a mesh stands on, by the usage filter: 1 the
 * geometry meshed, 2 the faces and edges of its hard points, 3 the face
 * its elements were copied or swept from (a dependency or swept mesh),
 * any other value all of these; -1 for NULL_TAG, 1765007 when the tag is
 * no mesh; 0 with nothing found for a mesh of a part that is not the work
 * part.
 * Meshes on a geometry object (dimension 2 or 3; others: any; the
 * previous level gives their element collectors).  Nodes on a
 * CAE face, edge or vertex (switch 1 or 2: a face's edges and vertices
 * too).  Dimension and dominant element type of a mesh (1105004 for
 * another object). */
int ZY_SF_ask_geom_data(zy_tag_t mesh, int usage, int *count, zy_tag_t **geometry);
int ZY_SF_find_mesh(zy_tag_t geometry, int dimension, int *count, zy_tag_t **meshes);
int ZY_SF_locate_nodes_on_geometry(zy_tag_t geometry, int node_switch, int *count, zy_tag_t **nodes);
int ZY_SF_ask_mesh_dimension(zy_tag_t mesh, int *dimension);
int ZY_SF_ask_dom_elm_type(zy_tag_t mesh, int *element_type);

/* Edge densities (every level): how finely the mesher divides a CAE edge,
 * by the largest element size along it (density_type 0, `size`: a
 * straight edge gets the fewest equal elements no longer than it) or by a
 * number of elements (1, `number`: a straight edge gets that many equal
 * elements; a curved edge, or an odd number of quadrilaterals, at least
 * that many, none longer than the edge's length over the number).  The
 * mesher never makes the sides along an edge longer than the element
 * size.  Setting one replaces the edge's
 * density and marks the meshes on its faces for update.  1105004 for
 * another type, 1765011 for a size that is not positive or a number below
 * 1, 1765043 for NULL_TAG, 1765052 for an object that is no CAE edge.  The
 * ask gives type 5, size 0.0 and number 0 for an edge without one. */
typedef struct ZY_SF_edge_density_s {
    int density_type;
    double size;
    int number;
} ZY_SF_edge_density_t;
int ZY_SF_set_edge_density(zy_tag_t edge, ZY_SF_edge_density_t density);
int ZY_SF_ask_edge_density(zy_tag_t edge, ZY_SF_edge_density_t *density);
/* The CAE face or edge a hard point of a surface mesh stands on: the
 * mesh's hard point is given as the point it was asked for (every mesh
 * made for it counts once) or as the mesh point itself.  Count 0 for a
 * point no mesh took. */
int ZY_SF_locate_hpt_mg_parents(zy_tag_t hard_point, int *count, zy_tag_t **parents);

/* Nodes, elements and meshes (every level, but the two resets: not at the
 * earliest).  Work part must be a CAE part (else 1765054).  Element types
 * are the host's neutral types; dimensions 2 (shell) or 3 (solid). */
int ZY_SF_locate_all_meshes(zy_tag_t geometry, int *count, zy_tag_t **meshes);
int ZY_SF_locate_element(zy_tag_t mesh, int *count, zy_tag_t **elements);
int ZY_SF_locate_nodes_on_element(zy_tag_t element, int *count, zy_tag_t **nodes);
int ZY_SF_locate_nodes_on_mesh(zy_tag_t mesh, int *count, zy_tag_t **nodes);
int ZY_SF_locate_element_by_id(zy_tag_t mesh, int num_ids, int *ids, int *count, zy_tag_t **elements);
int ZY_SF_locate_node_by_id(zy_tag_t mesh, int num_ids, int *ids, int *count, zy_tag_t **nodes);
int ZY_SF_ask_element(zy_tag_t element, int *number, int *adaptivity, int *dimension, int *element_type);
/* One entry per side: its end nodes and its midside node (NULL array when
 * no side has one). */
int ZY_SF_ask_element_edges(zy_tag_t element, int *count, zy_tag_t **first, zy_tag_t **second, zy_tag_t **mid);
/* `number` is required (1105005); the others may be NULL.  Boundary type 1
 * on geometry, 0 inside; mid-node type 1 for a midside node, else 0. */
int ZY_SF_ask_node(zy_tag_t node, int *number, int *boundary_type, int *mid_node_type, double coordinates[3]);
/* The CAE geometry a node lies on with its class (6 edge, 7 face, 8 body);
 * a node on a vertex gives the vertex's edges, each of class 6. */
int ZY_SF_ask_node_pgeoms(zy_tag_t node, int *count, zy_tag_t **geometry, int **classes);
int ZY_SF_count_nodes(zy_tag_t mesh, int *count);
int ZY_SF_count_elements(zy_tag_t mesh, int *count);
int ZY_SF_reset_element_ids(int value);
int ZY_SF_reset_node_ids(int value);

/* Element shape checks (every level).  An element is given by its neutral
 * type (9, 11 quadrilaterals; 10, 12 triangles; 13, 14 tetrahedra; 15, 16,
 * 17 hexahedra; 18, 19 wedges) and its points, three doubles each, corners
 * first (3, 4, 4, 8 or 6 of them; midside points after them are not read).
 * Result format 0 gives angles in degrees, 1 in radians (thresholds are in
 * degrees either way); another format, a null array or fewer points than
 * corners give 1765011.  The measures and their values (1 for the ideal
 * element):
 *   aspect ratio: triangle longest side x perimeter / (4 sqrt(3) area);
 *     quadrilateral the longer over the shorter line joining the middles of
 *     opposite sides; tetrahedron longest edge / (2 sqrt(6) inradius);
 *     hexahedron the longest over the shortest mean length of its four
 *     parallel edges; wedge longest over shortest edge.
 *   warp (degrees; 0 ideal): the larger angle between the normals of the two
 *     triangles either diagonal splits a quadrilateral into; solids their
 *     worst quadrilateral face; triangles 0.
 *   skew (degrees; 0 ideal): quadrilateral 90 minus the angle between the
 *     lines joining the middles of opposite sides; triangle 90 minus the
 *     least angle between a median and the opposite side; solids their worst
 *     quadrilateral face.
 *   taper (0 ideal): the largest departure of a corner triangle's area (the
 *     corner with its two neighbours) from their mean, over the mean;
 *     quadrilaterals and the quadrilateral faces of solids.
 *   twist (degrees; 0 ideal): the angle between opposite sides seen along the
 *     line joining their middles, the larger of the two pairs.
 *   tetrahedral collapse: the least corner height over the longest edge,
 *     over sqrt(2/3).
 *   Jacobian ratio: the largest over the smallest corner Jacobian (the
 *     triple product of the corner's edges; for shells the cross product
 *     along the element's normal); Jacobian zero: the least corner Jacobian
 *     over the product of its edge lengths, relative to the ideal corner's;
 *     negative for an inverted element.
 *   internal angles (degrees): the least and largest corner angle of the
 *     element (solids: of their faces).
 * A degenerate element (no area or volume) measures 1e30 where the measure
 * divides by it.  A measure that has no meaning for the type (taper of a
 * triangle, warp of a tetrahedron) gives value 0 and result
 * ZY_SFMC_NOT_APPLICABLE.  A value fails its threshold above it, except the
 * collapse and the least angle (below it) and the Jacobian zero (at or below
 * it).  The work part must be a CAE part (1765054).  Without a host measure
 * the result is 0 with the result left preset (3; 2 and 2 for the angle
 * measures): read the result, not only the status. */
typedef enum ZY_SFMC_result_e {
    ZY_SFMC_PASS = 0,
    ZY_SFMC_FAIL = 1,
    ZY_SFMC_NOT_APPLICABLE = 2,
    ZY_SFMC_NOT_EVALUATED = 3
} ZY_SFMC_result_t;
typedef int ZY_SFMC_result_format_t; /* 0 degrees, 1 radians */
int ZY_SF_mc_aspect_ratio(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                          double threshold, double *value, int *result);
int ZY_SF_mc_warp(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                  double threshold, double *value, int *result);
int ZY_SF_mc_skew(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                  double threshold, double *value, int *result);
int ZY_SF_mc_taper(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                   double threshold, double *value, int *result);
int ZY_SF_mc_twist(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                   double threshold, double *value, int *result);
int ZY_SF_mc_tet_collapse(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                          double threshold, double *value, int *result);
int ZY_SF_mc_jacobian_ratio(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                            double threshold, double *value, int *result);
/* The Jacobian zero against `threshold` (the host measure's ratio channel
 * runs at 10.0 and is not reported). */
int ZY_SF_mc_jacobian_zero(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                           double threshold, double *value, int *result);
int ZY_SF_mc_2d_angle(int element_type, double points[][3], int num_points, ZY_SFMC_result_format_t format,
                      double min_angle, double max_angle, double *min_value, double *max_value, int *min_result,
                      int *max_result);
/* Always a 4-node tetrahedron of the first four points (`num_points` is not
 * read). */
int ZY_SF_mc_tetra_angle(double points[][3], int num_points, ZY_SFMC_result_format_t format, double min_angle,
                         double max_angle, double *min_value, double *max_value, int *min_result, int *max_result);
/* The number of elements of a mesh that fail the current solver's
 * thresholds of their shape (elements of a type without a shape are not
 * counted).  0 with count 0 when the work part is no CAE part. */
int ZY_SF_mc_element_check(zy_tag_t mesh, int *num_failed);

/* Model checks (every level; no trace hooks, no initialisation check).
 * The comprehensive check writes a report of the work part's FEM meshes to
 * `report_file` (nothing when it cannot be created; always 0):
 *   Model check / Part: <leaf> / Meshes: <n>
 *   Mesh <i>: element type <t>, <n> nodes, <e> elements      (one a mesh)
 *   Element shape failures: <f>
 *     Element <id>: <check> <value> (threshold <t>)          (list_elements)
 *   Elements without a shape check: <u>
 *   Duplicate nodes (tolerance 0.0001): <d>
 *   Inverted elements: <i>
 *   Warnings: <f + u + d> / Errors: <i>
 * The element-shape check of meshes or elements writes to `stream` when
 * given, else to `report_file` (neither: no report; always 0):
 *   Element shape check / Elements checked: <n> / Elements failed: <f>
 *   Element <id> <shape>: <check> <value> (threshold <t>)    (one a failure)
 *   Element <id> <shape>: passed                              (list_all)
 * Duplicate nodes: nodes within `tolerance` of an earlier node (of the
 * objects in order); `merge` joins those of one mesh (elements renumbered to
 * the kept node); 1765052 for an object that is no mesh, 1765011 for a
 * negative tolerance. */
int ZY_SF_check_model_comprehensive(unsigned char list_elements, const char *report_file);
int ZY_SF_check_model_element_shapes(int num_objects, zy_tag_t *objects, unsigned char list_all,
                                     const char *report_file, FILE *stream);
int ZY_SF_check_model_duplicate_nodes(int num_objects, zy_tag_t *objects, unsigned char merge, double tolerance,
                                      int *num_duplicates);

/* Element-shape thresholds of the current solver family (current and
 * previous levels).  Shapes 0 Tri3, 1 Tri6, 2 Quad4, 3 Quad8, 4 Tet4,
 * 5 Tet10, 6 Hex8, 7 Hex20, 8 Wedge6, 9 Wedge15, 10 Pyramid5, 11 Pyramid13.
 * Checks: 1 aspect ratio, 2 warp, 3 skew, 4 taper, 5 Jacobian ratio,
 * 6 Jacobian zero, 7 twist (collapse for tetrahedra); options 0 off, else
 * on; the shape settings are its dimension and number of corners.  -999
 * without a current solver language or for a shape index outside 0 to 11
 * (0 to 9 at the previous level). */
typedef struct ZY_SF_element_shape_thresholds_s {
    int shape_int_1;
    int shape_int_2;
    int check_1_option;
    double check_1_value;
    int check_2_option;
    double check_2_value;
    int check_3_option;
    double check_3_value;
    int check_4_option;
    double check_4_value;
    int check_5_option;
    double check_5_value;
    int check_6_option;
    double check_6_value;
    int angle_option;
    double angle_min;
    double angle_max;
    int check_7_option;
    double check_7_value;
    char name[200];
} ZY_SF_element_shape_thresholds_t;
int ZY_SF_element_shapes_ask_threshold_values(int shape_index, ZY_SF_element_shape_thresholds_t *thresholds);
int ZY_SF_element_shapes_set_threshold_values(int shape_index, const ZY_SF_element_shape_thresholds_t *thresholds);

/* Partition of a body of the idealized part (the FEM part's idealized part
 * is made the work part for the call) by cutting bodies: a solid cuts the
 * body into the pieces inside and outside it, a sheet body by each of its
 * faces.  The body goes and its pieces (each a body with a root feature of
 * its own) are the results (the body itself when nothing cuts it); both
 * outs may be NULL; *results is the caller's (ZY_free).  1105006 for a body
 * that is no body (type 70 or 197) or not of the idealized part, 1105005
 * for a cutting object that is no body (or is the body itself), both
 * before anything changes.  A visible undo mark "Save Scenario (ZYAPI)" is
 * set and stays; a failure rolls back to it.  The option of the kz5 form
 * (current and previous levels) is kept for the host's kinds of partition:
 * this host has one. */
int ZY_SF_partition_body(int num_objects, zy_tag_t *objects, zy_tag_t body, int *num_results, zy_tag_t **results);
int ZY_SF_partition_body_kz5(int option, int num_objects, zy_tag_t *objects, zy_tag_t body, int *num_results,
                             zy_tag_t **results);

/* Mesh validation into six lists (no trace hooks).  Each entry is an object
 * and a detail:
 *   free_edges: a side of a 2D element no other element of its mesh has
 *     (the element; the side's index, corners counter-clockwise from the
 *     first);
 *   coincident_nodes: a node within 0.0001 of an earlier node of the meshes
 *     (the node; the earlier node's tag);
 *   duplicate_elements: an element with the corner nodes of an earlier one
 *     of its mesh (the element; the earlier element's tag);
 *   inverted_elements: an element with a corner Jacobian below 0 (the
 *     element; its id);
 *   elements_without_geometry: no node of the element lies on CAE geometry
 *     (the element; its number of nodes);
 *   unmeshed_faces: a face a surface mesh was asked for on which no node of
 *     that mesh lies (the face; the mesh).
 * Meshes NULL or 0: every mesh of the work part's FEM part.  The option
 * word chooses the lists (bit i for the i-th, 0 all).  The arrays are the
 * caller's: release them with ZY_SF_clean_mshvld_error_container before
 * the container is validated again (validation overwrites the lists).
 * 1765052 for an object that is no mesh.  The container functions make no
 * initialisation check and ignore NULL; cleaning keeps the count of a list
 * without an array. */
typedef struct ZY_SF_mshvld_error_s {
    zy_tag_t object;
    int detail;
} ZY_SF_mshvld_error_t;
typedef struct ZY_SF_mshvld_error_list_s {
    int num_errors;
    ZY_SF_mshvld_error_t *errors;
} ZY_SF_mshvld_error_list_t;
typedef struct ZY_SF_mshvld_error_container_s {
    ZY_SF_mshvld_error_list_t free_edges;
    ZY_SF_mshvld_error_list_t coincident_nodes;
    ZY_SF_mshvld_error_list_t duplicate_elements;
    ZY_SF_mshvld_error_list_t inverted_elements;
    ZY_SF_mshvld_error_list_t elements_without_geometry;
    ZY_SF_mshvld_error_list_t unmeshed_faces;
} ZY_SF_mshvld_error_container_t;
int ZY_SF_validate_meshes(zy_tag_t *meshes, int num_meshes, int option, ZY_SF_mshvld_error_container_t *container);
void ZY_SF_init_mshvld_error_container(ZY_SF_mshvld_error_container_t *container);
void ZY_SF_clean_mshvld_error_container(ZY_SF_mshvld_error_container_t *container);

/* Mesh visuals (every level): the display settings of a mesh (a mesh
 * recipe or collector, a transformed mesh, or an object a mesh lies on),
 * kept with the mesh (saved) for a display to read.  Ranges: color 1 to
 * 216 (default 108), shade_edge_color 0 to 216 (0), shrink_percent 0 to 100
 * (100), normals 0 or 1 (0), normals_color 1 to 216 (186), edge_visibility
 * 0 or 1 (1), display_text 0 or 1 (0); a value outside them gives 1765011
 * and the settings before it in this order stay set.  -7777 (-7777.0 for
 * trans_value) leaves a setting unchanged.  The trans fields belong to a
 * transformed mesh of the interface's kind (made only by the test surface);
 * 0 otherwise.  1105004 for NULL_TAG or an object without a mesh, 1105005
 * for a NULL record. */
typedef struct ZY_SF_mesh_visuals_s {
    int color;
    int reserved;
    int shade_edge_color;
    int shrink_percent;
    int normals;
    int normals_color;
    int edge_visibility;
    int display_text;
    int reserved_2;
    int trans_flag_1;
    int trans_flag_2;
    double trans_value;
} ZY_SF_mesh_visuals_t;
int ZY_SF_ask_mesh_visuals(zy_tag_t mesh, ZY_SF_mesh_visuals_t *visuals);
int ZY_SF_set_mesh_visuals(zy_tag_t mesh, ZY_SF_mesh_visuals_t *visuals);
/* The shell thickness of 2D meshes (recipes, or collectors' 2D recipes;
 * other objects are skipped): the property "Thickness" (neutral "element
 * thickness", a real) of each, the value of `thickness` evaluated as an
 * expression text of the work part; a text that names an expression of
 * the work part drives the property.  Blanks at either end are dropped and
 * the shortened text is copied back into `thickness` (never more than its
 * own length, at most 30 bytes).  1765011 for an empty text; the
 * expression's code when it cannot be evaluated (nothing set then). */
int ZY_SF_set_shell_thickness(char *thickness, int num_meshes, zy_tag_t *meshes);
/* The information listing of one type into `file_name` (written whole; a
 * file that cannot be written gives 1105007): 0 meshes (given objects'
 * first meshes or all), 1 loads, 2 solutions, 3 steps, 4 constraints,
 * 5 materials, 6 sections, 7 mesh mating conditions, 8 model summary,
 * 10 solutions and steps, 11 simulation summary; any other type writes an
 * empty file and gives 1105004.  The text blocks are documented in
 * docs/host/sf.md ("Mesh visuals, shell thickness and listings"). */
int ZY_SF_cae_information(int type, int num_objects, zy_tag_t *objects, const char *file_name);

/* A hard point of its own (current and previous levels) on a CAE edge
 * (at the location's closest point) or face (at its closest point on the
 * face): a mesh point every surface mesh of that geometry puts a node at,
 * including meshes made or updated later.  1765122 for NULL_TAG, 1765123
 * when the location's closest point lies beyond the edge's ends or outside
 * the face, 1765124 for an object that is neither a CAE edge nor a CAE
 * face (nothing made). */
int ZY_SF_create_hardpoint_on_geom(zy_tag_t geometry, double location[3], zy_tag_t *hard_point);
/* The test of the planar mapping of the work part's sheet bodies (no
 * initialisation check).  Each sheet body (in creation order) is faceted;
 * every node gets plane coordinates: its face's surface parameters less
 * their midpoint on the face, times the lengths of the surface derivatives
 * there (v mirrored for a face whose normal runs against du x dv); nodes
 * on the body's edges are numbered first (from 1), then the others.  The
 * deck "ansysmesh.log" in the current directory is written whole for each
 * body: "/prep7", "et,1,63", a line "n,<number + 1>,<x>,<y>" per node, a
 * line "e,<a + 1>,<b + 1>,<c + 1>,<c + 1>" per facet, "eplo".  With a log
 * stream: "\tTesting Sheet Body <tag>", then " - Success" or
 * " - Failure: <why>" ("faceting failure", "gpe build failed", "No nodes
 * found in gpe", "node hashing error", "inverted triangles generated").  A
 * host failure ends the test with "\t\tFAILURE: error was thrown".  0 when
 * every sheet body passed (and when there is none), else 1. */
int ZY_SF_test_gpe(FILE *log);

/* An edge-face connection (every level): a mesh recipe of the work part's
 * FEM part (the FEM part of a simulation) whose elements (neutral type 22,
 * two nodes) join each node of the meshes on a CAE edge (the edge mesh
 * given, or every mesh of the FEM part) to its closest point on the
 * triangles and quadrilaterals of the meshes on a CAE face (the face mesh
 * given, or all): the first node at the edge node's place, the second at
 * its projection (a node of its own, on the face).  Nodes farther than a
 * positive search distance are left out; a place that two meshes share
 * counts once.  1765011 when the edge is no CAE edge, the face no CAE face
 * or a mesh given is no mesh (no recipe); 1765010 when no node gets a
 * connection (the recipe stays and is handed out); 1765054 for a work part
 * that is no CAE part.  `reserved` and `option` (0, the closest point:
 * this host's one kind) are kept with the recipe. */
typedef struct ZY_SF_edge_face_conn_s {
    int reserved;
    int option;
    double search_distance;
    zy_tag_t edge;
    zy_tag_t face;
    zy_tag_t edge_mesh;
    zy_tag_t face_mesh;
    int reserved_2;
} ZY_SF_edge_face_conn_t;
int ZY_SF_create_edge_face_conn(ZY_SF_edge_face_conn_t *data, zy_tag_t *recipe);

/* Automatic face subdivision (every level): among `faces` (CAE faces of
 * the work part, a FEM part, or faces of design bodies), the faces of
 * different bodies that lie on each other over an area within `tolerance`
 * (a finite length above 0) are each split by the other.  The split is
 * made on the design (or idealized) body behind each CAE body, as a
 * feature of that body's part, and the CAE bodies follow it; a CAE body
 * split on its own would be overwritten the next time it follows.  The
 * pairs are the matching faces after the split, each a face of the first
 * face's body, the face of the other body that covers it, and the area
 * they share; with `find_only` nonzero nothing is split and the pairs are
 * the touching faces given.  `reserved` is kept for the host's options.
 * The array is the caller's (ZY_free), NULL with no pairs.  1765090 when
 * the host cannot subdivide (no faces, a bad tolerance, faces that are no
 * faces, a split that fails), with nothing changed; the work-part check's
 * code for a work part that is no CAE part. */
typedef struct ZY_SF_resulting_face_pairs_s {
    zy_tag_t face_1;
    zy_tag_t face_2;
    double area;
} ZY_SF_resulting_face_pairs_t;
int ZY_SF_create_auto_face_subdiv(zy_tag_t *faces, int num_faces, double tolerance, int find_only, int reserved,
                                  ZY_SF_resulting_face_pairs_t **pairs, int *num_pairs);

/* Midsurfaces (every level).  Kinds (ZY_SF_ask_midsrf_frec_type,
 * ZY_SF_is_midsrf): 1 offset, 2 user-defined, 3 a face-pair midsurface; 0
 * a feature of another kind.
 *
 * Offset midsurface: a sheet body half `thickness` inside a side face of a
 * solid of the work part.  `side` chooses the face: 0 the solid's face of
 * the largest area, n (a whole number) its n-th face in the kernel's
 * order.  The thickness is the feature's expression, "%f" of the value;
 * a value that is not finite, whose text exceeds 132 characters, or a side
 * that is no whole number from 0 to 1000000 gives 1765011.  NULL_TAG body:
 * 0, nothing made.  The sheet takes the solid's colour and layer.  Edit:
 * the in/out body must be set (1765011); a body that is no offset
 * midsurface gives 0, nothing changed; 1765100 when the edited feature has
 * no body.  Thickness: the expression's value; -1 for NULL_TAG; a body
 * that is no offset midsurface leaves it untouched.
 *
 * User-defined midsurface: the `objects` (faces, or sheet bodies giving
 * all their faces) sewn into one sheet, for `object` (the thin body it
 * stands for, or a feature).  `thickness` above 0 becomes an expression
 * ("%f", 132 characters at most); 0 or less: none; not a number: 1765011.
 * NULL record, NULL_TAG object, `num_objects` < 1 or NULL `objects`: 1765011;
 * 1765099 / 1765100 when the host cannot make or edit it (faces that do
 * not make one sheet).  ZY_SF_free_midsrf_user_parms releases `objects`
 * when the host allocated it (the allocator refuses a block of another
 * kind). */
typedef struct ZY_SF_midsrf_user_parms_s {
    zy_tag_t object;
    int num_objects;
    zy_tag_t *objects;
    double thickness;
} ZY_SF_midsrf_user_parms_t;
int ZY_SF_create_offset_midsrf(zy_tag_t body, double thickness, double side, zy_tag_t *midsurface);
int ZY_SF_edit_offset_midsrf(zy_tag_t feature, double thickness, double side, zy_tag_t *midsurface);
int ZY_SF_ask_offset_midsrf_thickness(zy_tag_t midsurface, double *thickness);
int ZY_SF_create_userdef_midsrf(ZY_SF_midsrf_user_parms_t *parms, zy_tag_t *feature);
int ZY_SF_edit_userdef_midsrf(ZY_SF_midsrf_user_parms_t *parms, zy_tag_t *feature);
int ZY_SF_free_midsrf_user_parms(ZY_SF_midsrf_user_parms_t *parms);
/* Inquiries (one-byte flags): a midsurface of any kind (the feature, its
 * sheet body, a face pair or its sheet; `feature` is the midsurface
 * feature, set only when the flag is true), an offset midsurface body, a
 * user-defined midsurface (feature or sheet), the kind of a feature (the
 * host's object error for a tag that is no feature), and the midsurface
 * holding a face pair (NULL_TAG when none does). */
int ZY_SF_is_midsrf(zy_tag_t object, unsigned char *is_midsrf, int *kind, zy_tag_t *feature);
int ZY_SF_is_offset_midsrf(zy_tag_t body, unsigned char *is_offset);
int ZY_SF_is_userdef_midsrf(zy_tag_t object, unsigned char *is_userdef, zy_tag_t *feature);
int ZY_SF_ask_midsrf_frec_type(zy_tag_t feature, int *type);
int ZY_SF_facepair_ask_midsrf_frec(zy_tag_t facepair, zy_tag_t *feature);

/* Idealisation records (every level; the defeature records at the current
 * and previous levels).  Idealise parameters and regions are host records
 * held by pointer: a pointer the host did not hand out, or one freed, is
 * refused (1105004).  Expression kinds: 0 the largest hole diameter
 * removed, 1 the largest blend radius removed, 2 the largest chamfer length
 * removed, 3 the smallest face area kept, 4 a defeature's face container;
 * face kinds: 0 faces kept, 1 faces removed whatever their size; another
 * kind gives 1105005.  An expression that is not a system expression gives
 * 1542522 (NULL_TAG clears the kind).  Arrays handed out are the caller's
 * (ZY_free). */
int ZY_SF_alloc_idealize_parms(void **parms);
int ZY_SF_free_idealize_parms(void *parms);
int ZY_SF_ask_idealize_parm_exp(void *parms, int kind, zy_tag_t *exp);
int ZY_SF_set_idealize_parm_exp(void *parms, int kind, zy_tag_t exp);
int ZY_SF_ask_idealize_parm_faces(void *parms, int kind, int *count, zy_tag_t **faces);
int ZY_SF_set_idealize_parm_faces(void *parms, int kind, int count, zy_tag_t *faces);
int ZY_SF_alloc_idealize_region(zy_tag_t seed_face, int count, zy_tag_t *faces, zy_tag_t exp, void **region);
int ZY_SF_free_idealize_region(void *region);
int ZY_SF_ask_idealize_region(void *region, zy_tag_t *seed_face, int *count, zy_tag_t **faces, zy_tag_t *exp);
/* Defeature parameters: the record (host allocator; release it with
 * ZY_free after ZY_SF_free_defeature_parms) keeps the caller's two arrays
 * themselves when their counts are positive (else NULL): such arrays must
 * come from ZY_allocate_memory and belong to the record from then on.
 * Freeing releases them (an array the allocator did not hand out is
 * refused, not freed) and the region. */
typedef struct ZY_SF_defeature_parms_s {
    int num_parm_faces;
    zy_tag_t *parm_faces;
    int num_collector_faces;
    zy_tag_t *collector_faces;
    void *region;
} ZY_SF_defeature_parms_t;
int ZY_SF_alloc_defeature_parms(int num_parm_faces, zy_tag_t *parm_faces, int num_collector_faces,
                                zy_tag_t *collector_faces, zy_tag_t seed_face, int count, zy_tag_t *faces,
                                zy_tag_t exp, ZY_SF_defeature_parms_t **parms);
int ZY_SF_free_defeature_parms(ZY_SF_defeature_parms_t *parms);
/* Idealise features: small holes and blends, and faces named for removal,
 * removed from a solid body of an idealized part as a feature of its
 * history.  Parameters: expression kind 0 the largest hole diameter, 1 the
 * largest blend radius removed (a size of 0 or none removes no feature of
 * that sort); face kind 0 faces kept, 1 faces removed whatever they are.
 * A hole is a cylindrical face the material lies outside of turning at
 * least three quarters round; a blend a cylindrical or toroidal face
 * turning less.  A region idealise looks only at its seed face and faces.
 * Before anything is made the parameters are checked: 1542519 a region
 * without a seed face, 1105005 no body, 1105006 a body of another part
 * than an idealized one, 1542526 a sheet body, 1542520 a size that is no
 * expression or below 0, 1542521 a face (or container face) not of the
 * body, 1542524 a face both kept and removed, 1542525 nothing to remove.
 * Failing edges: the edges of faces chosen that the kernel could not
 * remove (the feature is made without them); the array is the caller's
 * (ZY_free) and is written only when the count is asked too.  Outs may be
 * NULL. */
int ZY_SF_create_idealize_body(zy_tag_t body, void *parms, zy_tag_t *feature, int *num_failing_edges,
                               zy_tag_t **failing_edges);
int ZY_SF_create_idealize_region(void *region, void *parms, zy_tag_t *feature, int *num_failing_edges,
                                 zy_tag_t **failing_edges);
/* 1542523 for a tag that is no idealise feature.  *data: a new region
 * record (ZY_SF_free_idealize_region): a region idealise's seed face,
 * faces and expression; a body idealise's has none.  *parms: new
 * parameters (ZY_SF_free_idealize_parms); the expressions are given back
 * while the session lasts (NULL_TAG after the part is reopened). */
int ZY_SF_ask_idealize_parms(zy_tag_t feature, unsigned char *is_region, void **data, void **parms);
/* New parameters, checked against the feature's body or region; the
 * feature is built again at once (a failure leaves it as it was). */
int ZY_SF_edit_idealize_parms(zy_tag_t feature, void *parms, int *num_failing_edges, zy_tag_t **failing_edges);
/* Defeature (current and previous levels): an idealise of the body of the
 * region's seed face (1542519 without one) that keeps parm_faces and
 * removes the faces of a smart face container of rules 13
 * (collector_faces), 14 (the region's seed face and faces) or 15 (the
 * same, with the value of the region's expression).  A seed face that is
 * an occurrence (the idealized part's view of the master) promotes its
 * body first: the idealized part gets its own copy, and every occurrence
 * face given stands for the copy's face.  1765128 when the container
 * cannot be made; a promotion that fails gives its code.  A failure takes
 * back the promotion and the container. */
int ZY_SF_create_defeature_body(ZY_SF_defeature_parms_t *parms, zy_tag_t *feature, int *num_failing_edges,
                                zy_tag_t **failing_edges);
int ZY_SF_edit_defeature_parms(zy_tag_t feature, ZY_SF_defeature_parms_t *parms, int *num_failing_edges,
                               zy_tag_t **failing_edges);
/* Idealized parts (current and previous levels; no trace hooks): whether
 * the tag names an idealized part (false when not initialised, for
 * NULL_TAG and for other objects), and its master part (NULL_TAG then, and
 * for a part that is no idealized part or whose master is not loaded). */
unsigned char ZY_SF_is_idealized_part(zy_tag_t part);
zy_tag_t ZY_SF_idealized_part_ask_master_part(zy_tag_t part);

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (plain C names at the
 * earlier levels): the work-part check, usable before ZY_initialize, and
 * the finite-element module's start-up step. */
int ZY_SF__is_work_part_scenario();
void ZY_SF__init_sfem_module();
#endif

#endif
