// General flanges through plain arguments: the caller's face, lists, texts
// and laws filled into the host's general-flange data, checked, and made
// into a feature under an undo mark (a refusal of the sweep's first attempt
// tries the second); edits give the feature new data for the next update;
// the inquiry hands the data back.  Also the helpers the states and the
// record interface share (zy_modl_genflg_internal.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/spf2_styled.h"
#include "host/flange/genflg.h"
#include "host/legacy/geometry.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_modl_genflg.h"
#include "zy_modl_genflg_internal.h"
#include "zy_modl_law_internal.h"
#include "zy_modl_topo.h"

namespace {

constexpr const char* kGenflgSource = "zy_modl_genflg.cpp";
constexpr int kGenflgTextMax = 1024;
constexpr int kGenflgBadText = 875179;
constexpr int kGenflgWrongBody = 875033;

[[noreturn]] void genflg_raise(int code, const char* message, int shown) {
    ERROR_raise(kGenflgSource, __LINE__, code, message, kGenflgSource, shown);
}

}  // namespace

// --- Shared helpers -------------------------------------------------------------------

namespace zy::genflg {

Mark::Mark() { mark_ = UNDO_QV_set_mark(1, nullptr, &error_); }

Mark::~Mark() {
    if (!mark_) return;
    if (!keep_) UNDO_QV_undo_to_mark(mark_, nullptr);
    UNDO_QV_delete_mark(mark_, nullptr);
}

void Mark::roll_back() {
    if (mark_) UNDO_QV_undo_to_mark(mark_, nullptr);
}

GENFLG_law law_of_parm(const ZY_MODL_parm* parm, bool constant) {
    TRX::UString value;
    std::unique_ptr<MODL_law_t_data> data;
    ZY_MODL__convert_law_parm(parm, &value, &data);
    GENFLG_law law;
    if (data) {
        law.has_law = true;
        law.law = *data;
        return law;
    }
    law.text = value.ToUtf8();
    if (constant) {
        const zy::LawValue v = zy::law_value_of_text(law.text.c_str());
        law.has_law = true;
        law.law = GENFLG__create_constant_td_law(v.value, v.exp);
    }
    return law;
}

void parm_of_law(const GENFLG_law& law, ZY_MODL_parm* parm) {
    std::memset(parm, 0, sizeof *parm);
    if (law.has_law && law.text.empty() && law.law.kind != 0) {
        ZY_MODL__convert_law(0, &law.law, parm);
        return;
    }
    // A value text: its expression's text now, else the text as given.
    const tag_t exp = law.has_law && !law.law.value_exps.empty() ? law.law.value_exps[0] : 0;
    parm->kind = 0;
    zy::law_copy_text(exp && EXP::of_tag(exp) ? EXP::ask_assignment(exp) : law.text, parm->defined_by.value);
}

std::vector<tag_t> objects_of(const string_list* list, bool* has_strings) {
    std::vector<tag_t> out;
    *has_strings = list && list->count > 0;
    if (!*has_strings || !list->sizes || !list->objects) return out;
    int k = 0;
    for (int i = 0; i < list->count; ++i)
        for (int j = 0; j < list->sizes[i]; ++j) out.push_back(list->objects[k++]);
    return out;
}

void list_of(const std::vector<tag_t>& objects, string_list* list) {
    ZY_MODL_init_string_list(list);
    if (objects.empty()) return;
    ZY_MODL_create_string_list(1, int(objects.size()), list);
    list->sizes[0] = int(objects.size());
    list->directions[0] = 1;
    for (size_t i = 0; i < objects.size(); ++i) list->objects[i] = objects[i];
}

bool fits(const char* text, size_t limit) { return !text || strnlen(text, limit + 1) <= limit; }

double checked_value(const std::string& text, bool positive, const char* message) {
    double v = 0;
    const int rc = EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(text.c_str()), &v);
    if (rc != 0 || !std::isfinite(v) || (positive && v <= 1e-10)) genflg_raise(kGenflgBadText, message, kGenflgBadText);
    return v;
}

int validation_code(int status) {
    switch (status) {
        case 0: return 0;
        case 1: return 875086;
        case 2: return 875082;
        case 3: return 875058;
        case 4: return 875083;
        case 5: return 875084;
        case 6: return 875081;
        case 7: return 875105;
        default: return 875230;
    }
}


void raise_empty(int position, const char* message) {
    ERROR_raise(kGenflgSource, __LINE__, zy::arg_code(position), message, kGenflgSource, 0);
}

void set_thickness(GENFLG_t_data_s* d, bool infer, const char* text, tag_t face) {
    if (infer) {
        char value[64];
        std::snprintf(value, sizeof value, "%f", SMDF_infer_thickness(face));
        d->thickness = value;
    } else {
        checked_value(text, true, "In %s: Invalid Thickness : %d");
        d->thickness = text;
    }
    d->thickness_derived = infer;
}

void set_bend_edges(GENFLG_t_data_s* d, const std::vector<tag_t>& edges, tag_t face, tag_t body, int option) {
    const std::vector<tag_t> own = d->bend_edges;  // an edit's: the flange's own edges (it consumed them)
    for (tag_t e : edges) {
        if (std::find(own.begin(), own.end(), e) != own.end()) continue;
        tag_t eb = 0;
        if (ZY_MODL_ask_edge_body(e, &eb) != 0 || eb != body)
            genflg_raise(kGenflgWrongBody, "In %s: Invalid  Bend Edge: %d", 0);
    }
    GENFLG_find_target_faces_from_bend(d, edges, face, option);
}

void set_spine(GENFLG_t_data_s* d, const std::vector<tag_t>& curves) {
    if (GENFLG__check_spine_tags(d, curves) != 0)
        genflg_raise(kGenflgWrongBody, "In %s: Non-G1 Spine Curves: %d", kGenflgWrongBody);
}

void set_section(GENFLG_t_data_s* d, const std::vector<tag_t>& curves) {
    d->mode = 1;
    reset(d);
    for (tag_t c : curves) {
        const int kind = es0017(c);
        if (kind != 1 && kind != 5) genflg_raise(kGenflgWrongBody, "In %s: Invalid  Section Entity: %d", 0);
    }
    d->section = curves;
}

void set_laws(GENFLG_t_data_s* d, int mode, int n, const ZY_MODL_parm* main, const ZY_MODL_parm* const laws[3]) {
    d->mode = mode;
    d->num_entries = n;
    d->main_law = law_of_parm(main, false);
    for (int k = 0; k < 3; ++k) {
        d->laws[k].clear();
        for (int i = 0; i < n; ++i) d->laws[k].push_back(law_of_parm(&laws[k][i], false));
    }
    reset(d);
}

void reset(GENFLG_t_data_s* d) {
    if (d->mode != 1) d->section.clear();
    if (d->mode != 2) d->shaping_faces.clear();
    if (d->mode != 4) d->direction = 0;
    auto constant = [](GENFLG_law* law) {
        if (GENFLG__ask_td_law_parms(*law) != 0) return;
        GENFLG__free_td_law(law);
        const zy::LawValue v = zy::law_value_of_text(law->text.c_str());
        law->has_law = true;
        law->law = GENFLG__create_constant_td_law(v.value, v.exp);
    };
    constant(&d->main_law);
    for (auto& list : d->laws) {
        list.resize(std::max(0, d->num_entries));
        for (GENFLG_law& l : list) constant(&l);
    }
}

}  // namespace zy::genflg

namespace {

using zy::genflg::Mark;

// The plain arguments of a creation or an edit.
struct GenflgArgs {
    tag_t face = 0;
    const string_list *bend_edges = nullptr, *spine = nullptr, *section = nullptr;
    int n = 0;
    int settings[3] = {0, 0, 0};
    const char *thickness = nullptr, *tolerance = nullptr;
    const ZY_MODL_parm *main_law = nullptr, *laws[3] = {nullptr, nullptr, nullptr};
};

// The argument checks create and edit share (positions counted from the
// target face as 1): null required pointers, texts over the limit and
// more law entries than the arrays can be known to hold.
int genflg_check_args(const GenflgArgs& a, int shift) {
    if (!zy::genflg::fits(a.thickness, kGenflgTextMax)) return zy::arg_code(9 + shift);
    if (!a.tolerance || !zy::genflg::fits(a.tolerance, kGenflgTextMax)) return zy::arg_code(10 + shift);
    if (a.n < 0 || a.n > ZY_MODL_GENFLG_MAX_ENTRIES) return zy::arg_code(5 + shift);
    bool strings = false;
    zy::genflg::objects_of(a.section, &strings);
    if (!strings) {  // laws
        if (!a.main_law) return zy::arg_code(11 + shift);
        for (int k = 0; k < 3; ++k)
            if (a.n > 0 && !a.laws[k]) return zy::arg_code(12 + k + shift);
    }
    return 0;
}

// Fills new data from the arguments (the setup of creation and edit);
// raises the code of the first refusal.  An empty list argument with
// strings (no objects in them) gives that argument's position code.
void genflg_setup(const GenflgArgs& a, int shift, GENFLG_t_data_s* d) {
    const char* setup = "In %s: Error from  zy_modl__general_flange_setup_data: %d.";
    const std::string tolerance = a.tolerance;
    zy::genflg::checked_value(tolerance, true, "In %s: Invalid Tolerance : %d");
    if (!a.face) zy::genflg::raise_empty(1 + shift, setup);
    tag_t body = 0;
    if (const int rc = ZY_MODL_ask_face_body(a.face, &body))
        ERROR_raise(kGenflgSource, __LINE__, rc, "In %s: Error from zy_modl__general_flange_setup_data: %d.",
                    kGenflgSource, rc);
    d->target_faces = {a.face};
    d->tolerance = tolerance;
    bool strings = false;
    const std::vector<tag_t> spine = zy::genflg::objects_of(a.spine, &strings);
    d->no_spine = !strings;
    zy::genflg::set_thickness(d, !a.thickness || !*a.thickness, a.thickness, a.face);
    d->settings[0] = a.settings[0];
    const std::vector<tag_t> edges = zy::genflg::objects_of(a.bend_edges, &strings);
    if (strings) {
        if (edges.empty()) zy::genflg::raise_empty(2 + shift, setup);
        zy::genflg::set_bend_edges(d, edges, a.face, body, 0);
    }
    if (!d->no_spine) {
        if (spine.empty()) zy::genflg::raise_empty(3 + shift, setup);
        zy::genflg::set_spine(d, spine);
    }
    const std::vector<tag_t> section = zy::genflg::objects_of(a.section, &strings);
    if (strings) {
        if (section.empty()) zy::genflg::raise_empty(4 + shift, setup);
        zy::genflg::set_section(d, section);
        return;
    }
    zy::genflg::set_laws(d, 0, a.n, a.main_law, a.laws);
    d->settings[1] = a.settings[1];
    d->settings[2] = a.settings[2];
}

bool genflg_retried(int code) {
    for (int c : GENFLG_retry_codes)
        if (c == code) return true;
    return false;
}

}  // namespace

namespace zy::genflg {

// The host's creation with its second attempt: under the caller's mark, a
// refusal of the first attempt that the second may cure rolls back and
// tries it.  0 and the feature, or the code.
FEAT_record* feature_of(zy_tag_t feature) {
    FEAT_record* f = TAG_ask_pointer_of_tag(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    if (!GENFLG_is_a_genflg_frec(f))
        ERROR_raise(kGenflgSource, __LINE__, GENFLG_ERR_not_a, "Selected feature not General Flange %d", GENFLG_ERR_not_a);
    return f;
}

int create_with_retry(const GENFLG_t_data_s& data, Mark& mark, zy_tag_t* feature) {
    FEAT_record* f = nullptr;
    int rc = GENFLG_create_general_flange(data, 0, &f);
    if (genflg_retried(rc)) {
        mark.roll_back();
        rc = GENFLG_create_general_flange(data, 1, &f);
    }
    if (rc) return rc;
    mark.keep();
    *feature = CM_ask_eid_of_object(f);
    return 0;
}

// The host's edit of a general flange with new data, logged for the
// update; the states and the values the data does not carry stay.
int edit_keeping_states(FEAT_record* f, GENFLG_t_data_s* data) {
    GENFLG_t_data_s old;
    if (const int rc = GENFLG_ask_general_flange(f, &old)) return rc;
    data->states = old.states;
    data->next_state = old.next_state;
    return GENFLG_edit_general_flange(*data, f);
}

}  // namespace zy::genflg

ZY_API(cpe) int ZY_MODL_create_general_flange(zy_tag_t target_face, string_list* bend_edges, string_list* spine,
                                              string_list* section, int num_entries, int setting_1, int setting_2,
                                              int setting_3, char* thickness, char* tolerance, ZY_MODL_parm* main_law,
                                              ZY_MODL_parm* laws_1, ZY_MODL_parm* laws_2, ZY_MODL_parm* laws_3,
                                              zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_general_flange");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 15);
    *feature = 0;
    const GenflgArgs a{target_face, bend_edges, spine, section, num_entries, {setting_1, setting_2, setting_3},
                       thickness, tolerance, main_law, {laws_1, laws_2, laws_3}};
    if (const int rc = genflg_check_args(a, 0)) return rc;
    ZY_TRY {
        Mark mark;
        if (mark.error()) return 1055003;
        GENFLG_t_data_s data;
        GENFLG_init_general_flange(&data, nullptr);
        genflg_setup(a, 0, &data);
        return zy::genflg::create_with_retry(data, mark, feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_general_flange(zy_tag_t feature, zy_tag_t target_face, string_list* bend_edges,
                                            string_list* spine, string_list* section, int num_entries, int setting_1,
                                            int setting_2, int setting_3, char* thickness, char* tolerance,
                                            ZY_MODL_parm* main_law, ZY_MODL_parm* laws_1, ZY_MODL_parm* laws_2,
                                            ZY_MODL_parm* laws_3) {
    ZY_TRACE("ZY_MODL_edit_general_flange");
    ZY_CHECK_INIT();
    const GenflgArgs a{target_face, bend_edges, spine, section, num_entries, {setting_1, setting_2, setting_3},
                       thickness, tolerance, main_law, {laws_1, laws_2, laws_3}};
    if (const int rc = genflg_check_args(a, 1)) return rc;
    ZY_TRY {
        Mark mark;
        if (mark.error()) return mark.error();
        FEAT_record* f = zy::genflg::feature_of(feature);
        // Each list given is validated as the host's profile first.
        for (const string_list* list : {section, bend_edges, spine}) {
            bool strings = false;
            const std::vector<tag_t> objects = zy::genflg::objects_of(list, &strings);
            if (!strings) continue;
            if (list == section || list == spine)
                if (const int rc = zy::genflg::validation_code(CMP_validate_strings(objects))) return rc;
        }
        // The arguments over the flange's data: its own bend edges are
        // known to it, the states stay.
        GENFLG_t_data_s data;
        GENFLG_init_general_flange(&data, f);
        if (const int rc = GENFLG_ask_general_flange(f, &data)) return rc;
        genflg_setup(a, 1, &data);
        if (const int rc = zy::genflg::edit_keeping_states(f, &data)) return rc;
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_general_flange(zy_tag_t feature, string_list* bend_edges, string_list* spine,
                                           int* num_entries, int* setting_1, int* setting_2, int* setting_3,
                                           char thickness[133], char tolerance[133], ZY_MODL_parm* main_law,
                                           ZY_MODL_parm* laws_1, ZY_MODL_parm* laws_2, ZY_MODL_parm* laws_3) {
    ZY_TRACE("ZY_MODL_ask_general_flange");
    ZY_CHECK_INIT();
    const void* outs[] = {bend_edges, spine, num_entries, setting_1, setting_2, setting_3, thickness, tolerance, main_law};
    for (int i = 0; i < 9; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 2);
    ZY_TRY {
        Mark mark;
        if (mark.error()) return mark.error();
        GENFLG_t_data_s d;
        if (const int rc = GENFLG_ask_general_flange(zy::genflg::feature_of(feature), &d)) return rc;
        // The law arrays are needed only when there are entries.
        if (d.num_entries > 0) {
            ZY_MODL_parm* arrays[3] = {laws_1, laws_2, laws_3};
            for (int k = 0; k < 3; ++k)
                if (!arrays[k]) return zy::arg_code(11 + k);
        }
        *num_entries = d.num_entries;
        *setting_1 = d.settings[0];
        *setting_2 = d.settings[1];
        *setting_3 = d.settings[2];
        auto copy = [](const std::string& s, char out[133]) {
            const size_t n = std::min(s.size(), size_t(132));
            std::memcpy(out, s.data(), n);
            out[n] = '\0';
        };
        copy(d.thickness, thickness);
        copy(d.tolerance, tolerance);
        zy::genflg::list_of(d.bend_edges, bend_edges);
        zy::genflg::list_of(d.no_spine ? std::vector<tag_t>() : d.spine, spine);
        zy::genflg::parm_of_law(d.main_law, main_law);
        ZY_MODL_parm* arrays[3] = {laws_1, laws_2, laws_3};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < d.num_entries; ++i) zy::genflg::parm_of_law(d.laws[k][i], &arrays[k][i]);
        mark.keep();
        return 0;
    }
    ZY_CATCH;
}
