// The bend allowance formula and forming state of formable sheet-metal
// features (flanges, general flanges, bridges and sheet-metal bends), and
// their forming and unforming through the process navigator.
#include <cstring>
#include <string>

#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "zy_frame.h"
#include "zy_modl_smd.h"
#include "zy_modl_smd_internal.h"

namespace {
constexpr int kSmdFormulaBuffer = 1024;
constexpr int kSmdOtherKind = 1;
constexpr int kSmdOtherKindTable = 2;
constexpr int kSmdStateElsewhere = 3;

// 1 for a feature of another kind, 2 when the part's default is a bend
// allowance table.
int smd_other_kind() {
    const tag_t part = CONTEXT_ask_work_part();
    return part && SMDUTL_ask_def_use_bat(part) == 1 ? kSmdOtherKindTable : kSmdOtherKind;
}

int smd_state_of(double factor) { return factor == 1.0 ? 1 : factor == 0.0 ? 0 : 2; }

FEAT_record* smd_record(zy_tag_t feature) { return TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr; }

// Forms (exec 2) or unforms (1) each feature of the list.
int smd_form_list(int count, zy_tag_t* features, unsigned char* changed, int exec) {
    if (!features) return SMD_ERR_no_tag;
    if (count < 0) return SMD_ERR_bad;
    for (int i = 0; i < count; ++i)
        if (features[i] == 0) return SMD_ERR_no_tag;
    if (!changed) return SMD_ERR_bad;
    int last = 0;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (!TAG_ask_pointer_of_tag(features[i])) {
            last = SMD_ERR_no_object;
            continue;
        }
        FEAT_record* f = CM_ask_object_of_eid(features[i]);
        const int kind = SMDUTL_ask_smd_feature_type(f);
        double value = 0;
        int state = 0;
        switch (kind) {
            case smd_kind_flange:
            case smd_kind_flange_2: value = FLANGE_ask_proc_factor(f); break;
            case smd_kind_general_flange: state = GENFLG_ask_state(f); break;
            case smd_kind_bridge: state = SMBRIDGE_ask_state(f); break;
            case smd_kind_bend: value = SMBEND_ask_p_factor(f); break;
            default: last = kSmdOtherKind; continue;
        }
        bool one = false;
        const int rc = PIPNAV_set_state(f, value, state, exec, &one);
        if (rc != 0) last = rc;
        any = any || one;
    }
    if (any) *changed = 1;
    return last;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_bend_allowance_formula(zy_tag_t feature, char** formula) {
    ZY_TRACE("ZY_MODL_ask_bend_allowance_formula");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!formula) return SMD_ERR_bad;
    ZY_TRY {
        // One buffer, handed to the caller first and then filled.
        *formula = static_cast<char*>(SM_alloc_persistent(kSmdFormulaBuffer));
        std::memset(*formula, 0, kSmdFormulaBuffer);
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        std::string text;
        switch (SMDUTL_ask_smd_feature_type(f)) {
            case smd_kind_flange:
            case smd_kind_flange_2: FLANGE_ask_baf(f, &text); break;
            case smd_kind_general_flange: GENFLG_ask_baf(f, &text); break;
            case smd_kind_bridge: SMBRIDGE_ask_baf(f, &text); break;
            case smd_kind_bend: SMBEND_ask_baf(f, &text); break;
            default: return smd_other_kind();
        }
        smd::put_text(*formula, kSmdFormulaBuffer, text);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_bend_allowance_formula(zy_tag_t feature, char* formula) {
    ZY_TRACE("ZY_MODL_edit_bend_allowance_formula");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!formula || !smd::text_fits(formula, SMD_TEXT_SIZE)) return SMD_ERR_bad;
    ZY_TRY {
        FEAT_record* f = smd_record(feature);
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        switch (SMDUTL_ask_smd_feature_type(f)) {
            case smd_kind_flange:
            case smd_kind_flange_2: return FLANGE_set_baf(f, formula);
            case smd_kind_general_flange: return GENFLG_set_baf(f, formula);
            case smd_kind_bridge: return SMBRIDGE_set_baf(f, formula);
            case smd_kind_bend: {
                SMBEND_data_s h;
                if (const int rc = SMBEND__get_frec_parms(f, &h)) return rc;
                smd::put_text(h.baf, sizeof h.baf, formula);
                return SMBEND_set_baf(f, h);
            }
            default: return smd_other_kind();
        }
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_formable_feature_state(zy_tag_t feature, int* state, double* factor) {
    ZY_TRACE("ZY_MODL_ask_formable_feature_state");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (!state || !factor) return SMD_ERR_bad;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        switch (SMDUTL_ask_smd_feature_type(f)) {
            case smd_kind_flange:
            case smd_kind_flange_2: *factor = FLANGE_ask_proc_factor(f); break;
            case smd_kind_bend: *factor = SMBEND_ask_p_factor(f); break;
            case smd_kind_general_flange:
            case smd_kind_bridge: return kSmdStateElsewhere;
            default: return kSmdOtherKind;
        }
        *state = smd_state_of(*factor);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_formable_feature_state(zy_tag_t feature, int state, double* factor) {
    ZY_TRACE("ZY_MODL_edit_formable_feature_state");
    ZY_CHECK_INIT();
    if (feature == 0) return SMD_ERR_no_tag;
    if (state < 0 || state > 2 || !factor) return SMD_ERR_bad;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature)) return SMD_ERR_no_object;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        double value = 0;
        switch (SMDUTL_ask_smd_feature_type(f)) {
            case smd_kind_flange:
            case smd_kind_flange_2: value = *factor * 90.0; break;
            case smd_kind_bend: value = *factor; break;
            case smd_kind_general_flange:
            case smd_kind_bridge: return kSmdStateElsewhere;
            default: return kSmdOtherKind;
        }
        return PIPNAV_set_state(f, value, 0, 3);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_form_features(int count, zy_tag_t* features, unsigned char* changed) {
    ZY_TRACE("ZY_MODL_form_features");
    ZY_CHECK_INIT();
    ZY_TRY { return smd_form_list(count, features, changed, 2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_unform_features(int count, zy_tag_t* features, unsigned char* changed) {
    ZY_TRACE("ZY_MODL_unform_features");
    ZY_CHECK_INIT();
    ZY_TRY { return smd_form_list(count, features, changed, 1); }
    ZY_CATCH;
}
