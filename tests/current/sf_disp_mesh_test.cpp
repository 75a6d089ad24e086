// Display meshes of user results: element types by the table, colours per
// element node set and read back, extreme values, deformation by node
// label, deletion passing over other tags, the freeing of host blocks
// only, transience (outside undo, not saved), and refused records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/sf/disp_mesh.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_sf_disp_mesh.h"
#include "zy_undo.h"

namespace zyt_sf_disp_mesh_test {

namespace {

constexpr int kInvalid = 1765011;

// A mesh of `elements` elements of `npe` nodes each, every element on nodes
// of its own, labels from 100 (nodes) and 1 (elements).
struct Grid {
    std::vector<double> xyz;
    std::vector<int> node_labels, connectivity, element_labels;
    ZY_SF_disp_mesh_t record(int dimension, int npe) {
        ZY_SF_disp_mesh_t r{};
        r.dimension = dimension;
        r.num_nodes = static_cast<int>(node_labels.size());
        r.coordinates = xyz.data();
        r.nodes_per_element = npe;
        r.num_elements = static_cast<int>(element_labels.size());
        r.node_labels = node_labels.data();
        r.connectivity = connectivity.data();
        r.element_labels = element_labels.data();
        return r;
    }
};
Grid separate(int elements, int npe) {
    Grid g;
    for (int e = 0; e < elements; ++e) {
        g.element_labels.push_back(e + 1);
        for (int k = 0; k < npe; ++k) {
            const int label = 100 + e * npe + k;
            g.node_labels.push_back(label);
            g.connectivity.push_back(label);
            g.xyz.insert(g.xyz.end(), {double(e), double(k), 0.0});
        }
    }
    return g;
}
// Four quadrilaterals on a 3 x 3 grid of nodes labelled 101 to 109.
Grid quads() {
    Grid g;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            g.node_labels.push_back(101 + 3 * j + i);
            g.xyz.insert(g.xyz.end(), {10.0 * i, 10.0 * j, 0.0});
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int a = 101 + 3 * j + i;
            g.connectivity.insert(g.connectivity.end(), {a, a + 1, a + 4, a + 3});
            g.element_labels.push_back(1 + 2 * j + i);
        }
    return g;
}

class SfDispMeshTest : public NewPartTest {
protected:
    zy_tag_t make(Grid& g, int dimension = 2, int npe = 4) {
        const ZY_SF_disp_mesh_t r = g.record(dimension, npe);
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_disp_mesh(&r, &m));
        return m;
    }
    // Colours every element node with value(element index, node index).
    template <class F>
    void colour(zy_tag_t mesh, F value) {
        ZY_SF_elem_node_results_t r{};
        ASSERT_EQ(0, ZY_SF_ask_elem_node_results(mesh, &r));
        for (int i = 0; i < r.num_elements; ++i)
            for (int k = 0; k < r.nodes_per_element[i]; ++k) r.values[i][k] = value(i, k);
        ASSERT_EQ(0, ZY_SF_set_elem_node_results(&r));
        ASSERT_EQ(0, ZY_SF_free_elem_node_results(&r));
    }
    std::vector<double> values(zy_tag_t mesh) {
        ZY_SF_elem_node_results_t r{};
        EXPECT_EQ(0, ZY_SF_ask_elem_node_results(mesh, &r));
        std::vector<double> out;
        for (int i = 0; i < r.num_elements; ++i)
            for (int k = 0; k < r.nodes_per_element[i]; ++k) out.push_back(r.values[i][k]);
        EXPECT_EQ(0, ZY_SF_free_elem_node_results(&r));
        return out;
    }
    std::vector<zy_tag_t> nodes_of(zy_tag_t mesh) { return SFOM_TRANS_mesh_of(mesh)->nodes; }
};

}  // namespace

TEST_F(SfDispMeshTest, ElementTypesFollowTheTable) {
    struct Row {
        int dimension, npe, type;
    };
    for (const Row& r : {Row{0, 1, 1}, Row{0, 3, 1}, Row{1, 2, 2}, Row{1, 3, 2}, Row{2, 4, 9}, Row{2, 3, 10},
                         Row{2, 8, 11}, Row{2, 6, 12}, Row{2, 5, 12}, Row{3, 4, 13}, Row{3, 10, 14}, Row{3, 8, 16},
                         Row{3, 20, 17}, Row{3, 6, 18}, Row{3, 5, 19}, Row{3, 27, 19}}) {
        Grid g = separate(2, r.npe);
        const zy_tag_t m = make(g, r.dimension, r.npe);
        ASSERT_NE(nullptr, SFOM_TRANS_mesh_of(m)) << r.dimension << " " << r.npe;
        EXPECT_EQ(r.type, SFOM_TRANS_mesh_of(m)->data->element_type) << r.dimension << " " << r.npe;
    }
    Grid g = separate(1, 4);
    for (int dimension : {4, 5, -1}) {
        const ZY_SF_disp_mesh_t rec = g.record(dimension, 4);
        zy_tag_t m = 77;
        EXPECT_EQ(1, ZY_SF_create_disp_mesh(&rec, &m)) << dimension;
        EXPECT_EQ(77u, m);
    }
    EXPECT_EQ(16u, SFOM_TRANS_meshes_of_part(part_).size());
}

TEST_F(SfDispMeshTest, ColoursAreReadBackPerElementNodeAndGiveTheExtremes) {
    double high = 5, low = 5;
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(0.0, high);
    EXPECT_EQ(0.0, low);
    Grid g = quads();
    const zy_tag_t m = make(g);
    ASSERT_EQ(std::vector<double>(16, 0.0), values(m)) << "not coloured yet";
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(0.0, high) << "an uncoloured mesh counts for nothing";

    colour(m, [](int e, int k) { return 10.0 * e + k - 7.5; });
    const std::vector<double> got = values(m);
    for (int e = 0; e < 4; ++e)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(10.0 * e + k - 7.5, got[size_t(4 * e + k)]);
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(25.5, high);
    EXPECT_EQ(-7.5, low);

    // A second mesh coloured higher widens the range; its deletion narrows it.
    Grid g2 = quads();
    const zy_tag_t m2 = make(g2);
    colour(m2, [](int, int) { return 100.0; });
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(100.0, high);
    EXPECT_EQ(-7.5, low);
    ASSERT_EQ(0, ZY_SF_delete_disp_mesh(1, &m2));
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(25.5, high);

    // Nodes given in another order within an element land at their places.
    ZY_SF_elem_node_results_t r{};
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &r));
    ZY_SF_elem_node_results_t one = r;
    one.num_elements = 1;
    zy_tag_t turned[4] = {r.nodes[0][3], r.nodes[0][2], r.nodes[0][1], r.nodes[0][0]};
    double vals[4] = {3, 2, 1, 0};
    zy_tag_t* rows[1] = {turned};
    double* vrows[1] = {vals};
    one.nodes = rows;
    one.values = vrows;
    ASSERT_EQ(0, ZY_SF_set_elem_node_results(&one));
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&r));
    const std::vector<double> after = values(m);
    EXPECT_EQ((std::vector<double>{0, 1, 2, 3}), std::vector<double>(after.begin(), after.begin() + 4));
    EXPECT_EQ(0.0, after[4]) << "colours are replaced whole";
}

TEST_F(SfDispMeshTest, NodesAreDeformedByLabelTheFirstDisplacementCounting) {
    Grid g = quads();
    const zy_tag_t m = make(g);
    const std::vector<zy_tag_t> nodes = nodes_of(m);
    double d[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[4], d));
    EXPECT_EQ(0.0, d[0] + d[1] + d[2] + std::fabs(d[0])) << "no deformation yet";

    const int labels[4] = {105, 109, 105, 999};
    const double deltas[12] = {1, 2, 3, 0, 0, -4, 7, 7, 7, 5, 5, 5};
    ASSERT_EQ(0, ZY_SF_set_nodes_delta_by_id(m, 4, labels, deltas));
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[4], d));  // label 105, shared by all four quads
    EXPECT_EQ((std::vector<double>{1, 2, 3}), std::vector<double>(d, d + 3));
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[8], d));
    EXPECT_EQ((std::vector<double>{0, 0, -4}), std::vector<double>(d, d + 3));
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[0], d));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), std::vector<double>(d, d + 3)) << "a node not given";

    // A new set of displacements replaces the old; other tags change nothing.
    const int one = 101;
    ASSERT_EQ(0, ZY_SF_set_nodes_delta_by_id(m, 1, &one, deltas));
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[4], d));
    EXPECT_EQ(0.0, d[0]);
    EXPECT_EQ(0, ZY_SF_set_nodes_delta_by_id(NULL_TAG, 1, &one, deltas));
    EXPECT_EQ(0, ZY_SF_set_nodes_delta_by_id(part_, 1, &one, deltas));
    const double nan[3] = {std::nan(""), 0, 0};
    EXPECT_EQ(kInvalid, ZY_SF_set_nodes_delta_by_id(m, 1, &one, nan));
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes[0], d));
    EXPECT_EQ(1.0, d[0]) << "a refused set keeps the deformation";
    EXPECT_EQ(0, ZY_SF_ask_node_delta(part_, d)) << "no node: zero";
    EXPECT_EQ(0.0, d[0]);
}

// Sets on a display that has its decorators update them in place: the
// same decorator objects (no new object per call), the extremes those of
// the last set, what a partial set does not give back at 0.
TEST_F(SfDispMeshTest, RepeatedSetsUpdateTheirDecoratorsInPlace) {
    Grid g = quads();
    const zy_tag_t m = make(g);
    const TRX::CaeFem::TransMeshDisplay* display = SFOM_TRANS_display_of(*SFOM_TRANS_mesh_of(m));
    ASSERT_NE(nullptr, display);
    colour(m, [](int e, int k) { return 10.0 + e + k; });
    const zy_tag_t colours = display->element_decorator;
    ASSERT_NE(NULL_TAG, colours);
    double high = 0, low = 0;
    for (double base : {-3.0, 40.0, 0.5}) {
        colour(m, [&](int e, int k) { return base + e - k; });
        EXPECT_EQ(colours, display->element_decorator) << base;
        ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
        EXPECT_EQ(base + 3, high) << "not the earlier sets' " << base;
        EXPECT_EQ(base - 3, low) << base;
    }
    // A set of one element's nodes, out of their order: the rest back to 0.
    ZY_SF_elem_node_results_t r{};
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &r));
    ZY_SF_elem_node_results_t one = r;
    one.num_elements = 1;
    one.elements = r.elements + 2;
    one.nodes_per_element = r.nodes_per_element + 2;
    zy_tag_t turned[2] = {r.nodes[2][1], r.nodes[2][0]};
    double given[2] = {7, 8};
    zy_tag_t* rows[1] = {turned};
    double* vrows[1] = {given};
    int two = 2;
    one.nodes_per_element = &two;
    one.nodes = rows;
    one.values = vrows;
    ASSERT_EQ(0, ZY_SF_set_elem_node_results(&one));
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&r));
    std::vector<double> expected(16, 0.0);
    expected[8] = 8;
    expected[9] = 7;
    EXPECT_EQ(expected, values(m));
    EXPECT_EQ(colours, display->element_decorator);
    ASSERT_EQ(0, ZY_SF_get_extreme_values(&high, &low));
    EXPECT_EQ(8.0, high);
    EXPECT_EQ(7.0, low);

    // Displacements likewise.
    const int label = 105;
    const double first[3] = {1, 2, 3}, second[3] = {4, 5, 6};
    ASSERT_EQ(0, ZY_SF_set_nodes_delta_by_id(m, 1, &label, first));
    const zy_tag_t deform = display->node_decorator;
    ASSERT_NE(NULL_TAG, deform);
    const int other = 101;
    ASSERT_EQ(0, ZY_SF_set_nodes_delta_by_id(m, 1, &other, second));
    EXPECT_EQ(deform, display->node_decorator);
    double d[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes_of(m)[4], d));
    EXPECT_EQ((std::vector<double>{0, 0, 0}), std::vector<double>(d, d + 3)) << "emptied, not kept";
    ASSERT_EQ(0, ZY_SF_ask_node_delta(nodes_of(m)[0], d));
    EXPECT_EQ((std::vector<double>{4, 5, 6}), std::vector<double>(d, d + 3));
}

TEST_F(SfDispMeshTest, DeleteTakesDisplayMeshesOnlyWithTheirPieces) {
    Grid g = quads(), g2 = quads();
    const zy_tag_t m = make(g), kept = make(g2);
    colour(m, [](int, int) { return 1.0; });
    const std::vector<zy_tag_t> nodes = nodes_of(m);
    const zy_tag_t display = SFOM_TRANS_mesh_of(m)->display;
    Grid g3 = quads();
    const zy_tag_t dead = make(g3);
    ASSERT_EQ(0, ZY_SF_delete_disp_mesh(1, &dead));
    const zy_tag_t list[5] = {NULL_TAG, dead, part_, nodes[0], m};
    ASSERT_EQ(0, ZY_SF_delete_disp_mesh(5, list));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(m));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(display));
    for (zy_tag_t n : nodes) EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(n));
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(part_));
    EXPECT_EQ(std::vector<tag_t>{kept}, SFOM_TRANS_meshes_of_part(part_));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_delete_disp_mesh(1, nullptr));
}

TEST_F(SfDispMeshTest, DisplayRegeneratesTheMeshDisplayOnly) {
    Grid g = quads();
    const zy_tag_t m = make(g);
    const zy_tag_t display = SFOM_TRANS_mesh_of(m)->display;
    const long before = HOST_TEST_regen_count(display);
    ASSERT_EQ(0, ZY_SF_display_mesh(m));
    ASSERT_EQ(0, ZY_SF_display_mesh(display));
    EXPECT_EQ(before + 2, HOST_TEST_regen_count(display));
    const long part_before = HOST_TEST_regen_count(part_);
    EXPECT_EQ(0, ZY_SF_display_mesh(part_));
    EXPECT_EQ(part_before, HOST_TEST_regen_count(part_));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_display_mesh(NULL_TAG));
}

TEST_F(SfDispMeshTest, FreeingTakesHostBlocksOnlyAndClearsThem) {
    const long blocks = HOST_TEST_live_blocks();
    Grid g = quads();
    ZY_SF_disp_mesh_t r = g.record(2, 4);
    int status = 0;
    auto* host_labels = static_cast<int*>(ZY_allocate_memory(sizeof(int) * 9, &status));
    ASSERT_EQ(0, status);
    std::copy(g.node_labels.begin(), g.node_labels.end(), host_labels);
    r.node_labels = host_labels;
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_disp_mesh(&r, &m));
    ASSERT_EQ(0, ZY_SF_free_disp_mesh(&r));
    EXPECT_EQ(nullptr, r.node_labels);
    EXPECT_EQ(g.xyz.data(), r.coordinates) << "the caller's array stays";
    EXPECT_EQ(g.connectivity.data(), r.connectivity);
    EXPECT_EQ(0, ZY_SF_free_disp_mesh(&r)) << "freeing twice frees nothing twice";
    EXPECT_EQ(0, ZY_SF_free_disp_mesh(nullptr));

    ZY_SF_elem_node_results_t res{};
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &res));
    ZY_SF_elem_node_results_t copy = res;
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&res));
    EXPECT_EQ(nullptr, res.elements);
    EXPECT_EQ(nullptr, res.nodes);
    EXPECT_EQ(nullptr, res.values);
    EXPECT_EQ(0, ZY_SF_free_elem_node_results(&res));
    EXPECT_EQ(0, ZY_SF_free_elem_node_results(nullptr));
    (void)copy;
    // The caller's own arrays are never freed.
    zy_tag_t elements[1] = {SFOM_TRANS_mesh_of(m)->elements[0]};
    ZY_SF_elem_node_results_t own{};
    own.object = m;
    own.num_elements = 1;
    own.elements = elements;
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&own));
    EXPECT_EQ(elements, own.elements);
    ASSERT_EQ(0, ZY_SF_delete_disp_mesh(1, &m));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(SfDispMeshTest, DisplayMeshesAreOutsideUndoAndNotSaved) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "display", &mark));
    Grid g = quads();
    const zy_tag_t m = make(g);
    colour(m, [](int, int) { return 2.0; });
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_NE(nullptr, SFOM_TRANS_mesh_of(m)) << "undo leaves display meshes alone";
    EXPECT_EQ(std::vector<double>(16, 2.0), values(m));
    const zy_tag_t again = reopen();
    ASSERT_NE(NULL_TAG, again);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(m));
    EXPECT_TRUE(SFOM_TRANS_meshes_of_part(again).empty());
}

TEST_F(SfDispMeshTest, RefusedRecordsMakeNothing) {
    const long blocks = HOST_TEST_live_blocks();
    struct Row {
        const char* what;
        void (*spoil)(ZY_SF_disp_mesh_t&, Grid&);
    };
    const Row rows[] = {
        {"NaN coordinate", [](ZY_SF_disp_mesh_t&, Grid& g) { g.xyz[4] = std::nan(""); }},
        {"infinite coordinate", [](ZY_SF_disp_mesh_t&, Grid& g) { g.xyz[0] = HUGE_VAL; }},
        {"label outside", [](ZY_SF_disp_mesh_t&, Grid& g) { g.connectivity[5] = 500; }},
        {"label twice", [](ZY_SF_disp_mesh_t&, Grid& g) { g.node_labels[1] = g.node_labels[0]; }},
        {"no nodes", [](ZY_SF_disp_mesh_t& r, Grid&) { r.num_nodes = 0; }},
        {"negative elements", [](ZY_SF_disp_mesh_t& r, Grid&) { r.num_elements = -1; }},
        {"no nodes per element", [](ZY_SF_disp_mesh_t& r, Grid&) { r.nodes_per_element = 0; }},
        {"huge counts", [](ZY_SF_disp_mesh_t& r, Grid&) { r.num_elements = 1 << 30; }},
        {"NULL coordinates", [](ZY_SF_disp_mesh_t& r, Grid&) { r.coordinates = nullptr; }},
        {"NULL connectivity", [](ZY_SF_disp_mesh_t& r, Grid&) { r.connectivity = nullptr; }},
        {"NULL element labels", [](ZY_SF_disp_mesh_t& r, Grid&) { r.element_labels = nullptr; }},
    };
    for (const Row& row : rows) {
        Grid g = quads();
        ZY_SF_disp_mesh_t r = g.record(2, 4);
        row.spoil(r, g);
        zy_tag_t m = 77;
        EXPECT_EQ(kInvalid, ZY_SF_create_disp_mesh(&r, &m)) << row.what;
        EXPECT_EQ(77u, m) << row.what;
    }
    Grid g = quads();
    const ZY_SF_disp_mesh_t r = g.record(2, 4);
    zy_tag_t m = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_create_disp_mesh(nullptr, &m));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_create_disp_mesh(&r, nullptr));
    EXPECT_TRUE(SFOM_TRANS_meshes_of_part(part_).empty());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());

    // Results refused whole: a foreign element or node, a NaN value.
    m = make(g);
    colour(m, [](int, int) { return 1.0; });
    ZY_SF_elem_node_results_t res{};
    ASSERT_EQ(0, ZY_SF_ask_elem_node_results(m, &res));
    const zy_tag_t node = res.nodes[1][1];
    res.nodes[1][1] = part_;
    EXPECT_EQ(kInvalid, ZY_SF_set_elem_node_results(&res));
    res.nodes[1][1] = node;
    res.values[3][3] = std::nan("");
    EXPECT_EQ(kInvalid, ZY_SF_set_elem_node_results(&res));
    res.values[3][3] = 0;
    res.elements[0] = part_;
    EXPECT_EQ(kInvalid, ZY_SF_set_elem_node_results(&res));
    res.object = part_;
    EXPECT_EQ(3525002, ZY_SF_set_elem_node_results(&res)) << "a part is no display mesh";
    ASSERT_EQ(0, ZY_SF_free_elem_node_results(&res));
    EXPECT_EQ(std::vector<double>(16, 1.0), values(m));
    EXPECT_EQ(3525002, ZY_SF_ask_elem_node_results(part_, &res));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_elem_node_results(NULL_TAG, &res));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_elem_node_results(m, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_set_elem_node_results(nullptr));
    double v = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_get_extreme_values(nullptr, &v));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_get_extreme_values(&v, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SF_ask_node_delta(NULL_TAG, &v));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_node_delta(m, nullptr));
}

}  // namespace zyt_sf_disp_mesh_test
