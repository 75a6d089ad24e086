/* Update failures, the trial update and feature replacement: a block minus
 * a cylinder whose diameter is edited to -5; the trial update names the
 * failing feature and its message and leaves the volume as it was; the
 * cylinder is then replaced by a larger one. */
#include <stdbool.h>
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_redef.h"
#include "zy_modl_update.h"
#include "zy_part.h"

int demo_redef(const char *dir) {
    double corner[3] = {0, 0, 0}, at[3] = {50, 25, -1}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "50", height[] = "20", tall[] = "22", dia[] = "cyl_d=10", bigger[] = "20";
    char edit[] = "cyl_d=-5";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, cylinder = NULL_TAG, larger = NULL_TAG;
    zy_tag_t *features = NULL, *pairs = NULL;
    char **messages = NULL;
    int count = 0, i, npairs = 0, rc;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nupdate failures, trial update and replacement:\n");
    snprintf(file, sizeof file, "%s/demo_redef.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, at, tall, dia, up, &cylinder)) != 0 ||
        demo_print_volume("block minus a cylinder", body) != 0)
        return 1;
    if (demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit)) != 0) return 1;
    rc = ZY_MODL__uaf_test(0, &count, &features, &messages);
    printf("  trial update with the diameter at -5: status %d, %d failing\n", rc, count);
    for (i = 0; i < count; ++i) {
        char *name = NULL;
        if (ZY_MODL_ask_feat_name(features[i], &name) == 0) printf("  %s: %s\n", name, messages[i]);
        ZY_free(name);
        ZY_free(messages[i]);
    }
    ZY_free(messages);
    ZY_free(features);
    if (demo_print_volume("after the trial (unchanged)", body) != 0) return 1;
    /* The failing cylinder replaced by a larger one. */
    if (demo_check("ZY_MODL_create_cylinder",
                   ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, at, tall, bigger, up, &larger)) != 0 ||
        demo_check("ZY_MODL_replace_features",
                   ZY_MODL_replace_features(&cylinder, 1, &larger, 1, false, true, &pairs, &npairs)) != 0 ||
        demo_print_volume("cylinder replaced by a larger one", body) != 0)
        return 1;
    return demo_save_reopen_print_volume(file);
}
