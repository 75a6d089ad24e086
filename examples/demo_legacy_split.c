/* The demo's numbered split section: a block split by the solid of a second
 * block with zy6523, every argument by address, and both pieces' volumes
 * printed; then the pieces joined again with zy6520. */
#include <stdio.h>

#include "demo.h"
#include "zy_legacy_solid.h"
#include "zy_part.h"

int demo_legacy_split(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    const double corner[3] = {0, 0, 0}, sizes[3] = {10, 10, 10};
    const double tool_corner[3] = {4, -1, -1}, tool_sizes[3] = {10, 12, 12};
    zy_tag_t part = NULL_TAG, block = NULL_TAG, tool = NULL_TAG, pieces[2] = {NULL_TAG, NULL_TAG};
    const int one = 1, capacity = 2, unite = 1;
    int status = -1, count = 0, result_count = 0, i;
    zy_tag_t joined = NULL_TAG;

    printf("\nnumbered split:\n");
    snprintf(file, sizeof file, "%s/demo_legacy_split.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    zy6500(corner, sizes, NULL, &block);
    zy6500(tool_corner, tool_sizes, NULL, &tool);
    zy6523(&block, &one, &tool, &capacity, &status, &count, pieces);
    if (demo_check("zy6523", status) != 0) return 1;
    printf("  a 10 mm block split by a block from x = 4: %d pieces\n", count);
    for (i = 0; i < count && i < capacity; ++i) {
        char label[32];
        snprintf(label, sizeof label, "piece %d", i + 1);
        if (demo_print_volume(label, pieces[i]) != 0) return 1;
    }
    zy6520(&unite, &pieces[0], &pieces[1], &one, &one, &status, &result_count, &joined);
    if (demo_check("zy6520", status) != 0) return 1;
    return demo_print_volume("the pieces united", joined);
}
