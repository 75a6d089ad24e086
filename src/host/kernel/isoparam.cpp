// Isoparametric edits of B-surface faces (see isoparam.h).
#include "host/kernel/isoparam.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <TopExp_Explorer.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// The B-spline surface under a face, or null for another surface.
Handle(Geom_BSplineSurface) isoparam_bspline(const TopoDS_Face& f) {
    TopLoc_Location loc;
    Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
    return Handle(Geom_BSplineSurface)::DownCast(s);
}

// Whether all poles of one side of the net coincide.
bool isoparam_collapsed(const Handle(Geom_BSplineSurface)& s, int side) {
    const bool along_v = side < 2;  // a u side runs along v
    const int fixed = along_v ? (side == 0 ? 1 : s->NbUPoles()) : (side == 2 ? 1 : s->NbVPoles());
    const int n = along_v ? s->NbVPoles() : s->NbUPoles();
    const gp_Pnt first = along_v ? s->Pole(fixed, 1) : s->Pole(1, fixed);
    for (int k = 2; k <= n; ++k)
        if (first.Distance(along_v ? s->Pole(fixed, k) : s->Pole(k, fixed)) > Precision::Confusion()) return false;
    return true;
}

// The face on the same surface over another parameter box, placed and
// oriented as `f`.
TopoDS_Face isoparam_face(const TopoDS_Face& f, double u0, double u1, double v0, double v1) {
    TopLoc_Location loc;
    Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
    BRepBuilderAPI_MakeFace mk(s, u0, u1, v0, v1, Precision::Confusion());
    if (!mk.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face over the parameter box");
    TopoDS_Face out = mk.Face();
    out.Location(loc);
    out.Orientation(f.Orientation());
    return out;
}

// The body with face `face` replaced by `pieces` (the first in its place),
// the faces sewn along their shared sides again.
IsoResult isoparam_rebuild(const TopologyData& d, int face, const std::vector<TopoDS_Face>& pieces) {
    struct Part {
        TopoDS_Shape shape;
        int origin;
        bool added;
    };
    std::vector<Part> parts;
    for (int i = 0; i < d.faces.Extent(); ++i) {
        if (i != face) {
            parts.push_back({d.faces(i + 1), i, false});
            continue;
        }
        for (size_t k = 0; k < pieces.size(); ++k) parts.push_back({pieces[k], face, k > 0});
    }
    TopoDS_Shape shape;
    BRepBuilderAPI_Sewing sew(Precision::Confusion());
    if (parts.size() == 1) {
        shape = parts[0].shape;
    } else {
        for (const Part& p : parts) sew.Add(p.shape);
        sew.Perform();
        shape = sew.SewedShape();
    }
    IsoResult r;
    r.body = engine_body(shape);
    const TopologyData& out = engine_topology(r.body);
    r.origins.assign(size_t(out.faces.Extent()), -1);
    for (const Part& p : parts) {
        const TopoDS_Shape s = parts.size() > 1 && sew.IsModified(p.shape) ? sew.Modified(p.shape) : p.shape;
        const int j = out.faces.FindIndex(s) - 1;
        if (j < 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a face was lost sewing the edited faces");
        r.origins[size_t(j)] = p.origin;
        if (p.added) r.new_face = j;
    }
    return r;
}

// The face's parameter box and the value of a normalised parameter in it.
struct IsoparamBox {
    double u0, u1, v0, v1, at;
};
IsoparamBox isoparam_box(const TopoDS_Face& f, int direction, double parameter) {
    if (direction != 0 && direction != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "direction %d", direction);
    if (!(parameter > 0 && parameter < 1))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "parameter %g not inside the face", parameter);
    IsoparamBox b{};
    BRepTools::UVBounds(f, b.u0, b.u1, b.v0, b.v1);
    b.at = direction == 0 ? b.u0 + parameter * (b.u1 - b.u0) : b.v0 + parameter * (b.v1 - b.v0);
    return b;
}

}  // namespace

std::vector<Curve> face_iso_curves(const Topology& t, int face, int direction, double parameter) {
    return guarded("isoparametric curves", [&] {
        if (direction != 0 && direction != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "direction %d", direction);
        const TopoDS_Face& f = engine_face(t, face);
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        const double lo = direction == 0 ? u0 : v0, hi = direction == 0 ? u1 : v1;
        if (!(parameter >= lo && parameter <= hi))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "parameter %g outside the face", parameter);
        const double a = direction == 0 ? v0 : u0, b = direction == 0 ? v1 : u1;
        if (!(b > a)) return std::vector<Curve>{};
        // The line of parameters, running with the other parameter from a to b.
        const gp_Pnt2d origin = direction == 0 ? gp_Pnt2d(parameter, 0) : gp_Pnt2d(0, parameter);
        const gp_Dir2d along = direction == 0 ? gp_Dir2d(0, 1) : gp_Dir2d(1, 0);
        Handle(Geom2d_TrimmedCurve) line = new Geom2d_TrimmedCurve(new Geom2d_Line(origin, along), a, b);
        const double tol = 1e-9 * std::max(1.0, b - a);
        std::vector<double> cuts = {a, b};
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(x.Current());
            double e0 = 0, e1 = 0;
            Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, e0, e1);
            if (pc.IsNull() || !(e1 > e0)) continue;
            Geom2dAPI_InterCurveCurve meet(line, new Geom2d_TrimmedCurve(pc, e0, e1), tol);
            for (int i = 1; i <= meet.NbPoints(); ++i) {
                const gp_Pnt2d q = meet.Point(i);
                cuts.push_back(direction == 0 ? q.Y() : q.X());
            }
            for (int i = 1; i <= meet.NbSegments(); ++i) {
                const IntRes2d_IntersectionSegment& seg = meet.Intersector().Segment(i);
                if (seg.HasFirstPoint()) cuts.push_back(seg.FirstPoint().ParamOnFirst());
                if (seg.HasLastPoint()) cuts.push_back(seg.LastPoint().ParamOnFirst());
            }
        }
        for (double& c : cuts) c = std::clamp(c, a, b);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double p, double q) { return q - p <= tol; }), cuts.end());
        cuts.back() = b;
        // The stretches inside (or on) the face, neighbours joined.
        std::vector<std::pair<double, double>> inside;
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double mid = 0.5 * (cuts[i] + cuts[i + 1]);
            const gp_Pnt2d q = direction == 0 ? gp_Pnt2d(parameter, mid) : gp_Pnt2d(mid, parameter);
            BRepClass_FaceClassifier where(f, q, 1e-7);
            if (where.State() != TopAbs_IN && where.State() != TopAbs_ON) continue;
            if (!inside.empty() && inside.back().second == cuts[i])
                inside.back().second = cuts[i + 1];
            else
                inside.emplace_back(cuts[i], cuts[i + 1]);
        }
        std::vector<Curve> out;
        if (inside.empty()) return out;
        const Handle(Geom_Surface) s = BRep_Tool::Surface(f);
        const Handle(Geom_Curve) iso = direction == 0 ? s->UIso(parameter) : s->VIso(parameter);
        if (iso.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no isoparametric curve");
        for (const auto& [p0, p1] : inside) {
            // A piece that collapses to a point (at a pole of the surface) is none.
            if (iso->Value(p0).Distance(iso->Value(p1)) <= KN_distance_tolerance &&
                iso->Value(0.5 * (p0 + p1)).Distance(iso->Value(p0)) <= KN_distance_tolerance)
                continue;
            out.push_back(engine_curve(new Geom_TrimmedCurve(iso, p0, p1)));
        }
        return out;
    });
}

IsoSides iso_sides(const Topology& t, int face) {
    return guarded("isoparametric sides", [&] {
        IsoSides out;
        const Handle(Geom_BSplineSurface) s = isoparam_bspline(engine_face(t, face));
        if (s.IsNull()) return out;
        out.bsurface = true;
        out.closed[0] = s->IsUPeriodic() || s->IsUClosed();
        out.closed[1] = s->IsVPeriodic() || s->IsVClosed();
        for (int side = 0; side < 4; ++side) out.degenerate[side] = isoparam_collapsed(s, side);
        return out;
    });
}

IsoResult iso_trim(const Body& body, int face, int direction, double parameter, int side) {
    return guarded("isoparametric trim", [&] {
        if (side != 1 && side != 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "side %d", side);
        const TopologyData& d = engine_topology(body);
        const TopoDS_Face& f = engine_face(topology(body), face);
        IsoparamBox b = isoparam_box(f, direction, parameter);
        double& end = direction == 0 ? (side == 1 ? b.u1 : b.u0) : (side == 1 ? b.v1 : b.v0);
        end = b.at;
        return isoparam_rebuild(d, face, {isoparam_face(f, b.u0, b.u1, b.v0, b.v1)});
    });
}

IsoResult iso_divide(const Body& body, int face, int direction, double parameter) {
    return guarded("isoparametric division", [&] {
        const TopologyData& d = engine_topology(body);
        const TopoDS_Face& f = engine_face(topology(body), face);
        const IsoparamBox b = isoparam_box(f, direction, parameter);
        const TopoDS_Face below = direction == 0 ? isoparam_face(f, b.u0, b.at, b.v0, b.v1)
                                                 : isoparam_face(f, b.u0, b.u1, b.v0, b.at);
        const TopoDS_Face above = direction == 0 ? isoparam_face(f, b.at, b.u1, b.v0, b.v1)
                                                 : isoparam_face(f, b.u0, b.u1, b.at, b.v1);
        return isoparam_rebuild(d, face, {below, above});
    });
}

Body bsurface_patch(const double corners[12]) {
    return guarded("B-surface patch", [&] {
        for (int i = 0; i < 12; ++i)
            if (!std::isfinite(corners[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "corner value");
        TColgp_Array2OfPnt poles(1, 2, 1, 2);
        for (int k = 0; k < 4; ++k)
            poles.SetValue(1 + k % 2, 1 + k / 2, gp_Pnt(corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]));
        TColStd_Array1OfReal knots(1, 2);
        knots.SetValue(1, 0);
        knots.SetValue(2, 1);
        TColStd_Array1OfInteger mults(1, 2);
        mults.Init(2);
        Handle(Geom_BSplineSurface) s = new Geom_BSplineSurface(poles, knots, knots, mults, mults, 1, 1);
        BRepBuilderAPI_MakeFace mk(s, 0, 1, 0, 1, Precision::Confusion());
        if (!mk.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no face through the corners");
        return engine_body(mk.Face());
    });
}

Body bsurface_tube(double radius, double height) {
    return guarded("B-surface tube", [&] {
        if (!(radius > Precision::Confusion()) || !(height > Precision::Confusion()) || !std::isfinite(radius) ||
            !std::isfinite(height))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "tube of radius %g and height %g", radius, height);
        Handle(Geom_Surface) cyl = new Geom_CylindricalSurface(gp_Ax3(gp::XOY()), radius);
        Handle(Geom_BSplineSurface) s = GeomConvert::SurfaceToBSplineSurface(
            new Geom_RectangularTrimmedSurface(cyl, 0, 2 * M_PI, 0, height));
        double u0, u1, v0, v1;
        s->Bounds(u0, u1, v0, v1);
        BRepBuilderAPI_MakeFace mk(s, u0, u1, v0, v1, Precision::Confusion());
        if (!mk.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no tube face");
        return engine_body(mk.Face());
    });
}

}  // namespace KN
