/* User-defined features: a hole through a block, defined with its diameter
 * offered and the block as its reference, inserted on a second block with
 * another diameter, edited, exploded, and both parts saved and opened
 * again; then a plate with a 3 x 2 set of holes hollowed, and a pad
 * exported as a UDF part and placed on a block. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_hollow.h"
#include "zy_modl_topo.h"
#include "zy_modl_udf.h"
#include "zy_obj.h"
#include "zy_part.h"

static int demo_udf_block(zy_tag_t *body) {
    double corner[3] = {0, 0, 0};
    char *edges[3] = {"100", "50", "20"};
    zy_tag_t feature = NULL_TAG;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0)
        return 1;
    return demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, body));
}

/* Gives the one offered expression a value and the one reference its new
 * object, in records the interface filled. */
static void demo_udf_fill(ZY_MODL_udf_exp_data_t *exps, ZY_MODL_udf_ref_data_t *refs, zy_tag_t target,
                          const char *value) {
    refs->new_refs = ZY_allocate_memory(sizeof(zy_tag_t), &(int){0});
    refs->new_refs[0] = target;
    exps->values = ZY_allocate_memory(sizeof(char *), &(int){0});
    exps->values[0] = ZY_allocate_memory((int)strlen(value) + 1, &(int){0});
    strcpy(exps->values[0], value);
}

int demo_udf(const char *dir) {
    char library[ZY_PART_MAX_NAME + 1], work[ZY_PART_MAX_NAME + 1];
    zy_tag_t lib_part = NULL_TAG, work_part = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, def = NULL_TAG;
    zy_tag_t target = NULL_TAG, instance = NULL_TAG;
    double origin[3] = {50, 25, 0}, axis[3] = {0, 0, 1};
    ZY_MODL_udfs_exp_t exp;
    ZY_MODL_udfs_exp_t *offered[1];
    char *texts[1] = {"Block to drill"};
    ZY_MODL_udfs_def_data_t def_data;
    ZY_MODL_udf_exp_data_t exps;
    ZY_MODL_udf_ref_data_t refs;
    ZY_PART_load_status_s load_status;
    int status, count = 0, *errors = NULL;
    zy_tag_t *parts = NULL;

    printf("\nuser-defined features:\n");
    snprintf(library, sizeof library, "%s/udf_library.prt", dir);
    snprintf(work, sizeof work, "%s/udf_work.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(library, ZY_PART_METRIC, &lib_part)) != 0 ||
        demo_check("ZY_MODL_create_exp", ZY_MODL_create_exp("dia=10")) != 0 || demo_udf_block(&body) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, "20", "dia", axis, &hole)) != 0)
        return 1;
    memset(&exp, 0, sizeof exp);
    exp.assignment = "dia=10";
    strcpy(exp.text, "Hole diameter");
    offered[0] = &exp;
    memset(&def_data, 0, sizeof def_data);
    def_data.features = &hole;
    def_data.num_features = 1;
    def_data.expressions = offered;
    def_data.num_expressions = 1;
    def_data.references = &body;
    def_data.reference_texts = texts;
    def_data.num_references = 1;
    strcpy(def_data.name, "HOLE");
    if (demo_check("ZY_MODL_udfs_create_def", ZY_MODL_udfs_create_def(&def, &def_data)) != 0) return 1;
    printf("  a block 100 x 50 x 20 with a hole of diameter dia=10, defined as HOLE (diameter offered)\n");

    if (demo_check("ZY_PART_new", ZY_PART_new(work, ZY_PART_METRIC, &work_part)) != 0 ||
        demo_udf_block(&target) != 0 ||
        demo_check("ZY_MODL_udf_init_insert_data_from_def", ZY_MODL_udf_init_insert_data_from_def(def, &exps, &refs)) != 0)
        return 1;
    demo_udf_fill(&exps, &refs, target, "8");
    status = ZY_MODL_create_instantiated_udf1(def, &exps, &refs, &instance);
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
    if (demo_check("ZY_MODL_create_instantiated_udf1", status) != 0) return 1;
    printf("  inserted on a second block with diameter 8: volume %.4f\n", demo_body_volume(target));

    if (demo_check("ZY_MODL_ask_instantiated_udf", ZY_MODL_ask_instantiated_udf(instance, &exps, &refs)) != 0) return 1;
    demo_udf_fill(&exps, &refs, target, "12");
    status = ZY_MODL_edit_instantiated_udf(instance, 0, &exps, &refs);
    ZY_MODL_udf_free_exp_data(&exps);
    ZY_MODL_udf_free_ref_data(&refs);
    if (demo_check("ZY_MODL_edit_instantiated_udf", status) != 0) return 1;
    printf("  edited to diameter 12: volume %.4f\n", demo_body_volume(target));

    if (demo_check("ZY_MODL_edit_instantiated_udf (explode)", ZY_MODL_edit_instantiated_udf(instance, 1, NULL, NULL)) != 0)
        return 1;
    printf("  exploded: the hole stays an ordinary feature, volume %.4f\n", demo_body_volume(target));

    status = ZY_PART_save_all(&count, &parts, &errors);
    ZY_free(parts);
    ZY_free(errors);
    if (demo_check("ZY_PART_save_all", status) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        return 1;
    status = ZY_PART_open(work, &work_part, &load_status);
    ZY_PART_free_load_status(&load_status);
    if (demo_check("ZY_PART_open", status) != 0) return 1;
    ZY_OBJ_cycle_objs_in_part(work_part, 70, &body);
    printf("  saved and opened again: the second block's volume %.4f\n", demo_body_volume(body));
    ZY_PART_close_all();
    remove(library);
    remove(work);
    return 0;
}

/* The face of `body` flat at height `z`, or NULL_TAG. */
static zy_tag_t demo_udf_flat_face(zy_tag_t body, double z) {
    zy_list_p_t faces = NULL;
    zy_tag_t found = NULL_TAG;
    int n = 0, i;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    ZY_MODL_ask_list_count(faces, &n);
    for (i = 0; i < n && found == NULL_TAG; ++i) {
        zy_tag_t face = NULL_TAG;
        int type = 0, sense = 0;
        double p[3], d[3], box[6], r = 0, r2 = 0;
        ZY_MODL_ask_list_item(faces, i, &face);
        if (ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &r2, &sense) == 0 && box[2] > z - 1e-9 &&
            box[2] < z + 1e-9 && box[5] > z - 1e-9 && box[5] < z + 1e-9)
            found = face;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

/* A plate with a 3 x 2 set of holes, hollowed through its top; a pad saved
 * as a UDF part, placed on a second block and made wider by its prompt. */
int demo_udf_part(const char *dir) {
    char pad[ZY_PART_MAX_NAME + 1], work[ZY_PART_MAX_NAME + 1];
    zy_tag_t pad_part = NULL_TAG, work_part = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, udf = NULL_TAG;
    zy_tag_t meta = NULL_TAG, top = NULL_TAG, hollow = NULL_TAG;
    double corner[3] = {0, 0, 0}, at[3] = {5, 5, 24}, plate_at[3] = {0, 0, 100};
    double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    char *pad_edges[3] = {"10", "udf_w=10", "5"}, *block_edges[3] = {"20", "20", "10"};
    char *plate_edges[3] = {"100", "60", "20"};
    char *names[1] = {"udf_w"}, *prompts[1] = {"Width"}, *values[1] = {"20"};
    snprintf(pad, sizeof pad, "%s/udf_pad.prt", dir);
    snprintf(work, sizeof work, "%s/udf_work.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(pad, ZY_PART_METRIC, &pad_part)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, pad_edges, &feature)) != 0 ||
        demo_check("ZY_MODL_export_udf", ZY_MODL_export_udf(names, prompts, 1, 0)) != 0 ||
        demo_check("ZY_PART_close", ZY_PART_close(pad_part, 0, 2)) != 0 ||
        demo_check("ZY_PART_new", ZY_PART_new(work, ZY_PART_METRIC, &work_part)) != 0)
        return 1;
    /* A plate with a hole of diameter 6 through it, repeated 3 x 2, 30
     * apart; then hollowed through its top, walls of 2. */
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, plate_at, plate_edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0)
        return 1;
    top = demo_udf_flat_face(body, 120);
    {
        double hole_at[3] = {20, 15, 120}, down[3] = {0, 0, -1};
        zy_tag_t hole = NULL_TAG, set = NULL_TAG;
        zy_list_p_t masters = NULL;
        if (demo_check("ZY_MODL_create_simple_hole",
                       ZY_MODL_create_simple_hole(hole_at, down, "6", "20", "0", top, NULL_TAG, &hole)) != 0 ||
            demo_check("ZY_MODL_create_list", ZY_MODL_create_list(&masters)) != 0 ||
            demo_check("ZY_MODL_put_list_item", ZY_MODL_put_list_item(masters, hole)) != 0 ||
            demo_check("ZY_MODL_create_linear_iset",
                       ZY_MODL_create_linear_iset(0, "3", "30", "2", "30", masters, &set)) != 0 ||
            demo_print_volume("plate with a 3 x 2 set of holes", body) != 0)
            return 1;
        ZY_MODL_delete_list(&masters);
    }
    top = demo_udf_flat_face(body, 120);
    if (demo_check("ZY_MODL_create_variable_hollow",
                   ZY_MODL_create_variable_hollow(0.01, "2", 1, &top, 0, NULL, 0, NULL, NULL, &hollow)) != 0 ||
        demo_print_volume("plate hollowed through its top", body) != 0)
        return 1;
    /* The pad placed on a block 20 x 20 x 10. */
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, block_edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_import_udf", ZY_MODL_import_udf(pad, orientation, at, &udf)) != 0)
        return 1;
    {
        zy_tag_t tool_bottom = NULL_TAG, object = NULL_TAG;
        /* The pad's bottom: a face at the height it was imported at. */
        while (tool_bottom == NULL_TAG && ZY_OBJ_cycle_objs_in_part(work_part, 70, &object) == 0 && object != NULL_TAG)
            tool_bottom = demo_udf_flat_face(object, 24);
        top = demo_udf_flat_face(body, 10);
        if (demo_check("ZY_MODL_boolean_udf",
                       ZY_MODL_boolean_udf(udf, top, tool_bottom, NULL, 0, NULL, 0, NULL, 0, &meta)) != 0 ||
            demo_print_volume("block with the UDF pad laid on it", body) != 0 ||
            demo_check("ZY_MODL_set_udf_parms", ZY_MODL_set_udf_parms(udf, prompts, values, 1)) != 0 ||
            demo_print_volume("the pad's width prompt at 20", body) != 0)
            return 1;
    }
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
