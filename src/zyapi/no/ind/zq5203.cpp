// The next object of the work part with a name, after *object.
#include "zw5028.h"
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) void zq5203(zy_tag_t* object, const char* name, int length) {
    ZY_LEGACY_VOID(zq5203, traced, no_init_test, handler, not_retiring) {
        std::string n = zy::legacy_object_name(name, length);
        ZY_OBJ_cycle_by_name(n.c_str(), object);
    } ZY_LEGACY_END;
}
