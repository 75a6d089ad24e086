// Renames a reference set and sets its placement.
#include "zy_assem.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5812(zy_tag_t refset, const char* name, const double placement[12]) {
    ZY_LEGACY_RESULT(zq5812, traced, no_init_test, no_handler, not_retiring) {
        if (!placement) return zy::arg_code(3);
        ZY_OBJ_set_name(refset, name);  // its status is not kept
        return ZY_ASSEM_edit_ref_set_data(refset, placement + 9, placement);
    } ZY_LEGACY_END;
}
