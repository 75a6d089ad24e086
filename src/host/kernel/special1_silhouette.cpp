// Silhouettes and pipes (special1_silhouette.h): the engine's contour
// (Contap_Contour over the face's own domain), curve joining
// (GeomConvert_CompCurveToBSplineCurve) and pipes (BRepOffsetAPI_MakePipe).
#include "host/kernel/special1_silhouette.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepTopAdaptor_TopolTool.hxx>
#include <Contap_Contour.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Plane.hxx>
#include <Contap_Line.hxx>
#include <Contap_Point.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

// The contour's analytic line or circle between its first and last vertex
// (a whole circle when it has fewer than two).
Handle(Geom_Curve) special1_silhouette_analytic(const Contap_Line& line) {
    std::vector<double> at;
    for (int i = 1; i <= line.NbVertex(); ++i) at.push_back(line.Vertex(i).ParameterOnLine());
    std::sort(at.begin(), at.end());
    if (line.TypeContour() == Contap_Circle) {
        Handle(Geom_Curve) c = new Geom_Circle(line.Circle());
        if (at.size() < 2 || at.back() - at.front() < 1e-9 || at.back() - at.front() > 2 * M_PI - 1e-9) return c;
        return new Geom_TrimmedCurve(c, at.front(), at.back());
    }
    if (at.size() < 2 || at.back() - at.front() < KN_distance_tolerance) return nullptr;
    return new Geom_TrimmedCurve(new Geom_Line(line.Line()), at.front(), at.back());
}

Handle(Geom_Curve) special1_silhouette_walked(const Contap_Line& line) {
    std::vector<gp_Pnt> pts;
    for (int i = 1; i <= line.NbPnts(); ++i) {
        const gp_Pnt p = line.Point(i).Value();
        if (pts.empty() || p.Distance(pts.back()) > KN_distance_tolerance) pts.push_back(p);
    }
    if (pts.size() < 2) return nullptr;
    Handle(TColgp_HArray1OfPnt) a = new TColgp_HArray1OfPnt(1, int(pts.size()));
    for (size_t i = 0; i < pts.size(); ++i) a->SetValue(int(i) + 1, pts[i]);
    GeomAPI_Interpolate fit(a, Standard_False, KN_distance_tolerance * 1e-3);
    fit.Perform();
    if (!fit.IsDone()) return nullptr;
    return Handle(Geom_Curve)(fit.Curve());
}

}  // namespace

namespace {

// The contour lines of the faces along `direction`: the silhouette when
// `angle` is null, else the draft contour where the normal makes the angle
// with the direction (the engine's draft angle is measured from the plane
// square to the direction, positive towards the reverse of the direction).
// With `eye`, `direction` is the eye point and the silhouette is the one
// seen from it (where the line from the eye touches the faces).
std::vector<Curve> special1_contours(const std::vector<std::pair<Topology, int>>& faces, const double direction[3],
                                     const double* angle, bool eye = false) {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(direction[k]))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a direction that is not finite");
    const gp_Vec dir(direction[0], direction[1], direction[2]);
    if (!eye && dir.Magnitude() < 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a direction of no length");
    if (angle && !(std::isfinite(*angle) && *angle >= 0 && *angle <= M_PI))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an isocline angle of %g", *angle);
    std::vector<Curve> out;
    for (const auto& [t, index] : faces) {
        if (t.IsNull() || index < 0 || index >= t.Data()->faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d out of range", index);
        const TopoDS_Face& face = engine_face(t, index);
        Handle(BRepAdaptor_Surface) surface = new BRepAdaptor_Surface(face);
        Handle(BRepTopAdaptor_TopolTool) domain = new BRepTopAdaptor_TopolTool(surface);
        Contap_Contour contour;
        if (eye)
            contour.Perform(surface, domain, gp_Pnt(direction[0], direction[1], direction[2]));
        else if (angle)
            contour.Perform(surface, domain, dir, *angle - M_PI / 2);
        else
            contour.Perform(surface, domain, dir);
        if (!contour.IsDone() || contour.IsEmpty()) continue;
        for (int i = 1; i <= contour.NbLines(); ++i) {
            const Contap_Line& line = contour.Line(i);
            Handle(Geom_Curve) c;
            switch (line.TypeContour()) {
                case Contap_Lin:
                case Contap_Circle: c = special1_silhouette_analytic(line); break;
                case Contap_Walking: c = special1_silhouette_walked(line); break;
                default: break;  // along the face's boundary
            }
            if (!c.IsNull()) out.push_back(engine_curve(c));
        }
    }
    return out;
}

}  // namespace

std::vector<Curve> silhouette_curves(const std::vector<std::pair<Topology, int>>& faces, const double direction[3]) {
    return guarded("silhouette", [&] { return special1_contours(faces, direction, nullptr); });
}

std::vector<Curve> silhouette_curves_from_eye(const std::vector<std::pair<Topology, int>>& faces, const double eye[3]) {
    return guarded("silhouette", [&] { return special1_contours(faces, eye, nullptr, true); });
}

Curve project_on_plane_along(const Curve& curve, const double origin[3], const double normal[3],
                             const double direction[3]) {
    const gp_Vec n(normal[0], normal[1], normal[2]), d(direction[0], direction[1], direction[2]);
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(origin[k]) || !std::isfinite(normal[k]) || !std::isfinite(direction[k]))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a projection that is not finite");
    if (n.Magnitude() < 1e-12 || d.Magnitude() < 1e-12 || std::fabs(n.Dot(d)) <= 1e-9 * n.Magnitude() * d.Magnitude())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a projection direction in the plane or of no length");
    return guarded("project along", [&] {
        Handle(Geom_Plane) plane = new Geom_Plane(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(n));
        Handle(Geom_Curve) c = GeomProjLib::ProjectOnPlane(engine_curve_of(curve), plane, gp_Dir(d), true);
        if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curve projects to a point");
        return engine_curve(c);
    });
}

std::vector<Curve> isocline_curves(const std::vector<std::pair<Topology, int>>& faces, const double direction[3],
                                   double angle) {
    return guarded("isocline", [&] { return special1_contours(faces, direction, &angle); });
}

Curve joined_curve(const std::vector<Curve>& chain, const std::vector<bool>& reversed) {
    return guarded("joined curve", [&] {
        if (chain.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curve to join");
        if (chain.size() == 1 && (reversed.empty() || !reversed[0])) return chain[0];
        GeomConvert_CompCurveToBSplineCurve join;
        for (size_t i = 0; i < chain.size(); ++i) {
            const Handle(Geom_Curve)& g = engine_curve_of(chain[i]);
            Handle(Geom_BSplineCurve) b =
                GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(g, g->FirstParameter(), g->LastParameter()));
            if (i < reversed.size() && reversed[i]) b->Reverse();
            if (!join.Add(b, 10 * KN_distance_tolerance))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "curve %zu does not join the chain", i + 1);
        }
        return engine_curve(join.BSplineCurve());
    });
}

Result pipe_tube(const Curve& path, double radius, double* area) {
    return guarded("pipe", [&] {
        if (!std::isfinite(radius) || radius <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a pipe radius of %g", radius);
        const Handle(Geom_Curve)& g = engine_curve_of(path);
        BRepBuilderAPI_MakeEdge edge(g, g->FirstParameter(), g->LastParameter());
        if (!edge.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the pipe path makes no edge");
        const TopoDS_Wire spine = BRepBuilderAPI_MakeWire(edge.Edge()).Wire();
        gp_Pnt start;
        gp_Vec tangent;
        g->D1(g->FirstParameter(), start, tangent);
        if (tangent.Magnitude() < 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a path without tangent");
        const gp_Circ circle(gp_Ax2(start, gp_Dir(tangent)), radius);
        const TopoDS_Wire profile = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
        BRepOffsetAPI_MakePipe pipe(spine, profile);
        pipe.Build();
        if (!pipe.IsDone() || pipe.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the pipe cannot be swept");
        Result r;
        r.body = engine_body(pipe.Shape());
        r.bodies = {r.body};
        const TopologyData& d = engine_topology(r.body);
        for (int i = 1; i <= d.faces.Extent(); ++i) r.labels.push_back("pipe");
        if (area) *area = engine_area(pipe.Shape());
        return r;
    });
}

}  // namespace KN
