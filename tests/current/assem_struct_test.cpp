// Assembly structure controls on a small assembly written to a temporary
// folder: top.prt holds sub.prt at (0, 10, 0) and bolt.prt at (0, 0, 5);
// sub.prt holds bolt.prt at (1, 0, 0).  Arrays, suppression, arrangements
// and explosions are made, checked against known transforms, saved,
// reopened and undone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/display/display.h"
#include "host/display/view_store.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_assem_struct_test {

namespace {

const double kX[6] = {1, 0, 0, 0, 1, 0};
const double kOrigin[3] = {0, 0, 0};

std::vector<double> translation(double x, double y, double z) {
    return {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}
// A quarter turn about Z, then the translation.
std::vector<double> quarter_turn(double x, double y, double z) {
    return {0, -1, 0, x, 1, 0, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
}
std::vector<double> product(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r(16, 0.0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return r;
}
void expect_transform(const std::vector<double>& want, const double* got, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(want[i], got[i], 1e-9) << what << " element " << i;
}

std::vector<zy_tag_t> take(zy_tag_t* a, int n) {
    std::vector<zy_tag_t> v;
    for (int i = 0; i < n; ++i) v.push_back(a[i]);
    ZY_free(a);
    return v;
}
// A list ended by NULL_TAG.
std::vector<zy_tag_t> take_terminated(zy_tag_t* a) {
    std::vector<zy_tag_t> v;
    for (int i = 0; a && a[i] != NULL_TAG; ++i) v.push_back(a[i]);
    ZY_free(a);
    return v;
}

class AssemStructTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(temp_.ok());
        build();
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        ZyTest::TearDown();
    }
    std::string path(const std::string& name) const { return temp_.file(name); }

    zy_tag_t add(zy_tag_t parent, const std::string& file, const double origin[3], const char* name) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, kX, 1, &inst, &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    void build() {
        zy_tag_t bolt, sub, top;
        ASSERT_EQ(0, ZY_PART_new(path("bolt.prt").c_str(), ZY_PART_METRIC, &bolt));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("sub.prt").c_str(), ZY_PART_METRIC, &sub));
        const double at_sub[3] = {1, 0, 0};
        add(sub, "bolt.prt", at_sub, "inner");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
        const double at_top_sub[3] = {0, 10, 0}, at_top_bolt[3] = {0, 0, 5};
        add(top, "sub.prt", at_top_sub, "sub");
        add(top, "bolt.prt", at_top_bolt, "bolt");
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    zy_tag_t open(const std::string& file = "top.prt") {
        zy_tag_t p = NULL_TAG;
        ZY_PART_load_status_s ls;
        EXPECT_EQ(0, ZY_PART_open(path(file).c_str(), &p, &ls));
        EXPECT_EQ(0, ls.failed);
        ZY_PART_free_load_status(&ls);
        return p;
    }
    zy_tag_t reopen() {
        int n = 0;
        zy_tag_t* parts = nullptr;
        int* errors = nullptr;
        EXPECT_EQ(0, ZY_PART_save_all(&n, &parts, &errors));
        ZY_free(parts);
        ZY_free(errors);
        EXPECT_EQ(0, ZY_PART_close_all());
        return open();
    }
    zy_tag_t part(const char* file) { return ZY_PART_ask_part_tag(path(file).c_str()); }
    zy_tag_t instance(zy_tag_t parent, const char* name) { return ZY_ASSEM_ask_instance_of_name(parent, name); }
    // The part occurrence of an instance name path below the root of top.
    zy_tag_t occ(zy_tag_t top, std::vector<const char*> names) {
        zy_tag_t o = ZY_ASSEM_ask_root_part_occ(top);
        zy_tag_t p = top;
        for (const char* n : names) {
            zy_tag_t in = instance(p, n);
            o = ZY_ASSEM_ask_part_occ_of_inst(o, in);
            p = ZY_ASSEM_ask_child_of_instance(in);
        }
        return o;
    }
    std::vector<double> transform_of(zy_tag_t o) {
        double t[16] = {};
        EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(o, t));
        return std::vector<double>(t, t + 16);
    }

    zytest::TempDir temp_{"zy_struct"};
};

using V = std::vector<double>;

// --- The occurrence tree ---------------------------------------------------------

// The occurrences below the root of a part, each as "NAME/NAME x y z" (the
// names of its path, its place), sorted.
std::vector<std::string> assem_struct_tree(zy_tag_t part) {
    std::vector<std::string> out;
    std::function<void(zy_tag_t, const std::string&)> walk = [&](zy_tag_t o, const std::string& path) {
        zy_tag_t* kids = nullptr;
        const int n = ZY_ASSEM_ask_part_occ_children(o, &kids);
        for (zy_tag_t k : take(kids, std::max(n, 0))) {
            char name[ZY_OBJ_NAME_BUFSIZE] = "";
            ZY_OBJ_ask_name(k, name);
            double t[16] = {};
            EXPECT_EQ(0, ZY_ASSEM_ask_transform_of_occ(k, t));
            const std::string here = path + (path.empty() ? "" : "/") + name;
            char at[96];
            std::snprintf(at, sizeof at, " %g %g %g", t[3], t[7], t[11]);
            out.push_back(here + at);
            walk(k, here);
        }
    };
    walk(ZY_ASSEM_ask_root_part_occ(part), "");
    std::sort(out.begin(), out.end());
    return out;
}

// The tree asked before a change follows the change, its undo, and the
// change saved and opened again; occurrences of paths that stay keep their
// tags.
TEST_F(AssemStructTest, OccurrenceTreeFollowsChangesUndoAndReopen) {
    const std::vector<std::string> before = {"BOLT 0 0 5", "SUB 0 10 0", "SUB/INNER 1 10 0"};
    const double at7[3] = {7, 0, 0}, at2[3] = {2, 0, 0}, at9[3] = {0, 0, 9};
    struct Case {
        const char* what;
        std::function<void(zy_tag_t top)> change;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"a component added", [&](zy_tag_t top) { add(top, "bolt.prt", at7, "extra"); },
         {"BOLT 0 0 5", "EXTRA 7 0 0", "SUB 0 10 0", "SUB/INNER 1 10 0"}},
        {"a component removed", [&](zy_tag_t top) { EXPECT_EQ(0, ZY_ASSEM_remove_instance(instance(top, "BOLT"))); },
         {"SUB 0 10 0", "SUB/INNER 1 10 0"}},
        {"a component added to the subassembly", [&](zy_tag_t) { add(part("sub.prt"), "bolt.prt", at2, "second"); },
         {"BOLT 0 0 5", "SUB 0 10 0", "SUB/INNER 1 10 0", "SUB/SECOND 2 10 0"}},
        {"a component of the subassembly moved",
         [&](zy_tag_t) { EXPECT_EQ(0, ZY_ASSEM_reposition_instance(instance(part("sub.prt"), "INNER"), at9, kX)); },
         {"BOLT 0 0 5", "SUB 0 10 0", "SUB/INNER 0 10 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zy_tag_t top = open();
        ASSERT_EQ(before, assem_struct_tree(top));
        const zy_tag_t sub_occ = occ(top, {"SUB"});
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(1, "tree", &mark));
        c.change(top);
        EXPECT_EQ(c.after, assem_struct_tree(top));
        EXPECT_EQ(sub_occ, occ(top, {"SUB"}));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "tree"));
        EXPECT_EQ(before, assem_struct_tree(top));
        EXPECT_EQ(sub_occ, occ(top, {"SUB"}));
        c.change(top);
        top = reopen();
        EXPECT_EQ(c.after, assem_struct_tree(top));
        ASSERT_EQ(0, ZY_PART_close_all());
        for (const char* f : {"top.prt", "sub.prt", "bolt.prt"}) std::filesystem::remove(path(f));
        build();  // the files as they were, for the next case
    }
}

// --- Arrays ---------------------------------------------------------------------

TEST_F(AssemStructTest, InstanceSetArrayPlacesOneMemberPerPlacementAndSurvivesReopen) {
    zy_tag_t top = open();
    zy_tag_t bolt = instance(top, "BOLT");
    const std::vector<V> placements = {translation(10, 0, 0), quarter_turn(0, 20, 0), translation(0, 0, -3)};
    zy_tag_t set = HOST_TEST_create_instance_set(top, placements);
    ASSERT_NE(NULL_TAG, set);
    ZY_ASSEM_iset_array_data_s data{set, occ(top, {"BOLT"}), 0, const_cast<char*>("pattern")};
    zy_tag_t array = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_iset_array(&data, &array)) << "a part occurrence stands for its instance";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as made" : "after reopen");
        ZY_ASSEM_iset_array_data_s got{};
        zy_tag_t* members = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_ask_iset_array_data(array, &got, &members));
        EXPECT_EQ(bolt, got.component);
        EXPECT_EQ(set, got.instance_set);
        EXPECT_EQ(0, got.int_data);
        EXPECT_STREQ("pattern", got.name);
        ZY_free(got.name);
        std::vector<zy_tag_t> m = take_terminated(members);
        ASSERT_EQ(3u, m.size()) << "one member per placement, the list ended by NULL_TAG";
        zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top);
        for (size_t i = 0; i < m.size(); ++i) {
            double t[16];
            ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(ZY_ASSEM_ask_part_occ_of_inst(root, m[i]), t));
            expect_transform(product(placements[i], translation(0, 0, 5)), t, "member");
        }
        int kind = 0;
        EXPECT_EQ(0, ZY_ASSEM_ask_type_of_array(array, &kind));
        EXPECT_EQ(ZY_ASSEM_ISET_ARRAY, kind);
        EXPECT_EQ(0, ZY_ASSEM_check_array_status(array));
        int n = 0;
        zy_tag_t* arrays = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_ask_arrays_of_inst(m[1], &n, &arrays));
        EXPECT_EQ(std::vector<zy_tag_t>{array}, take(arrays, n));
        if (round == 0) {
            top = reopen();
            bolt = instance(top, "BOLT");
            std::vector<zy_tag_t> in_part;
            ASSERT_EQ(0, ZY_ASSEM_ask_arrays_in_part(top, &n, &arrays));
            in_part = take(arrays, n);
            ASSERT_EQ(1u, in_part.size());
            array = in_part[0];
            set = got.instance_set;  // tags of the new session are found again below
            ZY_ASSEM_iset_array_data_s again{};
            zy_tag_t* again_members = nullptr;
            ASSERT_EQ(0, ZY_ASSEM_ask_iset_array_data(array, &again, &again_members));
            set = again.instance_set;
            ZY_free(again.name);
            ZY_free(again_members);
        }
    }
}

// An array over a feature instance set of the top part: its placements
// are the motions of the set's instances (a 3 x 2 set of a hole 20 apart);
// clocking an instance puts the array out of date, and an edit of the
// array lays it out again.
TEST_F(AssemStructTest, InstanceSetArrayReadsAFeatureSetsInstances) {
    zy_tag_t top = open();
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top));
    zy_tag_t bolt = instance(top, "BOLT");
    double corner[3] = {0, 0, -10}, loc[3] = {5, 5, 0}, dir[3] = {0, 0, 1};
    char l[] = "100", w[] = "60", h[] = "10", d[] = "2", hh[] = "20";
    char* edges[3] = {l, w, h};
    zy_tag_t plate = NULL_TAG, body = NULL_TAG, hole = NULL_TAG, set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &plate));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(plate, &body));
    double low[3] = {5, 5, -15};
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, low, hh, d, dir, &hole));
    (void)loc;
    zy_list_p_t masters = nullptr;
    ZY_MODL_create_list(&masters);
    ZY_MODL_put_list_item(masters, hole);
    char nx[] = "3", ny[] = "2", step[] = "20";
    ASSERT_EQ(0, ZY_MODL_create_linear_iset(0, nx, step, ny, step, masters, &set));
    ZY_MODL_delete_list(&masters);
    ZY_ASSEM_iset_array_data_s data{set, bolt, 0, const_cast<char*>("holes")};
    zy_tag_t array = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_iset_array(&data, &array));
    ZY_ASSEM_iset_array_data_s got{};
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_iset_array_data(array, &got, &list));
    ZY_free(got.name);
    std::vector<zy_tag_t> m = take_terminated(list);
    ASSERT_EQ(6u, m.size());
    const zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top);
    for (size_t i = 0; i < m.size(); ++i) {
        double t[16];
        ASSERT_EQ(0, ZY_ASSEM_ask_transform_of_occ(ZY_ASSEM_ask_part_occ_of_inst(root, m[i]), t));
        expect_transform(product(translation(20.0 * (i % 3), 20.0 * (i / 3), 0), translation(0, 0, 5)), t, "member");
    }
    EXPECT_EQ(0, ZY_ASSEM_check_array_status(array));
    // The instance at (1, 0) clocked by 3 along X: out of date until edited.
    zy_list_p_t instances = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_instance(set, &instances));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_list_item(instances, 1, &second));
    ZY_MODL_delete_list(&instances);
    char three[] = "3", zero[] = "0";
    ASSERT_EQ(0, ZY_MODL_clock_instance(second, three, zero));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NE(0, ZY_ASSEM_check_array_status(array));
    ASSERT_EQ(0, ZY_ASSEM_edit_iset_array(array, &data));
    EXPECT_EQ(0, ZY_ASSEM_check_array_status(array));
}

TEST_F(AssemStructTest, MasterComponentArrayKeepsParameterAndPairsInPlace) {
    zy_tag_t top = open();
    zy_tag_t bolt = instance(top, "BOLT"), sub = instance(top, "SUB");
    zy_tag_t a0 = HOST_TEST_create_object(1, 0, top), a1 = HOST_TEST_create_object(1, 0, top);
    zy_tag_t b0 = HOST_TEST_create_object(1, 0, top), b1 = HOST_TEST_create_object(1, 0, top);
    zy_tag_t c0 = HOST_TEST_create_object(1, 0, top), c1 = HOST_TEST_create_object(1, 0, top);
    ZY_ASSEM_mc_array_data_s data{7, bolt, NULL_TAG, {a0, a1}, {b0, b1}, {c0, c1}, const_cast<char*>("mc")};
    zy_tag_t array = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_mc_array(&data, &array)) << "the fallback component is used for NULL_TAG";

    top = reopen();
    int n = 0;
    zy_tag_t* arrays = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_arrays_in_part(top, &n, &arrays));
    std::vector<zy_tag_t> all = take(arrays, n);
    ASSERT_EQ(1u, all.size());
    ZY_ASSEM_mc_array_data_s got{};
    zy_tag_t* members = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_mc_array_data(all[0], &got, &members));
    EXPECT_EQ(7, got.parameter);
    EXPECT_EQ(instance(top, "BOLT"), got.component);
    EXPECT_STREQ("mc", got.name);
    ZY_free(got.name);
    // The pairs come back where they were given, each in its own order.
    std::vector<zy_tag_t> objects;
    for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(top, 1, &t) == 0 && t != NULL_TAG;) objects.push_back(t);
    ASSERT_EQ(6u, objects.size());
    EXPECT_EQ(objects[0], got.tags_a[0]);
    EXPECT_EQ(objects[1], got.tags_a[1]);
    EXPECT_EQ(objects[2], got.tags_b[0]);
    EXPECT_EQ(objects[3], got.tags_b[1]);
    EXPECT_EQ(objects[4], got.tags_c[0]);
    EXPECT_EQ(objects[5], got.tags_c[1]);
    EXPECT_EQ(std::vector<zy_tag_t>{got.component}, take_terminated(members));
    (void)sub;

    ZY_ASSEM_mc_array_data_s edit = got;
    edit.component = NULL_TAG;
    edit.fallback_component = instance(top, "SUB");
    EXPECT_EQ(720004, ZY_ASSEM_edit_mc_array(all[0], &edit)) << "NULL_TAG reaches the host: no fallback on edit";
}

TEST_F(AssemStructTest, ArrayChecksGiveNotAnArrayAndWrongKind) {
    zy_tag_t top = open();
    zy_tag_t bolt = instance(top, "BOLT");
    zy_tag_t gone = HOST_TEST_create_object(1, 0, top);
    ZY_OBJ_delete_object(gone);
    zy_tag_t general = HOST_TEST_create_plain_array(top, 0), inst_array = HOST_TEST_create_plain_array(top, 1);
    ZY_ASSEM_mc_array_data_s mc{0, bolt, NULL_TAG, {0, 0}, {0, 0}, {0, 0}, nullptr};
    zy_tag_t mc_array = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_mc_array(&mc, &mc_array));

    struct Row {
        zy_tag_t tag;
        int type_code, kind, iset_code, delete_code;
    } rows[] = {
        {NULL_TAG, 720079, 0, 720079, 720079},  {gone, 720079, 0, 720079, 720079},
        {bolt, 720079, 0, 720079, 720079},      {general, 720053, 0, 720053, 0},
        {inst_array, 720053, 0, 720053, 0},     {mc_array, 0, 1, 720053, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        int kind = 9;
        EXPECT_EQ(r.type_code, ZY_ASSEM_ask_type_of_array(r.tag, &kind));
        EXPECT_EQ(r.kind, kind);
        ZY_ASSEM_iset_array_data_s untouched{11, 12, 13, nullptr};
        zy_tag_t* members = reinterpret_cast<zy_tag_t*>(0x1);
        EXPECT_EQ(r.iset_code, ZY_ASSEM_ask_iset_array_data(r.tag, &untouched, &members));
        EXPECT_EQ(11u, untouched.instance_set);
        EXPECT_EQ(13, untouched.int_data);
        EXPECT_EQ(reinterpret_cast<zy_tag_t*>(0x1), members) << "the list is left as it was";
    }
    ZY_ASSEM_mc_array_data_s got{};
    zy_tag_t* members = nullptr;
    EXPECT_EQ(720079, ZY_ASSEM_ask_mc_array_data(bolt, &got, &members));
    for (const Row& r : rows) EXPECT_EQ(r.delete_code, ZY_ASSEM_delete_array(r.tag, 0));
}

TEST_F(AssemStructTest, DeletingAnArrayKeepsOrRemovesItsMembersAndUndoBringsThemBack) {
    zy_tag_t top = open();
    zy_tag_t set = HOST_TEST_create_instance_set(top, {translation(10, 0, 0), translation(20, 0, 0)});
    ZY_ASSEM_iset_array_data_s data{set, instance(top, "BOLT"), 0, nullptr};
    for (int keep = 1; keep >= 0; --keep) {
        SCOPED_TRACE(keep ? "members kept" : "members deleted");
        zy_tag_t array = NULL_TAG;
        ASSERT_EQ(0, ZY_ASSEM_create_iset_array(&data, &array));
        ZY_ASSEM_iset_array_data_s got{};
        zy_tag_t* list = nullptr;
        ASSERT_EQ(0, ZY_ASSEM_ask_iset_array_data(array, &got, &list));
        ZY_free(got.name);
        std::vector<zy_tag_t> members = take_terminated(list);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(1, "array", &mark));
        EXPECT_EQ(0, ZY_ASSEM_delete_array(array, keep ? 0 : 1));
        int kind = 0;
        EXPECT_EQ(720079, ZY_ASSEM_ask_type_of_array(array, &kind));
        for (zy_tag_t m : members) EXPECT_EQ(keep ? top : NULL_TAG, ZY_ASSEM_ask_parent_of_instance(m));
        EXPECT_NE(NULL_TAG, instance(top, "BOLT")) << "the component itself stays";
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "array"));
        EXPECT_EQ(0, ZY_ASSEM_ask_type_of_array(array, &kind));
        for (zy_tag_t m : members) EXPECT_EQ(top, ZY_ASSEM_ask_parent_of_instance(m));
        ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "array"));
        ASSERT_EQ(0, ZY_ASSEM_delete_array(array, 1));
    }
}

TEST_F(AssemStructTest, SuppressingAnArrayReachesItsMembers) {
    zy_tag_t top = open();
    zy_tag_t set = HOST_TEST_create_instance_set(top, {translation(10, 0, 0), translation(20, 0, 0)});
    ZY_ASSEM_iset_array_data_s data{set, instance(top, "BOLT"), 0, nullptr};
    zy_tag_t array = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_constrained_iset_array(&data, &array));
    ZY_ASSEM_iset_array_data_s got{};
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_iset_array_data(array, &got, &list));
    EXPECT_EQ(1, got.int_data) << "a constrained array";
    ZY_free(got.name);
    std::vector<zy_tag_t> members = take_terminated(list);
    ASSERT_EQ(0, ZY_ASSEM_suppress_array(array));
    zy_tag_t root = ZY_ASSEM_ask_root_part_occ(top);
    for (zy_tag_t m : members) {
        uint8_t s = 0, ps = 9;
        EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(m, &s));
        EXPECT_EQ(1, s);
        EXPECT_EQ(0, ZY_ASSEM_ask_part_occ_suppress_state(ZY_ASSEM_ask_part_occ_of_inst(root, m), &s, &ps));
        EXPECT_EQ(1, s);
        EXPECT_EQ(0, ps);
    }
    uint8_t s = 1;
    EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(instance(top, "BOLT"), &s));
    EXPECT_EQ(0, s) << "the component the pattern copies is not a member";
    ASSERT_EQ(0, ZY_ASSEM_unsuppress_array(array));
    for (zy_tag_t m : members) {
        EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(m, &s));
        EXPECT_EQ(0, s);
    }
}

// --- Suppression --------------------------------------------------------------------

TEST_F(AssemStructTest, ThreeInstancesWithANullInTheMiddle) {
    zy_tag_t top = open();
    zy_tag_t sub = instance(top, "SUB"), bolt = instance(top, "BOLT");
    const zy_tag_t list[3] = {sub, NULL_TAG, bolt};
    int statuses[3] = {9, 9, 9};
    EXPECT_EQ(1105004, ZY_ASSEM_suppress_instances(3, list, statuses));
    EXPECT_EQ(0, statuses[0]);
    EXPECT_EQ(1105004, statuses[1]);
    EXPECT_EQ(0, statuses[2]);
    uint8_t s = 0, ps = 0;
    EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(sub, &s));
    EXPECT_EQ(1, s);
    EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(bolt, &s));
    EXPECT_EQ(1, s);
    // Below a suppressed component: parent-suppressed, not suppressed itself.
    zy_tag_t inner = occ(top, {"SUB", "INNER"});
    ASSERT_EQ(0, ZY_ASSEM_ask_part_occ_suppress_state(inner, &s, &ps));
    EXPECT_EQ(0, s);
    EXPECT_EQ(1, ps);
    s = 9;
    ASSERT_EQ(0, ZY_ASSEM_ask_part_occ_suppress_state(occ(top, {"SUB"}), &s, nullptr)) << "the third may be NULL";
    EXPECT_EQ(1, s);

    // Kept in the file.
    top = reopen();
    EXPECT_EQ(0, ZY_ASSEM_ask_suppress_state(instance(top, "SUB"), &s));
    EXPECT_EQ(1, s);
    const zy_tag_t again[2] = {instance(top, "SUB"), instance(top, "BOLT")};
    EXPECT_EQ(0, ZY_ASSEM_unsuppress_instances(2, again, statuses));
    EXPECT_EQ(0, ZY_ASSEM_ask_part_occ_suppress_state(occ(top, {"SUB", "INNER"}), &s, &ps));
    EXPECT_EQ(0, ps);
}

TEST_F(AssemStructTest, InstanceOfAClosedPartAndOtherTagsGetTheirCodes) {
    zy_tag_t top = open();
    zy_tag_t sub_part = part("sub.prt");
    zy_tag_t inner = instance(sub_part, "INNER");
    ASSERT_EQ(0, ZY_PART_close(sub_part, 0, 0));
    const zy_tag_t list[3] = {inner, ZY_ASSEM_ask_root_part_occ(top), instance(top, "BOLT")};
    int statuses[3] = {9, 9, 9};
    EXPECT_EQ(1105012, ZY_ASSEM_suppress_instances(3, list, statuses));
    EXPECT_EQ(1105012, statuses[0]);
    EXPECT_EQ(1105004, statuses[1]) << "a part occurrence is not an instance";
    EXPECT_EQ(0, statuses[2]);
    EXPECT_EQ(1105004, ZY_ASSEM_suppress_instances(-1, list, statuses));
    uint8_t s = 0;
    EXPECT_EQ(1105004, ZY_ASSEM_ask_part_occ_suppress_state(instance(top, "BOLT"), &s, nullptr));
}

TEST_F(AssemStructTest, AnExpressionSuppressesWhileNotZero) {
    zy_tag_t top = open();
    zy_tag_t bolt = instance(top, "BOLT");
    zy_tag_t len = NULL_TAG, e = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("len=10", &len));
    ASSERT_EQ(0, ZY_ASSEM_set_suppression_exp(bolt, "hide=len-10", &e));
    ASSERT_NE(NULL_TAG, e);
    zy_tag_t asked = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_suppression_exp(bolt, &asked));
    EXPECT_EQ(e, asked);
    uint8_t s = 9, ps = 9;
    ASSERT_EQ(0, ZY_ASSEM_ask_suppress_state(bolt, &s));
    EXPECT_EQ(0, s) << "0: not suppressed";
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=12"));
    ASSERT_EQ(0, ZY_ASSEM_ask_suppress_state(bolt, &s));
    EXPECT_EQ(1, s) << "not 0: suppressed";
    ASSERT_EQ(0, ZY_ASSEM_ask_part_occ_suppress_state(occ(top, {"BOLT"}), &s, &ps));
    EXPECT_EQ(1, s);

    // A bad text changes nothing; kept in the file; unset lets it go.
    EXPECT_NE(0, ZY_ASSEM_set_suppression_exp(bolt, "1+", &asked));
    ASSERT_EQ(0, ZY_ASSEM_ask_suppression_exp(bolt, &asked));
    EXPECT_EQ(e, asked);
    top = reopen();
    bolt = instance(top, "BOLT");
    ASSERT_EQ(0, ZY_ASSEM_ask_suppress_state(bolt, &s));
    EXPECT_EQ(1, s);
    ASSERT_EQ(0, ZY_ASSEM_unset_suppression_exp(bolt));
    ASSERT_EQ(0, ZY_ASSEM_ask_suppression_exp(bolt, &asked));
    EXPECT_EQ(NULL_TAG, asked);
    ASSERT_EQ(0, ZY_ASSEM_ask_suppress_state(bolt, &s));
    EXPECT_EQ(0, s);
}

// --- Arrangements ----------------------------------------------------------------------

TEST_F(AssemStructTest, ArrangementsSwitchToTheirOwnPositions) {
    zy_tag_t top = open();
    zy_tag_t closed = HOST_TEST_create_arrangement(top, "Closed"), opened = HOST_TEST_create_arrangement(top, "Open");
    ASSERT_NE(NULL_TAG, opened);
    ASSERT_TRUE(HOST_TEST_set_arrangement_position(opened, instance(top, "BOLT"), translation(0, 0, 50).data()));
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_active_arrangement(top, &a));
    EXPECT_EQ(closed, a) << "the first arrangement is active and default";
    ASSERT_EQ(0, ZY_ASSEM_ask_default_arrangement(top, &a));
    EXPECT_EQ(closed, a);
    expect_transform(translation(0, 0, 5), transform_of(occ(top, {"BOLT"})).data(), "closed");

    ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(opened));
    expect_transform(translation(0, 0, 50), transform_of(occ(top, {"BOLT"})).data(), "open");
    expect_transform(translation(1, 10, 0), transform_of(occ(top, {"SUB", "INNER"})).data(), "not in the arrangement");

    top = reopen();
    expect_transform(translation(0, 0, 50), transform_of(occ(top, {"BOLT"})).data(), "open after reopen");
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_arrangements_in_part(top, &n, &list));
    std::vector<zy_tag_t> all = take(list, n);
    ASSERT_EQ(2u, all.size());
    char* name = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_name_of_arrangement(all[0], &name));
    EXPECT_STREQ("Closed", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_ASSEM_set_default_arrangement(all[1]));
    ASSERT_EQ(0, ZY_ASSEM_ask_default_arrangement(top, &a));
    EXPECT_EQ(all[1], a);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "switch", &mark));
    ASSERT_EQ(0, ZY_ASSEM_set_active_arrangement(all[0]));
    expect_transform(translation(0, 0, 5), transform_of(occ(top, {"BOLT"})).data(), "closed again");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "switch"));
    expect_transform(translation(0, 0, 50), transform_of(occ(top, {"BOLT"})).data(), "undone");
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "switch"));
}

TEST_F(AssemStructTest, AComponentUsesAnArrangementOfItsChild) {
    zy_tag_t top = open();
    zy_tag_t sub = part("sub.prt");
    zy_tag_t low = HOST_TEST_create_arrangement(sub, "Low"), high = HOST_TEST_create_arrangement(sub, "High");
    ASSERT_TRUE(HOST_TEST_set_arrangement_position(high, instance(sub, "INNER"), translation(1, 0, 7).data()));
    zy_tag_t component = occ(top, {"SUB"}), a = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_used_arrangement(component, &a));
    EXPECT_EQ(low, a);
    ASSERT_EQ(0, ZY_ASSEM_set_used_arrangement(component, high));
    ASSERT_EQ(0, ZY_ASSEM_ask_used_arrangement(component, &a));
    EXPECT_EQ(high, a);
    expect_transform(translation(1, 10, 7), transform_of(occ(top, {"SUB", "INNER"})).data(), "high");
    // Another part's arrangement is refused and changes nothing.
    zy_tag_t own = HOST_TEST_create_arrangement(top, "Top");
    EXPECT_EQ(3450006, ZY_ASSEM_set_used_arrangement(component, own));
    ASSERT_EQ(0, ZY_ASSEM_ask_used_arrangement(component, &a));
    EXPECT_EQ(high, a);
}

TEST_F(AssemStructTest, ArrangementCodes) {
    zy_tag_t top = open();
    zy_tag_t bolt = part("bolt.prt");
    zy_tag_t a = 99;
    EXPECT_EQ(3450004, ZY_ASSEM_ask_active_arrangement(bolt, &a)) << "a piece part";
    EXPECT_EQ(NULL_TAG, a);
    EXPECT_EQ(3450004, ZY_ASSEM_ask_used_arrangement(occ(top, {"BOLT"}), &a)) << "its child has none";
    a = 99;
    EXPECT_EQ(3450005, ZY_ASSEM_ask_default_arrangement(top, &a)) << "no default: no arrangement";
    EXPECT_EQ(NULL_TAG, a);
    EXPECT_EQ(3450005, ZY_ASSEM_set_active_arrangement(instance(top, "BOLT")));
    EXPECT_EQ(3450005, ZY_ASSEM_set_default_arrangement(NULL_TAG));
    char* name = nullptr;
    EXPECT_EQ(3450005, ZY_ASSEM_ask_name_of_arrangement(top, &name));
    zy_tag_t own = HOST_TEST_create_arrangement(bolt, "Only");
    EXPECT_EQ(3450004, ZY_ASSEM_set_active_arrangement(own)) << "an arrangement of a piece part";
}

// --- Explosions ---------------------------------------------------------------------------

TEST_F(AssemStructTest, ChildrenMoveWithAnExplodedSubassembly) {
    zy_tag_t top = open();
    zy_tag_t e = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_explosion(top, "Exploded", &e));
    zy_tag_t sub = occ(top, {"SUB"}), inner = occ(top, {"SUB", "INNER"}), bolt = occ(top, {"BOLT"});
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e, sub, translation(100, 10, 0).data()));
    double t[16];
    int state = 9;
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_explosion(e, sub, &state, t));
    EXPECT_EQ(ZY_ASSEM_EXPLODED, state);
    expect_transform(translation(100, 10, 0), t, "exploded");
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_explosion(e, inner, &state, t));
    EXPECT_EQ(ZY_ASSEM_MOVED_WITH_PARENT, state);
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e, inner, t));
    expect_transform(translation(101, 10, 0), t, "moved with its parent");
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_explosion(e, bolt, &state, t));
    EXPECT_EQ(ZY_ASSEM_NOT_EXPLODED, state);
    expect_transform(translation(0, 10, 0), transform_of(sub).data(), "the assembly itself does not move");

    // The child exploded too: its place composes with its parent's.
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e, inner, translation(101, 10, 30).data()));
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e, sub, translation(200, 10, 0).data()));
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e, inner, t));
    expect_transform(translation(201, 10, 30), t, "composed");

    // Kept in the file; unexplode follows the parent again; revert goes home.
    top = reopen();
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_explosions(top, &n, &list));
    std::vector<zy_tag_t> all = take(list, n);
    ASSERT_EQ(1u, all.size());
    e = all[0];
    sub = occ(top, {"SUB"});
    inner = occ(top, {"SUB", "INNER"});
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e, inner, t));
    expect_transform(translation(201, 10, 30), t, "after reopen");
    ASSERT_EQ(0, ZY_ASSEM_unexplode_component(e, inner));
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e, inner, t));
    expect_transform(translation(201, 10, 0), t, "unexploded");
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e, inner, translation(0, 0, 0).data()));
    ASSERT_EQ(0, ZY_ASSEM_revert_explode_comp(e, sub));
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_explosion(e, inner, &state, t));
    EXPECT_EQ(ZY_ASSEM_NOT_EXPLODED, state) << "revert takes the components below home too";

    zy_tag_t shadow = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_ask_exploded_object(e, sub, &shadow));
    EXPECT_NE(NULL_TAG, shadow);
    EXPECT_NE(sub, shadow);
}

TEST_F(AssemStructTest, CopyingAnExplosionAndItsUndo) {
    zy_tag_t top = open();
    zy_tag_t e1 = NULL_TAG, e2 = NULL_TAG, kept = 4242;
    ASSERT_EQ(0, ZY_ASSEM_create_explosion(top, "One", &e1));
    ASSERT_EQ(0, ZY_ASSEM_create_explosion(top, "Two", &e2));
    EXPECT_EQ(0, ZY_ASSEM_create_explosion(top, "One", &kept)) << "a name in use makes nothing";
    EXPECT_EQ(4242u, kept);
    zy_tag_t sub = occ(top, {"SUB"});
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e1, sub, translation(0, 10, 40).data()));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "copy", &mark));
    ASSERT_EQ(0, ZY_ASSEM_copy_explosion(e1, sub, e2, sub));
    double t[16];
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e2, occ(top, {"SUB", "INNER"}), t));
    expect_transform(translation(1, 10, 40), t, "copied");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "copy"));
    ASSERT_EQ(0, ZY_ASSEM_ask_comp_position(e2, occ(top, {"SUB", "INNER"}), t));
    expect_transform(translation(1, 10, 0), t, "undone");
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "copy"));
    ASSERT_EQ(0, ZY_ASSEM_delete_explosion(e2));
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_explosions(top, &n, &list));
    EXPECT_EQ(std::vector<zy_tag_t>{e1}, take(list, n));
}

TEST_F(AssemStructTest, OnlyRigidTransformsExplode) {
    zy_tag_t top = open();
    zy_tag_t e = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_create_explosion(top, "E", &e));
    zy_tag_t bolt = occ(top, {"BOLT"});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        int index;
        double value;
        int code;
    } rows[] = {
        {15, 1.00000000005, 0}, {15, 1.0000000002, 1105006}, {12, 2e-10, 1105006}, {13, 2e-10, 1105006},
        {14, 2e-10, 1105006},   {0, 2.0, 1105006},           {5, nan, 1105006},     {15, nan, 1105006},
    };
    for (const Row& r : rows) {
        V t = translation(0, 0, 9);
        t[r.index] = r.value;
        EXPECT_EQ(r.code, ZY_ASSEM_explode_component(e, bolt, t.data())) << "element " << r.index << " = " << r.value;
    }
    EXPECT_EQ(1105006, ZY_ASSEM_explode_component(e, bolt, nullptr));
}

TEST_F(AssemStructTest, AskExplosionsChecksItsArgumentsFirst) {
    zy_tag_t top = open();
    EXPECT_EQ(1105004, ZY_ASSEM_ask_explosions(NULL_TAG, nullptr, nullptr));
    int n = 7;
    zy_tag_t* list = reinterpret_cast<zy_tag_t*>(0x1);
    EXPECT_EQ(1105005, ZY_ASSEM_ask_explosions(top, nullptr, &list));
    EXPECT_EQ(reinterpret_cast<zy_tag_t*>(0x1), list);
    EXPECT_EQ(1105006, ZY_ASSEM_ask_explosions(top, &n, nullptr));
    EXPECT_EQ(7, n);
    EXPECT_EQ(1105004, ZY_ASSEM_ask_explosions(instance(top, "BOLT"), &n, &list));
    EXPECT_EQ(0, ZY_ASSEM_ask_explosions(top, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
}

TEST_F(AssemStructTest, ViewsShowAnExplosionAndHideComponents) {
    zy_tag_t top = open();
    zy_tag_t view = DSS_VIEW_ask_work_view();
    ASSERT_NE(NULL_TAG, view);
    zy_tag_t e = NULL_TAG, shown = 5;
    ASSERT_EQ(0, ZY_ASSEM_create_explosion(top, "E", &e));
    zy_tag_t sub = occ(top, {"SUB"}), inner = occ(top, {"SUB", "INNER"});
    ASSERT_EQ(0, ZY_ASSEM_explode_component(e, sub, translation(100, 10, 0).data()));
    double v[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_ASSEM_ask_explosion_vector(inner, v));
    EXPECT_EQ(0, v[0]) << "the work view shows no explosion yet";
    ASSERT_EQ(0, ZY_ASSEM_set_view_explosion(view, e));
    ASSERT_EQ(0, ZY_ASSEM_ask_view_explosion(view, &shown));
    EXPECT_EQ(e, shown);
    ASSERT_EQ(0, ZY_ASSEM_ask_explosion_vector(inner, v));
    EXPECT_NEAR(100, v[0], 1e-9);
    EXPECT_NEAR(0, v[1], 1e-9);
    EXPECT_NEAR(0, v[2], 1e-9);

    ASSERT_TRUE(HOST_TEST_set_sequence_view(view, 1));
    EXPECT_EQ(3510019, ZY_ASSEM_set_view_explosion(view, NULL_TAG));
    ASSERT_TRUE(HOST_TEST_set_sequence_view(view, 0));
    ASSERT_EQ(0, ZY_ASSEM_set_view_explosion(view, NULL_TAG));
    ASSERT_EQ(0, ZY_ASSEM_ask_view_explosion(view, &shown));
    EXPECT_EQ(NULL_TAG, shown);

    // Hidden components, with the non-geometric filter on and off.
    ASSERT_EQ(0, ZY_ASSEM_hide_component(inner, view));
    ASSERT_EQ(0, ZY_ASSEM_hide_component(occ(top, {"BOLT"}), view));
    zy_tag_t* list = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_ASSEM_ask_hidden_comps(view, &list, &n));
    EXPECT_EQ(2, n);
    ZY_free(list);
    ASSERT_TRUE(HOST_TEST_set_instance_ngc(instance(top, "BOLT"), 1));
    ASSERT_EQ(0, ZY_ASSEM_ask_hidden_comps(view, &list, &n));
    EXPECT_EQ(std::vector<zy_tag_t>{occ(top, {"SUB", "INNER"})}, take(list, n)) << "the filter drops the ngc one";
    HOST_TEST_set_exclude_ngc(0);
    ASSERT_EQ(0, ZY_ASSEM_ask_hidden_comps(view, &list, &n));
    EXPECT_EQ(2, n);
    ZY_free(list);
    ASSERT_EQ(0, ZY_ASSEM_show_component(occ(top, {"BOLT"}), view));
    ASSERT_EQ(0, ZY_ASSEM_show_component(occ(top, {"SUB", "INNER"}), view));
    ASSERT_EQ(0, ZY_ASSEM_ask_hidden_comps(view, &list, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
}

// --- Load options, upgrades, where-used ----------------------------------------------------

TEST_F(AssemStructTest, ComponentsLoadThroughASearchDirectory) {
    zytest::TempDir elsewhere("zy_search");
    std::filesystem::create_directory(elsewhere.file("deep"));
    std::filesystem::rename(path("bolt.prt"), elsewhere.file("deep/bolt.prt"));

    zy_tag_t top = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("top.prt").c_str(), &top, &ls));
    EXPECT_EQ(1, ls.failed) << "as saved: the file is not where it was";
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_PART_close_all());

    ZY_ASSEM_options_s options{};
    ASSERT_EQ(0, ZY_ASSEM_ask_assem_options(&options));
    options.load_options = ZY_ASSEM_LOAD_FROM_SEARCH_DIRS;
    ASSERT_EQ(0, ZY_ASSEM_set_assem_options(&options));
    const char* dirs[1] = {elsewhere.path().c_str()};
    const uint8_t flags[1] = {1};
    ASSERT_EQ(0, ZY_ASSEM_set_search_directories(1, dirs, flags));
    top = open();
    zy_tag_t bolt = ZY_ASSEM_ask_child_of_instance(instance(top, "BOLT"));
    ASSERT_NE(NULL_TAG, bolt);
    char name[ZY_PART_MAX_NAME + 1];
    ASSERT_EQ(0, ZY_PART_ask_part_name(bolt, name));
    EXPECT_EQ(elsewhere.file("deep/bolt.prt"), name);
    EXPECT_EQ(bolt, ZY_ASSEM_ask_prototype_of_occ(occ(top, {"SUB", "INNER"})));

    int n = 0;
    char** got = nullptr;
    uint8_t* got_flags = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_search_directories(&n, &got, &got_flags));
    ASSERT_EQ(1, n);
    EXPECT_EQ(elsewhere.path(), got[0]);
    EXPECT_EQ(1, got_flags[0]);
    ZY_free_string_array(n, got);
    ZY_free(got_flags);
}

TEST_F(AssemStructTest, ComponentsLoadFromTheAssemblysFolder) {
    zytest::TempDir copy("zy_copy");
    for (const char* f : {"top.prt", "sub.prt", "bolt.prt"})
        std::filesystem::copy_file(path(f), copy.file(f));
    ZY_ASSEM_options_s options{};
    options.load_options = ZY_ASSEM_LOAD_FROM_FOLDER;
    ASSERT_EQ(0, ZY_ASSEM_set_assem_options(&options));
    zy_tag_t top = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(copy.file("top.prt").c_str(), &top, &ls));
    EXPECT_EQ(0, ls.failed);
    ZY_PART_free_load_status(&ls);
    EXPECT_NE(NULL_TAG, ZY_PART_ask_part_tag(copy.file("sub.prt").c_str()));
    EXPECT_NE(NULL_TAG, ZY_PART_ask_part_tag(copy.file("bolt.prt").c_str()));
    EXPECT_EQ(NULL_TAG, part("bolt.prt")) << "not the files the assembly was saved with";
    options.load_options = 3;
    EXPECT_EQ(850008, ZY_ASSEM_set_assem_options(&options)) << "no such load method";
}

TEST_F(AssemStructTest, SearchDirectoryAndOptionFileCodesMapToOneAndTwo) {
    const uint8_t flags[2] = {0, 0};
    const char* empty[1] = {""};
    const char* missing[1] = {"/no/such/directory/anywhere"};
    EXPECT_EQ(1, ZY_ASSEM_set_search_directories(1, empty, flags));
    EXPECT_EQ(2, ZY_ASSEM_set_search_directories(1, missing, flags));
    EXPECT_EQ(1105004, ZY_ASSEM_set_search_directories(-1, missing, flags));

    EXPECT_EQ(1, ZY_ASSEM_restore_load_options(path("none.txt").c_str()));
    EXPECT_EQ(1, ZY_ASSEM_restore_load_options(temp_.path().c_str())) << "a directory cannot be read as one";
    for (const char* text : {"load_method = sometimes\n", "search\n", "colour = red\n",
                             "search = /no/such/directory/anywhere\n"}) {
        EXPECT_EQ(2, ZY_ASSEM_restore_load_options(temp_.write("bad.txt", text).c_str())) << text;
    }
    std::string good = "# options\n\nload_method = from_search_dirs\nsearch = " + temp_.path() +
                       "\nsearch_tree = /tmp\n";
    ASSERT_EQ(0, ZY_ASSEM_restore_load_options(temp_.write("good.txt", good).c_str()));
    ZY_ASSEM_options_s options{};
    ASSERT_EQ(0, ZY_ASSEM_ask_assem_options(&options));
    EXPECT_EQ(ZY_ASSEM_LOAD_FROM_SEARCH_DIRS, options.load_options);
    int n = 0;
    char** dirs = nullptr;
    uint8_t* sub = nullptr;
    ASSERT_EQ(0, ZY_ASSEM_ask_search_directories(&n, &dirs, &sub));
    ASSERT_EQ(2, n);
    EXPECT_EQ(temp_.path(), dirs[0]);
    EXPECT_EQ(0, sub[0]);
    EXPECT_EQ(1, sub[1]);
    ZY_free_string_array(n, dirs);
    ZY_free(sub);

    uint8_t trueshape = 9;
    ASSERT_EQ(0, ZY_ASSEM_ask_save_trueshape(&trueshape));
    EXPECT_EQ(0, trueshape);
    ASSERT_EQ(0, ZY_ASSEM_set_save_trueshape(1));
    ASSERT_EQ(0, ZY_ASSEM_ask_save_trueshape(&trueshape));
    EXPECT_EQ(1, trueshape);
}

TEST_F(AssemStructTest, WhereUsedReadsTheInstanceTablesOfAFolder) {
    // bolt: used by sub and top directly; sub: by top; top: by nobody.
    ZY_PART_load_status_s report;
    ASSERT_EQ(0, ZY_ASSEM_where_used_report("bolt.prt", temp_.path().c_str(), 0, 0, &report));
    ASSERT_EQ(2, report.n_parts);
    EXPECT_EQ(1, report.failed);
    EXPECT_EQ(path("sub.prt"), report.file_names[0]);
    EXPECT_EQ(path("top.prt"), report.file_names[1]);
    EXPECT_EQ(ZY_ASSEM_USED_DIRECTLY, report.statuses[0]);
    EXPECT_EQ(ZY_ASSEM_USED_DIRECTLY, report.statuses[1]);
    ZY_PART_free_load_status(&report);
    EXPECT_EQ(0, ZY_PART_ask_num_parts()) << "nothing was loaded";

    ASSERT_EQ(0, ZY_ASSEM_where_used_report("top", temp_.path().c_str(), 0, 1, &report));
    EXPECT_EQ(0, report.failed);
    EXPECT_EQ(0, report.n_parts);
    EXPECT_EQ(nullptr, report.file_names);
    EXPECT_EQ(nullptr, report.statuses);

    // Option 1: the part name's own folder, the directory not needed; the
    // extension goes before the host compares.
    ASSERT_EQ(0, ZY_ASSEM_where_used_report(path("sub.prt").c_str(), nullptr, 1, 0, &report));
    ASSERT_EQ(1, report.n_parts);
    EXPECT_EQ(path("top.prt"), report.file_names[0]);
    ZY_PART_free_load_status(&report);
    EXPECT_EQ(1105005, ZY_ASSEM_where_used_report("sub.prt", nullptr, 0, 0, &report));
    EXPECT_EQ(1105004, ZY_ASSEM_where_used_report(nullptr, temp_.path().c_str(), 0, 0, &report));
    EXPECT_EQ(1105013, ZY_ASSEM_where_used_report("sub", temp_.path().c_str(), 0, 0, nullptr));

    // An unreadable file is an entry with its part-file code; users through
    // a subassembly come with their own code when asked for.
    temp_.write("junk.prt", "not a part file at all, but long enough to be read as one");
    ZY_PART_load_status_s more;
    ASSERT_EQ(0, ZY_ASSEM_where_used_report("bolt", temp_.path().c_str(), 0, 1, &more));
    ASSERT_EQ(3, more.n_parts);
    EXPECT_EQ(path("sub.prt"), more.file_names[0]);
    EXPECT_EQ(path("top.prt"), more.file_names[1]);
    EXPECT_EQ(ZY_ASSEM_USED_DIRECTLY, more.statuses[1]) << "top uses bolt directly as well";
    EXPECT_EQ(path("junk.prt"), more.file_names[2]);
    EXPECT_EQ(641011, more.statuses[2]);
    ZY_PART_free_load_status(&more);
    ASSERT_EQ(0, ZY_ASSEM_where_used_report("sub", temp_.path().c_str(), 0, 1, &more));
    ZY_PART_free_load_status(&more);
}

TEST_F(AssemStructTest, WhereUsedThroughSubassembliesAndSubfolders) {
    std::filesystem::create_directory(temp_.file("lower"));
    std::filesystem::rename(path("top.prt"), temp_.file("lower/top.prt"));
    std::filesystem::create_directory_symlink(temp_.path(), temp_.file("lower/loop"));
    ZY_PART_load_status_s report;
    ASSERT_EQ(0, ZY_ASSEM_where_used_report("bolt", temp_.path().c_str(), 0, 1, &report));
    EXPECT_EQ(1, report.n_parts) << "option 0: the folder alone";
    ZY_PART_free_load_status(&report);
    // The sub assembly uses "inner" bolt; top uses sub: through a subassembly
    // when top's own bolt is taken away.
    zy_tag_t top = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(temp_.file("lower/top.prt").c_str(), &top, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(instance(top, "BOLT")));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_ASSEM_where_used_report("bolt", temp_.path().c_str(), 2, 1, &report));
    ASSERT_EQ(2, report.n_parts) << "the link back up is not followed";
    EXPECT_EQ(temp_.file("lower/top.prt"), report.file_names[0]);
    EXPECT_EQ(ZY_ASSEM_USED_THROUGH_SUBASSEMBLY, report.statuses[0]);
    EXPECT_EQ(path("sub.prt"), report.file_names[1]);
    EXPECT_EQ(ZY_ASSEM_USED_DIRECTLY, report.statuses[1]);
    ZY_PART_free_load_status(&report);
}

TEST_F(AssemStructTest, OldStyleComponentsAreUpgradedToInstances) {
    zy_tag_t top = open();
    zy_tag_t old = HOST_TEST_create_object(63, 0, top);
    HOST_TEST_set_legacy_component(old, {}, 0);
    HOST_TEST_set_legacy_component_source(old, path("bolt.prt").c_str(), translation(0, 0, 9).data());
    zy_tag_t* comps = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_ASSEM_find_immed_old_comps(top, &comps, &n));
    EXPECT_EQ(std::vector<zy_tag_t>{old}, take(comps, n));
    EXPECT_EQ(720004, ZY_ASSEM_find_immed_old_comps(NULL_TAG, &comps, &n));

    // Managed mode: nothing is done and the status stays cleared.
    ZY_ASSEM_upgrade_status_s status{9, 9, 9, 9};
    HOST_TEST_set_qvmanager_active(1);
    EXPECT_EQ(0, ZY_ASSEM_upgrade_to_instances(top, 0, nullptr, 1, 0, &status));
    EXPECT_EQ(0, status.failed);
    EXPECT_EQ(0, status.upgraded);
    ZY_PART_load_status_s report;
    EXPECT_EQ(0, ZY_ASSEM_where_used_report("bolt", temp_.path().c_str(), 0, 0, &report));
    EXPECT_EQ(0, report.n_parts);
    HOST_TEST_set_qvmanager_active(0);

    EXPECT_EQ(1, ZY_ASSEM_upgrade_to_instances(top, 0, nullptr, 1, 0, &status));
    EXPECT_EQ(1, status.upgraded);
    ASSERT_EQ(0, ZY_ASSEM_find_immed_old_comps(top, &comps, &n));
    EXPECT_EQ(0, n);
    int children = 0;
    zy_tag_t* kids = nullptr;
    children = ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(top), &kids);
    EXPECT_EQ(3, children);
    ZY_free(kids);
    // A list with one tag that is no old-style component upgrades nothing.
    zy_tag_t second = HOST_TEST_create_object(63, 0, top);
    HOST_TEST_set_legacy_component(second, {}, 0);
    HOST_TEST_set_legacy_component_source(second, path("bolt.prt").c_str(), translation(0, 0, 1).data());
    const zy_tag_t mixed[2] = {second, instance(top, "BOLT")};
    EXPECT_EQ(0, ZY_ASSEM_upgrade_to_instances(top, 2, mixed, 0, 0, &status)) << "not an old-style component";
    EXPECT_EQ(1, status.failed);
    EXPECT_EQ(1, status.refused);
    EXPECT_EQ(0, status.upgraded);
    ASSERT_EQ(0, ZY_ASSEM_find_immed_old_comps(top, &comps, &n));
    EXPECT_EQ(std::vector<zy_tag_t>{second}, take(comps, n)) << "nothing half-done";
}

}  // namespace
}  // namespace zyt_assem_struct_test
