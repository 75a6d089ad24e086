// Styled sweeps: the STYLED_SWEEP kind, a sheet of its own swept from
// section strings along a spine string, steered by a guide string, an
// orientation string or an object (a direction).
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* STYSWEEP_feature_type = "STYLED_SWEEP";

// The host's styled-sweep data.  Each string is its curves in order;
// `has_b` and `has_c` say whether the guide and orientation strings are
// given.  Modes (the host's): A 0 without a guide, 1 for type 1, 2 for
// type 0, 0 for type 2; B and C: without `object` B is 1 with an
// orientation string and C 0; with it, A 0 gives B 0 and C 1, else B 2
// and C 0.
struct STYSWEEP_data_t {
    std::vector<std::vector<tag_t>> strings;
    std::vector<tag_t> string_a, string_b, string_c;
    bool has_b = false, has_c = false;
    tag_t object = 0;
    int type = 0, option = 0;
    int mode_a = 0, mode_b = 0, mode_c = 0;
};
// The validation of one string: 0, or the host's status (1 no curves, 6
// an object that is no curve).
int CMP_validate_strings(const std::vector<tag_t>& curves);
int STYSWEEP_create_frec(const STYSWEEP_data_t& data, FEAT_record** feature);
bool STYSWEEP_is_a(const FEAT_record* f);
int STYSWEEP_populate_parm(const FEAT_record* f, STYSWEEP_data_t* data);
// Gives the feature the data and logs it for the next update.
int STYSWEEP_set_parms(FEAT_record* f, const STYSWEEP_data_t& data);
