// Asks or sets the three display flags of a pattern, or the defaults of new
// patterns.
#include "host/assy/pattern.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_view.h"

ZY_API(cpe) void zy5891(const zy_tag_t* pattern, const int* option, int flags[3]) {
    ZY_LEGACY_VOID(zy5891, traced, no_init_test, no_handler, not_retiring) {
        if (!option || !flags) return;
        const bool given = pattern && *pattern != 0;
        if (given && !PAT_is_pattern(*pattern)) return;
        if (*option == 1) {
            if (given) {
                PAT_ask_flags(*pattern, flags);
            } else {
                const patern_s* record = PAT_ask_patern();
                for (int i = 0; i < 3; ++i) flags[i] = record->default_flags[i];
            }
            return;
        }
        if (!given) {
            PAT_set_default_flags(flags);
            return;
        }
        const bool on[3] = {flags[0] != 0, flags[1] != 0, flags[2] != 0};
        PAT_set_flags(*pattern, on);
        const int one = 1;
        zy__regen_object(&one, pattern);
    } ZY_LEGACY_END;
}
