// Older sheet-metal cut-outs: the region inside curves on a face cut
// through the sheet along a direction, or to a through face.  Traced as
// the bends are (zy_modl_smbend.cpp), under the cut-out's own flags.
#include <cstring>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/sm/sm.h"
#include "host/smd/smd_cut.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {
constexpr const char* kCutoutFile = "zy_modl_smcutout.cpp";
constexpr const char* kCutoutTrace = "SMCUTOUT__debug_trace";
constexpr const char* kCutoutMemory = "SMCUTOUT__debug_memory";
constexpr int kCutoutMode = 2;
// More curves than any profile has: a count past it is taken for garbage.
constexpr int kCutoutMaxCurves = 1 << 20;

int zy_modl__smcutout_set_up_pdata(const ZY_MODL_smcutout_data_t* data, SMCUTOUT_data_s* h) {
    smd::DebugScope dbg(kCutoutFile, "zy_modl__smcutout_set_up_pdata", kCutoutTrace, kCutoutMemory);
    if (!data || !h) return SMD_ERR_bad;
    if (data->face == 0) return SMD_ERR_no_tag;
    if (data->num_curves < 1 || data->num_curves > kCutoutMaxCurves || !data->curves) return SMD_ERR_bad;
    TOPO_entity e;
    if (es7010_occ(data->face) == 0 || !TOPO_ask_face(data->face, &e)) return SMD_ERR_no_entity;
    SM_free(h->face_refs);
    h->num_faces = 1;
    h->face_refs = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
    h->face_refs[0] = FREF_ask_fref_of_face(data->face);
    if (!h->face_refs[0]) return SMD_ERR_no_entity;
    h->target = e.body;
    h->through_type = data->through_type;
    h->through_ref = 0;
    if (data->through_type == 1) {
        if (data->through_face == 0) return SMD_ERR_no_tag;
        TOPO_entity t;
        if (es7010_occ(data->through_face) == 0 || !TOPO_ask_face(data->through_face, &t)) return SMD_ERR_no_entity;
        h->through_ref = FREF_ask_fref_of_face(data->through_face);
        if (!h->through_ref) return SMD_ERR_no_entity;
    }
    h->flag = data->cutout_flag ? 1 : 0;
    SM_free(h->curves);
    h->num_curves = data->num_curves;
    h->curves = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(data->num_curves)));
    for (int i = 0; i < data->num_curves; ++i) {
        if (data->curves[i] == 0) return SMD_ERR_no_tag;
        h->curves[i] = data->curves[i];
    }
    switch (data->direction_type) {
        case 0: h->direction_type = 0; break;
        case 1:
            h->direction_type = 1;
            std::memcpy(h->direction, data->direction, sizeof h->direction);
            break;
        case 2:
            if (data->direction_object == 0) return SMD_ERR_no_tag;
            h->direction_type = 2;
            if (!MC_ask_direction_of_object(data->direction_object, h->direction)) return SMD_ERR_bad;
            break;
        default: return SMD_ERR_bad;
    }
    if (SMCUTOUT__check_data(h) != 0) return SMD_ERR_bad;
    dbg.normal_exit();
    return 0;
}

int zy_modl__smcutout_set_up_user_data(const SMCUTOUT_data_s* h, ZY_MODL_smcutout_data_t* data) {
    smd::DebugScope dbg(kCutoutFile, "zy_modl__smcutout_set_up_user_data", kCutoutTrace, kCutoutMemory);
    if (!h || !data || h->num_faces < 1 || !h->face_refs || !h->face_refs[0]) return SMD_ERR_bad;
    if (h->direction_type < 0 || h->direction_type > 2) return SMD_ERR_bad;
    if (h->through_type == 1 && !h->through_ref) return SMD_ERR_no_tag;
    for (int i = 0; i < h->num_curves; ++i)
        if (h->curves[i] == 0) return SMD_ERR_no_tag;
    data->face = FREF_ask_qv_eid_of_fref(h->face_refs[0]);
    data->through_type = h->through_type;
    data->through_face = h->through_type == 1 ? FREF_ask_qv_eid_of_fref(h->through_ref) : 0;
    data->cutout_flag = h->flag == 1 ? 1 : 0;
    data->num_curves = h->num_curves;
    data->curves = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * size_t(h->num_curves > 0 ? h->num_curves : 1)));
    for (int i = 0; i < h->num_curves; ++i) data->curves[i] = h->curves[i];
    data->direction_type = h->direction_type;
    if (h->direction_type == 1) std::memcpy(data->direction, h->direction, sizeof data->direction);
    dbg.normal_exit();
    return 0;
}

// The record of a cut-out feature, or 875123/875253/875004.
int cutout_feature(zy_tag_t feature, FEAT_record** f) {
    if (feature == 0) return SMD_ERR_no_tag;
    if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
    *f = CM_ask_object_of_eid(feature);
    const SMD_cut_data* d = SMD_ask_cut_data(*f);
    return d && d->family == 1 ? 0 : SMD_ERR_not_a;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smcutout(ZY_MODL_smcutout_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smcutout");
    smd::DebugScope dbg(kCutoutFile, "ZY_MODL_create_smcutout", kCutoutTrace, kCutoutMemory);
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    *feature = 0;
    int rc = 0;
    SMCUTOUT_data_s h;
    ZY_TRY {
        SMCUTOUT_initialize_data(&h);
        h.operation = 1;
        h.mode = kCutoutMode;
        rc = zy_modl__smcutout_set_up_pdata(data, &h);
        if (rc == 0) rc = SMCUTOUT_construct(&h, feature);
        if (rc == 0 && data->through_type == 1)
            SMCUTOUT_create_through(h.frec, &h, FREF_ask_qv_eid_of_fref(h.through_ref));  // its outcome is not the call's
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMCUTOUT_free_data(&h);
    dbg.normal_exit();
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_smcutout(zy_tag_t feature, ZY_MODL_smcutout_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_smcutout");
    smd::DebugScope dbg(kCutoutFile, "ZY_MODL_edit_smcutout", kCutoutTrace, kCutoutMemory);
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    int rc = 0;
    SMCUTOUT_data_s h;
    ZY_TRY {
        FEAT_record* f = nullptr;
        rc = cutout_feature(feature, &f);
        if (rc == 0) rc = SMCUTOUT__get_frec_parms(f, &h);
        if (rc == 0) rc = zy_modl__smcutout_set_up_pdata(data, &h);
        if (rc == 0) {
            h.operation = 2;
            rc = smd::edit_and_update(feature, [&] { return SMCUTOUT__update_frec_parms(&h, 2, f); });
        }
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMCUTOUT_free_data(&h);
    dbg.normal_exit();
    return rc;
}

ZY_API(cpe) int ZY_MODL_ask_smcutout(zy_tag_t feature, ZY_MODL_smcutout_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_smcutout");
    smd::DebugScope dbg(kCutoutFile, "ZY_MODL_ask_smcutout", kCutoutTrace, kCutoutMemory);
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    int rc = 0;
    SMCUTOUT_data_s h;
    ZY_TRY {
        FEAT_record* f = nullptr;
        rc = cutout_feature(feature, &f);
        if (rc == 0) rc = SMCUTOUT__get_frec_parms(f, &h);
        if (rc == 0) rc = zy_modl__smcutout_set_up_user_data(&h, data);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMCUTOUT_free_data(&h);
    dbg.normal_exit();
    return rc;
}
