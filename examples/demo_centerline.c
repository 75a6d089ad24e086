/* Centerlines and annotation text: a bolt circle through four arcs, its
 * centre and radius before and after one arc moves (the update redraws
 * it); then a framed note's substrings with their positions. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_cline.h"
#include "zy_drf_data.h"
#include "zy_modl.h"
#include "zy_part.h"

/* The circle of a centerline: its first arc's centre and radius. */
static int demo_centerline_circle(zy_tag_t centerline, double centre[2], double *radius) {
    int form = 0;
    double origin[3];
    ZY_DRF_centerline_info_s *info = NULL;
    if (demo_check("ZY_DRF_ask_centerline_info", ZY_DRF_ask_centerline_info(centerline, &form, origin, &info)) != 0)
        return 1;
    if (info->num_arcs < 1) {
        ZY_DRF_free_centerline(&info);
        return 1;
    }
    centre[0] = info->arc_info[0].center[0];
    centre[1] = info->arc_info[0].center[1];
    *radius = info->arc_info[0].radius;
    return ZY_DRF_free_centerline(&info);
}

int demo_centerline(const char *dir) {
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double places[4][2] = {{20, 0}, {0, 20}, {-20, 0}, {0, -20}};
    char *lines[] = {"<&70>POS<+>0.1<+>A<&90>"};
    char file[ZY_PART_MAX_NAME + 1], text[ZY_DRF_MAX_SUBSTRING + 1];
    ZY_DRF_object_s records[4];
    ZY_CURVE_arc_t arc;
    zy_tag_t part = NULL_TAG, matrix = NULL_TAG, arcs[4], bolt = NULL_TAG, note = NULL_TAG;
    double centre[2], radius = 0, at[3] = {10, 20, 0}, origin[2], params[6];
    int i, status = 1, line = 1, count = 0, data[10];

    printf("\ncenterlines:\n");
    snprintf(file, sizeof file, "%s/demo_centerline.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &matrix)) != 0) goto done;
    for (i = 0; i < 4; ++i) {
        memset(&arc, 0, sizeof arc);
        arc.matrix_tag = matrix;
        arc.end_angle = 2 * 3.14159265358979323846;
        arc.arc_center[0] = places[i][0];
        arc.arc_center[1] = places[i][1];
        arc.radius = 2;
        if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &arcs[i])) != 0) goto done;
        ZY_DRF_init_object_structure(&records[i]);
        records[i].object_tag = arcs[i];
        records[i].assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
    }
    if (demo_check("ZY_DRF_create_3pt_cline_fbolt", ZY_DRF_create_3pt_cline_fbolt(4, records, &bolt)) != 0 ||
        demo_centerline_circle(bolt, centre, &radius) != 0)
        goto done;
    printf("  bolt circle on four arcs: centre (%.3f, %.3f), radius %.3f\n", centre[0], centre[1], radius);
    if (demo_check("ZY_CURVE_ask_arc_data", ZY_CURVE_ask_arc_data(arcs[0], &arc)) != 0) goto done;
    arc.arc_center[0] = 30;
    if (demo_check("ZY_CURVE_edit_arc_data", ZY_CURVE_edit_arc_data(arcs[0], &arc)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_centerline_circle(bolt, centre, &radius) != 0)
        goto done;
    printf("  first arc moved to (30, 0) and updated: centre (%.3f, %.3f), radius %.3f\n", centre[0], centre[1],
           radius);

    if (demo_check("ZY_DRF_create_note", ZY_DRF_create_note(1, lines, at, 0, &note)) != 0) goto done;
    memset(data, 0, sizeof data);
    data[0] = (int)note;
    data[4] = 1;
    if (demo_check("ZY_DRF_count_text_substring", ZY_DRF_count_text_substring(&line, data, &count)) != 0) goto done;
    printf("  framed note \"%s\": %d substrings\n", lines[0], count);
    for (i = 1; i <= count; ++i) {
        int index = i, type = 0, length = 0;
        if (demo_check("ZY_DRF_get_text_substring",
                       ZY_DRF_get_text_substring(&line, data, &index, &type, &length, text, origin, params)) != 0)
            goto done;
        printf("    %d: %-6s type %d at (%.3f, %.3f), height %.3f, length %.3f\n", i, text, type, origin[0],
               origin[1], params[0], params[1]);
    }
    status = 0;

done:
    ZY_PART_close_all();
    return status;
}
