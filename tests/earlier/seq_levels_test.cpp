// Assembly sequences at the earlier levels.  The previous level has every
// export and both layers; the earliest has the older layer alone (the host
// setting is never asked), step types 0 and 1, the codes 3140000 and
// 3140001 for a tag that is no sequence or step, and lacks the exports of
// the newer layer and the two helpers.
#include <string>
#include <vector>

#include "fixture.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_part.h"

namespace zyt_seq_levels_test {

namespace {

bool earliest() { return !level_exports("ZY_ASSEM_initialize_sequencing"); }

const double kX[6] = {1, 0, 0, 0, 1, 0};

// top.prt holding leaf.prt twice (A, B); the newer layer chosen by the
// host setting, which the earliest level never reads.
class SeqLevels : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        HOST_TEST_setenv("ZYHOST_NEW_SEQUENCING", "1");
        ASSERT_TRUE(temp_.ok());
        zy_tag_t leaf;
        ASSERT_EQ(0, ZY_PART_new(temp_.file("leaf.prt").c_str(), ZY_PART_METRIC, &leaf));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(temp_.file("top.prt").c_str(), ZY_PART_METRIC, &top_));
        zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top_);
        for (int i = 0; i < 2; ++i) {
            const double origin[3] = {10.0 * (i + 1), 0, 0};
            zy_tag_t inst = NULL_TAG;
            ZY_PART_load_status_s ls;
            std::string name(1, char('A' + i));
            ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, temp_.file("leaf.prt").c_str(), "", name.c_str(), origin,
                                                       kX, 1, &inst, &ls));
            for (int k = 0; k < ls.n_parts && ls.file_names; ++k) ZY_free(ls.file_names[k]);
            ZY_free(ls.file_names);
            ZY_free(ls.statuses);
            root = ZY_ASSEM_ask_root_part_occ(top_);
            occ_[i] = ZY_ASSEM_ask_part_occ_of_inst(root, inst);
        }
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        ZyTest::TearDown();
    }
    zytest::TempDir temp_{"zy_seq_levels"};
    zy_tag_t top_ = NULL_TAG;
    zy_tag_t occ_[2] = {NULL_TAG, NULL_TAG};
};

}  // namespace

TEST(SeqLevelExports, NewerLayerExportsAtThePreviousLevelOnly) {
    for (const char* name : {"ZY_ASSEM_initialize_sequencing", "ZY_ASSEM_terminate_sequencing",
                             "ZY_ASSEM_create_typed_sequence", "ZY_ASSEM_ask_sequence_type",
                             "ZY_ASSEM_capture_arrangement_from_current_sequence", "ZY_ASSEM__is_sequencing_active",
                             "ZY_ASSEM__create_mseq_sequence"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_ASSEM_create_sequence", "ZY_ASSEM_create_step", "ZY_ASSEM_playback_sequence",
                             "ZY_ASSEM_ask_unprocessed_partoccs", "ZY_ASSEM_make_current_step"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(SeqLevels, TheEarliestLevelHasTheOlderLayerAlone) {
    zy_tag_t s = NULL_TAG;
    int rc = ZY_ASSEM_create_sequence("Build", top_, &s);
    if (!earliest()) {
        // The newer layer, not entered.
        EXPECT_EQ(3510027, rc);
        EXPECT_EQ(NULL_TAG, s);
        HOST_TEST_setenv("ZYHOST_NEW_SEQUENCING", "0");
        ASSERT_EQ(0, ZY_ASSEM_create_sequence("Build", top_, &s));
    } else {
        ASSERT_EQ(0, rc);
    }
    ASSERT_NE(NULL_TAG, s);
    const int assemble = earliest() ? 0 : 1, disassemble = earliest() ? 1 : 2, refused = earliest() ? 2 : 3;
    zy_tag_t a = NULL_TAG, b = NULL_TAG, kept = 42;
    ASSERT_EQ(0, ZY_ASSEM_create_step(s, occ_[0], assemble, 1, 2, "in", NULL_TAG, &a));
    ASSERT_EQ(0, ZY_ASSEM_create_step(s, occ_[1], disassemble, 0.5, 0.25, "out", NULL_TAG, &b));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ASSEM_create_step(s, occ_[1], refused, 0, 0, "", NULL_TAG, &kept));
    EXPECT_EQ(42u, kept);
    int type = -1;
    ASSERT_EQ(0, ZY_ASSEM_ask_step_type(a, &type));
    EXPECT_EQ(assemble, type);
    ASSERT_EQ(0, ZY_ASSEM_ask_step_type(b, &type));
    EXPECT_EQ(disassemble, type);
    double v = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_time_of_sequence(s, &v));
    EXPECT_EQ(1.5, v);

    const int not_sequence = earliest() ? 3140000 : 3510000, not_step = earliest() ? 3140001 : 3510001;
    int n = 5;
    zy_tag_t* list = nullptr;
    EXPECT_EQ(not_sequence, ZY_ASSEM_ask_steps(a, &n, &list));
    EXPECT_EQ(not_sequence, ZY_ASSEM_delete_sequence(top_));
    EXPECT_EQ(3140000, ZY_ASSEM_ask_unprocessed_partoccs(a, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(not_step, ZY_ASSEM_ask_step_number(s, &n));
    EXPECT_EQ(not_step, ZY_ASSEM_move_step(a, s));
    EXPECT_EQ(not_step, ZY_ASSEM_make_current_step(top_));

    ASSERT_EQ(0, ZY_ASSEM_make_current_step(b));
    zy_tag_t current = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_current_step(s, &current));
    EXPECT_EQ(b, current);
    ASSERT_EQ(0, ZY_ASSEM_playback_sequence(s, ZY_ASSEM_PLAY_STEP_BACKWARD));
    ASSERT_EQ(0, ZY_ASSEM_ask_current_step(s, &current));
    EXPECT_EQ(a, current);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ASSEM_playback_sequence(s, 4));
}

}  // namespace zyt_seq_levels_test
