// The newer sheet-metal jog: two opposite bends along a line lifting one
// side of a sheet by the jog's length, with its bend options.
#include <string>

#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_bend_internal.h"
#include "zy_kzsm_internal.h"

namespace {
constexpr int kJogNoObject = 875294;
constexpr int kJogNoRootPart = 875032;
constexpr int kJogNoParameters = 875022;
constexpr int kJogGone = 875027;
constexpr int kJogLengthUnit = 0;
}  // namespace

ZY_API(cp) int ZY_KZSM_init_jog(ZY_KZSM_jog_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_jog");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->object = 0;
    const tag_t part = CONTEXT_ask_work_part();
    kzsm::put_field(data->length, part && PART_ask_units(part) == 0 ? "25.4" : "1.00");
    data->option_1 = 75;
    data->option_2 = 7;
    data->option_3 = 1;
    data->option_4 = 4;
    data->option_5 = 9;
    kzsm::init_bend_options(&data->bend_options, 53);
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_jog(ZY_KZSM_jog_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_jog");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    if (data->object == 0) return kJogNoObject;  // before any mark
    ZY_TRY {
        const int mark = kzsm::set_mark("Create Jog Flange");
        const tag_t root = CONTEXT_ask_root_part();
        if (!root) return kJogNoRootPart;  // the mark stays
        SBSM_BEND_OPTIONS* options = nullptr;
        if (const int rc = kzsm::bend_options_to_host(data->bend_options, root, &options)) {
            UNDO_QV_roll_back_and_delete(mark);
            return rc;
        }
        tag_t length = 0;  // not checked: the host refuses a jog without it
        EXP_create_sys_exp_with_units(kzsm::part_of_object(data->object),
                                      TRX::UString::FromUtf8(kzsm::field(data->length).c_str()), kJogLengthUnit,
                                      &length);
        tag_t made = 0;
        const int rc = SBSM_JOG_create_feature(&made, 0, data->object, length, data->option_1, data->option_2,
                                               data->option_3, data->option_4, data->option_5, options, nullptr,
                                               nullptr);
        *feature = kzsm::tag_array(made);
        if (rc != 0) SBSM_BEND_OPTIONS_release(options);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_jog(zy_tag_t feature, ZY_KZSM_jog_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_jog");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_bend_feature(feature, data != nullptr, true, SBSM_ERR_no_feature_tag, &f))
            return rc;
        const int mark = kzsm::set_mark("Edit Jog");
        if (!f->data) return kJogNoParameters;                  // the mark stays
        if (!CM_ask_object_of_eid(feature)) return kJogGone;    // the mark stays
        if (data->object == 0) return SBSM_ERR_no_object;       // the mark stays
        int context = 0, o[5] = {0, 0, 0, 0, 0};
        tag_t object = 0, length = 0, a = 0, b = 0;
        SBSM_BEND_OPTIONS* options = nullptr;
        int rc = SBSM_JOG_ask_feature(feature, &context, &object, &length, &o[0], &o[1], &o[2], &o[3], &o[4],
                                      &options, &a, &b);
        if (rc == 0)
            rc = EXP_edit_exp(kzsm::part_of_object(length), length,
                              TRX::UString::FromUtf8(kzsm::field(data->length).c_str()));
        if (rc == 0)
            rc = SBSM_JOG_edit_feature(feature, data->object, length, data->option_1, data->option_2, data->option_3,
                                       data->option_4, data->option_5, options);
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_jog(zy_tag_t feature, ZY_KZSM_jog_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_jog");
    ZY_CHECK_INIT();
    if (feature == 0 || !data) return SBSM_ERR_null;
    ZY_TRY {
        ZY_KZSM_init_jog(data);
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_bend_feature(feature, true, true, SBSM_ERR_null, &f)) return rc;
        if (!CONTEXT_ask_root_part()) return kJogNoRootPart;
        int context = 0;
        tag_t length = 0, a = 0, b = 0;
        SBSM_BEND_OPTIONS* options = nullptr;
        const int rc = SBSM_JOG_ask_feature(feature, &context, &data->object, &length, &data->option_1,
                                            &data->option_2, &data->option_3, &data->option_4, &data->option_5,
                                            &options, &a, &b);
        kzsm::copy_exp_rhs(length, data->length, ZY_KZSM_TEXT_SIZE);
        if (options) kzsm::bend_options_from_host(*options, &data->bend_options);
        return rc;
    }
    ZY_CATCH;
}
