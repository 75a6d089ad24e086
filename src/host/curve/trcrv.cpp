// Trim curve features: the kind "TRCRV", its data, solve and
// fingerprint.  The curve is taken on its extension (a line without end,
// an arc's whole circle, a spline continued by the extension option), so
// a bound beyond an end extends it.
#include "host/curve/trcrv.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/curve/crv_join.h"
#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/ocf.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/surfaces.h"
#include "host/part/part.h"
#include "host/so/so.h"
#include "host/topo/topo.h"

namespace {

constexpr const char* kTrimType = "TRCRV";
constexpr int kTrimMaxCurves = 100000;

struct TrimData : TRX::FeatureData {
    int n_curves = 1;  // the chain's curves, the first inputs
    int spline_extend = 0, kind = 0, selector_a = 0, selector_b = 0, n_bounds = 0, direction_mode = 0;
    double tolerances[2] = {0, 0};
    unsigned char use_help[2] = {0, 0};
    double help[2][3] = {{0, 0, 0}, {0, 0, 0}};
    unsigned char flag = 0;
    double direction[3] = {0, 0, 0};
};

const TrimData* trim_data(const FEAT_record& f) { return dynamic_cast<const TrimData*>(f.data.get()); }

void trim_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const TrimData&>(data);
    for (int v : {d.spline_extend, d.kind, d.selector_a, d.selector_b, d.n_bounds, d.direction_mode}) out.PutI32(v);
    for (double v : d.tolerances) out.PutF64(v);
    for (int i = 0; i < 2; ++i) {
        out.PutBool(d.use_help[i] != 0);
        for (double v : d.help[i]) out.PutF64(v);
    }
    out.PutBool(d.flag != 0);
    for (double v : d.direction) out.PutF64(v);
    out.PutI32(d.n_curves);
}

TRX::FeatureDataPtr trim_read(PART_STORE::Reader& in, int version) {
    if (version != 1 && version != 2) return nullptr;
    auto d = std::make_shared<TrimData>();
    for (int* v : {&d->spline_extend, &d->kind, &d->selector_a, &d->selector_b, &d->n_bounds, &d->direction_mode})
        *v = in.GetI32();
    for (double& v : d->tolerances) v = in.GetF64();
    for (int i = 0; i < 2; ++i) {
        d->use_help[i] = in.GetBool() ? 1 : 0;
        for (double& v : d->help[i]) v = in.GetF64();
    }
    d->flag = in.GetBool() ? 1 : 0;
    for (double& v : d->direction) v = in.GetF64();
    if (version >= 2) d->n_curves = in.GetI32();  // version 1: one curve
    if (d->n_bounds < 0 || d->n_bounds > 2 || d->n_curves < 1 || d->n_curves > kTrimMaxCurves) return nullptr;
    return d;
}

tag_t trim_input(const FEAT_record& f, size_t at) {
    const tag_t t = at < f.inputs.size() ? CURVE_object_of_input(f.inputs[at]) : 0;
    return t && TAG_ask_pointer_of_tag(t) ? t : 0;
}

// The curve's extension and the parameters of its own ends on it; a
// closed curve is its own extension.
struct Extended {
    KN::Curve curve;
    double start = 0, end = 0;
    bool closed = false;
};

Extended trim_extend(const KN::Curve& c, int spline_extend) {
    const KN::Range r = KN::ask_range(c);
    const double len = KN::length(c, r.start, r.end);
    Extended e;
    if (KN::is_closed(c)) {
        e.curve = c;
        e.start = r.start;
        e.end = r.end;
        e.closed = true;
        return e;
    }
    switch (KN::ask_kind(c)) {
        case KN::curve_line: {
            const double reach = std::max(1000.0, 100 * len);
            double p0[6], p1[6];
            KN::evaluate(c, r.start, 1, p0);
            KN::evaluate(c, r.end, 0, p1);
            const double l = std::sqrt(p0[3] * p0[3] + p0[4] * p0[4] + p0[5] * p0[5]);
            double a[3], b[3];
            for (int k = 0; k < 3; ++k) {
                a[k] = p0[k] - reach * p0[3 + k] / l;
                b[k] = p1[k] + reach * p0[3 + k] / l;
            }
            e.curve = KN::make_line(a, b);
            break;
        }
        case KN::curve_circle: {
            const double room = std::max(0.0, (2 * M_PI - (r.end - r.start)) / 2 - 1e-9);
            e.curve = room > 1e-9 ? KN::trimmed(c, r.start - room, r.end + room) : c;
            break;
        }
        default: {
            const int continuity = spline_extend >= 2 ? spline_extend : 1;
            KN::Curve s = KN::make_bspline(KN::ask_bspline(c));
            s = KN::extend_bspline(s, false, len, continuity);
            e.curve = KN::extend_bspline(s, true, len, continuity);
        }
    }
    double p[3];
    KN::evaluate(c, r.start, 0, p);
    e.start = KN::closest_point(e.curve, p).parameter;
    KN::evaluate(c, r.end, 0, p);
    e.end = KN::closest_point(e.curve, p).parameter;
    return e;
}

// The unit direction the meetings with curve bounds are seen along; false
// for none (no direction, or one of no length or gone).
bool trim_direction(const FEAT_record& f, const TrimData& d, double v[3]) {
    if (d.direction_mode == 0) return false;
    std::copy(d.direction, d.direction + 3, v);
    if (d.direction_mode == 2) {
        const tag_t object = trim_input(f, static_cast<size_t>(d.n_curves + d.n_bounds));
        double origin[3];
        if (!object || !(SO_ask_direction(object, origin, v) || DATUM_ask_axis(object, origin, v))) return false;
    }
    const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(l > 1e-12) || !std::isfinite(l)) return false;
    for (int k = 0; k < 3; ++k) v[k] /= l;
    return true;
}

// The parameters on the extension where a curve bound seems to meet it
// seen along `v`: both projected onto the plane square to `v` (keeping
// their parameters) and met there.  A curve that projects to a point
// (a line along `v`) meets nothing.
std::vector<double> trim_apparent_hits(const Extended& e, const KN::Curve& bound, const double v[3]) {
    std::vector<double> out;
    const KN::Range r = KN::ask_range(e.curve);
    double origin[3];
    KN::evaluate(e.curve, r.start, 0, origin);
    try {
        const KN::Curve a = KN::project_on_plane(e.curve, origin, v);
        const KN::Curve b = KN::project_on_plane(bound, origin, v);
        for (const KN::Intersection& i : KN::intersect(a, b)) out.push_back(i.t1);
    } catch (const TRX::Error::Exception&) {
        out.clear();
    }
    return out;
}

// The parameters on the extension where `bound` meets it: in space, or for
// a curve or edge bound seen along the direction when there is one.
std::vector<double> trim_hits(const Extended& e, tag_t bound, const double* along) {
    std::vector<double> out;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(bound);
    KN::Frame frame;
    TOPO_entity face;
    if (along && !OM_cast<TRX::DatumPlane>(o) && !TOPO_ask_face(bound, &face) && CURVE_has_kernel_curve(bound)) {
        out = trim_apparent_hits(e, CURVE_ask_kernel_curve(bound), along);
    } else if (OM_cast<TRX::DatumPlane>(o) && DATUM_ask_plane_frame(bound, &frame)) {
        for (const KN::Intersection& i : KN::intersect_plane(e.curve, frame.origin, frame.z)) out.push_back(i.t1);
    } else if (TOPO_ask_face(bound, &face)) {
        for (const KN::FaceHit& h : KN::intersect_face(e.curve, face.topology, face.index)) out.push_back(h.t);
    } else if (CURVE_has_kernel_curve(bound)) {
        for (const KN::Intersection& i : KN::intersect(e.curve, CURVE_ask_kernel_curve(bound))) out.push_back(i.t1);
    } else {
        ERROR_raise("trcrv", __LINE__, FEAT_ERR_bad_input, "a bound of no kind the trim takes");
    }
    return out;
}

thread_local std::vector<double> trim_candidates[2];
thread_local const std::string* trim_making_text = nullptr;

// The hit of bound i: one, or the one nearest the help point; raises
// TRCRV_ERR_several with the candidates kept, TRCRV_ERR_no_hit for none.
double trim_pick(const Extended& e, const FEAT_record& f, const TrimData& d, int i, tag_t bound) {
    double along[3];
    const bool seen = trim_direction(f, d, along);
    const std::vector<double> hits = trim_hits(e, bound, seen ? along : nullptr);
    if (hits.empty()) ERROR_raise("trcrv", __LINE__, TRCRV_ERR_no_hit, "bound %d does not meet the curve", i + 1);
    if (hits.size() == 1) return hits[0];
    if (!d.use_help[i]) {
        trim_candidates[i].clear();
        for (double t : hits) {
            double p[3];
            KN::evaluate(e.curve, t, 0, p);
            trim_candidates[i].insert(trim_candidates[i].end(), p, p + 3);
        }
        ERROR_raise("trcrv", __LINE__, TRCRV_ERR_several, "bound %d meets the curve %zu times", i + 1, hits.size());
    }
    double best = hits[0], best_d = HUGE_VAL;
    for (double t : hits) {
        double p[3];
        KN::evaluate(e.curve, t, 0, p);
        const double dist = std::hypot(p[0] - d.help[i][0], p[1] - d.help[i][1], p[2] - d.help[i][2]);
        if (dist < best_d) best_d = dist, best = t;
    }
    (void)f;
    return best;
}

// The curve to trim: the one curve, or the chain of curves joined exactly
// by the curve joiner (in any order, either way round).
KN::Curve trim_chain(const FEAT_record& f, const TrimData& d) {
    std::vector<tag_t> objects;
    for (int i = 0; i < d.n_curves; ++i) {
        const tag_t c = trim_input(f, static_cast<size_t>(i));
        if (!c || !CURVE_has_kernel_curve(c)) ERROR_raise("trcrv", __LINE__, FEAT_ERR_bad_input, "curve %d is gone", i + 1);
        objects.push_back(c);
    }
    if (objects.size() == 1) return CURVE_ask_kernel_curve(objects[0]);
    CRV_JOIN_fit_s exact;
    exact.method = 1;
    const double tol = d.tolerances[0] > 0 && std::isfinite(d.tolerances[0]) ? d.tolerances[0] : KN_distance_tolerance;
    KN::Curve joined;
    if (const int rc = CRV_JOIN_join_objects(objects, true, exact, tol, &joined))
        ERROR_raise("trcrv", __LINE__, rc == CRV_JOIN_gap ? TRCRV_ERR_chain_gap : TRCRV_ERR_chain, "the curves do not join (%d)", rc);
    return joined;
}

// The piece of a closed curve from `from` to `to`, running with the curve
// (across its seam when `to` comes first) or, `against`, against it.
KN::Curve trim_closed_piece(const KN::Curve& c, double from, double to, bool against) {
    if (against) {
        const KN::Curve piece = trim_closed_piece(c, to, from, false);
        const KN::Range pr = KN::ask_range(piece);
        return KN::trimmed(piece, pr.end, pr.start);
    }
    const KN::Range r = KN::ask_range(c);
    const double period = r.end - r.start;
    if (to > from) return KN::trimmed(c, from, to);
    if (KN::is_periodic(c)) return KN::trimmed(c, from, to + period);
    std::vector<KN::Curve> pieces;
    const double eps = 1e-9 * std::max(1.0, std::fabs(period));
    if (from < r.end - eps) pieces.push_back(KN::trimmed(c, from, r.end));
    if (to > r.start + eps) pieces.push_back(KN::trimmed(c, r.start, to));
    if (pieces.empty()) ERROR_raise("trcrv", __LINE__, TRCRV_ERR_no_hit, "nothing of the curve is left");
    return pieces.size() == 1 ? pieces[0] : KN::concatenate(pieces, KN_distance_tolerance);
}

void trim_solve(FEAT_record& f) {
    const TrimData* d = trim_data(f);
    if (!d) ERROR_raise("trcrv", __LINE__, TRCRV_ERR_not_trim, "not a trim curve feature");
    const Extended e = trim_extend(trim_chain(f, *d), d->spline_extend);
    double from = e.start, to = e.end;
    if (d->kind == TRCRV_kind_bounds) {
        std::vector<double> at;
        for (int i = 0; i < d->n_bounds; ++i) {
            const tag_t b = trim_input(f, static_cast<size_t>(d->n_curves + i));
            if (!b) ERROR_raise("trcrv", __LINE__, FEAT_ERR_bad_input, "bound %d is gone", i + 1);
            at.push_back(trim_pick(e, f, *d, i, b));
        }
        if (d->n_bounds == 1) {
            (d->selector_b == 0 ? from : to) = at[0];
        } else {
            from = d->selector_a == 0 ? at[0] : at[1];
            to = d->selector_a == 0 ? at[1] : at[0];
            // A closed curve has two pieces between the bounds: selector B
            // takes the one running with the curve (0) or against it (1).
            if (e.closed) {
                CURVE_give_feature_outputs(f, {trim_closed_piece(e.curve, from, to, d->selector_b == 1)});
                return;
            }
        }
    } else {
        double value = NAN;
        if (!f.sizes.empty()) value = TAG_ask_pointer_of_tag(f.sizes[0]) ? EXP::ask_value(f.sizes[0]) : NAN;
        else if (trim_making_text) OCF_evaluate_text(f.OwningPart(), *trim_making_text, &value);
        if (!std::isfinite(value)) ERROR_raise("trcrv", __LINE__, FEAT_ERR_bad_input, "the length is gone");
        const double sign = e.end >= e.start ? 1 : -1;
        if (d->kind == TRCRV_kind_to_length) {
            if (!(value > 0)) ERROR_raise("trcrv", __LINE__, TRCRV_ERR_bad_data, "a length not above 0");
            if (d->selector_b == 0) from = KN::parameter_at_length(e.curve, e.end, -sign * value);
            else to = KN::parameter_at_length(e.curve, e.start, sign * value);
        } else {
            if (d->selector_b == 0) from = KN::parameter_at_length(e.curve, e.start, -sign * value);
            else to = KN::parameter_at_length(e.curve, e.end, sign * value);
        }
    }
    if (std::fabs(to - from) < 1e-12) ERROR_raise("trcrv", __LINE__, TRCRV_ERR_no_hit, "nothing of the curve is left");
    CURVE_give_feature_outputs(f, {KN::trimmed(e.curve, from, to)});
}

std::string trim_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    const TrimData* d = trim_data(f);
    if (!d) return w.Bytes();
    trim_write(*d, w);
    for (tag_t e : f.sizes) w.PutF64(TAG_ask_pointer_of_tag(e) ? EXP::ask_value(e) : NAN);
    CURVE_put_input_states(f, w);
    return w.Bytes();
}

const bool trim_registered = [] {
    FeatureKind k;
    k.type = kTrimType;
    k.data_version = 2;
    k.output = feature_output_curve;
    k.write = trim_write;
    k.read = trim_read;
    k.solve = trim_solve;
    k.fingerprint = trim_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

FEAT_record* trim_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    return f && trim_data(*f) ? f : nullptr;
}

std::shared_ptr<TrimData> trim_data_of(const TRCRV_feature_data_s& s, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<TrimData>();
    d->spline_extend = s.spline_extend;
    d->kind = s.kind;
    d->selector_a = s.selector_a;
    d->selector_b = s.selector_b;
    d->n_bounds = s.kind == TRCRV_kind_bounds ? s.n_bounds : 0;
    d->direction_mode = s.direction_mode;
    for (int k = 0; k < 2; ++k) d->tolerances[k] = s.tolerances[k];
    for (int k = 0; k < 3; ++k) d->direction[k] = s.direction[k];
    d->flag = s.flag ? 1 : 0;
    d->n_curves = static_cast<int>(s.curves.size());
    for (tag_t c : s.curves) inputs->push_back(CURVE_feature_input(c));
    for (int i = 0; i < d->n_bounds; ++i) {
        d->use_help[i] = s.bounds[i].use_help_point ? 1 : 0;
        for (int k = 0; k < 3; ++k) d->help[i][k] = s.bounds[i].help_point[k];
        inputs->push_back(CURVE_feature_input(s.bounds[i].object));
    }
    if (s.direction_mode == 2 && s.direction_object) inputs->push_back(CURVE_feature_input(s.direction_object));
    return d;
}

// The data's checks: a curve of the part, bounds of the part of a kind
// the trim takes, the length's text; 0 or the code.
int trim_check(const TRCRV_feature_data_s& s, tag_t part) {
    if (s.curves.empty() || s.curves.size() > static_cast<size_t>(kTrimMaxCurves)) return TRCRV_ERR_bad_data;
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const tag_t c = s.curves[i];
        const TRX::OM::Object* o = c ? TAG_ask_pointer_of_tag(c) : nullptr;
        if (!o || !CURVE_has_kernel_curve(c) || OM_cast<TRX::CURVE::Point>(o)) return TRCRV_ERR_bad_data;
        if (o->OwningPart() != part) return FEAT_ERR_bad_input;
        if (std::find(s.curves.begin(), s.curves.begin() + static_cast<long>(i), c) != s.curves.begin() + static_cast<long>(i))
            return TRCRV_ERR_bad_data;
    }
    // A chain must join now, as its update will.
    if (s.curves.size() > 1) {
        CRV_JOIN_fit_s exact;
        exact.method = 1;
        const double tol =
            s.tolerances[0] > 0 && std::isfinite(s.tolerances[0]) ? s.tolerances[0] : KN_distance_tolerance;
        KN::Curve joined;
        if (const int rc = CRV_JOIN_join_objects(s.curves, true, exact, tol, &joined))
            return rc == CRV_JOIN_gap ? TRCRV_ERR_chain_gap : TRCRV_ERR_chain;
    }
    if (s.kind == TRCRV_kind_bounds) {
        if (s.n_bounds < 1 || s.n_bounds > 2) return TRCRV_ERR_bad_data;
        for (int i = 0; i < s.n_bounds; ++i) {
            const tag_t b = s.bounds[i].object;
            const TRX::OM::Object* bo = b ? TAG_ask_pointer_of_tag(b) : nullptr;
            TOPO_entity e;
            if (!bo || std::find(s.curves.begin(), s.curves.end(), b) != s.curves.end() ||
                !(OM_cast<TRX::DatumPlane>(bo) || TOPO_ask_face(b, &e) || CURVE_has_kernel_curve(b)))
                return TRCRV_ERR_bad_data;
            if (bo->OwningPart() != part) return FEAT_ERR_bad_input;
            for (double v : s.bounds[i].help_point)
                if (s.bounds[i].use_help_point && !std::isfinite(v)) return TRCRV_ERR_bad_data;
        }
        return 0;
    }
    double v = 0;
    return OCF_evaluate_text(part, s.expression, &v);
}

}  // namespace

const std::vector<double>& TRCRV_get_mult_int(int bound) { return trim_candidates[bound == 1 ? 1 : 0]; }

int TRCRV_create_frec(TRCRV_feature_data_s* s) {
    s->feature = 0;
    trim_candidates[0].clear();
    trim_candidates[1].clear();
    const tag_t part = CONTEXT_ask_work_part();
    if (const int rc = trim_check(*s, part)) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = trim_data_of(*s, &inputs);
    trim_making_text = &s->expression;
    FEAT_record* f = nullptr;
    try {
        f = FEAT_create_curve_feature(part, kTrimType, data, inputs, 0);
    } catch (...) {
        trim_making_text = nullptr;
        throw;
    }
    trim_making_text = nullptr;
    if (s->kind != TRCRV_kind_bounds) CURVE_set_feature_sizes(f, {s->expression});
    s->feature = f->Tag();
    return 0;
}

int TRCRV_update_frec(const TRCRV_feature_data_s& s) {
    FEAT_record* f = trim_feature(s.feature);
    if (!f) return TRCRV_ERR_not_trim;
    if (const int rc = trim_check(s, f->OwningPart())) return rc;
    std::vector<TRX::FeatureInput> inputs;
    auto data = trim_data_of(s, &inputs);
    CURVE_set_feature_sizes(f, s.kind != TRCRV_kind_bounds ? std::vector<std::string>{s.expression}
                                                           : std::vector<std::string>{});
    FEAT_edit_curve_feature(f, kTrimType, data, inputs);
    return 0;
}

int TRCRV_read_parms(tag_t feature, TRCRV_feature_data_s* out) {
    const FEAT_record* f = trim_feature(feature);
    if (!f) return TRCRV_ERR_not_trim;
    const TrimData& d = *trim_data(*f);
    TRCRV_feature_data_s s;
    s.feature = feature;
    for (int i = 0; i < d.n_curves; ++i) s.curves.push_back(trim_input(*f, static_cast<size_t>(i)));
    s.spline_extend = d.spline_extend;
    s.kind = d.kind;
    s.selector_a = d.selector_a;
    s.selector_b = d.selector_b;
    s.n_bounds = d.n_bounds;
    for (int i = 0; i < d.n_bounds; ++i) {
        s.bounds[i].object = trim_input(*f, static_cast<size_t>(d.n_curves + i));
        s.bounds[i].use_help_point = d.use_help[i] != 0;
        for (int k = 0; k < 3; ++k) s.bounds[i].help_point[k] = d.help[i][k];
    }
    s.flag = d.flag != 0;
    s.direction_mode = d.direction_mode;
    for (int k = 0; k < 3; ++k) s.direction[k] = d.direction[k];
    if (d.direction_mode == 2) s.direction_object = trim_input(*f, static_cast<size_t>(d.n_curves + d.n_bounds));
    for (int k = 0; k < 2; ++k) s.tolerances[k] = d.tolerances[k];
    if (!f->sizes.empty() && TAG_ask_pointer_of_tag(f->sizes[0])) s.expression = EXP::ask_assignment(f->sizes[0]);
    *out = s;
    return 0;
}

bool TRCRV_is_trim(tag_t feature) { return trim_feature(feature) != nullptr; }
