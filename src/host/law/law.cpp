// The host's laws (see law.h).
#include "host/law/law.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/kernel/extrude.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/testing.h"

namespace {

std::set<const void*>& law_live() {
    static std::set<const void*> live;
    return live;
}

void law_left(std::vector<std::string>* out) {
    if (!law_live().empty()) out->push_back(std::to_string(law_live().size()) + " law(s) not freed");
}
void law_reset() {
    for (const void* p : law_live()) delete static_cast<const TRX::MODL_law*>(p);
    law_live().clear();
}
const HOST_reset_registration law_registration{{"law", HOST_RESET_service, law_left, law_reset}};

[[noreturn]] void law_fail(const char* what) { ERROR_raise("law", __LINE__, LAW_ERR_bad_law, "%s", what); }

double law_clamp(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// The piece of the points' parameters that holds t: index i with
// p[i] <= t <= p[i + 1]; the points come sorted by parameter.
size_t law_piece(const std::vector<double>& p, double t) {
    size_t i = 0;
    while (i + 2 < p.size() && t > p[i + 1]) ++i;
    return i;
}

double law_piecewise(const MODL_law_t_data& law, double t, bool cubic) {
    const std::vector<double>& p = law.parameters;
    const std::vector<double>& v = law.values;
    const size_t n = std::min(p.size(), v.size());
    if (n == 0) law_fail("a law of points without points");
    if (n == 1 || t <= p[0]) return v[0];
    if (t >= p[n - 1]) return v[n - 1];
    const size_t i = law_piece(p, t);
    const double h = p[i + 1] - p[i];
    if (h <= 0) return v[i + 1];
    const double s = (t - p[i]) / h;
    if (i < law.transitions.size())
        return v[i] + (v[i + 1] - v[i]) * (law.transitions[i] == 2 ? s * s * (3 - 2 * s) : s);
    if (!cubic || n == 2) return v[i] + (v[i + 1] - v[i]) * s;
    // Slopes by central differences of the neighbours, one-sided at the ends.
    auto slope = [&](size_t k) {
        const size_t a = k == 0 ? 0 : k - 1, b = k + 1 >= n ? n - 1 : k + 1;
        const double dp = p[b] - p[a];
        return dp > 0 ? (v[b] - v[a]) / dp : 0.0;
    };
    const double m0 = slope(i) * h, m1 = slope(i + 1) * h;
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * v[i] + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * v[i + 1] + (s3 - s2) * m1;
}

double law_equation(const MODL_law_t_data& law, double t) {
    const TRX::EXP_expression* param = EXP::of_tag(law.equation[0]);
    const TRX::EXP_expression* value = EXP::of_tag(law.equation[1]);
    if (!param || !value) law_fail("an equation law whose expressions are gone");
    return EXP::evaluate(value->OwningPart(), value->formula, {{param->name, t}});
}

double law_of_curve(const MODL_law_t_data& law, double t) {
    int status = 0;
    const std::vector<LAW_chain> chains = LAW_chain_section(law.law_curve, &status);
    if (status != 0 || chains.size() != 1) law_fail("a law curve that is no single chain of curves");
    double point[3];
    LAW_chain_point(chains[0], t, point, nullptr);
    double d[3] = {0, 1, 0};
    if (law.base_direction && !LAW_direction_of_object(law.base_direction, d))
        law_fail("a law curve's base direction that gives no direction");
    const double value = point[0] * d[0] + point[1] * d[1] + point[2] * d[2];
    return law.base_sense < 0 ? -value : value;
}

double law_length(const KN::Curve& c) {
    const KN::Range r = KN::ask_range(c);
    return std::fabs(KN::length(c, r.start, r.end));
}

double law_dist2(const double a[3], const double b[3]) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

void law_ends(const KN::Curve& c, double start[3], double end[3]) {
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, start);
    KN::evaluate(c, r.end, 0, end);
}

// The kernel curve at chain position s (0..1): the curve's index and its
// own parameter.
void law_locate(const LAW_chain& chain, double s, size_t* index, double* t) {
    double at = law_clamp(s) * chain.total;
    size_t i = 0;
    while (i + 1 < chain.curves.size() && at > chain.lengths[i]) {
        at -= chain.lengths[i];
        ++i;
    }
    const double f = chain.lengths[i] > 0 ? std::min(1.0, std::max(0.0, at / chain.lengths[i])) : 0.0;
    const KN::Range r = KN::ask_range(chain.curves[i]);
    const double g = chain.reversed[i] ? 1.0 - f : f;
    *index = i;
    *t = r.start + g * (r.end - r.start);
}

}  // namespace

TRX::MODL_law* LAW_create(const MODL_law_t_data& data) {
    auto* law = new TRX::MODL_law{data};
    law_live().insert(law);
    return law;
}

TRX::MODL_law* LAW_copy(const TRX::MODL_law& law) { return LAW_create(law.data); }

void LAW_free(TRX::MODL_law* law) {
    if (!law || !law_live().erase(law)) return;
    delete law;
}

bool LAW_is_live(const void* law) { return law && law_live().count(law) != 0; }

TRX::MODL_law& LAW_checked(const void* law) {
    if (!LAW_is_live(law)) law_fail("the handle is no live law");
    return *static_cast<TRX::MODL_law*>(const_cast<void*>(law));
}

long LAW_ask_live_count() { return static_cast<long>(law_live().size()); }

double LAW_evaluate(const MODL_law_t_data& law, double t) {
    if (!std::isfinite(t)) law_fail("a law parameter that is not a number");
    t = law_clamp(t);
    const std::vector<double>& v = law.values;
    switch (law.kind) {
    case 1:
        if (v.empty()) law_fail("a constant law without a value");
        return v[0];
    case 2:
    case 3: {
        if (v.size() < 2) law_fail("a law without its two values");
        const double s = law.kind == 2 ? t : t * t * (3 - 2 * t);
        return v[0] + (v[1] - v[0]) * s;
    }
    case 4:
    case 6:
        return law_piecewise(law, t, law.kind == 6);
    case 5:
        return law_equation(law, t);
    case 7:
        return law_of_curve(law, t);
    default:
        law_fail("a law of an unknown kind");
    }
}

std::vector<LAW_chain> LAW_chain_section(const LAW_section& section, int* status) {
    *status = 0;
    std::vector<LAW_chain> out;
    std::set<tag_t> seen;
    for (const std::vector<tag_t>& string : section) {
        if (string.empty()) {
            *status = 4;
            return {};
        }
        std::vector<KN::Curve> curves;
        for (tag_t t : string) {
            if (!t || !CURVE_has_kernel_curve(t)) {
                *status = 1;
                return {};
            }
            if (!seen.insert(t).second) {
                *status = 7;
                return {};
            }
            curves.push_back(CURVE_ask_kernel_curve(t));
        }
        const std::vector<std::vector<int>> outlines = KN::profile_outlines(curves);
        if (outlines.size() != 1 || outlines[0].size() != curves.size()) {
            *status = 2;
            return {};
        }
        LAW_chain chain;
        const std::vector<int>& order = outlines[0];
        for (size_t k = 0; k < order.size(); ++k) {
            const KN::Curve& c = curves[size_t(order[k])];
            double s[3], e[3];
            law_ends(c, s, e);
            bool reversed = false;
            if (k + 1 < order.size()) {
                double ns[3], ne[3];
                law_ends(curves[size_t(order[k + 1])], ns, ne);
                reversed = std::min(law_dist2(s, ns), law_dist2(s, ne)) < std::min(law_dist2(e, ns), law_dist2(e, ne));
            } else if (k > 0) {
                double ps[3], pe[3];
                law_ends(chain.curves.back(), ps, pe);
                const double* prev_end = chain.reversed.back() ? ps : pe;
                reversed = law_dist2(e, prev_end) < law_dist2(s, prev_end);
            }
            chain.curves.push_back(c);
            chain.reversed.push_back(reversed);
            chain.lengths.push_back(law_length(c));
            chain.total += chain.lengths.back();
        }
        if (chain.total <= 0) {
            *status = 2;
            return {};
        }
        out.push_back(std::move(chain));
    }
    return out;
}

void LAW_chain_point(const LAW_chain& chain, double s, double point[3], double tangent[3]) {
    size_t i = 0;
    double t = 0;
    law_locate(chain, s, &i, &t);
    double out[6];
    KN::evaluate(chain.curves[i], t, 1, out);
    for (int k = 0; k < 3; ++k) point[k] = out[k];
    if (!tangent) return;
    const double sign = chain.reversed[i] ? -1.0 : 1.0;
    const double len = std::sqrt(out[3] * out[3] + out[4] * out[4] + out[5] * out[5]);
    for (int k = 0; k < 3; ++k) tangent[k] = len > 0 ? sign * out[3 + k] / len : 0.0;
}

double LAW_section_parameter(const LAW_chain& chain, const double point[3], double on_chain[3], double* distance) {
    double best = -1, s = 0, before = 0;
    for (size_t i = 0; i < chain.curves.size(); ++i) {
        const KN::Closest c = KN::closest_point(chain.curves[i], point);
        if (best < 0 || c.distance < best) {
            best = c.distance;
            const KN::Range r = KN::ask_range(chain.curves[i]);
            double f = r.end > r.start ? (c.parameter - r.start) / (r.end - r.start) : 0.0;
            f = law_clamp(chain.reversed[i] ? 1.0 - f : f);
            s = (before + f * chain.lengths[i]) / chain.total;
            for (int k = 0; k < 3; ++k) on_chain[k] = c.point[k];
        }
        before += chain.lengths[i];
    }
    *distance = best;
    return law_clamp(s);
}

bool LAW_chain_closed(const LAW_chain& chain) {
    double a[3], b[3];
    LAW_chain_point(chain, 0.0, a, nullptr);
    LAW_chain_point(chain, 1.0, b, nullptr);
    for (int k = 0; k < 3; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-7) return false;
    return true;
}

int LAW_curve_shape(const std::vector<KN::Curve>& curves, double tolerance, double direction[3]) {
    std::vector<double> xyz;
    for (const KN::Curve& c : curves) {
        std::vector<double> some;
        KN::sample(c, tolerance, &some);
        xyz.insert(xyz.end(), some.begin(), some.end());
    }
    const size_t n = xyz.size() / 3;
    if (n == 0) return 0;
    const double* p0 = &xyz[0];
    // The farthest point from the first, then the one farthest from their line.
    size_t far = 0;
    for (size_t i = 1; i < n; ++i)
        if (law_dist2(&xyz[3 * i], p0) > law_dist2(&xyz[3 * far], p0)) far = i;
    const double len = std::sqrt(law_dist2(&xyz[3 * far], p0));
    if (len <= tolerance) return 0;
    double u[3];
    for (int k = 0; k < 3; ++k) u[k] = (xyz[3 * far + k] - p0[k]) / len;
    double best = 0, normal[3] = {0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const double w[3] = {xyz[3 * i] - p0[0], xyz[3 * i + 1] - p0[1], xyz[3 * i + 2] - p0[2]};
        const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double d = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        if (d > best) {
            best = d;
            for (int k = 0; k < 3; ++k) normal[k] = c[k] / d;
        }
    }
    if (best <= tolerance) {
        for (int k = 0; k < 3; ++k) direction[k] = u[k];
        return 1;
    }
    for (size_t i = 0; i < n; ++i) {
        const double h = (xyz[3 * i] - p0[0]) * normal[0] + (xyz[3 * i + 1] - p0[1]) * normal[1] +
                         (xyz[3 * i + 2] - p0[2]) * normal[2];
        if (std::fabs(h) > tolerance) return 3;
    }
    for (int k = 0; k < 3; ++k) direction[k] = normal[k];
    return 2;
}

bool LAW_direction_of_object(tag_t object, double direction[3]) {
    double point[3];
    KN::Frame frame;
    if (DATUM_ask_axis(object, point, direction)) return true;
    if (DATUM_ask_plane_frame(object, &frame)) {
        for (int k = 0; k < 3; ++k) direction[k] = frame.z[k];
        return true;
    }
    if (!CURVE_has_kernel_curve(object)) return false;
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    if (KN::ask_kind(c) != KN::curve_line) return false;
    double s[3], e[3];
    law_ends(c, s, e);
    const double len = std::sqrt(law_dist2(s, e));
    if (len <= 0) return false;
    for (int k = 0; k < 3; ++k) direction[k] = (e[k] - s[k]) / len;
    return true;
}

// --- Storage --------------------------------------------------------------------

namespace {
constexpr int32_t law_store_version = 1;

}  // namespace

void LAW_write_section(PART_STORE::Writer& out, const LAW_section& s) {
    out.PutI32(int32_t(s.size()));
    for (const std::vector<tag_t>& string : s) {
        out.PutI32(int32_t(string.size()));
        for (tag_t t : string) out.PutRef(t);
    }
}
namespace {
int32_t law_count(PART_STORE::Reader& in, size_t each) {
    const int32_t n = in.GetI32();
    if (n < 0 || size_t(n) * each > in.Remaining()) throw std::runtime_error("law data with a bad count");
    return n;
}
}  // namespace

LAW_section LAW_read_section(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    LAW_section s(size_t(law_count(in, 4)));
    for (std::vector<tag_t>& string : s) {
        string.assign(size_t(law_count(in, 8)), 0);
        for (size_t i = 0; i < string.size(); ++i) pids->push_back(in.GetRef());
    }
    return s;
}
namespace {
void law_put_doubles(PART_STORE::Writer& out, const std::vector<double>& v) {
    out.PutI32(int32_t(v.size()));
    for (double x : v) out.PutF64(x);
}
std::vector<double> law_get_doubles(PART_STORE::Reader& in) {
    std::vector<double> v(size_t(law_count(in, 8)));
    for (double& x : v) x = in.GetF64();
    return v;
}
}  // namespace

void LAW_write(const MODL_law_t_data& law, PART_STORE::Writer& out) {
    out.PutI32(law_store_version);
    out.PutI32(law.kind);
    out.PutF64(law.scale);
    out.PutF64(law.tolerance);
    out.PutF64(law.fit_tolerance);
    LAW_write_section(out, law.spine);
    LAW_write_section(out, law.law_curve);
    out.PutRef(law.base_direction);
    out.PutI32(law.base_sense);
    law_put_doubles(out, law.points);
    law_put_doubles(out, law.parameters);
    law_put_doubles(out, law.values);
    out.PutI32(int32_t(law.value_exps.size()));
    for (tag_t t : law.value_exps) out.PutRef(t);
    out.PutI32(int32_t(law.transitions.size()));
    for (int k : law.transitions) out.PutI32(k);
    out.PutRef(law.equation[0]);
    out.PutRef(law.equation[1]);
}

MODL_law_t_data LAW_read(PART_STORE::Reader& in, std::vector<uint64_t>* pids) {
    if (in.GetI32() != law_store_version) throw std::runtime_error("law data of an unknown version");
    MODL_law_t_data law;
    law.kind = in.GetI32();
    law.scale = in.GetF64();
    law.tolerance = in.GetF64();
    law.fit_tolerance = in.GetF64();
    law.spine = LAW_read_section(in, pids);
    law.law_curve = LAW_read_section(in, pids);
    pids->push_back(in.GetRef());
    law.base_sense = in.GetI32();
    law.points = law_get_doubles(in);
    law.parameters = law_get_doubles(in);
    law.values = law_get_doubles(in);
    law.value_exps.assign(size_t(law_count(in, 8)), 0);
    for (size_t i = 0; i < law.value_exps.size(); ++i) pids->push_back(in.GetRef());
    law.transitions.assign(size_t(law_count(in, 4)), 0);
    for (int& k : law.transitions) k = in.GetI32();
    pids->push_back(in.GetRef());
    pids->push_back(in.GetRef());
    return law;
}

std::vector<tag_t*> LAW_references(MODL_law_t_data& law) {
    std::vector<tag_t*> out;
    for (LAW_section* s : {&law.spine, &law.law_curve})
        for (std::vector<tag_t>& string : *s)
            for (tag_t& t : string) out.push_back(&t);
    out.push_back(&law.base_direction);
    for (tag_t& t : law.value_exps) out.push_back(&t);
    out.push_back(&law.equation[0]);
    out.push_back(&law.equation[1]);
    return out;
}

int HOST_TEST_evaluate_law(const void* law, double t, double* value) {
    try {
        *value = LAW_evaluate(LAW_checked(law).data, t);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

long HOST_TEST_live_laws() { return LAW_ask_live_count(); }
