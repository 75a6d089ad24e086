// Older sheet-metal cut-outs, holes and slots through the interface: the
// material each removes from a 100 x 50 x 2 plate, their origins at the
// offsets from two edges, through faces, directions and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_modl_sweep.h"
#include "zy_part.h"
#include "zy_obj.h"

namespace zyt_modl_smcut_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class SmcutTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        top_ = face_at(2);
        edge_x_ = edge_along(0, 2);  // y = 0, z = 2, along X
        edge_y_ = edge_along(1, 2);  // x = 0, z = 2, along Y
        plate_volume_ = volume();
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t face_at(double z) {
        for (zy_tag_t face : faces(body_)) {
            double b[6];
            int type = 0, norm = 0;
            double pt[3], d[3], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 &&
                std::fabs(b[2] - z) < 1e-6 && std::fabs(b[5] - z) < 1e-6 && b[3] - b[0] > 10)
                return face;
        }
        return NULL_TAG;
    }
    // The edge at height z along X (axis 0, at y = 0) or Y (axis 1, at x = 0).
    zy_tag_t edge_along(int axis, double z) {
        for (zy_tag_t e : edges(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(e, b) != 0) continue;
            const bool flat = std::fabs(b[2] - z) < 1e-6 && std::fabs(b[5] - z) < 1e-6;
            if (flat && axis == 0 && std::fabs(b[1]) < 1e-6 && std::fabs(b[4]) < 1e-6 && b[3] - b[0] > 10) return e;
            if (flat && axis == 1 && std::fabs(b[0]) < 1e-6 && std::fabs(b[3]) < 1e-6 && b[4] - b[1] > 10) return e;
        }
        return NULL_TAG;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    int classify(double x, double y, double z) {
        const double p[3] = {x, y, z};
        return KN::classify_point(FEAT_ask_body_shape(body_), p);
    }
    // A rectangle on the top (z = 2) from (x, y), w by h.
    std::vector<zy_tag_t> rectangle(double x, double y, double w, double h, double z = 2) {
        return {segment(x, y, z, x + w, y, z), segment(x + w, y, z, x + w, y + h, z),
                segment(x + w, y + h, z, x, y + h, z), segment(x, y + h, z, x, y, z)};
    }
    void init_hole(ZY_MODL_smhole_data_t* h, const char* diameter = "6") {
        std::memset(h, 0, sizeof *h);
        std::snprintf(h->size_expression, sizeof h->size_expression, "%s", diameter);
        std::snprintf(h->offset_1, sizeof h->offset_1, "10");
        std::snprintf(h->offset_2, sizeof h->offset_2, "20");
        std::snprintf(h->extra_expression_1, sizeof h->extra_expression_1, "1");
        std::snprintf(h->extra_expression_2, sizeof h->extra_expression_2, "2");
        h->edge_1 = edge_x_;
        h->edge_2 = edge_y_;
        h->face = top_;
    }
    void init_slot(ZY_MODL_smslot_data_t* s) {
        std::memset(s, 0, sizeof *s);
        std::snprintf(s->size_expression_1, sizeof s->size_expression_1, "4");
        std::snprintf(s->size_expression_2, sizeof s->size_expression_2, "20");
        std::snprintf(s->extra_expression, sizeof s->extra_expression, "7");
        std::snprintf(s->offset_1, sizeof s->offset_1, "25");
        std::snprintf(s->offset_2, sizeof s->offset_2, "50");
        s->edge_1 = edge_x_;
        s->edge_2 = edge_y_;
        s->face = top_;
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, edge_x_ = NULL_TAG, edge_y_ = NULL_TAG;
    double plate_volume_ = 0;
};

}  // namespace

TEST_F(SmcutTest, CutoutRemovesAreaTimesThickness) {
    std::vector<zy_tag_t> curves = rectangle(40, 10, 10, 20);
    ZY_MODL_smcutout_data_t c = {};
    c.face = top_;
    c.num_curves = 4;
    c.curves = curves.data();
    c.through_type = 2;  // no through face
    c.cutout_flag = 1;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smcutout(&c, &f));
    EXPECT_NEAR(plate_volume_ - 10 * 20 * 2, volume(), 1e-6 * plate_volume_);
    EXPECT_TRUE(UNDO_ask_marks().empty());

    // Each ask hands out a new array of the curves.
    ZY_MODL_smcutout_data_t a = {}, b = {};
    ASSERT_EQ(0, ZY_MODL_ask_smcutout(f, &a));
    ASSERT_EQ(0, ZY_MODL_ask_smcutout(f, &b));
    ASSERT_EQ(4, a.num_curves);
    EXPECT_NE(a.curves, b.curves);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curves[i], a.curves[i]);
    EXPECT_EQ(top_, a.face);
    EXPECT_EQ(2, a.through_type);
    EXPECT_EQ(NULL_TAG, a.through_face);
    EXPECT_EQ(1, a.cutout_flag);
    EXPECT_EQ(0, a.direction_type);
    ZY_free(a.curves);
    ZY_free(b.curves);

    // A smaller rectangle through an edit.
    std::vector<zy_tag_t> small = rectangle(60, 10, 5, 4);
    c.curves = small.data();
    ASSERT_EQ(0, ZY_MODL_edit_smcutout(f, &c));
    EXPECT_NEAR(plate_volume_ - 5 * 4 * 2, volume(), 1e-6 * plate_volume_);
}

TEST_F(SmcutTest, CutoutDirectionsAndRefusals) {
    std::vector<zy_tag_t> curves = rectangle(40, 10, 10, 20);
    ZY_MODL_smcutout_data_t c = {};
    c.face = top_;
    c.num_curves = 4;
    c.curves = curves.data();
    const size_t count = feature_count();
    zy_tag_t f = 9;
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smcutout_data_t* c);
        int code;
    };
    const Row rows[] = {
        {"direction type 3", [](ZY_MODL_smcutout_data_t* c) { c->direction_type = 3; }, 875179},
        {"type 2, no object", [](ZY_MODL_smcutout_data_t* c) { c->direction_type = 2; }, 875123},
        {"no curves", [](ZY_MODL_smcutout_data_t* c) { c->num_curves = 0; }, 875179},
        {"null curves", [](ZY_MODL_smcutout_data_t* c) { c->curves = nullptr; }, 875179},
        {"face 0", [](ZY_MODL_smcutout_data_t* c) { c->face = 0; }, 875123},
        {"through 1, no face", [](ZY_MODL_smcutout_data_t* c) { c->through_type = 1; }, 875123},
        {"direction of no length", [](ZY_MODL_smcutout_data_t* c) { c->direction_type = 1; }, 875179},
    };
    for (const Row& row : rows) {
        ZY_MODL_smcutout_data_t d = c;
        row.change(&d);
        EXPECT_EQ(row.code, ZY_MODL_create_smcutout(&d, &f)) << row.label;
        EXPECT_EQ(NULL_TAG, f) << row.label;
        EXPECT_EQ(count, feature_count()) << row.label;
    }
    curves[2] = NULL_TAG;
    EXPECT_EQ(875123, ZY_MODL_create_smcutout(&c, &f));
    curves = rectangle(40, 10, 10, 20);
    c.curves = curves.data();

    // Along a line's direction: the ask gives type 2 and leaves the
    // caller's object and vector.
    c.direction_type = 2;
    c.direction_object = segment(0, 0, 5, 0, 0, 0);
    ASSERT_EQ(0, ZY_MODL_create_smcutout(&c, &f));
    EXPECT_NEAR(plate_volume_ - 400, volume(), 1e-6 * plate_volume_);
    ZY_MODL_smcutout_data_t a = {};
    a.direction_object = 4242;
    a.direction[0] = 7;
    ASSERT_EQ(0, ZY_MODL_ask_smcutout(f, &a));
    EXPECT_EQ(2, a.direction_type);
    EXPECT_EQ(4242u, a.direction_object);
    EXPECT_EQ(7, a.direction[0]);
    ZY_free(a.curves);
    EXPECT_EQ(875004, ZY_MODL_ask_smcutout(plate_, &a));
    EXPECT_EQ(875123, ZY_MODL_edit_smcutout(NULL_TAG, &c));
}

TEST_F(SmcutTest, CutoutToAThroughFaceStopsThere) {
    // A step: the plate and a block 8 higher over x 80..100.
    block("20", "50", "8", 80, 0, 2, ZY_SIGN_UNITE, body_);
    const double before = volume();
    zy_tag_t high = NULL_TAG;
    for (zy_tag_t face : faces(body_)) {
        double b[6];
        int type = 0, norm = 0;
        double pt[3], d[3], r, rd;
        if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 &&
            std::fabs(b[2] - 10) < 1e-6 && std::fabs(b[5] - 10) < 1e-6)
            high = face;
    }
    ASSERT_NE(NULL_TAG, high);
    const zy_tag_t low = face_at(2);
    std::vector<zy_tag_t> curves = rectangle(85, 10, 10, 20, 10);
    ZY_MODL_smcutout_data_t c = {};
    c.face = high;
    c.num_curves = 4;
    c.curves = curves.data();
    c.through_type = 1;
    c.through_face = low;  // the plate's top: the cut is 8 deep
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smcutout(&c, &f));
    EXPECT_NEAR(before - 200 * 8, volume(), 1e-6 * before);
    ZY_MODL_smcutout_data_t a = {};
    ASSERT_EQ(0, ZY_MODL_ask_smcutout(f, &a));
    EXPECT_EQ(1, a.through_type);
    EXPECT_EQ(low, a.through_face);
    ZY_free(a.curves);
}

TEST_F(SmcutTest, HoleSitsAtTheOffsetsFromTheEdges) {
    ZY_MODL_smhole_data_t h;
    init_hole(&h);
    h.smhole_type = 2;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smhole(&h, &f));
    EXPECT_NEAR(plate_volume_ - kPi * 9 * 2, volume(), 1e-6 * plate_volume_);
    // Its axis at x = 20 (edge_2 is x = 0), y = 10 (edge_1 is y = 0).
    EXPECT_EQ(2, classify(20, 10, 1));
    EXPECT_EQ(2, classify(22.9, 10, 1));
    EXPECT_EQ(1, classify(23.1, 10, 1));
    ZY_MODL_smhole_data_t a;
    std::memset(&a, 0, sizeof a);
    a.direction_object = 77;
    ASSERT_EQ(0, ZY_MODL_ask_smhole(f, &a));
    EXPECT_STREQ("6", a.size_expression);
    EXPECT_STREQ("0.0", a.extra_expression_1);  // type 2 keeps no extra texts
    EXPECT_STREQ("0.0", a.extra_expression_2);
    EXPECT_STREQ("10", a.offset_1);
    EXPECT_EQ(edge_x_, a.edge_1);
    EXPECT_EQ(top_, a.face);
    EXPECT_EQ(NULL_TAG, a.direction_object);
    EXPECT_EQ(0, a.direction_type);
    EXPECT_EQ(-1, a.direction[2]);
    EXPECT_EQ(2, a.smhole_type);

    // Moved by an edit of its offset.
    std::snprintf(h.offset_2, sizeof h.offset_2, "60");
    h.smhole_type = 0;
    ASSERT_EQ(0, ZY_MODL_edit_smhole(f, &h));
    EXPECT_EQ(1, classify(20, 10, 1));
    EXPECT_EQ(2, classify(60, 10, 1));
    ASSERT_EQ(0, ZY_MODL_ask_smhole(f, &a));
    EXPECT_STREQ("1", a.extra_expression_1);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmcutTest, HoleAndSlotRefusals) {
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smhole_data_t* h);
        int code;
    };
    const Row rows[] = {
        {"offset not an expression", [](ZY_MODL_smhole_data_t* h) { std::snprintf(h->offset_1, 257, "1+"); h->edge_1 = 0; }, 1050006},
        {"size not an expression", [](ZY_MODL_smhole_data_t* h) { std::snprintf(h->size_expression, 257, "*"); }, 1050006},
        {"extra not an expression", [](ZY_MODL_smhole_data_t* h) { std::snprintf(h->extra_expression_1, 257, ")"); }, 1050006},
        {"unterminated size", [](ZY_MODL_smhole_data_t* h) { std::memset(h->size_expression, '1', 257); }, 875179},
        {"type 5", [](ZY_MODL_smhole_data_t* h) { h->smhole_type = 5; }, 1900002},
        {"direction type 3", [](ZY_MODL_smhole_data_t* h) { h->direction_type = 3; }, 1900003},
        {"direction 2, no object", [](ZY_MODL_smhole_data_t* h) { h->direction_type = 2; }, 875123},
        {"through, no face", [](ZY_MODL_smhole_data_t* h) { h->smhole_type = 1; }, 875123},
        {"edge 0", [](ZY_MODL_smhole_data_t* h) { h->edge_2 = 0; }, 875233},
        {"parallel edges", [](ZY_MODL_smhole_data_t* h) { h->edge_2 = h->edge_1; }, 1900004},
        {"offset names nothing", [](ZY_MODL_smhole_data_t* h) { std::snprintf(h->offset_2, 257, "nosuch"); }, -1},
    };
    const size_t count = feature_count();
    for (const Row& row : rows) {
        ZY_MODL_smhole_data_t h;
        init_hole(&h);
        row.change(&h);
        zy_tag_t f = 5;
        const int rc = ZY_MODL_create_smhole(&h, &f);
        if (row.code < 0)
            EXPECT_NE(0, rc) << row.label;
        else
            EXPECT_EQ(row.code, rc) << row.label;
        EXPECT_EQ(NULL_TAG, f) << row.label;
        EXPECT_EQ(count, feature_count()) << row.label;
    }
    ZY_MODL_smslot_data_t s;
    init_slot(&s);
    s.direction_type = 7;
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1935003, ZY_MODL_create_smslot(&s, &f));
    s.direction_type = 0;
    s.smslot_type = -1;
    EXPECT_EQ(1935002, ZY_MODL_create_smslot(&s, &f));
    EXPECT_EQ(count, feature_count());
    EXPECT_EQ(875179, ZY_MODL_ask_smhole(plate_, nullptr));
    ZY_MODL_smhole_data_t a;
    EXPECT_EQ(1900001, ZY_MODL_ask_smhole(plate_, &a));
    EXPECT_EQ(1935001, ZY_MODL_ask_smslot(plate_, &s));
    EXPECT_EQ(875004, ZY_MODL_edit_smhole(plate_, &a));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmcutTest, SlotLiesAlongXByDefault) {
    ZY_MODL_smslot_data_t s;
    init_slot(&s);
    s.smslot_type = 0;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smslot(&s, &f));
    // 4 wide, 20 long overall, centred at (50, 25).
    EXPECT_NEAR(plate_volume_ - (16 * 4 + kPi * 4) * 2, volume(), 1e-6 * plate_volume_);
    EXPECT_EQ(2, classify(59.9, 25, 1));
    EXPECT_EQ(1, classify(60.1, 25, 1));
    EXPECT_EQ(1, classify(50, 27.1, 1));
    ZY_MODL_smslot_data_t a;
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_smslot(f, &a));
    EXPECT_STREQ("0.0", a.extra_expression);
    EXPECT_EQ(0, a.second_direction_type);
    EXPECT_EQ(1, a.second_direction[0]);

    // Along Y by a second direction vector.
    s.second_direction_type = 1;
    s.second_direction[1] = 1;
    s.smslot_type = 2;
    ASSERT_EQ(0, ZY_MODL_edit_smslot(f, &s));
    EXPECT_EQ(1, classify(59.9, 25, 1));
    EXPECT_EQ(2, classify(50, 34.9, 1));
    ASSERT_EQ(0, ZY_MODL_ask_smslot(f, &a));
    EXPECT_STREQ("7", a.extra_expression);
    EXPECT_EQ(1, a.second_direction_type);
}

}  // namespace zyt_modl_smcut_test

namespace zyt_modl_smcut_test {

TEST_F(SmcutTest, CornerReliefAlongTheCommonEdge) {
    ZY_MODL_smcorner_data_t c;
    std::memset(&c, 0x33, sizeof c);
    ZY_MODL_init_smcorner_ufdata(&c);
    EXPECT_STREQ("2.0", c.text_1);
    EXPECT_STREQ("0.5", c.text_2);
    EXPECT_STREQ("1.0", c.text_3);
    EXPECT_STREQ("2.0", c.text_4);
    EXPECT_EQ(NULL_TAG, c.edge);
    c.edge = edge_x_;
    std::snprintf(c.text_3, sizeof c.text_3, "given");
    c.flag_1 = 1;
    c.flag_3 = 1;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smcorner(&c, &f));
    // A cylinder of diameter 2 about the plate's convex top edge: a quarter
    // of it lay in the plate, along all 100.
    EXPECT_NEAR(plate_volume_ - kPi / 4 * 100, volume(), 1e-6 * plate_volume_);
    ZY_MODL_smcorner_data_t a;
    ZY_MODL_init_smcorner_ufdata(&a);
    ASSERT_EQ(0, ZY_MODL_ask_smcorner(f, &a));
    EXPECT_EQ(edge_x_, a.edge);
    EXPECT_EQ(NULL_TAG, a.face);
    EXPECT_STREQ("1.0", a.text_3);  // not kept: the default
    EXPECT_EQ(0, a.flag_1);
    EXPECT_EQ(1, a.flag_3);

    // A face and an edge: the face is used (its straight edge 0).
    ZY_MODL_smcorner_data_t e;
    ZY_MODL_init_smcorner_ufdata(&e);
    e.edge = edge_x_;
    e.face = top_;
    std::snprintf(e.text_1, sizeof e.text_1, "1");
    ASSERT_EQ(0, ZY_MODL_edit_smcorner(f, &e));
    ASSERT_EQ(0, ZY_MODL_ask_smcorner(f, &a));
    EXPECT_EQ(top_, a.face);
    EXPECT_EQ(NULL_TAG, a.edge);
    EXPECT_STREQ("1", a.text_1);
    EXPECT_EQ(875004, ZY_MODL_edit_smcorner(plate_, &e));
    EXPECT_EQ(875004, ZY_MODL_ask_smcorner(plate_, &a));
    EXPECT_EQ(875179, ZY_MODL_create_smcorner(nullptr, &f));
    EXPECT_EQ(875179, ZY_MODL_ask_smcorner(f, nullptr));
    std::memset(e.text_2, 'x', sizeof e.text_2);
    EXPECT_EQ(875179, ZY_MODL_create_smcorner(&e, &f));
}

}  // namespace zyt_modl_smcut_test

namespace zyt_modl_smcut_test {

TEST_F(SmcutTest, EdgeRipDefaultsFollowTheUnits) {
    ZY_MODL_ripedge_data_t r;
    std::memset(&r, 0x44, sizeof r);
    ZY_MODL_init_ripedge_ufdata(&r);
    EXPECT_STREQ("1.25", r.text_0);
    EXPECT_STREQ("1.25", r.text_1);
    EXPECT_STREQ("0.0000", r.text_2);
    EXPECT_EQ(1, r.tangent);
    EXPECT_EQ(0, r.num_edges);
    EXPECT_EQ(nullptr, r.edges);
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    ZY_MODL_init_ripedge_ufdata(&r);
    EXPECT_STREQ("0.05", r.text_0);
    EXPECT_STREQ("0.05", r.text_1);
    EXPECT_STREQ("0.0000", r.text_2);
}

TEST_F(SmcutTest, EdgeRipAlongThreeTangentEdges) {
    // A plate whose outline rounds its corner at (100, 0) with radius 10:
    // the top's front edge, the round and the right edge run tangent.
    const double pi_2 = kPi / 2;
    std::vector<zy_tag_t> profile = {segment(0, 0, 0, 90, 0, 0), NULL_TAG, segment(100, 10, 0, 100, 50, 0),
                                     segment(100, 50, 0, 0, 50, 0), segment(0, 50, 0, 0, 0, 0)};
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ZY_CURVE_arc_t arc = {NULL_TAG, -pi_2, 0, {90, 10, 0}, 10};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc.matrix_tag));
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &profile[1]));
    char zero[] = "0", height[] = "2";
    char* limits[2] = {zero, height};
    double region[3] = {0, 0, 0}, direction[3] = {0, 0, 1};
    zy_tag_t* made = nullptr;
    int made_count = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion(profile.data(), 5, nullptr, zero, limits, nullptr, region, 0, 0, direction,
                                          ZY_SIGN_NONE, &made, &made_count));
    body_ = body_of(made[0]);
    ZY_free(made);
    const double before = volume();
    const zy_tag_t front = edge_along(0, 2);
    ASSERT_NE(NULL_TAG, front);
    ZY_MODL_ripedge_data_t r;
    ZY_MODL_init_ripedge_ufdata(&r);
    zy_tag_t given[1] = {front};
    r.num_edges = 1;
    r.edges = given;
    std::snprintf(r.text_0, sizeof r.text_0, "0.5*2");
    r.option = 3;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_ripedge(&r, &f));
    EXPECT_GT(before - volume(), kPi / 16 * (90 + 40));  // a quarter of the rod cut along each edge and the round
    EXPECT_TRUE(UNDO_ask_marks().empty());
    ZY_MODL_ripedge_data_t a = {};
    ASSERT_EQ(0, ZY_MODL_ask_ripedge(f, &a));
    ASSERT_EQ(3, a.num_edges);
    EXPECT_TRUE(front == a.edges[0] || front == a.edges[2]);  // the chain from one of its ends
    EXPECT_NE(a.edges[0], a.edges[1]);
    EXPECT_NE(a.edges[1], a.edges[2]);
    EXPECT_STREQ("0.5*2", a.text_0);
    EXPECT_EQ(3, a.option);
    EXPECT_EQ(1, a.tangent);
    ZY_free(a.edges);

    // An edit that keeps its (cut, gone) edges and widens the gap.
    const double cut = before - volume();
    std::snprintf(r.text_0, sizeof r.text_0, "2");
    ASSERT_EQ(0, ZY_MODL_edit_ripedge(f, &r));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_GT(before - volume(), 3 * cut);
    ASSERT_EQ(0, ZY_MODL_ask_ripedge(f, &a));
    EXPECT_EQ(3, a.num_edges);
    EXPECT_STREQ("2", a.text_0);
    ZY_free(a.edges);
    EXPECT_EQ(875004, ZY_MODL_edit_ripedge(plate_, &r));
    EXPECT_EQ(875004, ZY_MODL_ask_ripedge(plate_, &a));
    r.text_mode = 2;
    EXPECT_EQ(875179, ZY_MODL_create_ripedge(&r, &f));
    EXPECT_EQ(NULL_TAG, f);
}

}  // namespace zyt_modl_smcut_test

namespace zyt_modl_smcut_test {

TEST_F(SmcutTest, PunchPressesTheRegionByItsDepth) {
    std::vector<zy_tag_t> curves = rectangle(40, 10, 10, 20);
    ZY_MODL_smpunch_data_t p;
    std::memset(&p, 0, sizeof p);
    p.face = top_;
    p.num_curves = 4;
    p.curves = curves.data();
    std::snprintf(p.text_1, sizeof p.text_1, "1+2");
    std::snprintf(p.text_5, sizeof p.text_5, "kept");
    p.punch_option_1 = 7;  // out of its range: kept as 0
    p.punch_option_2 = 3;
    p.use_centroid = 2;    // counts as 1
    p.flag_1 = 5;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smpunch(&p, &f));
    EXPECT_NEAR(plate_volume_ + 200 * 3, volume(), 1e-6 * plate_volume_);
    ZY_MODL_smpunch_data_t a;
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_smpunch(&a, f));
    EXPECT_EQ(0, a.punch_option_1);
    EXPECT_EQ(3, a.punch_option_2);
    EXPECT_EQ(1, a.use_centroid);
    EXPECT_EQ(0, a.flag_1);
    EXPECT_STREQ("kept", a.text_5);
    ASSERT_EQ(4, a.num_curves);
    ZY_free(a.curves);
    double xyz[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(a.point, xyz));
    EXPECT_NEAR(45, xyz[0], 1e-9);
    EXPECT_NEAR(20, xyz[1], 1e-9);

    std::snprintf(p.text_1, sizeof p.text_1, "5");
    ASSERT_EQ(0, ZY_MODL_edit_smpunch(&p, f));
    EXPECT_NEAR(plate_volume_ + 200 * 5, volume(), 1e-6 * plate_volume_);
    EXPECT_EQ(875123, ZY_MODL_edit_smpunch(&p, NULL_TAG));
    EXPECT_EQ(875123, ZY_MODL_edit_smpunch(nullptr, NULL_TAG));
    p.punch_type = 1;
    EXPECT_EQ(875179, ZY_MODL_create_smpunch(&p, &f));
    EXPECT_EQ(NULL_TAG, f);
    p.punch_type = 0;
    p.num_curves = 0;
    EXPECT_EQ(875179, ZY_MODL_create_smpunch(&p, &f));
    EXPECT_EQ(875179, ZY_MODL_ask_smpunch(&a, plate_));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmcutTest, SolidPunchTakesTheToolsPlace) {
    const zy_tag_t tool = body_of(block("10", "10", "10", 40, 20, -5));
    ZY_MODL_solid_punch_data_t s;
    std::memset(&s, 0, sizeof s);
    s.target_face = top_;
    s.tool_body = tool;
    s.setting_1 = 11;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_solid_punch(&s, &f));
    EXPECT_NEAR(plate_volume_ - 10 * 10 * 2, volume(), 1e-6 * plate_volume_);
    ZY_MODL_solid_punch_data_t a;
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_solid_punch(f, &a));
    EXPECT_STREQ("2.000000", a.thickness);  // inferred, "%f"
    EXPECT_EQ(11, a.setting_1);
    EXPECT_EQ(tool, a.tool_body);
    EXPECT_EQ(top_, a.target_face);
    ZY_free(a.faces);
    // An edit takes the values, the thickness text as given and the face
    // list; the tool and the sheet it punched stay.
    s.punch_option = 1;
    s.thickness_type = 1;
    std::snprintf(s.thickness, sizeof s.thickness, "3");
    s.setting_1 = 12;
    s.setting_2 = 5;
    zy_tag_t listed[1] = {top_};
    s.faces = listed;
    s.num_faces = 1;
    s.punch_flag = 1;
    ASSERT_EQ(0, ZY_MODL_edit_solid_punch(f, &s));
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_solid_punch(f, &a));
    EXPECT_EQ(1, a.punch_option);
    EXPECT_EQ(1, a.thickness_type);
    EXPECT_STREQ("3", a.thickness);
    EXPECT_EQ(12, a.setting_1);
    EXPECT_EQ(5, a.setting_2);
    ASSERT_EQ(1, a.num_faces);
    EXPECT_EQ(top_, a.faces[0]);
    EXPECT_EQ(1, a.punch_flag);
    EXPECT_EQ(tool, a.tool_body);
    ZY_free(a.faces);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(plate_volume_ - 10 * 10 * 2, volume(), 1e-6 * plate_volume_);
    s.faces = nullptr;
    s.num_faces = 0;
    EXPECT_EQ(875004, ZY_MODL_edit_solid_punch(plate_, &s));
    EXPECT_EQ(875004, ZY_MODL_ask_solid_punch(plate_, &a));
    EXPECT_EQ(875179, ZY_MODL_create_solid_punch(nullptr, &f));
}

TEST_F(SmcutTest, SolidPunchNamesItsFacesByTheToolsFacesAtEveryReplay) {
    const zy_tag_t tool = body_of(block("10", "10", "10", 40, 20, -5));
    std::set<std::string> tool_faces;
    for (zy_tag_t face : faces(tool)) tool_faces.insert(TOPO_ask_name(face));
    ZY_MODL_solid_punch_data_t s;
    std::memset(&s, 0, sizeof s);
    s.target_face = top_;
    s.tool_body = tool;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_solid_punch(&s, &f));
    // The punched walls and floor: each named after the tool's face it
    // copies, never by the engine's order.
    auto names = [&] {
        std::vector<std::string> out;
        for (zy_tag_t face : faces(body_)) out.push_back(TOPO_ask_name(face));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> made = names();
    int from_tool = 0;
    for (const std::string& n : made) {
        const size_t at = n.find(":tool(");
        if (at == std::string::npos) continue;
        ++from_tool;
        EXPECT_EQ(1u, tool_faces.count(n.substr(at + 6, n.find(')', at) - at - 6))) << n;
    }
    EXPECT_EQ(4, from_tool);  // the walls of the square hole it punched
    s.setting_1 = 3;
    ASSERT_EQ(0, ZY_MODL_edit_solid_punch(f, &s));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(made, names());
}

}  // namespace zyt_modl_smcut_test
