// Notes, labels, ID symbols and GD&T symbols: what each makes (texts,
// origins through the work coordinate system, leaders into member views),
// the frame text of GD&T symbols, the attachment kinds, the order of the
// checks (a leader on a gone object or one of another part refused),
// the numbered routines against the calls they stand for, leaders
// that follow a moved object, and the host's packed text (round trips,
// capacities, the tolerance path, the dimension text settings).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/text_aid.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/legacy/text_pack.h"
#include "part_fixture.h"
#include "view_support.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_text.h"

namespace zyt_drf_text_aid_test {

namespace {

using Lines = std::vector<std::string>;
using Block = std::vector<std::array<char, 133>>;

Block block_of(const Lines& lines) {
    Block b(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        b[i].fill('\0');
        std::strncpy(b[i].data(), lines[i].c_str(), 132);
    }
    return b;
}
char (*rows(Block& b))[133] { return reinterpret_cast<char(*)[133]>(b.data()); }

const TRX::ANNOT::Annotation& ann(zy_tag_t t) { return *ANN__annotation_of_tag(t); }

class TextAidTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        ZY_DRF_init_object_structure(&free_);
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks());
        NewPartTest::TearDown();
    }
    zy_tag_t line(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t arc(double r) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, 0, 3.14159265358979 / 2, {0, 0, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // A GD&T symbol without a leader, for its frame text.
    Lines frame_text(const Lines& lines) {
        Block b = block_of(lines);
        double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_gdt_symbol(static_cast<int>(b.size()), rows(b), o, 1, 2, &free_, p, 0, &g));
        return g ? ann(g).texts : Lines{};
    }
    // A GD&T symbol with one leader of type 4 to `object` at `point`: its
    // attachment kind and leader mode.
    std::pair<int, int> attached(zy_tag_t object, double x, double y) {
        Block b = block_of({"A"});
        double o[3] = {0, 0, 0};
        ZY_DRF_gdt_leaders_s l{};
        l.leader_type = 4;
        l.num_leaders = 1;
        l.leaders[0].object = object;
        l.leaders[0].point[0] = x;
        l.leaders[0].point[1] = y;
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(b), o, &l, 1, &g));
        if (!g) return {-9, -9};
        return {ann(g).int_params[ANN_TXT_int_gdt_attach_kind], ann(g).int_params[ANN_TXT_int_gdt_leader_mode]};
    }
    std::array<double, 3> leader_end(zy_tag_t t, int i = 0) { return ann(t).leaders.at(i).points.back(); }

    long start_blocks_ = 0;
    ZY_DRF_object_s free_{};
};

// --- What each call makes -----------------------------------------------------------

TEST_F(TextAidTest, EachKindIsItsSubtypeWithItsTexts) {
    char l1[] = "FIRST", l2[] = "SECOND";
    char* note_lines[] = {l1, l2};
    double o[3] = {5, 6, 7}, p[3] = {1, 1, 0};
    zy_tag_t note = NULL_TAG, label = NULL_TAG, id = NULL_TAG, gdt = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_note(2, note_lines, o, 0, &note));
    Block b = block_of({"LABEL"});
    ASSERT_EQ(0, ZY_DRF_create_label(1, rows(b), o, 2, nullptr, p, &label));
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(4, l1, nullptr, o, 1, 2, nullptr, nullptr, &id));
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, rows(b), o, 2, 2, &free_, p, 0, &gdt));
    struct Row { zy_tag_t tag; int subtype; Lines texts; int leaders; } table[] = {
        {note, ANN_subtype_note, {"FIRST", "SECOND"}, 0},
        {label, ANN_subtype_label, {"LABEL"}, 1},
        {id, ANN_subtype_id_symbol, {"FIRST", ""}, 0},
        {gdt, ANN_subtype_gdt_symbol, {"<&70><+>LABEL<+><&90>"}, 1},
    };
    for (const Row& r : table) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(r.tag, &type, &subtype));
        EXPECT_EQ(25, type);
        EXPECT_EQ(r.subtype, subtype);
        EXPECT_EQ(r.texts, ann(r.tag).texts) << r.subtype;
        EXPECT_EQ(static_cast<size_t>(r.leaders), ann(r.tag).leaders.size()) << r.subtype;
    }
    EXPECT_EQ(4, ann(id).int_params[ANN_TXT_int_id_type]);
}

TEST_F(TextAidTest, LabelAndGdtOriginsGoThroughTheWorkCoordinateSystem) {
    // The work coordinate system at (10, 20, 0), turned 90 degrees about Z.
    const double turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    double at[3] = {10, 20, 0};
    zy_tag_t m = NULL_TAG, csys = NULL_TAG;
    ASSERT_EQ(0, ZY_CSYS_create_matrix(turned, &m));
    ASSERT_EQ(0, ZY_CSYS_create_csys(at, m, &csys));
    ASSERT_EQ(0, ZY_CSYS_set_wcs(csys));
    Block b = block_of({"T"});
    double o[3] = {1, 2, 3}, p[3] = {0, 0, 0};
    zy_tag_t label = NULL_TAG, gdt = NULL_TAG, note = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, rows(b), o, 2, nullptr, p, &label));
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, rows(b), o, 1, 2, &free_, p, 0, &gdt));
    char t[] = "N";
    char* lines[] = {t};
    ASSERT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &note));
    // x along (0, 1, 0), y along (-1, 0, 0).
    for (zy_tag_t a : {label, gdt}) {
        EXPECT_NEAR(8, ann(a).origin[0], 1e-9);
        EXPECT_NEAR(21, ann(a).origin[1], 1e-9);
        EXPECT_NEAR(3, ann(a).origin[2], 1e-9);
    }
    EXPECT_EQ(1, ann(note).origin[0]);  // notes take the origin as it is
    EXPECT_EQ(2, ann(note).origin[1]);
}

TEST_F(TextAidTest, LeaderPointOnADrawingGoesIntoTheMemberView) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t d = NULL_TAG, v = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &d));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    vi.view_scale = 2.0;
    double ref[2] = {100, 100};
    ASSERT_EQ(0, ZY_DRAW_import_view(d, ES_find_existing_view(part_, "TOP"), ref, &vi, &v));
    zy_tag_t l = line(0, 0, 40, 0);
    ZY_DRF_object_s on;
    ZY_DRF_init_object_structure(&on);
    on.object_tag = l;
    on.object_view_tag = v;
    Block b = block_of({"L"});
    double o[3] = {0, 0, 0}, sheet[3] = {130, 90, 0};
    zy_tag_t label = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, rows(b), o, 1, &on, sheet, &label));
    // The sheet point taken into the model through the view, and the
    // leader's end the line's point nearest to it.
    double model[3];
    MAP_drawing_to_model(v, sheet, model);
    ASSERT_LT(model[0], 39.0);
    auto end = leader_end(label);
    const double want[3] = {std::clamp(model[0], 0.0, 40.0), 0, 0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], end[i], 1e-9) << i;
    // Without a view the point is taken as it is: (130, 90, 0), whose
    // nearest point of the line is its end.
    on.object_view_tag = NULL_TAG;
    zy_tag_t plain = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, rows(b), o, 1, &on, sheet, &plain));
    EXPECT_NEAR(40, leader_end(plain)[0], 1e-9);
}

// --- Frame text and attachment ----------------------------------------------------------

TEST_F(TextAidTest, FrameTextIsCompletedAsTheFrameCodesSay) {
    struct Row { Lines in, out; } table[] = {
        {{"A"}, {"<&70><+>A<+><&90>"}},
        {{"<&70><+>A<+><&90>"}, {"<&70><+>A<+><&90>"}},
        {{"A", "B"}, {"<&70><+>A", "B<+><&90>"}},
        {{"A<+>", "B"}, {"<&70><+>A<+>", "B<&90>"}},
        {{"<&70>A<&90>"}, {"<&70><+>A<+><&90>"}},
        {{"<&60>A"}, {"<&60><+>A<+><&90>"}},
        {{"<+>A"}, {"<&70><+>A<+><&90>"}},
        {{"A<&90>", "B"}, {"<&70><+>A<&90>", "B"}},  // an end code on line 1 of several: no end treatment
        {{"A", "B<+><&90>", "C"}, {"<&70><+>A", "B<+><&90>", "C"}},
    };
    for (const Row& r : table) EXPECT_EQ(r.out, frame_text(r.in)) << r.in[0];
}

TEST_F(TextAidTest, AttachmentKindsOfAttachedLeaders) {
    zy_tag_t l = line(0, 0, 10, 0), a = arc(5);
    Block b = block_of({"A"});
    double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, rows(b), o, 1, 2, &free_, p, 0, &other));
    struct Row { zy_tag_t object; double x, y; int kind, mode; } table[] = {
        {l, 5, 2, 3, 5},          // the foot inside the segment
        {l, 15, 2, 1, 6},         // beyond its end
        {a, 0, 5, 3, 5},          // a curve that is not a line
        {NULL_TAG, 1, 1, 0, 6},   // no object
        {other, 1, 1, 0, 6},      // a drafting object
    };
    for (const Row& r : table) {
        auto got = attached(r.object, r.x, r.y);
        EXPECT_EQ(r.kind, got.first) << r.x;
        EXPECT_EQ(r.mode, got.second) << r.x;
    }
    // The single-leader form's analysis (leader type 2, attachment 3).
    ZY_DRF_object_s on;
    ZY_DRF_init_object_structure(&on);
    struct Single { zy_tag_t object; int assoc; int code; int kind; } singles[] = {
        {l, 1, 0, 3}, {other, 11, 0, 4}, {other, 12, 0, 5}, {l, 11, 1175008, 0}, {NULL_TAG, 1, 0, 0},
    };
    for (const Single& s : singles) {
        on.object_tag = s.object;
        on.assoc_type = s.assoc;
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(s.code, ZY_DRF_create_gdt_symbol(1, rows(b), o, 2, 3, &on, p, 0, &g)) << s.assoc;
        if (s.code == 0 && g) {
            EXPECT_EQ(s.kind, ann(g).int_params[ANN_TXT_int_gdt_attach_kind]) << s.assoc;
            EXPECT_EQ(6, ann(g).int_params[ANN_TXT_int_gdt_leader_mode]);
        } else {
            EXPECT_EQ(NULL_TAG, g);
        }
    }
}

// --- Checks and their order -----------------------------------------------------------------

TEST_F(TextAidTest, GdtChecksComeInTheirOrder) {
    Block one = block_of({"A"});
    double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    Block open(1);
    open[0].fill('x');  // no terminator in its 133 bytes
    struct Row { const char* what; int lines; Block* b; double* origin; int leader, attach; ZY_DRF_object_s* rec; int corner; int code; } table[] = {
        {"leader type before attachment", 1, &one, o, 5, 9, nullptr, 0, 1175036},
        {"attachment before record", 1, &one, o, 1, 0, nullptr, 0, 1175037},
        {"record before lines", 0, &one, o, 1, 1, nullptr, 0, 1175002},
        {"no lines", 0, &one, o, 1, 1, &free_, 0, 1175032},
        {"negative lines", -2, &one, o, 1, 1, &free_, 0, 1175032},
        {"no origin", 1, &one, nullptr, 1, 1, &free_, 0, 1175031},
        {"unterminated line", 1, &open, o, 1, 2, &free_, 0, 1175033},
        {"frame corner of leader type 3", 1, &one, o, 3, 2, &free_, 5, 1175038},
        {"leader type 1 with a record", 1, &one, o, 1, 1, &free_, 0, 0},
    };
    for (const Row& r : table) {
        zy_tag_t g = 99;
        EXPECT_EQ(r.code, ZY_DRF_create_gdt_symbol(r.lines, rows(*r.b), r.origin, r.leader, r.attach, r.rec, p,
                                                   r.corner, &g))
            << r.what;
        EXPECT_EQ(r.code == 0, g != NULL_TAG) << r.what;
    }
    EXPECT_EQ(1105027, ZY_DRF_create_gdt_symbol(1, rows(one), o, 1, 1, &free_, p, 0, nullptr));
}

TEST_F(TextAidTest, MultiLeaderChecksComeInTheirOrder) {
    Block one = block_of({"A"});
    double o[3] = {0, 0, 0};
    double q1[3] = {1, 1, 0}, q2[3] = {2, 2, 0};
    double* two_points[] = {q1, q2};
    double* null_point[] = {q1, nullptr};
    auto leaders = [](int type, int n, int location) {
        ZY_DRF_gdt_leaders_s l{};
        l.leader_type = type;
        l.num_leaders = n;
        l.leader_location = location;
        return l;
    };
    struct Row { const char* what; int lines; ZY_DRF_gdt_leaders_s l; int corner; int code; } table[] = {
        {"no lines first", 0, leaders(9, 9, 9), 9, 1175032},
        {"no leaders: only the corner", 1, leaders(9, 0, 9), 0, 1175038},
        {"no leaders, good corner", 1, leaders(9, 0, 9), 2, 0},
        {"type", 1, leaders(0, 1, 9), 9, 1175036},
        {"count", 1, leaders(2, 8, 9), 9, 1175041},
        {"location", 1, leaders(2, 1, 2), 9, 1175103},
        {"type 3, two leaders", 1, leaders(3, 2, 0), 9, 1175035},
        {"negative count", 1, leaders(2, -1, 0), 1, 1105007},
        {"corner last", 1, leaders(2, 1, 0), 0, 1175038},
    };
    for (Row& r : table) {
        zy_tag_t g = 99;
        EXPECT_EQ(r.code, ZY_DRF_create_gdt_symbol_with_multiple_leaders(r.lines, rows(one), o, &r.l, r.corner, &g))
            << r.what;
        // The lines are checked before the output is cleared.
        EXPECT_EQ(r.code == 0, g != NULL_TAG && g != 99) << r.what;
    }
    // Entries that cannot be read.
    struct Entry { const char* what; int n; double** points; int code; } entries[] = {
        {"negative points", -1, two_points, 1105007},
        {"eight points", 8, two_points, 1105007},
        {"NULL point array", 2, nullptr, 1105007},
        {"a NULL point", 2, null_point, 1105007},
        {"two points", 2, two_points, 0},
    };
    for (const Entry& e : entries) {
        ZY_DRF_gdt_leaders_s l = leaders(2, 1, 0);
        l.leaders[0].num_points = e.n;
        l.leaders[0].points = e.points;
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(e.code, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(one), o, &l, 1, &g)) << e.what;
        if (e.code == 0) { EXPECT_EQ(4u, ann(g).leaders.at(0).points.size()) << e.what; }  // origin, two, the end
    }
    ZY_DRF_gdt_leaders_s l = leaders(2, 0, 0);
    zy_tag_t g = NULL_TAG;
    EXPECT_EQ(1105006, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(one), nullptr, &l, 1, &g));
    EXPECT_EQ(1105007, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(one), o, nullptr, 1, &g));
    EXPECT_EQ(1105013, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(one), o, &l, 1, nullptr));
}

TEST_F(TextAidTest, NoteLabelAndIdSymbolRefuseBadInput) {
    char ok[] = "OK", bad[] = "caf\xE9";
    char* good_lines[] = {ok};
    char* bad_lines[] = {ok, bad};
    double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    zy_tag_t t = 99;
    ZY_TEXT_set_text_mode(0);  // the C locale: ASCII
    EXPECT_EQ(1175031, ZY_DRF_create_note(1, good_lines, nullptr, 0, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(1175032, ZY_DRF_create_note(0, good_lines, o, 0, &t));
    EXPECT_EQ(1175032, ZY_DRF_create_note(1, nullptr, o, 0, &t));
    // A note holds 256 lines: more is too much text, not no text.
    std::vector<char*> many(257, ok);
    EXPECT_EQ(1175034, ZY_DRF_create_note(257, many.data(), o, 0, &t));
    EXPECT_EQ(NULL_TAG, t);
    zy_tag_t full = NULL_TAG;
    EXPECT_EQ(0, ZY_DRF_create_note(256, many.data(), o, 0, &full));
    EXPECT_NE(NULL_TAG, full);
    EXPECT_EQ(0, ZY_OBJ_delete_object(full));  // the check below counts the refused ones only
    EXPECT_EQ(1105013, ZY_DRF_create_note(1, good_lines, o, 0, nullptr));
    EXPECT_EQ(3540001, ZY_DRF_create_note(2, bad_lines, o, 0, &t));
    EXPECT_EQ(NULL_TAG, t);
    Block b = block_of({"L"});
    Block open(1);
    open[0].fill('y');
    EXPECT_EQ(1175002, ZY_DRF_create_label(1, rows(b), o, 1, nullptr, p, &t));
    EXPECT_EQ(1175031, ZY_DRF_create_label(1, rows(b), nullptr, 2, nullptr, p, &t));
    EXPECT_EQ(1175033, ZY_DRF_create_label(1, rows(open), o, 2, nullptr, p, &t));
    EXPECT_EQ(1105014, ZY_DRF_create_label(1, rows(b), o, 2, nullptr, nullptr, &t));
    EXPECT_EQ(1105015, ZY_DRF_create_label(1, rows(b), o, 2, nullptr, p, nullptr));
    zy_tag_t dead = line(0, 0, 1, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    ZY_DRF_object_s on;
    ZY_DRF_init_object_structure(&on);
    on.object_tag = dead;
    EXPECT_EQ(1175008, ZY_DRF_create_label(1, rows(b), o, 1, &on, p, &t));
    EXPECT_EQ(NULL_TAG, t);
    // ID symbols: the host refuses types outside 1 to 11, and a missing origin.
    EXPECT_EQ(1175039, ZY_DRF_create_id_symbol(12, ok, ok, o, 1, 2, nullptr, nullptr, &t));
    EXPECT_EQ(1175031, ZY_DRF_create_id_symbol(1, ok, ok, nullptr, 1, 2, nullptr, nullptr, &t));
    EXPECT_EQ(3540001, ZY_DRF_create_id_symbol(1, bad, ok, o, 1, 2, nullptr, nullptr, &t));
    EXPECT_EQ(1105027, ZY_DRF_create_id_symbol(1, ok, ok, o, 1, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(NULL_TAG, t);
    // Nothing was made by any of them.
    for (tag_t a : OM_ask_part_objects(part_)) EXPECT_EQ(nullptr, OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(a)));
}

// A leader's object must be live and of the work part: a label, an ID
// symbol and a GD&T symbol each refuse one that is deleted or of another
// part and make nothing; re-pointing a label's leader refuses an object of
// another part and leaves the label as it was.
TEST_F(TextAidTest, ALeaderOnAGoneOrForeignObjectIsRefused) {
    const zy_tag_t kept = line(0, 0, 10, 0);
    const zy_tag_t dead = line(0, 0, 1, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    const zy_tag_t foreign = line(0, 0, 5, 5);
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    ASSERT_NE(NULL_TAG, foreign);
    Block b = block_of({"L"});
    char up[] = "1", low[] = "A";
    double o[3] = {20, 20, 0}, p[3] = {5, 0, 0};
    struct Row {
        const char* what;
        zy_tag_t object;
    } rows_[] = {{"a deleted object", dead}, {"an object of another part", foreign}};
    for (const Row& r : rows_) {
        ZY_DRF_object_s on;
        ZY_DRF_init_object_structure(&on);
        on.object_tag = r.object;
        zy_tag_t t = 99;
        EXPECT_EQ(1175008, ZY_DRF_create_label(1, rows(b), o, 1, &on, p, &t)) << "label, " << r.what;
        EXPECT_EQ(NULL_TAG, t);
        t = 99;
        EXPECT_EQ(1175008, ZY_DRF_create_id_symbol(1, up, low, o, 2, 1, &on, p, &t)) << "ID symbol, " << r.what;
        EXPECT_EQ(NULL_TAG, t);
        t = 99;
        EXPECT_EQ(1175008, ZY_DRF_create_gdt_symbol(1, rows(b), o, 2, 1, &on, p, 1, &t)) << "GD&T symbol, " << r.what;
        EXPECT_EQ(NULL_TAG, t);
    }
    for (tag_t a : OM_ask_part_objects(part_)) EXPECT_EQ(nullptr, OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(a)));
    // The edit refuses what the creation refuses.
    ZY_DRF_object_s on;
    ZY_DRF_init_object_structure(&on);
    on.object_tag = kept;
    zy_tag_t label = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, rows(b), o, 1, &on, p, &label));
    int n = 0;
    ZY_DRF_associativity_data_s* data = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_associativity_data(label, &n, &data));
    ASSERT_EQ(1, n);
    ASSERT_EQ(static_cast<int>(kept), data[0].assoc_object);
    data[0].assoc_object = static_cast<int>(foreign);
    EXPECT_NE(0, ZY_DRF_set_associativity_data(label, n, data)) << "an object of another part";
    ZY_free(data);
    EXPECT_EQ(kept, ANN_resolve_ref(part_, ann(label).associativity_objects.at(0))) << "unchanged";
}

// --- Numbered routines -------------------------------------------------------------------------

TEST_F(TextAidTest, NumberedRoutinesGiveTheCallsObjects) {
    zy_tag_t l = line(0, 0, 10, 0);
    Block b = block_of({"ONE", "TWO"});
    double o[3] = {1, 2, 0}, p[3] = {5, 0, 0};
    zy_tag_t note = NULL_TAG, label = NULL_TAG, id = NULL_TAG, gdt = NULL_TAG, modern = NULL_TAG;
    zq5540(2, rows(b), o, &note);
    ASSERT_NE(NULL_TAG, note);
    EXPECT_EQ(ANN_subtype_note, ann(note).subtype);
    EXPECT_EQ((Lines{"ONE", "TWO"}), ann(note).texts);
    zq5541(2, rows(b), o, 1, l, p, &label);
    ASSERT_NE(NULL_TAG, label);
    EXPECT_EQ(ANN_subtype_label, ann(label).subtype);
    ASSERT_EQ(1u, ann(label).associations.size());
    EXPECT_EQ(l, ANN_resolve_ref(part_, ann(label).associations[0].object));
    char up[] = "12", low[] = "B";
    EXPECT_EQ(0, zq5542(3, up, low, o, 2, 1, l, p, &id));
    ASSERT_NE(NULL_TAG, id);
    EXPECT_EQ((Lines{"12", "B"}), ann(id).texts);
    EXPECT_EQ(1u, ann(id).leaders.size());
    EXPECT_EQ(l, ANN_resolve_ref(part_, ann(id).associations[0].object));
    zq5543(2, rows(b), o, 3, 2, NULL_TAG, p, 2, &gdt);
    ASSERT_NE(NULL_TAG, gdt);
    ZY_DRF_object_s rec;
    ZY_DRF_init_object_structure(&rec);
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(2, rows(b), o, 3, 2, &rec, p, 2, &modern));
    EXPECT_EQ(ann(modern).texts, ann(gdt).texts);
    EXPECT_EQ(ann(modern).int_params, ann(gdt).int_params);
    EXPECT_EQ(2, ann(gdt).int_params[ANN_TXT_int_gdt_frame_corner]);
}

TEST_F(TextAidTest, NumberedRoutinesRefuseAndCreateNothing) {
    Block b = block_of({"A"});
    Block nine(9), eight(8), open(1);
    for (auto& l : nine) { l.fill('x'); l[132] = '\0'; }
    for (auto& l : eight) { l.fill('x'); l[132] = '\0'; }
    open[0].fill('z');
    double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    char up[] = "U";
    zy_tag_t t = 99;
    EXPECT_EQ(1175039, zq5542(12, up, up, o, 1, 2, NULL_TAG, p, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(1175039, zq5542(0, up, up, o, 1, 2, NULL_TAG, p, &t));
    struct Row { const char* what; Block* b; int leader, attach, corner; bool made; } table[] = {
        {"leader type 4", &b, 4, 2, 1, false},
        {"leader type 3, corner 0", &b, 3, 2, 0, false},
        {"attachment 0", &b, 1, 0, 0, false},
        {"nine full lines", &nine, 1, 2, 0, false},
        {"unterminated line", &open, 1, 2, 0, false},
        {"eight full lines", &eight, 1, 2, 0, true},
    };
    for (const Row& r : table) {
        t = 99;
        zq5543(static_cast<int>(r.b->size()), rows(*r.b), o, r.leader, r.attach, NULL_TAG, p, r.corner, &t);
        EXPECT_EQ(r.made, t != NULL_TAG) << r.what;
        if (r.made) {
            ASSERT_EQ(8u, ann(t).texts.size());
            EXPECT_EQ("<&70><+>" + std::string(132, 'x'), ann(t).texts[0]);
        }
    }
    t = 99;
    zq5540(1, rows(open), o, &t);
    EXPECT_EQ(NULL_TAG, t);
    zq5541(1, rows(b), nullptr, 2, NULL_TAG, p, &t);
    EXPECT_EQ(NULL_TAG, t);
}

// --- Leaders that follow --------------------------------------------------------------------------

TEST_F(TextAidTest, LeadersFollowAMovedObject) {
    zy_tag_t l = line(0, 0, 20, 0);
    double at[3] = {5, 5, 0};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &pt));
    Block b = block_of({"A"});
    double o[3] = {0, 10, 0};
    ZY_DRF_gdt_leaders_s ls{};
    ls.leader_type = 2;
    ls.num_leaders = 3;
    ls.leaders[0].object = l;
    ls.leaders[0].point[0] = 5;  // a quarter along the line
    ls.leaders[1].object = pt;
    ls.leaders[1].point[0] = 5;
    ls.leaders[1].point[1] = 5;
    ls.leaders[2].point[0] = 7;  // on no object
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(b), o, &ls, 1, &g));
    ZY_CURVE_line_t moved = {{0, 10, 0}, {40, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    double to[3] = {-3, 4, 1};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(pt, to));
    struct Row { int leader; bool moves; double x, y, z; } table[] = {
        {0, true, 10, 10, 0}, {1, true, -3, 4, 1}, {2, false, 7, 0, 0}, {3, false, 0, 0, 0},
    };
    for (const Row& r : table) {
        EXPECT_EQ(r.moves, ANN_leader_follow(g, r.leader)) << r.leader;
        if (r.leader < 3) {
            auto e = leader_end(g, r.leader);
            EXPECT_NEAR(r.x, e[0], 1e-9) << r.leader;
            EXPECT_NEAR(r.y, e[1], 1e-9) << r.leader;
            EXPECT_NEAR(r.z, e[2], 1e-9) << r.leader;
        }
    }
    EXPECT_FALSE(ANN_leader_follow(g, 0));  // already in place
    // The object kept across save and open: it still follows.
    part_ = reopen();
    ASSERT_NE(NULL_TAG, part_);
    zy_tag_t g2 = NULL_TAG, l2 = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(part_)) {
        if (OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t))) g2 = t;
        if (CURVE_has_kernel_curve(t)) l2 = t;
    }
    ASSERT_NE(NULL_TAG, g2);
    ASSERT_NE(NULL_TAG, l2);
    ZY_CURVE_line_t again = {{0, 0, 0}, {0, 80, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l2, &again));
    EXPECT_TRUE(ANN_leader_follow(g2, 0));
    EXPECT_NEAR(20, leader_end(g2)[1], 1e-9);
    // A deleted object: the leader stays where it was.
    ASSERT_EQ(0, ZY_OBJ_delete_object(l2));
    EXPECT_FALSE(ANN_leader_follow(g2, 0));
    EXPECT_NEAR(20, leader_end(g2)[1], 1e-9);
}

// A leader picked on an object away from it (an edge at z 20 picked in a
// view from above, on the view's plane at z 10) ends on the object at once,
// where the update would put it.
TEST_F(TextAidTest, ALeaderPickedOffItsObjectEndsOnIt) {
    zy_tag_t l = NULL_TAG;
    ZY_CURVE_line_t high = {{0, 0, 20}, {20, 0, 20}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&high, &l));
    double at[3] = {5, 5, 3};
    zy_tag_t pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &pt));
    Block b = block_of({"A"});
    double o[3] = {0, 10, 0};
    ZY_DRF_gdt_leaders_s ls{};
    ls.leader_type = 2;
    ls.num_leaders = 3;
    ls.leaders[0].object = l;
    ls.leaders[0].point[0] = 5;
    ls.leaders[0].point[2] = 10;
    ls.leaders[1].object = pt;
    ls.leaders[1].point[0] = 5;
    ls.leaders[1].point[1] = 5;
    ls.leaders[2].point[0] = 7;  // on no object: where it was given
    ls.leaders[2].point[2] = 10;
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(b), o, &ls, 1, &g));
    const double want[3][3] = {{5, 0, 20}, {5, 5, 3}, {7, 0, 10}};
    for (int i = 0; i < 3; ++i) {
        const auto e = leader_end(g, i);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(want[i][k], e[k], 1e-9) << i << " " << k;
    }
    EXPECT_FALSE(ANN_leader_follow(g, 0)) << "already in place";
}

// The update re-places the leaders of a changed object through the
// annotation layer's associativity; a deleted object retains the symbol.
TEST_F(TextAidTest, TheUpdateMovesLeadersAndRetainsOnDeletion) {
    zy_tag_t l = line(0, 0, 20, 0);
    Block b = block_of({"A"});
    double o[3] = {0, 10, 0};
    ZY_DRF_gdt_leaders_s ls{};
    ls.leader_type = 2;
    ls.num_leaders = 1;
    ls.leaders[0].object = l;
    ls.leaders[0].point[0] = 5;  // a quarter along the line
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, rows(b), o, &ls, 1, &g));
    EXPECT_EQ(std::vector<tag_t>{g}, ANNOT_ask_dependents(l));
    ZY_CURVE_line_t moved = {{0, 10, 0}, {40, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &moved));
    ASSERT_EQ(0, ZY_MODL_update());
    auto e = leader_end(g, 0);
    EXPECT_NEAR(10, e[0], 1e-9);
    EXPECT_NEAR(10, e[1], 1e-9);
    ASSERT_EQ(0, ZY_OBJ_delete_object(l));
    EXPECT_TRUE(ANN_is_retained(g)) << "kept, with its last shape";
    EXPECT_NEAR(10, leader_end(g, 0)[0], 1e-9);
}

// --- Packed text ------------------------------------------------------------------------------------

TEST_F(TextAidTest, PackedTextComesBackWhole) {
    const std::string full(132, 'w');
    struct Row { Lines lines; int words; } table[] = {
        {{"A"}, 2},
        {{"ABC", "DEFG", ""}, 2 + 3 + 2},
        {{"\xC3\x98" "25 \xC2\xB1" "0.05", "\xE6\x97\xA5\xE6\x9C\xAC"}, 1 + 3 + 1 + 2},  // multibyte: bytes counted
        {{full}, 1 + 34},
    };
    for (const Row& r : table) {
        std::vector<int32_t> words(64, -1);
        int count = -1;
        ASSERT_EQ(0, TEXT_PACK_lines(0, r.lines, 64, &count, words.data()));
        EXPECT_EQ(r.words, count) << r.lines[0];
        EXPECT_EQ(r.lines, TEXT_PACK_unpack(words.data(), count));
        // Each length word counts the end mark: the last line's is '\0'.
        EXPECT_EQ(static_cast<int32_t>(r.lines[0].size() + 1), words[0]);
        EXPECT_EQ(-1, words[static_cast<size_t>(count)]);  // nothing past the records
    }
    int count = 7;
    EXPECT_EQ(0, TEXT_PACK_lines(0, {}, 10, &count, nullptr));
    EXPECT_EQ(0, count);
    // Reading back: a length word of 0 or less is an empty line; a record
    // running past the words given ends the reading.
    const int32_t odd[] = {-5, 0, INT32_MAX, 0x41414141};
    EXPECT_EQ((Lines{"", ""}), TEXT_PACK_unpack(odd, 4));
}

TEST_F(TextAidTest, EightFullLinesFitThreeHundredWordsNineDoNot) {
    const std::string full(132, 'q');
    std::vector<int32_t> words(TEXT_PACK_line_words + 8, 0x5A5A5A5A);
    int count = -1;
    EXPECT_EQ(0, TEXT_PACK_lines(0, Lines(8, full), TEXT_PACK_line_words, &count, words.data()));
    EXPECT_EQ(280, count);
    std::fill(words.begin(), words.end(), 0x5A5A5A5A);
    EXPECT_EQ(TEXT_PACK_ERR_too_long, TEXT_PACK_lines(0, Lines(9, full), TEXT_PACK_line_words, &count, words.data()));
    EXPECT_EQ(0, count);
    for (int32_t w : words) ASSERT_EQ(0x5A5A5A5A, w);  // nothing written at all
    EXPECT_EQ(TEXT_PACK_ERR_too_long, TEXT_PACK_lines(1, Lines{"<+>"}, 1, &count, words.data()));
    EXPECT_EQ(0x5A5A5A5A, words[0]);
}

TEST_F(TextAidTest, ThePlusCodePathSetsTheDimensionState) {
    struct Row { int mode; Lines lines; bool plus; } table[] = {
        {0, {"A<+>", "B"}, false},
        {1, {"A", "B<+>"}, false},
        {1, {"A<+>", "B"}, true},
        {1, {"A<+><&90>"}, true},
        {1, {"<+>"}, true},
    };
    for (const Row& r : table) {
        int* state = DIM_ask_state_words();
        state[0] = state[1] = state[2] = 0;
        std::vector<int32_t> words(32, 0), plain(32, 0);
        int count = 0, plain_count = 0;
        ASSERT_EQ(0, TEXT_PACK_lines(r.mode, r.lines, 32, &count, words.data()));
        ASSERT_EQ(0, TEXT_PACK_lines(0, r.lines, 32, &plain_count, plain.data()));
        EXPECT_EQ(r.plus ? 25 : 0, state[0]) << r.lines[0];
        EXPECT_EQ(r.plus ? 4 : 0, state[1]);
        EXPECT_EQ(r.plus ? 17 : 0, state[2]);
        EXPECT_EQ(plain_count, count);  // the same records either way
        EXPECT_EQ(plain, words);
    }
    DIM_ask_state_words()[0] = DIM_ask_state_words()[1] = DIM_ask_state_words()[2] = 0;
}

TEST_F(TextAidTest, DimensionTextSettingsChooseTheOutputs) {
    const std::string long_text(200, 't');
    Lines two = {"L1", "L2"}, one = {"L1"};
    struct Row { int s, a; const Lines* lines; bool text, lines_out, more; } table[] = {
        {1, 1, &two, false, false, false}, {2, 1, &two, false, true, false}, {3, 1, &two, true, false, false},
        {4, 1, &two, true, true, false},   {2, 5, &two, false, true, true},  {4, 5, &two, true, true, true},
        {4, 5, &one, true, true, false},   {3, 5, &two, true, false, false},
    };
    for (const Row& r : table) {
        std::vector<int32_t> text(1 + 66, -7), lines(1 + 300, -7), more(1 + 300, -7);
        ASSERT_EQ(0, DIM_split_text(r.s, r.a, long_text, *r.lines, text.data(), 66, lines.data(), more.data(), 300));
        EXPECT_EQ(r.text, text[0] != -7) << r.s << " " << r.a;
        EXPECT_EQ(r.lines_out, lines[0] != -7) << r.s << " " << r.a;
        EXPECT_EQ(r.more, more[0] != -7) << r.s << " " << r.a;
        if (r.text) { EXPECT_EQ(Lines{std::string(132, 't')}, TEXT_PACK_unpack(text.data() + 1, text[0])); }
        if (r.lines_out) {
            EXPECT_EQ(r.a == 5 ? one : *r.lines, TEXT_PACK_unpack(lines.data() + 1, lines[0]));
        }
        if (r.more) { EXPECT_EQ(Lines{"L2"}, TEXT_PACK_unpack(more.data() + 1, more[0])); }
    }
    // A text output too small: nothing written to any output.
    std::vector<int32_t> text(1 + 4, -7), lines(1 + 300, -7), more(1 + 300, -7);
    EXPECT_EQ(TEXT_PACK_ERR_too_long,
              DIM_split_text(4, 1, long_text, two, text.data(), 4, lines.data(), more.data(), 300));
    EXPECT_EQ(-7, text[0]);
    EXPECT_EQ(-7, lines[0]);
    // The settings are fields of the part's drafting settings.
    ANN_settings s = ANN_ask_settings(part_);
    EXPECT_EQ(1, s.dim_text);
    EXPECT_EQ(1, s.appended_text);
}

TEST_F(TextAidTest, MultibyteLinesSurviveTheNumberedGdtRoutine) {
    ZY_TEXT_set_text_mode(1);  // callers' strings are UTF-8
    Block b = block_of({"\xE2\x8C\x80" "0.1<+>", "A"});
    double o[3] = {0, 0, 0}, p[3] = {0, 0, 0};
    zy_tag_t g = NULL_TAG;
    zq5543(2, rows(b), o, 1, 2, NULL_TAG, p, 0, &g);
    ASSERT_NE(NULL_TAG, g);
    EXPECT_EQ((Lines{"<&70><+>\xE2\x8C\x80" "0.1<+>", "A<&90>"}), ann(g).texts);
    EXPECT_EQ(25, DIM_ask_state_words()[0]);  // the tolerance path
    DIM_ask_state_words()[0] = DIM_ask_state_words()[1] = DIM_ask_state_words()[2] = 0;
    ZY_TEXT_set_text_mode(0);
}

}  // namespace

}  // namespace zyt_drf_text_aid_test
