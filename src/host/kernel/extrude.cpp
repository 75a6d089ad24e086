// Extrusions of profiles of curves: the curves chained into outlines, the
// closed ones nested into faces with holes (or the open ones kept as
// wires, for sheets), offset into a thin wall when asked, then swept: a
// prism between the limits (drafted when asked), a long prism split by the
// bounds, or a pipe along a path.
#include "host/kernel/extrude.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <LocOpe_DPrism.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <deque>
#include <functional>

#include "host/kernel/bounded.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

struct ExtrPiece {
    TopoDS_Edge edge;
    gp_Pnt a, b;
};

std::vector<ExtrPiece> extr_pieces(const std::vector<Curve>& curves) {
    std::vector<ExtrPiece> out;
    for (const Curve& c : curves) {
        const Handle(Geom_Curve)& g = engine_curve_of(c);
        BRepBuilderAPI_MakeEdge e(g, g->FirstParameter(), g->LastParameter());
        if (!e.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a profile curve makes no edge");
        out.push_back({e.Edge(), g->Value(g->FirstParameter()), g->Value(g->LastParameter())});
    }
    return out;
}

// The chains of the pieces: each grown at both ends from the first unused
// piece, in chain order.
std::vector<std::vector<int>> extr_chains(const std::vector<ExtrPiece>& p) {
    const double tol = KN_distance_tolerance;
    std::vector<bool> used(p.size(), false);
    std::vector<std::vector<int>> out;
    for (size_t first = 0; first < p.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        std::deque<int> chain = {static_cast<int>(first)};
        gp_Pnt head = p[first].a, tail = p[first].b;
        for (bool grown = head.Distance(tail) > tol; grown;) {
            grown = false;
            for (size_t j = 0; j < p.size() && head.Distance(tail) > tol; ++j) {
                if (used[j]) continue;
                if (p[j].a.Distance(tail) <= tol || p[j].b.Distance(tail) <= tol) {
                    tail = p[j].a.Distance(tail) <= tol ? p[j].b : p[j].a;
                    chain.push_back(static_cast<int>(j));
                } else if (p[j].a.Distance(head) <= tol || p[j].b.Distance(head) <= tol) {
                    head = p[j].a.Distance(head) <= tol ? p[j].b : p[j].a;
                    chain.push_front(static_cast<int>(j));
                } else {
                    continue;
                }
                used[j] = true;
                grown = true;
            }
        }
        out.emplace_back(chain.begin(), chain.end());
    }
    return out;
}

// A chain's wire, each edge with its label.
struct ExtrWire {
    TopoDS_Wire wire;
    std::vector<std::pair<TopoDS_Edge, std::string>> edges;
    bool closed = false;
};

ExtrWire extr_wire(const std::vector<ExtrPiece>& p, const std::vector<int>& chain,
                   const std::vector<std::string>& labels) {
    BRepBuilderAPI_MakeWire wire;
    ExtrWire w;
    for (int i : chain) {
        wire.Add(p[i].edge);
        if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile curves do not join");
        w.edges.emplace_back(wire.Edge(), labels.empty() ? std::string() : labels[i]);
    }
    w.wire = wire.Wire();
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(w.wire, v1, v2);
    w.closed = BRep_Tool::IsClosed(w.wire) ||
               (!v1.IsNull() && !v2.IsNull() &&
                BRep_Tool::Pnt(v1).Distance(BRep_Tool::Pnt(v2)) <= KN_distance_tolerance);
    return w;
}

// The face of a closed wire on the plane, the wire run so that the face
// is its inside (positive area).
TopoDS_Face extr_face(const gp_Pln& pl, const TopoDS_Wire& w) {
    BRepBuilderAPI_MakeFace f(pl, w, Standard_True);
    if (!f.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is not a planar loop");
    if (engine_area(f.Face()) > 0) return f.Face();
    BRepBuilderAPI_MakeFace r(pl, TopoDS::Wire(w.Reversed()), Standard_True);
    if (!r.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is not a planar loop");
    return r.Face();
}

// The face with a hole of the wire: the wire run against the way it
// bounds a face of its own on the plane.
TopoDS_Face extr_with_hole(const gp_Pln& pl, const TopoDS_Face& face, const TopoDS_Wire& w) {
    const TopoDS_Wire run = BRepTools::OuterWire(extr_face(pl, w));
    BRepBuilderAPI_MakeFace with(face);
    with.Add(TopoDS::Wire(run.Reversed()));
    if (!with.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a hole of the profile");
    return with.Face();
}

// A point inside an edge.
gp_Pnt extr_mid(const TopoDS_Edge& e) {
    BRepAdaptor_Curve c(e);
    return c.Value((c.FirstParameter() + c.LastParameter()) / 2);
}

// Closed wires in the plane `pl` (its normal the side the faces face) as
// faces: a wire inside a face is a hole in it, a wire inside a hole a face
// of its own.
std::vector<TopoDS_Face> extr_regions(const gp_Pln& pl, std::vector<TopoDS_Wire> wires) {
    std::vector<std::pair<double, TopoDS_Wire>> by_area;
    for (const TopoDS_Wire& w : wires) {
        const double a = engine_area(extr_face(pl, w));
        if (a <= KN_distance_tolerance * KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "an outline bounds no area");
        by_area.emplace_back(a, w);
    }
    std::stable_sort(by_area.begin(), by_area.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<TopoDS_Face> regions;
    for (const auto& [area, w] : by_area) {
        const gp_Pnt inside = extr_mid(TopoDS::Edge(TopExp_Explorer(w, TopAbs_EDGE).Current()));
        bool hole = false;
        for (TopoDS_Face& r : regions) {
            BRepClass_FaceClassifier c(r, inside, KN_distance_tolerance);
            if (c.State() != TopAbs_IN) continue;
            r = extr_with_hole(pl, r, w);
            hole = true;
            break;
        }
        if (!hole) regions.push_back(extr_face(pl, w));
    }
    return regions;
}

TopoDS_Shape extr_compound(const std::vector<TopoDS_Shape>& shapes) {
    if (shapes.size() == 1) return shapes[0];
    TopoDS_Compound c;
    BRep_Builder b;
    b.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) b.Add(c, s);
    return c;
}

// A face (or faces) offset outward by `d` in the plane (0: itself); a null
// shape when an inward offset leaves nothing.
TopoDS_Shape extr_offset_face(const gp_Pln& pl, const TopoDS_Face& face, double d) {
    if (std::fabs(d) <= 1e-12) return face;
    BRepOffsetAPI_MakeOffset mo(face, GeomAbs_Arc);
    mo.Perform(d);
    if (!mo.IsDone()) {
        if (d < 0) return TopoDS_Shape();
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile cannot be offset by %g", d);
    }
    std::vector<TopoDS_Wire> wires;
    for (TopExp_Explorer x(mo.Shape(), TopAbs_WIRE); x.More(); x.Next()) wires.push_back(TopoDS::Wire(x.Current()));
    if (wires.empty()) return TopoDS_Shape();
    std::vector<TopoDS_Shape> faces;
    for (const TopoDS_Face& f : extr_regions(pl, wires)) faces.push_back(f);
    return extr_compound(faces);
}

// Whether a face taken in by `inset` all round leaves nothing.
bool extr_draft_closes(const TopoDS_Face& face, double inset) {
    try {
        const gp_Pln pl = BRepAdaptor_Surface(face, Standard_False).Plane();
        const TopoDS_Shape rest = extr_offset_face(pl, face, -inset);
        return rest.IsNull() || !(engine_area(rest) > KN_distance_tolerance * KN_distance_tolerance) ||
               engine_area(rest) > engine_area(face);
    } catch (const TRX::Error::Exception&) {
        return true;
    } catch (const Standard_Failure&) {
        return true;
    }
}

struct ExtrProfile {
    TopoDS_Shape shape;  // faces (closed outlines) or wires (open ones)
    std::vector<std::pair<TopoDS_Edge, std::string>> edges;
    bool open = false;
    gp_Pln plane;  // of closed outlines, its normal along the sweep
};

// The label of a wall edge of an offset profile: the nearest profile curve's,
// and on which offset it lies.
std::string extr_offset_label(const TopoDS_Edge& e, const std::vector<ExtrWire>& wires, double lo, double hi) {
    const gp_Pnt m = extr_mid(e);
    double best = 1e300;
    std::string label;
    for (const ExtrWire& w : wires)
        for (const auto& [edge, l] : w.edges) {
            double first, last;
            Handle(Geom_Curve) g = BRep_Tool::Curve(edge, first, last);
            GeomAPI_ProjectPointOnCurve proj(m, g, first, last);
            double d = std::min(m.Distance(g->Value(first)), m.Distance(g->Value(last)));
            if (proj.NbPoints() > 0) d = std::min(d, proj.LowerDistance());
            if (d < best) {
                best = d;
                label = l;
            }
        }
    return label + (std::fabs(best - std::fabs(hi)) <= std::fabs(best - std::fabs(lo)) ? " outer" : " inner");
}

// The open chains of the profile offset to the left of their runs (seen
// along `normal`) into walls between the two distances.
std::vector<TopoDS_Shape> extr_open_walls(const std::vector<Curve>& curves, const std::vector<std::vector<int>>& chains,
                                          double lo, double hi, const double normal[3]) {
    std::vector<TopoDS_Shape> faces;
    for (const std::vector<int>& chain : chains) {
        std::vector<Curve> run;
        for (int i : chain) run.push_back(curves[i]);
        std::vector<Curve> all = offset_chain(run, lo, offset_corner_sharp, normal);
        const std::vector<Curve> far = offset_chain(run, hi, offset_corner_sharp, normal);
        // The ends of the two offsets joined, nearest to nearest.
        auto ends = [](const std::vector<Curve>& cs) {
            std::vector<gp_Pnt> e;
            for (const Curve& c : cs) {
                const Handle(Geom_Curve)& g = engine_curve_of(c);
                e.push_back(g->Value(g->FirstParameter()));
                e.push_back(g->Value(g->LastParameter()));
            }
            std::vector<gp_Pnt> out;
            for (size_t i = 0; i < e.size(); ++i) {
                int same = 0;
                for (size_t j = 0; j < e.size(); ++j)
                    if (e[i].Distance(e[j]) <= KN_distance_tolerance) ++same;
                if (same == 1) out.push_back(e[i]);
            }
            return out;
        };
        const std::vector<gp_Pnt> a = ends(all), b = ends(far);
        if (a.size() != 2 || b.size() != 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offsets of an open outline do not chain");
        const bool straight = a[0].Distance(b[0]) + a[1].Distance(b[1]) <= a[0].Distance(b[1]) + a[1].Distance(b[0]);
        all.insert(all.end(), far.begin(), far.end());
        for (int k = 0; k < 2; ++k) {
            const gp_Pnt& p = a[k];
            const gp_Pnt& q = straight ? b[k] : b[1 - k];
            if (p.Distance(q) <= KN_distance_tolerance)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offsets leave no wall");
            all.push_back(engine_curve(Handle(Geom_Curve)(GC_MakeSegment(p, q).Value())));
        }
        const std::vector<ExtrPiece> pieces = extr_pieces(all);
        const std::vector<std::vector<int>> loop = extr_chains(pieces);
        if (loop.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offset wall does not close");
        const ExtrWire w = extr_wire(pieces, loop[0], {});
        if (!w.closed) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offset wall does not close");
        BRepBuilderAPI_MakeFace f(w.wire, Standard_True);
        if (!f.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offset wall is not planar");
        BRepAdaptor_Surface plane(f.Face(), Standard_False);
        faces.push_back(extr_face(plane.Plane(), w.wire));
    }
    return faces;
}

ExtrProfile extr_profile(const ExtrudeSpec& s, const gp_Dir& along) {
    const std::vector<ExtrPiece> pieces = extr_pieces(s.curves);
    const std::vector<std::vector<int>> chains = extr_chains(pieces);
    std::vector<ExtrWire> wires;
    for (const std::vector<int>& c : chains) wires.push_back(extr_wire(pieces, c, s.labels));
    size_t closed = 0;
    for (const ExtrWire& w : wires) closed += w.closed ? 1 : 0;
    if (closed != 0 && closed != wires.size())
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile has closed and open outlines");
    ExtrProfile out;
    out.open = closed == 0;
    const double lo = std::min(s.offsets[0], s.offsets[1]), hi = std::max(s.offsets[0], s.offsets[1]);
    const bool offset = hi - lo > KN_distance_tolerance;
    if (!offset && std::fabs(hi - lo) > 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "offsets %g and %g leave no wall", lo, hi);
    std::vector<TopoDS_Shape> parts;
    if (out.open) {
        if (offset) {
            const double normal[3] = {along.X(), along.Y(), along.Z()};
            parts = extr_open_walls(s.curves, chains, lo, hi, normal);
            out.open = false;
            gp_Ax3 ax = BRepAdaptor_Surface(TopoDS::Face(parts[0]), Standard_False).Plane().Position();
            if (gp_Vec(ax.Direction()).Dot(gp_Vec(along)) < 0) ax.ZReverse();
            out.plane = gp_Pln(ax);
        } else {
            for (const ExtrWire& w : wires) parts.push_back(w.wire);
        }
    } else {
        // One plane for all outlines, its normal running with the sweep.
        BRepBuilderAPI_MakeFace first(wires[0].wire, Standard_True);
        if (!first.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is not a planar loop");
        BRepAdaptor_Surface surf(first.Face(), Standard_False);
        if (surf.GetType() != GeomAbs_Plane)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile is not a planar loop");
        gp_Ax3 ax = surf.Plane().Position();
        if (gp_Vec(ax.Direction()).Dot(gp_Vec(along)) < 0) ax.ZReverse();
        out.plane = gp_Pln(ax);
        std::vector<TopoDS_Wire> ws;
        for (const ExtrWire& w : wires) {
            for (TopExp_Explorer v(w.wire, TopAbs_VERTEX); v.More(); v.Next())
                if (out.plane.Distance(BRep_Tool::Pnt(TopoDS::Vertex(v.Current()))) > KN_distance_tolerance)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the outlines are not in one plane");
            ws.push_back(w.wire);
        }
        for (const TopoDS_Face& f : extr_regions(out.plane, ws)) {
            if (!offset) {
                parts.push_back(f);
                continue;
            }
            const TopoDS_Shape outer = extr_offset_face(out.plane, f, hi);
            const TopoDS_Shape inner = extr_offset_face(out.plane, f, lo);
            if (outer.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offsets leave no wall");
            TopoDS_Shape wall = outer;
            if (!inner.IsNull()) {
                const auto cut = engine_boolean(engine_cut, outer, inner);
                if (!engine_boolean_done(*cut)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the offset wall");
                wall = cut->Shape();
            }
            for (TopExp_Explorer x(wall, TopAbs_FACE); x.More(); x.Next()) parts.push_back(x.Current());
        }
    }
    out.shape = extr_compound(parts);
    if (offset) {
        if (parts.empty() || !(engine_area(out.shape) > KN_distance_tolerance * KN_distance_tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the offsets leave no wall");
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(out.shape, TopAbs_EDGE, edges);
        for (int i = 1; i <= edges.Extent(); ++i)
            out.edges.emplace_back(TopoDS::Edge(edges(i)), extr_offset_label(TopoDS::Edge(edges(i)), wires, lo, hi));
    } else {
        for (const ExtrWire& w : wires) out.edges.insert(out.edges.end(), w.edges.begin(), w.edges.end());
    }
    return out;
}

// The result: each face labelled by the first of `by_face` it is (or was
// made from), else `otherwise`.
Result extr_made(const TopoDS_Shape& shape, const std::vector<std::pair<TopoDS_Shape, std::string>>& by_face,
                 const std::function<std::string(const TopoDS_Face&)>& otherwise) {
    Result r;
    r.body = engine_body(shape);
    r.bodies = {r.body};
    const TopologyData& d = engine_topology(r.body);
    for (int i = 1; i <= d.faces.Extent(); ++i) {
        const TopoDS_Face& f = TopoDS::Face(d.faces(i));
        std::string label;
        bool found = false;
        for (const auto& [g, l] : by_face)
            if (g.IsSame(f)) {
                label = l;
                found = true;
                break;
            }
        r.labels.push_back(found ? label : otherwise(f));
    }
    return r;
}

TopoDS_Shape extr_moved(const TopoDS_Shape& s, const gp_Vec& v, ExtrProfile* p) {
    gp_Trsf move;
    move.SetTranslation(v);
    BRepBuilderAPI_Transform moved(s, move, Standard_False);
    for (auto& [edge, label] : p->edges) edge = TopoDS::Edge(moved.ModifiedShape(edge));
    return moved.Shape();
}

std::vector<std::pair<TopoDS_Shape, std::string>> extr_walls(const ExtrProfile& p,
                                                             const std::function<const TopTools_ListOfShape&(const TopoDS_Shape&)>& generated) {
    std::vector<std::pair<TopoDS_Shape, std::string>> out;
    for (const auto& [edge, label] : p.edges)
        for (const TopoDS_Shape& g : generated(edge))
            if (g.ShapeType() == TopAbs_FACE) out.emplace_back(g, label);
    return out;
}

void extr_add_faces(const TopoDS_Shape& s, const std::string& label,
                    std::vector<std::pair<TopoDS_Shape, std::string>>* out) {
    for (TopExp_Explorer x(s, TopAbs_FACE); x.More(); x.Next()) out->emplace_back(x.Current(), label);
}

// The extrusion as a prism long enough to pass every bound, cut to them.
Result extr_bounded(const ExtrudeSpec& s, ExtrProfile& p, const gp_Dir& dir) {
    if (s.bounds.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no bound to trim to");
    Bnd_Box box;
    BRepBndLib::Add(p.shape, box);
    for (const ExtrudeBound& b : s.bounds) BRepBndLib::Add(bound_shape(b), box);
    const double reach = std::sqrt(box.SquareExtent()) * 2 + std::fabs(s.start) + 1;
    const bool between = s.extent == extrude_between;
    const double from = between ? -reach : s.start;
    const double length = between ? 2 * reach : reach;
    const TopoDS_Shape base = extr_moved(p.shape, gp_Vec(dir) * from, &p);
    BRepPrimAPI_MakePrism prism(base, gp_Vec(dir) * length);
    prism.Build();
    if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "prism");
    BoundedSweep sweep{prism.Shape(), prism.FirstShape(), prism.LastShape(),
                       extr_walls(p, [&](const TopoDS_Shape& e) -> const TopTools_ListOfShape& {
                           return prism.Generated(e);
                       })};
    return cut_to_bounds(sweep, s.bounds, between, s.start_label, s.end_label,
                         [&](const gp_Pnt& c) { return gp_Vec(c.XYZ()).Dot(gp_Vec(dir)); });
}

}  // namespace

TopoDS_Shape bound_shape(const ExtrudeBound& b) {
    if (b.body.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a bound without a body");
    if (b.face < 0) return engine_shape(b.body);
    return engine_face(topology(b.body), b.face);
}

Result cut_to_bounds(const BoundedSweep& sweep, const std::vector<ExtrudeBound>& bounds, bool between,
                     const std::string& start_label, const std::string& end_label,
                     const std::function<double(const gp_Pnt&)>& along) {
    if (bounds.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no bound to trim to");
    TopTools_ListOfShape args, tl;
    args.Append(sweep.shape);
    for (const ExtrudeBound& b : bounds) tl.Append(bound_shape(b));
    const auto split_op = engine_boolean(engine_split, args, tl);
    BRepAlgoAPI_BuilderAlgo& split = *split_op;
    if (!engine_boolean_done(split)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bounds do not split the sweep");
    // The faces each end face became.
    auto images = [&](const TopoDS_Shape& cap) {
        TopTools_IndexedMapOfShape m;
        for (TopExp_Explorer x(cap, TopAbs_FACE); x.More(); x.Next()) {
            const TopTools_ListOfShape& mod = split.Modified(x.Current());
            if (mod.IsEmpty()) m.Add(x.Current());
            for (const TopoDS_Shape& f : mod) m.Add(f);
        }
        return m;
    };
    const TopTools_IndexedMapOfShape at_first = images(sweep.first), at_last = images(sweep.last);
    auto touches = [](const TopoDS_Shape& solid, const TopTools_IndexedMapOfShape& faces) {
        for (TopExp_Explorer x(solid, TopAbs_FACE); x.More(); x.Next())
            if (faces.Contains(x.Current())) return true;
        return false;
    };
    std::vector<TopoDS_Shape> kept;
    for (TopExp_Explorer x(split.Shape(), TopAbs_SOLID); x.More(); x.Next()) {
        const bool f = touches(x.Current(), at_first), l = touches(x.Current(), at_last);
        if (between ? (!f && !l) : f) {
            if (l) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the bounds do not cut the sweep across");
            kept.push_back(x.Current());
        }
    }
    if (kept.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the bounds do not cut the sweep across");
    // Labels: walls and the first face through the split; cut faces by the
    // side they bound.
    std::vector<std::pair<TopoDS_Shape, std::string>> by_face;
    auto carry = [&](const TopoDS_Shape& f, const std::string& l) {
        const TopTools_ListOfShape& mod = split.Modified(f);
        if (mod.IsEmpty()) by_face.emplace_back(f, l);
        for (const TopoDS_Shape& g : mod) by_face.emplace_back(g, l);
    };
    for (const auto& [f, l] : sweep.walls) carry(f, l);
    for (TopExp_Explorer x(sweep.first, TopAbs_FACE); x.More(); x.Next()) carry(x.Current(), start_label);
    double low = 1e300, high = -1e300;
    const TopoDS_Shape result = extr_compound(kept);
    auto height = [&](const TopoDS_Face& f) {
        GProp_GProps g;
        BRepGProp::SurfaceProperties(f, g);
        return along(g.CentreOfMass());
    };
    for (TopExp_Explorer x(result, TopAbs_FACE); x.More(); x.Next()) {
        const double h = height(TopoDS::Face(x.Current()));
        low = std::min(low, h);
        high = std::max(high, h);
    }
    return extr_made(result, by_face, [&](const TopoDS_Face& f) {
        if (!between) return end_label;
        return height(f) - low < high - height(f) ? start_label : end_label;
    });
}

std::vector<std::vector<int>> profile_outlines(const std::vector<Curve>& curves) {
    return guarded("profile outlines", [&] { return extr_chains(extr_pieces(curves)); });
}

Result extrude_profile(const ExtrudeSpec& s, const Options&) {
    return guarded("extruded profile", [&] {
        if (s.curves.empty() || s.labels.size() != s.curves.size())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%zu curves, %zu labels", s.curves.size(),
                        s.labels.size());
        for (const double* v : {s.direction, &s.start, &s.end, &s.draft, s.offsets})
            for (int i = 0; i < (v == s.direction ? 3 : v == s.offsets ? 2 : 1); ++i)
                if (!std::isfinite(v[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a value not finite");
        const bool along_path = !s.path.empty();
        if (std::fabs(s.draft) >= 89) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "draft %g", s.draft);
        const bool drafted = std::fabs(s.draft) >= 1e-9;
        if (drafted && (along_path || s.extent != extrude_limits))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a drafted sweep is bounded by its limits");
        gp_Vec along(s.direction[0], s.direction[1], s.direction[2]);
        if (along_path) {
            // The path's direction at its start stands for the sweep's.
            const Handle(Geom_Curve)& g = engine_curve_of(s.path.front());
            gp_Pnt p;
            g->D1(g->FirstParameter(), p, along);
        }
        if (along.Magnitude() <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no direction");
        const gp_Dir dir(along);
        ExtrProfile p = extr_profile(s, dir);
        if (drafted && p.open) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a drafted sheet");
        if (!p.open && !along_path) {
            const double cosine = p.plane.Axis().Direction().Dot(dir);
            if (std::fabs(cosine) < 1e-6)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the direction lies in the profile's plane");
            if (drafted && cosine < 1 - 1e-9)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a drafted sweep must run normal to its profile");
        }
        auto side = [](const TopoDS_Face&) { return std::string("side"); };
        if (along_path) {
            const std::vector<ExtrPiece> pieces = extr_pieces(s.path);
            const std::vector<std::vector<int>> chains = extr_chains(pieces);
            if (chains.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the path does not chain");
            const ExtrWire spine = extr_wire(pieces, chains[0], {});
            BRepOffsetAPI_MakePipe pipe(spine.wire, p.shape);
            pipe.Build();
            if (!pipe.IsDone() || pipe.Shape().IsNull())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the profile cannot be swept along the path");
            std::vector<std::pair<TopoDS_Shape, std::string>> by_face;
            for (const auto& [edge, label] : p.edges)
                for (TopExp_Explorer x(spine.wire, TopAbs_EDGE); x.More(); x.Next()) {
                    const TopoDS_Shape g = pipe.Generated(x.Current(), edge);
                    if (!g.IsNull()) extr_add_faces(g, label, &by_face);
                }
            extr_add_faces(pipe.FirstShape(), s.start_label, &by_face);
            extr_add_faces(pipe.LastShape(), s.end_label, &by_face);
            if (!p.open) {
                GProp_GProps g;
                BRepGProp::VolumeProperties(pipe.Shape(), g);
                if (!engine_valid(pipe.Shape()) || !(std::fabs(g.Mass()) > 0))
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the sweep along the path folds");
            }
            return extr_made(pipe.Shape(), by_face, side);
        }
        if (s.extent == extrude_up_to || s.extent == extrude_between) return extr_bounded(s, p, dir);
        double end = s.end;
        if (s.extent == extrude_through) {
            // Past every bound: the far end of their box along the sweep.
            if (s.bounds.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "nothing to extrude through");
            Bnd_Box box;
            for (const ExtrudeBound& b : s.bounds) BRepBndLib::Add(bound_shape(b), box);
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            // Measured along the sweep from the profile's plane.
            const gp_Pnt at = BRep_Tool::Pnt(TopoDS::Vertex(TopExp_Explorer(p.shape, TopAbs_VERTEX).Current()));
            end = -1e300;
            for (double x : {x0, x1})
                for (double y : {y0, y1})
                    for (double z : {z0, z1}) end = std::max(end, gp_Vec(at, gp_Pnt(x, y, z)).Dot(gp_Vec(dir)));
            end += 1;
        }
        if (!(end - s.start > KN_distance_tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "extent %g to %g", s.start, end);
        const TopoDS_Shape base = extr_moved(p.shape, gp_Vec(dir) * s.start, &p);
        const double height = end - s.start;
        if (!drafted) {
            BRepPrimAPI_MakePrism prism(base, gp_Vec(dir) * height);
            prism.Build();
            if (!prism.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "prism");
            auto by_face = extr_walls(p, [&](const TopoDS_Shape& e) -> const TopTools_ListOfShape& {
                return prism.Generated(e);
            });
            extr_add_faces(prism.FirstShape(), s.start_label, &by_face);
            extr_add_faces(prism.LastShape(), s.end_label, &by_face);
            return extr_made(prism.Shape(), by_face, side);
        }
        // Drafted: each face of the profile on its own.
        const double a = s.draft * M_PI / 180;
        std::vector<TopoDS_Shape> solids;
        std::vector<std::pair<TopoDS_Shape, std::string>> by_face;
        for (TopExp_Explorer x(base, TopAbs_FACE); x.More(); x.Next()) {
            if (s.draft > 0 && extr_draft_closes(TopoDS::Face(x.Current()), height * std::tan(a)))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the draft closes the section before the end");
            LocOpe_DPrism prism(TopoDS::Face(x.Current()), height / std::cos(a), a);
            if (!prism.IsDone() || prism.Shape().IsNull())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the draft closes the profile");
            // A draft that closes the section before the end gives a shape
            // that folds through itself.
            GProp_GProps props;
            BRepGProp::VolumeProperties(prism.Shape(), props);
            if (!engine_valid(prism.Shape()) || !(props.Mass() > 0))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the draft closes the profile");
            for (const auto& [f, l] : extr_walls(p, [&](const TopoDS_Shape& e) -> const TopTools_ListOfShape& {
                     return prism.Shapes(e);
                 }))
                by_face.emplace_back(f, l);
            extr_add_faces(prism.FirstShape(), s.start_label, &by_face);
            extr_add_faces(prism.LastShape(), s.end_label, &by_face);
            solids.push_back(prism.Shape());
        }
        return extr_made(extr_compound(solids), by_face, side);
    });
}

}  // namespace KN
