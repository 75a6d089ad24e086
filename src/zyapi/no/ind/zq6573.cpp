// Adds strings, given as rows, to a generic entity: 0 (also for a count of
// 0), or 1 when the host refused them.
#include "zw6578.h"
#include "zy_legacy_frame.h"
#include "zy_udobj.h"

ZY_API(cpe) int zq6573(zy_tag_t udo, int num_strings, const zy_udobj_row_t* strings) {
    ZY_LEGACY_RESULT(zq6573, traced, no_init_test, handler, not_retiring) {
        if (num_strings == 0) return 0;
        if (num_strings < 0 || !strings) return 1;
        char** copies = zy::generic_entity::copy_rows(num_strings, strings);
        int rc = ZY_UDOBJ_add_strings(udo, num_strings, copies);
        zy::generic_entity::free_strings(copies, num_strings);
        return rc == 0 ? 0 : 1;
    } ZY_LEGACY_END;
}
