// The PDM database of managed mode: parts, revisions and files by database
// tag, the structure of managed assemblies, folders, configuration rules,
// session settings, requests, statistics, and the store's format upgrade.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "managed_session.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_fam.h"
#include "zy_library.h"
#include "zy_lx.h"
#include "zy_misc.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace zyt_pdm_db_test {

namespace {

constexpr int kNotInitialised = 641049;
constexpr int kNotManaged = 641106;
const double kOrigin[3] = {0, 0, 0};
const double kAxes[6] = {1, 0, 0, 0, 1, 0};

std::vector<std::string> take_strings(int n, char** list) {
    std::vector<std::string> out(list, list + n);
    ZY_free_string_array(n, list);
    return out;
}
std::vector<zy_tag_t> take_tags(int n, zy_tag_t* list) {
    std::vector<zy_tag_t> out(list, list + n);
    ZY_free(list);
    return out;
}

// An external program with a PDM session on a store in a temporary folder.
class PdmDb : public zytest::ManagedSessionTest {
protected:
    void TearDown() override {
        ManagedSessionTest::TearDown();
        HOST_TEST_setenv("ZYHOST_PDM_EXPORT_DIR", nullptr);
    }
    // Makes and saves a managed part; its part tag in the database.
    zy_tag_t make(const char* cli, zy_tag_t* loaded = nullptr) {
        zy_tag_t part = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(cli, ZY_PART_METRIC, &part));
        EXPECT_EQ(0, ZY_PART_save());
        if (loaded) *loaded = part;
        std::string number(cli, std::strchr(cli, ';'));
        zy_tag_t tag = NULL_TAG;
        EXPECT_EQ(0, ZY_QVMGR_ask_part_tag(number.c_str(), &tag));
        return tag;
    }
    zy_tag_t only_revision(zy_tag_t part, int which = 0) {
        int n = 0;
        zy_tag_t* revs = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_list_part_revisions(part, &n, &revs));
        std::vector<zy_tag_t> all = take_tags(n, revs);
        return which < n ? all[which] : NULL_TAG;
    }
    zy_tag_t add(zy_tag_t parent, const char* cli) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, cli, "", "", kOrigin, kAxes, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    std::vector<zy_tag_t> where_used(zy_tag_t revision) {
        int n = 0;
        zy_tag_t* users = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_partrev_where_used(revision, &n, &users));
        return take_tags(n, users);
    }
    std::vector<std::string> dependents(const char* cli) {
        int n = -1;
        char** files = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_ask_dependent_files(cli, &n, &files));
        return take_strings(n, files);
    }
    void reopen_session() {
        // The host's session closes and opens again; the interface stays.
        ZY_PART_close_all();
        QVMGR_terminate();
        ASSERT_EQ(REPLACE_session_up, QVMGR_initialise());
    }
};

TEST_F(PdmDb, PartMadeByCommandLineNameKeepsItsTagsAcrossSessions) {
    zy_tag_t part = make("P100;A");
    ASSERT_NE(NULL_TAG, part);
    ZY_QVMGR_object_type_e type = ZY_QVMGR_unknown_type;
    ASSERT_EQ(0, ZY_QVMGR_ask_object_type(part, &type));
    EXPECT_EQ(ZY_QVMGR_part_type, type);
    char number[ZY_QVMGR_PART_NUMBER_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_number(part, number));
    EXPECT_STREQ("P100", number);
    zy_tag_t revision = only_revision(part);
    char id[ZY_QVMGR_REVISION_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_revision_id(revision, id));
    EXPECT_STREQ("A", id);
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_partrev_part_tag(revision, &owner));
    EXPECT_EQ(part, owner);
    int n = 0;
    char **types = nullptr, **files = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_part_rev_files(revision, &n, &types, &files));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("", types[0]) << "the master data set";
    EXPECT_STREQ("", files[0]);
    ZY_free_string_array(n, types);
    ZY_free_string_array(n, files);

    ASSERT_EQ(0, ZY_QVMGR_set_part_name_desc(part, "Gear wheel", "Spur gear, 24 teeth"));
    reopen_session();
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("P100", &again));
    EXPECT_EQ(part, again) << "a tag is the same in every session";
    EXPECT_EQ(revision, only_revision(part));
    char name[ZY_QVMGR_PART_NAME_SIZE], desc[ZY_QVMGR_DESCRIPTION_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_name_desc(part, name, desc));
    EXPECT_STREQ("Gear wheel", name);
    EXPECT_STREQ("Spur gear, 24 teeth", desc);
}

TEST_F(PdmDb, TextsLongerThanTheirBuffersAreRefusedWhenMade) {
    zy_tag_t part = make("P1;A");
    ASSERT_EQ(0, ZY_QVMGR_set_part_name_desc(part, "n", "d"));
    std::string longest_name(ZY_QVMGR_PART_NAME_SIZE - 1, 'x'), longest_desc(ZY_QVMGR_DESCRIPTION_SIZE - 1, 'y');
    EXPECT_EQ(0, ZY_QVMGR_set_part_name_desc(part, longest_name.c_str(), longest_desc.c_str()));
    EXPECT_EQ(ZY_QVMGR_ERR_TEXT_TOO_LONG,
              ZY_QVMGR_set_part_name_desc(part, (longest_name + "x").c_str(), "short"));
    EXPECT_EQ(ZY_QVMGR_ERR_TEXT_TOO_LONG,
              ZY_QVMGR_set_part_name_desc(part, "short", (longest_desc + "y").c_str()));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_COMPONENT, ZY_QVMGR_set_part_name_desc(part, "line\nbreak", "d"));
    // The refused texts changed nothing, and the longest fit their buffers exactly.
    std::vector<char> name(ZY_QVMGR_PART_NAME_SIZE + 8, '#'), desc(ZY_QVMGR_DESCRIPTION_SIZE + 8, '#');
    ASSERT_EQ(0, ZY_QVMGR_ask_part_name_desc(part, name.data(), desc.data()));
    EXPECT_EQ(longest_name, name.data());
    EXPECT_EQ(longest_desc, desc.data());
    EXPECT_EQ('#', name[ZY_QVMGR_PART_NAME_SIZE]);
    EXPECT_EQ('#', desc[ZY_QVMGR_DESCRIPTION_SIZE]);
}

TEST_F(PdmDb, ZeroStaleAndWrongKindTagsGetTheirCode) {
    zy_tag_t part = make("P1;A");
    zy_tag_t revision = only_revision(part);
    zy_tag_t stale = PDM_DB__tag(PDM_kind_part, 4711);
    char buffer[ZY_QVMGR_PART_NUMBER_SIZE] = "kept";
    for (zy_tag_t bad : {zy_tag_t(0), stale, revision, zy_tag_t(40001), zy_tag_t(0xffffffffu)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_ask_part_number(bad, buffer));
        EXPECT_STREQ("", buffer) << "cleared first";
        int n = 7;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_list_part_revisions(bad, &n, &list));
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, list);
        EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_set_part_name_desc(bad, "n", "d"));
    }
    ZY_QVMGR_object_type_e type = ZY_QVMGR_folder_type;
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_ask_object_type(stale, &type));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_ask_part_revision_id(part, buffer));
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag("nope", &part));
    EXPECT_EQ(NULL_TAG, part);
}

TEST_F(PdmDb, StructureFollowsEachSaveOfTheAssembly) {
    zy_tag_t bolt = make("BOLT;A");
    zy_tag_t nut = make("NUT;A");
    zy_tag_t sub_loaded = NULL_TAG, top_loaded = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("SUB;A", ZY_PART_METRIC, &sub_loaded));
    add(sub_loaded, "BOLT;A");
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new("TOP;A", ZY_PART_METRIC, &top_loaded));
    zy_tag_t sub_in_top = add(top_loaded, "SUB;A");
    add(top_loaded, "NUT;A");
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t sub = NULL_TAG, top = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("SUB", &sub));
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("TOP", &top));
    zy_tag_t bolt_a = only_revision(bolt), nut_a = only_revision(nut), sub_a = only_revision(sub),
             top_a = only_revision(top);

    EXPECT_EQ(std::vector<zy_tag_t>{sub_a}, where_used(bolt_a)) << "direct users only";
    EXPECT_EQ(std::vector<zy_tag_t>{top_a}, where_used(sub_a));
    EXPECT_EQ(std::vector<zy_tag_t>{top_a}, where_used(nut_a));
    EXPECT_TRUE(where_used(top_a).empty());
    EXPECT_EQ((std::vector<std::string>{"BOLT;A", "NUT;A", "SUB;A"}), dependents("TOP;A"));
    EXPECT_EQ(std::vector<std::string>{"BOLT;A"}, dependents("SUB;A"));
    EXPECT_TRUE(dependents("BOLT;A").empty());

    ASSERT_EQ(0, ZY_ASSEM_remove_instance(sub_in_top));
    ASSERT_EQ(0, ZY_PART_set_display_part(top_loaded));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_TRUE(where_used(sub_a).empty());
    EXPECT_EQ(std::vector<zy_tag_t>{sub_a}, where_used(bolt_a)) << "the subassembly keeps its own";
    EXPECT_EQ(std::vector<std::string>{"NUT;A"}, dependents("TOP;A"));

    // A name the conversion refuses leaves the outputs as they were.
    int n = 42;
    char** files = reinterpret_cast<char**>(&n);
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_COMPONENT, ZY_QVMGR_ask_dependent_files("TOP;..", &n, &files));
    EXPECT_EQ(42, n);
    EXPECT_EQ(reinterpret_cast<char**>(&n), files);
}

struct RuleRow {
    const char* rule;
    int handle;
    int expected_revision;  // index into A, B, C
};

TEST_F(PdmDb, EachRuleAndHandleConfiguresItsRevision) {
    zy_tag_t part = make("P7;A");
    make("P7;B");
    make("P7;C");
    zy_tag_t revs[3] = {only_revision(part, 0), only_revision(part, 1), only_revision(part, 2)};
    ASSERT_EQ(0, PDM_DB__set_revision_status(revs[1], "Released"));
    int n = 0;
    char** rules = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_config_rules(&n, &rules));
    EXPECT_EQ((std::vector<std::string>{"Latest Working", "Released", "Any Status"}), take_strings(n, rules));
    const RuleRow rows[] = {{"Latest Working", 1, 2}, {"Released", 2, 1}, {"Any Status", 3, 2}};
    for (const RuleRow& r : rows) {
        SCOPED_TRACE(r.rule);
        ASSERT_EQ(0, ZY_QVMGR_set_config_rule(r.rule));
        char in_force[ZY_QVMGR_RULE_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_ask_config_rule(in_force));
        EXPECT_STREQ(r.rule, in_force);
        zy_tag_t asked = NULL_TAG, by_zero = NULL_TAG, by_handle = NULL_TAG;
        ASSERT_EQ(0, ZY_QVMGR_ask_configured_rev(part, &asked));
        ASSERT_EQ(0, ZY_QVMGR_find_configured_rev(0, part, &by_zero));
        ASSERT_EQ(0, ZY_QVMGR_find_configured_rev(r.handle, part, &by_handle));
        EXPECT_EQ(revs[r.expected_revision], asked);
        EXPECT_EQ(asked, by_zero) << "handle 0 is the rule in force";
        EXPECT_EQ(asked, by_handle);
    }
    // Working C released too: "Latest Working" falls back to the latest released.
    ASSERT_EQ(0, PDM_DB__set_revision_status(revs[2], "Released"));
    ASSERT_EQ(0, PDM_DB__set_revision_status(revs[0], "Released"));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_find_configured_rev(1, part, &got));
    EXPECT_EQ(revs[2], got);
    // Unknown handles and rules change nothing.
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_RULE, ZY_QVMGR_find_configured_rev(4, part, &got));
    EXPECT_EQ(NULL_TAG, got);
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_RULE, ZY_QVMGR_find_configured_rev(-1, part, &got));
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_RULE, ZY_QVMGR_set_config_rule("latest working"));
    char in_force[ZY_QVMGR_RULE_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_config_rule(in_force));
    EXPECT_STREQ("Any Status", in_force);
}

TEST_F(PdmDb, FoldersHoldWhatIsFiled) {
    zy_tag_t root = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_root_folder(&root));
    char name[ZY_QVMGR_FOLDER_NAME_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_folder_name(root, name));
    EXPECT_STREQ("Home", name);
    // The root holds nothing yet: count 0 and no array.
    int n = 5;
    zy_tag_t* parts = reinterpret_cast<zy_tag_t*>(&n);
    ASSERT_EQ(0, ZY_QVMGR_list_parts_in_folder(root, &n, &parts));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, parts);

    zy_tag_t part = make("P5;A");
    zy_tag_t user_folder = 77;
    ASSERT_EQ(0, ZY_QVMGR_ask_user_folder("nobody-yet", &user_folder));
    EXPECT_EQ(NULL_TAG, user_folder) << "no folder, status 0";
    ASSERT_EQ(0, ZY_QVMGR_add_to_folder(NULL_TAG, part));
    ASSERT_EQ(0, ZY_QVMGR_add_to_folder(NULL_TAG, only_revision(part)));
    ASSERT_EQ(0, ZY_QVMGR_add_to_folder(NULL_TAG, part)) << "filing twice keeps one entry";
    int count = 0;
    zy_tag_t* items = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_folder_contents(root, &count, &items));
    std::vector<zy_tag_t> in_root = take_tags(count, items);
    ASSERT_EQ(1u, in_root.size()) << "the user's folder, made at the first filing";
    ZY_QVMGR_object_type_e type = ZY_QVMGR_unknown_type;
    ASSERT_EQ(0, ZY_QVMGR_ask_object_type(in_root[0], &type));
    EXPECT_EQ(ZY_QVMGR_folder_type, type);
    ASSERT_EQ(0, ZY_QVMGR_list_parts_in_folder(in_root[0], &n, &parts));
    EXPECT_EQ((std::vector<zy_tag_t>{part, only_revision(part)}), take_tags(n, parts));
    // A folder that holds only folders: no parts, but an array to free.
    ASSERT_EQ(0, ZY_QVMGR_list_parts_in_folder(root, &n, &parts));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, parts);
    ZY_free(parts);

    // The default folder: a folder or 0, never anything else.
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOLDER, ZY_QVMGR_set_default_folder(part));
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOLDER, ZY_QVMGR_set_default_folder(PDM_DB__tag(PDM_kind_folder, 999)));
    ASSERT_EQ(0, ZY_QVMGR_set_default_folder(root));
    zy_tag_t other = make("P6;A");
    ASSERT_EQ(0, ZY_QVMGR_add_to_folder(NULL_TAG, other));
    ASSERT_EQ(0, ZY_QVMGR_list_parts_in_folder(root, &n, &parts));
    EXPECT_EQ(std::vector<zy_tag_t>{other}, take_tags(n, parts));
    EXPECT_EQ(0, ZY_QVMGR_set_default_folder(NULL_TAG));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_add_to_folder(part, other)) << "a part is no folder";
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_add_to_folder(root, root)) << "no folder in itself";
}

TEST_F(PdmDb, RequestsAreAnsweredFromTheTable) {
    make("P9;A");
    make("P9;B");
    struct Row {
        int code;
        const char* text;
        int reply_code;
        const char* reply;
    };
    zy_tag_t root = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_root_folder(&root));
    zy_tag_t p9 = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("P9", &p9));
    ASSERT_EQ(0, ZY_QVMGR_add_to_folder(root, p9));
    std::string root_text = std::to_string(root), p9_text = std::to_string(p9);
    const Row rows[] = {
        {ZY_QVMGR_REQUEST_FORMAT, "", 0, "zyhost pdm store 2"},
        {ZY_QVMGR_REQUEST_REVISIONS, "P9", 0, "A\nB"},
        {ZY_QVMGR_REQUEST_REVISIONS, "P9'; DROP TABLE parts; --", ZY_QVMGR_ERR_NOT_FOUND, nullptr},
        {ZY_QVMGR_REQUEST_FOLDER, root_text.c_str(), 0, p9_text.c_str()},
        {ZY_QVMGR_REQUEST_FOLDER, "12abc", ZY_QVMGR_ERR_BAD_TAG, nullptr},
        {99, "anything", ZY_QVMGR_REPLY_UNKNOWN_REQUEST, nullptr},
        {0, nullptr, ZY_QVMGR_REPLY_UNKNOWN_REQUEST, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        int reply_code = -1;
        char* reply = nullptr;
        ASSERT_EQ(0, ZY_QVMGR_invoke_pdm_server(r.code, r.text, &reply_code, &reply));
        EXPECT_EQ(r.reply_code, reply_code);
        if (r.reply) {
            ASSERT_NE(nullptr, reply);
            EXPECT_STREQ(r.reply, reply);
        } else {
            EXPECT_EQ(nullptr, reply);
        }
        ZY_free(reply);
    }
    EXPECT_EQ(0, ZY_QVMGR_ask_part_tag("P9", &p9)) << "the store is whole";
}

TEST_F(PdmDb, StatisticsRiseWithCallsAndAreReported) {
    ZY_start_arinteg_statistics();
    ZY_arinteg_statistics_s before;
    ZY_ask_session_arinteg_statistics(&before);
    EXPECT_EQ(0, before.calls);
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(0, ZY_QVMGR_ask_root_folder(&part));
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_ask_part_tag("none", &part));
    make("S1;A");
    ZY_arinteg_statistics_s after;
    ZY_ask_session_arinteg_statistics(&after);
    EXPECT_GE(after.calls, 4);
    EXPECT_GE(after.failures, 1);
    EXPECT_GE(after.updates, 1) << "the save wrote the structure";
    EXPECT_EQ(after.calls, after.queries + after.updates);
    EXPECT_GE(after.call_seconds, after.longest_seconds);
    EXPECT_GE(after.elapsed_seconds, 0.0);
    HOST_TEST_capture_log(1);
    ZY_end_arinteg_statistics();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("PDM statistics: " + std::to_string(after.calls + 0))) << log;
    ZY_ask_session_arinteg_statistics(&after);
    EXPECT_EQ(0, after.calls) << "ended: started afresh";
    ZY_ask_session_arinteg_statistics(nullptr);
}

TEST_F(PdmDb, SessionSettingsAreKept) {
    char* role = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_ask_user_role(&role));
    EXPECT_STREQ("Designer", role);
    ZY_free(role);
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_NAME, ZY_QVMGR_set_user_role("Root"));
    ASSERT_EQ(0, ZY_QVMGR_set_user_role("Checker"));
    ASSERT_EQ(0, ZY_QVMGR_ask_user_role(&role));
    EXPECT_STREQ("Checker", role);
    ZY_free(role);
    uint8_t on = 7;
    ASSERT_EQ(0, ZY_QVMGR_set_autolock_status(1));
    ASSERT_EQ(0, ZY_QVMGR_ask_autolock_status(&on));
    EXPECT_EQ(1, on);
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_ask_autolock_status(nullptr));
    ASSERT_EQ(0, ZY_QVMGR_set_dialog_display(0));
}

TEST_F(PdmDb, FileExportCopiesEachSaveIntoTheExportDirectory) {
    std::string exports = root_.file("exports");
    zy_tag_t part = make("E1;A");
    char dir[ZY_QVMGR_EXPORT_DIR_SIZE];
    EXPECT_EQ(ZY_QVMGR_ERR_NO_EXPORT_DIR, ZY_QVMGR_ask_export_directory(part, dir));
    HOST_TEST_setenv("ZYHOST_PDM_EXPORT_DIR", exports.c_str());
    ASSERT_EQ(0, ZY_QVMGR_ask_export_directory(part, dir));
    EXPECT_EQ(exports + "/" + std::to_string(part), dir);
    zy_tag_t revision = only_revision(part);
    ASSERT_EQ(0, ZY_QVMGR_set_file_export_status(1));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_QVMGR_ask_export_directory(revision, dir));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(dir) + "/" + std::to_string(revision) + ".prt"));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_TAG, ZY_QVMGR_ask_export_directory(0, dir));
}

TEST_F(PdmDb, RefreshOfDatesNeedsTheVariableSpelledExactly) {
    zy_tag_t loaded = NULL_TAG;
    make("R1;A", &loaded);
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_SUPPORTED, ZY_QVMGR_refresh_assy_pdi_date(loaded, 1));
    setenv("VRAX_QVMGR_ALLOW_ZY_UPDATE_REPREV_LMD", "yes", 1);
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_SUPPORTED, ZY_QVMGR_refresh_assy_pdi_date(loaded, 1));
    setenv("VRAX_QVMGR_ALLOW_ZY_UPDATE_REPREV_LMD", "YES", 1);
    EXPECT_EQ(0, ZY_QVMGR_refresh_assy_pdi_date(loaded, 1));
    unsetenv("VRAX_QVMGR_ALLOW_ZY_UPDATE_REPREV_LMD");
    EXPECT_EQ(0, ZY_QVMGR_save_precise_assembly(loaded, 1));
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_LOADED, ZY_QVMGR_save_precise_assembly(loaded + 999, 1));
}



TEST_F(PdmDb, FamilyMembersAreRecordedWithTheSaveOfTheirHolder) {
    zy_tag_t tpl_loaded = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("FAMT;A", ZY_PART_METRIC, &tpl_loaded));
    ZY_FAM_attribute_data_s ad{0, const_cast<char*>("SIZE"), const_cast<char*>("")};
    zy_tag_t size = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_attribute(&ad, &size));
    ZY_FAM_family_data_s fd{const_cast<char*>("screws"), 1, 0, &size, 0};
    zy_tag_t family = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_family(&fd, &family));
    for (const char* v : {"M4", "M5"}) {
        ZY_FAM_member_data_s m{1, const_cast<char**>(&v)};
        int row = -1;
        ASSERT_EQ(0, ZY_FAM_add_member(family, &m, &row));
    }
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t tpl = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("FAMT", &tpl));
    const char* cli = "x";
    const char* holder = "x";
    ASSERT_EQ(0, ZY_QVMGR_ask_family_member_handles(tpl, "", "1", &cli, &holder));
    EXPECT_EQ(nullptr, cli) << "no member held yet";
    EXPECT_EQ(nullptr, holder);

    zy_tag_t hold_loaded = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("HOLD;A", ZY_PART_METRIC, &hold_loaded));
    zy_tag_t member = NULL_TAG;
    ASSERT_EQ(0, ZY_FAM_create_instance(family, 1, &member));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t hold = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("HOLD", &hold));
    ASSERT_EQ(0, ZY_QVMGR_ask_family_member_handles(tpl, "A", "1", &cli, &holder));
    ASSERT_NE(nullptr, cli);
    EXPECT_STREQ("HOLD;A", cli);
    EXPECT_EQ(std::to_string(only_revision(hold)), holder);
    ASSERT_EQ(0, ZY_QVMGR_ask_family_member_handles(tpl, "", "0", &cli, &holder));
    EXPECT_EQ(nullptr, cli) << "row 0 is held by nobody";
    for (const char* bad_row : {"", "1x", "-1", "99999999999"}) {
        ASSERT_EQ(0, ZY_QVMGR_ask_family_member_handles(tpl, "", bad_row, &cli, &holder));
        EXPECT_EQ(nullptr, cli) << bad_row;
    }
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_ask_family_member_handles(tpl, "", "1", nullptr, &holder));
}

// --- Naming -------------------------------------------------------------------------

int naming_calls = 0;
std::string naming_answer;
int naming_result = 0;
int test_part_number(ZY_QVMGR_new_part_no_p_t record) {
    ++naming_calls;
    EXPECT_EQ(ZY_QVMGR_PART_NUMBER_SIZE, record->capacity);
    EXPECT_EQ(1, record->modifiable);
    // Writes as much of the answer as it likes, terminator or not.
    size_t n = std::min(naming_answer.size() + 1, static_cast<size_t>(record->capacity));
    std::memcpy(record->part_number, naming_answer.c_str(), n);
    record->modifiable = 0;
    return naming_result;
}

class PdmDbNaming : public PdmDb {
protected:
    void TearDown() override {
        ZY_QVMGR_reg_new_part_no(nullptr);
        PdmDb::TearDown();
    }
};

TEST_F(PdmDbNaming, SequencesAssignWithoutARoutine) {
    char number[ZY_QVMGR_PART_NUMBER_SIZE];
    uint8_t modifiable = 0;
    ASSERT_EQ(0, ZY_QVMGR_assign_part_number("", "", number, &modifiable));
    EXPECT_STREQ("P000001", number);
    EXPECT_EQ(1, modifiable);
    make("P000002;A");
    ASSERT_EQ(0, ZY_QVMGR_assign_part_number("", "", number, &modifiable));
    EXPECT_STREQ("P000003", number) << "numbers in use are skipped";
    make("P000003;A");
    make("P000003;B");
    char revision[ZY_QVMGR_REVISION_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_assign_part_rev("P000003", "", revision, &modifiable));
    EXPECT_STREQ("C", revision);
    ASSERT_EQ(0, ZY_QVMGR_assign_part_rev("NEW", "", revision, &modifiable));
    EXPECT_STREQ("A", revision);
    char name[ZY_QVMGR_DATASET_NAME_SIZE] = "kept";
    ASSERT_EQ(0, ZY_QVMGR_assign_new_dset_name("P1", "A", "spec", "f", "", name, &modifiable));
    EXPECT_STREQ("P1-A-spec", name);
    std::strcpy(name, "kept");
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_assign_new_dset_name(nullptr, "A", "", "", "", name, &modifiable));
    EXPECT_STREQ("kept", name) << "no name given: the buffer as it was";
}

TEST_F(PdmDbNaming, ARoutinesNumbersAreUsedAndGarbageIsRefused) {
    ZY_QVMGR_new_part_no_fn_t asked = reinterpret_cast<ZY_QVMGR_new_part_no_fn_t>(8);
    ASSERT_EQ(0, ZY_QVMGR_ask_new_part_no(&asked));
    EXPECT_EQ(nullptr, asked);
    ASSERT_EQ(0, ZY_QVMGR_reg_new_part_no(test_part_number));
    ASSERT_EQ(0, ZY_QVMGR_ask_new_part_no(&asked));
    EXPECT_EQ(&test_part_number, asked) << "the address the host holds";
    struct Row {
        std::string answer;
        int result;
        int code;
    };
    const Row rows[] = {
        {"ACME-17", 0, 0},
        {std::string(ZY_QVMGR_PART_NUMBER_SIZE - 1, 'n'), 0, 0},
        {std::string(ZY_QVMGR_PART_NUMBER_SIZE, 'n'), 0, ZY_QVMGR_ERR_NAMING_ROUTINE},  // no terminator
        {"ACME-18", 3, ZY_QVMGR_ERR_NAMING_ROUTINE},
        {"", 0, ZY_QVMGR_ERR_NAMING_ROUTINE},
        {"..", 0, ZY_QVMGR_ERR_NAMING_ROUTINE},
        {"a/b", 0, ZY_QVMGR_ERR_NAMING_ROUTINE},
        {"tab\tbed", 0, ZY_QVMGR_ERR_NAMING_ROUTINE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer.substr(0, 20));
        naming_answer = r.answer;
        naming_result = r.result;
        char number[ZY_QVMGR_PART_NUMBER_SIZE] = "before";
        uint8_t modifiable = 1;
        EXPECT_EQ(r.code, ZY_QVMGR_assign_part_number("", "", number, &modifiable));
        if (r.code == 0) {
            EXPECT_EQ(r.answer, number);
            EXPECT_EQ(0, modifiable) << "the routine's flag";
        } else {
            EXPECT_STREQ("before", number);
        }
    }
    // A template copied under an assigned number.
    naming_answer = "ACME-99";
    naming_result = 0;
    make("T1;A");
    zy_tag_t made = 5;
    ASSERT_EQ(0, ZY_QVMGR_new_part_from_template("T1;A", nullptr, "", &made));
    char number[ZY_QVMGR_PART_NUMBER_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_number(made, number));
    EXPECT_STREQ("ACME-99", number);
}

TEST_F(PdmDbNaming, ARoutineOfAReleasedLibraryIsForgotten) {
    void (*loaded)(void) = nullptr;
    ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, "user_library_part_number", &loaded));
    ASSERT_EQ(0, ZY_QVMGR_reg_new_part_no(reinterpret_cast<ZY_QVMGR_new_part_no_fn_t>(loaded)));
    char number[ZY_QVMGR_PART_NUMBER_SIZE];
    uint8_t modifiable = 0;
    ASSERT_EQ(0, ZY_QVMGR_assign_part_number("", "", number, &modifiable));
    EXPECT_EQ(0, std::strncmp("LIB-", number, 4)) << number;
    ASSERT_EQ(0, ZY_unload_library(ZY_USERLIB));
    ZY_QVMGR_new_part_no_fn_t asked = reinterpret_cast<ZY_QVMGR_new_part_no_fn_t>(8);
    ASSERT_EQ(0, ZY_QVMGR_ask_new_part_no(&asked));
    EXPECT_EQ(nullptr, asked);
    ASSERT_EQ(0, ZY_QVMGR_assign_part_number("", "", number, &modifiable));
    EXPECT_STREQ("P000001", number) << "the sequence again";
}

TEST_F(PdmDbNaming, TemplatesGiveNewPartsWithTheirOwnFiles) {
    zy_tag_t loaded = NULL_TAG;
    make("TPL;A", &loaded);
    zy_tag_t made = 5;
    ASSERT_EQ(0, ZY_QVMGR_new_part_from_template("TPL;A", "ignored", "NEW1;A", &made));
    char number[ZY_QVMGR_PART_NUMBER_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_number(made, number));
    EXPECT_STREQ("NEW1", number);
    EXPECT_EQ(ZY_QVMGR_ERR_EXISTS, ZY_QVMGR_new_part_from_template("TPL;A", nullptr, "NEW1;A", &made));
    EXPECT_EQ(NULL_TAG, made) << "cleared first";
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_FOUND, ZY_QVMGR_new_part_from_template("NONE;A", nullptr, "NEW2;A", &made));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_COMPONENT, ZY_QVMGR_new_part_from_template("TPL;A", nullptr, "NEW2;..", &made));
    zy_tag_t opened = NULL_TAG;
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open("NEW1;A", &opened, &status));
    ZY_PART_free_load_status(&status);
    EXPECT_NE(loaded, opened);
}

int info_calls = 0;
int test_saveas_info(ZY_QVMGR_saveas_dataset_info_p_t record) {
    ++info_calls;
    EXPECT_EQ(ZY_QVMGR_DESCRIPTION_SIZE, record->capacity);
    EXPECT_STREQ("OLD", record->old_part_number);
    const char* text = info_calls == 1 ? "copied from OLD" : "bad\nline";
    std::memcpy(record->description, text, std::strlen(text) + 1);
    return 0;
}

TEST_F(PdmDbNaming, TheSaveAsInformationRoutineDescribesThePartSavedAs) {
    zy_tag_t part = make("COPY;A");
    ZY_QVMGR_saveas_dataset_info_fn_t asked = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_reg_saveas_dataset_info(test_saveas_info));
    ASSERT_EQ(0, ZY_QVMGR_ask_saveas_dataset_info(&asked));
    EXPECT_EQ(&test_saveas_info, asked);
    char name[ZY_QVMGR_DATASET_NAME_SIZE];
    uint8_t modifiable = 0;
    info_calls = 0;
    ASSERT_EQ(0, ZY_QVMGR_assign_copy_dset_name("OLD", "A", "old", "COPY", "A", "", "", name, &modifiable));
    EXPECT_STREQ("COPY-A", name);
    char pname[ZY_QVMGR_PART_NAME_SIZE], desc[ZY_QVMGR_DESCRIPTION_SIZE];
    ASSERT_EQ(0, ZY_QVMGR_ask_part_name_desc(part, pname, desc));
    EXPECT_STREQ("copied from OLD", desc);
    EXPECT_EQ(ZY_QVMGR_ERR_NAMING_ROUTINE,
              ZY_QVMGR_assign_copy_dset_name("OLD", "A", "old", "COPY", "A", "", "", name, &modifiable));
    ASSERT_EQ(0, ZY_QVMGR_reg_saveas_dataset_info(nullptr));
}

TEST_F(PdmDbNaming, ValidationGivesAVerdict) {
    make("V1;A");
    struct Row {
        const char* number;
        const char* revision;
        ZY_QVMGR_partno_status_t verdict;
    } rows[] = {{"V1", "B", ZY_QVMGR_partno_valid},
                {"V1", "A", ZY_QVMGR_partno_exists},
                {"..", "A", ZY_QVMGR_partno_bad_number},
                {"V1", "", ZY_QVMGR_partno_bad_revision},
                {"a;b", "A", ZY_QVMGR_partno_bad_number}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        char n[ZY_QVMGR_PART_NUMBER_SIZE], v[ZY_QVMGR_REVISION_SIZE];
        ZY_QVMGR_partno_status_t verdict = ZY_QVMGR_partno_exists;
        ASSERT_EQ(0, ZY_QVMGR_validate_part_rev(r.number, r.revision, "", n, v, &verdict));
        EXPECT_EQ(r.verdict, verdict);
    }
}

TEST_F(PdmDbNaming, ComponentPartGetsItsTypeAndTheSettingsComeBack) {
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("TOPC;A", ZY_PART_METRIC, &top));
    QVMGR__set_new_part_statics("kept name", "kept description", "kept type");
    zy_tag_t instance = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_create_component_part(top, "COMP;A", "", "", 0, 1, kOrigin, kAxes, 0, nullptr,
                                                "Purchased", &instance));
    char *name = nullptr, *description = nullptr, *type = nullptr;
    QVMGR__ask_name_desc_statics(&name, &description);
    QVMGR__ask_part_type_static(&type);
    EXPECT_STREQ("kept name", name);
    EXPECT_STREQ("kept description", description);
    EXPECT_STREQ("kept type", type);
    ZY_free(name);
    ZY_free(description);
    ZY_free(type);
    // A failing creation puts them back too.
    EXPECT_NE(0, ZY_QVMGR_create_component_part(top, "COMP;..", "", "", 0, 1, kOrigin, kAxes, 0, nullptr, "X",
                                                &instance));
    QVMGR__ask_part_type_static(&type);
    EXPECT_STREQ("kept type", type);
    ZY_free(type);
    QVMGR__set_new_part_statics(nullptr, nullptr, nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((store_ + "/pdm.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type FROM parts WHERE number = 'COMP'", -1, &st, nullptr);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    EXPECT_STREQ("Purchased", reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
}


// --- Alternates, display, variants, product assemblies ----------------------------------

TEST_F(PdmDb, AlternatesAreAssignedValidatedAttachedAndDisplayed) {
    zy_tag_t loaded = NULL_TAG;
    zy_tag_t part = make("ALT1;A", &loaded);
    ASSERT_EQ(0, ZY_QVMGR_set_part_name_desc(part, "Bracket", ""));
    int n = 0;
    char** list = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_contexts("", &n, &list));
    EXPECT_EQ((std::vector<std::string>{"Manufacturer", "Supplier"}), take_strings(n, list));
    ASSERT_EQ(0, ZY_QVMGR_list_id_types("Supplier", "", &n, &list));
    EXPECT_EQ(std::vector<std::string>{"Supplier Part"}, take_strings(n, list));

    char *id = nullptr, *name = nullptr;
    uint8_t modifiable = 0;
    ASSERT_EQ(0, ZY_QVMGR_assign_alternate_part_id(part, "Supplier", "Supplier Part", &id, &name, &modifiable));
    EXPECT_STREQ("Supplier-000001", id);
    EXPECT_STREQ("Bracket", name);
    ASSERT_EQ(0, ZY_QVMGR_attach_alternate(part, "Supplier", "Supplier Part", id, name, "from the supplier", "", 1));
    ZY_free(id);
    ZY_free(name);
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_NAME,
              ZY_QVMGR_attach_alternate(part, "Supplier", "Manufacturer Part", "X", "n", "d", "", 0));

    struct Row {
        const char* context;
        const char* type;
        const char* id;
        ZY_QVMGR_alt_id_status_t verdict;
        const char* message;
    } rows[] = {{"Supplier", "Supplier Part", "S-2", ZY_QVMGR_alt_id_valid, nullptr},
                {"Supplier", "Manufacturer Part", "S-2", ZY_QVMGR_alt_id_invalid, "Invalid ID for the given type"},
                {"Supplier", "Supplier Part", "..", ZY_QVMGR_alt_id_invalid, "Invalid ID for the given type"},
                {"Supplier", "Supplier Part", "Supplier-000001", ZY_QVMGR_alt_id_valid, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        char *out1 = nullptr, *out2 = nullptr;
        char* message = reinterpret_cast<char*>(8);
        ZY_QVMGR_alt_id_status_t verdict = ZY_QVMGR_alt_id_taken;
        ASSERT_EQ(0, ZY_QVMGR_validate_alternate_part_id(part, r.context, r.type, r.id, "n", &out1, &out2, &verdict,
                                                         &message));
        EXPECT_EQ(r.verdict, verdict);
        if (r.message) {
            EXPECT_STREQ(r.message, message);
        } else {
            EXPECT_EQ(nullptr, message);
        }
        ZY_free(message);
        ZY_free(out1);
        ZY_free(out2);
    }
    zy_tag_t other = make("ALT2;A");
    char *o1 = nullptr, *o2 = nullptr, *message = nullptr;
    ZY_QVMGR_alt_id_status_t verdict = ZY_QVMGR_alt_id_valid;
    ASSERT_EQ(0, ZY_QVMGR_validate_alternate_part_id(other, "Supplier", "Supplier Part", "Supplier-000001", "n", &o1,
                                                     &o2, &verdict, &message));
    EXPECT_EQ(ZY_QVMGR_alt_id_taken, verdict) << "another part has it";
    ZY_free(o1);
    ZY_free(o2);

    // The display rule in force names the part.
    char shown[ZY_PART_MAX_NAME + 1];
    ASSERT_EQ(0, ZY_PART_name_for_display("ALT1;A", shown));
    EXPECT_STREQ("ALT1;A", shown);
    ASSERT_EQ(0, ZY_QVMGR_set_id_display_rule("Supplier ID"));
    char* rule = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_ask_id_display_rule(&rule));
    EXPECT_STREQ("Supplier ID", rule);
    ZY_free(rule);
    ASSERT_EQ(0, ZY_PART_name_for_display("ALT1;A", shown));
    EXPECT_STREQ("Supplier-000001", shown);
    ASSERT_EQ(0, ZY_PART_name_for_display("ALT2;A", shown));
    EXPECT_STREQ("ALT2;A", shown) << "no alternate in that context";
    ASSERT_EQ(0, ZY_QVMGR_set_id_display_rule("Manufacturer ID"));
    ASSERT_EQ(0, ZY_PART_name_for_display("ALT1;A", shown));
    EXPECT_STREQ("ALT1;A", shown);
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_NAME, ZY_QVMGR_set_id_display_rule("supplier id"));
}

TEST_F(PdmDb, VariantConfigurationsAreKeptAndCut) {
    ZY_QVMGR_variant_configuration_t in[2];
    std::memset(in, 'v', sizeof in);  // no terminators at all: read up to the member's width only
    std::memcpy(in[1].rule, "short", 6);
    std::memcpy(in[1].option, "o", 2);
    std::memcpy(in[1].value, "", 1);
    const uint8_t flags[2] = {1, 0};
    ASSERT_EQ(0, ZY_QVMGR_set_variant_configurations_for_load(2, in, flags));
    int n = 0;
    ZY_QVMGR_variant_configuration_t* out = nullptr;
    uint8_t* out_flags = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_ask_variant_configurations_for_load(&n, &out, &out_flags));
    ASSERT_EQ(2, n);
    EXPECT_EQ(std::string(256, 'v'), out[0].rule) << "a 257-byte text comes back cut to 256";
    EXPECT_EQ(std::string(128, 'v'), out[0].option);
    EXPECT_EQ(std::string(240, 'v'), out[0].value);
    EXPECT_STREQ("short", out[1].rule);
    EXPECT_EQ(1, out_flags[0]);
    EXPECT_EQ(0, out_flags[1]);
    ZY_free(out);
    ZY_free(out_flags);
    // Refused before any copy; the kept list stays.
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_set_variant_configurations_for_load(-1, in, flags));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_set_variant_configurations_for_load(1, nullptr, flags));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_set_variant_configurations_for_load(1, in, nullptr));
    ASSERT_EQ(0, ZY_QVMGR_ask_variant_configurations_for_load(&n, &out, &out_flags));
    EXPECT_EQ(2, n);
    ZY_free(out);
    ZY_free(out_flags);
    // Display: per assembly; count 0 empties.
    ASSERT_EQ(0, ZY_QVMGR_set_variant_configurations_for_display(7, 1, &in[1], flags));
    ASSERT_EQ(0, ZY_QVMGR_ask_variant_configurations_for_display(8, &n, &out, &out_flags));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, out);
    ASSERT_EQ(0, ZY_QVMGR_ask_variant_configurations_for_display(7, &n, &out, &out_flags));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("o", out[0].option);
    ZY_free(out);
    ZY_free(out_flags);
    ASSERT_EQ(0, ZY_QVMGR_set_variant_configurations_for_load(0, nullptr, nullptr));
    ASSERT_EQ(0, ZY_QVMGR_ask_variant_configurations_for_load(&n, &out, &out_flags));
    EXPECT_EQ(0, n);
}

TEST_F(PdmDb, ProductAssembliesAreTheTopsOverTheParts) {
    make("PA_BOLT;A");
    zy_tag_t sub = NULL_TAG, top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("PA_SUB;A", ZY_PART_METRIC, &sub));
    add(sub, "PA_BOLT;A");
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new("PA_TOP;A", ZY_PART_METRIC, &top));
    zy_tag_t sub_in_top = add(top, "PA_SUB;A");
    ASSERT_EQ(0, ZY_PART_save());
    auto known = [] {
        int n = 0;
        char** names = nullptr;
        EXPECT_EQ(0, ZY_QVMGR_ask_product_assemblies(&n, &names));
        return take_strings(n, names);
    };
    EXPECT_TRUE(known().empty());
    ASSERT_EQ(0, ZY_QVMGR_find_product_assemblies(1, &sub));
    EXPECT_EQ(std::vector<std::string>{"PA_TOP;A"}, known());
    ASSERT_EQ(0, ZY_QVMGR_remove_product_assembly_part("PA_TOP;A"));
    EXPECT_TRUE(known().empty());
    ASSERT_EQ(0, ZY_QVMGR_add_product_assembly("PA_SUB;A"));
    ASSERT_EQ(0, ZY_QVMGR_add_product_assembly_part("PA_SUB;A")) << "the same, once";
    EXPECT_EQ(std::vector<std::string>{"PA_SUB;A"}, known());
    ASSERT_EQ(0, ZY_QVMGR_remove_product_assembly("PA_SUB;A"));
    // The subassembly taken out of the top: each is its own top.
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(sub_in_top));
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_QVMGR_find_product_assemblies(0, nullptr));
    EXPECT_EQ(std::vector<std::string>{"PA_SUB;A"}, known()) << "every assembly: the top holds nothing now";
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_find_product_assemblies(-1, &sub));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_find_product_assemblies(2, nullptr));
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_COMPONENT, ZY_QVMGR_add_product_assembly("X;.."));
}


// --- Class files in the store --------------------------------------------------------------

class PdmDbClassFiles : public PdmDb {
protected:
    void SetUp() override {
        PdmDb::SetUp();
        classes_ = root_.file("classes");
        std::filesystem::create_directory(classes_);
        write("Vehicle", "class Vehicle {\n  parameter number wheels = 4;\n}\n");
        write("Wheel", "class Wheel {\n  parameter number diameter = 600;\n}\n");
        write("Car",
              "class Car extends Vehicle {\n  child front : Wheel;\n  child list spokes : Wheel [4];\n"
              "  number half_wheels = half(wheels);\n}\n");
        write("half", "function number half(x) = x / 2;\nclass AfterTheFunction {\n}\n");
        write("Broken", "this is no class file (");
        char* dirs[1] = {const_cast<char*>(classes_.c_str())};
        ASSERT_EQ(0, ZY_LX_set_user_class_dir(dirs, 1));
    }
    void TearDown() override {
        ZY_LX_set_user_class_dir(nullptr, 0);
        PdmDb::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(classes_ + "/" + name + ".dfa") << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(classes_ + "/" + name + ".dfa");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string classes_;
};

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(PdmDbClassFiles, FunctionFilesAreNoClassesAndReferencesFollowTheModel) {
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_import(0));
    char** names = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_classes("", &names, &n));
    EXPECT_EQ((std::vector<std::string>{"Broken", "Car", "Vehicle", "Wheel"}), take_strings(n, names));
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_funcs("", &names, &n));
    EXPECT_EQ(std::vector<std::string>{"half"}, take_strings(n, names));
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_funcs("Wh", &names, &n));
    EXPECT_EQ(0, n) << "no function starts so";
    EXPECT_EQ(nullptr, names);
    uint8_t exists = 7;
    ASSERT_EQ(0, ZY_LX_QVMGR_is_user_dfa_class_exists("half", &exists));
    EXPECT_EQ(0, exists) << "a function file is not a class";
    ASSERT_EQ(0, ZY_LX_QVMGR_is_user_dfa_func_exists("half", &exists));
    EXPECT_EQ(1, exists);
    ASSERT_EQ(0, ZY_LX_QVMGR_is_user_dfa_class_exists("Wheel", &exists));
    EXPECT_EQ(1, exists);
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_CLASS_NAME, ZY_LX_QVMGR_is_user_dfa_class_exists("../Wheel", &exists));
    EXPECT_EQ(0, exists);
    ASSERT_EQ(0, ZY_LX_QVMGR_is_folder_exists("Home", &exists));
    EXPECT_EQ(1, exists);
    uint8_t answer = 0;
    ASSERT_EQ(0, ZY_LX_QVMGR_is_item_dfa_type("Wheel.dfa", &answer));
    EXPECT_EQ(1, answer);
    ASSERT_EQ(0, ZY_LX_QVMGR_is_item_dfa_type("a/b.dfa", &answer));
    EXPECT_EQ(0, answer);

    zy_tag_t loaded = NULL_TAG;
    make("CLS;A", &loaded);
    ASSERT_EQ(0, ZY_LX_init_part(loaded));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "car", "child", "Car", nullptr));
    char* value = nullptr;
    ASSERT_EQ(0, ZY_LX_evaluate_rule_to_string("Root:car:spokes:4:diameter:", &value));
    ZY_free(value);
    ASSERT_EQ(0, ZY_LX_QVMGR_list_user_classes_referenced(loaded, &names, &n));
    EXPECT_EQ((std::vector<std::string>{"Car", "Vehicle", "Wheel"}), take_strings(n, names));
    ASSERT_EQ(0, ZY_LX_QVMGR_list_user_funcs_referenced(loaded, &names, &n));
    EXPECT_EQ(std::vector<std::string>{"half"}, take_strings(n, names));
    // After a save, and a close and reopen, the model refers to them still.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_LX_QVMGR_list_user_classes_referenced(loaded, &names, &n));
    EXPECT_EQ((std::vector<std::string>{"Car", "Vehicle", "Wheel"}), take_strings(n, names));
    ZY_PART_close_all();
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open("CLS;A", &loaded, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_LX_QVMGR_list_user_classes_referenced(loaded, &names, &n));
    EXPECT_EQ((std::vector<std::string>{"Car", "Vehicle", "Wheel"}), take_strings(n, names));

    // Export: each file once per call, and again in the next call.
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        std::filesystem::remove(classes_ + "/Wheel.dfa");
        HOST_TEST_capture_log(1);
        HOST_TEST_take_log();
        ASSERT_EQ(0, ZY_QVMGR_LX_export_dfa_in_part("CLS;A"));
        std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(1u, count_of(log, "PDM class file exported: Wheel")) << log;
        EXPECT_EQ(1u, count_of(log, "PDM class file exported: half")) << log;
        EXPECT_EQ(0u, count_of(log, "Broken")) << log;
        EXPECT_EQ("class Wheel {\n  parameter number diameter = 600;\n}\n", read("Wheel"));
    }
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_LOADED, ZY_QVMGR_LX_export_dfa_in_part("NOPE;A"));
}

TEST_F(PdmDbClassFiles, ExportAndImportRoundTrip) {
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_import(0));
    write("Wheel", "class Wheel {\n  parameter number diameter = 700;\n}\n");
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_import(0));
    std::filesystem::remove_all(classes_);
    std::filesystem::create_directory(classes_);
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_export(1));
    EXPECT_EQ("class Wheel {\n  parameter number diameter = 600;\n}\n", read("Wheel")) << "not replaced";
    EXPECT_FALSE(std::filesystem::exists(classes_ + "/half.dfa")) << "classes only";
    ASSERT_EQ(0, ZY_QVMGR_LX__perform_export_dfa(2));
    EXPECT_EQ("function number half(x) = x / 2;\nclass AfterTheFunction {\n}\n", read("half"));
    write("Wheel", "class Wheel {\n  parameter number diameter = 700;\n}\n");
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_import(1));
    std::filesystem::remove(classes_ + "/Wheel.dfa");
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_export(0));
    EXPECT_EQ("class Wheel {\n  parameter number diameter = 700;\n}\n", read("Wheel")) << "replaced";
    EXPECT_EQ(ZY_QVMGR_ERR_UNKNOWN_NAME, ZY_LX_QVMGR_initialize_export(3));
    ASSERT_EQ(0, ZY_LX_set_user_class_dir(nullptr, 0));
    EXPECT_EQ(ZY_QVMGR_ERR_NO_CLASS_DIR, ZY_LX_QVMGR_initialize_export(0)) << "a failure is no success";
}

// A store is a file from outside: rows whose names are no class names (a
// way out of the class folder, a path, nothing) are passed over with a log
// line by the listings, the references and both exports, and nothing is
// written beside the class folder; the good row is listed and written.
TEST_F(PdmDbClassFiles, NamesFromTheStoreNeverLeaveTheClassFolder) {
    std::filesystem::remove_all(classes_);
    std::filesystem::create_directory(classes_);
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_import(0));  // an empty folder: no rows
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open((store_ + "/pdm.db").c_str(), &db));
        const char* rows = "INSERT INTO class_files(name, body) VALUES"
                           "('../outside', 'class outside { number a = 1; }'),"
                           "('a/b', 'class b { number a = 1; }'),"
                           "('', 'class empty { number a = 1; }'),"
                           "('Good', 'class Good { number a = 1; }')";
        EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, rows, nullptr, nullptr, nullptr)) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    HOST_TEST_capture_log(1);
    HOST_TEST_take_log();
    char** names = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_classes("", &names, &n));
    EXPECT_EQ(std::vector<std::string>{"Good"}, take_strings(n, names));
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_classes("..", &names, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_LX_QVMGR_ask_user_dfa_funcs("", &names, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_LX_QVMGR_initialize_export(0));
    zy_tag_t loaded = NULL_TAG;
    make("CLSOUT;A", &loaded);
    ASSERT_EQ(0, ZY_LX_init_part(loaded));
    ASSERT_EQ(0, ZY_LX_create_rule(nullptr, "g", "child", "Good", nullptr));
    ASSERT_EQ(0, ZY_LX_QVMGR_list_user_classes_referenced(loaded, &names, &n));
    EXPECT_EQ(std::vector<std::string>{"Good"}, take_strings(n, names));
    std::filesystem::remove(classes_ + "/Good.dfa");
    ASSERT_EQ(0, ZY_QVMGR_LX_export_dfa_in_part("CLSOUT;A"));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("passed over: its name is not a class name: '../outside'")) << log;

    std::vector<std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(classes_)) written.push_back(e.path().filename());
    EXPECT_EQ(std::vector<std::string>{"Good.dfa"}, written);
    EXPECT_EQ("class Good { number a = 1; }", read("Good"));
    for (const auto& e : std::filesystem::directory_iterator(root_.path()))
        EXPECT_NE(".dfa", e.path().extension().string()) << e.path() << " was written beside the class folder";
    EXPECT_FALSE(std::filesystem::exists(classes_ + "/a"));
}

// --- The frame: not initialised, outside managed mode --------------------------

// One call of each export with every output given; the outputs it clears
// are checked by the rows.
struct FrameRow {
    const char* name;
    std::function<int()> call;
};

struct Outputs {
    zy_tag_t tag = 99;
    int count = 99;
    zy_tag_t* tags = reinterpret_cast<zy_tag_t*>(8);
    char** strings = reinterpret_cast<char**>(8);
    char** strings2 = reinterpret_cast<char**>(8);
    char* text = reinterpret_cast<char*>(8);
    const char* const_text = "x";
    const char* const_text2 = "x";
    char* slots[2] = {nullptr, nullptr};
    char buffer[ZY_QVMGR_EXPORT_DIR_SIZE] = "x";
    char buffer2[ZY_QVMGR_EXPORT_DIR_SIZE] = "x";
    uint8_t flag = 9;
    int reply = 99;
    ZY_QVMGR_object_type_e type = ZY_QVMGR_class_file_type;
};

std::vector<FrameRow> frame_rows(Outputs& o) {
    return {
        {"ask_part_tag", [&] { return ZY_QVMGR_ask_part_tag("P", &o.tag); }},
        {"ask_part_number", [&] { return ZY_QVMGR_ask_part_number(1, o.buffer); }},
        {"ask_part_revision_id", [&] { return ZY_QVMGR_ask_part_revision_id(1, o.buffer); }},
        {"list_part_revisions", [&] { return ZY_QVMGR_list_part_revisions(1, &o.count, &o.tags); }},
        {"ask_partrev_part_tag", [&] { return ZY_QVMGR_ask_partrev_part_tag(1, &o.tag); }},
        {"list_part_rev_files", [&] { return ZY_QVMGR_list_part_rev_files(1, &o.count, &o.strings, &o.strings2); }},
        {"ask_part_name_desc", [&] { return ZY_QVMGR_ask_part_name_desc(1, o.buffer, o.buffer2); }},
        {"set_part_name_desc", [&] { return ZY_QVMGR_set_part_name_desc(1, "n", "d"); }},
        {"partrev_where_used", [&] { return ZY_QVMGR_partrev_where_used(1, &o.count, &o.tags); }},
        {"ask_export_directory", [&] { return ZY_QVMGR_ask_export_directory(1, o.buffer); }},
        {"save_precise_assembly", [&] { return ZY_QVMGR_save_precise_assembly(1, 0); }},
        {"refresh_assy_pdi_date", [&] { return ZY_QVMGR_refresh_assy_pdi_date(1, 0); }},
        {"ask_root_folder", [&] { return ZY_QVMGR_ask_root_folder(&o.tag); }},
        {"ask_user_folder", [&] { return ZY_QVMGR_ask_user_folder("u", &o.tag); }},
        {"list_folder_contents", [&] { return ZY_QVMGR_list_folder_contents(1, &o.count, &o.tags); }},
        {"list_parts_in_folder", [&] { return ZY_QVMGR_list_parts_in_folder(1, &o.count, &o.tags); }},
        {"ask_object_type", [&] { return ZY_QVMGR_ask_object_type(1, &o.type); }},
        {"ask_folder_name", [&] { return ZY_QVMGR_ask_folder_name(1, o.buffer); }},
        {"add_to_folder", [&] { return ZY_QVMGR_add_to_folder(1, 2); }},
        {"set_default_folder", [&] { return ZY_QVMGR_set_default_folder(0); }},
        {"list_config_rules", [&] { return ZY_QVMGR_list_config_rules(&o.count, &o.strings); }},
        {"set_config_rule", [&] { return ZY_QVMGR_set_config_rule("Released"); }},
        {"ask_config_rule", [&] { return ZY_QVMGR_ask_config_rule(o.buffer); }},
        {"ask_configured_rev", [&] { return ZY_QVMGR_ask_configured_rev(1, &o.tag); }},
        {"find_configured_rev", [&] { return ZY_QVMGR_find_configured_rev(1, 1, &o.tag); }},
        {"list_id_display_rules", [&] { return ZY_QVMGR_list_id_display_rules(&o.count, &o.strings); }},
        {"ask_id_display_rule", [&] { return ZY_QVMGR_ask_id_display_rule(&o.text); }},
        {"set_id_display_rule", [&] { return ZY_QVMGR_set_id_display_rule("Part Number"); }},
        {"list_contexts", [&] { return ZY_QVMGR_list_contexts("", &o.count, &o.strings); }},
        {"list_id_types", [&] { return ZY_QVMGR_list_id_types("Supplier", "", &o.count, &o.strings); }},
        {"set_user_role", [&] { return ZY_QVMGR_set_user_role("Checker"); }},
        {"ask_user_role", [&] { return ZY_QVMGR_ask_user_role(&o.text); }},
        {"set_autolock_status", [&] { return ZY_QVMGR_set_autolock_status(1); }},
        {"ask_autolock_status", [&] { return ZY_QVMGR_ask_autolock_status(&o.flag); }},
        {"set_file_export_status", [&] { return ZY_QVMGR_set_file_export_status(1); }},
        {"ask_file_export_status", [&] { return ZY_QVMGR_ask_file_export_status(&o.flag); }},
        {"invoke_pdm_server", [&] { return ZY_QVMGR_invoke_pdm_server(1, "", &o.reply, &o.text); }},
        {"ask_family_member_handles",
         [&] { return ZY_QVMGR_ask_family_member_handles(1, "", "1", &o.const_text, &o.const_text2); }},
        {"validate_alternate_part_id", [&] {
             return ZY_QVMGR_validate_alternate_part_id(1, "c", "t", "i", "n", &o.slots[0], &o.slots[1],
                                                        nullptr, &o.text);
         }},
        {"new_part_from_template", [&] { return ZY_QVMGR_new_part_from_template("T;A", "", "", &o.tag); }},
        {"ask_user_dfa_classes", [&] { return ZY_LX_QVMGR_ask_user_dfa_classes("", &o.strings, &o.count); }},
        {"is_folder_exists", [&] { return ZY_LX_QVMGR_is_folder_exists("Home", &o.flag); }},
        {"export_dfa_in_part", [&] { return ZY_QVMGR_LX_export_dfa_in_part("T;A"); }},
    };
}

// Which outputs each export clears first, by name.
void expect_cleared(const std::string& name, const Outputs& o) {
    auto clears = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == n) return true;
        return false;
    };
    if (clears({"ask_part_tag", "ask_partrev_part_tag", "ask_root_folder", "ask_user_folder",
                "ask_configured_rev", "find_configured_rev"})) {
        EXPECT_EQ(NULL_TAG, o.tag);
    }
    if (clears({"ask_part_number", "ask_part_revision_id", "ask_part_name_desc", "ask_folder_name",
                "ask_config_rule"})) {
        EXPECT_STREQ("", o.buffer);
    }
    if (clears({"ask_part_name_desc"})) { EXPECT_STREQ("", o.buffer2); }
    if (clears({"list_part_revisions", "partrev_where_used", "list_folder_contents", "list_parts_in_folder"})) {
        EXPECT_EQ(0, o.count);
        EXPECT_EQ(nullptr, o.tags);
    }
    if (clears({"list_part_rev_files"})) {
        EXPECT_EQ(0, o.count);
        EXPECT_EQ(nullptr, o.strings);
        EXPECT_EQ(nullptr, o.strings2);
    }
    if (clears({"ask_user_role", "invoke_pdm_server"})) { EXPECT_EQ(nullptr, o.text); }
    if (clears({"ask_family_member_handles"})) {
        EXPECT_EQ(nullptr, o.const_text);
        EXPECT_EQ(nullptr, o.const_text2);
    }
    if (clears({"new_part_from_template"})) { EXPECT_EQ(NULL_TAG, o.tag); }
    if (clears({"ask_user_dfa_classes"})) {
        EXPECT_EQ(nullptr, o.strings);
        EXPECT_EQ(0, o.count);
    }
    if (clears({"is_folder_exists"})) { EXPECT_EQ(0, o.flag); }
    if (clears({"invoke_pdm_server"})) { EXPECT_EQ(0, o.reply); }
}

class PdmDbFrame : public ::testing::Test {};

TEST_F(PdmDbFrame, EveryExportAnswersTheFrameCodesWithItsOutputsCleared) {
    ASSERT_FALSE(ZY_is_initialized());
    HOST_TEST_set_qvmanager_active(1);
    Outputs before_init;
    for (const FrameRow& r : frame_rows(before_init)) {
        SCOPED_TRACE(r.name);
        Outputs o;
        const std::vector<FrameRow> rows = frame_rows(o);
        for (const FrameRow& row : rows)
            if (std::strcmp(row.name, r.name) == 0) { EXPECT_EQ(kNotInitialised, row.call()); }
        expect_cleared(r.name, o);
    }
    HOST_TEST_set_qvmanager_active(0);
    ASSERT_EQ(0, ZY_initialize());
    for (const FrameRow& r : frame_rows(before_init)) {
        SCOPED_TRACE(r.name);
        Outputs o;
        for (const FrameRow& row : frame_rows(o))
            if (std::strcmp(row.name, r.name) == 0) { EXPECT_EQ(kNotManaged, row.call()); }
        expect_cleared(r.name, o);
    }
    // The dialog setting needs neither; the statistics do nothing outside
    // managed mode and leave a zeroed record.
    EXPECT_EQ(0, ZY_QVMGR_set_dialog_display(1));
    ZY_arinteg_statistics_s s;
    std::memset(&s, 0xff, sizeof s);
    ZY_start_arinteg_statistics();
    ZY_report_arinteg_statistics();
    ZY_ask_session_arinteg_statistics(&s);
    EXPECT_EQ(0, s.calls);
    EXPECT_EQ(0.0, s.elapsed_seconds);
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_QVMGR_set_dialog_display(0)) << "even before ZY_initialize";
}

// --- The store's format --------------------------------------------------------------

class PdmDbStore : public ::testing::Test {
protected:
    void TearDown() override {
        if (ZY_is_initialized()) {
            EXPECT_EQ(0, ZY_QVMGR_terminate());
        }
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
    }
    zytest::TempDir root_{"zy_pdmdb_store"};
};

TEST_F(PdmDbStore, AVersionOneStoreIsUpgradedInPlace) {
    ASSERT_TRUE(root_.ok());
    std::string store = root_.file("v1");
    std::filesystem::create_directory(store);
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/pdm_v1.db", store + "/pdm.db");
    HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
    ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    zy_tag_t old1 = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_part_tag("OLD1", &old1));
    EXPECT_EQ(PDM_DB__tag(PDM_kind_part, 1), old1) << "row ids are kept";
    int n = 0;
    zy_tag_t* revs = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_part_revisions(old1, &n, &revs));
    std::vector<zy_tag_t> r = take_tags(n, revs);
    ASSERT_EQ(2u, r.size());
    char** types = nullptr;
    char** files = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_list_part_rev_files(r[1], &n, &types, &files));
    EXPECT_EQ((std::vector<std::string>{"", "spec"}), take_strings(n, types));
    EXPECT_EQ((std::vector<std::string>{"", "drawing"}), take_strings(n, files));
    char name[ZY_QVMGR_PART_NAME_SIZE] = "x", desc[ZY_QVMGR_DESCRIPTION_SIZE] = "x";
    ASSERT_EQ(0, ZY_QVMGR_ask_part_name_desc(old1, name, desc));
    EXPECT_STREQ("", name);
    zy_tag_t configured = NULL_TAG;
    ASSERT_EQ(0, ZY_QVMGR_ask_configured_rev(old1, &configured));
    EXPECT_EQ(r[1], configured) << "old revisions are working";
    EXPECT_EQ(0, ZY_QVMGR_terminate());
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2((store + "/pdm.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
    EXPECT_EQ(2, sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Every row of every table of a store's database, read beside the session.
std::map<std::string, std::vector<std::string>> store_rows(const std::string& file) {
    std::map<std::string, std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        std::vector<std::string>& out = rows[table];
        EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &st, nullptr));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                row += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        std::sort(out.begin(), out.end());
    }
    sqlite3_close(db);
    return rows;
}

// Opening, loading as a component, reading or asking about a managed name
// the store does not hold fails and leaves the store as it was, in both
// forms of the name, on a store of the first format as on a new one.
TEST_F(PdmDbStore, ANameTheStoreLacksIsAskedForWithoutRecordingIt) {
    ASSERT_TRUE(root_.ok());
    std::string store = root_.file("v1");
    std::filesystem::create_directory(store);
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/pdm_v1.db", store + "/pdm.db");
    HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
    ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    // An assembly holding a component, loaded, for the component paths.
    zy_tag_t top = NULL_TAG, child = NULL_TAG, instance = NULL_TAG, *children = nullptr;
    ASSERT_EQ(0, ZY_PART_new("C;A", ZY_PART_METRIC, &child));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new("ASM;A", ZY_PART_METRIC, &top));
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, "C;A", "", "C", kOrigin, kAxes, 1, &instance, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(1, ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &children));
    const zy_tag_t occurrence = children[0];
    ZY_free(children);

    // Each call and its code for a name the store lacks.
    struct Call {
        const char* what;
        int code;
        std::function<int(const char*)> call;
    };
    const std::vector<Call> calls = {
        {"open", 1020001, [](const char* name) {
             zy_tag_t part = NULL_TAG;
             ZY_PART_load_status_s st;
             int rc = ZY_PART_open(name, &part, &st);
             ZY_PART_free_load_status(&st);
             return rc;
         }},
        {"open quietly", 1020001, [](const char* name) {
             zy_tag_t part = NULL_TAG;
             ZY_PART_load_status_s st;
             int rc = ZY_PART_open_quiet(name, &part, &st);
             ZY_PART_free_load_status(&st);
             return rc;
         }},
        {"part tag", 0, [](const char* name) { return static_cast<int>(ZY_PART_ask_part_tag(name)); }},
        {"is loaded", 0, [](const char* name) { return ZY_PART_is_loaded(name); }},
        {"add as a component", 1020001, [top](const char* name) {
             zy_tag_t added = NULL_TAG;
             ZY_PART_load_status_s st;
             int rc = ZY_ASSEM_add_part_to_assembly(top, name, "", "X", kOrigin, kAxes, 1, &added, &st);
             ZY_PART_free_load_status(&st);
             return rc;
         }},
        // 2: the name holds no part placed as the component.
        {"open a component as", 2, [occurrence](const char* name) {
             zy_tag_t part = NULL_TAG;
             ZY_PART_load_status_s st;
             int rc = ZY_PART_open_component_as(occurrence, "C;A", name, &part, &st);
             ZY_PART_free_load_status(&st);
             return rc;
         }},
        {"substitute a component", 641037, [instance](const char* name) {
             zy_tag_t substituted = instance;
             ZY_PART_load_status_s st;
             int rc = ZY_ASSEM_substitute_component(&substituted, name, "C", "", 1, &st);
             ZY_PART_free_load_status(&st);
             return rc;
         }},
        {"attributes in the file", 1020001, [](const char* name) {
             int count = 0;
             ZY_ATTR_part_attr_p_t attributes = nullptr;
             return ZY_ATTR_ask_part_attrs_in_file(name, &count, &attributes);
         }},
        {"import", 1020001, [](const char* name) {
             ZY_PART_import_modes_s modes = {0, 0, 0, 0, 0, 0, 0};
             zy_tag_t group = NULL_TAG;
             return ZY_PART_import(name, &modes, kAxes, kOrigin, 1, &group);
         }},
        {"export its class files", ZY_QVMGR_ERR_NOT_LOADED,
         [](const char* name) { return ZY_QVMGR_LX_export_dfa_in_part(name); }},
        // Writable: a save would make it.
        {"writable", 1, [](const char* name) {
             uint8_t writable = 0;
             int rc = ZY_PART_check_part_writable(name, &writable);
             return rc != 0 ? rc : writable;
         }},
    };
    // Names of their own for each call (a new part in both forms, a new
    // revision of a part made here and of one of the first format), so
    // that no call finds what another recorded.
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string k = std::to_string(i);
        char encoded[ZY_QVMGR_ENCODED_NAME_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_encode_part_filename(("DEMO-" + k).c_str(), "B", "", "", encoded));
        for (const std::string& name : {"DEMO-" + k + ";A", std::string(encoded), "C;B" + k, "OLD1;C" + k}) {
            const Call& c = calls[i];
            SCOPED_TRACE(std::string(c.what) + " " + name);
            const auto before = store_rows(store + "/pdm.db");
            const std::string bytes = zytest::TempDir::read(store + "/pdm.db");
            EXPECT_EQ(c.code, c.call(name.c_str()));
            EXPECT_EQ(before, store_rows(store + "/pdm.db"));
            EXPECT_TRUE(bytes == zytest::TempDir::read(store + "/pdm.db")) << "the database's file changed";
        }
    }
    ZY_PART_close_all();
    // The name can be made after.
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("DEMO-0;A", ZY_PART_METRIC, &made));
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s st;
    EXPECT_EQ(0, ZY_PART_open("DEMO-0;A", &part, &st));
    ZY_PART_free_load_status(&st);
    EXPECT_EQ(0, ZY_PART_close_all());
}

TEST_F(PdmDbStore, DamagedAndNewerStoresAreRefusedUnchanged) {
    ASSERT_TRUE(root_.ok());
    std::string damaged = root_.file("damaged");
    std::filesystem::create_directory(damaged);
    {
        std::ofstream f(damaged + "/pdm.db", std::ios::binary);
        std::ifstream v1(std::string(ZY_TEST_DATA_DIR) + "/pdm_v1.db", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(v1)), std::istreambuf_iterator<char>());
        for (size_t i = 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
        f << bytes;
    }
    std::string newer = root_.file("newer");
    std::filesystem::create_directory(newer);
    std::filesystem::copy_file(std::string(ZY_TEST_DATA_DIR) + "/pdm_v1.db", newer + "/pdm.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((newer + "/pdm.db").c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "PRAGMA user_version = 3", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    HOST_TEST_setenv("ZYHOST_PDM_STORE", damaged.c_str());
    EXPECT_EQ(REPLACE_store_refused, ZY_QVMGR_initialize(0, nullptr));
    for (const std::string& store : {damaged, newer}) {
        SCOPED_TRACE(store);
        auto size = std::filesystem::file_size(store + "/pdm.db");
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        EXPECT_EQ(REPLACE_store_refused, QVMGR_initialise());
        EXPECT_EQ(size, std::filesystem::file_size(store + "/pdm.db"));
    }
    EXPECT_EQ(0, ZY_terminate());
}

}  // namespace
}  // namespace zyt_pdm_db_test
