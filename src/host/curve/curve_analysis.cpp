// Curve analysis (curve_analysis.h).
#include "host/curve/curve_analysis.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part_store.h"

namespace {

const char kCrvanlKey[] = "curve_analysis";
constexpr int32_t kCrvanlVersion = 1;

std::string crvanl_bytes(const CRVANL_record_s& r) {
    PART_STORE::Writer w(0);
    w.PutI32(kCrvanlVersion);
    w.PutI32(r.mode);
    for (int s : r.switches) w.PutI32(s);
    w.PutF64(r.comb_scale);
    w.PutI32(r.density);
    w.PutI32(r.density_method);
    w.PutF64(r.range[0]);
    w.PutF64(r.range[1]);
    w.PutI32(r.max_switch);
    w.PutF64(r.max_length);
    w.PutI32(r.projection);
    for (double v : r.vector) w.PutF64(v);
    return w.Bytes();
}

bool crvanl_parse(const std::string& bytes, CRVANL_record_s* r) {
    try {
        PART_STORE::Reader in(bytes.data(), bytes.size());
        if (in.GetI32() != kCrvanlVersion) return false;
        r->mode = in.GetI32();
        for (int& s : r->switches) s = in.GetI32();
        r->comb_scale = in.GetF64();
        r->density = in.GetI32();
        r->density_method = in.GetI32();
        r->range[0] = in.GetF64();
        r->range[1] = in.GetF64();
        r->max_switch = in.GetI32();
        r->max_length = in.GetF64();
        r->projection = in.GetI32();
        for (double& v : r->vector) v = in.GetF64();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void crvanl_check(const CRVANL_record_s& r) {
    bool ok = r.mode == 0 || r.mode == 1;
    for (int s : r.switches) ok = ok && (s == 0 || s == 1);
    ok = ok && (r.max_switch == 0 || r.max_switch == 1) && r.density >= 0 && r.density_method >= 0 && r.projection >= 0;
    for (double v : {r.comb_scale, r.range[0], r.range[1], r.max_length, r.vector[0], r.vector[1], r.vector[2]})
        ok = ok && std::isfinite(v);
    if (!ok) ERROR_raise("crvanl", __LINE__, ERROR_bad_argument_code, "a curve-analysis record out of range");
}

using V3 = std::array<double, 3>;
V3 crvanl_cross(const double* a, const double* b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace

CRVANL_record_s CRVANL_read_CARecord(tag_t curve) {
    CRVANL_record_s r;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    const std::string* bytes = o ? o->Extra(kCrvanlKey) : nullptr;
    CRVANL_record_s read;
    if (bytes && crvanl_parse(*bytes, &read)) r = read;
    return r;
}

void CRVANL_write_CARecord(tag_t curve, const CRVANL_record_s& record) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    if (!o || !CURVE_has_kernel_curve(curve))
        ERROR_raise("crvanl", __LINE__, CURVE_ERR_not_a_curve, "object %u is no curve", unsigned(curve));
    crvanl_check(record);
    OM_note_modify(o);
    o->SetExtra(kCrvanlKey, crvanl_bytes(record));
}

std::vector<double> CRV_PROPS_calc_inflection_pts(tag_t curve, const double* direction, double low, double high) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range range = KN::ask_range(c);
    const double t0 = range.start + (range.end - range.start) * low / 100;
    const double t1 = range.start + (range.end - range.start) * high / 100;
    constexpr int kSamples = 400;
    double d2[9];
    auto derivs = [&](double t, double out[9]) { KN::evaluate(c, t, 2, out); };
    // The direction the curvature is seen along.
    V3 n{0, 0, 0};
    if (direction) {
        n = {direction[0], direction[1], direction[2]};
    } else {
        // The curve's plane: the sum of the binormals (C' x C''), each
        // turned to agree with the first that counts.
        for (int i = 0; i <= kSamples; ++i) {
            derivs(range.start + (range.end - range.start) * i / kSamples, d2);
            const V3 b = crvanl_cross(d2 + 3, d2 + 6);
            const double s = n[0] * b[0] + n[1] * b[1] + n[2] * b[2] < 0 ? -1 : 1;
            for (int k = 0; k < 3; ++k) n[k] += s * b[k];
        }
    }
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (direction && (!(len > 0) || !std::isfinite(len)))
        ERROR_raise("crvanl", __LINE__, ERROR_bad_argument_code, "no direction to see the curvature along");
    std::vector<double> points;
    if (!(len > 0) || !(t1 > t0)) return points;  // a straight curve: no curvature to change sign
    for (double& v : n) v /= len;
    auto kappa = [&](double t) {
        double d[9];
        derivs(t, d);
        const V3 b = crvanl_cross(d + 3, d + 6);
        return n[0] * b[0] + n[1] * b[1] + n[2] * b[2];
    };
    std::vector<double> ts(kSamples + 1), ks(kSamples + 1);
    double scale = 0;
    for (int i = 0; i <= kSamples; ++i) {
        ts[i] = t0 + (t1 - t0) * i / kSamples;
        ks[i] = kappa(ts[i]);
        scale = std::max(scale, std::fabs(ks[i]));
    }
    const double tol = scale * 1e-9;
    int last = -1;  // the last sample of a sign that counts
    for (int i = 0; i <= kSamples; ++i) {
        if (std::fabs(ks[i]) <= tol) continue;
        if (last >= 0 && (ks[i] > 0) != (ks[last] > 0)) {
            // The root between them, by bisection.
            double a = ts[last], b = ts[i];
            const bool a_positive = ks[last] > 0;
            for (int k = 0; k < 80 && b - a > 1e-15 * (1 + std::fabs(a)); ++k) {
                const double m = (a + b) / 2;
                const double km = kappa(m);
                if (std::fabs(km) <= tol) {
                    a = b = m;
                    break;
                }
                ((km > 0) == a_positive ? a : b) = m;
            }
            double p[3];
            KN::evaluate(c, (a + b) / 2, 0, p);
            points.insert(points.end(), p, p + 3);
        }
        last = i;
    }
    return points;
}
