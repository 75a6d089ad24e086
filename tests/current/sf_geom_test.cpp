// The CAE geometry of FEM parts: polygon bodies, faces and edges, their
// measures and their link to the design bodies, through the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/part/part.h"
#include "host/sf/sf.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_geom_test {

namespace {

constexpr int kInvalidTag = 1765052;

std::vector<zy_tag_t> take(int n, zy_tag_t* a) {
    std::vector<zy_tag_t> v(a, a + n);
    ZY_free(a);
    return v;
}

// A design part with a block of 10 ("len") x 20 x 30 at the origin, and a
// FEM part of it as the work part.
class SfGeomTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        zy_tag_t len = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=10", &len));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("len"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &design_));
        ASSERT_EQ(0, ZY_SF_create_fem(path("block").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr,
                                      &fem_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        int n = 0;
        zy_tag_t* bodies = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &bodies));
        ASSERT_EQ(1, n);
        body_ = bodies[0];
        ZY_free(bodies);
    }
    // The faces and edges of a polygon body, as the analysis service lists
    // them (a modelling body's: topology.h).
    std::vector<zy_tag_t> polygon_faces(zy_tag_t body) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_body_ask_faces(body, &n, &a));
        return take(n, a);
    }
    std::vector<zy_tag_t> polygon_edges(zy_tag_t body) {
        int n = 0;
        zy_tag_t* a = nullptr;
        EXPECT_EQ(0, ZY_SF_body_ask_edges(body, &n, &a));
        return take(n, a);
    }
    // The face whose box lies in the plane coordinate[axis] == value.
    zy_tag_t face_at(int axis, double value) {
        for (zy_tag_t f : polygon_faces(body_)) {
            double box[6];
            if (ZY_SF_face_ask_bounding_box(f, box) == 0 && std::fabs(box[axis] - value) < 1e-7 &&
                std::fabs(box[axis + 3] - value) < 1e-7)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t master_ = NULL_TAG, design_ = NULL_TAG, fem_ = NULL_TAG, body_ = NULL_TAG;
};

}  // namespace

TEST_F(SfGeomTest, BlockMeasures) {
    int type = 0;
    ASSERT_EQ(0, ZY_SF_polygon_body_ask_type(body_, &type));
    EXPECT_EQ(ZY_SF_POLYGON_BODY_SOLID, type);
    EXPECT_EQ(6u, polygon_faces(body_).size());
    EXPECT_EQ(12u, polygon_edges(body_).size());
    double volume = 0, centroid[3] = {};
    ASSERT_EQ(0, ZY_SF_body_ask_volume_and_centroid(body_, &volume, centroid));
    EXPECT_NEAR(6000.0, volume, 1e-6);
    EXPECT_NEAR(5.0, centroid[0], 1e-9);
    EXPECT_NEAR(10.0, centroid[1], 1e-9);
    EXPECT_NEAR(15.0, centroid[2], 1e-9);
    double box[6];
    ASSERT_EQ(0, ZY_SF_body_ask_bounding_box(body_, box));
    const double expected[6] = {0, 0, 0, 10, 20, 30};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(expected[i], box[i], 1e-7) << i;
    double total = 0;
    for (zy_tag_t f : polygon_faces(body_)) {
        double area = -1;
        ASSERT_EQ(0, ZY_SF_face_ask_area(f, &area));
        total += area;
        zy_tag_t owner = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_face_ask_body(f, &owner));
        EXPECT_EQ(body_, owner);
    }
    EXPECT_NEAR(2 * (200 + 300 + 600), total, 1e-6);
    double lengths = 0;
    for (zy_tag_t e : polygon_edges(body_)) {
        double length = 0;
        ASSERT_EQ(0, ZY_SF_edge_ask_length(e, &length));
        lengths += length;
    }
    EXPECT_NEAR(4 * (10 + 20 + 30), lengths, 1e-9);
}

TEST_F(SfGeomTest, Adjacency) {
    zy_tag_t top = face_at(2, 30);
    ASSERT_NE(NULL_TAG, top);
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_face_ask_adjacent_faces(top, &n, &a));
    std::vector<zy_tag_t> adjacent = take(n, a);
    EXPECT_EQ(4u, adjacent.size());
    EXPECT_EQ(adjacent.end(), std::find(adjacent.begin(), adjacent.end(), top));
    ASSERT_EQ(0, ZY_SF_face_ask_edges(top, &n, &a));
    std::vector<zy_tag_t> top_edges = take(n, a);
    ASSERT_EQ(4u, top_edges.size());
    ASSERT_EQ(0, ZY_SF_edge_ask_faces(top_edges[0], &n, &a));
    std::vector<zy_tag_t> edge_faces = take(n, a);
    EXPECT_EQ(2u, edge_faces.size());
    EXPECT_NE(edge_faces.end(), std::find(edge_faces.begin(), edge_faces.end(), top));
    ASSERT_EQ(0, ZY_SF_edge_ask_adjacent_edges(top_edges[0], &n, &a));
    EXPECT_EQ(4u, take(n, a).size()) << "two more edges at each end of a block's edge";
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_edge_ask_body(top_edges[0], &owner));
    EXPECT_EQ(body_, owner);
}

TEST_F(SfGeomTest, ClosestPointsAndEvaluation) {
    zy_tag_t top = face_at(2, 30);
    ASSERT_NE(NULL_TAG, top);
    const double point[3] = {3, 4, 50};
    double closest[3], uv[2], normal[3], distance[1];
    int where[1] = {0};
    ASSERT_EQ(0, ZY_SF_face_evaluate_closest_point(top, 0, point, closest, uv, normal, distance, where));
    EXPECT_NEAR(3, closest[0], 1e-7);
    EXPECT_NEAR(4, closest[1], 1e-7);
    EXPECT_NEAR(30, closest[2], 1e-7);
    EXPECT_NEAR(20, distance[0], 1e-7);
    EXPECT_NEAR(1, normal[2], 1e-9) << "the face's normal points out of the block";
    EXPECT_EQ(1, where[0]);
    EXPECT_EQ(50, point[2]) << "the caller's point is not written";
    double again[3];
    ASSERT_EQ(0, ZY_SF_face_evaluate_param_location(top, uv, again));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(closest[i], again[i], 1e-7);
    // Beyond the face's boundary: on the face, its nearest edge; on the
    // surface, straight below.
    const double outside[3] = {15, 4, 31};
    ASSERT_EQ(0, ZY_SF_face_evaluate_closest_point(top, 0, outside, closest, uv, normal, distance, where));
    EXPECT_NEAR(10, closest[0], 1e-7);
    EXPECT_EQ(3, where[0]);
    ASSERT_EQ(0, ZY_SF_face_evaluate_closest_point(top, 1, outside, closest, uv, normal, distance, where));
    EXPECT_NEAR(15, closest[0], 1e-7);
    EXPECT_EQ(2, where[0]);

    double box[6];
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : polygon_edges(body_)) {
        double length = 0;
        ZY_SF_edge_ask_length(e, &length);
        ASSERT_EQ(0, ZY_SF_edge_ask_bounding_box(e, box));
        if (std::fabs(length - 30) < 1e-9 && box[0] == 0 && box[1] == 0) edge = e;
    }
    ASSERT_NE(NULL_TAG, edge) << "the edge along Z through the origin";
    const double near_edge[3] = {-1, -1, 12};
    double parameter = -1;
    ASSERT_EQ(0, ZY_SF_edge_evaluate_closest_point(edge, near_edge, closest, &parameter));
    EXPECT_NEAR(12, closest[2], 1e-7);
    double start[3], end[3], ts[3], te[3];
    ASSERT_EQ(0, ZY_SF_edge_ask_end_points(edge, start, end, ts, te));
    double from_start = std::fabs(start[2] - 12) / 30;
    EXPECT_NEAR(from_start, parameter, 1e-9);
    EXPECT_NEAR(1, std::fabs(ts[2]), 1e-12);
    ASSERT_EQ(0, ZY_SF_edge_evaluate_closest_point(edge, near_edge, closest, nullptr));
    EXPECT_NEAR(12, closest[2], 1e-7) << "no parameter asked";
    double at[3];
    ASSERT_EQ(0, ZY_SF_edge_evaluate_param_location(edge, 0.5, at));
    EXPECT_NEAR(15, at[2], 1e-9);

    double d = -1, p1[3], p2[3];
    zy_tag_t bottom = face_at(2, 0);
    ASSERT_EQ(0, ZY_SF_find_minimum_distance(top, bottom, &d, p1, p2));
    EXPECT_NEAR(30, d, 1e-7);
    const double far[3] = {5, 10, 40};
    ASSERT_EQ(0, ZY_SF_ask_closest_point(far, body_, closest, &d));
    EXPECT_NEAR(10, d, 1e-7);
    EXPECT_NEAR(30, closest[2], 1e-7);
}

TEST_F(SfGeomTest, BodyLinks) {
    zy_tag_t design = NULL_TAG, cae = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_body_ask_modl_body(body_, &design));
    EXPECT_EQ(design_, design);
    ASSERT_EQ(0, ZY_SF_modl_body_ask_body(design_, &cae));
    EXPECT_EQ(body_, cae);
    EXPECT_EQ(kInvalidTag, ZY_SF_modl_body_ask_body(body_, &cae)) << "a CAE body is no design body";
    EXPECT_EQ(NULL_TAG, cae);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(body_, &type, &subtype));
    EXPECT_EQ(ZY_SF_caegeom_type, type);
    EXPECT_EQ(ZY_SF_caegeom_body_subtype, subtype);
}

TEST_F(SfGeomTest, TagsFollowTheMasterAcrossAnEdit) {
    zy_tag_t top = face_at(2, 30);
    zy_tag_t side = face_at(0, 10);
    ASSERT_NE(NULL_TAG, top);
    ASSERT_NE(NULL_TAG, side);
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=14"));
    ASSERT_EQ(0, ZY_MODL_update());
    double area = 0, box[6];
    ASSERT_EQ(0, ZY_SF_face_ask_area(top, &area));
    EXPECT_NEAR(14 * 20, area, 1e-7);
    ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(side, box));
    EXPECT_NEAR(14, box[0], 1e-7) << "the same tag answers its face where it is now";
    double volume = 0, centroid[3];
    ASSERT_EQ(0, ZY_SF_body_ask_volume_and_centroid(body_, &volume, centroid));
    EXPECT_NEAR(14 * 20 * 30, volume, 1e-6);
    EXPECT_EQ(6u, polygon_faces(body_).size());
}

TEST_F(SfGeomTest, KeptWithTheFemPart) {
    zy_tag_t top = face_at(2, 30);
    ASSERT_NE(NULL_TAG, top);
    ASSERT_EQ(0, save_all_and_close());
    // Opened alone (its master is loaded as its component): the geometry
    // answers from what the FEM part holds.
    ZY_PART_load_status_s status;
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("block_fem1.prt").c_str(), &fem, &status));
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_all_polygon_bodies(&n, &a));
    std::vector<zy_tag_t> bodies = take(n, a);
    ASSERT_EQ(1u, bodies.size());
    body_ = bodies[0];
    EXPECT_EQ(6u, polygon_faces(body_).size());
    double volume = 0, centroid[3];
    ASSERT_EQ(0, ZY_SF_body_ask_volume_and_centroid(body_, &volume, centroid));
    EXPECT_NEAR(6000, volume, 1e-6);
    zy_tag_t design = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_body_ask_modl_body(body_, &design));
    EXPECT_NE(NULL_TAG, design);
}

TEST_F(SfGeomTest, BadArguments) {
    int n = 5;
    zy_tag_t* a = nullptr;
    double d = 7, p[3] = {0, 0, 0}, box[6];
    EXPECT_EQ(kInvalidTag, ZY_SF_body_ask_faces(master_, &n, &a));
    EXPECT_EQ(0, n);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_body_ask_faces(body_, nullptr, &a));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_body_ask_faces(body_, &n, nullptr));
    zy_tag_t top = face_at(2, 30);
    EXPECT_EQ(kInvalidTag, ZY_SF_body_ask_faces(top, &n, &a)) << "a face is no body";
    EXPECT_EQ(kInvalidTag, ZY_SF_edge_ask_length(top, &d));
    EXPECT_EQ(0.0, d) << "cleared before the host answers";
    EXPECT_NE(0, ZY_SF_face_ask_area(NULL_TAG, &d));
    EXPECT_NE(0, ZY_SF_face_ask_bounding_box(design_, box)) << "a design body is no CAE geometry";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_closest_point(nullptr, body_, p, &d));
    const double nan = std::nan("");
    zy_tag_t edge = polygon_edges(body_)[0];
    EXPECT_NE(0, ZY_SF_edge_evaluate_param_location(edge, nan, p));
}

TEST_F(SfGeomTest, EnvironmentSwitchesToTheFemPartAndBack) {
    zy_tag_t sim = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    int cleanups = SF_TEST_env_cleanups();
    SFOM_set_to_fem();
    EXPECT_EQ(fem_, CONTEXT_ask_work_part());
    SFOM_env_cleanup(sim);
    EXPECT_EQ(sim, CONTEXT_ask_work_part());
    EXPECT_EQ(cleanups + 1, SF_TEST_env_cleanups());
    // A design part as work part has no FEM part: it stays.
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    SFOM_set_to_fem();
    EXPECT_EQ(master_, CONTEXT_ask_work_part());
}

}  // namespace zyt_sf_geom_test
