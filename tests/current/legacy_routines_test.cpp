// Numbered routines: the solid-operation message, fixed-length strings,
// object pairs, file specifications, environment translation and the angle
// of a point about a centre.  Runs
// against every level's library; the routines are found by their level's
// name (zyNNNN or zyNNNN_).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "fixture.h"
#include "host/update/update.h"
#include "legacy_routines.h"
#include "zy_curve.h"
#include "zy_legacy.h"

namespace zyt_legacy_routines_test {

namespace {

using zytest::Fixed;

// --- zq6560 ----------------------------------------------------------------

struct SolidText {
    int status;
    const char* text;
};
const SolidText solid_texts[] = {
    {-1, "SOLID OPERATION ERROR"},
    {-2, "INVALID SURFACE TYPE"},
    {-3, "INVALID OBJECT TYPE"},
    {-4, "COUNT IS LESS THAN OR EQUAL 0"},
    {-5, "DIAMETER/RADIUS IS LESS THAN OR EQUAL 0"},
    {-6, "INDEX OUT OF BOUNDS"},
    {-7, "INVALID UNITS CODE"},
    {-8, "UNABLE TO DEFINE SURFACE"},
    {-9, ""},
    {INT_MIN, ""},
    {0, ""},
    {1, "KERNEL: GENERAL FAILURE"},
    {777, "KERNEL ERROR 777"},
    {671255, "A size of the feature is zero or negative"},
    {INT_MAX, "KERNEL ERROR 2147483647"},
};

class SolidMessage : public ZyTest, public ::testing::WithParamInterface<SolidText> {};
TEST_P(SolidMessage, TextOfTheLastStatus) {
    auto zq6560 = ZY_LEGACY_ROUTINE(zq6560);
    ASSERT_TRUE(zq6560);
    HOST_TEST_set_last_solid_status(GetParam().status);
    char message[133];
    std::memset(message, '#', sizeof message);
    EXPECT_EQ(0, zq6560(message));
    EXPECT_STREQ(GetParam().text, message);
    // The status is only read: the same text again.
    std::memset(message, '#', sizeof message);
    EXPECT_EQ(0, zq6560(message));
    EXPECT_STREQ(GetParam().text, message);
}
INSTANTIATE_TEST_SUITE_P(Statuses, SolidMessage, ::testing::ValuesIn(solid_texts),
                         [](const ::testing::TestParamInfo<SolidText>& i) {
                             return i.param.status < 0 ? "minus_" + std::to_string(-(long long)i.param.status)
                                                       : std::to_string(i.param.status);
                         });

TEST(SolidMessageUninitialised, GivesNotInitialisedAndLeavesTheBuffer) {
    auto zq6560 = ZY_LEGACY_ROUTINE(zq6560);
    HOST_TEST_set_last_solid_status(-1);
    char message[133];
    std::memset(message, '#', sizeof message);
    EXPECT_EQ(1105000, zq6560(message));
    for (char c : message) ASSERT_EQ('#', c);
}

TEST_F(ZyTest, SolidMessageNullBufferIsTheFirstArgument) {
    EXPECT_EQ(1105004, ZY_LEGACY_ROUTINE(zq6560)(nullptr));
}

TEST_F(ZyTest, SolidMessageGivesTheKernelReportsFault) {
    auto zq6560 = ZY_LEGACY_ROUTINE(zq6560);
    HOST_TEST_set_last_solid_status(3);
    HOST_TEST_fail_service("ziviv", 3000003, 1);
    char message[133];
    EXPECT_EQ(3000003, zq6560(message));
    // The fault is gone: the text comes back.
    EXPECT_EQ(0, zq6560(message));
    EXPECT_STREQ("KERNEL: SELF-INTERSECTING GEOMETRY", message);
}

TEST_F(ZyTest, SolidMessageTracesUnderItsOwnName) {
    HOST_TEST_set_last_solid_status(-2);
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    char message[133];
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq6560)(message));
    HOST_TEST_set_checking_level(0);
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    // The earliest level's frame has no trace hooks.
    if (zytest::underscored_names())
        EXPECT_EQ(std::string::npos, log.find("JAM_start_zy_call")) << log;
    else
        EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, zq6560\nJAM_end_zy_call\n")) << log;
}

// --- zy0103 and zy0302 -----------------------------------------------------

struct Trim {
    const char* label;
    std::string bytes;
    int hidden;
    int want;
};
const Trim trims[] = {
    {"two_trailing_blanks", std::string("AB  ", 4), 4, 2},
    {"nul_in_the_tail", std::string("AB\0 ", 4), 4, 2},
    {"nul_between_blanks", std::string("ABC \0 ", 6), 6, 3},
    {"inner_blank_kept", std::string("A B ", 4), 4, 3},
    {"all_blank", std::string("    ", 4), 4, 0},
    {"no_blank", std::string("ABCD", 4), 4, 4},
    {"hidden_shorter_than_text", std::string("ABCD", 4), 2, 2},
    {"hidden_zero", std::string("ABCD", 4), 0, 0},
    {"hidden_negative", std::string("ABCD", 4), -7, 0},
};
class TrimmedLength : public ::testing::TestWithParam<Trim> {};
TEST_P(TrimmedLength, ByteByByte) {
    const Trim& t = GetParam();
    EXPECT_EQ(t.want, ZY_LEGACY_ROUTINE(zy0103)(t.bytes.data(), t.hidden));
}
INSTANTIATE_TEST_SUITE_P(Strings, TrimmedLength, ::testing::ValuesIn(trims),
                         [](const ::testing::TestParamInfo<Trim>& i) { return i.param.label; });

TEST(TrimmedLengthLimits, HiddenLengthAbove32767CountsAs32767) {
    std::string s(40000, ' ');
    s[100] = 'x';
    s[35000] = 'y';
    EXPECT_EQ(101, ZY_LEGACY_ROUTINE(zy0103)(s.data(), 40000));
    EXPECT_EQ(1105004, ZY_LEGACY_ROUTINE(zy0103)(nullptr, 4));
}

struct Pack {
    const char* label;
    int capacity;
    std::string want;  // the first capacity bytes of the packed text; the rest stays '#'
};
// "ABC  " has the trimmed length 3.
const Pack packs[] = {
    {"capacity_above", 8, std::string("ABC\0 ###", 8)},
    {"capacity_at_trimmed_plus_one", 4, std::string("ABC\0", 4)},
    {"capacity_at_trimmed", 3, std::string("AB\0", 3)},
    {"capacity_below", 2, std::string("A\0", 2)},
    {"capacity_one", 1, std::string("\0", 1)},
    {"capacity_zero", 0, ""},
    {"capacity_negative", -4, ""},
};
class PackedText : public ::testing::TestWithParam<Pack> {};
TEST_P(PackedText, EndsAfterTheLastNonBlank) {
    const Pack& p = GetParam();
    int32_t packed[4];
    std::memset(packed, '#', sizeof packed);
    ZY_LEGACY_ROUTINE(zy0302)(&p.capacity, "ABC  ", packed, 5);
    std::string bytes(reinterpret_cast<const char*>(packed), sizeof packed);
    std::string want = p.want + std::string(sizeof packed - p.want.size(), '#');
    EXPECT_EQ(want, bytes);
}
INSTANTIATE_TEST_SUITE_P(Strings, PackedText, ::testing::ValuesIn(packs),
                         [](const ::testing::TestParamInfo<Pack>& i) { return i.param.label; });

TEST(PackedTextAllBlank, EndsAtTheFirstCharacter) {
    int32_t packed[2];
    std::memset(packed, '#', sizeof packed);
    const int capacity = 8;
    ZY_LEGACY_ROUTINE(zy0302)(&capacity, "    ", packed, 4);
    EXPECT_EQ(std::string("\0   ####", 8), std::string(reinterpret_cast<const char*>(packed), 8));
}

// --- zy4630 ----------------------------------------------------------------

struct EnvCase {
    int selector;
    const char* variable;
};
const EnvCase env_cases[] = {
    {1, "VRAX_ZYLEG"}, {2, "GBATCH_ZYLEG"}, {3, "USER_ZYLEG"}, {4, "ZYAPI_ZYLEG"},
    {5, "ACS_ZYLEG"},  {6, "ZYLEG"},        {7, "EIM_ZYLEG"},
};
class EnvTranslate : public ::testing::TestWithParam<EnvCase> {
protected:
    void TearDown() override {
        for (const auto& c : env_cases) HOST_TEST_setenv(c.variable, nullptr);
    }
};
TEST_P(EnvTranslate, SelectorPicksThePrefix) {
    // Only the selected variable is set: any other prefix finds nothing.
    HOST_TEST_setenv(GetParam().variable, "value of it");
    for (const auto& c : env_cases) {
        Fixed value(16);
        int status = -1;
        Fixed name("ZYLEG", 9);
        ZY_LEGACY_ROUTINE(zy4630)(&c.selector, name.data(), value.data(), &status, name.length, value.length);
        if (c.selector == GetParam().selector) {
            EXPECT_EQ(0, status) << c.selector;
            EXPECT_EQ("value of it     ", value.text());
        } else {
            EXPECT_EQ(1, status) << c.selector;
            EXPECT_EQ(std::string(16, ' '), value.text());
        }
        EXPECT_TRUE(value.guards_intact());
    }
}
INSTANTIATE_TEST_SUITE_P(Selectors, EnvTranslate, ::testing::ValuesIn(env_cases),
                         [](const ::testing::TestParamInfo<EnvCase>& i) { return std::to_string(i.param.selector); });

struct BadEnv {
    const char* label;
    int selector;
    std::string name;
};
const BadEnv bad_envs[] = {
    {"selector_0", 0, "ZYLEG"},
    {"selector_8", 8, "ZYLEG"},
    {"selector_negative", -1, "ZYLEG"},
    {"selector_int_min", INT_MIN, "ZYLEG"},
    {"name_with_equals", 4, "ZY=LEG"},
    {"name_with_nul", 4, std::string("ZY\0LEG", 6)},
    {"unset", 4, "ZYLEG_NOT_SET"},
    {"empty_name_alone", 6, ""},
    {"name_too_long", 4, std::string(251, 'N')},
    {"name_too_long_alone", 6, std::string(257, 'N')},
};
class EnvTranslateBad : public ::testing::TestWithParam<BadEnv> {
protected:
    void SetUp() override { HOST_TEST_setenv("ZYAPI_ZYLEG", "set"); }
    void TearDown() override { HOST_TEST_setenv("ZYAPI_ZYLEG", nullptr); }
};
TEST_P(EnvTranslateBad, StatusOneAndABlankValue) {
    const BadEnv& b = GetParam();
    Fixed name(b.name, static_cast<int>(b.name.size()) + 3);
    Fixed value(12, 'v');
    int status = -1;
    ZY_LEGACY_ROUTINE(zy4630)(&b.selector, name.data(), value.data(), &status, name.length, value.length);
    EXPECT_EQ(1, status);
    EXPECT_EQ(std::string(12, ' '), value.text());
    EXPECT_TRUE(value.guards_intact());
}
INSTANTIATE_TEST_SUITE_P(Rows, EnvTranslateBad, ::testing::ValuesIn(bad_envs),
                         [](const ::testing::TestParamInfo<BadEnv>& i) { return i.param.label; });

TEST(EnvTranslateLengths, ValueIsCutOrPaddedToItsDeclaredLength) {
    HOST_TEST_setenv("ZYAPI_ZYLEG", "0123456789");
    const int selector = 4;
    int status = -1;
    Fixed name("ZYLEG", 5);
    Fixed short_value(4, 'v');
    ZY_LEGACY_ROUTINE(zy4630)(&selector, name.data(), short_value.data(), &status, 5, 4);
    EXPECT_EQ(0, status);
    EXPECT_EQ("0123", short_value.text());
    EXPECT_TRUE(short_value.guards_intact());
    // A composed name of exactly 256 characters fits.
    std::string long_name(250, 'L');
    HOST_TEST_setenv(("ZYAPI_" + long_name).c_str(), "long");
    Fixed long_in(long_name, 250);
    Fixed value(6);
    ZY_LEGACY_ROUTINE(zy4630)(&selector, long_in.data(), value.data(), &status, 250, 6);
    EXPECT_EQ(0, status);
    EXPECT_EQ("long  ", value.text());
    // Hidden length 0 for the value: status 0, nothing written.
    Fixed none(0);
    ZY_LEGACY_ROUTINE(zy4630)(&selector, name.data(), none.data(), &status, 5, -3);
    EXPECT_EQ(0, status);
    EXPECT_TRUE(none.guards_intact());
    HOST_TEST_setenv("ZYAPI_ZYLEG", nullptr);
    HOST_TEST_setenv(("ZYAPI_" + long_name).c_str(), nullptr);
}

TEST(EnvTranslateNulls, PositionCodeInTheStatus) {
    const int selector = 4;
    char name[] = "ZYLEG";
    char value[8];
    int status = 0;
    ZY_LEGACY_ROUTINE(zy4630)(nullptr, name, value, &status, 5, 8);
    EXPECT_EQ(1105004, status);
    ZY_LEGACY_ROUTINE(zy4630)(&selector, nullptr, value, &status, 5, 8);
    EXPECT_EQ(1105005, status);
    ZY_LEGACY_ROUTINE(zy4630)(&selector, name, nullptr, &status, 5, 8);
    EXPECT_EQ(1105006, status);
    ZY_LEGACY_ROUTINE(zy4630)(&selector, name, value, nullptr, 5, 8);
}

TEST(EnvTranslateHost, HostFailureIsStatusOne) {
    HOST_TEST_setenv("ZYAPI_ZYLEG", "set");
    HOST_TEST_fail_service("env_ftn_translate_variable", 77, 1);
    const int selector = 4;
    int status = 0;
    Fixed name("ZYLEG", 5);
    Fixed value(4, 'v');
    ZY_LEGACY_ROUTINE(zy4630)(&selector, name.data(), value.data(), &status, 5, 4);
    EXPECT_EQ(1, status);
    EXPECT_EQ("    ", value.text());
    HOST_TEST_setenv("ZYAPI_ZYLEG", nullptr);
}

// --- zy4569 ----------------------------------------------------------------

struct SpecCase {
    const char* label;
    const char* in;
    int option;
    const char* out;
};
const SpecCase spec_cases[] = {
    {"normalise", "dir\\\\sub/./part.prt", 0, "dir/sub/part.prt"},
    {"directory", "/work/parts/part.prt", 1, "/work/parts"},
    {"directory_root", "/part.prt", 1, "/"},
    {"directory_none", "part.prt", 1, ""},
    {"simple_name", "/work/parts/part.prt", 2, "part.prt"},
    {"stem", "/work/parts/part.v2.prt", 3, "part.v2"},
    {"extension", "/work/parts/part.v2.prt", 4, "prt"},
    {"no_extension", "/work/parts/.hidden", 4, ""},
};
class FileSpec : public ::testing::TestWithParam<SpecCase> {};
TEST_P(FileSpec, TwoDeclaredLengths) {
    const SpecCase& c = GetParam();
    std::string want = c.out;
    for (int out_len : {40, 5}) {
        Fixed in(c.in, 48);
        Fixed out(out_len, 'o');
        int status = -1;
        ZY_LEGACY_ROUTINE(zy4569)(in.data(), &c.option, out.data(), &status, in.length, out.length);
        EXPECT_EQ(0, status);
        std::string expected = want.substr(0, static_cast<size_t>(out_len));
        expected += std::string(static_cast<size_t>(out_len) - expected.size(), ' ');
        EXPECT_EQ(expected, out.text()) << out_len;
        EXPECT_TRUE(out.guards_intact());
    }
}
INSTANTIATE_TEST_SUITE_P(Options, FileSpec, ::testing::ValuesIn(spec_cases),
                         [](const ::testing::TestParamInfo<SpecCase>& i) { return i.param.label; });

TEST(FileSpecBad, UnknownOptionAndNulls) {
    Fixed in("/a/b.prt", 8);
    Fixed out(6, 'o');
    int status = 0;
    const int option = 9;
    ZY_LEGACY_ROUTINE(zy4569)(in.data(), &option, out.data(), &status, 8, 6);
    EXPECT_EQ(3000003, status);
    EXPECT_EQ("      ", out.text());
    const int good = 2;
    ZY_LEGACY_ROUTINE(zy4569)(nullptr, &good, out.data(), &status, 8, 6);
    EXPECT_EQ(1105004, status);
    ZY_LEGACY_ROUTINE(zy4569)(in.data(), nullptr, out.data(), &status, 8, 6);
    EXPECT_EQ(1105005, status);
    ZY_LEGACY_ROUTINE(zy4569)(in.data(), &good, nullptr, &status, 8, 6);
    EXPECT_EQ(1105006, status);
    ZY_LEGACY_ROUTINE(zy4569)(in.data(), &good, out.data(), nullptr, 8, 6);
    EXPECT_TRUE(out.guards_intact());
}

TEST(FileSpecHost, HostFailureReachesTheStatusNotTheCaller) {
    HOST_TEST_fail_service("fm1830", 1020004, 1);
    HOST_TEST_capture_log(1);
    Fixed in("/a/b.prt", 8);
    Fixed out(6, 'o');
    int status = 0;
    const int option = 2;
    ZY_LEGACY_ROUTINE(zy4569)(in.data(), &option, out.data(), &status, 8, 6);
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(1020004, status);
}

// --- zy0592 ----------------------------------------------------------------

TEST(ObjectPair, BothNull) {
    tag_t a = 0, b = 0, oa = 99, ob = 99;
    int ta = 99, tb = 99;
    ZY_LEGACY_ROUTINE(zy0592)(&a, &b, &oa, &ob, &ta, &tb);
    EXPECT_EQ(0u, oa);
    EXPECT_EQ(0u, ob);
    EXPECT_EQ(0, ta);
    EXPECT_EQ(0, tb);
}

TEST(ObjectPair, TypesResolveTheirOwnWay) {
    tag_t face = HOST_TEST_create_object(46, 0);
    tag_t body = HOST_TEST_create_object(70, 0);
    tag_t bare_body = HOST_TEST_create_object(70, 0);
    tag_t kernel = HOST_TEST_create_object(3, 0);
    tag_t other = HOST_TEST_create_object(5, 0);
    HOST_TEST_set_modelling_object(body, kernel);
    auto zy0592 = ZY_LEGACY_ROUTINE(zy0592);
    tag_t oa = 99, ob = 99;
    int ta = 99, tb = 99;
    zy0592(&face, &body, &oa, &ob, &ta, &tb);
    EXPECT_EQ(face, oa);
    EXPECT_EQ(46, ta);
    EXPECT_EQ(kernel, ob);
    EXPECT_EQ(70, tb);
    // Another type keeps its type and gives no object; a body without a
    // modelling object gives type 0.
    zy0592(&other, &bare_body, &oa, &ob, &ta, &tb);
    EXPECT_EQ(0u, oa);
    EXPECT_EQ(5, ta);
    EXPECT_EQ(0u, ob);
    EXPECT_EQ(0, tb);
    zy0592(&bare_body, &other, &oa, &ob, &ta, &tb);
    EXPECT_EQ(0, ta);
    EXPECT_EQ(5, tb);
    // A deleted tag has no type.
    HOST_TEST_delete_object(other);
    zy0592(&other, &face, &oa, &ob, &ta, &tb);
    EXPECT_EQ(0, ta);
    EXPECT_EQ(0u, oa);
    EXPECT_EQ(46, tb);
}

// --- zy0504x and zy027s ----------------------------------------------------

TEST(UpdateLog, LoggedThenEmptiedByTheUpdate) {
    tag_t a = HOST_TEST_create_object(70, 0);
    tag_t b = HOST_TEST_create_object(46, 0);
    ZY_LEGACY_ROUTINE(zy0504x)(&a);
    ZY_LEGACY_ROUTINE(zy0504x)(&b);
    const auto& log = UPDATE_ask_log();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(a, log[0].entity);
    EXPECT_EQ(b, log[1].entity);
    ASSERT_EQ(1u, log[0].int_app_data.size());
    EXPECT_EQ(std::make_pair(3, 0), log[0].int_app_data[0]);
    int before = UPDATE_ask_update_count();
    ZY_LEGACY_ROUTINE(zy027s)();
    EXPECT_TRUE(UPDATE_ask_log().empty());
    EXPECT_EQ(before + 1, UPDATE_ask_update_count());
}

TEST(UpdateLog, HostFailuresStopAtTheEdge) {
    HOST_TEST_capture_log(1);
    tag_t dead = HOST_TEST_create_object(70, 0);
    HOST_TEST_delete_object(dead);
    ZY_LEGACY_ROUTINE(zy0504x)(&dead);
    EXPECT_TRUE(UPDATE_ask_log().empty());
    ZY_LEGACY_ROUTINE(zy0504x)(nullptr);
    HOST_TEST_fail_service("UPDATE_do_update_no_message", 1020006, 1);
    ZY_LEGACY_ROUTINE(zy027s)();
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("Routine zy0504x failed with error")) << log;
    EXPECT_NE(std::string::npos, log.find("Routine zy027s failed with error 1020006")) << log;
}

// --- zy0235 ----------------------------------------------------------------

struct PointAngle {
    const char* what;
    double centre[2];
    double point[2];
    double angle;
};
void PrintTo(const PointAngle& c, std::ostream* os) { *os << c.what; }
const double kPi = 3.14159265358979323846;
const PointAngle point_angles[] = {
    {"+X", {0, 0}, {1, 0}, 0},
    {"+Y", {0, 0}, {0, 2}, kPi / 2},
    {"-X", {0, 0}, {-3, 0}, kPi},
    {"-Y", {0, 0}, {0, -1}, 1.5 * kPi},
    {"about another centre", {3, 4}, {3 + std::cos(1.0), 4 + std::sin(1.0)}, 1.0},
    // Within the precision of X of the axis: exactly 0 and pi.
    {"just below +X: 0, not 2 pi", {0, 0}, {1, -1e-9}, 0},
    {"just below -X: pi", {0, 0}, {-1, -1e-9}, kPi},
    {"a small angle is kept", {0, 0}, {std::cos(1e-6), std::sin(1e-6)}, 1e-6},
    {"fourth quadrant", {1, 1}, {2, 0}, 1.75 * kPi},
    {"on the centre", {2, 2}, {2, 2}, 0},
};
// Needs no initialised interface.
class ZeroTwoThreeFive : public ::testing::TestWithParam<PointAngle> {};
TEST_P(ZeroTwoThreeFive, AngleAboutTheCentre) {
    const PointAngle& c = GetParam();
    double angle = -1;
    ZY_LEGACY_ROUTINE(zy0235)(c.centre, c.point, &angle);
    EXPECT_NEAR(c.angle, angle, 1e-12);
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 2 * kPi);
}
INSTANTIATE_TEST_SUITE_P(Points, ZeroTwoThreeFive, ::testing::ValuesIn(point_angles));

TEST(ZeroTwoThreeFiveBad, NullsAndNonFiniteValues) {
    // A null address does nothing.
    auto zy0235 = ZY_LEGACY_ROUTINE(zy0235);
    ASSERT_NE(nullptr, zy0235);
    const double c[2] = {0, 0}, p[2] = {0, 1};
    double angle = -1;
    zy0235(c, p, &angle);
    EXPECT_NEAR(kPi / 2, angle, 1e-15);
    angle = -1;
    zy0235(nullptr, p, &angle);
    zy0235(c, nullptr, &angle);
    EXPECT_EQ(-1, angle);
    zy0235(c, p, nullptr);
    const double bad[2] = {NAN, INFINITY};
    zy0235(c, bad, &angle);
    zy0235(bad, p, &angle);
}

}  // namespace
}  // namespace zyt_legacy_routines_test
