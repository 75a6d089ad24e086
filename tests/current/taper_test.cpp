// Tapers: the volume of a block whose sides are tapered, the angle of
// each tapered face to the direction, the edge taper's record, the
// reference codes, the edit and update, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_taper.h"
#include "zy_so.h"

namespace zyt_taper_test {

using assembly_measures::has_mark;
using assembly_measures::volume_of;

constexpr double kPi = 3.14159265358979323846;

// a^2 h - 2 a h^2 tan t + 4/3 h^3 tan^2 t: a square block of side a and
// height h with its four sides tapered inwards by t degrees.
double frustum(double a, double h, double degrees) {
    const double t = std::tan(degrees * kPi / 180);
    return a * a * h - 2 * a * h * h * t + 4.0 / 3.0 * h * h * h * t * t;
}

class TaperTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = block("10", "10", "5");
        body_ = body_of(block_);
    }
    // The four side faces (their normals normal to Z).
    std::vector<zy_tag_t> sides() {
        std::vector<zy_tag_t> out;
        for (zy_tag_t f : faces(body_))
            if (std::fabs(normal(f)[2]) < 1e-9) out.push_back(f);
        return out;
    }
    // The edges of the bottom (z = 0 at both ends).
    std::vector<zy_tag_t> bottom_edges() {
        std::vector<zy_tag_t> out;
        for (zy_tag_t e : edges(body_)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[2]) < 1e-9 && std::fabs(b[2]) < 1e-9)
                out.push_back(e);
        }
        return out;
    }
    std::vector<double> normal(zy_tag_t face) {
        int type = 0, norm_dir = 0;
        double point[3], dir[3], box[6], r = 0, rd = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, point, dir, box, &r, &rd, &norm_dir));
        return {dir[0] * norm_dir, dir[1] * norm_dir, dir[2] * norm_dir};
    }
    zy_tag_t z_direction() {
        double z[3] = {0, 0, 1};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, 1, z, &d));
        return d;
    }
    zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        return l;
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG;
};

// Every member that tapers the four sides gives the frustum's volume, and
// every side leans by the angle: its normal lies at 90 - angle degrees to +Z.
TEST_F(TaperTest, SidesTaperedGiveTheFrustumAndTheirAngle) {
    struct Case {
        const char* name;
        double degrees;
        int member;  // 0 face, 1 feature, 2 from faces, 3 from edges, 4 true, 5 variable of one angle
    };
    const Case cases[] = {{"face 5", 5, 0}, {"face 10", 10, 0}, {"feature 5", 5, 1}, {"from faces 7", 7, 2},
                          {"edges 5", 5, 3}, {"true 8", 8, 4},  {"variable 6", 6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long blocks = HOST_TEST_live_blocks();
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path(std::string(c.name) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        block_ = block("10", "10", "5");
        body_ = body_of(block_);
        double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1};
        char angle[32];
        std::snprintf(angle, sizeof angle, "%g", c.degrees);
        zy_tag_t f = NULL_TAG;
        std::vector<zy_tag_t> s = sides(), e = bottom_edges();
        ASSERT_EQ(4u, s.size());
        ASSERT_EQ(4u, e.size());
        switch (c.member) {
            case 0: {
                zy_list_p_t l = list_of(s);
                EXPECT_EQ(0, ZY_MODL_create_face_taper(origin, z, angle, l, &f));
                ZY_MODL_delete_list(&l);
                break;
            }
            case 1: EXPECT_EQ(0, ZY_MODL_create_feature_taper(origin, z, angle, block_, &f)); break;
            case 2: {
                zy_tag_t p = NULL_TAG;
                ASSERT_EQ(0, ZY_CURVE_create_point(origin, &p));
                EXPECT_EQ(0, ZY_MODL_create_taper_from_faces(p, z_direction(), angle, 1, 4, s.data(), &f));
                break;
            }
            case 3: EXPECT_EQ(0, ZY_MODL_create_taper_from_edges(z_direction(), angle, 0, 4, e.data(), &f)); break;
            case 4: EXPECT_EQ(0, ZY_MODL_create_true_taper_from_edges(z_direction(), angle, 0, 4, e.data(), 0.01, 0.5, &f)); break;
            case 5: {
                double pts[6] = {0, 0, 0, 10, 0, 0};
                char* texts[2] = {angle, angle};
                EXPECT_EQ(0, ZY_MODL_create_variable_taper_from_edges(z_direction(), const_cast<char*>("1"), 0, 4,
                                                                      e.data(), 2, pts, texts, 0.01, 0.5, &f));
                break;
            }
        }
        EXPECT_NE(NULL_TAG, f);
        EXPECT_NEAR(frustum(10, 5, c.degrees), volume_of(body_), 1e-6);
        int leaning = 0;
        for (zy_tag_t face : faces(body_)) {
            const std::vector<double> n = normal(face);
            if (std::fabs(std::fabs(n[2]) - 1) < 1e-9) continue;  // top and bottom
            EXPECT_NEAR(90 - c.degrees, std::acos(n[2]) * 180 / kPi, 1e-6);
            ++leaning;
        }
        EXPECT_EQ(4, leaning);
        ZY_PART_close_all();
        part_ = NULL_TAG;
        EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    }
    ASSERT_EQ(0, ZY_PART_new(path("last.prt").c_str(), ZY_PART_METRIC, &part_));
}

// The volume a side of the 10 x 10 x 5 block loses when its bottom edge
// along X is tapered by angle(x) degrees: the integral of the triangle
// h^2 tan(angle) / 2 cut from each cross-section (Simpson's rule).
template <typename Angle>
double variable_taper_volume(Angle angle) {
    const double h = 5, length = 10;
    const int n = 2000;
    double sum = 0;
    for (int i = 0; i <= n; ++i) {
        const double x = length * i / n;
        const double w = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        sum += w * h * h * std::tan(angle(x) * kPi / 180) / 2;
    }
    return 500 - sum * length / n / 3;
}

// The variable taper's fixture: the side y = 0 of the block and its
// bottom edge, and the side's normal where it meets the edge at x.
class VariableTaperTest : public TaperTest {
protected:
    zy_tag_t front_edge() {
        for (zy_tag_t e : bottom_edges()) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && std::fabs(a[1]) < 1e-9 && std::fabs(b[1]) < 1e-9) return e;
        }
        ADD_FAILURE() << "no front edge";
        return NULL_TAG;
    }
    // The face nearest the middle of the front side.
    zy_tag_t front_face() {
        double mid[3] = {5, 0, 2.5}, best = 1e300;
        zy_tag_t found = NULL_TAG;
        for (zy_tag_t f : faces(body_)) {
            double uv[2], on[3];
            if (ZY_MODL_ask_face_parm(f, mid, uv, on) != 0) continue;
            const double d = std::hypot(on[0] - mid[0], on[1] - mid[1], on[2] - mid[2]);
            if (d < best) best = d, found = f;
        }
        return found;
    }
    // The angle in degrees of the face's normal at (x, 0, 0) to +Z.
    double normal_angle_at(zy_tag_t face, double x) {
        double at[3] = {x, 0, 0}, uv[2], on[3], p[3], u1[3], v1[3], u2[3], v2[3], n[3], radii[2];
        EXPECT_EQ(0, ZY_MODL_ask_face_parm(face, at, uv, on));
        EXPECT_NEAR(0, std::hypot(on[0] - x, on[1], on[2]), 1e-6);
        EXPECT_EQ(0, ZY_MODL_ask_face_props(face, uv, p, u1, v1, u2, v2, n, radii));
        return std::acos(std::fabs(n[2])) * 180 / kPi;
    }
    int create(const char* from, const char* to, zy_tag_t* f, zy_tag_t edge = NULL_TAG) {
        zy_tag_t e[1] = {edge ? edge : front_edge()};
        double pts[6] = {0, 0, 0, 10, 0, 0};
        char* texts[2] = {const_cast<char*>(from), const_cast<char*>(to)};
        return ZY_MODL_create_variable_taper_from_edges(z_direction(), const_cast<char*>("1"), 0, 1, e, 2, pts, texts,
                                                        0.01, 0.5, f);
    }
};

// A side tapered from 0 degrees at one end of its bottom edge to t at the
// other becomes a ruled face: the block loses (or, for a negative angle,
// gains) the integral of the wedge's cross-sections, keeps its six faces,
// the face keeps its name, and its normal at each end of the edge lies at
// 90 - |angle| degrees to the direction.
TEST_F(VariableTaperTest, SideTaperedFromZeroToAnAngle) {
    for (double t : {5.0, 10.0, 30.0, -5.0, -20.0}) {
        SCOPED_TRACE(t);
        const long blocks = HOST_TEST_live_blocks();
        ZY_PART_close_all();
        ASSERT_EQ(0, ZY_PART_new(path("variable.prt").c_str(), ZY_PART_METRIC, &part_));
        block_ = block("10", "10", "5");
        body_ = body_of(block_);
        const zy_tag_t side = front_face();
        char to[32];
        std::snprintf(to, sizeof to, "%g", t);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create("0", to, &f));
        EXPECT_NE(NULL_TAG, f);
        EXPECT_NEAR(variable_taper_volume([&](double x) { return t * x / 10; }), volume_of(body_), 1e-5);
        EXPECT_EQ(6u, faces(body_).size());
        const zy_tag_t ruled = front_face();
        EXPECT_EQ(side, ruled);
        EXPECT_NEAR(90, normal_angle_at(ruled, 0), 1e-6);
        EXPECT_NEAR(90 - std::fabs(t), normal_angle_at(ruled, 10), 1e-6);
        ZY_PART_close_all();
        part_ = NULL_TAG;
        EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    }
    ASSERT_EQ(0, ZY_PART_new(path("last.prt").c_str(), ZY_PART_METRIC, &part_));
}

// Three points, given in any order: the angle runs linearly between each
// pair and turns at the middle point, where the ruled face has an edge.
TEST_F(VariableTaperTest, AnglesRunBetweenThreePoints) {
    zy_tag_t e[1] = {front_edge()};
    double pts[9] = {10, 0, 0, 0, 0, 0, 4, 0, 0};
    char* texts[3] = {const_cast<char*>("2"), const_cast<char*>("0"), const_cast<char*>("12")};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_variable_taper_from_edges(z_direction(), const_cast<char*>("1"), 0, 1, e, 3, pts, texts,
                                                          0.01, 0.5, &f));
    EXPECT_NEAR(variable_taper_volume([](double x) { return x <= 4 ? 3 * x : 12 - (x - 4) * 10 / 6; }),
                volume_of(body_), 1e-5);
    EXPECT_NEAR(90 - 2, normal_angle_at(front_face(), 10), 1e-6);
    // Giving the edges again drops the points: a plain taper of 6 degrees.
    ASSERT_EQ(0, ZY_MODL_edit_taper_from_edges(f, 0, z_direction(), const_cast<char*>("6"), 0, 1, e, 0.01, 0.5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(variable_taper_volume([](double) { return 6; }), volume_of(body_), 1e-6);
}

// The points' angles are expressions: editing one and updating rebuilds
// the ruled face, and so does the update of the part reopened.
TEST_F(VariableTaperTest, EditUpdateAndReopenRebuild) {
    ASSERT_EQ(0, ZY_MODL_create_exp("vt_end=10"));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create("0", "vt_end", &f));
    EXPECT_NEAR(variable_taper_volume([](double x) { return x; }), volume_of(body_), 1e-5);
    ASSERT_EQ(0, ZY_MODL_edit_exp("vt_end=20"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(variable_taper_volume([](double x) { return 2 * x; }), volume_of(body_), 1e-5);
    EXPECT_NEAR(90 - 20, normal_angle_at(front_face(), 10), 1e-6);

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    body_ = bodies[0];
    EXPECT_NEAR(variable_taper_volume([](double x) { return 2 * x; }), volume_of(body_), 1e-5);

    ASSERT_EQ(0, ZY_MODL_edit_exp("vt_end=10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(variable_taper_volume([](double x) { return x; }), volume_of(body_), 1e-5);
}

// What the variable taper does not build keeps its code and leaves the
// bodies as they were: a curved edge, an edge along the direction, angles
// that cut the body in one place and grow it in another, an angle of 90
// degrees.
TEST_F(VariableTaperTest, KindsItDoesNotBuild) {
    double origin[3] = {30, 0, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("5"), const_cast<char*>("4"), axis, &cyl));
    zy_tag_t circle = NULL_TAG;
    for (zy_tag_t e : edges(body_of(cyl))) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && std::fabs(a[2]) < 1e-9) circle = e;
    }
    ASSERT_NE(NULL_TAG, circle);
    zy_tag_t upright = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        double a[3], b[3];
        int n = 0;
        if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[2] - b[2]) > 1) upright = e;
    }
    ASSERT_NE(NULL_TAG, upright);
    const double cylinder_volume = assembly_measures::volume_of(body_of(cyl));
    zy_tag_t f = 7;
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        zy_tag_t edge;
    };
    const Case cases[] = {
        {"curved edge", "0", "5", circle},
        {"edge along the direction", "0", "5", upright},
        {"grows and narrows", "-3", "5", NULL_TAG},
        {"right angle", "0", "90", NULL_TAG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(875481, create(c.from, c.to, &f, c.edge));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_NEAR(500, volume_of(body_), 1e-6);
        EXPECT_NEAR(cylinder_volume, assembly_measures::volume_of(body_of(cyl)), 1e-6);
        EXPECT_FALSE(has_mark("Taper from edges (Zyapi)"));
    }
    // A point that is not finite is its argument's fault.
    zy_tag_t e[1] = {front_edge()};
    double pts[6] = {0, 0, 0, 10, std::nan(""), 0};
    char* texts[2] = {const_cast<char*>("0"), const_cast<char*>("5")};
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_MODL_create_variable_taper_from_edges(z_direction(), const_cast<char*>("1"), 0, 1, e,
                                                                     2, pts, texts, 0.01, 0.5, &f));
    EXPECT_NEAR(500, volume_of(body_), 1e-6);
}

TEST_F(TaperTest, EdgeTaperRecordRoundTripsAndEditsTheBody) {
    const zy_tag_t dir = z_direction();
    std::vector<zy_tag_t> e = bottom_edges();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_true_taper_from_edges(dir, const_cast<char*>("5"), 1, 4, e.data(), 0.02, 0.25, &f));
    int type = -1, n = 0;
    zy_tag_t d = NULL_TAG, *got = nullptr, collector = 7;
    char angle[1024] = "";
    bool set = false;
    double dt = 0, at = 0;
    ASSERT_EQ(0, ZY_MODL_ask_taper_from_edges(f, &type, &d, angle, &set, &n, &got, &dt, &at));
    EXPECT_EQ(1, type);
    EXPECT_EQ(dir, d);
    EXPECT_STREQ("5", angle);
    EXPECT_TRUE(set);
    EXPECT_EQ(0.02, dt);
    EXPECT_EQ(0.25, at);
    ASSERT_EQ(4, n);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e[static_cast<size_t>(i)], got[i]);
    ZY_free(got);
    ASSERT_EQ(0, ZY_MODL_ask_taper_from_edges1(f, &type, &d, angle, &set, &collector, &dt, &at));
    EXPECT_EQ(NULL_TAG, collector);

    // The edit takes effect with the update; 256 counts as false.
    ASSERT_EQ(0, ZY_MODL_edit_taper_from_edges(f, 0, dir, const_cast<char*>("10"), 256, 0, nullptr, 0.03, 0.5));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(frustum(10, 5, 10), volume_of(body_), 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_taper_from_edges(f, &type, &d, angle, &set, &n, &got, &dt, &at));
    ZY_free(got);
    EXPECT_EQ(0, type);
    EXPECT_STREQ("10", angle);
    EXPECT_FALSE(set);
    EXPECT_EQ(0.03, dt);

    // The taper is stored with the part and rebuilt when it opens.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    body_ = bodies[0];
    EXPECT_NEAR(frustum(10, 5, 10), volume_of(body_), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(frustum(10, 5, 10), volume_of(body_), 1e-6);
}

TEST_F(TaperTest, ReferenceAndRecordCodes) {
    const zy_tag_t dir = z_direction();
    double origin[3] = {0, 0, 0}, z[3] = {0, 0, 1};
    std::vector<zy_tag_t> s = sides(), e = bottom_edges();
    zy_tag_t f = 99;
    // An empty face list: 875027, the mark rolled back and gone.
    zy_list_p_t empty = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&empty));
    EXPECT_EQ(875027, ZY_MODL_create_face_taper(origin, z, const_cast<char*>("5"), empty, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_FALSE(has_mark("Create Taper (Zyapi)"));
    ZY_MODL_delete_list(&empty);
    // A face of another kind (a sphere's): 875007.
    double centre[3] = {30, 0, 0};
    zy_tag_t sphere = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere1(ZY_SIGN_NONE, centre, const_cast<char*>("4"), &sphere));
    zy_list_p_t round = list_of(faces(body_of(sphere)));
    EXPECT_EQ(875007, ZY_MODL_create_face_taper(origin, z, const_cast<char*>("5"), round, &f));
    ZY_MODL_delete_list(&round);
    // Faces for edges and edges for faces.
    EXPECT_EQ(875028, ZY_MODL_create_taper_from_faces(NULL_TAG, dir, const_cast<char*>("5"), 0, 1, e.data(), &f));
    EXPECT_EQ(875031, ZY_MODL_create_taper_from_edges(dir, const_cast<char*>("5"), 0, 1, s.data(), &f));
    EXPECT_EQ(875028, ZY_MODL_create_taper_from_tangent_faces(dir, const_cast<char*>("5"), 0, 1, e.data(), &f));
    // No references: nothing made, 0.
    f = 5;
    EXPECT_EQ(0, ZY_MODL_create_taper_from_edges(dir, const_cast<char*>("5"), 0, 0, nullptr, &f));
    EXPECT_EQ(NULL_TAG, f);
    // Points of different angles on several edges: a variable taper takes one.
    double pts[6] = {0, 0, 0, 10, 0, 0};
    char* texts[2] = {const_cast<char*>("3"), const_cast<char*>("6")};
    EXPECT_EQ(875481, ZY_MODL_create_variable_taper_from_edges(dir, const_cast<char*>("5"), 0, 4, e.data(), 2, pts,
                                                               texts, 0.01, 0.5, &f));
    EXPECT_NEAR(500, assembly_measures::volume_of(body_), 1e-6);
    // Over-long angle texts do not fit the host's records.
    const std::string longer(1028, '1');
    char* long_texts[2] = {const_cast<char*>(longer.c_str()), const_cast<char*>("5")};
    EXPECT_NE(0, ZY_MODL_create_variable_taper_from_edges(dir, const_cast<char*>("5"), 0, 4, e.data(), 2, pts,
                                                          long_texts, 0.01, 0.5, &f));
    // The inquiry of a face taper and of a dead tag.
    zy_list_p_t l = list_of(s);
    zy_tag_t face_taper = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_face_taper(origin, z, const_cast<char*>("5"), l, &face_taper));
    ZY_MODL_delete_list(&l);
    int type = 0, n = 0;
    zy_tag_t d = 0, *got = nullptr;
    char angle[1024];
    bool set = false;
    double dt = 0, at = 0;
    EXPECT_EQ(875033, ZY_MODL_ask_taper_from_edges(face_taper, &type, &d, angle, &set, &n, &got, &dt, &at));
    EXPECT_EQ(875027, ZY_MODL_ask_taper_from_edges(body_, &type, &d, angle, &set, &n, &got, &dt, &at));
    char* taper_angle = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_taper_parms(face_taper, 0, &taper_angle));
    EXPECT_NE(nullptr, std::strstr(taper_angle, "=5")) << taper_angle;
    ZY_free(taper_angle);
    EXPECT_NEAR(frustum(10, 5, 5), volume_of(body_), 1e-6);
    // Edit: an over-long text and a face for an edge.
    const std::string edit_text(1024, '1');
    zy_tag_t edge_taper = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_taper_from_edges(dir, const_cast<char*>("5"), 0, 0, nullptr, &edge_taper));
    EXPECT_NE(0, ZY_MODL_edit_taper_from_edges(face_taper, 0, dir, const_cast<char*>(edit_text.c_str()), 0, 0, nullptr, 0, 0));
    EXPECT_EQ(875031, ZY_MODL_edit_taper_from_edges(face_taper, 0, dir, const_cast<char*>("5"), 0, 1, s.data(), 0, 0));
}

// Every level carries the eleven exports.
TEST(TaperLevels, EveryLevelHasTheTapers) {
    for (const char* name :
         {"ZY_MODL_create_face_taper", "ZY_MODL_create_feature_taper", "ZY_MODL_create_taper_from_faces",
          "ZY_MODL_create_taper_from_tangent_faces", "ZY_MODL_create_taper_split_line",
          "ZY_MODL_create_true_taper_from_edges", "ZY_MODL_create_variable_taper_from_edges",
          "ZY_MODL_create_taper_from_edges", "ZY_MODL_edit_taper_from_edges", "ZY_MODL_ask_taper_from_edges",
          "ZY_MODL_ask_taper_from_edges1"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_taper_test
