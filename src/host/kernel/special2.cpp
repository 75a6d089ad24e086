// Tapers (the engine's BRepOffsetAPI_DraftAngle) and the face-by-face
// check of a sheet's thickening (special2.h).
#include "host/kernel/special2.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepFill.hxx>
#include <BRepTools_ReShape.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_Line.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <GeomConvert.hxx>
#include <GeomLib.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/topology.h"

namespace KN {
namespace {

gp_Dir special2_dir(const double d[3]) {
    if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a taper direction of zero length");
    return gp_Dir(d[0], d[1], d[2]);
}

// The outward normal of a face at the middle of its parameter box.
gp_Dir special2_normal(const TopoDS_Face& f) {
    BRepAdaptor_Surface s(f);
    const double u = (s.FirstUParameter() + s.LastUParameter()) / 2, v = (s.FirstVParameter() + s.LastVParameter()) / 2;
    GeomLProp_SLProps p(s.Surface().Surface(), u, v, 1, 1e-9);
    if (!p.IsNormalDefined()) return gp_Dir(0, 0, 1);
    gp_Dir n = p.Normal();
    if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
    return n;
}

// The vertex of a face that lies lowest along a direction.
gp_Pnt special2_lowest(const TopoDS_Face& f, const gp_Dir& dir) {
    gp_Pnt best;
    double low = 0;
    bool any = false;
    for (TopExp_Explorer x(f, TopAbs_VERTEX); x.More(); x.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(x.Current()));
        const double h = gp_Vec(p.XYZ()).Dot(gp_Vec(dir));
        if (!any || h < low) best = p, low = h, any = true;
    }
    return best;
}

}  // namespace

Result taper_faces(const Body& body, const std::vector<TaperFace>& faces, const double direction[3], double angle,
                   const Options&) {
    return guarded("taper", [&] {
        const TopologyData& d = engine_topology(body);
        const gp_Dir dir = special2_dir(direction);
        if (faces.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a taper of no faces");
        BRepOffsetAPI_DraftAngle draft(d.shape);
        for (const TaperFace& t : faces) {
            if (t.face < 0 || t.face >= d.faces.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", t.face, d.faces.Extent());
            const TopoDS_Face& f = TopoDS::Face(d.faces(t.face + 1));
            gp_Pnt through(t.point[0], t.point[1], t.point[2]);
            if (std::isnan(t.point[0])) through = special2_lowest(f, dir);
            const gp_Pln neutral(through, dir);
            // The engine turns the face so that its normal leans towards
            // the direction by the angle; a positive host angle narrows.
            draft.Add(f, dir, angle, neutral);
            if (!draft.AddDone())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "face %d cannot be tapered by %g", t.face, angle);
        }
        draft.Build();
        if (!draft.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the engine could not taper the faces");
        Result r;
        r.body = engine_body(draft.Shape());
        r.bodies = {r.body};
        r.inputs.push_back(history_of(draft, body, r.body));
        return r;
    });
}

namespace {

// The angle of a variable taper at `s` (0 to 1 along the edge), from the
// points' positions and angles sorted by position.
double special2_angle_at(const std::vector<std::pair<double, double>>& at, double s) {
    if (s <= at.front().first) return at.front().second;
    for (size_t i = 1; i < at.size(); ++i)
        if (s <= at[i].first) {
            const double span = at[i].first - at[i - 1].first;
            if (span <= 1e-12) return at[i].second;
            return at[i - 1].second + (at[i].second - at[i - 1].second) * (s - at[i - 1].first) / span;
        }
    return at.back().second;
}

[[noreturn]] void special2_variable_refused(int line, const char* why) {
    ERROR_raise(__FILE__, line, KN_ERR_taper_variable, "a variable taper of this kind is not built: %s", why);
}

}  // namespace

Result taper_variable(const Body& body, int edge, const std::vector<TaperPoint>& points, const double direction[3],
                      const Options&) {
    return guarded("variable taper", [&] {
        const TopologyData& d = engine_topology(body);
        const gp_Dir dir = special2_dir(direction);
        if (edge < 0 || edge >= d.edges.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", edge, d.edges.Extent());
        if (points.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a variable taper without points");
        const TopoDS_Edge& e = TopoDS::Edge(d.edges(edge + 1));
        BRepAdaptor_Curve c(e);
        if (c.GetType() != GeomAbs_Line) special2_variable_refused(__LINE__, "the edge is not straight");
        const gp_Pnt a = c.Value(c.FirstParameter()), b = c.Value(c.LastParameter());
        const double length = a.Distance(b);
        if (length <= KN_distance_tolerance) special2_variable_refused(__LINE__, "the edge has no length");
        const gp_Dir along(gp_Vec(a, b));
        if (std::fabs(along.Dot(dir)) > 1e-9) special2_variable_refused(__LINE__, "the edge is not normal to the direction");
        // The one face of the edge that turns (a face normal to the
        // direction stays, as in every taper).
        int face = -1;
        for (int f : d.edge_faces[static_cast<size_t>(edge)]) {
            if (std::fabs(special2_normal(TopoDS::Face(d.faces(f + 1))).Dot(dir)) > 1 - 1e-9) continue;
            if (face >= 0 && face != f) special2_variable_refused(__LINE__, "the edge meets two faces to turn");
            face = f;
        }
        if (face < 0) special2_variable_refused(__LINE__, "the edge meets no face to turn");
        const TopoDS_Face& ff = TopoDS::Face(d.faces(face + 1));
        if (BRepAdaptor_Surface(ff).GetType() != GeomAbs_Plane) special2_variable_refused(__LINE__, "the face is not planar");
        const gp_Dir n = special2_normal(ff);
        if (std::fabs(n.Dot(dir)) > 1e-9) special2_variable_refused(__LINE__, "the face is not parallel to the direction");
        // The face's height along the direction from the edge: all of it on
        // one side.
        double high = 0, low = 0;
        for (TopExp_Explorer x(ff, TopAbs_VERTEX); x.More(); x.Next()) {
            const double z = gp_Vec(a, BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))).Dot(gp_Vec(dir));
            high = std::max(high, z);
            low = std::min(low, z);
        }
        if (high > KN_distance_tolerance && low < -KN_distance_tolerance)
            special2_variable_refused(__LINE__, "the face lies on both sides of the edge");
        const double height = high > -low ? high : low;
        if (std::fabs(height) <= KN_distance_tolerance) special2_variable_refused(__LINE__, "the face has no height");
        // The points' positions along the edge and their angles.
        std::vector<std::pair<double, double>> at;
        for (const TaperPoint& p : points) {
            if (!(std::fabs(p.angle) < M_PI / 2 - 1e-9)) special2_variable_refused(__LINE__, "an angle reaches 90 degrees");
            const double s = gp_Vec(a, gp_Pnt(p.xyz[0], p.xyz[1], p.xyz[2])).Dot(gp_Vec(along)) / length;
            if (!std::isfinite(s)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a point that is not finite");
            at.emplace_back(std::clamp(s, 0.0, 1.0), p.angle);
        }
        std::stable_sort(at.begin(), at.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // The image of the edge: each point moved up by the height and in
        // by the height times the tangent of its angle.  The angle runs
        // smoothly between points and turns at them, so the ruled face is
        // made piece by piece between the points: one face between two
        // points, and an edge where the angle turns.
        std::vector<double> breaks = {0};
        for (const auto& [s, angle] : at)
            if (s > breaks.back() + 1e-9 && s < 1 - 1e-9) breaks.push_back(s);
        breaks.push_back(1);
        constexpr int kSamples = 48;  // per piece
        // The wedge is told by a point inside it: where it is deep, away
        // from the ends of the edge.
        double deepest = 0, deepest_s = 0, best = 0, least = 0, most = 0;
        TopTools_ListOfShape tools;
        for (size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
            Handle(TColgp_HArray1OfPnt) image = new TColgp_HArray1OfPnt(1, kSamples + 1);
            Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, kSamples + 1);
            for (int i = 0; i <= kSamples; ++i) {
                const double s = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / kSamples;
                const double in = height * std::tan(special2_angle_at(at, s));
                least = std::min(least, in);
                most = std::max(most, in);
                if (std::fabs(in) * s * (1 - s) > best) best = std::fabs(in) * s * (1 - s), deepest = in, deepest_s = s;
                const gp_XYZ q = a.XYZ() + along.XYZ() * (s * length) + dir.XYZ() * height - n.XYZ() * in;
                image->SetValue(i + 1, gp_Pnt(q));
                params->SetValue(i + 1, s * length);
            }
            GeomAPI_Interpolate fit(image, params, false, 1e-9);
            fit.Perform();
            if (!fit.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the edge's image could not be made");
            const TopoDS_Edge bottom = BRepBuilderAPI_MakeEdge(new Geom_Line(a, along), breaks[piece] * length,
                                                               breaks[piece + 1] * length).Edge();
            const TopoDS_Edge top = BRepBuilderAPI_MakeEdge(fit.Curve()).Edge();
            tools.Append(BRepFill::Face(bottom, top));
        }
        if (most > KN_distance_tolerance && least < -KN_distance_tolerance)
            special2_variable_refused(__LINE__, "the angles both cut and grow the body");
        if (best <= 0 || std::fabs(deepest) <= KN_distance_tolerance)
            special2_variable_refused(__LINE__, "no angle turns the face");
        const bool grows = least < -KN_distance_tolerance;
        // The wedge between the face and the ruled faces: cut from the
        // body, or, where they lie outside it, cut from the prism the face
        // sweeps outwards and added to the body.
        const TopoDS_Shape source =
            grows ? BRepPrimAPI_MakePrism(ff, gp_Vec(n) * (1 - least)).Shape() : d.shape;
        TopTools_ListOfShape args;
        args.Append(source);
        const auto split_op = engine_boolean(engine_split, args, tools);
        BRepAlgoAPI_BuilderAlgo& split = *split_op;
        if (!engine_boolean_done(split)) ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the ruled face does not split the body");
        const gp_Pnt inside(a.XYZ() + along.XYZ() * (deepest_s * length) + dir.XYZ() * (height / 2) -
                            n.XYZ() * (deepest / 4));
        TopoDS_Shape wedge;
        int solids = 0;
        for (TopExp_Explorer x(split.Shape(), TopAbs_SOLID); x.More(); x.Next(), ++solids) {
            BRepClass3d_SolidClassifier in(x.Current(), inside, KN_distance_tolerance);
            if (in.State() == TopAbs_IN) wedge = x.Current();
        }
        if (solids < 2 || wedge.IsNull())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the ruled face does not cut the body apart");
        Result r;
        History h;
        if (grows) {
            const auto fuse_op = engine_boolean(engine_fuse, d.shape, wedge);
            BRepAlgoAPI_BuilderAlgo& fuse = *fuse_op;
            if (!engine_boolean_done(fuse)) ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the wedge could not be added");
            fuse.SimplifyResult();
            r.body = engine_body(fuse.Shape());
            h = history_of(fuse, body, r.body);
        } else {
            const Body cut = engine_body(split.Shape());
            BRepTools_ReShape reshape;
            reshape.Remove(wedge);
            r.body = engine_body(reshape.Apply(engine_topology(cut).shape));
            h = history_then(history_of(split, body, cut), history_of(*reshape.History(), cut, r.body));
        }
        r.bodies = {r.body};
        int kept = 0;
        for (TopExp_Explorer x(engine_shape(r.body), TopAbs_SOLID); x.More(); x.Next()) ++kept;
        if (kept != 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the taper does not leave one solid");
        // The face lives on as the ruled faces: the faces of the result on
        // their surfaces.
        std::vector<const Geom_Surface*> ruled;
        for (const TopoDS_Shape& t : tools) ruled.push_back(BRep_Tool::Surface(TopoDS::Face(t)).get());
        const TopologyData& dr = engine_topology(r.body);
        Fate fate;
        for (int i = 1; i <= dr.faces.Extent(); ++i)
            if (std::count(ruled.begin(), ruled.end(), BRep_Tool::Surface(TopoDS::Face(dr.faces(i))).get()))
                fate.modified.push_back(i - 1);
        if (fate.modified.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_taper, "the ruled face is not in the result");
        h.faces[static_cast<size_t>(face)] = fate;
        r.inputs.push_back(h);
        return r;
    });
}

std::vector<TaperFace> taper_faces_of_edges(const Body& body, const std::vector<int>& edges, const double direction[3]) {
    return guarded("taper edges", [&] {
        const TopologyData& d = engine_topology(body);
        const gp_Dir dir = special2_dir(direction);
        std::vector<TaperFace> out;
        for (int e : edges) {
            if (e < 0 || e >= d.edges.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", e, d.edges.Extent());
            BRepAdaptor_Curve c(TopoDS::Edge(d.edges(e + 1)));
            const gp_Pnt mid = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
            for (int f : d.edge_faces[static_cast<size_t>(e)]) {
                const gp_Dir n = special2_normal(TopoDS::Face(d.faces(f + 1)));
                if (std::fabs(n.Dot(dir)) > 1 - 1e-9) continue;  // a face normal to the direction stays
                if (std::any_of(out.begin(), out.end(), [&](const TaperFace& t) { return t.face == f; })) continue;
                TaperFace t;
                t.face = f;
                t.point[0] = mid.X(), t.point[1] = mid.Y(), t.point[2] = mid.Z();
                out.push_back(t);
            }
        }
        return out;
    });
}

std::vector<int> thicken_failures(const Body& sheet, double first, double second) {
    const Topology t = topology(sheet);
    std::vector<int> codes(static_cast<size_t>(face_count(t)), 0);
    for (int i = 0; i < face_count(t); ++i) {
        try {
            thicken_sheet(sheet_of_faces(t, {i}).body, first, second);
        } catch (const TRX::Error::Exception& e) {
            codes[static_cast<size_t>(i)] = e.askCode();
        }
    }
    return codes;
}

namespace {

// The history of a step on a one-face sheet that gives one face: the face
// became the new face; its edges and vertices went (the update names the
// new ones from the face).
History special2_face_replaced(const Body& input) {
    const TopologyData& d = engine_topology(input);
    History h;
    h.faces.resize(static_cast<size_t>(d.faces.Extent()));
    for (Fate& f : h.faces) f.modified = {0};
    h.edges.resize(static_cast<size_t>(d.edges.Extent()));
    for (Fate& f : h.edges) f.deleted = true;
    h.vertices.resize(static_cast<size_t>(d.vertices.Extent()));
    for (Fate& f : h.vertices) f.deleted = true;
    return h;
}

// `second` after `first`: the fates of first's input in second's result.
std::vector<Fate> special2_compose(const std::vector<Fate>& first, const std::vector<Fate>& second) {
    std::vector<Fate> out(first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        Fate& o = out[i];
        o.deleted = first[i].deleted;
        o.same = first[i].same;
        for (int m : first[i].modified) {
            if (m < 0 || size_t(m) >= second.size()) continue;
            const Fate& s = second[size_t(m)];
            o.same = o.same && s.same;
            // Pieces that the second step puts back together are one image.
            history_add_unique(o.modified, s.modified);
            history_add_unique(o.generated_faces, s.generated_faces);
            history_add_unique(o.generated_edges, s.generated_edges);
        }
        if (!first[i].modified.empty() && o.modified.empty()) o.deleted = true, o.same = false;
    }
    return out;
}


History special2_identity(const Body& body) {
    const TopologyData& d = engine_topology(body);
    History h;
    auto fill = [](std::vector<Fate>& v, int n) {
        v.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) v[size_t(i)].modified = {i}, v[size_t(i)].same = true;
    };
    fill(h.faces, d.faces.Extent());
    fill(h.edges, d.edges.Extent());
    fill(h.vertices, d.vertices.Extent());
    return h;
}

// The one face of `face` grown past `edge` by `length`.
TopoDS_Face special2_extend(const TopoDS_Face& face, const TopoDS_Edge& edge, double length, int continuity) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    Handle(Geom_Surface) surf = BRep_Tool::Surface(face);
    BRepAdaptor_Curve c(edge);
    const gp_Pnt mid = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
    ShapeAnalysis_Surface sas(surf);
    const gp_Pnt2d uv = sas.ValueOfUV(mid, 1e-7);
    const double gaps[4] = {std::fabs(uv.X() - u0), std::fabs(uv.X() - u1), std::fabs(uv.Y() - v0), std::fabs(uv.Y() - v1)};
    const int side = int(std::min_element(gaps, gaps + 4) - gaps);
    TopoDS_Face out;
    if (continuity == 0) {
        BRepLib::ExtendFace(face, length, side == 0, side == 1, side == 2, side == 3, out);
    } else {
        Handle(Geom_BoundedSurface) b = GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(surf, u0, u1, v0, v1));
        GeomLib::ExtendSurfByLength(b, length, continuity == 3 ? 0 : continuity, side < 2, side == 1 || side == 3);
        out = BRepBuilderAPI_MakeFace(b, Precision::Confusion());
    }
    if (out.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face could not be extended");
    if (face.Orientation() == TopAbs_REVERSED) out.Reverse();
    return out;
}

// The length that takes the face's edge to a plane, in the face's plane
// across the edge; and the face's width across the edge.
void special2_across(const TopoDS_Face& face, const TopoDS_Edge& edge, const TrimPlane* plane, double* to_plane,
                     double* width) {
    BRepAdaptor_Curve c(edge);
    const double t = (c.FirstParameter() + c.LastParameter()) / 2;
    gp_Pnt mid;
    gp_Vec tangent;
    c.D1(t, mid, tangent);
    const gp_Dir n = special2_normal(face);
    gp_Vec across = gp_Vec(n).Crossed(tangent);
    if (across.Magnitude() <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no direction across the edge");
    across.Normalize();
    GProp_GProps g;
    BRepGProp::SurfaceProperties(face, g);
    if (gp_Vec(g.CentreOfMass(), mid).Dot(across) < 0) across.Reverse();
    *width = 0;
    for (TopExp_Explorer x(face, TopAbs_VERTEX); x.More(); x.Next())
        *width = std::max(*width, gp_Vec(BRep_Tool::Pnt(TopoDS::Vertex(x.Current())), mid).Dot(across));
    if (plane) {
        const gp_Vec pn(plane->normal[0], plane->normal[1], plane->normal[2]);
        const double along = across.Dot(pn);
        if (std::fabs(along) <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the plane is parallel to the extension");
        *to_plane = gp_Vec(mid, gp_Pnt(plane->origin[0], plane->origin[1], plane->origin[2])).Dot(pn) / along;
    }
}

}  // namespace

TopoDS_Shape engine_beyond_plane(const double origin[3], const double normal[3], double gap, double reach) {
    const gp_Dir n(normal[0], normal[1], normal[2]);
    const gp_Pnt o = gp_Pnt(origin[0], origin[1], origin[2]).Translated(-gap * gp_Vec(n));
    const gp_Ax2 ax(o, n);
    const gp_Pnt corner = o.Translated(-reach * gp_Vec(ax.XDirection()) - reach * gp_Vec(ax.YDirection()));
    return BRepPrimAPI_MakeBox(gp_Ax2(corner, n, ax.XDirection()), 2 * reach, 2 * reach, reach + gap).Shape();
}

void history_add_unique(std::vector<int>& to, const std::vector<int>& more) {
    for (int x : more)
        if (std::find(to.begin(), to.end(), x) == to.end()) to.push_back(x);
}

History history_then(const History& a, const History& b) {
    return {special2_compose(a.faces, b.faces), special2_compose(a.edges, b.edges), special2_compose(a.vertices, b.vertices), {}};
}

Result trim_extend_sheet(const Body& sheet, const std::vector<Extension>& extensions, int continuity,
                         const std::vector<TrimPlane>& trims) {
    return guarded("trim and extend", [&] {
        Body current = sheet;
        History history = special2_identity(sheet);
        for (const Extension& x : extensions) {
            const TopologyData& d = engine_topology(current);
            if (d.faces.Extent() != 1)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an extension of a sheet of %d faces", d.faces.Extent());
            if (x.edge < 0 || x.edge >= d.edges.Extent())
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d of %d", x.edge, d.edges.Extent());
            const TopoDS_Face& face = TopoDS::Face(d.faces(1));
            const TopoDS_Edge& edge = TopoDS::Edge(d.edges(x.edge + 1));
            double reach = 0, width = 0;
            special2_across(face, edge, x.to_plane ? &x.upto : nullptr, &reach, &width);
            const double length = x.to_plane ? reach : x.percent ? x.length * width / 100 : x.length;
            if (!(length > KN_distance_tolerance))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an extension of %g", length);
            const Body next = engine_body(special2_extend(face, edge, length, continuity));
            history = history_then(history, special2_face_replaced(current));
            current = next;
        }
        for (const TrimPlane& p : trims) {
            const double len = std::sqrt(p.normal[0] * p.normal[0] + p.normal[1] * p.normal[1] + p.normal[2] * p.normal[2]);
            if (len <= KN_distance_tolerance) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a trim plane without normal");
            const auto cut_op = engine_boolean(engine_cut, engine_shape(current), engine_beyond_plane(p.origin, p.normal, 0, 1e5));
            BRepAlgoAPI_BuilderAlgo& cut = *cut_op;
            if (!engine_boolean_done(cut)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the sheet could not be trimmed");
            TopTools_IndexedMapOfShape left;
            TopExp::MapShapes(cut.Shape(), TopAbs_FACE, left);
            if (left.Extent() == 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the trim leaves nothing");
            const Body next = engine_body(cut.Shape());
            history = history_then(history, history_of(cut, current, next));
            current = next;
        }
        Result r;
        r.body = current;
        r.bodies = {current};
        r.inputs.push_back(history);
        return r;
    });
}

}  // namespace KN
