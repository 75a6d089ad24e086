/* Finite-element parts: the CAE part check, FEM parts and simulation parts.
 * Codes of the 1765000 range have texts from ZY_get_fail_message. */
#ifndef ZY_SF_H
#define ZY_SF_H

#include "zy_types.h"
#include "zy_sf_scenario.h"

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

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (plain C names at the
 * earlier levels): the work-part check, usable before ZY_initialize, and
 * the finite-element module's start-up step. */
int ZY_SF__is_work_part_scenario();
void ZY_SF__init_sfem_module();
#endif

#endif
