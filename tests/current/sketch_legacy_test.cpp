// Legacy sketches: the legacy sketcher's settings, constraints, dimensions
// and solve.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/csys/csys.h"
#include "host/exp/exp.h"
#include "host/sketch/sketch.h"
#include "host/testing.h"
#include "sketch_fixture.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace {

class SketchLegacyTest : public SketchPartTest {
protected:
    // A legacy sketch on the XY plane, made the session's active sketch.
    zy_tag_t legacy(const char* name = "OLD") {
        const double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        const zy_tag_t old = HOST_TEST_create_legacy_sketch(part_, name, origin, x, y);
        char buf[31];
        std::strcpy(buf, name);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(buf, &s));
        EXPECT_EQ(old, s);
        return s;
    }
    zy_tag_t member_line(zy_tag_t s, double x1, double y1, double x2, double y2) {
        ZY_CURVE_line_t l = {{x1, y1, 0}, {x2, y2, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        EXPECT_EQ(0, ZY_SKET_add_objects(s, 1, &t));
        return t;
    }
    zy_tag_t member_arc(zy_tag_t s, double cx, double cy, double r, double a0, double a1) {
        zy_tag_t wcs = NULL_TAG, matrix = NULL_TAG;
        double origin[3];
        EXPECT_EQ(0, ZY_CSYS_ask_wcs(&wcs));
        EXPECT_EQ(0, ZY_CSYS_ask_csys_info(wcs, &matrix, origin));
        ZY_CURVE_arc_t a = {matrix, a0, a1, {cx, cy, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        EXPECT_EQ(0, ZY_SKET_add_objects(s, 1, &t));
        return t;
    }
    size_t constraints(zy_tag_t s) { return SKET_ask_constraints(s).size(); }
    void expect_near(const std::vector<double>& want, const std::vector<double>& got) {
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], 1e-6) << "value " << i;
    }
};

struct LegacyPrefs {
    double angle = 0, distance = 0, size = 0;
    char prefix[ZY_SKET_LEGACY_TEXT_SIZE] = "";
    int orientation[2] = {0, 0}, display[3] = {0, 0, 0};
    int places = 0, format = 0, label = 0;
    int ask() {
        return ZY_SKET_ask_legacy_preferences(&angle, &distance, prefix, orientation, display, &size, &places, &format,
                                              &label);
    }
};

int set_one(int item, double real, int whole, const char* text = "P_", const int* pair = nullptr,
            const int* triple = nullptr) {
    int mask[9] = {0};
    mask[item - 1] = 1;
    const int two[2] = {1, 2}, three[3] = {2, 1, 2};
    return ZY_SKET_set_legacy_preferences(mask, real, real, text, pair ? pair : two, triple ? triple : three, real,
                                          whole, whole, whole);
}

}  // namespace

TEST_F(SketchLegacyTest, SettingsKeepTheirRangesItemByItem) {
    LegacyPrefs p;
    ASSERT_EQ(0, p.ask());
    EXPECT_EQ(3.0, p.angle);
    EXPECT_STREQ("SKETCH_", p.prefix);
    EXPECT_EQ(0.125, p.size);
    EXPECT_EQ(1, p.label);
    const int bad_pair[2] = {1, 3}, bad_triple[3] = {1, 2, 0};
    struct Row {
        int item;
        double real;
        int whole;
        const char* text;
        const int* pair;
        const int* triple;
        int code;
    } rows[] = {
        {1, 20.0, 0, "P_", nullptr, nullptr, 0},
        {1, 20.5, 0, "P_", nullptr, nullptr, 875119},
        {1, -0.1, 0, "P_", nullptr, nullptr, 875119},
        {1, NAN, 0, "P_", nullptr, nullptr, 875119},
        {2, -1.0, 0, "P_", nullptr, nullptr, 875118},
        {2, INFINITY, 0, "P_", nullptr, nullptr, 875118},
        {2, 0.0, 0, "P_", nullptr, nullptr, 0},
        {3, 0, 0, nullptr, nullptr, nullptr, 1105007},
        {3, 0, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", nullptr, nullptr, 1105007},  // 31 characters
        {3, 0, 0, "LEG_", nullptr, nullptr, 0},
        {4, 0, 0, "P_", bad_pair, nullptr, 875115},
        {4, 0, 0, "P_", nullptr, nullptr, 0},
        {5, 0, 0, "P_", nullptr, bad_triple, 875116},
        {5, 0, 0, "P_", nullptr, nullptr, 0},
        {6, -1.0, 0, "P_", nullptr, nullptr, 0},
        {7, 0, 15, "P_", nullptr, nullptr, 0},
        {8, 0, 5, "P_", nullptr, nullptr, 875117},
        {8, 0, 4, "P_", nullptr, nullptr, 0},
        {9, 0, 4, "P_", nullptr, nullptr, 875114},
        {9, 0, 0, "P_", nullptr, nullptr, 875114},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code, set_one(r.item, r.real, r.whole, r.text, r.pair, r.triple)) << "item " << r.item;
    ASSERT_EQ(0, p.ask());
    EXPECT_EQ(20.0, p.angle);
    EXPECT_EQ(0.0, p.distance);
    EXPECT_STREQ("LEG_", p.prefix);
    EXPECT_EQ(1, p.orientation[0]);
    EXPECT_EQ(2, p.orientation[1]);
    EXPECT_EQ(2, p.display[0]);
    EXPECT_EQ(0.125, p.size);  // -1 stored as 0.125
    EXPECT_EQ(9, p.places);    // 15 kept within 0 to 9
    EXPECT_EQ(4, p.format);
    EXPECT_EQ(1, p.label);

    // A zero mask changes nothing; a refusal keeps what came before it.
    const int none[9] = {0};
    EXPECT_EQ(0, ZY_SKET_set_legacy_preferences(none, 1, 1, nullptr, nullptr, nullptr, 1, 1, 1, 1));
    const int first_and_last[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(875114, ZY_SKET_set_legacy_preferences(first_and_last, 7.5, 0, nullptr, nullptr, nullptr, 0, 0, 0, 4));
    ASSERT_EQ(0, p.ask());
    EXPECT_EQ(7.5, p.angle);
    EXPECT_EQ(1, p.label);
    EXPECT_EQ(1105004, ZY_SKET_set_legacy_preferences(nullptr, 1, 1, nullptr, nullptr, nullptr, 1, 1, 1, 1));
    EXPECT_EQ(1105004, ZY_SKET_ask_legacy_preferences(nullptr, &p.distance, p.prefix, p.orientation, p.display,
                                                      &p.size, &p.places, &p.format, &p.label));
}

TEST_F(SketchLegacyTest, SettingsAreRefusedWhileANewStyleSketchIsActive) {
    ASSERT_NE(NULL_TAG, xy_sketch("NEW1"));
    LegacyPrefs p;
    EXPECT_EQ(875290, p.ask());
    EXPECT_EQ(875290, set_one(7, 0, 3));
}

TEST_F(SketchLegacyTest, ConstraintsDriveTheSketchAtItsUpdate) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 1, 1, 9, 3);
    const zy_tag_t m = member_line(s, 2, 5, 7, 9);
    const int start = 1, both_starts[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(10, &l, 3, &start));  // the start held where it is
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(14, &l));
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(17, &l, "20+5"));
    const zy_tag_t pair[2] = {l, m};
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(11, pair, 3, both_starts, "4"));  // m's start 4 right of and above l's
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(20, pair));
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(21, pair));
    EXPECT_EQ(0, ZY_SKET_update_legacy_sketch(s));
    expect_near({1, 1, 0, 26, 1, 0}, ends(l));
    const std::vector<double> e = ends(m);
    EXPECT_NEAR(5, e[0], 1e-6);
    EXPECT_NEAR(5, e[1], 1e-6);
    EXPECT_NEAR(25, std::hypot(e[3] - e[0], e[4] - e[1]), 1e-6);  // equal length
    EXPECT_NEAR(5, e[3], 1e-6);                                    // perpendicular: vertical
}

TEST_F(SketchLegacyTest, ADatumHoldsOnlyItsDirection) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 1, 1, 9, 3);
    const int end = 2, start = 1;
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(10, &l, 1, &start));  // start's x
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(10, &l, 2, &end));    // end's y
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(15, &l));             // vertical
    EXPECT_EQ(1, ZY_SKET_update_legacy_sketch(s));                     // its length is still free
    const std::vector<double> e = ends(l);
    EXPECT_NEAR(1, e[0], 1e-6);
    EXPECT_NEAR(1, e[3], 1e-6);
    EXPECT_NEAR(3, e[4], 1e-6);
}

TEST_F(SketchLegacyTest, RefusalsInTheirOrder) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const zy_tag_t m = member_line(s, 0, 5, 10, 5);
    const zy_tag_t a = member_arc(s, 20, 0, 5, 0, M_PI);
    ZY_CURVE_line_t free_line = {{0, 0, 0}, {1, 1, 0}};
    zy_tag_t outside = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&free_line, &outside));
    const int one = 1, three = 3, two_ones[2] = {1, 1};
    const zy_tag_t lines[2] = {l, m}, line_arc[2] = {l, a}, arc_line[2] = {a, l};
    EXPECT_EQ(1105004, ZY_SKET_create_legacy_constraint(24, &l));
    EXPECT_EQ(1105004, ZY_SKET_create_legacy_constraint(9, &l));
    EXPECT_EQ(1105005, ZY_SKET_create_legacy_constraint(14, nullptr));
    EXPECT_EQ(1105006, ZY_SKET_create_legacy_constraint(11, lines, 0, two_ones, "1"));
    EXPECT_EQ(1105005, ZY_SKET_create_legacy_constraint(14, &a));
    EXPECT_EQ(1105005, ZY_SKET_create_legacy_constraint(23, lines, two_ones));
    EXPECT_EQ(1105005, ZY_SKET_create_legacy_constraint(22, lines));
    EXPECT_EQ(910003, ZY_SKET_create_legacy_constraint(14, &outside));
    EXPECT_EQ(1105007, ZY_SKET_create_legacy_constraint(10, &l, 3, &three));  // a line has no third point
    EXPECT_EQ(1105007, ZY_SKET_create_legacy_constraint(10, &a, 3, &three));  // the centre of an open arc
    EXPECT_EQ(1105007, ZY_SKET_create_legacy_constraint(12, line_arc, nullptr));
    EXPECT_EQ(1105006, ZY_SKET_create_legacy_constraint(17, &l, nullptr));
    EXPECT_NE(0, ZY_SKET_create_legacy_constraint(17, &l, "no such thing +"));
    EXPECT_EQ(0u, constraints(s));
    // Made once; again, or against what the sketch holds, refused.
    EXPECT_EQ(0, ZY_SKET_create_legacy_constraint(14, &l));
    EXPECT_EQ(910014, ZY_SKET_create_legacy_constraint(14, &l));
    EXPECT_EQ(0, ZY_SKET_create_legacy_constraint(14, &m));
    EXPECT_EQ(910014, ZY_SKET_create_legacy_constraint(19, lines));  // both horizontal already
    EXPECT_EQ(0, ZY_SKET_create_legacy_constraint(23, arc_line, two_ones));
    EXPECT_EQ(0, ZY_SKET_create_legacy_constraint(12, line_arc, &one));
    EXPECT_EQ(4u, constraints(s));
    // Without the session's sketch active: 910013.
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_EQ(910013, ZY_SKET_create_legacy_constraint(14, &m));
}

TEST_F(SketchLegacyTest, AnOffsetBothWaysIsAllOrNothing) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const zy_tag_t m = member_line(s, 3, 4, 10, 9);
    const zy_tag_t pair[2] = {l, m};
    const int starts[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(11, pair, 2, starts, "4"));
    ASSERT_EQ(1u, constraints(s));
    // The horizontal one would be made, the vertical one is there already:
    // the request leaves nothing.
    EXPECT_EQ(910014, ZY_SKET_create_legacy_constraint(11, pair, 3, starts, "3"));
    EXPECT_EQ(1u, constraints(s));
}

TEST_F(SketchLegacyTest, DeletionsSingleAndAll) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const zy_tag_t m = member_line(s, 0, 5, 10, 6);
    const zy_tag_t pair[2] = {l, m}, swapped[2] = {m, l};
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(19, pair));
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(14, &l));
    EXPECT_EQ(875051, ZY_SKET_delete_legacy_constraint(19, swapped, nullptr, 0));
    EXPECT_EQ(875051, ZY_SKET_delete_legacy_constraint(15, &l, nullptr, 0));
    EXPECT_EQ(0, ZY_SKET_delete_legacy_constraint(19, pair, nullptr, 0));
    EXPECT_EQ(1u, constraints(s));
    EXPECT_EQ(0, ZY_SKET_delete_legacy_constraint(22, nullptr, nullptr, 1));  // none there
    EXPECT_EQ(0, ZY_SKET_delete_legacy_constraint(14, nullptr, nullptr, 1));
    EXPECT_EQ(0u, constraints(s));
    EXPECT_EQ(1105004, ZY_SKET_delete_legacy_constraint(30, pair, nullptr, 1));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    EXPECT_EQ(910013, ZY_SKET_delete_legacy_constraint(14, nullptr, nullptr, 1));
    ASSERT_NE(NULL_TAG, xy_sketch("NEW1"));
    EXPECT_EQ(875290, ZY_SKET_delete_legacy_constraint(14, nullptr, nullptr, 1));
}

TEST_F(SketchLegacyTest, DimensionsDriveNameAndLabel) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const int start = 1;
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(10, &l, 3, &start));
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(14, &l));
    const zy_tag_t both[2] = {l, l};
    const int codes[2] = {1, 1}, values[2] = {1, 2};
    const double origin[3] = {5, -3, 0};
    char name[ZY_SKET_LEGACY_TEXT_SIZE] = "";
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_legacy_dimension(1, both, codes, values, origin, name, &dim));
    ASSERT_NE(NULL_TAG, dim);
    ASSERT_NE('\0', name[0]);  // the expression's name came back
    const tag_t exp = SKET_ask_exp_of_dim(dim);
    EXPECT_EQ(std::string(name), EXP::of_tag(exp)->name);
    EXPECT_FALSE(SKET_is_reference(s, dim));
    EXPECT_EQ(0, ZY_SKET_update_legacy_sketch(s));

    // Editing its expression drives the line at the next update.
    std::string edit = std::string(name) + "=16";
    ASSERT_EQ(0, ZY_MODL_edit_exp(edit.c_str()));
    EXPECT_EQ(0, ZY_SKET_update_legacy_sketch(s));
    expect_near({0, 0, 0, 16, 0, 0}, ends(l));

    // A second one on the same ends depends on the first: it only measures.
    char named[ZY_SKET_LEGACY_TEXT_SIZE] = "len_ref";
    zy_tag_t ref = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_legacy_dimension(3, both, codes, values, origin, named, &ref));
    EXPECT_TRUE(SKET_is_reference(s, ref));
    EXPECT_EQ("len_ref", EXP::of_tag(SKET_ask_exp_of_dim(ref))->name);

    // The label setting re-texts legacy sketches' dimensions.
    auto text = [](tag_t d) { return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d))->texts.at(0); };
    EXPECT_EQ("16.00", text(dim));
    ASSERT_EQ(0, set_one(9, 0, 3));
    EXPECT_EQ(std::string(name) + "=16.00", text(dim));
    ASSERT_EQ(0, set_one(9, 0, 1));
    EXPECT_EQ("16.00", text(dim));
}

TEST_F(SketchLegacyTest, CircularAndAngularDimensions) {
    const zy_tag_t s = legacy();
    const zy_tag_t a = member_arc(s, 20, 0, 5, 0, M_PI);
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const zy_tag_t m = member_line(s, 0, 0, 10, 10);
    const double origin[3] = {0, 0, 0};
    zy_tag_t dim = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_create_legacy_dimension(7, &a, nullptr, nullptr, origin, nullptr, &dim));
    ASSERT_EQ(0, ZY_SKET_update_legacy_sketch(s) > 1 ? 1 : 0);
    EXPECT_NEAR(10, EXP::ask_value(SKET_ask_exp_of_dim(dim)), 1e-9);
    const zy_tag_t lines[2] = {l, m};
    ASSERT_EQ(0, ZY_SKET_create_legacy_dimension(8, lines, nullptr, nullptr, origin, nullptr, &dim));
    EXPECT_NEAR(45, EXP::ask_value(SKET_ask_exp_of_dim(dim)), 1e-9);
    EXPECT_EQ(875033, ZY_SKET_create_legacy_dimension(6, &l, nullptr, nullptr, origin, nullptr, &dim));
    const zy_tag_t line_arc[2] = {l, a};
    EXPECT_EQ(875033, ZY_SKET_create_legacy_dimension(8, line_arc, nullptr, nullptr, origin, nullptr, &dim));
}

TEST_F(SketchLegacyTest, DimensionRefusalsLeaveNothing) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 0);
    const zy_tag_t a = member_arc(s, 20, 0, 5, 0, M_PI);
    ZY_CURVE_line_t free_line = {{0, 0, 0}, {1, 1, 0}};
    zy_tag_t outside = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&free_line, &outside));
    const double origin[3] = {0, 0, 0};
    const zy_tag_t la[2] = {l, a}, lo[2] = {l, outside}, al[2] = {a, l};
    struct Row {
        int type;
        const zy_tag_t* objects;
        int codes[2], values[2];
        int want;
    } rows[] = {
        {4, la, {1, 1}, {1, 1}, 910002},
        {9, la, {1, 1}, {1, 1}, 910002},
        {1, lo, {1, 1}, {1, 1}, 910003},
        {5, al, {1, 1}, {1, 1}, 875033},
        {1, la, {2, 1}, {1, 1}, 910006},  // a line has no centre
        {1, la, {4, 1}, {1, 1}, 910006},  // nor spline points
        {1, la, {9, 1}, {1, 1}, 910007},
        {1, la, {1, 3}, {1, 50}, 910008},  // halfway along the arc measures nothing
    };
    for (const Row& r : rows) {
        zy_tag_t dim = 7;
        EXPECT_EQ(r.want, ZY_SKET_create_legacy_dimension(r.type, r.objects, r.codes, r.values, origin, nullptr, &dim))
            << "type " << r.type << " codes " << r.codes[0] << "," << r.codes[1];
        EXPECT_EQ(7u, dim);
    }
    EXPECT_TRUE(SKET_ask_dims(s).empty());
    EXPECT_EQ(0u, constraints(s));
    const int codes[2] = {1, 3}, ends_[2] = {1, 100};
    zy_tag_t dim = NULL_TAG;
    char too_long[40];
    std::memset(too_long, 'x', sizeof too_long);
    EXPECT_EQ(1105014, ZY_SKET_create_legacy_dimension(1, la, codes, ends_, origin, too_long, &dim));
    const double nan_origin[3] = {NAN, 0, 0};
    EXPECT_EQ(1105013, ZY_SKET_create_legacy_dimension(1, la, codes, ends_, nan_origin, nullptr, &dim));
    EXPECT_EQ(0, ZY_SKET_create_legacy_dimension(1, la, codes, ends_, origin, nullptr, &dim));
    EXPECT_NEAR(15, EXP::ask_value(SKET_ask_exp_of_dim(dim)), 1e-9);  // l's start to the arc's end (15, 0)
}

TEST_F(SketchLegacyTest, TheUpdateGivesTheSolveStatus) {
    const zy_tag_t s = legacy();
    member_line(s, 0, 0, 10, 0);
    EXPECT_EQ(1, ZY_SKET_update_legacy_sketch(s));  // nothing holds the line
    EXPECT_EQ(875033, ZY_SKET_update_legacy_sketch(NULL_TAG));
    EXPECT_EQ(875033, ZY_SKET_update_legacy_sketch(part_));
}

TEST_F(SketchLegacyTest, ALegacyConstraintIsUndone) {
    const zy_tag_t s = legacy();
    const zy_tag_t l = member_line(s, 0, 0, 10, 1);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "legacy", &mark));
    ASSERT_EQ(0, ZY_SKET_create_legacy_constraint(14, &l));
    ASSERT_EQ(1u, constraints(s));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, constraints(s));
}

TEST_F(SketchLegacyTest, TheSketchOfAMemberFollowsUndoAndDeletion) {
    const zy_tag_t s = legacy();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "member", &mark));
    const zy_tag_t l = member_line(s, 0, 0, 10, 1);
    const zy_tag_t m = member_line(s, 0, 5, 10, 5);
    EXPECT_EQ(s, ES_find_sketch_of_member(l));
    EXPECT_EQ(s, ES_find_sketch_of_member(m));
    SKET_remove_member(s, m);
    EXPECT_EQ(0u, ES_find_sketch_of_member(m));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, ES_find_sketch_of_member(l));
}
