// The legacy conic routines: classification of general second-degree
// equations and the conic array.
#include "host/curve/conic_form.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// Below this (relative to the square terms) B^2 - 4AC counts as zero.
constexpr double kParabolaDiscriminant = 1e-12;
// Below this (relative to the terms it is made of) a value counts as zero.
constexpr double kRelativeZero = 1e-12;

// Coefficients of the equation in axes turned by `rot`: x = c X - s Y,
// y = s X + c Y.  The XY term vanishes for the rotation of the equation's
// own axes.
struct Turned {
    double a, c, d, e;
};
Turned turned(const double k[6], double rot) {
    const double cs = std::cos(rot), sn = std::sin(rot);
    return {k[0] * cs * cs + k[1] * cs * sn + k[2] * sn * sn, k[0] * sn * sn - k[1] * sn * cs + k[2] * cs * cs,
            k[3] * cs + k[4] * sn, -k[3] * sn + k[4] * cs};
}

// Ellipse or hyperbola: centre where the gradient vanishes.
int central(const double k[6], double disc, int* type, CONIC_host_data_s* data) {
    const double A = k[0], B = k[1], C = k[2], D = k[3], E = k[4], F = k[5];
    const double det = 4 * A * C - B * B;
    const double x0 = (-2 * C * D + B * E) / det, y0 = (-2 * A * E + B * D) / det;
    // The equation's value at the centre: a' X^2 + c' Y^2 + f = 0 there.
    const double f = F + (D * x0 + E * y0) / 2;
    const double size = std::fabs(F) + std::fabs(D * x0) / 2 + std::fabs(E * y0) / 2;
    if (!std::isfinite(f) || std::fabs(f) <= kRelativeZero * size) return 1;  // a point or two lines
    double rot = 0.5 * std::atan2(B, A - C);
    const Turned t = turned(k, rot);
    const double p = -f / t.a, q = -f / t.c;
    double k1 = 0, k2 = 0;
    if (disc < 0) {
        if (!(p > 0 && q > 0)) return 1;  // no real points
        *type = 2;
        k1 = std::sqrt(p);
        k2 = std::sqrt(q);
    } else {
        *type = 4;
        if (p > 0) {
            k1 = std::sqrt(p);
            k2 = std::sqrt(-q);
        } else {  // the transverse axis is the turned Y: turn a quarter more
            rot += kHalfPi;
            k1 = std::sqrt(q);
            k2 = std::sqrt(-p);
        }
    }
    data->centre_x = x0;
    data->centre_y = y0;
    data->k1 = k1;
    data->k2 = k2;
    data->rotation = rot;
    return 0;
}

// Parabola: the square in the turned Y, opening along the turned +X.
int parabola(const double k[6], double scale, int* type, CONIC_host_data_s* data) {
    double rot = 0.5 * std::atan2(k[1], k[0] - k[2]);
    Turned t = turned(k, rot);
    if (std::fabs(t.c) < std::fabs(t.a)) {
        rot += kHalfPi;
        t = turned(k, rot);
    }
    // c' Y^2 + d' X + e' Y + F = 0; without an X term it is two lines.
    if (!(std::fabs(t.d) > kRelativeZero * std::max({scale, std::fabs(k[3]), std::fabs(k[4])}))) return 1;
    const double yv = -t.e / (2 * t.c);
    double k1 = -t.d / t.c;
    const double g = -k[5] / t.c + t.e * t.e / (4 * t.c * t.c);  // (Y - yv)^2 = k1 X + g
    const double xv = -g / k1;
    if (!std::isfinite(xv) || !std::isfinite(yv)) return 1;
    const double cs = std::cos(rot), sn = std::sin(rot);
    data->centre_x = cs * xv - sn * yv;
    data->centre_y = sn * xv + cs * yv;
    if (k1 < 0) {  // opening along the turned -X: turn half round
        rot += kPi;
        k1 = -k1;
    }
    *type = 3;
    data->k1 = k1;
    data->k2 = 0;
    data->rotation = rot;
    return 0;
}

// The array's fixed values and its end points from the values' points in
// the conic's own axes.
void fill(const CONIC_host_data_s& d, const double s[2], const double e[2], CONIC_array_s* out) {
    const double cs = std::cos(d.rotation), sn = std::sin(d.rotation);
    out->centre_z = d.centre_z;
    out->start_x = d.centre_x + cs * s[0] - sn * s[1];
    out->start_y = d.centre_y + sn * s[0] + cs * s[1];
    out->end_x = d.centre_x + cs * e[0] - sn * e[1];
    out->end_y = d.centre_y + sn * e[0] + cs * e[1];
    out->centre_x = d.centre_x;
    out->centre_y = d.centre_y;
    out->k1 = d.k1;
    out->k2 = d.k2;
    out->sin_rotation = sn;
    out->cos_rotation = cs;
}

// The ellipse's angle parameter of the point at polar angle `polar` (its
// own axes), in the same quarter turn.
double ellipse_parameter(double polar, double k1, double k2) {
    const double t = std::atan2(k1 * std::sin(polar), k2 * std::cos(polar));
    return polar + std::remainder(t - polar, kTwoPi);
}
}  // namespace

void k0680(const double coefficients[6], int* status, int* type, CONIC_host_data_s* data) {
    *status = 1;
    const double scale = std::max({std::fabs(coefficients[0]), std::fabs(coefficients[1]), std::fabs(coefficients[2])});
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(coefficients[i])) return;
    if (!(scale > 0)) return;  // no square terms: a line at most
    const double A = coefficients[0], B = coefficients[1], C = coefficients[2];
    const double disc = (B / scale) * (B / scale) - 4 * (A / scale) * (C / scale);
    if (std::fabs(disc) <= kParabolaDiscriminant)
        *status = parabola(coefficients, scale, type, data);
    else
        *status = central(coefficients, disc, type, data);
}

void k0671(const CONIC_host_data_s& data, CONIC_array_s* out) {
    double s = data.start, e = data.end;
    const double turns = std::floor(s / kTwoPi) * kTwoPi;
    s -= turns;
    e -= turns;
    if (s >= kTwoPi) {  // rounding of the whole turns
        s -= kTwoPi;
        e -= kTwoPi;
    }
    if (e == s) e = s + kTwoPi;  // the same point twice: the closed ellipse
    out->start = ellipse_parameter(s, data.k1, data.k2);
    out->end = ellipse_parameter(e, data.k1, data.k2);
    const double ps[2] = {data.k1 * std::cos(out->start), data.k2 * std::sin(out->start)};
    const double pe[2] = {data.k1 * std::cos(out->end), data.k2 * std::sin(out->end)};
    fill(data, ps, pe, out);
}

void k0672(const CONIC_host_data_s& data, CONIC_array_s* out) {
    out->start = data.start;
    out->end = data.end;
    auto x = [&](double y) { return data.k1 != 0 ? y * y / data.k1 : 0.0; };
    const double ps[2] = {x(data.start), data.start};
    const double pe[2] = {x(data.end), data.end};
    fill(data, ps, pe, out);
}

void k0673(const CONIC_host_data_s& data, CONIC_array_s* out) {
    out->start = data.start;
    out->end = data.end;
    auto x = [&](double y) { return data.k2 != 0 ? data.k1 * std::sqrt(1 + (y / data.k2) * (y / data.k2)) : data.k1; };
    const double ps[2] = {x(data.start), data.start};
    const double pe[2] = {x(data.end), data.end};
    fill(data, ps, pe, out);
}

double h053(double s, double c) {
    double a = std::atan2(s, c);
    if (a < 0) a += kTwoPi;
    return a < kTwoPi ? a : 0.0;
}

bool h805(double a, double b) {
    return std::fabs(a - b) <= 4 * DBL_EPSILON * std::max({1.0, std::fabs(a), std::fabs(b)});
}
