/* User routines a post's handler script runs (MOM_run_user_routine): one
 * writes an array and an associative element of the post, one fails, one
 * runs the post's exit, one ends the program. */
#include <stddef.h>
#include <stdlib.h>

#include "zy_mom.h"
#include "zy_sim.h"

int zy_test_post_routine(void *param) {
    void *mom = NULL;
    const double point[3] = {1.5, 2.5, 3.5};
    int rc = ZY_MOM_ask_mom(param, &mom);
    if (rc == 0) rc = ZY_MOM_set_double_array(mom, "user_point", 3, point);
    if (rc == 0) rc = ZY_MOM_set_assoc_string_array(mom, "user_data", "status", "done [not run]");
    return rc;
}

int zy_test_post_failing(void *param) {
    (void)param;
    return 3;
}

int zy_test_post_runs_exit(void *param) {
    void *mom = NULL;
    int rc = ZY_MOM_ask_mom(param, &mom);
    if (rc == 0) rc = ZY_MOM_execute_command(mom, "exit 5");
    return rc;
}

int zy_test_post_ends_program(void *param) {
    (void)param;
    exit(4);
}

/* A user routine of a simulation run: the manager it is handed is the
 * simulation object; it reads the X axis through the engine and sets the
 * post's variable sim_x. */
int zy_test_sim_routine(void *param) {
    void *sim = NULL;
    ZY_SIM_engine_p_t engine = NULL;
    double x = 0.0;
    int rc = ZY_MOM_ask_mom(param, &sim);
    if (rc == 0) rc = ZY_SIM_ask_sim_engine(sim, &engine);
    if (rc == 0) rc = ZY_SIM_ask_axis_position(engine, "X", &x);
    if (rc == 0) rc = ZY_MOM_set_double(sim, "sim_x", x);
    return rc;
}
