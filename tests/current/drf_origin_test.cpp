// Annotation origins: each association set, read back and followed after
// its object moves, through undo and reopen; retained origins and
// associations the annotation cannot take refused with the annotation
// unchanged, a retained annotation's and a crosshatch's origin refused; the
// numbered routines' statuses; the transfer's code order, and
// a transferred note following its moved member view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "host/annot/annot.h"
#include "host/testing.h"
#include "view_support.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"
#include "zy_drf_hatch.h"
#include "zy_drf_origin.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_drf_origin_test {

namespace {

class OriginTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        ViewPartTest::TearDown();
    }
    zy_tag_t note(double x, double y) {
        char line[] = "NOTE";
        char* lines[] = {line};
        double o[3] = {x, y, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        return n;
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    static std::vector<double> at(zy_tag_t a) {
        double o[3] = {};
        EXPECT_EQ(0, ZY_DRF_ask_origin(a, o));
        return {o[0], o[1]};
    }
    static ZY_DRF_assoc_origin_s read(zy_tag_t a) {
        ZY_DRF_assoc_origin_s* r = nullptr;
        double o[3];
        EXPECT_EQ(0, ZY_DRF_ask_associative_origin(a, &r, o));
        ZY_DRF_assoc_origin_s out{};
        if (r) out = *r;
        ZY_free(r);
        return out;
    }
    static int set(zy_tag_t a, const ZY_DRF_assoc_origin_s& r, double x = 0, double y = 0) {
        ZY_DRF_assoc_origin_s copy = r;
        double o[3] = {x, y, 0};
        return ZY_DRF_set_associative_origin(a, &copy, o);
    }
    long start_blocks_ = 0;
};

TEST_F(OriginTest, EachAssociationSetReadBackAndFollowed) {
    const zy_tag_t p = point(5, 6);
    const zy_tag_t line = seg(0, 0, 10, 0);
    const zy_tag_t other = note(40, 50);
    struct Row {
        const char* what;
        ZY_DRF_assoc_origin_s record;
        double given[2];
        std::vector<double> placed, followed;
    };
    ZY_DRF_assoc_origin_s on_point{}, on_curve{}, text_y{}, text_x{}, to_point{}, offset{};
    on_point.origin_type = 2;
    on_point.geometry_object = p;
    on_curve.origin_type = 2;
    on_curve.geometry_object = line;
    text_y.origin_type = 3;
    text_y.text_object_1 = other;
    text_y.text_position_1 = 4;
    text_x.origin_type = 4;
    text_x.text_object_2 = other;
    text_x.text_position_2 = 6;
    to_point.origin_type = 6;
    to_point.point_object = p;
    offset.origin_type = 7;
    offset.offset_object = other;
    offset.offset_position = 2;
    offset.offset_1 = 3;
    offset.offset_2 = -4;
    // Then the point goes to (8, 9), the line to (0, 10)-(20, 10) and the
    // other note to (60, 70).
    const Row rows[] = {
        {"a point object", on_point, {1, 1}, {5, 6}, {8, 9}},
        {"a curve, at the place nearest the origin", on_curve, {5, 3}, {5, 0}, {10, 10}},
        {"aligned in y", text_y, {1, 2}, {1, 50}, {1, 70}},
        {"aligned in x", text_x, {1, 2}, {40, 2}, {60, 2}},
        {"at a point", to_point, {1, 1}, {5, 6}, {8, 9}},
        {"at an offset", offset, {1, 1}, {43, 46}, {63, 66}},
    };
    std::vector<zy_tag_t> made;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const zy_tag_t n = note(100, 100);
        bool has = true;
        ASSERT_EQ(0, ZY_DRF_has_associative_origin(n, &has));
        EXPECT_FALSE(has);
        ASSERT_EQ(0, set(n, r.record, r.given[0], r.given[1]));
        ASSERT_EQ(0, ZY_DRF_has_associative_origin(n, &has));
        EXPECT_TRUE(has);
        const ZY_DRF_assoc_origin_s back = read(n);
        EXPECT_EQ(r.record.origin_type, back.origin_type);
        EXPECT_EQ(0, std::memcmp(&r.record, &back, sizeof back)) << "every field as set";
        EXPECT_NEAR(r.placed[0], at(n)[0], 1e-9);
        EXPECT_NEAR(r.placed[1], at(n)[1], 1e-9);
        made.push_back(n);
    }
    double moved[3] = {8, 9, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, moved));
    ZY_CURVE_line_t l = {{0, 10, 0}, {20, 10, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &l));
    double there[3] = {60, 70, 0};
    ASSERT_EQ(0, ZY_DRF_set_origin(other, there));
    ASSERT_EQ(0, ZY_MODL_update());
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        EXPECT_NEAR(rows[i].followed[0], at(made[i])[0], 1e-9);
        EXPECT_NEAR(rows[i].followed[1], at(made[i])[1], 1e-9);
    }
    // Dropped, it stays where it is put.
    ZY_DRF_assoc_origin_s none{};
    ASSERT_EQ(0, set(made[0], none, 7, 7));
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(p, there));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{7, 7}), at(made[0]));
    EXPECT_EQ(0, read(made[0]).origin_type);
}

TEST_F(OriginTest, AssociationsSurviveUndoAndReopen) {
    const zy_tag_t p = point(5, 6);
    const zy_tag_t n = note(100, 100);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_PART_clear_modified(part_));
    ZY_DRF_assoc_origin_s r{};
    r.origin_type = 6;
    r.point_object = p;
    ASSERT_EQ(0, set(n, r));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0, read(n).origin_type);
    EXPECT_EQ((std::vector<double>{100, 100}), at(n));
    ASSERT_EQ(0, set(n, r));

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> notes = objects_of_type(25, 1);
    std::vector<tag_t> points = objects_of_type(2);
    ASSERT_EQ(1u, notes.size());
    ASSERT_EQ(1u, points.size());
    const ZY_DRF_assoc_origin_s back = read(notes[0]);
    EXPECT_EQ(6, back.origin_type);
    EXPECT_EQ(points[0], back.point_object);
    double moved[3] = {-3, 2, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points[0], moved));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{-3, 2}), at(notes[0]));
}

TEST_F(OriginTest, RefusalsLeaveTheAnnotation) {
    const zy_tag_t p = point(5, 6);
    const zy_tag_t a = note(10, 10), b = note(20, 20);
    ZY_DRF_assoc_origin_s r{};
    r.origin_type = 7;
    r.offset_object = b;
    ASSERT_EQ(0, set(a, r, 10, 10));
    struct Row {
        const char* what;
        ZY_DRF_assoc_origin_s record;
        int code;
    };
    ZY_DRF_assoc_origin_s five{}, eight{}, self{}, cycle{}, not_member{}, not_point{}, host_own{};
    five.origin_type = 5;
    eight.origin_type = 8;
    self.origin_type = 3;
    self.text_object_1 = b;
    cycle.origin_type = 7;
    cycle.offset_object = a;  // a already follows b
    not_member.origin_type = 1;
    not_member.view = view("TOP");
    not_point.origin_type = 6;
    not_point.point_object = a;
    host_own = five;
    const Row rows[] = {
        {"type 5", five, 1175456},
        {"type 8", eight, 1105005},
        {"aligned with itself", self, 1105005},
        {"aligned through another with itself", cycle, 1105005},
        {"a model view", not_member, 1105005},
        {"a note as the point", not_point, 1105005},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.code, set(b, row.record, 1, 1));
        EXPECT_EQ(0, read(b).origin_type);
        EXPECT_EQ((std::vector<double>{20, 20}), at(b));
    }
    double o[3] = {1, 2, 3};
    EXPECT_EQ(1105004, ZY_DRF_ask_origin(p, o));
    EXPECT_EQ(1105004, ZY_DRF_set_origin(p, o));
    ZY_DRF_assoc_origin_s* none = reinterpret_cast<ZY_DRF_assoc_origin_s*>(1);
    EXPECT_EQ(1105005, ZY_DRF_ask_associative_origin(a, nullptr, o));
    EXPECT_EQ(1105006, ZY_DRF_ask_associative_origin(a, &none, nullptr));
    EXPECT_EQ(nullptr, none);
    double far[3] = {1e19, NAN, 0};
    EXPECT_EQ(1105005, ZY_DRF_set_origin(a, far));
    EXPECT_EQ(1105006, set(b, ZY_DRF_assoc_origin_s{}, NAN, 0));
    (void)host_own;
}

TEST_F(OriginTest, RetainedOriginsCannotMove) {
    const zy_tag_t p = point(5, 6);
    const zy_tag_t n = note(10, 10);
    ZY_DRF_assoc_origin_s r{};
    r.origin_type = 6;
    r.point_object = p;
    ASSERT_EQ(0, set(n, r));
    ASSERT_EQ(0, ZY_OBJ_delete_object(p));
    EXPECT_TRUE(ANN__annotation_of_tag(n)->retained) << "its point is gone";
    double o[3] = {50, 50, 0};
    EXPECT_EQ(1105004, ZY_DRF_set_origin(n, o));
    EXPECT_EQ(1105004, set(n, ZY_DRF_assoc_origin_s{}, 1, 1));
    EXPECT_EQ((std::vector<double>{5, 6}), at(n));
    int status = 0;
    zy_tag_t held = n;
    zy5553(&held, o, &status);
    EXPECT_EQ(2, status);
    EXPECT_EQ((std::vector<double>{5, 6}), at(n));

    // A crosshatch lies where its boundary is: it is not moved either.
    zy_tag_t square[4] = {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0)};
    int four = 4;
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_crosshatch(1, &four, square, NULL_TAG, &hatch));
    double before[3] = {};
    ASSERT_EQ(0, ZY_DRF_ask_origin(hatch, before));
    EXPECT_EQ(1105004, ZY_DRF_set_origin(hatch, o));
    ZY_DRF_assoc_origin_s on_point{};
    on_point.origin_type = 6;
    on_point.point_object = point(1, 1);
    EXPECT_EQ(1105004, set(hatch, on_point));
    held = hatch;
    zy5553(&held, o, &status);
    EXPECT_EQ(2, status);
    EXPECT_EQ((std::vector<double>{before[0], before[1]}), at(hatch));
}

TEST_F(OriginTest, NumberedRoutinesGiveTheirStatus) {
    const zy_tag_t n = note(10, 10);
    const zy_tag_t line = seg(0, 0, 1, 1);
    double o[3] = {};
    int status = 0;
    zy_tag_t m = n;
    zy5552(&m, o, &status);
    EXPECT_EQ(1, status);
    EXPECT_EQ(10, o[0]);
    zy_tag_t l = line;
    zy5552(&l, o, &status);
    EXPECT_EQ(2, status);
    double to[3] = {30, 40, 0};
    zy5553(&m, to, &status);
    EXPECT_EQ(1, status);
    EXPECT_EQ((std::vector<double>{30, 40}), at(n));
    zy5553(&l, to, &status);
    EXPECT_EQ(2, status);
    zy5552(nullptr, o, &status);
    EXPECT_EQ(2, status);
    zy5552(&m, o, nullptr);
}

TEST_F(OriginTest, TransferCodesInOrder) {
    holed_block();
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
    const zy_tag_t n = note(10, 10);
    const zy_tag_t line = seg(0, 0, 1, 1);
    const zy_tag_t model_view = view("TOP");
    struct Row {
        const char* what;
        zy_tag_t annotation, view, drawing;
        int code;
    } rows[] = {
        {"bad annotation and drawing", line, model_view, line, 1105006},
        {"bad annotation and view", line, model_view, drawing, 1105005},
        {"bad annotation", NULL_TAG, model_view, drawing, 1105005},
        {"a model view", n, model_view, drawing, 1105005},
        {"no drawing", n, model_view, NULL_TAG, 1105006},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.code, ZY_DRF_transfer_to_drawing(r.annotation, r.view, r.drawing, 1));
        EXPECT_EQ((std::vector<double>{10, 10}), at(n));
    }
}

TEST_F(OriginTest, TransferredNoteFollowsItsMovedView) {
    holed_block();
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t drawing = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET2"), &info, &other));
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    vi.view_scale = 1.0;
    double ref[2] = {150, 150};
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_import_view(drawing, view("TOP"), ref, &vi, &top));
    EXPECT_EQ(1105005, ZY_DRF_transfer_to_drawing(note(0, 0), top, other, 0)) << "a view of another drawing";
    const zy_tag_t n = note(50, 25);
    ASSERT_EQ(0, ZY_DRF_transfer_to_drawing(n, top, drawing, 1));
    const std::vector<double> placed = at(n);
    const ZY_DRF_assoc_origin_s r = read(n);
    EXPECT_EQ(1, r.origin_type);
    EXPECT_EQ(top, r.view);
    double to[2] = {200, 170};
    ASSERT_EQ(0, ZY_DRAW_move_view(top, to));
    EXPECT_NEAR(placed[0] + 50, at(n)[0], 1e-9);
    EXPECT_NEAR(placed[1] + 20, at(n)[1], 1e-9);
}

}  // namespace
}  // namespace zyt_drf_origin_test
