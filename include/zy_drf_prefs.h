/* Drafting preferences: the part's drafting settings as typed records, as
 * slot arrays, and one annotation's own settings.
 *
 * Settings are stored with the work part (saved, covered by undo, and a
 * change marks the part modified).  A new annotation takes the part's
 * settings as they are when it is made and keeps them when the part's
 * change later: its text, arrows and layout stay as they were made, and
 * only a change of its own settings (ZY_DRF_set_object_preferences or a
 * single per-object setting) lays it out again.  A dimension's text
 * carries its tolerance by the tolerance type and values
 * (docs/host/annot.md, "Tolerance types") and its angles the degree sign
 * in the angular formats.
 *
 * Every set checks each field in a fixed order and returns the first bad
 * field's code; nothing is written then.  The records belong to the
 * caller; ZY_DRF_ask_dimension_preferences1 alone allocates (released with
 * ZY_DRF_free_dimension_preferences1).  Texts of the records and of the
 * arrays hold at most 27 bytes and a terminator (longer texts are cut at a
 * whole character); the file name at most 128, the material at most 30.
 *
 * Slot arrays: 100 integers, 70 reals and two texts (the diameter and the
 * radius symbol text, used when integer slot 17 or 18 is 3); the layout of
 * the slots is listed in docs/host/annot.md. */
#ifndef ZY_DRF_PREFS_H
#define ZY_DRF_PREFS_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_DRF_INT_PREFS 100
#define ZY_DRF_REAL_PREFS 70
#define ZY_DRF_PREF_TEXT_SIZE 28

/* Colour 1 to 216, a line font, width 1 to 3. */
typedef struct ZY_DRF_line_attributes_s {
    int color;
    int font;
    int width;
} ZY_DRF_line_attributes_t, ZY_DRF_line_attributes_s;

/* One kind of text: size > 0, character space factor >= 0, aspect ratio > 0,
 * line space factor > 0; its font is a font of the part's font table. */
typedef struct ZY_DRF_text_preferences_s {
    double size;
    double char_space_factor;
    double aspect_ratio;
    double line_space_factor;
    ZY_DRF_line_attributes_s attributes;
} ZY_DRF_text_preferences_t, ZY_DRF_text_preferences_s;

typedef struct ZY_DRF_lettering_preferences_s {
    int align_position;             /* 1 to 9 (1175107) */
    int horizontal_justification;   /* 1 to 3 (1175150) */
    double gdt_frame_height_factor; /* > 0 (1175151) */
    double extra_value;
    ZY_DRF_text_preferences_s dimension_text; /* 1175133 to 1175136, then 1175104 to 1175106 */
    ZY_DRF_text_preferences_s appended_text;  /* 1175137 to 1175140 */
    ZY_DRF_text_preferences_s tolerance_text; /* 1175141 to 1175144 */
    ZY_DRF_text_preferences_s general_text;   /* 1175145 to 1175148 */
    double dim_line_text_space_factor;        /* >= -1e-10 (1175174) */
    double appended_text_space_factor;        /* >= -1e-10 (1175172) */
    double tolerance_text_space_factor;       /* >= -1e-10 (1175173) */
} ZY_DRF_lettering_preferences_t, ZY_DRF_lettering_preferences_s;

/* Arrow types -1 to 15 (1175102): 1, 4, 8, 9, 10, 13 and -1, 0, 14, 15 are
 * two fill groups; two arrows of different groups give 1175121. */
typedef struct ZY_DRF_line_arrow_preferences_s {
    int first_arrow_type;
    int second_arrow_type;
    int leader_location;                       /* 1 to 3 (1175103) */
    double arrowhead_length;                   /* > 0 (1175122) */
    double extra_value_1;                      /* the arrowheads' included angle, degrees */
    double dot_diameter;                       /* > 0 (1175123) */
    double stub_length;                        /* >= 0 (1175124) */
    double text_to_line_distance;              /* >= 0 (1175125) */
    double extension_line_past_arrow;          /* >= 0 (1175126) */
    double extra_value_2;
    double first_position_to_extension_line;   /* >= 0 (1175127) */
    double second_position_to_extension_line;  /* >= 0 (1175128) */
    double extra_distance_1;                   /* >= 0 (1175214) */
    double extra_distance_2;                   /* >= 0 (1175217) */
    ZY_DRF_line_attributes_s attributes[6];    /* font 1 to 7 */
    double extra_distance_3;                   /* >= 0 (1175216) */
} ZY_DRF_line_arrow_preferences_t, ZY_DRF_line_arrow_preferences_s;

typedef struct ZY_DRF_dimension_preferences_s {
    int tolerance_type;          /* 1 to 15 (1175095); 8, 15 basic, 9, 13 reference */
    double values[6];
    int decimal_places[6];       /* 0 to 9 (1175100) */
    int fraction_denominators[2];/* 1, 2, 4, 8, 16, 32, 64 (1175101) */
    int text_arrow_placement;    /* 1 to 4 (1175096) */
    int extension_line_display;  /* 1 to 4 (1175097) */
    int arrow_display;           /* 1 to 4 (1175098) */
    bool extra_flag;
    int dimension_orientation;   /* 1 to 5 (1175099) */
    double real_1;
    double real_2;
    double real_3;
    int narrow_display_type;     /* 0 to 4 (1175165) */
    int narrow_text_orientation; /* 0 or 1 (1175167) */
    double narrow_leader_angle;  /* degrees, t to 180 - t, t the length tolerance (1175166) */
    double narrow_value;
    int arrow_type;              /* -1 to 15 (1175102) */
    int chamfer_form;            /* 1 to 4 (1175177) */
    int chamfer_stub_type;       /* 1 to 4 (1175178) */
    int chamfer_leader_type;     /* 1 to 3 (1175179) */
    int chamfer_symbol_type;     /* 1 to 3 (1175180) */
    char *chamfer_symbol_name;   /* not NULL (1175181); ask: a new copy, freed with ZY_free */
    double chamfer_space_factor; /* >= -t (1175182) */
    int inspection_type;         /* 0 or 1 (1175190); 1 not with tolerance types 8, 15 (1175191) */
    int reference_type;          /* 0 or 1 (1175189); 1 not with tolerance types 9, 13 (1175192) */
    int trim_dim_line_style;     /* 0 or 1 (1175219) */
} ZY_DRF_dimension_preferences_t, ZY_DRF_dimension_preferences_s;

typedef struct ZY_DRF_narrow_dimension_prefs_s {
    int display_type;
    int text_orientation;
    double leader_angle;
    double value;
} ZY_DRF_narrow_dimension_prefs_t, ZY_DRF_narrow_dimension_prefs_s;

typedef struct ZY_DRF_chamfer_dimension_prefs_s {
    int form;
    int stub_type;
    int leader_type;
    int symbol_type;
    char *symbol_name;
    double space_factor;
} ZY_DRF_chamfer_dimension_prefs_t, ZY_DRF_chamfer_dimension_prefs_s;

/* The dimension record with its narrow and chamfer fields in blocks of
 * their own (ZY_DRF_ask_dimension_preferences1). */
typedef struct ZY_DRF_dimension_preferences1_s {
    int tolerance_type;
    double values[6];
    int decimal_places[6];
    int fraction_denominators[2];
    int text_arrow_placement;
    int extension_line_display;
    int arrow_display;
    bool extra_flag;
    int dimension_orientation;
    double real_1;
    double real_2;
    double real_3;
    ZY_DRF_narrow_dimension_prefs_s *narrow;
    int arrow_type;
    ZY_DRF_chamfer_dimension_prefs_s *chamfer;
    int inspection_type;
    int reference_type;
    int trim_dim_line_style;
} ZY_DRF_dimension_preferences1_t, ZY_DRF_dimension_preferences1_s;

typedef struct ZY_DRF_units_format_preferences_s {
    int linear_units;             /* 1 to 5 (1175108) */
    int linear_fraction_type;     /* 1 to 4 (1175109) */
    int decimal_point_character;  /* 1 or 2 (1175110) */
    bool units_flag_1;
    int tolerance_placement;      /* 1 to 3 (1175111) */
    int angular_nominal_format;   /* 1 to 4 (1175112) */
    int angular_tolerance_format; /* 1 to 4 (1175152) */
    int angular_suppress_zeros;   /* 1 to 4 (1175153) */
    int dual_dimension_format;    /* 1 to 5 (1175113) */
    int dual_dimension_units;     /* 1 to 5 (1175114) */
    int dual_fraction_type;       /* 1 to 4 (1175115) */
    bool units_flag_2;
} ZY_DRF_units_format_preferences_t, ZY_DRF_units_format_preferences_s;

/* The crosshatch file is a name in the drafting-data folders (no absolute
 * name, no ".."): 1175056 when there is none, 1175094 when it is
 * malformed, 1175058 when the material is not in it. */
typedef struct ZY_DRF_hatch_fill_preferences_s {
    double hatch_distance;    /* > 0 (1175130) */
    double hatch_second_value;/* the hatch angle, degrees */
    double hatch_tolerance;   /* >= 0 (1175132) */
    char xhatch_file[129];
    char material[31];
    int area_fill_material;   /* 1 to 10 (1175120) */
    double area_fill_scale;   /* >= 0 (1175131) */
    double area_fill_third_value;
    int color;                /* 1 to 216 (1175104) */
    int width;                /* 1 to 3 (1175106) */
} ZY_DRF_hatch_fill_preferences_t, ZY_DRF_hatch_fill_preferences_s;

typedef struct ZY_DRF_diameter_radius_preferences_s {
    int diameter_symbol;            /* 1 to 4 (1175116) */
    char diameter_symbol_text[28];
    int radius_symbol;              /* 1 to 5 (1175117) */
    char radius_symbol_text[28];
    int symbol_placement;           /* 1 to 5 (1175118) */
    int text_above_leader;          /* 0 to 8 (1175119) */
    double symbol_to_text_distance; /* >= 0 (1175129) */
    double extra_value;
} ZY_DRF_diameter_radius_preferences_t, ZY_DRF_diameter_radius_preferences_s;

/* Triples 1, 2, 4, 5, 6 fully checked; of triple 3 the colour and width. */
typedef struct ZY_DRF_symbol_preferences_s {
    double id_symbol_size; /* > 0 (1175149) */
    ZY_DRF_line_attributes_s attributes[6];
} ZY_DRF_symbol_preferences_t, ZY_DRF_symbol_preferences_s;

/* --- The part's settings as records (a NULL record: 1105004) ------------- */
int ZY_DRF_ask_lettering_preferences(ZY_DRF_lettering_preferences_s *prefs);
int ZY_DRF_set_lettering_preferences(ZY_DRF_lettering_preferences_s *prefs);
int ZY_DRF_ask_line_arrow_preferences(ZY_DRF_line_arrow_preferences_s *prefs);
int ZY_DRF_set_line_arrow_preferences(ZY_DRF_line_arrow_preferences_s *prefs);
int ZY_DRF_ask_dimension_preferences(ZY_DRF_dimension_preferences_s *prefs);
int ZY_DRF_set_dimension_preferences(ZY_DRF_dimension_preferences_s *prefs);
int ZY_DRF_ask_units_format_preferences(ZY_DRF_units_format_preferences_s *prefs);
int ZY_DRF_set_units_format_preferences(ZY_DRF_units_format_preferences_s *prefs);
int ZY_DRF_ask_hatch_fill_preferences(ZY_DRF_hatch_fill_preferences_s *prefs);
int ZY_DRF_set_hatch_fill_preferences(ZY_DRF_hatch_fill_preferences_s *prefs);
int ZY_DRF_ask_diameter_radius_preferences(ZY_DRF_diameter_radius_preferences_s *prefs);
int ZY_DRF_set_diameter_radius_preferences(ZY_DRF_diameter_radius_preferences_s *prefs);
int ZY_DRF_ask_symbol_preferences(ZY_DRF_symbol_preferences_s *prefs);
int ZY_DRF_set_symbol_preferences(ZY_DRF_symbol_preferences_s *prefs);
/* Current level only.  The record and its two blocks come from the host's
 * allocator; ZY_DRF_free_dimension_preferences1 releases them and the
 * chamfer symbol name (NULL is accepted). */
int ZY_DRF_ask_dimension_preferences1(ZY_DRF_dimension_preferences1_s **prefs);
int ZY_DRF_free_dimension_preferences1(ZY_DRF_dimension_preferences1_s *prefs);
/* Leading zeros of angular values: true when the host's option is 1. */
int ZY_DRF_ask_suppress_pre_zeros(bool *suppress);
int ZY_DRF_set_suppress_pre_zeros(bool suppress);
/* Text above a leader: 0 to 8 (1105004). */
int ZY_DRF_ask_text_above_leader(int *placement);
int ZY_DRF_set_text_above_leader(int placement);

/* --- Slot arrays ---------------------------------------------------------
 * The part's settings, and one annotation's (type 25 or 26, else 1175091;
 * ask answers an occurrence's prototype).  The object's leaders of the
 * newer kind take their arrows, lines and lengths from slots 29, 39, 41
 * to 43, 47 to 49, 53 to 55 and reals 5 to 9, 27, 28 where those are in
 * range, from the part's line-and-arrow settings where not; their
 * orientation from slot 1 (1 or 2, else the part's).  Texts may be NULL
 * for set (empty) and for ask (not written). */
int ZY_DRF_ask_preferences(int int_prefs[100], double real_prefs[70], char *first_text, char *second_text);
int ZY_DRF_set_preferences(int int_prefs[100], double real_prefs[70], char *first_text, char *second_text);
int ZY_DRF_ask_object_preferences(zy_tag_t object, int int_prefs[100], double real_prefs[70], char *first_text,
                                  char *second_text);
int ZY_DRF_set_object_preferences(zy_tag_t object, int int_prefs[100], double real_prefs[70], char *first_text,
                                  char *second_text);

/* --- Single settings of one annotation ----------------------------------- */
/* Angular dimensions (subtypes 6, 7).  Another object: suppress is left as
 * it was and 0 returned. */
int ZY_DRF_ask_obj_suppress_pre_zeros(zy_tag_t object, bool *suppress);
/* 1 to 4; NULL_TAG or not an angular dimension: 1105004. */
int ZY_DRF_ask_ang_obj_suppress_zeros(zy_tag_t object, int *option);
/* NULL_TAG 1175005, not an angular dimension 1175008. */
int ZY_DRF_ask_ang_obj_units_format(zy_tag_t object, int *nominal_units, int *tolerance_units);
/* A label or a dimension; anything else 1105004. */
int ZY_DRF_ask_obj_text_above_ldr(zy_tag_t object, int *placement);
int ZY_DRF_ask_vertical_note(zy_tag_t note, bool *is_vertical);
/* Does nothing for an object that is not a note. */
int ZY_DRF_set_vertical_note(zy_tag_t note, bool is_vertical);
/* Space factors of a dimension (>= -1e-10; codes 1175174, 1175172, 1175173
 * checked before the object; not a dimension or NULL_TAG: 1175008). */
int ZY_DRF_ask_dim_dim_line_space_factor(zy_tag_t dimension, double *factor);
int ZY_DRF_set_dim_dim_line_space_factor(zy_tag_t dimension, double factor);
int ZY_DRF_ask_dim_appended_text_space_factor(zy_tag_t dimension, double *factor);
int ZY_DRF_set_dim_appended_text_space_factor(zy_tag_t dimension, double factor);
int ZY_DRF_ask_dim_tolerance_text_space_factor(zy_tag_t dimension, double *factor);
int ZY_DRF_set_dim_tolerance_text_space_factor(zy_tag_t dimension, double factor);
/* Reference display (the text in parentheses) and inspection display (the
 * text in a frame with rounded ends) of a measured dimension: 0 or 1
 * (1175189, 1175190, checked before the object); not a dimension or
 * NULL_TAG: 1175008.  Not at the earliest level. */
int ZY_DRF_ask_dim_reference_type(zy_tag_t dimension, int *type);
int ZY_DRF_set_dim_reference_type(zy_tag_t dimension, int type);
int ZY_DRF_ask_dim_inspection_type(zy_tag_t dimension, int *type);
int ZY_DRF_set_dim_inspection_type(zy_tag_t dimension, int type);

ZY_END_C

#endif
