// Pockets and pads of outlines (see pocket.h).  One taper: the engine's
// draft prism feature on the body's face; a second outline: a ruled solid
// through the two outlines, cut from the body or fused to it.  Rounds of
// the floor and top edges follow in the same history.
#include "host/kernel/pocket.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepFeat_MakeDPrism.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools_History.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isolated.h"
#include "host/kernel/storage.h"

namespace KN {

namespace {

// The outline's edges in order and the wire they make.
TopoDS_Wire pocket_wire(const std::vector<Curve>& curves, const std::vector<bool>& reversed,
                        std::vector<TopoDS_Edge>* edges) {
    if (curves.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an outline of no curve");
    BRepBuilderAPI_MakeWire wire;
    for (size_t i = 0; i < curves.size(); ++i) {
        const Range r = ask_range(curves[i]);
        TopoDS_Edge e = BRepBuilderAPI_MakeEdge(engine_curve_of(curves[i]), r.start, r.end);
        if (i < reversed.size() && reversed[i]) e.Reverse();
        wire.Add(e);
        if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "outline curves that do not chain");
        edges->push_back(TopoDS::Edge(wire.Edge()));
    }
    TopoDS_Wire w = wire.Wire();
    if (!w.Closed()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an outline that is not closed");
    return w;
}

// The result faces of a list of shapes the operation gave for one input
// shape, in the result's numbering.
void pocket_mark(const TopTools_ListOfShape& made, const TopologyData& out, const std::string& label,
                 std::vector<std::string>* labels) {
    for (const TopoDS_Shape& s : made) {
        if (s.ShapeType() != TopAbs_FACE) continue;
        const int k = out.faces.FindIndex(s);
        if (k > 0 && (*labels)[k - 1].empty()) (*labels)[k - 1] = label;
    }
}

TopTools_ListOfShape pocket_list(const TopoDS_Shape& s) {
    TopTools_ListOfShape l;
    l.Append(s);
    return l;
}

double pocket_edge_length(const TopoDS_Edge& e) {
    BRepAdaptor_Curve c(e);
    return GCPnts_AbscissaPoint::Length(c);
}

}  // namespace

namespace {
Result pocket_here(const Body& body, const Pocket& p) {
    return guarded("pocket", [&] {
        if (body.Kind() != body_solid) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket needs a solid");
        if (!(std::isfinite(p.height) && p.height > KN_distance_tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket of height %g", p.height);
        if (!(std::isfinite(p.taper) && std::fabs(p.taper) < 89))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a taper of %g degrees", p.taper);
        for (double r : {p.floor_radius, p.top_radius})
            if (!(std::isfinite(r) && r >= 0))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket radius of %g", r);
        const TopoDS_Shape& base = engine_shape(body);
        const TopologyData& d = engine_topology(body);
        std::vector<TopoDS_Edge> edges;
        const TopoDS_Wire top = pocket_wire(p.outline, p.reversed, &edges);
        const gp_Dir n(p.normal[0], p.normal[1], p.normal[2]);

        BRepTools_History history;
        TopoDS_Shape shape;
        // Per outline curve, the faces it made in the shape now.
        std::vector<TopTools_ListOfShape> walls(edges.size());
        TopTools_ListOfShape caps;
        if (p.bottom.empty()) {
            if (p.face < 0 || p.face >= d.faces.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no face for the outline");
            BRepBuilderAPI_MakeFace mf(top, Standard_True);
            if (!mf.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an outline that is not planar");
            TopoDS_Face profile = mf.Face();
            // The profile's normal along the outward normal.
            BRepAdaptor_Surface ps(profile);
            gp_Dir pn = ps.Plane().Axis().Direction();
            if (profile.Orientation() == TopAbs_REVERSED) pn.Reverse();
            const bool along = pn.Dot(n) > 0;
            const double sense = along ? 1.0 : -1.0;
            const double angle = p.taper * M_PI / 180.0;
            const double height = p.fuse ? p.height : -p.height;
            BRepFeat_MakeDPrism prism(base, profile, TopoDS::Face(d.faces(p.face + 1)), p.fuse ? angle : -angle,
                                      p.fuse ? 1 : 0, Standard_True);
            prism.Perform(sense * height);
            if (!prism.IsDone() || prism.Shape().IsNull())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the engine could not make the pocket");
            shape = prism.Shape();
            history.Merge(BRepTools_History(pocket_list(base), prism));
            for (size_t i = 0; i < edges.size(); ++i) {
                for (TopExp_Explorer x(profile, TopAbs_EDGE); x.More(); x.Next())
                    if (x.Current().IsSame(edges[i])) walls[i] = prism.Generated(x.Current());
            }
        } else {
            std::vector<TopoDS_Edge> bottom_edges;
            const TopoDS_Wire bottom = pocket_wire(p.bottom, p.bottom_reversed, &bottom_edges);
            if (bottom_edges.size() != edges.size())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "outlines of %zu and %zu curves", edges.size(),
                            bottom_edges.size());
            BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
            loft.AddWire(top);
            loft.AddWire(bottom);
            loft.CheckCompatibility(Standard_False);
            loft.Build();
            if (!loft.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the engine could not rule the outlines");
            TopoDS_Shape tool = loft.Shape();
            std::vector<TopoDS_Shape> tool_walls(edges.size());
            for (size_t i = 0; i < edges.size(); ++i) tool_walls[i] = loft.GeneratedFace(edges[i]);
            const auto op = engine_boolean(p.fuse ? engine_fuse : engine_cut, base, tool);
            if (!engine_boolean_done(*op))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the engine could not combine the pocket");
            shape = op->Shape();
            history.Merge(BRepTools_History(pocket_list(base), *op));
            for (size_t i = 0; i < edges.size(); ++i)
                if (!tool_walls[i].IsNull()) {
                    walls[i] = op->Modified(tool_walls[i]);
                    if (walls[i].IsEmpty() && !op->IsDeleted(tool_walls[i])) walls[i].Append(tool_walls[i]);
                }
            const TopoDS_Shape last = loft.LastShape();
            if (!last.IsNull())
                for (TopExp_Explorer x(last, TopAbs_FACE); x.More(); x.Next()) {
                    const TopTools_ListOfShape& m = op->Modified(x.Current());
                    if (m.IsEmpty() && !op->IsDeleted(x.Current())) caps.Append(x.Current());
                    for (const TopoDS_Shape& s : m) caps.Append(s);
                }
        }

        // Labels of the shape's new faces.
        auto labels_of = [&](const TopoDS_Shape& s, const BRepTools_History& h) {
            TopologyData td;
            TopExp::MapShapes(s, TopAbs_FACE, td.faces);
            std::vector<std::string> labels(td.faces.Extent());
            std::vector<bool> old(td.faces.Extent(), false);
            for (int i = 1; i <= d.faces.Extent(); ++i) {
                const TopoDS_Shape& f = d.faces(i);
                if (h.IsRemoved(f)) continue;
                const TopTools_ListOfShape& m = h.Modified(f);
                if (m.IsEmpty()) {
                    const int k = td.faces.FindIndex(f);
                    if (k > 0) old[k - 1] = true;
                }
                for (const TopoDS_Shape& x : m) {
                    const int k = td.faces.FindIndex(x);
                    if (k > 0) old[k - 1] = true;
                }
            }
            return std::make_pair(labels, old);
        };
        auto [labels, old] = labels_of(shape, history);
        {
            TopTools_IndexedMapOfShape faces;
            TopExp::MapShapes(shape, TopAbs_FACE, faces);
            TopologyData td;
            td.faces = faces;
            for (size_t i = 0; i < walls.size(); ++i)
                pocket_mark(walls[i], td, "wall " + std::to_string(i < p.numbers.size() ? p.numbers[i] : int(i) + 1),
                            &labels);
            pocket_mark(caps, td, p.fuse ? "top" : "floor", &labels);
            for (int k = 0; k < faces.Extent(); ++k)
                if (labels[k].empty() && !old[k]) labels[k] = p.fuse ? "top" : "floor";
        }

        // Rounds: the floor's edges, and the edges between walls and the
        // body's own faces.
        if (p.floor_radius > 0 || p.top_radius > 0) {
            TopTools_IndexedMapOfShape faces;
            TopExp::MapShapes(shape, TopAbs_FACE, faces);
            TopTools_IndexedDataMapOfShapeListOfShape edge_faces;
            TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edge_faces);
            const auto& named = labels;  // a lambda captures no structured binding before C++20
            auto is_wall = [&](int k) { return named[k].rfind("wall ", 0) == 0; };
            auto is_cap = [&](int k) { return named[k] == "floor" || named[k] == "top"; };
            BRepFilletAPI_MakeFillet fillet(shape);
            int added = 0;
            for (int e = 1; e <= edge_faces.Extent(); ++e) {
                const TopTools_ListOfShape& around = edge_faces(e);
                if (around.Extent() != 2) continue;
                const int a = faces.FindIndex(around.First()) - 1, b = faces.FindIndex(around.Last()) - 1;
                if (a < 0 || b < 0 || a == b) continue;
                const bool wall_a = is_wall(a), wall_b = is_wall(b);
                if (!wall_a && !wall_b) continue;
                const int other = wall_a ? b : a;
                double r = 0;
                if (is_cap(other)) r = p.floor_radius;
                else if (old[other]) r = p.top_radius;
                if (r > 0) {
                    fillet.Add(r, TopoDS::Edge(edge_faces.FindKey(e)));
                    ++added;
                }
            }
            if (added) {
                fillet.Build();
                if (!fillet.IsDone() || fillet.Shape().IsNull())
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_blend, "the engine could not round the pocket");
                // Labels carried through the rounds, and the rounds named
                // after the wall they run along.
                TopTools_IndexedMapOfShape after;
                const TopoDS_Shape rounded = fillet.Shape();
                TopExp::MapShapes(rounded, TopAbs_FACE, after);
                std::vector<std::string> next(after.Extent());
                std::vector<bool> next_old(after.Extent(), false);
                for (int k = 0; k < faces.Extent(); ++k) {
                    const TopoDS_Shape& f = faces(k + 1);
                    TopTools_ListOfShape m = fillet.Modified(f);
                    if (m.IsEmpty() && !fillet.IsDeleted(f)) m.Append(f);
                    for (const TopoDS_Shape& x : m) {
                        const int j = after.FindIndex(x);
                        if (j > 0) {
                            next[j - 1] = labels[k];
                            next_old[j - 1] = old[k];
                        }
                    }
                }
                TopTools_IndexedDataMapOfShapeListOfShape after_edges;
                TopExp::MapShapesAndAncestors(rounded, TopAbs_EDGE, TopAbs_FACE, after_edges);
                std::map<std::string, int> used;
                for (int j = 0; j < after.Extent(); ++j) {
                    if (!next[j].empty() || next_old[j]) continue;
                    // A round: the wall it shares the longest edge with, and
                    // whether it also meets the floor.
                    std::string wall;
                    double longest = -1;
                    bool floor = false;
                    for (TopExp_Explorer x(after(j + 1), TopAbs_EDGE); x.More(); x.Next()) {
                        const int ei = after_edges.FindIndex(x.Current());
                        if (ei <= 0) continue;
                        for (const TopoDS_Shape& g : after_edges(ei)) {
                            const int gi = after.FindIndex(g) - 1;
                            if (gi < 0 || gi == j) continue;
                            if (next[gi] == "floor" || next[gi] == "top") floor = true;
                            if (next[gi].rfind("wall ", 0) == 0) {
                                const double len = pocket_edge_length(TopoDS::Edge(x.Current()));
                                if (len > longest) {
                                    longest = len;
                                    wall = next[gi].substr(5);
                                }
                            }
                        }
                    }
                    std::string l = (floor ? "floor blend " : "top blend ") + (wall.empty() ? std::string("0") : wall);
                    if (int n = used[l]++) l += " (" + std::to_string(n + 1) + ")";
                    next[j] = l;
                }
                history.Merge(BRepTools_History(pocket_list(shape), fillet));
                shape = rounded;
                labels = std::move(next);
            }
        }
        Result r;
        r.body = engine_body(shape);
        r.bodies.push_back(r.body);
        r.inputs.push_back(history_of(history, body, r.body));
        const TopologyData& out = engine_topology(r.body);
        // Labels in the result's numbering (the same shape, mapped anew).
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        r.labels.assign(out.faces.Extent(), std::string());
        for (int k = 0; k < faces.Extent() && k < int(labels.size()); ++k) {
            const int j = out.faces.FindIndex(faces(k + 1));
            if (j > 0) r.labels[j - 1] = labels[k];
        }
        return r;
    });
}

// The pocket's numbers: the face, the normal, the height, the taper, 1 a
// pad, the two radii, then the outline's count and its curves' senses, the
// walls' numbers' count and the numbers, the bottom's count and its
// curves' senses; texts: the outline's curves, then the bottom's, in the
// kernel's own form.
Result pocket_job(const Body& body, const std::vector<double>& n, const std::vector<std::string>& texts,
                  const Options&) {
    size_t at = 0;
    auto next = [&]() {
        if (at >= n.size()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket's numbers do not fit");
        return n[at++];
    };
    auto count = [&]() {
        const double c = next();
        if (!(c >= 0) || c > double(n.size())) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket's count");
        return size_t(c);
    };
    Pocket p;
    p.face = int(next());
    for (double& v : p.normal) v = next();
    p.height = next();
    p.taper = next();
    p.fuse = next() != 0;
    p.floor_radius = next();
    p.top_radius = next();
    const size_t outline = count();
    for (size_t i = 0; i < outline; ++i) p.reversed.push_back(next() != 0);
    const size_t numbers = count();
    for (size_t i = 0; i < numbers; ++i) p.numbers.push_back(int(next()));
    const size_t bottom = count();
    for (size_t i = 0; i < bottom; ++i) p.bottom_reversed.push_back(next() != 0);
    if (texts.size() != outline + bottom)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a pocket's curves do not fit");
    for (size_t i = 0; i < texts.size(); ++i) (i < outline ? p.outline : p.bottom).push_back(read_curve(texts[i]));
    return pocket_here(body, p);
}

const char kPocketOp[] = "pocket";
[[maybe_unused]] const bool pocket_registered = register_isolated_op(kPocketOp, pocket_job);
}  // namespace

// A pocket with rounds calls the engine's fillet, which crashes on some
// valid solids: it runs in the worker, as every blend.  One without runs
// here.
Result pocket(const Body& body, const Pocket& p, const Options& options) {
    if (!(p.floor_radius > 0) && !(p.top_radius > 0)) return pocket_here(body, p);
    return guarded("pocket", [&] {
        // A curve without its sense runs from start to end.
        auto senses = [](const std::vector<bool>& r, size_t count, std::vector<double>* n) {
            n->push_back(double(count));
            for (size_t i = 0; i < count; ++i) n->push_back(i < r.size() && r[i] ? 1 : 0);
        };
        std::vector<double> n = {double(p.face), p.normal[0], p.normal[1], p.normal[2], p.height, p.taper,
                                 p.fuse ? 1.0 : 0.0, p.floor_radius, p.top_radius};
        senses(p.reversed, p.outline.size(), &n);
        n.push_back(double(p.numbers.size()));
        for (int k : p.numbers) n.push_back(k);
        senses(p.bottom_reversed, p.bottom.size(), &n);
        std::vector<std::string> texts;
        for (const Curve& c : p.outline) texts.push_back(write_curve(c));
        for (const Curve& c : p.bottom) texts.push_back(write_curve(c));
        return run_isolated(kPocketOp, body, n, options, KN_ERR_failure, texts);
    });
}

}  // namespace KN
