// The newer sheet-metal tab: a plate thickened from a sketch's closed
// profile, by its length expression.
#include <string>

#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"

ZY_API(cp) int ZY_KZSM_init_tab_data(ZY_KZSM_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_tab_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object = 0;
    const tag_t part = CONTEXT_ask_work_part();
    kzsm::put_field(data->length, part && PART_ask_units(part) == 0 ? "3.0" : "0.1");
    data->switch_1 = 1;
    data->switch_2 = 1;
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_tab(ZY_KZSM_tab_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_tab");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        const int mark = kzsm::set_mark("Create Tab");
        if (data->object == 0) return SBSM_ERR_no_object;  // the mark stays
        tag_t made = 0;
        const int rc = SBSM_TAB_create_feature(&made, 0, data->object, data->switch_1 != 0, kzsm::field(data->length));
        *feature = kzsm::tag_array(made);
        if (rc != 0) UNDO_QV_roll_back_and_delete(mark);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_tab(zy_tag_t feature, ZY_KZSM_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_tab");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_tab, SBSM_ERR_wrong_class, &f)) return rc;
        const int mark = kzsm::set_mark("Edit Tab");
        if (data->object == 0) return SBSM_ERR_no_object;  // the mark stays
        int context = 0;
        tag_t object = 0, length = 0;
        bool switch_1 = false, switch_2 = false;
        int rc = SBSM_TAB_ask_feature(feature, &context, &object, &length, &switch_1, &switch_2);
        if (rc == 0 && !EXP::of_tag(length)) rc = SBSM_ERR_not_feature;
        if (rc == 0)
            rc = EXP_edit_exp(EXP::of_tag(length)->OwningPart(), length,
                              TRX::UString::FromUtf8(kzsm::field(data->length).c_str()));
        if (rc == 0) rc = SBSM_TAB_edit_feature(feature, data->object, data->switch_1 != 0);
        if (rc == 0) rc = kzsm::apply_edit();
        if (rc != 0) UNDO_QV_roll_back_and_delete(mark);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_tab(zy_tag_t feature, ZY_KZSM_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_tab");
    ZY_CHECK_INIT();
    if (feature == 0 || !data) return SBSM_ERR_null;
    ZY_TRY {
        ZY_KZSM_init_tab_data(data);
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, true, sbsm_tab, SBSM_ERR_wrong_class, &f)) return rc;
        int context = 0;
        tag_t object = 0, length = 0;
        bool switch_1 = true, switch_2 = true;
        if (const int rc = SBSM_TAB_ask_feature(feature, &context, &object, &length, &switch_1, &switch_2)) return rc;
        data->object = object;
        data->switch_1 = switch_1;
        data->switch_2 = switch_2;
        kzsm::put_field(data->length, SBSM_expression_text(length));
        return 0;
    }
    ZY_CATCH;
}
