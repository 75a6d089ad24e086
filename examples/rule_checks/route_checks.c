/* The demo's design-rule checks, a library in the demo's application
 * folder.  "minimum straight length": every segment of the data shorter
 * than its minimum gets the rule's violation (made or updated); the others
 * lose theirs.  The interface's functions are bound when the host loads
 * the library, from the program's interface library. */
#include "zy_core.h"
#include "zy_route.h"
#include "zy_rule.h"
#include "../rule_checks.h"

__attribute__((visibility("default"))) int demo_min_straight_length(zy_tag_t rule, void *data, int *count,
                                                                     zy_tag_t **violations) {
    const demo_rule_legs_t *legs = (const demo_rule_legs_t *)data;
    zy_tag_t *out;
    int i, status = 0;
    *count = 0;
    *violations = NULL;
    if (!legs || legs->num_segments <= 0) return 0;
    out = (zy_tag_t *)ZY_allocate_memory((unsigned)legs->num_segments * sizeof(zy_tag_t), &status);
    if (status != 0) return status;
    for (i = 0; i < legs->num_segments && status == 0; ++i) {
        zy_tag_t segment = legs->segments[i], violation = NULL_TAG;
        double length = 0;
        status = ZY_ROUTE_ask_segment_length(segment, &length);
        if (status != 0) break;
        if (length >= legs->min_length) {
            status = ZY_RULE_delete_vio_by_obj_rule(segment, rule);
            continue;
        }
        status = ZY_RULE_create_or_update_vio(segment, rule, "straight too short",
                                              "the straight length is below the minimum for bending", 0, NULL,
                                              &violation);
        if (status == 0) out[(*count)++] = violation;
    }
    if (status != 0) {
        ZY_free(out);
        *count = 0;
        return status;
    }
    *violations = out;
    return 0;
}
