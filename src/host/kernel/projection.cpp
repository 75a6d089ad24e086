// The hidden-line projection of placed bodies (projection.h): the engine's
// exact hidden-line algorithm, read through its data structure so that
// every projected curve keeps the edge or face it came from.
#include "host/kernel/projection.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <BRepGProp.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <ElSLib.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRepTools.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <gp_Lin.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAbs_CurveType.hxx>
#include <gp_Trsf.hxx>
#include <HLRAlgo_EdgeIterator.hxx>
#include <HLRAlgo_EdgeStatus.hxx>
#include <HLRAlgo_EdgesBlock.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRAlgo_WiresBlock.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_Curve.hxx>
#include <HLRBRep_Data.hxx>
#include <HLRBRep_EdgeData.hxx>
#include <HLRBRep_FaceData.hxx>
#include <HLRBRep_ShapeBounds.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

// What a body's topology says of where the engine's edges and faces came
// from: its edges and faces by their shapes, curves and surfaces, each
// edge's curve with its box, which edges are seams.  Made once per body
// (kept with its topology: a body never changes).
struct ProjectionIndex {
    struct EdgeCurve {
        Handle(Geom_Curve) curve;
        double first, last;
        // A box holding the curve between first and last (a little
        // grown); `boxed` false: none known, every point may be on it.
        double lo[3], hi[3];
        bool boxed;
    };
    std::unordered_map<const void*, int> edges, faces, edge_curves, face_surfaces;
    std::vector<EdgeCurve> curves;
    std::vector<bool> seams;
    std::vector<TopoDS_Face> face_shapes;

    // An edge's curve with its box, where the box is sure to hold it: the
    // exact box of a line or a circle's arc, the box of the poles of a
    // B-spline or Bezier curve (their hull); other curves get none.
    static EdgeCurve edge_curve(const Handle(Geom_Curve)& c, double f, double l) {
        EdgeCurve ec{c, f, l, {0, 0, 0}, {0, 0, 0}, false};
        if (c.IsNull() || !std::isfinite(f) || !std::isfinite(l) || !(f < l)) return ec;
        Bnd_Box b;
        try {
            GeomAdaptor_Curve ad(c, f, l);
            const GeomAbs_CurveType type = ad.GetType();
            if (type != GeomAbs_Line && type != GeomAbs_Circle && type != GeomAbs_BSplineCurve &&
                type != GeomAbs_BezierCurve)
                return ec;
            BndLib_Add3dCurve::Add(ad, 0.0, b);
        } catch (const Standard_Failure&) {
            return ec;  // no box: the edge is measured
        }
        if (b.IsVoid() || b.IsOpen()) return ec;
        b.Get(ec.lo[0], ec.lo[1], ec.lo[2], ec.hi[0], ec.hi[1], ec.hi[2]);
        double size = 0;
        for (int k = 0; k < 3; ++k) size = std::max(size, ec.hi[k] - ec.lo[k]);
        const double grow = 1e-6 * (1 + size);
        for (int k = 0; k < 3; ++k) {
            ec.lo[k] -= grow;
            ec.hi[k] += grow;
        }
        ec.boxed = true;
        return ec;
    }
    explicit ProjectionIndex(const TopologyData& topo) {
        const size_t n_edges = static_cast<size_t>(topo.edges.Extent()), n_faces = static_cast<size_t>(topo.faces.Extent());
        edges.reserve(n_edges);
        edge_curves.reserve(n_edges);
        curves.reserve(n_edges);
        seams.reserve(n_edges);
        faces.reserve(n_faces);
        face_surfaces.reserve(n_faces);
        face_shapes.reserve(n_faces);
        for (int i = 1; i <= topo.edges.Extent(); ++i) {
            const TopoDS_Edge& e = TopoDS::Edge(topo.edges(i));
            edges[e.TShape().get()] = i - 1;
            Standard_Real f = 0, l = 0;
            Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
            if (!c.IsNull()) edge_curves.emplace(c.get(), i - 1);
            curves.push_back(edge_curve(c, f, l));
            seams.push_back(i - 1 < static_cast<int>(topo.edge_faces.size()) && topo.edge_faces[i - 1].size() == 1);
        }
        for (int i = 1; i <= topo.faces.Extent(); ++i) {
            const TopoDS_Face& f = TopoDS::Face(topo.faces(i));
            faces[f.TShape().get()] = i - 1;
            face_shapes.push_back(f);
            TopLoc_Location where;
            Handle(Geom_Surface) s = BRep_Tool::Surface(f, where);
            if (!s.IsNull()) face_surfaces.emplace(s.get(), i - 1);
        }
    }

    // Where a point that lies over a face within a tolerance can be, and
    // how the face classifies a point of its surface, for finding the face
    // a point lies on (ProjectionSources::face_distance).
    struct FaceReach {
        // A box holding every point of the face's surface whose
        // parameters lie in the face's parameter box: the box of that
        // rectangle of a plane, of the circles at both ends of a
        // cylinder's or cone's stretch, a sphere's or torus's whole box;
        // `boxed` false for other surfaces (every point is measured).
        // Parameters d beyond the rectangle (along each) stay within
        // 1.5 d of the box.
        double lo[3], hi[3];
        bool boxed = false;
        double tolerance = 0;  // the largest tolerance of its edges and vertices
        // A face of many wires (engine_face_wires) is classified on its
        // outer wire and the inner wires near the point: a wire whose box
        // lies farther than the classifier's tolerance from the point is
        // neither under it nor round it.
        std::shared_ptr<const EngineFaceWires> wires;
    };
    // Made at the first call, once.
    const std::vector<FaceReach>& face_reach() const {
        std::call_once(reach_made_, [this] {
            reach_.resize(face_shapes.size());
            for (size_t i = 0; i < face_shapes.size(); ++i) reach_[i] = face_reach_of(face_shapes[i]);
        });
        return reach_;
    }

private:
    static constexpr int kFewWires = 4;
    mutable std::once_flag reach_made_;
    mutable std::vector<FaceReach> reach_;

    // The box grown to hold a circle (a point: radius 0).
    static void add_circle(const gp_Pnt& centre, const gp_Dir& axis, double radius, FaceReach* r) {
        const double c[3] = {centre.X(), centre.Y(), centre.Z()}, a[3] = {axis.X(), axis.Y(), axis.Z()};
        for (int k = 0; k < 3; ++k) {
            const double half = std::fabs(radius) * std::sqrt(std::max(0.0, 1 - a[k] * a[k]));
            r->lo[k] = std::min(r->lo[k], c[k] - half);
            r->hi[k] = std::max(r->hi[k], c[k] + half);
        }
    }
    static FaceReach face_reach_of(const TopoDS_Face& f) {
        FaceReach r;
        for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next())
            r.tolerance = std::max(r.tolerance, BRep_Tool::Tolerance(TopoDS::Edge(e.Current())));
        for (TopExp_Explorer e(f, TopAbs_VERTEX); e.More(); e.Next())
            r.tolerance = std::max(r.tolerance, BRep_Tool::Tolerance(TopoDS::Vertex(e.Current())));
        try {
            int n_wires = 0;
            for (TopoDS_Iterator it(f); it.More(); it.Next()) ++n_wires;
            auto w = std::make_shared<EngineFaceWires>();
            if (n_wires > kFewWires && engine_face_wires(f, w.get())) r.wires = std::move(w);
            double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            BRepTools::UVBounds(f, u0, u1, v0, v1);
            if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1) || !(u0 <= u1) ||
                !(v0 <= v1))
                return r;
            for (int k = 0; k < 3; ++k) {
                r.lo[k] = 1e300;
                r.hi[k] = -1e300;
            }
            BRepAdaptor_Surface s(f, Standard_False);
            switch (s.GetType()) {
                case GeomAbs_Plane:
                    for (double u : {u0, u1})
                        for (double v : {v0, v1}) add_circle(ElSLib::Value(u, v, s.Plane()), gp::DZ(), 0, &r);
                    break;
                case GeomAbs_Cylinder: {
                    const gp_Cylinder c = s.Cylinder();
                    const gp_Ax1 axis = c.Axis();
                    for (double v : {v0, v1})
                        add_circle(axis.Location().Translated(gp_Vec(axis.Direction()) * v), axis.Direction(),
                                   c.Radius(), &r);
                    break;
                }
                case GeomAbs_Cone: {
                    const gp_Cone c = s.Cone();
                    const gp_Ax1 axis = c.Axis();
                    for (double v : {v0, v1})
                        add_circle(axis.Location().Translated(gp_Vec(axis.Direction()) * (v * std::cos(c.SemiAngle()))),
                                   axis.Direction(), c.RefRadius() + v * std::sin(c.SemiAngle()), &r);
                    break;
                }
                case GeomAbs_Sphere:
                case GeomAbs_Torus: {
                    const bool sphere = s.GetType() == GeomAbs_Sphere;
                    const gp_Pnt centre = sphere ? s.Sphere().Location() : s.Torus().Location();
                    const double size = sphere ? s.Sphere().Radius() : s.Torus().MajorRadius() + s.Torus().MinorRadius();
                    add_circle(centre, gp::DZ(), 0, &r);
                    for (int k = 0; k < 3; ++k) {
                        r.lo[k] -= size;
                        r.hi[k] += size;
                    }
                    break;
                }
                default: return r;
            }
            bool finite = true;
            for (int k = 0; k < 3; ++k) finite = finite && std::isfinite(r.lo[k]) && std::isfinite(r.hi[k]);
            r.boxed = finite;
        } catch (const Standard_Failure&) {
            r.boxed = false;  // measured
        }
        return r;
    }
};

namespace {

const char kProjectionMagic[8] = {'Z', 'Y', 'K', 'N', 'H', 'L', 'R', '\0'};
constexpr int32_t kProjectionStoreVersion = 1;
// Bounds on what a stored projection may hold.
constexpr uint32_t kProjectionMaxCurves = 10000000;
constexpr uint32_t kProjectionMaxPoints = 100000000;

bool projection_orthonormal(const double r[9]) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double d = r[3 * i] * r[3 * j] + r[3 * i + 1] * r[3 * j + 1] + r[3 * i + 2] * r[3 * j + 2];
            if (!std::isfinite(d) || std::fabs(d - (i == j ? 1.0 : 0.0)) > 1e-9) return false;
        }
    // right-handed: Z = X x Y
    double zx = r[1] * r[5] - r[2] * r[4], zy = r[2] * r[3] - r[0] * r[5], zz = r[0] * r[4] - r[1] * r[3];
    return std::fabs(zx - r[6]) < 1e-9 && std::fabs(zy - r[7]) < 1e-9 && std::fabs(zz - r[8]) < 1e-9;
}

// Where the engine's edges and faces of one input came from: by the shape
// itself, by its curve or surface, or (for what the hidden-line outliner
// rebuilt) by lying on an edge of the body.
struct ProjectionSources {
    std::shared_ptr<const ProjectionIndex> ix;
    gp_Trsf back;  // from where the body was placed to the body
    const NameTable* names = nullptr;
    Body body;
    // Whether the body passes the engine's checks (its faces' wires apart
    // and not nested), asked at the first need: -1 not yet.
    mutable int valid = -1;

    void fill(const Body& b, const NameTable* n, const double* placement) {
        const TopologyData& topo = engine_topology(b);
        body = b;
        names = n;
        if (placement) {
            gp_Trsf t;
            t.SetValues(placement[0], placement[1], placement[2], placement[3], placement[4], placement[5],
                        placement[6], placement[7], placement[8], placement[9], placement[10], placement[11]);
            back = t.Inverted();
        }
        if (!topo.projection_index) topo.projection_index = std::make_shared<const ProjectionIndex>(topo);
        ix = topo.projection_index;
    }
    bool on_edge(int index, const gp_Pnt& p, double tol) const {
        const ProjectionIndex::EdgeCurve& ec = ix->curves[index];
        if (ec.curve.IsNull()) return false;
        // Farther than `tol` from the curve's box: not on it (without
        // the cost of finding the curve's nearest point).
        if (ec.boxed) {
            const double x[3] = {p.X(), p.Y(), p.Z()};
            double d2 = 0;
            for (int k = 0; k < 3; ++k) {
                const double d = std::max({ec.lo[k] - x[k], 0.0, x[k] - ec.hi[k]});
                d2 += d * d;
            }
            if (d2 > tol * tol) return false;
        }
        GeomAPI_ProjectPointOnCurve proj(p, ec.curve, ec.first, ec.last);
        if (proj.NbPoints() > 0 && proj.LowerDistance() <= tol) return true;
        // At an end of the edge no perpendicular foot need be found.
        return p.Distance(ec.curve->Value(ec.first)) <= tol || p.Distance(ec.curve->Value(ec.last)) <= tol;
    }
    // The body's edge an engine edge is, or lies along; -1 for none.
    int edge_index(const TopoDS_Shape& shape, double tol) const {
        const TopoDS_Edge& e = TopoDS::Edge(shape);
        auto it = ix->edges.find(e.TShape().get());
        if (it != ix->edges.end()) return it->second;
        Standard_Real f = 0, l = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
        if (c.IsNull()) return -1;
        auto ic = ix->edge_curves.find(c.get());
        if (ic != ix->edge_curves.end()) return ic->second;
        const gp_Pnt pts[3] = {c->Value(f).Transformed(back), c->Value(0.5 * (f + l)).Transformed(back),
                               c->Value(l).Transformed(back)};
        for (int i = 0; i < static_cast<int>(ix->curves.size()); ++i)
            if (on_edge(i, pts[1], tol) && on_edge(i, pts[0], tol) && on_edge(i, pts[2], tol)) return i;
        return -1;
    }
    // The persistent name of an edge or face of the body; none (empty)
    // for a body given without names: never a number in the engine's order.
    std::string edge_name(int index) const {
        if (names && index >= 0 && index < static_cast<int>(names->edges.size())) return names->edges[index];
        return std::string();
    }
    // The body's face an engine face is (by the shape or its surface); -1
    // for none.
    int face_index(const TopoDS_Shape& shape) const {
        const TopoDS_Face& f = TopoDS::Face(shape);
        auto it = ix->faces.find(f.TShape().get());
        if (it != ix->faces.end()) return it->second;
        // The surface itself, not a copy moved by the face's location: a
        // body other than the first is projected under a location of its
        // own, and the faces the outliner rebuilds share only their
        // surface with the body's.
        TopLoc_Location where;
        Handle(Geom_Surface) s = BRep_Tool::Surface(f, where);
        auto is = s.IsNull() ? ix->face_surfaces.end() : ix->face_surfaces.find(s.get());
        return is != ix->face_surfaces.end() ? is->second : -1;
    }
    std::string face_name(const TopoDS_Shape& shape) const { return face_name(face_index(shape)); }
    std::string face_name(int index) const {
        if (index < 0) return std::string();
        if (names && index < static_cast<int>(names->faces.size())) return names->faces[index];
        return std::string();
    }
    // How far a point of the body lies from a face (inside its bounds); a
    // negative value when it is not over the face within `tol`.
    //
    // The point's foot on the surface lies within `tol` of it, and the
    // classifier takes parameters within `tol` (and the edges' tolerance)
    // of the face's wires as on them: a point farther than the reach of
    // those from the face's box is over no point of the face, and is not
    // measured.  The classifier of a face of many wires of a valid body
    // sees only the inner wires whose boxes lie near the point.
    double face_distance(int index, const gp_Pnt& p, double tol) const {
        const TopoDS_Face& f = ix->face_shapes[index];
        const ProjectionIndex::FaceReach& reach = ix->face_reach()[index];
        if (reach.boxed) {
            const double x[3] = {p.X(), p.Y(), p.Z()}, grow = 4 * tol + 2 * reach.tolerance;
            for (int k = 0; k < 3; ++k)
                if (x[k] < reach.lo[k] - grow || x[k] > reach.hi[k] + grow) return -1;
        }
        Handle(Geom_Surface) s = BRep_Tool::Surface(f);
        if (s.IsNull()) return -1;
        GeomAPI_ProjectPointOnSurf proj(p, s);
        if (!proj.IsDone() || proj.NbPoints() == 0 || proj.LowerDistance() > tol) return -1;
        Standard_Real u = 0, v = 0;
        proj.LowerDistanceParameters(u, v);
        // In parts only on a valid body: where wires cross or overlap the
        // classifier's verdict hangs on the crossing nearest the point.
        if (reach.wires && valid < 0) valid = is_valid(body) ? 1 : 0;
        const TopAbs_State inside = engine_classify(f, valid == 1 ? reach.wires.get() : nullptr, u, v, tol);
        if (inside != TopAbs_IN && inside != TopAbs_ON) return -1;
        return proj.LowerDistance();
    }
    // The face a point of a mesh (a chord off the surface by no more than
    // `tol`) lies on: `hint` when it does, else the nearest; -1 for none.
    int face_at(const gp_Pnt& p, double tol, int hint) const {
        if (hint >= 0 && hint < static_cast<int>(ix->face_shapes.size()) && face_distance(hint, p, tol) >= 0) return hint;
        int best = -1;
        double nearest = 0;
        for (int i = 0; i < static_cast<int>(ix->face_shapes.size()); ++i) {
            double d = face_distance(i, p, tol);
            if (d >= 0 && (best < 0 || d < nearest)) {
                best = i;
                nearest = d;
            }
        }
        return best;
    }
};

int projection_curve_type(const HLRBRep_Curve& c) {
    switch (c.GetType()) {
        case GeomAbs_Line: return projected_line;
        case GeomAbs_Circle: return projected_circle;
        case GeomAbs_Ellipse: return projected_ellipse;
        default: return projected_other;
    }
}

// The polyline of a range of a projected curve: its ends, and points
// between so that no chord strays farther than `chord` from the curve (on
// a curve: eight pieces at least, each halved while the curve at its
// middle or quarters lies farther from it than `chord`).  `at` gives the
// curve's point of a parameter in the engine's projected coordinates.
template <class At>
double projection_stray(const At& at, double a, double b, const gp_Pnt2d& pa, const gp_Pnt2d& pb) {
    const double dx = pb.X() - pa.X(), dy = pb.Y() - pa.Y(), len = std::hypot(dx, dy);
    double worst = 0;
    for (double f : {0.25, 0.5, 0.75}) {
        const gp_Pnt2d p = at(a + (b - a) * f);
        const double d = len > 1e-15 ? std::fabs((p.X() - pa.X()) * dy - (p.Y() - pa.Y()) * dx) / len : p.Distance(pa);
        worst = std::max(worst, d);
    }
    return worst;
}

template <class At>
void projection_refine(const At& at, double a, double b, const gp_Pnt2d& pa, const gp_Pnt2d& pb, double chord,
                       int depth, const double off[2], std::vector<double>* out) {
    if (depth < 12 && projection_stray(at, a, b, pa, pb) > chord) {
        const double m = 0.5 * (a + b);
        const gp_Pnt2d pm = at(m);
        projection_refine(at, a, m, pa, pm, chord, depth + 1, off, out);
        projection_refine(at, m, b, pm, pb, chord, depth + 1, off, out);
        return;
    }
    out->push_back(pb.X() - off[0]);
    out->push_back(pb.Y() - off[1]);
}

template <class At>
void projection_sample_at(const At& at, bool straight, double a, double b, double chord, const double off[2],
                          std::vector<double>* out) {
    gp_Pnt2d p = at(a);
    out->push_back(p.X() - off[0]);
    out->push_back(p.Y() - off[1]);
    if (straight) {
        p = at(b);
        out->push_back(p.X() - off[0]);
        out->push_back(p.Y() - off[1]);
        return;
    }
    constexpr int kPieces = 8;
    gp_Pnt2d prev = p;
    for (int i = 1; i <= kPieces; ++i) {
        const double t0 = a + (b - a) * (i - 1) / kPieces, t1 = a + (b - a) * i / kPieces;
        const gp_Pnt2d next = at(t1);
        projection_refine(at, t0, t1, prev, next, std::max(chord, 1e-9), 0, off, out);
        prev = next;
    }
}

void projection_sample(const HLRBRep_Curve& c, double a, double b, double chord, const double off[2],
                       std::vector<double>* out) {
    auto at = [&c](double t) {
        gp_Pnt2d p;
        c.D0(t, p);
        return p;
    };
    projection_sample_at(at, c.GetType() == GeomAbs_Line, a, b, chord, off, out);
}

// The engine projects about the model origin along the frame's rows; the
// centre's projection (`off`) is taken off every point.
gp_Ax2 projection_axes(const ProjectionFrame& frame, double off[2]) {
    const double* r = frame.rows;
    const double* c = frame.centre;
    off[0] = r[0] * c[0] + r[1] * c[1] + r[2] * c[2];
    off[1] = r[3] * c[0] + r[4] * c[1] + r[5] * c[2];
    return gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(r[6], r[7], r[8]), gp_Dir(r[0], r[1], r[2]));
}

// Whether a tangent edge lies on the view's outline: the surface its faces
// share along it is seen edge on there (its normal square to the direction
// of view at every sample along the edge), so that one of the faces turns
// away from the viewer or is itself seen edge on.  Such an edge is the
// part's outline, drawn as a sharp edge; any other tangent edge stays
// smooth.
bool projection_smooth_on_outline(const TopoDS_Shape& edge_shape, const TopoDS_Shape& face_shape, const gp_Dir& view) {
    if (edge_shape.IsNull() || face_shape.IsNull() || edge_shape.ShapeType() != TopAbs_EDGE ||
        face_shape.ShapeType() != TopAbs_FACE)
        return false;
    try {
        const TopoDS_Edge& edge = TopoDS::Edge(edge_shape);
        const TopoDS_Face& face = TopoDS::Face(face_shape);
        Standard_Real first = 0, last = 0;
        Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (pc.IsNull() || !(last > first)) return false;
        BRepAdaptor_Surface surface(face);
        constexpr int kSamples = 7;
        for (int i = 0; i < kSamples; ++i) {
            const double t = first + (last - first) * (0.05 + 0.9 * i / (kSamples - 1));
            const gp_Pnt2d uv = pc->Value(t);
            gp_Pnt p;
            gp_Vec du, dv;
            surface.D1(uv.X(), uv.Y(), p, du, dv);
            const gp_Vec n = du.Crossed(dv);
            if (n.Magnitude() < 1e-12) return false;
            if (std::abs(n.Normalized().Dot(gp_Vec(view))) > 1e-5) return false;
        }
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

// Each visible, then each hidden, parameter range of an edge's status.
template <class F>
void projection_ranges(HLRAlgo_EdgeStatus& status, F each) {
    for (int i = 1; i <= status.NbVisiblePart(); ++i) {
        Standard_Real a, b;
        Standard_ShortReal ta, tb;
        status.VisiblePart(i, a, ta, b, tb);
        if (b > a) each(true, a, b);
    }
    HLRAlgo_EdgeIterator hidden;
    for (hidden.InitHidden(status); hidden.MoreHidden(); hidden.NextHidden()) {
        Standard_Real a, b;
        Standard_ShortReal ta, tb;
        hidden.Hidden(a, ta, b, tb);
        if (b > a) each(false, a, b);
    }
}

// Which faces of a body are small: their box's diagonal under `size`.
std::vector<bool> projection_small_faces(const TopologyData& topo, double size) {
    std::vector<bool> small(topo.faces.Extent(), false);
    for (int i = 1; i <= topo.faces.Extent(); ++i) {
        Bnd_Box b;
        BRepBndLib::Add(topo.faces(i), b);
        if (b.IsVoid()) continue;
        small[i - 1] = std::sqrt(b.SquareExtent()) < size;
    }
    return small;
}

// The virtual intersections of a body: for each face that is not a plane
// and meets two planes that are not parallel tangentially along edges
// (a blend between them), the stretch of the planes' intersection line
// over the face (between the projections of its vertices on the line), in
// the body's coordinates.
struct ProjectionVirtual {
    int face;
    gp_Pnt ends[2];
};
std::vector<ProjectionVirtual> projection_virtuals(const TopologyData& topo) {
    std::vector<ProjectionVirtual> out;
    for (int i = 1; i <= topo.faces.Extent(); ++i) {
        const TopoDS_Face& face = TopoDS::Face(topo.faces(i));
        BRepAdaptor_Surface blend(face);
        if (blend.GetType() == GeomAbs_Plane) continue;
        std::vector<gp_Pln> planes;
        for (TopExp_Explorer x(face, TopAbs_EDGE); x.More() && planes.size() < 2; x.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(x.Current());
            const int ei = topo.edges.FindIndex(edge);
            if (ei < 1 || BRep_Tool::Degenerated(edge)) continue;
            Standard_Real f = 0, l = 0;
            Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(edge, face, f, l);
            if (pc.IsNull()) continue;
            const gp_Pnt2d uv = pc->Value(0.5 * (f + l));
            gp_Pnt p;
            gp_Vec du, dv;
            blend.D1(uv.X(), uv.Y(), p, du, dv);
            const gp_Vec n = du.Crossed(dv);
            if (n.Magnitude() < 1e-12) continue;
            for (int other : topo.edge_faces[ei - 1]) {
                if (other == i - 1) continue;
                BRepAdaptor_Surface side(TopoDS::Face(topo.faces(other + 1)));
                if (side.GetType() != GeomAbs_Plane) continue;
                const gp_Pln pln = side.Plane();
                if (n.Normalized().Crossed(gp_Vec(pln.Axis().Direction())).Magnitude() > 1e-6) continue;
                bool known = false;
                for (const gp_Pln& q : planes)
                    known = known || q.Axis().Direction().IsParallel(pln.Axis().Direction(), 1e-9);
                if (!known) planes.push_back(pln);
            }
        }
        if (planes.size() < 2) continue;
        const gp_Vec n1(planes[0].Axis().Direction()), n2(planes[1].Axis().Direction());
        const gp_Vec d = n1.Crossed(n2);
        const double dd = d.SquareMagnitude();
        if (dd < 1e-18) continue;
        const double h1 = n1.Dot(gp_Vec(planes[0].Location().XYZ())), h2 = n2.Dot(gp_Vec(planes[1].Location().XYZ()));
        const gp_Vec pv = (n2.Crossed(d) * h1 + d.Crossed(n1) * h2) / dd;
        const gp_Pnt p0(pv.XYZ());
        const gp_Dir dir(d);
        double lo = 1e300, hi = -1e300;
        for (TopExp_Explorer x(face, TopAbs_VERTEX); x.More(); x.Next()) {
            const double t = gp_Vec(p0, BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))).Dot(gp_Vec(dir));
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        if (!(hi - lo > 1e-9)) continue;
        out.push_back({i - 1, {p0.Translated(gp_Vec(dir) * lo), p0.Translated(gp_Vec(dir) * hi)}});
    }
    return out;
}

// Leaves out of each hidden range the stretches that lie on a visible
// range (within `tol` of one of its chords): sampled at 16 places, the
// ends of each covered run found by halving the parameter.
// `at(curve, range, t)` gives a curve's point of parameter t in the
// engine's projected coordinates, `straight(curve)` whether it is a line.
template <class At, class Straight>
void projection_drop_covered(std::vector<ProjectedCurve>* curves, const At& at, const Straight& straight, double tol,
                             double chord, const double off[2]) {
    struct Seg {
        double x0, y0, x1, y1;
    };
    std::vector<Seg> segs;
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const ProjectedCurve& c : *curves)
        for (const ProjectedRange& r : c.ranges)
            if (r.visible)
                for (size_t i = 0; i + 3 < r.points.size(); i += 2) {
                    segs.push_back({r.points[i], r.points[i + 1], r.points[i + 2], r.points[i + 3]});
                    for (int k = 0; k < 2; ++k)
                        for (size_t j : {i + k, i + 2 + k}) {
                            lo[k] = std::min(lo[k], r.points[j]);
                            hi[k] = std::max(hi[k], r.points[j]);
                        }
                }
    if (segs.empty()) return;
    // A grid of the visible chords, each in every cell its box (grown by
    // the tolerance) meets: up to 128 cells a side, about two a side for
    // each square root of the chords (a few chords need no fine grid).
    const double side = std::min(128.0, std::ceil(2 * std::sqrt(static_cast<double>(segs.size()))));
    const double cell = std::max({tol * 4, (hi[0] - lo[0]) / side, (hi[1] - lo[1]) / side, 1e-9});
    const int nx = static_cast<int>((hi[0] - lo[0]) / cell) + 1, ny = static_cast<int>((hi[1] - lo[1]) / cell) + 1;
    // Held flat: the chords of cell k are cell_segs[first[k] .. first[k + 1]).
    auto clampi = [](double v, int n) { return std::max(0, std::min(n - 1, static_cast<int>(std::floor(v)))); };
    auto cells_of = [&](const Seg& g, int* ax, int* bx, int* ay, int* by) {
        *ax = clampi((std::min(g.x0, g.x1) - tol - lo[0]) / cell, nx);
        *bx = clampi((std::max(g.x0, g.x1) + tol - lo[0]) / cell, nx);
        *ay = clampi((std::min(g.y0, g.y1) - tol - lo[1]) / cell, ny);
        *by = clampi((std::max(g.y0, g.y1) + tol - lo[1]) / cell, ny);
    };
    std::vector<size_t> first(static_cast<size_t>(nx) * ny + 1, 0);
    for (const Seg& g : segs) {
        int ax, bx, ay, by;
        cells_of(g, &ax, &bx, &ay, &by);
        for (int x = ax; x <= bx; ++x)
            for (int y = ay; y <= by; ++y) ++first[static_cast<size_t>(x) * ny + y + 1];
    }
    for (size_t k = 1; k < first.size(); ++k) first[k] += first[k - 1];
    std::vector<int> cell_segs(first.back());
    // Each cell filled from its start on, which moves first[k] to where
    // cell k + 1 starts; moved back after.
    for (size_t s = 0; s < segs.size(); ++s) {
        int ax, bx, ay, by;
        cells_of(segs[s], &ax, &bx, &ay, &by);
        for (int x = ax; x <= bx; ++x)
            for (int y = ay; y <= by; ++y) cell_segs[first[static_cast<size_t>(x) * ny + y]++] = static_cast<int>(s);
    }
    for (size_t k = first.size() - 1; k > 0; --k) first[k] = first[k - 1];
    first[0] = 0;
    const double far2 = tol * tol * (1 + 1e-6), near2 = tol * tol * (1 - 1e-6);
    auto covered = [&](size_t ci, const ProjectedRange& r, double t) {
        const gp_Pnt2d p = at(ci, r, t);
        const double x = p.X() - off[0], y = p.Y() - off[1];
        if (x < lo[0] - tol || x > hi[0] + tol || y < lo[1] - tol || y > hi[1] + tol) return false;
        const size_t k = static_cast<size_t>(clampi((x - lo[0]) / cell, nx)) * ny + clampi((y - lo[1]) / cell, ny);
        for (size_t q = first[k]; q < first[k + 1]; ++q) {
            const Seg& g = segs[size_t(cell_segs[q])];
            const double dx = g.x1 - g.x0, dy = g.y1 - g.y0, len2 = dx * dx + dy * dy;
            double u = len2 > 0 ? ((x - g.x0) * dx + (y - g.y0) * dy) / len2 : 0;
            u = std::max(0.0, std::min(1.0, u));
            // The square of the distance decides unless it lies within a
            // millionth of the tolerance's square; there the distance does.
            const double ex = x - g.x0 - u * dx, ey = y - g.y0 - u * dy, e2 = ex * ex + ey * ey;
            if (e2 > far2) continue;
            if (e2 < near2 || std::hypot(ex, ey) <= tol) return true;
        }
        return false;
    };
    constexpr int kSamples = 16;
    for (size_t ci = 0; ci < curves->size(); ++ci) {
        ProjectedCurve& c = (*curves)[ci];
        auto on = [&](const ProjectedRange& r) { return [&, ci](double t) { return at(ci, r, t); }; };
        std::vector<ProjectedRange> kept;
        for (ProjectedRange& r : c.ranges) {
            if (r.visible) {
                kept.push_back(std::move(r));
                continue;
            }
            const double a = r.range.start, b = r.range.end;
            bool cov[kSamples + 1];
            bool any = false, all = true;
            for (int k = 0; k <= kSamples; ++k) {
                cov[k] = covered(ci, r, a + (b - a) * k / kSamples);
                any = any || cov[k];
                all = all && cov[k];
            }
            if (!any) {
                kept.push_back(std::move(r));
                continue;
            }
            if (all) continue;
            // Where coverage changes between two samples: halve towards it.
            auto edge_of = [&](double t0, double t1, bool c0) {
                for (int n = 0; n < 30; ++n) {
                    const double m = 0.5 * (t0 + t1);
                    (covered(ci, r, m) == c0 ? t0 : t1) = m;
                }
                return 0.5 * (t0 + t1);
            };
            double start = cov[0] ? 0 : a;
            bool open = !cov[0];
            for (int k = 1; k <= kSamples; ++k) {
                const double t0 = a + (b - a) * (k - 1) / kSamples, t1 = a + (b - a) * k / kSamples;
                if (cov[k] == cov[k - 1]) continue;
                const double t = edge_of(t0, t1, cov[k - 1]);
                if (cov[k]) {
                    if (open && t > start) {
                        ProjectedRange piece;
                        piece.visible = false;
                        piece.range = {start, t};
                        projection_sample_at(on(r), straight(ci), start, t, chord, off, &piece.points);
                        kept.push_back(std::move(piece));
                    }
                    open = false;
                } else {
                    start = t;
                    open = true;
                }
            }
            if (open && b > start) {
                ProjectedRange piece;
                piece.visible = false;
                piece.range = {start, b};
                projection_sample_at(on(r), straight(ci), start, b, chord, off, &piece.points);
                kept.push_back(std::move(piece));
            }
        }
        c.ranges = std::move(kept);
    }
    // A curve left with no range is not drawn.
    std::vector<ProjectedCurve> left;
    for (ProjectedCurve& c : *curves)
        if (!c.ranges.empty()) left.push_back(std::move(c));
    *curves = std::move(left);
}

// Each body loaded for shooting rays at (placed), with its placement.
struct ProjectionShooters {
    std::vector<std::unique_ptr<IntCurvesFace_ShapeIntersector>> shooters;
    std::vector<gp_Trsf> placing;
};
ProjectionShooters projection_shooters(const std::vector<ProjectionInput>& bodies, double tol) {
    ProjectionShooters out;
    for (const ProjectionInput& in : bodies) {
        const TopoDS_Shape& shape = engine_shape(in.body);
        out.shooters.emplace_back(new IntCurvesFace_ShapeIntersector());
        out.shooters.back()->Load(in.placement ? placed_shape(shape, in.placement) : shape, tol);
        gp_Trsf t;
        if (in.placement)
            t.SetValues(in.placement[0], in.placement[1], in.placement[2], in.placement[3], in.placement[4],
                        in.placement[5], in.placement[6], in.placement[7], in.placement[8], in.placement[9],
                        in.placement[10], in.placement[11]);
        out.placing.push_back(t);
    }
    return out;
}

// Whether a face of `shooter` crosses the line from `p` towards the viewer
// (beyond `clear`).
bool projection_shot(IntCurvesFace_ShapeIntersector& shooter, const gp_Pnt& p, const gp_Dir& towards, double clear) {
    shooter.Perform(gp_Lin(p, towards), clear, 1e300);
    return shooter.IsDone() && shooter.NbPnt() > 0;
}

// A line in the model cut into its runs of one state over [a, b] (0 not
// drawn, 1 seen, 2 hidden; the ends of a run found by halving), each run
// a range of `curve`; a run seen end on (a point on the sheet) is left out.
template <class State, class At>
void projection_runs(double a, double b, const State& state, const At& at, bool straight, double chord,
                     const double off[2], double tol, ProjectedCurve* curve) {
    constexpr int kSamples = 64;
    std::vector<int> st(kSamples + 1);
    for (int n = 0; n <= kSamples; ++n) st[size_t(n)] = state(a + (b - a) * n / kSamples);
    double start = a;
    for (int n = 1; n <= kSamples + 1; ++n) {
        double end = b;
        if (n <= kSamples) {
            if (st[size_t(n)] == st[size_t(n - 1)]) continue;
            double lo = a + (b - a) * (n - 1) / kSamples, hi = a + (b - a) * n / kSamples;
            for (int h = 0; h < 30; ++h) {
                const double m = 0.5 * (lo + hi);
                (state(m) == st[size_t(n - 1)] ? lo : hi) = m;
            }
            end = 0.5 * (lo + hi);
        }
        const int s_run = st[size_t(n - 1)];
        if (s_run != 0 && end > start) {
            ProjectedRange range;
            range.visible = s_run == 1;
            range.range = {start, end};
            projection_sample_at(at, straight, start, end, chord, off, &range.points);
            double reach = 0;
            for (size_t q = 2; q + 1 < range.points.size(); q += 2)
                reach = std::max(reach, std::hypot(range.points[q] - range.points[0], range.points[q + 1] - range.points[1]));
            if (reach > tol) curve->ranges.push_back(std::move(range));
        }
        start = end;
    }
}

// UV hatching (ProjectionOptions::uv_hatching): the grid lines of each
// face that has grid counts, each cut where it leaves the face and where
// something lies between it and the viewer, appended to `out` as curves
// of kind projected_hatch.
void projection_hatch(const std::vector<ProjectionInput>& bodies, const std::vector<ProjectionSources>& sources,
                      const ProjectionFrame& frame, const double off[2], double chord, double diag, bool self_hiding,
                      ProjectionData* out) {
    bool any = false;
    for (const ProjectionInput& in : bodies)
        if (in.grid)
            for (const std::array<int, 2>& g : *in.grid) any = any || g[0] > 0 || g[1] > 0;
    if (!any) return;
    const double* r = frame.rows;
    const gp_Dir towards(r[6], r[7], r[8]);
    const double tol = std::max(diag * 1e-7, 1e-7);
    ProjectionShooters shot = projection_shooters(bodies, tol);
    // Hidden: a face of a body (not its own with self hiding off) crosses
    // the line from the point towards the viewer.
    const double clear = std::max(diag * 1e-6, 1e-6);
    auto hidden = [&](size_t self, const gp_Pnt& p) {
        for (size_t j = 0; j < shot.shooters.size(); ++j) {
            if (!self_hiding && j == self) continue;
            if (projection_shot(*shot.shooters[j], p, towards, clear)) return true;
        }
        return false;
    };
    std::map<std::string, int> pieces;
    for (size_t i = 0; i < bodies.size(); ++i) {
        const std::vector<std::array<int, 2>>* grid = bodies[i].grid;
        if (!grid) continue;
        const TopologyData& topo = engine_topology(bodies[i].body);
        for (int fi = 0; fi < topo.faces.Extent() && fi < static_cast<int>(grid->size()); ++fi) {
            const std::array<int, 2> counts = (*grid)[static_cast<size_t>(fi)];
            if (counts[0] <= 0 && counts[1] <= 0) continue;
            const TopoDS_Face& face = TopoDS::Face(topo.faces(fi + 1));
            Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
            if (surface.IsNull()) continue;
            Standard_Real u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            BRepTools::UVBounds(face, u0, u1, v0, v1);
            const std::string source = sources[i].face_name(fi);
            for (int dir = 0; dir < 2; ++dir)
                for (int k = 1; k <= counts[size_t(dir)]; ++k) {
                    // Lines of constant u (dir 0) run along v, and so on.
                    const double c = dir == 0 ? u0 + (u1 - u0) * k / (counts[0] + 1) : v0 + (v1 - v0) * k / (counts[1] + 1);
                    const double a = dir == 0 ? v0 : u0, b = dir == 0 ? v1 : u1;
                    auto uv = [&](double t) { return dir == 0 ? gp_Pnt2d(c, t) : gp_Pnt2d(t, c); };
                    auto placed = [&](double t) {
                        const gp_Pnt2d q = uv(t);
                        return surface->Value(q.X(), q.Y()).Transformed(shot.placing[i]);
                    };
                    auto at = [&](double t) {
                        const gp_Pnt p = placed(t);
                        return gp_Pnt2d(r[0] * p.X() + r[1] * p.Y() + r[2] * p.Z(), r[3] * p.X() + r[4] * p.Y() + r[5] * p.Z());
                    };
                    // 0 off the face, 1 seen, 2 hidden.
                    auto state = [&](double t) {
                        BRepClass_FaceClassifier inside(face, uv(t), tol);
                        if (inside.State() != TopAbs_IN && inside.State() != TopAbs_ON) return 0;
                        return hidden(i, placed(t)) ? 2 : 1;
                    };
                    Handle(Geom_Curve) iso = dir == 0 ? surface->UIso(c) : surface->VIso(c);
                    const bool straight = !iso.IsNull() && GeomAdaptor_Curve(iso).GetType() == GeomAbs_Line;
                    ProjectedCurve curve;
                    curve.kind = projected_hatch;
                    curve.curve_type = straight ? projected_line : projected_other;
                    curve.body = static_cast<int>(i);
                    curve.source = source;
                    projection_runs(a, b, state, at, straight, chord, off, tol, &curve);
                    if (curve.ranges.empty()) continue;
                    curve.piece = pieces[std::to_string(i) + ":" + source]++;
                    out->curves.push_back(std::move(curve));
                }
        }
    }
}

// Thread lines (ProjectionInput::threads): for each thread, seen from the
// side, the lines of its other diameter along its length (pieces 0 and 1)
// and its end, the circle of its major diameter where it ends (piece 2):
// a line across it seen square from the side, an ellipse seen aslant, when
// the circle where it starts (piece 3, its other diameter) is an ellipse
// too.  Seen along its axis, the circle where it starts (piece 0).  A
// schematic thread (`spacing` above 0) draws, in place of the lines along
// it, circles across it every half spacing from its start (pieces 10 on):
// roots at its other diameter, crests at its major one, alternately.
// A point of them is hidden where a face of a body other than the threaded
// face lies between it and the viewer (with self hiding off: of another
// body); a point of a circle on the far side of the axis, where the
// threaded face itself may cover it, by any face.
void projection_threads(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame, const double off[2],
                        double chord, double diag, bool self_hiding, ProjectionData* out) {
    bool any = false;
    for (const ProjectionInput& in : bodies) any = any || (in.threads && !in.threads->empty());
    if (!any) return;
    const double* r = frame.rows;
    const gp_Dir towards(r[6], r[7], r[8]);
    const gp_Vec zv(r[6], r[7], r[8]);
    const double tol = std::max(diag * 1e-7, 1e-7);
    const double clear = std::max(diag * 1e-6, 1e-6);
    ProjectionShooters shot = projection_shooters(bodies, tol);
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (!bodies[i].threads) continue;
        const TopologyData& topo = engine_topology(bodies[i].body);
        for (const ProjectionThread& th : *bodies[i].threads) {
            gp_Vec dir(th.direction[0], th.direction[1], th.direction[2]);
            if (dir.Magnitude() < 1e-12 || !(th.length > 0) || !(th.radius > 0) || !std::isfinite(th.length) ||
                !std::isfinite(th.radius) || !std::isfinite(th.limit) || !std::isfinite(th.spacing))
                continue;
            dir.Transform(shot.placing[i]);
            dir.Normalize();
            const gp_Pnt from = gp_Pnt(th.point[0], th.point[1], th.point[2]).Transformed(shot.placing[i]);
            // The body without the threaded face: what hides the lines.
            TopoDS_Compound rest;
            BRep_Builder build;
            build.MakeCompound(rest);
            const NameTable* names = bodies[i].names;
            for (int fi = 0; fi < topo.faces.Extent(); ++fi)
                if (!names || fi >= static_cast<int>(names->faces.size()) || names->faces[size_t(fi)] != th.face)
                    build.Add(rest, topo.faces(fi + 1));
            IntCurvesFace_ShapeIntersector own;
            own.Load(bodies[i].placement ? placed_shape(rest, bodies[i].placement) : TopoDS_Shape(rest), tol);
            // `behind`: the point lies on the far side of the axis, where
            // the threaded face covers it as any other face does.
            auto hidden = [&](const gp_Pnt& p, bool behind) {
                for (size_t j = 0; j < shot.shooters.size(); ++j) {
                    if (j != i ? projection_shot(*shot.shooters[j], p, towards, clear)
                               : self_hiding && projection_shot(behind ? *shot.shooters[j] : own, p, towards, clear))
                        return true;
                }
                return false;
            };
            auto flat = [&](const gp_Pnt& p) {
                return gp_Pnt2d(r[0] * p.X() + r[1] * p.Y() + r[2] * p.Z(), r[3] * p.X() + r[4] * p.Y() + r[5] * p.Z());
            };
            // `line` gives a point of the curve and whether it lies behind
            // the axis.
            auto add = [&](int piece, int type, double a, double b,
                           const std::function<gp_Pnt(double, bool*)>& line) {
                ProjectedCurve curve;
                curve.kind = projected_thread;
                curve.curve_type = type;
                curve.body = static_cast<int>(i);
                curve.source = th.source;
                curve.piece = piece;
                auto state = [&](double t) {
                    bool behind = false;
                    const gp_Pnt p = line(t, &behind);
                    return hidden(p, behind) ? 2 : 1;
                };
                auto at = [&](double t) {
                    bool behind = false;
                    return flat(line(t, &behind));
                };
                projection_runs(a, b, state, at, type == projected_line, chord, off, tol, &curve);
                if (!curve.ranges.empty()) out->curves.push_back(std::move(curve));
            };
            gp_Vec across = zv.Crossed(dir);
            if (across.Magnitude() < 1e-9) {
                // Seen along the axis: the circle where it starts.
                gp_Vec e1 = gp_Vec(r[0], r[1], r[2]), e2 = gp_Vec(r[3], r[4], r[5]);
                add(0, projected_circle, 0, 2 * M_PI, [&](double t, bool*) {
                    return from.Translated(th.radius * std::cos(t) * e1 + th.radius * std::sin(t) * e2);
                });
                continue;
            }
            across.Normalize();
            // The circle of radius `rad` at `at` along the thread: a line
            // across it seen square from the side, else an ellipse.
            const gp_Vec deep = dir.Crossed(across);  // across the axis, towards the viewer
            const bool square = std::fabs(zv.Dot(dir)) < 1e-9;
            auto ring = [&](int piece, double at, double rad) {
                const gp_Pnt c = from.Translated(at * dir);
                if (square) {
                    add(piece, projected_line, -rad, rad, [&](double t, bool*) { return c.Translated(t * across); });
                    return;
                }
                add(piece, projected_ellipse, 0, 2 * M_PI, [&](double t, bool* behind) {
                    const gp_Vec o = rad * std::cos(t) * across + rad * std::sin(t) * deep;
                    *behind = o.Dot(zv) < -tol;
                    return c.Translated(o);
                });
            };
            const double limit = th.limit > 0 ? th.limit : th.radius;
            if (th.spacing > 0) {
                // At most 1000 circles: closer ones are spread over the length.
                const double half = std::max(th.spacing / 2, th.length / 1000);
                for (int j = 1; j * half < th.length - tol; ++j) ring(9 + j, j * half, j % 2 ? th.radius : limit);
            } else {
                for (int side = 0; side < 2; ++side) {
                    const gp_Vec out_by = (side == 0 ? th.radius : -th.radius) * across;
                    add(side, projected_line, 0, th.length,
                        [&](double t, bool*) { return from.Translated(out_by + t * dir); });
                }
            }
            ring(2, th.length, limit);
            if (!square) ring(3, 0, th.radius);
        }
    }
}

// Interfering solids (ProjectionOptions::interference): where two bodies
// share volume, the curves along which their faces meet (the engine's
// section of the one by the other), as curves of kind
// projected_interference of the first body (source "interference:<j>",
// j the index of the other input; one piece per curve), hidden where a
// face lies between them and the viewer.
void projection_interference(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame,
                             const double off[2], double chord, double diag, ProjectionData* out) {
    if (bodies.size() < 2) return;
    const double* r = frame.rows;
    const gp_Dir towards(r[6], r[7], r[8]);
    const double tol = std::max(diag * 1e-7, 1e-7);
    const double clear = std::max(diag * 1e-6, 1e-6);
    std::vector<TopoDS_Shape> placed;
    for (const ProjectionInput& in : bodies) {
        const TopoDS_Shape& shape = engine_shape(in.body);
        placed.push_back(in.placement ? placed_shape(shape, in.placement) : shape);
    }
    ProjectionShooters shot = projection_shooters(bodies, tol);
    auto hidden = [&](const gp_Pnt& p) {
        for (auto& shooter : shot.shooters)
            if (projection_shot(*shooter, p, towards, clear)) return true;
        return false;
    };
    const double least = std::max(diag * diag * diag * 1e-12, 1e-15);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            std::unique_ptr<BRepAlgoAPI_BuilderAlgo> common = engine_boolean(engine_common, placed[i], placed[j]);
            if (!engine_boolean_done(*common)) continue;
            GProp_GProps props;
            BRepGProp::VolumeProperties(common->Shape(), props);
            if (!(props.Mass() > least)) continue;  // touching or apart
            std::unique_ptr<BRepAlgoAPI_BuilderAlgo> meet = engine_boolean(engine_section, placed[i], placed[j]);
            if (!engine_boolean_done(*meet)) continue;
            int piece = 0;
            for (TopExp_Explorer e(meet->Shape(), TopAbs_EDGE); e.More(); e.Next()) {
                const BRepAdaptor_Curve c(TopoDS::Edge(e.Current()));
                const bool straight = c.GetType() == GeomAbs_Line;
                auto at = [&](double t) {
                    const gp_Pnt p = c.Value(t);
                    return gp_Pnt2d(r[0] * p.X() + r[1] * p.Y() + r[2] * p.Z(), r[3] * p.X() + r[4] * p.Y() + r[5] * p.Z());
                };
                auto state = [&](double t) { return hidden(c.Value(t)) ? 2 : 1; };
                ProjectedCurve curve;
                curve.kind = projected_interference;
                curve.curve_type = straight ? projected_line : c.GetType() == GeomAbs_Circle ? projected_circle
                                                                                             : projected_other;
                curve.body = static_cast<int>(i);
                curve.source = "interference:" + std::to_string(j);
                projection_runs(c.FirstParameter(), c.LastParameter(), state, at, straight, chord, off, tol, &curve);
                if (curve.ranges.empty()) continue;
                curve.piece = piece++;
                out->curves.push_back(std::move(curve));
            }
        }
}

ProjectionData project_exact(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame,
                             const ProjectionOptions& options) {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
    std::vector<ProjectionSources> sources(bodies.size());
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (size_t i = 0; i < bodies.size(); ++i) {
        const TopoDS_Shape& shape = engine_shape(bodies[i].body);
        sources[i].fill(bodies[i].body, bodies[i].names, bodies[i].placement);
        TopoDS_Shape placed = bodies[i].placement ? placed_shape(shape, bodies[i].placement) : shape;
        // Each body under a location of its own: edges and faces that
        // bodies share (the solids of a compsolid) are then the engine's
        // own per body, projected once for each.
        if (i > 0) placed = placed.Moved(TopLoc_Location(gp_Trsf()));
        algo->Add(placed);
        double b[6];
        box(body_entity(bodies[i].body), bodies[i].placement, false, b);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], b[k]);
            hi[k] = std::max(hi[k], b[3 + k]);
        }
    }
    ProjectionData out;
    if (bodies.empty()) return out;
    double diag = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                            (hi[2] - lo[2]) * (hi[2] - lo[2]));
    double chord = options.chord > 0 ? options.chord : std::max(diag * 1e-3, 1e-6);
    const double tolerance = std::max(diag * 1e-9, 1e-7);
    // Small faces of each body, and the virtual intersections of all, as
    // edges of one more shape (placed as their bodies), after the bodies.
    std::vector<std::vector<bool>> small(bodies.size());
    if (options.small_features == 1 || options.small_features == 2)
        for (size_t i = 0; i < bodies.size(); ++i)
            small[i] = projection_small_faces(engine_topology(bodies[i].body), diag * options.small_percent / 100);
    std::vector<std::pair<int, int>> virtual_of;  // body, face of each virtual edge
    if (options.virtual_intersections) {
        TopoDS_Compound lines;
        BRep_Builder builder;
        builder.MakeCompound(lines);
        for (size_t i = 0; i < bodies.size(); ++i)
            for (const ProjectionVirtual& pv : projection_virtuals(engine_topology(bodies[i].body))) {
                gp_Pnt a = pv.ends[0], b = pv.ends[1];
                if (bodies[i].placement) {
                    gp_Trsf t = sources[i].back.Inverted();
                    a.Transform(t);
                    b.Transform(t);
                }
                builder.Add(lines, BRepBuilderAPI_MakeEdge(a, b).Edge());
                virtual_of.emplace_back(static_cast<int>(i), pv.face);
            }
        if (!virtual_of.empty()) algo->Add(lines.Moved(TopLoc_Location(gp_Trsf())));
    }
    double off[2];
    const gp_Ax2 axes = projection_axes(frame, off);
    algo->Projector(HLRAlgo_Projector(axes));
    algo->Update();
    // Every shape hidden by every shape; without hiding by self, each by
    // the others only.
    if (options.self_hiding) {
        algo->Hide();
    } else {
        for (int i = 1; i <= algo->NbShapes(); ++i)
            for (int j = 1; j <= algo->NbShapes(); ++j)
                if (i != j) algo->Hide(i, j);
    }
    Handle(HLRBRep_Data) data = algo->DataStructure();
    if (data.IsNull()) return out;

    // The input of each engine edge and face, by the bounds of each shape.
    std::vector<int> edge_input(data->NbEdges() + 1, -1), face_input(data->NbFaces() + 1, -1);
    for (int s = 1; s <= algo->NbShapes(); ++s) {
        Standard_Integer v1, v2, e1, e2, f1, f2;
        algo->ShapeBounds(s).Bounds(v1, v2, e1, e2, f1, f2);
        for (int e = e1; e <= e2 && e <= data->NbEdges(); ++e) edge_input[e] = s - 1;
        for (int f = f1; f <= f2 && f <= data->NbFaces(); ++f) face_input[f] = s - 1;
    }

    std::vector<bool> done(data->NbEdges() + 1, false);
    std::vector<const HLRBRep_Curve*> geoms;  // of each curve given
    std::map<std::tuple<int, int, std::string>, int> pieces;
    // Gives a curve the ranges of its edge, sampled within the chord, and
    // keeps it with its piece number (nothing when no range of it is drawn).
    auto keep_curve = [&](ProjectedCurve c, HLRBRep_EdgeData& ed) {
        const HLRBRep_Curve& geom = ed.Geometry();
        c.curve_type = projection_curve_type(geom);
        projection_ranges(ed.Status(), [&](bool visible, double a, double b) {
            ProjectedRange r;
            r.visible = visible;
            r.range = {a, b};
            projection_sample(geom, a, b, chord, off, &r.points);
            c.ranges.push_back(std::move(r));
        });
        if (c.ranges.empty()) return;
        std::sort(c.ranges.begin(), c.ranges.end(),
                  [](const ProjectedRange& x, const ProjectedRange& y) { return x.range.start < y.range.start; });
        c.piece = pieces[{c.body, c.kind, c.source}]++;
        out.curves.push_back(std::move(c));
        geoms.push_back(&geom);
    };
    HLRBRep_Array1OfFData& fdata = data->FDataArray();
    HLRBRep_Array1OfEData& edata = data->EDataArray();
    for (int f = 1; f <= data->NbFaces(); ++f) {
        HLRBRep_FaceData& fd = fdata.ChangeValue(f);
        if (fd.Wires().IsNull()) continue;
        const int input = face_input[f];
        if (input < 0) continue;
        for (int w = 1; w <= fd.Wires()->NbWires(); ++w) {
            Handle(HLRAlgo_EdgesBlock)& eb = fd.Wires()->Wire(w);
            for (int k = 1; k <= eb->NbEdges(); ++k) {
                const int e = eb->Edge(k);
                if (e < 1 || e > data->NbEdges() || done[e]) continue;
                HLRBRep_EdgeData& ed = edata.ChangeValue(e);
                if (eb->IsoLine(k) || ed.Vertical() || !ed.Selected()) continue;
                // An edge of the body draws as sharp or smooth; a seam (the
                // engine's edge closed on its face, a smooth line within
                // it, or the body's edge of one face) only where the
                // engine has it on the outline, never as a line across
                // its face; anything else the engine made (the outliner's
                // edges) is an outline of the face it lies on.
                const int body = edge_input[e] >= 0 ? edge_input[e] : input;
                const int original = sources[body].edge_index(data->EdgeMap()(e), tolerance);
                const bool seam = eb->Double(k) || (original >= 0 && sources[body].ix->seams[original]);
                int kind;
                if (original < 0 || seam) {
                    if (seam && !eb->OutLine(k)) continue;
                    kind = projected_outline;
                } else {
                    kind = ed.Rg1Line() && !ed.RgNLine() ? projected_smooth : projected_sharp;
                    if (kind == projected_smooth &&
                        projection_smooth_on_outline(data->EdgeMap()(e), data->FaceMap()(f), axes.Direction()))
                        kind = projected_sharp;
                }
                if ((kind == projected_smooth && !options.smooth) || (kind == projected_outline && !options.outlines)) continue;
                // Small faces: their outlines, and the edges that touch
                // one (left out) or lie between two (outlined), not drawn.
                if (!small[body].empty()) {
                    const int fi = sources[body].face_index(data->FaceMap()(f));
                    if (kind == projected_outline) {
                        if (fi >= 0 && small[body][fi]) continue;
                    } else if (original >= 0) {
                        const std::vector<int>& around = engine_topology(bodies[body].body).edge_faces[original];
                        int n_small = 0;
                        for (int a : around) n_small += small[body][a];
                        if (n_small > 0 && (options.small_features == 1 || n_small == static_cast<int>(around.size())))
                            continue;
                    }
                }
                done[e] = true;
                ProjectedCurve c;
                c.kind = kind;
                c.body = body;
                c.source = kind == projected_outline ? sources[c.body].face_name(data->FaceMap()(f))
                                                     : sources[c.body].edge_name(original);
                keep_curve(std::move(c), ed);
            }
        }
    }
    // The virtual intersections: the edges of the shape after the bodies.
    if (!virtual_of.empty()) {
        Standard_Integer v1, v2, e1, e2, f1, f2;
        algo->ShapeBounds(algo->NbShapes()).Bounds(v1, v2, e1, e2, f1, f2);
        for (int e = e1; e <= e2 && e <= data->NbEdges(); ++e) {
            const size_t k = static_cast<size_t>(e - e1);
            if (k >= virtual_of.size()) break;
            HLRBRep_EdgeData& ed = edata.ChangeValue(e);
            if (ed.Vertical() || !ed.Selected()) continue;
            ProjectedCurve c;
            c.kind = projected_virtual;
            c.body = virtual_of[k].first;
            c.source = sources[c.body].face_name(virtual_of[k].second);
            keep_curve(std::move(c), ed);
        }
    }
    if (options.drop_covered_hidden) {
        auto at = [&geoms](size_t ci, const ProjectedRange&, double t) {
            gp_Pnt2d p;
            geoms[ci]->D0(t, p);
            return p;
        };
        auto straight = [&geoms](size_t ci) { return geoms[ci]->GetType() == GeomAbs_Line; };
        projection_drop_covered(&out.curves, at, straight, chord * 1.01 + tolerance, chord, off);
    }
    if (options.uv_hatching) projection_hatch(bodies, sources, frame, off, chord, diag, options.self_hiding, &out);
    projection_threads(bodies, frame, off, chord, diag, options.self_hiding, &out);
    if (options.interference) projection_interference(bodies, frame, off, chord, diag, &out);
    return out;
}

// A copy of a body where it is placed, meshed for the polygonal algorithm
// (the body itself stays unmeshed): at `deflection` when above 0, else a
// thousandth of the diagonal of the body's quick box.
struct ProjectionMeshed {
    TopoDS_Shape copy;
    double box[6];
    double diag, deflection;
    ProjectionMeshed(const ProjectionInput& in, double asked) {
        const TopoDS_Shape& shape = engine_shape(in.body);
        BRepBuilderAPI_Copy copier(in.placement ? placed_shape(shape, in.placement) : shape, Standard_True,
                                   Standard_False);
        copy = copier.Shape();
        KN::box(body_entity(in.body), in.placement, false, box);
        diag = std::sqrt((box[3] - box[0]) * (box[3] - box[0]) + (box[4] - box[1]) * (box[4] - box[1]) +
                         (box[5] - box[2]) * (box[5] - box[2]));
        deflection = asked > 0 ? asked : std::max(diag * 1e-3, 1e-6);
        BRepMesh_IncrementalMesh mesh(copy, deflection, Standard_False, 0.5, Standard_True);
    }
};

// The faceted projection: the engine's polygonal hidden-line algorithm on
// a mesh of a copy of each body (the bodies themselves stay unmeshed).
// Each projected segment is found on the body's edge it lies along; an
// outline's on the face it lies on (within the mesh's deflection), whose
// name it keeps.
ProjectionData project_faceted(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame,
                               const ProjectionOptions& options) {
    ProjectionData out;
    if (bodies.empty()) return out;
    Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo();
    std::vector<ProjectionSources> sources(bodies.size());
    std::vector<TopoDS_Shape> copies;
    std::vector<double> deflections;
    double diag = 0, lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (size_t i = 0; i < bodies.size(); ++i) {
        sources[i].fill(bodies[i].body, bodies[i].names, bodies[i].placement);
        const ProjectionMeshed m(bodies[i], options.deflection);
        diag = std::max(diag, m.diag);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], m.box[k]);
            hi[k] = std::max(hi[k], m.box[3 + k]);
        }
        deflections.push_back(m.deflection);
        algo->Load(m.copy);
        copies.push_back(m.copy);
    }
    const double tolerance = std::max(diag * 1e-6, 1e-7);
    // Small faces, as the exact projection finds them.
    std::vector<std::vector<bool>> small(bodies.size());
    if (options.small_features == 1 || options.small_features == 2) {
        const double all = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
        for (size_t i = 0; i < bodies.size(); ++i)
            small[i] = projection_small_faces(engine_topology(bodies[i].body), all * options.small_percent / 100);
    }
    double off[2];
    algo->Projector(HLRAlgo_Projector(projection_axes(frame, off)));
    algo->Update();
    std::map<std::tuple<int, int, std::string>, size_t> curve_of;
    int last_edge = -1, last_face = -1;
    for (algo->InitHide(); algo->MoreHide(); algo->NextHide()) {
        HLRAlgo_EdgeStatus status;
        TopoDS_Shape shape;
        Standard_Boolean reg1 = false, regn = false, outl = false, intl = false;
        HLRAlgo_BiPoint::PointsT& pts = algo->Hide(status, shape, reg1, regn, outl, intl);
        if ((intl || regn) && !outl) continue;
        int body = 0;
        for (size_t i = 0; i < copies.size(); ++i)
            if (copies[i].IsSame(shape)) body = static_cast<int>(i);
        int kind = outl ? projected_outline : reg1 ? projected_smooth : projected_sharp;
        if ((kind == projected_smooth && !options.smooth) || (kind == projected_outline && !options.outlines)) continue;
        std::string source;
        // The edge a segment lies along: both its ends on it, its middle
        // within the mesh's chord of it (a chord of a curve).
        gp_Pnt mid((pts.Pnt1 + pts.Pnt2) / 2), a(pts.Pnt1), b(pts.Pnt2);
        mid.Transform(sources[body].back);
        a.Transform(sources[body].back);
        b.Transform(sources[body].back);
        auto along = [&](int k) {
            return sources[body].on_edge(k, mid, 2 * deflections[body] + tolerance) &&
                   sources[body].on_edge(k, a, tolerance) && sources[body].on_edge(k, b, tolerance);
        };
        auto edge_along = [&] {
            if (last_edge >= 0 && last_edge < static_cast<int>(sources[body].ix->curves.size()) && along(last_edge))
                return last_edge;
            for (int k = 0; k < static_cast<int>(sources[body].ix->curves.size()); ++k)
                if (along(k)) return k;
            return -1;
        };
        // Small faces: an edge touching one (1) or lying between small
        // faces (2), or an outline of one, is not drawn.
        auto small_edge = [&](int e) {
            if (e < 0 || small[body].empty()) return false;
            const std::vector<int>& around = engine_topology(bodies[body].body).edge_faces[e];
            int n_small = 0;
            for (int f : around) n_small += small[body][f];
            return n_small > 0 && (options.small_features == 1 || n_small == static_cast<int>(around.size()));
        };
        if (kind != projected_outline) {
            const int e = edge_along();
            last_edge = e;
            if (e >= 0) source = sources[body].edge_name(e);
            if (small_edge(e)) continue;
        } else {
            last_face = sources[body].face_at(mid, 2 * deflections[body] + tolerance, last_face);
            source = sources[body].face_name(last_face);
            if (last_face >= 0 && !small[body].empty() && (small[body][last_face] || small_edge(edge_along()))) continue;
        }
        auto key = std::make_tuple(body, kind, source);
        auto it = curve_of.find(key);
        if (it == curve_of.end()) {
            ProjectedCurve c;
            c.kind = kind;
            c.curve_type = projected_line;
            c.body = body;
            c.source = source;
            it = curve_of.emplace(key, out.curves.size()).first;
            out.curves.push_back(std::move(c));
        }
        ProjectedCurve& c = out.curves[it->second];
        const double x0 = pts.PntP1.X() - off[0], y0 = pts.PntP1.Y() - off[1];
        const double dx = pts.PntP2.X() - pts.PntP1.X(), dy = pts.PntP2.Y() - pts.PntP1.Y();
        const double base = static_cast<double>(c.ranges.size());
        auto add = [&](bool visible, double a, double b) {
            ProjectedRange r;
            r.visible = visible;
            r.range = {base + a, base + b};
            r.points = {x0 + a * dx, y0 + a * dy, x0 + b * dx, y0 + b * dy};
            c.ranges.push_back(std::move(r));
        };
        projection_ranges(status, add);
    }
    for (ProjectedCurve& c : out.curves)
        if (c.ranges.size() > 1) c.curve_type = projected_other;
    // Hidden ranges on visible ones: each range is a segment.
    if (options.drop_covered_hidden) {
        auto at = [&off](size_t, const ProjectedRange& r, double t) {
            const double span = r.range.end - r.range.start, f = span > 0 ? (t - r.range.start) / span : 0;
            return gp_Pnt2d(off[0] + r.points[0] + f * (r.points[2] - r.points[0]),
                            off[1] + r.points[1] + f * (r.points[3] - r.points[1]));
        };
        const double chord = options.chord > 0 ? options.chord : std::max(diag * 1e-3, 1e-6);
        const double deflection = deflections.empty() ? 0 : *std::max_element(deflections.begin(), deflections.end());
        projection_drop_covered(&out.curves, at, [](size_t) { return true; }, chord * 1.01 + deflection + tolerance,
                                chord, off);
    }
    const double faceted_chord = options.chord > 0 ? options.chord : std::max(diag * 1e-3, 1e-6);
    if (options.uv_hatching) projection_hatch(bodies, sources, frame, off, faceted_chord, diag, true, &out);
    projection_threads(bodies, frame, off, faceted_chord, diag, true, &out);
    if (options.interference) projection_interference(bodies, frame, off, faceted_chord, diag, &out);
    return out;
}

void put_i32(std::ostream& os, int32_t v) { os.write(reinterpret_cast<const char*>(&v), sizeof v); }
void put_f64(std::ostream& os, double v) { os.write(reinterpret_cast<const char*>(&v), sizeof v); }
void put_str(std::ostream& os, const std::string& s) {
    put_i32(os, static_cast<int32_t>(s.size()));
    os.write(s.data(), static_cast<std::streamsize>(s.size()));
}
int32_t get_i32(std::istream& is) {
    int32_t v = 0;
    if (!is.read(reinterpret_cast<char*>(&v), sizeof v)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "short projection");
    return v;
}
double get_f64(std::istream& is) {
    double v = 0;
    if (!is.read(reinterpret_cast<char*>(&v), sizeof v) || !std::isfinite(v))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "bad projection value");
    return v;
}
uint32_t get_count(std::istream& is, uint32_t max) {
    int32_t n = get_i32(is);
    if (n < 0 || static_cast<uint32_t>(n) > max) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "bad projection count");
    return static_cast<uint32_t>(n);
}
std::string get_str(std::istream& is) {
    uint32_t n = get_count(is, 1u << 20);
    std::string s(n, '\0');
    if (n && !is.read(&s[0], n)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "short projection");
    return s;
}

}  // namespace

Projection project(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame,
                   const ProjectionOptions& options) {
    if (!projection_orthonormal(frame.rows))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the view's rows are not orthonormal");
    for (double c : frame.centre)
        if (!std::isfinite(c)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the view's centre is not finite");
    if (!(options.chord >= 0) || !std::isfinite(options.chord) || !(options.deflection >= 0) ||
        !std::isfinite(options.deflection))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "bad projection options");
    for (const ProjectionInput& in : bodies)
        if (in.body.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a null body");
    return guarded("project", [&] {
        auto data = std::make_shared<ProjectionData>(options.faceted ? project_faceted(bodies, frame, options)
                                                                     : project_exact(bodies, frame, options));
        data->faceted = options.faceted;
        return Projection(std::move(data));
    });
}

int project_plain(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame) {
    return guarded("project plainly", [&] {
        Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
        for (const ProjectionInput& in : bodies) {
            const TopoDS_Shape& shape = engine_shape(in.body);
            algo->Add(in.placement ? placed_shape(shape, in.placement) : shape);
        }
        double off[2];
        algo->Projector(HLRAlgo_Projector(projection_axes(frame, off)));
        algo->Update();
        algo->Hide();
        Handle(HLRBRep_Data) data = algo->DataStructure();
        return data.IsNull() ? 0 : static_cast<int>(data->NbEdges());
    });
}

int project_plain_faceted(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame) {
    return guarded("project plainly", [&] {
        Handle(HLRBRep_PolyAlgo) algo = new HLRBRep_PolyAlgo();
        for (const ProjectionInput& in : bodies) algo->Load(ProjectionMeshed(in, 0).copy);
        double off[2];
        algo->Projector(HLRAlgo_Projector(projection_axes(frame, off)));
        algo->Update();
        int segments = 0;
        for (algo->InitHide(); algo->MoreHide(); algo->NextHide()) {
            HLRAlgo_EdgeStatus status;
            TopoDS_Shape shape;
            Standard_Boolean reg1 = false, regn = false, outl = false, intl = false;
            algo->Hide(status, shape, reg1, regn, outl, intl);
            ++segments;
        }
        return segments;
    });
}

std::string write_projection(const Projection& projection) {
    std::ostringstream os = begin_stored(kProjectionMagic, kProjectionStoreVersion);
    const ProjectionData empty;
    const ProjectionData& d = projection ? *projection : empty;
    put_i32(os, d.faceted ? 1 : 0);
    put_i32(os, static_cast<int32_t>(d.curves.size()));
    for (const ProjectedCurve& c : d.curves) {
        put_i32(os, c.kind);
        put_i32(os, c.curve_type);
        put_i32(os, c.body);
        put_str(os, c.source);
        put_i32(os, c.piece);
        put_i32(os, static_cast<int32_t>(c.ranges.size()));
        for (const ProjectedRange& r : c.ranges) {
            put_i32(os, r.visible ? 1 : 0);
            put_f64(os, r.range.start);
            put_f64(os, r.range.end);
            put_i32(os, static_cast<int32_t>(r.points.size() / 2));
            for (double v : r.points) put_f64(os, v);
        }
    }
    return os.str();
}

Projection read_projection(const std::string& bytes) {
    std::istringstream is = open_stored(bytes, kProjectionMagic, kProjectionStoreVersion, "a stored projection");
    auto d = std::make_shared<ProjectionData>();
    d->faceted = get_i32(is) != 0;
    uint32_t n = get_count(is, kProjectionMaxCurves);
    uint64_t points = 0;
    for (uint32_t i = 0; i < n; ++i) {
        ProjectedCurve c;
        c.kind = get_i32(is);
        c.curve_type = get_i32(is);
        c.body = get_i32(is);
        if (c.kind < projected_sharp || c.kind > projected_interference || c.body < 0)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "bad projected curve");
        c.source = get_str(is);
        c.piece = get_i32(is);
        uint32_t m = get_count(is, kProjectionMaxCurves);
        for (uint32_t k = 0; k < m; ++k) {
            ProjectedRange r;
            r.visible = get_i32(is) != 0;
            r.range.start = get_f64(is);
            r.range.end = get_f64(is);
            uint32_t p = get_count(is, kProjectionMaxPoints);
            points += p;
            if (points > kProjectionMaxPoints) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "too many points");
            r.points.reserve(2 * p);
            for (uint32_t j = 0; j < 2 * p; ++j) r.points.push_back(get_f64(is));
            c.ranges.push_back(std::move(r));
        }
        d->curves.push_back(std::move(c));
    }
    return d;
}

}  // namespace KN
