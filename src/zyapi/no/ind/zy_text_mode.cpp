// The process-wide text mode.
#include "host/reset.h"
#include "zy_frame.h"
#include "zy_text_internal.h"

namespace {
int mode = 0;
const HOST_reset_registration zy_text_mode_registration{{"text mode", HOST_RESET_interface, nullptr, [] { mode = 0; }}};
}  // namespace

int zy::text_mode() { return mode; }

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_TEXT_set_text_mode(int new_mode) {
    ZY_TRACE("ZY_TEXT_set_text_mode");
    mode = new_mode;
    return 0;
}
