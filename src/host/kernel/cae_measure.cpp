// Measures of single faces for the CAE geometry: area and closest points.
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepGProp.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace {

const TopoDS_Face& cae_measure_face(const KN::Topology& t, int face) {
    const KN::TopologyData* d = t.Data();
    if (!d || face < 0 || face >= d->faces.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face %d", face);
    return TopoDS::Face(d->faces(face + 1));
}

}  // namespace

double KN::face_area(const Topology& t, int face) {
    return guarded("face area", [&] {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(cae_measure_face(t, face), props);
        return std::fabs(props.Mass());
    });
}

KN::FaceClosest KN::face_closest_point(const Topology& t, int face, const double point[3], bool trimmed,
                                       double tolerance) {
    return guarded("face closest point", [&] {
        const TopoDS_Face& f = cae_measure_face(t, face);
        gp_Pnt p(point[0], point[1], point[2]);
        FaceClosest out{};
        double u = 0, v = 0;
        gp_Pnt found;
        if (trimmed) {
            BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(p).Vertex(), f, tolerance);
            if (!dist.IsDone() || dist.NbSolution() < 1)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no closest point on the face");
            found = dist.PointOnShape2(1);
            if (dist.SupportTypeShape2(1) == BRepExtrema_IsInFace) {
                dist.ParOnFaceS2(1, u, v);
            } else {
                GeomAPI_ProjectPointOnSurf proj(found, BRep_Tool::Surface(f), tolerance);
                if (proj.NbPoints() > 0) proj.LowerDistanceParameters(u, v);
            }
        } else {
            GeomAPI_ProjectPointOnSurf proj(p, BRep_Tool::Surface(f), tolerance);
            if (proj.NbPoints() < 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no projection on the surface");
            proj.LowerDistanceParameters(u, v);
            found = proj.NearestPoint();
        }
        BRepTopAdaptor_FClass2d classifier(f, tolerance);
        TopAbs_State state = classifier.Perform(gp_Pnt2d(u, v));
        out.where = state == TopAbs_IN ? 1 : state == TopAbs_ON ? 3 : 2;
        BRepAdaptor_Surface surface(f);
        BRepLProp_SLProps props(surface, u, v, 1, tolerance);
        if (props.IsNormalDefined()) {
            gp_Dir n = props.Normal();
            if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
            out.normal[0] = n.X();
            out.normal[1] = n.Y();
            out.normal[2] = n.Z();
        }
        out.point[0] = found.X();
        out.point[1] = found.Y();
        out.point[2] = found.Z();
        out.uv[0] = u;
        out.uv[1] = v;
        out.distance = p.Distance(found);
        return out;
    });
}
