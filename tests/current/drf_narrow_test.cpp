// Narrow dimensions: the narrow form read and set, its leader laid out at
// the angle and length given, the first arrow kept in place, the field
// checks as one table (the angle at the length tolerance and at 180),
// display 0 on a dimension that is not narrow, undo and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/text_layout.h"
#include "zy_drf_compare.h"
#include "host/testing.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_narrow.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_narrow_test {

namespace {

class NarrowTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        ZY_CURVE_line_t l = {{0, 0, 0}, {30, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line_));
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        a.object_tag = line_;
        b = a;
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        ZY_DRF_dim_text_s text = {nullptr, 0, nullptr};
        double origin[3] = {15, 20, 0};
        ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text, origin, &dim_));
        // A radius dimension: a dimension, but not a linear one.
        zy_tag_t m = NULL_TAG, arc = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ASSERT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t c = {m, 0, 3, {50, 0, 0}, 5};
        ASSERT_EQ(0, ZY_CURVE_create_arc(&c, &arc));
        ZY_DRF_object_s r = a;
        r.object_tag = arc;
        r.assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
        ASSERT_EQ(0, ZY_DRF_create_radius_dim(&r, &text, origin, &other_));
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "live blocks back";
        FeaturePartTest::TearDown();
    }
    const TRX::ANNOT::Annotation* ann(zy_tag_t t) { return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)); }
    bool narrow(zy_tag_t d) {
        bool n = true;
        EXPECT_EQ(0, ZY_DRF_is_narrow_dimension(d, &n));
        return n;
    }
    zy_tag_t line_ = NULL_TAG, dim_ = NULL_TAG, other_ = NULL_TAG;
    long start_blocks_ = 0;
};

}  // namespace

TEST_F(NarrowTest, TheTextStandsOffOnALeaderAndTheArrowStays) {
    EXPECT_FALSE(narrow(dim_));
    double arrow[3];
    ASSERT_TRUE(ANN_ARROW_ask_origin(dim_, arrow));
    ZY_DRF_narrow_dimension_s d = {2, 1, 60, 8};
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(dim_, &d));
    EXPECT_TRUE(narrow(dim_));
    ZY_DRF_narrow_dimension_s back;
    ASSERT_EQ(0, ZY_DRF_ask_narrow_dimension_data(dim_, &back));
    EXPECT_EQ(2, back.display_type);
    EXPECT_EQ(1, back.text_orientation);
    EXPECT_EQ(60, back.leader_angle);
    EXPECT_EQ(8, back.narrow_value);
    // The leader from the dimension line's middle (15, 19: the line stays
    // where its arrow was, under the text's origin by the text gap), 8 long
    // at 60 degrees, and the text at its end.
    const auto& lines = ann(dim_)->lines;
    ASSERT_GE(lines.size(), 2u);
    const auto& leader = lines[lines.size() - 2];
    EXPECT_EQ(1, leader.kind);
    EXPECT_NEAR(15, leader.segment[0], 1e-9);
    EXPECT_NEAR(19, leader.segment[1], 1e-9);
    const double end[2] = {15 + 4, 19 + 8 * std::sqrt(3.0) / 2};
    EXPECT_NEAR(end[0], leader.segment[3], 1e-9);
    EXPECT_NEAR(end[1], leader.segment[4], 1e-9);
    // Display 2: the text on a stub from the leader's end, the text gap (1)
    // above it and after the end; the stub as long as the text and two gaps.
    const std::vector<ANN_text_block_s> blocks = ANN_TEXT_ask_blocks(dim_);
    ASSERT_FALSE(blocks.empty());
    EXPECT_NEAR(end[0] + 1, blocks[0].data[2], 1e-9) << "the text's start";
    EXPECT_NEAR(end[1] + 1, blocks[0].data[3], 1e-9) << "the text's baseline";
    EXPECT_EQ(1, lines.back().kind);
    EXPECT_NEAR(end[0], lines.back().segment[0], 1e-9);
    EXPECT_NEAR(end[1], lines.back().segment[1], 1e-9);
    EXPECT_NEAR(end[0] + blocks[0].data[7] + 2, lines.back().segment[3], 1e-9) << "the stub";
    EXPECT_NEAR(end[1], lines.back().segment[4], 1e-9);
    double now[3];
    ASSERT_TRUE(ANN_ARROW_ask_origin(dim_, now));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(arrow[c], now[c], 1e-9);
    EXPECT_NEAR(30, DIM_ask_value(dim_), 1e-9);
    // Display 0 turns it off again.
    d.display_type = 0;
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(dim_, &d));
    EXPECT_FALSE(narrow(dim_));
    EXPECT_EQ(3, ann(dim_)->lines.back().kind);
}

TEST_F(NarrowTest, DisplayZeroOnADimensionThatIsNotNarrowChangesNothing) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "narrow", &mark));
    ZY_DRF_narrow_dimension_s d = {0, 1, 30, 5};
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(dim_, &d));
    ZY_DRF_narrow_dimension_s back;
    ASSERT_EQ(0, ZY_DRF_ask_narrow_dimension_data(dim_, &back));
    EXPECT_EQ(0, back.text_orientation) << "the part's settings still";
    EXPECT_EQ(45, back.leader_angle);
    // Made narrow, then undone.
    d.display_type = 1;
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(dim_, &d));
    EXPECT_TRUE(narrow(dim_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "narrow"));
    EXPECT_FALSE(narrow(dim_));
    ZY_UNDO_delete_all_marks();
    ASSERT_EQ(0, ZY_DRF_set_narrow_dimension_data(dim_, &d));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> dims = objects_of_type(26, 1);
    ASSERT_EQ(1u, dims.size());
    EXPECT_TRUE(narrow(dims[0])) << "kept with the part";
}

TEST_F(NarrowTest, FieldsAndObjectsAreChecked) {
    const double t = EQ_ask_length_tolerance();
    struct Row {
        const char* what;
        ZY_DRF_narrow_dimension_s data;
        int code;
    } const rows[] = {
        {"display -1", {-1, 0, 45, 0}, 1175165},
        {"display 5", {5, 0, 45, 0}, 1175165},
        {"orientation 2", {1, 2, 45, 0}, 1175167},
        {"display before orientation", {9, 9, 45, 0}, 1175165},
        {"angle t", {1, 0, t, 0}, 0},
        {"angle below t", {1, 0, t / 2, 0}, 1175166},
        {"angle 180 - t", {1, 0, 180 - t, 0}, 0},
        {"angle 180", {1, 0, 180, 0}, 1175166},
        {"angle NaN", {1, 0, NAN, 0}, 1175166},
        {"value infinite", {1, 0, 45, INFINITY}, 1175001},
        {"value below 0", {1, 0, 45, -50}, 1175001},
        {"value past any drawing", {1, 0, 45, 1e308}, 1175001},
    };
    for (const Row& r : rows) {
        ZY_DRF_narrow_dimension_s d = r.data;
        EXPECT_EQ(r.code, ZY_DRF_set_narrow_dimension_data(dim_, &d)) << r.what;
    }
    ZY_DRF_narrow_dimension_s d = {1, 0, 45, 0};
    for (zy_tag_t bad : {NULL_TAG, line_, other_}) {
        EXPECT_EQ(1175019, ZY_DRF_set_narrow_dimension_data(bad, &d));
        EXPECT_EQ(1175019, ZY_DRF_ask_narrow_dimension_data(bad, &d));
    }
    EXPECT_EQ(1105005, ZY_DRF_ask_narrow_dimension_data(dim_, nullptr));
    EXPECT_EQ(1105005, ZY_DRF_is_narrow_dimension(dim_, nullptr));
    bool n = true;
    EXPECT_EQ(0, ZY_DRF_is_narrow_dimension(line_, &n));
    EXPECT_FALSE(n);
    EXPECT_EQ(0, ZY_DRF_is_narrow_dimension(NULL_TAG, &n));
    EXPECT_FALSE(n);
}

TEST_F(NarrowTest, ReAttachingAnAssociationFollowsTheNewObject) {
    ZY_CURVE_line_t nl = {{0, 5, 0}, {42, 5, 0}};
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&nl, &other));
    ZY_DRF_object_s rec;
    ZY_DRF_init_object_structure(&rec);
    rec.object_tag = other;
    double near_end[3] = {40, 5, 0}, near_second[3] = {29, 0, 0};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    // The second association (nearest point1) onto the far end of the new line.
    ASSERT_EQ(0, ZY_DRF_edit_dim_assoc(dim_, near_second, near_end, 0, &rec));
    EXPECT_NEAR(42, DIM_ask_value(dim_), 1e-9);
    // It follows the new line now, not the old one.
    ZY_CURVE_line_t moved = {{0, 5, 0}, {50, 5, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(other, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(50, DIM_ask_value(dim_), 1e-9);
    ZY_CURVE_line_t old = {{0, 0, 0}, {20, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line_, &old));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(50, DIM_ask_value(dim_), 1e-9) << "its first end is still the old line's start";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "edit"));
    EXPECT_NEAR(30, DIM_ask_value(dim_), 1e-9);
    ZY_UNDO_delete_all_marks();
    // Refusals change nothing.
    const int marks_before = [] {
        int n = 0;
        ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &n);
        return n;
    }();
    ZY_DRF_object_s none = rec;
    none.object_tag = NULL_TAG;
    EXPECT_EQ(1175002, ZY_DRF_edit_dim_assoc(dim_, nullptr, nullptr, 1, nullptr));
    EXPECT_EQ(1175005, ZY_DRF_edit_dim_assoc(dim_, nullptr, nullptr, 1, &none));
    EXPECT_EQ(1175001, ZY_DRF_edit_dim_assoc(dim_, nullptr, nullptr, 3, &rec));
    EXPECT_EQ(1175001, ZY_DRF_edit_dim_assoc(dim_, nullptr, nullptr, 0, &rec)) << "option 0 needs point1";
    ZY_DRF_object_s point_rec = rec;
    double xyz[3] = {7, 7, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point_rec.object_tag));
    EXPECT_EQ(0, ZY_DRF_edit_dim_assoc(dim_, nullptr, nullptr, 1, &point_rec)) << "a point is an end point too";
    EXPECT_NEAR(23, DIM_ask_value(dim_), 1e-9);
    zy_tag_t arc_dim_object = ann(other_)->associations[0].data.object;
    ZY_DRF_object_s line_rec = rec;
    line_rec.object_tag = line_;
    EXPECT_EQ(1175011, ZY_DRF_edit_dim_assoc(other_, nullptr, nullptr, 1, &line_rec)) << "an arc centre of a line";
    EXPECT_EQ(arc_dim_object, ann(other_)->associations[0].data.object) << "unchanged";
    int marks_after = 0;
    ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &marks_after);
    EXPECT_EQ(marks_before, marks_after) << "no mark left";
}

TEST_F(NarrowTest, TheOlderFoldedRadiusPlacesItsFold) {
    zy_tag_t m = NULL_TAG, circle = NULL_TAG;
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(id, &m));
    ZY_CURVE_arc_t c = {m, 0, 6.283185307179586, {0, 0, 0}, 10};
    ASSERT_EQ(0, ZY_CURVE_create_arc(&c, &circle));
    auto pt = [](double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    };
    zy_tag_t q = pt(30, 0), on_circle = pt(10, 0);
    double at[3] = {40, 40, 0};
    struct Row {
        const char* what;
        zy_tag_t offset;
        double fold[3];
        double angle;
        double ratio;
        double radians;
    } const rows[] = {
        {"fold between", q, {25, 0, 0}, 30, 0.25, 30 * 0.01745329251994328},
        {"fold past the circle: above 1", q, {0, 0, 0}, 30, 0.5, 30 * 0.01745329251994328},
        {"the line misses: the circle's point toward F", q, {30, 20, 0}, 200, 20 / std::sqrt(1000.0),
         std::fmod(200 * 0.01745329251994328, 3.14159265358979323846)},
        {"not a number", on_circle, {10, 0, 0}, -30, 0.5, 0.7853981633974477},
    };
    for (const Row& r : rows) {
        zy_tag_t d = 99;
        int status = -1;
        double fold[3] = {r.fold[0], r.fold[1], r.fold[2]};
        ZY_DRF_frdim(circle, r.offset, 1, 1, fold, r.angle, nullptr, 0, nullptr, at, &d, &status);
        ASSERT_EQ(0, status) << r.what;
        ASSERT_NE(NULL_TAG, d) << r.what;
        EXPECT_NEAR(r.ratio, DIM_FRAD_ask_fold_ratio(d), 1e-12) << r.what;
        EXPECT_NEAR(r.radians, DIM_FRAD_ask_fold_radians(d), 1e-12) << r.what;
        EXPECT_NEAR(10, DIM_ask_value(d), 1e-9) << r.what;
    }
    // The refusals, each its status and nothing made.
    const size_t before = objects_of_type(26).size();
    zy_tag_t gone = pt(5, 5);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    double fold[3] = {25, 0, 0};
    char lines[1][133];
    std::memset(lines[0], 'x', sizeof lines[0]);
    struct Bad {
        const char* what;
        zy_tag_t o1, o2;
        int type, modifier;
        double* fold;
        double* origin;
        int lines;
        int status;
    } const bad[] = {
        {"fold NULL", circle, q, 1, 1, nullptr, at, 0, 732020},
        {"origin NULL", circle, q, 1, 1, fold, nullptr, 0, 732020},
        {"first a line", line_, q, 1, 1, fold, at, 0, 732022},
        {"second gone", circle, gone, 1, 1, fold, at, 0, 732023},
        {"type 4", circle, q, 4, 1, fold, at, 0, 732004},
        {"end 3", circle, q, 1, 3, fold, at, 0, 732024},
        {"centre of a point", circle, q, 2, 0, fold, at, 0, 732006},
        {"arc point 101", circle, circle, 3, 101, fold, at, 0, 732024},
        {"a line without its terminator", circle, q, 1, 1, fold, at, 1, 732019},
    };
    for (const Bad& b : bad) {
        zy_tag_t d = 99;
        int status = -1;
        ZY_DRF_frdim(b.o1, b.o2, b.type, b.modifier, b.fold, 10, const_cast<char*>("R"), b.lines, lines, b.origin,
                     &d, &status);
        EXPECT_EQ(b.status, status) << b.what;
        EXPECT_EQ(NULL_TAG, d) << b.what;
    }
    EXPECT_EQ(before, objects_of_type(26).size());
    int status = -1;
    ZY_DRF_frdim(circle, q, 1, 1, fold, 10, nullptr, 0, nullptr, at, nullptr, &status);
    EXPECT_EQ(1105037, status) << "the eleventh argument";
    ZY_DRF_frdim(circle, q, 1, 1, fold, 10, nullptr, 0, nullptr, at, nullptr, nullptr);  // nowhere to report
}

}  // namespace zyt_drf_narrow_test

namespace zyt_drf_narrow_test {

namespace {

// Text parameter words: kind, character height 2.5, the angle, the
// reference point (10, 20), a box 12 by 2.5, and a line-space factor of 1.
struct AddWords {
    int w[ZY_DRF_text_parameter_words] = {18, 2500, 0, 10000, 20000, 12000, 2500, 0, 0, 0, 1000};
};

// One 133-byte line.
struct Line133 {
    char text[133] = {};
};

}  // namespace

TEST_F(NarrowTest, AddedTextStandsAtItsComputedOrigin) {
    struct Row {
        const char* what;
        int derived_kind, kind, placement, alignment, offset, angle_mdeg;
        double x, y;
    } const rows[] = {
        {"above, left", 18, 18, 1, 1, 0, 0, 10, 23.75},
        {"below, left", 18, 18, 3, 1, 0, 0, 10, 16.25},
        {"after, top", 18, 18, 2, 1, 0, 0, 23.25, 20},
        {"above, offset by half the height (1 - g10 / 2)", 18, 18, 1, 1, 1, 0, 10, 25},
        {"below, offset", 18, 18, 3, 1, 1, 0, 10, 15},
        {"above, offset by the height: both kinds 29", 29, 29, 1, 1, 1, 0, 10, 26.25},
        {"after: no offset beside the text", 18, 18, 2, 1, 1, 0, 23.25, 20},
        {"above, turned 90 degrees about the reference point", 18, 18, 1, 1, 0, 90000, 6.25, 20},
        {"turned and offset across the text", 18, 18, 1, 1, 1, 90000, 5, 20},
        {"kind 44", 18, 44, 1, 1, 0, 0, 10, 23.75},
    };
    Line133 line;
    std::strcpy(line.text, "AB");
    int count = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AddWords p;
        p.w[0] = r.derived_kind;
        p.w[2] = r.angle_mdeg;
        int kind = r.kind, placement = r.placement, alignment = r.alignment, offset = r.offset, n = 1;
        ASSERT_EQ(0, ZY_DRF_add_to_dimension(&dim_, nullptr, p.w, &kind, &placement, &alignment, &offset, &n,
                                             reinterpret_cast<char(*)[133]>(&line)));
        const auto& blocks = ann(dim_)->added_blocks;
        ASSERT_EQ(size_t(++count), blocks.size());
        EXPECT_NEAR(r.x, blocks.back().reals[0], 1e-9);
        EXPECT_NEAR(r.y, blocks.back().reals[1], 1e-9);
        EXPECT_EQ(r.kind, blocks.back().ints[0]);
        ASSERT_EQ(1u, blocks.back().lines.size());
        EXPECT_EQ("AB", blocks.back().lines[0]);
    }
    // Right-aligned above: the box's right edge less the text's width.
    AddWords p;
    int kind = 18, placement = 1, alignment = 3, offset = 0, n = 1;
    ASSERT_EQ(0, ZY_DRF_add_to_dimension(&dim_, nullptr, p.w, &kind, &placement, &alignment, &offset, &n,
                                         reinterpret_cast<char(*)[133]>(&line)));
    std::vector<ANN_text_block_s> blocks = ANN_TEXT_ask_blocks(dim_);
    ASSERT_FALSE(blocks.empty());
    EXPECT_GT(blocks.back().data[7], 0);
    EXPECT_NEAR(22 - blocks.back().data[7], blocks.back().data[2], 1e-9);
    int texts = 0;
    ASSERT_EQ(0, zy_drf_count_drafting_blocks(dim_, 3, &texts));
    EXPECT_EQ(1 + count + 1, texts) << "the dimension's own text and each added block";
}

TEST_F(NarrowTest, AddingTextChecksItsValuesAndBoundsAndIsKept) {
    AddWords p;
    std::vector<Line133> lines(9);
    for (Line133& l : lines) std::memset(l.text, 'x', 132);
    auto add = [&](zy_tag_t* ann, int kind, int placement, int alignment, int n, int* words) {
        int offset = 0;
        return ZY_DRF_add_to_dimension(ann, nullptr, words, &kind, &placement, &alignment, &offset, &n,
                                       reinterpret_cast<char(*)[133]>(lines.data()));
    };
    struct Row {
        const char* what;
        int kind, placement, alignment, n;
        int code;
    } const rows[] = {
        {"kind 30", 30, 1, 1, 1, 2},       {"kind 17", 17, 1, 1, 1, 2},     {"kind 45", 45, 1, 1, 1, 2},
        {"placement 0", 18, 0, 1, 1, 3},   {"placement 5", 18, 5, 1, 1, 3}, {"alignment 0", 18, 1, 0, 1, 5},
        {"alignment 4", 18, 1, 4, 1, 5},   {"count -1", 18, 1, 1, -1, 1175001},
        // 132 characters take 34 words: eight lines fit in 300, nine do not.
        {"nine full lines", 18, 1, 1, 9, 1175034},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.code, add(&dim_, r.kind, r.placement, r.alignment, r.n, p.w));
        EXPECT_TRUE(ann(dim_)->added_blocks.empty()) << "nothing added";
    }
    EXPECT_EQ(1105004, add(nullptr, 18, 1, 1, 1, p.w));
    EXPECT_EQ(1105006, add(&dim_, 18, 1, 1, 1, nullptr));
    EXPECT_EQ(1175091, add(&line_, 18, 1, 1, 1, p.w)) << "a line is no annotation";
    lines[0].text[132] = 'x';
    EXPECT_EQ(1175033, add(&dim_, 18, 1, 1, 1, p.w)) << "a line without its terminator";
    lines[0].text[132] = '\0';
    EXPECT_TRUE(ann(dim_)->added_blocks.empty());

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "add", &mark));
    ASSERT_EQ(0, add(&dim_, 18, 1, 1, 8, p.w));
    ASSERT_EQ(1u, ann(dim_)->added_blocks.size());
    EXPECT_EQ(8u, ann(dim_)->added_blocks[0].lines.size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "add"));
    EXPECT_TRUE(ann(dim_)->added_blocks.empty()) << "undone";
    ZY_UNDO_delete_all_marks();
    ASSERT_EQ(0, add(&dim_, 18, 2, 2, 2, p.w));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> dims = objects_of_type(26, 1);
    ASSERT_EQ(1u, dims.size());
    const auto& kept = ann(dims[0])->added_blocks;
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(2u, kept[0].lines.size());
    EXPECT_NEAR(23.25, kept[0].reals[0], 1e-9);
    EXPECT_EQ(std::string(132, 'x'), kept[0].lines[1]);
}

}  // namespace zyt_drf_narrow_test
