// Older sheet-metal corners: a relief at the corner's common edge, placed
// by a picked edge or face, with the host's corner defaults.
#include <cstring>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/sm/sm.h"
#include "host/smd/smd_cut.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

int ZY_MODL__smcorner_data_to_host(const ZY_MODL_smcorner_data_t* data, SMCORNER_data_s* h) {
    const char* texts[3] = {data->text_1, data->text_2, data->text_5};
    for (const char* t : texts)
        if (!smd::text_fits(t, ZY_MODL_SMD_TEXT_SIZE)) return SMD_ERR_bad;
    h->corner_option = data->corner_option;
    tag_t object = 0;
    if (data->edge && !data->face) {  // a face given wins: the edge is not looked at
        h->edge_ref = EREF_ask_eref_of_edge(data->edge);
        if (!h->edge_ref) return SMD_ERR_no_entity;
        h->face_ref = 0;
        SMCORNER__get_edge_midpt(data->edge, h->midpoint);
        object = data->edge;
    }
    if (data->face) {
        TOPO_entity e;
        if (!TOPO_ask_face(data->face, &e)) return SMD_ERR_no_entity;
        h->face_ref = FREF_ask_fref_of_face(data->face);
        if (!h->face_ref) return SMD_ERR_no_entity;
        h->edge_ref = 0;
        SMCORNER__get_face_midpt(data->face, h->midpoint);
        object = data->face;
    }
    smd::put_text(h->text_1, sizeof h->text_1, data->text_1);
    smd::put_text(h->text_2, sizeof h->text_2, data->text_2);
    h->flag_3 = data->flag_3 != 0;
    smd::put_text(h->text_5, sizeof h->text_5, data->text_5);
    h->flag_4 = data->flag_4 != 0;
    if (object) {
        tag_t common = 0;
        SMCORNER__get_common_edge(object, h->midpoint, h->corner_option, &common);
        h->common_edge_ref = EREF_ask_eref_of_edge(common);
    }
    if (h->common_edge_ref) SMCORNER_update_transient_data(h);
    return 0;
}

void ZY_MODL__smcorner_data_from_host(const SMCORNER_data_s& h, ZY_MODL_smcorner_data_t* data) {
    ZY_MODL_init_smcorner_ufdata(data);
    data->corner_option = h.corner_option;
    if (h.edge_ref) data->edge = EREF_ask_qv_eid_of_eref(h.edge_ref);
    if (h.face_ref) data->face = FREF_ask_qv_eid_of_fref(h.face_ref);
    smd::put_text(data->text_1, sizeof data->text_1, smd::get_text(h.text_1, sizeof h.text_1));
    smd::put_text(data->text_2, sizeof data->text_2, smd::get_text(h.text_2, sizeof h.text_2));
    data->flag_3 = h.flag_3;
    smd::put_text(data->text_5, sizeof data->text_5, smd::get_text(h.text_5, sizeof h.text_5));
    data->flag_4 = h.flag_4;
}

// The corner feature of a tag, or 875004 "Input tag is not a SMCorner".
FEAT_record* corner_feature(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!SMCORNER_is_a_smcorner_frec(f)) ERROR_raise("zy_modl_smcorner", __LINE__, SMD_ERR_not_a, "Input tag is not a SMCorner");
    return f;
}

// A host record from the host's allocator, released on every way out.
struct CornerRecord {
    SMCORNER_data_s* h;
    CornerRecord() : h(static_cast<SMCORNER_data_s*>(SM_alloc(sizeof(SMCORNER_data_s)))) {
        new (h) SMCORNER_data_s();
        SMCORNER_init_data(h);
    }
    ~CornerRecord() {
        SMCORNER_free_smcorner_data(h);
        h->~SMCORNER_data_s();
        SM_free(h);
    }
};

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK void ZY_MODL_init_smcorner_ufdata(ZY_MODL_smcorner_data_p_t data) {
    ZY_TRACE("ZY_MODL_init_smcorner_ufdata");
    if (!data) return;
    char defaults[5][260];
    SMCORNER_ask_defaults(defaults);
    data->corner_option = 0;
    data->edge = 0;
    data->face = 0;
    smd::put_text(data->text_1, sizeof data->text_1, defaults[2]);
    smd::put_text(data->text_2, sizeof data->text_2, defaults[4]);
    smd::put_text(data->text_3, sizeof data->text_3, defaults[3]);
    smd::put_text(data->text_4, sizeof data->text_4, defaults[2]);
    smd::put_text(data->text_5, sizeof data->text_5, defaults[2]);
    data->flag_1 = data->flag_2 = data->flag_3 = data->flag_4 = 0;
}

ZY_API(cp) int ZY_MODL_create_smcorner(ZY_MODL_smcorner_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smcorner");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    ZY_TRY {
        CornerRecord r;
        if (const int rc = ZY_MODL__smcorner_data_to_host(data, r.h)) return rc;
        FEAT_record* f = nullptr;
        const int rc = SMCORNER_create_smcorner(r.h, &f);
        if (rc == 0) *feature = f->Tag();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_edit_smcorner(zy_tag_t feature, ZY_MODL_smcorner_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smcorner");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = corner_feature(feature);
        CornerRecord r;
        SMCORNER_ask_smcorner_data(f, r.h);
        if (const int rc = ZY_MODL__smcorner_data_to_host(data, r.h)) return rc;
        return SMCORNER_edit_smcorner(r.h, f);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_smcorner(zy_tag_t feature, ZY_MODL_smcorner_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smcorner");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = corner_feature(feature);
        CornerRecord r;
        SMCORNER_ask_smcorner_data(f, r.h);
        ZY_MODL__smcorner_data_from_host(*r.h, data);
        return 0;
    }
    ZY_CATCH;
}
