/* Post definitions: the demo mill's definition (examples/cam/demo_mill.xml,
 * which extends demo_mill_base.xml) with its user-defined events, its
 * turrets and pockets, its syntax and its events listed. */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"
#include "zy_mom.h"
#include "zy_part.h"

int demo_post(const char *dir) {
    void *post = NULL;
    int n = 0, i, j;
    const char *const *ids = NULL;
    const mom_post_labels_t *parents = NULL;
    const char *text = NULL;
    char file[512];
    zy_tag_t part = NULL_TAG;
    int status;
    snprintf(file, sizeof file, "%s/post_demo.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    setenv("ZYHOST_POST_DIRS", ZY_DEMO_CAM_DIR, 1);
    if (demo_check("ZY_MOM_POST_create",
                   ZY_MOM_POST_create("demo_mill.xml", "demo_post.tcl", "demo_mill_events.xml", &post)) != 0)
        return 1;
    ZY_MOM_POST_ask_parents(post, &parents);
    printf("post definition demo_mill, extending %s\n", parents->count ? parents->labels[0] : "nothing");
    ZY_MOM_POST_ask_turret_ids(post, &n, &ids);
    for (i = 0; i < n; ++i) {
        const MOM_POST_hold_sys_t *hold = NULL;
        const char *const *pockets = NULL;
        int m = 0;
        ZY_MOM_POST_ask_turret_hold_sys(post, ids[i], &hold);
        ZY_MOM_POST_ask_turret_pkt_ids(post, ids[i], &m, &pockets);
        printf("  turret %s (%s), %d pockets\n", ids[i], hold->type, m);
        for (j = 0; j < m; ++j) {
            MOM_POST_pocket_preload_t preload;
            unsigned char driven = 0;
            ZY_MOM_POST_ask_pocket_preload(post, ids[i], pockets[j], &preload);
            ZY_MOM_POST_is_pocket_driven(post, ids[i], pockets[j], &driven);
            printf("    pocket %s%s%s%s\n", pockets[j], driven ? ", driven" : "",
                   preload.tool_name[0] ? ", preloaded with " : "", preload.tool_name);
        }
    }
    ZY_MOM_POST_ask_out_file_dir(post, &text);
    printf("  output folder %s\n", text);
    ZY_MOM_POST_print_symbol_table(post, printf);
    ZY_MOM_POST_ask_all_ude_names(post, &n, &ids);
    for (i = 0; i < n; ++i) {
        const char *event = NULL;
        const char *const *parms = NULL;
        int m = 0;
        ZY_MOM_POST_ask_postevent_name(post, ids[i], &event);
        ZY_MOM_POST_ask_ude_parm_names(post, ids[i], &m, &parms);
        printf("  event %s -> %s, %d parameters\n", ids[i], event, m);
    }
    status = demo_check("ZY_MOM_POST_delete", ZY_MOM_POST_delete(post));
    ZY_PART_close_all();
    return status;
}
