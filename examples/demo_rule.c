/* Design rules: "minimum straight length", whose check function lives in
 * the demo's own check library in its application folder (the rule names
 * the library by its file name only; the host finds it in the folders of
 * ZYHOST_APPLICATION_DIRS).  A path with one short leg is checked, the
 * violation printed, overridden, and the override's reason printed. */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"
#include "rule_checks.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"
#include "zy_rule.h"

static int demo_rule_path(zy_tag_t segments[3]) {
    static const double at[4][3] = {{0, 0, 0}, {200, 0, 0}, {200, 30, 0}, {200, 30, 150}};
    zy_tag_t rcps[4];
    int i;
    for (i = 0; i < 4; ++i)
        if (demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(at[i], &rcps[i])) != 0) return 1;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(rcps[i], rcps[i + 1], &segments[i])) != 0)
            return 1;
    return 0;
}

int demo_rule(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, function = NULL_TAG, rule = NULL_TAG, override_tag = NULL_TAG, segments[3];
    zy_tag_t *violations = NULL;
    int count = 0, i, status = 0;
    char *text = NULL;
    demo_rule_legs_t legs;

    printf("\ndesign rules:\n");
    setenv("ZYHOST_APPLICATION_DIRS", ZY_DEMO_APPLICATION_DIR, 1);
    snprintf(file, sizeof file, "%s/demo_rule.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 || demo_rule_path(segments) != 0 ||
        demo_check("ZY_RULE_create_function",
                   ZY_RULE_create_function(NULL_TAG, "demo_min_straight_length", "route_checks", &function)) != 0 ||
        demo_check("ZY_RULE_create_rule", ZY_RULE_create_rule(NULL_TAG, "minimum straight length",
                                                              "straights between bends of at least 50 mm",
                                                              "piping", function, &rule)) != 0)
        status = 1;
    legs.min_length = 50;
    legs.num_segments = 3;
    legs.segments = segments;
    if (status == 0 && demo_check("ZY_RULE_check_rule", ZY_RULE_check_rule(rule, &legs, &count, &violations)) != 0)
        status = 1;
    for (i = 0; status == 0 && i < count; ++i) {
        int n = 0;
        zy_tag_t *objects = NULL;
        double length = 0;
        if (demo_check("ZY_RULE_ask_vio_long_desc", ZY_RULE_ask_vio_long_desc(violations[i], &text)) != 0 ||
            demo_check("ZY_RULE_ask_vio_objects", ZY_RULE_ask_vio_objects(violations[i], &n, &objects)) != 0) {
            status = 1;
            break;
        }
        if (n > 0) ZY_ROUTE_ask_segment_length(objects[0], &length);
        printf("  violation of \"minimum straight length\": %s (segment of length %.1f)\n", text, length);
        ZY_free(text);
        text = NULL;
        ZY_free(objects);
        if (demo_check("ZY_RULE_create_override",
                       ZY_RULE_create_override(NULL_TAG, "designer", "offset needed to clear the frame", 0,
                                               &override_tag)) != 0 ||
            demo_check("ZY_RULE_set_vio_override", ZY_RULE_set_vio_override(violations[i], override_tag)) != 0 ||
            demo_check("ZY_RULE_ask_override_reason", ZY_RULE_ask_override_reason(override_tag, &text)) != 0) {
            status = 1;
            break;
        }
        printf("  overridden: %s; reason: %s\n", ZY_RULE_is_violation_overridden(violations[i]) ? "yes" : "no", text);
        ZY_free(text);
        text = NULL;
    }
    ZY_free(violations);
    if (status == 0) printf("  violations found: %d\n", count);
    if (status == 0 && demo_check("ZY_PART_save", ZY_PART_save()) != 0) status = 1;
    ZY_PART_close_all();
    remove(file);
    unsetenv("ZYHOST_APPLICATION_DIRS");
    return status;
}
