// The displayed geometry handed to an outside viewer: one record per shown
// object, its primitives, colours and release.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/testing.h"
#include "object_fixture.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_disp.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_disp_j3d_test {

constexpr double kTwoPi = 6.28318530717958647692;

class DispJ3d : public ObjectTest {
protected:
    // The records of an extraction (released at the end of the case).
    std::vector<ZY_DISP_j3d_object_t> extract(int wireframe, int want = 0) {
        int n = -1;
        ZY_DISP_j3d_object_t* objects = nullptr;
        EXPECT_EQ(want, ZY_DISP_j3d_geometry(wireframe, &n, &objects));
        held_.push_back({n, objects});
        return objects ? std::vector<ZY_DISP_j3d_object_t>(objects, objects + n) : std::vector<ZY_DISP_j3d_object_t>{};
    }
    void TearDown() override {
        for (auto& h : held_) EXPECT_EQ(0, ZY_DISP_j3d_free_geometry(h.first, h.second));
        ObjectTest::TearDown();
    }
    zy_tag_t arc(double radius, double start, double end) {
        if (!matrix_) { EXPECT_EQ(0, ZY_CSYS_create_matrix(kIdentity, &matrix_)); }
        ZY_CURVE_arc_t a{};
        a.matrix_tag = matrix_;
        a.start_angle = start;
        a.end_angle = end;
        a.radius = radius;
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    static const ZY_DISP_j3d_object_t* find(const std::vector<ZY_DISP_j3d_object_t>& all, zy_tag_t t) {
        for (const auto& r : all)
            if (r.object == t) return &r;
        return nullptr;
    }
    static constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<std::pair<int, ZY_DISP_j3d_object_t*>> held_;
    zy_tag_t matrix_ = NULL_TAG;
};

TEST_F(DispJ3d, EmptyViewAndRelease) {
    EXPECT_TRUE(extract(0).empty());
    EXPECT_EQ(0, ZY_DISP_j3d_free_geometry(0, nullptr));
    int n = 0;
    EXPECT_NE(0, ZY_DISP_j3d_geometry(0, nullptr, nullptr));
    EXPECT_NE(0, ZY_DISP_j3d_geometry(0, &n, nullptr));
}

// Points, lines and arcs by the counting rule: radius 1e-5 gives 4
// vertices, a whole circle of radius 1 gives 21, of radius 4 gives 41; a
// stored sweep beyond a turn is drawn over one turn.
TEST_F(DispJ3d, CurvesAsPolylines) {
    const double at[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG, line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ZY_CURVE_line_t l = {{0, 0, 0}, {10, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const zy_tag_t tiny = arc(0.00001, 0, 1), one = arc(1, 0, kTwoPi), four = arc(4, 0, kTwoPi), over = arc(1, 0, 1);
    // Past a turn, as a stored arc may be.
    OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(over))->end_angle = 7.0;
    const std::vector<ZY_DISP_j3d_object_t> all = extract(0);
    struct Row {
        zy_tag_t tag;
        int vertices;
    } rows[] = {{point, 1}, {line, 2}, {tiny, 4}, {one, 21}, {four, 41}, {over, 21}};
    for (const Row& r : rows) {
        const ZY_DISP_j3d_object_t* o = find(all, r.tag);
        ASSERT_NE(nullptr, o) << r.vertices;
        EXPECT_EQ(1, o->is_wireframe);
        EXPECT_EQ(nullptr, o->normals);
        EXPECT_EQ(1, o->num_primitives);
        EXPECT_EQ(r.vertices, o->num_vertices);
        EXPECT_EQ(r.vertices, o->vertex_counts[0]);
    }
    const ZY_DISP_j3d_object_t* p = find(all, point);
    EXPECT_EQ(3, p->vertices[2]);
    const ZY_DISP_j3d_object_t* o = find(all, over);
    EXPECT_NEAR(o->vertices[0], o->vertices[3 * 20], 1e-12) << "one turn exactly";
    EXPECT_NEAR(4, std::hypot(find(all, four)->vertices[3 * 7], find(all, four)->vertices[3 * 7 + 1]), 1e-12);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0 : 0.0, p->transform[i]);
}

// A block: facets with normals, or its 12 edges as two-point polylines; a
// blanked object and a body's faces are not collected; bodies come first.
TEST_F(DispJ3d, BodiesAsFacetsOrEdges) {
    char x[] = "10", y[] = "20", z[] = "30";
    char* edges[3] = {x, y, z};
    double corner[3] = {0, 0, 0};
    zy_tag_t feature = NULL_TAG, body = NULL_TAG, hidden = NULL_TAG;
    const double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &hidden));
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(hidden, 1));
    const std::vector<ZY_DISP_j3d_object_t> shaded = extract(0);
    ASSERT_EQ(1u, shaded.size()) << "the body alone: not its faces, not the blanked point";
    const ZY_DISP_j3d_object_t& b = shaded[0];
    EXPECT_EQ(body, b.object);
    EXPECT_EQ(0, b.is_wireframe);
    EXPECT_EQ(0, b.is_sheet);
    ASSERT_NE(nullptr, b.normals);
    EXPECT_GE(b.num_primitives, 12);
    EXPECT_EQ(3 * b.num_primitives, b.num_vertices);
    double area = 0;
    for (int f = 0; f < b.num_primitives; ++f) {
        const double* v = b.vertices + 9 * f;
        const double e1[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]}, e2[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
        const double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        area += std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) / 2;
    }
    EXPECT_NEAR(2 * (10 * 20 + 10 * 30 + 20 * 30), area, 1e-6);
    const std::vector<ZY_DISP_j3d_object_t> wire = extract(1);
    ASSERT_EQ(1u, wire.size());
    EXPECT_EQ(1, wire[0].is_wireframe);
    EXPECT_EQ(nullptr, wire[0].normals);
    EXPECT_EQ(12, wire[0].num_primitives);
    EXPECT_EQ(24, wire[0].num_vertices);
}

// The user's abort request stops the extraction with 967: the array is
// handed out all the same, the records after the stop without geometry.
TEST_F(DispJ3d, AbortStops) {
    const double at[3] = {0, 0, 0};
    zy_tag_t a = NULL_TAG, b = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &a));
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &b));
    char x[] = "1";
    char* edges[3] = {x, x, x};
    double corner[3] = {5, 5, 5};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    HOST_TEST_request_abort();
    const std::vector<ZY_DISP_j3d_object_t> all = extract(0, 967);
    ASSERT_EQ(3u, all.size());
    EXPECT_GT(all[0].num_primitives, 0) << "the body being drawn is finished";
    EXPECT_EQ(0, all[1].num_primitives);
    EXPECT_EQ(0, all[2].num_primitives);
}

}  // namespace zyt_disp_j3d_test
