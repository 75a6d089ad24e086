// Bridge-curve features: the kind "BRDGCRV", its data, solve and
// fingerprint, the record's checks, and the host's services over it.
#include "host/curve/brdgcrv.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/ocf.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/curve_features.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kBrdgType = "BRDGCRV";

struct BrdgData : TRX::FeatureData {
    int method = 0, option = 0, shape_kind = 0;
    int directions[2] = {-1, -1};
    unsigned char has_point[2] = {0, 0};
    double distance_tolerance = 0, angle_tolerance = 0;
};

const BrdgData* brdg_data(const FEAT_record& f) { return dynamic_cast<const BrdgData*>(f.data.get()); }

void brdg_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const BrdgData&>(data);
    for (int v : {d.method, d.option, d.shape_kind, d.directions[0], d.directions[1]}) out.PutI32(v);
    out.PutBool(d.has_point[0] != 0);
    out.PutBool(d.has_point[1] != 0);
    out.PutF64(d.distance_tolerance);
    out.PutF64(d.angle_tolerance);
}

TRX::FeatureDataPtr brdg_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<BrdgData>();
    for (int* v : {&d->method, &d->option, &d->shape_kind, &d->directions[0], &d->directions[1]}) *v = in.GetI32();
    d->has_point[0] = in.GetBool() ? 1 : 0;
    d->has_point[1] = in.GetBool() ? 1 : 0;
    d->distance_tolerance = in.GetF64();
    d->angle_tolerance = in.GetF64();
    if (d->method < 0 || d->method > 5) return nullptr;
    return d;
}

// The number of shape texts a method keeps.
size_t brdg_shape_count(int method) { return method == 4 ? 0 : method == 5 ? 1 : 2; }

// Inputs: the two curves, the third (method 4), then the given points.
size_t brdg_point_input(const BrdgData& d, int end) {
    size_t at = d.method == 4 ? 3 : 2;
    if (end == 1 && d.has_point[0]) ++at;
    return at;
}

tag_t brdg_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

double brdg_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The fraction of the curve's range at its point closest to `xyz`.
double brdg_fraction_at(const KN::Curve& c, const double xyz[3]) {
    const KN::Range r = KN::ask_range(c);
    const KN::Closest near = KN::closest_point(c, xyz);
    if (!(r.end > r.start)) return 0;
    return std::fmin(1, std::fmax(0, (near.parameter - r.start) / (r.end - r.start)));
}

// The values of the sizes: the feature's expressions once it has them,
// else those of the record being made.
thread_local const std::vector<double>* brdg_making_values = nullptr;

std::vector<double> brdg_values(const FEAT_record& f) {
    std::vector<double> v;
    if (!f.sizes.empty()) {
        for (tag_t e : f.sizes) v.push_back(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    } else if (brdg_making_values) {
        v = *brdg_making_values;
    }
    return v;
}

// The magnitudes at the two ends (multiples of the chord) of a cubic
// bridge whose middle comes nearest `target`; 1 when its tangents agree.
double brdg_magnitude_towards(const KN::BridgeEnd& a, const KN::BridgeEnd& b, const double target[3]) {
    double ua[3], ub[3], chord[3], base[3], w[3];
    const double la = std::sqrt(brdg_dot(a.derivative, a.derivative)), lb = std::sqrt(brdg_dot(b.derivative, b.derivative));
    for (int k = 0; k < 3; ++k) {
        ua[k] = a.derivative[k] / la;
        ub[k] = b.derivative[k] / lb;
        chord[k] = b.point[k] - a.point[k];
        base[k] = (a.point[k] + b.point[k]) / 2;
    }
    const double len = std::sqrt(brdg_dot(chord, chord));
    // The cubic's middle: (A + B) / 2 + m len (ua - ub) / 8.
    for (int k = 0; k < 3; ++k) w[k] = len * (ua[k] - ub[k]) / 8;
    const double ww = brdg_dot(w, w);
    if (!(ww > 1e-18)) return 1;
    double off[3];
    for (int k = 0; k < 3; ++k) off[k] = target[k] - base[k];
    const double m = brdg_dot(off, w) / ww;
    return std::fmax(0.05, std::fmin(m, 20.0));
}

// The magnitudes of the conic-shaped bridge of value rho: its inner
// control points at 4 rho / 3 of the way to where the tangent lines meet
// (nearest), which at 0.5 is the parabola through that point.
void brdg_rho_magnitudes(const KN::BridgeEnd& a, const KN::BridgeEnd& b, double rho, double m[2]) {
    double ua[3], ub[3], w0[3], chord[3];
    const double la = std::sqrt(brdg_dot(a.derivative, a.derivative)), lb = std::sqrt(brdg_dot(b.derivative, b.derivative));
    for (int k = 0; k < 3; ++k) {
        ua[k] = a.derivative[k] / la;
        ub[k] = b.derivative[k] / lb;
        w0[k] = a.point[k] - b.point[k];
        chord[k] = -w0[k];
    }
    const double len = std::sqrt(brdg_dot(chord, chord));
    // Closest points of A + s ua and B - u ub.
    const double bb = -brdg_dot(ua, ub), d = brdg_dot(ua, w0), e = -brdg_dot(ub, w0);
    const double den = 1 - bb * bb;
    double s = len / 2, u = len / 2;
    if (den > 1e-12) {
        s = (bb * e - d) / den;
        u = (e - bb * d) / den;
    }
    if (!(s > 1e-9 * len) || !(u > 1e-9 * len)) s = u = len / 2;
    m[0] = 4 * rho * s / len;
    m[1] = 4 * rho * u / len;
}

void brdg_solve(FEAT_record& f) {
    const BrdgData* d = brdg_data(f);
    if (!d) ERROR_raise("brdgcrv", __LINE__, BRDGCRV_ERR_not_bridge, "not a bridge-curve feature");
    const std::vector<double> v = brdg_values(f);
    if (v.size() < 2 + brdg_shape_count(d->method)) ERROR_raise("brdgcrv", __LINE__, FEAT_ERR_bad_input, "no sizes");
    for (double x : v)
        if (!std::isfinite(x)) ERROR_raise("brdgcrv", __LINE__, FEAT_ERR_bad_input, "a size is gone");
    KN::BridgeEnd ends[2];
    for (int i = 0; i < 2; ++i) {
        const tag_t c = brdg_input(f, static_cast<size_t>(i));
        if (!c || !CURVE_has_kernel_curve(c))
            ERROR_raise("brdgcrv", __LINE__, FEAT_ERR_bad_input, "curve %d is gone", i + 1);
        const KN::Curve curve = CURVE_ask_kernel_curve(c);
        double fraction = v[static_cast<size_t>(i)] * 0.01;
        if (d->has_point[i]) {
            const tag_t p = brdg_input(f, brdg_point_input(*d, i));
            if (!p) ERROR_raise("brdgcrv", __LINE__, FEAT_ERR_bad_input, "point %d is gone", i + 1);
            double xyz[3];
            ES_ask_coordinates_of_point(p, xyz);
            fraction = brdg_fraction_at(curve, xyz);
        }
        const KN::Range r = KN::ask_range(curve);
        double e[9];
        KN::evaluate(curve, r.start + fraction * (r.end - r.start), 2, e);
        const double sign = d->directions[i] == 1 ? -1 : 1;
        const double s2 = brdg_dot(e + 3, e + 3);
        if (!(s2 > 0)) ERROR_raise("brdgcrv", __LINE__, BRDGCRV_ERR_failed, "curve %d has no tangent there", i + 1);
        const double along = brdg_dot(e + 3, e + 6) / s2;
        for (int k = 0; k < 3; ++k) {
            ends[i].point[k] = e[k];
            ends[i].derivative[k] = sign * e[3 + k];
            ends[i].curvature[k] = (e[6 + k] - along * e[3 + k]) / s2;
        }
    }
    const double a = d->method == 4 ? 0 : v[2], b = brdg_shape_count(d->method) > 1 ? v[3] : 0;
    switch (d->method) {
        case 0:
        case 2:
            ends[0].magnitude = a;
            ends[1].magnitude = b;
            break;
        case 1:
        case 3:
            ends[0].magnitude = 2 * (a * 0.01) * (b * 0.01);
            ends[1].magnitude = 2 * (a * 0.01) * (1 - b * 0.01);
            break;
        case 4: {
            const tag_t third = brdg_input(f, 2);
            if (!third || !CURVE_has_kernel_curve(third))
                ERROR_raise("brdgcrv", __LINE__, FEAT_ERR_bad_input, "the third curve is gone");
            const KN::Curve t = CURVE_ask_kernel_curve(third);
            const KN::Range r = KN::ask_range(t);
            double mid[3];
            KN::evaluate(t, (r.start + r.end) / 2, 0, mid);
            ends[0].magnitude = ends[1].magnitude = brdg_magnitude_towards(ends[0], ends[1], mid);
            break;
        }
        default: {
            double m[2];
            brdg_rho_magnitudes(ends[0], ends[1], a, m);
            ends[0].magnitude = m[0];
            ends[1].magnitude = m[1];
        }
    }
    // Curvature continuity: methods 2 and 3 (method 3's option: 0 both
    // ends, 1 the first, 2 the second).
    ends[0].match_curvature = d->method == 2 || (d->method == 3 && d->option != 2);
    ends[1].match_curvature = d->method == 2 || (d->method == 3 && d->option != 1);
    KN::Curve bridge;
    try {
        bridge = KN::bridge_curve(ends[0], ends[1]);
    } catch (const std::exception&) {
        ERROR_raise("brdgcrv", __LINE__, BRDGCRV_ERR_failed, "the ends coincide or have no tangent");
    }
    CURVE_give_feature_outputs(f, {bridge});
}

std::string brdg_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const BrdgData* d = brdg_data(f);
    if (!d) return w.Bytes();
    brdg_write(*d, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool brdg_registered = [] {
    FeatureKind k;
    k.type = kBrdgType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = brdg_write;
    k.read = brdg_read;
    k.solve = brdg_solve;
    k.fingerprint = brdg_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* brdg_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && brdg_data(*f) ? f : nullptr;
}

std::shared_ptr<BrdgData> brdg_data_of(const BRDGCRV_s& r, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<BrdgData>();
    d->method = r.method;
    d->option = r.method == 3 ? r.option : 0;
    d->shape_kind = r.shape_kind;
    for (int i = 0; i < 2; ++i) {
        d->directions[i] = r.directions[i];
        d->has_point[i] = r.points[i] ? 1 : 0;
    }
    d->distance_tolerance = r.distance_tolerance;
    d->angle_tolerance = r.angle_tolerance;
    inputs->push_back(CURVE_feature_input(r.curves[0]));
    inputs->push_back(CURVE_feature_input(r.curves[1]));
    if (r.method == 4) inputs->push_back(CURVE_feature_input(r.curves[2]));
    for (tag_t p : r.points)
        if (p) inputs->push_back(CURVE_feature_input(p));
    return d;
}

std::vector<std::string> brdg_texts(const BRDGCRV_s& r) {
    std::vector<std::string> t = {r.positions[0], r.positions[1]};
    for (size_t i = 0; i < brdg_shape_count(r.method); ++i) t.push_back(r.shapes[i]);
    return t;
}

std::vector<double> brdg_record_values(const BRDGCRV_s& r) {
    std::vector<double> v = {r.position_values[0] * 100, r.position_values[1] * 100};
    for (size_t i = 0; i < brdg_shape_count(r.method); ++i) v.push_back(r.shape_values[i]);
    return v;
}

// A string's single curve and its check.
bool brdg_is_open_spline_or_edge(tag_t t) {
    const int type = RM_ask_entity_type(t);
    if (type != CURVE_spline_type && !(type == 70 && OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(t)))) return false;
    return !KN::is_closed(CURVE_ask_kernel_curve(t));
}

}  // namespace

tag_t BRDGCRV_single_curve(int count, const tag_t* objects) {
    if (count != 1 || !objects || !objects[0]) return 0;
    const tag_t t = objects[0];
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o || !CURVE_has_kernel_curve(t) || SO_is_so(t)) return 0;
    const int type = RM_ask_entity_type(t);
    const bool curve = type == CURVE_line_type || type == CURVE_arc_type || type == CURVE_conic_type ||
                       type == CURVE_spline_type;
    return curve || OM_cast<TRX::SolidEdge>(o) ? t : 0;
}

int BRDGCRV_check_and_convert(BRDGCRV_s* r, tag_t part) {
    if (r->method < 0 || r->method > 5) return BRDGCRV_ERR_bad_method;
    if (!r->curves[0]) return BRDGCRV_ERR_curve_1;
    if (!r->curves[1]) return BRDGCRV_ERR_curve_2;
    if (r->method == 4 && (!r->curves[2] || !brdg_is_open_spline_or_edge(r->curves[2]))) return BRDGCRV_ERR_curve_3;
    if (r->method != 4) r->curves[2] = 0;
    for (size_t i = 0; i < brdg_shape_count(r->method); ++i)
        if (OCF_evaluate_text(part, r->shapes[i], &r->shape_values[i])) return BRDGCRV_ERR_shape;
    if (r->method == 5) {
        if (r->shape_values[0] < 0.01 || r->shape_values[0] > 0.99) return BRDGCRV_ERR_shape_range;
    } else if (r->method == 0 || r->method == 2) {
        // Tangent magnitudes: a bridge needs both above 0.
        if (!(r->shape_values[0] > 0) || !(r->shape_values[1] > 0)) return BRDGCRV_ERR_shape;
    } else if (r->method == 1 || r->method == 3) {
        // Depth above 0 up to 100, skew strictly between 0 and 100.
        if (!(r->shape_values[0] > 0 && r->shape_values[0] <= 100) ||
            !(r->shape_values[1] > 0 && r->shape_values[1] < 100))
            return BRDGCRV_ERR_shape;
    }
    for (int i = 0; i < 2; ++i) {
        double v = 0;
        if (OCF_evaluate_text(part, r->positions[i], &v)) return BRDGCRV_ERR_position;
        if (v < 0 || v > 100) return BRDGCRV_ERR_position_range;
        r->position_values[i] = v * 0.01;
    }
    const FEAT_record* edited = r->feature ? CM_ask_object_of_eid(r->feature) : nullptr;
    for (tag_t p : r->points) {
        if (!p) continue;
        if (!TAG_ask_pointer_of_tag(p) || RM_ask_entity_type(p) != CURVE_point_type) return BRDGCRV_ERR_not_point;
        size_t at = 0;
        const FEAT_record* maker = CURVE_ask_feature_of_output(p, &at);
        if (edited && maker && FREC_sort_frecs(&maker, &edited) != -1) return BRDGCRV_ERR_later_point;
        // A smart point follows its parents: the last feature they come
        // from must precede the edited feature.
        const FEAT_record* terminal = edited && SO_is_so(p) ? SO_ask_terminal_frec(p) : nullptr;
        if (terminal && FREC_sort_frecs(&terminal, &edited) != -1) return BRDGCRV_ERR_later_point;
    }
    if (r->method == 3 && (r->option < 0 || r->option > 2)) return BRDGCRV_ERR_option;
    // Objects of another part.
    for (tag_t t : {r->curves[0], r->curves[1], r->curves[2], r->points[0], r->points[1]})
        if (t && TAG_ask_pointer_of_tag(t)->OwningPart() != part) return FEAT_ERR_bad_input;
    // The conversion: the shape kind, and each point's position as its
    // percentage.
    r->shape_kind = r->method == 5   ? BRDGCRV_shape_rho
                    : r->method == 4 ? BRDGCRV_shape_magnitudes
                    : (r->method == 1 || r->method == 3) ? BRDGCRV_shape_depth_skew
                                                         : BRDGCRV_shape_magnitudes;
    if (r->method != 3) r->option = 0;
    for (int i = 0; i < 2; ++i) {
        if (!r->points[i]) continue;
        double xyz[3];
        ES_ask_coordinates_of_point(r->points[i], xyz);
        r->position_values[i] = brdg_fraction_at(CURVE_ask_kernel_curve(r->curves[i]), xyz);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", 4, r->position_values[i] * 100);
        r->positions[i] = text;
    }
    return 0;
}

int BRDGCRV_create_frec(BRDGCRV_s* r) {
    r->feature = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (const int rc = BRDGCRV_check_and_convert(r, part)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = brdg_data_of(*r, &inputs);
    const std::vector<double> values = brdg_record_values(*r);
    brdg_making_values = &values;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(part, kBrdgType, data, inputs, 0);
    } catch (...) {
        brdg_making_values = nullptr;
        throw;
    }
    brdg_making_values = nullptr;
    CURVE_set_feature_sizes(f, brdg_texts(*r));
    r->feature = f->Tag();
    return 0;
}

int BRDGCRV_update_frec(const BRDGCRV_s& given) {
    FEAT_record* f = brdg_feature(given.feature);
    if (!f) return BRDGCRV_ERR_not_bridge;
    BRDGCRV_s r = given;
    if (const int rc = BRDGCRV_check_and_convert(&r, f->OwningPart())) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = brdg_data_of(r, &inputs);
    CURVE_set_feature_sizes(f, brdg_texts(r));
    FEAT_edit_curve_feature(f, kBrdgType, data, inputs);
    return 0;
}

int BRDGCRV_read_parms(tag_t feature, BRDGCRV_s* out) {
    const FEAT_record* f = brdg_feature(feature);
    if (!f) return BRDGCRV_ERR_not_bridge;
    const BrdgData& d = *brdg_data(*f);
    BRDGCRV_s r;
    r.feature = feature;
    r.method = d.method;
    r.option = d.option;
    r.shape_kind = d.shape_kind;
    r.curves[0] = brdg_input(*f, 0);
    r.curves[1] = brdg_input(*f, 1);
    if (d.method == 4) r.curves[2] = brdg_input(*f, 2);
    for (int i = 0; i < 2; ++i) {
        r.directions[i] = d.directions[i];
        if (d.has_point[i]) r.points[i] = brdg_input(*f, brdg_point_input(d, i));
    }
    std::vector<std::string*> texts = {&r.positions[0], &r.positions[1]};
    for (size_t i = 0; i < brdg_shape_count(d.method); ++i) texts.push_back(&r.shapes[i]);
    for (size_t i = 0; i < texts.size() && i < f->sizes.size(); ++i) {
        if (!TAG_ask_pointer_of_tag(f->sizes[i])) continue;
        *texts[i] = EXP::ask_assignment(f->sizes[i]);
        const double v = EXP::ask_value(f->sizes[i]);
        if (i < 2) r.position_values[i] = v * 0.01;
        else r.shape_values[i - 2] = v;
    }
    r.distance_tolerance = d.distance_tolerance;
    r.angle_tolerance = d.angle_tolerance;
    *out = r;
    return 0;
}

bool BRDGCRV_is_bridge(tag_t feature) { return brdg_feature(feature) != nullptr; }

tag_t BRDGCRV_ask_curve(tag_t feature) {
    const FEAT_record* f = brdg_feature(feature);
    if (!f) return 0;
    std::vector<tag_t> out;
    CURVE_ask_feature_outputs(*f, &out);
    return out.empty() ? 0 : out[0];
}
