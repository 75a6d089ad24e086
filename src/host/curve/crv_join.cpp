// The joiner and joined-curve features: chains ordered by their ends,
// joined exactly (KN::concatenate) or fitted (KN::fit_to_knots); the kind
// "CRV_JOIN", its data, solve and fingerprint.
#include "host/curve/crv_join.h"

#include <cmath>
#include <functional>
#include <memory>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kJoinType = "CRV_JOIN";

struct JoinEnds {
    double start[3], end[3];
};

JoinEnds join_ends(const KN::Curve& c) {
    JoinEnds e;
    const KN::Range r = KN::ask_range(c);
    KN::evaluate(c, r.start, 0, e.start);
    KN::evaluate(c, r.end, 0, e.end);
    return e;
}

double join_distance(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The curves in chain order: each next one meets the chain's last end.
// 0, CRV_JOIN_gap or CRV_JOIN_branch.
int join_order(const std::vector<KN::Curve>& curves, double tol, std::vector<KN::Curve>* ordered) {
    const size_t n = curves.size();
    std::vector<JoinEnds> ends;
    for (const KN::Curve& c : curves) ends.push_back(join_ends(c));
    // How many other ends meet each end: more than one is a branch.
    auto meets = [&](const double* p, size_t self) {
        int count = 0;
        for (size_t j = 0; j < n; ++j) {
            if (j == self) continue;
            count += join_distance(p, ends[j].start) <= tol;
            count += join_distance(p, ends[j].end) <= tol;
        }
        return count;
    };
    size_t first = 0;
    for (size_t i = 0; i < n; ++i) {
        const int a = meets(ends[i].start, i), b = meets(ends[i].end, i);
        if (a > 1 || b > 1) return CRV_JOIN_branch;
        if (a == 0 || b == 0) first = i;
    }
    std::vector<bool> used(n, false);
    used[first] = true;
    ordered->assign(1, curves[first]);
    // The free end of the first curve starts the chain.
    double tail[3];
    const bool start_free = meets(ends[first].start, first) == 0;
    for (int k = 0; k < 3; ++k) tail[k] = start_free ? ends[first].end[k] : ends[first].start[k];
    for (size_t step = 1; step < n; ++step) {
        size_t next = n;
        bool reversed = false;
        for (size_t j = 0; j < n && next == n; ++j) {
            if (used[j]) continue;
            if (join_distance(tail, ends[j].start) <= tol) next = j;
            else if (join_distance(tail, ends[j].end) <= tol) next = j, reversed = true;
        }
        if (next == n) return CRV_JOIN_gap;
        used[next] = true;
        ordered->push_back(curves[next]);
        for (int k = 0; k < 3; ++k) tail[k] = reversed ? ends[next].start[k] : ends[next].end[k];
    }
    return 0;
}

// A clamped knot sequence of `segments` even spans over the range.
std::vector<double> join_knots(int degree, int segments, const KN::Range& r) {
    std::vector<double> k(static_cast<size_t>(degree + 1), r.start);
    for (int i = 1; i < segments; ++i) k.push_back(r.start + (r.end - r.start) * i / segments);
    k.insert(k.end(), static_cast<size_t>(degree + 1), r.end);
    return k;
}

}  // namespace

int CRV_JOIN_join(const std::vector<KN::Curve>& curves, const CRV_JOIN_fit_s& fit, double tolerance, KN::Curve* out) {
    if (curves.empty()) return CRV_JOIN_empty;
    if (fit.method < 1 || fit.method > 4) return CRV_JOIN_bad_method;
    if (fit.method == 4 && (fit.degree < 1 || fit.degree > 24 || fit.segments < 1 || fit.segments > 1000))
        return CRV_JOIN_bad_fit;
    const double tol = tolerance > 0 && std::isfinite(tolerance) ? tolerance : KN_distance_tolerance;
    for (const KN::Curve& c : curves) {
        const KN::Range r = KN::ask_range(c);
        if (!(KN::length(c, r.start, r.end) > KN_distance_tolerance)) return CRV_JOIN_degenerate;
    }
    std::vector<KN::Curve> ordered;
    if (const int rc = join_order(curves, tol, &ordered)) return rc;
    try {
        KN::Curve joined = KN::concatenate(ordered, tol);
        if (fit.method > 1) {
            const int degree = fit.method == 2 ? 3 : fit.method == 3 ? 5 : fit.degree;
            const int segments = fit.method == 4 ? fit.segments : 8 * static_cast<int>(ordered.size());
            const KN::Range r = KN::ask_range(joined);
            joined = KN::fit_to_knots(joined, degree, join_knots(degree, segments, r), 20 * segments + degree).curve;
        }
        *out = joined;
    } catch (const std::exception&) {
        return CRV_JOIN_fit;
    }
    return 0;
}

int CRV_JOIN_join_objects(const std::vector<tag_t>& objects, bool edges, const CRV_JOIN_fit_s& fit, double tolerance,
                          KN::Curve* out) {
    std::vector<KN::Curve> curves;
    for (tag_t t : objects) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o) return CRV_JOIN_no_object;
        const bool edge = OM_cast<TRX::SolidEdge>(o) != nullptr;
        if (!CURVE_has_kernel_curve(t) || (edge && !edges) || OM_cast<TRX::CURVE::Point>(o)) return CRV_JOIN_not_curve;
        curves.push_back(CURVE_ask_kernel_curve(t));
    }
    return CRV_JOIN_join(curves, fit, tolerance, out);
}

int CRV_JOIN_auto_join(const std::vector<tag_t>& objects, const CRV_JOIN_fit_s& fit, double tolerance,
                       std::vector<KN::Curve>* out) {
    std::vector<KN::Curve> curves;
    for (tag_t t : objects) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o) return CRV_JOIN_no_object;
        if (!CURVE_has_kernel_curve(t) || OM_cast<TRX::SolidEdge>(o)) return CRV_JOIN_not_curve;
        curves.push_back(CURVE_ask_kernel_curve(t));
    }
    if (curves.empty()) return CRV_JOIN_empty;
    const double tol = tolerance > 0 && std::isfinite(tolerance) ? tolerance : KN_distance_tolerance;
    // Groups of curves whose ends meet (a union of the ends' neighbours).
    const size_t n = curves.size();
    std::vector<JoinEnds> ends;
    for (const KN::Curve& c : curves) ends.push_back(join_ends(c));
    std::vector<size_t> group(n);
    for (size_t i = 0; i < n; ++i) group[i] = i;
    std::function<size_t(size_t)> root = [&](size_t i) { return group[i] == i ? i : group[i] = root(group[i]); };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const double* a[2] = {ends[i].start, ends[i].end};
            const double* b[2] = {ends[j].start, ends[j].end};
            for (const double* p : a)
                for (const double* q : b)
                    if (join_distance(p, q) <= tol) group[root(i)] = root(j);
        }
    std::vector<bool> done(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (done[i]) continue;
        std::vector<KN::Curve> chain;
        for (size_t j = i; j < n; ++j)
            if (!done[j] && root(j) == root(i)) {
                done[j] = true;
                chain.push_back(curves[j]);
            }
        KN::Curve joined;
        if (const int rc = CRV_JOIN_join(chain, fit, tol, &joined)) return rc;
        out->push_back(joined);
    }
    return 0;
}

namespace {

struct JoinData : TRX::FeatureData {
    int method = 0, degree = 3, segments = 1;
    double string_tolerance = 0, distance_tolerance = 0, angle_tolerance = 0;
    std::vector<int> sizes, directions;
};

const JoinData* join_data(const FEAT_record& f) { return dynamic_cast<const JoinData*>(f.data.get()); }

void join_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const JoinData&>(data);
    for (int v : {d.method, d.degree, d.segments}) out.PutI32(v);
    for (double v : {d.string_tolerance, d.distance_tolerance, d.angle_tolerance}) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(d.sizes.size()));
    for (size_t i = 0; i < d.sizes.size(); ++i) {
        out.PutI32(d.sizes[i]);
        out.PutI32(d.directions[i]);
    }
}

TRX::FeatureDataPtr join_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<JoinData>();
    for (int* v : {&d->method, &d->degree, &d->segments}) *v = in.GetI32();
    for (double* v : {&d->string_tolerance, &d->distance_tolerance, &d->angle_tolerance}) *v = in.GetF64();
    const int n = in.GetI32();
    if (n < 0 || n > 1 << 20) return nullptr;
    for (int i = 0; i < n; ++i) {
        d->sizes.push_back(in.GetI32());
        d->directions.push_back(in.GetI32());
    }
    return d;
}

tag_t join_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

void join_solve(FEAT_record& f) {
    const JoinData* d = join_data(f);
    if (!d) ERROR_raise("crv_join", __LINE__, CRV_JOIN_ERR_not_join, "not a joined-curve feature");
    std::vector<tag_t> objects;
    for (size_t i = 0; i < f.inputs.size(); ++i) {
        const tag_t t = join_input(f, i);
        if (!t) ERROR_raise("crv_join", __LINE__, FEAT_ERR_bad_input, "curve %zu is gone", i + 1);
        objects.push_back(t);
    }
    CRV_JOIN_fit_s fit;
    fit.method = d->method + 1;
    fit.degree = d->degree;
    fit.segments = d->segments;
    KN::Curve joined;
    if (const int rc = CRV_JOIN_join_objects(objects, true, fit, d->string_tolerance, &joined))
        ERROR_raise("crv_join", __LINE__, rc == CRV_JOIN_gap ? 875153 : 875030, "the curves do not join (%d)", rc);
    CURVE_give_feature_outputs(f, {joined});
}

std::string join_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const JoinData* d = join_data(f);
    if (!d) return w.Bytes();
    join_write(*d, w);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool join_registered = [] {
    FeatureKind k;
    k.type = kJoinType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = join_write;
    k.read = join_read;
    k.solve = join_solve;
    k.fingerprint = join_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* join_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && join_data(*f) ? f : nullptr;
}

std::shared_ptr<JoinData> join_data_of(const CRV_JOIN_instance_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<JoinData>();
    d->method = s.method;
    d->degree = s.degree;
    d->segments = s.segments;
    d->string_tolerance = s.string_tolerance;
    d->distance_tolerance = s.distance_tolerance;
    d->angle_tolerance = s.angle_tolerance;
    d->sizes = s.sizes;
    d->directions = s.directions;
    for (tag_t t : s.objects) inputs->push_back(CURVE_feature_input(t));
    return d;
}

// The instance's checks: its curves (edges taken) and fit; 0 or a joiner
// code.
int join_check(const CRV_JOIN_instance_s& s, tag_t part) {
    if (s.objects.empty()) return CRV_JOIN_empty;
    for (tag_t t : s.objects) {
        const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
        if (!o) return CRV_JOIN_no_object;
        if (o->OwningPart() != part) return CRV_JOIN_no_object;
    }
    CRV_JOIN_fit_s fit;
    fit.method = s.method + 1;
    fit.degree = s.degree;
    fit.segments = s.segments;
    KN::Curve probe;
    return CRV_JOIN_join_objects(s.objects, true, fit, s.string_tolerance, &probe);
}

}  // namespace

int CRV_JOIN_create_frec(CRV_JOIN_instance_s* s) {
    s->feature = 0;
    const tag_t part = CONTEXT_ask_work_part();
    if (const int rc = join_check(*s, part)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = join_data_of(*s, &inputs);
    FEAT_record* f = FEAT_create_curve_feature(part, kJoinType, data, inputs, 0);
    s->feature = f->Tag();
    return 0;
}

int CRV_JOIN_update_frec(const CRV_JOIN_instance_s& s) {
    FEAT_record* f = join_feature(s.feature);
    if (!f) return CRV_JOIN_ERR_not_join;
    if (const int rc = join_check(s, f->OwningPart())) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = join_data_of(s, &inputs);
    FEAT_edit_curve_feature(f, kJoinType, data, inputs);
    return 0;
}

int CRV_JOIN_read_frec(tag_t feature, CRV_JOIN_instance_s* out) {
    const FEAT_record* f = join_feature(feature);
    if (!f) return CRV_JOIN_ERR_not_join;
    const JoinData& d = *join_data(*f);
    CRV_JOIN_instance_s s;
    s.feature = feature;
    s.method = d.method;
    s.degree = d.degree;
    s.segments = d.segments;
    s.string_tolerance = d.string_tolerance;
    s.distance_tolerance = d.distance_tolerance;
    s.angle_tolerance = d.angle_tolerance;
    s.sizes = d.sizes;
    s.directions = d.directions;
    for (size_t i = 0; i < f->inputs.size(); ++i) s.objects.push_back(join_input(*f, i));
    *out = s;
    return 0;
}

bool CRV_JOIN_is_join(tag_t feature) { return join_feature(feature) != nullptr; }
