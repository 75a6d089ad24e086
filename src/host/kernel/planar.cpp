// Constructions in a plane with the engine's 2D solvers: circles tangent
// to curves and through points.
#include "host/kernel/curves.h"

#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dGcc.hxx>
#include <Geom2dGcc_Circ2d2TanRad.hxx>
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

}  // namespace KN
