/* A horizontal baseline set on four points: each member measures one
 * point's distance from the first, read back as the length of its
 * dimension line.  One point is moved and the model updated: its member
 * measures again, the others stay. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_dimension_set.h"
#include "zy_modl.h"
#include "zy_part.h"

/* Prints the length of each member's dimension line (its last line record). */
static int demo_dimension_set_print(const char *when, zy_tag_t set) {
    zy_tag_t *members = NULL;
    int n = 0, k, status = 0;
    if (demo_check("ZY_DRF_ask_dimensions_of_set", ZY_DRF_ask_dimensions_of_set(set, &members, &n)) != 0) return 1;
    printf("  %s:", when);
    for (k = 0; k < n && status == 0; ++k) {
        ZY_DRF_line_info_s *lines = NULL;
        int i, count = ZY_DRF__ask_line_subentity(members[k], &lines);
        if (count <= 0 || !lines) {
            status = 1;
            break;
        }
        {
            const double *s = lines[count - 1].segments[0];
            printf(" %.3f", sqrt((s[3] - s[0]) * (s[3] - s[0]) + (s[4] - s[1]) * (s[4] - s[1])));
        }
        for (i = 0; i < count; ++i) {
            ZY_free(lines[i].segments);
            ZY_free(lines[i].component_data);
        }
        ZY_free(lines);
    }
    printf("\n");
    ZY_free(members);
    return status;
}

int demo_dimension_set(const char *dir) {
    const double xy[4][2] = {{0, 0}, {10, 5}, {25, 12}, {45, 30}};
    ZY_DRF_object_s records[4];
    char file[ZY_PART_MAX_NAME + 1];
    double origin[3] = {20, 50, 0}, moved[3] = {32, 12, 0};
    int status = 1, i;
    zy_tag_t part = NULL_TAG, points[4], set = NULL_TAG;

    printf("\ndimension sets:\n");
    snprintf(file, sizeof file, "%s/demo_dimension_set.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 4; ++i) {
        double p[3];
        p[0] = xy[i][0];
        p[1] = xy[i][1];
        p[2] = 0;
        if (demo_check("ZY_CURVE_create_point", ZY_CURVE_create_point(p, &points[i])) != 0) goto done;
        ZY_DRF_init_object_structure(&records[i]);
        records[i].object_tag = points[i];
    }
    if (demo_check("ZY_DRF_create_horizontal_baseline_dimension",
                   ZY_DRF_create_horizontal_baseline_dimension(records, 4, origin, &set)) != 0 ||
        demo_dimension_set_print("baseline on x = 0, 10, 25, 45", set) != 0)
        goto done;
    if (demo_check("ZY_CURVE_edit_point_data", ZY_CURVE_edit_point_data(points[2], moved)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_dimension_set_print("third point moved to x = 32 and updated", set) != 0)
        goto done;
    status = 0;

done:
    ZY_PART_close_all();
    return status;
}
