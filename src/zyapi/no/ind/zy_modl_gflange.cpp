// General flanges through one record: the record's target faces, bend
// edges, spine, options and profile filled into the host's general-flange
// data, checked, and made into a feature under an undo mark (the sweep's
// second attempt after a refusal of its first); edits give the feature new
// data for the next update; the inquiry hands out a new record that
// ZY_MODL_free_gflange_data releases.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/flange/genflg.h"
#include "host/law/law.h"
#include "host/sm/sm.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl_genflg.h"
#include "zy_modl_genflg_internal.h"
#include "zy_modl_law_internal.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_so.h"

namespace {

constexpr const char* kGflangeSource = "zy_modl_gflange.cpp";
constexpr int kGflangeBadText = 875179;
constexpr int kGflangeWrongBody = 875033;
constexpr size_t kGflangeTextMax = ZY_MODL_GENFLG_TEXT_SIZE - 1;
constexpr size_t kGflangeExtraMax = 255;  // the inquiry's buffer holds 256 bytes

[[noreturn]] void gflange_raise(int code, const char* message, int shown) {
    ERROR_raise(kGflangeSource, __LINE__, code, message, kGflangeSource, shown);
}

bool gflange_field_ok(const char (&field)[ZY_MODL_GENFLG_TEXT_SIZE]) {
    return std::memchr(field, '\0', sizeof field) != nullptr;
}

// The laws of a law profile (types 0 and 3 share their leading fields).
struct GflangeLaws {
    int n = 0;
    const ZY_MODL_parm* main = nullptr;
    const ZY_MODL_parm* laws[3] = {nullptr, nullptr, nullptr};
    const int* entry_values = nullptr;
};

bool gflange_laws_of(const ZY_MODL_gflange_data_t& d, GflangeLaws* out) {
    if (d.profile_type == 0) {
        const auto* p = static_cast<const ZY_MODL_gflange_law_profile_t*>(d.profile);
        *out = {p->num_entries, p->main_law, {p->laws_1, p->laws_2, p->laws_3}, p->entry_values};
    } else if (d.profile_type == 3) {
        const auto* p = static_cast<const ZY_MODL_gflange_law_direction_profile_t*>(d.profile);
        *out = {p->num_entries, p->main_law, {p->laws_1, p->laws_2, p->laws_3}, p->entry_values};
        if (!p->direction) return false;
    } else {
        return true;
    }
    if (out->n < 0 || out->n > ZY_MODL_GENFLG_MAX_ENTRIES || !out->main) return false;
    for (const ZY_MODL_parm* l : out->laws)
        if (out->n > 0 && !l) return false;
    return out->n == 0 || out->entry_values;
}

// The record's own checks: what it must hold, and texts within their
// fields (the record's 256 characters, the extra text 255).
bool gflange_record_ok(const ZY_MODL_gflange_data_t* d) {
    if (!d || !d->options || !gflange_field_ok(d->thickness)) return false;
    const ZY_MODL_gflange_options_t& o = *d->options;
    if (!gflange_field_ok(o.r_value) || !gflange_field_ok(o.tolerance) || !gflange_field_ok(o.min_sample_points))
        return false;
    if (!zy::genflg::fits(d->extra_text, kGflangeExtraMax)) return false;
    if (d->num_target_faces < 0 || (d->num_target_faces > 0 && !d->target_faces)) return false;
    if (d->profile_type >= 0 && d->profile_type <= 3 && !d->profile) return false;
    if (d->profile_type == 2) {
        const auto* p = static_cast<const ZY_MODL_gflange_face_profile_t*>(d->profile);
        if (p->num_shaping_faces < 0 || (p->num_shaping_faces > 0 && !p->shaping_faces)) return false;
    }
    GflangeLaws laws;
    return gflange_laws_of(*d, &laws);
}

// Fills new data from the record (creation and edit alike).
void gflange_setup(const ZY_MODL_gflange_data_t& r, GENFLG_t_data_s* d) {
    const char* setup = "In %s: Error from  zy_modl__gflange_setup_data: %d.";
    const ZY_MODL_gflange_options_t& o = *r.options;
    zy::genflg::checked_value(o.tolerance, true, "In %s: Invalid Tolerance : %d");
    if (r.num_target_faces == 0) zy::genflg::raise_empty(1, setup);
    tag_t body = 0;
    for (int i = 0; i < r.num_target_faces; ++i) {
        tag_t b = 0;
        if (const int rc = ZY_MODL_ask_face_body(r.target_faces[i], &b))
            ERROR_raise(kGflangeSource, __LINE__, rc, "In %s: Error from zy_modl__gflange_setup_data: %d.",
                        kGflangeSource, rc);
        if (i == 0) body = b;
        else if (b != body) gflange_raise(kGflangeWrongBody, "In %s: Invalid  Target face: %d", 0);
    }
    const tag_t first = r.target_faces[0];
    d->target_faces.assign(r.target_faces, r.target_faces + r.num_target_faces);
    d->tolerance = o.tolerance;
    d->no_spine = o.no_spine != 0;
    zy::genflg::set_thickness(d, o.infer_thickness == 1, r.thickness, first);
    d->extra_text = r.extra_text ? r.extra_text : "";
    if (o.default_r_value == 1) {
        d->default_r_value = true;
        d->r_value = "1.0";
    } else {
        zy::genflg::checked_value(o.r_value, false, "In %s: Invalid r_value : %d");
        d->default_r_value = false;
        d->r_value = o.r_value;
    }
    d->extra_option = o.extra_option;
    zy::genflg::checked_value(o.min_sample_points, true, "In %s: Minimum Sample points : %d");
    d->min_sample_points = o.min_sample_points;
    d->option_mask = (o.mask_value_1 == 1 ? 1 : 0) + (o.mask_value_2 == 1 ? 2 : 0) + (o.mask_value_4 == 1 ? 4 : 0);
    bool strings = false;
    const std::vector<tag_t> edges = zy::genflg::objects_of(r.bend_edges, &strings);
    if (edges.empty()) zy::genflg::raise_empty(1, setup);
    zy::genflg::set_bend_edges(d, edges, first, body, r.bend_option == 1 ? 1 : 0);
    if (!d->no_spine) {
        const std::vector<tag_t> spine = zy::genflg::objects_of(r.spine, &strings);
        if (spine.empty()) zy::genflg::raise_empty(1, setup);
        zy::genflg::set_spine(d, spine);
    }
    GflangeLaws laws;
    gflange_laws_of(r, &laws);
    switch (r.profile_type) {
        case 0:
        case 3: {
            zy::genflg::set_laws(d, r.profile_type == 0 ? 0 : 4, laws.n, laws.main, laws.laws);
            d->entry_values.assign(laws.entry_values, laws.entry_values + laws.n);
            const auto* p = static_cast<const ZY_MODL_gflange_law_profile_t*>(r.profile);
            if (r.profile_type == 0 && p->invert_settings)
                for (int i = 0; i < laws.n; ++i)
                    for (int k : {1, 2}) d->settings[k] = d->settings[k] == 0 ? 1 : 0;
            if (r.profile_type == 3) {
                const auto* q = static_cast<const ZY_MODL_gflange_law_direction_profile_t*>(r.profile);
                double v[3];
                ZY_MODL__convert_vector(q->direction, v);
                tag_t dirr = 0;
                if (const int rc = ZY_SO_create_dirr_doubles(ZY_PART_ask_display_part(), 1, v, &dirr))
                    ERROR_raise(kGflangeSource, __LINE__, rc, "In %s: Error from zy_modl__gflange_setup_data: %d.",
                                kGflangeSource, rc);
                d->direction = dirr;
            }
            break;
        }
        case 1: {
            const auto* p = static_cast<const ZY_MODL_gflange_section_profile_t*>(r.profile);
            d->section_option_1 = p->section_option_1 != 0;
            d->section_option_2 = p->section_option_2 != 0;
            const std::vector<tag_t> section = zy::genflg::objects_of(p->section, &strings);
            if (section.empty()) zy::genflg::raise_empty(1, setup);
            zy::genflg::set_section(d, section);
            break;
        }
        case 2: {
            const auto* p = static_cast<const ZY_MODL_gflange_face_profile_t*>(r.profile);
            if (p->num_shaping_faces == 0) zy::genflg::raise_empty(1, setup);
            d->mode = 2;
            zy::genflg::reset(d);
            for (int i = 0; i < p->num_shaping_faces; ++i) {
                tag_t b = 0;
                if (const int rc = ZY_MODL_ask_face_body(p->shaping_faces[i], &b))
                    ERROR_raise(kGflangeSource, __LINE__, rc, "In %s: Error from zy_modl__gflange_setup_data: %d.",
                                kGflangeSource, rc);
                if (b == body) gflange_raise(kGflangeWrongBody, "In %s: Invalid  Shaping face: %d", 0);
            }
            d->shaping_faces.assign(p->shaping_faces, p->shaping_faces + p->num_shaping_faces);
            break;
        }
        default: break;  // no profile
    }
}

// --- The inquiry's record ---------------------------------------------------------------

template <class T>
T* gflange_new(size_t count = 1) {
    auto* p = static_cast<T*>(SM_alloc(sizeof(T) * (count ? count : 1)));
    std::memset(static_cast<void*>(p), 0, sizeof(T) * (count ? count : 1));
    return p;
}

void gflange_copy(const std::string& text, char* field, size_t size) {
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

string_list* gflange_list(const std::vector<tag_t>& objects) {
    auto* list = gflange_new<string_list>();
    zy::genflg::list_of(objects, list);
    return list;
}

// The law profile's leading fields (types 0 and 3).
template <class P>
void gflange_fill_laws(const GENFLG_t_data_s& d, P* p) {
    p->num_entries = d.num_entries;
    p->main_law = gflange_new<ZY_MODL_parm>();
    zy::genflg::parm_of_law(d.main_law, p->main_law);
    ZY_MODL_parm** arrays[3] = {&p->laws_1, &p->laws_2, &p->laws_3};
    for (int k = 0; k < 3; ++k) {
        *arrays[k] = gflange_new<ZY_MODL_parm>(d.num_entries);
        for (int i = 0; i < d.num_entries; ++i) zy::genflg::parm_of_law(d.laws[k][i], &(*arrays[k])[i]);
    }
    p->entry_values = gflange_new<int>(d.num_entries);
    for (int i = 0; i < d.num_entries && i < int(d.entry_values.size()); ++i) p->entry_values[i] = d.entry_values[i];
    p->invert_settings = d.settings[1] != 0 ? 1 : 0;
}

void gflange_fill(const GENFLG_t_data_s& d, ZY_MODL_gflange_data_t* r) {
    r->bend_edges = gflange_list(d.bend_edges);
    r->spine = gflange_list(d.no_spine ? std::vector<tag_t>() : d.spine);
    r->bend_option = d.bend_option != 0 ? 1 : 0;
    r->num_target_faces = int(d.target_faces.size());
    r->target_faces = gflange_new<zy_tag_t>(d.target_faces.size());
    for (size_t i = 0; i < d.target_faces.size(); ++i) r->target_faces[i] = d.target_faces[i];
    r->extra_text = gflange_new<char>(256);
    gflange_copy(d.extra_text, r->extra_text, 256);
    gflange_copy(d.thickness, r->thickness, sizeof r->thickness);
    ZY_MODL_gflange_options_t* o = r->options = gflange_new<ZY_MODL_gflange_options_t>();
    o->infer_thickness = d.thickness_derived ? 1 : 0;
    o->no_spine = d.no_spine ? 1 : 0;
    o->default_r_value = d.default_r_value ? 1 : 0;
    o->extra_option = d.extra_option != 0 ? 1 : 0;
    gflange_copy(d.r_value, o->r_value, sizeof o->r_value);
    gflange_copy(d.tolerance, o->tolerance, sizeof o->tolerance);
    gflange_copy(d.min_sample_points, o->min_sample_points, sizeof o->min_sample_points);
    if (d.option_mask < 8) {
        o->mask_value_1 = (d.option_mask & 1) ? 1 : 0;
        o->mask_value_2 = (d.option_mask & 2) ? 1 : 0;
        o->mask_value_4 = (d.option_mask & 4) ? 1 : 0;
    }
    switch (d.mode) {
        case 0: {
            r->profile_type = 0;
            auto* p = gflange_new<ZY_MODL_gflange_law_profile_t>();
            r->profile = p;
            gflange_fill_laws(d, p);
            break;
        }
        case 1: {
            r->profile_type = 1;
            auto* p = gflange_new<ZY_MODL_gflange_section_profile_t>();
            r->profile = p;
            int status = 0;
            const std::vector<LAW_chain> loops = LAW_chain_section({d.section}, &status);
            if (status != 0 || loops.empty())
                ERROR_raise(kGflangeSource, __LINE__, GENFLG_ERR_no_loop, "Cannot create loop from selected curves");
            p->section = gflange_list(d.section);
            p->section_option_1 = d.section_option_1 ? 1 : 0;
            p->section_option_2 = d.section_option_2 ? 1 : 0;
            break;
        }
        case 2: {
            r->profile_type = 2;
            auto* p = gflange_new<ZY_MODL_gflange_face_profile_t>();
            r->profile = p;
            p->num_shaping_faces = int(d.shaping_faces.size());
            p->shaping_faces = gflange_new<zy_tag_t>(d.shaping_faces.size());
            for (size_t i = 0; i < d.shaping_faces.size(); ++i) p->shaping_faces[i] = d.shaping_faces[i];
            break;
        }
        case 4: {
            r->profile_type = 3;
            auto* p = gflange_new<ZY_MODL_gflange_law_direction_profile_t>();
            r->profile = p;
            gflange_fill_laws(d, p);
            double v[3] = {0, 0, 0};
            if (const int rc = ZY_SO_ask_direction_of_dirr(d.direction, v))
                ERROR_raise(kGflangeSource, __LINE__, rc, "In %s: Error from zy_modl__gflange_ask_data : %d",
                            kGflangeSource, rc);
            p->direction = gflange_new<ZY_MODL_vector>();
            ZY_MODL__init_vector(v, p->direction);
            break;
        }
        default: r->profile_type = -1; break;  // a mode this interface never sets: no profile
    }
}

// Releases a block the host handed out; anything else is left alone.
template <class T>
void gflange_release(T*& p) {
    if (p && SM_is_host_block(p)) SM_free(p);
    p = nullptr;
}

void gflange_release_list(string_list*& list) {
    if (list && SM_is_host_block(list)) {
        ZY_MODL_free_string_list(list);
        SM_free(list);
    }
    list = nullptr;
}

template <class P>
void gflange_release_laws(P* p) {
    for (ZY_MODL_parm** laws : {&p->laws_1, &p->laws_2, &p->laws_3}) {
        if (*laws && SM_is_host_block(*laws))
            for (int i = 0; i < p->num_entries; ++i) ZY_MODL__free_law_parm(&(*laws)[i]);
        gflange_release(*laws);
    }
    if (p->main_law && SM_is_host_block(p->main_law)) ZY_MODL__free_law_parm(p->main_law);
    gflange_release(p->main_law);
    gflange_release(p->entry_values);
}

void gflange_release_record(ZY_MODL_gflange_data_t* r) {
    gflange_release_list(r->bend_edges);
    gflange_release_list(r->spine);
    gflange_release(r->target_faces);
    gflange_release(r->extra_text);
    gflange_release(r->options);
    if (r->profile && SM_is_host_block(r->profile)) {
        switch (r->profile_type) {
            case 0: gflange_release_laws(static_cast<ZY_MODL_gflange_law_profile_t*>(r->profile)); break;
            case 1: gflange_release_list(static_cast<ZY_MODL_gflange_section_profile_t*>(r->profile)->section); break;
            case 2: gflange_release(static_cast<ZY_MODL_gflange_face_profile_t*>(r->profile)->shaping_faces); break;
            case 3: {
                auto* p = static_cast<ZY_MODL_gflange_law_direction_profile_t*>(r->profile);
                gflange_release_laws(p);
                gflange_release(p->direction);
                break;
            }
            default: break;
        }
    }
    gflange_release(r->profile);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_gflange(const ZY_MODL_gflange_data_t* data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_gflange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = 0;
    ZY_CHECK_ARG(gflange_record_ok(data), 1);
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return 1055003;
        GENFLG_t_data_s d;
        GENFLG_init_general_flange(&d, nullptr);
        gflange_setup(*data, &d);
        return zy::genflg::create_with_retry(d, mark, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_gflange(zy_tag_t feature, const ZY_MODL_gflange_data_t* data) {
    ZY_TRACE("ZY_MODL_edit_gflange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(gflange_record_ok(data), 2);
    ZY_TRY {
        zy::genflg::Mark mark;
        if (mark.error()) return 1055003;
        FEAT_record* f = zy::genflg::feature_of(feature);
        // The record over the flange's data: what it does not carry (the
        // settings, the states) stays.
        GENFLG_t_data_s d;
        GENFLG_init_general_flange(&d, f);
        if (const int rc = GENFLG_ask_general_flange(f, &d)) return rc;
        gflange_setup(*data, &d);
        if (const int rc = zy::genflg::edit_keeping_states(f, &d)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_gflange(zy_tag_t feature, ZY_MODL_gflange_data_t** data) {
    ZY_TRACE("ZY_MODL_ask_gflange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    *data = nullptr;
    ZY_MODL_gflange_data_t* r = nullptr;
    const int rc = [&]() -> int {
        ZY_TRY {
            zy::genflg::Mark mark;
            if (mark.error()) return 1055003;
            GENFLG_t_data_s d;
            if (const int code = GENFLG_ask_general_flange(zy::genflg::feature_of(feature), &d)) return code;
            r = gflange_new<ZY_MODL_gflange_data_t>();
            gflange_fill(d, r);
            mark.keep();
            return 0;
        }
        ZY_CATCH;
    }();
    if (rc != 0 && r) {  // a failure hands out nothing
        gflange_release_record(r);
        SM_free(r);
        r = nullptr;
    }
    *data = r;
    return rc;
}

ZY_API(cpe) int ZY_MODL_free_gflange_data(ZY_MODL_gflange_data_t* data) {
    ZY_TRACE("ZY_MODL_free_gflange_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        gflange_release_record(data);
        if (SM_is_host_block(data)) SM_free(data);
        return 0;
    }
    ZY_CATCH;
}
