/* A program of the previous interface level (linked to its library): the
 * demo's result file as the post-processor's current model, its
 * displacement selected, the fringe thresholds the host gives printed, and
 * the shown result exported as VRML over a shell mesh of a 200 x 10 x 10
 * bar (the mesh's first 21 nodes carry the file's values, the others are
 * grey), with the number of vertices the file holds. */
#define ZY_SF_PREVIOUS_LEVEL
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_sf_post.h"
#include "zy_sf_retired.h"

static int check(const char *call, int rc) {
    if (rc != 0) {
        char message[ZY_FAIL_MESSAGE_SIZE];
        ZY_get_fail_message(rc, message);
        fprintf(stderr, "%s failed: %d %s\n", call, rc, message);
    }
    return rc == 0;
}

/* The points of the VRML file's coordinate lists. */
static int vrml_vertices(const char *file) {
    FILE *in = fopen(file, "r");
    char line[512];
    int in_points = 0, count = 0;
    if (!in) return -1;
    while (fgets(line, sizeof line, in)) {
        if (strstr(line, "point [")) in_points = 1;
        else if (in_points && strchr(line, ']')) in_points = 0;
        else if (in_points) ++count;
    }
    fclose(in);
    return count;
}

static int run(const char *dir) {
    double corner[3] = {0, 0, 0};
    char x[] = "200", y[] = "10", z[] = "10";
    char *edges[3] = {x, y, z};
    char path[512], fem_name[512], vrml[512];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG, mesh = NULL_TAG, *bodies = NULL,
             *faces = NULL;
    int n_bodies = 0, n_faces = 0, model = 0, meshed;
    ZY_SF_trx_2d_mesh_parms_t parms;
    ZY_SF_POST_result_parms_s *result = NULL;
    ZY_SF_POST_fringe_params_s *fringe = NULL;

    snprintf(path, sizeof path, "%s/bar.prt", dir);
    snprintf(fem_name, sizeof fem_name, "%s/bar", dir);
    snprintf(vrml, sizeof vrml, "%s/bar.wrl", dir);
    if (!check("ZY_PART_new", ZY_PART_new(path, ZY_PART_METRIC, &part)) ||
        !check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) ||
        !check("ZY_SF_create_fem", ZY_SF_create_fem(fem_name, part, NULL, 1, 0, NULL, "", "", 0, NULL, &fem)) ||
        !check("ZY_PART_set_display_part", ZY_PART_set_display_part(fem)) ||
        !check("ZY_SF_ask_all_polygon_bodies", ZY_SF_ask_all_polygon_bodies(&n_bodies, &bodies)) || n_bodies != 1)
        return 1;
    memset(&parms, 0, sizeof parms);
    parms.element_type = 2;
    parms.element_size = 10;
    parms.midnode_option = 2;
    meshed = check("ZY_SF_body_ask_faces", ZY_SF_body_ask_faces(bodies[0], &n_faces, &faces)) &&
             check("ZY_SF_create_trx_2d_mesh", ZY_SF_create_trx_2d_mesh(&parms, n_faces, faces, &mesh));
    ZY_free(bodies);
    ZY_free(faces);
    if (!meshed || !check("ZY_SF_create_simulation", ZY_SF_create_simulation(fem_name, fem, 0, NULL, &sim)) ||
        !check("ZY_PART_set_display_part", ZY_PART_set_display_part(sim)))
        return 1;

    if (!check("ZY_SF_POST_initialize", ZY_SF_POST_initialize()) ||
        !check("ZY_SF_POST_open_model",
               ZY_SF_POST_open_model(ZY_DEMO_RESULT_FILE, NULL, SFPPR_RESULT_FILE_ZYRS, &model)) ||
        !check("ZY_SF_POST_initialize_model", ZY_SF_POST_initialize_model(model)) ||
        !check("ZY_SF_POST_initialise_result_parms",
               ZY_SF_POST_initialise_result_parms(&result, SFPPR_COMP_Z, 0, 1, 1, 0.0, 0, SFPPR_QUANTITY_DISPLACEMENT,
                                                  SFPPR_DATA_VECTOR, 0, 0)) ||
        !check("ZY_SF_POST_select_results", ZY_SF_POST_select_results(result)) ||
        !check("ZY_SF_POST_initialise_fringe_params",
               ZY_SF_POST_initialise_fringe_params(&fringe, 0, 8, 0, 0, 0.0, 0.0, 3, 1, 0, 1)) ||
        !check("ZY_SF_POST_set_fringe_params", ZY_SF_POST_set_fringe_params(fringe))) {
        ZY_free(result);
        ZY_free(fringe);
        return 1;
    }
    printf("displacement Z selected; the host's fringe thresholds: %.6g to %.6g\n", fringe->second_threshold,
           fringe->first_threshold);
    ZY_free(result);
    ZY_free(fringe);
    if (!check("ZY_SF_POST_export_vrml", ZY_SF_POST_export_vrml(vrml))) return 1;
    printf("VRML of the shown result: %d vertices\n", vrml_vertices(vrml));
    remove(vrml);
    return 0;
}

int main(void) {
    char dir[] = "/tmp/zy_post_demo_XXXXXX";
    const char *leaves[] = {"bar.prt", "bar_fem1.prt", "bar_i.prt", "bar_sim1.prt"};
    int rc = 0;
    size_t i;
    if (!mkdtemp(dir)) return 1;
    if (!check("ZY_initialize", ZY_initialize())) return 1;
    rc = run(dir);
    ZY_SF_POST_terminate();
    ZY_PART_close_all();
    ZY_terminate();
    for (i = 0; i < sizeof leaves / sizeof leaves[0]; ++i) {
        char p[600];
        snprintf(p, sizeof p, "%s/%s", dir, leaves[i]);
        remove(p);
    }
    rmdir(dir);
    return rc;
}
