// Managed mode: the PDM session of an external program, the managed-mode
// frame, the forms of a managed part name, and managed parts kept in the
// PDM store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "managed_session.h"
#include "host/callback/callback.h"
#include "host/pdm/pdm.h"
#include "host/proc/proc.h"
#include "host/rtenv/rtenv.h"
#include "temp_dir.h"
#include "zy_misc.h"
#include "zy_part.h"
#include "zy_qvmgr.h"

namespace zyt_qvmgr_test {

namespace {

constexpr int kNotInitialised = 641049;
constexpr int kNotManaged = 641106;
constexpr int kRefused = 943001;

std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

bool has_event(const char* name) {
    for (const auto& e : HOST_TEST_session_events())
        if (e == name) return true;
    return false;
}

// The interface open, in managed mode without a store: the names' syntax
// works, no part file is resolved.
class ManagedNames : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        HOST_TEST_set_qvmanager_active(1);
    }
    void TearDown() override {
        HOST_TEST_set_qvmanager_active(0);
        ZyTest::TearDown();
    }
};

// An external program with a PDM session on a store in a temporary folder.
class ManagedSession : public zytest::ManagedSessionTest {};

struct NameRow {
    const char* number;
    const char* revision;
    const char* type;
    const char* file;
    const char* encoded;
    const char* cli;
};

TEST_F(ManagedNames, ComponentsEncodedAndCommandLineFormsRoundTrip) {
    const NameRow rows[] = {
        {"P100", "A", "", "", "zypdm|P100|A||", "P100;A"},
        {"P100", "B", "spec", "drawing 1", "zypdm|P100|B|spec|drawing 1", "P100;B;spec;drawing 1"},
        {"50%|;x", "r;1", "t|", "f%", "zypdm|50%25%7C%3Bx|r%3B1|t%7C|f%25", "50%25%7C%3Bx;r%3B1;t%7C;f%25"},
        {"../../etc", "..A", "a/b", "../f.prt", "zypdm|../../etc|..A|a/b|../f.prt", "../../etc;..A;a/b;../f.prt"},
        {"Zahnrad-\xc3\xa4", "01", "", "x", "zypdm|Zahnrad-\xc3\xa4|01||x", "Zahnrad-\xc3\xa4;01;;x"},
    };
    for (const NameRow& r : rows) {
        SCOPED_TRACE(r.encoded);
        char encoded[ZY_QVMGR_ENCODED_NAME_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_encode_part_filename(r.number, r.revision, r.type, r.file, encoded));
        EXPECT_STREQ(r.encoded, encoded);
        char n[ZY_QVMGR_COMPONENT_SIZE], v[ZY_QVMGR_COMPONENT_SIZE], t[ZY_QVMGR_COMPONENT_SIZE],
            f[ZY_QVMGR_COMPONENT_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_decode_part_filename(encoded, n, v, t, f));
        EXPECT_STREQ(r.number, n);
        EXPECT_STREQ(r.revision, v);
        EXPECT_STREQ(r.type, t);
        EXPECT_STREQ(r.file, f);
        char cli[ZY_QVMGR_CLI_NAME_SIZE];
        ASSERT_EQ(0, ZY_QVMGR_convert_name_to_cli(encoded, cli));
        EXPECT_STREQ(r.cli, cli);
        char* from_cli = nullptr;
        ASSERT_EQ(0, ZY_QVMGR_convert_name_from_cli(r.cli, &from_cli));
        EXPECT_STREQ(r.encoded, from_cli);
        ZY_free(from_cli);
        char* again = nullptr;
        ASSERT_EQ(0, ZY_QVMGR_convert_name_from_cli(r.encoded, &again)) << "an encoded name decodes to itself";
        EXPECT_STREQ(r.encoded, again);
        ZY_free(again);
        char* cli2 = nullptr;
        ASSERT_EQ(0, ZY_QVMGR_convert_file_name_to_cli(encoded, &cli2));
        EXPECT_STREQ(r.cli, cli2);
        ZY_free(cli2);
        ASSERT_EQ(0, ZY_QVMGR_decode_part_file_name(r.cli, n, v, t, f));
        EXPECT_STREQ(r.number, n);
        EXPECT_STREQ(r.file, f);
    }
    // A plain file name is no managed name: it decodes to itself.
    char* plain = nullptr;
    ASSERT_EQ(0, ZY_QVMGR_convert_name_from_cli("/tmp/plain.prt", &plain));
    EXPECT_STREQ("/tmp/plain.prt", plain);
    ZY_free(plain);
}

TEST_F(ManagedNames, LongestComponentsFitTheStatedBuffersExactly) {
    // Every byte escaped: each component takes three bytes a byte.
    std::string longest(ZY_QVMGR_COMPONENT_MAX, '|');
    std::vector<char> encoded(ZY_QVMGR_ENCODED_NAME_SIZE + 16, '#');
    ASSERT_EQ(0, ZY_QVMGR_encode_part_filename(longest.c_str(), longest.c_str(), longest.c_str(), longest.c_str(),
                                               encoded.data()));
    EXPECT_EQ(size_t(ZY_QVMGR_ENCODED_NAME_SIZE - 1), std::strlen(encoded.data()));
    EXPECT_EQ('#', encoded[ZY_QVMGR_ENCODED_NAME_SIZE]) << "nothing past the stated size";
    std::vector<char> cli(ZY_QVMGR_CLI_NAME_SIZE + 16, '#');
    ASSERT_EQ(0, ZY_QVMGR_convert_name_to_cli(encoded.data(), cli.data()));
    EXPECT_EQ(size_t(ZY_QVMGR_CLI_NAME_SIZE - 1), std::strlen(cli.data()));
    EXPECT_EQ('#', cli[ZY_QVMGR_CLI_NAME_SIZE]);
    std::vector<char> n(ZY_QVMGR_COMPONENT_SIZE + 8, '#'), v(n), t(n), f(n);
    ASSERT_EQ(0, ZY_QVMGR_decode_part_file_name(cli.data(), n.data(), v.data(), t.data(), f.data()));
    EXPECT_EQ(longest, n.data());
    EXPECT_EQ('#', n[ZY_QVMGR_COMPONENT_SIZE]);
    // One byte more is refused.
    std::string over(ZY_QVMGR_COMPONENT_MAX + 1, 'x');
    EXPECT_EQ(ZY_QVMGR_ERR_NAME_TOO_LONG, ZY_QVMGR_encode_part_filename(over.c_str(), "A", "", "", encoded.data()));
    std::string over_cli = over + ";A";
    char* out = nullptr;
    EXPECT_EQ(ZY_QVMGR_ERR_NAME_TOO_LONG, ZY_QVMGR_convert_name_from_cli(over_cli.c_str(), &out));
    EXPECT_EQ(nullptr, out);
    std::string whole(ZY_QVMGR_CLI_NAME_SIZE, ';');
    EXPECT_EQ(ZY_QVMGR_ERR_NAME_TOO_LONG, ZY_QVMGR_convert_name_from_cli(whole.c_str(), &out));
}

TEST_F(ManagedNames, BadNamesGetTheManagersCodeAndWriteNoBuffer) {
    struct Row {
        const char* name;  // command-line or encoded
        int code;
    } rows[] = {
        {";A", ZY_QVMGR_ERR_BAD_COMPONENT},          // empty number
        {"P1;", ZY_QVMGR_ERR_BAD_COMPONENT},         // empty revision
        {"..;A", ZY_QVMGR_ERR_BAD_COMPONENT},
        {"P1;.", ZY_QVMGR_ERR_BAD_COMPONENT},
        {"P1;A;x;..", ZY_QVMGR_ERR_BAD_COMPONENT},
        {"P\t1;A", ZY_QVMGR_ERR_BAD_COMPONENT},
        {"P%091;A", ZY_QVMGR_ERR_BAD_COMPONENT},     // an escaped control character
        {"P1;A;x", ZY_QVMGR_ERR_NOT_MANAGED_NAME},   // type without file
        {"P1;A;x;y;z", ZY_QVMGR_ERR_NOT_MANAGED_NAME},
        {"P%2;A", ZY_QVMGR_ERR_NOT_MANAGED_NAME},
        {"P%ZZ;A", ZY_QVMGR_ERR_NOT_MANAGED_NAME},
        {"zypdm|P1|A|", ZY_QVMGR_ERR_NOT_MANAGED_NAME},
        {"zypdm|P1|A|||", ZY_QVMGR_ERR_NOT_MANAGED_NAME},
        {"zypdm||A||", ZY_QVMGR_ERR_BAD_COMPONENT},
        {"zypdm|P1|A|\x7f|", ZY_QVMGR_ERR_BAD_COMPONENT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        char n[ZY_QVMGR_COMPONENT_SIZE] = "keep", v[ZY_QVMGR_COMPONENT_SIZE] = "keep",
             t[ZY_QVMGR_COMPONENT_SIZE] = "keep", f[ZY_QVMGR_COMPONENT_SIZE] = "keep";
        EXPECT_EQ(r.code, ZY_QVMGR_decode_part_filename(r.name, n, v, t, f));
        EXPECT_EQ(r.code, ZY_QVMGR_decode_part_file_name(r.name, n, v, t, f));
        for (const char* b : {n, v, t, f}) EXPECT_STREQ("keep", b);
        char* out = nullptr;
        EXPECT_EQ(r.code, ZY_QVMGR_convert_name_from_cli(r.name, &out));
        EXPECT_EQ(nullptr, out);
    }
    // A name the command-line check accepts but that is not encoded.
    char n[ZY_QVMGR_COMPONENT_SIZE] = "keep", v[8], t[8], f[8];
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_MANAGED_NAME, ZY_QVMGR_decode_part_filename("P1;A", n, v, t, f));
    EXPECT_STREQ("keep", n);
    char cli[ZY_QVMGR_CLI_NAME_SIZE] = "keep";
    EXPECT_EQ(ZY_QVMGR_ERR_NOT_MANAGED_NAME, ZY_QVMGR_convert_name_to_cli("P1;A", cli));
    EXPECT_STREQ("keep", cli);
    char encoded[ZY_QVMGR_ENCODED_NAME_SIZE];
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_encode_part_filename("P1", nullptr, "", "", encoded));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_convert_name_from_cli(nullptr, nullptr));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_convert_name_to_cli("zypdm|P1|A||", nullptr));
    EXPECT_EQ(ZY_QVMGR_ERR_NULL_ARGUMENT, ZY_QVMGR_decode_part_filename("zypdm|P1|A||", n, nullptr, t, f));
    EXPECT_EQ("A managed name component is empty, \".\" or \"..\", or holds a control character",
              fail_text(ZY_QVMGR_ERR_BAD_COMPONENT));
}

// Each name export with its frame: not initialised, not managed, and a
// failure of the manager (920001 is turned into 943001, other codes pass).
TEST(ManagedFrame, CodesByStateForEveryNameExport) {
    struct Export {
        const char* name;
        const char* service;  // the manager's operation it reaches
        int (*call)();
    };
    static char buf[ZY_QVMGR_ENCODED_NAME_SIZE];
    static char* out;
    const Export exports[] = {
        {"encode", "QVMGR_encode_part_filename",
         [] { return ZY_QVMGR_encode_part_filename("P1", "A", "", "", buf); }},
        {"decode", "QVMGR_decode_cli_part_file",
         [] { return ZY_QVMGR_decode_part_filename("zypdm|P1|A||", buf, buf, buf, buf); }},
        {"decode file name", "QVMGR_decode_part_filename",
         [] { return ZY_QVMGR_decode_part_file_name("P1;A", buf, buf, buf, buf); }},
        {"from cli", "QVMGR_decode_cli_part_file", [] { return ZY_QVMGR_convert_name_from_cli("P1;A", &out); }},
        {"to cli", "QVMGR_convert_name_to_cli", [] { return ZY_QVMGR_convert_name_to_cli("zypdm|P1|A||", buf); }},
        {"file name to cli", "QVMGR_convert_name_to_cli",
         [] { return ZY_QVMGR_convert_file_name_to_cli("zypdm|P1|A||", &out); }},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        out = reinterpret_cast<char*>(1);
        EXPECT_EQ(kNotInitialised, e.call());
        if (std::strcmp(e.name, "file name to cli") == 0) {
            EXPECT_EQ(nullptr, out) << "cleared first";
        }
        ASSERT_EQ(0, ZY_initialize());
        EXPECT_EQ(kNotManaged, e.call());
        HOST_TEST_set_qvmanager_active(1);
        for (int injected : {920001, ZY_QVMGR_ERR_STORE}) {
            HOST_TEST_fail_service(e.service, injected, 1);
            out = nullptr;
            EXPECT_EQ(injected == 920001 ? kRefused : injected, e.call());
            EXPECT_EQ(nullptr, out);
        }
        EXPECT_EQ(0, e.call());
        if (out) ZY_free(out);
        out = nullptr;
        HOST_TEST_clear_faults();
        HOST_TEST_set_qvmanager_active(0);
        ASSERT_EQ(0, ZY_terminate());
        HOST_TEST_reset();
    }
    EXPECT_EQ("The PDM manager refused the request", fail_text(kRefused));
}

TEST(ManagedSessionStart, InternalProgramOpensNoSession) {
    zytest::TempDir store{"zy_pdm"};
    HOST_TEST_setenv("ZYHOST_PDM_STORE", store.path().c_str());
    HOST_TEST_setenv("VRAX_REPLACE_INIT_APPLICATION", "app");
    HOST_TEST_set_env(RTENV_interactive);
    ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    EXPECT_STREQ("", ENV_translate_variable("VRAX_REPLACE_INIT_APPLICATION"));
    EXPECT_STREQ("", ENV_translate_variable("APISERVER_PID"));
    EXPECT_FALSE(QVMGR__session_open());
    EXPECT_FALSE(QVMGR__required()) << "no PDM manager call";
    EXPECT_TRUE(entries(store.path()).empty());
    int ran = 0;
    void* reg = CALLBACK_add_function(
        CALLBACK_ask_reason("VRAX: terminate"), [](int, const void*, void* n) { ++*static_cast<int*>(n); }, &ran);
    EXPECT_EQ(0, ZY_QVMGR_terminate());
    EXPECT_EQ(0, ran) << "an internal program runs no terminate callbacks";
    EXPECT_EQ(0, ZY_is_initialized());
    CALLBACK_remove_function(reg);
    HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
}

TEST(ManagedSessionStart, ExternalProgramOpensAndClosesTheStore) {
    zytest::TempDir store{"zy_pdm"};
    HOST_TEST_setenv("ZYHOST_PDM_STORE", (store.path() + "/").c_str());
    const char* argv[] = {"prog", "-pdm_user=someone", "job"};
    ASSERT_EQ(0, ZY_QVMGR_initialize(3, const_cast<char**>(argv)));
    EXPECT_TRUE(QVMGR__session_open());
    EXPECT_TRUE(QVMGR__required());
    EXPECT_FALSE(QVMGR__interactive());
    EXPECT_STREQ("job", ARG_get_argument(1));
    bool active = false;
    ASSERT_EQ(0, ZY_is_qvmanager_active(&active));
    EXPECT_TRUE(active);
    EXPECT_EQ((std::set<std::string>{"parts", "pdm.db"}), entries(store.path()));
    int ran = 0;
    void* reg = CALLBACK_add_function(
        CALLBACK_ask_reason("VRAX: terminate"), [](int, const void*, void* n) { ++*static_cast<int*>(n); }, &ran);
    // Nested: the inner terminate closes the session, the outer the interface.
    ASSERT_EQ(0, ZY_initialize());
    EXPECT_EQ(0, ZY_QVMGR_terminate());
    EXPECT_EQ(1, ran);
    EXPECT_FALSE(QVMGR__session_open());
    EXPECT_EQ(1, ZY_is_initialized());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
    CALLBACK_remove_function(reg);
    HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
}

TEST(ManagedSessionStart, FailingStartReturnsItsValueAndLeavesTheInterfaceOpen) {
    zytest::TempDir d{"zy_pdm"};
    std::string file = d.write("plain", "text");
    std::string foreign = d.file("foreign");
    std::filesystem::create_directory(foreign);
    d.write("foreign/pdm.db", "not a database at all, but long enough to be looked at by SQLite's reader ....");
    std::string other_db = d.file("other");
    std::filesystem::create_directory(other_db);
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open((other_db + "/pdm.db").c_str(), &db));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr));
    sqlite3_close(db);
    struct Row {
        const char* label;
        const char* setting;
        int value;
    } rows[] = {
        {"unset", nullptr, REPLACE_not_configured},
        {"relative", "store", REPLACE_not_configured},
        {"missing folder", "/nonexistent/zy_pdm_store", REPLACE_store_unavailable},
        {"a file", file.c_str(), REPLACE_store_unavailable},
        {"not a database", foreign.c_str(), REPLACE_store_refused},
        {"another database", other_db.c_str(), REPLACE_store_refused},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", r.setting);
        EXPECT_EQ(r.value, ZY_QVMGR_initialize(0, nullptr));
        EXPECT_EQ(1, ZY_is_initialized()) << "initialised all the same";
        EXPECT_TRUE(has_event("QVMGR_quit_session"));
        bool active = true;
        EXPECT_EQ(0, ZY_is_qvmanager_active(&active));
        EXPECT_FALSE(active);
        EXPECT_EQ(0, ZY_QVMGR_terminate());
        EXPECT_EQ(0, ZY_is_initialized());
        HOST_TEST_reset();
    }
    EXPECT_EQ((std::set<std::string>{"pdm.db"}), entries(foreign)) << "a foreign store is not changed";
    HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
}

TEST(ManagedSessionStart, HostFailureInStartIsCaughtAtTheEdge) {
    zytest::TempDir store{"zy_pdm"};
    HOST_TEST_setenv("ZYHOST_PDM_STORE", store.path().c_str());
    HOST_TEST_fail_service("QVMGR_initialise", 920001, 1);
    EXPECT_EQ(920001, ZY_QVMGR_initialize(0, nullptr));
    HOST_TEST_fail_service("QVMGR_terminate", 943104, 1);
    EXPECT_EQ(943104, ZY_QVMGR_terminate());
    EXPECT_EQ(0, ZY_terminate());
    EXPECT_EQ(0, ZY_is_initialized());
    HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
}

TEST_F(ManagedSession, ManagedPartRoundTripsByCommandLineName) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("P100;A", ZY_PART_METRIC, &part));
    HOST_TEST_create_test_object(part, "gear", 7, 2.5, "spur", 0);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ((std::set<std::string>{"1.prt"}), entries(store_ + "/parts")) << "the file is named by its store id";
    EXPECT_EQ((std::set<std::string>{"store"}), entries(root_.path()));
    EXPECT_EQ(1020003, ZY_PART_new("P100;A", ZY_PART_METRIC, &part));
    // Reopened in a new session (the interface kept open), by either form.
    ASSERT_EQ(0, ZY_initialize());
    ASSERT_EQ(0, ZY_QVMGR_terminate());
    EXPECT_FALSE(QVMGR__session_open());
    ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    ASSERT_EQ(0, ZY_terminate());
    for (const char* name : {"P100;A", "zypdm|P100|A||"}) {
        SCOPED_TRACE(name);
        ZY_PART_load_status_s ls;
        zy_tag_t again = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_open(name, &again, &ls));
        ZY_PART_free_load_status(&ls);
        auto objects = HOST_TEST_part_objects(again);
        ASSERT_EQ(1u, objects.size());
        HOST_TEST_object_s o;
        ASSERT_TRUE(HOST_TEST_ask_test_object(objects[0], &o));
        EXPECT_EQ("gear", o.name);
        EXPECT_EQ(7, o.count);
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    ZY_PART_load_status_s ls;
    zy_tag_t none = NULL_TAG;
    EXPECT_NE(0, ZY_PART_open("P100;B", &none, &ls)) << "no such revision in the store";
    ZY_PART_free_load_status(&ls);
    EXPECT_EQ(NULL_TAG, none);
}

TEST_F(ManagedSession, NamesThatLookLikePathsStayInTheStore) {
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new("../../escape;A;spec;../../../escape.prt", ZY_PART_METRIC, &part));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_save_as("/tmp;B;x;/tmp/zy_pdm_escape.prt"));
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ((std::set<std::string>{"1.prt", "2.prt"}), entries(store_ + "/parts"));
    EXPECT_EQ((std::set<std::string>{"store"}), entries(root_.path()));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zy_pdm_escape.prt"));
    part = NULL_TAG;
    EXPECT_EQ(ZY_QVMGR_ERR_BAD_COMPONENT, ZY_PART_new("..;A", ZY_PART_METRIC, &part));
    EXPECT_EQ(NULL_TAG, part);
}

// --- Several programs on one store ---------------------------------------------

// Runs body(k) for k = 0..n-1, each in a child process of its own; all start
// together.  Each one's exit value, -1 for one that did not exit.
std::vector<int> run_together(int n, const std::function<int(int)>& body) {
    int go[2];
    if (::pipe(go) != 0) return {};
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (int k = 0; k < n; ++k) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            while (::read(go[0], &c, 1) < 0 && errno == EINTR) {
            }
            std::fflush(nullptr);
            ::_exit(body(k));
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);  // the children read the end: all go
    std::vector<int> values;
    for (pid_t pid : children) {
        int status = 0;
        while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        values.push_back(pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return values;
}

// Programs that make the same managed parts at the same time: each part is
// made by one of them, the others are told that it exists (1020003, at the
// new or at the first save), and no program's part is lost.
TEST(ManagedStoreShared, ProgramsMakingTheSamePartsMakeEachOnce) {
    constexpr int kNames = 50;
    for (int programs : {2, 4}) {
        SCOPED_TRACE(std::to_string(programs) + " programs");
        zytest::TempDir root{"zy_pdm"};
        std::string store = root.file("store");
        std::filesystem::create_directory(store);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        std::vector<int> values = run_together(programs, [&](int k) {
            if (ZY_QVMGR_initialize(0, nullptr) != 0) return 10;
            std::ofstream made(root.file("made-" + std::to_string(k)));
            for (int i = 0; i < kNames; ++i) {
                std::string name = "SAME-" + std::to_string(i) + ";A";
                zy_tag_t part = NULL_TAG;
                int rc = ZY_PART_new(name.c_str(), ZY_PART_METRIC, &part);
                if (rc == 1020003) continue;
                if (rc != 0) return 11;
                if (ZY_PART_set_description(part, ("made by " + std::to_string(k)).c_str()) != 0) return 12;
                rc = ZY_PART_save();
                if (rc == 0) made << i << std::endl;
                else if (rc != 1020003) return 13;
                if (ZY_PART_close_all() != 0) return 14;
            }
            return ZY_QVMGR_terminate() == 0 ? 0 : 15;
        });
        EXPECT_EQ(std::vector<int>(programs, 0), values);
        std::map<int, int> maker;  // name -> the program that made it
        for (int k = 0; k < programs; ++k) {
            std::ifstream made(root.file("made-" + std::to_string(k)));
            for (int i; made >> i;) EXPECT_TRUE(maker.emplace(i, k).second) << "SAME-" << i << " made twice";
        }
        EXPECT_EQ(size_t(kNames), maker.size());
        EXPECT_EQ(size_t(kNames), entries(store + "/parts").size());
        // Each part holds what its maker gave it.
        ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
        for (const auto& [i, k] : maker) {
            std::string name = "SAME-" + std::to_string(i) + ";A";
            ZY_PART_load_status_s ls;
            zy_tag_t part = NULL_TAG;
            ASSERT_EQ(0, ZY_PART_open(name.c_str(), &part, &ls)) << name;
            ZY_PART_free_load_status(&ls);
            char* description = nullptr;
            ASSERT_EQ(0, ZY_PART_ask_description(part, &description));
            EXPECT_EQ("made by " + std::to_string(k), description) << name;
            ZY_free(description);
            ASSERT_EQ(0, ZY_PART_close_all());
        }
        EXPECT_EQ(0, ZY_QVMGR_terminate());
        HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
        HOST_TEST_reset();  // the next programs start as new ones
    }
}

// Programs that start on a new store at the same time all open it: one of
// them makes it, the others find it made.
TEST(ManagedStoreShared, ProgramsStartingOnANewStoreTogetherAllOpenIt) {
    constexpr int kPrograms = 4, kRounds = 30;
    zytest::TempDir root{"zy_pdm"};
    for (int round = 0; round < kRounds; ++round) {
        std::string store = root.file("store" + std::to_string(round));
        std::filesystem::create_directory(store);
        HOST_TEST_setenv("ZYHOST_PDM_STORE", store.c_str());
        std::vector<int> values = run_together(kPrograms, [](int) {
            int rc = ZY_QVMGR_initialize(0, nullptr);
            ZY_QVMGR_terminate();
            return rc;
        });
        EXPECT_EQ(std::vector<int>(kPrograms, 0), values) << "round " << round;
    }
    // The last store is a store like any other.
    ASSERT_EQ(0, ZY_QVMGR_initialize(0, nullptr));
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(0, ZY_PART_new("P1;A", ZY_PART_METRIC, &part));
    EXPECT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(0, ZY_QVMGR_terminate());
    HOST_TEST_setenv("ZYHOST_PDM_STORE", nullptr);
}

TEST(ManagedParts, ManagedNameWithoutAStoreIsRefused) {
    ASSERT_EQ(0, ZY_initialize());
    HOST_TEST_set_qvmanager_active(1);
    zy_tag_t part = NULL_TAG;
    EXPECT_EQ(ZY_QVMGR_ERR_NO_STORE, ZY_PART_new("P1;A", ZY_PART_METRIC, &part));
    HOST_TEST_set_qvmanager_active(0);
    EXPECT_EQ(0, ZY_terminate());
}

}  // namespace
}  // namespace zyt_qvmgr_test
