/* Materials and results: a steel retrieved from the shipped MatML library
 * into the demo's FEM part, linked to its mesh, its density and modulus
 * printed; then the shipped result file opened and its largest
 * displacement and the node that has it printed. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

static int demo_sf_mat_results(void) {
    int model = 0, id = 0, status = 1;
    float value = 0;
    char type_text[ZY_SF_POST_TEXT_SIZE];
    if (demo_check("ZY_SF_POST_initialize", ZY_SF_POST_initialize()) != 0) return 1;
    if (demo_check("ZY_SF_POST_open_model",
                   ZY_SF_POST_open_model(ZY_DEMO_RESULT_FILE, NULL, SFPPR_RESULT_FILE_ZYRS, &model)) == 0 &&
        demo_check("ZY_SF_POST_set_result_state",
                   ZY_SF_POST_set_result_state(model, 1, NULL, 1, NULL, SFPPR_QUANTITY_DISPLACEMENT,
                                               SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR, NULL, SFPPR_COMP_MAGNITUDE,
                                               NULL)) == 0 &&
        demo_check("ZY_SF_POST_ask_extreme_id_results",
                   ZY_SF_POST_ask_extreme_id_results(model, SFPPR_MAX, SFPPR_OBJECT_NODE, 1, &id, &value)) == 0 &&
        demo_check("ZY_SF_POST_ask_restype_trn",
                   ZY_SF_POST_ask_restype_trn(SFPPR_QUANTITY_DISPLACEMENT, SFPPR_LOCATION_NODAL, SFPPR_DATA_VECTOR,
                                              type_text)) == 0) {
        printf("  result file: largest %s magnitude %.4f at node %d\n", type_text, value, id);
        status = 0;
    }
    if (model) ZY_SF_POST_close_model(model);
    ZY_SF_POST_terminate();
    return status;
}

int demo_sf_mat(const char *dir) {
    char master[1024], fem_name[1024];
    zy_tag_t part = NULL_TAG, feat = NULL_TAG, fem = NULL_TAG, steel = NULL_TAG, mesh = NULL_TAG, linked = NULL_TAG;
    zy_tag_t *bodies = NULL, *faces = NULL;
    int n_bodies = 0, n_faces = 0, status = 1;
    double corner[3] = {0, 0, 0};
    char *sizes[3] = {"200", "10", "10"};
    char *name = NULL;
    ZY_SF_material_prop_u props;
    ZY_SF_trx_2d_mesh_parms_t parms = {0};

    printf("materials and results:\n");
    setenv("ZYHOST_MATERIAL_DIRS", ZY_DEMO_MATERIALS_DIR, 1);
    snprintf(master, sizeof master, "%s/beam.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/beam", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(master, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat)) != 0 ||
        demo_check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        demo_check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) != 0 ||
        n_bodies != 1 || demo_check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces)) != 0)
        goto done;
    parms.element_size = 10;
    parms.midnode_option = 2;
    if (demo_check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh)) != 0 ||
        demo_check("ZY_SF_retrieve_library_material", ZY_SF_retrieve_library_material("Steel", &steel)) != 0 ||
        demo_check("ZY_SF_link_material", ZY_SF_link_material(steel, mesh)) != 0 ||
        demo_check("ZY_SF_locate_material", ZY_SF_locate_material(mesh, &linked)) != 0 ||
        demo_check("ZY_SF_ask_material", ZY_SF_ask_material(linked, &name, &props)) != 0)
        goto done;
    printf("  %s linked to the mesh: density %g t/mm^3, Young's modulus %g MPa\n", name,
           props.isotropic.density, props.isotropic.youngs_modulus);
    ZY_free(name);
    status = demo_sf_mat_results();
done:
    ZY_free(bodies);
    ZY_free(faces);
    ZY_PART_close_all();
    unsetenv("ZYHOST_MATERIAL_DIRS");
    return status;
}
