// Annotation data inquiry: the data cursor over a dimension's pieces, its
// segments, the text box, and a framed, underlined note walked by the text
// inquiries (substring count, types and positions from the layout metric,
// frame dividers, bar character ranges, numbers beyond the line), the
// substring bound, and the draft-common load into the host's state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot_data.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_drf_prefs.h"
#include "zy_obj.h"
#include "zy_text.h"
#include "host/annot/callout.h"
#include "host/annot/text_layout.h"
#include "zy_drf_callout.h"
#include "zy_modl.h"
#include "zy_undo.h"

namespace zyt_drf_text_data_test {

namespace {

// The default metric (docs/text_tokens.md): h 3.5, cell 3, gap 0.5,
// margin 0.875, pitch 7.
constexpr double kH = 3.5, kCell = 3.0, kGap = 0.5, kM = 0.875, kPitch = 7.0;
constexpr double kX = 10, kY = 20;  // the note's origin

class TextDataTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    zy_tag_t note(std::vector<const char*> lines) {
        double at[3] = {kX, kY, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(static_cast<int>(lines.size()), const_cast<char**>(lines.data()), at, 0, &n));
        data_[0] = static_cast<int>(n);
        data_[4] = 1;
        return n;
    }
    int count(int line) {
        int n = -1;
        EXPECT_EQ(0, ZY_DRF_count_text_substring(&line, data_, &n));
        return n;
    }
    struct Sub {
        int rc = -9, type = -1, length = -1;
        std::string text;
        double origin[2] = {-1, -1}, params[6] = {};
    };
    Sub sub(int line, int index) {
        Sub s;
        char buf[ZY_DRF_MAX_SUBSTRING + 1] = "untouched";
        s.rc = ZY_DRF_get_text_substring(&line, data_, &index, &s.type, &s.length, buf, s.origin, s.params);
        s.text = buf;
        return s;
    }
    int data_[10] = {};
    long start_blocks_ = 0;
};

}  // namespace

TEST_F(TextDataTest, AFramedUnderlinedNotesSubstrings) {
    note({"<&70>AB<+>C<&90>", "<u>XY<u>Z"});
    EXPECT_EQ(5, count(1));
    EXPECT_EQ(4, count(2));
    EXPECT_EQ(0, count(3)) << "beyond the text";
    EXPECT_EQ(0, count(0));
    struct Row {
        int line, index;
        const char* text;
        int type;
        double x, y, height, length;
    };
    const double frame_y = kY - 0.5 * 0.5 * kH;  // moved by half the frame's growth
    const Row rows[] = {
        {1, 1, "<&70>", 3, kX, frame_y, 1.5 * kH, kM - kGap},
        {1, 2, "AB", 0, kX + kM, kY, kH, 2 * kCell - kGap},
        {1, 3, "<+>", 3, kX + kM + 2 * kCell, kY, kH, 2 * kM - kGap},
        {1, 4, "C", 0, kX + 3 * kM + 2 * kCell, kY, kH, kCell - kGap},
        {1, 5, "<&90>", 3, kX + 3 * kM + 3 * kCell, frame_y, 1.5 * kH, kM - kGap},
        {2, 2, "XY", 0, kX, kY - kPitch, kH, 2 * kCell - kGap},
        {2, 4, "Z", 0, kX + 2 * kCell, kY - kPitch, kH, kCell - kGap},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Sub s = sub(r.line, r.index);
        ASSERT_EQ(0, s.rc);
        EXPECT_EQ(r.text, s.text);
        EXPECT_EQ(static_cast<int>(std::strlen(r.text)), s.length);
        EXPECT_EQ(r.type, s.type);
        EXPECT_NEAR(r.x, s.origin[0], 1e-9);
        EXPECT_NEAR(r.y, s.origin[1], 1e-9);
        EXPECT_NEAR(r.height, s.params[0], 1e-9);
        EXPECT_NEAR(r.length, s.params[1], 1e-9);
        EXPECT_EQ(1.0, s.params[2]);
        EXPECT_EQ(1.0, s.params[3]);
    }
    // Numbers beyond the line, or none: nothing written.
    for (auto li : {std::pair<int, int>{1, 6}, {1, 0}, {1, -3}, {3, 1}}) {
        Sub s = sub(li.first, li.second);
        EXPECT_EQ(0, s.rc);
        EXPECT_EQ("untouched", s.text);
        EXPECT_EQ(-1, s.type);
    }
}

TEST_F(TextDataTest, DividersAndBars) {
    note({"<&70>AB<+>C<&90>", "<u>XY<u>Z<o>W"});
    const double yb = kY - kM, yt = kY + kH + kM, x1 = kX + 4 * kM + 3 * kCell;
    struct Row {
        int divider;
        double sx, sy, ex, ey;
    };
    const Row rows[] = {
        {1, kX, yb, x1, yb},  // the frame's bottom,
        {2, x1, yb, x1, yt},  // right,
        {3, x1, yt, kX, yt},  // top,
        {4, kX, yt, kX, yb},  // left side,
        {5, kX + 2 * kM + 2 * kCell, yb, kX + 2 * kM + 2 * kCell, yt},  // then the compartment divider
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.divider);
        int line = 1, n = r.divider;
        double s[2], e[2];
        ASSERT_EQ(0, ZY_DRF_get_symbol_divider(&line, data_, &n, s, e));
        EXPECT_NEAR(r.sx, s[0], 1e-9);
        EXPECT_NEAR(r.sy, s[1], 1e-9);
        EXPECT_NEAR(r.ex, e[0], 1e-9);
        EXPECT_NEAR(r.ey, e[1], 1e-9);
    }
    for (auto ln : {std::pair<int, int>{1, 6}, {1, 0}, {1, -1}, {2, 1}, {9, 1}}) {
        int line = ln.first, n = ln.second;
        double s[2], e[2];
        EXPECT_EQ(2, ZY_DRF_get_symbol_divider(&line, data_, &n, s, e)) << ln.first << "/" << ln.second;
    }
    int line = 2, nbars = -1, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
    double pts[4 * ZY_DRF_MAX_BARS];
    ASSERT_EQ(0, ZY_DRF_get_text_bars(&line, data_, &nbars, types, chars, pts));
    ASSERT_EQ(2, nbars);
    // "<u>XY<u>Z<o>W": the underline under characters 4 and 5 (X, Y), the
    // overline (open to the line's end) over character 13 (W).
    EXPECT_EQ(1, types[0]);
    EXPECT_EQ(4, chars[0]);
    EXPECT_EQ(5, chars[1]);
    EXPECT_NEAR(kX, pts[0], 1e-9);
    EXPECT_NEAR(kY - kPitch - kM / 2, pts[1], 1e-9);
    EXPECT_NEAR(kX + 2 * kCell - kGap, pts[2], 1e-9);
    EXPECT_EQ(2, types[1]);
    EXPECT_EQ(13, chars[2]);
    EXPECT_EQ(13, chars[3]);
    EXPECT_NEAR(kY - kPitch + kH + kM / 2, pts[5], 1e-9);
    line = 1;
    ASSERT_EQ(0, ZY_DRF_get_text_bars(&line, data_, &nbars, types, chars, pts));
    EXPECT_EQ(0, nbars) << "no bars on the framed line";
}

TEST_F(TextDataTest, GroupsSpansAndTheBound) {
    note({"<b>BO<b>x<Ts>1<T!>2<Te><#D>"});
    // "<b>BO<b>" one span, "x", the fraction's three codes with their two
    // digits, one diameter symbol.
    EXPECT_EQ(8, count(1));
    Sub span = sub(1, 1);
    EXPECT_EQ(1, span.type);
    EXPECT_EQ("<b>BO<b>", span.text);
    Sub open = sub(1, 3);
    EXPECT_EQ("<Ts>", open.text);
    for (double v : open.params) EXPECT_EQ(0.0, v);
    Sub sym = sub(1, 8);
    EXPECT_EQ(3, sym.type);
    EXPECT_EQ("<#D>", sym.text);
    int line = 1, nbars = 0, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
    double pts[4 * ZY_DRF_MAX_BARS];
    ASSERT_EQ(0, ZY_DRF_get_text_bars(&line, data_, &nbars, types, chars, pts));
    ASSERT_EQ(1, nbars);
    EXPECT_EQ(3, types[0]) << "the fraction line";
    // The bound: 132 bytes at most, cut before a split character (a text
    // line the layer holds beyond what the creators take).
    std::string longline(200, 'a');
    longline.replace(131, 2, "\xC3\xA9");  // a two-byte character across the bound
    HOST_TEST_annotation_s spec;
    spec.subtype = 1;
    spec.texts = {longline};
    data_[0] = static_cast<int>(HOST_TEST_create_annotation(part_, spec));
    EXPECT_EQ(-2, sub(1, 1).rc) << "not in the locale's code set";
    ZY_TEXT_set_text_mode(1);
    Sub run = sub(1, 1);
    ZY_TEXT_set_text_mode(0);
    ASSERT_EQ(0, run.rc);
    EXPECT_EQ(131, run.length);
    EXPECT_EQ(std::string(131, 'a'), run.text);
}

// The text inquiries read one layout of the note while nothing changes: a
// walk over every substring, bar and divider of each line lays the note
// out once, and an edit of the note makes the next inquiry lay it out again.
TEST_F(TextDataTest, AWalkOverAnUnchangedNoteLaysItOutOnce) {
    const zy_tag_t n = note({"<&70>AB<+>C<&90>", "<u>XY<u>Z<o>W", "<b>BO<b>x<Ts>1<T!>2<Te><#D>"});
    auto walk = [&] {
        std::vector<std::string> seen;
        for (int line = 1; line <= 3; ++line) {
            const int subs = count(line);
            for (int k = 1; k <= subs; ++k) seen.push_back(sub(line, k).text);
            int ln = line, nbars = -1, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
            double pts[4 * ZY_DRF_MAX_BARS];
            EXPECT_EQ(0, ZY_DRF_get_text_bars(&ln, data_, &nbars, types, chars, pts));
            seen.push_back(std::to_string(nbars) + " bars");
            for (int d = 1;; ++d) {
                int dv = d;
                double s[2], e[2];
                if (ZY_DRF_get_symbol_divider(&ln, data_, &dv, s, e) != 0) break;
                seen.push_back("divider " + std::to_string(s[0]) + " " + std::to_string(e[1]));
            }
        }
        return seen;
    };
    long before = HOST_TEST_text_layout_count();
    const std::vector<std::string> first = walk();
    EXPECT_EQ(1, HOST_TEST_text_layout_count() - before);
    EXPECT_EQ(5u + 6u + 8u + 3u + 5u, first.size()) << "substrings, bars and dividers of the three lines";
    before = HOST_TEST_text_layout_count();
    EXPECT_EQ(first, walk());
    EXPECT_EQ(0, HOST_TEST_text_layout_count() - before) << "nothing changed";

    ASSERT_EQ(0, ZY_DRF_set_vertical_note(n, true));
    before = HOST_TEST_text_layout_count();
    EXPECT_EQ(first, walk());
    EXPECT_EQ(1, HOST_TEST_text_layout_count() - before) << "laid out again after the edit, once";
}

TEST_F(TextDataTest, TheTextBoxAndTheDataCursor) {
    zy_tag_t n = note({"<&70>AB<+>C<&90>", "<u>XY<u>Z"});
    double corner[3], height = 0, length = 0;
    ASSERT_EQ(0, ZY_DRF_ask_annotation_text_box(n, corner, &height, &length));
    EXPECT_NEAR(kX, corner[0], 1e-9);
    EXPECT_NEAR(kY + kH, corner[1], 1e-9);
    EXPECT_NEAR(kH + kPitch, height, 1e-9);
    EXPECT_NEAR(4 * kM + 3 * kCell, length, 1e-9) << "the framed line is the longer";
    EXPECT_EQ(1175005, ZY_DRF_ask_annotation_text_box(NULL_TAG, corner, &height, &length));
    ZY_CURVE_line_t lc = {{0, 0, 0}, {30, 40, 0}};
    zy_tag_t l = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&lc, &l));
    EXPECT_EQ(1105004, ZY_DRF_ask_annotation_text_box(l, corner, &height, &length));

    // A dimension's pieces: lines, then arcs, text, arrows.
    ZY_DRF_object_s a, b;
    ZY_DRF_init_object_structure(&a);
    ZY_DRF_init_object_structure(&b);
    a.object_tag = b.object_tag = l;
    b.assoc_modifier = 2;
    ZY_DRF_dim_text_s text{nullptr, 0, nullptr};
    double origin[3] = {10, 60, 0};
    zy_tag_t d = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text, origin, &d));
    int mask[4] = {1, 1, 1, 1}, cycle = 0, data[10] = {}, type = 0, form = 0, segs = 0;
    double at[2], value = 0;
    std::vector<int> kinds;
    zy_tag_t cursor = d;
    double dim_value = 0;
    for (int guard = 0; guard < 100; ++guard) {
        ASSERT_EQ(0, ZY_DRF_ask_ann_data(&cursor, mask, &cycle, data, &type, &form, &segs, at, &value));
        if (cycle == 0) break;
        kinds.push_back(type);
        EXPECT_EQ(static_cast<int>(d), data[0]);
        EXPECT_EQ(3, form) << "a parallel dimension";
        if (type == 1) {
            int seg = 1;
            double ends[ZY_DRF_LINE_SEG_DOUBLES];
            ASSERT_EQ(0, ZY_DRF_ask_ann_line_seg_ends(&seg, data, ends));
            EXPECT_NEAR(at[0], ends[0], 1e-9) << "a line piece starts at its first segment";
            seg = 99;
            EXPECT_NE(0, ZY_DRF_ask_ann_line_seg_ends(&seg, data, ends));
        }
        if (type == 3) dim_value = value;
    }
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(1, kinds.front());
    EXPECT_NEAR(50, dim_value, 1e-9) << "the text piece carries the dimension's value";
    EXPECT_EQ(2, std::count(kinds.begin(), kinds.end(), 4)) << "two arrows";
    // A data array naming a deleted annotation.
    ASSERT_EQ(0, ZY_OBJ_delete_object(d));
    int line = 1, cnt = 7;
    EXPECT_EQ(1105005, ZY_DRF_count_text_substring(&line, data, &cnt));
    EXPECT_EQ(0, cnt);
    cycle = 1;
    EXPECT_NE(0, ZY_DRF_ask_ann_data(&cursor, mask, &cycle, data, &type, &form, &segs, at, &value));
    EXPECT_NE(0, ZY_DRF_ask_ann_data(&cursor, nullptr, &cycle, data, &type, &form, &segs, at, &value));
    int seg = 1;
    double angles[2];
    EXPECT_NE(0, ZY_DRF_ask_ann_arc_seg_angles(&seg, data, angles));
    EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
}

TEST_F(TextDataTest, DraftCommonLoadsTheHostsState) {
    zy_tag_t n = note({"N"});
    ASSERT_EQ(0, ZY_DRF_set_draft_common(&n));
    ANN_drafting_commons* c = ANN_ask_drafting_commons();
    EXPECT_EQ(1.0, c->view_scale);
    EXPECT_EQ(1, c->vertical_text_just) << "a packed field of 0 is taken as 1";
    EXPECT_EQ(7, c->dmcdft[4]) << "the colour";
    ZY_CURVE_line_t lc = {{0, 0, 0}, {3, 4, 0}};
    zy_tag_t l = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&lc, &l));
    EXPECT_EQ(1, ZY_DRF_set_draft_common(&l));
    EXPECT_EQ(1105004, ZY_DRF_set_draft_common(nullptr));
    zy_tag_t dead = 0x7ffffff0;
    EXPECT_NE(0, ZY_DRF_set_draft_common(&dead));
}

TEST_F(TextDataTest, DraftCommonReadsTheAnnotationsSettings) {
    int ints[100];
    double reals[70];
    ASSERT_EQ(0, ZY_DRF_ask_preferences(ints, reals, nullptr, nullptr));
    ints[0] = 5;   // align position: the middle row
    ints[2] = 3;   // horizontal justification
    ints[28] = 3;  // leader location
    ASSERT_EQ(0, ZY_DRF_set_preferences(ints, reals, nullptr, nullptr));
    zy_tag_t n = note({"N"});
    ASSERT_EQ(0, ZY_DRF_set_draft_common(&n));
    ANN_drafting_commons* c = ANN_ask_drafting_commons();
    EXPECT_EQ(2, c->vertical_text_just) << "the align position's row";
    EXPECT_EQ(3, c->dimspc[109]) << "the horizontal justification";
    EXPECT_EQ(3, c->dmcdft[2]) << "the leader location";
    // The note's own settings, not the part's, once it has them.
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(n, ints, reals, nullptr, nullptr));
    ints[0] = 9;
    ints[2] = 1;
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(n, ints, reals, nullptr, nullptr));
    ASSERT_EQ(0, ZY_DRF_set_draft_common(&n));
    EXPECT_EQ(3, c->vertical_text_just);
    EXPECT_EQ(1, c->dimspc[109]);
}

}  // namespace zyt_drf_text_data_test

// Callouts (rows of annotations the host makes), the annotation template
// name, and inherited annotation as its links answer: rows -1 and the row
// count refused, members in order, a deleted member leaving its row, undo
// and reopen; template names as leaf names only.

namespace zyt_drf_text_data_test {

class CalloutTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        for (int i = 0; i < 4; ++i) notes_.push_back(note(i));
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "live blocks back";
        FeaturePartTest::TearDown();
    }
    zy_tag_t note(int i) {
        std::string text = "N" + std::to_string(i);
        char* lines[1] = {&text[0]};
        double origin[3] = {10.0 * i, 0, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, origin, 0, &t));
        return t;
    }
    std::vector<zy_tag_t> row(zy_tag_t callout, int r, int expect_rc = 0) {
        int n = -1;
        zy_tag_t* members = nullptr;
        EXPECT_EQ(expect_rc, ZY_DRF_ask_callout_row_members(callout, r, &n, &members));
        std::vector<zy_tag_t> out(members, members + (n > 0 ? n : 0));
        ZY_free(members);
        return out;
    }
    std::vector<zy_tag_t> notes_;
    long start_blocks_ = 0;
};

TEST_F(CalloutTest, RowsAndMembersAreReadInOrder) {
    zy_tag_t callout = CALLOUT_create(part_, {{notes_[0], notes_[1]}, {notes_[2]}}, notes_[1]);
    zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_ask_callout_of_annotation(notes_[2], &asked));
    EXPECT_EQ(callout, asked);
    ASSERT_EQ(0, ZY_DRF_ask_callout_of_annotation(notes_[3], &asked));
    EXPECT_EQ(NULL_TAG, asked) << "outside any callout";
    int rows = -1;
    ASSERT_EQ(0, ZY_DRF_ask_number_rows_in_callout(callout, &rows));
    EXPECT_EQ(2, rows);
    zy_tag_t member = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_ask_controlling_member_of_callout(callout, &member));
    EXPECT_EQ(notes_[1], member);
    EXPECT_EQ((std::vector<zy_tag_t>{notes_[0], notes_[1]}), row(callout, 0));
    EXPECT_EQ((std::vector<zy_tag_t>{notes_[2]}), row(callout, 1));
    EXPECT_TRUE(row(callout, -1, 1175155).empty());
    EXPECT_TRUE(row(callout, 2, 1175155).empty()) << "the row count itself";
    // Not a callout, NULL outputs.
    EXPECT_EQ(1175008, ZY_DRF_ask_number_rows_in_callout(notes_[0], &rows));
    EXPECT_EQ(0, rows);
    EXPECT_EQ(1175008, ZY_DRF_ask_controlling_member_of_callout(NULL_TAG, &member));
    EXPECT_EQ(1105005, ZY_DRF_ask_number_rows_in_callout(callout, nullptr));
    EXPECT_EQ(1105006, ZY_DRF_ask_callout_row_members(callout, 0, nullptr, nullptr));

    // A deleted member leaves its row (the controlling one the callout);
    // undo brings it back; the callout is kept with the part.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(notes_[1]));
    EXPECT_EQ((std::vector<zy_tag_t>{notes_[0]}), row(callout, 0));
    ASSERT_EQ(0, ZY_DRF_ask_controlling_member_of_callout(callout, &member));
    EXPECT_EQ(NULL_TAG, member);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "delete"));
    EXPECT_EQ((std::vector<zy_tag_t>{notes_[0], notes_[1]}), row(callout, 0));
    ZY_UNDO_delete_all_marks();
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> callouts = objects_of_type(25, 50);
    ASSERT_EQ(1u, callouts.size());
    std::vector<zy_tag_t> first = row(callouts[0], 0);
    ASSERT_EQ(2u, first.size());
    ASSERT_EQ(0, ZY_DRF_ask_callout_of_annotation(first[1], &asked));
    EXPECT_EQ(callouts[0], asked);
    ASSERT_EQ(0, ZY_DRF_ask_controlling_member_of_callout(callouts[0], &member));
    EXPECT_EQ(first[1], member);
}

TEST_F(CalloutTest, TheTemplateNameIsALeafNameKeptWithThePart) {
    char* name = reinterpret_cast<char*>(1);
    EXPECT_EQ(1175169, ZY_DRF_ask_annotation_template(&name));
    EXPECT_EQ(nullptr, name);
    std::string long_name(256, 'a');
    const char* refused[] = {"", "dir/part.prt", "..", ".", "a\nb", long_name.c_str()};
    for (const char* bad : refused)
        EXPECT_EQ(1175001, ZY_DRF_set_annotation_template(const_cast<char*>(bad))) << bad;
    EXPECT_EQ(1175001, ZY_DRF_set_annotation_template(nullptr));
    EXPECT_EQ(1105004, ZY_DRF_ask_annotation_template(nullptr));
    int marks = -1;
    ASSERT_EQ(0, ZY_DRF_set_annotation_template(const_cast<char*>("template_a.prt")));
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_any_vis, &marks));
    EXPECT_EQ(0, marks) << "the marks are gone";
    ASSERT_EQ(0, ZY_DRF_ask_annotation_template(&name));
    EXPECT_STREQ("template_a.prt", name);
    ZY_free(name);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_DRF_ask_annotation_template(&name));
    EXPECT_STREQ("template_a.prt", name);
    ZY_free(name);
}

TEST_F(CalloutTest, InheritedAnnotationAnswersWithItsFeatureAndExpression) {
    zy_tag_t len = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=40", &len));
    ANN_INH_link(notes_[0], len, len, true);
    bool answer = false;
    zy_tag_t parent = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_is_inherited_pmi(notes_[0], &answer));
    EXPECT_TRUE(answer);
    ASSERT_EQ(0, ZY_DRF_is_pmi_display_instance(notes_[0], &answer));
    EXPECT_TRUE(answer);
    ASSERT_EQ(0, ZY_DRF_ask_parent_of_inherited_pmi(notes_[0], &parent));
    EXPECT_EQ(len, parent);
    // Another annotation is neither; the answers are cleared first.
    answer = true;
    ASSERT_EQ(0, ZY_DRF_is_inherited_pmi(notes_[1], &answer));
    EXPECT_FALSE(answer);
    answer = true;
    EXPECT_EQ(1175063, ZY_DRF_is_pmi_display_instance(NULL_TAG, &answer));
    EXPECT_FALSE(answer);
    parent = 5;
    EXPECT_EQ(1175008, ZY_DRF_ask_parent_of_inherited_pmi(len, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    // A dimension's expression: only dimensions; 0 for one not inherited.
    zy_tag_t exp = 9;
    EXPECT_EQ(1175005, ZY_DRF_ask_assoc_exp(NULL_TAG, &exp));
    EXPECT_EQ(NULL_TAG, exp);
    EXPECT_EQ(1175008, ZY_DRF_ask_assoc_exp(notes_[0], &exp));
    zy_tag_t line = NULL_TAG, dim = NULL_TAG;
    ZY_CURVE_line_t l = {{0, 0, 0}, {40, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_DRF_object_s a, b;
    ZY_DRF_init_object_structure(&a);
    a.object_tag = line;
    b = a;
    b.assoc_modifier = ZY_DRF_LAST_END_POINT;
    ZY_DRF_dim_text_s text = {nullptr, 0, nullptr};
    double origin[3] = {20, 10, 0};
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &text, origin, &dim));
    ASSERT_EQ(0, ZY_DRF_ask_assoc_exp(dim, &exp));
    EXPECT_EQ(NULL_TAG, exp);
    ANN_INH_link(dim, NULL_TAG, len, false);
    ASSERT_EQ(0, ZY_DRF_ask_assoc_exp(dim, &exp));
    EXPECT_EQ(len, exp);
    ASSERT_EQ(0, ZY_DRF_is_pmi_display_instance(dim, &answer));
    EXPECT_FALSE(answer);
    ASSERT_EQ(0, ZY_DRF_ask_parent_of_inherited_pmi(dim, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    // The link goes with its annotation.
    ASSERT_EQ(0, ZY_OBJ_delete_object(dim));
    EXPECT_EQ(1u, OM_ask_part_objects_of_class(part_, TRX::ANNOT::InheritedLink::ThisClassId()).size());
}

}  // namespace zyt_drf_text_data_test
