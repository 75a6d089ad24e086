// Numbered component and reference-set routines: adding a part, component
// parts from objects, reference sets through placement arrays, the members
// of older component objects and the where-used report.  Runs against
// every level's library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"

namespace zyt_legacy_assembly_test {

namespace {

using zytest::Fixed;

// The identity turned a quarter about Z, at (1, 2, 3).
const double kPlacement[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3};

class LegacyAssemblyTest : public PartDirTest {
protected:
    void TearDown() override {
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    // bolt.prt saved; top.prt the work part.
    void make_parts() {
        zy_tag_t bolt = 0;
        ASSERT_EQ(0, ZY_PART_new(path("bolt.prt").c_str(), ZY_PART_METRIC, &bolt));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
    }
    zy_tag_t top_ = 0;
};

}  // namespace

TEST_F(LegacyAssemblyTest, AddsAPartWithThePlacementSplitIntoMatrixAndOrigin) {
    make_parts();
    zy_tag_t occ = 77;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5800)("B1", path("bolt.prt").c_str(), "", kPlacement, 1, &occ));
    ASSERT_NE(0u, occ);
    zy_tag_t inst = ZY_ASSEM_ask_inst_of_part_occ(occ);
    char part[ZY_ASSEM_PART_NAME_SIZE], refset[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double origin[3], matrix[9], transform[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, part, refset, name, origin, matrix, transform));
    EXPECT_STREQ("B1", name);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(kPlacement[i], matrix[i], 1e-12) << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(kPlacement[9 + i], origin[i], 1e-12) << i;
    // A part that does not load: its status, no occurrence.
    occ = 77;
    EXPECT_NE(0, ZY_LEGACY_ROUTINE(zq5800)("B2", path("none.prt").c_str(), "", kPlacement, 1, &occ));
    EXPECT_EQ(0u, occ);
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_LEGACY_ROUTINE(zq5800)("B3", path("bolt.prt").c_str(), "", kPlacement, 1, nullptr));
}

TEST_F(LegacyAssemblyTest, ComponentPartNeedsAZeroOccurrenceOnEntry) {
    make_parts();
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = 0;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    auto zq5816 = ZY_LEGACY_ROUTINE(zq5816);
    zy_tag_t occ = 5;
    EXPECT_EQ(ZY_COMPONENT_OCCURRENCE_GIVEN,
              zq5816("C1", path("comp.prt").c_str(), "", kPlacement, &line, 1, &occ));
    EXPECT_EQ(0u, occ);
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(line)) << "nothing was made";
    ASSERT_EQ(0, zq5816("C1", path("comp.prt").c_str(), "", kPlacement, &line, 1, &occ));
    EXPECT_NE(0u, occ);
}

TEST_F(LegacyAssemblyTest, ReferenceSetsThroughPlacementArrays) {
    make_parts();
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = 0;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    zy_tag_t rs = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5810)("SET1", kPlacement, &line, 1, &rs));
    const long before = HOST_TEST_live_blocks();
    char name[ZY_MAX_NAME_LEN + 1] = "";
    double placement[12] = {};
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5811)(rs, name, placement));
    EXPECT_EQ(before, HOST_TEST_live_blocks()) << "the member list is released";
    EXPECT_STREQ("SET1", name);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(kPlacement[i], placement[i], 1e-12) << i;
    const double moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7};
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5812)(rs, "SET2", moved));
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5811)(rs, name, placement));
    EXPECT_STREQ("SET2", name);
    EXPECT_EQ(7, placement[11]);
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_LEGACY_ROUTINE(zq5811)(rs, name, nullptr));
}

TEST_F(LegacyAssemblyTest, WhereUsedGivesTheFirstUsersCode) {
    make_parts();
    ZY_PART_load_status_s ls{};
    zy_tag_t inst = 0;
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("bolt.prt").c_str(), "", "B", origin, csys, 1, &inst, &ls));
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    ASSERT_EQ(0, save_all_and_close());
    auto zq5818 = ZY_LEGACY_ROUTINE(zq5818);
    EXPECT_EQ(1, zq5818("bolt", dir_.c_str())) << "top uses bolt directly";
    EXPECT_EQ(0, zq5818("top", dir_.c_str()));
    const std::string long_part(ZY_WHERE_USED_PART_MAX + 1, 'a'), long_dir(ZY_WHERE_USED_SECOND_MAX + 1, 'd');
    EXPECT_EQ(ZY_ERR_ARG_1, zq5818(long_part.c_str(), dir_.c_str()));
    EXPECT_EQ(ZY_ERR_ARG_2, zq5818("bolt", long_dir.c_str()));
    EXPECT_EQ(ZY_ERR_ARG_1, zq5818(nullptr, dir_.c_str()));
    // The fixed-length form: blank-padded names, the hidden lengths in order.
    auto zy5818 = ZY_LEGACY_ROUTINE(zy5818);
    Fixed part("bolt", 20), folder(dir_, static_cast<int>(dir_.size()) + 6);
    int result = -1;
    zy5818(part.data(), folder.data(), &result, part.length, folder.length);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(part.guards_intact() && folder.guards_intact());
    zy5818(part.data(), folder.data(), &result, 2, folder.length);
    EXPECT_EQ(0, result) << "\"bo\" is used by nothing";
    EXPECT_EQ(0, ZY_PART_ask_num_parts()) << "nothing was loaded";
}

TEST(LegacyWhereUsedUninitialised, GivesNotInitialised) {
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq5818)("bolt", "."));
}

}  // namespace zyt_legacy_assembly_test
