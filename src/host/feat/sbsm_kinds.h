// The feature kinds of the newer sheet-metal library (sbsm/sbsm.h): their
// data and what their builders read.  Registered with the feature model
// (feat_kinds.h) when the host loads.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/feat/feat.h"

// A tab: the sketch it was made from and the normal of the sketch's plane
// (the plate is thickened along it); inputs: the sketch's curves; sizes:
// the thickness.
struct SBSM_tab_data : TRX::FeatureData {
    tag_t sketch = 0;
    uint64_t sketch_pid = 0;  // while loading
    double normal[3] = {0, 0, 1};
    bool switch_1 = true;
    bool switch_2 = true;
};

// A flange: input 0 its edge by name; sizes: the eleven texts of
// SBSM_flange_spec in its order; the rest kept for the caller.
struct SBSM_flange_data : TRX::FeatureData {
    int type = 0;
    int option = 98;
    double point[3] = {0, 0, 0};
    int options[4] = {1, 51, 56, 44};
    bool switch_1 = false;
    tag_t reference = 0;
    uint64_t reference_pid = 0;  // while loading
};

// A flat solid: input 0 the stationary face, input 1 the edge (both by
// name in the formed body); no sizes.
struct SBSM_flat_data : TRX::FeatureData {
    int option_1 = 0;
};

// The size that holds a flange's neutral factor (ratio).
constexpr int SBSM_flange_ratio_size = 5;

// The state of a body while a kind's builder runs (or as it stands outside
// an update) and the indices of its named entities (raises for a name no
// longer in the body); `names` (may be null) receives the state's names,
// edges included.
KN::Body SBSM_building_entities(tag_t body, const std::vector<std::pair<KN::EntityKind, std::string>>& named,
                                std::vector<int>* indices, KN::NameTable* names = nullptr);
