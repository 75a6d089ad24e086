// The trimmed length of a fixed-length string.
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"

ZY_API(cpe) ZY_PLAIN_NAME int zy0103(const char* string, zy_hidden_len_t string_len) {
    ZY_LEGACY_VALUE(zy0103, untraced, no_init_test, no_handler, not_retiring, 0) {
        if (!string) return zy::arg_code(1);
        return zy::trimmed_length(string, string_len);
    } ZY_LEGACY_END;
}
