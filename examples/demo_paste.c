/* Copy and paste, and removing parameters: a boss on a plate copied onto
 * the top of a second block (the bosses' volume doubled), a hole in the
 * second block made counterbored in place, then the plate's history
 * flattened into one stored shape (its volume kept, no features). */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_edit.h"
#include "zy_modl_form.h"
#include "zy_modl_update.h"
#include "zy_modl_paste.h"
#include "zy_part.h"

int demo_paste(const char *dir) {
    double corner[3] = {0, 0, 0}, above[3] = {0, 0, 40}, boss_at[3] = {50, 30, 20}, up[3] = {0, 0, 1};
    char len[] = "100", width[] = "60", height[] = "20", ten[] = "10", fifteen[] = "15", zero[] = "0";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate = NULL_TAG, block = NULL_TAG, body = NULL_TAG, second = NULL_TAG;
    zy_tag_t boss = NULL_TAG, top = NULL_TAG, *refs = NULL, *made = NULL, *repl = NULL;
    char **names = NULL;
    int n = 0, i, rc;
    zy_list_p_t list = NULL;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\ncopy and paste, removing parameters:\n");
    snprintf(file, sizeof file, "%s/demo_paste.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(plate, &body)) != 0 ||
        demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, above, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &second)) != 0)
        return 1;
    top = demo_up_face(body, 20);
    if (demo_check("ZY_MODL_create_boss", ZY_MODL_create_boss(boss_at, up, ten, fifteen, zero, top, &boss)) != 0 ||
        demo_print_volume("plate with a boss", body) != 0 || demo_print_volume("second block", second) != 0)
        return 1;
    /* The boss's references (the plate and its top), the top replaced by the block's. */
    if (demo_check("ZY_MODL_ask_references_of_features", ZY_MODL_ask_references_of_features(&boss, 1, &refs, &names, &n)) != 0)
        return 1;
    repl = ZY_allocate_memory((unsigned)(n > 0 ? n : 1) * sizeof(zy_tag_t), &rc);
    for (i = 0; i < n; ++i) {
        printf("  reference %d: %s\n", i + 1, names[i]);
        repl[i] = refs[i] == top ? demo_up_face(second, 60) : NULL_TAG;
    }
    rc = ZY_MODL_copy_paste_features(&boss, 1, refs, repl, n, 0, 0, &made);
    ZY_free(repl);
    ZY_free(refs);
    ZY_free_string_array(n, names);
    ZY_free(made);
    if (demo_check("ZY_MODL_copy_paste_features", rc) != 0 || demo_print_volume("second block with the boss", second) != 0)
        return 1;
    /* A hole 10 across and 10 deep in the second block, made counterbored. */
    {
        double hole_at[3] = {20, 30, 60}, down[3] = {0, 0, -1};
        zy_tag_t hole = NULL_TAG;
        if (demo_check("ZY_MODL_create_simple_hole",
                       ZY_MODL_create_simple_hole(hole_at, down, ten, ten, zero, demo_up_face(second, 60), NULL_TAG,
                                                  &hole)) != 0 ||
            demo_print_volume("second block with a hole", second) != 0 ||
            demo_check("ZY_MODL_edit_hole_type", ZY_MODL_edit_hole_type(hole, 3)) != 0 ||
            demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
            demo_print_volume("the hole counterbored", second) != 0)
            return 1;
    }
    /* The plate's history flattened: the same solid, one stored shape. */
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, body);
    rc = ZY_MODL_delete_body_parms(list);
    ZY_MODL_delete_list(&list);
    if (demo_check("ZY_MODL_delete_body_parms", rc) != 0 || demo_print_volume("plate flattened", body) != 0)
        return 1;
    return demo_save_reopen_print_volume(file);
}
