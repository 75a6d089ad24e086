/* Laws and directions of modelling: law objects, the records that describe
 * a direction (ZY_MODL_vector) or a value that is constant or follows a law
 * (ZY_MODL_parm), the evaluation of such a value, and law extensions
 * (sheets that extend curves sideways by a length and an angle that follow
 * laws).
 *
 * Value texts (133 characters with the terminator) are numbers ("12.5")
 * or expression texts of the work part: "name=formula" edits or makes the
 * expression of that name, a bare name uses that expression, anything
 * else becomes a system expression. */
#ifndef ZY_MODL_LAW_H_INCLUDED
#define ZY_MODL_LAW_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_LAW_TEXT_SIZE 133

/* ---- Directions ------------------------------------------------------------ */

/* A direction, by `type`:
 *   0 the three components of defined_by.components (any length but zero);
 *   1 defined_by.object: a datum axis (its direction), a datum plane or a
 *     plane object (its normal);
 *   2 defined_by.face_normal: the normal of a face at the point of its
 *     surface closest to `point` (part units), outward for a solid;
 *   3 defined_by.two_points: from `start` to `end`;
 *   4 defined_by.planar_curves: the normal of the plane the curves lie in.
 * A non-zero `reverse` negates the result. */
typedef struct ZY_MODL_vector_s {
    int reverse;
    int type;
    union {
        double components[3];
        zy_tag_t object;
        struct {
            zy_tag_t face;
            double point[3];
        } face_normal;
        struct {
            double start[3];
            double end[3];
        } two_points;
        struct {
            int num_curves;
            zy_tag_t *curves;
        } planar_curves;
    } defined_by;
} ZY_MODL_vector, *ZY_MODL_vector_p_t;

/* ---- Laws as records --------------------------------------------------------- */

/* A value at a point along a spine. */
typedef struct ZY_MODL_law_point_s {
    double point[3];
    char value[ZY_MODL_LAW_TEXT_SIZE];
} ZY_MODL_law_point, *ZY_MODL_law_point_p_t;

/* A law, by `type`:
 *   0 constant: values.start_value;
 *   1 linear, 2 cubic (flat at both ends): from values.start_value at 0 to
 *     values.end_value at 1;
 *   3 piecewise linear, 4 piecewise cubic through values at points along
 *     the spine (only in a ZY_MODL_spine_law): at_points;
 *   5 equation: values.start_value names the parameter's expression (such
 *     as "t=0"), values.end_value the value's expression in it (such as
 *     "yt=2+t^2"); the law is the second with the first's name bound to t;
 *   6 law curve: the coordinate of the law curve's point at t along the
 *     base direction (a datum axis, datum plane or line; NULL_TAG: the
 *     absolute Y direction), `base_sense` +1 or -1 with a base direction.
 * Inquiries fill `at_points.points` and `law_curve.law_curve` with new
 * arrays; ZY_MODL__free_law_parm releases them. */
typedef struct ZY_MODL_law_s {
    int type;
    union {
        struct {
            char start_value[ZY_MODL_LAW_TEXT_SIZE];
            char end_value[ZY_MODL_LAW_TEXT_SIZE];
        } values;
        struct {
            int num_points;
            ZY_MODL_law_point *points;
        } at_points;
        struct {
            string_list law_curve;
            zy_tag_t base_direction;
            int base_sense;
        } law_curve;
    } defined_by;
} ZY_MODL_law, *ZY_MODL_law_p_t;

/* A law with its spine (the curves along which its parameter runs, one or
 * more strings). */
typedef struct ZY_MODL_spine_law_s {
    string_list spine;
    ZY_MODL_law law;
} ZY_MODL_spine_law, *ZY_MODL_spine_law_p_t;

/* A value: `kind` 0 a value text, 1 a law along a spine, 2 a law without
 * spine. */
typedef struct ZY_MODL_parm_s {
    int kind;
    union {
        char value[ZY_MODL_LAW_TEXT_SIZE];
        ZY_MODL_spine_law *spine_law;
        ZY_MODL_law *law;
    } defined_by;
} ZY_MODL_parm, *ZY_MODL_parm_p_t;

/* The value of `parm` at t (0 <= t <= 1, else 1105005; a value text does
 * not depend on t).  The model is left as it was: expressions the texts
 * make are taken back.  Codes: 875250 a kind other than 0 to 2, 671129 a
 * law that is missing or cannot be made, the expression service's code for
 * a text that does not evaluate. */
int ZY_MODL_evaluate_parm(const ZY_MODL_parm *parm, double t, double *value);

/* Releases what an inquiry put into `parm` (kinds 1 and 2): the law
 * record, and the arrays within it (spine, law curve, points); `parm`
 * stays the caller's.  NULL and kind 0 are fine. */
void ZY_MODL__free_law_parm(ZY_MODL_parm *parm);

/* ---- Law objects ------------------------------------------------------------ */

/* A law object of the host, owned by the caller until ZY_MODL_free_law. */
typedef struct ZY_MODL_law_object_s *ZY_MODL_law_object_p_t;

/* A law given by kind (1 constant, 2 linear, 3 cubic blend, 4 piecewise
 * linear, 5 equation, 6 piecewise cubic, 7 law curve):
 *   1 to 3: start_expression (and end_expression for 2 and 3) evaluated
 *     in the work part; for kind 1 end_expression only names an expression;
 *   4 and 6: point_count points (3 doubles each) and values on the spine;
 *   5: start_expression and end_expression name the parameter's and the
 *     value's expressions;
 *   7: law_curve, with reference_object (a datum axis, datum plane or
 *     line) and reference_option (its sense, +1 or -1) when set. */
typedef struct ZY_MODL_law_record_s {
    int law_kind;
    char *start_expression;
    char *end_expression;
    string_list spine;
    string_list law_curve;
    int point_count;
    double *points;
    double *values;
    zy_tag_t reference_object;
    int reference_option;
} ZY_MODL_law_record_t, *ZY_MODL_law_record_p_t;

/* Small statuses of their own: 0; 1 a kind outside 1 to 7; 2 a missing or
 * unusable spine (kinds 4 and 6); 3 an invalid law curve (kind 7); the
 * expression service's code for a text that does not evaluate; 671129 for
 * a null output or other bad data.  *law is NULL on every failure. */
int ZY_MODL_create_law(ZY_MODL_law_record_t record, ZY_MODL_law_object_p_t *law);
/* A piecewise law of values (expression texts) at points projected onto
 * the spine, with a transition kind per point; 0, or 2 for every failure. */
int ZY_MODL_create_multi_transition_law(string_list spine, int num_points, double *points, char **values,
                                        int *transition_kinds, ZY_MODL_law_object_p_t *law);
/* Frees a law object; NULL and pointers that are no live law are ignored. */
void ZY_MODL_free_law(ZY_MODL_law_object_p_t law);

/* ---- Law extensions ------------------------------------------------------------- */

/* A law extension: a sheet from the section curves to their points moved by
 * length(t) along the direction (type 1, a smart direction) or the
 * reference faces' normal (type 0), turned by angle(t) degrees about the
 * curves' tangent.  For create and edit everything stays the caller's; the
 * inquiries fill `curves`, `spine`, `ref_faces` and the two laws with new
 * blocks that ZY_MODL_free_law_extension releases (the records `curves`
 * and `spine` point to included). */
typedef struct ZY_MODL_lawext_data_s {
    int type;
    ZY_MODL_law_object_p_t length_law;
    ZY_MODL_law_object_p_t angle_law;
    string_list *curves;
    int num_ref_faces;
    zy_tag_t *ref_faces;
    zy_tag_t direction;
    string_list *spine;
    double distance_tolerance;
    double angle_tolerance;
    int option_1;
    int option_2;
} ZY_MODL_lawext_data_t, *ZY_MODL_lawext_data_p_t;

int ZY_MODL_create_law_extension(ZY_MODL_lawext_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_law_extension(ZY_MODL_lawext_data_p_t data, zy_tag_t feature);
int ZY_MODL_ask_law_extension(zy_tag_t feature, ZY_MODL_lawext_data_p_t data);
int ZY_MODL_ask_law_extension1(zy_tag_t feature, ZY_MODL_lawext_data_p_t data);
int ZY_MODL_free_law_extension(ZY_MODL_lawext_data_p_t data, bool free_laws);

/* ---- General pockets and pads ------------------------------------------------------ */

/* A face set: faces, or one face collector; for the floor set also one
 * datum plane.  `type` 0 to 4 is passed to the builder. */
typedef struct ZY_MODL_pktpad_faces_s {
    int num_faces;
    zy_tag_t *faces;
    int type;
} ZY_MODL_pktpad_faces_t, *ZY_MODL_pktpad_faces_p_t;

/* The floor: its face set (the first set's record, or the same faces: the
 * floor is measured from the first set), the floor value (a value text:
 * how far beyond the set, along the way the feature runs, the floor lies)
 * and an optional direction. */
typedef struct ZY_MODL_pktpad_floor_s {
    ZY_MODL_pktpad_faces_t *faces;
    int has_direction;
    char value[ZY_MODL_LAW_TEXT_SIZE];
    ZY_MODL_vector *direction;
} ZY_MODL_pktpad_floor_t, *ZY_MODL_pktpad_floor_p_t;

/* An outline: closed curves (or one curve collector); the direction, when
 * given, is the way the feature runs from it. */
typedef struct ZY_MODL_pktpad_profile_s {
    int num_curves;
    zy_tag_t *curves;
    int has_direction;
    ZY_MODL_vector *direction;
} ZY_MODL_pktpad_profile_t, *ZY_MODL_pktpad_profile_p_t;

/* The outlines, by `type`: 0, 2, 4 one outline (defined_by.one), 1, 3, 5
 * two (defined_by.two: the walls are ruled from the first to the second);
 * types 2 to 5 take an extra value (kind 0 only), 4 and 5 clear the
 * builder's form flag.  One outline: `which` 0 for an outline of the first
 * face set, 1 or 2 for one of the floor; `laws` the side (taper) law in
 * degrees, > 0 narrowing the feature as it runs: one law (law_mode 0, 1)
 * or an array of one law per curve (law_mode 2, 3: each of kind 1);
 * law modes 1 and 3 add `law_direction`. */
typedef struct ZY_MODL_pktpad_outline_s {
    int type;
    union {
        struct {
            ZY_MODL_pktpad_profile_t *outline;
            int flag;
            int which;
            ZY_MODL_parm *laws;
            int law_mode;
            ZY_MODL_vector *law_direction;
            ZY_MODL_parm *extra;
        } one;
        struct {
            ZY_MODL_pktpad_profile_t *outline1;
            int flag1;
            ZY_MODL_pktpad_profile_t *outline2;
            int flag2;
            ZY_MODL_parm *extra;
        } two;
    } defined_by;
} ZY_MODL_pktpad_outline_t, *ZY_MODL_pktpad_outline_p_t;

/* A general pocket cuts material from the body of the first set's faces
 * along the outline down to the floor, a general pad adds it up to the
 * floor; law1 and law2 are the radii of the floor's and the top's edges
 * (0 for sharp).  The faces it makes keep their names across edits: each
 * wall by the outline curve that made it.  Codes: 875241 a face-set type
 * outside 0 to 4, 875242 an outline without curves, 875243 an outline flag
 * not 0 or 1, 875193 an outline's has_direction not 0 or 1, 875244 a law
 * mode out of range or a per-curve law not of kind 1, 875245 a floor set
 * without faces or datum plane, 875246 the floor's has_direction not 0 or
 * 1, 671131 a datum plane with faces, 671132 more than one datum plane,
 * 875288 a face without kernel body, 875008 no feature, 875004 another
 * kind of feature, and the codes of ZY_MODL_vector and ZY_MODL_parm. */
int ZY_MODL_create_general_pocket(ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                                  ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2,
                                  zy_tag_t *feature);
int ZY_MODL_edit_general_pocket(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                                ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
/* The inquiries fill the records with new blocks that the matching free
 * releases; the 1 forms give a set or outline held as a collector as that
 * collector. */
int ZY_MODL_ask_general_pocket(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                               ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_ask_general_pocket1(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                                ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_free_general_pocket(ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                                ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_create_general_pad(ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                               ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2,
                               zy_tag_t *feature);
int ZY_MODL_edit_general_pad(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                             ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_ask_general_pad(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                            ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_ask_general_pad1(zy_tag_t feature, ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                             ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);
int ZY_MODL_free_general_pad(ZY_MODL_pktpad_faces_t *faces, ZY_MODL_pktpad_floor_t *floor,
                             ZY_MODL_pktpad_outline_t *outline, ZY_MODL_parm *law1, ZY_MODL_parm *law2);

/* A collector of curves (curve objects or edges), for outlines; 0 when
 * `curves` is empty or holds anything that is no curve or edge. */
zy_tag_t ZY_MODL__curve_collector_from_tags(int count, const zy_tag_t *curves);

#ifdef __cplusplus
}
#endif

#endif
