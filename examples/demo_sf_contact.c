/* Glue, masses and beams: two blocks (30 x 20 x 10) touching at x = 30
 * in one FEM part, triangles at size 5 on every face, the touching faces
 * glued by an automatic mesh mating condition, a point mass and a beam
 * along an edge of the first block (size 2.5: 12 elements); the NASTRAN
 * deck of a statics solution is written and its cards counted. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_am.h"
#include "zy_sf_lang.h"
#include "zy_sf_mesh_1d.h"
#include "zy_sf_solution.h"

int demo_sf_contact(const char *dir) {
    char length[] = "30", width[] = "20", height[] = "10";
    char *edges[3] = {length, width, height};
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1], deck[ZY_PART_MAX_NAME + 64];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG, lang = NULL_TAG;
    zy_tag_t solution_desc = NULL_TAG, solution = NULL_TAG, mass = NULL_TAG, beam = NULL_TAG;
    zy_tag_t *bodies = NULL, *faces = NULL, *body_edges = NULL, *pairs = NULL;
    zy_tag_t all_faces[12], corner_edge[1] = {NULL_TAG};
    int n_bodies = 0, n_faces = 0, n_all = 0, n_edges = 0, n_pairs = 0, status = 1, b, i;
    ZY_SF_trx_2d_mesh_parms_t parms = {0};
    ZY_SF_1d_mesh_parms_t beam_parms = {0};
    char thickness[] = "2";

    printf("\nGlue, a point mass and a beam:\n");
    snprintf(file, sizeof file, "%s/demo_contact.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_contact", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (b = 0; b < 2; ++b) {
        double corner[3] = {30.0 * b, 0, 0};
        if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0)
            goto done;
    }
    if (demo_check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        demo_check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) != 0 ||
        n_bodies != 2)
        goto done;
    for (b = 0; b < 2; ++b) {
        if (demo_check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[b], &n_faces, &faces)) != 0) goto done;
        for (i = 0; i < n_faces && n_all < 12; ++i) all_faces[n_all++] = faces[i];
        ZY_free(faces);
        faces = NULL;
    }
    parms.element_type = 0;
    parms.element_size = 5;
    parms.midnode_option = 2;
    if (demo_check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_all, all_faces, &mesh)) != 0 ||
        /* Shell elements need their thickness before a deck can be written. */
        demo_check("ZY_SF_set_shell_thickness", ZY_SF_set_shell_thickness(thickness, 1, &mesh)) != 0 ||
        demo_check("ZY_SF_auto_create_mesh_mating_condition",
                   ZY_SF_auto_create_mesh_mating_condition(n_bodies, bodies, 0.01, 0, 0, 0, &n_pairs, &pairs)) != 0)
        goto done;
    printf("  automatic mesh mating: %d glue condition(s) between touching faces\n", n_pairs);
    /* A beam along the first block's edge of length 30, a mass at its start. */
    if (demo_check("ZY_SF_body_ask_edges", ZY_SF_body_ask_edges(bodies[0], &n_edges, &body_edges)) != 0) goto done;
    for (i = 0; i < n_edges; ++i) {
        double length_of = 0;
        if (ZY_SF_edge_ask_length(body_edges[i], &length_of) == 0 && fabs(length_of - 30) < 1e-9) {
            corner_edge[0] = body_edges[i];
            break;
        }
    }
    beam_parms.element_type = 2;
    beam_parms.element_size = 2.5;
    if (corner_edge[0] == NULL_TAG ||
        demo_check("ZY_SF_create_1d_mesh", ZY_SF_create_1d_mesh(&beam_parms, NULL, 1, corner_edge, 0, NULL, &beam)) != 0)
        goto done;
    {
        int beam_elements = 0;
        ZY_SF_count_elements(beam, &beam_elements);
        printf("  beam along a 30 mm edge at size 2.5: %d elements\n", beam_elements);
    }
    {
        /* The mass goes on the beam's first node. */
        int n_nodes = 0;
        zy_tag_t *nodes = NULL;
        if (demo_check("ZY_SF_locate_nodes_on_mesh", ZY_SF_locate_nodes_on_mesh(beam, &n_nodes, &nodes)) != 0 ||
            n_nodes < 1 ||
            demo_check("ZY_SF_create_0d_mesh", ZY_SF_create_0d_mesh(1, nodes, 1, 0.0, 0, 0.5, &mass)) != 0) {
            ZY_free(nodes);
            goto done;
        }
        ZY_free(nodes);
    }
    if (demo_check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) != 0 ||
        demo_check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) != 0 ||
        demo_check("ZY_SFL_ask_solution_descriptor_kz",
                   ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &solution_desc)) != 0 ||
        demo_check("ZY_SF_create_solution_kz", ZY_SF_create_solution_kz(solution_desc, NULL_TAG, "Static", &solution)) !=
            0 ||
        demo_check("ZY_SF_set_active_solution_and_step_kz", ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG)) !=
            0 ||
        demo_check("ZY_SF_solve_active_solution_kz", ZY_SF_solve_active_solution_kz(1)) != 0)
        goto done;
    snprintf(deck, sizeof deck, "%s/demo_contact_sim1-Static.dat", dir);
    printf("  deck: %d GRID, %d CTRIA3, %d CBAR, %d PBAR, %d CONM2, %d BSURF, %d BGSET cards\n",
           demo_deck_count(deck, "GRID"), demo_deck_count(deck, "CTRIA3"), demo_deck_count(deck, "CBAR"),
           demo_deck_count(deck, "PBAR"), demo_deck_count(deck, "CONM2"), demo_deck_count(deck, "BSURF"),
           demo_deck_count(deck, "BGSET"));
    status = 0;
done:
    ZY_free(bodies);
    ZY_free(faces);
    ZY_free(body_edges);
    ZY_free(pairs);
    ZY_PART_close_all();
    remove(file);
    remove(deck);
    return status;
}
