/* Views: the work view copied and renamed, a view set built on the copy and
 * its views listed, a deletion the set refuses, shaded edges and a shaded
 * display set, a line erased in one view and the views' edits listed, the
 * work view's clip, a camera set on the work view and read back, a point
 * mapped to a drawing sheet and back, the objects a member view shows. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_types.h"
#include "zy_view.h"

/* Shaded edges and a shaded display in the work view; a line erased in
 * TOP and edited in FRONT, then the edits listed view by view. */
static int demo_view_looks(void) {
    ZY_VIEW_shaded_edge_options_t edges = {1, 108, 2};
    ZY_VIEW_visualization_t vis;
    ZY_CURVE_line_t line = {{0, 0, 0}, {50, 0, 0}};
    const double range[2] = {0.25, 0.75};
    zy_tag_t curve = NULL_TAG;
    ZY_VIEW_vde_data_with_type_t *edits = NULL;
    int n = 0, i;
    if (demo_check("ZY_VIEW_set_shaded_edge_options", ZY_VIEW_set_shaded_edge_options(NULL_TAG, &edges)) != 0 ||
        demo_check("ZY_VIEW_ask_visualization", ZY_VIEW_ask_visualization(NULL_TAG, &vis)) != 0)
        return 1;
    vis.display_mode = 3;
    if (demo_check("ZY_VIEW_set_visualization", ZY_VIEW_set_visualization(NULL_TAG, &vis)) != 0) return 1;
    printf("  work view: shaded, edges of shaded faces in the face colour, hidden edges not shown\n");
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &curve)) != 0 ||
        demo_check("zq6400", zq6400("TOP", curve)) != 0 ||
        demo_check("zq6406", zq6406("FRONT", curve, range, 186, 2, 2)) != 0 ||
        demo_check("ZY_VIEW_ask_vde_data_with_type", ZY_VIEW_ask_vde_data_with_type(curve, &n, &edits)) != 0)
        return 1;
    printf("  a line erased in TOP and edited in FRONT; its view-dependent edits:\n");
    for (i = 0; i < n; ++i) {
        char name[ZY_OBJ_NAME_BUFSIZE];
        if (demo_check("ZY_OBJ_ask_name", ZY_OBJ_ask_name(edits[i].view, name)) != 0) {
            ZY_free(edits);
            return 1;
        }
        printf("    %-6s type %d over %.2f..%.2f, colour %d font %d width %d\n", name, edits[i].type,
               edits[i].start_parameter, edits[i].end_parameter, edits[i].color, edits[i].font, edits[i].width);
    }
    ZY_free(edits);
    return 0;
}

/* A camera placed on the work view and read back: the eye 400 above the
 * view's centre, which stays where it was. */
static int demo_view_camera(void) {
    const double eye[3] = {0, 0, 400}, frustum[6] = {-60, 60, -45, 45, 400, 900};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, e[3], m[9], f[6];
    int mode = 0;
    double distance = 0;
    if (demo_check("ZY_VIEW_set_frustum", ZY_VIEW_set_frustum(NULL_TAG, eye, matrix, frustum)) != 0 ||
        demo_check("ZY_VIEW_ask_frustum", ZY_VIEW_ask_frustum(NULL_TAG, e, m, f)) != 0 ||
        demo_check("ZY_VIEW_ask_perspective", ZY_VIEW_ask_perspective(NULL_TAG, &mode, &distance)) != 0)
        return 1;
    printf("  work view camera: eye (%g, %g, %g), window x %g..%g, y %g..%g, near %g, far %g; perspective mode %d at %g\n",
           e[0], e[1], e[2], f[0], f[1], f[2], f[3], f[4], f[5], mode, distance);
    return 0;
}

/* What a member view shows: inside its area, and across its edge. */
static int demo_view_visible(zy_tag_t member) {
    int nv = 0, nc = 0;
    zy_tag_t *visible = NULL, *clipped = NULL;
    if (demo_check("ZY_VIEW_ask_visible_objects", ZY_VIEW_ask_visible_objects(member, &nv, &visible, &nc, &clipped)) != 0)
        return 1;
    printf("  the member view shows %d objects inside its area and %d across its edge\n", nv, nc);
    ZY_free(visible);
    ZY_free(clipped);
    return 0;
}

static int demo_view_list_set(zy_tag_t set) {
    int n = 0, i;
    zy_tag_t *views = NULL;
    if (demo_check("ZY_VIEW_ask_views_of_view_set", ZY_VIEW_ask_views_of_view_set(set, &n, &views)) != 0) return 1;
    for (i = 0; i < n; ++i) {
        char name[ZY_OBJ_NAME_BUFSIZE];
        int type = 0, subtype = 0;
        if (demo_check("ZY_OBJ_ask_name", ZY_OBJ_ask_name(views[i], name)) != 0 ||
            demo_check("ZY_VIEW_ask_type", ZY_VIEW_ask_type(views[i], &type, &subtype)) != 0) {
            ZY_free(views);
            return 1;
        }
        printf("    %-12s type %d%s\n", name, type, i == 0 ? " (base)" : "");
    }
    ZY_free(views);
    return 0;
}

int demo_view(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char sheet_name[] = "SHEET1";
    zy_tag_t part = NULL_TAG, work = NULL_TAG, copy = NULL_TAG, set = NULL_TAG, drawing = NULL_TAG;
    zy_tag_t member = NULL_TAG;
    const int further[] = {1, 2, 6};
    double clip[4], model[3] = {10, 5, 0}, sheet[2], back[3];
    ZY_DRAW_view_info_t view_info;
    double at[2] = {150, 120};
    void *session = NULL;
    int reason = -1;

    printf("\nviews:\n");
    snprintf(file, sizeof file, "%s/demo_views.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_VIEW_ask_work_view", ZY_VIEW_ask_work_view(&work)) != 0 ||
        demo_check("ZY_VIEW_copy_view", ZY_VIEW_copy_view(NULL_TAG, "MY_TOP", &copy)) != 0 ||
        demo_check("ZY_VIEW_rename", ZY_VIEW_rename(copy, "MAIN")) != 0)
        return 1;
    printf("  the work view copied as MAIN\n");
    if (demo_check("ZY_VIEW_create_view_set", ZY_VIEW_create_view_set("SET1", copy, 0, 3, further, &set)) != 0)
        return 1;
    printf("  view set SET1 on MAIN (top) with front, right and isometric:\n");
    if (demo_view_list_set(set) != 0) return 1;
    ZY_VIEW_delete(copy, &reason);
    printf("  deleting MAIN: refused, reason %d (a set's base view)\n", reason);
    if (demo_view_looks() != 0) return 1;

    if (demo_check("ZY_VIEW_ask_current_xy_clip", ZY_VIEW_ask_current_xy_clip(work, clip)) != 0) return 1;
    printf("  work view clip x %g..%g, y %g..%g\n", clip[0], clip[1], clip[2], clip[3]);
    if (demo_view_camera() != 0) return 1;

    ZY_DRAW_initialize_view_info(&view_info);
    view_info.view_scale = 2.0;
    if (demo_a3_drawing(sheet_name, &drawing) != 0 ||
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, work, at, &view_info, &member)) != 0 ||
        demo_check("ZY_VIEW_map_model_to_drawing", ZY_VIEW_map_model_to_drawing(member, model, sheet)) != 0 ||
        demo_check("ZY_VIEW_map_drawing_to_model", ZY_VIEW_map_drawing_to_model(member, sheet, back)) != 0)
        return 1;
    printf("  model (%g, %g, %g) shows at (%g, %g) on SHEET1, and maps back to (%g, %g, %g)\n", model[0], model[1],
           model[2], sheet[0], sheet[1], back[0], back[1], back[2]);
    printf("  clipping to a member view without a break line: %d\n", ZY_VIEW_begin_view_clipping(member, &session));
    {
        ZY_CURVE_line_t across = {{-400, 0, 0}, {400, 0, 0}};
        zy_tag_t line = NULL_TAG;
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&across, &line)) != 0 ||
            demo_view_visible(member) != 0)
            return 1;
    }

    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
