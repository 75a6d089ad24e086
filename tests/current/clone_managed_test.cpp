// Cloning in managed mode: the preferred revision rule put in force and put
// back, managed names checked against the PDM store, names handed out in
// their command-line form, and the warning about a non-master data set
// whose master is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/clone/clone.h"
#include "host/pdm/pdm.h"
#include "host/sm/sm.h"
#include "temp_dir.h"
#include "zy_clone.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace zyt_clone_managed_test {

namespace {

// An external program with a PDM session on a store in a temporary folder,
// and managed parts made in it.
class ManagedClone : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.ok());
        std::string store = root_.file("store");
        std::filesystem::create_directory(store);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    }
    void TearDown() override {
        ZY_CLONE_terminate();
        ZY_PART_close_all();
        EXPECT_EQ(0, ZY_QVMGR_terminate());
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
        HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
    }
    // A managed part written to the store and closed.
    void make(const char* cli) {
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(cli, ZY_PART_METRIC, &part)) << cli;
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    static std::string rule_in_force() {
        char* r = QVMGR_ask_config_rule();
        std::string s = r ? r : "";
        SM_free(r);
        return s;
    }
    void preferred_rules(const std::string& lines) {
        std::string defaults = root_.write("defaults", lines);
        HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", defaults.c_str());
    }
    zytest::TempDir root_{"zy_pdm_clone"};
};

TEST_F(ManagedClone, PreferredRuleIsPutInForceAndABadOneIsPutBack) {
    preferred_rules("QV_Clone_PreferredRevisionRule_0: Released\nQV_Clone_PreferredRevisionRule_1: Bogus\n");
    EXPECT_EQ("Latest Working", rule_in_force());
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
    EXPECT_EQ("Released", rule_in_force());
    ASSERT_EQ(0, ZY_CLONE_terminate());
    EXPECT_EQ("Released", rule_in_force()) << "terminate leaves the rule in force";
    HOST_TEST_capture_log(1);
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_RULE, ZY_CLONE_initialise(ZY_CLONE_edit_operation));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("Preference specified an invalid default revision rule \"Bogus\"\n"));
    EXPECT_EQ("Released", rule_in_force()) << "the rule in force before is put back";
    EXPECT_EQ(ZY_CLONE_ERR_NOT_INITIALISED, ZY_CLONE_generate_report()) << "no operation";
}

TEST_F(ManagedClone, FailedCreationPutsBackTheRuleAnEarlierInitialiseSaved) {
    preferred_rules("QV_Clone_PreferredRevisionRule_0: Any Status\n");
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
    ASSERT_EQ(0, ZY_CLONE_terminate());
    EXPECT_EQ("Any Status", rule_in_force());
    HOST_TEST_fail_service("ASSY_create_clone_object", 720094, 1);
    EXPECT_EQ(720094, ZY_CLONE_initialise(ZY_CLONE_import_operation));
    EXPECT_EQ("Latest Working", rule_in_force());
}

TEST_F(ManagedClone, ManagedNamesAreCheckedAgainstTheStore) {
    make("P1;A");
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
    EXPECT_EQ(943011, ZY_CLONE_add_part("P2;A")) << "no such part in the store";
    EXPECT_EQ(943011, ZY_CLONE_add_part("zypdm|P1|B||")) << "no such revision";
    EXPECT_EQ(943004, ZY_CLONE_add_part("P1;..")) << "a name the manager refuses";
    ASSERT_EQ(0, ZY_CLONE_add_part("P1;A"));
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    char* name = nullptr;
    ASSERT_EQ(0, ZY_CLONE_iterate(&name));
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("P1;A", name) << "handed out in the command-line form";
    ZY_free(name);
    ASSERT_EQ(0, ZY_CLONE_iterate(&name));
    EXPECT_EQ(nullptr, name);
    ASSERT_EQ(0, ZY_CLONE_terminate());
}

TEST_F(ManagedClone, AManagedPartIsFoundByItsFileInTheStore) {
    make("P1;A");
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(root_.file("store") + "/parts"))
        files.push_back(e.path().string());
    ASSERT_EQ(1u, files.size());
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
    EXPECT_EQ(0, ZY_CLONE_add_part(files[0].c_str())) << "the part's file names the part in the store";
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    char* name = nullptr;
    ASSERT_EQ(0, ZY_CLONE_iterate(&name));
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("P1;A", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_CLONE_terminate());
}

TEST_F(ManagedClone, NonMasterWithoutItsMasterIsWarnedAboutOnExport) {
    make("P3;A;drawing;sheet 1");
    const std::string warning =
        "Warning: The following nonmaster has incorrect master references.\n Opening and saving in KZ session "
        "before exporting would correct the references  \n P3;A;drawing;sheet 1\n";
    struct Row {
        int operation_class;
        bool with_master;
        bool warned;
    } rows[] = {
        {ZY_CLONE_export_operation, false, true},
        {ZY_CLONE_clone_operation, false, false},
        {ZY_CLONE_export_operation, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.operation_class);
        if (r.with_master) make("P3;A");
        ASSERT_EQ(0, ZY_CLONE_initialise(r.operation_class));
        HOST_TEST_capture_log(1);
        testing::internal::CaptureStdout();
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_CLONE_add_assembly("P3;A;drawing;sheet 1", &ls));
        std::string out = testing::internal::GetCapturedStdout();
        std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        ZY_PART_free_load_status(&ls);
        EXPECT_EQ(r.warned, out.find(warning) != std::string::npos) << out;
        EXPECT_EQ(r.warned, log.find(warning) != std::string::npos) << log;
        char* pending = QVMGR_get_nonmaster_name();
        EXPECT_EQ(nullptr, pending) << "the pending non-master is cleared";
        SM_free(pending);
        ASSERT_EQ(0, ZY_CLONE_terminate());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
}

}  // namespace
}  // namespace zyt_clone_managed_test
