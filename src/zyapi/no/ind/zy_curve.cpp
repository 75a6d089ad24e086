// Points, lines, arcs and conics: create, ask and edit; the arc through
// three points.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/conic_form.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/update/update.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "host/undo/undo.h"

using TRX::CURVE::ConicData;

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Largest accepted angle span: 2 pi and a little.
constexpr double kMaxSpan = 6.283185307279586;
// Radius and angle span an arc must exceed; also the three-point arc's
// distance tolerance.
constexpr double kArcTolerance = 1e-6;
constexpr int kEdgeType = 70;
constexpr int kEdgeSubtype = 3;
constexpr int kZyCurveUpdateAppData = 3;

int zy_curve_type_of(zy_tag_t tag) { return RM_ask_entity_type(tag); }

bool is_edge(zy_tag_t tag) {
    if (zy_curve_type_of(tag) != kEdgeType) return false;
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &subtype);
    return subtype == kEdgeSubtype;
}

// An edge whose kernel curve is of `kind`.
bool is_edge_of_kind(zy_tag_t tag, KN::CurveKind kind) {
    return is_edge(tag) && CURVE_has_kernel_curve(tag) && KN::ask_kind(CURVE_ask_kernel_curve(tag)) == kind;
}

int check_line_length(const double s[3], const double e[3]) {
    const double dx = e[0] - s[0], dy = e[1] - s[1], dz = e[2] - s[2];
    const double d2 = dx * dx + dy * dy + dz * dz;
    return std::fabs(d2) > EQ_ask_length_squared_tolerance() ? 0 : ZY_CURVE_err_degenerate;
}

int check_arc_angles(double start, double end) {
    if (std::fabs(end - start) > kMaxSpan) return ZY_CURVE_err_angle_span;
    if (end < start) return ZY_CURVE_err_angle_order;
    return 0;
}

int check_arc_degenerate(const ZY_CURVE_arc_t& a) {
    if (std::fabs(a.radius) <= kArcTolerance) return ZY_CURVE_err_degenerate;
    if (std::fabs(a.start_angle - a.end_angle) <= kArcTolerance) return ZY_CURVE_err_degenerate;
    return 0;
}

void arc_values(const ZY_CURVE_arc_t& a, double v[6]) {
    v[0] = a.start_angle;
    v[1] = a.end_angle;
    std::memcpy(v + 2, a.arc_center, sizeof a.arc_center);
    v[5] = a.radius;
}

// Steps 3 to 5 of every edit: display, sketch, update.
void after_edit(zy_tag_t object) {
    DSS_REGEN_regen_object(object);
    tag_t sketch = ES_find_sketch_of_member(object);
    if (sketch) sk_edit_curve(sketch, object);
    UPDATE_log_entity_to_update(object);
    UPDATE_log_entity_int_app_data(object, kZyCurveUpdateAppData, 0);
}

// The arc record of a circular edge: a new matrix object from its frame.
void arc_of_edge(zy_tag_t edge, ZY_CURVE_arc_t* out) {
    KN::Curve c = CURVE_ask_kernel_curve(edge);
    KN::ConicData d = KN::ask_conic(c);
    double m[9];
    std::memcpy(m, d.frame.x, sizeof d.frame.x);
    std::memcpy(m + 3, d.frame.y, sizeof d.frame.y);
    std::memcpy(m + 6, d.frame.z, sizeof d.frame.z);
    out->matrix_tag = ES_create_matrix_in_part(TAG_ask_pointer_of_tag(edge)->OwningPart(), m, 3);
    out->start_angle = d.range.start;
    out->end_angle = d.range.end;
    for (int i = 0; i < 3; ++i)
        out->arc_center[i] = m[3 * i] * d.frame.origin[0] + m[3 * i + 1] * d.frame.origin[1] + m[3 * i + 2] * d.frame.origin[2];
    out->radius = d.r1;
}

// Angle of a local point about the centre in the XY plane, in [0, 2 pi).
double angle_about(const double c[3], const double p[3]) {
    double a = std::atan2(p[1] - c[1], p[0] - c[0]);
    return a < 0 ? a + kTwoPi : a;
}

double dist2(const double a[3], const double b[3]) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}
}  // namespace

// --- Points -----------------------------------------------------------------------

ZY_API(cpe) int ZY_CURVE_create_point(const double point_coords[3], zy_tag_t* point) {
    ZY_TRACE("ZY_CURVE_create_point");
    if (point) *point = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(point_coords != nullptr, 1);
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_TRY {
        tag_t p = ES_create_point(point_coords);
        DSS_REGEN_regen_object(p);
        *point = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_point_data(zy_tag_t point, double point_coords[3]) {
    ZY_TRACE("ZY_CURVE_ask_point_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy_curve_type_of(point) != ZY_point_type) return ZY_CURVE_err_not_point;
        ZY_CHECK_ARG(point_coords != nullptr, 2);
        ES_ask_coordinates_of_point(point, point_coords);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_point_data(zy_tag_t point, const double point_coords[3]) {
    ZY_TRACE("ZY_CURVE_edit_point_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(point)) return ZY_CURVE_err_smart_object;
        if (zy_curve_type_of(point) != ZY_point_type) return ZY_CURVE_err_not_point;
        ZY_CHECK_ARG(point_coords != nullptr, 2);
        POINT_set_coordinates(point, point_coords);
        after_edit(point);
        return 0;
    }
    ZY_CATCH;
}

// --- Lines ------------------------------------------------------------------------

ZY_API(cpe) int ZY_CURVE_create_line(const ZY_CURVE_line_t* line_coords, zy_tag_t* line) {
    ZY_TRACE("ZY_CURVE_create_line");
    if (line) *line = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(line_coords != nullptr, 1);
    ZY_CHECK_ARG(line != nullptr, 2);
    ZY_TRY {
        if (int rc = check_line_length(line_coords->start_point, line_coords->end_point)) return rc;
        double six[6];
        std::memcpy(six, line_coords->start_point, 3 * sizeof(double));
        std::memcpy(six + 3, line_coords->end_point, 3 * sizeof(double));
        tag_t l = ES_create_line_in_part(NULL_TAG, six);
        DSS_REGEN_regen_object(l);
        *line = l;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_line_data(zy_tag_t line, ZY_CURVE_line_t* line_coords) {
    ZY_TRACE("ZY_CURVE_ask_line_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy_curve_type_of(line) != ZY_line_type && !is_edge_of_kind(line, KN::curve_line)) return ZY_CURVE_err_not_line;
        ZY_CHECK_ARG(line_coords != nullptr, 2);
        double six[6];
        ES_ask_coordinates_of_line(line, six);
        std::memcpy(line_coords->start_point, six, 3 * sizeof(double));
        std::memcpy(line_coords->end_point, six + 3, 3 * sizeof(double));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_line_data(zy_tag_t line, const ZY_CURVE_line_t* line_coords) {
    ZY_TRACE("ZY_CURVE_edit_line_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(line)) return ZY_CURVE_err_smart_object;
        if (zy_curve_type_of(line) != ZY_line_type) return ZY_CURVE_err_not_line;
        ZY_CHECK_ARG(line_coords != nullptr, 2);
        // Tested before writing: a refused edit leaves the line as it was.
        if (int rc = check_line_length(line_coords->start_point, line_coords->end_point)) return rc;
        LINE_set_end_points(line, line_coords->start_point, line_coords->end_point);
        after_edit(line);
        return 0;
    }
    ZY_CATCH;
}

// --- Arcs -------------------------------------------------------------------------

ZY_API(cpe) int ZY_CURVE_create_arc(const ZY_CURVE_arc_t* arc_coords, zy_tag_t* arc) {
    ZY_TRACE("ZY_CURVE_create_arc");
    if (arc) *arc = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(arc_coords != nullptr, 1);
    ZY_CHECK_ARG(arc != nullptr, 2);
    ZY_TRY {
        if (int rc = check_arc_angles(arc_coords->start_angle, arc_coords->end_angle)) return rc;
        if (zy_curve_type_of(arc_coords->matrix_tag) != ZY_matrix_type) return ZY_CURVE_err_not_matrix;
        if (int rc = check_arc_degenerate(*arc_coords)) return rc;
        double v[6];
        arc_values(*arc_coords, v);
        tag_t a = ES_create_arc(v, arc_coords->matrix_tag);
        DSS_REGEN_regen_object(a);
        *arc = a;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_arc_data(zy_tag_t arc, ZY_CURVE_arc_t* arc_coords) {
    ZY_TRACE("ZY_CURVE_ask_arc_data");
    ZY_CHECK_INIT();
    if (arc == NULL_TAG) return ZY_CURVE_err_not_arc;
    ZY_CHECK_ARG(arc_coords != nullptr, 2);
    ZY_TRY {
        if (is_edge_of_kind(arc, KN::curve_circle)) {
            arc_of_edge(arc, arc_coords);
            return 0;
        }
        if (zy_curve_type_of(arc) != ZY_arc_type) return ZY_CURVE_err_not_arc;
        double v[6];
        ES_ask_data_of_arc(arc, v);
        arc_coords->start_angle = v[0];
        arc_coords->end_angle = v[1];
        std::memcpy(arc_coords->arc_center, v + 2, 3 * sizeof(double));
        arc_coords->radius = v[5];
        arc_coords->matrix_tag = ES_ask_matrix_tag_of_entity(arc);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_arc_data(zy_tag_t arc, const ZY_CURVE_arc_t* arc_coords) {
    ZY_TRACE("ZY_CURVE_edit_arc_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(arc)) return ZY_CURVE_err_smart_object;
        if (zy_curve_type_of(arc) != ZY_arc_type) return ZY_CURVE_err_not_arc;
        ZY_CHECK_ARG(arc_coords != nullptr, 2);
        if (int rc = check_arc_angles(arc_coords->start_angle, arc_coords->end_angle)) return rc;
        if (zy_curve_type_of(arc_coords->matrix_tag) != ZY_matrix_type) return ZY_CURVE_err_not_matrix;
        // Tested before writing: a refused edit leaves the arc as it was.
        if (int rc = check_arc_degenerate(*arc_coords)) return rc;
        double v[6];
        arc_values(*arc_coords, v);
        ES_replace_matrix_of_entity(arc, arc_coords->matrix_tag);
        ARC_set_data(arc, v);
        after_edit(arc);
        return 0;
    }
    ZY_CATCH;
}

// Steps 3 to 7 of the three-point arc, inside its undo mark; also the
// legacy arc through three points.
int zy__arc_thru_3pts(int flag, const double* p1, const double* p2, const double* p3, zy_tag_t* arc) {
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (flag != ZY_CURVE_ARC_THRU_3PTS && flag != ZY_CURVE_CIRCLE_THRU_3PTS) return ZY_ERR_ARG_1;
    if (!p1) return ZY_ERR_ARG_2;
    if (!p2) return ZY_ERR_ARG_3;
    if (!p3) return ZY_ERR_ARG_4;
    if (!arc) return ZY_ERR_ARG_5;
    const double tol2 = kArcTolerance * kArcTolerance;
    if (!(dist2(p1, p2) > tol2) || !(dist2(p1, p3) > tol2)) return ZY_ERR_ARG_2;
    if (!(dist2(p2, p3) > tol2)) return ZY_ERR_ARG_3;

    double frame[9];
    tag_t plane = NULL_TAG;
    bool ok = false;
    k0541(p1, p2, p3, frame, &plane, &ok);
    if (!ok) ERROR_raise("zy_curve", __LINE__, CURVE_ERR_collinear, "%s", "");
    double l[3][3];
    const double* pts[3] = {p1, p2, p3};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) l[k][i] = frame[3 * i] * pts[k][0] + frame[3 * i + 1] * pts[k][1] + frame[3 * i + 2] * pts[k][2];
    // Centre: the meeting of the perpendicular bisectors of 1-2 and 1-3.
    const double a1 = l[1][0] - l[0][0], b1 = l[1][1] - l[0][1];
    const double c1 = (a1 * (l[1][0] + l[0][0]) + b1 * (l[1][1] + l[0][1])) / 2;
    const double a2 = l[2][0] - l[0][0], b2 = l[2][1] - l[0][1];
    const double c2 = (a2 * (l[2][0] + l[0][0]) + b2 * (l[2][1] + l[0][1])) / 2;
    const double det = a1 * b2 - a2 * b1;
    if (std::fabs(det) <= 1e-300) ERROR_raise("zy_curve", __LINE__, CURVE_ERR_collinear, "%s", "");
    double centre[3] = {(c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det, l[0][2]};
    const double radius = std::hypot(l[0][0] - centre[0], l[0][1] - centre[1]);

    double start = 0, end = kTwoPi;
    if (flag == ZY_CURVE_ARC_THRU_3PTS) {
        const double t1 = angle_about(centre, l[0]), t2 = angle_about(centre, l[1]), t3 = angle_about(centre, l[2]);
        if (t1 < t2 && t2 < t3) {
            start = t1, end = t3;
        } else if (t1 <= t3) {
            start = t3, end = t1;
        } else if (t1 < t2 || t2 < t3) {
            start = t1, end = t3;
        } else {
            start = t3, end = t1;
        }
        if (end < start) end += kTwoPi;
    }

    ZY_CURVE_arc_t rec;
    zy_tag_t wcs = NULL_TAG;
    if (int rc = ZY_CSYS_ask_wcs(&wcs)) return rc;
    if (int rc = ZY_CSYS_ask_matrix_of_object(wcs, &rec.matrix_tag)) return rc;
    rec.start_angle = start;
    rec.end_angle = end;
    std::memcpy(rec.arc_center, centre, sizeof centre);
    rec.radius = radius;
    if (int rc = ZY_CURVE_create_arc(&rec, arc)) return rc;
    if (int rc = ZY_CSYS_edit_matrix_of_object(*arc, plane)) {
        *arc = NULL_TAG;
        return rc;
    }
    return 0;
}

ZY_API(cpe) int ZY_CURVE_create_arc_thru_3pts(int create_flag, const double pt1[3], const double pt2[3],
                                              const double pt3[3], zy_tag_t* arc) {
    ZY_TRACE("ZY_CURVE_create_arc_thru_3pts");
    if (arc) *arc = NULL_TAG;
    ZY_CHECK_INIT();
    int rc = 0;
    int mark = 0;
    ZY_TRY {
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);  // visible, no name
        if (error) return error;
        rc = zy__arc_thru_3pts(create_flag, pt1, pt2, pt3, arc);
    }
    catch (const std::exception& e) {
        rc = ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3);
    }
    if (rc) {
        if (arc) *arc = NULL_TAG;
        UNDO_QV_undo_to_mark(mark, nullptr);
    }
    UNDO_QV_delete_mark(mark, nullptr);
    return rc;
}

// --- Conics -----------------------------------------------------------------------

ConicData zy__host_conic(const ZY_CURVE_conic_t& r) {
    ConicData d;
    d.type = r.conic_type;
    d.rotation = r.rotation_angle;
    d.start = r.start_param;
    d.end = r.end_param;
    std::memcpy(d.centre, r.center, sizeof d.centre);
    d.k1 = r.k1;
    d.k2 = r.k2;
    return d;
}

namespace {
constexpr double kConicEps = 1e-11;
constexpr double kHalfPi = 1.5707963267948966;

// The record check of the creator, the editor and the conversion to the
// general form.  Corrections of an ellipse's parameters are written back.
int check_conic(ZY_CURVE_conic_t* r) {
    switch (r->conic_type) {
        case CURVE_conic_ellipse: {
            // Values that are not numbers pass no comparison: refused first.
            if (!std::isfinite(r->start_param) || !std::isfinite(r->end_param)) return ZY_CURVE_err_start_angle;
            if (r->start_param + kConicEps < 0 || r->start_param - kConicEps > kTwoPi) return ZY_CURVE_err_start_angle;
            if ((r->end_param - r->start_param) - kConicEps > kTwoPi) return ZY_CURVE_err_angle_span;
            if (r->end_param < r->start_param) return ZY_CURVE_err_angle_order;
            if (!(r->k1 > 0 && r->k2 > 0) || !std::isfinite(r->k1) || !std::isfinite(r->k2))
                return ZY_CURVE_err_degenerate_conic;
            r->start_param = std::min(std::max(r->start_param, 0.0), kTwoPi);
            const double span = r->end_param - r->start_param;
            if (span < 0) return ZY_CURVE_err_angle_order;
            if (span > kTwoPi + kConicEps) return ZY_CURVE_err_angle_span;
            if (span > kTwoPi) r->end_param = r->start_param + kTwoPi;
            break;
        }
        case CURVE_conic_parabola:
            if (!std::isfinite(r->start_param) || !std::isfinite(r->end_param)) return ZY_CURVE_err_start_angle;
            if (!(std::fabs(r->k1) > 1e-10) || !std::isfinite(r->k1)) return ZY_CURVE_err_degenerate_conic;
            break;
        case CURVE_conic_hyperbola:
            if (!(r->start_param >= -kHalfPi && r->start_param <= kHalfPi) ||
                !(r->end_param >= -kHalfPi && r->end_param <= kHalfPi))
                return ZY_CURVE_err_start_angle;
            if (r->k1 == 0 || !std::isfinite(r->k1)) return ZY_CURVE_err_degenerate_conic;
            if (!(std::fabs(r->k2) > 1e-10) || !std::isfinite(r->k2)) return ZY_CURVE_err_degenerate_conic;
            if (r->start_param > r->end_param) return ZY_CURVE_err_angle_order;
            break;
        default:
            return ZY_CURVE_err_conic_type;
    }
    if (r->matrix_tag != NULL_TAG && zy_curve_type_of(r->matrix_tag) != ZY_matrix_type) return ZY_CURVE_err_not_matrix;
    return 0;
}


// Checks for the creator and the editor: the record check, then a null
// matrix before the record check's own code.
int check_conic_with_matrix(ZY_CURVE_conic_t* r) {
    const int rc = check_conic(r);
    if (r->matrix_tag == NULL_TAG) return ZY_CURVE_err_not_matrix;
    return rc;
}
}  // namespace

ZY_API(cpe) int ZY_CURVE_create_conic(ZY_CURVE_conic_t* conic_data, zy_tag_t* conic) {
    ZY_TRACE("ZY_CURVE_create_conic");
    if (conic) *conic = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(conic_data != nullptr, 1);
    ZY_CHECK_ARG(conic != nullptr, 2);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_TRY {
        if (int rc = check_conic_with_matrix(conic_data)) return rc;
        tag_t c = CONIC_create(zy__host_conic(*conic_data), conic_data->matrix_tag);
        DSS_REGEN_regen_object(c);
        *conic = c;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_conic_data(zy_tag_t conic, ZY_CURVE_conic_t* conic_data) {
    ZY_TRACE("ZY_CURVE_ask_conic_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (zy_curve_type_of(conic) != ZY_conic_type) return ZY_CURVE_err_not_conic;
        ZY_CHECK_ARG(conic_data != nullptr, 2);
        ConicData d;
        tag_t m = NULL_TAG;
        CONIC_ask_data(conic, &d, &m);
        conic_data->matrix_tag = m;
        conic_data->conic_type = d.type;
        conic_data->rotation_angle = d.rotation;
        conic_data->start_param = d.start;
        conic_data->end_param = d.end;
        std::memcpy(conic_data->center, d.centre, sizeof d.centre);
        conic_data->k1 = d.k1;
        conic_data->k2 = d.k2;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_conic_data(zy_tag_t conic, ZY_CURVE_conic_t* conic_data) {
    ZY_TRACE("ZY_CURVE_edit_conic_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (SO_is_so(conic)) return ZY_CURVE_err_smart_object;
        // Only conics are edited here: any other object would lose its kind.
        if (zy_curve_type_of(conic) != ZY_conic_type) return ZY_CURVE_err_not_conic;
        ZY_CHECK_ARG(conic_data != nullptr, 2);
        if (int rc = check_conic_with_matrix(conic_data)) return rc;
        CONIC_edit_data(conic, zy__host_conic(*conic_data), conic_data->matrix_tag);
        after_edit(conic);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_convert_conic_to_gen(ZY_CURVE_conic_t* conic_data, ZY_CURVE_genconic_t* gen) {
    ZY_TRACE("ZY_CURVE_convert_conic_to_gen");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(conic_data != nullptr, 1);
    ZY_CHECK_ARG(gen != nullptr, 2);
    ZY_TRY {
        if (int rc = check_conic(conic_data)) return rc;
        const ZY_CURVE_conic_t& r = *conic_data;
        const double s = std::sin(r.rotation_angle), c = std::cos(r.rotation_angle);
        const double xc = r.center[0], yc = r.center[1], k1 = r.k1, k2 = r.k2;
        double a = 0, cc = 0, b = 0, d = 0, e = 0, g = 0;
        switch (r.conic_type) {
            case CURVE_conic_ellipse: a = k1 * k1, cc = k2 * k2, b = k2 * k2 - k1 * k1, g = -k1 * k2 * k2; break;
            case CURVE_conic_hyperbola: a = -k1 * k1, cc = k2 * k2, b = k2 * k2 + k1 * k1, g = -k1 * k2 * k2; break;
            default: a = 1, cc = 0, b = -1, d = -c * k1, e = -s * k1, g = s * yc + c * xc; break;
        }
        const double A = a * s * s + cc * c * c;
        const double B = 2 * b * s * c;
        const double C = a * c * c + cc * s * s;
        gen->matrix_tag = r.matrix_tag;
        gen->A = A;
        gen->B = B;
        gen->C = C;
        gen->D = d - (B * yc + 2 * A * xc);
        gen->E = e - (2 * C * yc + B * xc);
        gen->F = k1 * g + C * yc * yc + B * xc * yc + A * xc * xc;
        ConicData h = zy__host_conic(r);
        CONIC_ask_endpoints(h, gen->start_point, gen->end_point);
        return 0;
    }
    ZY_CATCH;
}


namespace {
// Status of the conversion while no candidate is chosen.
constexpr int kUndecided = -3;
// Points of a closed ellipse's candidate closer than this are one point.
constexpr double kClosedGap = 1e-10;
// How much nearer than the next the nearest matches must be to decide.
constexpr double kDecisionFactor = 1.1;

double xy_distance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, y1 - y0); }

// The end values of one candidate conic through the given end points, and
// its conic array.  0, or -1 when the conic is too narrow a parabola.
int conic_end_parameters(CONIC_host_data_s* data, int type, const double gs[3], const double ge[3],
                         CONIC_array_s* candidate) {
    const double cs = std::cos(data->rotation), sn = std::sin(data->rotation);
    // The end points in the conic's own axes.
    auto own_y = [&](const double p[3]) { return -sn * (p[0] - data->centre_x) + cs * (p[1] - data->centre_y); };
    switch (type) {
        case CURVE_conic_ellipse: {
            const double centre[2] = {data->centre_x, data->centre_y};
            double a0 = 0, a1 = 0;
            zy0235(centre, gs, &a0);
            zy0235(centre, ge, &a1);
            data->start = a0 + kTwoPi - data->rotation;
            data->end = a1 + kTwoPi - data->rotation;
            if (data->end < data->start) data->end += kTwoPi;
            k0671(*data, candidate);
            return 0;
        }
        case CURVE_conic_parabola:
        case CURVE_conic_hyperbola: {
            const double y0 = own_y(gs), y1 = own_y(ge);
            data->start = std::min(y0, y1);
            data->end = std::max(y0, y1);
            if (type == CURVE_conic_hyperbola) {
                k0673(*data, candidate);
                return 0;
            }
            if (data->k1 < 0.001) return -1;
            k0672(*data, candidate);
            return 0;
        }
    }
    return 0;
}

}  // namespace

// The standard form of A x^2 + B xy + C y^2 + D x + E y + F = 0 through two
// end points (the plane's coordinates): the candidate conics the equation
// gives (a hyperbola: one per branch) are matched with the end points, and
// the nearest match decides.  Returns 0 (the end points run with the
// candidate's parameter) or 1 (against it) with the chosen candidate in
// `result`; -1 for an equation that is no conic (nothing written); -2 when
// the end points do not select one branch and sense, with the first
// candidate in `result`.
int zy__conic_to_standard_form(const double coefficients[6], const double gs[3], const double ge[3], double start_z,
                               int* type, CONIC_array_s* result) {
    for (int i = 0; i < 2; ++i)
        if (!std::isfinite(gs[i]) || !std::isfinite(ge[i])) return -1;
    int status = 0;
    CONIC_host_data_s data;
    k0680(coefficients, &status, type, &data);
    if (status != 0) return -1;
    data.centre_z = start_z;

    status = kUndecided;
    CONIC_array_s candidates[2];
    if (int rc = conic_end_parameters(&data, *type, gs, ge, &candidates[0]); rc < 0) return rc;
    int count = 1;
    int chosen = 0;
    const CONIC_array_s& first = candidates[0];
    if (*type == CURVE_conic_ellipse) {
        if (xy_distance(first.start_x, first.start_y, first.end_x, first.end_y) <= kClosedGap) status = 0;
    } else if (*type == CURVE_conic_hyperbola) {
        CONIC_host_data_s other = data;  // the other branch
        other.rotation += M_PI;
        if (int rc = conic_end_parameters(&other, *type, gs, ge, &candidates[1]); rc < 0) return rc;
        count = 2;
    }
    if (status == kUndecided) {
        // Distances between computed and given end points; the code says
        // which candidate (bit 2) and which sense (bit 1) a match means.
        struct Match {
            double distance;
            int code;
        };
        std::vector<Match> ranked;
        for (int i = 0; i < count; ++i) {
            const CONIC_array_s& c = candidates[i];
            ranked.push_back({xy_distance(c.start_x, c.start_y, gs[0], gs[1]), 2 * i});
            ranked.push_back({xy_distance(c.end_x, c.end_y, ge[0], ge[1]), 2 * i});
            ranked.push_back({xy_distance(c.start_x, c.start_y, ge[0], ge[1]), 2 * i + 1});
            ranked.push_back({xy_distance(c.end_x, c.end_y, gs[0], gs[1]), 2 * i + 1});
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Match& a, const Match& b) { return a.distance < b.distance; });
        // Undecided when the two nearest matches disagree and are nearer to
        // each other than to the next.  Distances within the tolerance count
        // as equal: three matches at one point (a candidate whose end points
        // coincide, from end points mirrored across the centre) decide
        // nothing.
        const double d0 = ranked[0].distance, d1 = ranked[1].distance, d2 = ranked[2].distance;
        if ((d1 - d0) * kDecisionFactor < d2 - d1 + KN_distance_tolerance && ranked[0].code != ranked[1].code) {
            status = -2;
        } else {
            status = ranked[0].code & 1;
            chosen = (ranked[0].code & 2) ? 1 : 0;
        }
    }
    *result = candidates[status == -2 ? 0 : chosen];
    return status;
}

ZY_API(cpe) int ZY_CURVE_convert_conic_to_std(const ZY_CURVE_genconic_t* gen, ZY_CURVE_conic_t* conic_data,
                                              unsigned char* sense) {
    ZY_TRACE("ZY_CURVE_convert_conic_to_std");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(gen != nullptr, 1);
    ZY_CHECK_ARG(conic_data != nullptr, 2);
    ZY_CHECK_ARG(sense != nullptr, 3);
    ZY_TRY {
        if (gen->matrix_tag != NULL_TAG && zy_curve_type_of(gen->matrix_tag) != ZY_matrix_type) return ZY_CURVE_err_not_matrix;
        if (!(std::fabs(gen->start_point[2] - gen->end_point[2]) <= 1e-10)) return ZY_CURVE_err_conic_z;
        const double coefficients[6] = {gen->A, gen->B, gen->C, gen->D, gen->E, gen->F};
        int type = 0;
        CONIC_array_s a;
        const int status =
            zy__conic_to_standard_form(coefficients, gen->start_point, gen->end_point, gen->start_point[2], &type, &a);
        if (status == -1) return ZY_CURVE_err_degenerate_conic;
        conic_data->matrix_tag = gen->matrix_tag;
        conic_data->conic_type = type;
        conic_data->rotation_angle = std::atan2(a.sin_rotation, a.cos_rotation);
        conic_data->start_param = type == CURVE_conic_hyperbola ? std::atan(a.start / a.k2) : a.start;
        conic_data->end_param = type == CURVE_conic_hyperbola ? std::atan(a.end / a.k2) : a.end;
        conic_data->center[0] = a.centre_x;
        conic_data->center[1] = a.centre_y;
        conic_data->center[2] = a.centre_z;
        conic_data->k1 = a.k1;
        conic_data->k2 = a.k2;
        if (status == -2) return ZY_CURVE_err_conic_sense;
        if (status < 0) return ZY_CURVE_err_degenerate_conic;
        *sense = status == 0 ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}
