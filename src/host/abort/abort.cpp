#include "host/abort/abort.h"

#include "host/reset.h"
#include "host/testing.h"

namespace {
struct Abort {
    bool requested = false;
    int level = 0;
};
Abort& abort_state() {
    static Abort a;
    return a;
}
void reset_abort() { abort_state() = Abort(); }
const HOST_reset_registration abort_registration{{"abort", HOST_RESET_service, nullptr, reset_abort}};
}  // namespace

bool ABORT_ask_flag_status() { return abort_state().requested && abort_state().level == 0; }
void ABORT_clear_abort() { abort_state().requested = false; }
void ABORT_increment_lock_level() { ++abort_state().level; }
void ABORT_decrement_lock_level() {
    if (abort_state().level > 0) --abort_state().level;
}
int ABORT_ask_lock_level() { return abort_state().level; }
void ABORT_request() { abort_state().requested = true; }

void HOST_TEST_request_abort() { ABORT_request(); }
int HOST_TEST_abort_lock_level() { return ABORT_ask_lock_level(); }
