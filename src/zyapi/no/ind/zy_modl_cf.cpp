// Control features: the features a control feature controls (an instance
// set its instances, a feature set its members) and the control feature of
// a feature.  Both exports are the implementations themselves: no trace
// hooks, the initialisation check and the handler.
#include <vector>

#include "host/feat/feat.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_paste.h"

namespace {
constexpr int kNotControl = 875004;  // not a control feature, or not a feature
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_ask_features_of_cf(zy_tag_t control, zy_tag_t** features, int* count) {
    ZY_CLAIM("ZY_MODL_ask_features_of_cf");
    if (count) *count = 0;
    if (features) *features = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(control);
        if (!f || !CF_is_a_control_frec(*f)) return kNotControl;
        const std::vector<FEAT_record*> controlled = CF_ask_controlled_frecs(*f);
        if (features && !controlled.empty()) {
            auto* out = static_cast<zy_tag_t*>(SM_alloc(controlled.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < controlled.size(); ++i) out[i] = controlled[i]->Tag();
            *features = out;
        }
        *count = static_cast<int>(controlled.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_ask_cf_of_feature(zy_tag_t feature, zy_tag_t* control) {
    ZY_CLAIM("ZY_MODL_ask_cf_of_feature");
    if (control) *control = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(control != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return kNotControl;
        const FEAT_record* c = FREC_ask_control_frec(*f);
        *control = c ? c->Tag() : 0;
        return 0;
    }
    ZY_CATCH;
}
