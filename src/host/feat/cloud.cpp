// Surfaces fitted to a cloud of points (see cloud.h).
#include "host/feat/cloud.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/feat/legacy_surface.h"
#include "host/kernel/base.h"
#include "host/topo/topo.h"

namespace {

// The plane's frame: origin and the rows X, Y, Z.
struct CloudFrame {
    Eigen::Vector3d origin, x, y, z;
};

bool cloud_frame_of_matrix(const double* m, CloudFrame* f) {
    f->origin.setZero();
    f->x = Eigen::Vector3d(m[0], m[1], m[2]);
    f->y = Eigen::Vector3d(m[3], m[4], m[5]);
    f->z = f->x.cross(f->y);
    return f->x.norm() > 0.5 && f->y.norm() > 0.5 && f->z.norm() > 0.5;
}

bool cloud_best_fit(int count, const double (*points)[3], CloudFrame* f) {
    Eigen::Vector3d c = Eigen::Vector3d::Zero();
    for (int i = 0; i < count; ++i) c += Eigen::Vector3d(points[i][0], points[i][1], points[i][2]);
    c /= count;
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (int i = 0; i < count; ++i) {
        const Eigen::Vector3d d = Eigen::Vector3d(points[i][0], points[i][1], points[i][2]) - c;
        cov += d * d.transpose();
    }
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    if (eig.info() != Eigen::Success) return false;
    // Eigenvalues ascending: the normal has the least spread.
    if (!(eig.eigenvalues()(1) > 1e-18 * std::max(1.0, eig.eigenvalues()(2)))) return false;
    f->origin = c;
    f->x = eig.eigenvectors().col(2);
    f->z = eig.eigenvectors().col(0);
    f->y = f->z.cross(f->x);
    return true;
}

// The clamped uniform knots of `patches` spans.
std::vector<double> cloud_knots(int degree, int patches) {
    std::vector<double> k(size_t(degree + 1), 0.0);
    for (int i = 1; i < patches; ++i) k.push_back(double(i) / patches);
    k.insert(k.end(), size_t(degree + 1), 1.0);
    return k;
}

// The values of the `n` basis functions at t (Cox and de Boor).
std::vector<double> cloud_basis(const std::vector<double>& knots, int degree, int n, double t) {
    const size_t m = knots.size() - 1;  // functions of degree 0
    std::vector<double> b(m, 0.0);
    t = std::min(std::max(t, 0.0), 1.0);
    size_t span = size_t(degree);
    while (span + 1 < size_t(n) && t >= knots[span + 1]) ++span;
    b[span] = 1.0;
    for (size_t d = 1; d <= size_t(degree); ++d)
        for (size_t i = 0; i + d < m; ++i) {
            double v = 0;
            const double l = knots[i + d] - knots[i], r = knots[i + d + 1] - knots[i + 1];
            if (l > 0) v += (t - knots[i]) / l * b[i];
            if (r > 0) v += (knots[i + d + 1] - t) / r * b[i + 1];
            b[i] = v;
        }
    b.resize(size_t(n));
    return b;
}

// The Greville places of the `n` poles: the means of their knots.
std::vector<double> cloud_greville(const std::vector<double>& knots, int degree, int n) {
    std::vector<double> g(static_cast<size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        for (int i = 1; i <= degree; ++i) g[size_t(k)] += knots[size_t(k + i)];
        g[size_t(k)] /= degree;
    }
    return g;
}

}  // namespace

bool CLOUD_is_boundary_convex(const double (*corners)[3], const double* matrix) {
    CloudFrame f;
    const double xy[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (!cloud_frame_of_matrix(matrix ? matrix : xy, &f)) return false;
    double sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Eigen::Vector3d a(corners[i][0], corners[i][1], corners[i][2]);
        const Eigen::Vector3d b(corners[(i + 1) % 4][0], corners[(i + 1) % 4][1], corners[(i + 1) % 4][2]);
        const Eigen::Vector3d c(corners[(i + 2) % 4][0], corners[(i + 2) % 4][1], corners[(i + 2) % 4][2]);
        const double turn = (b - a).cross(c - b).dot(f.z);
        if (!std::isfinite(turn) || std::fabs(turn) < 1e-12) return false;
        if (sign != 0 && (turn > 0) != (sign > 0)) return false;
        sign = turn;
    }
    return true;
}

int CLOUD_surface_from_points(int count, const double (*points)[3], const double* matrix, const double (*corners)[3],
                              int u_degree, int v_degree, int u_patches, int v_patches, int smoothing,
                              double* average_error, double* maximum_error, int* worst, tag_t* feature) {
    *average_error = *maximum_error = 0;
    *worst = 0;
    *feature = 0;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(points[i][c])) return KN_ERR_bad_parameter;
    if (corners)
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 3; ++c)
                if (!std::isfinite(corners[i][c])) return KN_ERR_bad_parameter;
    CloudFrame f;
    if (matrix ? !cloud_frame_of_matrix(matrix, &f) : !cloud_best_fit(count, points, &f)) return KN_ERR_degenerate;
    // Places on the plane, and the box they are scaled to.
    std::vector<double> s(static_cast<size_t>(count)), t(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Eigen::Vector3d d = Eigen::Vector3d(points[i][0], points[i][1], points[i][2]) - f.origin;
        s[size_t(i)] = d.dot(f.x);
        t[size_t(i)] = d.dot(f.y);
    }
    double s0 = *std::min_element(s.begin(), s.end()), s1 = *std::max_element(s.begin(), s.end());
    double t0 = *std::min_element(t.begin(), t.end()), t1 = *std::max_element(t.begin(), t.end());
    if (corners) {
        s0 = t0 = HUGE_VAL;
        s1 = t1 = -HUGE_VAL;
        for (int i = 0; i < 4; ++i) {
            const Eigen::Vector3d d = Eigen::Vector3d(corners[i][0], corners[i][1], corners[i][2]) - f.origin;
            s0 = std::min(s0, d.dot(f.x)), s1 = std::max(s1, d.dot(f.x));
            t0 = std::min(t0, d.dot(f.y)), t1 = std::max(t1, d.dot(f.y));
        }
    }
    if (!(s1 - s0 > 1e-12) || !(t1 - t0 > 1e-12)) return KN_ERR_degenerate;
    const int nu = u_degree + u_patches, nv = v_degree + v_patches;
    const std::vector<double> ku = cloud_knots(u_degree, u_patches), kv = cloud_knots(v_degree, v_patches);
    const int unknowns = nu * nv;
    const int penalties = smoothing ? std::max(0, nu - 2) * nv + nu * std::max(0, nv - 2) : 0;
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(count + penalties, unknowns);
    Eigen::MatrixXd q = Eigen::MatrixXd::Zero(count + penalties, 3);
    std::vector<std::vector<double>> bu(static_cast<size_t>(count)), bv(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bu[size_t(i)] = cloud_basis(ku, u_degree, nu, (s[size_t(i)] - s0) / (s1 - s0));
        bv[size_t(i)] = cloud_basis(kv, v_degree, nv, (t[size_t(i)] - t0) / (t1 - t0));
        for (int j = 0; j < nv; ++j)
            for (int k = 0; k < nu; ++k) a(i, j * nu + k) = bu[size_t(i)][size_t(k)] * bv[size_t(i)][size_t(j)];
        for (int c = 0; c < 3; ++c) q(i, c) = points[i][c];
    }
    // The smoothing: second divided differences of the poles over their
    // Greville places (zero for a plane, which the poles of a linear
    // function follow exactly), lightly weighted.
    const std::vector<double> gu = cloud_greville(ku, u_degree, nu), gv = cloud_greville(kv, v_degree, nv);
    const double w = 1e-3;
    int row = count;
    auto penalise = [&](int prev, int at, int next, double g0, double g1, double g2) {
        const double l = w / (g1 - g0), r = w / (g2 - g1);
        a(row, prev) += l;
        a(row, at) += -l - r;
        a(row, next) += r;
        ++row;
    };
    for (int j = 0; smoothing && j < nv; ++j)
        for (int k = 1; k + 1 < nu; ++k)
            penalise(j * nu + k - 1, j * nu + k, j * nu + k + 1, gu[size_t(k - 1)], gu[size_t(k)], gu[size_t(k + 1)]);
    for (int j = 1; smoothing && j + 1 < nv; ++j)
        for (int k = 0; k < nu; ++k)
            penalise((j - 1) * nu + k, j * nu + k, (j + 1) * nu + k, gv[size_t(j - 1)], gv[size_t(j)], gv[size_t(j + 1)]);
    const Eigen::MatrixXd p = a.colPivHouseholderQr().solve(q);
    if (!p.allFinite()) return KN_ERR_degenerate;
    double total = 0;
    for (int i = 0; i < count; ++i) {
        const Eigen::Vector3d fit = a.row(i) * p;
        const double e = (fit - Eigen::Vector3d(points[i][0], points[i][1], points[i][2])).norm();
        total += e;
        if (e > *maximum_error) *maximum_error = e, *worst = i;
    }
    *average_error = total / count;
    std::vector<double> values = {double(u_degree + 1), double(v_degree + 1), double(nu), double(nv), 0};
    values.insert(values.end(), ku.begin(), ku.end());
    values.insert(values.end(), kv.begin(), kv.end());
    for (int j = 0; j < nv; ++j)
        for (int k = 0; k < nu; ++k)
            for (int c = 0; c < 3; ++c) values.push_back(p(j * nu + k, c));
    tag_t face = 0;
    if (int rc = LSURF_create(LSURF_bsurface, values, {}, {}, &face)) return rc;
    const FEAT_record* made = FEAT_ask_creator(TOPO_ask_body_of(face));
    *feature = made ? made->Tag() : 0;
    return *feature ? 0 : KN_ERR_failure;
}
