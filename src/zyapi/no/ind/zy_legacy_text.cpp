// C string to host text for the numbered routines.
#include "zy_legacy_text.h"

#include "host/sm/sm.h"
#include "host/text/text.h"

namespace zy {

TEXT_s* legacy_text(const char* s, int length) {
    if (!s) return nullptr;
    size_t n = legacy_text_length(s, length);
    char* copy = static_cast<char*>(SM_alloc(n + 1));
    std::memcpy(copy, s, n);
    copy[n] = '\0';
    TEXT_s* text = nullptr;
    try {
        text = TEXT_init_string(copy);
    } catch (...) {
        SM_free(copy);
        throw;
    }
    SM_free(copy);
    return text;
}

}  // namespace zy
