// What the assembly tests measure: the volume of a body or body
// occurrence, the interferences a clearance run finds, and whether an undo
// mark of a name is left behind.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "host/testing.h"
#include "zy_clear.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"

namespace assembly_measures {

// The volume of a body or body occurrence (mass properties, density 1).
inline double volume_of(zy_tag_t body) {
    double acc[11] = {0.99}, props[47] = {0}, stats[13] = {0};
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
    return props[1];
}

// The interferences a new clearance dataset of that name finds in the
// assembly; -1 when it could not tell.
inline int interferences(zy_tag_t assembly, const std::string& name) {
    zy_tag_t dataset = NULL_TAG;
    int count = -1;
    EXPECT_EQ(0, ZY_NEWCLEAR_create_dataset(assembly, name.c_str(), &dataset));
    EXPECT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(dataset));
    EXPECT_EQ(0, ZY_NEWCLEAR_count_interferences(dataset, &count));
    return count;
}

// Whether the host holds an undo mark of that name.
inline bool has_mark(const char* name) {
    for (const std::string& m : HOST_TEST_undo_mark_names())
        if (m == name) return true;
    return false;
}

}  // namespace assembly_measures
