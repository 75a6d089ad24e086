/* Flanges and inset flanges: a strip of a sheet-metal part bent off a
 * straight edge of its placement face, by a bend radius and angle, as long
 * as its length, with a treatment at each end.  Features of the history: an
 * edit changes the parameters and the next ZY_MODL_update builds them.
 *
 * Every dimension is a text: a number or an expression text that the work
 * part evaluates, at most 1024 characters (longer texts are refused with
 * their argument's code, never cut).  The thickness must be the sheet's
 * thickness at the edge; without one it is read from the edge, and without
 * a width the flange runs along the whole edge (a width centres it there).
 *
 * Sides: left is the start of the edge, right its end (with `reverse`
 * set, the two are exchanged on the way in and back on the way out).  Each
 * side's setting: 1 taper (taper 1 narrows the leg by that much at its
 * far end, taper 2 sets the whole flange back from the edge's end),
 * 2 miter with relief (miter: the leg's end cut at that angle in degrees,
 * 0 to below 90; phase: set back from the edge's end; relief: a
 * rectangular relief that wide beside the set-back end, as deep as the
 * bend), 3 miter (the same without relief), 4 butt (the end set back by
 * the butt text); any other setting leaves that end alone.
 *
 * An inset flange bends off a line `inset_exp` into the placement face
 * (the plate's strip between the edge and the line goes), stops
 * `relief_l_exp` and `relief_r_exp` short of the edge's ends, with a
 * relief that wide beside each; its taper settings 1 taper its ends as a
 * flange's taper setting does.
 *
 * Records given to create and edit stay the caller's.  Records returned by
 * the inquiries are the caller's: the record and each text in it (and the
 * nested flange record) are separate blocks released with ZY_free.
 *
 * The process factor (0 to 1) says how far the bend is formed: the bend
 * turns by angle x factor; 0 leaves the leg in the plane of the face. */
#ifndef ZY_MODL_FLANGE_H_INCLUDED
#define ZY_MODL_FLANGE_H_INCLUDED

#include <stdint.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_flange_data_s {
    int angle_toggle;
    int length_toggle;
    int radius_toggle;
    int taper_l_setting; /* inset flanges only */
    int taper_r_setting; /* inset flanges only */
    uint8_t reverse;     /* one-byte logical */
    int cont_mold_form_line_setting;
    char *thickness; /* null in create and edit: not given (create), unchanged (edit) */
    char *width;     /* as thickness */
    char *angle;
    char *length;
    char *radius;
    int left_side_setting;  /* 1 taper, 2 miter with relief, 3 miter, 4 butt */
    int right_side_setting;
    char *left_taper_exp_1;
    char *left_taper_exp_2;
    char *right_taper_exp_1;
    char *right_taper_exp_2;
    char *left_miter_exp;
    char *left_miter_phase;
    char *left_relief_exp;
    char *right_miter_exp;
    char *right_miter_phase;
    char *right_relief_exp;
    char *left_butt_exp;
    char *right_butt_exp;
    char *baf_string; /* the bend allowance formula; may be null */
} ZY_MODL_flange_data_t, *ZY_MODL_flange_data_p_t;

typedef struct ZY_MODL_inset_flange_data_s {
    ZY_MODL_flange_data_t *flange;
    int inset_setting;
    int relief_l_setting;
    int relief_r_setting;
    char *inset_exp;
    char *relief_l_exp;
    char *relief_r_exp;
} ZY_MODL_inset_flange_data_t, *ZY_MODL_inset_flange_data_p_t;

/* A flange with both sides tapered by the taper texts; empty or null
 * thickness and width texts leave them to the edge.  The positioning
 * routine (ZY_MODL_register_rpo_routine) may refuse the new feature: its
 * code is returned, the model is as before, and `feature` holds the tag
 * the feature had.  No initialisation check. */
int ZY_MODL_create_flange(double vector_1[3], double vector_2[3], double vector_3[3], zy_tag_t face, zy_tag_t edge,
                          char *thickness, char *width, char *angle, char *length, char *radius, char *left_taper,
                          char *right_taper, int angle_toggle, int length_toggle, int radius_toggle,
                          zy_tag_t *feature);
/* A flange from the record; the three reals are set to 0.0 (and nothing
 * else).  1060043 when the edge does not lie on the face. */
int ZY_MODL_create_smd_flange(zy_tag_t face, zy_tag_t edge, double *real_1, double *real_2, double *real_3,
                              const ZY_MODL_flange_data_t *data, zy_tag_t *feature);
int ZY_MODL_create_inset_flange(zy_tag_t face, zy_tag_t edge, double vector_1[3], double vector_2[3],
                                double vector_3[3], const ZY_MODL_inset_flange_data_t *data, zy_tag_t *feature);
int ZY_MODL_edit_smd_flange(zy_tag_t feature, const ZY_MODL_flange_data_t *data);
int ZY_MODL_edit_inset_flange(zy_tag_t feature, const ZY_MODL_inset_flange_data_t *data);
/* New records (ZY_free each text, the nested record and the record). */
int ZY_MODL_ask_flange_parms(zy_tag_t feature, ZY_MODL_flange_data_t **data);
int ZY_MODL_ask_inset_flange_parms(zy_tag_t feature, ZY_MODL_inset_flange_data_t **data);
int ZY_MODL_ask_flange_proc_factor(zy_tag_t feature, double *factor);
int ZY_MODL_set_flange_proc_factor(zy_tag_t feature, double factor);

#ifdef __cplusplus
}
#endif

#endif
