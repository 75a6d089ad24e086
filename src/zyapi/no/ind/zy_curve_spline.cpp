// Spline features: an existing spline held as a feature's output
// (zy_curve_feat.h, "Spline features").
#include "host/curve/bcurve.h"
#include "host/feat/feat.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {
constexpr int kSplineFeatureOtherKind = 875004;
}  // namespace

ZY_API(cpe) int ZY_CURVE_create_spline_feature(zy_tag_t spline, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_spline_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spline != NULL_TAG, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        return zy::curve_under_mark(1, nullptr, "zy_curve_spline", [&] {
            tag_t made = NULL_TAG;
            const int rc = BCURVE_create_frec(spline, &made);
            if (rc == 0) *feature = made;
            return rc;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_spline_feature(zy_tag_t spline, zy_tag_t feature) {
    ZY_TRACE("ZY_CURVE_edit_spline_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spline != NULL_TAG, 1);
    ZY_CHECK_ARG(feature != NULL_TAG, 2);
    ZY_TRY {
        if (!BCURVE_ask_spline(feature)) return kSplineFeatureOtherKind;
        return zy::curve_under_mark(1, nullptr, "zy_curve_spline", [&] {
            BCURVE_set_spline(feature, spline);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_spline_feature(zy_tag_t feature, zy_tag_t* spline) {
    ZY_TRACE("ZY_CURVE_ask_spline_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_CHECK_ARG(spline != nullptr, 2);
    ZY_TRY {
        const tag_t s = BCURVE_ask_spline(feature);
        if (!s) return kSplineFeatureOtherKind;
        *spline = s;
        return 0;
    }
    ZY_CATCH;
}
