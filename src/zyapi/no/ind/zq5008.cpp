// The layers of the first object of a name, as int flags.
#include "zy_layer.h"
#include "zy_legacy_frame.h"
#include "zy_obj.h"

ZY_API(cpe) int zq5008(const char* name, int, int layers[256]) {
    ZY_LEGACY_RESULT(zq5008, traced, no_init_test, handler, not_retiring) {
        static ZY_LAYER_category_info_t info;  // one record for the process, as the routine always had
        if (!layers) return zy::arg_code(3);
        zy_tag_t t = NULL_TAG;
        ZY_OBJ_cycle_by_name(name, &t);
        int rc = ZY_LAYER_ask_category_info(t, &info);
        if (rc == 0)
            for (int i = 0; i < ZY_LAYER_MAX_LAYER; ++i) layers[i] = info.layer_mask[i] ? 1 : 0;
        return rc;
    } ZY_LEGACY_END;
}
