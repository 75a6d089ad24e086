// Fillet arcs between two curves and their trims; bridge splines
// (curve_edit.h).
#include <cmath>
#include <cstring>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/curve/curve_edit.h"
#include "host/error/error.h"
#include "host/kernel/curve_features.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"

using TRX::CURVE::Arc;
using TRX::CURVE::Line;
using TRX::CURVE::Point;
using TRX::CURVE::Spline;

namespace {
constexpr double kFilletTwoPi = 6.283185307179586;

double fillet_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The angle of `p` about `c` in the plane of frame rows x and y.
double fillet_angle(const KN::Frame& f, const double c[3], const double p[3]) {
    const double d[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    return std::atan2(fillet_dot(d, f.y), fillet_dot(d, f.x));
}
}  // namespace

void k0568(const tag_t curves[2], const double centre[3], double radius, tag_t* fillet, int* status,
           FILLET_contact_s contacts[2]) {
    *fillet = NULL_TAG;
    *status = 0;
    std::vector<KN::PlanarArg> args(2);
    for (int i = 0; i < 2; ++i) {
        if (OM_cast<Point>(TAG_ask_pointer_of_tag(curves[i])))
            ES_ask_coordinates_of_point(curves[i], args[i].point);
        else
            args[i].curve = CURVE_ask_kernel_curve(curves[i]);
    }
    if (!(radius > 0) || !std::isfinite(radius)) {
        *status = 2;
        return;
    }
    KN::Frame plane;
    if (!KN::common_plane(args, centre, &plane)) {
        *status = 4;
        return;
    }
    const std::vector<KN::PlanarCircle> found = KN::circles_2tan_rad(plane, args[0], args[1], radius);
    if (found.empty()) {
        *status = 3;
        return;
    }
    const KN::PlanarCircle* best = nullptr;
    double best_d = 0;
    for (const KN::PlanarCircle& c : found) {
        const double d = std::hypot(c.centre[0] - centre[0], c.centre[1] - centre[1], c.centre[2] - centre[2]);
        if (!best || d < best_d) best = &c, best_d = d;
    }
    // The arc in a matrix of the plane: the shorter way between the contacts.
    const double a0 = fillet_angle(plane, best->centre, best->touch[0]);
    const double a1 = fillet_angle(plane, best->centre, best->touch[1]);
    double span = a1 - a0;
    while (span < 0) span += kFilletTwoPi;
    while (span >= kFilletTwoPi) span -= kFilletTwoPi;
    double start = a0;
    if (span > kFilletTwoPi / 2) {
        start = a1;
        span = kFilletTwoPi - span;
    }
    if (!(span > 1e-9)) {
        *status = 3;
        return;
    }
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("fillet", __LINE__, PART_ERR_no_work_part, "no work part");
    double m[9];
    std::memcpy(m, plane.x, sizeof plane.x);
    std::memcpy(m + 3, plane.y, sizeof plane.y);
    std::memcpy(m + 6, plane.z, sizeof plane.z);
    const tag_t matrix = ES_create_matrix_in_part(part, m, 3);
    const double data[6] = {start, start + span, fillet_dot(best->centre, plane.x), fillet_dot(best->centre, plane.y),
                            fillet_dot(best->centre, plane.z), best->radius};
    *fillet = ES_create_arc(data, matrix);
    for (int i = 0; i < 2; ++i) {
        std::memcpy(contacts[i].point, best->touch[i], sizeof contacts[i].point);
        contacts[i].param = best->param[i];
    }
}

void k0576(tag_t fillet, tag_t curve, const FILLET_contact_s& contact, int* status) {
    *status = 1;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    auto* c = OM_cast<TRX::CURVE::Curve>(o);
    if (!c || (!OM_cast<Line>(o) && !OM_cast<Arc>(o) && !OM_cast<Spline>(o))) return;
    // The arc leaves the contact towards its middle: the piece of the curve
    // that runs that way goes.
    const KN::Curve arc = CURVE_ask_kernel_curve(fillet);
    const KN::Range ar = KN::ask_range(arc);
    double mid[3], d[6];
    KN::evaluate(arc, (ar.start + ar.end) / 2, 0, mid);
    KN::evaluate(c->geometry, contact.param, 1, d);
    const double towards[3] = {mid[0] - contact.point[0], mid[1] - contact.point[1], mid[2] - contact.point[2]};
    const bool keep_lower = fillet_dot(d + 3, towards) > 0;
    const KN::Range r = KN::ask_range(c->geometry);
    double t = contact.param;
    double t0 = r.start, t1 = r.end;
    if (auto* a = OM_cast<Arc>(o)) {
        // The contact's angle taken within a turn of the end that stays.
        if (keep_lower) {
            while (t <= a->start_angle) t += kFilletTwoPi;
            while (t > a->start_angle + kFilletTwoPi) t -= kFilletTwoPi;
        } else {
            while (t >= a->end_angle) t -= kFilletTwoPi;
            while (t < a->end_angle - kFilletTwoPi) t += kFilletTwoPi;
        }
    }
    (keep_lower ? t1 : t0) = t;
    if (OM_cast<Spline>(o)) {
        t0 = std::max(t0, r.start);
        t1 = std::min(t1, r.end);
    }
    if (!(t1 > t0) || std::fabs(KN::length(c->geometry, t0, t1)) <= KN_distance_tolerance) {
        *status = 2;
        return;
    }
    CURVE_set_range(curve, t0, t1);
    *status = 0;
}

void BCRVFIT_cre_bridge_curve(int method, int, int, const BRIDGE_end_s& a, const BRIDGE_end_s& b, tag_t* bridge,
                              int* status) {
    *bridge = NULL_TAG;
    *status = KN_ERR_degenerate;
    KN::BridgeEnd ends[2];
    const BRIDGE_end_s* given[2] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        std::memcpy(ends[i].point, given[i]->point, sizeof ends[i].point);
        std::memcpy(ends[i].derivative, given[i]->derivative, sizeof ends[i].derivative);
        std::memcpy(ends[i].curvature, given[i]->curvature, sizeof ends[i].curvature);
        ends[i].match_curvature = method == 4;
    }
    KN::Curve c;
    try {
        c = KN::bridge_curve(ends[0], ends[1]);
    } catch (const std::exception&) {
        return;
    }
    *bridge = SPLINE_create(KN::ask_bspline(c), 0, 1);
    *status = 0;
}
