// Lines and arcs by constraints: the creation record and its translation
// into the host's recipe, create, edit, the inquiries, the nineteen
// builders and the equality tests of two lines and of two arcs within fixed
// tolerances.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/curve/evaluator.h"
#include "host/curve/line_arc.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
constexpr double kLineArcDistance2 = 1e-20;  // squared distance of points and axes
constexpr double kLineArcValue = 1e-10;      // radius and parameter limits

using LineArcEval = std::unique_ptr<ZY_CURVE_struct_s, void (*)(ZY_CURVE_struct_s*)>;
LineArcEval line_arc_eval(zy_tag_t curve) { return LineArcEval(EVC_initialize(curve), EVC_free); }

bool line_arc_apart(const double* a, const double* b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return !(dx * dx + dy * dy + dz * dz <= kLineArcDistance2);
}

// The conic data of an evaluator of `type`, else the kernel's code.
KN::ConicData line_arc_data(const LineArcEval& e, EVC_curve_type_t type) {
    if (e->type != type) ERROR_raise("zy_curve_line_arc", __LINE__, KN_ERR_not_this_kind, "not a %s", type == EVC_line ? "line" : "arc");
    return KN::ask_conic(e->curve);
}
}  // namespace

// Both tests catch host failures at their edge and return their code (no
// exception may cross the C boundary), and free their evaluators.
ZY_API(cp) int ZY_CURVE_LINE_ARC__is_line_equal(zy_tag_t line1, zy_tag_t line2) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_CURVE_LINE_ARC__is_line_equal");
    ZY_TRY {
        LineArcEval e1 = line_arc_eval(line1), e2 = line_arc_eval(line2);
        const KN::ConicData a = line_arc_data(e1, EVC_line), b = line_arc_data(e2, EVC_line);
        double s1[3], s2[3], t1[3], t2[3];
        KN::evaluate(e1->curve, a.range.start, 0, s1);
        KN::evaluate(e2->curve, b.range.start, 0, s2);
        KN::evaluate(e1->curve, a.range.end, 0, t1);
        KN::evaluate(e2->curve, b.range.end, 0, t2);
        if (line_arc_apart(s1, s2) || line_arc_apart(t1, t2) || line_arc_apart(a.frame.x, b.frame.x)) return 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_LINE_ARC__is_arc_equal(zy_tag_t arc1, zy_tag_t arc2) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_CURVE_LINE_ARC__is_arc_equal");
    ZY_TRY {
        LineArcEval e1 = line_arc_eval(arc1), e2 = line_arc_eval(arc2);
        const KN::ConicData a = line_arc_data(e1, EVC_arc), b = line_arc_data(e2, EVC_arc);
        if (!(std::fabs(a.r1 - b.r1) <= kLineArcValue) || !(std::fabs(a.range.start - b.range.start) <= kLineArcValue) ||
            !(std::fabs(a.range.end - b.range.end) <= kLineArcValue))
            return 1;
        if (line_arc_apart(a.frame.origin, b.frame.origin) || line_arc_apart(a.frame.x, b.frame.x) ||
            line_arc_apart(a.frame.y, b.frame.y))
            return 1;
        return 0;
    }
    ZY_CATCH;
}

// --- The record and the recipe ------------------------------------------------------

namespace {
// Record constraint types as host kinds.
constexpr int kLineArcHostKind[8] = {ABC_kind_point,  ABC_kind_tangent, ABC_kind_other,  ABC_kind_angle,
                                     ABC_kind_along_x, ABC_kind_along_y, ABC_kind_along_z, ABC_kind_radius};
constexpr const char* kLineArcUndoName = "ZY CURVE create line_arc object";
constexpr int kLineArcNoneRole = -1;
}  // namespace

ZY_INTERNAL void ZY_CURVE__init_associative_data(ZY_CURVE_line_arc_data_t* data) {
    if (!data) return;
    data->curve_type = -1;
    for (ZY_CURVE_line_arc_constraint_t& c : data->constraints) {
        c.constraint_type = -1;
        c.point_role = 0;
        c.object = NULL_TAG;
        c.value = 0.0;
        c.help_data.help_type = 0;
        c.help_data.help_point[0] = c.help_data.help_point[1] = c.help_data.help_point[2] = 0.0;
        c.help_data.parameter = 0.5;
    }
    for (ZY_CURVE_line_arc_limit_t* l : {&data->start_limit, &data->end_limit}) {
        l->limit_type = 0;
        l->value = 0.0;
        l->object = NULL_TAG;
        l->help_data.help_type = 0;
        l->help_data.help_point[0] = l->help_data.help_point[1] = l->help_data.help_point[2] = 0.0;
        l->help_data.parameter = 0.0;
    }
    data->support_plane = NULL_TAG;
    data->plane_flag = 0;
    data->plane_mode = 0;
    data->associative = 1;
}

namespace {
// A limit of the record into the recipe (`none_kind` for type 0 at the end).
int line_arc_limit(const ZY_CURVE_line_arc_limit_t& in, ABC_limit_s* out, bool is_end) {
    switch (in.limit_type) {
        case 0:
            if (is_end) out->kind = ABC_limit_none;
            return 0;
        case 1:
            out->kind = ABC_limit_value;
            out->value = in.value;
            ABC_convert_real_2_string(in.value, &out->text);
            return 0;
        case 2:
            out->kind = ABC_limit_object;
            out->object = in.object;
            if (in.help_data.help_type == 2) {
                double t = 0;
                if (ABC_point_param(in.object, true, in.help_data.help_point, &t)) out->parameter = t;
            } else if (in.help_data.help_type == 1) {
                out->parameter = in.help_data.parameter;
            }
            return 0;
    }
    return ABC_ERR_bad_limit;
}

// The recipe's limit values again from the record, whatever their types.
void line_arc_limit_values(const ZY_CURVE_line_arc_data_t& d, CURVE_ABC_create_data_s* r) {
    r->start_limit.value = d.start_limit.value;
    r->end_limit.value = d.end_limit.value;
}
}  // namespace

ZY_INTERNAL int ZY_CURVE__build_line_arc_recipe(const ZY_CURVE_line_arc_data_t* data, CURVE_ABC_create_data_s* recipe,
                                                SO_update_option_t update_option) {
    const ZY_CURVE_line_arc_data_t& d = *data;
    ABC_init_recipe_data(recipe);
    ABC_common_init_recipe_data(recipe);
    if (d.curve_type == 0) {
        recipe->curve_type = 0;
        recipe->arc_subtype = 2;
    } else if (d.curve_type == 1 && (d.arc_subtype == 0 || d.arc_subtype == 1)) {
        recipe->curve_type = 1;
        recipe->arc_subtype = d.arc_subtype;
    } else {
        return ABC_ERR_bad_curve_type;
    }
    recipe->constraints.clear();
    bool radius_seen = false;
    for (int i = 0; i < 3; ++i) {
        const ZY_CURVE_line_arc_constraint_t& c = d.constraints[i];
        if (d.curve_type == 0 && i == 2) continue;
        if (d.curve_type == 1 && d.arc_subtype == 1 && i == 2 && !radius_seen) continue;
        if (i < 2 && c.constraint_type == 7) radius_seen = true;
        ABC_constraint_s k;
        ABC_init_constraint(&k);
        if (c.constraint_type < 0 || c.constraint_type > 7) return ABC_ERR_bad_constraint;
        k.kind = kLineArcHostKind[c.constraint_type];
        k.object = c.object;
        if (c.object && RM_ask_entity_type(c.object) == ZY_point_type)
            k.object = POINT_create_extract(c.object, update_option, c.object, 0);
        k.value = c.value;
        ABC_convert_real_2_string(c.value, &k.text);
        k.role = k.solve_role = c.point_role;
        k.flag = false;
        if (c.help_data.help_type == 2) {
            std::memcpy(k.help_point, c.help_data.help_point, sizeof k.help_point);
            k.help_type = ABC_help_point;
        } else if (c.help_data.help_type == 1) {
            double p[3];
            LineArcEval e = line_arc_eval(c.object);
            const KN::Range limits = KN::ask_range(e->curve);
            KN::evaluate(e->curve, limits.start + (limits.end - limits.start) * c.help_data.parameter, 0, p);
            std::memcpy(k.help_point, p, sizeof p);
            k.help_type = ABC_help_point;
            if (k.kind == ABC_kind_tangent) {
                k.help_type = ABC_help_tangent;
                std::memcpy(k.tangent_point, p, sizeof p);
            }
        } else {
            k.help_type = ABC_help_none;
        }
        k.on_support = d.support_plane != NULL_TAG;
        recipe->constraints.push_back(k);
        // The end a tangent fixes also lies on its object.
        if (k.kind == ABC_kind_tangent && c.point_role != 2) {
            ABC_constraint_s on = k;
            on.kind = ABC_kind_point;
            recipe->constraints.push_back(on);
        }
    }
    if (const int rc = line_arc_limit(d.start_limit, &recipe->start_limit, false)) return rc;
    if (const int rc = line_arc_limit(d.end_limit, &recipe->end_limit, true)) return rc;
    recipe->associative = d.associative == 1;
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(recipe->matrix, identity, sizeof identity);
    recipe->point[0] = recipe->point[1] = recipe->point[2] = 0;
    recipe->objects[0] = recipe->objects[1] = recipe->objects[2] = NULL_TAG;
    if (d.support_plane && !ABC_process_presel_face_for_support_plane(recipe, d.support_plane))
        return ABC_ERR_bad_support;
    recipe->plane_flag = d.plane_flag;
    recipe->plane_mode = d.plane_mode == 1;
    if (!recipe->has_plane) {
        if (const int rc = ABC_infer_plane(recipe, 0, 0)) {
            line_arc_limit_values(d, recipe);
            return rc;
        }
    }
    if (recipe->curve_type == 1 && recipe->arc_subtype == 1)
        for (ABC_constraint_s& k : recipe->constraints) k.role = k.role == 3 ? 0 : k.role == 0 ? 1 : k.role;
    recipe->solve = true;
    line_arc_limit_values(d, recipe);
    return ABC_get_solved_geom(recipe);
}

namespace {
// Create and edit: the recipe under the undo mark, rolled back on failure.
template <class F>
int line_arc_under_mark(const ZY_CURVE_line_arc_data_t* data, F made) {
    return zy::curve_under_mark(1, kLineArcUndoName, "zy_curve_line_arc", [&]() -> int {
        CURVE_ABC_create_data_s recipe;
        if (const int rc = ZY_CURVE__build_line_arc_recipe(data, &recipe, SO_update_within_modeling)) return rc;
        return made(recipe);
    });
}
}  // namespace

ZY_API(cp) int ZY_CURVE_create_line_arc(const ZY_CURVE_line_arc_data_t* data, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_line_arc");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(data != nullptr, 1);
        ZY_CHECK_ARG(feature != nullptr, 2);
        tag_t made = NULL_TAG;
        const int rc = line_arc_under_mark(data, [&](CURVE_ABC_create_data_s& recipe) -> int {
            if (const int code = ABC_create_curve_and_frec(&recipe, CONTEXT_ask_work_part(), 1, nullptr, nullptr, &made))
                return code;
            if (recipe.support_plane) ABC_remove_obj_from_graphics(recipe.support_plane);
            return 0;
        });
        if (rc == 0) *feature = made;
        return rc;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_edit_line_arc(zy_tag_t feature, const ZY_CURVE_line_arc_data_t* data) {
    ZY_TRACE("ZY_CURVE_edit_line_arc");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(data != nullptr, 2);
        return line_arc_under_mark(data, [&](CURVE_ABC_create_data_s& recipe) -> int {
            recipe.feature = feature;
            if (const int code = ABC_edit_curve_and_frec(&recipe, CONTEXT_ask_work_part(), 1, nullptr, nullptr)) return code;
            UPDATE_do_update();  // what reads its output follows
            return 0;
        });
    }
    ZY_CATCH_LEVEL(0);
}

namespace {
// The line or arc feature of a tag: 0, 1105004 (no feature object) or 875004.
int line_arc_feature(zy_tag_t feature, const FEAT_record** f) {
    if (!CM_ask_object_of_eid(feature)) return ZY_ERR_ARG_1;
    *f = ABC_ask_parms_of_frec(feature);
    return *f ? 0 : ABC_ERR_not_abc_feature;
}
}  // namespace

// Fills at most three constraints; a tangent's added end-point constraint
// is reported with the tangent, not on its own.
ZY_API(cp) int ZY_CURVE_ask_line_arc_data(zy_tag_t feature, ZY_CURVE_line_arc_data_t* data) {
    ZY_TRACE("ZY_CURVE_ask_line_arc_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        const FEAT_record* f = nullptr;
        if (const int rc = line_arc_feature(feature, &f)) return rc;
        ZY_CHECK_ARG(data != nullptr, 2);
        data->associative = 1;
        CURVE_ABC_create_data_s recipe;
        ABC_get_recipe_from_parms(*f, &recipe, nullptr, nullptr);
        if (recipe.curve_type == 0 || recipe.curve_type == 1) data->curve_type = recipe.curve_type;
        static const int kBack[9] = {-1, 0, 4, 5, 6, 1, 2, 3, 7};
        std::vector<tag_t> tangents;
        int n = 0, type = -1;
        for (const ABC_constraint_s& k : recipe.constraints) {
            if (n >= 3) break;
            if (k.kind == ABC_kind_point &&
                std::find(tangents.begin(), tangents.end(), k.object) != tangents.end())
                continue;
            if (k.kind >= 1 && k.kind <= 8) type = kBack[k.kind];
            if (k.kind == ABC_kind_tangent) tangents.push_back(k.object);
            ZY_CURVE_line_arc_constraint_t& c = data->constraints[n++];
            c.constraint_type = type;
            c.point_role = k.role;
            c.object = k.object;
            c.value = k.value;
            c.help_data.help_type = 2;
            std::memcpy(c.help_data.help_point, k.help_type == ABC_help_tangent ? k.tangent_point : k.help_point,
                        sizeof c.help_data.help_point);
            for (auto [from, to] : {std::pair{&recipe.start_limit, &data->start_limit}, {&recipe.end_limit, &data->end_limit}}) {
                if (from->kind == ABC_limit_value) {
                    to->limit_type = 1;
                    to->value = from->value;
                } else if (from->kind == ABC_limit_object) {
                    to->limit_type = 2;
                    to->object = from->object;
                } else {
                    to->limit_type = 0;
                }
            }
            data->support_plane = recipe.support_plane;
            data->plane_flag = recipe.plane_flag;
            data->plane_mode = recipe.plane_mode ? 1 : 0;
        }
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_ask_line_arc_output(zy_tag_t feature, zy_tag_t* curve) {
    ZY_TRACE("ZY_CURVE_ask_line_arc_output");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
        const FEAT_record* f = nullptr;
        if (const int rc = line_arc_feature(feature, &f)) return rc;
        ZY_CHECK_ARG(curve != nullptr, 2);
        *curve = ABC_ask_output_curve(*f);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

// --- Builders ---------------------------------------------------------------------------

namespace {
using LineArcLimits = ZY_CURVE_line_arc_limit_p_t*;

void line_arc_set(ZY_CURVE_line_arc_data_t* d, int i, int type, int role, zy_tag_t object) {
    d->constraints[i].constraint_type = type;
    d->constraints[i].point_role = role;
    d->constraints[i].object = object;
}

// A tangent's help data: a null pointer or help_type 0 take the middle.
void line_arc_help(ZY_CURVE_line_arc_constraint_t* c, const ZY_CURVE_line_arc_help_data_t* help) {
    if (!help || help->help_type == 0) {
        c->help_data.help_type = 1;
        c->help_data.parameter = 0.5;
    } else {
        c->help_data = *help;
    }
}
// The help of tangent `i` of an array (a null array: null elements).
const ZY_CURVE_line_arc_help_data_t* line_arc_help_at(ZY_CURVE_line_arc_help_data_p_t* help, int i) {
    return help ? help[i] : nullptr;
}

// Limits, support, associativity, then the creation.
int line_arc_finish(ZY_CURVE_line_arc_data_t* d, LineArcLimits limits, zy_tag_t support, unsigned char assoc,
                    zy_tag_t* feature, zy::LineArcCreate create = ZY_CURVE_create_line_arc) {
    if (limits) {
        for (int i = 0; i < 2; ++i)
            if (limits[i] && limits[i]->limit_type == 2 && limits[i]->object == NULL_TAG) return ZY_ERR_ARG_3;
        if (limits[0]) d->start_limit = *limits[0];
        if (limits[1]) d->end_limit = *limits[1];
    }
    d->support_plane = support;
    d->associative = assoc;
    return create(d, feature);
}

ZY_CURVE_line_arc_data_t line_arc_record(int curve_type, int arc_subtype) {
    ZY_CURVE_line_arc_data_t d;
    std::memset(&d, 0, sizeof d);
    ZY_CURVE__init_associative_data(&d);
    d.curve_type = curve_type;
    d.arc_subtype = arc_subtype;
    return d;
}
}  // namespace

#define ZY_LINE_ARC_BUILDER(name) ZY_TRACE(name); ZY_CHECK_INIT();

int zy::line_arc_point_point(zy_tag_t point1, zy_tag_t point2, ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                             unsigned char assoc, zy_tag_t* feature, zy::LineArcCreate create) {
    if (!point1) return ZY_ERR_ARG_1;
    if (!point2) return ZY_ERR_ARG_2;
    ZY_CURVE_line_arc_data_t d = line_arc_record(0, 0);
    line_arc_set(&d, 0, 0, 0, point1);
    line_arc_set(&d, 1, 0, 1, point2);
    return line_arc_finish(&d, limits, support, assoc, feature, create);
}

ZY_API(cp) int ZY_CURVE_create_line_point_point(zy_tag_t point1, zy_tag_t point2, LineArcLimits limits,
                                                zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_line_point_point")
    ZY_TRY {
        return zy::line_arc_point_point(point1, point2, limits, support, assoc, feature, ZY_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

namespace {
// A line through a point and tangent to a curve, in either order.
int line_arc_point_tangent(zy_tag_t first, zy_tag_t second, bool tangent_first,
                           ZY_CURVE_line_arc_help_data_p_t help, LineArcLimits limits, zy_tag_t support,
                           unsigned char assoc, zy_tag_t* feature) {
    if (!first) return ZY_ERR_ARG_1;
    if (!second) return ZY_ERR_ARG_2;
    ZY_CURVE_line_arc_data_t d = line_arc_record(0, 0);
    line_arc_set(&d, 0, tangent_first ? 1 : 0, 0, first);
    line_arc_set(&d, 1, tangent_first ? 0 : 1, 1, second);
    line_arc_help(&d.constraints[tangent_first ? 0 : 1], help);
    return line_arc_finish(&d, limits, support, assoc, feature);
}
}  // namespace

ZY_API(cp) int ZY_CURVE_create_line_point_tangent(zy_tag_t point, zy_tag_t tangent, ZY_CURVE_line_arc_help_data_p_t help,
                                                  LineArcLimits limits, zy_tag_t support, unsigned char assoc,
                                                  zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_line_point_tangent")
    ZY_TRY { return line_arc_point_tangent(point, tangent, false, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_line_tangent_point(zy_tag_t tangent, zy_tag_t point, ZY_CURVE_line_arc_help_data_p_t help,
                                                  LineArcLimits limits, zy_tag_t support, unsigned char assoc,
                                                  zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_line_tangent_point")
    ZY_TRY { return line_arc_point_tangent(tangent, point, true, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_line_point_angle(zy_tag_t point, zy_tag_t reference, double angle, LineArcLimits limits,
                                                zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_line_point_angle")
    ZY_TRY {
        if (!point) return ZY_ERR_ARG_1;
        if (!reference) return ZY_ERR_ARG_2;
        ZY_CURVE_line_arc_data_t d = line_arc_record(0, 0);
        line_arc_set(&d, 0, 0, 0, point);
        line_arc_set(&d, 1, 3, 1, reference);
        d.constraints[1].value = angle;
        return line_arc_finish(&d, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

// The direction object is made under an invisible mark of its own, so a
// creation that fails leaves none behind.
ZY_API(cp) int ZY_CURVE_create_line_point_principal_axis(zy_tag_t point, int axis, LineArcLimits limits,
                                                         zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_line_point_principal_axis")
    ZY_TRY {
        double origin[3], rows[9];
        WCS_ask_frame(origin, rows);
        if (!point) return ZY_ERR_ARG_1;
        if (axis < 0 || axis > 2) return ZY_ERR_ARG_2;
        if (limits)
            for (int i = 0; i < 2; ++i)
                if (limits[i] && limits[i]->limit_type == 2 && limits[i]->object == NULL_TAG) return ZY_ERR_ARG_3;
        return zy::curve_under_mark(0, nullptr, "zy_curve_line_arc", [&]() -> int {
            ZY_CURVE_line_arc_data_t d = line_arc_record(0, 0);
            line_arc_set(&d, 0, 0, 0, point);
            const zy_tag_t dir =
                DIRR_create_doubles(CONTEXT_ask_work_part(), SO_update_within_modeling, origin, rows + 3 * axis);
            line_arc_set(&d, 1, 4 + axis, 1, dir);
            return line_arc_finish(&d, limits, support, assoc, feature);
        });
    }
    ZY_CATCH_LEVEL(0);
}

int zy::line_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3, ZY_CURVE_line_arc_limit_p_t* limits,
                        zy_tag_t support, unsigned char assoc, zy_tag_t* feature, zy::LineArcCreate create) {
    if (!point1) return ZY_ERR_ARG_1;
    if (!point2) return ZY_ERR_ARG_2;
    if (!point3) return ZY_ERR_ARG_3;
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 0);
    line_arc_set(&d, 0, 0, 0, point1);
    line_arc_set(&d, 1, 0, 1, point2);
    line_arc_set(&d, 2, 0, 2, point3);
    return line_arc_finish(&d, limits, support, assoc, feature, create);
}

ZY_API(cp) int ZY_CURVE_create_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3, LineArcLimits limits,
                                          zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_3point")
    ZY_TRY {
        return zy::line_arc_3point(point1, point2, point3, limits, support, assoc, feature, ZY_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

int zy::line_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius,
                                    ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support, unsigned char assoc,
                                    zy_tag_t* feature, zy::LineArcCreate create) {
    if (!point1) return ZY_ERR_ARG_1;
    if (!point2) return ZY_ERR_ARG_2;
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 0);
    line_arc_set(&d, 0, 0, 0, point1);
    line_arc_set(&d, 1, 0, 1, point2);
    line_arc_set(&d, 2, 7, 2, NULL_TAG);
    d.constraints[2].value = radius;
    return line_arc_finish(&d, limits, support, assoc, feature, create);
}

ZY_API(cp) int ZY_CURVE_create_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius,
                                                      LineArcLimits limits, zy_tag_t support, unsigned char assoc,
                                                      zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_point_radius")
    ZY_TRY {
        return zy::line_arc_point_point_radius(point1, point2, radius, limits, support, assoc, feature, ZY_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

namespace {
// An arc of three constraints, each a point (P) or a tangent (T) in
// argument order (roles 0, 1, 2); `help` for the tangents in order.
int line_arc_three(const char* kinds, const zy_tag_t objects[3], const ZY_CURVE_line_arc_help_data_t* const help[3],
                   LineArcLimits limits, zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    for (int i = 0; i < 3; ++i)
        if (!objects[i]) return zy::arg_code(i + 1);
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 0);
    int t = 0;
    for (int i = 0; i < 3; ++i) {
        const bool tangent = kinds[i] == 'T';
        line_arc_set(&d, i, tangent ? 1 : 0, i, objects[i]);
        if (tangent) line_arc_help(&d.constraints[i], help[t++]);
    }
    return line_arc_finish(&d, limits, support, assoc, feature);
}
}  // namespace

ZY_API(cp) int ZY_CURVE_create_arc_point_point_tangent(zy_tag_t point1, zy_tag_t point2, zy_tag_t tangent,
                                                       ZY_CURVE_line_arc_help_data_p_t help, LineArcLimits limits,
                                                       zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_point_tangent")
    ZY_TRY {
        const zy_tag_t o[3] = {point1, point2, tangent};
        const ZY_CURVE_line_arc_help_data_t* h[3] = {help, nullptr, nullptr};
        return line_arc_three("PPT", o, h, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_point_tangent_point(zy_tag_t point1, zy_tag_t tangent, zy_tag_t point2,
                                                       ZY_CURVE_line_arc_help_data_p_t help, LineArcLimits limits,
                                                       zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_tangent_point")
    ZY_TRY {
        const zy_tag_t o[3] = {point1, tangent, point2};
        const ZY_CURVE_line_arc_help_data_t* h[3] = {help, nullptr, nullptr};
        return line_arc_three("PTP", o, h, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_tangent_point_point(zy_tag_t tangent, zy_tag_t point1, zy_tag_t point2,
                                                       ZY_CURVE_line_arc_help_data_p_t help, LineArcLimits limits,
                                                       zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_tangent_point_point")
    ZY_TRY {
        const zy_tag_t o[3] = {tangent, point1, point2};
        const ZY_CURVE_line_arc_help_data_t* h[3] = {help, nullptr, nullptr};
        return line_arc_three("TPP", o, h, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

namespace {
// Two constraints and a radius (roles 0, 1; the radius 2).
int line_arc_two_radius(const char* kinds, zy_tag_t first, zy_tag_t second, double radius,
                        const ZY_CURVE_line_arc_help_data_t* const help[2], LineArcLimits limits, zy_tag_t support,
                        unsigned char assoc, zy_tag_t* feature) {
    if (!first) return ZY_ERR_ARG_1;
    if (!second) return ZY_ERR_ARG_2;
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 0);
    const zy_tag_t o[2] = {first, second};
    int t = 0;
    for (int i = 0; i < 2; ++i) {
        const bool tangent = kinds[i] == 'T';
        line_arc_set(&d, i, tangent ? 1 : 0, i, o[i]);
        if (tangent) line_arc_help(&d.constraints[i], help[t++]);
    }
    line_arc_set(&d, 2, 7, 2, NULL_TAG);
    d.constraints[2].value = radius;
    return line_arc_finish(&d, limits, support, assoc, feature);
}
}  // namespace

ZY_API(cp) int ZY_CURVE_create_arc_point_tangent_radius(zy_tag_t point, zy_tag_t tangent, double radius,
                                                        ZY_CURVE_line_arc_help_data_p_t help, LineArcLimits limits,
                                                        zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_tangent_radius")
    ZY_TRY {
        const ZY_CURVE_line_arc_help_data_t* h[2] = {help, nullptr};
        return line_arc_two_radius("PT", point, tangent, radius, h, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_tangent_tangent_radius(zy_tag_t tangent1, zy_tag_t tangent2, double radius,
                                                          ZY_CURVE_line_arc_help_data_p_t help[2], LineArcLimits limits,
                                                          zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_tangent_tangent_radius")
    ZY_TRY {
        const ZY_CURVE_line_arc_help_data_t* h[2] = {line_arc_help_at(help, 0), line_arc_help_at(help, 1)};
        return line_arc_two_radius("TT", tangent1, tangent2, radius, h, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

namespace {
int line_arc_tangents(const char* kinds, zy_tag_t a, zy_tag_t b, zy_tag_t c, ZY_CURVE_line_arc_help_data_p_t* help,
                      LineArcLimits limits, zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    const zy_tag_t o[3] = {a, b, c};
    const ZY_CURVE_line_arc_help_data_t* h[3] = {line_arc_help_at(help, 0), line_arc_help_at(help, 1),
                                                 kinds[0] == 'T' && kinds[1] == 'T' && kinds[2] == 'T'
                                                     ? line_arc_help_at(help, 2)
                                                     : nullptr};
    return line_arc_three(kinds, o, h, limits, support, assoc, feature);
}
}  // namespace

ZY_API(cp) int ZY_CURVE_create_arc_point_tangent_tangent(zy_tag_t point, zy_tag_t tangent1, zy_tag_t tangent2,
                                                         ZY_CURVE_line_arc_help_data_p_t help[2], LineArcLimits limits,
                                                         zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_tangent_tangent")
    ZY_TRY { return line_arc_tangents("PTT", point, tangent1, tangent2, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_tangent_point_tangent(zy_tag_t tangent1, zy_tag_t point, zy_tag_t tangent2,
                                                         ZY_CURVE_line_arc_help_data_p_t help[2], LineArcLimits limits,
                                                         zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_tangent_point_tangent")
    ZY_TRY { return line_arc_tangents("TPT", tangent1, point, tangent2, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_tangent_tangent_point(zy_tag_t tangent1, zy_tag_t tangent2, zy_tag_t point,
                                                         ZY_CURVE_line_arc_help_data_p_t help[2], LineArcLimits limits,
                                                         zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_tangent_tangent_point")
    ZY_TRY { return line_arc_tangents("TTP", tangent1, tangent2, point, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_3tangent(zy_tag_t tangent1, zy_tag_t tangent2, zy_tag_t tangent3,
                                            ZY_CURVE_line_arc_help_data_p_t help[3], LineArcLimits limits,
                                            zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_3tangent")
    ZY_TRY { return line_arc_tangents("TTT", tangent1, tangent2, tangent3, help, limits, support, assoc, feature); }
    ZY_CATCH_LEVEL(0);
}

int zy::line_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point, ZY_CURVE_line_arc_limit_p_t* limits,
                               zy_tag_t support, unsigned char assoc, zy_tag_t* feature, zy::LineArcCreate create) {
    if (!center) return ZY_ERR_ARG_1;
    if (!point) return ZY_ERR_ARG_3;
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 1);
    line_arc_set(&d, 0, 0, 3, center);
    line_arc_set(&d, 1, 7, 0, NULL_TAG);
    d.constraints[1].value = radius;
    line_arc_set(&d, 2, 0, 0, point);
    return line_arc_finish(&d, limits, support, assoc, feature, create);
}

ZY_API(cp) int ZY_CURVE_create_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point, LineArcLimits limits,
                                                 zy_tag_t support, unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_center_radius")
    ZY_TRY {
        return zy::line_arc_center_radius(center, radius, point, limits, support, assoc, feature, ZY_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_CURVE_create_arc_center_tangent(zy_tag_t center, zy_tag_t tangent, ZY_CURVE_line_arc_help_data_p_t help,
                                                  LineArcLimits limits, zy_tag_t support, unsigned char assoc,
                                                  zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_center_tangent")
    ZY_TRY {
        if (!center) return ZY_ERR_ARG_1;
        if (!tangent) return ZY_ERR_ARG_2;
        ZY_CURVE_line_arc_data_t d = line_arc_record(1, 1);
        line_arc_set(&d, 0, 0, 3, center);
        line_arc_set(&d, 1, 1, 0, tangent);
        line_arc_help(&d.constraints[1], help);
        return line_arc_finish(&d, limits, support, assoc, feature);
    }
    ZY_CATCH_LEVEL(0);
}

int zy::line_arc_point_center(zy_tag_t first, zy_tag_t second, ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                              unsigned char assoc, zy_tag_t* feature, zy::LineArcCreate create) {
    if (!second) return ZY_ERR_ARG_1;
    if (!first) return ZY_ERR_ARG_2;
    ZY_CURVE_line_arc_data_t d = line_arc_record(1, 1);
    line_arc_set(&d, 0, 0, 3, first);
    line_arc_set(&d, 1, 0, 0, second);
    return line_arc_finish(&d, limits, support, assoc, feature, create);
}

ZY_API(cp) int ZY_CURVE_create_arc_point_center(zy_tag_t first, zy_tag_t second, LineArcLimits limits, zy_tag_t support,
                                                unsigned char assoc, zy_tag_t* feature) {
    ZY_LINE_ARC_BUILDER("ZY_CURVE_create_arc_point_center")
    ZY_TRY {
        return zy::line_arc_point_center(first, second, limits, support, assoc, feature, ZY_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}
