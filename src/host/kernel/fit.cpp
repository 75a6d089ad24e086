// Fitting splines: exact interpolation of points with first and second
// derivative conditions, least squares on given knots, weighted least
// squares through points with end slopes, and the test of a curve
// crossing itself.
//
// Interpolation builds the spline's knots from the parameters and solves
// for its poles: each condition (a point, a first or a second derivative
// at a parameter) is one row of a linear system whose columns are the
// poles' basis functions (evaluated by giving the engine's B-spline one
// unit pole at a time, which serves open and periodic splines alike).
#include "host/kernel/curves.h"

#include <BSplCLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>

#include "host/error/error.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

[[noreturn]] void fit_fail(int code, const char* what) { ERROR_raise(__FILE__, __LINE__, code, "fit: %s", what); }

bool fit_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// One row of the system: the order of derivative and its parameter.
struct FitRow {
    int order;
    double t;
};

// Distinct knots with multiplicities from a sorted sequence; values closer
// than `tol` are one knot.
void fit_merge_knots(const std::vector<double>& seq, double tol, std::vector<double>* k, std::vector<int>* m) {
    for (double v : seq) {
        if (!k->empty() && v - k->back() <= tol) {
            ++m->back();
        } else {
            k->push_back(v);
            m->push_back(1);
        }
    }
}

Handle(Geom_BSplineCurve) fit_curve(int degree, bool periodic, const std::vector<double>& k, const std::vector<int>& m,
                                     int poles) {
    TColgp_Array1OfPnt p(1, poles);
    for (int i = 1; i <= poles; ++i) p(i) = gp_Pnt(0, 0, 0);
    TColStd_Array1OfReal kk(1, static_cast<int>(k.size()));
    TColStd_Array1OfInteger mm(1, static_cast<int>(k.size()));
    for (size_t i = 0; i < k.size(); ++i) {
        kk(static_cast<int>(i) + 1) = k[i];
        mm(static_cast<int>(i) + 1) = m[i];
    }
    return new Geom_BSplineCurve(p, kk, mm, degree, periodic);
}

// The value of row `r` for the curve as it is (a point or a derivative).
gp_Vec fit_row_value(const Handle(Geom_BSplineCurve) & c, const FitRow& r) {
    gp_Pnt p;
    gp_Vec d1, d2;
    if (r.order == 0) return gp_Vec(c->Value(r.t).XYZ());
    if (r.order == 1) {
        c->D1(r.t, p, d1);
        return d1;
    }
    c->D2(r.t, p, d1, d2);
    return d2;
}

// Solves the rows for the poles of `c` (which has as many poles as rows
// less `fixed`; poles listed in `fixed_poles` keep their values), in the
// least-squares sense when there are more rows than free poles.
void fit_solve(const Handle(Geom_BSplineCurve) & c, const std::vector<FitRow>& rows, const std::vector<gp_XYZ>& rhs,
               const std::vector<int>& free_poles) {
    const int n = static_cast<int>(free_poles.size());
    const int nr = static_cast<int>(rows.size());
    // What the fixed poles contribute to each row.
    std::vector<gp_XYZ> base(nr);
    for (int r = 0; r < nr; ++r) base[r] = fit_row_value(c, rows[r]).XYZ();
    math_Matrix a(1, nr, 1, n, 0.0);
    for (int j = 0; j < n; ++j) {
        const int pole = free_poles[j];
        gp_Pnt keep = c->Pole(pole);
        c->SetPole(pole, gp_Pnt(keep.XYZ() + gp_XYZ(1, 0, 0)));
        for (int r = 0; r < nr; ++r) a(r + 1, j + 1) = fit_row_value(c, rows[r]).X() - base[r].X();
        c->SetPole(pole, keep);
    }
    math_Matrix lhs = nr == n ? a : a.Transposed() * a;
    math_Gauss gauss(lhs, 1e-30);
    if (!gauss.IsDone()) fit_fail(KN_FIT_unsolvable, "singular system");
    std::vector<gp_XYZ> sol(n);
    for (int axis = 1; axis <= 3; ++axis) {
        math_Vector b(1, nr), x(1, n);
        for (int r = 0; r < nr; ++r) b(r + 1) = rhs[r].Coord(axis) - base[r].Coord(axis);
        if (nr == n) {
            gauss.Solve(b, x);
        } else {
            math_Vector atb = a.Transposed() * b;
            gauss.Solve(atb, x);
        }
        for (int j = 0; j < n; ++j) {
            if (!std::isfinite(x(j + 1))) fit_fail(KN_FIT_unsolvable, "no finite solution");
            set_coord(sol[j], axis, x(j + 1));
        }
    }
    for (int j = 0; j < n; ++j) c->SetPole(free_poles[j], gp_Pnt(sol[j]));
}

}  // namespace

Curve fit_through_points(int degree, bool periodic, const std::vector<FitPoint>& pts) {
    return guarded("fit through points", [&] {
        if (degree < 1 || degree > Geom_BSplineCurve::MaxDegree()) fit_fail(KN_FIT_degree, "degree");
        const size_t np = pts.size();
        if (np < 2) fit_fail(KN_FIT_too_few, "points");
        for (const FitPoint& p : pts) {
            if (!fit_finite(p.point, 3) || !std::isfinite(p.parameter) || (p.has_d1 && !fit_finite(p.d1, 3)) ||
                (p.has_d2 && !fit_finite(p.d2, 3)))
                fit_fail(KN_FIT_not_finite, "value not finite");
            if (p.has_d2 && !p.has_d1) fit_fail(KN_FIT_curvature_no_slope, "curvature without slope");
            if (p.has_d1 && degree < 2) fit_fail(KN_FIT_slope, "a slope needs degree 2");
            if (p.has_d2 && degree < 3) fit_fail(KN_FIT_curvature, "a curvature needs degree 3");
        }
        double scale = 0;
        for (size_t i = 1; i < np; ++i) {
            if (!(pts[i].parameter > pts[i - 1].parameter)) fit_fail(KN_FIT_parameters, "parameters do not increase");
            const double d = gp_Pnt(pts[i].point[0], pts[i].point[1], pts[i].point[2])
                                 .Distance(gp_Pnt(pts[i - 1].point[0], pts[i - 1].point[1], pts[i - 1].point[2]));
            if (d <= KN_distance_tolerance) fit_fail(KN_FIT_coincident, "coincident points");
            scale = std::max(scale, d);
        }
        const double t0 = pts.front().parameter, t1 = pts.back().parameter, period = t1 - t0;
        // The rows: per point its value, then its derivatives; a periodic
        // curve's closing point adds nothing (it is the first point).
        std::vector<FitRow> rows;
        std::vector<gp_XYZ> rhs;
        const size_t used = periodic ? np - 1 : np;
        for (size_t i = 0; i < used; ++i) {
            const FitPoint& p = pts[i];
            rows.push_back({0, p.parameter});
            rhs.emplace_back(p.point[0], p.point[1], p.point[2]);
            if (p.has_d1) {
                rows.push_back({1, p.parameter});
                rhs.emplace_back(p.d1[0], p.d1[1], p.d1[2]);
            }
            if (p.has_d2) {
                rows.push_back({2, p.parameter});
                rhs.emplace_back(p.d2[0], p.d2[1], p.d2[2]);
            }
        }
        const int n = static_cast<int>(rows.size());
        if (n < degree + 1) fit_fail(KN_FIT_too_few, "fewer conditions than the degree needs");
        const double tol = 1e-12 * std::max(1.0, std::fabs(period));
        std::vector<double> k;
        std::vector<int> m;
        if (!periodic) {
            std::vector<double> seq(degree + 1, t0);
            for (int j = 1; j <= n - degree - 1; ++j) {
                double s = 0;
                for (int i = j; i < j + degree; ++i) s += rows[i].t;
                seq.push_back(s / degree);
            }
            seq.insert(seq.end(), degree + 1, t1);
            fit_merge_knots(seq, tol, &k, &m);
            for (size_t i = 1; i + 1 < m.size(); ++i)
                if (m[i] > degree) fit_fail(KN_FIT_unsolvable, "knot of too high multiplicity");
        } else {
            std::vector<double> seq;
            for (int j = 0; j < n; ++j) {
                double s = 0;
                for (int i = j; i < j + degree; ++i) s += i < n ? rows[i].t : rows[i - n].t + period;
                seq.push_back(s / degree);
            }
            seq.push_back(seq.front() + period);
            // Knots that meet across the period's end close up as one.
            fit_merge_knots(seq, tol, &k, &m);
            if (k.size() < 2) fit_fail(KN_FIT_unsolvable, "no knot span");
            m.back() = m.front();
            int total = 0;
            for (size_t i = 0; i + 1 < m.size(); ++i) {
                if (m[i] > degree) fit_fail(KN_FIT_unsolvable, "knot of too high multiplicity");
                total += m[i];
            }
            if (total != n) fit_fail(KN_FIT_unsolvable, "knots meet across the period");
        }
        Handle(Geom_BSplineCurve) c = fit_curve(degree, periodic, k, m, n);
        std::vector<int> all(n);
        for (int j = 0; j < n; ++j) all[j] = j + 1;
        fit_solve(c, rows, rhs, all);
        // An ill-conditioned system may solve to a curve that misses: check.
        for (size_t r = 0; r < rows.size(); ++r) {
            const double miss = (fit_row_value(c, rows[r]).XYZ() - rhs[r]).Modulus();
            const double mag = rows[r].order == 0 ? std::max(1.0, scale) : std::max(1.0, rhs[r].Modulus());
            if (!(miss <= 1e-7 * mag)) fit_fail(KN_FIT_unsolvable, "the fit misses its conditions");
        }
        // A closed curve starts (and ends: its seam) at its first point:
        // the first parameter becomes a knot, where the period begins.
        if (periodic) c->SetOrigin(t0, tol);
        return engine_curve(c);
    });
}

TemplateFit fit_to_knots(const Curve& curve, int degree, const std::vector<double>& knots, int samples) {
    return guarded("fit to knots", [&] {
        const Handle(Geom_Curve)& src = engine_curve_of(curve);
        std::vector<double> k;
        std::vector<int> m;
        fit_merge_knots(knots, 0, &k, &m);
        int npoles = static_cast<int>(knots.size()) - degree - 1;
        if (degree < 1 || npoles < degree + 1 || k.size() < 2 || m.front() != degree + 1 || m.back() != degree + 1)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "template knots");
        samples = std::max(samples, 2 * npoles + 2);
        const double a = src->FirstParameter(), b = src->LastParameter();
        const double ka = k.front(), kb = k.back();
        std::vector<FitRow> rows;
        std::vector<gp_XYZ> rhs;
        for (int i = 0; i < samples; ++i) {
            const double s = static_cast<double>(i) / (samples - 1);
            rows.push_back({0, ka + s * (kb - ka)});
            rhs.push_back(src->Value(a + s * (b - a)).XYZ());
        }
        Handle(Geom_BSplineCurve) c = fit_curve(degree, false, k, m, npoles);
        // The ends stay where the curve's ends are.
        c->SetPole(1, gp_Pnt(rhs.front()));
        c->SetPole(npoles, gp_Pnt(rhs.back()));
        std::vector<int> inner;
        for (int j = 2; j < npoles; ++j) inner.push_back(j);
        if (!inner.empty()) fit_solve(c, rows, rhs, inner);
        TemplateFit out{engine_curve(c), 0, 0};
        double sum = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            const double d = c->Value(rows[r].t).Distance(gp_Pnt(rhs[r]));
            out.max_deviation = std::max(out.max_deviation, d);
            sum += d;
        }
        out.mean_deviation = sum / static_cast<double>(rows.size());
        return out;
    });
}

namespace {

// One term of a linear form over the unknowns of a least-squares fit.
struct LsqTerm {
    int index;
    double coef;
};

// The data of a least-squares fit as the solver takes it: points, weights
// and chord parameters (0 to 1), unit slopes.
struct LsqData {
    int degree = 0;
    std::vector<gp_XYZ> points;
    std::vector<double> weights;
    std::vector<double> t;
    bool start = false, end = false;
    gp_XYZ start_dir, end_dir;
    int slopes() const { return (start ? 1 : 0) + (end ? 1 : 0); }
};

// The full knot sequence of `spans` spans: averaged from the parameters
// while there are as many points as poles (each span then holds points),
// uniform otherwise or where averaging would repeat a knot.
std::vector<double> lsq_knots(const LsqData& d, int spans) {
    const int p = d.degree, n = spans + p, np = static_cast<int>(d.points.size());
    std::vector<double> k(p + 1, 0.0);
    bool averaged = n <= np;
    std::vector<double> inner;
    if (averaged) {
        const double step = static_cast<double>(np) / (n - p);
        for (int j = 1; j < spans; ++j) {
            const int i = std::clamp(static_cast<int>(j * step), 1, np - 1);
            const double a = j * step - i;
            const double u = (1 - a) * d.t[i - 1] + a * d.t[i];
            if (!(u > 1e-12) || !(u < 1 - 1e-12) || (!inner.empty() && !(u > inner.back() + 1e-12))) {
                averaged = false;
                break;
            }
            inner.push_back(u);
        }
    }
    if (!averaged) {
        inner.clear();
        for (int j = 1; j < spans; ++j) inner.push_back(static_cast<double>(j) / spans);
    }
    k.insert(k.end(), inner.begin(), inner.end());
    k.insert(k.end(), p + 1, 1.0);
    return k;
}

// The distance from x to the curve, from the point at t refined by
// Newton's steps toward the nearest point (an upper bound of the true
// distance, exact where the steps converge).
double lsq_distance(const Handle(Geom_BSplineCurve) & c, const gp_XYZ& x, double t) {
    const gp_Pnt target(x);
    double best = c->Value(t).Distance(target);
    for (int it = 0; it < 8; ++it) {
        gp_Pnt q;
        gp_Vec d1, d2;
        c->D2(t, q, d1, d2);
        const gp_Vec r(target, q);
        const double f = r.Dot(d1), df = d1.SquareMagnitude() + r.Dot(d2);
        if (!(std::fabs(df) > 1e-300)) break;
        const double next = std::clamp(t - f / df, 0.0, 1.0);
        best = std::min(best, c->Value(next).Distance(target));
        if (std::fabs(next - t) < 1e-14) break;
        t = next;
    }
    return best;
}

// The fit at `spans` spans.
LeastSquaresResult lsq_solve(const LsqData& d, int spans) {
    const int p = d.degree, n = spans + p, np = static_cast<int>(d.points.size());
    const std::vector<double> knots = lsq_knots(d, spans);
    // Roles of the poles: the ends fixed, a slope's pole on its line, the
    // rest free (one unknown per axis each).
    std::vector<int> free_index(n, -1);
    int m = 0;
    for (int j = 1; j + 1 < n; ++j) {
        if ((d.start && j == 1) || (d.end && j == n - 2)) continue;
        free_index[j] = m++;
    }
    const int lambda_start = 3 * m, lambda_end = 3 * m + (d.start ? 1 : 0);
    const int unknowns = 3 * m + d.slopes();
    const gp_XYZ first = d.points.front(), last = d.points.back();
    // Pole j's coordinate `axis` as a constant plus a linear form.
    auto pole_form = [&](int j, int axis, double coef, std::vector<LsqTerm>* terms, double* constant) {
        if (j == 0) {
            *constant += coef * first.Coord(axis + 1);
        } else if (j == n - 1) {
            *constant += coef * last.Coord(axis + 1);
        } else if (d.start && j == 1) {
            *constant += coef * first.Coord(axis + 1);
            terms->push_back({lambda_start, coef * d.start_dir.Coord(axis + 1)});
        } else if (d.end && j == n - 2) {
            *constant += coef * last.Coord(axis + 1);
            terms->push_back({lambda_end, -coef * d.end_dir.Coord(axis + 1)});
        } else {
            terms->push_back({3 * free_index[j] + axis, coef});
        }
    };
    math_Matrix lhs(1, std::max(1, unknowns), 1, std::max(1, unknowns), 0.0);
    math_Vector rhs(1, std::max(1, unknowns), 0.0);
    auto accumulate = [&](const std::vector<LsqTerm>& terms, double constant, double target, double weight) {
        for (const LsqTerm& a : terms) {
            rhs(a.index + 1) += weight * a.coef * (target - constant);
            for (const LsqTerm& b : terms) lhs(a.index + 1, b.index + 1) += weight * a.coef * b.coef;
        }
    };
    TColStd_Array1OfReal flat(1, static_cast<int>(knots.size()));
    for (size_t i = 0; i < knots.size(); ++i) flat(static_cast<int>(i) + 1) = knots[i];
    math_Matrix basis(1, 1, 1, p + 1);
    double total_weight = 0;
    for (int i = 0; i < np; ++i) {
        int first_pole = 0;
        if (BSplCLib::EvalBsplineBasis(0, p + 1, flat, d.t[i], first_pole, basis) != 0)
            fit_fail(KN_FIT_unsolvable, "no basis at a parameter");
        total_weight += d.weights[i];
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<LsqTerm> terms;
            double constant = 0;
            for (int k = 1; k <= p + 1; ++k) pole_form(first_pole + k - 2, axis, basis(1, k), &terms, &constant);
            accumulate(terms, constant, d.points[i].Coord(axis + 1), d.weights[i]);
        }
    }
    // The pole polygon's second differences, weighed lightly: they decide
    // only what the points leave open.
    const double smooth = 1e-9 * total_weight / n;
    for (int j = 1; j + 1 < n; ++j)
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<LsqTerm> terms;
            double constant = 0;
            pole_form(j - 1, axis, 1, &terms, &constant);
            pole_form(j, axis, -2, &terms, &constant);
            pole_form(j + 1, axis, 1, &terms, &constant);
            accumulate(terms, constant, 0, smooth);
        }
    math_Vector u(1, std::max(1, unknowns), 0.0);
    if (unknowns > 0) {
        math_Gauss gauss(lhs, 1e-30);
        if (!gauss.IsDone()) fit_fail(KN_FIT_unsolvable, "singular system");
        gauss.Solve(rhs, u);
    }
    TColgp_Array1OfPnt poles(1, n);
    for (int j = 0; j < n; ++j) {
        gp_XYZ xyz;
        for (int axis = 0; axis < 3; ++axis) {
            std::vector<LsqTerm> terms;
            double v = 0;
            pole_form(j, axis, 1, &terms, &v);
            for (const LsqTerm& a : terms) v += a.coef * u(a.index + 1);
            if (!std::isfinite(v)) fit_fail(KN_FIT_unsolvable, "no finite solution");
            set_coord(xyz, axis + 1, v);
        }
        poles(j + 1) = gp_Pnt(xyz);
    }
    std::vector<double> k;
    std::vector<int> mult;
    fit_merge_knots(knots, 0, &k, &mult);
    TColStd_Array1OfReal kk(1, static_cast<int>(k.size()));
    TColStd_Array1OfInteger mm(1, static_cast<int>(k.size()));
    for (size_t i = 0; i < k.size(); ++i) {
        kk(static_cast<int>(i) + 1) = k[i];
        mm(static_cast<int>(i) + 1) = mult[i];
    }
    Handle(Geom_BSplineCurve) c = new Geom_BSplineCurve(poles, kk, mm, p);
    LeastSquaresResult out;
    out.segments = spans;
    for (int i = 0; i < np; ++i) {
        const double dev = lsq_distance(c, d.points[i], d.t[i]);
        if (dev > out.max_deviation) {
            out.max_deviation = dev;
            out.worst_point = i;
        }
    }
    out.curve = engine_curve(c);
    return out;
}

bool lsq_direction(const double v[3], gp_XYZ* dir) {
    const gp_XYZ x(v[0], v[1], v[2]);
    const double len = x.Modulus();
    if (!(len > 1e-12)) return false;
    *dir = x / len;
    return true;
}

}  // namespace

LeastSquaresResult fit_least_squares(const LeastSquaresFit& f) {
    return guarded("least-squares fit", [&] {
        LsqData d;
        d.degree = f.degree;
        if (f.degree < 1 || f.degree >= Geom_BSplineCurve::MaxDegree()) fit_fail(KN_FIT_degree, "degree");
        const size_t np = f.points.size() / 3;
        if (f.points.size() % 3 != 0 || np < 2) fit_fail(KN_FIT_too_few, "points");
        if (!fit_finite(f.points.data(), static_cast<int>(f.points.size()))) fit_fail(KN_FIT_not_finite, "point");
        if (!f.weights.empty() && f.weights.size() != np)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "weights");
        for (double w : f.weights)
            if (!(w > 0) || !std::isfinite(w)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "weight");
        if (!(f.tolerance >= 0) || !std::isfinite(f.tolerance))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "tolerance");
        d.start = f.has_start_slope;
        d.end = f.has_end_slope;
        if ((d.start || d.end) && f.degree < 2) fit_fail(KN_FIT_slope, "a slope needs degree 2");
        if ((d.start && !lsq_direction(f.start_slope, &d.start_dir)) ||
            (d.end && !lsq_direction(f.end_slope, &d.end_dir)))
            fit_fail(KN_FIT_slope, "slope of no length");
        if (static_cast<int>(np) + (d.slopes() ? 2 : 0) < f.degree + 1) fit_fail(KN_FIT_too_few, "points for the degree");
        for (size_t i = 0; i < np; ++i) {
            d.points.emplace_back(f.points[3 * i], f.points[3 * i + 1], f.points[3 * i + 2]);
            d.weights.push_back(f.weights.empty() ? 1.0 : f.weights[i]);
        }
        double total = 0;
        d.t.push_back(0);
        for (size_t i = 1; i < np; ++i) {
            total += (d.points[i] - d.points[i - 1]).Modulus();
            d.t.push_back(total);
        }
        if (!(total > KN_distance_tolerance)) fit_fail(KN_FIT_coincident, "all points at one place");
        for (double& t : d.t) t /= total;
        d.t.back() = 1;
        // The fewest spans the ends take: a slope's pole lies between the
        // fixed ends and apart from the other slope's.
        const int least = std::max(1, 2 + d.slopes() - f.degree);
        const int most = kFitMaxPoles - f.degree;
        if (f.segments > 0) {
            if (f.segments > most) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "segments");
            return lsq_solve(d, std::max(least, f.segments));
        }
        // To the tolerance: spans doubled until the fit is within it (at
        // most as many poles as points and slopes: such a fit interpolates),
        // then the fewest found between the last too few and the first enough.
        const int useful = std::clamp(static_cast<int>(np) + d.slopes() - f.degree, least, most);
        int lo = least - 1;
        LeastSquaresResult best = lsq_solve(d, least);
        int hi = least;
        while (best.max_deviation > f.tolerance && hi < useful) {
            lo = hi;
            hi = std::min(useful, hi * 2);
            best = lsq_solve(d, hi);
        }
        if (best.max_deviation > f.tolerance) {
            best.met = false;
            return best;
        }
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            LeastSquaresResult r = lsq_solve(d, mid);
            if (r.max_deviation <= f.tolerance) {
                hi = mid;
                best = std::move(r);
            } else {
                lo = mid;
            }
        }
        return best;
    });
}

bool is_self_intersecting(const Curve& curve) {
    return guarded("self intersection", [&] {
        const Handle(Geom_Curve)& c = engine_curve_of(curve);
        const double a = c->FirstParameter(), b = c->LastParameter();
        const bool closed = c->Value(a).Distance(c->Value(b)) <= KN_distance_tolerance;
        // Pieces short enough not to cross themselves; neighbours meet only
        // at their common end.
        constexpr int kPieces = 16;
        std::vector<Curve> piece;
        std::vector<double> cut;
        for (int i = 0; i <= kPieces; ++i) cut.push_back(a + (b - a) * i / kPieces);
        for (int i = 0; i < kPieces; ++i)
            piece.push_back(engine_curve(new Geom_TrimmedCurve(c, cut[i], cut[i + 1])));
        const double tol = 1e-6 * (b - a);
        for (int i = 0; i < kPieces; ++i) {
            for (int j = i + 1; j < kPieces; ++j) {
                for (const Intersection& x : intersect(piece[i], piece[j])) {
                    const bool at_shared_end = (j == i + 1 && std::fabs(x.t1 - cut[i + 1]) <= tol &&
                                                std::fabs(x.t2 - cut[j]) <= tol) ||
                                               (closed && i == 0 && j == kPieces - 1 && std::fabs(x.t1 - a) <= tol &&
                                                std::fabs(x.t2 - b) <= tol);
                    if (!at_shared_end) return true;
                }
            }
        }
        return false;
    });
}

}  // namespace KN
