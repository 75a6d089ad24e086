/* Clearance analysis: an assembly of two blocks and a component (a bracket
 * part) placed across the gap between them; a dataset of every body and
 * body occurrence with a clearance zone of 6, run once; the interferences
 * walked with their kinds and points, and the run's summary. */
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_clear.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

static int demo_clear_block(double x, const char *length, const char *side) {
    double corner[3];
    char *edges[3];
    zy_tag_t feature = NULL_TAG;
    corner[0] = x;
    corner[1] = 0;
    corner[2] = 0;
    edges[0] = (char *)length;
    edges[1] = (char *)side;
    edges[2] = (char *)side;
    return demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
}

static const char *demo_clear_kind(int type) {
    return type == 3 ? "hard" : type == 2 ? "touching" : type == 1 ? "within the zone" : "clear";
}

int demo_clear(const char *dir) {
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    const double origin[3] = {17, 0, 0};
    char bracket[ZY_PART_MAX_NAME + 1], assy[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, instance = NULL_TAG, dataset = NULL_TAG, zone = NULL_TAG;
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ZY_PART_load_status_s load_status;
    ZY_NEWCLEAR_preferences_t preferences;
    ZY_NEWCLEAR_summary_t summary;
    int status, count = 0;

    printf("\nclearance analysis:\n");
    snprintf(bracket, sizeof bracket, "%s/bracket.prt", dir);
    snprintf(assy, sizeof assy, "%s/cell.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(bracket, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_clear_block(0, "10", "10") != 0 || demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(assy, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_clear_block(0, "20", "10") != 0 || demo_clear_block(25, "20", "10") != 0) return 1;
    status = ZY_ASSEM_add_part_to_assembly(part, bracket, "", "BRACKET", origin, csys, 1, &instance, &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", status) != 0) return 1;
    printf("  two blocks, x 0 to 20 and 25 to 45; the bracket across the gap, x 17 to 27\n");

    /* Every body and body occurrence (list type 1), a zone of 6, and the
     * common solids of hard interferences kept on layer 200. */
    if (demo_check("ZY_NEWCLEAR_create_dataset", ZY_NEWCLEAR_create_dataset(part, "Cell", &dataset)) != 0) return 1;
    if (demo_check("ZY_MODL_create_exp_tag", ZY_MODL_create_exp_tag("gap=6", &zone)) != 0) return 1;
    if (demo_check("ZY_NEWCLEAR_set_default_clear_zone", ZY_NEWCLEAR_set_default_clear_zone(dataset, zone)) != 0)
        return 1;
    if (demo_check("ZY_NEWCLEAR_ask_preferences", ZY_NEWCLEAR_ask_preferences(dataset, &preferences)) != 0) return 1;
    preferences.save_interference = 1;
    preferences.layer = 200;
    if (demo_check("ZY_CLEAR_set_preferences", ZY_CLEAR_set_preferences(dataset, preferences)) != 0) return 1;
    if (demo_check("ZY_NEWCLEAR_do_clearance_analysis", ZY_NEWCLEAR_do_clearance_analysis(dataset)) != 0) return 1;
    if (demo_check("ZY_NEWCLEAR_count_interferences", ZY_NEWCLEAR_count_interferences(dataset, &count)) != 0)
        return 1;
    printf("  %d interferences:\n", count);
    for (;;) {
        ZY_NEWCLEAR_interf_data_t data;
        if (demo_check("ZY_NEWCLEAR_ask_next_interf", ZY_NEWCLEAR_ask_next_interf(dataset, &a, &b)) != 0) return 1;
        if (a == NULL_TAG) break;
        if (demo_check("ZY_NEWCLEAR_ask_interf_data", ZY_NEWCLEAR_ask_interf_data(dataset, a, b, &data)) != 0)
            return 1;
        printf("    #%d %s between (%g, %g, %g) and (%g, %g, %g), %d body saved\n", data.number,
               demo_clear_kind(data.type), data.point1[0], data.point1[1], data.point1[2], data.point2[0],
               data.point2[1], data.point2[2], data.count);
        ZY_free(data.objects);
    }
    if (demo_check("ZY_NEWCLEAR_ask_results", ZY_NEWCLEAR_ask_results(dataset, &summary)) != 0) return 1;
    printf("  summary: %d objects, %d pairs, %d set aside by their boxes, %d checked; %d hard, %d touching, "
           "%d within the zone; run %d\n",
           summary.words[0], summary.words[2], summary.words[6], summary.words[5], summary.words[7],
           summary.words[8], summary.words[9], summary.words[3]);
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;
    remove(assy);
    remove(bracket);
    return 0;
}
