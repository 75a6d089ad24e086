// The newer sheet-metal flat solid: a body of its own, the formed body of
// an edge unfolded from one of its faces, rebuilt at each update.
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"

namespace {
constexpr int kFlatNoBody = 1105025;  // the edge leads to no body
}

ZY_API(cp) int ZY_KZSM_init_flat_solid(ZY_KZSM_flat_solid_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_flat_solid");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object = 0;
    data->edge = 0;
    data->option_1 = 0;
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_flat_solid(ZY_KZSM_flat_solid_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_flat_solid");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        const int mark = kzsm::set_mark("Create Flatten Solid");
        const tag_t body = data->edge ? TOPO_ask_body_of(data->edge) : 0;
        if (!body) return kFlatNoBody;                                   // the mark stays
        if (data->object == 0 || data->edge == 0) return SBSM_ERR_flat_object;  // the mark stays
        tag_t made = 0;
        const int rc = SBSM_FLAT_as_solid(&made, 0, data->object, data->edge, data->option_1, body);
        *feature = kzsm::tag_array(made);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_flat_solid(zy_tag_t feature, ZY_KZSM_flat_solid_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_flat_solid");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_flat_solid, SBSM_ERR_wrong_class, &f))
            return rc;
        const int mark = kzsm::set_mark("Edit flatten");
        if (data->object == 0 || data->edge == 0) return SBSM_ERR_flat_object;  // the mark stays
        tag_t edited = feature;
        const int rc = SBSM_FLAT_as_solid_edit(&edited, 0, data->object, data->edge, data->option_1);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_flat_solid(zy_tag_t feature, ZY_KZSM_flat_solid_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_flat_solid");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_flat_solid, SBSM_ERR_wrong_class, &f))
            return rc;
        int context = 0;
        return SBSM_FLAT_as_solid_ask(feature, &context, &data->object, &data->edge, &data->option_1);
    }
    ZY_CATCH;
}
