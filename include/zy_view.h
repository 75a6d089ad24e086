/* Views: modelling views, drawing sheets and drawing member views of the
 * displayed part.  Find them by name, copy, rename and delete them, read and
 * set their XY clipping, expand the work view, and map points between the
 * model and a member view's sheet.
 *
 * NULL_TAG stands for the work view where a function takes a view, unless
 * it says otherwise.  Failures carry the codes of the view range (1170000
 * up), whose texts ZY_get_fail_message gives. */
#ifndef ZY_VIEW_H
#define ZY_VIEW_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Longest view name. */
#define ZY_VIEW_NAME_LEN 30

/* Outcomes of ZY_VIEW_delete besides 0 (deleted) and error codes. */
#define ZY_VIEW_DELETE_WORK_VIEW 1   /* the work view */
#define ZY_VIEW_DELETE_IN_LAYOUT 2   /* shown in a layout */
#define ZY_VIEW_DELETE_CANNED 3      /* a standard view of the part */
#define ZY_VIEW_DELETE_IN_USE 4      /* a view set's base view, or a sketch's view */

/* Checks of the environment: level 1 the interface is initialised, 2 also
 * a displayed and a work part, 3 also no drawing current. */
int ZY_VIEW__verify(int level);
/* The view sequence of a view in the current layout; NULL_TAG: the work
 * view, whose tag is written back. */
int ZY_VIEW__find_view_seq(zy_tag_t *view, int *vseq);

int ZY_VIEW_ask_work_view(zy_tag_t *view);
/* An empty name gives the work view; names of at most 30 characters. */
int ZY_VIEW_ask_tag_of_view_name(const char *name, zy_tag_t *view);
/* The host's view type and subtype: modelling views are of type 7, drawing
 * sheets 10, member views 1, 4, 5, 6. */
int ZY_VIEW_ask_type(zy_tag_t view, int *type, int *subtype);

/* A modelling view with the camera and settings of `view`, in no layout. */
int ZY_VIEW_copy_view(zy_tag_t view, const char *name, zy_tag_t *new_view);
int ZY_VIEW_rename(zy_tag_t view, const char *name);
/* The outcome goes into *reason: 0 deleted, ZY_VIEW_DELETE_* refused, else
 * an error code.  A NULL reason does nothing. */
void ZY_VIEW_delete(zy_tag_t view, int *reason);

/* XY clip: x minimum, x maximum, y minimum, y maximum in view coordinates.
 * The current one is what the display shows (after a pan or zoom). */
int ZY_VIEW_ask_xy_clip(zy_tag_t view, double clip[4]);
int ZY_VIEW_ask_current_xy_clip(zy_tag_t view, double clip[4]);
int ZY_VIEW_set_xy_clip(zy_tag_t view, const double clip[4]);
int ZY_VIEW_has_break_line(zy_tag_t view, zy_logical_t *has_break_line);

int ZY_VIEW_is_expanded(bool *expanded);
int ZY_VIEW_expand_view(zy_tag_t view);
int ZY_VIEW_expand_work_view(void);
int ZY_VIEW_unexpand_work_view(void);

/* Model-drawing mapping through a member view: sheet = reference point +
 * scale x (the view's X and Y rows applied to model point - centre). */
int ZY_VIEW_map_model_to_drawing(zy_tag_t member_view, const double model_point[3], double drawing_point[2]);
int ZY_VIEW_map_drawing_to_model(zy_tag_t member_view, const double drawing_point[2], double model_point[3]);

/* Copies the display's current camera of every active view into the view. */
int ZY_VIEW_save_all_active_views(void);

/* Clipping a program's own geometry (in the view's coordinates) to a
 * member view's break-line boundary.  A session begun on a view serves the
 * clip calls of that view until it is ended; the end call releases it.
 * The status is 2 when pieces show (the whole geometry as one piece when
 * nothing is cut away) and 1 when nothing shows; pieces are handed out only
 * with status 2.  Arrays handed out, and the point arrays of polyline
 * pieces, belong to the caller (ZY_free). */
typedef struct ZY_VIEW_arc_s {
    double center[3];
    double radius;      /* above 0.005 */
    double start_angle; /* radians, 0 or more, below end_angle */
    double end_angle;
} ZY_VIEW_arc_t, *ZY_VIEW_arc_p_t;
typedef struct ZY_VIEW_polyline_s {
    double *points; /* three doubles per point */
    int num_points; /* 2 or more */
} ZY_VIEW_polyline_t, *ZY_VIEW_polyline_p_t;

int ZY_VIEW_begin_view_clipping(zy_tag_t view, void **session);
int ZY_VIEW_end_view_clipping(void *session, zy_tag_t view);
/* Points within 1e8 of the origin in each coordinate. */
int ZY_VIEW_clip_point_to_view(zy_tag_t view, void *session, const double point[3], int *status);
int ZY_VIEW_clip_arc_to_view(zy_tag_t view, void *session, const ZY_VIEW_arc_t *arc, ZY_VIEW_arc_t **arcs,
                             int *n_arcs, int *status);
int ZY_VIEW_clip_polyline_to_view(zy_tag_t view, void *session, const ZY_VIEW_polyline_t *polyline,
                                  ZY_VIEW_polyline_t **polylines, int *n_polylines, int *status);

/* View sets: a modelling view as the base of a set of views in standard
 * orientations (0 top, 1 front, 2 right, 3 back, 4 bottom, 5 left,
 * 6 isometric, 7 trimetric, 8 isometric from the front left).  Each further
 * orientation gets a view of its own named after the set. */
#define ZY_VIEW_N_ORIENTATIONS 9
int ZY_VIEW_create_view_set(const char *name, zy_tag_t view, int base_orientation, int n_orientations,
                            const int *orientations, zy_tag_t *view_set);
int ZY_VIEW_ask_view_set_by_name(const char *name, zy_tag_t *view_set);
int ZY_VIEW_add_to_view_set(zy_tag_t view_set, int orientation);
int ZY_VIEW_remove_from_view_set(zy_tag_t view_set, int orientation);
int ZY_VIEW_ask_base_view_of_view_set(zy_tag_t view_set, zy_tag_t *base_view);
int ZY_VIEW_set_base_view_of_view_set(zy_tag_t view_set, int orientation);
/* The views, the base first; the array is the caller's (ZY_free). */
int ZY_VIEW_ask_views_of_view_set(zy_tag_t view_set, int *n_views, zy_tag_t **views);
/* The set goes; its views stay. */
int ZY_VIEW_delete_view_set(zy_tag_t view_set);

ZY_END_C

#endif
