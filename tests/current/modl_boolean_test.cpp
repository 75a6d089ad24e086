// Booleans of bodies and boolean features: volumes of the results against
// their analytic values, the result bodies of a split and of a subtract
// that leaves nothing, kept copies, imported tools, edits and replacements
// rebuilt by the update, save and reopen, undo, and the refusals that
// leave the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/assy/assy.h"
#include "host/kernel/kernel.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "zy_util.h"

namespace zyt_modl_boolean_test {

class BooleanTest : public FeaturePartTest {
protected:
    // The volume of a body's solid; 0 for a body without one.
    double volume(zy_tag_t body) {
        if (!ES_solid_ask_brakken_tag(body)) return 0;
        return KN::volume(FEAT_ask_body_shape(body));
    }
    zy_tag_t box(double x, double y, double z, const char* l, const char* w, const char* h) {
        return body_of(block(l, w, h, x, y, z));
    }
    // A cylinder along Z from (x, y, z).
    zy_tag_t cylinder(double x, double y, double z, const char* height, const char* diameter) {
        double origin[3] = {x, y, z}, dir[3] = {0, 0, 1};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>(height),
                                             const_cast<char*>(diameter), dir, &f));
        return body_of(f);
    }
    std::vector<zy_tag_t> features() { return objects_of_type(205); }
    // The part's boolean features, in creation order.
    std::vector<zy_tag_t> booleans() {
        std::vector<zy_tag_t> out;
        for (zy_tag_t t : features())
            if (CM_ask_object_of_eid(t)->type == "BOOLEAN") out.push_back(t);
        return out;
    }
    size_t mark_count() {
        int n = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(ZY_UNDO_visible, &n));
        return size_t(n);
    }
};

TEST_F(BooleanTest, PlainBooleansGiveTheAnalyticVolumes) {
    // Two 10-cubes overlapping by half along X.
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), b = box(5, 0, 0, "10", "10", "10");
    ASSERT_EQ(0, ZY_MODL_unite_bodies(a, b));
    EXPECT_NEAR(1500, volume(a), 1e-6);
    EXPECT_EQ(0, ES_solid_ask_brakken_tag(b));  // consumed by the feature

    zy_tag_t c = box(0, 20, 0, "10", "10", "10"), d = box(5, 20, 0, "10", "10", "10");
    int count = -1;
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_intersect_bodies(c, d, &count, &out));
    ASSERT_EQ(1, count);
    EXPECT_EQ(c, out[0]);
    EXPECT_NEAR(500, volume(c), 1e-6);
    ZY_free(out);

    // A block minus a through cylinder of diameter 4.
    zy_tag_t e = box(0, 40, 0, "10", "10", "10"), hole = cylinder(5, 45, -1, "12", "4");
    ASSERT_EQ(0, ZY_MODL_subtract_bodies(e, hole, &count, &out));
    ASSERT_EQ(1, count);
    EXPECT_NEAR(1000 - M_PI * 4 * 10, volume(e), 1e-6);
    ZY_free(out);
    // Each boolean is a feature of the target's history.
    ASSERT_EQ(3u, booleans().size());
    zy_tag_t f = booleans().back();
    zy_tag_t target = NULL_TAG, tool = NULL_TAG;
    int operation = -1;
    bool keep_target = true, keep_tool = true;
    ASSERT_EQ(0, ZY_MODL_ask_boolean_with_retained_options(f, &operation, &target, &tool, &keep_target, &keep_tool));
    EXPECT_EQ(2, operation);
    EXPECT_EQ(e, target);
    EXPECT_EQ(hole, tool);
    EXPECT_FALSE(keep_target);
    EXPECT_FALSE(keep_tool);
}

TEST_F(BooleanTest, ResultBodiesOfASplitAndOfNothingLeft) {
    // A 30-long bar cut in two by a slab across its middle.
    zy_tag_t bar = box(0, 0, 0, "30", "4", "4"), slab = box(10, -1, -1, "10", "6", "6");
    int count = -1;
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies(bar, slab, &count, &out));
    ASSERT_EQ(2, count);
    EXPECT_EQ(bar, out[0]);  // the target first
    EXPECT_NE(bar, out[1]);
    EXPECT_NEAR(160, volume(out[0]), 1e-6);
    EXPECT_NEAR(160, volume(out[1]), 1e-6);
    ZY_free(out);

    // A tool that swallows the target: no body left, an empty array all the same.
    zy_tag_t small = box(50, 0, 0, "2", "2", "2"), big = box(49, -1, -1, "4", "4", "4");
    out = nullptr;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies(small, big, &count, &out));
    EXPECT_EQ(0, count);
    ASSERT_NE(nullptr, out);
    EXPECT_TRUE(SM_is_host_block(out));
    ZY_free(out);
    EXPECT_EQ(0, volume(small));
    // The update keeps it so.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, volume(small));
    EXPECT_NEAR(160, volume(bar), 1e-6);
}

TEST_F(BooleanTest, RetainedOptionsKeepCopies) {
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), tool = cylinder(5, 5, -1, "12", "4");
    const size_t bodies_before = objects_of_type(70, 0).size();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies_with_retained_options(a, tool, true, true, &f));
    ASSERT_NE(NULL_TAG, f);
    const double cut = 1000 - M_PI * 4 * 10;
    EXPECT_NEAR(cut, volume(a), 1e-6);
    EXPECT_NEAR(M_PI * 4 * 12, volume(tool), 1e-6);  // the tool is kept
    // The copy of the target is a new body of the target as it was.
    std::vector<zy_tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(bodies_before + 1, bodies.size());
    EXPECT_NEAR(1000, volume(bodies.back()), 1e-6);

    int operation = 0;
    zy_tag_t target = NULL_TAG, first = NULL_TAG;
    bool keep_target = false, keep_tool = false;
    ASSERT_EQ(0, ZY_MODL_ask_boolean_with_retained_options(f, &operation, &target, &first, &keep_target, &keep_tool));
    EXPECT_EQ(2, operation);
    EXPECT_EQ(a, target);
    EXPECT_EQ(tool, first);
    EXPECT_TRUE(keep_target);
    EXPECT_TRUE(keep_tool);

    // Kept as they are through save and reopen and an update.
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    std::vector<zy_tag_t> again = booleans();
    ASSERT_EQ(1u, again.size());
    ASSERT_EQ(0, ZY_MODL_ask_boolean_with_retained_options(again.back(), &operation, &target, &first, &keep_target,
                                                           &keep_tool));
    EXPECT_TRUE(keep_target);
    EXPECT_TRUE(keep_tool);
    EXPECT_NEAR(cut, volume(target), 1e-6);
    EXPECT_NEAR(M_PI * 4 * 12, volume(first), 1e-6);
}

TEST_F(BooleanTest, ReplacedBodiesAreBuiltByTheUpdate) {
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), thin = cylinder(5, 5, -1, "12", "2");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies_with_retained_options(a, thin, false, false, &f));
    EXPECT_NEAR(1000 - M_PI * 10, volume(a), 1e-6);
    // A tool made after the boolean: the boolean moves after it.
    zy_tag_t thick = cylinder(5, 5, -1, "12", "6");
    ASSERT_EQ(0, ZY_MODL_replace_boolean_body(f, 1, thick));
    EXPECT_GT(CM_ask_object_of_eid(f)->time_stamp, FEAT_ask_creator(thick)->time_stamp);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1000 - M_PI * 9 * 10, volume(a), 1e-6);
    EXPECT_NEAR(M_PI * 12, volume(thin), 1e-6);  // given back
    EXPECT_EQ(0, volume(thick));                 // consumed now

    // The nested features: those of the tool body.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_nested_frecs(f, &list));
    std::vector<zy_tag_t> nested = take_list(list);
    ASSERT_EQ(1u, nested.size());
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(nested[0], &body));
    EXPECT_EQ(thick, body);

    // The edit: the thin tool back.
    ASSERT_EQ(0, ZY_MODL_edit_boolean_with_retained_options(f, NULL_TAG, thin));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1000 - M_PI * 10, volume(a), 1e-6);
    EXPECT_NEAR(M_PI * 9 * 12, volume(thick), 1e-6);
    // Nothing to change: 0 at once.
    EXPECT_EQ(0, ZY_MODL_edit_boolean_with_retained_options(f, NULL_TAG, NULL_TAG));
    // A new target made after the feature: the first target is given back.
    zy_tag_t other = box(0, 0, 0, "10", "10", "5");
    ASSERT_EQ(0, ZY_MODL_edit_boolean_with_retained_options(f, other, NULL_TAG));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1000, volume(a), 1e-6);
    EXPECT_NEAR(500 - M_PI * 5, volume(other), 1e-6);
}

TEST_F(BooleanTest, AnImportedBodyIsATool) {
    const std::string file = path("tool.xml");
    std::ofstream(file) << "<verdex version=\"1\"><block corner=\"2 2 -1\" size=\"2 2 12\"/></verdex>\n";
    zy_tag_t a = box(0, 0, 0, "10", "10", "10");
    int count = 0;
    int* values = nullptr;
    ASSERT_EQ(0, ZY_PART_import_verdex(file.c_str(), &count, &values));
    ZY_free(values);
    std::vector<zy_tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(2u, bodies.size());
    const zy_tag_t imported = bodies.back();
    EXPECT_EQ(nullptr, FEAT_ask_creator(imported));
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies(a, imported, &count, &out));
    ZY_free(out);
    EXPECT_NEAR(1000 - 40, volume(a), 1e-6);
    // It now has a feature of its stored solid, which the update rebuilds.
    ASSERT_NE(nullptr, FEAT_ask_creator(imported));
    EXPECT_EQ("BREP", FEAT_ask_creator(imported)->type);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    bodies = objects_of_type(70, 0);
    ASSERT_EQ(2u, bodies.size());
    EXPECT_NEAR(1000 - 40, volume(bodies.front()), 1e-6);
}

TEST_F(BooleanTest, UndoTakesTheBooleanBack) {
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), b = box(5, 0, 0, "10", "10", "10");
    const size_t features_before = features().size(), marks = mark_count();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_operations(a, b, 1));
    EXPECT_NEAR(1500, volume(a), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(1000, volume(a), 1e-6);
    EXPECT_NEAR(1000, volume(b), 1e-6);
    EXPECT_EQ(features_before, features().size());
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    EXPECT_EQ(marks, mark_count());
}

TEST_F(BooleanTest, RefusalsChangeNothing) {
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), b = box(5, 0, 0, "10", "10", "10");
    zy_tag_t far_away = box(100, 0, 0, "1", "1", "1");
    const zy_tag_t sheet = HOST_TEST_create_bsurface_sheet(part_, {0, 0, 5, 10, 0, 5, 0, 10, 5, 10, 10, 5}, true);
    ASSERT_NE(NULL_TAG, sheet);
    zy_tag_t dead = box(0, 50, 0, "1", "1", "1");
    zy_list_p_t doomed = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&doomed));
    ASSERT_EQ(0, ZY_MODL_put_list_item(doomed, FEAT_ask_creator(dead)->Tag()));
    ASSERT_EQ(0, ZY_MODL_delete_feature(doomed));
    ZY_MODL_delete_list(&doomed);
    const zy_tag_t a_face = faces(a).front();
    zy_tag_t consumed_by = box(0, 0, 20, "10", "10", "10");
    zy_tag_t eaten = box(0, 0, 25, "10", "10", "10");
    ASSERT_EQ(0, ZY_MODL_unite_bodies(consumed_by, eaten));

    const size_t objects = OM_ask_part_objects(part_).size(), marks = mark_count();
    struct Case {
        const char* what;
        int (*call)(zy_tag_t, zy_tag_t);
        zy_tag_t target, tool;
        int code;
    };
    auto unite = [](zy_tag_t t, zy_tag_t u) { return ZY_MODL_unite_bodies(t, u); };
    auto subtract = [](zy_tag_t t, zy_tag_t u) {
        int n = 0;
        zy_tag_t* out = nullptr;
        int rc = ZY_MODL_subtract_bodies(t, u, &n, &out);
        ZY_free(out);
        return rc;
    };
    auto by_code = [](zy_tag_t t, zy_tag_t u) { return ZY_MODL_operations(t, u, 7); };
    auto retained = [](zy_tag_t t, zy_tag_t u) {
        zy_tag_t f = NULL_TAG;
        return ZY_MODL_unite_bodies_with_retained_options(t, u, true, true, &f);
    };
    const Case cases[] = {
        {"a dead target", unite, dead, b, 875027},
        {"a null tool", unite, a, NULL_TAG, 875027},
        {"a face as target", unite, a_face, b, 875032},
        {"a face as tool", subtract, a, a_face, 875032},
        {"a sheet target in a unite", unite, sheet, a, 875388},
        {"a sheet tool in a unite", unite, a, sheet, 875388},
        {"a body with itself", unite, a, a, 875283},
        {"a tool consumed already", subtract, a, eaten, 875283},
        {"a tool apart", subtract, a, far_away, -1},
        {"an operation code out of range", by_code, a, b, 1105006},
        {"a dead tool by code", by_code, a, dead, 875027},
        {"a sheet kept in a unite", retained, a, sheet, 875388},
    };
    for (const Case& c : cases) {
        const int rc = c.call(c.target, c.tool);
        if (c.code == -1)
            EXPECT_NE(0, rc) << c.what;
        else
            EXPECT_EQ(c.code, rc) << c.what;
        EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << c.what;
        EXPECT_EQ(marks, mark_count()) << c.what;
        EXPECT_NEAR(1000, volume(a), 1e-6) << c.what;
        EXPECT_NEAR(1000, volume(b), 1e-6) << c.what;
    }
}

TEST_F(BooleanTest, FeatureInquiriesAndEditsRefuseWhatIsNoBoolean) {
    zy_tag_t a = box(0, 0, 0, "10", "10", "10"), b = box(5, 0, 0, "10", "10", "10");
    zy_tag_t c = box(30, 0, 0, "10", "10", "10");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_unite_bodies_with_retained_options(a, b, false, false, &f));
    const zy_tag_t block_feature = FEAT_ask_creator(a)->Tag();
    int operation = 0;
    zy_tag_t t = NULL_TAG, u = NULL_TAG;
    bool k1 = false, k2 = false;
    EXPECT_EQ(875004, ZY_MODL_ask_boolean_with_retained_options(block_feature, &operation, &t, &u, &k1, &k2));
    EXPECT_EQ(875233, ZY_MODL_ask_boolean_with_retained_options(NULL_TAG, &operation, &t, &u, &k1, &k2));
    EXPECT_EQ(1105005, ZY_MODL_ask_boolean_with_retained_options(f, nullptr, &t, &u, &k1, &k2));
    EXPECT_EQ(875004, ZY_MODL_edit_boolean_with_retained_options(block_feature, c, NULL_TAG));
    EXPECT_EQ(1105004, ZY_MODL_replace_boolean_body(block_feature, 0, c));
    EXPECT_EQ(875027, ZY_MODL_replace_boolean_body(f, 0, NULL_TAG));
    EXPECT_EQ(875304, ZY_MODL_replace_boolean_body(f, 1, a));  // its own target
    // The edit refuses its own target as a new tool.
    EXPECT_EQ(875283, ZY_MODL_edit_boolean_with_retained_options(f, NULL_TAG, a));
    EXPECT_EQ(875008, ZY_MODL_active_part(b, 0));  // consumed: no solid
    EXPECT_EQ(0, ZY_MODL_active_part(c, 1));
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_nested_frecs(block_feature, &list));
    EXPECT_TRUE(take_list(list).empty());
    EXPECT_EQ(1105005, ZY_MODL_ask_nested_frecs(f, nullptr));
    ASSERT_EQ(0, ZY_MODL_ask_boolean_with_retained_options(f, &operation, &t, &u, &k1, &k2));
    EXPECT_EQ(1, operation);
    EXPECT_EQ(a, t);
    EXPECT_EQ(b, u);
}

// A tool of another part: a pin part placed as a component of the work
// part, whose occurrence is subtracted from the work part's own block.
class BooleanComponentTest : public PartDirTest {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
};

TEST_F(BooleanComponentTest, AToolOfAnotherPartIsCopiedIn) {
    zy_tag_t pin = NULL_TAG, top = NULL_TAG, f = NULL_TAG, pin_body = NULL_TAG, block = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("pin.prt").c_str(), ZY_PART_METRIC, &pin));
    double origin[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("20"), const_cast<char*>("4"), dir, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &pin_body));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("20"), const_cast<char*>("20"), const_cast<char*>("2")};
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &block));
    zy_tag_t inst = NULL_TAG;
    ZY_PART_load_status_s ls;
    const double at[3] = {10, 10, -5}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("pin.prt").c_str(), "", "PIN", at, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occ =
        ZY_ASSEM_find_occurrence(ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst), pin_body);
    ASSERT_NE(NULL_TAG, occ);

    EXPECT_EQ(875027, ZY_MODL_unite_bodies(block, occ));  // a unite takes no tool of another part
    int count = 0;
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_MODL_subtract_bodies(block, occ, &count, &out));
    ASSERT_EQ(1, count);
    EXPECT_EQ(block, out[0]);
    ZY_free(out);
    // The whole hole where the pin sits (at the pin part's own origin it
    // would be a quarter); the pin's own part keeps its pin.
    EXPECT_NEAR(800 - M_PI * 4 * 2, KN::volume(FEAT_ask_body_shape(block)), 1e-6);
    EXPECT_NEAR(M_PI * 4 * 20, KN::volume(FEAT_ask_body_shape(pin_body)), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(800 - M_PI * 4 * 2, KN::volume(FEAT_ask_body_shape(block)), 1e-6);
}

}  // namespace zyt_modl_boolean_test
