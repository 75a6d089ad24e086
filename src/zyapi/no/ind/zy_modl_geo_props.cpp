// Curve and face properties, and the checks of bodies, faces and edges.
//
// Every geometric answer is the kernel's (host/kernel/measure.h): the
// interface picks the object, normalises curve parameters, turns curvature
// into a radius and faults into its codes.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/ki/ki.h"
#include "host/kernel/measure.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_geo.h"
#include "zy_modl_geo_internal.h"
#include "zy_modl_topo_internal.h"

using namespace zy::topo;

namespace {

constexpr int geo_props_ERR_no_projection = 875030;
constexpr int geo_props_ERR_not_evaluated = 875051;
constexpr int geo_props_ERR_eval_kind = 875120;
constexpr int geo_props_ERR_bad_range = 1105005;
constexpr int geo_props_ERR_check = 875186;
constexpr int geo_props_ERR_body_check = 875343;
constexpr int geo_props_ERR_face_fault = 875313;
constexpr double geo_props_pi = 3.141592653589793;
// The smallest curvature the host tells from zero: a straight curve's
// radius is 1/eps - 1.
constexpr double geo_props_eps_curvature = 1e-10;
constexpr double geo_props_flat_radius = 1.0 / geo_props_eps_curvature - 1.0;

// The host's classes of objects these inquiries take.
enum GeoClass { geo_none = 0, geo_curve = 1, geo_face = 2, geo_body = 4, geo_edge = 5 };

GeoClass geo_props_class(tag_t tag) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return geo_none;
    if (OM_cast<TRX::CURVE::Curve>(o)) return geo_curve;
    int t = 0, s = 0;
    if (!type_of(tag, &t, &s) || t != kSolidType) return geo_none;
    if (s == TOPO_face_subtype) return geo_face;
    if (s == TOPO_edge_subtype) return geo_edge;
    if (s == kBodySubtype || s == 1) return geo_body;
    return geo_none;
}

double geo_props_length_tolerance() { return std::sqrt(EQ_ask_length_squared_tolerance()); }

// The kernel curve of a curve or an edge (of its prototype for an occurrence).
KN::Curve geo_props_curve(tag_t tag) {
    if (OCC_is_occurrence(tag)) tag = context_of(tag, "curve inquiry").proto;
    return CURVE_ask_kernel_curve(tag);
}

// The kernel face of a face or face occurrence; raises 875288 without one.
TOPO_entity geo_props_face(tag_t face, const char* name) { return face_entity(context_of(face, name)); }
TOPO_entity geo_props_edge(tag_t edge, const char* name) { return edge_entity(context_of(edge, name)); }

// The kernel body of a body or body occurrence, with its context; raises
// `code` without one.
KN::Body geo_props_body(tag_t body, const char* name, Context* cx, int code) {
    *cx = context_of(body, name);
    KN::Body b = FEAT_ask_body_shape(cx->proto);
    if (b.IsNull()) ERROR_raise("zy_modl_geo_props", __LINE__, code, "body %u has no kernel body", body);
    return b;
}

// The curve parameter of the point nearest `ref`, normalised; closed
// curves bring it into their range by whole periods.
double geo_props_curve_parm(tag_t curve, const double ref[3], bool extend, double pnt[3]) {
    const KN::Curve c = CURVE_ask_kernel_curve(curve);
    const KN::Range r = KN::ask_range(c);
    KN::Closest near{};
    try {
        near = extend ? KN::closest_point_extended(c, ref) : KN::closest_point(c, ref);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise("zy_modl_geo_props", __LINE__, geo_props_ERR_no_projection, "no point of the curve found");
    }
    if (pnt) std::memcpy(pnt, near.point, sizeof near.point);
    double t = near.parameter;
    if (KN::is_closed(c)) {
        const double period = r.end - r.start;
        if (period > 0) {
            const double turns = std::floor((t - r.start) / period);
            t -= turns * period;
        }
    }
    return zy::geo::normalised(t, r);
}

// The mapped codes of the checker's faults (13801 to 13836).
int geo_props_fault_code(int fault) {
    static const int table[][2] = {
        {13801, 875311}, {13802, 875312}, {13803, 875314}, {13804, 875315}, {13805, 875316}, {13806, 875317},
        {13807, 875318}, {13808, 875313}, {13810, 875319}, {13812, 875333}, {13816, 875320}, {13817, 875321},
        {13818, 875322}, {13819, 875323}, {13820, 875324}, {13821, 875325}, {13822, 875326}, {13823, 875327},
        {13824, 875328}, {13825, 875329}, {13826, 875330}, {13827, 875331}, {13828, 875332}, {13829, 875334},
        {13830, 875335}, {13831, 875336}, {13832, 875341}, {13833, 875338}, {13834, 875339}, {13835, 875337},
        {13836, 875340},
    };
    for (const auto& row : table)
        if (row[0] == fault) return row[1];
    return 875342;
}

// The tag of a fault's entity as the caller sees it.
tag_t geo_props_fault_tag(const Context& cx, const KN::Fault& f) {
    const TOPO_body& b = TOPO_ask_body(cx.proto);
    tag_t t = cx.proto;
    if (f.kind == KN::entity_face && f.index < (int)b.faces.size()) t = b.faces[f.index];
    if (f.kind == KN::entity_edge && f.index < (int)b.edges.size()) t = b.edges[f.index];
    return map_out(cx, t);
}

template <class T>
T* geo_props_copy_out(const std::vector<T>& v) {
    if (v.empty()) return nullptr;
    T* out = static_cast<T*>(SM_alloc(v.size() * sizeof(T)));
    std::copy(v.begin(), v.end(), out);
    return out;
}

// Whether a curve is straight, planar or spatial: 1 with a point and a
// direction, 2 with a point and a normal, 3.
int geo_props_curve_rule(const KN::Curve& c, double data[6]) {
    const KN::CurveKind kind = KN::ask_kind(c);
    const KN::Range r = KN::ask_range(c);
    if (kind == KN::curve_line) {
        double p[6];
        KN::evaluate(c, r.start, 1, p);
        const double n = std::sqrt(p[3] * p[3] + p[4] * p[4] + p[5] * p[5]);
        if (n <= geo_props_length_tolerance()) return -1;
        std::memcpy(data, p, 3 * sizeof(double));
        for (int i = 0; i < 3; ++i) data[3 + i] = p[3 + i] / n;
        return 1;
    }
    if (kind != KN::curve_bspline && kind != KN::curve_other) {
        const KN::CurveProps p = KN::curve_props(c, r.start + 0.5 * (r.end - r.start));
        std::memcpy(data, p.point, 3 * sizeof(double));
        std::memcpy(data + 3, p.binormal, 3 * sizeof(double));
        return 2;
    }
    // A spline: its poles decide.
    const KN::BSplineData s = KN::ask_bspline(c);
    const size_t n = s.poles.size() / 3;
    const double* o = s.poles.data();
    double dir[3] = {0, 0, 0}, nor[3] = {0, 0, 0};
    bool has_dir = false, has_nor = false;
    for (size_t i = 1; i < n && !has_nor; ++i) {
        double v[3] = {s.poles[3 * i] - o[0], s.poles[3 * i + 1] - o[1], s.poles[3 * i + 2] - o[2]};
        const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (len <= 1e-9) continue;
        if (!has_dir) {
            for (int k = 0; k < 3; ++k) dir[k] = v[k] / len;
            has_dir = true;
            continue;
        }
        double x[3] = {dir[1] * v[2] - dir[2] * v[1], dir[2] * v[0] - dir[0] * v[2], dir[0] * v[1] - dir[1] * v[0]};
        const double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        if (xl / len > 1e-9) {
            for (int k = 0; k < 3; ++k) nor[k] = x[k] / xl;
            has_nor = true;
        }
    }
    if (!has_dir) return -1;
    std::memcpy(data, o, 3 * sizeof(double));
    if (!has_nor) {
        std::memcpy(data + 3, dir, sizeof dir);
        return 1;
    }
    for (size_t i = 1; i < n; ++i) {
        const double d = (s.poles[3 * i] - o[0]) * nor[0] + (s.poles[3 * i + 1] - o[1]) * nor[1] +
                         (s.poles[3 * i + 2] - o[2]) * nor[2];
        if (std::fabs(d) > 1e-9) return 3;
    }
    std::memcpy(data + 3, nor, sizeof nor);
    return 2;
}

// The rule of a face: 2 with its plane's point and normal, else 3.
int geo_props_face_rule(const TOPO_entity& e, double data[6]) {
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return 3;
    double box[6];
    KN::Entity ent;
    ent.topology = e.topology;
    ent.kind = KN::entity_face;
    ent.index = e.index;
    KN::box(ent, nullptr, true, box);
    std::memcpy(data, box, 3 * sizeof(double));
    std::memcpy(data + 3, s.direction, 3 * sizeof(double));
    return 2;
}

// A check of the kernel entity of an object (its prototype's for an
// occurrence): its answer in `found`; 875186 when the check fails.
template <class F>
int geo_props_entity_check(tag_t object, const char* name, unsigned char* found, F check) {
    KN::Entity ent;
    if (!entity_of(OCC_is_occurrence(object) ? context_of(object, name).proto : object, &ent)) return ERR_not_solid;
    try {
        *found = check(ent) ? 1 : 0;
    } catch (const TRX::Error::Exception&) {
        return geo_props_ERR_check;
    }
    return 0;
}

}  // namespace

// --- Curve and face properties -------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_curve_parm(zy_tag_t curve, double ref_pnt[3], double* parm, double curve_pnt[3]) {
    ZY_TRACE("ZY_MODL_ask_curve_parm");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_pnt != nullptr, 2);
    ZY_CHECK_ARG(parm != nullptr, 3);
    ZY_CHECK_ARG(curve_pnt != nullptr, 4);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(curve)) return ERR_no_object;
        if (geo_props_class(curve) != geo_curve) return ERR_not_solid;
        *parm = geo_props_curve_parm(curve, ref_pnt, true, curve_pnt);
        return 0;
    }
    ZY_CATCH;
}

// Mended: a projection that finds no point returns 875030 here too.
ZY_API(cpe) int ZY_MODL_ask_curve_parm_no_ext(zy_tag_t curve, double ref_pnt[3], double* parm) {
    ZY_TRACE("ZY_MODL_ask_curve_parm_no_ext");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_pnt != nullptr, 2);
    ZY_CHECK_ARG(parm != nullptr, 3);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(curve)) return ERR_no_object;
        if (geo_props_class(curve) != geo_curve) return ERR_not_solid;
        *parm = geo_props_curve_parm(curve, ref_pnt, false, nullptr);
        return 0;
    }
    ZY_CATCH;
}

// ZY_NO_HANDLER: a logical, not a status; a host failure answers 0 (open)
// instead of reaching the caller.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_ask_curve_closed(zy_tag_t curve) {
    ZY_TRACE("ZY_MODL_ask_curve_closed");
    ZY_CHECK_INIT();
    try {
        const GeoClass c = geo_props_class(curve);
        if (c != geo_curve && c != geo_edge) return 0;
        return KN::is_closed(geo_props_curve(curve)) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

ZY_API(cpe) int ZY_MODL_ask_curve_periodicity(zy_tag_t curve, int* periodicity) {
    ZY_TRACE("ZY_MODL_ask_curve_periodicity");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(periodicity != nullptr, 2);
    ZY_TRY {
        if (geo_props_class(curve) != geo_curve) return -1;  // no evaluator
        const KN::Curve c = CURVE_ask_kernel_curve(curve);
        *periodicity = !KN::is_closed(c) ? 0 : KN::is_periodic(c) ? 1 : 2;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_curve_props(zy_tag_t curve, double parm, double point[3], double tangent[3],
                                        double binormal[3], double p_norm[3], double* torsion, double* rad_of_cur) {
    ZY_TRACE("ZY_MODL_ask_curve_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(tangent != nullptr, 4);
    ZY_CHECK_ARG(binormal != nullptr, 5);
    ZY_CHECK_ARG(p_norm != nullptr, 6);
    ZY_CHECK_ARG(torsion != nullptr, 7);
    ZY_CHECK_ARG(rad_of_cur != nullptr, 8);
    ZY_TRY {
        const GeoClass cls = geo_props_class(curve);
        if (cls != geo_curve && cls != geo_edge) return ERR_not_solid;
        const KN::Curve c = geo_props_curve(curve);
        const KN::Range r = KN::ask_range(c);
        const double len = r.end - r.start;
        const KN::CurveProps p = KN::curve_props(c, r.start + len * parm);
        std::memcpy(point, p.point, sizeof p.point);
        for (int i = 0; i < 3; ++i) tangent[i] = p.d1[i] * len;
        std::memcpy(binormal, p.binormal, sizeof p.binormal);
        std::memcpy(p_norm, p.normal, sizeof p.normal);
        *torsion = p.torsion;
        *rad_of_cur = std::fabs(p.curvature) <= geo_props_length_tolerance() ? geo_props_flat_radius : 1.0 / p.curvature;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_evaluate_curve(zy_tag_t curve, double* parm, int* kind, double* result) {
    ZY_TRACE("ZY_MODL_evaluate_curve");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parm != nullptr, 2);
    ZY_CHECK_ARG(kind != nullptr, 3);
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
        if (!o) return ERR_no_object;
        if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
            if (*kind < 0 || *kind > 2) return geo_props_ERR_eval_kind;
            std::memset(result, 0, sizeof(double) * 3 * (*kind + 1));
            std::memcpy(result, p->xyz, 3 * sizeof(double));
            return 0;
        }
        if (geo_props_class(curve) != geo_curve) return ERR_not_solid;
        if (*kind < 0 || *kind > 2) return geo_props_ERR_eval_kind;
        const KN::Curve c = CURVE_ask_kernel_curve(curve);
        const KN::Range r = KN::ask_range(c);
        const double len = r.end - r.start;
        const double t = std::fabs(len) <= geo_props_length_tolerance() ? 0.0 : r.start + len * *parm;
        KN::evaluate(c, t, *kind, result);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_max_curvature(zy_tag_t curve, double range[2], void* unused, double* result,
                                          int* at_end) {
    ZY_TRACE("ZY_MODL_ask_max_curvature");
    (void)unused;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (geo_props_class(curve) != geo_curve) return 0;  // nothing written
        if (!range || !result || !at_end) return geo_props_ERR_bad_range;
        if (!(range[0] >= 0 && range[1] <= 1 && range[0] <= range[1])) return geo_props_ERR_bad_range;
        const KN::Curve c = CURVE_ask_kernel_curve(curve);
        const KN::Range r = KN::ask_range(c);
        const double len = r.end - r.start;
        auto k_at = [&](double s) { return KN::curve_props(c, r.start + len * s).curvature; };
        // Samples, then a golden-section climb about the best of them.
        constexpr int kSamples = 64;
        double best = range[0], kbest = -1;
        for (int i = 0; i <= kSamples; ++i) {
            const double s = range[0] + (range[1] - range[0]) * i / kSamples;
            const double k = k_at(s);
            if (k > kbest + 1e-15) best = s, kbest = k;
        }
        const double step = (range[1] - range[0]) / kSamples;
        double lo = std::max(range[0], best - step), hi = std::min(range[1], best + step);
        const double g = 0.6180339887498949;
        for (int i = 0; i < 60 && hi - lo > 1e-14; ++i) {
            const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
            if (k_at(a) > k_at(b)) hi = b;
            else lo = a;
        }
        const double mid = 0.5 * (lo + hi);
        if (k_at(mid) > kbest) best = mid, kbest = k_at(mid);
        result[0] = kbest;
        result[1] = best;
        KN::evaluate(c, r.start + len * best, 0, result + 2);
        *at_end = (best - range[0] <= 1e-9 || range[1] - best <= 1e-9) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_vector_angle(const double vec1[3], const double vec2[3], double* small_angle,
                                         double* large_angle) {
    ZY_TRACE("ZY_MODL_ask_vector_angle");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(vec1 != nullptr, 1);
    ZY_CHECK_ARG(vec2 != nullptr, 2);
    ZY_CHECK_ARG(small_angle != nullptr, 3);
    ZY_CHECK_ARG(large_angle != nullptr, 4);
    const double n1 = std::sqrt(vec1[0] * vec1[0] + vec1[1] * vec1[1] + vec1[2] * vec1[2]);
    const double n2 = std::sqrt(vec2[0] * vec2[0] + vec2[1] * vec2[1] + vec2[2] * vec2[2]);
    ZY_CHECK_ARG(n1 > 0 && std::isfinite(n1), 1);
    ZY_CHECK_ARG(n2 > 0 && std::isfinite(n2), 2);
    const double cross[3] = {vec1[1] * vec2[2] - vec1[2] * vec2[1], vec1[2] * vec2[0] - vec1[0] * vec2[2],
                             vec1[0] * vec2[1] - vec1[1] * vec2[0]};
    const double sn = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    const double cs = vec1[0] * vec2[0] + vec1[1] * vec2[1] + vec1[2] * vec2[2];
    const double a = std::atan2(sn, cs);
    *small_angle = std::min(a, geo_props_pi - a);
    *large_angle = std::max(a, geo_props_pi - a);
    return 0;
}

ZY_API(cpe) int ZY_MODL_ask_face_parm(zy_tag_t face, double ref_pnt[3], double parm[2], double face_pnt[3]) {
    ZY_TRACE("ZY_MODL_ask_face_parm");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(ref_pnt != nullptr, 2);
    ZY_CHECK_ARG(parm != nullptr, 3);
    ZY_CHECK_ARG(face_pnt != nullptr, 4);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(face)) return ERR_no_object;
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        const TOPO_entity e = geo_props_face(face, "ZY_MODL_ask_face_parm");
        const KN::FacePoint p = KN::face_point(e.topology, e.index, ref_pnt);
        parm[0] = p.u;
        parm[1] = p.v;
        std::memcpy(face_pnt, p.point, sizeof p.point);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_props(zy_tag_t face, double param[2], double point[3], double u1[3], double v1[3],
                                       double u2[3], double v2[3], double unit_norm[3], double radii[2]) {
    ZY_TRACE("ZY_MODL_ask_face_props");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(param != nullptr, 2);
    ZY_CHECK_ARG(point && u1 && v1 && u2 && v2 && unit_norm && radii, 3);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(face)) return ERR_no_object;
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        const TOPO_entity e = geo_props_face(face, "ZY_MODL_ask_face_props");
        const KN::FaceProps p = KN::face_props(e.topology, e.index, param[0], param[1], geo_props_flat_radius);
        std::memcpy(point, p.point, sizeof p.point);
        std::memcpy(u1, p.du, sizeof p.du);
        std::memcpy(v1, p.dv, sizeof p.dv);
        std::memcpy(u2, p.duu, sizeof p.duu);
        std::memcpy(v2, p.dvv, sizeof p.dvv);
        std::memcpy(unit_norm, p.normal, sizeof p.normal);
        std::memcpy(radii, p.radii, sizeof p.radii);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_obj_dimensionality(zy_tag_t object, int* dimensionality, double data[6]) {
    ZY_TRACE("ZY_MODL_ask_obj_dimensionality");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dimensionality != nullptr, 2);
    ZY_CHECK_ARG(data != nullptr, 3);
    ZY_TRY {
        *dimensionality = -1;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (!o) return ERR_no_object;
        std::memset(data, 0, 6 * sizeof(double));
        int dim = -1;
        if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
            std::memcpy(data, p->xyz, 3 * sizeof(double));
            dim = 0;
        } else {
            switch (geo_props_class(object)) {
                case geo_curve:
                case geo_edge:
                    // An edge is measured on its own curve: no temporary
                    // curve object is made for it.
                    dim = geo_props_curve_rule(geo_props_curve(object), data);
                    break;
                case geo_face: dim = geo_props_face_rule(geo_props_face(object, "ZY_MODL_ask_obj_dimensionality"), data); break;
                case geo_body: {
                    Context cx;
                    const KN::Body b = geo_props_body(object, "ZY_MODL_ask_obj_dimensionality", &cx, ERR_no_kernel);
                    if (b.Kind() != KN::body_sheet) {
                        dim = 3;
                        break;
                    }
                    const TOPO_body& tb = TOPO_ask_body(cx.proto);
                    dim = 2;
                    double first[6] = {0, 0, 0, 0, 0, 0};
                    for (size_t i = 0; i < tb.faces.size() && dim == 2; ++i) {
                        TOPO_entity e{cx.proto, tb.topology, int(i)};
                        double d[6];
                        if (geo_props_face_rule(e, d) != 2) dim = 3;
                        else if (i == 0) std::memcpy(first, d, sizeof d);
                        else {
                            const double* n = first + 3;
                            const double x[3] = {n[1] * d[5] - n[2] * d[4], n[2] * d[3] - n[0] * d[5],
                                                 n[0] * d[4] - n[1] * d[3]};
                            if (std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]) > geo_props_length_tolerance())
                                dim = 3;
                            else {
                                // Parallel planes that are apart bound no one plane.
                                const double off = (d[0] - first[0]) * n[0] + (d[1] - first[1]) * n[1] +
                                                   (d[2] - first[2]) * n[2];
                                if (std::fabs(off) > geo_props_length_tolerance()) dim = 3;
                            }
                        }
                    }
                    if (dim == 2) std::memcpy(data, first, sizeof first);
                    break;
                }
                default: return 0;  // nothing decided
            }
        }
        if (dim < 0) return geo_props_ERR_not_evaluated;
        if (dim == 3) std::memset(data, 0, 6 * sizeof(double));
        *dimensionality = dim;
        return 0;
    }
    ZY_CATCH;
}

// --- Body and geometry checks ----------------------------------------------------

ZY_API(cpe) int ZY_MODL_ask_body_boundaries(zy_tag_t body, int* num_boundaries, int** num_edges, zy_tag_t** edges) {
    ZY_TRACE("ZY_MODL_ask_body_boundaries");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_boundaries != nullptr, 2);
    ZY_CHECK_ARG(num_edges != nullptr, 3);
    ZY_CHECK_ARG(edges != nullptr, 4);
    ZY_TRY {
        if (geo_props_class(body) != geo_body) return ERR_not_body;
        Context cx;
        const KN::Body b = geo_props_body(body, "ZY_MODL_ask_body_boundaries", &cx, ERR_no_kernel);
        const auto chains = KN::open_boundaries(b);
        *num_boundaries = int(chains.size());
        if (chains.empty()) return 0;
        const TOPO_body& tb = TOPO_ask_body(cx.proto);
        std::vector<int> counts;
        std::vector<tag_t> all;
        for (const auto& chain : chains) {
            counts.push_back(int(chain.size()));
            for (int e : chain) all.push_back(map_out(cx, tb.edges.at(e)));
        }
        *num_edges = geo_props_copy_out(counts);
        *edges = geo_props_copy_out(all);
        return 0;
    }
    ZY_CATCH;
}

namespace {

// The structure and consistency checks: their faults, with options 12 and
// 10 of the kernel interface set around the check.
int geo_props_body_check(zy_tag_t body, bool structures, const char* name, int* count, int** codes, zy_tag_t** tags) {
    *count = 0;
    if (codes) *codes = nullptr;
    *tags = nullptr;
    if (geo_props_class(body) != geo_body) return ERR_not_body;
    Context cx;
    const KN::Body b = geo_props_body(body, name, &cx, ERR_not_body);
    std::vector<KN::Fault> faults;
    {
        KI_option_scope options;
        options.set(12, 0);
        options.set(10, 1);
        try {
            faults = structures ? KN::structure_faults(b) : KN::consistency_faults(b);
        } catch (const TRX::Error::Exception&) {
            return geo_props_ERR_body_check;
        }
    }
    std::vector<tag_t> out;
    std::vector<int> mapped;
    for (const KN::Fault& f : faults) {
        out.push_back(geo_props_fault_tag(cx, f));
        mapped.push_back(geo_props_fault_code(f.code));
    }
    *count = int(out.size());
    *tags = geo_props_copy_out(out);
    if (codes) *codes = geo_props_copy_out(mapped);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_body_structures(zy_tag_t body, int* num_faults, zy_tag_t** faults) {
    ZY_TRACE("ZY_MODL_ask_body_structures");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_faults != nullptr, 2);
    ZY_CHECK_ARG(faults != nullptr, 3);
    ZY_TRY { return geo_props_body_check(body, true, "ZY_MODL_ask_body_structures", num_faults, nullptr, faults); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_body_consistency(zy_tag_t body, int* num_faults, int** codes, zy_tag_t** faults) {
    ZY_TRACE("ZY_MODL_ask_body_consistency");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_faults != nullptr, 2);
    ZY_CHECK_ARG(codes != nullptr, 3);
    ZY_CHECK_ARG(faults != nullptr, 4);
    ZY_TRY { return geo_props_body_check(body, false, "ZY_MODL_ask_body_consistency", num_faults, codes, faults); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_face_intersect(zy_tag_t body, int* num_faces, zy_tag_t** faces) {
    ZY_TRACE("ZY_MODL_ask_face_face_intersect");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_faces != nullptr, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    ZY_TRY {
        *num_faces = 0;
        *faces = nullptr;
        if (geo_props_class(body) != geo_body) return ERR_not_body;
        Context cx;
        const KN::Body b = geo_props_body(body, "ZY_MODL_ask_face_face_intersect", &cx, ERR_not_body);
        std::vector<int> found;
        {
            KI_option_scope options;
            options.set(10, 1);
            found = KN::intersecting_faces(b);
        }
        const TOPO_body& tb = TOPO_ask_body(cx.proto);
        std::vector<tag_t> out;
        for (int f : found) out.push_back(map_out(cx, tb.faces.at(f)));
        *num_faces = int(out.size());
        *faces = geo_props_copy_out(out);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_self_intersect(zy_tag_t face, int* code, double point[3]) {
    ZY_TRACE("ZY_MODL_ask_face_self_intersect");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(code != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_TRY {
        *code = 0;
        point[0] = point[1] = point[2] = 0;
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        TOPO_entity e;
        if (!TOPO_ask_face(context_of(face, "ZY_MODL_ask_face_self_intersect").proto, &e)) return ERR_not_face;
        KI_option_scope options;
        options.set(10, 1);
        const int fault = KN::face_self_intersection(e.topology, e.index, point);
        if (fault) *code = geo_props_fault_code(fault);
        if (zy::at_level(zy::Level::Earliest)) {
            // The earliest level gives the point in the kernel's units.
            double scale[2];
            PART_ask_bk_scale_factors(CONTEXT_ask_root_part(), scale);
            for (int i = 0; i < 3; ++i) point[i] *= scale[0];
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_smoothness(zy_tag_t face, unsigned char* smooth) {
    ZY_TRACE("ZY_MODL_ask_face_smoothness");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(smooth != nullptr, 2);
    ZY_TRY {
        *smooth = 1;
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        TOPO_entity e;
        if (!TOPO_ask_face(context_of(face, "ZY_MODL_ask_face_smoothness").proto, &e)) return ERR_not_face;
        KI_option_scope options;
        options.set(12, 0);
        if (!KN::face_is_smooth(e.topology, e.index)) *smooth = 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_edge_smoothness(zy_tag_t edge, double angle_tolerance, unsigned char* smooth) {
    ZY_TRACE("ZY_MODL_ask_edge_smoothness");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(smooth != nullptr, 3);
    ZY_TRY {
        if (geo_props_class(edge) != geo_edge) return ERR_not_edge;
        if (!(angle_tolerance > 0)) angle_tolerance = srfc1().angle;
        const TOPO_entity e = geo_props_edge(edge, "ZY_MODL_ask_edge_smoothness");
        *smooth = KN::edge_is_smooth(e.topology, e.index, angle_tolerance * 0.01745329251994328) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_spikes(zy_tag_t face, unsigned char* found) {
    ZY_TRACE("ZY_MODL_ask_face_spikes");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(found != nullptr, 2);
    ZY_TRY {
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        const TOPO_entity e = geo_props_face(face, "ZY_MODL_ask_face_spikes");
        try {
            *found = KN::face_has_spikes(e.topology, e.index, srfc1().distance) ? 1 : 0;
        } catch (const TRX::Error::Exception&) {
            return geo_props_ERR_check;
        }
        return 0;
    }
    ZY_CATCH;
}

// Mended: at most ZY_MODL_MAX_MIN_RADII radii are written.
ZY_API(cpe) int ZY_MODL_ask_face_min_radii(zy_tag_t face, int* num_radii, double* radii, double* positions,
                                           double* params) {
    ZY_TRACE("ZY_MODL_ask_face_min_radii");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_radii != nullptr, 2);
    ZY_CHECK_ARG(radii != nullptr, 3);
    ZY_CHECK_ARG(positions != nullptr, 4);
    ZY_CHECK_ARG(params != nullptr, 5);
    TOPO_entity e;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(face)) return ERR_no_object;
        if (geo_props_class(face) != geo_face) return ERR_not_face;
        *num_radii = 0;
        const Context cx = context_of(face, "ZY_MODL_ask_face_min_radii");
        e = face_entity(cx);
        const auto found = KN::face_min_radii(e.topology, e.index, ZY_MODL_MAX_MIN_RADII);
        double place[16];
        if (cx.part_occ) OCC_ask_transform_of_occurrence(face, place);
        for (size_t i = 0; i < found.size(); ++i) {
            radii[i] = found[i].radius;
            double* p = positions + 3 * i;
            std::memcpy(p, found[i].point, 3 * sizeof(double));
            if (cx.part_occ) {
                const double q[3] = {p[0], p[1], p[2]};
                for (int k = 0; k < 3; ++k)
                    p[k] = place[4 * k] * q[0] + place[4 * k + 1] * q[1] + place[4 * k + 2] * q[2] + place[4 * k + 3];
            }
            params[2 * i] = found[i].uv[0];
            params[2 * i + 1] = found[i].uv[1];
        }
        *num_radii = int(found.size());
        return 0;
    }
    catch (const std::exception& x) {
        int code = ZY_SECTION_FAIL(zy::handle_exception(x, zy::source_name(__FILE__), __LINE__, 3));
        try {
            double where[3];
            if (!e.topology.IsNull() && KN::face_self_intersection(e.topology, e.index, where) != 0)
                code = geo_props_ERR_face_fault;
        } catch (const std::exception&) {
        }
        return code;
    }
}

ZY_API(cpe) int ZY_MODL_ask_tiny_geometry(zy_tag_t object, double tolerance, unsigned char* found) {
    ZY_TRACE("ZY_MODL_ask_tiny_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(found != nullptr, 3);
    ZY_TRY {
        const GeoClass cls = geo_props_class(object);
        if (cls == geo_none) return ERR_not_solid;
        if (!(tolerance > 0)) tolerance = srfc1().distance;
        return geo_props_entity_check(object, "ZY_MODL_ask_tiny_geometry", found,
                                      [&](const KN::Entity& e) { return KN::has_tiny_geometry(e, tolerance); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_misalign_geometry(zy_tag_t object, double* reference, double angle_tolerance,
                                              unsigned char* found) {
    ZY_TRACE("ZY_MODL_ask_misalign_geometry");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(found != nullptr, 4);
    ZY_TRY {
        const GeoClass cls = geo_props_class(object);
        if (cls != geo_curve && cls != geo_face) return ERR_not_solid;
        if (!(angle_tolerance > 0)) angle_tolerance = srfc1().angle;
        static const double absolute[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double* axes = reference ? reference : absolute;
        return geo_props_entity_check(object, "ZY_MODL_ask_misalign_geometry", found, [&](const KN::Entity& e) {
            return KN::is_misaligned(e, axes, angle_tolerance * 0.01745329251994328);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_edge_tolerance(zy_tag_t edge, double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_edge_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tolerance != nullptr, 2);
    ZY_TRY {
        if (geo_props_class(edge) != geo_edge) return ERR_not_edge;
        const TOPO_entity e = geo_props_edge(edge, "ZY_MODL_ask_edge_tolerance");
        double scale[2];
        PART_ask_bk_scale_factors(e.body, scale);
        *tolerance = KN::edge_tolerance(e.topology, e.index) * scale[0];
        return 0;
    }
    ZY_CATCH;
}
