// A body as plain B-rep records and back, and healing.
#include "host/kernel/brep.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeSegment.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeFix_Solid.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/stored.h"

namespace KN {

namespace {

// --- Reading ------------------------------------------------------------------------

void brep_put(const gp_XYZ& v, double out[3]) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}
void brep_put_frame(const gp_Ax3& a, BrepGeometry* g) {
    brep_put(a.Location().XYZ(), g->origin);
    brep_put(a.Direction().XYZ(), g->axis);
    brep_put(a.XDirection().XYZ(), g->ref);
}

void brep_put_knots(const TColStd_Array1OfReal& seq, std::vector<double>* out) {
    for (int i = seq.Lower(); i <= seq.Upper(); ++i) out->push_back(seq(i));
}

void brep_read_bcurve(Handle(Geom_BSplineCurve) c, BrepGeometry* g) {
    if (c->IsPeriodic()) {
        c = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
        c->SetNotPeriodic();
    }
    g->kind = brep_bcurve;
    g->u_degree = c->Degree();
    g->u_count = c->NbPoles();
    for (int i = 1; i <= c->NbPoles(); ++i) {
        const gp_Pnt p = c->Pole(i);
        g->poles.insert(g->poles.end(), {p.X(), p.Y(), p.Z()});
        if (c->IsRational()) g->weights.push_back(c->Weight(i));
    }
    TColStd_Array1OfReal seq(1, c->NbPoles() + c->Degree() + 1);
    c->KnotSequence(seq);
    brep_put_knots(seq, &g->u_knots);
}

void brep_read_bsurface(Handle(Geom_BSplineSurface) s, BrepGeometry* g) {
    if (s->IsUPeriodic() || s->IsVPeriodic()) {
        s = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        if (s->IsUPeriodic()) s->SetUNotPeriodic();
        if (s->IsVPeriodic()) s->SetVNotPeriodic();
    }
    g->kind = brep_bsurface;
    g->u_degree = s->UDegree();
    g->v_degree = s->VDegree();
    g->u_count = s->NbUPoles();
    g->v_count = s->NbVPoles();
    const bool rational = s->IsURational() || s->IsVRational();
    for (int j = 1; j <= s->NbVPoles(); ++j)
        for (int i = 1; i <= s->NbUPoles(); ++i) {
            const gp_Pnt p = s->Pole(i, j);
            g->poles.insert(g->poles.end(), {p.X(), p.Y(), p.Z()});
            if (rational) g->weights.push_back(s->Weight(i, j));
        }
    TColStd_Array1OfReal us(1, s->NbUPoles() + s->UDegree() + 1), vs(1, s->NbVPoles() + s->VDegree() + 1);
    s->UKnotSequence(us);
    s->VKnotSequence(vs);
    brep_put_knots(us, &g->u_knots);
    brep_put_knots(vs, &g->v_knots);
}

BrepGeometry brep_curve_geometry(const TopoDS_Edge& e, bool bspline) {
    BrepGeometry g;
    double first = 0, last = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    if (c.IsNull()) return g;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c)) c = t->BasisCurve();
    g.range[0] = first;
    g.range[1] = last;
    if (!bspline) {
        if (auto l = Handle(Geom_Line)::DownCast(c)) {
            g.kind = brep_line;
            brep_put(l->Position().Location().XYZ(), g.origin);
            brep_put(l->Position().Direction().XYZ(), g.axis);
            return g;
        }
        if (auto ci = Handle(Geom_Circle)::DownCast(c)) {
            g.kind = brep_circle;
            brep_put_frame(gp_Ax3(ci->Position()), &g);
            g.r1 = ci->Radius();
            return g;
        }
        if (auto el = Handle(Geom_Ellipse)::DownCast(c)) {
            g.kind = brep_ellipse;
            brep_put_frame(gp_Ax3(el->Position()), &g);
            g.r1 = el->MajorRadius();
            g.r2 = el->MinorRadius();
            return g;
        }
        if (auto b = Handle(Geom_BSplineCurve)::DownCast(c)) {
            if (!b->IsPeriodic()) {
                brep_read_bcurve(b, &g);
                return g;
            }
        }
    }
    Handle(Geom_BSplineCurve) b = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, first, last));
    brep_read_bcurve(b, &g);
    g.range[0] = b->FirstParameter();
    g.range[1] = b->LastParameter();
    return g;
}

BrepGeometry brep_surface_geometry(const TopoDS_Face& f, bool bspline) {
    BrepGeometry g;
    Handle(Geom_Surface) s = BRep_Tool::Surface(f);
    if (s.IsNull()) return g;
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s)) s = t->BasisSurface();
    if (!bspline) {
        auto frame = [&](const gp_Ax3& a) {
            brep_put_frame(a, &g);
            return a.Direct();
        };
        if (auto p = Handle(Geom_Plane)::DownCast(s)) {
            g.kind = brep_plane;
            if (frame(p->Position())) return g;
        } else if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s)) {
            g.kind = brep_cylinder;
            g.r1 = c->Radius();
            if (frame(c->Position())) return g;
        } else if (auto k = Handle(Geom_ConicalSurface)::DownCast(s)) {
            g.kind = brep_cone;
            g.r1 = k->RefRadius();
            g.r2 = k->SemiAngle();
            if (frame(k->Position())) return g;
        } else if (auto sp = Handle(Geom_SphericalSurface)::DownCast(s)) {
            g.kind = brep_sphere;
            g.r1 = sp->Radius();
            if (frame(sp->Position())) return g;
        } else if (auto t = Handle(Geom_ToroidalSurface)::DownCast(s)) {
            g.kind = brep_torus;
            g.r1 = t->MajorRadius();
            g.r2 = t->MinorRadius();
            if (frame(t->Position())) return g;
        } else if (auto b = Handle(Geom_BSplineSurface)::DownCast(s)) {
            brep_read_bsurface(b, &g);
            return g;
        }
        g = BrepGeometry();  // a left-handed frame: read as a B-spline
    }
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    brep_read_bsurface(GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1)),
                       &g);
    return g;
}

// The loops of a face, cut where a wire runs along a seam or a degenerate
// edge (which are no edges of the model).
std::vector<BrepLoop> brep_face_loops(const TopologyData& d, const TopoDS_Face& face) {
    std::vector<BrepLoop> loops;
    const TopoDS_Face plain = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    for (TopExp_Explorer w(plain, TopAbs_WIRE); w.More(); w.Next()) {
        std::vector<BrepLoop> pieces(1);
        bool cut = false, first_cut_at_start = false, last_was_cut = false;
        int position = 0;
        for (BRepTools_WireExplorer we(TopoDS::Wire(w.Current()), plain); we.More(); we.Next(), ++position) {
            const int k = d.edges.FindIndex(we.Current());
            last_was_cut = k == 0;
            if (k == 0) {
                if (!cut && position == 0) first_cut_at_start = true;
                cut = true;
                if (!pieces.back().fins.empty()) pieces.emplace_back();
                continue;
            }
            // The edge's orientation as the wire holds it in the face (the
            // explorer's own may be turned when it follows a seam).
            TopAbs_Orientation o = we.Orientation();
            for (TopExp_Explorer x(w.Current(), TopAbs_EDGE); x.More(); x.Next())
                if (x.Current().IsSame(we.Current())) o = x.Current().Orientation();
            pieces.back().fins.push_back({k - 1, o == TopAbs_REVERSED});
        }
        if (pieces.back().fins.empty()) pieces.pop_back();
        // A wire cut in its middle but neither at its start nor at its end:
        // its last piece runs on into its first.
        if (cut && !first_cut_at_start && !last_was_cut && pieces.size() > 1) {
            BrepLoop& head = pieces.front();
            std::vector<BrepFin> joined = pieces.back().fins;
            joined.insert(joined.end(), head.fins.begin(), head.fins.end());
            head.fins = joined;
            pieces.pop_back();
        }
        for (BrepLoop& l : pieces) loops.push_back(std::move(l));
    }
    return loops;
}

// --- Making ---------------------------------------------------------------------------

gp_Ax3 brep_frame(const BrepGeometry& g) {
    return gp_Ax3(gp_Pnt(g.origin[0], g.origin[1], g.origin[2]), gp_Dir(g.axis[0], g.axis[1], g.axis[2]),
                  gp_Dir(g.ref[0], g.ref[1], g.ref[2]));
}

// A full knot sequence as distinct knots and multiplicities.
void brep_knots(const std::vector<double>& seq, TColStd_Array1OfReal** knots, TColStd_Array1OfInteger** mults) {
    std::vector<double> k;
    std::vector<int> m;
    for (double v : seq) {
        if (!k.empty() && v == k.back()) {
            ++m.back();
        } else {
            k.push_back(v);
            m.push_back(1);
        }
    }
    *knots = new TColStd_Array1OfReal(1, static_cast<int>(k.size()));
    *mults = new TColStd_Array1OfInteger(1, static_cast<int>(m.size()));
    for (size_t i = 0; i < k.size(); ++i) {
        (**knots)(static_cast<int>(i) + 1) = k[i];
        (**mults)(static_cast<int>(i) + 1) = m[i];
    }
}

void brep_need(bool ok, const char* what) {
    if (!ok) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s", what);
}

Handle(Geom_Curve) brep_curve(const BrepGeometry& g) {
    const gp_Pnt o(g.origin[0], g.origin[1], g.origin[2]);
    switch (g.kind) {
    case brep_line:
        return new Geom_Line(o, gp_Dir(g.axis[0], g.axis[1], g.axis[2]));
    case brep_circle:
        brep_need(g.r1 > 0, "a circle's radius is not above 0");
        return new Geom_Circle(brep_frame(g).Ax2(), g.r1);
    case brep_ellipse:
        brep_need(g.r2 > 0 && g.r1 >= g.r2, "an ellipse's radii are not ordered or not above 0");
        return new Geom_Ellipse(brep_frame(g).Ax2(), g.r1, g.r2);
    case brep_bcurve: {
        brep_need(g.u_degree >= 1 && g.u_degree <= 25 && g.u_count > g.u_degree &&
                      g.poles.size() == static_cast<size_t>(g.u_count) * 3 &&
                      g.u_knots.size() == static_cast<size_t>(g.u_count + g.u_degree + 1) &&
                      (g.weights.empty() || g.weights.size() == static_cast<size_t>(g.u_count)),
                  "a B-spline curve's counts do not agree");
        TColgp_Array1OfPnt poles(1, g.u_count);
        TColStd_Array1OfReal weights(1, g.u_count);
        for (int i = 0; i < g.u_count; ++i) {
            poles(i + 1) = gp_Pnt(g.poles[3 * i], g.poles[3 * i + 1], g.poles[3 * i + 2]);
            weights(i + 1) = g.weights.empty() ? 1.0 : g.weights[i];
            brep_need(weights(i + 1) > 0, "a weight is not above 0");
        }
        TColStd_Array1OfReal* k = nullptr;
        TColStd_Array1OfInteger* m = nullptr;
        brep_knots(g.u_knots, &k, &m);
        std::unique_ptr<TColStd_Array1OfReal> kk(k);
        std::unique_ptr<TColStd_Array1OfInteger> mm(m);
        return g.weights.empty() ? new Geom_BSplineCurve(poles, *k, *m, g.u_degree)
                                 : new Geom_BSplineCurve(poles, weights, *k, *m, g.u_degree);
    }
    default:
        return nullptr;
    }
}

Handle(Geom_Surface) brep_surface(const BrepGeometry& g) {
    switch (g.kind) {
    case brep_plane:
        return new Geom_Plane(brep_frame(g));
    case brep_cylinder:
        brep_need(g.r1 > 0, "a cylinder's radius is not above 0");
        return new Geom_CylindricalSurface(brep_frame(g), g.r1);
    case brep_cone:
        brep_need(g.r1 >= 0 && std::fabs(g.r2) > 1e-9 && std::fabs(g.r2) < M_PI / 2 - 1e-9,
                  "a cone's radius or angle is out of range");
        return new Geom_ConicalSurface(brep_frame(g), g.r2, g.r1);
    case brep_sphere:
        brep_need(g.r1 > 0, "a sphere's radius is not above 0");
        return new Geom_SphericalSurface(brep_frame(g), g.r1);
    case brep_torus:
        brep_need(g.r2 > 0 && g.r1 > g.r2, "a torus's radii are out of range");
        return new Geom_ToroidalSurface(brep_frame(g), g.r1, g.r2);
    case brep_bsurface: {
        BSurfaceData d;
        d.u_order = g.u_degree + 1;
        d.v_order = g.v_degree + 1;
        d.u_count = g.u_count;
        d.v_count = g.v_count;
        d.poles = g.poles;
        d.weights = g.weights;
        d.u_knots = g.u_knots;
        d.v_knots = g.v_knots;
        return engine_bsurface(d);
    }
    default:
        return nullptr;
    }
}

}  // namespace

BrepModel brep_read(const Body& body, bool bspline) {
    return guarded("B-rep read", [&] {
        if (body.Kind() != body_solid && body.Kind() != body_sheet)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "only solids and sheets have B-rep records");
        const TopologyData& d = engine_topology(body);
        BrepModel m;
        for (int i = 1; i <= d.vertices.Extent(); ++i) {
            BrepVertex v;
            brep_put(BRep_Tool::Pnt(TopoDS::Vertex(d.vertices(i))).XYZ(), v.point);
            m.vertices.push_back(v);
        }
        for (int i = 1; i <= d.edges.Extent(); ++i) {
            const TopoDS_Edge e = TopoDS::Edge(d.edges(i).Oriented(TopAbs_FORWARD));
            BrepEdge be;
            TopoDS_Vertex a, b;
            TopExp::Vertices(e, a, b);
            be.vertices[0] = a.IsNull() ? -1 : d.vertices.FindIndex(a) - 1;
            be.vertices[1] = b.IsNull() ? -1 : d.vertices.FindIndex(b) - 1;
            be.curve = brep_curve_geometry(e, bspline);
            m.edges.push_back(std::move(be));
        }
        for (int i = 1; i <= d.faces.Extent(); ++i) {
            const TopoDS_Face& f = TopoDS::Face(d.faces(i));
            BrepFace bf;
            bf.reversed = f.Orientation() == TopAbs_REVERSED;
            bf.loops = brep_face_loops(d, f);
            bf.surface = brep_surface_geometry(f, bspline);
            m.faces.push_back(std::move(bf));
        }
        std::vector<bool> placed(m.faces.size(), false);
        for (TopExp_Explorer s(d.shape, TopAbs_SHELL); s.More(); s.Next()) {
            BrepShell shell;
            for (TopExp_Explorer f(s.Current(), TopAbs_FACE); f.More(); f.Next()) {
                const int k = d.faces.FindIndex(f.Current()) - 1;
                if (k < 0 || placed[k]) continue;
                placed[k] = true;
                m.faces[k].reversed = f.Current().Orientation() == TopAbs_REVERSED;
                shell.faces.push_back(k);
            }
            if (!shell.faces.empty()) m.shells.push_back(std::move(shell));
        }
        BrepShell loose;  // faces in no shell: a shell of their own
        for (size_t k = 0; k < placed.size(); ++k)
            if (!placed[k]) loose.faces.push_back(static_cast<int>(k));
        if (!loose.faces.empty()) m.shells.push_back(std::move(loose));
        return m;
    });
}

BrepGeometry brep_face_geometry(const Body& body, int face, bool bspline, bool* reversed) {
    return guarded("B-rep face geometry", [&] {
        const TopologyData& d = engine_topology(body);
        if (face < 0 || face >= d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", face, d.faces.Extent());
        const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
        if (reversed) *reversed = f.Orientation() == TopAbs_REVERSED;
        return brep_surface_geometry(f, bspline);
    });
}

BrepGeometry brep_edge_geometry(const Body& body, int edge, bool bspline) {
    return guarded("B-rep edge geometry", [&] {
        const TopologyData& d = engine_topology(body);
        if (edge < 0 || edge >= d.edges.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", edge, d.edges.Extent());
        return brep_curve_geometry(TopoDS::Edge(d.edges(edge + 1).Oriented(TopAbs_FORWARD)), bspline);
    });
}

Result brep_make(const BrepModel& m, double tolerance) {
    return guarded("B-rep make", [&] {
        if (!(tolerance >= 0) || !std::isfinite(tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "tolerance %g", tolerance);
        const double tol = tolerance > 0 ? tolerance : 1e-7;
        BRep_Builder b;
        std::vector<TopoDS_Vertex> vertices;
        for (const BrepVertex& v : m.vertices) {
            engine_need_finite(v.point, 3, "a vertex");
            TopoDS_Vertex made;
            b.MakeVertex(made, gp_Pnt(v.point[0], v.point[1], v.point[2]), tol);
            vertices.push_back(made);
        }
        auto vertex = [&](int k) -> const TopoDS_Vertex* {
            if (k < 0) return nullptr;
            if (k >= static_cast<int>(vertices.size()))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "vertex %d of %zu", k, vertices.size());
            return &vertices[k];
        };
        std::vector<TopoDS_Edge> edges;
        for (size_t i = 0; i < m.edges.size(); ++i) {
            const BrepEdge& e = m.edges[i];
            const TopoDS_Vertex* v0 = vertex(e.vertices[0]);
            const TopoDS_Vertex* v1 = vertex(e.vertices[1]);
            Handle(Geom_Curve) c = brep_curve(e.curve);
            const bool ranged = e.curve.range[1] > e.curve.range[0];
            std::unique_ptr<BRepBuilderAPI_MakeEdge> mk;
            if (c.IsNull()) {
                if (!v0 || !v1 || e.vertices[0] == e.vertices[1])
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "edge %zu has no curve", i);
                mk = std::make_unique<BRepBuilderAPI_MakeEdge>(*v0, *v1);
            } else if (v0 && v1 && ranged) {
                mk = std::make_unique<BRepBuilderAPI_MakeEdge>(c, *v0, *v1, e.curve.range[0], e.curve.range[1]);
            } else if (v0 && v1) {
                mk = std::make_unique<BRepBuilderAPI_MakeEdge>(c, *v0, *v1);
            } else if (ranged) {
                mk = std::make_unique<BRepBuilderAPI_MakeEdge>(c, e.curve.range[0], e.curve.range[1]);
            } else {
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "edge %zu has neither vertices nor a range", i);
            }
            if (!mk->IsDone())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "edge %zu does not fit its curve and vertices", i);
            edges.push_back(mk->Edge());
        }
        std::vector<TopoDS_Face> faces;
        for (size_t i = 0; i < m.faces.size(); ++i) {
            const BrepFace& f = m.faces[i];
            Handle(Geom_Surface) s = brep_surface(f.surface);
            if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "face %zu has no surface", i);
            // Every vertex and the middle of every edge of the face on its surface.
            const double fit = std::max(100 * tol, 1e-5);
            for (const BrepLoop& l : f.loops)
                for (const BrepFin& fin : l.fins) {
                    if (fin.edge < 0 || fin.edge >= static_cast<int>(edges.size())) continue;  // refused below
                    double a, z;
                    Handle(Geom_Curve) c = BRep_Tool::Curve(edges[fin.edge], a, z);
                    for (const gp_Pnt& p : {c->Value(a), c->Value((a + z) / 2), c->Value(z)}) {
                        GeomAPI_ProjectPointOnSurf on(p, s);
                        if (!on.IsDone() || on.NbPoints() == 0 || on.LowerDistance() > fit)
                            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "edge %d does not lie on face %zu's surface",
                                        fin.edge, i);
                    }
                }
            TopoDS_Face face;
            b.MakeFace(face, s, tol);
            for (const BrepLoop& l : f.loops) {
                TopoDS_Wire w;
                b.MakeWire(w);
                for (const BrepFin& fin : l.fins) {
                    if (fin.edge < 0 || fin.edge >= static_cast<int>(edges.size()))
                        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "fin of edge %d", fin.edge);
                    const TopoDS_Edge& e = edges[fin.edge];
                    b.Add(w, fin.reversed ? TopoDS::Edge(e.Reversed()) : e);
                }
                w.Closed(BRep_Tool::IsClosed(w));
                b.Add(face, w);
            }
            faces.push_back(face);
        }
        std::vector<TopoDS_Shell> shells;
        bool all_closed = !m.shells.empty();
        for (const BrepShell& s : m.shells) {
            TopoDS_Shell shell;
            b.MakeShell(shell);
            std::vector<int> uses(m.edges.size(), 0);
            for (int k : s.faces) {
                if (k < 0 || k >= static_cast<int>(faces.size()))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of a shell", k);
                b.Add(shell, m.faces[k].reversed ? TopoDS::Face(faces[k].Reversed()) : faces[k]);
                for (const BrepLoop& l : m.faces[k].loops)
                    for (const BrepFin& fin : l.fins) ++uses[fin.edge];
            }
            bool closed = !s.faces.empty();
            for (int u : uses) closed = closed && (u == 0 || u == 2);
            shell.Closed(closed);
            all_closed = all_closed && closed;
            shells.push_back(shell);
        }
        TopoDS_Shape shape;
        if (all_closed) {
            TopoDS_Solid solid;
            b.MakeSolid(solid);
            for (const TopoDS_Shell& s : shells) b.Add(solid, s);
            shape = solid;
        } else if (shells.size() == 1) {
            shape = shells[0];
        } else {
            TopoDS_Compound c;
            b.MakeCompound(c);
            for (const TopoDS_Shell& s : shells) b.Add(c, s);
            shape = c;
        }
        // The fixer adds curves on surfaces, seams and tolerances; the loops
        // come oriented and apart from the records (validated by the host),
        // so the fixes whose cost grows with the square of a face's loops
        // (orienting, splitting and untangling wires) are left out: a plate
        // with thousands of holes has all of them on two faces.
        ShapeFix_Shape fix(shape);
        fix.SetPrecision(tol);
        fix.SetMaxTolerance(std::max(tol, 1e-4));
        fix.FixFaceTool()->FixOrientationMode() = 0;
        fix.FixFaceTool()->FixIntersectingWiresMode() = 0;
        fix.FixFaceTool()->FixLoopWiresMode() = 0;
        fix.FixFaceTool()->FixSplitFaceMode() = 0;
        fix.Perform();
        shape = fix.Shape();
        if (all_closed && shape.ShapeType() == TopAbs_SOLID && engine_inside_out(shape))
            shape = engine_turned_solid(shape);
        if (engine_unbounded(shape))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body reaches past the engine's range");
        check_read_body(shape);  // what a part file would refuse to read back is no body
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        if (!is_valid(r.body))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the body made of the records does not pass the checks");
        return r;
    });
}

Result brep_heal(const Body& body, double tolerance, int option) {
    return guarded("B-rep heal", [&] {
        if (!(tolerance > 0) || !std::isfinite(tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "heal tolerance %g", tolerance);
        if (option & ~(kBrepHealFix | kBrepHealSew | kBrepHealUnify))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "heal option %d", option);
        if (option == 0) option = kBrepHealFix;
        TopoDS_Shape shape = engine_shape(body);
        Handle(BRepTools_History) history;  // the steps' histories, composed
        auto add = [&](const Handle(BRepTools_History)& step) {
            if (step.IsNull()) return;
            if (history.IsNull())
                history = step;
            else
                history->Merge(step);
        };
        if (option & kBrepHealSew) {
            BRepBuilderAPI_Sewing sew(tolerance);
            sew.Add(shape);
            sew.Perform();
            const TopoDS_Shape sewn = sew.SewedShape();
            if (sewn.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sewing made nothing");
            Handle(BRepTools_History) step = new BRepTools_History;
            for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
                if (sew.IsModified(f.Current())) step->AddModified(f.Current(), sew.Modified(f.Current()));
            // Shells that now close make a solid of the same faces.
            TopoDS_Shape next = sewn;
            if (TopExp_Explorer(sewn, TopAbs_SOLID).More() == Standard_False) {
                bool closed = true;
                int count = 0;
                for (TopExp_Explorer s(sewn, TopAbs_SHELL); s.More(); s.Next(), ++count) {
                    TopTools_IndexedDataMapOfShapeListOfShape ef;
                    TopExp::MapShapesAndAncestors(s.Current(), TopAbs_EDGE, TopAbs_FACE, ef);
                    for (int i = 1; i <= ef.Extent(); ++i)
                        if (ef(i).Extent() != 2 && !BRep_Tool::Degenerated(TopoDS::Edge(ef.FindKey(i))))
                            closed = false;
                }
                if (closed && count == 1) {
                    TopoDS_Shell shell = TopoDS::Shell(TopExp_Explorer(sewn, TopAbs_SHELL).Current());
                    shell.Closed(true);
                    TopoDS_Solid solid = ShapeFix_Solid().SolidFromShell(shell);
                    if (!solid.IsNull()) next = solid;
                }
            }
            add(step);
            shape = next;
        }
        if (option & kBrepHealFix) {
            ShapeFix_Shape fix(shape);
            fix.SetPrecision(tolerance);
            fix.SetMaxTolerance(tolerance);
            fix.Perform();
            add(fix.Context()->History());
            shape = fix.Shape();
        }
        if (option & kBrepHealUnify) {
            ShapeUpgrade_UnifySameDomain unify(shape, Standard_True, Standard_True, Standard_False);
            unify.SetLinearTolerance(tolerance);
            unify.Build();
            add(unify.History());
            shape = unify.Shape();
        }
        if (shape.ShapeType() == TopAbs_SOLID && engine_inside_out(shape)) shape = engine_turned_solid(shape);
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        if (option & kBrepHealSew) {
            // The sewing reports no history the names could follow: its
            // faces are found by their geometry.
            r.inputs = engine_sew_history({body}, r.body, tolerance);
        } else {
            if (history.IsNull()) history = new BRepTools_History;
            r.inputs.push_back(history_of(*history, body, r.body));
        }
        return r;
    });
}

}  // namespace KN
