/* Solutions and decks: a simulation of a meshed block (30 x 20 x 10,
 * triangles at size 5), a solution from the NASTRAN structural language's
 * descriptor with its properties listed, and the solution's deck written
 * (option 1: the deck only) with its GRID and element cards counted (a
 * solution without steps is one subcase).  No export hands out step
 * descriptors, so the demo makes no step. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"

int demo_deck_count(const char *deck, const char *card) {
    char line[8192];
    int count = 0;
    size_t n = strlen(card);
    FILE *f = fopen(deck, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, card, n) == 0 && line[n] == ',') ++count;
    fclose(f);
    return count;
}

int demo_sf_solution(const char *dir) {
    double corner[3] = {0, 0, 0};
    char length[] = "30", width[] = "20", height[] = "10";
    char *edges[3] = {length, width, height};
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1], deck[ZY_PART_MAX_NAME + 64];
    char lang_name[ZY_SFEM_LANG_NAME_SIZE], solution_name[134];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG, lang = NULL_TAG;
    zy_tag_t solution_desc = NULL_TAG, solution = NULL_TAG;
    zy_tag_t *bodies = NULL, *faces = NULL;
    int n_bodies = 0, n_faces = 0, elements = 0, nodes = 0, status = 1;
    ZY_SF_trx_2d_mesh_parms_t parms = {0};
    char thickness[] = "2";

    printf("\nSolutions and solver decks:\n");
    snprintf(file, sizeof file, "%s/demo_deck.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/demo_deck", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    parms.element_type = 0;
    parms.element_size = 5;
    parms.midnode_option = 2;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        demo_check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) != 0 ||
        n_bodies != 1 || demo_check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces)) != 0 ||
        demo_check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh)) != 0 ||
        /* Shell elements need their thickness before a deck can be written. */
        demo_check("ZY_SF_set_shell_thickness", ZY_SF_set_shell_thickness(thickness, 1, &mesh)) != 0 ||
        demo_check("ZY_SF_count_nodes", ZY_SF_count_nodes(mesh, &nodes)) != 0 ||
        demo_check("ZY_SF_count_elements", ZY_SF_count_elements(mesh, &elements)) != 0 ||
        demo_check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) != 0 ||
        demo_check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) != 0 ||
        demo_check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) != 0 ||
        demo_check("ZY_SF_ask_language",
                   ZY_SF_ask_language(lang, lang_name, NULL, NULL, NULL, NULL, NULL, NULL)) != 0 ||
        demo_check("ZY_SFL_ask_solution_descriptor_kz",
                   ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &solution_desc)) != 0 ||
        demo_check("ZY_SF_create_solution_kz",
                   ZY_SF_create_solution_kz(solution_desc, NULL_TAG, "Static", &solution)) != 0)
        goto done;
    printf("  mesh of the block: %d nodes, %d triangles, shells 2 mm thick; language %s\n", nodes, elements, lang_name);
    /* The solution's own properties, from its descriptor. */
    {
        int count = 0, i;
        if (demo_check("ZY_SF_solution_ask_property_count_kz", ZY_SF_solution_ask_property_count_kz(solution, &count)) !=
            0)
            goto done;
        printf("  solution properties:");
        for (i = 0; i < count; ++i) {
            zy_tag_t property = NULL_TAG;
            char *name = NULL;
            int type = 0;
            if (ZY_SF_solution_ask_property_by_index_kz(solution, i, &property) == 0 &&
                ZY_SF_property_ask_name_kz(property, &name) == 0 && ZY_SF_property_ask_type_kz(property, &type) == 0)
                printf(" %s (type %d);", name, type);
            ZY_free(name);
        }
        printf("\n");
    }
    if (demo_check("ZY_SF_set_active_solution_and_step_kz", ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG)) !=
            0 ||
        demo_check("ZY_SF_solve_active_solution_kz", ZY_SF_solve_active_solution_kz(1)) != 0 ||
        demo_check("ZY_SF_solution_ask_name_kz", ZY_SF_solution_ask_name_kz(solution, solution_name)) != 0)
        goto done;
    snprintf(deck, sizeof deck, "%s/demo_deck_sim1-%s.dat", dir, solution_name);
    printf("  deck of solution %s: %d GRID cards, %d CTRIA3 cards\n", solution_name, demo_deck_count(deck, "GRID"),
           demo_deck_count(deck, "CTRIA3"));
    status = 0;
done:
    ZY_free(bodies);
    ZY_free(faces);
    ZY_PART_close_all();
    remove(file);
    remove(deck);
    return status;
}
