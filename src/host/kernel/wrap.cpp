// Wraps (wrap.h): points sampled through the engine's mesher, hulled by
// qhull (its reentrant library), and built into a sewn polyhedral solid
// that the engine's offset grows.
#include "host/kernel/wrap.h"

extern "C" {
#include <libqhull_r/qhull_ra.h>
}

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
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

#include <algorithm>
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
        if (t.IsNull()) continue;
        const gp_Trsf tr = loc.Transformation();
        for (int i = 1; i <= t->NbNodes(); ++i) put(t->Node(i).Transformed(tr));
    }
}

TopoDS_Shape wrap_placed(const Body& body, const std::vector<std::vector<double>>& placements, size_t i) {
    const TopoDS_Shape& s = engine_shape(body);
    if (i >= placements.size() || placements[i].size() != 12) return s;
    return placed_shape(s, placements[i].data());
}

// The solid of the hull's facets.
TopoDS_Shape wrap_hull(const std::vector<double>& points) {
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
    std::vector<std::vector<gp_Pnt>> facets;
    if (code == 0) {
        facetT* facet;
        FORALLfacets {
            const gp_Dir normal(facet->normal[0], facet->normal[1], facet->normal[2]);
            std::vector<gp_Pnt> poly;
            vertexT *vertex, **vertexp;
            FOREACHvertex_(facet->vertices) poly.emplace_back(vertex->point[0], vertex->point[1], vertex->point[2]);
            // Around the centre, counter-clockwise seen from outside.
            gp_XYZ c(0, 0, 0);
            for (const gp_Pnt& p : poly) c += p.XYZ();
            c /= double(poly.size());
            const gp_Ax2 frame(gp_Pnt(c), normal);
            std::sort(poly.begin(), poly.end(), [&](const gp_Pnt& a, const gp_Pnt& b) {
                const gp_Vec va(gp_Pnt(c), a), vb(gp_Pnt(c), b);
                return std::atan2(va.Dot(frame.YDirection()), va.Dot(frame.XDirection())) <
                       std::atan2(vb.Dot(frame.YDirection()), vb.Dot(frame.XDirection()));
            });
            facets.push_back(poly);
        }
    }
    qh_freeqhull(qh, !qh_ALL);
    int curlong = 0, totlong = 0;
    qh_memfreeshort(qh, &curlong, &totlong);
    if (null_err) std::fclose(null_err);
    if (code != 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_flat, "the points span no volume (qhull %d)", code);
    BRepBuilderAPI_Sewing sew(1e-6);
    for (const std::vector<gp_Pnt>& poly : facets) {
        BRepBuilderAPI_MakePolygon wire;
        for (const gp_Pnt& p : poly) wire.Add(p);
        wire.Close();
        BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
        if (face.IsDone()) sew.Add(face.Face());
    }
    sew.Perform();
    TopoDS_Shell shell;
    for (TopExp_Explorer x(sew.SewedShape(), TopAbs_SHELL); x.More(); x.Next()) {
        shell = TopoDS::Shell(x.Current());
        break;
    }
    if (shell.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the hull's facets do not close");
    TopoDS_Solid solid = BRepBuilderAPI_MakeSolid(shell).Solid();
    BRepLib::OrientClosedSolid(solid);
    return solid;
}

bool wrap_has_faces(const TopoDS_Shape& s) {
    TopExp_Explorer x(s, TopAbs_FACE);
    return x.More();
}

// In the worker: the hull grown by numbers[0] (intersection joins), which
// must be one valid solid the right way out that holds the hull (grown) or
// lies within it (shrunk): the engine's offset of a hull of many small
// facets may crash, run on, or give an empty or inside-out shell.
Result wrap_grown_here(const Body& hull, const std::vector<double>& n, const std::vector<std::string>&,
                       const Options&) {
    return guarded("wrap", [&] {
        if (n.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a growth without its offset");
        const double offset = n[0];
        const TopoDS_Shape& solid = engine_shape(hull);
        BRepOffsetAPI_MakeOffsetShape grow;
        grow.PerformByJoin(solid, offset, 1e-7, BRepOffset_Skin, Standard_False, Standard_False, GeomAbs_Intersection);
        if (!grow.IsDone() || grow.Shape().IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the wrap cannot be grown by %g", offset);
        const TopoDS_Shape grown = engine_offset_solid(grow.Shape());
        if (grown.IsNull() || !wrap_has_faces(grown))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the grown wrap is no solid");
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
        Result r;
        r.body = engine_body(grown);
        r.bodies = {r.body};
        return r;
    });
}

const char kWrapGrowOp[] = "wrap growth";
[[maybe_unused]] const bool wrap_grow_registered = register_isolated_op(kWrapGrowOp, wrap_grown_here);

// The hull grown by `offset`, in the worker (its time limit bounds it).
TopoDS_Shape wrap_grown(const TopoDS_Shape& solid, double offset) {
    if (std::fabs(offset) <= KN_distance_tolerance) return solid;
    return engine_shape(run_isolated(kWrapGrowOp, engine_body(solid), {offset}, {}, KN_ERR_failure).body);
}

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
    for (const TopoDS_Shape& s : solids) r.bodies.push_back(engine_body(s));
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(engine_shape(r.body), TopAbs_FACE, faces);
    r.labels.assign(static_cast<size_t>(faces.Extent()), "wrap");
    for (size_t c = 0; c < solids.size(); ++c)
        for (TopExp_Explorer x(solids[c], TopAbs_FACE); x.More(); x.Next())
            if (const int i = faces.FindIndex(x.Current()))
                r.labels[size_t(i - 1)] = wrap_label(TopoDS::Face(x.Current()), c, solids.size());
    return r;
}

}  // namespace

std::vector<double> wrap_points(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                                double tolerance) {
    return guarded("wrap points", [&] {
        std::vector<double> out;
        for (size_t i = 0; i < bodies.size(); ++i) wrap_collect(wrap_placed(bodies[i], placements, i), tolerance, &out);
        return out;
    });
}

Result hull_solid(const std::vector<double>& points, double offset) {
    return guarded("hull", [&] { return wrap_result({wrap_grown(wrap_hull(points), offset)}); });
}

Result wrap_bodies(const std::vector<Body>& bodies, const std::vector<std::vector<double>>& placements,
                   double tolerance, double offset, const std::vector<TrimPlane>& splits, double split_offset) {
    return guarded("wrap", [&] {
        if (bodies.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a wrap of nothing");
        // Each cell: the bodies' parts in it and the planes (facing the
        // cell) that bound it.
        struct Cell {
            std::vector<TopoDS_Shape> parts;
            std::vector<TrimPlane> bounds;
        };
        std::vector<Cell> cells(1);
        for (size_t i = 0; i < bodies.size(); ++i) cells[0].parts.push_back(wrap_placed(bodies[i], placements, i));
        for (const TrimPlane& p : splits) {
            if (std::sqrt(p.normal[0] * p.normal[0] + p.normal[1] * p.normal[1] + p.normal[2] * p.normal[2]) <=
                KN_distance_tolerance)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a split plane without normal");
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
            TopoDS_Shape w = wrap_grown(wrap_hull(pts), offset);
            for (const TrimPlane& b : c.bounds) w = wrap_behind(w, b, split_offset / 2);
            if (wrap_has_faces(w)) solids.push_back(w);
        }
        if (solids.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_wrap_flat, "the wrap keeps nothing");
        return wrap_result(solids);
    });
}

}  // namespace KN
