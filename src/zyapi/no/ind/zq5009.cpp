// Sets the layers of the first object of a name from int flags.
#include "zy_layer.h"
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5009(const int layers[256], const char* name) {
    ZY_LEGACY_RESULT(zq5009, traced, no_init_test, handler, not_retiring) {
        if (!layers) return zy::arg_code(1);
        unsigned char flags[ZY_LAYER_MAX_LAYER];
        for (int i = 0; i < ZY_LAYER_MAX_LAYER; ++i) flags[i] = layers[i] != 0;
        zy_tag_t t = NULL_TAG;
        ZY_OBJ_cycle_by_name(name, &t);
        return ZY_LAYER_edit_category_layer(t, flags);
    } ZY_LEGACY_END;
}
