// Whether the program runs inside the interactive host (1) or is an
// external program (0).
#include "host/rtenv/rtenv.h"
#include "zy_legacy_frame.h"
#include "zy_misc.h"

ZY_API(cp) void zy3192(int* inside) {
    ZY_LEGACY_VOID(zy3192, traced, no_init_test, no_handler, not_retiring) {
        if (inside) *inside = RTENV_ask_env() != RTENV_external ? 1 : 0;
    } ZY_LEGACY_END;
}
