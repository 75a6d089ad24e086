// Reads strings first .. first + count - 1 (counted from 1) of a generic
// entity into rows, each cut to 132 characters: 0; 1 when the data cannot
// be read; 2 when the range is not within its strings.
#include "zw6578.h"
#include "zy_legacy_frame.h"
#include "zy_udobj.h"

ZY_API(cpe) int zq6578(zy_tag_t udo, int first, int count, zy_udobj_row_t* strings) {
    ZY_LEGACY_RESULT(zq6578, traced, no_init_test, handler, not_retiring) {
        if (count == 0) return 0;
        if (!strings && count > 0) return zy::arg_code(4);
        ZY_UDOBJ_all_data_t data;
        int rc = zy::generic_entity::string_range(udo, first, count, &data);
        if (rc != 0) return rc;
        for (int i = 0; i < count; ++i) zy::generic_entity::put_row(strings[i], data.strings[first - 1 + i]);
        ZY_UDOBJ_free_udo_data(&data);
        return 0;
    } ZY_LEGACY_END;
}
