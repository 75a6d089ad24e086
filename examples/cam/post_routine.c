/* A user routine of the demo's post (examples/cam/demo_post.tcl), which runs
 * it with MOM_run_user_routine: it reads the extent the post kept (the array
 * demo_extent: x min, x max, y min, y max), and answers with the array
 * demo_size (width, height) and the associative elements demo_info(area) and
 * demo_info(check). */
#include <stddef.h>

#include "zy_mom.h"
#include "zy_sim.h"

#define STOCK_WIDTH 50.0
#define STOCK_HEIGHT 40.0

int zy_demo_post_summary(void *param) {
    void *mom = NULL;
    double extent[4];
    double size[2];
    int rc = ZY_MOM_ask_mom(param, &mom);
    if (rc == 0) rc = ZY_MOM_ask_double_array(mom, "demo_extent", 4, extent);
    if (rc != 0) return rc;
    size[0] = extent[1] - extent[0];
    size[1] = extent[3] - extent[2];
    rc = ZY_MOM_set_double_array(mom, "demo_size", 2, size);
    if (rc == 0) rc = ZY_MOM_set_assoc_double_array(mom, "demo_info", "area", size[0] * size[1]);
    if (rc == 0)
        rc = ZY_MOM_set_assoc_string_array(mom, "demo_info", "check",
                                           size[0] <= STOCK_WIDTH && size[1] <= STOCK_HEIGHT ? "within the stock"
                                                                                            : "beyond the stock");
    return rc;
}

/* A user routine of the demo's simulation (examples/cam/demo_sim.tcl): the
 * manager it is handed is the simulation object; it asks for the engine and
 * answers with the place of the table junction in the machine's coordinates
 * (MTCS) in the array demo_table. */
int zy_demo_sim_report(void *param) {
    void *sim = NULL;
    ZY_SIM_engine_p_t engine = NULL;
    double origin[3], matrix[9], mtcs_origin[3], mtcs_matrix[9];
    int rc = ZY_MOM_ask_mom(param, &sim);
    if (rc == 0) rc = ZY_SIM_ask_sim_engine(sim, &engine);
    if (rc == 0) rc = ZY_SIM_ask_junction_xform(engine, "TABLE", origin, matrix, mtcs_origin, mtcs_matrix);
    if (rc == 0) rc = ZY_MOM_set_double_array(sim, "demo_table", 3, mtcs_origin);
    return rc;
}
