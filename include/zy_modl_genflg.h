/* General flanges: a flange of a sheet-metal part swept along its bend
 * edges (straight edges of the target face at the sheet's thickness
 * faces), or along a spine that starts there, whose cross-section is given
 * by laws, by section curves, by shaping faces or by laws with a
 * direction.  Features of the history: an edit changes the parameters and
 * the next ZY_MODL_update builds them.
 *
 * Sections by laws (profile mode 0, and 4 with a direction): at each
 * station of the path (s from 0 at its start to 1 at its end) the sheet is
 * carried up out of the target face through one bend per law entry i:
 * laws_1[i] its angle (degrees; above 0, the angles below 180 in all),
 * laws_2[i] its inner radius, laws_3[i] the straight run after it; the
 * main law is the length of the last leg.  Mode 4 takes the first bend's
 * angle from the direction (a bend of the thickness as radius when there
 * are no entries).  Section curves (mode 1): an open chain starting at the
 * path's start, swept and thickened by the thickness away from the target
 * face's normal.  Shaping faces (mode 2): planar faces of another body
 * that the last leg reaches at each station (without law entries, after
 * a bend of 90 degrees with the thickness as radius).
 *
 * Every text is a number or an expression text of the work part: the
 * plain arguments' texts at most 1024 characters, the records' at most
 * 256 (longer texts are refused with their argument's code, never cut).
 * At most ZY_MODL_GENFLG_MAX_ENTRIES law entries: arrays of that many
 * elements always hold what the inquiries write.  The settings, the
 * bend-edge option, the extra text and option, the option mask, the
 * section options and the entry values are kept and handed back; the
 * builder does not read them.
 *
 * States are numbered alternative sets of a general flange's tolerance,
 * laws and r-value: kept with the feature and read back, not built. */
#ifndef ZY_MODL_GENFLG_H_INCLUDED
#define ZY_MODL_GENFLG_H_INCLUDED

#include <stdint.h>

#include "zy_modl_law.h"
#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_GENFLG_MAX_ENTRIES 64
#define ZY_MODL_GENFLG_TEXT_SIZE 257

/* ---- Plain arguments ------------------------------------------------------ */

/* Creates a general flange on `target_face` along `bend_edges` (edges of
 * its body).  `spine` null or empty: the path is the bend edges' chain.
 * `section` not empty: the section curves (the laws are not read).
 * `thickness` empty: derived from the target face.  The law arrays hold
 * `num_entries` elements.  Records stay the caller's. */
int ZY_MODL_create_general_flange(zy_tag_t target_face, string_list *bend_edges, string_list *spine,
                                  string_list *section, int num_entries, int setting_1, int setting_2,
                                  int setting_3, char *thickness, char *tolerance, ZY_MODL_parm *main_law,
                                  ZY_MODL_parm *laws_1, ZY_MODL_parm *laws_2, ZY_MODL_parm *laws_3,
                                  zy_tag_t *feature);
int ZY_MODL_edit_general_flange(zy_tag_t feature, zy_tag_t target_face, string_list *bend_edges,
                                string_list *spine, string_list *section, int num_entries, int setting_1,
                                int setting_2, int setting_3, char *thickness, char *tolerance,
                                ZY_MODL_parm *main_law, ZY_MODL_parm *laws_1, ZY_MODL_parm *laws_2,
                                ZY_MODL_parm *laws_3);
/* Fills the caller's string lists (their arrays are the caller's:
 * ZY_MODL_free_string_list), texts of at most 132 characters, the main law
 * and `num_entries` elements of each law array (the laws within are the
 * caller's: ZY_MODL__free_law_parm). */
int ZY_MODL_ask_general_flange(zy_tag_t feature, string_list *bend_edges, string_list *spine, int *num_entries,
                               int *setting_1, int *setting_2, int *setting_3, char thickness[133],
                               char tolerance[133], ZY_MODL_parm *main_law, ZY_MODL_parm *laws_1,
                               ZY_MODL_parm *laws_2, ZY_MODL_parm *laws_3);

/* ---- States ------------------------------------------------------------------ */

/* A state's content; the law arrays hold one element per law entry of the
 * flange.  The record stays the caller's. */
typedef struct ZY_MODL_genflg_state_data_s {
    char tolerance[ZY_MODL_GENFLG_TEXT_SIZE];
    ZY_MODL_parm *main_law;
    ZY_MODL_parm *laws_1;
    ZY_MODL_parm *laws_2;
    ZY_MODL_parm *laws_3;
    char r_value[ZY_MODL_GENFLG_TEXT_SIZE];
} ZY_MODL_genflg_state_data_t, *ZY_MODL_genflg_state_data_p_t;

int ZY_MODL_genflg_ask_num_states(zy_tag_t feature, int *count);
/* 0 when the flange has a state of that index (nothing handed back). */
int ZY_MODL_genflg_ask_state_data(zy_tag_t feature, int index);
/* A new state at the next index the flange gives out (indices of deleted
 * states are never given again). */
int ZY_MODL_genflg_create_state(zy_tag_t feature, const ZY_MODL_genflg_state_data_t *data);
int ZY_MODL_genflg_edit_state(zy_tag_t feature, int index, const ZY_MODL_genflg_state_data_t *data);
int ZY_MODL_genflg_delete_state(zy_tag_t feature, int index);

/* ---- One record ---------------------------------------------------------------- */

typedef struct ZY_MODL_gflange_options_s {
    uint8_t infer_thickness; /* 1: from the first target face; `thickness` not read */
    uint8_t no_spine;        /* non-zero: `spine` not read */
    char r_value[ZY_MODL_GENFLG_TEXT_SIZE];
    uint8_t default_r_value; /* 1: "1.0"; `r_value` not read */
    int extra_option;
    char tolerance[ZY_MODL_GENFLG_TEXT_SIZE];
    char min_sample_points[ZY_MODL_GENFLG_TEXT_SIZE];
    uint8_t mask_value_1;
    uint8_t mask_value_4;
    uint8_t mask_value_2;
} ZY_MODL_gflange_options_t, *ZY_MODL_gflange_options_p_t;

/* Profile type 0: laws. */
typedef struct ZY_MODL_gflange_law_profile_s {
    int num_entries;
    ZY_MODL_parm *main_law;
    ZY_MODL_parm *laws_1;
    ZY_MODL_parm *laws_2;
    ZY_MODL_parm *laws_3;
    int *entry_values;
    uint8_t invert_settings;
} ZY_MODL_gflange_law_profile_t, *ZY_MODL_gflange_law_profile_p_t;

/* Profile type 1: section curves. */
typedef struct ZY_MODL_gflange_section_profile_s {
    string_list *section;
    uint8_t section_option_1;
    uint8_t section_option_2;
} ZY_MODL_gflange_section_profile_t, *ZY_MODL_gflange_section_profile_p_t;

/* Profile type 2: shaping faces (of another body than the targets'). */
typedef struct ZY_MODL_gflange_face_profile_s {
    int num_shaping_faces;
    zy_tag_t *shaping_faces;
} ZY_MODL_gflange_face_profile_t, *ZY_MODL_gflange_face_profile_p_t;

/* Profile type 3: laws with a direction. */
typedef struct ZY_MODL_gflange_law_direction_profile_s {
    int num_entries;
    ZY_MODL_parm *main_law;
    ZY_MODL_parm *laws_1;
    ZY_MODL_parm *laws_2;
    ZY_MODL_parm *laws_3;
    int *entry_values;
    ZY_MODL_vector *direction;
    uint8_t invert_settings; /* returned by the inquiry only */
} ZY_MODL_gflange_law_direction_profile_t, *ZY_MODL_gflange_law_direction_profile_p_t;

/* A general flange.  Records given to create and edit stay the caller's;
 * a record the inquiry returns, with everything in it, is released by
 * ZY_MODL_free_gflange_data. */
typedef struct ZY_MODL_gflange_data_s {
    string_list *bend_edges;
    uint8_t bend_option;
    string_list *spine;
    int profile_type; /* 0 laws, 1 section curves, 2 shaping faces, 3 laws with a direction */
    void *profile;
    char thickness[ZY_MODL_GENFLG_TEXT_SIZE];
    int num_target_faces;
    zy_tag_t *target_faces;
    char *extra_text;
    ZY_MODL_gflange_options_t *options;
} ZY_MODL_gflange_data_t, *ZY_MODL_gflange_data_p_t;

int ZY_MODL_create_gflange(const ZY_MODL_gflange_data_t *data, zy_tag_t *feature);
int ZY_MODL_edit_gflange(zy_tag_t feature, const ZY_MODL_gflange_data_t *data);
/* A new record in *data (null after a failure). */
int ZY_MODL_ask_gflange(zy_tag_t feature, ZY_MODL_gflange_data_t **data);
/* Releases an inquiry's record; blocks the host did not hand out are left
 * alone. */
int ZY_MODL_free_gflange_data(ZY_MODL_gflange_data_t *data);

#ifdef __cplusplus
}
#endif

#endif
