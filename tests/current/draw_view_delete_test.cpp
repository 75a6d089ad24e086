// What a deleted member view or drawing takes with it: the annotations seen
// in its views (a dimension on a view's curve; notes, labels and GD&T
// symbols of the view), the tolerancing instances shown there with the
// notes that show them, the drafting points seen there and the views' own
// points and curves; the other view's objects stay, and a dimension from
// the other view to a curve of the deleted one is kept retained (or
// deleted, as the part's retention switch says).  One undo brings
// everything back; a saved and reopened part holds none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/curve/curve.h"
#include "host/display/vde.h"
#include "host/drafting/drafting.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "topology.h"
#include "view_support.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_gdt.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_draw_view_delete_test {

namespace {

class DrawViewDeleteTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        body_ = body_of(holed_block());
        edge_ = front_top_edge(body_);
        ASSERT_NE(NULL_TAG, edge_);
        // Datum B on the left face: its feature is shown in views below.
        zy_tag_t side = face_nearest(body_, 0, 25, 10);
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &side;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("B"), 0, false};
        zy_tag_t datum = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
        ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &feature_));
    }
    zy_tag_t drawing(const char* name) {
        ZY_DRAW_info_t info = view_support_a3();
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name), &info, &d));
        return d;
    }
    zy_tag_t member(zy_tag_t drawing, const char* model_view, double x, double y) {
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {x, y};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(drawing, view(model_view), ref, &vi, &v));
        return v;
    }
    // A visible straight curve of a view's projection.
    static zy_tag_t straight_curve(zy_tag_t view) {
        for (const DRAW_sheet_curve_s& c : view_support_shown(view))
            if (c.visible && c.points.size() == 4) return c.object;
        return NULL_TAG;
    }
    static zy_tag_t dimension(zy_tag_t c1, zy_tag_t v1, zy_tag_t c2, zy_tag_t v2) {
        double origin[3] = {20, 30, 0};
        return view_support_parallel_dim(c1, v1, c2, v2, origin);
    }
    // Everything that lies on `view`, each named `prefix` and its kind.
    std::vector<zy_tag_t> populate(zy_tag_t view, const std::string& prefix) {
        std::vector<std::pair<zy_tag_t, std::string>> made;
        if (VIEW_is_drafting_member(view)) {
            const zy_tag_t c = straight_curve(view);
            EXPECT_NE(NULL_TAG, c);
            made.push_back({dimension(c, view, c, view), "DIMENSION"});
        }
        const struct {
            int subtype;
            const char* kind;
        } kinds[] = {{1, "NOTE"}, {ANN_subtype_label, "LABEL"}, {ANN_subtype_gdt_symbol, "GDT"}};
        for (const auto& k : kinds) {
            HOST_TEST_annotation_s spec;
            spec.subtype = k.subtype;
            spec.view = view;
            spec.texts = {k.kind};
            made.push_back({HOST_TEST_create_annotation(part_, spec), k.kind});
        }
        double origin[3] = {50, 50, 0};
        zy_tag_t instance = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_instance(0, feature_, view, edge_, origin, origin, &instance));
        made.push_back({instance, "INSTANCE"});
        made.push_back({OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(instance))->annotation, "SHOWN_BY"});
        HOST_TEST_assoc_s at_edge;
        at_edge.object = edge_;
        at_edge.view = view;
        at_edge.type = 6;
        const double point[3] = {0, 0, 20};
        made.push_back({HOST_TEST_create_drafting_point(part_, {at_edge}, 0, point), "DRAFTING_POINT"});
        const double line[6] = {0, 0, 0, 10, 0, 0};
        const zy_tag_t l = ES_create_line_in_part(0, line);
        ES_VDG_make_dependent(l, view);
        made.push_back({l, "LINE"});
        const zy_tag_t pt = ES_create_point(point);
        ES_VDG_make_dependent(pt, view);
        made.push_back({pt, "POINT"});
        std::vector<zy_tag_t> out;
        for (const auto& [tag, kind] : made) {
            EXPECT_NE(NULL_TAG, tag) << prefix << kind;
            EXPECT_EQ(0, ZY_OBJ_set_name(tag, (prefix + kind).c_str())) << prefix << kind;
            out.push_back(tag);
        }
        return out;
    }
    // The names the work part's live objects carry.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (tag_t t : OM_ask_part_objects(part_))
            if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t); o && !o->Name().empty()) out.insert(o->Name());
        return out;
    }
    static std::set<std::string> starting(const std::set<std::string>& all, const std::string& prefix) {
        std::set<std::string> out;
        for (const std::string& n : all)
            if (n.rfind(prefix, 0) == 0) out.insert(n);
        return out;
    }
    static bool alive(zy_tag_t t) { return TAG_ask_pointer_of_tag(t) != nullptr; }
    static bool retained(zy_tag_t annotation) {
        bool r = false;
        EXPECT_EQ(0, ZY_DRF_is_annotation_retained(annotation, &r));
        return r;
    }

    zy_tag_t body_ = NULL_TAG, edge_ = NULL_TAG, feature_ = NULL_TAG;
};

// The member view TOP goes through ZY_VIEW_delete; FRONT, on the same
// sheet, keeps its own; the dimension of FRONT to a curve of TOP is
// retained (the part's default) or deleted (switch 1).
TEST_F(DrawViewDeleteTest, AMemberViewTakesWhatLiesOnIt) {
    const zy_tag_t sheet1 = drawing("SHEET1");
    const zy_tag_t top = member(sheet1, "TOP", 150, 200);
    const zy_tag_t front = member(sheet1, "FRONT", 150, 80);
    const std::vector<zy_tag_t> going = populate(top, "TOP_");
    const std::vector<zy_tag_t> staying = populate(front, "FRONT_");
    const zy_tag_t between = dimension(straight_curve(front), front, straight_curve(top), top);
    ASSERT_EQ(0, ZY_OBJ_set_name(between, "BETWEEN"));
    const std::set<std::string> before = names();
    ASSERT_EQ(9u, starting(before, "TOP_").size());
    for (int state : {0, 1}) {
        SCOPED_TRACE(state);
        ASSERT_EQ(0, ZY_DRF_set_retained_state(state));
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
        int reason = -1;
        ZY_VIEW_delete(top, &reason);
        ASSERT_EQ(0, reason);
        EXPECT_FALSE(alive(top));
        for (zy_tag_t t : going) EXPECT_FALSE(alive(t)) << t;
        for (zy_tag_t t : staying) EXPECT_TRUE(alive(t)) << t;
        if (state == 0) {
            ASSERT_TRUE(alive(between));
            EXPECT_TRUE(retained(between)) << "it lost an end: kept, retained";
        } else {
            EXPECT_FALSE(alive(between)) << "it lost an end: deleted, as the switch says";
        }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(before, names()) << "one undo brings everything back";
        for (zy_tag_t t : going) EXPECT_TRUE(alive(t)) << t;
        EXPECT_FALSE(retained(between));
        EXPECT_EQ(top, VDE_ask_owning_view(going.back())) << "its point is the view's again";
    }
    ASSERT_EQ(0, ZY_DRF_set_retained_state(0));
    int reason = -1;
    ZY_VIEW_delete(top, &reason);
    ASSERT_EQ(0, reason);
    ASSERT_NE(NULL_TAG, reopen());
    const std::set<std::string> after = names();
    EXPECT_TRUE(starting(after, "TOP_").empty()) << *starting(after, "TOP_").begin();
    EXPECT_EQ(starting(before, "FRONT_"), starting(after, "FRONT_"));
    EXPECT_EQ(1u, after.count("BETWEEN"));
}

// A deleted drawing takes what lies on its sheet and member view, the
// drafting points, tolerancing instances and view curves among them;
// another drawing's stay.  The same through the object deleter.
TEST_F(DrawViewDeleteTest, ADrawingTakesWhatLiesOnItsViews) {
    const zy_tag_t gone = drawing("SHEET1");
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(gone, &sheet));
    const zy_tag_t top = member(gone, "TOP", 150, 200);
    std::vector<zy_tag_t> going = populate(top, "TOP_");
    for (zy_tag_t t : populate(sheet, "SHEET_")) going.push_back(t);
    going.insert(going.end(), {top, sheet, gone});
    const zy_tag_t kept = drawing("SHEET2");  // shown from now on
    const std::vector<zy_tag_t> staying = populate(member(kept, "FRONT", 150, 80), "FRONT_");
    const std::set<std::string> before = names();
    const struct {
        const char* how;
        int (*remove)(zy_tag_t);
    } deleters[] = {{"ZY_DRAW_delete_drawing", ZY_DRAW_delete_drawing}, {"ZY_OBJ_delete_object", ZY_OBJ_delete_object}};
    for (const auto& d : deleters) {
        SCOPED_TRACE(d.how);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
        ASSERT_EQ(0, d.remove(gone));
        for (zy_tag_t t : going) EXPECT_FALSE(alive(t)) << t;
        for (zy_tag_t t : staying) EXPECT_TRUE(alive(t)) << t;
        EXPECT_EQ(1405093, ZY_DRAW_delete_drawing(kept)) << "the drawing shown stays";
        EXPECT_EQ(ZY_OBJ_err_cannot_delete, ZY_OBJ_delete_object(kept));
        EXPECT_TRUE(alive(kept));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_EQ(before, names()) << "one undo brings everything back";
        for (zy_tag_t t : going) EXPECT_TRUE(alive(t)) << t;
    }
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    ASSERT_NE(NULL_TAG, reopen());
    const std::set<std::string> after = names();
    EXPECT_TRUE(starting(after, "TOP_").empty());
    EXPECT_TRUE(starting(after, "SHEET_").empty());
    EXPECT_EQ(starting(before, "FRONT_"), starting(after, "FRONT_"));
    for (tag_t t : OM_ask_part_objects_of_class(part_, TRX::DISPLAY::View::ThisClassId())) {
        const TRX::DISPLAY::View* v = VIEW__view_of_tag(t);
        if (v->drawing) { EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(v->drawing)) << v->Name() << " of no drawing"; }
    }
}

// The object deleter takes a member view of the drawing shown with what
// lies on it; the sheet, a model view and a view of a drawing not shown
// are refused with nothing changed.
TEST_F(DrawViewDeleteTest, TheObjectDeleterTakesAMemberViewOfTheDrawingShown) {
    const zy_tag_t other = drawing("SHEET1");
    const zy_tag_t elsewhere = member(other, "FRONT", 150, 80);
    const zy_tag_t shown = drawing("SHEET2");
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(shown, &sheet));
    const zy_tag_t top = member(shown, "TOP", 150, 200);
    const std::vector<zy_tag_t> going = populate(top, "TOP_");
    const std::set<std::string> before = names();
    for (zy_tag_t refused : {sheet, view("TOP"), elsewhere}) {
        EXPECT_EQ(ZY_OBJ_err_cannot_delete, ZY_OBJ_delete_object(refused)) << refused;
        EXPECT_TRUE(alive(refused));
    }
    EXPECT_EQ(before, names());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(top));
    EXPECT_FALSE(alive(top));
    for (zy_tag_t t : going) EXPECT_FALSE(alive(t)) << t;
    EXPECT_TRUE(alive(elsewhere));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(before, names()) << "one undo brings everything back";
    EXPECT_TRUE(alive(top));
}

}  // namespace

}  // namespace zyt_draw_view_delete_test
