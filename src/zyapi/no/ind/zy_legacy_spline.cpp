// The legacy spline routines: splines through points, and single point
// records of a spline read, replaced and appended.  A spline's work area is
// its kept defining data (points, parameters, directions); an edit copies
// them, changes the copy and refits the spline in place (same tag).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/bcurve.h"
#include "host/display/display.h"
#include "host/legacy/geometry.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/update/update.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_legacy_curve.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"

namespace {
constexpr int kLegacySplineDegree = 3;
constexpr int kLegacySplineUpdateAppData = 3;

double legacy_spline_distance(const double* a, const double* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
bool legacy_spline_coincide(const double* a, const double* b) {
    return legacy_spline_distance(a, b) <= KN_distance_tolerance;
}
bool legacy_spline_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// One point record: parameter, point, direction (zero: none).
struct LegacySplineRecord {
    double parameter = 0;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 0};
};

BCURVE_pt_slope_crvatr_s legacy_spline_point(const double point[3], const double direction[3]) {
    BCURVE_pt_slope_crvatr_s p{};
    std::memcpy(p.point, point, sizeof p.point);
    const bool given = direction && (direction[0] != 0 || direction[1] != 0 || direction[2] != 0);
    p.slope_type = given ? BCDF_slope_direction : BCDF_slope_none;
    if (given) std::memcpy(p.slope, direction, sizeof p.slope);
    p.crvatr_type = BCDF_curvature_none;
    return p;
}

// Fits a new spline (spline 0) or refits `spline` in place from the work
// area; the new spline, or 0 when the host refuses the points.
tag_t legacy_spline_fit(BCDF_s& df, tag_t spline) {
    BCDF_update_slopes(&df);
    BCDF_update_curvatures(&df);
    if (spline != NULL_TAG) {
        BC_edit_exact(df, spline, 0, 1);
        return spline;
    }
    KN::Curve curve = BCEV_create_exact(df);
    return BC_generate_eid(df, curve, 1);
}

// A new spline from the point records (closure 1 open, 2 closed; closed
// records end with the closing record); 0 when nothing could be made.
tag_t legacy_spline_make(int closure, const std::vector<BCURVE_pt_slope_crvatr_s>& pts, const double* parameters) {
    const int n = static_cast<int>(pts.size());
    const int degree = std::min(kLegacySplineDegree, n - 1);
    BCDF_p_t df;
    if (BCURVE_convert_to_bcdf(degree, closure == 2 ? 1 : 0, n, pts.data(), parameters, &df) != 0) return NULL_TAG;
    tag_t made = NULL_TAG;
    const int rc = zy::curve_under_mark(0, nullptr, __FILE__, [&]() -> int {
        made = legacy_spline_fit(*df, NULL_TAG);
        return 0;
    });
    if (rc != 0 || made == NULL_TAG) return NULL_TAG;
    const int mode = 1;
    zy__regen_object(&mode, &made);
    return made;
}

// The work area of a live spline that keeps its points; null otherwise.
BCDF_p_t legacy_spline_area(const zy_tag_t* spline) {
    if (!spline || es0022(*spline) != RM_status_alive || RM_ask_entity_type(*spline) != ZY_spline_type) return nullptr;
    return BC_read_df_data_internal(*spline);
}

LegacySplineRecord legacy_spline_record(const BCDF_s& df, int index) {
    LegacySplineRecord r;
    r.parameter = df.parameters[index];
    std::memcpy(r.point, &df.points[3 * index], sizeof r.point);
    for (const BCDF_condition_s& s : df.slopes) {
        if (s.position != index + 1) continue;
        const double len = std::sqrt(s.vector[0] * s.vector[0] + s.vector[1] * s.vector[1] + s.vector[2] * s.vector[2]);
        if (len > 0)
            for (int i = 0; i < 3; ++i) r.direction[i] = s.vector[i] / len;
    }
    return r;
}

// Writes a record at an index of the work area (its direction replaces
// the slope there; a zero direction removes it).
void legacy_spline_put(BCDF_s& df, int index, const LegacySplineRecord& r) {
    df.parameters[index] = r.parameter;
    std::memcpy(&df.points[3 * index], r.point, sizeof r.point);
    df.slopes.erase(std::remove_if(df.slopes.begin(), df.slopes.end(),
                                   [&](const BCDF_condition_s& s) { return s.position == index + 1; }),
                    df.slopes.end());
    df.curvatures.erase(std::remove_if(df.curvatures.begin(), df.curvatures.end(),
                                       [&](const BCDF_condition_s& s) { return s.position == index + 1; }),
                        df.curvatures.end());
    if (r.direction[0] != 0 || r.direction[1] != 0 || r.direction[2] != 0) {
        BCDF_condition_s s{index + 1, BCDF_slope_direction, {r.direction[0], r.direction[1], r.direction[2]}};
        df.slopes.push_back(s);
        std::sort(df.slopes.begin(), df.slopes.end(),
                  [](const BCDF_condition_s& a, const BCDF_condition_s& b) { return a.position < b.position; });
    }
}

// Refits the spline from the changed work area under a mark (a refused fit
// leaves it as it was), then regenerates it, tells the sketcher and logs
// it for the next update.
void legacy_spline_rebuild(tag_t spline, BCDF_s& df) {
    const int rc = zy::curve_under_mark(0, nullptr, __FILE__, [&]() -> int {
        legacy_spline_fit(df, spline);
        return 0;
    });
    if (rc != 0) return;
    const int mode = 2;
    zy__regen_object(&mode, &spline);
    if (tag_t sketch = ES_find_sketch_of_member(spline)) sk_edit_curve(sketch, spline);
    UPDATE_log_entity_to_update(spline);
    UPDATE_log_entity_int_app_data(spline, kLegacySplineUpdateAppData, 0);
}
}  // namespace

ZY_API(cpe) void zy5080(const int* closure, const int* count, const double* points, zy_tag_t* spline) {
    ZY_LEGACY_VOID(zy5080, traced, no_init_test, no_handler, not_retiring) {
        if (!spline) return;
        *spline = NULL_TAG;
        if (!closure || !count || !points) return;
        if ((*closure != 1 && *closure != 2) || *count < 1) return;
        if (!legacy_spline_finite(points, 3 * *count)) return;
        std::vector<BCURVE_pt_slope_crvatr_s> pts;
        const double* previous = nullptr;
        for (int i = 0; i < *count; ++i) {
            const double* p = points + 3 * i;
            if (previous && legacy_spline_coincide(p, previous)) continue;
            pts.push_back(legacy_spline_point(p, nullptr));
            previous = p;
        }
        if (pts.size() < 2) return;
        if (*closure == 2 && !legacy_spline_coincide(pts.back().point, points)) pts.push_back(pts.front());
        *spline = legacy_spline_make(*closure, pts, nullptr);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5081(const int* closure, const int* count, const double* points, const double* parameters,
                        const double* directions, zy_tag_t* spline) {
    ZY_LEGACY_VOID(zy5081, traced, no_init_test, no_handler, not_retiring) {
        if (!spline) return;
        *spline = NULL_TAG;
        if (!closure || !count || !points || !parameters || !directions) return;
        const int n = *count;
        if ((*closure != 1 && *closure != 2) || n < 2) return;
        if (!legacy_spline_finite(points, 3 * n) || !legacy_spline_finite(directions, 3 * n) ||
            !legacy_spline_finite(parameters, n))
            return;
        std::vector<BCURVE_pt_slope_crvatr_s> pts;
        std::vector<double> params(parameters, parameters + n);
        for (int i = 0; i < n; ++i) pts.push_back(legacy_spline_point(points + 3 * i, directions + 3 * i));
        const double* last = points + 3 * (n - 1);
        if (*closure == 2 && !legacy_spline_coincide(last, points)) {
            const double d = legacy_spline_distance(last, points);
            pts.push_back(legacy_spline_point(points, directions));
            params.push_back(params.back() + (d > KN_distance_tolerance ? d : 1.0));
        }
        *spline = legacy_spline_make(*closure, pts, params.data());
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5082(const zy_tag_t* spline, const int* number, double* parameter, double point[3],
                        double direction[3]) {
    ZY_LEGACY_VOID(zy5082, traced, no_init_test, no_handler, not_retiring) {
        if (!number || !parameter || !point || !direction) return;
        BCDF_p_t df = legacy_spline_area(spline);
        if (!df || *number < 1 || *number > df->npoints()) return;
        const LegacySplineRecord r = legacy_spline_record(*df, *number - 1);
        *parameter = r.parameter;
        std::memcpy(point, r.point, sizeof r.point);
        std::memcpy(direction, r.direction, sizeof r.direction);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5083x(const zy_tag_t* spline, const int* number, const double* parameter, const double point[3],
                         const double direction[3]) {
    ZY_LEGACY_VOID(zy5083x, traced, no_init_test, no_handler, not_retiring) {
        if (!number || !parameter || !point || !direction) return;
        if (!legacy_spline_finite(parameter, 1) || !legacy_spline_finite(point, 3) ||
            !legacy_spline_finite(direction, 3))
            return;
        BCDF_p_t df = legacy_spline_area(spline);
        const int n = df ? df->npoints() : 0;
        if (!df || *number < 1 || *number > n || SO_is_so(*spline)) return;
        ecp_ftn_make_dumb(*spline);
        LegacySplineRecord r;
        r.parameter = *parameter;
        std::memcpy(r.point, point, sizeof r.point);
        std::memcpy(r.direction, direction, sizeof r.direction);
        legacy_spline_put(*df, *number - 1, r);
        // A closed spline's first and closing points are one point.
        if (df->periodic && (*number == 1 || *number == n))
            std::memcpy(&df->points[3 * (*number == 1 ? n - 1 : 0)], point, 3 * sizeof(double));
        legacy_spline_rebuild(*spline, *df);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5083(const zy_tag_t* spline, const int* number, const double* parameter, const double point[3],
                        const double direction[3]) {
    ZY_LEGACY_VOID(zy5083, traced, no_init_test, no_handler, not_retiring) {
        zy5083x(spline, number, parameter, point, direction);
        UPDATE_do_update_no_message();
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5084(const zy_tag_t* spline, const double* parameter, const double point[3],
                        const double direction[3]) {
    ZY_LEGACY_VOID(zy5084, traced, no_init_test, no_handler, not_retiring) {
        if (!parameter || !point || !direction) return;
        if (!legacy_spline_finite(parameter, 1) || !legacy_spline_finite(point, 3) ||
            !legacy_spline_finite(direction, 3))
            return;
        BCDF_p_t df = legacy_spline_area(spline);
        if (!df || SO_is_so(*spline)) return;
        ecp_ftn_make_dumb(*spline);
        // Added after the last point; on a closed spline before its closing
        // point, which stays the first point again.
        const int at = df->periodic ? df->npoints() - 1 : df->npoints();
        df->points.insert(df->points.begin() + 3 * at, 3, 0.0);
        df->parameters.insert(df->parameters.begin() + at, 0.0);
        for (BCDF_condition_s& s : df->slopes)
            if (s.position > at) ++s.position;
        for (BCDF_condition_s& s : df->curvatures)
            if (s.position > at) ++s.position;
        LegacySplineRecord r;
        r.parameter = *parameter;
        std::memcpy(r.point, point, sizeof r.point);
        std::memcpy(r.direction, direction, sizeof r.direction);
        legacy_spline_put(*df, at, r);
        if (BCDF_check_defining_data(*df) != 0) return;
        legacy_spline_rebuild(*spline, *df);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zy5085(const zy_tag_t* spline) {
    ZY_LEGACY_VALUE(zy5085, traced, no_init_test, no_handler, not_retiring, 0) {
        BCDF_p_t df = legacy_spline_area(spline);
        return df ? df->npoints() : 0;
    } ZY_LEGACY_END;
}
