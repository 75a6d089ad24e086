// What the ZY_SMD families share: the application's entry check and the
// hand-over of tag arrays.
#pragma once
#include <cstring>
#include <vector>

#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_smd.h"

namespace smd {
// The entry check of the ZY_SMD families: 1105000, then 1465001 (the
// export's answer, with its own trace hooks).
inline int entry_check() {
    if (!::zy::initialised_now()) return ZY_ERR_NOT_INITIALIZED;
    if (ZY_SMD_is_initialized() != 1) return ZY_SMD_ERR_NOT_STARTED;
    return 0;
}
// A new host array of the tags (null for none), the caller's.
inline zy_tag_t* hand_out(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::memcpy(out, tags.data(), tags.size() * sizeof(zy_tag_t));
    return out;
}
}  // namespace smd
