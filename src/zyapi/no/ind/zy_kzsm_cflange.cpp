// What the two contour-flange families share (zy_kzsm_cflange.h).
#include "zy_kzsm_cflange.h"

#include <cmath>
#include <string>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/kernel/base.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sketch/sketch.h"
#include "host/undo/undo.h"
#include "host/so/section.h"
#include "zy_kzsm_internal.h"
#include "zy_level.h"

namespace kzsm_cf {

namespace {

const char* cflange_length_default(const char* metric, const char* inch) {
    const tag_t part = CONTEXT_ask_work_part();
    return part && PART_ask_units(part) == 0 ? metric : inch;
}

// Fills a new section with the curves of a sketch's feature: one curve
// rule of the feature (29; 26 at the previous interface level) in a
// sorted collector, chained into the section.
void cflange_section_from_sketch(tag_t sketch, tag_t section) {
    const double tolerance = std::sqrt(KN_distance_tolerance_sq);
    const tag_t feature = SKET_ask_feature(sketch);
    const int rule = zy::at_level(zy::Level::Previous) ? SC_rule_feature_curves_previous : SC_rule_feature_curves;
    const tag_t collector = SC_curve_collector_create(CONTEXT_ask_work_part(), tolerance, rule, feature);
    const int chaining = SC_section_ask_chaining(section);
    try {
        SC_section_add_chain_use(section, collector, tolerance, chaining);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise(__FILE__, __LINE__, SBSM_ERR_section_curves, "the section cannot take the sketch's curves");
    }
}

}  // namespace

void init_bend_options(ZY_KZSM_bend_options_t* b, int option_1, const char* ratio) {
    const char* length = cflange_length_default("3.0", "0.1");
    kzsm::put_field(b->length_1, length);
    b->use_pref_length_1 = 1;
    b->switch_1 = 0;
    b->switch_2 = 0;
    b->option_1 = option_1;
    kzsm::put_field(b->length_2, length);
    b->use_pref_length_2 = 1;
    kzsm::put_field(b->length_3, length);
    b->use_pref_length_3 = 1;
    b->switch_3 = 0;
    b->option_2 = 56;
    kzsm::put_field(b->ratio, ratio);
    b->use_pref_ratio = 1;
}

void init_mitre(ZY_KZSM_mitre_data_t* m) {
    m->option_1 = 44;
    m->option_2 = 77;
    m->option_3 = 77;
    m->option_4 = 4;
    m->option_5 = 4;
    m->option_6 = 79;
    m->option_7 = 79;
    kzsm::put_field(m->angle_1, "-45.0");
    kzsm::put_field(m->angle_2, "-45.0");
    m->option_8 = 80;
    m->option_9 = 175;
    kzsm::put_field(m->angle_3, "0.00");
}

void link_field(char* field, bool use, tag_t preference) {
    if (!use || !preference || !EXP::of_tag(preference)) return;
    kzsm::put_field(field, EXP::dissect(EXP::ask_assignment(preference)).name);
}

void link_bend_options(ZY_KZSM_bend_options_t* b, const SBSM_preference_s& p) {
    link_field(b->length_1, b->use_pref_length_1, p.bend_radius);
    link_field(b->length_2, b->use_pref_length_2, p.relief_width);
    link_field(b->length_3, b->use_pref_length_3, p.relief_depth);
    link_field(b->ratio, b->use_pref_ratio, p.neutral_factor);
}

void mitre_to_host(const ZY_KZSM_mitre_data_t& m, bool secondary, SBSM_mitre_data_t* host) {
    const int base[7] = {m.option_1, m.option_2, m.option_3, m.option_4, m.option_5, m.option_6, m.option_7};
    const int sec[7] = {m.option_1, m.option_2, m.option_3, 4, 4, 79, 79};
    for (int k = 0; k < 7; ++k) host->options[k] = secondary ? sec[k] : base[k];
    host->angle_1 = kzsm::field(m.angle_1);
    host->angle_2 = kzsm::field(m.angle_2);
    host->option_8 = m.option_8;
    host->option_9 = m.option_9;
    host->angle_3 = kzsm::field(m.angle_3);
}

void bend_options_to_host(const ZY_KZSM_bend_options_t& b, SBSM_cflange_spec* spec) {
    spec->texts[sbsm_cflange_radius] = kzsm::field(b.length_1);
    spec->texts[sbsm_cflange_relief_width] = kzsm::field(b.length_2);
    spec->texts[sbsm_cflange_relief_depth] = kzsm::field(b.length_3);
    spec->texts[sbsm_cflange_ratio] = kzsm::field(b.ratio);
    const bool flags[4] = {b.use_pref_length_1 != 0, b.use_pref_length_2 != 0, b.use_pref_length_3 != 0,
                           b.use_pref_ratio != 0};
    for (int k = 0; k < 4; ++k) spec->bend.use_pref[k] = flags[k];
    spec->bend.switch_1 = b.switch_1 != 0;
    spec->bend.switch_2 = b.switch_2 != 0;
    spec->bend.switch_3 = b.switch_3 != 0;
    spec->bend.option_1 = b.option_1;
    spec->bend.option_2 = b.option_2;
}

void bend_options_from_host(const SBSM_cflange_spec& spec, ZY_KZSM_bend_options_t* b) {
    kzsm::put_field(b->length_1, spec.texts[sbsm_cflange_radius]);
    kzsm::put_field(b->length_2, spec.texts[sbsm_cflange_relief_width]);
    kzsm::put_field(b->length_3, spec.texts[sbsm_cflange_relief_depth]);
    kzsm::put_field(b->ratio, spec.texts[sbsm_cflange_ratio]);
    b->use_pref_length_1 = spec.bend.use_pref[0];
    b->use_pref_length_2 = spec.bend.use_pref[1];
    b->use_pref_length_3 = spec.bend.use_pref[2];
    b->use_pref_ratio = spec.bend.use_pref[3];
    b->switch_1 = spec.bend.switch_1;
    b->switch_2 = spec.bend.switch_2;
    b->switch_3 = spec.bend.switch_3;
    b->option_1 = spec.bend.option_1;
    b->option_2 = spec.bend.option_2;
}

void mitre_options_from_host(const SBSM_mitre_data_t& host, ZY_KZSM_mitre_data_t* m) {
    int* options[7] = {&m->option_1, &m->option_2, &m->option_3, &m->option_4, &m->option_5, &m->option_6, &m->option_7};
    for (int k = 0; k < 7; ++k) *options[k] = host.options[k];
    m->option_8 = host.option_8;
    m->option_9 = host.option_9;
}

int profile_and_direction(tag_t profile, tag_t* section, bool* same_direction) {
    double sketch_dir[3];
    if (RM_ask_entity_type(profile) == SKET_sketch_type) {
        if (!SKET_ask_object_direction(profile, sketch_dir, false)) return SBSM_ERR_no_direction;
        *section = SC_section_create(CONTEXT_ask_work_part());
        if (!*section) return SBSM_ERR_no_section;
        cflange_section_from_sketch(profile, *section);
    } else {
        *section = profile;
        const std::vector<tag_t> curves = SC_section_ask_curves(profile);
        const tag_t sketch = curves.empty() ? 0 : SKET_ask_parent_sketch(curves[0]);
        if (!SKET_ask_object_direction(sketch, sketch_dir, false)) return SBSM_ERR_no_direction;
    }
    double p[3];
    if (const int rc = SBSM_UTIL_getProfileDirection(*section, &p[0], &p[1], &p[2])) return rc;
    *same_direction = SBSM_UTIL_same_direction(sketch_dir, p);
    return 0;
}

// The steps after the mark run with a host failure raised inside turned
// into its code: a step gives 0, a code (rolled back), or a code negated
// for an early return that leaves the mark as it is.
int create_after_mark(int mark, tag_t profile, SBSM_cflange_spec* spec, const std::function<void()>& fill,
                      const std::function<int(tag_t*)>& make, zy_tag_t** feature) {
    tag_t made = 0;
    bool called = false;
    const int rc = ERROR_code_of([&] {
        if (const int early = profile_and_direction(profile, &spec->profile, &spec->same_direction)) return -early;
        fill();
        called = true;
        return make(&made);
    });
    if (rc < 0) return -rc;
    if (called) *feature = kzsm::tag_array(rc == 0 ? made : 0);
    if (rc != 0) UNDO_QV_roll_back_and_delete(mark);
    return rc;
}

int edit_after_mark(int mark, tag_t feature, SBSM_cflange_spec* spec, const std::function<void()>& fill) {
    const int rc = ERROR_code_of([&] {
        bool direction = true;
        tag_t section = 0;
        if (const int early = SBSM_CFLANGE_ask_parameters(feature, &direction, &section)) return -early;
        SBSM_cflange_spec present;
        tag_t sizes[sbsm_cflange_size_count];
        if (const int asked = SBSM_CFLANGE_ask_feature(feature, &present, sizes)) return asked;
        fill();
        spec->profile = section;
        spec->same_direction = direction;
        return SBSM_CFLANGE_edit_frec(feature, *spec);
    });
    if (rc < 0) return -rc;
    if (rc != 0) UNDO_QV_roll_back_and_delete(mark);
    return rc;
}

}  // namespace kzsm_cf
