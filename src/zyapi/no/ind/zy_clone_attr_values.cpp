// The attribute values of a part of the clone operation as texts: the
// working inquiry of the earlier levels.  The current level keeps the
// retired export in its place, which returns -1 at once and reads nothing
// (its callers pass no arguments): ZY_FIXED_CODE and ZY_NO_FRAME there.
#define ZY_EARLIER_LEVEL 1
#include "zy_clone_internal.h"

ZY_API(cpe) int ZY_CLONE_ask_attribute_values(const char* part_name, int* count, char*** titles, char*** values) {
    if (zy::at_level(zy::Level::Current)) return -1;
    // The operation is asked for before anything else.
    TRX::ASSY_clone* op = ASSY__clone_ask_clone_object();
    ZY_TRACE("ZY_CLONE_ask_attribute_values");
    ZY_CHECK_INIT();
    if (!op) return ZY_CLONE_ERR_NOT_INITIALISED;
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(titles != nullptr, 3);
    ZY_CHECK_ARG(values != nullptr, 4);
    ZY_TRY { return ASSY_clone_ask_attribute_values(part, count, titles, values); }
    ZY_CATCH;
}
