/* Export and import: a line, an arc and a block 10 x 20 x 30 written to a
 * new part file, then brought into another part 100 along X at scale 2
 * (the block's volume grows eightfold, the arc's radius doubles). */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"

int demo_exchange(const char *dir) {
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double corner[3] = {0, 0, 0}, axes[6] = {1, 0, 0, 0, 1, 0}, offset[3] = {100, 0, 0};
    char length[] = "10", width[] = "20", height[] = "30";
    char *edges[3];
    char source[ZY_PART_MAX_NAME + 1], exported[ZY_PART_MAX_NAME + 1], target[ZY_PART_MAX_NAME + 1];
    ZY_CURVE_line_t line = {{0, 0, 0}, {10, 0, 0}};
    ZY_CURVE_arc_t arc = {NULL_TAG, 0, 3.14159265358979, {5, 0, 0}, 5};
    ZY_PART_import_modes_s modes = {0, 0, 0, 0, 0, 0, 0};
    zy_tag_t part = NULL_TAG, feature = NULL_TAG, objects[3], group = NULL_TAG, *members = NULL, t = NULL_TAG;
    int count = 0, i;

    edges[0] = length;
    edges[1] = width;
    edges[2] = height;
    printf("\nexport and import:\n");
    snprintf(source, sizeof source, "%s/demo_exchange_source.prt", dir);
    snprintf(exported, sizeof exported, "%s/demo_exchange_export.prt", dir);
    snprintf(target, sizeof target, "%s/demo_exchange_target.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(source, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &objects[0])) != 0) return 1;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(identity, &arc.matrix_tag)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_arc", ZY_CURVE_create_arc(&arc, &objects[1])) != 0) return 1;
    if (demo_check("ZY_MODL_create_block", ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feature)) != 0)
        return 1;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &objects[2])) != 0) return 1;
    if (demo_print_volume("block 10x20x30", objects[2]) != 0) return 1;
    if (demo_check("ZY_PART_export", ZY_PART_export(exported, 3, objects)) != 0) return 1;
    printf("  exported a line, an arc and the block\n");

    if (demo_check("ZY_PART_new", ZY_PART_new(target, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_PART_import", ZY_PART_import(exported, &modes, axes, offset, 2.0, &group)) != 0) return 1;
    if (demo_check("ZY_GROUP_ask_group_data", ZY_GROUP_ask_group_data(group, &members, &count)) != 0) return 1;
    printf("  imported %d objects at (100, 0, 0), scale 2\n", count);
    for (i = 0; i < count; ++i) {
        int type = 0, subtype = 0;
        if (ZY_OBJ_ask_type_and_subtype(members[i], &type, &subtype) != 0) continue;
        if (type == 70) t = members[i]; /* a solid body */
        if (type == ZY_arc_type) {
            ZY_CURVE_arc_t copy;
            if (demo_check("ZY_CURVE_ask_arc_data", ZY_CURVE_ask_arc_data(members[i], &copy)) == 0)
                printf("  arc radius %g\n", copy.radius);
        }
    }
    ZY_free(members);
    if (t == NULL_TAG || demo_print_volume("imported block", t) != 0) return 1;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;
    return 0;
}
