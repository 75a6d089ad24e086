// The bend and jog kinds of the newer sheet-metal library
// (sbsm/sbsm_bend.h): their data and what their builders read.
// Registered with the feature model (feat_kinds.h) when the host loads.
#pragma once
#include <memory>

#include "host/feat/feat.h"
#include "host/sbsm/sbsm_bend.h"

// A bend or jog: input 0 its line (a straight curve); sizes: the angle (a
// jog's length), the bend radius, relief width, relief depth and neutral
// factor; `value` the expression the caller made for the first (the first
// size names it).
struct SBSM_bend_data : TRX::FeatureData {
    tag_t value = 0;
    uint64_t value_pid = 0;  // while loading
    int options[5] = {0, 0, 0, 0, 0};
    std::shared_ptr<SBSM_BEND_OPTIONS> bend_options;
};

// The sizes of a bend or jog, in order.
enum SBSM_bend_size { sbsm_bend_value = 0, sbsm_bend_radius = 1, sbsm_bend_ratio = 4, sbsm_bend_size_count = 5 };
