// The analysis of a swept feature (EXTRUDED, REVOLVED, TUBE) for its
// inquiries: limits, taper and offsets as the texts of their expressions
// (a named expression by its name, a feature's own by its formula), the
// profile's objects and curves as they stand, the direction of the sweep.
#include "host/feat/sweep_ask.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/revolve.h"
#include "host/kernel/revolve.h"

namespace {

std::string sweep_ask_text(const FEAT_record& f, size_t i) {
    if (i >= f.sizes.size()) return "0.0";
    const TRX::EXP_expression* e = EXP::of_tag(f.sizes[i]);
    if (!e) return "0.0";
    return e->system ? e->formula : e->name;
}

}  // namespace

bool SWEEP_is_extrusion_type(int method) { return (method >= 100 && method <= 103) || (method >= 105 && method <= 109); }
bool SWEEP_is_revolution_type(int method) { return method >= 200 && method <= 205; }

int SWEEP_ask_analysis(tag_t feature, SWEEP_analysis* out) {
    if (!TAG_ask_pointer_of_tag(feature)) return FEAT_ERR_no_object;
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const auto* d = f ? dynamic_cast<const FEAT_sweep_data*>(f->data.get()) : nullptr;
    if (!d) return SWEEP_ERR_not_a_sweep;
    out->method = d->method;
    const bool revolution = SWEEP_is_revolution_type(d->method);
    out->limits[0] = sweep_ask_text(*f, 0);
    out->limits[1] = sweep_ask_text(*f, 1);
    out->taper = revolution ? "0.0" : sweep_ask_text(*f, 2);
    // Extrusions written before thin walls have no offsets: "0.0".
    out->offsets[0] = revolution ? "0.0" : sweep_ask_text(*f, 3);
    out->offsets[1] = revolution ? "0.0" : sweep_ask_text(*f, 4);
    out->region_given = true;
    std::memcpy(out->region_point, d->region_point, sizeof d->region_point);
    double point[3];
    std::memcpy(out->direction, d->direction, sizeof d->direction);
    if (revolution) SWEEP_ask_revolution_axis(*f, point, out->direction);
    const double n = std::sqrt(out->direction[0] * out->direction[0] + out->direction[1] * out->direction[1] +
                               out->direction[2] * out->direction[2]);
    if (n > 0)
        for (double& c : out->direction) c /= n;
    std::vector<std::string> labels;
    SWEEP_profile_curves(*f, &out->curves, &labels);
    int profile = 0;
    for (const TRX::FeatureInput& in : f->inputs) {
        if (in.kind == TRX::feature_input_curve || in.kind == TRX::feature_input_edge) {
            // A sweep along a path: its path follows the profile's objects.
            if (d->profile_count == 0 || profile++ < d->profile_count) out->section.push_back(FEAT_object_of_input(in));
        }
        else if (in.kind == TRX::feature_input_face && out->trim_faces.size() < 2)
            out->trim_faces.push_back(FEAT_object_of_input(in));
    }
    try {
        bool closed = false;
        KN::chain_curves(out->curves, &closed);
        out->solid = closed;
    } catch (const TRX::Error::Exception&) {
        out->solid = false;
    }
    return 0;
}
