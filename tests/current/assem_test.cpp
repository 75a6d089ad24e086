// Assemblies: an assembly of three parts written to a temporary folder
// (top holds sub and bolt, sub holds bolt again, so bolt occurs twice),
// walked through instances and occurrences, changed, saved and reopened.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "temp_dir.h"
#include "host/undo/undo.h"
#include "zy_assem.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_weight.h"

namespace zyt_assem_test {

namespace {

const double kX[6] = {1, 0, 0, 0, 1, 0};  // X then Y direction: no rotation
const double kOrigin[3] = {0, 0, 0};

std::vector<zy_tag_t> take(zy_tag_t* a, int n) {
    std::vector<zy_tag_t> v(a, a + (n > 0 ? n : 0));
    ZY_free(a);
    return v;
}

void free_status(ZY_PART_load_status_s* ls) { ZY_PART_free_load_status(ls); }

class AssemTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        dir_ = zytest::make_temp_dir("zy_assem");
        ASSERT_FALSE(dir_.empty());
        build();
    }
    void TearDown() override {
        ZY_PART_close_all();
        EXPECT_EQ(0, std::system(("rm -rf '" + dir_ + "'").c_str()));
        HOST_TEST_reset_assemblies();
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    zy_tag_t add(zy_tag_t parent, const std::string& file, const double origin[3], const char* name,
                 const char* ref_set = "") {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), ref_set, name, origin, kX, 1, &inst,
                                                   &ls));
        EXPECT_EQ(0, ls.failed);
        free_status(&ls);
        return inst;
    }

    // bolt.prt (two objects, reference set MODEL holding the first),
    // sub.prt (bolt at 1,0,0), top.prt (sub at 0,10,0 and bolt at 0,0,5).
    void build() {
        zy_tag_t bolt, sub, top;
        ASSERT_EQ(0, ZY_PART_new(path("bolt.prt").c_str(), ZY_PART_METRIC, &bolt));
        zy_tag_t shank = HOST_TEST_create_test_object(bolt, "shank", 1, 0, "", 0);
        HOST_TEST_create_test_object(bolt, "head", 2, 0, "", 0);
        zy_tag_t rs = NULL_TAG;
        const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ASSERT_EQ(0, ZY_ASSEM_create_ref_set("model", kOrigin, m, &shank, 1, &rs));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &sub));
        const double at_sub[3] = {1, 0, 0};
        add(sub, "bolt.prt", at_sub, "inner_bolt");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
        const double at_top_sub[3] = {0, 10, 0}, at_top_bolt[3] = {0, 0, 5};
        add(top, "sub.prt", at_top_sub, "sub");
        add(top, "bolt.prt", at_top_bolt, "bolt", "MODEL");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }

    // Opens top.prt with its components.
    zy_tag_t open_top() {
        zy_tag_t top = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
        EXPECT_EQ(0, ls.failed);
        free_status(&ls);
        return top;
    }
    zy_tag_t part(const char* file) { return ZY_PART_ask_part_tag(path(file).c_str()); }

    // The part occurrences of a part in the displayed assembly.
    std::vector<zy_tag_t> occs_of(zy_tag_t p) {
        zy_tag_t* a = nullptr;
        int n = ZY_ASSEM_ask_occs_of_part(NULL_TAG, p, &a);
        return take(a, n);
    }
    std::vector<double> origin_of(zy_tag_t occ) {
        double t[16];
        EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(occ, t));
        return {t[3], t[7], t[11]};
    }
    // Positions of every occurrence below the root, sorted.
    std::vector<std::vector<double>> positions(zy_tag_t top) {
        zy_tag_t* a = nullptr;
        int n = ZY_ASSEM_ask_all_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &a);
        std::vector<std::vector<double>> out;
        for (zy_tag_t o : take(a, n)) out.push_back(origin_of(o));
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir_;
};

using V = std::vector<double>;

}  // namespace

TEST_F(AssemTest, ReopenedAssemblyHasOneOccurrencePerPath) {
    zy_tag_t top = open_top();
    EXPECT_EQ(3, ZY_PART_ask_num_parts()) << "the components load with the assembly";
    zy_tag_t bolt = part("bolt.prt"), sub = part("sub.prt");
    ASSERT_NE(NULL_TAG, bolt);
    ASSERT_NE(NULL_TAG, sub);

    zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top);
    ASSERT_NE(NULL_TAG, root);
    EXPECT_EQ(top, ZY_ASSEM_ask_prototype_of_occ(root));
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_root_part_occ(bolt)) << "a piece part has no tree";
    zy_tag_t* a = nullptr;
    EXPECT_EQ(2, ZY_ASSEM_ask_part_occ_children(root, &a));
    ZY_free(a);
    EXPECT_EQ(3, ZY_ASSEM_ask_all_part_occ_children(root, &a));
    ZY_free(a);

    std::vector<zy_tag_t> bolts = occs_of(bolt);
    ASSERT_EQ(2u, bolts.size()) << "bolt is used twice";
    EXPECT_NE(bolts[0], bolts[1]);
    std::vector<V> at{origin_of(bolts[0]), origin_of(bolts[1])};
    std::sort(at.begin(), at.end());
    EXPECT_EQ((V{0, 0, 5}), at[0]);
    EXPECT_EQ((V{1, 10, 0}), at[1]) << "the product of the two instance transforms";
    for (zy_tag_t o : bolts) {
        EXPECT_TRUE(ZY_ASSEM_is_part_occurrence(o));
        EXPECT_EQ(bolt, ZY_ASSEM_ask_prototype_of_occ(o)) << "a part, never an occurrence part";
        int type = 0, subtype = 0;
        EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(o, &type, &subtype));
        EXPECT_EQ(63, type);
    }
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 0, 5}, {0, 10, 0}, {1, 10, 0}}));
}

TEST_F(AssemTest, InstancesLeadToChildrenParentsAndOccurrences) {
    zy_tag_t top = open_top();
    zy_tag_t bolt = part("bolt.prt"), sub = part("sub.prt");
    std::vector<zy_tag_t> insts;
    for (zy_tag_t i = ZY_ASSEM_cycle_inst_of_part(top, NULL_TAG); i; i = ZY_ASSEM_cycle_inst_of_part(top, i))
        insts.push_back(i);
    ASSERT_EQ(2u, insts.size());
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "bolt");
    ASSERT_NE(NULL_TAG, bolt_inst) << "names are stored and looked up in upper case";
    EXPECT_EQ(bolt, ZY_ASSEM_ask_child_of_instance(bolt_inst));
    EXPECT_EQ(top, ZY_ASSEM_ask_parent_of_instance(bolt_inst));
    char name[ZY_PART_MAX_NAME + 1];
    EXPECT_EQ(0, ZY_ASSEM_ask_part_name_of_child(bolt_inst, name));
    EXPECT_EQ(path("bolt.prt"), name);

    zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, bolt_inst);
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(bolt_inst, ZY_ASSEM_ask_inst_of_part_occ(occ));
    EXPECT_EQ(ZY_ASSEM_ask_root_part_occ(top), ZY_ASSEM_ask_part_occurrence(occ));
    zy_tag_t* a = nullptr;
    EXPECT_EQ(1, ZY_ASSEM_ask_part_occs_of_inst(bolt_inst, &a));
    EXPECT_EQ(occ, a[0]);
    ZY_free(a);
    EXPECT_EQ(-1, ZY_ASSEM_ask_part_occs_of_inst(NULL_TAG, &a));

    const int n_users = ZY_ASSEM_where_is_part_used(bolt, &a);  // before `a` is read
    std::vector<zy_tag_t> users = take(a, n_users);
    std::sort(users.begin(), users.end());
    std::vector<zy_tag_t> want{sub, top};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, users);
    EXPECT_TRUE(ZY_ASSEM_part_is_descendant(top, bolt));
    EXPECT_FALSE(ZY_ASSEM_part_is_descendant(bolt, top));

    EXPECT_EQ(0, ZY_ASSEM_rename_instance(bolt_inst, "lower case"));
    EXPECT_EQ(bolt_inst, ZY_ASSEM_ask_instance_of_name(top, "LOWER CASE"));
}

TEST_F(AssemTest, EntityOccurrencesStandForObjectsOfTheChild) {
    zy_tag_t top = open_top();
    zy_tag_t bolt = part("bolt.prt");
    std::vector<zy_tag_t> objects = HOST_TEST_part_objects(bolt);
    zy_tag_t shank = NULL_TAG;
    for (zy_tag_t o : objects) {
        HOST_TEST_object_s facts;
        if (HOST_TEST_ask_test_object(o, &facts) && facts.name == "shank") shank = o;
    }
    ASSERT_NE(NULL_TAG, shank);
    zy_tag_t occ = occs_of(bolt)[0];
    zy_tag_t ent = ZY_ASSEM_find_occurrence(occ, shank);
    ASSERT_NE(NULL_TAG, ent);
    EXPECT_EQ(ent, ZY_ASSEM_find_occurrence(occ, shank)) << "one tag per occurrence";
    EXPECT_TRUE(ZY_ASSEM_is_occurrence(ent));
    EXPECT_FALSE(ZY_ASSEM_is_part_occurrence(ent));
    EXPECT_EQ(shank, ZY_ASSEM_ask_prototype_of_occ(ent));
    EXPECT_EQ(occ, ZY_ASSEM_ask_part_occurrence(ent));
    double t1[16], t2[16];
    EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(ent, t1));
    EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(occ, t2));
    EXPECT_TRUE(std::equal(t1, t1 + 16, t2));
    EXPECT_EQ(1, ZY_ASSEM_ask_transform_of_occ(shank, t1)) << "a plain object";
    EXPECT_EQ(1, ZY_ASSEM_ask_transform_of_occ(top, t1));

    int n = ZY_ASSEM_count_ents_in_part_occ(occ);
    int walked = 0;
    for (zy_tag_t e = ZY_ASSEM_cycle_ents_in_part_occ(occ, NULL_TAG); e; e = ZY_ASSEM_cycle_ents_in_part_occ(occ, e))
        ++walked;
    EXPECT_EQ(n, walked);
    EXPECT_EQ(3, n) << "two objects and the reference set";
    zy_tag_t* a = nullptr;
    EXPECT_EQ(2, ZY_ASSEM_ask_occs_of_entity(shank, &a)) << "one per occurrence of bolt";
    ZY_free(a);
}

TEST_F(AssemTest, TransformsComeBackNormalised) {
    zy_tag_t top = open_top();
    zy_tag_t inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    const double scaled[16] = {1, 0, 0, 4, 0, 1, 0, 6, 0, 0, 1, 8, 0, 0, 0, 2};
    ASSERT_TRUE(HOST_TEST_set_instance_transform(inst, scaled));
    double t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, inst), t));
    EXPECT_EQ(1.0, t[15]);
    EXPECT_EQ((V{2, 3, 4}), (V{t[3], t[7], t[11]}));
}

TEST_F(AssemTest, WorkPartAndWorkOccurrenceRules) {
    zy_tag_t top = open_top();
    zy_tag_t bolt = part("bolt.prt"), sub = part("sub.prt");
    EXPECT_EQ(top, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(ZY_ASSEM_ask_root_part_occ(top), ZY_ASSEM_ask_work_occurrence());
    EXPECT_EQ(720004, ZY_ASSEM_set_work_occurrence(NULL_TAG));

    zy_tag_t occ = occs_of(bolt)[1];
    ASSERT_EQ(0, ZY_ASSEM_set_work_occurrence(occ));
    EXPECT_EQ(bolt, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(occ, ZY_ASSEM_ask_work_occurrence());
    uint8_t in = 0;
    EXPECT_EQ(0, ZY_ASSEM_occ_is_in_work_part(occ, &in));
    EXPECT_EQ(1, in);
    EXPECT_EQ(0, ZY_ASSEM_occ_is_in_work_part(NULL_TAG, &in));
    EXPECT_EQ(0, in);
    zy_tag_t r = 5;
    EXPECT_EQ(0, ZY_ASSEM_get_occ_in_work_occ(NULL_TAG, &r));
    EXPECT_EQ(NULL_TAG, r);

    zy_tag_t previous = NULL_TAG;
    EXPECT_EQ(0, ZY_ASSEM_set_work_part_quietly(sub, &previous));
    EXPECT_EQ(bolt, previous);
    EXPECT_EQ(sub, ZY_ASSEM_ask_work_part());
    HOST_TEST_set_partially_loaded(sub, 1);
    EXPECT_EQ(1105012, ZY_ASSEM_set_work_part_quietly(sub, &previous));
    HOST_TEST_set_partially_loaded(sub, 0);
    EXPECT_EQ(0, ZY_ASSEM_set_work_part(top));
    EXPECT_EQ(ZY_ASSEM_ask_root_part_occ(top), ZY_ASSEM_ask_work_occurrence());

    // A component in other units: 720022; one shown through "Empty": 720025.
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    add(top, "inch.prt", kOrigin, "inch");
    EXPECT_EQ(720022, ZY_ASSEM_set_work_occurrence(occs_of(inch)[0]));
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    ASSERT_EQ(0, ZY_ASSEM_replace_refset(1, &bolt_inst, "Empty"));
    zy_tag_t hidden = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, bolt_inst);
    EXPECT_EQ(720025, ZY_ASSEM_set_work_occurrence(hidden));

    // An occurrence of another assembly's tree: 720024, even in the same units.
    zy_tag_t sub_root = ZY_ASSEM_ask_root_part_occ(sub);
    zy_tag_t* kids = nullptr;
    ASSERT_EQ(1, ZY_ASSEM_ask_part_occ_children(sub_root, &kids));
    zy_tag_t other = kids[0];
    ZY_free(kids);
    ASSERT_EQ(0, ZY_PART_set_display_part(bolt));
    EXPECT_EQ(720024, ZY_ASSEM_set_work_occurrence(other));
}

TEST_F(AssemTest, SetWorkPartReportsAnInvisiblePartAs720025) {
    zy_tag_t top = open_top();
    zy_tag_t sub = part("sub.prt");
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB");
    ASSERT_EQ(0, ZY_ASSEM_replace_refset(1, &sub_inst, "Empty"));
    EXPECT_EQ(720025, ZY_ASSEM_set_work_part(sub));
    EXPECT_EQ(top, ZY_ASSEM_ask_work_part());
}

TEST(AssemNotInitialised, WorkPartInquiriesAnswerNullTag) {
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_work_part());
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_work_occurrence());
    EXPECT_EQ(1105000, ZY_ASSEM_set_work_occurrence(NULL_TAG));
}

TEST_F(AssemTest, ReferenceSetsHoldObjectsAndComponents) {
    zy_tag_t top = open_top();
    zy_tag_t bolt = part("bolt.prt");
    zy_tag_t model = NULL_TAG;
    {
        zy_tag_t* sets = nullptr;
        int n = 0;
        zy_tag_t shank = HOST_TEST_part_objects(bolt)[0];
        ASSERT_EQ(0, ZY_ASSEM_ask_ref_sets(shank, &n, &sets));
        ASSERT_EQ(1, n) << "membership survived save and reopen";
        model = sets[0];
        ZY_free(sets);
        char name[ZY_MAX_NAME_LEN + 1];
        double o[3], m[9];
        zy_tag_t* members = nullptr;
        EXPECT_EQ(0, ZY_ASSEM_ask_ref_set_data(model, name, o, m, &n, &members));
        EXPECT_STREQ("MODEL", name);
        EXPECT_EQ(1, n);
        EXPECT_EQ(shank, members[0]);
        ZY_free(members);
    }
    // In the work part (top): a new reference set of instances.
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB");
    const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t rs = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_ref_set("Light", kOrigin, m, &sub_inst, 1, &rs));
    zy_tag_t again = 77;
    EXPECT_EQ(650030, ZY_ASSEM_create_ref_set("LIGHT", kOrigin, m, nullptr, 0, &again));
    EXPECT_EQ(77u, again) << "left untouched";
    zy_tag_t sub_occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, sub_inst);
    int n = 0;
    zy_tag_t* sets = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_ref_sets(sub_occ, &n, &sets));
    ASSERT_EQ(1, n) << "the parent's sets that hold the occurrence's instance";
    EXPECT_EQ(rs, sets[0]);
    ZY_free(sets);
    EXPECT_EQ(1, ZY_ASSEM_count_ref_sets_in(sub_occ));
    uint8_t member = 0;
    EXPECT_EQ(0, ZY_ASSEM_is_ref_set_member(sub_inst, &member));
    EXPECT_EQ(1, member);
    EXPECT_EQ(rs, ZY_ASSEM_get_ref_set_inst(sub_inst, 1));
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_get_ref_set_inst(sub_inst, 2));

    const double o2[3] = {1, 2, 3}, m2[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_ASSEM_edit_ref_set_data(rs, o2, m2));
    double o[3], mm[9];
    ASSERT_EQ(0, ZY_ASSEM_ask_orientation(rs, o, mm));
    EXPECT_EQ((V{1, 2, 3}), (V{o[0], o[1], o[2]}));
    EXPECT_TRUE(std::equal(m2, m2 + 9, mm));
    ASSERT_EQ(0, ZY_ASSEM_remove_ref_set_members(rs, 1, &sub_inst));
    EXPECT_EQ(0, ZY_ASSEM_count_ref_sets_in(sub_inst));
    uint8_t auto_add = 1;
    ASSERT_EQ(0, ZY_ASSEM_ask_auto_add_new_comps(rs, &auto_add));
    EXPECT_EQ(0, auto_add);
    ASSERT_EQ(0, ZY_ASSEM_set_auto_add_new_comps(rs, 1));
    zy_tag_t added = add(top, "bolt.prt", kOrigin, "third");
    EXPECT_EQ(rs, ZY_ASSEM_get_ref_set_inst(added, 1)) << "new components join automatically";

    int count = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_default_ref_sets(&count, &names));
    EXPECT_EQ(2, count);
    ZY_free_string_array(count, names);
    const char* mine[] = {"LIGHT"};
    ASSERT_EQ(0, ZY_ASSEM_set_default_ref_sets(1, mine));
    ASSERT_EQ(0, ZY_ASSEM_ask_default_ref_sets(&count, &names));
    ASSERT_EQ(1, count);
    EXPECT_STREQ("LIGHT", names[0]);
    ZY_free_string_array(count, names);
}

TEST_F(AssemTest, ComponentSetsKeepCaseNotifyAndLoad) {
    zy_tag_t top = open_top();
    zy_tag_t cset = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Fasteners", &cset));
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    ASSERT_EQ(0, ZY_ASSEM_add_to_cset(cset, bolt_inst, 0));
    uint8_t in = 0;
    ASSERT_EQ(0, ZY_ASSEM_is_member_of_cset(cset, bolt_inst, &in));
    EXPECT_EQ(1, in);
    auto events = HOST_TEST_cset_edit_events();
    ASSERT_EQ(4u, events.size());
    EXPECT_EQ(std::make_pair(0u, 1), events[0]) << "creation opens with NULL_TAG";
    EXPECT_EQ(std::make_pair(cset, 0), events[1]);
    EXPECT_EQ(std::make_pair(cset, 1), events[2]);
    EXPECT_EQ(std::make_pair(cset, 0), events[3]);
    EXPECT_EQ(720004, ZY_ASSEM_add_to_cset(cset, NULL_TAG, 0));
    EXPECT_NE(0, ZY_ASSEM_add_to_cset(cset, HOST_TEST_part_objects(part("bolt.prt"))[0], 0));
    events = HOST_TEST_cset_edit_events();
    EXPECT_EQ(std::make_pair(0u, 0), events.back()) << "an interrupted change closes with NULL_TAG";

    int walked = 0;
    auto count = [](zy_tag_t, void* data) -> int { return ++*static_cast<int*>(data); };
    ASSERT_EQ(0, ZY_ASSEM_apply_to_cset(cset, count, &walked));
    EXPECT_EQ(1, walked);
    zy_tag_t all = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_all_comp_cset(top, &all));
    walked = 0;
    ASSERT_EQ(0, ZY_ASSEM_apply_to_cset_members(all, count, &walked));
    EXPECT_EQ(2, walked);
    EXPECT_EQ(720238, ZY_ASSEM_update_component_group(top, "fasteners", 1)) << "names keep their case";
    EXPECT_EQ(0, ZY_ASSEM_update_component_group(top, "Fasteners", 1));

    // Save, close, reopen: the set and its member come back; unload and load it.
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    top = open_top();
    zy_tag_t filter = 1;
    ASSERT_EQ(0, ZY_ASSEM_ask_last_filter(top, &filter, &cset));
    EXPECT_EQ(NULL_TAG, cset);
    EXPECT_EQ(0, ZY_ASSEM_update_component_group(top, "Fasteners", 0)) << "the set came back";
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Sub only", &set));
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB");
    ASSERT_EQ(0, ZY_ASSEM_add_to_cset(set, sub_inst, 0));
    ASSERT_EQ(0, ZY_PART_close_cset(set));
    EXPECT_EQ(NULL_TAG, part("sub.prt")) << "closing the set unloads its components";
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open_cset(set, &ls));
    free_status(&ls);
    EXPECT_NE(NULL_TAG, part("sub.prt"));
    ASSERT_EQ(0, ZY_ASSEM_ask_last_filter(top, &filter, &cset));
    EXPECT_EQ(NULL_TAG, filter);
    EXPECT_EQ(set, cset) << "the set the part was last loaded by";
}

// What a component-set walk hands out, in order.
std::vector<zy_tag_t> walked(int (*walk)(zy_tag_t, ZY_ASSEM_cset_fn_t, void*), zy_tag_t set) {
    std::vector<zy_tag_t> out;
    auto collect = [](zy_tag_t component, void* data) -> int {
        static_cast<std::vector<zy_tag_t>*>(data)->push_back(component);
        return 0;
    };
    EXPECT_EQ(0, walk(set, collect, &out));
    return out;
}

// The walks give the components as a program put them in the set, the part
// occurrences, so that it can match what it added.
TEST_F(AssemTest, ComponentSetWalksGiveThePartOccurrencesAdded) {
    zy_tag_t top = open_top();
    zy_tag_t* a = nullptr;
    int n = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &a);
    std::vector<zy_tag_t> occs = take(a, n);
    ASSERT_EQ(2u, occs.size());
    std::vector<zy_tag_t> added(occs.rbegin(), occs.rend());
    zy_tag_t parts = NULL_TAG, outer = NULL_TAG, all = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Parts", &parts));
    for (zy_tag_t occ : added) ASSERT_EQ(0, ZY_ASSEM_add_to_cset(parts, occ, 0));
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Outer", &outer));
    ASSERT_EQ(0, ZY_ASSEM_add_to_cset(outer, parts, 0));
    ASSERT_EQ(0, ZY_ASSEM_ask_all_comp_cset(top, &all));

    EXPECT_EQ(added, walked(ZY_ASSEM_apply_to_cset_members, parts));
    EXPECT_EQ(added, walked(ZY_ASSEM_apply_to_cset, parts));
    EXPECT_EQ(added, walked(ZY_ASSEM_apply_to_cset, outer)) << "members of nested sets";
    EXPECT_EQ(std::vector<zy_tag_t>{parts}, walked(ZY_ASSEM_apply_to_cset_members, outer));
    EXPECT_EQ(occs, walked(ZY_ASSEM_apply_to_cset_members, all));
    // An instance put in a set is walked as its part occurrence too.
    zy_tag_t by_instance = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "By instance", &by_instance));
    ASSERT_EQ(0, ZY_ASSEM_add_to_cset(by_instance, ZY_ASSEM_ask_instance_of_name(top, "BOLT"), 0));
    EXPECT_EQ(std::vector<zy_tag_t>{ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, ZY_ASSEM_ask_instance_of_name(top, "BOLT"))},
              walked(ZY_ASSEM_apply_to_cset, by_instance));
}

TEST_F(AssemTest, AddRepositionSubstituteRemoveRoundTrip) {
    zy_tag_t top = open_top();
    // Add a second sub, rotated a quarter turn about Z.
    const double at[3] = {5, 0, 0}, turned[6] = {0, 1, 0, -1, 0, 0};
    zy_tag_t inst = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("sub.prt").c_str(), "", "sub2", at, turned, 1, &inst, &ls));
    free_status(&ls);
    char pn[ZY_ASSEM_PART_NAME_SIZE], rn[ZY_ASSEM_REF_SET_NAME_SIZE], in[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double o[3], m[9], t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, pn, rn, in, o, m, t));
    EXPECT_EQ(path("sub.prt"), pn);
    EXPECT_STREQ("None", rn);
    EXPECT_STREQ("SUB2", in);
    EXPECT_EQ((V{5, 0, 0}), (V{o[0], o[1], o[2]}));
    EXPECT_EQ((V{0, 1, 0, -1, 0, 0}), (V{m[0], m[1], m[2], m[3], m[4], m[5]}));
    // The bolt of the new sub sits at (5,0,0) + turned (1,0,0) = (5,1,0).
    ASSERT_EQ(0, ZY_PART_save());

    // Reposition the original bolt; substitute sub's bolt by a new part.
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    const double moved[3] = {0, 0, -5};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(bolt_inst, moved, kX));
    zy_tag_t nut = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("nut.prt").c_str(), ZY_PART_METRIC, &nut));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB2");
    zy_tag_t before = sub_inst;
    ASSERT_EQ(0, ZY_ASSEM_substitute_component(&sub_inst, path("nut.prt").c_str(), "", "", -1, &ls));
    free_status(&ls);
    EXPECT_NE(before, sub_inst) << "the caller's variable names the new instance";
    EXPECT_EQ(nut, ZY_ASSEM_ask_child_of_instance(sub_inst));
    ASSERT_EQ(0, ZY_PART_save());
    auto expected = positions(top);
    ASSERT_EQ(0, ZY_PART_close_all());

    top = open_top();
    EXPECT_EQ(expected, positions(top));
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 0, -5}, {0, 10, 0}, {1, 10, 0}, {5, 0, 0}}));

    // Remove the nut and reposition sub's occurrence in the assembly.
    zy_tag_t nut_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB2");
    zy_tag_t nut_occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, nut_inst);
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(nut_inst));
    double tt[16];
    EXPECT_EQ(1, ZY_ASSEM_ask_transform_of_occ(nut_occ, tt)) << "the removed component's occurrence is gone";
    zy_tag_t sub_occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, ZY_ASSEM_ask_instance_of_name(top, "SUB"));
    const double there[16] = {1, 0, 0, 0, 0, 1, 0, 20, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_ASSEM_reposition_part_occurrence(sub_occ, there, 0));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    top = open_top();
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 0, -5}, {0, 20, 0}, {1, 20, 0}}));
}

TEST_F(AssemTest, ReferenceSetPlacesTheComponent) {
    zy_tag_t top = open_top();
    zy_tag_t bolt = part("bolt.prt");
    ASSERT_EQ(0, ZY_PART_set_display_part(bolt));
    zy_tag_t rs = NULL_TAG;
    const double ro[3] = {0, 0, 1}, rm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_ASSEM_create_ref_set("TIP", ro, rm, nullptr, 0, &rs));
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    const double at[3] = {3, 3, 3};
    zy_tag_t inst = add(top, "bolt.prt", at, "tip", "tip");
    char pn[ZY_ASSEM_PART_NAME_SIZE], rn[ZY_ASSEM_REF_SET_NAME_SIZE], in[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double o[3], m[9], t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, pn, rn, in, o, m, t));
    EXPECT_STREQ("TIP", rn);
    EXPECT_EQ((V{3, 3, 2}), (V{t[3], t[7], t[11]})) << "the set's origin lands on the placement";
    EXPECT_EQ((V{3, 3, 3}), (V{o[0], o[1], o[2]})) << "origin and matrix are the reference set's, placed";
}

TEST_F(AssemTest, FailureCodesLeaveTheAssemblyAsItWas) {
    zy_tag_t top = open_top();
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    zy_tag_t bolt_occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, bolt_inst);
    ZY_PART_load_status_s ls;
    zy_tag_t inst = 0;
    const double parallel[6] = {1, 0, 0, 2, 0, 0};
    const double sheared[16] = {1, 0.5, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double bad_row[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1e-6, 1};
    zy_tag_t deleted = NULL_TAG;
    {
        zy_tag_t extra = add(top, "bolt.prt", kOrigin, "extra");
        deleted = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, extra);
        ASSERT_EQ(0, ZY_ASSEM_remove_instance(extra));
        ASSERT_EQ(0, ZY_PART_save());
    }
    struct Case {
        const char* what;
        int want;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"part added to itself", 720011,
         [&] { return ZY_ASSEM_add_part_to_assembly(top, path("top.prt").c_str(), "", "", kOrigin, kX, 1, &inst, &ls); }},
        {"part added below itself", 720011,
         [&] {
             return ZY_ASSEM_add_part_to_assembly(part("sub.prt"), path("top.prt").c_str(), "", "", kOrigin, kX, 1,
                                                  &inst, &ls);
         }},
        {"missing file", 1020001,
         [&] {
             return ZY_ASSEM_add_part_to_assembly(top, path("nowhere.prt").c_str(), "", "", kOrigin, kX, 1, &inst, &ls);
         }},
        {"empty part name", -1, [&] { return ZY_ASSEM_add_part_to_assembly(top, "", "", "", kOrigin, kX, 1, &inst, &ls); }},
        {"parallel directions before the reference set", 720005,
         [&] {
             return ZY_ASSEM_add_part_to_assembly(top, path("bolt.prt").c_str(), "NOSUCH", "", kOrigin, parallel, 1,
                                                  &inst, &ls);
         }},
        {"no such reference set", 720020,
         [&] {
             return ZY_ASSEM_add_part_to_assembly(top, path("bolt.prt").c_str(), "nosuch", "", kOrigin, kX, 1, &inst,
                                                  &ls);
         }},
        {"non-rigid transform", 720005, [&] { return ZY_ASSEM_reposition_part_occurrence(bolt_occ, sheared, 0); }},
        {"last row not 0 0 0 1", 720005, [&] { return ZY_ASSEM_reposition_part_occurrence(bolt_occ, bad_row, 1); }},
        {"level out of range", 1105006, [&] { return ZY_ASSEM_reposition_part_occurrence(bolt_occ, sheared, 3); }},
        {"negative level", 1105006, [&] { return ZY_ASSEM_reposition_part_occurrence(bolt_occ, sheared, -1); }},
        {"reposition parallel", 720005, [&] { return ZY_ASSEM_reposition_instance(bolt_inst, kOrigin, parallel); }},
        {"deleted occurrence", 3525001, [&] { return ZY_ASSEM_reposition_part_occurrence(deleted, sheared, 0); }},
        {"instance of wrong class", 3525002, [&] { return ZY_ASSEM_remove_instance(top); }},
        {"work occurrence of wrong class", 3525002, [&] { return ZY_ASSEM_set_work_occurrence(bolt_inst); }},
        {"substitute missing file", 641037,
         [&] { return ZY_ASSEM_substitute_component(&bolt_inst, path("gone.prt").c_str(), "", "", -1, &ls); }},
        {"substitute the assembly into itself", 720011,
         [&] { return ZY_ASSEM_substitute_component(&bolt_inst, path("top.prt").c_str(), "", "", -1, &ls); }},
        {"replace on a leaf work part", 720087,
         [&] {
             ZY_ASSEM_set_work_part(part("bolt.prt"));
             int r = ZY_ASSEM_replace_refset(1, &bolt_inst, "MODEL");
             ZY_ASSEM_set_work_part(top);
             return r;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, c.call()) << c.what;
        free_status(&ls);
    }
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    EXPECT_EQ(0, ZY_PART_is_modified(top)) << "no failure changed the assembly";
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 0, 5}, {0, 10, 0}, {1, 10, 0}}));
}

TEST_F(AssemTest, MissingChildFileIsReportedOnceAndTheRestLoads) {
    ASSERT_EQ(0, ::unlink(path("bolt.prt").c_str()));
    zy_tag_t top = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    EXPECT_EQ(1, ls.failed);
    ASSERT_EQ(1, ls.n_parts) << "bolt is used twice but listed once";
    EXPECT_EQ(641037, ls.statuses[0]);
    EXPECT_EQ(path("bolt.prt"), ls.file_names[0]);
    free_status(&ls);
    EXPECT_EQ(2, ZY_PART_ask_num_parts());
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_child_of_instance(bolt_inst));
    char name[ZY_PART_MAX_NAME + 1];
    EXPECT_EQ(0, ZY_ASSEM_ask_part_name_of_child(bolt_inst, name));
    EXPECT_EQ(path("bolt.prt"), name) << "the referenced file name";
    zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, bolt_inst);
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_prototype_of_occ(occ)) << "the prototype is a stub";
    ASSERT_EQ(0, ZY_ASSEM_ensure_child_loaded(bolt_inst, &ls));
    EXPECT_EQ(641037, ls.statuses[0]);
    free_status(&ls);

    zy_tag_t quiet = 5;
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(641037, ZY_PART_open_quiet(path("top.prt").c_str(), &quiet, &ls));
    EXPECT_EQ(NULL_TAG, quiet);
    free_status(&ls);
}

TEST_F(AssemTest, OpenComponentAsAndReopen) {
    // A copy of bolt under another name: the same part identity.
    zy_tag_t bolt = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("bolt.prt").c_str(), &bolt, &ls));
    free_status(&ls);
    ASSERT_EQ(0, ZY_PART_save_as(path("bolt_b.prt").c_str()));
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ::rename(path("bolt.prt").c_str(), path("bolt_hidden.prt").c_str()));
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    free_status(&ls);
    zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));

    zy_tag_t np = 9;
    EXPECT_EQ(1, ZY_PART_open_component_as(top, path("bolt.prt").c_str(), path("bolt_b.prt").c_str(), &np, &ls))
        << "no instance";
    EXPECT_EQ(NULL_TAG, np);
    EXPECT_EQ(0, ls.n_parts);
    EXPECT_EQ(2, ZY_PART_open_component_as(occ, path("bolt.prt").c_str(), path("other.prt").c_str(), &np, &ls))
        << "a file of another part";
    free_status(&ls);
    ASSERT_EQ(0, ZY_PART_open_component_as(occ, path("bolt.prt").c_str(), path("bolt_b.prt").c_str(), &np, &ls));
    free_status(&ls);
    EXPECT_EQ(ZY_PART_ask_part_tag(path("bolt_b.prt").c_str()), np);
    EXPECT_EQ(np, ZY_ASSEM_ask_prototype_of_occ(occ)) << "every component of the old file now uses the new one";
    auto events = HOST_TEST_open_as_events();
    EXPECT_EQ(3, std::count(events.begin(), events.end(), "begin")) << "once per call, failures included";
    EXPECT_EQ(3, std::count(events.begin(), events.end(), "end"));
    EXPECT_EQ(3, ZY_PART_open_single_component_as(occ, path("bolt_b.prt").c_str(), &np, &ls)) << "already loaded";

    // Reopen: a modified part is left as it is; mode 2 rereads it.
    EXPECT_EQ(1, ZY_PART_reopen(NULL_TAG, 0, 0, &np));
    ASSERT_EQ(0, ZY_PART_set_description(top, "changed"));
    EXPECT_EQ(1, ZY_PART_reopen(top, 7, 0, &np));
    EXPECT_EQ(top, np);
    ASSERT_EQ(0, ZY_PART_reopen(top, 7, 9, &np)) << "scope 0 and mode 2";
    EXPECT_NE(top, np);
    EXPECT_EQ(np, ZY_PART_ask_display_part());
    EXPECT_EQ(0, ZY_PART_is_modified(np));
}

TEST(AssemWeight, RigidTransformTest) {
    struct Case {
        double m[16];
        uint8_t want;
    } cases[] = {
        {{1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1}, 1},
        {{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 1},
        {{2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0},
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 + 2e-10}, 0},
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 + 5e-11}, 1},
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, NAN, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, ZY_WEIGHT__is_rigid_transform(c.m));
}

TEST_F(AssemTest, NonGeometricComponentsAreLeftOutWhileTheFilterIsOn) {
    zy_tag_t top = open_top();
    zy_tag_t bolt_inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    ASSERT_TRUE(HOST_TEST_set_instance_ngc(bolt_inst, 1));
    zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top);
    zy_tag_t* kids = nullptr;
    EXPECT_EQ(1, ZY_ASSEM_ask_part_occ_children(root, &kids));
    ZY_free(kids);
    EXPECT_TRUE(ZY_ASSEM_is_component_ngc(bolt_inst));
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));
    int n = 0;
    for (zy_tag_t i = ZY_ASSEM_cycle_inst_of_part(top, NULL_TAG); i; i = ZY_ASSEM_cycle_inst_of_part(top, i)) ++n;
    EXPECT_EQ(1, n);
    HOST_TEST_set_exclude_ngc(0);
    EXPECT_EQ(2, ZY_ASSEM_ask_part_occ_children(root, &kids));
    ZY_free(kids);
    EXPECT_EQ(bolt_inst, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));
}

TEST_F(AssemTest, ChildrenInquiriesOfNoOccurrenceLogAndAnswerZero) {
    open_top();
    HOST_TEST_capture_log(1);
    zy_tag_t* kids = reinterpret_cast<zy_tag_t*>(8);
    EXPECT_EQ(0, ZY_ASSEM_ask_part_occ_children(NULL_TAG, &kids));
    EXPECT_EQ(nullptr, kids);
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_ask_root_part_occ(HOST_TEST_part_objects(part("bolt.prt"))[0]));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("ZY_ASSEM: ask_part_occ_children failed error code 1105004\n"));
    EXPECT_NE(std::string::npos, log.find("ZY_ASSEM_ask_root_part_occ: error 641018\n"));
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t* occs = reinterpret_cast<zy_tag_t*>(8);
    EXPECT_EQ(0, ZY_ASSEM_ask_occs_of_part(NULL_TAG, 1, &occs)) << "no displayed part";
    EXPECT_EQ(nullptr, occs);
}

TEST_F(AssemTest, LegacyComponentsCycleTheirMembers) {
    zy_tag_t top = open_top();
    zy_tag_t comp = HOST_TEST_create_object(63, 0, top);
    zy_tag_t parent = HOST_TEST_create_object(63, 0, top);
    zy_tag_t a = HOST_TEST_create_test_object(top, "a", 0, 0, "", 0);
    zy_tag_t b = HOST_TEST_create_test_object(top, "b", 0, 0, "", 0);
    HOST_TEST_set_legacy_component(comp, {a, b}, parent);
    HOST_TEST_set_legacy_component(parent, {}, 0);
    int count = 0;
    ASSERT_EQ(0, ZY_ASSEM_count_objs_in_comp(comp, &count));
    EXPECT_EQ(2, count);
    std::vector<zy_tag_t> seen;
    zy_tag_t o = NULL_TAG;
    do {
        ASSERT_EQ(0, ZY_ASSEM_cycle_objs_in_comp(comp, &o));
        if (o) seen.push_back(o);
    } while (o);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), seen);
    zy_tag_t up = 5;
    ASSERT_EQ(0, ZY_ASSEM_ask_parent_component(comp, &up));
    EXPECT_EQ(parent, up);
    ASSERT_EQ(0, ZY_ASSEM_ask_parent_component(parent, &up));
    EXPECT_EQ(NULL_TAG, up);
    EXPECT_EQ(1105004, ZY_ASSEM_ask_parent_component(a, &up));
    EXPECT_EQ(1105004, ZY_ASSEM_count_objs_in_comp(a, &count));
    // A part occurrence's parent component is its parent occurrence.
    zy_tag_t occ = occs_of(part("bolt.prt"))[0];
    ASSERT_EQ(0, ZY_ASSEM_ask_parent_component(occ, &up));
    EXPECT_EQ(ZY_ASSEM_ask_part_occurrence(occ), up);
    for (zy_tag_t t : {a, b, comp, parent}) HOST_TEST_delete_object(t);
}

TEST_F(AssemTest, ReferenceSetsOfAPlainObjectInSubFileOrder) {
    zy_tag_t bolt = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("bolt.prt").c_str(), &bolt, &ls));
    free_status(&ls);
    zy_tag_t shank = HOST_TEST_part_objects(bolt)[0];
    zy_tag_t promoted = HOST_TEST_create_object(70, 0, bolt);
    HOST_TEST_object_facts_s facts{0, 0, 1, 0, 0};
    ASSERT_EQ(0, HOST_TEST_set_object_facts(promoted, &facts));
    const double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t members[2] = {shank, promoted}, second = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_ref_set("Second", kOrigin, m, members, 2, &second));
    int n = 0;
    zy_tag_t* got = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_ref_set_members(second, &n, &got));
    EXPECT_EQ(1, n) << "a promotion is not added";
    ZY_free(got);
    zy_tag_t first = ZY_ASSEM_get_ref_set_inst(shank, 1);
    char name[ZY_MAX_NAME_LEN + 1];
    double o[3], mm[9];
    ASSERT_EQ(0, ZY_ASSEM_ask_ref_set_data(first, name, o, mm, &n, &got));
    ZY_free(got);
    EXPECT_STREQ("MODEL", name) << "the older set has the smaller sub-file id";
    EXPECT_EQ(second, ZY_ASSEM_get_ref_set_inst(shank, 2));
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_get_ref_set_inst(shank, 3));
    EXPECT_EQ(NULL_TAG, ZY_ASSEM_get_ref_set_inst(shank, 0));
    uint8_t member = 9;
    ASSERT_EQ(0, ZY_ASSEM_is_ref_set_member(promoted, &member));
    EXPECT_EQ(0, member);
    HOST_TEST_delete_object(promoted);
}

TEST_F(AssemTest, ComponentPartFromObjectsRoundTrip) {
    zy_tag_t top = open_top();
    zy_tag_t a = HOST_TEST_create_test_object(top, "moved", 7, 0, "", 0);
    zy_tag_t b = HOST_TEST_create_test_object(top, "copied", 8, 0, "", 0);
    const double at[3] = {0, -3, 0};
    zy_tag_t inst = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_component_part(top, path("made.prt").c_str(), "light", "made", 1, 1, at, kX, 1, &a,
                                                &inst));
    zy_tag_t made = ZY_ASSEM_ask_child_of_instance(inst);
    ASSERT_NE(NULL_TAG, made);
    EXPECT_EQ(top, ZY_PART_ask_display_part()) << "the new part is not displayed";
    HOST_TEST_object_s facts;
    EXPECT_FALSE(HOST_TEST_ask_test_object(a, &facts)) << "option 1 moves the objects";
    std::vector<zy_tag_t> objects = HOST_TEST_part_objects(made);
    ASSERT_EQ(2u, objects.size()) << "the object and the reference set";
    char pn[ZY_ASSEM_PART_NAME_SIZE], rn[ZY_ASSEM_REF_SET_NAME_SIZE], in[ZY_ASSEM_INSTANCE_NAME_SIZE];
    double o[3], m[9], t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, pn, rn, in, o, m, t));
    EXPECT_STREQ("LIGHT", rn) << "upper case, reference set made with the part";
    EXPECT_STREQ("MADE", in);
    zy_tag_t inst2 = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_component_part(top, path("copy.prt").c_str(), "", "", 0, 1, at, kX, 1, &b, &inst2));
    EXPECT_TRUE(HOST_TEST_ask_test_object(b, &facts)) << "option 0 copies them";
    const double parallel[6] = {1, 0, 0, 1, 0, 0};
    EXPECT_EQ(720005, ZY_ASSEM_create_component_part(top, path("bad.prt").c_str(), "", "", 0, 1, at, parallel, 0,
                                                     nullptr, &inst2));
    EXPECT_EQ(NULL_TAG, ZY_PART_ask_part_tag(path("bad.prt").c_str()));

    int count = 0;
    zy_tag_t* failed = nullptr;
    int* errors = nullptr;
    ASSERT_EQ(0, ZY_PART_save_all(&count, &failed, &errors));
    ASSERT_EQ(0, ZY_PART_close_all());
    top = open_top();
    EXPECT_EQ(5, ZY_PART_ask_num_parts());
    EXPECT_EQ(positions(top), (std::vector<V>{{0, -3, 0}, {0, -3, 0}, {0, 0, 5}, {0, 10, 0}, {1, 10, 0}}));
}

TEST_F(AssemTest, ComponentDataCutsLongNames) {
    zy_tag_t top = open_top();
    zy_tag_t inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    std::string long_name(200, 'n');
    ASSERT_EQ(0, ZY_ASSEM_rename_instance(inst, long_name.c_str()));
    char pn[ZY_ASSEM_PART_NAME_SIZE], rn[ZY_ASSEM_REF_SET_NAME_SIZE], in[ZY_ASSEM_INSTANCE_NAME_SIZE + 8];
    std::fill(in, in + sizeof in, 'q');
    double o[3], m[9], t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_component_data(inst, pn, rn, in, o, m, t));
    EXPECT_EQ(std::string(128, 'N'), in);
    EXPECT_EQ('q', in[ZY_ASSEM_INSTANCE_NAME_SIZE]) << "nothing written past the buffer";
    EXPECT_STREQ("MODEL", rn);
    // With a real reference set, origin and matrix are the set's, placed.
    EXPECT_EQ((V{0, 0, 5}), (V{o[0], o[1], o[2]}));
}

TEST_F(AssemTest, UseAlternateKeepsLayerAndName) {
    zy_tag_t top = open_top();
    zy_tag_t alt = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("alt.prt").c_str(), ZY_PART_METRIC, &alt));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(top));
    zy_tag_t inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    ZY_PART_load_status_s ls;
    EXPECT_EQ(720020, ZY_ASSEM_use_alternate(&inst, path("alt.prt").c_str(), "", "MODEL", &ls))
        << "alt has no reference set MODEL";
    free_status(&ls);
    ASSERT_EQ(0, ZY_ASSEM_use_alternate(&inst, path("alt.prt").c_str(), "", "", &ls));
    free_status(&ls);
    EXPECT_EQ(alt, ZY_ASSEM_ask_child_of_instance(inst));
    EXPECT_EQ(inst, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));
}

TEST_F(AssemTest, UndoBringsARemovedComponentBack) {
    zy_tag_t top = open_top();
    zy_tag_t inst = ZY_ASSEM_ask_instance_of_name(top, "BOLT");
    int error = 0;
    int mark = UNDO_QV_set_mark(1, "remove", &error);
    ASSERT_EQ(0, error);
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst));
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 10, 0}, {1, 10, 0}}));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_EQ(inst, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));
    EXPECT_EQ(positions(top), (std::vector<V>{{0, 0, 5}, {0, 10, 0}, {1, 10, 0}}));
    ASSERT_EQ(0, UNDO_QV_delete_mark(mark, nullptr));
}

TEST_F(AssemTest, OpenSingleUnloadedComponent) {
    // Close sub, so its occurrence in top is unloaded.
    zy_tag_t top = open_top();
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB");
    zy_tag_t sub_occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, sub_inst);
    ASSERT_EQ(0, ZY_PART_close(part("sub.prt"), 0, 0));
    zy_tag_t p = 5;
    ZY_PART_load_status_s ls{};
    EXPECT_EQ(4, ZY_PART_open_single_component_as(sub_occ, path("bolt.prt").c_str(), &p, &ls)) << "another part";
    ASSERT_EQ(0, ::rename(path("sub.prt").c_str(), path("sub_rev.prt").c_str()));
    EXPECT_EQ(4, ZY_PART_open_single_component_as(sub_occ, path("sub.prt").c_str(), &p, &ls)) << "no file";
    ASSERT_EQ(0, ZY_PART_open_single_component_as(sub_occ, path("sub_rev.prt").c_str(), &p, &ls));
    free_status(&ls);
    EXPECT_EQ(ZY_PART_ask_part_tag(path("sub_rev.prt").c_str()), p);
    EXPECT_EQ(p, ZY_ASSEM_ask_child_of_instance(sub_inst));
    auto events = HOST_TEST_open_as_events();
    EXPECT_EQ("pre " + path("sub.prt"), events[events.size() - 3]);
    EXPECT_EQ("post " + path("sub.prt"), events[events.size() - 2]);
    std::vector<std::string> marks = HOST_TEST_undo_mark_names();
    EXPECT_EQ(marks.end(), std::find(marks.begin(), marks.end(), "Open Single Component As"));
}

TEST_F(AssemTest, ACycleWrittenOnDiskEndsTheWalk) {
    // sub.prt replaced by a copy of top.prt: sub now holds itself.
    ASSERT_EQ(0, std::system(("cp '" + path("top.prt") + "' '" + path("sub.prt") + "'").c_str()));
    zy_tag_t top = open_top();
    zy_tag_t* all = nullptr;
    int n = ZY_ASSEM_ask_all_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &all);
    ZY_free(all);
    EXPECT_EQ(4, n) << "sub, sub's own sub (not entered again), sub's bolt, bolt";
    EXPECT_TRUE(ZY_ASSEM_part_is_descendant(top, part("sub.prt")));
    zy_tag_t* users = nullptr;
    n = ZY_ASSEM_where_is_part_used(part("sub.prt"), &users);
    ZY_free(users);
    EXPECT_EQ(2, n);
}

TEST_F(AssemTest, OptionsLetAComponentOpenFromAnotherPartsFile) {
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ::rename(path("bolt.prt").c_str(), path("bolt_away.prt").c_str()));
    ZY_PART_load_status_s ls;
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    free_status(&ls);
    zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(NULL_TAG, ZY_ASSEM_ask_instance_of_name(top, "BOLT"));
    ZY_ASSEM_options_s options;
    ASSERT_EQ(0, ZY_ASSEM_ask_assem_options(&options));
    EXPECT_EQ(0, options.allow_other_part);
    zy_tag_t np = NULL_TAG;
    EXPECT_EQ(2, ZY_PART_open_component_as(occ, path("bolt.prt").c_str(), path("other.prt").c_str(), &np, &ls));
    free_status(&ls);
    HOST_TEST_set_assy_option(12, 1);
    ASSERT_EQ(0, ZY_ASSEM_ask_assem_options(&options));
    EXPECT_EQ(1, options.allow_other_part);
    ASSERT_EQ(0, ZY_PART_open_component_as(occ, path("bolt.prt").c_str(), path("other.prt").c_str(), &np, &ls));
    free_status(&ls);
    EXPECT_EQ(ZY_PART_ask_part_tag(path("other.prt").c_str()), np);
    EXPECT_EQ(3, ZY_PART_open_component_as(occ, path("other.prt").c_str(), path("bolt.prt").c_str(), &np, &ls))
        << "641067: the component's part is loaded";
    free_status(&ls);
}

TEST_F(AssemTest, OpeningASetWhoseComponentIsMissingGivesTheFirstStatus) {
    zy_tag_t top = open_top();
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_cset(top, "Subs", &set));
    zy_tag_t sub_inst = ZY_ASSEM_ask_instance_of_name(top, "SUB");
    ASSERT_EQ(0, ZY_ASSEM_add_to_cset(set, sub_inst, 0));
    ASSERT_EQ(0, ZY_PART_close_cset(set));
    ASSERT_EQ(0, ::unlink(path("sub.prt").c_str()));
    ZY_PART_load_status_s ls;
    EXPECT_EQ(641037, ZY_PART_open_cset(set, &ls));
    EXPECT_EQ(1, ls.failed);
    EXPECT_EQ(path("sub.prt"), ls.file_names[0]);
    free_status(&ls);
}
}  // namespace zyt_assem_test
