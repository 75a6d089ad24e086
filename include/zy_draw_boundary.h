/* View boundaries: what part of its projection a member view shows on the
 * sheet.  A boundary is a closed loop of curves, an automatic rectangle
 * round the projection, a rectangle given by two corners, or the box of a
 * set of objects; a view may also have an anchor point, a smart point that
 * keeps its place on the sheet as the model changes.
 *
 * Failures carry the codes of the drawing range (1405000 up); a null
 * pointer argument gives the code of its position (1105004 for the first).
 * Arrays handed out come from the host's allocator and belong to the
 * caller. */
#ifndef ZY_DRAW_BOUNDARY_H
#define ZY_DRAW_BOUNDARY_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef enum ZY_DRAW_boundary_type_e {
    ZY_DRAW_BOUNDARY_CURVES = 1,     /* curves: a break line or a detail's boundary */
    ZY_DRAW_BOUNDARY_RECT_A = 2,     /* the automatic rectangle */
    ZY_DRAW_BOUNDARY_RECT_B = 3,     /* a rectangle given by two corners */
    ZY_DRAW_BOUNDARY_BY_OBJECTS = 4  /* the box of a set of objects */
} ZY_DRAW_boundary_type_t;

/* One curve of a boundary.  `points` (num_points of them; none when the
 * boundary is not associative) is the caller's: ZY_DRAW_free_boundary
 * releases it with the array. */
typedef struct ZY_DRAW_boundary_curve_s {
    zy_tag_t curve;
    bool is_segment_kind_1;
    int num_points;
    zy_tag_t *points;
    int segment_value;
} ZY_DRAW_boundary_curve_t, *ZY_DRAW_boundary_curve_p_t;

/* The curves must form one closed loop as the view sees them (chained end
 * to end within the length tolerance), none crossing another or itself, no
 * more than two meeting at a vertex, none seen as a point: 1405051 to
 * 1405055 name the curve at fault.  `curves` is the address of the
 * caller's array of num_curves tags. */
int ZY_DRAW_define_view_boundary(zy_tag_t view, int num_curves, zy_tag_t **curves);
/* The array (count records) is the caller's: ZY_DRAW_free_boundary. */
int ZY_DRAW_ask_boundary_curves(zy_tag_t view, double *tolerance, int *count,
                                ZY_DRAW_boundary_curve_t **curves);
int ZY_DRAW_free_boundary(int count, ZY_DRAW_boundary_curve_t *curves);
int ZY_DRAW_set_boundary_assoc(zy_tag_t view, int *count, ZY_DRAW_boundary_curve_t **curves);
int ZY_DRAW_edit_boundary_point(zy_tag_t defining_point, zy_tag_t new_point, zy_tag_t view);
int ZY_DRAW_define_view_auto_rect(zy_tag_t view);
/* x1, y1, x2, y2 on the drawing; some of it must lie on the sheet. */
int ZY_DRAW_define_view_manual_rect(zy_tag_t view, double rectangle[4]);
int ZY_DRAW_define_bound_by_objects(zy_tag_t view, int num_objects, zy_tag_t *objects);
/* The array is the caller's (ZY_free). */
int ZY_DRAW_ask_bound_by_objects(zy_tag_t view, int *num_objects, zy_tag_t **objects);
int ZY_DRAW_ask_boundary_type(zy_tag_t view, ZY_DRAW_boundary_type_t *type);
int ZY_DRAW_set_view_anchor(zy_tag_t view, zy_tag_t anchor);
int ZY_DRAW_ask_view_anchor(zy_tag_t view, zy_tag_t *anchor);
/* A point of the sheet (x, y): inside or on the boundary.  1405070 for a
 * view without a boundary.  Not at the earliest level. */
int ZY_DRAW_is_point_inside_view_boundary(double point[2], zy_tag_t view, bool *inside);
/* The boundary sampled within the view's tolerance as a polygon of sheet
 * points (x, y pairs; `vertices` is the caller's, ZY_free), and the chord
 * it was sampled with.  Not at the earliest level. */
int ZY_DRAW_ask_view_bounds_poly_vertices(zy_tag_t view, double **vertices, int *num_vertices, double *chord);

ZY_END_C

#endif /* ZY_DRAW_BOUNDARY_H */
