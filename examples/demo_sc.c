/* Smart containers and subdivided faces: a container of the faces of a
 * blind hole (rule 16) follows the hole when it is drilled through the
 * block (its floor drops out); a sphere of radius 5 subdivided where its
 * normal makes 45 degrees with +Z: the cap and the rest, with the cap's
 * height range printed; the part's pattern switches, tied together, and a
 * pattern's display flags. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_legacy_objects.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_sc.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_patt.h"
#include "zy_so.h"
#include "zy_subdiv.h"

/* The number of faces the container gathers now (-1 on failure). */
static int demo_sc_count(zy_tag_t container) {
    int rules = 0, count = 0, i;
    int *types = NULL;
    ZY_SC_input_data_t *records = NULL;
    zy_tag_t *faces = NULL;
    if (demo_check("ZY_MODL_ask_smart_face_container",
                   ZY_MODL_ask_smart_face_container(container, &rules, &types, &records, &count, &faces)) != 0)
        return -1;
    for (i = 0; i < rules; ++i) ZY_MODL_free_sc_input_data(types[i], &records[i]);
    ZY_free(types);
    ZY_free(records);
    ZY_free(faces);
    return count;
}

/* (demo.h) */
int demo_edit_feature_value(zy_tag_t feature, double from, double to) {
    int n = 0, i, status = 1;
    zy_tag_t *exps = NULL;
    if (demo_check("ZY_MODL_ask_exps_of_feature", ZY_MODL_ask_exps_of_feature(feature, &n, &exps)) != 0) return 1;
    for (i = 0; i < n && status != 0; ++i) {
        double v = 0;
        char *text = NULL, edit[300];
        if (ZY_MODL_ask_exp_tag_value(exps[i], &v) != 0 || v != from) continue;
        if (ZY_MODL_ask_exp_tag_string(exps[i], &text) != 0) continue;
        if (strchr(text, '=')) *strchr(text, '=') = '\0';
        snprintf(edit, sizeof edit, "%s=%g", text, to);
        ZY_free(text);
        status = demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit));
    }
    ZY_free(exps);
    return status != 0 ? status : demo_check("ZY_MODL_update", ZY_MODL_update());
}

/* The pattern switches: shading on turns archiving on, archiving off turns
 * shading off; a pattern's three flags set to 1, 2, 1 read back 1 0 1 (only
 * 1 sets a flag). */
static int demo_sc_patterns(const char *part_file) {
    static const double placement[13] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool archiving = false, shading = false;
    zy_tag_t pattern = NULL_TAG;
    int f[3] = {0, 0, 0};
    if (demo_check("ZY_PATT_set_archiving", ZY_PATT_set_archiving(0)) ||
        demo_check("ZY_PATT_set_shading", ZY_PATT_set_shading(1)) ||
        demo_check("ZY_PATT_is_archiving_on", ZY_PATT_is_archiving_on(&archiving)))
        return 1;
    printf("  patterns: shading on turns archiving %s\n", archiving ? "on" : "off");
    if (demo_check("ZY_PATT_set_archiving", ZY_PATT_set_archiving(0)) ||
        demo_check("ZY_PATT_is_shading_on", ZY_PATT_is_shading_on(&shading)) ||
        demo_check("zq5823", zq5823(part_file, "DEMO", 1, placement, &pattern)) ||
        demo_check("ZY_PATT_set_params", ZY_PATT_set_params(pattern, 1, 2, 1)) ||
        demo_check("ZY_PATT_ask_params", ZY_PATT_ask_params(pattern, &f[0], &f[1], &f[2])))
        return 1;
    printf("  patterns: archiving off turns shading %s; flags set to 1 2 1 read %d %d %d\n", shading ? "on" : "off",
           f[0], f[1], f[2]);
    return 0;
}

int demo_sc(const char *dir) {
    double origin[3] = {0, 0, 0}, top[3] = {50, 25, 20}, down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    char l[] = "100", w[] = "50", h[] = "20", depth[] = "10", dia[] = "8", sphere_dia[] = "10", angle[] = "45";
    char *sizes[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, container = NULL_TAG;
    zy_tag_t sphere = NULL_TAG, ball = NULL_TAG, dirr = NULL_TAG, subdiv = NULL_TAG;
    int type = 16, before, after;
    ZY_SC_input_data_t rule;
    zy_list_p_t faces = NULL, f;

    sizes[0] = l;
    sizes[1] = w;
    sizes[2] = h;
    printf("\nsmart containers and subdivided faces:\n");
    snprintf(file, sizeof file, "%s/demo_sc.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, sizes, &block)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, top, depth, dia, down, &hole)))
        return 1;
    ZY_MODL_init_sc_input_data(type, &rule);
    rule.feature_face_input.num_features = 1;
    rule.feature_face_input.features = &hole;
    if (demo_check("ZY_MODL_create_smart_face_container",
                   ZY_MODL_create_smart_face_container(part, 1, &type, &rule, &container)) != 0)
        return 1;
    before = demo_sc_count(container);
    if (demo_edit_feature_value(hole, 10, 30) != 0) return 1;
    after = demo_sc_count(container);
    printf("  faces of the hole: %d when 10 deep, %d when drilled through\n", before, after);

    if (demo_check("ZY_MODL_create_sphere", ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, origin, sphere_dia, &sphere)) ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(sphere, &ball)) ||
        demo_check("ZY_SO_create_dirr_doubles", ZY_SO_create_dirr_doubles(part, 1, up, &dirr)) ||
        demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(ball, &faces)))
        return 1;
    {
        ZY_SUBDIV_isocline_data_t data;
        void *parms = &data;
        data.body = ball;
        data.faces = &faces->item;
        data.num_faces = 1;
        data.direction_1 = dirr;
        data.angle = angle;
        data.direction_2 = NULL_TAG;
        if (demo_check("ZY_SUBDIV_create", ZY_SUBDIV_create(ZY_SUBDIV_TYPE_ISOCLINE, &parms, &subdiv)) != 0) {
            ZY_MODL_delete_list(&faces);
            return 1;
        }
    }
    ZY_MODL_delete_list(&faces);
    if (demo_check("ZY_MODL_ask_body_faces", ZY_MODL_ask_body_faces(ball, &faces)) != 0) return 1;
    for (f = faces; f; f = f->next) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(f->item, box) != 0) continue;
        printf("  sphere at 45 degrees: a face from z %.2f to %.2f\n", box[2] < -5 ? -5.0 : box[2],
               box[5] > 5 ? 5.0 : box[5]);
    }
    ZY_MODL_delete_list(&faces);
    return demo_sc_patterns(file);
}
