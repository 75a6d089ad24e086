// Numbered component and reference-set routines: adding a part, component
// parts from objects, reading and editing components (part occurrences and
// older component objects), reference sets through placement arrays, the
// members of older component objects and the where-used report.  Runs
// against every level's library.
#include <gtest/gtest.h>

#include <cmath>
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
#include "zy_undo.h"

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

// An older component object of the work part named "old1", placing
// bolt.prt a quarter turn about Z at (1, 2, 3).
zy_tag_t older_component(zy_tag_t part, const std::string& bolt) {
    zy_tag_t c = HOST_TEST_create_object(63, 0, part);
    HOST_TEST_set_legacy_component(c, {}, 0);
    const double t[16] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
    HOST_TEST_set_legacy_component_source(c, bolt.c_str(), t);
    ZY_OBJ_set_name(c, "old1");
    return c;
}

struct ReadBack {
    char instance[ZY_COMPONENT_INSTANCE_NAME_SIZE];
    char part[ZY_COMPONENT_PART_NAME_SIZE];
    char refset[ZY_MAX_NAME_LEN + 1];
    double placement[ZY_COMPONENT_REALS];
    int data[ZY_COMPONENT_DATA_SIZE];
};
ReadBack read_component(zy_tag_t component) {
    ReadBack r;
    std::memset(&r, 0x55, sizeof r);
    ZY_LEGACY_ROUTINE(zq5801)(component, r.instance, r.part, r.refset, r.placement, r.data);
    return r;
}

}  // namespace

TEST_F(LegacyAssemblyTest, ReadsAndEditsAPartOccurrence) {
    make_parts();
    zy_tag_t occ = 0;
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq5800)("B1", path("bolt.prt").c_str(), "", kPlacement, 1, &occ));
    ReadBack r = read_component(occ);
    EXPECT_STREQ("B1", r.instance);
    EXPECT_STREQ("bolt.prt", r.part) << "the simple name";
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(kPlacement[i], r.placement[i], 1e-12) << i;
    EXPECT_EQ(1.0, r.placement[12]);
    EXPECT_EQ(0, r.data[2]);
    EXPECT_EQ(0, r.data[3]);
    auto zq5802 = ZY_LEGACY_ROUTINE(zq5802);
    // Every value within 1e-6: nothing moves.
    double p[ZY_COMPONENT_REALS];
    std::memcpy(p, r.placement, sizeof p);
    for (int i = 0; i < 12; ++i) p[i] += 1e-6;
    const zy_tag_t inst = ZY_ASSEM_ask_inst_of_part_occ(occ);
    double before[16], after[16], origin[3], matrix[9];
    char part[ZY_ASSEM_PART_NAME_SIZE], refset[ZY_ASSEM_REF_SET_NAME_SIZE], name[ZY_ASSEM_INSTANCE_NAME_SIZE];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, part, refset, name, origin, matrix, before));
    zq5802(occ, "bolt.prt", r.refset, p);
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, part, refset, name, origin, matrix, after));
    EXPECT_EQ(0, std::memcmp(before, after, sizeof before)) << "1e-6 changes nothing";
    // One value off by 1e-4: the instance is repositioned.
    std::memcpy(p, r.placement, sizeof p);
    p[11] += 1e-4;
    zq5802(occ, path("bolt.prt").c_str(), r.refset, p);
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, part, refset, name, origin, matrix, after));
    EXPECT_NEAR(3 + 1e-4, origin[2], 1e-12);
}

TEST_F(LegacyAssemblyTest, ReadsAndEditsAnOlderComponentStoredWithItsPart) {
    make_parts();
    const zy_tag_t c = older_component(top_, path("bolt.prt"));
    ReadBack r = read_component(c);
    EXPECT_STREQ("OLD1", r.instance) << "names are kept in upper case";
    EXPECT_EQ(path("bolt.prt"), r.part);
    EXPECT_STREQ("", r.refset);
    const double want[13] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3, 1};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(want[i], r.placement[i], 1e-12) << i;
    EXPECT_EQ(1, r.data[0]) << "layer";
    EXPECT_EQ(0x55555555, r.data[1]) << "not written";
    EXPECT_EQ(0, r.data[3]);

    // The edit takes the simple part name, the reference set, the placement
    // and the scale, under the caller's undo mark.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    const double p[13] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7, 2.5};
    ZY_LEGACY_ROUTINE(zq5802)(c, path("washer.prt").c_str(), "MODEL", p);
    r = read_component(c);
    EXPECT_STREQ("washer.prt", r.part);
    EXPECT_STREQ("MODEL", r.refset);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(p[i], r.placement[i]) << i;
    EXPECT_NE(0, ZY_PART_is_modified(top_));

    // Refused as a whole: a mirror, a scale of 0, a long reference set.
    double mirror[13], flat[13];
    std::memcpy(mirror, p, sizeof p);
    std::memcpy(flat, p, sizeof p);
    mirror[0] = -1, flat[12] = 0;
    const std::string long_set(ZY_MAX_NAME_LEN + 1, 'R');
    ZY_LEGACY_ROUTINE(zq5802)(c, "other", "B", mirror);
    ZY_LEGACY_ROUTINE(zq5802)(c, "other", "B", flat);
    ZY_LEGACY_ROUTINE(zq5802)(c, "other", long_set.c_str(), p);
    r = read_component(c);
    EXPECT_STREQ("washer.prt", r.part) << "nothing of a refused edit";
    EXPECT_STREQ("MODEL", r.refset);

    // Saved and read back; undone to the first placement.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t again = 0;
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &again, &ls));
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    zy_tag_t found = 0;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("old1", &found));
    ASSERT_NE(0u, found);
    r = read_component(found);
    EXPECT_STREQ("washer.prt", r.part);
    EXPECT_EQ(2.5, r.placement[12]);
}

TEST_F(LegacyAssemblyTest, AnEditOfAnOlderComponentIsUndone) {
    make_parts();
    const zy_tag_t c = older_component(top_, path("bolt.prt"));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "edit", &mark));
    const double p[13] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 6, 7, 2.5};
    ZY_LEGACY_ROUTINE(zq5802)(c, "washer", "MODEL", p);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    const ReadBack r = read_component(c);
    EXPECT_EQ(path("bolt.prt"), r.part);
    EXPECT_STREQ("", r.refset);
    EXPECT_EQ(1.0, r.placement[12]);
    EXPECT_EQ(1.0, r.placement[10 - 1]) << "origin x";
}

TEST_F(LegacyAssemblyTest, ReadingWhatIsNoComponentLeavesEmptyNames) {
    make_parts();
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    zy_tag_t line = 0;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    for (zy_tag_t t : {zy_tag_t{0}, line, zy_tag_t{0x7fffff}}) {
        ReadBack r = read_component(t);
        EXPECT_STREQ("", r.instance) << t;
        EXPECT_STREQ("", r.part) << t;
        ZY_LEGACY_ROUTINE(zq5802)(t, "bolt", "", r.placement);  // nothing, no crash
    }
    ZY_LEGACY_ROUTINE(zq5801)(line, nullptr, nullptr, nullptr, nullptr, nullptr);
    ZY_LEGACY_ROUTINE(zq5802)(line, nullptr, nullptr, nullptr);
}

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
