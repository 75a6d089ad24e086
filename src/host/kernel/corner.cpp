// Spherical corners (corner.h).
#include "host/kernel/corner.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_SphericalSurface.hxx>
#include <ShapeFix_Face.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

// The first face of a sheet, its tangent plane at the middle of its
// parameter box (normal on the corner's side), and whether it is planar.
struct CornerSheet {
    TopoDS_Shape shape;
    gp_Pnt point;
    gp_Dir normal;
    bool planar = false;
};

CornerSheet corner_sheet(const Body& body, bool reverse) {
    CornerSheet s;
    s.shape = engine_shape(body);
    TopExp_Explorer x(s.shape, TopAbs_FACE);
    if (!x.More()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a corner sheet without faces");
    const TopoDS_Face& f = TopoDS::Face(x.Current());
    BRepAdaptor_Surface a(f);
    s.planar = a.GetType() == GeomAbs_Plane;
    const double u = (a.FirstUParameter() + a.LastUParameter()) / 2, v = (a.FirstVParameter() + a.LastVParameter()) / 2;
    GeomLProp_SLProps p(a.Surface().Surface(), u, v, 1, 1e-9);
    s.point = a.Value(u, v);
    s.normal = p.IsNormalDefined() ? p.Normal() : gp_Dir(0, 0, 1);
    if (f.Orientation() == TopAbs_REVERSED) s.normal.Reverse();
    if (reverse) s.normal.Reverse();
    return s;
}

// The point at `radius` from the three planes, on their normals' sides.
gp_Pnt corner_of_planes(const gp_Pnt p[3], const gp_Dir n[3], double radius) {
    math_Matrix m(1, 3, 1, 3);
    math_Vector b(1, 3);
    for (int i = 0; i < 3; ++i) {
        m(i + 1, 1) = n[i].X(), m(i + 1, 2) = n[i].Y(), m(i + 1, 3) = n[i].Z();
        b(i + 1) = gp_Vec(p[i].XYZ()).Dot(gp_Vec(n[i])) + radius;
    }
    math_Gauss g(m, 1e-12);
    if (!g.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the sheets' planes meet in no point");
    math_Vector c(1, 3);
    g.Solve(b, c);
    return gp_Pnt(c(1), c(2), c(3));
}

}  // namespace

Result spherical_corner(const Body sheets[3], const bool reverse[3], double radius, double centre[3]) {
    return guarded("spherical corner", [&] {
        if (!(radius > KN_distance_tolerance)) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a radius of %g", radius);
        CornerSheet s[3] = {corner_sheet(sheets[0], reverse[0]), corner_sheet(sheets[1], reverse[1]),
                            corner_sheet(sheets[2], reverse[2])};
        gp_Pnt p[3] = {s[0].point, s[1].point, s[2].point};
        gp_Dir n[3] = {s[0].normal, s[1].normal, s[2].normal};
        gp_Pnt c = corner_of_planes(p, n, radius);
        gp_Pnt contact[3];
        for (int i = 0; i < 3; ++i) contact[i] = c.Translated(-radius * gp_Vec(n[i]));
        if (!(s[0].planar && s[1].planar && s[2].planar)) {
            // Newton steps: each sheet's tangent plane at the point nearest
            // the centre, the centre solved again from those planes.
            bool settled = false;
            for (int step = 0; step < 50 && !settled; ++step) {
                const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(c);
                for (int i = 0; i < 3; ++i) {
                    BRepExtrema_DistShapeShape d(v, s[i].shape);
                    if (!d.IsDone() || d.NbSolution() < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no distance to a sheet");
                    p[i] = d.PointOnShape2(1);
                    gp_Vec towards(p[i], c);
                    if (towards.Magnitude() > 1e-12) n[i] = gp_Dir(towards);
                }
                const gp_Pnt next = corner_of_planes(p, n, radius);
                settled = next.Distance(c) <= 1e-7;
                c = next;
            }
            if (!settled) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the corner's centre does not settle");
            for (int i = 0; i < 3; ++i) contact[i] = c.Translated(-radius * gp_Vec(n[i]));
        }
        centre[0] = c.X(), centre[1] = c.Y(), centre[2] = c.Z();
        // The triangle's edges: arcs of great circles through the middle
        // of each pair of contact points.
        BRepBuilderAPI_MakeWire wire;
        for (int i = 0; i < 3; ++i) {
            const gp_Pnt& a = contact[i];
            const gp_Pnt& b = contact[(i + 1) % 3];
            gp_Vec mid(c, gp_Pnt((a.XYZ() + b.XYZ()) / 2));
            if (mid.Magnitude() <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "opposite points of contact");
            const gp_Pnt m = c.Translated(mid.Normalized() * radius);
            wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(a, m, b).Value()).Edge());
        }
        // The sphere's poles and seam away from the triangle: its middle
        // on the equator, opposite the seam.
        const gp_Vec middle = gp_Vec(c, contact[0]) + gp_Vec(c, contact[1]) + gp_Vec(c, contact[2]);
        const gp_Dir m = middle.Magnitude() > 1e-12 ? gp_Dir(middle) : gp_Dir(1, 0, 0);
        gp_Vec across = gp_Vec(m).Crossed(std::fabs(m.Z()) < 0.9 ? gp_Vec(0, 0, 1) : gp_Vec(1, 0, 0));
        Handle(Geom_SphericalSurface) sphere = new Geom_SphericalSurface(gp_Ax3(c, gp_Dir(across), m.Reversed()), radius);
        TopoDS_Face face;
        for (int attempt = 0; attempt < 2; ++attempt) {
            TopoDS_Wire w = wire.Wire();
            if (attempt) w.Reverse();
            BRepBuilderAPI_MakeFace mf(sphere, w, Standard_True);
            if (!mf.IsDone()) continue;
            ShapeFix_Face fix(mf.Face());
            fix.Perform();
            // The small triangle, not the rest of the sphere.
            const double area = engine_area(fix.Face());
            if (area > 0 && area < 2 * M_PI * radius * radius) {
                face = fix.Face();
                break;
            }
        }
        if (face.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the corner's patch could not be made");
        Result r;
        r.body = engine_body(face);
        r.bodies = {r.body};
        r.labels = {"corner"};
        return r;
    });
}

}  // namespace KN
