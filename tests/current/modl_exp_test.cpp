// Expressions through the interface: creation by text and tag, edits,
// renames, deletion, values, assignment texts, splitting, files, and the
// relations to features and parts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "host/exp/exp.h"
#include "host/testing.h"
#include "child_run.h"
#include "part_fixture.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_modl_exp_test {

namespace {

class ModlExpTest : public NewPartTest {
protected:
    zy_tag_t create(const char* text) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &t)) << text;
        return t;
    }
    double value(const char* name) {
        double v = -1;
        EXPECT_EQ(0, ZY_MODL_eval_exp(name, &v)) << name;
        return v;
    }
    std::string assignment(zy_tag_t exp) {
        char* s = nullptr;
        if (ZY_MODL_ask_exp_tag_string(exp, &s) != 0) return "<failed>";
        std::string out = s;
        ZY_free(s);
        return out;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    zy_tag_t feature() { return HOST_TEST_create_object(205, 0, part_); }
};

TEST_F(ModlExpTest, AnAssignmentMakesANamedExpressionAndAFormulaASystemOne) {
    zy_tag_t len = create("len=25");
    zy_tag_t p1 = create("p1=4");
    zy_tag_t sys = create("2*p1");
    EXPECT_EQ("len=25", assignment(len));
    EXPECT_EQ("p1=4", assignment(p1));
    EXPECT_EQ("p2=2*p1", assignment(sys));
    double v = 0;
    EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(sys, &v));
    EXPECT_EQ(8.0, v);
    EXPECT_EQ(0, ZY_MODL_create_exp("width = len / 5"));
    EXPECT_EQ(5.0, value("width"));
}

TEST_F(ModlExpTest, CreationErrorsGiveTheServiceCodes) {
    create("a=1");
    zy_tag_t t = 99;
    EXPECT_EQ(ZY_MODL_ERR_EXP_SYNTAX, ZY_MODL_create_exp_tag("b=1+*2", &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(ZY_MODL_ERR_EXP_UNDEFINED, ZY_MODL_create_exp("b=nosuch*2"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_CYCLE, ZY_MODL_create_exp("b=b+1"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_NAME_EXISTS, ZY_MODL_create_exp("a=2"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_BAD_NAME, ZY_MODL_create_exp("2b=2"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_EVALUATION, ZY_MODL_create_exp("b=a/0"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_SYNTAX, ZY_MODL_create_exp(nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_create_exp_tag("c=1", nullptr));
    int n = 0;
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &all));
    EXPECT_EQ(1, n);
    ZY_free(all);
    EXPECT_FALSE(fail_text(ZY_MODL_ERR_EXP_CYCLE).empty());
}

TEST_F(ModlExpTest, EditChangesTheValueAndItsDependents) {
    create("len=100");
    create("half=len/2");
    EXPECT_EQ(0, ZY_MODL_edit_exp("len=40"));
    EXPECT_EQ(20.0, value("half"));
}

TEST_F(ModlExpTest, EditWithoutANameOrOfAMissingNameIsRefused) {
    create("a=1");
    EXPECT_EQ(1050006, ZY_MODL_edit_exp("=5"));
    EXPECT_EQ(1050006, ZY_MODL_edit_exp("5"));
    EXPECT_EQ(1050007, ZY_MODL_edit_exp("nosuch=5"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_CYCLE, ZY_MODL_edit_exp("a=a*2"));
    EXPECT_EQ(1.0, value("a"));
}

// A number written beyond the range of doubles does not parse, in a new
// expression or an edit; one that only rounds to zero is a number.
TEST_F(ModlExpTest, ANumberBeyondTheRangeOfDoublesIsASyntaxError) {
    create("a=1");
    EXPECT_EQ(ZY_MODL_ERR_EXP_SYNTAX, ZY_MODL_create_exp("e=1e999"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_SYNTAX, ZY_MODL_create_exp(("e=" + std::string(400, '9')).c_str()));
    EXPECT_EQ(ZY_MODL_ERR_EXP_SYNTAX, ZY_MODL_edit_exp("a=2*1e999"));
    EXPECT_EQ(1.0, value("a"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_EVALUATION, ZY_MODL_create_exp("f=1e308*10"));
    EXPECT_EQ(0, ZY_MODL_create_exp("g=1e-999"));
    EXPECT_EQ(0.0, value("g"));
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("e", &v));
}

TEST_F(ModlExpTest, RenameFollowsIntoFormulas) {
    create("w=3");
    zy_tag_t area = create("area=w*w");
    EXPECT_EQ(0, ZY_MODL_rename_exp("w", "width"));
    EXPECT_EQ("area=width*width", assignment(area));
    EXPECT_EQ(1050007, ZY_MODL_rename_exp("w", "x"));
    EXPECT_EQ(ZY_MODL_ERR_EXP_NAME_EXISTS, ZY_MODL_rename_exp("width", "area"));
}

TEST_F(ModlExpTest, DeleteByNameAndByTag) {
    create("a=1");
    zy_tag_t b = create("b=a+1");
    EXPECT_EQ(ZY_MODL_ERR_EXP_IN_USE, ZY_MODL_delete_exp("a"));
    EXPECT_EQ(1050007, ZY_MODL_delete_exp("nosuch"));
    EXPECT_EQ(0, ZY_MODL_delete_exp_tag(b));
    EXPECT_EQ(0, ZY_MODL_delete_exp("a"));
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("a", &v));
    EXPECT_NE(0, ZY_MODL_delete_exp_tag(b));  // gone: the host raises
}

TEST_F(ModlExpTest, DeleteByTagIgnoresTheHostsResult) {
    zy_tag_t a = create("a=1");
    HOST_TEST_fail_service("EXP_delete_exp_tag result", 42);
    EXPECT_EQ(0, ZY_MODL_delete_exp_tag(a));
    HOST_TEST_clear_faults();
}

TEST_F(ModlExpTest, AskExpWritesTheAssignmentCutToTheBuffer) {
    char buf[257];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(1050007, ZY_MODL_ask_exp("a", buf));
    EXPECT_EQ('x', buf[0]);
    create("a=1+2");
    EXPECT_EQ(0, ZY_MODL_ask_exp("a", buf));
    EXPECT_STREQ("a=1+2", buf);
    std::string longf = "b=1";
    while (longf.size() < 400) longf += "+1";
    ASSERT_EQ(0, ZY_MODL_create_exp(longf.c_str()));
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(0, ZY_MODL_ask_exp("b", buf));
    EXPECT_EQ(256u, std::strlen(buf));
    EXPECT_EQ(longf.substr(0, 256), buf);
}

TEST_F(ModlExpTest, DissectSplitsAndFindsTheName) {
    char* lhs = nullptr;
    char* rhs = nullptr;
    zy_tag_t exp = 99;
    ASSERT_EQ(0, ZY_MODL_dissect_exp_string("a=b+1", &lhs, &rhs, &exp));
    EXPECT_STREQ("a", lhs);
    EXPECT_STREQ("b+1", rhs);
    EXPECT_EQ(NULL_TAG, exp);
    ZY_free(lhs);
    ZY_free(rhs);
    zy_tag_t a = create("a=2");
    ASSERT_EQ(0, ZY_MODL_dissect_exp_string("a=b+1", &lhs, &rhs, &exp));
    EXPECT_EQ(a, exp);
    ZY_free(lhs);
    ZY_free(rhs);
    ASSERT_EQ(0, ZY_MODL_dissect_exp_string("b+1", &lhs, &rhs, &exp));
    EXPECT_STREQ("", lhs);
    EXPECT_STREQ("b+1", rhs);
    EXPECT_EQ(NULL_TAG, exp);
    ZY_free(lhs);
    ZY_free(rhs);
}

TEST_F(ModlExpTest, DissectOfNoTextLeavesThePointers) {
    char mark_l = 0, mark_r = 0;
    char* lhs = &mark_l;
    char* rhs = &mark_r;
    zy_tag_t exp = 99;
    EXPECT_EQ(875013, ZY_MODL_dissect_exp_string("", &lhs, &rhs, &exp));
    EXPECT_EQ(&mark_l, lhs);
    EXPECT_EQ(&mark_r, rhs);
    EXPECT_EQ(NULL_TAG, exp);
    EXPECT_EQ(875013, ZY_MODL_dissect_exp_string(nullptr, &lhs, &rhs, &exp));
    EXPECT_EQ(&mark_l, lhs);
}

TEST_F(ModlExpTest, ExportAndImportRoundTrip) {
    create("len=100");
    create("width=len/2");
    create("3*width");
    std::string file = path("exps.exp");
    ASSERT_EQ(0, ZY_MODL_export_exp(file.c_str()));
    EXPECT_EQ("// Expressions\nlen=100\np0=3*width\nwidth=len/2\n", read(file));
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &part_));
    ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE));
    EXPECT_EQ(150.0, value("p0"));
    EXPECT_EQ(0, ZY_MODL_edit_exp("len=10"));
    EXPECT_EQ(15.0, value("p0"));
}

TEST_F(ModlExpTest, ImportModesReplaceKeepOrOnlyUpdate) {
    create("a=1");
    std::string file = dir_.write("in.exp", "// a comment\n\n a = 5\nb=a*2\n");
    ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_KEEP));
    EXPECT_EQ(1.0, value("a"));
    EXPECT_EQ(2.0, value("b"));
    ASSERT_EQ(0, ZY_MODL_delete_exp("b"));
    ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_UPDATE));
    EXPECT_EQ(5.0, value("a"));
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("b", &v));
    ASSERT_EQ(0, ZY_MODL_edit_exp("a=1"));
    ASSERT_EQ(0, ZY_MODL_import_exp(file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE));
    EXPECT_EQ(5.0, value("a"));
    EXPECT_EQ(10.0, value("b"));
}

TEST_F(ModlExpTest, ImportTakesNamesInAnyOrderAndIsAllOrNothing) {
    std::string good = dir_.write("good.exp", "c=b+1\nb=a*2\n[mm]a=3\n");
    ASSERT_EQ(0, ZY_MODL_import_exp(good.c_str(), 0));
    EXPECT_EQ(7.0, value("c"));
    struct Case {
        const char* text;
    } bad[] = {{"x=1\ny=\n"}, {"x=1\nnoequals\n"}, {"x=1\ny=x+\n"}, {"x=y\ny=x\n"},
               {"x=missing\n"}, {"x=1\nx=2\n"}, {"[furlong]x=1\n"}, {"a=c\n"}, {"x=1/0\n"}};
    for (const Case& c : bad) {
        std::string file = dir_.write("bad.exp", c.text);
        EXPECT_EQ(875018, ZY_MODL_import_exp(file.c_str(), 0)) << c.text;
        double v = 0;
        EXPECT_EQ(1050007, ZY_MODL_eval_exp("x", &v)) << c.text;
        EXPECT_EQ(3.0, value("a")) << c.text;
    }
    EXPECT_EQ(875018, ZY_MODL_import_exp(path("missing.exp").c_str(), 0));
}

// Only a regular file of at most 64 MiB is read, and it is looked at before
// anything is read: a FIFO nobody writes to, a directory, a device that never
// ends and a file one byte too large are each refused at once, with the
// part's expressions as they were.  Each runs in a child that an alarm ends,
// so that a reader that waits or reads without end fails the case.
TEST_F(ModlExpTest, ImportReadsOnlyABoundedRegularFile) {
    ASSERT_NE(NULL_TAG, create("a=3"));
    ASSERT_EQ(0, ::mkfifo(path("pipe.exp").c_str(), 0600));
    ASSERT_EQ(0, ::mkdir(path("folder.exp").c_str(), 0700));
    {
        std::ofstream big(path("big.exp"), std::ios::binary);
        big << "a=";
        big << std::string((64u << 20) + 1 - 2, '1');
    }
    struct stat st {};
    ASSERT_EQ(0, ::stat(path("big.exp").c_str(), &st));
    ASSERT_EQ((64 << 20) + 1, st.st_size);
    const std::string long_line = dir_.write("line.exp", "a=1" + std::string(70000, ' ') + "\n");
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {{"a FIFO", path("pipe.exp")},
                 {"a directory", path("folder.exp")},
                 {"a character device", "/dev/zero"},
                 {"64 MiB and one byte on one line", path("big.exp")},
                 {"a line longer than a line may be", long_line}};
    for (const Case& c : cases) {
        int result = child_run::run(10, 0, [&] {
            if (ZY_MODL_import_exp(c.file.c_str(), ZY_MODL_EXP_IMPORT_REPLACE) != 875018) return 1;
            double v = 0;
            if (ZY_MODL_eval_exp("a", &v) != 0 || v != 3.0) return 2;
            return 0;
        });
        EXPECT_EQ(0, result) << c.what << " (-14: still reading when the alarm came)";
    }
    // A formula of the longest length, with room around it, still reads.
    const std::string longest = "a=2." + std::string(4094, '0');
    ASSERT_EQ(0, ZY_MODL_import_exp(dir_.write("ok.exp", "   " + longest + "   \r\n").c_str(), 0));
    EXPECT_EQ(2.0, value("a"));
}

TEST_F(ModlExpTest, ImportWithABadModeReadsNoFile) {
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_import_exp(path("missing.exp").c_str(), 3));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_import_exp(path("missing.exp").c_str(), -1));
}

TEST_F(ModlExpTest, ExportToAPlaceThatCannotBeWrittenFails) {
    create("a=1");
    EXPECT_EQ(875019, ZY_MODL_export_exp(path("no/such/dir/x.exp").c_str()));
    EXPECT_EQ(875019, ZY_MODL_export_exp(""));
}

TEST_F(ModlExpTest, ExpressionsOfAFeatureAndFeaturesOfAnExpression) {
    zy_tag_t f1 = feature(), f2 = feature();
    zy_tag_t len = create("len=10");
    zy_tag_t p = EXP::create_system(part_, "len*2", "mm", f1);
    EXP::add_feature(len, f2);
    int n = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(f1, &n, &tags));
    ASSERT_EQ(1, n);
    EXPECT_EQ(p, tags[0]);
    ZY_free(tags);
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(f2, &n, &tags));
    ASSERT_EQ(1, n);
    EXPECT_EQ(len, tags[0]);
    ZY_free(tags);
    ASSERT_EQ(0, ZY_MODL_ask_features_of_exp(len, &n, &tags));
    ASSERT_EQ(2, n);
    EXPECT_EQ(f2, tags[0]);
    EXPECT_EQ(f1, tags[1]);
    ZY_free(tags);
    EXPECT_EQ(875233, ZY_MODL_ask_exps_of_feature(len, &n, &tags));
    EXPECT_EQ(875233, ZY_MODL_ask_exps_of_feature(NULL_TAG, &n, &tags));

    zy_tag_t owner = 99;
    EXPECT_EQ(0, ZY_MODL_ask_owning_feat_of_exp(p, &owner));
    EXPECT_EQ(f1, owner);
    EXP::add_feature(p, f2);
    EXPECT_EQ(0, ZY_MODL_ask_owning_feat_of_exp(p, &owner));
    EXPECT_EQ(NULL_TAG, owner);
    zy_tag_t plain = create("plain=1");
    EXPECT_EQ(0, ZY_MODL_ask_owning_feat_of_exp(plain, &owner));
    EXPECT_EQ(NULL_TAG, owner);
}

TEST_F(ModlExpTest, ExpressionsOfAPartFromAnyOfItsObjects) {
    zy_tag_t a = create("a=1");
    zy_tag_t b = create("b=2");
    int n = 0;
    zy_tag_t* tags = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(a, &n, &tags));
    ASSERT_EQ(2, n);
    EXPECT_EQ(a, tags[0]);
    EXPECT_EQ(b, tags[1]);
    ZY_free(tags);
}

TEST_F(ModlExpTest, IsExpInPartChecksInOrder) {
    create("a=1");
    bool yes = false;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_is_exp_in_part(NULL_TAG, "a", &yes));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_is_exp_in_part(part_, "", nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_is_exp_in_part(part_, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_is_exp_in_part(part_, "a", nullptr));
    EXPECT_EQ(0, ZY_MODL_is_exp_in_part(part_, "a", &yes));
    EXPECT_TRUE(yes);
    EXPECT_EQ(0, ZY_MODL_is_exp_in_part(part_, "A", &yes));
    EXPECT_FALSE(yes);
}

TEST_F(ModlExpTest, GeometricExpressions) {
    zy_tag_t a = create("a=1");
    bool geo = true;
    EXPECT_EQ(0, ZY_MODL_is_geometric_expression(a, &geo));
    EXPECT_FALSE(geo);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_is_geometric_expression(NULL_TAG, &geo));
    EXPECT_NE(0, ZY_MODL_is_geometric_expression(part_, &geo));
}

TEST_F(ModlExpTest, DimensionDataKeepsItsMarkOnSuccessOnly) {
    zy_tag_t len = create("len=12.5");
    ZY_MODL_dimension_data_s d;
    std::memset(&d, 0, sizeof d);
    ASSERT_EQ(0, ZY_MODL_get_dimension_data(len, NULL_TAG, &d));
    EXPECT_EQ(len, d.expression);
    EXPECT_EQ(12.5, d.value);
    EXPECT_STREQ("len", d.name);
    EXPECT_STREQ("12.5", d.formula);
    zy_logical_t exists = 0;
    EXPECT_EQ(0, ZY_UNDO_ask_any_mark_exist(1, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(0, ZY_UNDO_delete_all_marks());

    EXPECT_EQ(875362, ZY_MODL_get_dimension_data(len, part_, &d));
    EXPECT_EQ(875013, ZY_MODL_get_dimension_data(part_, NULL_TAG, &d));
    EXPECT_EQ(0, ZY_UNDO_ask_any_mark_exist(1, &exists));
    EXPECT_FALSE(exists);
}

TEST_F(ModlExpTest, UndoMarksRollExpressionsBack) {
    create("len=100");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(0, "exp", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=5"));
    ASSERT_EQ(0, ZY_MODL_create_exp("w=len"));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "exp"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "exp"));
    EXPECT_EQ(100.0, value("len"));
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("w", &v));
}

TEST_F(ModlExpTest, ExpressionsAreSavedWithThePart) {
    create("len=100");
    create("half=len/2");
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(50.0, value("half"));
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=10"));
    EXPECT_EQ(5.0, value("half"));
}

TEST_F(ModlExpTest, WithoutAWorkPartNothingIsCreated) {
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(ZY_MODL_ERR_EXP_NO_PART, ZY_MODL_create_exp("a=1"));
    char* lhs = nullptr;
    char* rhs = nullptr;
    zy_tag_t exp = 0;
    EXPECT_EQ(1105025, ZY_MODL_dissect_exp_string("a=1", &lhs, &rhs, &exp));
    EXPECT_EQ(nullptr, lhs);
    double v = 0;
    EXPECT_EQ(1050007, ZY_MODL_eval_exp("a", &v));
}

}  // namespace
}  // namespace zyt_modl_exp_test
