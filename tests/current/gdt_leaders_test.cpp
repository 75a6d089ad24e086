// Leaders of tolerancing annotation on the holed block: datum A on the top
// face shown by a label on the top front edge, which takes leaders.
//
// A leader added reads back field by field (its derived sizes included),
// ends on its edge and follows it through a change of the block's length;
// leaders are removed down to the last; the refusals and the objects that
// carry no leaders; the annotation tags and the geometry and annotations
// of an instance; every change undone and kept through save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/testing.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_gdt.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_gdt_leaders_test {

namespace {

constexpr double kPi = 3.141592653589793;

class GdtLeaderTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        block_ = holed_block();
        body_ = body_of(block_);
        top_ = face_nearest(body_, 50, 25, 20);
        ASSERT_NE(NULL_TAG, top_);
        front_ = front_top_edge(body_);
        ASSERT_NE(NULL_TAG, front_);
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &top_;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("A"), 0, false};
        zy_tag_t datum = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
        ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &feature_));
        label_ = make_label();
        ASSERT_NE(NULL_TAG, label_);
    }
    zy_tag_t make_label() {
        double origin[3] = {50, -20, 20}, at[3] = {50, 0, 20};
        zy_tag_t inst = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_instance(0, feature_, NULL_TAG, front_, origin, at, &inst));
        return inst;
    }
    // A leader from the label to (x, 0, 20) on the front edge through two points.
    static ZY_GDT_leader_s leader_to(zy_tag_t object, double x, double pts[2][3]) {
        ZY_GDT_leader_s l{};
        l.attach_object = object;
        l.terminator_point[0] = x;
        l.terminator_point[2] = 20;
        double start[3] = {50, -20, 20}, end[3] = {55, -20, 20};
        for (int k = 0; k < 3; ++k) {
            l.first_segment_start[k] = start[k];
            l.first_segment_end[k] = end[k];
        }
        l.num_points = 2;
        l.points = pts;
        l.leader_type = ZY_GDT_LEADER_ARROWHEAD;
        l.leader_flag = true;
        l.spec_length = 2.5;
        l.arrow_length = 4;
        l.arrow_angle = 30;
        l.dot_size = 1.5;
        l.spec_value = 0.25;
        l.stub_direction = 3;
        l.line_color = 7;
        l.line_font = 2;
        l.line_width = 1;
        l.terminator_color = 9;
        l.terminator_font = 1;
        l.terminator_width = 2;
        return l;
    }
    int count(zy_tag_t object) {
        int n = -1;
        EXPECT_EQ(0, ZY_GDT_ask_num_leaders(object, &n));
        return n;
    }
    ZY_GDT_leader_s read(zy_tag_t object, int index) {
        ZY_GDT_leader_s l{};
        EXPECT_EQ(0, ZY_GDT_ask_leader(object, index, &l));
        return l;
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, front_ = NULL_TAG;
    zy_tag_t feature_ = NULL_TAG, label_ = NULL_TAG;
};

}  // namespace

TEST_F(GdtLeaderTest, AddedLeaderReadsBackAndEndsOnItsEdge) {
    const long blocks = view_support_live_blocks();
    EXPECT_EQ(0, count(label_));
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    in.view = view("TOP");  // a model view: the leader leads in no view
    ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    EXPECT_EQ(NULL_TAG, in.view);
    ASSERT_EQ(1, count(label_));
    ZY_GDT_leader_s out = read(label_, 0);
    EXPECT_EQ(front_, out.attach_object);
    EXPECT_EQ(NULL_TAG, out.view);
    EXPECT_FALSE(out.attached_at_start);
    EXPECT_NEAR(60, out.terminator_point[0], 1e-9);
    EXPECT_NEAR(0, out.terminator_point[1], 1e-9);
    EXPECT_NEAR(20, out.terminator_point[2], 1e-9);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(in.first_segment_start[k], out.first_segment_start[k]);
        EXPECT_EQ(in.first_segment_end[k], out.first_segment_end[k]);
        EXPECT_EQ(out.terminator_point[k], out.terminator_point_copy[k]);
    }
    ASSERT_EQ(2, out.num_points);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(pts[i][k], out.points[i][k]) << i;
    EXPECT_EQ(ZY_GDT_LEADER_ARROWHEAD, out.leader_type);
    EXPECT_EQ(1, out.host_leader_type);
    EXPECT_TRUE(out.leader_flag);
    EXPECT_EQ(1, out.leader_flag_value);
    EXPECT_EQ(2.5, out.spec_length);
    EXPECT_EQ(0.25, out.spec_value);
    EXPECT_EQ(1.5, out.dot_size);
    EXPECT_EQ(3, out.stub_direction);
    EXPECT_EQ(7, out.line_color);
    EXPECT_EQ(2, out.line_font);
    EXPECT_EQ(1, out.line_width);
    EXPECT_EQ(9, out.terminator_color);
    EXPECT_EQ(1, out.terminator_font);
    EXPECT_EQ(2, out.terminator_width);
    EXPECT_EQ(0, out.reserved);
    // Arrowhead of 30 degrees and length 4.
    EXPECT_NEAR(kPi / 6, out.arrow_angle_radians, 1e-15);
    EXPECT_EQ(4, out.terminator_size);
    EXPECT_NEAR(2 * std::tan(kPi / 12) * 4, out.terminator_width_size, 1e-12);
    // The last segment runs from (58, -10) to (56, -15) in the top view's
    // plane: its direction (in [0, 2 pi)) turned half round.
    EXPECT_NEAR(std::atan2(-5.0, -2.0) + 2 * kPi + kPi, out.direction_angle, 1e-9);
    ZY_free(out.points);
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(GdtLeaderTest, ALabelOnASheetLeadsIntoAMemberViewOfItsDrawing) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t drawing = NULL_TAG, other = NULL_TAG, member = NULL_TAG, other_member = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {150, 150};
    ASSERT_EQ(0, ZY_DRAW_import_view(drawing, view("TOP"), ref, &vi, &member));
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET2"), &info, &other));
    ASSERT_EQ(0, ZY_DRAW_import_view(other, view("TOP"), ref, &vi, &other_member));
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(drawing, &sheet));
    // A second feature's label shown on SHEET1's sheet.
    ZY_GDT_feature_parms_s p{};
    zy_tag_t side = face_nearest(body_, 0, 25, 10);
    p.feature_type = 1;
    p.num_faces = 1;
    p.faces = &side;
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("B"), 0, false};
    zy_tag_t datum = NULL_TAG, feature = NULL_TAG, label = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
    ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &feature));
    double origin[3] = {50, 50, 0};
    ASSERT_EQ(0, ZY_GDT_create_instance(0, feature, sheet, front_, origin, origin, &label));
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    for (zy_tag_t wrong : {NULL_TAG, view("TOP"), other_member, sheet}) {
        ZY_GDT_leader_s in = leader_to(front_, 60, pts);
        in.view = wrong;
        EXPECT_EQ(1830047, ZY_GDT_add_leader(label, &in)) << wrong;
    }
    EXPECT_EQ(0, count(label));
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    in.view = member;
    ASSERT_EQ(0, ZY_GDT_add_leader(label, &in));
    EXPECT_EQ(member, in.view);
    ZY_GDT_leader_s out = read(label, 0);
    EXPECT_EQ(member, out.view);
    ZY_free(out.points);
}

TEST_F(GdtLeaderTest, TerminatorsAndStubDirectionsAsTheHostHasThem) {
    struct Row {
        int type, host, read_back;
        int stub, stub_back;
        double size, width;
    } rows[] = {
        {ZY_GDT_LEADER_NON_TERMINATED, 6, 0, 1, 1, 4, 4},
        {ZY_GDT_LEADER_DATUM, 7, 1, 4, 4, 4, 4},
        {ZY_GDT_LEADER_DOT, 4, 3, 0, 2, 1.5, 4},
        {9, 6, 0, 7, 2, 4, 4},  // an unknown terminator is drawn without one
    };
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    int index = 0;
    for (const Row& r : rows) {
        ZY_GDT_leader_s in = leader_to(front_, 40, pts);
        in.leader_type = r.type;
        in.stub_direction = r.stub;
        ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in)) << r.type;
        ZY_GDT_leader_s out = read(label_, index++);
        EXPECT_EQ(r.read_back, out.leader_type) << r.type;
        EXPECT_EQ(r.host, out.host_leader_type) << r.type;
        EXPECT_EQ(r.stub_back, out.stub_direction) << r.type;
        EXPECT_EQ(r.size, out.terminator_size) << r.type;
        EXPECT_EQ(r.width, out.terminator_width_size) << r.type;
        ZY_free(out.points);
    }
}

TEST_F(GdtLeaderTest, LeaderFollowsItsEdgeThroughABlockLengthUpdate) {
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    edit_size(block_, 100, 150);
    ZY_GDT_leader_s out = read(label_, 0);
    // Six tenths of the edge's length, as when it was added.
    EXPECT_NEAR(90, out.terminator_point[0], 1e-6);
    EXPECT_NEAR(0, out.terminator_point[1], 1e-9);
    EXPECT_EQ(front_, out.attach_object);
    ZY_free(out.points);
}

TEST_F(GdtLeaderTest, LeadersAreRemovedDownToTheLast) {
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    for (double x : {30.0, 60.0, 90.0}) {
        ZY_GDT_leader_s in = leader_to(front_, x, pts);
        ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    }
    for (int bad : {-1, 3}) EXPECT_EQ(1830042, ZY_GDT_remove_leader(label_, bad)) << bad;
    ASSERT_EQ(0, ZY_GDT_remove_leader(label_, 1));
    ASSERT_EQ(2, count(label_));
    ZY_GDT_leader_s a = read(label_, 0), b = read(label_, 1);
    EXPECT_NEAR(30, a.terminator_point[0], 1e-9);
    EXPECT_NEAR(90, b.terminator_point[0], 1e-9);
    ZY_free(a.points);
    ZY_free(b.points);
    ASSERT_EQ(0, ZY_GDT_remove_leader(label_, 0));
    EXPECT_EQ(1830045, ZY_GDT_remove_leader(label_, 0));
    EXPECT_EQ(1, count(label_));
    ZY_GDT_leader_s l{};
    for (int bad : {-1, 1}) EXPECT_EQ(1830042, ZY_GDT_ask_leader(label_, bad, &l)) << bad;
}

TEST_F(GdtLeaderTest, ObjectsThatTakeNoLeader) {
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    // A label of the feature beside another: both are associated with a datum.
    const zy_tag_t second = make_label();
    // A datum label of association type 0, and a size instance (a dimension).
    const zy_tag_t loose = HOST_TEST_tol_create_object(3, feature_, 0);
    const unsigned hole = face_nearest(body_, 55, 25, 10);
    const zy_tag_t hole_feature = HOST_TEST_tol_create_feature(3, 1, &hole, nullptr, "hole", nullptr);
    ASSERT_NE(NULL_TAG, hole_feature);
    zy_tag_t circle = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        int type = 0;
        if (ZY_MODL_ask_edge_type(e, &type) == 0 && type == 3002) circle = e;
    }
    double o[3] = {70, 40, 20};
    zy_tag_t size = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_instance(ZY_GDT_SIZE_TYPE, hole_feature, NULL_TAG, circle, o, o, &size));
    const long blocks = view_support_live_blocks();
    for (zy_tag_t object : {label_, second, loose, size, top_, NULL_TAG}) {
        ZY_GDT_leader_s in = leader_to(front_, 60, pts);
        EXPECT_EQ(1830044, ZY_GDT_add_leader(object, &in)) << object;
        ZY_GDT_leader_s l{};
        EXPECT_EQ(1830042, ZY_GDT_ask_leader(object, 0, &l)) << object;
    }
    // Objects that carry no leaders count none.
    for (zy_tag_t object : {top_, loose, NULL_TAG}) EXPECT_EQ(0, count(object)) << object;
    // A leader attached at its first segment, and records the layer cannot take.
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    in.attached_at_start = true;
    const zy_tag_t only = HOST_TEST_tol_create_object(3, feature_, 1);
    EXPECT_EQ(1830043, ZY_GDT_add_leader(only, &in));
    in.attached_at_start = false;
    in.num_points = -1;
    EXPECT_EQ(1105005, ZY_GDT_add_leader(only, &in));
    in.num_points = 2;
    in.points = nullptr;
    EXPECT_EQ(1105005, ZY_GDT_add_leader(only, &in));
    EXPECT_EQ(1105005, ZY_GDT_add_leader(only, nullptr));
    EXPECT_EQ(1105005, ZY_GDT_ask_num_leaders(label_, nullptr));
    EXPECT_EQ(1105006, ZY_GDT_ask_leader(label_, 0, nullptr));
    EXPECT_EQ(blocks, view_support_live_blocks());
}

TEST_F(GdtLeaderTest, ChangesAreUndoneAndKeptThroughReopen) {
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0, count(label_));
    for (double x : {20.0, 60.0}) {
        ZY_GDT_leader_s again = leader_to(front_, x, pts);
        ASSERT_EQ(0, ZY_GDT_add_leader(label_, &again));
    }
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "removed", &mark));
    ASSERT_EQ(0, ZY_GDT_remove_leader(label_, 0));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(2, count(label_));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> labels = objects_of_type(248);
    ASSERT_EQ(1u, labels.size());
    ASSERT_EQ(2, count(labels[0]));
    ZY_GDT_leader_s out = read(labels[0], 1);
    EXPECT_NEAR(60, out.terminator_point[0], 1e-9);
    EXPECT_EQ(2, out.num_points);
    EXPECT_EQ(ZY_GDT_LEADER_ARROWHEAD, out.leader_type);
    EXPECT_EQ(9, out.terminator_color);
    EXPECT_NE(NULL_TAG, out.attach_object);
    ZY_free(out.points);
}

TEST_F(GdtLeaderTest, AnnotationTagsAndTheMembersOfAnInstance) {
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    ZY_GDT_leader_s in = leader_to(front_, 60, pts);
    ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    const zy_tag_t note = HOST_TEST_tol_instance_annotation(label_);
    ZY_GDT_annotation_tags_s tags;
    ASSERT_EQ(0, ZY_GDT_ask_annotation_tags(label_, &tags));
    ASSERT_EQ(1, tags.num_first);
    EXPECT_EQ(note, tags.first_tags[0]);
    EXPECT_EQ(1, tags.num_second);
    ASSERT_EQ(1, tags.num_text);
    EXPECT_EQ(front_, tags.text_tags[0]);
    EXPECT_EQ(0, tags.num_leaders);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_ANNOTATION_TAGS_RECORD, &tags));
    EXPECT_EQ(nullptr, tags.first_tags);
    // An instance without annotation: its leader count instead.
    const zy_tag_t bare = HOST_TEST_tol_create_object(3, feature_, 1);
    ASSERT_EQ(0, ZY_GDT_ask_annotation_tags(bare, &tags));
    EXPECT_EQ(0, tags.num_first);
    EXPECT_EQ(0, tags.num_leaders);
    EXPECT_EQ(1830046, ZY_GDT_ask_annotation_tags(top_, &tags));
    EXPECT_EQ(0, tags.num_first);
    EXPECT_EQ(nullptr, tags.first_tags);
    // Geometry and annotations, sorted by type.
    zy_tag_t* geometry = nullptr;
    zy_tag_t* annotations = nullptr;
    int ng = -1, na = -1;
    ASSERT_EQ(0, ZY_GDT_ask_tags(label_, &geometry, &ng, &annotations, &na));
    ASSERT_EQ(1, ng);
    EXPECT_EQ(front_, geometry[0]);
    ASSERT_EQ(1, na);
    EXPECT_EQ(note, annotations[0]);
    ZY_free(geometry);
    ZY_free(annotations);
    // Anything else: none.
    ASSERT_EQ(0, ZY_GDT_ask_tags(top_, &geometry, &ng, &annotations, &na));
    EXPECT_EQ(0, ng + na);
    EXPECT_EQ(nullptr, geometry);
}

TEST_F(GdtLeaderTest, AskTagsStoppedPartWayHandsOutNothing) {
    // A leader on a point object: a member that is neither geometry nor annotation.
    double p[3] = {60, 0, 20};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(p, &point));
    double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
    ZY_GDT_leader_s in = leader_to(point, 60, pts);
    ASSERT_EQ(0, ZY_GDT_add_leader(label_, &in));
    const long blocks = view_support_live_blocks();
    zy_tag_t* geometry = reinterpret_cast<zy_tag_t*>(1);
    zy_tag_t* annotations = reinterpret_cast<zy_tag_t*>(1);
    int ng = -1, na = -1;
    EXPECT_EQ(3000004, ZY_GDT_ask_tags(label_, &geometry, &ng, &annotations, &na));
    EXPECT_EQ(nullptr, geometry);
    EXPECT_EQ(nullptr, annotations);
    EXPECT_EQ(0, ng);
    EXPECT_EQ(0, na);
    EXPECT_EQ(blocks, view_support_live_blocks());
}

}  // namespace zyt_gdt_leaders_test
