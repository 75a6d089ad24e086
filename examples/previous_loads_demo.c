/* A program of the previous interface level (linked to its library) that
 * speaks the old load and boundary-condition calls on the simulation
 * model: a block of 30 x 20 x 10 with a hole of diameter 8, meshed in
 * triangles of size 5; a solution and a load case (a step of it); a force
 * of old type 1 (its Cartesian components) on the hole's face and a
 * displacement constraint of old type 1 on the face at x = 0; the load
 * case's members; and the total of the deck's FORCE cards, which is the
 * force.  With a folder as its one argument the parts are made there and
 * saved, for the earliest level's cases demo to open; else they are made
 * in a folder of its own, which is removed. */
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

static int check(const char *call, int rc) {
    if (rc != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE];
        ZY_get_fail_message(rc, message);
        fprintf(stderr, "%s failed: %d %s\n", call, rc, message);
    }
    return rc;
}

/* The sum of the FORCE cards' three components. */
static int deck_force(const char *deck, double total[3]) {
    char line[4096];
    FILE *f = fopen(deck, "r");
    total[0] = total[1] = total[2] = 0;
    if (!f) return 1;
    while (fgets(line, sizeof line, f)) {
        int sid = 0, node = 0, cid = 0;
        double scale = 0, v[3];
        if (strncmp(line, "FORCE,", 6) != 0) continue;
        if (sscanf(line + 6, "%d,%d,%d,%lf,%lf,%lf,%lf", &sid, &node, &cid, &scale, &v[0], &v[1], &v[2]) == 7) {
            total[0] += v[0];
            total[1] += v[1];
            total[2] += v[2];
        }
    }
    fclose(f);
    return 0;
}

int main(int argc, char **argv) {
    double corner[3] = {0, 0, 0}, centre[3] = {15, 10, -1}, up[3] = {0, 0, 1};
    char length[] = "30", width[] = "20", height[] = "10", hole_height[] = "12", hole_diameter[] = "8";
    char thickness[] = "2";
    char *edges[3] = {length, width, height};
    char dir[ZY_PART_MAX_NAME + 1] = "/tmp/zy_prev_loads_XXXXXX";
    const int keep = argc > 1;
    char file[ZY_PART_MAX_NAME + 1], fem_name[ZY_PART_MAX_NAME + 1], deck[ZY_PART_MAX_NAME + 64] = "";
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
    zy_tag_t mesh = NULL_TAG, lang = NULL_TAG, statics = NULL_TAG, solution = NULL_TAG, load_case = NULL_TAG;
    zy_tag_t hole_face = NULL_TAG, end_face = NULL_TAG, force = NULL_TAG, constraint = NULL_TAG;
    zy_tag_t *bodies = NULL, *faces = NULL, *members = NULL;
    int n_bodies = 0, n_faces = 0, n_members = 0, n_saved = 0, i, status = 1;
    zy_tag_t *saved = NULL;
    int *save_errors = NULL;
    const double pull[3] = {0, 250, 0}, held[6] = {0, 0, 0, 0, 0, 0};
    double total[3];
    ZY_SF_trx_2d_mesh_parms_t parms = {0};

    if (keep) {
        if (strlen(argv[1]) >= 200) return 1;
        snprintf(dir, sizeof dir, "%s", argv[1]);
    } else if (!mkdtemp(dir)) {
        return 1;
    }
    snprintf(file, sizeof file, "%s/holed.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/holed", dir);
    if (check("ZY_initialize", ZY_initialize()) != 0) return 1;
    parms.element_type = 0;
    parms.element_size = 5;
    parms.midnode_option = 2;
    if (check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        check("ZY_MODL_create_cylinder",
              ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, hole_height, hole_diameter, up, &hole)) != 0 ||
        check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) != 0 ||
        check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) != 0 ||
        check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) != 0 ||
        n_bodies != 1 || check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces)) != 0 ||
        check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh)) != 0 ||
        /* Shell elements need their thickness before a deck can be written. */
        check("ZY_SF_set_shell_thickness", ZY_SF_set_shell_thickness(thickness, 1, &mesh)) != 0)
        goto done;
    /* The hole's face is the one of area pi d h; the end face at x = 0 is
     * 20 x 10. */
    for (i = 0; i < n_faces; ++i) {
        double area = 0;
        ZY_SF_face_ask_area(faces[i], &area);
        if (fabs(area - M_PI * 8 * 10) < 1e-6) hole_face = faces[i];
        if (fabs(area - 200) < 1e-6 && end_face == NULL_TAG) end_face = faces[i];
    }
    if (hole_face == NULL_TAG || end_face == NULL_TAG) goto done;
    if (check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) != 0 ||
        check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)) != 0 ||
        check("ZY_SFL_ask_cur_language_kz", ZY_SFL_ask_cur_language_kz(&lang)) != 0 ||
        check("ZY_SFL_ask_solution_descriptor_kz",
              ZY_SFL_ask_solution_descriptor_kz(lang, "SESTATIC 101 - Single Constraint", &statics)) != 0 ||
        check("ZY_SF_create_solution_kz", ZY_SF_create_solution_kz(statics, lang, "Static", &solution)) != 0 ||
        check("ZY_SF_set_active_solution_and_step_kz", ZY_SF_set_active_solution_and_step_kz(solution, NULL_TAG)) != 0 ||
        check("ZY_SF_create_load_case", ZY_SF_create_load_case("Pull", &load_case)) != 0 || load_case == NULL_TAG ||
        check("ZY_SF_set_active_solution_and_step_kz", ZY_SF_set_active_solution_and_step_kz(solution, load_case)) != 0 ||
        check("ZY_SF_create_load_kz", ZY_SF_create_load_kz(1, hole_face, NULL_TAG, 0, 0, pull, &force)) != 0 ||
        check("ZY_SF_create_bc_kz", ZY_SF_create_bc_kz(1, end_face, 0, 0, 0, held, &constraint)) != 0)
        goto done;
    /* The load case holds the force; the constraint went to the solution. */
    if (check("ZY_SF_locate_lbc_members", ZY_SF_locate_lbc_members(load_case, &n_members, &members)) != 0) goto done;
    printf("load case Pull: %d member(s)", n_members);
    for (i = 0; i < n_members; ++i) {
        int type = 0, target = 0, coords = 0, direction = 0, count = 0;
        unsigned char flag = 0;
        double *values = NULL;
        if (ZY_SF_ask_load(members[i], &type, &target, &coords, &direction, &flag, &count, &values) == 0)
            printf("; a load of type %d on target kind %d with %d values (%g, %g, %g)", type, target, count,
                   count > 0 ? values[0] : 0, count > 1 ? values[1] : 0, count > 2 ? values[2] : 0);
        ZY_free(values);
    }
    printf("\n");
    if (check("ZY_SF_solve_active_solution_kz", ZY_SF_solve_active_solution_kz(1)) != 0) goto done;
    snprintf(deck, sizeof deck, "%s/holed_sim1-Static.dat", dir);
    if (deck_force(deck, total) != 0) goto done;
    printf("the deck's FORCE cards add up to (%g, %g, %g)\n", total[0], total[1], total[2]);
    /* The small field holds eight characters: each card's value to about
       seven digits. */
    status = fabs(total[1] - 250) < 1e-4 ? 0 : 1;
    if (status == 0 && keep) status = check("ZY_PART_save_all", ZY_PART_save_all(&n_saved, &saved, &save_errors));
done:
    ZY_free(bodies);
    ZY_free(faces);
    ZY_free(members);
    ZY_free(saved);
    ZY_free(save_errors);
    ZY_PART_close_all();
    ZY_terminate();
    if (!keep) {
        remove(deck);
        rmdir(dir);
    }
    return status;
}
