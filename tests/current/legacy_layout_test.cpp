// Numbered layout routines: canned layouts, view bounds both ways, saving,
// opening with scale options, deleting and renaming layouts, and the walks
// over layouts, their views, drawings and member views.  Runs against every
// level's library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_legacy_objects.h"

namespace zyt_legacy_layout_test {

namespace {

using Names = std::vector<std::string>;
using Field = char[ZY_LEGACY_VIEW_NAME_FIELD];

zy_tag_t layout_tag(const char* name) {
    zy_tag_t l = 0;
    int seq = 0, work = 0;
    return zq0640(name, ZY_LEGACY_VIEW_LAYOUT, &l, &seq, &work) == 0 ? l : 0;
}
zy_tag_t view_tag(const char* name) {
    zy_tag_t v = 0;
    int seq = 0, work = 0;
    return zq0640(name, ZY_LEGACY_VIEW_MODEL, &v, &seq, &work) == 0 ? v : 0;
}
std::string current_layout() {
    char l[ZY_LEGACY_NAME_SIZE] = "?", v[ZY_LEGACY_NAME_SIZE] = "?";
    EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq6466)(l, v));
    return l;
}
// Every name a walk routine gives, from the start.
Names walk(int (*next)(char*)) {
    Names out;
    char name[ZY_LEGACY_NAME_SIZE] = "";
    for (int guard = 0; guard < 50; ++guard) {
        EXPECT_EQ(0, next(name));
        if (!*name) break;
        out.push_back(name);
    }
    return out;
}
Names layout_views(const char* layout) {
    Names out;
    char view[ZY_LEGACY_NAME_SIZE] = "";
    for (int guard = 0; guard < 20; ++guard) {
        EXPECT_EQ(0, ZY_LEGACY_ROUTINE(zq6473)(layout, view)) << layout;
        if (!*view) break;
        out.push_back(view);
    }
    return out;
}
struct Bounds {
    double b[4] = {-1, -1, -1, -1};
};
Bounds bounds_of(const char* layout, const char* view, int want = 0) {
    Bounds r;
    EXPECT_EQ(want, ZY_LEGACY_ROUTINE(zq6462)(layout, view, r.b)) << layout << " " << view;
    return r;
}
void expect_bounds(const Bounds& got, double x0, double y0, double x1, double y1) {
    const double want[4] = {x0, y0, x1, y1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], got.b[i], 1e-12) << i;
}

class LegacyLayoutTest : public NewPartTest {
protected:
    // A canned layout of default views.
    int canned(const char* name, int which, int option = 1, double scale = 1) {
        Field names[LAYOUT_max_views] = {};
        return ZY_LEGACY_ROUTINE(zq6460)(name, which, names, option, scale);
    }
};

}  // namespace

// --- zq6460 ------------------------------------------------------------------

TEST_F(LegacyLayoutTest, CannedLayoutFourHasItsViewsAndRectanglesAndOpens) {
    ASSERT_EQ(0, canned("QUAD", 4));
    EXPECT_EQ("QUAD", current_layout());
    EXPECT_EQ((Names{"TOP", "FRONT", "RIGHT", "TFR-ISO"}), layout_views("QUAD"));
    zy_tag_t quad = layout_tag("QUAD");
    auto entries = HOST_TEST_layout_views(quad);
    ASSERT_EQ(4u, entries.size());
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(canlay[20 + 4 * i + k], entries[i].bounds[k]) << i << " " << k;
    expect_bounds(bounds_of("QUAD", "TOP"), 0, 0.5, 0.5, 1);
    expect_bounds(bounds_of("QUAD", "RIGHT"), 0.5, 0, 1, 0.5);
}

TEST_F(LegacyLayoutTest, CallerNamesReplaceTheDefaultsOfTheirSlots) {
    Field names[2] = {"", "back"};
    ASSERT_EQ(0, ZY_LEGACY_ROUTINE(zq6460)("PAIR", 2, names, 1, 1.0));
    EXPECT_EQ((Names{"FRONT", "BACK"}), layout_views("PAIR"));
    expect_bounds(bounds_of("PAIR", "BACK"), 0.5, 0, 1, 1);
}

struct CannedRefusal {
    const char* label;
    const char* layout;
    int canned, option;
    double scale;
    const char* second;  // the second slot's name of a two-view layout
    bool drafting;
    int status;
};
class CannedRefusals : public LegacyLayoutTest, public ::testing::WithParamInterface<CannedRefusal> {};
TEST_P(CannedRefusals, CreateNothing) {
    const CannedRefusal& c = GetParam();
    zy_tag_t sheet = HOST_TEST_create_drawing(part_, "SH1");
    if (c.drafting) DWG_retrieve_drawing(sheet);
    Field names[LAYOUT_max_views] = {};
    std::strncpy(names[1], c.second, sizeof names[1]);
    if (std::strlen(c.second) >= sizeof names[1]) std::memset(names[1], 'A', sizeof names[1]);  // no terminator
    const Names before = walk(ZY_LEGACY_ROUTINE(zq6471));
    EXPECT_EQ(c.status, ZY_LEGACY_ROUTINE(zq6460)(c.layout, c.canned, names, c.option, c.scale));
    EXPECT_EQ(before, walk(ZY_LEGACY_ROUTINE(zq6471)));
    if (!c.drafting) { EXPECT_EQ("L1", current_layout()); }
}
const double kNan = std::nan("");
INSTANTIATE_TEST_SUITE_P(
    Cases, CannedRefusals,
    ::testing::Values(CannedRefusal{"canned_0", "NEW", 0, 1, 1, "", false, 33},
                      CannedRefusal{"canned_6", "NEW", 6, 1, 1, "", false, 33},
                      CannedRefusal{"taken_name", "l1", 2, 1, 1, "", false, 14},
                      CannedRefusal{"invalid_name", "N W", 2, 1, 1, "", false, 12},
                      CannedRefusal{"empty_name_is_the_current", "", 2, 1, 1, "", false, 14},
                      CannedRefusal{"option_4", "NEW", 2, 4, 1, "", false, 32},
                      CannedRefusal{"option_0", "NEW", 2, 0, 1, "", false, 32},
                      CannedRefusal{"scale_0", "NEW", 2, 3, 0, "", false, 31},
                      CannedRefusal{"scale_nan", "NEW", 2, 3, kNan, "", false, 31},
                      CannedRefusal{"in_drafting", "NEW", 2, 1, 1, "", true, 35},
                      CannedRefusal{"no_such_view", "NEW", 2, 1, 1, "NOPE", false, 1},
                      CannedRefusal{"bad_view_name", "NEW", 2, 1, 1, "T P", false, 2},
                      CannedRefusal{"unterminated_field", "NEW", 2, 1, 1, "0123456789012345678901234567890", false, 2},
                      CannedRefusal{"one_view_twice", "NEW", 2, 1, 1, "front", false, 34}),
    [](const ::testing::TestParamInfo<CannedRefusal>& i) { return std::string(i.param.label); });

// --- zq6462, zq6463 -------------------------------------------------------------

TEST_F(LegacyLayoutTest, BoundsRoundTripOnAndOffTheScreen) {
    auto zq6463 = ZY_LEGACY_ROUTINE(zq6463);
    ASSERT_EQ(0, canned("QUAD", 4));
    ASSERT_EQ(0, canned("PAIR", 2));  // QUAD is now off the screen
    for (const char* layout : {"QUAD", "PAIR"}) {
        const char* view = std::strcmp(layout, "QUAD") == 0 ? "TOP" : "FRONT";
        Bounds before = bounds_of(layout, view);
        // The same bounds back, corners swapped: nothing moves.
        const double swapped[4] = {before.b[2], before.b[3], before.b[0], before.b[1]};
        ASSERT_EQ(0, zq6463(layout, view, 0, swapped));
        expect_bounds(bounds_of(layout, view), before.b[0], before.b[1], before.b[2], before.b[3]);
        const double moved[4] = {0.25, 0.125, 0.75, 0.5};
        ASSERT_EQ(0, zq6463(layout, view, 0, moved));
        expect_bounds(bounds_of(layout, view), 0.25, 0.125, 0.75, 0.5);
        // Refused: nothing changes.
        const double outside[4] = {0, 0, 1.5, 1}, not_a_number[4] = {kNan, 0, 1, 1};
        EXPECT_EQ(31, zq6463(layout, view, 0, outside));
        EXPECT_EQ(31, zq6463(layout, view, 0, not_a_number));
        EXPECT_EQ(32, zq6463(layout, view, 1, moved));
        EXPECT_EQ(10, zq6463(layout, "BOTTOM", 0, moved));
        expect_bounds(bounds_of(layout, view), 0.25, 0.125, 0.75, 0.5);
    }
    bounds_of("QUAD", "BOTTOM", 10);
    bounds_of("NOPE", "TOP", 11);
    bounds_of("QUAD", "NOPE", 1);
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_LEGACY_ROUTINE(zq6462)("QUAD", "TOP", nullptr));
}

// --- zq6466, zq6467, zq6468 --------------------------------------------------------

TEST_F(LegacyLayoutTest, SavesTheCurrentLayoutUnderANewName) {
    auto zq6467 = ZY_LEGACY_ROUTINE(zq6467);
    EXPECT_EQ(0, zq6467(""));
    EXPECT_EQ(0, zq6467("l1")) << "its own name saves it under its own";
    EXPECT_EQ(0, zq6467("COPY"));
    EXPECT_EQ("COPY", current_layout());
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "FRONT", "RIGHT"}), layout_views("COPY"));
    EXPECT_EQ(14, zq6467("L1"));
    EXPECT_EQ(12, zq6467("N W"));
    EXPECT_EQ(12, zq6467(std::string(40, 'A').c_str()));
    ASSERT_EQ(0, HOST_TEST_open_layout(HOST_TEST_create_layout(part_, "!HIDDEN", {{view_tag("TOP"), {-32000, 32000, -32000, 32000}}})));
    EXPECT_EQ(12, zq6467("OTHER")) << "a hidden layout is not saved under a name";
}

TEST_F(LegacyLayoutTest, OpensWithTheScaleOptions) {
    auto zq6468 = ZY_LEGACY_ROUTINE(zq6468);
    ASSERT_EQ(0, canned("PAIR", 2));
    auto scale_of = [](const char* v) { return VIEW__view_of_tag(view_tag(v))->scale; };
    ASSERT_EQ(0, zq6468("L1", 3, 2.5));
    EXPECT_EQ("L1", current_layout());
    for (const char* v : {"TOP", "TFR-ISO", "FRONT", "RIGHT"}) EXPECT_EQ(2.5, scale_of(v)) << v;
    EXPECT_EQ(1.0, scale_of("BACK"));
    ASSERT_EQ(0, zq6468("PAIR", 1, 0));  // option 1 reads no scale
    EXPECT_EQ(2.5, scale_of("FRONT"));
    VIEW__view_of_tag(view_tag("FRONT"))->scale = 4;  // PAIR's work view
    ASSERT_EQ(0, zq6468("PAIR", 2, 0));
    EXPECT_EQ(4.0, scale_of("RIGHT"));
    EXPECT_EQ(32, zq6468("L1", 4, 1));
    EXPECT_EQ(31, zq6468("L1", 3, 0));
    EXPECT_EQ(31, zq6468("L1", 3, -1));
    EXPECT_EQ(11, zq6468("NOPE", 1, 1));
    EXPECT_EQ("PAIR", current_layout()) << "nothing opened when refused";
    ASSERT_NE(0u, HOST_TEST_create_layout(part_, "EMPTY", {}));
    EXPECT_EQ(13, zq6468("EMPTY", 1, 1));
    DWG_retrieve_drawing(HOST_TEST_create_drawing(part_, "SH1"));
    EXPECT_EQ(35, zq6468("L1", 1, 1));
}

// --- zq6469, zq6470 ----------------------------------------------------------------

TEST_F(LegacyLayoutTest, DeletesAndRenamesOnlyWhatMayGo) {
    auto zq6469 = ZY_LEGACY_ROUTINE(zq6469);
    auto zq6470 = ZY_LEGACY_ROUTINE(zq6470);
    ASSERT_EQ(0, canned("PAIR", 2));
    ASSERT_EQ(0, canned("SOLO", 1));  // current
    EXPECT_EQ(14, zq6469("SOLO")) << "on the screen";
    EXPECT_EQ(13, zq6469("L1")) << "canned";
    EXPECT_EQ(12, zq6469(""));
    EXPECT_EQ(11, zq6469("NOPE"));
    EXPECT_EQ(12, zq6469("N W"));
    EXPECT_EQ(14, zq6470("PAIR", "solo"));
    EXPECT_EQ(12, zq6470("PAIR", ""));
    EXPECT_EQ(12, zq6470("PAIR", "N W"));
    EXPECT_EQ(11, zq6470("NOPE", "NEW"));
    EXPECT_EQ(13, zq6470("L1", "NEW"));
    EXPECT_EQ((Names{"L1", "PAIR", "SOLO"}), walk(ZY_LEGACY_ROUTINE(zq6471)));
    ASSERT_EQ(0, zq6470("PAIR", "duo"));
    ASSERT_EQ(0, zq6470("", "ONE")) << "an empty old name is the current layout";
    EXPECT_EQ("ONE", current_layout());
    EXPECT_EQ((Names{"L1", "DUO", "ONE"}), walk(ZY_LEGACY_ROUTINE(zq6471)));
    zy_tag_t duo = layout_tag("DUO");
    ASSERT_EQ(0, zq6469("DUO"));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(duo));
    EXPECT_EQ((Names{"L1", "ONE"}), walk(ZY_LEGACY_ROUTINE(zq6471)));
}

// --- walks -------------------------------------------------------------------------

TEST_F(LegacyLayoutTest, WalksNeverGiveHiddenNames) {
    ASSERT_NE(0u, HOST_TEST_create_layout(part_, "!HIDDEN", {}));
    ASSERT_NE(0u, HOST_TEST_create_layout(part_, "L2", {}));
    ASSERT_NE(0u, HOST_TEST_create_drawing(part_, "SH1"));
    ASSERT_NE(0u, HOST_TEST_create_drawing(part_, "!SH"));
    ASSERT_NE(0u, HOST_TEST_create_drawing(part_, "SH2"));
    EXPECT_EQ((Names{"L1", "L2"}), walk(ZY_LEGACY_ROUTINE(zq6471)));
    EXPECT_EQ((Names{"SH1", "SH2"}), walk(ZY_LEGACY_ROUTINE(zq6497)));
    char name[ZY_LEGACY_NAME_SIZE] = "NOPE";
    EXPECT_EQ(11, ZY_LEGACY_ROUTINE(zq6471)(name));
    EXPECT_STREQ("NOPE", name) << "left as it was";
    EXPECT_EQ(21, ZY_LEGACY_ROUTINE(zq6497)(name));
    EXPECT_STREQ("NOPE", name);
}

TEST_F(LegacyLayoutTest, ViewsOfLayoutsOnAndOffTheScreenAndTheirCounts) {
    auto zq6472 = ZY_LEGACY_ROUTINE(zq6472);
    auto zq6473 = ZY_LEGACY_ROUTINE(zq6473);
    ASSERT_EQ(0, canned("SIX", 5));
    int count = -1;
    ASSERT_EQ(0, zq6472("SIX", &count));
    EXPECT_EQ(6, count);
    ASSERT_EQ(0, zq6472("L1", &count));
    EXPECT_EQ(4, count);
    EXPECT_EQ(11, zq6472("NOPE", &count));
    EXPECT_EQ(0, count);
    const Names six{"TFR-TRI", "LEFT", "TOP", "FRONT", "TFR-ISO", "RIGHT"};
    EXPECT_EQ(six, layout_views("SIX"));
    EXPECT_EQ(six, layout_views("")) << "the current layout";
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "FRONT", "RIGHT"}), layout_views("L1"));
    // From a named view that was not returned last.
    char view[ZY_LEGACY_NAME_SIZE] = "front";
    ASSERT_EQ(0, zq6473("SIX", view));
    EXPECT_STREQ("TFR-ISO", view);
    std::strcpy(view, "top");
    ASSERT_EQ(0, zq6473("L1", view));
    EXPECT_STREQ("TFR-ISO", view);
    std::strcpy(view, "BOTTOM");
    EXPECT_EQ(10, zq6473("L1", view));
    std::strcpy(view, "NOPE");
    EXPECT_EQ(1, zq6473("L1", view));
    EXPECT_EQ(11, zq6473("NOPE", view));
}

TEST_F(LegacyLayoutTest, MemberViewsOfADrawing) {
    auto zq6499 = ZY_LEGACY_ROUTINE(zq6499);
    zy_tag_t sh1 = HOST_TEST_create_drawing(part_, "SH1");
    zy_tag_t sh2 = HOST_TEST_create_drawing(part_, "SH2");
    ASSERT_NE(0u, HOST_TEST_add_member_view(sh1, "TOP@1", view_tag("TOP")));
    ASSERT_NE(0u, HOST_TEST_add_member_view(sh1, "FRONT@2", view_tag("FRONT")));
    ASSERT_NE(0u, HOST_TEST_add_member_view(sh2, "TOP@3", view_tag("TOP")));
    Names walked;
    char view[ZY_LEGACY_NAME_SIZE] = "";
    for (int guard = 0; guard < 10; ++guard) {
        ASSERT_EQ(0, zq6499("SH1", view));
        if (!*view) break;
        walked.push_back(view);
    }
    EXPECT_EQ((Names{"TOP@1", "FRONT@2"}), walked);
    std::strcpy(view, "TOP@3");  // of the other drawing: past the end
    EXPECT_EQ(0, zq6499("SH1", view));
    EXPECT_STREQ("", view);
    std::strcpy(view, "NOPE@9");
    EXPECT_EQ(1, zq6499("SH1", view));
    EXPECT_STREQ("", view);
    EXPECT_EQ(1, zq6499("SH9", view));
    EXPECT_EQ(9, zq6499("", view)) << "no current drawing";
    ASSERT_EQ(0, HOST_TEST_open_drawing(sh2));
    view[0] = '\0';
    ASSERT_EQ(0, zq6499("", view));
    EXPECT_STREQ("TOP@3", view);
}

TEST(LegacyLayoutUninitialised, TheTestedRoutinesGiveNotInitialised) {
    char a[ZY_LEGACY_NAME_SIZE] = "", b[ZY_LEGACY_NAME_SIZE] = "";
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq6466)(a, b));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq6471)(a));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq6473)("", a));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq6497)(a));
    EXPECT_EQ(1105000, ZY_LEGACY_ROUTINE(zq6499)("", a));
}

}  // namespace zyt_legacy_layout_test
