// Custom symbols: an instance from two lines, a base point and a note, its
// pieces in order and its sources blanked; the note's text replaced by
// each text type; leaders reported with their points reversed, ending on
// and following their objects; angle and scale set and read after the
// update; undo and reopen; refusals that change nothing; the inquiries on
// other objects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "temp_dir.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_symbol.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_drf_custom_symbol_test {

namespace {

class CustomSymbolTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        NewPartTest::TearDown();
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t note(const char* text) {
        char* lines[1] = {const_cast<char*>(text)};
        double o[3] = {0, 20, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &t));
        return t;
    }
    static std::string note_text(zy_tag_t n) {
        const auto& t = ANN__annotation_of_tag(n)->texts;
        return t.empty() ? std::string() : t.back();
    }
    static bool blanked(zy_tag_t t) {
        ZY_OBJ_disp_props_t p{};
        EXPECT_EQ(0, ZY_OBJ_ask_display_properties(t, &p));
        return p.blank_status == 1;
    }
    // A symbol of a bar (0, 0)-(4, 0) and a stem (0, 0)-(0, 2) about the
    // base point (0, 0) named BASE, at (10, 5).
    zy_tag_t make_simple(ZY_DRF_leader_data_s* leaders = nullptr, double angle = 0, double scale = 1) {
        bar_ = seg(0, 0, 4, 0);
        stem_ = seg(0, 0, 0, 2);
        base_ = point(0, 0);
        EXPECT_EQ(0, ZY_OBJ_set_name(base_, "base"));
        zy_tag_t objects[2] = {bar_, stem_};
        ZY_DRF_custom_symbol_data_s d;
        EXPECT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
        d.objects = objects;
        d.num_objects = 2;
        d.base_object = base_;
        d.leader_data = leaders;
        d.angle = angle;
        d.scale = scale;
        d.origin[0] = 10;
        d.origin[1] = 5;
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_custom_symbol_instance(&d, &s));
        return s;
    }
    std::vector<zy_tag_t> pieces(zy_tag_t s) {
        int n = -1;
        zy_tag_t* p = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_custom_symbol_pieces(s, &n, &p));
        std::vector<zy_tag_t> out(p, p + n);
        ZY_free(p);
        return out;
    }
    long start_blocks_ = 0;
    zy_tag_t bar_ = 0, stem_ = 0, base_ = 0;
};

TEST_F(CustomSymbolTest, DefaultsOfTheRecords) {
    ZY_DRF_custom_symbol_data_s d;
    std::memset(&d, 0x5A, sizeof d);
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
    EXPECT_EQ(nullptr, d.objects);
    EXPECT_EQ(nullptr, d.leader_data);
    EXPECT_EQ(0, d.num_texts);
    EXPECT_EQ(0.0, d.angle);
    EXPECT_EQ(1.0, d.scale);
    EXPECT_EQ(0.0, d.origin[2]);
    ZY_DRF_custom_symbol_text_s t;
    std::memset(&t, 0x5A, sizeof t);
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_text_data(&t));
    EXPECT_EQ(0, t.current_string);
    EXPECT_EQ(nullptr, t.text);
    ZY_DRF_leader_data_s l;
    std::memset(&l, 0x5A, sizeof l);
    ASSERT_EQ(0, ZY_DRF_initialize_leader_data(&l));
    EXPECT_EQ(0, l.num_leaders);
    EXPECT_EQ(nullptr, l.leaders);
    for (int rc : {ZY_DRF_initialize_custom_symbol_data(nullptr), ZY_DRF_initialize_custom_symbol_text_data(nullptr),
                   ZY_DRF_initialize_leader_data(nullptr)})
        EXPECT_EQ(1105004, rc);
}

TEST_F(CustomSymbolTest, PiecesInOrderSourcesBlankedAndShapePlaced) {
    const zy_tag_t n = note("OLD");
    bar_ = seg(0, 0, 4, 0);
    stem_ = seg(0, 0, 0, 2);
    base_ = point(0, 0);
    ASSERT_EQ(0, ZY_OBJ_set_name(base_, "base"));
    zy_tag_t objects[2] = {bar_, stem_};
    ZY_DRF_custom_symbol_text_s t;
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_text_data(&t));
    t.note = n;
    t.text = const_cast<char*>("NEW");
    ZY_DRF_custom_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
    d.objects = objects;
    d.num_objects = 2;
    d.texts = &t;
    d.num_texts = 1;
    d.base_object = base_;
    d.angle = 90;
    d.scale = 2;
    d.origin[0] = 10;
    d.origin[1] = 5;
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_custom_symbol_instance(&d, &s));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(s, &type, &subtype));
    EXPECT_EQ(25, type);
    EXPECT_EQ(10, subtype);
    EXPECT_EQ((std::vector<zy_tag_t>{bar_, stem_, n}), pieces(s));
    for (zy_tag_t source : {bar_, stem_, n, base_}) EXPECT_TRUE(blanked(source)) << source;
    EXPECT_EQ("NEW", note_text(n));
    // The bar turned a quarter and doubled: (10, 5) to (10, 13).
    const auto& lines = ANN_ask_line_blocks(s);
    ASSERT_EQ(2u, lines.size());
    EXPECT_NEAR(10, lines[0].segment[3], 1e-9);
    EXPECT_NEAR(13, lines[0].segment[4], 1e-9);
    EXPECT_NEAR(6, lines[1].segment[3], 1e-9) << "the stem, turned, points to -x";
    char* name = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_name(s, &name));
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("BASE", name);
    ZY_free(name);
    zy_logical_t sbf = 1;
    ASSERT_EQ(0, ZY_DRF_is_sbf_symbol(s, &sbf));
    EXPECT_FALSE(sbf);
}

TEST_F(CustomSymbolTest, EachTextTypeReplacesTheNotesText) {
    char* list[3] = {const_cast<char*>("ZERO"), const_cast<char*>("ONE"), const_cast<char*>("TWO")};
    struct Row {
        int type;
        int current;
        double values[3];
        const char* want;
    } rows[] = {
        {0, 0, {0, 0, 0}, "TEXT"},
        {3, 0, {0, 0, 0}, "TEXT"},
        {1, 1, {0, 0, 0}, "ONE"},
        {2, 2, {0, 0, 0}, "TWO"},
        {2, -1, {0, 0, 0}, "KEEP"},
        {4, 0, {1.9, -2.7, 3.2}, "1 -2 3"},
        {5, 0, {0.5, -1.25, 3}, "0.5 -1.25 3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        const zy_tag_t n = note("KEEP");
        zy_tag_t line = seg(0, 0, 1, 0);
        ZY_DRF_custom_symbol_text_s t;
        ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_text_data(&t));
        t.note = n;
        t.text_type = r.type;
        t.text = const_cast<char*>("TEXT");
        t.strings = list;
        t.num_strings = 3;
        t.current_string = r.current;
        std::memcpy(t.values, r.values, sizeof t.values);
        ZY_DRF_custom_symbol_data_s d;
        ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
        d.objects = &line;
        d.num_objects = 1;
        d.texts = &t;
        d.num_texts = 1;
        zy_tag_t s = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_custom_symbol_instance(&d, &s));
        EXPECT_EQ(r.want, note_text(n));
    }
}

// Two leaders: to a point through p0 = (20, 0) next to it and p1 = (15, 2);
// to a line with no points.
struct Leaders {
    double p0[3] = {20, 0, 0}, p1[3] = {15, 2, 0};
    double* pts[2] = {p0, p1};
    zy_tag_t objects[2] = {0, 0};
    ZY_DRF_leader_points_s each[2] = {{2, pts}, {0, nullptr}};
    ZY_DRF_leader_data_s data{};
    Leaders(zy_tag_t first, zy_tag_t second, int orientation) {
        objects[0] = first;
        objects[1] = second;
        data.num_leaders = 2;
        data.assoc.objects = objects;
        data.orientation = orientation;
        data.leaders = each;
    }
};

TEST_F(CustomSymbolTest, LeadersComeBackReversedAndFollowTheirObjects) {
    const zy_tag_t target = point(25, -1);
    const zy_tag_t rail = seg(0, -10, 10, -10);
    Leaders l(target, rail, 3);
    const zy_tag_t s = make_simple(&l.data);
    ZY_DRF_leader_data_s* got = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_leader(s, &got));
    ASSERT_NE(nullptr, got);
    ASSERT_EQ(2, got->num_leaders);
    EXPECT_EQ(3, got->orientation);
    EXPECT_EQ(static_cast<int>(target), got->assoc.data[0].assoc_object);
    EXPECT_EQ(static_cast<int>(rail), got->assoc.data[1].assoc_object);
    ASSERT_EQ(2, got->leaders[0].num_points);
    EXPECT_EQ(15, got->leaders[0].points[0][0]) << "the point next to the symbol first";
    EXPECT_EQ(20, got->leaders[0].points[1][0]);
    EXPECT_EQ(0, got->leaders[1].num_points) << "one segment, to the object";
    ASSERT_EQ(0, ZY_DRF_free_leader_data(&got));
    // The ends lie on the objects and follow them.
    const auto& leaders = ANN_ask_leaders(s);
    ASSERT_EQ(2u, leaders.size());
    EXPECT_NEAR(25, leaders[0].points.back()[0], 1e-9);
    EXPECT_NEAR(-10, leaders[1].points.back()[1], 1e-9);
    double moved[3] = {30, 4, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(target, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(30, ANN_ask_leaders(s)[0].points.back()[0], 1e-9);
    EXPECT_NEAR(4, ANN_ask_leaders(s)[0].points.back()[1], 1e-9);
    // Each leaves the box (10, 5)-(14, 7) at the position nearest its next
    // point (1 to 9 from the upper left): the first at the lower right,
    // toward (15, 2); the second at the lower left, toward (10, -10).
    int at[2] = {-1, -1};
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_attach_locations(s, at));
    EXPECT_EQ(9, at[0]);
    EXPECT_EQ(7, at[1]);
    EXPECT_NEAR(14, ANN_ask_leaders(s)[0].points[0][0], 1e-9);
    EXPECT_NEAR(5, ANN_ask_leaders(s)[0].points[0][1], 1e-9);
}

TEST_F(CustomSymbolTest, WithoutLeadersTheRecordIsEmpty) {
    const zy_tag_t s = make_simple();
    ZY_DRF_leader_data_s* got = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_leader(s, &got));
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(0, got->num_leaders);
    EXPECT_EQ(0, got->orientation);
    EXPECT_EQ(nullptr, got->leaders);
    EXPECT_EQ(nullptr, got->assoc.data);
    ASSERT_EQ(0, ZY_DRF_free_leader_data(&got));
    ASSERT_EQ(0, ZY_DRF_free_leader_data(nullptr));
    int at[2] = {-1, -1};
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_attach_locations(s, at));
    EXPECT_EQ(0, at[0]);
    EXPECT_EQ(0, at[1]);
    EXPECT_EQ(1105005, ZY_DRF_ask_custom_symbol_attach_locations(s, nullptr));
    EXPECT_EQ(1105005, ZY_DRF_ask_custom_symbol_leader(s, nullptr));
}

TEST_F(CustomSymbolTest, AngleAndScaleAfterTheUpdateUndoneAndReopened) {
    const zy_tag_t target = point(25, -1);
    Leaders l(target, point(12, -8), 0);
    const zy_tag_t s = make_simple(&l.data, 30, 1.5);
    double v = 0;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_angle(s, &v));
    EXPECT_EQ(30, v);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    ASSERT_EQ(0, ZY_DRF_set_custom_symbol_angle(s, 90));
    ASSERT_EQ(0, ZY_DRF_set_custom_symbol_scale(s, 3));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_angle(s, &v));
    EXPECT_EQ(90, v);
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_scale(s, &v));
    EXPECT_EQ(3, v);
    EXPECT_NEAR(17, ANN_ask_line_blocks(s)[0].segment[4], 1e-9) << "the bar, 4 long, up from (10, 5) times 3";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_angle(s, &v));
    EXPECT_EQ(30, v);
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_scale(s, &v));
    EXPECT_EQ(1.5, v);
    ASSERT_EQ(0, ZY_DRF_set_custom_symbol_scale(s, 2));
    const std::vector<zy_tag_t> before = pieces(s);

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> found = objects_of_type(25, 10);
    ASSERT_EQ(1u, found.size());
    const zy_tag_t again = found[0];
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_scale(again, &v));
    EXPECT_EQ(2, v);
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_angle(again, &v));
    EXPECT_EQ(30, v);
    EXPECT_EQ(2u, pieces(again).size());
    EXPECT_EQ(before.size(), pieces(again).size());
    char* name = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_name(again, &name));
    EXPECT_STREQ("BASE", name);
    ZY_free(name);
    ZY_DRF_leader_data_s* got = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_leader(again, &got));
    ASSERT_EQ(2, got->num_leaders);
    EXPECT_EQ(0, got->orientation);
    EXPECT_EQ(15, got->leaders[0].points[0][0]);
    ZY_DRF_free_leader_data(&got);
    // The copies stand for the sources: deleting a source keeps the shape,
    // but the pieces report the loss.
    const size_t lines = ANN_ask_line_blocks(again).size();
    std::vector<tag_t> curves = objects_of_type(3);
    ASSERT_FALSE(curves.empty());
    ASSERT_EQ(0, ZY_OBJ_delete_object(curves[0]));
    EXPECT_EQ(lines, ANN_ask_line_blocks(again).size());
    int n = -1;
    zy_tag_t* p = nullptr;
    EXPECT_EQ(1175067, ZY_DRF_ask_custom_symbol_pieces(again, &n, &p));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, p);
}

TEST_F(CustomSymbolTest, RefusalsChangeNothing) {
    const zy_tag_t n = note("KEEP");
    const zy_tag_t line = seg(0, 0, 1, 0);
    const zy_tag_t dead = seg(0, 1, 1, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    zy_tag_t other_note = note("X");
    double nowhere[3] = {NAN, 0, 0};
    double* bad_point[1] = {nowhere};
    zy_tag_t leader_object = line;
    ZY_DRF_leader_points_s bad_leader = {1, bad_point};
    ZY_DRF_leader_points_s no_points = {2, nullptr};
    ZY_DRF_leader_points_s plain = {0, nullptr};
    struct Row {
        const char* what;
        void (*edit)(ZY_DRF_custom_symbol_data_s&, ZY_DRF_custom_symbol_text_s&, ZY_DRF_leader_data_s&, void*);
        int code;
    };
    struct Ctx {
        zy_tag_t dead, line, other_note;
        ZY_DRF_leader_points_s *bad_leader, *no_points, *plain;
        zy_tag_t* leader_object;
    } ctx{dead, line, other_note, &bad_leader, &no_points, &plain, &leader_object};
    const Row rows[] = {
        {"negative objects", [](auto& d, auto&, auto&, void*) { d.num_objects = -1; }, 1105004},
        {"no object array", [](auto& d, auto&, auto&, void*) { d.objects = nullptr; }, 1105004},
        {"scale 0", [](auto& d, auto&, auto&, void*) { d.scale = 0; }, 1105004},
        {"angle not finite", [](auto& d, auto&, auto&, void*) { d.angle = INFINITY; }, 1105004},
        {"current string past the list", [](auto&, auto& t, auto&, void*) {
             t.text_type = 1;
             t.current_string = 3;
         }, 1105004},
        {"leader point not finite", [](auto& d, auto&, auto& l, void* c) {
             l.leaders = static_cast<Ctx*>(c)->bad_leader;
             d.leader_data = &l;
         }, 1105004},
        {"leader points missing", [](auto& d, auto&, auto& l, void* c) {
             l.leaders = static_cast<Ctx*>(c)->no_points;
             d.leader_data = &l;
         }, 1105004},
        {"text type 7", [](auto&, auto& t, auto&, void*) { t.text_type = 7; }, 3000004},
        {"orientation 5", [](auto& d, auto&, auto& l, void* c) {
             l.leaders = static_cast<Ctx*>(c)->plain;
             l.orientation = 5;
             d.leader_data = &l;
         }, 3000004},
        {"a deleted object", [](auto& d, auto&, auto&, void* c) { d.objects = &static_cast<Ctx*>(c)->dead; }, 1175090},
        {"a note among the geometry", [](auto& d, auto&, auto&, void* c) {
             d.objects = &static_cast<Ctx*>(c)->other_note;
         }, 1175090},
        {"a deleted base", [](auto& d, auto&, auto&, void* c) { d.base_object = static_cast<Ctx*>(c)->dead; }, 1175090},
        {"a line as the note", [](auto&, auto& t, auto&, void* c) { t.note = static_cast<Ctx*>(c)->line; }, 1175008},
        {"a leader to a deleted object", [](auto& d, auto&, auto& l, void* c) {
             l.leaders = static_cast<Ctx*>(c)->plain;
             l.assoc.objects = &static_cast<Ctx*>(c)->dead;
             d.leader_data = &l;
         }, 1175008},
        {"nothing to draw", [](auto& d, auto&, auto&, void*) {
             d.num_objects = 0;
             d.num_texts = 0;
         }, 1175092},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        zy_tag_t objects[1] = {line};
        ZY_DRF_custom_symbol_text_s t;
        ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_text_data(&t));
        t.note = n;
        t.text = const_cast<char*>("CHANGED");
        ZY_DRF_leader_data_s l;
        ASSERT_EQ(0, ZY_DRF_initialize_leader_data(&l));
        l.num_leaders = 1;
        l.assoc.objects = &leader_object;
        ZY_DRF_custom_symbol_data_s d;
        ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
        d.objects = objects;
        d.num_objects = 1;
        d.texts = &t;
        d.num_texts = 1;
        r.edit(d, t, l, &ctx);
        zy_tag_t s = 7;
        EXPECT_EQ(r.code, ZY_DRF_create_custom_symbol_instance(&d, &s));
        EXPECT_EQ(NULL_TAG, s);
        EXPECT_TRUE(objects_of_type(25, 10).empty());
        EXPECT_EQ("KEEP", note_text(n));
        EXPECT_FALSE(blanked(line));
    }
    zy_tag_t s = 0;
    EXPECT_EQ(1105004, ZY_DRF_create_custom_symbol_instance(nullptr, &s));
    ZY_DRF_custom_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
    EXPECT_EQ(1105005, ZY_DRF_create_custom_symbol_instance(&d, nullptr));
}

TEST_F(CustomSymbolTest, InquiriesOnOtherObjects) {
    const zy_tag_t s = make_simple();
    const zy_tag_t line = seg(0, 0, 1, 1);
    char lines[1][133] = {"LABEL"};
    double o[3] = {1, 1, 0}, at[3] = {5, 5, 0};
    zy_tag_t label = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, lines, o, 2, nullptr, at, &label));
    const zy_tag_t dead = seg(3, 3, 4, 4);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    int n = 0;
    zy_tag_t* p = nullptr;
    EXPECT_EQ(1175091, ZY_DRF_ask_custom_symbol_pieces(line, &n, &p));
    EXPECT_EQ(1175008, ZY_DRF_ask_custom_symbol_pieces(dead, &n, &p));
    EXPECT_EQ(1175168, ZY_DRF_ask_custom_symbol_pieces(label, &n, &p));
    EXPECT_EQ(1105005, ZY_DRF_ask_custom_symbol_pieces(s, nullptr, &p));
    double v = 0;
    const double origin_before = ANN__annotation_of_tag(label)->origin[0];
    EXPECT_EQ(1175168, ZY_DRF_set_custom_symbol_scale(label, 2));
    EXPECT_EQ(origin_before, ANN__annotation_of_tag(label)->origin[0]);
    EXPECT_EQ(1175168, ZY_DRF_ask_custom_symbol_angle(label, &v));
    EXPECT_EQ(1175008, ZY_DRF_ask_custom_symbol_angle(dead, &v));
    EXPECT_EQ(1105005, ZY_DRF_set_custom_symbol_scale(s, 0));
    EXPECT_EQ(1105005, ZY_DRF_set_custom_symbol_angle(s, NAN));
    EXPECT_EQ(1175008, ZY_DRF_set_custom_symbol_angle(dead, NAN)) << "the symbol is checked first";
    char* name = reinterpret_cast<char*>(1);
    EXPECT_EQ(1175168, ZY_DRF_ask_custom_symbol_name(line, &name));
    EXPECT_EQ(nullptr, name);
    int locations[2];
    EXPECT_EQ(1175168, ZY_DRF_ask_custom_symbol_attach_locations(label, locations));
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_scale(s, &v));
    EXPECT_EQ(1, v);
}

}  // namespace
}  // namespace zyt_drf_custom_symbol_test
