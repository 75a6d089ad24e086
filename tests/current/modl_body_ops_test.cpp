// Trimmed, split and mirrored bodies: a 10-cube trimmed at z = 4 by each
// kind of tool keeps 400 or 600 by the direction; split pieces add up to
// the body; a mirror keeps the volume and mirrors the centre; the faces of
// a trim keep their tags through an edit of the block and a reopen; and
// the refusals, each leaving the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_body_ops.h"
#include "zy_modl_datum.h"
#include "zy_modl_plane.h"
#include "zy_obj.h"

namespace zyt_modl_body_ops_test {

namespace {

class BodyOpsTest : public FeaturePartTest {
protected:
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    std::vector<double> centre(zy_tag_t body) {
        std::vector<double> c(3);
        KN::centre_of_mass(FEAT_ask_body_shape(body), c.data());
        return c;
    }
    zy_tag_t cube() { return body_of(block("10", "10", "10")); }
    zy_tag_t plane_object(double z) {
        const double o[3] = {0, 0, z}, n[3] = {0, 0, 1};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_plane(o, n, &p));
        return p;
    }
    zy_tag_t datum_plane(const double o[3], const double n[3]) {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_fixed_dplane(const_cast<double*>(o), const_cast<double*>(n), &p));
        return p;
    }
    // The planar face of `body` whose outward normal is `n` and which lies
    // at `at` along it.
    zy_tag_t plane_face(zy_tag_t body, const double n[3], double at) {
        for (zy_tag_t f : faces(body)) {
            TOPO_entity e;
            if (!TOPO_ask_face(f, &e)) continue;
            const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
            if (s.kind != KN::surface_plane) continue;
            const double sense = s.forward ? 1 : -1;
            double dot = 0, place = 0;
            for (int i = 0; i < 3; ++i) {
                dot += s.direction[i] * sense * n[i];
                place += s.point[i] * n[i];
            }
            if (dot > 1 - 1e-9 && std::fabs(place - at) < 1e-6) return f;
        }
        ADD_FAILURE() << "no such face";
        return NULL_TAG;
    }
    int features() { return static_cast<int>(FEAT_ask_features(part_).size()); }
};

TEST_F(BodyOpsTest, TrimKeepsTheSideTheDirectionChooses) {
    const double z4[3] = {0, 0, 4}, up[3] = {0, 0, 1};
    struct Case {
        const char* tool;
        int direction;
        double kept;
    };
    const Case cases[] = {{"plane", 0, 400}, {"plane", 1, 600}, {"datum", 0, 400},
                          {"datum", 7, 600}, {"face", 0, 400},  {"face", 1, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + std::to_string(c.direction));
        const zy_tag_t body = cube();
        zy_tag_t tool = NULL_TAG;
        if (std::string(c.tool) == "plane") tool = plane_object(4);
        if (std::string(c.tool) == "datum") tool = datum_plane(z4, up);
        // The top of a wider slab beside the cube, at z = 4.
        if (std::string(c.tool) == "face") tool = plane_face(body_of(block("5", "5", "4", 20, 0, 0)), up, 4);
        zy_tag_t trim = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_trim_body(body, tool, c.direction, &trim));
        EXPECT_NE(NULL_TAG, trim);
        EXPECT_NEAR(c.kept, volume(body), 1e-6);
    }
}

TEST_F(BodyOpsTest, TrimmedFacesKeepTheirTagsThroughAnEditAndAReopen) {
    const zy_tag_t blk = block("10", "10", "10");
    const zy_tag_t body = body_of(blk);
    zy_tag_t trim = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_trim_body(body, plane_object(4), 0, &trim));
    const double up[3] = {0, 0, 1}, side[3] = {0, 1, 0};
    const zy_tag_t cut = plane_face(body, up, 4), wall = plane_face(body, side, 10);
    ASSERT_NE(NULL_TAG, cut);
    edit_size(blk, 10, 12);  // the cube's lengths are 10: the first found becomes 12
    EXPECT_NEAR(480, volume(body), 1e-6);
    // Each held face still answers itself: the cut at z = 4, a side wall.
    TOPO_entity e;
    ASSERT_TRUE(TOPO_ask_face(cut, &e));
    EXPECT_EQ(cut, plane_face(body, up, 4));
    EXPECT_TRUE(TOPO_ask_face(wall, &e));
    const std::string cut_name = TOPO_ask_name(cut);
    const zy_tag_t part = reopen();
    ASSERT_NE(NULL_TAG, part);
    const zy_tag_t reopened = FEAT_ask_features(part).front()->body;
    zy_tag_t again = NULL_TAG;
    for (zy_tag_t f : faces(reopened))
        if (TOPO_ask_name(f) == cut_name) again = f;
    EXPECT_NE(NULL_TAG, again);
    EXPECT_NEAR(480, volume(reopened), 1e-6);
}

TEST_F(BodyOpsTest, TrimFollowsItsDatumPlaneAndUndoes) {
    const double z4[3] = {0, 0, 4}, up[3] = {0, 0, 1};
    const zy_tag_t body = cube();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t trim = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_trim_body(body, datum_plane(z4, up), 1, &trim));
    EXPECT_NEAR(600, volume(body), 1e-6);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));  // the trim's mark is gone
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, trim));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1000, volume(body), 1e-6);
}

TEST_F(BodyOpsTest, SplitPiecesAddUpToTheBody) {
    const double z4[3] = {0, 0, 4}, up[3] = {0, 0, 1};
    struct Case {
        const char* tool;
        int pieces;
    };
    for (const Case& c : {Case{"plane", 2}, Case{"datum", 2}, Case{"body", 2}, Case{"two bodies", 4}}) {
        SCOPED_TRACE(c.tool);
        const std::string t = c.tool;
        std::vector<zy_tag_t> bodies = {cube()};
        if (t == "two bodies") bodies.push_back(body_of(block("10", "10", "10", 30, 0, 0)));
        zy_tag_t tool = NULL_TAG;
        if (t == "plane" || t == "two bodies") tool = plane_object(4);
        if (t == "datum") tool = datum_plane(z4, up);
        // A bar through the middle of the cube: the pierced cube and the core.
        if (t == "body") tool = body_of(block("4", "4", "20", 3, 3, -5));
        int n = 0;
        zy_tag_t* out = nullptr;
        ASSERT_EQ(0, ZY_MODL_split_body(static_cast<int>(bodies.size()), bodies.data(), tool, &n, &out));
        ASSERT_EQ(c.pieces, n);
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += volume(out[i]);
        EXPECT_NEAR(1000.0 * bodies.size(), sum, 1e-6);
        EXPECT_EQ(bodies[0], out[0]);  // the body stays its first piece
        if (t == "body") { EXPECT_NEAR(320, volume(tool), 1e-6); }  // the tool stays a body
        ZY_free(out);
    }
}

TEST_F(BodyOpsTest, SplitRetainingTheToolKeepsIt) {
    zy_tag_t body = cube();
    const zy_tag_t tool = body_of(block("4", "4", "20", 3, 3, -5));
    int n = 0;
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_split_body_retain_tool(1, &body, tool, &n, &out));
    EXPECT_EQ(2, n);
    ZY_free(out);
    EXPECT_NEAR(320, volume(tool), 1e-6);
}

TEST_F(BodyOpsTest, MirrorKeepsTheVolumeAndMirrorsTheCentre) {
    const double x20[3] = {20, 0, 0}, along[3] = {1, 0, 0};
    const zy_tag_t blk = block("10", "6", "4");
    const zy_tag_t body = body_of(blk);
    zy_tag_t mirror = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_body(body, datum_plane(x20, along), &mirror));
    const zy_tag_t image = body_of(mirror);
    ASSERT_NE(NULL_TAG, image);
    EXPECT_NE(body, image);
    EXPECT_NEAR(240, volume(image), 1e-6);
    const std::vector<double> c = centre(image);
    EXPECT_NEAR(35, c[0], 1e-6);
    EXPECT_NEAR(3, c[1], 1e-6);
    EXPECT_NEAR(2, c[2], 1e-6);
    // The image follows an edit of the body, its faces keeping their tags.
    const std::vector<zy_tag_t> held = faces(image);
    edit_size(blk, 10, 12);
    EXPECT_NEAR(288, volume(image), 1e-6);
    EXPECT_NEAR(34, centre(image)[0], 1e-6);
    for (zy_tag_t f : held) {
        TOPO_entity e;
        EXPECT_TRUE(TOPO_ask_face(f, &e)) << f;
    }
    EXPECT_EQ(held, faces(image));
    const zy_tag_t part = reopen();
    ASSERT_NE(NULL_TAG, part);
    EXPECT_NEAR(288, volume(FEAT_ask_features(part).back()->body), 1e-6);
}

TEST_F(BodyOpsTest, RefusalsLeaveTheModelAsItWas) {
    const zy_tag_t body = cube();
    const zy_tag_t line = this->line(30);
    const zy_tag_t plane = plane_object(4);
    const zy_tag_t high = plane_object(20);
    double o[3] = {0, 0, 0}, n[3] = {0, 0, 1};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(o, &point));
    zy_tag_t cyl = NULL_TAG;
    char h[] = "5", d[] = "4";
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, h, d, n, &cyl));
    zy_tag_t round = NULL_TAG;
    for (zy_tag_t f : faces(body_of(cyl))) {
        TOPO_entity e;
        if (TOPO_ask_face(f, &e) && KN::face_surface(e.topology, e.index).kind == KN::surface_cylinder) round = f;
    }
    zy_tag_t gone = body_of(block("1", "1", "1", 50, 0, 0));
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const int before = features();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t f = 7;
    EXPECT_EQ(ZY_MODL_ERR_BODY_TOOL, ZY_MODL_trim_body(body, line, 0, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(ZY_MODL_ERR_BODY_NOT_PLANAR, ZY_MODL_trim_body(body, round, 0, &f));
    EXPECT_EQ(ZY_MODL_ERR_BODY_SPLIT, ZY_MODL_trim_body(body, high, 1, &f));  // nothing above z = 20
    EXPECT_EQ(671256, ZY_MODL_trim_body(gone, plane, 0, &f));
    EXPECT_EQ(ZY_MODL_ERR_BODY_TOOL, ZY_MODL_create_mirror_body(body, plane, &f));
    EXPECT_EQ(671256, ZY_MODL_create_mirror_body(body, gone, &f));
    EXPECT_EQ(before, features());
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    // Splits: zero bodies before any mark (the outs as they were); a face
    // among the bodies, a line and a point as the tool: the outs cleared,
    // the failure's mark kept.
    int count = 5;
    zy_tag_t* out = reinterpret_cast<zy_tag_t*>(&count);
    zy_tag_t one = body;
    EXPECT_EQ(1105004, ZY_MODL_split_body(0, &one, plane, &count, &out));
    EXPECT_EQ(5, count);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    zy_tag_t face = round;
    EXPECT_EQ(ZY_MODL_ERR_BODY_NOT_BODY, ZY_MODL_split_body(1, &face, plane, &count, &out));
    EXPECT_EQ(ZY_MODL_ERR_BODY_SPLIT, ZY_MODL_split_body(1, &one, line, &count, &out));
    EXPECT_EQ(ZY_MODL_ERR_BODY_TOOL, ZY_MODL_split_body(1, &one, point, &count, &out));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(before, features());
    EXPECT_NEAR(1000, volume(body), 1e-6);
    UNDO_QV_delete_all_marks();
}

}  // namespace

}  // namespace zyt_modl_body_ops_test
