// Scale features (SCALE): a body of the part scaled in place, a feature of
// its history that the update rebuilds when its factors (size expressions)
// or reference objects change.  Three kinds:
//   0  uniform by the first factor about a point: the first reference
//      object (a point; 0 the absolute origin);
//   1  by the first factor along an axis and the second across it: the
//      axis passes through the first reference object (a point; 0 the
//      absolute origin) along the second (a line or datum axis; 0 the
//      absolute Z axis);
//   2  by the three factors along the axes of the third reference object
//      (a coordinate system; 0 the absolute one), about its origin.
// A feature always holds three factor expressions; a kind reads the first
// one, two or three.  See
// docs/host/feat.md, "Scale, rough offset, simplify and imprint".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* SCALE_feature_type = "SCALE";
constexpr int SCALE_ERR_bad_kind = 1105004;       // a scale kind other than 0, 1 or 2
constexpr int SCALE_ERR_bad_reference = 671256;   // a reference object of the wrong type or part (FEAT_ERR_bad_input)

// The host's scale data: the kind, the three reference objects and the
// factor texts (expression texts; "1.0000" where none is given).
struct SCALE_data_t {
    int kind = 0;
    tag_t references[3] = {0, 0, 0};
    std::string factors[3] = {"1.0000", "1.0000", "1.0000"};
};

// True for a scale feature.
bool SCALE_is_a(const FEAT_record* f);
// One scale feature per body (each a built body of the work part), in
// order.  The caller runs it under a mark: returns 0 and the features, or
// the code of the first failure (what was made before it stays for the
// mark to take back).
int SCALE_make_scale(const SCALE_data_t& data, const std::vector<tag_t>& bodies, std::vector<FEAT_record*>* features);
// Gives a scale feature new data (its factor expressions edited to the
// texts the kind reads) and logs it for the next update; raises the code of
// a refusal.  The caller runs it under a mark.
void SCALE_edit(FEAT_record* f, const SCALE_data_t& data);
// The data of a scale feature (the factors as their formulas); raises
// FEAT_ERR_not_a_feature for another.
SCALE_data_t SCALE_read_frec_data(const FEAT_record& f);
