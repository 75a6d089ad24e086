// Member views of an assembly: the bodies of components drawn where their
// occurrences place them, kept across a move of a component and a reopen;
// components and bodies erased in one view, and drafting components.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/display/vde.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/kernel/projection.h"
#include "host/testing.h"
#include "leaf_assembly_fixture.h"
#include "view_support.h"
#include "zy_draw.h"
#include "zy_view.h"

namespace zyt_draw_assembly_test {

struct SheetBox {
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    int curves = 0;
    void add(const DRAW_sheet_curve_s& c) {
        ++curves;
        for (size_t i = 0; i + 1 < c.points.size(); i += 2)
            for (int k = 0; k < 2; ++k) {
                lo[k] = std::min(lo[k], c.points[i + k]);
                hi[k] = std::max(hi[k], c.points[i + k]);
            }
    }
};

// The top part's sheet: a top view at (200, 150), scale 1, and the front
// view below it.  The two leaf blocks span x 0 to 25 of the assembly, so
// the view's centre is x 12.5.
class DrawAssemblyTest : public LeafAssemblyTest {
protected:
    void SetUp() override {
        LeafAssemblyTest::SetUp();
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET"), &info, &drawing_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {200, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, ES_find_existing_view(top_, "TOP"), ref, &vi, &top_view_));
        double below[2] = {200, 80};
        ASSERT_EQ(0, ZY_DRAW_add_orthographic_view(drawing_, top_view_, ZY_DRAW_PROJECT_BELOW, below, &front_view_));
    }
    // The visible curves of a view, by the body (occurrence) they show.
    std::vector<DRAW_sheet_curve_s> shown(zy_tag_t view, zy_tag_t body, bool visible = true) {
        std::vector<DRAW_sheet_curve_s> out;
        for (DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_))
            if (c.view == view && c.body == body && c.visible == visible) out.push_back(std::move(c));
        return out;
    }
    SheetBox box(zy_tag_t view, zy_tag_t body) {
        SheetBox b;
        for (const DRAW_sheet_curve_s& c : shown(view, body)) b.add(c);
        return b;
    }
    std::set<tag_t> objects(zy_tag_t view, zy_tag_t body) {
        std::set<tag_t> out;
        for (const DRAW_sheet_curve_s& c : shown(view, body)) out.insert(c.object);
        return out;
    }
    zy_tag_t component(int i) {
        return ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_[i]);
    }

    zy_tag_t drawing_ = NULL_TAG, top_view_ = NULL_TAG, front_view_ = NULL_TAG;
};

TEST_F(DrawAssemblyTest, ComponentsAreDrawnWhereTheirOccurrencesPlaceThem) {
    // Seen from above each block is a 10 x 10 square of four visible lines,
    // A at x 0 to 10 and B at 15 to 25 of the assembly.
    const double expect_lo[2] = {200 - 12.5, 200 + 2.5};
    for (int i = 0; i < 2; ++i) {
        SheetBox b = box(top_view_, occ_[i]);
        EXPECT_EQ(4, b.curves) << "component " << i;
        EXPECT_NEAR(expect_lo[i], b.lo[0], 1e-6) << "component " << i;
        EXPECT_NEAR(10, b.hi[0] - b.lo[0], 1e-6);
        EXPECT_NEAR(10, b.hi[1] - b.lo[1], 1e-6);
        SheetBox f = box(front_view_, occ_[i]);
        EXPECT_NEAR(expect_lo[i], f.lo[0], 1e-6) << "the front view, in line";
        EXPECT_NEAR(10, f.hi[1] - f.lo[1], 1e-6);
    }
    for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_))
        EXPECT_TRUE(c.body == occ_[0] || c.body == occ_[1]) << "the top part has no bodies of its own";
    EXPECT_FALSE(DMV_is_view_out_of_date(top_view_));
}

TEST_F(DrawAssemblyTest, AMovedComponentIsDrawnAgainWithItsCurvesKept) {
    std::set<tag_t> a_before = objects(top_view_, occ_[0]), b_before = objects(top_view_, occ_[1]);
    ASSERT_EQ(4u, b_before.size());
    long computed = DRAW_ask_projection_count();
    const double origin[3] = {40, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_[1], origin, csys));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed + 2, DRAW_ask_projection_count()) << "both views of the assembly, once each";
    EXPECT_NEAR(200 - 12.5 + 40, box(top_view_, occ_[1]).lo[0], 1e-6) << "the view's centre stays";
    EXPECT_NEAR(200 - 12.5, box(top_view_, occ_[0]).lo[0], 1e-6);
    EXPECT_EQ(b_before, objects(top_view_, occ_[1])) << "curves of the moved component keep their tags";
    EXPECT_EQ(a_before, objects(top_view_, occ_[0]));

    // Saved and opened again: the stored projection is drawn, nothing is
    // recomputed and the views are current.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    computed = DRAW_ask_projection_count();
    drawing_ = ES_find_named_object(top_, 62, "SHEET");
    ASSERT_NE(NULL_TAG, drawing_);
    int n = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(drawing_, &n, &views));
    ASSERT_EQ(2, n);
    top_view_ = views[0];
    ZY_free(views);
    EXPECT_FALSE(DMV_is_view_out_of_date(top_view_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed, DRAW_ask_projection_count());
    SheetBox all;
    for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_)) {
        if (c.view != top_view_ || !c.visible) continue;
        all.add(c);
        EXPECT_TRUE(ZY_ASSEM_is_occurrence(c.body)) << "each curve names its body's occurrence again";
    }
    EXPECT_EQ(8, all.curves);
    EXPECT_NEAR(200 - 12.5, all.lo[0], 1e-6);
    EXPECT_NEAR(200 - 12.5 + 50, all.hi[0], 1e-6);
}

TEST_F(DrawAssemblyTest, AComponentErasedInOneViewIsDroppedFromThatViewOnly) {
    ASSERT_TRUE(ES_VDE_erase_entire(inst_[0], 1, top_view_, nullptr));
    EXPECT_TRUE(shown(top_view_, occ_[0]).empty()) << "dropped at once";
    EXPECT_TRUE(shown(top_view_, occ_[0], false).empty());
    EXPECT_EQ(4u, shown(front_view_, occ_[0]).size()) << "the other view still shows it";
    EXPECT_EQ(4u, shown(top_view_, occ_[1]).size());

    // The update draws the view again without it; the other view is current.
    long computed = DRAW_ask_projection_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(computed + 1, DRAW_ask_projection_count());
    EXPECT_TRUE(shown(top_view_, occ_[0]).empty());
    EXPECT_EQ(4u, shown(top_view_, occ_[1]).size());

    ASSERT_TRUE(ES_VDE_remove(inst_[0], ES_VDE_kind_all, top_view_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(4u, shown(top_view_, occ_[0]).size()) << "shown again once the erasure is gone";
}

TEST_F(DrawAssemblyTest, ADraftingComponentShowsInItsOwnViewOnly) {
    bool drafting = true;
    ASSERT_EQ(0, ZY_DRAW_is_drafting_component(component(0), &drafting));
    EXPECT_FALSE(drafting);

    // Refused: a model object for a view, a component of no view's part.
    EXPECT_EQ(1, HOST_TEST_make_drafting_component(ES_find_existing_view(top_, "TOP"), component(0)));
    EXPECT_EQ(1, HOST_TEST_make_drafting_component(front_view_, occ_[0]));
    ASSERT_EQ(0, HOST_TEST_make_drafting_component(front_view_, component(0)));

    ASSERT_EQ(0, ZY_DRAW_is_drafting_component(component(0), &drafting));
    EXPECT_TRUE(drafting);
    ASSERT_EQ(0, ZY_DRAW_is_drafting_component(component(1), &drafting));
    EXPECT_FALSE(drafting);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(4u, shown(front_view_, occ_[0]).size());
    EXPECT_TRUE(shown(top_view_, occ_[0]).empty()) << "an object of another view";

    // A body occurrence is not a component.
    drafting = true;
    EXPECT_EQ(1405067, ZY_DRAW_is_drafting_component(occ_[0], &drafting));
    EXPECT_FALSE(drafting);
}

TEST_F(DrawAssemblyTest, ComponentsShowOnlyTheBodiesOfTheirReferenceSets) {
    // The leaf's reference set "FRAME" holds none of its bodies.
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, origin[3] = {0, 0, 0};
    tag_t leaf = OCC_ask_part_of_part_occ(component(0));
    ASSERT_NE(NULL_TAG, ES_create_reference_set2(leaf, "FRAME", ident, origin, false));
    auto visible_curves = [&] {
        int n = 0;
        for (const DRAW_sheet_curve_s& c : DRAW_walk_sheet(drawing_))
            if (c.view == top_view_ && c.visible) ++n;
        return n;
    };
    ASSERT_EQ(8, visible_curves());
    struct Case {
        int component;
        const char* ref_set;
        int curves;
    } cases[] = {{0, "FRAME", 4}, {1, "Empty", 0}, {0, "None", 4}, {1, "None", 8}};
    for (const Case& c : cases) {
        zy_tag_t comp = component(c.component);
        ASSERT_EQ(0, ZY_ASSEM_replace_refset(1, &comp, c.ref_set)) << c.ref_set;
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(c.curves, visible_curves()) << "component " << c.component << " using " << c.ref_set;
    }
}

}  // namespace zyt_draw_assembly_test
