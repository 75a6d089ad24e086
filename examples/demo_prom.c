/* Promotions and linked exteriors: a component's block promoted into an
 * assembly and drilled there, with the volumes of the promoted body and of
 * the component; then the exterior faces of a block inside a closed box,
 * counted by a depth buffer and by rays. */
#include <stdio.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_linked_ext.h"
#include "zy_modl_prom.h"
#include "zy_part.h"

static int demo_prom_block(double x, double y, double z, const char *l, const char *w, const char *h,
                           ZY_FEATURE_SIGNS sign, zy_tag_t target, zy_tag_t *body) {
    double corner[3];
    char *edges[3];
    zy_tag_t feature = NULL_TAG;
    corner[0] = x;
    corner[1] = y;
    corner[2] = z;
    edges[0] = (char *)l;
    edges[1] = (char *)w;
    edges[2] = (char *)h;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(sign, target, corner, edges, &feature)) != 0)
        return 1;
    return body ? demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, body)) : 0;
}

static int demo_prom_drill(const char *dir) {
    char block[ZY_PART_MAX_NAME + 1], top[ZY_PART_MAX_NAME + 1];
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    double origin[3] = {0, 0, 10}, hole[3] = {5, 5, 0}, axis[3] = {0, 0, 1};
    zy_tag_t part = NULL_TAG, body = NULL_TAG, inst = NULL_TAG, occ, prom = NULL_TAG, promoted = NULL_TAG;
    zy_tag_t cyl = NULL_TAG;
    ZY_PART_load_status_s load_status;
    int status, count = 0;
    zy_tag_t *path = NULL;

    printf("\npromotion:\n");
    snprintf(block, sizeof block, "%s/prom_block.prt", dir);
    snprintf(top, sizeof top, "%s/prom_top.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(block, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_prom_block(0, 0, 0, "10", "10", "10", ZY_SIGN_NONE, NULL_TAG, &body) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(top, ZY_PART_METRIC, &part)) != 0) return 1;
    status = ZY_ASSEM_add_part_to_assembly(part, block, "", "BLOCK", origin, csys, 1, &inst, &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", status) != 0) return 1;
    occ = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(part), inst), body);
    if (demo_check("ZY_MODL_create_promotion", ZY_MODL_create_promotion(occ, &prom)) != 0) return 1;
    if (demo_check("ZY_MODL_ask_solid_of_prom_feat", ZY_MODL_ask_solid_of_prom_feat(prom, &promoted)) != 0)
        return 1;
    if (demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, promoted, hole, "30", "4",
                                                                     axis, &cyl)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_promotion_path", ZY_MODL_ask_promotion_path(promoted, true, &path, &count)) != 0)
        return 1;
    ZY_free(path);
    printf("  promoted and drilled: %.3f; the component's block: %.3f; path of %d instance(s)\n",
           demo_body_volume(promoted), demo_body_volume(occ), count);
    return 0;
}

static int demo_prom_exterior(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, bodies[2] = {NULL_TAG, NULL_TAG}, *faces = NULL;
    double directions[1][3] = {{0, 0, 1}};
    int *index = NULL, n = 0, m = 0;

    printf("\nlinked exterior:\n");
    snprintf(file, sizeof file, "%s/exterior.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_prom_block(0, 0, 0, "10", "10", "10", ZY_SIGN_NONE, NULL_TAG, &bodies[0]) != 0) return 1;
    if (demo_prom_block(1, 1, 1, "8", "8", "8", ZY_SIGN_SUBTRACT, bodies[0], NULL) != 0) return 1;
    if (demo_prom_block(4, 4, 4, "2", "2", "2", ZY_SIGN_NONE, NULL_TAG, &bodies[1]) != 0) return 1;
    if (demo_check("ZY_MODL_identify_exterior_using_hl",
                   ZY_MODL_identify_exterior_using_hl(2, bodies, NULL, 1, directions, 0.25, 3, &n, &faces, &index)) !=
        0)
        return 1;
    ZY_free(faces);
    ZY_free(index);
    faces = NULL;
    index = NULL;
    if (demo_check("ZY_MODL_identify_exterior_using_rays",
                   ZY_MODL_identify_exterior_using_rays(2, bodies, NULL, NULL, 0.5, 0, &m, &faces, &index)) != 0)
        return 1;
    ZY_free(faces);
    ZY_free(index);
    printf("  a block inside a closed box: %d exterior faces by depth buffer, %d by rays\n", n, m);
    return 0;
}

int demo_prom(const char *dir) {
    if (demo_prom_drill(dir) != 0) return 1;
    return demo_prom_exterior(dir);
}
