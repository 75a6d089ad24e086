// The section of two sets of faces surface by surface.  For each pair of
// faces whose boxes meet, the engine intersects the two surfaces
// (GeomAPI_IntSS); each curve of that, over the stretch inside both boxes
// (or its own range), is sampled, and a sample is kept where it lies in
// both faces: within the tolerance of the surface, by a projection bound
// to the face's own (u, v) range, and inside the face's trimming there.
// The ends of each kept stretch are found by halving between a kept and a
// dropped sample.  A stretch that runs over the end of a closed curve is
// joined with the one at its start.
#include "host/kernel/surface_section.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

#include "host/kernel/engine.h"

namespace KN {

namespace {

// A face ready for classifying points of space.
struct SectionFace {
    TopoDS_Face face;
    Handle(Geom_Surface) surface;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    Bnd_Box box;
    std::unique_ptr<BRepTopAdaptor_FClass2d> trimming;

    SectionFace(const TopoDS_Face& f, double tol) : face(f), surface(BRep_Tool::Surface(f)) {
        BRepTools::UVBounds(face, u0, u1, v0, v1);
        BRepBndLib::Add(face, box);
        box.Enlarge(tol);
        trimming = std::make_unique<BRepTopAdaptor_FClass2d>(face, Precision::Confusion());
    }
    // Whether `p` lies on the face: within `tol` of its surface at a
    // place of its own range, and in or on its trimming there.
    bool holds(const gp_Pnt& p, double tol) const {
        if (box.IsOut(p)) return false;
        GeomAPI_ProjectPointOnSurf near(p, surface, u0, u1, v0, v1);
        if (!near.IsDone() || near.NbPoints() == 0 || near.LowerDistance() > tol) return false;
        double u = 0, v = 0;
        near.LowerDistanceParameters(u, v);
        const TopAbs_State s = trimming->Perform(gp_Pnt2d(u, v));
        return s == TopAbs_IN || s == TopAbs_ON;
    }
};

// The range of a curve to look at: its own, or for an endless one the
// stretch inside the box.
bool section_range(const GeomAdaptor_Curve& c, const Bnd_Box& box, double* t0, double* t1) {
    *t0 = c.FirstParameter();
    *t1 = c.LastParameter();
    if (!Precision::IsInfinite(*t0) && !Precision::IsInfinite(*t1)) return *t1 > *t0;
    if (box.IsVoid()) return false;
    // An endless curve of the intersection of two surfaces is a line.
    gp_Pnt o;
    gp_Vec d;
    c.D1(0, o, d);
    if (d.SquareMagnitude() < 1e-30) return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int k = 0; k < 8; ++k) {
        const gp_Pnt q(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0);
        const double t = gp_Vec(o, q).Dot(d) / d.SquareMagnitude();
        lo = std::min(lo, t);
        hi = std::max(hi, t);
    }
    *t0 = std::max(*t0, lo);
    *t1 = std::min(*t1, hi);
    return *t1 > *t0;
}

void section_keep(const Handle(Geom_Curve)& curve, double a, double b, int on_a, int on_b, double tol,
                  std::vector<SectionCurve>* out, std::vector<TopoDS_Edge>* edges) {
    const GeomAdaptor_Curve piece(curve, a, b);
    if (GCPnts_AbscissaPoint::Length(piece) <= tol) return;
    Handle(Geom_Curve) kept = curve;
    const bool whole = curve->IsPeriodic() && std::fabs(b - a - curve->Period()) < 1e-12 * std::max(1.0, b - a);
    if (!whole) kept = new Geom_TrimmedCurve(curve, a, b);
    BRepBuilderAPI_MakeEdge me(kept, kept->FirstParameter(), kept->LastParameter());
    if (!me.IsDone()) return;
    SectionCurve s;
    s.curve = engine_curve(kept);
    s.on[0] = on_a;
    s.on[1] = on_b;
    out->push_back(s);
    edges->push_back(me.Edge());
}

// The stretches of one curve of two surfaces that lie in both faces.
void section_trim(const Handle(Geom_Curve)& curve, const SectionFace& fa, const SectionFace& fb, int on_a, int on_b,
                  double tol, std::vector<SectionCurve>* out, std::vector<TopoDS_Edge>* edges) {
    const GeomAdaptor_Curve c(curve);
    if (fa.box.IsOut(fb.box)) return;
    Bnd_Box both;
    // The boxes' common part bounds an endless line.
    {
        double ax0, ay0, az0, ax1, ay1, az1, bx0, by0, bz0, bx1, by1, bz1;
        fa.box.Get(ax0, ay0, az0, ax1, ay1, az1);
        fb.box.Get(bx0, by0, bz0, bx1, by1, bz1);
        both.Update(std::max(ax0, bx0), std::max(ay0, by0), std::max(az0, bz0), std::min(ax1, bx1),
                    std::min(ay1, by1), std::min(az1, bz1));
    }
    double t0 = 0, t1 = 0;
    if (!section_range(c, both, &t0, &t1)) return;
    const int n = 512;
    auto at = [&](int k) { return t0 + (t1 - t0) * k / n; };
    auto holds = [&](double t) {
        const gp_Pnt p = c.Value(t);
        return fa.holds(p, tol) && fb.holds(p, tol);
    };
    std::vector<char> in(n + 1);
    for (int k = 0; k <= n; ++k) in[k] = holds(at(k));
    // The place between a kept and a dropped sample where the curve leaves
    // or enters the faces.
    auto edge_between = [&](double kept, double dropped) {
        for (int i = 0; i < 60 && std::fabs(kept - dropped) > 1e-15 * std::max(1.0, std::fabs(kept)); ++i) {
            const double m = 0.5 * (kept + dropped);
            (holds(m) ? kept : dropped) = m;
        }
        return kept;
    };
    struct Stretch {
        double a, b;
        bool from_start, to_end;
    };
    std::vector<Stretch> runs;
    for (int k = 0; k <= n;) {
        if (!in[k]) {
            ++k;
            continue;
        }
        int j = k;
        while (j < n && in[j + 1]) ++j;
        const double a = k == 0 ? t0 : edge_between(at(k), at(k - 1));
        const double b = j == n ? t1 : edge_between(at(j), at(j + 1));
        runs.push_back({a, b, k == 0, j == n});
        k = j + 1;
    }
    // A closed curve kept across its end: one stretch.
    const bool closed = curve->IsPeriodic() && std::fabs(t1 - t0 - curve->Period()) < 1e-9 * std::max(1.0, t1 - t0);
    if (closed && runs.size() >= 2 && runs.front().from_start && runs.back().to_end) {
        runs.back().b = runs.front().b + curve->Period();
        runs.erase(runs.begin());
    }
    for (const Stretch& r : runs) section_keep(curve, r.a, r.b, on_a, on_b, tol, out, edges);
}

}  // namespace

double faces_tolerance(const std::vector<TopoDS_Face>& faces) {
    double tol = 0;
    for (const TopoDS_Face& f : faces) {
        tol = std::max(tol, BRep_Tool::Tolerance(f));
        for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next())
            tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
    }
    return tol;
}

void surface_section(const std::vector<TopoDS_Face>& fa, const std::vector<int>& first,
                     const std::vector<TopoDS_Face>& fb, double tol, std::vector<SectionCurve>* out,
                     std::vector<TopoDS_Edge>* edges) {
    std::vector<std::unique_ptr<SectionFace>> a, b;
    for (const TopoDS_Face& f : fa) a.push_back(std::make_unique<SectionFace>(f, tol));
    for (const TopoDS_Face& f : fb) b.push_back(std::make_unique<SectionFace>(f, tol));
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) {
            if (a[i]->box.IsOut(b[j]->box)) continue;
            GeomAPI_IntSS meet(a[i]->surface, b[j]->surface, Precision::Confusion());
            if (!meet.IsDone()) continue;
            for (int k = 1; k <= meet.NbLines(); ++k)
                section_trim(meet.Line(k), *a[i], *b[j], first[i], static_cast<int>(j), tol, out, edges);
        }
}

}  // namespace KN
