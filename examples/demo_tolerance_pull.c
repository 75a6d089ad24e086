/* Pulled tolerances: the part of the tolerancing demo (a block with a hole
 * that carries a position tolerance to datum A and an H7 fit) placed in a
 * new assembly; the hole's tolerance feature pulled into the assembly
 * through the instance.  The child's callout strings are printed with their
 * types, then its frame's tolerance index in the assembly and the source's
 * index in the component. */
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_gdt.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The tolerance feature of the part that carries a feature control frame. */
static zy_tag_t demo_tolerance_pull_source(zy_tag_t part) {
    zy_tag_t t = NULL_TAG, found = NULL_TAG, *fcfs = NULL;
    int n = 0;
    while (found == NULL_TAG && ZY_OBJ_cycle_objs_in_part(part, 251, &t) == 0 && t != NULL_TAG) {
        if (ZY_GDT_ask_fcf_tags(t, &n, &fcfs) == 0 && n > 0) found = t;
        ZY_free(fcfs);
        fcfs = NULL;
    }
    return found;
}

int demo_tolerance_pull(const char *dir) {
    char leaf_file[ZY_PART_MAX_NAME + 1], assy_file[ZY_PART_MAX_NAME + 1];
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls = {0};
    ZY_GDT_callout_string_s *strings = NULL;
    char *index_text = NULL;
    int status = 1, i, count = 0, index = 0, source_index = 0, num_fcfs = 0;
    bool is_pulled = false;
    zy_tag_t assy = NULL_TAG, leaf = NULL_TAG, instance = NULL_TAG, source = NULL_TAG, child = NULL_TAG,
             component = NULL_TAG, *fcfs = NULL;

    printf("\npulled tolerances:\n");
    snprintf(leaf_file, sizeof leaf_file, "%s/demo_tolerance.prt", dir);
    snprintf(assy_file, sizeof assy_file, "%s/demo_tolerance_assy.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(assy_file, ZY_PART_METRIC, &assy)) != 0) return 1;
    status = ZY_ASSEM_add_part_to_assembly(assy, leaf_file, "", "HOLED_BLOCK", origin, csys, 1, &instance, &ls);
    ZY_PART_free_load_status(&ls);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", status) != 0) goto done;
    status = 1;
    leaf = ZY_PART_ask_part_tag(leaf_file);
    source = demo_tolerance_pull_source(leaf);
    if (source == NULL_TAG) {
        printf("  the component has no tolerance feature with a frame\n");
        goto done;
    }
    if (demo_check("ZY_GDT_pull_tolerance", ZY_GDT_pull_tolerance(source, instance, &child, true)) != 0 ||
        demo_check("ZY_GDT_is_pulled_tolerance", ZY_GDT_is_pulled_tolerance(child, &is_pulled)) != 0 ||
        demo_check("ZY_GDT_ask_pulled_tolerance_component",
                   ZY_GDT_ask_pulled_tolerance_component(child, &component)) != 0)
        goto done;
    printf("  pulled into the assembly: %s, from instance %s\n", is_pulled ? "a pulled tolerance" : "not pulled",
           ZY_ASSEM_ask_inst_of_part_occ(component) == instance ? "HOLED_BLOCK" : "?");
    if (demo_check("ZY_GDT_ask_callout_strings", ZY_GDT_ask_callout_strings(child, &count, &strings)) != 0) goto done;
    for (i = 0; i < count; ++i) {
        printf("  callout (type %d): %s\n", strings[i].type, strings[i].string);
        ZY_GDT_free(ZY_GDT_CALLOUT_STRING_RECORD, &strings[i]);
    }
    if (demo_check("ZY_GDT_ask_fcf_tags", ZY_GDT_ask_fcf_tags(child, &num_fcfs, &fcfs)) != 0 || num_fcfs < 1 ||
        demo_check("ZY_GDT_ask_tolerance_index", ZY_GDT_ask_tolerance_index(fcfs[0], &index)) != 0 ||
        demo_check("ZY_GDT_ask_tolerance_index_string", ZY_GDT_ask_tolerance_index_string(fcfs[0], &index_text)) != 0 ||
        demo_check("ZY_GDT_ask_component_tolerance_index",
                   ZY_GDT_ask_component_tolerance_index(fcfs[0], &source_index)) != 0)
        goto done;
    printf("  frame's tolerance index in the assembly: %d (\"%s\"); the source's in the component: %d\n", index,
           index_text, source_index);
    status = 0;

done:
    ZY_free(strings);
    ZY_free(fcfs);
    ZY_free(index_text);
    ZY_PART_close_all();
    return status;
}
