// Walks over the objects of a part, deletion and replacement of objects.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/feat/datum.h"
#include "host/mattex/mattex.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "object_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_fltr.h"
#include "zy_group.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_sf.h"

namespace zyt_obj_cycle_test {

namespace {
constexpr int kPoint = 2, kLine = 3, kArc = 5, kView = 60, kFeature = 205, kSolid = 70, kPartAttr = 11,
              kGroupType = 15;

using Cycle = ObjectTest;

// The walk over everything, less what every new part is given (its views,
// layout and work coordinate system), which the walk gives as well.
std::vector<zy_tag_t> walk_all(zy_tag_t part) {
    std::vector<zy_tag_t> out;
    int steps = 0;
    for (zy_tag_t t = ZY_OBJ_cycle_all(part, NULL_TAG); t != NULL_TAG; t = ZY_OBJ_cycle_all(part, t)) {
        if (!PART_is_furniture(t)) out.push_back(t);
        if (++steps > 1000) break;
    }
    return out;
}

TEST_F(Cycle, AllGivesObjectsThenFeatures) {
    zy_tag_t f1 = make(kFeature), a = make(kLine), f2 = make(kFeature), b = make(kArc);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b, f1, f2}), walk_all(part_));
    EXPECT_EQ(NULL_TAG, ZY_OBJ_cycle_all(NULL_TAG, NULL_TAG));
}

// A part whose walked objects are all features: the walk starts at its first
// feature.  Every part the exports make or open has views that cannot be
// deleted, so the part is made so inside the host (its other objects
// deleted under a mark, which brings them back).  Rows: features only, and
// one other object made and deleted again, which leaves a hole before the
// features.
TEST_F(Cycle, APartOfFeaturesOnlyStartsAtItsFirstFeature) {
    for (bool with_hole : {false, true}) {
        SCOPED_TRACE(with_hole ? "a deleted object before the features" : "features only");
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_invisible, "features only", &mark));
        zy_tag_t gone = with_hole ? make(kLine) : NULL_TAG;
        zy_tag_t f1 = make(kFeature), f2 = make(kFeature);
        std::vector<zy_tag_t> others;
        for (tag_t t : OM_ask_part_objects(part_))
            if (t != part_ && t != f1 && t != f2 && RM_ask_entity_type(t) != 0) others.push_back(t);
        for (zy_tag_t t : others) OM_delete_object(t);
        EXPECT_EQ(f1, ZY_OBJ_cycle_all(part_, NULL_TAG));
        EXPECT_EQ((std::vector<zy_tag_t>{f1, f2}), walk_all(part_));
        if (gone != NULL_TAG) { EXPECT_EQ(f1, ZY_OBJ_cycle_all(part_, gone)) << "from the deleted object"; }
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "features only"));
        ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "features only"));
    }
}

// A step goes on from the tag it is given as that object is now: one the
// walk gave as an object and that has since taken a feature's class goes
// on among the features (the walk does not trust what it saw).
TEST_F(Cycle, AnObjectThatBecameAFeatureGoesOnAmongTheFeatures) {
    zy_tag_t a = make(kLine), f1 = make(kFeature), b = make(kLine), f2 = make(kFeature);
    zy_tag_t t = NULL_TAG;
    while ((t = ZY_OBJ_cycle_all(part_, t)) != a) ASSERT_NE(NULL_TAG, t);
    OM_replace_object_data(a, f2);
    EXPECT_EQ(f1, ZY_OBJ_cycle_all(part_, a));
    EXPECT_EQ(f2, ZY_OBJ_cycle_all(part_, f1));
    EXPECT_EQ(NULL_TAG, ZY_OBJ_cycle_all(part_, f2));
    (void)b;
}

TEST_F(Cycle, ByType) {
    zy_tag_t f1 = make(kFeature), a = make(kLine), b = make(kArc), c = make(kLine);
    std::vector<zy_tag_t> lines, features;
    zy_tag_t t = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part_, kLine, &t) == 0 && t != NULL_TAG) lines.push_back(t);
    EXPECT_EQ((std::vector<zy_tag_t>{a, c}), lines);
    while (ZY_OBJ_cycle_objs_in_part(part_, kFeature, &t) == 0 && t != NULL_TAG) features.push_back(t);
    EXPECT_EQ((std::vector<zy_tag_t>{f1}), features);
    (void)b;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_OBJ_cycle_objs_in_part(NULL_TAG, kLine, &t));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_OBJ_cycle_objs_in_part(part_, kLine, nullptr));
    EXPECT_NE(0, ZY_OBJ_cycle_objs_in_part(a, kLine, &t)) << "a tag that is no part";
}

TEST_F(Cycle, WhileDeleting) {
    std::vector<zy_tag_t> made;
    for (int i = 0; i < 6; ++i) made.push_back(make(kLine));
    std::vector<zy_tag_t> seen;
    zy_tag_t t = NULL_TAG;
    while (ZY_OBJ_cycle_objs_in_part(part_, kLine, &t) == 0 && t != NULL_TAG) {
        seen.push_back(t);
        ASSERT_EQ(0, ZY_OBJ_delete_object(t));
    }
    EXPECT_EQ(made, seen) << "the walk goes on from the deleted object";
    EXPECT_TRUE(walk_all(part_).empty());
}

// A step goes on from the tag handed back whatever happened since: walks of
// two parts taken in turns, an object made and one deleted on the way.
TEST_F(Cycle, StepsGoOnFromTheTagAfterChanges) {
    zy_tag_t a = make(kLine), b = make(kLine), c = make(kLine);
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    zy_tag_t x = HOST_TEST_create_object(kLine, 0, other), y = HOST_TEST_create_object(kLine, 0, other);
    zy_tag_t t = NULL_TAG, u = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
    EXPECT_EQ(a, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(other, kLine, &u));
    EXPECT_EQ(x, u);
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
    EXPECT_EQ(b, t);
    zy_tag_t d = make(kLine);
    ASSERT_EQ(0, ZY_OBJ_delete_object(c));
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
    EXPECT_EQ(d, t) << "the deleted object is passed, the new one comes last";
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(other, kLine, &u));
    EXPECT_EQ(y, u);
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
    EXPECT_EQ(NULL_TAG, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(other, kLine, &u));
    EXPECT_EQ(NULL_TAG, u);
    // From a tag of the other part: the next object of this part after it.
    t = x;
    ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
    EXPECT_EQ(d, t);
    // The same step asked twice gives the same answer.
    for (int i = 0; i < 2; ++i) {
        t = a;
        ASSERT_EQ(0, ZY_OBJ_cycle_objs_in_part(part_, kLine, &t));
        EXPECT_EQ(b, t) << i;
    }
}

TEST_F(Cycle, ByNameIgnoresCaseAndCutsLongNames) {
    zy_tag_t a = make(kLine), b = make(kArc), f = make(kFeature), c = make(kLine);
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "hole"));
    ASSERT_EQ(0, ZY_OBJ_set_name(c, "HOLE"));
    ASSERT_EQ(0, ZY_OBJ_set_name(f, "hole"));
    ASSERT_EQ(0, ZY_OBJ_set_name(b, std::string(30, 'x').c_str()));
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("Hole", &t));
    EXPECT_EQ(a, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("Hole", &t));
    EXPECT_EQ(c, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("Hole", &t));
    EXPECT_EQ(NULL_TAG, t) << "features are searched only when no object matched";
    t = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name(std::string(40, 'x').c_str(), &t));
    EXPECT_EQ(b, t);
    zy_tag_t only_feature = make(kFeature);
    ASSERT_EQ(0, ZY_OBJ_set_name(only_feature, "slot"));
    t = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("slot", &t));
    EXPECT_EQ(only_feature, t);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_cycle_by_name("x", nullptr));
}

// Names are found through an index of the part kept while nothing in the
// part changes: a rename, a deletion, a new object and an undo between two
// searches are seen by the next one.
TEST_F(Cycle, ByNameSeesEveryChangeBetweenSearches) {
    zy_tag_t a = make(kLine), b = make(kLine);
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "pin"));
    auto first = [](const char* name) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_OBJ_cycle_by_name(name, &t));
        return t;
    };
    EXPECT_EQ(a, first("PIN"));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "names", &mark));
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "bolt"));
    ASSERT_EQ(0, ZY_OBJ_set_name(b, "pin"));
    EXPECT_EQ(b, first("pin"));
    EXPECT_EQ(a, first("bolt"));
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    EXPECT_EQ(NULL_TAG, first("pin"));
    zy_tag_t c = make(kArc);
    ASSERT_EQ(0, ZY_OBJ_set_name(c, "pin"));
    EXPECT_EQ(c, first("pin"));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(a, first("pin"));
    EXPECT_EQ(NULL_TAG, first("bolt"));
}

TEST_F(Cycle, NumberedFormsTakeTheFirstThirtyBytes) {
    zy_tag_t a = make(kLine);
    std::string name(30, 'q');
    ASSERT_EQ(0, ZY_OBJ_set_name(a, name.c_str()));
    std::string longer = name + "0123456789";
    zy_tag_t t = 12345;
    EXPECT_EQ(0, zq5028(longer.c_str(), 40, &t));
    EXPECT_EQ(a, t);
    EXPECT_EQ(0, zq5028("qq", -5, &t));
    EXPECT_EQ(NULL_TAG, t);
    t = NULL_TAG;
    zq5203(&t, longer.c_str(), 40);
    EXPECT_EQ(a, t);
}

TEST_F(Cycle, ByNameAndType) {
    zy_tag_t a = make(kLine), b = make(kArc), c = make(kLine);
    for (zy_tag_t x : {a, b, c}) ASSERT_EQ(0, ZY_OBJ_set_name(x, "edge"));
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, "EDGE", kLine, false, &t));
    EXPECT_EQ(a, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, "EDGE", kLine, false, &t));
    EXPECT_EQ(c, t);
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, "EDGE", kLine, false, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_cycle_by_name_and_type(part_, "", kLine, false, &t));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_cycle_by_name_and_type(part_, nullptr, kLine, false, &t));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_OBJ_cycle_by_name_and_type(part_, "x", kLine, false, nullptr));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_OBJ_cycle_by_name_and_type(a, "x", kLine, false, &t));
}

// Each class answers a type of its own: a datum plane 197, a smart
// direction, a filter and a material each another, none of them CAE
// geometry's 183; a walk by type gives that class's objects only.
TEST_F(Cycle, EachClassAnswersATypeOfItsOwn) {
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, x[3] = {1, 0, 0};
    tag_t feature = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
    const zy_tag_t direction = DIRR_create_doubles(part_, 1, origin, x);
    zy_tag_t filter = NULL_TAG;
    ASSERT_EQ(0, ZY_FLTR_create_filter(part_, "Bolts", "name = \"A\"", &filter));
    SH_material_s m{};
    std::strcpy(m.name, "Steel");
    const zy_tag_t material = MATTEX_create_material(m);
    std::set<int> types;
    for (zy_tag_t made : {zy_tag_t(plane), direction, filter, material}) {
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(made, &type, &subtype));
        EXPECT_NE(ZY_SF_caegeom_type, type) << made;
        types.insert(type);
        std::vector<zy_tag_t> walked;
        zy_tag_t t = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, type, &t) == 0 && t != NULL_TAG) walked.push_back(t);
        EXPECT_EQ(std::vector<zy_tag_t>{made}, walked) << type;
    }
    EXPECT_EQ(4u, types.size());
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(plane, &type, &subtype));
    EXPECT_EQ(197, type);
}

TEST_F(Cycle, APartlyLoadedPartGivesNothing) {
    make(kLine);
    HOST_TEST_set_partially_loaded(part_, 1);
    EXPECT_EQ(NULL_TAG, ZY_OBJ_cycle_all(part_, NULL_TAG));
    HOST_TEST_set_partially_loaded(part_, 0);
    EXPECT_NE(NULL_TAG, ZY_OBJ_cycle_all(part_, NULL_TAG));
}

// A part occurrence of a component in the test's part, named "COMP".
class Occurrences : public ObjectTest {
protected:
    zy_tag_t component_occurrence() {
        zy_tag_t child = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path("child.prt").c_str(), ZY_PART_METRIC, &child));
        EXPECT_EQ(0, ZY_PART_save());
        EXPECT_EQ(0, ZY_PART_set_display_part(part_));
        const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        zy_tag_t instance = NULL_TAG;
        ZY_PART_load_status_s ls{};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(part_, path("child.prt").c_str(), nullptr, "COMP", origin, csys, 1,
                                                   &instance, &ls));
        ZY_PART_free_load_status(&ls);
        zy_tag_t* children = nullptr;
        int n = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(part_), &children);
        zy_tag_t occ = n > 0 ? children[0] : NULL_TAG;
        ZY_free(children);
        return occ;
    }
};

TEST_F(Occurrences, AreNotDeletedHereAndEndAWalkThatDoesNotWantThem) {
    zy_tag_t occ = component_occurrence();
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_object(occ));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(occ));
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name_and_type(part_, "COMP", 63, false, &t));
    EXPECT_EQ(NULL_TAG, t);
}

TEST_F(Cycle, AttributesWantAFullyLoadedPart) {
    zy_tag_t a = make(kLine);
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_integer;
    v.value.integer = 1;
    ASSERT_EQ(0, ZY_ATTR_assign(a, "KEEP", v));
    HOST_TEST_set_partially_loaded(part_, 1);
    EXPECT_EQ(1105024, ZY_ATTR_assign(a, "X", v));
    EXPECT_EQ(1105024, ZY_ATTR_delete_all(a, ZY_ATTR_any));
    HOST_TEST_set_partially_loaded(part_, 0);
    int n = 0;
    ASSERT_EQ(0, ZY_ATTR_count_attributes(a, ZY_ATTR_any, &n));
    EXPECT_EQ(1, n) << "nothing removed";
}

using Delete = ObjectTest;

TEST_F(Delete, TwiceGivesTheCodeOfADeadTag) {
    zy_tag_t a = make(kLine);
    EXPECT_EQ(0, ZY_OBJ_delete_object(a));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(a));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_object(a));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_object(NULL_TAG));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_object(part_)) << "a part is not deleted here";
}

TEST_F(Delete, AnswersByKind) {
    struct Case {
        int type, subtype, code;
        bool gone;
    } cases[] = {
        {kLine, 0, 0, true},          {kSolid, 0, 0, true},      {kSolid, 2, 0, false} /* a face without owner */,
        {kPartAttr, 0, ZY_OBJ_err_cannot_delete, false}, {198, 0, ZY_OBJ_err_cannot_delete, false},
        {kView, 0, ZY_OBJ_err_cannot_delete, false},     {kFeature, 0, ZY_OBJ_err_cannot_delete, false},
        {63, 0, 0, true},             {63, 1, ZY_OBJ_err_cannot_delete, false}, {64, 0, 0, true},
        {182, 6, ZY_OBJ_err_cannot_delete, false},       {182, 1, 0, true},     {218, 2, 0, true},
        {232, 0, 0, false},           {9999, 0, 0, true},
    };
    for (const Case& c : cases) {
        zy_tag_t t = make(c.type, c.subtype);
        EXPECT_EQ(c.code, ZY_OBJ_delete_object(t)) << c.type << "/" << c.subtype;
        EXPECT_EQ(c.gone ? ZY_OBJ_DELETED : ZY_OBJ_ALIVE, ZY_OBJ_ask_status(t)) << c.type << "/" << c.subtype;
    }
    zy_tag_t face = make(kSolid, 2);
    HOST_TEST_set_modelling_object(face, make(kLine));
    EXPECT_EQ(0, ZY_OBJ_delete_object(face));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(face)) << "a face with its modelling object goes";
    zy_tag_t untyped = HOST_TEST_create_untyped_object(part_);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_object(untyped));
}

TEST_F(Delete, AGroupGoesAndItsMembersStay) {
    zy_tag_t a = make(kLine), g = NULL_TAG;
    ASSERT_EQ(0, ZY_GROUP_create_group(&a, 1, &g));
    EXPECT_EQ(0, ZY_OBJ_delete_object(g));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(g));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(a));
}

TEST_F(Delete, LeavesNoMarkAndCanBeUndoneUnderTheCallersMark) {
    zy_tag_t a = make(kLine);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(a));
    int n = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
    EXPECT_EQ(1, n) << "the operation's own mark is gone";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(a));
}

TEST_F(Delete, AFailureRollsBack) {
    zy_tag_t a = make(kLine);
    HOST_TEST_fail_service("UPDATE_do_update_no_message", 3000003, 1);
    EXPECT_EQ(3000003, ZY_OBJ_delete_object(a));
    HOST_TEST_clear_faults();
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(a));
    int n = -1;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
    EXPECT_EQ(0, n);
}

TEST_F(Delete, ArrayAnswersEachObject) {
    zy_tag_t a = make(kLine), v = make(kView), b = make(kSolid, 0);
    zy_tag_t list[] = {a, NULL_TAG, v, b, a};
    int* statuses = nullptr;
    ASSERT_EQ(0, ZY_OBJ_delete_array_of_objects(5, list, &statuses));
    ASSERT_NE(nullptr, statuses);
    // a and b are logged in the first pass and deleted by the one update;
    // the second a is still alive when the first pass reaches it.
    EXPECT_EQ(0, statuses[0]);
    EXPECT_EQ(ZY_ERR_ARG_1, statuses[1]);
    EXPECT_EQ(ZY_OBJ_err_cannot_delete, statuses[2]);
    EXPECT_EQ(0, statuses[3]);
    EXPECT_EQ(0, statuses[4]);
    ZY_free(statuses);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(a));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(b));
    zy_tag_t c = make(kLine);
    zy_tag_t list2[] = {c, v, NULL_TAG};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_array_of_objects(3, list2, nullptr)) << "the last non-zero answer";
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_delete_array_of_objects(0, list2, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_delete_array_of_objects(1, nullptr, nullptr));
}

using Replace = ObjectTest;

TEST_F(Replace, TheTargetKeepsItsIdentity) {
    zy_tag_t line = make(kLine), arc = make(kArc);
    ASSERT_EQ(0, ZY_OBJ_set_name(line, "keep"));
    ASSERT_EQ(0, ZY_OBJ_set_color(line, 9));
    EXPECT_EQ(0, ZY_OBJ_replace_object_data(line, arc));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(line, &type, &subtype));
    EXPECT_EQ(kArc, type);
    char name[31];
    ASSERT_EQ(0, ZY_OBJ_ask_name(line, name));
    EXPECT_STREQ("KEEP", name);
    ZY_OBJ_disp_props_t p;
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(line, &p));
    EXPECT_EQ(9, p.color);
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(arc));
}

TEST_F(Replace, EligibilityChecks) {
    zy_tag_t line = make(kLine), point = make(kPoint), solid = make(kSolid, 0);
    zy_tag_t other_part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_part));
    zy_tag_t foreign = HOST_TEST_create_object(kLine, 0, other_part);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_replace_object_data(line, line));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_replace_object_data(solid, line));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_replace_object_data(line, solid));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_replace_object_data(line, foreign));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_OBJ_replace_object_data(NULL_TAG, line));
    zy_tag_t targets[] = {line, point}, sources[] = {point, solid};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_OBJ_replace_object_array_data(2, targets, sources));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_OBJ_replace_object_array_data(1, nullptr, sources));
    EXPECT_EQ(0, ZY_OBJ_replace_object_array_data(0, nullptr, nullptr));
}
}  // namespace

namespace {
// The walk hands back a tag, so an uninitialised interface gives NULL_TAG
// (never the code 1105000 in a tag's place).
TEST(CycleAllUninitialised, GivesNullTag) {
    ASSERT_FALSE(ZY_is_initialized());
    EXPECT_EQ(NULL_TAG, ZY_OBJ_cycle_all(40001, NULL_TAG));
    EXPECT_EQ(NULL_TAG, ZY_OBJ_cycle_all(40001, 40002));
}
}  // namespace
}  // namespace zyt_obj_cycle_test
