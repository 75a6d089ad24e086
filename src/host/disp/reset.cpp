// The object services' part of the process reset: current object defaults,
// the customer defaults read and the display counters go back to their
// state at load.  (Undo callbacks go with the undo marks, the deletion log
// with the update log.)
#include "host/defaults/defaults.h"
#include "host/disp/disp.h"
#include "host/reset.h"

void DISP_reset_counters();

namespace {
bool deferred = false;
}  // namespace

bool DISP_OBJ_defer_display_updates(bool defer) {
    bool before = deferred;
    deferred = defer;
    return before;
}
bool DISP_OBJ_ask_display_updates_deferred() { return deferred; }

namespace {
void reset_object_services() {
    deferred = false;
    DISP_reset_defaults();
    DISP_reset_counters();
    CUSTOMER_DEFAULTS_reset();
}
const HOST_reset_registration disp_reset_registration{{"object services", HOST_RESET_service, nullptr, reset_object_services}};
}  // namespace
