// Plane objects (create, edit, ask) and the place of a datum plane, over
// the host's plane objects (host/feat/plane_object.h) and datums
// (host/feat/datum.h).  Each of these runs under an undo mark of its own
// (visible, no label): rolled back when a host failure ends the call,
// deleted otherwise.  And the point at an arc length along a curve or an
// edge, on the curve's kernel geometry (CURVE_ask_kernel_curve: an edge is
// one more curve source, so no temporary curve is made for it).
#include <algorithm>
#include <cmath>

#include "host/annot/annot_prefs.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/plane_object.h"
#include "host/kernel/base.h"
#include "host/kernel/curves.h"
#include "host/legacy/geometry.h"
#include "host/math/math.h"
#include "host/rm/rm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_modl_plane.h"

namespace {

constexpr const char* kPlanesSource = "zy_modl_planes";

// A normal with no length: x^2 + y^2 + z^2 at most 1e-20 (or not finite).
bool planes_zero_normal(const double n[3]) {
    const double sq = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    return !(std::fabs(sq) > 1e-20) || !std::isfinite(sq);
}

// The orientation whose Z axis is the normal (a normal that passed the
// check above; made a unit first so that a short one builds too).
MTX3_s planes_matrix(const double n[3]) {
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    MTX3_s m{};
    if (!MTX3_init_z({n[0] / len, n[1] / len, n[2] / len}, &m))
        ERROR_raise(kPlanesSource, __LINE__, ZY_MODL_ERR_PLANE_NORMAL, "%s", "");
    return m;
}

void planes_require_type(tag_t tag, int type) {
    if (RM_ask_entity_type(tag) != type) ERROR_raise(kPlanesSource, __LINE__, ZY_MODL_ERR_PLANE_TYPE, "%s", "");
}

// Runs `step` under the family's undo mark: the host failure's code after
// rolling back, else the step's result with the mark deleted.
template <class F>
int planes_under_mark(zy::Section& section, F step) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    if (error) return error;
    try {
        const int rc = step();
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return rc;
    } catch (const std::exception& e) {
        const int code = section.fail(zy::handle_exception(e, kPlanesSource, __LINE__, 3));
        UNDO_QV_roll_back_and_delete(mark);
        return code;
    }
}

// The origin and normal of a plane object (type 46) or a datum plane (197)
// under the family's mark; another type gives ZY_MODL_ERR_PLANE_TYPE.
int planes_ask(tag_t object, int type, double origin[3], double normal[3]) {
    zy::Section section;
    return planes_under_mark(section, [&] {
        planes_require_type(object, type);
        double data[6];
        if (type == PLANE_object_type) {
            ES_ask_plane_data(object, data);
        } else {
            KN::Frame frame{};
            if (!DATUM_ask_plane_frame(object, &frame))
                ERROR_raise(kPlanesSource, __LINE__, ZY_MODL_ERR_PLANE_TYPE, "%s", "");
            for (int k = 0; k < 3; ++k) {
                data[k] = frame.origin[k];
                data[3 + k] = frame.z[k];
            }
        }
        for (int k = 0; k < 3; ++k) {
            origin[k] = data[k];
            normal[k] = data[3 + k];
        }
        return 0;
    });
}

// The walk of both point-along-curve exports: the normalised parameter, and
// the point when asked.  `within` is the distance treated as zero (the
// first form: exactly zero).
int planes_along(const double reference[3], tag_t curve, double distance, int direction, double tolerance,
                 double within, double point[3], double* parameter) {
    const int kind = es0017(curve);
    if (kind != 1 && kind != 5) return ZY_MODL_ERR_ALONG_CURVE;
    if (!(distance >= -within)) return ZY_MODL_ERR_ALONG_DISTANCE;
    if (direction != 1 && direction != -1) return ZY_MODL_ERR_ALONG_DIRECTION;
    if (kind == 5 && !(tolerance > 0)) return ZY_MODL_ERR_ALONG_TOLERANCE;
    if (!std::isfinite(reference[0]) || !std::isfinite(reference[1]) || !std::isfinite(reference[2]))
        return zy::arg_code(1);
    const KN::Curve c = CURVE_has_kernel_curve(curve) ? CURVE_ask_kernel_curve(curve) : KN::Curve();
    if (c.IsNull()) return ZY_MODL_ERR_ALONG_WALK;
    const KN::Range range = KN::ask_range(c);
    const KN::Closest foot = KN::closest_point(c, reference);
    double t = foot.parameter;
    if (std::fabs(distance) > within) {
        try {
            t = KN::parameter_at_length(c, foot.parameter, direction * distance);
        } catch (const TRX::Error::Exception&) {
            return ZY_MODL_ERR_ALONG_WALK;
        }
        const double slack = 1e-9 * std::max(1.0, std::fabs(range.end - range.start));
        if (!std::isfinite(t) || t < range.start - slack || t > range.end + slack) return ZY_MODL_ERR_ALONG_WALK;
        t = std::min(std::max(t, range.start), range.end);
    }
    if (point) {
        if (std::fabs(distance) > within) {
            double out[3];
            KN::evaluate(c, t, 0, out);
            for (int k = 0; k < 3; ++k) point[k] = out[k];
        } else {
            for (int k = 0; k < 3; ++k) point[k] = foot.point[k];
        }
    }
    const double span = range.end - range.start;
    *parameter = span != 0 ? (t - range.start) / span : 0;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_plane(const double origin[3], const double normal[3], zy_tag_t* plane) {
    ZY_TRACE("ZY_MODL_create_plane");
    if (plane) *plane = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 1);
    ZY_CHECK_ARG(normal != nullptr, 2);
    ZY_CHECK_ARG(plane != nullptr, 3);
    zy::Section section;
    return planes_under_mark(section, [&] {
        if (planes_zero_normal(normal)) ERROR_raise(kPlanesSource, __LINE__, ZY_MODL_ERR_PLANE_NORMAL, "%s", "");
        const MTX3_s m = planes_matrix(normal);
        const tag_t made = ES_create_plane(origin, m.m);
        const int flag = 1;
        zy__regen_object(&flag, &made);
        *plane = made;
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_plane(zy_tag_t plane, const double origin[3], const double normal[3]) {
    ZY_TRACE("ZY_MODL_edit_plane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(normal != nullptr, 3);
    zy::Section section;
    return planes_under_mark(section, [&] {
        planes_require_type(plane, PLANE_object_type);
        if (planes_zero_normal(normal)) ERROR_raise(kPlanesSource, __LINE__, ZY_MODL_ERR_PLANE_NORMAL, "%s", "");
        const double data[6] = {origin[0], origin[1], origin[2], normal[0], normal[1], normal[2]};
        es4620(plane, data);
        // A new matrix object only when the orientation changes: the plane
        // keeps its own while its normal stays.
        const MTX3_s m = planes_matrix(normal);
        const tag_t present = ES_ask_matrix_tag_of_entity(plane);
        double now[9] = {};
        if (present) ES_ask_elements_of_matrix(present, now);
        bool same = present != 0;
        for (int k = 0; k < 9 && same; ++k) same = std::fabs(now[k] - m.m[k]) <= 1e-12;
        if (!same)
            ES_replace_matrix_of_entity(plane,
                                        ES_create_matrix_in_part(TAG_ask_pointer_of_tag(plane)->OwningPart(), m.m, 3));
        const int flag = 2;
        zy__regen_object(&flag, &plane);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_plane(zy_tag_t plane, double origin[3], double normal[3]) {
    ZY_TRACE("ZY_MODL_ask_plane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(normal != nullptr, 3);
    return planes_ask(plane, PLANE_object_type, origin, normal);
}

ZY_API(cp) int ZY_MODL_ask_datum_plane(zy_tag_t datum_plane, double origin[3], double normal[3]) {
    ZY_TRACE("ZY_MODL_ask_datum_plane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(normal != nullptr, 3);
    return planes_ask(datum_plane, DATUM_plane_type, origin, normal);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_point_along_curve(const double reference_point[3], zy_tag_t curve,
                                                               double distance, int direction, double tolerance,
                                                               double* parameter) {
    ZY_TRACE("ZY_MODL_ask_point_along_curve");
    ZY_CHECK_ARG(reference_point != nullptr, 1);
    ZY_CHECK_ARG(parameter != nullptr, 6);
    ZY_TRY {
        return planes_along(reference_point, curve, distance, direction, tolerance, 0.0, nullptr, parameter);
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_MODL_ask_point_along_curve_2(const double reference_point[3], zy_tag_t curve,
                                                                double distance, int direction, double tolerance,
                                                                double point[3], double* parameter) {
    ZY_TRACE("ZY_MODL_ask_point_along_curve_2");
    ZY_CHECK_ARG(reference_point != nullptr, 1);
    ZY_CHECK_ARG(point != nullptr, 6);
    ZY_CHECK_ARG(parameter != nullptr, 7);
    ZY_TRY {
        return planes_along(reference_point, curve, distance, direction, tolerance,
                            std::fabs(EQ_ask_length_tolerance()), point, parameter);
    }
    ZY_CATCH;
}
