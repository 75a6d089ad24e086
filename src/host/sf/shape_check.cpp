// Element quality: measures, thresholds, checks, model-check reports and
// the duplicate-node search (host/sf/shape_check.h).
#include "host/sf/shape_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/reset.h"
#include "host/sf/mesh.h"
#include "host/sf/sf.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeFem::ElemCollector;
using TRX::CaeFem::MeshData;

// --- Vector arithmetic -------------------------------------------------------
struct shape_v3 {
    double x, y, z;
};
shape_v3 shape_at(const double* p, int i) { return {p[3 * i], p[3 * i + 1], p[3 * i + 2]}; }
shape_v3 operator-(shape_v3 a, shape_v3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
shape_v3 operator+(shape_v3 a, shape_v3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
shape_v3 operator*(double s, shape_v3 a) { return {s * a.x, s * a.y, s * a.z}; }
double shape_dot(shape_v3 a, shape_v3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
shape_v3 shape_cross(shape_v3 a, shape_v3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double shape_len(shape_v3 a) { return std::sqrt(shape_dot(a, a)); }
shape_v3 shape_mid(shape_v3 a, shape_v3 b) { return 0.5 * (a + b); }
constexpr double shape_pi = 3.14159265358979323846;
double shape_deg(double radians) { return radians * 180.0 / shape_pi; }
// The angle between two vectors in degrees (0 when one is null).
double shape_angle(shape_v3 a, shape_v3 b) {
    const double la = shape_len(a), lb = shape_len(b);
    if (la == 0 || lb == 0) return 0;
    return shape_deg(std::acos(std::clamp(shape_dot(a, b) / (la * lb), -1.0, 1.0)));
}
// The acute angle between two lines.
double shape_line_angle(shape_v3 a, shape_v3 b) {
    const double t = shape_angle(a, b);
    return t > 90 ? 180 - t : t;
}
double shape_tri_area(shape_v3 a, shape_v3 b, shape_v3 c) { return 0.5 * shape_len(shape_cross(b - a, c - a)); }

// --- Element kinds -----------------------------------------------------------
enum shape_kind { shape_none, shape_tri, shape_quad, shape_tet, shape_hex, shape_wedge };
shape_kind shape_kind_of(int type) {
    switch (type) {
        case 10: case 12: return shape_tri;
        case 9: case 11: return shape_quad;
        case 13: case 14: return shape_tet;
        case 15: case 16: case 17: return shape_hex;
        case 18: case 19: return shape_wedge;
        default: return shape_none;
    }
}
int shape_corners(shape_kind k) {
    switch (k) {
        case shape_tri: return 3;
        case shape_quad: case shape_tet: return 4;
        case shape_hex: return 8;
        case shape_wedge: return 6;
        default: return 0;
    }
}
int shape_nodes_of_type(int type) {
    switch (type) {
        case 16: return 8;
        case 17: return 20;
        case 18: return 6;
        case 19: return 15;
        default: return SFOM_nodes_of_type(type);
    }
}
// Quadrilateral and triangular faces of the solids, by corner.
const int shape_hex_quads[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                   {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
const int shape_wedge_quads[3][4] = {{0, 1, 4, 3}, {1, 2, 5, 4}, {2, 0, 3, 5}};
const int shape_wedge_tris[2][3] = {{0, 1, 2}, {3, 4, 5}};
const int shape_tet_tris[4][3] = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}};
// Each corner's three neighbours, right-handed for a well-made element.
const int shape_hex_corner[8][3] = {{1, 3, 4}, {2, 0, 5}, {3, 1, 6}, {0, 2, 7},
                                    {7, 5, 0}, {4, 6, 1}, {5, 7, 2}, {6, 4, 3}};
const int shape_wedge_corner[6][3] = {{1, 2, 3}, {2, 0, 4}, {0, 1, 5}, {5, 4, 0}, {3, 5, 1}, {4, 3, 2}};
const int shape_tet_corner[4][3] = {{1, 2, 3}, {2, 0, 3}, {0, 1, 3}, {2, 1, 0}};

// Quadrilaterals: the four corners.
struct shape_quad4 {
    shape_v3 p[4];
};
shape_quad4 shape_quad_of(const double* pts, const int* idx) {
    return {{shape_at(pts, idx[0]), shape_at(pts, idx[1]), shape_at(pts, idx[2]), shape_at(pts, idx[3])}};
}
// Newell's normal of a polygon (unit; null for a degenerate one).
shape_v3 shape_normal(const shape_v3* p, int n) {
    shape_v3 s{0, 0, 0};
    for (int i = 0; i < n; ++i) s = s + shape_cross(p[i], p[(i + 1) % n]);
    const double l = shape_len(s);
    return l > 0 ? (1.0 / l) * s : s;
}
double shape_quad_warp(const shape_quad4& q) {
    const shape_v3* p = q.p;
    const double a = shape_angle(shape_cross(p[1] - p[0], p[2] - p[0]), shape_cross(p[2] - p[0], p[3] - p[0]));
    const double b = shape_angle(shape_cross(p[2] - p[1], p[3] - p[1]), shape_cross(p[3] - p[1], p[0] - p[1]));
    return std::max(a, b);
}
double shape_quad_skew(const shape_quad4& q) {
    const shape_v3* p = q.p;
    const shape_v3 a = shape_mid(p[1], p[2]) - shape_mid(p[3], p[0]);
    const shape_v3 b = shape_mid(p[2], p[3]) - shape_mid(p[0], p[1]);
    return 90.0 - shape_line_angle(a, b);
}
double shape_quad_taper(const shape_quad4& q) {
    double a[4], mean = 0;
    for (int i = 0; i < 4; ++i) {
        a[i] = shape_tri_area(q.p[(i + 3) % 4], q.p[i], q.p[(i + 1) % 4]);
        mean += a[i] / 4;
    }
    if (mean <= 0) return SFMC_degenerate_value;
    double worst = 0;
    for (double v : a) worst = std::max(worst, std::fabs(v - mean) / mean);
    return worst;
}
// The angle between two sides, seen along the line that joins their
// middles.
double shape_side_twist(shape_v3 a0, shape_v3 a1, shape_v3 b0, shape_v3 b1) {
    const shape_v3 axis = shape_mid(b0, b1) - shape_mid(a0, a1);
    const double l = shape_len(axis);
    if (l == 0) return 0;
    const shape_v3 u = (1.0 / l) * axis;
    const shape_v3 s = a1 - a0, t = b1 - b0;
    return shape_angle(s - shape_dot(s, u) * u, t - shape_dot(t, u) * u);
}
double shape_quad_twist(const shape_quad4& q) {
    const shape_v3* p = q.p;
    return std::max(shape_side_twist(p[0], p[1], p[3], p[2]), shape_side_twist(p[0], p[3], p[1], p[2]));
}
double shape_quad_aspect(const shape_quad4& q) {
    const shape_v3* p = q.p;
    const double a = shape_len(shape_mid(p[2], p[3]) - shape_mid(p[0], p[1]));
    const double b = shape_len(shape_mid(p[1], p[2]) - shape_mid(p[3], p[0]));
    const double lo = std::min(a, b);
    return lo > 0 ? std::max(a, b) / lo : SFMC_degenerate_value;
}
// Corner angles of a polygon in degrees (reflex corners over 180).
void shape_polygon_angles(const shape_v3* p, int n, double* lo, double* hi) {
    const shape_v3 nrm = shape_normal(p, n);
    for (int i = 0; i < n; ++i) {
        const shape_v3 e1 = p[(i + 1) % n] - p[i], e2 = p[(i + n - 1) % n] - p[i];
        double a = shape_angle(e1, e2);
        if (shape_dot(shape_cross(e1, e2), nrm) < 0) a = 360 - a;
        *lo = std::min(*lo, a);
        *hi = std::max(*hi, a);
    }
}

// The faces of an element as polygons: its quadrilaterals and triangles.
void shape_faces(shape_kind k, const double* pts, std::vector<shape_quad4>* quads,
                 std::vector<std::vector<shape_v3>>* polygons) {
    auto tri = [&](const int* t) { polygons->push_back({shape_at(pts, t[0]), shape_at(pts, t[1]), shape_at(pts, t[2])}); };
    auto quad = [&](const int* q) {
        shape_quad4 f = shape_quad_of(pts, q);
        if (quads) quads->push_back(f);
        polygons->push_back({f.p[0], f.p[1], f.p[2], f.p[3]});
    };
    static const int tri0[3] = {0, 1, 2};
    static const int quad0[4] = {0, 1, 2, 3};
    switch (k) {
        case shape_tri: tri(tri0); break;
        case shape_quad: quad(quad0); break;
        case shape_tet: for (const auto& t : shape_tet_tris) tri(t); break;
        case shape_hex: for (const auto& q : shape_hex_quads) quad(q); break;
        case shape_wedge:
            for (const auto& q : shape_wedge_quads) quad(q);
            for (const auto& t : shape_wedge_tris) tri(t);
            break;
        default: break;
    }
}

// Scaled corner Jacobians: each corner's Jacobian (the triple product of
// its edges; for 2D elements the cross product along the element's normal)
// over the product of its edge lengths, relative to the ideal element's
// corner (sin 60 for triangles and wedges, 1/sqrt(2) for tetrahedra, 1 for
// quadrilaterals and hexahedra).  Also the raw Jacobians.
void shape_jacobians(shape_kind k, const double* pts, std::vector<double>* raw, std::vector<double>* scaled) {
    auto corner3 = [&](int c, const int* nb, double ideal) {
        const shape_v3 o = shape_at(pts, c);
        const shape_v3 a = shape_at(pts, nb[0]) - o, b = shape_at(pts, nb[1]) - o, d = shape_at(pts, nb[2]) - o;
        const double j = shape_dot(shape_cross(a, b), d);
        const double l = shape_len(a) * shape_len(b) * shape_len(d);
        raw->push_back(j);
        scaled->push_back(l > 0 ? j / l / ideal : 0);
    };
    if (k == shape_tri || k == shape_quad) {
        const int n = k == shape_tri ? 3 : 4;
        shape_v3 p[4];
        for (int i = 0; i < n; ++i) p[i] = shape_at(pts, i);
        const shape_v3 nrm = shape_normal(p, n);
        const double ideal = k == shape_tri ? std::sqrt(3.0) / 2 : 1.0;
        for (int i = 0; i < n; ++i) {
            const shape_v3 a = p[(i + 1) % n] - p[i], b = p[(i + n - 1) % n] - p[i];
            const double j = shape_dot(shape_cross(a, b), nrm);
            const double l = shape_len(a) * shape_len(b);
            raw->push_back(j);
            scaled->push_back(l > 0 ? j / l / ideal : 0);
        }
    } else if (k == shape_tet) {
        for (int c = 0; c < 4; ++c) corner3(c, shape_tet_corner[c], 1.0 / std::sqrt(2.0));
    } else if (k == shape_hex) {
        for (int c = 0; c < 8; ++c) corner3(c, shape_hex_corner[c], 1.0);
    } else if (k == shape_wedge) {
        for (int c = 0; c < 6; ++c) corner3(c, shape_wedge_corner[c], std::sqrt(3.0) / 2);
    }
}

// The edges of an element as corner pairs.
std::vector<std::pair<int, int>> shape_edges(shape_kind k) {
    switch (k) {
        case shape_tri: return {{0, 1}, {1, 2}, {2, 0}};
        case shape_quad: return {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        case shape_tet: return {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
        case shape_wedge: return {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {0, 3}, {1, 4}, {2, 5}};
        case shape_hex:
            return {{0, 1}, {3, 2}, {4, 5}, {7, 6}, {1, 2}, {0, 3}, {5, 6}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        default: return {};
    }
}

double shape_aspect(shape_kind k, const double* pts) {
    const std::vector<std::pair<int, int>> edges = shape_edges(k);
    std::vector<double> len;
    for (const auto& e : edges) len.push_back(shape_len(shape_at(pts, e.second) - shape_at(pts, e.first)));
    const double longest = *std::max_element(len.begin(), len.end());
    switch (k) {
        case shape_tri: {
            const double area = shape_tri_area(shape_at(pts, 0), shape_at(pts, 1), shape_at(pts, 2));
            if (area <= 0) return SFMC_degenerate_value;
            return longest * (len[0] + len[1] + len[2]) / (4 * std::sqrt(3.0) * area);
        }
        case shape_quad: {
            static const int q[4] = {0, 1, 2, 3};
            return shape_quad_aspect(shape_quad_of(pts, q));
        }
        case shape_tet: {
            const shape_v3 p0 = shape_at(pts, 0), p1 = shape_at(pts, 1), p2 = shape_at(pts, 2), p3 = shape_at(pts, 3);
            const double volume = std::fabs(shape_dot(shape_cross(p1 - p0, p2 - p0), p3 - p0)) / 6;
            double faces = 0;
            for (const auto& t : shape_tet_tris)
                faces += shape_tri_area(shape_at(pts, t[0]), shape_at(pts, t[1]), shape_at(pts, t[2]));
            if (volume <= 0 || faces <= 0) return SFMC_degenerate_value;
            const double inradius = 3 * volume / faces;
            return longest / (2 * std::sqrt(6.0) * inradius);
        }
        case shape_hex: {
            double mean[3];
            for (int d = 0; d < 3; ++d) mean[d] = (len[4 * d] + len[4 * d + 1] + len[4 * d + 2] + len[4 * d + 3]) / 4;
            const double lo = std::min({mean[0], mean[1], mean[2]});
            return lo > 0 ? std::max({mean[0], mean[1], mean[2]}) / lo : SFMC_degenerate_value;
        }
        case shape_wedge: {
            const double lo = *std::min_element(len.begin(), len.end());
            return lo > 0 ? longest / lo : SFMC_degenerate_value;
        }
        default: return 0;
    }
}

double shape_tri_skew(const double* pts) {
    double least = 90;
    for (int i = 0; i < 3; ++i) {
        const shape_v3 p = shape_at(pts, i), a = shape_at(pts, (i + 1) % 3), b = shape_at(pts, (i + 2) % 3);
        least = std::min(least, shape_line_angle(shape_mid(a, b) - p, b - a));
    }
    return 90 - least;
}

double shape_collapse(const double* pts) {
    double longest = 0;
    for (const auto& e : shape_edges(shape_tet))
        longest = std::max(longest, shape_len(shape_at(pts, e.second) - shape_at(pts, e.first)));
    if (longest <= 0) return 0;
    double lowest = SFMC_degenerate_value;
    for (int i = 0; i < 4; ++i) {
        static const int opposite[4] = {2, 3, 1, 0};
        const int* t = shape_tet_tris[opposite[i]];
        const shape_v3 a = shape_at(pts, t[0]), b = shape_at(pts, t[1]), c = shape_at(pts, t[2]);
        const shape_v3 n = shape_cross(b - a, c - a);
        const double l = shape_len(n);
        const double h = l > 0 ? std::fabs(shape_dot(shape_at(pts, i) - a, n)) / l : 0;
        lowest = std::min(lowest, h);
    }
    return lowest / longest / std::sqrt(2.0 / 3.0);
}

// The value of a measure in degrees for angles (false: no meaning for the
// kind).
bool shape_value(SFMC_measure_t m, shape_kind k, const double* pts, double* value) {
    std::vector<shape_quad4> quads;
    std::vector<std::vector<shape_v3>> polygons;
    auto over_quads = [&](double (*f)(const shape_quad4&)) {
        shape_faces(k, pts, &quads, &polygons);
        double worst = 0;
        for (const shape_quad4& q : quads) worst = std::max(worst, f(q));
        return worst;
    };
    switch (m) {
        case SFMC_aspect_ratio: *value = shape_aspect(k, pts); return true;
        case SFMC_warp:
            if (k == shape_tet) return false;
            *value = k == shape_tri ? 0.0 : over_quads(shape_quad_warp);
            return true;
        case SFMC_skew:
            if (k == shape_tet) return false;
            *value = k == shape_tri ? shape_tri_skew(pts) : over_quads(shape_quad_skew);
            return true;
        case SFMC_taper:
            if (k == shape_tri || k == shape_tet) return false;
            *value = over_quads(shape_quad_taper);
            return true;
        case SFMC_twist:
            if (k == shape_tri || k == shape_tet) return false;
            *value = over_quads(shape_quad_twist);
            return true;
        case SFMC_tet_collapse:
            if (k != shape_tet) return false;
            *value = shape_collapse(pts);
            return true;
        case SFMC_jacobian_ratio:
        case SFMC_jacobian_zero: {
            std::vector<double> raw, scaled;
            shape_jacobians(k, pts, &raw, &scaled);
            if (m == SFMC_jacobian_zero) {
                *value = *std::min_element(scaled.begin(), scaled.end());
            } else {
                const double lo = *std::min_element(raw.begin(), raw.end());
                const double hi = *std::max_element(raw.begin(), raw.end());
                *value = lo > 0 ? hi / lo : SFMC_degenerate_value;
            }
            return true;
        }
        case SFMC_min_angle:
        case SFMC_max_angle: {
            shape_faces(k, pts, nullptr, &polygons);
            double lo = 360, hi = 0;
            for (const auto& p : polygons) shape_polygon_angles(p.data(), static_cast<int>(p.size()), &lo, &hi);
            *value = m == SFMC_min_angle ? lo : hi;
            return true;
        }
    }
    return false;
}

bool shape_is_angle(SFMC_measure_t m) {
    return m == SFMC_warp || m == SFMC_skew || m == SFMC_twist || m == SFMC_min_angle || m == SFMC_max_angle;
}

// --- Callbacks ---------------------------------------------------------------
// One measure against one threshold: the callbacks' common part.
int shape_one(SFMC_measure_t m, int type, const double* points, int n, int format, double threshold, double* value,
              int* result) {
    double v = 0;
    const int rc = SFMC_measure(m, type, points, n, 0, &v);
    if (rc == SFMC_not_applicable) {
        if (value) *value = 0;
        if (result) *result = SFMC_not_applicable;
        return 0;
    }
    if (rc != 0) return rc;
    if (result) *result = SFMC_fails(m, v, threshold) ? SFMC_fail : SFMC_pass;
    if (value) *value = format == 1 && shape_is_angle(m) ? v * shape_pi / 180 : v;
    return 0;
}
int shape_format_ok(int format) { return format == 0 || format == 1 ? 0 : SF_ERR_invalid_input; }

#define SHAPE_ONE_CB(fn, measure)                                                                               \
    int fn(int type, const double* points, int n, SFMC_result_format_t format, double threshold, double* value, \
           int* result) {                                                                                        \
        if (int rc = shape_format_ok(format)) return rc;                                                         \
        return shape_one(measure, type, points, n, format, threshold, value, result);                           \
    }
SHAPE_ONE_CB(shape_aspect_cb, SFMC_aspect_ratio)
SHAPE_ONE_CB(shape_warp_cb, SFMC_warp)
SHAPE_ONE_CB(shape_skew_cb, SFMC_skew)
SHAPE_ONE_CB(shape_taper_cb, SFMC_taper)
SHAPE_ONE_CB(shape_twist_cb, SFMC_twist)
SHAPE_ONE_CB(shape_collapse_cb, SFMC_tet_collapse)
#undef SHAPE_ONE_CB

int shape_two(SFMC_measure_t m1, SFMC_measure_t m2, int type, const double* points, int n, int format, double t1,
              double t2, double* v1, double* v2, int* r1, int* r2) {
    if (int rc = shape_format_ok(format)) return rc;
    if (int rc = shape_one(m1, type, points, n, format, t1, v1, r1)) return rc;
    return shape_one(m2, type, points, n, format, t2, v2, r2);
}
int shape_jacobian_cb(int type, const double* points, int n, SFMC_result_format_t format, double t1, double t2,
                      double* v1, double* v2, int* r1, int* r2) {
    return shape_two(SFMC_jacobian_ratio, SFMC_jacobian_zero, type, points, n, format, t1, t2, v1, v2, r1, r2);
}
int shape_angle_cb(int type, const double* points, int n, SFMC_result_format_t format, double t1, double t2,
                   double* v1, double* v2, int* r1, int* r2) {
    return shape_two(SFMC_min_angle, SFMC_max_angle, type, points, n, format, t1, t2, v1, v2, r1, r2);
}

bool shape_callbacks_on = true;

// --- Thresholds --------------------------------------------------------------
SFMC_shape_check_t shape_default(const char* name, int dim, int corners) {
    SFMC_shape_check_t s{};
    s.shape_int_1 = dim;
    s.shape_int_2 = corners;
    std::snprintf(s.name, sizeof s.name, "%s", name);
    s.check_6_option = 1;  // every shape: no inverted corner
    s.check_6_value = 0.0;
    return s;
}
SFMC_THRESHOLD__data_ui_t shape_make_defaults() {
    SFMC_THRESHOLD__data_ui_t d{};
    const struct {
        const char* name;
        int dim, corners;
    } shapes[SFMC_num_shapes] = {{"Tri3", 2, 3},  {"Tri6", 2, 3},    {"Quad4", 2, 4},   {"Quad8", 2, 4},
                                 {"Tet4", 3, 4},  {"Tet10", 3, 4},   {"Hex8", 3, 8},    {"Hex20", 3, 8},
                                 {"Wedge6", 3, 6}, {"Wedge15", 3, 6}, {"Pyramid5", 3, 5}, {"Pyramid13", 3, 5}};
    for (int i = 0; i < SFMC_num_shapes; ++i) {
        SFMC_shape_check_t s = shape_default(shapes[i].name, shapes[i].dim, shapes[i].corners);
        auto on = [](int* option, double* value, double v) { *option = 1, *value = v; };
        if (i <= 1) {  // triangles
            on(&s.check_1_option, &s.check_1_value, 5.0);
            s.check_3_value = 75.0;  // skew: off unless asked for
            s.angle_option = 1, s.angle_min = 10.0, s.angle_max = 160.0;
        } else if (i <= 3) {  // quadrilaterals
            on(&s.check_1_option, &s.check_1_value, 5.0);
            on(&s.check_2_option, &s.check_2_value, 10.0);
            on(&s.check_3_option, &s.check_3_value, 45.0);
            on(&s.check_4_option, &s.check_4_value, 0.5);
            on(&s.check_5_option, &s.check_5_value, 10.0);
            on(&s.check_7_option, &s.check_7_value, 45.0);
            s.angle_option = 1, s.angle_min = 30.0, s.angle_max = 150.0;
        } else if (i <= 5) {  // tetrahedra
            on(&s.check_1_option, &s.check_1_value, 5.0);
            on(&s.check_7_option, &s.check_7_value, 0.1);
            s.angle_option = 1, s.angle_min = 5.0, s.angle_max = 170.0;
        } else if (i <= 7) {  // hexahedra
            on(&s.check_1_option, &s.check_1_value, 10.0);
            on(&s.check_2_option, &s.check_2_value, 15.0);
            on(&s.check_3_option, &s.check_3_value, 45.0);
            on(&s.check_4_option, &s.check_4_value, 0.5);
            on(&s.check_5_option, &s.check_5_value, 10.0);
        } else if (i <= 9) {  // wedges
            on(&s.check_1_option, &s.check_1_value, 10.0);
        }
        d.shapes[i] = s;
    }
    return d;
}

struct shape_store {
    bool seeded[SFMC_num_solver_types] = {};
    SFMC_THRESHOLD__data_ui_t data[SFMC_num_solver_types];
};
shape_store& shape_thresholds() {
    static shape_store store;
    return store;
}
SFMC_THRESHOLD__data_ui_t& shape_family(SFMC_THRESHOLD_solver_type_t solver) {
    shape_store& s = shape_thresholds();
    if (solver < 0 || solver >= SFMC_num_solver_types) solver = 1;
    if (!s.seeded[solver]) {
        s.data[solver] = SFMC_THRESHOLD_defaults();
        s.seeded[solver] = true;
    }
    return s.data[solver];
}

int shape_warns = 0, shape_errs = 0;

void shape_reset() {
    shape_callbacks_on = true;
    shape_thresholds() = shape_store();
    shape_warns = shape_errs = 0;
}
const HOST_reset_registration shape_registration{{"element shape checks", HOST_RESET_service, nullptr, shape_reset}};

// --- Elements of meshes ------------------------------------------------------
// The collectors of objects that are meshes (recipes or collectors), or the
// elements given; 1765052 for another object.
int shape_elements_of(int n, const tag_t* objects,
                      std::vector<std::pair<const ElemCollector*, int>>* elements) {
    for (int i = 0; i < n; ++i) {
        if (const ElemCollector* c = SFOM_collector_of(objects[i])) {
            const size_t count = c->mesh ? c->mesh->element_count() : 0;
            for (size_t e = 0; e < count; ++e) elements->push_back({c, static_cast<int>(e)});
            continue;
        }
        TRX::OM::Object* o = objects[i] ? TAG_ask_pointer_of_tag(objects[i]) : nullptr;
        if (!OM_cast<TRX::CaeFem::FeElement>(o)) return 1765052;
        const TRX::CaeFem::FeElement& fe = SFOM_ask_element(objects[i]);
        elements->push_back({SFOM_collector_of(fe.collector), fe.index});
    }
    return 0;
}

// The work part's FEM part (a simulation's FEM part; 0 for none).
tag_t shape_fem_part() {
    const tag_t work = CONTEXT_ask_work_part();
    if (PART_is_fem_part(work)) return work;
    if (PART_is_simulation_part(work)) return PART__ask_cae_link_part(work, "fem");
    return 0;
}

}  // namespace

void SFMC_element_points(const MeshData& m, size_t e, std::vector<double>* out) {
    const size_t npe = static_cast<size_t>(m.nodes_per_element);
    out->resize(3 * npe);
    for (size_t k = 0; k < npe; ++k) {
        const size_t node = static_cast<size_t>(m.element_nodes[e * npe + k]);
        for (size_t c = 0; c < 3; ++c) (*out)[3 * k + c] = m.xyz[3 * node + c];
    }
}

int SFMC_measure(SFMC_measure_t measure, int type, const double* points, int n_points, int format, double* value) {
    if (value) *value = 0;
    if (!value || (format != 0 && format != 1)) return SF_ERR_invalid_input;
    const shape_kind k = shape_kind_of(type);
    if (k == shape_none) return SFMC_not_applicable;
    if (!points || n_points < shape_corners(k)) return SF_ERR_invalid_input;
    for (int i = 0; i < 3 * shape_corners(k); ++i)
        if (!std::isfinite(points[i])) return SF_ERR_invalid_input;
    double v = 0;
    if (!shape_value(measure, k, points, &v)) return SFMC_not_applicable;
    *value = format == 1 && shape_is_angle(measure) ? v * shape_pi / 180 : v;
    return 0;
}

bool SFMC_fails(SFMC_measure_t measure, double value, double threshold) {
    switch (measure) {
        case SFMC_tet_collapse:
        case SFMC_min_angle: return value < threshold;
        case SFMC_jacobian_zero: return value <= threshold;
        default: return value > threshold;
    }
}

SFMC_one_value_cb_t SFMC_ask_aspect_ratio_cb() { return shape_callbacks_on ? shape_aspect_cb : nullptr; }
SFMC_one_value_cb_t SFMC_ask_warp_cb() { return shape_callbacks_on ? shape_warp_cb : nullptr; }
SFMC_one_value_cb_t SFMC_ask_skew_cb() { return shape_callbacks_on ? shape_skew_cb : nullptr; }
SFMC_one_value_cb_t SFMC_ask_taper_cb() { return shape_callbacks_on ? shape_taper_cb : nullptr; }
SFMC_one_value_cb_t SFMC_ask_twist_cb() { return shape_callbacks_on ? shape_twist_cb : nullptr; }
SFMC_one_value_cb_t SFMC_ask_tet_collapse_cb() { return shape_callbacks_on ? shape_collapse_cb : nullptr; }
SFMC_two_value_cb_t SFMC_ask_jacobian_cb() { return shape_callbacks_on ? shape_jacobian_cb : nullptr; }
SFMC_two_value_cb_t SFMC_ask_internal_angle_cb() { return shape_callbacks_on ? shape_angle_cb : nullptr; }
void SFMC_TEST_install_callbacks(int on) { shape_callbacks_on = on != 0; }

SFMC_THRESHOLD_solver_type_t SFMC_THRESHOLD_solver_of_name(const std::string& solver) {
    if (solver == "ANSYS") return 0;
    if (solver == "ABAQUS") return 2;
    if (solver == "KZ THERMAL / FLOW") return 3;
    if (solver == "KZ ELECTRONIC SYSTEMS COOLING") return 4;
    if (solver == "KZ SPACE SYSTEMS THERMAL") return 5;
    return 1;
}

SFMC_THRESHOLD_solver_type_t SFMC_THRESHOLD_current_solver() {
    const tag_t fem = shape_fem_part();
    const TRX::CaeFem::FeModel* model = fem ? SFOM_ask_fe_model(fem) : nullptr;
    const SFLANG_language* lang = model ? SFLANG_find(model->language) : nullptr;
    return lang ? SFMC_THRESHOLD_solver_of_name(lang->solver) : 1;
}

const SFMC_THRESHOLD__data_ui_t& SFMC_THRESHOLD_defaults() {
    static const SFMC_THRESHOLD__data_ui_t d = shape_make_defaults();
    return d;
}
void SFMC_THRESHOLD_ask_user_values(SFMC_THRESHOLD_solver_type_t solver, SFMC_THRESHOLD__data_ui_t* data) {
    *data = shape_family(solver);
}
void SFMC_THRESHOLD_update_user_values(SFMC_THRESHOLD_solver_type_t solver, const SFMC_THRESHOLD__data_ui_t& data) {
    shape_family(solver) = data;
}
void SFMC_THRESHOLDS_ask_shape_values(SFMC_shape_check_t shapes[SFMC_num_shapes]) {
    const SFMC_THRESHOLD__data_ui_t& d = shape_family(SFMC_THRESHOLD_current_solver());
    std::copy(d.shapes, d.shapes + SFMC_num_shapes, shapes);
}

char* SFOM_LANG_ask_language_name(tag_t language) {
    std::string name;
    if (language != 0) {
        const auto* l = OM_cast<TRX::CaeFem::Language>(TAG_ask_pointer_of_tag(language));
        if (!l || !l->def) return nullptr;
        name = l->def->name;
    } else {
        const tag_t fem = shape_fem_part();
        const TRX::CaeFem::FeModel* model = fem ? SFOM_ask_fe_model(fem) : nullptr;
        if (!model || model->language.empty()) return nullptr;
        name = model->language;
    }
    char* out = static_cast<char*>(SM_alloc(name.size() + 1));
    std::memcpy(out, name.c_str(), name.size() + 1);
    return out;
}

int SFMC_map_threshold_elem_types(bool mapped, int type) {
    if (!mapped) return type;
    switch (type) {
        case 10: return 0;
        case 12: return 1;
        case 9: return 2;
        case 11: return 3;
        case 13: return 4;
        case 14: return 5;
        case 15: case 16: return 6;
        case 17: return 7;
        case 18: return 8;
        case 19: return 9;
        default: return SFMC_num_shapes;
    }
}

const char* SFMC_check_name(int check, int shape) {
    static const char* const names[] = {"aspect ratio", "warp",  "skew",          "taper",        "Jacobian ratio",
                                        "Jacobian zero", "twist", "minimum angle", "maximum angle"};
    if (check == 7 && (shape == 4 || shape == 5)) return "collapse";
    return check >= 1 && check <= 9 ? names[check - 1] : "";
}

void SFMC_check_elm_shape(const SFMC_shape_check_t& shape, SFMC_shape_elm_t* element,
                          std::vector<SFMC_failure_t>* failures) {
    element->failed = false;
    int type = element->type;
    const double* pts = element->points;
    int n = element->n_points;
    // An element by tag: its corner points (no element has more than 8
    // corners; midside nodes are not read).
    double own[3 * 8];
    if (element->element) {
        const TRX::CaeFem::FeElement& fe = SFOM_ask_element(element->element);
        const MeshData& m = *fe.mesh;
        type = m.element_type;
        n = std::min(m.nodes_per_element, 8);
        for (int k = 0; k < n; ++k) {
            const size_t node = static_cast<size_t>(m.element_nodes[static_cast<size_t>(fe.index * m.nodes_per_element + k)]);
            for (int c = 0; c < 3; ++c) own[3 * k + c] = m.xyz[3 * node + static_cast<size_t>(c)];
        }
        pts = own;
    }
    const shape_kind k = shape_kind_of(type);
    if (k == shape_none || !pts || n < shape_corners(k)) return;
    const bool tet = k == shape_tet;
    const struct {
        int option;
        double threshold;
        SFMC_measure_t measure;
        int check;
    } checks[] = {
        {shape.check_1_option, shape.check_1_value, SFMC_aspect_ratio, 1},
        {shape.check_2_option, shape.check_2_value, SFMC_warp, 2},
        {shape.check_3_option, shape.check_3_value, SFMC_skew, 3},
        {shape.check_4_option, shape.check_4_value, SFMC_taper, 4},
        {shape.check_5_option, shape.check_5_value, SFMC_jacobian_ratio, 5},
        {shape.check_6_option, shape.check_6_value, SFMC_jacobian_zero, 6},
        {shape.check_7_option, shape.check_7_value, tet ? SFMC_tet_collapse : SFMC_twist, 7},
        {shape.angle_option, shape.angle_min, SFMC_min_angle, 8},
        {shape.angle_option, shape.angle_max, SFMC_max_angle, 9},
    };
    for (const auto& c : checks) {
        if (!c.option) continue;
        double v = 0;
        if (!shape_value(c.measure, k, pts, &v) || !SFMC_fails(c.measure, v, c.threshold)) continue;
        element->failed = true;
        if (!failures) return;
        failures->push_back({c.check, v, c.threshold});
    }
}

void SFMC_reset_num_warns_errs() { shape_warns = shape_errs = 0; }
int SFMC_ask_num_warns() { return shape_warns; }
int SFMC_ask_num_errs() { return shape_errs; }

void SFMC_compr_check(tag_t, bool list_elements, int, void*, void*, void*, FILE* file) {
    const tag_t fem = shape_fem_part();
    const std::vector<tag_t> recipes = fem ? SFOM_ask_mesh_recipes(fem) : std::vector<tag_t>();
    std::string part;
    if (fem) {
        const std::string& f = PART__part_of_tag(fem)->file_name;
        part = f.substr(f.rfind('/') + 1);
    }
    std::fprintf(file, "Model check\nPart: %s\nMeshes: %zu\n", part.c_str(), recipes.size());
    SFMC_shape_check_t shapes[SFMC_num_shapes];
    SFMC_THRESHOLDS_ask_shape_values(shapes);
    std::string failed_lines;
    int failed = 0, inverted = 0, unchecked = 0;
    std::vector<double> pts;
    for (size_t r = 0; r < recipes.size(); ++r) {
        const ElemCollector* c = SFOM_collector_of(recipes[r]);
        const MeshData* m = c && c->mesh ? c->mesh.get() : nullptr;
        std::fprintf(file, "Mesh %zu: element type %d, %zu nodes, %zu elements\n", r + 1, m ? m->element_type : 0,
                     m ? m->node_count() : 0, m ? m->element_count() : 0);
        if (!m) continue;
        const int shape = SFMC_map_threshold_elem_types(true, m->element_type);
        for (size_t e = 0; e < m->element_count(); ++e) {
            if (shape >= SFMC_num_shapes) {
                ++unchecked;
                continue;
            }
            SFMC_element_points(*m, e, &pts);
            SFMC_shape_elm_t el;
            el.type = m->element_type, el.points = pts.data(), el.n_points = m->nodes_per_element;
            std::vector<SFMC_failure_t> fails;
            SFMC_check_elm_shape(shapes[shape], &el, &fails);
            double zero = 0;
            if (shape_value(SFMC_jacobian_zero, shape_kind_of(m->element_type), pts.data(), &zero) && zero <= 0)
                ++inverted;
            if (!el.failed) continue;
            ++failed;
            if (!list_elements) continue;
            for (const SFMC_failure_t& f : fails) {
                char line[160];
                std::snprintf(line, sizeof line, "  Element %d: %s %.6g (threshold %.6g)\n", m->element_ids[e],
                              SFMC_check_name(f.check, shape), f.value, f.threshold);
                failed_lines += line;
            }
        }
    }
    SFMC_dup_node_data_t* dups = nullptr;
    int duplicates = 0;
    if (SFMC_locate_duplicate_nodes(static_cast<int>(recipes.size()), recipes.data(), 1e-4, &dups) == 0)
        duplicates = SFMC_dup_node_count(dups);
    SFMC_free_dup_node_data(dups);
    shape_warns += failed + duplicates + unchecked;
    shape_errs += inverted;
    std::fprintf(file, "Element shape failures: %d\n%s", failed, failed_lines.c_str());
    std::fprintf(file, "Elements without a shape check: %d\n", unchecked);
    std::fprintf(file, "Duplicate nodes (tolerance 0.0001): %d\n", duplicates);
    std::fprintf(file, "Inverted elements: %d\n", inverted);
    std::fprintf(file, "Warnings: %d\nErrors: %d\n", shape_warns, shape_errs);
}

int SFMC_perform_shape_check(const SFMC_shape_results_t*, int n_objects, const tag_t* objects,
                             SFMC_shape_results_t** results, int* checks) {
    *results = nullptr;
    if (checks) *checks = 0;
    if (n_objects < 0 || (n_objects > 0 && !objects)) return SF_ERR_invalid_input;
    std::vector<std::pair<const ElemCollector*, int>> elements;
    if (int rc = shape_elements_of(n_objects, objects, &elements)) return rc;
    SFMC_shape_check_t shapes[SFMC_num_shapes];
    SFMC_THRESHOLDS_ask_shape_values(shapes);
    auto out = std::make_unique<SFMC_shape_results_t>();
    std::vector<double> pts;
    int checked = 0;
    for (const auto& [c, e] : elements) {
        const MeshData& m = *c->mesh;
        const int shape = SFMC_map_threshold_elem_types(true, m.element_type);
        if (shape >= SFMC_num_shapes) continue;
        ++checked;
        SFMC_element_points(m, static_cast<size_t>(e), &pts);
        SFMC_shape_elm_t el;
        el.type = m.element_type, el.points = pts.data(), el.n_points = m.nodes_per_element;
        SFMC_shape_result_t r{SFOM_element_tag(*c, e), m.element_ids[static_cast<size_t>(e)], shape, {}};
        SFMC_check_elm_shape(shapes[shape], &el, &r.failures);
        out->elements.push_back(std::move(r));
    }
    if (checks) *checks = checked;
    *results = out.release();
    return 0;
}

void SFMC_export_shape_check_results(const SFMC_shape_results_t* results, int checks, bool list_all, void*,
                                     FILE* file) {
    if (!file || !results) return;
    int failed = 0;
    for (const SFMC_shape_result_t& r : results->elements) failed += r.failures.empty() ? 0 : 1;
    std::fprintf(file, "Element shape check\nElements checked: %d\nElements failed: %d\n", checks, failed);
    SFMC_shape_check_t shapes[SFMC_num_shapes];
    SFMC_THRESHOLDS_ask_shape_values(shapes);
    for (const SFMC_shape_result_t& r : results->elements) {
        if (r.failures.empty()) {
            if (list_all) std::fprintf(file, "Element %d %s: passed\n", r.id, shapes[r.shape].name);
            continue;
        }
        for (const SFMC_failure_t& f : r.failures)
            std::fprintf(file, "Element %d %s: %s %.6g (threshold %.6g)\n", r.id, shapes[r.shape].name,
                         SFMC_check_name(f.check, r.shape), f.value, f.threshold);
    }
}

void SFMC_clean_results(SFMC_shape_results_t* results) { delete results; }

std::vector<int> SFMC_duplicate_points(const std::vector<double>& xyz, double tolerance) {
    const size_t n = xyz.size() / 3;
    std::vector<int> of(n, -1);
    const double cell = tolerance > 1e-12 ? tolerance : 1e-12;
    struct Key {
        int64_t i, j, k;
        bool operator==(const Key& o) const { return i == o.i && j == o.j && k == o.k; }
    };
    struct Hash {
        size_t operator()(const Key& key) const {
            return static_cast<size_t>(key.i * 73856093LL ^ key.j * 19349663LL ^ key.k * 83492791LL);
        }
    };
    // Each cell holds a chain of the kept points in it: its first point
    // here, the next of each point in `next`.
    std::unordered_map<Key, int, Hash> grid;
    grid.reserve(n);
    std::vector<int> next(n, -1);
    const double tol2 = tolerance * tolerance;
    for (size_t p = 0; p < n; ++p) {
        const double* a = &xyz[3 * p];
        const Key key{static_cast<int64_t>(std::floor(a[0] / cell)), static_cast<int64_t>(std::floor(a[1] / cell)),
                      static_cast<int64_t>(std::floor(a[2] / cell))};
        int found = -1;
        for (int64_t di = -1; di <= 1; ++di)
            for (int64_t dj = -1; dj <= 1; ++dj)
                for (int64_t dk = -1; dk <= 1; ++dk) {
                    auto it = grid.find({key.i + di, key.j + dj, key.k + dk});
                    if (it == grid.end()) continue;
                    for (int q = it->second; q >= 0; q = next[static_cast<size_t>(q)]) {
                        const double* b = &xyz[3 * static_cast<size_t>(q)];
                        const double d2 = (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                                          (a[2] - b[2]) * (a[2] - b[2]);
                        if (d2 <= tol2 && (found < 0 || q < found)) found = q;
                    }
                }
        if (found >= 0) {
            of[p] = found;
        } else {
            auto [it, fresh] = grid.try_emplace(key, static_cast<int>(p));
            if (!fresh) {
                next[p] = it->second;
                it->second = static_cast<int>(p);
            }
        }
    }
    return of;
}

int SFMC_locate_duplicate_nodes(int n_objects, const tag_t* objects, double tolerance, SFMC_dup_node_data_t** data) {
    *data = nullptr;
    if (!std::isfinite(tolerance) || tolerance < 0 || n_objects < 0 || (n_objects > 0 && !objects))
        return SF_ERR_invalid_input;
    std::vector<const ElemCollector*> meshes;
    for (int i = 0; i < n_objects; ++i) {
        const ElemCollector* c = SFOM_collector_of(objects[i]);
        if (!c) return 1765052;
        if (std::find(meshes.begin(), meshes.end(), c) == meshes.end()) meshes.push_back(c);
    }
    std::vector<double> xyz;
    std::vector<std::pair<const ElemCollector*, int>> where;
    for (const ElemCollector* c : meshes) {
        if (!c->mesh) continue;
        xyz.insert(xyz.end(), c->mesh->xyz.begin(), c->mesh->xyz.end());
        for (size_t i = 0; i < c->mesh->node_count(); ++i) where.push_back({c, static_cast<int>(i)});
    }
    const std::vector<int> of = SFMC_duplicate_points(xyz, tolerance);
    auto out = std::make_unique<SFMC_dup_node_data_t>();
    for (size_t p = 0; p < of.size(); ++p) {
        if (of[p] < 0) continue;
        const auto& kept = where[static_cast<size_t>(of[p])];
        out->duplicates.push_back({where[p].first->Tag(), where[p].second, kept.first->Tag(), kept.second});
    }
    *data = out.release();
    return 0;
}

int SFMC_dup_node_count(const SFMC_dup_node_data_t* data) {
    return data ? static_cast<int>(data->duplicates.size()) : 0;
}

int SFMC_merge_nodes(const SFMC_dup_node_data_t* data) {
    if (!data) return 0;
    std::unordered_map<tag_t, std::vector<std::pair<int, int>>> by_mesh;
    for (const auto& d : data->duplicates)
        if (d.collector == d.kept_collector) by_mesh[d.collector].push_back({d.node, d.kept});
    int merged = 0;
    for (auto& [tag, pairs] : by_mesh) {
        ElemCollector* c = SFOM_collector_of(tag);
        const MeshData& old = *c->mesh;
        std::vector<int> to(old.node_count());
        for (size_t i = 0; i < to.size(); ++i) to[i] = static_cast<int>(i);
        for (const auto& [dup, kept] : pairs) to[static_cast<size_t>(dup)] = kept;
        // New indices of the nodes that stay.
        std::vector<int> index(old.node_count(), -1);
        auto mesh = std::make_shared<MeshData>();
        mesh->element_type = old.element_type;
        mesh->nodes_per_element = old.nodes_per_element;
        for (size_t i = 0; i < old.node_count(); ++i) {
            if (to[i] != static_cast<int>(i)) continue;
            index[i] = static_cast<int>(mesh->node_ids.size());
            mesh->node_ids.push_back(old.node_ids[i]);
            mesh->xyz.insert(mesh->xyz.end(), old.xyz.begin() + static_cast<long>(3 * i),
                             old.xyz.begin() + static_cast<long>(3 * i + 3));
            mesh->node_geometry.push_back(old.node_geometry[i]);
        }
        mesh->element_ids = old.element_ids;
        mesh->element_nodes.reserve(old.element_nodes.size());
        for (int n : old.element_nodes) mesh->element_nodes.push_back(index[static_cast<size_t>(to[static_cast<size_t>(n)])]);
        merged += static_cast<int>(pairs.size());
        OM_note_modify(c);
        c->mesh = mesh;
    }
    return merged;
}

void SFMC_free_dup_node_data(SFMC_dup_node_data_t* data) { delete data; }

tag_t SF_TEST_create_mesh(tag_t fem, int element_type, const std::vector<double>& xyz,
                          const std::vector<int>& element_nodes) {
    const int kind = shape_kind_of(element_type) >= shape_tet ? 3 : 2;
    const tag_t recipe = SFEM_create_mesh_recipe(fem, kind, element_type, 1.0, 2, std::string(), {}, {});
    ElemCollector* c = SFOM_collector_of(recipe);
    auto mesh = std::make_shared<MeshData>();
    mesh->element_type = element_type;
    mesh->nodes_per_element = shape_nodes_of_type(element_type);
    const size_t nodes = xyz.size() / 3;
    const int first_node = SFOM_take_node_ids(fem, static_cast<int>(nodes));
    for (size_t i = 0; i < nodes; ++i) mesh->node_ids.push_back(first_node + static_cast<int>(i));
    mesh->xyz = xyz;
    mesh->node_geometry.assign(nodes, 0);
    const size_t elements = mesh->nodes_per_element ? element_nodes.size() / static_cast<size_t>(mesh->nodes_per_element) : 0;
    const int first_element = SFOM_take_element_ids(fem, static_cast<int>(elements));
    for (size_t i = 0; i < elements; ++i) mesh->element_ids.push_back(first_element + static_cast<int>(i));
    mesh->element_nodes = element_nodes;
    OM_note_modify(c);
    c->mesh = mesh;
    return recipe;
}
