// Wraps (wrap.h): points sampled through the engine's mesher, hulled by
// qhull (its reentrant library), and built into a sewn polyhedral solid
// that the engine's offset grows.
#include "host/kernel/wrap.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <ElSLib.hxx>
#include <Geom2d_Line.hxx>
#include <Precision.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <cmath>
#include <cstdio>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isolated.h"

namespace KN {
namespace {

// The points of one shape: its vertices and the nodes of its mesh.
void wrap_collect(const TopoDS_Shape& shape, double tolerance, std::vector<double>* out) {
    auto put = [&](const gp_Pnt& p) {
        out->push_back(p.X());
        out->push_back(p.Y());
        out->push_back(p.Z());
    };
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    for (int i = 1; i <= vertices.Extent(); ++i) put(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))));
    bool curved = false;
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More() && !curved; x.Next()) {
        TopLoc_Location loc;
        curved = BRep_Tool::Surface(TopoDS::Face(x.Current()), loc)->DynamicType() != STANDARD_TYPE(Geom_Plane);
    }
    for (TopExp_Explorer x(shape, TopAbs_EDGE); x.More() && !curved; x.Next()) {
        double a = 0, b = 0;
        TopLoc_Location loc;
        Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(x.Current()), loc, a, b);
        curved = !c.IsNull() && c->DynamicType() != STANDARD_TYPE(Geom_Line);
    }
    if (!curved) return;  // planar and straight: the vertices span the hull
    BRepMesh_IncrementalMesh mesh(shape, std::max(tolerance, 1e-4), Standard_False, 0.5, Standard_False);
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        TopLoc_Location loc;
        Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(x.Current()), loc);
        // A face the mesher left bare (it keeps its own failures, one of
        // memory among them) would leave its points out of the hull.
        if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a face of the wrapped body could not be sampled");
        const gp_Trsf tr = loc.Transformation();
        for (int i = 1; i <= t->NbNodes(); ++i) put(t->Node(i).Transformed(tr));
        if (out->size() / 3 > kWrapPointLimit)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_too_fine, "the sampling at %g gives more than %zu points",
                        tolerance, kWrapPointLimit);
    }
}

TopoDS_Shape wrap_placed(const Body& body, const std::vector<std::vector<double>>& placements, size_t i) {
    const TopoDS_Shape& s = engine_shape(body);
    if (i >= placements.size() || placements[i].size() != 12) return s;
    return placed_shape(s, placements[i].data());
}

// The points' hull as facets: each facet's outward normal and offset
// (normal . x + offset = 0 on its plane) and its points (indices),
// counter-clockwise seen from outside.
struct WrapFacet {
    gp_Dir normal;
    double offset = 0;
    std::vector<int> loop;
};

std::vector<WrapFacet> wrap_facets(const std::vector<double>& points) {
    const int n = static_cast<int>(points.size() / 3);
    if (n < 4) ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_flat, "%d points span no volume", n);
    qhT qh_qh;
    qhT* qh = &qh_qh;
    FILE* null_err = std::fopen("/dev/null", "w");
    QHULL_LIB_CHECK
    qh_zero(qh, null_err);
    std::vector<coordT> coords(points.begin(), points.end());
    char options[] = "qhull";
    const int code = qh_new_qhull(qh, 3, n, coords.data(), False, options, nullptr, null_err);
    std::vector<WrapFacet> facets;
    if (code == 0) {
        facetT* facet;
        FORALLfacets {
            WrapFacet f;
            f.normal = gp_Dir(facet->normal[0], facet->normal[1], facet->normal[2]);
            f.offset = facet->offset;
            vertexT *vertex, **vertexp;
            FOREACHvertex_(facet->vertices) f.loop.push_back(qh_pointid(qh, vertex->point));
            // Around the centre, counter-clockwise seen from outside.
            gp_XYZ c(0, 0, 0);
            auto at = [&](int i) { return gp_XYZ(points[3 * size_t(i)], points[3 * size_t(i) + 1], points[3 * size_t(i) + 2]); };
            for (int i : f.loop) c += at(i);
            c /= double(f.loop.size());
            const gp_Ax2 frame(gp_Pnt(c), f.normal);
            auto angle = [&](int i) {
                const gp_Vec v(at(i) - c);
                return std::atan2(v.Dot(frame.YDirection()), v.Dot(frame.XDirection()));
            };
            std::sort(f.loop.begin(), f.loop.end(), [&](int a, int b) { return angle(a) < angle(b); });
            facets.push_back(std::move(f));
        }
    }
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0, totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    if (null_err) std::fclose(null_err);
    // Points in one plane or line make the hull singular; anything else
    // (memory, precision) is the hull's own failure.
    if (code == qh_ERRsingular) ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_flat, "the points span no volume");
    if (code != 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the points could not be hulled (qhull %d)", code);
    return facets;
}

// The solid of the hull's facets, built straight from the hull's own
// topology (no sewing, whose search for matching edges took minutes on the
// tens of thousands of facets of a finely sampled sphere): one vertex per
// hull point, one straight edge per two points that bound a facet, shared
// by the two facets that meet there, each facet a planar face on its own
// plane.  Each vertex and edge carries the distance of its points from the
// planes of their facets as its tolerance.
TopoDS_Shape wrap_hull(const std::vector<double>& points) {
    const std::vector<WrapFacet> facets = wrap_facets(points);
    if (facets.size() > kWrapFacetLimit)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_too_fine, "the hull has %zu facets (at most %zu)", facets.size(),
                    kWrapFacetLimit);
    auto at = [&](int i) { return gp_Pnt(points[3 * size_t(i)], points[3 * size_t(i) + 1], points[3 * size_t(i) + 2]); };
    std::unordered_map<int, double> gap;
    for (const WrapFacet& f : facets)
        for (int i : f.loop) {
            const double d = std::fabs(gp_Vec(f.normal).Dot(gp_Vec(at(i).XYZ())) + f.offset);
            double& g = gap[i];
            g = std::max(g, d);
        }
    auto tolerance = [&](int i) { return std::max(Precision::Confusion(), 2 * gap[i]); };
    BRep_Builder b;
    std::unordered_map<int, TopoDS_Vertex> vertices;
    auto vertex = [&](int i) {
        TopoDS_Vertex& v = vertices[i];
        if (v.IsNull()) b.MakeVertex(v, at(i), tolerance(i));
        return v;
    };
    struct Use {
        TopoDS_Edge edge;
        int forward = 0, reversed = 0;
    };
    std::unordered_map<uint64_t, Use> edges;
    TopoDS_Shell shell;
    b.MakeShell(shell);
    for (const WrapFacet& f : facets) {
        if (f.loop.size() < 3) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a facet of the hull has no area");
        gp_XYZ c(0, 0, 0);
        for (int i : f.loop) c += at(i).XYZ();
        c /= double(f.loop.size());
        const gp_Pln pln(gp_Ax3(gp_Pnt(c), f.normal));
        const Handle(Geom_Plane) plane = new Geom_Plane(pln);
        TopoDS_Face face;
        double face_tol = Precision::Confusion();
        for (int i : f.loop) face_tol = std::max(face_tol, tolerance(i));
        b.MakeFace(face, plane, face_tol);
        TopoDS_Wire wire;
        b.MakeWire(wire);
        for (size_t k = 0; k < f.loop.size(); ++k) {
            const int from = f.loop[k], to = f.loop[(k + 1) % f.loop.size()];
            const int lo = std::min(from, to), hi = std::max(from, to);
            const gp_Pnt p = at(lo), q = at(hi);
            const double length = p.Distance(q);
            if (length <= Precision::Confusion())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a facet of the hull has an edge of no length");
            const double edge_tol = std::max(tolerance(lo), tolerance(hi));
            Use& u = edges[(uint64_t(uint32_t(lo)) << 32) | uint32_t(hi)];
            if (u.edge.IsNull()) {
                b.MakeEdge(u.edge, new Geom_Line(p, gp_Dir(gp_Vec(p, q))), edge_tol);
                b.Add(u.edge, vertex(lo).Oriented(TopAbs_FORWARD));
                b.Add(u.edge, vertex(hi).Oriented(TopAbs_REVERSED));
                b.Range(u.edge, 0, length);
            }
            // Its line in the plane's parameters, run at the same pace.
            double pu = 0, pv = 0, qu = 0, qv = 0;
            ElSLib::Parameters(pln, p, pu, pv);
            ElSLib::Parameters(pln, q, qu, qv);
            const gp_Vec2d along(qu - pu, qv - pv);
            if (along.Magnitude() <= Precision::Confusion() * 1e-3)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a facet of the hull stands on its edge");
            b.UpdateEdge(u.edge, new Geom2d_Line(gp_Pnt2d(pu, pv), gp_Dir2d(along)), face, edge_tol);
            if (from == lo) {
                ++u.forward;
                b.Add(wire, u.edge);
            } else {
                ++u.reversed;
                b.Add(wire, u.edge.Reversed());
            }
        }
        wire.Closed(Standard_True);
        b.Add(face, wire);
        b.Add(shell, face);
    }
    for (const auto& [key, u] : edges)
        if (u.forward != 1 || u.reversed != 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hull's facets do not close");
    shell.Closed(Standard_True);
    TopoDS_Solid solid;
    b.MakeSolid(solid);
    b.Add(solid, shell);
    return solid;
}

bool wrap_has_faces(const TopoDS_Shape& s) {
    TopExp_Explorer x(s, TopAbs_FACE);
    return x.More();
}

Result wrap_result(const std::vector<TopoDS_Shape>& solids);

// The hull grown by `offset` (intersection joins), which must be one valid
// solid the right way out that holds the hull (grown) or lies within it
// (shrunk): the engine's offset of a hull of many small facets may crash,
// run on, or give an empty or inside-out shell, so this runs only in the
// worker (isolated.h).
TopoDS_Shape wrap_grow(const TopoDS_Shape& solid, double offset) {
    if (std::fabs(offset) <= KN_distance_tolerance) return solid;
    BRepOffsetAPI_MakeOffsetShape grow;
    grow.PerformByJoin(solid, offset, 1e-7, BRepOffset_Skin, Standard_False, Standard_False, GeomAbs_Intersection);
    if (!grow.IsDone() || grow.Shape().IsNull())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the wrap cannot be grown by %g", offset);
    const TopoDS_Shape grown = engine_offset_solid(grow.Shape());
    if (grown.IsNull() || !wrap_has_faces(grown)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the grown wrap is no solid");
    if (!engine_valid(grown) || engine_inside_out(grown))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the wrap grown by %g is no valid solid", offset);
    const double before = engine_volume(solid), after = engine_volume(grown);
    const Bnd_Box was = engine_box(solid), now = engine_box(grown);
    const double margin = std::max(10 * KN_distance_tolerance, 1e-7 * std::sqrt(was.SquareExtent()));
    const bool out = offset > 0;
    if (!(after > 0) || (out ? !(after > before) : !(after < before)) ||
        !engine_box_within(out ? was : now, out ? now : was, margin))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the wrap grown by %g has volume %g against the hull's %g",
                    offset, after, before);
    return grown;
}

// In the worker: the hull of the points in `numbers` (x, y, z in turn but
// the last number, the offset) grown by the offset.
Result wrap_hull_here(const Body&, const std::vector<double>& n, const std::vector<std::string>&, const Options&) {
    return guarded("hull", [&] {
        if (n.empty() || (n.size() - 1) % 3) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a hull without its points");
        const std::vector<double> points(n.begin(), n.end() - 1);
        return wrap_result({wrap_grow(wrap_hull(points), n.back())});
    });
}

const char kHullOp[] = "hull";
[[maybe_unused]] const bool wrap_hull_registered = register_isolated_op(kHullOp, wrap_hull_here);

// What of `shape` lies on the side of the plane its normal points
// away from, beyond `gap` from it.
TopoDS_Shape wrap_behind(const TopoDS_Shape& shape, const TrimPlane& p, double gap) {
    const auto cut = engine_boolean(engine_cut, shape, engine_beyond_plane(p.origin, p.normal, gap, 1e6));
    if (!engine_boolean_done(*cut)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the wrap could not be split");
    return cut->Shape();
}

// A wrap's face labelled by the way it faces, "wrap(<x>,<y>,<z>)" of its
// outward unit normal to four places (a hull has one face each way; the
// face of a split plane is one of them), with "cell <c> " before it when
// the wrap has several cells (c in the order the split planes make them):
// a face keeps its label wherever the engine lists it.
std::string wrap_label(const TopoDS_Face& face, size_t cell, size_t cells) {
    const std::string before = cells > 1 ? "cell " + std::to_string(cell + 1) + " " : std::string();
    const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
    if (plane.IsNull()) return before + "wrap";
    gp_Dir n = plane->Pln().Axis().Direction();
    if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
    char text[96];
    double c[3] = {n.X(), n.Y(), n.Z()};
    for (double& v : c)
        if (std::fabs(v) < 5e-5) v = 0;  // no "-0.0000"
    std::snprintf(text, sizeof text, "wrap(%.4f,%.4f,%.4f)", c[0], c[1], c[2]);
    return before + text;
}

Result wrap_result(const std::vector<TopoDS_Shape>& solids) {
    Result r;
    if (solids.size() == 1) {
        r.body = engine_body(solids[0]);
    } else {
        TopoDS_Compound all;
        BRep_Builder b;
        b.MakeCompound(all);
        for (const TopoDS_Shape& s : solids) b.Add(all, s);
        r.body = engine_body(all);
    }
    // The pieces are the body's own solids, taken apart where the body is
    // read (wrap_bodies): bodies read back apart would share nothing with it.
    r.bodies = {r.body};
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(engine_shape(r.body), TopAbs_FACE, faces);
    r.labels.assign(static_cast<size_t>(faces.Extent()), "wrap");
    for (size_t c = 0; c < solids.size(); ++c)
        for (TopExp_Explorer x(solids[c], TopAbs_FACE); x.More(); x.Next())
            if (const int i = faces.FindIndex(x.Current()))
                r.labels[size_t(i - 1)] = wrap_label(TopoDS::Face(x.Current()), c, solids.size());
    return r;
}

// In the worker: the whole wrap of the parts of `parts` (a compound of the
// placed bodies, in turn); numbers: the tolerance, the offset, the split
// offset, then each split plane's origin and normal.
Result wrap_here(const Body& parts, const std::vector<double>& n, const std::vector<std::string>&, const Options&) {
    return guarded("wrap", [&] {
        if (n.size() < 3 || (n.size() - 3) % 6)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wrap without its numbers");
        const double tolerance = n[0], offset = n[1], split_offset = n[2];
        std::vector<TrimPlane> splits((n.size() - 3) / 6);
        for (size_t k = 0; k < splits.size(); ++k)
            for (int i = 0; i < 3; ++i) {
                splits[k].origin[i] = n[3 + 6 * k + size_t(i)];
                splits[k].normal[i] = n[6 + 6 * k + size_t(i)];
            }
        // Each cell: the bodies' parts in it and the planes (facing the
        // cell) that bound it.
        struct Cell {
            std::vector<TopoDS_Shape> parts;
            std::vector<TrimPlane> bounds;
        };
        std::vector<Cell> cells(1);
        for (TopoDS_Iterator it(engine_shape(parts)); it.More(); it.Next()) cells[0].parts.push_back(it.Value());
        if (cells[0].parts.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wrap of nothing");
        for (const TrimPlane& p : splits) {
            TrimPlane flipped = p;
            for (double& c : flipped.normal) c = -c;
            std::vector<Cell> next;
            for (const Cell& c : cells)
                for (const TrimPlane* side : {static_cast<const TrimPlane*>(&p), static_cast<const TrimPlane*>(&flipped)}) {
                    Cell piece;
                    piece.bounds = c.bounds;
                    piece.bounds.push_back(*side);
                    for (const TopoDS_Shape& s : c.parts) {
                        const TopoDS_Shape kept = wrap_behind(s, *side, 0);
                        if (wrap_has_faces(kept)) piece.parts.push_back(kept);
                    }
                    if (!piece.parts.empty()) next.push_back(piece);
                }
            cells.swap(next);
        }
        std::vector<TopoDS_Shape> solids;
        for (const Cell& c : cells) {
            std::vector<double> pts;
            for (const TopoDS_Shape& s : c.parts) wrap_collect(s, tolerance, &pts);
            TopoDS_Shape w = wrap_grow(wrap_hull(pts), offset);
            for (const TrimPlane& b : c.bounds) w = wrap_behind(w, b, split_offset / 2);
            if (wrap_has_faces(w)) solids.push_back(w);
        }
        if (solids.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_flat, "the wrap keeps nothing");
        return wrap_result(solids);
    });
}

const char kWrapOp[] = "wrap";
[[maybe_unused]] const bool wrap_registered = register_isolated_op(kWrapOp, wrap_here);

}  // namespace

std::vector<double> wrap_points(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                                double tolerance) {
    return guarded("wrap points", [&] {
        std::vector<double> out;
        for (size_t i = 0; i < bodies.size(); ++i) {
            wrap_collect(wrap_placed(bodies[i], placements, i), tolerance, &out);
            if (out.size() / 3 > kWrapPointLimit)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_too_fine, "more than %zu points", kWrapPointLimit);
        }
        return out;
    });
}

Result hull_solid(const std::vector<double>& points, double offset) {
    return guarded("hull", [&] {
        if (points.size() % 3) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a point without its coordinates");
        if (points.size() / 3 > kWrapPointLimit)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_too_fine, "more than %zu points", kWrapPointLimit);
        std::vector<double> numbers(points);
        numbers.push_back(offset);
        // The points travel as numbers, beside an empty body.
        TopoDS_Compound none;
        BRep_Builder().MakeCompound(none);
        return run_isolated(kHullOp, engine_body(none), numbers, {}, KN_ERR_failure);
    });
}

Result wrap_bodies(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                   double tolerance, double offset, const std::vector<TrimPlane>& splits, double split_offset) {
    return guarded("wrap", [&] {
        if (bodies.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wrap of nothing");
        std::vector<double> numbers = {tolerance, offset, split_offset};
        engine_need_finite(numbers.data(), 3, "wrap sizes");
        for (const TrimPlane& p : splits) {
            engine_need_finite(p.origin, 3, "split plane");
            engine_need_finite(p.normal, 3, "split plane");
            if (std::sqrt(p.normal[0] * p.normal[0] + p.normal[1] * p.normal[1] + p.normal[2] * p.normal[2]) <=
                KN_distance_tolerance)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a split plane without normal");
            numbers.insert(numbers.end(), p.origin, p.origin + 3);
            numbers.insert(numbers.end(), p.normal, p.normal + 3);
        }
        // The placed bodies travel to the worker as one compound, in turn.
        TopoDS_Compound parts;
        BRep_Builder b;
        b.MakeCompound(parts);
        for (size_t i = 0; i < bodies.size(); ++i) b.Add(parts, wrap_placed(bodies[i], placements, i));
        Result r = run_isolated(kWrapOp, engine_body(parts), numbers, {}, KN_ERR_failure);
        // Each cell's wrap a piece: the solids of the body, in the cells' order.
        const TopoDS_Shape& all = engine_shape(r.body);
        if (all.ShapeType() == TopAbs_COMPOUND) {
            r.bodies.clear();
            for (TopoDS_Iterator it(all); it.More(); it.Next()) r.bodies.push_back(engine_body(it.Value()));
        }
        return r;
    });
}

}  // namespace KN
