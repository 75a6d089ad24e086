// Replaces strings first .. first + count - 1 (counted from 1) of a generic
// entity by rows: 0; 1 when the data cannot be read or the edit fails; 2
// when the range is not within its strings.
#include "host/sm/sm.h"
#include "zw6578.h"
#include "zy_legacy_frame.h"
#include "zy_udobj.h"

ZY_API(cpe) int zq6582(zy_tag_t udo, int first, int count, const zy_udobj_row_t* strings) {
    ZY_LEGACY_RESULT(zq6582, traced, no_init_test, handler, not_retiring) {
        if (count == 0) return 0;
        if (!strings && count > 0) return zy::arg_code(4);
        ZY_UDOBJ_all_data_t data;
        int rc = zy::generic_entity::string_range(udo, first, count, &data);
        if (rc != 0) return rc;
        for (int i = 0; i < count; ++i) {
            char*& s = data.strings[first - 1 + i];
            SM_free(s);
            s = SM_string_copy(zy::generic_entity::row_text(strings[i]).c_str());
        }
        rc = ZY_UDOBJ_edit_strings(udo, data.strings);
        ZY_UDOBJ_free_udo_data(&data);
        return rc == 0 ? 0 : 1;
    } ZY_LEGACY_END;
}
