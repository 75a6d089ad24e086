// The newer sheet-metal rebend: the bends an unbend flattened, folded back.
#include "host/sbsm/sbsm_unbend.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"
#include "zy_kzsm_unbend_internal.h"

namespace {
constexpr int kRebendNoCollector = 1;
}

ZY_API(cp) int ZY_KZSM_init_rebend_data(ZY_KZSM_rebend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_rebend_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->collector = 0;
    data->count = 0;
    data->objects = nullptr;
    return 0;
}

ZY_API(cp) int ZY_KZSM_free_rebend_data(ZY_KZSM_rebend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_free_rebend_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    kzsm::free_objects(data->objects);
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_rebend(ZY_KZSM_rebend_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_rebend");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        // Seeded by the first object only; the host gets them all.
        const tag_t seed = data->count > 0 && data->objects ? data->objects[0] : 0;
        return kzsm::create_collected(
            "Create rebend", seed, &data->collector, kRebendNoCollector,
            [&](tag_t* made) {
                return SBSM_REBEND_create_feature(made, 0, 0, data->collector, data->objects, data->count);
            },
            feature);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_rebend(zy_tag_t feature, ZY_KZSM_rebend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_rebend");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_unbend_feature(feature, data != nullptr, true, &f)) return rc;
        const int mark = kzsm::set_mark("Edit rebend");
        return kzsm::end_mark(mark, SBSM_REBEND_edit_feature(feature, data->collector, 0, data->objects, data->count));
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_rebend(zy_tag_t feature, ZY_KZSM_rebend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_rebend");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_unbend_feature(feature, data != nullptr, true, &f)) return rc;
        ZY_KZSM_init_rebend_data(data);
        int context = 0;
        tag_t second = 0;
        SBSM_REBEND_ask_feature(feature, &context, &data->collector, &second, &data->count, &data->objects);
        return 0;
    }
    ZY_CATCH;
}
