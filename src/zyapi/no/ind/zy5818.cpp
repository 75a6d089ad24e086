// Where a part is used (fixed-length names).
#include "zw5818.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"

ZY_API(cpe) void zy5818(const char* part_name, const char* second_name, int* result, zy_hidden_len_t part_len,
                        zy_hidden_len_t second_len) {
    ZY_LEGACY_STATUS(zy5818, untraced, no_init_test, handler, not_retiring, result) {
        zy::Counted<ZY_WHERE_USED_PART_MAX> part;
        zy::Counted<ZY_WHERE_USED_SECOND_MAX> second;
        part.assign_fixed(part_name, part_len);
        second.assign_fixed(second_name, second_len);
        return zy::zw5818_where_used(part.cmsg(), second.cmsg());
    } ZY_LEGACY_END;
}
