// Point features: a smart point of the work part wrapped in a feature, so
// that the point is a step of the history (host/curve/point_feature.h).
#include <functional>

#include "host/curve/point_feature.h"
#include "host/display/display.h"
#include "host/part/part.h"
#include "zy_modl_edit_mark.h"
#include "zy_point.h"
#include "zy_so_internal.h"

namespace {

constexpr int kNoPart = 1105012;  // "A part must be loaded to use this function"

// The frame every creator shares: the initialisation and part checks, the
// creator's own checks in order, then the smart point made by its creator
// (in the work part, update option 1) and wrapped in a feature, all under
// one invisible mark that a failure rolls back.  The output is written
// only on success.
int create_point_feature(const char* name, const char* file, int line, std::initializer_list<zy_so::Check> checks,
                         zy_tag_t* feature, const std::function<int(zy_tag_t work, zy_tag_t* point)>& make_point) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kNoPart;
    if (int rc = zy_so::first_failure(checks)) return rc;
    ZY_TRY {
        zy::EditMark mark("Create Point Feature", 0);
        zy_tag_t point = NULL_TAG;
        if (int rc = make_point(CONTEXT_ask_work_part(), &point)) return mark.done(rc);
        SO_set_visibility(point, 1);
        tag_t made = 0;
        int error = 0;
        ABC_create_frec(point, &made, &error);
        if (error) return mark.done(error);
        DSS_REGEN_regen_object(point);
        *feature = made;
        return mark.done(0);
    }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, file, line, 3));
    }
}

constexpr ZY_SO_update_option_t kUpdate = ZY_SO_update_within_modeling;

}  // namespace

#define ZY_POINT_CREATOR(name, checks, feature, ...) \
    create_point_feature(name, ::zy::source_name(__FILE__), __LINE__, {ZY_SO_UNPAREN checks}, feature, __VA_ARGS__)

ZY_API(cp) int ZY_POINT_create_on_curve(zy_tag_t curve, zy_tag_t t, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_on_curve");
    return ZY_POINT_CREATOR("ZY_POINT_create_on_curve", ({1, curve}, {2, t}, {3, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) { return ZY_SO_create_point_on_curve(work, kUpdate, curve, t, p); });
}

ZY_API(cp) int ZY_POINT_create_with_offset(zy_tag_t point, zy_tag_t offset, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_with_offset");
    return ZY_POINT_CREATOR("ZY_POINT_create_with_offset", ({1, point}, {2, offset}, {3, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) { return ZY_SO_create_point_offset(work, kUpdate, point, offset, p); });
}

ZY_API(cp) int ZY_POINT_create_at_conic_center(zy_tag_t conic, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_at_conic_center");
    return ZY_POINT_CREATOR("ZY_POINT_create_at_conic_center", ({1, conic}, {2, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) { return ZY_SO_create_point_conic_center(work, kUpdate, conic, p); });
}

ZY_API(cp) int ZY_POINT_create_at_intersection_of_two_curves(zy_tag_t curve1, zy_tag_t curve2, zy_tag_t help1,
                                                             zy_tag_t help2, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_at_intersection_of_two_curves");
    return ZY_POINT_CREATOR("ZY_POINT_create_at_intersection_of_two_curves", ({1, curve1}, {2, curve2}, {5, feature}),
                            feature, [&](zy_tag_t work, zy_tag_t* p) {
                                return ZY_SO_create_point_two_curves(work, kUpdate, curve1, curve2, help1, help2, p);
                            });
}

ZY_API(cp) int ZY_POINT_create_on_surface(zy_tag_t face, zy_tag_t u, zy_tag_t v, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_on_surface");
    return ZY_POINT_CREATOR("ZY_POINT_create_on_surface", ({1, face}, {2, u}, {3, v}, {4, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) { return ZY_SO_create_point_on_surface(work, kUpdate, face, u, v, p); });
}

ZY_API(cp) int ZY_POINT_create_3_scalars(zy_tag_t scalars[3], zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_3_scalars");
    return ZY_POINT_CREATOR("ZY_POINT_create_3_scalars", ({1, zy_so::all_there(scalars, 3)}, {2, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) { return ZY_SO_create_point_3_scalars(work, kUpdate, scalars, p); });
}

ZY_API(cp) int ZY_POINT_create_on_arc_angle(zy_tag_t arc, zy_tag_t angle, zy_tag_t reference, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_on_arc_angle");
    return ZY_POINT_CREATOR("ZY_POINT_create_on_arc_angle", ({1, arc}, {2, angle}, {4, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) {
                                return ZY_SO_create_point_on_arc_angle(work, kUpdate, arc, angle, reference, p);
                            });
}

ZY_API(cp) int ZY_POINT_create_along_curve(zy_tag_t curve, zy_tag_t from, zy_tag_t distance,
                                           ZY_SO_point_along_curve_option_t option, int reverse, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_along_curve");
    return ZY_POINT_CREATOR("ZY_POINT_create_along_curve", ({1, curve}, {2, from}, {3, distance}, {6, feature}), feature,
                            [&](zy_tag_t work, zy_tag_t* p) {
                                return ZY_SO_create_point_along_curve(work, kUpdate, curve, from, distance, option,
                                                                      reverse, p);
                            });
}

ZY_API(cp) int ZY_POINT_create_surface_curve_intersection(zy_tag_t face, zy_tag_t curve, zy_tag_t help1,
                                                          zy_tag_t help2, zy_tag_t* feature) {
    ZY_CLAIM("ZY_POINT_create_surface_curve_intersection");
    return ZY_POINT_CREATOR("ZY_POINT_create_surface_curve_intersection", ({1, face}, {2, curve}, {5, feature}),
                            feature, [&](zy_tag_t work, zy_tag_t* p) {
                                return ZY_SO_create_point_surface_crv(work, kUpdate, face, curve, help1, help2, p);
                            });
}

// A tag that names no feature is the first argument's fault; a feature of
// another kind than a point, line or arc feature is the host's 875004.
ZY_API(cp) ZY_NO_WRAPPER int ZY_POINT_ask_point_output(zy_tag_t feature, zy_tag_t* point) {
    ZY_CLAIM("ZY_POINT_ask_point_output");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_work_part()) return kNoPart;
    ZY_TRY {
        const FEAT_record* f = feature ? CM_ask_object_of_eid(feature) : nullptr;
        ZY_CHECK_ARG(f != nullptr, 1);
        ZY_CHECK_ARG(point != nullptr, 2);
        *point = ABC_ask_output_of_frec(*f);
        return 0;
    }
    ZY_CATCH;
}
