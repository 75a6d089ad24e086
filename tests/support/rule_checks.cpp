// Check functions of design rules that the tests load from an application
// folder.  The interface's exports are bound when the library is loaded,
// from the test program's interface library.
#include "zy_core.h"
#include "zy_route.h"
#include "zy_rule.h"
#include "rule_checks.h"

// One violation per segment of the data shorter than its minimum length
// (updated when the rule already has one for the segment); the others lose
// theirs.
extern "C" __attribute__((visibility("default"))) int rule_min_length(zy_tag_t rule, void* data, int* count,
                                                                      zy_tag_t** violations) {
    return zyt_rule_min_length(rule, static_cast<const zyt_rule_length_data*>(data), count, violations);
}
