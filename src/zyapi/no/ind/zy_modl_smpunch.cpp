// Older sheet-metal punches: curves on a face pressed out by a depth.
#include <cstring>

#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/sm/sm.h"
#include "host/smd/smd_punch.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {

constexpr int kPunchMaxCurves = 1 << 20;

int ZY_MODL__smpunch_data_to_host(const ZY_MODL_smpunch_data_t* data, SMPUNCH_data_s* h) {
    if (!data || !h) return SMD_ERR_bad;
    if (data->face == 0) return SMD_ERR_no_tag;
    if (data->num_curves < 1 || data->num_curves > kPunchMaxCurves || !data->curves) return SMD_ERR_bad;
    TOPO_entity e;
    if (es7010_occ(data->face) == 0 || !TOPO_ask_face(data->face, &e)) return SMD_ERR_no_entity;
    const char* texts[5] = {data->text_1, data->text_2, data->text_3, data->text_4, data->text_5};
    for (int i = 0; i < 5; ++i) {
        if (!smd::text_fits(texts[i], ZY_MODL_SMD_TEXT_SIZE)) return SMD_ERR_bad;
        h->texts[i] = texts[i];
    }
    SM_free(h->face_refs);
    h->num_faces = 1;
    h->face_refs = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
    h->face_refs[0] = FREF_ask_fref_of_face(data->face);
    if (!h->face_refs[0]) return SMD_ERR_no_entity;
    h->target = e.body;
    h->flag_1 = data->flag_1 == 1;
    h->flag_2 = data->flag_2 == 1;
    h->option_1 = data->punch_option_1 >= 0 && data->punch_option_1 <= 3 ? data->punch_option_1 : 0;
    h->option_2 = data->punch_option_2 >= 0 && data->punch_option_2 <= 3 ? data->punch_option_2 : 0;
    SM_free(h->curves);
    h->num_curves = data->num_curves;
    h->curves = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(data->num_curves)));
    for (int i = 0; i < data->num_curves; ++i) {
        if (data->curves[i] == 0) return SMD_ERR_no_tag;
        h->curves[i] = data->curves[i];
    }
    h->use_centroid = data->use_centroid != 0;
    if (data->punch_type != 0) return SMD_ERR_bad;
    double normal[3], xyz[3] = {0, 0, 0};
    if (h->use_centroid)
        SMPUNCH_create_centroid(h->num_curves, h->curves, &h->point);
    else
        h->point = data->point;
    if (h->point && !SO_ask_point(h->point, xyz)) return SMD_ERR_bad;
    SMPUNCH_get_normal(data->face, xyz, normal);
    for (int k = 0; k < 3; ++k) h->direction[k] = -normal[k];
    h->direction_mode = 1;
    if (SMPUNCH__check_data(h, 2) != 0) return SMD_ERR_bad;
    return 0;
}

int ZY_MODL__smpunch_data_from_host(const SMPUNCH_data_s* h, ZY_MODL_smpunch_data_t* data) {
    if (h->num_faces < 1 || !h->face_refs || !h->face_refs[0]) return SMD_ERR_bad;
    data->face = h->face_refs[0];
    data->flag_1 = h->flag_1;
    data->flag_2 = h->flag_2;
    data->use_centroid = h->use_centroid;
    for (int i = 0; i < h->num_curves; ++i)
        if (h->curves[i] == 0) return SMD_ERR_no_tag;
    data->num_curves = h->num_curves;
    data->curves = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * size_t(h->num_curves > 0 ? h->num_curves : 1)));
    for (int i = 0; i < h->num_curves; ++i) data->curves[i] = h->curves[i];
    if (h->type != 0) {
        data->punch_type = 1;
        return SMD_ERR_bad;
    }
    data->punch_type = 0;
    char* texts[5] = {data->text_1, data->text_2, data->text_3, data->text_4, data->text_5};
    for (int i = 0; i < 5; ++i) smd::put_text(texts[i], ZY_MODL_SMD_TEXT_SIZE, h->texts[i]);
    data->point = h->point;
    data->punch_option_1 = h->option_1;
    data->punch_option_2 = h->option_2;
    return 0;
}

FEAT_record* punch_feature(zy_tag_t feature, int* rc) {
    *rc = 0;
    if (feature == 0) {
        *rc = SMD_ERR_no_tag;
        return nullptr;
    }
    if (!TAG_ask_pointer_of_tag(feature)) {
        *rc = SMD_ERR_no_object;
        return nullptr;
    }
    return CM_ask_object_of_eid(feature);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_smpunch");
    ZY_CHECK_INIT();
    if (!data || !feature) return SMD_ERR_bad;
    *feature = 0;
    SMPUNCH_data_s h;
    int rc = 0;
    ZY_TRY {
        SMPUNCH_initialize_data(&h);
        h.operation = 1;
        rc = ZY_MODL__smpunch_data_to_host(data, &h);
        if (rc == 0) rc = SMPUNCH_construct(&h, feature);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMPUNCH_free_data(&h);
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_smpunch");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    SMPUNCH_data_s h;
    int rc = 0;
    ZY_TRY {
        FEAT_record* f = punch_feature(feature, &rc);
        SMPUNCH_initialize_data(&h);
        if (rc == 0) rc = SMPUNCH__get_frec_parms(f, &h);
        if (rc == 0) rc = ZY_MODL__smpunch_data_to_host(data, &h);
        if (rc == 0) {
            h.operation = 2;
            rc = smd::edit_and_update(feature, [&] { return SMPUNCH__update_frec_parms(&h, 2, f); });
        }
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMPUNCH_free_data(&h);
    return rc;
}

ZY_API(cpe) int ZY_MODL_ask_smpunch(ZY_MODL_smpunch_data_p_t data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_ask_smpunch");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!data) return SMD_ERR_bad;
    SMPUNCH_data_s h;
    int rc = 0;
    ZY_TRY {
        FEAT_record* f = punch_feature(feature, &rc);
        if (rc == 0) rc = SMPUNCH__get_frec_parms(f, &h);
        if (rc == 0) rc = ZY_MODL__smpunch_data_from_host(&h, data);
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    SMPUNCH_free_data(&h);
    return rc;
}
