// The newer sheet-metal unbend: bends of a sheet-metal body flattened from
// a face that stays; and what it shares with the rebend
// (zy_kzsm_unbend_internal.h).
#include "host/sbsm/sbsm_unbend.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"
#include "zy_kzsm_unbend_internal.h"

namespace {
constexpr int kUnbendNoCollector = 875427;
}

namespace kzsm {

tag_t collector_of_face(tag_t face) {
    if (!face) return 0;
    const tag_t body = TOPO_ask_body_of(face);  // the face behind a displayed face is the face itself here
    return body ? SC_collector_from_body(body) : 0;
}

int check_unbend_feature(zy_tag_t feature, bool record_given, bool rebend, FEAT_record** f) {
    if (feature == 0) return SBSM_ERR_no_feature_tag;
    if (!record_given) return SBSM_ERR_null;
    *f = CM_ask_object_of_eid(feature);
    if (!*f) return SBSM_ERR_not_feature;
    if (rebend ? !SBSM_is_rebend(*f) : !SBSM_is_unbend(*f)) return SBSM_ERR_wrong_class;
    return 0;
}

int create_collected(const char* label, tag_t seed, zy_tag_t* collector, int no_collector,
                     const std::function<int(tag_t* made)>& host_create, zy_tag_t** feature) {
    const int mark = set_mark(label);
    if (*collector == 0) {
        *collector = collector_of_face(seed);
        if (*collector == 0) return no_collector;  // the mark stays
    }
    tag_t made = 0;
    const int rc = host_create(&made);
    *feature = tag_array(made);
    if (rc != 0) {
        UNDO_QV_undo_to_mark(mark, nullptr);  // the mark stays
        return rc;
    }
    UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

void free_objects(zy_tag_t* objects) {
    size_t bytes = 0;
    if (objects && SM_ask_block_size(objects, &bytes)) SM_free(objects);
}

}  // namespace kzsm

ZY_API(cp) int ZY_KZSM_init_unbend_data(ZY_KZSM_unbend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_unbend_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->face = 0;
    data->collector = 0;
    data->count = 0;
    data->objects = nullptr;
    return 0;
}

ZY_API(cp) int ZY_KZSM_free_unbend_data(ZY_KZSM_unbend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_free_unbend_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    kzsm::free_objects(data->objects);
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_unbend(ZY_KZSM_unbend_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_unbend");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        return kzsm::create_collected(
            "Create unbend", data->face, &data->collector, kUnbendNoCollector,
            [&](tag_t* made) {
                return SBSM_UNBEND_create_feature(made, 0, data->face, data->collector, data->objects, data->count,
                                                  nullptr);
            },
            feature);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_unbend(zy_tag_t feature, ZY_KZSM_unbend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_unbend");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_unbend_feature(feature, data != nullptr, false, &f)) return rc;
        const int mark = kzsm::set_mark("Edit unbend");
        return kzsm::end_mark(
            mark, SBSM_UNBEND_edit_feature(feature, data->collector, data->face, data->objects, data->count, nullptr));
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_unbend(zy_tag_t feature, ZY_KZSM_unbend_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_unbend");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_unbend_feature(feature, data != nullptr, false, &f)) return rc;
        ZY_KZSM_init_unbend_data(data);
        int context = 0;
        SBSM_UNBEND_ask_feature(feature, &context, &data->collector, &data->face, &data->count, &data->objects, nullptr);
        return 0;
    }
    ZY_CATCH;
}
