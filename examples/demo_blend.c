/* Edge blends: a block edge rounded at radius 5, another from 2 to 8 by a
 * registered variable-radius routine, the first radius edited and updated;
 * volumes printed; saved and reopened. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_obj.h"
#include "zy_part.h"

/* The edge of `body` from p to q (either way round), or NULL_TAG. */
static zy_tag_t demo_blend_edge(zy_tag_t body, const double p[3], const double q[3]) {
    zy_list_p_t edges = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_edges(body, &edges) != 0) return NULL_TAG;
    for (n = edges; n; n = n->next) {
        double a[3], b[3];
        int count = 0, i;
        double d1 = 0, d2 = 0;
        if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) != 0 || count != 2) continue;
        for (i = 0; i < 3; ++i) {
            d1 += fabs(a[i] - p[i]) + fabs(b[i] - q[i]);
            d2 += fabs(a[i] - q[i]) + fabs(b[i] - p[i]);
        }
        if (d1 < 1e-9 || d2 < 1e-9) found = n->item;
    }
    ZY_MODL_delete_list(&edges);
    return found;
}

/* The routine: radius 2 at the edge's first vertex, 8 at its second. */
static int demo_blend_radii(zy_tag_t edge, double points[][3], char radii[][256], int options[3], double tolerance,
                            int *num_points) {
    double a[3], b[3];
    int count = 0, i;
    (void)options;
    (void)tolerance;
    if (ZY_MODL_ask_edge_verts(edge, a, b, &count) != 0 || count != 2) return 1;
    for (i = 0; i < 3; ++i) {
        points[0][i] = a[i];
        points[1][i] = b[i];
    }
    strcpy(radii[0], "2");
    strcpy(radii[1], "8");
    *num_points = 2;
    return 0;
}

int demo_blend(const char *dir) {
    double corner[3] = {0, 0, 0};
    const double p1[3] = {0, 60, 20}, q1[3] = {100, 60, 20}, p2[3] = {0, 0, 0}, q2[3] = {100, 0, 0};
    char len[] = "100", width[] = "60", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
    ZY_MODL_edge_blend_edge_t entry;
    ZY_MODL_edge_blend_t blend;
    zy_list_p_t list = NULL;
    int options[3] = {0, 0, 0};
    char one[] = "1";
    int status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nedge blends:\n");
    snprintf(file, sizeof file, "%s/demo_blend.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_print_volume("plate", body) != 0)
        goto done;
    memset(&entry, 0, sizeof entry);
    memset(&blend, 0, sizeof blend);
    entry.edge = demo_blend_edge(body, p1, q1);
    strcpy(blend.radius, "5");
    blend.options[0] = blend.options[1] = blend.options[2] = 1;
    blend.num_edges = 1;
    blend.edges = &entry;
    if (demo_check("ZY_MODL_create_edge_blend", ZY_MODL_create_edge_blend(&blend, &first)) != 0 ||
        demo_print_volume("top edge rounded at 5", body) != 0)
        goto done;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, demo_blend_edge(body, p2, q2));
    if (demo_check("ZY_MODL_register_var_blend", ZY_MODL_register_var_blend(demo_blend_radii)) != 0 ||
        demo_check("ZY_MODL_create_blend", ZY_MODL_create_blend(one, list, options, 0.01, &second)) != 0 ||
        demo_check("ZY_MODL_unregister_var_blend", ZY_MODL_unregister_var_blend()) != 0 ||
        demo_print_volume("bottom edge from 2 to 8", body) != 0)
        goto done;
    strcpy(blend.radius, "3");
    if (demo_check("ZY_MODL_edit_edge_blend", ZY_MODL_edit_edge_blend(first, &blend)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("first radius edited to 3", body) != 0 ||
        demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        goto done;
    {
        ZY_PART_load_status_s ls;
        int rc = ZY_PART_open(file, &part, &ls);
        ZY_PART_free_load_status(&ls);
        if (demo_check("ZY_PART_open", rc) != 0) goto done;
        body = NULL_TAG;
        if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 70, &body)) != 0 ||
            demo_print_volume("saved and reopened", body) != 0)
            goto done;
    }
    status = 0;
done:
    ZY_MODL_delete_list(&list);
    ZY_MODL_unregister_var_blend();
    ZY_PART_close_all();
    remove(file);
    return status;
}
