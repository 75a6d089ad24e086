// The host's newer sheet-metal operations over contours (sbsm_contour.h).
#include "host/sbsm/sbsm_contour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_internal.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host/part/part.h"
#include "host/sketch/sketch.h"
#include "host/so/section.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

std::vector<TRX::UString> contour_texts(const SBSM_cflange_spec& spec, bool secondary) {
    std::vector<TRX::UString> texts;
    for (int i = 0; i < sbsm_cflange_size_count; ++i) {
        const std::string& t = secondary && i == sbsm_cflange_thickness ? std::string(SBSM_pref_names[0]) : spec.texts[i];
        texts.push_back(TRX::UString::FromUtf8(t.c_str()));
    }
    return texts;
}

// The section's curves as inputs (875431 for no section or no curves).
std::vector<TRX::FeatureInput> contour_section_inputs(tag_t section) {
    if (!SC_is_section(section))
        ERROR_raise("sbsm", __LINE__, SBSM_ERR_no_profile_section, "%u is no section", section);
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t c : SC_section_ask_curves(section)) {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_curve;
        in.object = c;
        inputs.push_back(in);
    }
    if (inputs.empty()) ERROR_raise("sbsm", __LINE__, SBSM_ERR_no_profile_section, "the section has no curves");
    return inputs;
}

std::shared_ptr<SBSM_cflange_data> contour_data(const SBSM_cflange_spec& spec, bool secondary) {
    double direction[3];
    if (int rc = SBSM_UTIL_getProfileDirection(spec.profile, &direction[0], &direction[1], &direction[2]))
        ERROR_raise("sbsm", __LINE__, rc, "the profile has no direction");
    auto d = std::make_shared<SBSM_cflange_data>();
    d->secondary = secondary;
    d->section = spec.profile;
    // The contour is swept along the direction of its sketch; the flag
    // says which way round the profile turns about it.
    const std::vector<tag_t> curves = SC_section_ask_curves(spec.profile);
    double sketch_dir[3] = {direction[0], direction[1], direction[2]};
    if (!curves.empty()) SKET_ask_object_direction(SKET_ask_parent_sketch(curves[0]), sketch_dir, false);
    std::copy(sketch_dir, sketch_dir + 3, d->direction);
    d->same_direction = spec.same_direction;
    d->option_0 = spec.option_0;
    d->option_1 = spec.option_1;
    d->option_2 = spec.option_2;
    d->option_3 = spec.option_3;
    d->mitre = spec.mitre;
    d->bend = spec.bend;
    d->reference = spec.reference;
    d->target = spec.target;
    return d;
}

int contour_create(const SBSM_cflange_spec& spec, bool secondary, tag_t* feature) {
    *feature = 0;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = contour_section_inputs(spec.profile);
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        auto d = contour_data(spec, secondary);
        FEAT_record* f = nullptr;
        int rc;
        if (secondary) {
            if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(spec.target)))
                ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is no body to add to", spec.target);
            rc = FEAT_create_tool_feature("SB_SEC_CFLANGE", 1, spec.target, d, contour_texts(spec, true), inputs, &f);
        } else {
            rc = FEAT_create_signed_feature("SB_CFLANGE", 0, d, contour_texts(spec, false), inputs, &f);
        }
        if (rc != 0) return rc;
        *feature = CM_ask_eid_of_object(f);
        return 0;
    });
}

FEAT_record* contour_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    const SBSM_family family = SBSM_ask_contour_family(f);
    if (family != sbsm_base_cflange && family != sbsm_sec_cflange)
        ERROR_raise("sbsm", __LINE__, SBSM_ERR_no_parameters, "%u has no contour flange parameters", feature);
    return f;
}

}  // namespace

SBSM_family SBSM_ask_contour_family(const FEAT_record* f) {
    if (!f) return sbsm_none;
    if (f->type == "SB_SEC_TAB" && dynamic_cast<const SBSM_sec_tab_data*>(f->data.get())) return sbsm_sec_tab;
    if (f->type == "SB_CLCORNER" && dynamic_cast<const SBSM_clcorner_data*>(f->data.get())) return sbsm_closed_corner;
    if (const auto* d = dynamic_cast<const SBSM_cflange_data*>(f->data.get())) {
        if (f->type == "SB_CFLANGE" && !d->secondary) return sbsm_base_cflange;
        if (f->type == "SB_SEC_CFLANGE" && d->secondary) return sbsm_sec_cflange;
    }
    return sbsm_none;
}

// --- Sketches and profiles ----------------------------------------------------------------

bool SKET_ask_object_direction(tag_t sketch, double direction[3], bool) {
    if (!SKET_is_valid_sketch(sketch) || !SKET_ask_feature(sketch)) return false;
    const KN::Frame frame = SKET_ask_frame(sketch);
    std::copy(frame.z, frame.z + 3, direction);
    return true;
}

tag_t SKET_ask_parent_sketch(tag_t curve) {
    if (!curve) return 0;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    if (!o) return 0;
    for (tag_t s : OM_ask_part_objects(o->OwningPart()))
        if (SKET_ask_sketch(s) && SKET_ask_is_member_of_sketch(s, curve)) return s;
    return 0;
}

int SBSM_UTIL_getProfileDirection(tag_t profile, double* x, double* y, double* z) {
    return ERROR_code_of([&] {
        const std::vector<tag_t> curves = SC_section_ask_curves(profile);
        if (curves.empty()) return SBSM_ERR_no_profile_section;
        // Chained as the kernel chains a contour: from the free end of the
        // first curve that has one.
        struct End {
            double a[3], b[3];
            bool used;
        };
        std::vector<End> ends(curves.size());
        for (size_t i = 0; i < curves.size(); ++i) {
            SKET_ask_curve_ends(curves[i], ends[i].a, ends[i].b);
            ends[i].used = false;
        }
        auto same = [](const double* p, const double* q) { return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) <= 1e-6; };
        auto free_end = [&](const double* p, size_t self) {
            for (size_t i = 0; i < ends.size(); ++i)
                if (i != self && (same(ends[i].a, p) || same(ends[i].b, p))) return false;
            return true;
        };
        std::vector<const double*> pts;
        for (size_t i = 0; i < ends.size() && pts.empty(); ++i) {
            if (free_end(ends[i].a, i)) pts.push_back(ends[i].a);
            else if (free_end(ends[i].b, i)) pts.push_back(ends[i].b);
        }
        while (!pts.empty()) {
            bool found = false;
            for (End& e : ends) {
                if (e.used) continue;
                if (same(e.a, pts.back())) pts.push_back(e.b), e.used = found = true;
                else if (same(e.b, pts.back())) pts.push_back(e.a), e.used = found = true;
                if (found) break;
            }
            if (!found) break;
        }
        // The first corner that turns.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            const double* p = pts[i - 1];
            const double* q = pts[i];
            const double* r = pts[i + 1];
            const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, v[3] = {r[0] - q[0], r[1] - q[1], r[2] - q[2]};
            const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const double len = std::hypot(n[0], n[1], n[2]);
            if (len <= 1e-9 * std::hypot(u[0], u[1], u[2]) * std::hypot(v[0], v[1], v[2])) continue;
            *x = n[0] / len;
            *y = n[1] / len;
            *z = n[2] / len;
            return 0;
        }
        double d[3];
        if (!SKET_ask_object_direction(SKET_ask_parent_sketch(curves[0]), d, false)) return SBSM_ERR_no_direction;
        *x = d[0];
        *y = d[1];
        *z = d[2];
        return 0;
    });
}

bool SBSM_UTIL_same_direction(const double a[3], const double b[3]) {
    for (int k = 0; k < 3; ++k)
        if (!(std::abs(a[k] - b[k]) <= 1e-10)) return false;
    return true;
}

// --- Secondary tab --------------------------------------------------------------------------

int SBSM_SEC_TAB_create_feature(tag_t* feature, int, tag_t object, int option_1) {
    *feature = 0;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = SBSM_sketch_curves(object);
        SBSM_PREF_make_preferences(CONTEXT_ask_work_part());
        auto d = std::make_shared<SBSM_sec_tab_data>();
        d->sketch = object;
        const KN::Frame frame = SKET_ask_frame(object);
        std::copy(frame.z, frame.z + 3, d->normal);
        d->option_1 = option_1;
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_signed_feature("SB_SEC_TAB", 1, d, {TRX::UString::FromUtf8(SBSM_pref_names[0])},
                                                  inputs, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_SEC_TAB_edit_feature(tag_t feature, tag_t object, int option_1) {
    return ERROR_code_of([&] {
        FEAT_record* f = SBSM_feature(feature, sbsm_sec_tab);
        const std::vector<TRX::FeatureInput> inputs = SBSM_sketch_curves(object);
        auto d = std::make_shared<SBSM_sec_tab_data>();
        d->sketch = object;
        const KN::Frame frame = SKET_ask_frame(object);
        std::copy(frame.z, frame.z + 3, d->normal);
        d->option_1 = option_1;
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_SEC_TAB_ask_feature(tag_t feature, int* context, tag_t* object, tag_t* second_object, int* option_1) {
    return ERROR_code_of([&] {
        const FEAT_record* f = SBSM_feature(feature, sbsm_sec_tab);
        const auto* d = static_cast<const SBSM_sec_tab_data*>(f->data.get());
        *context = 0;
        *object = d->sketch;
        *second_object = f->body;
        *option_1 = d->option_1;
        return 0;
    });
}

// --- Contour flanges ------------------------------------------------------------------------

namespace {
bool contour_uftests = false;
}

void SBSM_CFLANGE_running_uftests(bool running) { contour_uftests = running; }

int SBSM_CFLANGE_base_create_frec(const SBSM_cflange_spec& spec, tag_t* feature) {
    return contour_create(spec, false, feature);
}

int SBSM_CFLANGE_sec_create_frec(const SBSM_cflange_spec& spec, tag_t* feature) {
    return contour_create(spec, true, feature);
}

int SBSM_CFLANGE_ask_parameters(tag_t feature, bool* same_direction, tag_t* section) {
    *section = 0;
    return ERROR_code_of([&] {
        const FEAT_record* f = contour_feature(feature);
        const auto* d = static_cast<const SBSM_cflange_data*>(f->data.get());
        *same_direction = d->same_direction;
        if (!SC_is_section(d->section)) return SBSM_ERR_no_profile_section;
        *section = d->section;
        return 0;
    });
}

int SBSM_CFLANGE_edit_frec(tag_t feature, const SBSM_cflange_spec& spec) {
    return ERROR_code_of([&] {
        FEAT_record* f = contour_feature(feature);
        const bool secondary = static_cast<const SBSM_cflange_data*>(f->data.get())->secondary;
        const std::vector<TRX::FeatureInput> inputs = contour_section_inputs(spec.profile);
        auto d = contour_data(spec, secondary);
        if (secondary && d->target != f->body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the target is not the flange's body");
        SBSM_set_sizes(f, contour_texts(spec, secondary));
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_CFLANGE_ask_feature(tag_t feature, SBSM_cflange_spec* spec, tag_t sizes[sbsm_cflange_size_count]) {
    return ERROR_code_of([&] {
        const FEAT_record* f = contour_feature(feature);
        const auto* d = static_cast<const SBSM_cflange_data*>(f->data.get());
        spec->profile = d->section;
        spec->reference = d->reference;
        spec->target = d->target;
        spec->option_0 = d->option_0;
        spec->option_1 = d->option_1;
        spec->option_2 = d->option_2;
        spec->option_3 = d->option_3;
        spec->mitre = d->mitre;
        spec->bend = d->bend;
        spec->same_direction = d->same_direction;
        for (int i = 0; i < sbsm_cflange_size_count; ++i) {
            sizes[i] = i < int(f->sizes.size()) ? f->sizes[i] : 0;
            spec->texts[i] = SBSM_expression_text(sizes[i]);
        }
        for (int k = 0; k < 3; ++k) spec->mitre.angle_exp[k] = sizes[sbsm_cflange_angle_1 + k];
        return 0;
    });
}

const SBSM_mitre_data_t* SBSM_CFLANGE_ask_mitre(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const SBSM_family family = SBSM_ask_contour_family(f);
    if (family != sbsm_base_cflange && family != sbsm_sec_cflange) return nullptr;
    return &static_cast<const SBSM_cflange_data*>(f->data.get())->mitre;
}

// --- Closed corner --------------------------------------------------------------------------

namespace {

// The leg end faces of the two flanges nearest each other, by name in
// their body.
struct CornerFaces {
    tag_t body = 0;
    std::string names[2];
    int indices[2] = {-1, -1};
};

CornerFaces corner_faces(const tag_t pair[2]) {
    CornerFaces c;
    std::vector<int> candidates[2];
    for (int k = 0; k < 2; ++k) {
        const FEAT_record* f = CM_ask_object_of_eid(pair[k]);
        if (!f) ERROR_raise("sbsm", __LINE__, SBSM_ERR_not_feature, "%u is no feature", pair[k]);
        if (SBSM_ask_family(f) != sbsm_flange)
            ERROR_raise("sbsm", __LINE__, SBSM_ERR_wrong_class, "%u is no flange", pair[k]);
        if (k == 1 && f->body != c.body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the flanges are not of one body");
        c.body = f->body;
        const TOPO_body& b = TOPO_ask_body(c.body);
        const std::string prefix = FEAT_name_prefix(*f) + ":flange side ";
        for (size_t i = 0; i < b.faces.size(); ++i) {
            const std::string name = TOPO_ask_name(b.faces[i]);
            if (name == prefix + "start" || name == prefix + "end") candidates[k].push_back(int(i));
        }
        if (candidates[k].empty())
            ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "flange %u has no leg end faces", pair[k]);
    }
    const KN::Body shape = FEAT_ask_body_shape(c.body);
    const KN::Topology t = KN::topology(shape);
    double best = 1e300;
    for (int a : candidates[0])
        for (int b : candidates[1]) {
            double ca[3], cb[3], area;
            KN::face_area_centre(t, a, &area, ca);
            KN::face_area_centre(t, b, &area, cb);
            const double d = std::hypot(ca[0] - cb[0], ca[1] - cb[1], ca[2] - cb[2]);
            if (d < best) best = d, c.indices[0] = a, c.indices[1] = b;
        }
    const TOPO_body& b = TOPO_ask_body(c.body);
    for (int k = 0; k < 2; ++k) c.names[k] = TOPO_ask_name(b.faces[c.indices[k]]);
    return c;
}

std::vector<TRX::FeatureInput> corner_inputs(const CornerFaces& c, int edge_count, const tag_t* edges) {
    std::vector<TRX::FeatureInput> inputs;
    for (int k = 0; k < 2; ++k) {
        TRX::FeatureInput in;
        in.kind = TRX::feature_input_face;
        in.object = c.body;
        in.entity = c.names[k];
        inputs.push_back(in);
    }
    if (edge_count < 0 || (edge_count > 0 && !edges))
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "a corner's edges are missing");
    for (int i = 0; i < edge_count; ++i) {
        if (!OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(edges[i])) || TOPO_ask_body_of(edges[i]) != c.body)
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "%u is no edge of the corner's body", edges[i]);
        inputs.push_back(FEAT_input_of_object(edges[i]));
    }
    return inputs;
}

std::vector<TRX::UString> corner_texts(const std::string& first, const std::string& second, const std::string& third) {
    return {TRX::UString::FromUtf8(first.c_str()), TRX::UString::FromUtf8(second.c_str()),
            TRX::UString::FromUtf8(third.c_str())};
}

std::shared_ptr<SBSM_clcorner_data> corner_data(const tag_t pair[2], int option_1, int option_2) {
    auto d = std::make_shared<SBSM_clcorner_data>();
    d->objects[0] = pair[0];
    d->objects[1] = pair[1];
    d->option_1 = option_1;
    d->option_2 = option_2;
    return d;
}

}  // namespace

int SBSM_CLCORNER_create_feature(tag_t* feature, const tag_t pair[2], int edge_count, const tag_t* edges,
                                 int option_1, int option_2, const std::string& first, const std::string& third,
                                 const std::string& second) {
    *feature = 0;
    return ERROR_code_of([&] {
        const CornerFaces c = corner_faces(pair);
        const std::vector<TRX::FeatureInput> inputs = corner_inputs(c, edge_count, edges);
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature("SB_CLCORNER", 1, c.body, corner_data(pair, option_1, option_2),
                                                corner_texts(first, second, third), inputs, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return rc;
    });
}

int SBSM_CLCORNER_edit_feature(tag_t* feature, const tag_t pair[2], int edge_count, const tag_t* edges,
                               int removed_count, const tag_t* removed, int option_1, int option_2,
                               const std::string& first, const std::string& third, const std::string& second) {
    return ERROR_code_of([&] {
        FEAT_record* f = SBSM_feature(*feature, sbsm_closed_corner);
        const auto* old = static_cast<const SBSM_clcorner_data*>(f->data.get());
        CornerFaces c;
        if (pair[0] == old->objects[0] && pair[1] == old->objects[1] && f->inputs.size() >= 2) {
            // The same flanges: the faces it extends are no longer in the
            // body it made; it keeps them by their names.
            c.body = f->body;
            c.names[0] = f->inputs[0].entity;
            c.names[1] = f->inputs[1].entity;
        } else {
            c = corner_faces(pair);
        }
        if (c.body != f->body) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_input, "the flanges are not of its body");
        const std::vector<TRX::FeatureInput> inputs = corner_inputs(c, edge_count, edges);
        auto d = corner_data(pair, option_1, option_2);
        for (int i = 0; i < removed_count && removed; ++i) d->removed.push_back(removed[i]);
        SBSM_set_sizes(f, corner_texts(first, second, third));
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    });
}

int SBSM_CLCORNER_fill_data_from_frec(tag_t feature, SBSM_closed_corner_data_s* record) {
    return ERROR_code_of([&] {
        const FEAT_record* f = SBSM_feature(feature, sbsm_closed_corner);
        const auto* d = static_cast<const SBSM_clcorner_data*>(f->data.get());
        record->object_1 = d->objects[0];
        record->object_2 = d->objects[1];
        record->edges.clear();
        for (size_t i = 2; i < f->inputs.size(); ++i)
            record->edges.push_back(TOPO_ask_edge_of_name(f->inputs[i].object, f->inputs[i].entity));
        record->edge_count = int(record->edges.size());
        record->option_1 = d->option_1;
        record->option_2 = d->option_2;
        record->exp_1 = f->sizes.size() > 0 ? f->sizes[0] : 0;
        record->exp_2 = f->sizes.size() > 1 ? f->sizes[1] : 0;
        record->exp_3 = f->sizes.size() > 2 ? f->sizes[2] : 0;
        return 0;
    });
}

std::vector<tag_t> SBSM_CLCORNER_ask_removed(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (SBSM_ask_family(f) != sbsm_closed_corner) return {};
    return static_cast<const SBSM_clcorner_data*>(f->data.get())->removed;
}

int SBSM_CLCORNER_get_qualified_corner_edge(tag_t object_1, tag_t object_2, bool, tag_t* edge,
                                            std::vector<tag_t>* list, int* count) {
    if (!edge) return SBSM_ERR_null;
    *edge = 0;
    if (count) *count = 0;
    return ERROR_code_of([&] {
        const tag_t pair[2] = {object_1, object_2};
        const CornerFaces c = corner_faces(pair);
        const std::vector<int> found = KN::corner_edges(FEAT_ask_body_shape(c.body), c.indices[0], c.indices[1]);
        const TOPO_body& b = TOPO_ask_body(c.body);
        if (found.empty()) ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "no straight edge at the corner");
        *edge = b.edges[found[0]];
        if (list)
            for (int e : found) list->push_back(b.edges[e]);
        if (count) *count = int(found.size());
        return 0;
    });
}
