// B-surfaces made through points, trimmed by loops, bounded, repaired and
// smoothed (see bsurface.h).
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeFix_Face.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/kernel/bsurface.h"
#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"

namespace KN {

namespace {

// The data of an engine surface, clamped (a periodic direction made
// non-periodic first).
BSurfaceData bsurface_data_of(Handle(Geom_BSplineSurface) s) {
    if (s->IsUPeriodic() || s->IsVPeriodic()) {
        s = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        if (s->IsUPeriodic()) s->SetUNotPeriodic();
        if (s->IsVPeriodic()) s->SetVNotPeriodic();
    }
    BSurfaceData d;
    d.u_order = s->UDegree() + 1;
    d.v_order = s->VDegree() + 1;
    d.u_count = s->NbUPoles();
    d.v_count = s->NbVPoles();
    const bool rational = s->IsURational() || s->IsVRational();
    d.poles.reserve(3 * static_cast<size_t>(d.u_count) * d.v_count);
    for (int j = 1; j <= d.v_count; ++j)
        for (int i = 1; i <= d.u_count; ++i) {
            const gp_Pnt p = s->Pole(i, j);
            d.poles.insert(d.poles.end(), {p.X(), p.Y(), p.Z()});
            if (rational) d.weights.push_back(s->Weight(i, j));
        }
    for (int i = 1; i <= s->NbUKnots(); ++i)
        for (int m = 0; m < s->UMultiplicity(i); ++m) d.u_knots.push_back(s->UKnot(i));
    for (int i = 1; i <= s->NbVKnots(); ++i)
        for (int m = 0; m < s->VMultiplicity(i); ++m) d.v_knots.push_back(s->VKnot(i));
    return d;
}

// Averaged chord-length parameters of one direction: `count` points along
// it, `lines` lines of them; point k of line l at values[at(l, k)].
// Periodic: `count` parameters in [0, 1) and the closing chord counted.
// Whether the grid's points (as they stand: homogeneous ones divided by
// their weights) span an area: not all on one line, one point included.
bool grid_spans_area(const std::vector<double>& values, int dim) {
    const size_t D = static_cast<size_t>(dim), n = values.size() / D;
    auto point = [&](size_t i, int c) { return values[i * D + c] / (dim == 4 ? values[i * D + 3] : 1.0); };
    double scale = 0;
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < 3; ++c) scale = std::max(scale, std::abs(point(i, c)));
    const double tol = std::max(1e-9, 1e-12 * scale);
    // The point farthest from the first, then the one farthest from their line.
    size_t far = 0;
    double far_d = 0;
    double u[3] = {0, 0, 0};
    for (size_t i = 1; i < n; ++i) {
        double d = 0;
        for (int c = 0; c < 3; ++c) d += (point(i, c) - point(0, c)) * (point(i, c) - point(0, c));
        if (d > far_d) far_d = d, far = i;
    }
    if (!(std::sqrt(far_d) > tol)) return false;
    for (int c = 0; c < 3; ++c) u[c] = (point(far, c) - point(0, c)) / std::sqrt(far_d);
    for (size_t i = 1; i < n; ++i) {
        double x[3];
        for (int c = 0; c < 3; ++c) x[c] = point(i, c) - point(0, c);
        const double along = x[0] * u[0] + x[1] * u[1] + x[2] * u[2];
        double off = 0;
        for (int c = 0; c < 3; ++c) off += (x[c] - along * u[c]) * (x[c] - along * u[c]);
        if (std::sqrt(off) > tol) return true;
    }
    return false;
}

template <class At>
std::vector<double> grid_parameters(const std::vector<double>& values, int dim, int count, int lines, bool periodic,
                                    At at) {
    const int chords = periodic ? count : count - 1;
    std::vector<double> t(static_cast<size_t>(chords) + 1, 0.0);
    int used = 0;
    std::vector<double> d(static_cast<size_t>(chords));
    for (int l = 0; l < lines; ++l) {
        double total = 0;
        for (int k = 0; k < chords; ++k) {
            const size_t a = at(l, k), b = at(l, (k + 1) % count);
            double s = 0;
            for (int c = 0; c < std::min(dim, 3); ++c) {
                // Homogeneous points are compared by where they stand.
                const double wa = dim == 4 ? values[a + 3] : 1.0, wb = dim == 4 ? values[b + 3] : 1.0;
                const double x = values[b + c] / wb - values[a + c] / wa;
                s += x * x;
            }
            d[k] = std::sqrt(s);
            total += d[k];
        }
        if (!(total > 0) || !std::isfinite(total)) continue;
        double run = 0;
        for (int k = 0; k < chords; ++k) {
            run += d[k];
            t[k + 1] += run / total;
        }
        ++used;
    }
    for (int k = 0; k <= chords; ++k) t[k] = used ? t[k] / used : double(k) / chords;
    t[0] = 0;
    t[chords] = 1;
    return t;
}

// Value of basis function `j` of a clamped knot vector at `u` (Cox-de Boor
// by the triangular scheme), for the interpolation matrix.
void clamped_basis_row(const std::vector<double>& knots, int degree, int count, double u, std::vector<double>* row) {
    row->assign(static_cast<size_t>(count), 0.0);
    int span = degree;
    if (u >= knots[count]) {
        span = count - 1;
    } else {
        while (span < count - 1 && u >= knots[span + 1]) ++span;
    }
    std::vector<double> n(static_cast<size_t>(degree) + 1, 0.0), left(n.size()), right(n.size());
    n[0] = 1;
    for (int j = 1; j <= degree; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            const double den = right[r + 1] + left[j - r];
            const double temp = den == 0 ? 0 : n[r] / den;
            n[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        n[j] = saved;
    }
    for (int r = 0; r <= degree; ++r) (*row)[span - degree + r] = n[r];
}

// Knots (distinct values and multiplicities) and the interpolation
// matrix of one direction.
struct Direction {
    std::vector<double> knots;
    std::vector<int> mults;
    std::vector<double> full;  // clamped only
    int n = 0;
    std::vector<double> matrix;  // n x n, row after row
    double& at(int row, int column) { return matrix[static_cast<size_t>(row) * n + column]; }
};

Direction clamped_direction(const std::vector<double>& t, int degree) {
    const int n = static_cast<int>(t.size());
    Direction d;
    d.full.assign(static_cast<size_t>(degree) + 1, 0.0);
    for (int j = 1; j <= n - degree - 1; ++j) {
        double s = 0;
        for (int i = j; i < j + degree; ++i) s += t[i];
        d.full.push_back(s / degree);
    }
    d.full.insert(d.full.end(), static_cast<size_t>(degree) + 1, 1.0);
    for (double k : d.full) {
        if (!d.knots.empty() && k <= d.knots.back()) {
            if (k < d.knots.back()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "parameters that fall");
            ++d.mults.back();
        } else {
            d.knots.push_back(k);
            d.mults.push_back(1);
        }
    }
    d.n = n;
    d.matrix.assign(static_cast<size_t>(n) * n, 0.0);
    std::vector<double> row;
    for (int k = 0; k < n; ++k) {
        clamped_basis_row(d.full, degree, n, t[k], &row);
        for (int j = 0; j < n; ++j) d.at(k, j) = row[j];
    }
    return d;
}

// Periodic: `t` holds count + 1 parameters (the last 1, the period).  The
// matrix is read from the engine's own periodic curves of one unit pole
// each, so that its pole numbering is the engine's.
Direction periodic_direction(const std::vector<double>& t, int degree) {
    const int n = static_cast<int>(t.size()) - 1;
    Direction d;
    if (degree % 2 == 1) {
        d.knots.assign(t.begin(), t.end());
    } else {
        for (int i = 0; i < n; ++i) d.knots.push_back(0.5 * (t[i] + t[i + 1]));
        d.knots.push_back(d.knots.front() + 1.0);
    }
    for (size_t i = 1; i < d.knots.size(); ++i)
        if (!(d.knots[i] > d.knots[i - 1])) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "coincident points");
    d.mults.assign(d.knots.size(), 1);
    TColStd_Array1OfReal K(1, n + 1);
    TColStd_Array1OfInteger M(1, n + 1);
    for (int i = 0; i <= n; ++i) K(i + 1) = d.knots[i], M(i + 1) = 1;
    d.n = n;
    d.matrix.assign(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j) {
        TColgp_Array1OfPnt P(1, n);
        for (int i = 1; i <= n; ++i) P(i) = gp_Pnt(i == j + 1 ? 1.0 : 0.0, 0, 0);
        Handle(Geom_BSplineCurve) c = new Geom_BSplineCurve(P, K, M, degree, Standard_True);
        for (int k = 0; k < n; ++k) d.at(k, j) = c->Value(t[k]).X();
    }
    return d;
}

// Solves matrix * x = b for each of `columns` right-hand sides laid out in
// `values` as values[at(row, column)], writing the solution in place.
template <class At>
void solve_columns(const Direction& d, std::vector<double>& values, int rows, int columns, At at) {
    math_Matrix m(1, d.n, 1, d.n);
    for (int r = 0; r < d.n; ++r)
        for (int c = 0; c < d.n; ++c) m(r + 1, c + 1) = d.matrix[static_cast<size_t>(r) * d.n + c];
    math_Gauss lu(m);
    if (!lu.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the points give no surface");
    math_Vector b(1, rows), x(1, rows);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) b(r + 1) = values[at(r, c)];
        lu.Solve(b, x);
        for (int r = 0; r < rows; ++r) values[at(r, c)] = x(r + 1);
    }
}

Handle(Geom_Curve) whole_curve(const Curve& c) {
    if (c.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a missing curve");
    return engine_curve_of(c);
}

// A B-spline in parameter space from a 3D B-spline's x and y.
Handle(Geom2d_BSplineCurve) planar_of(const Handle(Geom_Curve)& c) {
    Handle(Geom_Curve) base = c;
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(base)) base = t->BasisCurve();
    Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(base);
    if (b.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_not_this_kind, "a parameter-space curve that is no spline");
    TColgp_Array1OfPnt2d P(1, b->NbPoles());
    for (int i = 1; i <= b->NbPoles(); ++i) P(i) = gp_Pnt2d(b->Pole(i).X(), b->Pole(i).Y());
    TColStd_Array1OfReal K(1, b->NbKnots());
    TColStd_Array1OfInteger M(1, b->NbKnots());
    b->Knots(K);
    b->Multiplicities(M);
    if (b->IsRational()) {
        TColStd_Array1OfReal W(1, b->NbPoles());
        b->Weights(W);
        return new Geom2d_BSplineCurve(P, W, K, M, b->Degree(), b->IsPeriodic());
    }
    return new Geom2d_BSplineCurve(P, K, M, b->Degree(), b->IsPeriodic());
}

// A 3D B-spline (z 0) of a parameter-space curve.
Handle(Geom_BSplineCurve) spatial_of(const Handle(Geom2d_BSplineCurve)& b) {
    TColgp_Array1OfPnt P(1, b->NbPoles());
    for (int i = 1; i <= b->NbPoles(); ++i) P(i) = gp_Pnt(b->Pole(i).X(), b->Pole(i).Y(), 0);
    TColStd_Array1OfReal K(1, b->NbKnots());
    TColStd_Array1OfInteger M(1, b->NbKnots());
    b->Knots(K);
    b->Multiplicities(M);
    if (b->IsRational()) {
        TColStd_Array1OfReal W(1, b->NbPoles());
        b->Weights(W);
        return new Geom_BSplineCurve(P, W, K, M, b->Degree(), b->IsPeriodic());
    }
    return new Geom_BSplineCurve(P, K, M, b->Degree(), b->IsPeriodic());
}

Handle(Geom_BSplineCurve) line_spline(double x0, double y0, double x1, double y1) {
    TColgp_Array1OfPnt P(1, 2);
    P(1) = gp_Pnt(x0, y0, 0);
    P(2) = gp_Pnt(x1, y1, 0);
    TColStd_Array1OfReal K(1, 2);
    TColStd_Array1OfInteger M(1, 2);
    K(1) = 0, K(2) = 1, M(1) = 2, M(2) = 2;
    return new Geom_BSplineCurve(P, K, M, 1);
}

// Merges the knots of one full vector within `tolerance`; the number changed.
int merge_knots(std::vector<double>* knots, double tolerance) {
    int merged = 0;
    double run = knots->empty() ? 0 : knots->front();
    for (size_t i = 1; i < knots->size(); ++i) {
        double& k = (*knots)[i];
        if (k != run && std::fabs(k - run) <= tolerance) {
            k = run;
            ++merged;
        } else if (k != run) {
            run = k;
        }
    }
    return merged;
}

}  // namespace

BSurfaceData interpolate_bsurface(const std::vector<double>& points, int dim, int nu, int nv, int u_degree,
                                  int v_degree, bool u_periodic, bool v_periodic) {
    return guarded("B-surface through points", [&] {
        if ((dim != 3 && dim != 4) || nu < 2 || nv < 2 || u_degree < 1 || v_degree < 1 || u_degree > 24 ||
            v_degree > 24 || u_degree > nu - 1 || v_degree > nv - 1 ||
            points.size() != static_cast<size_t>(dim) * nu * nv)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "points of %d rows of %d, degrees %d, %d", nv, nu,
                        u_degree, v_degree);
        engine_need_finite(points.data(), static_cast<int>(points.size()), "a point");
        if (dim == 4)
            for (size_t i = 3; i < points.size(); i += 4)
                if (!(points[i] > 0)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a weight of %g", points[i]);
        if (!grid_spans_area(points, dim))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "the points lie on one line or at one place");
        const size_t D = static_cast<size_t>(dim);
        auto at_u = [&](int row, int k) { return (static_cast<size_t>(row) * nu + k) * D; };
        auto at_v = [&](int column, int k) { return (static_cast<size_t>(k) * nu + column) * D; };
        const std::vector<double> tu = grid_parameters(points, dim, nu, nv, u_periodic, at_u);
        const std::vector<double> tv = grid_parameters(points, dim, nv, nu, v_periodic, at_v);
        Direction du = u_periodic ? periodic_direction(tu, u_degree) : clamped_direction(tu, u_degree);
        Direction dv = v_periodic ? periodic_direction(tv, v_degree) : clamped_direction(tv, v_degree);
        // Along u for every row and value, then along v for every column.
        std::vector<double> poles = points;
        solve_columns(du, poles, nu, nv * dim,
                      [&](int r, int c) { return (static_cast<size_t>(c / dim) * nu + r) * D + c % dim; });
        solve_columns(dv, poles, nv, nu * dim,
                      [&](int r, int c) { return (static_cast<size_t>(r) * nu + c / dim) * D + c % dim; });
        TColgp_Array2OfPnt P(1, nu, 1, nv);
        TColStd_Array2OfReal W(1, nu, 1, nv);
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const double* p = &poles[(static_cast<size_t>(j) * nu + i) * D];
                const double w = dim == 4 ? p[3] : 1.0;
                if (!(w > 0)) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a weight of %g comes out", w);
                P(i + 1, j + 1) = gp_Pnt(p[0] / w, p[1] / w, p[2] / w);
                W(i + 1, j + 1) = w;
            }
        auto array_of = [](const std::vector<double>& v) {
            TColStd_Array1OfReal a(1, static_cast<int>(v.size()));
            for (size_t i = 0; i < v.size(); ++i) a(static_cast<int>(i) + 1) = v[i];
            return a;
        };
        auto ints_of = [](const std::vector<int>& v) {
            TColStd_Array1OfInteger a(1, static_cast<int>(v.size()));
            for (size_t i = 0; i < v.size(); ++i) a(static_cast<int>(i) + 1) = v[i];
            return a;
        };
        const TColStd_Array1OfReal UK = array_of(du.knots), VK = array_of(dv.knots);
        const TColStd_Array1OfInteger UM = ints_of(du.mults), VM = ints_of(dv.mults);
        Handle(Geom_BSplineSurface) s =
            dim == 4 ? new Geom_BSplineSurface(P, W, UK, VK, UM, VM, u_degree, v_degree, u_periodic, v_periodic)
                     : new Geom_BSplineSurface(P, UK, VK, UM, VM, u_degree, v_degree, u_periodic, v_periodic);
        return bsurface_data_of(s);
    });
}

Result trimmed_bsurface_sheet(const BSurfaceData& data, const std::vector<std::vector<TrimCurve>>& loops,
                              bool parametric, double tolerance, const std::string& label) {
    return guarded("trimmed B-surface", [&] {
        if (loops.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no loop");
        Handle(Geom_BSplineSurface) s = engine_bsurface(data);
        const double tol = std::max(tolerance, 1e-7);
        std::vector<TopoDS_Wire> wires;
        for (const std::vector<TrimCurve>& loop : loops) {
            if (loop.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "an empty loop");
            BRepBuilderAPI_MakeWire wire;
            for (const TrimCurve& tc : loop) {
                const Handle(Geom_Curve)& c = whole_curve(tc.curve);
                Handle(Geom2d_Curve) p;
                if (parametric) {
                    p = planar_of(c);
                } else {
                    // The curve's normal projection onto the surface, then
                    // its curve in the surface's parameters.
                    Handle(Geom_Curve) on = GeomProjLib::Project(c, s);
                    if (!on.IsNull()) {
                        double t = tol;
                        p = GeomProjLib::Curve2d(on, on->FirstParameter(), on->LastParameter(), s, t);
                    }
                }
                if (p.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a curve does not project");
                BRepBuilderAPI_MakeEdge edge(p, s, p->FirstParameter(), p->LastParameter());
                if (!edge.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "no edge of a curve");
                TopoDS_Edge e = edge.Edge();
                if (tc.reversed) e.Reverse();
                wire.Add(e);
                if (!wire.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a loop's curves do not meet");
            }
            if (!BRep_Tool::IsClosed(wire.Wire()))
                ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "a loop does not close");
            wires.push_back(wire.Wire());
        }
        BRepBuilderAPI_MakeFace make(s, wires.front(), Standard_True);
        if (!make.IsDone()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the loops bound no face");
        for (size_t i = 1; i < wires.size(); ++i) make.Add(wires[i]);
        TopoDS_Face face = make.Face();
        BRepLib::BuildCurves3d(face);
        ShapeFix_Face fix(face);
        fix.SetPrecision(tol);
        fix.Perform();
        face = fix.Face();
        Result r;
        r.body = engine_body(face);
        r.bodies = {r.body};
        for (TopExp_Explorer x(r.body.IsNull() ? TopoDS_Shape() : engine_shape(r.body), TopAbs_FACE); x.More();
             x.Next())
            r.labels.push_back(label);
        if (r.labels.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "the loops bound no face");
        return r;
    });
}

std::vector<Curve> bsurface_boundary(const BSurfaceData& data, bool parametric) {
    return guarded("B-surface boundary", [&] {
        Handle(Geom_BSplineSurface) s = engine_bsurface(data);
        double u0, u1, v0, v1;
        s->Bounds(u0, u1, v0, v1);
        std::vector<Curve> out;
        if (parametric) {
            out.push_back(engine_curve(line_spline(u0, v0, u1, v0)));
            out.push_back(engine_curve(line_spline(u1, v0, u1, v1)));
            out.push_back(engine_curve(line_spline(u0, v1, u1, v1)));
            out.push_back(engine_curve(line_spline(u0, v0, u0, v1)));
        } else {
            out.push_back(engine_curve(s->VIso(v0)));
            out.push_back(engine_curve(s->UIso(u1)));
            out.push_back(engine_curve(s->VIso(v1)));
            out.push_back(engine_curve(s->UIso(u0)));
        }
        return out;
    });
}

bool face_parameter_loops(const Topology& t, int face, std::vector<ParameterLoop>* loops) {
    return guarded("face loops", [&] {
        loops->clear();
        const TopoDS_Face& f = engine_face(t, face);
        const TopoDS_Wire outer = BRepTools::OuterWire(f);
        std::vector<TopoDS_Wire> wires;
        if (!outer.IsNull()) wires.push_back(outer);
        for (TopExp_Explorer x(f, TopAbs_WIRE); x.More(); x.Next())
            if (!x.Current().IsSame(outer)) wires.push_back(TopoDS::Wire(x.Current()));
        for (const TopoDS_Wire& w : wires) {
            ParameterLoop loop;
            for (BRepTools_WireExplorer e(w, f); e.More(); e.Next()) {
                double a = 0, b = 0;
                Handle(Geom2d_Curve) p = BRep_Tool::CurveOnSurface(e.Current(), f, a, b);
                if (p.IsNull()) continue;
                Handle(Geom2d_BSplineCurve) bs =
                    Geom2dConvert::CurveToBSplineCurve(new Geom2d_TrimmedCurve(p, a, b));
                loop.curves.push_back(engine_curve(spatial_of(bs)));
                loop.senses.push_back(e.Current().Orientation() == TopAbs_REVERSED ? -1 : 1);
            }
            loops->push_back(std::move(loop));
        }
        return true;
    });
}

void face_parameter_box(const Topology& t, int face, double box[4]) {
    guarded("face box", [&] {
        BRepTools::UVBounds(engine_face(t, face), box[0], box[1], box[2], box[3]);
        return 0;
    });
}

void fix_bsurface(BSurfaceData* d, double tolerance, int merged[2], int removed[2]) {
    merged[0] = merge_knots(&d->u_knots, tolerance);
    merged[1] = merge_knots(&d->v_knots, tolerance);
    removed[0] = removed[1] = 0;
    const bool rational = !d->weights.empty();
    for (int dir = 0; dir < 2; ++dir) {
        std::vector<double>& k = dir == 0 ? d->u_knots : d->v_knots;
        int& count = dir == 0 ? d->u_count : d->v_count;
        const int order = dir == 0 ? d->u_order : d->v_order;
        for (int j = 0; j < count && count > order;) {
            if (static_cast<size_t>(j + order) >= k.size() || k[j] != k[j + order]) {
                ++j;
                continue;
            }
            // Row j of this direction goes, with one knot.
            std::vector<double> poles, weights;
            for (int b = 0; b < d->v_count; ++b)
                for (int a = 0; a < d->u_count; ++a) {
                    if ((dir == 0 ? a : b) == j) continue;
                    const size_t at = static_cast<size_t>(b) * d->u_count + a;
                    poles.insert(poles.end(), d->poles.begin() + 3 * at, d->poles.begin() + 3 * at + 3);
                    if (rational) weights.push_back(d->weights[at]);
                }
            d->poles.swap(poles);
            d->weights.swap(weights);
            k.erase(k.begin() + j);
            --count;
            ++removed[dir];
        }
    }
}

namespace {

// How far lowering inner knot `index` of direction `in_u` of `before`
// (giving `after`) moved the surface from `original`: the largest distance
// between the two at the same parameters, sampled through every span of
// the original across the stretch of that direction the removal can change
// (degree + 1 knots either side) and every span of the other direction.
// Removal keeps the parametrisation, so this bounds the distance between
// the surfaces.
double surface_removal_distance(const Handle(Geom_BSplineSurface) & original,
                                const Handle(Geom_BSplineSurface) & before, bool in_u, int index,
                                const Handle(Geom_BSplineSurface) & after) {
    constexpr int kSamplesPerSpan = 8;
    auto breaks = [&](bool u, double lo, double hi) {
        std::vector<double> out{lo};
        const int n = u ? original->NbUKnots() : original->NbVKnots();
        for (int i = 1; i <= n; ++i) {
            const double k = u ? original->UKnot(i) : original->VKnot(i);
            if (k > lo && k < hi) out.push_back(k);
        }
        out.push_back(hi);
        return out;
    };
    auto samples = [&](const std::vector<double>& b) {
        std::vector<double> out;
        for (size_t i = 0; i + 1 < b.size(); ++i)
            for (int k = i ? 1 : 0; k <= kSamplesPerSpan; ++k) out.push_back(b[i] + (b[i + 1] - b[i]) * k / kSamplesPerSpan);
        return out;
    };
    const int reach = (in_u ? before->UDegree() : before->VDegree()) + 1;
    const int last = in_u ? before->NbUKnots() : before->NbVKnots();
    auto knot = [&](int i) { return in_u ? before->UKnot(i) : before->VKnot(i); };
    const double lo = knot(std::max(1, index - reach)), hi = knot(std::min(last, index + reach));
    double u0, u1, v0, v1;
    original->Bounds(u0, u1, v0, v1);
    const std::vector<double> us = samples(in_u ? breaks(true, lo, hi) : breaks(true, u0, u1));
    const std::vector<double> vs = samples(in_u ? breaks(false, v0, v1) : breaks(false, lo, hi));
    double worst = 0;
    for (double u : us)
        for (double v : vs) worst = std::max(worst, original->Value(u, v).Distance(after->Value(u, v)));
    return worst;
}

// Lowers inner knot `index` of one direction of `s` to `multiplicity` when
// the result stays within `tolerance` of `original`; `s` is left as it was
// otherwise.
bool surface_remove_knot_within(Handle(Geom_BSplineSurface) & s, const Handle(Geom_BSplineSurface) & original,
                                bool in_u, int index, int multiplicity, double tolerance) {
    Handle(Geom_BSplineSurface) trial = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
    const bool done = in_u ? trial->RemoveUKnot(index, multiplicity, tolerance)
                           : trial->RemoveVKnot(index, multiplicity, tolerance);
    if (!done || !(surface_removal_distance(original, s, in_u, index, trial) <= tolerance)) return false;
    s = trial;
    return true;
}

}  // namespace

void smooth_bsurface(BSurfaceData* data, int u_level, int v_level, double tolerance, BSurfaceSmoothing* out) {
    guarded("B-surface smoothing", [&] {
        const Handle(Geom_BSplineSurface) original = engine_bsurface(*data);
        Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(original->Copy());
        *out = BSurfaceSmoothing{};
        const int before_u = static_cast<int>(data->u_knots.size()), before_v = static_cast<int>(data->v_knots.size());
        for (int dir = 0; dir < 2; ++dir) {
            const bool in_u = dir == 0;
            const int count = in_u ? s->NbUKnots() : s->NbVKnots();
            for (int i = count - 1; i >= 2; --i) {
                if (surface_remove_knot_within(s, original, in_u, i, 0, tolerance)) continue;
                const int mult = in_u ? s->UMultiplicity(i) : s->VMultiplicity(i);
                const int level = in_u ? u_level : v_level;
                const int target = std::max(0, std::min(mult, (in_u ? s->UDegree() : s->VDegree()) - level));
                if (target >= mult || surface_remove_knot_within(s, original, in_u, i, target, tolerance)) continue;
                // Kept as it is: how far the level would move the surface.
                Handle(Geom_BSplineSurface) forced = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
                double moved = 0;
                if (in_u ? forced->RemoveUKnot(i, target, 1e100) : forced->RemoveVKnot(i, target, 1e100))
                    moved = surface_removal_distance(original, s, in_u, i, forced);
                ++out->kept[dir];
                out->kept_distance[dir] = std::max(out->kept_distance[dir], moved);
            }
        }
        const bool rational = !data->weights.empty();
        *data = bsurface_data_of(s);
        if (!rational && !data->weights.empty()) data->weights.clear();
        out->removed[0] = before_u - static_cast<int>(data->u_knots.size());
        out->removed[1] = before_v - static_cast<int>(data->v_knots.size());
        return 0;
    });
}

}  // namespace KN

namespace KN {

Result replace_face_surface(const Body& sheet, const BSurfaceData& data, const std::string& label) {
    std::vector<std::vector<TrimCurve>> loops;
    guarded("face surface replaced", [&] {
        const TopoDS_Shape& shape = engine_shape(sheet);
        std::vector<TopoDS_Face> faces;
        for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) faces.push_back(TopoDS::Face(x.Current()));
        if (faces.size() != 1) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a body of %zu faces", faces.size());
        const TopoDS_Face& f = faces.front();
        const TopoDS_Wire outer = BRepTools::OuterWire(f);
        std::vector<TopoDS_Wire> wires;
        if (!outer.IsNull()) wires.push_back(outer);
        for (TopExp_Explorer x(f, TopAbs_WIRE); x.More(); x.Next())
            if (!x.Current().IsSame(outer)) wires.push_back(TopoDS::Wire(x.Current()));
        for (const TopoDS_Wire& w : wires) {
            std::vector<TrimCurve> loop;
            for (BRepTools_WireExplorer e(w, f); e.More(); e.Next()) {
                double a = 0, b = 0;
                Handle(Geom_Curve) c = BRep_Tool::Curve(e.Current(), a, b);
                if (c.IsNull()) continue;  // a degenerate edge: nothing to bound
                loop.push_back({engine_curve(new Geom_TrimmedCurve(c, a, b)),
                                e.Current().Orientation() == TopAbs_REVERSED});
            }
            if (!loop.empty()) loops.push_back(std::move(loop));
        }
        return 0;
    });
    return trimmed_bsurface_sheet(data, loops, false, 1e-6, label);
}

}  // namespace KN
