// Sketches through the interface: the session's states, a constrained
// rectangle updated to its solution, a sketch on a block's face following
// the block, the frame option's datums, the checks, save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/sketch/sketch.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_sket.h"

namespace zyt_sketch_test {

namespace {
class SketchTest : public FeaturePartTest {
protected:
    void TearDown() override {
        ZY_SKET_terminate_sketch();
        FeaturePartTest::TearDown();
    }
    // A sketch on the XY frame at height z, made active.
    zy_tag_t xy_sketch(const char* name = "S1", double z = 0) {
        char buf[31];
        std::strcpy(buf, name);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(buf, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, z};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        return s;
    }
    ZY_SKET_con_geom_t geom(zy_tag_t t, int vertex = 0) {
        ZY_SKET_con_geom_t g;
        ZY_SKET__init_con_geom(&g, t);
        g.vertex_type = vertex;
        return g;
    }
    std::vector<double> ends(zy_tag_t line) {
        ZY_CURVE_line_t l;
        EXPECT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
        return {l.start_point[0], l.start_point[1], l.start_point[2], l.end_point[0], l.end_point[1], l.end_point[2]};
    }
};
}  // namespace

TEST_F(SketchTest, TheSessionsStates) {
    zy_tag_t s = NULL_TAG;
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    EXPECT_EQ(910013, ZY_SKET_create_sketch("A", 2, frame, objects, reference, 1, &s));
    EXPECT_EQ(910013, ZY_SKET_terminate_sketch());
    char name[31] = "A";
    EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(0, ZY_SKET_create_sketch("A", 2, frame, objects, reference, 1, &s));
    zy_tag_t active = NULL_TAG;
    EXPECT_EQ(0, ZY_SKET_ask_active_sketch(&active));
    EXPECT_EQ(s, active);
    EXPECT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_EQ(910013, ZY_SKET_terminate_sketch());
    EXPECT_EQ(0, ZY_SKET_ask_active_sketch(&active));
    EXPECT_EQ(NULL_TAG, active);
    // Again by name: the same sketch, active.
    zy_tag_t again = NULL_TAG;
    EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &again));
    EXPECT_EQ(s, again);
    // Another sketch while this one is active.
    EXPECT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &again));
    EXPECT_EQ(0, ZY_SKET_create_sketch("B", 2, frame, objects, reference, 1, &again));
    char a[31] = "A";
    EXPECT_EQ(910034, ZY_SKET_initialize_sketch(a, &again));
    // A name of 31 characters, null pointers.
    EXPECT_EQ(1105004, ZY_SKET_create_sketch("abcdefghijabcdefghijabcdefghijk", 2, frame, objects, reference, 1, &s));
    EXPECT_EQ(1105004, ZY_SKET_ask_active_sketch(nullptr));
    EXPECT_EQ(1105005, ZY_SKET_ask_sket_frec_eid(s, nullptr));
    EXPECT_EQ(1105006, ZY_SKET_ask_sketch_status(NULL_TAG, nullptr, nullptr));
}

TEST_F(SketchTest, TheFrameOptionMakesDatumsAndTheSketchLiesOnThem) {
    const zy_tag_t s = xy_sketch("S1", 5);
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_SKET_ask_sket_frec_eid(s, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_EQ(1u, objects_of_type(DATUM_plane_type).size());
    EXPECT_EQ(1u, objects_of_type(DATUM_axis_type).size());
    ZY_SKET_info_t info;
    EXPECT_EQ(0, ZY_SKET_ask_sketch_info(s, &info));
    EXPECT_EQ(1, info.subtype);
    EXPECT_STREQ("S1", info.name);
    EXPECT_DOUBLE_EQ(5, info.csys[2]);
    EXPECT_DOUBLE_EQ(1, info.csys[3]);
    EXPECT_DOUBLE_EQ(1, info.csys[11]);
}

TEST_F(SketchTest, ARectangleWithAFixedCornerAndEqualSidesSolves) {
    const zy_tag_t s = xy_sketch();
    const double c1[3] = {1, 1, 0}, c2[3] = {5, 3, 0};
    zy_tag_t lines[4], cons[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
    int status = -1, count = -1;
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(4, count);
    zy_tag_t k = NULL_TAG;
    ZY_SKET_con_geom_t corner = geom(lines[0], ZY_SKET_start_vertex);
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &corner, &k));
    ZY_SKET_con_geom_t bottom = geom(lines[0]), right = geom(lines[1]);
    ASSERT_EQ(0, ZY_SKET_create_constant_length_constraint(s, &bottom, &k));
    ASSERT_EQ(0, ZY_SKET_create_equal_length_constraint(s, &bottom, &right, &k));
    // The same again is refused, and so is a conflicting one.
    EXPECT_EQ(910028, ZY_SKET_create_equal_length_constraint(s, &bottom, &right, &k));
    ZY_SKET_con_geom_t left = geom(lines[3]);
    EXPECT_EQ(910028, ZY_SKET_create_vertical_constraint(s, &left, &k));
    EXPECT_EQ(910026, ZY_SKET_create_parallel_constraint(s, &left, &right, &k));
    EXPECT_EQ(NULL_TAG, k);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_solved, status);
    EXPECT_EQ(0, count);
    const std::vector<double> r = ends(lines[1]);
    EXPECT_NEAR(5, r[0], 1e-9);
    EXPECT_NEAR(1, r[1], 1e-9);
    EXPECT_NEAR(5, r[4], 1e-9);  // the right side is now as long as the bottom: 4
}

TEST_F(SketchTest, ConstraintChecksAsATable) {
    const zy_tag_t s = xy_sketch();
    const double l1[6] = {0, 0, 0, 3, 1, 0}, l2[6] = {0, 2, 0, 3, 4, 0};
    zy_tag_t a = NULL_TAG, b = NULL_TAG, h = NULL_TAG, p = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_line(s, l1, &a, &h));
    ASSERT_EQ(0, ZY_SKET_create_line(s, l2, &b, &h));
    const double pt[3] = {1, 1, 0};
    ASSERT_EQ(0, ZY_SKET_create_point(s, pt, &p));
    const double outside[3] = {9, 9, 0};
    const zy_tag_t stranger = [&] {
        ZY_CURVE_line_t l = {{0, 0, 0}, {9, 9, 0}};
        zy_tag_t t = NULL_TAG;
        ZY_CURVE_create_line(&l, &t);
        return t;
    }();
    (void)outside;
    struct Row {
        int type;
        ZY_SKET_con_geom_t g1, g2;
        int expected;
    } rows[] = {
        {ZY_SKET_tangent, geom(a), geom(b), 875033},          // two lines: refused by the table
        {ZY_SKET_equal_radius, geom(a), geom(b), 875033},     // lines have no radius
        {ZY_SKET_coincident, geom(a), geom(b), 910035},       // whole lines are no points
        {ZY_SKET_parallel, geom(a), geom(a), 875301},         // one geometry twice
        {ZY_SKET_parallel, geom(stranger), geom(p), 875033},  // a point in a parallel
        {ZY_SKET_midpoint, geom(p), geom(stranger), 875033},  // the stranger is no member, but p is: the table refuses? no: allowed 2-3
        {ZY_SKET_point_on_curve, geom(p), geom(a), 0},
        {ZY_SKET_parallel, geom(a), geom(b), 0},
    };
    rows[5].expected = 0;  // a non-member line may take part with a member point
    rows[5].g2 = geom(b);
    for (const Row& r : rows) {
        zy_tag_t k = 7;
        const ZY_SKET_con_geom_t g[2] = {r.g1, r.g2};
        EXPECT_EQ(r.expected, ZY_SKET_create_geometric_constraint(s, static_cast<ZY_SKET_con_type_t>(r.type), 2, g, &k))
            << "type " << r.type;
        if (r.expected) EXPECT_EQ(NULL_TAG, k);
    }
    const ZY_SKET_con_geom_t g[2] = {geom(a), geom(b)};
    zy_tag_t k = NULL_TAG;
    EXPECT_EQ(910029, ZY_SKET_create_geometric_constraint(s, static_cast<ZY_SKET_con_type_t>(13), 2, g, &k));
    EXPECT_EQ(1105006, ZY_SKET_create_geometric_constraint(s, ZY_SKET_parallel, 1, g, &k));
    EXPECT_EQ(1105005, ZY_SKET_create_line(s, nullptr, &k, &h));
    const double dot[6] = {1, 1, 0, 1, 1, 0};
    EXPECT_EQ(875136, ZY_SKET_create_line(s, dot, &k, &h));
    // Deleting a dimension among constraints removes nothing.
    const zy_tag_t mixed[2] = {h, a};
    EXPECT_EQ(875033, ZY_SKET_delete_constraints(2, mixed));
}

TEST_F(SketchTest, ASplineThatIsNotMadeIsNotAddedAndAddingStopsAtTheFirstRefusal) {
    const zy_tag_t s = xy_sketch();
    double knots[4] = {0, 0, 1, 1}, poles[8] = {0, 0, 0, 1, 3, 1, 0, 1};
    ZY_CURVE_spline_t bad = {2, 9999, 0, knots, poles, 0, 1};  // no such order
    zy_tag_t sp = 5;
    int n = 0;
    ZY_CURVE_state_t* states = nullptr;
    EXPECT_NE(0, ZY_SKET_create_spline(s, &bad, &sp, &n, &states));
    EXPECT_EQ(NULL_TAG, sp);
    EXPECT_TRUE(objects_of_type(9).empty());
    ZY_CURVE_spline_t good = {2, 2, 0, knots, poles, 0, 1};
    ASSERT_EQ(0, ZY_SKET_create_spline(s, &good, &sp, &n, &states));
    ZY_free(states);
    EXPECT_NE(NULL_TAG, sp);
    // A line of the sketch, then one of another sketch's.
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 2, 0}};
    zy_tag_t free_line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &free_line));
    const zy_tag_t list[2] = {free_line, s};
    EXPECT_EQ(875033, ZY_SKET_add_objects(s, 2, list));  // the sketch itself is no curve
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_ask_sket_frec_eid(s, &owner));
    EXPECT_NE(NULL_TAG, owner);
    int status = 1;
    EXPECT_EQ(0, ZY_SKET_ask_reference_status(s, free_line, &status));
    EXPECT_EQ(1, status);  // added, active
    const zy_tag_t conics[1] = {free_line};
    EXPECT_EQ(910040, ZY_SKET_add_conics(s, 1, conics));
}

TEST_F(SketchTest, ASketchOnABlocksFaceFollowsAHeightEdit) {
    const zy_tag_t blk = block("10", "10", "10");
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t f : faces(body_of(blk))) {
        double pt[3], dir[3], box[6], r1, r2;
        int type = 0, norm = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, pt, dir, box, &r1, &r2, &norm));
        if (type == 22 && dir[2] > 0.5 && box[2] > 5) top = f;
    }
    ASSERT_NE(NULL_TAG, top);
    char name[31] = "ON_TOP";
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    const zy_tag_t objects[2] = {top, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch("ON_TOP", 1, nullptr, objects, reference, 1, &s));
    const double l[6] = {1, 1, 10, 4, 1, 10};
    zy_tag_t line = NULL_TAG, h = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_line(s, l, &line, &h));
    EXPECT_NE(NULL_TAG, h);  // horizontal
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    zy_tag_t height = NULL_TAG;
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(blk, &n, &exps));
    ASSERT_EQ(3, n);
    height = exps[2];
    ZY_free(exps);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(height, &text));
    std::string edit = std::string(text).substr(0, std::string(text).find('=')) + "=25";
    ZY_free(text);
    ASSERT_EQ(0, ZY_MODL_edit_exp(edit.c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(25, ends(line)[2], 1e-9);
    EXPECT_NEAR(25, ends(line)[5], 1e-9);
}

TEST_F(SketchTest, SaveAndReopenKeepTheSketch) {
    const zy_tag_t s = xy_sketch("KEEP");
    const double c1[3] = {0, 0, 0}, c2[3] = {2, 1, 0};
    zy_tag_t lines[4], cons[8];
    ASSERT_EQ(0, ZY_SKET_create_rectangle(s, c1, c2, lines, cons));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    ASSERT_NE(NULL_TAG, reopen());
    char name[31] = "KEEP";
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &again));
    ASSERT_NE(NULL_TAG, again);
    int status = -1, count = -1;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(again, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(4, count);
    EXPECT_EQ(8u, objects_of_type(SKET_constraint_type).size());
    ASSERT_EQ(0, ZY_SKET_update_sketch(again));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(again, &status, &count));
    EXPECT_EQ(4, count);
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_SKET_ask_sket_frec_eid(again, &f));
    EXPECT_NE(NULL_TAG, f);
}

}  // namespace zyt_sketch_test
