// Names an object.
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5029(zy_tag_t object, const char* name) {
    ZY_LEGACY_RESULT(zq5029, traced, no_init_test, handler, not_retiring) {
        return ZY_OBJ_set_name(object, name);
    } ZY_LEGACY_END;
}
