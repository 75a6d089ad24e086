// Snips (snip.h): the engine's splitter with the projected curves as
// tools, then the regions not wanted taken out of the sheet.
#include "host/kernel/snip.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/engine_boolean.h"
#include "host/kernel/guarded.h"
#include "host/kernel/isoparam.h"
#include "host/kernel/special2.h"
#include "host/kernel/topology.h"

namespace KN {
namespace {

// Whether a face holds the point (its projection on the face's surface).
bool snip_holds(const TopoDS_Face& f, const gp_Pnt& p) {
    Handle(Geom_Surface) s = BRep_Tool::Surface(f);
    GeomAPI_ProjectPointOnSurf proj(p, s);
    if (proj.NbPoints() < 1) return false;
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    BRepClass_FaceClassifier c(f, gp_Pnt2d(u, v), 1e-7);
    return c.State() == TopAbs_IN || c.State() == TopAbs_ON;
}

// A result of `body` by its face history, edges and vertices gone.
History snip_iso_history(const Body& input, const IsoResult& r) {
    const TopologyData& d = engine_topology(input);
    History h;
    h.faces.resize(size_t(d.faces.Extent()));
    for (size_t i = 0; i < r.origins.size(); ++i)
        if (r.origins[i] >= 0 && size_t(r.origins[i]) < h.faces.size()) h.faces[size_t(r.origins[i])].modified.push_back(int(i));
    for (Fate& f : h.faces) f.deleted = f.modified.empty();
    h.edges.resize(size_t(d.edges.Extent()));
    for (Fate& f : h.edges) f.deleted = true;
    h.vertices.resize(size_t(d.vertices.Extent()));
    for (Fate& f : h.vertices) f.deleted = true;
    return h;
}

}  // namespace

Result snip_face(const Body& sheet, int face, const SnipSpec& spec) {
    return guarded("snip", [&] {
        const TopologyData& d = engine_topology(sheet);
        if (face < 0 || face >= d.faces.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "face %d of %d", face, d.faces.Extent());
        if (spec.mode == 1) {
            if (!(spec.range[0] >= 0 && spec.range[0] < spec.range[1] && spec.range[1] <= 1))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a snip range out of order");
            Body mid = sheet;
            History h;
            int at = face;
            bool cut = false;
            if (spec.range[1] < 1) {
                const IsoResult r1 = iso_trim(mid, at, 0, spec.range[1], 1);
                h = snip_iso_history(mid, r1);
                const int was = at;
                for (size_t i = 0; i < r1.origins.size(); ++i)
                    if (r1.origins[i] == was) at = int(i);
                mid = r1.body;
                cut = true;
            }
            if (spec.range[0] > 0) {
                // The face now runs over [0, range[1]] of its old range.
                const IsoResult r2 = iso_trim(mid, at, 0, spec.range[0] / spec.range[1], 2);
                const History h2 = snip_iso_history(mid, r2);
                h = cut ? history_then(h, h2) : h2;
                mid = r2.body;
                cut = true;
            }
            if (!cut) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a range of the whole face cuts nothing");
            Result r;
            r.body = mid;
            r.bodies = {mid};
            r.inputs.push_back(h);
            return r;
        }
        if (spec.curves.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a snip without curves");
        const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
        Handle(Geom_Surface) surf = BRep_Tool::Surface(f);
        Bnd_Box box;
        BRepBndLib::Add(f, box);
        const double reach = std::sqrt(box.SquareExtent()) + 1;
        TopTools_ListOfShape tools;
        for (const Curve& k : spec.curves) {
            const Range range = ask_range(k);
            Handle(Geom_Curve) c = new Geom_TrimmedCurve(engine_curve_of(k), range.start, range.end);
            // Each end run on along its tangent past the face.
            for (int end = 0; end < 2; ++end) {
                gp_Pnt p;
                gp_Vec v;
                c->D1(end ? c->LastParameter() : c->FirstParameter(), p, v);
                if (v.Magnitude() <= 1e-12) continue;
                const gp_Dir dir(end ? v : -v);
                Handle(Geom_Curve) run = new Geom_TrimmedCurve(new Geom_Line(p, dir), 0, reach);
                tools.Append(BRepBuilderAPI_MakeEdge(GeomProjLib::Project(run, surf)).Edge());
            }
            tools.Append(BRepBuilderAPI_MakeEdge(GeomProjLib::Project(c, surf)).Edge());
        }
        TopTools_ListOfShape args;
        args.Append(d.shape);
        const auto split_op = engine_boolean(engine_split, args, tools);
        BRepAlgoAPI_BuilderAlgo& split = *split_op;
        if (!engine_boolean_done(split)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the face could not be snipped");
        const Body cut = engine_body(split.Shape());
        const History h1 = history_of(split, sheet, cut);
        // The face's pieces: those its fate names.
        const TopologyData& dc = engine_topology(cut);
        const std::vector<int>& pieces = h1.faces[size_t(face)].modified;
        if (pieces.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the curves do not cut the face");
        const gp_Pnt point(spec.point[0], spec.point[1], spec.point[2]);
        int chosen = -1;
        for (int piece : pieces)
            if (snip_holds(TopoDS::Face(dc.faces(piece + 1)), point)) chosen = piece;
        if (chosen < 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the point lies in no region of the face");
        BRepTools_ReShape reshape;
        for (int piece : pieces)
            if ((piece == chosen) != spec.keep) reshape.Remove(dc.faces(piece + 1));
        const Body out = engine_body(reshape.Apply(dc.shape));
        Result r;
        r.body = out;
        r.bodies = {out};
        r.inputs.push_back(history_then(h1, history_of(*reshape.History(), cut, out)));
        return r;
    });
}

}  // namespace KN
