#include "zw5102.h"

#include <cstring>

#include "host/sm/sm.h"
#include "zy_legacy_text.h"

namespace zy {

int locale_copy(const TEXT_s* text, int max, char* out) {
    if (!text) {
        out[0] = '\0';
        return 0;
    }
    // Cut on a character boundary of the locale's code set, so that a
    // character of several bytes is never split at the buffer's end.
    char* s = TEXT_to_locale_sized(text, max);
    size_t n = strnlen(s, static_cast<size_t>(max));
    std::memcpy(out, s, n);
    out[n] = '\0';
    TEXT_free_locale_string(s);
    return static_cast<int>(n);
}

HostText title_text(const char* s, int length, int max) {
    HostText text = hold_text(legacy_text(s, length));
    if (text && TEXT_strlen(text.get()) > max) text = hold_text(TEXT_truncate(text.get(), max));
    return text;
}

}  // namespace zy
