// Older sheet-metal edge rips: a sheet cut open along an edge and,
// optionally, the chain of edges tangent to it.
#include <algorithm>
#include <cstring>

#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd_cut.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

void ZY_SMD__init_ripedge_data(ZY_MODL_ripedge_data_t* data) {
    const tag_t part = CONTEXT_ask_work_part();
    const char* gap = part && PART_ask_units(part) == 0 ? "1.25" : "0.05";
    data->num_edges = 0;
    data->edges = nullptr;
    data->tangent = 1;
    data->text_mode = 0;
    smd::put_text(data->text_0, sizeof data->text_0, gap);
    smd::put_text(data->text_1, sizeof data->text_1, gap);
    smd::put_text(data->text_2, sizeof data->text_2, "0.0000");
    data->option = 0;
}

int ZY_SMD__ripedge_data_to_host(const ZY_MODL_ripedge_data_t* data, RIP_EDGE_data_t* h) {
    if (data->num_edges < 1 || !data->edges || data->edges[0] == 0) return SMD_ERR_no_tag;
    if (data->text_mode != 0 && data->text_mode != 1) return SMD_ERR_bad;
    const char* mode_text = data->text_mode == 0 ? data->text_0 : data->text_1;
    if (!smd::text_fits(mode_text, ZY_MODL_SMD_TEXT_SIZE) || !smd::text_fits(data->text_2, ZY_MODL_SMD_TEXT_SIZE))
        return SMD_ERR_bad;
    if (es7010_occ(data->edges[0]) == 0 || !EREF_ask_eref_of_edge(data->edges[0])) {
        // An edge the rip already cuts (an edit that keeps its edges).
        if (h->edges.empty() || std::find(h->edges.begin(), h->edges.end(), data->edges[0]) == h->edges.end())
            return SMD_ERR_no_entity;
    } else {
        h->edges.clear();
        if (data->tangent)
            RIP_get_tangent_edges(data->edges[0], &h->edges);
        else
            h->edges.push_back(data->edges[0]);  // only the first edge of the array is used
    }
    h->tangent = data->tangent != 0;
    h->mode = data->text_mode;
    smd::put_text(h->mode_text, sizeof h->mode_text, mode_text);
    smd::put_text(h->text_2, sizeof h->text_2, data->text_2);
    h->option = data->option;
    return 0;
}

void ZY_SMD__ripedge_data_from_host(const RIP_EDGE_data_t& h, ZY_MODL_ripedge_data_t* data) {
    data->num_edges = int(h.edges.size());
    data->edges = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * (h.edges.empty() ? 1 : h.edges.size())));
    std::memset(data->edges, 0, sizeof(zy_tag_t) * (h.edges.empty() ? 1 : h.edges.size()));
    for (size_t i = 0; i < h.edges.size(); ++i) data->edges[i] = h.edges[i];
    data->tangent = h.tangent ? 1 : 0;
    data->text_mode = h.mode;
    const std::string text = smd::get_text(h.mode_text, sizeof h.mode_text);
    smd::put_text(h.mode == 0 ? data->text_0 : data->text_1, ZY_MODL_SMD_TEXT_SIZE, text);
    smd::put_text(data->text_2, sizeof data->text_2, smd::get_text(h.text_2, sizeof h.text_2));
    data->option = h.option;
}

FEAT_record* ripedge_feature(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!RIP_is_a_edge_rip_frec(f))
        ERROR_raise("zy_modl_ripedge", __LINE__, SMD_ERR_not_a, "Input tag is not a Edge Rip feature");
    return f;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_ripedge_ufdata(ZY_MODL_ripedge_data_p_t data) {
    ZY_TRACE("ZY_MODL_init_ripedge_ufdata");
    if (data) ZY_SMD__init_ripedge_data(data);
}

ZY_API(cp) int ZY_MODL_create_ripedge(ZY_MODL_ripedge_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_ripedge");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int rc = 0;
    ZY_TRY {
        RIP_EDGE_data_t h;
        RIP_EDGE_init_ui_data(&h);
        rc = ZY_SMD__ripedge_data_to_host(data, &h);
        FEAT_record* f = nullptr;
        if (rc == 0) rc = RIP_EDGE_create_feature(&h, &f);
        if (rc == 0) *feature = f->Tag();
        RIP_EDGE_clean_data(&h);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    UNDO_QV_delete_mark(mark, nullptr);  // never rolled back to
    return rc;
}

ZY_API(cp) int ZY_MODL_edit_ripedge(zy_tag_t feature, ZY_MODL_ripedge_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_ripedge");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = ripedge_feature(feature);
        RIP_EDGE_data_t h;
        RIP_EDGE_init_ui_data(&h);
        RIP_EDGE_populate_ui_data(f, &h);
        if (const int rc = ZY_SMD__ripedge_data_to_host(data, &h)) return rc;
        const int rc = RIP_EDGE_populate_parms(2, f, &h);
        RIP_EDGE_clean_data(&h);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_ripedge(zy_tag_t feature, ZY_MODL_ripedge_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_ripedge");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = ripedge_feature(feature);
        RIP_EDGE_data_t h;
        RIP_EDGE_init_ui_data(&h);
        RIP_EDGE_populate_ui_data(f, &h);
        ZY_SMD__ripedge_data_from_host(h, data);
        RIP_EDGE_clean_data(&h);
        return 0;
    }
    ZY_CATCH;
}
