// Pulled tolerances: a leaf part's hole with a position frame to datum A
// and a size tolerance, pulled into an assembly of two instances of it.
// The child carries the source's frames, datums (pulled along) and
// tolerances, is pulled and names its component; the view check comes
// before the tolerance is looked at; an instance seen twice pulls into the
// work part's occurrence; after a component edit the update copies it
// again (an unloaded component only while the load flag is set); breaking
// keeps the child and stops the following; everything undone and
// reopened; the index checks and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/part/part_store.h"
#include "host/testing.h"
#include "host/tol/tol_pull.h"
#include "part_fixture.h"
#include "topology.h"
#include "view_support.h"
#include "zy_assem.h"
#include "zy_gdt.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_gdt_pull_test {

namespace {

constexpr int kPosition = 9;

class GdtPullTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("leaf.prt").c_str(), ZY_PART_METRIC, &leaf_));
        make_leaf_tolerances();
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_[0] = add(top_, "leaf.prt", "A", 0);
        inst_[1] = add(top_, "leaf.prt", "B", 200);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    // A 100 x 50 x 20 block with a hole of 10 at (50, 25); datum A on a
    // plane, the hole with a position frame 0.1 at MMC to A and a size
    // tolerance.
    void make_leaf_tolerances() {
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
        zy_tag_t blk = NULL_TAG, cyl = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &blk));
        zy_tag_t body = body_of(blk);
        double origin[3] = {50, 25, -1}, dir[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("22"),
                                             const_cast<char*>("10"), dir, &cyl));
        zy_tag_t plane = NULL_TAG;
        for (zy_tag_t f : faces(body)) {
            int type = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
            if (type == 22 && plane == NULL_TAG) plane = f;
            if (type == 16) hole_face_ = f;
        }
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &plane;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("A"), 1, false};
        ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum_));
        ZY_GDT_tolerance_zone_s zone{};
        zone.value = 0.1;
        zone.decimal_places = 3;
        zone.material_modifier = 0;
        ZY_GDT_datum_ref_s ref{datum_, nullptr, 0};
        ZY_GDT_fcf_frame_s frame{};
        frame.zone = &zone;
        frame.primary = &ref;
        ZY_GDT_fcf_parms_s fcf{kPosition, 1, &frame};
        ZY_GDT_feature_parms_s hp{};
        hp.feature_type = ZY_GDT_HOLE_FEATURE;
        hp.num_faces = 1;
        hp.faces = &hole_face_;
        ASSERT_EQ(0, ZY_GDT_create_fcf(&hp, &fcf, &hole_, &fcf_));
        ZY_GDT_size_tolerance_parms_s s{};
        s.first_value = 0.05;
        s.first_decimal_places = 3;
        s.second_value = -0.02;
        s.second_decimal_places = 3;
        s.tol_format = 1;
        s.decimal_places = 3;
        ASSERT_EQ(0, ZY_GDT_add_size_tolerance(hole_, &s));
    }
    zy_tag_t add(zy_tag_t parent, const char* file, const char* name, double x) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        const double origin[3] = {x, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, csys, 1, &inst, &ls));
        if (ls.file_names) ZY_free_string_array(ls.n_parts, ls.file_names);
        if (ls.statuses) ZY_free(ls.statuses);
        return inst;
    }
    static std::vector<std::string> callouts(zy_tag_t object) {
        int n = 0;
        ZY_GDT_callout_string_s* list = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_callout_strings(object, &n, &list));
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            out.emplace_back(list[i].string);
            ZY_GDT_free(ZY_GDT_CALLOUT_STRING_RECORD, &list[i]);
        }
        ZY_free(list);
        return out;
    }
    static bool pulled(zy_tag_t feature) {
        bool yes = false;
        EXPECT_EQ(0, ZY_GDT_is_pulled_tolerance(feature, &yes));
        return yes;
    }
    static zy_tag_t first_fcf(zy_tag_t feature) {
        int n = 0;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_fcf_tags(feature, &n, &list));
        const zy_tag_t out = n > 0 ? list[0] : NULL_TAG;
        ZY_free(list);
        return out;
    }
    zy_tag_t occurrence(int i) const { return ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_[i]); }
    zy_tag_t pull(int i) {
        zy_tag_t child = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_pull_tolerance(hole_, inst_[i], &child, true));
        return child;
    }
    // The source's zone value becomes `value` (in the leaf as work part).
    void edit_source(double value) {
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(leaf_));
        ZY_GDT_tolerance_zone_s* zone = nullptr;
        ZY_GDT_modifier_data_s* mods = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_tolerance_zone(fcf_, 1, &zone, &mods));
        zone->value = value;
        ASSERT_EQ(0, ZY_GDT_set_tolerance_zones(fcf_, 1, zone, mods));
        ZY_free(zone);
        if (mods) ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, mods);
        ZY_free(mods);
        ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    }
    zy_tag_t leaf_ = NULL_TAG, top_ = NULL_TAG, inst_[2] = {};
    zy_tag_t hole_face_ = NULL_TAG, datum_ = NULL_TAG, hole_ = NULL_TAG, fcf_ = NULL_TAG;
};

}  // namespace

TEST_F(GdtPullTest, TheChildCarriesFramesDatumsAndSizeAndNamesItsComponent) {
    const zy_tag_t child = pull(1);
    ASSERT_NE(NULL_TAG, child);
    EXPECT_TRUE(pulled(child));
    EXPECT_FALSE(pulled(hole_));
    EXPECT_EQ(callouts(hole_), callouts(child));
    EXPECT_EQ((std::vector<std::string>{"<&70>POSITION<+>0.100<#M><+>A<&90>", "<#D>10.000 +0.050/-0.020"}),
              callouts(child));
    // The frame names datum A of the assembly: the datum feature pulled along.
    const zy_tag_t child_fcf = first_fcf(child);
    int n = 0;
    ZY_GDT_datum_ref_s** refs = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_datum_references(child_fcf, 1, &n, &refs));
    ASSERT_EQ(1, n);
    const zy_tag_t child_datum = refs[0]->datum;
    ZY_GDT_free(ZY_GDT_DATUM_REF_RECORD, refs[0]);
    ZY_free(refs[0]);
    ZY_free(refs);
    EXPECT_NE(datum_, child_datum);
    zy_tag_t datum_feature = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(child_datum, &datum_feature));
    EXPECT_TRUE(pulled(datum_feature));
    // Its component, through the frame or the feature; the source's index.
    zy_tag_t component = NULL_TAG;
    for (zy_tag_t object : {child, child_fcf}) {
        ASSERT_EQ(0, ZY_GDT_ask_pulled_tolerance_component(object, &component));
        EXPECT_EQ(occurrence(1), component);
    }
    int index = 0, source_index = 0;
    ASSERT_EQ(0, ZY_GDT_ask_component_tolerance_index(child, &index));
    ASSERT_EQ(0, ZY_GDT_ask_component_tolerance_index(child_fcf, &source_index));
    EXPECT_EQ(index, source_index);
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_index(hole_, &source_index));
    EXPECT_EQ(source_index, index);
    // The child stands on the occurrence's face.
    int num_faces = 0;
    zy_tag_t* on = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_faces(child, &num_faces, &on));
    ASSERT_EQ(1, num_faces);
    EXPECT_EQ(ZY_ASSEM_find_occurrence(occurrence(1), hole_face_), on[0]);
    ZY_free(on);
    // Pulled again: the same child; through the other instance another one.
    EXPECT_EQ(child, pull(1));
    const zy_tag_t other = pull(0);
    EXPECT_NE(child, other);
    ASSERT_EQ(0, ZY_GDT_ask_pulled_tolerance_component(other, &component));
    EXPECT_EQ(occurrence(0), component);
    // The checks of the index inquiries.
    EXPECT_EQ(1830051, ZY_GDT_ask_component_tolerance_index(hole_, &index));
    EXPECT_EQ(1830051, ZY_GDT_ask_pulled_tolerance_component(fcf_, &component));
    EXPECT_EQ(NULL_TAG, component);
    EXPECT_EQ(1830035, ZY_GDT_ask_pulled_tolerance_component(hole_face_, &component));
    EXPECT_EQ(1830035, ZY_GDT_ask_component_tolerance_index(hole_face_, &index));
    EXPECT_EQ(1830034, ZY_GDT_ask_component_tolerance_index(datum_feature, &index));
}

TEST_F(GdtPullTest, RefusalsComeInOrderAndLeaveNothing) {
    zy_tag_t child = 7;
    // No occurrence of the instance in the work part.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(leaf_));
    EXPECT_EQ(1830030, ZY_GDT_pull_tolerance(hole_, inst_[0], &child, false));
    EXPECT_EQ(NULL_TAG, child);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    EXPECT_EQ(1830030, ZY_GDT_pull_tolerance(hole_, hole_face_, &child, false));
    EXPECT_EQ(1830002, ZY_GDT_pull_tolerance(hole_face_, inst_[0], &child, false));
    EXPECT_EQ(1105006, ZY_GDT_pull_tolerance(hole_, inst_[0], nullptr, false));
    // The view check: a drawing sheet as the work view refuses before the
    // tolerance is looked at; without the check the sheet is not read.
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
    ASSERT_EQ(10, VIEW_ask_type(DSS_VIEW_ask_work_view()));
    const size_t objects = HOST_TEST_part_objects(top_).size();
    EXPECT_EQ(1830032, ZY_GDT_pull_tolerance(hole_face_, inst_[0], &child, true));
    EXPECT_EQ(1830032, ZY_GDT_pull_tolerance(hole_, inst_[0], &child, true));
    EXPECT_EQ(NULL_TAG, child);
    EXPECT_EQ(objects, HOST_TEST_part_objects(top_).size());
    // A pull is undone with the model: the child and its datum feature go.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before pull", &mark));
    ASSERT_EQ(0, ZY_GDT_pull_tolerance(hole_, inst_[0], &child, false));
    EXPECT_NE(NULL_TAG, child);
    EXPECT_GT(HOST_TEST_part_objects(top_).size(), objects);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(objects, HOST_TEST_part_objects(top_).size());
    ASSERT_EQ(0, ZY_GDT_pull_tolerance(hole_, inst_[0], &child, false));
    EXPECT_NE(NULL_TAG, child);
    // Breaking: the second argument first, then the object.
    EXPECT_EQ(1105005, ZY_GDT_break_relationship(child, 1));
    EXPECT_TRUE(pulled(child));
    EXPECT_EQ(1830002, ZY_GDT_break_relationship(hole_face_, 0));
    bool flag = true;
    EXPECT_EQ(1105004, ZY_GDT_ask_load_component_flag(nullptr));
    ASSERT_EQ(0, ZY_GDT_ask_load_component_flag(&flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(1830002, ZY_GDT_is_pulled_tolerance(hole_face_, &flag));
}

TEST_F(GdtPullTest, AnInstanceSeenTwicePullsIntoTheWorkPartsOccurrence) {
    // sub holds the leaf once; top holds sub twice, so the leaf's instance in
    // sub has an occurrence in sub's own tree and two in top's.
    zy_tag_t sub = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &sub));
    const zy_tag_t in_sub = add(sub, "leaf.prt", "LEAF", 0);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(top_));
    add(top_, "sub.prt", "S1", 0);
    add(top_, "sub.prt", "S2", 0);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(sub));
    zy_tag_t child = NULL_TAG, component = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_pull_tolerance(hole_, in_sub, &child, false));
    ASSERT_NE(NULL_TAG, child);
    ASSERT_EQ(0, ZY_GDT_ask_pulled_tolerance_component(child, &component));
    EXPECT_EQ(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(sub), in_sub), component);
    zy_tag_t owner = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_ask_owning_part(child, &owner));
    EXPECT_EQ(sub, owner);
    // With the top as work part the same instance pulls into one of its two.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    zy_tag_t in_top = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_pull_tolerance(hole_, in_sub, &in_top, false));
    ASSERT_EQ(0, ZY_OBJ_ask_owning_part(in_top, &owner));
    EXPECT_EQ(top_, owner);
    ASSERT_EQ(0, ZY_GDT_ask_pulled_tolerance_component(in_top, &component));
    EXPECT_EQ(in_sub, ZY_ASSEM_ask_inst_of_part_occ(component));
    ASSERT_EQ(0, ZY_OBJ_ask_owning_part(component, &owner));
    EXPECT_EQ(top_, owner);
}

TEST_F(GdtPullTest, TheChildFollowsAnEditAtTheUpdateUntilBroken) {
    const zy_tag_t child = pull(0);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before edit", &mark));
    edit_source(0.25);
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", callouts(child)[0]);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ("<&70>POSITION<+>0.250<#M><+>A<&90>", callouts(child)[0]);
    // Undone with the model.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", callouts(child)[0]);
    // Broken: the child stays as it is (undone with the model).
    ZY_UNDO_mark_t before_break = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before break", &before_break));
    ASSERT_EQ(0, ZY_GDT_break_relationship(child, 0));
    EXPECT_FALSE(pulled(child));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(before_break, nullptr));
    EXPECT_TRUE(pulled(child));
    ASSERT_EQ(0, ZY_GDT_break_relationship(child, 0));
    EXPECT_FALSE(pulled(child));
    edit_source(0.3);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", callouts(child)[0]);
    zy_tag_t component = NULL_TAG;
    EXPECT_EQ(1830051, ZY_GDT_ask_pulled_tolerance_component(child, &component));
    // It keeps its faces; pulling again makes a new child.
    int num_faces = 0;
    zy_tag_t* on = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_faces(child, &num_faces, &on));
    EXPECT_EQ(1, num_faces);
    ZY_free(on);
    const zy_tag_t again = pull(0);
    EXPECT_NE(child, again);
    EXPECT_EQ("<&70>POSITION<+>0.300<#M><+>A<&90>", callouts(again)[0]);
}

TEST_F(GdtPullTest, AnUnloadedComponentIsLoadedOnlyWithTheFlagAndLinksAreReopened) {
    pull(0);
    ASSERT_EQ(0, save_all_and_close());
    ZY_PART_load_status_s ls{};
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    ZY_PART_free_load_status(&ls);
    top_ = top;
    // The child and its link came back with the part.
    zy_tag_t child = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(top_)) {
        bool yes = false;
        if (ZY_GDT_is_tolerance_feature(t) && ZY_GDT_is_pulled_tolerance(t, &yes) == 0 && yes && first_fcf(t)) child = t;
    }
    ASSERT_NE(NULL_TAG, child);
    zy_tag_t component = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_pulled_tolerance_component(child, &component));
    EXPECT_EQ(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), ZY_ASSEM_ask_inst_of_part_occ(component)),
              component);
    // The component edited and saved, then unloaded.
    leaf_ = ZY_PART_ask_part_tag(path("leaf.prt").c_str());
    ASSERT_NE(NULL_TAG, leaf_);
    for (uint32_t t : HOST_TEST_part_objects(leaf_)) {
        int c = -1;
        if (ZY_GDT_ask_characteristic(t, &c) == 0) fcf_ = t;
    }
    edit_source(0.4);
    int count = 0;
    zy_tag_t* parts = nullptr;
    int* errors = nullptr;
    ASSERT_EQ(0, ZY_PART_save_all(&count, &parts, &errors));
    ZY_free(parts);
    ZY_free(errors);
    ASSERT_EQ(0, ZY_PART_close(leaf_, 0, 2));
    ASSERT_EQ(0, ZY_PART_is_loaded(path("leaf.prt").c_str()));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", callouts(child)[0]);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, ZY_PART_is_loaded(path("leaf.prt").c_str()));
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", callouts(child)[0]);
    ASSERT_EQ(0, ZY_GDT_set_load_component_flag(true));
    bool flag = false;
    ASSERT_EQ(0, ZY_GDT_ask_load_component_flag(&flag));
    EXPECT_TRUE(flag);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NE(0, ZY_PART_is_loaded(path("leaf.prt").c_str()));
    EXPECT_EQ("<&70>POSITION<+>0.400<#M><+>A<&90>", callouts(child)[0]);
}

TEST_F(GdtPullTest, ATolerancesPartWrittenByRelease18IsRefusedFirst) {
    ASSERT_EQ(0, save_all_and_close());
    ASSERT_EQ(0, PART_STORE::WriteHeader(path("leaf.prt"), {{"release", "V18"}}));
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    leaf_ = ZY_PART_ask_part_tag(path("leaf.prt").c_str());
    zy_tag_t source = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(leaf_))
        if (ZY_GDT_is_tolerance_feature(t) && first_fcf(t)) source = t;
    ASSERT_NE(NULL_TAG, source);
    const zy_tag_t inst = OCC_ask_instance_of_name(top_, "A");
    ASSERT_NE(NULL_TAG, inst);
    zy_tag_t child = 7;
    EXPECT_EQ(641003, ZY_GDT_pull_tolerance(source, inst, &child, true));
    EXPECT_EQ(NULL_TAG, child);
    EXPECT_EQ(641003, ZY_GDT_break_relationship(source, 1));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(leaf_));
    EXPECT_EQ(641003, ZY_GDT_set_load_component_flag(true));
    bool flag = true;
    ASSERT_EQ(0, ZY_GDT_ask_load_component_flag(&flag));
    EXPECT_FALSE(flag);
}

}  // namespace zyt_gdt_pull_test
