// Adaptivity set-ups of a simulation (defaults, edits, NULL outputs, long
// names, locate and count, undo, save and reopen, refusals), the combined
// load-case stubs, and the measured-data import with hostile files.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "host/sfsol/adapt.h"
#include "host/testing.h"
#include "sf_mesh_fixture.h"
#include "zy_csys.h"
#include "zy_obj.h"
#include "zy_sf_adapt.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_undo.h"

namespace zyt_sf_adapt_test {

namespace {

constexpr int kInvalid = 1765011;

struct Values {
    zy_tag_t solution = 99;
    std::string name;
    double error = -1, size = -1, factor = -1;
    int iterations = -1;
};

class SfAdaptTest : public sf_mesh_fixture::SfStaticsSimTest {
protected:
    zy_tag_t setup(const char* name) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_adaptivity_setup(name, solution_, &s));
        EXPECT_NE(NULL_TAG, s);
        return s;
    }
    Values ask(zy_tag_t s) {
        Values out;
        char name[ZY_SF_ADAPT_NAME_SIZE];
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(0, ZY_SF_ask_adaptivity_setup(s, &out.solution, name, &out.error, &out.size, &out.iterations,
                                                &out.factor));
        out.name = name;
        return out;
    }
    int count() {
        int n = -1;
        EXPECT_EQ(0, ZY_SF_ask_num_adaptivity_setups(&n));
        return n;
    }
    std::string write(const std::string& leaf, const std::string& text) {
        const std::string file = path(leaf);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const TRX::CaeSim::MeasuredData* measured(const char* name) {
        return OM_cast<TRX::CaeSim::MeasuredData>(TAG_ask_pointer_of_tag(SFOM_CMM_locate(name)));
    }
};

}  // namespace

TEST_F(SfAdaptTest, MadeWithTheDefaultsEditedAndReadBack) {
    zy_tag_t none = 7;
    EXPECT_EQ(0, ZY_SF_create_adaptivity_setup(nullptr, solution_, &none));
    EXPECT_EQ(NULL_TAG, none) << "cleared, nothing made";
    EXPECT_EQ(0, ZY_SF_create_adaptivity_setup("x", NULL_TAG, &none));
    EXPECT_EQ(0, count());
    const zy_tag_t s = setup("refine");
    Values got = ask(s);
    EXPECT_EQ(solution_, got.solution);
    EXPECT_EQ("refine", got.name);
    EXPECT_EQ(10.0, got.error);
    EXPECT_EQ(0.0, got.size);
    EXPECT_EQ(3, got.iterations);
    EXPECT_EQ(1.0, got.factor);

    const std::string long_name(200, 'a');
    ASSERT_EQ(0, ZY_SF_edit_adaptivity_setup(s, long_name.c_str(), 5.0, 0.25, 7, 0.5));
    got = ask(s);
    EXPECT_EQ(long_name.substr(0, 132), got.name);
    EXPECT_EQ(5.0, got.error);
    EXPECT_EQ(0.25, got.size);
    EXPECT_EQ(7, got.iterations);
    EXPECT_EQ(0.5, got.factor);
    EXPECT_EQ(0, ZY_SF_ask_adaptivity_setup(s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));

    // Outputs are cleared first, also when the set-up is missing.
    got = Values();
    char name[ZY_SF_ADAPT_NAME_SIZE] = "old";
    EXPECT_EQ(0, ZY_SF_ask_adaptivity_setup(NULL_TAG, &got.solution, name, &got.error, &got.size, &got.iterations,
                                            &got.factor));
    EXPECT_EQ(NULL_TAG, got.solution);
    EXPECT_STREQ("", name);
    EXPECT_EQ(0.0, got.error);
    EXPECT_EQ(0, got.iterations);
}

TEST_F(SfAdaptTest, LocatedCountedDeletedUndoneAndReopened) {
    const zy_tag_t a = setup("first"), b = setup("second");
    EXPECT_EQ(2, count());
    zy_tag_t found = 9;
    ASSERT_EQ(0, ZY_SF_locate_adaptivity_setup("second", &found));
    EXPECT_EQ(b, found);
    ASSERT_EQ(0, ZY_SF_locate_adaptivity_setup("none", &found));
    EXPECT_EQ(NULL_TAG, found);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "adapt", &mark));
    ASSERT_EQ(0, ZY_SF_delete_adaptivity_setup(a));
    ASSERT_EQ(0, ZY_SF_edit_adaptivity_setup(b, "renamed", 1, 2, 3, 4));
    EXPECT_EQ(1, count());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2, count());
    EXPECT_EQ("second", ask(b).name);
    ASSERT_EQ(0, ZY_SF_edit_adaptivity_setup(b, "kept", 2.5, 0.5, 4, 0.75));

    ASSERT_NE(NULL_TAG, reopen_sim());
    EXPECT_EQ(2, count());
    ASSERT_EQ(0, ZY_SF_locate_adaptivity_setup("kept", &found));
    ASSERT_NE(NULL_TAG, found);
    const Values got = ask(found);
    zy_tag_t solution = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_locate_named_solution_kz("statics", &solution));
    EXPECT_EQ(solution, got.solution);
    EXPECT_EQ(2.5, got.error);
    EXPECT_EQ(4, got.iterations);
    EXPECT_EQ(0.75, got.factor);
}

TEST_F(SfAdaptTest, RefusedTagsAndNamesChangeNothing) {
    const zy_tag_t s = setup("refine");
    const long blocks = HOST_TEST_live_blocks();
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(3525002, ZY_SF_create_adaptivity_setup("x", body_, &out)) << "a body is no solution";
    EXPECT_EQ(kInvalid, ZY_SF_create_adaptivity_setup("", solution_, &out));
    EXPECT_EQ(kInvalid, ZY_SF_create_adaptivity_setup(std::string(5000, 'n').c_str(), solution_, &out));
    EXPECT_EQ(kInvalid, ZY_SF_edit_adaptivity_setup(solution_, "x", 1, 1, 1, 1)) << "another object: a null set-up";
    EXPECT_EQ(kInvalid, ZY_SF_edit_adaptivity_setup(s, "", 1, 1, 1, 1)) << "an edit refuses what creation refuses";
    EXPECT_EQ(kInvalid, ZY_SF_delete_adaptivity_setup(body_));
    EXPECT_EQ(kInvalid, ZY_SF_ask_adaptivity_setup(solution_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(NULL_TAG, out);
    EXPECT_EQ(0, ZY_SF_edit_adaptivity_setup(s, nullptr, 1, 1, 1, 1)) << "no name: nothing done";
    EXPECT_EQ(10.0, ask(s).error);
    EXPECT_EQ(1, count());
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(body_));
    ASSERT_EQ(0, ZY_SF_delete_adaptivity_setup(s));
    EXPECT_EQ(3525001, ZY_SF_delete_adaptivity_setup(s));
    EXPECT_EQ(0, count());
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(SfAdaptTest, CombinedLoadCaseStubsReturnZeroAndTouchNothing) {
    char* name = reinterpret_cast<char*>(0x1);
    int count = 17;
    zy_tag_t* groups = reinterpret_cast<zy_tag_t*>(0x2);
    double* factors = reinterpret_cast<double*>(0x3);
    zy_tag_t made = 44;
    const zy_tag_t g[1] = {solution_};
    const double f[1] = {2.0};
    EXPECT_EQ(0, ZY_SF_create_combined_load_case("c", 1, g, f, &made));
    EXPECT_EQ(0, ZY_SF_create_combined_load_case(nullptr, INT_MIN, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, ZY_SF_ask_combined_load_cases(body_, &count, &groups));
    EXPECT_EQ(0, ZY_SF_ask_combined_load_case(solution_, &name, &count, &groups, &factors));
    EXPECT_EQ(44u, made);
    EXPECT_EQ(17, count);
    EXPECT_EQ(reinterpret_cast<char*>(0x1), name);
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(0x2), groups);
    EXPECT_EQ(reinterpret_cast<double*>(0x3), factors);
}

TEST_F(SfAdaptTest, MeasuredPointsAreImportedInTheirUnitAndFrame) {
    const std::string file = write("points.txt",
                                   "# probe run 1\n"
                                   "P1 1 2 3\n"
                                   "\n"
                                   "  P2\t-0.5  0   1e-3\r\n"
                                   "edge.7 10 20 30\n");
    ASSERT_EQ(0, ZY_SF_cmm_import(0, file.c_str(), "run1", "", ""));
    const TRX::CaeSim::MeasuredData* d = measured("run1");
    ASSERT_NE(nullptr, d);
    EXPECT_EQ((std::vector<std::string>{"P1", "P2", "edge.7"}), d->labels);
    EXPECT_EQ((std::vector<double>{1, 2, 3, -0.5, 0, 1e-3, 10, 20, 30}), d->points);

    // Centimetres in a frame turned a quarter about Z and moved to (100, 0, 0).
    const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1}, origin[3] = {100, 0, 0};
    zy_tag_t matrix = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(rows, &matrix));
    ASSERT_EQ(0, ZY_CSYS_create_csys(origin, matrix, &csys));
    ASSERT_EQ(0, ZY_OBJ_set_name(csys, "PROBE"));
    const std::string one = write("one.txt", "A 1 2 3\n");
    ASSERT_EQ(0, ZY_SF_cmm_import(0, one.c_str(), "framed", "cm", "PROBE"));
    d = measured("framed");
    ASSERT_NE(nullptr, d);
    // x along the frame's X (0, 1, 0), y along its Y (-1, 0, 0): 10 mm and 20 mm.
    const std::vector<double> want = {100 - 20, 10, 30};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[size_t(i)], d->points[size_t(i)], 1e-12) << i;

    EXPECT_EQ(1765027, ZY_SF_cmm_import(0, one.c_str(), "framed", "", "")) << "a name in use";
}

TEST_F(SfAdaptTest, HostileMeasuredFilesImportNothing) {
    const long blocks = HOST_TEST_live_blocks();
    const std::string good = write("good.txt", "A 1 2 3\n");
    const std::string dir = path("folder");
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    struct Row {
        const char* what;
        int option;
        std::string file;
        const char *unit, *csys;
        int code;
    };
    const std::vector<Row> rows = {
        {"missing", 0, path("none.txt"), "", "", 1020001},
        {"a directory", 0, dir, "", "", 1020011},
        {"truncated", 0, write("t1.txt", "A 1 2 3\nB 4 5"), "", "", kInvalid},
        {"not a number", 0, write("t2.txt", "A 1 two 3\n"), "", "", kInvalid},
        {"too few", 0, write("t3.txt", "A 1 2\n"), "", "", kInvalid},
        {"too many", 0, write("t4.txt", "A 1 2 3 4\n"), "", "", kInvalid},
        {"label only", 0, write("t5.txt", "A\n"), "", "", kInvalid},
        {"nan", 0, write("t6.txt", "A nan 2 3\n"), "", "", kInvalid},
        {"overflow", 0, write("t7.txt", "A 1e999 2 3\n"), "", "", kInvalid},
        {"label too long", 0, write("t8.txt", std::string(133, 'L') + " 1 2 3\n"), "", "", kInvalid},
        {"NUL byte", 0, write("t9.txt", std::string("A 1 2 3\nB 1\0 2 3\n", 17)), "", "", kInvalid},
        {"no point", 0, write("t10.txt", "# only a remark\n\n"), "", "", kInvalid},
        {"empty", 0, write("t11.txt", ""), "", "", kInvalid},
        {"another option", 1, good, "", "", kInvalid},
        {"unknown unit", 0, good, "furlong", "", kInvalid},
        {"unknown frame", 0, good, "", "NOWHERE", kInvalid},
        {"no file name", 0, "", "", "", kInvalid},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_SF_cmm_import(r.option, r.file.c_str(), "bad", r.unit, r.csys)) << r.what;
        EXPECT_EQ(nullptr, measured("bad")) << r.what;
    }
    EXPECT_EQ(kInvalid, ZY_SF_cmm_import(0, good.c_str(), nullptr, "", ""));
    EXPECT_EQ(kInvalid, ZY_SF_cmm_import(0, nullptr, "bad", "", ""));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    EXPECT_EQ(1765054, ZY_SF_cmm_import(0, good.c_str(), "bad", "", "")) << "a FEM part is no simulation part";
}

}  // namespace zyt_sf_adapt_test
