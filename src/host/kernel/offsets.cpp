// Offsets of planar chains of curves: the engine's offset of a wire
// (BRepOffsetAPI_MakeOffset) for corners filled with arcs or met, one
// offset curve per curve for corners left open, and moved copies.
#include <Geom_BSplineCurve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

gp_Dir offset_dir(const double n[3]) {
    const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(l > 1e-12) || !std::isfinite(l)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "zero normal");
    return gp_Dir(n[0], n[1], n[2]);
}

TopoDS_Wire offset_wire(const std::vector<Curve>& chain) {
    BRepBuilderAPI_MakeWire mw;
    for (const Curve& c : chain) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        BRepBuilderAPI_MakeEdge me(g, g->FirstParameter(), g->LastParameter());
        if (!me.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a curve of the chain has no edge");
        mw.Add(me.Edge());
        if (!mw.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the chain has a gap");
    }
    return mw.Wire();
}

// The curves of a wire in its order, each over its edge's range, placed.
std::vector<Curve> offset_curves_of(const TopoDS_Shape& shape) {
    std::vector<Curve> out;
    for (TopExp_Explorer w(shape, TopAbs_WIRE); w.More(); w.Next())
        for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current())); e.More(); e.Next()) {
            double a = 0, b = 0;
            TopLoc_Location loc;
            Handle(Geom_Curve) c = BRep_Tool::Curve(e.Current(), loc, a, b);
            if (c.IsNull() || b - a < 1e-12) continue;
            if (!loc.IsIdentity()) c = Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
            Handle(Geom_Curve) t = new Geom_TrimmedCurve(c, a, b);
            if (e.Current().Orientation() == TopAbs_REVERSED) t->Reverse();
            out.push_back(engine_curve(t));
        }
    return out;
}

// One curve offset in the plane of normal n, to the right of its run:
// lines and circles exactly, others by the engine's offset curve made a
// spline within the kernel's tolerance.
Handle(Geom_Curve) offset_one(const Handle(Geom_Curve)& g, double distance, const gp_Dir& n) {
    const double a = g->FirstParameter(), b = g->LastParameter();
    Handle(Geom_Curve) basis = g;
    if (auto t = Handle(Geom_TrimmedCurve)::DownCast(g)) basis = t->BasisCurve();
    // The engine's offset goes along tangent x n: the right of the run.
    Handle(Geom_OffsetCurve) o = new Geom_OffsetCurve(basis, distance, n);
    if (basis->IsKind(STANDARD_TYPE(Geom_Line))) {
        gp_Pnt p0 = g->Value(a), q0 = o->Value(a);
        gp_Trsf t;
        t.SetTranslation(gp_Vec(p0, q0));
        return Handle(Geom_Curve)::DownCast(g->Transformed(t));
    }
    if (auto circle = Handle(Geom_Circle)::DownCast(basis)) {
        gp_Circ c = circle->Circ();
        const double r = c.Radius() + (gp_Vec(c.Position().Direction()).Dot(gp_Vec(n)) > 0 ? distance : -distance);
        if (r <= 1e-9) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offset leaves no circle");
        c.SetRadius(r);
        return new Geom_TrimmedCurve(new Geom_Circle(c), a, b);
    }
    GeomConvert_ApproxCurve approx(new Geom_TrimmedCurve(o, a, b), 1e-7, GeomAbs_C2, 200, 12);
    if (!approx.HasResult()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curve cannot be offset so far");
    return approx.Curve();
}

}  // namespace

bool chain_plane_normal(const std::vector<Curve>& chain, const double hint[3], double normal[3]) {
    return guarded("chain plane", [&] {
        if (chain.empty()) return false;
        BRepLib_FindSurface fs(offset_wire(chain), 1e-6, Standard_True);
        if (!fs.Found()) return false;
        Handle(Geom_Plane) pl = Handle(Geom_Plane)::DownCast(fs.Surface());
        if (pl.IsNull()) return false;
        gp_Dir n = pl->Position().Direction();
        if (hint && n.X() * hint[0] + n.Y() * hint[1] + n.Z() * hint[2] < 0) n.Reverse();
        normal[0] = n.X(), normal[1] = n.Y(), normal[2] = n.Z();
        return true;
    });
}

std::vector<Curve> offset_chain(const std::vector<Curve>& chain, double distance, OffsetCorners corners,
                                const double normal[3]) {
    return guarded("offset", [&] {
        if (chain.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curve to offset");
        if (!std::isfinite(distance)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "distance not finite");
        gp_Dir n = offset_dir(normal);
        double own[3];
        if (chain_plane_normal(chain, normal, own)) n = gp_Dir(own[0], own[1], own[2]);
        if (std::fabs(distance) < 1e-12) {
            std::vector<Curve> same;
            for (const Curve& c : chain) same.push_back(engine_curve(Handle(Geom_Curve)::DownCast(engine_curve_of(c)->Copy())));
            return same;
        }
        if (corners == offset_corner_single || chain.size() == 1) {
            // Left of the run seen from n: the engine's offset curve goes
            // along tangent x direction, which is to the right; so -n.
            std::vector<Curve> out;
            for (const Curve& c : chain) out.push_back(engine_curve(offset_one(engine_curve_of(c), distance, n)));
            return out;
        }
        const TopoDS_Wire wire = offset_wire(chain);
        // The engine offsets a wire in the plane of a face it bounds.
        const gp_Pnt origin = BRep_Tool::Pnt(TopoDS::Vertex(TopExp_Explorer(wire, TopAbs_VERTEX).Current()));
        TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(origin, n), wire, Standard_True).Face();
        BRepOffsetAPI_MakeOffset mo(face, corners == offset_corner_sharp ? GeomAbs_Intersection : GeomAbs_Arc,
                                    !wire.Closed());
        mo.Perform(distance);
        if (!mo.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the chain cannot be offset so far");
        std::vector<Curve> out = offset_curves_of(mo.Shape());
        if (out.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offset leaves nothing");
        return out;
    });
}

std::vector<Curve> translate_curves(const std::vector<Curve>& curves, const double vector[3]) {
    return guarded("translate", [&] {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(vector[0], vector[1], vector[2]));
        std::vector<Curve> out;
        for (const Curve& c : curves)
            out.push_back(engine_curve(Handle(Geom_Curve)::DownCast(engine_curve_of(c)->Transformed(t))));
        return out;
    });
}

}  // namespace KN
