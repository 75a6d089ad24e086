// The user's abort request: the host keeps the flag and the lock level.
#include "zy_abort.h"

#include "host/abort/abort.h"
#include "zy_frame.h"

ZY_API(cpe) int ZY_ABORT_ask_flag_status(bool* requested) {
    ZY_TRACE("ZY_ABORT_ask_flag_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(requested != NULL, 1);
    ZY_TRY {
        *requested = ABORT_ask_flag_status();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ABORT_clear_abort(void) {
    ZY_TRACE("ZY_ABORT_clear_abort");
    ZY_CHECK_INIT();
    ZY_TRY {
        ABORT_clear_abort();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_ABORT_disable_abort(void) {
    ZY_TRACE("ZY_ABORT_disable_abort");
    ZY_CHECK_INIT();
    ZY_TRY {
        ABORT_increment_lock_level();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_ABORT_enable_abort(void) {
    ::zy::TraceScope zy_claim_("ZY_ABORT_enable_abort", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        ABORT_decrement_lock_level();
        return 0;
    }
    ZY_CATCH;
}
