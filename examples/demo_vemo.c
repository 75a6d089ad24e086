/* Linked geometry: a body of one part followed in the assembly that holds
 * it as a component; its volume after the source grows, while the
 * assembly is frozen and after it is unfrozen. */
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_vemo.h"

/* Grows the source block and updates the session. */
static int demo_vemo_grow(zy_tag_t source, zy_tag_t assy, const char *length) {
    if (demo_check("ZY_ASSEM_set_work_part", ZY_ASSEM_set_work_part(source)) != 0) return 1;
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(length)) != 0) return 1;
    if (demo_check("ZY_MODL_update", ZY_MODL_update()) != 0) return 1;
    return demo_check("ZY_ASSEM_set_work_part", ZY_ASSEM_set_work_part(assy));
}

int demo_vemo(const char *dir) {
    char source_file[ZY_PART_MAX_NAME + 1], assy_file[ZY_PART_MAX_NAME + 1];
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    double corner[3] = {0, 0, 0}, origin[3] = {0, 0, 0};
    char *edges[3] = {"len=10", "20", "30"};
    zy_tag_t source = NULL_TAG, assy = NULL_TAG, feature = NULL_TAG, body = NULL_TAG;
    zy_tag_t instance = NULL_TAG, link = NULL_TAG, linked_body = NULL_TAG;
    ZY_PART_load_status_s load_status;
    int status;

    printf("\nlinked geometry:\n");
    snprintf(source_file, sizeof source_file, "%s/vemo_source.prt", dir);
    snprintf(assy_file, sizeof assy_file, "%s/vemo_frame.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(source_file, ZY_PART_METRIC, &source)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(assy_file, ZY_PART_METRIC, &assy)) != 0) return 1;
    status = ZY_ASSEM_add_part_to_assembly(assy, source_file, "", "BRACKET", origin, csys, 1, &instance,
                                           &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", status) != 0) return 1;

    if (demo_check("ZY_VEMO_create_linked_body", ZY_VEMO_create_linked_body(body, NULL_TAG, assy, true, &link)) != 0)
        return 1;
    if (demo_check("ZY_VEMO_ask_linked_feature_geom", ZY_VEMO_ask_linked_feature_geom(link, &linked_body)) != 0)
        return 1;
    printf("  linked body: volume %.1f\n", demo_body_volume(linked_body));
    if (demo_vemo_grow(source, assy, "len=20") != 0) return 1;
    printf("  source grown to 20: linked volume %.1f\n", demo_body_volume(linked_body));
    if (demo_check("ZY_VEMO_freeze", ZY_VEMO_freeze(1, &assy)) != 0) return 1;
    if (demo_vemo_grow(source, assy, "len=40") != 0) return 1;
    printf("  frozen, source grown to 40: linked volume %.1f\n", demo_body_volume(linked_body));
    if (demo_check("ZY_VEMO_unfreeze", ZY_VEMO_unfreeze(1, &assy)) != 0) return 1;
    printf("  unfrozen: linked volume %.1f\n", demo_body_volume(linked_body));
    {
        zy_tag_t part_link = NULL_TAG, part_body = NULL_TAG;
        status = ZY_VEMO_create_linked_part(source, assy, "WHOLE", &part_link);
        if (demo_check("ZY_VEMO_create_linked_part", status) != 0) return 1;
        if (demo_check("ZY_VEMO_ask_linked_feature_geom", ZY_VEMO_ask_linked_feature_geom(part_link, &part_body)) != 0)
            return 1;
        printf("  whole source part linked: volume %.1f\n", demo_body_volume(part_body));
    }
    {
        char copy_file[ZY_PART_MAX_NAME + 1];
        double place[4][4] = {{1, 0, 0, 50}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        zy_tag_t copy = NULL_TAG, copy_instance = NULL_TAG;
        snprintf(copy_file, sizeof copy_file, "%s/vemo_copy.prt", dir);
        remove(copy_file);
        if (demo_check("ZY_VEMO_copy_component_as",
                       ZY_VEMO_copy_component_as(instance, copy_file, NULL, "BRACKET_COPY", "LINKED", place, &copy,
                                                 &copy_instance)) != 0)
            return 1;
        printf("  component copied as a linked part, placed 50 along X\n");
        status = demo_check("ZY_PART_close_all", ZY_PART_close_all());
        remove(copy_file);
    }
    remove(source_file);
    return status;
}
