// The text of the last solid-operation status.
#include <algorithm>
#include <cstring>

#include "host/legacy/legacy.h"
#include "zy_legacy_frame.h"

namespace {
// Texts of the legacy routines' own failures, by the negated status.
const char* const solid_texts[] = {
    "SOLID OPERATION ERROR",
    "INVALID SURFACE TYPE",
    "INVALID OBJECT TYPE",
    "COUNT IS LESS THAN OR EQUAL 0",
    "DIAMETER/RADIUS IS LESS THAN OR EQUAL 0",
    "INDEX OUT OF BOUNDS",
    "INVALID UNITS CODE",
    "UNABLE TO DEFINE SURFACE",
};
constexpr int kMaxText = ZY_FAIL_MESSAGE_SIZE - 1;
}  // namespace

ZY_API(cpe) int zq6560(char message[133]) {
    ZY_LEGACY_RESULT(zq6560, traced, init_test, handler, not_retiring) {
        if (!message) return zy::arg_code(1);
        int s = SOLID_ask_last_status();
        if (s > 0) {
            ziviv(&s);
            // The record's length is the host's: at most its 132 characters.
            int n = std::clamp<int>(vkierr.length, 0, std::min<int>(kMaxText, sizeof vkierr.text));
            std::memcpy(message, vkierr.text, static_cast<size_t>(n));
            message[n] = '\0';
        } else if (s >= -8 && s <= -1) {
            std::strcpy(message, solid_texts[-s - 1]);
        } else {
            message[0] = '\0';
        }
        return 0;
    } ZY_LEGACY_END;
}
