// Render sets (names, settings, objects, the views that use them and what
// those views draw of their bodies) and silhouettes (the face an outline
// comes from, and the outlines of a body or face in a view).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/disp/color.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/kernel/projection.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "topology.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_draw_render_set.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_draw_render_set_test {

class RenderSetTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
    }
    zy_tag_t import(const char* model_view, double x, double y, double scale) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(part_, model_view), ref, &vi, &v));
        return v;
    }
    static ZY_DRAW_render_set_parms_t defaults() {
        ZY_DRAW_render_set_parms_t p{};
        EXPECT_EQ(0, ZY_DRAW_ask_render_set_parms(NULL_TAG, &p));
        return p;
    }
    zy_tag_t make(const char* name, ZY_DRAW_render_set_parms_t p = defaults()) {
        zy_tag_t r = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_render_set(const_cast<char*>(name), &p, &r)) << name;
        return r;
    }
    std::vector<zy_tag_t> sets() {
        int n = -1;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_DRAW_ask_render_sets(&n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    }
    // Hidden ranges the view draws of each of the bodies given.
    std::vector<int> hidden_of(zy_tag_t view, const std::vector<zy_tag_t>& bodies) {
        std::vector<int> out(bodies.size(), 0);
        for (const DRAW_sheet_curve_s& c : view_support_shown(view))
            for (size_t i = 0; i < bodies.size(); ++i) out[i] += c.body == bodies[i] && !c.visible;
        return out;
    }

    zy_tag_t drawing_ = NULL_TAG;
};

TEST_F(RenderSetTest, NamesAreCheckedAndUnique) {
    make("FIRST");
    struct Case {
        std::string name;
        int want;
    };
    const Case cases[] = {
        {std::string(30, 'N'), 0},
        {std::string(31, 'M'), 1405046},
        {"", 1405046},
        {"TWO WORDS", 1405046},
        {"SLASH/", 1405046},
        {"FIRST", 1405046},
        {"first", 1405046},
    };
    ZY_DRAW_render_set_parms_t p = defaults();
    for (const Case& c : cases) {
        const size_t before = sets().size();
        zy_tag_t r = 42;
        EXPECT_EQ(c.want, ZY_DRAW_create_render_set(const_cast<char*>(c.name.c_str()), &p, &r)) << c.name;
        EXPECT_EQ(before + (c.want == 0 ? 1 : 0), sets().size()) << c.name;
        if (c.want != 0) { EXPECT_EQ(42u, r) << "left as it was: " << c.name; }
    }
}

TEST_F(RenderSetTest, SettingsAreCheckedInRangeAndReadBack) {
    const ZY_DRAW_render_set_parms_t d = defaults();
    EXPECT_EQ(1, d.hidden_line);
    EXPECT_EQ(1, d.edge_hiding_edge);
    EXPECT_EQ(0, d.hidden_line_color);
    EXPECT_EQ(0, d.visible_line_color);
    EXPECT_EQ(0, d.visible_line_font);
    EXPECT_EQ(-1, d.visible_line_width);
    EXPECT_FALSE(d.ref_hidden_lines_only);
    EXPECT_TRUE(d.edge_hidden_by_self);
    const int colors = UICO_ask_color_count();
    struct Case {
        const char* what;
        void (*edit)(ZY_DRAW_render_set_parms_t*, int);
        int want;
    };
    const Case cases[] = {
        {"colour at the count", [](ZY_DRAW_render_set_parms_t* p, int n) { p->hidden_line_color = n; }, 0},
        {"colour past the count", [](ZY_DRAW_render_set_parms_t* p, int n) { p->hidden_line_color = n + 1; }, 1405046},
        {"visible colour past", [](ZY_DRAW_render_set_parms_t* p, int n) { p->visible_line_color = n + 1; }, 1405046},
        {"width -1", [](ZY_DRAW_render_set_parms_t* p, int) { p->hidden_line_width = -1; }, 0},
        {"width -2", [](ZY_DRAW_render_set_parms_t* p, int) { p->hidden_line_width = -2; }, 1405046},
        {"width 3", [](ZY_DRAW_render_set_parms_t* p, int) { p->visible_line_width = 3; }, 1405046},
        {"font 8", [](ZY_DRAW_render_set_parms_t* p, int) { p->visible_line_font = 8; }, 1405046},
        {"hidden 2", [](ZY_DRAW_render_set_parms_t* p, int) { p->hidden_line = 2; }, 1405046},
        {"edge hiding -1", [](ZY_DRAW_render_set_parms_t* p, int) { p->edge_hiding_edge = -1; }, 1405046},
    };
    const zy_tag_t r = make("RS");
    for (const Case& c : cases) {
        ZY_DRAW_render_set_parms_t p = d;
        c.edit(&p, colors);
        EXPECT_EQ(c.want, ZY_DRAW_set_render_set_parms(r, &p)) << c.what;
    }
    ZY_DRAW_render_set_parms_t p = d;
    p.hidden_line = 0;
    p.visible_line_color = 6;
    p.hidden_line_width = 2;
    p.edge_hidden_by_self = false;
    ASSERT_EQ(0, ZY_DRAW_set_render_set_parms(r, &p));
    ZY_DRAW_render_set_parms_t q{};
    ASSERT_EQ(0, ZY_DRAW_ask_render_set_parms(r, &q));
    EXPECT_EQ(0, q.hidden_line);
    EXPECT_EQ(6, q.visible_line_color);
    EXPECT_EQ(2, q.hidden_line_width);
    EXPECT_FALSE(q.edge_hidden_by_self);
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> after = sets();
    ASSERT_EQ(1u, after.size());
    ASSERT_EQ(0, ZY_DRAW_ask_render_set_parms(after[0], &q));
    EXPECT_EQ(6, q.visible_line_color) << "kept with the part";
}

// Two holed blocks in a front view whose hidden lines are off: a render set
// with hidden lines on shows the hidden lines of its own body only.
TEST_F(RenderSetTest, ASetsBodyIsDrawnWithTheSetsHiddenLines) {
    const zy_tag_t a = body_of(holed_block());
    const zy_tag_t f2 = block("60", "50", "20", 200, 0, 0);
    double origin[3] = {230, 25, -1}, dir[3] = {0, 0, 1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_of(f2), origin, const_cast<char*>("22"),
                                         const_cast<char*>("10"), dir, &hole));
    const zy_tag_t b = body_of(f2);
    const zy_tag_t view = import("FRONT", 200, 150, 1.0);
    ASSERT_GT(hidden_of(view, {a})[0], 0) << "the hole's hidden outlines";
    ZY_DRAW_view_display_t d{};
    ASSERT_EQ(0, ZY_DRAW_ask_view_display(view, &d));
    d.hidden_line = 0;
    ASSERT_EQ(0, ZY_DRAW_set_view_display(view, &d));
    EXPECT_EQ((std::vector<int>{0, 0}), hidden_of(view, {a, b}));

    ZY_DRAW_render_set_parms_t p = defaults();
    p.hidden_line = 1;
    p.hidden_line_color = 5;
    const zy_tag_t rs = make("SHOW_A", p);
    ASSERT_EQ(0, ZY_DRAW_set_render_set_objects(rs, 1, const_cast<zy_tag_t*>(&a)));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t list[1] = {rs};
    ASSERT_EQ(0, ZY_DRAW_set_render_sets_for_view(view, 1, list));
    const std::vector<int> hidden = hidden_of(view, {a, b});
    EXPECT_GT(hidden[0], 0) << "the set's body shows its hidden lines";
    EXPECT_EQ(0, hidden[1]) << "the other body keeps the view's setting";
    for (const DRAW_sheet_curve_s& c : view_support_shown(view))
        if (!c.visible) { EXPECT_EQ(5, c.color) << "in the set's colour"; }

    int n = 0;
    zy_tag_t* got = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_render_sets_of_view(view, &n, &got));
    ASSERT_EQ(1, n);
    EXPECT_EQ(rs, got[0]);
    ZY_free(got);
    ASSERT_EQ(0, ZY_DRAW_ask_render_set_objects(rs, &n, &got));
    ASSERT_EQ(1, n);
    EXPECT_EQ(a, got[0]);
    ZY_free(got);

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((std::vector<int>{0, 0}), hidden_of(view, {a, b})) << "undone";
    ASSERT_EQ(0, ZY_DRAW_set_render_sets_for_view(view, 1, list));
    ASSERT_NE(NULL_TAG, reopen());
    drawing_ = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_EQ(0, ZY_DRAW_open_drawing(drawing_));
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(drawing_, &n, &views));
    ASSERT_EQ(1, n);
    const zy_tag_t v2 = views[0];
    ZY_free(views);
    int hidden_now = 0;
    for (const DRAW_sheet_curve_s& c : view_support_shown(v2)) hidden_now += !c.visible;
    EXPECT_EQ(hidden[0], hidden_now) << "the view's sets survive reopen";
}

TEST_F(RenderSetTest, BadArgumentsGiveTheirCodes) {
    const zy_tag_t blk = holed_block();
    const zy_tag_t body = body_of(blk);
    const zy_tag_t face = faces(body)[0];
    const zy_tag_t view = import("TOP", 200, 150, 1.0);
    const zy_tag_t rs = make("RS");
    ZY_DRAW_render_set_parms_t p = defaults();
    int n = 0;
    zy_tag_t* list = nullptr;
    zy_tag_t out = 0;
    zy_tag_t zero[1] = {NULL_TAG}, bad[1] = {view}, mixed[2] = {body, drawing_};
    struct Case {
        const char* what;
        int want, got;
    };
    const Case cases[] = {
        {"set parms: null set", 1405045, ZY_DRAW_set_render_set_parms(NULL_TAG, &p)},
        {"set parms: a view", 1405001, ZY_DRAW_set_render_set_parms(view, &p)},
        {"set parms: null record", 1105005, ZY_DRAW_set_render_set_parms(rs, nullptr)},
        {"ask parms: a body", 1405001, ZY_DRAW_ask_render_set_parms(body, &p)},
        {"objects: a null one", 1405045, ZY_DRAW_set_render_set_objects(rs, 1, zero)},
        {"objects: a view", 1405001, ZY_DRAW_set_render_set_objects(rs, 1, bad)},
        {"objects: a drawing second", 1405001, ZY_DRAW_set_render_set_objects(rs, 2, mixed)},
        {"objects: negative count", 1105005, ZY_DRAW_set_render_set_objects(rs, -1, zero)},
        {"objects: null array", 1105006, ZY_DRAW_set_render_set_objects(rs, 1, nullptr)},
        {"view sets: null view", 1405045, ZY_DRAW_set_render_sets_for_view(NULL_TAG, 0, nullptr)},
        {"view sets: a drawing", 1405026, ZY_DRAW_set_render_sets_for_view(drawing_, 0, nullptr)},
        {"view sets: a body as set", 1405001, ZY_DRAW_set_render_sets_for_view(view, 1, mixed)},
        {"view sets: sheet view", 1405057,
         ZY_DRAW_ask_render_sets_of_view(DWG_ask_drawing_view(drawing_), &n, &list)},
        {"create: null name", 1105004, ZY_DRAW_create_render_set(nullptr, &p, &out)},
        {"create: null out", 1105006, ZY_DRAW_create_render_set(const_cast<char*>("X"), &p, nullptr)},
        {"sil: null", 1405045, ZY_DRAW_ask_face_of_sil(NULL_TAG, &out)},
        {"sil: a body", 1405001, ZY_DRAW_ask_face_of_sil(body, &out)},
        {"sil: null out", 1105005, ZY_DRAW_ask_face_of_sil(body, nullptr)},
        {"body sils: a face", 1405001, ZY_DRAW_ask_body_sils_in_view(face, view, &n, &list)},
        {"body sils: null body", 1405045, ZY_DRAW_ask_body_sils_in_view(NULL_TAG, view, &n, &list)},
        {"body sils: null view", 1405045, ZY_DRAW_ask_body_sils_in_view(body, NULL_TAG, &n, &list)},
        {"body sils: sheet view", 1405001,
         ZY_DRAW_ask_body_sils_in_view(body, DWG_ask_drawing_view(drawing_), &n, &list)},
        {"face sils: a body", 1405001, ZY_DRAW_ask_face_sils_in_view(body, view, &n, &list)},
        {"face sils: null face", 1405045, ZY_DRAW_ask_face_sils_in_view(NULL_TAG, view, &n, &list)},
        {"face sils: null count", 1105006, ZY_DRAW_ask_face_sils_in_view(face, view, nullptr, &list)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got) << c.what;
    EXPECT_EQ(nullptr, list);
    // Without a part.
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(1105012, ZY_DRAW_create_render_set(const_cast<char*>("X"), &p, &out));
    EXPECT_EQ(1405066, ZY_DRAW_ask_render_sets(&n, &list));
}

// A cylinder seen side-on has two outlines, both of its cylindrical face,
// whichever way its seam faces.
TEST_F(RenderSetTest, ACylindersOutlinesAnswerItsFace) {
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("80"), const_cast<char*>("30"), dir, &cyl));
    const zy_tag_t body = body_of(cyl);
    double x = 100;
    for (const char* model_view : {"FRONT", "RIGHT"}) {
        const zy_tag_t view = import(model_view, x, 150, 1.0);
        x += 200;
        int n = 0;
        zy_tag_t* sils = nullptr;
        ASSERT_EQ(0, ZY_DRAW_ask_body_sils_in_view(body, view, &n, &sils)) << model_view;
        ASSERT_EQ(2, n) << model_view;
        std::vector<zy_tag_t> got(sils, sils + n);
        ZY_free(sils);
        zy_tag_t f0 = NULL_TAG, f1 = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_ask_face_of_sil(got[0], &f0));
        ASSERT_EQ(0, ZY_DRAW_ask_face_of_sil(got[1], &f1));
        ASSERT_NE(NULL_TAG, f0);
        EXPECT_EQ(f0, f1) << model_view;
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(f0, &type));
        EXPECT_EQ(ZY_MODL_CYLINDRICAL_FACE, type) << model_view;
        ASSERT_EQ(0, ZY_DRAW_ask_face_sils_in_view(f0, view, &n, &sils));
        EXPECT_EQ(2, n);
        EXPECT_TRUE(std::is_permutation(got.begin(), got.end(), sils));
        ZY_free(sils);
        // The planar ends have none; an edge curve of the view is none.
        for (zy_tag_t f : faces(body))
            if (f != f0) {
                ASSERT_EQ(0, ZY_DRAW_ask_face_sils_in_view(f, view, &n, &sils));
                EXPECT_EQ(0, n);
            }
        for (zy_tag_t c : DMV_ask_view_curves(view))
            if (std::find(got.begin(), got.end(), c) == got.end()) {
                zy_tag_t face = 7;
                EXPECT_EQ(1405001, ZY_DRAW_ask_face_of_sil(c, &face));
                EXPECT_EQ(NULL_TAG, face);
            }
    }
}

// Every body's outlines answer their face, not only the first body's: the
// holed block's hole and, beside it, a shaft lying along X (the drawing
// demo's broken shaft).  A body after the first is projected under a
// location of its own.
TEST_F(RenderSetTest, EachBodysOutlinesAnswerItsFace) {
    const zy_tag_t block = body_of(holed_block());
    double origin[3] = {0, 0, 100}, dir[3] = {1, 0, 0};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("500"), const_cast<char*>("20"), dir, &cyl));
    const zy_tag_t shaft = body_of(cyl);
    const zy_tag_t view = import("FRONT", 200, 230, 0.5);
    for (zy_tag_t body : {block, shaft}) {
        int n = 0;
        zy_tag_t* sils = nullptr;
        ASSERT_EQ(0, ZY_DRAW_ask_body_sils_in_view(body, view, &n, &sils));
        std::vector<zy_tag_t> got(sils, sils + n);
        ZY_free(sils);
        EXPECT_EQ(2u, got.size()) << (body == shaft ? "the shaft's sides" : "the hole's sides");
        for (zy_tag_t s : got) {
            zy_tag_t face = NULL_TAG;
            ASSERT_EQ(0, ZY_DRAW_ask_face_of_sil(s, &face));
            ASSERT_NE(NULL_TAG, face) << (body == shaft ? "shaft" : "block");
            int type = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_type(face, &type));
            EXPECT_EQ(ZY_MODL_CYLINDRICAL_FACE, type);
            EXPECT_EQ(body, TOPO_ask_body_of(face));
        }
    }
}

}  // namespace zyt_draw_render_set_test
