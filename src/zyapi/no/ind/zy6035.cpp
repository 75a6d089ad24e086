// The item counts of a link: its geometry objects and its markers.
#include "host/motion/numbered.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_links_internal.h"

ZY_API(cpe) void zy6035(const zy_tag_t* object, int* first, int* second, int* status) {
    ZY_LEGACY_STATUS(zy6035, traced, no_init_test, no_handler, not_retiring, status) {
        zy::legacy_objects::retiring("zy6035");
        *status = 0;
        if (!zy::legacy_objects::is_link(object)) return ZY_LINK_NOT_A_LINK;
        if (!first) return zy::arg_code(2);
        if (!second) return zy::arg_code(3);
        *first = es8765_(object);
        *second = es8766_(object);
        return 0;
    } ZY_LEGACY_END;
}
