/* Feature parameters: a plate with a counterbored hole whose diameter is a
 * formula; the hole's parameter texts and descriptors printed, the
 * diameter edited through the expression its descriptor names, the model
 * updated and everything printed again. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

/* The top face of the plate (planar, facing +Z at z = 20), or NULL_TAG. */
static zy_tag_t demo_parms_top(zy_tag_t body) {
    zy_list_p_t faces = NULL, n;
    zy_tag_t found = NULL_TAG;
    if (ZY_MODL_ask_body_faces(body, &faces) != 0) return NULL_TAG;
    for (n = faces; n; n = n->next) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(n->item, &type, p, d, box, &r, &rd, &norm) == 0 && type == ZY_MODL_PLANAR_FACE &&
            fabs(d[2] * norm - 1) < 1e-9 && fabs(box[2] - 20) < 1e-9 && fabs(box[5] - 20) < 1e-9)
            found = n->item;
    }
    ZY_MODL_delete_list(&faces);
    return found;
}

static int demo_parms_print(zy_tag_t hole) {
    char *cbore_dia = NULL, *dia = NULL, *cbore_depth = NULL, *depth = NULL, *tip = NULL;
    char **descriptors = NULL;
    zy_tag_t *exps = NULL;
    int thru = 0, n = 0, i;
    if (demo_check("ZY_MODL_ask_c_bore_hole_parms",
                   ZY_MODL_ask_c_bore_hole_parms(hole, 0, &cbore_dia, &dia, &cbore_depth, &depth, &tip, &thru)) != 0)
        return 1;
    printf("  counterbore %s, diameter %s, counterbore depth %s, depth %s, tip %s, through %d\n", cbore_dia, dia,
           cbore_depth, depth ? depth : "-", tip ? tip : "-", thru);
    ZY_free(cbore_dia);
    ZY_free(dia);
    ZY_free(cbore_depth);
    ZY_free(depth);
    ZY_free(tip);
    if (demo_check("ZY_MODL_ask_exp_desc_of_feat", ZY_MODL_ask_exp_desc_of_feat(hole, &n, &descriptors, &exps)) != 0)
        return 1;
    for (i = 0; i < n; ++i) {
        char *text = NULL;
        if (ZY_MODL_ask_exp_tag_string(exps[i], &text) == 0) printf("  %s: %s\n", descriptors[i], text);
        ZY_free(text);
    }
    if (n > 0) ZY_free_string_array(n, descriptors);
    ZY_free(exps);
    return 0;
}

/* The name of the expression whose descriptor is `wanted` (the caller's
 * buffer), 0 when found. */
static int demo_parms_name_of(zy_tag_t hole, const char *wanted, char *name, size_t size) {
    char **descriptors = NULL;
    zy_tag_t *exps = NULL;
    int n = 0, i, found = 1;
    if (ZY_MODL_ask_exp_desc_of_feat(hole, &n, &descriptors, &exps) != 0) return 1;
    for (i = 0; i < n && found; ++i) {
        char *text = NULL;
        if (strcmp(descriptors[i], wanted) == 0 && ZY_MODL_ask_exp_tag_string(exps[i], &text) == 0) {
            size_t len = strcspn(text, "=");
            if (len < size) {
                memcpy(name, text, len);
                name[len] = '\0';
                found = 0;
            }
        }
        ZY_free(text);
    }
    if (n > 0) ZY_free_string_array(n, descriptors);
    ZY_free(exps);
    return found;
}

int demo_parms(const char *dir) {
    double corner[3] = {0, 0, 0}, at[3] = {50, 30, 20}, down[3] = {0, 0, -1};
    char len[] = "100", width[] = "60", height[] = "20";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1], name[64], edit[128];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, r = NULL_TAG;
    int status = 1;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nfeature parameters:\n");
    snprintf(file, sizeof file, "%s/demo_parms.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_MODL_create_exp_tag", ZY_MODL_create_exp_tag("r=4", &r)) != 0 ||
        demo_check("ZY_MODL_create_c_bore_hole",
                   ZY_MODL_create_c_bore_hole(at, down, "2*r", "15", "16", "4", "0", demo_parms_top(body), NULL_TAG,
                                              &hole)) != 0 ||
        demo_print_volume("plate with a counterbored hole", body) != 0 || demo_parms_print(hole) != 0 ||
        demo_check("diameter's expression", demo_parms_name_of(hole, "Diameter", name, sizeof name)) != 0)
        goto done;
    snprintf(edit, sizeof edit, "%s=2*r+2", name);
    printf("  edited: %s\n", edit);
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 || demo_print_volume("diameter 10", body) != 0 ||
        demo_parms_print(hole) != 0)
        goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
