// Rough offset features (ROUGH_OFFSET): a body of its own made of the
// chosen faces and bodies offset roughly, its curved faces approximated by
// B-spline surfaces.  The entities are typed inputs (a face by its
// persistent name in its body, a body as a body the feature reads), so the
// offset follows them through the update.  The host's three texts are the
// feature's three size expressions:
//   text 1  the offset distance (along the outward normals);
//   text 2  the stepover of the approximation grid: kept and given back,
//           a length the engine's approximation does not need;
//   text 3  the approximation tolerance (above the kernel's tolerance).
// The four options are kept and given back; option 1 set to 1 offsets to
// the other side (the distance negated), options 2 to 4 this host's builder
// does not read.  The coordinate system is the offset's frame (a typed
// input); creation with none makes one at the work coordinate system.  See
// docs/host/feat.md, "Scale, rough offset, simplify and imprint".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* RSO_feature_type = "ROUGH_OFFSET";

struct RSO_data_t {
    std::vector<tag_t> entities;  // faces or bodies
    tag_t csys = 0;
    std::string texts[3];
    int options[4] = {0, 0, 0, 0};
};

// True for a rough offset feature.
bool RSO_is_a(const FEAT_record* f);
// A coordinate system of the work part at the work coordinate system.
tag_t RSO_create_wcs();
// A rough offset in the work part (`data.csys` 0: RSO_create_wcs), built
// at once: 0 and the feature, or the code of a failure with nothing made.
int RSO_create_feature(const RSO_data_t& data, FEAT_record** record);
// Gives a rough offset new data and logs it for the next update; raises
// the code of a refusal.  The caller runs it under a mark.
void RSO_edit_feature(FEAT_record* f, const RSO_data_t& data);
// The data of a rough offset (the texts as their formulas); raises
// FEAT_ERR_not_a_feature for another feature.
RSO_data_t RSO_read_frec_data(const FEAT_record& f);
