// Where a part is used (C strings).
#include "zw5818.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_text.h"

ZY_API(cpe) int zq5818(const char* part_name, const char* second_name) {
    ZY_LEGACY_RESULT(zq5818, traced, init_test, handler, not_retiring) {
        zy::Counted<ZY_WHERE_USED_PART_MAX> part;
        zy::Counted<ZY_WHERE_USED_SECOND_MAX> second;
        if (!part.assign(part_name)) return zy::arg_code(1);
        if (!second.assign(second_name)) return zy::arg_code(2);
        return zy::zw5818_where_used(part.cmsg(), second.cmsg());
    } ZY_LEGACY_END;
}
