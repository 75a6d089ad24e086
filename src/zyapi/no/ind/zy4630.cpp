// An environment variable named by a prefix and a name.
#include <cstring>

#include "host/legacy/legacy.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"

namespace {
// Prefixes by selector (1 to 7); selector 6 takes the name alone.
const char* const prefixes[] = {"VRAX_", "GBATCH_", "USER_", "ZYAPI_", "ACS_", "", "EIM_"};
constexpr int kNameBuffer = 257;
constexpr int kMaxName = 256;
constexpr int kMaxValue = 256;
}  // namespace

ZY_API(cpe) void zy4630(const int* selector, const char* name, char* value, int* status, zy_hidden_len_t name_len,
                        zy_hidden_len_t value_len) {
    ZY_LEGACY_STATUS(zy4630, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!selector) return zy::arg_code(1);
        if (!name) return zy::arg_code(2);
        if (!value) return zy::arg_code(3);
        zy::blank_fixed(value, value_len);
        if (*selector < 1 || *selector > 7) return 1;
        const char* prefix = prefixes[*selector - 1];
        int prefix_len = static_cast<int>(std::strlen(prefix));
        int trimmed = zy::trimmed_length(name, name_len);
        // The composed name must fit the host's counted name.
        if (prefix_len + trimmed > kMaxName) return 1;
        char buffer[kNameBuffer];
        if (*selector == 6) {
            F2C_s_copy(buffer, name, kNameBuffer, trimmed);
        } else {
            const char* pieces[] = {prefix, name};
            const int lengths[] = {prefix_len, trimmed};
            const int count = 2;
            F2C_s_cat(buffer, pieces, lengths, &count, kNameBuffer);
        }
        zy::Counted<kMaxName> composed;
        composed.assign_fixed(buffer, kNameBuffer);
        zy::Counted<kMaxValue> translated;
        const int maximum = kMaxValue;
        if (env_ftn_translate_variable(composed.cmsg(), translated.cmsg(), &maximum) != 0) return 1;
        translated.copy_to_fixed(value, value_len);
        return 0;
    } ZY_LEGACY_END;
}
