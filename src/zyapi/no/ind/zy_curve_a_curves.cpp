// Curve analysis inquiries: a curve's analysis display settings and its
// inflections (zy_curve.h, "Curve analysis").
#include <cmath>
#include <cstring>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/curve_analysis.h"
#include "host/error/error.h"
#include "host/legacy/geometry.h"
#include "host/part/part.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {

int analysis_type(tag_t t) {
    TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o ? o->EntityType() : 0;
}

// The display settings' checks: a part, then a line, arc, conic or spline.
int analysis_curve_check(tag_t curve) {
    if (!CONTEXT_ask_root_part() || !CONTEXT_ask_work_part()) return ZY_ERR_NO_PART;
    const int type = analysis_type(curve);
    if (type != CURVE_line_type && type != CURVE_arc_type && type != CURVE_conic_type && type != CURVE_spline_type)
        return ::zy::arg_code(1);
    return 0;
}

// Writes the record: 0, or the position code `position` for a value the
// record refuses (the curve as it was).
int curve_analysis_write(tag_t curve, const CRVANL_record_s& r, int position) {
    try {
        CRVANL_write_CARecord(curve, r);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        if (e.askCode() != ERROR_bad_argument_code) throw;
        return ::zy::arg_code(position);
    }
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_ask_analysis_display(zy_tag_t curve, ZY_CURVE_analysis_display_t* display) {
    ZY_TRACE("ZY_CURVE_ask_analysis_display");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int rc = analysis_curve_check(curve)) return rc;
        ZY_CHECK_ARG(display != nullptr, 2);
        const CRVANL_record_s r = CRVANL_read_CARecord(curve);
        display->comb_scale = r.comb_scale;
        bool* shows[5] = {&display->comb, &display->inflections, &display->peaks, &display->knots, &display->labels};
        for (int i = 0; i < 5; ++i) *shows[i] = r.switches[i] != 0;
        display->density = r.density;
        display->density_method = r.density_method;
        display->range[0] = r.range[0];
        display->range[1] = r.range[1];
        display->cut_at_max = r.max_switch != 0;
        display->max_length = r.max_length;
        display->projection = r.projection;
        std::memcpy(display->vector, r.vector, sizeof r.vector);
        return 0;
    }
    ZY_CATCH;
}

// The setters write what the inquiries read (the density truncated toward
// zero, the switches as 0 or 1); a value the record refuses (not finite)
// gives 1105005 with the curve as it was.
ZY_API(cpe) int ZY_CURVE_set_analysis_display(zy_tag_t curve, const ZY_CURVE_analysis_display_t* display) {
    ZY_TRACE("ZY_CURVE_set_analysis_display");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (const int rc = analysis_curve_check(curve)) return rc;
        ZY_CHECK_ARG(display != nullptr, 2);
        ZY_CHECK_ARG(std::isfinite(display->density) && std::fabs(display->density) < 2147483647.0, 2);
        CRVANL_record_s r = CRVANL_read_CARecord(curve);
        r.comb_scale = display->comb_scale;
        const bool shows[5] = {display->comb, display->inflections, display->peaks, display->knots, display->labels};
        for (int i = 0; i < 5; ++i) r.switches[i] = shows[i] ? 1 : 0;
        r.density = static_cast<int>(display->density);
        r.density_method = display->density_method;
        r.range[0] = display->range[0];
        r.range[1] = display->range[1];
        r.max_switch = display->cut_at_max ? 1 : 0;
        r.max_length = display->max_length;
        r.projection = display->projection;
        std::memcpy(r.vector, display->vector, sizeof r.vector);
        return curve_analysis_write(curve, r, 2);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_set_spline_sap(zy_tag_t spline, const int switches[4], double comb_scale) {
    ZY_TRACE("ZY_CURVE_set_spline_sap");
    ZY_CHECK_INIT();
    if (analysis_type(spline) != CURVE_spline_type) return ::zy::arg_code(1);
    ZY_CHECK_ARG(switches != nullptr, 2);
    ZY_TRY {
        // The other fields keep what the curve has.
        CRVANL_record_s r = CRVANL_read_CARecord(spline);
        for (int i = 0; i < 4; ++i) r.switches[i] = switches[i];
        r.comb_scale = comb_scale;
        return curve_analysis_write(spline, r, std::isfinite(comb_scale) ? 2 : 3);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_spline_sap(zy_tag_t spline, int switches[4], double* comb_scale) {
    ZY_TRACE("ZY_CURVE_ask_spline_sap");
    ZY_CHECK_INIT();
    if (analysis_type(spline) != CURVE_spline_type) return ::zy::arg_code(1);
    ZY_CHECK_ARG(switches != nullptr, 2);
    ZY_CHECK_ARG(comb_scale != nullptr, 3);
    ZY_TRY {
        const CRVANL_record_s r = CRVANL_read_CARecord(spline);
        for (int i = 0; i < 4; ++i) switches[i] = r.switches[i];
        *comb_scale = r.comb_scale;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_curve_inflections(zy_tag_t curve, const double direction[3], const double range[2],
                                               int* num_points, double** points) {
    ZY_TRACE("ZY_CURVE_ask_curve_inflections");
    ZY_CHECK_INIT();
    ZY_TRY {
        // The object and both ends are checked; a bad range wins.
        int result = es0017(curve) == 1 ? 0 : ::zy::arg_code(1);
        double low = 0, high = 100;
        if (!range) {
            result = ::zy::arg_code(3);
        } else {
            low = std::fabs(range[0]) < 1e-10 ? 0 : range[0];
            high = std::fabs(range[1] - 100) < 1e-10 ? 100 : range[1];
            if (!(low >= 0) || !(high <= 100) || !std::isfinite(low) || !std::isfinite(high)) result = ::zy::arg_code(3);
        }
        if (result) return result;
        ZY_CHECK_ARG(num_points != nullptr, 4);
        ZY_CHECK_ARG(points != nullptr, 5);
        if (direction)
            for (int i = 0; i < 3; ++i) ZY_CHECK_ARG(std::isfinite(direction[i]), 2);
        if (direction && direction[0] == 0 && direction[1] == 0 && direction[2] == 0) return ::zy::arg_code(2);
        const std::vector<double> found = CRV_PROPS_calc_inflection_pts(curve, direction, low, high);
        ::zy::HostArray<double> out(found.size());
        if (!found.empty()) std::memcpy(out.get(), found.data(), found.size() * sizeof(double));
        *num_points = static_cast<int>(found.size() / 3);
        *points = out.release();
        return 0;
    }
    ZY_CATCH;
}
