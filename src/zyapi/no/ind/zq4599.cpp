// Legacy file layer: the text of a file code.
#include <cstring>

#include "host/fs/cfi.h"
#include "host/sm/sm.h"
#include "zy_frame.h"

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void zq4599(int code, char message[133]) {
    if (!message) return;
    try {
        char* text = CFI_get_error_text(code);
        if (!text) {
            message[0] = '\0';
            return;
        }
        std::strncpy(message, text, ZY_FAIL_MESSAGE_SIZE - 1);
        message[ZY_FAIL_MESSAGE_SIZE - 1] = '\0';
        SM_free(text);
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("zq4599", __LINE__, "Routine zq4599 failed with error %d", e.askCode());
    } catch (const std::exception&) {
        ERROR_note("zq4599", __LINE__, "Routine zq4599 failed with error %d", ERROR_severe_code);
    }
}
