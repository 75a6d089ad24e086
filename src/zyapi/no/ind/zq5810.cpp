// Creates a reference set from a placement array.
#include "zy_assem.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

ZY_API(cpe) int zq5810(const char* name, const double placement[12], const zy_tag_t* members, int count,
                       zy_tag_t* refset) {
    ZY_LEGACY_RESULT(zq5810, traced, init_test, handler, not_retiring) {
        if (!placement) return zy::arg_code(2);
        return ZY_ASSEM_create_ref_set(name, placement + 9, placement, members, count, refset);
    } ZY_LEGACY_END;
}
