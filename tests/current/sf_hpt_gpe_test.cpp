// Hard points of their own on CAE edges and faces, and the planar mapping
// test of sheet bodies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/kernel/bodies.h"
#include "host/ki/ki.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_sf.h"

namespace zyt_sf_hpt_gpe_test {

using sf_mesh_fixture::SfBlockTest;

// Whether one of the nodes (coordinates by tag) lies at `at`.
template <class Nodes>
bool has_node_at(const Nodes& nodes, const double at[3]) {
    for (const auto& n : nodes)
        if (sf_mesh_fixture::distance(n.second.data(), at) < 1e-6) return true;
    return false;
}

TEST_F(SfBlockTest, HardPointsOnAFaceAndAnEdgeGetNodes) {
    // The face z = 0 (10 x 20) and one of its edges.
    zy_tag_t bottom = NULL_TAG;
    for (zy_tag_t f : faces_) {
        double box[6];
        if (ZY_SF_face_ask_bounding_box(f, box) == 0 && box[2] == 0 && box[5] == 0) bottom = f;
    }
    ASSERT_NE(NULL_TAG, bottom);
    int n = 0;
    zy_tag_t* edges = nullptr;
    ASSERT_EQ(0, ZY_SF_face_ask_edges(bottom, &n, &edges));
    zy_tag_t edge = NULL_TAG;
    double start[3], end[3], t0[3], t1[3];
    for (int i = 0; i < n && !edge; ++i) {
        ASSERT_EQ(0, ZY_SF_edge_ask_end_points(edges[i], start, end, t0, t1));
        if (std::fabs(start[0] - end[0]) > 5) edge = edges[i];  // the edge of length 10 along x
    }
    ZY_free(edges);
    ASSERT_NE(NULL_TAG, edge);
    double on_face[3] = {3.3, 7.7, 0.2};  // projected onto z = 0
    double on_edge[3] = {0.5 * (start[0] + end[0]) + 1.1, start[1] + 0.3, start[2] - 0.4};
    zy_tag_t face_point = NULL_TAG, edge_point = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_hardpoint_on_geom(bottom, on_face, &face_point));
    ASSERT_EQ(0, ZY_SF_create_hardpoint_on_geom(edge, on_edge, &edge_point));
    int count = 0;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_hpt_mg_parents(face_point, &count, &parents));
    ASSERT_EQ(1, count);
    EXPECT_EQ(bottom, parents[0]);
    ZY_free(parents);
    // A mesh made afterwards honours both.
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    const auto nodes = read(mesh).nodes;
    const double face_at[3] = {3.3, 7.7, 0};
    const double edge_at[3] = {0.5 * (start[0] + end[0]) + 1.1, start[1], start[2]};
    EXPECT_TRUE(has_node_at(nodes, face_at));
    EXPECT_TRUE(has_node_at(nodes, edge_at));
}

TEST_F(SfBlockTest, HardPointRefusals) {
    double at[3] = {1, 1, 1};
    zy_tag_t hp = 7;
    EXPECT_EQ(1765122, ZY_SF_create_hardpoint_on_geom(NULL_TAG, at, &hp));
    EXPECT_EQ(NULL_TAG, hp);
    EXPECT_EQ(1765124, ZY_SF_create_hardpoint_on_geom(body_, at, &hp));
    EXPECT_EQ(1765124, ZY_SF_create_hardpoint_on_geom(master_, at, &hp));
    // Beyond the face: its closest point lies on its boundary, not outside.
    double far_off[3] = {100, 100, 0};
    zy_tag_t bottom = faces_[0];
    EXPECT_NE(0, ZY_SF_create_hardpoint_on_geom(bottom, nullptr, &hp));
    EXPECT_NE(0, ZY_SF_create_hardpoint_on_geom(bottom, far_off, nullptr));
}

// The work part holds sheet bodies; the test runs in a folder of its own
// (the deck goes to the current directory).
class SfGpeTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("sheets.prt").c_str(), ZY_PART_METRIC, &part_));
        ASSERT_NE(nullptr, getcwd(cwd_, sizeof cwd_));
        ASSERT_EQ(0, chdir(path("").c_str()));
    }
    void TearDown() override {
        EXPECT_EQ(0, chdir(cwd_));
        PartDirTest::TearDown();
    }
    // A rectangle sheet in the XY plane; `turned`: in a frame of the other
    // hand's turn (its normal down, its parameters' turn up).
    tag_t sheet(bool turned) {
        KN::Frame f{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        if (turned) f = KN::Frame{{0, 0, 5}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}};
        return ES_create_solid_body(part_, KN::make_sheet(f, 10, 20).body);
    }
    std::string run(int* result) {
        std::FILE* log = std::tmpfile();
        *result = ZY_SF_test_gpe(log);
        std::rewind(log);
        char buffer[2048] = {};
        const size_t n = std::fread(buffer, 1, sizeof buffer - 1, log);
        std::fclose(log);
        return std::string(buffer, n);
    }
    std::string deck() {
        std::ifstream in(path("ansysmesh.log"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    zy_tag_t part_ = NULL_TAG;
    char cwd_[4096] = {};
};

TEST_F(SfGpeTest, NoSheetBodiesNothingWritten) {
    int result = -1;
    EXPECT_EQ("", run(&result));
    EXPECT_EQ(0, result);
    EXPECT_NE(0, access(path("ansysmesh.log").c_str(), F_OK));
    EXPECT_EQ(0, ZY_SF_test_gpe(nullptr));
}

TEST_F(SfGpeTest, SheetsPassAndTheDeckIsWritten) {
    const tag_t a = sheet(false), b = sheet(true);
    int result = -1;
    EXPECT_EQ("\tTesting Sheet Body " + std::to_string(a) + " - Success\n\tTesting Sheet Body " + std::to_string(b) +
                  " - Success\n",
              run(&result));
    EXPECT_EQ(0, result);
    const std::string d = deck();
    EXPECT_EQ(0u, d.find("/prep7\net,1,63\nn,2,"));
    EXPECT_EQ(d.size() - 5, d.rfind("eplo\n"));
    // Every element names nodes the deck has.
    std::istringstream lines(d);
    std::string line;
    int nodes = 0, elements = 0, highest = 0;
    while (std::getline(lines, line)) {
        int a1 = 0, a2 = 0, a3 = 0, a4 = 0;
        if (std::sscanf(line.c_str(), "n,%d,", &a1) == 1) ++nodes, highest = std::max(highest, a1);
        if (std::sscanf(line.c_str(), "e,%d,%d,%d,%d", &a1, &a2, &a3, &a4) == 4) {
            ++elements;
            EXPECT_EQ(a3, a4);
            for (int v : {a1, a2, a3}) EXPECT_TRUE(v >= 2 && v <= nodes + 1) << line;
        }
    }
    EXPECT_GT(elements, 0);
    EXPECT_EQ(nodes + 1, highest);
    EXPECT_EQ(0, ZY_SF_test_gpe(nullptr));  // silently
}

TEST_F(SfGpeTest, FailuresAreCountedAndTold) {
    const tag_t a = sheet(false);
    HOST_TEST_fail_service("GPE_build", 1765010, 1);
    int result = -1;
    EXPECT_EQ("\tTesting Sheet Body " + std::to_string(a) + "\t\tFAILURE: error was thrown\n", run(&result));
    EXPECT_EQ(1, result);
    HOST_TEST_clear_faults();
    EXPECT_EQ(0, ZY_SF_test_gpe(nullptr));
}

}  // namespace zyt_sf_hpt_gpe_test

namespace zyt_sf_hpt_gpe_test {

// The faces of the block at z = 0 and z = 30, and an edge of the top face.
struct TopBottom {
    zy_tag_t bottom = NULL_TAG, top = NULL_TAG, top_edge = NULL_TAG;
};
TopBottom top_bottom(const std::vector<zy_tag_t>& faces) {
    TopBottom t;
    for (zy_tag_t f : faces) {
        double box[6];
        if (ZY_SF_face_ask_bounding_box(f, box) != 0) continue;
        if (box[2] == 0 && box[5] == 0) t.bottom = f;
        if (box[2] == 30 && box[5] == 30) t.top = f;
    }
    int n = 0;
    zy_tag_t* edges = nullptr;
    if (t.top && ZY_SF_face_ask_edges(t.top, &n, &edges) == 0 && n > 0) t.top_edge = edges[0];
    ZY_free(edges);
    return t;
}

TEST_F(SfBlockTest, EdgeFaceConnectionProjectsTheEdgesNodes) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    const TopBottom t = top_bottom(faces_);
    ASSERT_NE(NULL_TAG, t.top_edge);
    ASSERT_NE(NULL_TAG, t.bottom);
    // The nodes inside the edge (its two end nodes lie on its vertices).
    int on_edge = 0;
    zy_tag_t* nodes = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_geometry(t.top_edge, 0, &on_edge, &nodes));
    ZY_free(nodes);
    ZY_SF_edge_face_conn_t data{};
    data.edge = t.top_edge;
    data.face = t.bottom;
    zy_tag_t conn = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_edge_face_conn(&data, &conn));
    ASSERT_NE(NULL_TAG, conn);
    EXPECT_EQ(fem_, ZY_PART_ask_display_part());
    // One element per node of the edge, each from the node straight down.
    const Read r = read(conn);
    EXPECT_EQ(static_cast<size_t>(on_edge + 2), r.elements.size());
    for (const auto& e : r.elements) {
        ASSERT_EQ(2u, e.size());
        const std::vector<double>& a = r.nodes.at(e[0]);
        const std::vector<double>& b = r.nodes.at(e[1]);
        EXPECT_NEAR(30.0, a[2], 1e-9);
        EXPECT_NEAR(a[0], b[0], 1e-9);
        EXPECT_NEAR(a[1], b[1], 1e-9);
        EXPECT_NEAR(0.0, b[2], 1e-9);
    }
    int id = 0, adapt = 0, dim = 0, type = 0;
    int n = 0;
    zy_tag_t* elements = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_element(conn, &n, &elements));
    ASSERT_GT(n, 0);
    ASSERT_EQ(0, ZY_SF_ask_element(elements[0], &id, &adapt, &dim, &type));
    ZY_free(elements);
    EXPECT_EQ(22, type);
}

TEST_F(SfBlockTest, EdgeFaceConnectionRefusals) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    const TopBottom t = top_bottom(faces_);
    ZY_SF_edge_face_conn_t data{};
    data.edge = t.top_edge;
    data.face = t.bottom;
    data.search_distance = 1.0;  // every projection is 30 away
    zy_tag_t conn = 7;
    EXPECT_EQ(1765010, ZY_SF_create_edge_face_conn(&data, &conn));
    EXPECT_NE(NULL_TAG, conn);  // the recipe stays
    data.search_distance = 0;
    data.face = t.top_edge;  // no face
    EXPECT_EQ(1765011, ZY_SF_create_edge_face_conn(&data, &conn));
    EXPECT_EQ(NULL_TAG, conn);
    data.face = t.bottom;
    data.edge_mesh = body_;  // no mesh
    EXPECT_EQ(1765011, ZY_SF_create_edge_face_conn(&data, &conn));
    EXPECT_NE(0, ZY_SF_create_edge_face_conn(nullptr, &conn));
    EXPECT_NE(0, ZY_SF_create_edge_face_conn(&data, nullptr));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    data.edge_mesh = NULL_TAG;
    EXPECT_EQ(1765054, ZY_SF_create_edge_face_conn(&data, &conn));
    EXPECT_EQ(master_, ZY_PART_ask_display_part());
}

}  // namespace zyt_sf_hpt_gpe_test
