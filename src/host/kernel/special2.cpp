// Tapers (the engine's BRepOffsetAPI_DraftAngle) and the face-by-face
// check of a sheet's thickening (special2.h).
#include "host/kernel/special2.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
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

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/midsheet.h"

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
            draft.Add(f, dir, -angle, neutral);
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

int closest_edge(const Topology& t, const std::vector<int>& edges, const double point[3], double* parameter,
                 double* distance) {
    return guarded("closest edge", [&] {
        if (t.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no topology");
        const TopologyData& d = *t.Data();
        const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(gp_Pnt(point[0], point[1], point[2]));
        int best = -1;
        for (int e : edges) {
            if (e < 0 || e >= d.edges.Extent()) continue;
            BRepExtrema_DistShapeShape x(v, d.edges(e + 1));
            if (!x.IsDone() || x.NbSolution() < 1) continue;
            if (best < 0 || x.Value() < *distance) {
                best = e;
                *distance = x.Value();
                double t = 0;
                if (x.SupportTypeShape2(1) == BRepExtrema_IsOnEdge)
                    x.ParOnEdgeS2(1, t);
                else {
                    BRepAdaptor_Curve c(TopoDS::Edge(d.edges(e + 1)));
                    t = c.Value(c.FirstParameter()).Distance(x.PointOnShape2(1)) <
                                c.Value(c.LastParameter()).Distance(x.PointOnShape2(1))
                            ? c.FirstParameter()
                            : c.LastParameter();
                }
                *parameter = t;
            }
        }
        return best;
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

}  // namespace KN
