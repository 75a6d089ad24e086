/* Clearance analysis at the earliest level, through the general family
 * ZY_CLEAR_* with the host set to the old analysis (ZYHOST_OLD_CLEARANCE
 * "1"): each call goes to the old family ZY_OLDCLEAR_*, which answers as
 * the newer one.  The two blocks of the interface demo's clearance section
 * (x 0 to 20 and 25 to 45), a zone of 6, one run; the walk of interfering
 * pairs and the summary. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>

#include "zy_clear.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

static int early_clear_block(double x) {
    double corner[3];
    char *edges[3];
    zy_tag_t feature = NULL_TAG;
    corner[0] = x;
    corner[1] = 0;
    corner[2] = 0;
    edges[0] = (char *)"20";
    edges[1] = (char *)"10";
    edges[2] = (char *)"10";
    return ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature);
}

static const char *early_clear_kind(int type) {
    return type == 3 ? "hard" : type == 2 ? "touching" : type == 1 ? "within the zone" : "clear";
}

int early_clear_demo(const char *file) {
    zy_tag_t part = NULL_TAG, dataset = NULL_TAG, zone = NULL_TAG, a = NULL_TAG, b = NULL_TAG;
    ZY_CLEAR_summary_t summary;
    int status, count = 0;

    printf("clearance analysis, the old analysis (earliest level):\n");
    if (setenv("ZYHOST_OLD_CLEARANCE", "1", 1) != 0) return 1;
    if ((status = ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 || (status = early_clear_block(0)) != 0 ||
        (status = early_clear_block(25)) != 0 || (status = ZY_CLEAR_create_dataset(part, "Blocks", &dataset)) != 0 ||
        (status = ZY_MODL_create_exp_tag("gap=6", &zone)) != 0 ||
        (status = ZY_CLEAR_set_default_clear_zone(dataset, zone)) != 0 ||
        (status = ZY_CLEAR_do_clearance_analysis(dataset)) != 0 ||
        (status = ZY_CLEAR_count_interferences(dataset, &count)) != 0) {
        printf("  failed: %d\n", status);
        return 1;
    }
    printf("  two blocks, x 0 to 20 and 25 to 45, a zone of 6: %d interference(s)\n", count);
    for (;;) {
        ZY_CLEAR_interf_data_t data;
        if ((status = ZY_CLEAR_ask_next_interf(dataset, &a, &b)) != 0) {
            printf("  ZY_CLEAR_ask_next_interf: %d\n", status);
            return 1;
        }
        if (a == NULL_TAG) break;
        if ((status = ZY_CLEAR_ask_interf_data(dataset, a, b, &data)) != 0) {
            printf("  ZY_CLEAR_ask_interf_data: %d\n", status);
            return 1;
        }
        printf("    #%d %s between (%g, %g, %g) and (%g, %g, %g)\n", data.number, early_clear_kind(data.type),
               data.point1[0], data.point1[1], data.point1[2], data.point2[0], data.point2[1], data.point2[2]);
        ZY_free(data.objects);
    }
    if ((status = ZY_CLEAR_ask_results(dataset, &summary)) != 0) {
        printf("  ZY_CLEAR_ask_results: %d\n", status);
        return 1;
    }
    printf("  summary: %d objects, %d pairs, %d checked; %d hard, %d touching, %d within the zone; run %d\n",
           summary.words[0], summary.words[2], summary.words[5], summary.words[7], summary.words[8],
           summary.words[9], summary.words[3]);
    unsetenv("ZYHOST_OLD_CLEARANCE");
    return 0;
}
