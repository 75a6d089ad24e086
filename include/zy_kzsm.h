/* The newer sheet-metal features: tabs thickened from a sketch, flanges
 * bent off an edge of a sheet, and the flat solid unfolded from a formed
 * sheet-metal body.  Present at the current and previous interface levels;
 * the earliest level has none of them.
 *
 * Conventions of every family:
 *   - create hands back the new feature through `feature`: a one-element
 *     array of the host allocator, which the caller releases with ZY_free;
 *   - numeric values are expression texts ("3.0", "2*t", or the name of
 *     another expression);
 *   - init fills a record with its defaults; texts it sets are constants
 *     of the library and are never released (the free functions leave
 *     them alone);
 *   - ask fills the record from the feature; texts it sets are blocks of
 *     the host allocator, which the caller releases with the family's free
 *     function (or ZY_free);
 *   - create and edit run under an undo mark (visibility 0) of the
 *     family's label; an edit takes effect with ZY_MODL_update.
 * What each option and text means to this host: docs/host/sbsm.md,
 * "Newer sheet metal".
 *
 * The part's sheet-metal preferences are five expressions made with its
 * first sheet-metal feature: SM_thickness, SM_bend_radius, SM_relief_depth,
 * SM_relief_width and SM_neutral_factor (defaults 3.0, 3.0, 3.0, 3.0 and
 * 0.33 in a millimetre part; 0.1, 0.1, 0.1, 0.1 and 0.33 in an inch part).
 * A flange text whose use_pref flag is set is linked to its preference:
 * create and edit replace the record's pointer by a new block of the host
 * allocator holding the preference expression's name, which the caller
 * frees (ZY_free, or the free function); the text it held before is not
 * released. */
#ifndef ZY_KZSM_H_INCLUDED
#define ZY_KZSM_H_INCLUDED

#include <stdint.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A one-byte boolean of the sheet-metal records. */
typedef uint8_t zy_kzsm_bool_t;

#define ZY_KZSM_TEXT_SIZE 256

/* --- Flange ------------------------------------------------------------------ */

typedef struct ZY_KZSM_flange_data_s {
    zy_tag_t edge;      /* a straight edge of a sheet's side, where a thickness face meets a side */
    zy_tag_t reference; /* kept and handed back */
    char* exp_0;        /* kept and handed back; default "0.0" */
    int option_0;       /* kept and handed back; defaults 1, 51, 56, 44 */
    int option_1;
    int option_2;
    int option_3;
    char* length_1;     /* the inner bend radius; default "0.1" */
    zy_kzsm_bool_t use_pref_length_1; /* link length_1 to SM_bend_radius */
    char* length_2;     /* the relief width; default "0.1" */
    zy_kzsm_bool_t use_pref_length_2; /* link length_2 to SM_relief_width */
    char* length_3;     /* the relief depth; default "0.1" */
    zy_kzsm_bool_t use_pref_length_3; /* link length_3 to SM_relief_depth */
    char* exp_4;        /* kept and handed back; default "0.01" */
    char* ratio;        /* the neutral factor of the bend, 0 to 1; default "0.33" */
    zy_kzsm_bool_t use_pref_ratio;    /* link ratio to SM_neutral_factor */
    zy_kzsm_bool_t switch_1;          /* kept and handed back */
} ZY_KZSM_flange_data_t, *ZY_KZSM_flange_data_p_t;

/* The flange's profile.  `type` says which texts give its length (of the
 * straight leg beyond the bend), angle and width:
 *   0: exp_1 length; 90 degrees; the whole edge
 *   1: exp_1 length, exp_2 bend angle; the whole edge
 *   2: exp_1 length, exp_2 the angle between sheet and flange; the whole edge
 *   3: exp_1 length; 90 degrees; from exp_4 after the edge's start to exp_5
 *      before its end, with reliefs beside it
 *   4: exp_1 length, exp_2 bend angle, exp_3 width centred on the edge,
 *      with reliefs beside it
 * The texts a type does not use are kept and handed back as they are. */
typedef struct ZY_KZSM_flange_sketch_data_s {
    int type;
    int option;       /* kept and handed back; default 98 */
    char* exp_1;
    char* exp_2;
    double point[3];  /* kept and handed back */
    char* exp_3;
    char* exp_4;
    char* exp_5;
    int previous_type; /* set by the edit to the type before it; default -101 */
} ZY_KZSM_flange_sketch_data_t, *ZY_KZSM_flange_sketch_data_p_t;

extern int ZY_KZSM_init_flange_data(ZY_KZSM_flange_data_p_t data);
extern int ZY_KZSM_init_flange_sketch_data(ZY_KZSM_flange_sketch_data_p_t sketch);
/* `feature` receives a one-element array (the caller's; ZY_free) holding
 * the flange; left unset on a failure. */
extern int ZY_KZSM_create_flange(ZY_KZSM_flange_data_p_t data, ZY_KZSM_flange_sketch_data_p_t sketch,
                                 zy_tag_t** feature);
extern int ZY_KZSM_edit_flange(zy_tag_t feature, ZY_KZSM_flange_data_p_t data, ZY_KZSM_flange_sketch_data_p_t sketch);
/* The texts are the caller's: free them with the two free functions. */
extern int ZY_KZSM_ask_flange(zy_tag_t feature, ZY_KZSM_flange_data_p_t data, ZY_KZSM_flange_sketch_data_p_t sketch);
/* Release the texts that are blocks of the host allocator (what ask and
 * preference linking put there), never the defaults of init; the pointers
 * stay as they are.  The sketch record's texts by its type: 0 exp_1; 1 and
 * 2 exp_1, exp_2; 3 exp_1, exp_4, exp_5; 4 exp_1, exp_2, exp_3; other
 * types nothing. */
extern int ZY_KZSM_free_flange_data(ZY_KZSM_flange_data_p_t data);
extern int ZY_KZSM_free_flange_sketch_data(ZY_KZSM_flange_sketch_data_p_t sketch);

/* --- Tab --------------------------------------------------------------------- */

typedef struct ZY_KZSM_tab_data_s {
    zy_tag_t object;                 /* a sketch whose curves close one planar profile */
    char length[ZY_KZSM_TEXT_SIZE];  /* the sheet's thickness; "3.0" (mm part) or "0.1" */
    zy_kzsm_bool_t switch_1;         /* kept and handed back; default true */
    zy_kzsm_bool_t switch_2;         /* filled by ask; default true */
} ZY_KZSM_tab_data_t, *ZY_KZSM_tab_data_p_t;

extern int ZY_KZSM_init_tab_data(ZY_KZSM_tab_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), set on success
 * and on failure alike. */
extern int ZY_KZSM_create_tab(ZY_KZSM_tab_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_tab(zy_tag_t feature, ZY_KZSM_tab_data_p_t data);
extern int ZY_KZSM_ask_tab(zy_tag_t feature, ZY_KZSM_tab_data_p_t data);

/* --- Flat solid -------------------------------------------------------------- */

typedef struct ZY_KZSM_flat_solid_data_s {
    zy_tag_t object; /* the face of the formed body that stays where it is */
    zy_tag_t edge;   /* an edge of that body at a side: the sheet's thickness is read there */
    int option_1;    /* kept and handed back */
} ZY_KZSM_flat_solid_data_t, *ZY_KZSM_flat_solid_data_p_t;

extern int ZY_KZSM_init_flat_solid(ZY_KZSM_flat_solid_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), set on success
 * and on failure alike once the body is found. */
extern int ZY_KZSM_create_flat_solid(ZY_KZSM_flat_solid_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_flat_solid(zy_tag_t feature, ZY_KZSM_flat_solid_data_p_t data);
extern int ZY_KZSM_ask_flat_solid(zy_tag_t feature, ZY_KZSM_flat_solid_data_p_t data);


/* --- Bend options, bend and jog ---------------------------------------------
 * The bend options of a bend or jog.  Each text is taken from its
 * preference expression while its use_pref flag is set (the text is then
 * not given to the host): length_1 SM_bend_radius, length_2
 * SM_relief_width, length_3 SM_relief_depth, ratio SM_neutral_factor.
 * Create gives the options to the new feature; edit leaves the feature's
 * options as they were. */
typedef struct ZY_KZSM_bend_options_s {
    char length_1[ZY_KZSM_TEXT_SIZE];  /* the inner bend radius; "3.0" (mm part) or "0.1" */
    zy_kzsm_bool_t use_pref_length_1;  /* default true */
    zy_kzsm_bool_t switch_1;           /* kept and handed back; default false */
    zy_kzsm_bool_t switch_2;           /* kept and handed back; default false */
    int option_1;                      /* kept and handed back; 51 (bend), 53 (jog) */
    char length_2[ZY_KZSM_TEXT_SIZE];  /* relief width, kept for the bend's reliefs */
    zy_kzsm_bool_t use_pref_length_2;
    char length_3[ZY_KZSM_TEXT_SIZE];  /* relief depth, kept for the bend's reliefs */
    zy_kzsm_bool_t use_pref_length_3;
    zy_kzsm_bool_t switch_3;           /* kept and handed back */
    int option_2;                      /* kept and handed back; default 56 */
    char ratio[ZY_KZSM_TEXT_SIZE];     /* the neutral factor, 0 to 1; default "0.3333333" */
    zy_kzsm_bool_t use_pref_ratio;
} ZY_KZSM_bend_options_t, *ZY_KZSM_bend_options_p_t;

/* A bend along `object`, a straight curve lying on a flat side of a
 * sheet-metal body: the sheet is split there and one side turned by
 * `angle` towards the side's normal (the side holding the line is the
 * bend's inner side). */
typedef struct ZY_KZSM_bend_data_s {
    zy_tag_t object;                 /* the line; its part receives the angle expression */
    char angle[ZY_KZSM_TEXT_SIZE];   /* degrees, above 0 and below 180; default "90.000" */
    int option_1;                    /* kept and handed back; default 7 */
    int option_2;                    /* 1: the side to the left of the line's direction, seen
                                        against the side's normal, moves; else the other; default 1 */
    int option_3;                    /* the line is the bend's start (1), centre line (2) or end (3)
                                        on the side that stays; default 2 */
    int option_4;                    /* kept and handed back; default 9 */
    ZY_KZSM_bend_options_t bend_options;
} ZY_KZSM_bend_data_t, *ZY_KZSM_bend_data_p_t;

extern int ZY_KZSM_init_bend_data(ZY_KZSM_bend_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), set once the
 * host was asked, whether it made the bend or not. */
extern int ZY_KZSM_create_bend(ZY_KZSM_bend_data_p_t data, zy_tag_t** feature);
/* Changes the line, angle and the four options; not the bend options. */
extern int ZY_KZSM_edit_bend(zy_tag_t feature, ZY_KZSM_bend_data_p_t data);
extern int ZY_KZSM_ask_bend(zy_tag_t feature, ZY_KZSM_bend_data_p_t data);

/* A jog along `object`: two opposite 90-degree bends, the first centred on
 * the line, lifting the moving side so that its face lies `length` above
 * the face holding the line (at least twice the bend radius and the
 * thickness). */
typedef struct ZY_KZSM_jog_data_s {
    zy_tag_t object;                 /* the line; its part receives the length expression */
    char length[ZY_KZSM_TEXT_SIZE];  /* "25.4" (mm part) or "1.00" */
    int option_1;                    /* kept and handed back; default 75 */
    int option_2;                    /* kept and handed back; default 7 */
    int option_3;                    /* the moving side as the bend's option_2; default 1 */
    int option_4;                    /* kept and handed back; default 4 */
    int option_5;                    /* kept and handed back; default 9 */
    ZY_KZSM_bend_options_t bend_options;
} ZY_KZSM_jog_data_t, *ZY_KZSM_jog_data_p_t;

extern int ZY_KZSM_init_jog(ZY_KZSM_jog_data_p_t data);
extern int ZY_KZSM_create_jog(ZY_KZSM_jog_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_jog(zy_tag_t feature, ZY_KZSM_jog_data_p_t data);
extern int ZY_KZSM_ask_jog(zy_tag_t feature, ZY_KZSM_jog_data_p_t data);

/* --- Unbend and rebend --------------------------------------------------------
 * An unbend flattens bends of a sheet-metal body from `face`, which stays
 * where it is: the bends `objects` names (faces of them), or all when it
 * names none.  A rebend folds back every bend that the latest unbend of
 * its body before it flattened.  The collector (a rule of a body's faces)
 * names the body; create builds it from the seed face when it is 0 and
 * writes it back.  Ask hands back `objects` as an array of the host
 * allocator, which the free function (or ZY_free) releases; an unbend's
 * objects come back as the faces they are in the body now (0 for a face
 * the unbend itself flattened away). */
typedef struct ZY_KZSM_rebend_data_s {
    zy_tag_t collector;
    int count;           /* of objects */
    zy_tag_t* objects;   /* kept and handed back; the first seeds the collector */
} ZY_KZSM_rebend_data_t, *ZY_KZSM_rebend_data_p_t;

typedef struct ZY_KZSM_unbend_data_s {
    zy_tag_t face;       /* the face that stays; seeds the collector */
    zy_tag_t collector;
    int count;           /* of objects */
    zy_tag_t* objects;   /* faces of the bends to flatten; none: all */
} ZY_KZSM_unbend_data_t, *ZY_KZSM_unbend_data_p_t;

extern int ZY_KZSM_init_rebend_data(ZY_KZSM_rebend_data_p_t data);
/* Releases `objects` when it is a block of the host allocator. */
extern int ZY_KZSM_free_rebend_data(ZY_KZSM_rebend_data_p_t data);
extern int ZY_KZSM_create_rebend(ZY_KZSM_rebend_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_rebend(zy_tag_t feature, ZY_KZSM_rebend_data_p_t data);
extern int ZY_KZSM_ask_rebend(zy_tag_t feature, ZY_KZSM_rebend_data_p_t data);
extern int ZY_KZSM_init_unbend_data(ZY_KZSM_unbend_data_p_t data);
extern int ZY_KZSM_free_unbend_data(ZY_KZSM_unbend_data_p_t data);
extern int ZY_KZSM_create_unbend(ZY_KZSM_unbend_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_unbend(zy_tag_t feature, ZY_KZSM_unbend_data_p_t data);
extern int ZY_KZSM_ask_unbend(zy_tag_t feature, ZY_KZSM_unbend_data_p_t data);

/* --- Secondary tab ----------------------------------------------------------- */

/* A plate from a sketch's closed profile on a side of a sheet, thickened
 * from the sketch's plane against its normal by the part's thickness
 * preference (SM_thickness) and united with the part's sheet body. */
typedef struct ZY_KZSM_sec_tab_data_s {
    zy_tag_t object;        /* the sketch */
    zy_tag_t second_object; /* required on create and edit, not used by them;
                               ask fills it with the body the tab joined */
    int option_1;           /* kept and handed back; default 1 */
} ZY_KZSM_sec_tab_data_t, *ZY_KZSM_sec_tab_data_p_t;

extern int ZY_KZSM_init_sec_tab_data(ZY_KZSM_sec_tab_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), set on success
 * and on failure alike. */
extern int ZY_KZSM_create_sec_tab(ZY_KZSM_sec_tab_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_edit_sec_tab(zy_tag_t feature, ZY_KZSM_sec_tab_data_p_t data);
extern int ZY_KZSM_ask_sec_tab(zy_tag_t feature, ZY_KZSM_sec_tab_data_p_t data);

/* --- Contour flanges --------------------------------------------------------- */

/* The mitre of a contour flange: kept and handed back. */
typedef struct ZY_KZSM_mitre_data_s {
    int option_1; /* defaults 44, 77, 77, 4, 4, 79, 79 */
    int option_2;
    int option_3;
    int option_4;
    int option_5;
    int option_6;
    int option_7;
    char angle_1[ZY_KZSM_TEXT_SIZE]; /* degrees; default "-45.0" */
    char angle_2[ZY_KZSM_TEXT_SIZE]; /* default "-45.0" */
    int option_8;                    /* default 80 */
    int option_9;                    /* default 175 */
    char angle_3[ZY_KZSM_TEXT_SIZE]; /* default "0.00" */
} ZY_KZSM_mitre_data_t, *ZY_KZSM_mitre_data_p_t;

/* A contour flange sweeps an open profile of straight lines (a sketch, of
 * which create makes a section, or a section) into a sheet: its corners
 * rounded to the bend options' length_1 (the inner radius), thickened to
 * the inside of its first corner and extruded by length_b along the
 * sketch's normal.  A base contour flange is a body of its own, of
 * thickness length_a; a secondary one is united with `target`, at the
 * part's thickness preference.  The bend options' texts whose use_pref
 * flag is set are linked to the preferences (length_1 SM_bend_radius,
 * length_2 SM_relief_width, length_3 SM_relief_depth, ratio
 * SM_neutral_factor; length_a SM_thickness): create and edit write the
 * preference's name into the field. */
typedef struct ZY_KZSM_base_cflange_data_s {
    zy_tag_t profile;
    char length_a[ZY_KZSM_TEXT_SIZE]; /* the thickness; "3.0" (mm part) or "0.1" */
    int option_0;                     /* kept and handed back; defaults 1, 1, 13, 57 */
    char length_b[ZY_KZSM_TEXT_SIZE]; /* the width; "25.4" (mm part) or "1.0" */
    int option_1;
    int option_2;
    int option_3;
    ZY_KZSM_mitre_data_t mitre;
    ZY_KZSM_bend_options_t bend_options; /* option_1 53 */
    zy_kzsm_bool_t use_pref_length_a;    /* default true */
} ZY_KZSM_base_cflange_data_t, *ZY_KZSM_base_cflange_data_p_t;

typedef struct ZY_KZSM_sec_cflange_data_s {
    zy_tag_t profile;
    zy_tag_t reference;               /* kept and handed back */
    zy_tag_t target;                  /* the body it joins */
    int option_0;                     /* kept and handed back; defaults 4, 1, 13, 57 */
    char length_b[ZY_KZSM_TEXT_SIZE]; /* the width */
    int option_1;
    int option_2;
    int option_3;
    ZY_KZSM_mitre_data_t mitre;       /* options 4 to 7 are handed to the host as 4, 4, 79, 79 */
    ZY_KZSM_bend_options_t bend_options; /* option_1 51, ratio "0.333333" */
} ZY_KZSM_sec_cflange_data_t, *ZY_KZSM_sec_cflange_data_p_t;

extern int ZY_KZSM_init_base_cflange_data(ZY_KZSM_base_cflange_data_p_t data);
extern int ZY_KZSM_init_sec_cflange_data(ZY_KZSM_sec_cflange_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), once the host
 * was called; its element is the flange on success. */
extern int ZY_KZSM_create_base_cflange(ZY_KZSM_base_cflange_data_p_t data, zy_tag_t** feature);
extern int ZY_KZSM_create_sec_cflange(ZY_KZSM_sec_cflange_data_p_t data, zy_tag_t** feature);
/* Edit keeps the flange's own profile section (the record's profile is
 * not used). */
extern int ZY_KZSM_edit_base_cflange(zy_tag_t feature, ZY_KZSM_base_cflange_data_p_t data);
extern int ZY_KZSM_edit_sec_cflange(zy_tag_t feature, ZY_KZSM_sec_cflange_data_p_t data);
/* The base ask does not initialise the record: use_pref_length_a keeps
 * the caller's value. */
extern int ZY_KZSM_ask_base_cflange(zy_tag_t feature, ZY_KZSM_base_cflange_data_p_t data);
extern int ZY_KZSM_ask_sec_cflange(zy_tag_t feature, ZY_KZSM_sec_cflange_data_p_t data);

/* --- Closed corner ----------------------------------------------------------- */

/* Values of the host's feature properties; 105 is the corner's default. */
typedef int ZY_KZSM_FEATURE_PROPERTY_CONSTANTS;

/* Two flanges of one body that stop short of each other at a corner: the
 * ends of their legs nearest each other are extended until each reaches
 * the far side of the other, so that the legs meet. */
typedef struct ZY_KZSM_closed_corner_data_s {
    zy_tag_t object_1;  /* the two flange features; ask does not fill them */
    zy_tag_t object_2;
    int edge_count;
    zy_tag_t* edges;    /* the corner edges (edges of the flanges' body), kept
                           and handed back; ask hands back a host block */
    ZY_KZSM_FEATURE_PROPERTY_CONSTANTS option_1; /* kept and handed back; default 105 */
    ZY_KZSM_FEATURE_PROPERTY_CONSTANTS option_2; /* default 105 */
    char* exp_1;        /* kept and handed back; default "0.0" */
    char* exp_2;
    char* exp_3;
} ZY_KZSM_closed_corner_data_t, *ZY_KZSM_closed_corner_data_p_t;

extern int ZY_KZSM_init_closed_corner_data(ZY_KZSM_closed_corner_data_p_t data);
/* Releases edges, exp_1, exp_2 and exp_3 where they are blocks of the host
 * allocator (what ask puts there); the pointers stay as they are. */
extern int ZY_KZSM_free_closed_corner_data(ZY_KZSM_closed_corner_data_p_t data);
/* `feature`: a one-element array, the caller's (ZY_free), on success only. */
extern int ZY_KZSM_create_closed_corner(ZY_KZSM_closed_corner_data_p_t data, zy_tag_t** feature);
/* Edges of the corner that the record no longer lists are removed. */
extern int ZY_KZSM_edit_closed_corner(zy_tag_t feature, ZY_KZSM_closed_corner_data_p_t data);
extern int ZY_KZSM_ask_closed_corner(zy_tag_t feature, ZY_KZSM_closed_corner_data_p_t data);
/* The straight edge of the two flanges' body nearest their corner.  No
 * call frame: it works before the interface is initialised and returns
 * the host's code as it is (875179 for a null `edge`, 875253 for a tag of
 * no feature, 875001 for a feature that is no flange). */
extern int ZY_KZSM_get_qualified_corner_edge(zy_tag_t object_1, zy_tag_t object_2, zy_kzsm_bool_t flag,
                                             zy_tag_t* edge);

#ifdef __cplusplus
}
#endif

#endif /* ZY_KZSM_H_INCLUDED */
