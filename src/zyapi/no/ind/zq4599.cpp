// Legacy file layer: the text of a file code.
#include <cstring>

#include "host/fs/cfi.h"
#include "host/sm/sm.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zq4599(int code, char message[133]) {
    ZY_LEGACY_VOID(zq4599, untraced, no_init_test, no_handler, not_retiring) {
        if (!message) return;
        char* text = CFI_get_error_text(code);
        if (!text) {
            message[0] = '\0';
            return;
        }
        std::strncpy(message, text, ZY_FAIL_MESSAGE_SIZE - 1);
        message[ZY_FAIL_MESSAGE_SIZE - 1] = '\0';
        SM_free(text);
    } ZY_LEGACY_END;
}
