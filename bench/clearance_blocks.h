// The clearance benchmarks' model: a 15 x 13 grid of 10-unit blocks 2
// apart, and 5 more blocks that each overlap one of the grid's (200 blocks,
// 20 interferences), in a new part of the workspace.
#pragma once
#include <string>
#include <vector>

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

// Builds the blocks into a new part `file`; their bodies go into `bodies`.
// False when the interface refused a step.
inline bool zy_bench_clearance_blocks(const std::string& file, zy_tag_t* part, std::vector<zy_tag_t>* bodies) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0) return false;
    char ten[] = "10";
    char* edges[3] = {ten, ten, ten};
    auto add = [&](double x, double y, double z) {
        double corner[3] = {x, y, z};
        zy_tag_t f = NULL_TAG, body = NULL_TAG;
        if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 ||
            ZY_MODL_ask_feat_body(f, &body) != 0)
            return false;
        bodies->push_back(body);
        return true;
    };
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 13; ++j)
            if (!add(12.0 * i, 12.0 * j, 0)) return false;
    for (int k = 0; k < 5; ++k)
        if (!add(12.0 * (3 * k) + 5, 12.0 * (2 * k) + 5, 5)) return false;
    return true;
}
