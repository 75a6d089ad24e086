// The kernel's curves over the geometry engine.  This file and the other
// .cpp files of this folder are the only ones that include the engine's
// headers; every entry point turns the engine's exceptions into host codes.
#include "host/kernel/curves.h"
#include "host/kernel/storage.h"

#include <memory>

#include <BSplCLib.hxx>
#include <BinTools_CurveSet.hxx>
#include <ElCLib.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomProjLib.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/stored.h"

namespace KN {

struct CurveGeometry {
    Handle(Geom_Curve) curve;
    uint64_t id;
    CurveGeometry(Handle(Geom_Curve) c);
    ~CurveGeometry();
};

namespace {
std::atomic<uint64_t> curve_next_id{1};
std::atomic<long> curves_live{0};

Curve wrap(Handle(Geom_Curve) c) { return Curve(std::make_shared<const CurveGeometry>(std::move(c))); }

const Handle(Geom_Curve) & curve_of(const Curve& c) {
    if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no curve");
    return c.Geometry()->curve;
}

gp_Pnt pnt(const double p[3]) { return gp_Pnt(p[0], p[1], p[2]); }
void put(const gp_XYZ& v, double* out) {
    out[0] = v.X();
    out[1] = v.Y();
    out[2] = v.Z();
}

bool finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

gp_Ax2 axes(const Frame& f) {
    if (!finite(f.origin, 3) || !finite(f.x, 3) || !finite(f.z, 3))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "frame not finite");
    return gp_Ax2(pnt(f.origin), gp_Dir(f.z[0], f.z[1], f.z[2]), gp_Dir(f.x[0], f.x[1], f.x[2]));
}

Frame frame_of(const gp_Ax2& a) {
    Frame f;
    put(a.Location().XYZ(), f.origin);
    put(a.XDirection().XYZ(), f.x);
    put(a.YDirection().XYZ(), f.y);
    put(a.Direction().XYZ(), f.z);
    return f;
}

void need_range(double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "range not finite");
    if (end - start <= 1e-12) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "empty range");
}

// The curve under any trimming.
Handle(Geom_Curve) basis(const Handle(Geom_Curve) & c) {
    Handle(Geom_Curve) b = c;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(b)) b = t->BasisCurve();
    return b;
}

// Whole turns to take off a closed curve's start so that it lies in
// [0, 2 pi): the engine's projections look for parameters there.
double first_turn(double start) { return 2 * M_PI * std::floor(start / (2 * M_PI)); }

// The curve's range cut at its interior knots (one span for curves
// without knots): the pieces over which it is smooth.
std::vector<double> span_breaks(const Handle(Geom_Curve) & c) {
    const double t0 = c->FirstParameter(), t1 = c->LastParameter();
    std::vector<double> breaks{t0};
    if (auto s = Handle(Geom_BSplineCurve)::DownCast(c))
        for (int i = 1; i <= s->NbKnots(); ++i)
            if (s->Knot(i) > t0 && s->Knot(i) < t1) breaks.push_back(s->Knot(i));
    breaks.push_back(t1);
    return breaks;
}

// Hyperbola: the host's angle t (Y = b tan t) and the engine's u (Y = b sinh u).
double hyp_u(double t) { return std::asinh(std::tan(t)); }
double hyp_t(double u) { return std::atan(std::sinh(u)); }
}  // namespace

Curve engine_curve(Handle(Geom_Curve) curve) { return wrap(std::move(curve)); }
const Handle(Geom_Curve)& engine_curve_of(const Curve& curve) { return curve_of(curve); }

CurveGeometry::CurveGeometry(Handle(Geom_Curve) c) : curve(std::move(c)), id(curve_next_id++) { ++curves_live; }
CurveGeometry::~CurveGeometry() { --curves_live; }

uint64_t Curve::Id() const { return geometry_ ? geometry_->id : 0; }
long ask_live_curves() { return curves_live.load(); }

// --- Making ---------------------------------------------------------------------

Curve make_line(const double start[3], const double end[3]) {
    return guarded("line", [&] {
        if (!finite(start, 3) || !finite(end, 3))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "point not finite");
        gp_Vec d(pnt(start), pnt(end));
        double len = d.Magnitude();
        if (len <= KN_distance_tolerance) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "zero-length line");
        Handle(Geom_Line) line = new Geom_Line(pnt(start), gp_Dir(d));
        return wrap(new Geom_TrimmedCurve(line, 0.0, len));
    });
}

Curve make_circle_arc(const Frame& frame, double radius, double start, double end) {
    return guarded("circle", [&] {
        if (!std::isfinite(radius) || radius <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "radius %g", radius);
        need_range(start, end);
        Handle(Geom_Circle) c = new Geom_Circle(axes(frame), radius);
        const double turns = first_turn(start);
        return wrap(new Geom_TrimmedCurve(c, start - turns, end - turns, Standard_True, Standard_False));
    });
}

Curve make_ellipse_arc(const Frame& frame, double a, double b, double start, double end) {
    return guarded("ellipse", [&] {
        if (!std::isfinite(a) || !std::isfinite(b) || a <= KN_distance_tolerance || b <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "ellipse axes %g %g", a, b);
        need_range(start, end);
        gp_Ax2 ax = axes(frame);
        double shift = 0;
        if (a < b) {  // the engine's major axis goes first: turn the frame a quarter
            ax = gp_Ax2(ax.Location(), ax.Direction(), ax.YDirection());
            std::swap(a, b);
            shift = -M_PI / 2;
        }
        Handle(Geom_Ellipse) e = new Geom_Ellipse(ax, a, b);
        const double turns = first_turn(start + shift);
        return wrap(new Geom_TrimmedCurve(e, start + shift - turns, end + shift - turns, Standard_True, Standard_False));
    });
}

Curve make_parabola_arc(const Frame& frame, double k, double start, double end) {
    return guarded("parabola", [&] {
        if (!std::isfinite(k) || std::fabs(k) <= 1e-10) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "k %g", k);
        need_range(start, end);
        gp_Ax2 ax = axes(frame);
        if (k < 0) {  // opens towards -X: turn the frame half round about its Z
            ax = gp_Ax2(ax.Location(), ax.Direction(), ax.XDirection().Reversed());
            Handle(Geom_Parabola) p = new Geom_Parabola(ax, -k / 4);
            return wrap(new Geom_TrimmedCurve(p, -end, -start));
        }
        Handle(Geom_Parabola) p = new Geom_Parabola(ax, k / 4);
        return wrap(new Geom_TrimmedCurve(p, start, end));
    });
}

Curve make_hyperbola_arc(const Frame& frame, double a, double b, double start, double end) {
    return guarded("hyperbola", [&] {
        if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) <= KN_distance_tolerance ||
            std::fabs(b) <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "hyperbola axes %g %g", a, b);
        const double lim = M_PI / 2 - 1e-9;
        if (!(start >= -lim && end <= lim))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "hyperbola range reaches infinity");
        need_range(start, end);
        gp_Ax2 ax = axes(frame);
        double u0 = hyp_u(start), u1 = hyp_u(end);
        if ((a < 0) != (b < 0)) {  // the left branch, or Y mirrored: turn half round, run backwards
            ax = gp_Ax2(ax.Location(), ax.Direction(), ax.XDirection().Reversed());
            std::swap(u0, u1);
            u0 = -u0;
            u1 = -u1;
        }
        if (a < 0 && b < 0) ax = gp_Ax2(ax.Location(), ax.Direction(), ax.XDirection().Reversed());
        Handle(Geom_Hyperbola) h = new Geom_Hyperbola(ax, std::fabs(a), std::fabs(b));
        return wrap(new Geom_TrimmedCurve(h, u0, u1));
    });
}

Curve make_bspline(const BSplineData& d) {
    return guarded("bspline", [&] {
        const int n = static_cast<int>(d.poles.size() / 3);
        if (d.degree < 1 || d.degree > Geom_BSplineCurve::MaxDegree() || n < d.degree + 1 ||
            d.poles.size() % 3 != 0 || (d.rational() && static_cast<int>(d.weights.size()) != n) ||
            static_cast<int>(d.knots.size()) != n + d.degree + 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "spline counts");
        if (!finite(d.poles.data(), 3 * n) || !finite(d.knots.data(), static_cast<int>(d.knots.size())))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "spline values not finite");
        TColgp_Array1OfPnt poles(1, n);
        for (int i = 0; i < n; ++i) poles(i + 1) = pnt(&d.poles[3 * i]);
        // Full sequence to distinct knots and multiplicities.
        std::vector<double> k;
        std::vector<int> m;
        for (double v : d.knots) {
            if (!k.empty() && v < k.back()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "knots decrease");
            if (!k.empty() && v == k.back()) {
                ++m.back();
            } else {
                k.push_back(v);
                m.push_back(1);
            }
        }
        if (k.size() < 2) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "no knot span");
        TColStd_Array1OfReal knots(1, static_cast<int>(k.size()));
        TColStd_Array1OfInteger mults(1, static_cast<int>(k.size()));
        for (size_t i = 0; i < k.size(); ++i) {
            if (m[i] > d.degree + 1 || ((i != 0 && i + 1 != k.size()) && m[i] > d.degree))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "knot multiplicity");
            knots(static_cast<int>(i) + 1) = k[i];
            mults(static_cast<int>(i) + 1) = m[i];
        }
        Handle(Geom_BSplineCurve) c;
        if (d.rational()) {
            TColStd_Array1OfReal w(1, n);
            for (int i = 0; i < n; ++i) {
                if (!(d.weights[i] > 0)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "weight");
                w(i + 1) = d.weights[i];
            }
            c = new Geom_BSplineCurve(poles, w, knots, mults, d.degree);
        } else {
            c = new Geom_BSplineCurve(poles, knots, mults, d.degree);
        }
        return wrap(c);
    });
}

Curve bspline_segment(const Curve& spline, double start, double end) {
    return guarded("bspline segment", [&] {
        auto s = Handle(Geom_BSplineCurve)::DownCast(curve_of(spline));
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a spline");
        if (!(start >= s->FirstParameter() && end <= s->LastParameter() && end > start))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "segment outside the spline");
        Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
        c->Segment(start, end);
        return wrap(c);
    });
}

namespace {

// How far removing knot `index` of `before` (to `after`) moved the spline
// from `original`: the largest distance between the two at the same
// parameter, sampled through every span of the original over the stretch
// the removal can change (degree + 1 knots either side).  Removal keeps
// the parametrisation, so this bounds the distance between the curves.
// (The engine's own check is no bound where a knot loses more than one
// multiplicity at once.)
double knot_removal_distance(const Handle(Geom_BSplineCurve) & original, const Handle(Geom_BSplineCurve) & before,
                             int index, const Handle(Geom_BSplineCurve) & after) {
    constexpr int kSamplesPerSpan = 16;
    const int reach = before->Degree() + 1;
    const double lo = before->Knot(std::max(before->FirstUKnotIndex(), index - reach));
    const double hi = before->Knot(std::min(before->LastUKnotIndex(), index + reach));
    std::vector<double> breaks{lo};
    for (int i = original->FirstUKnotIndex(); i <= original->LastUKnotIndex(); ++i)
        if (original->Knot(i) > lo && original->Knot(i) < hi) breaks.push_back(original->Knot(i));
    breaks.push_back(hi);
    double worst = 0;
    for (size_t i = 0; i + 1 < breaks.size(); ++i)
        for (int k = 0; k <= kSamplesPerSpan; ++k) {
            const double t = breaks[i] + (breaks[i + 1] - breaks[i]) * k / kSamplesPerSpan;
            worst = std::max(worst, original->Value(t).Distance(after->Value(t)));
        }
    return worst;
}

// Lowers knot `index` of `c` to `multiplicity` when the result stays
// within `tolerance` of `original`; `c` is left as it was otherwise.
bool remove_knot_within(Handle(Geom_BSplineCurve) & c, const Handle(Geom_BSplineCurve) & original, int index,
                        int multiplicity, double tolerance) {
    Handle(Geom_BSplineCurve) trial = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
    if (!trial->RemoveKnot(index, multiplicity, tolerance)) return false;
    if (!(knot_removal_distance(original, c, index, trial) <= tolerance)) return false;
    c = trial;
    return true;
}

}  // namespace

Curve reduce_knots(const Curve& spline, double tolerance, std::vector<KnotReduction>* done) {
    return guarded("reduce knots", [&] {
        auto s = Handle(Geom_BSplineCurve)::DownCast(curve_of(spline));
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a spline");
        Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
        for (int i = 2; i < c->NbKnots(); ++i) {
            const int before = c->Multiplicity(i);
            const double knot = c->Knot(i);
            int after = before;
            while (after > 1 && remove_knot_within(c, s, i, after - 1, tolerance)) --after;
            if (after != before) {
                if (done) done->push_back({knot, before, after});
            }
        }
        return wrap(c);
    });
}

Curve smooth_knots(const Curve& spline, int continuity, double tolerance, std::vector<KnotSmoothing>* refused) {
    return guarded("smooth knots", [&] {
        auto s = Handle(Geom_BSplineCurve)::DownCast(curve_of(spline));
        if (s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a spline");
        if (continuity < 0 || continuity > s->Degree())
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "continuity %d", continuity);
        Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
        const int target = s->Degree() - continuity;
        int i = 2;
        while (i < c->NbKnots()) {
            const int before = c->Multiplicity(i);
            if (before <= target) {
                ++i;
                continue;
            }
            const double knot = c->Knot(i);
            const int count = c->NbKnots();
            // Measured against the spline as it came, so that the removals
            // together stay within the tolerance.
            if (remove_knot_within(c, s, i, target, tolerance)) {
                if (c->NbKnots() == count) ++i;  // the knot stays, lower
                continue;
            }
            // How far the smoothing would move the curve: a copy smoothed
            // whatever the cost, against the spline as it came.
            Handle(Geom_BSplineCurve) forced = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
            double deviation = 0;
            if (forced->RemoveKnot(i, target, 1e100)) deviation = knot_removal_distance(s, c, i, forced);
            if (refused) refused->push_back({knot, before, deviation});
            ++i;
        }
        return wrap(c);
    });
}

// --- Asking ---------------------------------------------------------------------

CurveKind ask_kind(const Curve& curve) {
    return guarded("kind", [&] {
        Handle(Geom_Curve) b = basis(curve_of(curve));
        if (b->IsKind(STANDARD_TYPE(Geom_Line))) return curve_line;
        if (b->IsKind(STANDARD_TYPE(Geom_Circle))) return curve_circle;
        if (b->IsKind(STANDARD_TYPE(Geom_Ellipse))) return curve_ellipse;
        if (b->IsKind(STANDARD_TYPE(Geom_Parabola))) return curve_parabola;
        if (b->IsKind(STANDARD_TYPE(Geom_Hyperbola))) return curve_hyperbola;
        if (b->IsKind(STANDARD_TYPE(Geom_BSplineCurve))) return curve_bspline;
        return curve_other;
    });
}

Range ask_range(const Curve& curve) {
    return guarded("range", [&] {
        const Handle(Geom_Curve)& c = curve_of(curve);
        return Range{c->FirstParameter(), c->LastParameter()};
    });
}

bool is_closed(const Curve& curve) {
    return guarded("closed", [&] {
        const Handle(Geom_Curve)& c = curve_of(curve);
        return c->Value(c->FirstParameter()).Distance(c->Value(c->LastParameter())) <= KN_distance_tolerance;
    });
}

bool is_periodic(const Curve& curve) {
    return guarded("periodic", [&] { return static_cast<bool>(basis(curve_of(curve))->IsPeriodic()); });
}

ConicData ask_conic(const Curve& curve) {
    return guarded("conic", [&] {
        const Handle(Geom_Curve)& c = curve_of(curve);
        Handle(Geom_Curve) b = basis(c);
        ConicData d{};
        d.range = {c->FirstParameter(), c->LastParameter()};
        if (auto l = Handle(Geom_Line)::DownCast(b)) {
            d.kind = curve_line;
            gp_Pnt s = c->Value(d.range.start);
            put(s.XYZ(), d.frame.origin);
            put(l->Position().Direction().XYZ(), d.frame.x);
            return d;
        }
        auto conic = Handle(Geom_Conic)::DownCast(b);
        if (conic.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a conic");
        d.frame = frame_of(conic->Position());
        if (auto ci = Handle(Geom_Circle)::DownCast(b)) {
            d.kind = curve_circle;
            d.r1 = d.r2 = ci->Radius();
        } else if (auto e = Handle(Geom_Ellipse)::DownCast(b)) {
            d.kind = curve_ellipse;
            d.r1 = e->MajorRadius();
            d.r2 = e->MinorRadius();
        } else if (auto p = Handle(Geom_Parabola)::DownCast(b)) {
            d.kind = curve_parabola;
            d.r1 = 4 * p->Focal();
        } else if (auto h = Handle(Geom_Hyperbola)::DownCast(b)) {
            d.kind = curve_hyperbola;
            d.r1 = h->MajorRadius();
            d.r2 = h->MinorRadius();
            d.range = {hyp_t(d.range.start), hyp_t(d.range.end)};
        } else {
            ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "not a conic");
        }
        return d;
    });
}

namespace {

BSplineData bspline_data_of(const Handle(Geom_BSplineCurve) & s) {
    BSplineData d;
    d.degree = s->Degree();
    for (int i = 1; i <= s->NbPoles(); ++i) {
        gp_Pnt p = s->Pole(i);
        d.poles.insert(d.poles.end(), {p.X(), p.Y(), p.Z()});
    }
    if (s->IsRational())
        for (int i = 1; i <= s->NbPoles(); ++i) d.weights.push_back(s->Weight(i));
    TColStd_Array1OfReal seq(1, BSplCLib::KnotSequenceLength(s->Multiplicities(), s->Degree(), s->IsPeriodic()));
    s->KnotSequence(seq);
    for (int i = seq.Lower(); i <= seq.Upper(); ++i) d.knots.push_back(seq(i));
    return d;
}

Handle(Geom_BSplineCurve) bspline_form_of(const Curve& curve) {
    const Handle(Geom_Curve)& c = curve_of(curve);
    Handle(Geom_BSplineCurve) s = Handle(Geom_BSplineCurve)::DownCast(c);
    return s.IsNull() ? GeomConvert::CurveToBSplineCurve(c) : s;
}

}  // namespace

BSplineData ask_bspline(const Curve& curve) {
    return guarded("spline data", [&] {
        Handle(Geom_BSplineCurve) s = bspline_form_of(curve);
        // The data have no periodic flag: a periodic spline is given over
        // its one period, clamped at its start (its seam), which is the
        // same curve as an ordinary B-spline.
        if (s->IsPeriodic()) {
            s = Handle(Geom_BSplineCurve)::DownCast(s->Copy());
            const double a = s->FirstParameter(), b = s->LastParameter();
            s->SetNotPeriodic();
            s->Segment(a, b);
        }
        return bspline_data_of(s);
    });
}

BSplineData ask_bspline_as_kept(const Curve& curve) {
    return guarded("spline data", [&] { return bspline_data_of(bspline_form_of(curve)); });
}

Curve concatenate(const std::vector<Curve>& curves, double tolerance) {
    return guarded("concatenate", [&] {
        if (curves.empty() || !(tolerance > 0))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "nothing to join");
        std::unique_ptr<GeomConvert_CompCurveToBSplineCurve> chain;
        for (size_t i = 0; i < curves.size(); ++i) {
            const Handle(Geom_Curve)& c = curve_of(curves[i]);
            Handle(Geom_BoundedCurve) bounded = Handle(Geom_BoundedCurve)::DownCast(c);
            if (bounded.IsNull()) bounded = new Geom_TrimmedCurve(c, c->FirstParameter(), c->LastParameter());
            Handle(Geom_BSplineCurve) piece = GeomConvert::CurveToBSplineCurve(bounded);
            if (!chain) {
                chain = std::make_unique<GeomConvert_CompCurveToBSplineCurve>(piece);
            } else if (!chain->Add(piece, tolerance)) {
                ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "curve %zu does not join the ones before", i);
            }
        }
        return engine_curve(chain->BSplineCurve());
    });
}

// --- Evaluating and measuring ---------------------------------------------------

void evaluate(const Curve& curve, double t, int derivatives, double* out) {
    guarded("evaluate", [&] {
        if (derivatives < 0 || derivatives > kMaxDerivatives || !std::isfinite(t))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "derivatives %d", derivatives);
        const Handle(Geom_Curve)& c = curve_of(curve);
        gp_Pnt p;
        gp_Vec v1, v2, v3;
        switch (derivatives) {
            case 0: c->D0(t, p); break;
            case 1: c->D1(t, p, v1); break;
            case 2: c->D2(t, p, v1, v2); break;
            default: c->D3(t, p, v1, v2, v3); break;
        }
        put(p.XYZ(), out);
        if (derivatives >= 1) put(v1.XYZ(), out + 3);
        if (derivatives >= 2) put(v2.XYZ(), out + 6);
        if (derivatives >= 3) put(v3.XYZ(), out + 9);
        for (int k = 4; k <= derivatives; ++k) put(c->DN(t, k).XYZ(), out + 3 * k);
    });
}

double length(const Curve& curve, double t0, double t1) {
    return guarded("length", [&] {
        GeomAdaptor_Curve a(curve_of(curve));
        if (t0 == t1) return 0.0;
        double l = GCPnts_AbscissaPoint::Length(a, std::min(t0, t1), std::max(t0, t1), 1e-10);
        return t1 < t0 ? -l : l;
    });
}

void centroid(const Curve& curve, double out[3]) {
    guarded("centroid", [&] {
        const Handle(Geom_Curve)& c = curve_of(curve);
        // Composite five-point Gauss-Legendre over the knot spans (one span
        // for other curves), each cut in equal pieces.
        static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                    0.9061798459386640};
        static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                    0.2369268850561891};
        const std::vector<double> breaks = span_breaks(c);
        const int pieces = 32;
        double len = 0, m[3] = {0, 0, 0};
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const double h = (breaks[b + 1] - breaks[b]) / pieces;
            for (int k = 0; k < pieces; ++k) {
                const double a = breaks[b] + k * h;
                for (int g = 0; g < 5; ++g) {
                    gp_Pnt p;
                    gp_Vec d;
                    c->D1(a + (x[g] + 1) * h / 2, p, d);
                    const double ds = w[g] * d.Magnitude() * h / 2;
                    len += ds;
                    m[0] += ds * p.X();
                    m[1] += ds * p.Y();
                    m[2] += ds * p.Z();
                }
            }
        }
        if (len <= 0) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "curve of no length");
        for (int i = 0; i < 3; ++i) out[i] = m[i] / len;
    });
}

namespace {
// The turning of a curve's tangent seen along a unit axis, summed from
// samples of its projected tangent.  Consecutive samples are refined until
// the tangent turns by less than kTurnStep between them, so each step is
// the true turning there (a step never wraps); a step still larger at the
// finest level is a reversal of the projection (a cusp) and adds nothing.
class TurnSum {
public:
    TurnSum(const Handle(Geom_Curve) & c, const gp_Vec& axis) : c_(c), axis_(axis) {}

    double Over(const std::vector<double>& breaks) {
        gp_Vec v;
        bool ok = Direction(breaks.front(), &v);
        Take(ok, v);
        for (size_t b = 0; b + 1 < breaks.size(); ++b) {
            const double h = (breaks[b + 1] - breaks[b]) / kPieces;
            double ta = breaks[b];
            for (int k = 1; k <= kPieces; ++k) {
                const double tb = k == kPieces ? breaks[b + 1] : breaks[b] + k * h;
                gp_Vec w;
                const bool okb = Direction(tb, &w);
                Refine(ta, ok, v, tb, okb, w, 0);
                ta = tb, ok = okb, v = w;
            }
        }
        return total_;
    }

private:
    static constexpr int kPieces = 16;      // first samples per smooth span
    static constexpr int kMaxDepth = 40;    // halvings of one piece
    static constexpr double kTurnStep = M_PI / 8;
    static constexpr double kCusp = 3 * M_PI / 4;

    // The tangent projected onto the plane normal to the axis; false where
    // the tangent runs along the axis (or vanishes).
    bool Direction(double t, gp_Vec* out) const {
        gp_Pnt p;
        gp_Vec d;
        c_->D1(t, p, d);
        *out = d - axis_ * d.Dot(axis_);
        const double m = out->Magnitude();
        return m > 1e-9 * d.Magnitude() && m > 0;
    }
    double Step(const gp_Vec& u, const gp_Vec& w) const { return std::atan2(u.Crossed(w).Dot(axis_), u.Dot(w)); }

    // Samples in (ta, tb], in order.
    void Refine(double ta, bool oka, const gp_Vec& va, double tb, bool okb, const gp_Vec& vb, int depth) {
        // Between two directions: until the step is small.  Where the
        // direction comes or goes: down to where it does.  Between two
        // samples without one: nothing to refine.
        const bool fine = oka && okb ? std::fabs(Step(va, vb)) <= kTurnStep : !oka && !okb;
        if (!fine && depth < kMaxDepth) {
            const double tm = ta + (tb - ta) / 2;
            gp_Vec vm;
            const bool okm = Direction(tm, &vm);
            Refine(ta, oka, va, tm, okm, vm, depth + 1);
            Refine(tm, okm, vm, tb, okb, vb, depth + 1);
            return;
        }
        Take(okb, vb);
    }
    void Take(bool ok, const gp_Vec& v) {
        if (!ok) return;
        if (has_last_) {
            const double s = Step(last_, v);
            if (std::fabs(s) < kCusp) total_ += s;
        }
        last_ = v;
        has_last_ = true;
    }

    const Handle(Geom_Curve) & c_;
    gp_Vec axis_;
    gp_Vec last_;
    bool has_last_ = false;
    double total_ = 0;
};
}  // namespace

double turn_angle(const Curve& curve, const double axis[3]) {
    return guarded("turn_angle", [&] {
        // Scaled by its largest component first: any length but zero is a direction.
        const double m = finite(axis, 3) ? std::max({std::fabs(axis[0]), std::fabs(axis[1]), std::fabs(axis[2])}) : 0;
        if (!(m > 0)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no axis");
        const gp_Vec a(axis[0] / m, axis[1] / m, axis[2] / m);
        const Handle(Geom_Curve)& c = curve_of(curve);
        TurnSum sum(c, a / a.Magnitude());
        return sum.Over(span_breaks(c));
    });
}

double parameter_at_length(const Curve& curve, double t0, double arc_length) {
    return guarded("parameter at length", [&] {
        GeomAdaptor_Curve a(curve_of(curve));
        GCPnts_AbscissaPoint p(1e-10, a, arc_length, t0);
        if (!p.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no parameter at length");
        return p.Parameter();
    });
}

Closest closest_point(const Curve& curve, const double point[3]) {
    return guarded("closest point", [&] {
        const Handle(Geom_Curve)& c = curve_of(curve);
        gp_Pnt p = pnt(point);
        Closest best{};
        best.distance = -1;
        auto consider = [&](double t) {
            gp_Pnt q = c->Value(t);
            double d = q.Distance(p);
            if (best.distance < 0 || d < best.distance) {
                best.parameter = t;
                put(q.XYZ(), best.point);
                best.distance = d;
            }
        };
        consider(c->FirstParameter());
        consider(c->LastParameter());
        GeomAPI_ProjectPointOnCurve proj(p, c);
        for (int i = 1; i <= proj.NbPoints(); ++i) consider(proj.Parameter(i));
        return best;
    });
}

std::vector<Intersection> intersect(const Curve& a, const Curve& b) {
    return guarded("intersect", [&] {
        const Handle(Geom_Curve)& ca = curve_of(a);
        const Handle(Geom_Curve)& cb = curve_of(b);
        std::vector<Intersection> out;
        bool overlap = false;
        auto add = [&](const gp_Pnt& p, double t1, double t2) {
            for (const Intersection& i : out)
                if (p.Distance(pnt(i.point)) <= KN_distance_tolerance * 10) return;
            Intersection i;
            put(p.XYZ(), i.point);
            i.t1 = t1;
            i.t2 = t2;
            i.overlap = overlap;
            out.push_back(i);
        };
        GeomAPI_ExtremaCurveCurve ex(ca, cb);
        const double tol = 1e-7;
        if (ex.Extrema().IsParallel()) {
            overlap = true;
            // Overlapping stretches: their ends where they lie on the other curve.
            for (auto& pair : {std::make_pair(ca, cb), std::make_pair(cb, ca)}) {
                for (double t : {pair.first->FirstParameter(), pair.first->LastParameter()}) {
                    gp_Pnt p = pair.first->Value(t);
                    GeomAPI_ProjectPointOnCurve proj(p, pair.second);
                    if (proj.NbPoints() > 0 && proj.LowerDistance() <= tol) {
                        double u = proj.LowerDistanceParameter();
                        if (pair.first == ca) add(p, t, u); else add(p, u, t);
                    }
                }
            }
            return out;
        }
        for (int i = 1; i <= ex.NbExtrema(); ++i) {
            if (ex.Distance(i) > tol) continue;
            gp_Pnt p1, p2;
            ex.Points(i, p1, p2);
            double t1, t2;
            ex.Parameters(i, t1, t2);
            add(p1, t1, t2);
        }
        // Ends touching the other curve (extrema miss some tangent meetings).
        for (double t : {ca->FirstParameter(), ca->LastParameter()}) {
            gp_Pnt p = ca->Value(t);
            GeomAPI_ProjectPointOnCurve proj(p, cb);
            if (proj.NbPoints() > 0 && proj.LowerDistance() <= tol) add(p, t, proj.LowerDistanceParameter());
        }
        for (double t : {cb->FirstParameter(), cb->LastParameter()}) {
            gp_Pnt p = cb->Value(t);
            GeomAPI_ProjectPointOnCurve proj(p, ca);
            if (proj.NbPoints() > 0 && proj.LowerDistance() <= tol) add(p, proj.LowerDistanceParameter(), t);
        }
        return out;
    });
}

std::vector<Intersection> intersect_plane(const Curve& curve, const double origin[3], const double normal[3],
                                          bool extend) {
    return guarded("intersect plane", [&] {
        Handle(Geom_Plane) plane = new Geom_Plane(pnt(origin), gp_Dir(normal[0], normal[1], normal[2]));
        Handle(Geom_Curve) gc = curve_of(curve);
        if (extend) {
            Handle(Geom_TrimmedCurve) tc = Handle(Geom_TrimmedCurve)::DownCast(gc);
            if (!tc.IsNull()) gc = tc->BasisCurve();
        }
        GeomAPI_IntCS is(gc, plane);
        std::vector<Intersection> out;
        if (!is.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "curve/plane intersection failed");
        for (int i = 1; i <= is.NbPoints(); ++i) {
            Intersection x;
            put(is.Point(i).XYZ(), x.point);
            double u, v, w;
            is.Parameters(i, u, v, w);
            x.t1 = w;
            x.t2 = 0;
            x.overlap = false;
            out.push_back(x);
        }
        return out;
    });
}

Curve project_on_plane(const Curve& curve, const double origin[3], const double normal[3]) {
    double n = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (!(n > 0) || !std::isfinite(n)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "projection plane without a normal");
    return guarded("project on plane", [&] {
        gp_Dir dir(normal[0], normal[1], normal[2]);
        Handle(Geom_Plane) plane = new Geom_Plane(pnt(origin), dir);
        Handle(Geom_Curve) c = GeomProjLib::ProjectOnPlane(curve_of(curve), plane, dir, true);
        if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "the curve projects to a point");
        return wrap(c);
    });
}

Curve transformed(const Curve& curve, const double m[12]) {
    return guarded("transform", [&] {
        gp_Trsf t;
        t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        return wrap(Handle(Geom_Curve)::DownCast(curve_of(curve)->Transformed(t)));
    });
}

Curve trimmed(const Curve& curve, double t0, double t1) {
    if (!std::isfinite(t0) || !std::isfinite(t1))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "trim parameter not finite");
    if (std::fabs(length(curve, t0, t1)) <= KN_distance_tolerance)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "trimmed piece of no length");
    return guarded("trim", [&] {
        Handle(Geom_TrimmedCurve) piece = new Geom_TrimmedCurve(curve_of(curve), std::min(t0, t1), std::max(t0, t1));
        if (t1 < t0) return wrap(piece->Reversed());
        return wrap(piece);
    });
}

// --- Storing --------------------------------------------------------------------

namespace {
// Header of stored geometry: the kernel format's name and version.
const char kMagic[8] = {'Z', 'Y', 'K', 'N', 'C', 'R', 'V', '\0'};
}  // namespace

std::string write_curve(const Curve& curve) {
    return guarded("write curve", [&] {
        BinTools_CurveSet set;
        set.Add(curve_of(curve));
        std::ostringstream os = begin_stored(kMagic, kStoreVersion);
        set.Write(os);
        return os.str();
    });
}

Curve read_curve(const std::string& bytes) {
    return guarded("read curve", [&] {
        std::istringstream is = open_stored(bytes, kMagic, kStoreVersion, "kernel geometry");
        check_stored_curve(bytes.data() + kStoredHeader, bytes.size() - kStoredHeader);
        BinTools_CurveSet set;
        Handle(Geom_Curve) c;
        EngineQuiet quiet;
        try {
            set.Read(is);
            c = set.Curve(1);
        } catch (const Standard_Failure& e) {
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel geometry: %s", e.GetMessageString());
        }
        if (!is || c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel geometry unreadable");
        return wrap(c);
    });
}

void sample(const Curve& curve, double tolerance, std::vector<double>* xyz) {
    guarded("sample", [&] {
        if (!(tolerance > 0) || !std::isfinite(tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "tolerance %g", tolerance);
        const Handle(Geom_Curve)& c = curve_of(curve);
        GeomAdaptor_Curve a(c);
        auto put_point = [&](const gp_Pnt& p) {
            xyz->push_back(p.X());
            xyz->push_back(p.Y());
            xyz->push_back(p.Z());
        };
        if (a.GetType() == GeomAbs_Line) {
            put_point(c->Value(c->FirstParameter()));
            put_point(c->Value(c->LastParameter()));
            return;
        }
        GCPnts_QuasiUniformDeflection d(a, tolerance);
        if (!d.IsDone() || d.NbPoints() < 2)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "curve cannot be sampled");
        for (int i = 1; i <= d.NbPoints(); ++i) put_point(d.Value(i));
    });
}

}  // namespace KN
