// Quilts (quilt.h).
#include "host/kernel/quilt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/bsurface.h"
#include "host/kernel/measure.h"

namespace KN {

namespace {

constexpr double kQuiltDeg = 57.29577951308232;

struct QuiltHit {
    double point[3];
    double normal[3];
};

double quilt_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double quilt_dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
double quilt_angle(const double a[3], const double b[3]) {
    const double c = std::fabs(quilt_dot(a, b)) / std::max(1e-300, std::sqrt(quilt_dot(a, a) * quilt_dot(b, b)));
    return std::acos(std::min(1.0, c)) * kQuiltDeg;
}

// The target faces grouped by body, for the ray casts.
struct QuiltTargets {
    std::vector<Entity> bodies;
    std::vector<std::vector<int>> faces;  // per body: its target faces
};

QuiltTargets quilt_targets(const std::vector<QuiltTarget>& targets) {
    QuiltTargets t;
    std::vector<uint64_t> ids;
    for (const QuiltTarget& q : targets) {
        if (q.body.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a target without body");
        const auto at = std::find(ids.begin(), ids.end(), q.body.Id());
        size_t k = size_t(at - ids.begin());
        if (at == ids.end()) {
            ids.push_back(q.body.Id());
            t.bodies.push_back(body_entity(q.body));
            t.faces.emplace_back();
        }
        t.faces[k].push_back(q.face);
    }
    return t;
}

// The nearest hit on a target face of the ray from `p` along `d`, or
// when that meets none, of the ray against it; false when neither does.
bool quilt_project(const QuiltTargets& t, RayCaster& caster, const double p[3], const double d[3], QuiltHit* hit) {
    for (int sense : {1, -1}) {
        const double dir[3] = {sense * d[0], sense * d[1], sense * d[2]};
        for (const RayHit& h : caster.hits(p, dir, 16)) {
            const std::vector<int>& faces = t.faces[size_t(h.body)];
            if (std::find(faces.begin(), faces.end(), h.face) == faces.end()) continue;
            std::copy(h.point, h.point + 3, hit->point);
            std::copy(h.normal, h.normal + 3, hit->normal);
            return true;
        }
    }
    return false;
}

}  // namespace

Result quilt_sheet(const QuiltSpec& spec, QuiltReport* report) {
    if (spec.driver.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a quilt without driver");
    if (spec.targets.empty()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a quilt without targets");
    if (spec.grid < 2 || spec.grid > 1024) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a grid of %d", spec.grid);
    if (spec.method == 0 && !(quilt_dot(spec.vector, spec.vector) > 1e-20))
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "a zero projection vector");
    const QuiltTargets targets = quilt_targets(spec.targets);
    double box[4];
    surface_box(spec.driver, box);
    const int n = spec.grid;
    // The driver's points and normals: the grid, then the cell centres.
    std::vector<double> uv;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            uv.insert(uv.end(), {box[0] + (box[1] - box[0]) * i / (n - 1), box[2] + (box[3] - box[2]) * j / (n - 1)});
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i)
            uv.insert(uv.end(), {box[0] + (box[1] - box[0]) * (i + 0.5) / (n - 1),
                                 box[2] + (box[3] - box[2]) * (j + 0.5) / (n - 1)});
    const int count = int(uv.size() / 2);
    std::vector<double> eval(size_t(count) * 36);
    surface_evaluate_many(spec.driver, count, uv.data(), 1, eval.data());
    std::vector<QuiltHit> hits(static_cast<size_t>(count));
    RayCaster caster(targets.bodies);
    for (int k = 0; k < count; ++k) {
        const double* p = &eval[size_t(k) * 36];
        const double* normal = p + 9;
        const double* d = spec.method == 0 ? spec.vector : normal;
        if (!quilt_project(targets, caster, p, d, &hits[size_t(k)]))
            ERROR_raise(__FILE__, __LINE__, KN_QUILT_no_projection, "grid point %d meets no target face", k);
        if (spec.method == 1)
            for (int c = 0; c < 3; ++c) hits[size_t(k)].point[c] += spec.offset * normal[c];
    }
    std::vector<std::vector<double>> rows(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double* p = hits[size_t(j * n + i)].point;
            rows[size_t(j)].insert(rows[size_t(j)].end(), p, p + 3);
        }
    Result r;
    try {
        r = points_bsurface(rows, 3, 3, "quilt", true);
    } catch (const TRX::Error::Exception&) {
        ERROR_raise(__FILE__, __LINE__, KN_QUILT_fit, "no surface fits the projected points");
    }
    // The checks, on the fitted surface at the same parameters: rows are
    // along u, so grid point (i, j) lies at the i-th of n along u.
    const Topology t = topology(r.body);
    const Surface fitted = face_surface_of(t, 0);
    double fbox[4];
    surface_box(fitted, fbox);
    std::vector<double> fuv;
    for (int k = 0; k < count; ++k) {
        const double su = (uv[size_t(2 * k)] - box[0]) / (box[1] - box[0]);
        const double sv = (uv[size_t(2 * k + 1)] - box[2]) / (box[3] - box[2]);
        fuv.insert(fuv.end(), {fbox[0] + (fbox[1] - fbox[0]) * su, fbox[2] + (fbox[3] - fbox[2]) * sv});
    }
    std::vector<double> fe(size_t(count) * 36);
    surface_evaluate_many(fitted, count, fuv.data(), 1, fe.data());
    QuiltReport rep;
    rep.points = n * n;
    for (int k = 0; k < count; ++k) {
        const double* p = &fe[size_t(k) * 36];
        const double d = quilt_dist(p, hits[size_t(k)].point);
        if (k < n * n) {
            rep.distance = std::max(rep.distance, d);
            rep.angle = std::max(rep.angle, quilt_angle(p + 9, hits[size_t(k)].normal));
        } else {
            rep.fit = std::max(rep.fit, d);
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double* a = &fe[size_t(j * n + i) * 36 + 9];
            if (i + 1 < n) rep.turn = std::max(rep.turn, quilt_angle(a, &fe[size_t(j * n + i + 1) * 36 + 9]));
            if (j + 1 < n) rep.turn = std::max(rep.turn, quilt_angle(a, &fe[size_t((j + 1) * n + i) * 36 + 9]));
        }
    if (report) *report = rep;
    if (rep.distance > spec.tolerances[0])
        ERROR_raise(__FILE__, __LINE__, KN_QUILT_distance, "the quilt lies %g from its projections", rep.distance);
    if (rep.angle > spec.tolerances[1])
        ERROR_raise(__FILE__, __LINE__, KN_QUILT_angle, "the quilt's normal turns %g degrees from the targets'", rep.angle);
    if (rep.fit > spec.tolerances[2])
        ERROR_raise(__FILE__, __LINE__, KN_QUILT_fit, "the quilt strays %g between its grid points", rep.fit);
    if (rep.turn > spec.tolerances[3])
        ERROR_raise(__FILE__, __LINE__, KN_QUILT_smoothness, "the quilt's normal turns %g degrees between neighbours", rep.turn);
    return r;
}

}  // namespace KN
