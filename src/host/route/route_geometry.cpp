// Control points, segments and ports of the routing layer: their creation
// from sources, their relations and the geometry inquiries on them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/route/corner.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"

using TRX::ROUTE_control_point;
using TRX::ROUTE_port;
using TRX::ROUTE_segment;

namespace {

void geom_check_out(const void* p) {
    if (!p) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

void geom_check_point(const double* p) {
    if (!p) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no position given");
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(p[i])) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "position not finite");
}

double geom_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double geom_distance(const double a[3], const double b[3]) {
    double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(geom_dot(d, d));
}

// Work coordinates (a point, or with `as_vector` a direction) to absolute.
void geom_from_work(const double in[3], bool as_vector, double out[3]) {
    double origin[3], rows[9];
    WCS_ask_frame(origin, rows);
    for (int i = 0; i < 3; ++i)
        out[i] = (as_vector ? 0 : origin[i]) + in[0] * rows[i] + in[1] * rows[3 + i] + in[2] * rows[6 + i];
}

// A new control point of the work part, made only after its position was
// found (a refused creation leaves nothing).
tag_t geom_new_rcp(int kind, tag_t source, double parameter, const double offset[3], bool associative,
                   const double position[3], bool* is_associative) {
    tag_t part = ROUTE__work_part();
    TRX::ROUTE_source src;
    if (source) src = ROUTE__make_source(part, source);
    double at[3];
    if (source) {
        ROUTE__source_position(kind, source, parameter, at);
        if (offset)
            for (int i = 0; i < 3; ++i) at[i] += offset[i];
    } else {
        std::memcpy(at, position, sizeof at);
    }
    auto* r = OM_create<ROUTE_control_point>(part);
    r->method_class = "Routing.ControlPoint";
    r->kind = kind;
    r->associative = source && associative;
    if (source) r->source = src;
    r->parameter = parameter;
    if (offset) std::memcpy(r->offset, offset, sizeof r->offset);
    std::memcpy(r->position, at, sizeof at);
    if (is_associative) *is_associative = r->associative;
    return r->Tag();
}

std::vector<tag_t> geom_segments_at(const ROUTE_control_point& r) {
    std::vector<tag_t> out;
    for (tag_t t : ROUTE__part_objects_of(r.OwningPart(), ROUTE_segment::ThisClassId())) {
        auto* s = static_cast<ROUTE_segment*>(TAG_ask_pointer_of_tag(t));
        if (s->ends[0] == r.Tag() || s->ends[1] == r.Tag()) out.push_back(t);
    }
    return out;
}

int geom_check_end(int end) {
    if (end != ROUTE_end_first && end != ROUTE_end_second)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment end %d", end);
    return end;
}

// The point and unit tangent pointing out of the segment at an end.
void geom_end(const ROUTE_segment& s, int end, double point[3], double out_tangent[3]) {
    KN::Range r = KN::ask_range(s.geometry);
    double d[6];
    KN::evaluate(s.geometry, end == ROUTE_end_first ? r.start : r.end, 1, d);
    double n = std::sqrt(geom_dot(d + 3, d + 3));
    double sign = end == ROUTE_end_first ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i) {
        point[i] = d[i];
        out_tangent[i] = n > 0 ? sign * d[3 + i] / n : 0;
    }
}

// The end (1, 2) of a segment at a control point, 0 for neither.
int geom_end_at(const ROUTE_segment& s, tag_t rcp) {
    if (s.ends[0] == rcp) return ROUTE_end_first;
    if (s.ends[1] == rcp) return ROUTE_end_second;
    return 0;
}

void geom_rebuild(ROUTE_segment& s) {
    KN::Curve c = ROUTE__segment_geometry(s.OwningPart(), s.ends[0], s.ends[1], s.follow);
    OM_note_modify(&s);
    s.geometry = c;
}

}  // namespace

void ROUTE__source_position(int kind, tag_t source, double parameter, double out[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(source);
    if (!o) TRX::OM::ThrowDeletedTagError(source, "TRX::OM::Object");
    switch (kind) {
        case TRX::ROUTE_rcp_arc_center: {
            KN::ConicData c = KN::ask_conic(CURVE_ask_kernel_curve(source));
            if (c.kind != KN::curve_circle) ERROR_raise("route", __LINE__, KN_ERR_not_this_kind, "tag %u is no arc", source);
            std::memcpy(out, c.frame.origin, 3 * sizeof(double));
            return;
        }
        case TRX::ROUTE_rcp_curve_parm: {
            KN::Curve c = CURVE_ask_kernel_curve(source);
            KN::Range r = KN::ask_range(c);
            KN::evaluate(c, r.start + parameter * (r.end - r.start), 0, out);
            return;
        }
        case TRX::ROUTE_rcp_point:
        case TRX::ROUTE_rcp_offset:
            if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
                std::memcpy(out, p->xyz, 3 * sizeof(double));
                return;
            }
            if (auto* p = OM_cast<TRX::ROUTE_position>(o); p && kind == TRX::ROUTE_rcp_offset) {
                std::memcpy(out, p->position, 3 * sizeof(double));
                return;
            }
            TRX::OM::ThrowBadObjectError(source, kind == TRX::ROUTE_rcp_point ? "TRX::CURVE::Point" : "TRX::ROUTE_position");
        case TRX::ROUTE_rcp_port:
            std::memcpy(out, ROUTE__port(source).position, 3 * sizeof(double));
            return;
        case TRX::ROUTE_rcp_on_rcp:
            std::memcpy(out, ROUTE__rcp(source).position, 3 * sizeof(double));
            return;
        default: ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "control point kind %d", kind);
    }
}

// --- Control points --------------------------------------------------------------------

int ROUTE_create_rcp_at_arc_center(tag_t arc, tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    if (!arc) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no arc given");
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_arc_center, arc, 0, nullptr, associative, nullptr, is_associative);
    return 0;
}

int ROUTE_create_rcp_at_curve_parm(tag_t curve, double parameter, tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    if (!curve) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no curve given");
    if (!(parameter >= 0.0 && parameter <= 1.0))
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "curve parameter %g outside 0 to 1", parameter);
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_curve_parm, curve, parameter, nullptr, associative, nullptr, is_associative);
    return 0;
}

int ROUTE_create_smart_rcp(tag_t point, tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    if (!point) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no point given");
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_point, point, 0, nullptr, associative, nullptr, is_associative);
    return 0;
}

int ROUTE_create_rcp_by_abs_pos(const double position[3], tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    geom_check_point(position);
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_absolute, 0, 0, nullptr, associative, position, is_associative);
    return 0;
}

int ROUTE_create_rcp_at_port(tag_t port, tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    ROUTE__port(port);
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_port, port, 0, nullptr, associative, nullptr, is_associative);
    return 0;
}

int ROUTE_create_rcp_by_wcs_offset(tag_t object, const double offset[3], tag_t* rcp, bool associative,
                                   bool* is_associative) {
    geom_check_out(rcp);
    if (!object) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no reference object given");
    geom_check_point(offset);
    double absolute[3];
    geom_from_work(offset, true, absolute);
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_offset, object, 0, absolute, associative, nullptr, is_associative);
    return 0;
}

int ROUTE_create_rcp_by_work_pos(const double position[3], tag_t* rcp, bool associative, bool* is_associative) {
    geom_check_out(rcp);
    geom_check_point(position);
    double absolute[3];
    geom_from_work(position, false, absolute);
    *rcp = geom_new_rcp(TRX::ROUTE_rcp_absolute, 0, 0, nullptr, associative, absolute, is_associative);
    return 0;
}

int ROUTE_create_rcp_on_rcp(tag_t rcp, tag_t* new_rcp, bool associative, bool* is_associative) {
    geom_check_out(new_rcp);
    ROUTE__rcp(rcp);
    *new_rcp = geom_new_rcp(TRX::ROUTE_rcp_on_rcp, rcp, 0, nullptr, associative, nullptr, is_associative);
    return 0;
}

void ROUTE__merge_rcp_into(tag_t gone, tag_t into) {
    ROUTE_control_point* r = &ROUTE__rcp(gone);
    tag_t part = r->OwningPart();
    for (tag_t t : geom_segments_at(*r)) {
        auto& s = ROUTE__segment(t);
        OM_note_modify(&s);
        for (tag_t& e : s.ends)
            if (e == gone) e = into;
        if (s.ends[0] == s.ends[1]) {
            OM_delete_object(t);
            continue;
        }
        try {
            geom_rebuild(s);
        } catch (const TRX::Error::Exception&) {
            OM_delete_object(t);
        }
    }
    for (tag_t t : ROUTE__part_objects_of(part, ROUTE_control_point::ThisClassId())) {
        auto& other = ROUTE__rcp(t);
        if (!other.source.by_name && other.source.tag == gone) {
            OM_note_modify(&other);
            other.source.tag = into;
        }
    }
    OM_delete_object(gone);
}

int ROUTE_simplify_rcps(int count, const tag_t* rcps) {
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "control point count %d", count);
    if (count > 0 && !rcps) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no control points given");
    for (int i = 0; i < count; ++i) ROUTE__rcp(rcps[i]);
    std::vector<tag_t> kept;
    for (int i = 0; i < count; ++i) {
        ROUTE_control_point* r = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(rcps[i]));
        if (!r) continue;  // merged already (given twice)
        tag_t into = 0;
        for (tag_t k : kept) {
            auto& keep = ROUTE__rcp(k);
            if (k != r->Tag() && keep.OwningPart() == r->OwningPart() &&
                geom_distance(keep.position, r->position) <= ROUTE_length_tolerance) {
                into = k;
                break;
            }
        }
        if (!into) {
            if (std::find(kept.begin(), kept.end(), r->Tag()) == kept.end()) kept.push_back(r->Tag());
            continue;
        }
        ROUTE__merge_rcp_into(r->Tag(), into);
    }
    return 0;
}

int ES_ROUTE_ask_rcp_position(tag_t rcp, double position[3]) {
    try {
        if (!rcp) return ROUTE_ERR_no_object;
        auto& r = ROUTE__rcp(rcp);
        if (!position) return ROUTE_ERR_no_object;
        std::memcpy(position, r.position, sizeof r.position);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int ES_ROUTE_ask_rcp_segments(tag_t rcp, int* count, tag_t** segments) {
    geom_check_out(count);
    geom_check_out(segments);
    *segments = ROUTE__copy_out(geom_segments_at(ROUTE__rcp(rcp)), count);
    return 0;
}

int ES_ROUTE_ask_rcp_on_port(tag_t port, tag_t* rcp) {
    geom_check_out(rcp);
    auto& p = ROUTE__port(port);
    *rcp = 0;
    for (tag_t t : ROUTE__part_objects_of(p.OwningPart(), ROUTE_control_point::ThisClassId())) {
        auto& r = ROUTE__rcp(t);
        if (r.kind == TRX::ROUTE_rcp_port && !r.source.by_name && r.source.tag == port) {
            *rcp = t;
            break;
        }
    }
    return 0;
}

int ES_ROUTE_ask_rcp_corner(tag_t rcp, tag_t* corner) {
    geom_check_out(corner);
    ROUTE__rcp(rcp);
    *corner = ROUTE__corner_of(rcp);
    return 0;
}

bool ROUTE_is_rcp_bend_seg_rcp(tag_t rcp, tag_t* segment) {
    ROUTE__rcp(rcp);
    if (segment) *segment = 0;
    auto* b = OM_cast<TRX::Routing::OldBendCorner>(TAG_ask_pointer_of_tag(ROUTE__corner_of(rcp)));
    if (!b || (b->tangent_rcps[0] != rcp && b->tangent_rcps[1] != rcp)) return false;
    if (segment) *segment = b->segment;
    return true;
}

bool ROUTE_is_rcp_miter_corner(tag_t rcp) {
    ROUTE__rcp(rcp);
    auto* c = OM_cast<TRX::Routing::Corner>(TAG_ask_pointer_of_tag(ROUTE__corner_of(rcp)));
    return c && c->kind == ROUTE_corner_miter && c->rcp == rcp;
}

// --- Segments ----------------------------------------------------------------------------

namespace {
tag_t geom_new_segment(tag_t rcp1, tag_t rcp2, tag_t curve) {
    auto& a = ROUTE__rcp(rcp1);
    auto& b = ROUTE__rcp(rcp2);
    tag_t part = a.OwningPart();
    if (b.OwningPart() != part)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "control points %u and %u are of two parts", rcp1, rcp2);
    TRX::ROUTE_source follow;
    if (curve) follow = ROUTE__make_source(part, curve);
    KN::Curve c = ROUTE__segment_geometry(part, rcp1, rcp2, follow);
    auto* s = OM_create<ROUTE_segment>(part);
    s->method_class = "Routing.Segment";
    s->ends[0] = rcp1;
    s->ends[1] = rcp2;
    s->follow = follow;
    s->geometry = c;
    return s->Tag();
}
}  // namespace

int ROUTE_create_segment_thru_rcps(tag_t rcp1, tag_t rcp2, tag_t* segment) {
    geom_check_out(segment);
    *segment = geom_new_segment(rcp1, rcp2, 0);
    return 0;
}

int ROUTE_create_segment_on_follow(tag_t rcp1, tag_t rcp2, tag_t curve, bool, tag_t* segment) {
    geom_check_out(segment);
    if (!curve) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no curve to follow");
    *segment = geom_new_segment(rcp1, rcp2, curve);
    return 0;
}

int ES_ROUTE_ask_segment_end_objs(tag_t segment, tag_t ends[2]) {
    geom_check_out(ends);
    auto& s = ROUTE__segment(segment);
    ends[0] = s.ends[0];
    ends[1] = s.ends[1];
    return 0;
}

int ES_ROUTE_ask_segment_end_pnts(tag_t segment, double first[3], double second[3]) {
    geom_check_out(first);
    geom_check_out(second);
    auto& s = ROUTE__segment(segment);
    double t[3];
    geom_end(s, ROUTE_end_first, first, t);
    geom_end(s, ROUTE_end_second, second, t);
    return 0;
}

int ROUTE_ask_segment_end_obj_index(tag_t segment, tag_t object, int* index) {
    geom_check_out(index);
    *index = geom_end_at(ROUTE__segment(segment), object);
    return 0;
}

int ROUTE_ask_segment_end_props(tag_t segment, int end, double* parameter, double* curvature, double tangent[3],
                                double normal[3]) {
    geom_check_out(parameter);
    geom_check_out(curvature);
    geom_check_out(tangent);
    geom_check_out(normal);
    auto& s = ROUTE__segment(segment);
    geom_check_end(end);
    KN::Range r = KN::ask_range(s.geometry);
    double t = end == ROUTE_end_first ? r.start : r.end;
    double d[9];
    KN::evaluate(s.geometry, t, 2, d);
    const double* d1 = d + 3;
    const double* d2 = d + 6;
    double speed = std::sqrt(geom_dot(d1, d1));
    double sign = end == ROUTE_end_first ? -1.0 : 1.0;
    double along = speed > 0 ? geom_dot(d2, d1) / (speed * speed) : 0;
    double perp[3];
    for (int i = 0; i < 3; ++i) perp[i] = d2[i] - along * d1[i];
    double pn = std::sqrt(geom_dot(perp, perp));
    *parameter = t;
    *curvature = speed > 0 ? pn / (speed * speed) : 0;
    bool straight = *curvature <= 1e-12;
    if (straight) *curvature = 0;
    for (int i = 0; i < 3; ++i) {
        tangent[i] = speed > 0 ? sign * d1[i] / speed : 0;
        normal[i] = straight ? 0 : perp[i] / pn;
    }
    return 0;
}

namespace {
// The angle between the outward tangents of two segments at a shared
// control point.
double geom_angle_at(const ROUTE_segment& a, const ROUTE_segment& b, tag_t rcp) {
    double p[3], ta[3], tb[3];
    geom_end(a, geom_end_at(a, rcp), p, ta);
    geom_end(b, geom_end_at(b, rcp), p, tb);
    return std::acos(std::max(-1.0, std::min(1.0, geom_dot(ta, tb))));
}
}  // namespace

void ES_ROUTE_ask_segment_branch_angle(tag_t segment, double* angle) {
    geom_check_out(angle);
    auto& s = ROUTE__segment(segment);
    *angle = 0;
    for (tag_t end : s.ends) {
        auto* r = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(end));
        if (!r) continue;
        for (tag_t t : geom_segments_at(*r))
            if (t != segment) {
                *angle = M_PI - geom_angle_at(s, ROUTE__segment(t), end);
                return;
            }
    }
}

int ES_ROUTE_ask_segment_bend_crnr(tag_t segment, tag_t* corner) {
    geom_check_out(corner);
    ROUTE__segment(segment);
    auto* b = OM_cast<TRX::Routing::OldBendCorner>(TAG_ask_pointer_of_tag(ROUTE__corner_of(segment)));
    *corner = b && b->segment == segment ? b->Tag() : 0;
    return 0;
}

namespace {
// The relations that stock, wires, routes, paths and interior parts give:
// none until their services make them.
int geom_no_relation(tag_t segment, int* count, tag_t** out) {
    geom_check_out(count);
    geom_check_out(out);
    ROUTE__segment(segment);
    *count = 0;
    *out = nullptr;
    return 0;
}
}  // namespace

int ES_ROUTE_ask_segment_int_parts(tag_t segment, int* count, tag_t** parts) {
    return geom_no_relation(segment, count, parts);
}
int ES_ROUTE_ask_segment_stock(tag_t segment, int* count, tag_t** stock) {
    geom_check_out(count);
    geom_check_out(stock);
    *stock = ROUTE__copy_out(ROUTE__stock_of_segment(segment), count);
    return 0;
}
namespace {
// The objects of class T in the segment's part whose list `member` holds it.
template <class T>
int geom_holders(tag_t segment, std::vector<tag_t> T::*member, int* count, tag_t** out) {
    geom_check_out(count);
    geom_check_out(out);
    auto& s = ROUTE__segment(segment);
    std::vector<tag_t> found;
    for (tag_t t : ROUTE__part_objects_of(s.OwningPart(), T::ThisClassId())) {
        const std::vector<tag_t>& list = static_cast<T*>(TAG_ask_pointer_of_tag(t))->*member;
        if (std::find(list.begin(), list.end(), segment) != list.end()) found.push_back(t);
    }
    *out = ROUTE__copy_out(found, count);
    return 0;
}
}  // namespace
int ES_ROUTE_ask_segment_wires(tag_t segment, int* count, tag_t** wires) {
    return geom_holders(segment, &TRX::ROUTE_wire::segments, count, wires);
}
int ES_ROUTE_ask_segment_routes(tag_t segment, int* count, tag_t** routes) {
    return geom_holders(segment, &TRX::ROUTE_route::segments, count, routes);
}
void ES_ROUTE_ask_segment_paths(tag_t segment, int* count, tag_t** paths) { geom_no_relation(segment, count, paths); }

bool ES_ROUTE_ask_segments_is_path(int count, const tag_t* segments, tag_t) {
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment count %d", count);
    if (count > 0 && !segments) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no segments given");
    for (int i = 0; i < count; ++i) ROUTE__segment(segments[i]);
    return false;
}

bool ES_ROUTE_ask_segments_paths(int count, const tag_t* segments, int* path_count, tag_t** paths) {
    geom_check_out(path_count);
    geom_check_out(paths);
    *path_count = 0;
    *paths = nullptr;
    return ES_ROUTE_ask_segments_is_path(count, segments, 0);
}

bool ROUTE_is_segment(tag_t object) { return OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(object)) != nullptr; }

bool ES_ROUTE_is_terminal_segment(tag_t segment) {
    auto& s = ROUTE__segment(segment);
    for (tag_t end : s.ends) {
        auto* r = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(end));
        if (!r || geom_segments_at(*r).size() < 2) return true;
    }
    return false;
}

bool ROUTE_are_segments_tangent(tag_t segment1, tag_t segment2, tag_t rcp) {
    auto& a = ROUTE__segment(segment1);
    auto& b = ROUTE__segment(segment2);
    if (segment1 == segment2) return false;
    for (tag_t end : a.ends) {
        if (rcp && end != rcp) continue;
        if (!geom_end_at(b, end)) continue;
        return M_PI - geom_angle_at(a, b, end) <= ROUTE_angle_tolerance * 1e3;
    }
    return false;
}

bool ROUTE_is_segment_inside_part(tag_t segment, tag_t part) {
    auto& s = ROUTE__segment(segment);
    if (!part) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no part given");
    return s.OwningPart() == part;
}

int ROUTE_simplify_segments(int count, const tag_t* segments, int mode, int* new_count, tag_t** new_segments) {
    geom_check_out(new_count);
    geom_check_out(new_segments);
    if (mode != 1) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "simplification mode %d", mode);
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment count %d", count);
    if (count > 0 && !segments) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no segments given");
    std::vector<tag_t> set;
    for (int i = 0; i < count; ++i) {
        ROUTE__segment(segments[i]);
        if (std::find(set.begin(), set.end(), segments[i]) == set.end()) set.push_back(segments[i]);
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < set.size() && !merged; ++i) {
            auto& a = ROUTE__segment(set[i]);
            if (a.Follows()) continue;
            for (int ea = 0; ea < 2 && !merged; ++ea) {
                auto* r = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(a.ends[ea]));
                if (!r) continue;
                std::vector<tag_t> at = geom_segments_at(*r);
                if (at.size() != 2) continue;
                tag_t other = at[0] == set[i] ? at[1] : at[0];
                if (std::find(set.begin(), set.end(), other) == set.end()) continue;
                auto& b = ROUTE__segment(other);
                if (b.Follows() || M_PI - geom_angle_at(a, b, r->Tag()) > ROUTE_angle_tolerance * 1e3) continue;
                int eb = geom_end_at(b, r->Tag()) - 1;
                tag_t far = b.ends[1 - eb];
                if (far == a.ends[1 - ea]) continue;  // a closed loop of two
                for (tag_t pt : ROUTE__part_objects_of(b.OwningPart(), ROUTE_port::ThisClassId())) {
                    auto& port = ROUTE__port(pt);
                    if (port.derivation.segment != other) continue;
                    OM_note_modify(&port);
                    port.derivation.segment = set[i];
                    port.derivation.end = static_cast<short>(ea + 1);
                }
                OM_note_modify(&a);
                a.ends[ea] = far;
                geom_rebuild(a);
                OM_delete_object(other);
                set.erase(std::find(set.begin(), set.end(), other));
                merged = true;
            }
        }
    }
    *new_segments = ROUTE__copy_out(set, new_count);
    return 0;
}

int ROUTE_add_segment_to_stock(tag_t segment, tag_t stock) {
    auto& g = ROUTE__segment(segment);
    auto& s = ROUTE__stock(stock);
    if (g.OwningPart() != s.OwningPart())
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment %u is of another part than stock %u", segment, stock);
    if (std::find(s.segments.begin(), s.segments.end(), segment) != s.segments.end()) return 0;
    OM_note_modify(&s);
    s.segments.push_back(segment);
    ROUTE__update_stock(s.OwningPart());
    return 0;
}

int ROUTE_remove_segment_from_stock(tag_t stock, int count, const tag_t* segments) {
    auto& s = ROUTE__stock(stock);
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment count %d", count);
    if (count > 0 && !segments) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no segments given");
    for (int i = 0; i < count; ++i) {
        ROUTE__segment(segments[i]);
        if (std::find(s.segments.begin(), s.segments.end(), segments[i]) == s.segments.end())
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment %u is not in stock %u", segments[i], stock);
    }
    std::vector<tag_t> left;
    for (tag_t t : s.segments)
        if (std::find(segments, segments + count, t) == segments + count) left.push_back(t);
    if (left.empty())
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "stock %u would be left without segments", stock);
    OM_note_modify(&s);
    s.segments = left;
    ROUTE__update_stock(s.OwningPart());
    return 0;
}

int ROUTE_detach_segments(int count, const tag_t* segments) {
    if (count < 0) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "segment count %d", count);
    if (count > 0 && !segments) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no segments given");
    std::set<tag_t> set;
    for (int i = 0; i < count; ++i) {
        ROUTE__segment(segments[i]);
        set.insert(segments[i]);
    }
    for (tag_t t : set) {
        auto& s = ROUTE__segment(t);
        for (tag_t& end : s.ends) {
            auto* r = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(end));
            if (!r) continue;
            std::vector<tag_t> users = geom_segments_at(*r);
            bool shared_outside =
                std::any_of(users.begin(), users.end(), [&](tag_t u) { return u != t && !set.count(u); });
            if (!shared_outside) continue;
            auto* copy = OM_create<ROUTE_control_point>(r->OwningPart());
            copy->method_class = r->method_class;
            copy->kind = r->kind;
            copy->associative = r->associative;
            copy->source = r->source;
            copy->parameter = r->parameter;
            std::memcpy(copy->offset, r->offset, sizeof copy->offset);
            std::memcpy(copy->position, r->position, sizeof copy->position);
            OM_note_modify(&s);
            end = copy->Tag();
        }
    }
    return 0;
}

// --- Ports -------------------------------------------------------------------------------

namespace {
ROUTE_port* geom_new_port(tag_t part) {
    auto* p = OM_create<ROUTE_port>(part);
    p->method_class = "Routing.Port";
    return p;
}
}  // namespace

int ROUTE_create_port_at_segend(tag_t segment, int end, bool follow, tag_t* port) {
    geom_check_out(port);
    auto& s = ROUTE__segment(segment);
    geom_check_end(end);
    ROUTE_port placed;
    ROUTE__place_port_at_end(placed, s, end);
    ROUTE_port* p = geom_new_port(s.OwningPart());
    std::memcpy(p->position, placed.position, sizeof placed.position);
    std::memcpy(p->alignment, placed.alignment, sizeof placed.alignment);
    p->has_alignment = placed.has_alignment;
    p->derivation.segment = segment;
    p->derivation.end = static_cast<short>(end);
    p->follows = follow;
    *port = p->Tag();
    return 0;
}

int ROUTE_create_port_from_axis(tag_t axis, tag_t* port) {
    geom_check_out(port);
    *port = 0;
    if (!axis) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no axis given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(axis);
    if (!o) TRX::OM::ThrowDeletedTagError(axis, "TRX::CURVE::Line");
    KN::ConicData c = KN::ask_conic(CURVE_ask_kernel_curve(axis));
    if (c.kind != KN::curve_line) ERROR_raise("route", __LINE__, KN_ERR_not_this_kind, "tag %u is no line", axis);
    KN::Range r = KN::ask_range(CURVE_ask_kernel_curve(axis));
    double d[6];
    KN::evaluate(CURVE_ask_kernel_curve(axis), r.start, 1, d);
    double n = std::sqrt(geom_dot(d + 3, d + 3));
    ROUTE_port* p = geom_new_port(ROUTE__work_part());
    for (int i = 0; i < 3; ++i) {
        p->position[i] = d[i];
        p->alignment[i] = d[3 + i] / n;
    }
    p->has_alignment = true;
    *port = p->Tag();
    return 0;
}

int ROUTE_create_port_from_csys(bool z_align, bool rotation, tag_t csys, tag_t* port) {
    geom_check_out(port);
    *port = 0;
    if (!csys) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no coordinate system given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(csys);
    if (!o) TRX::OM::ThrowDeletedTagError(csys, "TRX::CSYS::CoordinateSystem");
    auto* cs = OM_cast<TRX::CSYS::CoordinateSystem>(o);
    if (!cs) TRX::OM::ThrowBadObjectError(csys, "TRX::CSYS::CoordinateSystem");
    double m[9];
    ES_ask_elements_of_matrix(cs->matrix, m);
    const double* align = z_align ? m + 6 : m;
    const double* rot = z_align ? m : m + 3;
    ROUTE_port* p = geom_new_port(ROUTE__work_part());
    std::memcpy(p->position, cs->origin, sizeof p->position);
    std::memcpy(p->alignment, align, sizeof p->alignment);
    p->has_alignment = true;
    if (rotation) {
        std::memcpy(p->rotation, rot, sizeof p->rotation);
        p->has_rotation = true;
    }
    *port = p->Tag();
    return 0;
}

int ES_ROUTE_ask_port_segment(tag_t port, tag_t* segment) {
    geom_check_out(segment);
    auto& p = ROUTE__port(port);
    *segment = TAG_ask_pointer_of_tag(p.derivation.segment) ? p.derivation.segment : 0;
    return 0;
}

bool ES_ROUTE__ask_refs_of_proto(tag_t segment, int record_type, int* count, tag_t** refs) {
    geom_check_out(count);
    geom_check_out(refs);
    auto& s = ROUTE__segment(TRX::Routing::IObject_prototype(segment));
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(s.OwningPart())) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (auto* p = OM_cast<ROUTE_port>(o)) {
            if (p->derivation.segment == s.Tag()) out.push_back(t);
        } else if (record_type == 0 && (t == s.ends[0] || t == s.ends[1])) {
            out.push_back(t);
        }
    }
    *refs = ROUTE__copy_out(out, count);
    return !out.empty();
}

int ES_ask_entity_type(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o ? o->EntityType() : 0;
}

void ES_ROUTE_ask_port_derive(tag_t port, TRX::ES_ROUTE_derive_data_s* data) {
    geom_check_out(data);
    *data = ROUTE__port(port).derivation;
}

int ES_ROUTE_ask_port_on_segment(tag_t segment, int end, tag_t* port) {
    try {
        if (!port) return ROUTE_ERR_no_object;
        *port = 0;
        auto& s = ROUTE__segment(segment);
        geom_check_end(end);
        for (tag_t t : ROUTE__part_objects_of(s.OwningPart(), ROUTE_port::ThisClassId())) {
            auto& p = ROUTE__port(t);
            if (p.derivation.segment == segment && p.derivation.end == end) {
                *port = t;
                break;
            }
        }
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int ES_ROUTE_ask_port_stock(tag_t port, tag_t* stock) {
    geom_check_out(stock);
    auto& p = ROUTE__port(port);
    *stock = 0;
    for (tag_t t : ROUTE__part_objects_of(p.OwningPart(), TRX::ROUTE_stock::ThisClassId())) {
        const auto& s = ROUTE__stock(t);
        if (s.ports[0] == port || s.ports[1] == port) {
            *stock = t;
            break;
        }
    }
    return 0;
}

bool ROUTE_find_ports_of_part_occ(tag_t part_occ, int* count, tag_t** ports) {
    geom_check_out(count);
    geom_check_out(ports);
    if (!OCC_is_part_occurrence(part_occ)) TRX::OM::ThrowBadObjectError(part_occ, "TRX::OCC_part_occurrence");
    std::vector<tag_t> out;
    if (tag_t part = OCC_ask_prototype_of_occ(part_occ))
        for (tag_t t : ROUTE__part_objects_of(part, ROUTE_port::ThisClassId()))
            if (tag_t occ = OCC_find_occurrence(part_occ, t)) out.push_back(occ);
    *ports = ROUTE__copy_out(out, count);
    return !out.empty();
}

int ROUTE_get_port_occ_from_port(tag_t port, tag_t* port_occ) {
    geom_check_out(port_occ);
    ROUTE__port(port);
    int n = 0;
    tag_t* occs = nullptr;
    OCC_ask_occurrences_of_entity(port, &n, &occs);
    *port_occ = n > 0 ? occs[0] : 0;
    if (occs) SM_free(occs);
    return 0;
}

void ROUTE_ask_object_ports(tag_t object, int* count, tag_t** ports) {
    geom_check_out(count);
    geom_check_out(ports);
    if (!object) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no object given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    std::vector<tag_t> out;
    if (OM_cast<ROUTE_port>(o)) {
        out.push_back(object);
    } else if (object == o->OwningPart()) {
        out = ROUTE__part_objects_of(object, ROUTE_port::ThisClassId());
    } else if (auto* s = OM_cast<ROUTE_segment>(o)) {
        for (tag_t t : ROUTE__part_objects_of(s->OwningPart(), ROUTE_port::ThisClassId()))
            if (ROUTE__port(t).derivation.segment == object) out.push_back(t);
    } else if (auto* r = OM_cast<ROUTE_control_point>(o)) {
        for (tag_t t : ROUTE__part_objects_of(r->OwningPart(), ROUTE_port::ThisClassId())) {
            auto& p = ROUTE__port(t);
            auto* s = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(p.derivation.segment));
            bool at_end = s && s->ends[p.derivation.end == ROUTE_end_first ? 0 : 1] == object;
            bool made_at = r->kind == TRX::ROUTE_rcp_port && !r->source.by_name && r->source.tag == t;
            if (at_end || made_at) out.push_back(t);
        }
    }
    *ports = ROUTE__copy_out(out, count);
}

bool ES_ROUTE_is_port_fixture_port(tag_t port) { return ROUTE__port(port).fixture; }

// --- Interface objects over positions and curves --------------------------------------

namespace TRX {
namespace Routing {

void GetPositionInContext(const IObject<ROUTE_position>& position, Math_Point3& point) {
    const ROUTE_position* p = position.Object();
    if (!p) IObject_raise_no_object();
    double at[3] = {p->position[0], p->position[1], p->position[2]};
    if (position.Tag() != p->Tag()) {
        double m[16];
        OCC_ask_transform_of_occurrence(position.Tag(), m);
        double moved[3];
        for (int i = 0; i < 3; ++i) moved[i] = m[4 * i] * at[0] + m[4 * i + 1] * at[1] + m[4 * i + 2] * at[2] + m[4 * i + 3];
        std::memcpy(at, moved, sizeof at);
    }
    point.x = at[0];
    point.y = at[1];
    point.z = at[2];
}

double GetSegmentLength(const IObject<WireFrame::Curve>& curve) {
    const WireFrame::Curve* c = curve.Object();
    if (!c) IObject_raise_no_object();
    KN::Range r = KN::ask_range(c->geometry);
    return KN::length(c->geometry, r.start, r.end);
}

OM::Object* GetFollowCurve(const IObject<WireFrame::Curve>& curve) {
    const auto* s = OM_cast<ROUTE_segment>(curve.Object());
    if (!s) IObject_raise_no_object();
    tag_t t = ROUTE__source_tag(s->OwningPart(), s->follow);
    return t ? TAG_ask_pointer_of_tag(t) : nullptr;
}

}  // namespace Routing
}  // namespace TRX
