// The newer sheet-metal flange: its two records, create, edit and ask over
// the host's flange operations, and the free functions of its texts.
#include <cstring>
#include <string>

#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_kzsm.h"
#include "zy_kzsm_internal.h"

namespace {

constexpr int kFlangeNotFlange = 1;  // a feature of another family

char* flange_const(const char* text) { return const_cast<char*>(text); }

// The records as the host's flange spec; a missing text is refused.
int flange_spec_of(const ZY_KZSM_flange_data_t& d, const ZY_KZSM_flange_sketch_data_t& s, SBSM_flange_spec* spec) {
    const char* texts[SBSM_flange_text_count] = {d.exp_0, d.length_1, d.length_2, d.length_3, d.exp_4, d.ratio,
                                                 s.exp_1, s.exp_2,    s.exp_3,    s.exp_4,    s.exp_5};
    for (int i = 0; i < SBSM_flange_text_count; ++i) {
        if (!texts[i]) return SBSM_ERR_null;
        spec->texts[i] = texts[i];
    }
    spec->edge = d.edge;
    spec->reference = d.reference;
    const int options[4] = {d.option_0, d.option_1, d.option_2, d.option_3};
    std::memcpy(spec->options, options, sizeof options);
    spec->switch_1 = d.switch_1 != 0;
    spec->type = s.type;
    spec->option = s.option;
    std::memcpy(spec->point, s.point, sizeof spec->point);
    spec->previous_type = s.previous_type;
    return 0;
}

// Links the flange's texts to the preferences, in the order length_1,
// length_2, length_3, ratio.
void flange_link(ZY_KZSM_flange_data_t* d, const SBSM_preference_s& p) {
    kzsm::link_preference(&d->length_1, d->use_pref_length_1, p.bend_radius);
    kzsm::link_preference(&d->length_2, d->use_pref_length_2, p.relief_width);
    kzsm::link_preference(&d->length_3, d->use_pref_length_3, p.relief_depth);
    kzsm::link_preference(&d->ratio, d->use_pref_ratio, p.neutral_factor);
}

// Which sketch texts a profile type fills with texts of its own.
bool flange_sketch_uses(int type, int text) {
    switch (type) {
        case 0: return text == 1;
        case 1:
        case 2: return text == 1 || text == 2;
        case 3: return text == 1 || text == 4 || text == 5;
        case 4: return text == 1 || text == 2 || text == 3;
        default: return false;
    }
}

}  // namespace

ZY_API(cp) int ZY_KZSM_init_flange_data(ZY_KZSM_flange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_init_flange_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    data->edge = 0;
    data->reference = 0;
    data->exp_0 = flange_const("0.0");
    data->option_0 = 1;
    data->option_1 = 51;
    data->option_2 = 56;
    data->option_3 = 44;
    data->length_1 = flange_const("0.1");
    data->use_pref_length_1 = 0;
    data->length_2 = flange_const("0.1");
    data->use_pref_length_2 = 0;
    data->length_3 = flange_const("0.1");
    data->use_pref_length_3 = 0;
    data->exp_4 = flange_const("0.01");
    data->ratio = flange_const("0.33");
    data->use_pref_ratio = 0;
    data->switch_1 = 0;
    return 0;
}

ZY_API(cp) int ZY_KZSM_init_flange_sketch_data(ZY_KZSM_flange_sketch_data_p_t sketch) {
    ZY_TRACE("ZY_KZSM_init_flange_sketch_data");
    ZY_CHECK_INIT();
    if (!sketch) return SBSM_ERR_null;
    sketch->type = 0;
    sketch->option = 98;
    sketch->exp_1 = sketch->exp_2 = sketch->exp_3 = sketch->exp_4 = sketch->exp_5 = flange_const("0.0");
    sketch->point[0] = sketch->point[1] = sketch->point[2] = 0;
    sketch->previous_type = -101;
    return 0;
}

ZY_API(cp) int ZY_KZSM_create_flange(ZY_KZSM_flange_data_p_t data, ZY_KZSM_flange_sketch_data_p_t sketch,
                                     zy_tag_t** feature) {
    ZY_TRACE("ZY_KZSM_create_flange");
    ZY_CHECK_INIT();
    if (!data || !sketch || !feature) return SBSM_ERR_null;
    ZY_TRY {
        flange_link(data, kzsm::preferences());
        SBSM_flange_spec spec;
        if (const int rc = flange_spec_of(*data, *sketch, &spec)) return rc;
        const int mark = kzsm::set_mark("Create flange");
        tag_t made = 0, t2 = 0, t3 = 0, face = 0;
        const int rc = SBSM_FLANGE_create_flange_sketch(spec, false, &made, &t2, &t3, &face);
        if (rc != 0) {
            // The mark stays in the undo history.
            if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
            return rc;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *feature = kzsm::tag_array(made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_edit_flange(zy_tag_t feature, ZY_KZSM_flange_data_p_t data,
                                   ZY_KZSM_flange_sketch_data_p_t sketch) {
    ZY_TRACE("ZY_KZSM_edit_flange");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data && sketch, sbsm_flange, kFlangeNotFlange, &f)) return rc;
        const SBSM_preference_s prefs = kzsm::preferences();
        SBSM_flange_spec present;
        tag_t t1 = 0, t2 = 0, t3 = 0, thickness_face = 0;
        if (const int rc = SBSM_FLANGE_ask_feature(feature, &present, &t1, &t2, &t3, &thickness_face)) return rc;
        flange_link(data, prefs);
        const int mark = kzsm::set_mark("Edit flange");
        sketch->previous_type = present.type;
        SBSM_flange_spec spec;
        int rc = flange_spec_of(*data, *sketch, &spec);
        if (rc == 0 && data->edge != present.edge) rc = SBSM_FLANGE_get_thickness_face(data->edge, &thickness_face);
        if (rc == 0) rc = SBSM_FLANGE_edit_flange_feature(spec, t1, t2, t3, thickness_face, present.edge, nullptr);
        if (rc == 0) rc = kzsm::apply_edit();
        return kzsm::end_mark(mark, rc);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_ask_flange(zy_tag_t feature, ZY_KZSM_flange_data_p_t data,
                                  ZY_KZSM_flange_sketch_data_p_t sketch) {
    ZY_TRACE("ZY_KZSM_ask_flange");
    ZY_CHECK_INIT();
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = kzsm::check_feature(feature, data && sketch, sbsm_flange, kFlangeNotFlange, &f)) return rc;
        ZY_KZSM_init_flange_data(data);
        ZY_KZSM_init_flange_sketch_data(sketch);
        SBSM_flange_spec spec;
        tag_t t1 = 0, t2 = 0, t3 = 0, face = 0;
        if (const int rc = SBSM_FLANGE_ask_feature(feature, &spec, &t1, &t2, &t3, &face)) return rc;
        data->edge = spec.edge;
        data->reference = spec.reference;
        char** texts[6] = {&data->exp_0, &data->length_1, &data->length_2, &data->length_3, &data->exp_4, &data->ratio};
        for (int i = 0; i < 6; ++i) *texts[i] = kzsm::host_text(spec.texts[i]);
        data->option_0 = spec.options[0];
        data->option_1 = spec.options[1];
        data->option_2 = spec.options[2];
        data->option_3 = spec.options[3];
        data->switch_1 = spec.switch_1;
        sketch->type = spec.type;
        sketch->option = spec.option;
        std::memcpy(sketch->point, spec.point, sizeof sketch->point);
        char** sketch_texts[5] = {&sketch->exp_1, &sketch->exp_2, &sketch->exp_3, &sketch->exp_4, &sketch->exp_5};
        for (int i = 0; i < 5; ++i)
            if (flange_sketch_uses(spec.type, i + 1)) *sketch_texts[i] = kzsm::host_text(spec.texts[6 + i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_KZSM_free_flange_data(ZY_KZSM_flange_data_p_t data) {
    ZY_TRACE("ZY_KZSM_free_flange_data");
    ZY_CHECK_INIT();
    if (!data) return SBSM_ERR_null;
    for (char* text : {data->length_1, data->length_2, data->length_3, data->exp_4, data->ratio, data->exp_0})
        kzsm::free_text(text);
    return 0;
}

ZY_API(cp) int ZY_KZSM_free_flange_sketch_data(ZY_KZSM_flange_sketch_data_p_t sketch) {
    ZY_TRACE("ZY_KZSM_free_flange_sketch_data");
    ZY_CHECK_INIT();
    if (!sketch) return SBSM_ERR_null;
    char* texts[5] = {sketch->exp_1, sketch->exp_2, sketch->exp_3, sketch->exp_4, sketch->exp_5};
    for (int i = 0; i < 5; ++i)
        if (flange_sketch_uses(sketch->type, i + 1)) kzsm::free_text(texts[i]);
    return 0;
}
