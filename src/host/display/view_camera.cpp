// The camera of a view (view_camera.h): values stored with the view, the
// display's view of them, fit and depth, and the numbered routines.
#include "host/display/view_camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "host/csys/csys.h"
#include "host/display/display.h"
#include "host/display/display_list.h"
#include "host/display/view_ops.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/math/vec3.h"
#include "host/reset.h"

using TRX::DISPLAY::View;

namespace {

constexpr double kCameraDepthMargin = 0.01;  // of the box's depth
constexpr double kCameraMinMargin = 0.01;

struct CameraCounts {
    std::map<std::string, long> calls;
    int bracket = 0;
};
CameraCounts& camera_counts() {
    static auto& c = *new CameraCounts;
    return c;
}
void camera_count(const char* routine) { ++camera_counts().calls[routine]; }
void camera_reset() { camera_counts() = CameraCounts(); }
const HOST_reset_registration camera_registration{{"view camera", HOST_RESET_service, nullptr, camera_reset}};

[[noreturn]] void camera_bad(int line, const char* what) {
    ERROR_raise("display", line, ERROR_bad_argument_code, "%s", what);
}

bool camera_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The view, noted for undo and its list marked: every setter's start.
View* camera_change(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    OM_note_modify(v);
    DSS_LIST_mark_view(view);
    return v;
}

View* camera_displayed(tag_t view) {
    View* v = VIEW__view_of_tag(view);
    if (!DSS_VIEW_is_displayed(view))
        ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "view %u is not displayed", view);
    return v;
}

void camera_rows(const View& v, double m[9]) { ES_ask_elements_of_matrix(v.matrix, m); }

// The view's own matrix object takes the rows (a shared or missing one is
// replaced by an own one).
void camera_put_rows(View* v, const double m[9]) {
    auto* mx = OM_cast<TRX::CSYS::Matrix>(TAG_ask_pointer_of_tag(v->matrix));
    if (mx && mx->own) {
        OM_note_modify(mx);
        std::memcpy(mx->m, m, sizeof mx->m);
        return;
    }
    v->matrix = CSYS__create_own_matrix(v->OwningPart(), m);
}

// The view's list box in view coordinates (relative to the centre); false
// for an empty list.
bool camera_list_box(tag_t view, double lo[3], double hi[3]) {
    if (DSS_LIST_is_out_of_date(view) || !DSS_LIST_ask(view)) DSS_LIST_build(view);
    const DSS_view_list_s* list = DSS_LIST_ask(view);
    if (!list) return false;
    const View* v = VIEW__view_of_tag(view);
    double m[9];
    camera_rows(*v, m);
    bool any = false;
    for (int k = 0; k < 3; ++k) {
        lo[k] = std::numeric_limits<double>::max();
        hi[k] = -std::numeric_limits<double>::max();
    }
    for (const DSS_item_s& item : list->items)
        for (size_t i = 0; i + 2 < item.points.size(); i += 3) {
            const double d[3] = {item.points[i] - v->center[0], item.points[i + 1] - v->center[1],
                                 item.points[i + 2] - v->center[2]};
            for (int k = 0; k < 3; ++k) {
                double c = TRX::Math::Dot3(m + 3 * k, d);
                lo[k] = std::min(lo[k], c);
                hi[k] = std::max(hi[k], c);
            }
            any = true;
        }
    return any;
}

}  // namespace

// --- Stored values -------------------------------------------------------------------

void VIEW_ask_matrix(tag_t view, double matrix[9]) { camera_rows(*VIEW__view_of_tag(view), matrix); }

void VIEW_set_matrix(tag_t view, const double matrix[9]) {
    HOST__check_fault("VIEW_set_matrix");
    if (!camera_finite(matrix, 9) || !MTX3_is_ortho_normal(matrix)) camera_bad(__LINE__, "matrix not orthonormal");
    View* v = camera_change(view);
    camera_put_rows(v, matrix);
}

void VIEW_ask_origin(tag_t view, double origin[3]) {
    const View* v = VIEW__view_of_tag(view);
    double m[9];
    camera_rows(*v, m);
    for (int i = 0; i < 3; ++i) origin[i] = -TRX::Math::Dot3(m + 3 * i, v->center);
}

void VIEW_set_origin(tag_t view, const double origin[3]) {
    HOST__check_fault("VIEW_set_origin");
    if (!camera_finite(origin, 3)) camera_bad(__LINE__, "origin not finite");
    View* v = camera_change(view);
    double m[9];
    camera_rows(*v, m);
    // c = -M^T T
    for (int j = 0; j < 3; ++j) v->center[j] = -(m[j] * origin[0] + m[3 + j] * origin[1] + m[6 + j] * origin[2]);
}

double VIEW_ask_scale(tag_t view) { return VIEW__view_of_tag(view)->scale; }

void VIEW_set_scale(tag_t view, double scale) {
    HOST__check_fault("VIEW_set_scale");
    if (!std::isfinite(scale) || !(scale > 0)) camera_bad(__LINE__, "scale not positive");
    camera_change(view)->scale = scale;
}

bool VIEW_ask_perspective(tag_t view, DSS_perspective_t* p) {
    const View* v = VIEW__view_of_tag(view);
    p->flags = v->perspective ? DSS_PER_on : 0;
    p->distance = v->eye_distance;
    p->vector[0] = v->eye_point[0];
    p->vector[1] = v->eye_point[1];
    p->vector[2] = v->eye_point[2] - v->eye_distance;
    return true;
}

bool VIEW_ask_front_clip(tag_t view, double* distance) {
    const View* v = VIEW__view_of_tag(view);
    *distance = v->front_clip;
    return v->front_clip_on;
}

bool VIEW_ask_back_clip(tag_t view, double* distance) {
    const View* v = VIEW__view_of_tag(view);
    *distance = v->back_clip;
    return v->back_clip_on;
}

// --- The display's camera ------------------------------------------------------------

void DSS_VIEW_ask_3x3(tag_t view, double matrix[9]) {
    HOST__check_fault("DSS_VIEW_ask_3x3");
    camera_rows(*VIEW__view_of_tag(view), matrix);
}

void DSS_VIEW_ask_translation(tag_t view, double translation[3]) { VIEW_ask_origin(view, translation); }

void DSS_VIEW_set_translation(tag_t view, const double translation[3]) {
    camera_displayed(view);
    VIEW_set_origin(view, translation);
}

double DSS_VIEW_ask_scale(tag_t view) { return camera_displayed(view)->scale; }

void DSS_VIEW_set_xy_clipping(tag_t view, const double clip[4]) {
    camera_displayed(view);
    if (!camera_finite(clip, 4) || clip[1] < clip[0] || clip[3] < clip[2]) camera_bad(__LINE__, "bad XY clip");
    VIEW_set_xy_clip(view, clip);
    DSS_LIST_mark_view(view);
}

int DSS_VIEW_ask_front_clip_stat(tag_t view) { return camera_displayed(view)->front_clip_on ? 1 : 0; }
int DSS_VIEW_ask_back_clip_stat(tag_t view) { return camera_displayed(view)->back_clip_on ? 1 : 0; }

void DSS_VIEW_set_front_clip_stat(tag_t view, int state) {
    camera_displayed(view);
    if (state != 0 && state != 1) camera_bad(__LINE__, "bad clip state");
    camera_change(view)->front_clip_on = state == 1;
}

void DSS_VIEW_set_back_clip_stat(tag_t view, int state) {
    camera_displayed(view);
    if (state != 0 && state != 1) camera_bad(__LINE__, "bad clip state");
    camera_change(view)->back_clip_on = state == 1;
}

double DSS_VIEW_ask_front_clip(tag_t view) { return camera_displayed(view)->front_clip; }
double DSS_VIEW_ask_back_clip(tag_t view) { return camera_displayed(view)->back_clip; }

void DSS_VIEW_set_front_clip(tag_t view, double distance) {
    camera_displayed(view);
    if (!std::isfinite(distance)) camera_bad(__LINE__, "clip not finite");
    camera_change(view)->front_clip = distance;
}

void DSS_VIEW_set_back_clip(tag_t view, double distance) {
    camera_displayed(view);
    if (!std::isfinite(distance)) camera_bad(__LINE__, "clip not finite");
    camera_change(view)->back_clip = distance;
}

bool DSS_VIEW_ask_perspective(tag_t view, DSS_perspective_t* perspective) {
    if (!DSS_VIEW_is_displayed(view)) return false;
    return VIEW_ask_perspective(view, perspective);
}

void DSS_VIEW_set_perspective(tag_t view, const DSS_perspective_t& p) {
    camera_displayed(view);
    VIEW_set_perspective(view, p);
}

void VIEW_set_perspective(tag_t view, const DSS_perspective_t& p) {
    HOST__check_fault("VIEW_set_perspective");
    const bool on = (p.flags & DSS_PER_on) != 0;
    if (!camera_finite(p.vector, 3) || !std::isfinite(p.distance) || (on && !(p.distance > 0)))
        camera_bad(__LINE__, "bad perspective");
    View* v = camera_change(view);
    v->perspective = on;
    if (p.distance > 0) v->eye_distance = p.distance;
    v->eye_point[0] = p.vector[0];
    v->eye_point[1] = p.vector[1];
    v->eye_point[2] = p.vector[2] + v->eye_distance;
}

void DSS_VIEW_apply_matrix(tag_t view, const double matrix[9]) {
    camera_displayed(view);
    VIEW_set_matrix(view, matrix);
}

tag_t DISPLAY_ask_tag_of_active_vseq(int vseq) {
    std::vector<tag_t> active = DSS_VIEW_ask_active_views();
    return vseq >= 1 && static_cast<size_t>(vseq) <= active.size() ? active[vseq - 1] : 0;
}

void DSS_PER_remove_perspective(tag_t view) {
    DSS_perspective_t p;
    VIEW_ask_perspective(view, &p);
    p.flags &= ~DSS_PER_on;
    DSS_VIEW_set_perspective(view, p);
}

int DSS_PER_enable_perspective_with_distance(tag_t view, double distance) {
    if (!std::isfinite(distance) || !(distance > 0)) return 1;
    DSS_perspective_t p;
    VIEW_ask_perspective(view, &p);
    p.flags |= DSS_PER_on;
    p.distance = distance;
    DSS_VIEW_set_perspective(view, p);
    return 0;
}

int DSS_PER_set_eye_point(tag_t view, const double eye[3]) {
    if (!camera_finite(eye, 3)) return 1;
    double m[9], t[3], e[3];
    DSS_VIEW_ask_3x3(view, m);
    VIEW_ask_origin(view, t);
    h100(eye, m, e);
    for (int i = 0; i < 3; ++i) e[i] += t[i];
    if (!(e[2] > 0)) return 1;
    DSS_perspective_t p{DSS_PER_on, {e[0], e[1], 0}, e[2]};
    DSS_VIEW_set_perspective(view, p);
    return 0;
}

// --- Fit and depth --------------------------------------------------------------

void DSS_FIT_count_operations() { camera_count("DSS_FIT_count_operations"); }

void DSS_FIT_update_view_params(int vseq, double factor) {
    camera_count("DSS_FIT_update_view_params");
    tag_t view = DISPLAY_ask_tag_of_active_vseq(vseq);
    if (!view) return;
    if (!std::isfinite(factor) || !(factor > 0)) camera_bad(__LINE__, "bad fit factor");
    double lo[3], hi[3];
    if (!camera_list_box(view, lo, hi)) return;
    View* v = camera_change(view);
    double clip[4];
    DSS_VIEW_ask_xy_clipping(view, clip);
    const double cw = clip[1] - clip[0], ch = clip[3] - clip[2];
    const double bw = hi[0] - lo[0], bh = hi[1] - lo[1];
    double k = 0;
    if (cw > 0) k = std::max(k, bw / cw);
    if (ch > 0) k = std::max(k, bh / ch);
    k *= factor;
    double mid[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    double cx = (clip[0] + clip[1]) / 2, cy = (clip[2] + clip[3]) / 2;
    if (k > 0) {
        for (double& c : clip) c *= k;
        cx *= k;
        cy *= k;
        VIEW_set_xy_clip(view, clip);
        v->scale /= k;
    }
    // The box's middle goes where the clip's middle is.
    double m[9];
    camera_rows(*v, m);
    const double shift[3] = {mid[0] - cx, mid[1] - cy, mid[2]};
    for (int j = 0; j < 3; ++j) v->center[j] += m[j] * shift[0] + m[3 + j] * shift[1] + m[6 + j] * shift[2];
}

void DSS_CLIP_calculate_z_clip_depths(int vseq, double* front, double* back) {
    tag_t view = DISPLAY_ask_tag_of_active_vseq(vseq);
    double lo[3], hi[3];
    if (!view || !camera_list_box(view, lo, hi)) return;
    const double margin = std::max(kCameraMinMargin, kCameraDepthMargin * (hi[2] - lo[2]));
    *front = hi[2] + margin;
    *back = lo[2] - margin;
}

// --- Numbered routines ------------------------------------------------------------------

void gt083(const int* vseq, double origin[3]) {
    tag_t view = DISPLAY_ask_tag_of_active_vseq(*vseq);
    if (!view) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "no view of sequence %d", *vseq);
    DSS_VIEW_ask_translation(view, origin);
}

void gt084(const int* vseq, double* scale) {
    tag_t view = DISPLAY_ask_tag_of_active_vseq(*vseq);
    if (!view) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "no view of sequence %d", *vseq);
    *scale = DSS_VIEW_ask_scale(view);
}

void gt091() {
    camera_count("gt091");
    ++camera_counts().bracket;
}

void gt092() {
    camera_count("gt092");
    --camera_counts().bracket;
}

void gt596(const int*) { camera_count("gt596"); }

void gt631(const int* draw) {
    camera_count("gt631");
    DSS_LIST_mark_view(0);
    if (*draw) DSS_update_ws_if_needed();
}

void dsp408(const int* vseq, const double* scale) {
    tag_t view = DISPLAY_ask_tag_of_active_vseq(*vseq);
    if (!view) ERROR_raise("display", __LINE__, DISPLAY_ERR_not_shown, "no view of sequence %d", *vseq);
    if (!std::isfinite(*scale) || !(*scale > 0)) camera_bad(__LINE__, "scale not positive");
    const double old = VIEW_ask_scale(view);
    double clip[4];
    DSS_VIEW_ask_xy_clipping(view, clip);
    for (double& c : clip) c *= old / *scale;
    VIEW_set_scale(view, *scale);
    VIEW_set_xy_clip(view, clip);
}

void dsp473(const tag_t* view, const double*, const double*) {
    camera_count("dsp473");
    DSS_LIST_mark_view(*view);
}

void DSS_VIEW_update_vdc_gsc_mappings(tag_t view) {
    camera_count("DSS_VIEW_update_vdc_gsc_mappings");
    DSS_LIST_mark_view(view);
}

void h100(const double v[3], const double m[9], double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = TRX::Math::Dot3(m + 3 * i, v);
    std::memcpy(out, r, sizeof r);
}

void h110(const double m[9], double out[9]) {
    double r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[3 * j + i] = m[3 * i + j];
    std::memcpy(out, r, sizeof r);
}

void h160(double m[9]) {
    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(m, identity, sizeof identity);
}

void h751(double m[9], int* flag) {
    MTX3_s M;
    std::memcpy(M.m, m, sizeof M.m);
    if (!camera_finite(m, 9) || !MTX3_ortho_normalize(&M)) {
        *flag = 1;
        return;
    }
    std::memcpy(m, M.m, sizeof M.m);
    *flag = 0;
}

void v6037a(const double m[9], const double vector[3], double out[9]) {
    const double length = std::sqrt(TRX::Math::Dot3(vector, vector));
    if (!(length > 0) || !std::isfinite(length)) {
        if (out != m) std::memcpy(out, m, 9 * sizeof(double));
        return;
    }
    // The axis in model coordinates: M^T a.
    TRX::Math::Vector3 axis{m[0] * vector[0] + m[3] * vector[1] + m[6] * vector[2],
                            m[1] * vector[0] + m[4] * vector[1] + m[7] * vector[2],
                            m[2] * vector[0] + m[5] * vector[1] + m[8] * vector[2]};
    MTX3_s R;
    MTX3_rot_about_axis(length * M_PI / 180.0, axis, &R);
    // Each row r turns to R r.
    double r[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[3 * i + j] = TRX::Math::Dot3(R.m + 3 * j, m + 3 * i);
    std::memcpy(out, r, sizeof r);
}

double EQ_ask_number_tolerance() { return 1e-10; }

long DSS__camera_count(const char* routine) {
    auto it = camera_counts().calls.find(routine ? routine : "");
    return it == camera_counts().calls.end() ? 0 : it->second;
}

int DSS__camera_bracket_depth() { return camera_counts().bracket; }
