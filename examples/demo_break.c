/* Drawing extras: the front view of a 500 mm shaft (100 above the holed
 * block) broken into two regions of 100 mm, the second 10 mm after the
 * first, with where they lie on the sheet; the face one of the shaft's
 * silhouettes outlines; a breakout into the holed block, a circle of
 * radius 10 cut 5 mm deep, with the volume it took from the block as the
 * view shows it. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_draw_break.h"
#include "zy_draw_dmv.h"
#include "zy_draw_render_set.h"
#include "zy_draw_sx.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_types.h"

/* Host test hooks: curves of a member view (no export draws them yet), and
 * the volume a breakout's cut took. */
extern int HOST_TEST_make_view_curve(unsigned view, unsigned curve);
extern double HOST_TEST_breakout_removed(unsigned line);

static int demo_break_line(zy_tag_t view, double x0, double z0, double x1, double z1, zy_tag_t *line) {
    ZY_CURVE_line_t l;
    l.start_point[0] = x0;
    l.start_point[1] = 0;
    l.start_point[2] = z0;
    l.end_point[0] = x1;
    l.end_point[1] = 0;
    l.end_point[2] = z1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, line)) != 0) return 1;
    return demo_check("view curve", HOST_TEST_make_view_curve(view, *line));
}

/* The rectangle x0..x1 by 80..120 (round the shaft) on the front plane,
 * drawn in the view. */
static int demo_break_rectangle(zy_tag_t view, double x0, double x1, ZY_DRAW_break_curve_t curves[4]) {
    const double c[5][2] = {{x0, 80}, {x1, 80}, {x1, 120}, {x0, 120}, {x0, 80}};
    int i;
    for (i = 0; i < 4; ++i) {
        curves[i].segment_kind_1 = false;
        curves[i].segment_kind_2 = true;
        if (demo_break_line(view, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], &curves[i].curve) != 0) return 1;
    }
    return 0;
}

static int demo_break_point(zy_tag_t part, double x, double y, double z, zy_tag_t *smart) {
    double at[3];
    zy_tag_t plain = NULL_TAG;
    at[0] = x;
    at[1] = y;
    at[2] = z;
    return demo_check("ZY_CURVE_create_point", ZY_CURVE_create_point(at, &plain)) != 0 ||
           demo_check("ZY_SO_create_point_extract",
                      ZY_SO_create_point_extract(part, ZY_SO_update_within_modeling, plain, NULL_TAG, smart)) != 0;
}

/* The shaft's view: its own boundary round the whole shaft, then two
 * regions; the second follows the first. */
static int demo_break_regions(zy_tag_t part, zy_tag_t view) {
    ZY_DRAW_break_curve_t all[4], first[4], second[4];
    ZY_DRAW_break_region_t data;
    zy_tag_t anchor = NULL_TAG, none = NULL_TAG, a = NULL_TAG, b = NULL_TAG;
    double ba[4], bb[4];
    if (demo_break_point(part, 0, 0, 100, &anchor) != 0 || demo_break_rectangle(view, -10, 510, all) != 0 ||
        demo_break_rectangle(view, -5, 100, first) != 0 || demo_break_rectangle(view, 400, 505, second) != 0 ||
        demo_check("ZY_DRAW_create_break_region", ZY_DRAW_create_break_region(view, anchor, 4, all, &none)) != 0 ||
        demo_check("ZY_DRAW_create_break_region", ZY_DRAW_create_break_region(view, anchor, 4, first, &a)) != 0 ||
        demo_check("ZY_DRAW_create_break_region", ZY_DRAW_create_break_region(view, anchor, 4, second, &b)) != 0 ||
        demo_check("ZY_DRAW_ask_break_region_data", ZY_DRAW_ask_break_region_data(b, &data)) != 0)
        return 1;
    data.position_mode = 1;
    data.position_value = 10;
    data.position_ref_1 = (int)a;
    if (demo_check("ZY_DRAW_set_break_region_data", ZY_DRAW_set_break_region_data(b, &data)) != 0 ||
        demo_check("ZY_DRAW_ask_view_borders", ZY_DRAW_ask_view_borders(a, ba)) != 0 ||
        demo_check("ZY_DRAW_ask_view_borders", ZY_DRAW_ask_view_borders(b, bb)) != 0)
        return 1;
    printf("  the shaft broken into two regions: x %g to %g and %g to %g on the sheet (%g mm with the gap)\n", ba[0],
           ba[2], bb[0], bb[2], bb[2] - ba[0]);
    return 0;
}

/* The face a silhouette of the shaft outlines. */
static int demo_break_silhouette(zy_tag_t shaft, zy_tag_t view) {
    zy_tag_t body = NULL_TAG, face = NULL_TAG, *sils = NULL;
    int n = 0, type = 0, status = 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(shaft, &body)) != 0 ||
        demo_check("ZY_DRAW_ask_body_sils_in_view", ZY_DRAW_ask_body_sils_in_view(body, view, &n, &sils)) != 0)
        return 1;
    if (n > 0 && demo_check("ZY_DRAW_ask_face_of_sil", ZY_DRAW_ask_face_of_sil(sils[0], &face)) == 0) {
        zy_tag_t owner = NULL_TAG;
        const int cylinder = face != NULL_TAG && ZY_MODL_ask_face_type(face, &type) == 0 &&
                             type == ZY_MODL_CYLINDRICAL_FACE && ZY_MODL_ask_face_body(face, &owner) == 0 &&
                             owner == body;
        if (cylinder)
            printf("  %d silhouettes; the first outlines the shaft's cylinder\n", n);
        else
            printf("  %d silhouettes; the first outlines face %u, not the shaft's cylinder\n", n, (unsigned)face);
        status = cylinder ? 0 : 1;
    }
    ZY_free(sils);
    return status;
}

/* A breakout into the block's top view: a circle of radius 10 about
 * (20, 25), down to 5 mm below the top face. */
static int demo_break_breakout(zy_tag_t part, zy_tag_t view) {
    ZY_CURVE_arc_t arc;
    ZY_DRAW_breakout_t breakout;
    zy_tag_t circle = NULL_TAG, line = NULL_TAG;
    bool construction = true;
    double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    arc.start_angle = 0;
    arc.end_angle = 6.283185307179586;
    arc.arc_center[0] = 20;
    arc.arc_center[1] = 25;
    arc.arc_center[2] = 20;
    arc.radius = 10;
    breakout.vector = NULL_TAG;
    breakout.num_curves = 1;
    breakout.curves = &circle;
    breakout.construction_status = &construction;
    breakout.thru_model = false;
    breakout.hl_hatching = false;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &arc.matrix_tag)) != 0 ||
        demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &circle)) != 0 ||
        demo_check("view curve", HOST_TEST_make_view_curve(view, circle)) != 0 ||
        demo_break_point(part, 20, 25, 15, &breakout.base_point) != 0 ||
        demo_check("ZY_DRAW_create_breakout", ZY_DRAW_create_breakout(view, &breakout, &line)) != 0)
        return 1;
    printf("  a breakout of radius 10, 5 deep, into the block: %.1f mm3 taken (pi 10^2 5 = %.1f)\n",
           HOST_TEST_breakout_removed(line), 3.14159265358979 * 500);
    return 0;
}

int demo_break(const char *dir) {
    char len[] = "100", sheet[] = "SHEET1", front[] = "FRONT", top[] = "TOP";
    char height[] = "500", diameter[] = "20";
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, drawing = NULL_TAG, shaft = NULL_TAG;
    zy_tag_t model = NULL_TAG, shaft_view = NULL_TAG, block_view = NULL_TAG;
    ZY_DRAW_view_info_t info;
    double origin[3] = {0, 0, 100}, along[3] = {1, 0, 0};
    double shaft_at[2] = {200, 230}, block_at[2] = {200, 90};
    int status = 1;

    printf("\ndrawing extras:\n");
    snprintf(file, sizeof file, "%s/demo_break.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    ZY_DRAW_initialize_view_info(&info);
    info.view_scale = 0.5;
    if (demo_holed_block(len, &block, &hole) == 0 &&
        demo_check("ZY_MODL_create_cyl1", ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, height, diameter, along, &shaft)) == 0 &&
        demo_a3_drawing(sheet, &drawing) == 0 &&
        demo_check("ZY_OBJ_cycle_by_name_and_type", ZY_OBJ_cycle_by_name_and_type(part, front, 60, false, &model)) == 0 &&
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, model, shaft_at, &info, &shaft_view)) == 0 &&
        (model = NULL_TAG) == NULL_TAG && /* a new cycle */
        demo_check("ZY_OBJ_cycle_by_name_and_type", ZY_OBJ_cycle_by_name_and_type(part, top, 60, false, &model)) == 0 &&
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, model, block_at, &info, &block_view)) == 0 &&
        demo_break_regions(part, shaft_view) == 0 && demo_break_silhouette(shaft, shaft_view) == 0 &&
        demo_break_breakout(part, block_view) == 0)
        status = 0;
    ZY_PART_close_all();
    remove(file);
    return status;
}
