// Surface meshes of a FEM part's CAE faces, their nodes and elements, ids
// and recipes, through the interface.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "host/kernel/child.h"
#include "host/kernel/facets.h"
#include "host/part/part.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_mesh_test {

namespace {

constexpr int kNoGeometry = 1765008;
constexpr int kUpdateFailure = 1765010;
constexpr int kInvalidInput = 1765011;
constexpr int kNullTag = 1765043;
constexpr int kNotFem = 1765139;

using sf_mesh_fixture::distance;
using sf_mesh_fixture::take;
using SfMeshTest = sf_mesh_fixture::SfBlockTest;

}  // namespace

TEST_F(SfMeshTest, TriangleMeshIsClosedSizedAndExact) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, int(faces_.size()), faces_.data(), &mesh));
    ASSERT_NE(NULL_TAG, mesh);
    Read r = read(mesh);
    ASSERT_FALSE(r.elements.empty());
    EXPECT_NEAR(2 * (200 + 300 + 600), area(r, 3), 1e-6);
    // Closed and manifold: every side is shared by exactly two triangles,
    // once each way; no side longer than 1.6 times the size.
    std::map<std::pair<zy_tag_t, zy_tag_t>, int> sides;
    double longest = 0;
    for (const auto& e : r.elements)
        for (int k = 0; k < 3; ++k) {
            ++sides[{e[k], e[(k + 1) % 3]}];
            longest = std::max(longest, distance(r.nodes.at(e[k]).data(), r.nodes.at(e[(k + 1) % 3]).data()));
        }
    for (const auto& s : sides) {
        EXPECT_EQ(1, s.second);
        EXPECT_EQ(1u, sides.count({s.first.second, s.first.first}));
    }
    EXPECT_LE(longest, 1.6 * 5);
    int nodes = 0, elements = 0, dimension = 0, type = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
    ASSERT_EQ(0, ZY_SF_count_elements(mesh, &elements));
    EXPECT_EQ(int(r.nodes.size()), nodes);
    EXPECT_EQ(int(r.elements.size()), elements);
    ASSERT_EQ(0, ZY_SF_ask_mesh_dimension(mesh, &dimension));
    ASSERT_EQ(0, ZY_SF_ask_dom_elm_type(mesh, &type));
    EXPECT_EQ(2, dimension);
    EXPECT_EQ(10, type);
    ZY_SF_trx_2d_mesh_parms_t asked{};
    asked.int_parm_3 = 7;
    ASSERT_EQ(0, ZY_SF_ask_trx_2d_mesh_parms(mesh, &asked));
    EXPECT_EQ(0, asked.element_type);
    EXPECT_EQ(5.0, asked.element_size);
    EXPECT_EQ(2, asked.midnode_option);
    EXPECT_EQ(0, asked.int_parm_3);
}

TEST_F(SfMeshTest, QuadrilateralsAndMidsideNodes) {
    for (int type : {2, 3, 1}) {
        ZY_SF_trx_2d_mesh_parms_t p = parms(type, 5);
        zy_tag_t mesh = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[0], &mesh)) << type;
        int element_type = 0;
        ASSERT_EQ(0, ZY_SF_ask_dom_elm_type(mesh, &element_type));
        const int neutral[4] = {10, 12, 9, 11};
        EXPECT_EQ(neutral[type], element_type);
        Read r = read(mesh);
        const int corners = type == 1 ? 3 : 4;
        double face_area = 0;
        ASSERT_EQ(0, ZY_SF_face_ask_area(faces_[0], &face_area));
        EXPECT_NEAR(face_area, area(r, corners), 1e-6) << type;
        int n = 0;
        zy_tag_t *first = nullptr, *second = nullptr, *mid = nullptr;
        zy_tag_t* elements = nullptr;
        ASSERT_EQ(0, ZY_SF_locate_element(mesh, &n, &elements));
        const zy_tag_t element = elements[0];
        ZY_free(elements);
        ASSERT_EQ(0, ZY_SF_ask_element_edges(element, &n, &first, &second, &mid));
        EXPECT_EQ(corners, n);
        if (type == 2) {
            EXPECT_EQ(nullptr, mid) << "no side has a midside node";
        } else {
            ASSERT_NE(nullptr, mid);
            // The midside node lies half way along its side.
            double a[3], b[3], m[3];
            int number = 0, mid_type = -1;
            ASSERT_EQ(0, ZY_SF_ask_node(first[0], &number, nullptr, nullptr, a));
            ASSERT_EQ(0, ZY_SF_ask_node(second[0], &number, nullptr, nullptr, b));
            ASSERT_EQ(0, ZY_SF_ask_node(mid[0], &number, nullptr, &mid_type, m));
            EXPECT_EQ(1, mid_type);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR((a[k] + b[k]) / 2, m[k], 1e-12);
        }
        ZY_free(first);
        ZY_free(second);
        ZY_free(mid);
    }
}

TEST_F(SfMeshTest, IdsNodesOnGeometryAndRecipes) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, int(faces_.size()), faces_.data(), &mesh));
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(1, count);
    zy_tag_t recipe = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_nth_mesh_recipe(fem_, 0, &recipe));
    EXPECT_EQ(mesh, recipe);
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_nth_mesh_recipe(fem_, 1, &recipe));
    EXPECT_EQ(NULL_TAG, recipe);
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_nth_mesh_recipe(fem_, -1, &recipe));
    EXPECT_EQ(1765056, ZY_SF_ask_num_mesh_recipes(master_, &count));
    count = 42;
    EXPECT_EQ(0, ZY_SF_ask_num_mesh_recipes(NULL_TAG, &count));
    EXPECT_EQ(42, count) << "untouched for NULL_TAG";

    // A node at a vertex of the block stands on its three edges.
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(mesh, &n, &a));
    std::vector<zy_tag_t> nodes = take(n, a);
    zy_tag_t corner = NULL_TAG;
    for (zy_tag_t node : nodes) {
        int number = 0;
        double xyz[3];
        ASSERT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, xyz));
        if (std::fabs(xyz[0]) + std::fabs(xyz[1]) + std::fabs(xyz[2]) < 1e-9) corner = node;
    }
    ASSERT_NE(NULL_TAG, corner);
    int* classes = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_node_pgeoms(corner, &n, &a, &classes));
    ASSERT_EQ(3, n);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(6, classes[i]);
    ZY_free(a);
    ZY_free(classes);

    // Every id found again through the index, also after a reset and a new mesh.
    std::vector<int> ids;
    for (zy_tag_t node : nodes) {
        int number = 0;
        ASSERT_EQ(0, ZY_SF_ask_node(node, &number, nullptr, nullptr, nullptr));
        ids.push_back(number);
    }
    ASSERT_EQ(0, ZY_SF_locate_node_by_id(NULL_TAG, int(ids.size()), ids.data(), &n, &a));
    EXPECT_EQ(nodes, take(n, a));
    ASSERT_EQ(0, ZY_SF_reset_node_ids(1000));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[0], &second));
    int first_id = 1000;
    ASSERT_EQ(0, ZY_SF_locate_node_by_id(NULL_TAG, 1, &first_id, &n, &a));
    ASSERT_EQ(1, n);
    std::vector<zy_tag_t> found = take(n, a);
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(second, &n, &a));
    std::vector<zy_tag_t> second_nodes = take(n, a);
    EXPECT_EQ(second_nodes.front(), found.front());
    ASSERT_EQ(0, ZY_SF_find_mesh(faces_[0], 2, &n, &a));
    EXPECT_EQ(2, n);
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_ask_geom_data(second, 1, &n, &a));
    ASSERT_EQ(1, n);
    EXPECT_EQ(faces_[0], a[0]);
    ZY_free(a);
}

// The search by mesh keeps to that mesh and leaves no host block behind;
// NULL_TAG gives the nodes of every mesh.
TEST_F(SfMeshTest, NodesOnAMeshAndTheirFilterReleased) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t first = NULL_TAG, second = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[0], &first));
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &faces_[1], &second));
    int in_first = 0, in_second = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(first, &in_first));
    ASSERT_EQ(0, ZY_SF_count_nodes(second, &in_second));
    const long blocks = HOST_TEST_live_blocks();
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(first, &n, &a));
    EXPECT_EQ(in_first, n);
    ZY_free(a);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks()) << "the filter released";
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(NULL_TAG, &n, &a));
    EXPECT_EQ(in_first + in_second, n);
    ZY_free(a);
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_mesh(body_, &n, &a));
    EXPECT_EQ(0, n) << "no mesh, no nodes";
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(SfMeshTest, KeptAcrossSaveAndOpen) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 2, faces_.data(), &mesh));
    int nodes = 0, elements = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
    ASSERT_EQ(0, ZY_SF_count_elements(mesh, &elements));
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_element(mesh, &n, &a));
    int number = 0, adaptivity = 0, dimension = 0, type = 0;
    ASSERT_EQ(0, ZY_SF_ask_element(a[n - 1], &number, &adaptivity, &dimension, &type));
    ZY_free(a);
    const zy_tag_t fem = reopen_fem();
    ASSERT_NE(NULL_TAG, fem);
    zy_tag_t recipe = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_nth_mesh_recipe(fem, 0, &recipe));
    int again = 0;
    ASSERT_EQ(0, ZY_SF_count_nodes(recipe, &again));
    EXPECT_EQ(nodes, again);
    ASSERT_EQ(0, ZY_SF_count_elements(NULL_TAG, &again));
    EXPECT_EQ(elements, again);
    ASSERT_EQ(0, ZY_SF_locate_element_by_id(NULL_TAG, 1, &number, &n, &a));
    ASSERT_EQ(1, n);
    int number_again = 0;
    ASSERT_EQ(0, ZY_SF_ask_element(a[0], &number_again, &adaptivity, &dimension, &type));
    EXPECT_EQ(number, number_again);
    EXPECT_EQ(10, type);
    ZY_free(a);
}

TEST_F(SfMeshTest, BadInput) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = 77;
    EXPECT_EQ(kNoGeometry, ZY_SF_create_trx_2d_mesh(&p, 0, faces_.data(), &mesh));
    EXPECT_EQ(kNullTag, ZY_SF_create_trx_2d_mesh(&p, 1, nullptr, &mesh));
    EXPECT_EQ(kNullTag, ZY_SF_create_trx_2d_mesh(&p, 1, faces_.data(), nullptr));
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(kNullTag, ZY_SF_create_trx_2d_mesh(&p, 1, &none, &mesh));
    EXPECT_EQ(kNotFem, ZY_SF_create_trx_2d_mesh(&p, 1, &master_, &mesh)) << "an object of a design part";
    EXPECT_EQ(kInvalidInput, ZY_SF_create_trx_2d_mesh_with_hdpts(&p, 1, faces_.data(), 1, nullptr, &mesh));
    for (int bad_type : {-1, 4}) {
        ZY_SF_trx_2d_mesh_parms_t q = parms(bad_type, 5);
        EXPECT_EQ(kInvalidInput, ZY_SF_create_trx_2d_mesh(&q, 1, faces_.data(), &mesh));
        EXPECT_EQ(NULL_TAG, mesh);
    }
    ZY_SF_trx_2d_mesh_parms_t q = parms(0, 5);
    q.midnode_option = 3;
    EXPECT_EQ(kInvalidInput, ZY_SF_create_trx_2d_mesh(&q, 1, faces_.data(), &mesh));
    EXPECT_EQ(fem_, CONTEXT_ask_work_part()) << "the work part put back";
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(0, count) << "no half-made recipe";
    ZY_SF_trx_2d_mesh_parms_t nan = parms(0, std::nan(""));
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&nan, 1, faces_.data(), &mesh)) << "NaN asks for the automatic size";
    ZY_SF_trx_2d_mesh_parms_t asked{};
    ASSERT_EQ(0, ZY_SF_ask_trx_2d_mesh_parms(mesh, &asked));
    double automatic = 0;
    ASSERT_EQ(0, ZY_SF_get_auto_element_size(1, faces_.data(), &automatic));
    EXPECT_EQ(automatic, asked.element_size);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_get_auto_element_size(0, faces_.data(), &automatic));
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_2d_mesh_parms(body_, &asked));
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_2d_mesh_parms(mesh, nullptr));
    int dimension = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_mesh_dimension(body_, &dimension));
    EXPECT_EQ(-1, ZY_SF_ask_geom_data(NULL_TAG, 0, &count, nullptr));
}

TEST_F(SfMeshTest, MesherFailureIsAnUpdateFailure) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    const long blocks = HOST_TEST_live_blocks();
    HOST_TEST_fail_service("SFEM_update_mesh", 875141, 1);
    EXPECT_EQ(kUpdateFailure, ZY_SF_create_trx_2d_mesh(&p, 1, faces_.data(), &mesh));
    EXPECT_NE(NULL_TAG, mesh) << "the recipe stays";
    int nodes = -1;
    ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
    EXPECT_EQ(0, nodes);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// A flat bounded by a shallow arc and its chord (a disc of 20 cut 1 and
// 0.5 from its edge) meshes at every size and element type, however few
// divisions the size gives its edges: the edges of a face its triangles
// would not cover are divided finer.
using SfFlatTest = PartDirTest;
TEST_F(SfFlatTest, AShallowFlatMeshesAtCoarseSizes) {
    int n = 0;
    for (double cut : {-9.0, -9.5}) {
        SCOPED_TRACE(cut);
        zy_tag_t master = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, fem = NULL_TAG, top = NULL_TAG;
        const std::string name = "flat" + std::to_string(n++);
        ASSERT_EQ(0, ZY_PART_new(path(name + ".prt").c_str(), ZY_PART_METRIC, &master));
        double o[3] = {0, 0, 0}, z[3] = {0, 0, 1}, corner[3] = {-20, cut, -1};
        char h[] = "10", d[] = "20", a[] = "40", b[] = "20", c[] = "12";
        char* sizes[3] = {a, b, c};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, o, h, d, z, &feature));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
        ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, corner, sizes, &feature));
        ASSERT_EQ(0, ZY_SF_create_fem(path(name + "_fem").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr,
                                      &fem));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem));
        zy_tag_t cae = NULL_TAG;
        std::vector<zy_tag_t> faces;
        ASSERT_NO_FATAL_FAILURE(sf_mesh_fixture::only_body_faces(&cae, &faces));
        for (zy_tag_t f : faces) {
            double box[6];
            ASSERT_EQ(0, ZY_SF_face_ask_bounding_box(f, box));
            if (std::fabs(box[2] - 10) < 1e-9 && std::fabs(box[5] - 10) < 1e-9) top = f;
        }
        ASSERT_NE(NULL_TAG, top);
        for (int type = 0; type < 4; ++type)
            for (double size : {1.0, 4.0, 8.0}) {
                ZY_SF_trx_2d_mesh_parms_t p{};
                p.element_type = type;
                p.element_size = size;
                p.midnode_option = 2;
                zy_tag_t mesh = NULL_TAG;
                int elements = 0;
                EXPECT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, 1, &top, &mesh)) << "type " << type << ", size " << size;
                ASSERT_EQ(0, ZY_SF_count_elements(mesh, &elements));
                EXPECT_GT(elements, 0);
            }
    }
}

TEST_F(SfMeshTest, NodeAndElementQueriesRefuseOtherObjects) {
    int n = 0, number = 0;
    zy_tag_t* a = nullptr;
    EXPECT_EQ(kNullTag, ZY_SF_locate_element(NULL_TAG, &n, &a));
    EXPECT_EQ(kNullTag, ZY_SF_ask_node(NULL_TAG, &number, nullptr, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_node(body_, nullptr, nullptr, nullptr, nullptr));
    EXPECT_NE(0, ZY_SF_ask_node(body_, &number, nullptr, nullptr, nullptr));
    int ids[1] = {1};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_locate_element_by_id(NULL_TAG, -1, nullptr, &n, &a)) << "the array first";
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_locate_element_by_id(NULL_TAG, -1, ids, &n, &a));
    ASSERT_EQ(0, ZY_SF_count_nodes(body_, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(0, ZY_SF_reset_node_ids(5)) << "an ordinary part: logged, 0";
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_SF_reset_element_ids(5));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_SF_locate_node_by_id(NULL_TAG, 1, ids, &n, &a));
}

// --- Tetrahedra ---------------------------------------------------------------

namespace {

// Six times the signed volume of the tetrahedron of four nodes.
double volume6(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c,
               const std::vector<double>& d) {
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    return u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) + u[2] * (v[0] * w[1] - v[1] * w[0]);
}

ZY_SF_trx_tet_mesh_parms_t tet_parms(int type, double size) {
    ZY_SF_trx_tet_mesh_parms_t p{};
    p.element_type = type;
    p.element_size = size;
    p.midnode_option = 2;
    return p;
}

// The mesher's test faults and time limit, put back at the end.
struct TetFault {
    TetFault(int fault, double seconds) {
        KN::set_tet_fault(fault);
        KN::set_tet_time_limit(seconds);
    }
    ~TetFault() {
        KN::set_tet_fault(0);
        KN::set_tet_time_limit(KN::kTetMeshSeconds);
    }
};

}  // namespace

TEST_F(SfMeshTest, TetrahedraFillTheBlockExactly) {
    ZY_SF_trx_tet_mesh_parms_t p = tet_parms(0, 5);
    p.real_parm_1 = 0.25;
    p.int_parm_3 = 7;
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh));
    ASSERT_NE(NULL_TAG, mesh);
    const Read r = read(mesh);
    ASSERT_GT(r.elements.size(), 100u);
    double total = 0;
    for (const auto& e : r.elements) {
        ASSERT_EQ(4u, e.size());
        const double v = volume6(r.nodes.at(e[0]), r.nodes.at(e[1]), r.nodes.at(e[2]), r.nodes.at(e[3])) / 6;
        EXPECT_GT(v, 0) << "positively oriented";
        total += v;
    }
    EXPECT_NEAR(6000, total, 1e-6);
    int dimension = 0, type = 0;
    ASSERT_EQ(0, ZY_SF_ask_mesh_dimension(mesh, &dimension));
    EXPECT_EQ(3, dimension);
    ASSERT_EQ(0, ZY_SF_ask_dom_elm_type(mesh, &type));
    EXPECT_EQ(13, type);
    // Nodes on a face lie on the block's boundary.
    int n = 0;
    zy_tag_t* a = nullptr;
    ASSERT_EQ(0, ZY_SF_locate_nodes_on_geometry(faces_[0], 0, &n, &a));
    EXPECT_GT(n, 0);
    ZY_free(a);
    ZY_SF_trx_tet_mesh_parms_t asked{};
    ASSERT_EQ(0, ZY_SF_ask_trx_tet_mesh_parms(mesh, &asked));
    EXPECT_EQ(0, asked.element_type);
    EXPECT_EQ(5, asked.element_size);
    EXPECT_EQ(2, asked.midnode_option);
    EXPECT_EQ(0.25, asked.real_parm_1);
    EXPECT_EQ(7, asked.int_parm_3);
    ZY_SF_trx_2d_mesh_parms_t surface{};
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_2d_mesh_parms(mesh, &surface)) << "no surface mesh";
}

TEST_F(SfMeshTest, TenNodeTetrahedraHaveTheirMidsidesHalfWay) {
    ZY_SF_trx_tet_mesh_parms_t p = tet_parms(1, 10);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF__create_tet_mesh(&p, nullptr, 1, &body_, &mesh));
    const Read r = read(mesh);
    ASSERT_FALSE(r.elements.empty());
    static const int sides[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
    for (const auto& e : r.elements) {
        ASSERT_EQ(10u, e.size());
        for (int k = 0; k < 6; ++k) {
            const auto& a = r.nodes.at(e[sides[k][0]]);
            const auto& b = r.nodes.at(e[sides[k][1]]);
            const double mid[3] = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
            EXPECT_NEAR(0, distance(mid, r.nodes.at(e[4 + k]).data()), 1e-9);
        }
    }
    ZY_SF_trx_tet_mesh_parms_t asked{};
    ASSERT_EQ(0, ZY_SF_ask_trx_tet_mesh_parms(mesh, &asked));
    EXPECT_EQ(1, asked.element_type);
    ZY_SF_trx_tet_mesh_parms_t none{};
    ZY_SF_trx_2d_mesh_parms_t q = parms(0, 5);
    zy_tag_t surface = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&q, 1, faces_.data(), &surface));
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_tet_mesh_parms(surface, &none)) << "a surface mesh asked as tetrahedral";
}

// A mesher that fails, dies or hangs costs the mesh, never the program: the
// recipe stays, marked for update, and no child is left behind.
TEST_F(SfMeshTest, MesherFaultsAreUpdateFailures) {
    for (int fault : {1, 2, 3}) {
        TetFault f(fault, 0.5);
        ZY_SF_trx_tet_mesh_parms_t p = tet_parms(0, 5);
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(kUpdateFailure, ZY_SF_create_tet_mesh(&p, 0, 1, &body_, &mesh)) << "fault " << fault;
        EXPECT_NE(NULL_TAG, mesh) << "fault " << fault;
        int nodes = -1;
        ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
        EXPECT_EQ(0, nodes);
        int status = 0;
        errno = 0;
        EXPECT_LE(::waitpid(-1, &status, WNOHANG), 0) << "no child left, fault " << fault;
    }
}

// A worker server killed while its volume mesher works (here one that
// never ends, the test fault 3) takes the mesher with it: the call fails
// with 1765010 as soon as the server is gone, not at the mesher's time
// limit, and no process is left behind.
TEST_F(SfMeshTest, AKilledWorkerServerEndsItsMesherAndTheCall) {
    ZY_SF_trx_tet_mesh_parms_t p = tet_parms(0, 10);
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &first)) << "a server to kill";
    ASSERT_GT(KN::worker_server_pid(), 0);
    constexpr double kLimit = 600;
    TetFault f(3, kLimit);
    // The server is killed once a worker runs (a child of its own), until
    // the call returns.  The server is looked up as the call runs, and
    // killed again if the call starts another: the first call's server may
    // still have had its last worker when the killer first looked.
    std::atomic<bool> returned{false};
    std::thread killer([&returned] {
        for (int i = 0; i < 6000 && !returned; ++i) {
            const int server = KN::worker_server_pid();
            if (server > 0) {
                std::ifstream in("/proc/" + std::to_string(server) + "/task/" + std::to_string(server) + "/children");
                int worker = 0;
                if (in >> worker && worker > 0) ::kill(server, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    zy_tag_t mesh = NULL_TAG;
    const int rc = ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    returned = true;
    killer.join();
    EXPECT_EQ(kUpdateFailure, rc);
    EXPECT_LT(took, kLimit / 2) << "the call waited for the mesher's time limit";
    int status = 0;
    errno = 0;
    EXPECT_LE(::waitpid(-1, &status, WNOHANG), 0) << "no child left";
}

// A size that asks for more tetrahedra than a mesh may have (the block's
// volume over a tetrahedron's of that side) fails before any meshing,
// leaving the recipe for a later update.
TEST_F(SfMeshTest, SizesAskingForTooManyTetrahedraFailBeforeMeshing) {
    for (double size : {0.2, 0.05, 1e-3}) {
        ZY_SF_trx_tet_mesh_parms_t p = tet_parms(0, size);
        zy_tag_t mesh = NULL_TAG;
        EXPECT_EQ(kUpdateFailure, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, &mesh)) << size;
        ASSERT_NE(NULL_TAG, mesh) << size;
        int nodes = -1;
        ASSERT_EQ(0, ZY_SF_count_nodes(mesh, &nodes));
        EXPECT_EQ(0, nodes) << size;
    }
}

TEST_F(SfMeshTest, TetrahedralBadInput) {
    ZY_SF_trx_tet_mesh_parms_t p = tet_parms(0, 5);
    zy_tag_t mesh = 77;
    zy_tag_t none = NULL_TAG;
    struct Case {
        const char* what;
        ZY_SF_trx_tet_mesh_parms_t* parms;
        int count;
        zy_tag_t* bodies;
        int code;
    } cases[] = {
        {"no body", &p, 0, &body_, kNoGeometry},
        {"no array", &p, 1, nullptr, kNullTag},
        {"a null tag", &p, 1, &none, kNullTag},
        {"an object of a design part", &p, 1, &master_, kNotFem},
        {"no record", nullptr, 1, &body_, kInvalidInput},
        {"a face", &p, 1, faces_.data(), kInvalidInput},
    };
    for (const Case& c : cases) {
        mesh = 77;
        EXPECT_EQ(c.code, ZY_SF_create_trx_tet_mesh(c.parms, c.count, c.bodies, &mesh)) << c.what;
        EXPECT_EQ(NULL_TAG, mesh) << c.what;
    }
    ZY_SF_trx_tet_mesh_parms_t q = tet_parms(0, 5);
    q.midnode_option = 3;
    EXPECT_EQ(kInvalidInput, ZY_SF_create_trx_tet_mesh_wt_abstraction_control(&q, nullptr, 1, &body_, 0, &mesh));
    EXPECT_EQ(NULL_TAG, mesh);
    EXPECT_EQ(kNullTag, ZY_SF_create_trx_tet_mesh(&p, 1, &body_, nullptr));
    EXPECT_EQ(fem_, CONTEXT_ask_work_part()) << "the work part put back";
    int count = 0;
    ASSERT_EQ(0, ZY_SF_ask_num_mesh_recipes(fem_, &count));
    EXPECT_EQ(0, count) << "no half-made recipe";
    ZY_SF_trx_tet_mesh_parms_t asked{};
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_tet_mesh_parms(NULL_TAG, &asked));
    EXPECT_EQ(kInvalidInput, ZY_SF_ask_trx_tet_mesh_parms(body_, &asked));
}

// --- Loops meshed without geometry -------------------------------------------------

namespace {

struct LoopMesh {
    int result = -1, nodes = -1, elements = -1;
    int *node_ids = nullptr, *element_ids = nullptr, *per_element = nullptr, *element_nodes = nullptr;
    double* xyz = nullptr;
    ~LoopMesh() {
        ZY_free(node_ids);
        ZY_free(xyz);
        ZY_free(element_ids);
        ZY_free(per_element);
        ZY_free(element_nodes);
    }
    void run(std::vector<int> per_loop, std::vector<double> points, double size) {
        result = ZY_SF_mesh_2d_loops(static_cast<int>(per_loop.size()), per_loop.data(), points.data(), size, 0, 0, &nodes,
                                     &node_ids, &xyz, &elements, &element_ids, &per_element, &element_nodes);
    }
    // The summed area of the triangles, by node number.
    double area() const {
        std::map<int, const double*> at;
        for (int i = 0; i < nodes; ++i) at[node_ids[i]] = xyz + 3 * i;
        double total = 0;
        for (int e = 0; e < elements; ++e) {
            const double* a = at.at(element_nodes[4 * e]);
            const double* b = at.at(element_nodes[4 * e + 1]);
            const double* c = at.at(element_nodes[4 * e + 2]);
            total += 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
        }
        return total;
    }
};

}  // namespace

TEST(SfLoopMesh, SquareWithAHole) {
    LoopMesh m;
    // A 10 x 10 square and a 4 x 4 hole, each given clockwise or not: the
    // first loop bounds, the second is a hole whatever its run.
    m.run({4, 4}, {0, 0, 2, 10, 0, 2, 10, 10, 2, 0, 10, 2, 3, 3, 2, 3, 7, 2, 7, 7, 2, 7, 3, 2}, 2);
    ASSERT_EQ(0, m.result);
    ASSERT_GT(m.elements, 8);
    EXPECT_NEAR(84, m.area(), 1e-9) << "counter-clockwise triangles cover the square less the hole";
    // The loops' points are nodes 1 to 8 where they were given.
    const double given[8][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {3, 7}, {7, 7}, {7, 3}};
    int found = 0;
    for (int i = 0; i < m.nodes; ++i) {
        EXPECT_EQ(2, m.xyz[3 * i + 2]);
        const int id = m.node_ids[i];
        if (id < 1 || id > 8) {
            EXPECT_GT(id, 8);
            continue;
        }
        ++found;
        EXPECT_NEAR(given[id - 1][0], m.xyz[3 * i], 1e-9) << id;
        EXPECT_NEAR(given[id - 1][1], m.xyz[3 * i + 1], 1e-9) << id;
    }
    EXPECT_EQ(8, found);
    for (int e = 0; e < m.elements; ++e) {
        EXPECT_EQ(e + 1, m.element_ids[e]);
        EXPECT_EQ(3, m.per_element[e]);
        EXPECT_EQ(-1, m.element_nodes[4 * e + 3]);
    }
}

TEST(SfLoopMesh, RefusedLoopsLeaveNothing) {
    struct Case {
        const char* what;
        std::vector<int> per_loop;
        std::vector<double> points;
        double size;
        int result;
    } cases[] = {
        {"a loop of two points", {2}, {0, 0, 0, 1, 0, 0}, 1, 1},
        {"no loop", {}, {0, 0, 0}, 1, 1},
        {"a negative size", {3}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, -1, 1},
        {"a size not a number", {3}, {0, 0, 0, 1, 0, 0, 0, 1, 0}, std::nan(""), 1},
        {"a bow tie", {4}, {0, 0, 0, 10, 10, 0, 10, 0, 0, 0, 10, 0}, 2, kInvalidInput},
        {"points on a line", {3}, {0, 0, 0, 5, 0, 0, 10, 0, 0}, 2, kInvalidInput},
    };
    for (const Case& c : cases) {
        LoopMesh m;
        m.run(c.per_loop, c.points, c.size);
        EXPECT_EQ(c.result, m.result) << c.what;
        EXPECT_EQ(0, m.nodes) << c.what;
        EXPECT_EQ(0, m.elements) << c.what;
        EXPECT_EQ(nullptr, m.node_ids) << c.what;
        EXPECT_EQ(nullptr, m.element_nodes) << c.what;
    }
    // A size of 0 asks for the automatic one: a twentieth of the diagonal.
    LoopMesh automatic;
    automatic.run({3}, {0, 0, 0, 30, 0, 0, 0, 40, 0}, 0);
    ASSERT_EQ(0, automatic.result);
    EXPECT_NEAR(600, automatic.area(), 1e-9);
    EXPECT_GT(automatic.elements, 20);
}

}  // namespace zyt_sf_mesh_test
