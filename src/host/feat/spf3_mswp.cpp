// Multi-sweep extrusions (spf3.h): the extrusion kind of the sweep service
// (EXTRUDED), its profile holding every section.
#include <memory>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf3.h"
#include "host/feat/sweep.h"
#include "host/feat/sweep_ask.h"
#include "host/feat/sweep_edit.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/update/update.h"

namespace {

std::vector<SWEEP_string> mswp_profile(const MSWP_extrude_data& data) {
    std::vector<SWEEP_string> profile;
    for (const std::vector<tag_t>& s : data.sections) profile.push_back({s, 1});
    return profile;
}

int mswp_check(const MSWP_extrude_data& data) {
    if (data.sections.empty()) return MSWP_ERR_no_section;
    for (const std::vector<tag_t>& s : data.sections)
        if (s.empty()) return MSWP_ERR_no_section;
    return 0;
}

}  // namespace

void MSWP_ext_init_data(MSWP_extrude_data* data) { *data = MSWP_extrude_data(); }

int MSWP_create_and_update_extrude(const MSWP_extrude_data& data, FEAT_record** feature) {
    *feature = nullptr;
    if (const int rc = mswp_check(data)) return rc;
    try {
        const tag_t part = CM__ask_current_part_ptr();
        if (data.sign != 0 && data.target) {
            const uint64_t kernel_body = ES_solid_ask_brakken_tag(data.target);
            if (!kernel_body) return FEAT_ERR_no_kernel_body;
            BREF_set_current_target(part, kernel_body);
        }
        const TRX::UString limits[2] = {TRX::UString::FromUtf8(data.start.c_str()),
                                        TRX::UString::FromUtf8(data.end.c_str())};
        const TRX::UString offsets[2];
        const double region[3] = {0, 0, 0};
        std::vector<FEAT_record*> records;
        const int rc = SWEEP_create_zy_sweeps(SWEEP_type_extrude, mswp_profile(data),
                                              TRX::UString::FromUtf8(data.taper.c_str()), limits, offsets, false,
                                              true, region, data.direction, data.sign, 0, &records);
        if (data.sign != 0 && data.target) BREF_clear_current_target(part);
        if (rc) return rc;
        if (records.size() != 1) return KN_ERR_failure;
        *feature = records.front();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        if (data.sign != 0 && data.target) BREF_clear_current_target(CONTEXT_ask_work_part());
        return e.askCode();
    }
}

bool MSWP_is_extrude(const FEAT_record* f) {
    return f && f->type == "EXTRUDED" && SWEEP_is_a_sweep_frec(f) && SWEEP_ask_kind(*f) == SWEEP_type_extrude;
}

int MSWP_edit_extrude_feature(const MSWP_extrude_data& data, FEAT_record* f) {
    if (!MSWP_is_extrude(f)) return SWEEP_ERR_not_a_sweep;
    if (const int rc = mswp_check(data)) return rc;
    try {
        SWEEP_strings strings;
        for (const std::vector<tag_t>& s : data.sections) strings.sections.insert(strings.sections.end(), s.begin(), s.end());
        SWEEP_set_strings(f, strings);
        const auto* old = dynamic_cast<const FEAT_sweep_data*>(f->data.get());
        auto d = old ? std::make_shared<FEAT_sweep_data>(*old) : std::make_shared<FEAT_sweep_data>();
        for (int i = 0; i < 3; ++i) d->direction[i] = data.direction[i];
        d->profile_count = 0;
        FEAT_set_feature_data(f, d);
        const std::string texts[3] = {data.start, data.end, data.taper};
        for (size_t i = 0; i < 3 && i < f->sizes.size(); ++i) EXP::edit(f->sizes[i], texts[i]);
        UPDATE_log_object_to_update(f);
        UPDATE_do_update();
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int MSWP_extrude_get_frec_data(const FEAT_record* f, MSWP_extrude_data* data) {
    if (!MSWP_is_extrude(f)) return SWEEP_ERR_not_a_sweep;
    SWEEP_analysis a;
    if (const int rc = SWEEP_ask_analysis(CM_ask_eid_of_object(f), &a)) return rc;
    MSWP_ext_init_data(data);
    for (int i = 0; i < 3; ++i) data->direction[i] = a.direction[i];
    data->start = a.limits[0];
    data->end = a.limits[1];
    data->taper = a.taper;
    data->sign = f->sign;
    data->target = f->sign ? f->body : 0;
    // The sections: the profile's outlines, in chain order.
    const double tolerances[4] = {0, 0, 0, 0};
    int outlines = 0, status = 0;
    SWEEP_outline_set* set = nullptr;
    SWEEP_sort_curves(true, 0, static_cast<int>(a.section.size()), a.section.data(), tolerances, &outlines, &set,
                      &status);
    if (status || !set) {
        data->sections = {a.section};
    } else {
        data->sections = set->outlines;
    }
    if (set) SWEEP_delete_outline_lists(set);
    return 0;
}
