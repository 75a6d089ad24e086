// Sweep edits (sweep_edit.h): strings as typed inputs, axis, tolerances.
#include "host/feat/sweep_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/revolve.h"
#include "host/feat/sweep.h"
#include "host/feat/tube.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kSweepEditAngleExtra = "sweep_angle_tolerance";

const FEAT_sweep_data* sweep_edit_data(const FEAT_record* f) {
    return f ? dynamic_cast<const FEAT_sweep_data*>(f->data.get()) : nullptr;
}

const FEAT_sweep_data& sweep_edit_checked(const FEAT_record* f) {
    const FEAT_sweep_data* d = SWEEP_is_a_sweep_frec(f) ? sweep_edit_data(f) : nullptr;
    if (!d) ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_not_a_sweep, "the feature is not a sweep");
    return *d;
}

bool sweep_edit_is_string(const TRX::FeatureInput& in) {
    return in.kind == TRX::feature_input_curve || in.kind == TRX::feature_input_edge;
}

// Whether the type has a section string, a guide string, and needs them.
bool sweep_edit_has_sections(int kind) { return kind != SWEEP_type_tube; }
bool sweep_edit_has_guides(int kind) { return kind == SWEEP_type_path || kind == SWEEP_type_tube; }

tag_t sweep_edit_object(const TRX::FeatureInput& in) {
    return in.kind == TRX::feature_input_edge ? TOPO_ask_edge_of_name(in.object, in.entity) : in.object;
}

std::vector<TRX::FeatureInput> sweep_edit_inputs(const std::vector<tag_t>& objects) {
    std::vector<TRX::FeatureInput> out;
    for (tag_t t : objects) {
        if (!SWEEP_is_string_object(t))
            ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_not_a_string, "object %u cannot stand in a string", t);
        out.push_back(FEAT_input_of_object(t));
    }
    return out;
}

}  // namespace

bool SWEEP_is_a_sweep_frec(const FEAT_record* f) {
    return f && (f->type == "EXTRUDED" || f->type == "REVOLVED" || f->type == "TUBE") && sweep_edit_data(f);
}

int SWEEP_ask_kind(const FEAT_record& f) { return static_cast<int16_t>(sweep_edit_checked(&f).method); }

SWEEP_strings SWEEP_ask_strings(const FEAT_record& f) {
    const FEAT_sweep_data& d = sweep_edit_checked(&f);
    SWEEP_strings out;
    int n = 0;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (!sweep_edit_is_string(in)) continue;
        const bool guide = d.method == SWEEP_type_tube || (d.profile_count > 0 && n >= d.profile_count);
        ++n;
        (guide ? out.guides : out.sections).push_back(sweep_edit_object(in));
    }
    return out;
}

bool SWEEP_is_string_object(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return false;
    if (OM_cast<TRX::SolidEdge>(o)) return true;
    const int type = o->EntityType();
    return (type == CURVE_line_type || type == CURVE_arc_type || type == CURVE_conic_type ||
            type == CURVE_spline_type) &&
           CURVE_has_kernel_curve(object);
}

void SWEEP_set_strings(FEAT_record* f, const SWEEP_strings& s) {
    const FEAT_sweep_data& d = sweep_edit_checked(f);
    const int kind = d.method;
    if ((!s.sections.empty() && !sweep_edit_has_sections(kind)) || (!s.guides.empty() && !sweep_edit_has_guides(kind)))
        ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_not_a_sweep, "a string sweep type %d does not have", kind);
    std::vector<TRX::FeatureInput> sections = sweep_edit_inputs(s.sections);
    std::vector<TRX::FeatureInput> guides = sweep_edit_inputs(s.guides);
    if (sweep_edit_has_sections(kind) && sections.empty())
        ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_no_section, "no section left");
    if (sweep_edit_has_guides(kind) && guides.empty())
        ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_no_guide, "no guide left");
    std::vector<TRX::FeatureInput> inputs = sections;
    inputs.insert(inputs.end(), guides.begin(), guides.end());
    for (const TRX::FeatureInput& in : f->inputs)
        if (!sweep_edit_is_string(in)) inputs.push_back(in);
    FEAT_set_inputs(f, inputs);
    if (kind == SWEEP_type_path && d.profile_count != static_cast<int>(sections.size())) {
        auto nd = std::make_shared<FEAT_sweep_data>(d);
        nd->profile_count = static_cast<int>(sections.size());
        FEAT_set_feature_data(f, nd);
    }
    UPDATE_log_object_to_update(f);
}

int SWEEP_replace_sweep_strings(FEAT_record* f, int n1, const tag_t* a1, int n2, const tag_t* a2, int n3,
                                const tag_t* a3, int n4, const tag_t* a4) {
    try {
        if (!SWEEP_is_a_sweep_frec(f)) return SWEEP_ERR_not_a_sweep;
        SWEEP_strings now = SWEEP_ask_strings(*f);
        auto take = [](std::vector<tag_t>* out, int n, const tag_t* a) {
            if (n < 0 || (n > 0 && !a))
                ERROR_raise("sweep_edit", __LINE__, SWEEP_ERR_not_a_string, "a string of %d objects", n);
            out->insert(out->end(), a, a + n);
        };
        SWEEP_strings s;
        take(&s.sections, n1, a1);
        take(&s.sections, n3, a3);
        take(&s.guides, n2, a2);
        take(&s.guides, n4, a4);
        if (s.sections.empty()) s.sections = now.sections;
        if (s.guides.empty()) s.guides = now.guides;
        SWEEP_set_strings(f, s);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int SWEEP_ask_axis(const FEAT_record& f, tag_t* axis, double point[3], double direction[3], int* error) {
    const FEAT_sweep_data& d = sweep_edit_checked(&f);
    *error = 0;
    *axis = 0;
    std::memcpy(point, d.axis_point, sizeof d.axis_point);
    std::memcpy(direction, d.direction, sizeof d.direction);
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_datum && DATUM_ask_axis(in.object, point, direction)) *axis = in.object;
    switch (d.method) {
        case 107: case 108: case 202: case 203: case 204: case 205: return 0;
        default: return 1;
    }
}

void SWEEP_set_axis(FEAT_record* f, const double point[3], const double direction[3]) {
    const FEAT_sweep_data& d = sweep_edit_checked(f);
    double len = 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(point[i]) || !std::isfinite(direction[i]))
            ERROR_raise("sweep_edit", __LINE__, KN_ERR_degenerate, "an axis not finite");
        len += direction[i] * direction[i];
    }
    if (!(std::sqrt(len) > 1e-10)) ERROR_raise("sweep_edit", __LINE__, KN_ERR_degenerate, "an axis of no length");
    auto nd = std::make_shared<FEAT_sweep_data>(d);
    std::memcpy(nd->axis_point, point, sizeof nd->axis_point);
    std::memcpy(nd->direction, direction, sizeof nd->direction);
    // The feature's own axis from now on: it no longer follows a datum axis.
    std::vector<TRX::FeatureInput> inputs;
    for (const TRX::FeatureInput& in : f->inputs)
        if (in.kind != TRX::feature_input_datum) inputs.push_back(in);
    if (inputs.size() != f->inputs.size()) FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, nd);
    UPDATE_log_object_to_update(f);
}

int SWEEP_set_tolerance(FEAT_record* f, const double tolerances[2]) {
    sweep_edit_checked(f);
    const bool distance_same = f->has_tolerance && f->tolerance == tolerances[0];
    const bool angle_same = SWEEP_ask_angle_tolerance(*f) == tolerances[1];
    if (distance_same && angle_same) return 0;
    OM_note_modify(f);
    f->has_tolerance = true;
    f->tolerance = tolerances[0];
    PART_STORE::Writer w(0);
    w.PutF64(tolerances[1]);
    f->SetExtra(kSweepEditAngleExtra, w.Bytes());
    return 1;
}

double SWEEP_ask_angle_tolerance(const FEAT_record& f) {
    const std::string* bytes = f.Extra(kSweepEditAngleExtra);
    if (!bytes || bytes->size() != sizeof(double)) return 0;
    PART_STORE::Reader r(bytes->data(), bytes->size());
    return r.GetF64();
}
