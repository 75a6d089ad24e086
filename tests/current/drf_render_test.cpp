// Rendering through the caller's routines: arrowheads by type as the
// routines receive them (points, the pen-move and draw pair, z from the
// record or the annotation), null routines and statuses that end the
// render, a routine that throws; text lines with their font, angle and
// positions, the renderer's own strokes without a text routine, the
// text-block cursor walking and wrapping, and the checked arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/render.h"
#include "host/testing.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_callout.h"
#include "zy_drf_compare.h"
#include "zy_drf_data.h"
#include "zy_drf_prefs.h"
#include "zy_obj.h"

namespace zyt_drf_render_test {

namespace {

// What the routines received, one line per call.
struct Recorder {
    std::vector<std::string> events;
    std::vector<std::vector<double>> points;  // per event its points (x, y, z ...)
    std::vector<double> values;               // per event its first number
    int stop_at = -1;                          // the event index that returns `stop_status`
    int stop_status = 0;
    bool throw_at_stop = false;
    int note(const std::string& what, std::vector<double> pts = {}, double value = 0) {
        events.push_back(what);
        points.push_back(std::move(pts));
        values.push_back(value);
        if (static_cast<int>(events.size()) - 1 == stop_at) {
            if (throw_at_stop) throw std::runtime_error("a routine of the test");
            return stop_status;
        }
        return 0;
    }
};
Recorder* rec(void* data) { return static_cast<Recorder*>(data); }

int on_begin(void* d) { return rec(d)->note("begin"); }
int on_end(void* d) { return rec(d)->note("end"); }
int on_move(const double p[3], void* d, double out[3], bool* done) {
    std::memcpy(out, p, 3 * sizeof(double));
    *done = true;
    return rec(d)->note("move", {p[0], p[1], p[2]});
}
int on_draw(const double to[3], const double from[3], bool pen, void* d, double*, bool*) {
    return rec(d)->note(pen ? "draw" : "draw-no-pen", {from[0], from[1], from[2], to[0], to[1], to[2]});
}
int on_arc(const double c[3], double r, double a0, double a1, void* d) {
    return rec(d)->note("arc", {c[0], c[1], c[2], a0, a1}, r);
}
int on_polyline(const double* p, unsigned short n, void* d) {
    return rec(d)->note("polyline", std::vector<double>(p, p + 3 * n), n);
}
int on_text(const char* text, const ZY_DRF_render_text_data_s* rd, int font, double angle, double height,
            double length, double gap, bool, bool, bool, bool, void* d) {
    EXPECT_EQ(height, rd->height);
    EXPECT_EQ(length, rd->length);
    EXPECT_EQ(gap, rd->gap);
    return rec(d)->note(std::string("text ") + text + " block " + std::to_string(rd->block) + " font " +
                            std::to_string(font),
                        {rd->origin[0], rd->origin[1], rd->origin[2], length}, angle);
}
int on_cfw(const int cfw[3], void* d) { return rec(d)->note("cfw", {}, cfw[0]); }
int on_flush(void* d) { return rec(d)->note("flush"); }
int on_fill(int count, const double* p, double depth, const double*, bool*, void* d) {
    return rec(d)->note("fill", std::vector<double>(p, p + 3 * count), depth);
}

// A caller's routine as the record's generic routine type.
template <class F>
ZY_DRF_render_routine_t as_routine(F* f) {
    return reinterpret_cast<ZY_DRF_render_routine_t>(reinterpret_cast<void (*)()>(f));
}

ZY_DRF_render_callbacks_s all_routines(bool with_text = true) {
    ZY_DRF_render_callbacks_s c{};
    c.callbacks[0] = as_routine(on_begin);
    c.callbacks[1] = as_routine(on_end);
    c.callbacks[2] = as_routine(on_move);
    c.callbacks[3] = as_routine(on_draw);
    c.callbacks[4] = as_routine(on_arc);
    c.callbacks[5] = as_routine(on_polyline);
    if (with_text) c.callbacks[6] = as_routine(on_text);
    c.callbacks[8] = as_routine(on_cfw);
    c.callbacks[10] = as_routine(on_flush);
    c.callbacks[11] = as_routine(on_fill);
    return c;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : ", ") + e;
    return s;
}

constexpr double kPi = 3.14159265358979323846;

class RenderTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        note_ = note("AB C", 4.0);
        other_ = note("X", 0.0);
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "live blocks back";
        FeaturePartTest::TearDown();
    }
    zy_tag_t note(std::string text, double z) {
        char* lines[1] = {&text[0]};
        double origin[3] = {10, 20, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, origin, 0, &t));
        return t;
    }
    ZY_DRF_arrow_info_s arrow(int type) {
        ZY_DRF_arrow_info_s a{};
        a.arrow_type = type;
        a.origin[0] = 1;
        a.origin[1] = 2;
        a.origin[2] = -9;
        a.angle = 0;
        a.included_angle = kPi / 3;
        a.length = 3;
        return a;
    }
    zy_tag_t note_ = NULL_TAG, other_ = NULL_TAG;
    long start_blocks_ = 0;
};

TEST_F(RenderTest, ArrowheadsReachTheRoutinesByTheirType) {
    const double s3 = std::sqrt(3.0);
    struct Row {
        int type;
        const char* events;
    } const rows[] = {
        {1, "begin, cfw, fill, flush, end"},
        {13, "begin, cfw, fill, flush, end"},
        {2, "begin, cfw, move, draw, move, draw, end"},
        {3, "begin, cfw, polyline, end"},
        {4, "begin, cfw, arc, end"},
        {5, "begin, cfw, end"},
        {0, "begin, cfw, end"},
    };
    ZY_DRF_render_callbacks_s c = all_routines();
    for (const Row& r : rows) {
        Recorder got;
        ZY_DRF_arrow_info_s a = arrow(r.type);
        ASSERT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &c, &got)) << r.type;
        EXPECT_EQ(r.events, joined(got.events)) << "type " << r.type;
        if (r.type == 1) {
            // Tip at the origin, the sides at the length along the angle.
            const std::vector<double> want = {1 + 3, 2 + s3, -9, 1, 2, -9, 1 + 3, 2 - s3, -9};
            ASSERT_EQ(want.size(), got.points[2].size());
            for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got.points[2][i], 1e-12) << i;
        }
        if (r.type == 2) {
            // The draw goes on from the point the move wrote.
            EXPECT_NEAR(4, got.points[3][0], 1e-12);
            EXPECT_NEAR(1, got.points[3][3], 1e-12);
            EXPECT_NEAR(2, got.points[3][4], 1e-12);
        }
        if (r.type == 4) { EXPECT_NEAR(1.5, got.values[2], 1e-12) << "a dot of the length across"; }
    }
    // z: the record's when the lowest byte says so, else the annotation's.
    Recorder got;
    ZY_DRF_arrow_info_s a = arrow(1);
    ASSERT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 0x100, &c, &got));
    ASSERT_EQ(9u, got.points[2].size());
    EXPECT_EQ(4.0, got.points[2][5]);
    EXPECT_EQ(4.0, got.values[2]) << "the fill's depth";
    EXPECT_FALSE(ANN_DISP_ask_override_font_setting()) << "the font override is off again";
}

TEST_F(RenderTest, TheDraftCommonRecordOfAnOutlinedArrowDrawsFilledKindsAsOutlines) {
    int ints[100] = {};
    double reals[70] = {};
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(note_, ints, reals, nullptr, nullptr));
    ints[39] = 2;  // the first arrow's fill: outlined
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(note_, ints, reals, nullptr, nullptr));
    zy_tag_t n = note_;
    ASSERT_EQ(0, ZY_DRF_set_draft_common(&n));
    ++start_blocks_;  // the record stays until the host's reset
    ZY_DRF_render_callbacks_s c = all_routines();
    ZY_DRF_arrow_info_s a = arrow(1);
    Recorder got;
    ASSERT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &c, &got));
    EXPECT_EQ("begin, cfw, polyline, end", joined(got.events));
    // Loaded from an annotation that fills: filled again.
    n = other_;
    ASSERT_EQ(0, ZY_DRF_set_draft_common(&n));
    got = Recorder();
    ASSERT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &c, &got));
    EXPECT_EQ("begin, cfw, fill, flush, end", joined(got.events));
}

TEST_F(RenderTest, NullRoutinesSkipAndAStatusOrAThrowEndsTheRender) {
    ZY_DRF_render_callbacks_s none{};
    ZY_DRF_arrow_info_s a = arrow(1);
    EXPECT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &none, nullptr));
    ZY_DRF_render_callbacks_s c = all_routines();
    for (bool thrown : {false, true}) {
        Recorder got;
        got.stop_at = 1;  // the colour, font and width
        got.stop_status = 7;
        got.throw_at_stop = thrown;
        EXPECT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &c, &got));
        EXPECT_EQ("begin, cfw", joined(got.events)) << "thrown " << thrown;
    }
}

TEST_F(RenderTest, ArrowheadArgumentsAreChecked) {
    ZY_DRF_render_callbacks_s c = all_routines();
    ZY_DRF_arrow_info_s a = arrow(1);
    Recorder got;
    EXPECT_EQ(1105006, ZY_DRF_render_arrowhead(NULL_TAG, note_, nullptr, 1, &c, &got));
    EXPECT_EQ(1105013, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, nullptr, &got));
    // No annotation: its z cannot be read, a host failure's code.
    EXPECT_NE(0, ZY_DRF_render_arrowhead(NULL_TAG, NULL_TAG, &a, 0, &c, &got));
    HOST_TEST_fail_service("TC_display_arrowhead", 3000003, 1);
    EXPECT_EQ(3000003, ZY_DRF_render_arrowhead(NULL_TAG, note_, &a, 1, &c, &got));
    EXPECT_FALSE(ANN_DISP_ask_override_font_setting());
    EXPECT_TRUE(got.events.empty());
    // Without an annotation the record's z serves.
    EXPECT_EQ(0, ZY_DRF_render_arrowhead(NULL_TAG, NULL_TAG, &a, 1, &c, &got));
    EXPECT_EQ("begin, cfw, fill, flush, end", joined(got.events));
}

TEST_F(RenderTest, TextLinesReachTheTextRoutineWithFontAngleAndPlace) {
    ZY_DRF_render_callbacks_s c = all_routines();
    ZY_DRF_render_text_params_s p{};
    p.height = 7;
    p.origin[0] = 1;
    p.origin[1] = 2;
    p.direction[1] = 1;  // along y: the angle is a quarter turn
    std::string l0 = "AB<&60>", l1 = "C\x03tail";
    char* lines[2] = {&l0[0], &l1[0]};
    Recorder got;
    ASSERT_EQ(0, ZY_DRF_render_text(NULL_TAG, note_, 2, lines, &p, &c, &got));
    ASSERT_EQ(5u, got.events.size()) << joined(got.events);
    EXPECT_EQ("begin", got.events[0]);
    EXPECT_EQ("cfw", got.events[1]);
    EXPECT_EQ("text AB<&60> block 1 font 1", got.events[2]);
    EXPECT_EQ("text C block 1 font 1", got.events[3]) << "the line ends at its code 3";
    EXPECT_NEAR(kPi / 2, got.values[2], 1e-12);
    // Line 1 starts one pitch (2 heights) up the page from line 0: along
    // -x for lines running along y.
    EXPECT_NEAR(1, got.points[2][0], 1e-12);
    EXPECT_NEAR(1 + 14, got.points[3][0], 1e-12);
    EXPECT_NEAR(2, got.points[3][1], 1e-12);
    // Lengths: characters (codes not counted) times the cell and gap.
    EXPECT_NEAR(2 * (5.0 + 1.0), got.points[2][3], 1e-12);
    EXPECT_NEAR(1 * (5.0 + 1.0), got.points[3][3], 1e-12);
}

TEST_F(RenderTest, WithoutATextRoutineTheRendererStrokesEachCharacter) {
    ZY_DRF_render_callbacks_s c = all_routines(false);
    ZY_DRF_render_text_params_s p{};
    p.height = 3.5;
    std::string l0 = "AB C";
    char* lines[1] = {&l0[0]};
    Recorder got;
    ASSERT_EQ(0, ZY_DRF_render_text(NULL_TAG, note_, 1, lines, &p, &c, &got));
    EXPECT_EQ("begin, cfw, polyline, polyline, polyline, end", joined(got.events)) << "no cell for the space";
    ASSERT_EQ(15u, got.points[4].size());
    const double cell = 2.5 + 0.5;  // the character and its gap
    EXPECT_NEAR(3 * cell, got.points[4][0], 1e-12) << "C in the fourth cell";
    EXPECT_NEAR(3.5, got.points[4][3 * 2 + 1], 1e-12) << "a cell as high as the text";
}

TEST_F(RenderTest, TheTextBlockCursorWalksTheBlocksAndWraps) {
    struct Line133 {
        char text[133] = {};
    } added[1];
    std::strcpy(added[0].text, "added");
    double origin[2] = {0, -10};
    for (int i = 0; i < 2; ++i) {
        zy_tag_t t = note_;
        int kind = 7, n = 1;
        ASSERT_EQ(0, ZY_DRF_cre_text_block(&t, &kind, origin, &n, reinterpret_cast<const char(*)[133]>(added)));
    }
    ZY_DRF_render_callbacks_s c = all_routines();
    ZY_DRF_render_text_params_s p{};
    p.height = 3.5;
    std::string l0 = "AB C";
    char* lines[1] = {&l0[0]};
    auto block_of = [&](zy_tag_t annotation) {
        Recorder got;
        EXPECT_EQ(0, ZY_DRF_render_text(NULL_TAG, annotation, 1, lines, &p, &c, &got));
        for (const std::string& e : got.events)
            if (e.rfind("text ", 0) == 0) return std::stoi(e.substr(e.find("block ") + 6));
        return -1;
    };
    std::vector<int> walk;
    for (int i = 0; i < 4; ++i) walk.push_back(block_of(note_));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1}), walk);
    EXPECT_EQ(2, block_of(note_));
    EXPECT_EQ(1, block_of(other_));
    EXPECT_EQ(1, block_of(note_)) << "another annotation in between starts again";
}

TEST_F(RenderTest, TextArgumentsAreChecked) {
    ZY_DRF_render_callbacks_s c = all_routines();
    ZY_DRF_render_text_params_s p{};
    std::string good = "A", longest(132, 'x'), too_long(133, 'x');
    char* one[1] = {&good[0]};
    char* with_null[2] = {&good[0], nullptr};
    char* at_bound[1] = {&longest[0]};
    char* past_bound[1] = {&too_long[0]};
    Recorder got;
    struct Row {
        const char* what;
        zy_tag_t annotation;
        int n;
        char** lines;
        ZY_DRF_render_text_params_s* placement;
        ZY_DRF_render_callbacks_s* callbacks;
        int code;
    } const rows[] = {
        {"annotation 0", NULL_TAG, 1, one, &p, &c, 1105005},
        {"no lines", note_, 0, one, &p, &c, 1105006},
        {"NULL lines", note_, 1, nullptr, &p, &c, 1105007},
        {"a NULL line", note_, 2, with_null, &p, &c, 1105007},
        {"133 bytes", note_, 1, past_bound, &p, &c, 1105007},
        {"NULL placement", note_, 1, one, nullptr, &c, 1105013},
        {"NULL callbacks", note_, 1, one, &p, nullptr, 1105014},
        {"132 bytes", note_, 1, at_bound, &p, &c, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code, ZY_DRF_render_text(NULL_TAG, r.annotation, r.n, r.lines, r.placement, r.callbacks, &got))
            << r.what;
    HOST_TEST_fail_service("TC_render_text", 3000003, 1);
    EXPECT_EQ(3000003, ZY_DRF_render_text(NULL_TAG, note_, 1, one, &p, &c, &got));
    EXPECT_FALSE(ANN_DISP_ask_override_font_setting());
}

}  // namespace
}  // namespace zyt_drf_render_test
