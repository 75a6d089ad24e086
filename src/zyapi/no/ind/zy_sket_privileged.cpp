// Sketch geometry and geometric constraints: adding curves, the creators,
// the constraint checks (membership, kinds, vertices, duplicates, the allow
// table, conflicts), the creators of each type and their dispatcher.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/feat/datum.h"
#include "host/feat/srfc.h"
#include "host/kernel/curves.h"
#include "host/rm/rm.h"
#include "host/sketch/sketch.h"
#include "host/update/update.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"

namespace {

constexpr int kSketPrivNotMember = 910003;
constexpr int kSketPrivHostRefused = 910014;
constexpr int kSketPrivConflict = 910026;
constexpr int kSketPrivExists = 910028;
constexpr int kSketPrivNotCreatable = 910029;
constexpr int kSketPrivHelpMissing = 910030;
constexpr int kSketPrivBadVertex = 910035;
constexpr int kSketPrivBadIndex = 910036;
constexpr int kSketPrivTwice = 875301;
constexpr int kSketPrivCannotAdd = 910022;
constexpr int kSketPrivRectSmall = 910020;

int sket_priv_type(tag_t t) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    return o ? o->EntityType() : 0;
}
// True for an ellipse (a conic of the ellipse form).
bool sket_priv_is_ellipse(tag_t t) {
    if (sket_priv_type(t) != CURVE_conic_type) return false;
    TRX::CURVE::ConicData d;
    tag_t matrix = NULL_TAG;
    CONIC_ask_data(t, &d, &matrix);
    return d.type == CURVE_conic_ellipse;
}
bool sket_priv_curve_kind(int type) { return type == 2 || type == 3 || type == 5 || type == 6 || type == 9; }

// The allow table: per type, pairs allowed, or pairs refused (tangent).
struct SketPrivRow {
    int type;
    std::vector<std::pair<int, int>> allowed, refused;
};
const std::vector<SketPrivRow>& sket_priv_allow_table() {
    static const std::vector<SketPrivRow> rows = {
        {4, {{3, 3}, {3, 6}, {3, 196}, {3, 197}, {6, 6}}, {}},
        {5, {{3, 3}, {3, 6}, {3, 196}, {3, 197}, {6, 6}}, {}},
        {6, {{3, 3}, {3, 196}, {3, 197}}, {}},
        {7, {{3, 3}}, {}},
        {8, {{5, 5}}, {}},
        {11, {{2, 2}}, {}},
        {12, {{5, 5}, {5, 6}, {6, 6}}, {}},
        {15, {{2, 3}, {2, 5}}, {}},
        {31, {{2, 3}, {2, 5}, {2, 6}, {2, 9}, {2, 196}, {2, 197}}, {}},
        {16, {}, {{3, 3}, {3, 196}, {3, 197}}},
        {14, {{2, 3}, {2, 5}, {2, 6}, {2, 9}, {2, 196}, {2, 197}}, {}},
    };
    return rows;
}

bool sket_priv_is_vertex(const ZY_SKET_con_geom_t& r) {
    return sket_priv_type(r.geometry) == 2 || (r.vertex_type >= 1 && r.vertex_type <= 5);
}

// Help data (a point or parameter near the contact) is needed by every
// curve but a line or a datum.
bool sket_priv_needs_help(const ZY_SKET_con_geom_t& r) {
    const int k = sket_priv_type(r.geometry);
    return k != 3 && k != DATUM_axis_type && k != DATUM_plane_type;
}
bool sket_priv_help_missing(const ZY_SKET_con_geom_t& r) {
    return sket_priv_needs_help(r) && r.help_type != 1 && r.help_type != 2;
}

// C1: the objects of a constraint (membership mode 1: at least one member;
// 2: every one a member).
int sket_priv_check_objects(tag_t sketch, const std::vector<tag_t>& tags, bool duplicates, int mode) {
    if (tags.size() == 1) mode = 2;
    for (tag_t t : tags)
        if (t == NULL_TAG || !TAG_ask_pointer_of_tag(t)) return zy_sket::kErrBadKind;
    if (!duplicates)
        for (size_t i = 0; i < tags.size(); ++i)
            for (size_t j = i + 1; j < tags.size(); ++j)
                if (tags[i] == tags[j]) return kSketPrivTwice;
    int members = 0;
    for (tag_t t : tags) {
        const bool member = SKET_ask_is_member_of_sketch(sketch, t);
        if (!member && mode == 2) return kSketPrivNotMember;
        members += member;
        const int type = sket_priv_type(t);
        if (!sket_priv_curve_kind(type) && (member || (type != DATUM_axis_type && type != DATUM_plane_type)))
            return zy_sket::kErrBadKind;
    }
    if (mode == 1 && members == 0) return kSketPrivNotMember;
    return 0;
}

// C3: the vertex of a record.
int sket_priv_check_vertex(const ZY_SKET_con_geom_t& r) {
    const int type = sket_priv_type(r.geometry);
    switch (r.vertex_type) {
    case 1:
    case 2:
        if (type == 5) {
            double d[6];
            ES_ask_data_of_arc(r.geometry, d);
            if (std::fabs(d[1] - d[0]) >= 2 * M_PI - 1e-9) return kSketPrivBadVertex;  // a closed arc has no ends
        }
        return 0;
    case 3:
        return type == 5 || type == 6 ? 0 : kSketPrivBadVertex;
    case 4:
        if (type != 9) return kSketPrivBadVertex;
        if (SKET_ask_defining_count(r.geometry) == 0) return 910015;  // not defined by points
        return r.vertex_index >= 1 && r.vertex_index <= SKET_ask_defining_count(r.geometry) ? 0 : kSketPrivBadIndex;
    case 5:
        return type == 6 ? 0 : kSketPrivBadVertex;
    default:
        return type == 2 ? 0 : kSketPrivBadVertex;
    }
}

int sket_priv_check_geoms(tag_t sketch, const std::vector<const ZY_SKET_con_geom_t*>& records, int mode,
                          bool coincident) {
    std::vector<tag_t> tags;
    for (const ZY_SKET_con_geom_t* r : records) tags.push_back(r->geometry);
    int e = sket_priv_check_objects(sketch, tags, false, mode);
    if (e == kSketPrivTwice && coincident && records.size() == 2 && records[0]->vertex_type != records[1]->vertex_type)
        e = sket_priv_check_objects(sketch, tags, true, mode);  // two ends of one curve
    if (e) return e;
    for (const ZY_SKET_con_geom_t* r : records)
        if (sket_priv_is_vertex(*r))
            if (const int v = sket_priv_check_vertex(*r)) return v;
    return 0;
}

// C5: the allow table.
int sket_priv_check_allow(int type, const ZY_SKET_con_geom_t& a, const ZY_SKET_con_geom_t& b) {
    const auto& rows = sket_priv_allow_table();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const SketPrivRow& r) { return r.type == type; });
    if (row == rows.end()) return 0;
    const int ka = sket_priv_is_vertex(a) ? 2 : sket_priv_type(a.geometry);
    const int kb = sket_priv_is_vertex(b) ? 2 : sket_priv_type(b.geometry);
    if (type == 11 && (ka != 2 || kb != 2)) return kSketPrivBadVertex;
    if ((type == 15 || type == 14 || type == 31) && ka != 2 && kb != 2) return kSketPrivBadVertex;
    auto match = [&](const std::vector<std::pair<int, int>>& pairs) {
        for (const auto& p : pairs)
            if ((p.first == ka && p.second == kb) || (p.first == kb && p.second == ka)) return true;
        return false;
    };
    if (!row->allowed.empty()) return match(row->allowed) ? 0 : zy_sket::kErrBadKind;
    return match(row->refused) ? zy_sket::kErrBadKind : 0;
}

// C6: conics in parallel, perpendicular and concentric must be ellipses.
int sket_priv_check_ellipse(const ZY_SKET_con_geom_t& a, const ZY_SKET_con_geom_t& b) {
    for (const ZY_SKET_con_geom_t* r : {&a, &b}) {
        if (sket_priv_type(r->geometry) == CURVE_conic_type && !sket_priv_is_ellipse(r->geometry))
            return zy_sket::kErrBadKind;
    }
    return 0;
}

TRX::SketchConGeom sket_priv_geom(const ZY_SKET_con_geom_t& r) {
    TRX::SketchConGeom g;
    g.object = r.geometry;
    g.where = sket_priv_type(r.geometry) == 2 ? 0 : r.vertex_type;
    g.index = r.vertex_type == 4 ? r.vertex_index - 1 : 0;
    return g;
}

// Whether every geometry of a constraint of `type` already carries the
// fixed constraint whole, for the types that ask it (horizontal, vertical,
// parallel, perpendicular, collinear, concentric, tangent).
bool sket_priv_fixed_whole(tag_t sketch, int type, const std::vector<TRX::SketchConGeom>& geoms) {
    static constexpr int kAsking[] = {2, 3, 4, 5, 6, 12, 16};
    if (std::find(std::begin(kAsking), std::end(kAsking), type) == std::end(kAsking)) return false;
    for (const TRX::SketchConGeom& g : geoms) {
        TRX::SketchConGeom whole;
        whole.object = g.object;
        if (!SKET_con_exist(sketch, 1, {whole})) return false;
    }
    return true;
}

// The host's constraint, after the checks: the same constraint on the same
// geometry, or geometry already fixed whole where the type asks (910028),
// then conflicts (910026) refused, nothing made.
int sket_priv_make(tag_t sketch, int type, const std::vector<TRX::SketchConGeom>& geoms, zy_tag_t* out) {
    // The vertex objects of the points it holds (C7).
    for (const TRX::SketchConGeom& g : geoms) {
        tag_t vertex = NULL_TAG;
        if (g.where != 0)
            if (const int e = CS2_ask_vertex_by_type(g.object, g.where, g.index, &vertex)) return e;
    }
    if (SKET_con_exist(sketch, type, geoms) || sket_priv_fixed_whole(sketch, type, geoms)) return kSketPrivExists;
    try {
        if (SKET_check_conflict(sketch, type, geoms)) return kSketPrivConflict;
        *out = SKET_create_constraint(sketch, type, geoms);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode() == kSketPrivBadVertex ? kSketPrivBadVertex : kSketPrivHostRefused;
    }
    return 0;
}

int sket_priv_one(tag_t sketch, int type, const ZY_SKET_con_geom_t* record, zy_tag_t* out) {
    if (out) *out = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!record) return ::zy::arg_code(2);
    if (!out) return ::zy::arg_code(3);
    if (const int e = sket_priv_check_geoms(sketch, {record}, 2, false)) return e;
    const int kind = sket_priv_type(record->geometry);
    if (type == 1) {
        const int v = record->vertex_type;
        if ((kind == 9 && v != 4 && v != 1 && v != 2) || (kind == 6 && v != 0 && v != 5 && v > 2))
            return zy_sket::kErrBadKind;
    } else if (type == 32 || type == 33) {
        if (kind != 9) return zy_sket::kErrBadKind;  // the scales take splines
        // One scale on a spline: the other kind there conflicts.
        TRX::SketchConGeom whole;
        whole.object = record->geometry;
        if (SKET_con_exist(sketch, type == 32 ? 33 : 32, {whole})) return kSketPrivConflict;
    } else if (kind != 3) {
        return zy_sket::kErrBadKind;  // horizontal, vertical, constant length and angle take lines
    }
    return sket_priv_make(sketch, type, {sket_priv_geom(*record)}, out);
}

int sket_priv_two(tag_t sketch, int type, const ZY_SKET_con_geom_t* a, const ZY_SKET_con_geom_t* b, zy_tag_t* out) {
    if (out) *out = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!a) return ::zy::arg_code(2);
    if (!b) return ::zy::arg_code(3);
    if (!out) return ::zy::arg_code(4);
    if (const int e = sket_priv_check_geoms(sketch, {a, b}, 1, type == 11)) return e;
    if (type == 4 || type == 5 || type == 12)
        if (const int e = sket_priv_check_ellipse(*a, *b)) return e;
    if (const int e = sket_priv_check_allow(type, *a, *b)) return e;
    if (type == 16)
        for (const ZY_SKET_con_geom_t* r : {a, b})
            if (sket_priv_help_missing(*r)) return kSketPrivHelpMissing;
    if (type == 14 && sket_priv_help_missing(sket_priv_is_vertex(*a) ? *b : *a)) return kSketPrivHelpMissing;
    if (type == 15) {
        const ZY_SKET_con_geom_t* curve = sket_priv_is_vertex(*a) ? b : a;
        if (sket_priv_type(curve->geometry) == 5) {
            double d[6];
            ES_ask_data_of_arc(curve->geometry, d);
            if (std::fabs(d[1] - d[0]) >= 2 * M_PI - 1e-9) return 910027;  // no midpoint on a full circle
        }
    }
    // Point first for the point relations.
    const ZY_SKET_con_geom_t* first = a;
    const ZY_SKET_con_geom_t* second = b;
    if ((type == 14 || type == 15) && !sket_priv_is_vertex(*a)) std::swap(first, second);
    return sket_priv_make(sketch, type, {sket_priv_geom(*first), sket_priv_geom(*second)}, out);
}

// C11: the slope of a spline at one of its defining points follows the
// other object's direction there.
int sket_priv_slope(tag_t sketch, const ZY_SKET_con_geom_t* a, const ZY_SKET_con_geom_t* b, zy_tag_t* out) {
    if (out) *out = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!a) return ::zy::arg_code(2);
    if (!b) return ::zy::arg_code(3);
    if (!out) return ::zy::arg_code(4);
    if (const int e = sket_priv_check_geoms(sketch, {a, b}, 1, false)) return e;
    if (const int e = sket_priv_check_allow(31, *a, *b)) return e;
    const ZY_SKET_con_geom_t* at = sket_priv_is_vertex(*a) ? a : sket_priv_is_vertex(*b) ? b : nullptr;
    if (!at) return kSketPrivBadVertex;
    const ZY_SKET_con_geom_t* other = at == a ? b : a;
    if (sket_priv_type(at->geometry) != CURVE_spline_type) return zy_sket::kErrBadKind;
    const std::vector<tag_t> vertices = CS2_ask_assoc_vertex(at->geometry);
    int index = 0;
    if (at->vertex_type == 1)
        index = 1;
    else if (at->vertex_type == 4)
        index = at->vertex_index;
    else if (at->vertex_type == 2)
        index = static_cast<int>(vertices.size());  // its end: the last defining point
    if (index <= 0) return kSketPrivBadIndex;
    if (index > static_cast<int>(vertices.size()))
        ERROR_raise("sketch", __LINE__, kSketPrivHostRefused, "Cannot figure out a vertex geom to create the slope constraint");
    TRX::SketchConGeom g;
    g.object = at->geometry;
    g.where = 4;
    g.index = index - 1;
    // One slope at a point: another there conflicts.
    for (tag_t c : SKET_ask_con_of_geom(sketch, at->geometry)) {
        const auto* k = OM_cast<TRX::SketchConstraint>(TAG_ask_pointer_of_tag(c));
        if (k && k->type == 31 && !k->geoms.empty() && k->geoms[0].object == g.object && k->geoms[0].index == g.index)
            return kSketPrivConflict;
    }
    TRX::SketchConGeom o;
    o.object = other->geometry;
    return sket_priv_make(sketch, 31, {g, o}, out);
}

// The end points of a chain curve.
void sket_priv_ends(tag_t curve, double s[3], double e[3]) { SKET_ask_curve_ends(curve, s, e); }

// True when the curves, in some order and each either way round, run end
// to end as one chain (open or closed).
bool sket_priv_one_chain(const std::vector<tag_t>& curves) {
    const double tol = 1e-6;
    auto same = [&](const double* p, const double* q) { return std::fabs(p[0] - q[0]) + std::fabs(p[1] - q[1]) + std::fabs(p[2] - q[2]) <= tol; };
    std::vector<std::vector<double>> ends;
    for (tag_t c : curves) {
        double s[3], e[3];
        sket_priv_ends(c, s, e);
        ends.push_back({s[0], s[1], s[2], e[0], e[1], e[2]});
    }
    // Grow the chain from the first curve at both of its ends.
    std::vector<bool> used(curves.size(), false);
    used[0] = true;
    double head[3] = {ends[0][0], ends[0][1], ends[0][2]}, tail[3] = {ends[0][3], ends[0][4], ends[0][5]};
    for (size_t n = 1; n < curves.size(); ++n) {
        bool grown = false;
        for (size_t i = 0; i < curves.size() && !grown; ++i) {
            if (used[i]) continue;
            const double* s = ends[i].data();
            const double* e = ends[i].data() + 3;
            if (same(s, tail)) std::copy(e, e + 3, tail), grown = true;
            else if (same(e, tail)) std::copy(s, s + 3, tail), grown = true;
            else if (same(s, head)) std::copy(e, e + 3, head), grown = true;
            else if (same(e, head)) std::copy(s, s + 3, head), grown = true;
            if (grown) used[i] = true;
        }
        if (!grown) return false;
    }
    return true;
}

// C12: a point on a chain of extracted curves: the first record names the
// point, the others the chain's curves (one of which carries help data);
// the point is held on the curve of the chain nearest the help point.
int sket_priv_point_on_string(tag_t sketch, int count, const ZY_SKET_con_geom_t* records, zy_tag_t* out) {
    if (out) *out = NULL_TAG;
    if (count < 2) return ::zy::arg_code(2);
    if (!records) return ::zy::arg_code(3);
    if (!out) return ::zy::arg_code(4);
    if (!SKET_ask_feature(sketch)) return kSketPrivHostRefused;
    const tag_t cproj = SKET_cproj_of_curve(records[1].geometry);
    if (!cproj) return 910037;
    std::vector<tag_t> chain;
    for (int i = 1; i < count; ++i) {
        const int type = sket_priv_type(records[i].geometry);
        if (type != CURVE_line_type && type != CURVE_arc_type && type != CURVE_conic_type && type != CURVE_spline_type)
            return kSketPrivHostRefused;
        chain.push_back(records[i].geometry);
    }
    if (!sket_priv_one_chain(chain)) return kSketPrivHostRefused;
    const std::vector<tag_t> outputs = SKET_ask_curves_of_cproj(cproj);
    for (tag_t c : chain)
        if (std::find(outputs.begin(), outputs.end(), c) == outputs.end()) return 910038;
    if (!sket_priv_is_vertex(records[0])) return kSketPrivBadVertex;
    // The point must be the sketch's: the solve moves it.
    if (!SKET_ask_is_member_of_sketch(sketch, records[0].geometry)) return kSketPrivNotMember;
    if (const int v = sket_priv_check_vertex(records[0])) return v;
    double help[3];
    bool found = false;
    for (int i = 1; i < count && !found; ++i) {
        if (records[i].help_type == 1) {
            std::memcpy(help, records[i].help_point, sizeof help);
            found = true;
        } else if (records[i].help_type == 2) {
            const KN::Curve c = CURVE_ask_kernel_curve(records[i].geometry);
            KN::evaluate(c, records[i].help_parameter, 0, help);
            found = true;
        }
    }
    if (!found) return kSketPrivHelpMissing;
    const TRX::SketchConGeom point = sket_priv_geom(records[0]);
    TRX::SketchConGeom fixed = point;
    if (SKET_con_exist(sketch, 1, {fixed})) return kSketPrivExists;
    // The chain's curve nearest the help point first.
    size_t nearest = 0;
    double best = HUGE_VAL;
    for (size_t i = 0; i < chain.size(); ++i) {
        const double d = KN::closest_point(CURVE_ask_kernel_curve(chain[i]), help).distance;
        if (d < best) best = d, nearest = i;
    }
    std::vector<TRX::SketchConGeom> geoms{point};
    TRX::SketchConGeom g;
    g.object = chain[nearest];
    geoms.push_back(g);
    for (size_t i = 0; i < chain.size(); ++i)
        if (i != nearest) {
            g.object = chain[i];
            geoms.push_back(g);
        }
    return sket_priv_make(sketch, 30, geoms, out);
}

// Adds objects in order, each after `check` (if any) accepts it; earlier
// objects stay added when a later one is refused: the first refusal's code.
int sket_priv_add_each(tag_t sketch, int count, const zy_tag_t* objects, int (*check)(tag_t sketch, tag_t object)) {
    for (int i = 0; i < count; ++i) {
        if (check)
            if (const int e = check(sketch, objects[i])) return e;
        try {
            SKET_add_new_curve(sketch, objects[i]);
        } catch (const TRX::Error::Exception& x) {
            return x.askCode();
        }
    }
    return 0;
}

// A curve or point of no other sketch.
int sket_priv_addable(tag_t sketch, tag_t object) {
    if (!sket_priv_curve_kind(sket_priv_type(object))) return zy_sket::kErrBadKind;
    const tag_t other = ES_find_sketch_of_member(object);
    return other && other != sketch ? 875051 : 0;
}

// A curve made by a creator joins the sketch; the curve goes if it cannot.
int sket_priv_add_new(tag_t sketch, tag_t curve) {
    try {
        SKET_add_new_curve(sketch, curve);
        UPDATE_log_entity_to_update(curve);
        return 0;
    } catch (const TRX::Error::Exception&) {
        OM_delete_object(curve);
        return kSketPrivCannotAdd;
    }
}

}  // namespace

ZY_API(cpe) int ZY_SKET_add_objects(zy_tag_t sketch, int count, const zy_tag_t* objects) {
    ZY_TRACE("ZY_SKET_add_objects");
    int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew);
    if (e == 0 && count <= 0) e = ::zy::arg_code(2);
    if (objects == nullptr) e = ::zy::arg_code(3);
    if (e) return e;
    ZY_TRY { return sket_priv_add_each(sketch, count, objects, sket_priv_addable); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_reference_status(zy_tag_t sketch, zy_tag_t object, int* status) {
    ZY_TRACE("ZY_SKET_ask_reference_status");
    int e = zy_sket::check_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew);
    if (e == 0 && object == NULL_TAG) e = 875027;
    const int type = sket_priv_type(object);
    if (!(type == 26 || sket_priv_curve_kind(type)) && e == 0) e = zy_sket::kErrBadKind;
    if (e) return e;
    ZY_CHECK_ARG(status != nullptr, 3);
    *status = SKET_is_reference(sketch, object) ? 0 : 1;
    return 0;
}

ZY_API(cpe) int ZY_SKET_set_reference_status(zy_tag_t sketch, zy_tag_t object, int status) {
    ZY_TRACE("ZY_SKET_set_reference_status");
    int e = zy_sket::check_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew);
    if (e == 0 && object == NULL_TAG) e = 875027;
    else if (e == 0 && status != 0 && status != 1) e = ::zy::arg_code(3);
    const int type = sket_priv_type(object);
    if (!(type == 26 || (sket_priv_curve_kind(type) && type != 2)) && e == 0) e = zy_sket::kErrBadKind;
    if (e) return e;
    ZY_TRY {
        SKET_set_reference_state(sketch, object, status == 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_point(zy_tag_t sketch, const double point[3], zy_tag_t* out) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_point");
    if (out) *out = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_TRY {
        const tag_t p = ES_create_point(point);
        if (const int rc = sket_priv_add_new(sketch, p)) return rc;
        *out = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_line(zy_tag_t sketch, const double line[6], zy_tag_t* out, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_line");
    if (out) *out = NULL_TAG;
    if (constraint) *constraint = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_CHECK_ARG(line != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_CHECK_ARG(constraint != nullptr, 4);
    const double dx = line[3] - line[0], dy = line[4] - line[1], dz = line[5] - line[2];
    if (!(dx * dx + dy * dy + dz * dz > EQ_ask_length_squared_tolerance())) return 875136;
    ZY_TRY {
        const tag_t l = ES_create_line_in_part(NULL_TAG, line);
        if (const int rc = sket_priv_add_new(sketch, l)) return rc;
        *out = l;
        // An axis-parallel line (in the sketch's frame) is held so.
        const KN::Frame f = SKET_ask_frame(sketch);
        const double d[3] = {dx, dy, dz};
        const double u = d[0] * f.x[0] + d[1] * f.x[1] + d[2] * f.x[2], v = d[0] * f.y[0] + d[1] * f.y[1] + d[2] * f.y[2];
        const double tol = 1e-9 * std::hypot(u, v);
        if (std::fabs(v) <= tol || std::fabs(u) <= tol) {
            TRX::SketchConGeom g;
            g.object = l;
            *constraint = SKET_create_constraint(sketch, std::fabs(v) <= tol ? 2 : 3, {g});
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_arc(zy_tag_t sketch, const ZY_CURVE_arc_t* arc, zy_tag_t* out) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_arc");
    if (out) *out = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_CHECK_ARG(arc != nullptr, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    const double span = arc->end_angle - arc->start_angle;
    if (std::fabs(span) > 6.283185307279586) return 1480004;
    if (arc->end_angle < arc->start_angle) return 1480005;
    if (sket_priv_type(arc->matrix_tag) != CSYS_matrix_type) return 1480003;
    if (!(std::fabs(arc->radius) > 1e-6) || !(std::fabs(span) > 1e-6)) return 875136;
    ZY_TRY {
        const double data[6] = {arc->start_angle, arc->end_angle, arc->arc_center[0], arc->arc_center[1],
                                arc->arc_center[2], arc->radius};
        const tag_t a = ES_create_arc(data, arc->matrix_tag);
        if (const int rc = sket_priv_add_new(sketch, a)) return rc;
        *out = a;
        return 0;
    }
    ZY_CATCH;
}

// Every failure of the rectangle, the sketch check's included, is mapped:
// 910020 for corners too close, else 910022.  Catches at its edge (a host
// failure maps the same way).
ZY_API(cpe) int ZY_SKET_create_rectangle(zy_tag_t sketch, const double corner1[3], const double corner2[3],
                                         zy_tag_t lines[4], zy_tag_t constraints[8]) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_rectangle");
    if (zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew) != 0) return kSketPrivCannotAdd;
    if (!corner1 || !corner2 || !lines) return kSketPrivCannotAdd;
    try {
        const KN::Frame f = SKET_ask_frame(sketch);
        double u1, v1, u2, v2;
        auto to2 = [&](const double* p, double* u, double* v) {
            const double d[3] = {p[0] - f.origin[0], p[1] - f.origin[1], p[2] - f.origin[2]};
            *u = d[0] * f.x[0] + d[1] * f.x[1] + d[2] * f.x[2];
            *v = d[0] * f.y[0] + d[1] * f.y[1] + d[2] * f.y[2];
        };
        to2(corner1, &u1, &v1);
        to2(corner2, &u2, &v2);
        if (std::fabs(u2 - u1) <= 1e-6 || std::fabs(v2 - v1) <= 1e-6) return kSketPrivRectSmall;
        const double us[4] = {u1, u2, u2, u1}, vs[4] = {v1, v1, v2, v2};
        double p[4][3];
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 3; ++k) p[i][k] = f.origin[k] + us[i] * f.x[k] + vs[i] * f.y[k];
        for (int i = 0; i < 4; ++i) {
            const double c[6] = {p[i][0], p[i][1], p[i][2], p[(i + 1) % 4][0], p[(i + 1) % 4][1], p[(i + 1) % 4][2]};
            lines[i] = ES_create_line_in_part(NULL_TAG, c);
            SKET_add_new_curve(sketch, lines[i]);
        }
        zy_tag_t made[8];
        for (int i = 0; i < 4; ++i) {
            TRX::SketchConGeom end, start;
            end.object = lines[i];
            end.where = 2;
            start.object = lines[(i + 1) % 4];
            start.where = 1;
            made[i] = SKET_create_constraint(sketch, 11, {end, start});
            TRX::SketchConGeom whole;
            whole.object = lines[i];
            made[4 + i] = SKET_create_constraint(sketch, i % 2 == 0 ? 2 : 3, {whole});
        }
        if (constraints) std::memcpy(constraints, made, sizeof made);
        return 0;
    } catch (const std::exception&) {
        return kSketPrivCannotAdd;
    }
}

// The creators: no trace wrapper; each catches a host failure.
ZY_API(cpe) int ZY_SKET_create_fixed_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_fixed_constraint");
    ZY_TRY { return sket_priv_one(sketch, 1, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_horizontal_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_horizontal_constraint");
    ZY_TRY { return sket_priv_one(sketch, 2, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_vertical_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_vertical_constraint");
    ZY_TRY { return sket_priv_one(sketch, 3, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_constant_length_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_constant_length_constraint");
    ZY_TRY { return sket_priv_one(sketch, 9, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_constant_angle_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_constant_angle_constraint");
    ZY_TRY { return sket_priv_one(sketch, 10, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_parallel_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_parallel_constraint");
    ZY_TRY { return sket_priv_two(sketch, 4, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_perpendicular_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_perpendicular_constraint");
    ZY_TRY { return sket_priv_two(sketch, 5, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_collinear_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_collinear_constraint");
    ZY_TRY { return sket_priv_two(sketch, 6, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_equal_length_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_equal_length_constraint");
    ZY_TRY { return sket_priv_two(sketch, 7, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_equal_radius_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_equal_radius_constraint");
    ZY_TRY { return sket_priv_two(sketch, 8, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_coincident_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_coincident_constraint");
    ZY_TRY { return sket_priv_two(sketch, 11, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_concentric_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_concentric_constraint");
    ZY_TRY { return sket_priv_two(sketch, 12, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_point_on_curve_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_point_on_curve_constraint");
    ZY_TRY { return sket_priv_two(sketch, 14, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_midpoint_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_midpoint_constraint");
    ZY_TRY { return sket_priv_two(sketch, 15, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_tangent_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_tangent_constraint");
    ZY_TRY { return sket_priv_two(sketch, 16, record1, record2, constraint); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_geometric_constraint(zy_tag_t sketch, ZY_SKET_con_type_t type, int count,
                                                    const ZY_SKET_con_geom_t* records, zy_tag_t* constraint) {
    ZY_TRACE("ZY_SKET_create_geometric_constraint");
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (count == 0) return ::zy::arg_code(3);
    if (!records) return ::zy::arg_code(4);
    if (!constraint) return ::zy::arg_code(5);
    const int t = type;
    if (t <= 0 || t == 13 || (t >= 17 && t <= 29) || (t >= 34 && t <= 36) || t >= 42) return kSketPrivNotCreatable;
    const bool one = t == 1 || t == 2 || t == 3 || t == 9 || t == 10 || t == 32 || t == 33;
    if (t == 30 ? count < 2 : count != (one ? 1 : 2)) return ::zy::arg_code(3);
    if (t >= 37) return kSketPrivNotCreatable;
    ZY_TRY {
        const int rc = t == 30  ? sket_priv_point_on_string(sketch, count, records, constraint)
                       : t == 31 ? sket_priv_slope(sketch, records, records + 1, constraint)
                       : one     ? sket_priv_one(sketch, t, records, constraint)
                                 : sket_priv_two(sketch, t, records, records + 1, constraint);
        if (rc == 0 && *constraint) UPDATE_log_entity_to_update(*constraint);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_delete_constraints(int count, const zy_tag_t* constraints) {
    ZY_TRACE("ZY_SKET_delete_constraints");
    int e = zy_sket::check_session();
    if (e == 0 && count <= 0) e = ::zy::arg_code(1);
    if (!constraints) e = ::zy::arg_code(2);
    if (e) return e;
    for (int i = 0; i < count; ++i)
        if (constraints[i] == NULL_TAG || sket_priv_type(constraints[i]) != SKET_constraint_type) return zy_sket::kErrBadKind;
    ZY_TRY {
        for (int i = 0; i < count; ++i) SKET_remove_con(SKET_ask_sketch_of_con(constraints[i]), constraints[i]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) void ZY_SKET__init_con_geom(ZY_SKET_con_geom_t* record, zy_tag_t tag) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SKET__init_con_geom");
    if (!record) return;
    std::memset(record, 0, sizeof *record);
    record->geometry = tag;
    tag_t curve = NULL_TAG;
    int where = 0, index = 0;
    if (sket_priv_type(tag) == SKET_vertex_type && CS2_ask_vertex_info(tag, &curve, &where, &index)) {
        record->geometry = curve;
        record->vertex_type = where;
        if (where == 4) record->vertex_index = index + 1;
    }
}

ZY_API(cpe) unsigned char ZY_SKET__is_vertex_geometry(const ZY_SKET_con_geom_t* record) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SKET__is_vertex_geometry");
    return record && sket_priv_is_vertex(*record) ? 1 : 0;
}

// A conic joins the sketch as it is: the solver keeps its place.  Earlier
// conics stay added when a later one is refused; the first refusal's code
// is returned.
ZY_API(cpe) int ZY_SKET_add_conics(zy_tag_t sketch, int count, const zy_tag_t* objects) {
    ZY_TRACE("ZY_SKET_add_conics");
    int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew);
    if (e == 0 && count <= 0) e = ::zy::arg_code(2);
    else if (objects == nullptr) e = ::zy::arg_code(3);
    if (e) return e;
    for (int i = 0; i < count; ++i) {
        if (objects[i] == NULL_TAG) return zy_sket::kErrBadKind;
        if (sket_priv_type(objects[i]) != CURVE_conic_type) return 910040;
    }
    ZY_TRY { return sket_priv_add_each(sketch, count, objects, nullptr); }
    ZY_CATCH;
}

// A spline that could not be made is not added: its code is returned.
ZY_API(cpe) int ZY_SKET_create_spline(zy_tag_t sketch, const ZY_CURVE_spline_t* record, zy_tag_t* spline, int* count,
                                      ZY_CURVE_state_t** states) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_spline");
    if (spline) *spline = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_CHECK_ARG(record != nullptr, 2);
    ZY_CHECK_ARG(spline != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(states != nullptr, 5);
    ZY_TRY {
        const int rc = ZY_CURVE_create_spline(record, spline, count, states);
        if (rc != 0) {
            *spline = NULL_TAG;
            return rc;
        }
        const tag_t made = *spline;
        if (const int added = sket_priv_add_new(sketch, made)) {
            *spline = NULL_TAG;
            return added;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) zy_logical_t ZY_SKET__is_help_data_missing(const ZY_SKET_con_geom_t* record, int* help_needed) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SKET__is_help_data_missing");
    // A null record counts as missing its help data (no failure may leave
    // this helper: it has no catch frame).
    const bool needed = !record || sket_priv_needs_help(*record);
    if (help_needed) *help_needed = needed ? 1 : 0;
    return !record || sket_priv_help_missing(*record) ? 1 : 0;
}

// The ellipse lies in the sketch's plane: its orientation is the sketch's
// frame (the absolute one for a sketch on the XY plane).
ZY_API(cpe) int ZY_SKET_create_ellipse(zy_tag_t sketch, double major, double minor, double rotation, double start,
                                       double end, const double center[3], zy_tag_t* ellipse) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_ellipse");
    if (ellipse) *ellipse = NULL_TAG;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!(major > 0)) return ::zy::arg_code(2);
    if (!(minor > 0)) return ::zy::arg_code(3);
    if (!ellipse) return 1105014;
    ZY_CHECK_ARG(center != nullptr, 7);
    ZY_TRY {
        const KN::Frame f = SKET_ask_frame(sketch);
        double orientation[9];
        std::memcpy(orientation, f.x, sizeof f.x);
        std::memcpy(orientation + 3, f.y, sizeof f.y);
        std::memcpy(orientation + 6, f.z, sizeof f.z);
        tag_t made = NULL_TAG;
        const int rc = CURVE_create_ellipse(major, minor, rotation, start, end, center, orientation, NULL_TAG, &made);
        if (rc == 0) return 0;
        if (rc != 1) return kSketPrivCannotAdd;
        if (const int added = sket_priv_add_new(sketch, made)) return added;
        *ellipse = made;
        return 0;
    }
    ZY_CATCH;
}

namespace {
// B7 step 2: the help point of one curve by its kind; false for a curve
// whose start or end cannot serve (a point, a spline, a conic other than
// an ellipse).
bool sket_priv_fillet_help(tag_t curve, int kind, const double* given, double out[3]) {
    if (kind == 1) {
        std::memcpy(out, given, 3 * sizeof(double));
        return true;
    }
    if (kind != 2 && kind != 3) return true;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(curve);
    const int type = o->EntityType();
    if (type == 2 || type == 9 || (type == 6 && !sket_priv_is_ellipse(curve))) return false;
    double s[3], e[3];
    SKET_ask_curve_ends(curve, s, e);
    std::memcpy(out, kind == 2 ? s : e, 3 * sizeof(double));
    return true;
}
}  // namespace

ZY_API(cpe) int ZY_SKET_create_fillet(zy_tag_t sketch, const zy_tag_t curves[2], const int help_kinds[2],
                                      const double help_points[6], const double point[3], int trim, double radius,
                                      zy_tag_t** fillets, int* fillet_count, zy_tag_t** constraints,
                                      int* constraint_count) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_fillet");
    if (fillets) *fillets = nullptr;
    if (fillet_count) *fillet_count = 0;
    if (constraints) *constraints = nullptr;
    if (constraint_count) *constraint_count = 0;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    if (!curves) return ::zy::arg_code(2);
    bool good = true;
    for (int i = 0; i < 2; ++i) good = sket_priv_curve_kind(sket_priv_type(curves[i])) && good;
    if (!good) return ::zy::arg_code(2);
    ZY_CHECK_ARG(help_kinds != nullptr, 3);
    ZY_CHECK_ARG(help_points != nullptr || (help_kinds[0] != 1 && help_kinds[1] != 1), 4);
    ZY_CHECK_ARG(point != nullptr, 5);
    ZY_CHECK_ARG(fillets != nullptr, 8);
    ZY_CHECK_ARG(fillet_count != nullptr, 9);
    ZY_CHECK_ARG(constraints != nullptr, 10);
    ZY_CHECK_ARG(constraint_count != nullptr, 11);
    ZY_TRY {
        double help[6] = {0, 0, 0, 0, 0, 0};
        bool help_flag = true;
        for (int i = 0; i < 2; ++i) {
            if (help_kinds[i] == 0) help_flag = false;
            good = sket_priv_fillet_help(curves[i], help_kinds[i], help_points ? help_points + 3 * i : nullptr,
                                         help + 3 * i) && good;
        }
        if (!good) return ::zy::arg_code(2);
        std::vector<tag_t> made;
        if (const int rc = SKET_create_simple_fillet(sketch, curves, help_flag, help, point, trim != 0, 0, radius, &made))
            return rc;
        std::vector<tag_t> cons;
        for (tag_t f : made) {
            UPDATE_log_entity_to_update(f);
            for (tag_t c : SKET_ask_con_of_geom(sketch, f)) cons.push_back(c);
        }
        ::zy::HostArray<zy_tag_t> out_fillets(made.size()), out_cons(cons.size());
        std::copy(made.begin(), made.end(), out_fillets.get());
        std::copy(cons.begin(), cons.end(), out_cons.get());
        *fillet_count = static_cast<int>(made.size());
        *constraint_count = static_cast<int>(cons.size());
        *fillets = out_fillets.release();
        *constraints = out_cons.release();
        return 0;
    }
    ZY_CATCH;
}

// Mirrored copies about a line of the sketch; *sources (the second array)
// names, for each copy, the object it mirrors.
ZY_API(cpe) int ZY_SKET_mirror_objects(zy_tag_t sketch, zy_tag_t line, int count, const zy_tag_t* objects,
                                       int* mirrored_count, zy_tag_t** mirrored, zy_tag_t** sources) {
    ZY_TRACE("ZY_SKET_mirror_objects");
    if (mirrored_count) *mirrored_count = 0;
    if (mirrored) *mirrored = nullptr;
    if (sources) *sources = nullptr;
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_CHECK_ARG(count > 0, 3);
    ZY_CHECK_ARG(objects != nullptr, 4);
    ZY_CHECK_ARG(mirrored_count != nullptr, 5);
    ZY_CHECK_ARG(mirrored != nullptr, 6);
    ZY_CHECK_ARG(sources != nullptr, 7);
    ZY_TRY {
        if (const int e = JAUTL_SKETCH_validate_mirror_centerline(sketch, line)) return e;
        if (const int e = JAUTL_SKETCH_validate_mirror_members(sketch, line, count, objects)) return e;
        std::vector<tag_t> made, from;
        const int rc = SKET_mirror_sketch(sketch, line, count, objects, true, &made, &from);
        if (rc == 1720013) return 910032;
        if (rc == 1720034) return 910033;
        if (rc) return rc;
        for (tag_t t : made) {
            DSS_REGEN_regen_object(t);
            UPDATE_log_entity_to_update(t);
        }
        ::zy::HostArray<zy_tag_t> out(made.size()), out_from(from.size());
        std::copy(made.begin(), made.end(), out.get());
        std::copy(from.begin(), from.end(), out_from.get());
        *mirrored_count = static_cast<int>(made.size());
        *mirrored = out.release();
        *sources = out_from.release();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_slope_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record1, const ZY_SKET_con_geom_t* record2, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_slope_constraint");
    ZY_TRY { return sket_priv_slope(sketch, record1, record2, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_uniform_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_uniform_constraint");
    ZY_TRY { return sket_priv_one(sketch, 32, record, constraint); }
    ZY_CATCH;
}
ZY_API(cpe) int ZY_SKET_create_non_uniform_constraint(zy_tag_t sketch, const ZY_SKET_con_geom_t* record, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_non_uniform_constraint");
    ZY_TRY { return sket_priv_one(sketch, 33, record, constraint); }
    ZY_CATCH;
}
// No sketch check of its own (the dispatcher's is the one): a sketch with
// no feature is refused (910014).
ZY_API(cpe) int ZY_SKET_create_point_on_string_constraint(zy_tag_t sketch, int count, const ZY_SKET_con_geom_t* records, zy_tag_t* constraint) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SKET_create_point_on_string_constraint");
    ZY_TRY { return sket_priv_point_on_string(sketch, count, records, constraint); }
    ZY_CATCH;
}

// Curves, edges or points projected into the sketch's plane by an
// extraction feature; the new curves are members the solve holds fixed,
// following their sources at each update.
ZY_API(cpe) int ZY_SKET_add_extracted_objects(zy_tag_t sketch, int count, const zy_tag_t* objects, int option,
                                              int* made_count, zy_tag_t** made) {
    ZY_TRACE("ZY_SKET_add_extracted_objects");
    if (made_count) *made_count = 0;
    if (made) *made = nullptr;
    int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew);
    if (e == 0 && count <= 0) e = ::zy::arg_code(2);
    if (!objects) e = ::zy::arg_code(3);
    if (option < 0 || option > 2) e = ::zy::arg_code(4);
    if (!made_count) e = 1105013;
    if (!made) e = 1105014;
    if (e) return e;
    ZY_TRY {
        int first = 0, points = 0;
        for (int i = 0; i < count && !first; ++i) {
            if (objects[i] == NULL_TAG) first = zy_sket::kErrBadKind;
            else if (SKET_validate_assoc_curve(sketch, objects[i], true)) first = 910031;
            else points += sket_priv_type(objects[i]) == CURVE_point_type;
        }
        if (points > 0 && points < count) return 910025;
        if (first) return first;
        const double tolerances[2] = {srfc1().distance, 0.5};
        std::vector<tag_t> out;
        if (SKET__create_extracted_string(SKET_ask_feature(sketch), count, objects, NULL_TAG, option, tolerances, 1,
                                          false, &out))
            return 910025;
        for (tag_t t : out) SKET_add_assoc_curve(sketch, t);
        ::zy::HostArray<zy_tag_t> arr(out.size());
        std::copy(out.begin(), out.end(), arr.get());
        *made_count = static_cast<int>(out.size());
        *made = arr.release();
        return 0;
    }
    ZY_CATCH;
}
