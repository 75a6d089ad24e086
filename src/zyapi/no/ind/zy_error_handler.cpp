// A program's own error handler, at the earliest level: its jump buffer
// registered with the host's error service, beside the interface's own
// protected sections (zy_frame.h).  None of the three has a handler of its
// own or any check but the ones below.
#include "zy_error.h"

#include "host/error/handler.h"
#include "zy_frame.h"

ZY_API(e) ZY_NO_WRAPPER ZY_NO_HANDLER int ZY_ERROR_set_handler(jmp_buf buffer) {
    ::zy::TraceScope zy_claim_("ZY_ERROR_set_handler", false);
    if (buffer == nullptr) return -1;
    if (!ZY_is_initialized()) return -1;
    return ERROR_set_handler(ERROR__default_handler, buffer);
}

ZY_API(e) ZY_NO_WRAPPER ZY_NO_HANDLER void ZY_ERROR_cancel_handler(int mark) {
    ZY_CLAIM("ZY_ERROR_cancel_handler");
    if (mark == -1 || !ZY_is_initialized()) return;
    ERROR_cancel_handler(mark);
}

ZY_API(e) ZY_NO_WRAPPER ZY_NO_HANDLER int ZY_ERROR_ask_failure_code(void) {
    ZY_CLAIM("ZY_ERROR_ask_failure_code");
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    return ERROR_ask_failure_code();
}
