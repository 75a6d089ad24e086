// View labels and notes on member views: the label's text per kind and
// settings, one label per view, the next letter, the record's checks, notes
// and labels that move with their view, the section line's display edit
// composing its view's label again, undo and reopen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/display/view_camera.h"
#include "host/display/view_store.h"
#include "host/drafting/section.h"
#include "host/drafting/view_label.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_draw_label.h"
#include "zy_draw_sx.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_undo.h"

namespace zyt_draw_label_test {

using Lines = std::vector<std::string>;

class ViewLabelTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        holed_block();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        top_ = import(150, 150, 1.0);
        ASSERT_FALSE(HasFailure());
    }
    zy_tag_t import(double x, double y, double scale) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, "TOP"), ref, &vi, &v));
        return v;
    }
    ZY_DRAW_view_label_parms_t defaults(int kind) {
        ZY_DRAW_view_label_parms_t p{};
        p.label_type = kind;
        EXPECT_EQ(0, ZY_DRAW_ask_view_label_parms(NULL_TAG, &p));
        return p;
    }
    zy_tag_t label(zy_tag_t view, ZY_DRAW_view_label_parms_t p) {
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_view_label(view, &p, &l));
        return l;
    }
    static Lines text(zy_tag_t annotation) { return ANN__annotation_of_tag(annotation)->texts; }
    static std::vector<double> origin(zy_tag_t annotation) {
        const double* o = ANN__annotation_of_tag(annotation)->origin;
        return {o[0], o[1]};
    }
    zy_tag_t note(double x, double y) {
        char line[] = "NOTE";
        char* lines[] = {line};
        double o[3] = {x, y, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        return n;
    }
    std::vector<zy_tag_t> notes_of(zy_tag_t view) {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_view_notes(view, &n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }

    zy_tag_t drawing_ = NULL_TAG, top_ = NULL_TAG;
};

// The text of a label from its kind and settings, on a view at scale 2 (a
// view at 0.5 for the inverted forms).
TEST_F(ViewLabelTest, ALabelsTextFollowsItsKindAndSettings) {
    struct Case {
        const char* what;
        int kind;
        double scale;
        void (*edit)(ZY_DRAW_view_label_parms_t*);
        Lines want;
    };
    const Case cases[] = {
        {"a section's", 1, 2, [](ZY_DRAW_view_label_parms_t*) {}, {"SECTION A-A"}},
        {"a detail's", 2, 2, [](ZY_DRAW_view_label_parms_t*) {}, {"DETAIL A", "SCALE 2:1"}},
        {"another view's", 3, 2, [](ZY_DRAW_view_label_parms_t*) {}, {"SCALE 2:1"}},
        {"scale after the name", 2, 2, [](ZY_DRAW_view_label_parms_t* p) { p->setting_c = 2; }, {"DETAIL A SCALE 2:1"}},
        {"scale as a fraction", 3, 0.5, [](ZY_DRAW_view_label_parms_t* p) { p->setting_d = 2; }, {"SCALE 1/2"}},
        {"scale as a factor, no prefix", 3, 0.5,
         [](ZY_DRAW_view_label_parms_t* p) {
             p->setting_d = 3;
             p->flag_3 = false;
         },
         {"0.5X"}},
        {"letter single", 1, 1, [](ZY_DRAW_view_label_parms_t* p) { p->setting_e = 2; }, {"SECTION A"}},
        {"letter spaced, own name", 2, 1,
         [](ZY_DRAW_view_label_parms_t* p) {
             p->setting_e = 4;
             p->setting_b = 2;
             std::strcpy(p->text_1, "VIEW");
         },
         {"VIEW A - A"}},
        {"suffix", 1, 1,
         [](ZY_DRAW_view_label_parms_t* p) {
             p->flag_4 = true;
             std::strcpy(p->text_3, "(ROTATED)");
         },
         {"SECTION A-A (ROTATED)"}},
        {"nothing but the letter", 3, 1,
         [](ZY_DRAW_view_label_parms_t* p) {
             p->setting_a = 1;
             p->setting_b = 2;
             p->flag_1 = false;
         },
         {"A"}},
    };
    double x = 60;
    for (const Case& c : cases) {
        zy_tag_t v = import(x, 250, c.scale);
        x += 30;
        ZY_DRAW_view_label_parms_t p = defaults(c.kind);
        std::strcpy(p.letter, "A");
        c.edit(&p);
        zy_tag_t l = label(v, p);
        ASSERT_NE(NULL_TAG, l) << c.what;
        EXPECT_EQ(c.want, text(l)) << c.what;
        EXPECT_EQ(0, ZY_DRAW_delete_view_label(v));
    }
}

TEST_F(ViewLabelTest, AViewHasOneLabelBelowItsBorderAndLettersRunOn) {
    ZY_DRAW_view_label_parms_t p = defaults(2);
    EXPECT_STREQ("A", p.letter);
    zy_tag_t l = label(top_, p);
    ASSERT_NE(NULL_TAG, l);
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_label(top_, &got));
    EXPECT_EQ(l, got);
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_view_label(l, &got));
    EXPECT_EQ(top_, got);
    // The top view of the 100 x 50 block at (150, 150): its border's lower
    // side at y 125, the label value_3 (10) under it, centred on the
    // middle: its origin (where its lines start) left of the middle by half
    // its longest line, "SCALE 2:1", nine cells of 3 mm.
    EXPECT_NEAR(150 - 13.5, origin(l)[0], 0.5);
    EXPECT_NEAR(115, origin(l)[1], 1e-6);
    EXPECT_STREQ("B", defaults(2).letter) << "the next free letter";

    // Creating again edits the label the view has.
    p.setting_b = 2;
    std::strcpy(p.letter, "Q");
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_view_label(top_, &p, &again));
    EXPECT_EQ(l, again);
    EXPECT_EQ(Lines{"DETAIL Q"}, text(l));
    ZY_DRAW_view_label_parms_t read{};
    ASSERT_EQ(0, ZY_DRAW_ask_view_label_parms(l, &read));
    EXPECT_STREQ("Q", read.letter);
    EXPECT_EQ(2, read.setting_b);
    EXPECT_EQ(2, read.label_type);
    EXPECT_STREQ("A", defaults(2).letter) << "A is free again";

    // The label set through its tag; then gone with the delete.
    read.setting_f = 1;
    ASSERT_EQ(0, ZY_DRAW_set_view_label_parms(l, &read));
    EXPECT_NEAR(185, origin(l)[1], 1e-6) << "above the border's upper side";
    ASSERT_EQ(0, ZY_DRAW_delete_view_label(top_));
    ASSERT_EQ(0, ZY_DRAW_ask_view_label(top_, &got));
    EXPECT_EQ(NULL_TAG, got);
    EXPECT_EQ(0, ZY_DRAW_delete_view_label(top_)) << "a view without a label";
}

// A label the host refuses leaves the next letter as it was.
TEST_F(ViewLabelTest, ARefusedLabelLeavesTheLetter) {
    ZY_DRAW_view_label_parms_t p = defaults(1);
    std::strcpy(p.letter, "M");
    HOST_TEST_fail_service("DMV_view_label_add_label_from_parms", 1405001);
    zy_tag_t l = 3;
    EXPECT_EQ(1405001, ZY_DRAW_create_view_label(top_, &p, &l));
    HOST_TEST_clear_faults();
    EXPECT_STREQ("A", defaults(1).letter);
    zy_tag_t got = 5;
    ASSERT_EQ(0, ZY_DRAW_ask_view_label(top_, &got));
    EXPECT_EQ(NULL_TAG, got);
}

TEST_F(ViewLabelTest, DefaultsAndTheLetterAreSettingsOfThePart) {
    ZY_DRAW_view_label_parms_t p = defaults(1);
    p.value_3 = 4;
    std::strcpy(p.text_1, "CUT");
    std::strcpy(p.letter, "K");
    ASSERT_EQ(0, ZY_DRAW_set_view_label_parms(NULL_TAG, &p));
    EXPECT_STREQ("CUT", defaults(1).text_1);
    EXPECT_STREQ("DETAIL", defaults(2).text_1) << "one set per kind";
    EXPECT_STREQ("K", defaults(3).letter);
    // A letter the host keeps longer than the record's field comes back cut.
    DMV_view_label_set_view_letter_parm(std::string(40, 'Z'));
    EXPECT_EQ(29u, std::strlen(defaults(1).letter));
    // The kind asked must be one of the three: the record is left as it was.
    for (int kind : {0, 4}) {
        ZY_DRAW_view_label_parms_t q{};
        q.label_type = kind;
        q.value_1 = 7;
        EXPECT_EQ(1405001, ZY_DRAW_ask_view_label_parms(NULL_TAG, &q)) << kind;
        EXPECT_EQ(7, q.value_1);
    }
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_STREQ("CUT", defaults(1).text_1) << "kept with the part";
    EXPECT_EQ(4, defaults(1).value_3);
}

// Each field one step out of its range (a value at the number tolerance, a
// text without its terminator) is refused by set and create, nothing made.
TEST_F(ViewLabelTest, ARecordOutOfRangeIsRefused) {
    const double tol = EQ_ask_number_tolerance();
    struct Case {
        const char* what;
        void (*edit)(ZY_DRAW_view_label_parms_t*, double);
    };
    const Case cases[] = {
        {"type 0", [](ZY_DRAW_view_label_parms_t* p, double) { p->label_type = 0; }},
        {"type 4", [](ZY_DRAW_view_label_parms_t* p, double) { p->label_type = 4; }},
        {"a 3", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_a = 3; }},
        {"b 0", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_b = 0; }},
        {"c 3", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_c = 3; }},
        {"d 5", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_d = 5; }},
        {"e 0", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_e = 0; }},
        {"f 2", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_f = 2; }},
        {"g -1", [](ZY_DRAW_view_label_parms_t* p, double) { p->setting_g = -1; }},
        {"value_1 at the tolerance", [](ZY_DRAW_view_label_parms_t* p, double t) { p->value_1 = t; }},
        {"value_2 not a number", [](ZY_DRAW_view_label_parms_t* p, double) { p->value_2 = std::nan(""); }},
        {"value_3 negative", [](ZY_DRAW_view_label_parms_t* p, double) { p->value_3 = -1; }},
        {"value_4 at the tolerance", [](ZY_DRAW_view_label_parms_t* p, double t) { p->value_4 = t; }},
        {"text_1 unterminated", [](ZY_DRAW_view_label_parms_t* p, double) { std::memset(p->text_1, 'x', sizeof p->text_1); }},
        {"text_3 unterminated", [](ZY_DRAW_view_label_parms_t* p, double) { std::memset(p->text_3, 'x', sizeof p->text_3); }},
        {"letter unterminated", [](ZY_DRAW_view_label_parms_t* p, double) { std::memset(p->letter, 'A', sizeof p->letter); }},
    };
    for (const Case& c : cases) {
        ZY_DRAW_view_label_parms_t p = defaults(1);
        c.edit(&p, tol);
        zy_tag_t l = 77;
        EXPECT_EQ(1405001, ZY_DRAW_set_view_label_parms(NULL_TAG, &p)) << c.what;
        EXPECT_EQ(1405001, ZY_DRAW_create_view_label(top_, &p, &l)) << c.what;
        EXPECT_EQ(77u, l) << c.what;
    }
    zy_tag_t got = 5;
    ASSERT_EQ(0, ZY_DRAW_ask_view_label(top_, &got));
    EXPECT_EQ(NULL_TAG, got);
    EXPECT_STREQ("SECTION", defaults(1).text_1);
    // Just above the tolerance is accepted.
    ZY_DRAW_view_label_parms_t p = defaults(1);
    p.value_4 = 2 * tol;
    EXPECT_EQ(0, ZY_DRAW_set_view_label_parms(NULL_TAG, &p));
}

TEST_F(ViewLabelTest, NotesAndTheLabelMoveWithTheirView) {
    zy_tag_t l = label(top_, defaults(3));
    zy_tag_t n = note(160, 200), other = note(20, 20);
    ASSERT_EQ(0, ZY_DRAW_attach_note_to_view(n, top_));
    zy_tag_t v = 9;
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_note(n, &v));
    EXPECT_EQ(top_, v);
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_note(other, &v));
    EXPECT_EQ(NULL_TAG, v);
    EXPECT_EQ((std::vector<zy_tag_t>{l, n}), notes_of(top_));
    const std::vector<double> at_label = origin(l);

    double to[2] = {200, 170};
    ASSERT_EQ(0, ZY_DRAW_move_view(top_, to));
    EXPECT_NEAR(210, origin(n)[0], 1e-9);
    EXPECT_NEAR(220, origin(n)[1], 1e-9);
    EXPECT_NEAR(at_label[0] + 50, origin(l)[0], 1e-9);
    EXPECT_NEAR(at_label[1] + 20, origin(l)[1], 1e-9);
    EXPECT_EQ((std::vector<double>{20, 20}), origin(other)) << "a note of no view stays";
    bool drawn = false;
    for (const DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing_))
        drawn |= a.annotation == n && a.kind == DRAW_annot_text;
    EXPECT_TRUE(drawn) << "an attached note lies on the view's sheet";

    // The reference point set directly carries them too.
    double nudged[2] = {210, 170};
    ASSERT_EQ(0, ZY_DRAW_set_drawing_ref_pt(drawing_, top_, nudged));
    EXPECT_NEAR(220, origin(n)[0], 1e-9);
    EXPECT_NEAR(at_label[0] + 60, origin(l)[0], 1e-9);
    ASSERT_EQ(0, ZY_DRAW_move_view(top_, to));
    // Detached, it stays where it is.
    ASSERT_EQ(0, ZY_DRAW_detach_note_from_view(n));
    to[0] = 150;
    ASSERT_EQ(0, ZY_DRAW_move_view(top_, to));
    EXPECT_NEAR(210, origin(n)[0], 1e-9);
    EXPECT_EQ(std::vector<zy_tag_t>{l}, notes_of(top_));

    // Undo puts the attachment and the place back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_DRAW_attach_note_to_view(n, top_));
    double back[2] = {100, 170};
    ASSERT_EQ(0, ZY_DRAW_move_view(top_, back));
    EXPECT_NEAR(160, origin(n)[0], 1e-9);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(210, origin(n)[0], 1e-9);
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_note(n, &v));
    EXPECT_EQ(NULL_TAG, v);
    EXPECT_EQ(std::vector<zy_tag_t>{l}, notes_of(top_));
}

TEST_F(ViewLabelTest, LabelsAndNotesSurviveReopen) {
    ZY_DRAW_view_label_parms_t p = defaults(1);
    std::strcpy(p.letter, "C");
    zy_tag_t l = label(top_, p);
    zy_tag_t n = note(40, 40);
    ASSERT_EQ(0, ZY_DRAW_attach_note_to_view(n, top_));
    ASSERT_NE(NULL_TAG, reopen());
    drawing_ = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(drawing_));
    int nv = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(drawing_, &nv, &views));
    ASSERT_EQ(1, nv);
    top_ = views[0];
    ZY_free(views);
    ASSERT_EQ(0, ZY_DRAW_ask_view_label(top_, &l));
    ASSERT_NE(NULL_TAG, l);
    EXPECT_EQ(Lines{"SECTION C-C"}, text(l));
    ZY_DRAW_view_label_parms_t read{};
    ASSERT_EQ(0, ZY_DRAW_ask_view_label_parms(l, &read));
    EXPECT_STREQ("C", read.letter);
    EXPECT_EQ(2u, notes_of(top_).size());
    EXPECT_STREQ("A", defaults(1).letter);
}

// A section line's arrowheads of the fourth type double its view's letter
// with a dash while the label's second flag is on.
TEST_F(ViewLabelTest, TheSectionLinesDisplayEditComposesItsLabel) {
    ZY_DRF_object_s cut;
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 150;
    cut.drawing_position[1] = 150;
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, ref[2] = {150, 60};
    zy_tag_t sxview = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_simple_sxview(drawing_, 1.0, step, arrow, top_, &cut, ref, &sxview));
    ZY_DRAW_view_label_parms_t p = defaults(1);
    p.setting_e = 2;
    zy_tag_t l = label(sxview, p);
    EXPECT_EQ(Lines{"SECTION A"}, text(l));
    const zy_tag_t line = SX_ask_sxline_of_sxview(sxview);
    ZY_DRAW_sxline_arrow_s a{};
    int display = 0;
    ASSERT_EQ(0, ZY_DRAW_ask_sxline_display(line, &a, &display));
    a.arrowhead_type = 4;
    ASSERT_EQ(0, ZY_DRAW_edit_sxline_display(line, &a, 2));
    EXPECT_EQ(Lines{"SECTION A-A"}, text(l));
    a.arrowhead_type = 2;
    ASSERT_EQ(0, ZY_DRAW_edit_sxline_display(line, &a, 2));
    EXPECT_EQ(Lines{"SECTION A"}, text(l));
}

TEST_F(ViewLabelTest, BadTagsAndLabelsAreRefused) {
    zy_tag_t n = note(10, 10);
    zy_tag_t l = label(top_, defaults(3));
    zy_tag_t sheet = DWG_ask_drawing_view(drawing_);
    zy_tag_t out = 0;
    int count = 0;
    zy_tag_t* list = nullptr;
    ZY_DRAW_view_label_parms_t p = defaults(3);
    struct Case {
        const char* what;
        int want, got;
    };
    const Case cases[] = {
        {"attach: null view", 1405045, ZY_DRAW_attach_note_to_view(n, NULL_TAG)},
        {"attach: a drawing", 1405026, ZY_DRAW_attach_note_to_view(n, drawing_)},
        {"attach: the sheet's view", 1405057, ZY_DRAW_attach_note_to_view(n, sheet)},
        {"attach: null note", 1405045, ZY_DRAW_attach_note_to_view(NULL_TAG, top_)},
        {"attach: a view as note", 1405001, ZY_DRAW_attach_note_to_view(top_, top_)},
        {"attach: a label", 1405080, ZY_DRAW_attach_note_to_view(l, top_)},
        {"detach: a label", 1405080, ZY_DRAW_detach_note_from_view(l)},
        {"detach: null", 1405045, ZY_DRAW_detach_note_from_view(NULL_TAG)},
        {"notes: the sheet's view", 1405057, ZY_DRAW_ask_view_notes(sheet, &count, &list)},
        {"view of note: a drawing", 1405001, ZY_DRAW_ask_view_of_note(drawing_, &out)},
        {"label parms: a plain note", 1405102, ZY_DRAW_ask_view_label_parms(n, &p)},
        {"label parms: a view", 1405102, ZY_DRAW_set_view_label_parms(top_, &p)},
        {"view of label: null", 1405045, ZY_DRAW_ask_view_of_view_label(NULL_TAG, &out)},
        {"view of label: a plain note", 1405001, ZY_DRAW_ask_view_of_view_label(n, &out)},
        {"create: the sheet's view", 1405057, ZY_DRAW_create_view_label(sheet, &p, &out)},
        {"delete: null", 1405045, ZY_DRAW_delete_view_label(NULL_TAG)},
        {"label of: a drawing", 1405026, ZY_DRAW_ask_view_label(drawing_, &out)},
        {"null record", 1105005, ZY_DRAW_create_view_label(top_, nullptr, &out)},
        {"null out", 1105006, ZY_DRAW_create_view_label(top_, &p, nullptr)},
        {"null count", 1105005, ZY_DRAW_ask_view_notes(top_, nullptr, &list)},
        {"null array", 1105006, ZY_DRAW_ask_view_notes(top_, &count, nullptr)},
        {"null view out", 1105005, ZY_DRAW_ask_view_of_note(n, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    EXPECT_EQ(nullptr, list);
    // A note of another drawing's sheet.
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET2"), &info, &second));
    ASSERT_EQ(0, ZY_DRAW_open_drawing(drawing_));
    zy_tag_t other = note(5, 5);
    ASSERT_EQ(0, ZY_DRAW_open_drawing(second));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double at[2] = {100, 100};
    zy_tag_t v2 = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view(second, ES_find_existing_view(part_, "TOP"), at, &vi, &v2));
    ASSERT_EQ(0, ZY_DRAW_attach_note_to_view(other, top_));
    EXPECT_EQ(1405059, ZY_DRAW_attach_note_to_view(other, v2));
    EXPECT_TRUE(notes_of(v2).empty());
}

}  // namespace zyt_draw_label_test
