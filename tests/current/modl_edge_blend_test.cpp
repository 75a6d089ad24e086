// Edge blends through the interface: volumes against the exact volume a
// round removes from a right-angled edge, a radius varying along an edge,
// faces that keep their tags across the blend, its edit and undo, the two
// user routines, the record read back as given, collectors, edits that
// take effect at the update, save and reopen, and bad input that leaves
// the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/error/error.h"
#include "host/feat/blend.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "near.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_edge_blend_test {

namespace {
constexpr double kPi = near::kPi;
double removed(double r, double length) { return (1 - kPi / 4) * r * r * length; }
// About what a linear radius removes (the engine's round a little more: its
// sections lean with the radius's slope; under 3% here).
double removed_linear(double r1, double r2, double length) {
    return (1 - kPi / 4) * length * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

// What the routines saw and give.
struct BlendRoutineLog {
    int var_calls = 0, cliff_calls = 0;
    int var_result = 0;
    bool var_throws = false;
    int points = 0;  // points the variable routine gives per edge
} g_log;

int blend_var_routine(zy_tag_t edge, double points[][3], char radii[][256], int[3], double, int* n) {
    ++g_log.var_calls;
    if (g_log.var_throws) ERROR_raise("test", __LINE__, 4711, "thrown by the routine");
    if (g_log.var_result) return g_log.var_result;
    double a[3], b[3];
    int count = 0;
    ZY_MODL_ask_edge_verts(edge, a, b, &count);
    *n = g_log.points;
    for (int k = 0; k < g_log.points; ++k) {
        const double t = g_log.points == 1 ? 0 : double(k) / (g_log.points - 1);
        for (int i = 0; i < 3; ++i) points[k][i] = a[i] + t * (b[i] - a[i]);
        std::snprintf(radii[k], 256, "%d", k == 0 ? 2 : 8);
    }
    return 0;
}
int blend_var_routine_other(zy_tag_t, double[][3], char[][256], int[3], double, int* n) {
    *n = 0;
    return 77;
}
int blend_cliff_routine(zy_tag_t, zy_tag_t* cliff) {
    ++g_log.cliff_calls;
    *cliff = 0;  // a tag of nothing
    return 0;
}

class EdgeBlendTest : public FormPlateTest {
protected:
    void SetUp() override {
        FormPlateTest::SetUp();
        g_log = BlendRoutineLog();
    }
    void TearDown() override {
        ZY_MODL_unregister_var_blend();
        ZY_MODL_unregister_cliff_blend();
        FormPlateTest::TearDown();
    }
    // The edge of the plate between the two given points (any order).
    zy_tag_t edge_between(const double p[3], const double q[3]) { return ::edge_between(body_, p, q); }
    // The top edges of the plate along X at y = 60, along Y at x = 100, and
    // the bottom edge along X at y = 0 (lengths 100, 60, 100).
    zy_tag_t top_x() {
        const double p[3] = {0, 60, 20}, q[3] = {100, 60, 20};
        return edge_between(p, q);
    }
    zy_tag_t top_y() {
        const double p[3] = {100, 0, 20}, q[3] = {100, 60, 20};
        return edge_between(p, q);
    }
    zy_tag_t bottom_x() {
        const double p[3] = {0, 0, 0}, q[3] = {100, 0, 0};
        return edge_between(p, q);
    }
    // The bottom edge along X at y = 60: it meets neither of the two above.
    zy_tag_t back_x() {
        const double p[3] = {0, 60, 0}, q[3] = {100, 60, 0};
        return edge_between(p, q);
    }
    // A record of `radius` over the edges (no points), owned by the test.
    struct Record {
        ZY_MODL_edge_blend_t r;
        std::vector<ZY_MODL_edge_blend_edge_t> e;
        std::vector<std::vector<ZY_MODL_edge_blend_point_t>> p;
    };
    Record record(const char* radius, const std::vector<zy_tag_t>& edges) {
        Record rec;
        std::memset(&rec.r, 0, sizeof rec.r);
        std::strcpy(rec.r.radius, radius);
        rec.r.options[0] = rec.r.options[1] = rec.r.options[2] = 1;
        rec.r.tolerance = 0.01;
        rec.e.resize(edges.size());
        rec.p.resize(edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            std::memset(&rec.e[i], 0, sizeof rec.e[i]);
            rec.e[i].edge = edges[i];
        }
        return rec;
    }
    zy_tag_t create(Record& rec, int want = 0) {
        rec.r.num_edges = int(rec.e.size());
        rec.r.edges = rec.e.empty() ? nullptr : rec.e.data();
        for (size_t i = 0; i < rec.e.size(); ++i) {
            rec.e[i].num_points = int(rec.p[i].size());
            rec.e[i].points = rec.p[i].empty() ? nullptr : rec.p[i].data();
        }
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(want, ZY_MODL_create_edge_blend(&rec.r, &f));
        return f;
    }
    static void free_record(ZY_MODL_edge_blend_t* r) {
        for (int i = 0; i < r->num_edges; ++i) ZY_free(r->edges[i].points);
        ZY_free(r->edges);
        r->edges = nullptr;
    }
    static ZY_MODL_edge_blend_point_t point(const char* radius, double t) {
        ZY_MODL_edge_blend_point_t p;
        std::memset(&p, 0, sizeof p);
        std::strcpy(p.radius, radius);
        p.parameter = t;
        return p;
    }
    // The blend features of the part, in history order.
    std::vector<tag_t> blend_features() const {
        std::vector<tag_t> out;
        for (FEAT_record* g : FEAT_ask_features(part_))
            if (BLEND_is_blend(g)) out.push_back(CM_ask_eid_of_object(g));
        return out;
    }
    zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : tags) ZY_MODL_put_list_item(l, t);
        return l;
    }
};

}  // namespace

// --- Volumes ---------------------------------------------------------------------

TEST_F(EdgeBlendTest, VolumesOfRoundsAsATable) {
    struct Row {
        const char* what;
        std::vector<std::pair<int, const char*>> edges;  // which (0 top x, 1 bottom x), radius
        double removed;
    };
    // Two sets are two blends of their own radius.
    const std::vector<Row> rows = {
        {"one edge r5", {{0, "5"}}, removed(5, 100)},
        {"expression radius", {{0, "2*2.5"}}, removed(5, 100)},
        {"two sets r2 and r5", {{0, "2"}, {1, "5"}}, removed(2, 100) + removed(5, 100)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "row", &mark));
        for (const auto& [which, radius] : row.edges) {
            Record rec = record(radius, {which == 0 ? top_x() : bottom_x()});
            EXPECT_NE(NULL_TAG, create(rec));
        }
        EXPECT_NEAR(kPlate - row.removed, volume(body_), 1e-4 * row.removed);
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        ZY_UNDO_delete_mark(mark, nullptr);
        EXPECT_NEAR(kPlate, volume(body_), 1e-9 * kPlate);
    }
    // The four top edges: the corners meet in vertex blends, so the body
    // loses a little more than the edges but less than their lengths say
    // plus the corners' cubes.
    std::vector<zy_tag_t> four;
    const double c[4][3] = {{0, 0, 20}, {100, 0, 20}, {100, 60, 20}, {0, 60, 20}};
    for (int i = 0; i < 4; ++i) four.push_back(edge_between(c[i], c[(i + 1) % 4]));
    Record rec = record("3", four);
    ASSERT_NE(NULL_TAG, create(rec));
    EXPECT_NEAR(kPlate - removed(3, 320), volume(body_), 4 * 9 * 3);
}

TEST_F(EdgeBlendTest, LinearRadiusThroughTwoPoints) {
    Record rec = record("1", {top_x()});
    rec.p[0] = {point("2", 0), point("8", 1)};
    ASSERT_NE(NULL_TAG, create(rec));
    // Which end is 0 follows the edge's own direction: either way the
    // volume is the same.
    EXPECT_NEAR(kPlate - removed_linear(2, 8, 100), volume(body_), 3e-2 * removed_linear(2, 8, 100));
}

// --- Identity ---------------------------------------------------------------------

TEST_F(EdgeBlendTest, TrimmedAndBlendFacesKeepTheirTagsAcrossEditAndUndo) {
    const std::vector<zy_tag_t> before = faces(body_);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before blend", &mark));
    Record rec = record("5", {top_x()});
    const zy_tag_t blend = create(rec);
    ASSERT_NE(NULL_TAG, blend);
    std::vector<zy_tag_t> after = faces(body_);
    ASSERT_EQ(7u, after.size());
    for (zy_tag_t f : before) EXPECT_NE(after.end(), std::find(after.begin(), after.end(), f));
    zy_tag_t round = NULL_TAG;
    for (zy_tag_t f : after)
        if (std::find(before.begin(), before.end(), f) == before.end()) round = f;
    ASSERT_NE(NULL_TAG, round);
    // A radius edit keeps every tag, the round's too.
    std::strcpy(rec.r.radius, "7");
    ASSERT_EQ(0, ZY_MODL_edit_edge_blend(blend, &rec.r));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - removed(7, 100), volume(body_), 1e-4 * removed(7, 100));
    std::vector<zy_tag_t> edited = faces(body_);
    std::sort(after.begin(), after.end());
    std::sort(edited.begin(), edited.end());
    EXPECT_EQ(after, edited);
    // Undo of the blend: the plate's faces as they were.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ZY_UNDO_delete_mark(mark, nullptr);
    std::vector<zy_tag_t> undone = faces(body_), was = before;
    std::sort(undone.begin(), undone.end());
    std::sort(was.begin(), was.end());
    EXPECT_EQ(was, undone);
    EXPECT_NEAR(kPlate, volume(body_), 1e-9 * kPlate);
}

// --- Routines ---------------------------------------------------------------------

TEST_F(EdgeBlendTest, VariableRadiusRoutineGivesPointsAndItsFailures) {
    ASSERT_EQ(0, ZY_MODL_register_var_blend(blend_var_routine_other));
    ASSERT_EQ(0, ZY_MODL_register_var_blend(blend_var_routine));  // the second wins
    g_log.points = 2;
    int options[3] = {0, 0, 0};
    zy_tag_t f = NULL_TAG;
    zy_list_p_t l = list_of({top_x()});
    ASSERT_EQ(0, ZY_MODL_create_blend(s("1"), l, options, 0.01, &f));
    EXPECT_EQ(1, g_log.var_calls);
    EXPECT_NEAR(kPlate - removed_linear(2, 8, 100), volume(body_), 3e-2 * removed_linear(2, 8, 100));
    ZY_MODL_edge_blend_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(f, &r));
    ASSERT_EQ(1, r.num_edges);
    ASSERT_EQ(2, r.edges[0].num_points);
    EXPECT_STREQ("2", r.edges[0].points[0].radius);
    EXPECT_STREQ("8", r.edges[0].points[1].radius);
    EXPECT_EQ(1, r.flag);
    EXPECT_EQ(1, r.options[0]);  // 0 given: 1 kept
    free_record(&r);
    ZY_MODL_delete_list(&l);

    // Failures: the routine's code, a throw's code and log line, a count
    // outside the buffers; the plate as it was each time.
    const double v = volume(body_);
    struct Row {
        const char* what;
        int result, points;
        bool throws;
        int want;
    };
    for (const Row& row : std::vector<Row>{{"returns 5", 5, 0, false, 5},
                                          {"throws", 0, 0, true, 4711},
                                          {"too many points", 0, 101, false, 875366},
                                          {"negative count", 0, -1, false, 875366}}) {
        SCOPED_TRACE(row.what);
        g_log.var_result = row.result;
        g_log.var_throws = row.throws;
        g_log.points = row.points > 100 || row.points < 0 ? 0 : row.points;
        // A count outside the buffers is given without filling them.
        if (row.points > 100 || row.points < 0)
            ASSERT_EQ(0, ZY_MODL_register_var_blend(
                             row.points > 100 ? +[](zy_tag_t, double[][3], char[][256], int[3], double, int* n) {
                                 *n = 101;
                                 return 0;
                             }
                                              : +[](zy_tag_t, double[][3], char[][256], int[3], double, int* n) {
                                                    *n = -1;
                                                    return 0;
                                                }));
        else
            ASSERT_EQ(0, ZY_MODL_register_var_blend(blend_var_routine));
        zy_list_p_t l2 = list_of({bottom_x()});
        zy_tag_t g = 7;
        EXPECT_EQ(row.want, ZY_MODL_create_blend(s("1"), l2, options, 0.01, &g));
        EXPECT_EQ(NULL_TAG, g);
        EXPECT_NEAR(v, volume(body_), 1e-9 * v);
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
        ZY_MODL_delete_list(&l2);
    }
}

TEST_F(EdgeBlendTest, CliffRoutineIsNotCalledForAnEdgeWithPointsAndATagOfNothingFails) {
    ASSERT_EQ(0, ZY_MODL_register_cliff_blend(blend_cliff_routine));
    int options[3] = {1, 1, 1};
    zy_tag_t f = NULL_TAG;
    zy_list_p_t l = list_of({top_x()});
    EXPECT_EQ(875022, ZY_MODL_create_blend(s("1"), l, options, 0.01, &f));
    EXPECT_EQ(1, g_log.cliff_calls);
    EXPECT_NEAR(kPlate, volume(body_), 1e-9 * kPlate);
    ASSERT_EQ(0, ZY_MODL_register_var_blend(blend_var_routine));
    g_log.points = 2;
    ASSERT_EQ(0, ZY_MODL_create_blend(s("1"), l, options, 0.01, &f));
    EXPECT_EQ(1, g_log.cliff_calls);  // not called again: the edge had points
    ZY_MODL_delete_list(&l);
}

// --- Round trips -------------------------------------------------------------------

TEST_F(EdgeBlendTest, RecordRoundTripLimitsAndSnapshots) {
    const zy_tag_t ex = top_x(), ey = top_y();
    Record rec = record("4", {ex, ey});
    rec.r.limits_given = 1;
    std::strcpy(rec.e[0].limit1, "10");
    std::strcpy(rec.e[0].limit2, "-3");  // not above 0: not passed
    std::strcpy(rec.e[1].limit1, "0");
    rec.p[1] = {point("3", 0.25)};
    rec.r.flag = 2;
    rec.r.options[1] = 0;
    const zy_tag_t f = create(rec);
    ASSERT_NE(NULL_TAG, f);
    ZY_MODL_edge_blend_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(f, &r));
    EXPECT_STREQ("4", r.radius);
    EXPECT_EQ(2, r.flag);
    EXPECT_EQ(1, r.limits_given);
    EXPECT_EQ(0, r.options[1]);
    ASSERT_EQ(2, r.num_edges);
    // The blended edges are gone from the body but read back as given.
    EXPECT_EQ(ex, r.edges[0].edge);
    EXPECT_EQ(ey, r.edges[1].edge);
    const std::vector<zy_tag_t> now = edges(body_);
    EXPECT_EQ(now.end(), std::find(now.begin(), now.end(), ex));
    EXPECT_STREQ("10", r.edges[0].limit1);
    EXPECT_STREQ("0.0", r.edges[0].limit2);
    EXPECT_STREQ("0.0", r.edges[1].limit1);
    ASSERT_EQ(1, r.edges[1].num_points);
    EXPECT_STREQ("3", r.edges[1].points[0].radius);
    EXPECT_DOUBLE_EQ(0.25, r.edges[1].points[0].parameter);
    free_record(&r);
    // The consumed edge still evaluates as it was: on the line y = 60,
    // z = 20, from one end of the plate.
    double start[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_evaluate_curve(ex, 0, 0, start));
    EXPECT_NEAR(60, start[1], 1e-9);
    EXPECT_NEAR(20, start[2], 1e-9);
    EXPECT_NEAR(0, std::min(std::fabs(start[0]), std::fabs(start[0] - 100)), 1e-9);

    // limits_given 0: limits ignored and reported as "0.0".
    Record plain = record("2", {bottom_x()});
    std::strcpy(plain.e[0].limit1, "10");
    const zy_tag_t g = create(plain);
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(g, &r));
    EXPECT_STREQ("0.0", r.edges[0].limit1);
    free_record(&r);

    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_blend_parms(f, 0, &text));
    ASSERT_NE(nullptr, text);
    EXPECT_NE(std::string::npos, std::string(text).find("=4"));
    EXPECT_EQ(875004, ZY_MODL_ask_blend_parms(plate_, 0, &text));
    EXPECT_STREQ("", text);
}

TEST_F(EdgeBlendTest, CollectorStandsForItsEdgesAndComesFirstInAsk1) {
    const zy_tag_t sc = SC_collector_from_edges({top_x(), bottom_x()});
    ASSERT_NE(NULL_TAG, sc);
    const zy_tag_t ey = back_x();
    Record rec = record("2", {sc, ey});
    rec.p[1] = {point("3", 0.5)};
    const zy_tag_t f = create(rec);
    ASSERT_NE(NULL_TAG, f);
    const double gone = 2 * removed(2, 100) + removed(3, 100);
    EXPECT_NEAR(kPlate - gone, volume(body_), 1e-4 * gone);
    ZY_MODL_edge_blend_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend1(f, &r));
    ASSERT_EQ(2, r.num_edges);
    EXPECT_EQ(sc, r.edges[0].edge);
    EXPECT_EQ(0, r.edges[0].num_points);
    EXPECT_EQ(ey, r.edges[1].edge);
    free_record(&r);
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(f, &r));
    ASSERT_EQ(1, r.num_edges);
    EXPECT_EQ(ey, r.edges[0].edge);
    free_record(&r);
}

TEST_F(EdgeBlendTest, EditUpdateSaveAndReopen) {
    Record rec = record("5", {top_x()});
    const zy_tag_t f = create(rec);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_FALSE(ZY_MODL_ask_edge_blend_is_mult(f));
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(NULL_TAG));
    EXPECT_TRUE(ZY_MODL_ask_edge_blend_is_mult(0x7ffffff0));
    std::strcpy(rec.r.radius, "2");
    ASSERT_EQ(0, ZY_MODL_edit_edge_blend(f, &rec.r));
    EXPECT_NEAR(kPlate - removed(5, 100), volume(body_), 1e-4 * removed(5, 100));  // not before the update
    ASSERT_EQ(0, ZY_MODL_update());
    const double v = volume(body_);
    EXPECT_NEAR(kPlate - removed(2, 100), v, 1e-4 * removed(2, 100));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> blends = blend_features();
    ASSERT_EQ(1u, blends.size());
    ZY_MODL_edge_blend_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(blends[0], &r));
    EXPECT_STREQ("2", r.radius);
    ASSERT_EQ(1, r.num_edges);
    EXPECT_NE(NULL_TAG, r.edges[0].edge);
    // The reopened blend builds again from what was stored.
    std::strcpy(rec.r.radius, "3");
    rec.e[0].edge = r.edges[0].edge;
    free_record(&r);
    ASSERT_EQ(0, ZY_MODL_edit_edge_blend(blends[0], &rec.r));
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(blends[0], &body));
    EXPECT_NEAR(kPlate - removed(3, 100), volume(body), 1e-4 * removed(3, 100));
}

// After a reopen, before any update, the blend's input is not known: its
// consumed edge has its tag but no geometry, and every inquiry answers as
// for an edge gone from its body (here one that a later blend took).
TEST_F(EdgeBlendTest, AConsumedEdgeAfterReopenAnswersAsAGoneEdge) {
    Record rec = record("5", {top_x()});
    ASSERT_NE(NULL_TAG, create(rec));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> blends = blend_features();
    ASSERT_EQ(1u, blends.size());
    ZY_MODL_edge_blend_t r;
    ASSERT_EQ(0, ZY_MODL_ask_edge_blend(blends[0], &r));
    ASSERT_EQ(1, r.num_edges);
    const zy_tag_t consumed = r.edges[0].edge;
    free_record(&r);
    ASSERT_NE(NULL_TAG, consumed);
    // Each inquiry's code.
    auto answers = [](zy_tag_t e) {
        std::vector<int> codes;
        double p[6] = {}, box[6] = {}, length = 0;
        int n = 0;
        codes.push_back(ZY_CURVE_evaluate_curve(e, 0, 0, p));
        codes.push_back(ZY_CURVE_ask_arc_length(e, 0, 1, ZY_CURVE_UNIT_PART, &length));
        codes.push_back(ZY_MODL_ask_bounding_box(e, box));
        codes.push_back(ZY_MODL_ask_edge_verts(e, p, p + 3, &n));
        zy_list_p_t faces = nullptr;
        codes.push_back(ZY_MODL_ask_edge_faces(e, &faces));
        if (faces) ZY_MODL_delete_list(&faces);
        return codes;
    };
    // The type inquiry answers any tag that is no live edge with type 0.
    auto type_of = [](zy_tag_t e) {
        int type = -1;
        EXPECT_EQ(0, ZY_MODL_ask_edge_type(e, &type));
        return type;
    };
    EXPECT_EQ(0, type_of(consumed));
    const std::vector<int> of_consumed = answers(consumed);
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(blends[0], &body_));
    const zy_tag_t held = bottom_x();
    ASSERT_NE(NULL_TAG, held);
    Record other = record("2", {held});
    ASSERT_NE(NULL_TAG, create(other));
    const std::vector<int> of_gone = answers(held);
    EXPECT_EQ(0, type_of(held));
    EXPECT_EQ(of_gone, of_consumed);
    for (size_t i = 0; i < of_consumed.size(); ++i) EXPECT_NE(0, of_consumed[i]) << "inquiry " << i;
}

TEST_F(EdgeBlendTest, EditOfAnEarlierBlendRebuildsTheLaterOnes) {
    Record first = record("5", {top_x()});
    const zy_tag_t f1 = create(first);
    Record second = record("1", {bottom_x()});
    second.p[0] = {point("2", 0), point("8", 1)};
    ASSERT_NE(NULL_TAG, create(second));
    std::strcpy(first.r.radius, "3");
    ASSERT_EQ(0, ZY_MODL_edit_edge_blend(f1, &first.r));
    ASSERT_EQ(0, ZY_MODL_update());
    const double gone = removed(3, 100) + removed_linear(2, 8, 100);
    EXPECT_NEAR(kPlate - gone, volume(body_), 3e-2 * gone);
}

// --- Bad input --------------------------------------------------------------------

TEST_F(EdgeBlendTest, BadInputLeavesTheModelAsItWas) {
    int options[3] = {1, 1, 1};
    zy_tag_t out = NULL_TAG;
    const zy_tag_t ex = top_x();
    Record blend_rec = record("5", {ex});
    const zy_tag_t blend = create(blend_rec);
    ASSERT_NE(NULL_TAG, blend);
    marks_ = UNDO_QV_ask_number_of_marks(0);
    const zy_tag_t sc = SC_collector_from_edges({bottom_x()});
    zy_tag_t dead = NULL_TAG;
    {
        double c[3] = {200, 0, 0};
        char* l[3] = {s("1"), s("1"), s("1")};
        zy_tag_t b = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, c, l, &b));
        dead = b;
        zy_list_p_t del = list_of({b});
        ASSERT_EQ(0, ZY_MODL_delete_feature(del));
        ZY_MODL_delete_list(&del);
    }
    auto with = [&](std::function<void(Record&)> change) {
        return [this, change] {
            Record r = record("2", {bottom_x()});
            change(r);
            r.r.num_edges = int(r.e.size());
            r.r.edges = r.e.data();
            for (size_t i = 0; i < r.e.size(); ++i) {
                r.e[i].num_points = r.e[i].num_points ? r.e[i].num_points : int(r.p[i].size());
                r.e[i].points = r.p[i].empty() ? nullptr : r.p[i].data();
            }
            zy_tag_t f = NULL_TAG;
            return ZY_MODL_create_edge_blend(&r.r, &f);
        };
    };
    expect_failures_change_nothing({
        {"empty list", 875022, [&] {
             zy_list_p_t l = nullptr;
             ZY_MODL_create_list(&l);
             const int rc = ZY_MODL_create_blend(s("1"), l, options, 0.01, &out);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
        {"only dead tags", 875022, [&] {
             zy_list_p_t l = list_of({dead});
             const int rc = ZY_MODL_create_blend(s("1"), l, options, 0.01, &out);
             ZY_MODL_delete_list(&l);
             return rc;
         }},
        {"radius the kernel cannot make", 875361, with([](Record& r) { std::strcpy(r.r.radius, "70"); })},
        {"radius that does not evaluate", 875361, with([](Record& r) { std::strcpy(r.r.radius, "nosuch*2"); })},
        {"null record", 875360, [&] { return ZY_MODL_create_edge_blend(nullptr, &out); }},
        {"entry of the wrong kind", 875033, with([&](Record& r) { r.e[0].edge = plate_; })},
        {"entry of no object", 875033, with([&](Record& r) { r.e[0].edge = dead; })},
        {"second collector", 875033, with([&](Record& r) {
             r.e.resize(2);
             r.p.resize(2);
             r.e[0].edge = sc;
             r.e[1] = r.e[0];
         })},
        {"collector on a cliff blend", 875033, with([&](Record& r) {
             r.r.type = 1;
             r.e[0].edge = sc;
         })},
        {"collector with points", 875365, with([&](Record& r) {
             r.e[0].edge = sc;
             r.p[0] = {point("1", 0)};
         })},
        {"points count without points", 875360, with([&](Record& r) { r.e[0].num_points = 3; })},
        {"edit of no feature", 875027, [&] { return ZY_MODL_edit_edge_blend(body_, &blend_rec.r); }},
        {"edit of a non-blend", 875033, [&] { return ZY_MODL_edit_edge_blend(plate_, &blend_rec.r); }},
        {"edit with a null record", 875360, [&] { return ZY_MODL_edit_edge_blend(blend, nullptr); }},
        {"ask of a non-blend", 875033, [&] {
             ZY_MODL_edge_blend_t r;
             return ZY_MODL_ask_edge_blend(plate_, &r);
         }},
        {"ask of no feature", 875027, [&] {
             ZY_MODL_edge_blend_t r;
             return ZY_MODL_ask_edge_blend1(dead, &r);
         }},
    });
    // A list with one dead tag among edges makes the blend on the others.
    zy_list_p_t l = list_of({dead, bottom_x()});
    EXPECT_EQ(0, ZY_MODL_create_blend(s("2"), l, options, 0.01, &out));
    EXPECT_NE(NULL_TAG, out);
    ZY_MODL_delete_list(&l);
}

}  // namespace zyt_modl_edge_blend_test
