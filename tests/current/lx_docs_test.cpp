// The function documentation generator: the text files it writes (their
// exact content), their names and folders, its log lines, the documentation
// program it starts (arguments and working directory), what a run over a
// tree leaves behind, and one function's parsed documentation.
//
// Environment variables are set as the host sees them (HOST_TEST_setenv);
// the host's reset after every case takes those settings back.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/kbl/kbl.h"
#include "lx_support.h"
#include "temp_dir.h"
#include "trace_capture.h"

namespace zyt_lx_docs_test {

namespace {

namespace fs = std::filesystem;
using zytest::TempDir;

constexpr int kNoOutput = 1020010;

// Three documented functions of one class file: a sectioned comment, a
// plain comment, none.
const char* const kShapes = R"(
/// Description: The area of a rectangle.
/// Input Arguments:
///   w  the width
///   h  the height
/// Returns:
///   w times h
/// See Also:
///   perimeter
function number area(w, h) = w * h;

/// The length around a rectangle.
function number perimeter(w, h) = 2 * (w + h);

function Number half(x) = x / 2;
)";

class DocsTest : public lxtest::LxPartTest {
protected:
    void SetUp() override {
        LxPartTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        out_ = dir_.path() + "/out";
        fs::create_directories(out_);
        HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", out_.c_str());
        HOST_TEST_setenv("VRAX_TMP_DIR", nullptr);
        HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", nullptr);
        HOST_TEST_kbl_hide_builtin_docs(1);
    }

    // A run of all functions with its log.
    // The run's log without the lines of the knowledge module's own calls
    // (the scratch part's model).
    static std::string run_lines(const std::string& log) {
        std::string out;
        size_t at = 0;
        while (at < log.size()) {
            size_t end = log.find('\n', at);
            end = end == std::string::npos ? log.size() : end + 1;
            std::string line = log.substr(at, end - at);
            if (line != "pre ZY_LX_init_part\n" && line != "ZY_LX_init_part\n") out += line;
            at = end;
        }
        return out;
    }
    std::string all_funcs(int want = 0) {
        int rc = -1;
        std::string log = lxtest::log_of([&] { rc = ZY_LX_parse_all_funcs_for_docs(); });
        EXPECT_EQ(want, rc) << log;
        return run_lines(log);
    }
    std::string funcs_in_dir(const std::string& dir, const char* pages, int want = 0) {
        int rc = -1;
        std::string log = lxtest::log_of([&] { rc = ZY_LX_parse_funcs_in_dir_for_docs(dir.c_str(), pages); });
        EXPECT_EQ(want, rc) << log;
        return run_lines(log);
    }
    static void write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path) { return TempDir::read(path); }
    static bool exists(const std::string& path) { return fs::exists(path); }

    // A program that records its working directory, its arguments and the
    // text files below its working directory, one per line, into `record`.
    std::string recorder(const std::string& record) {
        std::string script = dir_.path() + "/record.sh";
        write(script, "#!/bin/sh\n{ echo \"cwd=$(pwd)\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done;\n"
                      "  find . -name '*.txt' | sort | sed 's/^/file=/'; } >> '" +
                          record + "'\n");
        ::chmod(script.c_str(), 0755);
        return script;
    }

    std::string out_;
};

// The text file of a function with every part of the layout.
std::string text_file(const std::string& description_block, const std::string& inputs, const std::string& returns,
                      const std::string& see_also, const std::string& declaration) {
    return "#+\n" + description_block + "\n\nInput Arguments:\n" + inputs + "\n\nReturns:\n" + returns +
           "\n\nSee Also:\n" + see_also + "\n#-\n" + declaration + "\n";
}

TEST_F(DocsTest, ThreeFunctionsGiveTheirTextFilesAndProgress) {
    class_file("shapes", kShapes);
    std::string log = all_funcs();
    std::string dir = out_ + "/func_dir/shapes/";
    EXPECT_EQ(text_file("\nDescription:\nThe area of a rectangle.", "w  the width\nh  the height", "w times h",
                        "perimeter", "number area(w, h)"),
              read(dir + "area.txt"));
    EXPECT_EQ(text_file("\nDescription:\nThe length around a rectangle.", " ", " ", " ", "number perimeter(w, h)"),
              read(dir + "perimeter.txt"));
    EXPECT_EQ(text_file("\nDescription:\n ", " ", " ", " ", "Number half(x)"), read(dir + "half.txt"));
    EXPECT_EQ(
        "ZY_LX_parse_all_funcs_for_docs: processing  0 of 3 [ 0 percent ]\n"
        "ZY_LX_parse_all_funcs_for_docs: processing  1 of 3 [ 33 percent ]\n"
        "ZY_LX_parse_all_funcs_for_docs: processing  2 of 3 [ 66 percent ]\n"
        "\nZY_LX_parse_all_funcs_for_docs: completed\n",
        log);
    // The run's scratch part is gone; the case's part is still there.
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    EXPECT_EQ(part_, ZY_PART_ask_display_part());
}

// How the description block is written: a plain comment takes the
// parsed description's place, with the heading unless it says
// "Description" itself.
TEST_F(DocsTest, TheDescriptionBlockFollowsTheComment) {
    struct Row {
        const char* function;
        const char* comment;
        const char* block;
    } rows[] = {
        {"plain", "/// Sums the list.\n", "\nDescription:\nSums the list."},
        {"worded", "/// Description - sums the list.\n", "Description - sums the list."},
        {"worded_later", "/// Sums the list.\n/// (Description kept short.)\n",
         "Sums the list.\n(Description kept short.)"},
        {"headed", "/// Description:\n/// Sums the list.\n", "\nDescription:\nSums the list."},
        {"heading_case", "/// description: sums.\n/// RETURNS: a number\n", "\nDescription:\nsums."},
        {"returns_only", "/// Returns: a number\n", "\nDescription:\n "},
        {"none", "", "\nDescription:\n "},
    };
    std::string text;
    for (const Row& r : rows) text += std::string(r.comment) + "function number " + r.function + "(l) = 1;\n";
    class_file("lists", text);
    all_funcs();
    for (const Row& r : rows) {
        std::string file = read(out_ + "/func_dir/lists/" + r.function + ".txt");
        std::string block = file.substr(3, file.find("\n\nInput Arguments:") - 3);
        EXPECT_EQ(r.block, block) << r.function;
    }
    EXPECT_NE(std::string::npos, read(out_ + "/func_dir/lists/heading_case.txt").find("\nReturns:\na number\n"));
}

// "%" and "?" in function names: the engine calls them, and their files are
// named with "X" and "_"; a name already taken gets the suffix 1 in the
// output directory itself.
TEST_F(DocsTest, PercentAndQuestionMarkNamesAndTheCollisionSuffix) {
    class_file("ratios", "function number %ratio(x) = x / 4;\n"
                         "function number Xratio(x) = x / 8;\n"
                         "function boolean positive?(x) = x > 0;\n"
                         "class ratios { number r = %ratio(8) + Xratio(16); boolean p = positive?(2);\n"
                         "  integer m = 17 %5; }\n");
    // The engine side: where a value is expected "%" starts a name; after
    // a value it is the remainder.
    ASSERT_EQ(0, ZY_LX_create_rule_no_update(nullptr, "rr", "child", "ratios", nullptr));
    EXPECT_EQ("4.0", eval("Root:rr:r"));
    EXPECT_EQ("true", eval("Root:rr:p"));
    EXPECT_EQ("2", eval("Root:rr:m"));
    for (const char* bad : {"%ratio", "positive?", "x? + 1"})
        EXPECT_EQ(3270070, root_rule("bad", "number", bad)) << bad;

    all_funcs();
    std::string dir = out_ + "/func_dir/ratios/";
    EXPECT_EQ(text_file("\nDescription:\n ", " ", " ", " ", "number %ratio(x)"), read(dir + "Xratio.txt"));
    EXPECT_EQ(text_file("\nDescription:\n ", " ", " ", " ", "number Xratio(x)"), read(out_ + "/Xratio1.txt"));
    EXPECT_FALSE(exists(dir + "Xratio1.txt"));
    EXPECT_EQ(text_file("\nDescription:\n ", " ", " ", " ", "boolean positive?(x)"), read(dir + "positive_.txt"));
}

// After 100 taken suffixes the function is skipped and logged; no file is
// written over.
TEST_F(DocsTest, AFunctionWhoseNamesAreAllTakenIsSkipped) {
    class_file("one", "function number one() = 1;\nfunction number two() = 2;\n");
    write(out_ + "/func_dir/one/one.txt", "old");
    for (int k = 1; k <= 100; ++k) write(out_ + "/one" + std::to_string(k) + ".txt", "old");
    std::string log = all_funcs();
    EXPECT_NE(std::string::npos, log.find("[ one ]: the names up to [ one100.txt ] are taken: skipped")) << log;
    EXPECT_EQ("old", read(out_ + "/func_dir/one/one.txt"));
    EXPECT_EQ("old", read(out_ + "/one100.txt"));
    EXPECT_FALSE(exists(out_ + "/one101.txt"));
    EXPECT_TRUE(exists(out_ + "/func_dir/one/two.txt"));
}

// The documentation program gets its command line's words verbatim (no
// shell: quotes, ';' and "$(...)" are text), then its directory, and runs
// there; the host keeps its own working directory.
TEST_F(DocsTest, TheProgramRunsWithItsWordsInItsDirectory) {
    class_file("shapes", kShapes);
    std::string record = dir_.path() + "/record.txt";
    std::string marker = dir_.path() + "/pwned";
    std::string line = recorder(record) + "  \"two words\" a;b $(touch " + marker + ")";
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", line.c_str());
    std::string cwd = fs::current_path().string();
    std::string log = all_funcs();
    std::string w = out_ + "/func_dir";
    EXPECT_EQ("cwd=" + w +
                  "\narg=\"two\narg=words\"\narg=a;b\narg=$(touch\narg=" + marker + ")\narg=" + w +
                  "\nfile=./shapes/area.txt\nfile=./shapes/half.txt\nfile=./shapes/perimeter.txt\n",
              read(record));
    EXPECT_FALSE(exists(marker));
    EXPECT_EQ(cwd, fs::current_path().string());
    EXPECT_NE(std::string::npos,
              log.find("ZY_LX_parse_all_funcs_for_docs: executing [ " + line + " ] of output directory [ " + w +
                       " ]\n" + "\nZY_LX_parse_all_funcs_for_docs: completed\n"))
        << log;
}

// A relative output directory and a relative program name are taken from
// the host's directory: the program, started in W, is found, and gets W
// as an absolute name equal to its working directory.
TEST_F(DocsTest, RelativeSettingsAreTakenFromTheHostsDirectory) {
    class_file("shapes", kShapes);
    std::string record = dir_.path() + "/record.txt";
    std::string cwd = fs::current_path().string();
    std::string program = fs::relative(recorder(record), cwd).string();
    std::string output = fs::relative(out_, cwd).string();
    ASSERT_NE('/', program[0]);
    ASSERT_NE('/', output[0]);
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", program.c_str());
    HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", output.c_str());
    all_funcs();
    std::string w = out_ + "/func_dir";
    EXPECT_EQ("cwd=" + w + "\narg=" + w +
                  "\nfile=./shapes/area.txt\nfile=./shapes/half.txt\nfile=./shapes/perimeter.txt\n",
              read(record));
    EXPECT_EQ(cwd, fs::current_path().string());
}

// A program that cannot be started changes nothing of the run.
TEST_F(DocsTest, AMissingProgramLeavesTheRunGoingOn) {
    class_file("shapes", kShapes);
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", "/nonexistent/docs_program --all");
    std::string log = all_funcs();
    EXPECT_TRUE(exists(out_ + "/func_dir/shapes/half.txt"));
    EXPECT_NE(std::string::npos, log.find("executing [ /nonexistent/docs_program --all ]")) << log;
    EXPECT_NE(std::string::npos, log.find("completed")) << log;
}

TEST_F(DocsTest, TheTemporaryDirectoryStandsInForTheOutputDirectory) {
    class_file("shapes", kShapes);
    std::string tmp = dir_.path() + "/tmp";
    fs::create_directories(tmp);
    HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", nullptr);
    HOST_TEST_setenv("VRAX_TMP_DIR", tmp.c_str());
    all_funcs();
    EXPECT_TRUE(exists(tmp + "/func_dir/shapes/area.txt"));
    EXPECT_FALSE(exists(out_ + "/func_dir"));
}

// Neither variable set: nothing is written and nothing started (the output
// would go to "/").
TEST_F(DocsTest, WithoutAnOutputDirectoryNothingIsWritten) {
    class_file("shapes", kShapes);
    std::string record = dir_.path() + "/record.txt";
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", recorder(record).c_str());
    HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", nullptr);
    std::string log = all_funcs(kNoOutput);
    EXPECT_NE(std::string::npos, log.find("neither VRAX_FUNCTION_OUTPUT_DIR nor VRAX_TMP_DIR is set")) << log;
    log = funcs_in_dir(classes_, nullptr, kNoOutput);
    EXPECT_NE(std::string::npos, log.find("nothing written")) << log;
    EXPECT_FALSE(exists(record));
    EXPECT_FALSE(exists("/func_dir"));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
}

// A tree: every directory with a class file is documented in its turn (its
// page folder made, its text files written, the program run on the output
// directory, which sees them); at the end the run removes the text files
// and folders it made, and only those.
TEST_F(DocsTest, ATreeRunLeavesTheOutputDirectoryAndItsPagesAsTheyWere) {
    std::string tree = dir_.path() + "/tree";
    write(tree + "/geometry/shapes.dfa", kShapes);
    write(tree + "/geometry/baselib/more/extra.dfa", "/// Returns: one\nfunction number one() = 1;\n");
    write(tree + "/empty/readme.txt", "no class files");
    write(out_ + "/old.txt", "older");
    write(out_ + "/pages/htmldir/tree/geometry/index.html", "kept");
    std::string record = dir_.path() + "/record.txt";
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", recorder(record).c_str());

    std::string log = funcs_in_dir(tree, "pages");
    EXPECT_EQ("", log);
    EXPECT_EQ("cwd=" + out_ + "\narg=" + out_ + "/" +
                  "\nfile=./func_dir/shapes/area.txt\nfile=./func_dir/shapes/half.txt"
                  "\nfile=./func_dir/shapes/perimeter.txt\nfile=./old.txt\n"
                  "cwd=" + out_ + "\narg=" + out_ + "/" +
                  "\nfile=./func_dir/extra/one.txt\nfile=./func_dir/shapes/area.txt"
                  "\nfile=./func_dir/shapes/half.txt\nfile=./func_dir/shapes/perimeter.txt\nfile=./old.txt\n",
              read(record));
    // Library folder words leave the page paths.
    EXPECT_TRUE(fs::is_directory(out_ + "/pages/htmldir/tree/geometry/more"));
    EXPECT_FALSE(exists(out_ + "/pages/htmldir/tree/geometry/baselib"));
    EXPECT_FALSE(exists(out_ + "/pages/htmldir/tree/empty"));
    EXPECT_EQ("kept", read(out_ + "/pages/htmldir/tree/geometry/index.html"));
    EXPECT_EQ("older", read(out_ + "/old.txt"));
    EXPECT_FALSE(exists(out_ + "/func_dir"));
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(out_)) left.push_back(e.path().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ((std::vector<std::string>{out_ + "/old.txt", out_ + "/pages", out_ + "/pages/htmldir",
                                        out_ + "/pages/htmldir/tree", out_ + "/pages/htmldir/tree/geometry",
                                        out_ + "/pages/htmldir/tree/geometry/index.html",
                                        out_ + "/pages/htmldir/tree/geometry/more"}),
              left);
    EXPECT_TRUE(exists(tree + "/geometry/shapes.dfa"));
}

// A library folder word leaves an output path only as a whole folder name:
// a folder whose name merely starts with one is where the files go.
struct LibraryWordRow {
    const char* setting;  // the output setting below the case's folder
    const char* folder;   // where the text files go
};
class DocsLibraryWords : public DocsTest, public ::testing::WithParamInterface<LibraryWordRow> {};
TEST_P(DocsLibraryWords, LeaveOnlyAsWholeFolderNames) {
    class_file("shapes", kShapes);
    std::string setting = dir_.path() + "/o" + GetParam().setting;
    fs::create_directories(setting);
    HOST_TEST_setenv("VRAX_FUNCTION_OUTPUT_DIR", setting.c_str());
    all_funcs();
    EXPECT_TRUE(exists(dir_.path() + "/o" + GetParam().folder + "/func_dir/shapes/area.txt"));
    std::vector<std::string> top;
    for (const auto& e : fs::directory_iterator(dir_.path())) top.push_back(e.path().filename().string());
    EXPECT_EQ(0, std::count(top.begin(), top.end(), "os")) << "no sibling folder";
}
INSTANTIATE_TEST_SUITE_P(Settings, DocsLibraryWords,
                         ::testing::Values(LibraryWordRow{"/hostlibs", "/hostlibs"},
                                           LibraryWordRow{"/funclibrary", "/funclibrary"},
                                           LibraryWordRow{"/docs/baselib", "/docs"},
                                           LibraryWordRow{"/kernlib/docs", "/docs"},
                                           LibraryWordRow{"/odbclib", ""}));

// A page subdirectory naming a parent folder is refused: the run would make
// folders outside its output setting.
TEST_F(DocsTest, APageSubdirectoryNamingAParentIsRefused) {
    std::string tree = dir_.path() + "/tree";
    write(tree + "/baselibs/shapes.dfa", kShapes);
    // Each would reach the case's folder, above the output setting.
    for (const char* pages : {"../escape", "a/../../escape", ".."}) {
        std::string log = funcs_in_dir(tree, pages, 1105005);
        EXPECT_NE(std::string::npos, log.find("is refused")) << log;
    }
    EXPECT_FALSE(exists(dir_.path() + "/escape"));
    EXPECT_FALSE(exists(dir_.path() + "/htmldir"));
    EXPECT_FALSE(exists(out_ + "/a"));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
    // A name that only starts with ".." is a folder like another; a folder
    // whose name starts with a library word keeps it in the page path.
    funcs_in_dir(tree, "..pages");
    EXPECT_TRUE(fs::is_directory(out_ + "/..pages/htmldir/tree/baselibs"));
}

// A directory holds a class file when an entry's first ".dfa" ends its name.
TEST_F(DocsTest, ClassFilesAreNamedWithDfaAtTheirEnd) {
    struct Row {
        const char* name;
        bool counts;
    } rows[] = {
        {"plain.dfa", true},      {"a.dfa.dfa", false}, {"a.dfa.txt", false},
        {"a.dfax", false},        {"adfa", false},      {"two.words.dfa", true},
    };
    std::string tree = dir_.path() + "/tree";
    for (size_t k = 0; k < sizeof rows / sizeof rows[0]; ++k)
        write(tree + "/d" + std::to_string(k) + "/" + rows[k].name, "function number f" + std::to_string(k) + "() = 1;\n");
    funcs_in_dir(tree, nullptr);
    for (size_t k = 0; k < sizeof rows / sizeof rows[0]; ++k)
        EXPECT_EQ(rows[k].counts, fs::is_directory(out_ + "/tree/d" + std::to_string(k))) << rows[k].name;
}

// A failure inside a run ends it with the failure's code; the scratch part
// is closed and what the run made is removed.
TEST_F(DocsTest, AFailureInARunIsItsCodeAndTheRunCleansUp) {
    std::string tree = dir_.path() + "/tree";
    write(tree + "/geometry/shapes.dfa", kShapes);
    HOST_TEST_fail_service_after("CFI_write_line", 20, 3270066);
    funcs_in_dir(tree, nullptr, 3270066);
    HOST_TEST_clear_faults();
    EXPECT_FALSE(exists(out_ + "/func_dir"));
    EXPECT_TRUE(fs::is_directory(out_));
    EXPECT_EQ(1, ZY_PART_ask_num_parts());

    class_file("shapes", kShapes);
    HOST_TEST_fail_service("CFI_open_file", 3270066, 1);
    all_funcs(3270066);
    EXPECT_EQ(1, ZY_PART_ask_num_parts());
}

TEST_F(DocsTest, TheBuiltInsAreDocumentedToo) {
    HOST_TEST_kbl_hide_builtin_docs(0);
    class_file("shapes", kShapes);
    std::string log = all_funcs();
    EXPECT_EQ(text_file("\nDescription:\nThe length of the hypotenuse.", "x, y: numbers",
                        "the square root of x*x + y*y", "sqrt", "Number hypot(x, y)"),
              read(out_ + "/func_dir/builtin/hypot.txt"));
    EXPECT_TRUE(exists(out_ + "/func_dir/shapes/area.txt"));
    EXPECT_NE(std::string::npos, log.find("processing  0 of 61 [ 0 percent ]")) << log;
    EXPECT_NE(std::string::npos, log.find("processing  60 of 61 [ 98 percent ]")) << log;
}

// One function's parsed documentation, in the caller's strings.
TEST_F(DocsTest, OneFunctionsDocumentation) {
    class_file("shapes", kShapes);
    struct Row {
        const char* function;
        const char* texts[5];
        bool flag;
    } rows[] = {
        {"area",
         {"number area(w, h)", "The area of a rectangle.", "w  the width\nh  the height", "w times h", "perimeter"},
         true},
        {"perimeter", {"number perimeter(w, h)", "The length around a rectangle.", nullptr, nullptr, nullptr}, true},
        {"half", {"Number half(x)", nullptr, nullptr, nullptr, nullptr}, false},
        {"hypot", {"Number hypot(x, y)", "The length of the hypotenuse.", "x, y: numbers",
                   "the square root of x*x + y*y", "sqrt"}, true},
        {"no_such_function", {nullptr, nullptr, nullptr, nullptr, nullptr}, false},
        {"", {nullptr, nullptr, nullptr, nullptr, nullptr}, false},
    };
    for (const Row& r : rows) {
        char* texts[5] = {};
        bool flag = !r.flag;
        std::string log = zytest::traced([&] {
            ZY_LX_parse_function_for_docs(r.function, &texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &flag);
        });
        EXPECT_EQ("JAM_start_zy_call, ZY_LX_parse_function_for_docs\nJAM_end_zy_call\n", log);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(r.texts[k] ? std::string(r.texts[k]) : "<null>", texts[k] ? texts[k] : "<null>")
                << r.function << " text " << k;
            ZY_free(texts[k]);
        }
        EXPECT_EQ(r.flag, flag) << r.function;
    }
    // Null outputs are skipped; a null name gives nothing.
    char* description = nullptr;
    ZY_LX_parse_function_for_docs("area", nullptr, &description, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ("The area of a rectangle.", description);
    ZY_free(description);
    bool flag = true;
    ZY_LX_parse_function_for_docs(nullptr, &description, nullptr, nullptr, nullptr, nullptr, &flag);
    EXPECT_EQ(nullptr, description);
    EXPECT_FALSE(flag);
}

TEST_F(DocsTest, AnOverlongDirectoryIsRefused) {
    std::string tree = dir_.path() + "/" + std::string(300, 'd');
    std::string log = funcs_in_dir(tree, nullptr, 1020017);
    EXPECT_NE(std::string::npos, log.find("is refused")) << log;
    funcs_in_dir(dir_.path(), std::string(300, 'p').c_str(), 1020017);
    EXPECT_EQ(1105004, ZY_LX_parse_funcs_in_dir_for_docs(nullptr, nullptr));
    EXPECT_EQ(1105004, ZY_LX_parse_funcs_in_dir_for_docs("", "pages"));
}

}  // namespace

namespace {

// The trace of a run: its own hooks around the scratch part's calls, each
// traced itself; the trace ends before the closing log line.
TEST_F(DocsTest, ARunTracesItselfAndItsScratchPart) {
    class_file("shapes", "function number one() = 1;\n");
    std::string log = zytest::traced([] { EXPECT_EQ(0, ZY_LX_parse_all_funcs_for_docs()); });
    std::string calls;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(at, end - at);
        if (line.rfind("JAM_", 0) == 0 || line.find("completed") != std::string::npos) calls += line + "\n";
        at = end + 1;
    }
    EXPECT_EQ(
        "JAM_start_zy_call, ZY_LX_parse_all_funcs_for_docs\n"
        "JAM_start_zy_call, ZY_PART_new\nJAM_end_zy_call\n"
        "JAM_start_zy_call, ZY_LX_init_part\nJAM_end_zy_call\n"
        "JAM_start_zy_call, ZY_PART_close\nJAM_end_zy_call\n"
        "JAM_end_zy_call\n"
        "ZY_LX_parse_all_funcs_for_docs: completed\n",
        calls);
}

// Folders the run made that the program wrote into stay, with what the
// program wrote; the run's own text files go.
TEST_F(DocsTest, AFolderTheProgramWroteIntoStays) {
    std::string tree = dir_.path() + "/tree";
    write(tree + "/geometry/shapes.dfa", kShapes);
    std::string script = dir_.path() + "/pages.sh";
    write(script, "#!/bin/sh\necho page > func_dir/shapes/index.html\n");
    ::chmod(script.c_str(), 0755);
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", script.c_str());
    funcs_in_dir(tree, nullptr);
    EXPECT_EQ("page\n", read(out_ + "/func_dir/shapes/index.html"));
    EXPECT_FALSE(exists(out_ + "/func_dir/shapes/area.txt"));
    EXPECT_FALSE(exists(out_ + "/func_dir/shapes/half.txt"));
}

// A link back up the tree, or a second way to a folder, is walked once.
TEST_F(DocsTest, ALinkedFolderIsWalkedOnce) {
    std::string tree = dir_.path() + "/tree";
    write(tree + "/geometry/shapes.dfa", kShapes);
    fs::create_directory_symlink(tree, tree + "/geometry/up");
    fs::create_directory_symlink(tree + "/geometry", tree + "/again");
    std::string record = dir_.path() + "/record.txt";
    HOST_TEST_setenv("VRAX_LX_FUNCTION_DOCS_PROGRAM", recorder(record).c_str());
    EXPECT_EQ("", funcs_in_dir(tree, nullptr));
    std::string r = read(record);
    size_t runs = 0;
    for (size_t at = r.find("cwd="); at != std::string::npos; at = r.find("cwd=", at + 1)) ++runs;
    EXPECT_EQ(1u, runs) << r;
    EXPECT_EQ(std::string::npos, r.find("area1.txt")) << r;
    EXPECT_FALSE(exists(out_ + "/func_dir"));
}

}  // namespace
}  // namespace zyt_lx_docs_test
