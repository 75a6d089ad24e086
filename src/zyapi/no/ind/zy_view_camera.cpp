// Views: centre, scale, orientation, front and back clipping and
// perspective of a view given by tag (NULL_TAG: the work view).  Each
// function checks the environment and the view, then runs the numbered
// routine's body (zy_view_old.cpp) on that very view and returns its status
// (the small statuses of the routines, not codes of the view range).
#include "host/display/view_store.h"
#include "zy_frame.h"
#include "zy_view.h"
#include "zy_view_camera.h"
#include "zy_view_internal.h"

using zy::viewname::Resolved;

namespace {

constexpr int kCameraNotAView = 2;
constexpr int kBadValue = 31;
constexpr int kBadMatrix = 32;
constexpr double kSmallestScale = 1e-10;

// The checks every function starts with: 0 and the view, or a status.
int camera_view(zy_tag_t view, Resolved* r) {
    if (int rc = ZY_VIEW__verify(2)) return rc;
    if (zy::view::resolve_view(&view) != 0) return kCameraNotAView;
    if (!zy::view::in_root_part(view)) return 1170058;
    *r = zy::camera::of_view(view);
    return 0;
}

}  // namespace

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_ask_center(zy_tag_t view, double center[3]) {
    ZY_CLAIM("ZY_VIEW_ask_center");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!center) return 3;
        double scale = 0;
        return zy::camera::ask_center(r, center, &scale);
    }
    ZY_CATCH;
}

// The current scale is asked first; its failure is returned (nothing is set
// from an unset value).
ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_set_center(zy_tag_t view, const double center[3]) {
    ZY_CLAIM("ZY_VIEW_set_center");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!center) return 3;
        double old_center[3], scale = 0;
        if (int rc = zy::camera::ask_center(r, old_center, &scale)) return rc;
        return zy::camera::set_center(r, center, scale);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_set_scale(zy_tag_t view, double scale) {
    ZY_CLAIM("ZY_VIEW_set_scale");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!(scale > kSmallestScale)) return kBadValue;
        double center[3], old_scale = 0;
        if (int rc = zy::camera::ask_center(r, center, &old_scale)) return rc;
        return zy::camera::set_center(r, center, scale);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_ask_rotation(zy_tag_t view, double matrix[9]) {
    ZY_CLAIM("ZY_VIEW_ask_rotation");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!matrix) return 3;
        return zy::camera::ask_rotation(r, matrix);
    }
    ZY_CATCH;
}

// Only the first two rows (X and Y) are read.
ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_set_rotation(zy_tag_t view, const double matrix[9]) {
    ZY_CLAIM("ZY_VIEW_set_rotation");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!matrix) return kBadMatrix;
        return zy::camera::set_rotation(r, 4, NULL_TAG, matrix);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_ask_Z_clip(zy_tag_t view, int status[2], double distance[2]) {
    ZY_CLAIM("ZY_VIEW_ask_Z_clip");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!status) return 3;
        if (!distance) return 4;
        return zy::camera::ask_z_clip(r, status, distance);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_set_Z_clip(zy_tag_t view, const int mode[2], const double distance[2]) {
    ZY_CLAIM("ZY_VIEW_set_Z_clip");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!mode) return 4;
        if (int rc = zy::camera::z_clip_modes(mode, distance)) return rc;
        return zy::camera::set_z_clip(r, mode, distance);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_ask_perspective(zy_tag_t view, int* mode, double* distance) {
    ZY_CLAIM("ZY_VIEW_ask_perspective");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        if (!mode) return 3;
        *mode = 1;
        if (!distance) return 4;
        return zy::camera::ask_perspective(r, mode, distance);
    }
    ZY_CATCH;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_VIEW_set_perspective(zy_tag_t view, int request, double distance, const double eye[3]) {
    ZY_CLAIM("ZY_VIEW_set_perspective");
    ZY_TRY {
        Resolved r;
        if (int rc = camera_view(view, &r)) return rc;
        return zy::camera::set_perspective(r, request, distance, eye);
    }
    ZY_CATCH;
}
