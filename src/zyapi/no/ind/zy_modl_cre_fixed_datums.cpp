// Fixed datum axes and planes: from coordinates, never moving.
#include <cmath>

#include "host/kernel/datum_frames.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_datum.h"
#include "zy_modl_datum_internal.h"

namespace {

// The mark of the fixed datums: rolled back only after a host exception,
// deleted in every case.
template <class Make>
int fixed_datum(const char* label, zy_tag_t* out, Make make) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    *out = NULL_TAG;
    int status = 0;
    ZY_TRY {
        tag_t feature = 0, object = 0;
        status = make(&feature, &object);
        if (status == 0) *out = feature;
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

double squared(const double v[3]) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }

}  // namespace

ZY_API(cpe) int ZY_MODL_create_fixed_daxis(double point1[3], double point2[3], zy_tag_t* datum_axis) {
    ZY_TRACE("ZY_MODL_create_fixed_daxis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point1 != nullptr, 1);
    ZY_CHECK_ARG(point2 != nullptr, 2);
    ZY_CHECK_ARG(datum_axis != nullptr, 3);
    const double d[3] = {point2[0] - point1[0], point2[1] - point1[1], point2[2] - point1[2]};
    if (!(squared(d) > 1e-20)) return ZY_MODL_ERR_DATUM_POINTS;
    return fixed_datum("ZY MODL create fixed daxis", datum_axis,
                       [&](tag_t* f, tag_t* o) { return ABS_DAXIS_create_frec(point1, point2, f, o); });
}

ZY_API(cpe) int ZY_MODL_create_fixed_dplane(double point[3], double normal[3], zy_tag_t* datum_plane) {
    ZY_TRACE("ZY_MODL_create_fixed_dplane");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(normal != nullptr, 2);
    ZY_CHECK_ARG(datum_plane != nullptr, 3);
    if (!(squared(normal) > 1e-20)) return ZY_MODL_ERR_DATUM_NORMAL;
    return fixed_datum("ZY MODL create fixed dplane", datum_plane, [&](tag_t* f, tag_t* o) {
        // The orientation of the unit normal: its Z the normal.
        const double len = std::sqrt(squared(normal));
        const double n[3] = {normal[0] / len, normal[1] / len, normal[2] / len};
        const KN::Frame fr = KN::datum_plane_frame(point, n);
        const double rows[9] = {fr.x[0], fr.x[1], fr.x[2], fr.y[0], fr.y[1], fr.y[2], fr.z[0], fr.z[1], fr.z[2]};
        return ABS_DPLANE_create_frec(point, rows, f, o);
    });
}
