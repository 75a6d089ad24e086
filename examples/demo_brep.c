/* B-rep records: a block read as a tree of topology nodes (faces, loops,
 * edges counted) and made again into a body of the same volume; a pair of
 * triangles built by hand into a faceted model, their neighbours printed. */
#include <stdio.h>

#include "demo.h"
#include "zy_brep.h"
#include "zy_facet.h"
#include "zy_modl.h"
#include "zy_part.h"

/* Counts the nodes of each class under a node; shared edges and vertices
 * are counted once each by marking them through their user pointer. */
static void demo_brep_count(ZY_BREP_topology_s *n, int counts[8]) {
    static int seen;
    int i;
    if (!n || n->user_data == &seen) return;
    n->user_data = &seen;
    if (n->topo_class >= 1 && n->topo_class <= 7) ++counts[n->topo_class];
    for (i = 0; i < n->num_children; ++i) demo_brep_count(n->children[i], counts);
}

static double demo_brep_volume(zy_tag_t body) {
    double props[47] = {0}, stats[13] = {0}, acc[11] = {0.99};
    if (ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats) != 0) return -1;
    return props[1];
}

/* Two triangles sharing the edge from (1,0,0) to (0,1,0), made neighbours
 * by rebuilding the model's adjacencies. */
static int demo_brep_triangles(void) {
    const double first[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const double second[3][3] = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    zy_tag_t model = NULL_TAG;
    int f[2] = {-1, -1}, i, edge;
    if (demo_check("ZY_FACET_create_model", ZY_FACET_create_model(NULL_TAG, &model)) != 0 ||
        demo_check("ZY_FACET_add_facet_to_model", ZY_FACET_add_facet_to_model(model, 3, first, NULL, NULL, &f[0])) != 0 ||
        demo_check("ZY_FACET_add_facet_to_model", ZY_FACET_add_facet_to_model(model, 3, second, NULL, NULL, &f[1])) != 0 ||
        demo_check("ZY_FACET_rebuild_adjacencies", ZY_FACET_rebuild_adjacencies(model)) != 0 ||
        demo_check("ZY_FACET_model_edits_done", ZY_FACET_model_edits_done(model)) != 0)
        return 1;
    printf("  two triangles built by hand:\n");
    for (i = 0; i < 2; ++i)
        for (edge = 0; edge < 3; ++edge) {
            int adjacent = -1, there = -1;
            if (demo_check("ZY_FACET_ask_adjacent_facet", ZY_FACET_ask_adjacent_facet(model, f[i], edge, &adjacent, &there)) != 0)
                return 1;
            if (adjacent >= 0) printf("    facet %d edge %d: facet %d across, its edge %d\n", f[i], edge, adjacent, there);
            else printf("    facet %d edge %d: none across\n", f[i], edge);
        }
    return 0;
}

int demo_brep(const char *dir) {
    double corner[3] = {0, 0, 0};
    char len[] = "100", width[] = "50", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, made = NULL_TAG;
    ZY_BREP_options_s options = {0, ZY_BREP_READ_GEOMETRY};
    ZY_BREP_topology_s *tree = NULL;
    int counts[8] = {0}, n_states = 0, status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nB-rep records:\n");
    snprintf(file, sizeof file, "%s/demo_brep.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) == 0 &&
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) == 0 &&
        demo_check("ZY_BREP_ask_topology", ZY_BREP_ask_topology(body, &options, &tree, &n_states, NULL)) == 0) {
        demo_brep_count(tree, counts);
        printf("  block read as a tree: %d body, %d shell, %d faces, %d loops, %d fins, %d edges, %d vertices\n",
               counts[ZY_BREP_CLASS_BODY], counts[ZY_BREP_CLASS_SHELL], counts[ZY_BREP_CLASS_FACE],
               counts[ZY_BREP_CLASS_LOOP], counts[ZY_BREP_CLASS_FIN], counts[ZY_BREP_CLASS_EDGE],
               counts[ZY_BREP_CLASS_VERTEX]);
        if (demo_check("ZY_BREP_make_body", ZY_BREP_make_body(tree, &made, &n_states, NULL)) == 0) {
            printf("  made again: volume %g (the block's %g)\n", demo_brep_volume(made), demo_brep_volume(body));
            status = demo_brep_triangles();
        }
    }
    if (tree) ZY_BREP_release_topology(tree, NULL); /* the marks are the demo's own pointers: nothing to free */
    ZY_PART_close_all();
    remove(file);
    return status;
}
