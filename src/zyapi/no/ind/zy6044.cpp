// Sets the mass of a link.
#include "host/motion/numbered.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_links_internal.h"

ZY_API(cpe) void zy6044(const zy_tag_t* object, const double* value, int* status) {
    ZY_LEGACY_STATUS(zy6044, traced, no_init_test, no_handler, not_retiring, status) {
        zy::legacy_objects::retiring("zy6044");
        *status = 0;
        if (!zy::legacy_objects::is_link(object)) return ZY_LINK_NOT_A_LINK;
        if (!value) return zy::arg_code(2);
        es8731_(object, value);
        return 0;
    } ZY_LEGACY_END;
}
