// The newer sheet-metal secondary contour flange: an open profile swept
// into a sheet united with a target body, at the part's thickness.
#include <string>

#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_cflange.h"
#include "zy_kzsm_internal.h"

namespace {

// The record's values into the host's spec (profile and direction apart).
void sec_cflange_spec(const ZY_KZSM_sec_cflange_data_t& d, SBSM_cflange_spec* spec) {
    spec->reference = d.reference;
    spec->target = d.target;
    spec->option_0 = d.option_0;
    spec->option_1 = d.option_1;
    spec->option_2 = d.option_2;
    spec->option_3 = d.option_3;
    spec->texts[sbsm_cflange_width] = kzsm::field(d.length_b);
    spec->texts[sbsm_cflange_angle_1] = kzsm::field(d.mitre.angle_1);
    spec->texts[sbsm_cflange_angle_2] = kzsm::field(d.mitre.angle_2);
    spec->texts[sbsm_cflange_angle_3] = kzsm::field(d.mitre.angle_3);
    kzsm_cf::bend_options_to_host(d.bend_options, spec);
}

}  // namespace

ZY_API(cp) int ZY_KZSM_init_sec_cflange_data(ZY_KZSM_sec_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_sec_cflange_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    const tag_t part = CONTEXT_ask_work_part();
    data->profile = 0;
    data->reference = 0;
    data->target = 0;
    data->option_0 = 4;
    kzsm::put_field(data->length_b, part && PART_ask_units(part) == 0 ? "25.4" : "1.0");
    data->option_1 = 1;
    data->option_2 = 13;
    data->option_3 = 57;
    kzsm_cf::init_mitre(&data->mitre);
    kzsm_cf::init_bend_options(&data->bend_options, 51, "0.333333");
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_sec_cflange(ZY_KZSM_sec_cflange_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_sec_cflange");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        kzsm_cf::link_bend_options(&data->bend_options, kzsm::preferences());
        SBSM_cflange_spec spec;
        kzsm_cf::mitre_to_host(data->mitre, true, &spec.mitre);
        const int mark = kzsm::set_mark("Create Sec Contour Flange");
        return kzsm_cf::create_after_mark(
            mark, data->profile, &spec, [&] { sec_cflange_spec(*data, &spec); },
            [&](tag_t* made) {
                SBSM_CFLANGE_running_uftests(true);
                const int rc = SBSM_CFLANGE_sec_create_frec(spec, made);
                SBSM_CFLANGE_running_uftests(false);
                return rc;
            },
            feature);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_sec_cflange(zy_tag_t feature, ZY_KZSM_sec_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_sec_cflange");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_sec_cflange, SBSM_ERR_wrong_class, &f))
            return rc;
        kzsm_cf::link_bend_options(&data->bend_options, kzsm::preferences());
        SBSM_cflange_spec spec;
        kzsm_cf::mitre_to_host(data->mitre, true, &spec.mitre);
        const int mark = kzsm::set_mark("Edit sec cflange");
        return kzsm_cf::edit_after_mark(mark, feature, &spec, [&] { sec_cflange_spec(*data, &spec); });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_sec_cflange(zy_tag_t feature, ZY_KZSM_sec_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_sec_cflange");
    ZY_CHECK_INIT();
    if (feature == 0) return SBSM_ERR_no_feature_tag;
    if (!data) return SBSM_ERR_null;
    ZY_TRY {
        ZY_KZSM_init_sec_cflange_data(data);
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, true, sbsm_sec_cflange, SBSM_ERR_wrong_class, &f)) return rc;
        if (!CONTEXT_ask_root_part()) return SBSM_ERR_no_root_part;
        SBSM_cflange_spec spec;
        tag_t sizes[sbsm_cflange_size_count];
        const int rc = SBSM_CFLANGE_ask_feature(feature, &spec, sizes);
        if (rc != 0) return rc;
        data->profile = spec.profile;
        data->reference = spec.reference;
        data->target = spec.target;
        data->option_0 = spec.option_0;
        data->option_1 = spec.option_1;
        data->option_2 = spec.option_2;
        data->option_3 = spec.option_3;
        kzsm::put_field(data->length_b, spec.texts[sbsm_cflange_width]);
        kzsm_cf::mitre_options_from_host(spec.mitre, &data->mitre);
        // The angles as the host's record holds their texts.
        kzsm::put_field(data->mitre.angle_1, spec.mitre.angle_1);
        kzsm::put_field(data->mitre.angle_2, spec.mitre.angle_2);
        kzsm::put_field(data->mitre.angle_3, spec.mitre.angle_3);
        kzsm_cf::bend_options_from_host(spec, &data->bend_options);
        return rc;
    }
    ZY_CATCH;
}
