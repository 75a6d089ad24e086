// Cycles the patterns of the work part.
#include <cstring>

#include "host/assy/pattern.h"
#include "host/reset.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

namespace {
// Patterns not yet returned in the current cycle (one for the process).
int zq5824_remaining = 0;
void zq5824_reset() { zq5824_remaining = 0; }
const HOST_reset_registration zq5824_registration{{"zq5824", HOST_RESET_interface, nullptr, zq5824_reset}};
}  // namespace

ZY_API(cpe) int zq5824(int* cursor, char name[ZY_PATTERN_ENTRY_NAME_SIZE]) {
    ZY_LEGACY_RESULT(zq5824, traced, init_test, handler, not_retiring) {
        if (!cursor) return zy::arg_code(1);
        if (!name) return zy::arg_code(2);
        patern_s* record = PAT_ask_patern();
        name[0] = '\0';
        if (record->count == 0) {
            *cursor = 0;
            return 0;
        }
        if (*cursor == 0) {
            wf243(&record->list);
            zq5824_remaining = record->count;
        }
        tag_t entry = 0;
        if (zq5824_remaining > 0) wf215(&record->list, &entry);
        if (entry == 0) {  // the cycle is over (or its last patterns were deleted)
            zq5824_remaining = 0;
            *cursor = 0;
            return 0;
        }
        wf212(&record->list, cursor);
        --zq5824_remaining;
        int length = 0;
        es1014(entry, &length, name);
        name[length] = '\0';
        return 0;
    } ZY_LEGACY_END;
}
