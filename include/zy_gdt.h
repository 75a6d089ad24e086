/* Geometric tolerancing: tolerance features (a set of faces of a solid
 * tolerated as one feature: a hole, a shaft, a plane, a spline ...), their
 * feature control frames, datums, datum reference frames and size-like
 * tolerances, and the instances that show them in views.
 *
 * Booleans are one-byte booleans (bool).  Every record, array and string
 * that an operation hands out comes from the host allocator and is the
 * caller's: release the members of a record with ZY_GDT_free under its
 * record type (ZY_GDT_record_type_t) and then the record with ZY_free
 * (the limits-and-fits data and the datum reference frame are released
 * whole by ZY_GDT_free); plain arrays and strings with ZY_free.  Records
 * that ZY_GDT_init empties are the caller's.  Enumerations are plain ints
 * at the interface; the values below are binding.  Lengths are in the work
 * part's units. */
#ifndef ZY_GDT_H
#define ZY_GDT_H

#include <stdbool.h>

#include "zy_pd.h"
#include "zy_types.h"

ZY_BEGIN_C

/* ---- Enumerations ------------------------------------------------------- */

/* Tolerance types (0 to 15): 5 a feature control frame, 9 a directed
 * dimension; 6, 11, 12, 13 and 14 size-like tolerances; 0 to 4, 7, 8, 10 and
 * 15 datums and datum targets. */
typedef int ZY_GDT_tolerance_type_t;
#define ZY_GDT_FCF_TYPE 5
#define ZY_GDT_SIZE_TYPE 6
#define ZY_GDT_DIRECTED_DIMENSION_TYPE 9
#define ZY_GDT_WALL_THICKNESS_TYPE 11
#define ZY_GDT_DEPTH_TYPE 12
#define ZY_GDT_LIMITS_AND_FITS_TYPE 13
#define ZY_GDT_THREAD_TYPE 14

/* Feature types (0 to 32): 3 a hole, 4 a shaft (both cylindrical), 20 a
 * stepped shaft, 21 a stepped hole, 25 a thread, 28 to 32 splines and
 * gears (28 a spur gear, 29 a spline; 30 to 32 their major, minor and
 * pitch diameters).  docs/host/tol.md lists them all. */
typedef int ZY_GDT_feature_type_t;
#define ZY_GDT_HOLE_FEATURE 3
#define ZY_GDT_SHAFT_FEATURE 4
#define ZY_GDT_STEPPED_SHAFT_FEATURE 20
#define ZY_GDT_STEPPED_HOLE_FEATURE 21
#define ZY_GDT_GEAR_FEATURE 28
#define ZY_GDT_SPLINE_FEATURE 29

/* Pattern types (0 to 3). */
typedef int ZY_GDT_pattern_type_t;
#define ZY_GDT_NO_PATTERN 0
#define ZY_GDT_RADIAL_PATTERN 1
#define ZY_GDT_RECTANGULAR_PATTERN 2
#define ZY_GDT_ARBITRARY_PATTERN 3

typedef int ZY_GDT_characteristic_t;     /* 0 to 13 */
typedef int ZY_GDT_material_modifier_t;  /* 0 to 4 */
typedef int ZY_GDT_zone_shape_t;         /* 0 to 3 */
typedef int ZY_GDT_modifier_t;           /* 0 to 4 */
typedef int ZY_GDT_standard_t;           /* 0 to 6 */
typedef int ZY_GDT_tol_format_t;         /* 0 to 6 */
typedef int ZY_GDT_size_value_type_t;    /* 0 to 5 */
typedef int ZY_GDT_precedence_t;         /* 0 to 3 */
typedef int ZY_GDT_display_type_t;       /* 0 to 3 */
typedef int ZY_GDT_app_text_location_t;  /* 0 to 3 */
typedef int ZY_GDT_zone_modifier_t;      /* kinds 0 to 6 of ZY_GDT_modifier_data_s */

/* Keywords: ZY_GDT__MIN_KEYWORD to ZY_GDT__MAX_KEYWORD. */
typedef int ZY_GDT_keyword_t;
#define ZY_GDT__MIN_KEYWORD 0
#define ZY_GDT__MAX_KEYWORD 20

/* Association type of a datum identifier instance: 0 to 4 the host's; 5 the
 * host's 0 on an annotation that is an associative dimension. */
typedef int ZY_GDT_association_type_t;

/* Record kinds of ZY_GDT_init and ZY_GDT_free (0 to 28). */
typedef int ZY_GDT_record_type_t;
#define ZY_GDT_FCF_FRAME_RECORD 0                /* ZY_GDT_fcf_frame_s */
#define ZY_GDT_DATUM_IDENT_RECORD 1              /* ZY_GDT_datum_ident_parms_s */
#define ZY_GDT_DATUM_REF_RECORD 2                /* ZY_GDT_datum_ref_s */
#define ZY_GDT_DESCRIPTION_RECORD 3              /* ZY_GDT_description_s */
#define ZY_GDT_DIRECTED_DIMENSION_RECORD 4       /* ZY_GDT_directed_dimension_s */
#define ZY_GDT_FCF_RECORD 5                      /* ZY_GDT_fcf_parms_s */
#define ZY_GDT_MODIFIER_DATA_RECORD 6            /* ZY_GDT_modifier_data_s */
#define ZY_GDT_DATUM_MULTIPLE_RECORD 7           /* ZY_GDT_datum_multiple_parms_s */
#define ZY_GDT_SIZE_TOLERANCE_RECORD 8           /* ZY_GDT_size_tolerance_parms_s */
#define ZY_GDT_WORD_RECORD 9                     /* one 32-bit word */
#define ZY_GDT_SURFACE_RECORD 10                 /* ZY_GDT_surface_parms_s */
#define ZY_GDT_TARGET_POINT_RECORD 11            /* ZY_GDT_target_point_parms_s */
#define ZY_GDT_TARGET_LINE_RECORD 12             /* ZY_GDT_target_line_parms_s */
#define ZY_GDT_NO_RECORD 13                      /* none (ZY_GDT_free refuses it) */
#define ZY_GDT_TOLERANCE_VALUE_RECORD 14         /* ZY_GDT_tolerance_value_s */
#define ZY_GDT_TOLERANCE_ZONE_RECORD 15          /* ZY_GDT_tolerance_zone_s */
#define ZY_GDT_FEATURE_RECORD 16                 /* ZY_GDT_feature_parms_s */
#define ZY_GDT_TARGET_RECT_RECORD 17             /* ZY_GDT_target_rect_parms_s */
#define ZY_GDT_TARGET_DIA_RECORD 18              /* ZY_GDT_target_dia_parms_s */
#define ZY_GDT_TARGET_CYL_RECORD 19              /* ZY_GDT_target_cyl_parms_s */
#define ZY_GDT_TARGET_UDEF_RECORD 20             /* ZY_GDT_target_udef_parms_s */
#define ZY_GDT_ANNOTATION_TAGS_RECORD 21         /* ZY_GDT_annotation_tags_s */
#define ZY_GDT_CALLOUT_STRING_RECORD 22          /* ZY_GDT_callout_string_s */
#define ZY_GDT_DEPTH_TOLERANCE_RECORD 23         /* ZY_GDT_depth_tolerance_parms_s */
#define ZY_GDT_LIMITS_AND_FITS_DATA_RECORD 24    /* ZY_GDT_limits_and_fits_data_s */
#define ZY_GDT_DATUM_REF_FRAME_RECORD 25         /* ZY_GDT_datum_ref_frame_s */
#define ZY_GDT_THREAD_TOLERANCE_RECORD 26        /* ZY_GDT_thread_tolerance_parms_s */
#define ZY_GDT_MODL_DATA_RECORD 27               /* ZY_GDT_modl_data_s */
#define ZY_GDT_PRODUCT_ATT_RECORD 28             /* ZY_GDT_product_att_data_s */

/* ---- Records ------------------------------------------------------------ */

/* One tolerance value: its expression (NULL_TAG for a constant), the value
 * in the work part's units and the decimal places shown. */
typedef struct ZY_GDT_tolerance_value_s {
    zy_tag_t expression;
    double value;
    int decimal_places;
} ZY_GDT_tolerance_value_s;

/* The tolerance zone of one frame of a feature control frame.  A value of
 * its own (no expression) must be finite, above 0 and at most 1e6 part
 * units (1830084); decimal places here and in every tolerance value lie
 * between 0 and 9 (1830085).  Creation, additions and edits of frames and
 * zones refuse them and change nothing. */
typedef struct ZY_GDT_tolerance_zone_s {
    ZY_GDT_zone_shape_t zone_shape;
    int zone_flag; /* the host's, carried unchanged */
    zy_tag_t expression;
    double value;
    int decimal_places;
    ZY_GDT_material_modifier_t material_modifier;
} ZY_GDT_tolerance_zone_s;

/* The data blocks of the zone modifier kinds.  Kind 1 (per unit length)
 * and kind 2 (per unit area): five words; kind 3: an expression, its value
 * (handed out, not read), decimal places and a word carried unchanged;
 * kind 6: a tolerance value.  Kinds 0, 4 and 5 have no data. */
typedef struct ZY_GDT_unit_length_data_s {
    zy_tag_t second_expression; /* NULL_TAG when absent */
    zy_tag_t expression;
    int spare;
    int decimal_places;
    int second_decimal_places;
} ZY_GDT_unit_length_data_s;
typedef struct ZY_GDT_unit_area_data_s {
    zy_tag_t third_expression; /* NULL_TAG when absent */
    zy_tag_t first_expression;
    zy_tag_t second_expression;
    int decimal_places;
    int third_decimal_places;
} ZY_GDT_unit_area_data_s;
typedef struct ZY_GDT_kind3_data_s {
    zy_tag_t expression;
    double value;
    int decimal_places;
    int carried;
} ZY_GDT_kind3_data_s;

/* The modifiers of a tolerance zone (kinds 0 to 6, one entry each) and the
 * keywords of a frame, a tolerance or a feature. */
typedef struct ZY_GDT_modifier_data_s {
    int num_modifiers;
    ZY_GDT_zone_modifier_t *modifiers;
    ZY_GDT_kind3_data_s *kind3_data;
    ZY_GDT_unit_length_data_s *kind1_data;
    ZY_GDT_unit_area_data_s *kind2_data;
    void *kind4_data; /* released with a kind-4 entry; nothing fills it */
    ZY_GDT_tolerance_value_s *kind6_data;
    int num_keywords;
    ZY_GDT_keyword_t *keywords;
} ZY_GDT_modifier_data_s;

/* One datum reference of a frame: the datum (or a tolerance feature that
 * defines one) and the material modifiers applied to it. */
typedef struct ZY_GDT_datum_ref_s {
    zy_tag_t datum;
    ZY_GDT_material_modifier_t *modifiers;
    int num_modifiers;
} ZY_GDT_datum_ref_s;

/* A datum reference of a datum reference frame: as above, and a tag
 * carried unchanged (when every reference of a new frame has NULL_TAG
 * here the frame is made the quick way). */
typedef struct ZY_GDT_drf_datum_ref_s {
    zy_tag_t datum;
    ZY_GDT_material_modifier_t *modifiers;
    int num_modifiers;
    zy_tag_t datum_object;
} ZY_GDT_drf_datum_ref_s;

typedef struct ZY_GDT_fcf_frame_s {
    ZY_GDT_tolerance_zone_s *zone;
    ZY_GDT_datum_ref_s *primary; /* NULL when absent (counting stops at the first NULL) */
    ZY_GDT_datum_ref_s *secondary;
    ZY_GDT_datum_ref_s *tertiary;
    ZY_GDT_modifier_data_s *modifier_data;
} ZY_GDT_fcf_frame_s;

/* A feature control frame: one or two frames (the second is composite). */
typedef struct ZY_GDT_fcf_parms_s {
    ZY_GDT_characteristic_t characteristic;
    int num_frames;
    ZY_GDT_fcf_frame_s *frames;
} ZY_GDT_fcf_parms_s;

/* A datum reference frame.  Handed out, the record and everything in it
 * is released whole by ZY_GDT_free (ZY_GDT_DATUM_REF_FRAME_RECORD). */
typedef struct ZY_GDT_datum_ref_frame_s {
    char *first_text;  /* may be NULL */
    char *second_text; /* may be NULL */
    ZY_GDT_drf_datum_ref_s *primary;
    ZY_GDT_drf_datum_ref_s *secondary;
    ZY_GDT_drf_datum_ref_s *tertiary;
} ZY_GDT_datum_ref_frame_s;

typedef struct ZY_GDT_datum_ident_parms_s {
    char *label;
    int ident_value;
    bool flag;
} ZY_GDT_datum_ident_parms_s;

typedef struct ZY_GDT_datum_multiple_parms_s {
    int num_datums;
    zy_tag_t *datums;
    int multiple_value;
} ZY_GDT_datum_multiple_parms_s;

/* A feature's two description strings. */
typedef struct ZY_GDT_description_s {
    char *first_text;
    char *second_text;
} ZY_GDT_description_s;

/* A set of faces. */
typedef struct ZY_GDT_surface_parms_s {
    int num_faces;
    zy_tag_t *faces;
} ZY_GDT_surface_parms_s;

/* A geometric definition (kind 0 to 3); the values are the host's, carried
 * unchanged. */
typedef struct ZY_GDT_geometric_definition_s {
    int kind;
    int definition_value;
    double value;
    int kind3_value;
} ZY_GDT_geometric_definition_s;

/* A modelling-feature definition: the modelling features, the parameter
 * of theirs the tolerance feature stands on, and an occurrence (NULL_TAG,
 * a part occurrence or a linked feature). */
typedef struct ZY_GDT_modl_data_s {
    int num_features;
    zy_tag_t *features;
    int parameter;
    zy_tag_t occurrence;
} ZY_GDT_modl_data_s;

/* The parameters of a tolerance feature.  Given face sets rule out the
 * plain faces and the modelling data; given modelling data rules out the
 * plain faces. */
typedef struct ZY_GDT_feature_parms_s {
    int num_faces;
    zy_tag_t *faces;
    ZY_GDT_description_s *description;
    ZY_GDT_feature_type_t feature_type;
    ZY_GDT_pattern_type_t pattern_type;
    ZY_GDT_modifier_data_s *keyword_data; /* only its keywords count */
    int num_face_sets;                    /* 0, 1 or 2 */
    ZY_GDT_surface_parms_s **face_sets;
    ZY_GDT_geometric_definition_s geometric_definition;
    int num_modl_data;
    ZY_GDT_modl_data_s **modl_data;
} ZY_GDT_feature_parms_s;

/* A size tolerance; feature_size carries the feature's size on output. */
typedef struct ZY_GDT_size_tolerance_parms_s {
    ZY_GDT_size_value_type_t size_value_type;
    int size_reserved;
    double feature_size;
    zy_tag_t first_expression;
    double first_value;
    int first_decimal_places;
    zy_tag_t second_expression;
    double second_value; /* formats 4 and 5: |value| <= 1e-10 means one value */
    int second_decimal_places;
    ZY_GDT_tol_format_t tol_format;
    ZY_GDT_modifier_data_s *keyword_data;
    int decimal_places;
} ZY_GDT_size_tolerance_parms_s;

typedef struct ZY_GDT_depth_tolerance_parms_s {
    double feature_depth;
    zy_tag_t first_expression;
    double first_value;
    int first_decimal_places;
    zy_tag_t second_expression;
    double second_value;
    int second_decimal_places;
    ZY_GDT_tol_format_t tol_format;
    int decimal_places;
} ZY_GDT_depth_tolerance_parms_s;

/* A thread: unit 0 uses the first four fields, unit 1 the last. */
typedef struct ZY_GDT_thread_data_s {
    int unit0_number1;
    char *unit0_text1;
    int unit0_number2;
    char *unit0_text2;
    int unit1_number;
} ZY_GDT_thread_data_s;

typedef struct ZY_GDT_thread_tolerance_parms_s {
    ZY_GDT_thread_data_s *thread;
    ZY_GDT_modifier_data_s *keyword_data;
} ZY_GDT_thread_tolerance_parms_s;

typedef struct ZY_GDT_directed_dimension_s {
    int dimension_kind; /* 0 or 1 */
    ZY_GDT_size_tolerance_parms_s size;
    int directed_reserved2;
    ZY_GDT_surface_parms_s *surface;
    ZY_GDT_geometric_definition_s geometric_definition;
} ZY_GDT_directed_dimension_s;

/* The second form of a directed dimension. */
typedef struct ZY_GDT_directed_dimension1_s {
    int dimension_kind;
    ZY_GDT_size_tolerance_parms_s *size;
    int directed_reserved2;
    ZY_GDT_surface_parms_s *surface;
    ZY_GDT_geometric_definition_s geometric_definition;
} ZY_GDT_directed_dimension1_s;

typedef struct ZY_GDT_limits_and_fits_parms_s {
    char *metric_designation; /* NULL when not given */
    char *inch_designation;   /* NULL when not given */
    int inch_number;
    int metric_number;
    int decimal_places;
    ZY_GDT_display_type_t display_type;
} ZY_GDT_limits_and_fits_parms_s;

/* Released whole by ZY_GDT_free (ZY_GDT_LIMITS_AND_FITS_DATA_RECORD),
 * the size record's keyword data included. */
typedef struct ZY_GDT_limits_and_fits_data_s {
    ZY_GDT_limits_and_fits_parms_s *designation;
    ZY_GDT_size_tolerance_parms_s *size;
} ZY_GDT_limits_and_fits_data_s;

/* Datum targets. */
typedef struct ZY_GDT_target_point_parms_s {
    zy_tag_t point;
    double point_coords[3];
    zy_tag_t feature;
    int target_value;
} ZY_GDT_target_point_parms_s;
typedef struct ZY_GDT_target_line_parms_s {
    zy_tag_t start_point;
    zy_tag_t end_point;
    double start_coords[3];
    double end_coords[3];
    zy_tag_t feature;
    int target_value;
} ZY_GDT_target_line_parms_s;
typedef struct ZY_GDT_target_rect_parms_s {
    zy_tag_t feature;
    int target_value;
    zy_tag_t center;
    bool area_flag;
    int area_value;
    ZY_GDT_tolerance_value_s length;
    ZY_GDT_tolerance_value_s height;
    double center_coords[3];
} ZY_GDT_target_rect_parms_s;
typedef struct ZY_GDT_target_dia_parms_s {
    zy_tag_t feature;
    int target_value;
    zy_tag_t center;
    ZY_GDT_tolerance_value_s outer_diameter;
    ZY_GDT_tolerance_value_s inner_diameter; /* 0 for a full circle */
    bool area_flag;
    int area_value;
    double center_coords[3];
} ZY_GDT_target_dia_parms_s;
typedef struct ZY_GDT_target_cyl_parms_s {
    zy_tag_t feature;
    int target_value;
    zy_tag_t start_point;
    zy_tag_t end_point;
    double start_coords[3];
    double end_coords[3];
} ZY_GDT_target_cyl_parms_s;
typedef struct ZY_GDT_udef_trim_data_s {
    bool default_direction;
    double direction[3];
    int trim_option;
    double region_point[3];
} ZY_GDT_udef_trim_data_s;
typedef struct ZY_GDT_target_udef_parms_s {
    zy_tag_t feature;
    int target_value;
    zy_tag_t *curves;
    int num_curves;
    bool area_flag;
    ZY_GDT_udef_trim_data_s trim_data;
} ZY_GDT_target_udef_parms_s;

/* The annotation objects of a tolerancing object. */
typedef struct ZY_GDT_annotation_tags_s {
    zy_tag_t *first_tags;
    int num_first;
    zy_tag_t *second_tags;
    int num_second;
    zy_tag_t *text_tags;
    int num_text;
    int num_leaders;
} ZY_GDT_annotation_tags_s;

/* Leader terminators (ZY_GDT_leader_s.leader_type); any other value is
 * drawn without a terminator. */
typedef int ZY_GDT_leader_type_t;
#define ZY_GDT_LEADER_NON_TERMINATED 0
#define ZY_GDT_LEADER_DATUM 1
#define ZY_GDT_LEADER_ARROWHEAD 2
#define ZY_GDT_LEADER_DOT 3

/* One leader of a tolerancing annotation: segment 0 from first_segment_start
 * to first_segment_end, then one segment to each intermediate point in
 * order, ending on attach_object at terminator_point.  Points in part coordinates; arrow_angle in degrees.
 * The fields from `reserved` on are worked out when the leader is read and
 * not read by ZY_GDT_add_leader.  `points` from ZY_GDT_ask_leader is the
 * caller's (ZY_free). */
typedef struct ZY_GDT_leader_s {
    zy_tag_t view;
    zy_tag_t attach_object;
    double terminator_point[3];
    double first_segment_start[3];
    double first_segment_end[3];
    int num_points;
    double (*points)[3];
    ZY_GDT_leader_type_t leader_type;
    bool attached_at_start;
    bool leader_flag;
    bool spec_flag;
    double spec_length;
    double dot_size;
    double arrow_length;
    double arrow_angle;
    double spec_value;
    int stub_direction;
    zy_tag_t start_object;
    double second_segment_point[3];
    double second_segment_length;
    int line_color, line_font, line_width;
    int terminator_color, terminator_font, terminator_width;
    int reserved;
    int host_leader_type;
    int leader_flag_value;
    double terminator_point_copy[3];
    double direction_angle;       /* radians */
    double arrow_angle_radians;
    double terminator_size;
    double terminator_width_size;
} ZY_GDT_leader_s;

/* One callout string: its object, tolerance type and text. */
typedef struct ZY_GDT_callout_string_s {
    zy_tag_t object;
    ZY_GDT_tolerance_type_t type;
    char *string;
} ZY_GDT_callout_string_s;

/* Product attributes given for a spline or gear feature. */
typedef struct ZY_GDT_product_att_data_s {
    int num_attributes;
    ZY_PD_attribute_s *attributes;
} ZY_GDT_product_att_data_s;

/* ---- Records: emptying and release -------------------------------------- */

/* Sets the whole record of the kind to zero (kind 13: nothing); 1830016
 * for a kind outside 0 to 28. */
int ZY_GDT_init(ZY_GDT_record_type_t record_type, void *record);
/* Releases the allocated members of a record of the kind (kinds 24 and 25
 * the record too; a size record, kind 8, its keyword data); 1830016 for 13 or a kind outside 0 to 28. */
int ZY_GDT_free(ZY_GDT_record_type_t record_type, void *record);

/* ---- Objects ------------------------------------------------------------ */

/* Whether the tag names a tolerance feature, a datum reference frame
 * (false for anything else, a dead tag included). */
bool ZY_GDT_is_tolerance_feature(zy_tag_t tag);
bool ZY_GDT_is_datum_reference_frame(zy_tag_t tag);

/* ---- Tolerance features ----------------------------------------------------
 * Every export tests its feature (1830002 for a tag that is not a tolerance
 * feature) and writes its outputs only on success. */

/* A spline (feature type 29) or gear (28) from one product attribute of a
 * spline or gear class, whose values (module, number of teeth ...) give the
 * sizes: the complex feature and its major, minor and pitch sub-features.
 * Nothing is made and 0 returned for no attributes, a NULL array or another
 * feature type.  *features: a new array (ZY_free).  A refusal leaves
 * neither features nor attributes behind.  Not at the earliest level. */
int ZY_GDT_create_feature_with_product_att(ZY_GDT_feature_parms_s *parms, ZY_GDT_product_att_data_s *attributes,
                                           int *num_features, zy_tag_t **features);
/* *parms: a new record (ZY_GDT_free with ZY_GDT_FEATURE_RECORD, then
 * ZY_free); every patterned feature reports the arbitrary pattern. */
int ZY_GDT_ask_feature_parms(zy_tag_t feature, ZY_GDT_feature_parms_s **parms);
/* *faces: a new array (ZY_free); a retained feature has none. */
int ZY_GDT_ask_faces(zy_tag_t feature, int *num_faces, zy_tag_t **faces);
/* 1830064 for no faces, or faces of a stepped feature that are not coaxial. */
int ZY_GDT_set_faces(zy_tag_t feature, int num_faces, zy_tag_t *faces);
int ZY_GDT_ask_feature_type(zy_tag_t feature, int *feature_type);
/* *description: a new record (ZY_GDT_free with ZY_GDT_DESCRIPTION_RECORD,
 * then ZY_free). */
int ZY_GDT_ask_description(zy_tag_t feature, ZY_GDT_description_s **description);
/* The strings are copied: they stay the caller's. */
int ZY_GDT_set_description(zy_tag_t feature, ZY_GDT_description_s *description);
/* The features that name the face; *features: a new array (ZY_free).
 * 1105004 for a tag that is not a face.  Note the order: array, count. */
int ZY_GDT_ask_features_of_face(zy_tag_t face, zy_tag_t **features, int *num_features);
int ZY_GDT_is_feature_of_size(zy_tag_t feature, bool *is_feature_of_size);
/* Updates the features under the undo mark "update tolerance features";
 * NULL_TAG entries are skipped; a non-feature rolls the model back (1830002);
 * 1830065 inside an update. */
int ZY_GDT_update_features(int num_features, zy_tag_t *features);
/* Legacy GD&T symbols (type 25, subtype 4) and dimensions (type 26) made
 * into one tolerance feature; 1830020 for another object. */
int ZY_GDT_upgrade_legacy_feature(int num_objects, zy_tag_t *objects, int upgrade_value_2, int upgrade_value_1,
                                  int reserved, double *upgrade_values, int *upgrade_pair, zy_tag_t *feature);
/* A feature, datum or datum reference frame that outlived its faces.  No
 * initialisation check. */
int ZY_GDT_is_retained(zy_tag_t object, bool *is_retained);
/* The knowledge class name of a tolerancing object: a new string (ZY_free). */
int ZY_GDT_ask_gdt_object_dfa_file(zy_tag_t object, char **class_name);
/* The feature of a tolerancing object (NULL_TAG for an object of none). */
int ZY_GDT_ask_tol_feat_tag(zy_tag_t object, zy_tag_t *feature);
/* *attributes: a new array (ZY_free), NULL for none.  Not at the earliest
 * level. */
int ZY_GDT_ask_product_attributes(zy_tag_t feature, int *num_attributes, zy_tag_t **attributes);

/* ---- Instances, tables and display ------------------------------------------ */

/* Tolerance types 5, 6, 9, 11 and 12 make a size instance: a dimension of
 * `object` (a circular edge of the feature's faces) that follows the model;
 * any other type a datum label on `object`, a linear or circular edge
 * (1830023 otherwise).  A NULL_TAG view places it by the origin alone.  A
 * dead feature tag, a spline or gear complex feature or sub-feature: 0 and
 * nothing made. */
int ZY_GDT_create_instance(int tolerance_type, zy_tag_t feature, zy_tag_t view, zy_tag_t object, double origin[3],
                           double label_point[3], zy_tag_t *instance);
/* A table listing the feature's tolerances (its description first while
 * the feature information is shown).  Not at the earliest level. */
int ZY_GDT_create_table_instance(zy_tag_t feature, zy_tag_t view, double origin[3], zy_tag_t *instance);
/* *instances: a new array (ZY_free). */
int ZY_GDT_ask_tol_feat_instance(zy_tag_t feature, int *num_instances, zy_tag_t **instances);
/* 1830004 for a tag that is not an instance. */
int ZY_GDT_ask_tol_feat_of_instance(zy_tag_t instance, zy_tag_t *feature);
/* The table (note) a table instance shows; NULL_TAG for another instance.
 * Not at the earliest level. */
int ZY_GDT_ask_table_of_instance(zy_tag_t instance, zy_tag_t *table);
/* Whether instances show the feature information (process-wide; default
 * false); setting it updates every instance. */
int ZY_GDT_set_instance_display_information(bool show);
int ZY_GDT_ask_instance_display_information(bool *show);
/* The display of tolerance indexes (process-wide, the host's kind; default
 * 0).  No initialisation check. */
int ZY_GDT_set_index_display(int index_display);
int ZY_GDT_ask_index_display(int *index_display);
/* A face's index, given when a feature first names it (kept with the part);
 * -1 and 1105004 for a face no feature named. */
int ZY_GDT_ask_face_index(zy_tag_t face, int *index);
int ZY_GDT_ask_face_from_index(int index, zy_tag_t *face);
/* The text of a face's indexes: a new string (ZY_free); 1105004 for a tag
 * that is not a face.  No initialisation check. */
int ZY_GDT_ask_face_index_string(zy_tag_t face, char **index_string);

/* ---- Datums of instances, datum reference frames ---------------------------- */

/* The datum identifier instances associated with an instance (type 248,
 * subtype 0; 1830046 otherwise); *datums: a new array (ZY_free). */
int ZY_GDT_ask_associated_datums(zy_tag_t object, zy_tag_t **datums, int *num_datums);
/* ZY_GDT_association_type_t of a datum identifier instance (1830048 for
 * another object). */
int ZY_GDT_ask_association_type(zy_tag_t instance, int *type);
/* A datum reference frame in the work part, under the visible undo mark
 * "Datum Reference Frame Creation" (rolled back on a refusal). */
int ZY_GDT_create_drf(ZY_GDT_datum_ref_frame_s *frame_data, zy_tag_t *drf);

/* ---- Datums -----------------------------------------------------------------
 * A datum belongs to a tolerance feature, which is a datum while it owns
 * one.  A datum identifier carries a label ("A"); a multiple datum combines
 * datums.  Where an export takes "a datum", a tolerance feature that is a
 * datum may stand for its datum (1830069 for anything else); where it takes
 * "a datum object" only a datum will do (1830068).  Labels, arrays and
 * records handed out are the caller's (ZY_free; records ZY_GDT_free first).
 * None of these sets an undo mark: the changes go with the caller's marks. */

/* A tolerance feature of the parameters and its datum identifier; *datum
 * the datum.  1830022 for a NULL or empty label or one over 132 bytes
 * (one line of drafting text); 1830086 for a label
 * another datum of the part carries (one label per datum: the same holds
 * for the adds and sets below).  Feature types 28 to 32:
 * 0 and nothing made (at the earliest level the conversion refuses them:
 * 1830008). */
int ZY_GDT_create_datum_identifier(ZY_GDT_feature_parms_s *feature_parms, ZY_GDT_datum_ident_parms_s *ident,
                                   zy_tag_t *datum);
/* The feature gets a datum identifier; a NULL record changes nothing. */
int ZY_GDT_add_datum_identifier(zy_tag_t feature, ZY_GDT_datum_ident_parms_s *ident);
/* The datum (or the feature's datum) becomes the identifier; NULL on a
 * feature deletes its datum (1810050 when it has none), on a datum object
 * 1105005.  1830067 for a feature of several datums. */
int ZY_GDT_set_datum_identifier(zy_tag_t datum, ZY_GDT_datum_ident_parms_s *ident);
/* 1830071 for a datum that is not an identifier. */
int ZY_GDT_ask_datum_ident_parms(zy_tag_t datum, ZY_GDT_datum_ident_parms_s **ident);
/* Returns 0 and changes nothing (kept for old programs). */
int ZY_GDT_add_datum_to_feature(zy_tag_t feature, zy_tag_t datum);
/* A multiple datum of the given datum features (1810008 for none, 1105005
 * for a tag that is not a datum feature); the caller's array holds its
 * feature tags again on return, whatever the result. */
int ZY_GDT_create_datum_multiple(ZY_GDT_feature_parms_s *feature_parms, ZY_GDT_datum_multiple_parms_s *multiple,
                                 zy_tag_t *datum);
/* New members: 1830024 for a feature without a multiple datum, 1810043 for
 * a retained feature, 1105005 for a member that is no datum. */
int ZY_GDT_set_datum_multiple(zy_tag_t datum, ZY_GDT_datum_multiple_parms_s *multiple);
/* The members as their tolerance features (retained ones left out);
 * 1830070 for a member that is gone. */
int ZY_GDT_ask_datum_multiple_parms(zy_tag_t feature, ZY_GDT_datum_multiple_parms_s **multiple);
int ZY_GDT_ask_label_of_datum(zy_tag_t datum, char **label);
/* 1830022 for a NULL or empty label or one over 132 bytes; 1830041 for a
 * feature that is no datum;
 * 1830086 for a label another datum of the part carries. */
int ZY_GDT_set_datum_label(zy_tag_t datum, char *label);
/* The first datum object of the display part labelled exactly so
 * (case-sensitive); NULL_TAG and 0 for none; 1830022 for a NULL label. */
int ZY_GDT_ask_datum_by_label(char *label, zy_tag_t *datum);
/* The same, giving the tolerance feature. */
int ZY_GDT_ask_datum_of_label(char *label, zy_tag_t *feature);
int ZY_GDT_is_datum(zy_tag_t feature, bool *is_datum);
int ZY_GDT_is_datum_target(zy_tag_t feature, bool *is_datum_target);
/* *datums: a new array (ZY_free), NULL for none. */
int ZY_GDT_ask_datums_of_feature(zy_tag_t feature, zy_tag_t **datums, int *num_datums);
/* 1830070 for a datum without a feature. */
int ZY_GDT_ask_feature_of_datum(zy_tag_t datum, zy_tag_t *feature);
/* The feature control frames whose datum references name the datum;
 * *referencers a new array (ZY_free), NULL for none. */
int ZY_GDT_ask_datum_referencers(zy_tag_t datum, int *num_referencers, zy_tag_t **referencers);
/* Datum keywords: 1, and 17 to 19 (a thread's major, minor and pitch
 * diameter) on a datum of a thread feature only (1830066 otherwise, nothing
 * changed); an empty list clears them.  *keywords: a new array (ZY_free). */
int ZY_GDT_ask_datum_keywords(zy_tag_t datum, int *num_keywords, ZY_GDT_keyword_t **keywords);
int ZY_GDT_set_datum_keywords(zy_tag_t datum, int num_keywords, ZY_GDT_keyword_t *keywords);

/* ---- Feature control frames -------------------------------------------------
 * A frame states one characteristic, a tolerance zone and up to three datum
 * references, in one frame or (composite) two.  Every change of a frame
 * re-specifies its feature with all of its frames; a refused change leaves
 * the feature as it was.  1830005 for a tag that is not a frame. */

/* A feature of the parameters with its first frame, under the undo mark
 * "Tolerance Feature Creation".  Feature types 28 to 32: 0 and nothing made
 * (at the earliest level the conversion refuses them: 1830008).  The record's radial and rectangular
 * patterns become the arbitrary one. */
int ZY_GDT_create_fcf(ZY_GDT_feature_parms_s *feature_parms, ZY_GDT_fcf_parms_s *fcf_parms, zy_tag_t *feature,
                      zy_tag_t *fcf);
/* 1830050 for a frame the feature cannot carry; 1830017 for three frames. */
int ZY_GDT_add_fcf(zy_tag_t feature, ZY_GDT_fcf_parms_s *fcf_parms, zy_tag_t *fcf);
/* New parameters; the appended text and profile data stay. */
int ZY_GDT_set_fcf(zy_tag_t fcf, ZY_GDT_fcf_parms_s *fcf_parms);
/* *fcf_parms: a new record (ZY_GDT_free with ZY_GDT_FCF_RECORD, then ZY_free). */
int ZY_GDT_ask_fcf_parms(zy_tag_t fcf, ZY_GDT_fcf_parms_s **fcf_parms);
/* The feature's frames in their order; *fcfs a new array (ZY_free). */
int ZY_GDT_ask_fcf_tags(zy_tag_t feature, int *num_fcfs, zy_tag_t **fcfs);
int ZY_GDT_ask_characteristic(zy_tag_t fcf, ZY_GDT_characteristic_t *characteristic);
/* The new characteristic is read from *characteristic. */
int ZY_GDT_set_characteristic(zy_tag_t fcf, ZY_GDT_characteristic_t *characteristic);
int ZY_GDT_is_composite_tolerance(zy_tag_t fcf, bool *is_composite);
/* Frames count from 1 (1830017 below 1 or beyond the frames); *modifiers
 * NULL for a zone without modifiers. */
int ZY_GDT_ask_tolerance_zone(zy_tag_t fcf, int frame_number, ZY_GDT_tolerance_zone_s **zone,
                              ZY_GDT_modifier_data_s **modifiers);
/* One zone (and modifier record, or NULL for none) per frame; entries
 * beyond the frames are ignored. */
int ZY_GDT_set_tolerance_zones(zy_tag_t fcf, int num_zones, ZY_GDT_tolerance_zone_s *zones,
                               ZY_GDT_modifier_data_s *modifiers);
/* Profile data of a profile characteristic (1830028 otherwise): the first
 * frame's profile type (0 to 3) and, for type 3, the disposition value in
 * the part's units, which must lie between 0 and the zone's tolerance
 * (1830029).  1830033 for a type the standard or coplanar faces refuse. */
int ZY_GDT_ask_profile_tol_data(zy_tag_t fcf, int *profile_type, ZY_GDT_tolerance_value_s *value);
int ZY_GDT_set_profile_tol_data(zy_tag_t fcf, int profile_type, ZY_GDT_tolerance_value_s *value);
/* Appended text of a frame, a dimension or the dimension a feature's size
 * instance shows (1830034 for none), at a location 0 to 3 (1105005
 * otherwise); 1105004 for another object.  *text: a new array of new
 * strings (ZY_free_string_array). */
int ZY_GDT_ask_appended_text(zy_tag_t object, ZY_GDT_app_text_location_t location, int *num_lines, char ***text);
int ZY_GDT_set_appended_text(zy_tag_t object, ZY_GDT_app_text_location_t location, int num_lines, char **text);
/* The kinds of tolerance the feature carries, in this order: 5 for its
 * frames, its datum's kind, 6, 13 or 14 for its size, limits-and-fits or
 * thread tolerance, 9 for its directed dimension, 12 for its depth
 * tolerance; *types a new array (ZY_free). */
int ZY_GDT_ask_tolerance_types(zy_tag_t feature, int *num_types, ZY_GDT_tolerance_type_t **types);
/* The feature's size-like tolerance objects and their types. */
int ZY_GDT_ask_tolerances(zy_tag_t feature, zy_tag_t **tolerances, int *num_tolerances,
                          ZY_GDT_tolerance_type_t **types);
/* 1830007 for a type without tolerance object; NULL_TAG and 0 for none. */
int ZY_GDT_ask_tolerance(zy_tag_t feature, ZY_GDT_tolerance_type_t type, zy_tag_t *tolerance);
/* The frame (and its feature) or the feature a tolerance index names, in
 * the work part: indexes number features and frames in creation order and
 * are kept with the part.  1830036 for an index of nothing. */
int ZY_GDT_ask_tolerance_from_index(int index, zy_tag_t *feature, zy_tag_t *tolerance);

/* ---- Size tolerances --------------------------------------------------------
 * Held by the feature itself (no separate object).  Refusals: 1830002 not a
 * tolerance feature, 1830050 a tolerance the feature cannot take (nothing
 * changes).  The size handed out is the one the feature measures on its
 * faces now: a cylinder's diameter, the width between two parallel planes. */
/* A new feature with the size tolerance; spline and gear feature types make
 * nothing and return 0 (not at the earliest level).  A refused tolerance
 * leaves the feature made and returns its code. */
int ZY_GDT_create_size_tolerance(ZY_GDT_feature_parms_s *feature_parms, ZY_GDT_size_tolerance_parms_s *size_parms,
                                 zy_tag_t *feature);
/* 1830003 when the feature has a size tolerance already. */
int ZY_GDT_add_size_tolerance(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s *size_parms);
/* NULL removes the size tolerance (1810053 when there is none).  A size
 * value type 2 is kept as such. */
int ZY_GDT_set_size_tolerance_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s *size_parms);
/* *size_parms: a new record with the feature's size (ZY_GDT_free with
 * ZY_GDT_SIZE_TOLERANCE_RECORD, then ZY_free), NULL for none. */
int ZY_GDT_ask_size_tolerance_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s **size_parms);
/* Always NULL_TAG for a tolerance feature. */
int ZY_GDT_ask_size_tolerance_tag(zy_tag_t feature, zy_tag_t *size_tolerance);
/* True for a size, limits-and-fits or thread tolerance. */
int ZY_GDT_has_size_tolerance(zy_tag_t feature, bool *has_size_tolerance);

/* ---- Thread tolerances -------------------------------------------------------
 * On a thread feature only (1830073).  A metric part's thread (unit 0) takes
 * two tolerance grades 3 to 9 and two positions e, f, g, h, G or H (6g:
 * unit0_number1 6, unit0_text1 "g", and the same for the second pair); an
 * inch part's thread (unit 1) a class 1 to 3.  Anything else is 1830072 and
 * changes nothing.  NULL removes the size-like tolerance and the depth on
 * it; a feature without one stays as it is. */
int ZY_GDT_set_thread_tolerance_parms(zy_tag_t feature, ZY_GDT_thread_tolerance_parms_s *thread);
/* *thread: a new record (ZY_GDT_free with ZY_GDT_THREAD_TOLERANCE_RECORD,
 * then ZY_free), NULL when the feature has no thread tolerance. */
int ZY_GDT_ask_thread_tolerance_parms(zy_tag_t feature, ZY_GDT_thread_tolerance_parms_s **thread);

/* ---- Depth tolerances and directed dimensions -------------------------------
 * A depth tolerance stands on a size tolerance: given to a feature without
 * one, it changes nothing and returns 0; removing the size tolerance removes
 * it.  NULL removes it (1810053 when there is none).  A value driven by an
 * expression is kept as the expression; a constant as its value.  The
 * depth handed out is measured now: the extent of the feature's first
 * cylindrical face along its axis.  1830050 when the feature cannot take
 * a depth (holes, stepped holes and threads can). */
int ZY_GDT_set_depth_tolerance_parms(zy_tag_t feature, ZY_GDT_depth_tolerance_parms_s *depth);
/* *depth: a new record (ZY_free), NULL for none. */
int ZY_GDT_ask_depth_tolerance_parms(zy_tag_t feature, ZY_GDT_depth_tolerance_parms_s **depth);
int ZY_GDT_has_depth_tolerance(zy_tag_t feature, bool *has);
/* The dimension's faces (of one set) are held by name and follow the model;
 * 1830050 when the faces are the feature's own, 1830006 for a tag that is
 * no face of the part. */
int ZY_GDT_set_directed_dimension(zy_tag_t feature, ZY_GDT_directed_dimension_s *directed);
/* *directed: a new record, NULL for none (ZY_GDT_free with
 * ZY_GDT_DIRECTED_DIMENSION_RECORD, then ZY_free); its size field is the
 * least distance between the feature's faces and the dimension's, now;
 * 1830083 when one of the dimension's faces is gone. */
int ZY_GDT_ask_directed_dimension(zy_tag_t feature, ZY_GDT_directed_dimension_s **directed);
/* The same with the size tolerance in a record of its own.  Release its
 * size (ZY_GDT_free with ZY_GDT_SIZE_TOLERANCE_RECORD, then ZY_free), its
 * surface (ZY_GDT_free with ZY_GDT_SURFACE_RECORD, then ZY_free) and the
 * record (ZY_free). */
int ZY_GDT_ask_directed_dimension1(zy_tag_t feature, ZY_GDT_directed_dimension1_s **directed);
int ZY_GDT_has_directed_dimension(zy_tag_t feature, bool *has);

/* ---- Limits and fits -----------------------------------------------------------
 * A designation in the part's units turned into the two deviations of the
 * feature's size by the host's tables (docs/host/tol.md): in a metric part
 * an ISO 286 hole or shaft designation, its letters and grade ("H" with
 * metric_number 7, or "H7" with 0), sizes up to 500 mm; in an inch part an
 * ANSI B4.1 class ("RC" with inch_number 4, or "RC4") of a hole or shaft.
 * Refusals, in this order, the feature unchanged: 1830002 not a tolerance
 * feature; 1830059 NULL; 1830056 a feature type other than 1 to 4; metric
 * part: 1830058 an inch designation given, 1830059 no metric one; inch
 * part: 1830057 neither a hole nor a shaft, 1830060 under standard 3,
 * 1830059 no inch designation; 1830061 no values in the tables; 1830050
 * the rule table's refusal.  In an inch part the record takes the metric
 * equivalent designation and number of the hole's or shaft's set: its
 * previous metric_designation is released when this library allocated it
 * and left to the caller otherwise; the new one is the caller's
 * (ZY_free). */
int ZY_GDT_set_limits_and_fits_tolerance_parms(zy_tag_t feature, ZY_GDT_limits_and_fits_parms_s *limits_and_fits);
/* *data: a new record with the feature's size now, released whole by
 * ZY_GDT_free (ZY_GDT_LIMITS_AND_FITS_DATA_RECORD); 1830062 and NULL for a
 * feature without a limits-and-fits tolerance. */
int ZY_GDT_ask_limits_and_fits_tolerance_parms(zy_tag_t feature, ZY_GDT_limits_and_fits_data_s **data);
int ZY_GDT_has_limits_and_fits_tolerance(zy_tag_t feature, bool *has);
/* Fills data->size from data->designation and the feature's size now
 * (values 0 when the tables have none); a NULL record, or one whose size is
 * set, is left alone (0); a NULL designation is 1105005.  The feature does
 * not change; the record stays the caller's. */
int ZY_GDT_set_size_data(zy_tag_t feature, ZY_GDT_limits_and_fits_data_s *data);

/* ---- Structure of features --------------------------------------------------
 * Arrays handed out are new (ZY_free); 1830002 for a tag that is not a
 * tolerance feature.  A spline or gear (complex feature) has its major,
 * minor and pitch diameters as sub-features; the super feature of a
 * sub-feature is its complex feature. */
int ZY_GDT_ask_sub_features(zy_tag_t feature, int *num_subfeatures, zy_tag_t **subfeatures);
int ZY_GDT_ask_super_feature(zy_tag_t feature, zy_tag_t *super_feature);
int ZY_GDT_is_linked_feature(zy_tag_t feature, bool *is_linked);
int ZY_GDT_ask_linked_features(zy_tag_t feature, int *num_linked, zy_tag_t **linked);
int ZY_GDT_is_complex_feature(zy_tag_t feature, bool *is_complex);
int ZY_GDT_is_complex_sub_feature(zy_tag_t feature, bool *is_complex_sub_feature);
/* 1830055 for a feature that is not a complex sub-feature. */
int ZY_GDT_ask_complex_feature(zy_tag_t subfeature, zy_tag_t *complex_feature);
/* 1830054 for a feature that is not a complex feature. */
int ZY_GDT_ask_complex_sub_features(zy_tag_t complex_feature, int *num_subfeatures, zy_tag_t **subfeatures);
/* The diameter sub-features (1830054 and NULL_TAG for a feature that is not
 * complex); not at the earliest interface level. */
int ZY_GDT_ask_major_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t *subfeature);
int ZY_GDT_ask_minor_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t *subfeature);
int ZY_GDT_ask_pitch_dia_feature_of_spline_gear(zy_tag_t feature, zy_tag_t *subfeature);
/* Modelling-based features stand on modelling features (their modelling
 * data).  1830074 for no modelling data; made and changed under the undo
 * mark "Modeling Based Tolerance Feature Creation". */
int ZY_GDT_is_modl_based(zy_tag_t feature, bool *is_modl_based);
int ZY_GDT_create_modl_based_feature(ZY_GDT_feature_parms_s *parms, int *num_features, zy_tag_t **features);
/* *modl_data: records (ZY_GDT_free with ZY_GDT_MODL_DATA_RECORD, then
 * ZY_free) in an array (ZY_free). */
int ZY_GDT_ask_modl_data(zy_tag_t feature, int *num_modl_data, ZY_GDT_modl_data_s ***modl_data);
int ZY_GDT_set_modl_data(zy_tag_t feature, int num_modl_data, ZY_GDT_modl_data_s **modl_data);
/* The modelling features of the rules whose first feature is loaded. */
int ZY_GDT_ask_modl_features(zy_tag_t feature, int *num_features, zy_tag_t **features);
/* A feature without a definition answers a zeroed record of kind 0
 * (ZY_free).  A region (kind 3) names two solid bodies of the part that
 * share volume: 1105005 when one is missing, 1830040 otherwise. */
int ZY_GDT_has_geometric_definition(zy_tag_t feature, bool *has_definition);
int ZY_GDT_ask_geometric_definition(zy_tag_t feature, ZY_GDT_geometric_definition_s **definition);
int ZY_GDT_set_geometric_definition(zy_tag_t feature, ZY_GDT_geometric_definition_s *definition);
/* Process-wide: how regions are drawn (1830039, nothing set, for a
 * thickness or distance not above 0), and the edge-selection kind. */
int ZY_GDT_set_region_parameters(double thickness, bool crosshatch, double crosshatch_angle,
                                 double crosshatch_distance);
int ZY_GDT_set_non_feature_edge_selection(int selection);
int ZY_GDT_ask_non_feature_edge_selection(int *selection);
/* A wall thickness: its size is the least distance between the feature's
 * two face sets now.  1830053 when the feature is no wall thickness;
 * 1830050 when the feature cannot take one (slots and tabs can); NULL
 * removes the tolerance and keeps the wall thickness.  A refused
 * tolerance leaves the created feature made. */
int ZY_GDT_create_wall_thickness(ZY_GDT_feature_parms_s *parms, ZY_GDT_size_tolerance_parms_s *size_tolerance,
                                 zy_tag_t *feature);
int ZY_GDT_has_wall_thickness(zy_tag_t feature, bool *has_wall_thickness);
int ZY_GDT_ask_wall_thickness_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s **size_tolerance);
int ZY_GDT_set_wall_thickness_parms(zy_tag_t feature, ZY_GDT_size_tolerance_parms_s *size_tolerance);

/* ---- The part's keyword table -----------------------------------------------
 * 0 to 20 the system keywords, from 21 on the part's own; 1950005 for a
 * tag that is not a part, 1950011 for a keyword the table lacks.  Names
 * and texts handed out: new strings (ZY_free). */
int ZY_GDT_is_user_defined_keyword(zy_tag_t part, ZY_GDT_keyword_t keyword, bool *is_user_defined);
int ZY_GDT_ask_keyword_name(zy_tag_t part, ZY_GDT_keyword_t keyword, char **name);
int ZY_GDT_ask_keyword_text(zy_tag_t part, char *keyword_name, char **text);
/* The text is stored with the part. */
int ZY_GDT_set_keyword_text(zy_tag_t part, char *keyword_name, char *keyword_text);

/* ---- Leaders and annotation tags ------------------------------------------
 * Objects that carry leaders: tolerance instances (type 248 subtype 0)
 * without associated datum labels, datum target instances and datum labels
 * of association type 1; an instance shown by a dimension, or by nothing,
 * has none of its own.  Codes: 1830042 a leader index outside 0 to count -
 * 1, 1830043 a leader attached at its first segment, 1830044 an object
 * that takes no new leader, 1830045 the last leader, 1830046 not an
 * instance of type 248 subtype 0, 1830047 a view that is not a member view
 * of the object's drawing, 641003 a part of release 18. */
int ZY_GDT_ask_num_leaders(zy_tag_t object, int *num_leaders);
int ZY_GDT_ask_leader(zy_tag_t object, int index, ZY_GDT_leader_s *leader);
/* leader->view is set to NULL_TAG unless the object lies on a drawing sheet. */
int ZY_GDT_add_leader(zy_tag_t object, ZY_GDT_leader_s *leader);
int ZY_GDT_remove_leader(zy_tag_t object, int index);
/* *tags: arrays the caller releases with ZY_GDT_free (ZY_GDT_ANNOTATION_TAGS_RECORD). */
int ZY_GDT_ask_annotation_tags(zy_tag_t object, ZY_GDT_annotation_tags_s *tags);
/* The geometry (types 3, 5, 70) and the annotations (25, 26, 165) an
 * instance's annotation is made of; new arrays (ZY_free), NULL and 0 on a
 * failure. */
int ZY_GDT_ask_tags(zy_tag_t object, zy_tag_t **geometry, int *num_geometry, zy_tag_t **annotations,
                    int *num_annotations);

/* ---- Datum targets -------------------------------------------------------
 * A target is a tolerance feature that carries a datum of a target kind
 * (point, line, rectangular, circular or annular, cylindrical and
 * user-defined area) for the datum feature parms->feature names.  The
 * rectangular, circular and user-defined areas get an area body (a sheet of
 * the datum feature's faces trimmed to the area and thickened by the region
 * thickness) unless area_flag is set.  Codes: 1810066 no datum feature,
 * 1810067 a feature that is no datum, 1810048 a rectangle's length or
 * height below 1e-10, 1810063 an inner diameter not below the outer one,
 * 875045 no curves, 1810089 no frame at the centre, 875047, 875148 and
 * 875187 a user-defined area's sheet, trim and thickening; 1105004 an
 * inquiry on a target of another kind.  Records handed out are the
 * caller's (ZY_GDT_free with their record kind, then ZY_free). */
int ZY_GDT_create_target_point(ZY_GDT_target_point_parms_s *parms, zy_tag_t *target);
int ZY_GDT_create_target_line(ZY_GDT_target_line_parms_s *parms, zy_tag_t *target);
int ZY_GDT_create_target_rect_area(ZY_GDT_target_rect_parms_s *parms, zy_tag_t *target);
int ZY_GDT_create_target_dia_area(ZY_GDT_target_dia_parms_s *parms, zy_tag_t *target);
int ZY_GDT_create_target_cyl_area(ZY_GDT_target_cyl_parms_s *parms, zy_tag_t *target);
int ZY_GDT_create_target_udef_area(ZY_GDT_target_udef_parms_s *parms, zy_tag_t *target);
int ZY_GDT_ask_target_point_parms(zy_tag_t target, ZY_GDT_target_point_parms_s **parms);
int ZY_GDT_ask_target_line_parms(zy_tag_t target, ZY_GDT_target_line_parms_s **parms);
int ZY_GDT_ask_target_rect_parms(zy_tag_t target, ZY_GDT_target_rect_parms_s **parms);
int ZY_GDT_ask_target_dia_parms(zy_tag_t target, ZY_GDT_target_dia_parms_s **parms);
int ZY_GDT_ask_target_cyl_parms(zy_tag_t target, ZY_GDT_target_cyl_parms_s **parms);
int ZY_GDT_ask_target_udef_parms(zy_tag_t target, ZY_GDT_target_udef_parms_s **parms);
int ZY_GDT_ask_datum_of_target(zy_tag_t target, zy_tag_t *datum);
/* *targets: a new array (ZY_free); NULL and 0 for none. */
int ZY_GDT_ask_targets_of_datum(zy_tag_t datum, int *num_targets, zy_tag_t **targets);
/* The crosshatch of a datum label's area: angle (degrees) and distance. */
int ZY_GDT_ask_target_area_xhatch(zy_tag_t instance, double *angle, double *distance);
int ZY_GDT_set_target_area_xhatch(zy_tag_t instance, double angle, double distance);

/* ---- Tolerance-analysis export ------------------------------------------------
 * ZY_GDT_export writes the tolerance features that the objects name
 * (tolerance features, feature control frames, instances; each feature
 * once, in the order first named; count 0: every feature of the work part)
 * as one XML document of root "tolerance_export" to the file `data` names
 * (a ZY_GDT_export_data_s), and gives the number of features written in
 * *result (0 on every failure).  The file is written whole or not at all;
 * it is never a name of a type that holds a part (1020038), and a file
 * already there must be an earlier export (1020002, a directory too); the
 * file layer's other codes for names it cannot write.  Codes: 1105004 count below 0,
 * 1105005 NULL objects with a count, 1105006 a NULL record or a NULL, empty
 * or longer than ZY_MAX_FSPEC_SIZE file name, 1105007 NULL result, 1830002
 * an object that names no tolerance feature (nothing written). */
typedef struct ZY_GDT_export_data_s {
    const char *file_name;
} ZY_GDT_export_data_t, ZY_GDT_export_data_s;
int ZY_GDT_export(int count, zy_tag_t *objects, void *data, int *result);

/* ---- Exporting drawings -------------------------------------------------------
 * ZY_GDT_export_drawings copies drawings of the work part into `target`,
 * another loaded part: each drawing with its sheet and member views (their
 * stored projections: the copies show the same curves without computing
 * them again), the bodies the views show, the points, lines and arcs that
 * belong to the views and the annotation seen on them that is not
 * condemned (docs/host/drafting.md, "Exporting drawings").  For the time of
 * the export the leaders of the tolerancing instances on those drawings
 * are drawn as lines and circles of their view (so they cross), condemned
 * tolerance symbols of those instances are brought back, and unrestricted
 * transfer is allowed, so that the tolerancing annotation crosses.
 * Afterwards, on every path, the flag is as it was, the symbols are
 * condemned again and the drawn leaders are deleted.  Returns the
 * exporter's code: 925017 a tag that is no drawing of the work part,
 * 1405001 a target that is no loaded part or the work part itself, 925010
 * a drawing or view name the target uses, 1405062 what cannot cross (a
 * section view, a break region, a view with render sets, view geometry
 * other than points, lines and arcs, annotation with embedded font
 * symbols); nothing is made in the target then.  1105004 a count below 0,
 * 1105005 NULL drawings with a count.  Not at the earliest level. */
int ZY_GDT_export_drawings(int num_drawings, zy_tag_t *drawings, zy_tag_t target);

/* ---- Pulled tolerances --------------------------------------------------------
 * A component's tolerance feature pulled into the work part through an
 * occurrence: the child carries copies of the source's frames, datums and
 * tolerances, stands on the occurrence's faces and stays linked to its
 * source (the update copies a changed source again; it loads an unloaded
 * component only while the load-component flag is set).  These five do not
 * test that the interface is initialised: ZY_GDT_is_pulled_tolerance,
 * ZY_GDT_pull_tolerance, ZY_GDT_break_relationship and the flag's two.
 * 641003 for a part written by release 18. */
int ZY_GDT_is_pulled_tolerance(zy_tag_t tolerance, bool *is_pulled);
/* *pulled: the child in the work part (NULL_TAG on every failure).  With
 * check_view a work view of a drafting type is refused (1830032) before
 * the tolerance is looked at; 1830002 not a tolerance feature; 1830030 the
 * instance has no occurrence in the work part. */
int ZY_GDT_pull_tolerance(zy_tag_t tolerance, zy_tag_t instance, zy_tag_t *pulled, bool check_view);
/* The child keeps its data and stops following its source; reserved must
 * be 0 (1105005). */
int ZY_GDT_break_relationship(zy_tag_t tolerance, int reserved);
int ZY_GDT_set_load_component_flag(bool load);
int ZY_GDT_ask_load_component_flag(bool *load);
/* The tolerance index of a child's source in its component (1830051 not a
 * pulled tolerance; the index checks of ZY_GDT_ask_tolerance_index). */
int ZY_GDT_ask_component_tolerance_index(zy_tag_t object, int *index);
/* *component: the part occurrence the frame's or feature's child was
 * pulled through; 1830035 for another object, 1830051 not pulled. */
int ZY_GDT_ask_pulled_tolerance_component(zy_tag_t object, zy_tag_t *component);

/* ---- Callout strings and tolerance indexes --------------------------------------
 * One callout string per frame of a feature control frame (type 5), per
 * datum and per dimensional tolerance of a feature, in the order of
 * ZY_GDT_ask_tolerance_types; a thread's is its dimensional callout, seven
 * spaces and the thread.  *strings: a new array (each entry's string
 * released with ZY_GDT_free, ZY_GDT_CALLOUT_STRING_RECORD, then the array
 * with ZY_free); 0 and NULL on every failure (1830002 neither a frame nor
 * a tolerance feature). */
int ZY_GDT_ask_callout_strings(zy_tag_t object, int *num_strings, ZY_GDT_callout_string_s **strings);
/* The part's callout rules back to their defaults (1105004 not a part). */
int ZY_GDT_reset_callout_rules(zy_tag_t part);
/* The index of a feature control frame, or of a feature's size, depth,
 * directed-dimension or wall-thickness tolerance (1830034 a feature
 * without one, 1830035 any other object). */
int ZY_GDT_ask_tolerance_index(zy_tag_t object, int *index);
/* No initialisation check.  *index_string: a new string (ZY_free) under
 * the index display setting. */
int ZY_GDT_ask_tolerance_index_string(zy_tag_t object, char **index_string);

/* ---- Standard, unit basis, views and drawings ------------------------------------- */
int ZY_GDT_ask_tolerancing_standard(ZY_GDT_standard_t *standard);
/* Process-wide; runs the model update, which lays every table instance's
 * callouts anew.  1830014 outside 0 to 6. */
int ZY_GDT_set_tolerancing_standard(ZY_GDT_standard_t standard);
/* The unit basis of the first frame of a straightness (1, per unit length)
 * or flatness (2, per unit area) frame whose zone has unit-basis values
 * (1830027 otherwise).  *unit_basis_data: a new ZY_GDT_unit_length_data_s
 * or ZY_GDT_unit_area_data_s (ZY_free); a value without expression gets a
 * new expression of the work part. */
int ZY_GDT_ask_unit_basis(zy_tag_t fcf, int *unit_basis, void **unit_basis_data);
/* The block (read, not kept) replaces the first frame's block of the
 * modifier kind 1 or 2 (1830025 another unit basis); 1830027 when the first
 * frame lists no modifier of that kind (nothing changes). */
int ZY_GDT_set_unit_basis(zy_tag_t fcf, int unit_basis, void *unit_basis_data);
/* True for every view. */
int ZY_GDT_is_gdt_view(zy_tag_t view, bool *is_gdt_view);
/* The view's orientation rows. */
int ZY_GDT_ask_gdt_view_matrix(zy_tag_t view, double matrix[9]);
/* Copies the tolerance instances of the model views that look the way the
 * member view `target` looks into it, each placed where the view shows its
 * origin (1405057 not a member view; nothing copied twice). */
int ZY_GDT_inherit_model_gdt_to_drawing(zy_tag_t target);

/* ---- Datum reference frames of feature control frames --------------------------
 * 1830002 a tag that is no datum reference frame, 1830005 no feature
 * control frame; frames count 1 and 2 (1830017 otherwise). */
int ZY_GDT_set_drf(zy_tag_t drf, ZY_GDT_datum_ref_frame_s *frame_data);
/* *frame_data: a new record (ZY_GDT_free with ZY_GDT_DATUM_REF_FRAME_RECORD). */
int ZY_GDT_ask_drf(zy_tag_t drf, ZY_GDT_datum_ref_frame_s **frame_data);
/* The single frame of the first frame (NULL_TAG for none). */
int ZY_GDT_ask_fcf_drf(zy_tag_t fcf, zy_tag_t *drf);
/* drf: a single frame or NULL_TAG (1830002 otherwise). */
int ZY_GDT_set_fcf_drf(zy_tag_t fcf, zy_tag_t drf);
/* The precedence of the second frame's composite frame; left as it was
 * without one. */
int ZY_GDT_ask_composite_drf(zy_tag_t fcf, ZY_GDT_precedence_t *precedence);
/* 1830063 a precedence outside 0 to 3; 1830017 a frame of one frame. */
int ZY_GDT_set_composite_drf(zy_tag_t fcf, ZY_GDT_precedence_t precedence);
int ZY_GDT_is_single_datum_reference_frame(zy_tag_t drf, bool *is_single);
/* *refs: a new array of new records, primary first (frame 2: as many as the
 * composite frame's precedence); release each record's modifiers with
 * ZY_GDT_free (ZY_GDT_DATUM_REF_RECORD), each record and the array with
 * ZY_free.  0 and NULL without references. */
int ZY_GDT_ask_datum_references(zy_tag_t fcf, int frame, int *num_refs, ZY_GDT_datum_ref_s ***refs);
/* Frame 1: the first references (three at most) name the single frame, a
 * matching one reused; 0 leaves none.  Frame 2: num_refs is the composite
 * frame's precedence (1830018 outside 0 to 3). */
int ZY_GDT_set_datum_references(zy_tag_t fcf, int frame, int num_refs, ZY_GDT_datum_ref_s *refs);

ZY_END_C

#endif /* ZY_GDT_H */
