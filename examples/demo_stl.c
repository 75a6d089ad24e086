/* STL files: the block with its hole written as a binary STL file, its file
 * type asked, and the file read back as a faceted model whose facet count
 * is printed; then a 400 x 300 shaded PNG of the work view. */
#include <stdio.h>
#include <sys/stat.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_std.h"

int demo_stl(const char *dir) {
    double corner[3] = {0, 0, 0}, centre[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "50", height[] = "20", hole_height[] = "22", hole_diameter[] = "20";
    char header[] = "libzyapi demo: a block with a hole";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], stl[ZY_PART_MAX_NAME + 1], png[ZY_PART_MAX_NAME + 1];
    struct stat png_stat;
    ZY_DISP_batch_shade_options_t shading = {3, 5, 2, 3, 0, 1.0, {230, 235, 245}, 3, 2, 32, 8, 1, 1};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, model = NULL_TAG;
    void *handle = NULL;
    ZY_STD_stl_error_p_t errors = NULL;
    ZY_STD_stl_params_t params;
    int status = 1, problems = 0, type = -1, read = 0, facets = 0;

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
    /* Three lights, smooth with highlights, the edges drawn, 3 x 3 samples a
       pixel. */
    if (status == 0 &&
        demo_check("ZY_DISP_batch_shade_options", ZY_DISP_batch_shade_options(png, 400, 300, 1, &shading)) == 0 &&
        stat(png, &png_stat) == 0)
        printf("  a 400 x 300 shaded PNG of the work view written (%ld bytes)\n", (long)png_stat.st_size);
    else
        status = 1;
    ZY_free(errors);
    ZY_PART_close_all();
    remove(file);
    remove(stl);
    return status;
}
