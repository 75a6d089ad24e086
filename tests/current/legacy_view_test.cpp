// Legacy view, layout and drawing names and the layout routines: the names
// and statuses of the resolvers, the walk over view names, view sequences,
// regeneration, adding, replacing and removing views in current and other
// layouts, and what a part file keeps of views, layouts and drawings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/callback/callback.h"
#include "host/update/update.h"
#include "part_fixture.h"
#include "zy_legacy_view.h"
#include "zy_util.h"

namespace zyt_legacy_view_test {

namespace {

zy_counted_name_t counted(const std::string& s) {
    zy_counted_name_t n{};
    n.length = static_cast<int32_t>(s.size());
    std::memcpy(n.text, s.data(), s.size() < sizeof n.text ? s.size() : sizeof n.text);
    return n;
}
std::string text(const zy_counted_name_t& n) { return std::string(n.text, n.length > 0 ? n.length : 0); }

std::string name_of(zy_tag_t tag) {
    zy_counted_name_t n = counted("unchanged");
    zy0642(&tag, &n);
    return text(n);
}

struct Found {
    int status = -1;
    zy_tag_t object = 0;
    int seq = -1, work = -1;
};
Found resolve(const std::string& name, int mode) {
    Found f;
    zy_counted_name_t n = counted(name);
    zy0640(&n, &mode, &f.object, &f.seq, &f.work, &f.status);
    return f;
}

// Counts the part-modified routines' calls and the calls without data.
struct ModifiedWatch {
    int calls = 0, without_data = 0;
    void* registration = nullptr;
    ModifiedWatch() {
        registration = CALLBACK_add_function(QV_REASON_ask_reason_number(QV_REASON_part_modified), on_call, this);
    }
    ~ModifiedWatch() { CALLBACK_remove_function(registration); }
    static void on_call(int, const void* data, void* self) {
        auto* w = static_cast<ModifiedWatch*>(self);
        ++w->calls;
        if (!data) ++w->without_data;
    }
};

constexpr double kLo = -32000, kHi = 32000;

class LegacyViewTest : public NewPartTest {
protected:
    zy_tag_t view(const char* name) {
        Found f = resolve(name, ZY_LEGACY_VIEW_MODEL);
        EXPECT_EQ(0, f.status) << name;
        return f.object;
    }
    zy_tag_t layout(const char* name) {
        zy_tag_t l = NULL_TAG;
        int seq = 0, work = 0;
        EXPECT_EQ(0, zq0640(name, ZY_LEGACY_VIEW_LAYOUT, &l, &seq, &work)) << name;
        return l;
    }
    // Names of a layout's views, in order.
    std::vector<std::string> views_of(zy_tag_t l) {
        std::vector<std::string> out;
        for (auto& v : HOST_TEST_layout_views(l)) out.push_back(name_of(v.view));
        return out;
    }
    // A second layout "L2" that shows TOP alone.
    zy_tag_t second_layout() {
        return HOST_TEST_create_layout(part_, "L2", {{view("TOP"), {kLo, kHi, kLo, kHi}}});
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(LegacyViewTest, ANewPartHasTheStandardViewsAndAFourViewLayout) {
    Names walked;
    zy_counted_name_t n = counted("");
    int kind = ZY_LEGACY_VIEW_MODEL, status = -1;
    for (int guard = 0; guard < 20; ++guard) {
        zy0640__next_view_name(&kind, &n, &status);
        ASSERT_EQ(0, status);
        if (n.length == 0) break;
        walked.push_back(text(n));
    }
    EXPECT_EQ((Names{"TOP", "FRONT", "RIGHT", "BACK", "BOTTOM", "LEFT", "TFR-ISO", "TFR-TRI"}), walked);
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "FRONT", "RIGHT"}), views_of(layout("L1")));
    EXPECT_EQ(view("TOP"), HOST_TEST_layout_work_view(layout("L1")));
}

struct NameCase {
    const char* label;
    std::string name;
    int mode;
    int status;
    const char* object;  // name of the object found ("" for none)
    int seq, work;
};

class LegacyNameTable : public LegacyViewTest, public ::testing::WithParamInterface<NameCase> {
protected:
    void SetUp() override {
        LegacyViewTest::SetUp();
        ASSERT_NE(0u, second_layout());
        ASSERT_NE(0u, HOST_TEST_create_drawing(part_, "SH1"));
    }
};

TEST_P(LegacyNameTable, ResolvesAsTheRoutineSays) {
    const NameCase& c = GetParam();
    Found f = resolve(c.name, c.mode);
    EXPECT_EQ(c.status, f.status);
    EXPECT_EQ(c.object, f.object ? name_of(f.object) : std::string());
    EXPECT_EQ(c.seq, f.seq);
    EXPECT_EQ(c.work, f.work);
}

const int L = ZY_LEGACY_VIEW_LAYOUT, D = ZY_LEGACY_VIEW_DRAWING, M = ZY_LEGACY_VIEW_MODEL, S = ZY_LEGACY_VIEW_SUFFIX;
INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyNameTable,
    ::testing::Values(NameCase{"work view", "", M, 0, "TOP", 1, 1},
                      NameCase{"model view any case", "front", M, 0, "FRONT", 3, 0},
                      NameCase{"inactive model view", "BACK", M, 0, "BACK", 0, 0},
                      NameCase{"suffix names the model view", "RIGHT@0", M | S, 0, "RIGHT", 4, 0},
                      NameCase{"without the flag @0 is a drawing view name", "RIGHT@0", M, 1, "", 0, 0},
                      NameCase{"no such view", "NOPE", M, 1, "", 0, 0},
                      NameCase{"invalid view name", "bad name", M, 2, "", 0, 0},
                      NameCase{"current layout", "", L, 0, "L1", 0, 1},
                      NameCase{"current layout by name", "l1", L, 0, "L1", 0, 1},
                      NameCase{"other layout", "L2", L, 0, "L2", 0, 0},
                      NameCase{"no such layout", "NOPE", L, 11, "", 0, 0},
                      NameCase{"invalid layout name", "!MODEL", L, 12, "", 0, 0},
                      NameCase{"no current drawing", "", D, 29, "", 0, 1},
                      NameCase{"drawing not shown", "SH1", D, 0, "SH1", 0, 0},
                      NameCase{"no such drawing", "NOPE", D, 21, "", 0, 0},
                      NameCase{"invalid drawing name", "S H", D, 22, "", 0, 0},
                      NameCase{"name longer than a name", std::string(31, 'A'), M, 2, "", 0, 0}),
    [](const ::testing::TestParamInfo<NameCase>& i) {
        std::string s = i.param.label;
        for (char& c : s)
            if (c == ' ' || c == '@') c = '_';
        return s;
    });

TEST_F(LegacyViewTest, BadCountedNamesAreInvalidNames) {
    int mode = ZY_LEGACY_VIEW_LAYOUT, seq = 0, work = 0, status = 0;
    zy_tag_t t = 0;
    zy_counted_name_t n = counted("L1");
    for (int32_t length : {-1, ZY_COUNTED_NAME_MAX + 1, INT32_MAX, INT32_MIN}) {
        n.length = length;
        zy0640(&n, &mode, &t, &seq, &work, &status);
        EXPECT_EQ(12, status) << length;
        zy0640__find_view_by_name(&n, &mode, &t, &seq, &work, &status);
        EXPECT_EQ(2, status) << length;
    }
    zy0640(nullptr, &mode, &t, &seq, &work, &status);
    EXPECT_EQ(12, status);
    zy0640(&n, nullptr, &t, &seq, &work, &status);
    EXPECT_EQ(ZY_ERR_ARG_2, status);
    zy0640(&n, &mode, &t, &seq, &work, nullptr);  // nowhere to report: nothing happens
}

TEST_F(LegacyViewTest, CStringNamesOverTheCountedRoomAreInvalidAndNothingIsWritten) {
    zy_tag_t t = 77;
    int seq = 77, work = 77;
    for (size_t length : {size_t(ZY_COUNTED_NAME_MAX + 1), size_t(300), size_t(1) << 16}) {
        std::string name(length, 'A');
        EXPECT_EQ(2, zq0640(name.c_str(), ZY_LEGACY_VIEW_MODEL, &t, &seq, &work)) << length;
        EXPECT_EQ(12, zq0640(name.c_str(), ZY_LEGACY_VIEW_LAYOUT, &t, &seq, &work)) << length;
    }
    EXPECT_EQ(22, zq0640(nullptr, ZY_LEGACY_VIEW_DRAWING, &t, &seq, &work));
    EXPECT_EQ(1, zq0640("NOPE", ZY_LEGACY_VIEW_MODEL, &t, &seq, &work));
    EXPECT_EQ(77u, t) << "outputs are written only on success";
    EXPECT_EQ(77, seq);
    ASSERT_EQ(0, zq0640("FRONT", ZY_LEGACY_VIEW_MODEL, &t, &seq, &work));
    EXPECT_EQ(view("FRONT"), t);
    EXPECT_EQ(3, seq);
}

TEST_F(LegacyViewTest, HiddenCurrentLayoutGivesItsTagWithStatus19) {
    zy_tag_t hidden = HOST_TEST_create_layout(part_, "!HIDDEN", {{view("TOP"), {kLo, kHi, kLo, kHi}}});
    ASSERT_NE(0u, hidden);
    ASSERT_EQ(0, HOST_TEST_open_layout(hidden));
    Found f = resolve("", ZY_LEGACY_VIEW_LAYOUT);
    EXPECT_EQ(19, f.status);
    EXPECT_EQ(hidden, f.object);
}

TEST_F(LegacyViewTest, DrawingMemberViewComesBeforeAModelViewOfTheSameName) {
    zy_tag_t drawing = HOST_TEST_create_drawing(part_, "SH1");
    zy_tag_t member = HOST_TEST_add_member_view(drawing, "FRONT", view("FRONT"));
    ASSERT_NE(0u, member);
    Found f = resolve("FRONT", ZY_LEGACY_VIEW_MODEL);
    EXPECT_EQ(0, f.status);
    EXPECT_EQ(member, f.object);
    // The view finder in model-view mode still finds the model view.
    zy_counted_name_t n = counted("front");
    int mode = 1, seq = 0, work = 0, status = 0;
    zy_tag_t t = 0;
    zy0640__find_view_by_name(&n, &mode, &t, &seq, &work, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(member, t);
    EXPECT_EQ("FRONT", text(n)) << "the name is rewritten in its host form";

    // Shown, the drawing is current: its sheet is the work view.
    ASSERT_EQ(0, HOST_TEST_open_drawing(drawing));
    Found d = resolve("", ZY_LEGACY_VIEW_DRAWING);
    EXPECT_EQ(0, d.status);
    EXPECT_EQ(drawing, d.object);
    EXPECT_EQ(1, d.seq);
    EXPECT_EQ("SH1@0", name_of(resolve("", ZY_LEGACY_VIEW_MODEL).object)) << "the sheet's own view";
    EXPECT_EQ(2, resolve("FRONT", ZY_LEGACY_VIEW_MODEL).seq);
}

TEST_F(LegacyViewTest, TheWalkSkipsHiddenNamesAndEndsEmpty) {
    const double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_NE(0u, HOST_TEST_create_model_view(part_, "!SECRET", rows));
    ASSERT_NE(0u, HOST_TEST_create_model_view(part_, "LAST", rows));
    zy_counted_name_t n = counted("TFR-TRI");
    int kind = ZY_LEGACY_VIEW_MODEL, status = -1;
    zy0640__next_view_name(&kind, &n, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ("LAST", text(n));
    zy0640__next_view_name(&kind, &n, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, n.length);
    // Layouts walk the same way; an unknown start gives the resolver's status.
    kind = ZY_LEGACY_VIEW_LAYOUT;
    n = counted("");
    zy0640__next_view_name(&kind, &n, &status);
    EXPECT_EQ("L1", text(n));
    n = counted("NOPE");
    zy0640__next_view_name(&kind, &n, &status);
    EXPECT_EQ(11, status);
}

TEST_F(LegacyViewTest, ViewSequencesAndTheWorkFlag) {
    zy_tag_t front = view("FRONT"), back = view("BACK");
    int seq = -1, work = -1;
    zy0641(&front, nullptr, &seq, &work);
    EXPECT_EQ(3, seq);
    EXPECT_EQ(0, work);
    zy0641(&back, nullptr, &seq, &work);
    EXPECT_EQ(0, seq);
    EXPECT_EQ(0, work);
    // A layout without views: no work view, work sequence 0, so a view
    // without a sequence matches it.
    zy_tag_t empty = HOST_TEST_create_layout(part_, "EMPTY", {});
    ASSERT_EQ(0, HOST_TEST_open_layout(empty));
    zy0641(&back, nullptr, &seq, &work);
    EXPECT_EQ(0, seq);
    EXPECT_EQ(1, work);
    zy0641(nullptr, nullptr, &seq, &work);
    EXPECT_EQ(1, work);
    zy0641(&back, nullptr, nullptr, nullptr);
}

TEST_F(LegacyViewTest, NamesAsCountedNames) {
    zy_tag_t top = view("TOP"), none = NULL_TAG;
    zy_counted_name_t n = counted("keep");
    zy0642(&top, &n);
    EXPECT_EQ(3, n.length);
    EXPECT_EQ("TOP", text(n));
    EXPECT_EQ('p', n.text[3]) << "no terminator is written";
    zy0642(&none, &n);
    EXPECT_EQ(0, n.length);
    zy0642(nullptr, &n);
    EXPECT_EQ(0, n.length);
    zy0642(&top, nullptr);
}

TEST_F(LegacyViewTest, RegenerationAfterALegacyEdit) {
    zy_tag_t top = view("TOP");
    zy_tag_t body = HOST_TEST_create_object(70, 0, part_);
    long regens = HOST_TEST_regen_count(top), runs = UPDATE_ask_update_count();
    int two = 2, one = 1;
    zy__regen_object(&two, &top);
    EXPECT_EQ(regens + 1, HOST_TEST_regen_count(top));
    zy__regen_object(&one, &top);
    EXPECT_EQ(runs, UPDATE_ask_update_count()) << "only objects of solid bodies are brought up to date";
    zy__regen_object(&one, &body);
    EXPECT_EQ(runs + 1, UPDATE_ask_update_count());
    EXPECT_EQ(1, HOST_TEST_regen_count(body));
    long total = HOST_TEST_regen_total();
    zy_tag_t dead = HOST_TEST_create_object(2, 0, part_);
    HOST_TEST_delete_object(dead);
    zy__regen_object(&two, &dead);
    zy__regen_object(nullptr, nullptr);
    EXPECT_EQ(total, HOST_TEST_regen_total());
}

// --- Layouts ---------------------------------------------------------------------

TEST_F(LegacyViewTest, AddingToAnotherLayoutScalesAndOrdersTheBoundsAndDropsItsCache) {
    zy_tag_t l2 = second_layout(), l1 = layout("L1");
    ASSERT_EQ(0, HOST_TEST_open_layout(l2));
    ASSERT_EQ(0, HOST_TEST_open_layout(l1));
    EXPECT_EQ(1, HOST_TEST_layout_cached(l2));
    const double bounds[4] = {0.5, 0.5, 0, 0};
    ASSERT_EQ(0, zq6461("L2", "front", bounds));
    auto views = HOST_TEST_layout_views(l2);
    ASSERT_EQ(2u, views.size());
    EXPECT_EQ(view("FRONT"), views[1].view);
    EXPECT_EQ((std::vector<double>{-32000, 0, -32000, 0}), std::vector<double>(views[1].bounds, views[1].bounds + 4));
    EXPECT_EQ(0, HOST_TEST_layout_cached(l2));
}

TEST_F(LegacyViewTest, ABoundOutsideZeroToOneChangesNothing) {
    zy_tag_t l2 = second_layout();
    for (double bad : {1.0001, -0.0001, std::nan(""), HUGE_VAL}) {
        const double bounds[4] = {0, 0, bad, 1};
        EXPECT_EQ(ZY_LAYOUT_BAD_BOUNDS, zq6461("L2", "FRONT", bounds)) << bad;
        EXPECT_EQ(ZY_LAYOUT_BAD_BOUNDS, zq6461("L1", "BACK", bounds)) << bad;
    }
    EXPECT_EQ(1u, HOST_TEST_layout_views(l2).size());
    EXPECT_EQ(4u, HOST_TEST_layout_views(layout("L1")).size());
}

TEST_F(LegacyViewTest, AddingToTheCurrentLayoutGivesTheViewASequenceAndTellsThePart) {
    ModifiedWatch watch;
    const double bounds[4] = {0, 0, 0.25, 0.25};
    ASSERT_EQ(0, zq6461("", "BACK", bounds));
    EXPECT_EQ(5, resolve("BACK", ZY_LEGACY_VIEW_MODEL).seq);
    EXPECT_EQ(1, watch.calls);
    EXPECT_EQ(1, watch.without_data) << "layout edits tell the part-modified routines without event data";
    // Again: the view moves to its new bounds in its own place.
    const double moved[4] = {0.75, 0.75, 1, 1};
    ASSERT_EQ(0, zq6461("L1", "BACK", moved));
    auto views = HOST_TEST_layout_views(layout("L1"));
    ASSERT_EQ(5u, views.size());
    EXPECT_EQ(16000, views[4].bounds[0]);
    // No area: the display refuses.
    const double flat[4] = {0.5, 0.1, 0.5, 0.9};
    EXPECT_EQ(ZY_LAYOUT_REFUSED_REPLACE, zq6461("L1", "LEFT", flat));
    // A full layout has no place for another view.
    ASSERT_EQ(0, zq6461("L1", "LEFT", bounds));
    EXPECT_EQ(ZY_LAYOUT_NO_PLACE, zq6461("L1", "BOTTOM", bounds));
}

struct RemoveCase {
    const char* label;
    const char* layout;
    const char* view;
    int status;
};
class LegacyRemoveTable : public LegacyViewTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(LegacyRemoveTable, ReturnsTheRoutinesStatus) {
    ASSERT_NE(0u, second_layout());
    EXPECT_EQ(GetParam().status, zq6465(GetParam().layout, GetParam().view));
}

INSTANTIATE_TEST_SUITE_P(Cases, LegacyRemoveTable,
                         ::testing::Values(RemoveCase{"current", "L1", "FRONT", 0},
                                           RemoveCase{"work view", "L1", "TOP", ZY_LAYOUT_WORK_VIEW},
                                           RemoveCase{"not shown", "", "BACK", ZY_LAYOUT_NOT_IN_LAYOUT},
                                           RemoveCase{"last view of another layout", "L2", "TOP", ZY_LAYOUT_NO_PLACE},
                                           RemoveCase{"not in another layout", "L2", "FRONT", ZY_LAYOUT_NOT_IN_LAYOUT},
                                           RemoveCase{"no such layout", "NOPE", "FRONT", 11},
                                           RemoveCase{"no such view", "L1", "NOPE", 1},
                                           RemoveCase{"invalid view name", "L1", "a b", 2},
                                           RemoveCase{"null layout", nullptr, "FRONT", 12},
                                           RemoveCase{"null view", "L1", nullptr, 2}),
                         [](const ::testing::TestParamInfo<RemoveCase>& i) {
                             std::string s = i.param.label;
                             for (char& c : s)
                                 if (c == ' ') c = '_';
                             return s;
                         });

TEST_F(LegacyViewTest, RemovingFromTheCurrentLayout) {
    ModifiedWatch watch;
    long erases = HOST_TEST_view_erases();
    ASSERT_EQ(0, zq6465("L1", "FRONT"));
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "RIGHT"}), views_of(layout("L1")));
    EXPECT_EQ(0, resolve("FRONT", ZY_LEGACY_VIEW_MODEL).seq);
    EXPECT_EQ(3, resolve("RIGHT", ZY_LEGACY_VIEW_MODEL).seq);
    EXPECT_EQ(1, watch.without_data);
    EXPECT_EQ(erases, HOST_TEST_view_erases());
    HOST_TEST_set_suppress_display(2);
    ASSERT_EQ(0, zq6465("L1", "RIGHT"));
    HOST_TEST_set_suppress_display(0);
    EXPECT_EQ(erases + 1, HOST_TEST_view_erases());
    // While the work view is expanded the display keeps every view.
    ASSERT_EQ(0, HOST_TEST_set_expanded(1));
    EXPECT_EQ(ZY_LAYOUT_REFUSED_REMOVE, zq6465("L1", "TFR-ISO"));
    ASSERT_EQ(0, HOST_TEST_set_expanded(0));
    EXPECT_EQ(0, zq6465("L1", "TFR-ISO"));
    // Another layout keeps its work view's place for its first view.
    zy_tag_t l3 = HOST_TEST_create_layout(part_, "L3",
                                          {{view("BACK"), {kLo, 0, kLo, kHi}}, {view("LEFT"), {0, kHi, kLo, kHi}}});
    ASSERT_EQ(0, zq6465("L3", "BACK"));
    EXPECT_EQ(view("LEFT"), HOST_TEST_layout_work_view(l3));
}

TEST_F(LegacyViewTest, ReplacingInTheModelLayout) {
    double front_bounds[4];
    auto before = HOST_TEST_layout_views(layout("L1"));
    std::memcpy(front_bounds, before[2].bounds, sizeof front_bounds);
    ASSERT_EQ(0, zq6464("!MODEL", "FRONT", "BACK"));
    auto after = HOST_TEST_layout_views(layout("L1"));
    ASSERT_EQ(4u, after.size());
    EXPECT_EQ(view("BACK"), after[2].view);
    EXPECT_EQ(std::vector<double>(front_bounds, front_bounds + 4), std::vector<double>(after[2].bounds, after[2].bounds + 4));
    EXPECT_EQ(3, resolve("BACK", ZY_LEGACY_VIEW_MODEL).seq);
    EXPECT_EQ(ZY_LAYOUT_ALREADY_SHOWN, zq6464("L1", "BACK", "RIGHT"));
    EXPECT_EQ(ZY_LAYOUT_WORK_VIEW, zq6464("L1", "TOP", "LEFT"));
    EXPECT_EQ(ZY_LAYOUT_NOT_IN_LAYOUT, zq6464("L1", "FRONT", "LEFT"));
    ASSERT_EQ(0, HOST_TEST_set_expanded(1));
    EXPECT_EQ(ZY_LAYOUT_REFUSED_REPLACE, zq6464("L1", "BACK", "LEFT"));
    ASSERT_EQ(0, HOST_TEST_set_expanded(0));
    EXPECT_EQ(11, zq6464("NOPE", "BACK", "LEFT"));
    EXPECT_EQ(1, zq6464("L1", "NOPE", "LEFT"));
    EXPECT_EQ(12, zq6464(nullptr, "BACK", "LEFT"));
}

TEST_F(LegacyViewTest, ReplacingInAnotherLayoutKeepsTheBounds) {
    zy_tag_t l2 = second_layout();
    ASSERT_EQ(0, zq6464("L2", "TOP", "FRONT"));
    auto views = HOST_TEST_layout_views(l2);
    ASSERT_EQ(1u, views.size());
    EXPECT_EQ(view("FRONT"), views[0].view);
    EXPECT_EQ(kLo, views[0].bounds[0]);
    EXPECT_EQ(kHi, views[0].bounds[3]);
    EXPECT_EQ(view("FRONT"), HOST_TEST_layout_work_view(l2));
    EXPECT_EQ(ZY_LAYOUT_ALREADY_SHOWN, zq6464("L2", "FRONT", "FRONT"));
    EXPECT_EQ(ZY_LAYOUT_NOT_IN_LAYOUT, zq6464("L2", "TOP", "BACK"));
}

TEST_F(LegacyViewTest, ViewsLayoutsAndDrawingsComeBackAfterReopen) {
    zy_tag_t l2 = second_layout();
    const double bounds[4] = {0, 0, 0.5, 0.5};
    ASSERT_EQ(0, zq6461("L1", "BACK", bounds));
    ASSERT_EQ(0, zq6461("L2", "LEFT", bounds));
    ASSERT_EQ(0, HOST_TEST_open_layout(l2));
    zy_tag_t drawing = HOST_TEST_create_drawing(part_, "SH1");
    ASSERT_NE(0u, HOST_TEST_add_member_view(drawing, "TOP@1", view("TOP")));
    ASSERT_EQ(0, HOST_TEST_open_drawing(drawing));
    auto l1_before = HOST_TEST_layout_views(layout("L1"));

    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "FRONT", "RIGHT", "BACK"}), views_of(layout("L1")));
    auto l1_after = HOST_TEST_layout_views(layout("L1"));
    ASSERT_EQ(l1_before.size(), l1_after.size());
    for (size_t i = 0; i < l1_after.size(); ++i)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(l1_before[i].bounds[k], l1_after[i].bounds[k]);
    EXPECT_EQ((Names{"TOP", "LEFT"}), views_of(layout("L2")));
    // The drawing is still shown, with its member view; L2 under it.
    Found d = resolve("", ZY_LEGACY_VIEW_DRAWING);
    EXPECT_EQ(0, d.status);
    EXPECT_EQ("SH1", name_of(d.object));
    EXPECT_EQ(2, resolve("TOP@1", ZY_LEGACY_VIEW_MODEL).seq);
    ASSERT_EQ(0, HOST_TEST_open_drawing(0));
    EXPECT_EQ("L2", name_of(resolve("", ZY_LEGACY_VIEW_LAYOUT).object));
    EXPECT_EQ("TOP", name_of(resolve("", ZY_LEGACY_VIEW_MODEL).object));
}

TEST_F(LegacyViewTest, LayoutEditsCanBeUndone) {
    ZY_UNDO_mark_t mark = 0;
    ZY_UTIL__set_undo_mark("layout", &mark);
    ASSERT_NE(0, mark);
    ASSERT_EQ(0, zq6465("L1", "FRONT"));
    int status = 0;
    ZY_UTIL__undo_to_mark(&mark, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ((Names{"TOP", "TFR-ISO", "FRONT", "RIGHT"}), views_of(layout("L1")));
    EXPECT_EQ(3, resolve("FRONT", ZY_LEGACY_VIEW_MODEL).seq);
}

TEST_F(LegacyViewTest, WithoutADisplayedPartNothingResolves) {
    ASSERT_EQ(0, ZY_PART_close_all());
    Found f = resolve("", ZY_LEGACY_VIEW_MODEL);
    EXPECT_EQ(0, f.status);
    EXPECT_EQ(NULL_TAG, f.object);
    EXPECT_EQ(19, resolve("", ZY_LEGACY_VIEW_LAYOUT).status);
    EXPECT_EQ(1, resolve("TOP", ZY_LEGACY_VIEW_MODEL).status);
    EXPECT_EQ(11, zq6465("L1", "TOP"));
    EXPECT_EQ(19, zq6465("", "TOP"));
}

TEST_F(LegacyViewTest, OnlyTheReplaceRoutineIsTraced) {
    HOST_TEST_capture_log(1);
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    zq6464("L1", "FRONT", "BACK");
    zq6465("L1", "RIGHT");
    const double bounds[4] = {0, 0, 1, 1};
    zq6461("L1", "LEFT", bounds);
    std::string log = HOST_TEST_take_log();
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    HOST_TEST_set_checking_level(0);
    HOST_TEST_capture_log(0);
    EXPECT_EQ("JAM_start_zy_call, zq6464\nJAM_end_zy_call\n", log);
}
}  // namespace zyt_legacy_view_test
