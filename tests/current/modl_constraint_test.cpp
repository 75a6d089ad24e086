// Positioning constraints: the link face a hole gets at its creation, the
// dimensions that place it (an edit of one moves the hole at the update,
// the volume kept), their inquiries, save, reopen and undo, and the
// refusals of each export.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_constraint.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

namespace zyt_modl_constraint_test {

namespace {

struct Dim {
    double p[4][2];
    char* expression = nullptr;
    zy_tag_t tool = NULL_TAG, target = NULL_TAG;
    Dim() { std::memset(p, 0, sizeof p); }
    ~Dim() { ZY_free(expression); }
    std::string text() const { return expression ? expression : ""; }
};

// The distance of a point from the line through a and b.
double line_distance(const double pt[2], const double a[2], const double b[2]) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    return std::fabs((pt[0] - a[0]) * dy - (pt[1] - a[1]) * dx) / std::hypot(dx, dy);
}

class ConstraintTest : public FormPlateTest {
protected:
    // The plate's top face and its edges along Y at x = 0 and along X at y = 0.
    zy_tag_t face_at(double nz, double z) {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                std::fabs(d[2] * norm - nz) < 1e-9 && std::fabs(box[2] - z) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t top() { return face_at(1, 20); }
    // The edge of the top between the two points.
    zy_tag_t top_edge(double x0, double y0, double x1, double y1) {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) != 0 || n != 2) continue;
            auto at = [](const double* p, double x, double y) {
                return std::fabs(p[0] - x) < 1e-9 && std::fabs(p[1] - y) < 1e-9 && std::fabs(p[2] - 20) < 1e-9;
            };
            if ((at(a, x0, y0) && at(b, x1, y1)) || (at(a, x1, y1) && at(b, x0, y0))) return e;
        }
        return NULL_TAG;
    }
    zy_tag_t left() { return top_edge(0, 0, 0, 60); }   // x = 0
    zy_tag_t front() { return top_edge(0, 0, 100, 0); }  // y = 0

    zy_tag_t hole_at(double x, double y) {
        double loc[3] = {x, y, 20};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("10"), s("8"), s("0"), top(), NULL_TAG, &h));
        return h;
    }
    // The axis point (x, y) of the hole's wall.
    bool hole_xy(double out[2]) {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 16) {
                out[0] = p[0];
                out[1] = p[1];
                return true;
            }
        }
        return false;
    }
    uint32_t dimension(zy_tag_t feature, int kind, const char* text, std::vector<HOST_TEST_association> as) {
        uint32_t c = 0;
        EXPECT_EQ(0, HOST_TEST_add_positioning_dimension(feature, kind, text, as, &c));
        return c;
    }
    std::vector<zy_tag_t> constraints(zy_tag_t feature, int want = 0) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(want, ZY_MODL_ask_constraints(feature, &l));
        return take_list(l);
    }
    std::string type_of(zy_tag_t c) {
        char* t = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_constraint_type(c, &t));
        std::string out = t ? t : "";
        ZY_free(t);
        return out;
    }
    // The circular edge of a hole's opening on the top.
    zy_tag_t rim() {
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 1 && std::fabs(a[2] - 20) < 1e-9) return e;
        }
        return NULL_TAG;
    }
    // The hole 15 from the left edge and 20 from the front edge.
    void placed_hole() {
        hole_ = hole_at(15, 20);
        ASSERT_NE(NULL_TAG, hole_);
        rim_ = rim();
        ASSERT_NE(NULL_TAG, rim_);
        d15_ = dimension(hole_, 1, "15", {{left(), 0}, {rim_, 1}});
        d20_ = dimension(hole_, 1, "20", {{front(), 0}, {rim_, 1}});
        ASSERT_NE(0u, d15_);
        ASSERT_NE(0u, d20_);
        ASSERT_EQ(0, ZY_MODL_update());
    }
    // The system name of a dimension's expression ("p12" of "p12=15").
    std::string exp_name(zy_tag_t c) {
        Dim d;
        EXPECT_EQ(0, ZY_MODL_ask_perp_dist(hole_, c, 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression, &d.tool,
                                           &d.target));
        const std::string t = d.text();
        return t.substr(0, t.find('='));
    }
    void expect_hole_at(double x, double y) {
        double xy[2];
        ASSERT_TRUE(hole_xy(xy));
        EXPECT_NEAR(x, xy[0], 1e-7);
        EXPECT_NEAR(y, xy[1], 1e-7);
    }

    // The inquiries leave their marks.
    void TearDown() override {
        ZY_free(d_text_);
        UNDO_QV_delete_all_marks();
        FormPlateTest::TearDown();
    }

    zy_tag_t hole_ = NULL_TAG, rim_ = NULL_TAG;
    uint32_t d15_ = 0, d20_ = 0;
    char* d_text_ = nullptr;
    const double hole_volume_ = kPi() * 25 * 8;
    static double kPi() { return 3.14159265358979323846; }
};

// --- The link face ---------------------------------------------------------------

TEST_F(ConstraintTest, HoleOnAFaceHasItsLinkFace) {
    const zy_tag_t h = hole_at(30, 30);
    // Asking a feature without constraints first finds the hole's once.
    EXPECT_TRUE(constraints(plate_, ZY_MODL_ERR_NO_CONSTRAINTS).empty());
    EXPECT_TRUE(constraints(plate_, ZY_MODL_ERR_NO_CONSTRAINTS).empty());
    const std::vector<zy_tag_t> cs = constraints(h);
    ASSERT_EQ(1u, cs.size());
    EXPECT_EQ("LINK_FACE_PARMS", type_of(cs[0]));
    double csys[12];
    ASSERT_EQ(0, ZY_MODL_ask_link_face_plane(h, cs[0], csys));
    // X, Y, Z (the top's outward normal) orthonormal, the origin on the top.
    EXPECT_NEAR(1, csys[8], 1e-12);
    EXPECT_NEAR(20, csys[11], 1e-9);
    const double* x = csys;
    const double* y = csys + 3;
    EXPECT_NEAR(0, x[0] * y[0] + x[1] * y[1] + x[2] * y[2], 1e-12);
    EXPECT_NEAR(1, std::hypot(x[0], x[1]), 1e-12);
    // The link face is no dimension.
    Dim d;
    EXPECT_EQ(ZY_MODL_ERR_CONSTRAINT_KIND,
              ZY_MODL_ask_perp_dist(h, cs[0], 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression, &d.tool, &d.target));
}

TEST_F(ConstraintTest, FeatureWithoutConstraintsGivesAnEmptyList) {
    zy_list_p_t l = nullptr;
    EXPECT_EQ(ZY_MODL_ERR_NO_CONSTRAINTS, ZY_MODL_ask_constraints(plate_, &l));
    ASSERT_NE(nullptr, l);
    int n = -1;
    EXPECT_EQ(0, ZY_MODL_ask_list_count(l, &n));
    EXPECT_EQ(0, n);
    ZY_MODL_delete_list(&l);
}

// --- Dimensions place the hole -------------------------------------------------------

TEST_F(ConstraintTest, EditingADistanceMovesTheHole) {
    placed_hole();
    expect_hole_at(15, 20);
    const double v = volume(body_);
    EXPECT_NEAR(kPlate - hole_volume_, v, 1e-6 * kPlate);

    const std::vector<zy_tag_t> cs = constraints(hole_);
    ASSERT_EQ(3u, cs.size());
    EXPECT_EQ("LINK_FACE_PARMS", type_of(cs[0]));
    EXPECT_EQ(d15_, cs[1]);
    EXPECT_EQ("PERP_DIST_PARMS", type_of(cs[1]));

    Dim d;
    ASSERT_EQ(0, ZY_MODL_ask_perp_dist(hole_, d15_, 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression, &d.tool,
                                       &d.target));
    EXPECT_EQ(left(), d.target);
    EXPECT_EQ(rim_, d.tool);
    EXPECT_NE(std::string::npos, d.text().find("=15")) << d.text();
    EXPECT_NEAR(15, line_distance(d.p[3], d.p[0], d.p[1]), 1e-9);

    ASSERT_EQ(0, ZY_MODL_edit_exp((exp_name(d15_) + "=25").c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_hole_at(25, 20);
    EXPECT_NEAR(v, volume(body_), 1e-6 * kPlate);
    Dim e, f;
    ASSERT_EQ(0, ZY_MODL_ask_perp_dist(hole_, d15_, 0, e.p[0], e.p[1], e.p[2], e.p[3], &e.expression, &e.tool,
                                       &e.target));
    EXPECT_NEAR(25, line_distance(e.p[3], e.p[0], e.p[1]), 1e-9);
    EXPECT_NE(std::string::npos, e.text().find("=25")) << e.text();
    // The other distance holds.
    ASSERT_EQ(0, ZY_MODL_ask_perp_dist(hole_, d20_, 0, f.p[0], f.p[1], f.p[2], f.p[3], &f.expression, &f.tool,
                                       &f.target));
    EXPECT_NEAR(20, line_distance(f.p[3], f.p[0], f.p[1]), 1e-9);
}

// Horizontal and vertical distances run along the link face's X and Y; an
// angle turns a pad's X direction.
struct KindCase {
    const char* name;
    int kind;
    const char* value;
    double x, y;  // where the hole ends up
};
class ConstraintKindTest : public ConstraintTest, public ::testing::WithParamInterface<KindCase> {};

TEST_F(ConstraintTest, PositioningDimensionsAreListedWithTheirDescriptors) {
    hole_ = hole_at(15, 20);
    auto rpo = [&] {
        int n = -1;
        char** texts = nullptr;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_rpo_desc_of_feat(hole_, &n, &texts, &exps));
        EXPECT_NE(nullptr, texts) << "allocated also when empty";
        std::vector<std::pair<std::string, zy_tag_t>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(texts[i], exps[i]);
        for (int i = 0; i < n; ++i) ZY_free(texts[i]);
        ZY_free(texts);
        ZY_free(exps);
        return out;
    };
    EXPECT_TRUE(rpo().empty()) << "the link face holds no expression";
    dimension(hole_, 1, "15", {{left(), 0}});
    dimension(hole_, 4, "20", {{front(), 0}, {left(), 1}});
    const auto listed = rpo();
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ("Perpendicular", listed[0].first);
    EXPECT_EQ("Vertical", listed[1].first);
    double v = 0;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(listed[0].second, &v));
    EXPECT_DOUBLE_EQ(15, v);
}

TEST_P(ConstraintKindTest, UpdatePlacesTheHole) {
    const KindCase& c = GetParam();
    hole_ = hole_at(15, 20);
    const bool along_x = c.kind == 3;
    dimension(hole_, c.kind, c.value, {{along_x ? left() : front(), 0}, {left(), 1}});
    ASSERT_EQ(0, ZY_MODL_update());
    expect_hole_at(c.x, c.y);
    Dim d;
    auto ask = c.kind == 3 ? ZY_MODL_ask_horz_dime : ZY_MODL_ask_vert_dime;
    ASSERT_EQ(0, ask(hole_, constraints(hole_)[1], 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression, &d.tool,
                     &d.target));
    // A of both sides, then D of both sides: target foot and tool point.
    EXPECT_NEAR(std::atof(c.value), std::hypot(d.p[3][0] - d.p[2][0], d.p[3][1] - d.p[2][1]), 1e-9);
    EXPECT_EQ(left(), d.tool);
}
INSTANTIATE_TEST_SUITE_P(Kinds, ConstraintKindTest,
                         ::testing::Values(KindCase{"horizontal", 3, "40", 40, 20},
                                           KindCase{"vertical", 4, "35", 15, 35}),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST_F(ConstraintTest, AngleTurnsAPad) {
    double loc[3] = {50, 30, 20}, x[3] = {1, 0, 0};
    char* sizes[3] = {s("40"), s("10"), s("5")};
    zy_tag_t pad = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rect_pad(loc, up_, x, sizes, s("0"), s("0"), top(), &pad));
    const double v = volume(body_);
    dimension(pad, 5, "90", {{front(), 0}});
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(body_), 1e-6 * v);
    // Turned a quarter: its long sides now run along Y (the box is 10 by 40).
    Dim d;
    ASSERT_EQ(0, ZY_MODL_ask_angle_edge(pad, constraints(pad)[1], 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression,
                                        &d.tool, &d.target));
    EXPECT_NEAR(0, d.p[1][0] * d.p[3][0] + d.p[1][1] * d.p[3][1], 1e-9);  // target and tool directions square
    EXPECT_EQ(front(), d.target);
    for (const zy_tag_t f : faces(body_)) {
        int type = 0, norm = 0;
        double p[3], dir[3], fb[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, dir, fb, &r, &rd, &norm) == 0 && type == 22 && fb[5] > 20 + 1e-6 &&
            std::fabs(dir[2]) < 1e-9) {
            const double len = std::hypot(fb[3] - fb[0], fb[4] - fb[1]);
            EXPECT_TRUE(std::fabs(len - 40) < 1e-6 || std::fabs(len - 10) < 1e-6) << len;
            if (std::fabs(len - 40) < 1e-6) { EXPECT_NEAR(fb[3], fb[0], 1e-6); }  // a long side along Y
        }
    }
}

TEST_F(ConstraintTest, ParallelEdgeTurnsAndPlaces) {
    double loc[3] = {50, 30, 20}, x[3] = {0, 1, 0};
    char* sizes[3] = {s("30"), s("10"), s("5")};
    zy_tag_t pad = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_rect_pad(loc, up_, x, sizes, s("0"), s("0"), top(), &pad));
    dimension(pad, 6, "25", {{front(), 0}, {front(), 1}});
    ASSERT_EQ(0, ZY_MODL_update());
    Dim d;
    int flag = 7;
    ASSERT_EQ(0, ZY_MODL_ask_para_edge(pad, constraints(pad)[1], 0, d.p[0], d.p[1], d.p[2], d.p[3], &flag,
                                       &d.expression, &d.tool, &d.target));
    EXPECT_EQ(0, flag);
    EXPECT_NE(std::string::npos, d.text().find("=25"));
    // The pad now lies along X, its centre 25 from the front edge.
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
    EXPECT_NEAR(20 + 5, box[5], 1e-6);
    for (const zy_tag_t f : faces(body_)) {
        int type = 0, norm = 0;
        double p[3], dir[3], fb[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, dir, fb, &r, &rd, &norm) == 0 && type == 22 &&
            std::fabs(fb[2] - 25) < 1e-9 && std::fabs(fb[5] - 25) < 1e-9) {
            EXPECT_NEAR(30, fb[3] - fb[0], 1e-6);
            EXPECT_NEAR(25, (fb[1] + fb[4]) / 2, 1e-6);
        }
    }
}

// --- Stored and undone -----------------------------------------------------------------

TEST_F(ConstraintTest, SaveReopenKeepsTheDimensions) {
    placed_hole();
    const std::string name = exp_name(d15_);
    ASSERT_NE(NULL_TAG, reopen());
    body_ = objects_of_type(70, 0).back();
    hole_ = NULL_TAG;
    for (tag_t f : objects_of_type(205)) {
        zy_list_p_t l = nullptr;
        ZY_MODL_ask_constraints(f, &l);
        if (take_list(l).size() == 3) hole_ = f;
    }
    ASSERT_NE(NULL_TAG, hole_);
    const std::vector<zy_tag_t> cs = constraints(hole_);
    EXPECT_EQ("LINK_FACE_PARMS", type_of(cs[0]));
    EXPECT_EQ("PERP_DIST_PARMS", type_of(cs[1]));
    d15_ = cs[1];
    EXPECT_EQ(name, exp_name(d15_));
    ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=25").c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_hole_at(25, 20);
}

TEST_F(ConstraintTest, UndoTakesADimensionBack) {
    hole_ = hole_at(15, 20);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before", &error);
    ASSERT_NE(0, mark);
    dimension(hole_, 1, "40", {{left(), 0}});
    ASSERT_EQ(0, ZY_MODL_update());
    expect_hole_at(40, 20);
    EXPECT_EQ(2u, constraints(hole_).size());
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(1u, constraints(hole_).size());
    expect_hole_at(15, 20);
    UNDO_QV_delete_mark(mark, nullptr);
}

TEST_F(ConstraintTest, DeletingTheHoleTakesItsConstraints) {
    placed_hole();
    const std::vector<zy_tag_t> cs = constraints(hole_);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, hole_);
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    for (zy_tag_t c : cs) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(c));
    EXPECT_NEAR(kPlate, volume(body_), 1e-6 * kPlate);
}

// --- Refusals --------------------------------------------------------------------------

TEST_F(ConstraintTest, Refusals) {
    placed_hole();
    const zy_tag_t link = constraints(hole_)[0];
    const uint32_t strange = HOST_TEST_add_bare_constraint(hole_, top());
    const uint32_t bare = HOST_TEST_add_bare_constraint(hole_, 0);
    const uint32_t tool_first = dimension(hole_, 1, "20", {{left(), 1}, {front(), 0}});
    const uint32_t none = dimension(hole_, 1, "5", {});
    // A dimension to a closed edge: its target segment has no length.
    const zy_tag_t circle = rim_;
    zy_tag_t other = hole_at(70, 40);
    const uint32_t degenerate = dimension(other, 2, "30", {{circle, 0}});
    ASSERT_NE(0u, degenerate);

    zy_tag_t dead = hole_at(80, 40);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, dead);
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);

    struct Row {
        const char* what;
        int want;
        std::function<int(Dim&)> call;
    };
    auto perp = [&](zy_tag_t f, zy_tag_t c) {
        return [=](Dim& d) {
            return ZY_MODL_ask_perp_dist(f, c, 0, d.p[0], d.p[1], d.p[2], d.p[3], &d.expression, &d.tool, &d.target);
        };
    };
    const std::vector<Row> rows = {
        {"constraints of a face", 875233, [&](Dim&) { zy_list_p_t x = nullptr; return ZY_MODL_ask_constraints(top(), &x); }},
        {"constraints of a dead feature", 875233, [&](Dim&) { zy_list_p_t x = nullptr; return ZY_MODL_ask_constraints(dead, &x); }},
        {"constraints of no tag", 875233, [&](Dim&) { zy_list_p_t x = nullptr; return ZY_MODL_ask_constraints(NULL_TAG, &x); }},
        {"type of a face", 875002, [&](Dim&) { return ZY_MODL_ask_constraint_type(top(), &d_text_); }},
        {"type without parameters", 875002, [&](Dim&) { return ZY_MODL_ask_constraint_type(bare, &d_text_); }},
        {"type of a face as parameters", 875001, [&](Dim&) { return ZY_MODL_ask_constraint_type(strange, &d_text_); }},
        {"link face of a dimension", 875004, [&](Dim&) { double c[12]; return ZY_MODL_ask_link_face_plane(hole_, d15_, c); }},
        {"link face of a face", 875233, [&](Dim&) { double c[12]; return ZY_MODL_ask_link_face_plane(top(), link, c); }},
        {"perp of a face", 875233, perp(top(), d15_)},
        {"perp of the plate (no link face)", 875004, perp(plate_, d15_)},
        {"perp of a link face", 875004, perp(hole_, link)},
        {"perp of no constraint", 875002, perp(hole_, top())},
        {"perp, parameters of no class", 875001, perp(hole_, strange)},
        {"perp from the tool", 670286, perp(hole_, tool_first)},
        {"perp without associations", 670286, perp(hole_, none)},
    };
    for (const Row& r : rows) {
        Dim d;
        EXPECT_EQ(r.want, r.call(d)) << r.what;
        EXPECT_EQ(nullptr, d.expression) << r.what;
        EXPECT_EQ(nullptr, d_text_) << r.what;
    }

    // A dimension without associations answers zeros (nothing uninitialised).
    Dim z;
    for (auto& p : z.p) p[0] = p[1] = 99;
    ASSERT_EQ(0, ZY_MODL_ask_horz_dime(hole_, none, 0, z.p[0], z.p[1], z.p[2], z.p[3], &z.expression, &z.tool,
                                       &z.target));
    for (auto& p : z.p) EXPECT_EQ(0, p[0] + p[1]);
    EXPECT_EQ(NULL_TAG, z.target);

    // A target segment without length leaves the four outputs as they were.
    Dim g;
    for (auto& p : g.p) p[0] = p[1] = 99;
    ASSERT_EQ(0, ZY_MODL_ask_perp_dist(other, degenerate, 0, g.p[0], g.p[1], g.p[2], g.p[3], &g.expression, &g.tool,
                                       &g.target));
    for (auto& p : g.p) EXPECT_EQ(198, p[0] + p[1]);
    EXPECT_EQ(circle, g.target);
    // Nor does the parallel-edge inquiry write its geometry and flag then;
    // a caller's non-zero flag keeps the expression back.
    Dim pe;
    int flag = 3;
    ASSERT_EQ(0, ZY_MODL_ask_para_edge(other, degenerate, 0, pe.p[0], pe.p[1], pe.p[2], pe.p[3], &flag,
                                       &pe.expression, &pe.tool, &pe.target));
    EXPECT_EQ(3, flag);
    EXPECT_EQ(nullptr, pe.expression);
}

// The inquiries set a visible mark each and leave it; a failure leaves the
// model as it was.
TEST_F(ConstraintTest, EachInquiryLeavesItsMark) {
    placed_hole();
    const int before = UNDO_QV_ask_number_of_marks(1);
    (void)constraints(hole_);
    (void)type_of(d15_);
    Dim d;
    EXPECT_EQ(670286, ZY_MODL_ask_perp_dist(hole_, dimension(hole_, 1, "3", {}), 0, d.p[0], d.p[1], d.p[2], d.p[3],
                                            &d.expression, &d.tool, &d.target));
    EXPECT_EQ(before + 3, UNDO_QV_ask_number_of_marks(1));
    UNDO_QV_delete_all_marks();
}

TEST_F(ConstraintTest, AttachingRefusesBadReferences) {
    hole_ = hole_at(15, 20);
    uint32_t c = 0;
    EXPECT_EQ(671256, HOST_TEST_add_positioning_dimension(hole_, 1, "5", {{plate_, 0}}, &c));
    EXPECT_EQ(671256, HOST_TEST_add_positioning_dimension(hole_, 9, "5", {{left(), 0}}, &c));
    EXPECT_EQ(875233, HOST_TEST_add_positioning_dimension(top(), 1, "5", {{left(), 0}}, &c));
    EXPECT_EQ(1u, constraints(hole_).size());
}

}  // namespace
}  // namespace zyt_modl_constraint_test
