#include "host/abort/abort.h"

#include "host/reset.h"
#include "host/testing.h"

namespace {
struct Abort {
    bool requested = false;
    int level = 0;
};
Abort& state() {
    static Abort a;
    return a;
}
void reset_abort() { state() = Abort(); }
const HOST_reset_registration registration{{"abort", HOST_RESET_service, nullptr, reset_abort}};
}  // namespace

bool ABORT_ask_flag_status() { return state().requested && state().level == 0; }
void ABORT_clear_abort() { state().requested = false; }
void ABORT_increment_lock_level() { ++state().level; }
void ABORT_decrement_lock_level() {
    if (state().level > 0) --state().level;
}
int ABORT_ask_lock_level() { return state().level; }
void ABORT_request() { state().requested = true; }

void HOST_TEST_request_abort() { ABORT_request(); }
int HOST_TEST_abort_lock_level() { return ABORT_ask_lock_level(); }
