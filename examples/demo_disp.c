/* The display from a user program: a block highlighted, a temporary line
 * and text drawn in the work view, the work view regenerated; a colour of
 * the table set in HSV and read back in RGB; the model bounds computed and
 * stored; the display written as demo.emf. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"

/* A user area of a material of the host's library; the material selected
 * in the host's palette, when there is one, copied;
 * the copy given to the first face of the block's body. */
static int demo_material(zy_tag_t block) {
    ZY_DISP_material_source_t source;
    zy_tag_t selected = NULL_TAG, copy = NULL_TAG, body = NULL_TAG, face = NULL_TAG, carried = NULL_TAG;
    char name[ZY_DISP_MATERIAL_NAME_MAX + 1], copy_name[ZY_DISP_MATERIAL_NAME_MAX + 1];
    char carried_name[ZY_DISP_MATERIAL_NAME_MAX + 1] = "";
    zy_list_p_t faces = NULL;
    const char *grade = NULL;

    if (demo_check("ZY_DISP_ask_library_material_lwa_user_area_data",
                   ZY_DISP_ask_library_material_lwa_user_area_data("Steel", "grade", &grade)) != 0)
        return 1;
    printf("  the material library's Steel has the user area grade = %s\n", grade);
    if (ZY_DISP_ask_currently_selected_material(&source, &selected, name) != 0) {
        printf("  no material selected in the host's palette: nothing to give the face\n");
        return 0;
    }
    if (demo_check("ZY_DISP_copy_material", ZY_DISP_copy_material(selected, &copy, copy_name)) != 0) return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0) return 1;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0) return 1;
    ZY_MODL_ask_list_item(faces, 0, &face);
    ZY_MODL_delete_list(&faces);
    if (demo_check("ZY_DISP_assign_material", ZY_DISP_assign_material(copy, face)) != 0) return 1;
    if (demo_check("ZY_DISP_ask_material", ZY_DISP_ask_material(face, &carried, carried_name)) != 0) return 1;
    printf("  palette material %s copied as %s; a face of the block carries %s\n", name, copy_name, carried_name);
    return 0;
}

/* The model bounds of the part computed from what the display shows and
 * stored in its bounds object; the display written as a metafile. */
static int demo_bounds_and_metafile(const char *dir) {
    char emf[ZY_PART_MAX_NAME + 1];
    double box[6];
    bool valid = false;
    zy_tag_t bounds = NULL_TAG;

    if (demo_check("ZY_DISP_compute_model_bounds", ZY_DISP_compute_model_bounds(&valid, box)) != 0) return 1;
    if (!valid) {
        printf("  the display shows nothing: no model bounds\n");
        return 1;
    }
    if (demo_check("ZY_DISP_ask_model_bounds_tag", ZY_DISP_ask_model_bounds_tag(&bounds)) != 0) return 1;
    if (demo_check("ZY_DISP_set_model_bounds", ZY_DISP_set_model_bounds(bounds, box)) != 0) return 1;
    if (demo_check("ZY_DISP_ask_model_bounds", ZY_DISP_ask_model_bounds(bounds, box)) != 0) return 1;
    printf("  model bounds: x %g to %g, y %g to %g, z %g to %g\n", box[0], box[1], box[2], box[3], box[4], box[5]);
    snprintf(emf, sizeof emf, "%s/demo.emf", dir);
    if (demo_check("ZY_DISP_export_windows_metafile", ZY_DISP_export_windows_metafile(1, emf)) != 0) return 1;
    printf("  the display written as demo.emf\n");
    return 0;
}

int demo_disp(const char *dir) {
    static const double corner[3] = {0, 0, 0}, start[3] = {0, 0, 0}, end[3] = {100, 50, 0};
    static const double orange_hsv[3] = {30, 1, 1};
    char file[ZY_PART_MAX_NAME + 1];
    char e1[] = "10", e2[] = "20", e3[] = "30";
    char *edges[3] = {e1, e2, e3};
    double block_corner[3], rgb[3];
    char *label = NULL;
    zy_tag_t part = NULL_TAG, block = NULL_TAG;
    ZY_OBJ_display_properties_t props;
    int status = 1, count = 0;

    if (!dir || strlen(dir) + 16 > ZY_PART_MAX_NAME) return 1;
    snprintf(file, sizeof file, "%s/demo_disp.prt", dir);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\ndisplay:\n");
    memcpy(block_corner, corner, sizeof block_corner);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, block_corner, edges, &block)) != 0)
        goto done;
    if (demo_check("ZY_DISP_set_highlight", ZY_DISP_set_highlight(block, 1)) != 0) goto done;
    printf("  block feature highlighted with its six faces (display state: no undo entry)\n");
    memset(&props, 0, sizeof props);
    props.color = 181; /* red */
    props.line_width = -1;
    if (demo_check("ZY_DISP_display_temporary_line",
                   ZY_DISP_display_temporary_line(NULL_TAG, 4, start, end, &props)) != 0)
        goto done;
    if (demo_check("ZY_DISP_display_temporary_text",
                   ZY_DISP_display_temporary_text(NULL_TAG, 4, "temporary\ntext", end, 7, &props, 5.0, 1)) != 0)
        goto done;
    printf("  a temporary line and two lines of text drawn in the work view\n");
    if (demo_check("ZY_DISP_make_display_up_to_date", ZY_DISP_make_display_up_to_date()) != 0) goto done;
    ZY_DISP_refresh();

    if (demo_check("ZY_DISP_ask_color_count", ZY_DISP_ask_color_count(&count)) != 0) goto done;
    if (demo_check("ZY_DISP_set_color", ZY_DISP_set_color(200, ZY_DISP_HSV, "ORANGE", orange_hsv)) != 0) goto done;
    if (demo_check("ZY_DISP_ask_color", ZY_DISP_ask_color(200, ZY_DISP_RGB, &label, rgb)) != 0) goto done;
    printf("  colour table of %d colours; colour 200 set to HSV (30, 1, 1) reads %s RGB (%g, %g, %g)\n", count,
           label, rgb[0], rgb[1], rgb[2]);
    ZY_free(label);
    if (demo_material(block) != 0) goto done;
    if (demo_bounds_and_metafile(dir) != 0) goto done;
    status = demo_check("ZY_PART_close_all", ZY_PART_close_all());

done:
    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    return status;
}
