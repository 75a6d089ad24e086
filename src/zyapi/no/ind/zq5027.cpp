// The name of an object and its length.
#include <cstring>

#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5027(zy_tag_t object, char name[31], int* length) {
    ZY_LEGACY_RESULT(zq5027, traced, no_init_test, handler, not_retiring) {
        int rc = ZY_OBJ_ask_name(object, name);
        if (length) *length = rc == 0 ? static_cast<int>(std::strlen(name)) : 0;
        return rc;
    } ZY_LEGACY_END;
}
