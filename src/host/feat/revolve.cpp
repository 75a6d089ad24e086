// The revolved feature kind (REVOLVED) and its sweep builder.  The profile
// is read at every build from its inputs, as the extrusion reads it; the
// side faces are labelled by the input that made them, the faces where a
// partial turn begins and ends "start" and "end".
#include "host/feat/revolve.h"

#include <cmath>
#include <cstring>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/revolve.h"

namespace {

const FEAT_sweep_data& revolve_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const FEAT_sweep_data*>(f.data.get());
    if (!d) ERROR_raise("revolve", __LINE__, KN_ERR_bad_parameter, "%s: no sweep data", f.type.c_str());
    return *d;
}

// Sizes: start angle, end angle (degrees).
KN::Result revolve_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    if (v.size() != 2) ERROR_raise("revolve", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
    const int method = revolve_data_of(f).method;
    const bool trimmed = method == SWEEP_type_revolve_trim1 || method == SWEEP_type_revolve_trim2;
    // A trimmed revolution reads its start angle only.
    if (!trimmed && (!(v[1] > v[0]) || v[1] - v[0] > 360 + 1e-9))
        ERROR_raise("revolve", __LINE__, FEAT_ERR_bad_size, "angles %g to %g", v[0], v[1]);
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    SWEEP_profile_curves(f, &curves, &labels);
    double point[3], direction[3];
    SWEEP_ask_revolution_axis(f, point, direction);
    KN::Result r =
        trimmed ? KN::revolve_to_bounds(curves, labels, point, direction, v[0],
                                        method == SWEEP_type_revolve_trim1 ? KN::extrude_up_to : KN::extrude_between,
                                        SWEEP_trim_bounds(f), "start", "end", o)
                : KN::revolve_curves(curves, labels, point, direction, v[0], v[1], "start", "end", o);
    if (f.sign != 0 && r.body.Kind() != KN::body_solid)
        ERROR_raise("revolve", __LINE__, KN_ERR_degenerate, "an open profile makes a sheet, which cannot be combined");
    return r;
}

const bool revolve_registered = [] {
    FeatureKind k{"REVOLVED", 2, feature_output_tool, {"start", "end", "curve", "edge"}, revolve_build,
                  SWEEP_write_data, SWEEP_read_data};
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

void SWEEP_ask_revolution_axis(const FEAT_record& f, double point[3], double direction[3]) {
    const FEAT_sweep_data& d = revolve_data_of(f);
    std::memcpy(point, d.axis_point, sizeof d.axis_point);
    std::memcpy(direction, d.direction, sizeof d.direction);
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_datum && !DATUM_ask_axis(in.object, point, direction))
            ERROR_raise("revolve", __LINE__, FEAT_ERR_no_object, "the datum axis is gone");
}

int SWEEP_create_revolved_sweeps(int type, const std::vector<SWEEP_string>& profile,
                                 const std::vector<tag_t>& trim_objects, const TRX::UString limits[2],
                                 const TRX::UString offsets[2], bool option_flag_1, bool option_flag_2,
                                 const double region_point[3], const double axis_point[3],
                                 const double direction[3], int sign, std::vector<FEAT_record*>* records) {
    const bool trimmed = type == SWEEP_type_revolve_trim1 || type == SWEEP_type_revolve_trim2;
    if (type != SWEEP_type_revolve && !trimmed) return SWEEP_ERR_bad_trim;
    if (!SWEEP_no_offset(offsets[0]) || !SWEEP_no_offset(offsets[1])) return FEAT_ERR_bad_size;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(direction[i]) || !std::isfinite(region_point[i]) || !std::isfinite(axis_point[i]))
            return FEAT_ERR_bad_value;
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = type;
    std::memcpy(d->direction, direction, sizeof d->direction);
    std::memcpy(d->region_point, region_point, sizeof d->region_point);
    std::memcpy(d->axis_point, axis_point, sizeof d->axis_point);
    d->option_flag_1 = option_flag_1;
    d->option_flag_2 = option_flag_2;
    // The untrimmed revolution reads no trim objects.
    return SWEEP_create_feature("REVOLVED", sign, d, {limits[0], limits[1]}, profile, records,
                                trimmed ? trim_objects : std::vector<tag_t>());
}

