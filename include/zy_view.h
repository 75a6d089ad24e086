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

/* Visualisation of a modelling view.  Codes: display_mode 1 wireframe,
 * 2 to 5 the shaded kinds (0 keeps the current one on set); hidden_mode 1 to
 * 5 (0 keeps); silhouette and smooth edges 1 on, 2 off (0 keeps); smooth
 * edge colour -1 (default) or 1 to 216, font -1 or 1 to 7, width -1 to 2;
 * depth_cue_mode 1 none, 2 linear, 3 exponential squared, 4 exponential;
 * fog colour components 0 to 1, front, back and rate 0 to 100. */
typedef struct ZY_VIEW_visualization_s {
    int display_mode;
    int hidden_mode;
    int silhouette_mode;
    int smooth_edge_mode;
    int smooth_edge_color;
    int smooth_edge_font;
    int smooth_edge_width;
    int depth_cue_mode;
    double fog_color[3];
    double fog_front;
    double fog_back;
    double fog_rate;
} ZY_VIEW_visualization_t, *ZY_VIEW_visualization_p_t;

typedef struct ZY_VIEW_fog_options_s {
    int depth_cue_mode;
    double fog_color[3];
    double fog_front;
    double fog_back;
    double fog_rate;
} ZY_VIEW_fog_options_t, *ZY_VIEW_fog_options_p_t;

/* Edges of shaded faces: style 0 to 2, colour 1 to 216; hidden edges:
 * style 0 to 2. */
typedef struct ZY_VIEW_shaded_edge_options_s {
    int shaded_edge_style;
    int shaded_edge_color;
    int hidden_edge_style;
} ZY_VIEW_shaded_edge_options_t, *ZY_VIEW_shaded_edge_options_p_t;

/* As in the visualisation record, without the keep value 0 (hidden_mode 1,
 * 2, 3 or 5). */
typedef struct ZY_VIEW_surface_display_options_s {
    int hidden_mode;
    int silhouette_mode;
    int smooth_edge_mode;
    int smooth_edge_color;
    int smooth_edge_font;
    int smooth_edge_width;
} ZY_VIEW_surface_display_options_t, *ZY_VIEW_surface_display_options_p_t;

int ZY_VIEW_ask_visualization(zy_tag_t view, ZY_VIEW_visualization_t *settings);
/* The display device must be able to show what is asked (shading, hidden
 * surfaces, fog). */
int ZY_VIEW_set_visualization(zy_tag_t view, ZY_VIEW_visualization_t *settings);
int ZY_VIEW_ask_fog_options(zy_tag_t view, ZY_VIEW_fog_options_t *options);
int ZY_VIEW_set_fog_options(zy_tag_t view, ZY_VIEW_fog_options_t *options);
int ZY_VIEW_ask_shaded_edge_options(zy_tag_t view, ZY_VIEW_shaded_edge_options_t *options);
int ZY_VIEW_set_shaded_edge_options(zy_tag_t view, ZY_VIEW_shaded_edge_options_t *options);
/* Rendering style 0 shaded, 1 shaded with edges, 2 wireframe, 3 wireframe
 * without hidden edges, 4 studio, 5 face analysis. */
int ZY_VIEW_ask_surface_display_options(zy_tag_t view, int *rendering_style,
                                        ZY_VIEW_surface_display_options_t *options);
int ZY_VIEW_set_surface_display_options(zy_tag_t view, int rendering_style,
                                        ZY_VIEW_surface_display_options_t *options);
/* The visualisation of a view given by name (an empty name: the work
 * view): display code 1 wireframe, 4 shaded, 6 hidden edges removed; depth
 * cue 1 off, 2 on; the spare output gets 0.  Statuses: those of the view
 * name resolver (2 for a name over ZY_COUNTED_NAME_MAX characters), else
 * the visualisation functions' codes; zq6445 gives 3 for a drawing view and
 * 0 without change for any other view that is not a modelling view. */
int zq6444(const char *view_name, int *display_code, int *depth_cue, int *spare, int *smooth_edge,
           int *silhouette, int *hidden);
int zq6445(const char *view_name, int display_code, int depth_cue, int ignored, int smooth_edge, int silhouette,
           int hidden);

/* View-dependent edits: how an object (a point, a curve, a body, a face or
 * an edge) looks in one view only.  Colour 1 to 216 (-1 the object's own),
 * font 0 blank or 1 to 7 (8 the object's own), width 0 to 2 (3 the
 * object's own); parameters normalised 0 to 1.  Types: 0 an erasure, 1 an
 * edit over a range, 2 a whole-object modification. */
typedef struct ZY_VIEW_vde_data_s {
    zy_tag_t view;
    double start_parameter;
    double end_parameter;
    int color;
    int font;
    int width;
} ZY_VIEW_vde_data_t, *ZY_VIEW_vde_data_p_t;
typedef struct ZY_VIEW_vde_data_with_type_s {
    zy_tag_t view;
    double start_parameter;
    double end_parameter;
    int color;
    int font;
    int width;
    int type;
} ZY_VIEW_vde_data_with_type_t, *ZY_VIEW_vde_data_with_type_p_t;

/* The edits of an object in every view, grouped by view; *data is the
 * caller's (ZY_free), also when *count is 0. */
int ZY_VIEW_ask_vde_data(zy_tag_t object, int *count, ZY_VIEW_vde_data_t **data);
int ZY_VIEW_ask_vde_data_with_type(zy_tag_t object, int *count, ZY_VIEW_vde_data_with_type_t **data);
/* A view's own object goes back to the model; a point or curve of the model
 * becomes the object of one modelling view (shown there only).  1170041
 * when the object does not qualify. */
int ZY_VIEW_convert_to_model(zy_tag_t view, zy_tag_t object);
int ZY_VIEW_convert_to_view(zy_tag_t view, zy_tag_t object);
/* Numbered routines on a view given by name (statuses of the view name
 * resolver first).  zq6400 erases an object in the view (3 the object
 * cannot be view dependent, 4 it is not shown there); zq6403 removes the
 * object's edits in the view and zq6405 all edits of the view (3 when
 * there were none); zq6406 adds an edit over a parameter range (a whole
 * face or edge: a modification of it): 3, 4, 5 a bad colour, font, width,
 * 8 a blank font over the whole object, 6 an object that takes no edit; an
 * empty range adds nothing. */
int zq6400(const char *view_name, zy_tag_t object);
int zq6403(const char *view_name, zy_tag_t object);
int zq6405(const char *view_name);
int zq6406(const char *view_name, zy_tag_t object, const double range[2], int color, int font, int width);

/* Lights of a modelling view's shaded display: up to ZY_VIEW_MAX_LIGHTS
 * light sources, two-sided lighting (0 or 1) and a shininess (0 to 1).  A
 * light source: its name (at most 39 characters), type (0 ambient, 1
 * distant, 2 eye, 3 point, 4 spot), mode (0 or 1 for types 1, 3 and 4) and
 * six values handed to the shading as they are.  On reading, num_lights is
 * the view's count, which may exceed ZY_VIEW_MAX_LIGHTS (the first eight
 * are filled). */
#define ZY_VIEW_MAX_LIGHTS 8
#define ZY_VIEW_LIGHT_NAME_SIZE 40
typedef struct ZY_VIEW_light_source_s {
    char name[ZY_VIEW_LIGHT_NAME_SIZE];
    int type;
    int mode;
    double values[6];
} ZY_VIEW_light_source_t, *ZY_VIEW_light_source_p_t;
typedef struct ZY_VIEW_view_light_s {
    int two_sided_light;
    double shininess;
    int num_lights;
    ZY_VIEW_light_source_t lights[ZY_VIEW_MAX_LIGHTS];
} ZY_VIEW_view_light_t, *ZY_VIEW_view_light_p_t;
/* Attributes of a named light of the light database; which are used
 * depends on the light's type: colour (0 to 255 each) and intensity (0 to
 * 1) always; intensity factor (0 to 3) and its mode (0 to 4) for point and
 * spot lights; the two angles (0 to 180), spread (0 to 2) and flag_16 for
 * spot lights; flag_1, map_code (0 to 4) and sample_code (0 to 3) for
 * distant, point and spot lights. */
typedef struct ZY_VIEW_light_settings_s {
    int red;
    int green;
    int blue;
    double intensity;
    int intensity_factor;
    int intensity_factor_mode;
    double angle_1;
    double angle_2;
    int angle_spread;
    char flag_16;
    char flag_1;
    int map_code;
    int sample_code;
} ZY_VIEW_light_settings_t, *ZY_VIEW_light_settings_p_t;

int ZY_VIEW_ask_view_light(zy_tag_t view, ZY_VIEW_view_light_t *light);
/* Lights of the part found by name are updated, others made; the view then
 * links exactly the lights given, in order (none for num_lights 0). */
int ZY_VIEW_set_view_light(zy_tag_t view, ZY_VIEW_view_light_t *light);
int ZY_VIEW_edit_view_light(const char *light_name, ZY_VIEW_light_settings_t *settings);

/* The camera of a view.  View coordinates: a model point p is at
 * M (p - centre), M the orientation (rows: the view's X right, Y up and Z
 * towards the viewer, in model coordinates).  The XY clip and the clipping
 * distances are view coordinates; the scale maps them to the screen.
 *
 * These functions return small statuses, not codes of the view range:
 * 2 not a view, 3 (4) a NULL argument, 9 the view is not in the current
 * layout, 3 not allowed for this view (a drawing view; switching a clipping
 * plane of a modelling view off), 30 clip mode out of range, 31 a bad value
 * (scale not above 1e-10, crossed clipping planes, a perspective distance
 * that is not positive, an eye point behind the view's centre plane),
 * 32 bad matrix or request, 33 front clipping cannot be switched off in
 * perspective, 34 the front plane was moved to the eye distance.  A view of
 * a part that is not displayed gives 1170058.
 *
 * A view in the current layout changes through the display; another keeps
 * the values for when it is shown (its XY clip scaled by old / new scale
 * with a new scale).  Orientation and perspective change only in the
 * current layout (9 otherwise).  Every change is kept with the part and
 * undone with it. */
int ZY_VIEW_ask_center(zy_tag_t view, double center[3]);
int ZY_VIEW_set_center(zy_tag_t view, const double center[3]);
int ZY_VIEW_set_scale(zy_tag_t view, double scale);
int ZY_VIEW_ask_rotation(zy_tag_t view, double matrix[9]);
/* Rows X and Y are read (made orthonormal); Z follows. */
int ZY_VIEW_set_rotation(zy_tag_t view, const double matrix[9]);
/* Per plane, front first: status 1 off, 2 on (its distance written);
 * distances of planes that are off are not written. */
int ZY_VIEW_ask_Z_clip(zy_tag_t view, int status[2], double distance[2]);
/* Per plane: mode 0 or 4 unchanged, 1 off, 2 on at the distance given, 3 on
 * just outside what the view shows (its box along Z with a margin of 1% of
 * its depth, at least 0.01).  The front distance may not be below the
 * back one.  `distance` is read only for mode 2. */
int ZY_VIEW_set_Z_clip(zy_tag_t view, const int mode[2], const double distance[2]);
/* Mode 1 none, 2 perspective with the eye distance (times the scale for a
 * view that is not in the current layout). */
int ZY_VIEW_ask_perspective(zy_tag_t view, int *mode, double *distance);
/* Request 1 removes perspective, 2 sets it with the eye distance given,
 * 3 with the eye at a model point (`eye`). */
int ZY_VIEW_set_perspective(zy_tag_t view, int request, double distance, const double eye[3]);

/* The same by view name (an empty name: the work view); the statuses of the
 * view name resolver (1 no such view, 2 an invalid name) first.  zq6431
 * with a scale within 1e-10 of 0 sets only the centre; zq6432 mode 1 fits
 * the view to what it shows (the box of its contents fills its XY clip),
 * any other mode regenerates the display; zq6434 request 1 the default
 * orientation, 2 the work coordinate system's, 3 the matrix of `object`
 * (31 when it has none), 4 from the X and Y rows of `matrix` (33 for any
 * other request); zq6435 turns the view about a vector in view
 * coordinates by its length in degrees. */
int zq6430(const char *view_name, double center[3], double *scale);
int zq6431(const char *view_name, const double center[3], double scale);
int zq6432(const char *view_name, int mode);
int zq6433(const char *view_name, double matrix[9]);
int zq6434(const char *view_name, int request, zy_tag_t object, const double matrix[6]);
int zq6435(const char *view_name, const double vector[3]);
int zq6436(const char *view_name, int status[2], double distance[2]);
int zq6437(const char *view_name, const int mode[2], const double distance[2]);
int zq6438(const char *view_name, int *mode, double *distance);
int zq6439(const char *view_name, int request, double distance, const double eye[3]);

/* More routines by view name (an empty name: the work view), with the view
 * name resolver's statuses (1 no such view, 2 an invalid name) first.  A
 * view name handed out is at most 31 characters and its terminator.
 *
 * zq6401 makes the object a model object again, from whichever view it
 * depends on (3 when it depends on none, 4 for an ordinate margin or
 * baseline); zq6402 makes a point or curve of the model an object of the
 * named model view (5 while a component is the work part, 6 an ordinate
 * margin or baseline, 3 already dependent, 4 it cannot be); zq6404 makes
 * every object of the view a model object again (3 the view has none).
 * zq6408 hands out the object's view-dependent edit record n (1 to their
 * number, else 1170040): the parameter range, the colour, font and width,
 * and the name of the record's view.  zq6409 tells whether an object
 * depends on a view, and which (1 for an object that cannot).
 *
 * zq6440: the view's kind, 3 a model view, 2 any other.  zq6442 and zq6443:
 * a model view's drawing reference point and drawing scale, a member
 * view's place and scale on its sheet (zq6443 sets its scale only; zq6431
 * on a member view does the same); 3 for a drawing sheet, 4 while a member
 * view is expanded; a scale within 1e-10 of 0 sets no scale, a negative
 * one gives 31.  zq6446: the layer mask
 * status, 1 the view follows the part's visible layers (the mask is not
 * written), 2 it has its own (mask[k - 1] is 1 for a visible layer k);
 * zq6447 mode 1 returns the view to the part's layers, mode 2 gives it the
 * mask (layer k visible where mask[k - 1] is 1), any other mode 31.
 *
 * zq6448: the work view's name.  zq6449 makes an active view the work view
 * (9 when it is not active).  zq6450 saves an active view's current state
 * under its own name (an empty new name) or as a new view (10 while a
 * member view is expanded, 9 not active, 11 a drawing is current, 4 the
 * name is in use, 23 a view of a drawing); the options are kept for
 * callers and have no effect.  zq6454 deletes the view (4 for an empty
 * name; a refusal r of ZY_VIEW_delete as r + 2).  zq6455 renames it (2 a
 * bad name, 3 a standard view, 4 a name in use, 5 a drawing sheet, 6 a
 * view a sketch refers to).  zq6456 steps from a view name (empty: before
 * the first) to the next view of the displayed part whose name does not
 * begin with "!", and tells whether it is active; after the last the name
 * is empty. */
#define ZY_VIEW_OLD_NAME_SIZE 32
int zq6401(const char *view_name, zy_tag_t object);
int zq6402(const char *view_name, zy_tag_t object);
int zq6404(const char *view_name);
int zq6408(zy_tag_t object, int n, char view_name[ZY_VIEW_OLD_NAME_SIZE], double parameters[2], int looks[3]);
int zq6409(zy_tag_t object, int *dependent, char view_name[ZY_VIEW_OLD_NAME_SIZE]);
int zq6440(const char *view_name, int *kind);
int zq6442(const char *view_name, double reference[3], double *scale);
int zq6443(const char *view_name, const double reference[3], double scale);
int zq6446(const char *view_name, int *status, int mask[256]);
int zq6447(const char *view_name, int mode, const int mask[256]);
void zq6448(char view_name[ZY_VIEW_OLD_NAME_SIZE]);
int zq6449(const char *view_name);
int zq6450(const char *view_name, const char *new_name, int option1, int option2);
int zq6454(const char *view_name);
int zq6455(const char *view_name, const char *new_name);
int zq6456(char view_name[ZY_VIEW_OLD_NAME_SIZE], int *active);

/* The view as a camera: the eye point (model coordinates), the orientation
 * and the frustum: left, right, bottom, top of the window in view
 * coordinates (about the eye's foot) and near and far as distances from
 * the eye.  Setting a camera and asking it back gives the same camera; on
 * a view that is not in the current layout only the orientation and the
 * eye distance (near) are kept.  The matrix is overwritten with the
 * orientation the view has afterwards.  NULL eye or frustum, or far below
 * near: 1105005; ZY_VIEW_ask_frustum with a NULL matrix: 1105006. */
int ZY_VIEW_ask_frustum(zy_tag_t view, double eye[3], double matrix[9], double frustum[6]);
int ZY_VIEW_set_frustum(zy_tag_t view, const double eye[3], double matrix[9], const double frustum[6]);
/* The display's mask flag of a displayable object, kept for the session
 * (not with the part).  1 for NULL_TAG and objects that are not displayed. */
int ZY_VIEW_set_mask_status(zy_tag_t object, bool mask);
int ZY_VIEW_ask_mask_status(zy_tag_t object, bool *mask);

/* The objects a view of the displayed part shows (NULL_TAG: the work
 * view; the view must be in the current layout, else 1170056).  A
 * modelling view or a drawing sheet is not cut: everything it shows is in
 * the first list.  A member view's visible area is its break-line boundary
 * (simplified to at most 81 corners) or else its XY clip: an object with a
 * point of its drawing inside the area or a segment crossing its edge is
 * listed, in the second list when it crosses the edge, else in the first.
 * Each object once.  The arrays are the caller's (ZY_free); NULL when
 * empty.  1170057 no displayed part, 1170015 no work view, 1170013 not a
 * view, 1170058 a view of another part, 1170030 a boundary that does not
 * close. */
int ZY_VIEW_ask_visible_objects(zy_tag_t view, int *n_visible, zy_tag_t **visible, int *n_clipped,
                                zy_tag_t **clipped);
int ZY_VIEW__ask_visible_objects(zy_tag_t view, int *n_visible, zy_tag_t **visible, int *n_clipped,
                                 zy_tag_t **clipped);
/* Steps through a view's objects of a kind: 1 shown by the view (the view
 * must be in the current layout), 2 its view-dependent objects, 3 objects
 * with edits in the view that are erased there, 4 objects with edits there
 * that are not.  *object is the current object (NULL_TAG starts over) and
 * becomes the next (NULL_TAG at the end).  One position per kind for the
 * whole process: interleaved cycles of one kind disturb each other.  A kind
 * outside 1 to 4 gives 1105005. */
int ZY_VIEW_cycle_objects(zy_tag_t view, int kind, zy_tag_t *object);
int ZY_VIEW__cycle_objects(zy_tag_t view, int kind, zy_tag_t *object);
/* The same by view name: 31 a kind outside 1 to 4, the name resolver's
 * statuses, 9 a view not in the current layout (kind 1). */
int zq6457(const char *view_name, int kind, zy_tag_t *object);

ZY_END_C

#endif
