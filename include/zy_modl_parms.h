/* Feature parameters as text: the defining sizes of a feature, each the
 * text of the expression that holds it, in its kind's order (the order of
 * its creation's arguments; for holes as the outputs below name them).
 *
 * Texts: the assignment text ("name=formula", as ZY_MODL_ask_exp_tag_string
 * gives it), or, for the block, cone and chamfer (and the sweep record), the
 * formula alone when it is one number ("10") and the assignment text when
 * it is not ("p3=2*w").  Every string is the caller's, to be released with
 * ZY_free; on a non-zero status nothing is written.  Outputs marked
 * "conditional" are NULL when the absence flag is 1 (a hole or slot that
 * runs to a through face: no depth, tip angle or length of its own);
 * "optional" outputs are NULL when the feature has no such size.
 *
 * The int after the feature is not read.  Codes: 1105000 not initialised;
 * the position code of a NULL output (1105004 the second argument, ...);
 * 875233 a tag that names no live feature; 875004 a feature of another kind
 * (its parameter record of another class).  An instance of a deleted
 * instance set answers with the set's initial master. */
#ifndef ZY_MODL_PARMS_H_INCLUDED
#define ZY_MODL_PARMS_H_INCLUDED

#include "zy_types.h"

#define ZY_MODL_ERR_PARMS_OF_ANOTHER_KIND 875004 /* the feature's parameters are of another kind */

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_ask_block_parms(zy_tag_t feature, int edit, char *sizes[3]);
int ZY_MODL_ask_cylinder_parms(zy_tag_t feature, int edit, char **height, char **diameter);
/* half_angle is "" for a cone made from two diameters. */
int ZY_MODL_ask_cone_parms(zy_tag_t feature, int edit, char **height, char **base_diameter, char **top_diameter,
                           char **half_angle);
int ZY_MODL_ask_sphere_parms(zy_tag_t feature, int edit, char **diameter);
int ZY_MODL_ask_torus_parms(zy_tag_t feature, int edit, char **major_radius, char **minor_radius);
int ZY_MODL_ask_prism_parms(zy_tag_t feature, int edit, char **diameter, char **height, char **sides);
int ZY_MODL_ask_boss_parms(zy_tag_t feature, int edit, char **diameter, char **height, char **taper_angle);
int ZY_MODL_ask_cyl_pocket_parms(zy_tag_t feature, int edit, char **diameter, char **depth, char **floor_radius,
                                 char **taper_angle);
/* sizes: length, width, depth (an array of three supplied by the caller). */
int ZY_MODL_ask_rect_pocket_parms(zy_tag_t feature, int edit, char *sizes[3], char **corner_radius,
                                  char **floor_radius, char **taper_angle);
/* sizes: length, width, height. */
int ZY_MODL_ask_rect_pad_parms(zy_tag_t feature, int edit, char *sizes[3], char **corner_radius,
                               char **taper_angle);
/* depth and tip_angle conditional. */
int ZY_MODL_ask_simple_hole_parms(zy_tag_t feature, int edit, char **diameter, char **depth, char **tip_angle,
                                  int *thru_flag);
/* depth and tip_angle conditional. */
int ZY_MODL_ask_c_bore_hole_parms(zy_tag_t feature, int edit, char **cbore_diameter, char **diameter,
                                  char **cbore_depth, char **depth, char **tip_angle, int *thru_flag);
/* depth and tip_angle conditional. */
int ZY_MODL_ask_c_sunk_hole_parms(zy_tag_t feature, int edit, char **csink_diameter, char **diameter,
                                  char **depth, char **csink_angle, char **tip_angle, int *thru_flag);
/* Hole packages of tapered holes (current level only); depth conditional. */
int ZY_MODL_ask_taper_hole_parms(zy_tag_t feature, int edit, char **diameter, char **taper_angle, char **depth,
                                 int *thru_flag);
/* Slots: length conditional. */
int ZY_MODL_ask_rect_slot_parms(zy_tag_t feature, int edit, char **width, char **depth, char **length,
                                int *thru_flag);
int ZY_MODL_ask_ball_slot_parms(zy_tag_t feature, int edit, char **ball_diameter, char **depth, char **length,
                                int *thru_flag);
int ZY_MODL_ask_u_slot_parms(zy_tag_t feature, int edit, char **width, char **depth, char **corner_radius,
                             char **length, int *thru_flag);
int ZY_MODL_ask_dovetail_slot_parms(zy_tag_t feature, int edit, char **width, char **depth, char **angle,
                                    char **length, int *thru_flag);
int ZY_MODL_ask_t_slot_parms(zy_tag_t feature, int edit, char **top_width, char **top_depth, char **bottom_width,
                             char **bottom_depth, char **length, int *thru_flag);
int ZY_MODL_ask_rect_groove_parms(zy_tag_t feature, int edit, char **groove_diameter, char **width);
int ZY_MODL_ask_ball_groove_parms(zy_tag_t feature, int edit, char **groove_diameter, char **ball_diameter);
int ZY_MODL_ask_u_groove_parms(zy_tag_t feature, int edit, char **groove_diameter, char **width,
                               char **corner_radius);
/* subtype: the chamfer's kind number. */
int ZY_MODL_ask_chamfer_parms(zy_tag_t feature, int edit, int *subtype, char **offset1, char **offset2,
                              char **angle);
int ZY_MODL_ask_hollow_parms(zy_tag_t feature, int edit, char **thickness);
int ZY_MODL_ask_offset_parms(zy_tag_t feature, int edit, char **offset);
int ZY_MODL_ask_taper_parms(zy_tag_t feature, int edit, char **angle);
/* radius optional. */
int ZY_MODL_ask_circular_iset_parms(zy_tag_t feature, int edit, char **radius, char **number, char **angle);
int ZY_MODL_ask_linear_iset_parms(zy_tag_t feature, int edit, char **number_x, char **offset_x, char **number_y,
                                  char **offset_y);
/* An extrusion or revolution: its taper angle ("" when it has none), its
 * two limits (NULL when it has none). */
int ZY_MODL_ask_sweep_parms(zy_tag_t feature, int edit, char **taper_angle, char **limit1, char **limit2);
/* A datum plane: the centre and unit normal of its plane; the offset of an
 * offset plane and the angle of an angled plane ("" when it has none). */
int ZY_MODL_ask_datum_plane_parms(zy_tag_t feature, double origin[3], double normal[3], char **offset,
                                  char **angle);

/* Expression descriptors: the feature's non-constant parameter
 * expressions (constants and empty constraints left out) and, beside each,
 * its descriptor text ("Diameter", "C-Bore Depth", ...).  n, the
 * descriptor array (release with ZY_free_string_array) and the tag array
 * (release with ZY_free); n 0 with two NULL arrays when none is left.
 * 875233 for a tag that is no live feature, with all outputs cleared. */
int ZY_MODL_ask_exp_desc_of_feat(zy_tag_t feature, int *n, char ***descriptors, zy_tag_t **exps);
int ZY_MODL_ask_exp_desc_of_frec(zy_tag_t feature, int *n, char ***descriptors, zy_tag_t **exps);
/* The expressions of the feature's positioning dimensions with their
 * descriptors; both arrays are allocated, also for n 0. */
int ZY_MODL_ask_rpo_desc_of_feat(zy_tag_t feature, int *n, char ***descriptors, zy_tag_t **exps);
int ZY_MODL_ask_rpo_desc_of_frec(zy_tag_t feature, int *n, char ***descriptors, zy_tag_t **exps);
/* The descriptor of an expression in the one feature that owns it (release
 * with ZY_free); NULL with status 0 when no single feature owns it or the
 * feature does not list it. */
int ZY_MODL_ask_descriptor_of_exp(zy_tag_t exp, char **descriptor);

#ifdef __cplusplus
}
#endif

#endif
