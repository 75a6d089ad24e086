// Curve evaluation, measures and intersection: every inquiry takes the
// kernel curve of its object through the evaluator, whatever made it.
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/evaluator.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/feat/feat.h"
#include "host/feat/datum.h"
#include "host/kernel/surfaces.h"
#include "host/topo/topo.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_frame.h"

namespace {
constexpr int kNotACurve = 875033;        // the host's code for an object of the wrong kind
constexpr int kBadDerivativeFlag = 875120;
constexpr int kNoCentroid = 875106;
constexpr int kZyCurveMeasureEdgeType = 70;
constexpr int kZyCurveMeasureEdgeSubtype = 3;
constexpr double kMmPerInch = 25.4;
constexpr double kInchPerMm = 0.03937007874015748;
constexpr int kEnglishUnits = 1;

bool zy_curve_measure_is_edge(zy_tag_t tag) {
    if (RM_ask_entity_type(tag) != kZyCurveMeasureEdgeType) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    return subtype == kZyCurveMeasureEdgeSubtype;
}

// A line, arc, conic or spline object (the host's curve kind 1).
bool is_curve_object(zy_tag_t tag) {
    switch (RM_ask_entity_type(tag)) {
        case ZY_line_type:
        case ZY_arc_type:
        case ZY_conic_type:
        case ZY_spline_type: return true;
    }
    return false;
}

// A curve object, or an edge or any other object with kernel curve
// geometry (a route segment).
bool is_curve_or_edge(zy_tag_t tag) { return is_curve_object(tag) || CURVE_has_kernel_curve(tag); }

// The face a curve is intersected with: a face, or the one face of a
// body that has exactly one; false for anything else.
bool zy_curve_measure_face_of(zy_tag_t tag, TOPO_entity* out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (OM_cast<TRX::SolidFace>(o)) return TOPO_ask_face(tag, out);
    if (!OM_cast<TRX::SolidBody>(o)) return false;
    const TOPO_body& b = TOPO_ask_body(tag);
    return b.faces.size() == 1 && TOPO_ask_face(b.faces[0], out);
}

// The hit nearest the reference point, or null.
template <class Hit>
const Hit* zy_curve_measure_nearest(const std::vector<Hit>& hits, const double ref[3]) {
    const Hit* best = nullptr;
    double best_d = 0;
    for (const Hit& h : hits) {
        const double d = std::hypot(h.point[0] - ref[0], h.point[1] - ref[1], h.point[2] - ref[2]);
        if (!best || d < best_d) best = &h, best_d = d;
    }
    return best;
}

// An evaluator for the length of a call.
struct Temporary {
    EVC_p_t e;
    explicit Temporary(zy_tag_t tag) : e(EVC_initialize(tag)) {}
    ~Temporary() { EVC_free(e); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
};

// Kind of an evaluator as these inquiries number it.
int kind_of(EVC_p_t e) {
    switch (e->type) {
        case EVC_line: return ZY_line_type;
        case EVC_arc: return ZY_arc_type;
        case EVC_ellipse:
        case EVC_parabola:
        case EVC_hyperbola: return ZY_conic_type;
        case EVC_bcurve: return ZY_spline_type;
        default: return 0;
    }
}

int evaluate(EVC_p_t e, double parm, int flag, double* result) {
    if (!e) return kNotACurve;
    if (flag < 0 || flag > 2) return kBadDerivativeFlag;
    ZY_CHECK_ARG(result != nullptr, 4);
    double out[9];
    KN::evaluate(e->curve, parm, flag, out);
    std::memcpy(result, out, 3 * (flag + 1) * sizeof(double));
    return 0;
}

void put3(std::vector<double>& v, const double* p) { v.insert(v.end(), p, p + 3); }
}  // namespace

ZY_API(cpe) int ZY_CURVE_ask_curve_struct(zy_tag_t curve, ZY_CURVE_struct_s** curve_struct) {
    ZY_TRACE("ZY_CURVE_ask_curve_struct");
    ZY_CHECK_INIT();
    return ZY_EVAL_initialize(curve, curve_struct);
}

ZY_API(cpe) int ZY_CURVE_free_curve_struct(ZY_CURVE_struct_s* curve_struct) {
    ZY_TRACE("ZY_CURVE_free_curve_struct");
    ZY_CHECK_INIT();
    return ZY_EVAL_free(curve_struct);
}

ZY_API(cpe) int ZY_CURVE_ask_curve_struct_data(ZY_CURVE_struct_s* curve_struct, int* kind, double** data) {
    ZY_TRACE("ZY_CURVE_ask_curve_struct_data");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve_struct != nullptr, 1);
    ZY_TRY {
        const int k = kind_of(curve_struct);
        if (!k) return kNotACurve;
        ZY_CHECK_ARG(kind != nullptr, 2);
        ZY_CHECK_ARG(data != nullptr, 3);
        *kind = k;
        const KN::Curve& c = curve_struct->curve;
        const KN::Range r = KN::ask_range(c);
        std::vector<double> v{r.start, r.end - r.start, KN::is_periodic(c) ? 1.0 : 0.0};
        if (k == ZY_line_type) {
            double a[3], b[3];
            KN::evaluate(c, std::min(r.start, r.end), 0, a);
            KN::evaluate(c, std::max(r.start, r.end), 0, b);
            put3(v, a);
            put3(v, b);
        } else if (k == ZY_arc_type || k == ZY_conic_type) {
            const KN::ConicData d = KN::ask_conic(c);
            v.insert(v.end(), {r.start, r.end, d.r1});
            if (k == ZY_conic_type) {
                v.push_back(d.r2);
                v.push_back(d.kind == KN::curve_ellipse ? 2 : d.kind == KN::curve_parabola ? 3 : 4);
            }
            put3(v, d.frame.origin);
            put3(v, d.frame.x);
            put3(v, d.frame.y);
        } else {
            const KN::BSplineData d = KN::ask_bspline(c);
            const size_t n = d.poles.size() / 3;
            v.insert(v.end(), {double(n), double(d.degree + 1)});
            v.insert(v.end(), d.knots.begin(), d.knots.end());
            for (size_t i = 0; i < n; ++i) {
                const double w = d.rational() ? d.weights[i] : 1.0;
                v.insert(v.end(), {d.poles[3 * i] * w, d.poles[3 * i + 1] * w, d.poles[3 * i + 2] * w, w});
            }
        }
        double* out = static_cast<double*>(SM_alloc(v.size() * sizeof(double)));
        std::memcpy(out, v.data(), v.size() * sizeof(double));
        *data = out;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_evaluate_curve_structure(ZY_CURVE_struct_s* curve_struct, double parm, int deriv_flag,
                                                 double result[]) {
    ZY_TRACE("ZY_CURVE_evaluate_curve_structure");
    ZY_CHECK_INIT();
    ZY_TRY { return evaluate(curve_struct, parm, deriv_flag, result); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_evaluate_curve(zy_tag_t curve, double parm, int deriv_flag, double result[]) {
    ZY_TRACE("ZY_CURVE_evaluate_curve");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!is_curve_or_edge(curve)) return evaluate(nullptr, parm, deriv_flag, result);
        Temporary t(curve);
        return evaluate(t.e, parm, deriv_flag, result);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_parameterization(zy_tag_t curve, double range[2], int* periodicity) {
    ZY_TRACE("ZY_CURVE_ask_parameterization");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!is_curve_or_edge(curve)) return kNotACurve;
        ZY_CHECK_ARG(range != nullptr, 2);
        ZY_CHECK_ARG(periodicity != nullptr, 3);
        Temporary t(curve);
        const KN::Range r = KN::ask_range(t.e->curve);
        range[0] = r.start;
        range[1] = r.end;
        if (!KN::is_closed(t.e->curve))
            *periodicity = 0;
        else
            *periodicity = KN::is_periodic(t.e->curve) ? 1 : 2;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_arc_length(zy_tag_t curve, double start, double end, int unit, double* length) {
    ZY_TRACE("ZY_CURVE_ask_arc_length");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(is_curve_or_edge(curve), 1);
        // Compared without sign: a negative unit is beyond the last.
        ZY_CHECK_ARG(static_cast<unsigned>(unit) <= ZY_CURVE_UNIT_METER, 4);
        ZY_CHECK_ARG(length != nullptr, 5);
        ZY_CHECK_ARG(std::isfinite(start) && std::isfinite(end), 2);
        if (std::fabs(start - end) <= 1e-10) {
            *length = 0;
            return 0;
        }
        Temporary t(curve);
        const KN::Range r = KN::ask_range(t.e->curve);
        const double p0 = start * (r.end - r.start) + r.start, p1 = end * (r.end - r.start) + r.start;
        double l = KN::length(t.e->curve, p0, p1);
        const bool inch = PART_ask_units(TAG_ask_pointer_of_tag(curve)->OwningPart()) == kEnglishUnits;
        switch (unit) {
            case ZY_CURVE_UNIT_INCH: l *= inch ? 1 : kInchPerMm; break;
            case ZY_CURVE_UNIT_MILLIMETER: l *= inch ? kMmPerInch : 1; break;
            case ZY_CURVE_UNIT_CENTIMETER: l *= (inch ? kMmPerInch : 1) * 0.1; break;
            case ZY_CURVE_UNIT_METER: l *= (inch ? kMmPerInch : 1) * 0.001; break;
        }
        *length = l;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_centroid(zy_tag_t curve, double centroid[3]) {
    ZY_TRACE("ZY_CURVE_ask_centroid");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!is_curve_or_edge(curve)) return kNotACurve;
        ZY_CHECK_ARG(centroid != nullptr, 2);
        Temporary t(curve);
        std::memset(centroid, 0, 3 * sizeof(double));
        try {
            KN::centroid(t.e->curve, centroid);
        } catch (const TRX::Error::Exception&) {
            return kNoCentroid;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_curve_turn_angle(zy_tag_t curve, const double orientation[3], double* angle) {
    ZY_TRACE("ZY_CURVE_ask_curve_turn_angle");
    ZY_CHECK_INIT();
    ZY_TRY {
        // Curve objects only: edges are refused.
        if (!is_curve_object(curve)) return kNotACurve;
        ZY_CHECK_ARG(orientation != nullptr, 2);
        ZY_CHECK_ARG(angle != nullptr, 3);
        ZY_CHECK_ARG(std::isfinite(orientation[0]) && std::isfinite(orientation[1]) && std::isfinite(orientation[2]),
                     2);
        ZY_CHECK_ARG(orientation[0] != 0 || orientation[1] != 0 || orientation[2] != 0, 2);
        *angle = KN::turn_angle(CURVE_ask_kernel_curve(curve), orientation);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_intersect(zy_tag_t curve, zy_tag_t entity, const double ref_point[3],
                                   ZY_CURVE_intersect_t* out) {
    ZY_TRACE("ZY_CURVE_intersect");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(is_curve_or_edge(curve), 1);
        TOPO_entity face;
        const bool with_face = zy_curve_measure_face_of(entity, &face);
        KN::Frame plane;
        const bool with_plane = OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(entity)) &&
                                DATUM_ask_plane_frame(entity, &plane);
        ZY_CHECK_ARG(with_face || with_plane || is_curve_or_edge(entity), 2);
        // The record's code is the third argument's (as it always was).
        ZY_CHECK_ARG(out != nullptr, 3);
        std::memset(out, 0, sizeof *out);
        ZY_CHECK_ARG(ref_point != nullptr, 3);
        Temporary a(curve);
        if (with_plane) {
            // A datum plane is met where the curve crosses its whole plane:
            // the point and the curve's parameter, no surface parameters.
            std::vector<KN::Intersection> hits = KN::intersect_plane(a.e->curve, plane.origin, plane.z);
            if (hits.empty() && !zy_curve_measure_is_edge(curve))
                hits = KN::intersect_plane(a.e->curve, plane.origin, plane.z, true);
            const KN::Intersection* best = zy_curve_measure_nearest(hits, ref_point);
            if (!best) return 0;
            out->type_of_intersection = 1;
            std::memcpy(out->curve_point, best->point, sizeof out->curve_point);
            out->curve_parm = best->t1;
            return 0;
        }
        if (with_face) {
            std::vector<KN::FaceHit> hits = KN::intersect_face(a.e->curve, face.topology, face.index);
            // A curve (not an edge) that misses is taken beyond its ends.
            if (hits.empty() && !zy_curve_measure_is_edge(curve))
                hits = KN::intersect_face(a.e->curve, face.topology, face.index, true);
            const KN::FaceHit* best = zy_curve_measure_nearest(hits, ref_point);
            if (!best) return 0;
            out->type_of_intersection = 1;
            std::memcpy(out->curve_point, best->point, sizeof out->curve_point);
            out->curve_parm = best->t;
            out->entity_parms[0] = best->uv[0];
            out->entity_parms[1] = best->uv[1];
            return 0;
        }
        Temporary b(entity);
        const std::vector<KN::Intersection> found = KN::intersect(a.e->curve, b.e->curve);
        const KN::Intersection* best = zy_curve_measure_nearest(found, ref_point);
        if (!best) return 0;
        out->type_of_intersection = best->overlap ? 2 : 1;
        std::memcpy(out->curve_point, best->point, sizeof out->curve_point);
        out->curve_parm = best->t1;
        out->entity_parms[0] = best->t2;
        return 0;
    }
    ZY_CATCH;
}
