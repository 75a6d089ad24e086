// An item of a link by kind and position.
#include "host/motion/numbered.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_links_internal.h"

ZY_API(cpe) void zy6036(const zy_tag_t* object, const int* index, const int* kind, zy_tag_t* item, int* status) {
    ZY_LEGACY_STATUS(zy6036, traced, no_init_test, no_handler, not_retiring, status) {
        zy::legacy_objects::retiring("zy6036");
        *status = 0;
        if (!zy::legacy_objects::is_link(object)) return ZY_LINK_NOT_A_LINK;
        if (!index) return zy::arg_code(2);
        if (!kind) return zy::arg_code(3);
        if (!item) return zy::arg_code(4);
        if (*kind != ZY_LINK_GEOMETRY && *kind != ZY_LINK_MARKERS) return ZY_LINK_BAD_KIND;
        const int n = *kind == ZY_LINK_GEOMETRY ? es8765_(object) : es8766_(object);
        if (*index < 1 || *index > n) return ZY_LINK_BAD_INDEX;
        if (*kind == ZY_LINK_GEOMETRY) es8760_(object, index, item);
        else es8761_(object, index, item);
        return 0;
    } ZY_LEGACY_END;
}
