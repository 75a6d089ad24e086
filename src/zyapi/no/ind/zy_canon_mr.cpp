// Views as cameras: a view's viewing volume as an eye point, an orientation
// and a frustum (left, right, bottom, top in view coordinates, near and far
// as distances from the eye), asked and set so that a camera set is the
// camera asked; and the display's mask flag of a displayable object.
#include <cmath>

#include "host/disp/disp.h"
#include "host/display/display_list.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/math/math.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_mtx.h"
#include "zy_view.h"
#include "zy_view_camera.h"
#include "zy_view_internal.h"

namespace {

bool canon_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The upper-left 3 x 3 of the inverse of the 4 x 4 with `m` there; false
// for a singular one.
bool canon_inverse(const double m[9], double out[9]) {
    MTX4_s a{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.m[4 * i + j] = m[3 * i + j];
    a.m[15] = 1;
    if (MTX4_invert(a, &a) != 0) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[3 * i + j] = a.m[4 * i + j];
    return true;
}

int canon_ask(tag_t view, double eye[3], double matrix[9], double frustum[6]) {
    double m[9];
    DSS_perspective_t p{};
    double front = 0, back = 0;
    if (DSS_VIEW_is_displayed(view)) {
        DSS_VIEW_ask_3x3(view, m);
        DSS_VIEW_ask_perspective(view, &p);
    } else {
        VIEW_ask_matrix(view, m);
        VIEW_ask_perspective(view, &p);
    }
    VIEW_ask_front_clip(view, &front);
    VIEW_ask_back_clip(view, &back);
    for (int i = 0; i < 9; ++i) matrix[i] = m[i];
    double mt[9], r[9], s[9];
    h110(m, mt);
    if (!canon_inverse(m, r) || !canon_inverse(mt, s)) return ERROR_bad_argument_code;
    double t[3];
    DSS_VIEW_ask_translation(view, t);
    const double d = p.distance;
    const double rel[3] = {p.vector[0] - t[0], p.vector[1] - t[1], p.vector[2] - t[2]};
    double at[3];
    h100(rel, r, at);
    for (int i = 0; i < 3; ++i) eye[i] = at[i] + d * m[6 + i];
    DSS_VIEW_ask_xy_clipping(view, frustum);
    const double xy[3] = {p.vector[0], p.vector[1], 0};
    double rx[3], sx[3];
    h100(xy, r, rx);
    h100(rx, s, sx);
    frustum[0] -= sx[0];
    frustum[1] -= sx[0];
    frustum[2] -= sx[1];
    frustum[3] -= sx[1];
    frustum[4] = d - front;
    frustum[5] = d - back;
    return 0;
}

// A view that is not displayed takes the orientation and the eye distance
// (near) into its stored values; the rest needs the display.
void canon_set_stored(tag_t view, const double rows[9], double near) {
    double m[9];
    if (ZY_MTX3_initialize(rows, rows + 3, m) == 0) VIEW_set_matrix(view, m);
    DSS_perspective_t p{};
    VIEW_ask_perspective(view, &p);
    if (near > 0) {
        p.distance = near;
        VIEW_set_perspective(view, p);
    }
}

int canon_set(tag_t view, const double eye[3], double matrix[9], const double frustum[6]) {
    const zy::viewname::Resolved r = zy::camera::of_view(view);
    const double near = frustum[4], far = frustum[5];
    // The two routines' statuses are not needed: what they could not do,
    // the steps below do not depend on.
    if (r.view_sequence) {
        zy::camera::set_rotation(r, 4, NULL_TAG, matrix);
        zy::camera::set_perspective(r, 2, near, nullptr);
    } else {
        canon_set_stored(view, matrix, near);
    }
    zy::camera::ask_rotation(r, matrix);
    DSS_perspective_t p{};
    if (!r.view_sequence || !DSS_VIEW_ask_perspective(view, &p)) return 0;
    const double* m = matrix;
    const double d = p.distance;
    if (!(d > 0)) return ERROR_bad_argument_code;
    double q[3], g[3];
    for (int i = 0; i < 3; ++i) {
        q[i] = -m[6 + i] / d;
        g[i] = eye[i] - d * m[6 + i];
    }
    const double cx = 0.5 * (frustum[0] + frustum[1]), cy = 0.5 * (frustum[2] + frustum[3]);
    const double window[4] = {frustum[0] - cx, frustum[1] - cx, frustum[2] - cy, frustum[3] - cy};
    double h[3], k[3], t[3], translation[3];
    for (int i = 0; i < 3; ++i) {
        h[i] = -(cx * m[i] + cy * m[3 + i]);
        k[i] = g[i] - h[i];
    }
    h100(h, m, t);
    h100(k, m, translation);
    for (double& c : translation) c = -c;
    DSS_VIEW_set_translation(view, translation);
    DSS_VIEW_set_xy_clipping(view, window);
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    DSS_perspective_t record{};
    record.flags = length > 0 ? (p.flags | DSS_PER_on) : (p.flags & ~DSS_PER_on);
    record.distance = length > 0 ? 1.0 / length : 0.0;
    for (int i = 0; i < 3; ++i) record.vector[i] = t[i];
    DSS_VIEW_set_perspective(view, record);
    DSS_VIEW_set_front_clip_stat(view, 1);
    DSS_VIEW_set_front_clip(view, record.distance - near);
    DSS_VIEW_set_back_clip_stat(view, 1);
    DSS_VIEW_set_back_clip(view, record.distance - far);
    DSS_VIEW_update_vdc_gsc_mappings(view);
    return 0;
}

// The view checks of both frustum functions: 0, or the code.
int canon_view(tag_t* view) {
    if (int rc = ZY_VIEW__verify(2)) return rc;
    if (*view != NULL_TAG && !zy::view::is_view(*view)) return 1170013;
    if (int rc = zy::view::resolve_view(view)) return rc;
    if (!zy::view::in_root_part(*view)) return 1170058;
    return 0;
}

}  // namespace

// A NULL frustum decides over every earlier failure; the matrix is checked
// last (never written through a NULL pointer).
ZY_API(c) int ZY_VIEW_ask_frustum(zy_tag_t view, double eye[3], double matrix[9], double frustum[6]) {
    ZY_TRACE("ZY_VIEW_ask_frustum");
    ZY_TRY {
        int rc = canon_view(&view);
        if (rc == 0 && !eye) rc = zy::arg_code(2);
        if (!frustum) return zy::arg_code(2);
        if (rc) return rc;
        if (!matrix) return zy::arg_code(3);
        return canon_ask(view, eye, matrix, frustum);
    }
    ZY_CATCH;
}

// The caller's matrix is overwritten with the orientation the view has
// afterwards.
ZY_API(c) int ZY_VIEW_set_frustum(zy_tag_t view, const double eye[3], double matrix[9], const double frustum[6]) {
    ZY_TRACE("ZY_VIEW_set_frustum");
    ZY_TRY {
        if (int rc = canon_view(&view)) return rc;
        if (!eye || !matrix || !frustum) return zy::arg_code(2);
        if (!canon_finite(eye, 3) || !canon_finite(matrix, 9) || !canon_finite(frustum, 6)) return zy::arg_code(2);
        if (frustum[5] < frustum[4]) return zy::arg_code(2);
        // A window the display cannot take would leave the view half set.
        if (frustum[1] < frustum[0] || frustum[3] < frustum[2]) return zy::arg_code(2);
        return canon_set(view, eye, matrix, frustum);
    }
    ZY_CATCH;
}

// 1 (nothing set) for NULL_TAG and objects that are not displayed; a dead
// tag gives the host's code.
ZY_API(c) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VIEW_set_mask_status(zy_tag_t object, bool mask) {
    ZY_TRACE("ZY_VIEW_set_mask_status");
    ZY_TRY {
        if (!zy::object_of_tag<TRX::OM::Object>(object) || !RM_is_valid_displayable_entity(object)) return 1;
        const tag_t objects[1] = {object};
        DSS_ATTR_set_canon_mr_mask(objects, 1, mask);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_VIEW_ask_mask_status(zy_tag_t object, bool* mask) {
    ZY_TRACE("ZY_VIEW_ask_mask_status");
    ZY_TRY {
        if (mask) *mask = false;
        if (!zy::object_of_tag<TRX::OM::Object>(object) || !RM_is_valid_displayable_entity(object)) return 1;
        if (!mask) return zy::arg_code(2);
        *mask = DSS_ATTR_ask_canon_mr_mask(object);
        return 0;
    }
    ZY_CATCH;
}
