// Analysis curves: the line/arc record of the curve family solved once
// and made as a plain curve of the work part's analysis model
// (ABC_cae_create_curve), one undo step with the scratch memory of the
// call freed on every way out.
#include "host/curve/line_arc.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/undo/undo.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_sf_curve.h"

namespace {
constexpr const char* kSfCurveUndoName = "ZY CURVE create line_arc object";

// Scratch memory of the call, freed back to its mark on every way out.
class SfCurveScratch {
public:
    SfCurveScratch() : mark_(SM_set_mark()) {}
    ~SfCurveScratch() { SM_free_to_mark(mark_); }
    SfCurveScratch(const SfCurveScratch&) = delete;
    SfCurveScratch& operator=(const SfCurveScratch&) = delete;

private:
    int mark_;
};
}  // namespace

ZY_API(cp) int ZY_SF_CURVE_create_line_arc(const ZY_CURVE_line_arc_data_t* data, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_line_arc");
    SfCurveScratch scratch;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(curve != nullptr, 2);
    ZY_TRY {
        tag_t made = NULL_TAG;
        const int rc = zy::curve_under_mark(1, kSfCurveUndoName, "zy_sf_curve_line_arc", [&]() -> int {
            CURVE_ABC_create_data_s recipe;
            if (const int code = ZY_CURVE__build_line_arc_recipe(data, &recipe, SO_update_after_modeling)) return code;
            return ABC_cae_create_curve(&recipe, CONTEXT_ask_work_part(), SO_update_after_modeling, &made);
        });
        if (rc == 0) *curve = made;
        return rc;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_SF_CURVE_create_line_point_point(zy_tag_t point1, zy_tag_t point2,
                                                   ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                                                   unsigned char assoc, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_line_point_point");
    ZY_CHECK_INIT();
    ZY_TRY { return zy::line_arc_point_point(point1, point2, limits, support, assoc, curve, ZY_SF_CURVE_create_line_arc); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_SF_CURVE_create_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3,
                                             ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                                             unsigned char assoc, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_arc_3point");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy::line_arc_3point(point1, point2, point3, limits, support, assoc, curve, ZY_SF_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_SF_CURVE_create_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius,
                                                         ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                                                         unsigned char assoc, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_arc_point_point_radius");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy::line_arc_point_point_radius(point1, point2, radius, limits, support, assoc, curve,
                                               ZY_SF_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_SF_CURVE_create_arc_point_center(zy_tag_t first, zy_tag_t second,
                                                   ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                                                   unsigned char assoc, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_arc_point_center");
    ZY_CHECK_INIT();
    ZY_TRY { return zy::line_arc_point_center(first, second, limits, support, assoc, curve, ZY_SF_CURVE_create_line_arc); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) int ZY_SF_CURVE_create_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point,
                                                    ZY_CURVE_line_arc_limit_p_t* limits, zy_tag_t support,
                                                    unsigned char assoc, zy_tag_t* curve) {
    ZY_TRACE("ZY_SF_CURVE_create_arc_center_radius");
    ZY_CHECK_INIT();
    ZY_TRY {
        return zy::line_arc_center_radius(center, radius, point, limits, support, assoc, curve,
                                          ZY_SF_CURVE_create_line_arc);
    }
    ZY_CATCH_LEVEL(0);
}
