// The unbend and rebend kinds of the newer sheet-metal library
// (sbsm/sbsm_unbend.h): their data and what their builders read.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

// The neutral factor K a bend develops with, for every kind that flattens
// bends (the unbend, the flat solid): that of the feature that made it
// (named by the bend's inner face: a flange, a bend or a jog), else the
// part's preference, else 0.33.
double SBSM_bend_factor(const FEAT_record& f, const std::string& inner_name);

// A bend an unbend flattened, as a rebend folds it again: its line in the
// flat (the tangent line on the side that stays), the side that moves, its
// signed angle, radius and developed length.  Farthest from the stationary
// face first.
struct SBSM_refold {
    double point[3] = {0, 0, 0};
    double direction[3] = {1, 0, 0};
    bool flip = false;
    double angle = 90;
    double inner_radius = 1;
    double developed = 0;
};

// An unbend: input 0 the stationary face, inputs 1 on the bends to flatten
// (faces of them; none: all); a rebend: no inputs, `objects` kept.
// `refolds`: what the unbend's latest build flattened (saved with it).
struct SBSM_unbend_data : TRX::FeatureData {
    tag_t collector = 0;
    uint64_t collector_pid = 0;  // while loading
    std::vector<tag_t> objects;  // a rebend's
    std::vector<uint64_t> object_pids;
    mutable std::vector<SBSM_refold> refolds;
};
