// Legacy sketch constraints (sketch.h, "Legacy sketches"): the legacy
// sketcher's types made as constraints of the one solver.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/sketch/sketch.h"

using TRX::SketchConGeom;
using TRX::SketchConstraint;

namespace {

constexpr double kLegacyDegree = M_PI / 180.0;

int legacy_type_of(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return o ? o->EntityType() : 0;
}

// The solver kinds a legacy type is made of (a datum and an offset by
// direction; the others one kind).
std::vector<int> legacy_kinds(int legacy_type) {
    switch (legacy_type) {
    case 10: return {SKS::con_fixed, SKS::con_fixed_x, SKS::con_fixed_y};
    case 11: return {SKS::con_horizontal_dim, SKS::con_vertical_dim};
    case 12: return {SKS::con_point_on_curve};
    case 13: return {SKS::con_midpoint};
    case 14: return {SKS::con_horizontal};
    case 15: return {SKS::con_vertical};
    case 16: return {SKS::con_constant_angle, SKS::con_slope};
    case 17: return {SKS::con_constant_length};
    case 18: return {SKS::con_collinear};
    case 19: return {SKS::con_parallel};
    case 20: return {SKS::con_perpendicular};
    case 21: return {SKS::con_equal_length};
    case 22: return {SKS::con_equal_radius};
    case 23: return {SKS::con_tangent};
    default: return {};
    }
}

// The one kind a new constraint of the type is, by its direction and geometry.
int legacy_kind(int legacy_type, int direction, const std::vector<SketchConGeom>& geoms) {
    switch (legacy_type) {
    case 10: return direction == 1 ? SKS::con_fixed_x : direction == 2 ? SKS::con_fixed_y : SKS::con_fixed;
    case 11: return direction == 2 ? SKS::con_vertical_dim : SKS::con_horizontal_dim;
    case 16:
        return !geoms.empty() && legacy_type_of(geoms[0].object) == CURVE_spline_type ? SKS::con_slope
                                                                                       : SKS::con_constant_angle;
    default: {
        const std::vector<int> k = legacy_kinds(legacy_type);
        return k.empty() ? 0 : k[0];
    }
    }
}

// What a constraint of the kind holds for `value`: an offset its distance
// and side, an angle its direction, a length the length.
bool legacy_keep(int kind, double value, std::vector<double>* keep) {
    switch (kind) {
    case SKS::con_horizontal_dim:
    case SKS::con_vertical_dim:
        *keep = {std::fabs(value), value < 0 ? -1.0 : 1.0};
        return true;
    case SKS::con_constant_angle:
    case SKS::con_slope:
        *keep = {std::cos(value * kLegacyDegree), std::sin(value * kLegacyDegree)};
        return true;
    case SKS::con_constant_length:
        *keep = {value};
        return true;
    default:
        return false;
    }
}

bool legacy_same_geoms(const std::vector<SketchConGeom>& a, const std::vector<SketchConGeom>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].object != b[i].object || a[i].where != b[i].where || a[i].index != b[i].index) return false;
    return true;
}

}  // namespace

bool SKET_is_defined_by_points(tag_t spline) { return SKET_ask_defining_count(spline) > 0; }

bool SKET_legacy_geom(tag_t object, int value, SketchConGeom* g) {
    *g = SketchConGeom{object, SKS::where_whole, 0, 0};
    switch (legacy_type_of(object)) {
    case CURVE_point_type:
        return value == 1;
    case CURVE_line_type:
        g->where = value == 1 ? SKS::where_start : SKS::where_end;
        return value == 1 || value == 2;
    case CURVE_arc_type:
        g->where = value == 2 ? SKS::where_start : value == 3 ? SKS::where_end : SKS::where_centre;
        return value >= 2 && value <= 4;
    case CURVE_conic_type:
        g->where = value == 1 ? SKS::where_centre : SKS::where_start;
        return value == 1 || value == 2;
    case CURVE_spline_type:
        if (SKET_is_defined_by_points(object)) {
            if (value < 1 || value % 2 == 0 || (value - 1) / 2 >= SKET_ask_defining_count(object)) return false;
            g->where = SKS::where_defining;
            g->index = (value - 1) / 2;
            return true;
        }
        g->where = value == 1 ? SKS::where_start : SKS::where_end;
        return value == 1 || value == 2;
    default:
        return false;
    }
}

int SKET_create_legacy_con(tag_t sketch, int legacy_type, const std::vector<SketchConGeom>& geoms, int direction,
                           double value) {
    if (!SKET_ask_sketch(sketch)) ERROR_raise("sketch", __LINE__, SKET_ERR_refused, "no sketch %u", sketch);
    const int kind = legacy_kind(legacy_type, direction, geoms);
    if (!kind) return 0;
    std::vector<double> keep;
    const bool holds_value = legacy_keep(kind, value, &keep);
    if (holds_value && !std::isfinite(value)) return 0;
    try {
        if (SKET_con_exist(sketch, kind, geoms)) return 0;
        // A slope is kept by the spline's fit: no equation to check.
        if (kind != SKS::con_slope && SKET_check_conflict(sketch, kind, geoms)) return 0;
    } catch (const TRX::Error::Exception&) {
        return 0;  // geometry the constraint cannot take
    }
    const tag_t con = SKET_create_constraint(sketch, kind, geoms);
    if (holds_value) {
        auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(con));
        OM_note_modify(k);
        k->keep = keep;
    }
    return 1;
}

int SKET_delete_legacy_cons(tag_t sketch, int legacy_type, const std::vector<SketchConGeom>& geoms, bool all) {
    const std::vector<int> kinds = legacy_kinds(legacy_type);
    int deleted = 0;
    for (tag_t c : SKET_ask_constraints(sketch)) {
        const auto* k = OM_cast<SketchConstraint>(TAG_ask_pointer_of_tag(c));
        // A legacy dimension's constraint is its dimension's, not an offset.
        if (!k || k->dimension || std::find(kinds.begin(), kinds.end(), k->type) == kinds.end()) continue;
        if (!all && !legacy_same_geoms(k->geoms, geoms)) continue;
        SKET_remove_con(sketch, c);
        ++deleted;
    }
    return deleted;
}
