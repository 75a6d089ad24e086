/* Deformable parts: a block whose length is offered by a deformable
 * definition, placed in an assembly and deformed there, with its volume
 * in the assembly and in its own part. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_part.h"

int demo_deform(const char *dir) {
    char block[ZY_PART_MAX_NAME + 1], assy_file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, len = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, def = NULL_TAG;
    zy_tag_t assy = NULL_TAG, inst = NULL_TAG, occ, body_occ;
    double corner[3] = {0, 0, 0}, origin[3] = {0, 0, 0};
    static const double csys[6] = {1, 0, 0, 0, 1, 0};
    char *edges[3];
    char *values[1];
    ZY_MODL_udfs_exp_t exp;
    ZY_MODL_udfs_exp_t *exps[1];
    ZY_MODL_udfs_def_data_t def_data;
    ZY_ASSEM_deformable_definition_data_t data;
    ZY_ASSEM_deform_part_data_t deform;
    ZY_PART_load_status_s load_status;
    int status;

    printf("\ndeformable part:\n");
    snprintf(block, sizeof block, "%s/stretch.prt", dir);
    snprintf(assy_file, sizeof assy_file, "%s/frame.prt", dir);
    edges[0] = "len";
    edges[1] = "20";
    edges[2] = "30";
    if (demo_check("ZY_PART_new", ZY_PART_new(block, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_exp_tag", ZY_MODL_create_exp_tag("len=10", &len)) != 0 ||
        demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0)
        return 1;
    memset(&exp, 0, sizeof exp);
    exp.assignment = "len=10";
    strcpy(exp.text, "Length");
    exps[0] = &exp;
    memset(&def_data, 0, sizeof def_data);
    def_data.features = &feature;
    def_data.num_features = 1;
    def_data.expressions = exps;
    def_data.num_expressions = 1;
    strcpy(def_data.name, "STRETCH");
    data.reserved = 0;
    data.definition = &def_data;
    data.help_url = NULL;
    if (demo_check("ZY_ASSEM_create_deformable_part", ZY_ASSEM_create_deformable_part(&data, &def)) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0)
        return 1;
    if (demo_check("ZY_PART_new", ZY_PART_new(assy_file, ZY_PART_METRIC, &assy)) != 0) return 1;
    status = ZY_ASSEM_add_part_to_assembly(assy, block, "", "STRETCH", origin, csys, 1, &inst, &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", status) != 0) return 1;
    occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(assy), inst);
    body_occ = ZY_ASSEM_find_occurrence(occ, body);
    ZY_ASSEM_init_deform_part_data(&deform);
    deform.part_occurrence = occ;
    deform.n_expressions = 1;
    deform.expressions = &len;
    values[0] = "45";
    deform.expression_values = values;
    if (demo_check("ZY_ASSEM_deform_part", ZY_ASSEM_deform_part(&deform, NULL)) != 0) return 1;
    printf("  a block 10 x 20 x 30 whose length is offered, deformed to 45 in the assembly\n");
    printf("  the block in the assembly %.4f, in its own part %.4f\n", demo_body_volume(body_occ),
           demo_body_volume(body));
    return 0;
}
