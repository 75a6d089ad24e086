// Integration of a shape's volume and area properties face by face (see
// mass_faces.h).
//
// A face's part of the volume and its area are surface integrals over its
// parameter domain D.  The volume's terms come from the divergence
// theorem about the origin O, with X = P - O and N = Su x Sv turned
// outward: V = 1/3 (X.N), the first moments 1/4 x_i (X.N), the second
// moments 1/5 x_i x_j (X.N); the shell's terms are 1, x_i and x_i x_j
// times |N|.  The domain integral is turned into one along D's boundary
// (Green): the integral over D of f is the boundary integral of F dv, where
// F(u, v) is the integral of f(s, v) for s from the box's u0 to u.  Both
// integrals are Gauss-Legendre sums over pieces between the knots of the
// surface (inner) and of the boundary's curves (outer), each piece cut
// into 2^level equal parts; a face's level grows until two levels agree.
#include "host/kernel/mass_faces.h"

#include <BRepAdaptor_Curve2d.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Sinert.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Mat.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace KN {

namespace {

// Gauss-Legendre of 8 points on [-1, 1].
constexpr int kGaussPoints = 8;
constexpr double kGaussNode[kGaussPoints] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                             -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                             0.7966664774136267,  0.9602898564975363};
constexpr double kGaussWeight[kGaussPoints] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                               0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                               0.2223810344533745, 0.1012285362903763};
// The finest level a face is taken to (each piece in 2^level parts).
constexpr int kMaxLevel = 6;

// The sums of one face: 10 of the volume (V, its three first and six
// second moments: xx, yy, zz, xy, xz, yz) and the same 10 of the area.
constexpr int kVolume = 0, kArea = 10, kSums = 20;
using Sums = std::array<double, kSums>;

void add_to(Sums& to, const Sums& from, double factor = 1.0) {
    for (int i = 0; i < kSums; ++i) to[i] += factor * from[i];
}

// The integrand of one face.
struct Integrand {
    BRepAdaptor_Surface surface;
    gp_XYZ origin;
    double outward = 1;                // -1 on a reversed face: N turns inward
    std::vector<double> u_breaks;      // the surface's knots in u, ascending
    std::vector<double> v_breaks;      // and in v
    double u0 = 0;                     // where the inner integrals start
    int level = 0;

    void point(double u, double v, double w, Sums& out) const {
        gp_Pnt p;
        gp_Vec du, dv;
        surface.D1(u, v, p, du, dv);
        const gp_XYZ n = du.XYZ().Crossed(dv.XYZ());
        const gp_XYZ x = p.XYZ() - origin;
        const double g = w * outward * x.Dot(n), a = w * n.Modulus();
        const double q[10] = {1, x.X(), x.Y(), x.Z(), x.X() * x.X(), x.Y() * x.Y(), x.Z() * x.Z(),
                              x.X() * x.Y(), x.X() * x.Z(), x.Y() * x.Z()};
        constexpr double kDiv[10] = {3, 4, 4, 4, 5, 5, 5, 5, 5, 5};
        for (int i = 0; i < 10; ++i) {
            out[kVolume + i] += g * q[i] / kDiv[i];
            out[kArea + i] += a * q[i];
        }
    }

    // w times the integral of f(s, v) for s from u0 to u.
    void inner(double u, double v, double w, Sums& out) const {
        double a = u0, b = u;
        if (b < a) {
            std::swap(a, b);
            w = -w;
        }
        if (!(b > a)) return;
        std::vector<double> cuts{a};
        for (double k : u_breaks)
            if (k > a && k < b) cuts.push_back(k);
        cuts.push_back(b);
        gauss_pieces(cuts, [&](double s, double ws) { point(s, v, w * ws, out); });
    }

    // Gauss points of the pieces between `cuts`, each in 2^level parts.
    template <class Fn>
    void gauss_pieces(const std::vector<double>& cuts, Fn&& fn) const {
        const int parts = 1 << level;
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double step = (cuts[i + 1] - cuts[i]) / parts;
            for (int p = 0; p < parts; ++p) {
                const double mid = cuts[i] + step * (p + 0.5), half = step / 2;
                for (int k = 0; k < kGaussPoints; ++k) fn(mid + half * kGaussNode[k], half * kGaussWeight[k]);
            }
        }
    }
};

// Breaks of an interval at the points where the curve or surface is less
// smooth than its pieces (its knots), ascending, with the interval's ends.
std::vector<double> breaks_of(const TColStd_Array1OfReal& t, double a, double b) {
    std::vector<double> out{a};
    for (int i = t.Lower(); i <= t.Upper(); ++i)
        if (t(i) > a && t(i) < b) out.push_back(t(i));
    out.push_back(b);
    return out;
}

std::vector<double> surface_breaks(const BRepAdaptor_Surface& s, bool in_u, double a, double b) {
    const int n = in_u ? s.NbUIntervals(GeomAbs_CN) : s.NbVIntervals(GeomAbs_CN);
    TColStd_Array1OfReal t(1, n + 1);
    if (in_u)
        s.UIntervals(t, GeomAbs_CN);
    else
        s.VIntervals(t, GeomAbs_CN);
    // A periodic direction repeats its knots every period.
    if (!(in_u ? s.IsUPeriodic() : s.IsVPeriodic())) return breaks_of(t, a, b);
    const double period = in_u ? s.UPeriod() : s.VPeriod();
    std::vector<double> out;
    for (int i = t.Lower(); i <= t.Upper(); ++i)
        for (double k = t(i) + std::ceil((a - t(i)) / period) * period; k < b; k += period)
            if (k > a) out.push_back(k);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    out.insert(out.begin(), a);
    out.push_back(b);
    return out;
}

// The engine's fixed rule is exact on a plane bounded by lines and conics,
// and on a cylinder, cone, sphere or torus bounded by iso-parametric lines.
bool fixed_rule_exact(const TopoDS_Face& face) {
    const BRepAdaptor_Surface s(face, Standard_False);
    const GeomAbs_SurfaceType type = s.GetType();
    const bool plane = type == GeomAbs_Plane;
    if (!plane && type != GeomAbs_Cylinder && type != GeomAbs_Cone && type != GeomAbs_Sphere && type != GeomAbs_Torus)
        return false;
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(x.Current());
        double a = 0, b = 0;
        if (BRep_Tool::CurveOnSurface(e, face, a, b).IsNull()) return false;
        const GeomAbs_CurveType c = BRepAdaptor_Curve2d(e, face).GetType();
        if (c != GeomAbs_Line && !(plane && (c == GeomAbs_Circle || c == GeomAbs_Ellipse))) return false;
    }
    return true;
}

// The face's box when its one wire runs along the box's sides within its
// edges' tolerance (each side moved onto the surface's own bound when it is
// that near): the face is then the box.  False otherwise.
bool natural_box(const TopoDS_Face& face, const BRepAdaptor_Surface& s, double box[4]) {
    int wires = 0;
    for (TopoDS_Iterator it(face); it.More(); it.Next()) ++wires;
    BRepTools::UVBounds(face, box[0], box[1], box[2], box[3]);
    if (wires == 0) return true;
    if (wires != 1) return false;
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(x.Current());
        double a = 0, b = 0;
        if (BRep_Tool::CurveOnSurface(e, face, a, b).IsNull()) return false;
        const BRepAdaptor_Curve2d c(e, face);
        const double near = 2 * BRep_Tool::Tolerance(e) + 1e-9;
        for (int k = 0; k <= 8; ++k) {
            const gp_Pnt2d uv = c.Value(a + (b - a) * k / 8);
            gp_Pnt p;
            gp_Vec du, dv;
            s.D1(uv.X(), uv.Y(), p, du, dv);
            const double gu = du.Magnitude(), gv = dv.Magnitude();
            const double off = std::min({std::fabs(uv.X() - box[0]) * gu, std::fabs(box[1] - uv.X()) * gu,
                                         std::fabs(uv.Y() - box[2]) * gv, std::fabs(box[3] - uv.Y()) * gv});
            if (!(off <= near)) return false;
        }
    }
    // Sides within the tolerance of the surface's own bounds are those.
    double tol = 0;
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next())
        tol = std::max(tol, 2 * BRep_Tool::Tolerance(TopoDS::Edge(x.Current())));
    double own[4];
    BRep_Tool::Surface(face)->Bounds(own[0], own[1], own[2], own[3]);
    const bool periodic[2] = {static_cast<bool>(s.IsUPeriodic()), static_cast<bool>(s.IsVPeriodic())};
    for (int i = 0; i < 4; ++i) {
        if (periodic[i / 2] || !std::isfinite(own[i])) continue;
        const double mid[2] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2};
        gp_Pnt p;
        gp_Vec du, dv;
        s.D1(i < 2 ? box[i] : mid[0], i < 2 ? mid[1] : box[i], p, du, dv);
        const double g = (i < 2 ? du : dv).Magnitude();
        if (std::fabs(box[i] - own[i]) * g <= tol) box[i] = own[i];
    }
    return true;
}

// The cuts of a boundary curve's parameter with the places added where it
// crosses a knot line of the surface (there the integrand has a kink, which
// Gauss sums converge to slowly): found between samples, then halved down.
std::vector<double> with_crossings(const BRepAdaptor_Curve2d& c, const std::vector<double>& cuts,
                                   const std::vector<double>& u_knots, const std::vector<double>& v_knots) {
    constexpr int kSamples = 16, kHalvings = 60;
    std::vector<double> out = cuts;
    auto coord = [&](double t, bool u) {
        const gp_Pnt2d p = c.Value(t);
        return u ? p.X() : p.Y();
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        double t0 = cuts[i], at0[2] = {coord(t0, true), coord(t0, false)};
        for (int k = 1; k <= kSamples; ++k) {
            const double t1 = cuts[i] + (cuts[i + 1] - cuts[i]) * k / kSamples;
            const double at1[2] = {coord(t1, true), coord(t1, false)};
            for (int dir = 0; dir < 2; ++dir)
                for (double knot : dir == 0 ? u_knots : v_knots) {
                    if (!((at0[dir] - knot) * (at1[dir] - knot) < 0)) continue;
                    double lo = t0, hi = t1;
                    const bool rising = at0[dir] < knot;
                    for (int h = 0; h < kHalvings && hi > lo; ++h) {
                        const double mid = (lo + hi) / 2;
                        ((coord(mid, dir == 0) < knot) == rising ? lo : hi) = mid;
                    }
                    out.push_back((lo + hi) / 2);
                }
            t0 = t1;
            at0[0] = at1[0];
            at0[1] = at1[1];
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// One face at one level: the sums, over its box (natural) or along its
// boundary's curves.
Sums face_sums(const TopoDS_Face& forward, Integrand& f, bool natural, const double box[4]) {
    Sums out{};
    if (natural) {
        // The box's side u = u1, v from v0 to v1 (the others add nothing:
        // F is 0 on u = u0, dv is 0 along v = const).
        const std::vector<double> cuts = surface_breaks(f.surface, false, box[2], box[3]);
        f.gauss_pieces(cuts, [&](double v, double wv) { f.inner(box[1], v, wv, out); });
        return out;
    }
    for (TopExp_Explorer x(forward, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(x.Current());
        const TopAbs_Orientation o = e.Orientation();
        if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) continue;
        double a = 0, b = 0;
        if (BRep_Tool::CurveOnSurface(e, forward, a, b).IsNull()) continue;
        const BRepAdaptor_Curve2d c(e, forward);
        const int n = c.NbIntervals(GeomAbs_CN);
        TColStd_Array1OfReal t(1, n + 1);
        c.Intervals(t, GeomAbs_CN);
        const double sense = o == TopAbs_REVERSED ? -1.0 : 1.0;
        const std::vector<double> inner_u(f.u_breaks.begin() + 1, f.u_breaks.end() - 1);
        const std::vector<double> inner_v(f.v_breaks.begin() + 1, f.v_breaks.end() - 1);
        f.gauss_pieces(with_crossings(c, breaks_of(t, a, b), inner_u, inner_v), [&](double s, double ws) {
            gp_Pnt2d uv;
            gp_Vec2d d;
            c.D1(s, uv, d);
            if (d.Y() != 0) f.inner(uv.X(), uv.Y(), sense * ws * d.Y(), out);
        });
    }
    return out;
}

// The engine's properties as sums about `origin` (its properties' location).
void add_props(Sums& to, const GProp_GProps& g, const gp_XYZ& origin, int at) {
    const double m = g.Mass();
    const gp_XYZ c = g.CentreOfMass().XYZ() - origin;
    const gp_Mat ic = g.MatrixOfInertia();
    // Back to the origin by parallel axes.
    double io[3][3];
    const double cc[3] = {c.X(), c.Y(), c.Z()}, c2 = c.SquareModulus();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) io[i][j] = ic(i + 1, j + 1) + m * ((i == j ? c2 : 0) - cc[i] * cc[j]);
    to[at] += m;
    for (int i = 0; i < 3; ++i) to[at + 1 + i] += m * cc[i];
    to[at + 4] += (-io[0][0] + io[1][1] + io[2][2]) / 2;
    to[at + 5] += (io[0][0] - io[1][1] + io[2][2]) / 2;
    to[at + 6] += (io[0][0] + io[1][1] - io[2][2]) / 2;
    to[at + 7] -= io[0][1];
    to[at + 8] -= io[0][2];
    to[at + 9] -= io[1][2];
}

// Properties made from sums about a location: mass, first moments and
// second moments (xx, yy, zz, xy, xz, yz) about it.
class SummedProps : public GProp_GProps {
public:
    SummedProps(const gp_Pnt& at, const double* s) : GProp_GProps(at) {
        dim = s[0];
        const gp_XYZ first(s[1], s[2], s[3]);
        // The engine keeps the centre relative to the location.
        g = std::fabs(dim) > 0 ? gp_Pnt(first / dim) : gp_Pnt(0, 0, 0);
        inertia = gp_Mat(s[5] + s[6], -s[7], -s[8], -s[7], s[4] + s[6], -s[9], -s[8], -s[9], s[4] + s[5]);
    }
};

}  // namespace

FaceIntegration integrate_faces(const TopoDS_Shape& shape, const gp_Pnt& origin, bool with_volume, double relative) {
    FaceIntegration out;
    const gp_XYZ o = origin.XYZ();
    // First the fixed rule on every face: the answer where it is exact, and
    // elsewhere the scale the error allowed is shared out by (each face's
    // share of the area).
    struct Face {
        TopoDS_Face face;
        double area;
        Sums fixed;
    };
    std::vector<Face> faces, others;
    Sums sums{}, estimate{};
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face& f = TopoDS::Face(x.Current());
        if (f.Orientation() != TopAbs_FORWARD && f.Orientation() != TopAbs_REVERSED) continue;
        Face face{f, 0, {}};
        BRepGProp_Face bf;
        bf.Load(f);
        const bool bounded = TopoDS_Iterator(f).More();
        BRepGProp_Domain bd;
        if (bounded) bd.Init(f);
        if (with_volume) {
            BRepGProp_Vinert v;
            v.SetLocation(origin);
            bounded ? v.Perform(bf, bd) : v.Perform(bf);
            add_props(face.fixed, v, o, kVolume);
        }
        if (bounded) bd.Init(f);
        BRepGProp_Sinert a;
        a.SetLocation(origin);
        bounded ? a.Perform(bf, bd) : a.Perform(bf);
        add_props(face.fixed, a, o, kArea);
        face.area = std::fabs(face.fixed[kArea]);
        add_to(estimate, face.fixed);
        if (fixed_rule_exact(TopoDS::Face(f.Oriented(TopAbs_FORWARD))))
            add_to(sums, face.fixed);
        else
            others.push_back(face);
    }
    const double total_volume = std::fabs(estimate[kVolume]), total_area = std::fabs(estimate[kArea]);
    // Only a solid's faces bound a volume: a sheet's is not held to it.
    const bool solid = with_volume && TopExp_Explorer(shape, TopAbs_SOLID).More();
    out.volume_bounded = solid;
    for (const Face& face : others) {
        const TopoDS_Face& f = face.face;
        const TopoDS_Face forward = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
        Integrand in;
        in.surface.Initialize(forward, Standard_True);
        in.origin = o;
        in.outward = f.Orientation() == TopAbs_REVERSED ? -1 : 1;
        double box[4];
        const bool natural = natural_box(forward, in.surface, box);
        in.u0 = box[0];
        in.u_breaks = surface_breaks(in.surface, true, box[0], box[1]);
        in.v_breaks = surface_breaks(in.surface, false, box[2], box[3]);
        // The face's share of half the error allowed: by its area, and no
        // less than a thousandth of an even share (a sliver's own estimate
        // may be 0).
        const double even = 1.0 / static_cast<double>(others.size());
        const double share = std::max(total_area > 0 ? face.area / total_area : even, even * 1e-3);
        const double allow_v = relative * total_volume * share / 2, allow_a = relative * total_area * share / 2;
        Sums before{}, now{};
        double ev = 0, ea = 0;
        bool met = false;
        for (int level = 0; level <= kMaxLevel; ++level) {
            in.level = level;
            now = face_sums(forward, in, natural, box);
            if (level > 0) {
                ev = std::fabs(now[kVolume] - before[kVolume]);
                ea = std::fabs(now[kArea] - before[kArea]);
                if ((!solid || ev <= allow_v) && ea <= allow_a) {
                    met = true;
                    break;
                }
            }
            before = now;
        }
        add_to(sums, now);
        if (with_volume) out.volume_error += ev;
        out.area_error += ea;
        if (!met) out.met = false;
    }
    if (with_volume) out.volume = SummedProps(origin, sums.data() + kVolume);
    out.area = SummedProps(origin, sums.data() + kArea);
    return out;
}

}  // namespace KN
