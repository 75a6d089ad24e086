// What the unbend and rebend families share (zy_kzsm_unbend.cpp).
#pragma once
#include <functional>

#include "host/feat/feat.h"
#include "zy_kzsm.h"

namespace kzsm {

// A collector of one rule of type 17 (the faces of the body) built from a
// displayed face; 0 when none could be made.
tag_t collector_of_face(tag_t face);
// Feature checks of the unbend and rebend: tag 0 875123, null record 875179, no
// feature 875253, the other kind 875001.
int check_unbend_feature(zy_tag_t feature, bool record_given, bool rebend, FEAT_record** f);
// Create of either: under the mark `label`, a collector built from `seed`
// when `*collector` is 0 (`no_collector` when none could be: the mark
// stays), then the host's create; the one-element array handed back
// whatever it gives; on a failure rolled back to the mark, which stays.
int create_collected(const char* label, tag_t seed, zy_tag_t* collector, int no_collector,
                     const std::function<int(tag_t* made)>& host_create, zy_tag_t** feature);
// Releases an objects array when it is a block of the host allocator.
void free_objects(zy_tag_t* objects);

}  // namespace kzsm
