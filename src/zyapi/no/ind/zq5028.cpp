// The first object of the work part with a name.  0 whatever the walk
// answered; only a host failure in the routine itself gives its code.
#include "zw5028.h"
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5028(const char* name, int length, zy_tag_t* object) {
    ZY_LEGACY_RESULT(zq5028, traced, no_init_test, handler, not_retiring) {
        if (object) *object = NULL_TAG;
        std::string n = zy::legacy_object_name(name, length);
        ZY_OBJ_cycle_by_name(n.c_str(), object);
        return 0;
    } ZY_LEGACY_END;
}
