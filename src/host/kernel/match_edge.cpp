// Matched edges (match_edge.h): the face converted to a B-spline surface
// (its degrees raised to 3 at least, its spans along the edge to 8 at
// least) and the boundary pole row moved, by the gap at each pole's
// Greville point, until the edge lies on the target.
#include "host/kernel/match_edge.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {
namespace {

constexpr int kMatchEdgeSpans = 8;
constexpr int kMatchEdgePasses = 60;

// The side of the face's parameter box the edge runs along: 0 u at its
// low end, 1 u at its high end, 2 and 3 v likewise; -1 for none.
int match_edge_side(const TopoDS_Face& f, const TopoDS_Edge& e) {
    double first = 0, last = 0;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, first, last);
    if (pc.IsNull()) return -1;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    const double ends[4] = {u0, u1, v0, v1};
    const double tol[2] = {1e-6 * std::max(1.0, u1 - u0), 1e-6 * std::max(1.0, v1 - v0)};
    for (int side = 0; side < 4; ++side) {
        bool on = true;
        for (int k = 0; k <= 4 && on; ++k) {
            const gp_Pnt2d p = pc->Value(first + (last - first) * k / 4);
            on = std::fabs((side < 2 ? p.X() : p.Y()) - ends[side]) <= tol[side / 2];
        }
        if (on) return side;
    }
    return -1;
}

int match_edge_face_of(const TopologyData& d, int edge, int* side = nullptr) {
    if (edge < 0 || edge >= d.edges.Extent() || d.edge_faces[edge].empty()) return -1;
    const int face = d.edge_faces[edge][0];
    const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
        const int i = d.edges.FindIndex(x.Current()) - 1;
        if (i < 0 || d.edge_faces[i].size() != 1) return -1;
    }
    const int s = match_edge_side(f, TopoDS::Edge(d.edges(edge + 1)));
    if (side) *side = s;
    return s < 0 ? -1 : face;
}

gp_Pnt match_edge_nearest(const MatchTarget& target, const gp_Pnt& q) {
    if (target.plane) {
        gp_Vec n(target.normal[0], target.normal[1], target.normal[2]);
        n.Normalize();
        const gp_Vec d(gp_Pnt(target.point[0], target.point[1], target.point[2]), q);
        return q.Translated(-n * d.Dot(n));
    }
    gp_Pnt best = q;
    double best_d = Precision::Infinite();
    for (const std::vector<double>& line : target.polylines) {
        const size_t n = line.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const gp_Pnt a(line[3 * i], line[3 * i + 1], line[3 * i + 2]);
            gp_Pnt p = a;
            if (i + 1 < n) {
                const gp_Pnt b(line[3 * i + 3], line[3 * i + 4], line[3 * i + 5]);
                const gp_Vec ab(a, b);
                const double len2 = ab.SquareMagnitude();
                const double s = len2 > 0 ? std::clamp(gp_Vec(a, q).Dot(ab) / len2, 0.0, 1.0) : 0.0;
                p = a.Translated(ab * s);
            }
            const double dist = p.Distance(q);
            if (dist < best_d) best_d = dist, best = p;
        }
    }
    return best;
}

void match_edge_check_target(const MatchTarget& target) {
    bool any = target.plane;
    for (const auto& line : target.polylines) any = any || line.size() >= 3;
    if (!any) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no target to match the edge to");
    if (target.plane && gp_Vec(target.normal[0], target.normal[1], target.normal[2]).Magnitude() < 1e-12)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the target plane has no normal");
}

}  // namespace

int match_edge_face(const Topology& t, int edge, int* side) {
    return t.IsNull() ? -1 : match_edge_face_of(*t.Data(), edge, side);
}

Result match_edge(const Body& body, int edge, const MatchTarget& target, bool tangent) {
    return guarded("match edge", [&] {
        const TopologyData& d = engine_topology(body);
        const int face = match_edge_face_of(d, edge);
        if (face < 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d cannot be matched", edge);
        match_edge_check_target(target);
        const TopoDS_Face& f = TopoDS::Face(d.faces(face + 1));
        const int side = match_edge_side(f, TopoDS::Edge(d.edges(edge + 1)));
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        TopLoc_Location loc;
        Handle(Geom_Surface) s = BRep_Tool::Surface(f, loc);
        Handle(Geom_BSplineSurface) bs =
            GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1));
        bs = Handle(Geom_BSplineSurface)::DownCast(bs->Copy());
        if (!loc.IsIdentity()) bs->Transform(loc.Transformation());
        if (bs->IsUPeriodic()) bs->SetUNotPeriodic();
        if (bs->IsVPeriodic()) bs->SetVNotPeriodic();
        bs->IncreaseDegree(std::max(3, bs->UDegree()), std::max(3, bs->VDegree()));
        double a, b, c, e;
        bs->Bounds(a, b, c, e);
        const bool along_v = side < 2;  // the edge runs along v when u is fixed
        for (int k = 1; k < kMatchEdgeSpans; ++k) {
            if (along_v) bs->InsertVKnot(c + (e - c) * k / kMatchEdgeSpans, 1, Precision::PConfusion(), Standard_False);
            else bs->InsertUKnot(a + (b - a) * k / kMatchEdgeSpans, 1, Precision::PConfusion(), Standard_False);
        }
        const int n = along_v ? bs->NbVPoles() : bs->NbUPoles();
        const int rows = along_v ? bs->NbUPoles() : bs->NbVPoles();
        const int degree = along_v ? bs->VDegree() : bs->UDegree();
        TColStd_Array1OfReal flat(1, n + degree + 1);
        if (along_v) bs->VKnotSequence(flat);
        else bs->UKnotSequence(flat);
        const bool high = side == 1 || side == 3;
        const int row = high ? rows : 1, next = high ? rows - 1 : 2;
        const double fixed = side == 0 ? a : side == 1 ? b : side == 2 ? c : e;
        auto pole = [&](int r, int j) -> gp_Pnt { return along_v ? bs->Pole(r, j) : bs->Pole(j, r); };
        auto set_pole = [&](int r, int j, const gp_Pnt& p) {
            if (along_v) bs->SetPole(r, j, p);
            else bs->SetPole(j, r, p);
        };
        for (int pass = 0; pass < kMatchEdgePasses; ++pass) {
            double moved = 0;
            for (int j = 1; j <= n; ++j) {
                double g = 0;
                for (int k = j + 1; k <= j + degree; ++k) g += flat(k);
                g /= degree;
                const gp_Pnt q = along_v ? bs->Value(fixed, g) : bs->Value(g, fixed);
                const gp_Vec gap(q, match_edge_nearest(target, q));
                moved = std::max(moved, gap.Magnitude());
                set_pole(row, j, pole(row, j).Translated(gap));
                if (tangent && rows > 2) set_pole(next, j, pole(next, j).Translated(gap));
            }
            if (moved < 1e-9) break;
        }
        TopoDS_Face made = BRepBuilderAPI_MakeFace(bs, Precision::Confusion()).Face();
        if (made.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the matched face cannot be made");
        if (f.Orientation() == TopAbs_REVERSED) made.Reverse();
        BRepTools_ReShape reshape;
        reshape.Replace(f, made);
        Result r;
        r.body = engine_body(reshape.Apply(d.shape));
        r.bodies = {r.body};
        r.inputs.push_back(history_of(*reshape.History(), body, r.body));
        return r;
    });
}

MatchGaps match_edge_gaps(const Topology& t, int edge, const MatchTarget& target, const std::vector<MatchFace>& faces,
                          int samples) {
    return guarded("match edge gaps", [&] {
        const int face = match_edge_face(t, edge);
        if (face < 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d cannot be matched", edge);
        if (samples < 2 || samples > 1000)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%d samples along the edge", samples);
        match_edge_check_target(target);
        BRepAdaptor_Curve curve(TopoDS::Edge(t.Data()->edges(edge + 1)));
        MatchGaps out;
        for (int i = 0; i < samples; ++i) {
            const double w = curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * i / (samples - 1);
            const gp_Pnt q = curve.Value(w);
            out.gap = std::max(out.gap, q.Distance(match_edge_nearest(target, q)));
            if (faces.empty()) continue;
            const double xyz[3] = {q.X(), q.Y(), q.Z()};
            const FaceClosest own = face_closest_point(t, face, xyz, true, 1e-9);
            FaceClosest best{};
            best.distance = Precision::Infinite();
            for (const MatchFace& m : faces) {
                const FaceClosest c = face_closest_point(m.topology, m.face, xyz, true, 1e-9);
                if (c.distance < best.distance) best = c;
            }
            const double dot = std::fabs(own.normal[0] * best.normal[0] + own.normal[1] * best.normal[1] +
                                         own.normal[2] * best.normal[2]);
            out.angle = std::max(out.angle, std::acos(std::min(1.0, dot)) * 180 / M_PI);
        }
        return out;
    });
}

}  // namespace KN
