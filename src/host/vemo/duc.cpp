// The delayed-update control: session delay and the delay status of parts.
#include "host/vemo/duc.h"

#include <map>

#include "host/om/om.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/vemo/vemo_internal.h"

namespace {

struct DucState {
    bool session_delayed = false;
    std::map<tag_t, int> delayed;  // session-only bits of parts (0x8)
};
DucState& duc_state() {
    static auto& s = *new DucState;
    return s;
}
void duc_reset() { duc_state() = DucState(); }
const HOST_reset_registration duc_registration{{"delayed update", HOST_RESET_service, nullptr, duc_reset}};

constexpr const char* kDucKey = "duc";

int duc_stored_bits(tag_t part) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* s = o ? o->Extra(kDucKey) : nullptr;
    return s ? std::atoi(s->c_str()) : 0;
}

}  // namespace

bool DUC_is_session_delayed() { return duc_state().session_delayed; }

int DUC_ask_part_status(tag_t part) {
    auto it = duc_state().delayed.find(part);
    int bits = duc_stored_bits(part);
    if (it != duc_state().delayed.end() && PART__part_of_tag(part)) bits |= it->second;
    return bits;
}

bool VEMO__part_held(tag_t part) {
    return DUC_is_session_delayed() || (DUC_ask_part_status(part) & (DUC_status_delayed | DUC_status_frozen)) != 0;
}
