// CAE parts hold what they stand on as components: opening a simulation or
// FEM part loads its FEM part, idealized part and master, and a part that
// cannot be loaded is reported in the load status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_components_test {

namespace {

// master.prt, its FEM part with an idealized part, and a simulation, all
// saved and closed.
class SfComponents : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        zy_tag_t master = NULL_TAG, fem = NULL_TAG, sim = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master));
        ASSERT_EQ(0, ZY_SF_create_fem(path("beam").c_str(), master, path("beam").c_str(), 1, 0, nullptr, "", "", 0,
                                      nullptr, &fem));
        ASSERT_EQ(0, ZY_SF_create_simulation(path("beam").c_str(), fem, 0, nullptr, &sim));
        ASSERT_EQ(0, save_all_and_close());
    }
    // Opens a file; the load status is kept in `ls_` until the next open.
    zy_tag_t open(const std::string& leaf) {
        release();
        zy_tag_t part = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_open(path(leaf).c_str(), &part, &ls_));
        have_ls_ = true;
        return part;
    }
    void release() {
        if (have_ls_) ZY_PART_free_load_status(&ls_);
        have_ls_ = false;
    }
    void TearDown() override {
        release();
        PartDirTest::TearDown();
    }
    zy_tag_t loaded(const std::string& leaf) { return ZY_PART_ask_part_tag(path(leaf).c_str()); }

    ZY_PART_load_status_s ls_{};
    bool have_ls_ = false;
};

}  // namespace

TEST_F(SfComponents, OpeningTheSimulationLoadsWhatItStandsOn) {
    zy_tag_t sim = open("beam_sim1.prt");
    ASSERT_NE(NULL_TAG, sim);
    EXPECT_EQ(0, ls_.failed);
    EXPECT_EQ(4, ZY_PART_ask_num_parts());
    zy_tag_t fem = ZY_SF_simulation_ask_fem(sim);
    ASSERT_NE(NULL_TAG, fem);
    EXPECT_EQ(loaded("beam_fem1.prt"), fem);
    unsigned char idealized = 0;
    EXPECT_EQ(loaded("beam_i.prt"), ZY_SF_fem_ask_cad_part(fem, &idealized));
    EXPECT_EQ(1, idealized);
    // The FEM part's components: its master and its idealized part.
    EXPECT_NE(NULL_TAG, ZY_ASSEM_ask_instance_of_name(fem, "MASTER"));
    EXPECT_NE(NULL_TAG, ZY_ASSEM_ask_instance_of_name(fem, "BEAM_I"));
    EXPECT_NE(NULL_TAG, ZY_ASSEM_ask_instance_of_name(sim, "BEAM_FEM1"));
    EXPECT_NE(NULL_TAG, loaded("master.prt"));
}

TEST_F(SfComponents, VanishedMasterReachesTheLoadStatus) {
    ASSERT_EQ(0, ::unlink(path("master.prt").c_str()));
    struct Row {
        const char* file;
        int parts;  // loaded after the open
    } rows[] = {{"beam_fem1.prt", 2}, {"beam_i.prt", 1}, {"beam_sim1.prt", 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        zy_tag_t part = open(r.file);
        ASSERT_NE(NULL_TAG, part);
        EXPECT_EQ(1, ls_.failed);
        ASSERT_EQ(1, ls_.n_parts) << "the master is listed once";
        EXPECT_EQ(path("master.prt"), ls_.file_names[0]);
        EXPECT_EQ(641037, ls_.statuses[0]);
        EXPECT_EQ(r.parts, ZY_PART_ask_num_parts());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    // The FEM part without its master answers its idealized part still; the
    // idealized part's own master is gone.
    zy_tag_t fem = open("beam_fem1.prt");
    EXPECT_EQ(loaded("beam_i.prt"), ZY_SF_fem_ask_cad_part(fem, nullptr));
}

TEST_F(SfComponents, FemPartWithoutIdealizedPartAndMissingMasterAnswersNone) {
    zy_tag_t master = NULL_TAG, fem = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("plate.prt").c_str(), ZY_PART_METRIC, &master));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_SF_create_fem(path("plate").c_str(), master, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ::unlink(path("plate.prt").c_str()));
    fem = open("plate_fem1.prt");
    ASSERT_NE(NULL_TAG, fem);
    EXPECT_TRUE(ZY_SF_is_fem(fem));
    EXPECT_EQ(1, ls_.failed);
    EXPECT_EQ(NULL_TAG, ZY_SF_fem_ask_cad_part(fem, nullptr));
}
}  // namespace zyt_sf_components_test
