// Drafting object records and the drafting module's internal services:
// association types and modifiers, the point an association designates
// (against analytic values, in a turned view too), drafting points at
// intersections, the inquiries over annotations that the host's testing
// surface makes (grouped lines, merged arcs, associations through drafting
// points, leaders old and new), what persists (save, reopen, an update
// that keeps an edge), the crosshatch file and the code table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "drf_code_table.h"
#include "host/annot/annot.h"
#include "host/topo/topo.h"
#include "near.h"
#include "part_fixture.h"
#include "temp_dir.h"
#include "topology.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_internal_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

class DrfTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double cx, double cy, double cz, double r, double a0, double a1) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, a0, a1, {cx, cy, cz}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // A cylinder's body: axis Z from the origin, height 20, diameter 10.
    zy_tag_t cylinder() {
        double o[3] = {0, 0, 0}, z[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, o, const_cast<char*>("20"), const_cast<char*>("10"), z, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
    // A model view turned 90 degrees about Z, shown alone in a layout.
    zy_tag_t turned_view() {
        const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
        zy_tag_t v = HOST_TEST_create_model_view(part_, "TURNED", rows);
        zy_tag_t l = HOST_TEST_create_layout(part_, "LT", {{v, {-32000, 32000, -32000, 32000}}});
        EXPECT_EQ(0, HOST_TEST_open_layout(l));
        return v;
    }
    std::string take_log() { return HOST_TEST_take_log(); }
    long start_blocks_ = 0;
};

// The record's fields as a vector, for comparing whole records.
std::vector<double> drf_position(zy_tag_t object, zy_tag_t view, int etype, int kind, int type, int mod) {
    double p[3] = {NAN, NAN, NAN};
    ZY_DRF__ask_position_on_object(object, view, etype, kind, type, mod, p);
    return {p[0], p[1], p[2]};
}

}  // namespace

// --- Records ------------------------------------------------------------------------

TEST_F(DrfTest, InitialisersFillTheDefaultsAndRefuseNullRecords) {
    ZY_DRF_object_s o;
    std::memset(&o, 0x5a, sizeof o);
    ASSERT_EQ(0, ZY_DRF_init_object_structure(&o));
    EXPECT_EQ(NULL_TAG, o.object_tag);
    EXPECT_EQ(NULL_TAG, o.object_view_tag);
    EXPECT_EQ(NULL_TAG, o.object2_tag);
    EXPECT_EQ(1, o.assoc_type);
    EXPECT_EQ(1, o.assoc_modifier);
    EXPECT_EQ(0.0, o.drawing_position[0]);
    EXPECT_EQ(0.0, o.drawing_position[1]);

    ZY_DRF_line_object_s l;
    std::memset(&l, 0x5a, sizeof l);
    ASSERT_EQ(0, ZY_DRF_init_line_object(&l));
    EXPECT_EQ(0, l.line_assoc_type);
    for (const ZY_DRF_object_s* p : {&l.object1, &l.object2}) {
        EXPECT_EQ(1, p->assoc_type);
        EXPECT_EQ(1, p->assoc_modifier);
        EXPECT_EQ(NULL_TAG, p->object_tag);
    }
    EXPECT_EQ(1105004, ZY_DRF_init_object_structure(nullptr));
    EXPECT_EQ(1105004, ZY_DRF_init_line_object(nullptr));
}

TEST_F(DrfTest, CastConvertsTypesAndModifiersByTheTable) {
    struct Row {
        int type, host_type;
    } const types[] = {{0, 0}, {1, 6}, {2, 8}, {3, 10}, {4, 7}, {5, 1}, {9, 11},
                       {6, 0}, {7, 0}, {8, 0}, {10, 0}, {11, 0}, {-1, 0}};
    for (const Row& r : types) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = 40123;
        o.object_view_tag = 40124;
        o.object2_tag = 40125;
        o.drawing_position[0] = 1.5;
        o.drawing_position[1] = -2.5;
        o.assoc_type = r.type;
        ANN_ASSOC_object_s* h = ZY_DRF__cast_zy_to_ann_object(&o);
        ASSERT_NE(nullptr, h);
        EXPECT_EQ(r.host_type, h->type) << r.type;
        EXPECT_EQ(40123u, h->object);
        EXPECT_EQ(40124u, h->view);
        EXPECT_EQ(40125u, h->object2);
        EXPECT_EQ(1.5, h->position[0]);
        EXPECT_EQ(-2.5, h->position[1]);
        EXPECT_EQ(0.0, h->position_z);
        EXPECT_EQ(0, h->modifier);  // modifier 1 becomes 0
        ZY_free(h);
    }
    for (int mod : {0, 2, 3, -5, 150}) {
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.assoc_modifier = mod;
        ANN_ASSOC_object_s* h = ZY_DRF__cast_zy_to_ann_object(&o);
        EXPECT_EQ(mod, h->modifier);
        ZY_free(h);
    }
    EXPECT_EQ(nullptr, ZY_DRF__cast_zy_to_ann_object(nullptr));
}

// --- Checks -------------------------------------------------------------------------

TEST_F(DrfTest, ModifierChecksByTypeObjectNumberAndKind) {
    struct Row {
        int which, kind, type, modifier;
        int want;  // the host modifier, or -code when it is refused, or 999 when nothing is written
    } const rows[] = {
        {0, 0, 1, 1, 0},        {0, 0, 1, 2, 100},       {0, 0, 1, 3, -1175014}, {1, 0, 1, 3, -1175015},
        {2, 0, 1, 3, -1175016}, {0, 0, 1, 0, -1175014},  {0, 0, 2, 77, 0},       {0, 0, 3, 40, 40},
        {0, 0, 3, 150, 100},    {0, 0, 3, -5, 0},        {0, 16, 3, 150, -1175014}, {1, 16, 3, -5, -1175015},
        {2, 16, 3, 101, -1175016}, {0, 16, 3, 100, 100}, {0, 0, 4, 3, 999},      {0, 0, 5, 3, 999},
        {0, 0, 0, 3, 999},      {0, 0, -1, 3, 999},
    };
    HOST_TEST_capture_log(1);
    for (const Row& r : rows) {
        take_log();
        int host = 999;
        ZY_DRF__check_assoc_modifier(r.which, r.kind, r.type, r.modifier, &host);
        std::string log = take_log();
        if (r.want < 0) {
            EXPECT_EQ(999, host) << r.type << "/" << r.modifier;
            EXPECT_NE(std::string::npos, log.find("failure " + std::to_string(-r.want))) << log;
        } else {
            EXPECT_EQ(r.want, host) << r.which << " " << r.kind << " " << r.type << " " << r.modifier;
            EXPECT_EQ(std::string::npos, log.find("failure")) << log;
        }
    }
    ZY_DRF__check_assoc_modifier(0, 0, 1, 1, nullptr);  // no crash
    HOST_TEST_capture_log(0);
}

TEST_F(DrfTest, TypeChecksOnALineAnArcACircularEdgeAndAPoint) {
    zy_tag_t ln = line(0, 0, 0, 10, 0, 0), ar = arc(0, 0, 0, 5, 0, kPi);
    std::vector<zy_tag_t> es = edges(cylinder());
    ASSERT_EQ(2u, es.size());
    double xyz[3] = {1, 2, 3};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &pt));
    struct Row {
        zy_tag_t object;
        int which, type;
        int want_code;  // 0 accepted
        int want_type;
    } const rows[] = {
        {ln, 0, 1, 0, 3},        {ln, 0, 4, 0, 3},        {ln, 0, 2, 1175011, 0}, {ln, 1, 3, 1175012, 0},
        {ln, 2, 2, 1175013, 0},  {ar, 0, 2, 0, 5},        {ar, 0, 3, 0, 5},       {ar, 0, 5, 1175011, 0},
        {ar, 1, 0, 1175012, 0},  {ar, 2, 9, 1175013, 0},  {ar, 0, 11, 1175011, 0}, {ar, 0, -1, 1175011, 0},
        {es[0], 0, 2, 0, 70},    {es[1], 1, 3, 0, 70},    {pt, 0, 1, 0, 2},       {pt, 0, 2, 1175011, 0},
        {ar, 0, 6, 1175011, 0},  {ar, 0, 7, 1175011, 0},  {ar, 0, 8, 1175011, 0},
    };
    HOST_TEST_capture_log(1);
    for (const Row& r : rows) {
        take_log();
        int type = -7, sub = -7;
        ZY_DRF__check_assoc_type(r.which, r.object, r.type, &type, &sub);
        std::string log = take_log();
        if (r.want_code) {
            EXPECT_EQ(-7, type) << r.type;
            EXPECT_NE(std::string::npos, log.find("failure " + std::to_string(r.want_code))) << r.type << log;
        } else {
            EXPECT_EQ(r.want_type, type) << r.type;
        }
    }
    // The not-an-arc messages differ from the bad-type ones.
    take_log();
    int t = 0, s = 0;
    ZY_DRF__check_assoc_type(1, ln, 2, &t, &s);
    EXPECT_NE(std::string::npos, take_log().find("The first object is not an arc."));
    ZY_DRF__check_assoc_type(2, ar, 5, &t, &s);
    EXPECT_NE(std::string::npos, take_log().find("The associativity type for second object is not valid."));
    HOST_TEST_capture_log(0);

    EXPECT_TRUE(ZY_DRF__is_valid_arc(ar, 5));
    EXPECT_FALSE(ZY_DRF__is_valid_arc(ln, 3));
    EXPECT_TRUE(ZY_DRF__is_valid_arc(es[0], 70));
    EXPECT_FALSE(ZY_DRF__is_valid_arc(ln, 70));
    EXPECT_FALSE(ZY_DRF__is_valid_arc(NULL_TAG, 70));
}

TEST_F(DrfTest, ViewsAreChosenAndMustBeShown) {
    zy_tag_t v = NULL_TAG;
    ZY_DRF__validate_object_view_id(NULL_TAG, &v);
    zy_tag_t top = HOST_TEST_layout_work_view(objects_of_type(61).front());
    EXPECT_NE(NULL_TAG, v);
    EXPECT_EQ(top, v);
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t hidden = HOST_TEST_create_model_view(part_, "HIDDEN", rows);
    HOST_TEST_capture_log(1);
    zy_tag_t w = hidden;
    ZY_DRF__validate_object_view_id(NULL_TAG, &w);
    EXPECT_EQ(hidden, w);
    EXPECT_NE(std::string::npos, take_log().find("failure 1175017"));
    ZY_DRF__validate_object_view_id(NULL_TAG, nullptr);  // no crash
    double p[3] = {7, 7, 7};
    ZY_DRF__ask_position_on_object(line(0, 0, 0, 1, 0, 0), hidden, 3, 0, 1, 0, p);
    EXPECT_EQ(7, p[0]);
    EXPECT_NE(std::string::npos, take_log().find("failure 1175017"));
    HOST_TEST_capture_log(0);
    // A drawing's own view.
    zy_tag_t d = HOST_TEST_create_drawing(part_, "SHEET1");
    zy_tag_t dv = NULL_TAG;
    ZY_DRF__validate_object_view_id(d, &dv);
    EXPECT_NE(NULL_TAG, dv);
    EXPECT_NE(top, dv);
    // A view of a part that is not displayed is not on the screen.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    HOST_TEST_capture_log(1);
    take_log();
    zy_tag_t old_top = top;
    ZY_DRF__validate_object_view_id(NULL_TAG, &old_top);
    EXPECT_NE(std::string::npos, take_log().find("failure 1175017"));
    HOST_TEST_capture_log(0);
}

TEST_F(DrfTest, AnnotationsBeyondTheLayersCountsAreRefused) {
    HOST_TEST_annotation_s a;
    a.leaders.resize(ANN_max_leaders + 1);
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_annotation(part_, a));
    HOST_TEST_annotation_s b;
    b.lines.resize(ANN_max_blocks + 1);
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_annotation(part_, b));
    HOST_TEST_annotation_s c;
    c.arcs.resize(1);
    c.arcs[0].records.resize(ANN_max_block_records + 1);
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_annotation(part_, c));
    HOST_TEST_annotation_s d;
    d.type = 70;
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_annotation(part_, d));
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_annotation(NULL_TAG, HOST_TEST_annotation_s()));
    EXPECT_TRUE(objects_of_type(25).empty());
}

// --- Positions ------------------------------------------------------------------------

TEST_F(DrfTest, PositionsMatchAnalyticValues) {
    zy_tag_t ln = line(1, 2, 3, 11, 2, 3);
    zy_tag_t quarter = arc(1, 2, 3, 10, 0, kPi / 2);
    const double c22 = 10 * std::cos(kPi / 8), s22 = 10 * std::sin(kPi / 8);
    near::expect_near({1, 2, 3}, drf_position(ln, NULL_TAG, 3, 0, 1, 0), 1e-9);
    near::expect_near({11, 2, 3}, drf_position(ln, NULL_TAG, 3, 0, 1, 100), 1e-9);
    near::expect_near({11, 2, 3}, drf_position(ln, NULL_TAG, 3, 0, 1, 7), 1e-9);  // any non-zero: the last end
    near::expect_near({1, 2, 3}, drf_position(quarter, NULL_TAG, 5, 0, 2, 0), 1e-9);
    near::expect_near({1 + c22, 2 + s22, 3}, drf_position(quarter, NULL_TAG, 5, 0, 3, 25), 1e-9);
    near::expect_near({11, 2, 3}, drf_position(quarter, NULL_TAG, 5, 0, 1, 0), 1e-9);  // an arc's end
    // The same in a view turned 90 degrees: x' = y, y' = -x.
    zy_tag_t v = turned_view();
    near::expect_near({2 + s22, -(1 + c22), 3}, drf_position(quarter, v, 5, 0, 3, 25), 1e-9);
    near::expect_near({2, -1, 3}, drf_position(quarter, v, 5, 0, 2, 0), 1e-9);
    // An edge's centre: the cylinder's circles at z 0 and 20.
    std::vector<zy_tag_t> es = edges(cylinder());
    ASSERT_EQ(2u, es.size());
    std::vector<double> c0 = drf_position(es[0], NULL_TAG, 70, 0, 2, 0), c1 = drf_position(es[1], NULL_TAG, 70, 0, 2, 0);
    EXPECT_NEAR(0, c0[0], 1e-9);
    EXPECT_NEAR(0, c0[1], 1e-9);
    EXPECT_NEAR(20, std::fabs(c0[2] - c1[2]), 1e-9);
    // Ends of a line, rotated by a matrix or mapped into a view.
    const double turn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    double p[3];
    ZY_DRF__ask_position_on_line(ln, NULL_TAG, 2, const_cast<double*>(turn), p);
    near::expect_near({2, -11, 3}, {p[0], p[1], p[2]}, 1e-9);
    ZY_DRF__ask_position_on_line(ln, NULL_TAG, 1, const_cast<double*>(turn), p);
    near::expect_near({2, -1, 3}, {p[0], p[1], p[2]}, 1e-9);
    // A NaN-free failure: a non-curve leaves the output unwritten.
    double q[3] = {5, 5, 5};
    ZY_DRF__ask_position_on_object(part_, NULL_TAG, 0, 0, 1, 0, q);
    EXPECT_EQ(5, q[0]);
    ZY_DRF__ask_position_on_line(ln, NULL_TAG, 1, nullptr, q);
    EXPECT_EQ(5, q[0]);
}

TEST_F(DrfTest, IntersectionMakesADraftingPointNearestThePick) {
    zy_tag_t ln = line(-20, 0, 0, 20, 0, 0), circle = arc(0, 0, 0, 10, 0, 2 * kPi);
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = ln;
    o.object2_tag = circle;
    o.assoc_type = ZY_DRF_ASSOC_INTERSECTION;
    o.drawing_position[0] = 8;
    o.drawing_position[1] = 1;
    zy_tag_t dp = ZY_DRF__create_drf_point(&o);
    ASSERT_NE(NULL_TAG, dp);
    near::expect_near({10, 0, 0}, drf_position(dp, NULL_TAG, 37, 37, 1, 0), 1e-7);
    o.drawing_position[0] = -3;
    zy_tag_t dp2 = ZY_DRF__create_drf_point(&o);
    near::expect_near({-10, 0, 0}, drf_position(dp2, NULL_TAG, 37, 37, 1, 0), 1e-7);
    // Curves that meet only as seen: a line above the circle's plane, in TOP.
    zy_tag_t high = line(0, -20, 5, 0, 20, 5);
    o.object_tag = high;
    o.drawing_position[0] = 0;
    o.drawing_position[1] = 9;
    zy_tag_t dp3 = ZY_DRF__create_drf_point(&o);
    ASSERT_NE(NULL_TAG, dp3);
    near::expect_near({0, 10, 5}, drf_position(dp3, NULL_TAG, 37, 37, 1, 0), 1e-7);

    size_t points = objects_of_type(37).size();
    // Other types make no drafting point; neither do curves that do not meet
    // nor a NaN pick.
    for (int type : {0, 1, 2, 3, 5, 9, 10}) {
        o.assoc_type = type;
        EXPECT_EQ(NULL_TAG, ZY_DRF__create_drf_point(&o)) << type;
    }
    o.assoc_type = ZY_DRF_ASSOC_INTERSECTION;
    o.object_tag = line(30, 30, 0, 40, 30, 0);
    EXPECT_EQ(NULL_TAG, ZY_DRF__create_drf_point(&o));
    o.object_tag = ln;
    o.drawing_position[0] = NAN;
    EXPECT_EQ(NULL_TAG, ZY_DRF__create_drf_point(&o));
    EXPECT_EQ(NULL_TAG, ZY_DRF__create_drf_point(nullptr));
    EXPECT_EQ(points, objects_of_type(37).size());
}

// --- Inquiries over annotations -----------------------------------------------------------

TEST_F(DrfTest, LinesGroupRestartAndSkipBlocksBeyondTheCount) {
    HOST_TEST_annotation_s a;
    a.type = 26;
    auto block = [](int number, int key, double x, std::vector<int> records = {}) {
        HOST_TEST_line_block_s b;
        b.number = number;
        b.group_key = key;
        b.kind = 3;
        b.segment[0] = x;
        b.segment[3] = x + 1;
        b.records = records;
        return b;
    };
    a.lines = {block(1, 5, 0, {1, 2}), block(1, 5, 10), block(2, 6, 20), block(2, 6, 21), block(2, 6, 22),
               block(7, 6, 99)};  // three line records: the block numbered 7 lies beyond them
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ASSERT_NE(NULL_TAG, ann);
    ZY_DRF_line_info_s* lines = nullptr;
    ASSERT_EQ(3, ZY_DRF__ask_line_subentity(ann, &lines));
    ASSERT_NE(nullptr, lines);
    EXPECT_EQ(0, lines[2].num_segments);
    EXPECT_EQ(nullptr, lines[2].segments);
    EXPECT_EQ(2, lines[0].num_segments);
    EXPECT_EQ(0, lines[0].segments[0][0]);
    EXPECT_EQ(10, lines[0].segments[1][0]);
    EXPECT_EQ(11, lines[0].segments[1][3]);
    EXPECT_EQ(3, lines[0].block_kind);
    EXPECT_EQ(0, lines[0].num_component_data);  // the last block's records
    EXPECT_EQ(3, lines[1].num_segments);
    EXPECT_EQ(22, lines[1].segments[2][0]);
    for (int i = 0; i < 3; ++i) {
        ZY_free(lines[i].segments);
        ZY_free(lines[i].component_data);
    }
    ZY_free(lines);

    // A block that starts a new group on a line with a table starts it afresh.
    HOST_TEST_annotation_s b;
    b.type = 25;
    b.lines = {block(1, 5, 0), block(1, 5, 1), block(1, 8, 50, {4})};
    zy_tag_t ann2 = HOST_TEST_create_annotation(part_, b);
    ASSERT_EQ(1, ZY_DRF__ask_line_subentity(ann2, &lines));
    EXPECT_EQ(1, lines[0].num_segments);
    EXPECT_EQ(50, lines[0].segments[0][0]);
    EXPECT_EQ(0, lines[0].segments[1][0]);
    ASSERT_EQ(1, lines[0].num_component_data);
    EXPECT_EQ(4, lines[0].component_data[0].data_kind);
    EXPECT_EQ(14, lines[0].component_data[0].color);
    ZY_free(lines[0].segments);
    ZY_free(lines[0].component_data);
    ZY_free(lines);

    // No lines: 0 and NULL.
    HOST_TEST_annotation_s empty;
    zy_tag_t ann3 = HOST_TEST_create_annotation(part_, empty);
    lines = reinterpret_cast<ZY_DRF_line_info_s*>(0x1);
    EXPECT_EQ(0, ZY_DRF__ask_line_subentity(ann3, &lines));
    EXPECT_EQ(nullptr, lines);

    // A dimension's line info: lines and associations together; other objects give 0.
    ZY_DRF_dim_line_info_s* info = nullptr;
    ASSERT_EQ(3, ZY_DRF__ask_dim_line_info(ann, &info));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(0, info->num_assoc);
    for (int i = 0; i < 3; ++i) {
        ZY_free(info->lines[i].segments);
        ZY_free(info->lines[i].component_data);
    }
    ZY_free(info->lines);
    ZY_free(info);
    info = nullptr;
    EXPECT_EQ(0, ZY_DRF__ask_dim_line_info(ann2, &info));
    EXPECT_EQ(nullptr, info);
}

TEST_F(DrfTest, ArcPiecesMergeTheirRanges) {
    HOST_TEST_annotation_s a;
    auto piece = [](int number, int key, double s, double e) {
        HOST_TEST_arc_block_s b;
        b.number = number;
        b.group_key = key;
        b.block_id = 10 + number;
        b.kind = 1;
        b.center[0] = number;
        b.radius = 4;
        b.start_angle = s;
        b.end_angle = e;
        return b;
    };
    a.arcs = {piece(1, 3, 0, 1), piece(1, 3, 0.5, 2), piece(1, 3, -0.5, 0.2), piece(2, 4, 1, 1.5)};
    a.assocs.resize(1);
    a.assocs[0].object = line(0, 0, 0, 1, 1, 0);
    a.assocs[0].type = 6;
    a.assocs[0].modifier = 100;
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ZY_DRF_arc_info_s* arcs = nullptr;
    ASSERT_EQ(2, ZY_DRF__ask_arc_info(ann, &arcs));
    EXPECT_EQ(-0.5, arcs[0].start_angle);
    EXPECT_EQ(2, arcs[0].end_angle);
    EXPECT_EQ(11, arcs[0].block_id);
    EXPECT_EQ(4, arcs[0].radius);
    EXPECT_EQ(1, arcs[1].start_angle);
    EXPECT_EQ(1.5, arcs[1].end_angle);
    ASSERT_EQ(1, arcs[0].num_assoc);
    EXPECT_EQ(a.assocs[0].object, arcs[0].assoc_info[0].object_tag);
    EXPECT_EQ(6, arcs[0].assoc_info[0].assoc_type);
    EXPECT_EQ(100, arcs[0].assoc_info[0].assoc_modifier);
    EXPECT_EQ(0, arcs[1].num_assoc);
    ZY_free(arcs[0].assoc_info);
    ZY_free(arcs);
    // An annotation without arcs.
    HOST_TEST_annotation_s none;
    arcs = reinterpret_cast<ZY_DRF_arc_info_s*>(0x1);
    EXPECT_EQ(0, ZY_DRF__ask_arc_info(HOST_TEST_create_annotation(part_, none), &arcs));
    EXPECT_EQ(nullptr, arcs);
}

TEST_F(DrfTest, AssociationsThroughDraftingPointsAndEmptyOnes) {
    zy_tag_t l1 = line(0, 0, 0, 1, 0, 0), l2 = line(0, 0, 0, 0, 1, 0), l3 = line(0, 0, 0, 0, 0, 1);
    HOST_TEST_assoc_s d1, d2;
    d1.object = l2;
    d1.type = 1;
    d1.modifier = 0;
    d2.object = l3;
    d2.type = 6;
    d2.modifier = 100;
    const double at[3] = {4, 5, 6};
    zy_tag_t dp = HOST_TEST_create_drafting_point(part_, {d1, d2}, 100, at);
    ASSERT_NE(NULL_TAG, dp);
    HOST_TEST_annotation_s a;
    a.assocs.resize(3);
    a.assocs[0].object = l1;
    a.assocs[0].type = 6;
    a.assocs[2].object = dp;
    a.assocs[2].type = 7;
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ZY_DRF_assoc_info_s* info = nullptr;
    ASSERT_EQ(4, ZY_DRF__ask_assoc_info(ann, &info));
    EXPECT_EQ(l1, info[0].object_tag);
    EXPECT_EQ(6, info[0].assoc_type);
    EXPECT_EQ(0u, info[1].object_tag);  // the empty association: zeros
    EXPECT_EQ(0, info[1].assoc_type);
    EXPECT_EQ(0, info[1].assoc_modifier);
    EXPECT_EQ(l2, info[2].object_tag);
    EXPECT_EQ(2, info[2].assoc_modifier);  // the point's own record has a modifier
    EXPECT_EQ(l3, info[3].object_tag);
    EXPECT_EQ(100, info[3].assoc_modifier);
    ZY_free(info);
    // The drafting point's position: its point.
    near::expect_near({4, 5, 6}, drf_position(dp, NULL_TAG, 37, 37, 1, 0), 1e-12);
    // Without associations: 0, the array unwritten.
    HOST_TEST_annotation_s none;
    info = reinterpret_cast<ZY_DRF_assoc_info_s*>(0x1);
    EXPECT_EQ(0, ZY_DRF__ask_assoc_info(HOST_TEST_create_annotation(part_, none), &info));
    EXPECT_EQ(reinterpret_cast<ZY_DRF_assoc_info_s*>(0x1), info);
}

TEST_F(DrfTest, NewerAssociativitiesGiveTheObjectAtThisLevel) {
    zy_tag_t l1 = line(0, 0, 0, 1, 0, 0), l2 = line(0, 0, 0, 0, 1, 0);
    HOST_TEST_annotation_s a;
    a.assocs.resize(1);
    a.assocs[0].object = l1;
    a.assocs[0].type = 6;
    a.associativity_objects = {l2};
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ZY_DRF_assoc_info_s* info = nullptr;
    ASSERT_EQ(1, ZY_DRF__ask_assoc_info(ann, &info));
    EXPECT_EQ(l2, info[0].object_tag);
    ZY_free(info);
}

TEST_F(DrfTest, NineLeadersFromTheParameters) {
    HOST_TEST_annotation_s a;
    a.subtype = 2;  // a label
    a.ints = {0, 0, 0, 0, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    int n = -1;
    ZY_DRF_leader_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(ann, &n, &info));
    EXPECT_EQ(9, n);
    ASSERT_NE(nullptr, info);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(i + 1, info->leader_type[i]);
    EXPECT_EQ(0, info->num_lines);
    EXPECT_EQ(nullptr, info->lines);
    EXPECT_EQ(0, ZY_DRF__free_leader(&info));
    // A leader count beyond the parameters given: the types present, zeros after.
    a.ints = {0, 0, 0, 0, 0, 0, 100000, 3};
    zy_tag_t many = HOST_TEST_create_annotation(part_, a);
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(many, &n, &info));
    EXPECT_EQ(ANN_max_leaders, n);
    EXPECT_EQ(3, info->leader_type[0]);
    EXPECT_EQ(0, info->leader_type[1]);
    ZY_DRF__free_leader(&info);
    // No leaders: 0 and the record unwritten; a subtype without leaders.
    a.ints = {0, 0, 0, 0, 0, 0, 0};
    info = nullptr;
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(HOST_TEST_create_annotation(part_, a), &n, &info));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, info);
    a.subtype = 6;
    a.ints = {0, 0, 0, 0, 0, 0, 3};
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(HOST_TEST_create_annotation(part_, a), &n, &info));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1175001, ZY_DRF__ask_leader_info(ann, nullptr, &info));
    EXPECT_EQ(1175001, ZY_DRF__ask_leader_info(ann, &n, nullptr));
    EXPECT_EQ(0, ZY_DRF__free_leader(nullptr));
}

TEST_F(DrfTest, LeaderTypeOfAGdtSymbol) {
    HOST_TEST_annotation_s a;
    a.subtype = 4;
    a.ints = {0, 0, 0, 0, 0, 3};
    zy_tag_t gdt = HOST_TEST_create_annotation(part_, a);
    a.ints = {0, 0, 0, 0, 0, 9};
    zy_tag_t other = HOST_TEST_create_annotation(part_, a);
    a.subtype = 2;
    zy_tag_t label = HOST_TEST_create_annotation(part_, a);
    int t = 0;
    EXPECT_EQ(0, ZY_DRF__ask_leader_type(gdt, &t));
    EXPECT_EQ(3, t);
    EXPECT_EQ(0, ZY_DRF__ask_leader_type(other, &t));
    EXPECT_EQ(1, t);
    EXPECT_EQ(1175070, ZY_DRF__ask_leader_type(label, &t));
    EXPECT_EQ(1175063, ZY_DRF__ask_leader_type(NULL_TAG, &t));
    EXPECT_EQ(1175001, ZY_DRF__ask_leader_type(gdt, nullptr));
    EXPECT_NE(0, ZY_DRF__ask_leader_type(part_, &t));
}

TEST_F(DrfTest, NewStyleLeadersGiveTheirLines) {
    HOST_TEST_annotation_s a;
    a.subtype = 2;
    a.new_leaders = true;
    a.ints = {0, 0, 0, 0, 0, 0, 5, 2, 2, 2, 2, 2};  // ignored: the leaders are objects
    HOST_TEST_leader_s p1, p2, ext, other;
    p1.points = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    p1.end_segment = true;
    p2.points = {0, 0, 0, 1, 0, 0, 5, 5, 0, 6, 6, 0};
    p2.end_segment = true;  // the same end segment: collected once
    ext.kind = 2;
    ext.components = {1, 2, 3, 4, 5, 6};
    other.kind = 3;
    a.leaders = {p1, p2, ext, other};
    // The annotation's plane turned 90 degrees: points map x' = y, y' = -x.
    const double turn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::memcpy(a.matrix, turn, sizeof turn);
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    int n = 0;
    ZY_DRF_leader_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(ann, &n, &info));
    EXPECT_EQ(4, n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(1, info->leader_type[i]);
    ASSERT_EQ(5, info->num_lines);  // 4 leaders + 1 end segment
    ZY_DRF_line_info_s* l = info->lines;
    auto seg = [](const double* s) { return std::vector<double>(s, s + 6); };
    near::expect_near({0, 0, 0, 0, -1, 0}, seg(l[0].segments[0]), 1e-12);
    ASSERT_EQ(2, l[1].num_segments);  // last segment first, from its second point
    near::expect_near({1, -1, 0, 0, -1, 0}, seg(l[1].segments[0]), 1e-12);
    near::expect_near({0, -1, 0, 0, 0, 0}, seg(l[1].segments[1]), 1e-12);
    EXPECT_EQ(3, l[2].num_segments);
    near::expect_near({5, -4, 6, 2, -1, 3}, seg(l[3].segments[0]), 1e-12);
    EXPECT_EQ(0, l[4].num_segments);  // the other kind takes no record
    EXPECT_EQ(nullptr, l[4].segments);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i < 4 ? 1 : 0, l[i].block_kind);
    for (int i = 0; i < info->num_lines; ++i) ZY_free(l[i].segments);
    ZY_free(l);
    ZY_DRF__free_leader(&info);
}

// --- Persistence -------------------------------------------------------------------------

TEST_F(DrfTest, ReopenKeepsAssociationsShapesAndDraftingPoints) {
    zy_tag_t l1 = line(0, 0, 0, 1, 0, 0);
    HOST_TEST_assoc_s d1;
    d1.object = l1;
    d1.type = 6;
    d1.modifier = 100;
    const double at[3] = {1, 2, 3};
    zy_tag_t dp = HOST_TEST_create_drafting_point(part_, {d1}, 0, at);
    HOST_TEST_annotation_s a;
    a.type = 26;
    a.texts = {"12.5", "second"};
    a.assocs.resize(2);
    a.assocs[0].object = l1;
    a.assocs[0].type = 6;
    a.assocs[1].object = dp;
    a.assocs[1].type = 7;
    HOST_TEST_line_block_s b;
    b.segment[5] = 9;
    b.records = {2};
    a.lines = {b};
    HOST_TEST_arc_block_s c;
    c.radius = 3;
    c.end_angle = 1;
    a.arcs = {c};
    ASSERT_NE(NULL_TAG, HOST_TEST_create_annotation(part_, a));
    ASSERT_NE(NULL_TAG, reopen());

    std::vector<tag_t> anns = objects_of_type(26), lines = objects_of_type(3), dps = objects_of_type(37);
    ASSERT_EQ(1u, anns.size());
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, dps.size());
    ZY_DRF_assoc_info_s* info = nullptr;
    ASSERT_EQ(2, ZY_DRF__ask_assoc_info(anns[0], &info));
    EXPECT_EQ(lines[0], info[0].object_tag);
    EXPECT_EQ(lines[0], info[1].object_tag);  // through the drafting point
    EXPECT_EQ(100, info[1].assoc_modifier);
    ZY_free(info);
    near::expect_near({1, 2, 3}, drf_position(dps[0], NULL_TAG, 37, 37, 1, 0), 1e-12);
    ZY_DRF_dim_line_info_s* dim = nullptr;
    ASSERT_EQ(1, ZY_DRF__ask_dim_line_info(anns[0], &dim));
    EXPECT_EQ(9, dim->lines[0].segments[0][5]);
    ASSERT_EQ(1, dim->lines[0].num_component_data);
    EXPECT_EQ(12, dim->lines[0].component_data[0].color);
    ZY_free(dim->lines[0].segments);
    ZY_free(dim->lines[0].component_data);
    ZY_free(dim->lines);
    ZY_free(dim->assoc_info);
    ZY_free(dim);
    ZY_DRF_arc_info_s* arcs = nullptr;
    ASSERT_EQ(1, ZY_DRF__ask_arc_info(anns[0], &arcs));
    EXPECT_EQ(3, arcs[0].radius);
    EXPECT_EQ(1, arcs[0].end_angle);
    ZY_free(arcs[0].assoc_info);
    ZY_free(arcs);
    const auto* stored = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(anns[0]));
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ((std::vector<std::string>{"12.5", "second"}), stored->texts);
    EXPECT_NE(NULL_TAG, stored->matrix);
}

TEST_F(DrfTest, AnEdgeAssociationFollowsItsEdgeAcrossAnUpdateAndReopen) {
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("len=100"), const_cast<char*>("50"), const_cast<char*>("20")};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    std::vector<zy_tag_t> es = edges(body);
    ASSERT_FALSE(es.empty());
    zy_tag_t edge = es[3];
    std::string name = TOPO_ask_name(edge);
    HOST_TEST_annotation_s a;
    a.assocs.resize(1);
    a.assocs[0].object = edge;
    a.assocs[0].type = 6;
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_DRF_assoc_info_s* info = nullptr;
    ASSERT_EQ(1, ZY_DRF__ask_assoc_info(ann, &info));
    EXPECT_EQ(edge, info[0].object_tag);
    ZY_free(info);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = objects_of_type(25).front();
    ASSERT_EQ(1, ZY_DRF__ask_assoc_info(again, &info));
    ASSERT_NE(NULL_TAG, info[0].object_tag);
    EXPECT_EQ(name, TOPO_ask_name(info[0].object_tag));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(info[0].object_tag, &type, &subtype));
    EXPECT_EQ(70, type);
    EXPECT_EQ(3, subtype);
    ZY_free(info);
}

TEST_F(DrfTest, UndoTakesBackAnnotationsAndSettings) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "drafting", &mark));
    HOST_TEST_annotation_s a;
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "other.chx", 2));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "drafting"));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(ann));
    EXPECT_EQ("xhatch.chx", ANN_ask_settings(part_).hatch_file);
    ZY_UNDO_delete_all_marks();
}

// --- Creation data and the crosshatch file ----------------------------------------------------

TEST_F(DrfTest, CreationReadiesTheTemporaryDataAndReadsTheShippedCrosshatchFile) {
    double m[9] = {};
    ZY_DRF__create_drf_init(26, 1, m);
    EXPECT_EQ((std::pair<int, int>{26, 1}), HOST_TEST_annotation_temp_type());
    EXPECT_EQ(1, m[0]);  // the work view TOP: the absolute frame
    EXPECT_TRUE(HOST_TEST_loaded_hatch_materials().empty());
    ZY_DRF__create_drf_init(25, 6, m);
    auto loaded = HOST_TEST_loaded_hatch_materials();
    ASSERT_GE(loaded.size(), 3u);
    EXPECT_EQ("iron", loaded[0].first);
    EXPECT_EQ(1, loaded[0].second);
    EXPECT_EQ("steel", loaded[1].first);
    // A count in the settings reads that many.
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "xhatch.chx", 2));
    ZY_DRF__create_drf_init(25, 6, m);
    EXPECT_EQ(2u, HOST_TEST_loaded_hatch_materials().size());
    // The work view's orientation is the matrix.
    turned_view();
    ZY_DRF__create_drf_init(25, 2, m);
    near::expect_near({0, 1, 0, -1, 0, 0, 0, 0, 1}, near::v(m, 9), 1e-12);
    ZY_DRF__create_drf_init(25, 2, nullptr);  // no crash
}

TEST_F(DrfTest, HostileCrosshatchNamesAreNotFound) {
    zytest::TempDir dir("zy_drf_hatch");
    ASSERT_TRUE(dir.ok());
    {
        std::ofstream(dir.file("good.chx")) << "material x\nfamily 0 1 0\nend\n";
    }
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", dir.path().c_str());
    const std::string abs = dir.file("good.chx");
    const std::string names[] = {abs, "../" + std::string("zy_drf_hatch/good.chx"), "sub/../good.chx", "..",
                                 std::string(300, 'a'), ".", "", "good.chx/", "go\nod.chx", "/etc/passwd",
                                 "missing.chx"};
    HOST_TEST_capture_log(1);
    for (const std::string& n : names) {
        ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, n.c_str(), 0));
        take_log();
        double m[9] = {7};
        ZY_DRF__create_drf_init(25, 6, m);
        EXPECT_EQ(7, m[0]) << n;
        std::string log = take_log();
        EXPECT_NE(std::string::npos, log.find("failure 1175056: The cross hatching file is not found.")) << n << log;
    }
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "good.chx", 0));
    double m[9] = {7};
    ZY_DRF__create_drf_init(25, 6, m);
    EXPECT_EQ(1, m[0]);
    EXPECT_EQ(1u, HOST_TEST_loaded_hatch_materials().size());
    // The shipped folder is not searched while the setting names folders.
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "xhatch.chx", 0));
    take_log();
    ZY_DRF__create_drf_init(25, 6, m);
    EXPECT_NE(std::string::npos, take_log().find("failure 1175056"));
    HOST_TEST_capture_log(0);
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

TEST_F(DrfTest, MalformedCrosshatchFilesAreRefused) {
    zytest::TempDir dir("zy_drf_bad_hatch");
    ASSERT_TRUE(dir.ok());
    const char* const bad[] = {
        "",                                                  // no materials
        "material a\nfamily 0 1 0\n",                        // not ended
        "material a\nend\n",                                 // no families
        "family 0 1 0\n",                                    // outside a material
        "material a\nfamily 0 0 0\nend\n",                   // spacing 0
        "material a\nfamily 0 -1 0\nend\n",                  // negative spacing
        "material a\nfamily nan 1 0\nend\n",                 // not finite
        "material a\nfamily 0 1\nend\n",                     // a value missing
        "material a\nfamily 0 1 0 9\nend\n",                 // text after
        "material abcdefghijklmnopqrstuvwxyz012345\nfamily 0 1 0\nend\n",  // name of 31
        "material\nfamily 0 1 0\nend\n",                     // no name
        "material a\nmaterial b\nend\n",                     // nested
        "colour red\n",                                      // unknown keyword
    };
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", dir.path().c_str());
    HOST_TEST_capture_log(1);
    int i = 0;
    for (const char* text : bad) {
        std::string name = "bad" + std::to_string(i++) + ".chx";
        {
            std::ofstream(dir.file(name)) << text;
        }
        ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, name.c_str(), 0));
        take_log();
        double m[9] = {7};
        ZY_DRF__create_drf_init(25, 6, m);
        EXPECT_EQ(7, m[0]) << text;
        EXPECT_NE(std::string::npos, take_log().find("failure 1175094")) << text;
    }
    // Too many families, an over-long line.
    std::string many = "material a\n";
    for (int k = 0; k <= ANN_hatch_max_families; ++k) many += "family 0 1 0\n";
    many += "end\n";
    for (const std::string& text : {many, "# " + std::string(300, 'x') + "\nmaterial a\nfamily 0 1 0\nend\n"}) {
        std::ofstream(dir.file("big.chx")) << text;
        ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "big.chx", 0));
        take_log();
        double m[9] = {7};
        ZY_DRF__create_drf_init(25, 6, m);
        EXPECT_NE(std::string::npos, take_log().find("failure 1175094"));
    }
    // A maximal name of 30 characters and comments are fine.
    std::ofstream(dir.file("ok.chx")) << "# c\n\nmaterial abcdefghijklmnopqrstuvwxyz0123\n  family -30 2.5 0.5\nend\n";
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "ok.chx", 0));
    double m[9] = {7};
    ZY_DRF__create_drf_init(25, 6, m);
    ASSERT_EQ(1u, HOST_TEST_loaded_hatch_materials().size());
    HOST_TEST_capture_log(0);
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

// --- Hostile input and the code table ------------------------------------------------------

TEST_F(DrfTest, HostileTagsGiveNothingAndLeakNothing) {
    zy_tag_t ln = line(0, 0, 0, 1, 0, 0), gone = line(0, 0, 0, 2, 0, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    HOST_TEST_annotation_s a;
    HOST_TEST_line_block_s b;
    a.lines = {b};
    a.subtype = 2;
    a.ints = {0, 0, 0, 0, 0, 0, 2, 1, 1};
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ASSERT_EQ(0, ZY_OBJ_delete_object(ann));
    for (zy_tag_t t : {NULL_TAG, gone, ann, ln, part_, zy_tag_t(7), zy_tag_t(0xfffffff0u)}) {
        ZY_DRF_line_info_s* lines = nullptr;
        ZY_DRF_arc_info_s* arcs = nullptr;
        ZY_DRF_assoc_info_s* assoc = nullptr;
        ZY_DRF_dim_line_info_s* dim = nullptr;
        ZY_DRF_leader_info_s* leader = nullptr;
        int n = -1, lt = -1;
        EXPECT_EQ(0, ZY_DRF__ask_line_subentity(t, &lines));
        EXPECT_EQ(nullptr, lines);
        EXPECT_EQ(0, ZY_DRF__ask_arc_info(t, &arcs));
        EXPECT_EQ(nullptr, arcs);
        EXPECT_EQ(0, ZY_DRF__ask_assoc_info(t, &assoc));
        EXPECT_EQ(nullptr, assoc);
        EXPECT_EQ(0, ZY_DRF__ask_dim_line_info(t, &dim));
        EXPECT_EQ(nullptr, dim);
        int rc = ZY_DRF__ask_leader_info(t, &n, &leader);
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, leader);
        if (t == ln || t == part_) {
            EXPECT_EQ(0, rc);
        }
        EXPECT_NE(0, ZY_DRF__ask_leader_type(t, &lt));
        EXPECT_FALSE(ZY_DRF__is_valid_arc(t, 70));
        double p[3] = {3, 3, 3};
        ZY_DRF__ask_position_on_object(t, NULL_TAG, 3, 0, 1, 0, p);
        ZY_DRF__ask_position_on_line(t, NULL_TAG, 1, nullptr, p);
        if (t != ln) {
            EXPECT_EQ(3, p[0]);
        }
        int et = -1, es = -1;
        ZY_DRF__check_assoc_type(0, t, 1, &et, &es);
        if (t != ln && t != part_) {
            EXPECT_EQ(-1, et);
        }
        zy_tag_t view = t;
        ZY_DRF__validate_object_view_id(NULL_TAG, &view);  // t not a shown view: unchanged
    }
    // Null out-pointers.
    EXPECT_EQ(0, ZY_DRF__ask_line_subentity(ln, nullptr));
    EXPECT_EQ(0, ZY_DRF__ask_arc_info(ln, nullptr));
    EXPECT_EQ(0, ZY_DRF__ask_assoc_info(ln, nullptr));
    EXPECT_EQ(0, ZY_DRF__ask_dim_line_info(ln, nullptr));
    // A failing host service in the middle of an inquiry: nothing handed out.
    HOST_TEST_annotation_s full;
    full.type = 26;
    full.lines = {b, b};
    full.assocs.resize(2);
    full.assocs[0].object = ln;
    full.assocs[0].type = 6;
    zy_tag_t dim_ann = HOST_TEST_create_annotation(part_, full);
    HOST_TEST_fail_service_after("ANN_ASSOC_ask_data", 1, 1175059);
    ZY_DRF_dim_line_info_s* dim = nullptr;
    EXPECT_EQ(0, ZY_DRF__ask_dim_line_info(dim_ann, &dim));
    EXPECT_EQ(nullptr, dim);
    HOST_TEST_clear_faults();
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

// Every code the drafting exports give has its text at this level too.
TEST_F(DrfTest, TheCurrentLevelGivesTheTextsOfItsCodeTable) { zytest::expect_drf_table(4, 188); }

}  // namespace zyt_drf_internal_test
