// Filled corners (corner_fill.h): the engine's plate filling with each side
// a boundary edge of its face, and the check of the result along the sides.
#include "host/kernel/corner_fill.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

constexpr int kCornerFillSamples = 24;
// The plate meets its boundary within its own approximation of the
// distance tolerance; the check allows it that much more.
constexpr double kCornerFillSlack = 10;

// The side's edge and face (checked: in range, the face holds the edge).
void corner_fill_side(const CornerSide& s, TopoDS_Edge* edge, TopoDS_Face* face) {
    const TopologyData* d = s.topology.Data();
    if (!d || s.edge < 0 || s.edge >= d->edges.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "corner edge %d is not there", s.edge);
    const std::vector<int>& faces = d->edge_faces[size_t(s.edge)];
    const int f = s.face < 0 && !faces.empty() ? faces[0] : s.face;
    if (std::find(faces.begin(), faces.end(), f) == faces.end())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d does not hold corner edge %d", s.face, s.edge);
    if (s.order < 0 || s.order > 2)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a corner side of order %d", s.order);
    *edge = TopoDS::Edge(d->edges(s.edge + 1));
    *face = TopoDS::Face(d->faces(f + 1));
}

// The unit normal of `face` at the point of `edge` at parameter t (the
// face's orientation ignored: only the angle between normals counts).
gp_Dir corner_fill_side_normal(const TopoDS_Face& face, const TopoDS_Edge& edge, double t) {
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (pc.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a corner edge has no curve on its face");
    const gp_Pnt2d uv = pc->Value(t);
    GeomLProp_SLProps props(BRep_Tool::Surface(face), uv.X(), uv.Y(), 1, 1e-9);
    if (!props.IsNormalDefined()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no normal on a corner face");
    return props.Normal();
}

}  // namespace

Result corner_fill(const std::vector<CornerSide>& sides, double distance_tolerance, double angle_tolerance,
                   const std::string& label) {
    return guarded("corner fill", [&] {
        if (sides.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a corner without sides");
        if (!(distance_tolerance > 0) || !(angle_tolerance > 0) || !std::isfinite(distance_tolerance) ||
            !std::isfinite(angle_tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "corner tolerances %g and %g", distance_tolerance,
                        angle_tolerance);
        const double pi = std::acos(-1.0);
        BRepOffsetAPI_MakeFilling fill(3, 15, 2, Standard_False, 1e-5, std::max(distance_tolerance, 1e-7),
                                       std::min(angle_tolerance, 90.0) * pi / 180);
        for (const CornerSide& s : sides) {
            TopoDS_Edge edge;
            TopoDS_Face face;
            corner_fill_side(s, &edge, &face);
            if (s.order == 0)
                fill.Add(edge, GeomAbs_C0, Standard_True);
            else
                fill.Add(edge, face, s.order == 1 ? GeomAbs_G1 : GeomAbs_G2, Standard_True);
        }
        fill.Build();
        if (!fill.IsDone() || fill.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no face fills the corner");
        Result r;
        r.body = engine_body(fill.Shape());
        r.bodies = {r.body};
        for (TopExp_Explorer x(fill.Shape(), TopAbs_FACE); x.More(); x.Next()) r.labels.push_back(label);
        // The plate is a height over its mean plane, so it cannot follow a
        // face that stands square to that plane: it then comes out flat.
        // Such a fill is refused rather than given as meeting its sides.
        const CornerGaps gaps = corner_fill_gaps(r.body, sides, kCornerFillSamples);
        if (gaps.gap > kCornerFillSlack * distance_tolerance || gaps.angle > angle_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the fill misses its sides by %g at %g degrees", gaps.gap,
                        gaps.angle);
        return r;
    });
}

CornerGaps corner_fill_gaps(const Body& fill, const std::vector<CornerSide>& sides, int samples) {
    if (samples < 2 || samples > 1000)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%d samples along a corner", samples);
    TopExp_Explorer x(engine_shape(fill), TopAbs_FACE);
    if (!x.More()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a corner fill without a face");
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(x.Current()));
    const double pi = std::acos(-1.0);
    CornerGaps gaps;
    for (const CornerSide& s : sides) {
        TopoDS_Edge edge;
        TopoDS_Face face;
        corner_fill_side(s, &edge, &face);
        const BRepAdaptor_Curve curve(edge);
        for (int k = 0; k < samples; ++k) {
            const double t0 = curve.FirstParameter(), t1 = curve.LastParameter();
            const double t = t0 + (t1 - t0) * k / (samples - 1);
            const gp_Pnt p = curve.Value(t);
            GeomAPI_ProjectPointOnSurf on(p, surface);
            if (on.NbPoints() == 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a corner point misses the fill");
            gaps.gap = std::max(gaps.gap, on.LowerDistance());
            if (s.order == 0) continue;
            double u = 0, v = 0;
            on.LowerDistanceParameters(u, v);
            GeomLProp_SLProps props(surface, u, v, 1, 1e-9);
            if (!props.IsNormalDefined()) continue;
            const double c = std::fabs(props.Normal().Dot(corner_fill_side_normal(face, edge, t)));
            gaps.angle = std::max(gaps.angle, std::acos(std::min(1.0, c)) * 180 / pi);
        }
    }
    return gaps;
}

}  // namespace KN
