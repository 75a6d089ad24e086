// Environment variables, customer defaults, session facts, the abort
// request, web pages and search-path lists.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/mach/mach.h"
#include "host/om/om.h"
#include "host/session/session_info.h"
#include "host/web/web.h"
#include "temp_dir.h"
#include "zy_abort.h"
#include "zy_dirpath.h"
#include "zy_misc.h"
#include "zy_part.h"
#include "zy_web.h"

namespace zyt_session_test {

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// --- Environment and session ------------------------------------------------------

TEST(Session, TranslateWorksBeforeInitialise) {
    char* value = reinterpret_cast<char*>(1);
    EXPECT_EQ(0, ZY_translate_variable("ZY_TEST_SURELY_UNSET", &value));
    EXPECT_EQ(nullptr, value);
    HOST_TEST_setenv("ZY_TEST_SET", "abc");
    EXPECT_EQ(0, ZY_translate_variable("ZY_TEST_SET", &value));
    EXPECT_STREQ("abc", value);
    EXPECT_EQ(1105005, ZY_translate_variable("ZY_TEST_SET", nullptr));
}

TEST(Session, SetVariableReachesTranslateAndTheProcess) {
    HOST_TEST_setenv("ZY_TEST_SET_VAR", "old");
    ASSERT_EQ(0, ZY_set_variable("ZY_TEST_SET_VAR", "new value"));
    char* value = nullptr;
    ASSERT_EQ(0, ZY_translate_variable("ZY_TEST_SET_VAR", &value));
    EXPECT_STREQ("new value", value);
    EXPECT_STREQ("new value", ::getenv("ZY_TEST_SET_VAR"));  // what started programs inherit
    ASSERT_EQ(0, ZY_set_variable("ZY_TEST_SET_VAR", nullptr));
    ASSERT_EQ(0, ZY_translate_variable("ZY_TEST_SET_VAR", &value));
    EXPECT_EQ(nullptr, value);
    EXPECT_NE(0, ZY_set_variable(nullptr, "x"));
    EXPECT_NE(0, ZY_set_variable("", "x"));
    EXPECT_NE(0, ZY_set_variable("A=B", "x"));
}

class SessionFacts : public ZyTest {
protected:
    zytest::TempDir dir_{"zy_session"};
};

TEST_F(SessionFacts, CustomerDefaults) {
    std::string file = dir_.write("defaults.txt", "# customer defaults\nZY_Greeting: hello there\nZY_Count : 12\n");
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", file.c_str());
    char* value = reinterpret_cast<char*>(1);
    ASSERT_EQ(0, ZY_get_customer_default("ZY_Greeting", 0, &value));
    EXPECT_STREQ("hello there", value);
    ZY_free(value);
    ASSERT_EQ(0, ZY_get_customer_default("ZY_Count", 3, &value));
    EXPECT_STREQ("12", value);
    ZY_free(value);
    value = reinterpret_cast<char*>(1);
    EXPECT_EQ(1, ZY_get_customer_default("ZY_Missing", 0, &value));
    EXPECT_EQ(nullptr, value);
    EXPECT_EQ(1105004, ZY_get_customer_default(nullptr, 0, &value));
    EXPECT_EQ(1105006, ZY_get_customer_default("ZY_Count", 0, nullptr));
}

TEST(Session, CustomerDefaultBeforeInitialise) {
    char* value = reinterpret_cast<char*>(1);
    EXPECT_EQ(1105000, ZY_get_customer_default("ZY_Count", 0, &value));
    EXPECT_EQ(nullptr, value);
    bool active = true;
    EXPECT_EQ(1105000, ZY_is_qvmanager_active(&active));
    EXPECT_FALSE(active);
}

TEST_F(SessionFacts, ReleaseApplicationAndLog) {
    char* release = nullptr;
    ASSERT_EQ(0, ZY_get_release(&release));
    EXPECT_STREQ("V12.3", release);
    ZY_free(release);
    int application = -1;
    ASSERT_EQ(0, ZY_ask_application_module(&application));
    EXPECT_EQ(0, application);  // set by the external program's start-up
    char* log = nullptr;
    ASSERT_EQ(0, ZY_ask_syslog_filename(&log));
    EXPECT_EQ(ERROR_ask_system_log(), log);
    ZY_free(log);
    bool active = true;
    ASSERT_EQ(0, ZY_is_qvmanager_active(&active));
    EXPECT_FALSE(active);
    HOST_TEST_set_qvmanager_active(1);
    ASSERT_EQ(0, ZY_is_qvmanager_active(&active));
    EXPECT_TRUE(active);
    HOST_TEST_set_qvmanager_active(0);
    EXPECT_EQ(1105004, ZY_get_release(nullptr));
    EXPECT_EQ(1105004, ZY_ask_application_module(nullptr));
    EXPECT_EQ(1105004, ZY_ask_syslog_filename(nullptr));
}

TEST_F(SessionFacts, ProgramNameFollowsWhereTheProgramRuns) {
    struct Case {
        int env;
        int inside;
        bool session_told;
    } cases[] = {{1, 0, false}, {2, 1, true}};
    for (const Case& c : cases) {
        HOST_TEST_set_env(c.env);
        int inside = -1;
        zy3192(&inside);
        EXPECT_EQ(c.inside, inside);
        size_t before = HOST_TEST_session_events().size();
        ZY_MISC_set_program_name("renamed");
        EXPECT_STREQ("renamed", MACH_ask_program_name());
        auto events = HOST_TEST_session_events();
        bool told = std::find(events.begin() + static_cast<long>(before), events.end(), "SYS_set_program_name") !=
                    events.end();
        EXPECT_EQ(c.session_told, told);
    }
    HOST_TEST_set_env(1);
    zy3192(nullptr);
}

// --- Abort -------------------------------------------------------------------------

TEST_F(SessionFacts, AbortRequests) {
    bool requested = true;
    struct Step {
        const char* what;
        bool requested;
    };
    auto ask = [&] {
        EXPECT_EQ(0, ZY_ABORT_ask_flag_status(&requested));
        return requested;
    };
    EXPECT_FALSE(ask());
    HOST_TEST_request_abort();
    EXPECT_TRUE(ask());
    ASSERT_EQ(0, ZY_ABORT_clear_abort());
    EXPECT_FALSE(ask());
    // Disabled twice, enabled once: still disabled; the request shows at 0.
    ASSERT_EQ(0, ZY_ABORT_disable_abort());
    ASSERT_EQ(0, ZY_ABORT_disable_abort());
    HOST_TEST_request_abort();
    EXPECT_FALSE(ask());
    ASSERT_EQ(0, ZY_ABORT_enable_abort());
    EXPECT_FALSE(ask());
    ASSERT_EQ(0, ZY_ABORT_enable_abort());
    EXPECT_TRUE(ask());
    // More enables than disables: the level stays at 0.
    ASSERT_EQ(0, ZY_ABORT_enable_abort());
    EXPECT_EQ(0, HOST_TEST_abort_lock_level());
    ASSERT_EQ(0, ZY_ABORT_disable_abort());
    EXPECT_EQ(1, HOST_TEST_abort_lock_level());
    ASSERT_EQ(0, ZY_ABORT_enable_abort());
    EXPECT_EQ(1105004, ZY_ABORT_ask_flag_status(nullptr));
}

TEST(Session, AbortNeedsTheInterface) {
    bool r = false;
    EXPECT_EQ(1105000, ZY_ABORT_ask_flag_status(&r));
    EXPECT_EQ(1105000, ZY_ABORT_enable_abort());
    EXPECT_EQ(1105000, ZY_ABORT_disable_abort());
    EXPECT_EQ(1105000, ZY_ABORT_clear_abort());
}

// --- Web pages ---------------------------------------------------------------------

class Web : public SessionFacts {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        SessionFacts::TearDown();
    }
    zy_tag_t part() {
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(dir_.file("web part.prt").c_str(), ZY_PART_METRIC, &p));
        return p;
    }
};

TEST_F(Web, GoldenPage) {
    zy_tag_t p = part();
    ASSERT_EQ(0, ZY_PART_set_description(p, "<b>Tom & \"Jerry's\"</b>"));
    HOST_TEST_create_test_object(p, "a", 1, 1.0, "", 0);
    std::string tmpl = dir_.write("page.tmpl",
                                  "<h1>{{part name}}</h1>\n"
                                  "<p>{{ var 5 }} in {{var 6}}, from {{var 3}}</p>\n"
                                  "<p>{{part description}}: {{part objects}} objects, {{part units}}</p>\n"
                                  "{{! nothing of this }}{{open}}literal}}{{QVSPREADSHEET A1:B2}}{{var 9}}\n");
    std::string out = dir_.file("page.html");
    // A new part holds its standard furniture (views, layouts) besides the object.
    std::string objects = std::to_string(OM_ask_part_objects(p).size() - 1);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(0, ZY_WEB_author_html(tmpl.c_str(), out.c_str(), 0));
    EXPECT_EQ("QVSPREADSHEET command not available from Zyapi\n", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ("<h1>web part.prt</h1>\n"
              "<p>page.html in " + dir_.path() + ", from page.tmpl</p>\n"
              "<p>&lt;b&gt;Tom &amp; &quot;Jerry&#39;s&quot;&lt;/b&gt;: " + objects + " objects, metric</p>\n"
              "{{literal}}\n",
              read_file(out));
}

TEST_F(Web, OutputWithoutADirectoryIsInTheCurrentOne) {
    part();
    std::string tmpl = dir_.write("dir.tmpl", "[{{var 6}}|{{var 5}}|{{var 1}}]");
    char cwd[4096];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, ::chdir(dir_.path().c_str()));
    int rc = ZY_WEB_author_html(tmpl.c_str(), "here.html", 0);
    std::string page = read_file(dir_.file("here.html"));
    ASSERT_EQ(0, ::chdir(cwd));
    ASSERT_EQ(0, rc);
    EXPECT_EQ("[.|here.html|here.html]", page);
}

const char* nested_result(const char*);
int nested_code = -1;
const char* nested_result(const char*) {
    nested_code = ZY_WEB_author_html("a.tmpl", "b.html", 0);
    return "nested";
}

TEST_F(Web, CalledWhileTheAuthorRuns) {
    part();
    WEB_register_parser_function("ZYNEST", nested_result);
    std::string tmpl = dir_.write("n.tmpl", "{{ZYNEST}}");
    nested_code = -1;
    ASSERT_EQ(0, ZY_WEB_author_html(tmpl.c_str(), dir_.file("n.html").c_str(), 0));
    EXPECT_EQ(1105001, nested_code);
    EXPECT_EQ("nested", read_file(dir_.file("n.html")));
    EXPECT_FALSE(WEB_ask_recursion());
}

TEST_F(Web, Failures) {
    std::string tmpl = dir_.write("f.tmpl", "x");
    std::string out = dir_.file("f.html");
    EXPECT_EQ(1105012, ZY_WEB_author_html(tmpl.c_str(), out.c_str(), 0));  // no part
    EXPECT_EQ(1105012, ZY_WEB_write_to_file(out.c_str()));
    part();
    std::string long_name(264, 'n');
    struct Case {
        std::string tmpl, out;
        int option, code;
    } cases[] = {
        {"", out, 0, 1105004},
        {long_name, out, 0, 1105004},
        {tmpl, "", 0, 1105005},
        {tmpl, long_name, 0, 1105005},
        {dir_.file("missing.tmpl"), out, 0, 1020001},
        {dir_.path(), out, 0, 3555003},
        {tmpl, dir_.file("no/such/folder/f.html"), 0, 1020010},
        {tmpl, out, 7, 3555002},
        {dir_.write("bad.tmpl", "a {{part name"), out, 0, 3555001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, ZY_WEB_author_html(c.tmpl.c_str(), c.out.c_str(), c.option)) << c.tmpl << " " << c.out;
    EXPECT_EQ(1105004, ZY_WEB_author_html(nullptr, out.c_str(), 0));
    EXPECT_EQ(1105005, ZY_WEB_author_html(tmpl.c_str(), nullptr, 0));
    EXPECT_FALSE(std::ifstream(out).good());  // nothing half-written
    EXPECT_FALSE(WEB_ask_recursion());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(0, ZY_WEB_author_html(dir_.write("u.tmpl", "{{include other.tmpl}}").c_str(), out.c_str(), 1));
    std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, said.find("Unknown template directive {{include other.tmpl}}")) << said;
    EXPECT_NE(std::string::npos, said.find("Web page written to " + out)) << said;
    EXPECT_EQ("", read_file(out));
}

TEST_F(Web, WriteToFileWorksBeforeInitialise) {
    part();
    ASSERT_EQ(0, ZY_terminate());
    ASSERT_EQ(0, ZY_is_initialized());
    std::string out = dir_.file("own.html");
    EXPECT_EQ(0, ZY_WEB_write_to_file(out.c_str()));
    EXPECT_NE(std::string::npos, read_file(out).find("<h1>web part.prt</h1>"));
    EXPECT_NE(0, ZY_WEB_write_to_file(nullptr));
    // Back as the fixture expects it: interface open (ZY_initialize after a
    // closed session would give 1105002 to an external program).
    HOST_TEST_set_env(2);
    ASSERT_EQ(0, ZY_initialize());
}

// --- Search paths ------------------------------------------------------------------

class SearchPath : public SessionFacts {};

TEST_F(SearchPath, FromEnvironmentSplitOnColons) {
    HOST_TEST_setenv("ZY_TEST_PATH", "/a::/b/c:/d:");
    ZY_DIRPATH_id_t list = 0;
    ASSERT_EQ(0, ZY_DIRPATH_create_from_env("ZY_TEST_PATH", &list));
    EXPECT_EQ(3, ZY_DIRPATH_ask_dir_count(list));
    int count = 0;
    char** dirs = nullptr;
    ASSERT_EQ(0, ZY_DIRPATH_ask_dirs(list, &count, &dirs));
    ASSERT_EQ(3, count);
    EXPECT_STREQ("/a", dirs[0]);
    EXPECT_STREQ("/b/c", dirs[1]);
    EXPECT_STREQ("/d", dirs[2]);
    ZY_free_string_array(count, dirs);
    ZY_DIRPATH_id_t empty = 0;
    ASSERT_EQ(0, ZY_DIRPATH_create_from_env("ZY_TEST_NOT_SET_AT_ALL", &empty));
    EXPECT_NE(0u, empty);
    EXPECT_EQ(0, ZY_DIRPATH_ask_dir_count(empty));
}

TEST_F(SearchPath, FindFileInListOrder) {
    std::string one = dir_.path() + "/one", two = dir_.path() + "/two:colon", three = dir_.path() + "/three";
    for (const std::string& d : {one, two, three}) ASSERT_EQ(0, ::mkdir(d.c_str(), 0755));
    std::ofstream(two + "/f.txt") << "two";
    std::ofstream(three + "/f.txt") << "three";
    std::ofstream(three + "/g.txt") << "three";
    std::vector<char*> dirs = {const_cast<char*>(one.c_str()), const_cast<char*>(two.c_str())};
    ZY_DIRPATH_id_t list = 0, more = 0;
    ASSERT_EQ(0, ZY_DIRPATH_create_from_dirs(2, dirs.data(), &list));
    char* third[] = {const_cast<char*>(three.c_str())};
    ASSERT_EQ(0, ZY_DIRPATH_create_from_dirs(1, third, &more));
    ASSERT_EQ(0, ZY_DIRPATH_append(list, more));
    char* path = nullptr;
    ASSERT_EQ(0, ZY_DIRPATH_find_file(list, "f.txt", &path));
    EXPECT_EQ(two + "/f.txt", path);
    ZY_free(path);
    ASSERT_EQ(0, ZY_DIRPATH_find_file(list, "g.txt", &path));
    EXPECT_EQ(three + "/g.txt", path);
    ZY_free(path);
    EXPECT_EQ(3550004, ZY_DIRPATH_find_file(list, "none.txt", &path));
    EXPECT_EQ(nullptr, path);
    EXPECT_EQ(1020004, ZY_DIRPATH_find_file(list, "../one/f.txt", &path));
}

TEST_F(SearchPath, Cursor) {
    char* dirs[] = {const_cast<char*>("/x"), const_cast<char*>("/y")};
    ZY_DIRPATH_id_t list = 0;
    ASSERT_EQ(0, ZY_DIRPATH_create_from_dirs(2, dirs, &list));
    char* d = nullptr;
    EXPECT_EQ(-1, ZY_DIRPATH_ask_dir_index(list));
    EXPECT_EQ(3550002, ZY_DIRPATH_ask_curr_dir(list, &d));
    struct Step {
        int (*move)(ZY_DIRPATH_id_t, char**);
        int code;
        const char* dir;
        int index;
    } steps[] = {
        {ZY_DIRPATH_ask_next_dir, 0, "/x", 0}, {ZY_DIRPATH_ask_next_dir, 0, "/y", 1},
        {ZY_DIRPATH_ask_next_dir, 3550002, nullptr, 2}, {ZY_DIRPATH_ask_next_dir, 3550002, nullptr, 2},
        {ZY_DIRPATH_ask_prev_dir, 0, "/y", 1}, {ZY_DIRPATH_ask_curr_dir, 0, "/y", 1},
        {ZY_DIRPATH_ask_prev_dir, 0, "/x", 0}, {ZY_DIRPATH_ask_prev_dir, 3550002, nullptr, -1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(s.code, s.move(list, &d));
        if (s.dir) {
            EXPECT_STREQ(s.dir, d);
        } else {
            EXPECT_EQ(nullptr, d);
        }
        ZY_free(d);
        d = nullptr;
        EXPECT_EQ(s.index, ZY_DIRPATH_ask_dir_index(list));
    }
    ASSERT_EQ(0, ZY_DIRPATH_ask_next_dir(list, &d));
    ZY_free(d);
    ASSERT_EQ(0, ZY_DIRPATH_start_dir_iteration(list));
    EXPECT_EQ(-1, ZY_DIRPATH_ask_dir_index(list));
    ASSERT_EQ(0, ZY_DIRPATH_ask_nth_dir(list, 1, &d));
    EXPECT_STREQ("/y", d);
    ZY_free(d);
    EXPECT_EQ(3550003, ZY_DIRPATH_ask_nth_dir(list, 2, &d));
    EXPECT_EQ(3550003, ZY_DIRPATH_ask_nth_dir(list, -1, &d));
}

TEST_F(SearchPath, AppendAndUnknownLists) {
    HOST_TEST_setenv("ZY_TEST_PATH2", "/p:/q");
    ZY_DIRPATH_id_t list = 0;
    char* dirs[] = {const_cast<char*>("/o")};
    ASSERT_EQ(0, ZY_DIRPATH_create_from_dirs(1, dirs, &list));
    ASSERT_EQ(0, ZY_DIRPATH_append_from_env(list, "ZY_TEST_PATH2"));
    ASSERT_EQ(0, ZY_DIRPATH_append_from_dirs(list, 1, dirs));
    ASSERT_EQ(0, ZY_DIRPATH_append(list, list));
    EXPECT_EQ(8, ZY_DIRPATH_ask_dir_count(list));
    char* d = nullptr;
    EXPECT_EQ(3550001, ZY_DIRPATH_ask_dir_count(12345));
    EXPECT_EQ(3550001, ZY_DIRPATH_ask_next_dir(12345, &d));
    EXPECT_EQ(3550001, ZY_DIRPATH_append(list, 12345));
    EXPECT_EQ(8, ZY_DIRPATH_ask_dir_count(list));
}

TEST(SearchPathClosed, CountIsTheCodeWhenNotInitialised) { EXPECT_EQ(1105000, ZY_DIRPATH_ask_dir_count(1)); }

}  // namespace
}  // namespace zyt_session_test
