// The older sheet-metal application through the interface: its started
// state and code table, and flat patterns of bent plates (an L and a U)
// with their bend, tangent and contour lines, bend-line data, parents and
// children, and their rebuild by the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "temp_dir.h"
#include "test_paths.h"
#include "host/feat/feat.h"
#include "host/feat/iset.h"
#include "host/kernel/kernel.h"
#include "host/smd/smd.h"
#include "host/smd/smd_flat.h"
#include "host/smd/smd_form.h"
#include "host/smd/smd_table.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_form.h"
#include "zy_modl_topo.h"
#include "zy_modl_sweep.h"
#include "zy_modl_update.h"
#include "zy_group.h"
#include "zy_modl_smd.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_smd.h"

namespace zyt_smd_app_test {

namespace {

constexpr double kW = 50, kT = 2;

class SmdAppTest : public FeaturePartTest {
protected:
    void TearDown() override {
        if (ZY_SMD_is_initialized()) ZY_SMD_terminate();
        FeaturePartTest::TearDown();
    }
};

class SmdFlatTest : public SmdAppTest {
protected:
    void SetUp() override {
        SmdAppTest::SetUp();
        ASSERT_EQ(0, ZY_SMD_initialize());
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x) {
        ZY_CURVE_line_t l = {{x, 0, kT}, {x, kW, kT}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The top face (normal +Z at z = 2) that holds the point (x, 25, 2).
    zy_tag_t top_at(double x) {
        for (zy_tag_t face : faces(body_)) {
            int type = 0, norm = 0;
            double pt[3], d[3], b[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 && d[2] * norm > 0.5 &&
                std::fabs(b[2] - kT) < 1e-6 && std::fabs(b[5] - kT) < 1e-6 && b[0] - 1e-6 <= x && x <= b[3] + 1e-6)
                return face;
        }
        return NULL_TAG;
    }
    // A 90° bend of radius 3 along x; side 0 turns the part before x.
    zy_tag_t bend(double x, const char* formula, int side = 0) {
        ZY_MODL_smbend_data_t d = {};
        d.side = side;
        d.face = top_at(x);
        d.bend_line = segment(x);
        std::snprintf(d.angle, sizeof d.angle, "90");
        std::snprintf(d.radius, sizeof d.radius, "3");
        std::snprintf(d.bend_allowance_formula, sizeof d.bend_allowance_formula, "%s", formula);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_smbend(&d, &f));
        return f;
    }
    std::vector<zy_tag_t> lines(int (*ask)(zy_tag_t, int*, zy_tag_t**), zy_tag_t fp) {
        int n = -1;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ask(fp, &n, &a));
        std::vector<zy_tag_t> out(a, a + (n > 0 ? n : 0));
        if (n == 0) { EXPECT_EQ(nullptr, a); }
        ZY_free(a);
        return out;
    }
    static void ends(zy_tag_t line, double p[6]) {
        ZY_CURVE_line_t l;
        ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
        std::memcpy(p, l.start_point, sizeof l.start_point);
        std::memcpy(p + 3, l.end_point, sizeof l.end_point);
    }
    static double length(const double p[6]) { return std::hypot(p[3] - p[0], p[4] - p[1], p[5] - p[2]); }
    // Distance from the point to the line through the two ends.
    static double distance(const double q[3], const double p[6]) {
        double u[3], w[3];
        for (int k = 0; k < 3; ++k) {
            u[k] = p[3 + k] - p[k];
            w[k] = q[k] - p[k];
        }
        const double c[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        return std::hypot(c[0], c[1], c[2]) / length(p);
    }
    zy_tag_t flat(zy_tag_t face) {
        zy_tag_t fp = NULL_TAG;
        EXPECT_EQ(0, ZY_SMD_create_flat_pattern("FLAT", 0, face, &fp));
        EXPECT_NE(NULL_TAG, fp);
        return fp;
    }
    // The contour's total length; every end is shared by exactly two of its
    // lines (a closed outline).
    double contour_length(zy_tag_t fp) {
        std::map<std::string, int> seen;
        double total = 0;
        for (zy_tag_t c : lines(ZY_SMD_ask_contour_lines, fp)) {
            double p[6];
            ends(c, p);
            total += length(p);
            for (int e = 0; e < 2; ++e) {
                char key[96];
                std::snprintf(key, sizeof key, "%.4f %.4f %.4f", p[3 * e] + 0.0, p[3 * e + 1] + 0.0, p[3 * e + 2] + 0.0);
                ++seen[key];
            }
        }
        for (const auto& [key, n] : seen) EXPECT_EQ(2, n) << key;
        return total;
    }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
};

}  // namespace

TEST_F(SmdAppTest, StartedState) {
    EXPECT_EQ(0, ZY_SMD_is_initialized());
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_terminate());
    EXPECT_EQ(0, ZY_SMD_is_initialized());
    const int before = HOST_TEST_flat_update_all_calls();
    EXPECT_EQ(0, ZY_SMD_initialize());
    EXPECT_EQ(before + 1, HOST_TEST_flat_update_all_calls());  // the work part's flat patterns, once
    EXPECT_EQ(0, ZY_SMD_initialize());
    EXPECT_EQ(before + 1, HOST_TEST_flat_update_all_calls());  // a second start does nothing
    EXPECT_EQ(1, ZY_SMD_is_initialized());
    // The interface's own nesting leaves the application started.
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_terminate());
    EXPECT_EQ(1, ZY_SMD_is_initialized());
    EXPECT_EQ(0, ZY_SMD_terminate());
    EXPECT_EQ(before + 2, HOST_TEST_flat_update_all_calls());
    EXPECT_EQ(0, ZY_SMD_is_initialized());
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_terminate());

    char message[133];
    EXPECT_EQ(0, ZY_get_fail_message(ZY_SMD_ERR_NOT_STARTED, message));
    EXPECT_STREQ("ZY_SMD_initialize must be called by the main function", message);
}

TEST_F(SmdAppTest, FailedStartEndsStopped) {
    for (const char* service : {"SMDPIP_init_module", "SMDUTL_ask_smd_stds_interp", "SMDFLAT_init_module"}) {
        HOST_TEST_fail_service(service, 1234, 1);
        EXPECT_EQ(1234, ZY_SMD_initialize()) << service;
        EXPECT_EQ(0, ZY_SMD_is_initialized()) << service;
    }
    // A failing close still ends stopped.
    ASSERT_EQ(0, ZY_SMD_initialize());
    HOST_TEST_fail_service("SMDPIP_exit_module", 4321, 1);
    EXPECT_EQ(4321, ZY_SMD_terminate());
    EXPECT_EQ(0, ZY_SMD_is_initialized());
}

TEST_F(SmdAppTest, FamiliesNeedTheApplication) {
    zy_tag_t fp = 7;
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_ask_flat_pattern(1, &fp));
    EXPECT_EQ(NULL_TAG, fp);
    int n = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_ask_bend_lines(1, &n, &a));
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_create_flat_pattern("F", 0, 1, &fp));
}

TEST_F(SmdFlatTest, LShapeHasOneBendLineAtTheStripMiddle) {
    bend(30, "Radius+Thickness");
    const zy_tag_t stationary = top_at(90);
    ASSERT_NE(NULL_TAG, stationary);
    const zy_tag_t fp = flat(stationary);

    const std::vector<zy_tag_t> bl = lines(ZY_SMD_ask_bend_lines, fp);
    ASSERT_EQ(1u, bl.size());
    const std::vector<zy_tag_t> tl = lines(ZY_SMD_ask_bend_tan_lines, fp);
    ASSERT_EQ(2u, tl.size());
    EXPECT_TRUE(lines(ZY_SMD_ask_formblk_lines, fp).empty());
    double b[6], t0[6], t1[6];
    ends(bl[0], b);
    ends(tl[0], t0);
    ends(tl[1], t1);
    EXPECT_NEAR(kW, length(b), 1e-6);
    // The strip between the tangent lines is as wide as the formula gives
    // (3 + 2), and the bend line runs along its middle.
    EXPECT_NEAR(5.0, distance(t1, t0), 1e-6);
    EXPECT_NEAR(2.5, distance(b, t0), 1e-6);
    EXPECT_NEAR(2.5, distance(b, t1), 1e-6);
    // The flat lies in the stationary face's plane.
    for (double z : {b[2], b[5], t0[2], t1[5]}) EXPECT_NEAR(kT, z, 1e-6);

    char* formula = nullptr;
    double angle = 0, radius = 0, thickness = 0, allowance = 0;
    int direction = 0;
    ASSERT_EQ(0, ZY_SMD_ask_bend_line_data(bl[0], &formula, &angle, &radius, &thickness, &allowance, &direction));
    EXPECT_STREQ("Radius+Thickness", formula);
    ZY_free(formula);
    EXPECT_NEAR(90, angle, 1e-6);
    EXPECT_NEAR(3, radius, 1e-6);
    EXPECT_NEAR(kT, thickness, 1e-6);
    EXPECT_NEAR(5, allowance, 1e-6);
    EXPECT_TRUE(direction == 1 || direction == -1);
    // A contour line has no bend-line data.
    const std::vector<zy_tag_t> contour = lines(ZY_SMD_ask_contour_lines, fp);
    ASSERT_FALSE(contour.empty());
    formula = nullptr;
    EXPECT_EQ(1105004, ZY_SMD_ask_bend_line_data(contour[0], &formula, &angle, &radius, &thickness, &allowance, &direction));
    EXPECT_EQ(nullptr, formula);

    // The outline is closed; a wider bend allowance widens it by twice the change.
    const double before = contour_length(fp);
    EXPECT_GT(before, 2 * kW);
    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_SMD_ask_flat_pattern(body_, &found));
    EXPECT_EQ(fp, found);
    EXPECT_EQ(0, ZY_SMD_ask_flat_pattern(stationary, &found));
    EXPECT_EQ(fp, found);
}

TEST_F(SmdFlatTest, UShapeHasTwoBendLinesAndTheUpdateMovesThemInPlace) {
    const zy_tag_t first = bend(20, "Radius+Thickness");
    bend(80, "Radius+Thickness", 1);
    const zy_tag_t stationary = top_at(50);
    ASSERT_NE(NULL_TAG, stationary);
    const zy_tag_t fp = flat(stationary);
    const std::vector<zy_tag_t> bl = lines(ZY_SMD_ask_bend_lines, fp);
    ASSERT_EQ(2u, bl.size());
    EXPECT_EQ(4u, lines(ZY_SMD_ask_bend_tan_lines, fp).size());
    const std::vector<zy_tag_t> contour = lines(ZY_SMD_ask_contour_lines, fp);
    const double before = contour_length(fp);
    double b0[6], b1[6];
    ends(bl[0], b0);
    ends(bl[1], b1);
    const double apart = distance(b0, b1);
    // Each bend line's parent face and developed length, held by its tag.
    zy_tag_t parent[2] = {NULL_TAG, NULL_TAG};
    double developed[2] = {0, 0};
    auto line_data = [](zy_tag_t line, std::string* formula, double* allowance) {
        char* f = nullptr;
        double angle = 0, radius = 0, thickness = 0;
        int direction = 0;
        ASSERT_EQ(0, ZY_SMD_ask_bend_line_data(line, &f, &angle, &radius, &thickness, allowance, &direction));
        *formula = f ? f : "";
        ZY_free(f);
    };
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, ZY_SMD_ask_fp_parent(bl[size_t(i)], &parent[i]));
        std::string formula;
        line_data(bl[size_t(i)], &formula, &developed[i]);
    }
    EXPECT_NE(parent[0], parent[1]);

    // The first bend develops to 2 more: the outline grows by 4 and the bend
    // lines move 1 further apart, every curve keeping its tag.
    const int updates = HOST_TEST_flat_pattern_updates();
    ASSERT_EQ(0, ZY_MODL_edit_bend_allowance_formula(first, const_cast<char*>("Radius+Thickness+2")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(updates + 1, HOST_TEST_flat_pattern_updates());
    EXPECT_EQ(bl, lines(ZY_SMD_ask_bend_lines, fp));
    EXPECT_EQ(contour, lines(ZY_SMD_ask_contour_lines, fp));
    // Each line still answers its own bend: its parent face stays, and only
    // the edited bend's line carries the new formula and develops 2 more.
    int edited = 0;
    for (int i = 0; i < 2; ++i) {
        zy_tag_t now = NULL_TAG;
        ASSERT_EQ(0, ZY_SMD_ask_fp_parent(bl[size_t(i)], &now));
        EXPECT_EQ(parent[i], now);
        std::string formula;
        double allowance = 0;
        line_data(bl[size_t(i)], &formula, &allowance);
        if (formula == "Radius+Thickness+2") {
            ++edited;
            EXPECT_NEAR(developed[i] + 2, allowance, 1e-6);
        } else {
            EXPECT_EQ("Radius+Thickness", formula);
            EXPECT_NEAR(developed[i], allowance, 1e-6);
        }
    }
    EXPECT_EQ(1, edited);
    EXPECT_NEAR(before + 4, contour_length(fp), 1e-6);
    ends(bl[0], b0);
    ends(bl[1], b1);
    EXPECT_NEAR(apart + 1, distance(b0, b1), 1e-6);
    // An update with nothing changed rebuilds nothing.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(updates + 1, HOST_TEST_flat_pattern_updates());
}

TEST_F(SmdFlatTest, ParentsAndChildren) {
    bend(30, "Radius+Thickness");
    const zy_tag_t stationary = top_at(90);
    const zy_tag_t fp = flat(stationary);
    const std::vector<zy_tag_t> bl = lines(ZY_SMD_ask_bend_lines, fp);
    ASSERT_EQ(1u, bl.size());
    zy_tag_t parent = NULL_TAG;
    ASSERT_EQ(0, ZY_SMD_ask_fp_parent(bl[0], &parent));
    int n = 0;
    zy_tag_t* children = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_children(fp, parent, &n, &children));
    std::vector<zy_tag_t> kids(children, children + n);
    ZY_free(children);
    // The bend's inner face gives its bend line, both tangent lines and the
    // two ends of its strip in the outline.
    EXPECT_EQ(5, n);
    for (zy_tag_t t : lines(ZY_SMD_ask_bend_tan_lines, fp)) EXPECT_NE(kids.end(), std::find(kids.begin(), kids.end(), t));
    EXPECT_NE(kids.end(), std::find(kids.begin(), kids.end(), bl[0]));
    // The stationary face's children are contour lines whose parent it is.
    ASSERT_EQ(0, ZY_SMD_ask_fp_children(fp, stationary, &n, &children));
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(0, ZY_SMD_ask_fp_parent(children[i], &parent));
        EXPECT_EQ(stationary, parent);
    }
    ZY_free(children);
    // An object outside every group; a group that is no flat pattern.
    parent = 7;
    EXPECT_EQ(ZY_SMD_ERR_NO_GROUP, ZY_SMD_ask_fp_parent(plate_, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    const zy_tag_t loose = segment(5);
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_GROUP_create_group(&loose, 1, &group));
    EXPECT_EQ(ZY_SMD_ERR_NO_FP_TABLE, ZY_SMD_ask_fp_parent(loose, &parent));
    EXPECT_EQ(ZY_SMD_ERR_NO_FP_TABLE, ZY_SMD_ask_fp_children(group, stationary, &n, &children));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, children);
}

TEST_F(SmdFlatTest, FlatPlateAndMissingObjects) {
    const zy_tag_t top = top_at(50);
    const zy_tag_t fp = flat(top);
    EXPECT_TRUE(lines(ZY_SMD_ask_bend_lines, fp).empty());
    EXPECT_TRUE(lines(ZY_SMD_ask_bend_tan_lines, fp).empty());
    EXPECT_NEAR(2 * (100 + kW), contour_length(fp), 1e-6);
    int n = -1;
    zy_tag_t* faces = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_faces(fp, &n, &faces));
    ASSERT_EQ(1, n);
    EXPECT_EQ(top, faces[0]);
    ZY_free(faces);
    ASSERT_EQ(0, ZY_SMD_ask_fp_add_curves(fp, &n, &faces));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, faces);

    // No flat pattern was made from another body; a tag no table records
    // updates nothing.
    const zy_tag_t other = body_of(block("10", "10", "2", 0, 200, 0));
    zy_tag_t found = 5;
    EXPECT_EQ(0, ZY_SMD_ask_flat_pattern(other, &found));
    EXPECT_EQ(NULL_TAG, found);
    zy_tag_t none = other;
    EXPECT_EQ(0, ZY_SMD_update_flat_pattern(fp, &none));
    EXPECT_EQ(other, none);
    zy_tag_t same = fp;
    EXPECT_EQ(0, ZY_SMD_update_flat_pattern(fp, &same));
    EXPECT_EQ(fp, same);

    // Deleted with its curves; undo brings it back.
    const std::vector<zy_tag_t> contour = lines(ZY_SMD_ask_contour_lines, fp);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, nullptr, &mark));
    ASSERT_EQ(0, ZY_SMD_delete_flat_pattern(fp));
    EXPECT_EQ(0, ZY_SMD_ask_flat_pattern(body_, &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ(0, ZY_OBJ_ask_status(contour[0]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0, ZY_SMD_ask_flat_pattern(body_, &found));
    EXPECT_EQ(fp, found);
    EXPECT_EQ(contour, lines(ZY_SMD_ask_contour_lines, fp));
}

// The preferences are the part's: a change is undone, marks the part
// modified, and a save and reopen reads it back.
TEST_F(SmdAppTest, PreferencesAreSavedAndUndoneWithThePart) {
    auto grid = [] {
        ZY_SMD_fp_prefs_p_t fp = nullptr;
        EXPECT_EQ(0, ZY_SMD_ask_fp_prefs(&fp));
        const double g = fp ? fp->grid_size : -1;
        if (fp) ZY_free(fp->name), ZY_free(fp);
        return g;
    };
    auto set_grid = [](double g) {
        ZY_SMD_fp_prefs_p_t fp = nullptr;
        ASSERT_EQ(0, ZY_SMD_ask_fp_prefs(&fp));
        fp->grid_size = g;
        ASSERT_EQ(0, ZY_SMD_set_fp_prefs(fp));
        ZY_free(fp->name);
        ZY_free(fp);
    };
    const double start = grid();
    ASSERT_EQ(0, ZY_PART_save());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, nullptr, &mark));
    set_grid(12.5);
    EXPECT_EQ(12.5, grid());
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(start, grid());
    set_grid(17.5);
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(17.5, grid());
}

TEST_F(SmdFlatTest, PreferencesRoundTrip) {
    ZY_SMD_fp_prefs_p_t fp = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_prefs(&fp));
    fp->grid_size = 12.5;
    fp->tangent_lines = 0;
    ASSERT_EQ(0, ZY_SMD_set_fp_prefs(fp));
    ZY_SMD_fp_prefs_p_t again = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_prefs(&again));
    // Read then written: nothing changes, the grid size included.
    ASSERT_EQ(0, ZY_SMD_set_fp_prefs(again));
    ZY_SMD_fp_prefs_p_t third = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_prefs(&third));
    for (ZY_SMD_fp_prefs_p_t r : {again, third}) {
        EXPECT_EQ(12.5, r->grid_size);
        EXPECT_EQ(0, r->tangent_lines);
        EXPECT_EQ(1, r->contour_lines);
        EXPECT_STREQ(fp->name, r->name);
        EXPECT_EQ(fp->chord_tol, r->chord_tol);
        EXPECT_EQ(fp->location, r->location);
    }
    for (ZY_SMD_fp_prefs_p_t r : {fp, again, third}) {
        ZY_free(r->name);
        ZY_free(r);
    }
    // The preferences decide what a flat pattern draws.
    bend(30, "Radius");
    const zy_tag_t flat_pattern = flat(top_at(90));
    EXPECT_TRUE(lines(ZY_SMD_ask_bend_tan_lines, flat_pattern).empty());
    EXPECT_EQ(1u, lines(ZY_SMD_ask_bend_lines, flat_pattern).size());

    ZY_SMD_general_prefs_p_t g = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_general_prefs(&g));
    EXPECT_EQ(0, g->reserved);
    ZY_free(g->baf);
    g->baf = const_cast<char*>("Radius+Thickness");
    g->forming_method = 3;
    g->use_global_radius = 1;
    g->reserved = 9;
    ASSERT_EQ(0, ZY_SMD_set_general_prefs(g));
    ZY_SMD_general_prefs_p_t h = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_general_prefs(&h));
    EXPECT_STREQ("Radius+Thickness", h->baf);
    EXPECT_STREQ(g->thickness, h->thickness);
    EXPECT_STREQ(g->matl_type, h->matl_type);
    EXPECT_EQ(3, h->forming_method);
    EXPECT_EQ(1, h->use_global_radius);
    EXPECT_EQ(0, h->reserved);
    g->baf = nullptr;
    for (ZY_SMD_general_prefs_p_t r : {g, h}) {
        for (char* t : {r->baf, r->matl_type, r->thickness, r->mat_margin, r->global_radius, r->global_angle}) ZY_free(t);
        ZY_free(r);
    }
    EXPECT_EQ(1105004, ZY_SMD_ask_general_prefs(nullptr));
    EXPECT_EQ(1105004, ZY_SMD_ask_fp_prefs(nullptr));
    EXPECT_EQ(1105004, ZY_SMD_set_fp_prefs(nullptr));
}

TEST_F(SmdAppTest, GeneralPreferencesNeedTheApplication) {
    ZY_SMD_general_prefs_p_t g = reinterpret_cast<ZY_SMD_general_prefs_p_t>(8);
    const long blocks = HOST_TEST_live_blocks();
    EXPECT_EQ(ZY_SMD_ERR_NOT_STARTED, ZY_SMD_ask_general_prefs(&g));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    // The flat-pattern preferences need neither.
    ZY_SMD_fp_prefs_p_t fp = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_fp_prefs(&fp));
    ZY_free(fp->name);
    ZY_free(fp);
}

// A hole slanted 30 degrees from the normal through a 2 mm plate: in its
// sheet-metal representation it cuts along the normal, and shows as a hole
// of the flat pattern.
TEST_F(SmdFlatTest, HoleRepresentation) {
    const zy_tag_t top = top_at(50);
    const double s = std::sin(30 * M_PI / 180), c = std::cos(30 * M_PI / 180);
    double loc[3] = {50, 25, kT}, dir[3] = {s, 0, -c};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, dir, const_cast<char*>("10"), const_cast<char*>("20"),
                                            const_cast<char*>("0"), top, NULL_TAG, &hole));
    const double plate = 100 * kW * kT, disc = M_PI * 25 * kT;
    auto volume = [&] { return KN::volume(FEAT_ask_body_shape(body_)); };
    const double slanted = volume();
    EXPECT_GT(std::fabs(plate - disc - slanted), 1);
    zy_tag_t converted = 7;
    ASSERT_EQ(0, ZY_SMD_create_representation(hole, NULL_TAG, &converted));
    EXPECT_EQ(hole, converted);
    EXPECT_NEAR(plate - disc, volume(), 1e-3);
    // The flat pattern's outline holds the hole: the plate's four sides and
    // the hole's loop, 2 pi r long.
    const zy_tag_t fp = flat(top_at(90));
    const std::vector<zy_tag_t> contour = lines(ZY_SMD_ask_contour_lines, fp);
    EXPECT_GT(contour.size(), 4u);
    double total = 0;
    for (zy_tag_t t : contour) {
        double len = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(t, 0, 1, ZY_CURVE_UNIT_MILLIMETER, &len));
        total += len;
    }
    EXPECT_NEAR(2 * (100 + kW) + 2 * M_PI * 5, total, 1e-2);
    ASSERT_EQ(0, ZY_SMD_delete_representation(hole, &converted));
    EXPECT_NEAR(slanted, volume(), 1e-6);

    // Neither hole nor slot; no feature; a failure leaves the model as it was.
    converted = 7;
    EXPECT_EQ(875004, ZY_SMD_create_representation(plate_, NULL_TAG, &converted));
    EXPECT_EQ(NULL_TAG, converted);
    EXPECT_EQ(875008, ZY_SMD_create_representation(top, NULL_TAG, &converted));
    HOST_TEST_fail_service("SMD_edit_representation", 4242, 1);
    EXPECT_EQ(4242, ZY_SMD_create_representation(hole, NULL_TAG, &converted));
    EXPECT_EQ(NULL_TAG, converted);
    EXPECT_NEAR(slanted, volume(), 1e-6);
}

// A U of two bends whose forming table has one operation per bend.
class SmdFormingTest : public SmdFlatTest {
protected:
    void SetUp() override {
        SmdFlatTest::SetUp();
        first_ = bend(20, "Radius+Thickness");
        second_ = bend(80, "Radius+Thickness", 1);
        formed_height_ = height();
        ASSERT_EQ(0, ZY_SMD_create_form_tbl(body_, &form_));
        ASSERT_EQ(0, ZY_SMD_ask_form_tbl(body_, &nav_));
        add(1, "FIRST", first_);
        add(2, "SECOND", second_);
    }
    void add(int position, const char* name, zy_tag_t feature, int expect = 0) {
        ZY_SMD_bend_seq_data_t r = {1.0, feature, const_cast<char*>(name), const_cast<char*>("B"), const_cast<char*>("note")};
        ZY_SMD_bend_seq_data_p_t records[1] = {&r};
        EXPECT_EQ(expect, ZY_SMD_create_bend_sequence(form_, position, records, 1));
    }
    double height() {
        double box[6];
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
        return box[5] - box[2];
    }
    double width() {
        double box[6];
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
        return box[3] - box[0];
    }
    int count(zy_tag_t table) {
        int n = -1;
        EXPECT_EQ(0, ZY_SMD_ask_form_tbl_count(table, &n));
        return n;
    }
    int sequences() {
        ZY_SMD_bend_seq_rec_p_t* r = nullptr;
        int n = 0;
        EXPECT_EQ(0, ZY_SMD_ask_bend_seq_tbl_data(form_, &r, &n));
        for (int i = 0; i < n; ++i) {
            for (char* t : {r[i]->text_1, r[i]->text_2, r[i]->text_3, r[i]->text_4, r[i]->text_5}) ZY_free(t);
            ZY_free(r[i]);
        }
        ZY_free(r);
        return n;
    }

    zy_tag_t first_ = NULL_TAG, second_ = NULL_TAG, form_ = NULL_TAG, nav_ = NULL_TAG;
    double formed_height_ = 0;
};

TEST_F(SmdFormingTest, TablesRoundTrip) {
    EXPECT_NE(form_, nav_);
    ASSERT_EQ(2, count(nav_));
    ZY_SMD_form_rec_p_t* ops = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_SMD_ask_form_tbl_data(nav_, &ops, &n));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("FIRST", ops[0]->text_1);
    EXPECT_STREQ("B", ops[0]->text_2);
    EXPECT_STREQ("note", ops[0]->text_3);
    EXPECT_STREQ("SECOND", ops[1]->text_1);
    for (int i = 0; i < n; ++i) {
        for (char* t : {ops[i]->text_1, ops[i]->text_2, ops[i]->text_3}) ZY_free(t);
        ZY_free(ops[i]);
    }
    ZY_free(ops);

    ZY_SMD_bend_seq_rec_p_t* seq = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_bend_seq_rec_data(form_, 1, &seq, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(second_, seq[0]->object);
    EXPECT_STREQ("SECOND", seq[0]->text_1);
    EXPECT_STREQ("note", seq[0]->text_2);
    EXPECT_EQ(1.0, seq[0]->value_1);
    EXPECT_EQ(nullptr, seq[0]->text_3);
    ZY_free(seq[0]->text_1);
    ZY_free(seq[0]->text_2);
    ZY_free(seq[0]);
    ZY_free(seq);
    EXPECT_EQ(2, sequences());
    EXPECT_EQ(ZY_SMD_ERR_BAD_INDEX, ZY_SMD_ask_bend_seq_rec_data(form_, 2, &seq, &n));

    // A second forming table of the body; a face is no body.
    zy_tag_t again = NULL_TAG;
    EXPECT_EQ(ZY_SMD_ERR_TABLE_EXISTS, ZY_SMD_create_form_tbl(body_, &again));
    EXPECT_EQ(form_, again);
    EXPECT_EQ(1105004, ZY_SMD_create_form_tbl(top_at(50), &again));
    EXPECT_EQ(NULL_TAG, again);

    // Tables of the wrong type, null tables.
    int v = 0;
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_ask_form_tbl_count(form_, &v));
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_clear_form_tbl(form_));
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_exec_sequence(form_, 0));
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_delete_bend_sequence(nav_, 0));
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_ask_bend_seq_tbl_data(plate_, &seq, &n));
    ZY_SMD_bend_seq_data_t r = {1.0, first_, const_cast<char*>("X"), nullptr, nullptr};
    ZY_SMD_bend_seq_data_p_t one[1] = {&r};
    EXPECT_EQ(ZY_SMD_ERR_WRONG_TABLE, ZY_SMD_create_bend_sequence(nav_, 1, one, 1));
    EXPECT_EQ(1105004, ZY_SMD_create_bend_sequence(NULL_TAG, 1, one, 1));
    EXPECT_EQ(1105004, ZY_SMD_clear_form_tbl(NULL_TAG));
    EXPECT_EQ(2, count(nav_));

    // Deleting an operation; clearing the navigator empties every table.
    EXPECT_EQ(ZY_SMD_ERR_BAD_INDEX, ZY_SMD_delete_bend_sequence(form_, 2));
    ASSERT_EQ(0, ZY_SMD_delete_bend_sequence(form_, 0));
    EXPECT_EQ(1, count(nav_));
    EXPECT_EQ(1, sequences());
    ASSERT_EQ(0, ZY_SMD_clear_form_tbl(nav_));
    EXPECT_EQ(0, count(nav_));
    EXPECT_EQ(0, sequences());
}

TEST_F(SmdFormingTest, FailureMidInsertLeavesTheTables) {
    const int before = sequences();
    HOST_TEST_fail_service_after("TBL_insert", 1, 999);
    add(1, "THIRD", first_, ZY_SMD_ERR_INSERT_BEND);
    EXPECT_EQ(2, count(nav_));
    EXPECT_EQ(before, sequences());
    HOST_TEST_fail_service("TBL_insert", 999, 1);
    add(1, "THIRD", first_, ZY_SMD_ERR_INSERT_FORM);
    EXPECT_EQ(2, count(nav_));
    EXPECT_EQ(before, sequences());
}

TEST_F(SmdFormingTest, StepsFormTheBody) {
    ASSERT_EQ(0, ZY_SMD_exec_unformed(body_));
    EXPECT_NEAR(kT, height(), 1e-6);  // flat
    ASSERT_EQ(0, ZY_SMD_exec_sequence(nav_, 0));
    int current = -1;
    ASSERT_EQ(0, ZY_SMD_ask_form_tbl_current_seq(nav_, &current));
    EXPECT_EQ(1, current);
    const double one = height(), one_wide = width();
    EXPECT_GT(one, kT + 1);
    ASSERT_EQ(0, ZY_SMD_exec_sequence(nav_, 1));
    EXPECT_NEAR(formed_height_, height(), 1e-6);
    ASSERT_EQ(0, ZY_SMD_exec_unformed(body_));
    ASSERT_EQ(0, ZY_SMD_exec_formed(body_));
    EXPECT_NEAR(formed_height_, height(), 1e-6);
    EXPECT_EQ(ZY_SMD_ERR_BAD_INDEX, ZY_SMD_exec_sequence(nav_, 2));

    // Navigator nodes: a root with a feature node that unforms the first
    // bend, and a body node that forms the body again.
    ZY_SMD_pip_node_data_t d = {};
    std::memset(d.name, 'n', 132);
    zy_tag_t root = NULL_TAG, leaf = NULL_TAG;
    ASSERT_EQ(0, ZY_SMD_create_pip_node(&d, &root));
    ZY_SMD_pip_node_data_t f = {3, root, "unform first", first_, 0, 0.0};
    ASSERT_EQ(0, ZY_SMD_create_pip_node(&f, &leaf));
    ZY_SMD_pip_node_data_t back = {};
    ASSERT_EQ(0, ZY_SMD_ask_pip_node_data(root, &back));
    EXPECT_EQ(131u, std::strlen(back.name));
    int n = 0;
    zy_tag_t* kids = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_child_pip_nodes(root, &n, &kids));
    ASSERT_EQ(1, n);
    EXPECT_EQ(leaf, kids[0]);
    ZY_free(kids);
    ASSERT_EQ(0, ZY_SMD_execute_pip_node(root));
    // Either bend alone formed gives the U's half: the same extents.
    EXPECT_NEAR(one_wide, width(), 1e-6);
    EXPECT_NEAR(one, height(), 1e-6);
    // The node edited to form the bend again (its kind stays).
    ZY_SMD_pip_node_data_t again = {0, NULL_TAG, "form first", first_, 0, 1.0};
    ASSERT_EQ(0, ZY_SMD_edit_pip_node(leaf, &again));
    ASSERT_EQ(0, ZY_SMD_execute_pip_node(leaf));
    EXPECT_NEAR(formed_height_, height(), 1e-6);
    ASSERT_EQ(0, ZY_SMD_ask_pip_node_data(leaf, &back));
    EXPECT_EQ(3, back.type);
    EXPECT_EQ(root, back.parent);
    EXPECT_STREQ("form first", back.name);
    ASSERT_EQ(0, ZY_SMD_delete_pip_node(root));
    EXPECT_EQ(1105004, ZY_SMD_execute_pip_node(leaf));
    EXPECT_EQ(1105004, ZY_SMD_exec_formed(top_at(50)));
}

// The forming tables and the navigator's nodes are objects of the part:
// saved and opened again, each node answers its own name, parent, object
// and value, and the tables their operations and features.
TEST_F(SmdFormingTest, TablesAndNodesComeBackWithThePart) {
    zy_tag_t root = NULL_TAG, leaves[2] = {NULL_TAG, NULL_TAG};
    ZY_SMD_pip_node_data_t r = {0, NULL_TAG, "root", NULL_TAG, 0, 0.0};
    ASSERT_EQ(0, ZY_SMD_create_pip_node(&r, &root));
    const struct {
        const char* name;
        zy_tag_t feature;
        double value;
    } leaf[2] = {{"first half", first_, 0.5}, {"second off", second_, 0.0}};
    for (int i = 0; i < 2; ++i) {
        ZY_SMD_pip_node_data_t d = {3, root, "", leaf[i].feature, i, leaf[i].value};
        std::snprintf(d.name, sizeof d.name, "%s", leaf[i].name);
        ASSERT_EQ(0, ZY_SMD_create_pip_node(&d, &leaves[i]));
    }
    const int bends_at = int(FEAT_ask_features(part_).size()) - 2;  // the two bends are the last features

    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<FEAT_record*> features = FEAT_ask_features(part_);
    ASSERT_EQ(size_t(bends_at + 2), features.size());
    const zy_tag_t bends[2] = {CM_ask_eid_of_object(features[size_t(bends_at)]),
                               CM_ask_eid_of_object(features[size_t(bends_at) + 1])};
    body_ = features[size_t(bends_at)]->body;
    std::vector<zy_tag_t> nodes;
    for (tag_t t : OM_ask_part_objects(part_))
        if (PIPNAV_is_node(t)) nodes.push_back(t);
    ASSERT_EQ(3u, nodes.size());
    zy_tag_t again = NULL_TAG;
    for (zy_tag_t n : nodes) {
        ZY_SMD_pip_node_data_t d = {};
        ASSERT_EQ(0, ZY_SMD_ask_pip_node_data(n, &d));
        if (d.parent == NULL_TAG) again = n;
    }
    ASSERT_NE(NULL_TAG, again);
    int n = 0;
    zy_tag_t* kids = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_child_pip_nodes(again, &n, &kids));
    ASSERT_EQ(2, n);
    zy_tag_t held[2] = {NULL_TAG, NULL_TAG};
    for (int i = 0; i < 2; ++i) {
        ZY_SMD_pip_node_data_t d = {};
        ASSERT_EQ(0, ZY_SMD_ask_pip_node_data(kids[i], &d));
        const int which = std::string(d.name) == leaf[0].name ? 0 : 1;
        held[which] = kids[i];
        EXPECT_STREQ(leaf[which].name, d.name);
        EXPECT_EQ(3, d.type);
        EXPECT_EQ(again, d.parent);
        EXPECT_EQ(bends[which], d.object);
        EXPECT_EQ(which, d.option);
        EXPECT_EQ(leaf[which].value, d.value);
    }
    ZY_free(kids);
    ASSERT_NE(held[0], held[1]);
    // Each node run moves its own bend only.
    auto factor = [&](int i) { return SMBEND_ask_p_factor(CM_ask_object_of_eid(bends[i])); };
    ASSERT_EQ(0, ZY_SMD_execute_pip_node(held[0]));
    EXPECT_EQ(0.5, factor(0));
    EXPECT_EQ(1.0, factor(1));
    ASSERT_EQ(0, ZY_SMD_execute_pip_node(held[1]));
    EXPECT_EQ(0.5, factor(0));
    EXPECT_EQ(0.0, factor(1));

    // The tables: the navigator lists both operations, and the forming
    // table's bend sequences name the bends as they are now.
    ASSERT_EQ(0, ZY_SMD_ask_form_tbl(body_, &nav_));
    EXPECT_EQ(ZY_SMD_ERR_TABLE_EXISTS, ZY_SMD_create_form_tbl(body_, &form_));
    ASSERT_NE(NULL_TAG, form_);
    ASSERT_EQ(2, count(nav_));
    for (int i = 0; i < 2; ++i) {
        ZY_SMD_bend_seq_rec_p_t* seq = nullptr;
        ASSERT_EQ(0, ZY_SMD_ask_bend_seq_rec_data(form_, i, &seq, &n));
        ASSERT_EQ(1, n);
        EXPECT_EQ(bends[i], seq[0]->object);
        EXPECT_STREQ(i == 0 ? "FIRST" : "SECOND", seq[0]->text_1);
        ZY_free(seq[0]->text_1);
        ZY_free(seq[0]->text_2);
        ZY_free(seq[0]);
        ZY_free(seq);
    }
}

class SmdStandardsTest : public SmdFlatTest {
protected:
    void SetUp() override {
        SmdFlatTest::SetUp();
        shipped_ = std::string(ZY_SMD_DATA_DIR) + "/qvsmd_def.tcl";
        for (const char* v : {"PWD", "VRAX_QVSMD_STDS_LIBRARY", "VRAX_ROOT_DIR"}) HOST_TEST_setenv(v, nullptr);
    }
    // The answer to a query: its status and its first value.
    std::string ask(const char* query, int expect = 0) {
        SMDUTL_results_p_t r = nullptr;
        EXPECT_EQ(expect, ZY_SMD_ask_standards(query, &r)) << query;
        std::string out;
        if (r && r->n_values > 0)
            for (int i = 0; i < r->n_values; ++i) out += (i ? " " : "") + std::string(r->values[i]);
        EXPECT_EQ(0, ZY_SMD_free_std_results(r));
        return out;
    }
    static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    std::string shipped_;
};

TEST_F(SmdStandardsTest, ShippedFileAnswers) {
    ASSERT_EQ(0, ZY_SMD_load_standards(shipped_.c_str()));
    EXPECT_EQ("2.0", ask("BEND_RADIUS MATERIAL STEEL THICKNESS 2.0"));
    EXPECT_EQ("4.5", ask("bend_radius material ALUMINIUM thickness 3.0", SMDUTL_NO_STANDARD) + ask("BEND_RADIUS material ALUMINIUM thickness 3.0"));
    // The part's material and thickness are appended: STEEL at 3.
    EXPECT_EQ("3.0", ask("BEND_RADIUS"));
    EXPECT_EQ("", ask("BEND_RADIUS MATERIAL TITANIUM", SMDUTL_NO_STANDARD));
    EXPECT_EQ("", ask("NO_SUCH_PROCEDURE", SMDUTL_NO_STANDARD));
    // Material named in small letters: only the thickness is appended, after it.
    EXPECT_EQ("ECHO material X THICKNESS 3", "ECHO " + ask("ECHO material X"));
    EXPECT_EQ("ECHO MATERIAL STEEL THICKNESS 3", "ECHO " + ask("ECHO"));
    // Script text in a query is a word, never run.
    zytest::TempDir d;
    const std::string marker = d.file("ran");
    const std::string query = "ECHO [exec touch " + marker + "] $::qvsmd_table";
    EXPECT_EQ("[exec touch " + marker + "] $::qvsmd_table MATERIAL STEEL THICKNESS 3", ask(query.c_str()));
    EXPECT_FALSE(std::filesystem::exists(marker));
    // Without the extension.
    const std::string bare = shipped_.substr(0, shipped_.size() - 4);
    EXPECT_EQ(0, ZY_SMD_load_standards(bare.c_str()));
}

TEST_F(SmdStandardsTest, FileNamesAreNeverScript) {
    zytest::TempDir d;
    const std::string marker = "zy_smd_std_ran";
    std::filesystem::remove(marker);
    // A name with quotes, brackets, $ and blanks is sourced as that file.
    const std::string odd = d.file("std \"x\" [exec touch " + marker + "] $HOME.tcl");
    write(odd, "proc ODD {args} { return [list odd] }\n");
    ASSERT_EQ(0, ZY_SMD_load_standards(odd.c_str()));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ("odd", ask("ODD"));
    // 256 characters: refused, not cut to the 255-character name that exists.
    std::string base = d.path() + "/";
    const std::string longer = base + std::string(256 - base.size(), 'a');
    write(longer.substr(0, 255), "proc CUT {args} { return [list cut] }\n");
    write(longer, "proc CUT {args} { return [list whole] }\n");
    EXPECT_EQ(ZY_SMD_ERR_STD_NO_FILE, ZY_SMD_load_standards(longer.c_str()));
    EXPECT_EQ("", ask("CUT", SMDUTL_NO_STANDARD));
    // A folder, no file; a script that fails.
    EXPECT_EQ(ZY_SMD_ERR_STD_NO_FILE, ZY_SMD_load_standards(d.path().c_str()));
    EXPECT_EQ(ZY_SMD_ERR_STD_NO_FILE, ZY_SMD_load_standards(d.file("none").c_str()));
    write(d.file("bad.tcl"), "error broken\n");
    EXPECT_EQ(ZY_SMD_ERR_STD_SCRIPT, ZY_SMD_load_standards(d.file("bad.tcl").c_str()));
}

TEST_F(SmdStandardsTest, DefaultFileSearchOrder) {
    EXPECT_EQ(ZY_SMD_ERR_STD_NO_FILE, ZY_SMD_load_standards(nullptr));
    zytest::TempDir pwd, lib, root;
    write(pwd.file("qvsmd_def.tcl"), "proc WHERE {args} { return [list pwd] }\n");
    write(lib.file("qvsmd_def.tcl"), "proc WHERE {args} { return [list lib] }\n");
    write(lib.file("mine.tcl"), "proc WHERE {args} { return [list mine] }\n");
    write(root.file("qvsmd_def.tcl"), "proc WHERE {args} { return [list root] }\n");
    HOST_TEST_setenv("VRAX_ROOT_DIR", root.path().c_str());
    ASSERT_EQ(0, ZY_SMD_load_standards(nullptr));
    EXPECT_EQ("root", ask("WHERE"));
    HOST_TEST_setenv("VRAX_QVSMD_STDS_LIBRARY", lib.path().c_str());
    ASSERT_EQ(0, ZY_SMD_load_standards(nullptr));
    EXPECT_EQ("lib", ask("WHERE"));
    HOST_TEST_setenv("PWD", pwd.path().c_str());
    ASSERT_EQ(0, ZY_SMD_load_standards(nullptr));
    EXPECT_EQ("pwd", ask("WHERE"));
    // The variable naming a file wins over the current folder's.
    HOST_TEST_setenv("VRAX_QVSMD_STDS_LIBRARY", lib.file("mine.tcl").c_str());
    ASSERT_EQ(0, ZY_SMD_load_standards(nullptr));
    EXPECT_EQ("mine", ask("WHERE"));
}

TEST_F(SmdStandardsTest, FeaturesChecked) {
    const zy_tag_t ok = bend(30, "Radius");  // radius 3 in STEEL at 2: passes
    ZY_SMD_general_prefs_p_t g = nullptr;
    ASSERT_EQ(0, ZY_SMD_ask_general_prefs(&g));
    SMDUTL_chk_std_results_p_t r = nullptr;
    ASSERT_EQ(0, ZY_SMD_chk_entire_part_stds(&r));
    ASSERT_EQ(1, r->n_results);
    EXPECT_EQ(ok, r->results[0].feature);
    EXPECT_EQ(SMDUTL_NO_STANDARD, r->results[0].status);  // no script yet
    EXPECT_EQ(0, ZY_SMD_free_std_chk_results(r));
    ASSERT_EQ(0, ZY_SMD_load_standards(shipped_.c_str()));
    ASSERT_EQ(0, ZY_SMD_chk_feature_stds(&ok, 1, &r));
    ASSERT_EQ(1, r->n_results);
    EXPECT_EQ(0, r->results[0].status) << r->results[0].message;
    EXPECT_EQ(0, ZY_SMD_free_std_chk_results(r));
    // In aluminium the radius is below the standard's.
    ZY_free(g->matl_type);
    g->matl_type = const_cast<char*>("ALUMINIUM");
    ASSERT_EQ(0, ZY_SMD_set_general_prefs(g));
    g->matl_type = nullptr;
    ASSERT_EQ(0, ZY_SMD_chk_feature_stds(&ok, 1, &r));
    EXPECT_EQ(1, r->results[0].status);
    EXPECT_STREQ("bend radius 3 is below 3.5 for ALUMINIUM at 2", r->results[0].message);
    EXPECT_EQ(0, ZY_SMD_free_std_chk_results(r));
    for (char* t : {g->baf, g->thickness, g->mat_margin, g->global_radius, g->global_angle}) ZY_free(t);
    ZY_free(g);
    const zy_tag_t face = top_at(90);
    EXPECT_EQ(1105004, ZY_SMD_chk_feature_stds(&face, 1, &r));
}

// A die whose side faces are drafted 10 degrees from the direction of
// press (+Z): a rectangle extruded 20 with a taper of 10 degrees.
TEST_F(SmdAppTest, DieTrimAngles) {
    ASSERT_EQ(0, ZY_SMD_initialize());
    const double pts[5][3] = {{0, 0, 0}, {50, 0, 0}, {50, 30, 0}, {0, 30, 0}, {0, 0, 0}};
    zy_list_p_t profile = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&profile));
    for (int i = 0; i < 4; ++i) {
        ZY_CURVE_line_t l;
        std::memcpy(l.start_point, pts[i], sizeof l.start_point);
        std::memcpy(l.end_point, pts[i + 1], sizeof l.end_point);
        zy_tag_t t = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &t));
        ZY_MODL_put_list_item(profile, t);
    }
    char* limits[2] = {const_cast<char*>("0"), const_cast<char*>("20")};
    double region[3] = {25, 15, 0}, up[3] = {0, 0, 1};
    zy_list_p_t made = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_extruded(profile, const_cast<char*>("10"), limits, region, up, ZY_SIGN_NONE, &made));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_list_item(made, 0, &feature));
    ZY_MODL_delete_list(&made);
    ZY_MODL_delete_list(&profile);
    // The drafted face on the +X side.
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t face : faces(body_of(feature))) {
        int type = 0, norm = 0;
        double pt[3], d[3], b[6], r, rd;
        if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 && d[0] * norm > 0.9) side = face;
    }
    ASSERT_NE(NULL_TAG, side);
    // A trim line above the face's band, blanked.
    ZY_CURVE_line_t l = {{48.5, 5, 40}, {48.5, 25, 40}};
    zy_tag_t trim = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &trim));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(trim, 1));
    const double down[3] = {0, 0, -1};
    for (double check : {5.0, 15.0}) {
        int n = -1;
        zy_tag_t *curves = nullptr, *faces_of = nullptr, *trims_of = nullptr;
        double* angles = nullptr;
        ASSERT_EQ(0, ZY_SMD_eval_trim_angles(&trim, 1, &side, 1, down, check, &n, &curves, &faces_of, &trims_of, &angles));
        if (check == 5.0) {
            ASSERT_EQ(1, n);
            EXPECT_NEAR(10.0, angles[0], 1e-3);
            EXPECT_EQ(side, faces_of[0]);
            EXPECT_EQ(trim, trims_of[0]);
            EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(curves[0]));
        } else {
            EXPECT_EQ(0, n);
            EXPECT_EQ(nullptr, curves);
        }
        for (void* a : {static_cast<void*>(curves), static_cast<void*>(faces_of), static_cast<void*>(trims_of),
                        static_cast<void*>(angles)})
            ZY_free(a);
        ZY_OBJ_disp_props_t props;
        ASSERT_EQ(0, ZY_OBJ_ask_display_properties(trim, &props));
        EXPECT_EQ(0, props.blank_status);
        ASSERT_EQ(0, ZY_OBJ_set_blank_status(trim, 1));
    }
    int n = 0;
    zy_tag_t *a = nullptr, *b = nullptr, *c = nullptr;
    double* g = nullptr;
    const double none[3] = {0, 0, 0};
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_SMD_eval_trim_angles(&trim, 1, &side, 1, none, 5, &n, &a, &b, &c, &g));
    EXPECT_EQ(1105004, ZY_SMD_eval_trim_angles(nullptr, 1, &side, 1, down, 5, &n, &a, &b, &c, &g));
}

// Two slanted holes, a pattern of one: converting an instance converts
// through the set's initial master, so every hole of the pattern cuts
// along the normal.
TEST_F(SmdFlatTest, HoleRepresentationThroughAnInstance) {
    const zy_tag_t top = top_at(50);
    const double s = std::sin(30 * M_PI / 180), c = std::cos(30 * M_PI / 180);
    double loc[3] = {30, 25, kT}, dir[3] = {s, 0, -c};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, dir, const_cast<char*>("10"), const_cast<char*>("20"),
                                            const_cast<char*>("0"), top, NULL_TAG, &hole));
    const double xdir[3] = {1, 0, 0}, ydir[3] = {0, 1, 0};
    const char* const sizes[4] = {"2", "40", "1", "10"};
    tag_t set = 0;
    ASSERT_EQ(0, ISET_create_linear(hole, xdir, ydir, sizes, &set));
    const std::vector<tag_t> instances = ISET_ask_instance_list(*CM_ask_object_of_eid(set));
    ASSERT_FALSE(instances.empty());
    auto volume = [&] { return KN::volume(FEAT_ask_body_shape(body_)); };
    const double plate = 100 * kW * kT, disc = M_PI * 25 * kT;
    EXPECT_GT(std::fabs(plate - 2 * disc - volume()), 1);
    zy_tag_t converted = NULL_TAG;
    ASSERT_EQ(0, ZY_SMD_create_representation(instances.back(), NULL_TAG, &converted));
    EXPECT_EQ(instances.back(), converted);
    EXPECT_NEAR(plate - 2 * disc, volume(), 1e-3);
}

}  // namespace zyt_smd_app_test

namespace zyt_smd_app_test {
// Unforming both bends of a U splits its sheet twice at the bend lines.
// The second split's pieces were named like a piece of the first that
// stayed, so the body's names no longer told its faces apart: its held
// faces fell back to the kernel's order and the flat pattern lost its
// stationary face (875233, logged at each update).
TEST_F(SmdFlatTest, UnformingAUKeepsItsFacesApartAndItsFlatPattern) {
    bend(20, "Radius+Thickness");
    const zy_tag_t middle = top_at(60);
    const zy_tag_t fp = flat(middle);
    bend(80, "Radius+Thickness", 1);
    HOST_TEST_capture_log(1);
    ASSERT_EQ(0, ZY_SMD_exec_unformed(body_));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ("", log);
    // The held face is still the middle of the top, now flat with the rest.
    EXPECT_EQ(middle, top_at(60));
    EXPECT_GT(contour_length(fp), 0.0);
}
}  // namespace zyt_smd_app_test

namespace zyt_smd_app_test {

namespace {

// A bend of the older application on the plate, with a flat pattern of the
// side that stays, edited with and without a save and reopen in between.
class SmdFlatReopenTest : public SmdFlatTest {
protected:
    static constexpr const char* kFormula = "(Radius+0.44*Thickness)*Angle*pi()/180";
    // The flat's extent along x (its length) and y (its width).
    void extents(zy_tag_t fp, double* length, double* width) {
        double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
        for (zy_tag_t c : lines(ZY_SMD_ask_contour_lines, fp)) {
            double p[6];
            ends(c, p);
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min({lo[k], p[k], p[3 + k]});
                hi[k] = std::max({hi[k], p[k], p[3 + k]});
            }
        }
        *length = hi[0] - lo[0];
        *width = hi[1] - lo[1];
    }
    // The plate developed through one bend of radius 3: 100 + A (R + 0.44 t).
    static double developed(double angle) { return 100 + angle * M_PI / 180 * (3 + 0.44 * kT); }
    // The part's bend, and its body and flat pattern found again (after a
    // reopen the tags are new).
    void find_again() {
        bend_ = NULL_TAG;
        for (FEAT_record* f : FEAT_ask_features(part_))
            if (f->type == std::string("SMD_BEND")) bend_ = CM_ask_eid_of_object(f), body_ = f->body;
        ASSERT_NE(NULL_TAG, bend_);
        ASSERT_EQ(0, ZY_SMD_ask_flat_pattern(body_, &fp_));
        ASSERT_NE(NULL_TAG, fp_);
    }
    // The expression of the plate that holds `value`, as "name=".
    std::string plate_expression(double value) {
        int n = 0;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_feature(plate_, &n, &exps));
        std::string out;
        for (int i = 0; i < n; ++i) {
            double v = 0;
            char* text = nullptr;
            if (ZY_MODL_ask_exp_tag_value(exps[i], &v) == 0 && v == value && ZY_MODL_ask_exp_tag_string(exps[i], &text) == 0)
                out = std::string(text).substr(0, std::string(text).find('=') + 1);
            ZY_free(text);
        }
        ZY_free(exps);
        return out;
    }
    zy_tag_t bend_ = NULL_TAG, fp_ = NULL_TAG;
};

}  // namespace

// The flat follows each edit of the part, whether or not the part was
// saved and reopened between making the flat and the edit; the bend
// answers its inquiry and its edit after the reopen.
TEST_F(SmdFlatReopenTest, FlatFollowsEditsAfterASaveAndReopen) {
    enum Edit { bend_angle, plate_width, bend_formula };
    const struct {
        Edit edit;
        bool reopen;
        double length, width;
    } cases[] = {
        {bend_angle, false, developed(45), kW},
        {bend_angle, true, developed(45), kW},
        {plate_width, false, developed(90), 60},
        {plate_width, true, developed(90), 60},
        {bend_formula, false, 100 + M_PI / 2 * (3 + 0.5 * kT), kW},
        {bend_formula, true, 100 + M_PI / 2 * (3 + 0.5 * kT), kW},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "edit " << c.edit << (c.reopen ? " after a reopen" : ""));
        if (!first) {  // a part of its own for each case
            ASSERT_EQ(0, ZY_PART_close_all());
            std::remove(path("part.prt").c_str());
            ASSERT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
            plate_ = block("100", "50", "2");
            body_ = body_of(plate_);
        }
        first = false;
        const std::string width = plate_expression(50);
        ASSERT_FALSE(width.empty());
        bend(30, kFormula);
        fp_ = flat(top_at(90));
        double length = 0, wide = 0;
        extents(fp_, &length, &wide);
        EXPECT_NEAR(developed(90), length, 1e-6);
        UNDO_QV_delete_all_marks();
        if (c.reopen) {
            ASSERT_EQ(0, ZY_SMD_terminate());
            ASSERT_NE(NULL_TAG, reopen());
            ASSERT_EQ(0, ZY_SMD_initialize());
        }
        find_again();
        ZY_MODL_smbend_data_t d = {};
        ASSERT_EQ(0, ZY_MODL_ask_smbend(bend_, &d));
        EXPECT_NE(NULL_TAG, d.face);
        EXPECT_STREQ(kFormula, d.bend_allowance_formula);
        switch (c.edit) {
            case bend_angle:
                std::snprintf(d.angle, sizeof d.angle, "45");
                ASSERT_EQ(0, ZY_MODL_edit_smbend(bend_, &d));
                break;
            case plate_width:
                ASSERT_EQ(0, ZY_MODL_edit_exp((width + "60").c_str()));
                break;
            case bend_formula:
                ASSERT_EQ(0, ZY_MODL_edit_bend_allowance_formula(bend_, const_cast<char*>("(Radius+0.5*Thickness)*Angle*pi()/180")));
                break;
        }
        ASSERT_EQ(0, ZY_MODL_update());
        extents(fp_, &length, &wide);
        EXPECT_NEAR(c.length, length, 1e-6);
        EXPECT_NEAR(c.width, wide, 1e-6);
        // The bend reads back as edited.
        ZY_MODL_smbend_data_t again = {};
        ASSERT_EQ(0, ZY_MODL_ask_smbend(bend_, &again));
        EXPECT_EQ(d.face, again.face);
        EXPECT_STREQ(c.edit == bend_angle ? "45" : "90", again.angle);
        UNDO_QV_delete_all_marks();
    }
}

// A flat pattern that can no longer be rebuilt (here one saved without its
// stationary face's name, which a reopen cannot find again) keeps its curves,
// but the update says so: its code is the update's result and the flat
// pattern is on the update's failure list.
TEST_F(SmdFlatReopenTest, AFlatThatCannotBeRebuiltFailsTheUpdate) {
    bend(30, kFormula);
    fp_ = flat(top_at(90));
    double before = 0, wide = 0;
    extents(fp_, &before, &wide);
    const tag_t table = SMDFLAT_ask_fp_table(fp_);
    ASSERT_NE(NULL_TAG, table);
    const TRX::SmdTable* t = TBL_of(table);
    for (size_t i = 0; i < t->records.size(); ++i)
        if (t->records[i].type == SMD_REC_fp_source) {
            TBL_record_s s = t->records[i];
            s.texts.resize(1);
            TBL_replace_record(table, int(i), s);
        }
    UNDO_QV_delete_all_marks();
    ASSERT_EQ(0, ZY_SMD_terminate());
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_SMD_initialize());
    find_again();
    ZY_MODL_smbend_data_t d = {};
    ASSERT_EQ(0, ZY_MODL_ask_smbend(bend_, &d));
    std::snprintf(d.angle, sizeof d.angle, "45");
    ASSERT_EQ(0, ZY_MODL_edit_smbend(bend_, &d));
    EXPECT_EQ(SMD_ERR_no_entity, ZY_MODL_update());
    char* message = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_update_error_message(fp_, &message));
    ASSERT_NE(nullptr, message);
    EXPECT_STRNE("Unknown", message);
    ZY_free(message);
    double after = 0;
    extents(fp_, &after, &wide);
    EXPECT_NEAR(before, after, 1e-9);
}

}  // namespace zyt_smd_app_test
