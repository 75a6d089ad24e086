/* Break regions and simplified curves.
 *
 * A break region is a view of its own on a member view's sheet, bounded by
 * view-dependent curves of the member view (its primary view).  A member
 * view with regions is a broken view: the sheet shows each region's part
 * of the view, placed where the region's position puts it, and nothing
 * else of the view.  Positions (`position_mode`):
 *   0  where the primary view shows that part
 *   1  right of the region `position_ref_1`: its left edge `position_value`
 *      (model units; on the sheet times the view's scale) from that
 *      region's right edge, level with it
 *   2  below the region `position_ref_1`, `position_value` under it
 *   3  moved `position_value` along the view's X
 *   4  moved `position_value` along the view's Y
 * A region follows the region it names wherever that goes.
 * `position_ref_2` to `position_ref_4` are kept as given.
 *
 * A simplified curve stands for a drafting edge (a silhouette, a section
 * edge or an edge of a solid as a view draws it): lines, or lines and
 * arcs, within the view's tolerance (its chord on the sheet; 0.01 when it
 * sets none), view-dependent curves of the view.  The view then draws them
 * in place of the edge.  They and the edge form a drafting curve group
 * (ZY_DRAW_ask_group_of_curve).
 *
 * Failures carry the codes of the drawing range (1405000 up); a null
 * pointer argument gives the code of its position (1105004 for the first).
 * Arrays handed out come from the host's allocator and belong to the
 * caller (ZY_free). */
#ifndef ZY_DRAW_BREAK_H
#define ZY_DRAW_BREAK_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* One boundary curve of a new region: a view-dependent curve of the member
 * view.  `segment_kind_1` gives the host's segment kind 1; else
 * `segment_kind_2` kind 2; neither kind 0. */
typedef struct ZY_DRAW_break_curve_s {
    zy_tag_t curve;
    bool segment_kind_1;
    bool segment_kind_2;
} ZY_DRAW_break_curve_t, *ZY_DRAW_break_curve_p_t;

/* The position of a region (see above); `parent_view` is filled by the
 * inquiry and not read when setting. */
typedef struct ZY_DRAW_break_region_s {
    zy_tag_t parent_view;
    int position_mode;
    double position_value;
    int position_ref_1;
    int position_ref_2;
    int position_ref_3;
    int position_ref_4;
} ZY_DRAW_break_region_t, *ZY_DRAW_break_region_p_t;

/* The regions of a member view (count 0 and no array for none). */
int ZY_DRAW_ask_break_regions(zy_tag_t view, int *count, zy_tag_t **regions);
/* On a view whose boundary is of curves (a break line or a detail's), a
 * new region (mode 0) bounded by the curves; on any other view, the
 * curves become the view's own boundary and no region is made (`region`
 * stays NULL_TAG).  Curves that make no valid loop give 1405051 to
 * 1405056 and change nothing. */
int ZY_DRAW_create_break_region(zy_tag_t view, zy_tag_t anchor, int num_curves, ZY_DRAW_break_curve_t *curves,
                                zy_tag_t *region);
int ZY_DRAW_ask_break_region_data(zy_tag_t region, ZY_DRAW_break_region_t *data);
/* Sets the position and brings the region and every region that follows
 * it to their places.  An unknown mode, a value that is no number, or in
 * modes 1 and 2 a `position_ref_1` that names no other region of the same
 * view (or one that follows this one) give 1405046. */
int ZY_DRAW_set_break_region_data(zy_tag_t region, ZY_DRAW_break_region_t *data);
/* Deletes a region (and, unless `keep_curves`, its boundary curves); a
 * region another region follows gives 1405045.  On a view that is not
 * broken, gives the view an automatic boundary. */
int ZY_DRAW_remove_break_region(zy_tag_t region, bool keep_curves);

/* Simplifies `curve` in `view` (for a drafting edge its own view, which
 * `view` must still name): `lines_only` true makes lines only.  1405068
 * when it cannot (a curve already simplified in the view, one the view
 * does not draw, one shorter than the tolerance). */
int ZY_DRAW_create_simplified_curve(zy_tag_t curve, zy_tag_t view, bool lines_only, int *count, zy_tag_t **curves);
/* A curve's simplification: its view (for an edge of a solid `*view` 0
 * asks for the first view that simplified it), the option, the tolerance
 * (model units) and the curves; count 0 for a curve not simplified. */
int ZY_DRAW_ask_simplified_curve(zy_tag_t curve, zy_tag_t *view, bool *lines_only, double *tolerance, int *count,
                                 zy_tag_t **curves);

ZY_END_C

#endif
