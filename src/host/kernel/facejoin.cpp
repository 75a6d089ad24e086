// Face join (facejoin.h): the engine's unification of faces of one surface
// (ShapeUpgrade_UnifySameDomain), with its history in the kernel's terms.
#include "host/kernel/facejoin.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeShape.hxx>
#include <BRepTools_History.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Curve.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>

#include <cmath>
#include <utility>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

bool facejoin_near(const gp_Pnt& a, const gp_Pnt& b) { return a.Distance(b) <= KN_distance_tolerance; }
bool facejoin_parallel(const gp_Dir& a, const gp_Dir& b) { return a.IsParallel(b, 1e-9); }

// A point of one axis lies on the other's line.
bool facejoin_same_line(const gp_Ax1& a, const gp_Ax1& b) {
    return facejoin_parallel(a.Direction(), b.Direction()) &&
           gp_Lin(a).Distance(b.Location()) <= KN_distance_tolerance;
}

bool facejoin_one_surface(const TopoDS_Face& fa, const TopoDS_Face& fb) {
    TopLoc_Location la, lb;
    if (BRep_Tool::Surface(fa, la) == BRep_Tool::Surface(fb, lb) && la.IsEqual(lb)) return true;
    BRepAdaptor_Surface a(fa, Standard_False), b(fb, Standard_False);
    if (a.GetType() != b.GetType()) return false;
    switch (a.GetType()) {
        case GeomAbs_Plane: {
            const gp_Pln p = a.Plane(), q = b.Plane();
            return facejoin_parallel(p.Axis().Direction(), q.Axis().Direction()) &&
                   p.Distance(q.Location()) <= KN_distance_tolerance;
        }
        case GeomAbs_Cylinder:
            return facejoin_same_line(a.Cylinder().Axis(), b.Cylinder().Axis()) &&
                   std::fabs(a.Cylinder().Radius() - b.Cylinder().Radius()) <= KN_distance_tolerance;
        case GeomAbs_Cone:
            return facejoin_same_line(a.Cone().Axis(), b.Cone().Axis()) && facejoin_near(a.Cone().Apex(), b.Cone().Apex()) &&
                   std::fabs(a.Cone().SemiAngle() - b.Cone().SemiAngle()) <= 1e-9;
        case GeomAbs_Sphere:
            return facejoin_near(a.Sphere().Location(), b.Sphere().Location()) &&
                   std::fabs(a.Sphere().Radius() - b.Sphere().Radius()) <= KN_distance_tolerance;
        default: return false;
    }
}

// Whether an edge runs along a u or v line of the face's surface.
bool facejoin_iso_edge(const TopoDS_Edge& e, const TopoDS_Face& f) {
    double first = 0, last = 0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, first, last);
    if (pc.IsNull()) return false;
    Geom2dAdaptor_Curve c(pc, first, last);
    if (c.GetType() != GeomAbs_Line) return false;
    const gp_Dir2d d = c.Line().Direction();
    return std::fabs(d.X()) <= 1e-9 || std::fabs(d.Y()) <= 1e-9;
}

int facejoin_rectangular(const TopoDS_Face& f) {
    TopTools_IndexedMapOfShape wires;
    TopExp::MapShapes(f, TopAbs_WIRE, wires);
    if (wires.Extent() != 1) return 0;
    std::vector<TopoDS_Edge> edges;
    for (TopExp_Explorer x(wires(1), TopAbs_EDGE); x.More(); x.Next()) edges.push_back(TopoDS::Edge(x.Current()));
    if (edges.size() != 4) return 0;
    BRepAdaptor_Surface s(f, Standard_False);
    if (s.GetType() != GeomAbs_Plane) {
        for (const TopoDS_Edge& e : edges)
            if (!facejoin_iso_edge(e, f)) return 0;
        return 1;
    }
    // A plane: four straight edges, each at a right angle to the next.
    std::vector<gp_Dir> dirs;
    for (const TopoDS_Edge& e : edges) {
        BRepAdaptor_Curve c(e);
        if (c.GetType() != GeomAbs_Line) return 0;
        dirs.push_back(c.Line().Direction());
    }
    for (size_t i = 0; i < 4; ++i)
        if (std::fabs(dirs[i].Dot(dirs[(i + 1) % 4])) > 1e-9) return 0;
    return 1;
}

// The unification built, as a result with the body's history.
Result facejoin_built(ShapeUpgrade_UnifySameDomain& u, const Body& body) {
    u.Build();
    Result r;
    r.body = engine_body(u.Shape());
    r.bodies = {r.body};
    r.inputs.push_back(history_of(*u.History(), body, r.body));
    return r;
}

}  // namespace

Result join_faces(const Body& body, const std::vector<int>& faces, const Options&) {
    return guarded("face join", [&] {
        const TopologyData& d = engine_topology(body);
        ShapeUpgrade_UnifySameDomain u(d.shape, Standard_True, Standard_True, Standard_False);
        if (!faces.empty()) {
            if (faces.size() != 2 || faces[0] == faces[1])
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a join of two faces takes two faces");
            for (int i : faces)
                if (i < 0 || i >= d.faces.Extent())
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", i, d.faces.Extent());
            const TopoDS_Face& a = TopoDS::Face(d.faces(faces[0] + 1));
            const TopoDS_Face& b = TopoDS::Face(d.faces(faces[1] + 1));
            if (!facejoin_one_surface(a, b))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_join_surfaces, "the faces are not of one surface");
            // Every edge stays but those the two faces share.
            TopTools_IndexedMapOfShape ea, eb, all;
            TopExp::MapShapes(a, TopAbs_EDGE, ea);
            TopExp::MapShapes(b, TopAbs_EDGE, eb);
            TopExp::MapShapes(d.shape, TopAbs_EDGE, all);
            bool shared = false;
            TopTools_MapOfShape keep;
            for (int i = 1; i <= all.Extent(); ++i) {
                if (ea.Contains(all(i)) && eb.Contains(all(i)))
                    shared = true;
                else
                    keep.Add(all(i));
            }
            if (!shared) ERROR_raise(__FILE__, __LINE__, KN_ERR_join_surfaces, "the faces share no edge");
            u.KeepShapes(keep);
        }
        Result r = facejoin_built(u, body);
        if (!faces.empty() && engine_topology(r.body).faces.Extent() != d.faces.Extent() - 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_join_surfaces, "the faces could not be joined");
        return r;
    });
}

bool join_faces_beside(const Body& body, const std::vector<bool>& joinable, Result* out, const Options&) {
    return guarded("face join", [&] {
        const TopologyData& d = engine_topology(body);
        if (int(joinable.size()) != d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu flags for %d faces", joinable.size(),
                        d.faces.Extent());
        TopTools_IndexedDataMapOfShapeListOfShape edge_faces, vertex_faces;
        TopExp::MapShapesAndUniqueAncestors(d.shape, TopAbs_EDGE, TopAbs_FACE, edge_faces);
        TopExp::MapShapesAndUniqueAncestors(d.shape, TopAbs_VERTEX, TopAbs_FACE, vertex_faces);
        auto marked = [&](const TopoDS_Shape& f) {
            const int i = d.faces.FindIndex(f);
            return i > 0 && joinable[size_t(i - 1)];
        };
        TopTools_MapOfShape keep;
        bool any = false;
        for (int i = 1; i <= edge_faces.Extent(); ++i) {
            const TopTools_ListOfShape& fs = edge_faces(i);
            bool across = fs.Extent() == 2 && (marked(fs.First()) || marked(fs.Last())) &&
                          facejoin_one_surface(TopoDS::Face(fs.First()), TopoDS::Face(fs.Last()));
            any = any || across;
            if (!across) keep.Add(edge_faces.FindKey(i));
        }
        if (!any) return false;
        for (int i = 1; i <= vertex_faces.Extent(); ++i) {
            bool touched = false;
            for (const TopoDS_Shape& f : vertex_faces(i)) touched = touched || marked(f);
            if (!touched) keep.Add(vertex_faces.FindKey(i));
        }
        ShapeUpgrade_UnifySameDomain u(d.shape, Standard_True, Standard_True, Standard_False);
        u.KeepShapes(keep);
        *out = facejoin_built(u, body);
        return true;
    });
}

int face_rectangular(const Topology& t, int face) {
    return guarded("rectangular face", [&] { return facejoin_rectangular(engine_face(t, face)); });
}

bool faces_on_one_surface(const Topology& t, int a, int b) {
    return guarded("faces of one surface", [&] { return facejoin_one_surface(engine_face(t, a), engine_face(t, b)); });
}

}  // namespace KN
