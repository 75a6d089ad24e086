// Projections of curves onto faces: the engine's normal projection
// (BRepOffsetAPI_NormalProjection), the conical projection through a point
// (BRepProj_Projection), and the section of the faces by the curve swept
// along a direction (BRepPrimAPI_MakePrism, BRepAlgoAPI_Section).
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_NormalProjection.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepProj_Projection.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/surfaces.h"

namespace KN {

namespace {

TopoDS_Edge projections_edge(const Curve& c) {
    const Handle(Geom_Curve)& g = engine_curve_of(c);
    BRepBuilderAPI_MakeEdge me(g, g->FirstParameter(), g->LastParameter());
    if (!me.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curve has no edge");
    return me.Edge();
}

// Each edge of a shape as a curve over its range, placed.
std::vector<Curve> projections_curves_of(const TopoDS_Shape& shape) {
    std::vector<Curve> out;
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        double a = 0, b = 0;
        TopLoc_Location loc;
        Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(e.Current()), loc, a, b);
        if (c.IsNull() || b - a < 1e-12) continue;
        if (!loc.IsIdentity()) c = Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
        out.push_back(engine_curve(new Geom_TrimmedCurve(c, a, b)));
    }
    return out;
}

}  // namespace

std::vector<Curve> project_curve(const Curve& c, const std::vector<FaceOf>& faces, ProjectionKind kind,
                                 const double v[3], bool both) {
    return guarded("projection", [&] {
        if (faces.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face");
        TopoDS_Compound target;
        BRep_Builder builder;
        builder.MakeCompound(target);
        for (const FaceOf& f : faces) builder.Add(target, engine_face(f.topology, f.face));
        const TopoDS_Edge edge = projections_edge(c);
        if (kind == projection_normal) {
            BRepOffsetAPI_NormalProjection np(target);
            np.Add(edge);
            np.Build();
            if (!np.IsDone()) return std::vector<Curve>();
            return projections_curves_of(np.Projection());
        }
        if (kind == projection_point) {
            TopoDS_Wire w = BRepBuilderAPI_MakeWire(edge).Wire();
            BRepProj_Projection pp(w, target, gp_Pnt(v[0], v[1], v[2]));
            if (!pp.IsDone()) return std::vector<Curve>();
            return projections_curves_of(pp.Shape());
        }
        const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (!(l > 1e-12) || !std::isfinite(l)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "zero direction");
        Bnd_Box box;
        BRepBndLib::Add(target, box);
        BRepBndLib::Add(edge, box);
        const double reach = 2 * std::sqrt(box.SquareExtent()) + 1;
        const gp_Vec dir(v[0] / l * reach, v[1] / l * reach, v[2] / l * reach);
        TopoDS_Shape swept;
        if (both) {
            // From behind the curve to as far in front of it.
            gp_Trsf back;
            back.SetTranslation(-dir);
            const TopoDS_Shape start = edge.Moved(TopLoc_Location(back));
            swept = BRepPrimAPI_MakePrism(start, 2 * dir).Shape();
        } else {
            swept = BRepPrimAPI_MakePrism(edge, dir).Shape();
        }
        BRepAlgoAPI_Section section(swept, target, false);
        section.Approximation(true);
        section.ComputePCurveOn1(false);
        section.Build();
        if (!section.IsDone()) return std::vector<Curve>();
        return projections_curves_of(section.Shape());
    });
}

}  // namespace KN
