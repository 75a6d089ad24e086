// Cloning in managed mode: the preferred revision rule put in force and put
// back, managed names checked against the PDM store, names handed out in
// their command-line form, the warning about a non-master data set whose
// master is missing, and managed assemblies cloned into managed parts of the
// store (their names, structure, PDM data, and nothing left of a failure).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/clone/clone.h"
#include "host/pdm/pdm.h"
#include "host/sm/sm.h"
#include "temp_dir.h"
#include "zy_assem.h"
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

// A managed assembly T1;A holding S1;A and L1;A, S1;A holding L1;A, and
// what the store answers of the parts a clone makes of it.
class ManagedAssemblyClone : public ManagedClone {
protected:
    void SetUp() override {
        ManagedClone::SetUp();
        make("L1;A");
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new("S1;A", ZY_PART_METRIC, &part));
        add(part, "L1;A");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new("T1;A", ZY_PART_METRIC, &part));
        add(part, "S1;A");
        add(part, "L1;A");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
        for (const std::string& f : store_files()) sources_[f] = zytest::TempDir::read(f);
    }
    static void add(zy_tag_t parent, const char* name) {
        static const double csys[6] = {1, 0, 0, 0, 1, 0}, origin[3] = {0, 0, 0};
        zy_tag_t instance = NULL_TAG;
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, name, "", name, const_cast<double*>(origin),
                                                   const_cast<double*>(csys), 1, &instance, &ls));
        ZY_PART_free_load_status(&ls);
    }
    // Starts an operation on the assembly.
    static void start() {
        ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_CLONE_add_assembly("T1;A", &ls));
        EXPECT_EQ(0, ls.n_parts);
        ZY_PART_free_load_status(&ls);
    }
    // Performs it and ends it; the code, and the naming failures' codes.
    static int perform(std::vector<int>* codes = nullptr) {
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_init_naming_failures(&f);
        int rc = ZY_CLONE_perform_clone(&f);
        for (int i = 0; i < f.failure_count; ++i)
            if (codes) codes->push_back(f.failure_codes[i]);
        if (f.failure_count) {
            ZY_free_string_array(f.failure_count, f.first_names);
            ZY_free_string_array(f.failure_count, f.second_names);
            ZY_free(f.failure_codes);
        }
        EXPECT_EQ(0, ZY_CLONE_terminate());
        EXPECT_EQ(0, ZY_PART_close_all());
        return rc;
    }
    // The files of the store's part folder.
    std::vector<std::string> store_files() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(root_.file("store") + "/parts"))
            files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }
    // The revision tag of "number;revision", 0 when the store has none.
    static zy_tag_t revision_of(const std::string& cli) {
        std::string number = cli.substr(0, cli.find(';')), rev = cli.substr(cli.find(';') + 1);
        zy_tag_t part = NULL_TAG, found = NULL_TAG;
        if (ZY_QVMGR_ask_part_tag(number.c_str(), &part) != 0) return NULL_TAG;
        int n = 0;
        zy_tag_t* revisions = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_list_part_revisions(part, &n, &revisions));
        for (int i = 0; i < n; ++i) {
            char id[ZY_QVMGR_REVISION_SIZE];
            EXPECT_EQ(0, ZY_QVMGR_ask_part_revision_id(revisions[i], id));
            if (rev == id) found = revisions[i];
        }
        ZY_free(revisions);
        return found;
    }
    static std::string cli_of(zy_tag_t revision) {
        zy_tag_t part = NULL_TAG;
        char number[ZY_QVMGR_PART_NUMBER_SIZE], id[ZY_QVMGR_REVISION_SIZE];
        EXPECT_EQ(0, ZY_QVMGR_ask_partrev_part_tag(revision, &part));
        EXPECT_EQ(0, ZY_QVMGR_ask_part_number(part, number));
        EXPECT_EQ(0, ZY_QVMGR_ask_part_revision_id(revision, id));
        return std::string(number) + ";" + id;
    }
    // The users of a part revision, by where-used, in order of their names.
    static std::vector<std::string> where_used(const std::string& cli) {
        int n = 0;
        zy_tag_t* users = nullptr;
        std::vector<std::string> out;
        EXPECT_EQ(0, ZY_QVMGR_partrev_where_used(revision_of(cli), &n, &users)) << cli;
        for (int i = 0; i < n; ++i) out.push_back(cli_of(users[i]));
        ZY_free(users);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> dependents(const std::string& cli) {
        int n = 0;
        char** files = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_ask_dependent_files(cli.c_str(), &n, &files)) << cli;
        std::vector<std::string> out(files, files + n);
        ZY_free_string_array(n, files);
        std::sort(out.begin(), out.end());
        return out;
    }
    // The display names of the components of a part opened by its name.
    static std::vector<std::string> opened_components(const std::string& cli) {
        zy_tag_t top = NULL_TAG, *children = nullptr;
        ZY_PART_load_status_s ls;
        std::vector<std::string> out;
        int rc = ZY_PART_open(cli.c_str(), &top, &ls);
        EXPECT_EQ(0, rc) << cli;
        if (rc != 0) return out;
        EXPECT_EQ(0, ls.n_parts);
        ZY_PART_free_load_status(&ls);
        int n = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &children);
        for (int i = 0; i < n; ++i) {
            char name[ZY_PART_MAX_NAME + 1], shown[ZY_PART_MAX_NAME + 1];
            EXPECT_EQ(0, ZY_PART_ask_part_name(ZY_ASSEM_ask_prototype_of_occ(children[i]), name));
            EXPECT_EQ(0, ZY_PART_name_for_display(name, shown));
            out.push_back(shown);
        }
        ZY_free(children);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(0, ZY_PART_close_all());
        return out;
    }
    // Every file of the store's part folder is a managed part's, and the
    // sources are as they were.
    void expect_store_sound() {
        for (const std::string& f : store_files()) {
            char shown[ZY_PART_MAX_NAME + 1];
            EXPECT_EQ(0, ZY_PART_name_for_display(f.c_str(), shown)) << f;
            EXPECT_NE(nullptr, std::strchr(shown, ';')) << f << " is no managed part's file: " << shown;
        }
        for (const auto& [file, bytes] : sources_) EXPECT_EQ(bytes, zytest::TempDir::read(file)) << file;
    }
    std::map<std::string, std::string> sources_;
};

// Each naming mode: user names in both managed forms (a new part, a new
// revision of the source's part) and the name rule's three types, which
// work on the part number.  The clones open by their managed names, hold
// each other, and the store's structure knows them.
TEST_F(ManagedAssemblyClone, EveryNamingModeMakesManagedPartsOfTheStore) {
    struct Mode {
        const char* what;
        ZY_CLONE_name_rule_def_t rule;  // type -1: user names
        const char* given[3];           // for T1;A, S1;A, L1;A
        const char* expected[3];
    } modes[] = {
        {"user names", {-1, nullptr, nullptr}, {"T2;A", "S2;A", "L2;A"}, {"T2;A", "S2;A", "L2;A"}},
        {"encoded user names", {-1, nullptr, nullptr}, {"zypdm|T3|A||", "zypdm|S3|A||", "zypdm|L3|A||"},
         {"T3;A", "S3;A", "L3;A"}},
        {"new revisions", {-1, nullptr, nullptr}, {"T1;B", "S1;B", "L1;B"}, {"T1;B", "S1;B", "L1;B"}},
        {"suffix rule", {ZY_CLONE_name_rule_suffix, nullptr, "x"}, {}, {"T1x;A", "S1x;A", "L1x;A"}},
        {"prefix rule", {ZY_CLONE_name_rule_prefix, nullptr, "N"}, {}, {"NT1;A", "NS1;A", "NL1;A"}},
        {"replace rule", {ZY_CLONE_name_rule_replace, const_cast<char*>("1"), "7"}, {}, {"T7;A", "S7;A", "L7;A"}},
    };
    const char* sources[3] = {"T1;A", "S1;A", "L1;A"};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.what);
        start();
        if (m.rule.type < 0) {
            ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_user_name));
            for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_CLONE_set_naming(sources[i], ZY_CLONE_user_name, m.given[i]));
        } else {
            ZY_CLONE_naming_failures_t f;
            ZY_CLONE_init_naming_failures(&f);
            ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule));
            ASSERT_EQ(0, ZY_CLONE_set_name_rule(&m.rule, &f));
            ASSERT_EQ(0, ZY_CLONE_apply_defaults(&f));  // the parts take the rule's names
            EXPECT_EQ(0, f.failure_count);
        }
        for (int i = 0; i < 3; ++i) {
            int technique = -1;
            char* name = nullptr;
            ASSERT_EQ(0, ZY_CLONE_ask_naming(sources[i], &technique, &name));
            EXPECT_STREQ(m.expected[i], name) << "handed out in the command-line form";
            ZY_free(name);
        }
        std::vector<int> codes;
        ASSERT_EQ(0, perform(&codes));
        EXPECT_TRUE(codes.empty());
        const std::string top = m.expected[0], sub = m.expected[1], leaf = m.expected[2];
        EXPECT_EQ((std::vector<std::string>{leaf, sub}), opened_components(top));
        EXPECT_EQ((std::vector<std::string>{leaf}), opened_components(sub));
        EXPECT_EQ((std::vector<std::string>{top}), where_used(sub));
        EXPECT_EQ((std::vector<std::string>{sub, top}), where_used(leaf));
        EXPECT_EQ((std::vector<std::string>{leaf, sub}), dependents(top));
        EXPECT_EQ((std::vector<std::string>{"S1;A", "T1;A"}), where_used("L1;A")) << "the sources' structure stays";
        expect_store_sound();
    }
    // Parts made after the clones get files of their own.
    for (int i = 1; i <= 30; ++i) make(("N" + std::to_string(i) + ";A").c_str());
    expect_store_sound();
}

// A dry run's log keeps the managed new names, and executing it makes the
// managed parts; the dry run itself makes nothing in the store.
TEST_F(ManagedAssemblyClone, ALogKeepsManagedNamesAndExecutingItMakesTheParts) {
    std::vector<std::string> before = store_files();
    const std::string log = root_.file("managed.log");
    start();
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_user_name));
    const char* sources[3] = {"T1;A", "S1;A", "L1;A"}, *names[3] = {"T5;A", "S5;A", "L5;A"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_CLONE_set_naming(sources[i], ZY_CLONE_user_name, names[i]));
    ASSERT_EQ(0, ZY_CLONE_set_logfile(log.c_str()));
    ASSERT_EQ(0, ZY_CLONE_set_dryrun(true));
    ASSERT_EQ(0, perform());
    EXPECT_EQ(before, store_files());
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag("T5", &part));
    ZY_CLONE_execute_log_options_t run = {false, false};
    ASSERT_EQ(0, ZY_CLONE_execute_log_file(ZY_CLONE_clone_operation, log.c_str(), &run));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ((std::vector<std::string>{"L5;A", "S5;A"}), opened_components("T5;A"));
    EXPECT_EQ((std::vector<std::string>{"S5;A", "T5;A"}), where_used("L5;A"));
    expect_store_sound();
}

// The clone settings' PDM data: name and description (a part's own, else the
// operation's), item type, and the folder a new part is filed in.
TEST_F(ManagedAssemblyClone, NewPartsTakeThePdmDataOfTheSettings) {
    start();
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule));
    ZY_CLONE_name_rule_def_t rule = {ZY_CLONE_name_rule_suffix, nullptr, const_cast<char*>("c")};
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    ASSERT_EQ(0, ZY_CLONE_set_name_rule(&rule, &f));
    ASSERT_EQ(0, ZY_CLONE_set_def_pdm_desc("cloned"));
    ASSERT_EQ(0, ZY_CLONE_set_def_item_type("assembly"));
    ASSERT_EQ(0, ZY_CLONE_set_def_folder("Home"));
    ASSERT_EQ(0, ZY_CLONE_set_pdm_name("T1;A", "Top"));
    ASSERT_EQ(0, perform());
    struct Row {
        const char* number;
        const char* name;
        const char* description;
    } rows[] = {{"T1c", "Top", "cloned"}, {"S1c", "", "cloned"}, {"L1c", "", "cloned"}};
    zy_tag_t home = NULL_TAG, *items = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_QVMGR_ask_root_folder(&home));
    ASSERT_EQ(0, ZY_QVMGR_list_folder_contents(home, &n, &items));
    std::vector<zy_tag_t> filed(items, items + n);
    ZY_free(items);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_QVMGR_ask_part_tag(r.number, &part));
        char name[ZY_QVMGR_PART_NAME_SIZE], description[ZY_QVMGR_DESCRIPTION_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_ask_part_name_desc(part, name, description));
        EXPECT_STREQ(r.name, name);
        EXPECT_STREQ(r.description, description);
        EXPECT_NE(filed.end(), std::find(filed.begin(), filed.end(), part)) << "filed in Home";
    }
    // A folder the store lacks: nothing is made.
    start();
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule));
    rule.new_string = const_cast<char*>("d");
    ASSERT_EQ(0, ZY_CLONE_set_name_rule(&rule, &f));
    ASSERT_EQ(0, ZY_CLONE_set_def_folder("No such folder"));
    std::vector<std::string> before = store_files();
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, perform());
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag("T1d", &none));
    EXPECT_EQ(before, store_files());
}

// What cannot be a managed clone is refused before anything is written, and
// a clone that fails part way leaves neither files nor rows of the store.
TEST_F(ManagedAssemblyClone, FailuresLeaveTheStoreAsItWas) {
    std::vector<std::string> before = store_files();
    start();
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_user_name));
    for (const std::string& bad : {std::string("plain"), std::string("plain.prt"), root_.file("elsewhere.prt"),
                                   root_.file("store/parts/99.prt"), std::string("T9;..")})
        EXPECT_EQ(ZY_CLONE_NAME_INVALID, ZY_CLONE_set_naming("T1;A", ZY_CLONE_user_name, bad.c_str())) << bad;
    EXPECT_EQ(ZY_CLONE_NAME_EXISTS, ZY_CLONE_set_naming("T1;A", ZY_CLONE_user_name, "T1;A"));
    ASSERT_EQ(0, ZY_CLONE_set_naming("T1;A", ZY_CLONE_user_name, "T2;A"));
    ASSERT_EQ(0, ZY_CLONE_set_naming("S1;A", ZY_CLONE_user_name, "L1;A"));  // made already
    ASSERT_EQ(0, ZY_CLONE_set_naming("L1;A", ZY_CLONE_user_name, "L2;A"));
    std::vector<int> codes;
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES, perform(&codes));
    EXPECT_EQ(std::vector<int>{ZY_CLONE_NAME_EXISTS}, codes);

    // The second part's write fails: the first is taken back, rows and all.
    start();
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_user_name));
    const char* sources[3] = {"T1;A", "S1;A", "L1;A"}, *names[3] = {"T2;A", "S2;A", "L2;A"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_CLONE_set_naming(sources[i], ZY_CLONE_user_name, names[i]));
    HOST_TEST_fail_service_after("ASSY_clone_write_part", 1, ZY_CLONE_BAD_NAMING);
    EXPECT_EQ(ZY_CLONE_BAD_NAMING, perform());
    HOST_TEST_clear_faults();
    for (const char* number : {"T2", "S2", "L2"}) {
        zy_tag_t part = NULL_TAG;
        EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag(number, &part)) << number;
    }
    EXPECT_EQ(before, store_files());
    EXPECT_EQ((std::vector<std::string>{"T1;A"}), where_used("S1;A"));

    // Opening a name never made records nothing; it can be made after.
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(1020001, ZY_PART_open("T2;A", &part, &ls));
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag("T2", &part));
    make("T2;A");
    expect_store_sound();
}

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
