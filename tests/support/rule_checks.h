// The minimum-length check of the design-rule tests: one violation per
// segment of the data shorter than `min_length`, made or updated through the
// interface; the other segments lose the rule's violation.  The array is a
// host block of the violations (NULL for none).
#pragma once
#include "zy_core.h"
#include "zy_route.h"
#include "zy_rule.h"

struct zyt_rule_length_data {
    double min_length;
    int num_segments;
    const zy_tag_t* segments;
};

inline int zyt_rule_min_length(zy_tag_t rule, const zyt_rule_length_data* d, int* count, zy_tag_t** violations) {
    *count = 0;
    *violations = nullptr;
    if (!d || d->num_segments <= 0) return 0;
    int status = 0;
    auto* out = static_cast<zy_tag_t*>(ZY_allocate_memory(d->num_segments * sizeof(zy_tag_t), &status));
    if (status) return status;
    for (int i = 0; i < d->num_segments; ++i) {
        double length = 0;
        zy_tag_t s = d->segments[i];
        if ((status = ZY_ROUTE_ask_segment_length(s, &length)) != 0) break;
        if (length >= d->min_length) {
            if ((status = ZY_RULE_delete_vio_by_obj_rule(s, rule)) != 0) break;
            continue;
        }
        zy_tag_t v = NULL_TAG;
        status = ZY_RULE_create_or_update_vio(s, rule, "short leg", "straight length below the minimum", 0, nullptr,
                                              &v);
        if (status) break;
        out[(*count)++] = v;
    }
    if (status) {
        ZY_free(out);
        *count = 0;
        return status;
    }
    *violations = out;
    return 0;
}
