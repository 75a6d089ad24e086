/* The kernel bridge: a block's top face's kernel tag printed and mapped
 * back to the face; the kernel's version. */
#include <stdio.h>

#include "demo.h"
#include "zy_bk.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

int demo_bk(const char *dir) {
    double corner[3] = {0, 0, 0};
    char len[] = "10", width[] = "20", height[] = "30";
    char *edges[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, top = NULL_TAG, back = NULL_TAG;
    int kernel_tag = 0, version = 0;

    edges[0] = len;
    edges[1] = width;
    edges[2] = height;
    printf("\nkernel bridge:\n");
    snprintf(file, sizeof file, "%s/demo_bk.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0)
        return 1;
    top = demo_up_face(body, 30);
    if (demo_check("ZY_BK_ask_bk_tag_of_object", ZY_BK_ask_bk_tag_of_object(top, &kernel_tag)) != 0 ||
        demo_check("ZY_BK_ask_object_of_bk_tag", ZY_BK_ask_object_of_bk_tag(kernel_tag, &back)) != 0 ||
        demo_check("ZY_BK_ask_kernel_version", ZY_BK_ask_kernel_version(&version)) != 0)
        return 1;
    printf("  top face's kernel tag %d maps back to the top face: %s\n", kernel_tag, back == top ? "yes" : "no");
    printf("  kernel version %d\n", version);
    return demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
