// B-spline data: create a spline from the caller's record, read one back,
// repair a record in place; the host's repair states as public records.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "zy_curve.h"
#include "zy_frame.h"

namespace {
// Host state numbers of the repairs (public code = number / 4 + 50, flag =
// number & 1).
constexpr int kStateKnotsMapped = 9;     // code 52, flag 1: (scale, offset, 0)
constexpr int kStateKnotReduced = 12;    // code 53, flag 0: (knot, before, after)
constexpr int kStateKnotNotSmoothed = 24;  // code 56, flag 0: (knot, deviation / tolerance, multiplicity)
constexpr int kFirstUnmappedState = 60;  // and above: not reported
constexpr int kMaxOrder = 26;            // the kernel's highest degree is 25
constexpr int kMaxPoles = 1 << 24;       // keeps every count and size well inside int

struct HostState {
    int number;
    double v[3];
};

// The host states as the caller's array (host allocation; NULL when none).
void hand_out_states(const std::vector<HostState>& host, int* count, ZY_CURVE_state_t** out) {
    std::vector<ZY_CURVE_state_t> kept;
    for (const HostState& h : host) {
        if (h.number >= kFirstUnmappedState) {
            ERROR_note("spline_degen", 163, "unmapped state as above");
            continue;
        }
        ZY_CURVE_state_t s;
        s.state_code = h.number / 4 + 50;
        s.flag = h.number & 1;
        std::memcpy(s.value, h.v, sizeof s.value);
        kept.push_back(s);
    }
    if (kept.empty()) return;
    *out = static_cast<ZY_CURVE_state_t*>(SM_alloc(kept.size() * sizeof(ZY_CURVE_state_t)));
    std::memcpy(*out, kept.data(), kept.size() * sizeof(ZY_CURVE_state_t));
    *count = static_cast<int>(kept.size());
}

// The validator of spline records: 0, or the code of the first defect.
int validate(const ZY_CURVE_spline_t& r, bool with_range) {
    if (r.order < 2 || r.order > kMaxOrder || r.num_poles < r.order || r.num_poles > kMaxPoles || !r.knots ||
        !r.poles)
        return ZY_CURVE_err_spline_order;
    const int nk = r.num_poles + r.order;
    for (int i = 0; i < 4 * r.num_poles; ++i)
        if (!std::isfinite(r.poles[i])) return ZY_CURVE_err_spline_fix;
    for (int i = 0; i < r.num_poles; ++i)
        if (!(r.poles[4 * i + 3] > 0)) return ZY_CURVE_err_spline_weight;
    for (int i = 0; i < nk; ++i) {
        if (!std::isfinite(r.knots[i])) return ZY_CURVE_err_spline_fix;
        if (i > 0 && r.knots[i] < r.knots[i - 1]) return ZY_CURVE_err_spline_fix;
    }
    if (!(r.knots[r.order - 1] < r.knots[r.num_poles])) return ZY_CURVE_err_spline_order;
    if (with_range && !(r.start_param >= r.knots[r.order - 1] && r.end_param <= r.knots[r.num_poles] &&
                        r.start_param < r.end_param))
        return ZY_CURVE_err_spline_fix;
    return 0;
}

KN::BSplineData kernel_data(const ZY_CURVE_spline_t& r) {
    KN::BSplineData d;
    d.degree = r.order - 1;
    bool rational = false;
    for (int i = 0; i < r.num_poles; ++i) {
        const double w = r.poles[4 * i + 3];
        d.poles.insert(d.poles.end(), {r.poles[4 * i] / w, r.poles[4 * i + 1] / w, r.poles[4 * i + 2] / w});
        d.weights.push_back(w);
        if (w != 1.0) rational = true;
    }
    if (!rational) d.weights.clear();
    d.knots.assign(r.knots, r.knots + r.num_poles + r.order);
    return d;
}

// Writes kernel data into a record whose arrays hold `poles_room` poles and
// `knots_room` knots; false (nothing written) when it does not fit.
bool write_back(const KN::BSplineData& d, ZY_CURVE_spline_t* r, int poles_room, int knots_room) {
    const int n = static_cast<int>(d.poles.size() / 3);
    if (n > poles_room || static_cast<int>(d.knots.size()) > knots_room) return false;
    for (int i = 0; i < n; ++i) {
        const double w = d.rational() ? d.weights[i] : 1.0;
        r->poles[4 * i] = d.poles[3 * i] * w;
        r->poles[4 * i + 1] = d.poles[3 * i + 1] * w;
        r->poles[4 * i + 2] = d.poles[3 * i + 2] * w;
        r->poles[4 * i + 3] = w;
    }
    std::memcpy(r->knots, d.knots.data(), d.knots.size() * sizeof(double));
    r->num_poles = n;
    r->order = d.degree + 1;
    return true;
}

// Maps the knots linearly so that the spline's range (from knot `order` to
// knot `poles` + 1) is [0, 1]; false when they are so already.
bool normalise_knots(KN::BSplineData* d, double* scale, double* offset) {
    const size_t first = static_cast<size_t>(d->degree), last = d->knots.size() - first - 1;
    const double k0 = d->knots[first], k1 = d->knots[last];
    if (k0 == 0.0 && k1 == 1.0) return false;
    *scale = 1.0 / (k1 - k0);
    *offset = -k0 * *scale;
    // The range's ends (and knots equal to them) exactly.
    for (double& k : d->knots) k = k == k0 ? 0.0 : k == k1 ? 1.0 : k * *scale + *offset;
    return true;
}

// Maps the knots linearly so that the used range is [0, 1], noting the map
// as host state 9 and mapping the record's parameter range with it.
void map_knots(KN::BSplineData* d, ZY_CURVE_spline_t* r, std::vector<HostState>* host) {
    double scale = 1, offset = 0;
    if (!normalise_knots(d, &scale, &offset)) return;
    host->push_back({kStateKnotsMapped, {scale, offset, 0}});
    r->start_param = r->start_param * scale + offset;
    r->end_param = r->end_param * scale + offset;
}

// The default distance tolerance (0 given): the work part's kernel scale
// times 1e-8.  0 when there is no work part.
double default_tolerance() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return 0;
    double f[2];
    PART_ask_bk_scale_factors(part, f);
    return f[0] * 1e-8;
}

// Builds the kernel spline of checked data; 0 and the curve, or 1480012.
int build(const KN::BSplineData& d, KN::Curve* c) {
    try {
        *c = KN::make_bspline(d);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != KN_ERR_bad_parameter && e.askCode() != KN_ERR_degenerate) throw;
        return ZY_CURVE_err_spline_order;
    }
}

// Hands out the states after any result; a failure to hand them out is
// the result only when there was none.
int finish(int rc, const std::vector<HostState>& host, int* num_states, ZY_CURVE_state_t** states) {
    try {
        hand_out_states(host, num_states, states);
    } catch (const std::exception& e) {
        const int code = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
        return rc ? rc : code;
    }
    return rc;
}

int is_rational(const KN::BSplineData& d) {
    for (double w : d.weights)
        if (w != 1.0) return 1;
    return 0;
}
}  // namespace

ZY_API(cpe) int ZY_CURVE_create_spline(const ZY_CURVE_spline_t* spline_data, zy_tag_t* spline, int* num_states,
                                       ZY_CURVE_state_t** states) {
    ZY_TRACE("ZY_CURVE_create_spline");
    ZY_CHECK_INIT();
    if (num_states) *num_states = 0;
    if (states) *states = nullptr;
    if (spline) *spline = NULL_TAG;
    ZY_CHECK_ARG(spline_data != nullptr, 1);
    ZY_CHECK_ARG(spline != nullptr, 2);
    ZY_CHECK_ARG(num_states != nullptr, 3);
    ZY_CHECK_ARG(states != nullptr, 4);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_TRY {
        if (validate(*spline_data, true)) return ZY_CURVE_err_spline_fix;
        tag_t t = NULL_TAG;
        try {
            t = SPLINE_create(kernel_data(*spline_data), spline_data->start_param, spline_data->end_param);
        } catch (const TRX::Error::Exception& e) {
            if (e.askCode() == KN_ERR_bad_parameter || e.askCode() == KN_ERR_degenerate) return ZY_CURVE_err_spline_fix;
            throw;
        }
        DSS_REGEN_regen_object(t);
        *spline = t;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_spline_data(zy_tag_t spline, ZY_CURVE_spline_t* spline_data) {
    ZY_TRACE("ZY_CURVE_ask_spline_data");
    if (spline_data) {
        spline_data->knots = nullptr;
        spline_data->poles = nullptr;
        spline_data->num_poles = 0;
        spline_data->order = 0;
    }
    ZY_CHECK_INIT();
    if (RM_ask_entity_type(spline) != ZY_spline_type) return ZY_CURVE_err_not_spline;
    ZY_CHECK_ARG(spline_data != nullptr, 2);
    double* poles = nullptr;
    double* knots = nullptr;
    ZY_TRY {
        // The record's range is 0 to 1: the knots are mapped onto it (the
        // same curve; a closed spline comes clamped at its seam).
        KN::BSplineData d = KN::ask_bspline(CURVE_ask_kernel_curve(spline));
        double scale = 1, offset = 0;
        normalise_knots(&d, &scale, &offset);
        const int n = static_cast<int>(d.poles.size() / 3);
        poles = static_cast<double*>(SM_alloc(4 * n * sizeof(double)));
        knots = static_cast<double*>(SM_alloc(d.knots.size() * sizeof(double)));
        spline_data->poles = poles;
        spline_data->knots = knots;
        write_back(d, spline_data, n, static_cast<int>(d.knots.size()));
        spline_data->start_param = 0.0;
        spline_data->end_param = 1.0;
        spline_data->is_rational = is_rational(d);
        return 0;
    }
    catch (const std::exception& e) {
        SM_free(poles);
        SM_free(knots);
        spline_data->poles = nullptr;
        spline_data->knots = nullptr;
        return ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_CURVE_fix_spline_data(ZY_CURVE_spline_t* spline_data, double tolerance, int* num_states,
                                         ZY_CURVE_state_t** states) {
    ZY_TRACE("ZY_CURVE_fix_spline_data");
    ZY_CHECK_INIT();
    if (num_states) *num_states = 0;
    if (states) *states = nullptr;
    ZY_CHECK_ARG(spline_data != nullptr, 1);
    ZY_CHECK_ARG(std::isfinite(tolerance) && tolerance >= 0, 2);
    ZY_CHECK_ARG(num_states != nullptr, 3);
    ZY_CHECK_ARG(states != nullptr, 4);
    std::vector<HostState> host;
    int rc = 0;
    ZY_TRY {
        rc = validate(*spline_data, false);
        if (!rc && tolerance == 0.0) {
            tolerance = default_tolerance();
            if (tolerance == 0.0) rc = ZY_ERR_NO_PART;
        }
        ZY_CURVE_spline_t& r = *spline_data;
        // The caller's arrays as they came (the counts are checked when rc is 0).
        const int poles_room = rc ? 0 : r.num_poles, knots_room = rc ? 0 : r.num_poles + r.order;
        KN::BSplineData d;
        if (!rc) {
            d = kernel_data(r);
            map_knots(&d, &r, &host);
        }
        KN::Curve c;
        if (!rc) rc = build(d, &c);
        if (!rc) {
            std::vector<KN::KnotReduction> cut;
            c = KN::reduce_knots(c, tolerance, &cut);
            for (const KN::KnotReduction& k : cut)
                host.push_back({kStateKnotReduced, {k.knot, double(k.before), double(k.after)}});
            // A spline whose poles all lie within the tolerance of one point
            // cannot be repaired.
            const double* p = d.poles.data();
            bool spread = false;
            for (size_t i = 3; i < d.poles.size() && !spread; i += 3)
                spread = std::hypot(p[i] - p[0], p[i + 1] - p[1], p[i + 2] - p[2]) > tolerance;
            if (!spread) rc = ZY_CURVE_err_spline_degenerate;
        }
        if (!rc && !write_back(KN::ask_bspline(c), &r, poles_room, knots_room)) rc = ZY_CURVE_err_spline_fix;
    }
    catch (const std::exception& e) {
        rc = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
    }
    return finish(rc, host, num_states, states);
}

ZY_API(cpe) int ZY_CURVE_smooth_spline_data_st(ZY_CURVE_spline_t* spline_data, int continuity,
                                               const double tolerances[3], double smoothing, int* num_states,
                                               ZY_CURVE_state_t** states) {
    ZY_TRACE("ZY_CURVE_smooth_spline_data_st");
    ZY_CHECK_INIT();
    if (num_states) *num_states = 0;
    if (states) *states = nullptr;
    ZY_CHECK_ARG(spline_data != nullptr, 1);
    ZY_CHECK_ARG(tolerances != nullptr, 3);
    ZY_CHECK_ARG(num_states != nullptr, 5);
    ZY_CHECK_ARG(states != nullptr, 6);
    for (int i = 0; i < 3; ++i) ZY_CHECK_ARG(std::isfinite(tolerances[i]) && tolerances[i] >= 0, 3);
    std::vector<HostState> host;
    int rc = 0;
    ZY_TRY {
        ZY_CURVE_spline_t& r = *spline_data;
        if (r.end_param - r.start_param < 1e-10 || !std::isfinite(r.end_param - r.start_param))
            rc = ZY_CURVE_err_angle_order;
        if (continuity < 0 || continuity >= r.order) rc = ZY_CURVE_err_smooth_continuity;
        if (!rc) rc = validate(r, false);
        double t[3] = {tolerances[0], tolerances[1], tolerances[2]};
        double rms = std::sqrt((t[0] * t[0] + t[1] * t[1] + t[2] * t[2]) / 3);
        if (!rc && t[0] == 0.0) {
            rms = t[0] = t[1] = t[2] = default_tolerance();
            if (rms == 0.0) rc = ZY_ERR_NO_PART;
        }
        const int poles_room = rc ? 0 : r.num_poles, knots_room = rc ? 0 : r.num_poles + r.order;
        KN::BSplineData d;
        KN::Curve c;
        if (!rc) {
            d = kernel_data(r);
            map_knots(&d, &r, &host);
            rc = build(d, &c);
        }
        if (!rc) {
            std::vector<KN::KnotReduction> cut;
            c = KN::reduce_knots(c, rms, &cut);
            for (const KN::KnotReduction& k : cut)
                host.push_back({kStateKnotReduced, {k.knot, double(k.before), double(k.after)}});
            std::vector<KN::KnotSmoothing> kept;
            c = KN::smooth_knots(c, continuity, t[0], &kept);
            for (const KN::KnotSmoothing& k : kept)
                host.push_back({kStateKnotNotSmoothed, {k.knot, k.deviation / t[0], double(k.multiplicity)}});
            const KN::BSplineData out = KN::ask_bspline(c);
            if (!write_back(out, &r, poles_room, knots_room)) {
                rc = ZY_CURVE_err_spline_fix;
            } else {
                r.is_rational = out.rational() ? 1 : 0;
            }
        }
    }
    catch (const std::exception& e) {
        rc = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
    }
    return finish(rc, host, num_states, states);
}

ZY_API(cpe) int ZY_CURVE_smooth_spline_data(ZY_CURVE_spline_t* spline_data, int continuity, double tolerance,
                                            double smoothing, int* num_states, ZY_CURVE_state_t** states) {
    ZY_TRACE("ZY_CURVE_smooth_spline_data");
    ZY_CHECK_INIT();
    const double t[3] = {tolerance, tolerance, tolerance};
    const int rc = ZY_CURVE_smooth_spline_data_st(spline_data, continuity, t, smoothing, num_states, states);
    if (num_states && states && *states)
        for (int i = 0; i < *num_states; ++i)
            if ((*states)[i].state_code == 56 || (*states)[i].state_code == 57) (*states)[i].value[1] *= tolerance;
    return rc;
}
