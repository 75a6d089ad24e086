// The CAE part check, the simulation code table, FEM parts and simulation
// parts, through the public interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/part/part.h"
#include "host/sf/sf.h"
#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_part_test {

namespace {

constexpr int kNotScenarioPart = 1765054;
constexpr int kInvalidPartTag = 1765056;
constexpr int kInvalidInput = 1765011;

std::string leaf_of(zy_tag_t part) {
    char name[ZY_MAX_FSPEC_SIZE + 1] = {};
    if (ZY_PART_ask_part_name(part, name) != 0) return "";
    std::string s = name;
    return s.substr(s.find_last_of('/') + 1);
}

// A design part "master.prt" with a block, in the fixture's folder.
class SfPartTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_ENGLISH, &master_));
        double corner[3] = {0, 0, 0};
        char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t feat = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feat));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(feat, &body_));
    }
    int create_fem(const char* name, const char* ideal, zy_tag_t* fem) {
        return ZY_SF_create_fem(path(name).c_str(), master_, ideal ? path(ideal).c_str() : nullptr, 1, 1, &body_,
                                "a", "b", 0, nullptr, fem);
    }
    zy_tag_t master_ = NULL_TAG;
    zy_tag_t body_ = NULL_TAG;
};

}  // namespace

TEST(SfFrame, WorkPartCheckAnswersBeforeInitialisation) {
    ASSERT_FALSE(ZY_is_initialized());
    EXPECT_EQ(kNotScenarioPart, ZY_SF__is_work_part_scenario());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_is_scenario_part());
}

TEST(SfFrame, TextsOfTheSimulationTable) {
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ("Language not defined", fail_text(1765069));
    EXPECT_EQ("Blank section name ", fail_text(1765023));  // the trailing blank is the stored text's
    EXPECT_EQ("Glue mesh match tolerance should latge than 1.0", fail_text(1765083));
    EXPECT_EQ("Invalid part tag", fail_text(kInvalidPartTag));
    EXPECT_EQ("Input object is not from fem part", fail_text(1765139));
    // The codes of the retired families have their texts too.
    EXPECT_EQ("Invalid solve option", fail_text(1765114));
    EXPECT_EQ("No active solution", fail_text(1765129));
    EXPECT_EQ("The active solution is not of this solver's language", fail_text(1765130));
    EXPECT_EQ("The boundary condition could not be created", fail_text(1765138));
    char message[ZY_FAIL_MESSAGE_SIZE] = {};
    EXPECT_EQ(1, ZY_get_fail_message(1765001, message));
    EXPECT_STREQ("NO error text found for error 1765001", message);
    ZY_terminate();
}

TEST(SfFrame, ModuleCallbacksInstalledOnce) {
    EXPECT_EQ(0, SF_TEST_app_callbacks_installed());
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_initialize());  // nested: the module list does not run again
    EXPECT_EQ(1, SF_TEST_app_callbacks_installed());
    EXPECT_EQ("Not a Scenario part", fail_text(kNotScenarioPart));
    ZY_terminate();
    ZY_terminate();
}

TEST(SfFrame, DecoratedNamesAtTheCurrentLevel) {
    EXPECT_TRUE(level_exports("_Z28ZY_SF__is_work_part_scenariov"));
    EXPECT_TRUE(level_exports("_Z23ZY_SF__init_sfem_modulev"));
    EXPECT_FALSE(level_exports("ZY_SF__is_work_part_scenario"));
    EXPECT_FALSE(level_exports("ZY_SF__init_sfem_module"));
    EXPECT_TRUE(level_exports("ZY_SF_is_scenario_part"));
    EXPECT_TRUE(level_exports("ZY_SF_create_fem_with_geom_opts"));
}

TEST_F(SfPartTest, WorkPartCheckPerKindOfPart) {
    EXPECT_EQ(kNotScenarioPart, ZY_SF__is_work_part_scenario());
    EXPECT_EQ(kNotScenarioPart, ZY_SF_is_scenario_part());
    zy_tag_t fem = NULL_TAG, sim = NULL_TAG;
    ASSERT_EQ(0, create_fem("bracket", "bracket", &fem));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem));
    EXPECT_EQ(0, ZY_SF__is_work_part_scenario());
    EXPECT_EQ(0, ZY_SF_is_scenario_part());
    ASSERT_EQ(0, ZY_SF_create_simulation(path("bracket").c_str(), fem, 0, nullptr, &sim));
    ASSERT_EQ(0, ZY_PART_set_display_part(sim));
    EXPECT_EQ(0, ZY_SF_is_scenario_part());
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    EXPECT_EQ(kNotScenarioPart, ZY_SF_is_scenario_part());
}

TEST_F(SfPartTest, FemPartTakesTheMastersUnitsAndTypedNames) {
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, create_fem("bracket.prt", "bracket.prt", &fem));
    EXPECT_EQ("bracket_fem1.prt", leaf_of(fem));
    int units = -1;
    ASSERT_EQ(0, ZY_PART_ask_units(fem, &units));
    EXPECT_EQ(ZY_PART_ENGLISH, units);
    EXPECT_TRUE(ZY_SF_is_fem(fem));
    EXPECT_FALSE(ZY_SF_is_simulation(fem));
    EXPECT_FALSE(ZY_SF_is_fem(master_));
    unsigned char idealized = 0;
    zy_tag_t ideal = ZY_SF_fem_ask_cad_part(fem, &idealized);
    ASSERT_NE(NULL_TAG, ideal);
    EXPECT_TRUE(idealized);
    EXPECT_EQ("bracket_i.prt", leaf_of(ideal));
    EXPECT_EQ(ideal, ZY_SF_fem_ask_cad_part(fem, nullptr));
}

TEST_F(SfPartTest, NamesUnchangedWithProductDataManagement) {
    HOST_TEST_set_qvmanager_active(1);
    zy_tag_t fem = NULL_TAG;
    int rc = create_fem("managed.prt", nullptr, &fem);
    HOST_TEST_set_qvmanager_active(0);
    ASSERT_EQ(0, rc);
    EXPECT_EQ("managed.prt", leaf_of(fem));
}

TEST_F(SfPartTest, FemPartWithoutIdealizedPartAnswersItsMaster) {
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, create_fem("plain", nullptr, &fem));
    unsigned char idealized = 1;
    EXPECT_EQ(master_, ZY_SF_fem_ask_cad_part(fem, &idealized));
    EXPECT_FALSE(idealized);
    EXPECT_EQ(master_, ZY_SF_fem_ask_cad_part(fem, nullptr));
}

TEST_F(SfPartTest, FemPartWithoutCadPartIsMetric) {
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_fem(path("alone").c_str(), NULL_TAG, nullptr, 0, 0, nullptr, "", "", 0, nullptr, &fem));
    int units = -1;
    ASSERT_EQ(0, ZY_PART_ask_units(fem, &units));
    EXPECT_EQ(ZY_PART_METRIC, units);
    EXPECT_EQ(NULL_TAG, ZY_SF_fem_ask_cad_part(fem, nullptr));
}

TEST_F(SfPartTest, BadCadPartsAndBodiesLeaveNoPart) {
    zy_tag_t fem = NULL_TAG, other = NULL_TAG, other_feat = NULL_TAG, other_body = NULL_TAG;
    ASSERT_EQ(0, create_fem("first", nullptr, &fem));
    // A FEM part is no design part.
    int before = ZY_PART_ask_num_parts();
    zy_tag_t out = 99;
    EXPECT_EQ(kInvalidPartTag, ZY_SF_create_fem(path("second").c_str(), fem, nullptr, 1, 0, nullptr, "", "", 0,
                                                nullptr, &out));
    EXPECT_EQ(NULL_TAG, out);
    // A body of another part.
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("1")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &other_feat));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(other_feat, &other_body));
    before = ZY_PART_ask_num_parts();
    out = 99;
    EXPECT_EQ(kInvalidInput, ZY_SF_create_fem(path("third").c_str(), master_, path("third").c_str(), 0, 1,
                                              &other_body, "", "", 0, nullptr, &out));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(before, ZY_PART_ask_num_parts());
    // A failed simulation leaves none either.
    EXPECT_EQ(kInvalidPartTag, ZY_SF_create_simulation(path("s").c_str(), master_, 0, nullptr, &out));
    EXPECT_EQ(before, ZY_PART_ask_num_parts());
}

// A FEM part whose creation fails after its idealized part was made leaves
// neither part loaded.
TEST_F(SfPartTest, LateFailureLeavesNoIdealizedPart) {
    int before = ZY_PART_ask_num_parts();
    HOST_TEST_fail_service_after("SF__hold_as_component", 1, 1765010);
    zy_tag_t fem = 99;
    EXPECT_EQ(1765010, create_fem("late", "late", &fem));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, fem);
    EXPECT_EQ(before, ZY_PART_ask_num_parts());
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("late_i.prt").c_str()));
}

// A stored type this host does not know (a file of another host, or a
// damaged one) reads as a design part, which can be a FEM part's master.
TEST_F(SfPartTest, UnknownStoredTypesReadAsDesignParts) {
    int n = 0;
    for (const char* stored : {"2", "4", "9", "-1", "3x", "99999999999999999999"}) {
        PART__part_of_tag(master_)->SetExtra("ap.type", stored);
        EXPECT_EQ(0, ZY_SF_is_fem(master_)) << stored;
        std::string name = "f" + std::to_string(++n);
        zy_tag_t fem = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_fem(path(name).c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0, nullptr, &fem))
            << stored;
        EXPECT_EQ(master_, ZY_SF_fem_ask_cad_part(fem, nullptr)) << stored;
    }
}

TEST(SfCreate, SimulationOfNoFemPartBeforeInitialisation) {
    zy_tag_t sim = 99;
    EXPECT_EQ(kInvalidPartTag, ZY_SF_create_simulation("x", NULL_TAG, 0, nullptr, &sim));
    EXPECT_EQ(NULL_TAG, sim);
    EXPECT_FALSE(ZY_SF_is_fem(NULL_TAG));
    EXPECT_EQ(NULL_TAG, ZY_SF_simulation_ask_fem(NULL_TAG));
}

TEST_F(SfPartTest, OptionsKindsAndLinksKeptAcrossReopen) {
    zy_tag_t fem = NULL_TAG, sim = NULL_TAG;
    ZY_SF_fem_geom_opts_t opts{{1, 0, 1, 0, 0, 1, 0}};
    ASSERT_EQ(0, ZY_SF_create_fem_with_geom_opts(path("keep").c_str(), master_, nullptr, 1, 0, nullptr, "", "", 0,
                                                 nullptr, opts, &fem));
    const char* texts[] = {"one", "two"};
    ASSERT_EQ(0, ZY_SF_create_simulation(path("keep").c_str(), fem, 2, texts, &sim));
    EXPECT_EQ("keep_sim1.prt", leaf_of(sim));
    EXPECT_TRUE(ZY_SF_is_simulation(sim));
    EXPECT_EQ(fem, ZY_SF_simulation_ask_fem(sim));
    SFOM_sync_data_s kept = SF__ask_fem_sync_options(fem);
    EXPECT_TRUE(kept.flags[0] && !kept.flags[1] && kept.flags[2] && kept.flags[5]);

    ASSERT_EQ(0, save_all_and_close());

    ZY_PART_load_status_s ls;
    zy_tag_t m = NULL_TAG, f = NULL_TAG, s = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("master.prt").c_str(), &m, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_open(path("keep_fem1.prt").c_str(), &f, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_open(path("keep_sim1.prt").c_str(), &s, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_FALSE(ZY_SF_is_fem(m));
    EXPECT_TRUE(ZY_SF_is_fem(f));
    EXPECT_TRUE(ZY_SF_is_simulation(s));
    EXPECT_EQ(m, ZY_SF_fem_ask_cad_part(f, nullptr));
    EXPECT_EQ(f, ZY_SF_simulation_ask_fem(s));
    kept = SF__ask_fem_sync_options(f);
    EXPECT_TRUE(kept.flags[0] && !kept.flags[1] && kept.flags[2] && kept.flags[5]);
}

TEST_F(SfPartTest, CreateFemSetsEverySynchroniseFlag) {
    zy_tag_t fem = NULL_TAG;
    ASSERT_EQ(0, create_fem("all", nullptr, &fem));
    SFOM_sync_data_s kept = SF__ask_fem_sync_options(fem);
    for (bool f : kept.flags) EXPECT_TRUE(f);
    EXPECT_EQ(2, SF__ask_fem_use_all_bodies(fem));
}
}  // namespace zyt_sf_part_test
