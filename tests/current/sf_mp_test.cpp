// Partition of a body of the idealized part, and mesh validation into the
// caller's container.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/sf/shape_check.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_undo.h"

namespace zyt_sf_mp_test {

// A FEM part with an idealized part holding a block of 10 x 20 x 30 and a
// cutting block over its upper half (z from 12 up).
class SfPartitionTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, block(0, 10, 20, 30, &feat));
        ASSERT_EQ(0, ZY_SF_create_fem(path("p").c_str(), master_, path("p_i").c_str(), 1, 0, nullptr, "", "", 0,
                                      nullptr, &fem_));
        unsigned char ideal = 0;
        ideal_ = ZY_SF_fem_ask_cad_part(fem_, &ideal);
        ASSERT_TRUE(ideal);
        ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
        ASSERT_EQ(0, block(0, 10, 20, 30, &feat));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &body_));
        ASSERT_EQ(0, block(12, 40, 40, 40, &feat, -5));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &tool_));
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    }
    int block(double z, double x, double y, double h, zy_tag_t* feat, double xy = 0) {
        double corner[3] = {xy, xy, z};
        std::string sx = std::to_string(x), sy = std::to_string(y), sz = std::to_string(h);
        char* sizes[3] = {&sx[0], &sy[0], &sz[0]};
        return ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, feat);
    }
    double volume(zy_tag_t body) {
        double props[47] = {}, stats[13] = {}, acc[11] = {0.99};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
        return props[1];
    }
    zy_tag_t master_ = NULL_TAG, fem_ = NULL_TAG, ideal_ = NULL_TAG, body_ = NULL_TAG, tool_ = NULL_TAG;
};

TEST_F(SfPartitionTest, TwoPiecesWhoseVolumesSumAndTheMarkUndoes) {
    int n = 0;
    zy_tag_t* pieces = nullptr;
    ASSERT_EQ(0, ZY_SF_partition_body(1, &tool_, body_, &n, &pieces));
    ASSERT_EQ(2, n);
    EXPECT_EQ(fem_, ZY_PART_ask_display_part());  // the work part is back
    const double a = volume(pieces[0]), b = volume(pieces[1]);
    EXPECT_NEAR(6000.0, a + b, 1e-6);
    EXPECT_NEAR(std::min(a, b), 10 * 20 * 12, 1e-6);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(body_));  // the body went
    ZY_free(pieces);
    EXPECT_EQ(std::vector<std::string>{"Save Scenario (ZYAPI)"}, HOST_TEST_undo_mark_names());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_next_vis_mark(&mark));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(6000.0, volume(body_), 1e-6);
}

TEST_F(SfPartitionTest, NullOutsStillPartition) {
    ASSERT_EQ(0, ZY_SF_partition_body_kz5(0, 1, &tool_, body_, nullptr, nullptr));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(body_));
}

TEST_F(SfPartitionTest, NothingCutGivesTheBody) {
    zy_tag_t feat = NULL_TAG, far_body = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
    ASSERT_EQ(0, block(100, 1, 1, 1, &feat));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &far_body));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    int n = 0;
    zy_tag_t* pieces = nullptr;
    ASSERT_EQ(0, ZY_SF_partition_body(1, &far_body, body_, &n, &pieces));
    ASSERT_EQ(1, n);
    EXPECT_EQ(body_, pieces[0]);
    ZY_free(pieces);
}

TEST_F(SfPartitionTest, RefusalsChangeNothingAndSetNoMark) {
    int n = 7;
    zy_tag_t* pieces = nullptr;
    zy_tag_t part = master_;
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_partition_body(1, &tool_, fem_, &n, &pieces));
    EXPECT_EQ(0, n);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_partition_body(1, &part, body_, &n, &pieces));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_partition_body(1, &body_, body_, &n, &pieces));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_partition_body(2, nullptr, body_, &n, &pieces));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_partition_body_kz5(1, -1, &tool_, body_, &n, &pieces));
    EXPECT_TRUE(HOST_TEST_undo_mark_names().empty());
    EXPECT_EQ(nullptr, pieces);
}

TEST_F(SfPartitionTest, AFailingSplitRollsBack) {
    // The failure comes once the body is gone and its pieces are made.
    HOST_TEST_fail_service("SF_MP_wrap_partition", 1234567);
    int n = 0;
    zy_tag_t* pieces = nullptr;
    EXPECT_EQ(1234567, ZY_SF_partition_body(1, &tool_, body_, &n, &pieces));
    HOST_TEST_clear_faults();
    EXPECT_EQ(nullptr, pieces);
    EXPECT_EQ(0, n);
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(body_));
    EXPECT_NEAR(6000.0, volume(body_), 1e-6);
    EXPECT_EQ(fem_, ZY_PART_ask_display_part());
}

using sf_mesh_fixture::SfBlockTest;

std::vector<ZY_SF_mshvld_error_t> entries(const ZY_SF_mshvld_error_list_t& l) {
    return std::vector<ZY_SF_mshvld_error_t>(l.errors, l.errors + (l.errors ? l.num_errors : 0));
}

TEST_F(SfBlockTest, ValidationFindsTheInvertedElementAndTheDuplicateNode) {
    // Three quadrilaterals in a row: the second's first node a copy of the
    // first's second; the third's corners in the wrong turn at one corner.
    const std::vector<double> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0,  // 0-3
                                     1, 0, 0, 2, 0, 0, 2, 1, 0,            // 4-6 (4 a copy of 1)
                                     3, 0, 0, 2.5, 0.5, 0, 3, 1, 0};       // 7-9
    zy_tag_t mesh = SF_TEST_create_mesh(fem_, 9, xyz, {0, 1, 2, 3, 4, 5, 6, 2, 5, 7, 8, 9});
    ZY_SF_mshvld_error_container_t c;
    ZY_SF_init_mshvld_error_container(&c);
    ASSERT_EQ(0, ZY_SF_validate_meshes(&mesh, 1, 0, &c));
    ASSERT_EQ(1, c.coincident_nodes.num_errors);
    int number = 0;
    double at[3];
    ASSERT_EQ(0, ZY_SF_ask_node(c.coincident_nodes.errors[0].object, &number, nullptr, nullptr, at));
    EXPECT_EQ(1.0, at[0]);
    ASSERT_EQ(1, c.inverted_elements.num_errors);
    int id = 0, adapt = 0, dim = 0, type = 0;
    ASSERT_EQ(0, ZY_SF_ask_element(c.inverted_elements.errors[0].object, &id, &adapt, &dim, &type));
    EXPECT_EQ(id, c.inverted_elements.errors[0].detail);
    EXPECT_EQ(0, c.duplicate_elements.num_errors);
    EXPECT_EQ(3, c.elements_without_geometry.num_errors);  // no node of a test mesh lies on geometry
    EXPECT_GT(c.free_edges.num_errors, 0);
    EXPECT_EQ(0, c.unmeshed_faces.num_errors);
    // Only the lists the option chooses (bit 3: inverted elements).
    ZY_SF_clean_mshvld_error_container(&c);
    ASSERT_EQ(0, ZY_SF_validate_meshes(&mesh, 1, 1 << 3, &c));
    EXPECT_EQ(1, c.inverted_elements.num_errors);
    EXPECT_EQ(0, c.coincident_nodes.num_errors);
    EXPECT_EQ(nullptr, c.coincident_nodes.errors);
    ZY_SF_clean_mshvld_error_container(&c);
    for (const ZY_SF_mshvld_error_list_t* l : {&c.free_edges, &c.inverted_elements, &c.unmeshed_faces}) {
        EXPECT_EQ(0, l->num_errors);
        EXPECT_EQ(nullptr, l->errors);
    }
}

TEST_F(SfBlockTest, ValidationOfAMeshersMeshAndDuplicates) {
    ZY_SF_trx_2d_mesh_parms_t p = parms(0, 5);
    zy_tag_t mesh = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_trx_2d_mesh(&p, static_cast<int>(faces_.size()), faces_.data(), &mesh));
    ZY_SF_mshvld_error_container_t c;
    ZY_SF_init_mshvld_error_container(&c);
    ASSERT_EQ(0, ZY_SF_validate_meshes(nullptr, 0, 0, &c));  // every mesh of the FEM part
    EXPECT_EQ(0, c.free_edges.num_errors);  // a closed shell
    EXPECT_EQ(0, c.coincident_nodes.num_errors);
    EXPECT_EQ(0, c.inverted_elements.num_errors);
    EXPECT_EQ(0, c.elements_without_geometry.num_errors);
    EXPECT_EQ(0, c.unmeshed_faces.num_errors);
    ZY_SF_clean_mshvld_error_container(&c);
    // A duplicate element.
    zy_tag_t dup = SF_TEST_create_mesh(fem_, 10, {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2, 2, 0, 1});
    ASSERT_EQ(0, ZY_SF_validate_meshes(&dup, 1, 1 << 2, &c));
    const std::vector<ZY_SF_mshvld_error_t> d = entries(c.duplicate_elements);
    ASSERT_EQ(1u, d.size());
    EXPECT_NE(d[0].object, static_cast<zy_tag_t>(d[0].detail));
    ZY_SF_clean_mshvld_error_container(&c);
    // Objects that are no meshes; a null container.
    EXPECT_EQ(1765052, ZY_SF_validate_meshes(&body_, 1, 0, &c));
    EXPECT_EQ(0, c.free_edges.num_errors);
    EXPECT_NE(0, ZY_SF_validate_meshes(&mesh, 1, 0, nullptr));
}

TEST_F(SfBlockTest, ContainerFunctionsIgnoreNullAndKeepCountsWithoutArrays) {
    ZY_SF_init_mshvld_error_container(nullptr);
    ZY_SF_clean_mshvld_error_container(nullptr);
    ZY_SF_mshvld_error_container_t c;
    ZY_SF_init_mshvld_error_container(&c);
    c.free_edges.num_errors = 4;  // a count without an array stays
    ZY_SF_clean_mshvld_error_container(&c);
    EXPECT_EQ(4, c.free_edges.num_errors);
    EXPECT_EQ(0, c.unmeshed_faces.num_errors);
}

}  // namespace zyt_sf_mp_test
