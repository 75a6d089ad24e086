/* Drawings: a block with a hole on an A3 sheet in third-angle projection,
 * with a front view, the top and right views projected from it and a 2:1
 * detail of the hole, drawn without hidden lines inside a rectangle; the
 * views listed before and after the block is made longer (with view updates
 * held back until released), a second drawing made and read through the
 * numbered drawing routines, the part saved and opened again. */
#include <stdio.h>

#include "demo.h"
#include "zy_draw.h"
#include "zy_draw_boundary.h"
#include "zy_draw_dmv.h"
#include "zy_draw_old.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_types.h"

static int demo_draw_print(const char *when, zy_tag_t drawing) {
    ZY_DRAW_info_t info;
    int n = 0, i;
    zy_tag_t *views = NULL;
    if (demo_check("ZY_DRAW_ask_drawing_info", ZY_DRAW_ask_drawing_info(drawing, &info)) != 0) return 1;
    if (demo_check("ZY_DRAW_ask_views", ZY_DRAW_ask_views(drawing, &n, &views)) != 0) return 1;
    if (info.size_state == ZY_DRAW_CUSTOM_SIZE)
        printf("  %s: sheet %g x %g", when, info.size.custom_size[0], info.size.custom_size[1]);
    else
        printf("  %s: sheet size %d of the %s table", when, info.size.size_code,
               info.size_state == ZY_DRAW_METRIC_SIZE ? "metric" : "English");
    printf(", scale %g, %s angle, %d views\n", info.drawing_scale,
           info.projection_angle == ZY_DRAW_THIRD_ANGLE_PROJECTION ? "third" : "first", n);
    for (i = 0; i < n; ++i) {
        char name[ZY_OBJ_NAME_BUFSIZE];
        double ref[2];
        if (demo_check("ZY_OBJ_ask_name", ZY_OBJ_ask_name(views[i], name)) != 0 ||
            demo_check("ZY_DRAW_ask_drawing_ref_pt", ZY_DRAW_ask_drawing_ref_pt(views[i], ref)) != 0) {
            ZY_free(views);
            return 1;
        }
        printf("    %-10s at (%g, %g)\n", name, ref[0], ref[1]);
    }
    ZY_free(views);
    return 0;
}

int demo_a3_drawing(char *sheet, zy_tag_t *drawing) {
    ZY_DRAW_info_t info;
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2; /* A3 */
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    return demo_check("ZY_DRAW_create_drawing", ZY_DRAW_create_drawing(sheet, &info, drawing));
}

int demo_holed_block(char *length, zy_tag_t *block, zy_tag_t *hole) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "10";
    char *edges[3];
    zy_tag_t body = NULL_TAG;
    edges[0] = length;
    edges[1] = width;
    edges[2] = height;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(*block, &body)) != 0)
        return 1;
    return demo_check("ZY_MODL_create_cylinder",
                      ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, hole));
}

/* The detail without hidden lines, bounded by a rectangle round its middle. */
static int demo_draw_detail_settings(zy_tag_t detail) {
    ZY_DRAW_view_display_t display;
    double rect[4] = {315, 205, 345, 235};
    if (demo_check("ZY_DRAW_ask_view_display", ZY_DRAW_ask_view_display(detail, &display)) != 0) return 1;
    display.hidden_line = 0;
    if (demo_check("ZY_DRAW_set_view_display", ZY_DRAW_set_view_display(detail, &display)) != 0 ||
        demo_check("ZY_DRAW_define_view_manual_rect", ZY_DRAW_define_view_manual_rect(detail, rect)) != 0)
        return 1;
    printf("  detail: hidden lines off, bounded by (%g, %g) to (%g, %g)\n", rect[0], rect[1], rect[2], rect[3]);
    return 0;
}

/* The length changed while view updates are held back, then released. */
static int demo_draw_delayed_update(zy_tag_t drawing) {
    bool stale = false;
    if (demo_check("ZY_DRAW_set_suppress_view_updat", ZY_DRAW_set_suppress_view_updat(true)) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp("dlen=150")) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_check("ZY_DRAW_is_object_out_of_date", ZY_DRAW_is_object_out_of_date(drawing, &stale)) != 0)
        return 1;
    printf("  dlen=150 with view updates held back: drawing out of date: %s\n", stale ? "yes" : "no");
    if (demo_check("ZY_DRAW_set_suppress_view_updat", ZY_DRAW_set_suppress_view_updat(false)) != 0 ||
        demo_check("ZY_DRAW_upd_out_of_date_views", ZY_DRAW_upd_out_of_date_views(NULL_TAG)) != 0 ||
        demo_check("ZY_DRAW_is_object_out_of_date", ZY_DRAW_is_object_out_of_date(drawing, &stale)) != 0)
        return 1;
    printf("  released and updated: drawing out of date: %s\n", stale ? "yes" : "no");
    return 0;
}

/* A drawing made and read through the numbered routines. */
static int demo_draw_numbered(void) {
    const double no_custom[2] = {0, 0};
    int units = 0, size_code = 0;
    double size[2] = {0, 0};
    if (demo_check("zq6478", zq6478("OLD1", 2, 3, no_custom)) != 0 ||
        demo_check("zq6479", zq6479("OLD1", &units, &size_code, size)) != 0)
        return 1;
    printf("  zq6478 made OLD1; zq6479: units %d (2 metric), size code %d, %g x %g\n", units, size_code, size[0],
           size[1]);
    return demo_check("zq6494", zq6494("SHEET1"));
}

int demo_draw(const char *dir) {
    char len[] = "dlen=100";
    char sheet[] = "SHEET1", model_view[] = "FRONT";
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, drawing = NULL_TAG;
    zy_tag_t front_model = NULL_TAG, front = NULL_TAG, top = NULL_TAG, right = NULL_TAG, detail = NULL_TAG;
    ZY_DRAW_view_info_t view_info;
    double front_at[2] = {120, 100}, top_at[2] = {120, 200}, right_at[2] = {260, 100};
    double c1[2] = {110, 90}, c2[2] = {130, 110}, detail_at[2] = {330, 220};
    ZY_PART_load_status_s status_of_load;
    int status = 1;

    printf("\ndrawings:\n");
    snprintf(file, sizeof file, "%s/demo_drawing.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    ZY_DRAW_initialize_view_info(&view_info);
    if (demo_holed_block(len, &block, &hole) == 0 && demo_a3_drawing(sheet, &drawing) == 0 &&
        demo_check("ZY_OBJ_cycle_by_name_and_type",
                   ZY_OBJ_cycle_by_name_and_type(part, model_view, 60, false, &front_model)) == 0 &&
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, front_model, front_at, &view_info, &front)) == 0 &&
        demo_check("ZY_DRAW_add_orthographic_view",
                   ZY_DRAW_add_orthographic_view(drawing, front, ZY_DRAW_PROJECT_ABOVE, top_at, &top)) == 0 &&
        demo_check("ZY_DRAW_add_orthographic_view",
                   ZY_DRAW_add_orthographic_view(drawing, front, ZY_DRAW_PROJECT_RIGHT, right_at, &right)) == 0 &&
        demo_check("ZY_DRAW_add_detail_view",
                   ZY_DRAW_add_detail_view(drawing, top, c1, c2, 2.0, detail_at, &detail)) == 0 &&
        demo_draw_detail_settings(detail) == 0 && demo_draw_print("block with a hole", drawing) == 0 &&
        demo_draw_delayed_update(drawing) == 0 && demo_draw_print("dlen=150, views updated", drawing) == 0 &&
        demo_draw_numbered() == 0 &&
        demo_check("ZY_PART_save", ZY_PART_save()) == 0 && demo_check("ZY_PART_close_all", ZY_PART_close_all()) == 0 &&
        demo_check("ZY_PART_open", ZY_PART_open(file, &part, &status_of_load)) == 0) {
        zy_tag_t again = NULL_TAG;
        ZY_PART_free_load_status(&status_of_load);
        if (demo_check("ZY_OBJ_cycle_by_name_and_type", ZY_OBJ_cycle_by_name_and_type(part, sheet, 62, false, &again)) == 0 &&
            demo_check("ZY_DRAW_open_drawing", ZY_DRAW_open_drawing(again)) == 0 &&
            demo_draw_print("reopened", again) == 0)
            status = 0;
    }
    ZY_PART_close_all();
    remove(file);
    return status;
}
