// The previous level's section data of beam meshes: the record of one
// section on its geometry (type, frame, offsets, dimension expressions),
// the records of every section of a mesh, and their release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../current/sf_mesh_fixture.h"
#include "host/caegeom/caegeom.h"
#include "host/exp/exp.h"
#include "host/matl/section.h"
#include "host/sf/mesh_control.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_sf_mat.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

namespace zyt_sf_section_data_levels_test {

namespace {

using sf_mesh_fixture::take;

// Frees one record (it is a block of the allocator).
void drop(ZY_SF_section_data_s* d) { ZY_free(d); }

class SfSectionDataTest : public sf_mesh_fixture::SfBlockTest {
protected:
    void SetUp() override {
        SfBlockTest::SetUp();
        int n = 0;
        zy_tag_t* a = nullptr;
        CAEAPP_body_ask_cae_edges(body_, &n, &a);
        edges_ = take(n, a);
        ASSERT_GE(edges_.size(), 2u);
        const double dims[3] = {10, 20, 0};
        ASSERT_EQ(0, ZY_SF_create_section(2, "Rect", dims, nullptr, nullptr, 0, nullptr, &section_));
    }
    // Nodes at `count` + 1 points evenly along an edge, start to end.
    std::vector<double> along(zy_tag_t edge, int count, double* start = nullptr, double* end = nullptr) {
        double s[3], e[3], t1[3], t2[3];
        SFUTIL_edge_ask_endpts(edge, s, e, t1, t2);
        std::vector<double> p;
        for (int i = 0; i <= count; ++i)
            for (int k = 0; k < 3; ++k) p.push_back(s[k] + (e[k] - s[k]) * i / count);
        if (start) std::copy(s, s + 3, start);
        if (end) std::copy(e, e + 3, end);
        return p;
    }
    // A beam mesh of the 1D mesher on the edges (`per_edge` elements each,
    // its nodes where `along` puts them) with the section linked.
    zy_tag_t beam(const std::vector<zy_tag_t>& edges, int per_edge = 4) {
        const zy_tag_t mesh = sf_mesh_fixture::beam_mesh_on(edges, per_edge);
        EXPECT_EQ(0, ZY_SF_link_section(section_, mesh));
        return mesh;
    }
    std::vector<zy_tag_t> edges_;
    zy_tag_t section_ = NULL_TAG;
};

}  // namespace

TEST(SfSectionDataLevels, PreviousOnlyNamesAreOnlyThere) {
    for (const char* name : {"ZY_SF_ask_section_data", "ZY_SF_ask_mesh_sections", "ZY_SF_free_section_data"})
        EXPECT_TRUE(level_exports(name)) << name;
}

// Geometry 0 keeps the default frame; the type and the section's
// dimension expressions (the rectangle's width and height) come with it.
TEST_F(SfSectionDataTest, NoGeometryKeepsTheDefaultFrame) {
    const zy_tag_t mesh = beam({edges_[0]});
    ZY_SF_section_data_s* d = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_section_data(section_, NULL_TAG, mesh, &d));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(2, d->section_type);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(0, d->origin[k]);
        EXPECT_EQ(k == 0 ? 1 : 0, d->axis[k]);
        EXPECT_EQ(k == 1 ? 1 : 0, d->orientation[k]);
    }
    EXPECT_EQ(0, d->reserved_flag + d->y_offset_given + d->z_offset_given);
    EXPECT_EQ(NULL_TAG, d->geometry);
    ASSERT_NE(NULL_TAG, d->dimensions[1]);
    EXPECT_EQ(10, EXP::ask_value(d->dimensions[0]));
    EXPECT_EQ(20, EXP::ask_value(d->dimensions[1]));
    EXPECT_EQ(NULL_TAG, d->dimensions[2]);
    drop(d);
}

// On an edge: the first node, the unit axis to the second, the mesh's
// orientation vector made a unit vector.
TEST_F(SfSectionDataTest, AnEdgeTakesItsFirstNodes) {
    const zy_tag_t mesh = beam({edges_[0]});
    ZY_SF_beam_orientation_t o{NULL_TAG, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}};
    ASSERT_EQ(0, ZY_SF_edit_beam_orientation(mesh, &o));
    double s[3], e[3];
    along(edges_[0], 4, s, e);
    ZY_SF_section_data_s* d = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_section_data(section_, edges_[0], mesh, &d));
    const double length = sf_mesh_fixture::distance(s, e);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(s[k], d->origin[k], 1e-12);
        EXPECT_NEAR((e[k] - s[k]) / length, d->axis[k], 1e-12);
        EXPECT_NEAR(k == 2 ? 1 : 0, d->orientation[k], 1e-12);
    }
    EXPECT_EQ(edges_[0], d->geometry);
    drop(d);
}

// A point at the mesh's last node takes the previous node first.
TEST_F(SfSectionDataTest, APointAtTheLastNodeTakesThePreviousOne) {
    const zy_tag_t mesh = beam({edges_[0]}, 4);
    const std::vector<double> p = along(edges_[0], 4);
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(&p[12], &point));
    ZY_SF_section_data_s* d = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_section_data(section_, point, mesh, &d));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[9 + k], d->origin[k], 1e-12) << "the node before the last";
    const double step = sf_mesh_fixture::distance(&p[9], &p[12]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR((p[12 + k] - p[9 + k]) / step, d->axis[k], 1e-12);
    drop(d);
    // A point on the first node: it and the next.
    ASSERT_EQ(0, ZY_CURVE_create_point(&p[0], &point));
    ASSERT_EQ(0, ZY_SF_ask_section_data(section_, point, mesh, &d));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], d->origin[k], 1e-12);
    drop(d);
}

// Geometry that needs a mesh without one, geometry of no frame, tags 0
// and types outside 0 to 7: the codes, with the record handed out once
// the type was read.
TEST_F(SfSectionDataTest, BadGeometryAndSections) {
    const zy_tag_t mesh = beam({edges_[0]});
    ZY_CURVE_line_t l{{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_SF_section_data_s* d = nullptr;
    EXPECT_EQ(1765007, ZY_SF_ask_section_data(section_, line, NULL_TAG, &d));
    ASSERT_NE(nullptr, d) << "the record stays the caller's";
    drop(d);
    d = nullptr;
    EXPECT_EQ(1765006, ZY_SF_ask_section_data(section_, section_, mesh, &d)) << "a section is no geometry";
    drop(d);
    d = reinterpret_cast<ZY_SF_section_data_s*>(1);
    EXPECT_EQ(1765043, ZY_SF_ask_section_data(NULL_TAG, NULL_TAG, mesh, &d));
    EXPECT_EQ(nullptr, d);
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_SF_ask_section_data(section_, NULL_TAG, mesh, nullptr));
    EXPECT_EQ(1765004, ZY_SF_ask_section_data(mesh, NULL_TAG, mesh, &d)) << "a mesh has no section type";
    EXPECT_EQ(nullptr, d);
    zy_tag_t analysed = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(8, "Thin", nullptr, nullptr, nullptr, 0, nullptr, &analysed));
    EXPECT_EQ(1765004, ZY_SF_ask_section_data(analysed, NULL_TAG, mesh, &d)) << "type 8";
    drop(d);
    int n = 3;
    ZY_SF_section_data_s** all = nullptr;
    EXPECT_EQ(1765043, ZY_SF_ask_mesh_sections(NULL_TAG, &n, &all));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1765052, ZY_SF_ask_mesh_sections(section_, &n, &all));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SF_ask_mesh_sections(mesh, nullptr, &all));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SF_ask_mesh_sections(mesh, &n, nullptr));
}

// Twelve dimension expressions: the record keeps the first ten.
TEST_F(SfSectionDataTest, TwelveDimensionExpressionsKeepTen) {
    const zy_tag_t mesh = beam({edges_[0]});
    std::vector<tag_t> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(EXP::create_system(fem_, std::to_string(i + 1)));
    SFSEC_set_dimension_expressions(section_, twelve);
    ZY_SF_section_data_s* d = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_section_data(section_, NULL_TAG, mesh, &d));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(twelve[static_cast<size_t>(i)], d->dimensions[i]) << i;
    drop(d);
}

// Every section of a mesh: a geometry's own offset is kept (given flag 1),
// the mesh's offsets fill in where the geometry has none.
TEST_F(SfSectionDataTest, MeshOffsetsFillInWhereTheGeometryHasNone) {
    const zy_tag_t mesh = beam({edges_[0], edges_[1]});
    zy_tag_t m[1] = {mesh};
    ASSERT_EQ(0, ZY_SF_apply_offsets("2.5", "-1", 1, m));
    SFOM_set_real_property(SFOM_create_mesh_geometry(edges_[1]), "section y offset", 3);
    int n = 0;
    ZY_SF_section_data_s** all = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_mesh_sections(mesh, &n, &all));
    ASSERT_EQ(2, n);
    EXPECT_EQ(edges_[0], all[0]->geometry);
    EXPECT_EQ(2.5, all[0]->y_offset);
    EXPECT_EQ(0, all[0]->y_offset_given);
    EXPECT_EQ(-1, all[0]->z_offset);
    EXPECT_EQ(edges_[1], all[1]->geometry);
    EXPECT_EQ(3, all[1]->y_offset);
    EXPECT_EQ(1, all[1]->y_offset_given);
    EXPECT_EQ(-1, all[1]->z_offset);
    EXPECT_EQ(0, ZY_SF_free_section_data(n, all));
}

// The work part comes back after a failure inside; nothing is handed out.
TEST_F(SfSectionDataTest, TheWorkPartIsRestoredAfterAFailure) {
    const zy_tag_t mesh = beam({edges_[0]});
    zy_tag_t sim = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_simulation(path("block").c_str(), fem_, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    ASSERT_EQ(sim, ZY_ASSEM_ask_work_part());
    HOST_TEST_fail_service("SFOM_locate_sections", 1765011, 1);
    int n = 5;
    ZY_SF_section_data_s** all = reinterpret_cast<ZY_SF_section_data_s**>(1);
    EXPECT_EQ(1765011, ZY_SF_ask_mesh_sections(mesh, &n, &all));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, all);
    EXPECT_EQ(sim, ZY_ASSEM_ask_work_part());
    ASSERT_EQ(0, ZY_SF_ask_mesh_sections(mesh, &n, &all));
    EXPECT_EQ(1, n);
    EXPECT_EQ(sim, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(0, ZY_SF_free_section_data(n, all));
}

// An ordinary part: 1765054, nothing freed.
TEST_F(SfSectionDataTest, AnOrdinaryPartFreesNothing) {
    const zy_tag_t mesh = beam({edges_[0]});
    int n = 0;
    ZY_SF_section_data_s** all = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_mesh_sections(mesh, &n, &all));
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    const long live = HOST_TEST_live_blocks();
    EXPECT_EQ(1765054, ZY_SF_free_section_data(n, all));
    EXPECT_EQ(live, HOST_TEST_live_blocks());
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    EXPECT_EQ(0, ZY_SF_free_section_data(n, all));
    EXPECT_EQ(0, ZY_SF_free_section_data(0, nullptr));
}

}  // namespace zyt_sf_section_data_levels_test
