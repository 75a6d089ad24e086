/* Chamfers: the four top edges of a block chamfered by 2, the block's
 * height edited and the model updated; the volume printed both times. */
#include <math.h>
#include <stdio.h>

#include "demo.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

int demo_chamfer(const char *dir) {
    double corner[3] = {0, 0, 0};
    char len[] = "100", width[] = "60", height[] = "height=20", two[] = "2", none[] = "";
    char edit[] = "height=30";
    char *sizes[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, chamfer = NULL_TAG;
    zy_list_p_t all = NULL, top = NULL, n;
    int status = 1;

    sizes[0] = len;
    sizes[1] = width;
    sizes[2] = height;
    printf("\nchamfers:\n");
    snprintf(file, sizeof file, "%s/demo_chamfer.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_MODL_ask_body_edges", ZY_MODL_ask_body_edges(body, &all)) != 0)
        goto done;
    /* The top edges: both ends at the top. */
    ZY_MODL_create_list(&top);
    for (n = all; n; n = n->next) {
        double a[3], b[3];
        int count = 0;
        if (ZY_MODL_ask_edge_verts(n->item, a, b, &count) == 0 && count == 2 && fabs(a[2] - 20) < 1e-9 &&
            fabs(b[2] - 20) < 1e-9)
            ZY_MODL_put_list_item(top, n->item);
    }
    if (demo_check("ZY_MODL_create_chamfer", ZY_MODL_create_chamfer(1, two, none, none, top, &chamfer)) != 0 ||
        demo_print_volume("top edges chamfered by 2", body) != 0 ||
        demo_check("ZY_MODL_edit_exp", ZY_MODL_edit_exp(edit)) != 0 ||
        demo_check("ZY_MODL_update", ZY_MODL_update()) != 0 ||
        demo_print_volume("height edited to 30", body) != 0)
        goto done;
    status = 0;
done:
    ZY_MODL_delete_list(&all);
    ZY_MODL_delete_list(&top);
    ZY_PART_close_all();
    remove(file);
    return status;
}
