// Removal of small features (defeature.h): holes and blends found by their
// surfaces, removed by the engine's defeaturing, with the history in the
// kernel's terms.
#include "host/kernel/defeature.h"

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepTools_ReShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Torus.hxx>
#include <ElCLib.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <map>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

enum DefeatureSort { defeature_none, defeature_hole, defeature_blend };

// A face's sort and size (the hole's diameter, the blend's radius).
DefeatureSort defeature_sort(const TopoDS_Face& face, double* size) {
    BRepAdaptor_Surface s(face, Standard_True);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const double turn = u1 - u0;
    if (s.GetType() == GeomAbs_Torus) {
        *size = s.Torus().MinorRadius();
        return defeature_blend;
    }
    if (s.GetType() != GeomAbs_Cylinder) return defeature_none;
    const gp_Cylinder c = s.Cylinder();
    if (turn < 1.5 * M_PI) {
        *size = c.Radius();
        return defeature_blend;
    }
    // A hole when the face's outward normal points at the axis.
    BRepGProp_Face g(face);
    gp_Pnt p;
    gp_Vec n;
    g.Normal(0.5 * (u0 + u1), 0.5 * (v0 + v1), p, n);
    const gp_Lin axis(c.Axis());
    const gp_Pnt foot = ElCLib::Value(ElCLib::Parameter(axis, p), axis);
    if (gp_Vec(foot, p).Dot(n) >= 0) return defeature_none;  // a boss
    *size = 2 * c.Radius();
    return defeature_hole;
}

bool defeature_within(double size, double limit) { return limit > 0 && size <= limit + KN_distance_tolerance; }

void defeature_check(const std::vector<int>& faces, int count) {
    for (int i : faces)
        if (i < 0 || i >= count) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", i, count);
}

// One run of the engine; false when it could not remove the faces.
bool defeature_run(const TopologyData& d, const std::vector<int>& faces, const Options& o,
                   BRepAlgoAPI_Defeaturing* op) {
    op->SetShape(d.shape);
    op->SetRunParallel(Standard_False);
    op->SetToFillHistory(Standard_True);
    if (o.fuzzy > 0) op->SetFuzzyValue(o.fuzzy);
    TopTools_ListOfShape list;
    for (int i : faces) list.Append(d.faces(i + 1));
    op->AddFacesToRemove(list);
    op->Build();
    return op->IsDone() && !op->HasErrors() && !op->Shape().IsNull();
}

}  // namespace

std::vector<int> small_feature_faces(const Body& body, const DefeatureSpec& spec) {
    return guarded("small features", [&] {
        const TopologyData& d = engine_topology(body);
        const int n = d.faces.Extent();
        for (const std::vector<int>* v : {&spec.kept, &spec.removed, &spec.within}) defeature_check(*v, n);
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            if (std::find(spec.kept.begin(), spec.kept.end(), i) != spec.kept.end()) continue;
            bool chosen = std::find(spec.removed.begin(), spec.removed.end(), i) != spec.removed.end();
            if (!chosen && (spec.within.empty() || std::find(spec.within.begin(), spec.within.end(), i) != spec.within.end())) {
                double size = 0;
                switch (defeature_sort(TopoDS::Face(d.faces(i + 1)), &size)) {
                    case defeature_hole: chosen = defeature_within(size, spec.hole_diameter); break;
                    case defeature_blend: chosen = defeature_within(size, spec.blend_radius); break;
                    default: break;
                }
            }
            if (chosen) out.push_back(i);
        }
        return out;
    });
}

bool remove_faces_closing_loops(const Body& body, const std::vector<int>& faces, Result* out) {
    return guarded("remove faces by their loops", [&] {
        const TopologyData& d = engine_topology(body);
        if (faces.empty() || body.Kind() != body_solid) return false;
        const int nf = d.faces.Extent();
        std::vector<char> gone(static_cast<size_t>(nf), 0);
        for (int i : faces) {
            if (i < 0 || i >= nf) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", i, nf);
            gone[static_cast<size_t>(i)] = 1;
        }
        // Each kept face's loops: a loop with no edge on a face that goes
        // stays; one whose every edge lies on faces that go (an inner loop
        // only) goes; any other bound of a group is not closed by its face.
        std::vector<char> bounded(static_cast<size_t>(nf), 0);  // a face that goes meets a kept face
        std::map<int, std::vector<TopoDS_Shape>> kept_loops;     // kept face -> the loops it keeps
        for (int f = 0; f < nf; ++f) {
            if (gone[static_cast<size_t>(f)]) continue;
            const TopoDS_Face& face = TopoDS::Face(d.faces(f + 1));
            const TopoDS_Wire outer = BRepTools::OuterWire(face);
            std::vector<TopoDS_Shape> keep;
            bool changed = false;
            for (TopoDS_Iterator w(face); w.More(); w.Next()) {
                if (w.Value().ShapeType() != TopAbs_WIRE) return false;
                int edges = 0, on_gone = 0;
                for (TopoDS_Iterator e(w.Value()); e.More(); e.Next()) {
                    // Seams and degenerate edges are no edges of the body's.
                    const int k = d.edges.FindIndex(e.Value());
                    if (k == 0) continue;
                    ++edges;
                    bool meets = false;
                    for (int g : d.edge_faces[static_cast<size_t>(k - 1)])
                        if (g != f && gone[static_cast<size_t>(g)]) {
                            meets = true;
                            bounded[static_cast<size_t>(g)] = 1;
                        }
                    on_gone += meets ? 1 : 0;
                }
                if (on_gone == 0) {  // a loop of seams alone too
                    keep.push_back(w.Value());
                } else if (on_gone == edges && !w.Value().IsSame(outer)) {
                    changed = true;
                } else {
                    return false;
                }
            }
            if (changed) kept_loops[f] = std::move(keep);
        }
        // Every group must meet the faces kept (a group bounded by nothing,
        // a void's shell, is the engine's).
        std::vector<int> group(static_cast<size_t>(nf), -1);
        for (int seed : faces) {
            if (group[static_cast<size_t>(seed)] >= 0) continue;
            bool meets_kept = false;
            std::vector<int> stack = {seed};
            group[static_cast<size_t>(seed)] = seed;
            while (!stack.empty()) {
                const int f = stack.back();
                stack.pop_back();
                meets_kept = meets_kept || bounded[static_cast<size_t>(f)];
                TopTools_IndexedMapOfShape own;
                TopExp::MapShapes(d.faces(f + 1), TopAbs_EDGE, own);
                for (int e = 1; e <= own.Extent(); ++e) {
                    const int k = d.edges.FindIndex(own(e));
                    if (k == 0) continue;
                    for (int g : d.edge_faces[static_cast<size_t>(k - 1)])
                        if (gone[static_cast<size_t>(g)] && group[static_cast<size_t>(g)] < 0) {
                            group[static_cast<size_t>(g)] = seed;
                            stack.push_back(g);
                        }
                }
            }
            if (!meets_kept) return false;
        }
        // The faces rebuilt without their lost loops, the others gone.
        BRepTools_ReShape reshape;
        BRepTools_History history;
        BRep_Builder builder;
        for (auto& [f, keep] : kept_loops) {
            const TopoDS_Face& face = TopoDS::Face(d.faces(f + 1));
            TopoDS_Face closed = TopoDS::Face(face.EmptyCopied());
            for (const TopoDS_Shape& w : keep) builder.Add(closed, w);
            reshape.Replace(face, closed);
            history.AddModified(face, closed);
        }
        for (int i : faces) {
            reshape.Remove(d.faces(i + 1));
            history.Remove(d.faces(i + 1));
        }
        const TopoDS_Shape shape = reshape.Apply(d.shape);
        if (shape.IsNull()) return false;
        // Closed: every edge of the faces left bounds two of them (or one
        // twice, a seam), or is degenerate.
        TopTools_IndexedDataMapOfShapeListOfShape uses;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, uses);
        for (int e = 1; e <= uses.Extent(); ++e) {
            const TopoDS_Edge& edge = TopoDS::Edge(uses.FindKey(e));
            if (BRep_Tool::Degenerated(edge)) continue;
            const int n = uses(e).Extent();
            if (n == 2) continue;
            if (n == 1 && BRep_Tool::IsClosed(edge, TopoDS::Face(uses(e).First()))) continue;
            return false;
        }
        // The edges and vertices only the faces that went used go with them.
        TopTools_IndexedMapOfShape left_edges, left_vertices;
        TopExp::MapShapes(shape, TopAbs_EDGE, left_edges);
        TopExp::MapShapes(shape, TopAbs_VERTEX, left_vertices);
        for (int e = 1; e <= d.edges.Extent(); ++e)
            if (!left_edges.Contains(d.edges(e))) history.Remove(d.edges(e));
        for (int v = 1; v <= d.vertices.Extent(); ++v)
            if (!left_vertices.Contains(d.vertices(v))) history.Remove(d.vertices(v));
        Result r;
        r.body = engine_body(shape);
        r.bodies = {r.body};
        r.inputs.push_back(history_of(history, body, r.body));
        *out = std::move(r);
        return true;
    });
}

DefeatureOutcome defeature_small(const Body& body, const DefeatureSpec& spec, const Options& options) {
    const std::vector<int> chosen = small_feature_faces(body, spec);
    return guarded("defeature", [&] {
        const TopologyData& d = engine_topology(body);
        DefeatureOutcome out;
        // Groups that close in the faces around them go at once.
        if (!chosen.empty() && remove_faces_closing_loops(body, chosen, &out.result)) {
            out.removed_faces = chosen;
            return out;
        }
        std::vector<int> removable, failed;
        // The engine keeps (with a warning) a feature it cannot remove, and
        // with it every face of that feature's connected group: a chosen
        // face its history does not count as removed is tried again alone.
        auto removed_by = [&](BRepAlgoAPI_Defeaturing& op, int i) { return op.History()->IsRemoved(d.faces(i + 1)); };
        // The first run's result serves when it removed every chosen face.
        BRepAlgoAPI_Defeaturing all;
        bool all_removed = false;
        if (!chosen.empty()) {
            std::vector<int> retry;
            if (defeature_run(d, chosen, options, &all)) {
                for (int i : chosen) (removed_by(all, i) ? removable : retry).push_back(i);
                all_removed = retry.empty();
            } else {
                retry = chosen;
            }
            for (int i : retry) {
                BRepAlgoAPI_Defeaturing one;
                (defeature_run(d, {i}, options, &one) && removed_by(one, i) ? removable : failed).push_back(i);
            }
            std::sort(removable.begin(), removable.end());
        }
        if (!removable.empty()) {
            BRepAlgoAPI_Defeaturing again;
            BRepAlgoAPI_Defeaturing& op = all_removed ? all : again;
            if (!all_removed && !defeature_run(d, removable, options, &op)) {
                // Each removes alone but not together: none of them goes.
                failed.insert(failed.end(), removable.begin(), removable.end());
                removable.clear();
            } else {
                std::vector<int> gone;
                for (int i : removable) (removed_by(op, i) ? gone : failed).push_back(i);
                removable = gone;
                out.result.body = engine_body(op.Shape());
                out.result.inputs.push_back(history_of(*op.History(), body, out.result.body));
            }
        }
        std::sort(failed.begin(), failed.end());
        failed.erase(std::unique(failed.begin(), failed.end()), failed.end());
        if (out.result.inputs.empty()) {
            out.result.body = engine_body(d.shape);
            out.result.inputs.push_back(history_of(BRepTools_History(), body, out.result.body));
        }
        out.result.bodies = {out.result.body};
        out.removed_faces = removable;
        for (int i : failed) {
            TopTools_IndexedMapOfShape edges;
            TopExp::MapShapes(d.faces(i + 1), TopAbs_EDGE, edges);
            for (int k = 1; k <= edges.Extent(); ++k)
                if (const int e = d.edges.FindIndex(edges(k))) out.failing_edges.push_back(e - 1);
        }
        std::sort(out.failing_edges.begin(), out.failing_edges.end());
        out.failing_edges.erase(std::unique(out.failing_edges.begin(), out.failing_edges.end()), out.failing_edges.end());
        return out;
    });
}

}  // namespace KN
