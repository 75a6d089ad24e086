// Anchors (fixed or following a point) and cross sections (round, or
// loops of closed planar curves) of the routing layer.
#include "host/route/anchor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/route/route_internal.h"
#include "host/so/so.h"
#include "host/undo/under_mark.h"

using TRX::ROUTE_cross_section;
using TRX::ROUTE_part_anchor;

namespace {

// The part an anchor or cross section is made in: a part, the part of an
// object, the work part for none.
tag_t anchor_part_of(TRX::OM::Object* owner) {
    if (!owner) return ROUTE__work_part();
    if (OM_cast<TRX::Part>(owner)) return owner->Tag();
    return owner->OwningPart();
}

// The object of a tag as T: NULL_TAG is 1525026, then the object model's
// errors.
template <class T>
T& anchor_checked(tag_t tag, const char* name) {
    if (!tag) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_no_object, "no %s given", name);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, name);
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, name);
    return *t;
}
ROUTE_part_anchor& anchor_of(tag_t tag) { return anchor_checked<ROUTE_part_anchor>(tag, "class TRX::ROUTE_part_anchor"); }
ROUTE_cross_section& anchor_cross_of(tag_t tag) {
    return anchor_checked<ROUTE_cross_section>(tag, "class TRX::ROUTE_cross_section");
}

// The stock data an anchor or cross section belongs to, as a host array
// (none when it has none or it is gone).
tag_t* anchor_live_data(tag_t data, int* count) {
    std::vector<tag_t> out;
    if (data && TAG_ask_pointer_of_tag(data)) out.push_back(data);
    return ROUTE__copy_out(out, count);
}

void anchor_check_out(const void* p) {
    if (!p) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

ROUTE_part_anchor* anchor_make(tag_t part, const double position[3], tag_t point) {
    ROUTE_part_anchor* made = nullptr;
    UNDO_run_under_invisible_mark([&] {
        made = OM_create<ROUTE_part_anchor>(part);
        made->method_class = "Routing.Anchor";
        std::memcpy(made->position, position, sizeof made->position);
        made->point = point;
    });
    return made;
}

// The owner of a new cross section: its part and the stock data it joins.
void anchor_cross_owner(tag_t object, tag_t* part, tag_t* stock_data) {
    *stock_data = 0;
    if (!object) {
        *part = ROUTE__work_part();
        return;
    }
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "class TRX::ROUTE_stock_data");
    if (OM_cast<TRX::Part>(o)) {
        *part = object;
    } else if (OM_cast<TRX::ROUTE_stock_data>(o)) {
        *part = o->OwningPart();
        *stock_data = object;
    } else {
        TRX::OM::ThrowBadObjectError(object, "class TRX::ROUTE_stock_data");
    }
}

// The kernel curves of a loop, each a curve object of the part; raises
// 1525009 for an empty or open loop and for curves of another part.
std::vector<KN::Curve> anchor_cross_loop(tag_t part, int count, const tag_t* curves, const char* which) {
    if (count <= 0 || !curves) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the %s loop is empty", which);
    std::vector<KN::Curve> out;
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(curves[i]);
        if (!o) TRX::OM::ThrowDeletedTagError(curves[i], "class TRX::CURVE::Curve");
        if (o->OwningPart() != part || !CURVE_has_kernel_curve(curves[i]))
            ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "tag %u is no curve of the section's part",
                        curves[i]);
        out.push_back(CURVE_ask_kernel_curve(curves[i]));
    }
    // Closed: one closed curve, or ends that meet in pairs along one chain.
    if (out.size() == 1 && KN::is_closed(out[0])) return out;
    std::vector<std::array<double, 3>> ends;
    for (const KN::Curve& c : out) {
        if (KN::is_closed(c))
            ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "a closed curve within a %s loop", which);
        KN::Range r = KN::ask_range(c);
        for (double t : {r.start, r.end}) {
            double p[3];
            KN::evaluate(c, t, 0, p);
            ends.push_back({p[0], p[1], p[2]});
        }
    }
    const size_t n = ends.size();
    std::vector<size_t> root(out.size());
    std::iota(root.begin(), root.end(), 0);
    auto find = [&](size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    for (size_t i = 0; i < n; ++i) {
        int met = 0;
        for (size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            double d = std::hypot(ends[i][0] - ends[j][0], ends[i][1] - ends[j][1], ends[i][2] - ends[j][2]);
            if (d <= ROUTE_length_tolerance) {
                ++met;
                root[find(i / 2)] = find(j / 2);
            }
        }
        if (met != 1) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the %s loop is not closed", which);
    }
    for (size_t i = 0; i < out.size(); ++i)
        if (find(i) != find(0))
            ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the %s loop is more than one loop", which);
    return out;
}

double anchor_dist(const double a[3], const double b[3]) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

}  // namespace

namespace TRX {

ROUTE_part_anchor* ROUTE_part_anchorFactory::Create(OM::Object* part, const double position[3]) {
    if (!position) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_no_object, "no position given");
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(position[i]))
            ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the position is not finite");
    return anchor_make(anchor_part_of(part), position, 0);
}

ROUTE_part_anchor* ROUTE_part_anchorFactory::CreateFromPoint(OM::Object* part, OM::Object* point) {
    if (!point) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_no_object, "no point given");
    const tag_t in = anchor_part_of(part);
    double at[3];
    if (point->OwningPart() != in || !SO_ask_point(point->Tag(), at))
        ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "tag %u is no point of the anchor's part",
                    point->Tag());
    return anchor_make(in, at, point->Tag());
}

}  // namespace TRX

int ES_ROUTE_ask_anchor_stock(tag_t anchor, int* count, tag_t** stocks) {
    anchor_check_out(count);
    anchor_check_out(stocks);
    const ROUTE_part_anchor& a = anchor_of(anchor);
    std::vector<tag_t> out;
    for (tag_t t : ROUTE__part_objects_of(a.OwningPart(), TRX::ROUTE_stock::ThisClassId()))
        if (static_cast<TRX::ROUTE_stock*>(TAG_ask_pointer_of_tag(t))->anchor == anchor) out.push_back(t);
    *stocks = ROUTE__copy_out(out, count);
    return 0;
}

int ES_ROUTE_ask_anchor_stock_data(tag_t anchor, int* count, tag_t** stock_data) {
    anchor_check_out(count);
    anchor_check_out(stock_data);
    *stock_data = anchor_live_data(anchor_of(anchor).stock_data, count);
    return 0;
}

bool ROUTE__update_anchors(tag_t part) {
    bool moved = false;
    for (tag_t t : ROUTE__part_objects_of(part, ROUTE_part_anchor::ThisClassId())) {
        auto* a = static_cast<ROUTE_part_anchor*>(TAG_ask_pointer_of_tag(t));
        double at[3];
        if (!a->point || !SO_ask_point(a->point, at)) continue;  // a point that is gone: it stays
        if (anchor_dist(at, a->position) <= 1e-12) continue;
        OM_note_modify(a);
        std::memcpy(a->position, at, sizeof at);
        moved = true;
    }
    return moved;
}

// --- Cross sections ----------------------------------------------------------------------

int ROUTE_create_cross_section(tag_t object, int num_first, const tag_t* first, int num_second, const tag_t* second,
                               tag_t* cross_section) {
    anchor_check_out(cross_section);
    tag_t part = 0, data = 0;
    anchor_cross_owner(object, &part, &data);
    std::vector<KN::Curve> outer = anchor_cross_loop(part, num_first, first, "outer");
    std::vector<KN::Curve> inner;
    if (num_second < 0) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "a negative count of curves");
    if (num_second > 0) inner = anchor_cross_loop(part, num_second, second, "inner");
    std::vector<KN::PlanarArg> args;
    for (const auto* loop : {&outer, &inner})
        for (const KN::Curve& c : *loop) args.push_back({c, {0, 0, 0}});
    KN::Frame plane;
    if (!KN::common_plane(args, nullptr, &plane))
        ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the loops do not lie in one plane");
    // The profile's centre: the centroid of the outer loop as a wire.
    double centre[3] = {0, 0, 0}, total = 0;
    for (const KN::Curve& c : outer) {
        KN::Range r = KN::ask_range(c);
        double l = KN::length(c, r.start, r.end), m[3];
        KN::centroid(c, m);
        for (int i = 0; i < 3; ++i) centre[i] += l * m[i];
        total += l;
    }
    for (double& v : centre) v /= total;
    double far = 0, near = 0;
    for (const KN::Curve& c : outer) {
        std::vector<double> xyz;
        KN::sample(c, 1e-6, &xyz);
        for (size_t i = 0; i + 2 < xyz.size(); i += 3) far = std::max(far, anchor_dist(&xyz[i], centre));
    }
    for (size_t i = 0; i < inner.size(); ++i) {
        double d = KN::closest_point(inner[i], centre).distance;
        near = i == 0 ? d : std::min(near, d);
    }
    tag_t made = 0;
    UNDO_run_under_invisible_mark([&] {
        auto* c = OM_create<ROUTE_cross_section>(part);
        c->method_class = "Routing.CrossSection";
        c->stock_data = data;
        c->style = ROUTE_cross_style_profile;
        c->curves.assign(first, first + num_first);
        if (num_second > 0) c->curves.insert(c->curves.end(), second, second + num_second);
        c->num_outer = num_first;
        c->outer_diameter = 2 * far;
        c->inner_diameter = 2 * near;
        c->offsets[0] = far;
        c->offsets[1] = near;
        made = c->Tag();
    });
    *cross_section = made;
    return 0;
}

int ROUTE_create_round_cross_sect(tag_t object, int option, double size, char** names, tag_t* cross_section) {
    anchor_check_out(cross_section);
    if (option != ROUTE_round_cross_whole && option != ROUTE_round_cross_halves)
        ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "unknown round option %d", option);
    if (!(size > 0) || !std::isfinite(size))
        ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "the diameter is not above 0");
    if (!names) ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_no_object, "no curve names given");
    for (int i = 0; i < option; ++i)
        if (!names[i] || std::strlen(names[i]) > 30)
            ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "curve name %d is missing or too long", i);
    tag_t part = 0, data = 0;
    anchor_cross_owner(object, &part, &data);
    if (part != ROUTE__work_part())
        ERROR_raise("route_anchor", __LINE__, ROUTE_ERR_bad_value, "round cross sections are made in the work part");
    tag_t made = 0;
    UNDO_run_under_invisible_mark([&] {
        const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        double frame[9];
        tag_t matrix = 0;
        bool ok = false;
        k0541(o, x, y, frame, &matrix, &ok);
        auto* c = OM_create<ROUTE_cross_section>(part);
        c->method_class = "Routing.CrossSection";
        c->stock_data = data;
        c->style = ROUTE_cross_style_round;
        const double step = 2 * M_PI / option;
        for (int i = 0; i < option; ++i) {
            const double arc[6] = {i * step, (i + 1) * step, 0, 0, 0, size / 2};
            tag_t curve = ES_create_arc(arc, matrix);
            ES_set_entity_name(curve, names[i]);
            c->curves.push_back(curve);
        }
        c->num_outer = option;
        c->outer_diameter = size;
        c->offsets[0] = size / 2;
        made = c->Tag();
    });
    *cross_section = made;
    return 0;
}

int ES_ROUTE_ask_cross_curves(tag_t cross_section, int* count, tag_t** curves) {
    anchor_check_out(count);
    anchor_check_out(curves);
    std::vector<tag_t> live;
    for (tag_t t : anchor_cross_of(cross_section).curves)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    *curves = ROUTE__copy_out(live, count);
    return 0;
}

int ES_ROUTE_ask_cross_style(tag_t cross_section, int* style) {
    anchor_check_out(style);
    *style = anchor_cross_of(cross_section).style;
    return 0;
}

int ES_ROUTE_ask_cross_off_cache(tag_t cross_section, double* offsets) {
    anchor_check_out(offsets);
    const ROUTE_cross_section& c = anchor_cross_of(cross_section);
    std::copy(c.offsets, c.offsets + ROUTE_cross_offsets, offsets);
    return 0;
}

int ES_ROUTE_ask_cross_stock_data(tag_t cross_section, int* count, tag_t** stock_data) {
    anchor_check_out(count);
    anchor_check_out(stock_data);
    *stock_data = anchor_live_data(anchor_cross_of(cross_section).stock_data, count);
    return 0;
}
