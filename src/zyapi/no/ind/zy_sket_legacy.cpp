// Legacy sketches: the legacy sketcher's settings, constraints, dimensions
// and solve (zy_sket.h, "Legacy sketches").
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/centerline.h"
#include "host/curve/curve.h"
#include "host/drafting/drafting.h"
#include "host/exp/exp.h"
#include "host/legacy/legacy_sketch.h"
#include "host/part/part.h"
#include "host/sketch/sketch.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_modl_exp.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"
#include "zy_text_internal.h"

namespace {

constexpr int kLegacyNewActive = 875290;
constexpr int kLegacyBadLabel = 875114;
constexpr int kLegacyBadOrientation = 875115;
constexpr int kLegacyBadDisplay = 875116;
constexpr int kLegacyBadFormat = 875117;
constexpr int kLegacyBadDistance = 875118;
constexpr int kLegacyBadAngle = 875119;
constexpr int kLegacyNotActive = 910013;
constexpr int kLegacyRefused = 910014;
constexpr int kLegacyNotByPoints = 910015;
constexpr int kLegacyFailed = 875051;
constexpr int kLegacyDimType = 910002;
constexpr int kLegacyNoMember = 910003;
constexpr int kLegacyAnnotation = 910004;
constexpr int kLegacyNotOnDrawing = 910005;
constexpr int kLegacyCodeNotTaken = 910006;
constexpr int kLegacyUnknownCode = 910007;
constexpr int kLegacyNothingMade = 910008;
// The host's comparison of tolerances: equal within this.
constexpr double kLegacyEqual = 1e-10;

int legacy_object_type(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o ? o->EntityType() : 0;
}

bool legacy_new_style_active() {
    const tag_t active = SKET_ask_active_sketch();
    return active && SKET_ask_sketch_type(active) == SKET_new_subtype;
}

// --- Constraints --------------------------------------------------------------------------

// What a legacy constraint type takes: how many objects, which of them
// carry a position, whether a kind and a text follow.
struct LegacyShape {
    int objects = 0;
    int positioned = 0;  // the first `positioned` objects carry positions
    bool kind = false;
    bool text = false;
};
LegacyShape legacy_shape(int type) {
    switch (type) {
    case 10: return {1, 1, true, false};
    case 11: return {2, 2, true, true};
    case 12:
    case 13: return {2, 1, false, false};
    case 14:
    case 15: return {1, 0, false, false};
    case 16: return {1, 1, false, true};
    case 17: return {1, 0, false, true};
    case 23: return {2, 2, false, false};
    default: return {2, 0, false, false};  // 18 to 22
    }
}

bool legacy_is_curve(int type) {
    return type == CURVE_point_type || type == CURVE_line_type || type == CURVE_arc_type ||
           type == CURVE_conic_type || type == CURVE_spline_type;
}

// The kinds of the type's objects (1105005 for a wrong one).
int legacy_check_kinds(int type, const tag_t* objects) {
    const int a = legacy_object_type(objects[0]);
    const int b = legacy_shape(type).objects > 1 ? legacy_object_type(objects[1]) : 0;
    const auto is_line = [](int t) { return t == CURVE_line_type; };
    const auto is_arc = [](int t) { return t == CURVE_arc_type; };
    const auto is_round = [](int t) { return t == CURVE_arc_type || t == CURVE_spline_type; };
    bool ok = false;
    switch (type) {
    case 10: ok = legacy_is_curve(a); break;
    case 11: ok = legacy_is_curve(a) && legacy_is_curve(b); break;
    case 12:
    case 13: ok = legacy_is_curve(a) && (is_line(b) || is_arc(b)); break;
    case 14:
    case 15:
    case 17: ok = is_line(a); break;
    case 16: ok = is_line(a) || a == CURVE_spline_type; break;
    case 18:
    case 19:
    case 20:
    case 21: ok = is_line(a) && is_line(b); break;
    case 22: ok = is_arc(a) && is_arc(b); break;
    case 23: ok = (is_line(a) && is_round(b)) || (is_round(a) && (is_line(b) || is_round(b))); break;
    default: break;
    }
    return ok ? 0 : ::zy::arg_code(2);
}

}  // namespace

// The host value of a legacy position code on an object: 0 (*value), 1105005
// for an object that takes no position, 1105007 for a code it refuses,
// 910015 for a spline that the type needs kept by points.
ZY_INTERNAL int ZY_SKET__check_legacy_position(int type, zy_tag_t object, int code, int* value) {
    const int object_type = legacy_object_type(object);
    const int refused = ::zy::arg_code(4);
    switch (object_type) {
    case CURVE_point_type:
        if (code != 1) return refused;
        *value = 1;
        return 0;
    case CURVE_line_type:
        if (code != 1 && code != 2) return refused;
        *value = code;
        return 0;
    case CURVE_arc_type: {
        // The centre of a full circle only: an open arc is held by its ends.
        const auto* arc = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(object));
        const bool closed = arc && std::fabs(arc->end_angle - arc->start_angle) >= 2 * M_PI - 1e-9;
        if (code != 1 && code != 2 && !(code == 3 && closed)) return refused;
        *value = code + 1;
        return 0;
    }
    case CURVE_conic_type: {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        if (code != 1 && !(code == 2 && o->EntitySubtype() != CURVE_conic_ellipse)) return refused;
        *value = code;
        return 0;
    }
    case CURVE_spline_type:
        if (SKET_is_defined_by_points(object)) {
            if (code < 1) return refused;
            *value = 2 * code - 1;
            return 0;
        }
        if (type == 16 || type == 23) return kLegacyNotByPoints;
        if (code != 1 && code != 2) return refused;
        *value = code;
        return 0;
    default:
        return ::zy::arg_code(2);
    }
}

namespace {

// The checks and geometry of a legacy constraint on the objects at the
// positions (L1 and L2 share them): 0 (*geoms), or the code.
int legacy_geoms(tag_t sketch, int type, const tag_t* objects, const int* positions,
                 std::vector<TRX::SketchConGeom>* geoms) {
    const LegacyShape shape = legacy_shape(type);
    for (int i = 0; i < shape.objects; ++i)
        if (objects[i] == NULL_TAG || !TAG_ask_pointer_of_tag(objects[i])) return ::zy::arg_code(2);
    if (const int e = legacy_check_kinds(type, objects)) return e;
    for (int i = 0; i < shape.objects; ++i)
        if (!SKET_ask_is_member_of_sketch(sketch, objects[i])) return kLegacyNoMember;
    if (shape.positioned && !positions) return ::zy::arg_code(4);
    geoms->clear();
    for (int i = 0; i < shape.objects; ++i) {
        TRX::SketchConGeom g{objects[i], SKS::where_whole, 0, 0};
        const bool positioned = i < shape.positioned;
        if (positioned) {
            int value = 0;
            if (const int e = ZY_SKET__check_legacy_position(type, objects[i], positions[i], &value)) return e;
            // Lines hold an angle, and curves a tangency, whole.
            const bool whole = type == 23 || (type == 16 && legacy_object_type(objects[i]) == CURVE_line_type);
            if (!whole && !SKET_legacy_geom(objects[i], value, &g)) return ::zy::arg_code(4);
        }
        geoms->push_back(g);
    }
    return 0;
}

// The value of an expression text: made, read and deleted again.
int legacy_text_value(const char* text, double* value) {
    zy_tag_t exp = NULL_TAG;
    if (const int e = ZY_MODL_create_exp_tag(text, &exp)) return e;
    *value = EXP::ask_value(exp);
    ZY_MODL_delete_exp_tag(exp);
    return 0;
}

// The host's status as the export's result.
int legacy_status_code(int status) { return status == 1 ? 0 : status == 0 ? kLegacyRefused : kLegacyFailed; }

int legacy_create(tag_t sketch, int type, const tag_t* objects, int kind, const int* positions, const char* text) {
    std::vector<TRX::SketchConGeom> geoms;
    if (const int e = legacy_geoms(sketch, type, objects, positions, &geoms)) return e;
    const LegacyShape shape = legacy_shape(type);
    if (shape.kind && (kind < 1 || kind > 3)) return ::zy::arg_code(3);
    return UNDO_run_all_or_nothing([&] {
        double value = 0;
        if (shape.text)
            if (const int e = legacy_text_value(text, &value)) return e;
        if (type == 11 && kind == 3) {
            const int first = SKET_create_legacy_con(sketch, type, geoms, 1, value);
            if (first != 1) return legacy_status_code(first);
            return legacy_status_code(SKET_create_legacy_con(sketch, type, geoms, 2, value));
        }
        return legacy_status_code(SKET_create_legacy_con(sketch, type, geoms, kind, value));
    });
}

// --- Dimensions ---------------------------------------------------------------------------

// A linear position code and value as a dimension record.
int legacy_linear_record(tag_t object, int code, int value, ZY_SKET_dim_object_t* r) {
    const int type = legacy_object_type(object);
    *r = ZY_SKET_dim_object_t{object, 1, 0};
    switch (code) {
    case 1:
        r->assoc_value = value == 1 ? 0 : 1;
        return 0;
    case 2:
        if (type != CURVE_arc_type) return kLegacyCodeNotTaken;
        r->assoc_type = 2;
        return 0;
    case 3: {
        if (type != CURVE_arc_type) return kLegacyCodeNotTaken;
        const int along = std::clamp(value, 0, 100);
        if (along != 0 && along != 100) return kLegacyNothingMade;
        r->assoc_value = along == 0 ? 0 : 1;
        return 0;
    }
    case 4: {
        if (type != CURVE_spline_type) return kLegacyCodeNotTaken;
        const int count = SKET_ask_defining_count(object);
        if (count > 0) {
            r->assoc_type = 4;
            r->assoc_value = value < 2 ? 1 : std::min(value, count);
        } else {
            r->assoc_value = value < 2 ? 0 : 1;
        }
        return 0;
    }
    default:
        return kLegacyUnknownCode;
    }
}

int legacy_dimension(int type, const tag_t* objects, const int* codes, const int* values, const double origin[3],
                     char* name, tag_t* dimension) {
    const bool linear = type == 1 || type == 2 || type == 3 || type == 5;
    const bool circular = type == 6 || type == 7;
    const tag_t sketch = SKET_ask_active_sketch();
    const int count = circular ? 1 : 2;
    for (int i = 0; i < count; ++i)
        if (!sketch || !SKET_ask_is_member_of_sketch(sketch, objects[i])) return kLegacyNoMember;
    ZY_SKET_dim_object_t records[2];
    if (linear) {
        if (type == 5 && legacy_object_type(objects[0]) != CURVE_line_type) return zy_sket::kErrBadKind;
        for (int i = 0; i < 2; ++i) {
            const int t = legacy_object_type(objects[i]);
            if (t == ANN_dimension_type || t == 25) return kLegacyAnnotation;
        }
        if (DWG_ask_current_drawing())
            for (int i = 0; i < 2; ++i)
                if (!DWG_is_object_on_drawing(objects[i])) return kLegacyNotOnDrawing;
        for (int i = 0; i < 2; ++i) {
            // The perpendicular's line counts whole.
            if (type == 5 && i == 0) {
                records[0] = ZY_SKET_dim_object_t{objects[0], 3, 0};
                continue;
            }
            if (const int e = legacy_linear_record(objects[i], codes[i], values[i], &records[i])) return e;
        }
    } else if (circular) {
        if (legacy_object_type(objects[0]) != CURVE_arc_type) return zy_sket::kErrBadKind;
        records[0] = records[1] = ZY_SKET_dim_object_t{objects[0], 3, 0};
    } else {
        for (int i = 0; i < 2; ++i)
            if (legacy_object_type(objects[i]) != CURVE_line_type) return zy_sket::kErrBadKind;
        records[0] = ZY_SKET_dim_object_t{objects[0], 3, 0};
        records[1] = ZY_SKET_dim_object_t{objects[1], 3, 0};
    }
    ANN_ASSOC_object_s assoc[2];
    for (int i = 0; i < 2; ++i)
        if (const int e = zy_sket::dim_assoc(records[i], &assoc[i])) return e;
    const int subtype = type == 6 ? DIM_subtype_radius
                        : type == 7 ? DIM_subtype_diameter
                        : type == 8 ? DIM_subtype_angular_minor
                                    : type;
    return UNDO_run_all_or_nothing([&] {
        tag_t dim = NULL_TAG, con = NULL_TAG;
        if (SKET_create_dim(sketch, subtype, assoc, origin, &dim, &con, true) || !dim) return kLegacyNothingMade;
        const tag_t exp = SKET_ask_exp_of_dim(dim);
        if (name && name[0]) {
            TRX::UString text;
            ZY_TEXT__to_ustring(text, name);
            if (const int e = EXP_rename_exp(exp, text)) return e;
        }
        SKET_solve(sketch);
        if (name && !name[0]) {
            const TRX::EXP_expression* e = EXP::of_tag(exp);
            const std::string n = e ? e->name : std::string();
            const size_t len = std::min(n.size(), static_cast<size_t>(ZY_SKET_LEGACY_TEXT_SIZE - 1));
            std::memcpy(name, n.data(), len);
            name[len] = '\0';
        }
        *dimension = dim;
        return 0;
    });
}

}  // namespace

// --- Settings -----------------------------------------------------------------------------

ZY_API(cpe) int ZY_SKET_ask_legacy_preferences(double* angle_tolerance, double* distance_tolerance,
                                               char name_prefix[ZY_SKET_LEGACY_TEXT_SIZE], int orientation[2],
                                               int display[3], double* char_size, int* decimal_places, int* format,
                                               int* label) {
    ZY_TRACE("ZY_SKET_ask_legacy_preferences");
    ZY_CHECK_INIT();
    if (legacy_new_style_active()) return kLegacyNewActive;
    void* outs[] = {angle_tolerance, distance_tolerance, name_prefix, orientation, display,
                    char_size,       decimal_places,     format,      label};
    for (int i = 0; i < 9; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 1);
    ZY_TRY {
        const LEGACY_SKETCH_prefs_s& p = LEGACY_SKETCH_ask_prefs();
        *angle_tolerance = p.angle_tolerance;
        *distance_tolerance = p.distance_tolerance;
        const size_t n = std::min(p.name_prefix.size(), static_cast<size_t>(ZY_SKET_LEGACY_TEXT_SIZE - 1));
        std::memcpy(name_prefix, p.name_prefix.data(), n);
        name_prefix[n] = '\0';
        std::copy(p.orientation, p.orientation + 2, orientation);
        std::copy(p.display, p.display + 3, display);
        *char_size = p.char_size;
        *decimal_places = p.decimal_places;
        *format = p.format;
        *label = p.label;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_set_legacy_preferences(const int mask[9], double angle_tolerance, double distance_tolerance,
                                               const char* name_prefix, const int orientation[2], const int display[3],
                                               double char_size, int decimal_places, int format, int label) {
    ZY_TRACE("ZY_SKET_set_legacy_preferences");
    ZY_CHECK_INIT();
    if (legacy_new_style_active()) return kLegacyNewActive;
    ZY_CHECK_ARG(mask != nullptr, 1);
    ZY_TRY {
        // Each item on its own, in order: what came before a refusal stays.
        LEGACY_SKETCH_prefs_s p = LEGACY_SKETCH_ask_prefs();
        const auto store = [&] { LEGACY_SKETCH_set_prefs(p); };
        const int code = [&]() -> int {
            if (mask[0]) {
                if (!(angle_tolerance >= -kLegacyEqual && angle_tolerance <= 20 + kLegacyEqual)) return kLegacyBadAngle;
                p.angle_tolerance = std::clamp(angle_tolerance, 0.0, 20.0);
                store();
            }
            if (mask[1]) {
                if (!(distance_tolerance >= -kLegacyEqual) || !std::isfinite(distance_tolerance)) return kLegacyBadDistance;
                p.distance_tolerance = std::max(distance_tolerance, 0.0);
                store();
            }
            if (mask[2]) {
                if (!name_prefix || !std::memchr(name_prefix, '\0', ZY_SKET_LEGACY_TEXT_SIZE)) return ::zy::arg_code(4);
                p.name_prefix = name_prefix;
                store();
            }
            if (mask[3]) {
                if (!orientation) return ::zy::arg_code(5);
                for (int i = 0; i < 2; ++i)
                    if (orientation[i] != 1 && orientation[i] != 2) return kLegacyBadOrientation;
                const bool changed = !std::equal(orientation, orientation + 2, p.orientation);
                std::copy(orientation, orientation + 2, p.orientation);
                store();
                // The work coordinate system stands on the active sketch again.
                const tag_t active = SKET_ask_active_sketch();
                if (changed && active && CONTEXT_ask_work_part()) {
                    const KN::Frame f = SKET_ask_frame(active);
                    const double rows[9] = {f.x[0], f.x[1], f.x[2], f.y[0], f.y[1], f.y[2], f.z[0], f.z[1], f.z[2]};
                    zy_sket::put_wcs(f.origin, rows);
                }
            }
            if (mask[4]) {
                if (!display) return ::zy::arg_code(6);
                for (int i = 0; i < 3; ++i)
                    if (display[i] != 1 && display[i] != 2) return kLegacyBadDisplay;
                std::copy(display, display + 3, p.display);
                store();
            }
            if (mask[5]) {
                p.char_size = std::isfinite(char_size) && char_size >= 0 ? char_size : 0.125;
                store();
            }
            if (mask[6]) {
                p.decimal_places = std::clamp(decimal_places, 0, 9);
                store();
            }
            if (mask[7]) {
                if (format < 1 || format > 4) return kLegacyBadFormat;
                p.format = format;
                store();
            }
            if (mask[8]) {
                if (label < 1 || label > 3) return kLegacyBadLabel;
                const bool changed = label != p.label;
                p.label = label;
                store();
                // Every legacy sketch's dimensions of the work part take the new label.
                if (changed && CONTEXT_ask_work_part())
                    for (tag_t t : OM_ask_part_objects_of_class(CONTEXT_ask_work_part(), SKET_sketch::ThisClassId()))
                        if (SKET_ask_sketch_type(t) == SKET_legacy_subtype) SKET_retext_dims(t);
            }
            return 0;
        }();
        if (code) return code;
        const zy_sket::Session& s = zy_sket::session();
        if (s.open && SKET_ask_sketch(s.sketch)) SKET_set_active_sketch(s.sketch);
        return 0;
    }
    ZY_CATCH;
}

// --- Constraints, dimensions and the solve ------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SKET_create_legacy_constraint(int type, const zy_tag_t objects[], ...) {
    ::zy::TraceScope zy_claim_("ZY_SKET_create_legacy_constraint", false);
    ZY_CHECK_INIT();
    const zy_sket::Session& s = zy_sket::session();
    if (!s.open || !SKET_ask_sketch(s.sketch) || SKET_ask_active_sketch() != s.sketch) return kLegacyNotActive;
    if (type < 10 || type > 23) return ::zy::arg_code(1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    // What follows the objects, as far as the type uses it.
    const LegacyShape shape = legacy_shape(type);
    int kind = 0;
    const int* positions = nullptr;
    const char* text = nullptr;
    va_list rest;
    va_start(rest, objects);
    if (shape.kind) kind = va_arg(rest, int);
    if (shape.positioned) positions = va_arg(rest, const int*);
    if (shape.text) text = va_arg(rest, const char*);
    va_end(rest);
    if (shape.text && !text) return ::zy::arg_code(3 + shape.kind + (shape.positioned > 0));
    ZY_TRY {
        return legacy_create(s.sketch, type, objects, kind, positions, text);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_delete_legacy_constraint(int type, const zy_tag_t objects[], const int positions[], int all) {
    ZY_TRACE("ZY_SKET_delete_legacy_constraint");
    ZY_CHECK_INIT();
    const zy_sket::Session& s = zy_sket::session();
    if (!s.open || !SKET_ask_sketch(s.sketch)) return kLegacyNotActive;
    if (SKET_ask_sketch_type(s.sketch) == SKET_new_subtype) return kLegacyNewActive;
    if (type < 10 || type > 23) return ::zy::arg_code(1);
    if (!all) ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        std::vector<TRX::SketchConGeom> geoms;
        if (!all)
            if (const int e = legacy_geoms(s.sketch, type, objects, positions, &geoms)) return e;
        // A single deletion is exact: the datum's and the offset's
        // directions are all deleted with their geometry.
        return UNDO_run_all_or_nothing([&] {
            const int deleted = SKET_delete_legacy_cons(s.sketch, type, geoms, all != 0);
            return deleted == 0 && !all ? kLegacyFailed : 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SKET_create_legacy_dimension(int type, const zy_tag_t objects[2], const int codes[2],
                                                             const int values[2], const double origin[3],
                                                             char name[ZY_SKET_LEGACY_TEXT_SIZE],
                                                             zy_tag_t* dimension) {
    ::zy::TraceScope zy_claim_("ZY_SKET_create_legacy_dimension", false);
    ZY_CHECK_INIT();
    if (!(type >= 1 && type <= 8 && type != 4)) return kLegacyDimType;
    ZY_CHECK_ARG(objects != nullptr, 2);
    const bool linear = type <= 5;
    ZY_CHECK_ARG(!linear || codes != nullptr, 3);
    ZY_CHECK_ARG(!linear || values != nullptr, 4);
    ZY_CHECK_ARG(origin != nullptr && std::isfinite(origin[0]) && std::isfinite(origin[1]) && std::isfinite(origin[2]), 5);
    ZY_CHECK_ARG(!name || std::memchr(name, '\0', ZY_SKET_LEGACY_TEXT_SIZE), 6);
    ZY_CHECK_ARG(dimension != nullptr, 7);
    ZY_TRY {
        return legacy_dimension(type, objects, codes, values, origin, name, dimension);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SKET_update_legacy_sketch(zy_tag_t sketch) {
    ::zy::TraceScope zy_claim_("ZY_SKET_update_legacy_sketch", false);
    ZY_CHECK_INIT();
    if (!SKET_ask_sketch(sketch)) return zy_sket::kErrBadKind;
    ZY_TRY {
        SKET_solve(sketch);
        int status = 0, count = 0;
        SKET_ask_status(sketch, &status, &count);
        return status;
    }
    ZY_CATCH;
}
