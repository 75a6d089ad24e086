// The clearance benchmarks' models, in a new part of the workspace: a 15 x
// 13 grid of 10-unit blocks 2 apart, and 5 more blocks that each overlap one
// of the grid's (200 blocks, 20 interferences); and rows of 20 blocks some
// apart, a tenth of them pushed 1 into their neighbour along x.
#pragma once
#include <string>
#include <vector>

#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"

// A 10-unit block with its corner there; its body goes into `bodies`.
inline bool zy_bench_clearance_block(double x, double y, double z, std::vector<zy_tag_t>* bodies) {
    char ten[] = "10";
    char* edges[3] = {ten, ten, ten};
    double corner[3] = {x, y, z};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    if (ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f) != 0 || ZY_MODL_ask_feat_body(f, &body) != 0)
        return false;
    bodies->push_back(body);
    return true;
}

// Builds the blocks into a new part `file`; their bodies go into `bodies`.
// False when the interface refused a step.
inline bool zy_bench_clearance_blocks(const std::string& file, zy_tag_t* part, std::vector<zy_tag_t>* bodies) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0) return false;
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 13; ++j)
            if (!zy_bench_clearance_block(12.0 * i, 12.0 * j, 0, bodies)) return false;
    for (int k = 0; k < 5; ++k)
        if (!zy_bench_clearance_block(12.0 * (3 * k) + 5, 12.0 * (2 * k) + 5, 5, bodies)) return false;
    return true;
}

// `count` 10-unit blocks in rows of 20, `gap` apart; every tenth block is
// pushed along x to overlap its neighbour by 1 (none is the last of its
// row).  False when the interface refused a step.
inline bool zy_bench_clearance_rows(const std::string& file, int count, double gap, zy_tag_t* part,
                                    std::vector<zy_tag_t>* bodies) {
    if (ZY_PART_new(file.c_str(), ZY_PART_METRIC, part) != 0) return false;
    const double step = 10 + gap;
    for (int k = 0; k < count; ++k)
        if (!zy_bench_clearance_block(step * (k % 20) + (k % 10 == 3 ? gap + 1 : 0), step * (k / 20), 0, bodies))
            return false;
    return true;
}
