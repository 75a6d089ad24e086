/* Sketches: the sketch session, sketches on a face, datum plane or frame,
 * their geometry and geometric constraints, and their update by the
 * sketcher's solver. */
#ifndef ZY_SKET_H
#define ZY_SKET_H

#include "zy_curve.h"
#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The sketch information record (the caller's storage). */
typedef struct ZY_SKET_info_s {
    int subtype;          /* 0 legacy sketch, 1 new-style sketch */
    char name[31];        /* at most 30 characters */
    zy_tag_t csys_tag;    /* the sketch's coordinate-system object (NULL_TAG: none) */
    double csys[12];      /* origin, X, Y, Z of the sketch's frame */
    char view_name[16];   /* legacy sketches only */
    zy_tag_t datum_tag;   /* legacy sketches only */
    double datum[3];      /* legacy sketches only */
} ZY_SKET_info_t;

/* The sketch status ZY_SKET_ask_sketch_status gives, with its count. */
enum ZY_SKET_status_e {
    ZY_SKET_status_solved = 0,            /* every constraint holds, nothing free (count 0) */
    ZY_SKET_status_under_constrained = 1, /* count: the free degrees */
    ZY_SKET_status_over_constrained = 2,  /* count: the constraints that depend on others */
    ZY_SKET_status_failed = 3             /* no solution; the curves were kept */
};

/* Geometric constraint types. */
typedef enum ZY_SKET_con_type_e {
    ZY_SKET_fixed = 1,
    ZY_SKET_horizontal = 2,
    ZY_SKET_vertical = 3,
    ZY_SKET_parallel = 4,
    ZY_SKET_perpendicular = 5,
    ZY_SKET_collinear = 6,
    ZY_SKET_equal_length = 7,
    ZY_SKET_equal_radius = 8,
    ZY_SKET_constant_length = 9,
    ZY_SKET_constant_angle = 10,
    ZY_SKET_coincident = 11,
    ZY_SKET_concentric = 12,
    ZY_SKET_point_on_curve = 14,
    ZY_SKET_midpoint = 15,
    ZY_SKET_tangent = 16,
    ZY_SKET_point_on_string = 30,
    ZY_SKET_slope = 31,
    ZY_SKET_uniform_scaled = 32,
    ZY_SKET_non_uniform_scaled = 33,
    /* Dimensional constraints: each holds a dimension's expression. */
    ZY_SKET_radius_dim = 17,
    ZY_SKET_diameter_dim = 18,
    ZY_SKET_horizontal_dim = 19,
    ZY_SKET_vertical_dim = 20,
    ZY_SKET_parallel_dim = 21,
    ZY_SKET_perpendicular_dim = 22,
    ZY_SKET_angular_dim = 23,
    ZY_SKET_perimeter_dim = 36
} ZY_SKET_con_type_t;

typedef enum ZY_SKET_con_class_e {
    ZY_SKET_all_constraints = 1,
    ZY_SKET_geo_cons = 2,
    ZY_SKET_dim_cons = 3
} ZY_SKET_con_class_t;

/* Vertex types of a constraint geometry (0 the whole geometry). */
enum ZY_SKET_vertex_e {
    ZY_SKET_no_vertex = 0,
    ZY_SKET_start_vertex = 1,
    ZY_SKET_end_vertex = 2,
    ZY_SKET_arc_center = 3,
    ZY_SKET_defining_point = 4,
    ZY_SKET_ellipse_center = 5
};

/* A geometry of a constraint (the caller's). */
typedef struct ZY_SKET_con_geom_s {
    zy_tag_t geometry;
    int vertex_type;      /* 0 whole, 1 to 5 a vertex */
    int vertex_index;     /* for 4: the defining point, from 1 */
    int help_type;        /* 1 help point given, 2 help parameter given */
    double help_point[3];
    double help_parameter;
} ZY_SKET_con_geom_t, *ZY_SKET_con_geom_p_t;

/* Life cycle. */
int ZY_SKET_initialize_sketch(char name[31], zy_tag_t *sketch);
int ZY_SKET_create_sketch(const char *name, int option, const double frame[9], const zy_tag_t objects[2],
                          const int reference[2], int plane_direction, zy_tag_t *sketch);
int ZY_SKET_terminate_sketch(void);
int ZY_SKET_update_sketch(zy_tag_t sketch);
int ZY_SKET_attach_to_face(zy_tag_t sketch, zy_tag_t face, zy_tag_t edge, const int reference[2], int plane_direction,
                           zy_tag_t *feature);
int ZY_SKET_ask_active_sketch(zy_tag_t *sketch);
int ZY_SKET_ask_sketch_status(zy_tag_t sketch, int *status, int *count);
int ZY_SKET_is_out_of_date(zy_tag_t sketch, unsigned char *out_of_date);
int ZY_SKET_ask_sket_frec_eid(zy_tag_t sketch, zy_tag_t *feature);
int ZY_SKET_ask_sketch_info(zy_tag_t sketch, ZY_SKET_info_t *info);
void ZY_SKET__print_sketch_info(const ZY_SKET_info_t *info);

/* Geometry.  Arrays returned are the caller's, freed with ZY_free. */
int ZY_SKET_add_objects(zy_tag_t sketch, int count, const zy_tag_t *objects);
/* Conics (type 6) join as they are; the first refusal's code is returned. */
int ZY_SKET_add_conics(zy_tag_t sketch, int count, const zy_tag_t *objects);
/* The spline of ZY_CURVE_create_spline, added; its states are the caller's.
 * A spline that could not be made gives its code and is not added. */
int ZY_SKET_create_spline(zy_tag_t sketch, const ZY_CURVE_spline_t *record, zy_tag_t *spline, int *count,
                          ZY_CURVE_state_t **states);
/* Copies of point, line and arc members mirrored about `line` (a line of
 * the sketch or a datum axis), new members of the sketch; *sources names,
 * for each copy, the object it mirrors.  Arrays are the caller's (ZY_free).
 * A conic or spline cannot be mirrored: 910032, nothing made. */
int ZY_SKET_mirror_objects(zy_tag_t sketch, zy_tag_t line, int count, const zy_tag_t *objects, int *mirrored_count,
                           zy_tag_t **mirrored, zy_tag_t **sources);
int ZY_SKET_ask_reference_status(zy_tag_t sketch, zy_tag_t object, int *status);
int ZY_SKET_set_reference_status(zy_tag_t sketch, zy_tag_t object, int status);
int ZY_SKET_create_point(zy_tag_t sketch, const double point[3], zy_tag_t *out);
int ZY_SKET_create_line(zy_tag_t sketch, const double line[6], zy_tag_t *out, zy_tag_t *constraint);
int ZY_SKET_create_arc(zy_tag_t sketch, const ZY_CURVE_arc_t *arc, zy_tag_t *out);
/* lines: the caller's array of 4 tags; constraints: the caller's array of 8. */
int ZY_SKET_create_rectangle(zy_tag_t sketch, const double corner1[3], const double corner2[3], zy_tag_t lines[4],
                             zy_tag_t constraints[8]);
/* An ellipse of semi-axes `major` and `minor` (both above zero), its first
 * axis turned by `rotation` in the sketch's plane, from parameter `start`
 * to `end` (radians, a span of at most a full turn), centred at `center`.
 * An empty span (start equal to end) makes nothing: 0 with *ellipse
 * NULL_TAG. */
int ZY_SKET_create_ellipse(zy_tag_t sketch, double major, double minor, double rotation, double start, double end,
                           const double center[3], zy_tag_t *ellipse);
/* A fillet arc of `radius` between two members of the sketch (points,
 * lines, arcs, conics, splines), the one whose centre is nearest `point`;
 * with `trim` non-zero both curves are trimmed at their contacts.  Help
 * kinds, one per curve: 0 none, 1 the point in help_points (3 doubles per
 * curve), 2 the curve's start, 3 its end.  The arc comes back in
 * *fillets, with the geometric constraints that hold it (tangent to each
 * line and arc, its ends on theirs when trimmed) in *constraints; both
 * arrays are the caller's (ZY_free). */
int ZY_SKET_create_fillet(zy_tag_t sketch, const zy_tag_t curves[2], const int help_kinds[2],
                          const double help_points[6], const double point[3], int trim, double radius,
                          zy_tag_t **fillets, int *fillet_count, zy_tag_t **constraints, int *constraint_count);

/* Geometric constraints. */
int ZY_SKET_create_geometric_constraint(zy_tag_t sketch, ZY_SKET_con_type_t type, int count,
                                        const ZY_SKET_con_geom_t *records, zy_tag_t *constraint);
int ZY_SKET_create_fixed_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_horizontal_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_vertical_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_constant_length_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_constant_angle_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_parallel_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                       const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_perpendicular_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                            const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_collinear_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                        const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_concentric_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                         const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_equal_length_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                           const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_equal_radius_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                           const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_coincident_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                         const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_midpoint_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                       const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_point_on_curve_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                             const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_create_tangent_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                      const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
int ZY_SKET_delete_constraints(int count, const zy_tag_t *constraints);
void ZY_SKET__init_con_geom(ZY_SKET_con_geom_t *record, zy_tag_t tag);
unsigned char ZY_SKET__is_vertex_geometry(const ZY_SKET_con_geom_t *record);
/* True when a record's curve needs help data (a point or parameter near the
 * contact) and has none; *help_needed: 0 for a line or datum, else 1.  A
 * null record counts as missing its help data. */
zy_logical_t ZY_SKET__is_help_data_missing(const ZY_SKET_con_geom_t *record, int *help_needed);

/* Curves, edges or points (all points or none: else 910025) projected into
 * the sketch's plane by an extraction feature; the new curves (*made, the
 * caller's, ZY_free) are members the solver holds where they are: they
 * follow their sources and the placement at each update.  option: 0 to 2.
 * 910031 for an object that cannot be extracted (no curve, or a member of
 * the sketch). */
int ZY_SKET_add_extracted_objects(zy_tag_t sketch, int count, const zy_tag_t *objects, int option, int *made_count,
                                  zy_tag_t **made);
/* The slope of a spline through points at a defining point (record: its
 * start, end or defining point) follows the other object's direction there
 * (a line or datum: its direction; a curve: its tangent nearest the point). */
int ZY_SKET_create_slope_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record1,
                                    const ZY_SKET_con_geom_t *record2, zy_tag_t *constraint);
/* A spline through points whose inner points scale and turn with its ends
 * (uniform), or stretch along its ends' chord only, keeping their distance
 * from it (non-uniform). */
int ZY_SKET_create_uniform_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
int ZY_SKET_create_non_uniform_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t *record, zy_tag_t *constraint);
/* A point of the sketch (records[0]) on a chain of extracted curves
 * (records[1] to records[count - 1], end to end, one with help data): it is
 * held on the chain's curve nearest the help point. */
int ZY_SKET_create_point_on_string_constraint(zy_tag_t sketch, int count, const ZY_SKET_con_geom_t *records,
                                              zy_tag_t *constraint);

/* Dimensions.  What a dimension measures of one geometry (the caller's):
 *   assoc_type 1  an end: assoc_value 0 the start, 1 the end (a point: itself)
 *   assoc_type 2  an arc's or ellipse's centre
 *   assoc_type 3  the curve itself (a line, an arc's circle), assoc_value kept
 *   assoc_type 4  a spline's defining point number assoc_value, from 1 (the
 *                 spline must keep its defining points)
 *   assoc_type 5  a conic's anchor (its centre)
 * Types (ZY_SKET_con_type_t): 17 radius and 18 diameter of an arc (object 1
 * alone), 19 horizontal and 20 vertical distance and 21 distance between two
 * points, 22 distance of a point from a line or datum, 23 angle from one
 * line to another (degrees), 36 perimeter of lines and arcs.  A dimension
 * is driving: its value (the expression it comes with, first the value
 * measured) holds the geometry at the sketch's next update; set to
 * reference status (ZY_SKET_set_reference_status, 0) it only measures. */
typedef struct ZY_SKET_dim_object_s {
    zy_tag_t object;
    int assoc_type;
    int assoc_value;
} ZY_SKET_dim_object_t;

/* A dimension of the active sketch between object1 and object2 (unused by
 * 17 and 18), its text at origin; *dimension the new dimension.  910023
 * when it would over-constrain the sketch (nothing made), 910002 for type
 * 36 (ZY_SKET_create_perimeter_dimension makes those). */
int ZY_SKET_create_dimension(zy_tag_t sketch, ZY_SKET_con_type_t type, const ZY_SKET_dim_object_t *object1,
                             const ZY_SKET_dim_object_t *object2, const double origin[3], zy_tag_t *dimension);
/* The same, giving back the dimensional constraint; objects[0] and, for
 * two-object types, objects[1] are read whatever the count says. */
int ZY_SKET_create_dimensional_constraint(zy_tag_t sketch, ZY_SKET_con_type_t type, int count,
                                          const ZY_SKET_dim_object_t *objects, const double origin[3],
                                          zy_tag_t *constraint);
/* A perimeter dimension over lines and arcs of the sketch (910041 for
 * another kind); *constraint its dimensional constraint. */
int ZY_SKET_create_perimeter_dimension(zy_tag_t sketch, int count, const ZY_SKET_dim_object_t *objects,
                                       const double origin[3], zy_tag_t *constraint);
/* Deletes dimensions of sketches with their constraints and expressions,
 * then updates the model.  A tag that is no dimension: 875033, one of no
 * sketch 910003; nothing deleted then. */
int ZY_SKET_delete_dimensions(int count, const zy_tag_t *dimensions);
/* {NULL_TAG, 1, 0}. */
int ZY_SKET__init_dim_object(ZY_SKET_dim_object_t *record);

/* Inquiries.  Arrays handed back are the caller's (ZY_free); lists are the
 * caller's (ZY_MODL_delete_list), NULL when nothing was found. */
int ZY_SKET_ask_constraint_class(zy_tag_t constraint, ZY_SKET_con_class_t *con_class);
int ZY_SKET_ask_constraint_type(zy_tag_t constraint, ZY_SKET_con_type_t *type);
/* Class 1: the geometric constraints, then the dimensional ones; 2 or 3:
 * those alone; another class: none. */
int ZY_SKET_ask_constraints_of_sketch(zy_tag_t sketch, ZY_SKET_con_class_t con_class, int *count,
                                      zy_tag_t **constraints);
int ZY_SKET_ask_geo_cons_of_sketch(zy_tag_t sketch, int *count, zy_tag_t **constraints);
int ZY_SKET_ask_constraints_of_geometry(zy_tag_t sketch, zy_tag_t geometry, ZY_SKET_con_class_t con_class,
                                        int *count, zy_tag_t **constraints);
int ZY_SKET_ask_geo_cons_of_geometry(zy_tag_t sketch, zy_tag_t geometry, int *count, zy_tag_t **constraints);
/* The sketcher makes every constraint on request: none is inferred. */
int ZY_SKET_ask_con_is_inferred(zy_tag_t constraint, unsigned char *inferred);
int ZY_SKET_ask_inferred_cons_of_sketch(zy_tag_t sketch, int *count, zy_tag_t **constraints);
int ZY_SKET_ask_dimensions_of_sketch(zy_tag_t sketch, int *count, zy_tag_t **dimensions);
int ZY_SKET_ask_geoms_of_sketch(zy_tag_t sketch, int *count, zy_tag_t **geometries);
int ZY_SKET_ask_exps_of_sketch(zy_tag_t sketch, int *count, zy_tag_t **expressions);
/* The sketch of a member, a constraint or a dimension (NULL_TAG: none). */
int ZY_SKET_ask_sketch_of_geom(zy_tag_t geometry, zy_tag_t *sketch);
/* The features made from a sketch (those that read its curves). */
int ZY_SKET_ask_sketch_features(zy_tag_t sketch, zy_list_p_t *features);
/* The sketches placed on a planar face or a datum plane. */
int ZY_SKET_ask_face_sketches(zy_tag_t face, zy_list_p_t *sketches);
/* The sketches a feature reads (a SKETCH feature: its own). */
int ZY_SKET_ask_feature_sketches(zy_tag_t feature, zy_list_p_t *sketches);
/* A dimension's expression, its text (at most 256 characters and the
 * terminator: the caller's buffer of ZY_SKET_DIM_STATUS_TEXT_SIZE bytes), its
 * value and its status: 1 no expression or a reference dimension, 2
 * driving. */
#define ZY_SKET_DIM_STATUS_TEXT_SIZE 257
int ZY_SKET_ask_dim_status(zy_tag_t dimension, zy_tag_t *expression, char text[ZY_SKET_DIM_STATUS_TEXT_SIZE],
                           double *value, int *status);
/* A geometric constraint read back into the records that make it (help
 * data is not kept: help_type 0). */
int ZY_SKET_read_geometric_constraint(zy_tag_t sketch, zy_tag_t constraint, ZY_SKET_con_type_t *type, int *count,
                                      ZY_SKET_con_geom_t **records);
/* A dimensional constraint read back: its type, records, its dimension's
 * origin, its dimension and expression. */
int ZY_SKET_read_dimensional_constraint(zy_tag_t sketch, zy_tag_t constraint, ZY_SKET_con_type_t *type, int *count,
                                        ZY_SKET_dim_object_t **records, double origin[3], zy_tag_t *dimension,
                                        zy_tag_t *expression);
int ZY_SKET_read_dimension(zy_tag_t sketch, zy_tag_t dimension, ZY_SKET_con_type_t *type,
                           ZY_SKET_dim_object_t *object1, ZY_SKET_dim_object_t *object2, double origin[3],
                           zy_tag_t *expression);
/* A perimeter (its constraint or dimension): one record {curve, 1, 1} per
 * curve; origin and dimension come back cleared. */
int ZY_SKET_read_perimeter_dimension(zy_tag_t sketch, zy_tag_t perimeter, int *count, ZY_SKET_dim_object_t **records,
                                     double origin[3], zy_tag_t *dimension, zy_tag_t *expression);

/* Preferences.  The part's: the snap angle (degrees; 3 at first), the name
 * prefixes of sketches, vertices, lines, arcs, conics and splines
 * ("SKETCH_", "Vertex", "Line", "Arc", "Conic", "Spline" at first; at most
 * ZY_SKET_PREFIX_SIZE - 1 characters of letters, digits, '_' and '-'),
 * and the dimension text (height 3.5, 2 decimal places, label kind 1 at
 * first).  Label kinds: 1 the value, 2 the expression's name, 3
 * "name=value".  Given a sketch, the dimension text is that sketch's own
 * (its dimensions take it at once); NULL_TAG the part's, which sketches
 * without their own follow.  The setter writes item i only when mask[i]
 * is nonzero, in the order of the arguments: a prefix refused gives its
 * argument's code and nothing after it is written; decimal places are
 * kept within 0 to 9; a snap angle that is not finite and a height not
 * above 0 are not written; a label kind outside 1 to 3 gives 875114. */
#define ZY_SKET_PREFIX_SIZE 31
int ZY_SKET_ask_preferences(zy_tag_t sketch, double *snap_angle, char sketch_prefix[ZY_SKET_PREFIX_SIZE],
                            char vertex_prefix[ZY_SKET_PREFIX_SIZE], char line_prefix[ZY_SKET_PREFIX_SIZE],
                            char arc_prefix[ZY_SKET_PREFIX_SIZE], char conic_prefix[ZY_SKET_PREFIX_SIZE],
                            char spline_prefix[ZY_SKET_PREFIX_SIZE], double *text_height, int *decimal_places,
                            int *label_kind);
int ZY_SKET_set_preferences(zy_tag_t sketch, const int mask[10], double snap_angle, const char *sketch_prefix,
                            const char *vertex_prefix, const char *line_prefix, const char *arc_prefix,
                            const char *conic_prefix, const char *spline_prefix, double text_height,
                            int decimal_places, int label_kind);

/* Legacy sketches.
 *
 * The legacy sketcher's settings are the session's (not a part's): back to
 * their defaults when the host resets.  In argument order: 1 the angle
 * tolerance (degrees, 0 to 20; 3 at first), 2 the distance tolerance (0 or
 * more; 0.01), 3 the name prefix of legacy sketches (at most
 * ZY_SKET_LEGACY_TEXT_SIZE - 1 characters; "SKETCH_"), 4 two orientation
 * flags, each 1 or 2 (1: X along the work coordinate system's X, 2: along
 * its Y; 1: the normal kept, 2: turned; a change puts the work coordinate
 * system on the active sketch), 5 three display flags, each 1 shown or 2
 * hidden (constraints, degrees of freedom, dimensions), 6 the character
 * size of legacy dimensions (0.125; below 0 gives 0.125), 7 their decimal
 * places (2; kept within 0 to 9), 8 their format (1 to 4; 1), 9 the label
 * of legacy sketch dimensions (1 the value, 2 the expression's name, 3
 * "name=value"; a change re-texts the dimensions of the work part's legacy
 * sketches).  The setter writes item i only when mask[i] is nonzero, in
 * order; the first refusal returns its code with the earlier items
 * written: 875119 (1), 875118 (2), the argument's code (3: NULL or too
 * long), 875115 (4), 875116 (5), 875117 (8), 875114 (9).  Both give 875290
 * while a new-style sketch is active; the setter leaves the session's
 * sketch active. */
#define ZY_SKET_LEGACY_TEXT_SIZE 31
int ZY_SKET_ask_legacy_preferences(double *angle_tolerance, double *distance_tolerance,
                                   char name_prefix[ZY_SKET_LEGACY_TEXT_SIZE], int orientation[2], int display[3],
                                   double *char_size, int *decimal_places, int *format, int *label);
int ZY_SKET_set_legacy_preferences(const int mask[9], double angle_tolerance, double distance_tolerance,
                                   const char *name_prefix, const int orientation[2], const int display[3],
                                   double char_size, int decimal_places, int format, int label);

/* A legacy constraint on the session's sketch (open and active, else
 * 910013).  Types and what follows the objects, in this order as far as a
 * type uses them: kind (int), positions (const int *, one per positioned
 * object), expression text (const char *, its value the constraint's).
 *   10 datum: 1 positioned object; kind 1 its x held, 2 its y, 3 both
 *   11 offset: 2 positioned objects; kind 1 horizontal, 2 vertical, 3 both
 *      (two constraints); text the second point's x (y) less the first's
 *   12 point on curve, 13 point at a curve's middle: a positioned object,
 *      then a line or arc; positions (1)
 *   14 horizontal, 15 vertical: 1 line
 *   16 constant angle (degrees, from the sketch's X): 1 line or spline kept
 *      by points; positions (1: the spline's point); text
 *   17 constant length: 1 line; text
 *   18 collinear, 19 parallel, 20 perpendicular, 21 equal length: 2 lines
 *   22 equal radii: 2 arcs
 *   23 tangent: a line with a spline or arc, or a spline or arc first;
 *      positions (2)
 * Position codes by object: a point 1; a line 1 start, 2 end; an arc 1
 * start, 2 end, 3 centre (a full circle only); a conic 1 centre, 2 start
 * (not an ellipse); a spline kept by points n its n-th point, another 1
 * start, 2 end.  Objects are members of the sketch (910003).  Codes:
 * 1105004 type, 1105005 an object of the wrong kind, 1105006 kind, 1105007
 * a position refused, 910015 a spline not kept by points for 16 and 23,
 * 910014 the sketcher refused it (held already, or against what the sketch
 * holds), 875051 it failed.  Nothing is left of a refused request.  The
 * new constraints hold at the next ZY_SKET_update_legacy_sketch. */
int ZY_SKET_create_legacy_constraint(int type, const zy_tag_t objects[], ...);
/* Deletes the legacy constraint of the type on the objects at the
 * positions (as the creator takes them), or with all nonzero every one of
 * the type (0 also when there was none).  875290 while the session's
 * sketch is new-style; 875051 when no such constraint was there. */
int ZY_SKET_delete_legacy_constraint(int type, const zy_tag_t objects[], const int positions[], int all);
/* A legacy dimension of the active sketch.  Types: 1 horizontal, 2
 * vertical, 3 parallel, 5 perpendicular (a line first) between two
 * positioned objects; 6 radius and 7 diameter of an arc (objects[0]); 8
 * the angle between two lines.  Linear position codes, per object, with
 * its value: 1 an end (value 1 the start, else the end), 2 an arc's
 * centre, 3 a point along an arc (value 0 the start, 100 the end; others
 * measure nothing: 910008), 4 a spline's point (a spline kept by points:
 * its point `value`, 1 below 2; another: below 2 the start, else the
 * end).  One that depends on what the sketch holds is made of reference
 * status.  name (NULL for none): a name of at most
 * ZY_SKET_LEGACY_TEXT_SIZE - 1 characters given to its expression, or,
 * given empty, receives the expression's name.  The sketch is solved.
 * Codes: 910002 type, 910003 objects no members, 875033 of the wrong kind,
 * 910004 dimensions or drafting objects, 910005 objects not on the current
 * drawing, 910006 a code the object cannot take, 910007 an unknown code,
 * 910008 nothing made. */
int ZY_SKET_create_legacy_dimension(int type, const zy_tag_t objects[2], const int codes[2], const int values[2],
                                    const double origin[3], char name[ZY_SKET_LEGACY_TEXT_SIZE],
                                    zy_tag_t *dimension);
/* Solves a sketch; returns the solve's status: 0 solved, 1 under-
 * constrained, 2 over-constrained, 3 failed (the curves kept).  875033
 * for an object that is no sketch. */
int ZY_SKET_update_legacy_sketch(zy_tag_t sketch);

#ifdef __cplusplus
}
#endif
#endif
