// Bend reports of the centre line of stock: the intersection points of
// its straight legs with the radius of each bend, and the XYZ, YBC and
// MIL-98 forms computed from them.  Every record is one host block (the
// record, then its arrays), so each free is one release.
#include <cmath>
#include <cstring>
#include <new>

#include "host/error/error.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "zy_route.h"

namespace {

constexpr double bend_pi = 3.14159265358979323846;

struct BendVec {
    double v[3];
};

BendVec bend_sub(const double* a, const double* b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }
double bend_dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double bend_norm(const double* a) { return std::sqrt(bend_dot(a, a)); }
BendVec bend_cross(const double* a, const double* b) {
    return {{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}};
}
BendVec bend_unit(BendVec a) {
    double n = bend_norm(a.v);
    if (n > 0)
        for (double& x : a.v) x /= n;
    return a;
}

[[noreturn]] void bend_refuse(const char* why) {
    ERROR_raise("route_bend", __LINE__, ROUTE_ERR_bad_centre_line, "bend report: %s", why);
}

// A record and `doubles` numbers after it, in one host block.
template <class R>
R* bend_alloc(size_t doubles, double** data) {
    size_t bytes = sizeof(R) + doubles * sizeof(double);
    auto* block = static_cast<char*>(SM_alloc(bytes));
    std::memset(block, 0, bytes);
    *data = reinterpret_cast<double*>(block + sizeof(R));
    return reinterpret_cast<R*>(block);
}

// A record handed in: a host block that holds the record and its arrays.
template <class R>
const R& bend_record(const R* r, size_t (*doubles_of)(const R&)) {
    size_t bytes = 0;
    if (!r || !SM_ask_block_size(r, &bytes) || bytes < sizeof(R) ||
        bytes != sizeof(R) + doubles_of(*r) * sizeof(double))
        ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "not a record of the routing layer");
    return *r;
}

size_t bend_info_doubles(const ZY_ROUTE_bend_segment_info_s& i) {
    return i.num_bends < 0 ? 0 : size_t(i.num_bends) * 4 + 6;
}
// An information record handed in, its arrays taken from its own block
// (whatever the caller did to the pointers).
ZY_ROUTE_bend_segment_info_s bend_info(const ZY_ROUTE_bend_segment_info_s* info) {
    ZY_ROUTE_bend_segment_info_s in = bend_record(info, bend_info_doubles);
    in.points = reinterpret_cast<double*>(const_cast<char*>(reinterpret_cast<const char*>(info)) + sizeof in);
    in.radii = in.points + 3 * (in.num_bends + 2);
    return in;
}
size_t bend_xyz_doubles(const ZY_ROUTE_bend_report_xyz_s& r) { return r.num_points < 0 ? 0 : size_t(r.num_points) * 4; }
size_t bend_ybc_doubles(const ZY_ROUTE_bend_report_ybc_s& r) {
    return r.num_bends < 0 ? 0 : size_t(r.num_bends) * 3 + 1;
}
size_t bend_mil98_doubles(const ZY_ROUTE_bend_report_mil98_s& r) {
    return r.num_bends < 0 ? 0 : size_t(r.num_bends) * 8;
}

ZY_ROUTE_bend_segment_info_s* bend_new_info(tag_t object, int bends) {
    double* data = nullptr;
    auto* info = bend_alloc<ZY_ROUTE_bend_segment_info_s>(size_t(bends) * 4 + 6, &data);
    info->object = object;
    info->num_bends = bends;
    info->points = data;
    info->radii = data + 3 * (bends + 2);
    return info;
}

// The legs and bends of a run: intersection points and radii.
struct BendLine {
    std::vector<BendVec> points;  // start, the bends' intersection points, end
    std::vector<double> radii;
    void bend(const BendVec& at, double radius) {
        if (bend_norm(bend_sub(at.v, points.back().v).v) <= ROUTE_length_tolerance)
            bend_refuse("two bends at one point");
        points.push_back(at);
        radii.push_back(radius);
    }
};

BendLine bend_line(tag_t stock) {
    std::vector<std::pair<tag_t, bool>> run = ROUTE__stock_first_run(stock);
    if (run.empty()) bend_refuse("stock without a centre line");
    BendLine line;
    BendVec last_tangent{{0, 0, 0}};
    for (size_t k = 0; k < run.size(); ++k) {
        const KN::Curve& c = ROUTE__segment(run[k].first).geometry;
        KN::Range r = KN::ask_range(c);
        const bool rev = run[k].second;
        double a[6], b[6];
        KN::evaluate(c, rev ? r.end : r.start, 1, a);
        KN::evaluate(c, rev ? r.start : r.end, 1, b);
        BendVec ta = bend_unit({{a[3], a[4], a[5]}}), tb = bend_unit({{b[3], b[4], b[5]}});
        if (rev)
            for (int i = 0; i < 3; ++i) ta.v[i] = -ta.v[i], tb.v[i] = -tb.v[i];
        if (k == 0) {
            line.points.push_back({{a[0], a[1], a[2]}});
        } else if (bend_dot(last_tangent.v, ta.v) < 1 - 1e-9) {
            line.bend({{a[0], a[1], a[2]}}, 0);  // a sharp corner where the two meet
        }
        KN::CurveKind kind = KN::ask_kind(c);
        if (kind == KN::curve_circle) {
            const double turn = std::acos(std::max(-1.0, std::min(1.0, bend_dot(ta.v, tb.v))));
            if (turn > bend_pi * (1 - 1e-6)) bend_refuse("an arc that turns back");
            if (turn > 1e-9) {
                const double radius = KN::ask_conic(c).r1;
                const double setback = radius * std::tan(turn / 2);
                line.bend({{a[0] + setback * ta.v[0], a[1] + setback * ta.v[1], a[2] + setback * ta.v[2]}}, radius);
            }
        } else if (kind != KN::curve_line) {
            bend_refuse("a curve that is neither straight nor an arc");
        }
        last_tangent = tb;
        if (k + 1 == run.size()) {
            BendVec end{{b[0], b[1], b[2]}};
            if (bend_norm(bend_sub(end.v, line.points.back().v).v) <= ROUTE_length_tolerance)
                bend_refuse("a bend at the end");
            line.points.push_back(end);
        }
    }
    return line;
}

// The unit direction of leg i (from point i to point i + 1).
BendVec bend_leg(const ZY_ROUTE_bend_segment_info_s& in, int i) {
    return bend_unit(bend_sub(in.points + 3 * (i + 1), in.points + 3 * i));
}
// Bend j (0-based): its angle (radians) and setback along each leg.
double bend_angle(const ZY_ROUTE_bend_segment_info_s& in, int j) {
    BendVec d0 = bend_leg(in, j), d1 = bend_leg(in, j + 1);
    return std::acos(std::max(-1.0, std::min(1.0, bend_dot(d0.v, d1.v))));
}
double bend_setback(const ZY_ROUTE_bend_segment_info_s& in, int j) {
    return in.radii[j] * std::tan(bend_angle(in, j) / 2);
}

}  // namespace

int ROUTE_bend_report_get_segment_info(tag_t object, ZY_ROUTE_bend_segment_info_s** info) {
    if (!info) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    tag_t stock = object;
    if (ROUTE_is_segment(object)) {
        std::vector<tag_t> on = ROUTE__stock_of_segment(object);
        if (on.empty()) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_stock, "segment %u has no stock", object);
        stock = on[0];
    }
    ROUTE__stock(stock);
    BendLine line = bend_line(stock);
    const int bends = static_cast<int>(line.radii.size());
    ZY_ROUTE_bend_segment_info_s* out = bend_new_info(stock, bends);
    for (size_t i = 0; i < line.points.size(); ++i)
        std::memcpy(out->points + 3 * i, line.points[i].v, sizeof(double) * 3);
    for (int j = 0; j < bends; ++j) out->radii[j] = line.radii[j];
    *info = out;
    return 0;
}

int ROUTE_bend_report_reverse_direction(const ZY_ROUTE_bend_segment_info_s* info,
                                        ZY_ROUTE_bend_segment_info_s** reversed) {
    const ZY_ROUTE_bend_segment_info_s in = bend_info(info);
    if (!reversed) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    ZY_ROUTE_bend_segment_info_s* out = bend_new_info(in.object, in.num_bends);
    const int points = in.num_bends + 2;
    for (int i = 0; i < points; ++i)
        std::memcpy(out->points + 3 * i, in.points + 3 * (points - 1 - i), sizeof(double) * 3);
    for (int j = 0; j < in.num_bends; ++j) out->radii[j] = in.radii[in.num_bends - 1 - j];
    *reversed = out;
    return 0;
}

int ROUTE_bend_report_ask_number_of_bends(const ZY_ROUTE_bend_segment_info_s* info, int* count) {
    const ZY_ROUTE_bend_segment_info_s in = bend_info(info);
    if (!count) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    *count = in.num_bends;
    return 0;
}

int ROUTE_bend_report_generate_xyz_report(const ZY_ROUTE_bend_segment_info_s* info,
                                          ZY_ROUTE_bend_report_xyz_s** report) {
    const ZY_ROUTE_bend_segment_info_s in = bend_info(info);
    if (!report) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    const int points = in.num_bends + 2;
    double* data = nullptr;
    auto* r = bend_alloc<ZY_ROUTE_bend_report_xyz_s>(size_t(points) * 4, &data);
    r->num_points = points;
    r->points = data;
    r->radii = data + 3 * points;
    std::memcpy(r->points, in.points, sizeof(double) * 3 * points);
    for (int j = 0; j < in.num_bends; ++j) r->radii[j + 1] = in.radii[j];
    *report = r;
    return 0;
}

int ROUTE_bend_report_generate_ybc_report(const ZY_ROUTE_bend_segment_info_s* info,
                                          ZY_ROUTE_bend_report_ybc_s** report) {
    const ZY_ROUTE_bend_segment_info_s in = bend_info(info);
    if (!report) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    const int n = in.num_bends;
    double* data = nullptr;
    auto* r = bend_alloc<ZY_ROUTE_bend_report_ybc_s>(size_t(n) * 3 + 1, &data);
    r->num_bends = n;
    r->y = data;
    r->b = data + n + 1;
    r->c = data + 2 * n + 1;
    for (int i = 0; i <= n; ++i) {
        double y = bend_norm(bend_sub(in.points + 3 * (i + 1), in.points + 3 * i).v);
        if (i > 0) y -= bend_setback(in, i - 1);
        if (i < n) y -= bend_setback(in, i);
        r->y[i] = y;
    }
    BendVec previous{{0, 0, 0}};
    for (int j = 0; j < n; ++j) {
        r->c[j] = bend_angle(in, j) * 180 / bend_pi;
        BendVec d0 = bend_leg(in, j), d1 = bend_leg(in, j + 1);
        BendVec normal = bend_unit(bend_cross(d0.v, d1.v));
        if (j > 0) {
            BendVec s = bend_cross(previous.v, normal.v);
            double b = std::atan2(bend_dot(s.v, d0.v), bend_dot(previous.v, normal.v)) * 180 / bend_pi;
            r->b[j] = b <= -180 + 1e-9 ? 180 : b;
        }
        previous = normal;
    }
    *report = r;
    return 0;
}

int ROUTE_bend_report_generate_mil98_report(const ZY_ROUTE_bend_segment_info_s* info,
                                            ZY_ROUTE_bend_report_mil98_s** report) {
    const ZY_ROUTE_bend_segment_info_s in = bend_info(info);
    if (!report) ERROR_raise("route_bend", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    const int n = in.num_bends;
    double* data = nullptr;
    auto* r = bend_alloc<ZY_ROUTE_bend_report_mil98_s>(size_t(n) * 8, &data);
    r->num_bends = n;
    r->tangent_points = data;
    r->radii = data + 6 * n;
    r->arc_lengths = data + 7 * n;
    std::memcpy(r->start, in.points, sizeof r->start);
    std::memcpy(r->end, in.points + 3 * (n + 1), sizeof r->end);
    for (int j = 0; j < n; ++j) {
        const double* at = in.points + 3 * (j + 1);
        BendVec d0 = bend_leg(in, j), d1 = bend_leg(in, j + 1);
        const double s = bend_setback(in, j);
        for (int i = 0; i < 3; ++i) {
            r->tangent_points[6 * j + i] = at[i] - s * d0.v[i];
            r->tangent_points[6 * j + 3 + i] = at[i] + s * d1.v[i];
        }
        r->radii[j] = in.radii[j];
        r->arc_lengths[j] = in.radii[j] * bend_angle(in, j);
    }
    *report = r;
    return 0;
}

namespace {
template <class R>
int bend_free(R* r, size_t (*doubles_of)(const R&)) {
    if (!r) return 0;
    bend_record(r, doubles_of);
    SM_free(r);
    return 0;
}
}  // namespace

int ROUTE_bend_report_free_segment_info(ZY_ROUTE_bend_segment_info_s* info) {
    return bend_free(info, bend_info_doubles);
}
int ROUTE_bend_report_free_xyz_report(ZY_ROUTE_bend_report_xyz_s* report) {
    return bend_free(report, bend_xyz_doubles);
}
int ROUTE_bend_report_free_ybc_report(ZY_ROUTE_bend_report_ybc_s* report) {
    return bend_free(report, bend_ybc_doubles);
}
int ROUTE_bend_report_free_mil98_report(ZY_ROUTE_bend_report_mil98_s* report) {
    return bend_free(report, bend_mil98_doubles);
}
