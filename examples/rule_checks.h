/* What the demo hands its "minimum straight length" check: the segments of
 * the path and the shortest straight allowed. */
#ifndef DEMO_RULE_CHECKS_H
#define DEMO_RULE_CHECKS_H

#include "zy_types.h"

typedef struct demo_rule_legs_s {
    double min_length;
    int num_segments;
    const zy_tag_t *segments;
} demo_rule_legs_t;

#endif
