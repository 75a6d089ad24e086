/* Older sheet-metal features of the modelling module: bends on a face, at a
 * corner and from a cylinder, with their bend allowance formula and forming
 * state.  Texts are fixed arrays of the record: 257 bytes (256 characters
 * and the terminator), formulas 1025; a text without its terminator inside
 * its array is refused with 875179.  Records belong to the caller. */
#ifndef ZY_MODL_SMD_H_INCLUDED
#define ZY_MODL_SMD_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_SMD_TEXT_SIZE 257
#define ZY_MODL_SMD_FORMULA_SIZE 1025

/* A bend along `bend_line` (a line lying on `face`, a planar side of a
 * sheet).  The side of the line that `side` chooses (0 the side to the left
 * of the line's direction seen against the face's normal, 1 the other)
 * turns by `angle` degrees towards the face's normal; the bend's inner
 * radius is `radius`.  The legs keep their lengths: the bend region is
 * added between them, and the flat pattern develops it to the value of
 * `bend_allowance_formula`.  `angle` and `radius` are expressions of the
 * work part; the feature keeps their values, and an ask gives the numbers
 * back as text.  `bend_type`, the options and `bend_flag` are kept. */
typedef struct ZY_MODL_smbend_data_s {
    zy_tag_t face;
    zy_tag_t bend_line;
    int bend_type;                                      /* 0 to 5 */
    char angle[ZY_MODL_SMD_TEXT_SIZE];
    int angle_option;                                   /* 0 or 1 */
    char radius[ZY_MODL_SMD_TEXT_SIZE];
    int radius_option;                                  /* 0 or 1 */
    int bend_flag;                                      /* 0 or 1 */
    int side;                                           /* 0 or 1 */
    char bend_allowance_formula[ZY_MODL_SMD_FORMULA_SIZE]; /* of Radius, Thickness and Angle (degrees) */
} ZY_MODL_smbend_data_t, *ZY_MODL_smbend_data_p_t;

/* A bend at the straight edge of a sharp corner of a sheet: the corner's
 * outer edge is rounded to radius + t and its inner edge to radius (t the
 * sheet's thickness, inferred with the angle from the corner). */
typedef struct ZY_MODL_smbend_corner_data_s {
    zy_tag_t edge;
    char radius[ZY_MODL_SMD_TEXT_SIZE];
    int radius_option;                                  /* 0 or 1 */
    int side;                                           /* 0 or 1 */
    char bend_allowance_formula[ZY_MODL_SMD_FORMULA_SIZE];
} ZY_MODL_smbend_corner_data_t, *ZY_MODL_smbend_corner_data_p_t;

/* A bend adopted from a cylindrical face of an existing bend (the shape is
 * unchanged): its radius (the smaller of the face's and the coaxial face's
 * across the sheet), angle and thickness are inferred. */
typedef struct ZY_MODL_smbend_cylinder_data_s {
    zy_tag_t face;
    int side;                                           /* 0 or 1 */
    char bend_allowance_formula[ZY_MODL_SMD_FORMULA_SIZE];
} ZY_MODL_smbend_cylinder_data_t, *ZY_MODL_smbend_cylinder_data_p_t;

extern int ZY_MODL_create_smbend(ZY_MODL_smbend_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smbend(zy_tag_t feature, ZY_MODL_smbend_data_p_t data);
extern int ZY_MODL_ask_smbend(zy_tag_t feature, ZY_MODL_smbend_data_p_t data);
/* Not at the earliest interface level. */
extern int ZY_MODL_create_smbend_corner(ZY_MODL_smbend_corner_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smbend_corner(zy_tag_t feature, ZY_MODL_smbend_corner_data_p_t data);
extern int ZY_MODL_ask_smbend_corner(zy_tag_t feature, ZY_MODL_smbend_corner_data_p_t data);
extern int ZY_MODL_create_smbend_cylinder(ZY_MODL_smbend_cylinder_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smbend_cylinder(zy_tag_t feature, ZY_MODL_smbend_cylinder_data_p_t data);
extern int ZY_MODL_ask_smbend_cylinder(zy_tag_t feature, ZY_MODL_smbend_cylinder_data_p_t data);

/* Formable features (flanges, general flanges, bridges and sheet-metal
 * bends).  The formula comes back in a new buffer of 1024 bytes (ZY_free),
 * at most 1023 characters; a feature of another kind gives 1 (2 when the
 * part's default is a bend allowance table) and an empty text.  The
 * forming state is 1 formed (factor 1.0), 0 unformed (0.0), 2 partly. */
extern int ZY_MODL_ask_bend_allowance_formula(zy_tag_t feature, char **formula);
extern int ZY_MODL_edit_bend_allowance_formula(zy_tag_t feature, char *formula);
extern int ZY_MODL_ask_formable_feature_state(zy_tag_t feature, int *state, double *factor);
extern int ZY_MODL_edit_formable_feature_state(zy_tag_t feature, int state, double *factor);
extern int ZY_MODL_form_features(int count, zy_tag_t *features, unsigned char *changed);
extern int ZY_MODL_unform_features(int count, zy_tag_t *features, unsigned char *changed);

/* A cut-out: the region inside the closed curves (placed on `face`) cut
 * through the sheet along the direction: 0 the face's inward normal, 1
 * `direction` (absolute coordinates), 2 the direction of
 * `direction_object` (a line or straight edge).  `through_type` 1 cuts
 * from the face to the plane of `through_face` only; other values cut
 * through.  An ask allocates `curves` (ZY_free); it leaves
 * `direction_object`, and `direction` for type 2, as they were. */
typedef struct ZY_MODL_smcutout_data_s {
    zy_tag_t face;
    int num_curves;
    zy_tag_t *curves;
    int direction_type;
    double direction[3];
    zy_tag_t direction_object;
    unsigned char cutout_flag;
    int through_type;
    zy_tag_t through_face;
} ZY_MODL_smcutout_data_t, *ZY_MODL_smcutout_data_p_t;

extern int ZY_MODL_create_smcutout(ZY_MODL_smcutout_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smcutout(zy_tag_t feature, ZY_MODL_smcutout_data_p_t data);
extern int ZY_MODL_ask_smcutout(zy_tag_t feature, ZY_MODL_smcutout_data_p_t data);

/* A hole (a cylinder of diameter `size_expression`) and a slot (a stadium
 * `size_expression_1` wide and `size_expression_2` long overall, laid
 * along the second direction) at the point of `face` that lies
 * `offset_1` from `edge_1` and `offset_2` from `edge_2` (measured in the
 * face's plane towards the face; found again at each update).  They cut
 * along the direction: 0 (0, 0, -1), 1 `direction`, 2 that of
 * `direction_object`; a type outside 0 to 2 is refused (1900003, slot
 * 1935003).  Type 1 cuts to the plane of `through_face`, types 0 and 2
 * through the sheet.  Texts are expressions of the work part, kept as
 * given; the extra texts are kept for type 0 (hole) or 2 (slot), else
 * "0.0".  The slot's second direction: 1 `second_direction`, 2 that of
 * `second_direction_object`, else (1, 0, 0). */
typedef struct ZY_MODL_smhole_data_s {
    char size_expression[ZY_MODL_SMD_TEXT_SIZE];
    char extra_expression_1[ZY_MODL_SMD_TEXT_SIZE];
    char extra_expression_2[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t edge_1;
    char offset_1[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t edge_2;
    char offset_2[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t face;
    zy_tag_t through_face;
    zy_tag_t direction_object;
    int direction_type;
    double direction[3];
    int smhole_type;
} ZY_MODL_smhole_data_t, *ZY_MODL_smhole_data_p_t;

typedef struct ZY_MODL_smslot_data_s {
    char size_expression_1[ZY_MODL_SMD_TEXT_SIZE];
    char size_expression_2[ZY_MODL_SMD_TEXT_SIZE];
    char extra_expression[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t edge_1;
    char offset_1[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t edge_2;
    char offset_2[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t face;
    zy_tag_t through_face;
    int direction_type;
    zy_tag_t direction_object;
    double direction[3];
    int second_direction_type;
    zy_tag_t second_direction_object;
    double second_direction[3];
    int smslot_type;
} ZY_MODL_smslot_data_t, *ZY_MODL_smslot_data_p_t;

extern int ZY_MODL_create_smhole(ZY_MODL_smhole_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smhole(zy_tag_t feature, ZY_MODL_smhole_data_p_t data);
extern int ZY_MODL_ask_smhole(zy_tag_t feature, ZY_MODL_smhole_data_p_t data);
extern int ZY_MODL_create_smslot(ZY_MODL_smslot_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smslot(zy_tag_t feature, ZY_MODL_smslot_data_p_t data);
extern int ZY_MODL_ask_smslot(zy_tag_t feature, ZY_MODL_smslot_data_p_t data);

/* A corner: a round relief cut along the corner's common edge, found from
 * a picked edge (the edge itself) or face (its straight edge number
 * `corner_option`, counted round); with both, the face is used.  The
 * relief's diameter is `text_1` (an expression of the work part, read at
 * each update); `text_2`, `text_5`, `flag_3` and `flag_4` are kept;
 * `text_3`, `text_4`, `flag_1` and `flag_2` are not kept (an ask gives
 * their defaults).  Not at the earliest interface level. */
typedef struct ZY_MODL_smcorner_data_s {
    int corner_option;
    zy_tag_t edge;
    zy_tag_t face;
    char text_1[ZY_MODL_SMD_TEXT_SIZE];
    char text_2[ZY_MODL_SMD_TEXT_SIZE];
    char text_3[ZY_MODL_SMD_TEXT_SIZE];
    char text_4[ZY_MODL_SMD_TEXT_SIZE];
    unsigned char flag_1;
    unsigned char flag_2;
    unsigned char flag_3;
    char text_5[ZY_MODL_SMD_TEXT_SIZE];
    unsigned char flag_4;
} ZY_MODL_smcorner_data_t, *ZY_MODL_smcorner_data_p_t;

extern void ZY_MODL_init_smcorner_ufdata(ZY_MODL_smcorner_data_p_t data);
extern int ZY_MODL_create_smcorner(ZY_MODL_smcorner_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smcorner(zy_tag_t feature, ZY_MODL_smcorner_data_p_t data);
extern int ZY_MODL_ask_smcorner(zy_tag_t feature, ZY_MODL_smcorner_data_p_t data);

/* An edge rip: the sheet cut open along `edges[0]` (and, with `tangent`,
 * the chain of edges that continue it tangentially) by a rod of the gap's
 * diameter swept along them: the gap is `text_0` (text_mode 0) or
 * `text_1` (1), an expression of the work part; `text_2` and `option` are
 * kept.  An ask allocates `edges` (ZY_free) in the chain's order.  Not at
 * the earliest interface level. */
typedef struct ZY_MODL_ripedge_data_s {
    int num_edges;
    zy_tag_t *edges;
    unsigned char tangent;
    int text_mode;
    char text_0[ZY_MODL_SMD_TEXT_SIZE];
    char text_1[ZY_MODL_SMD_TEXT_SIZE];
    char text_2[ZY_MODL_SMD_TEXT_SIZE];
    int option;
} ZY_MODL_ripedge_data_t, *ZY_MODL_ripedge_data_p_t;

extern void ZY_MODL_init_ripedge_ufdata(ZY_MODL_ripedge_data_p_t data);
extern int ZY_MODL_create_ripedge(ZY_MODL_ripedge_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_ripedge(zy_tag_t feature, ZY_MODL_ripedge_data_p_t data);
extern int ZY_MODL_ask_ripedge(zy_tag_t feature, ZY_MODL_ripedge_data_p_t data);

/* A joggle: the strip of `face` beyond the joggle line lifted by two
 * opposite 90-degree bends.  The line is `curve` (num_points 0), or the
 * line through the two `points` (one point: through it along the first
 * bounding face's intersection with `face`).  The side of the line where
 * `point_b` lies moves; it goes towards `face`'s normal when `point_a`
 * lies on that side (reverse 0) or away from it (reverse 1).  The depth is
 * `joggle_value_4` (at least 2 radius + thickness), the inner radius
 * `joggle_value_6`; the other texts are checked and kept.  Texts are
 * expressions of the work part; NULL takes the units' default where the
 * field allows it (millimetres: spacing "8.8900", clearances "3.3020",
 * value 5 "6.350"; inches: "0.3500", "0.1300", "0.2500").  Failures come
 * back as codes, the model as before the call.  `tag` receives the body. */
typedef struct ZY_MODL_smjoggle_data_s {
    zy_tag_t face;
    zy_tag_t bound_face_1;
    zy_tag_t bound_face_2;
    zy_tag_t edge_1;
    zy_tag_t edge_2;
    zy_tag_t curve;
    double point_a[3];
    double point_b[3];
    int num_points;
    double points[2][3];
    unsigned char reverse;
    char *spacing;
    char *clearance_1;
    char *clearance_2;
    char *joggle_value_4;
    char *joggle_value_5;
    unsigned char use_defaults;
    unsigned char use_edge_2;
    char *joggle_value_6;
    char *joggle_value_7;
} ZY_MODL_smjoggle_data_t, *ZY_MODL_smjoggle_data_p_t;

extern int ZY_MODL_create_smjoggle(ZY_MODL_smjoggle_data_p_t data, zy_tag_t *tag);

/* A bend operation: the sheet bent along `edge`, a straight edge inside a
 * flat of the sheet (between two faces of one plane); the side of `face`
 * (or, with `face` 0, of the edge's second face when `second_face` is
 * set, else its first) turns by `value_text` degrees about the inner
 * radius `second_text` (expressions of the work part).  With a
 * `parent_feature` (a bend operation) its operation, edge, side, texts and
 * option are taken.  `operation` and `option` are kept. */
typedef int ZY_MODL_bend_operation_e_t;
typedef struct ZY_MODL_bend_operation_data_s {
    ZY_MODL_bend_operation_e_t operation;
    zy_tag_t edge;
    zy_tag_t face;
    unsigned char second_face;
    zy_tag_t parent_feature;
    char value_text[ZY_MODL_SMD_TEXT_SIZE];
    char second_text[ZY_MODL_SMD_TEXT_SIZE];
    unsigned char option;
} ZY_MODL_bend_operation_data_t, *ZY_MODL_bend_operation_data_p_t;

extern int ZY_MODL_create_bend_operation(ZY_MODL_bend_operation_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_bend_operation(zy_tag_t feature, ZY_MODL_bend_operation_data_p_t data);
extern int ZY_MODL_ask_bend_operation(zy_tag_t feature, ZY_MODL_bend_operation_data_p_t data);

/* A routed corner relief on the planar `base_face` between two flanges:
 * each corner is where its two edges (of the base face's body, in its
 * plane, of one flange, not tangent) meet; the offset circle (radius
 * `offset_radius` about `offset_point`, which lies in the base face's
 * plane) is cut through the sheet.  The four texts are expressions of the
 * work part that must exceed 1e-10, the offset distance not above the
 * radius.  The formable features of the body are unformed around the
 * creation and formed again to their states. */
typedef struct ZY_MODL_smrelief_data_s {
    zy_tag_t base_face;
    zy_tag_t cp1_edges[2];
    zy_tag_t cp2_edges[2];
    double offset_point[3];
    char *cp1_radius;
    char *cp2_radius;
    char *offset_radius;
    char *offset_distance;
} ZY_MODL_smrelief_data_t, *ZY_MODL_smrelief_data_p_t;

extern int ZY_MODL_create_smrelief(ZY_MODL_smrelief_data_p_t data, zy_tag_t *feature);

/* A bracket: a bent plate between `face_1` (planar) and `face_2`, which
 * meet along a straight line: `dimension_1` thick, `dimension_2` wide
 * along the line (centred where the first of `points_2` lies along it),
 * legs `dimension_3` on face_1 and `dimension_4` on face_2, inner radius
 * `dimension_5` (expressions of the work part, each above 0).  The first
 * of `points_2` lies on face_1 and the second on face_2; location 1 of
 * type 0 (at most 2 points) lies on face_1; a location of type 1 (a curve)
 * must keep off the faces' line.  The texts 6 and 7, the flags, the
 * option and `points_1` are kept by the host.  `tag` receives the
 * feature.  Under the mark "Create bracket (Zyapi)". */
typedef struct ZY_MODL_smbracket_location_s {
    int location_type;
    int num_points;
    union {
        double points[2][3];
        zy_tag_t curve;
        char *text;
    } location;
} ZY_MODL_smbracket_location_t, *ZY_MODL_smbracket_location_p_t;

typedef struct ZY_MODL_smbracket_data_s {
    zy_tag_t face_1;
    zy_tag_t face_2;
    unsigned char bracket_flag_1;
    ZY_MODL_smbracket_location_p_t location_1;
    ZY_MODL_smbracket_location_p_t location_2;
    char *dimension_1;
    char *dimension_2;
    char *dimension_3;
    char *dimension_4;
    char *dimension_5;
    unsigned char bracket_flag_2;
    char *bracket_text_6;
    char *bracket_text_7;
    unsigned char bracket_flag_3;
    int bracket_option;
    double points_1[2][3];
    double points_2[2][3];
} ZY_MODL_smbracket_data_t, *ZY_MODL_smbracket_data_p_t;

extern int ZY_MODL_create_smbracket(ZY_MODL_smbracket_data_p_t data, zy_tag_t *tag);

/* A punch: the region inside `curves` (closed, on `face`) pressed out of
 * the sheet's far side along the face's inward normal by the depth
 * `text_1` (an expression of the work part, read at each update; the
 * other texts are kept).  `punch_type` must be 0.  The punch point is the
 * curves' centroid (a new point object) when `use_centroid` is set (any
 * value but 0), else `point`.  Options outside 0 to 3 and flags other
 * than 0 and 1 are kept as 0.  An ask allocates `curves` (ZY_free).  Edit
 * and ask take the record first. */
typedef struct ZY_MODL_smpunch_data_s {
    int punch_option_1;
    int punch_option_2;
    int punch_type;
    zy_tag_t point;
    zy_tag_t face;
    int num_curves;
    zy_tag_t *curves;
    int reserved_1[3];
    char text_1[ZY_MODL_SMD_TEXT_SIZE];
    char text_2[ZY_MODL_SMD_TEXT_SIZE];
    char text_3[ZY_MODL_SMD_TEXT_SIZE];
    char text_4[ZY_MODL_SMD_TEXT_SIZE];
    char text_5[ZY_MODL_SMD_TEXT_SIZE];
    int reserved_2[6];
    unsigned char flag_1;
    unsigned char flag_2;
    unsigned char use_centroid;
} ZY_MODL_smpunch_data_t, *ZY_MODL_smpunch_data_p_t;

extern int ZY_MODL_create_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t feature);
extern int ZY_MODL_ask_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t feature);

/* A solid punch: `tool_body` pressed into the sheet of `target_face`: the
 * sheet loses what the tool occupies (the tool body is kept).  With
 * `thickness_type` 1 the `thickness` text is kept as given, else the
 * sheet's thickness behind the face is written ("%f").  The settings, the
 * face list and the flag are kept; an ask allocates `faces` (ZY_free). */
typedef struct ZY_MODL_solid_punch_data_s {
    int punch_option;
    int thickness_type;
    char thickness[ZY_MODL_SMD_TEXT_SIZE];
    zy_tag_t target_face;
    zy_tag_t tool_body;
    int setting_1;
    int setting_2;
    int num_faces;
    zy_tag_t *faces;
    unsigned char punch_flag;
} ZY_MODL_solid_punch_data_t, *ZY_MODL_solid_punch_data_p_t;

extern int ZY_MODL_create_solid_punch(ZY_MODL_solid_punch_data_p_t data, zy_tag_t *feature);
extern int ZY_MODL_edit_solid_punch(zy_tag_t feature, ZY_MODL_solid_punch_data_p_t data);
extern int ZY_MODL_ask_solid_punch(zy_tag_t feature, ZY_MODL_solid_punch_data_p_t data);

#ifdef __cplusplus
}
#endif

#endif
