// The newer sheet-metal base contour flange: an open profile swept into a
// sheet body of its own.
#include <string>

#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_cflange.h"
#include "zy_kzsm_internal.h"

namespace {

// The record's values into the host's spec (profile and direction apart).
void base_cflange_spec(const ZY_KZSM_base_cflange_data_t& d, SBSM_cflange_spec* spec) {
    spec->option_0 = d.option_0;
    spec->option_1 = d.option_1;
    spec->option_2 = d.option_2;
    spec->option_3 = d.option_3;
    spec->texts[sbsm_cflange_thickness] = kzsm::field(d.length_a);
    spec->texts[sbsm_cflange_width] = kzsm::field(d.length_b);
    spec->texts[sbsm_cflange_angle_1] = kzsm::field(d.mitre.angle_1);
    spec->texts[sbsm_cflange_angle_2] = kzsm::field(d.mitre.angle_2);
    spec->texts[sbsm_cflange_angle_3] = kzsm::field(d.mitre.angle_3);
    kzsm_cf::bend_options_to_host(d.bend_options, spec);
}

void base_cflange_link(ZY_KZSM_base_cflange_data_t* d) {
    const SBSM_preference_s p = kzsm::preferences();
    kzsm_cf::link_field(d->length_a, d->use_pref_length_a, p.thickness);
    kzsm_cf::link_bend_options(&d->bend_options, p);
}

}  // namespace

ZY_API(cp) int ZY_KZSM_init_base_cflange_data(ZY_KZSM_base_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_base_cflange_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    const tag_t part = CONTEXT_ask_work_part();
    const bool metric = part && PART_ask_units(part) == 0;
    data->profile = 0;
    kzsm::put_field(data->length_a, metric ? "3.0" : "0.1");
    data->option_0 = 1;
    kzsm::put_field(data->length_b, metric ? "25.4" : "1.0");
    data->option_1 = 1;
    data->option_2 = 13;
    data->option_3 = 57;
    kzsm_cf::init_mitre(&data->mitre);
    kzsm_cf::init_bend_options(&data->bend_options, 53, "0.3333333");
    data->use_pref_length_a = 1;
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_base_cflange(ZY_KZSM_base_cflange_data_p_t data, zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_base_cflange");
    ZY_CHECK_INIT();
    if (!data || !feature) return SBSM_ERR_null;
    ZY_TRY {
        base_cflange_link(data);
        SBSM_cflange_spec spec;
        kzsm_cf::mitre_to_host(data->mitre, false, &spec.mitre);
        const int mark = kzsm::set_mark("Create Base Contour Flange");
        return kzsm_cf::create_after_mark(
            mark, data->profile, &spec,
            [&] {
                base_cflange_spec(*data, &spec);
                // The host keeps the angles as expressions: its texts of
                // the first two are not used.
                spec.mitre.angle_1 = spec.mitre.angle_2 = "Unused";
            },
            [&](tag_t* made) { return SBSM_CFLANGE_base_create_frec(spec, made); }, feature);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_base_cflange(zy_tag_t feature, ZY_KZSM_base_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_edit_base_cflange");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_base_cflange, SBSM_ERR_wrong_class, &f))
            return rc;
        base_cflange_link(data);
        SBSM_cflange_spec spec;
        kzsm_cf::mitre_to_host(data->mitre, false, &spec.mitre);
        const int mark = kzsm::set_mark("Edit base cflange");
        return kzsm_cf::edit_after_mark(mark, feature, &spec, [&] { base_cflange_spec(*data, &spec); });
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_base_cflange(zy_tag_t feature, ZY_KZSM_base_cflange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_ask_base_cflange");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data != nullptr, sbsm_base_cflange, SBSM_ERR_wrong_class, &f))
            return rc;
        if (!CONTEXT_ask_root_part()) return SBSM_ERR_no_root_part;
        SBSM_cflange_spec spec;
        tag_t sizes[sbsm_cflange_size_count];
        const int rc = SBSM_CFLANGE_ask_feature(feature, &spec, sizes);
        if (rc != 0) return rc;
        data->profile = spec.profile;
        data->option_0 = spec.option_0;
        data->option_1 = spec.option_1;
        data->option_2 = spec.option_2;
        data->option_3 = spec.option_3;
        kzsm::put_field(data->length_a, spec.texts[sbsm_cflange_thickness]);
        kzsm::put_field(data->length_b, spec.texts[sbsm_cflange_width]);
        kzsm_cf::mitre_options_from_host(spec.mitre, &data->mitre);
        kzsm::put_field(data->mitre.angle_1, spec.texts[sbsm_cflange_angle_1]);
        kzsm::put_field(data->mitre.angle_2, spec.texts[sbsm_cflange_angle_2]);
        kzsm::put_field(data->mitre.angle_3, spec.texts[sbsm_cflange_angle_3]);
        kzsm_cf::bend_options_from_host(spec, &data->bend_options);
        return rc;
    }
    ZY_CATCH;
}
