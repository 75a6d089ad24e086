// The kernel's topology of a body (faces, edges, vertices and loops), the
// surfaces of faces, and the measures of bodies and their entities.
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRep_Builder.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <BndLib_AddSurface.hxx>
#include <Precision.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Geom_Surface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <NCollection_DataMap.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>
#include <unordered_map>
#include <unordered_set>

#include "host/kernel/engine.h"
#include "host/kernel/mass.h"
#include "host/kernel/mass_faces.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/surfaces.h"
#include "host/kernel/surface_props.h"

namespace KN {

namespace {

const TopologyData& data_of(const Topology& t) {
    if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
    return *t.Data();
}

void need_index(int i, int n, const char* what) {
    if (i < 0 || i >= n) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s %d of %d", what, i, n);
}

const TopoDS_Face& face_of(const TopologyData& d, int i) {
    need_index(i, d.faces.Extent(), "face");
    return TopoDS::Face(d.faces(i + 1));
}
const TopoDS_Edge& edge_of(const TopologyData& d, int i) {
    need_index(i, d.edges.Extent(), "edge");
    return TopoDS::Edge(d.edges(i + 1));
}
const TopoDS_Vertex& vertex_of(const TopologyData& d, int i) {
    need_index(i, d.vertices.Extent(), "vertex");
    return TopoDS::Vertex(d.vertices(i + 1));
}

void topology_put(const gp_XYZ& v, double* out) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}

// Short lists look back along what they hold; long ones (a face with many
// holes) keep a set, so that a face of n edges costs n, not n squared.  The
// walk goes down the shape's own lists (a face's wires, a wire's edges):
// an explorer would allocate its stack on every call.
void add_edges(const TopologyData& d, const TopoDS_Shape& s, std::vector<int>& out, std::unordered_set<int>& seen) {
    constexpr size_t kShort = 16;
    for (TopoDS_Iterator it(s); it.More(); it.Next()) {
        const TopoDS_Shape& sub = it.Value();
        if (sub.ShapeType() != TopAbs_EDGE) {
            add_edges(d, sub, out, seen);
            continue;
        }
        const int i = d.edges.FindIndex(sub) - 1;
        if (i < 0) continue;
        if (out.size() < kShort) {
            if (std::find(out.begin(), out.end(), i) != out.end()) continue;
        } else {
            if (seen.empty()) seen.insert(out.begin(), out.end());
            if (!seen.insert(i).second) continue;
        }
        out.push_back(i);
    }
}

// Edges of a sub-shape, as indices of the topology, each once, in order.
std::vector<int> edges_in(const TopologyData& d, const TopoDS_Shape& s) {
    std::vector<int> out;
    std::unordered_set<int> seen;
    add_edges(d, s, out, seen);
    return out;
}

TopoDS_Shape topology_unplaced_shape(const Entity& e) {
    if (e.kind == entity_point)
        return BRepBuilderAPI_MakeVertex(gp_Pnt(e.point[0], e.point[1], e.point[2])).Shape();
    if (e.kind == entity_curve) return BRepBuilderAPI_MakeEdge(engine_curve_of(e.curve)).Shape();
    const TopologyData& d = data_of(e.topology);
    switch (e.kind) {
        case entity_body: return d.shape;
        case entity_face: return face_of(d, e.index);
        case entity_edge: return edge_of(d, e.index);
        case entity_vertex: return vertex_of(d, e.index);
        default: ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "entity kind %d", int(e.kind));
    }
}

gp_Trsf trsf_of(const double m[12]);

TopoDS_Shape entity_shape(const Entity& e) {
    TopoDS_Shape s = topology_unplaced_shape(e);
    return e.placed ? placed_shape(s, e.placement) : s;
}

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The surface signature of a face, for matching the faces of a result body
// with the faces of the tools that made it.
struct Signature {
    SurfaceKind kind;
    SurfaceData s;
};

bool parallel(const double a[3], const double b[3]) { return std::fabs(std::fabs(dot(a, b)) - 1) <= 1e-9; }
bool same_point(const double a[3], const double b[3]) {
    double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return dot(d, d) <= 1e-12;
}
// Distance of p from the line through o along unit u.
double off_line(const double p[3], const double o[3], const double u[3]) {
    double d[3] = {p[0] - o[0], p[1] - o[1], p[2] - o[2]};
    double t = dot(d, u);
    double q[3] = {d[0] - t * u[0], d[1] - t * u[1], d[2] - t * u[2]};
    return std::sqrt(dot(q, q));
}

bool same_surface(const SurfaceData& a, const SurfaceData& b) {
    if (a.kind != b.kind) return false;
    const double tol = 1e-6;
    switch (a.kind) {
        case surface_plane: {
            if (!parallel(a.direction, b.direction)) return false;
            double d[3] = {a.point[0] - b.point[0], a.point[1] - b.point[1], a.point[2] - b.point[2]};
            return std::fabs(dot(d, b.direction)) <= tol;
        }
        case surface_cylinder:
            return parallel(a.direction, b.direction) && std::fabs(a.r1 - b.r1) <= tol &&
                   off_line(a.point, b.point, b.direction) <= tol;
        case surface_sphere: return same_point(a.point, b.point) && std::fabs(a.r1 - b.r1) <= tol;
        case surface_cone:
        case surface_torus:
            return parallel(a.direction, b.direction) && off_line(a.point, b.point, b.direction) <= tol &&
                   std::fabs(a.r2 - b.r2) <= tol;
        default: return false;
    }
}

SurfaceData surface_of(const TopoDS_Face& f) {
    SurfaceData s{};
    BRepAdaptor_Surface a(f, Standard_True);
    // The surface's own normal is X x Y of its frame: along the frame's
    // direction for a right-handed frame, against it for a left-handed one
    // (a mirror image's), which turns which way `forward` reads.
    bool direct = true;
    auto axis = [&](const gp_Ax3& ax) {
        topology_put(ax.Location().XYZ(), s.point);
        topology_put(ax.Direction().XYZ(), s.direction);
        direct = ax.Direct();
    };
    switch (a.GetType()) {
        case GeomAbs_Plane:
            s.kind = surface_plane;
            axis(a.Plane().Position());
            break;
        case GeomAbs_Cylinder:
            s.kind = surface_cylinder;
            axis(a.Cylinder().Position());
            s.r1 = a.Cylinder().Radius();
            break;
        case GeomAbs_Cone:
            s.kind = surface_cone;
            axis(a.Cone().Position());
            s.r1 = a.Cone().RefRadius();
            s.r2 = a.Cone().SemiAngle();
            break;
        case GeomAbs_Sphere:
            s.kind = surface_sphere;
            axis(a.Sphere().Position());
            s.r1 = a.Sphere().Radius();
            break;
        case GeomAbs_Torus:
            s.kind = surface_torus;
            axis(a.Torus().Position());
            s.r1 = a.Torus().MajorRadius();
            s.r2 = a.Torus().MinorRadius();
            break;
        case GeomAbs_SurfaceOfRevolution: s.kind = surface_revolution; break;
        case GeomAbs_BSplineSurface:
        case GeomAbs_BezierSurface: s.kind = surface_bspline; break;
        default: s.kind = surface_other; break;
    }
    s.forward = (f.Orientation() != TopAbs_REVERSED) == direct;
    BRepTools::UVBounds(f, s.u[0], s.u[1], s.v[0], s.v[1]);
    s.u_periodic = a.IsUPeriodic();
    s.v_periodic = a.IsVPeriodic();
    s.u_period = s.u_periodic ? a.UPeriod() : 0;
    s.v_period = s.v_periodic ? a.VPeriod() : 0;
    return s;
}

gp_Trsf trsf_of(const double m[12]) {
    gp_Trsf t;
    t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
    return t;
}

}  // namespace

TopoDS_Shape placed_shape(const TopoDS_Shape& shape, const double m[12]) {
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(m[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a placement not finite");
    // Without copying, the engine moves a shape by a location when the
    // motion is rigid, and copies the geometry only when it must.
    return BRepBuilderAPI_Transform(shape, trsf_of(m), Standard_False).Shape();
}

Entity body_entity(const Body& body, const double* m) {
    Entity e;
    e.topology = topology(body);
    e.kind = entity_body;
    if (m) {
        e.placed = true;
        std::memcpy(e.placement, m, sizeof e.placement);
    }
    return e;
}

Topology topology(const Body& body) {
    engine_topology(body);
    return Topology(body.Geometry()->topology);
}

const TopologyData& engine_topology(const Body& body) {
    const BodyGeometry* g = body.Geometry();
    if (!g) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no body");
    if (g->topology) return *g->topology;
    return *guarded("topology", [&] {
        auto d = std::make_shared<TopologyData>();
        d->shape = engine_shape(body);
        TopExp::MapShapes(d->shape, TopAbs_FACE, d->faces);
        // A seam (used twice by one face) or a degenerate edge is no edge of the model.
        TopTools_IndexedDataMapOfShapeListOfShape all;
        TopExp::MapShapesAndAncestors(d->shape, TopAbs_EDGE, TopAbs_FACE, all);
        for (int i = 1; i <= all.Extent(); ++i) {
            const TopoDS_Edge& e = TopoDS::Edge(all.FindKey(i));
            if (BRep_Tool::Degenerated(e)) continue;
            bool seam = false;
            for (const TopoDS_Shape& f : all(i)) seam = seam || BRep_Tool::IsClosed(e, TopoDS::Face(f));
            if (!seam) d->edges.Add(e);
        }
        d->edge_faces.resize(d->edges.Extent());
        for (int f = 1; f <= d->faces.Extent(); ++f)
            for (int e : edges_in(*d, d->faces(f))) d->edge_faces[e].push_back(f - 1);
        for (int e = 1; e <= d->edges.Extent(); ++e) {
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(TopoDS::Edge(d->edges(e)), v1, v2);
            for (const TopoDS_Vertex& v : {v1, v2})
                if (!v.IsNull()) d->vertices.Add(v);
        }
        d->vertex_edges.resize(d->vertices.Extent());
        for (int e = 1; e <= d->edges.Extent(); ++e) {
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(TopoDS::Edge(d->edges(e)), v1, v2);
            for (const TopoDS_Vertex& v : {v1, v2}) {
                if (v.IsNull()) continue;
                auto& list = d->vertex_edges[d->vertices.FindIndex(v) - 1];
                if (std::find(list.begin(), list.end(), e - 1) == list.end()) list.push_back(e - 1);
            }
        }
        g->topology = std::move(d);
        return g->topology;
    });
}

const TopoDS_Face& engine_face(const Topology& t, int face) { return face_of(data_of(t), face); }

int face_count(const Topology& t) { return data_of(t).faces.Extent(); }
int edge_count(const Topology& t) { return data_of(t).edges.Extent(); }
int vertex_count(const Topology& t) { return data_of(t).vertices.Extent(); }

std::vector<int> face_edges(const Topology& t, int face) {
    return guarded("face edges", [&] {
        const TopologyData& d = data_of(t);
        return edges_in(d, face_of(d, face));
    });
}

std::vector<Loop> face_loops(const Topology& t, int face) {
    return guarded("face loops", [&] {
        const TopologyData& d = data_of(t);
        const TopoDS_Face& f = face_of(d, face);
        TopoDS_Wire outer = BRepTools::OuterWire(f);
        std::vector<Loop> out;
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) {
            Loop l{w.Current().IsSame(outer) ? loop_outer : loop_inner, edges_in(d, w.Current())};
            if (!l.edges.empty()) out.push_back(std::move(l));
        }
        std::stable_sort(out.begin(), out.end(), [](const Loop& a, const Loop& b) { return a.kind < b.kind; });
        return out;
    });
}

std::vector<int> edge_faces(const Topology& t, int edge) {
    const TopologyData& d = data_of(t);
    need_index(edge, d.edges.Extent(), "edge");
    return d.edge_faces[edge];
}

std::vector<int> edge_vertices(const Topology& t, int edge) {
    return guarded("edge vertices", [&] {
        const TopologyData& d = data_of(t);
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(edge_of(d, edge), v1, v2, Standard_True);
        std::vector<int> out;
        for (const TopoDS_Vertex& v : {v1, v2}) {
            if (v.IsNull()) continue;
            int i = d.vertices.FindIndex(v) - 1;
            if (i >= 0 && std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
        }
        return out;
    });
}

std::vector<int> vertex_edges(const Topology& t, int vertex) {
    const TopologyData& d = data_of(t);
    need_index(vertex, d.vertices.Extent(), "vertex");
    return d.vertex_edges[vertex];
}

void vertex_point(const Topology& t, int vertex, double out[3]) {
    guarded("vertex point", [&] { topology_put(BRep_Tool::Pnt(vertex_of(data_of(t), vertex)).XYZ(), out); });
}

bool edge_is_closed(const Topology& t, int edge) {
    return guarded("edge closed", [&] {
        const TopoDS_Edge& e = edge_of(data_of(t), edge);
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(e, v1, v2);
        if (v1.IsNull() || v2.IsNull()) return true;
        return bool(v1.IsSame(v2)) || BRep_Tool::IsClosed(e);
    });
}

Curve edge_curve(const Topology& t, int edge) {
    return guarded("edge curve", [&] {
        const TopoDS_Edge& e = edge_of(data_of(t), edge);
        double a = 0, b = 0;
        // This form of the call gives the curve already placed by the
        // edge's location (a copy when it has one).
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, a, b);
        if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "edge without a curve");
        return engine_curve(new Geom_TrimmedCurve(c, a, b));
    });
}

SurfaceData face_surface(const Topology& t, int face) {
    return guarded("face surface", [&] { return surface_of(face_of(data_of(t), face)); });
}

void face_surface_bounds(const Topology& t, int face, double out[4]) {
    guarded("face surface bounds", [&] {
        const Handle(Geom_Surface) g = BRep_Tool::Surface(face_of(data_of(t), face));
        if (g.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a face without a surface");
        g->Bounds(out[0], out[1], out[2], out[3]);
        return 0;
    });
}

void face_evaluate(const Topology& t, int face, double u, double v, int order, double out[36]) {
    // One path with the surface handle of the face evaluators.
    surface_evaluate(face_surface_of(t, face), u, v, order, out);
}

namespace {
int topology_state_code(TopAbs_State state) {
    switch (state) {
        case TopAbs_IN: return 1;
        case TopAbs_ON: return 3;
        default: return 2;
    }
}
}  // namespace

int face_classify(const Topology& t, int face, double u, double v) {
    return guarded("face classify", [&] {
        return topology_state_code(BRepClass_FaceClassifier(face_of(data_of(t), face), gp_Pnt2d(u, v), 1e-7).State());
    });
}

int face_classify_at(const Topology& t, int face, double u, double v, double tol, bool in_parts) {
    return guarded("face classify", [&] {
        const TopoDS_Face& f = face_of(data_of(t), face);
        EngineFaceWires w;
        const bool parts = in_parts && engine_face_wires(f, &w);
        return topology_state_code(engine_classify(f, parts ? &w : nullptr, u, v, tol));
    });
}

namespace {

// A box as six doubles (minima, maxima) that grows point by point.
struct TopologyBox {
    double v[6] = {1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    bool empty() const { return v[0] > v[3]; }
    void add(const gp_Pnt& p) {
        const double c[3] = {p.X(), p.Y(), p.Z()};
        for (int i = 0; i < 3; ++i) {
            v[i] = std::min(v[i], c[i]);
            v[3 + i] = std::max(v[3 + i], c[i]);
        }
    }
    void add(const TopologyBox& b) {
        for (int i = 0; i < 3; ++i) {
            v[i] = std::min(v[i], b.v[i]);
            v[3 + i] = std::max(v[3 + i], b.v[3 + i]);
        }
    }
    // The engine's optimal box of a shape, without the gap it adds.
    void add_optimal(const TopoDS_Shape& s) {
        Bnd_Box b;
        BRepBndLib::AddOptimal(s, b, Standard_False, Standard_False);
        if (b.IsVoid()) return;
        TopologyBox t;
        b.Get(t.v[0], t.v[1], t.v[2], t.v[3], t.v[4], t.v[5]);
        const double g = b.GetGap();
        for (int i = 0; i < 3; ++i) {
            t.v[i] += g;
            t.v[3 + i] -= g;
        }
        add(t);
    }
};

// Surfaces whose coordinates are linear along lines of the surface: on a
// face of them every extreme lies on the face's boundary.
bool topology_ruled(const BRepAdaptor_Surface& s) {
    switch (s.GetType()) {
        case GeomAbs_Plane:
        case GeomAbs_Cylinder:
        case GeomAbs_Cone:
        case GeomAbs_SurfaceOfExtrusion: return true;
        default: return false;
    }
}

// Samples along one parameter of a face's surface: enough that every hill
// of a coordinate has a sample on its slope (a few per span of a spline, 16
// per turn of an angle).
int topology_samples(const BRepAdaptor_Surface& s, bool along_u, double lo, double hi) {
    int spans = along_u ? s.NbUIntervals(GeomAbs_C2) : s.NbVIntervals(GeomAbs_C2);
    int degree = 3;
    const GeomAbs_SurfaceType t = s.GetType();
    if (t == GeomAbs_BSplineSurface || t == GeomAbs_BezierSurface)
        degree = along_u ? s.UDegree() : s.VDegree();
    const int by_spans = std::max(1, spans) * (2 * degree + 2);
    const int by_turns = static_cast<int>(std::ceil(std::abs(hi - lo) / (M_PI / 8)));
    return std::clamp(std::max(by_spans, by_turns), 8, 120) + 1;
}

// The farthest point along `d` of the surface from (u, v): a climb over the
// parameter rectangle, each step Newton's where the coordinate curves down
// both ways and a step along the gradient otherwise, within a radius that
// grows on success and shrinks on failure.  The value only ever rises.
void topology_climb(const BRepAdaptor_Surface& s, const gp_Vec& d, const double rect[4], double& u, double& v) {
    auto value = [&](double a, double b) { return gp_Vec(s.Value(a, b).XYZ()).Dot(d); };
    double f = value(u, v);
    double r = 0.05 * std::max(rect[1] - rect[0], rect[3] - rect[2]);
    const double stop = 1e-13 * std::max(1.0, std::max(rect[1] - rect[0], rect[3] - rect[2]));
    for (int it = 0; it < 200 && r > stop; ++it) {
        gp_Pnt p;
        gp_Vec du, dv, duu, dvv, duv;
        s.D2(u, v, p, du, dv, duu, dvv, duv);
        const double gu = du.Dot(d), gv = dv.Dot(d);
        const double huu = duu.Dot(d), hvv = dvv.Dot(d), huv = duv.Dot(d);
        const double det = huu * hvv - huv * huv;
        double su, sv;
        if (huu < 0 && det > 0) {
            su = -(hvv * gu - huv * gv) / det;
            sv = -(huu * gv - huv * gu) / det;
        } else {
            const double g = std::hypot(gu, gv);
            if (g == 0) break;
            su = gu / g * r;
            sv = gv / g * r;
        }
        const double len = std::hypot(su, sv);
        if (len > r) {
            su *= r / len;
            sv *= r / len;
        }
        const double nu = std::clamp(u + su, rect[0], rect[1]), nv = std::clamp(v + sv, rect[2], rect[3]);
        const double nf = value(nu, nv);
        if (nf > f) {
            const double moved = std::hypot(nu - u, nv - v);
            u = nu;
            v = nv;
            f = nf;
            if (moved < stop) break;
            r = std::min(2 * r, 0.5 * std::max(rect[1] - rect[0], rect[3] - rect[2]));
        } else {
            r = std::min(r, len) * 0.25;
        }
    }
}

// The box of a face within its trimming: its boundary curves bounded
// exactly (the engine's optimal box of each edge), and for each side that
// the surface over the face's parameter rectangle could pass, the highest
// points of the surface inside the trimming, found by climbing from every
// sample that is highest among its neighbours.  A point a climb reaches
// outside the face is not taken: the face's extreme on that hill then lies
// on its boundary.
TopologyBox topology_face_box(const TopoDS_Face& face, const TopTools_IndexedMapOfShape& edges,
                              const std::vector<TopologyBox>& edge_boxes) {
    TopologyBox out;
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
        const int i = edges.FindIndex(x.Current());
        if (i > 0) out.add(edge_boxes[i - 1]);
    }
    BRepAdaptor_Surface s(face, Standard_False);
    // The face's boundary is where its curves in the surface's parameters
    // put it: their image may stray from the edges'
    // own curves (by more than the edges' tolerances in some files), and
    // the face reaches as far as that image: where a few samples show it
    // straying, its own box is taken too.
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(x.Current());
        if (BRep_Tool::Degenerated(e) || !BRep_Tool::IsGeometric(e)) continue;
        try {
            const BRepAdaptor_Curve on(e, face), own(e);
            const double a = on.FirstParameter(), z = on.LastParameter(), tol = BRep_Tool::Tolerance(e);
            bool strays = false;
            for (int k = 0; k <= 16 && !strays; ++k) {
                const double t = a + (z - a) * k / 16;
                strays = on.Value(t).Distance(own.Value(t)) > tol;
            }
            if (!strays) continue;
            Bnd_Box b;
            BndLib_Add3dCurve::AddOptimal(on, 0.0, b);
            if (b.IsVoid()) continue;
            TopologyBox t;
            b.Get(t.v[0], t.v[1], t.v[2], t.v[3], t.v[4], t.v[5]);
            out.add(t);
        } catch (const Standard_Failure&) {
            // no curve on this face: the edge's own bounds stand
        }
    }
    if (topology_ruled(s) && !out.empty()) return out;
    double rect[4];
    BRepTools::UVBounds(face, rect[0], rect[1], rect[2], rect[3]);
    if (out.empty()) {  // no boundary: the whole surface
        out.add_optimal(face);
        return out;
    }
    // Which sides the surface over the rectangle may pass (the engine's
    // quick box of it, which is never smaller: a side it cannot pass needs
    // no search).
    TopologyBox whole;
    {
        Bnd_Box b;
        BndLib_AddSurface::Add(s, rect[0], rect[1], rect[2], rect[3], 0.0, b);
        if (!b.IsVoid()) {
            b.Get(whole.v[0], whole.v[1], whole.v[2], whole.v[3], whole.v[4], whole.v[5]);
            const double g = b.GetGap();
            for (int i = 0; i < 3; ++i) {
                whole.v[i] += g;
                whole.v[3 + i] -= g;
            }
        }
    }
    // The quick box encloses a spline's poles and the analytic surfaces;
    // of a surface of revolution, an offset or another kind it may fall
    // short (a revolved spline reached 0.008 past it), so there every side
    // is searched.
    const GeomAbs_SurfaceType kind = s.GetType();
    const bool quick_encloses = kind == GeomAbs_BSplineSurface || kind == GeomAbs_BezierSurface ||
                                kind == GeomAbs_Sphere || kind == GeomAbs_Torus;
    const double tol = KN_distance_tolerance;
    bool any = whole.empty() || !quick_encloses;
    bool side[6];
    for (int i = 0; i < 6; ++i) {
        side[i] = whole.empty() || !quick_encloses ||
                  (i < 3 ? whole.v[i] < out.v[i] - tol : whole.v[i] > out.v[i] + tol);
        any = any || side[i];
    }
    if (!any) return out;
    const int nu = topology_samples(s, true, rect[0], rect[1]), nv = topology_samples(s, false, rect[2], rect[3]);
    std::vector<gp_Pnt> grid(static_cast<size_t>(nu) * nv);
    auto at = [&](int i, int j) { return grid[static_cast<size_t>(i) * nv + j]; };
    auto param = [&](int i, int n, double lo, double hi) { return lo + (hi - lo) * i / (n - 1); };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
            grid[static_cast<size_t>(i) * nv + j] =
                s.Value(param(i, nu, rect[0], rect[1]), param(j, nv, rect[2], rect[3]));
    const double ptol = std::max(Precision::PConfusion(), 1e-9 * std::max(rect[1] - rect[0], rect[3] - rect[2]));
    BRepTopAdaptor_FClass2d where(face, ptol);
    for (int k = 0; k < 6; ++k) {
        if (!side[k]) continue;
        gp_Vec d(0, 0, 0);
        set_coord(d, k % 3 + 1, k < 3 ? -1.0 : 1.0);
        auto f = [&](int i, int j) { return gp_Vec(at(i, j).XYZ()).Dot(d); };
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                // A top: no neighbour higher, nor one as high met before it
                // (of a plateau, one sample climbs: the rest would find the
                // same height, and where the face holds only part of the
                // plateau its boundary crosses it).
                const double here = f(i, j);
                bool top = true;
                for (int a = -1; a <= 1 && top; ++a)
                    for (int b = -1; b <= 1 && top; ++b) {
                        if (!(a || b) || i + a < 0 || i + a >= nu || j + b < 0 || j + b >= nv) continue;
                        const double there = f(i + a, j + b);
                        if (there > here || (there == here && (a < 0 || (a == 0 && b < 0)))) top = false;
                    }
                if (!top) continue;
                const double u0 = param(i, nu, rect[0], rect[1]), v0 = param(j, nv, rect[2], rect[3]);
                double u = u0, v = v0;
                topology_climb(s, d, rect, u, v);
                // A climb that left the face: the sample it started from,
                // when in the face, still bounds it.
                if (where.Perform(gp_Pnt2d(u, v)) != TopAbs_OUT)
                    out.add(s.Value(u, v));
                else if (where.Perform(gp_Pnt2d(u0, v0)) != TopAbs_OUT)
                    out.add(at(i, j));
            }
    }
    return out;
}

// The box of the shape's geometry: edges bounded exactly, faces within
// their trimming (the engine's optimal box bounds a face over its whole
// parameter rectangle where its check of the trimming fails, and its check
// may cut off a hill inside the trimming).
void topology_exact_box(const TopoDS_Shape& s, double out[6]) {
    TopTools_IndexedMapOfShape edges, faces, vertices;
    TopExp::MapShapes(s, TopAbs_EDGE, edges);
    TopExp::MapShapes(s, TopAbs_FACE, faces);
    TopExp::MapShapes(s, TopAbs_VERTEX, vertices);
    TopologyBox all;
    std::vector<TopologyBox> edge_boxes(edges.Extent());
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& e = TopoDS::Edge(edges(i));
        if (BRep_Tool::IsGeometric(e)) edge_boxes[i - 1].add_optimal(e);
        all.add(edge_boxes[i - 1]);
    }
    for (int i = 1; i <= vertices.Extent(); ++i) all.add(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))));
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& f = TopoDS::Face(faces(i));
        if (BRep_Tool::Surface(f).IsNull()) continue;
        try {
            all.add(topology_face_box(f, edges, edge_boxes));
        } catch (const Standard_Failure&) {
            all.add_optimal(f);  // the surface would not be evaluated: the engine's box
        }
    }
    if (all.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "empty box");
    std::memcpy(out, all.v, sizeof all.v);
}

}  // namespace

void box(const Entity& e, const double* m, bool exact, double out[6]) {
    guarded("box", [&] {
        // A whole body's quick box where it lies is kept with its topology.
        const TopologyData* kept = e.kind == entity_body && !e.placed && !m && !exact ? &data_of(e.topology) : nullptr;
        if (kept && kept->quick_box_known) {
            std::copy(kept->quick_box, kept->quick_box + 6, out);
            return;
        }
        TopoDS_Shape s = entity_shape(e);
        if (m) s = placed_shape(s, m);
        if (exact) return topology_exact_box(s, out);
        Bnd_Box b;
        BRepBndLib::Add(s, b, Standard_False);
        if (b.IsVoid()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "empty box");
        b.Get(out[0], out[1], out[2], out[3], out[4], out[5]);
        if (kept) {
            std::copy(out, out + 6, kept->quick_box);
            kept->quick_box_known = true;
        }
    });
}

double min_distance(const Entity& a, const Entity& b, double pa[3], double pb[3]) {
    return guarded("distance", [&] {
        BRepExtrema_DistShapeShape dist(entity_shape(a), entity_shape(b));
        if (!dist.IsDone() || dist.NbSolution() < 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the distance could not be measured");
        topology_put(dist.PointOnShape1(1).XYZ(), pa);
        topology_put(dist.PointOnShape2(1).XYZ(), pb);
        return dist.Value();
    });
}

void extreme(const Entity& e, const double d1[3], const double d2[3], const double d3[3], double point[3],
             EntityKind* sub, int* sub_index) {
    guarded("extreme", [&] {
        TopoDS_Shape s = entity_shape(e);
        const double* dirs[3] = {d1, d2, d3};
        for (const double* d : dirs)
            if (!(dot(d, d) > 1e-24) || !std::isfinite(dot(d, d)))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "zero direction");
        // The farthest points along d1: the nearest points to a square far
        // beyond the entity, normal to d1.
        Bnd_Box b;
        BRepBndLib::Add(s, b, Standard_False);
        double lo[3], hi[3];
        b.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
        double c[3], size = 0;
        for (int i = 0; i < 3; ++i) {
            c[i] = (lo[i] + hi[i]) / 2;
            size = std::max(size, hi[i] - lo[i]);
        }
        size = size * 4 + 1;
        gp_Dir n(d1[0], d1[1], d1[2]);
        gp_Pnt o = gp_Pnt(c[0], c[1], c[2]).Translated(gp_Vec(n) * size);
        const double h = size * 2;
        TopoDS_Shape far = BRepBuilderAPI_MakeFace(gp_Pln(o, n), -h, h, -h, h).Shape();
        BRepExtrema_DistShapeShape dist(s, far);
        if (!dist.IsDone() || dist.NbSolution() < 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no extreme point");
        int best = 1;
        auto value = [&](int k, const double* d) {
            gp_Pnt p = dist.PointOnShape1(k);
            return p.X() * d[0] + p.Y() * d[1] + p.Z() * d[2];
        };
        for (int k = 2; k <= dist.NbSolution(); ++k) {
            for (const double* d : dirs) {
                double a = value(k, d), bb = value(best, d);
                if (a > bb + 1e-9) {
                    best = k;
                    break;
                }
                if (a < bb - 1e-9) break;
            }
        }
        topology_put(dist.PointOnShape1(best).XYZ(), point);
        *sub = entity_face;
        *sub_index = -1;
        if (e.kind == entity_point || e.topology.IsNull()) return;
        const TopologyData& d = data_of(e.topology);
        const TopoDS_Shape& at = dist.SupportOnShape1(best);
        switch (dist.SupportTypeShape1(best)) {
            case BRepExtrema_IsVertex:
                *sub = entity_vertex;
                *sub_index = d.vertices.FindIndex(at) - 1;
                break;
            case BRepExtrema_IsOnEdge:
                *sub = entity_edge;
                *sub_index = d.edges.FindIndex(at) - 1;
                break;
            default:
                *sub = entity_face;
                *sub_index = d.faces.FindIndex(at) - 1;
                break;
        }
    });
}

bool same_geometry(const Entity& a, const Entity& b) {
    return guarded("compare", [&] {
        if (a.kind != b.kind || a.topology.IsNull() || b.topology.IsNull()) return false;
        const TopologyData& da = data_of(a.topology);
        const TopologyData& db = data_of(b.topology);
        if (a.kind == entity_face) {
            const TopoDS_Face& fa = face_of(da, a.index);
            const TopoDS_Face& fb = face_of(db, b.index);
            if (BRep_Tool::Surface(fa) == BRep_Tool::Surface(fb)) return true;
            return same_surface(surface_of(fa), surface_of(fb));
        }
        if (a.kind != entity_edge) return false;
        BRepAdaptor_Curve ca(edge_of(da, a.index)), cb(edge_of(db, b.index));
        if (ca.GetType() != cb.GetType()) return false;
        double pa[3], pb[3], ua[3], ub[3];
        switch (ca.GetType()) {
            case GeomAbs_Line:
                topology_put(ca.Line().Location().XYZ(), pa);
                topology_put(cb.Line().Location().XYZ(), pb);
                topology_put(ca.Line().Direction().XYZ(), ua);
                topology_put(cb.Line().Direction().XYZ(), ub);
                return parallel(ua, ub) && off_line(pa, pb, ub) <= 1e-6;
            case GeomAbs_Circle:
                topology_put(ca.Circle().Location().XYZ(), pa);
                topology_put(cb.Circle().Location().XYZ(), pb);
                topology_put(ca.Circle().Axis().Direction().XYZ(), ua);
                topology_put(cb.Circle().Axis().Direction().XYZ(), ub);
                return parallel(ua, ub) && same_point(pa, pb) &&
                       std::fabs(ca.Circle().Radius() - cb.Circle().Radius()) <= 1e-6;
            default:
                return BRep_Tool::Curve(edge_of(da, a.index), pa[0], pa[1]) ==
                       BRep_Tool::Curve(edge_of(db, b.index), pb[0], pb[1]);
        }
    });
}

int classify_point(const Body& body, const double p[3]) {
    return guarded("containment", [&] {
        BRepClass3d_SolidClassifier c(engine_shape(body), gp_Pnt(p[0], p[1], p[2]), 1e-7);
        switch (c.State()) {
            case TopAbs_IN: return 1;
            case TopAbs_ON: return 3;
            default: return 2;
        }
    });
}

void face_area_centre(const Topology& t, int face, double* area, double centre[3]) {
    guarded("face area", [&] {
        GProp_GProps g;
        BRepGProp::SurfaceProperties(face_of(data_of(t), face), g);
        *area = g.Mass();
        topology_put(g.CentreOfMass().XYZ(), centre);
    });
}

FaceInertia face_inertia(const Topology& t, int face) {
    return guarded("face inertia", [&] {
        const TopoDS_Face f = face_of(data_of(t), face);
        FaceInertia out;
        GProp_GProps g;
        BRepGProp::SurfaceProperties(f, g);
        out.area = g.Mass();
        topology_put(g.CentreOfMass().XYZ(), out.centre);
        const gp_Mat m = g.MatrixOfInertia();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) out.inertia[3 * r + c] = m.Value(r + 1, c + 1);
        const TopoDS_Wire outer = BRepTools::OuterWire(f);
        Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
        out.enclosed_area = out.area;
        for (TopoDS_Iterator it(f); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_WIRE) continue;
            const TopoDS_Wire w = TopoDS::Wire(it.Value());
            GProp_GProps lg;
            BRepGProp::LinearProperties(w, lg);
            if (w.IsSame(outer)) {
                out.outer_length += lg.Mass();
                continue;
            }
            out.inner_length += lg.Mass();
            ++out.holes;
            BRepBuilderAPI_MakeFace hole(surface, TopoDS::Wire(w.Reversed()), true);
            if (!hole.IsDone()) continue;
            GProp_GProps hg;
            BRepGProp::SurfaceProperties(hole.Face(), hg);
            out.enclosed_area += std::fabs(hg.Mass());
        }
        return out;
    });
}

MassProps mass_props(const Body& body) { return mass_props(body, 1.0); }

namespace {

// The properties of a body's volume, or of its area (`of_area`: a sheet's,
// weighed as a thin shell), with the inertia tensor about the centre as the
// engine computed it (`central`).
// Integrating a body's properties is the costly part of every inquiry of
// mass and of every mechanism solve, which asks them of each link's bodies
// each time.  A body never changes and its id is never reused, so the
// answers are kept by id, accuracy and kind, up to a bound (then all are
// dropped).  While the kernel journal listens, every inquiry runs, so the
// journal hears of each.
struct TopologyPropsKey {
    uint64_t id;
    double accuracy;
    bool of_area;
    bool operator==(const TopologyPropsKey& o) const {
        return id == o.id && accuracy == o.accuracy && of_area == o.of_area;
    }
};
struct TopologyPropsHash {
    size_t operator()(const TopologyPropsKey& k) const {
        return std::hash<uint64_t>()(k.id) ^ (std::hash<double>()(k.accuracy) << 1) ^ (k.of_area ? 0x9e3779b9u : 0u);
    }
};
struct TopologyPropsKept {
    MassProps props;
    double central[9];
};
constexpr size_t kTopologyPropsBound = 4096;
std::unordered_map<TopologyPropsKey, TopologyPropsKept, TopologyPropsHash>& topology_props_kept() {
    static std::unordered_map<TopologyPropsKey, TopologyPropsKept, TopologyPropsHash> kept;
    return kept;
}

MassProps topology_body_props_now(const Body& body, double accuracy, bool of_area, double central[9]);

MassProps topology_body_props(const Body& body, double accuracy, bool of_area, double central[9]) {
    if (!(accuracy > 0 && accuracy <= 1.0))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "accuracy %g", accuracy);
    if (journal_sink || body.IsNull()) return topology_body_props_now(body, accuracy, of_area, central);
    auto& kept = topology_props_kept();
    const TopologyPropsKey key{body.Id(), accuracy, of_area};
    if (auto it = kept.find(key); it != kept.end()) {
        std::copy(it->second.central, it->second.central + 9, central);
        return it->second.props;
    }
    TopologyPropsKept now;
    now.props = topology_body_props_now(body, accuracy, of_area, now.central);
    std::copy(now.central, now.central + 9, central);
    if (kept.size() >= kTopologyPropsBound) kept.clear();
    kept.emplace(key, now);
    return now.props;
}

MassProps topology_body_props_now(const Body& body, double accuracy, bool of_area, double central[9]) {
    return guarded("mass properties", [&] {
        MassProps m{};
        // The moments are taken about the middle of the body's box: far
        // from the origin they would keep but a few digits.
        const TopoDS_Shape& shape = engine_shape(body);
        gp_Pnt middle(0, 0, 0);
        {
            Bnd_Box b;
            BRepBndLib::Add(shape, b, Standard_False);
            if (!b.IsVoid() && !b.IsOpen()) {
                double lo[3], hi[3];
                b.Get(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
                middle = gp_Pnt((lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2);
            }
        }
        // Within the relative error asked (1 - accuracy), or at 1.0 within
        // the default one; the error fields bound how far the answer is.
        const double eps = accuracy >= 1.0 ? kMassDefaultRelativeError : 1.0 - accuracy;
        const FaceIntegration run = integrate_faces(shape, middle, !of_area, eps);
        const GProp_GProps& v = run.volume;
        const GProp_GProps& s = run.area;
        if (!of_area) m.volume_error = run.volume_error;
        m.area_error = run.area_error;
        const bool by_area = of_area || !run.volume_bounded;
        const double measure = std::fabs(by_area ? s.Mass() : v.Mass());
        // The default asks for the best: where 1e-9 cannot be reached the
        // finest integration stands, its bound in the error fields; an
        // accuracy asked is met or refused.
        if (accuracy < 1.0 && (!run.met || !((by_area ? m.area_error : m.volume_error) <= eps * measure)))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_mass_accuracy, "mass properties within %g: %g of %g", eps,
                        by_area ? m.area_error : m.volume_error, measure);
        m.volume = of_area ? 0 : v.Mass();
        m.area = s.Mass();
        const GProp_GProps& w = of_area ? s : v;
        const double weight = w.Mass();
        topology_put(w.CentreOfMass().XYZ(), m.centre);
        // The engine's matrix is about the centre of mass: move it to the
        // origin (parallel axes).
        gp_Mat g = w.MatrixOfInertia();
        const double* c = m.centre;
        const double c2 = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                central[3 * i + j] = g(i + 1, j + 1);
                m.inertia[3 * i + j] = g(i + 1, j + 1) + weight * ((i == j ? c2 : 0) - c[i] * c[j]);
            }
        GProp_PrincipalProps p = w.PrincipalProperties();
        p.Moments(m.principal[0], m.principal[1], m.principal[2]);
        topology_put(p.FirstAxisOfInertia().XYZ(), m.axes);
        topology_put(p.SecondAxisOfInertia().XYZ(), m.axes + 3);
        topology_put(p.ThirdAxisOfInertia().XYZ(), m.axes + 6);
        return m;
    });
}

}  // namespace

MassProps mass_props(const Body& body, double accuracy) {
    double central[9];
    return topology_body_props(body, accuracy, false, central);
}

MassProps mass_props_central(const Body& body, double accuracy, double central[9]) {
    return topology_body_props(body, accuracy, false, central);
}

MassProps area_props(const Body& body, double accuracy) {
    double central[9];
    return topology_body_props(body, accuracy, true, central);
}

MassProps area_props_central(const Body& body, double accuracy, double central[9]) {
    return topology_body_props(body, accuracy, true, central);
}

bool face_is_extrusion(const Topology& t, int face) {
    return guarded("surface class", [&] {
        return BRepAdaptor_Surface(face_of(data_of(t), face), Standard_True).GetType() == GeomAbs_SurfaceOfExtrusion;
    });
}

bool face_is_offset(const Topology& t, int face) {
    return guarded("surface class", [&] {
        return BRepAdaptor_Surface(face_of(data_of(t), face), Standard_True).GetType() == GeomAbs_OffsetSurface;
    });
}

namespace {

// Above this many wires a face's wires are checked against each other
// through a sweep over their boxes (below it the engine's own face check,
// which pairs every wire with every other, costs no more).
constexpr int kTopologyFewWires = 4;

// The engine's face check with its geometric controls, run on the face as
// a shape of its own: its vertices, edges (with their curves on the face),
// wires, the wires' intersections and nesting, and their orientation.
bool topology_face_checks(const TopoDS_Face& face) { return BRepCheck_Analyzer(face, Standard_True).IsValid(); }

}  // namespace

// A face's wires by their parameter boxes.  A wire bounds a region inside
// its parameter box on a surface that is not periodic; the box is grown so
// that wires within each other's tolerance overlap.
bool engine_face_wires(const TopoDS_Face& face, EngineFaceWires* out) {
    out->forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    out->wires.clear();
    out->inner.clear();
    out->outer = -1;
    for (TopoDS_Iterator it(out->forward); it.More(); it.Next()) {
        if (it.Value().ShapeType() != TopAbs_WIRE) return false;
        out->wires.push_back(it.Value());
    }
    BRepAdaptor_Surface surface(out->forward, Standard_False);
    if (surface.IsUPeriodic() || surface.IsVPeriodic() || surface.IsUClosed() || surface.IsVClosed()) return false;
    const TopoDS_Wire outer = BRepTools::OuterWire(out->forward);
    if (outer.IsNull()) return false;
    for (int i = 0; i < (int)out->wires.size(); ++i) {
        if (out->wires[i].IsSame(outer)) {
            if (out->outer >= 0) return false;
            out->outer = i;
            continue;
        }
        const TopoDS_Wire& w = TopoDS::Wire(out->wires[i]);
        double tol = 0;
        for (TopExp_Explorer e(w, TopAbs_EDGE); e.More(); e.Next())
            tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
        for (TopExp_Explorer e(w, TopAbs_VERTEX); e.More(); e.Next())
            tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Vertex(e.Current())));
        EngineFaceWires::Box b{0, 0, 0, 0, i};
        BRepTools::UVBounds(out->forward, w, b.u0, b.u1, b.v0, b.v1);
        // Wide enough that wires within each other's tolerance overlap.
        const double du = surface.UResolution(2 * tol) * 2 + Precision::PConfusion();
        const double dv = surface.VResolution(2 * tol) * 2 + Precision::PConfusion();
        if (!(b.u0 <= b.u1 && b.v0 <= b.v1)) return false;
        b.u0 -= du, b.u1 += du, b.v0 -= dv, b.v1 += dv;
        out->inner.push_back(b);
    }
    return out->outer >= 0;
}

TopoDS_Face engine_face_part(const EngineFaceWires& w, const std::vector<int>& inner, TopAbs_Orientation orientation) {
    BRep_Builder builder;
    TopoDS_Face part = TopoDS::Face(w.forward.EmptyCopied());
    builder.Add(part, w.wires[w.outer]);
    for (int i : inner) builder.Add(part, w.wires[i]);
    part.Orientation(orientation);
    return part;
}

// The classifier counts the wires' crossings of a ray from the point and
// takes the point as on a wire within `tol` of it: a wire whose box lies
// farther than that from the point is crossed an even number of times and
// is never near, so leaving it out changes nothing.
TopAbs_State engine_classify(const TopoDS_Face& face, const EngineFaceWires* wires, double u, double v, double tol) {
    if (!wires) return BRepClass_FaceClassifier(face, gp_Pnt2d(u, v), tol).State();
    std::vector<int> near;
    const double d = 2 * tol;
    for (const EngineFaceWires::Box& b : wires->inner)
        if (u >= b.u0 - d && u <= b.u1 + d && v >= b.v0 - d && v <= b.v1 + d) near.push_back(b.wire);
    return BRepClass_FaceClassifier(engine_face_part(*wires, near, face.Orientation()), gp_Pnt2d(u, v), tol).State();
}

namespace {

// The same for a face of many wires, in the same terms but without pairing
// every wire with every other.  The engine's checks between the wires of a
// face (crossing wires, nesting, one outer wire) are of pairs; two inner
// wires whose parameter boxes are apart neither cross nor nest
// (engine_face_wires).  So the inner wires are grouped by overlapping boxes
// (a sweep along u), and each group is checked by the engine together with
// the outer wire as one face: every pair that can fail meets in one such
// face.  Faces on periodic or closed surfaces, or without a clear outer
// wire, take the engine's whole check.
//
// With `kept` (the wires of a face on the same surface, at the same place
// and the same way round, with the same outer wire, whose checks were
// made), a group of wires all kept as they were (each the same wire the
// same way round) is not checked again: its pairs and their nesting in the
// outer wire are as they were in that face.
bool topology_many_wire_face_checks(const TopoDS_Face& face, const TopTools_IndexedMapOfShape* kept = nullptr) {
    EngineFaceWires fw;
    if (!engine_face_wires(face, &fw) || (int)fw.wires.size() <= kTopologyFewWires) return topology_face_checks(face);
    std::vector<EngineFaceWires::Box> boxes = fw.inner;
    // Groups of overlapping boxes (union-find over the pairs the sweep meets).
    std::sort(boxes.begin(), boxes.end(),
              [](const EngineFaceWires::Box& a, const EngineFaceWires::Box& b) { return a.u0 < b.u0; });
    const int n = (int)boxes.size();
    std::vector<int> parent(n);
    for (int i = 0; i < n; ++i) parent[i] = i;
    auto root = [&](int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::vector<int> open;  // boxes whose u-range may still reach the sweep
    for (int i = 0; i < n; ++i) {
        size_t kept = 0;
        for (int j : open) {
            if (boxes[j].u1 < boxes[i].u0) continue;
            open[kept++] = j;
            if (boxes[j].v0 <= boxes[i].v1 && boxes[i].v0 <= boxes[j].v1) parent[root(i)] = root(j);
        }
        open.resize(kept);
        open.push_back(i);
    }
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < n; ++i) groups[root(i)].push_back(boxes[i].wire);
    auto was_kept = [&](int w) {
        const int k = kept ? kept->FindIndex(fw.wires[size_t(w)]) : 0;
        return k > 0 && kept->FindKey(k).Orientation() == fw.wires[size_t(w)].Orientation();
    };
    for (const auto& g : groups) {
        if (std::all_of(g.second.begin(), g.second.end(), was_kept)) continue;
        if (!topology_face_checks(engine_face_part(fw, g.second, face.Orientation()))) return false;
    }
    return true;
}

// Every status of a result of the engine's checker, on the shape itself
// or in a context, says no error.
bool topology_no_error(const BRepCheck_ListOfStatus& statuses) {
    for (BRepCheck_ListOfStatus::Iterator it(statuses); it.More(); it.Next())
        if (it.Value() != BRepCheck_NoError) return false;
    return true;
}

bool topology_result_clean(const Handle(BRepCheck_Result) & r) {
    if (!topology_no_error(r->Status())) return false;  // the contexts leave the shape itself out
    for (r->InitContextIterator(); r->MoreShapeInContext(); r->NextShapeInContext())
        if (!topology_no_error(r->StatusOnShape())) return false;
    return true;
}

// Whether the faces of a closed shell agree in orientation, in one pass:
// each edge (but degenerate ones) used by exactly two faces (a seam twice
// by its face), once each way as the faces are placed in the shell.  False
// too for faces or edges neither forward nor reversed (internal, external),
// which the engine's checker treats in its own way.
bool topology_faces_agree(const TopoDS_Shape& shell) {
    NCollection_DataMap<TopoDS_Shape, std::pair<int, int>, TopTools_ShapeMapHasher> uses;  // count, balance
    for (TopExp_Explorer f(shell, TopAbs_FACE); f.More(); f.Next()) {
        const TopAbs_Orientation fo = f.Current().Orientation();
        if (fo != TopAbs_FORWARD && fo != TopAbs_REVERSED) return false;
        for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            const TopAbs_Orientation o = e.Current().Orientation();
            if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) return false;
            if (BRep_Tool::Degenerated(TopoDS::Edge(e.Current()))) continue;
            const int way = o == TopAbs_FORWARD ? 1 : -1;
            if (std::pair<int, int>* u = uses.ChangeSeek(e.Current())) {
                ++u->first;
                u->second += way;
            } else {
                uses.Bind(e.Current(), {1, way});
            }
        }
    }
    for (NCollection_DataMap<TopoDS_Shape, std::pair<int, int>, TopTools_ShapeMapHasher>::Iterator i(uses); i.More();
         i.Next())
        if (i.Value().first != 2 || i.Value().second != 0) return false;
    return true;
}

// What the engine's analyser checks of shells and solids, each once: a
// shell's faces joined; in its solid, the shell closed and its faces
// agreeing in orientation (the checker's own pass over the shell's edges);
// a solid's shells apart and not inside out towards each other.
bool topology_shell_and_solid_checks(const TopoDS_Shape& s) {
    TopTools_MapOfShape done;
    for (TopExp_Explorer so(s, TopAbs_SOLID); so.More(); so.Next()) {
        if (!done.Add(so.Current())) continue;
        Handle(BRepCheck_Solid) solid = new BRepCheck_Solid(TopoDS::Solid(so.Current()));
        if (!topology_result_clean(solid)) return false;
        // The checker's verdict on a shell in its solid: closed, then its
        // faces agreeing, where the checker's own pass looks each edge up
        // again in its other face (a face of n edges costs n each time): a
        // pass of its own here, the checker's only where that pass finds a
        // fault.
        for (TopExp_Explorer sh(so.Current(), TopAbs_SHELL); sh.More(); sh.Next()) {
            Handle(BRepCheck_Shell) shell = new BRepCheck_Shell(TopoDS::Shell(sh.Current()));
            if (!topology_result_clean(shell) || shell->Closed() != BRepCheck_NoError) return false;
            if (!topology_faces_agree(sh.Current()) && shell->Orientation() != BRepCheck_NoError) return false;
        }
    }
    for (TopExp_Explorer sh(s, TopAbs_SHELL, TopAbs_SOLID); sh.More(); sh.Next()) {
        if (!done.Add(sh.Current())) continue;
        Handle(BRepCheck_Shell) shell = new BRepCheck_Shell(TopoDS::Shell(sh.Current()));
        if (!topology_result_clean(shell)) return false;
    }
    return true;
}

// True when every vertex, edge and wire of the shape lies in a face and it
// holds no compsolid: the shapes the checks in parts take.
bool topology_all_in_faces(const TopoDS_Shape& s) {
    return !TopExp_Explorer(s, TopAbs_WIRE, TopAbs_FACE).More() && !TopExp_Explorer(s, TopAbs_EDGE, TopAbs_FACE).More() &&
           !TopExp_Explorer(s, TopAbs_VERTEX, TopAbs_EDGE).More() && !TopExp_Explorer(s, TopAbs_COMPSOLID).More() &&
           s.ShapeType() != TopAbs_COMPSOLID;
}

// The engine's whole check of a shape in parts, so that no two wires of a
// face are compared unless their boxes meet: each face with its geometric
// controls (its vertices, edges, wires and their nesting; a face of many
// wires as above), then the shells and solids (above).  Those are all the
// checks the engine's analyser makes of a shape whose every vertex, edge
// and wire lies in a face: the analyser itself, run over the whole, pairs
// every wire of a face with every other and walks all of a face's edges for
// each of its wires, even without geometric controls.  A shape with
// anything outside faces (wires, edges, vertices) or made of compsolids
// takes the engine's whole check, as does one with no face of many wires,
// where the analyser's cost is already in proportion to the shape.
bool topology_checks(const TopoDS_Shape& s) {
    if (!topology_all_in_faces(s)) return BRepCheck_Analyzer(s).IsValid();
    bool many = false;
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More() && !many; f.Next()) {
        int wires = 0;
        for (TopoDS_Iterator it(f.Current()); it.More(); it.Next()) ++wires;
        many = wires > kTopologyFewWires;
    }
    if (!many) return BRepCheck_Analyzer(s).IsValid();
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(s, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i)
        if (!topology_many_wire_face_checks(TopoDS::Face(faces(i)))) return false;
    return topology_shell_and_solid_checks(s);
}

// The checks of what an operation made of `before` (`after`), for an
// operation that builds its result from the faces it changes and keeps the
// others as they were (a blend or chamfer of edges): the faces of `after`
// that are faces of `before` (the same face, at the same place) are the
// input's and are not checked again; a face the operation made on the
// surface of a face of many wires of `before`, at the same place, the same
// way round and with the same outer wire, has only its groups of wires
// that hold a new wire checked (above); every other face whole; then the
// shells and solids whole.  A shape with anything outside faces, or
// compsolids, takes the whole check.
bool topology_checks_after(const TopoDS_Shape& before, const TopoDS_Shape& after) {
    if (!topology_all_in_faces(after)) return topology_checks(after);
    TopTools_IndexedMapOfShape old_faces, faces;
    TopExp::MapShapes(before, TopAbs_FACE, old_faces);
    TopExp::MapShapes(after, TopAbs_FACE, faces);
    // The faces of many wires of `before` by their surface (one face a surface).
    std::map<const Geom_Surface*, int> many;
    for (int i = 1; i <= old_faces.Extent(); ++i) {
        const TopoDS_Face& f = TopoDS::Face(old_faces(i));
        if (f.NbChildren() <= kTopologyFewWires) continue;
        TopLoc_Location at;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(f, at);
        if (surface.IsNull()) continue;
        auto [it, fresh] = many.emplace(surface.get(), i);
        if (!fresh) it->second = 0;
    }
    for (int i = 1; i <= faces.Extent(); ++i) {
        const TopoDS_Face& f = TopoDS::Face(faces(i));
        if (old_faces.Contains(f)) continue;
        TopLoc_Location at;
        const Handle(Geom_Surface)& surface = BRep_Tool::Surface(f, at);
        const auto it = surface.IsNull() ? many.end() : many.find(surface.get());
        if (it != many.end() && it->second > 0) {
            const TopoDS_Face& was = TopoDS::Face(old_faces(it->second));
            TopLoc_Location was_at;
            BRep_Tool::Surface(was, was_at);
            const TopoDS_Face wf = TopoDS::Face(was.Oriented(TopAbs_FORWARD));
            const TopoDS_Face ff = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
            if (at.IsEqual(was_at) && was.Orientation() == f.Orientation() &&
                BRepTools::OuterWire(wf).IsEqual(BRepTools::OuterWire(ff))) {
                TopTools_IndexedMapOfShape kept;
                for (TopoDS_Iterator w(wf); w.More(); w.Next()) kept.Add(w.Value());
                if (!topology_many_wire_face_checks(f, &kept)) return false;
                continue;
            }
        }
        if (!topology_many_wire_face_checks(f)) return false;
    }
    return topology_shell_and_solid_checks(after);
}

}  // namespace

bool engine_valid(const TopoDS_Shape& shape) { return topology_checks(shape); }
bool engine_valid_after(const TopoDS_Shape& before, const TopoDS_Shape& after) {
    return topology_checks_after(before, after);
}

// The engine's analyser classifies every wire of a face against the others
// (a plate with n holes costs n squared), so the check runs in parts that
// pair only wires whose boxes meet (topology_checks).  Its outcome is kept
// with the kernel body, whose shape never changes; a body checked once
// answers at once.
bool is_valid(const Body& body) {
    const TopoDS_Shape& s = engine_shape(body);
    const BodyGeometry& g = *body.Geometry();
    if (g.valid >= 0) return g.valid == 1;
    const bool ok = guarded("check", [&] {
        if (!topology_checks(s) || engine_unbounded(s)) return false;
        for (TopExp_Explorer e(s, TopAbs_SOLID); e.More(); e.Next())
            if (engine_inside_out(e.Current())) return false;
        return true;
    });
    g.valid = ok ? 1 : 0;
    return ok;
}

bool is_valid_after(const Body& before, const Body& after) {
    return guarded("check", [&] { return topology_checks_after(engine_shape(before), engine_shape(after)); });
}

bool is_valid_whole(const Body& body) {
    return guarded("check", [&] { return BRepCheck_Analyzer(engine_shape(body)).IsValid(); });
}

namespace {

double topology_volume_of(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props.Mass();
}

// The engine's common of two shapes, or a null shape when their boxes are apart.
TopoDS_Shape topology_common_shape(const TopoDS_Shape& sa, const TopoDS_Shape& sb) {
    Bnd_Box ba, bb;
    BRepBndLib::Add(sa, ba);
    BRepBndLib::Add(sb, bb);
    if (ba.IsOut(bb)) return TopoDS_Shape();
    const auto op = engine_boolean(engine_common, sa, sb);
    if (!engine_boolean_done(*op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "common failed");
    return op->Shape();
}

const TopoDS_Shape& topology_body_shape(const Entity& e) {
    if (e.kind != entity_body) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "not a body");
    return data_of(e.topology).shape;
}

}  // namespace

double common_volume(const Entity& a, const Entity& b) {
    return guarded("common volume", [&] {
        TopoDS_Shape c = topology_common_shape(entity_shape(a), entity_shape(b));
        const double v = c.IsNull() ? 0.0 : topology_volume_of(c);
        return v > KN_distance_tolerance ? v : 0.0;
    });
}

Body common(const Entity& a, const Entity& b) {
    return guarded("common", [&] {
        topology_body_shape(a);
        topology_body_shape(b);
        TopoDS_Shape c = topology_common_shape(entity_shape(a), entity_shape(b));
        if (c.IsNull() || !(topology_volume_of(c) > KN_distance_tolerance)) return Body();
        return engine_body(c);
    });
}

double common_volume(const Body& a, const Body& b) {
    return guarded("common volume", [&] {
        const TopoDS_Shape &sa = engine_shape(a), &sb = engine_shape(b);
        Bnd_Box ba, bb;
        BRepBndLib::Add(sa, ba);
        BRepBndLib::Add(sb, bb);
        if (ba.IsOut(bb)) return 0.0;
        const auto op = engine_boolean(engine_common, sa, sb);
        if (!engine_boolean_done(*op)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "common failed");
        GProp_GProps props;
        BRepGProp::VolumeProperties(op->Shape(), props);
        const double v = props.Mass();
        return v > KN_distance_tolerance ? v : 0.0;
    });
}

}  // namespace KN
