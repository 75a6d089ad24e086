// Styled blends through the interface: blends between the floor and the
// wall of an L-shaped body (the wall x = 5 standing on the floor z = 10)
// made four ways, each lying where its shape says and tangent to both
// walls, and following the wall when an edit moves it; a wall given as a
// container read back as faces and as the container; the record's checks
// in their order; init and free.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/smd/smd.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_studio.h"
#include "zy_modl_update.h"
#include "zy_undo.h"

namespace zyt_studio_stybld_test {

using Record = ZY_STUDIO_styled_blend_data_t;

class StyledBlendTest : public FeaturePartTest {
public:  // the check table's rows spoil the record through the fixture
    void SetUp() override {
        FeaturePartTest::SetUp();
        base_ = block("20", "20", "10");
        body_ = body_of(base_);
        wall_block_ = block("w=5", "20", "20", 0, 0, 10, ZY_SIGN_UNITE, body_);
        ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&r_));
    }
    void TearDown() override {
        if (r_) {
            detach();
            ZY_STUDIO_free_styled_blend(&r_);
        }
        FeaturePartTest::TearDown();
    }
    zy_tag_t face_at(double x, double y, double z) const { return face_nearest(body_, x, y, z); }
    zy_tag_t floor_face() const { return face_at(14, 10, 10); }
    zy_tag_t wall_face() const { return face_at(5, 10, 20); }
    // The record's walls point at the fixture's arrays.
    void walls(zy_tag_t a, zy_tag_t b) {
        w1_[0] = a;
        w2_[0] = b;
        r_->faces_1 = w1_;
        r_->faces_2 = w2_;
        r_->num_faces_1 = r_->num_faces_2 = 1;
    }
    // The record's arrays are given back to it before free.
    void detach() {
        if (r_->faces_1 == w1_) r_->faces_1 = nullptr, r_->num_faces_1 = 0;
        if (r_->faces_2 == w2_) r_->faces_2 = nullptr, r_->num_faces_2 = 0;
        string_list** slots[5] = {&r_->string_1, &r_->string_2, &r_->string_3, &r_->string_4, &r_->string_5};
        for (int k = 0; k < 5; ++k)
            if (*slots[k] == &lists_[k]) {
            *slots[k] = nullptr;
        }
    }
    static void text(char* buffer, const char* t) { std::snprintf(buffer, ZY_STUDIO_TEXT_SIZE, "%s", t); }
    // Curve string k (1 to 5) of one line.
    void string(int k, const double a[3], const double b[3]) {
        ZY_CURVE_line_t l = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &lines_[k - 1]));
        string_of(k, lines_[k - 1]);
    }
    void string_of(int k, zy_tag_t object) {
        lines_[k - 1] = object;
        sizes_[k - 1] = 1;
        dirs_[k - 1] = 1;
        lists_[k - 1] = {1, &sizes_[k - 1], &dirs_[k - 1], &lines_[k - 1]};
        string_list** slots[5] = {&r_->string_1, &r_->string_2, &r_->string_3, &r_->string_4, &r_->string_5};
        *slots[k - 1] = &lists_[k - 1];
    }
    int features() const { return int(FEAT_ask_features(part_).size()); }

    // The blend's one face.
    static TOPO_entity sheet_face(zy_tag_t feature) {
        TOPO_entity e;
        const std::vector<zy_tag_t> fs = faces(body_of(feature));
        EXPECT_EQ(1u, fs.size());
        if (!fs.empty()) {
            EXPECT_TRUE(TOPO_ask_face(fs[0], &e));
        }
        return e;
    }
    // The distances of the face's points from the line along Y through
    // (x, *, z): their least and greatest, over a grid of its parameters.
    static void distances(const TOPO_entity& e, double x, double z, double* least, double* most) {
        double b[4];
        KN::face_surface_bounds(e.topology, e.index, b);
        *least = 1e300;
        *most = 0;
        for (int i = 0; i <= 8; ++i)
            for (int j = 0; j <= 8; ++j) {
                double out[36];
                KN::face_evaluate(e.topology, e.index, b[0] + (b[1] - b[0]) * i / 8, b[2] + (b[3] - b[2]) * j / 8, 0, out);
                const double d = std::hypot(out[0] - x, out[2] - z);
                *least = std::min(*least, d);
                *most = std::max(*most, d);
            }
    }
    // The face's unit normal at its point nearest to p.
    static void normal_near(const TOPO_entity& e, const double p[3], double n[3], double* gap) {
        const KN::FaceClosest c = KN::face_closest_point(e.topology, e.index, p, true, 1e-9);
        std::copy(c.normal, c.normal + 3, n);
        *gap = c.distance;
    }
    // The blend touches the floor along x = fx and the wall along z = wz,
    // tangent to each there.
    static void expect_contacts(zy_tag_t feature, double fx, double wz, double wall_x = 5) {
        const TOPO_entity e = sheet_face(feature);
        for (double y : {2.0, 10.0, 18.0}) {
            double n[3], gap = 0;
            const double on_floor[3] = {fx, y, 10}, on_wall[3] = {wall_x, y, wz};
            normal_near(e, on_floor, n, &gap);
            EXPECT_NEAR(0, gap, 1e-5) << "floor contact at y " << y;
            EXPECT_NEAR(1, std::fabs(n[2]), 1e-5) << "tangent to the floor";
            normal_near(e, on_wall, n, &gap);
            EXPECT_NEAR(0, gap, 1e-5) << "wall contact at y " << y;
            EXPECT_NEAR(1, std::fabs(n[0]), 1e-5) << "tangent to the wall";
        }
    }

    zy_tag_t base_ = NULL_TAG, body_ = NULL_TAG, wall_block_ = NULL_TAG;
    Record* r_ = nullptr;
    zy_tag_t w1_[1] = {NULL_TAG}, w2_[1] = {NULL_TAG};
    zy_tag_t lines_[5] = {};
    int sizes_[5] = {}, dirs_[5] = {};
    string_list lists_[5] = {};
};

// Four ways to the same round of radius 5 between the floor and the wall:
// its points at 5 from the line (10, *, 15), its edges at 5 from the
// walls' common line, tangent to both; a conic of distances 5 and 3 meets
// the walls at those distances.
TEST_F(StyledBlendTest, BlendsLieWhereTheirShapeSaysTangentToBothWalls) {
    const double corner0[3] = {5, 0, 10}, corner1[3] = {5, 20, 10};
    const double floor0[3] = {10, 0, 10}, floor1[3] = {10, 20, 10};
    const double wall0[3] = {5, 20, 15}, wall1[3] = {5, 0, 15};
    struct Row {
        const char* what;
        int type;
        int string_k;      // the spine's string (0: none)
        int shape;         // the shape's type
        const char* d[2];  // its two distances (a radius for shape 0)
        double fx, wz;     // where it touches the floor and the wall
    } rows[] = {
        {"type 1 along the walls' common edge", 1, 0, 0, {"5", "5"}, 10, 15},
        {"type 1 along a first string", 1, 1, 0, {"2.5*2", "0"}, 10, 15},
        {"type 2 along a fourth string", 2, 4, 0, {"5", "0"}, 10, 15},
        {"type 0 between two edge strings", 0, 2, 0, {"5", "0"}, 10, 15},
        {"type 1 conic of distances 5 and 3", 1, 0, 1, {"5", "3"}, 10, 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        detach();
        ZY_STUDIO_free_styled_blend(&r_);
        ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&r_));
        walls(floor_face(), wall_face());
        r_->blend_type = row.type;
        for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) {
            s->shape_type = row.shape;
            text(s->value_1, row.d[0]);
            text(s->value_2, row.d[1]);
        }
        for (ZY_STUDIO_blend_shape_value_t* v : {&r_->shape_value_1, &r_->shape_value_2}) {
            v->shape_type = row.shape;
            v->value_1 = 5;
            v->value_2 = 0;
        }
        if (row.string_k == 1) string(1, corner0, corner1);
        if (row.string_k == 4) string(4, corner0, corner1);
        if (row.string_k == 2) {
            string(2, floor0, floor1);
            string(3, wall0, wall1);  // run the other way: taken the first's way
        }
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
        ASSERT_NE(NULL_TAG, f);
        expect_contacts(f, row.fx, row.wz);
        if (row.shape == 0) {
            double least = 0, most = 0;
            distances(sheet_face(f), 10, 15, &least, &most);
            EXPECT_NEAR(5, least, 1e-5);
            EXPECT_NEAR(5, most, 1e-5);
        }
    }
}

// The blend is built again from its walls: moving the wall by 2 moves the
// round with it; save and reopen keep it and its record.
TEST_F(StyledBlendTest, FollowsAWallMovedByAnEdit) {
    walls(floor_face(), wall_face());
    for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) {
        s->shape_type = 0;
        text(s->value_1, "5");
    }
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
    const zy_tag_t sheet = faces(body_of(f))[0];
    edit_size(wall_block_, 5, 7);
    expect_contacts(f, 12, 15, 7);
    double least = 0, most = 0;
    distances(sheet_face(f), 12, 15, &least, &most);
    EXPECT_NEAR(5, least, 1e-5);
    EXPECT_NEAR(5, most, 1e-5);
    EXPECT_EQ(sheet, faces(body_of(f))[0]) << "the blend face keeps its tag";

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (g->type == "STYLED_BLEND") again = g->Tag();
    ASSERT_NE(NULL_TAG, again);
    detach();
    ASSERT_EQ(0, ZY_STUDIO_ask_styled_blend(again, r_));
    EXPECT_EQ(1, r_->blend_type);
    EXPECT_EQ(1, r_->num_faces_1);
    EXPECT_EQ(0, r_->shape_1.shape_type);
    EXPECT_STREQ("5", r_->shape_1.value_1);
    EXPECT_STREQ("", r_->shape_1.value_2) << "a text the shape does not read is emptied";
}

// A wall given as one container: ask gives its faces, ask1 the container;
// an edit keeps the container, and one made for faces goes when an edit
// replaces it.
TEST_F(StyledBlendTest, AContainerWallReadsBackAsFacesOrAsTheContainer) {
    const tag_t container = SC_collector_from_faces({floor_face()});
    ASSERT_NE(0u, container);
    walls(container, wall_face());
    for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) text(s->value_1, "5");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
    detach();
    ASSERT_EQ(0, ZY_STUDIO_ask_styled_blend(f, r_));
    ASSERT_EQ(1, r_->num_faces_1);
    EXPECT_EQ(floor_face(), r_->faces_1[0]);
    ASSERT_EQ(1, r_->num_faces_2);
    EXPECT_EQ(wall_face(), r_->faces_2[0]);
    ASSERT_EQ(0, ZY_STUDIO_ask_styled_blend1(f, r_));
    ASSERT_EQ(1, r_->num_faces_1);
    EXPECT_EQ(container, r_->faces_1[0]);
    EXPECT_EQ(wall_face(), r_->faces_2[0]) << "a wall of faces stays faces";

    // The second wall's collector was made by the blend: an edit that gives
    // the wall as faces again makes a new one and deletes the old.
    FEAT_record* rec = CM_ask_object_of_eid(f);
    std::vector<tag_t> before;
    for (const TRX::FeatureInput& in : rec->inputs)
        if (SC_is_collector(in.object)) before.push_back(in.object);
    ASSERT_EQ(2u, before.size());
    ASSERT_EQ(0, ZY_STUDIO_edit_styled_blend(r_, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(container)) << "the caller's container stays";
    for (tag_t c : before)
        if (c != container) {
            EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(c)) << "the collector it made is gone";
        }
    expect_contacts(f, 10, 15);

    // Deleting the blend takes the collectors and sections it made.
    std::vector<tag_t> made;
    for (const TRX::FeatureInput& in : CM_ask_object_of_eid(f)->inputs)
        if (SC_is_collector(in.object) && in.object != container) made.push_back(in.object);
    ASSERT_EQ(1u, made.size());
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
    ASSERT_EQ(0, ZY_MODL_delete_feature(list));
    ZY_MODL_delete_list(&list);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(made[0]));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(container));
}

// The record's checks in their order, each from a good record with one
// field made wrong: its code, no feature made.
TEST_F(StyledBlendTest, ChecksComeInTheirOrder) {
    const zy_tag_t floor = floor_face(), wall = wall_face();
    const zy_tag_t edge = edges(body_)[0];
    const tag_t edge_container = SC_collector_from_edges({edge});
    ZY_CURVE_line_t line_data = {{5, 0, 10}, {5, 20, 10}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&line_data, &line));
    struct Row {
        const char* what;
        int code;
        std::function<void(StyledBlendTest&)> spoil;
    };
    const std::vector<Row> rows = {
        {"tolerance", 1395149, [](StyledBlendTest& t) { t.r_->tolerance_2 = 0; }},
        {"no first wall", 1395097, [](StyledBlendTest& t) { t.r_->num_faces_1 = 0; }},
        {"first wall of an edge", 1395098, [&](StyledBlendTest& t) { t.w1_[0] = edge; }},
        {"first wall a container of an edge", 1395098, [&](StyledBlendTest& t) { t.w1_[0] = edge_container; }},
        {"no second wall", 1395101, [](StyledBlendTest& t) { t.r_->faces_2 = nullptr; }},
        {"second wall of a line", 1395102, [&](StyledBlendTest& t) { t.w2_[0] = line; }},
        {"first string of a face", 1395118, [&](StyledBlendTest& t) { t.string_of(1, floor); }},
        {"first string empty", 1395117, [&](StyledBlendTest& t) { t.string_of(1, line); t.sizes_[0] = 0; }},
        {"third option without first string", 1395134, [](StyledBlendTest& t) { t.r_->options[3] = 4; }},
        {"type 0 without second string", 1395105, [](StyledBlendTest& t) { t.r_->blend_type = 0; }},
        {"type 0 second string of a face", 1395107, [&](StyledBlendTest& t) { t.r_->blend_type = 0; t.string_of(2, wall); }},
        {"type 0 without third string", 1395111, [&](StyledBlendTest& t) { t.r_->blend_type = 0; t.string_of(2, line); }},
        {"type 0 third string of a face", 1395113,
         [&](StyledBlendTest& t) { t.r_->blend_type = 0; t.string_of(2, line); t.string_of(3, wall); }},
        {"circle of radius 0", 1395128, [](StyledBlendTest& t) { text(t.r_->shape_1.value_1, "0"); }},
        {"conic second distance below 0", 1395129,
         [](StyledBlendTest& t) { t.r_->shape_1.shape_type = 1; text(t.r_->shape_1.value_2, "-1"); }},
        {"three values, third below 0", 1395130,
         [](StyledBlendTest& t) { t.r_->shape_2.shape_type = 2; text(t.r_->shape_2.value_3, "-1"); }},
        {"conic of no distances", 1395137, [](StyledBlendTest& t) {
             t.r_->shape_1.shape_type = 1;
             text(t.r_->shape_1.value_1, "0");
             text(t.r_->shape_1.value_2, "0");
         }},
        {"three values, angle 9.9", 1395132,
         [](StyledBlendTest& t) { t.r_->shape_1.shape_type = 2; t.r_->shape_1.angle = 9.9; }},
        {"percentage 101", 1395131, [](StyledBlendTest& t) { t.r_->shape_1.shape_type = 3; t.r_->shape_1.percentage = 101; }},
        {"shape type 4", 1395137, [](StyledBlendTest& t) { t.r_->shape_2.shape_type = 4; }},
        {"shape text longer than its buffer", 1395137,
         [](StyledBlendTest& t) { std::memset(t.r_->shape_1.value_1, '1', ZY_STUDIO_TEXT_SIZE); }},
        {"shape text not a number", 670000, nullptr},  // the evaluation's own code, read below
        {"fifth string of a face", 1395123, [&](StyledBlendTest& t) { t.string_of(5, floor); }},
        {"fifth string empty", 1395122, [&](StyledBlendTest& t) { t.string_of(5, line); t.sizes_[4] = 0; }},
        {"offset 50.5", 1395133, [](StyledBlendTest& t) { t.r_->offsets[1] = 50.5; }},
        {"type 2 without fourth string", 1395159, [](StyledBlendTest& t) { t.r_->blend_type = 2; }},
        {"type 2 fourth string of a face", 1395160, [&](StyledBlendTest& t) { t.r_->blend_type = 2; t.string_of(4, wall); }},
        {"type 3", 1395139, [](StyledBlendTest& t) { t.r_->blend_type = 3; }},
        {"first option 3", 1395135, [](StyledBlendTest& t) { t.r_->options[0] = 3; }},
        {"fifth option 2 after options 1, 1", 1395136, [](StyledBlendTest& t) {
             t.r_->options[0] = t.r_->options[1] = 1;
             t.r_->options[4] = 2;
         }},
        {"sixth option 4", 1395140, [](StyledBlendTest& t) { t.r_->options[5] = 4; }},
        {"adjacent option 4", 1395135, [](StyledBlendTest& t) {
             t.r_->adjacent_blend_2 = t.base_;
             t.r_->adjacent_option_2 = 4;
         }},
        {"expression option 3", 1395156, [](StyledBlendTest& t) { t.r_->expression_option = 3; }},
        {"expression below 0", 1395157, [](StyledBlendTest& t) {
             t.r_->expression_option = 2;
             text(t.r_->expression, "-1");
         }},
        {"expression longer than its buffer", 1395157, [](StyledBlendTest& t) {
             t.r_->expression_option = 1;
             std::memset(t.r_->expression, '2', ZY_STUDIO_TEXT_SIZE);
         }},
        {"final option 4", 1395158, [](StyledBlendTest& t) { t.r_->final_option = 4; }},
        {"first shape value radius 0", 1395128, [](StyledBlendTest& t) { t.r_->shape_value_1.value_1 = 0; }},
        {"second shape value angle 91", 1395132, [](StyledBlendTest& t) {
             t.r_->shape_value_2.shape_type = 3;
             t.r_->shape_value_2.angle = 91;
         }},
        {"adjacent value 1.5", 1395168, [](StyledBlendTest& t) {
             t.r_->adjacent_blend_1 = t.base_;
             t.r_->adjacent_value_1 = 1.5;
         }},
        // Values that are no number fail their own field's check.
        {"tolerance NaN", 1395149, [](StyledBlendTest& t) { t.r_->tolerance_1 = std::nan(""); }},
        {"tolerance infinite", 1395149, [](StyledBlendTest& t) { t.r_->tolerance_2 = INFINITY; }},
        {"percentage NaN", 1395131,
         [](StyledBlendTest& t) { t.r_->shape_1.shape_type = 3; t.r_->shape_1.percentage = std::nan(""); }},
        {"three values, angle NaN", 1395132,
         [](StyledBlendTest& t) { t.r_->shape_2.shape_type = 2; t.r_->shape_2.angle = std::nan(""); }},
        {"first shape value radius NaN", 1395128, [](StyledBlendTest& t) { t.r_->shape_value_1.value_1 = std::nan(""); }},
        {"second shape value percentage NaN", 1395131, [](StyledBlendTest& t) {
             t.r_->shape_value_2.shape_type = 3;
             t.r_->shape_value_2.percentage = std::nan("");
         }},
        // Two faults: the earlier check decides.
        {"tolerance before walls", 1395149, [](StyledBlendTest& t) {
             t.r_->tolerance_1 = 0;
             t.r_->num_faces_1 = 0;
         }},
        {"walls before the type", 1395101, [](StyledBlendTest& t) {
             t.r_->blend_type = 9;
             t.r_->faces_2 = nullptr;
         }},
        {"final option before shape values", 1395158, [](StyledBlendTest& t) {
             t.r_->final_option = 0;
             t.r_->shape_value_1.shape_type = 9;
         }},
    };
    const int n = features(), marks = UNDO_QV_ask_number_of_marks(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        detach();
        ZY_STUDIO_free_styled_blend(&r_);
        ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&r_));
        walls(floor, wall);
        for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2})
            for (char* v : {s->value_1, s->value_2, s->value_3}) text(v, "5");
        int want = row.code;
        if (!row.spoil) {
            text(r_->shape_1.value_1, "no_such_name+1");
            double v = 0;
            want = EXP_ask_value_of_exp_str(part_, TRX::UString::FromUtf8("no_such_name+1"), &v);
            ASSERT_NE(0, want);
        } else {
            row.spoil(*this);
        }
        zy_tag_t f = 7;
        EXPECT_EQ(want, ZY_STUDIO_create_styled_blend(r_, &f));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(n, features());
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    }
    // Angle 10 passes where 9.9 does not: the shoulder 3 from the corner at
    // 10 degrees from the floor lies inside the corner, and the blend is made.
    detach();
    ZY_STUDIO_free_styled_blend(&r_);
    ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&r_));
    walls(floor, wall);
    r_->shape_1.shape_type = 2;
    text(r_->shape_1.value_1, "5");
    text(r_->shape_1.value_2, "5");
    text(r_->shape_1.value_3, "3");
    r_->shape_1.angle = 10;
    text(r_->shape_2.value_1, "5");
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
    EXPECT_EQ(875386, ZY_STUDIO_create_styled_blend(nullptr, &f));
}

// An edit refuses faces and curves made after the blend, in each place
// the record holds them; the same objects made before it pass.
TEST_F(StyledBlendTest, AnEditRefusesWhatIsNewerThanTheBlend) {
    const double a[3] = {5, 0, 10}, b[3] = {5, 20, 10};
    auto line = [&] {
        ZY_CURVE_line_t l = {{a[0], a[1], a[2]}, {b[0], b[1], b[2]}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    };
    const zy_tag_t old_line = line();
    walls(floor_face(), wall_face());
    for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) text(s->value_1, "5");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
    const zy_tag_t later = faces(body_of(block("5", "5", "5", 40, 0, 0)))[0];
    const zy_tag_t new_line = line();
    struct Row {
        const char* what;
        int code;
        int type;
        zy_tag_t wall_1, wall_2;
        int strings[5];  // 0 none, 1 the old line, 2 the new line
    } rows[] = {
        {"first wall", 1395100, 1, later, 0, {0, 0, 0, 0, 0}},
        {"second wall", 1395104, 1, 0, later, {0, 0, 0, 0, 0}},
        {"first string", 1395121, 1, 0, 0, {2, 0, 0, 0, 0}},
        {"second string", 1395110, 0, 0, 0, {0, 2, 1, 0, 0}},
        {"third string", 1395116, 0, 0, 0, {0, 1, 2, 0, 0}},
        {"fourth string", 1395161, 2, 0, 0, {0, 0, 0, 2, 0}},
        {"fifth string", 1395126, 1, 0, 0, {0, 0, 0, 0, 2}},
        {"all made before", 0, 1, 0, 0, {1, 0, 0, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        detach();
        walls(row.wall_1 ? row.wall_1 : floor_face(), row.wall_2 ? row.wall_2 : wall_face());
        r_->blend_type = row.type;
        for (int k = 0; k < 5; ++k)
            if (row.strings[k]) string_of(k + 1, row.strings[k] == 1 ? old_line : new_line);
        EXPECT_EQ(row.code, ZY_STUDIO_edit_styled_blend(r_, f));
    }
    EXPECT_EQ(1105005, ZY_STUDIO_edit_styled_blend(r_, base_)) << "no styled blend";
}

// A round fits the L's corner while its contacts stay on the walls: the
// floor reaches 15 from the wall and the wall 20 above the floor, so a
// radius of 14 is made and 16 or 50 (which would touch only the walls'
// surfaces carried on into the air) are refused with nothing made.  An
// edit that shortens the floor under a made round fails it at the update.
TEST_F(StyledBlendTest, ARoundLargerThanItsWallsIsRefused) {
    const struct Row {
        const char* radius;
        int code;
    } rows[] = {{"14", 0}, {"15.5", 875361}, {"50", 875361}};
    const int n = features();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radius);
        walls(floor_face(), wall_face());
        for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) {
            s->shape_type = 0;
            text(s->value_1, row.radius);
        }
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(row.code, ZY_STUDIO_create_styled_blend(r_, &f));
        EXPECT_EQ(row.code == 0, f != NULL_TAG);
        EXPECT_EQ(n + (row.code == 0 ? 1 : 0), features());
        if (row.code == 0) expect_contacts(f, 5 + std::atof(row.radius), 10 + std::atof(row.radius));
        if (f) {
            zy_list_p_t list = nullptr;
            ASSERT_EQ(0, ZY_MODL_create_list(&list));
            ASSERT_EQ(0, ZY_MODL_put_list_item(list, f));
            ASSERT_EQ(0, ZY_MODL_delete_feature(list));
            ZY_MODL_delete_list(&list);
        }
    }
    // A round of 12 made, then the floor shortened to 10 from the wall.
    walls(floor_face(), wall_face());
    for (ZY_STUDIO_blend_shape_t* s : {&r_->shape_1, &r_->shape_2}) text(s->value_1, "12");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_STUDIO_create_styled_blend(r_, &f));
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(5));
    int count = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(base_, &count, &exps));
    ASSERT_LE(1, count);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[0], &text));  // the block's length
    const std::string name = std::string(text).substr(0, std::string(text).find('='));
    ZY_free(text);
    ZY_free(exps);
    ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=15").c_str()));  // the floor now x 5..15
    EXPECT_EQ(875361, ZY_MODL_update());
    char* message = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_update_error_message(f, &message));
    ASSERT_NE(nullptr, message);
    EXPECT_NE(nullptr, std::strstr(message, "does not fit its walls")) << message;
    ZY_free(message);
    ZY_MODL_set_update_fail_option(0);
}

TEST_F(StyledBlendTest, FreeSetsThePointerToNullAndTakesANullOne) {
    Record* r = nullptr;
    ASSERT_EQ(0, ZY_STUDIO_init_styled_blend(&r));
    EXPECT_EQ(1, r->blend_type);
    EXPECT_STREQ("1.0", r->expression);
    EXPECT_EQ(3, r->final_option);
    EXPECT_EQ(0, ZY_STUDIO_free_styled_blend(&r));
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(0, ZY_STUDIO_free_styled_blend(&r));
    EXPECT_EQ(0, ZY_STUDIO_free_styled_blend(nullptr));
}

// Blends rolled along the edges their walls share, on a plain block.
class StyledSpineTest : public FeaturePartTest {
protected:
    void TearDown() override {
        ZY_MODL_set_update_fail_option(0);
        FeaturePartTest::TearDown();
    }
    // A round of radius 3 between the two walls' faces, rolled along the
    // edges they share, on the walls' inner sides (the block's edge rounded
    // off; on their outer sides it would touch only their surfaces carried
    // on past the block).
    zy_tag_t round(std::vector<zy_tag_t> a, std::vector<zy_tag_t> b, int* rc) {
        Record* r = nullptr;
        EXPECT_EQ(0, ZY_STUDIO_init_styled_blend(&r));
        r->faces_1 = a.data();
        r->num_faces_1 = int(a.size());
        r->faces_2 = b.data();
        r->num_faces_2 = int(b.size());
        r->wall_flag_1 = r->wall_flag_2 = true;
        for (ZY_STUDIO_blend_shape_t* s : {&r->shape_1, &r->shape_2}) {
            s->shape_type = 0;
            std::snprintf(s->value_1, ZY_STUDIO_TEXT_SIZE, "3");
        }
        zy_tag_t f = NULL_TAG;
        *rc = ZY_STUDIO_create_styled_blend(r, &f);
        r->faces_1 = r->faces_2 = nullptr;
        r->num_faces_1 = r->num_faces_2 = 0;
        ZY_STUDIO_free_styled_blend(&r);
        return f;
    }
    // The X extent of each face of the feature, ascending.
    static std::vector<std::pair<double, double>> spans(zy_tag_t feature) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &list));
        std::vector<std::pair<double, double>> out;
        for (zy_tag_t face : take_list(list)) {
            double b[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(face, b));
            out.emplace_back(b[0], b[3]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static void expect_spans(zy_tag_t feature, std::vector<std::pair<double, double>> want) {
        const std::vector<std::pair<double, double>> got = spans(feature);
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(want[i].first, got[i].first, 1e-3) << "face " << i;
            EXPECT_NEAR(want[i].second, got[i].second, 1e-3) << "face " << i;
        }
    }
};

// A slot upstream lengthened out through the side splits the side and the
// edge it shares with the top: the round runs along both pieces, as two
// faces, through undo, save and reopen, and is one again when the slot
// is shortened.
TEST_F(StyledSpineTest, ARoundAlongASplitEdgeRunsAlongEveryPiece) {
    const zy_tag_t body = body_of(block("100", "50", "20"));
    block("10", "slot_len=20", "5", 75, 15, 15, ZY_SIGN_SUBTRACT, body);
    int rc = -1;
    const zy_tag_t f = round({face_nearest(body, 50, 25, 20)}, {face_nearest(body, 50, 50, 10)}, &rc);
    ASSERT_EQ(0, rc);
    expect_spans(f, {{0, 100}});
    ASSERT_EQ(0, ZY_MODL_set_update_fail_option(5));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "slot", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("slot_len=70"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_spans(f, {{0, 75}, {85, 100}});
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "slot"));
    expect_spans(f, {{0, 100}});
    ASSERT_EQ(0, ZY_MODL_edit_exp("slot_len=70"));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (g->type == "STYLED_BLEND") again = g->Tag();
    ASSERT_NE(NULL_TAG, again);
    expect_spans(again, {{0, 75}, {85, 100}});
    ASSERT_EQ(0, ZY_MODL_edit_exp("slot_len=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_spans(again, {{0, 100}});
}

// Three blocks side by side make a spine of three edges; the walls are
// given in the order middle, first, last, and the round runs the whole
// length.
TEST_F(StyledSpineTest, ARoundRunsAlongEveryEdgeWhateverTheOrderOfItsWalls) {
    const zy_tag_t body = body_of(block("30", "50", "20"));
    block("30", "50", "20", 30, 0, 0, ZY_SIGN_UNITE, body);
    block("30", "50", "20", 60, 0, 0, ZY_SIGN_UNITE, body);
    std::vector<zy_tag_t> tops, sides;
    for (double x : {45.0, 15.0, 75.0}) {
        tops.push_back(face_nearest(body, x, 25, 20));
        sides.push_back(face_nearest(body, x, 50, 10));
    }
    ASSERT_NE(tops[0], tops[1]) << "the top is three faces";
    ASSERT_NE(tops[1], tops[2]);
    int rc = -1;
    const zy_tag_t f = round(tops, sides, &rc);
    ASSERT_EQ(0, rc);
    expect_spans(f, {{0, 90}});
}

}  // namespace zyt_studio_stybld_test
