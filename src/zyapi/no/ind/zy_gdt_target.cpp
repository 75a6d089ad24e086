// Datum targets: the creators of the six kinds (point, line, rectangular,
// circular or annular, cylindrical and user-defined area), their inquiries,
// the datum of a target and the targets of a datum, and the crosshatch of a
// datum label's area (host/tol/tol_targets.h).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/annot/annot_prefs.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/tol/tol_targets.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_gdt_leader.h"

using namespace zy::gdt;

namespace {

constexpr int gdt_target_no_datum_feature = 1810066;
constexpr int gdt_target_not_datum = 1810067;
constexpr int gdt_target_bad_rectangle = 1810048;
constexpr int gdt_target_bad_annulus = 1810063;
constexpr int gdt_target_no_curves = 875045;

// The feature test of a creator: 0, or why the record's feature can carry
// no target.
bool gdt_target_is_datum(tag_t datum) {
    const int kind = TOL_FEAT_ask_datum_kind(datum);
    return kind == TOL_datum_identifier || kind == TOL_datum_multiple;
}

int gdt_target_feature_test(tag_t feature) {
    if (feature == NULL_TAG) return gdt_target_no_datum_feature;
    if (!ZY_GDT_is_tolerance_feature(feature)) return gdt_target_not_datum;
    for (tag_t d : TOL_FEAT_ask_datums(feature))
        if (gdt_target_is_datum(d)) return 0;
    return gdt_target_not_datum;
}

// The datum a target establishes: the datum feature's first datum.
tag_t gdt_target_first_datum(tag_t feature) {
    for (tag_t d : TOL_FEAT_ask_datums(feature))
        if (gdt_target_is_datum(d)) return d;
    return NULL_TAG;
}

// Points a creator takes: none, or point objects.
bool gdt_target_points_ok(std::initializer_list<tag_t> points) {
    for (tag_t p : points)
        if (p && !OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(p))) return false;
    return true;
}

// A size without an expression gets a system expression of its value in
// the work part ("p<n> = <value>" with the size's decimal places); its tag
// goes into the caller's record.
void gdt_target_value_expression(ZY_GDT_tolerance_value_s* size) {
    char text[64];
    const int places = size->decimal_places < 0 ? 0 : (size->decimal_places > 15 ? 15 : size->decimal_places);
    std::snprintf(text, sizeof text, "%.*f", places, size->value);
    size->expression = EXP::create_system(CONTEXT_ask_work_part(), text);
}

void gdt_target_coords(tag_t point, double out[3]) {
    out[0] = out[1] = out[2] = 0;
    if (point) ES_ask_coordinates_of_point(point, out);
}

// How a creator runs: its kind, whether it clears `target` first and the
// name of its visible undo mark (none for the kinds that make no area of
// their own measure).
struct GdtTargetPlan {
    int kind;
    bool clear;
    const char* mark;
};

// The steps every creator shares around its own: the part check, the
// record, the memory mark, the undo mark, the feature test; then `fill`
// (the kind's checks and data), the area body, the target.  A failure
// after the undo mark rolls the model back to it (the mark stays); a
// roll-back that fails gives its own code, which never leaves as an
// exception.
template <class Fill>
int gdt_target_create(const GdtTargetPlan& plan, const void* parms, tag_t feature, zy_tag_t* target, Fill&& fill) {
    if (plan.clear && target) *target = NULL_TAG;
    // A target goes into the work part: without one nothing is set up (no mark).
    if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    if (int rc = ZY_GDT__check_for_v18_qrm_part(NULL_TAG)) return rc;
    if (!parms) return ZY_ERR_ARG_1;
    if (!target) return ZY_ERR_ARG_2;
    TransientMark memory;
    TOL_FEAT_target_data_s data;
    int mark = 0;
    if (plan.mark) {
        int error = 0;
        mark = UNDO_QV_set_mark(1, plan.mark, &error);
        if (error != 0) return error;
    }
    if (int rc = gdt_target_feature_test(feature)) return rc;
    int code = 0;
    try {
        const tag_t part = ready_work_part();
        const auto make = [&]() -> int {
            data.kind = plan.kind;
            data.datum = gdt_target_first_datum(feature);
            if (int rc = fill(&data)) return rc;
            if (int rc = TOL_FEAT_target_build_area(feature, &data)) return rc;
            *target = TOL_FEAT_create_target(part, data);
            return 0;
        };
        // The kinds without a mark of their own leave nothing behind either.
        code = plan.mark ? make() : under_mark("Create Datum Target", make);
    } catch (const std::exception& e) {
        code = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    if (code != 0 && mark != 0) {
        if (const int undo = UNDO_QV_undo_to_mark(mark, nullptr)) {
            ERROR_lprintf("Rollback failed: %d (the failure was %d)\n", undo, code);
            return undo;
        }
    }
    if (code != 0 && plan.clear) *target = NULL_TAG;
    return code;
}

// The inquiries' common steps: the tag a target of the kind, its data.
const TOL_FEAT_target_data_s* gdt_target_data(tag_t target, int kind, int* code) {
    ready_work_part();
    if (!ZY_GDT_is_tolerance_feature(target)) {
        *code = TOL_ERR_not_feature;
        return nullptr;
    }
    const TOL_FEAT_target_data_s* d = TOL_FEAT_ask_target_data(target);
    if (!d || (kind >= 0 && d->kind != kind)) {
        *code = ZY_ERR_ARG_1;
        return nullptr;
    }
    *code = 0;
    return d;
}

// The datum feature a target's record names: the feature of its datum.
tag_t gdt_target_feature(const TOL_FEAT_target_data_s& d) { return TOL_FEAT_ask_datum_feature(d.datum); }

template <class T>
T* gdt_target_record() {
    return static_cast<T*>(ZY_GDT__alloc(0, 1, static_cast<int>(sizeof(T))));
}

// A point of the data, checked: a point that is gone is reported.
tag_t gdt_target_point(const TOL_FEAT_target_data_s& d, int i) {
    const tag_t p = d.points[i];
    if (p && !TAG_ask_pointer_of_tag(p))
        ERROR_raise("zy_gdt_target", __LINE__, OM_ERR_bad_object, "a point of the target is gone");
    return p;
}

void gdt_target_ends(const TOL_FEAT_target_data_s& d, zy_tag_t* start, zy_tag_t* end, double s[3], double e[3]) {
    *start = gdt_target_point(d, 0);
    *end = gdt_target_point(d, 1);
    gdt_target_coords(*start, s);
    gdt_target_coords(*end, e);
}

void gdt_target_size(const TOL_FEAT_value_s& host, ZY_GDT_tolerance_value_s* out) {
    ZY_GDT__map_tol_value_to_zy(host, &out->expression, &out->value, &out->decimal_places);
}

// An inquiry's record: one persistent block, filled from the target's data
// (the common fields first); the caller's pointer untouched on a failure.
template <class Record, class Fill>
int gdt_target_inquiry(tag_t target, Record** parms, int kind, Fill&& fill) {
    int code = 0;
    const TOL_FEAT_target_data_s* d = gdt_target_data(target, kind, &code);
    if (!d) return code;
    Record* r = gdt_target_record<Record>();
    try {
        r->feature = gdt_target_feature(*d);
        r->target_value = d->target_value;
        fill(*d, r);
    } catch (...) {
        SM_free(r);
        throw;
    }
    *parms = r;
    return 0;
}

}  // namespace

// --- Creators ------------------------------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_create_target_point(ZY_GDT_target_point_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_point");
    ZY_CHECK_INIT();
    ZY_TRY {
        return gdt_target_create({TOL_target_point, false, nullptr}, parms, parms ? parms->feature : NULL_TAG, target,
                                 [&](TOL_FEAT_target_data_s* d) {
                                     if (!gdt_target_points_ok({parms->point})) return ZY_ERR_ARG_1;
                                     d->points[0] = parms->point;
                                     d->target_value = parms->target_value;
                                     return 0;
                                 });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_target_line(ZY_GDT_target_line_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_line");
    ZY_CHECK_INIT();
    ZY_TRY {
        return gdt_target_create({TOL_target_line, false, nullptr}, parms, parms ? parms->feature : NULL_TAG, target,
                                 [&](TOL_FEAT_target_data_s* d) {
                                     if (!gdt_target_points_ok({parms->start_point, parms->end_point}))
                                         return ZY_ERR_ARG_1;
                                     d->points[0] = parms->start_point;
                                     d->points[1] = parms->end_point;
                                     d->target_value = parms->target_value;
                                     return 0;
                                 });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_target_cyl_area(ZY_GDT_target_cyl_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_cyl_area");
    ZY_CHECK_INIT();
    ZY_TRY {
        return gdt_target_create({TOL_target_cyl, false, nullptr}, parms, parms ? parms->feature : NULL_TAG, target,
                                 [&](TOL_FEAT_target_data_s* d) {
                                     if (!gdt_target_points_ok({parms->start_point, parms->end_point}))
                                         return ZY_ERR_ARG_1;
                                     d->points[0] = parms->start_point;
                                     d->points[1] = parms->end_point;
                                     d->target_value = parms->target_value;
                                     return 0;
                                 });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_target_rect_area(ZY_GDT_target_rect_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_rect_area");
    ZY_CHECK_INIT();
    ZY_TRY {
        return gdt_target_create(
            {TOL_target_rect, false, "Rectangular Target Creation"}, parms, parms ? parms->feature : NULL_TAG, target,
            [&](TOL_FEAT_target_data_s* d) {
                if (!(parms->length.value >= 1e-10) || !(parms->height.value >= 1e-10))
                    ERROR_raise("zy_gdt_target", __LINE__, gdt_target_bad_rectangle, "Rectangular area length %g or height %g is invalid!",
                                parms->length.value, parms->height.value);
                if (!std::isfinite(parms->length.value) || !std::isfinite(parms->height.value) ||
                    !gdt_target_points_ok({parms->center}))
                    return ZY_ERR_ARG_1;
                for (ZY_GDT_tolerance_value_s* s : {&parms->length, &parms->height})
                    if (s->expression == NULL_TAG) gdt_target_value_expression(s);
                d->points[0] = parms->center;
                d->target_value = parms->target_value;
                d->area_flag = parms->area_flag;
                d->area_value = parms->area_value;
                d->sizes[0] = ZY_GDT__map_zy_tol_value_to_gdt(parms->length);
                d->sizes[1] = ZY_GDT__map_zy_tol_value_to_gdt(parms->height);
                return 0;
            });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_target_dia_area(ZY_GDT_target_dia_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_dia_area");
    ZY_CHECK_INIT();
    ZY_TRY {
        return gdt_target_create(
            {TOL_target_dia, true, "Diametrical Target Creation"}, parms, parms ? parms->feature : NULL_TAG, target,
            [&](TOL_FEAT_target_data_s* d) {
                const double outer = parms->outer_diameter.value, inner = parms->inner_diameter.value;
                if (outer - EQ_ask_length_tolerance() < inner)
                    ERROR_raise("zy_gdt_target", __LINE__, gdt_target_bad_annulus,
                                "Annular area inner diameter %g must be less than outer diameter %g!", inner, outer);
                if (!std::isfinite(outer) || !std::isfinite(inner) || inner < 0 || !gdt_target_points_ok({parms->center}))
                    return ZY_ERR_ARG_1;
                for (ZY_GDT_tolerance_value_s* s : {&parms->outer_diameter, &parms->inner_diameter})
                    if (s->expression == NULL_TAG && s->value > 0) gdt_target_value_expression(s);
                d->points[0] = parms->center;
                d->target_value = parms->target_value;
                d->area_flag = parms->area_flag;
                d->area_value = parms->area_value;
                d->sizes[0] = ZY_GDT__map_zy_tol_value_to_gdt(parms->outer_diameter);
                d->sizes[1] = ZY_GDT__map_zy_tol_value_to_gdt(parms->inner_diameter);
                d->diameters_flag = true;
                return 0;
            });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_create_target_udef_area(ZY_GDT_target_udef_parms_s* parms, zy_tag_t* target) {
    ZY_TRACE("ZY_GDT_create_target_udef_area");
    if (target) *target = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
        if (int rc = ZY_GDT__check_for_v18_qrm_part(NULL_TAG)) return rc;
        if (!parms) return ZY_ERR_ARG_1;
        if (parms->num_curves < 1) return gdt_target_no_curves;
        return gdt_target_create({TOL_target_udef, true, nullptr}, parms, parms ? parms->feature : NULL_TAG, target,
                                 [&](TOL_FEAT_target_data_s* d) {
                                     if (!parms->curves) return ZY_ERR_ARG_1;
                                     const ZY_GDT_udef_trim_data_s& t = parms->trim_data;
                                     for (int i = 0; i < parms->num_curves; ++i)
                                         if (!TAG_ask_pointer_of_tag(parms->curves[i])) return ZY_ERR_ARG_1;
                                     for (int k = 0; k < 3; ++k)
                                         if (!std::isfinite(t.direction[k]) || !std::isfinite(t.region_point[k]))
                                             return ZY_ERR_ARG_1;
                                     d->target_value = parms->target_value;
                                     d->area_flag = parms->area_flag;
                                     d->curves.assign(parms->curves, parms->curves + parms->num_curves);
                                     d->default_direction = t.default_direction;
                                     std::memcpy(d->direction, t.direction, sizeof d->direction);
                                     d->trim_option = t.trim_option;
                                     std::memcpy(d->region_point, t.region_point, sizeof d->region_point);
                                     return 0;
                                 });
    }
    ZY_CATCH;
}

// --- Inquiries ------------------------------------------------------------------------------------

ZY_API(cpe) int ZY_GDT_ask_target_point_parms(zy_tag_t target, ZY_GDT_target_point_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_point_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_point, [](const TOL_FEAT_target_data_s& d, auto* r) {
            r->point = gdt_target_point(d, 0);
            gdt_target_coords(r->point, r->point_coords);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_target_line_parms(zy_tag_t target, ZY_GDT_target_line_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_line_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_line, [](const TOL_FEAT_target_data_s& d, auto* r) {
            gdt_target_ends(d, &r->start_point, &r->end_point, r->start_coords, r->end_coords);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_target_cyl_parms(zy_tag_t target, ZY_GDT_target_cyl_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_cyl_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_cyl, [](const TOL_FEAT_target_data_s& d, auto* r) {
            gdt_target_ends(d, &r->start_point, &r->end_point, r->start_coords, r->end_coords);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_target_rect_parms(zy_tag_t target, ZY_GDT_target_rect_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_rect_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_rect, [](const TOL_FEAT_target_data_s& d, auto* r) {
            r->center = gdt_target_point(d, 0);
            r->area_flag = d.area_flag;
            r->area_value = d.area_value;
            gdt_target_size(d.sizes[0], &r->length);
            gdt_target_size(d.sizes[1], &r->height);
            gdt_target_coords(r->center, r->center_coords);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_target_dia_parms(zy_tag_t target, ZY_GDT_target_dia_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_dia_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_dia, [](const TOL_FEAT_target_data_s& d, auto* r) {
            r->center = gdt_target_point(d, 0);
            gdt_target_size(d.sizes[0], &r->outer_diameter);
            gdt_target_size(d.sizes[1], &r->inner_diameter);
            r->area_flag = d.area_flag;
            r->area_value = d.area_value;
            gdt_target_coords(r->center, r->center_coords);
        });
    }
    ZY_CATCH;
}

// The curves' array is a second persistent block (ZY_GDT_free with
// ZY_GDT_TARGET_UDEF_RECORD releases it).
ZY_API(cpe) int ZY_GDT_ask_target_udef_parms(zy_tag_t target, ZY_GDT_target_udef_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_target_udef_parms");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(parms != nullptr, 2);
    ZY_TRY {
        return gdt_target_inquiry(target, parms, TOL_target_udef, [](const TOL_FEAT_target_data_s& d, auto* r) {
            for (tag_t c : d.curves)
                if (!TAG_ask_pointer_of_tag(c))
                    ERROR_raise("zy_gdt_target", __LINE__, OM_ERR_bad_object, "a curve of the target is gone");
            r->area_flag = d.area_flag;
            if (!d.area_flag) {
                r->trim_data.default_direction = d.default_direction;
                std::memcpy(r->trim_data.direction, d.direction, sizeof d.direction);
                r->trim_data.trim_option = d.trim_option;
                std::memcpy(r->trim_data.region_point, d.region_point, sizeof d.region_point);
            }
            r->num_curves = static_cast<int>(d.curves.size());
            r->curves = tag_array(d.curves);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_datum_of_target(zy_tag_t target, zy_tag_t* datum) {
    ZY_TRACE("ZY_GDT_ask_datum_of_target");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(datum != nullptr, 2);
    *datum = NULL_TAG;
    ZY_TRY {
        int code = 0;
        const TOL_FEAT_target_data_s* d = gdt_target_data(target, -1, &code);
        if (!d) return code;
        *datum = d->datum;
        return 0;
    }
    ZY_CATCH;
}

// The memory mark is released on every path and the array handed out is
// persistent (the caller's, ZY_free).
ZY_API(cpe) int ZY_GDT_ask_targets_of_datum(zy_tag_t datum, int* num_targets, zy_tag_t** targets) {
    ZY_TRACE("ZY_GDT_ask_targets_of_datum");
    ZY_CHECK_INIT();
    TransientMark memory;
    ZY_CHECK_ARG(num_targets != nullptr, 2);
    ZY_CHECK_ARG(targets != nullptr, 3);
    *num_targets = 0;
    *targets = nullptr;
    ZY_TRY {
        ready_work_part();
        const int kind = TOL_FEAT_ask_datum_kind(datum);
        tag_t used = NULL_TAG;
        if (kind == TOL_datum_identifier || kind == TOL_datum_multiple) {
            used = datum;
        } else if (ZY_GDT_is_tolerance_feature(datum)) {
            const std::vector<tag_t> all = TOL_FEAT_ask_datums(datum);
            if (all.size() > 1) return TOL_ERR_many_datums;
            if (all.empty() || TOL_FEAT_ask_datum_kind(all.front()) != TOL_datum_identifier) return ZY_ERR_ARG_1;
            used = all.front();
        } else {
            return TOL_ERR_bad_frame;
        }
        const std::vector<tag_t> list = TOL_FEAT_ask_targets_of_datum(used);
        *targets = tag_array(list);
        *num_targets = static_cast<int>(list.size());
        return 0;
    }
    ZY_CATCH;
}

// --- Crosshatch of a datum label's area ---------------------------------------------------------

ZY_API(cpe) int ZY_GDT_ask_target_area_xhatch(zy_tag_t instance, double* angle, double* distance) {
    ZY_TRACE("ZY_GDT_ask_target_area_xhatch");
    ZY_CHECK_ARG(angle != nullptr, 2);
    ZY_CHECK_ARG(distance != nullptr, 3);
    *angle = *distance = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!ZY_GDT__is_ident_instance(instance)) return ZY_ERR_ARG_1;
        TOL_FEAT_ident_ask_xhatch(instance, angle, distance);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_target_area_xhatch(zy_tag_t instance, double angle, double distance) {
    ZY_TRACE("ZY_GDT_set_target_area_xhatch");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!ZY_GDT__is_ident_instance(instance)) return ZY_ERR_ARG_1;
        TOL_FEAT_ident_set_xhatch(instance, angle, distance);
        return 0;
    }
    ZY_CATCH;
}
