// Constructions in a plane with the engine's 2D solvers: circles tangent
// to curves and through points, lines and arcs by constraints.
#include "host/kernel/curves.h"

#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dGcc.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
#include <Geom2dGcc_Circ2d3Tan.hxx>
#include <Geom2dGcc_Circ2dTanCen.hxx>
#include <Geom2dGcc_Lin2d2Tan.hxx>
#include <Geom2dAPI_ProjectPointOnCurve.hxx>
#include <Geom2dGcc_QualifiedCurve.hxx>
#include <Geom2d_CartesianPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <memory>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {
// Lines and circles whole; other curves as they are.
Handle(Geom_Curve) planar_whole(const Curve& c) {
    Handle(Geom_Curve) g = engine_curve_of(c);
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(g)) {
        if (t->BasisCurve()->IsKind(STANDARD_TYPE(Geom_Line)) || t->BasisCurve()->IsKind(STANDARD_TYPE(Geom_Circle)))
            g = t->BasisCurve();
        else
            break;
    }
    return g;
}

void planar_samples(const PlanarArg& a, std::vector<gp_Pnt>* out) {
    if (a.curve.IsNull()) {
        out->emplace_back(a.point[0], a.point[1], a.point[2]);
        return;
    }
    const Handle(Geom_Curve)& c = engine_curve_of(a.curve);
    const double t0 = c->FirstParameter(), t1 = c->LastParameter();
    constexpr int kSamples = 16;
    for (int i = 0; i <= kSamples; ++i) out->push_back(c->Value(t0 + (t1 - t0) * i / kSamples));
}

gp_Pln planar_pln(const Frame& f) {
    return gp_Pln(gp_Ax3(gp_Pnt(f.origin[0], f.origin[1], f.origin[2]), gp_Dir(f.z[0], f.z[1], f.z[2]),
                         gp_Dir(f.x[0], f.x[1], f.x[2])));
}
}  // namespace

bool common_plane(const std::vector<PlanarArg>& args, const double hint[3], Frame* plane) {
    return guarded("common plane", [&] {
        std::vector<gp_Pnt> pts;
        for (const PlanarArg& a : args) planar_samples(a, &pts);
        if (pts.empty()) return false;
        const gp_Pnt o = pts.front();
        gp_Vec v1(0, 0, 0);
        for (const gp_Pnt& p : pts)
            if (gp_Vec(o, p).Magnitude() > v1.Magnitude()) v1 = gp_Vec(o, p);
        if (v1.Magnitude() <= KN_distance_tolerance) return false;
        gp_Vec n(0, 0, 0);
        for (const gp_Pnt& p : pts) {
            gp_Vec c = v1.Crossed(gp_Vec(o, p));
            if (c.Magnitude() > n.Magnitude()) n = c;
        }
        if (n.Magnitude() <= KN_distance_tolerance * v1.Magnitude() && hint) {
            n = v1.Crossed(gp_Vec(o, gp_Pnt(hint[0], hint[1], hint[2])));
        }
        if (n.Magnitude() <= KN_distance_tolerance * v1.Magnitude()) return false;
        const gp_Dir z(n), x(v1);
        const gp_Dir y = z.Crossed(x);
        for (const gp_Pnt& p : pts)
            if (std::fabs(gp_Vec(o, p).Dot(gp_Vec(z))) > 1e-6 * std::max(1.0, v1.Magnitude())) return false;
        for (int i = 0; i < 3; ++i) {
            plane->origin[i] = o.Coord(i + 1);
            plane->x[i] = x.Coord(i + 1);
            plane->y[i] = y.Coord(i + 1);
            plane->z[i] = z.Coord(i + 1);
        }
        return true;
    });
}

std::vector<PlanarCircle> circles_2tan_rad(const Frame& plane, const PlanarArg& a, const PlanarArg& b, double radius) {
    return guarded("circles tangent to two", [&] {
        std::vector<PlanarCircle> out;
        if (!(radius > 0) || !std::isfinite(radius)) return out;
        const gp_Pln pln = planar_pln(plane);
        auto to2d = [&](const PlanarArg& arg, Handle(Geom2d_Curve)* c, Handle(Geom2d_CartesianPoint)* p) {
            if (arg.curve.IsNull()) {
                double u, v;
                ElSLib::Parameters(pln, gp_Pnt(arg.point[0], arg.point[1], arg.point[2]), u, v);
                *p = new Geom2d_CartesianPoint(u, v);
            } else {
                *c = GeomAPI::To2d(planar_whole(arg.curve), pln);
            }
        };
        Handle(Geom2d_Curve) ca, cb;
        Handle(Geom2d_CartesianPoint) pa, pb;
        to2d(a, &ca, &pa);
        to2d(b, &cb, &pb);
        const double tol = 1e-9;
        // Points go second: the solver takes a curve and a point, or two points.
        const bool swap = ca.IsNull() && !cb.IsNull();
        std::unique_ptr<Geom2dGcc_Circ2d2TanRad> solver;
        if (!ca.IsNull() && !cb.IsNull()) {
            Geom2dAdaptor_Curve aa(ca), ab(cb);
            solver.reset(new Geom2dGcc_Circ2d2TanRad(Geom2dGcc::Unqualified(aa), Geom2dGcc::Unqualified(ab), radius, tol));
        } else if (!ca.IsNull() || !cb.IsNull()) {
            Geom2dAdaptor_Curve ac(swap ? cb : ca);
            solver.reset(new Geom2dGcc_Circ2d2TanRad(Geom2dGcc::Unqualified(ac), swap ? pa : pb, radius, tol));
        } else {
            solver.reset(new Geom2dGcc_Circ2d2TanRad(pa, pb, radius, tol));
        }
        if (!solver->IsDone()) return out;
        for (int i = 1; i <= solver->NbSolutions(); ++i) {
            PlanarCircle c{};
            const gp_Circ2d circ = solver->ThisSolution(i);
            const gp_Pnt centre = ElSLib::Value(circ.Location().X(), circ.Location().Y(), pln);
            for (int k = 0; k < 3; ++k) c.centre[k] = centre.Coord(k + 1);
            c.radius = circ.Radius();
            double par_sol, par_arg;
            gp_Pnt2d p2;
            for (int side = 0; side < 2; ++side) {
                if ((side == 0) != swap)
                    solver->Tangency1(i, par_sol, par_arg, p2);
                else
                    solver->Tangency2(i, par_sol, par_arg, p2);
                const gp_Pnt p = ElSLib::Value(p2.X(), p2.Y(), pln);
                for (int k = 0; k < 3; ++k) c.touch[side][k] = p.Coord(k + 1);
                const PlanarArg& arg = side == 0 ? a : b;
                c.param[side] = 0;
                if (!arg.curve.IsNull()) {
                    // The parameter on the 3D curve (the projection keeps it
                    // for curves in the plane; ask the curve to be sure).
                    Handle(Geom_Curve) whole = planar_whole(arg.curve);
                    GeomAPI_ProjectPointOnCurve proj(p, whole);
                    c.param[side] = proj.NbPoints() > 0 ? proj.LowerDistanceParameter() : par_arg;
                }
            }
            out.push_back(c);
        }
        return out;
    });
}

namespace {
// A candidate of the line and arc solver: a circle (or a line through two
// contacts) with the contact of each constraint, in 3D.
struct PlanarCandidate {
    gp_Pnt centre;
    double radius = 0;
    gp_Pnt touch[3];
    bool has[3] = {false, false, false};
};

struct PlanarSolver {
    const Frame& plane;
    gp_Pln pln;
    explicit PlanarSolver(const Frame& f) : plane(f), pln(planar_pln(f)) {}

    gp_Pnt2d to2d(const double p[3]) const {
        double u, v;
        ElSLib::Parameters(pln, gp_Pnt(p[0], p[1], p[2]), u, v);
        return gp_Pnt2d(u, v);
    }
    gp_Pnt2d to2d(const gp_Pnt& p) const {
        double u, v;
        ElSLib::Parameters(pln, p, u, v);
        return gp_Pnt2d(u, v);
    }
    gp_Pnt to3d(const gp_Pnt2d& p) const { return ElSLib::Value(p.X(), p.Y(), pln); }
    Handle(Geom2d_Curve) curve2d(const PlanarConstraint& c) const {
        if (c.arg.curve.IsNull())
            ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a tangent or angle needs a curve");
        return GeomAPI::To2d(planar_whole(c.arg.curve), pln);
    }
    // The parameter of the 2D curve nearest the help point (or its middle).
    double guess(const Handle(Geom2d_Curve)& c, const PlanarConstraint& k) const {
        const double t0 = c->FirstParameter(), t1 = c->LastParameter();
        if (k.has_help) {
            Geom2dAPI_ProjectPointOnCurve proj(to2d(k.help), c);
            if (proj.NbPoints() > 0) return proj.LowerDistanceParameter();
        }
        if (Precision::IsInfinite(t0) || Precision::IsInfinite(t1)) return 0;
        return 0.5 * (t0 + t1);
    }
    // The candidate whose contacts lie nearest the help points.
    static const PlanarCandidate& choose(const std::vector<PlanarCandidate>& all, const std::vector<PlanarConstraint>& cs) {
        if (all.empty()) ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the constraints admit no solution");
        size_t best = 0;
        double best_d = -1;
        for (size_t i = 0; i < all.size(); ++i) {
            double d = 0;
            for (size_t k = 0; k < cs.size() && k < 3; ++k)
                if (cs[k].has_help && all[i].has[k])
                    d += all[i].touch[k].Distance(gp_Pnt(cs[k].help[0], cs[k].help[1], cs[k].help[2]));
            if (best_d < 0 || d < best_d - 1e-12) {
                best = i;
                best_d = d;
            }
        }
        return all[best];
    }
};

void planar_put(const gp_Pnt& p, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = p.Coord(i + 1);
}
void planar_put(const gp_Dir& d, double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = d.Coord(i + 1);
}

PlanarLineArc planar_line(const PlanarSolver& s, const std::vector<PlanarConstraint>& cs) {
    if (cs.size() != 2) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a line takes two constraints");
    PlanarLineArc out;
    const double tol = 1e-9;
    const PlanarConstraint &a = cs[0], &b = cs[1];
    const bool a_free = a.kind == planar_direction || a.kind == planar_angle;
    const bool b_free = b.kind == planar_direction || b.kind == planar_angle;
    auto place = [&](const gp_Pnt& p0, int role0, const gp_Pnt& p1) {
        // p0 is the point of constraint role0, p1 the other.
        const bool reversed = role0 == 1;
        planar_put(reversed ? p1 : p0, out.start);
        planar_put(reversed ? p0 : p1, out.end);
    };
    if (a_free || b_free) {
        if (a_free && b_free) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a line needs a point");
        const PlanarConstraint& at = a_free ? b : a;
        const PlanarConstraint& dir = a_free ? a : b;
        if (at.kind != planar_through)
            ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a direction or angle goes with a point");
        const gp_Pnt2d p = s.to2d(at.arg.point);
        gp_Vec2d d;
        if (dir.kind == planar_direction) {
            const gp_Vec v(dir.dir[0], dir.dir[1], dir.dir[2]);
            const gp_Ax3& ax = s.pln.Position();
            d = gp_Vec2d(v.Dot(gp_Vec(ax.XDirection())), v.Dot(gp_Vec(ax.YDirection())));
        } else {
            Handle(Geom2d_Curve) ref = s.curve2d(dir);
            gp_Pnt2d q;
            ref->D1(s.guess(ref, dir), q, d);
            if (d.Magnitude() <= gp::Resolution())
                ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the reference has no direction");
            d.Rotate(dir.value * M_PI / 180.0);
        }
        if (d.Magnitude() <= 1e-12)
            ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the direction is normal to the plane");
        d.Normalize();
        const gp_Pnt p3 = s.to3d(p), q3 = s.to3d(p.Translated(at.role == 1 ? -d : d));
        place(p3, at.role, q3);
        out.free_end = true;
        return out;
    }
    std::vector<PlanarCandidate> all;
    if (a.kind == planar_through && b.kind == planar_through) {
        PlanarCandidate c;
        c.touch[0] = s.to3d(s.to2d(a.arg.point));
        c.touch[1] = s.to3d(s.to2d(b.arg.point));
        c.has[0] = c.has[1] = true;
        all.push_back(c);
    } else if (a.kind == planar_tangent && b.kind == planar_tangent) {
        Handle(Geom2d_Curve) ca = s.curve2d(a), cb = s.curve2d(b);
        Geom2dAdaptor_Curve aa(ca), ab(cb);
        Geom2dGcc_Lin2d2Tan sol(Geom2dGcc::Unqualified(aa), Geom2dGcc::Unqualified(ab), tol, s.guess(ca, a), s.guess(cb, b));
        for (int i = 1; sol.IsDone() && i <= sol.NbSolutions(); ++i) {
            PlanarCandidate c;
            double ps, pa;
            gp_Pnt2d t;
            sol.Tangency1(i, ps, pa, t);
            c.touch[0] = s.to3d(t);
            sol.Tangency2(i, ps, pa, t);
            c.touch[1] = s.to3d(t);
            c.has[0] = c.has[1] = true;
            all.push_back(c);
        }
    } else if ((a.kind == planar_through && b.kind == planar_tangent) || (a.kind == planar_tangent && b.kind == planar_through)) {
        const bool tangent_first = a.kind == planar_tangent;
        const PlanarConstraint& t = tangent_first ? a : b;
        const PlanarConstraint& p = tangent_first ? b : a;
        Handle(Geom2d_Curve) ct = s.curve2d(t);
        Geom2dAdaptor_Curve at(ct);
        const gp_Pnt2d pp = s.to2d(p.arg.point);
        Geom2dGcc_Lin2d2Tan sol(Geom2dGcc::Unqualified(at), pp, tol, s.guess(ct, t));
        for (int i = 1; sol.IsDone() && i <= sol.NbSolutions(); ++i) {
            PlanarCandidate c;
            double ps, pa;
            gp_Pnt2d tp;
            sol.Tangency1(i, ps, pa, tp);
            c.touch[tangent_first ? 0 : 1] = s.to3d(tp);
            c.touch[tangent_first ? 1 : 0] = s.to3d(pp);
            c.has[0] = c.has[1] = true;
            all.push_back(c);
        }
    } else {
        ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a line of these constraints");
    }
    const PlanarCandidate& c = PlanarSolver::choose(all, cs);
    if (c.touch[0].Distance(c.touch[1]) <= KN_distance_tolerance)
        ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the line has no length");
    place(c.touch[0], a.role, c.touch[1]);
    return out;
}

// The arc about `centre` in the plane from `start` to `end` through `mid`
// (or the shorter way without one; a full turn without an end).
PlanarLineArc planar_arc(const PlanarSolver& s, const gp_Pnt& centre, double radius, const gp_Pnt& start,
                         const gp_Pnt* end, const gp_Pnt* mid) {
    if (!(radius > KN_distance_tolerance) || start.Distance(centre) <= KN_distance_tolerance)
        ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the arc has no radius");
    gp_Dir z = s.pln.Axis().Direction();
    gp_Dir x(gp_Vec(centre, start));
    auto angle = [&](const gp_Pnt& p, const gp_Dir& zz) {
        const gp_Dir y = zz.Crossed(x);
        const gp_Vec v(centre, p);
        double a = std::atan2(v.Dot(gp_Vec(y)), v.Dot(gp_Vec(x)));
        if (a < 0) a += 2 * M_PI;
        return a;
    };
    double sweep = 2 * M_PI;
    if (end) {
        sweep = angle(*end, z);
        if (sweep <= 1e-12) ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the arc's ends coincide");
        const bool flip = mid ? angle(*mid, z) > sweep : sweep > M_PI;
        if (flip) {
            z.Reverse();
            sweep = 2 * M_PI - sweep;
        }
    }
    PlanarLineArc out;
    out.arc = true;
    out.radius = radius;
    out.sweep = sweep;
    planar_put(centre, out.frame.origin);
    planar_put(x, out.frame.x);
    planar_put(z.Crossed(x), out.frame.y);
    planar_put(z, out.frame.z);
    planar_put(start, out.start);
    planar_put(end ? *end : start, out.end);
    return out;
}

PlanarLineArc planar_arc3(const PlanarSolver& s, const std::vector<PlanarConstraint>& cs) {
    if (cs.size() != 3) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc takes three constraints");
    int by_role[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
        if (cs[k].role < 0 || cs[k].role > 2 || by_role[cs[k].role] >= 0)
            ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc needs a start, an end and a third");
        by_role[cs[k].role] = k;
    }
    const double tol = 1e-9;
    std::vector<PlanarCandidate> all;
    int radius_at = -1;
    std::vector<int> curves, points;
    for (int k = 0; k < 3; ++k) {
        if (cs[k].kind == planar_radius && radius_at < 0)
            radius_at = k;
        else if (cs[k].kind == planar_tangent)
            curves.push_back(k);
        else if (cs[k].kind == planar_through)
            points.push_back(k);
        else
            ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc of these constraints");
    }
    if (radius_at >= 0) {
        std::vector<int> two;
        for (int k = 0; k < 3; ++k)
            if (k != radius_at) two.push_back(k);
        for (const PlanarCircle& pc : circles_2tan_rad(s.plane, cs[two[0]].arg, cs[two[1]].arg, cs[radius_at].value)) {
            PlanarCandidate c;
            c.centre = gp_Pnt(pc.centre[0], pc.centre[1], pc.centre[2]);
            c.radius = pc.radius;
            for (int side = 0; side < 2; ++side) {
                const int k = two[side];
                c.touch[k] = cs[k].kind == planar_through ? gp_Pnt(cs[k].arg.point[0], cs[k].arg.point[1], cs[k].arg.point[2])
                                                           : gp_Pnt(pc.touch[side][0], pc.touch[side][1], pc.touch[side][2]);
                c.has[k] = true;
            }
            all.push_back(c);
        }
    } else {
        // The engine takes curves first, then points.
        std::vector<int> order = curves;
        order.insert(order.end(), points.begin(), points.end());
        std::vector<Handle(Geom2d_Curve)> c2(3);
        std::vector<std::unique_ptr<Geom2dAdaptor_Curve>> ad(3);
        std::vector<Handle(Geom2d_CartesianPoint)> p2(3);
        double guess[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            const PlanarConstraint& k = cs[order[i]];
            if (k.kind == planar_tangent) {
                c2[i] = s.curve2d(k);
                ad[i].reset(new Geom2dAdaptor_Curve(c2[i]));
                guess[i] = s.guess(c2[i], k);
            } else {
                p2[i] = new Geom2d_CartesianPoint(s.to2d(k.arg.point));
            }
        }
        std::unique_ptr<Geom2dGcc_Circ2d3Tan> sol;
        switch (curves.size()) {
            case 3:
                sol.reset(new Geom2dGcc_Circ2d3Tan(Geom2dGcc::Unqualified(*ad[0]), Geom2dGcc::Unqualified(*ad[1]),
                                                   Geom2dGcc::Unqualified(*ad[2]), tol, guess[0], guess[1], guess[2]));
                break;
            case 2:
                sol.reset(new Geom2dGcc_Circ2d3Tan(Geom2dGcc::Unqualified(*ad[0]), Geom2dGcc::Unqualified(*ad[1]), p2[2],
                                                   tol, guess[0], guess[1]));
                break;
            case 1:
                sol.reset(new Geom2dGcc_Circ2d3Tan(Geom2dGcc::Unqualified(*ad[0]), p2[1], p2[2], tol, guess[0]));
                break;
            default: sol.reset(new Geom2dGcc_Circ2d3Tan(p2[0], p2[1], p2[2], tol)); break;
        }
        for (int i = 1; sol->IsDone() && i <= sol->NbSolutions(); ++i) {
            const gp_Circ2d circ = sol->ThisSolution(i);
            PlanarCandidate c;
            c.centre = s.to3d(circ.Location());
            c.radius = circ.Radius();
            for (int j = 0; j < 3; ++j) {
                const int k = order[j];
                if (cs[k].kind == planar_through) {
                    c.touch[k] = s.to3d(p2[j]->Pnt2d());
                } else {
                    double ps, pa;
                    gp_Pnt2d t;
                    if (j == 0) sol->Tangency1(i, ps, pa, t);
                    else if (j == 1) sol->Tangency2(i, ps, pa, t);
                    else sol->Tangency3(i, ps, pa, t);
                    c.touch[k] = s.to3d(t);
                }
                c.has[k] = true;
            }
            all.push_back(c);
        }
    }
    const PlanarCandidate& c = PlanarSolver::choose(all, cs);
    const int mid = by_role[2];
    return planar_arc(s, c.centre, c.radius, c.touch[by_role[0]], &c.touch[by_role[1]],
                      cs[mid].kind == planar_radius ? nullptr : &c.touch[mid]);
}

PlanarLineArc planar_centred(const PlanarSolver& s, const std::vector<PlanarConstraint>& cs) {
    const PlanarConstraint* centre = nullptr;
    const PlanarConstraint* radius = nullptr;
    const PlanarConstraint* through = nullptr;
    const PlanarConstraint* tangent = nullptr;
    for (const PlanarConstraint& k : cs) {
        if (k.kind == planar_through && k.role == 3 && !centre)
            centre = &k;
        else if (k.kind == planar_radius && !radius)
            radius = &k;
        else if (k.kind == planar_through && !through)
            through = &k;
        else if (k.kind == planar_tangent && !tangent)
            tangent = &k;
        else
            ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc about a centre of these constraints");
    }
    if (!centre) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc about a centre needs its centre");
    const gp_Pnt c = s.to3d(s.to2d(centre->arg.point));
    if (tangent) {
        if (radius || through) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a centre and a tangent only");
        Handle(Geom2d_Curve) ct = s.curve2d(*tangent);
        Geom2dAdaptor_Curve at(ct);
        Geom2dGcc_Circ2dTanCen sol(Geom2dGcc::Unqualified(at), new Geom2d_CartesianPoint(s.to2d(c)), 1e-9);
        std::vector<PlanarCandidate> all;
        std::vector<PlanarConstraint> one = {*tangent};
        for (int i = 1; sol.IsDone() && i <= sol.NbSolutions(); ++i) {
            PlanarCandidate k;
            double ps, pa;
            gp_Pnt2d t;
            sol.Tangency1(i, ps, pa, t);
            k.centre = c;
            k.radius = sol.ThisSolution(i).Radius();
            k.touch[0] = s.to3d(t);
            k.has[0] = true;
            all.push_back(k);
        }
        const PlanarCandidate& k = PlanarSolver::choose(all, one);
        return planar_arc(s, c, k.radius, k.touch[0], nullptr, nullptr);
    }
    if (!through && !radius) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "an arc about a centre needs more");
    gp_Vec towards = through ? gp_Vec(c, s.to3d(s.to2d(through->arg.point))) : gp_Vec(s.pln.XAxis().Direction());
    const double r = radius ? radius->value : towards.Magnitude();
    if (!std::isfinite(r) || towards.Magnitude() <= KN_distance_tolerance)
        ERROR_raise("kernel", __LINE__, KN_ERR_no_solution, "the arc has no start direction");
    return planar_arc(s, c, r, c.Translated(towards.Normalized() * r), nullptr, nullptr);
}
}  // namespace

PlanarLineArc solve_line_arc(const Frame& plane, bool arc, bool centred, const std::vector<PlanarConstraint>& cs) {
    return guarded("line or arc by constraints", [&] {
        for (const PlanarConstraint& k : cs)
            for (double v : {k.arg.point[0], k.arg.point[1], k.arg.point[2], k.value, k.dir[0], k.dir[1], k.dir[2],
                             k.help[0], k.help[1], k.help[2]})
                if (!std::isfinite(v)) ERROR_raise("kernel", __LINE__, KN_ERR_bad_parameter, "a value not finite");
        const PlanarSolver s(plane);
        if (!arc) return planar_line(s, cs);
        return centred ? planar_centred(s, cs) : planar_arc3(s, cs);
    });
}

}  // namespace KN
