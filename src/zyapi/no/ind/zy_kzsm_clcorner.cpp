// The newer sheet-metal closed corner: two flanges' legs extended at their
// corner until they meet, with its record of edges and texts.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/sbsm/sbsm_contour.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"

namespace {

constexpr int kClcornerNotCorner = 1;  // a feature of another family

char* clcorner_const(const char* text) { return const_cast<char*>(text); }

std::string clcorner_text(const char* s) { return s ? std::string(s) : std::string(); }

}  // namespace

ZY_API(cp) int ZY_KZSM_init_closed_corner_data(ZY_KZSM_closed_corner_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_closed_corner_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object_1 = 0;
    data->object_2 = 0;
    data->edge_count = 0;
    data->edges = nullptr;
    data->option_1 = 105;
    data->option_2 = 105;
    data->exp_1 = data->exp_2 = data->exp_3 = clcorner_const("0.0");
    return 0;
}

ZY_API(cp) int ZY_KZSM_free_closed_corner_data(ZY_KZSM_closed_corner_data_p_t data) {
    ZY_TRACE("ZY_KZSM_free_closed_corner_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    kzsm::free_text(reinterpret_cast<char*>(data->edges));
    kzsm::free_text(data->exp_1);
    kzsm::free_text(data->exp_2);
    kzsm::free_text(data->exp_3);
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_closed_corner(ZY_KZSM_closed_corner_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_closed_corner");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        const int mark = kzsm::set_mark("Create clcorner");
        const tag_t pair[2] = {data->object_1, data->object_2};
        tag_t made = 0;
        const int rc = SBSM_CLCORNER_create_feature(&made, pair, data->edge_count, data->edges, data->option_1,
                                                    data->option_2, clcorner_text(data->exp_1),
                                                    clcorner_text(data->exp_3), clcorner_text(data->exp_2));
        if (rc != 0) {
            if (mark) UNDO_QV_undo_to_mark(mark, nullptr);  // the mark stays
            return rc;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *feature = kzsm::tag_array(made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_closed_corner(zy_tag_t feature, ZY_KZSM_closed_corner_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_closed_corner");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_closed_corner, kClcornerNotCorner, &f))
            return rc;
        SBSM_closed_corner_data_s present;
        if (const int rc = SBSM_CLCORNER_fill_data_from_frec(feature, &present)) return rc;
        // The feature's edges the record no longer lists, in the feature's
        // order, as many as the record lists fewer.
        std::vector<tag_t> removed;
        const int fewer = present.edge_count - std::max(data->edge_count, 0);
        if (fewer > 0) {
            const tag_t* listed = data->edges;
            const int n = listed ? data->edge_count : 0;
            for (tag_t e : present.edges) {
                if (int(removed.size()) == fewer) break;
                if (std::find(listed, listed + n, e) == listed + n) removed.push_back(e);
            }
        }
        const int mark = kzsm::set_mark("Edit clcorner");
        const tag_t pair[2] = {data->object_1, data->object_2};
        tag_t edited = feature;
        const int rc = SBSM_CLCORNER_edit_feature(
            &edited, pair, data->edge_count, data->edges, int(removed.size()), removed.data(), data->option_1,
            data->option_2, clcorner_text(data->exp_1), clcorner_text(data->exp_3), clcorner_text(data->exp_2));
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_closed_corner(zy_tag_t feature, ZY_KZSM_closed_corner_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_closed_corner");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_closed_corner, kClcornerNotCorner, &f))
            return rc;
        ZY_KZSM_init_closed_corner_data(data);
        SBSM_closed_corner_data_s host;
        if (const int rc = SBSM_CLCORNER_fill_data_from_frec(feature, &host)) return rc;
        data->edge_count = host.edge_count;
        if (host.edge_count > 0) {
            data->edges = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * host.edges.size()));
            std::copy(host.edges.begin(), host.edges.end(), data->edges);
        }
        data->option_1 = host.option_1;
        data->option_2 = host.option_2;
        data->exp_1 = kzsm::host_text(SBSM_expression_text(host.exp_1));
        data->exp_2 = kzsm::host_text(SBSM_expression_text(host.exp_2));
        data->exp_3 = kzsm::host_text(SBSM_expression_text(host.exp_3));
        return 0;
    }
    ZY_CATCH;
}

// No frame at all: no trace hooks, no initialisation check; it still
// catches at its edge, since nothing may cross the C boundary.
ZY_API(cp) ZY_NO_FRAME int ZY_KZSM_get_qualified_corner_edge(zy_tag_t object_1, zy_tag_t object_2,
                                                             zy_kzsm_bool_t flag, zy_tag_t* edge) {
    ZY_CLAIM("ZY_KZSM_get_qualified_corner_edge");
    try {
        int count = 0;
        return SBSM_CLCORNER_get_qualified_corner_edge(object_1, object_2, flag != 0, edge, nullptr, &count);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    } catch (...) {
        return 1;  // a failure the host gives no code for
    }
}
