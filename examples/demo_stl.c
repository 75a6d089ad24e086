/* STL files: the block with its hole written as a binary STL file, its file
 * type asked, and the file read back as a faceted model whose facet count
 * is printed; then an 800 x 600 shaded PNG of the work view, turned to show
 * the block's front, side and top and fitted to the picture. */
#include <stdio.h>
#include <sys/stat.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_std.h"
#include "zy_view.h"

int demo_stl(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "20";
    char header[] = "libzyapi demo: a block with a hole";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], stl[ZY_PART_MAX_NAME + 1], png[ZY_PART_MAX_NAME + 1];
    struct stat png_stat;
    ZY_DISP_batch_shade_options_t shading = {3, 5, 2, 3, 0, 1.0, {230, 235, 245}, 3, 2, 32, 8, 1, 1};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, model = NULL_TAG, view = NULL_TAG;
    /* Rows X, Y, Z of the view: the eye at (1, -1, 1) from the model's
       centre, its Z axis up the picture. */
    const double isometric[9] = {0.70710678, 0.70710678, 0,           -0.40824829, 0.40824829,
                                 0.81649658, 0.57735027, -0.57735027, 0.57735027};
    void *handle = NULL;
    ZY_STD_stl_error_p_t errors = NULL;
    ZY_STD_stl_params_t params;
    const double steel[3] = {0.69, 0.77, 0.87};
    int status = 1, problems = 0, type = -1, read = 0, facets = 0, color = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nSTL files:\n");
    snprintf(file, sizeof file, "%s/demo_stl.prt", dir);
    snprintf(stl, sizeof stl, "%s/demo_block.stl", dir);
    snprintf(png, sizeof png, "%s/demo_block.png", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) == 0 &&
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) == 0 &&
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) == 0 &&
        demo_check("ZY_STD_open_binary_stl_file", ZY_STD_open_binary_stl_file(stl, 0, header, &handle)) == 0 &&
        demo_check("ZY_STD_put_solid_in_stl_file",
                   ZY_STD_put_solid_in_stl_file(handle, NULL_TAG, body, 0.05, 10.0, 0.0, &problems, &errors)) == 0 &&
        demo_check("ZY_STD_close_stl_file", ZY_STD_close_stl_file(handle)) == 0 &&
        demo_check("ZY_STD_ask_stl_file_type", ZY_STD_ask_stl_file_type(stl, &type)) == 0 &&
        demo_check("ZY_STD_set_default_stl_params", ZY_STD_set_default_stl_params(&params)) == 0 &&
        demo_check("ZY_STD_import_stl_binary_file", ZY_STD_import_stl_binary_file(stl, &params, &read, &model)) == 0 &&
        demo_check("ZY_FACET_ask_n_facets_in_model", ZY_FACET_ask_n_facets_in_model(model, &facets)) == 0) {
        printf("  block with a hole written as binary STL (file type %d, %d problems), read back: %d facets\n", type,
               problems, facets);
        status = 0;
    }
    /* In a light steel blue, seen from the front, right and above, fitted to
       the picture; three
       lights, smooth with highlights, the edges drawn, 3 x 3 samples a
       pixel. */
    if (status == 0 &&
        demo_check("ZY_DISP_ask_closest_color", ZY_DISP_ask_closest_color(ZY_DISP_RGB, steel, 1, &color)) == 0 &&
        demo_check("ZY_OBJ_set_color", ZY_OBJ_set_color(body, color)) == 0 &&
        demo_check("ZY_VIEW_ask_work_view", ZY_VIEW_ask_work_view(&view)) == 0 &&
        demo_check("ZY_VIEW_set_rotation", ZY_VIEW_set_rotation(view, isometric)) == 0 &&
        demo_check("zq6432", zq6432("", 1)) == 0 &&
        demo_check("ZY_DISP_batch_shade_options", ZY_DISP_batch_shade_options(png, 800, 600, 1, &shading)) == 0 &&
        stat(png, &png_stat) == 0)
        printf("  an 800 x 600 shaded PNG of the work view, turned to show three sides, written (%ld bytes)\n",
               (long)png_stat.st_size);
    else
        status = 1;
    ZY_free(errors);
    ZY_PART_close_all();
    remove(file);
    remove(stl);
    return status;
}
