// Matched edges: a B-surface sheet's edge pulled onto a line of another
// sheet (its gap before and after, the tangent kept or not), into a datum
// plane, onto a plain curve; the record read back, edited, undone, saved
// and reopened; records that cannot be used, each with its status.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feature_fixture.h"
#include "legacy_routines.h"
#include "zy_curve.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_geo.h"
#include "zy_modl_matchedge.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_matchedge_test {

class MatchEdgeTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        // The sheet to deform: z = 0 over x, y in [0, 10]; u along x, v along y.
        sheet_ = bsheet({0, 0, 0, 10, 0, 0, 0, 10, 0, 10, 10, 0});
        // The other sheet: upright in y = 12, from z = 1 to 6, x from -2 to 12.
        other_ = bsheet({-2, 12, 1, 12, 12, 1, -2, 12, 6, 12, 12, 6});
        edge_ = edge_at(sheet_, 10, 0);
        target_ = edge_at(other_, 12, 1);
        ASSERT_NE(NULL_TAG, edge_);
        ASSERT_NE(NULL_TAG, target_);
    }
    // A bilinear B-surface sheet through four corners; its face.
    zy_tag_t bsheet(std::vector<double> corners) {
        auto zy5440 = ZY_LEGACY_ROUTINE(zy5440);
        const int n = 2, k = 2, flag = 0;
        const double knots[4] = {0, 0, 1, 1};
        double poles[16];
        for (int i = 0; i < 4; ++i) {
            for (int c = 0; c < 3; ++c) poles[4 * i + c] = corners[3 * i + c];
            poles[4 * i + 3] = 1;
        }
        zy_tag_t face = NULL_TAG;
        zy5440(&n, &n, &k, &k, nullptr, nullptr, &flag, nullptr, &flag, nullptr, knots, knots, poles, &face);
        EXPECT_NE(NULL_TAG, face);
        return face;
    }
    // The edge of a face's body that runs along x at (y, z).
    static zy_tag_t edge_at(zy_tag_t face, double y, double z) {
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_face_body(face, &body));
        for (zy_tag_t e : edges(body)) {
            double a[3], b[3];
            int count = 0;
            EXPECT_EQ(0, ZY_MODL_ask_edge_verts(e, a, b, &count));
            if (count == 2 && std::fabs(a[1] - y) < 1e-6 && std::fabs(b[1] - y) < 1e-6 && std::fabs(a[2] - z) < 1e-6 &&
                std::fabs(b[2] - z) < 1e-6)
                return e;
        }
        return NULL_TAG;
    }
    ZY_MODL_matchedge_data_t record(int type = 0) {
        ZY_MODL_matchedge_data_t r{};
        r.edge = edge_;
        r.target_type = type;
        r.num_targets = type <= 2 ? 1 : 0;
        r.targets = type <= 2 ? &target_ : nullptr;
        return r;
    }
    // The matched face's point and normal at the middle of the matched side (v = 1).
    static void side_point(zy_tag_t feature, double p[3], double n[3]) {
        const std::vector<zy_tag_t> fs = faces(body_of(feature));
        ASSERT_EQ(1u, fs.size());
        double uv[2] = {0.5, 1.0}, u1[3], v1[3], u2[3], v2[3], radii[2];
        ASSERT_EQ(0, ZY_MODL_ask_face_props(fs[0], uv, p, u1, v1, u2, v2, n, radii));
    }
    zy_tag_t sheet_ = NULL_TAG, other_ = NULL_TAG, edge_ = NULL_TAG, target_ = NULL_TAG;
};

TEST_F(MatchEdgeTest, EdgePulledOntoALineOfAnotherSheet) {
    ZY_MODL_matchedge_data_t r = record();
    double results[2] = {-1, -1};
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(&r, 0, 20, results));
    EXPECT_NEAR(std::sqrt(5.0), results[0], 1e-9);
    r.settings_a[0] = 1;
    const int settings_d[4] = {7, -3, 11, 42};
    for (int i = 0; i < 4; ++i) r.settings_d[i] = settings_d[i];
    r.values[5] = 2.5;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    ASSERT_NE(NULL_TAG, f);
    // The matched edge now lies on the line: the check passes on it.
    ZY_MODL_matchedge_data_t after = record();
    after.edge = edge_at(faces(body_of(f))[0], 12, 1);
    ASSERT_NE(NULL_TAG, after.edge);
    EXPECT_EQ(0, ZY_MODL_matchedge_check(&after, 0, 50, results));
    EXPECT_LT(results[0], 1e-6);
    // The sheets meet square: the angle check refuses.
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(&after, 1, 50, results));
    EXPECT_NEAR(90, results[1], 1e-6);
    // The record comes back as set, settings_d element by element.
    ZY_MODL_matchedge_data_p_t got = nullptr;
    ASSERT_EQ(0, ZY_MODL_matchedge_ask_data(f, &got));
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(0, got->target_type);
    EXPECT_EQ(1, got->settings_a[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(settings_d[i], got->settings_d[i]) << i;
    EXPECT_EQ(2.5, got->values[5]);
    ASSERT_EQ(1, got->num_targets);
    EXPECT_EQ(target_, got->targets[0]);
    ZY_MODL_matchedge_free_data(got);
    ZY_MODL_matchedge_free_data(nullptr);
}

// Target faces: the edge goes onto the nearest of their boundaries, and
// the check measures the angle to them.
TEST_F(MatchEdgeTest, FaceTargetsGiveBoundaryAndAngle) {
    ZY_MODL_matchedge_data_t r = record(1);
    r.targets = &other_;
    r.settings_a[0] = 1;  // the sheet stays level at the edge: square to the target
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    double p[3], n[3];
    side_point(f, p, n);
    EXPECT_NEAR(12, p[1], 1e-6);
    EXPECT_NEAR(1, p[2], 1e-6);
    ZY_MODL_matchedge_data_t after = record(1);
    after.targets = &other_;
    after.edge = edge_at(faces(body_of(f))[0], 12, 1);
    double results[2] = {-1, -1};
    EXPECT_EQ(0, ZY_MODL_matchedge_check(&after, 0, 10, results));
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(&after, 1, 10, results));
    EXPECT_LT(results[0], 1e-6);
    EXPECT_NEAR(90, results[1], 1e-6);
}

// Position only tilts the sheet at the edge; tangent keeps its normal there.
TEST_F(MatchEdgeTest, TangentKeptOnlyWhenAsked) {
    const struct {
        int continuity;
        bool upright;
    } rows[] = {{0, false}, {1, true}};
    for (const auto& row : rows) {
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "match", &mark));
        ZY_MODL_matchedge_data_t r = record();
        r.settings_a[0] = row.continuity;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
        double p[3], n[3];
        side_point(f, p, n);
        EXPECT_NEAR(12, p[1], 1e-6);
        EXPECT_NEAR(1, p[2], 1e-6);
        EXPECT_EQ(row.upright, std::fabs(std::fabs(n[2]) - 1) < 1e-6) << row.continuity;
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        edge_ = edge_at(sheet_, 10, 0);
        ASSERT_NE(NULL_TAG, edge_);
    }
}

TEST_F(MatchEdgeTest, DatumPlaneAndPlainCurveTargets) {
    double point[3] = {0, 0, 3}, normal[3] = {0, 1, 1};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(point, normal, &plane));
    for (int type : {3, 4}) {
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "match", &mark));
        ZY_MODL_matchedge_data_t r = record(type);
        r.plane = plane;
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f)) << type;
        for (double u : {0.0, 0.5, 1.0}) {
            const std::vector<zy_tag_t> fs = faces(body_of(f));
            double uv[2] = {u, 1.0}, p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
            ASSERT_EQ(0, ZY_MODL_ask_face_props(fs[0], uv, p, u1, v1, u2, v2, n, radii));
            EXPECT_NEAR(0, p[1] + p[2] - 3, 1e-6) << type << " " << u;  // in the plane y + z = 3
        }
        ZY_MODL_matchedge_data_p_t got = nullptr;
        ASSERT_EQ(0, ZY_MODL_matchedge_ask_data(f, &got));
        EXPECT_EQ(plane, got->plane);
        EXPECT_EQ(0, got->num_targets);
        ZY_MODL_matchedge_free_data(got);
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        edge_ = edge_at(sheet_, 10, 0);
    }
    // A plain curve (no projection, so no target face) is a target of type 2.
    ZY_CURVE_line_t l = {{-5, 14, 2}, {15, 14, 2}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_MODL_matchedge_data_t r = record(2);
    r.targets = &line;
    double results[2];
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(&r, 0, 10, results));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    double p[3], n[3];
    side_point(f, p, n);
    EXPECT_NEAR(14, p[1], 1e-6);
    EXPECT_NEAR(2, p[2], 1e-6);
}

TEST_F(MatchEdgeTest, EditUndoSaveAndReopen) {
    double point[3] = {0, 0, 4}, normal[3] = {0, 0, 1};
    zy_tag_t plane = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(point, normal, &plane));
    ZY_MODL_matchedge_data_t r = record();
    r.settings_d[2] = 9;
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "match", &mark));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ZY_MODL_matchedge_data_p_t got = nullptr;
    EXPECT_EQ(2, ZY_MODL_matchedge_ask_data(f, &got));
    EXPECT_EQ(nullptr, got);
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    // The edit takes the record the inquiry gave, with a plane target now;
    // a plane made after the feature cannot be its target.
    zy_tag_t later = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(point, normal, &later));
    ASSERT_EQ(0, ZY_MODL_matchedge_ask_data(f, &got));
    got->target_type = 3;
    got->plane = later;
    EXPECT_EQ(671258, ZY_MODL_matchedge_edit_feature(got, f));
    got->plane = plane;
    got->settings_d[0] = 5;
    EXPECT_EQ(0, ZY_MODL_matchedge_edit_feature(got, f));
    ZY_MODL_matchedge_free_data(got);
    ASSERT_EQ(0, ZY_MODL_update());
    double p[3], n[3];
    side_point(f, p, n);
    EXPECT_NEAR(4, p[2], 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    int found = 0;
    for (zy_tag_t t : objects_of_type(205)) {
        ZY_MODL_matchedge_data_p_t d = nullptr;
        if (ZY_MODL_matchedge_ask_data(t, &d) != 0) continue;
        ++found;
        f = t;
        ZY_MODL_matchedge_free_data(d);
    }
    ASSERT_EQ(1, found);
    ASSERT_EQ(0, ZY_MODL_matchedge_ask_data(f, &got));
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(3, got->target_type);
    EXPECT_EQ(5, got->settings_d[0]);
    EXPECT_EQ(9, got->settings_d[2]);
    ZY_MODL_matchedge_free_data(got);
    side_point(f, p, n);
    EXPECT_NEAR(4, p[2], 1e-6);
}

TEST_F(MatchEdgeTest, RecordsThatCannotBeUsed) {
    const zy_tag_t block_feature = block("10", "10", "10", 50, 0, 0);
    const zy_tag_t block_edge = edges(body_of(block_feature))[0];
    const zy_tag_t a_face = faces(body_of(block_feature))[0];
    struct Row {
        const char* what;
        void (*change)(ZY_MODL_matchedge_data_t&, zy_tag_t edge, zy_tag_t* face);
        int create;
    };
    const Row rows[] = {
        {"solid's edge", [](ZY_MODL_matchedge_data_t& r, zy_tag_t e, zy_tag_t*) { r.edge = e; }, 1},
        {"no edge", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.edge = NULL_TAG; }, 1},
        {"type 7", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.target_type = 7; }, 1},
        {"type -1", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.target_type = -1; }, 1},
        {"no targets", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.num_targets = 0; }, 2},
        {"null targets", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.targets = nullptr; }, 2},
        {"face as edge", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t* f) { r.targets = f; }, 2},
        {"edge as face", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.target_type = 1; }, 2},
        {"no plane", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.target_type = 3; }, 2},
        {"dead direction", [](ZY_MODL_matchedge_data_t& r, zy_tag_t, zy_tag_t*) { r.direction = 0x7ffffff; }, 2},
    };
    zy_tag_t face = a_face;
    for (const Row& row : rows) {
        ZY_MODL_matchedge_data_t r = record();
        row.change(r, block_edge, &face);
        zy_tag_t f = 99;
        EXPECT_EQ(row.create, ZY_MODL_matchedge_create_feature(&r, &f)) << row.what;
        EXPECT_EQ(NULL_TAG, f) << row.what;
        double results[2];
        EXPECT_EQ(-5, ZY_MODL_matchedge_check(&r, 0, 0, results)) << row.what;
    }
    ZY_MODL_matchedge_data_t r = record();
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1, ZY_MODL_matchedge_create_feature(nullptr, &f));
    EXPECT_EQ(1, ZY_MODL_matchedge_create_feature(&r, nullptr));
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(nullptr, 0, 0, nullptr));
    EXPECT_EQ(-5, ZY_MODL_matchedge_check(&r, 0, 0, nullptr));
    EXPECT_EQ(1, ZY_MODL_matchedge_edit_feature(nullptr, block_feature));
    EXPECT_EQ(875233, ZY_MODL_matchedge_edit_feature(&r, block_feature));
    ZY_MODL_matchedge_data_p_t got = reinterpret_cast<ZY_MODL_matchedge_data_p_t>(&r);
    EXPECT_EQ(1, ZY_MODL_matchedge_ask_data(block_feature, nullptr));
    EXPECT_EQ(2, ZY_MODL_matchedge_ask_data(NULL_TAG, &got));
    EXPECT_EQ(nullptr, got);
    EXPECT_EQ(875233, ZY_MODL_matchedge_ask_data(block_feature, &got));
    EXPECT_EQ(nullptr, got);
    // An edit refuses what the creation refuses, and an edge of another body.
    ASSERT_EQ(0, ZY_MODL_matchedge_create_feature(&r, &f));
    ZY_MODL_matchedge_data_t bad = record();
    bad.edge = block_edge;
    EXPECT_EQ(1, ZY_MODL_matchedge_edit_feature(&bad, f));
    bad.edge = target_;
    EXPECT_EQ(1, ZY_MODL_matchedge_edit_feature(&bad, f));
    bad = record();
    bad.edge = NULL_TAG;
    bad.num_targets = 0;
    EXPECT_EQ(1, ZY_MODL_matchedge_edit_feature(&bad, f));
    ZY_MODL_matchedge_data_p_t kept = nullptr;
    ASSERT_EQ(0, ZY_MODL_matchedge_ask_data(f, &kept));
    kept->num_targets = 0;
    EXPECT_EQ(2, ZY_MODL_matchedge_edit_feature(kept, f));
    kept->num_targets = 1;
    ZY_MODL_matchedge_free_data(kept);
}

}  // namespace zyt_matchedge_test
