// Faces bridging two faces' edges (see bridge_face.h).
#include "host/kernel/bridge_face.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/kernel/engine.h"
#include "host/kernel/face_sheet.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

constexpr int bridge_face_along = 41;   // points along the edges
constexpr int bridge_face_across = 11;  // points across the gap

// What the bridge needs of one side at a point of its edge: the point, the
// unit direction that leaves the face square to the edge, and the face's
// normal curvature along it times its unit normal.
struct BridgeFaceFrame {
    gp_Pnt point;
    gp_Vec out;
    gp_Vec bend;
};

class BridgeFaceSide {
public:
    explicit BridgeFaceSide(const BridgeSide& s) : sense_(s.sense) {
        const TopoDS_Face& f = engine_face(s.t, s.face);
        const TopologyData* d = s.t.Data();
        if (!d || s.edge < 0 || s.edge >= d->edges.Extent())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no edge %d", s.edge);
        const std::vector<int> edges = face_edges(s.t, s.face);
        if (std::find(edges.begin(), edges.end(), s.edge) == edges.end())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "edge %d is no edge of face %d", s.edge, s.face);
        face_ = f;
        edge_ = TopoDS::Edge(d->edges(s.edge + 1));
        pcurve_ = BRep_Tool::CurveOnSurface(edge_, face_, first_, last_);
        if (pcurve_.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "an edge without its face's curve");
        surface_.Initialize(face_);
        // Which way leaves the face: tried once, at the middle of the edge.
        const gp_Pnt2d uv = pcurve_->Value((first_ + last_) / 2);
        double box[4];
        BRepTools::UVBounds(face_, box[0], box[1], box[2], box[3]);
        const double step = 1e-4 * std::max(box[1] - box[0], box[3] - box[2]);
        gp_Vec2d out2d;
        raw(uv, (first_ + last_) / 2, nullptr, &out2d);
        const gp_Pnt2d ahead(uv.X() + step * out2d.X(), uv.Y() + step * out2d.Y());
        BRepClass_FaceClassifier inside(face_, ahead, 1e-9);
        flip_ = inside.State() == TopAbs_IN;
    }

    // The frame at u (0 to 1) along the edge as its sense runs it.
    BridgeFaceFrame at(double u) const {
        const double t = sense_ > 0 ? first_ + u * (last_ - first_) : last_ - u * (last_ - first_);
        BridgeFaceFrame fr;
        gp_Vec2d ignored;
        raw(pcurve_->Value(t), t, &fr, &ignored);
        if (flip_) fr.out.Reverse();
        return fr;
    }

private:
    // The frame as the surface gives it (its out direction not yet
    // chosen), and that direction in the parameters.
    void raw(const gp_Pnt2d& uv, double t, BridgeFaceFrame* fr, gp_Vec2d* out2d) const {
        gp_Pnt p;
        gp_Vec su, sv, suu, svv, suv;
        surface_.D2(uv.X(), uv.Y(), p, su, sv, suu, svv, suv);
        gp_Pnt2d q;
        gp_Vec2d d2;
        pcurve_->D1(t, q, d2);
        const gp_Vec along = su * d2.X() + sv * d2.Y();
        gp_Vec n = su.Crossed(sv);
        if (n.Magnitude() < 1e-12 || along.Magnitude() < 1e-12)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "a face without a tangent plane at its edge");
        n.Normalize();
        gp_Vec out = n.Crossed(along).Normalized();
        // The out direction in the parameters: out = a su + b sv.
        const double e = su.Dot(su), f = su.Dot(sv), g = sv.Dot(sv);
        const double ro = out.Dot(su), so = out.Dot(sv), det = e * g - f * f;
        const double a = (ro * g - so * f) / det, b = (so * e - ro * f) / det;
        *out2d = gp_Vec2d(a, b);
        if (!fr) return;
        fr->point = p;
        fr->out = out;
        // Normal curvature along `out` (a unit vector): the second form.
        const double kn = suu.Dot(n) * a * a + 2 * suv.Dot(n) * a * b + svv.Dot(n) * b * b;
        fr->bend = n * kn;
    }

    TopoDS_Face face_;
    TopoDS_Edge edge_;
    Handle(Geom2d_Curve) pcurve_;
    BRepAdaptor_Surface surface_;
    double first_ = 0, last_ = 0;
    int sense_ = 1;
    bool flip_ = false;
};

// The Hermite polynomial across the gap at v: cubic (continuity 1) or
// quintic (2) of the end points, the end derivatives and, for the quintic,
// the second derivatives.
gp_Pnt bridge_face_point(const BridgeFaceFrame& s0, const BridgeFaceFrame& s1, int continuity, double v) {
    const gp_XYZ p0 = s0.point.XYZ(), p1 = s1.point.XYZ();
    const double chord = (p1 - p0).Modulus();
    const gp_XYZ d0 = s0.out.XYZ() * chord, d1 = s1.out.Reversed().XYZ() * chord;  // into face 1 at v = 1
    const double v2 = v * v, v3 = v2 * v;
    if (continuity < 2) {
        const double h00 = 2 * v3 - 3 * v2 + 1, h10 = v3 - 2 * v2 + v, h01 = -2 * v3 + 3 * v2, h11 = v3 - v2;
        return gp_Pnt(p0 * h00 + d0 * h10 + p1 * h01 + d1 * h11);
    }
    const double v4 = v3 * v, v5 = v4 * v;
    const gp_XYZ a0 = s0.bend.XYZ() * (chord * chord), a1 = s1.bend.XYZ() * (chord * chord);
    const double h0 = 1 - 10 * v3 + 15 * v4 - 6 * v5, h1 = v - 6 * v3 + 8 * v4 - 3 * v5;
    const double h2 = 0.5 * v2 - 1.5 * v3 + 1.5 * v4 - 0.5 * v5, h3 = 0.5 * v3 - v4 + 0.5 * v5;
    const double h4 = -4 * v3 + 7 * v4 - 3 * v5, h5 = 10 * v3 - 15 * v4 + 6 * v5;
    return gp_Pnt(p0 * h0 + d0 * h1 + a0 * h2 + a1 * h3 + d1 * h4 + p1 * h5);
}

}  // namespace

Result bridge_face(const BridgeSide& side0, const BridgeSide& side1, int continuity, const std::string& label) {
    return guarded("bridge face", [&] {
        if (continuity != 1 && continuity != 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "continuity %d", continuity);
        const BridgeFaceSide a(side0), b(side1);
        TColgp_Array2OfPnt points(1, bridge_face_along, 1, bridge_face_across);
        for (int i = 0; i < bridge_face_along; ++i) {
            const double u = double(i) / (bridge_face_along - 1);
            const BridgeFaceFrame s0 = a.at(u), s1 = b.at(u);
            if (s0.point.Distance(s1.point) < 1e-9)
                ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the edges touch at u = %g", u);
            for (int j = 0; j < bridge_face_across; ++j)
                points(i + 1, j + 1) = bridge_face_point(s0, s1, continuity, double(j) / (bridge_face_across - 1));
        }
        GeomAPI_PointsToBSplineSurface fit;
        // Uniform parameters: the polynomial across is then reproduced.
        fit.Init(points, Approx_IsoParametric, 3, continuity < 2 ? 3 : 5, GeomAbs_C2, 1e-6);
        if (!fit.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the bridge's points fit no surface");
        return engine_surface_sheet(fit.Surface(), 1e-6, label, "bridge surface");
    });
}

}  // namespace KN
