// Projections of curves onto faces: the engine's normal projection
// (BRepOffsetAPI_NormalProjection), the conical projection through a point
// (BRepProj_Projection), and the section of the faces by the curve swept
// along a direction (BRepPrimAPI_MakePrism, BRepAlgoAPI_Section), and
// projections whose direction changes along the curve, sampled and fitted;
// and the section of two sets of faces.
#include <Geom_BSplineCurve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepExtrema_ExtPF.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_NormalProjection.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepProj_Projection.hxx>
#include <BRep_Builder.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <gp_Pln.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <map>
#include <cmath>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/surface_section.h"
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

// The faces of a set, then each plane as a square about `about`, a
// hundred times its size and its distance.
std::vector<TopoDS_Face> projections_faces(const FaceSet& target, const TopoDS_Shape& about) {
    if (target.faces.empty() && target.planes.empty())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face");
    std::vector<TopoDS_Face> out;
    for (const FaceOf& f : target.faces) out.push_back(engine_face(f.topology, f.face));
    if (target.planes.empty()) return out;
    Bnd_Box box;
    BRepBndLib::Add(about, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const gp_Pnt centre((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    for (const Frame& p : target.planes) {
        const gp_Dir n(p.z[0], p.z[1], p.z[2]);
        const gp_Pln plane(gp_Pnt(p.origin[0], p.origin[1], p.origin[2]), n);
        const double away = std::fabs(gp_Vec(plane.Location(), centre).Dot(gp_Vec(n)));
        const double half = 100 * (std::sqrt(box.SquareExtent()) + away) + 1;
        const gp_Pnt foot = centre.Translated(-gp_Vec(n) * gp_Vec(plane.Location(), centre).Dot(gp_Vec(n)));
        const gp_Pln placed(gp_Ax3(foot, n, plane.Position().XDirection()));
        out.push_back(BRepBuilderAPI_MakeFace(placed, -half, half, -half, half).Face());
    }
    return out;
}

TopoDS_Compound projections_compound(const std::vector<TopoDS_Face>& faces) {
    TopoDS_Compound out;
    BRep_Builder builder;
    builder.MakeCompound(out);
    for (const TopoDS_Face& f : faces) builder.Add(out, f);
    return out;
}

TopoDS_Compound projections_target(const TopoDS_Edge& edge, const FaceSet& target) {
    return projections_compound(projections_faces(target, edge));
}

// Each run of sampled points that met the target fitted with a spline
// through them; a closed curve met all round closes its fit exactly.
std::vector<Curve> projections_fit_runs(const std::vector<bool>& met, std::vector<gp_Pnt>& at, bool closed) {
    const int n = static_cast<int>(met.size()) - 1;
    std::vector<Curve> out;
    if (closed && std::find(met.begin(), met.end(), false) == met.end()) at[n] = at[0];
    for (int i = 0; i <= n;) {
        if (!met[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 <= n && met[j + 1]) ++j;
        std::vector<gp_Pnt> run;
        for (int k = i; k <= j; ++k)
            if (run.empty() || run.back().Distance(at[k]) > 1e-9 || (k == n && j - i == n)) run.push_back(at[k]);
        if (run.size() >= 2) {
            Handle(TColgp_HArray1OfPnt) pts = new TColgp_HArray1OfPnt(1, static_cast<int>(run.size()));
            for (size_t k = 0; k < run.size(); ++k) pts->SetValue(static_cast<int>(k) + 1, run[k]);
            GeomAPI_Interpolate fit(pts, false, 1e-9);
            fit.Perform();
            if (fit.IsDone()) out.push_back(engine_curve(Handle(Geom_Curve)(fit.Curve())));
        }
        i = j + 1;
    }
    return out;
}

// The nearest place where the line through `from` along `dir` meets the
// target (ahead only, or both ways), with the target's normal there.
bool projections_hit(IntCurvesFace_ShapeIntersector& hits, const gp_Pnt& from, const gp_Dir& dir, bool both,
                     gp_Pnt& at, gp_Vec& normal) {
    hits.Perform(gp_Lin(from, dir), both ? -1e100 : 0, 1e100);
    if (!hits.IsDone() || hits.NbPnt() < 1) return false;
    int best = 0;
    for (int k = 1; k <= hits.NbPnt(); ++k)
        if (!best || std::fabs(hits.WParameter(k)) < std::fabs(hits.WParameter(best))) best = k;
    at = hits.Pnt(best);
    gp_Pnt p;
    gp_Vec du, dv;
    BRepAdaptor_Surface(hits.Face(best)).D1(hits.UParameter(best), hits.VParameter(best), p, du, dv);
    normal = du.Crossed(dv);
    return normal.Magnitude() > 1e-12;
}

// The curve's points at `samples` (at least 8) equal steps of its
// parameter, ends included, with the target loaded into `hits` and whether
// the curve is closed.
std::vector<gp_Pnt> projections_samples(const Curve& c, const FaceSet& faces, int samples,
                                        IntCurvesFace_ShapeIntersector& hits, bool& closed) {
    const TopoDS_Edge edge = projections_edge(c);
    hits.Load(projections_target(edge, faces), 1e-7);
    const Handle(Geom_Curve)& g = engine_curve_of(c);
    const double t0 = g->FirstParameter(), t1 = g->LastParameter();
    closed = g->IsClosed();
    const int n = std::max(samples, 8);
    std::vector<gp_Pnt> out(n + 1);
    for (int i = 0; i <= n; ++i) out[i] = g->Value(t0 + (t1 - t0) * i / n);
    return out;
}

// The nearest place ahead of `p` along its own direction where the line
// meets the loaded target; false when the direction refuses the point or
// nothing is met.
bool projections_ahead(IntCurvesFace_ShapeIntersector& hits, const gp_Pnt& p, const ProjectionDirectionFn& direction,
                       gp_Pnt& at) {
    double xyz[3] = {p.X(), p.Y(), p.Z()}, d[3];
    if (!direction(xyz, d)) return false;
    const gp_Vec dv(d[0], d[1], d[2]);
    if (!(dv.Magnitude() > 1e-12)) return false;
    hits.Perform(gp_Lin(p, gp_Dir(dv)), 0, 1e100);
    if (!hits.IsDone() || hits.NbPnt() < 1) return false;
    double best = 1e300;
    for (int k = 1; k <= hits.NbPnt(); ++k)
        if (hits.WParameter(k) < best) {
            best = hits.WParameter(k);
            at = hits.Pnt(k);
        }
    return true;
}

// Laying by arc length: the direction d, xvec made square to it x, y = d x
// x and the origin; `lay` walks one point onto the loaded target.
struct ProjectionsLaying {
    gp_Vec d, x, y;
    gp_Pnt origin;
    ProjectionsLaying(const double point[3], const double direction[3], const double xvec[3])
        : d(direction[0], direction[1], direction[2]), x(xvec[0], xvec[1], xvec[2]), origin(point[0], point[1], point[2]) {
        if (!(d.Magnitude() > 1e-12) || !std::isfinite(d.Magnitude()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "zero direction");
        d.Normalize();
        x -= d * x.Dot(d);
        if (!(x.Magnitude() > 1e-9) || !std::isfinite(x.Magnitude()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the x vector is along the direction");
        x.Normalize();
        y = d.Crossed(x);
    }

    // The point at s along x and h along y from the origin starts where
    // the line through origin + h y along d first meets the target and
    // walks s along it in the plane square to y, in chords of at most
    // `step`; false when it leaves the target.
    bool lay(IntCurvesFace_ShapeIntersector& hits, const gp_Pnt& p, double step, gp_Pnt& out) const {
        const gp_Vec r(origin, p);
        const double s = r.Dot(x), h = r.Dot(y);
        gp_Pnt here;
        gp_Vec normal;
        if (!projections_hit(hits, origin.Translated(y * h), gp_Dir(d), false, here, normal)) return false;
        double walked = 0;
        gp_Vec ahead = x * (s < 0 ? -1 : 1);
        while (std::fabs(s) - walked > 1e-9) {
            gp_Vec nin = normal - y * normal.Dot(y);  // the normal within the plane
            if (!(nin.Magnitude() > 1e-12)) return false;
            nin.Normalize();
            gp_Vec t = y.Crossed(nin);
            if (t.Dot(ahead) < 0) t.Reverse();
            const double ds = std::min(step, std::fabs(s) - walked);
            gp_Pnt next;
            gp_Vec nnext;
            if (!projections_hit(hits, here.Translated(t * ds), gp_Dir(nin), true, next, nnext) ||
                next.Distance(here.Translated(t * ds)) > ds)
                return false;
            const double chord = here.Distance(next);
            if (!(chord > 1e-12)) return false;
            if (walked + chord > std::fabs(s)) {
                // The last chord is cut back to the length left.
                next = here.Translated(gp_Vec(here, next) * ((std::fabs(s) - walked) / chord));
                walked = std::fabs(s);
            } else {
                walked += chord;
            }
            ahead = gp_Vec(here, next);
            here = next;
            normal = nnext;
        }
        out = here;
        return true;
    }
};

}  // namespace

std::vector<Curve> project_curve(const Curve& c, const FaceSet& faces, ProjectionKind kind, const double v[3],
                                 bool both) {
    return guarded("projection", [&] {
        const TopoDS_Edge edge = projections_edge(c);
        const TopoDS_Compound target = projections_target(edge, faces);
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
        EngineBooleanOptions eo;
        eo.approximate = true;
        const auto section = engine_boolean(engine_section, swept, target, eo);
        if (!engine_boolean_done(*section)) return std::vector<Curve>();
        return projections_curves_of(section->Shape());
    });
}

std::vector<Curve> project_curve_sampled(const Curve& c, const FaceSet& faces,
                                         const ProjectionDirectionFn& direction, int samples) {
    return guarded("projection", [&] {
        IntCurvesFace_ShapeIntersector hits;
        bool closed = false;
        const std::vector<gp_Pnt> sampled = projections_samples(c, faces, samples, hits, closed);
        const int n = static_cast<int>(sampled.size()) - 1;
        // Each sample's point on the target, or none.
        std::vector<bool> met(n + 1, false);
        std::vector<gp_Pnt> at(n + 1);
        for (int i = 0; i <= n; ++i) met[i] = projections_ahead(hits, sampled[i], direction, at[i]);
        return projections_fit_runs(met, at, closed);
    });
}

std::vector<Curve> project_curve_by_arc_length(const Curve& c, const FaceSet& faces, const double point[3],
                                               const double direction[3], const double xvec[3], int samples) {
    return guarded("projection", [&] {
        const ProjectionsLaying lay(point, direction, xvec);
        IntCurvesFace_ShapeIntersector hits;
        bool closed = false;
        const std::vector<gp_Pnt> p = projections_samples(c, faces, samples, hits, closed);
        const int n = static_cast<int>(p.size()) - 1;
        double longest = 0;
        for (int i = 0; i <= n; ++i) longest = std::max(longest, std::fabs(gp_Vec(lay.origin, p[i]).Dot(lay.x)));
        // Steps along the target: chords of at most `step`, measured as
        // they are walked.
        const double step = std::max(longest / 256, 1e-7);
        std::vector<bool> met(n + 1, false);
        std::vector<gp_Pnt> at(n + 1);
        for (int i = 0; i <= n; ++i) met[i] = lay.lay(hits, p[i], step, at[i]);
        return projections_fit_runs(met, at, closed);
    });
}

std::vector<std::array<double, 3>> project_point(const double p[3], const FaceSet& faces, ProjectionKind kind,
                                                 const double v[3], bool both) {
    return guarded("projection", [&] {
        const gp_Pnt from(p[0], p[1], p[2]);
        const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(from).Vertex();
        const std::vector<TopoDS_Face> target = projections_faces(faces, vertex);
        std::vector<std::array<double, 3>> out;
        if (kind == projection_normal) {
            // The nearest foot of a normal through the point, over all
            // the faces (only feet inside a face count).
            double best = HUGE_VAL;
            gp_Pnt at;
            for (const TopoDS_Face& f : target) {
                BRepExtrema_ExtPF ext(vertex, f);
                if (!ext.IsDone()) continue;
                for (int k = 1; k <= ext.NbExt(); ++k)
                    if (ext.SquareDistance(k) < best) {
                        best = ext.SquareDistance(k);
                        at = ext.Point(k);
                    }
            }
            if (best < HUGE_VAL) out.push_back({at.X(), at.Y(), at.Z()});
            return out;
        }
        gp_Vec dir(v[0], v[1], v[2]);
        if (kind == projection_point) {
            dir = gp_Vec(from, gp_Pnt(v[0], v[1], v[2]));
            if (!(dir.Magnitude() > 1e-12)) return out;  // the point is the eye: no line
            both = true;
        }
        if (!(dir.Magnitude() > 1e-12) || !std::isfinite(dir.Magnitude()))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "zero direction");
        IntCurvesFace_ShapeIntersector hits;
        hits.Load(projections_compound(target), 1e-7);
        hits.Perform(gp_Lin(from, gp_Dir(dir)), both ? -1e100 : 0, 1e100);
        if (!hits.IsDone()) return out;
        // In order along the line.
        std::vector<std::pair<double, gp_Pnt>> met;
        for (int k = 1; k <= hits.NbPnt(); ++k) met.push_back({hits.WParameter(k), hits.Pnt(k)});
        std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t k = 0; k < met.size(); ++k)
            if (k == 0 || met[k].second.Distance(met[k - 1].second) > 1e-7)
                out.push_back({met[k].second.X(), met[k].second.Y(), met[k].second.Z()});
        return out;
    });
}

std::vector<std::array<double, 3>> project_point_sampled(const double p[3], const FaceSet& faces,
                                                         const ProjectionDirectionFn& direction) {
    return guarded("projection", [&] {
        const gp_Pnt from(p[0], p[1], p[2]);
        IntCurvesFace_ShapeIntersector hits;
        hits.Load(projections_compound(projections_faces(faces, BRepBuilderAPI_MakeVertex(from).Vertex())), 1e-7);
        gp_Pnt at;
        std::vector<std::array<double, 3>> out;
        if (projections_ahead(hits, from, direction, at)) out.push_back({at.X(), at.Y(), at.Z()});
        return out;
    });
}

std::vector<std::array<double, 3>> project_point_by_arc_length(const double p[3], const FaceSet& faces,
                                                               const double point[3], const double direction[3],
                                                               const double xvec[3]) {
    return guarded("projection", [&] {
        const ProjectionsLaying lay(point, direction, xvec);
        const gp_Pnt from(p[0], p[1], p[2]);
        TopoDS_Compound about;
        BRep_Builder builder;
        builder.MakeCompound(about);
        builder.Add(about, BRepBuilderAPI_MakeVertex(from).Vertex());
        builder.Add(about, BRepBuilderAPI_MakeVertex(lay.origin).Vertex());
        IntCurvesFace_ShapeIntersector hits;
        hits.Load(projections_compound(projections_faces(faces, about)), 1e-7);
        const double step = std::max(std::fabs(gp_Vec(lay.origin, from).Dot(lay.x)) / 256, 1e-7);
        gp_Pnt at;
        std::vector<std::array<double, 3>> out;
        if (lay.lay(hits, from, step, at)) out.push_back({at.X(), at.Y(), at.Z()});
        return out;
    });
}

namespace {

// The engine's section of the faces `fa` (`first`: their indices in the
// first set) with the faces `fb`, its edges with the faces they lie on.
void projections_section(const std::vector<TopoDS_Face>& fa, const std::vector<int>& first,
                         const std::vector<TopoDS_Face>& fb, std::vector<SectionCurve>* out,
                         std::vector<TopoDS_Edge>* edges) {
    EngineBooleanOptions eo;
    eo.approximate = true;
    const auto section_op = engine_boolean(engine_section, projections_compound(fa), projections_compound(fb), eo);
    // Its edges' faces, read as a section's.
    BRepAlgoAPI_Section& section = static_cast<BRepAlgoAPI_Section&>(*section_op);
    if (!engine_boolean_done(section)) return;
    for (TopExp_Explorer e(section.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        const std::vector<Curve> c = projections_curves_of(edge);
        if (c.empty()) continue;
        SectionCurve s;
        s.curve = c[0];
        TopoDS_Face on;
        if (section.HasAncestorFaceOn1(edge, on))
            for (size_t i = 0; i < fa.size(); ++i)
                if (fa[i].IsSame(on)) s.on[0] = first[i];
        if (section.HasAncestorFaceOn2(edge, on))
            for (size_t i = 0; i < fb.size(); ++i)
                if (fb[i].IsSame(on)) s.on[1] = static_cast<int>(i);
        out->push_back(s);
        edges->push_back(edge);
    }
}

// The free boundary of a set of faces: the edges of one face only (seams
// apart), as one compound.
TopoDS_Compound projections_free_edges(const std::vector<TopoDS_Face>& faces) {
    std::map<const void*, int> count;
    for (const TopoDS_Face& f : faces) {
        TopTools_IndexedMapOfShape own;
        TopExp::MapShapes(f, TopAbs_EDGE, own);
        for (int i = 1; i <= own.Extent(); ++i) ++count[own(i).TShape().get()];
    }
    TopoDS_Compound free;
    BRep_Builder builder;
    builder.MakeCompound(free);
    for (const TopoDS_Face& f : faces)
        for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (count[edge.TShape().get()] == 1 && !BRep_Tool::IsClosed(edge, f) && !BRep_Tool::Degenerated(edge))
                builder.Add(free, edge);
        }
    return free;
}

// Whether a section is whole: each end of its curves meets the end of
// another, or lies on the free boundary of a set (where a set's faces
// stop, the section may stop).  An end anywhere else means the engine lost
// part of the section.
bool projections_whole(const std::vector<TopoDS_Edge>& edges, const TopoDS_Compound& free_a,
                       const TopoDS_Compound& free_b, double tol) {
    std::vector<gp_Pnt> ends;
    for (const TopoDS_Edge& e : edges) {
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(e, v1, v2);
        if (v1.IsNull() || v2.IsNull()) return false;
        const gp_Pnt p1 = BRep_Tool::Pnt(v1), p2 = BRep_Tool::Pnt(v2);
        if (p1.Distance(p2) <= tol) continue;  // closed
        ends.push_back(p1);
        ends.push_back(p2);
    }
    for (size_t i = 0; i < ends.size(); ++i) {
        bool met = false;
        for (size_t j = 0; j < ends.size() && !met; ++j) met = j != i && ends[i].Distance(ends[j]) <= tol;
        if (met) continue;
        const TopoDS_Vertex at = BRepBuilderAPI_MakeVertex(ends[i]);
        bool on = false;
        for (const TopoDS_Compound* free : {&free_a, &free_b}) {
            if (on || !TopoDS_Iterator(*free).More()) continue;
            BRepExtrema_DistShapeShape d(at, *free);
            on = d.IsDone() && d.Value() <= tol;
        }
        if (!on) return false;
    }
    return true;
}

}  // namespace

std::vector<SectionCurve> intersect_face_sets(const FaceSet& a, const FaceSet& b) {
    return guarded("section", [&] {
        // A set's planes are sized about the faces of both sets.
        if (a.faces.empty() && b.faces.empty())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "two planes");
        std::vector<TopoDS_Face> faces;
        for (const FaceSet* set : {&a, &b})
            for (const FaceOf& f : set->faces) faces.push_back(engine_face(f.topology, f.face));
        const TopoDS_Compound about = projections_compound(faces);
        const std::vector<TopoDS_Face> fa = projections_faces(a, about);
        const std::vector<TopoDS_Face> fb = projections_faces(b, about);
        std::vector<int> first(fa.size());
        for (size_t i = 0; i < fa.size(); ++i) first[i] = static_cast<int>(i);
        std::vector<SectionCurve> out;
        std::vector<TopoDS_Edge> edges;
        projections_section(fa, first, fb, &out, &edges);
        Bnd_Box box;
        BRepBndLib::Add(about, box);
        const double tol = std::max(1e-6, 1e-7 * std::sqrt(box.SquareExtent()));
        const TopoDS_Compound free_a = projections_free_edges(fa), free_b = projections_free_edges(fb);
        if (!out.empty() && projections_whole(edges, free_a, free_b, tol)) return out;
        // The engine sometimes gives part of a section as done (an end that
        // meets nothing), or none where the faces do meet.  Then each face
        // of the first set is cut on its own; then the faces' surfaces are
        // intersected pair by pair, to the shapes' own tolerance.  A
        // section still not whole is a failure.
        const bool engine_met = !out.empty();
        if (engine_met) {
            out.clear();
            edges.clear();
            for (size_t i = 0; i < fa.size(); ++i) projections_section({fa[i]}, {first[i]}, fb, &out, &edges);
            if (projections_whole(edges, free_a, free_b, tol)) return out;
        }
        out.clear();
        edges.clear();
        // The faces' and edges' own tolerance, up to a thousandth of the
        // size (a vertex's tolerance in a file is often far too large).
        const double own = std::min(std::max({tol, faces_tolerance(fa), faces_tolerance(fb)}),
                                    std::max(tol, 1e-3 * std::sqrt(box.SquareExtent())));
        surface_section(fa, first, fb, own, &out, &edges);
        if (!engine_met && out.empty()) return out;
        if (out.empty() || !projections_whole(edges, free_a, free_b, own))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the engine gives only part of the section");
        return out;
    });
}

}  // namespace KN
