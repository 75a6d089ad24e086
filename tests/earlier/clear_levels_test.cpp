// Clearance analysis at the earlier levels: both families are there at
// each level and run in the kernel; at the earliest level every ZY_CLEAR_*
// call first asks the host whether the old analysis is in use (the host
// setting ZYHOST_OLD_CLEARANCE) and then goes to the old family
// ZY_OLDCLEAR_*, which only that level exports.
#include <string>
#include <vector>

#include "clear_fixture.h"
#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_clear.h"
#include "zy_modl.h"
#include "zy_part.h"

namespace zyt_clear_levels_test {

namespace {

bool earliest() { return level_exports("zy4630_"); }

class ClearLevels : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        ASSERT_EQ(0, ZY_PART_new(temp_.file("part.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void TearDown() override {
        HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", nullptr);
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    zy_tag_t block(double x) {
        double corner[3] = {x, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG, b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(f, &b));
        return b;
    }
    zytest::TempDir temp_{"zy_clear_levels"};
    zy_tag_t part_ = NULL_TAG;
};

}  // namespace

TEST_F(ClearLevels, BothFamiliesAreExportedAndRun) {
    for (const char* name : {"ZY_NEWCLEAR_do_clearance_analysis", "ZY_CLEAR_do_clearance_analysis",
                             "ZY_NEWCLEAR_set_preferences", "ZY_CLEAR_set_preferences", "ZY_CLEAR_ask_next_dataset"})
        EXPECT_TRUE(level_exports(name)) << name;
    const zy_tag_t bodies[2] = {block(0), block(5)};
    zy_tag_t ds = NULL_TAG;
    ASSERT_EQ(0, ZY_CLEAR_create_dataset(part_, "Check", &ds));
    ASSERT_EQ(0, ZY_CLEAR_set_obj_list(ds, 1, 2, 2, bodies));
    ASSERT_EQ(0, ZY_CLEAR_do_clearance_analysis(ds));
    ZY_NEWCLEAR_interf_data_t d{};
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(ds, bodies[0], bodies[1], &d));
    EXPECT_EQ(3, d.type);
    ZY_free(d.objects);
    EXPECT_EQ(1185015, ZY_CLEAR_ask_num_lists(part_, nullptr));
    HOST_TEST_fail_service("clearance", 1185005, 1);
    EXPECT_EQ(1185005, ZY_CLEAR_do_clearance_analysis(ds));
}

TEST_F(ClearLevels, TheOldFamilyIsTheEarliestLevelsOnly) {
    for (const char* name : zyt_clear::kOldNames) EXPECT_EQ(earliest(), level_exports(name)) << name;
    // Whatever the switch says, the general family answers at every level.
    HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", "1");
    int n = -1;
    EXPECT_EQ(0, ZY_CLEAR_count_datasets(part_, &n));
    EXPECT_EQ(0, n);
    zy_tag_t ds = NULL_TAG;
    ASSERT_EQ(0, ZY_CLEAR_create_dataset(part_, "Old", &ds));
    HOST_TEST_setenv("ZYHOST_OLD_CLEARANCE", "0");
    EXPECT_EQ(0, ZY_CLEAR_count_datasets(part_, &n));
    EXPECT_EQ(1, n);
}

}  // namespace zyt_clear_levels_test
