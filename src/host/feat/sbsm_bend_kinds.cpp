// The bend and jog kinds (sbsm_bend_kinds.h): a sheet-metal body bent along
// a line, once or twice, by the kernel's bends along lines.
#include "host/feat/sbsm_bend_kinds.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sweep.h"
#include "host/kernel/curves.h"
#include "host/kernel/sheet_metal.h"
#include "host/sbsm/sbsm.h"

namespace {

// The line of a bend's input: a point and its direction.
void sbsm_bend_line(const FEAT_record& f, double point[3], double direction[3]) {
    if (f.inputs.empty() || !CURVE_has_kernel_curve(f.inputs[0].object))
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_no_kernel_body, "the line of the bend is gone");
    const KN::Curve c = CURVE_ask_kernel_curve(f.inputs[0].object);
    if (KN::ask_kind(c) != KN::curve_line) ERROR_raise("sbsm", __LINE__, KN_ERR_degenerate, "the bend's curve is not straight");
    double out[6];
    KN::evaluate(c, 0, 1, out);
    for (int k = 0; k < 3; ++k) {
        point[k] = out[k];
        direction[k] = out[3 + k];
    }
}

const KN::Body& sbsm_bend_body(const FEAT_record& f, KN::Body* held) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(f.body, &shape, &names)) return *shape;
    *held = FEAT_ask_body_shape(f.body);
    return *held;
}

KN::Result sbsm_bend_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_bend_data*>(f.data.get());
    if (!d || v.size() != sbsm_bend_size_count) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a bend without its sizes");
    KN::Body held;
    const KN::Body& body = sbsm_bend_body(f, &held);
    KN::LineBendSpec spec;
    spec.neutral_factor = v[sbsm_bend_ratio];
    const bool jog = f.type == "SB_JOG";
    KN::LineBend b;
    sbsm_bend_line(f, b.point, b.direction);
    b.inner_radius = v[sbsm_bend_radius];
    if (!std::isfinite(b.inner_radius) || b.inner_radius <= 0)
        ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a bend radius of %g", b.inner_radius);
    if (!jog) {
        // option_2: 1 the side of n x d moves, else the other; option_3:
        // the line is the bend's start (1), centre line (2) or end (3).
        b.angle = v[sbsm_bend_value];
        b.flip = d->options[1] != 1;
        const double developed = KN::bend_developed_length(b.angle, b.inner_radius, spec.neutral_factor,
                                                           KN::sheet_thickness_at_line(body, b.point, b.direction));
        switch (d->options[2]) {
            case 1: b.start = 0; break;
            case 2: b.start = -developed / 2; break;
            case 3: b.start = -developed; break;
            default: ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a bend line place of %d", d->options[2]);
        }
        spec.bends = {b};
        return KN::bend_along_lines(body, spec, options);
    }
    // A jog: the line at the first bend's centre; the second bend lifts
    // the moving side's face `length` above the face the line lies on.
    const double t = KN::sheet_thickness_at_line(body, b.point, b.direction);
    const double height = v[sbsm_bend_value];
    const double developed = KN::bend_developed_length(90, b.inner_radius, spec.neutral_factor, t);
    const double web = height - 2 * b.inner_radius - t;
    if (!std::isfinite(height) || web < 0)
        ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a jog of %g is shorter than its two bends", height);
    b.flip = d->options[2] != 1;  // option_3 chooses the side
    b.angle = 90;
    b.start = -developed / 2;
    b.label = "bend 1";
    KN::LineBend second = b;
    second.angle = -90;
    second.start = developed / 2 + web;
    second.label = "bend 2";
    spec.thickness = t;
    spec.bends = {second, b};  // the far one first: the near one carries it
    return KN::bend_along_lines(body, spec, options);
}

void sbsm_bend_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_bend_data&>(data);
    out.PutRef(d.value);
    for (int o : d.options) out.PutI32(o);
    d.bend_options->Write(out);
}

TRX::FeatureDataPtr sbsm_bend_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_bend_data>();
    d->value_pid = in.GetRef();
    for (int& o : d->options) o = in.GetI32();
    d->bend_options.reset(SBSM_BEND_OPTIONSFactory::bend_options_creator(0, 0));
    d->bend_options->Read(in);
    return d;
}

void sbsm_bend_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_bend_data&>(data);
    d.value = pids.TagOf(d.value_pid);
    d.value_pid = 0;
    d.bend_options->Resolve(pids);
}

const bool sbsm_bend_registered = [] {
    for (const char* type : {"SB_BEND", "SB_JOG"}) {
        FeatureKind k;
        k.type = type;
        k.output = feature_output_modify;
        k.build = sbsm_bend_build;
        k.write = sbsm_bend_write;
        k.read = sbsm_bend_read;
        k.resolve = sbsm_bend_resolve;
        k.fingerprint = SWEEP_fingerprint;  // its line as it stands
        FEAT_register_kind(k);
    }
    return true;
}();

}  // namespace
