/* A user routine of the demo's post (examples/cam/demo_post.tcl), which runs
 * it with MOM_run_user_routine: it reads the extent the post kept (the array
 * demo_extent: x min, x max, y min, y max), and answers with the array
 * demo_size (width, height) and the associative elements demo_info(area) and
 * demo_info(check). */
#include <stddef.h>

#include "zy_mom.h"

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
