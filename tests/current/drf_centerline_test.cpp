// Centerlines: each form against analytic values (circles about a centre
// and through three points, lines, symmetric and offset forms, offset
// center points, block centerlines) with the form each reports; the code
// table of the creators and the status table of zy554c, with no drafting
// point left after a failure; centerlines that follow an edited arc and a
// circular edge through a model update, and that survive reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/centerline.h"
#include "host/curve/curve.h"
#include "host/testing.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"
#include "zy_drf_cline.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_drf_centerline_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

ZY_DRF_object_s rec(zy_tag_t object, int type = ZY_DRF_ASSOC_ARC_CENTER) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = object;
    o.assoc_type = type;
    return o;
}

// The definition of a centerline, released on scope exit.
struct Info {
    int form = -1;
    double origin[3] = {0, 0, 0};
    ZY_DRF_centerline_info_s* info = nullptr;
    int rc = -1;
    explicit Info(zy_tag_t c) { rc = ZY_DRF_ask_centerline_info(c, &form, origin, &info); }
    ~Info() { ZY_DRF_free_centerline(&info); }
    const ZY_DRF_arc_info_s& arc(int i = 0) const { return info->arc_info[i]; }
    const double* line(int i) const { return info->line_info[i].segments[0]; }
};

class CenterlineTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        FeaturePartTest::TearDown();
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t arc(double cx, double cy, double r, double a0 = 0, double a1 = 2 * kPi) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, a0, a1, {cx, cy, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // Point records at `n` places on a circle of radius r about (cx, cy).
    std::vector<ZY_DRF_object_s> on_circle(double cx, double cy, double r, int n, double from = 0.3) {
        std::vector<ZY_DRF_object_s> out;
        for (int i = 0; i < n; ++i) {
            double a = from + 2 * kPi * i / n;
            out.push_back(rec(point(cx + r * std::cos(a), cy + r * std::sin(a))));
        }
        return out;
    }
    // Moves an arc's centre to x (its y kept) and updates the model.
    void move_arc(zy_tag_t a, double x) {
        ZY_CURVE_arc_t data;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_data(a, &data));
        data.arc_center[0] = x;
        ASSERT_EQ(0, ZY_CURVE_edit_arc_data(a, &data));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    size_t drafting_points() const { return objects_of_type(ANN_drfpt_type).size(); }
    size_t annotations() const { return objects_of_type(ANN_drafting_type).size(); }
    long start_blocks_ = 0;
};

}  // namespace

// --- Circles ------------------------------------------------------------------------------------

TEST_F(CenterlineTest, CirclesAboutAGivenCentreAndThroughThePoints) {
    const double cx = 5, cy = -7, r = 20;
    using Create = std::function<int(int, ZY_DRF_object_s*, zy_tag_t*)>;
    zy_tag_t centre = point(cx, cy);
    ZY_DRF_object_s c = rec(centre);
    struct Row {
        const char* name;
        Create create;
        int form;          // the form reported
        bool partial;
        int crosses;       // lines: two per point for bolt circles
    };
    const Row rows[] = {
        {"cpt full", [&](int n, ZY_DRF_object_s* o, zy_tag_t* t) { return ZY_DRF_create_cpt_cline_fcir(n, o, &c, t); }, 2, false, 0},
        {"cpt partial", [&](int n, ZY_DRF_object_s* o, zy_tag_t* t) { return ZY_DRF_create_cpt_cline_pcir(n, o, &c, t); }, 3, true, 0},
        {"cpt full bolt", [&](int n, ZY_DRF_object_s* o, zy_tag_t* t) { return ZY_DRF_create_cpt_cline_fbolt(n, o, &c, t); }, 4, false, 8},
        {"cpt partial bolt", [&](int n, ZY_DRF_object_s* o, zy_tag_t* t) { return ZY_DRF_create_cpt_cline_pbolt(n, o, &c, t); }, 5, true, 8},
        {"3pt full", ZY_DRF_create_3pt_cline_fcir, 2, false, 0},
        {"3pt partial", ZY_DRF_create_3pt_cline_pcir, 3, true, 0},
        {"3pt full bolt", ZY_DRF_create_3pt_cline_fbolt, 4, false, 8},
        {"3pt partial bolt", ZY_DRF_create_3pt_cline_pbolt, 5, true, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Four points over three quarters of the circle: a partial arc runs
        // from the first to the last, E past each.
        std::vector<ZY_DRF_object_s> pts;
        for (double a : {0.0, kPi / 2, kPi, 1.5 * kPi}) pts.push_back(rec(point(cx + r * std::cos(a), cy + r * std::sin(a))));
        zy_tag_t cl = NULL_TAG;
        ASSERT_EQ(0, row.create(4, pts.data(), &cl));
        ASSERT_NE(NULL_TAG, cl);
        Info info(cl);
        ASSERT_EQ(0, info.rc);
        EXPECT_EQ(row.form, info.form);
        ASSERT_EQ(1, info.info->num_arcs);
        EXPECT_NEAR(cx, info.arc().center[0], 1e-9);
        EXPECT_NEAR(cy, info.arc().center[1], 1e-9);
        EXPECT_NEAR(r, info.arc().radius, 1e-9);
        EXPECT_NEAR(cx, info.origin[0], 1e-9);
        double sweep = info.arc().end_angle - info.arc().start_angle;
        EXPECT_NEAR(row.partial ? 1.5 * kPi + 2 * CLINE_extension / r : 2 * kPi, sweep, 1e-9);
        EXPECT_EQ(row.crosses, info.info->num_lines);
        EXPECT_EQ(row.name[0] == 'c' ? 5 : 4, info.info->num_assoc) << "one per point, then the centre object";
        if (row.crosses) {
            // The first cross: a radial line centred on the point (cx + r, cy).
            const double* l = info.line(0);
            EXPECT_NEAR(cx + r - CLINE_extension, l[0], 1e-9);
            EXPECT_NEAR(cx + r + CLINE_extension, l[3], 1e-9);
            EXPECT_NEAR(cy, l[1], 1e-9);
        }
    }
}

TEST_F(CenterlineTest, LinesSymmetricAndOffsetForms) {
    const double e = CLINE_extension, s = std::sqrt(0.5);
    std::vector<ZY_DRF_object_s> diag = {rec(point(0, 0)), rec(point(10, 10)), rec(point(20, 20))};
    zy_tag_t lin = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_linear_cline(3, diag.data(), &lin));
    {
        Info info(lin);
        EXPECT_EQ(1, info.form);
        ASSERT_EQ(1, info.info->num_lines);
        const double want[6] = {-e * s, -e * s, 0, 20 + e * s, 20 + e * s, 0};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], info.line(0)[k], 1e-9) << k;
    }
    ZY_DRF_object_s a = rec(point(0, 0)), b = rec(point(10, 0)), off = rec(point(4, -7));
    struct Row {
        const char* name;
        std::function<int(zy_tag_t*)> create;
        int form;
        double y;  // the line's height
    };
    const Row rows[] = {
        {"by distance", [&](zy_tag_t* t) { return ZY_DRF_create_offcyl_cline_off(&a, &b, 5.0, t); }, 10, 5.0},
        {"by object", [&](zy_tag_t* t) { return ZY_DRF_create_offcyl_cline_obj(&a, &b, &off, t); }, 10, -7.0},
        {"symmetrical", [&](zy_tag_t* t) { return ZY_DRF_create_sym_cline(&a, &b, t); }, 12, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t cl = NULL_TAG;
        ASSERT_EQ(0, row.create(&cl));
        Info info(cl);
        EXPECT_EQ(row.form, info.form);
        const double* l = info.line(0);
        EXPECT_NEAR(-e, l[0], 1e-9);
        EXPECT_NEAR(10 + e, l[3], 1e-9);
        EXPECT_NEAR(row.y, l[1], 1e-9);
        EXPECT_NEAR(row.y, l[4], 1e-9);
        EXPECT_EQ(row.form == 12 ? 3 : 1, info.info->num_lines) << "a symmetrical centerline marks each point";
    }
}

TEST_F(CenterlineTest, OffsetCenterPointsReportTheirKind) {
    zy_tag_t a = arc(3, 4, 6);
    ZY_DRF_object_s o = rec(a), far = rec(point(40, 50));
    struct Row {
        const char* name;
        std::function<int(zy_tag_t*)> create;
        int form;
        double x, y;  // the offset point
        int lines;
    };
    const Row rows[] = {
        {"nx", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_nx(&o, 15, t); }, 13, 18, 4, 3},
        {"cx", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_cx(&o, 15, t); }, 14, 18, 4, 2},
        {"fx", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_fx(&o, &far, t); }, 15, 40, 4, 3},
        {"ny", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_ny(&o, -2, t); }, 16, 3, 2, 3},
        {"cy", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_cy(&o, -2, t); }, 17, 3, 2, 2},
        {"fy", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_fy(&o, &far, t); }, 18, 3, 50, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t cl = NULL_TAG;
        ASSERT_EQ(0, row.create(&cl));
        Info info(cl);
        EXPECT_EQ(row.form, info.form);
        EXPECT_NEAR(row.x, info.origin[0], 1e-9);
        EXPECT_NEAR(row.y, info.origin[1], 1e-9);
        EXPECT_EQ(row.lines, info.info->num_lines);
    }
}

TEST_F(CenterlineTest, BlockCenterlinesRunMidwayBetweenTheirPairs) {
    ZY_DRF_object_s first[2] = {rec(seg(0, 0, 10, 0), 1), rec(seg(0, 4, 10, 4), 1)};
    ZY_DRF_object_s second[2] = {rec(seg(20, 0, 20, 10), 1), rec(seg(26, 0, 26, 10), 1)};
    zy_tag_t one = NULL_TAG, two = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_block_cline(first, nullptr, &one));
    ASSERT_EQ(0, ZY_DRF_create_block_cline(first, second, &two));
    Info i1(one), i2(two);
    EXPECT_EQ(19, i1.form);
    ASSERT_EQ(1, i1.info->num_lines);
    const double want[6] = {0, 2, 0, 10, 2, 0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], i1.line(0)[k], 1e-9);
    ASSERT_EQ(2, i2.info->num_lines);
    EXPECT_NEAR(23, i2.line(1)[0], 1e-9);
    bool block = false;
    EXPECT_EQ(0, ZY_DRF_is_block_centerline(two, &block));
    EXPECT_TRUE(block);
    zy_tag_t lin = NULL_TAG;
    std::vector<ZY_DRF_object_s> pts = {rec(point(0, 0)), rec(point(1, 0))};
    ASSERT_EQ(0, ZY_DRF_create_linear_cline(2, pts.data(), &lin));
    EXPECT_EQ(0, ZY_DRF_is_block_centerline(lin, &block));
    EXPECT_FALSE(block);
}

// --- Codes -----------------------------------------------------------------------------------------

TEST_F(CenterlineTest, TheCreatorsCodesLeaveNothingBehind) {
    std::vector<ZY_DRF_object_s> many(101, rec(point(1, 1)));
    std::vector<ZY_DRF_object_s> circle = on_circle(0, 0, 20, 4);
    zy_tag_t line = seg(0, 0, 5, 5), p0 = point(0, 0), p1 = point(10, 0), p2 = point(20, 0), off = point(7, 7);
    zy_tag_t a = arc(0, 0, 3);
    const char* lines[] = {"NOTE"};
    double at[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, const_cast<char**>(lines), at, 0, &note));
    zy_tag_t block_feature = block("10", "10", "10");
    zy_tag_t body = body_of(block_feature);
    ZY_DRF_object_s c_line = rec(line), c_point = rec(p0), o_point = rec(point(3, 3)), o_arc = rec(a);
    std::vector<ZY_DRF_object_s> same = {rec(p1), rec(p1)}, collinear = {rec(p0), rec(p1), rec(p2)};
    std::vector<ZY_DRF_object_s> bent = {rec(p0), rec(p1), rec(off)};
    std::vector<ZY_DRF_object_s> with_centre = {rec(p1), rec(p0)};
    std::vector<ZY_DRF_object_s> with_note = {rec(p0), rec(note)}, with_body = {rec(body), rec(p1)};
    std::vector<ZY_DRF_object_s> off_circle = {circle[0], circle[1], circle[2], rec(point(3, 0))};
    const size_t points_before = drafting_points(), annotations_before = annotations();
    struct Row {
        const char* name;
        std::function<int(zy_tag_t*)> create;
        int code;
    };
    const Row rows[] = {
        {"no objects", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(0, circle.data(), t); }, 1175040},
        {"101 objects", [&](zy_tag_t* t) { return ZY_DRF_create_3pt_cline_fcir(101, many.data(), t); }, 1175041},
        {"two for three-point", [&](zy_tag_t* t) { return ZY_DRF_create_3pt_cline_pbolt(2, circle.data(), t); }, 1175044},
        {"one for linear", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(1, circle.data(), t); }, 1175040},
        {"a line as centre", [&](zy_tag_t* t) { return ZY_DRF_create_cpt_cline_fcir(4, circle.data(), &c_line, t); }, 1175050},
        {"offset point on a point", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_nx(&c_point, 5, t); }, 1175052},
        {"offset object a line", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_fy(&o_arc, &c_line, t); }, 1175051},
        {"cylinder offset a line", [&](zy_tag_t* t) { return ZY_DRF_create_offcyl_cline_obj(&c_point, &o_point, &c_line, t); }, 1175051},
        {"coincident", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(2, same.data(), t); }, 1175045},
        {"off the line", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(3, bent.data(), t); }, 1175046},
        {"off the circle", [&](zy_tag_t* t) { return ZY_DRF_create_3pt_cline_fcir(4, off_circle.data(), t); }, 1175046},
        {"at the centre", [&](zy_tag_t* t) { return ZY_DRF_create_cpt_cline_fcir(2, with_centre.data(), &c_point, t); }, 1175047},
        {"collinear", [&](zy_tag_t* t) { return ZY_DRF_create_3pt_cline_fcir(3, collinear.data(), t); }, 1175048},
        {"a note", [&](zy_tag_t* t) { return ZY_DRF_create_sym_cline(&with_note[0], &with_note[1], t); }, 1175049},
        {"a body", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(2, with_body.data(), t); }, 1175049},
        {"NULL array", [&](zy_tag_t* t) { return ZY_DRF_create_linear_cline(2, nullptr, t); }, 1105005},
        {"NULL centre", [&](zy_tag_t* t) { return ZY_DRF_create_cpt_cline_pcir(4, circle.data(), nullptr, t); }, 1105006},
        {"NULL first pair", [&](zy_tag_t* t) { return ZY_DRF_create_block_cline(nullptr, nullptr, t); }, 1105004},
        {"NULL second", [&](zy_tag_t* t) { return ZY_DRF_create_sym_cline(&c_point, nullptr, t); }, 1105005},
        {"NULL offset object", [&](zy_tag_t* t) { return ZY_DRF_create_offctrpt_fx(&o_arc, nullptr, t); }, 1105005},
        {"NaN offset", [&](zy_tag_t* t) { return ZY_DRF_create_offcyl_cline_off(&c_point, &o_point, std::nan(""), t); }, 1105006},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_tag_t t = 12345;
        EXPECT_EQ(row.code, row.create(&t));
        EXPECT_EQ(NULL_TAG, t);
        EXPECT_EQ(points_before, drafting_points()) << "no drafting point left";
        EXPECT_EQ(annotations_before, annotations());
    }
    EXPECT_EQ(1105006, ZY_DRF_create_linear_cline(2, circle.data(), nullptr));
    int marks = -1;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &marks));
    zy_tag_t ok = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_3pt_cline_fcir(4, circle.data(), &ok));
    int after = -1;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &after));
    EXPECT_EQ(marks, after) << "the creator's mark is gone";
    EXPECT_EQ(points_before + 4, drafting_points());
}

TEST_F(CenterlineTest, InquiryCodes) {
    const char* lines[] = {"NOTE"};
    double at[3] = {0, 0, 0};
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(1, const_cast<char**>(lines), at, 0, &note));
    zy_tag_t body = body_of(block("10", "10", "10"));
    int form = 77;
    double origin[3] = {9, 9, 9};
    ZY_DRF_centerline_info_s* info = nullptr;
    EXPECT_EQ(1175072, ZY_DRF_ask_centerline_info(note, &form, origin, &info));
    EXPECT_EQ(77, form);
    EXPECT_EQ(nullptr, info);
    EXPECT_EQ(1175008, ZY_DRF_ask_centerline_info(body, &form, origin, &info));
    EXPECT_EQ(1175063, ZY_DRF_ask_centerline_info(NULL_TAG, &form, origin, &info));
    bool b = true;
    EXPECT_EQ(1175063, ZY_DRF_is_block_centerline(NULL_TAG, &b));
    EXPECT_FALSE(b);
    EXPECT_EQ(1175091, ZY_DRF_is_block_centerline(body, &b)) << "caught at the edge";
    std::vector<ZY_DRF_object_s> pts = {rec(point(0, 0)), rec(point(1, 0))};
    zy_tag_t cl = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_linear_cline(2, pts.data(), &cl));
    EXPECT_EQ(1105005, ZY_DRF_ask_centerline_info(cl, nullptr, origin, &info));
    EXPECT_EQ(1105007, ZY_DRF_ask_centerline_info(cl, &form, origin, nullptr));
    EXPECT_EQ(1105004, ZY_DRF_free_centerline(nullptr));
    ZY_DRF_centerline_info_s* none = nullptr;
    EXPECT_EQ(0, ZY_DRF_free_centerline(&none));
}

TEST_F(CenterlineTest, TheNumberedRoutinesStatuses) {
    zy_tag_t p0 = point(0, 0), p1 = point(10, 0), p2 = point(20, 0), off = point(7, 7), line = seg(0, 0, 5, 5);
    zy_tag_t a = arc(0, 0, 20), small = arc(30, 0, 2);
    std::vector<zy_tag_t> circle;
    for (double ang : {0.0, kPi / 2, kPi}) circle.push_back(point(20 * std::cos(ang), 20 * std::sin(ang)));
    std::vector<zy_tag_t> many(101, p0);
    double d = 4;
    const size_t before = drafting_points();
    struct Row {
        const char* name;
        int type;
        std::vector<zy_tag_t> objects;
        zy_tag_t second;
        int status;
    };
    const Row rows[] = {
        {"made: linear", 1, {p0, p1}, NULL_TAG, 0},
        {"none", 1, {}, NULL_TAG, 1},
        {"101", 1, many, NULL_TAG, 2},
        {"two for three-point", 6, {p0, p1}, NULL_TAG, 3},
        {"three for cylindrical", 10, {p0, p1, p2}, NULL_TAG, 4},
        {"two for offset point", 13, {a, small}, NULL_TAG, 5},
        {"a line", 1, {p0, line}, NULL_TAG, 6},
        {"coincident", 1, {p0, p0}, NULL_TAG, 7},
        {"off the line", 1, {p0, p1, off}, NULL_TAG, 8},
        {"one point", 1, {p0}, NULL_TAG, 1},
        {"centre a line", 2, {p1, p2}, line, 9},
        {"at the centre", 2, {p1, p0}, p0, 10},
        {"off the given circle", 2, {p1, off}, p0, 8},
        {"collinear", 6, {p0, p1, p2}, NULL_TAG, 11},
        {"offset object a line", 11, {p0, p1}, line, 12},
        {"form 20", 20, {a}, NULL_TAG, 13},
        {"form 0", 0, {p0}, NULL_TAG, 13},
        {"offset point on a point", 13, {p0}, NULL_TAG, 14},
        {"made: three-point", 6, circle, NULL_TAG, 0},
        {"made: given centre", 4, circle, p0, 0},
        {"made: offset point", 13, {a}, NULL_TAG, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        size_t points = drafting_points();
        int n = static_cast<int>(row.objects.size());
        zy_tag_t cl = 999, second = row.second;
        int status = -1;
        zy554c(&row.type, &n, row.objects.data(), &second, &d, &cl, &status);
        EXPECT_EQ(row.status, status);
        if (row.status == 0) {
            EXPECT_NE(NULL_TAG, cl);
        } else {
            EXPECT_EQ(NULL_TAG, cl);
            EXPECT_EQ(points, drafting_points()) << "no drafting point left";
        }
    }
    EXPECT_GT(drafting_points(), before);
    // NULL arguments.
    int t = 1, n = 2, status = -1;
    zy_tag_t cl = NULL_TAG;
    zy554c(&t, &n, nullptr, nullptr, nullptr, &cl, &status);
    EXPECT_EQ(1, status);
    zy554c(nullptr, &n, nullptr, nullptr, nullptr, &cl, &status);
    EXPECT_EQ(1, status);
    zy554c(&t, &n, nullptr, nullptr, nullptr, nullptr, nullptr);  // nothing to report to
    // zy554a and zy554b.
    zy_tag_t dp = 5;
    zy554a(&line, &dp);
    EXPECT_EQ(NULL_TAG, dp);
    zy554a(&a, &dp);
    EXPECT_TRUE(ANN_DRFPT_is_draft_point(dp));
    double pos[3] = {7, 7, 7};
    zy554b(&small, pos, &status);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(30, pos[0], 1e-9);
    zy554b(&line, pos, &status);
    EXPECT_EQ(1, status);
    EXPECT_NEAR(30, pos[0], 1e-9) << "unwritten";
    zy554b(nullptr, pos, &status);
    EXPECT_EQ(1, status);
}

TEST_F(CenterlineTest, AnObjectNotOnTheCurrentDrawingGivesStatus15) {
    zy_tag_t p0 = point(0, 0), p1 = point(10, 0);
    ZY_DRAW_info_t info{};
    info.size_state = ZY_DRAW_METRIC_SIZE;
    info.size.size_code = 2;
    info.drawing_scale = 1.0;
    info.units = ZY_PART_METRIC;
    info.projection_angle = ZY_DRAW_THIRD_ANGLE_PROJECTION;
    zy_tag_t drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SH1"), &info, &drawing));
    const size_t before = drafting_points();
    int t = 1, n = 2, status = -1;
    zy_tag_t objs[2] = {p0, p1}, cl = NULL_TAG;
    zy554c(&t, &n, objs, nullptr, nullptr, &cl, &status);
    EXPECT_EQ(15, status) << "a drawing without member views shows neither point";
    EXPECT_EQ(NULL_TAG, cl);
    EXPECT_EQ(before, drafting_points());
}

// --- Following ---------------------------------------------------------------------------------------

TEST_F(CenterlineTest, ABoltCircleFollowsAnEditedArcAndSurvivesReopen) {
    std::vector<zy_tag_t> arcs = {arc(20, 0, 2), arc(0, 20, 2), arc(-20, 0, 2), arc(0, -20, 2)};
    std::vector<ZY_DRF_object_s> recs;
    for (zy_tag_t a : arcs) recs.push_back(rec(a));
    zy_tag_t cl = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_3pt_cline_fbolt(4, recs.data(), &cl));
    {
        Info info(cl);
        EXPECT_NEAR(0, info.arc().center[0], 1e-9);
        EXPECT_NEAR(20, info.arc().radius, 1e-9);
    }
    // The first arc moves to (30, 0): the circle through (30, 0), (0, 20)
    // and (-20, 0) has its centre at (5, -5), radius sqrt(650).
    move_arc(arcs[0], 30);
    {
        Info info(cl);
        EXPECT_NEAR(5, info.arc().center[0], 1e-9);
        EXPECT_NEAR(-5, info.arc().center[1], 1e-9);
        EXPECT_NEAR(std::sqrt(650.0), info.arc().radius, 1e-9);
        // The first cross: radial from the new centre through (30, 0).
        EXPECT_NEAR(30 - CLINE_extension * 25 / std::sqrt(650.0), info.line(0)[0], 1e-9) << "it moved with its arc";
    }
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> clines = objects_of_type(ANN_drafting_type, CLINE_subtype_full_bolt);
    ASSERT_EQ(1u, clines.size());
    {
        Info info(clines[0]);
        EXPECT_EQ(4, info.form);
        EXPECT_NEAR(std::sqrt(650.0), info.arc().radius, 1e-9);
    }
    // After reopen an edit still reaches it: back to (20, 0).
    std::vector<tag_t> reopened_arcs = objects_of_type(CURVE_arc_type);
    tag_t first = NULL_TAG;
    for (tag_t t : reopened_arcs) {
        ZY_CURVE_arc_t d;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_data(t, &d));
        if (std::fabs(d.arc_center[0] - 30) < 1e-9) first = t;
    }
    ASSERT_NE(NULL_TAG, first);
    move_arc(first, 20);
    Info info(clines[0]);
    EXPECT_NEAR(0, info.arc().center[0], 1e-9);
    EXPECT_NEAR(20, info.arc().radius, 1e-9);
}

TEST_F(CenterlineTest, UndoGivesTheShapeBackWithTheArc) {
    std::vector<zy_tag_t> arcs = {arc(20, 0, 2), arc(0, 20, 2), arc(-20, 0, 2)};
    std::vector<ZY_DRF_object_s> recs;
    for (zy_tag_t a : arcs) recs.push_back(rec(a));
    zy_tag_t cl = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_3pt_cline_pcir(3, recs.data(), &cl));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    move_arc(arcs[0], 30);
    {
        Info info(cl);
        EXPECT_NEAR(std::sqrt(650.0), info.arc().radius, 1e-9);
    }
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "move"));
    Info info(cl);
    EXPECT_NEAR(20, info.arc().radius, 1e-9);
    EXPECT_NEAR(0, info.arc().center[0], 1e-9);
}

TEST_F(CenterlineTest, ACentrelineOnCircularEdgesFollowsAModelUpdate) {
    // A cylinder along x: its two circular edges' centres at x = 0 and x = h.
    double o[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, o, const_cast<char*>("h=10"), const_cast<char*>("8"), x, &cyl));
    std::vector<ZY_DRF_object_s> recs;
    for (zy_tag_t e : edges(body_of(cyl))) recs.push_back(rec(e));
    ASSERT_EQ(2u, recs.size());
    zy_tag_t cl = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_linear_cline(2, recs.data(), &cl));
    auto ends = [&](double* lo, double* hi) {
        Info info(cl);
        ASSERT_EQ(1, info.info->num_lines);
        *lo = std::min(info.line(0)[0], info.line(0)[3]);
        *hi = std::max(info.line(0)[0], info.line(0)[3]);
    };
    double lo = 0, hi = 0;
    ends(&lo, &hi);
    EXPECT_NEAR(-CLINE_extension, lo, 1e-9);
    EXPECT_NEAR(10 + CLINE_extension, hi, 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("h=30")));
    ASSERT_EQ(0, ZY_MODL_update());
    ends(&lo, &hi);
    EXPECT_NEAR(-CLINE_extension, lo, 1e-9);
    EXPECT_NEAR(30 + CLINE_extension, hi, 1e-9);
}

}  // namespace zyt_drf_centerline_test
