// Older sheet-metal solid punches: a tool body pressed into a sheet.
#include <cstdio>
#include <cstring>
#include <new>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/sm/sm.h"
#include "host/smd/smd_punch.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr int kSolidPunchMaxFaces = 1 << 20;

int ZY_MODL__solid_punch_data_to_host(const ZY_MODL_solid_punch_data_t* data, SMSPUNCH_t_data_s* h) {
    if (data->num_faces < 0 || data->num_faces > kSolidPunchMaxFaces || (data->num_faces > 0 && !data->faces))
        return SMD_ERR_bad;
    h->punch_option = data->punch_option;
    h->thickness_type = data->thickness_type;
    h->target_ref = FREF_ask_fref_of_face(data->target_face);
    TOPO_entity e;
    if (!h->target_ref || !TOPO_ask_face(data->target_face, &e)) return SMD_ERR_no_entity;
    if (data->thickness_type == 1) {
        if (!smd::text_fits(data->thickness, sizeof data->thickness)) return SMD_ERR_bad;
        smd::put_text(h->thickness, sizeof h->thickness, data->thickness);
    } else {
        tag_t opposite = 0;
        double t = 0;
        bool uniform = false;
        SMDF_infer_max_thickness(h->target_ref, &opposite, 0, &t, &uniform);
        std::snprintf(h->thickness, sizeof h->thickness, "%f", t);
    }
    h->tool_ref = data->tool_body;
    h->setting_1 = data->setting_1;
    h->setting_2 = data->setting_2;
    SM_free(h->face_refs);
    h->num_faces = data->num_faces;
    h->face_refs = data->num_faces > 0 ? static_cast<tag_t*>(SM_alloc_persistent(sizeof(tag_t) * size_t(data->num_faces))) : nullptr;
    for (int i = 0; i < data->num_faces; ++i) h->face_refs[i] = data->faces[i];
    h->punch_flag = data->punch_flag != 0;
    return 0;
}

void ZY_MODL__solid_punch_data_from_host(const SMSPUNCH_t_data_s& h, ZY_MODL_solid_punch_data_t* data) {
    data->punch_option = h.punch_option;
    data->thickness_type = h.thickness_type;
    smd::put_text(data->thickness, sizeof data->thickness, smd::get_text(h.thickness, sizeof h.thickness));
    if (h.target_ref) data->target_face = h.target_ref;
    if (h.tool_ref) data->tool_body = h.tool_ref;
    data->setting_1 = h.setting_1;
    data->setting_2 = h.setting_2;
    data->num_faces = h.num_faces;
    data->faces = static_cast<zy_tag_t*>(SM_alloc_persistent(sizeof(zy_tag_t) * size_t(h.num_faces > 0 ? h.num_faces : 1)));
    for (int i = 0; i < h.num_faces; ++i) data->faces[i] = h.face_refs[i];
    data->punch_flag = h.punch_flag;
}

FEAT_record* solid_punch_feature(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!SMSPUNCH_is_a_solid_punch_frec(f))
        ERROR_raise("zy_modl_solid_punch", __LINE__, SMD_ERR_not_a, "Input tag is not a solid punch");
    return f;
}

// A host record from the host's allocator, released on every way out.
struct SolidPunchRecord {
    SMSPUNCH_t_data_s* h;
    SolidPunchRecord() : h(static_cast<SMSPUNCH_t_data_s*>(SM_alloc(sizeof(SMSPUNCH_t_data_s)))) {
        new (h) SMSPUNCH_t_data_s();
        SMSPUNCH_init_data(h);
    }
    ~SolidPunchRecord() {
        SMSPUNCH_free_data(h);
        h->~SMSPUNCH_t_data_s();
        SM_free(h);
    }
};

}  // namespace

ZY_API(cpe) int ZY_MODL_create_solid_punch(ZY_MODL_solid_punch_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_solid_punch");
    if (feature) *feature = 0;
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    ZY_TRY {
        SolidPunchRecord r;
        if (const int rc = ZY_MODL__solid_punch_data_to_host(data, r.h)) return rc;
        FEAT_record* f = nullptr;
        const int rc = SMSPUNCH_create_solid_punch(r.h, &f);
        if (rc == 0) *feature = f->Tag();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_solid_punch(zy_tag_t feature, ZY_MODL_solid_punch_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_solid_punch");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = solid_punch_feature(feature);
        SolidPunchRecord r;
        SMSPUNCH_populate_data(f, r.h);
        if (const int rc = ZY_MODL__solid_punch_data_to_host(data, r.h)) return rc;
        return SMSPUNCH_edit_solid_punch(r.h, f);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_solid_punch(zy_tag_t feature, ZY_MODL_solid_punch_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_solid_punch");
    ZY_CHECK_INIT();
    if (!data) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = solid_punch_feature(feature);
        SolidPunchRecord r;
        SMSPUNCH_populate_data(f, r.h);
        ZY_MODL__solid_punch_data_from_host(*r.h, data);
        return 0;
    }
    ZY_CATCH;
}
