/* Section lines and section views of drawings.
 *
 * A section line marks, in a parent member view, where its section view
 * cuts the model: a chain of arrow, cut and bend segments, each passing
 * through a point given as a drafting point association (ZY_DRF_object_s:
 * an end point, an arc centre, an intersection, a drawing position or an
 * existing smart point).  The section view looks along the arrow
 * direction at the model less the material between the viewer and the
 * cut; it follows the model and the line.
 *
 * Directions are model directions (three doubles).  Arrays of tags that
 * the queries return are the caller's, released with ZY_free.
 */
#ifndef ZY_DRAW_SX_H
#define ZY_DRAW_SX_H

#include <stdbool.h>

#include "zy_drf.h"
#include "zy_types.h"

ZY_BEGIN_C

typedef enum ZY_DRAW_sxline_type_e {
    ZY_DRAW_sxline_simple = 1,
    ZY_DRAW_sxline_stepped = 2,
    ZY_DRAW_sxline_revolved = 3,
    ZY_DRAW_sxline_half = 4,
    ZY_DRAW_sxline_unfolded = 5,
    ZY_DRAW_sxline_breakout = 6
} ZY_DRAW_sxline_type_t;

typedef enum ZY_DRAW_sxseg_type_e {
    ZY_DRAW_sxseg_arrow = 1,
    ZY_DRAW_sxseg_cut = 2,
    ZY_DRAW_sxseg_bend = 3
} ZY_DRAW_sxseg_type_t;

/* The status the host reports for a section line (0: up to date). */
typedef int ZY_DRAW_sxline_status_t;

/* A segment as a caller gives it.  `angle` (degrees, -180 to 180) is read
 * on unfolded lines only. */
typedef struct ZY_DRAW_sxseg_s {
    int sxseg_type; /* ZY_DRAW_sxseg_type_t */
    ZY_DRF_object_s *point;
    double angle;
} ZY_DRAW_sxseg_t, ZY_DRAW_sxseg_s;

/* What the segment query gives: the host's segment record (its kind, its
 * number in the line from 1, its leg, the line's segment count), then the
 * cut angle (degrees; 0 unless the segment's curve is a line). */
typedef struct ZY_DRAW_sxseg_info_s {
    int seg_data[4];
    double cut_angle;
} ZY_DRAW_sxseg_info_t, ZY_DRAW_sxseg_info_s;

/* The arrow display of a section line and the session's defaults: sizes
 * in part units, the included angle in degrees, `arrowhead_type` 1 to 5,
 * `arrowhead_control` 1 to 3. */
typedef struct ZY_DRAW_sxline_arrow_s {
    double arrow_size;
    double arrow_length;
    double arrow_angle;
    double arrow_past_part;
    double arrow_stub;
    int arrowhead_type;
    int arrowhead_control;
} ZY_DRAW_sxline_arrow_t, ZY_DRAW_sxline_arrow_s;

/* --- Section view creation --- */
int ZY_DRAW_create_simple_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                 zy_tag_t parent, ZY_DRF_object_s *cut_point, double ref_point[2],
                                 zy_tag_t *section_view);
int ZY_DRAW_create_stepped_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                  zy_tag_t parent, int num_segments, ZY_DRAW_sxseg_s *segments,
                                  double ref_point[2], zy_tag_t *section_view);
/* points: bend, cut and (count 3) arrow, in that order. */
int ZY_DRAW_create_half_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                               zy_tag_t parent, int num_segments, ZY_DRF_object_s **points, double ref_point[2],
                               zy_tag_t *section_view);
/* Two legs about `rotation_point`: the first `num_leg1` segments make leg
 * 1, the rest leg 2, each with a cut.  The section of leg 2 is turned
 * about the rotation point (along the parent's viewing direction) into
 * leg 1's plane, the two lying end to end. */
int ZY_DRAW_create_revolved_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                   zy_tag_t parent, ZY_DRF_object_s *rotation_point, int num_segments,
                                   int num_leg1, ZY_DRAW_sxseg_s *segments, double ref_point[2],
                                   zy_tag_t *section_view);
/* Cuts and arrows; each cut's plane runs along the step direction turned
 * by its `angle` (degrees, counter-clockwise in the parent view).  The
 * cuts' sections are laid end to end in the first cut's plane. */
int ZY_DRAW_create_unfolded_sxview(zy_tag_t drawing, double scale, double step_dir[3], double arrow_dir[3],
                                   zy_tag_t parent, int num_segments, ZY_DRAW_sxseg_s *segments,
                                   double ref_point[2], zy_tag_t *section_view);
/* A pictorial section of a general view (kinds 1, 2 and 4): the cut plane
 * holds the step direction and is square to the arrow direction; the
 * section view keeps the parent's orientation. */
int ZY_DRAW_create_sxview_from_dmv(zy_tag_t drawing, zy_tag_t parent, int kind, double scale, double step_dir[3],
                                   double arrow_dir[3], int num_segments, ZY_DRAW_sxseg_s *segments,
                                   double ref_point[2], int pictorial_sxview, zy_tag_t *section_view);

/* --- Section line queries --- */
int ZY_DRAW_ask_simple_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t *parent,
                              int *num_sxviews, zy_tag_t **sxviews, int *num_segments, zy_tag_t **segments,
                              ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_stepped_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t *parent,
                               int *num_sxviews, zy_tag_t **sxviews, int *num_segments, zy_tag_t **segments,
                               ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_half_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t *parent,
                            int *num_sxviews, zy_tag_t **sxviews, int *num_segments, zy_tag_t **segments,
                            ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_unfolded_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t *parent,
                                int *num_sxviews, zy_tag_t **sxviews, int *num_segments, zy_tag_t **segments,
                                ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_revolved_sxline(zy_tag_t sxline, double step_dir[3], double arrow_dir[3], zy_tag_t *parent,
                                ZY_DRF_object_s *rotation_point, int *num_sxviews, zy_tag_t **sxviews,
                                int *num_segments, int *leg1_count, int *leg2_count, zy_tag_t **segments,
                                ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_pictorial_sxline(zy_tag_t sxline, int *kind, double pictorial_dir1[3], double pictorial_dir2[3],
                                 zy_tag_t *parent, int *num_sxviews, zy_tag_t **sxviews, int *num_segments,
                                 zy_tag_t **segments, bool *pictorial_sxview, ZY_DRAW_sxline_status_t *status);
int ZY_DRAW_ask_sxline_type(zy_tag_t sxline, ZY_DRAW_sxline_type_t *kind);
/* `point` comes back as a new record, the caller's (ZY_free); NULL when
 * the query fails. */
int ZY_DRAW_ask_sxline_sxseg(zy_tag_t segment, ZY_DRAW_sxseg_info_s *info, zy_tag_t *curve,
                             ZY_DRF_object_s **point);

/* --- Section line edits --- */
int ZY_DRAW_add_sxline_sxseg(zy_tag_t sxline, int sxseg_type, int leg, ZY_DRF_object_s *point, zy_tag_t *segment);
int ZY_DRAW_add_sxseg(zy_tag_t sxline, ZY_DRAW_sxseg_s *segment, zy_tag_t *new_segment);
int ZY_DRAW_delete_sxline_sxseg(zy_tag_t segment);
int ZY_DRAW_move_sxline_sxseg(zy_tag_t segment, ZY_DRF_object_s *point);
int ZY_DRAW_move_sxseg(zy_tag_t segment, ZY_DRAW_sxseg_s *new_segment);
int ZY_DRAW_move_sxline_rotpt(zy_tag_t sxline, ZY_DRF_object_s *point);
int ZY_DRAW_redefine_sxline_hinge(zy_tag_t sxline, ZY_DRF_line_object_s *hinge, bool flag);

/* --- Arrow display --- */
int ZY_DRAW_ask_sxline_display(zy_tag_t sxline, ZY_DRAW_sxline_arrow_s *arrows, int *display);
int ZY_DRAW_edit_sxline_display(zy_tag_t sxline, ZY_DRAW_sxline_arrow_s *arrows, int display);
int ZY_DRAW_ask_sxline_default_prfs(ZY_DRAW_sxline_arrow_s *arrows, int *display);
int ZY_DRAW_set_sxline_default_prfs(ZY_DRAW_sxline_arrow_s *arrows, int display);

/* --- Section view queries and display settings --- */

/* The section display settings of a view (each 0 or 1; the clocking and its
 * tolerance, at least 0, are checked only while display_setting_8 is 1).
 *   sheet_body         sheet bodies sectioned
 *   display_setting_0  the view-display parameter 0 (the dropped-edge switch)
 *   display_setting_8  the view-display parameter 8: clocking in use */
typedef struct ZY_DRAW_sxview_display_s {
    int sheet_body;
    int display_setting_0;
    int display_setting_8;
    int clocking;
    double clocking_tolerance;
} ZY_DRAW_sxview_display_t;

int ZY_DRAW_is_sxview(zy_tag_t view, bool *is_sxview);
int ZY_DRAW_ask_sxline_of_sxview(zy_tag_t sxview, zy_tag_t *sxline);
/* Section solids: what one cut body shows in one leg of a section view
 * (a revolved line's legs 1 and 2; a line of another kind has one leg and
 * any leg asks for all its solids).  A solid's edges bound its section
 * faces (drafting curves of the view); its crosshatch is its first
 * region's; its solid the model body it cuts.  The solids' tags last while
 * the view shows the body and leg, not across reopening.  Arrays are the
 * caller's (ZY_free).  The solids query has no initialisation check. */
int ZY_DRAW_ask_sxsolids_of_sxview(zy_tag_t sxview, int leg, int *num_sxsolids, zy_tag_t **sxsolids);
int ZY_DRAW_ask_sxedges_of_sxsolid(zy_tag_t sxsolid, int *num_sxedges, zy_tag_t **sxedges);
int ZY_DRAW_ask_xhatch_of_sxsolid(zy_tag_t sxsolid, zy_tag_t *xhatch);
int ZY_DRAW_ask_solid_of_section(zy_tag_t sxsolid, zy_tag_t *solid);
/* A section edge is its own curve. */
int ZY_DRAW_ask_curve_of_sxedge(zy_tag_t sxedge, zy_tag_t *curve);
/* No initialisation check.  The set refuses a record out of range with
 * 1405046, writing nothing, and updates the view in either case. */
int ZY_DRAW_ask_sxview_display(zy_tag_t view, ZY_DRAW_sxview_display_t *settings);
int ZY_DRAW_set_sxview_display(zy_tag_t view, ZY_DRAW_sxview_display_t *settings);

/* --- Breakouts --- */

/* A breakout: a local section of a member view.  The material inside the
 * prism of its boundary (a closed loop of view-dependent curves of the
 * view) along `vector` from the depth of `base_point` towards where the
 * vector points (the viewer, for the view's normal) is cut away; with
 * `thru_model` the prism runs through the whole model.  The cut faces that
 * face the viewer are crosshatched.
 *   base_point           a smart point
 *   vector               a smart direction; NULL_TAG on input makes one
 *                        along the view's normal and stores it here
 *   num_curves, curves   the boundary, at least one curve
 *   construction_status  one flag per curve: removing the breakout
 *                        without keeping its curves deletes these
 * The inquiry's `curves` and `construction_status` are the caller's
 * (ZY_free).  A failure leaves no direction made: a NULL_TAG `vector` given
 * is NULL_TAG again. */
typedef struct ZY_DRAW_breakout_s {
    zy_tag_t base_point;
    zy_tag_t vector;
    int num_curves;
    zy_tag_t *curves;
    bool *construction_status;
    bool thru_model;
    bool hl_hatching;
} ZY_DRAW_breakout_t;

/* Not on a reference view (1405060), nor a revolved or unfolded section
 * view (1405002). */
int ZY_DRAW_create_breakout(zy_tag_t view, ZY_DRAW_breakout_t *breakout, zy_tag_t *breakout_line);
int ZY_DRAW_ask_breakout_data(zy_tag_t breakout_line, zy_tag_t *view, ZY_DRAW_breakout_t *breakout);
/* Makes a new breakout line of the same view from the record and removes
 * the old one (deleted at the next update): continue with the new tag. */
int ZY_DRAW_set_breakout_data(zy_tag_t breakout_line, ZY_DRAW_breakout_t *breakout, zy_tag_t *new_breakout_line);
/* Without `keep_curves` the boundary curves are released and those marked
 * as construction deleted at the next update. */
int ZY_DRAW_remove_breakout(zy_tag_t breakout_line, bool keep_curves);

ZY_END_C

#endif /* ZY_DRAW_SX_H */
