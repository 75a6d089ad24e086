// Views: the numbered routines of a view's camera, given by name (an empty
// name: the work view): centre and scale, fit, orientation, turning, front
// and back clipping and perspective.  A view in the current layout changes
// through the display, any other through the values stored with it.  The
// bodies take the resolved view, so that the tag-based view functions
// (zy_view_camera.cpp) reach exactly the view they were given.
#include "zy_view_camera.h"

#include <cmath>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/view_camera.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/part/part.h"
#include "zy_csys.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"
#include "zy_mtx.h"
#include "zy_view.h"
#include "zy_view_internal.h"

using zy::viewname::Resolved;

namespace {

constexpr int kFitMode = 1;
constexpr int kFindModelView = 1;
constexpr int kFindModelViewSuffix = 257;
constexpr int kSuppressClosing = 2;
constexpr int kSuppressed = 3;

// The work-view bracket: opened for the work view, closed on every way out.
class WorkBracket {
public:
    explicit WorkBracket(int work) : open_(work == 1) {
        if (open_) gt091();
    }
    ~WorkBracket() {
        if (open_) gt092();
    }
    WorkBracket(const WorkBracket&) = delete;
    WorkBracket& operator=(const WorkBracket&) = delete;

private:
    bool open_;
};

void cam_refresh(tag_t view, int vseq) {
    DSS_VIEW_update_vdc_gsc_mappings(view);
    if (DSS_ask_suppress_display() == kSuppressClosing) gt660(vseq);
}

void cam_refresh_orientation(tag_t view, int vseq) {
    DSS_VIEW_update_vdc_gsc_mappings(view);
    if (DSS_ask_suppress_display() == kSuppressClosing) {
        gt596(&vseq);
        gt660(vseq);
    }
}

bool cam_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool cam_drafting(tag_t view) { return VIEW_is_drafting_type(VIEW_ask_type_and_subtype(view, nullptr)); }

}  // namespace

namespace zy {
namespace camera {

int resolve(const char* name, Resolved* r) {
    return zy::view::legacy_resolve(name, ZY_LEGACY_VIEW_MODEL, false, r);
}

Resolved of_view(tag_t view) {
    Resolved r;
    r.object = view;
    zy::viewname::active_view_sequence(view, &r.view_sequence, &r.work);
    return r;
}

int ask_center(const Resolved& r, double center[3], double* scale) {
    double origin[3], m[9], m2[9];
    if (r.view_sequence) {
        gt083(&r.view_sequence, origin);
        gt084(&r.view_sequence, scale);
        DSS_VIEW_ask_3x3(r.object, m);
    } else {
        VIEW_ask_origin(r.object, origin);
        *scale = VIEW_ask_scale(r.object);
        VIEW_ask_matrix(r.object, m);
    }
    h110(m, m2);
    for (double& o : origin) o *= -1.0;
    h100(origin, m2, center);
    return 0;
}

int set_center(const Resolved& r, const double center[3], double scale) {
    const double tol = EQ_ask_number_tolerance();
    if (!cam_finite(center, 3) || !std::isfinite(scale) || scale <= -tol) return 31;
    const bool apply = scale >= tol;
    // A member view is placed on its sheet by the drafting service.
    if (VIEW_is_drafting_member(r.object)) return zy::view::set_placement(r, center, scale);
    WorkBracket bracket(r.work);
    const tag_t view = r.object;
    double m[9], o[3];
    const bool active = r.view_sequence != 0;
    if (active)
        DSS_VIEW_ask_3x3(view, m);
    else
        VIEW_ask_matrix(view, m);
    h100(center, m, o);
    for (double& c : o) c *= -1.0;
    if (active) {
        DSS_VIEW_set_translation(view, o);
        if (apply) dsp408(&r.view_sequence, &scale);
        cam_refresh(view, r.view_sequence);
        return 0;
    }
    VIEW_set_origin(view, o);
    if (apply) {
        const double old = VIEW_ask_scale(view);
        double clip[4];
        VIEW_ask_xy_clip(view, clip);
        for (double& c : clip) c *= old / scale;
        VIEW_set_scale(view, scale);
        VIEW_set_xy_clip(view, clip);
        dsp473(&view, &old, &scale);
    }
    return 0;
}

int ask_rotation(const Resolved& r, double matrix[9]) {
    if (r.view_sequence)
        DSS_VIEW_ask_3x3(r.object, matrix);
    else
        VIEW_ask_matrix(r.object, matrix);
    return 0;
}

int set_rotation(const Resolved& r, int request, tag_t object, const double matrix[6]) {
    if (!r.view_sequence) return 9;
    if (cam_drafting(r.object)) return 3;
    WorkBracket bracket(r.work);
    double m[9];
    switch (request) {
        case 1:
            h160(m);
            break;
        case 2: {
            double origin[3];
            WCS_ask_frame(origin, m);
            break;
        }
        case 3: {
            tag_t mt = NULL_TAG;
            ZY_CSYS_ask_matrix_of_object(object, &mt);
            if (mt == NULL_TAG) return 31;
            if (int rc = ZY_CSYS_ask_matrix_values(mt, m)) return rc;
            break;
        }
        default:
            if (!matrix || !cam_finite(matrix, 6) || ZY_MTX3_initialize(matrix, matrix + 3, m) != 0) return 32;
            break;
    }
    DSS_VIEW_apply_matrix(DISPLAY_ask_tag_of_active_vseq(r.view_sequence), m);
    cam_refresh_orientation(r.object, r.view_sequence);
    return 0;
}

int ask_z_clip(const Resolved& r, int status[2], double distance[2]) {
    const tag_t view = r.object;
    if (r.view_sequence) {
        status[0] = DSS_VIEW_ask_front_clip_stat(view) + 1;
        status[1] = DSS_VIEW_ask_back_clip_stat(view) + 1;
        if (status[0] >= 2) distance[0] = DSS_VIEW_ask_front_clip(view);
        if (status[1] >= 2) distance[1] = DSS_VIEW_ask_back_clip(view);
        return 0;
    }
    double d[2];
    status[0] = VIEW_ask_front_clip(view, &d[0]) ? 2 : 1;
    status[1] = VIEW_ask_back_clip(view, &d[1]) ? 2 : 1;
    for (int i = 0; i < 2; ++i)
        if (status[i] == 2) distance[i] = d[i];
    return 0;
}

int z_clip_modes(const int mode[2], const double distance[2]) {
    if (DMV_is_view_expanded()) return 4;
    if (mode[0] < 0 || mode[0] > 4 || mode[1] < 0 || mode[1] > 4) return 30;
    if (!distance && (mode[0] == 2 || mode[1] == 2)) return zy::arg_code(3);
    return 0;
}

int set_z_clip(const Resolved& r, const int mode[2], const double distance[2]) {
    if (distance && !cam_finite(distance, 2)) return 31;
    if (!r.view_sequence) return 9;
    WorkBracket bracket(r.work);
    const tag_t view = r.object;
    const double tol = EQ_ask_number_tolerance();
    bool on[2] = {DSS_VIEW_ask_front_clip_stat(view) == 1, DSS_VIEW_ask_back_clip_stat(view) == 1};
    double at[2] = {on[0] ? DSS_VIEW_ask_front_clip(view) : 10000.0, on[1] ? DSS_VIEW_ask_back_clip(view) : -10000.0};
    double depth[2] = {10.0, -10.0};
    if (VIEW_ask_type_and_subtype(view, nullptr) == VIEW_type_model && (mode[0] == 1 || mode[1] == 1)) return 3;
    DSS_perspective_t p{};
    const bool perspective = DSS_VIEW_ask_perspective(view, &p) && (p.flags & DSS_PER_on);
    if (mode[0] == 3 || mode[1] == 3) DSS_CLIP_calculate_z_clip_depths(r.view_sequence, &depth[0], &depth[1]);
    int status = 0;
    bool changed[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        switch (mode[i]) {
            case 1:
                if (i == 0 && perspective) {
                    status = 33;
                } else if (on[i]) {
                    on[i] = false;
                    changed[i] = true;
                }
                break;
            case 2:
                if (!on[i] || std::fabs(at[i] - distance[i]) > tol) {
                    on[i] = true;
                    at[i] = distance[i];
                    changed[i] = true;
                }
                break;
            case 3:
                on[i] = true;
                at[i] = depth[i];
                changed[i] = true;
                break;
            default:
                break;
        }
        // The front plane may not lie behind the eye.
        if (i == 0 && ((mode[0] == 2 && changed[0]) || mode[0] == 3 || mode[0] == 4) && on[0] && perspective &&
            p.distance < at[0]) {
            at[0] = p.distance;
            status = 34;
        }
    }
    if (!changed[0] && !changed[1]) return status;
    if ((on[0] || on[1]) && at[0] - at[1] < 0) return 31;
    DSS_VIEW_set_front_clip_stat(view, on[0] ? 1 : 0);
    DSS_VIEW_set_back_clip_stat(view, on[1] ? 1 : 0);
    if (on[0]) DSS_VIEW_set_front_clip(view, at[0]);
    if (on[1]) DSS_VIEW_set_back_clip(view, at[1]);
    cam_refresh(view, r.view_sequence);
    return status;
}

int ask_perspective(const Resolved& r, int* mode, double* distance) {
    *mode = 1;
    if (cam_drafting(r.object)) return 0;
    DSS_perspective_t p{};
    double factor = 1.0;
    if (r.view_sequence) {
        if (!DSS_VIEW_ask_perspective(DISPLAY_ask_tag_of_active_vseq(r.view_sequence), &p)) return 0;
    } else {
        VIEW_ask_perspective(r.object, &p);
        factor = VIEW_ask_scale(r.object);
    }
    if (p.flags & DSS_PER_on) {
        *mode = 2;
        *distance = factor * p.distance;
    }
    return 0;
}

int set_perspective(const Resolved& r, int request, double distance, const double eye[3]) {
    if (!r.view_sequence) return 9;
    if (cam_drafting(r.object)) return 3;
    WorkBracket bracket(r.work);
    const tag_t view = r.object;
    int status = 0;
    switch (request) {
        case 1:
            DSS_PER_remove_perspective(view);
            break;
        case 2:
            if (DSS_PER_enable_perspective_with_distance(view, distance) != 0) status = 31;
            break;
        case 3:
            if (!eye || DSS_PER_set_eye_point(view, eye) != 0) status = 31;
            break;
        default:
            status = 32;
            break;
    }
    cam_refresh(view, r.view_sequence);
    return status;
}

}  // namespace camera
}  // namespace zy

ZY_API(cpe) int zq6430(const char* view_name, double center[3], double* scale) {
    ZY_LEGACY_RESULT(zq6430, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        if (!center) return zy::arg_code(2);
        if (!scale) return zy::arg_code(3);
        return zy::camera::ask_center(r, center, scale);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6431(const char* view_name, const double center[3], double scale) {
    ZY_LEGACY_RESULT(zq6431, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        if (!center) return zy::arg_code(2);
        return zy::camera::set_center(r, center, scale);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6432(const char* view_name, int mode) {
    ZY_LEGACY_RESULT(zq6432, traced, init_test, handler, not_retiring) {
        if (mode != kFitMode) {
            const int draw = DSS_ask_suppress_display() != kSuppressed ? 1 : 0;
            gt631(&draw);
            return 0;
        }
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kFindModelViewSuffix, true, &r)) return st;
        if (!r.view_sequence) return 9;
        WorkBracket bracket(r.work);
        DSS_FIT_count_operations();
        DSS_FIT_update_view_params(r.view_sequence, 1.0);
        if (DSS_ask_suppress_display() == kSuppressClosing) gt660(r.view_sequence);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6433(const char* view_name, double matrix[9]) {
    ZY_LEGACY_RESULT(zq6433, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        if (!matrix) return zy::arg_code(2);
        return zy::camera::ask_rotation(r, matrix);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6434(const char* view_name, int request, zy_tag_t object, const double matrix[6]) {
    ZY_LEGACY_RESULT(zq6434, traced, init_test, handler, not_retiring) {
        if (request < 1 || request > 4) return 33;
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        return zy::camera::set_rotation(r, request, object, matrix);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6435(const char* view_name, const double vector[3]) {
    ZY_LEGACY_RESULT(zq6435, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::view::legacy_resolve(view_name, kFindModelView, true, &r)) return st;
        if (!vector) return zy::arg_code(2);
        if (!r.view_sequence) return 9;
        if (!cam_finite(vector, 3)) return 32;
        WorkBracket bracket(r.work);
        double m[9], turned[9];
        DSS_VIEW_ask_3x3(r.object, m);
        v6037a(m, vector, turned);
        int flag = 0;
        h751(turned, &flag);
        if (flag != 0) return 32;
        DSS_VIEW_apply_matrix(DISPLAY_ask_tag_of_active_vseq(r.view_sequence), turned);
        cam_refresh_orientation(r.object, r.view_sequence);
        return 0;
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6436(const char* view_name, int status[2], double distance[2]) {
    ZY_LEGACY_RESULT(zq6436, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        if (!status) return zy::arg_code(2);
        if (!distance) return zy::arg_code(3);
        return zy::camera::ask_z_clip(r, status, distance);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6437(const char* view_name, const int mode[2], const double distance[2]) {
    ZY_LEGACY_RESULT(zq6437, traced, init_test, handler, not_retiring) {
        if (!mode) return zy::arg_code(2);
        if (int rc = zy::camera::z_clip_modes(mode, distance)) return rc;
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        return zy::camera::set_z_clip(r, mode, distance);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6438(const char* view_name, int* mode, double* distance) {
    ZY_LEGACY_RESULT(zq6438, traced, init_test, handler, not_retiring) {
        if (mode) *mode = 1;
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        if (!mode) return zy::arg_code(2);
        if (!distance) return zy::arg_code(3);
        return zy::camera::ask_perspective(r, mode, distance);
    } ZY_LEGACY_END;
}

ZY_API(cpe) int zq6439(const char* view_name, int request, double distance, const double eye[3]) {
    ZY_LEGACY_RESULT(zq6439, traced, init_test, handler, not_retiring) {
        Resolved r;
        if (int st = zy::camera::resolve(view_name, &r)) return st;
        return zy::camera::set_perspective(r, request, distance, eye);
    } ZY_LEGACY_END;
}
