// Pattern switches, points and display flags: the two switches tied
// together, the flags of a pattern and the defaults of new ones, each kept
// with its part through undo and save and open, and the refusals with
// their codes.  Runs against every level's library.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_patt.h"
#include "zy_undo.h"

namespace zyt_patt_test {

namespace {

const double kPlacement[13] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};

struct Switches {
    bool archiving, shading;
    bool operator==(const Switches& o) const { return archiving == o.archiving && shading == o.shading; }
};

std::ostream& operator<<(std::ostream& os, const Switches& s) {
    return os << "archiving " << s.archiving << ", shading " << s.shading;
}

struct Flags {
    int f[3];
    bool operator==(const Flags& o) const { return f[0] == o.f[0] && f[1] == o.f[1] && f[2] == o.f[2]; }
};

std::ostream& operator<<(std::ostream& os, const Flags& x) {
    return os << x.f[0] << " " << x.f[1] << " " << x.f[2];
}

class PattTest : public NewPartTest {
protected:
    Switches switches() {
        Switches s{true, true};
        EXPECT_EQ(0, ZY_PATT_is_archiving_on(&s.archiving));
        EXPECT_EQ(0, ZY_PATT_is_shading_on(&s.shading));
        return s;
    }
    // The flags of a pattern, or the defaults with NULL_TAG; -1s on failure.
    Flags params(zy_tag_t pattern) {
        Flags x{{-1, -1, -1}};
        EXPECT_EQ(0, ZY_PATT_ask_params(pattern, &x.f[0], &x.f[1], &x.f[2]));
        return x;
    }
    // A new pattern of the part; 0 on failure.
    zy_tag_t pattern(const char* name) {
        zy_tag_t t = 0;
        return ZY_LEGACY_ROUTINE(zq5823)(path("part.prt").c_str(), name, 1, kPlacement, &t) == 0 ? t : 0;
    }
    // The pattern's flag word as the numbered reader gives it; -1 on failure.
    int flag_word(zy_tag_t t) {
        char text[ZY_PATTERN_NAME_SIZE], part[ZY_PATTERN_PART_NAME_SIZE];
        int flag = 0, value = -1, status2 = 0;
        double reals[ZY_PATTERN_REALS];
        return ZY_LEGACY_ROUTINE(zq5822)(t, text, part, &flag, &value, &status2, reals) == 0 ? value : -1;
    }
    // The only pattern of the part (after a reopen); 0 when not one.
    zy_tag_t only_pattern() const {
        auto found = objects_of_type(10, 0);
        return found.size() == 1 ? found[0] : 0;
    }
};

}  // namespace

TEST_F(PattTest, TheSwitchesAreTiedTogether) {
    EXPECT_EQ((Switches{true, false}), switches()) << "a new part's switches";
    struct Row {
        const char* what;
        int (*set)(int);
        int value;
        int want_rc;
        Switches after;
    } rows[] = {
        {"shading on turns archiving on too", ZY_PATT_set_shading, 1, 0, {true, true}},
        {"archiving off turns shading off too", ZY_PATT_set_archiving, 0, 0, {false, false}},
        {"shading on from both off", ZY_PATT_set_shading, 1, 0, {true, true}},
        {"shading off leaves archiving", ZY_PATT_set_shading, 0, 0, {true, false}},
        {"archiving off", ZY_PATT_set_archiving, 0, 0, {false, false}},
        {"archiving on leaves shading off", ZY_PATT_set_archiving, 1, 0, {true, false}},
        {"shading 2", ZY_PATT_set_shading, 2, 1105004, {true, false}},
        {"archiving 2", ZY_PATT_set_archiving, 2, 1105004, {true, false}},
        {"shading -1", ZY_PATT_set_shading, -1, 1105004, {true, false}},
        {"archiving INT_MIN", ZY_PATT_set_archiving, INT32_MIN, 1105004, {true, false}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.want_rc, r.set(r.value)) << r.what;
        EXPECT_EQ(r.after, switches()) << r.what;
    }
    // A refused value on the other state changes nothing either.
    ASSERT_EQ(0, ZY_PATT_set_archiving(0));
    EXPECT_EQ(1105004, ZY_PATT_set_shading(2));
    EXPECT_EQ((Switches{false, false}), switches());
}

TEST_F(PattTest, TheSwitchesAreKeptWithThePart) {
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_FALSE(ZY_PART_is_modified(part_));
    EXPECT_EQ(1105004, ZY_PATT_set_shading(2));
    EXPECT_FALSE(ZY_PART_is_modified(part_)) << "a refusal changes nothing";
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "switches", &mark));
    ASSERT_EQ(0, ZY_PATT_set_shading(1));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((Switches{true, false}), switches()) << "undone";
    ASSERT_EQ(0, ZY_PATT_set_archiving(0));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ((Switches{false, false}), switches()) << "saved and opened";
    ASSERT_EQ(0, ZY_PATT_set_shading(1));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ((Switches{true, true}), switches());
    // Another part has its own.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    EXPECT_EQ((Switches{true, false}), switches()) << "a new part's switches";
}

TEST_F(PattTest, ParamsReplaceAllThreeAndTakeOnlyOneAsSet) {
    zy_tag_t t = pattern("P1");
    ASSERT_NE(0u, t);
    EXPECT_EQ((Flags{{0, 0, 0}}), params(t));
    EXPECT_EQ((Flags{{0, 0, 0}}), params(NULL_TAG)) << "no defaults on a new part";
    struct Row {
        int first, second, third;
        Flags want;
        int word;  // bits 1 to 3 of the pattern's flag word
    } rows[] = {
        {1, 1, 1, {{1, 1, 1}}, 7},
        {1, 0, 1, {{1, 0, 1}}, 5},  // a 0 clears a flag that was set
        {2, 1, -1, {{0, 1, 0}}, 2},  // values other than 1 clear too
        {0, 0, 1, {{0, 0, 1}}, 4},
        {INT32_MAX, 1, 0, {{0, 1, 0}}, 2},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_PATT_set_params(t, r.first, r.second, r.third));
        EXPECT_EQ(r.want, params(t)) << r.first << " " << r.second << " " << r.third;
        EXPECT_EQ(r.word, flag_word(t)) << r.first << " " << r.second << " " << r.third;
        // The defaults follow the same rule.
        ASSERT_EQ(0, ZY_PATT_set_params(NULL_TAG, r.first, r.second, r.third));
        EXPECT_EQ(r.want, params(NULL_TAG)) << r.first << " " << r.second << " " << r.third;
    }
    // A new pattern takes the defaults; the older one keeps its flags.
    ASSERT_EQ(0, ZY_PATT_set_params(NULL_TAG, 1, 0, 1));
    ASSERT_EQ(0, ZY_PATT_set_params(t, 0, 1, 1));
    zy_tag_t second = pattern("P2");
    ASSERT_NE(0u, second);
    EXPECT_EQ((Flags{{1, 0, 1}}), params(second));
    EXPECT_EQ((Flags{{0, 1, 1}}), params(t));
    // The numbered routine reads the same defaults.
    int f[3] = {-1, -1, -1}, ask = 1;
    ZY_LEGACY_ROUTINE(zy5891)(nullptr, &ask, f);
    EXPECT_EQ((Flags{{1, 0, 1}}), (Flags{{f[0], f[1], f[2]}}));
}

TEST_F(PattTest, ParamsAreKeptWithThePart) {
    zy_tag_t t = pattern("P1");
    ASSERT_NE(0u, t);
    ASSERT_EQ(0, ZY_PATT_set_params(t, 1, 0, 0));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_FALSE(ZY_PART_is_modified(part_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "flags", &mark));
    ASSERT_EQ(0, ZY_PATT_set_params(t, 0, 1, 1));
    EXPECT_TRUE(ZY_PART_is_modified(part_)) << "a pattern's flags";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((Flags{{1, 0, 0}}), params(t)) << "undone";
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "defaults", &mark));
    ASSERT_EQ(0, ZY_PATT_set_params(NULL_TAG, 0, 0, 1));
    EXPECT_TRUE(ZY_PART_is_modified(part_)) << "the defaults";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((Flags{{0, 0, 0}}), params(NULL_TAG)) << "undone";
    // Set again, saved and opened.
    ASSERT_EQ(0, ZY_PATT_set_params(t, 0, 1, 1));
    ASSERT_EQ(0, ZY_PATT_set_params(NULL_TAG, 1, 1, 0));
    ASSERT_NE(NULL_TAG, reopen());
    t = only_pattern();
    ASSERT_NE(0u, t);
    EXPECT_EQ((Flags{{0, 1, 1}}), params(t));
    EXPECT_EQ((Flags{{1, 1, 0}}), params(NULL_TAG));
}

TEST_F(PattTest, CreatesAPatternPoint) {
    const double at[3] = {1.5, -2, 3e3};
    zy_tag_t point = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "point", &mark));
    ASSERT_EQ(0, ZY_PATT_create_point(at, &point));
    ASSERT_NE(NULL_TAG, point);
    double xyz[3] = {};
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(point, xyz));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(at[i], xyz[i]) << i;
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NE(0, ZY_CURVE_ask_point_data(point, xyz)) << "undone";
}

TEST_F(PattTest, RefusalsGiveTheirCodesAndChangeNothing) {
    zy_tag_t t = pattern("P1"), gone = pattern("P2"), point = NULL_TAG;
    ASSERT_NE(0u, gone);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_PATT_create_point(at, &point));
    ASSERT_EQ(0, ZY_PATT_set_params(t, 1, 0, 1));
    ASSERT_EQ(0, ZY_PATT_set_params(NULL_TAG, 0, 1, 0));
    ASSERT_EQ(0, ZY_PART_save());
    for (zy_tag_t bad : {part_, point, gone, zy_tag_t{0x7FFFFFF0}}) {
        int a = 9, b = 9, c = 9;
        EXPECT_EQ(1105004, ZY_PATT_ask_params(bad, &a, &b, &c)) << bad;
        EXPECT_EQ((Flags{{0, 0, 0}}), (Flags{{a, b, c}})) << "outputs cleared, " << bad;
        EXPECT_EQ(1105004, ZY_PATT_set_params(bad, 1, 1, 1)) << bad;
    }
    EXPECT_EQ((Flags{{1, 0, 1}}), params(t));
    EXPECT_EQ((Flags{{0, 1, 0}}), params(NULL_TAG));
    EXPECT_FALSE(ZY_PART_is_modified(part_));
    // Null outputs and points that are not three finite values.
    int x = 0;
    EXPECT_EQ(1105005, ZY_PATT_ask_params(t, nullptr, &x, &x));
    EXPECT_EQ(1105006, ZY_PATT_ask_params(NULL_TAG, &x, nullptr, &x));
    EXPECT_EQ(1105007, ZY_PATT_ask_params(t, &x, &x, nullptr));
    EXPECT_EQ(1105004, ZY_PATT_ask_params(part_, nullptr, nullptr, nullptr)) << "the tag is checked first";
    EXPECT_EQ(1105004, ZY_PATT_is_archiving_on(nullptr));
    EXPECT_EQ(1105004, ZY_PATT_is_shading_on(nullptr));
    const double nan_point[3] = {0, NAN, 0}, inf_point[3] = {0, 0, -INFINITY};
    zy_tag_t made = 77;
    EXPECT_EQ(1105004, ZY_PATT_create_point(nullptr, &made));
    EXPECT_EQ(1105004, ZY_PATT_create_point(nan_point, &made));
    EXPECT_EQ(1105004, ZY_PATT_create_point(inf_point, &made));
    EXPECT_EQ(1105005, ZY_PATT_create_point(at, nullptr));
    EXPECT_EQ(77u, made) << "nothing made, the output untouched";
    EXPECT_FALSE(ZY_PART_is_modified(part_));
}

// Every export answers `want` before it looks at its arguments.
void expect_session_refused(int want) {
    bool on = true;
    zy_tag_t point = 5;
    int a = 9;
    const double at[3] = {1, 2, 3};
    EXPECT_EQ(want, ZY_PATT_is_archiving_on(nullptr));
    EXPECT_EQ(want, ZY_PATT_is_shading_on(&on));
    EXPECT_EQ(want, ZY_PATT_set_archiving(2));
    EXPECT_EQ(want, ZY_PATT_set_shading(1));
    EXPECT_EQ(want, ZY_PATT_create_point(at, &point));
    EXPECT_EQ(want, ZY_PATT_create_point(nullptr, nullptr));
    EXPECT_EQ(want, ZY_PATT_ask_params(NULL_TAG, &a, &a, &a));
    EXPECT_EQ(want, ZY_PATT_set_params(NULL_TAG, 1, 1, 1));
    EXPECT_EQ(want, ZY_PATT_set_params(12345, 1, 1, 1));
    EXPECT_TRUE(on);
    EXPECT_EQ(5u, point);
    EXPECT_EQ(9, a);
}

class PattNoPartTest : public ZyTest {};

TEST_F(PattNoPartTest, WithoutAWorkPartEveryExportSaysSoFirst) { expect_session_refused(1105012); }

TEST(PattUninitialised, EveryExportSaysSoFirst) { expect_session_refused(1105000); }

}  // namespace zyt_patt_test
