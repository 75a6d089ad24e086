// The earliest level's beam sections and section data over the same
// section service: its record of 12 reals and 15 integers, type 7 with six
// dimensions, offsets in one call, a mesh answered by its recipe, the
// work-part check's code, and no finite-element bracket.
#define ZY_SF_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "host/exp/exp.h"
#include "host/matl/section.h"
#include "host/sf/mesh.h"
#include "host/sf/recipe.h"
#include "sf_early_fixture.h"
#include "zy_sf_retired.h"

namespace zyt_sf_section_early_test {

using sf_early_fixture::take;

class SfSectionEarly : public sf_early_fixture::SfEarlyTest {
protected:
    void SetUp() override {
        SfEarlyTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(make_simulation());
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        int n = 0;
        tag_t* a = nullptr;
        CAEAPP_body_ask_cae_edges(body_, &n, &a);
        edges_.assign(a, a + n);
        SM_free(a);
    }
    ZY_SF_section_prop_list_s record(zy_tag_t s) {
        ZY_SF_section_prop_list_s l{};
        EXPECT_EQ(0, ZY_SF_ask_section_prop(s, &l));
        return l;
    }
    // A beam mesh of the 1D mesher along the next edge (five nodes) with
    // the section linked.
    zy_tag_t beam(zy_tag_t section) {
        const zy_tag_t mesh = sf_mesh_fixture::beam_mesh_on({edges_.at(beams_++)}, 4);
        EXPECT_EQ(0, ZY_SF_link_section(section, mesh));
        return mesh;
    }
    std::vector<zy_tag_t> edges_;
    size_t beams_ = 0;  // the edges meshed
};

TEST(SfSectionEarlyRecord, TwelveRealsAndFifteenIntegers) {
    EXPECT_EQ(12, ZY_SF_SECTION_REALS);
    EXPECT_EQ(15, ZY_SF_SECTION_INTEGERS);
}

using SfSectionNoFem = sf_early_fixture::SfEarlyTest;

TEST_F(SfSectionNoFem, NoMasterModelAnswersTheCheck) {
    const double d[3] = {1, 2, 3};
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(1765054, ZY_SF_create_section(0, "B", d, nullptr, nullptr, 0, nullptr, &s));
    EXPECT_EQ(NULL_TAG, s);
    EXPECT_EQ(1765054, ZY_SF_apply_offsets("1", "2", 0, nullptr));
    double y = 0, z = 0;
    EXPECT_EQ(1765054, ZY_SF_ask_section_offsets(1, &y, &z));
    int n = 0;
    ZY_SF_section_data_s** all = nullptr;
    EXPECT_EQ(1765054, ZY_SF_ask_mesh_sections(1, &n, &all));
    EXPECT_EQ(1765054, ZY_SF_free_section_data(0, nullptr));
}

TEST_F(SfSectionEarly, TypesCopyTheirDimensions) {
    const double d[6] = {10, 6, 1, 2, 3, 4};
    zy_tag_t general = NULL_TAG, rect = NULL_TAG, thin = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(7, "G", d, nullptr, nullptr, 0, nullptr, &general));
    ZY_SF_section_prop_list_s r = record(general);
    EXPECT_EQ(7, r.properties.type);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ZY_SF_SECTION_UNSET, r.properties.reals[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d[i], r.properties.reals[6 + i]) << "six dimensions to reals 6 to 11";
    ASSERT_EQ(0, ZY_SF_create_section(2, "R", d, nullptr, nullptr, 0, nullptr, &rect));
    r = record(rect);
    EXPECT_EQ(10, r.properties.reals[0]);
    EXPECT_EQ(6, r.properties.reals[1]);
    EXPECT_EQ(1, r.properties.reals[2]);
    zy_tag_t s = NULL_TAG;
    EXPECT_EQ(1765004, ZY_SF_create_section(10, "X", d, nullptr, nullptr, 0, nullptr, &s)) << "outside the table";
    EXPECT_EQ(1765004, ZY_SF_create_section(-1, "X", d, nullptr, nullptr, 0, nullptr, &s));
    // A thin-walled analysis of a face keeps the face in integer 12.
    double area = 0, c[3], sc[3], m[3], p[3], angle = 0, j = 0, sy = 0;
    double *pc = c, *ps = sc, *pm = m, *pp = p;
    const zy_tag_t face = face_at(2, 30);
    ASSERT_EQ(0, ZY_SF_analyse_thin_section("Thin", static_cast<int>(face), &thin, &area, &pc, &ps, &angle, &pm, &pp,
                                            &j, &sy));
    EXPECT_NE(NULL_TAG, thin);
    r = record(thin);
    EXPECT_EQ(static_cast<int>(face), r.properties.integers[12]);
    EXPECT_EQ(1, r.analysed);
    EXPECT_GT(area, 0);
}

TEST_F(SfSectionEarly, OffsetsInOneCallAndAMeshByItsRecipe) {
    const double d[3] = {10, 20, 0};
    zy_tag_t section = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(2, "Rect", d, nullptr, nullptr, 0, nullptr, &section));
    const zy_tag_t a = beam(section), b = beam(section);
    zy_tag_t both[2] = {a, b};
    EXPECT_EQ(0, ZY_SF_apply_offsets("1", "2", 0, nullptr)) << "count 0";
    ASSERT_EQ(0, ZY_SF_apply_offsets("1.5", "2*3", 2, both));
    double y = 0, z = 0;
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(b, &y, &z));
    EXPECT_EQ(1.5, y);
    EXPECT_EQ(6, z);
    // The mesh's element collector answers by its recipe.
    const tag_t collector = SFOM_collector_of(b)->Tag();
    y = z = 0;
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(collector, &y, &z));
    EXPECT_EQ(1.5, y);
    EXPECT_EQ(1765043, ZY_SF_ask_section_offsets(NULL_TAG, &y, &z));
    // Creation applies its offsets even when the creation is refused.
    ZY_SF_section_offsets_s off = {"7", "8"};
    zy_tag_t taken = NULL_TAG;
    EXPECT_NE(0, ZY_SF_create_section(2, "Rect", d, &off, nullptr, 2, both, &taken)) << "a taken name";
    ASSERT_EQ(0, ZY_SF_ask_section_offsets(a, &y, &z));
    EXPECT_EQ(7, y);
}

// Geometry 0 keeps the default frame; a general section gives six
// dimension expressions; the records of a mesh take its offsets.
TEST_F(SfSectionEarly, SectionDataOfABeamMesh) {
    const double d[6] = {10, 6, 1, 2, 3, 4};
    zy_tag_t general = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_section(7, "G", d, nullptr, nullptr, 0, nullptr, &general));
    const zy_tag_t mesh = beam(general);
    std::vector<tag_t> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(EXP::create_system(fem_, std::to_string(i + 1)));
    SFSEC_set_dimension_expressions(general, twelve);
    ZY_SF_section_data_s* one = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_section_data(general, NULL_TAG, mesh, &one));
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(7, one->section_type);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(0, one->origin[k]);
        EXPECT_EQ(k == 0 ? 1 : 0, one->axis[k]);
        EXPECT_EQ(k == 1 ? 1 : 0, one->orientation[k]);
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(twelve[static_cast<size_t>(i)], one->dimensions[i]) << i;
    for (int i = 6; i < 10; ++i) EXPECT_EQ(NULL_TAG, one->dimensions[i]) << i;
    ZY_free(one);
    zy_tag_t meshes[1] = {mesh};
    ASSERT_EQ(0, ZY_SF_apply_offsets("2.5", "-1", 1, meshes));
    int n = 0;
    ZY_SF_section_data_s** all = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_mesh_sections(mesh, &n, &all));
    ASSERT_GE(n, 1);
    EXPECT_EQ(2.5, all[0]->y_offset);
    EXPECT_EQ(-1, all[0]->z_offset);
    ASSERT_EQ(0, ZY_SF_free_section_data(n, all));
    EXPECT_EQ(0, ZY_SF_free_section_data(3, nullptr));
}

}  // namespace zyt_sf_section_early_test
