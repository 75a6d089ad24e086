/* Assembly cuts and mating conditions: a pin's hole cut through two
 * plates of an assembly, with the plates' volumes in the assembly and in
 * their own part; then a block mated onto another and aligned with it,
 * with the transform the host's solver gives. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

static int demo_asmcut_part(const char *file, const char *l, const char *w, const char *h, zy_tag_t *body) {
    double corner[3] = {0, 0, 0};
    char *edges[3];
    zy_tag_t part = NULL_TAG, feature = NULL_TAG;
    edges[0] = (char *)l;
    edges[1] = (char *)w;
    edges[2] = (char *)h;
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, body)) != 0) return 1;
    return demo_check("ZY_PART_save", ZY_PART_save());
}

static int demo_asmcut_add(zy_tag_t assy, const char *file, const char *name, double x, double y, double z,
                           zy_tag_t *instance) {
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    double origin[3];
    ZY_PART_load_status_s load_status;
    int status;
    origin[0] = x;
    origin[1] = y;
    origin[2] = z;
    status = ZY_ASSEM_add_part_to_assembly(assy, file, "", name, origin, csys, 1, instance, &load_status);
    ZY_PART_free_load_status(&load_status);
    return demo_check("ZY_ASSEM_add_part_to_assembly", status);
}

double demo_body_volume(zy_tag_t body) {
    double accuracy[11] = {0.99}, props[47], stats[13];
    if (demo_check("ZY_MODL_ask_mass_props_3d", ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props,
                                                                         stats)) != 0)
        return -1;
    return props[1];
}

/* The planar face of a block whose outward normal is (x, y, z). */
static zy_tag_t demo_asmcut_face(zy_tag_t body, double x, double y, double z) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(body, &faces)) != 0) return NULL_TAG;
    for (n = faces; n && !found; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r = 0, rd = 0;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) != 0) continue;
        if (d[0] * norm == x && d[1] * norm == y && d[2] * norm == z) found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

static int demo_asmcut_cut(const char *dir) {
    char plate[ZY_PART_MAX_NAME + 1], pin[ZY_PART_MAX_NAME + 1], stack[ZY_PART_MAX_NAME + 1];
    zy_tag_t plate_body = NULL_TAG, pin_body = NULL_TAG, assy = NULL_TAG, cut = NULL_TAG, root;
    zy_tag_t inst[3], occ[3];
    double origin[3] = {8, 8, -5};
    char *height = "20", *diameter = "4";
    double axis[3] = {0, 0, 1}, zero[3] = {0, 0, 0};
    zy_tag_t pin_feature = NULL_TAG, part = NULL_TAG;
    int i;

    printf("\nassembly cut:\n");
    snprintf(plate, sizeof plate, "%s/plate.prt", dir);
    snprintf(pin, sizeof pin, "%s/pin.prt", dir);
    snprintf(stack, sizeof stack, "%s/stack.prt", dir);
    if (demo_asmcut_part(plate, "16", "16", "2", &plate_body) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(pin, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_cyl1", ZY_MODL_create_cyl1(ZY_SIGN_NONE, zero, height, diameter, axis,
                                                              &pin_feature)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(pin_feature, &pin_body)) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(stack, ZY_PART_METRIC, &assy)) != 0) return 1;
    if (demo_asmcut_add(assy, plate, "LOWER", 0, 0, 0, &inst[0]) != 0 ||
        demo_asmcut_add(assy, plate, "UPPER", 0, 0, 6, &inst[1]) != 0 ||
        demo_asmcut_add(assy, pin, "PIN", origin[0], origin[1], origin[2], &inst[2]) != 0)
        return 1;
    root = ZY_ASSEM_ask_root_part_occ(assy);
    for (i = 0; i < 3; ++i)
        occ[i] = ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(root, inst[i]), i < 2 ? plate_body : pin_body);
    if (demo_check("ZY_ASSEM_create_assembly_cut", ZY_ASSEM_create_assembly_cut(assy, 0, 2, occ, 1, &occ[2], &cut)) !=
        0)
        return 1;
    printf("  a pin of diameter 4 through two plates 16 x 16 x 2\n");
    printf("  lower plate in the assembly %.4f, upper %.4f, the plate's own body %.4f\n",
           demo_body_volume(occ[0]), demo_body_volume(occ[1]), demo_body_volume(plate_body));
    return 0;
}

static int demo_asmcut_mate(const char *dir) {
    char base[ZY_PART_MAX_NAME + 1], block[ZY_PART_MAX_NAME + 1], cell[ZY_PART_MAX_NAME + 1];
    zy_tag_t base_body = NULL_TAG, block_body = NULL_TAG, assy = NULL_TAG, base_inst, block_inst, base_occ;
    ZY_ASSEM_mating_condition_t *mc;
    ZY_ASSEM_mc_structure_state_t state;
    ZY_ASSEM_mc_result_t result;
    double transform[16];
    int status = -1, i;
    static const int types[3] = {ZY_ASSEM_MC_MATE, ZY_ASSEM_MC_ALIGN, ZY_ASSEM_MC_ALIGN};
    static const double from[3][3] = {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
    static const double to[3][3] = {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}};

    printf("\nmating conditions:\n");
    snprintf(base, sizeof base, "%s/base.prt", dir);
    snprintf(block, sizeof block, "%s/block.prt", dir);
    snprintf(cell, sizeof cell, "%s/bench.prt", dir);
    if (demo_asmcut_part(base, "100", "100", "10", &base_body) != 0) return 1;
    if (demo_asmcut_part(block, "20", "20", "20", &block_body) != 0) return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(cell, ZY_PART_METRIC, &assy)) != 0) return 1;
    if (demo_asmcut_add(assy, base, "BASE", 0, 0, 0, &base_inst) != 0 ||
        demo_asmcut_add(assy, block, "BLOCK", 40, 30, 25, &block_inst) != 0)
        return 1;
    base_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(assy), base_inst);
    mc = calloc(1, sizeof *mc);
    if (!mc || demo_check("ZY_ASSEM_init_mc", ZY_ASSEM_init_mc(mc)) != 0) {
        free(mc);
        return 1;
    }
    mc->component = block_inst;
    for (i = 0; i < 3; ++i) {
        ZY_ASSEM_mating_constraint_t *c = &mc->constraints[mc->num_constraints++];
        c->type = (uint8_t)types[i];
        c->tag_a = demo_asmcut_face(block_body, from[i][0], from[i][1], from[i][2]);
        c->from_type = ZY_ASSEM_MC_GEOM_PLANE;
        c->tag_b = demo_asmcut_face(base_body, to[i][0], to[i][1], to[i][2]);
        c->to_part_occ = base_occ;
        c->to_type = ZY_ASSEM_MC_GEOM_PLANE;
    }
    printf("  the block's bottom mated on the base's top, its -X and -Y sides aligned with the base's\n");
    if (demo_check("ZY_ASSEM_solve_mc", ZY_ASSEM_solve_mc(mc, &status, &result, transform)) != 0 ||
        demo_check("ZY_ASSEM_apply_mc_data", ZY_ASSEM_apply_mc_data(mc, &state, &status)) != 0) {
        free(mc);
        return 1;
    }
    free(mc);
    printf("  status %d; the block's transform:\n", status);
    for (i = 0; i < 4; ++i)
        printf("    %8.4f %8.4f %8.4f %8.4f\n", transform[4 * i] + 0.0, transform[4 * i + 1] + 0.0,
               transform[4 * i + 2] + 0.0, transform[4 * i + 3] + 0.0);
    return 0;
}

int demo_asmcut(const char *dir) {
    if (demo_asmcut_cut(dir) != 0) return 1;
    return demo_asmcut_mate(dir);
}
