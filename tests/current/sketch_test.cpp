// Sketches through the interface: the session's states, a constrained
// rectangle updated to its solution, a sketch on a block's face following
// the block, the frame option's datums, the checks, save and reopen; the
// ellipses, fillets and mirrored copies the sketcher makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "sketch_fixture.h"
#include "host/feat/datum.h"
#include "host/sketch/sketch.h"
#include "zy_csys.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_sket.h"
#include "zy_undo.h"

namespace zyt_sketch_test {

namespace {
class SketchTest : public SketchPartTest {};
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

// A sketch on a tilted frame (origin (7, 1, 2), X along +Y, Y along +Z)
// gives that frame back, its normal X cross Y = +X.
TEST_F(SketchTest, InfoOfATiltedSketchGivesItsTrueFrame) {
    char name[31] = "TILT";
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
    const double frame[9] = {0, 1, 0, 0, 0, 1, 7, 1, 2};
    const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
    ZY_SKET_info_t info;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_info(s, &info));
    const double want[12] = {7, 1, 2, 0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(want[i], info.csys[i], 1e-12) << i;
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    // Its coordinate-system object stands at that frame, and stays with
    // the sketch through a save and reopen.
    auto expect_csys = [&](zy_tag_t csys) {
        zy_tag_t matrix = NULL_TAG;
        double origin[3], rows[9];
        ASSERT_EQ(0, ZY_CSYS_ask_csys_info(csys, &matrix, origin));
        ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(matrix, rows));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], origin[i], 1e-12) << i;
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(want[3 + i], rows[i], 1e-12) << i;
    };
    ASSERT_NE(NULL_TAG, info.csys_tag);
    expect_csys(info.csys_tag);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (zy_tag_t t : objects_of_type(134)) again = t;
    ASSERT_NE(NULL_TAG, again);
    ZY_SKET_info_t reread;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_info(again, &reread));
    ASSERT_NE(NULL_TAG, reread.csys_tag);
    expect_csys(reread.csys_tag);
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

// Before its first update a sketch reads the status of what it holds as it
// stands (its free degrees, or the constraints that depend on others), not
// "solved, nothing free"; after an update, that update's.
TEST_F(SketchTest, BeforeItsFirstUpdateASketchReadsWhatItHolds) {
    const zy_tag_t s = xy_sketch();
    int status = -1, count = -1;
    const zy_tag_t l = line(s, 0, 0, 10, 1);
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(4, count);
    zy_tag_t k = NULL_TAG;
    ZY_SKET_con_geom_t whole = geom(l), start = geom(l, ZY_SKET_start_vertex);
    ASSERT_EQ(0, ZY_SKET_create_horizontal_constraint(s, &whole, &k));
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &start, &k));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(1, count);
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(1, count);
    // A second sketch with nothing in it: nothing is free.
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    const zy_tag_t empty = xy_sketch("EMPTY", 3);
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(empty, &status, &count));
    EXPECT_EQ(ZY_SKET_status_solved, status);
    EXPECT_EQ(0, count);
}

// Constraints whose only solution makes a line of no length (horizontal and
// vertical on one line; its start on its end): refused as conflicting, or
// the update fails (910026) with status 3 and the line as it was; never an
// update of 0 with the line left sloping and the status "solved".
TEST_F(SketchTest, ASolutionThatCollapsesAMemberIsAFailure) {
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        const zy_tag_t s = xy_sketch(which == 0 ? "HV" : "ENDS");
        const zy_tag_t l = line(s, 0, 0, 10, 1);
        const std::vector<double> before = ends(l);
        zy_tag_t k = NULL_TAG;
        ZY_SKET_con_geom_t whole = geom(l), start = geom(l, ZY_SKET_start_vertex), end = geom(l, ZY_SKET_end_vertex);
        int rc = 0;
        if (which == 0) {
            ASSERT_EQ(0, ZY_SKET_create_horizontal_constraint(s, &whole, &k));
            rc = ZY_SKET_create_vertical_constraint(s, &whole, &k);
        } else {
            rc = ZY_SKET_create_coincident_constraint(s, &start, &end, &k);
        }
        if (rc == 0) {
            EXPECT_EQ(910026, ZY_SKET_update_sketch(s));
            int status = -1, count = -1;
            ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
            EXPECT_EQ(ZY_SKET_status_failed, status);
            EXPECT_EQ(before, ends(l));
        } else {
            EXPECT_EQ(910026, rc);
        }
        ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    }
}

// Constraints added one after another are each checked against all before
// them: after many, a redundant or conflicting one is still refused, and so
// it is after what changes the sketch (a constraint deleted, undo, an
// update, a line moved), each check reading the sketch as it then stands.
TEST_F(SketchTest, ConflictsAreFoundAfterManyConstraintsAndAfterChanges) {
    const zy_tag_t s = xy_sketch();
    // A staircase of 40 lines end to start, each made exactly horizontal or
    // vertical (its creation holds it so) and joined to the one before.
    std::vector<zy_tag_t> l, axis_held;
    zy_tag_t k = NULL_TAG;
    double x = 0, y = 0;
    for (int i = 0; i < 40; ++i) {
        const double dx = i % 2 == 0 ? 3 + i % 4 : 0, dy = i % 2 == 0 ? 0 : 2;
        const double d[6] = {x, y, 0, x + dx, y + dy, 0};
        zy_tag_t made = NULL_TAG, held = NULL_TAG;
        ASSERT_EQ(0, ZY_SKET_create_line(s, d, &made, &held));
        ASSERT_NE(NULL_TAG, held);
        l.push_back(made);
        axis_held.push_back(held);
        x += dx;
        y += dy;
        if (i == 0) continue;
        ZY_SKET_con_geom_t end = geom(l[i - 1], ZY_SKET_end_vertex), start = geom(l[i], ZY_SKET_start_vertex);
        ASSERT_EQ(0, ZY_SKET_create_coincident_constraint(s, &end, &start, &k)) << i;
    }
    ZY_SKET_con_geom_t first = geom(l[0], ZY_SKET_start_vertex);
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &first, &k));
    ZY_SKET_con_geom_t w0 = geom(l[0]), w1 = geom(l[1]), w2 = geom(l[2]), w3 = geom(l[3]), w20 = geom(l[20]),
                       w30 = geom(l[30]), w5 = geom(l[5]);
    EXPECT_EQ(910028, ZY_SKET_create_horizontal_constraint(s, &w0, &k));  // made with the line
    EXPECT_EQ(910026, ZY_SKET_create_parallel_constraint(s, &w0, &w20, &k));
    EXPECT_EQ(910026, ZY_SKET_create_perpendicular_constraint(s, &w0, &w1, &k));
    ZY_SKET_con_geom_t end9 = geom(l[9], ZY_SKET_end_vertex), start10 = geom(l[10], ZY_SKET_start_vertex);
    EXPECT_EQ(910028, ZY_SKET_create_coincident_constraint(s, &end9, &start10, &k));
    EXPECT_EQ(910026, ZY_SKET_create_coincident_constraint(s, &start10, &end9, &k));  // the same, the other way
    ZY_SKET_con_geom_t end0 = geom(l[0], ZY_SKET_end_vertex);
    EXPECT_EQ(910026, ZY_SKET_create_fixed_constraint(s, &end0, &k));  // its height is held already
    EXPECT_EQ(0, ZY_SKET_create_constant_length_constraint(s, &w5, &k));
    // Line 20's horizontal deleted: parallel to line 0 is then free to come;
    // undone, it conflicts again.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "sketch", &mark));
    ASSERT_EQ(0, ZY_SKET_delete_constraints(1, &axis_held[20]));
    EXPECT_EQ(0, ZY_SKET_create_parallel_constraint(s, &w0, &w20, &k));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "sketch"));
    EXPECT_EQ(910026, ZY_SKET_create_parallel_constraint(s, &w0, &w20, &k));
    // After an update, which solves it.
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    EXPECT_EQ(910026, ZY_SKET_create_perpendicular_constraint(s, &w2, &w3, &k));
    // A line moved off the horizontal by other means: the check reads it
    // where it is now (parallel to line 0 is no longer implied there).
    ZY_CURVE_line_t moved;
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(l[30], &moved));
    moved.end_point[1] += 1;
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l[30], &moved));
    EXPECT_EQ(0, ZY_SKET_create_parallel_constraint(s, &w0, &w30, &k));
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
        if (r.expected) { EXPECT_EQ(NULL_TAG, k); }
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

TEST_F(SketchTest, AnEllipseLiesInTheSketchsPlane) {
    const zy_tag_t s = xy_sketch("G1", 3);
    const double c[3] = {1, 2, 3};
    zy_tag_t e = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_ellipse(s, 4, 2, 0.5, 0, 2 * M_PI, c, &e));
    ASSERT_NE(NULL_TAG, e);
    ZY_CURVE_conic_t d;
    ASSERT_EQ(0, ZY_CURVE_ask_conic_data(e, &d));
    EXPECT_EQ(2, d.conic_type);
    EXPECT_DOUBLE_EQ(4, d.k1);
    EXPECT_DOUBLE_EQ(2, d.k2);
    EXPECT_DOUBLE_EQ(0.5, d.rotation_angle);
    EXPECT_NEAR(3, d.center[2], 1e-12);
    int status = 0;
    EXPECT_EQ(0, ZY_SKET_ask_reference_status(s, e, &status));
    EXPECT_EQ(1, status);  // a member, active
    // An empty span makes nothing; the checks in their order.
    zy_tag_t none = 9;
    EXPECT_EQ(0, ZY_SKET_create_ellipse(s, 4, 2, 0, 1, 1, c, &none));
    EXPECT_EQ(NULL_TAG, none);
    struct Row {
        double a, b, start, end;
        const double* centre;
        bool out;
        int expected;
    } rows[] = {
        {0, 2, 0, 1, c, true, 1105005},       // first semi-axis
        {4, -1, 0, 1, c, true, 1105006},      // second semi-axis
        {4, 2, 0, 1, c, false, 1105014},      // no output
        {4, 2, 0, 1, nullptr, true, 1105015}, // no centre
        {4, 2, 1, 0, c, true, 910022},        // running backwards
        {4, 2, 0, 7, c, true, 910022},        // beyond a full turn
        {4, 2, 0, NAN, c, true, 910022},
    };
    for (const Row& r : rows) {
        zy_tag_t out = 9;
        EXPECT_EQ(r.expected, ZY_SKET_create_ellipse(s, r.a, r.b, 0, r.start, r.end, r.centre, r.out ? &out : nullptr))
            << r.a << " " << r.b << " " << r.start << " " << r.end;
        EXPECT_EQ(r.out ? NULL_TAG : 9u, out);
    }
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    zy_tag_t out = 9;
    EXPECT_EQ(910013, ZY_SKET_create_ellipse(s, 4, 2, 0, 0, 1, c, &out));
}

TEST_F(SketchTest, AFilletTrimsTheCornerAndIsHeldTangent) {
    const zy_tag_t s = xy_sketch("G1");
    const zy_tag_t a = line(s, 0, 0, 10, 0), b = line(s, 10, 0, 10, 10);
    const zy_tag_t curves[2] = {a, b};
    const int kinds[2] = {0, 0};
    const double near[3] = {8, 2, 0};
    zy_tag_t *fillets = nullptr, *cons = nullptr;
    int nf = 0, nc = 0;
    ASSERT_EQ(0, ZY_SKET_create_fillet(s, curves, kinds, nullptr, near, 1, 2, &fillets, &nf, &cons, &nc));
    ASSERT_EQ(1, nf);
    EXPECT_EQ(4, nc);  // tangent to each line, its ends on theirs
    const zy_tag_t arc = fillets[0];
    ZY_free(fillets);
    ZY_free(cons);
    double radius = 0;
    std::vector<double> c = centre(arc, &radius);
    EXPECT_NEAR(2, radius, 1e-9);
    EXPECT_NEAR(8, c[0], 1e-9);
    EXPECT_NEAR(2, c[1], 1e-9);
    const std::vector<double> ea = ends(a), eb = ends(b);
    EXPECT_NEAR(8, ea[3], 1e-9);
    EXPECT_NEAR(2, eb[1], 1e-9);
    // The solve finds every relation holding, none repeating another: 13
    // unknowns, 8 equations (a horizontal, a vertical, two tangencies at the
    // arc's ends, two coincidences).
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    int status = -1, count = -1;
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    EXPECT_EQ(5, count);
    c = centre(arc, &radius);
    EXPECT_NEAR(8, c[0], 1e-9);
    EXPECT_NEAR(2, c[1], 1e-9);
    // The corner line moved: the fillet follows, still tangent.
    ZY_CURVE_line_t ml = {{0, 1, 0}, {8, 1, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(a, &ml));
    ASSERT_EQ(0, ZY_SKET_update_sketch(s));
    ASSERT_EQ(0, ZY_SKET_ask_sketch_status(s, &status, &count));
    EXPECT_EQ(ZY_SKET_status_under_constrained, status);
    c = centre(arc, &radius);
    const std::vector<double> na = ends(a), nb = ends(b);
    EXPECT_NEAR(radius, c[1] - na[1], 1e-8);  // one radius above the bottom line
    EXPECT_NEAR(radius, nb[0] - c[0], 1e-8);  // one radius left of the side
}

TEST_F(SketchTest, FilletRefusals) {
    const zy_tag_t s = xy_sketch("G1");
    const zy_tag_t a = line(s, 0, 0, 10, 0), b = line(s, 10, 0, 10, 10);
    const double p0[3] = {5, 5, 0};
    zy_tag_t p = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_point(s, p0, &p));
    ZY_CURVE_line_t l = {{0, 5, 0}, {1, 9, 0}};
    zy_tag_t stranger = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &stranger));
    const double near[3] = {8, 2, 0};
    struct Row {
        zy_tag_t c0, c1;
        int k0, k1;
        double radius;
        int expected;
    } rows[] = {
        {a, s, 0, 0, 2, 1105005},         // the sketch is no curve
        {p, b, 2, 0, 2, 1105005},         // a point has no start
        {a, b, 0, 0, 0, 875189},          // no radius
        {a, stranger, 0, 0, 2, 910003},   // not a member
        {a, b, 0, 0, 100, 0},             // lines count whole: a large fillet still fits the corner
    };
    const int before = static_cast<int>(objects_of_type(5).size());
    for (const Row& r : rows) {
        const zy_tag_t curves[2] = {r.c0, r.c1};
        const int kinds[2] = {r.k0, r.k1};
        zy_tag_t *fillets = reinterpret_cast<zy_tag_t*>(8), *cons = reinterpret_cast<zy_tag_t*>(8);
        int nf = 5, nc = 5;
        const int rc = ZY_SKET_create_fillet(s, curves, kinds, nullptr, near, 0, r.radius, &fillets, &nf, &cons, &nc);
        EXPECT_EQ(r.expected, rc) << r.radius;
        if (rc) {
            EXPECT_EQ(nullptr, fillets);
            EXPECT_EQ(0, nf);
            EXPECT_EQ(0, nc);
        } else {
            ZY_free(fillets);
            ZY_free(cons);
        }
    }
    EXPECT_EQ(before + 1, static_cast<int>(objects_of_type(5).size()));
    const zy_tag_t curves[2] = {a, b};
    const int one[2] = {1, 0};
    zy_tag_t* f = nullptr;
    int n = 0;
    EXPECT_EQ(1105005, ZY_SKET_create_fillet(s, nullptr, one, nullptr, near, 0, 1, &f, &n, &f, &n));
    EXPECT_EQ(1105007, ZY_SKET_create_fillet(s, curves, one, nullptr, near, 0, 1, &f, &n, &f, &n));
    EXPECT_EQ(1105016, ZY_SKET_create_fillet(s, curves, one, near, near, 0, 1, nullptr, &n, &f, &n));
}

TEST_F(SketchTest, HelpDataIsNeededByCurvesOtherThanLinesAndDatums) {
    const zy_tag_t s = xy_sketch("G1");
    const zy_tag_t a = line(s, 0, 0, 10, 0);
    ZY_CURVE_arc_t arc_data = {NULL_TAG, 0, 1, {0, 0, 0}, 2};
    zy_tag_t arc = NULL_TAG;
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc_data.matrix_tag));
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &arc_data, &arc));
    ZY_SKET_con_geom_t g;
    struct Row {
        zy_tag_t geometry;
        int help_type;
        int missing, needed;
    } rows[] = {{a, 0, 0, 0}, {arc, 0, 1, 1}, {arc, 1, 0, 1}, {arc, 2, 0, 1}, {arc, 3, 1, 1}};
    for (const Row& r : rows) {
        ZY_SKET__init_con_geom(&g, r.geometry);
        g.help_type = r.help_type;
        int needed = -1;
        EXPECT_EQ(r.missing, ZY_SKET__is_help_data_missing(&g, &needed)) << r.help_type;
        EXPECT_EQ(r.needed, needed);
    }
    int needed = -1;
    EXPECT_EQ(1, ZY_SKET__is_help_data_missing(nullptr, &needed));
    EXPECT_EQ(1, needed);
}

TEST_F(SketchTest, MirroredCopiesJoinTheSketch) {
    const zy_tag_t s = xy_sketch("G1");
    const zy_tag_t axis = line(s, 0, 0, 0, 10), l = line(s, 1, 0, 3, 2);
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t ad = {NULL_TAG, 0, M_PI / 2, {2, 0, 0}, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &ad.matrix_tag));
    zy_tag_t arc = NULL_TAG, p = NULL_TAG, e = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &ad, &arc));
    const double pt[3] = {2, 5, 0};
    ASSERT_EQ(0, ZY_SKET_create_point(s, pt, &p));
    const zy_tag_t objects[3] = {l, arc, p};
    int n = 0;
    zy_tag_t *made = nullptr, *from = nullptr;
    ASSERT_EQ(0, ZY_SKET_mirror_objects(s, axis, 3, objects, &n, &made, &from));
    ASSERT_EQ(3, n);
    const std::vector<zy_tag_t> copies(made, made + 3), sources(from, from + 3);
    ZY_free(made);
    ZY_free(from);
    EXPECT_EQ(std::vector<zy_tag_t>(objects, objects + 3), sources);
    const std::vector<double> le = ends(copies[0]);
    EXPECT_NEAR(-1, le[0], 1e-12);
    EXPECT_NEAR(0, le[1], 1e-12);
    EXPECT_NEAR(-3, le[3], 1e-12);
    EXPECT_NEAR(2, le[4], 1e-12);
    ZY_CURVE_arc_t m;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(copies[1], &m));
    EXPECT_NEAR(-2, m.arc_center[0], 1e-12);
    EXPECT_NEAR(1, m.radius, 1e-12);
    EXPECT_NEAR(M_PI / 2, m.start_angle, 1e-12);
    EXPECT_NEAR(M_PI, m.end_angle, 1e-12);
    double q[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(copies[2], q));
    EXPECT_NEAR(-2, q[0], 1e-12);
    EXPECT_NEAR(5, q[1], 1e-12);
    int status = 0;
    EXPECT_EQ(0, ZY_SKET_ask_reference_status(s, copies[0], &status));
    // Refusals: nothing is made.
    const double c[3] = {5, 5, 0};
    ASSERT_EQ(0, ZY_SKET_create_ellipse(s, 2, 1, 0, 0, 1, c, &e));
    ZY_CURVE_pt_slope_crvatr_t sd[3];
    std::memset(sd, 0, sizeof sd);
    for (int i = 0; i < 3; ++i) {
        sd[i].point[0] = 4 + i;
        sd[i].point[1] = i * i;
        sd[i].slope_type = -1;
        sd[i].crvatr_type = -1;
    }
    zy_tag_t sp = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_spline_thru_pts(2, 0, 3, sd, nullptr, 1, &sp));
    ASSERT_EQ(0, ZY_SKET_add_objects(s, 1, &sp));
    ZY_CURVE_line_t sl = {{0, 5, 0}, {1, 9, 0}};
    zy_tag_t stranger = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&sl, &stranger));
    struct Row {
        zy_tag_t axis;
        int count;
        std::vector<zy_tag_t> objects;
        int expected;
    } rows[] = {
        {axis, 1, {sp}, 910032},        // a spline cannot be mirrored
        {p, 1, {l}, 875033},            // a point is no centre line
        {stranger, 1, {l}, 910003},     // a line of no sketch
        {axis, 1, {axis}, 875033},      // the centre line itself
        {axis, 1, {stranger}, 910003},
        {axis, 2, {l, l}, 875301},
        {axis, 0, {l}, 1105006},
    };
    const size_t lines_before = objects_of_type(3).size();
    for (const Row& r : rows) {
        made = from = reinterpret_cast<zy_tag_t*>(8);
        n = 4;
        EXPECT_EQ(r.expected, ZY_SKET_mirror_objects(s, r.axis, r.count, r.objects.data(), &n, &made, &from));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, made);
    }
    EXPECT_EQ(1105007, ZY_SKET_mirror_objects(s, axis, 1, nullptr, &n, &made, &from));
    EXPECT_EQ(lines_before, objects_of_type(3).size());
}

// A line fixed whole takes no horizontal constraint: the line already
// carries the fixed constraint (910028, tested before the conflict).  A
// sketch's name is looked up without regard to case, and the stored name
// is handed back.
TEST_F(SketchTest, AnOverDefiningConstraintAndANameInAnotherCase) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t l = line(s, 0, 0, 10, 1);
    zy_tag_t k = NULL_TAG;
    ZY_SKET_con_geom_t whole = geom(l);
    ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &whole, &k));
    EXPECT_EQ(910028, ZY_SKET_create_horizontal_constraint(s, &whole, &k));
    EXPECT_EQ(NULL_TAG, k);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    char name[31] = "s1";
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(name, &again));
    EXPECT_EQ(s, again);
    EXPECT_STREQ("S1", name);
    zy_tag_t active = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_ask_active_sketch(&active));
    EXPECT_EQ(s, active);
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
}

// Each creator that asks whether its geometry already carries the fixed
// constraint asks it before the conflict: geometry fixed whole (both of a
// pair) gives 910028 and makes nothing; one of a pair fixed is no such case.
TEST_F(SketchTest, GeometryFixedWholeIsReportedBeforeTheConflict) {
    const zy_tag_t s = xy_sketch();
    const zy_tag_t a = line(s, 0, 0, 10, 1), b = line(s, 0, 5, 10, 7), c = line(s, 0, 9, 10, 12);
    ZY_CURVE_arc_t ad;
    std::memset(&ad, 0, sizeof ad);
    ad.radius = 3;
    ad.end_angle = 3;
    ad.arc_center[0] = 20;
    const double rows9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows9, &ad.matrix_tag));
    zy_tag_t arc1 = NULL_TAG, arc2 = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &ad, &arc1));
    ad.radius = 5;
    ASSERT_EQ(0, ZY_SKET_create_arc(s, &ad, &arc2));
    zy_tag_t k = NULL_TAG;
    for (zy_tag_t t : {a, b, arc1, arc2}) {
        ZY_SKET_con_geom_t whole = geom(t);
        ASSERT_EQ(0, ZY_SKET_create_fixed_constraint(s, &whole, &k));
    }
    ZY_SKET_con_geom_t ga = geom(a), gb = geom(b), gc = geom(c), g1 = geom(arc1), g2 = geom(arc2);
    g1.help_type = 1;
    g1.help_point[0] = 23;
    struct Row {
        const char* what;
        std::function<int(zy_tag_t*)> make;
        int want;
    };
    const Row rows[] = {
        {"horizontal", [&](zy_tag_t* o) { return ZY_SKET_create_horizontal_constraint(s, &ga, o); }, 910028},
        {"vertical", [&](zy_tag_t* o) { return ZY_SKET_create_vertical_constraint(s, &gb, o); }, 910028},
        {"parallel", [&](zy_tag_t* o) { return ZY_SKET_create_parallel_constraint(s, &ga, &gb, o); }, 910028},
        {"perpendicular", [&](zy_tag_t* o) { return ZY_SKET_create_perpendicular_constraint(s, &ga, &gb, o); }, 910028},
        {"collinear", [&](zy_tag_t* o) { return ZY_SKET_create_collinear_constraint(s, &ga, &gb, o); }, 910028},
        {"concentric", [&](zy_tag_t* o) { return ZY_SKET_create_concentric_constraint(s, &g1, &g2, o); }, 910028},
        {"tangent", [&](zy_tag_t* o) { return ZY_SKET_create_tangent_constraint(s, &ga, &g1, o); }, 910028},
        {"parallel, one of them free", [&](zy_tag_t* o) { return ZY_SKET_create_parallel_constraint(s, &ga, &gc, o); }, 0},
    };
    for (const Row& r : rows) {
        const size_t before = SKET_ask_constraints(s).size();
        k = 5;
        EXPECT_EQ(r.want, r.make(&k)) << r.what;
        if (r.want != 0) {
            EXPECT_EQ(NULL_TAG, k) << r.what;
            EXPECT_EQ(before, SKET_ask_constraints(s).size()) << r.what;
        }
    }
}

}  // namespace zyt_sketch_test

