/* Optimisation: a simulation of a block (30 x 20 x 10) whose height is a
 * design variable in [5, 20]; the block's weight is minimised and the run
 * ends at the lower limit, with the weight of each iteration printed. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_opt.h"
#include "zy_sf_solution.h"

int demo_sf_opt(const char *dir) {
    double corner[3] = {0, 0, 0};
    char length[] = "30", width[] = "20", height[] = "10";
    char *edges[3] = {length, width, height};
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, lang = NULL_TAG;
    zy_tag_t solution_desc = NULL_TAG, solution = NULL_TAG, setup = NULL_TAG, objective = NULL_TAG;
    zy_tag_t variable = NULL_TAG, height_exp = NULL_TAG;
    zy_tag_t *exps = NULL;
    double *weights = NULL, *heights = NULL;
    int n_exps = 0, i, convergence = -1, n_weights = 0, n_heights = 0, status = 1;
    ZY_SF_objective_t goal;
    ZY_SF_design_variable_t var;
    char var_name[] = "height";

    printf("\nOptimisation:\n");
    snprintf(file, sizeof file, "%s/demo_opt.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_opt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_exps_of_feature", ZY_MODL_ask_exps_of_feature(block, &n_exps, &exps)) != 0)
        goto done;
    /* The height: the block's expression of value 10. */
    for (i = 0; i < n_exps; ++i) {
        double value = 0;
        if (ZY_MODL_ask_exp_tag_value(exps[i], &value) == 0 && value == 10.0) height_exp = exps[i];
    }
    if (height_exp == NULL_TAG ||
        demo_check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) != 0 ||
        demo_check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) != 0 ||
        demo_check("ZY_SFL_ask_solution_descriptor_kz",
                   ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &solution_desc)) != 0 ||
        demo_check("ZY_SF_create_solution_kz",
                   ZY_SF_create_solution_kz(solution_desc, NULL_TAG, "Static", &solution)) != 0 ||
        demo_check("ZY_SF_create_opt_setup", ZY_SF_create_opt_setup("Lightest", solution, &setup)) != 0)
        goto done;
    /* Weight (type 1), minimised (goal 1). */
    ZY_SF_init_objective(&goal);
    goal.type = 1;
    goal.goal = 1;
    ZY_SF_init_design_variable(&var);
    var.name = var_name;
    var.expression = height_exp;
    var.lower_limit = 5;
    var.upper_limit = 20;
    if (demo_check("ZY_SF_create_objective", ZY_SF_create_objective(setup, &goal, &objective)) != 0 ||
        demo_check("ZY_SF_create_design_variable", ZY_SF_create_design_variable(setup, &var, &variable)) != 0 ||
        demo_check("ZY_SF_do_optimization", ZY_SF_do_optimization(setup, &convergence)) != 0 ||
        demo_check("ZY_SF_ask_obj_results", ZY_SF_ask_obj_results(setup, &n_weights, &weights)) != 0 ||
        demo_check("ZY_SF_ask_dv_results", ZY_SF_ask_dv_results(setup, variable, &n_heights, &heights)) != 0)
        goto done;
    printf("  convergence %d after %d evaluations\n", convergence, n_weights);
    for (i = 0; i < n_weights && i < n_heights; ++i)
        printf("  iteration %2d: height %.4f, weight %.6f kg\n", i + 1, heights[i], weights[i]);
    if (n_heights > 0 && heights[n_heights - 1] - 5.0 < 1e-6 && heights[n_heights - 1] - 5.0 > -1e-6) {
        double value = 0;
        ZY_MODL_ask_exp_tag_value(height_exp, &value);
        printf("  the block's height is now %g\n", value);
        status = 0;
    }
done:
    ZY_free(exps);
    ZY_free(weights);
    ZY_free(heights);
    ZY_PART_close_all();
    remove(file);
    return status;
}
