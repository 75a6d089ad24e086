// The convexity of an edge between two faces: the faces' normals at the
// edge's middle against the edge's tangent there.
#include <BRepAdaptor_Curve.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// The face's outward normal at the edge's parameter t (the face's own
// orientation taken into account).  False when the surface has no normal
// there.
bool convexity_normal(const TopoDS_Face& face, const TopoDS_Edge& edge, double t, gp_Vec* normal) {
    double first = 0, last = 0;
    Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, first, last);
    if (pcurve.IsNull()) return false;
    gp_Pnt2d uv = pcurve->Value(t);
    // The surface without the face's bounds: bounding a face with many
    // loops would walk them all.
    BRepAdaptor_Surface surface(face, Standard_False);
    BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-9);
    if (!props.IsNormalDefined()) return false;
    gp_Vec n(props.Normal());
    if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
    *normal = n;
    return true;
}

}  // namespace

int edge_convexity(const Topology& t, int edge) {
    if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
    const TopologyData& d = *t.Data();
    if (edge < 0 || edge >= d.edges.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", edge, d.edges.Extent());
    const std::vector<int>& faces = d.edge_faces[edge];
    if (faces.size() != 2) return 0;
    return guarded("edge convexity", [&]() -> int {
        const TopoDS_Edge& e = TopoDS::Edge(d.edges(edge + 1));
        const TopoDS_Face& f1 = TopoDS::Face(d.faces(faces[0] + 1));
        const TopoDS_Face& f2 = TopoDS::Face(d.faces(faces[1] + 1));
        // The edge as one of its faces runs it: that face lies on its left,
        // seen from the face's outside.  Either face will do, for the sign
        // comes out the same ((n2 x n1) . -t = (n1 x n2) . t), so both are
        // walked in turns and the first to meet the edge decides: a rim
        // among a plate's many holes costs the small face's walk only.
        bool first_runs = true;
        TopAbs_Orientation orientation = TopAbs_FORWARD;
        TopExp_Explorer x1(f1, TopAbs_EDGE), x2(f2, TopAbs_EDGE);
        for (bool found = false; !found && (x1.More() || x2.More());) {
            if (x1.More()) {
                if (x1.Current().IsSame(e)) {
                    orientation = x1.Current().Orientation();
                    found = true;
                    break;
                }
                x1.Next();
            }
            if (x2.More()) {
                if (x2.Current().IsSame(e)) {
                    orientation = x2.Current().Orientation();
                    first_runs = false;
                    found = true;
                    break;
                }
                x2.Next();
            }
        }
        BRepAdaptor_Curve curve(e);
        const double mid = 0.5 * (curve.FirstParameter() + curve.LastParameter());
        gp_Pnt p;
        gp_Vec tangent;
        curve.D1(mid, p, tangent);
        if (tangent.Magnitude() < 1e-12) return 0;
        tangent.Normalize();
        if (orientation == TopAbs_REVERSED) tangent.Reverse();
        gp_Vec n1, n2;
        if (!convexity_normal(f1, e, mid, &n1) || !convexity_normal(f2, e, mid, &n2)) return 0;
        const double s = first_runs ? n1.Crossed(n2).Dot(tangent) : n2.Crossed(n1).Dot(tangent);
        if (std::fabs(s) < 1e-9) return 0;
        return s > 0 ? 1 : -1;
    });
}

double edge_dihedral_angle(const Topology& t, int edge) {
    if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
    const TopologyData& d = *t.Data();
    if (edge < 0 || edge >= d.edges.Extent())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", edge, d.edges.Extent());
    const std::vector<int>& faces = d.edge_faces[edge];
    if (faces.size() != 2) return -1;
    return guarded("edge dihedral angle", [&]() -> double {
        const TopoDS_Edge& e = TopoDS::Edge(d.edges(edge + 1));
        BRepAdaptor_Curve curve(e);
        const double mid = 0.5 * (curve.FirstParameter() + curve.LastParameter());
        gp_Vec n1, n2;
        if (!convexity_normal(TopoDS::Face(d.faces(faces[0] + 1)), e, mid, &n1) ||
            !convexity_normal(TopoDS::Face(d.faces(faces[1] + 1)), e, mid, &n2))
            return -1;
        if (n1.Magnitude() < 1e-12 || n2.Magnitude() < 1e-12) return -1;
        return n1.Angle(n2);
    });
}

}  // namespace KN
