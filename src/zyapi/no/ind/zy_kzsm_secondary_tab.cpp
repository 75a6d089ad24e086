// The newer sheet-metal secondary tab: a plate from a sketch on a side of a
// sheet, united with it, at the part's thickness preference.
#include "host/sbsm/sbsm_contour.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"

ZY_API(cp) int ZY_KZSM_init_sec_tab_data(ZY_KZSM_sec_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_sec_tab_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object = 0;
    data->second_object = 0;
    data->option_1 = 1;
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_sec_tab(ZY_KZSM_sec_tab_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_sec_tab");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        const int mark = kzsm::set_mark("Create Secondary Tab");
        if (data->object == 0 || data->second_object == 0) return SBSM_ERR_no_object;  // the mark stays
        tag_t made = 0;
        const int rc = SBSM_SEC_TAB_create_feature(&made, 0, data->object, data->option_1);
        *feature = kzsm::tag_array(made);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_sec_tab(zy_tag_t feature, ZY_KZSM_sec_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_sec_tab");
    ZY_CHECK_INIT();
    if (feature == 0 || !data) return SBSM_ERR_null;
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, true, sbsm_sec_tab, SBSM_ERR_wrong_class, &f)) return rc;
        const int mark = kzsm::set_mark("Edit secondary tab");
        if (data->object == 0 || data->second_object == 0) return SBSM_ERR_no_object;  // the mark stays
        return kzsm::end_mark(mark, SBSM_SEC_TAB_edit_feature(feature, data->object, data->option_1));
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_sec_tab(zy_tag_t feature, ZY_KZSM_sec_tab_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_sec_tab");
    ZY_CHECK_INIT();
    if (feature == 0 || !data) return SBSM_ERR_null;
    ZY_TRY {
        ZY_KZSM_init_sec_tab_data(data);
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, true, sbsm_sec_tab, SBSM_ERR_wrong_class, &f)) return rc;
        int context = 0, option_1 = 1;
        tag_t object = 0, second = 0;
        if (const int rc = SBSM_SEC_TAB_ask_feature(feature, &context, &object, &second, &option_1)) return rc;
        data->object = object;
        data->second_object = second;
        data->option_1 = option_1;
        return 0;
    }
    ZY_CATCH;
}
