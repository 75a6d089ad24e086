// The host's expression service as the model update uses it: system
// expressions owned by features, values, the change serial, deletion with
// a feature, formulas and their errors, units, undo and part files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/units.h"
#include "host/undo/undo.h"
#include "part_fixture.h"
#include "zy_part.h"

namespace zyt_exp_service_test {

namespace {

class ExpServiceTest : public NewPartTest {
protected:
    // The code a call raises, 0 when it does not raise.
    template <class F>
    static int code_of(F&& f) {
        try {
            f();
            return 0;
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
    }
    tag_t named(const char* name, const char* formula, const char* unit = "") {
        return EXP::create_named(part_, name, formula, unit);
    }
    // A stand-in for a feature: any live object of the part.
    tag_t feature() { return EXP::create_named(part_, "f" + std::to_string(++features_), "0"); }
    int features_ = 0;
};

TEST_F(ExpServiceTest, FormulasEvaluateWithTheUsualPrecedence) {
    struct Case {
        const char* formula;
        double value;
    } cases[] = {
        {"1+2*3", 7},       {"(1+2)*3", 9},      {"2^3^2", 512},         {"-2^2", -4},
        {"10/4", 2.5},      {"sin(30)", 0.5},    {"cos(60)", 0.5},       {"atan2(1,1)", 45},
        {"sqrt(16)", 4},    {"abs(-3)", 3},      {"min(4,2,8)", 2},      {"max(4,2,8)", 8},
        {"1.5e3", 1500},    {".5+.25", 0.75},    {"mod(7,3)", 1},        {"2*pi()", 2 * M_PI},
        {"-(-3)", 3},       {"+4", 4},           {"hypot(3,4)", 5},      {"log10(1000)", 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, EXP::evaluate(part_, c.formula), 1e-12) << c.formula;
}

TEST_F(ExpServiceTest, BadFormulasGiveTheirCodesAndChangeNothing) {
    struct Case {
        const char* formula;
        int code;
    } cases[] = {
        {"", EXP_ERR_syntax},       {"1+", EXP_ERR_syntax},        {"(1", EXP_ERR_syntax},
        {"1)", EXP_ERR_syntax},     {"2 3", EXP_ERR_syntax},       {"1 $ 2", EXP_ERR_syntax},
        {"nosuch(1)", EXP_ERR_syntax}, {"sin(1,2)", EXP_ERR_syntax}, {"1e", EXP_ERR_syntax},
        {"2a", EXP_ERR_syntax},     {"missing+1", EXP_ERR_undefined}, {"1/0", EXP_ERR_evaluation},
        {"sqrt(-1)", EXP_ERR_evaluation}, {"(-8)^0.5", EXP_ERR_evaluation}, {"10^400", EXP_ERR_evaluation},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, code_of([&] { EXP::create_named(part_, "a", c.formula); })) << c.formula;
        EXPECT_EQ(0u, EXP::ask_exps(part_).size()) << c.formula;
    }
}

TEST_F(ExpServiceTest, DeepAndLongFormulasAreRefusedNotOverflowed) {
    std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    EXPECT_EQ(EXP_ERR_syntax, code_of([&] { EXP::evaluate(part_, deep); }));
    EXPECT_EQ(EXP_ERR_syntax, code_of([&] { EXP::evaluate(part_, std::string(1000, '-') + "1"); }));
    EXPECT_EQ(EXP_ERR_syntax, code_of([&] { EXP::evaluate(part_, std::string(5000, '1')); }));
    std::string nested = std::string(150, '(') + "2" + std::string(150, ')');
    EXPECT_EQ(2.0, EXP::evaluate(part_, nested));
    // A chain link is a level too (the chain is a left-deep tree): 199
    // links evaluate, 201 and a flat sum of 200,000 terms are refused.
    auto chain = [](int links, const char* link) {
        std::string c = "1";
        for (int i = 0; i < links; ++i) c += link;
        return c;
    };
    EXPECT_EQ(200.0, EXP::evaluate(part_, chain(199, "+1")));
    EXPECT_EQ(1.0, EXP::evaluate(part_, chain(199, "*1")));
    for (const char* link : {"+1", "-1", "*1", "/1"}) {
        EXPECT_EQ(EXP_ERR_syntax, code_of([&] { EXP::evaluate(part_, chain(201, link)); })) << link;
        EXPECT_EQ(EXP_ERR_syntax, code_of([&] { EXP::evaluate(part_, chain(200000, link)); })) << link;
    }
}

TEST_F(ExpServiceTest, ErrorMessagesGiveThePosition) {
    try {
        EXP::create_named(part_, "a", "1 + * 2");
        FAIL();
    } catch (const TRX::Error::Exception& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("position 5")) << e.what();
    }
    try {
        EXP::create_named(part_, "a", "2*width");
        FAIL();
    } catch (const TRX::Error::Exception& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("'width' at position 3")) << e.what();
    }
}

TEST_F(ExpServiceTest, EditReevaluatesDependentsInOrder) {
    tag_t len = named("len", "100");
    tag_t half = named("half", "len/2");
    tag_t quarter = named("quarter", "half/2 + 0*len");
    EXPECT_EQ(25.0, EXP::ask_value(quarter));
    EXP::edit(len, "40");
    EXPECT_EQ(20.0, EXP::ask_value(half));
    EXPECT_EQ(10.0, EXP::ask_value(quarter));
}

TEST_F(ExpServiceTest, CyclesAndSelfReferencesAreRefused) {
    tag_t a = named("a", "1");
    named("b", "a+1");
    tag_t c = named("c", "b*2");
    EXPECT_EQ(EXP_ERR_cycle, code_of([&] { EXP::edit(a, "c+1"); }));
    EXPECT_EQ(EXP_ERR_cycle, code_of([&] { EXP::edit(a, "a+1"); }));
    EXPECT_EQ(EXP_ERR_cycle, code_of([&] { named("d", "d*2"); }));
    EXPECT_EQ("1", EXP::checked(a).formula);
    EXPECT_EQ(4.0, EXP::ask_value(c));
}

TEST_F(ExpServiceTest, AnEditThatBreaksADependentChangesNothing) {
    tag_t w = named("w", "2");
    tag_t r = named("r", "10/w");
    EXPECT_EQ(EXP_ERR_evaluation, code_of([&] { EXP::edit(w, "0"); }));
    EXPECT_EQ(2.0, EXP::ask_value(w));
    EXPECT_EQ(5.0, EXP::ask_value(r));
}

TEST_F(ExpServiceTest, NamesAreCheckedAndCaseSensitive) {
    named("Len", "1");
    named("len", "2");
    EXPECT_EQ(2.0, EXP::ask_value(EXP::find(part_, "len")));
    for (const char* bad : {"", "1a", "a b", "a-b", "sin", "pi"})
        EXPECT_EQ(EXP_ERR_bad_name, code_of([&] { named(bad, "1"); })) << bad;
    EXPECT_EQ(EXP_ERR_bad_name, code_of([&] { named(std::string(EXP_name_max + 1, 'x').c_str(), "1"); }));
    EXPECT_EQ(EXP_ERR_name_exists, code_of([&] { named("len", "3"); }));
}

TEST_F(ExpServiceTest, SystemExpressionsAreNumberedPerPart) {
    tag_t f = feature();
    tag_t p0 = EXP::create_system(part_, "10", "mm", f);
    tag_t p1 = EXP::create_system(part_, "p0*2", "mm", f);
    EXPECT_EQ("p0", EXP::checked(p0).name);
    EXPECT_EQ("p1", EXP::checked(p1).name);
    EXPECT_TRUE(EXP::checked(p1).system);
    EXPECT_EQ(f, EXP::ask_owner(p1));
    EXPECT_EQ((std::vector<tag_t>{p0, p1}), EXP::ask_exps_owned_by(f));
    EXPECT_EQ(20.0, EXP::ask_value(p1));
    EXPECT_EQ("p2", EXP::checked(EXP::create(part_, "3*4")).name);
}

TEST_F(ExpServiceTest, FeaturesOfAnExpressionIncludeThoseThatUseItThroughOthers) {
    tag_t len = named("len", "100");
    tag_t f1 = feature(), f2 = feature();
    tag_t p = EXP::create_system(part_, "len*2", "", f1);
    EXP::add_feature(len, f2);
    EXP::add_feature(len, f2);
    EXPECT_EQ((std::vector<tag_t>{f2}), EXP::ask_features(len));
    EXPECT_EQ((std::vector<tag_t>{f2, f1}), EXP::ask_features_using(len));
    EXPECT_EQ((std::vector<tag_t>{f1}), EXP::ask_features_using(p));
    EXPECT_EQ(EXP_ERR_in_use, code_of([&] { EXP::remove(len); }));
    EXPECT_EQ(EXP_ERR_in_use, code_of([&] { EXP::remove(p); }));
}

TEST_F(ExpServiceTest, DeletingAFeaturesExpressionsKeepsThoseStillUsed) {
    tag_t f = feature(), g = feature();
    tag_t p0 = EXP::create_system(part_, "10", "", f);
    tag_t p1 = EXP::create_system(part_, "p0+1", "", f);
    tag_t shared = EXP::create_system(part_, "5", "", f);
    EXP::add_feature(shared, g);
    tag_t user = named("user", "p0*3");
    tag_t q = EXP::create_system(part_, "p1", "", g);
    (void)q;
    EXP::delete_exps_of_feature(f);
    // p0 stays (user names it), p1 stays (g's q names it), shared stays (g uses it).
    EXPECT_TRUE(EXP::of_tag(p0));
    EXPECT_TRUE(EXP::of_tag(p1));
    EXPECT_TRUE(EXP::of_tag(shared));
    EXPECT_EQ(0u, EXP::ask_owner(p0));
    EXPECT_TRUE(EXP::ask_exps_used_by(f).empty());
    EXPECT_EQ(30.0, EXP::ask_value(user));

    tag_t h = feature();
    tag_t own1 = EXP::create_system(part_, "1", "", h);
    tag_t own2 = EXP::create_system(part_, "2*" + EXP::checked(own1).name, "", h);
    EXP::delete_exps_of_feature(h);
    EXPECT_FALSE(EXP::of_tag(own1));
    EXPECT_FALSE(EXP::of_tag(own2));
}

TEST_F(ExpServiceTest, TheChangeSerialMovesWithEveryChange) {
    uint64_t s0 = EXP::ask_change_serial(part_);
    tag_t a = named("a", "1");
    uint64_t s1 = EXP::ask_change_serial(part_);
    EXPECT_GT(s1, s0);
    EXPECT_EQ(s1, EXP::ask_change_serial(part_));
    EXP::edit(a, "2");
    uint64_t s2 = EXP::ask_change_serial(part_);
    EXPECT_GT(s2, s1);
    EXPECT_NE(0, code_of([&] { EXP::edit(a, "1+"); }));
    EXPECT_EQ(s2, EXP::ask_change_serial(part_));
}

int g_told = 0;
tag_t g_told_exp = 0;
void count_change(tag_t, tag_t exp) {
    ++g_told;
    g_told_exp = exp;
}

TEST_F(ExpServiceTest, ChangeRoutinesAreToldOfEachChange) {
    EXP::register_change_fn("exp service test", count_change);
    int before = g_told;
    tag_t a = named("a", "1");
    EXPECT_EQ(a, g_told_exp);
    EXP::edit(a, "2");
    EXP::rename(a, "b");
    EXPECT_EQ(before + 3, g_told);
    EXPECT_NE(0, code_of([&] { EXP::edit(a, "b"); }));
    EXPECT_EQ(before + 3, g_told);
}

TEST_F(ExpServiceTest, UnitsConvertBetweenUnitsOfOneMeasure) {
    named("inch", "2", "in");
    tag_t mm = named("mm_len", "inch", "mm");
    EXPECT_NEAR(50.8, EXP::ask_value(mm), 1e-12);
    tag_t ang = named("ang", "90", "deg");
    tag_t rad = named("ang_rad", "ang", "rad");
    EXPECT_NEAR(M_PI / 2, EXP::ask_value(rad), 1e-12);
    EXP::set_unit(EXP::find(part_, "inch"), "cm");
    EXPECT_NEAR(20.0, EXP::ask_value(mm), 1e-12);
    (void)ang;
    EXPECT_EQ(EXP_ERR_unit, code_of([&] { named("bad", "1", "furlong"); }));
}

// A number without a unit is in the part's units: a formula without a unit
// (a feature's size) reads a length in the part's length unit and an angle
// in degrees, and sin, cos and tan read their argument's angle in degrees
// whatever the formula's unit.  Other measures, and readers with a unit of
// another measure, take the value as it stands.
TEST_F(ExpServiceTest, NumbersWithoutAUnitAreInThePartsUnits) {
    named("w", "1", "in");
    named("t", "25.4", "mm");
    named("r", "pi()/2", "rad");
    named("a", "2", "in2");
    named("n", "3");
    struct Case {
        const char* formula;
        const char* unit;
        double want;
    } cases[] = {
        {"w", "", 25.4},
        {"w*2+t", "", 76.2},
        {"t", "", 25.4},
        {"n*w", "", 76.2},
        {"r", "", 90},
        {"sin(r)", "", 1},
        {"cos(r*2)", "", -1},
        {"10*sin(abs(r))", "mm", 10},
        {"tan(r/2)", "in", 1},
        {"w", "in2", 1},
        {"a", "", 2},
        {"a", "mm2", 1290.32},
        {"w", "deg", 1},
    };
    int k = 0;
    for (const Case& c : cases) {
        const tag_t e = named(("x" + std::to_string(k++)).c_str(), c.formula, c.unit);
        EXPECT_NEAR(c.want, EXP::ask_value(e), 1e-9) << c.formula << " [" << c.unit << "]";
    }
    // A feature's size with a unit of its own is read in the part's units.
    EXPECT_NEAR(25.4, EXP::ask_size_value(EXP::find(part_, "w")), 1e-12);
    EXPECT_NEAR(90, EXP::ask_size_value(EXP::find(part_, "r")), 1e-9);
    EXPECT_EQ(2.0, EXP::ask_size_value(EXP::find(part_, "a")));
    EXPECT_EQ(3.0, EXP::ask_size_value(EXP::find(part_, "n")));
    // Values are kept: only an evaluation reads them anew.
    EXPECT_NEAR(50.8, EXP::evaluate(part_, "w*2"), 1e-12);

    // In an inch part the same numbers read inches.
    tag_t inch_part = 0;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch_part));
    EXP::create_named(inch_part, "t", "25.4", "mm");
    EXP::create_named(inch_part, "w", "1", "in");
    EXPECT_NEAR(1, EXP::ask_value(EXP::create_named(inch_part, "plain", "t")), 1e-12);
    EXPECT_NEAR(2, EXP::evaluate(inch_part, "t+w"), 1e-12);
    EXPECT_NEAR(1, EXP::ask_size_value(EXP::find(inch_part, "t")), 1e-12);
}

// The unit converter's step keeps each length: a number without a unit is
// scaled, one with a unit keeps its length in the new unit, and formulas
// that name them follow, read in the new unit.
TEST_F(ExpServiceTest, ConvertingLengthsKeepsLengthsWithUnits) {
    const tag_t w = named("w", "1", "in"), t = named("t", "25.4", "mm"), n = named("n", "25.4");
    const tag_t sum = named("sum", "w+t+n");
    EXPECT_NEAR(76.2, EXP::ask_value(sum), 1e-12);
    std::vector<tag_t> kept;
    EXP::convert_lengths(part_, 1 / 25.4, "in", &kept);
    EXPECT_EQ("1", EXP::checked(w).formula);
    EXPECT_EQ("in", EXP::checked(w).unit);
    EXPECT_NEAR(1, EXP::ask_value(t), 1e-12);
    EXPECT_EQ("in", EXP::checked(t).unit);
    EXPECT_NEAR(1, EXP::ask_value(n), 1e-12);
    EXPECT_NEAR(3, EXP::ask_value(sum), 1e-12);
    EXPECT_TRUE(kept.empty());
}

TEST_F(ExpServiceTest, RenameRewritesFormulasThatNameIt) {
    tag_t w = named("w", "3");
    tag_t ww = named("ww", "w*w + w");
    EXP::rename(w, "width");
    EXPECT_EQ("width*width + width", EXP::checked(ww).formula);
    EXP::edit(w, "2");
    EXPECT_EQ(6.0, EXP::ask_value(ww));
    EXPECT_EQ(EXP_ERR_name_exists, code_of([&] { EXP::rename(w, "ww"); }));
}

TEST_F(ExpServiceTest, UndoRollsBackEditsAndCreations) {
    tag_t a = named("a", "1");
    tag_t b = named("b", "a*10");
    int err = 0;
    int mark = UNDO_QV_set_mark(0, "exp test", &err);
    EXP::edit(a, "5");
    named("c", "b+1");
    uint64_t before = EXP::ask_change_serial(part_);
    EXPECT_EQ(50.0, EXP::ask_value(b));
    UNDO_QV_undo_to_mark(mark, "exp test");
    UNDO_QV_delete_mark(mark, "exp test");
    EXPECT_EQ(10.0, EXP::ask_value(b));
    EXPECT_EQ("1", EXP::checked(a).formula);
    EXPECT_EQ(0u, EXP::find(part_, "c"));
    EXPECT_GT(EXP::ask_change_serial(part_), before);
}

TEST_F(ExpServiceTest, ExpressionsSurviveSaveAndReopen) {
    tag_t f = feature();
    EXP::create_system(part_, "25", "mm", f);
    named("len", "p0*4", "mm");
    ASSERT_NE(NULL_TAG, reopen());
    tag_t len = EXP::find(part_, "len");
    ASSERT_NE(0u, len);
    EXPECT_EQ(100.0, EXP::ask_value(len));
    EXPECT_EQ("mm", EXP::checked(len).unit);
    tag_t p0 = EXP::find(part_, "p0");
    tag_t f_again = EXP::find(part_, "f1");
    EXPECT_EQ(f_again, EXP::ask_owner(p0));
    EXP::edit(p0, "30");
    EXPECT_EQ(120.0, EXP::ask_value(len));
    EXPECT_EQ("p1", EXP::checked(EXP::create(part_, "1")).name);
}

}  // namespace
}  // namespace zyt_exp_service_test
