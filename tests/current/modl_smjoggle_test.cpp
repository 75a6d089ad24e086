// Older sheet-metal joggles through the interface: the checks in their
// order (a table), the units' defaults fresh for every call, the direction
// decided by point_a, and the lifted strip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_part.h"

namespace zyt_modl_smjoggle_test {

namespace {

class SmjoggleTest : public FeaturePartTest {
public:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate();
    }
    void plate() {
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        UNDO_QV_delete_all_marks();
    }
    // The planar face whose box is flat at `value` along `axis`.
    zy_tag_t face(int axis, double value) {
        for (zy_tag_t f : faces(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(f, b) == 0 && std::fabs(b[axis] - value) < 1e-6 &&
                std::fabs(b[3 + axis] - value) < 1e-6)
                return f;
        }
        return NULL_TAG;
    }
    // The vertical edge at (x, y).
    zy_tag_t post(double x, double y) {
        for (zy_tag_t e : edges(body_)) {
            double b[6];
            if (ZY_MODL_ask_bounding_box(e, b) == 0 && std::fabs(b[0] - x) < 1e-6 && std::fabs(b[1] - y) < 1e-6 &&
                std::fabs(b[3] - x) < 1e-6 && std::fabs(b[4] - y) < 1e-6)
                return e;
        }
        return NULL_TAG;
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // Two points across the plate at x = 30, the strip x < 30 lifted by 10.
    void init(ZY_MODL_smjoggle_data_t* d) {
        std::memset(d, 0, sizeof *d);
        d->face = face(2, 2);
        d->bound_face_1 = face(1, 0);
        d->bound_face_2 = face(1, 50);
        d->edge_1 = post(100, 0);
        d->num_points = 2;
        const double p[2][3] = {{30, 10, 2}, {30, 40, 2}};
        std::memcpy(d->points, p, sizeof p);
        const double a[3] = {50, 25, 20}, b[3] = {10, 25, 2};
        std::memcpy(d->point_a, a, sizeof a);
        std::memcpy(d->point_b, b, sizeof b);
        d->joggle_value_4 = depth_;
        d->joggle_value_6 = radius_;
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }
    void box(double b[6]) { KN::box(KN::body_entity(FEAT_ask_body_shape(body_)), nullptr, true, b); }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
    char depth_[8] = "10", radius_[8] = "1";
};

}  // namespace

TEST_F(SmjoggleTest, LiftsTheStripBeyondTheLine) {
    ZY_MODL_smjoggle_data_t d;
    init(&d);
    zy_tag_t tag = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smjoggle(&d, &tag));
    EXPECT_EQ(body_, tag);  // the body of the joggle
    double b[6];
    box(b);
    EXPECT_NEAR(12, b[5], 1e-6);  // the strip's top 10 above the face
    EXPECT_NEAR(0, b[2], 1e-6);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmjoggleTest, ChecksInTheirOrder) {
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t);
        int code;
    };
    static char bad[] = "nosuch", near[] = "9.5";
    const Row rows[] = {
        {"first bound does not cut", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->bound_face_1 = t->face(2, 0); }, 3080001},
        {"bounds meet", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->bound_face_2 = t->face(0, 0); }, 3080001},
        {"edge far from the face", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->edge_1 = t->segment(0, 0, 50, 1, 0, 50); }, -1},
        {"second edge on the first bound", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->use_edge_2 = 1; d->edge_2 = t->post(0, 0); }, 875179},
        {"point off the plane", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->points[1][2] = 3; }, 3080012},
        {"points too close", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->points[1][1] = 20; }, 875179},
        {"spacing does not evaluate", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->spacing = bad; }, 875179},
        {"point near a cut", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->points[0][1] = 3.5; }, 3080012},
        {"clearance does not evaluate", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->clearance_2 = bad; }, 875179},
        {"line touches the second bound",
         [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->num_points = 0; d->points[0][2] = 99; d->curve = t->segment(30, 10, 2, 30, 50, 2); }, 875179},
        {"line off the plane", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->num_points = 0; d->curve = t->segment(30, 10, 2, 30, 40, 3); }, 875179},
        {"line near a cut", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest* t) { d->num_points = 0; d->curve = t->segment(30, 3, 2, 30, 40, 2); }, 875179},
        {"depth below two bends", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->joggle_value_4 = near; d->joggle_value_6 = near; }, -1},
        {"no depth text", [](ZY_MODL_smjoggle_data_t* d, SmjoggleTest*) { d->joggle_value_4 = nullptr; }, 875179},
    };
    const size_t count = feature_count();
    for (const Row& row : rows) {
        ZY_MODL_smjoggle_data_t d;
        init(&d);
        row.change(&d, this);
        zy_tag_t tag = 7;
        const int rc = ZY_MODL_create_smjoggle(&d, &tag);
        if (row.code < 0)
            EXPECT_NE(0, rc) << row.label;
        else
            EXPECT_EQ(row.code, rc) << row.label;
        EXPECT_EQ(NULL_TAG, tag) << row.label;
        EXPECT_EQ(count, feature_count()) << row.label;
        EXPECT_TRUE(UNDO_ask_marks().empty()) << row.label;
    }
    EXPECT_EQ(875179, ZY_MODL_create_smjoggle(nullptr, nullptr));
}

TEST_F(SmjoggleTest, DefaultsAreFreshForEveryCallAndFollowTheUnits) {
    // A clearance the caller gives does not become the next call's default:
    // a point 3.5 from the first cut passes 3.0 (x 1.1), not 3.302.
    ZY_MODL_smjoggle_data_t d;
    init(&d);
    d.points[0][1] = 3.5;
    char three[] = "3.0";
    d.clearance_1 = three;
    zy_tag_t tag = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_smjoggle(&d, &tag));
    plate();
    init(&d);
    d.points[0][1] = 3.5;
    d.use_defaults = 1;
    d.clearance_1 = three;  // not taken with the defaults
    EXPECT_EQ(3080012, ZY_MODL_create_smjoggle(&d, &tag));

    // Inches: the spacing 0.35 lets two points 0.71 apart through, not 0.69.
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    plate();
    char depth[] = "3", radius[] = "0.1";
    for (double apart : {0.69, 0.71}) {
        init(&d);
        d.joggle_value_4 = depth;
        d.joggle_value_6 = radius;
        d.points[0][1] = 20;
        d.points[1][1] = 20 + apart;
        const int rc = ZY_MODL_create_smjoggle(&d, &tag);
        if (apart < 0.7)
            EXPECT_EQ(875179, rc);
        else
            EXPECT_EQ(0, rc);
    }
}

TEST_F(SmjoggleTest, DirectionByPointA) {
    struct Row {
        double a_z;
        unsigned char reverse;
        bool up;
    };
    // point_a above the face (d > 0), on the plane through the midpoint
    // (d = 0: never reversed), below it.
    const Row rows[] = {{20, 0, true}, {20, 1, false}, {2, 0, true}, {2, 1, true}, {-20, 0, false}, {-20, 1, true}};
    for (const Row& row : rows) {
        plate();
        ZY_MODL_smjoggle_data_t d;
        init(&d);
        d.point_a[2] = row.a_z;
        d.reverse = row.reverse;
        zy_tag_t tag = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_smjoggle(&d, &tag)) << row.a_z << " " << int(row.reverse);
        double b[6];
        box(b);
        if (row.up)
            EXPECT_NEAR(12, b[5], 1e-6) << row.a_z << " " << int(row.reverse);
        else
            EXPECT_NEAR(-10, b[2], 1e-6) << row.a_z << " " << int(row.reverse);
    }
}

}  // namespace zyt_modl_smjoggle_test
