/* Zones, filters and the matrix of a face: an assembly of three blocks in
 * a row; a box zone over the first two and which components lie in it; a
 * filter by instance name; the matrix of a cylinder face. */
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_fltr.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

static int demo_zones_add(zy_tag_t part, const char *file, const char *name, double x, zy_tag_t *instance) {
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    double origin[3];
    ZY_PART_load_status_s load_status;
    int status;
    origin[0] = x;
    origin[1] = 0;
    origin[2] = 0;
    status = ZY_ASSEM_add_part_to_assembly(part, file, "", name, origin, csys, 1, instance, &load_status);
    ZY_PART_free_load_status(&load_status);
    return demo_check("ZY_ASSEM_add_part_to_assembly", status);
}

int demo_zones(const char *dir) {
    static const char *names[3] = {"LEFT", "MIDDLE", "RIGHT"};
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double corner1[3] = {0, 0, 0}, corner2[3] = {25, 10, 10};
    double corner[3] = {0, 0, 0}, origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, values[9];
    char *edges[3] = {"10", "10", "10"};
    char block[ZY_PART_MAX_NAME + 1], assy[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, zone = NULL_TAG, filter = NULL_TAG, root, body = NULL_TAG;
    zy_tag_t instances[3], matrix = NULL_TAG;
    zy_list_p_t faces = NULL;
    int i, count = 0;

    printf("\nzones, filters and the matrix of a face:\n");
    snprintf(block, sizeof block, "%s/zone_block.prt", dir);
    snprintf(assy, sizeof assy, "%s/zone_row.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(block, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0)
        return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(assy, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 3; ++i)
        if (demo_zones_add(part, block, names[i], 20.0 * i, &instances[i]) != 0) return 1;
    printf("  three blocks of 10 at x 0, 20 and 40\n");

    if (demo_check("ZY_FLTR_create_box_zone",
                   ZY_FLTR_create_box_zone(part, "Front", corner1, corner2, identity, &zone)) != 0)
        return 1;
    if (demo_check("ZY_FLTR_create_filter", ZY_FLTR_create_filter(part, "Middle", "name = MID*", &filter)) != 0)
        return 1;
    root = ZY_ASSEM_ask_root_part_occ(part);
    printf("  zone FRONT, x 0 to 25; filter \"name = MID*\":\n");
    for (i = 0; i < 3; ++i) {
        zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(root, instances[i]);
        uint8_t inside = 0, meets = 0, selected = 0;
        if (demo_check("ZY_FLTR_is_obj_inside_box_zone", ZY_FLTR_is_obj_inside_box_zone(0, zone, occ, &inside)) ||
            demo_check("ZY_FLTR_is_obj_intsct_zone", ZY_FLTR_is_obj_intsct_zone(0, zone, occ, &meets)) ||
            demo_check("ZY_FLTR_evaluate_filter", ZY_FLTR_evaluate_filter(occ, filter, &selected)))
            return 1;
        printf("    %-6s %s%s\n", names[i], inside ? "inside the zone" : meets ? "crossing the zone" : "outside the zone",
               selected ? ", selected by the filter" : "");
    }

    /* A cylinder of diameter 8 along z: the matrix of its side face. */
    if (demo_check("ZY_MODL_create_cyl1", ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, "12", "8", axis, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0)
        return 1;
    ZY_MODL_ask_list_count(faces, &count);
    for (i = 0; i < count && matrix == NULL_TAG; ++i) {
        zy_tag_t face = NULL_TAG;
        int type = 0;
        ZY_MODL_ask_list_item(faces, i, &face);
        if (ZY_MODL_ask_face_type(face, &type) == 0 && type == ZY_MODL_CYLINDRICAL_FACE &&
            demo_check("ZY_CSYS_ask_matrix_of_object", ZY_CSYS_ask_matrix_of_object(face, &matrix)) != 0)
            return 1;
    }
    ZY_MODL_delete_list(&faces);
    if (matrix == NULL_TAG || demo_check("ZY_CSYS_ask_matrix_values", ZY_CSYS_ask_matrix_values(matrix, values)))
        return 1;
    printf("  the cylinder face's matrix: X (%g, %g, %g), Y (%g, %g, %g), Z (%g, %g, %g)\n", values[0], values[1],
           values[2], values[3], values[4], values[5], values[6], values[7], values[8]);
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;
    remove(assy);
    remove(block);
    return 0;
}
