// Face patterns, move region and local scale (dfo.h): the region's volume
// copied, moved or scaled by KN::place_region.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/dfo.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/spf1_common.h"
#include "host/kernel/dfo.h"
#include "host/kernel/special1.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/topo/region.h"
#include "host/topo/topo.h"

namespace {

constexpr double kPlaceDegree = 3.14159265358979323846 / 180.0;
enum PlaceOp { place_pattern = 0, place_move = 1, place_scale = 2, place_constrain = 3 };

// The region's lists (counts), the operation and its kind (pattern kind,
// motion type or scale type), and which of three reference slots hold an
// input (after the lists, in slot order).
struct DfoPlaceData : TRX::FeatureData {
    int counts[3] = {0, 0, 0};
    int op = 0;
    int sub = 0;
    int refs = 0;
};

const char* place_type(int op) {
    const char* const types[4] = {PTRN_feature_type, MOVEF_feature_type, LSCALE_feature_type, DFO_feature_type};
    return op >= 0 && op < 4 ? types[op] : "";
}
const DfoPlaceData* place_data(const FEAT_record* f, int op) {
    return f && f->type == place_type(op) ? dynamic_cast<const DfoPlaceData*>(f->data.get()) : nullptr;
}

// The input of reference slot `k`, or null.
const TRX::FeatureInput* place_ref(const FEAT_record& f, const DfoPlaceData& d, int k) {
    if (!(d.refs & (1 << k))) return nullptr;
    size_t at = size_t(d.counts[0] + d.counts[1] + d.counts[2]);
    for (int j = 0; j < k; ++j)
        if (d.refs & (1 << j)) ++at;
    return at < f.inputs.size() ? &f.inputs[at] : nullptr;
}

bool place_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 1e-12) || !std::isfinite(n)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= n;
    return true;
}

// The object a reference input names now: a datum feature stands for its
// datum.
tag_t place_object(const TRX::FeatureInput* in) {
    const tag_t object = in ? FEAT_object_of_input(*in) : 0;
    if (const FEAT_record* f = object ? CM_ask_object_of_eid(object) : nullptr) return DATUM_ask_datum_of_frec(*f);
    return object;
}

// A direction or axis reference now: a smart direction or axis, a datum
// axis, or a line (from its start to its end); its point and unit vector.
bool place_try_axis(tag_t object, double point[3], double dir[3]) {
    bool ok = object && (SO_ask_direction(object, point, dir) || DATUM_ask_axis(object, point, dir));
    if (!ok && object) {
        if (const auto* l = OM_cast<TRX::CURVE::Line>(TAG_ask_pointer_of_tag(object))) {
            for (int i = 0; i < 3; ++i) {
                point[i] = l->start[i];
                dir[i] = l->end[i] - l->start[i];
            }
            ok = true;
        }
    }
    return ok && place_unit(dir);
}
void place_axis(const TRX::FeatureInput* in, int code, const char* what, double point[3], double dir[3]) {
    if (!place_try_axis(place_object(in), point, dir))
        ERROR_raise("dfo_place", __LINE__, code, "the %s is no direction or axis", what);
}
void place_point(const TRX::FeatureInput* in, int code, const char* what, double point[3]) {
    const tag_t object = in ? FEAT_object_of_input(*in) : 0;
    if (!object || !SO_ask_point(object, point))
        ERROR_raise("dfo_place", __LINE__, code, "the %s is no point", what);
}
// A plane reference now: a datum plane or a planar face.
void place_plane(const TRX::FeatureInput* in, int code, double origin[3], double normal[3]) {
    KN::Topology topo;
    int index = -1;
    if (in && in->kind == TRX::feature_input_face && FEAT_face_of_input(*in, &topo, &index)) {
        const KN::SurfaceData s = KN::face_surface(topo, index);
        if (s.kind == KN::surface_plane) {
            for (int i = 0; i < 3; ++i) {
                origin[i] = s.point[i];
                normal[i] = s.direction[i];
            }
            return;
        }
    } else if (in) {
        KN::Frame frame;
        if (DATUM_ask_plane_frame(place_object(in), &frame)) {
            for (int i = 0; i < 3; ++i) {
                origin[i] = frame.origin[i];
                normal[i] = frame.z[i];
            }
            return;
        }
    }
    ERROR_raise("dfo_place", __LINE__, code, "the mirror plane is no datum plane or planar face");
}
// A coordinate system reference now: its origin and axes (rows).
void place_csys(const TRX::FeatureInput* in, double origin[3], double rows[9]) {
    const tag_t object = in ? FEAT_object_of_input(*in) : 0;
    const tag_t matrix = object ? ES_ask_matrix_tag_of_entity(object) : 0;
    if (!matrix) ERROR_raise("dfo_place", __LINE__, DFO_ERR_scale, "the scale's coordinate system is gone");
    ES_ask_csys_origin(object, origin);
    ES_ask_elements_of_matrix(matrix, rows);
}

void place_translation(const double t[3], double m[12]) {
    const double id[12] = {1, 0, 0, t[0], 0, 1, 0, t[1], 0, 0, 1, t[2]};
    std::memcpy(m, id, sizeof id);
}
// The turn by `angle` about the line through `p` along unit `u`.
void place_rotation(const double p[3], const double u[3], double angle, double m[12]) {
    const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    const double r[9] = {c + u[0] * u[0] * k,        u[0] * u[1] * k - u[2] * s, u[0] * u[2] * k + u[1] * s,
                         u[1] * u[0] * k + u[2] * s, c + u[1] * u[1] * k,        u[1] * u[2] * k - u[0] * s,
                         u[2] * u[0] * k - u[1] * s, u[2] * u[1] * k + u[0] * s, c + u[2] * u[2] * k};
    for (int i = 0; i < 3; ++i) {
        m[4 * i + 0] = r[3 * i + 0];
        m[4 * i + 1] = r[3 * i + 1];
        m[4 * i + 2] = r[3 * i + 2];
        m[4 * i + 3] = p[i] - (r[3 * i] * p[0] + r[3 * i + 1] * p[1] + r[3 * i + 2] * p[2]);
    }
}
void place_apply(const double m[12], const double p[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
}

// The motion of a move region as a map.
void place_motion(const FEAT_record& f, const DfoPlaceData& d, const std::vector<double>& v, double m[12]) {
    double p0[3], p1[3], u0[3], u1[3];
    switch (d.sub) {
        case 0: {
            place_point(place_ref(f, d, 0), DFO_ERR_motion, "from point", p0);
            place_point(place_ref(f, d, 1), DFO_ERR_motion, "to point", p1);
            const double t[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            place_translation(t, m);
            return;
        }
        case 1: {
            place_axis(place_ref(f, d, 0), DFO_ERR_motion, "motion's direction", p0, u0);
            const double t[3] = {u0[0] * v[0], u0[1] * v[0], u0[2] * v[0]};
            place_translation(t, m);
            return;
        }
        case 2:
            place_axis(place_ref(f, d, 0), DFO_ERR_motion, "motion's axis", p0, u0);
            if (place_ref(f, d, 1)) place_point(place_ref(f, d, 1), DFO_ERR_motion, "axis point", p0);
            place_rotation(p0, u0, v[0] * kPlaceDegree, m);
            return;
        case 3: {
            place_axis(place_ref(f, d, 0), DFO_ERR_motion, "from axis", p0, u0);
            place_axis(place_ref(f, d, 1), DFO_ERR_motion, "to axis", p1, u1);
            double pivot[3] = {p0[0], p0[1], p0[2]};
            if (place_ref(f, d, 2)) place_point(place_ref(f, d, 2), DFO_ERR_motion, "pivot point", pivot);
            // Turned about the pivot from the one direction onto the other,
            // then moved across onto the to axis.
            double axis[3] = {u0[1] * u1[2] - u0[2] * u1[1], u0[2] * u1[0] - u0[0] * u1[2], u0[0] * u1[1] - u0[1] * u1[0]};
            const double cosine = u0[0] * u1[0] + u0[1] * u1[1] + u0[2] * u1[2];
            const double angle = std::atan2(std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]), cosine);
            if (!place_unit(axis)) {
                // Parallel or opposite: any axis across the direction.
                const double across[3] = {std::fabs(u0[0]) < 0.9 ? 1.0 : 0.0, std::fabs(u0[0]) < 0.9 ? 0.0 : 1.0, 0};
                axis[0] = u0[1] * across[2] - u0[2] * across[1];
                axis[1] = u0[2] * across[0] - u0[0] * across[2];
                axis[2] = u0[0] * across[1] - u0[1] * across[0];
                place_unit(axis);
            }
            place_rotation(pivot, axis, angle, m);
            double moved[3];
            place_apply(m, pivot, moved);
            const double gap[3] = {p1[0] - moved[0], p1[1] - moved[1], p1[2] - moved[2]};
            const double along = gap[0] * u1[0] + gap[1] * u1[1] + gap[2] * u1[2];
            for (int i = 0; i < 3; ++i) m[4 * i + 3] += gap[i] - along * u1[i];
            return;
        }
        default: ERROR_raise("dfo_place", __LINE__, DFO_ERR_motion_type, "a motion type of %d", d.sub);
    }
}

// --- The face constraint's motion ----------------------------------------------------

// What a constraint relates: a plane (point, unit normal), an axis (point,
// unit direction; a cylinder's or cone's with its radius), a sphere
// (centre, radius).
enum PlaceShape { shape_none = 0, shape_plane, shape_axis, shape_cylinder, shape_cone, shape_sphere };
struct PlaceElement {
    PlaceShape shape = shape_none;
    double p[3] = {0, 0, 0};
    double d[3] = {0, 0, 1};
    double r = 0;
};

double place_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A face's element: a plane with its outward normal, a cylinder's, cone's
// or sphere's axis or centre; none for another surface.
PlaceElement place_face_element(const KN::SurfaceData& s) {
    PlaceElement e;
    const double out = s.forward ? 1.0 : -1.0;
    for (int i = 0; i < 3; ++i) {
        e.p[i] = s.point[i];
        e.d[i] = s.kind == KN::surface_plane ? out * s.direction[i] : s.direction[i];
    }
    e.r = s.r1;
    e.shape = s.kind == KN::surface_plane      ? shape_plane
              : s.kind == KN::surface_cylinder ? shape_cylinder
              : s.kind == KN::surface_cone     ? shape_cone
              : s.kind == KN::surface_sphere   ? shape_sphere
                                               : shape_none;
    if (e.shape != shape_none && e.shape != shape_sphere && !place_unit(e.d)) e.shape = shape_none;
    return e;
}
// An object's element: a face's, a datum plane's (its normal), a
// direction's or axis's (a smart direction or axis, a datum axis, a line).
PlaceElement place_object_element(tag_t object) {
    TOPO_entity face;
    if (object && TOPO_ask_face(object, &face)) return place_face_element(KN::face_surface(face.topology, face.index));
    PlaceElement e;
    const FEAT_record* f = object ? CM_ask_object_of_eid(object) : nullptr;
    const tag_t datum = f ? DATUM_ask_datum_of_frec(*f) : object;
    KN::Frame frame;
    if (datum && DATUM_ask_plane_frame(datum, &frame)) {
        for (int i = 0; i < 3; ++i) {
            e.p[i] = frame.origin[i];
            e.d[i] = frame.z[i];
        }
        e.shape = place_unit(e.d) ? shape_plane : shape_none;
    } else if (place_try_axis(datum, e.p, e.d)) {
        e.shape = shape_axis;
    }
    return e;
}
// The element a reference input names now (a face as the update has built
// it at this point); none when it names nothing.
PlaceElement place_input_element(const TRX::FeatureInput* in) {
    if (!in) return PlaceElement();
    if (in->kind == TRX::feature_input_face) {
        KN::Topology topo;
        int index = -1;
        return FEAT_face_of_input(*in, &topo, &index) ? place_face_element(KN::face_surface(topo, index))
                                                      : PlaceElement();
    }
    return place_object_element(place_object(in));
}

bool place_is_axis(PlaceShape s) { return s == shape_axis || s == shape_cylinder || s == shape_cone; }
// Whether a constraint type takes this from face, and this to object
// against it: 0, or the code of the first that it does not take.
int place_constraint_fits(int type, const PlaceElement& from, const PlaceElement& to) {
    const PlaceShape f = from.shape, t = to.shape;
    switch (type) {
        case DFO_coplanar:
        case DFO_offset:
            if (f != shape_plane) return DFO_ERR_from_face;
            return t == shape_plane ? 0 : DFO_ERR_to_object;
        case DFO_coaxial:
            if (f != shape_cylinder && f != shape_cone) return DFO_ERR_from_face;
            return place_is_axis(t) ? 0 : DFO_ERR_to_object;
        case DFO_tangent:
            if (f == shape_plane) return t == shape_cylinder || t == shape_sphere ? 0 : DFO_ERR_to_object;
            if (f != shape_cylinder && f != shape_sphere) return DFO_ERR_from_face;
            return t == shape_plane ? 0 : DFO_ERR_to_object;
        case DFO_parallel:
        case DFO_perpendicular:
        case DFO_angle:
            if (f != shape_plane && !place_is_axis(f)) return DFO_ERR_from_face;
            return t == shape_plane || place_is_axis(t) ? 0 : DFO_ERR_to_object;
        default: return DFO_ERR_constraint;
    }
}
bool place_needs_value(int type) { return type == DFO_offset || type == DFO_angle; }

// The pivot of a turn: the centre of the from face's box brought onto its
// plane or axis (a sphere: its centre).
void place_pivot(const KN::Topology& topo, int face, const PlaceElement& e, double pivot[3]) {
    KN::Entity ent;
    ent.topology = topo;
    ent.kind = KN::entity_face;
    ent.index = face;
    double b[6];
    KN::box(ent, nullptr, true, b);
    double c[3], gap[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = 0.5 * (b[i] + b[i + 3]);
        gap[i] = c[i] - e.p[i];
    }
    const double along = place_dot(gap, e.d);
    for (int i = 0; i < 3; ++i) {
        if (e.shape == shape_sphere) pivot[i] = e.p[i];
        else if (e.shape == shape_plane) pivot[i] = c[i] - along * e.d[i];
        else pivot[i] = e.p[i] + along * e.d[i];
    }
}

// The least turn about the pivot that sets direction `from` at `angle`
// (or its supplement, whichever is nearer) to direction `to`; the
// identity when it is so already.  DFO_ERR_unsatisfiable when the two
// directions are parallel and must part (no line square to both).
void place_turn(const double from[3], const double to[3], double angle, const double pivot[3], double m[12]) {
    const double phi = std::acos(std::max(-1.0, std::min(1.0, place_dot(from, to))));
    const double want = std::fabs(phi - angle) <= std::fabs(phi - (kPlaceDegree * 180 - angle))
                            ? angle : kPlaceDegree * 180 - angle;
    const double zero[3] = {0, 0, 0};
    place_translation(zero, m);
    if (std::fabs(phi - want) < 1e-12) return;
    double axis[3] = {from[1] * to[2] - from[2] * to[1], from[2] * to[0] - from[0] * to[2],
                      from[0] * to[1] - from[1] * to[0]};
    if (std::sqrt(place_dot(axis, axis)) < 1e-9 || !place_unit(axis))
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_unsatisfiable,
                    "the constraint's directions are parallel: no turn parts them");
    // A turn by a positive angle about from x to brings `from` nearer `to`.
    place_rotation(pivot, axis, phi - want, m);
}

// The motion of a face constraint as a map: the from face (slot 0, a face
// of the region), the to object (slot 1), the point (slot 2), the value.
void place_constraint_motion(const FEAT_record& f, const DfoPlaceData& d, const std::vector<double>& v,
                             const KN::Topology& topo, const std::vector<int>& region, double m[12]) {
    KN::Topology from_topo;
    int from_face = -1;
    const TRX::FeatureInput* from_in = place_ref(f, d, 0);
    FEAT_need_face_of_input(f, from_in, "constraint's from face", DFO_ERR_from_face, &from_topo, &from_face);
    if (from_in->object != f.body || std::find(region.begin(), region.end(), from_face) == region.end())
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_from_face, "the constraint's from face is not a face of the region");
    const PlaceElement from = place_face_element(KN::face_surface(topo, from_face));
    const PlaceElement to = place_input_element(place_ref(f, d, 1));
    if (const int code = place_constraint_fits(d.sub, from, to))
        ERROR_raise("dfo_place", __LINE__, code, "%s", DFO_error_get_msg(code));
    if (place_needs_value(d.sub) && v.size() != 1)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_value, "%s", DFO_error_get_msg(DFO_ERR_value));
    double pivot[3];
    if (place_ref(f, d, 2))
        place_point(place_ref(f, d, 2), DFO_ERR_point, "constraint's point", pivot);
    else
        place_pivot(topo, from_face, from, pivot);

    const double right = 90 * kPlaceDegree;
    const bool mixed = (from.shape == shape_plane) != (to.shape == shape_plane);
    double gap[3];
    switch (d.sub) {
        case DFO_coplanar:
        case DFO_offset: {
            place_turn(from.d, to.d, 0, pivot, m);
            for (int i = 0; i < 3; ++i) gap[i] = pivot[i] - to.p[i];
            const double by = (d.sub == DFO_offset ? v[0] : 0) - place_dot(gap, to.d);
            for (int i = 0; i < 3; ++i) m[4 * i + 3] += by * to.d[i];
            return;
        }
        case DFO_parallel: place_turn(from.d, to.d, mixed ? right : 0, pivot, m); return;
        case DFO_perpendicular: place_turn(from.d, to.d, mixed ? 0 : right, pivot, m); return;
        case DFO_angle: {
            const double a = v[0] * kPlaceDegree;
            if (!(a >= 0 && a <= 2 * right))
                ERROR_raise("dfo_place", __LINE__, DFO_ERR_value, "an angle of %g degrees", v[0]);
            place_turn(from.d, to.d, mixed ? right - std::min(a, 2 * right - a) : a, pivot, m);
            return;
        }
        case DFO_coaxial: {
            place_turn(from.d, to.d, 0, pivot, m);
            for (int i = 0; i < 3; ++i) gap[i] = to.p[i] - pivot[i];
            const double along = place_dot(gap, to.d);
            for (int i = 0; i < 3; ++i) m[4 * i + 3] += gap[i] - along * to.d[i];
            return;
        }
        case DFO_tangent: {
            // Moved along the plane's normal until the round element's axis
            // or centre stands at its radius from the plane, on its side.
            const PlaceElement& plane = from.shape == shape_plane ? from : to;
            const PlaceElement& round = from.shape == shape_plane ? to : from;
            if (round.shape == shape_cylinder && std::fabs(place_dot(round.d, plane.d)) > 1e-9)
                ERROR_raise("dfo_place", __LINE__, DFO_ERR_unsatisfiable,
                            "the cylinder's axis does not lie along the plane");
            for (int i = 0; i < 3; ++i) gap[i] = round.p[i] - plane.p[i];
            const double h = place_dot(gap, plane.d);
            const double want = h < 0 ? -round.r : round.r;
            const double by = from.shape == shape_plane ? h - want : want - h;
            const double zero[3] = {0, 0, 0};
            place_translation(zero, m);
            for (int i = 0; i < 3; ++i) m[4 * i + 3] = by * plane.d[i];
            return;
        }
        default: ERROR_raise("dfo_place", __LINE__, DFO_ERR_constraint, "a constraint type of %d", d.sub);
    }
}

// A translation that moves each face of the region along its own normal
// (planes square to it, all on one side) or slides it along itself
// (planes and cylinders along it): the offsets of those faces (false for
// any other motion).  The identity offsets nothing.
bool place_as_offset(const double m[12], const KN::Topology& topo, const std::vector<int>& region,
                     std::vector<double>* offsets) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(m[4 * i + j] - (i == j ? 1.0 : 0.0)) > 1e-12) return false;
    const double t[3] = {m[3], m[7], m[11]};
    const double length = std::sqrt(place_dot(t, t));
    offsets->assign(region.size(), 0.0);
    if (length < 1e-9) return true;
    int side = 0;
    for (size_t k = 0; k < region.size(); ++k) {
        const PlaceElement e = place_face_element(KN::face_surface(topo, region[k]));
        const double along = place_dot(e.d, t) / length;
        if (e.shape == shape_plane && std::fabs(along) > 1 - 1e-9) {
            const int s = along > 0 ? 1 : -1;
            if (side && s != side) return false;
            side = s;
            (*offsets)[k] = along * length;
        } else if (!((e.shape == shape_plane && std::fabs(along) < 1e-9) ||
                     (e.shape == shape_cylinder && std::fabs(along) > 1 - 1e-9))) {
            return false;
        }
    }
    return side != 0;
}

std::vector<KN::RegionPlacement> place_pattern_copies(const FEAT_record& f, const DfoPlaceData& d,
                                                      const std::vector<double>& v) {
    std::vector<KN::RegionPlacement> places;
    auto count_of = [](double c) {
        if (!(c >= 1) || c > 1e6 || c != std::floor(c))
            ERROR_raise("dfo_place", __LINE__, DFO_ERR_count, "a pattern count of %g", c);
        return int(c);
    };
    double p[3], u[3];
    if (d.sub == 0) {
        const int n1 = count_of(v[0]), n2 = count_of(v[1]);
        double u1[3] = {0, 0, 0}, u2[3] = {0, 0, 0};
        if (n1 > 1) place_axis(place_ref(f, d, 0), DFO_ERR_pattern_ref, "first pattern direction", p, u1);
        if (n2 > 1) place_axis(place_ref(f, d, 1), DFO_ERR_pattern_ref, "second pattern direction", p, u2);
        if (double(n1) * double(n2) > 1e4) ERROR_raise("dfo_place", __LINE__, DFO_ERR_count, "a pattern of %d x %d", n1, n2);
        for (int j = 0; j < n2; ++j)
            for (int i = 0; i < n1; ++i) {
                if (i == 0 && j == 0) continue;
                KN::RegionPlacement r;
                const double t[3] = {i * v[2] * u1[0] + j * v[3] * u2[0], i * v[2] * u1[1] + j * v[3] * u2[1],
                                     i * v[2] * u1[2] + j * v[3] * u2[2]};
                place_translation(t, r.m);
                places.push_back(r);
            }
    } else if (d.sub == 1) {
        const int n = count_of(v[0]);
        if (n > 1e4) ERROR_raise("dfo_place", __LINE__, DFO_ERR_count, "a pattern of %d", n);
        place_axis(place_ref(f, d, 0), DFO_ERR_pattern_ref, "pattern axis", p, u);
        for (int k = 1; k < n; ++k) {
            KN::RegionPlacement r;
            place_rotation(p, u, k * v[1] * kPlaceDegree, r.m);
            places.push_back(r);
        }
    } else {
        KN::RegionPlacement r;
        r.mirror = true;
        place_plane(place_ref(f, d, 0), DFO_ERR_pattern_ref, r.origin, r.normal);
        places.push_back(r);
    }
    if (places.empty()) ERROR_raise("dfo_place", __LINE__, DFO_ERR_count, "a pattern of one");
    return places;
}

KN::RegionPlacement place_scale_map(const FEAT_record& f, const DfoPlaceData& d, const std::vector<double>& v) {
    KN::RegionPlacement r;
    double p[3] = {0, 0, 0}, u[3];
    for (double x : v)
        if (!(x > 0) || !std::isfinite(x)) ERROR_raise("dfo_place", __LINE__, DFO_ERR_scale, "a scale factor of %g", x);
    if (d.sub == 0) {
        place_point(place_ref(f, d, 0), DFO_ERR_scale, "scale point", p);
        KN::scale_uniform_map(p, v[0], r.m);
    } else if (d.sub == 1) {
        double q[3];
        place_point(place_ref(f, d, 0), DFO_ERR_scale, "scale point", p);
        place_axis(place_ref(f, d, 1), DFO_ERR_scale, "scale axis", q, u);
        KN::scale_axial_map(p, u, v[1], v[2], r.m);
    } else if (d.sub == 2) {
        double rows[9];
        place_csys(place_ref(f, d, 2), p, rows);
        const double factors[3] = {v[3], v[4], v[5]};
        KN::scale_frame_map(p, rows, factors, r.m);
    } else {
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_scale_type, "a scale type of %d", d.sub);
    }
    return r;
}

KN::Result place_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o, int op) {
    const DfoPlaceData* d = place_data(&f, op);
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (!d || !FEAT_ask_building_state(f.body, &shape, &names))
        ERROR_raise("dfo_place", __LINE__, FEAT_ERR_no_kernel_body, "the body of the region is not built");
    const size_t want = op == place_scale ? 6 : op == place_move ? (d->sub == 1 || d->sub == 2 ? 1 : 0)
                                              : op == place_constrain ? std::min<size_t>(v.size(), 1)
                                                                      : (d->sub == 0 ? 4 : d->sub == 1 ? 2 : 0);
    if (v.size() != want) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_bad_size, "%zu values, not %zu", v.size(), want);
    const KN::Topology topo = KN::topology(*shape);
    const std::vector<int> region = DFO_region_faces(f, d->counts, *names, topo);
    std::vector<KN::RegionPlacement> places;
    if (op == place_pattern) {
        places = place_pattern_copies(f, *d, v);
    } else if (op == place_move || op == place_constrain) {
        places.resize(1);
        if (op == place_move)
            place_motion(f, *d, v, places[0].m);
        else
            place_constraint_motion(f, *d, v, topo, region, places[0].m);
        // A region moved along its faces' normals is an offset of them:
        // its neighbours outside the region extend or trim to meet them.
        std::vector<double> offsets;
        if (place_as_offset(places[0].m, topo, region, &offsets)) {
            try {
                return KN::offset_faces(*shape, region, offsets, o);
            } catch (const TRX::Error::Exception& e) {
                if (e.askCode() != KN::KN_ERR_offset_faces) throw;
                ERROR_raise("dfo_place", __LINE__, DFO_ERR_offset, "the region cannot be moved along its normals");
            }
        }
    } else {
        places.push_back(place_scale_map(f, *d, v));
    }
    return KN::place_region(*shape, region, places, op == place_pattern, names->faces, o);
}

KN::Result place_build_pattern(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return place_build(f, v, o, place_pattern);
}
KN::Result place_build_move(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return place_build(f, v, o, place_move);
}
KN::Result place_build_scale(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return place_build(f, v, o, place_scale);
}
KN::Result place_build_constraint(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    return place_build(f, v, o, place_constrain);
}

void place_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const DfoPlaceData&>(data);
    for (int c : d.counts) out.PutI32(c);
    out.PutI32(d.op);
    out.PutI32(d.sub);
    out.PutI32(d.refs);
}
TRX::FeatureDataPtr place_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<DfoPlaceData>();
    for (int& c : d->counts) {
        c = in.GetI32();
        if (c < 0) return nullptr;
    }
    d->op = in.GetI32();
    d->sub = in.GetI32();
    d->refs = in.GetI32();
    if (d->op < 0 || d->op > 3 || d->refs < 0 || d->refs > 7) return nullptr;
    return d;
}

const bool place_registered = [] {
    const struct {
        const char* type;
        KN::Result (*build)(const FEAT_record&, const std::vector<double>&, const KN::Options&);
    } kinds[] = {{PTRN_feature_type, place_build_pattern},
                 {MOVEF_feature_type, place_build_move},
                 {LSCALE_feature_type, place_build_scale},
                 {DFO_feature_type, place_build_constraint}};
    for (const auto& kind : kinds) {
        FeatureKind k;
        k.type = kind.type;
        k.output = feature_output_modify;
        k.build = kind.build;
        k.write = place_write;
        k.read = place_read;
        FEAT_register_kind(k);
    }
    return true;
}();

// The references of a record in edit mode as loaded (their tags now).
void place_load_refs(const FEAT_record& f, const DfoPlaceData& d, tag_t refs[3]) {
    for (int k = 0; k < 3; ++k) {
        const TRX::FeatureInput* in = place_ref(f, d, k);
        refs[k] = in ? FEAT_object_of_input(*in) : 0;
    }
}

// The feature's inputs from a record: the region's, then the references
// (one the feature has, given back as it was, keeps its input).
std::vector<TRX::FeatureInput> place_inputs(DFO_region_s* r, DfoPlaceData* d, const tag_t refs[3],
                                            const FEAT_record* old) {
    std::vector<TRX::FeatureInput> inputs = DFO_region_inputs(r, d->counts);
    const DfoPlaceData* was = old ? dynamic_cast<const DfoPlaceData*>(old->data.get()) : nullptr;
    d->refs = 0;
    for (int k = 0; k < 3; ++k) {
        if (!refs[k]) continue;
        const TRX::FeatureInput* in = was ? place_ref(*old, *was, k) : nullptr;
        inputs.push_back(in && FEAT_object_of_input(*in) == refs[k] ? *in : FEAT_input_of_object(refs[k]));
        d->refs |= 1 << k;
    }
    return inputs;
}

std::vector<TRX::UString> place_texts(const std::vector<std::string>& sizes) {
    std::vector<TRX::UString> out;
    for (const std::string& s : sizes) out.push_back(TRX::UString::FromUtf8(s.c_str()));
    return out;
}

void place_create(int op, int sub, DFO_region_s* r, const tag_t refs[3], const std::vector<std::string>& sizes,
                  FEAT_record** feature) {
    HOST__check_fault(place_type(op));
    *feature = nullptr;
    if (DFO_region_process(r)) ERROR_raise("dfo_place", __LINE__, DFO_ERR_region, "the region cannot be processed");
    auto d = std::make_shared<DfoPlaceData>();
    d->op = op;
    d->sub = sub;
    const std::vector<TRX::FeatureInput> inputs = place_inputs(r, d.get(), refs, nullptr);
    if (const int rc = FEAT_create_tool_feature(place_type(op), 1, r->body, d, place_texts(sizes), inputs, feature))
        ERROR_raise("dfo_place", __LINE__, rc, "the %s feature cannot be made", place_type(op));
}

void place_edit(int op, int sub, FEAT_record* f, DFO_region_s* r, const tag_t refs[3],
                const std::vector<std::string>& sizes) {
    HOST__check_fault(place_type(op));
    const DfoPlaceData* old = place_data(f, op);
    if (!old) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no %s feature", place_type(op));
    if (!DFO_region_as_loaded(r) && (DFO_region_process(r) || r->body != f->body))
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_region, "the region cannot be processed on the feature's body");
    auto d = std::make_shared<DfoPlaceData>(*old);
    d->sub = sub;
    const std::vector<TRX::FeatureInput> inputs = place_inputs(r, d.get(), refs, f);
    FEAT_set_inputs(f, inputs);
    FEAT_set_feature_data(f, d);
    FEAT_edit_sizes(f, place_texts(sizes));
    UPDATE_log_object_to_update(f);
}

std::string place_size(const FEAT_record& f, size_t i) {
    return i < f.sizes.size() ? SPF1_size_text(f.sizes[i]) : std::string();
}
int place_count(const FEAT_record& f, size_t i) {
    if (i >= f.sizes.size()) return 0;
    const double v = EXP::ask_value(f.sizes[i]);
    return std::isfinite(v) && std::fabs(v) < 1e9 ? int(std::lround(v)) : 0;
}
void place_count_text(int count, char text[256]) { std::snprintf(text, 256, "%d", count); }

}  // namespace

// --- Face patterns ------------------------------------------------------------------

void PTRN_data_init_data(PTRN_data_t* data, FEAT_record* feature, int mode) {
    *data = PTRN_data_t();
    if (mode == 0) return;
    const DfoPlaceData* d = place_data(feature, place_pattern);
    if (!d) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no face-pattern feature");
    DFO_region_load(&data->region, *feature, d->counts);
    data->kind = d->sub;
    tag_t refs[3];
    place_load_refs(*feature, *d, refs);
    data->feature = feature;
    if (d->sub == 0) {
        data->direction1 = refs[0];
        data->direction2 = refs[1];
        data->count1 = place_count(*feature, 0);
        data->count2 = place_count(*feature, 1);
        place_count_text(data->count1, data->count1_text);
        place_count_text(data->count2, data->count2_text);
        data->distance1 = place_size(*feature, 2);
        data->distance2 = place_size(*feature, 3);
    } else if (d->sub == 1) {
        data->axis = refs[0];
        data->count = place_count(*feature, 0);
        place_count_text(data->count, data->count_text);
        data->angle = place_size(*feature, 1);
    } else {
        data->plane = refs[0];
    }
}

namespace {
void ptrn_fields(const PTRN_data_t& p, tag_t refs[3], std::vector<std::string>* sizes) {
    refs[0] = refs[1] = refs[2] = 0;
    if (p.kind == 0) {
        refs[0] = p.direction1;
        refs[1] = p.direction2;
        *sizes = {p.count1_text, p.count2_text, p.distance1, p.distance2};
    } else if (p.kind == 1) {
        refs[0] = p.axis;
        *sizes = {p.count_text, p.angle};
    } else {
        refs[0] = p.plane;
        sizes->clear();
    }
}
}  // namespace

void PTRN_create(PTRN_data_t* data) {
    if (data->kind < 0 || data->kind > 2)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_pattern_ref, "a pattern kind of %d", data->kind);
    tag_t refs[3];
    std::vector<std::string> sizes;
    ptrn_fields(*data, refs, &sizes);
    place_create(place_pattern, data->kind, &data->region, refs, sizes, &data->feature);
}
void PTRN_edit(PTRN_data_t* data) {
    const DfoPlaceData* old = place_data(data->feature, place_pattern);
    if (old && old->sub != data->kind)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_wrong_kind, "the face pattern is of another kind");
    tag_t refs[3];
    std::vector<std::string> sizes;
    ptrn_fields(*data, refs, &sizes);
    place_edit(place_pattern, data->kind, data->feature, &data->region, refs, sizes);
}
bool PTRN_is_ptrn_feature(const FEAT_record* f) { return place_data(f, place_pattern) != nullptr; }
bool PTRN_is_new_ptrn_feature(const FEAT_record*) { return false; }

// --- Move region --------------------------------------------------------------------

void MOVEF_data_init_data(MOVEF_data_t* data, FEAT_record* feature, int mode) {
    *data = MOVEF_data_t();
    if (mode == 0) return;
    const DfoPlaceData* d = place_data(feature, place_move);
    if (!d) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no move-region feature");
    DFO_region_load(&data->region, *feature, d->counts);
    data->motion_type = d->sub;
    place_load_refs(*feature, *d, data->objects);
    data->text = place_size(*feature, 0);
    data->feature = feature;
}
namespace {
std::vector<std::string> movef_sizes(const MOVEF_data_t& m) {
    if (m.motion_type < 0 || m.motion_type > 3)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_motion_type, "%s", DFO_error_get_msg(DFO_ERR_motion_type));
    if (m.motion_type == 1 || m.motion_type == 2) return {m.text};
    return {};
}
}  // namespace
void MOVEF_create(MOVEF_data_t* data) {
    place_create(place_move, data->motion_type, &data->region, data->objects, movef_sizes(*data), &data->feature);
}
void MOVEF_edit(MOVEF_data_t* data) {
    place_edit(place_move, data->motion_type, data->feature, &data->region, data->objects, movef_sizes(*data));
}
bool MOVEF_is_movef_feature(const FEAT_record* f) { return place_data(f, place_move) != nullptr; }
bool MOVEF_is_new_movef_feature(const FEAT_record*) { return false; }

// --- Local scale --------------------------------------------------------------------

void LSCALE_load_data(LSCALE_data_t* data, FEAT_record* feature, int mode) {
    *data = LSCALE_data_t();
    for (std::string& t : data->factors) t = "1.0000";
    if (mode == 0) return;
    const DfoPlaceData* d = place_data(feature, place_scale);
    if (!d) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no local-scale feature");
    DFO_region_load(&data->region, *feature, d->counts);
    data->type = data->type_copy = d->sub;
    tag_t refs[3];
    place_load_refs(*feature, *d, refs);
    data->point = refs[0];
    data->axis = refs[1];
    data->csys = refs[2];
    for (size_t i = 0; i < 6; ++i) data->factors[i] = place_size(*feature, i);
    data->feature = feature;
}
namespace {
void lscale_check(const LSCALE_data_t& s) {
    if (s.type < 0 || s.type > 2)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_scale_type, "%s", DFO_error_get_msg(DFO_ERR_scale_type));
}
}  // namespace
void LSCALE_create(LSCALE_data_t* data) {
    lscale_check(*data);
    const tag_t refs[3] = {data->point, data->axis, data->csys};
    place_create(place_scale, data->type, &data->region, refs,
                 std::vector<std::string>(data->factors, data->factors + 6), &data->feature);
}
void LSCALE_edit(LSCALE_data_t* data) {
    lscale_check(*data);
    const tag_t refs[3] = {data->point, data->axis, data->csys};
    place_edit(place_scale, data->type, data->feature, &data->region, refs,
               std::vector<std::string>(data->factors, data->factors + 6));
}
bool LSCALE_is_lscale_feature(const FEAT_record* f) { return place_data(f, place_scale) != nullptr; }

// --- Face constraint ----------------------------------------------------------------

namespace {

// The constraint's objects as reference slots: from face, to object, point.
void dfo_constraint_refs(const DFO_data_t& data, tag_t refs[3], std::vector<std::string>* sizes) {
    const DFO_constraint_s& c = data.constraints[0];
    refs[0] = c.from_face;
    refs[1] = c.to_object;
    refs[2] = c.point;
    sizes->clear();
    const std::string value(c.value, strnlen(c.value, sizeof c.value));
    if (!value.empty()) sizes->push_back(value);
}

// Whether a face is one of the region's faces as the body stands (a
// region whose faces are not all live faces of the face's body: yes, for
// the region's processing to refuse).
bool place_in_region(const DFO_region_s& r, const TOPO_entity& face) {
    const tag_t* lists[3] = {r.seed_faces, r.second_faces, r.third_faces};
    const int counts[3] = {r.num_seed_faces, r.num_second_faces, r.num_third_faces};
    std::vector<int> indices[3];
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < counts[l] && lists[l]; ++i) {
            TOPO_entity e;
            if (!TOPO_ask_face(lists[l][i], &e) || e.body != face.body) return true;
            indices[l].push_back(e.index);
        }
    const std::vector<int> grown = TOPO_grow_region(face.topology, indices[0], indices[1], indices[2]);
    return std::find(grown.begin(), grown.end(), face.index) != grown.end();
}

}  // namespace

void DFO_data_init_data(DFO_data_t* data, FEAT_record* feature, int mode) {
    *data = DFO_data_t();
    if (mode == 1) DFO_data_feature_data_read(data, feature);
}

void DFO_data_feature_data_read(DFO_data_t* data, FEAT_record* feature) {
    const DfoPlaceData* d = place_data(feature, place_constrain);
    if (!d) ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no face-constraint feature");
    DFO_data_free(data);
    DFO_region_load(&data->region, *feature, d->counts);
    tag_t refs[3];
    place_load_refs(*feature, *d, refs);
    auto* c = static_cast<DFO_constraint_s*>(SM_alloc(sizeof(DFO_constraint_s)));
    std::memset(c, 0, sizeof *c);
    c->type = d->sub;
    c->from_face = refs[0];
    c->to_object = refs[1];
    c->to_parent = DFO_util_dirr_get_parent(refs[1]);
    c->point = refs[2];
    const std::string value = place_size(*feature, 0);
    std::memcpy(c->value, value.data(), std::min(value.size(), sizeof c->value - 1));
    data->constraints = c;
    data->num_constraints = 1;
    data->feature = feature;
}

void DFO_data_free(DFO_data_t* data) {
    DFO_region_free(&data->region);
    if (data->constraints) SM_free(data->constraints);
    data->constraints = nullptr;
    data->num_constraints = 0;
}

bool DFO_data_check_seed(const tag_t* faces, int count) { return faces && count > 0; }
bool DFO_data_check_from_face(tag_t face) {
    TOPO_entity e;
    return face && TOPO_ask_face(face, &e);
}
bool DFO_data_check_to_object(tag_t object) { return place_object_element(object).shape != shape_none; }
bool DFO_data_check_point(tag_t point) {
    double p[3];
    return point && SO_ask_point(point, p);
}
tag_t DFO_util_dirr_get_parent(tag_t object) { return object ? TOPO_ask_body_of(object) : 0; }

int DFO_constraint_validate(const DFO_data_t* data) {
    if (!data || data->num_constraints != 1 || !data->constraints) return DFO_ERR_constraint;
    const DFO_constraint_s& c = data->constraints[0];
    if (c.type < DFO_coplanar || c.type > DFO_angle) return DFO_ERR_constraint;
    const tag_t body = data->region.num_seed_faces > 0 && data->region.seed_faces
                           ? TOPO_ask_body_of(data->region.seed_faces[0]) : 0;
    // A region without seeds is the region's own fault (DFO_region_process).
    if (!DFO_data_check_from_face(c.from_face) || (body && TOPO_ask_body_of(c.from_face) != body))
        return DFO_ERR_from_face;
    if (c.to_object == c.from_face) return DFO_ERR_to_object;
    TOPO_entity face;
    TOPO_ask_face(c.from_face, &face);
    if (body && !place_in_region(data->region, face)) return DFO_ERR_from_face;
    const PlaceElement from = place_face_element(KN::face_surface(face.topology, face.index));
    if (const int code = place_constraint_fits(c.type, from, place_object_element(c.to_object))) return code;
    if (c.point && !DFO_data_check_point(c.point)) return DFO_ERR_point;
    if (place_needs_value(c.type) && !c.value[0]) return DFO_ERR_value;
    return 0;
}

void DFO_create(DFO_data_t* data) {
    if (const int code = DFO_constraint_validate(data))
        ERROR_raise("dfo_place", __LINE__, code, "%s", DFO_error_get_msg(code));
    tag_t refs[3];
    std::vector<std::string> sizes;
    dfo_constraint_refs(*data, refs, &sizes);
    place_create(place_constrain, data->constraints[0].type, &data->region, refs, sizes, &data->feature);
}
void DFO_edit(DFO_data_t* data) {
    if (!place_data(data->feature, place_constrain))
        ERROR_raise("dfo_place", __LINE__, FEAT_ERR_not_a_feature, "no face-constraint feature");
    if (const int code = DFO_constraint_validate(data))
        ERROR_raise("dfo_place", __LINE__, code, "%s", DFO_error_get_msg(code));
    // The region is the one given, never the feature's as loaded.
    if (DFO_region_process(&data->region) || data->region.body != data->feature->body)
        ERROR_raise("dfo_place", __LINE__, DFO_ERR_region, "the region cannot be processed on the feature's body");
    tag_t refs[3];
    std::vector<std::string> sizes;
    dfo_constraint_refs(*data, refs, &sizes);
    place_edit(place_constrain, data->constraints[0].type, data->feature, &data->region, refs, sizes);
}
bool DFO_is_dfo_feature(const FEAT_record* f) { return place_data(f, place_constrain) != nullptr; }
bool DFO_is_new_dfo_feature(const FEAT_record*) { return false; }
