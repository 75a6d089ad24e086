// The routing layer's built-in design-rule checks.
#include "host/route/route_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "host/error/error.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/route/route_internal.h"
#include "host/route/rules.h"
#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "zy_route.h"

using TRX::ROUTE_segment;
using TRX::Routing::DesignRule;
using TRX::Routing::DesignRuleFunction;

namespace {

enum RouteCheckKind { route_check_bend = 0, route_check_leg = 1 };

const char* route_check_name(RouteCheckKind kind) {
    return kind == route_check_bend ? ROUTE_check_bend_radius_name : ROUTE_check_str_length_name;
}

// The segments an object stands for: a segment, a stock's, a part's.
void route_check_segments_of(tag_t object, std::set<tag_t>& out) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!object) ERROR_raise("route_checks", __LINE__, ROUTE_ERR_bad_value, "no object to check");
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::OM::Object");
    if (OM_cast<ROUTE_segment>(o)) {
        out.insert(object);
    } else if (auto* s = OM_cast<TRX::ROUTE_stock>(o)) {
        for (tag_t t : s->segments)
            if (OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(t))) out.insert(t);
    } else if (OM_cast<TRX::Part>(o)) {
        for (tag_t t : ROUTE__part_objects_of(object, ROUTE_segment::ThisClassId())) out.insert(t);
    } else {
        TRX::OM::ThrowBadObjectError(object, "class TRX::ROUTE_segment");
    }
}

// A limit of the segment's stock data (its first stock's); false when none.
bool route_check_limit(tag_t segment, RouteCheckKind kind, double* limit) {
    std::vector<tag_t> stocks = ROUTE__stock_of_segment(segment);
    if (stocks.empty()) return false;
    tag_t data = ROUTE__stock(stocks.front()).stock_data;
    if (!data || !TAG_ask_pointer_of_tag(data)) return false;
    TRX::Routing::CharxMap charx;
    ROUTE_AskAllCharx(data, 0, charx);
    const char* titles[2] = {kind == route_check_bend ? ROUTE_charx_min_bend_radius : ROUTE_charx_min_str_length,
                             kind == route_check_bend ? ROUTE_charx_bend_radius : nullptr};
    for (const char* title : titles) {
        if (!title) continue;
        auto it = charx.find(TRX::UString::FromUtf8(title));
        if (it == charx.end()) continue;
        if (it->second.type == ZY_EPLIB_CHARX_TYPE_INT) *limit = it->second.i;
        else if (it->second.type == ZY_EPLIB_CHARX_TYPE_REAL) *limit = it->second.r;
        else continue;
        return std::isfinite(*limit) && *limit > 0;
    }
    return false;
}

bool route_check_straight(const ROUTE_segment& s) {
    return !s.geometry.IsNull() && KN::ask_kind(s.geometry) == KN::curve_line;
}

// The unit tangent of a straight segment from its first end to its second.
void route_check_direction(const ROUTE_segment& s, double d[3]) {
    double a[3], b[3];
    ES_ROUTE_ask_segment_end_pnts(s.Tag(), a, b);
    double n = 0;
    for (int i = 0; i < 3; ++i) n += (b[i] - a[i]) * (b[i] - a[i]);
    n = std::sqrt(n);
    for (int i = 0; i < 3; ++i) d[i] = n > 0 ? (b[i] - a[i]) / n : 0;
}

// The straight leg through a straight segment: the chain of straight
// collinear segments through control points that exactly two segments of
// the part use.
std::vector<tag_t> route_check_leg_of(const ROUTE_segment& start, const std::vector<tag_t>& part_segments) {
    std::vector<tag_t> leg{start.Tag()};
    double dir[3];
    route_check_direction(start, dir);
    for (int end = 0; end < 2; ++end) {
        const ROUTE_segment* at = &start;
        tag_t point = start.ends[end];
        for (;;) {
            std::vector<tag_t> users;
            for (tag_t t : part_segments) {
                const ROUTE_segment& s = ROUTE__segment(t);
                if (s.ends[0] == point || s.ends[1] == point) users.push_back(t);
            }
            if (users.size() != 2) break;
            tag_t next = users[0] == at->Tag() ? users[1] : users[0];
            const ROUTE_segment& n = ROUTE__segment(next);
            if (std::find(leg.begin(), leg.end(), next) != leg.end() || !route_check_straight(n)) break;
            double d[3];
            route_check_direction(n, d);
            const double dot = std::fabs(d[0] * dir[0] + d[1] * dir[1] + d[2] * dir[2]);
            if (dot < 1 - 1e-9) break;
            leg.push_back(next);
            at = &n;
            point = n.ends[0] == point ? n.ends[1] : n.ends[0];
        }
    }
    std::sort(leg.begin(), leg.end());
    return leg;
}

// The rule of a check in a part: the part's design rule called `name`, made
// with the built-in function when it has none.
tag_t route_check_rule_in(tag_t part, const char* name, RouteCheckKind kind) {
    for (tag_t t : ROUTE__part_objects_of(part, DesignRule::ThisClassId()))
        if (static_cast<DesignRule*>(TAG_ask_pointer_of_tag(t))->name == name) return t;
    DesignRuleFunction* f = TRX::Routing::DesignRuleFunctionFactory::Object(part, route_check_name(kind), "builtin");
    auto* r = OM_create<DesignRule>(part);
    r->name = name;
    r->description = kind == route_check_bend ? "Bends at or above the minimum radius" : "Straight legs at or above the minimum length";
    r->application = "Routing";
    r->function = f->Tag();
    return r->Tag();
}

// Runs one check over the segments; the violations made or updated.
std::vector<tag_t> route_check_run(RouteCheckKind kind, tag_t rule, const std::set<tag_t>& segments) {
    std::vector<tag_t> found;
    std::set<tag_t> done;
    for (tag_t t : segments) {
        if (done.count(t)) continue;
        const ROUTE_segment& s = ROUTE__segment(t);
        double limit = 0, value = 0;
        std::vector<tag_t> listed{t};
        bool applies = false;
        if (kind == route_check_bend) {
            applies = !s.geometry.IsNull() && KN::ask_kind(s.geometry) == KN::curve_circle;
            if (applies) value = KN::ask_conic(s.geometry).r1;
        } else {
            applies = route_check_straight(s);
            if (applies) {
                listed = route_check_leg_of(s, ROUTE__part_objects_of(s.OwningPart(), ROUTE_segment::ThisClassId()));
                for (tag_t l : listed) value += TRX::Routing::GetSegmentLength(TRX::Routing::IObject<TRX::WireFrame::Curve>(l));
            }
        }
        done.insert(listed.begin(), listed.end());
        if (!applies || !route_check_limit(listed.front(), kind, &limit)) continue;
        if (value >= limit - ROUTE_length_tolerance) {
            for (tag_t l : listed) RULE_delete_vio_by_object_rule(l, rule);
            continue;
        }
        char text[160];
        std::snprintf(text, sizeof text, kind == route_check_bend ? "bend radius %g is below the minimum %g"
                                                                  : "straight length %g is below the minimum %g",
                      value, limit);
        tag_t v = 0;
        RULE_create_or_update_violation(listed.front(), rule,
                                        kind == route_check_bend ? "bend radius too small" : "straight too short", text,
                                        static_cast<int>(listed.size()) - 1, listed.data() + 1, &v);
        found.push_back(v);
    }
    return found;
}

// The segments of the data's objects, or of the part.
void route_check_data_segments(const ZY_ROUTE_design_rule_data_s* data, tag_t part, std::set<tag_t>& out) {
    if (data && data->num_objects < 0) ERROR_raise("route_checks", __LINE__, ROUTE_ERR_bad_value, "negative count");
    if (data && data->num_objects > 0) {
        if (!data->objects) ERROR_raise("route_checks", __LINE__, ROUTE_ERR_no_object, "no objects given");
        for (int i = 0; i < data->num_objects; ++i) route_check_segments_of(data->objects[i], out);
    } else {
        route_check_segments_of(part, out);
    }
}

int route_check_one(RouteCheckKind kind, tag_t object, const char* name, const ZY_ROUTE_design_rule_data_s* data) {
    std::set<tag_t> segments;
    tag_t rule = data ? data->rule : 0;
    if (rule) TRX::Routing::DesignRuleRequired<DesignRule>(rule);
    tag_t part = 0;
    if (object) {
        route_check_segments_of(object, segments);
        part = TAG_ask_pointer_of_tag(object)->OwningPart();
        if (OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(object))) part = object;
    } else {
        part = rule ? TAG_ask_pointer_of_tag(rule)->OwningPart() : ROUTE__work_part();
        route_check_data_segments(data, part, segments);
    }
    if (!rule) rule = route_check_rule_in(part, name ? name : route_check_name(kind), kind);
    route_check_run(kind, rule, segments);
    return 0;
}

// The checks as rule functions: data is NULL or a design-rule data record.
int route_check_registered(RouteCheckKind kind, tag_t rule, void* data, int* count, tag_t** violations) {
    *count = 0;
    *violations = nullptr;
    const auto* d = static_cast<const ZY_ROUTE_design_rule_data_s*>(data);
    std::set<tag_t> segments;
    route_check_data_segments(d, TAG_ask_pointer_of_tag(rule)->OwningPart(), segments);
    *violations = ROUTE__copy_out(route_check_run(kind, rule, segments), count);
    return 0;
}
int route_check_bend_fn(tag_t rule, void* data, int* count, tag_t** violations) {
    return route_check_registered(route_check_bend, rule, data, count, violations);
}
int route_check_leg_fn(tag_t rule, void* data, int* count, tag_t** violations) {
    return route_check_registered(route_check_leg, rule, data, count, violations);
}
const bool route_check_registered_at_load = [] {
    RULE_register_function(ROUTE_check_bend_radius_name, route_check_bend_fn);
    RULE_register_function(ROUTE_check_str_length_name, route_check_leg_fn);
    return true;
}();

}  // namespace

int ROUTE_check_min_bend_radius(tag_t object, const char* name, const ZY_ROUTE_design_rule_data_s* data) {
    return route_check_one(route_check_bend, object, name, data);
}

int ROUTE_check_min_str_length(tag_t object, const char* name, const ZY_ROUTE_design_rule_data_s* data) {
    return route_check_one(route_check_leg, object, name, data);
}

int ROUTE_check_design_rules(int first_option, int second_option, int count, const tag_t* objects,
                             int* num_violations, tag_t** violations) {
    if (!num_violations || !violations) ERROR_raise("route_checks", __LINE__, ROUTE_ERR_no_object, "no out-pointer");
    *num_violations = 0;
    *violations = nullptr;
    if (first_option < 0 || first_option > 3 || second_option < 0 || second_option > 1)
        ERROR_raise("route_checks", __LINE__, ROUTE_ERR_bad_value, "check options %d, %d", first_option, second_option);
    if (count < 0 || (count > 0 && !objects))
        ERROR_raise("route_checks", __LINE__, ROUTE_ERR_bad_value, "bad objects to check");
    std::vector<tag_t> list(objects, objects + count);
    if (list.empty()) list.push_back(ROUTE__work_part());
    // The objects' parts, and their segments by part.
    std::map<tag_t, std::set<tag_t>> by_part;
    for (tag_t t : list) {
        std::set<tag_t> segs;
        route_check_segments_of(t, segs);
        tag_t part = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(t)) ? t : TAG_ask_pointer_of_tag(t)->OwningPart();
        by_part[part].insert(segs.begin(), segs.end());
    }
    std::vector<tag_t> found;
    for (auto& [part, segs] : by_part) {
        for (RouteCheckKind kind : {route_check_bend, route_check_leg}) {
            if (first_option != 0 && !(first_option & (kind == route_check_bend ? ZY_ROUTE_CHECK_BEND_RADIUS
                                                                                 : ZY_ROUTE_CHECK_STRAIGHT_LENGTH)))
                continue;
            std::vector<tag_t> v = route_check_run(kind, route_check_rule_in(part, route_check_name(kind), kind), segs);
            found.insert(found.end(), v.begin(), v.end());
        }
        if (second_option != 1) continue;
        std::vector<tag_t> others;
        for (tag_t r : ROUTE__part_objects_of(part, DesignRule::ThisClassId())) {
            const std::string& n = static_cast<DesignRule*>(TAG_ask_pointer_of_tag(r))->name;
            if (n != ROUTE_check_bend_radius_name && n != ROUTE_check_str_length_name) others.push_back(r);
        }
        if (others.empty()) continue;
        ZY_ROUTE_design_rule_data_s data{0, static_cast<int>(list.size()), list.data()};
        int n = 0;
        tag_t* v = nullptr;
        int status = RULE_check_rules(static_cast<int>(others.size()), others.data(), &data, &n, &v);
        if (status != 0) return status;
        found.insert(found.end(), v, v + n);
        SM_free(v);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    *violations = ROUTE__copy_out(found, num_violations);
    return 0;
}

int ROUTE_create_design_rule_vio(tag_t object, const char* short_description, const char* long_description,
                                 int count, const tag_t* objects, tag_t* violation) {
    tag_t rule = RULE_ask_checking_rule();
    if (!rule) ERROR_raise("route_checks", __LINE__, ROUTE_ERR_no_object, "no rule is being checked");
    return RULE_create_or_update_violation(object, rule, short_description, long_description, count, objects,
                                           violation);
}
