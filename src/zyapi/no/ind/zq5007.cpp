// Creates a layer category from int flags (non-zero: the layer belongs to
// it) and a name; the new tag is not handed back.
#include <cstring>

#include "zy_layer.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) int zq5007(const int layers[256], const char* name) {
    ZY_LEGACY_RESULT(zq5007, traced, no_init_test, handler, not_retiring) {
        if (!layers) return zy::arg_code(1);
        if (!name) return zy::arg_code(2);
        ZY_LAYER_category_info_t info{};
        std::strncpy(info.name, name, sizeof info.name - 1);
        for (int i = 0; i < ZY_LAYER_MAX_LAYER; ++i) info.layer_mask[i] = layers[i] != 0;
        zy_tag_t category = NULL_TAG;
        return ZY_LAYER_create_category(&info, &category);
    } ZY_LEGACY_END;
}
