// Comparing annotations with a record of them: unchanged, then one moved
// (the other still the same), within a tolerance; handles freed or never
// given out refused; counting an annotation's pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/text_layout.h"
#include "host/disp/disp.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_compare.h"
#include "zy_drf_hatch.h"
#include "zy_modl.h"
#include "zy_undo.h"

namespace zyt_drf_compare_test {

class CompareTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const double c[5][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
            ZY_CURVE_line_t l = {{c[i][0], c[i][1], 0}, {c[i + 1][0], c[i + 1][1], 0}};
            ASSERT_EQ(0, ZY_CURVE_create_line(&l, &sides_[i]));
        }
        int four = 4;
        ASSERT_EQ(0, ZY_DRF_create_crosshatch(1, &four, sides_, NULL_TAG, &hatch_));
        char line[] = "NOTE";
        char* lines[1] = {line};
        double origin[3] = {50, 50, 0};
        ASSERT_EQ(0, ZY_DRF_create_note(1, lines, origin, 0, &note_));
    }
    // The right side moved by dx and the model updated.
    void widen(double dx) {
        ZY_CURVE_line_t l = {{20 + dx, 0, 0}, {20 + dx, 20, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[1], &l));
        l = {{0, 0, 0}, {20 + dx, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[0], &l));
        l = {{20 + dx, 20, 0}, {0, 20, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[2], &l));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t sides_[4] = {};
    zy_tag_t hatch_ = NULL_TAG, note_ = NULL_TAG;
};

TEST_F(CompareTest, AMovedAnnotationIsNoLongerTheSame) {
    zy_tag_t both[2] = {hatch_, note_}, note_only[1] = {note_};
    ZY_DRF_draft_objects_s all = {2, both}, notes = {1, note_only};
    ZY_DRF_comp_data_t data = nullptr;
    ASSERT_EQ(0, ZY_DRF_record_draft_objects(&all, &data));
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &all));
    // A move smaller than the tolerance is no change; a larger one is.
    ASSERT_EQ(0, ZY_DRF_set_tolerance(10.0f));
    widen(0.01);
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &all)) << "0.01 within 10";
    ASSERT_EQ(0, ZY_DRF_set_tolerance(0.001f));
    EXPECT_EQ(1175215, ZY_DRF_are_draft_objects_const(data, &all));
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &notes)) << "the note did not change";
    // Not recorded: changed.
    zy_tag_t side[1] = {sides_[0]};
    ZY_DRF_draft_objects_s other = {1, side};
    EXPECT_EQ(1175215, ZY_DRF_are_draft_objects_const(data, &other));
    ASSERT_EQ(0, ZY_DRF_free_comp_data(data));
    // Freed, never given out: refused; bad records and tolerances.
    const ZY_DRF_comp_data_t never = reinterpret_cast<ZY_DRF_comp_data_t>(uintptr_t{0x5a5a5a});
    struct Case {
        int code;
        int rc;
    } cases[] = {
        {3000003, ZY_DRF_are_draft_objects_const(data, &all)},
        {3000003, ZY_DRF_free_comp_data(data)},
        {3000003, ZY_DRF_are_draft_objects_const(never, &all)},
        {3000003, ZY_DRF_free_comp_data(nullptr)},
        {1175008, ZY_DRF_record_draft_objects(&other, &data)},
        {1105004, ZY_DRF_record_draft_objects(nullptr, &data)},
        {1105005, ZY_DRF_record_draft_objects(&all, nullptr)},
        {1105005, ZY_DRF_are_draft_objects_const(data, nullptr)},
        {1175001, ZY_DRF_set_tolerance(0.0f)},
        {1175001, ZY_DRF_set_tolerance(-1.0f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.rc);
    ZY_DRF_draft_objects_s none = {0, both};
    EXPECT_EQ(1175025, ZY_DRF_record_draft_objects(&none, &data));
    EXPECT_EQ(nullptr, data);
}

TEST_F(CompareTest, PiecesAreCountedByKind) {
    int count = -1;
    const int lines = static_cast<int>(ANN_ask_line_blocks(hatch_).size());
    ASSERT_GT(lines, 0);
    struct Case {
        zy_tag_t object;
        int kind;
        int rc;
        int count;
    } cases[] = {
        {hatch_, 1, 0, lines}, {hatch_, 2, 0, 0}, {hatch_, 0, 0, 0}, {hatch_, 5, 0, 0},
        {note_, 3, 0, 1},      {sides_[0], 1, 1, 0}, {NULL_TAG, 1, 1, 0},
    };
    for (const Case& c : cases) {
        count = -1;
        EXPECT_EQ(c.rc, zy_drf_count_drafting_blocks(c.object, c.kind, &count)) << c.kind;
        EXPECT_EQ(c.count, count) << c.kind;
    }
}

}  // namespace zyt_drf_compare_test

namespace zyt_drf_compare_test {

namespace {
zy_tag_t compare_exp(const char* text) {
    zy_tag_t e = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
    return e;
}
bool compare_blanked(zy_tag_t t) { return ES_is_blanked(t); }
}  // namespace

TEST_F(CompareTest, AControllingExpressionHidesItsAnnotationWhileItIsZero) {
    zy_tag_t show = compare_exp("show=1");
    ASSERT_EQ(0, ZY_DRF_add_controlling_exp(note_, show));
    ASSERT_EQ(0, ZY_DRF_add_controlling_exp(hatch_, show));
    zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_ask_controlling_exp(note_, &asked));
    EXPECT_EQ(show, asked);
    EXPECT_FALSE(compare_blanked(note_));
    int n = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_objects_controlled_by_exp(show, &n, &objects));
    ASSERT_EQ(2, n);
    EXPECT_EQ(hatch_, objects[0]);
    EXPECT_EQ(note_, objects[1]);
    ZY_free(objects);
    // Its value goes to 0 and back: the annotations follow at each update.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "hide", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("show=0")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_TRUE(compare_blanked(note_));
    EXPECT_TRUE(compare_blanked(hatch_));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("show=2")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_FALSE(compare_blanked(note_));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("show=0")));
    ASSERT_EQ(0, ZY_MODL_update());
    // Removing the link shows the annotation; undo brings link and state back.
    ASSERT_EQ(0, ZY_DRF_remove_controlling_exp(note_));
    EXPECT_FALSE(compare_blanked(note_));
    ASSERT_EQ(0, ZY_DRF_ask_controlling_exp(note_, &asked));
    EXPECT_EQ(NULL_TAG, asked);
    ASSERT_EQ(0, ZY_DRF_ask_objects_controlled_by_exp(show, &n, &objects));
    EXPECT_EQ(1, n);
    ZY_free(objects);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "hide"));
    ASSERT_EQ(0, ZY_DRF_ask_controlling_exp(note_, &asked));
    EXPECT_EQ(show, asked);
    EXPECT_FALSE(compare_blanked(note_));
    ZY_UNDO_delete_all_marks();
    // Kept with the part: reopened, the link still hides the note at 0.
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("show=0")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> notes = objects_of_type(25, 1);
    ASSERT_EQ(1u, notes.size());
    EXPECT_TRUE(compare_blanked(notes[0]));
    zy_tag_t reopened = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_ask_controlling_exp(notes[0], &reopened));
    ASSERT_NE(NULL_TAG, reopened);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("show=5")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_FALSE(compare_blanked(notes[0]));
}

TEST_F(CompareTest, ControllingExpressionArgumentsAreChecked) {
    zy_tag_t e = compare_exp("e=1");
    zy_tag_t asked = 77, none = NULL_TAG;
    int n = -1;
    zy_tag_t* objects = reinterpret_cast<zy_tag_t*>(&n);
    struct Row {
        const char* what;
        int code, rc;
    } const rows[] = {
        {"add: annotation 0", 1105004, ZY_DRF_add_controlling_exp(NULL_TAG, e)},
        {"add: a line as annotation", 1105004, ZY_DRF_add_controlling_exp(sides_[0], e)},
        {"add: a line as expression", 1105005, ZY_DRF_add_controlling_exp(note_, sides_[0])},
        {"add: expression 0 clears", 0, ZY_DRF_add_controlling_exp(note_, NULL_TAG)},
        {"ask: annotation 0", 1105004, ZY_DRF_ask_controlling_exp(NULL_TAG, &asked)},
        {"ask: NULL output", 1105005, ZY_DRF_ask_controlling_exp(note_, nullptr)},
        {"ask: no controller", 0, ZY_DRF_ask_controlling_exp(note_, &none)},
        {"remove: a line", 1105004, ZY_DRF_remove_controlling_exp(sides_[0])},
        {"remove: none set", 0, ZY_DRF_remove_controlling_exp(hatch_)},
        {"controlled: 0", 1105004, ZY_DRF_ask_objects_controlled_by_exp(NULL_TAG, &n, &objects)},
        {"controlled: a note", 1105004, ZY_DRF_ask_objects_controlled_by_exp(note_, &n, &objects)},
        {"controlled: NULL count", 1105005, ZY_DRF_ask_objects_controlled_by_exp(e, nullptr, &objects)},
        {"controlled: NULL array", 1105006, ZY_DRF_ask_objects_controlled_by_exp(e, &n, nullptr)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.rc) << r.what;
    EXPECT_EQ(77u, asked) << "a 0 tag leaves the output";
    EXPECT_EQ(NULL_TAG, none);
    ASSERT_EQ(0, ZY_DRF_ask_objects_controlled_by_exp(e, &n, &objects));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, objects);
    // A line's ask clears the output before it refuses.
    asked = 77;
    EXPECT_EQ(1105004, ZY_DRF_ask_controlling_exp(sides_[0], &asked));
    EXPECT_EQ(NULL_TAG, asked);
}

TEST_F(CompareTest, TextBlocksAddedFromLinesUpToThePackersLimit) {
    struct Line133 {
        char text[133] = {};
    };
    std::vector<Line133> lines(9);
    for (Line133& l : lines) std::memset(l.text, 'y', 132);
    double origin[2] = {5, 6};
    auto add = [&](zy_tag_t t, int kind, int n) {
        return ZY_DRF_cre_text_block(&t, &kind, origin, &n, reinterpret_cast<const char(*)[133]>(lines.data()));
    };
    int before = 0;
    ASSERT_EQ(0, zy_drf_count_drafting_blocks(note_, 3, &before));
    struct Row {
        const char* what;
        zy_tag_t object;
        int kind, n, code;
    } const rows[] = {
        {"kind 0", note_, 0, 1, 2},
        {"kind 45", note_, 45, 1, 2},
        {"annotation 0", NULL_TAG, 7, 1, 1175008},
        {"a line", sides_[0], 7, 1, 1175008},
        {"count -1", note_, 7, -1, 1175001},
        {"nine full lines: past the 300 words", note_, 7, 9, 1175034},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, add(r.object, r.kind, r.n)) << r.what;
    int after = 0;
    ASSERT_EQ(0, zy_drf_count_drafting_blocks(note_, 3, &after));
    EXPECT_EQ(before, after) << "nothing added";
    EXPECT_EQ(1105004, ZY_DRF_cre_text_block(nullptr, nullptr, origin, nullptr, nullptr));
    // Eight lines fit; kinds 1 and 44 are the ends.
    std::strcpy(lines[0].text, "FIRST");
    ASSERT_EQ(0, add(note_, 1, 8));
    ASSERT_EQ(0, add(note_, 44, 1));
    ASSERT_EQ(0, zy_drf_count_drafting_blocks(note_, 3, &after));
    EXPECT_EQ(before + 2, after);
    // The draft-aid inquiry reads the block's lines after the note's own.
    std::string line;
    ASSERT_TRUE(ANN_TEXT_ask_text_data(note_, 1, 2, &line));
    EXPECT_EQ("FIRST", line);
    ASSERT_TRUE(ANN_TEXT_ask_text_data(note_, 1, 9, &line));
    EXPECT_EQ(std::string(132, 'y'), line);
    std::vector<ANN_text_block_s> blocks = ANN_TEXT_ask_blocks(note_);
    ASSERT_EQ(size_t(after), blocks.size());
    EXPECT_EQ(1, blocks[1].type);
    EXPECT_EQ(8, blocks[1].num_lines);
    EXPECT_DOUBLE_EQ(5, blocks[1].data[2]);
    EXPECT_DOUBLE_EQ(6, blocks[1].data[3]);
    EXPECT_EQ(44, blocks[2].type);
    // Kept with the part.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> notes = objects_of_type(25, 1);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(size_t(after), ANN_TEXT_ask_blocks(notes[0]).size());
}

}  // namespace zyt_drf_compare_test
