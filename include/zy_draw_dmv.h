/* Member views' own settings: their update (auto update, the part's delay
 * of view updates, out-of-date state, updating and refiling), how they draw
 * their edges (ZY_DRAW_view_display_t), their scale (plain or following an
 * expression), angle and orientation plane, their status (active or
 * reference), borders, and what a section view cuts and keeps.
 *
 * Failures carry the codes of the drawing range (1405000 up); a null
 * pointer argument gives the code of its position (1105004 for the first).
 * Booleans named `bool` here are one byte: 0 false, 1 true.  Arrays handed
 * out come from the host's allocator and belong to the caller (ZY_free). */
#ifndef ZY_DRAW_DMV_H
#define ZY_DRAW_DMV_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* --- Update ---------------------------------------------------------------- */

int ZY_DRAW_ask_auto_update(zy_tag_t view, bool *auto_update);
/* Reads the byte at `auto_update`: 1405046 for a value other than 0 or 1,
 * nothing changed. */
int ZY_DRAW_set_auto_update(zy_tag_t view, bool *auto_update);
/* The work part's delay of view updates: while set, the model's update
 * marks changed views out of date and draws none of them again. */
int ZY_DRAW_ask_suppress_view_updat(bool *suppress);
int ZY_DRAW_set_suppress_view_updat(bool suppress);
/* A member view or a drawing (any of its views); 733020 for NULL_TAG,
 * 733024 for another object. */
int ZY_DRAW_is_object_out_of_date(zy_tag_t object, bool *out_of_date);
/* Updates one view; its drawing is made current first. */
int ZY_DRAW_update_one_view(zy_tag_t drawing, zy_tag_t view);
/* Updates the out-of-date views of a drawing (NULL_TAG: of every drawing). */
int ZY_DRAW_upd_out_of_date_views(zy_tag_t drawing);
/* Makes the curves a member view shows (or every view of a drawing shows)
 * view-only curves of the part, drawn in place of the projection from then
 * on.  Not at the earliest level. */
int ZY_DRAW_extract_edges(zy_tag_t view_or_drawing);
/* Draws every view of every drawing again (`key_afresh`: projected and
 * their curves named afresh).  Returns 0 even when views fail.  Current
 * level only. */
int ZY_DRAW_refile_drawings(bool key_afresh);
/* Previous level only: every view of every drawing of the work part
 * projected and its curves named afresh (the refile above with
 * `key_afresh`).  A view that fails is left as it was and the others are
 * still upgraded; returns 0, 1105000, 1105012 without a work part. */
int ZY_DRAW_upgrade_drawings(void);

/* The annotation module's names of the same (forwarders). */
int ZY_DRF_ask_suppress_view_update(bool *suppress);
int ZY_DRF_set_suppress_view_update(bool suppress);
int ZY_DRF_is_object_out_of_date(zy_tag_t object, bool *out_of_date);
/* Updates views of a drawing by name (null or empty: the current one):
 * option 0 every view, 1 (or more) the view named, -2 that view too, any
 * other value the out-of-date ones. */
int ZY_DRF_update_views(const char *drawing_name, int option, const char *view_name);

/* --- How a view draws its edges ---------------------------------------------- */

/* Widths: -1 the original, 0 thin, 1 normal, 2 thick.  Colours: -1 up to
 * the colour count (0 and -1: the body's own).  Fonts: 0 to 7 (0: the
 * body's own).  "flag" fields are 0 or 1. */
typedef struct ZY_DRAW_view_display_s {
    int hidden_line;       /* flag: hidden lines drawn */
    int hidden_line_color;
    int hidden_line_font;
    int hidden_line_width; /* -1 to 2, stored as given */
    int edge_hiding_edge;  /* flag */
    int display_setting_2; /* flag */
    double tolerance;      /* chord on the sheet, 0 or more (0: the default) */
    int silhouettes;       /* flag: outlines of curved faces */
    int uv_hatching;       /* flag */
    int smooth_edge_color;
    int smooth_edge_font;
    int smooth_edge_width;
    int smooth_edge_gaps; /* flag */
    double smooth_edge_gap_size;
    int virtual_intersections; /* flag */
    int virtual_isect_color;
    int virtual_isect_font;
    int virtual_isect_width;
    int isect_gaps; /* flag */
    double isect_gap_size;
    int dropped_edge_view; /* 0 or 1 */
    int visible_color;
    int visible_font;
    int visible_width;
    int interfering_solids; /* kept as 16 bits, not checked */
    bool ref_hidden_lines_only; /* not checked */
    bool edge_hidden_by_self;   /* not checked */
    int simplify_small_features; /* 0 to 2 */
    double small_feature_tolerance; /* 0.1 to 5.0 */
    int tline_vis_color;
    int tline_vis_font;
    int tline_vis_width;
    int tline_hid_color;
    int tline_hid_font;
    int tline_hid_width;
    int tline_gaps; /* flag */
    double tline_gap_size;
} ZY_DRAW_view_display_t, *ZY_DRAW_view_display_p_t;

int ZY_DRAW_ask_view_display(zy_tag_t view, ZY_DRAW_view_display_t *display);
/* Checks the whole record first (1405046 for a bad field, nothing
 * written), then writes it all or nothing and draws the view again. */
int ZY_DRAW_set_view_display(zy_tag_t view, ZY_DRAW_view_display_t *display);

/* --- Scale, angle, orientation ---------------------------------------------- */

/* `scale_exp`: the expression a parametric scale follows, else NULL_TAG. */
int ZY_DRAW_ask_view_scale(zy_tag_t view, zy_tag_t *scale_exp, double *scale);
/* A finite scale above 1e-10. */
int ZY_DRAW_set_view_scale(zy_tag_t view, double scale);
/* 1405065 (scale still given) for a view without a scale expression. */
int ZY_DRAW_ask_view_parm_scale(zy_tag_t view, zy_tag_t *scale_exp, double *scale);
/* The view's scale follows the expression from then on; 1405065 when it
 * cannot. */
int ZY_DRAW_set_view_parm_scale(zy_tag_t view, zy_tag_t scale_exp);
/* Degrees, counter-clockwise on the sheet. */
int ZY_DRAW_ask_view_angle(zy_tag_t view, double *angle);
int ZY_DRAW_set_view_angle(zy_tag_t view, double angle);
/* Orients the view so that the plane (a plane object or a planar face) lies
 * in the sheet and the smart direction along its x (either may be NULL_TAG,
 * not both), and keeps it so as they move. */
int ZY_DRAW_ask_dmv_rotation_plane(zy_tag_t view, zy_tag_t *plane);
int ZY_DRAW_set_dmv_rotation_plane(zy_tag_t view, zy_tag_t plane, zy_tag_t vector);
int ZY_DRAW_remove_dmv_rotation_plane(zy_tag_t view);

/* --- A section view's objects and components ----------------------------------- */

/* The section view keeps only these objects. */
int ZY_DRAW_erase_sxview_objects(zy_tag_t view, int num_objects, zy_tag_t *objects);
int ZY_DRAW_ask_displayed_objects(zy_tag_t view, int *num_objects, zy_tag_t **objects);
/* Component sectioning: 0 listed as not cut, 1 listed as cut, 2 not listed. */
#define ZY_DRAW_COMP_NOT_SECTIONED 0
#define ZY_DRAW_COMP_SECTIONED 1
#define ZY_DRAW_COMP_NOT_LISTED 2
int ZY_DRAW_ask_comp_section_in_view(zy_tag_t component, zy_tag_t view, int *sectioning);
int ZY_DRAW_set_comp_section_in_view(zy_tag_t component, zy_tag_t view, int sectioning);

/* --- Status and borders ----------------------------------------------------- */

/* Status 1 active, 2 reference (draws its boundary and name only). */
#define ZY_DRAW_ACTIVE_VIEW 1
#define ZY_DRAW_REFERENCE_VIEW 2
int ZY_DRAW_ask_view_status(zy_tag_t view, int *status);     /* NULL_TAG: the work view */
int ZY_DRAW_set_view_status(zy_tag_t view, int status);      /* NULL_TAG: the work view */
/* The view's clip rectangle on the sheet: x, y of one corner, then of the
 * other. */
int ZY_DRAW_ask_view_borders(zy_tag_t view, double borders[4]); /* NULL_TAG: the work view */

/* The borders every sheet of the work part draws round its member views:
 * their colour (0 up to one below the colour count) and whether they are
 * drawn.  1105012 without a part.  Not at the earliest level. */
int ZY_DRAW_ask_border_color(int *color);
int ZY_DRAW_set_border_color(int color);
int ZY_DRAW_ask_border_display(bool *display);
int ZY_DRAW_set_border_display(bool display);

/* --- Threads and curve groups ------------------------------------------------ */

/* A member view's thread display method and the least pitch a thread is
 * drawn at, kept as given.  Methods: 0 draws no thread lines, 2 schematic
 * lines across each thread at its pitch (at the least pitch, a distance on
 * the sheet, where the thread's own is finer), any other the simplified
 * lines along it.  A thread curve is a curve of a view's thread lines. */
int ZY_DRAW_ask_view_thd_meth(zy_tag_t view, int *method);
int ZY_DRAW_set_view_thd_meth(zy_tag_t view, int method);
int ZY_DRAW_ask_view_thd_app_pitch(zy_tag_t view, double *pitch);
int ZY_DRAW_set_view_thd_app_pitch(zy_tag_t view, double pitch);
int ZY_DRAW_is_thread_curve(zy_tag_t curve, bool *is_thread);
/* The drafting curve group of a curve (NULL_TAG, type and subtype 0 for
 * none) and the members of a group (the array is the caller's: ZY_free). */
int ZY_DRAW_ask_group_of_curve(zy_tag_t curve, zy_tag_t *group, int *type, int *subtype);
int ZY_DRAW_ask_curve_group_members(zy_tag_t group, int *count, zy_tag_t **members);

ZY_END_C

#endif /* ZY_DRAW_DMV_H */
