// Machine-tool simulation at the earlier levels: no inspection set-up check
// (the host is called), tool mounting under its bracket, and the channel
// (the earliest level hands the host the number itself).
#include <gtest/gtest.h>

#include "cam_support.h"
#include "host/sim/sim.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "test_paths.h"
#include "zy_sim.h"

namespace zyt_sim_levels_test {

namespace {

class SimLevelsTest : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        HOST_TEST_setenv("ZYHOST_MACHINE_DIRS", zytest::beside_program(ZY_MACHINE_DIR));
        sim_ = MOM_SIM_create(SIM_MACHINE_load(part_, "mill3.xml"));
        engine_ = sim_->ask_engine();
    }
    void TearDown() override {
        MOM_destroy(sim_);
        CamTest::TearDown();
    }
    TRX::MOM_SIM* sim_ = nullptr;
    TRX::SIM_engine* engine_ = nullptr;
};

}  // namespace

TEST_F(SimLevelsTest, InspectionSetupReachesTheHost) {
    OM_delete_object(setup_);
    SETUP_create(part_, TRX::SETUP::inspection);
    EXPECT_EQ(0, ZY_SIM_update(engine_, "x"));
    EXPECT_EQ(1, engine_->updates);
    ZY_SIM_engine_p_t got = nullptr;
    EXPECT_EQ(0, ZY_SIM_ask_sim_engine(sim_, &got));
    EXPECT_EQ(static_cast<void*>(engine_), got);
}

TEST_F(SimLevelsTest, ChannelAndMounting) {
    EXPECT_EQ(0, ZY_SIM_set_channel(engine_, 12));
    EXPECT_EQ("12", engine_->channel);
    EXPECT_EQ(1345000, ZY_SIM_set_channel(engine_, -1));
    size_t marks = UNDO_ask_marks().size();
    char tool[] = "EM10", junction[] = "SPINDLE", name[] = "T1";
    HOST_TEST_fail_service("SIM_mount_tool", 4321, 1);
    EXPECT_EQ(4321, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, name, 0, nullptr));
    EXPECT_TRUE(engine_->machine().def.mounted_tools.empty());
    EXPECT_EQ(0, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, name, 0, nullptr));
    EXPECT_EQ(1u, engine_->machine().def.mounted_tools.size());
    EXPECT_EQ(marks, UNDO_ask_marks().size());
    // A mark that cannot be deleted is the result; it shows the bracket's mark.
    char third[] = "T9";
    HOST_TEST_fail_service("UNDO_QV_delete_mark", 3530901, 1);
    EXPECT_EQ(3530901, ZY_SIM_mount_tool(engine_, ZY_SIM_TOOL_CLASS_MILL, tool, junction, third, 0, nullptr));
    std::vector<UNDO_mark_info_s> left = UNDO_ask_marks();
    ASSERT_EQ(marks + 1, left.size());
    EXPECT_EQ("ZY_SIM_mount_tool", left.back().name);
    EXPECT_EQ(1, left.back().visibility);
    EXPECT_EQ(0, UNDO_QV_delete_mark(left.back().id, nullptr));
}

}  // namespace zyt_sim_levels_test
