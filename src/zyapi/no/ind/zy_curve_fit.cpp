// Curve-fit data of curve features: the fit each family keeps, read and
// changed through that family's edit (zy_curve_feat.h, "Curve-fit data of
// curve features").
#include <string>
#include <vector>

#include "host/curve/cproj_cmb.h"
#include "host/curve/crv_join.h"
#include "host/curve/icurve.h"
#include "host/curve/isocline.h"
#include "host/curve/offset.h"
#include "host/curve/proj.h"
#include "host/curve/section_curve.h"
#include "host/feat/feat.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {

constexpr int kFitNotFitted = 1105013;

struct CurveFit {
    int method = 0, degree = 0, segments = 0;
    bool has_method = false;  // the families whose method the inquiry reads
};

// The fit a curve feature keeps; false for a feature that keeps none.
bool curve_fit_of(const FEAT_record& f, CurveFit* fit) {
    const tag_t feature = f.Tag();
    if (f.type == "INTERSECTION_CURVE") {
        ICURVES_data_t d;
        if (ICURVES_read_parms(feature, &d)) return false;
        *fit = {d.output_type, d.degree, d.segments, true};
    } else if (f.type == "PROJ_CURVE") {
        CPROJ_data_s d;
        std::vector<tag_t> curves, faces;
        if (CPROJ_read(feature, &d, &curves, &faces)) return false;
        *fit = {d.fit_method, d.degree, d.segments, true};
    } else if (f.type == "SECTION_CURVE") {
        INTSEC_data_s d;
        if (INTSEC_read(feature, &d)) return false;
        *fit = {d.output_type, d.max_degree, d.max_segments, true};
    } else if (f.type == "CRV_JOIN") {
        CRV_JOIN_instance_s d;
        if (CRV_JOIN_read_frec(feature, &d)) return false;
        *fit = {d.method, d.degree, d.segments, true};
    } else if (f.type == "OFFSET_CURVE") {
        OFFCRV_instance_s d;
        if (OFFCRV_read_frec(feature, &d)) return false;
        *fit = {d.output_type, d.degree, d.segments, true};
    } else if (f.type == "ISOCLINE") {
        ISOCLINE_data_s d;
        if (ISOCLINE_read_frec(feature, &d)) return false;
        *fit = {d.output_type, d.degree, d.segments, false};
    } else if (f.type == "CPROJ_CMB") {
        CPROJ_CMB_data_s d;
        if (CPROJ_CMB_read_frec(feature, &d)) return false;
        *fit = {d.output_type, d.degree, d.segments, false};
    } else {
        return false;
    }
    return true;
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_CURVE_ask_curve_fit_data(zy_tag_t feature, ZY_CURVE_fit_data_t* data) {
    ZY_TRACE("ZY_CURVE_ask_curve_fit_data");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        CurveFit fit;
        if (!f || !curve_fit_of(*f, &fit)) return kFitNotFitted;
        data->degree = fit.degree;
        data->segments = fit.segments;
        if (!fit.has_method) return kFitNotFitted;
        data->method = fit.method;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CURVE_edit_by_curve_fit_data(zy_tag_t feature, int method, int degree, int segments) {
    ZY_TRACE("ZY_CURVE_edit_by_curve_fit_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return kFitNotFitted;
        if (f->type == "INTERSECTION_CURVE") return ZY_CURVE_edit_int_object_with_rebuild(feature, method, degree, segments);
        if (f->type == "PROJ_CURVE") return ZY_CURVE_edit_proj_curves_with_rebuild(feature, method, degree, segments);
        if (f->type == "CRV_JOIN") return ZY_CURVE_edit_joined_feature_with_rebuild(feature, method, degree, segments);
        if (f->type == "ISOCLINE") return ZYX_CURVE_edit_isocline_with_rebuild(feature, method, degree, segments);
        if (f->type == "CPROJ_CMB") return ZY_CURVE_edit_combine_curves_with_rebuild(feature, method, degree, segments);
        if (f->type == "OFFSET_CURVE") return ZY_CURVE_edit_offset_curves_with_rebuild(feature, method, degree, segments);
        return 0;  // a feature that keeps no fit of its own
    }
    ZY_CATCH;
}
