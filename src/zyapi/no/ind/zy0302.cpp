// A fixed-length string packed into the host's packed text, ended after its
// last non-blank character.
#include <algorithm>

#include "host/legacy/f2c.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"

ZY_API(cpe) ZY_PLAIN_NAME void zy0302(const int* capacity, const char* string, int* packed,
                                      zy_hidden_len_t string_len) {
    ZY_LEGACY_VOID(zy0302, untraced, no_init_test, no_handler, not_retiring) {
        // A capacity below 1 has no position to end the text at.
        if (!capacity || !string || !packed || *capacity < 1) return;
        auto* words = reinterpret_cast<int32_t*>(packed);
        F2C_cmsg_convert_char_to_int(string, capacity, words, string_len);
        int end = std::min(zy::trimmed_length(string, string_len) + 1, *capacity);
        const char zero = '\0';
        movch(words, &end, &zero);
    } ZY_LEGACY_END;
}
