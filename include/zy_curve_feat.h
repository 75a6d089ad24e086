/* Curve features that follow their inputs: offset, projected and
 * intersection curves, offset curves in a face.  Included by
 * zy_curve.h. */
#ifndef ZY_CURVE_FEAT_H
#define ZY_CURVE_FEAT_H

#include <stdbool.h>

#include "zy_modl_law.h"
#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

/* --- Offset curves ----------------------------------------------------------
 *
 * A chain of curves and edges (each string of input_curves, run in its order,
 * or reversed when its direction is -1) offset in its plane, or moved along a
 * smart direction.  offset_type and the record offset_data points to:
 *   1 ZY_CURVE_offset_distance_s        by a distance, corners filled with arcs
 *   2 ZY_CURVE_offset_distance_s        by a distance, each curve on its own
 *                                       (plain curves only)
 *   3 ZY_CURVE_offset_distance_s        by a distance, sharp corners
 *   4 ZY_CURVE_offset_distance_value_s  as 3 with a corner value (plain only)
 *   5, 6, 7, 8                          as 1 to 4 with two expressions: the
 *                                       distance in the plane, then a height
 *                                       along the chain's normal
 *                                       (ZY_CURVE_offset_pair_s, _pair_value_s)
 *   9 ZY_CURVE_offset_axial_s           moved by the distance along a smart
 *                                       direction
 * A positive distance goes to the right of the chain's run seen from +Z
 * (the chain plane's normal on the side of +Z): outward for a chain that
 * runs counterclockwise.  Expressions are texts of at most 1039 bytes: a formula
 * ("5", "2*w") or an assignment ("d=5") that names its expression.
 * distance_tolerance is answered by the record inquiry and not used on
 * creation. */
typedef struct ZY_CURVE_offset_distance_s {
    char *distance;
    int flag;
} ZY_CURVE_offset_distance_t;
typedef struct ZY_CURVE_offset_distance_value_s {
    char *distance;
    double corner_value;
    int flag;
} ZY_CURVE_offset_distance_value_t;
typedef struct ZY_CURVE_offset_pair_s {
    char *first_expression;
    char *second_expression;
    int flag;
} ZY_CURVE_offset_pair_t;
typedef struct ZY_CURVE_offset_pair_value_s {
    char *first_expression;
    char *second_expression;
    double corner_value;
    int flag;
} ZY_CURVE_offset_pair_value_t;
typedef struct ZY_CURVE_offset_axial_s {
    char *distance;
    zy_tag_t direction;
} ZY_CURVE_offset_axial_t;

typedef struct ZY_CURVE_offset_data_s {
    string_list *input_curves;
    double tolerance;
    double distance_tolerance;
    int offset_type;
    void *offset_data;
} ZY_CURVE_offset_data_t, *ZY_CURVE_offset_data_p_t;

/* Plain offset curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_create_offset_curve(ZY_CURVE_offset_data_p_t data, int *count, zy_tag_t **curves);
/* An offset-curve feature (types 1, 3, 5, 7 and 9 only: 1105004). */
int ZY_CURVE_create_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t *feature);
int ZY_CURVE_edit_offset_object(ZY_CURVE_offset_data_p_t data, zy_tag_t feature);
/* The feature's record: members allocated, released by
 * ZY_CURVE_free_offset_parms. */
int ZY_CURVE_ask_offset_parms(zy_tag_t feature, ZY_CURVE_offset_data_p_t data);
int ZY_CURVE_free_offset_parms(ZY_CURVE_offset_data_p_t data);
/* The feature's output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ask_offset_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The offset direction at the start of the first chain (to the right of
 * its run), the chain's normal (second) and its start tangent (third); the
 * retiring form negates the direction of a reversed chain. */
int ZY_CURVE_ask_offset_direction(string_list *curves, double direction[3], double second[3], double third[3]);
int ZY_CURVE_ask_offset_direction_2(string_list *curves, double direction[3], double second[3], double third[3]);
/* The curve-fit settings of an offset-curve feature (method 0, 1 or 2;
 * degree and segments for method 2), which is rebuilt with them. */
int ZY_CURVE_edit_offset_curves_with_rebuild(zy_tag_t feature, int method, int degree, int segments);


/* Projected curves.  proj_type: 1 along the face normals, 2 toward a
 * point, 3 along a vector, 4 at an angle (degrees, -90..90) to a vector,
 * 5 toward a line, 6 by arc length. */
typedef struct ZY_CURVE_proj_curves_data_s {
    int proj_type;
    zy_tag_t proj_object;
    double proj_vec[3];
    double xvec[3];
    int multiplicity;
    int arcl_opt;
    double angle;
    double angle_point[3];
} ZY_CURVE_proj_curves_data_t, *ZY_CURVE_proj_curves_data_p_t;
typedef struct ZY_CURVE_proj_curves_data1_s {
    int proj_type;
    zy_tag_t proj_object;
    double proj_vec[3];
    double xvec[3];
    int multiplicity;
    int arcl_opt;
    double angle;
    double angle_point[3];
    int option_1;
    int option_2;
    int option_3;
    int fit_method;
    int fit_degree;
    int fit_segments;
} ZY_CURVE_proj_curves_data1_t, *ZY_CURVE_proj_curves_data1_p_t;

int ZY_CURVE_init_proj_curves_data(ZY_CURVE_proj_curves_data_p_t data);
int ZY_CURVE_init_proj_curves_data1(ZY_CURVE_proj_curves_data1_p_t data);
/* output 3: a projection feature in *result; 2: the curves moved (the
 * originals deleted), else copied, *result a group of the new curves. */
int ZY_CURVE_create_proj_curves(int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces, int output,
                                ZY_CURVE_proj_curves_data_p_t data, zy_tag_t *result);
int ZY_CURVE_create_proj_curves1(int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces, int output,
                                 ZY_CURVE_proj_curves_data1_p_t data, zy_tag_t *result);
/* The feature's output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ask_proj_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The feature takes new curves, faces and data.  Each output curve keeps
 * its identity where its curve and face are still inputs (else the first
 * free place of its curve, of its face, of all); the angle expression of
 * kind 4 (degrees) is made, edited or deleted as the kind asks. */
int ZY_CURVE_edit_proj_curves(zy_tag_t feature, int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces,
                              ZY_CURVE_proj_curves_data_p_t data);
int ZY_CURVE_edit_proj_curves1(zy_tag_t feature, int num_curves, zy_tag_t *curves, int num_faces, zy_tag_t *faces,
                               ZY_CURVE_proj_curves_data1_p_t data);
/* Retiring: the curve-fit settings; the feature is rebuilt at the next
 * update. */
int ZY_CURVE_edit_proj_curves_with_rebuild(zy_tag_t feature, int method, int degree, int segments);
/* The projection feature of an output curve, and the curve and face it
 * was projected from. */
int ZY_CURVE_ask_proj_curve_parents(zy_tag_t curve, zy_tag_t *feature, zy_tag_t *first, zy_tag_t *second);

/* Intersection curves between two sets: one body, faces of one body, one
 * face collector (object type 113), or one datum plane (not both sets).
 * Bodies and faces are held through face collectors the feature makes. */
int ZY_CURVE_create_int_object(int num_set1, zy_tag_t *set1, int num_set2, zy_tag_t *set2, zy_tag_t *feature);
int ZY_CURVE_edit_int_object(int num_set1, zy_tag_t *set1, int num_set2, zy_tag_t *set2, zy_tag_t feature);
/* Retiring: the curve-fit settings. */
int ZY_CURVE_edit_int_object_with_rebuild(zy_tag_t feature, int method, int degree, int segments);
/* The sets: a body as the body, faces as the faces, a plane as itself;
 * the arrays are the caller's (ZY_free).  The _sc form gives a collector
 * as itself with its flag set. */
int ZY_CURVE_ask_int_parms(zy_tag_t feature, int *num_set1, zy_tag_t **set1, int *num_set2, zy_tag_t **set2);
int ZY_CURVE_ask_int_parms_sc(zy_tag_t feature, int *num_set1, zy_tag_t **set1, int *num_set2, zy_tag_t **set2,
                              bool *set1_is_collector, bool *set2_is_collector);
/* The output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ask_int_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The feature of an output curve and the face (or plane) of each set it
 * lies on. */
int ZY_CURVE_ask_int_curve_parents(zy_tag_t curve, zy_tag_t *feature, zy_tag_t parents[2]);

/* --- Offset curves in a face -------------------------------------------------
 *
 * Strings of curves (sections, object type 113 subtype 6) offset across one
 * face, each by one or more distances.  A distance is a text of at most 256
 * bytes and its terminator in a slot of ZY_CURVE_OCF_TEXT_SIZE bytes: a
 * formula ("5", "2*w") or an assignment ("d=5") that names its expression;
 * a negative value offsets to the other side.  direction 1 offsets to the
 * side of n x t (n the face's normal, t the string's run), -1 to the other.
 *   option_1  1: only what lies on the face is kept (the offset ends where
 *             it leaves the face); 0: the offset runs on over the face's
 *             whole surface
 *   option_2  how the distance is measured: 0 the straight distance from
 *             the string, 1 the length along the surface, 2 in the tangent
 *             plane at the string (the point then dropped onto the
 *             surface), 3 as 1 to both sides of the string
 *   option_3  1: the offsets of a string's curves joined into one curve
 *             where they meet within value_3
 *   option_4  1: each offset curve runs against its string
 *   value_1   the fit tolerance (the offset curves stay within it of the
 *             offset points)
 *   value_2   the angle tolerance (degrees): sampling is refined where the
 *             offset turns more between two samples
 *   value_3   the gap within which option_3 joins
 * The record functions (init, add, modify, remove, free) make no
 * initialisation check and touch no model. */
#define ZY_CURVE_OCF_TEXT_SIZE 257
typedef struct ZY_CURVE_ocf_string_s {
    zy_tag_t section;
    int direction;
    int num_offsets;
    char *offsets; /* num_offsets slots of ZY_CURVE_OCF_TEXT_SIZE bytes */
} ZY_CURVE_ocf_string_t;
typedef struct ZY_CURVE_ocf_data_s {
    ZY_CURVE_ocf_string_t *strings;
    int num_strings;
    zy_tag_t *face;
    int option_1;
    int option_2;
    int option_3;
    int option_4;
    double value_1;
    double value_2;
    double value_3;
} ZY_CURVE_ocf_data_t, *ZY_CURVE_ocf_data_p_t;

/* Clears the strings, the face and the four options (the values stay). */
int ZY_CURVE_init_ocf_data(ZY_CURVE_ocf_data_p_t data);
int ZY_CURVE_add_faces_ocf_data(zy_tag_t face, ZY_CURVE_ocf_data_p_t data);
/* Each text is read within its slot and evaluated in the work part. */
int ZY_CURVE_add_string_to_ocf_data(zy_tag_t section, int direction, int num_offsets, const char *offsets,
                                    ZY_CURVE_ocf_data_p_t data);
int ZY_CURVE_modify_offsets_in_string(zy_tag_t section, ZY_CURVE_ocf_data_p_t data, int num_offsets,
                                      const char *offsets);
int ZY_CURVE_remove_string_from_ocf_data(zy_tag_t section, ZY_CURVE_ocf_data_p_t data);
int ZY_CURVE_create_ocf_feature(ZY_CURVE_ocf_data_p_t data, zy_tag_t *feature);
/* The feature takes the record's face and strings (its options and values
 * stay as they are): strings it has keep their outputs, strings the record
 * lacks go, new strings are added. */
int ZY_CURVE_edit_ocf_feature(ZY_CURVE_ocf_data_p_t data, zy_tag_t feature);
/* *data is a new record, the caller's until ZY_CURVE_free_ocf_data. */
int ZY_CURVE_ask_ocf_data(zy_tag_t feature, ZY_CURVE_ocf_data_p_t *data);
int ZY_CURVE_free_ocf_data(ZY_CURVE_ocf_data_p_t *data);
/* The output curves; *curves is the caller's (ZY_free). */
int ZY_CURVE_ocf_ask_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The start of the section's first curve on the face and the direction of
 * an offset to side 1 there. */
int ZY_CURVE_ocf_offset_pt_direction(zy_tag_t section, zy_tag_t face, double point[3], double direction[3]);

/* --- Combined projection curves ----------------------------------------------
 *
 * Two curves (or edges), each swept along its own direction, cut with each
 * other: dir_type 0 sweeps along the normal of the curve's plane (a line or
 * a curve that spans no plane: 875195), 1 along dir_vector (any other:
 * 875193);
 * the two directions must be perpendicular (875197).  tolerance is an
 * expression (at most 1023 bytes): the outputs are joined into one curve
 * where they all meet end to end within its value (0: never joined). */
typedef struct ZY_CURVE_combine_direction_s {
    int dir_type;
    double dir_vector[3];
} ZY_CURVE_combine_direction_t;

int ZY_CURVE_create_combine_curves(zy_tag_t curve1, ZY_CURVE_combine_direction_t *dir1, zy_tag_t curve2,
                                   ZY_CURVE_combine_direction_t *dir2, const char *tolerance, zy_tag_t *feature);
int ZY_CURVE_edit_combine_curves(zy_tag_t feature, zy_tag_t curve1, ZY_CURVE_combine_direction_t *dir1,
                                 zy_tag_t curve2, ZY_CURVE_combine_direction_t *dir2, const char *tolerance);
/* *tolerance (ZY_free) and *curves (ZY_MODL_delete_list) are the
 * caller's; a direction of type 0 leaves dir_vector as it was. */
int ZY_CURVE_ask_combine_curves(zy_tag_t feature, zy_tag_t *curve1, ZY_CURVE_combine_direction_t *dir1,
                                zy_tag_t *curve2, ZY_CURVE_combine_direction_t *dir2, char **tolerance,
                                zy_list_p_t *curves);
/* The curve-fit settings, kept with the feature. */
int ZY_CURVE_edit_combine_curves_with_rebuild(zy_tag_t feature, int method, int degree, int segments);

/* --- Isocline curves ---------------------------------------------------------
 *
 * The curves on faces along which the face's normal makes an angle (in
 * degrees, 0 to 180) with the direction.  setting_1 is the tag of the
 * faces: a face, a body (all its faces) or a face collector, of the work
 * part; setting_2 1 traces each angle on both sides (also 180 - angle),
 * 0 only the angle.  angle, range_1 and range_2 are expressions of at
 * most 132 bytes.  A non-null range_2 makes a range isocline: the angles
 * from range_1 to range_2 (either way) in steps of angle (above 0; at most
 * 1000 angles).  Codes, of the creation's argument positions for both the
 * creation and the edit: 1105004 faces, 1105005 setting_2 not 0 or 1,
 * 1105006 a direction null, of no length or not finite, 1105007 the angle
 * (null, too long, out of range), 1105013 and 1105014 the range's ends;
 * an expression's own code when a text does not evaluate; 875198 when the
 * faces have no such isocline (nothing made).  The edit and the read-back
 * give 1105004 for a feature of another kind. */
int ZY_CURVE_create_isocline(int setting_1, int setting_2, double direction[3], const char *angle,
                             const char *range_1, const char *range_2, zy_tag_t *feature);
int ZY_CURVE_edit_isocline(zy_tag_t feature, int setting_1, int setting_2, double direction[3], const char *angle,
                           const char *range_1, const char *range_2);
/* The texts (ZY_free) and *curves (ZY_free) are the caller's; range_1 and
 * range_2 stay null unless the feature is a range isocline. */
int ZY_CURVE_ask_isocline(zy_tag_t feature, int *setting_1, int *setting_2, double direction[3], char **angle,
                          char **range_1, char **range_2, int *count, zy_tag_t **curves);
/* The curve-fit settings, kept with the feature (internal). */
int ZYX_CURVE_edit_isocline_with_rebuild(zy_tag_t feature, int method, int degree, int segments);

/* --- Bridge curve features -------------------------------------------------
 *
 * One curve joining two curves or edges (curve_1, curve_2: strings that
 * hold exactly one line, arc, conic, spline or edge) at position_1 and
 * position_2, percent of each curve's range (0 to 100), or at the points
 * of the curves nearest point_1 and point_2 when given (the position's
 * text is then rewritten as that percentage, "%.4f").  By default the
 * bridge leaves curve_1 along its direction and enters curve_2 along
 * its direction; reverse_1 and reverse_2 turn the bridge's run there.
 * Methods:
 *   0  tangent continuous; shape_1 and shape_2 the tangent magnitudes at
 *      each end, as multiples of the chord between the ends (above 0);
 *   1  tangent continuous; shape_1 the depth and shape_2 the skew in
 *      percent (depth above 0 up to 100, skew between 0 and 100): the
 *      magnitudes 2 depth skew and 2 depth (1 - skew);
 *   2  curvature continuous at both ends, shapes as method 0;
 *   3  curvature continuous, shapes as method 1; option 0 at both ends,
 *      1 at the first only, 2 at the second only (the other tangent);
 *   4  tangent continuous, shaped to pass nearest the middle of curve_3
 *      (one open spline or edge); the shapes are not read;
 *   5  tangent continuous, conic shaped: shape_1 (0.01 to 0.99) places
 *      the inner control points 4/3 shape_1 of the way to where the two
 *      tangent lines meet (0.5: the parabola).
 * Texts are expressions of at most 1023 bytes (null or longer: the
 * record's argument code).  Codes in order: 875182 method, 875351 and
 * 875352 the curves, 875292 curve_3 (none, several, not a spline or edge,
 * closed), 875355 a shape that does not evaluate or is out of its range
 * (875210 method 5's), 875353 a position that does not evaluate, 875357
 * one outside 0 to 100, 1480000 a point tag that is no point, 875304 on
 * an edit a point made by a later feature, 875354 method 3's option;
 * 671256 an object of another part; 875136 when the ends coincide.  The
 * edit and the read-back give 875004 for a feature of another kind. */
typedef struct ZY_CURVE_bridge_feature_s {
    int method;
    string_list *curve_1;
    string_list *curve_2;
    char *position_1;
    char *position_2;
    zy_tag_t point_1;
    zy_tag_t point_2;
    unsigned char reverse_1;
    unsigned char reverse_2;
    char *shape_1;
    char *shape_2;
    int option;
    string_list *curve_3;
} ZY_CURVE_bridge_feature_t, *ZY_CURVE_bridge_feature_p_t;

int ZY_CURVE_create_bridge_feature(ZY_CURVE_bridge_feature_p_t data, zy_tag_t *feature);
int ZY_CURVE_edit_bridge_feature(zy_tag_t feature, ZY_CURVE_bridge_feature_p_t data);
/* Fills the record with new allocations that become the caller's: the
 * string lists (each ZY_MODL_free_string_list, then ZY_free), and the
 * texts (ZY_free); curve_3 is null but for method 4, shape_1 null for
 * method 4, shape_2 null for methods 4 and 5. */
int ZY_CURVE_ask_bridge_feature(zy_tag_t feature, ZY_CURVE_bridge_feature_p_t data);

/* --- Wrap and unwrap curves ------------------------------------------------
 *
 * Curves carried between a datum plane and the cylinder it touches along
 * a line, by the cylinder's exact development (lengths kept): wrap_option
 * 0 wraps the curves (the second list) from the plane onto the cylinder
 * of the faces (the first list: cylindrical faces of one cylinder; the
 * curve lies on the whole cylinder, not cut at the faces' edges), 1
 * unwraps curves lying on it onto the plane.  plane: the single object,
 * a datum plane (or its feature) parallel to the axis at the radius.
 * text: the cut line's angle in degrees about the axis from the contact
 * line (an expression, at most 132 bytes read; empty: 180): an unwrapped
 * curve's start lies within the turn that ends there, the rest follows
 * it.  The tolerances: the fit's distance and angle, both above 0.
 * Codes: 875143 an option other than 0 or 1, a tolerance not above 0;
 * 875028 a first-list object that is no face (or none); 875144 faces of
 * no one cylinder, or a plane that is not a datum plane touching it;
 * 875145 a second-list object that is no curve or edge (or none); 671256
 * an object of another part; 1105005 on an edit of a feature of another
 * kind.  Every export sets an unnamed visible undo mark: deleted on
 * success, rolled back to and left on a failure.  The cylinder's
 * development only: cones are not taken. */
typedef struct ZY_CURVE_wrap_data_s {
    int wrap_option;
    int num_faces;
    zy_tag_t *faces;
    zy_tag_t plane;
    int num_curves;
    zy_tag_t *curves;
    char *text;
    double distance_tolerance;
    double angle_tolerance;
} ZY_CURVE_wrap_data_t, *ZY_CURVE_wrap_data_p_t;

int ZY_CURVE_create_wrap_object(ZY_CURVE_wrap_data_p_t data, zy_tag_t *feature);
int ZY_CURVE_edit_wrap_object(ZY_CURVE_wrap_data_p_t data, zy_tag_t feature);
/* faces, curves and text are new allocations: ZY_CURVE_free_wrap_parms. */
int ZY_CURVE_ask_wrap_parms(zy_tag_t feature, ZY_CURVE_wrap_data_p_t data);
/* Frees faces, curves and text when not NULL and sets them to NULL. */
int ZY_CURVE_free_wrap_parms(ZY_CURVE_wrap_data_p_t data);
/* *curves (ZY_free) is the caller's. */
int ZY_CURVE_ask_wrap_curves(zy_tag_t feature, int *count, zy_tag_t **curves);
/* The first face, the plane and the curve an output was carried from, and
 * its feature. */
int ZY_CURVE_ask_wrap_curve_parents(zy_tag_t curve, zy_tag_t *face, zy_tag_t *plane, zy_tag_t *from,
                                    zy_tag_t *feature);

/* --- Joined curves --------------------------------------------------------
 *
 * A chain of curves (and edges, but not in the automatic join), met end
 * to end within the modelling distance tolerance in any order and either
 * way round, made one curve.  Methods: 1 the curves' exact union as one
 * spline (lengths kept), 2 a cubic and 3 a quintic fitted by least
 * squares over eight even spans per curve, 4 a spline of the rebuild
 * preferences' degree over their number of even spans.  The creating
 * exports map the joiner's status (the plain curve's *status) so: 1 the
 * curves make no one chain 875153, 3 more than two ends meet at a point
 * 875152, 4 no curve 875005, 5 the curve cannot be made 875151, 6 a curve
 * of no length 875135, 7 a tag of no object 875027, 8 an object that is no
 * curve (or an edge in the automatic join) 875033, 9 1105005, 10 1105004,
 * any other 875030.  The edits return the joiner's status unmapped.  Each
 * runs under an unnamed visible undo mark, rolled back on failure.
 * ZY_CURVE_auto_join_curves (no initialisation check) joins each group of
 * the curves whose ends meet: `joined` is the caller's array of as many
 * tags as curves given, *n_joined the number written.  The feature's
 * section is kept with the feature (its curves followed at each update);
 * *output is the number of curves made (1).  The edit takes methods 1 to
 * 3 and the tolerances distance, angle and string (above 0); the inquiry
 * fills a string list (ZY_MODL_free_string_list) and gives the method as
 * created.  ZY_CURVE_ask_feature_curves lists any curve feature's output
 * curves (ZY_free); 1105004 for a feature without any. */
int ZY_CURVE_create_joined_curve(zy_list_p_t objects, int method, zy_tag_t *curve, int *status);
int ZY_CURVE_auto_join_curves(const zy_tag_t *curves, int count, int method, zy_tag_t *joined, int *n_joined);
int ZY_CURVE_create_joined_feature(string_list *section, int method, zy_tag_t *feature, int *output);
int ZY_CURVE_edit_joined_feature(zy_tag_t feature, string_list *section, int method, double tolerances[3]);
int ZY_CURVE_ask_joined_parms(zy_tag_t feature, string_list *section, int *method, double tolerances[3]);
int ZY_CURVE_ask_feature_curves(zy_tag_t feature, int *count, zy_tag_t **curves);

/* --- Trim curve features ---------------------------------------------------
 *
 * A curve (curve_to_trim: its curves and edges; several make a chain,
 * joined end to end by the curve joiner in any order and either way round,
 * and trimmed as one curve) trimmed or extended, as a new curve the
 * feature keeps (the curves given stay as they are).  The curve is taken
 * on its extension: a line without end, an arc's whole circle, a spline
 * continued past its ends (spline_extend_opt 0 and 1 tangent, 2 curvature,
 * 3 the third derivative too), so a bound beyond an end extends it; a
 * closed curve is taken as it is.
 * trim_type 4: one bound (data.one_bound.bound_1); option 8 or 10 moves the start to
 * where the bound meets the curve, 9 or 11 the end.  5: two bounds;
 * option 10 bound_1 sets the start and bound_2 the end, 11 the other way
 * round; on a closed curve option_2 8 and 10 keep the piece running with
 * the curve from the start to the end, 9 and 11 the piece running against
 * it (on an open curve there is one piece: option_2 is kept).  6: the end chosen by option (10 the
 * start, 11 the end) moved by the length `expression` along the curve
 * (positive outward); 7: that end placed so the curve's length is the
 * expression's value.  A bound is the single object of its `objects`
 * section, else `object`: a curve, an edge, a face or a datum plane.  A
 * bound that meets the curve more than once needs a help point (its
 * use_help_point, or for options 8 and 9 of type 4 and 10 and 11 of type
 * 5's option_2 the first candidate of the multiple-intersection record
 * handed in): the nearest meeting is taken; without one the creation
 * returns 1480017 and fills the record with each bound's candidate points
 * (the caller's, handed back on the next call, which releases them).
 * `flag` is kept and read back.  `direction` (kind 0 a vector, 1 a
 * direction object, 4 none) is kept and read back; with one, curve and
 * edge bounds meet the curve where they seem to when seen along it (both
 * projected onto a plane square to it), faces and planes in space.
 * Creation: 1105004 for a record the conversion refuses, 875148 when the
 * curve does not meet a bound, 875153 for a chain whose curves do not meet
 * end to end and 875030 for one that branches; the edit returns the
 * conversion's failure number (1 spline
 * extension, 2 trim type, 3 option), 875008 for no object and 875004 for
 * another kind of feature. */
typedef struct ZY_CURVE_trim_bound_s {
    string_list objects;
    zy_tag_t object;
    unsigned char use_help_point;
    double help_point[3];
} ZY_CURVE_trim_bound_t;
/* After the common part, the layout of the trim type in one place:
 * data.one_bound (4), data.two_bounds (5) or data.expression (6 and 7).
 * bound_1 lies at the same place in both bound layouts; the one-bound
 * layout's first word is that of option_2 and is not read. */
typedef struct ZY_CURVE_trim_s {
    string_list curve_to_trim;
    int spline_extend_opt;
    int trim_type;
    double tolerances[2];
    int option;
    union {
        struct {
            int unused;
            ZY_CURVE_trim_bound_t bound_1;
            unsigned char flag;
            ZY_MODL_vector *direction;
        } one_bound;
        struct {
            int option_2;
            ZY_CURVE_trim_bound_t bound_1;
            ZY_CURVE_trim_bound_t bound_2;
            unsigned char flag;
            ZY_MODL_vector *direction;
        } two_bounds;
        char expression[133];
    } data;
} ZY_CURVE_trim_t, *ZY_CURVE_trim_p_t;
typedef struct ZY_CURVE_trim_mults_s {
    int num_bound_1;
    double *bound_1_points;
    int num_bound_2;
    double *bound_2_points;
} ZY_CURVE_trim_mults_t, *ZY_CURVE_trim_mults_p_t;

int ZY_CURVE_create_trim(ZY_CURVE_trim_p_t trim, ZY_CURVE_trim_mults_p_t mults, zy_tag_t *feature);
/* Fills the record with new arrays: ZY_CURVE_free_trim. */
int ZY_CURVE_ask_trim(zy_tag_t feature, ZY_CURVE_trim_p_t trim);
int ZY_CURVE_edit_trim(zy_tag_t feature, ZY_CURVE_trim_p_t trim);
int ZY_CURVE_free_trim(ZY_CURVE_trim_p_t trim);

/* --- Section curves ---------------------------------------------------------
 *
 * Bodies, faces, faceted models, curves and planes cut by a set of planes.
 * Objects (type/subtype): 70/0 solid bodies, 70/2 faces, 139/0 and 139/1
 * faceted objects, 3, 5, 6, 9 curves, 46 and 197 planes.  Bodies are cut
 * first, then the others in the caller's order; a face of a listed body is
 * cut once, with its body.  A curve cut by a plane gives points; a plane
 * among the objects is cut by nothing.
 * associate 1 makes a section feature that follows the objects and planes
 * (its curves keep their tags while their object and plane still meet);
 * 0 makes plain curves in a new group (the out tag).  second_option is kept
 * with the request and has no effect on the curves.  fit_method 0 to 4 (4 is
 * kept as 2) and tolerance (above 1e-10) are kept with the feature; the
 * section's lines, arcs and conics are exact and other curves the engine's
 * fit within its own tolerance.
 * The ask exports hand out *objects and the plane arrays as blocks the
 * caller frees with ZY_free. */
typedef struct ZY_CURVE_section_objects_data_s {
    zy_tag_t *objects;
    int num_objects;
    int associate;
    int second_option;
    int fit_method;
    double tolerance;
} ZY_CURVE_section_objects_data_t, *ZY_CURVE_section_objects_data_p_t;
/* Selected planes: plane objects (46) or datum planes (197). */
typedef struct ZY_CURVE_section_planes_data_s {
    zy_tag_t *planes;
    int num_planes;
} ZY_CURVE_section_planes_data_t, *ZY_CURVE_section_planes_data_p_t;
/* Planes parallel to base_plane (46 or 197) at distances start, start +
 * step, ... up to end along its normal (step 0: start alone). */
typedef struct ZY_CURVE_section_parallel_data_s {
    zy_tag_t base_plane;
    double start;
    double end;
    double step;
} ZY_CURVE_section_parallel_data_t, *ZY_CURVE_section_parallel_data_p_t;
/* Planes through axis (a smart axis, 241, or a datum axis, 196) at angles
 * start, start + step, ... up to end degrees; angle 0 is the half-plane
 * through point (type 2), angles counted right-handed about the axis. */
typedef struct ZY_CURVE_section_radial_data_s {
    zy_tag_t axis;
    zy_tag_t point;
    double start;
    double end;
    double step;
} ZY_CURVE_section_radial_data_t, *ZY_CURVE_section_radial_data_p_t;
/* Planes normal to curve (3, 5, 6, 9) at stations along it.  method:
 *   1 num_planes planes spaced evenly in length from values[0] to values[1]
 *     (fractions of the curve's length: 0 its start, 1 its end)
 *   2 the same spaced evenly in parameter
 *   3 a plane every values[2] of length from values[0] to values[1]
 *   4 one plane where the curve comes nearest to the point point
 * any other method is kept as 0 and gives no plane.  values[3]: a length
 * added to every station (kept on the curve); values[4]: the least spacing,
 * a station nearer than that to the one before it is dropped. */
typedef struct ZY_CURVE_section_perpcrv_data_s {
    zy_tag_t curve;
    zy_tag_t point;
    int method;
    int num_planes;
    double values[5];
} ZY_CURVE_section_perpcrv_data_t, *ZY_CURVE_section_perpcrv_data_p_t;

int ZY_CURVE_section_from_planes(ZY_CURVE_section_objects_data_p_t objects, ZY_CURVE_section_planes_data_p_t planes,
                                 zy_tag_t *section);
int ZY_CURVE_section_from_parallel_planes(ZY_CURVE_section_objects_data_p_t objects,
                                          ZY_CURVE_section_parallel_data_p_t parallel, zy_tag_t *section);
int ZY_CURVE_section_from_radial_planes(ZY_CURVE_section_objects_data_p_t objects,
                                        ZY_CURVE_section_radial_data_p_t radial, zy_tag_t *section);
int ZY_CURVE_section_from_perpcrv_planes(ZY_CURVE_section_objects_data_p_t objects,
                                         ZY_CURVE_section_perpcrv_data_p_t perpcrv, zy_tag_t *section);
/* 0 selected, 1 parallel, 2 radial, 3 normal to a curve. */
int ZY_CURVE_section_ask_type(zy_tag_t section, int *type);
int ZY_CURVE_section_ask_planes_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                     ZY_CURVE_section_planes_data_p_t planes);
int ZY_CURVE_section_ask_parallel_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                       ZY_CURVE_section_parallel_data_p_t parallel);
int ZY_CURVE_section_ask_radial_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                     ZY_CURVE_section_radial_data_p_t radial);
int ZY_CURVE_section_ask_perpcrv_data(zy_tag_t section, ZY_CURVE_section_objects_data_p_t objects,
                                      ZY_CURVE_section_perpcrv_data_p_t perpcrv);
/* The feature that made a section curve (or point), the object it cuts,
 * the number of its plane in the set (from 0) and the plane's object: the
 * selected plane, else the base plane, the axis or the curve. */
int ZY_CURVE_section_curve_ask_parents(zy_tag_t curve, zy_tag_t *section, int *plane_index, zy_tag_t *object,
                                       zy_tag_t *plane);

/* --- Curve-fit data of curve features ------------------------------------
 *
 * The fit of a curve feature's output (method, degree, segments), read
 * from intersection, projected, section, joined and offset curves (their
 * method as their records keep it; the degree and segments also of other
 * curve features before 1105013), and changed through each family's
 * _with_rebuild edit: intersection, projected, joined, isocline, combined
 * projection and offset curves.  A feature of another kind (a spline feature, a bridge)
 * is left as it is and gives 0.  1105013 for an object that is no curve
 * feature.  Absent at the earliest level. */
typedef struct ZY_CURVE_fit_data_s {
    int method;
    int degree;
    int segments;
} ZY_CURVE_fit_data_t;
int ZY_CURVE_ask_curve_fit_data(zy_tag_t feature, ZY_CURVE_fit_data_t *data);
int ZY_CURVE_edit_by_curve_fit_data(zy_tag_t feature, int method, int degree, int segments);

/* --- Spline features ---------------------------------------------------------
 *
 * A spline feature holds an existing spline of its part as its output (the
 * spline then goes with the feature).  875134 when the object is no spline
 * or already a feature's output (nothing made).  The edit makes the
 * feature hold another such spline from the next update (the ask answers
 * it at once); 875004 for a feature of another kind. */
int ZY_CURVE_create_spline_feature(zy_tag_t spline, zy_tag_t *feature);
int ZY_CURVE_edit_spline_feature(zy_tag_t spline, zy_tag_t feature);
int ZY_CURVE_ask_spline_feature(zy_tag_t feature, zy_tag_t *spline);

ZY_END_C

#endif
