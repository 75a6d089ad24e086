/* Modelling: primitive solids and the feature-creation conventions, the
 * positioning routine, feature inquiry, the model update, deletion and
 * move of features. */
#ifndef ZY_MODL_H
#define ZY_MODL_H

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_modl_sign.h"
#include "zy_modl_topo.h"
#include "zy_modl_geo.h"
#include "zy_modl_form.h"
#include "zy_modl_sweep.h"
#include "zy_modl_revolve.h"
#include "zy_modl_sweep_inquiry.h"
#include "zy_modl_blend.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_parms.h"
#include "zy_modl_boolean.h"
#include "zy_modl_suppress.h"
#include "zy_modl_fset.h"
#include "zy_modl_edit.h"
#include "zy_modl_sweep_edit.h"
#include "zy_modl_place.h"
#include "zy_modl_constraint.h"
#include "zy_modl_law.h"
#include "zy_modl_face_blend.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NO_BODY_REFERENCE 875027 /* the object has no body reference */
#define ZY_MODL_ERR_NOT_A_FEATURE     875233 /* the tag is not a feature */
#define ZY_MODL_ERR_NO_KERNEL_BODY    875288 /* the object has no kernel body */
#define ZY_MODL_ERR_NO_OVERLAP        875146 /* the tool does not meet the target body */
#define ZY_MODL_ERR_DEGENERATE        875136 /* the geometry is degenerate */
#define ZY_MODL_ERR_BAD_SIZE          671255 /* a size of the feature is zero or negative */
#define ZY_MODL_ERR_NOT_CLOCKABLE     671249 /* the instance cannot be clocked */
#define ZY_MODL_ERR_NOT_CLOCKED       671250 /* the instance is not clocked */
#define ZY_MODL_ERR_ISET_NOT_CLOCKED  671251 /* the instance set is not clocked */
#define ZY_MODL_ERR_BAD_MOTION        671252 /* the motion cannot be made */
#define ZY_MODL_ERR_BAD_TOLERANCE     671253 /* a tolerance must be positive */


/* Motion kinds of ZY_MODL_move_feature (the host's): 0 a translation by
 * data[0..2]; 1 a rotation of data[6] degrees about the axis through
 * data[0..2] along data[3..5]; 2 the rigid 3x4 matrix of data (three rows of
 * four: rotation and translation). */
#define ZY_MODL_MOTION_TRANSLATE 0
#define ZY_MODL_MOTION_ROTATE    1
#define ZY_MODL_MOTION_MATRIX    2

/* --- Primitives ---------------------------------------------------------
 * Sizes are expression texts: a number, a formula over the part's
 * expressions, or an assignment name=formula that makes a named expression.
 * The signed primitives run under an undo mark and roll back on failure;
 * the ...1 forms hand their data straight to the host (no initialisation
 * check, no argument check, no mark). */
int ZY_MODL_create_block(ZY_FEATURE_SIGNS sign, zy_tag_t target, double corner[3], char *edge_lengths[3],
                         zy_tag_t *feature);
int ZY_MODL_create_cone(ZY_FEATURE_SIGNS sign, zy_tag_t target, double origin[3], char *height,
                        char *diameters[2], double direction[3], zy_tag_t *feature);
int ZY_MODL_create_cylinder(ZY_FEATURE_SIGNS sign, zy_tag_t target, double origin[3], char *height,
                            char *diameter, double direction[3], zy_tag_t *feature);
int ZY_MODL_create_sphere(ZY_FEATURE_SIGNS sign, zy_tag_t target, double centre[3], char *diameter,
                          zy_tag_t *feature);
int ZY_MODL_create_block1(ZY_FEATURE_SIGNS sign, double corner[3], char *edge_lengths[3], zy_tag_t *feature);
int ZY_MODL_create_cone1(ZY_FEATURE_SIGNS sign, double origin[3], char *height, char *diameters[2],
                         double direction[3], zy_tag_t *feature);
int ZY_MODL_create_cyl1(ZY_FEATURE_SIGNS sign, double origin[3], char *height, char *diameter,
                        double direction[3], zy_tag_t *feature);
int ZY_MODL_create_sphere1(ZY_FEATURE_SIGNS sign, double centre[3], char *diameter, zy_tag_t *feature);

/* --- Positioning routine --------------------------------------------------
 * One routine for the process, called with each new positionable feature;
 * 0 lets the creation go on, anything else stops it. */
typedef int (*ZY_MODL_rpo_routine_t)(zy_tag_t feature);
int ZY_MODL_register_rpo_routine(ZY_MODL_rpo_routine_t routine);
int ZY_MODL_unregister_rpo_routine(void);
int ZY_MODL_ask_rpo_routine(ZY_MODL_rpo_routine_t *routine);
/* Calls the registered routine with a new feature (0 when none is
 * registered); a routine that throws is caught, noted in the host's log and
 * counts as 0.  For the creators of positionable features. */
int ZY_MODL__call_rpo_routine(zy_tag_t feature);
/* A new smart face collector (object type 113) of one single-face rule
 * holding the faces; 0 when count is below 1 or a tag is no face. */
zy_tag_t ZY_MODL__face_collector_from_tags(int count, const zy_tag_t *faces);

/* --- Feature inquiry ------------------------------------------------------ */

/* One node of a body's feature list.  The array, each record and each
 * record's tags are separate blocks of the caller's, freed with ZY_free. */
typedef struct ZY_MODL_body_feature_node_s {
    int num_tags;
    zy_tag_t *tags;
    char name[136];
} ZY_MODL_body_feature_node_t;

/* Strings handed out (type, names) are the caller's: ZY_free. */
int ZY_MODL_ask_feat_type(zy_tag_t feature, char **type);
int ZY_MODL_ask_feat_name(zy_tag_t feature, char **name);
int ZY_MODL_ask_proper_legacy_feat_name(zy_tag_t feature, char **name);
int ZY_MODL_ask_feat_sysname(zy_tag_t feature, char **name);
int ZY_MODL_ask_feat_or_udf_sysname(zy_tag_t feature, char **name);
int ZY_MODL_ask_feat_body(zy_tag_t feature, zy_tag_t *body);
int ZY_MODL_ask_object_feat(zy_tag_t object, zy_tag_t *feature);
/* The objects array is the caller's: ZY_free. */
int ZY_MODL_ask_feat_object(zy_tag_t feature, int *count, zy_tag_t **objects);
/* Parents (the features it depends on) and children: exactly the features
 * a ZY_MODL_delete_feature of this feature alone would delete with it, in
 * the order it takes them, so that a program can warn its user first.
 * Both arrays are the caller's (ZY_free); an empty list gives count 0 and
 * NULL. */
int ZY_MODL_ask_feat_relatives(zy_tag_t feature, int *parent_count, zy_tag_t **parents, int *child_count,
                               zy_tag_t **children);
int ZY_MODL_ask_body_features(zy_tag_t body, int *count, ZY_MODL_body_feature_node_t ***nodes);
int ZY_MODL_is_body_feature(zy_tag_t feature, bool *is_body_feature);
int ZY_MODL_ask_current_feature(zy_tag_t part, zy_tag_t *feature);
int ZY_MODL_set_current_feature(zy_tag_t feature);
int ZY_MODL_ask_next_feature(zy_tag_t feature, zy_tag_t *next);
int ZY_MODL_ask_previous_feature(zy_tag_t feature, zy_tag_t *previous);
int ZY_MODL_ask_time_stamp_of_feature(zy_tag_t feature, int *time_stamp);
int ZY_MODL_sort_features(zy_tag_t feature1, zy_tag_t feature2, int *order);
int ZY_MODL_ask_feat_tolerance(zy_tag_t feature, bool *has_tolerance, double *tolerance);
int ZY_MODL_set_feat_tolerance(zy_tag_t feature, double tolerance, bool update);
/* The faces a feature made on its body: a new list, the caller's
 * (ZY_MODL_delete_list).  A control feature gives the faces of the features
 * it controls; a feature that is not on a body an empty list. */
int ZY_MODL_ask_feat_faces(zy_tag_t feature, zy_list_p_t *faces);
/* The edges of those faces, each once: a new list, the caller's
 * (ZY_MODL_delete_list).  When a face has lost its kernel face the result
 * is 875288 and the list, holding the edges met before it, is still the
 * caller's to delete. */
int ZY_MODL_ask_feat_edges(zy_tag_t feature, zy_list_p_t *edges);

/* --- Update, deletion, move ----------------------------------------------- */
int ZY_MODL_update(void);
int ZY_MODL_update_for_animation(void);
/* Deletes the listed features with what cannot stand without them, and nothing else (the list stays the
 * caller's):
 * - a feature on a body a listed feature makes, and a feature of which everything it reads goes (a chamfer or
 *   blend whose every edge is made of a deleted feature's faces, a mirror of deleted features only, an
 *   instance whose master or set goes), each in turn with its own;
 * - a feature that still reads something that stays keeps it and loses the rest, where its kind reads a
 *   list: a blend or chamfer keeps the edges that stay, a mirror set or feature set the features that stay,
 *   an instance set the masters that stay (with their instances); a feature of another kind (a hole whose
 *   placement face goes) goes;
 * - a face or edge that a deleted feature only cut into pieces is whole again: a feature on one of the
 *   pieces stays on the whole;
 * - one instance of an instance set leaves its position empty for good (through updates, saves and count
 *   edits); so does a leading member, whose master goes on building at its own place;
 * - a feature that reads only a deleted feature's measured expression stays, the expression a plain value;
 * - a link of a body of the same part (a linked body, face, region or mirror, a linked exterior's regions)
 *   goes with the body; a linked exterior goes when every body of its part it reads goes.  A link in another
 *   part whose source body is gone stays, and its next update fails with its code (1836010 a face or region
 *   link, 1836001 a body or mirror link), never keeping its old geometry, unless accepted broken.
 * ZY_MODL_ask_feat_relatives lists beforehand what goes with a feature.
 * A failure changes nothing: 875233 a tag that is no feature. */
int ZY_MODL_delete_feature(zy_list_p_t features);
int ZY_MODL_move_feature(zy_list_p_t features, int motion_kind, double motion_data[12]);
/* Instance sets of features (holes, bosses, pads, pockets, slots, grooves,
 * primitives combined with a body, and the other solid-making features with
 * a sign; not booleans, blends, chamfers, datums, curves or instances).  A
 * linear set repeats every listed feature number_x times offset_x apart
 * along the work coordinate system's X and number_y times offset_y apart
 * along its Y; a circular set number times, each turned by angle degrees
 * about the axis through origin along direction, or about the datum axis
 * (or datum axis feature) that ends the list.  The texts are expressions
 * (a value or "name=value"); the method (0 general, 1 simple, 2 identical)
 * is kept with the set and builds the same here.  875004 for a feature that
 * cannot be repeated, is suppressed or stands in the wrong place; 875022
 * for an item that names no object; 671256 for a feature of another part;
 * 672178 without a target body in the work part.  Nothing is left after a
 * failure. */
int ZY_MODL_create_linear_iset(int method, char *number_x, char *offset_x, char *number_y, char *offset_y,
                               zy_list_p_t features, zy_tag_t *instance_set);
int ZY_MODL_create_circular_iset(int method, double origin[3], double direction[3], char *number, char *angle,
                                 zy_list_p_t features, zy_tag_t *instance_set);
int ZY_MODL_clock_instance(zy_tag_t instance, char *first_value, char *second_value);
int ZY_MODL_unclock_instance(zy_tag_t instance);
int ZY_MODL_unclock_iset(zy_tag_t instance_set);

/* --- Mass properties -------------------------------------------------------
 * type 1 solid bodies (volume properties), 2 and 3 sheet bodies (thin
 * shells: the density is per area); unit code 1 to 4; lengths are in the
 * part's unit and mass is density times volume.
 * Accuracy: kind 1, accuracy_values[0] is the accuracy a (0 < a <= 1): the
 * answer is within a relative error of 1 - a; kind 2, accuracy_values[0] is
 * that relative error itself (0 < e < 1).  A value 0 (or a null array),
 * like a = 1, asks for the best answer: within a relative error of 1e-9
 * where that can be reached, else the finest integration with its bound.
 * Faces where the engine's fixed Gauss rule is exact (analytic surfaces
 * bounded by analytic, iso-parametric curves) take it; every other face
 * is integrated over its parameter domain, refined until the error bound
 * meets the request.  820085 when an accuracy asked cannot be met (nothing
 * is written then).  Another kind, or a value out of range, is 1105014.  mass_props
 * receives 47 values:
 * [0] surface area, [1] volume, [2] mass, [3..5] the centre of mass,
 * [6..8] first moments (mass times centre), [9..11] moments of inertia
 * about the absolute X, Y and Z axes, [12..14] the same about axes through
 * the centre of mass, [15] the spherical moment about the centre of mass,
 * [16..18] products of inertia (integrals of yz, xz, xy) about the origin,
 * [19..21] the same about the centre of mass, [22..30] the principal axes
 * (three rows) and [31..33] the principal moments (one body only; else 0),
 * [34..36] radii of gyration about the absolute axes, [37..39] about the
 * centroidal axes, [40] the spherical radius of gyration, [46] the
 * density; the rest 0.  statistics receives 13 values: [0] the accuracy
 * used, [1] the density, [2] and [3] how far the volume and the area may be
 * from the true ones (0 where the fixed rule is exact); the rest 0. */
int ZY_MODL_ask_mass_props_3d(zy_tag_t *bodies, int count, int type, int unit_code, double density,
                              int accuracy_kind, double *accuracy_values, double *mass_props,
                              double *statistics);

/* --- Curve-fit preferences ---------------------------------------------- */

/* The session's fitting defaults for rebuilt curves: method 0 cubic, 1
 * quintic, 2 by the largest degree and number of segments. */
typedef struct ZY_MODL_curve_fit_data_s {
    int method;
    int max_degree;
    int max_segments;
} ZY_MODL_curve_fit_data_t, *ZY_MODL_curve_fit_data_p_t;

/* Both answer also before the interface is initialised; set passes the
 * values on unchecked (curve features check them when they use them). */
int ZY_MODL_ask_curve_fit_data(ZY_MODL_curve_fit_data_t *data);
int ZY_MODL_set_curve_fit_data(ZY_MODL_curve_fit_data_t data);
/* --- User-defined feature definitions --------------------------------------
 * The record of a definition: its features, the expressions it offers (one
 * record each), its references with a text each, its name.  What
 * ZY_MODL_udfs_ask_def_data fills is the caller's: each array, record and
 * text is released with ZY_free. */
typedef struct ZY_MODL_udfs_exp_s {
    int type;                /* 0, 1 (options) or 2 (two texts and a value) */
    char *assignment;        /* the expression's assignment text */
    char text[256];
    char **options;          /* type 1 */
    int num_options;
    char second_text[256];   /* type 2 */
    char third_text[256];
    int32_t extra_value;
} ZY_MODL_udfs_exp_t;

typedef struct ZY_MODL_udfs_def_data_s {
    zy_tag_t *features;
    int num_features;
    ZY_MODL_udfs_exp_t **expressions;
    int num_expressions;
    zy_tag_t *references;
    char **reference_texts;
    int num_references;
    char name[256];
    uint8_t def_flag;
} ZY_MODL_udfs_def_data_t;

int ZY_MODL_udfs_ask_def_data(zy_tag_t def_feature, ZY_MODL_udfs_def_data_t *data);
/* The references (faces, edges and bodies as themselves) with their texts,
 * and the expressions with their names; arrays and texts are the
 * caller's (ZY_free).  With no expressions *exps and *exp_names are left
 * as they were. */
int ZY_MODL_ask_udf_definition(zy_tag_t udf, zy_tag_t **refs, char ***ref_texts, int *num_refs, zy_tag_t **exps,
                               char ***exp_names, int *num_exps);
/* Releases what ZY_MODL_udfs_ask_def_data filled (each array left NULL,
 * the counts as they are); NULL does nothing. */
void ZY_MODL_free_udfs_def_data(ZY_MODL_udfs_def_data_t *data);
/* The features of a definition, or of a deformation (those of the
 * definition it deforms): *features is the caller's (ZY_free); with none
 * *num_features is 0 and *features left as it was.  875008 for a tag that
 * names no feature, 875233 for one that is neither. */
int ZY_MODL_ask_features_of_udf(zy_tag_t udf, zy_tag_t **features, int *num_features);

/* --- Face pairs of midsurfaces ------------------------------------------------ */

/* A face pair of a midsurface feature defined by two opposite faces and
 * the two sets of faces (side_1, side_2: faces the midsurface accepts, at
 * least one each).  Its sheet lies halfway between face_1 and face_2.
 * feature is 0 after every refused call. */
int ZY_MODL_cre_def_facepair_feat(zy_tag_t midsurface, zy_tag_t face_1, zy_tag_t face_2, zy_list_p_t side_1,
                                  zy_list_p_t side_2, zy_tag_t* feature);
/* A face pair whose middle is a selected face or sheet body (not itself a
 * midsurface). */
int ZY_MODL_cre_sel_facepair_feat(zy_tag_t midsurface, zy_tag_t selection, zy_list_p_t side_1, zy_list_p_t side_2,
                                  zy_tag_t* feature);
/* The data of a face pair: pair_data (1 defined by two faces, 2 selected;
 * may be NULL), the defining entities (entity_1, entity_2: the two faces,
 * or the selected face and sheet body; entity_3 none, 0), the sides (new
 * lists, free with ZY_MODL_delete_list) and its sheet body.  reserved is
 * not read. */
int ZY_MODL_ask_facepair_parms(zy_tag_t feature, int* pair_data, void* reserved, zy_tag_t* entity_1,
                               zy_tag_t* entity_2, zy_tag_t* entity_3, zy_list_p_t* side_1, zy_list_p_t* side_2,
                               zy_tag_t* midsurface_entity);


/* --- Skinned free-form features -------------------------------------------- */

/* How a sweep along one guide orients (first record: method 1 to 7) and
 * scales (second record: method 1 to 5 or 8; method 2 takes option 1 or
 * 2) its sections; values[] the values the method uses.  The builder keeps
 * the direction of values[] fixed for orientation method 7 and lets the
 * sections follow the guide's turn for the others; it scales by method 1
 * with the value 1 (or 0) only, and refuses any other scaling with
 * 875044.  string is not read. */
typedef struct skin_method_list {
    int method;
    int option;
    int option_2;
    double values[3];
    string_list *string;
} skin_method_list;

/* The builders below make a free-form feature whose strings' curves (and
 * edges, by name) are its inputs: the update builds it again when they
 * change.  Strings: each a chain of curves or edges meeting end to end,
 * run backwards for direction -1.  The result is a sheet body of its own
 * or, when the body type is 1, the end sections close in a plane and the
 * sign is 1 to 3, a solid combined with the target.  A check gives its code
 * before anything is done; a failure after it leaves nothing made; 875044
 * when the sheet cannot be built.  The options the builders hand on are
 * kept from one call to the next (an entry a builder does not write keeps
 * what an earlier call left).  Alignments are stored; every section is
 * matched by its parameter, and the end-face tangencies are stored while
 * the ends meet their faces C0.
 * Through curves: 2 to 150 sections (875085), alignment 1 to 6 (875055;
 * 3 takes a unit vector in values, 875053; 5 one spine string, 875091),
 * patch kind 1 or 2 (875059), closed 0 or 1 with more than two sections
 * (875061), degree 1 and up (875060) and at most sections - 1 (875085),
 * no occurrence (875161). */
int ZY_MODL_create_thru_curves(string_list *sections, string_list *spine, int *patch_kind, int *alignment,
                               double *values, int *degree, int *closed, int *body_type, ZY_FEATURE_SIGNS sign,
                               double tolerances[3], zy_tag_t end_faces[2], int *end_face_options,
                               zy_tag_t *feature);
/* Curve mesh: 2 to 150 primary (875097) and cross (875103) strings, a
 * spine of 0 or 1 strings (875091, kept), first option 1 to 3 (875056),
 * fourth option 0 or 1 (875192), primary option 0 to 3 (875057).  Two
 * strings of each make a Coons patch; more the plate filling of the outer
 * strings through the inner ones. */
int ZY_MODL_create_curve_mesh(string_list *primary, string_list *cross, string_list *spine, int *primary_option,
                              int *first_option, int *body_type, int *fourth_option, ZY_FEATURE_SIGNS sign,
                              double tolerances[3], zy_tag_t faces[4], int *face_options, zy_tag_t *feature);
/* Ruled: exactly 2 sections (875085), alignment 1 to 5 (875055, 875053,
 * 875091 as above), section option 0 or 1 (875057), spine 0 or 1 strings. */
int ZY_MODL_create_ruled(string_list *sections, string_list *spine, int *alignment, double *values,
                         int *section_option, int *body_type, ZY_FEATURE_SIGNS sign, double tolerances[3],
                         zy_tag_t *feature);
/* A plane bounded by 1 to 150 closed strings (875085), the first the outer
 * boundary, the others holes. */
int ZY_MODL_create_bplane(string_list *boundary, double tolerances[3], zy_tag_t *feature);
/* Sections (1 to 150, 875085) swept along 1 to 3 guides (875079; the
 * builder takes at most two, a third gives 875044), alignment 1 or 2
 * (875055: with two guides 2 follows them by length, 1 by parameter),
 * spine 0 or 1 strings (875091); with one guide the two method records
 * (orientation 875072, scaling 875066 and 875063); with more than one
 * section the section option 1 or 2 (875054). */
int ZY_MODL_create_sweep(string_list *guides, string_list *sections, string_list *spine,
                         skin_method_list *orientation, skin_method_list *scaling, int *alignment,
                         int *section_option, int *extra_option, ZY_FEATURE_SIGNS sign, double *tolerances,
                         zy_tag_t *feature);
/* The target variants: a sign other than 0 must be 1 to 3 and then the
 * target given (ruled 1105015, 1105016; through curves 1105028, 1105037;
 * curve mesh 1105027, 1105028); a target that is no built body 875288.
 * The target becomes the part's current target. */
int ZY_MODL_create_ruled1(string_list *sections, string_list *spine, int *alignment, double *values,
                          int *section_option, int *body_type, ZY_FEATURE_SIGNS sign, zy_tag_t target,
                          double tolerances[3], zy_tag_t *feature);
int ZY_MODL_create_thru_curves1(string_list *sections, string_list *spine, int *patch_kind, int *alignment,
                                double *values, int *degree, int *closed, int *body_type, int *end_continuity,
                                ZY_FEATURE_SIGNS sign, zy_tag_t target, double tolerances[3],
                                zy_tag_t end_faces[2], int *end_face_options, int *start_tangency,
                                int *end_tangency, zy_tag_t *feature);
int ZY_MODL_create_curve_mesh1(string_list *primary, string_list *cross, string_list *spine, int *primary_option,
                               int *first_option, int *body_type, int *spine_option, int *fourth_option,
                               ZY_FEATURE_SIGNS sign, zy_tag_t target, double tolerances[3], zy_tag_t faces[4],
                               int *face_options, int *boundary_continuity, zy_tag_t *feature);

/* A thickened sheet: the solid between the sheet body offset by the first
 * and by the second offset (expression texts, at most 1023 characters each,
 * else their argument's code; null or empty: 0), following the sheet
 * through the update.  sign 0 makes a body of its own; 1 to 3 combine it
 * with the part's current target (none: 1105007, as for a sign outside 0
 * to 3).  671350 for what is no sheet body of the work part, 875188 for an
 * offset that is no expression, 875187 when it cannot be thickened.
 * Retiring. */
int ZY_MODL_create_thicken_sheet(zy_tag_t sheet, char *first_offset, char *second_offset, ZY_FEATURE_SIGNS sign,
                                 zy_tag_t *feature);

/* A B-surface fitted to `count` points in the least-squares sense: the
 * points placed on the plane of axes (X in axes[0..2], Y in axes[3..5],
 * at the origin; NULL: the points' best-fit plane), their places scaled to
 * the box of the four corner points (NULL: of the points) as parameters;
 * u degree + u patches by v degree + v patches poles, uniform knots;
 * smoothing 1 adds a small penalty on the poles' second differences.
 * Gives the average and largest distance of a point from the surface at
 * its parameters and the index (from 0) of the worst point.  Codes in
 * order: no point 875200, axes that make no frame 875139, corners that
 * bound no convex quadrilateral 875037, u degree 1 to 24 875199, v degree
 * 875060, patches below 1 875201, smoothing 0 or 1 875204, fewer points
 * than poles 875202; 875203 when the points span no plane. */
int ZY_MODL_create_surf_from_cloud(int count, double points[][3], double axes[6], double corners[][3],
                                   int u_degree, int v_degree, int u_patches, int v_patches, int smoothing,
                                   double *average_error, double *maximum_error, int *worst, zy_tag_t *feature);

/* A sheet offset from a face along its normal by four offsets (expression
 * texts) at four places of the face's parameters (a u, v pair each, within
 * the face's parameter box, bounds included, else 1105006; all four are
 * checked), interpolated bilinearly between them; it follows the face
 * through the update.  875288 for what is no face of a built body, 875149
 * for a face without a parameter box, 875156 when it cannot be made. */
int ZY_MODL_create_variable_offset(zy_tag_t face, char *offsets[4], double parameters[4][2], zy_tag_t *feature);

/* A sheet of its own on the surface of a face, grown at its four sides
 * (u start, u end, v start, v end) by the percentages (expression texts of
 * the work part) of the face's parameter extent in that direction; it
 * follows the face through the update.  Kind 0: each 0 to 100; kind 1:
 * each -99 to 100 (negative shrinks), each pair of opposite sides together
 * at least -99 (875370, 875371).  Analytic faces grow over their own
 * surface, others are extended (kind 0 with curvature continuity, kind 1
 * linearly).  875245 for no face, 875376 for another kind, 875036 for a
 * tolerance not above 0, 875288 for what is no face of a built body,
 * 875375 for a face closed in both directions, 875013 for a text that is
 * no expression value, 875369 when the face cannot be made. */
int ZY_MODL_create_enlarge(zy_tag_t face, int kind, char *percents[4], double tolerance, zy_tag_t *feature);
/* Gives an enlarged face a new kind and percentages, checked as the
 * creation checks them (the tolerance too, which is not stored); the
 * feature is rebuilt at the next update.  670079 for a tag of no object,
 * 875233 for an object that is no feature, 875004 for another feature. */
int ZY_MODL_edit_enlarge(zy_tag_t feature, int kind, char *percents[4], double tolerance);
/* The face, kind, percentage texts and tolerance of an enlarged face.  The
 * texts stay the system's (not freed by the caller) until the next call
 * into the interface.  Codes as the edit's; 875288 when its face is gone. */
int ZY_MODL_ask_enlarge(zy_tag_t feature, zy_tag_t *face, int *kind, char *percents[4], double *tolerance);

/* The projection of a trimmed sheet's bounding curves.  type: 0 and 6
 * along value.vector, 1 and 7 along the direction of value.object (a
 * datum axis, a datum plane's normal, a line or straight edge; followed
 * through the update), 5 and 8 along the sheet's normal; curves are
 * projected both ways along a line, so 6 to 8 trim as 0, 1 and 5 do and
 * are kept as given.  Any other type gives 671231.  The first field is
 * neither read nor written. */
typedef struct ZY_MODL_trim_projection_s {
    int reserved;
    int type;
    union {
        double vector[3];
        zy_tag_t object;
    } value;
} ZY_MODL_trim_projection_t;

/* A trimmed sheet: the sheet body (not an occurrence) trimmed by `count`
 * bounding objects (curves and edges projected as `projection` says,
 * faces, datum planes); the num_points region points (three doubles each)
 * choose the regions kept (region_option 0) or discarded (1), each within
 * `tolerance` of its region.  A feature after the sheet's features: the
 * sheet keeps its tag and each face that is kept its tag, and the update
 * trims the sheet again as the bounds stand.  Codes in order: 671231 for a
 * projection type outside the table; the sheet 875027, 875032, 875158 (no
 * sheet), 875161 (an occurrence); count below 1 875045; a bound that is
 * no curve, edge, face or datum plane 875033 (no object 875027); a
 * projection whose vector is zero or whose object gives no direction
 * 875126; region_option 875160; num_points below 1 875045; tolerance not
 * above 0 875036.  The trim: nothing left 875162, a region point on no
 * region 875163, bounds that leave a gap 875151 with *gap_points
 * (*num_gaps points, three doubles each; release with ZY_free) their open
 * ends, any other failure 875148.  The outputs are 0 and NULL otherwise.
 * Nothing is made on a failure. */
int ZY_MODL_create_trimmed_sheet(zy_tag_t sheet, int count, zy_tag_t *bounds, ZY_MODL_trim_projection_t *projection,
                                 int region_option, int num_points, double *points, double tolerance, int *num_gaps,
                                 double **gap_points, zy_tag_t *feature);
/* Gives a trimmed sheet new bounds, projection, region and tolerance (its
 * sheet stays), checked as the creation checks them, and updates; a trim
 * that fails gives its code and changes nothing.  670079 for a tag of no
 * object, 875233 for an object that is no feature, 875004 for another
 * feature. */
int ZY_MODL_edit_trimmed_sheet(zy_tag_t feature, int count, zy_tag_t *bounds, ZY_MODL_trim_projection_t *projection,
                               int region_option, int num_points, double *points, double tolerance);
/* The sheet, bounds (*bounds: *count tags), projection, region option,
 * region points (*points: *num_points points of three doubles) and
 * tolerance of a trimmed sheet; release both arrays with ZY_free.  Codes
 * as the edit's; 875288 when a bound it names is gone (nothing handed
 * out). */
int ZY_MODL_ask_trimmed_sheet(zy_tag_t feature, zy_tag_t *sheet, int *count, zy_tag_t **bounds,
                              ZY_MODL_trim_projection_t *projection, int *region_option, int *num_points,
                              double **points, double *tolerance);

/* A bridge face: a sheet of its own spanning the gap between edges[0] of
 * faces[0] and edges[1] of faces[1], each edge run along its own
 * direction (sense 1) or against it (-1), the side from u = 0 at each
 * edge's start (as run) to u = 1.  Across the gap a Hermite polynomial
 * meets each face: continuity 1 a cubic, tangent to both faces; 2 a
 * quintic, curvature continuous with both.  It follows the faces and edges
 * through the update.  `unused` is not read.  Drag strings (NULL: none)
 * and side faces and side edges (NULL_TAG: none) are checked and kept
 * with the feature; they do not shape the bridge, whose sides run
 * straight between the edges' ends.  Codes: continuity other than 1 or 2
 * 875182 (nothing else checked); then, the last failing check deciding: a
 * face, edge, side face or side edge that is no object 875027, a face or
 * side face that is no face 875028, an edge or side edge that is no edge
 * 875031, a sense other than 1 and -1 875050; a drag string's curves as
 * a curve mesh's primary curves (875093 to 875098, 875058, 875105); more
 * than two of the side faces and drag strings 875206 (replacing any
 * earlier code).  An edge that is not on its face 875181, edges that touch
 * 875176, any other failure 875185. */
int ZY_MODL_create_bridge_face(int continuity, int unused, zy_tag_t faces[2], zy_tag_t edges[2], int senses[2],
                               string_list *first_drag, string_list *second_drag, zy_tag_t side_faces[2],
                               zy_tag_t side_edges[2], zy_tag_t *feature);

/* --- Free-form feature inquiry --------------------------------------------- */

/* How a sweep along one guide orients and scales its sections: the method
 * and options are the feature's, values[] the values the method uses
 * (zeros otherwise) and string, for the methods that take one, a list of
 * one string (else null).  Release string with ZY_MODL_free_string_list
 * and then with ZY_free. */
typedef struct ZY_MODL_sweep_orientation_s {
    int method;
    int option;
    int option_2;
    double values[3];
    string_list *string;
} ZY_MODL_sweep_orientation_t;
typedef struct ZY_MODL_sweep_scaling_s {
    int method;
    int option;
    int option_2;
    double values[3];
    string_list *string;
} ZY_MODL_sweep_scaling_t;

/* The inquiries below fill string lists that the caller releases with
 * ZY_MODL_free_string_list.  A section whose objects come from other
 * features' sections gives 875231 (not the "1" variants, which copy the
 * stored data as it is).  The flag bit is bit 1 (value 2) of the feature's
 * flag word.  On a host failure each family returns its own code: sweep
 * 875273, curve mesh 875270, through curves 875271, ruled 875272, bounded
 * plane 875274. */
int ZY_MODL_ask_sweep(zy_tag_t feature, string_list *guides, string_list *sections, string_list *spine,
                      ZY_MODL_sweep_orientation_t *orientation, ZY_MODL_sweep_scaling_t *scaling, int *alignment,
                      int *parm_2, int *flag, double tolerances[3]);
int ZY_MODL_ask_curve_mesh(zy_tag_t feature, string_list *primary, string_list *cross, string_list *spine,
                           int *parm_0, int *flag, int *parm_3, double tolerances[3], zy_tag_t faces[4],
                           int sides[4]);
int ZY_MODL_ask_curve_mesh1(zy_tag_t feature, string_list *primary, string_list *cross, string_list *spine,
                            int *parm_0, int *flag, int *parm_3, double tolerances[3], zy_tag_t faces[4],
                            int sides[4]);
int ZY_MODL_ask_thru_curves(zy_tag_t feature, string_list *sections, string_list *spine, int *parm_1,
                            int *alignment, double values[6], int *parm_3, int *parm_4, int *flag,
                            double tolerances[3], zy_tag_t faces[2], int sides[2]);
int ZY_MODL_ask_thru_curves1(zy_tag_t feature, string_list *sections, string_list *spine, int *parm_1,
                             int *alignment, double values[6], int *parm_3, int *parm_4, int *flag,
                             double tolerances[3], zy_tag_t faces[2], int sides[2]);
int ZY_MODL_ask_ruled(zy_tag_t feature, string_list *sections, string_list *spine, int *alignment,
                      double values[6], int *flag, double tolerances[3]);
int ZY_MODL_ask_ruled1(zy_tag_t feature, string_list *sections, string_list *spine, int *alignment,
                       double values[6], int *flag, double tolerances[3]);
/* A feature that is no bounded plane gives 875274. */
int ZY_MODL_ask_bplane(zy_tag_t feature, string_list *boundaries, double tolerances[2]);
/* The sheet body and the two offset texts of a thickened sheet.  The texts
 * are the system's (do not free them) and stay valid until the next call;
 * an empty text leaves the caller's pointer as it was. */
int ZY_MODL_ask_thicken_sheet_parms(zy_tag_t feature, zy_tag_t *sheet, char **first_offset, char **second_offset);
/* The face and curves of a subdivided face (*curves: ZY_free; null when
 * none); the projection kind is 1 and the direction (0, 0, 1). */
int ZY_MODL_ask_subdiv_face_parms(zy_tag_t feature, zy_tag_t *face, zy_tag_t **curves, int *count,
                                  int *projection, double direction[3]);

/* --- Free-form edits -------------------------------------------------------- */

/* Trims a B-surface face to a window of its normalised parameters
 * (u start, u end, v start, v end; 0 and 1 the face's own ends).  A
 * closed direction cannot be cut (875146); a side that collapses to a
 * point lets only the opposite side of its direction be cut (875138).
 * On success a visible mark without a name stays, for undo. */
int ZY_MODL_isotrim_face(zy_tag_t *face, double window[4]);
/* Divides a B-surface face at the normalised parameter (strictly between
 * 0 and 1) of direction 0 (u) or 1 (v); the part above is *new_face. */
int ZY_MODL_isodivide_face(zy_tag_t *face, double parameter, int direction, zy_tag_t *new_face);

/* A bounding object of a sheet trim: a curve or edge (projection 1 along
 * the sheet's normal, 2 along the projection vector), a face or a datum
 * plane (projection not read). */
typedef struct ZY_MODL_trim_sheet_object_s {
    zy_tag_t object;
    int projection;
} ZY_MODL_trim_sheet_object_t;
/* Trims a sheet body (not an occurrence) by its bounding objects; the
 * region points (num_points x 3 doubles) choose the regions kept
 * (region_option 0) or discarded (1), each within tolerance of its region.
 * When the bounds leave a gap the result is 875151 and *gap_points
 * (*num_gaps x 3 doubles, free with ZY_free) their open ends; otherwise
 * both outputs are 0. */
int ZY_MODL_trim_sheet(zy_tag_t sheet, int count, ZY_MODL_trim_sheet_object_t **bounds, double vector[3],
                       int region_option, int num_points, double *points, double tolerance, int *num_gaps,
                       double **gap_points);

/* Edits the strings of a surface through curves or a curve mesh ("SKIN",
 * "THRU_CURVE", "THRU_CURVE_MESH"; else 875233) without updating it (the
 * next update rebuilds it).  which: 0 inserts the strings of new_strings
 * after the first count strings (count >= 0, else 875010), 1 removes
 * string number count (from 1; new_strings not read), 2 replaces string
 * number count by new_strings (count >= 1 for 1 and 2, else 875049); other
 * values 875120.  option: 1 the primary strings (sections), 2 the cross
 * strings (guides); kinds with one set take 1 whatever is given.  A
 * string without objects or an object that is no curve or edge gives
 * 875184, a position outside the strings 875275, and a kind's own limits
 * 875276 to 875282.  Nothing changes on an error. */
int ZY_MODL_replace_feat_strings(zy_tag_t feature, int which, string_list *new_strings, int option, int count);
/* Redefines a thickened sheet: an offset text (an expression) that is not
 * null or empty, and a sheet body or target body that is not NULL_TAG,
 * replace the stored ones, and the feature is built again: the solid
 * between the sheet offset by the first and by the second offset.  Texts
 * over 1023 characters are refused with their argument's code; a body that
 * is no sheet gives 875158; nothing changes on an error. */
int ZY_MODL_redefine_thicken_sheet(zy_tag_t feature, char *first_offset, char *second_offset, zy_tag_t sheet,
                                   zy_tag_t target);
/* Gives an offset surface ("SS"; else 875233) a new base face, from the
 * next update on.  875007 for a tag that is no face of a body (or an
 * occurrence), 875304 for a face made after the feature.  On success a
 * visible mark without a name stays, for undo. */
int ZY_MODL_change_offset_base_face(zy_tag_t feature, zy_tag_t face);
/* The free-form result mode: 0 or 1 (a non-zero mode stores 1). */
int ZY_MODL_ask_free_form_result(int *mode);
int ZY_MODL_set_free_form_result(int mode);
/* A reverse-normal feature on a sheet body: its faces' normals turned
 * round.  875158 for what is no sheet body, 875345 when other features
 * work on the sheet and `allow_other_features` is 0, 875344 when the
 * kernel fails; nothing changed on a failure. */
int ZY_MODL_create_reverse_normal(zy_tag_t sheet, int allow_other_features, zy_tag_t *feature);
/* The direction in which a string runs from the end of its curve or edge
 * nearer `point`: 1 when the start is nearer (or both ends are as near),
 * -1 when the end is.  875033 for anything that is no curve or edge with
 * geometry. */
int ZY_MODL_get_curve_edge_direction(double point[3], zy_tag_t curve_or_edge, int *direction);
/* The direction of each string of `strings` from the first object of the
 * string and points[i]: written into strings->directions[i] in order; the
 * first code other than 0 stops it (the later directions untouched). */
int ZY_MODL_assign_string_directions(double points[][3], string_list *strings);

#ifdef __cplusplus
}
#endif

#endif
