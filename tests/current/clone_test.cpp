// Cloning assemblies through the public interface: a fixture assembly on
// disk (a part used twice, one part retained), cloned, reopened and compared;
// dry runs into log files and logs executed; the state checks, settings,
// naming failures, load statuses, validation, attributes and callbacks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_clone.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace zyt_clone_test {

namespace {

const double kX[6] = {1, 0, 0, 0, 1, 0};

std::string slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
bool exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0;
}

// Releases a naming-failures record the way a caller does.
void release(ZY_CLONE_naming_failures_t* f) {
    if (f->failure_count) {
        ZY_free_string_array(f->failure_count, f->first_names);
        ZY_free_string_array(f->failure_count, f->second_names);
        ZY_free(f->failure_codes);
    }
    f->failure_count = 0;
}

// One instance as a reopened part shows it.
struct Child {
    std::string file;
    double origin[3];
    bool operator==(const Child& o) const {
        return file == o.file && origin[0] == o.origin[0] && origin[1] == o.origin[1] && origin[2] == o.origin[2];
    }
};
std::ostream& operator<<(std::ostream& os, const Child& c) {
    return os << c.file << " at (" << c.origin[0] << "," << c.origin[1] << "," << c.origin[2] << ")";
}

class CloneTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
    }
    void TearDown() override {
        ZY_CLONE_terminate();
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir_.file(name); }

    void add(zy_tag_t parent, const std::string& file, const double origin[3], const char* name) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, kX, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
    }

    // bolt.prt; base.prt; sub.prt (bolt at 1,0,0); top.prt (sub at 0,10,0,
    // bolt at 0,0,5, base at 0,0,-1).  All saved and closed.
    void build() {
        zy_tag_t bolt, base, sub, top;
        ASSERT_EQ(0, ZY_PART_new(path("bolt.prt").c_str(), ZY_PART_METRIC, &bolt));
        HOST_TEST_create_test_object(bolt, "shank", 1, 0, "", 0);
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("base.prt").c_str(), ZY_PART_METRIC, &base));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &sub));
        const double at_sub[3] = {1, 0, 0};
        add(sub, "bolt.prt", at_sub, "inner_bolt");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
        const double a[3] = {0, 10, 0}, b[3] = {0, 0, 5}, c[3] = {0, 0, -1};
        add(top, "sub.prt", a, "sub");
        add(top, "bolt.prt", b, "bolt");
        add(top, "base.prt", c, "base");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }

    // The children of a part file as its reopened part shows them.
    std::vector<Child> children_of(const std::string& file) {
        ZY_PART_load_status_s ls;
        zy_tag_t part = NULL_TAG;
        std::vector<Child> out;
        EXPECT_EQ(0, ZY_PART_open(file.c_str(), &part, &ls)) << file;
        EXPECT_EQ(0, ls.failed) << (ls.n_parts ? ls.file_names[0] : "");
        ZY_PART_free_load_status(&ls);
        for (zy_tag_t i = ZY_ASSEM_cycle_inst_of_part(part, NULL_TAG); i; i = ZY_ASSEM_cycle_inst_of_part(part, i)) {
            char pn[ZY_ASSEM_PART_NAME_SIZE], rn[ZY_ASSEM_REF_SET_NAME_SIZE], in[ZY_ASSEM_INSTANCE_NAME_SIZE];
            double o[3], m[9], t[16];
            EXPECT_EQ(0, ZY_ASSEM_ask_component_data(i, pn, rn, in, o, m, t));
            out.push_back({pn, {o[0], o[1], o[2]}});
        }
        ZY_PART_close_all();
        return out;
    }

    std::map<std::string, std::string> sources() {
        std::map<std::string, std::string> m;
        for (const char* f : {"top.prt", "sub.prt", "bolt.prt", "base.prt"}) m[f] = slurp(path(f));
        return m;
    }

    // The clone under the prefix rule "new_" with base.prt retained.
    void set_up_prefix_clone() {
        ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
        ZY_PART_load_status_s ls;
        ASSERT_EQ(0, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
        EXPECT_EQ(0, ls.n_parts);
        ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_naming_rule));
        ZY_CLONE_naming_failures_t f;
        ASSERT_EQ(0, ZY_CLONE_init_naming_failures(&f));
        ZY_CLONE_name_rule_def_t rule = {ZY_CLONE_name_rule_prefix, nullptr, "new_"};
        ASSERT_EQ(0, ZY_CLONE_set_name_rule(&rule, &f));
        ASSERT_EQ(0, ZY_CLONE_set_action("base.prt", ZY_CLONE_retain, nullptr));
    }

    // Performs the clone set up, without naming failures, and ends it.
    void perform_cleanly() {
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_init_naming_failures(&f);
        ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
        EXPECT_EQ(0, f.failure_count);
        ASSERT_EQ(0, ZY_CLONE_terminate());
        ZY_PART_close_all();
    }

    void expect_cloned_tree() {
        std::vector<Child> top = children_of(path("new_top.prt"));
        std::vector<Child> want = {{path("new_sub.prt"), {0, 10, 0}},
                                   {path("new_bolt.prt"), {0, 0, 5}},
                                   {path("base.prt"), {0, 0, -1}}};
        EXPECT_EQ(want, top);
        std::vector<Child> sub = children_of(path("new_sub.prt"));
        EXPECT_EQ((std::vector<Child>{{path("new_bolt.prt"), {1, 0, 0}}}), sub);
        EXPECT_FALSE(exists(path("new_base.prt"))) << "a retained part is not written";
    }

    zytest::TempDir dir_{"zy_clone"};
};

// The name translation a program registers names the parts it answers for;
// a part it refuses, or answers without a terminator, is named by the rule.
std::string g_clone_trans_dir;
int clone_test_translate(const char* input, char* output) {
    std::string in = input ? input : "";
    if (in.find("bolt.prt") != std::string::npos) {
        std::string out = g_clone_trans_dir + "/translated_bolt.prt";
        std::memcpy(output, out.c_str(), out.size() + 1);
        return 0;
    }
    if (in.find("sub.prt") != std::string::npos) {
        std::memset(output, 'x', ZY_PART_MAX_NAME + 1);
        return 0;
    }
    return 1;
}

TEST_F(CloneTest, TheRegisteredTranslationNamesThePartsItAnswersFor) {
    build();
    g_clone_trans_dir = dir_.path();
    ZY_QVMGR_clone_auto_trans_fn_t none = nullptr;
    EXPECT_EQ(0, ZY_QVMGR_set_clone_auto_trans(clone_test_translate));
    set_up_prefix_clone();
    perform_cleanly();
    EXPECT_EQ(0, ZY_QVMGR_set_clone_auto_trans(none));
    std::vector<Child> want = {{path("new_sub.prt"), {0, 10, 0}},
                               {path("translated_bolt.prt"), {0, 0, 5}},
                               {path("base.prt"), {0, 0, -1}}};
    EXPECT_EQ(want, children_of(path("new_top.prt")));
    EXPECT_FALSE(exists(path("new_bolt.prt")));
}

TEST_F(CloneTest, ClonesAnAssemblyUnderARuleKeepingTheRetainedReference) {
    build();
    auto before = sources();
    set_up_prefix_clone();
    perform_cleanly();
    EXPECT_EQ(before, sources()) << "sources are never written";
    expect_cloned_tree();
}

TEST_F(CloneTest, DryRunLogExecutedGivesTheSameTree) {
    build();
    ZY_CLONE_create_log_options_t options = {ZY_CLONE_clone, ZY_CLONE_naming_rule, nullptr, nullptr};
    // Without a name rule every cloned part is under-specified: the dry run
    // reports naming failures and writes nothing.
    std::string log = path("clone.log");
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES,
              ZY_CLONE_create_log_file(ZY_CLONE_clone_operation, path("top.prt").c_str(), log.c_str(), &options));
    EXPECT_EQ(ZY_CLONE_ERR_INITIALISED, ZY_CLONE_initialise(0)) << "the driver leaves its operation current";
    EXPECT_FALSE(exists(log));
    char* kept = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_logfile(&kept));
    EXPECT_EQ(log, kept) << "the log file is a setting of the service";
    ZY_free(kept);
    ASSERT_EQ(0, ZY_CLONE_terminate());

    set_up_prefix_clone();
    ASSERT_EQ(0, ZY_CLONE_set_logfile(nullptr));
    ASSERT_EQ(0, ZY_CLONE_set_dryrun(true));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(ZY_CLONE_ERR_DRYRUN_NO_LOG, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(0, ZY_CLONE_set_logfile(log.c_str()));
    ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(0, ZY_CLONE_terminate());
    ZY_PART_close_all();
    EXPECT_TRUE(exists(log));
    EXPECT_FALSE(exists(path("new_top.prt"))) << "a dry run writes only the log";
    std::string text = slurp(log);
    EXPECT_NE(std::string::npos, text.find("format=\"zyhost clone log\" version=\"1\"")) << text;

    ZY_CLONE_execute_log_options_t run = {false, false};
    ASSERT_EQ(0, ZY_CLONE_execute_log_file(ZY_CLONE_clone_operation, log.c_str(), &run));
    EXPECT_EQ(0, ZY_CLONE_initialise(0)) << "executing ends its operation";
    ZY_CLONE_terminate();
    ZY_PART_close_all();
    expect_cloned_tree();
}

TEST_F(CloneTest, StateChecksComeFirst) {
    // No operation: every function but initialise and terminate gives 3025001.
    char* s = nullptr;
    int i = 0;
    bool b = false;
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_log_file_failure_t lf;
    ZY_PART_load_status_s ls;
    EXPECT_EQ(0, ZY_CLONE_terminate());
    const std::vector<std::pair<const char*, int>> none = {
        {"ask_operation_class", ZY_CLONE_ask_operation_class(&i)},
        {"add_part", ZY_CLONE_add_part("a.prt")},
        {"add_assembly", ZY_CLONE_add_assembly("a.prt", &ls)},
        {"start_iteration", ZY_CLONE_start_iteration()},
        {"iterate", ZY_CLONE_iterate(&s)},
        {"stop_iteration", ZY_CLONE_stop_iteration()},
        {"set_dryrun", ZY_CLONE_set_dryrun(1)},
        {"ask_dryrun", ZY_CLONE_ask_dryrun(&b)},
        {"set_logfile", ZY_CLONE_set_logfile("x.log")},
        {"ask_logfile", ZY_CLONE_ask_logfile(&s)},
        {"init_naming_failures", ZY_CLONE_init_naming_failures(&f)},
        {"init_log_file_failure", ZY_CLONE_init_log_file_failure(&lf)},
        {"perform_clone", ZY_CLONE_perform_clone(&f)},
        {"load_logfile", ZY_CLONE_load_logfile("x.log", &f, &lf, &ls)},
        {"generate_report", ZY_CLONE_generate_report()},
        {"set_def_action", ZY_CLONE_set_def_action(0)},
        {"ask_def_pdm_name", ZY_CLONE_ask_def_pdm_name(&s)},
        {"set_family_treatment", ZY_CLONE_set_family_treatment(1)},
        {"set_action", ZY_CLONE_set_action("a.prt", 0, nullptr)},
        {"ask_naming", ZY_CLONE_ask_naming("a.prt", &i, &s)},
        {"free_validation_options", ZY_CLONE_free_validation_options(nullptr)},
        {"ask_validation_abort_option", ZY_CLONE_ask_validation_abort_option(&b)},
        {"apply_selective_export_xml", ZY_CLONE_apply_selective_export_xml("x.xml", &ls)},
        {"ask_part_attrs", ZY_CLONE_ask_part_attrs("a.prt", &i, nullptr)},
    };
    for (auto& row : none) EXPECT_EQ(ZY_CLONE_ERR_NOT_INITIALISED, row.second) << row.first;

    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_export_operation));
    EXPECT_EQ(ZY_CLONE_ERR_INITIALISED, ZY_CLONE_initialise(0));
    ASSERT_EQ(0, ZY_CLONE_ask_operation_class(&i));
    EXPECT_EQ(ZY_CLONE_export_operation, i);
    EXPECT_EQ(ZY_CLONE_ERR_NOT_ITERATING, ZY_CLONE_iterate(&s));
    EXPECT_EQ(ZY_CLONE_ERR_NOT_ITERATING, ZY_CLONE_stop_iteration());
    ASSERT_EQ(0, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    EXPECT_EQ(ZY_CLONE_ERR_NO_SUCH_PART, ZY_CLONE_set_action("nowhere.prt", 0, nullptr));
    EXPECT_EQ(ZY_CLONE_ERR_NO_SUCH_PART, ZY_CLONE_ask_naming(path("nut.prt").c_str(), &i, &s));

    // An iteration: no parts added, no log read, no second iteration; a null
    // out pointer's code comes after the state's.
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    EXPECT_EQ(ZY_CLONE_ERR_ITERATING, ZY_CLONE_add_part(nullptr)) << "before the name is looked at";
    EXPECT_EQ(ZY_CLONE_ERR_ITERATING, ZY_CLONE_add_assembly("a.prt", &ls));
    EXPECT_EQ(ZY_CLONE_ERR_ITERATING, ZY_CLONE_load_logfile("x.log", &f, &lf, &ls));
    EXPECT_EQ(ZY_CLONE_ERR_ITERATING, ZY_CLONE_start_iteration());
    EXPECT_EQ(1105004, ZY_CLONE_iterate(nullptr));
    std::vector<std::string> seen;
    for (;;) {
        ASSERT_EQ(0, ZY_CLONE_iterate(&s));
        if (!s) break;
        seen.push_back(s);
        ZY_free(s);
    }
    EXPECT_EQ((std::vector<std::string>{path("top.prt"), path("sub.prt"), path("bolt.prt"), path("base.prt")}), seen);
    EXPECT_EQ(ZY_CLONE_ERR_NOT_ITERATING, ZY_CLONE_iterate(&s)) << "the last part ended the iteration";
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    ASSERT_EQ(0, ZY_CLONE_terminate()) << "terminate ends a running iteration";
}

TEST_F(CloneTest, CodeTexts) {
    const std::vector<std::pair<int, const char*>> rows = {
        {3025001, "The Clone operation has not been initialised"},
        {3025002, "An iteration is in progress, you may not add parts to the clone operation"},
        {3025003, "The specified part is not present in the clone operation"},
        {3025004, "A Clone operation has already been initialised"},
        {3025005, "No iteration is in progress"},
        {3025006, "Dryrun requested for this operation but no log file specified"},
    };
    for (auto& r : rows) EXPECT_EQ(r.second, fail_text(r.first)) << r.first;
}

TEST_F(CloneTest, SettingsOfTheOperationAndOfAPartRoundTrip) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ASSERT_EQ(0, ZY_CLONE_add_part(path("bolt.prt").c_str()));
    using SetDef = int (*)(const char*);
    using AskDef = int (*)(char**);
    const struct {
        const char* what;
        SetDef set;
        AskDef ask;
        std::string value;
    } defaults[] = {
        {"pdm name", ZY_CLONE_set_def_pdm_name, ZY_CLONE_ask_def_pdm_name, "ITEM-1"},
        {"pdm desc", ZY_CLONE_set_def_pdm_desc, ZY_CLONE_ask_def_pdm_desc, "a description"},
        {"item type", ZY_CLONE_set_def_item_type, ZY_CLONE_ask_def_item_type, "Part"},
        {"owner", ZY_CLONE_set_def_owner, ZY_CLONE_ask_def_owner, "someone"},
        {"group", ZY_CLONE_set_def_group, ZY_CLONE_ask_def_group, "design"},
        {"folder", ZY_CLONE_set_def_folder, ZY_CLONE_ask_def_folder, "Home/clones"},
        {"directory", ZY_CLONE_set_def_directory, ZY_CLONE_ask_def_directory, dir_.path()},
        {"assoc root", ZY_CLONE_set_assoc_file_root_dir, ZY_CLONE_ask_assoc_file_root_dir, dir_.path()},
    };
    for (auto& d : defaults) {
        ASSERT_EQ(0, d.set(d.value.c_str())) << d.what;
        char* out = nullptr;
        ASSERT_EQ(0, d.ask(&out)) << d.what;
        EXPECT_STREQ(d.value.c_str(), out) << d.what;
        ZY_free(out);
    }
    EXPECT_EQ(1020010, ZY_CLONE_set_def_directory(path("missing/deeper").c_str()));
    ASSERT_EQ(0, ZY_CLONE_ensure_def_directory(path("made/deeper").c_str()));
    EXPECT_TRUE(exists(path("made/deeper")));

    using SetPart = int (*)(const char*, const char*);
    using AskPart = int (*)(const char*, char**);
    const struct {
        const char* what;
        SetPart set;
        AskPart ask;
    } per_part[] = {
        {"pdm name", ZY_CLONE_set_pdm_name, ZY_CLONE_ask_pdm_name},
        {"pdm desc", ZY_CLONE_set_pdm_desc, ZY_CLONE_ask_pdm_desc},
        {"item type", ZY_CLONE_set_item_type, ZY_CLONE_ask_item_type},
        {"owner", ZY_CLONE_set_owner, ZY_CLONE_ask_owner},
        {"group", ZY_CLONE_set_group, ZY_CLONE_ask_group},
    };
    for (auto& p : per_part) {
        ASSERT_EQ(0, p.set("bolt.prt", "value")) << p.what;
        char* out = nullptr;
        ASSERT_EQ(0, p.ask("bolt", &out)) << p.what << ": a part by its name without extension";
        EXPECT_STREQ("value", out) << p.what;
        ZY_free(out);
    }

    using SetFlag = int (*)(int);
    using AskFlag = int (*)(bool*);
    const struct {
        const char* what;
        SetFlag set;
        AskFlag ask;
    } flags[] = {{"dryrun", ZY_CLONE_set_dryrun, ZY_CLONE_ask_dryrun},
                 {"attach", ZY_CLONE_set_attach_log_file, ZY_CLONE_ask_attach_log_file},
                 {"assoc copy", ZY_CLONE_set_def_assoc_file_copy, ZY_CLONE_ask_def_assoc_file_copy},
                 {"rev up", ZY_CLONE_set_rev_up, ZY_CLONE_ask_rev_up},
                 {"abort", ZY_CLONE_set_validation_abort_option, ZY_CLONE_ask_validation_abort_option}};
    for (auto& fl : flags)
        for (int v : {1, 0}) {
            ASSERT_EQ(0, fl.set(v)) << fl.what;
            bool out = !v;
            ASSERT_EQ(0, fl.ask(&out)) << fl.what;
            EXPECT_EQ(v != 0, out) << fl.what;
        }

    int i = -1;
    ASSERT_EQ(0, ZY_CLONE_set_family_treatment(ZY_CLONE_family_keep));
    ASSERT_EQ(0, ZY_CLONE_ask_family_treatment(&i));
    EXPECT_EQ(ZY_CLONE_family_keep, i);
    EXPECT_EQ(ZY_CLONE_BAD_ACTION, ZY_CLONE_set_def_action(7));
    EXPECT_EQ(ZY_CLONE_BAD_NAMING, ZY_CLONE_set_def_naming(-1));
    ASSERT_EQ(0, ZY_CLONE_set_def_action(ZY_CLONE_retain));
    ASSERT_EQ(0, ZY_CLONE_ask_def_action(&i));
    EXPECT_EQ(ZY_CLONE_retain, i);
    ASSERT_EQ(0, ZY_CLONE_ask_action("bolt.prt", &i));
    EXPECT_EQ(ZY_CLONE_retain, i) << "the default holds for a part without its own";

    ZY_CLONE_checkin_data_t ci = {true, "checked"};
    ZY_CLONE_checkin_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_def_ci(&got));
    EXPECT_EQ(nullptr, got);
    ASSERT_EQ(0, ZY_CLONE_set_def_ci(&ci));
    ASSERT_EQ(0, ZY_CLONE_ask_def_ci(&got));
    ASSERT_NE(nullptr, got);
    EXPECT_NE(&ci, got) << "the host keeps its own record";
    EXPECT_STREQ("checked", got->comment);
    ZY_CLONE_checkout_data_t co = {true, "out"};
    ZY_CLONE_checkout_data_t* got_co = nullptr;
    ASSERT_EQ(0, ZY_CLONE_set_co("bolt.prt", &co));
    ASSERT_EQ(0, ZY_CLONE_ask_co("bolt.prt", &got_co));
    ASSERT_NE(nullptr, got_co);
    EXPECT_TRUE(got_co->check_out);

    bool check = false;
    char* comment = nullptr;
    ASSERT_EQ(0, ZY_CLONE_set_ci_comment_checking("bolt.prt", 1, "why"));
    ASSERT_EQ(0, ZY_CLONE_ask_ci_comment_checking("bolt.prt", &check, &comment));
    EXPECT_TRUE(check);
    EXPECT_STREQ("why", comment);
    ZY_free(comment);

    // Non-master lists: the host's last entry first.
    ZY_CLONE_nm_copy_t c3 = {const_cast<char*>("C"), true, nullptr};
    ZY_CLONE_nm_copy_t c2 = {const_cast<char*>("B"), false, &c3};
    ZY_CLONE_nm_copy_t c1 = {const_cast<char*>("A"), true, &c2};
    ZY_CLONE_nm_copy_p_t list = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_def_nm_copy(&list));
    EXPECT_EQ(nullptr, list);
    ASSERT_EQ(0, ZY_CLONE_set_def_nm_copy(&c1));
    ASSERT_EQ(0, ZY_CLONE_ask_def_nm_copy(&list));
    std::string order;
    while (list) {
        order += list->name;
        order += list->copy ? "+" : "-";
        ZY_CLONE_nm_copy_p_t next = list->next;
        ZY_free(list->name);
        ZY_free(list);
        list = next;
    }
    EXPECT_EQ("C+B-A+", order);
    ASSERT_EQ(0, ZY_CLONE_set_nm_copy("bolt.prt", &c3));
    ASSERT_EQ(0, ZY_CLONE_ask_nm_copy("bolt.prt", &list));
    ASSERT_NE(nullptr, list);
    EXPECT_STREQ("C", list->name);
    ZY_free(list->name);
    ZY_free(list);
}

TEST_F(CloneTest, NamingFailuresWriteNothing) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    ASSERT_EQ(0, ZY_CLONE_set_def_naming(ZY_CLONE_user_name));
    ASSERT_EQ(0, ZY_CLONE_set_naming("top.prt", ZY_CLONE_user_name, "same"));
    ASSERT_EQ(0, ZY_CLONE_set_naming("sub.prt", ZY_CLONE_user_name, "same.prt"));
    ASSERT_EQ(0, ZY_CLONE_set_naming("bolt.prt", ZY_CLONE_user_name, "base"));  // an existing file
    EXPECT_EQ(ZY_CLONE_BAD_NAMING, ZY_CLONE_set_naming("bolt.prt", ZY_CLONE_user_name, ""));
    EXPECT_EQ(ZY_CLONE_NAME_INVALID, ZY_CLONE_set_naming("bolt.prt", ZY_CLONE_user_name, "x.txt"));
    bool under = false;
    ASSERT_EQ(0, ZY_CLONE_part_under_specified("base.prt", &under));
    EXPECT_TRUE(under);
    int technique = -1;
    char* name = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_naming("base.prt", &technique, &name));
    EXPECT_EQ(ZY_CLONE_user_name, technique);
    EXPECT_EQ(nullptr, name);
    ASSERT_EQ(0, ZY_CLONE_ask_naming("top.prt", &technique, &name));
    EXPECT_EQ(path("same.prt"), name) << "a name without folder goes beside its source";
    ZY_free(name);

    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(3, f.failure_count);
    std::vector<std::tuple<int, std::string, std::string>> got;
    for (int i = 0; i < f.failure_count; ++i) got.emplace_back(f.failure_codes[i], f.first_names[i], f.second_names[i]);
    std::vector<std::tuple<int, std::string, std::string>> want = {
        {ZY_CLONE_NAME_DUPLICATE, path("sub.prt"), path("same.prt")},
        {ZY_CLONE_NAME_EXISTS, path("bolt.prt"), path("base.prt")},
        {ZY_CLONE_NAME_MISSING, path("base.prt"), ""},
    };
    EXPECT_EQ(want, got);
    release(&f);
    EXPECT_FALSE(exists(path("same.prt")));
}

TEST_F(CloneTest, ExcludeAndReplaceChangeTheClonesInstances) {
    build();
    zy_tag_t nut = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("nut.prt").c_str(), ZY_PART_METRIC, &nut));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    set_up_prefix_clone();
    ASSERT_EQ(0, ZY_CLONE_set_action("sub.prt", ZY_CLONE_exclude, nullptr));
    EXPECT_EQ(ZY_CLONE_BAD_ACTION, ZY_CLONE_set_action("bolt.prt", ZY_CLONE_replace, path("none.prt").c_str()));
    ASSERT_EQ(0, ZY_CLONE_set_action("bolt.prt", ZY_CLONE_replace, path("nut.prt").c_str()));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
    ZY_CLONE_terminate();
    ZY_PART_close_all();
    EXPECT_EQ((std::vector<Child>{{path("nut.prt"), {0, 0, 5}}, {path("base.prt"), {0, 0, -1}}}),
              children_of(path("new_top.prt")));
    EXPECT_FALSE(exists(path("new_sub.prt")));
}

TEST_F(CloneTest, MissingComponentsAreRewrittenButNotTheAssemblysOwnFailure) {
    build();
    ASSERT_EQ(0, std::remove(path("bolt.prt").c_str()));
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_PART_load_status_s ls;
    EXPECT_EQ(ZY_CLONE_LOAD_FAILURE, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(path("bolt.prt"), ls.file_names[0]);
    EXPECT_EQ(ZY_CLONE_LOAD_FAILURE, ls.statuses[0]);
    ZY_PART_free_load_status(&ls);
    // The assembly's own missing file keeps its status.
    EXPECT_EQ(641037, ZY_CLONE_add_assembly(path("gone.prt").c_str(), &ls));
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(641037, ls.statuses[0]);
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(641020, ZY_CLONE_add_part(path("notes.txt").c_str()));
}

TEST_F(CloneTest, LogFilesThatCannotBeReadLeaveTheOperationAlone) {
    build();
    std::string foreign = dir_.write("foreign.log", "<other format=\"x\" version=\"1\"/>");
    std::string truncated = dir_.write("cut.log", "<clone_log format=\"zyhost clone log\" version=\"1\"><operation");
    std::string newer = dir_.write("new.log", "<clone_log format=\"zyhost clone log\" version=\"9\"/>");
    std::string bad_name = dir_.write(
        "name.log",
        "<clone_log format=\"zyhost clone log\" version=\"1\">\n<operation default_action=\"0\" default_naming=\"1\"/>\n"
        "<part name=\"relative.prt\" action=\"clone\" naming=\"1\"/>\n</clone_log>");
    const std::vector<std::pair<std::string, int>> rows = {
        {path("missing.log"), 1020001},
        {foreign, ZY_CLONE_BAD_LOG_FILE},
        {truncated, ZY_CLONE_BAD_LOG_FILE},
        {newer, ZY_CLONE_NEWER_FILE},
        {bad_name, ZY_CLONE_NAME_INVALID},
    };
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    for (auto& r : rows) {
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_log_file_failure_t lf;
        ZY_PART_load_status_s ls;
        ZY_CLONE_init_naming_failures(&f);
        ZY_CLONE_init_log_file_failure(&lf);
        EXPECT_EQ(r.second, ZY_CLONE_load_logfile(r.first.c_str(), &f, &lf, &ls)) << r.first;
        EXPECT_EQ(r.second, lf.error_code) << r.first;
        ZY_PART_free_load_status(&ls);
    }
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    char* s = nullptr;
    ASSERT_EQ(0, ZY_CLONE_iterate(&s));
    EXPECT_EQ(nullptr, s) << "no part was taken in";
}

TEST_F(CloneTest, AnUnwritableLogIs720100) {
    build();
    set_up_prefix_clone();
    ASSERT_EQ(0, ZY_CLONE_set_logfile(path("no/such/dir/x.log").c_str()));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(ZY_CLONE_LOG_NOT_OPENED, ZY_CLONE_perform_clone(&f));
    EXPECT_FALSE(exists(path("new_top.prt")));
}

// A log is written as a new file or over an earlier log, in its own
// folder: never over a part or a template, under a name of a part type, or
// through a link that leads elsewhere.
TEST_F(CloneTest, ALogNeverTakesThePlaceOfAPartOrLeavesItsFolder) {
    build();
    zytest::TempDir elsewhere{"zy_clone_elsewhere"};
    std::string part = slurp(path("base.prt"));
    std::string tpl = dir_.write("template.tpl", part);
    std::string notes = dir_.write("notes.txt", "notes\n");
    ASSERT_EQ(0, ::symlink(elsewhere.file("planted.log").c_str(), path("out.log").c_str()));
    ASSERT_EQ(0, ::symlink(elsewhere.file("old.log").c_str(), path("out_existing.log").c_str()));
    std::string old_log = elsewhere.write("old.log", "<clone_log format=\"zyhost clone log\" version=\"1\"/>");
    ASSERT_EQ(0, ::symlink("base.prt", path("part.log").c_str()));
    set_up_prefix_clone();
    ASSERT_EQ(0, ZY_CLONE_set_dryrun(true));
    for (const std::string& name : {path("base.prt"), tpl, path("fresh.prt"), path("fresh.tpl"), path("fresh.prtx"),
                                    notes, path("out.log"), path("out_existing.log"), path("part.log")}) {
        ASSERT_EQ(0, ZY_CLONE_set_logfile(name.c_str()));
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_init_naming_failures(&f);
        EXPECT_EQ(ZY_CLONE_LOG_NOT_OPENED, ZY_CLONE_perform_clone(&f)) << name;
    }
    EXPECT_EQ(part, slurp(path("base.prt")));
    EXPECT_EQ(part, slurp(tpl));
    EXPECT_EQ("notes\n", slurp(notes));
    EXPECT_EQ("<clone_log format=\"zyhost clone log\" version=\"1\"/>", slurp(old_log));
    for (const char* n : {"fresh.prt", "fresh.tpl", "fresh.prtx"}) EXPECT_FALSE(exists(path(n))) << n;
    EXPECT_FALSE(exists(elsewhere.file("planted.log")));
    // A new log, then the same log again, and through a link beside it.
    std::string log = path("clone.log");
    ASSERT_EQ(0, ::symlink("clone.log", path("alias.log").c_str()));
    for (const std::string& name : {log, log, path("alias.log")}) {
        ASSERT_EQ(0, ZY_CLONE_set_logfile(name.c_str()));
        ZY_CLONE_naming_failures_t f;
        ZY_CLONE_init_naming_failures(&f);
        EXPECT_EQ(0, ZY_CLONE_perform_clone(&f)) << name;
    }
    EXPECT_NE(std::string::npos, slurp(log).find("<clone_log"));
    struct stat st;
    ASSERT_EQ(0, ::lstat(path("alias.log").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
}

// A new name that is a symbolic link is a name in use, even when the link
// leads nowhere: the clone writes nothing there or where it points.
TEST_F(CloneTest, ALinkAsNewNameIsANameInUse) {
    build();
    zytest::TempDir elsewhere{"zy_clone_elsewhere"};
    ASSERT_EQ(0, ::symlink(elsewhere.file("planted.prt").c_str(), path("copy.prt").c_str()));
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_clone_operation));
    ASSERT_EQ(0, ZY_CLONE_add_part(path("bolt.prt").c_str()));
    ASSERT_EQ(0, ZY_CLONE_set_naming(path("bolt.prt").c_str(), ZY_CLONE_user_name, path("copy.prt").c_str()));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(1, f.failure_count);
    EXPECT_EQ(ZY_CLONE_NAME_EXISTS, f.failure_codes[0]);
    EXPECT_EQ(path("copy.prt"), f.second_names[0]);
    release(&f);
    EXPECT_FALSE(exists(elsewhere.file("planted.prt")));
    struct stat st;
    ASSERT_EQ(0, ::lstat(path("copy.prt").c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST_F(CloneTest, AFailingPerformRemovesWhatItWrote) {
    build();
    set_up_prefix_clone();
    HOST_TEST_fail_service_after("ASSY_clone_write_part", 2, 1020007);
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(1020007, ZY_CLONE_perform_clone(&f));
    for (const char* n : {"new_top.prt", "new_sub.prt", "new_bolt.prt"}) EXPECT_FALSE(exists(path(n))) << n;
    // Nothing left in the way: the same operation performs now.
    ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
    EXPECT_TRUE(exists(path("new_bolt.prt")));
}

TEST_F(CloneTest, ExecuteDriverContinuesOnlyWhereItsFlagsSay) {
    build();
    // A log of the prefix clone, then variants of it.
    set_up_prefix_clone();
    ASSERT_EQ(0, ZY_CLONE_set_dryrun(true));
    std::string log = path("clone.log");
    ASSERT_EQ(0, ZY_CLONE_set_logfile(log.c_str()));
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(0, ZY_CLONE_set_logfile(nullptr));
    ZY_CLONE_terminate();
    ZY_PART_close_all();
    std::string text = slurp(log);
    // 720090: a part of the log is missing (the clone names it by its old name).
    std::string missing = text;
    missing.replace(missing.find(path("base.prt") + "\""), path("base.prt").size(), path("lost.prt"));
    std::string load_failure = dir_.write("load.log", missing);
    // 720091: a new name that now exists.
    std::string naming = dir_.write("naming.log", text);
    // another code: a foreign file.
    std::string other = dir_.write("other.log", "not xml at all");

    struct Row {
        std::string log;
        ZY_CLONE_execute_log_options_t options;
        int want;
        bool performed;
    };
    auto block = [&](const char* name) { dir_.write(name, "in the way"); };
    block("new_top.prt");  // for naming.log; load.log and other.log are run first
    std::remove(path("new_top.prt").c_str());
    const std::vector<Row> rows = {
        {load_failure, {false, false}, ZY_CLONE_LOAD_FAILURE, false},
        {load_failure, {true, false}, 0, true},
        {other, {true, true}, ZY_CLONE_BAD_LOG_FILE, false},
    };
    for (auto& r : rows) {
        EXPECT_EQ(r.want, ZY_CLONE_execute_log_file(0, r.log.c_str(), &r.options)) << r.log;
        EXPECT_EQ(r.performed, exists(path("new_top.prt"))) << r.log;
        EXPECT_EQ(0, ZY_CLONE_initialise(0)) << "no operation is left";
        ZY_CLONE_terminate();
        ZY_PART_close_all();
        for (const char* n : {"new_top.prt", "new_sub.prt", "new_bolt.prt"}) std::remove(path(n).c_str());
    }
    block("new_sub.prt");
    ZY_CLONE_execute_log_options_t stop = {true, false}, go = {false, true};
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES, ZY_CLONE_execute_log_file(0, naming.c_str(), &stop));
    EXPECT_FALSE(exists(path("new_top.prt")));
    ZY_PART_close_all();
    EXPECT_EQ(ZY_CLONE_NAMING_FAILURES, ZY_CLONE_execute_log_file(0, naming.c_str(), &go))
        << "performed, and the perform refuses the name in the way";
    EXPECT_EQ("in the way", slurp(path("new_sub.prt"))) << "a clone never overwrites a file";
    ZY_PART_close_all();
}

TEST_F(CloneTest, ExecuteWhileAnotherOperationIsCurrentLeavesItCurrent) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(ZY_CLONE_edit_operation));
    ZY_CLONE_execute_log_options_t run = {true, true};
    EXPECT_EQ(ZY_CLONE_ERR_INITIALISED, ZY_CLONE_execute_log_file(0, path("x.log").c_str(), &run));
    int c = -1;
    ASSERT_EQ(0, ZY_CLONE_ask_operation_class(&c));
    EXPECT_EQ(ZY_CLONE_edit_operation, c);
}

TEST_F(CloneTest, PreferredRuleTheHostRefusesFailsInitialise) {
    std::string defaults = dir_.write("defaults", "QV_Clone_PreferredRevisionRule_2: Released\n");
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", defaults.c_str());
    HOST_TEST_capture_log(1);
    EXPECT_EQ(641106, ZY_CLONE_initialise(2)) << "no data-manager session takes a rule";
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("Preference specified an invalid default revision rule \"Released\"\n"));
    EXPECT_EQ(ZY_CLONE_ERR_NOT_INITIALISED, ZY_CLONE_generate_report()) << "no operation";
    HOST_TEST_set_qvmanager_active(1);
    EXPECT_EQ(641106, ZY_CLONE_initialise(2)) << "managed mode without a session";
    HOST_TEST_set_qvmanager_active(0);
    EXPECT_EQ(0, ZY_CLONE_initialise(1)) << "a class without a preferred rule";
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
}

TEST_F(CloneTest, ManagedModeWithoutASessionClonesPlainNames) {
    build();
    HOST_TEST_set_qvmanager_active(1);
    set_up_prefix_clone();
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(0, ZY_CLONE_perform_clone(&f));
    HOST_TEST_set_qvmanager_active(0);
    EXPECT_TRUE(exists(path("new_top.prt")));
}

TEST_F(CloneTest, ValidationDefaultsAndPartOptions) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ASSERT_EQ(0, ZY_CLONE_add_part(path("bolt.prt").c_str()));
    ZY_CLONE_validation_options_p_t o = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_def_validation_options(&o));
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(0, o->int_option);
    EXPECT_STREQ("", o->text_option);
    EXPECT_FALSE(o->first_flag);
    EXPECT_FALSE(o->second_flag);
    ASSERT_EQ(0, ZY_CLONE_free_validation_options(o));
    bool abort_on = true;
    ASSERT_EQ(0, ZY_CLONE_ask_validation_abort_option(&abort_on));
    EXPECT_FALSE(abort_on);

    ZY_CLONE_validation_options_t def = {1, const_cast<char*>("CHECK"), false, true};
    ASSERT_EQ(0, ZY_CLONE_set_def_validation_options(&def));
    ASSERT_EQ(0, ZY_CLONE_ask_validation_options("bolt.prt", &o));
    EXPECT_EQ(1, o->int_option) << "a part without its own options has the defaults";
    ZY_CLONE_free_validation_options(o);
    ZY_CLONE_validation_options_t own = {0, const_cast<char*>("own"), true, false};
    ASSERT_EQ(0, ZY_CLONE_set_validation_options("bolt.prt", &own));
    own.int_option = 1;
    ASSERT_EQ(0, ZY_CLONE_set_validation_options("bolt.prt", &own));
    ASSERT_EQ(0, ZY_CLONE_ask_validation_options("bolt.prt", &o));
    EXPECT_EQ(1, o->int_option);
    EXPECT_STREQ("own", o->text_option);
    EXPECT_TRUE(o->first_flag);
    ZY_CLONE_free_validation_options(o);
    ASSERT_EQ(0, ZY_CLONE_ask_def_validation_options(&o));
    EXPECT_STREQ("CHECK", o->text_option) << "the defaults stay";
    ZY_CLONE_free_validation_options(o);

    // Validation reads each written file back; the defaults' second flag
    // notes passes too.
    ASSERT_EQ(0, ZY_CLONE_set_validation_options("bolt.prt", &def));
    ASSERT_EQ(0, ZY_CLONE_set_naming("bolt.prt", ZY_CLONE_user_name, "bolt2"));
    HOST_TEST_capture_log(1);
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(0, ZY_CLONE_perform_clone(&f));
    ASSERT_EQ(0, ZY_CLONE_generate_report());
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("CHECK: Clone validation passed: " + path("bolt2.prt"))) << log;
    EXPECT_NE(std::string::npos, log.find("Clone report: 1 part(s)")) << log;
    EXPECT_NE(std::string::npos, log.find(path("bolt.prt") + ": clone -> " + path("bolt2.prt"))) << log;
}

TEST_F(CloneTest, PartAttributes) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("p.prt").c_str(), ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    ZY_PART_close_all();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ASSERT_EQ(0, ZY_CLONE_add_part(path("p.prt").c_str()));
    int count = -1;
    ZY_ATTR_part_attr_p_t attrs = reinterpret_cast<ZY_ATTR_part_attr_p_t>(&count);
    ASSERT_EQ(0, ZY_CLONE_ask_part_attrs("p.prt", &count, &attrs));
    EXPECT_EQ(0, count);
    EXPECT_EQ(reinterpret_cast<ZY_ATTR_part_attr_p_t>(&count), attrs) << "left as the caller set it";

    zy_tag_t attr_obj = NULL_TAG;
    part = ZY_PART_ask_part_tag(path("p.prt").c_str());
    ASSERT_NE(NULL_TAG, part) << "the clone loaded it";
    ASSERT_EQ(0, ZY_PART_set_display_part(part));
    ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&attr_obj));
    ZY_ATTR_value_t v{};
    v.type = 5;
    char text[] = "steel";
    v.value.string = text;
    ASSERT_EQ(0, ZY_ATTR_assign(attr_obj, "MATERIAL", v));
    ASSERT_EQ(0, ZY_CLONE_ask_part_attrs("p.prt", &count, &attrs));
    ASSERT_EQ(1, count);
    EXPECT_STREQ("MATERIAL", attrs[0].title);
    EXPECT_STREQ("steel", attrs[0].value.value.string);
    ZY_free(attrs);
}

int g_notified = 0;
int count_parts(int kind, const char*, const void*) {
    if (kind == ZY_CLONE_notify_after_part) ++g_notified;
    return ZY_CLONE_notify_continue;
}
int stop_at_second(int kind, const char*, const void*) {
    return kind == ZY_CLONE_notify_before_part && ++g_notified == 2 ? ZY_CLONE_notify_abort : ZY_CLONE_notify_continue;
}
int shout(int, const char* input, char** output) {
    std::string s = input;
    s.insert(s.rfind('/') + 1, "X");
    int status = 0;
    *output = static_cast<char*>(ZY_allocate_memory(static_cast<unsigned>(s.size() + 1), &status));
    std::strcpy(*output, s.c_str());
    return ZY_CLONE_convert_changed;
}

TEST_F(CloneTest, CallbacksWorkWithoutAnOperationAndSurviveTerminate) {
    ASSERT_EQ(0, ZY_CLONE_register_ntfy_callback(ZY_CLONE_notify_after_part, count_parts, "count", "counts parts",
                                                 "tests", 0));
    EXPECT_EQ(ZY_CLONE_CALLBACK_EXISTS, ZY_CLONE_register_ntfy_callback(ZY_CLONE_notify_after_part, count_parts,
                                                                      "count", "", "", 0));
    ASSERT_EQ(0, ZY_CLONE_register_cvt_callback(ZY_CLONE_convert_new_name, shout, "shout", "X names", "tests", 1));
    build();
    g_notified = 0;
    set_up_prefix_clone();
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    ASSERT_EQ(0, ZY_CLONE_perform_clone(&f));
    EXPECT_EQ(3, g_notified);
    EXPECT_TRUE(exists(path("Xnew_top.prt"))) << "the convert callback named the parts";
    ASSERT_EQ(0, ZY_CLONE_terminate());

    int count = 0;
    int* kinds = nullptr;
    char** names = nullptr;
    char** descriptions = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_ntfy_callbacks(&count, &kinds, &names, &descriptions));
    ASSERT_EQ(1, count) << "registrations outlive the operation";
    EXPECT_STREQ("count", names[0]);
    EXPECT_STREQ("counts parts", descriptions[0]);
    ZY_free(kinds);
    ZY_free_string_array(count, names);
    ZY_free_string_array(count, descriptions);
    ZY_CLONE_notify_callback_t removed = nullptr;
    ASSERT_EQ(0, ZY_CLONE_remove_ntfy_callback(ZY_CLONE_notify_after_part, "count", &removed));
    EXPECT_EQ(&count_parts, removed);
    EXPECT_EQ(ZY_CLONE_NO_CALLBACK, ZY_CLONE_remove_ntfy_callback(ZY_CLONE_notify_after_part, "count", &removed));
    ASSERT_EQ(0, ZY_CLONE_remove_cvt_callback(ZY_CLONE_convert_new_name, "shout", nullptr));
    ASSERT_EQ(0, ZY_CLONE_ask_cvt_callbacks(&count, &kinds, &names, &descriptions));
    EXPECT_EQ(0, count);
}

TEST_F(CloneTest, ANotifyCallbackStopsThePerformAndItsFilesGo) {
    build();
    ASSERT_EQ(0, ZY_CLONE_register_ntfy_callback(ZY_CLONE_notify_before_part, stop_at_second, "stop", "", "", 0));
    g_notified = 0;
    set_up_prefix_clone();
    ZY_CLONE_naming_failures_t f;
    ZY_CLONE_init_naming_failures(&f);
    EXPECT_EQ(ZY_CLONE_CALLBACK_ABORT, ZY_CLONE_perform_clone(&f));
    EXPECT_FALSE(exists(path("new_top.prt")));
    ZY_CLONE_remove_ntfy_callback(ZY_CLONE_notify_before_part, "stop", nullptr);
}

TEST_F(CloneTest, SelectiveExportFileSetsActionsAndNames) {
    build();
    std::string xml = dir_.write("select.xml",
                                 "<selective_export format=\"zyhost clone selective export\" version=\"1\">\n"
                                 "  <part name=\"bolt.prt\" action=\"clone\" new_name=\"bolt_copy\"/>\n"
                                 "  <part name=\"lost.prt\" action=\"retain\"/>\n"
                                 "</selective_export>\n");
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_CLONE_start_iteration());
    EXPECT_EQ(0, ZY_CLONE_apply_selective_export_xml(xml.c_str(), &ls)) << "allowed during an iteration";
    ASSERT_EQ(1, ls.n_parts);
    EXPECT_EQ(ZY_CLONE_LOAD_FAILURE, ls.statuses[0]) << "a missing part file is rewritten";
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_CLONE_stop_iteration());
    int technique = -1;
    char* name = nullptr;
    ASSERT_EQ(0, ZY_CLONE_ask_naming("bolt.prt", &technique, &name));
    EXPECT_EQ(path("bolt_copy.prt"), name);
    ZY_free(name);
    std::string foreign = dir_.write("foreign.xml", "<clone_log format=\"zyhost clone log\" version=\"1\"/>");
    EXPECT_EQ(ZY_CLONE_BAD_XML_FILE, ZY_CLONE_apply_selective_export_xml(foreign.c_str(), &ls));
    ZY_PART_free_load_status(&ls);
}

TEST_F(CloneTest, NameRuleIsCreatedThenModified) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    ZY_CLONE_naming_failures_t f = {99, nullptr, nullptr, nullptr};
    ZY_CLONE_name_rule_def_t bad = {ZY_CLONE_name_rule_replace, "", "x"};
    EXPECT_EQ(ZY_CLONE_BAD_NAME_RULE, ZY_CLONE_set_name_rule(&bad, &f));
    ZY_CLONE_name_rule_def_t suffix = {ZY_CLONE_name_rule_suffix, nullptr, "_v2"};
    ASSERT_EQ(0, ZY_CLONE_set_name_rule(&suffix, &f));
    EXPECT_EQ(99, f.failure_count) << "creating a rule leaves the record alone";
    ASSERT_EQ(0, ZY_CLONE_apply_defaults(&f));
    EXPECT_EQ(0, f.failure_count);
    int state = -1;
    ASSERT_EQ(0, ZY_CLONE_ask_part_state("sub.prt", &state));
    EXPECT_EQ(ZY_CLONE_part_state_applied, state);
    char* name = nullptr;
    int technique = -1;
    ASSERT_EQ(0, ZY_CLONE_ask_naming("sub.prt", &technique, &name));
    EXPECT_EQ(path("sub_v2.prt"), name);
    ZY_free(name);
    // A rule that keeps the names: every part would take its source's name.
    ZY_CLONE_name_rule_def_t replace = {ZY_CLONE_name_rule_replace, "zzz", "y"};
    ASSERT_EQ(0, ZY_CLONE_set_name_rule(&replace, &f));
    EXPECT_EQ(4, f.failure_count);
    for (int i = 0; i < f.failure_count; ++i) EXPECT_EQ(ZY_CLONE_NAME_EXISTS, f.failure_codes[i]);
    release(&f);
    ZY_CLONE_name_rule_def_t rename = {ZY_CLONE_name_rule_replace, "o", "0"};
    ASSERT_EQ(0, ZY_CLONE_set_name_rule(&rename, &f));
    ASSERT_EQ(2, f.failure_count) << "sub and base have no o";
    EXPECT_EQ(path("sub.prt"), f.first_names[0]);
    EXPECT_EQ(path("base.prt"), f.first_names[1]);
    release(&f);
    ASSERT_EQ(0, ZY_CLONE_ask_naming("bolt.prt", &technique, &name));
    EXPECT_EQ(path("b0lt.prt"), name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_CLONE_unapply_defaults(&f));
    EXPECT_EQ(2, f.failure_count) << "the default naming holds: the same rule names";
    release(&f);
    ASSERT_EQ(0, ZY_CLONE_ask_part_state("sub.prt", &state));
    EXPECT_EQ(ZY_CLONE_part_state_default, state);
    ASSERT_EQ(0, ZY_CLONE_set_action("sub.prt", ZY_CLONE_retain, nullptr));
    ASSERT_EQ(0, ZY_CLONE_ask_part_state("sub.prt", &state));
    EXPECT_EQ(ZY_CLONE_part_state_specified, state);
    ASSERT_EQ(0, ZY_CLONE_reset_to_default());
    ASSERT_EQ(0, ZY_CLONE_ask_part_state("sub.prt", &state));
    EXPECT_EQ(ZY_CLONE_part_state_default, state);
}

TEST_F(CloneTest, PropagatedActionsReachThePartsBelow) {
    build();
    ASSERT_EQ(0, ZY_CLONE_initialise(0));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_CLONE_add_assembly(path("top.prt").c_str(), &ls));
    ASSERT_EQ(0, ZY_CLONE_set_propagate_actions(1));
    ASSERT_EQ(0, ZY_CLONE_set_action("sub.prt", ZY_CLONE_retain, nullptr));
    int action = -1;
    ASSERT_EQ(0, ZY_CLONE_ask_action("bolt.prt", &action));
    EXPECT_EQ(ZY_CLONE_retain, action);
    ASSERT_EQ(0, ZY_CLONE_ask_action("top.prt", &action));
    EXPECT_EQ(ZY_CLONE_clone, action);
}

TEST(CloneNoFrame, AskAttributeValuesIsRetired) { EXPECT_EQ(-1, ZY_CLONE_ask_attribute_values()); }

}  // namespace
}  // namespace zyt_clone_test
