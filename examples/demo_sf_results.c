/* User results and durability: a display mesh of four quadrilaterals in a
 * block's simulation, coloured by a value per node and deformed, with its
 * extreme values; then a durability solution whose two load variations
 * scale the results of two steps, listed. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_disp_mesh.h"
#include "zy_sf_dursol.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"

/* Four quadrilaterals on a 3 x 3 grid of nodes 101 to 109, 10 apart. */
static int demo_results_mesh(void) {
    double xyz[27], largest = 0, smallest = 0, delta[3];
    int labels[9], connectivity[16], elements[4] = {1, 2, 3, 4}, i, j, k, status = 1;
    int moved[3] = {103, 106, 109};
    double deltas[9] = {0, 0, 0.5, 0, 0, 1.0, 0, 0, 1.5};
    zy_tag_t mesh = NULL_TAG;
    ZY_SF_disp_mesh_t data;
    ZY_SF_elem_node_results_t results;

    for (j = 0; j < 3; ++j)
        for (i = 0; i < 3; ++i) {
            labels[3 * j + i] = 101 + 3 * j + i;
            xyz[3 * (3 * j + i)] = 10.0 * i;
            xyz[3 * (3 * j + i) + 1] = 10.0 * j;
            xyz[3 * (3 * j + i) + 2] = 0;
        }
    for (j = 0; j < 2; ++j)
        for (i = 0; i < 2; ++i) {
            int a = 101 + 3 * j + i, *c = connectivity + 4 * (2 * j + i);
            c[0] = a;
            c[1] = a + 1;
            c[2] = a + 4;
            c[3] = a + 3;
        }
    data.dimension = 2;
    data.num_nodes = 9;
    data.coordinates = xyz;
    data.nodes_per_element = 4;
    data.num_elements = 4;
    data.node_labels = labels;
    data.connectivity = connectivity;
    data.element_labels = elements;
    if (demo_check("ZY_SF_create_disp_mesh", ZY_SF_create_disp_mesh(&data, &mesh)) != 0 ||
        demo_check("ZY_SF_ask_elem_node_results", ZY_SF_ask_elem_node_results(mesh, &results)) != 0)
        return 1;
    /* The value of a node: its distance along X plus twice along Y (by the
     * node's label: (label - 101) % 3 and / 3 steps of 10). */
    for (i = 0; i < results.num_elements; ++i)
        for (k = 0; k < results.nodes_per_element[i]; ++k) {
            int node = connectivity[4 * i + k] - 101;
            results.values[i][k] = 10.0 * (node % 3) + 20.0 * (node / 3);
        }
    if (demo_check("ZY_SF_set_elem_node_results", ZY_SF_set_elem_node_results(&results)) != 0 ||
        demo_check("ZY_SF_set_nodes_delta_by_id", ZY_SF_set_nodes_delta_by_id(mesh, 3, moved, deltas)) != 0 ||
        demo_check("ZY_SF_display_mesh", ZY_SF_display_mesh(mesh)) != 0 ||
        demo_check("ZY_SF_get_extreme_values", ZY_SF_get_extreme_values(&largest, &smallest)) != 0 ||
        demo_check("ZY_SF_ask_node_delta", ZY_SF_ask_node_delta(results.nodes[3][2], delta)) != 0)
        goto done;
    printf("  display mesh of %d quadrilaterals: values from %g to %g\n", results.num_elements, smallest, largest);
    printf("  the far corner node is lifted by (%g, %g, %g)\n", delta[0], delta[1], delta[2]);
    status = largest == 60.0 && smallest == 0.0 && delta[2] == 1.5 ? 0 : 1;
done:
    ZY_SF_free_elem_node_results(&results);
    ZY_SF_delete_disp_mesh(1, &mesh);
    return status;
}

static int demo_results_durability(zy_tag_t solution, zy_tag_t pull, zy_tag_t push) {
    zy_tag_t dursol = NULL_TAG, lv = NULL_TAG, *members = NULL, step = NULL_TAG;
    int count = 0, i, occurrences = 0, finite = -1, cycles = 0;
    const int infinite = 0;
    double scale = 0, factor = 1.25;
    char name[ZY_SF_DURSOL_NAME_SIZE];

    if (demo_check("ZY_SF_create_dursol_kz", ZY_SF_create_dursol_kz("Fatigue", solution, &dursol)) != 0 ||
        demo_check("ZY_SF_create_lv_kz", ZY_SF_create_lv_kz("Pull", 1.5, 1000, 0, pull, dursol, &lv)) != 0 ||
        demo_check("ZY_SF_create_lv_kz", ZY_SF_create_lv_kz("Push", -0.5, 250, 0, push, dursol, &lv)) != 0 ||
        demo_check("ZY_SF_edit_dursol_kz", ZY_SF_edit_dursol_kz(dursol, NULL, NULL, NULL, &infinite, NULL, &factor,
                                                                NULL, NULL)) != 0 ||
        demo_check("ZY_SF_ask_dursol_kz", ZY_SF_ask_dursol_kz(dursol, name, NULL, NULL, NULL, &finite, &cycles,
                                                              &factor, NULL, NULL)) != 0 ||
        demo_check("ZY_SF_dursol_locate_all_members_kz",
                   ZY_SF_dursol_locate_all_members_kz(dursol, &count, &members)) != 0)
        return 1;
    printf("  durability solution %s: finite life %d (cycles %d), safety factor %g, %d load variations\n", name,
           finite, cycles, factor, count);
    for (i = 0; i < count; ++i) {
        char step_name[134];
        if (demo_check("ZY_SF_ask_lv_kz", ZY_SF_ask_lv_kz(members[i], name, &scale, &occurrences, NULL, &step)) != 0 ||
            demo_check("ZY_SF_step_ask_name_kz", ZY_SF_step_ask_name_kz(step, step_name)) != 0)
            break;
        printf("    %s: %g x the results of step %s, %d occurrences\n", name, scale, step_name, occurrences);
    }
    ZY_free(members);
    return i == count && count == 2 ? 0 : 1;
}

int demo_sf_results(const char *dir) {
    double corner[3] = {0, 0, 0};
    char length[] = "30", width[] = "20", height[] = "10";
    char *edges[3] = {length, width, height};
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, lang = NULL_TAG;
    zy_tag_t solution_desc = NULL_TAG, step_desc = NULL_TAG, solution = NULL_TAG, pull = NULL_TAG, push = NULL_TAG;

    printf("\nUser results and durability:\n");
    snprintf(file, sizeof file, "%s/demo_results.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_results", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) != 0 ||
        demo_check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) != 0 ||
        demo_check("ZY_SFL_ask_solution_descriptor_kz",
                   ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &solution_desc)) != 0 ||
        demo_check("ZY_SFL_solution_ask_step_descriptor_kz",
                   ZY_SFL_solution_ask_step_descriptor_kz(solution_desc, "Subcase - Statics", &step_desc)) != 0 ||
        demo_check("ZY_SF_create_solution_kz", ZY_SF_create_solution_kz(solution_desc, NULL_TAG, "Static", &solution)) != 0 ||
        demo_check("ZY_SF_create_step_kz", ZY_SF_create_step_kz(step_desc, "Pull", solution, &pull)) != 0 ||
        demo_check("ZY_SF_create_step_kz", ZY_SF_create_step_kz(step_desc, "Push", solution, &push)) != 0)
        return 1;
    if (demo_results_mesh() != 0) return 1;
    return demo_results_durability(solution, pull, push);
}
