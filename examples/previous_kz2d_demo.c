/* A program of the previous interface level (linked to its library) that
 * brings a 2D file in: the sheet the plotting demo draws (a block of
 * 100 x 50 x 20 with a hole of diameter 10, its front view on an A3 sheet)
 * written as a metafile as that demo writes it, then imported into the XY
 * plane of a new part with ZY_KZ2D_import_file; it prints the number of
 * curves the import made. */
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_kz2d.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

static int check(const char *call, int rc) {
    if (rc != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE];
        ZY_get_fail_message(rc, message);
        fprintf(stderr, "%s failed: %d %s\n", call, rc, message);
    }
    return rc;
}

/* The objects of one type in the part. */
static int count_of(zy_tag_t part, int type) {
    zy_tag_t t = NULL_TAG;
    int n = 0;
    while (ZY_OBJ_cycle_objs_in_part(part, type, &t) == 0 && t != NULL_TAG) ++n;
    return n;
}

int main(void) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1}, front_at[2] = {120, 100};
    char length[] = "100", width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "10";
    char *edges[3] = {length, width, height};
    char sheet[] = "SHEET1", dir[] = "/tmp/zy_prev_kz2d_XXXXXX";
    char drawn[ZY_PART_MAX_NAME + 1], cgm[ZY_PART_MAX_NAME + 1], imported[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, drawing = NULL_TAG;
    zy_tag_t front_model = NULL_TAG, front = NULL_TAG, target = NULL_TAG;
    ZY_DRAW_info_t info;
    ZY_DRAW_view_info_t view_info;
    int lines = 0, arcs = 0, status = 1;

    if (!mkdtemp(dir)) return 1;
    snprintf(drawn, sizeof drawn, "%s/demo_plot.prt", dir);
    snprintf(cgm, sizeof cgm, "%s/demo_plot.cgm", dir);
    snprintf(imported, sizeof imported, "%s/imported.prt", dir);
    if (check("ZY_initialize", ZY_initialize()) != 0) return 1;
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2; /* A3 */
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    ZY_DRAW_initialize_view_info(&view_info);
    if (check("ZY_PART_new", ZY_PART_new(drawn, ZY_PART_METRIC, &part)) != 0 ||
        check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        check("ZY_MODL_create_cylinder",
              ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) != 0 ||
        check("ZY_DRAW_create_drawing", ZY_DRAW_create_drawing(sheet, &info, &drawing)) != 0 ||
        check("ZY_OBJ_cycle_by_name_and_type", ZY_OBJ_cycle_by_name_and_type(part, "FRONT", 60, false, &front_model)) != 0 ||
        check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, front_model, front_at, &view_info, &front)) != 0 ||
        check("ZY_CGM_export_cgm", ZY_CGM_export_cgm(drawing, NULL, cgm)) != 0)
        goto done;
    printf("the plotting demo's sheet written as %s\n", cgm);
    if (check("ZY_PART_new", ZY_PART_new(imported, ZY_PART_METRIC, &target)) != 0 ||
        check("ZY_KZ2D_import_file", ZY_KZ2D_import_file(cgm, false, false)) != 0)
        goto done;
    lines = count_of(target, 3);
    arcs = count_of(target, 5);
    printf("imported into the XY plane of a new part: %d curves (%d lines, %d arcs)\n", lines + arcs, lines, arcs);
    status = lines + arcs > 0 ? 0 : 1;
done:
    ZY_PART_close_all();
    ZY_terminate();
    remove(cgm);
    rmdir(dir);
    return status;
}
