// A member of an older component object by position.
#include "host/assy/assy.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_objects.h"

ZY_API(cpe) void zy5804(const zy_tag_t* component, const int* position, zy_tag_t* member) {
    ZY_LEGACY_VOID(zy5804, traced, no_init_test, no_handler, not_retiring) {
        if (!component || !position || !member) return;
        *member = es6311(*component, *position);
    } ZY_LEGACY_END;
}
