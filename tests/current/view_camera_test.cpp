// Views as cameras: centre and scale, orientation, front and back clipping
// and perspective of active and inactive views (by tag and by name), the
// fit to a view's contents, the eye point and frustum round trip, the mask
// flag, and what a part keeps and undo takes back of all of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/display/display_list.h"
#include "host/display/view_store.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_csys.h"
#include "zy_mtx.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_view_camera_test {

constexpr double kTight = 1e-9;

void expect_near(const double* want, const double* got, int n, double tol, const std::string& what) {
    for (int i = 0; i < n; ++i) EXPECT_NEAR(want[i], got[i], tol) << what << " [" << i << "]";
}

class ViewCameraTest : public ViewPartTest {
protected:
    // A drawing shown in place of the layout, with a member view: the
    // member view (sequence 2).
    zy_tag_t shown_member_view() {
        unsigned d = HOST_TEST_create_drawing(part_, "CAM_DWG");
        EXPECT_NE(0u, d);
        unsigned mv = HOST_TEST_add_member_view(d, "CAM_MV", view("FRONT"));
        EXPECT_NE(0u, mv);
        EXPECT_EQ(0, HOST_TEST_open_drawing(d));
        return mv;
    }
    void rows(zy_tag_t v, double m[9]) { ASSERT_EQ(0, ZY_VIEW_ask_rotation(v, m)); }
    std::vector<double> clip(zy_tag_t v) {
        std::vector<double> c(4);
        EXPECT_EQ(0, ZY_VIEW_ask_current_xy_clip(v, c.data()));
        return c;
    }
    // An orthonormal frame from two directions.
    static void frame(const double x[3], const double y[3], double m[9]) { ASSERT_EQ(0, ZY_MTX3_initialize(x, y, m)); }
};

// --- Eye point and frustum -----------------------------------------------------------

TEST_F(ViewCameraTest, CameraSetIsCameraAsked) {
    const double x[3] = {1, 2, 0.5}, y[3] = {-1, 1, 3};
    double m[9];
    frame(x, y, m);
    struct Case {
        const char* view;
        double eye[3];
        double frustum[6];
    } cases[] = {
        {"TOP", {10, 20, 300}, {-40, 60, -25, 35, 50, 900}},
        {"FRONT", {-5, 0, 12}, {-1, 1, -0.5, 0.75, 0.25, 0.25}},  // far equal to near
        {"TFR-ISO", {0, 0, 0}, {10, 30, 5, 25, 1, 2}},          // window off the axis
    };
    for (const Case& c : cases) {
        zy_tag_t v = view(c.view);
        double mm[9];
        std::copy(m, m + 9, mm);
        ASSERT_EQ(0, ZY_VIEW_set_frustum(v, c.eye, mm, c.frustum)) << c.view;
        expect_near(m, mm, 9, kTight, std::string(c.view) + " matrix written back");
        double eye[3], got[9], fr[6];
        ASSERT_EQ(0, ZY_VIEW_ask_frustum(v, eye, got, fr));
        expect_near(c.eye, eye, 3, kTight, std::string(c.view) + " eye");
        expect_near(m, got, 9, kTight, std::string(c.view) + " matrix");
        expect_near(c.frustum, fr, 6, kTight, std::string(c.view) + " frustum");
        int mode = 0;
        double distance = 0;
        ASSERT_EQ(0, ZY_VIEW_ask_perspective(v, &mode, &distance));
        EXPECT_EQ(2, mode) << c.view;
    }
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// An orthographic view asked and set back is the same camera, from the
// work view (NULL_TAG) and from another active view.
TEST_F(ViewCameraTest, OrthographicCameraAskedSetsBackTheSame) {
    for (zy_tag_t v : {NULL_TAG, view("RIGHT")}) {
        int mode = 0;
        double distance = 0;
        ASSERT_EQ(0, ZY_VIEW_ask_perspective(v, &mode, &distance));
        ASSERT_EQ(1, mode);
        double eye[3], m[9], fr[6];
        ASSERT_EQ(0, ZY_VIEW_ask_frustum(v, eye, m, fr));
        ASSERT_EQ(0, ZY_VIEW_set_frustum(v, eye, m, fr));
        double eye2[3], m2[9], fr2[6];
        ASSERT_EQ(0, ZY_VIEW_ask_frustum(v, eye2, m2, fr2));
        expect_near(eye, eye2, 3, kTight, "eye");
        expect_near(m, m2, 9, kTight, "matrix");
        expect_near(fr, fr2, 6, kTight, "frustum");
    }
}

TEST_F(ViewCameraTest, InactiveViewKeepsOnlyOrientationAndDistance) {
    zy_tag_t back = view("BACK");
    const auto* v = VIEW__view_of_tag(back);
    const std::vector<double> clip_before = clip(back);
    double centre[3], centre_after[3], scale = 0, scale_after = 0;
    ASSERT_EQ(0, zq6430("BACK", centre, &scale));
    const bool perspective = v->perspective;
    const double x[3] = {0, 0, 1}, y[3] = {1, 0, 0};
    double m[9], want[9];
    frame(x, y, want);
    std::copy(want, want + 9, m);
    const double eye[3] = {1, 2, 3}, fr[6] = {-9, 9, -8, 8, 250, 600};
    ASSERT_EQ(0, ZY_VIEW_set_frustum(back, eye, m, fr));
    double got[9];
    rows(back, got);
    expect_near(want, got, 9, kTight, "orientation");
    EXPECT_DOUBLE_EQ(250, v->eye_distance);
    EXPECT_EQ(perspective, v->perspective);
    EXPECT_EQ(clip_before, clip(back));
    ASSERT_EQ(0, zq6430("BACK", centre_after, &scale_after));
    expect_near(centre, centre_after, 3, kTight, "centre");
    EXPECT_DOUBLE_EQ(scale, scale_after);
}

TEST_F(ViewCameraTest, FrustumArgumentsDecideInOrder) {
    zy_tag_t top = view("TOP"), l = line(0);
    double eye[3] = {0, 0, 100}, m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, fr[6] = {-1, 1, -1, 1, 10, 20};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_ask_frustum(top, eye, m, nullptr));
    EXPECT_EQ(1170013, ZY_VIEW_ask_frustum(l, eye, m, fr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_ask_frustum(l, eye, m, nullptr));  // the frustum decides over the view
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_ask_frustum(top, nullptr, m, fr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_VIEW_ask_frustum(top, eye, nullptr, fr));
    EXPECT_EQ(1170013, ZY_VIEW_set_frustum(l, eye, m, fr));
    double before[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(top, eye, m, before));
    struct Bad {
        const char* label;
        bool null_eye, null_m, null_f;
        double far;
    } bad[] = {{"far below near", false, false, false, 9.999},
               {"null eye", true, false, false, 20},
               {"null matrix", false, true, false, 20},
               {"null frustum", false, false, true, 20},
               {"not finite", false, false, false, NAN}};
    for (const Bad& b : bad) {
        double f[6] = {-1, 1, -1, 1, 10, b.far}, mm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, e[3] = {0, 0, 100};
        EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_set_frustum(top, b.null_eye ? nullptr : e, b.null_m ? nullptr : mm,
                                                    b.null_f ? nullptr : f))
            << b.label;
    }
    double crossed[6] = {1, -1, -1, 1, 10, 20}, mm[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_VIEW_set_frustum(top, eye, mm, crossed));  // nothing set, the orientation neither
    double after[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(top, eye, m, after));
    EXPECT_EQ(1, m[0]);
    expect_near(before, after, 6, 0, "unchanged");
}

TEST_F(ViewCameraTest, MaskFlagIsSessionStateOfDisplayableObjects) {
    zy_tag_t l = line(0);
    ASSERT_EQ(0, ZY_PART_save());
    bool mask = true;
    EXPECT_EQ(1, ZY_VIEW_ask_mask_status(NULL_TAG, &mask));
    EXPECT_FALSE(mask);
    EXPECT_EQ(1, ZY_VIEW_set_mask_status(NULL_TAG, true));
    EXPECT_EQ(0, ZY_VIEW_ask_mask_status(l, &mask));
    EXPECT_FALSE(mask);
    EXPECT_EQ(0, ZY_VIEW_set_mask_status(l, true));
    EXPECT_EQ(0, ZY_VIEW_ask_mask_status(l, &mask));
    EXPECT_TRUE(mask);
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    EXPECT_EQ(0, ZY_VIEW_set_mask_status(l, false));
    EXPECT_EQ(0, ZY_VIEW_ask_mask_status(l, &mask));
    EXPECT_FALSE(mask);
    zy_tag_t dead = line(5);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    EXPECT_NE(0, ZY_VIEW_set_mask_status(dead, true));
    EXPECT_NE(0, ZY_VIEW_ask_mask_status(dead, &mask));
}

// --- Centre and scale ------------------------------------------------------------------------

TEST_F(ViewCameraTest, CentreAndScaleOfActiveAndInactiveViews) {
    for (const char* name : {"TOP", "BACK"}) {  // the work view, a view in no layout
        zy_tag_t v = view(name);
        const std::vector<double> c0 = clip(v);
        const double centre[3] = {5, -6, 7};
        ASSERT_EQ(0, ZY_VIEW_set_center(v, centre)) << name;
        double got[3], scale = 0;
        ASSERT_EQ(0, ZY_VIEW_ask_center(v, got));
        expect_near(centre, got, 3, kTight, name);
        ASSERT_EQ(0, ZY_VIEW_set_scale(v, 4)) << name;
        ASSERT_EQ(0, zq6430(name, got, &scale));
        EXPECT_DOUBLE_EQ(4, scale) << name;
        expect_near(centre, got, 3, kTight, name);  // the centre stays
        const std::vector<double> c1 = clip(v);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(c0[i] / 4, c1[i], kTight) << name;  // the screen window stays
        // A scale of 0 moves only the centre; a negative one is refused.
        const double moved[3] = {1, 1, 1};
        ASSERT_EQ(0, zq6431(name, moved, 0));
        ASSERT_EQ(0, zq6430(name, got, &scale));
        EXPECT_DOUBLE_EQ(4, scale);
        expect_near(moved, got, 3, kTight, name);
        EXPECT_EQ(31, zq6431(name, centre, -1));
        EXPECT_EQ(31, ZY_VIEW_set_scale(v, 1e-10));
        EXPECT_EQ(31, ZY_VIEW_set_scale(v, NAN));
    }
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
    EXPECT_GT(HOST_TEST_display_calls("gt091"), 0);
    EXPECT_GT(HOST_TEST_display_calls("dsp473"), 0);  // the inactive view's scale
}

TEST_F(ViewCameraTest, ViewFunctionsGiveSmallStatuses) {
    zy_tag_t l = line(0), top = view("TOP");
    double c[9];
    int st[2], mode[2] = {0, 0};
    double d[2] = {0, 0};
    int pm = 0;
    struct Row {
        const char* label;
        int want;
        int got;
    } rows[] = {
        {"ask center not a view", 2, ZY_VIEW_ask_center(l, c)},
        {"set center not a view", 2, ZY_VIEW_set_center(l, c)},
        {"set scale not a view", 2, ZY_VIEW_set_scale(l, 2)},
        {"ask rotation not a view", 2, ZY_VIEW_ask_rotation(l, c)},
        {"ask center null", 3, ZY_VIEW_ask_center(top, nullptr)},
        {"set center null", 3, ZY_VIEW_set_center(top, nullptr)},
        {"ask rotation null", 3, ZY_VIEW_ask_rotation(top, nullptr)},
        {"set rotation null", 32, ZY_VIEW_set_rotation(top, nullptr)},
        {"ask Z clip null", 3, ZY_VIEW_ask_Z_clip(top, nullptr, d)},
        {"set Z clip null", 4, ZY_VIEW_set_Z_clip(top, nullptr, d)},
        {"ask perspective null", 3, ZY_VIEW_ask_perspective(top, nullptr, d)},
        {"set perspective bad request", 32, ZY_VIEW_set_perspective(top, 7, 0, nullptr)},
        {"set perspective no eye", 31, ZY_VIEW_set_perspective(top, 3, 0, nullptr)},
        {"set perspective inactive", 9, ZY_VIEW_set_perspective(view("BACK"), 2, 100, nullptr)},
        {"set rotation inactive", 9, ZY_VIEW_set_rotation(view("BACK"), c)},
        {"ask Z clip", 0, ZY_VIEW_ask_Z_clip(top, st, d)},
        {"set Z clip nothing", 0, ZY_VIEW_set_Z_clip(top, mode, nullptr)},
        {"ask perspective", 0, ZY_VIEW_ask_perspective(NULL_TAG, &pm, d)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.got) << r.label;
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// --- Orientation ---------------------------------------------------------------------------

TEST_F(ViewCameraTest, OrientationRequests) {
    zy_tag_t top = view("TOP");
    const double x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
    double want[9], got[9];
    frame(x, y, want);
    const double given[6] = {0, 2, 0, 0, 0, 5};  // request 4: not unit
    ASSERT_EQ(0, zq6434("TOP", 4, NULL_TAG, given));
    rows(top, got);
    expect_near(want, got, 9, kTight, "request 4");
    ASSERT_EQ(0, zq6434("TOP", 1, NULL_TAG, nullptr));
    rows(top, got);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    expect_near(identity, got, 9, kTight, "request 1");
    zy_tag_t mx = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(want, &mx));
    ASSERT_EQ(0, zq6434("TOP", 3, mx, nullptr));
    rows(top, got);
    expect_near(want, got, 9, kTight, "request 3");
    ASSERT_EQ(0, zq6434("TOP", 2, NULL_TAG, nullptr));
    rows(top, got);
    expect_near(identity, got, 9, kTight, "request 2 (the work coordinate system)");
    // A 90 degree turn about the view's Z: X goes to Y.
    const double turn[3] = {0, 0, 90};
    ASSERT_EQ(0, zq6435("TOP", turn));
    rows(top, got);
    const double turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    expect_near(turned, got, 9, kTight, "turned");
    // The centre stays through a new orientation.
    const double centre[3] = {3, 4, 5};
    ASSERT_EQ(0, ZY_VIEW_set_center(top, centre));
    ASSERT_EQ(0, ZY_VIEW_set_rotation(top, want));
    double c[3];
    ASSERT_EQ(0, ZY_VIEW_ask_center(top, c));
    expect_near(centre, c, 3, kTight, "centre");

    zy_tag_t l = line(0);
    const double degenerate[6] = {1, 0, 0, 2, 0, 0};
    struct Row {
        const char* label;
        int want, got;
    } table[] = {
        {"request 0", 33, zq6434("TOP", 0, NULL_TAG, given)},
        {"request 5, unknown name", 33, zq6434("NO_SUCH", 5, NULL_TAG, given)},
        {"unknown name", 1, zq6434("NO_SUCH", 1, NULL_TAG, given)},
        {"inactive", 9, zq6434("BACK", 1, NULL_TAG, given)},
        {"no matrix of the object", 31, zq6434("TOP", 3, l, nullptr)},
        {"parallel rows", 32, zq6434("TOP", 4, NULL_TAG, degenerate)},
        {"null rows", 32, zq6434("TOP", 4, NULL_TAG, nullptr)},
        {"turn inactive", 9, zq6435("BACK", turn)},
        {"turn null", ZY_ERR_ARG_2, zq6435("TOP", nullptr)},
    };
    for (const Row& r : table) EXPECT_EQ(r.want, r.got) << r.label;
    rows(top, got);
    expect_near(want, got, 9, kTight, "unchanged by refusals");
    zy_tag_t mv = shown_member_view();
    const std::string mv_name = VIEW__view_of_tag(mv)->Name();
    EXPECT_EQ(3, zq6434(mv_name.c_str(), 1, NULL_TAG, nullptr));
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// --- Clipping planes --------------------------------------------------------------------------

TEST_F(ViewCameraTest, ClipModeTable) {
    holed_block();  // 100 x 50 x 20: TOP sees it from z 0 to 20
    zy_tag_t top = view("TOP");
    const double tol = 1e-12;
    struct Step {
        const char* label;
        int mode[2];
        double distance[2];
        int want;
        int status[2];  // what the view has afterwards
        double at[2];
    } steps[] = {
        {"both on", {2, 2}, {50, -50}, 0, {2, 2}, {50, -50}},
        {"crossed", {2, 2}, {-10, 10}, 31, {2, 2}, {50, -50}},
        {"same within tolerance", {2, 0}, {50 + tol, 0}, 0, {2, 2}, {50, -50}},
        {"off on a modelling view", {1, 0}, {0, 0}, 3, {2, 2}, {50, -50}},
        {"mode out of range", {5, 0}, {0, 0}, 30, {2, 2}, {50, -50}},
        {"negative mode", {0, -1}, {0, 0}, 30, {2, 2}, {50, -50}},
        {"depths of the contents", {3, 3}, {0, 0}, 0, {2, 2}, {20.2, -0.2}},
        {"unchanged", {4, 0}, {0, 0}, 0, {2, 2}, {20.2, -0.2}},
    };
    for (const Step& s : steps) {
        const long refreshes = HOST_TEST_display_calls("DSS_VIEW_update_vdc_gsc_mappings");
        EXPECT_EQ(s.want, zq6437("TOP", s.mode, s.distance)) << s.label;
        int st[2] = {0, 0};
        double at[2] = {0, 0};
        ASSERT_EQ(0, ZY_VIEW_ask_Z_clip(top, st, at));
        EXPECT_EQ(s.status[0], st[0]) << s.label;
        EXPECT_EQ(s.status[1], st[1]) << s.label;
        EXPECT_NEAR(s.at[0], at[0], 1e-9) << s.label;
        EXPECT_NEAR(s.at[1], at[1], 1e-9) << s.label;
        if (s.want != 0 || std::string(s.label) == "same within tolerance" || std::string(s.label) == "unchanged") {
            EXPECT_EQ(refreshes, HOST_TEST_display_calls("DSS_VIEW_update_vdc_gsc_mappings")) << s.label;
        }
    }
    // In perspective the front plane may not pass the eye: moved there, 34.
    ASSERT_EQ(0, zq6439("TOP", 2, 30, nullptr));
    const int on_front[2] = {2, 0};
    const double far_front[2] = {45, 0};
    EXPECT_EQ(34, zq6437("TOP", on_front, far_front));
    int st[2];
    double at[2];
    ASSERT_EQ(0, ZY_VIEW_ask_Z_clip(top, st, at));
    EXPECT_DOUBLE_EQ(30, at[0]);
    // Not shown, expanded, unknown name.
    const int modes[2] = {2, 2};
    const double ds[2] = {5, -5};
    EXPECT_EQ(9, zq6437("BACK", modes, ds));
    EXPECT_EQ(1, zq6437("NO_SUCH", modes, ds));
    ASSERT_EQ(0, HOST_TEST_set_view_expanded(1));
    EXPECT_EQ(4, zq6437("TOP", modes, ds));
    ASSERT_EQ(0, HOST_TEST_set_view_expanded(0));
    // An inactive view reads its stored planes.
    ASSERT_EQ(0, ZY_VIEW_ask_Z_clip(view("BACK"), st, at));
    EXPECT_EQ(1, st[0]);
    EXPECT_EQ(1, st[1]);
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// A member view put in perspective by a camera cannot switch its front
// plane off (33) and still takes the back plane's mode.
TEST_F(ViewCameraTest, FrontPlaneStaysInPerspective) {
    zy_tag_t mv = shown_member_view();
    const std::string name = VIEW__view_of_tag(mv)->Name();
    double eye[3], m[9], fr[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(mv, eye, m, fr));
    ASSERT_EQ(0, ZY_VIEW_set_frustum(mv, eye, m, fr));
    const int modes[2] = {1, 2};
    const double ds[2] = {0, -7};
    EXPECT_EQ(33, zq6437(name.c_str(), modes, ds));
    int st[2];
    double at[2];
    ASSERT_EQ(0, ZY_VIEW_ask_Z_clip(mv, st, at));
    EXPECT_EQ(2, st[0]);
    EXPECT_EQ(2, st[1]);
    EXPECT_DOUBLE_EQ(-7, at[1]);
    const int back_off[2] = {0, 1};
    EXPECT_EQ(0, zq6437(name.c_str(), back_off, nullptr));
    ASSERT_EQ(0, ZY_VIEW_ask_Z_clip(mv, st, at));
    EXPECT_EQ(1, st[1]);
    EXPECT_EQ(3, zq6439(name.c_str(), 1, 0, nullptr));  // no perspective requests on drawing views
}

// --- Perspective ----------------------------------------------------------------------------

TEST_F(ViewCameraTest, PerspectiveRequests) {
    zy_tag_t top = view("TOP");
    int mode = 0;
    double distance = 0;
    ASSERT_EQ(0, zq6439("TOP", 2, 500, nullptr));
    ASSERT_EQ(0, zq6438("TOP", &mode, &distance));
    EXPECT_EQ(2, mode);
    EXPECT_DOUBLE_EQ(500, distance);
    const double centre[3] = {1, 2, 3}, eye[3] = {1, 2, 803};
    ASSERT_EQ(0, ZY_VIEW_set_center(top, centre));
    ASSERT_EQ(0, ZY_VIEW_set_perspective(top, 3, 0, eye));
    ASSERT_EQ(0, ZY_VIEW_ask_perspective(top, &mode, &distance));
    EXPECT_EQ(2, mode);
    EXPECT_NEAR(800, distance, kTight);
    double e[3], m[9], fr[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(top, e, m, fr));
    expect_near(eye, e, 3, kTight, "eye");
    const double behind[3] = {1, 2, -5};
    struct Row {
        const char* label;
        int want, got;
    } table[] = {
        {"distance 0", 31, zq6439("TOP", 2, 0, nullptr)},
        {"negative distance", 31, zq6439("TOP", 2, -1, nullptr)},
        {"eye behind", 31, zq6439("TOP", 3, 0, behind)},
        {"request 4", 32, zq6439("TOP", 4, 0, nullptr)},
        {"inactive", 9, zq6439("BACK", 2, 10, nullptr)},
        {"unknown", 1, zq6439("NO_SUCH", 2, 10, nullptr)},
    };
    for (const Row& r : table) EXPECT_EQ(r.want, r.got) << r.label;
    ASSERT_EQ(0, zq6438("TOP", &mode, &distance));
    EXPECT_NEAR(800, distance, kTight);
    ASSERT_EQ(0, zq6439("TOP", 1, 0, nullptr));
    distance = -1;
    ASSERT_EQ(0, zq6438("TOP", &mode, &distance));
    EXPECT_EQ(1, mode);
    EXPECT_EQ(-1, distance);  // not written
    // An inactive view's stored perspective reads scaled.
    ASSERT_EQ(0, ZY_VIEW_set_scale(view("BACK"), 2));
    auto* back = VIEW__view_of_tag(view("BACK"));
    OM_note_modify(back);
    back->perspective = true;
    back->eye_distance = 300;
    ASSERT_EQ(0, zq6438("BACK", &mode, &distance));
    EXPECT_EQ(2, mode);
    EXPECT_DOUBLE_EQ(600, distance);
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// --- Fit ---------------------------------------------------------------------------------------

TEST_F(ViewCameraTest, FitFillsTheClipWithTheContents) {
    holed_block();
    ASSERT_EQ(0, zq6432("TFR-ISO", 1));
    zy_tag_t v = view("TFR-ISO");
    const DSS_view_list_s* list = DSS_LIST_ask(v);
    ASSERT_NE(nullptr, list);
    double m[9], c[3];
    rows(v, m);
    ASSERT_EQ(0, ZY_VIEW_ask_center(v, c));
    const std::vector<double> cl = clip(v);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const DSS_item_s& item : list->items)
        for (size_t i = 0; i + 2 < item.points.size(); i += 3) {
            const double d[3] = {item.points[i] - c[0], item.points[i + 1] - c[1], item.points[i + 2] - c[2]};
            for (int k = 0; k < 2; ++k) {
                const double x = m[3 * k] * d[0] + m[3 * k + 1] * d[1] + m[3 * k + 2] * d[2];
                lo[k] = std::min(lo[k], x);
                hi[k] = std::max(hi[k], x);
            }
        }
    ASSERT_LT(lo[0], hi[0]);
    // Inside the clip, touching it on two opposite sides, centred.
    EXPECT_GE(lo[0], cl[0] - 1e-9);
    EXPECT_LE(hi[0], cl[1] + 1e-9);
    EXPECT_GE(lo[1], cl[2] - 1e-9);
    EXPECT_LE(hi[1], cl[3] + 1e-9);
    const bool wide = std::fabs(hi[0] - lo[0] - (cl[1] - cl[0])) < 1e-9;
    const bool tall = std::fabs(hi[1] - lo[1] - (cl[3] - cl[2])) < 1e-9;
    EXPECT_TRUE(wide || tall);
    EXPECT_NEAR((lo[0] + hi[0]) / 2, (cl[0] + cl[1]) / 2, 1e-9);
    EXPECT_NEAR((lo[1] + hi[1]) / 2, (cl[2] + cl[3]) / 2, 1e-9);
    EXPECT_EQ(1, HOST_TEST_display_calls("DSS_FIT_update_view_params"));
    EXPECT_EQ(9, zq6432("BACK", 1));
    EXPECT_EQ(1, zq6432("NO_SUCH", 1));
    EXPECT_EQ(0, zq6432("ANYTHING", 2));  // any other mode regenerates the display
    EXPECT_EQ(1, HOST_TEST_display_calls("gt631"));
    EXPECT_EQ(0, HOST_TEST_display_bracket_depth());
}

// --- Kept with the part ---------------------------------------------------------------------------

TEST_F(ViewCameraTest, CameraIsSavedUndoneAndMarksThePart) {
    ASSERT_EQ(0, ZY_PART_save());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "camera", &mark));
    zy_tag_t top = view("TOP");
    double m0[9], c0[3];
    rows(top, m0);
    ASSERT_EQ(0, ZY_VIEW_ask_center(top, c0));
    const double centre[3] = {7, 8, 9};
    ASSERT_EQ(0, ZY_VIEW_set_center(top, centre));
    EXPECT_EQ(1, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_VIEW_set_scale(top, 3));
    const double turn[3] = {90, 0, 0};
    ASSERT_EQ(0, zq6435("TOP", turn));
    const int modes[2] = {2, 2};
    const double ds[2] = {12, -34};
    ASSERT_EQ(0, zq6437("TOP", modes, ds));
    ASSERT_EQ(0, zq6439("TOP", 2, 600, nullptr));
    double m1[9], e1[3], f1[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(top, e1, m1, f1));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    double m[9], c[3];
    rows(top, m);
    ASSERT_EQ(0, ZY_VIEW_ask_center(top, c));
    expect_near(m0, m, 9, 0, "orientation undone");
    expect_near(c0, c, 3, 0, "centre undone");
    int mode = 0;
    double distance = 0;
    ASSERT_EQ(0, ZY_VIEW_ask_perspective(top, &mode, &distance));
    EXPECT_EQ(1, mode);
    // Again, then through a file.
    ASSERT_EQ(0, ZY_VIEW_set_center(top, centre));
    ASSERT_EQ(0, ZY_VIEW_set_scale(top, 3));
    ASSERT_EQ(0, zq6435("TOP", turn));
    ASSERT_EQ(0, zq6437("TOP", modes, ds));
    ASSERT_EQ(0, zq6439("TOP", 2, 600, nullptr));
    ASSERT_NE(NULL_TAG, reopen());
    top = view("TOP");
    double e2[3], m2[9], f2[6];
    ASSERT_EQ(0, ZY_VIEW_ask_frustum(top, e2, m2, f2));
    expect_near(e1, e2, 3, kTight, "eye");
    expect_near(m1, m2, 9, kTight, "orientation");
    expect_near(f1, f2, 6, kTight, "frustum");
    double scale = 0;
    ASSERT_EQ(0, zq6430("TOP", c, &scale));
    EXPECT_DOUBLE_EQ(3, scale);
    expect_near(centre, c, 3, kTight, "centre");
    int st[2];
    double at[2];
    ASSERT_EQ(0, zq6436("TOP", st, at));
    EXPECT_EQ(2, st[0]);
    EXPECT_DOUBLE_EQ(-34, at[1]);
}

}  // namespace zyt_view_camera_test
