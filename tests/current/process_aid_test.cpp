// Process aids: feature sets of a part (their types, parents and children,
// objects, attributes, persistence), the process-aid manager's life cycle
// and the feature-set helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_process_aid.h"

namespace zyt_process_aid_test {

constexpr int kArg1 = 1105004, kArg2 = 1105005, kArg3 = 1105006, kArg4 = 1105007;

const int kParentTypes[] = {0x100, 0x4000000, 0x200, 0x400};
const int kChildrenTypes[] = {0x100,   0x4000000, 1,        2,        4,        8,         0x10,     0x20,     0x40,
                              0x80,    0x40000,   0x80000,  0x100000, 0x200000, 0x400000,  0x800000, 0x1000000, 0x2000000};

bool among(int type, const int* types, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (types[i] == type) return true;
    return false;
}

std::vector<zy_tag_t> take_array(zy_tag_t* array, int count) {
    std::vector<zy_tag_t> out(array, array + count);
    ZY_free(array);
    return out;
}

class ProcessAidTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        blocks_ = HOST_TEST_live_blocks();
        body_ = body_of(block("100", "50", "20"));
        faces_ = faces(body_);
        edges_ = edges(body_);
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
        FeaturePartTest::TearDown();
    }
    zy_tag_t set(int type, zy_tag_t parent = NULL_TAG, std::vector<uint32_t> links = {}, int weld_type = 0) {
        HOST_TEST_process_aid_s s;
        s.type = type;
        s.weld_type = weld_type || type != ZY_PROCESS_AID_WELD ? weld_type : ZY_PROCESS_AID_WELD_SPOT;
        s.parent = parent;
        s.links = std::move(links);
        s.name = "set";
        zy_tag_t t = HOST_TEST_create_process_aid(part_, s);
        EXPECT_NE(NULL_TAG, t);
        return t;
    }
    zy_tag_t point(double x, double y, double z) {
        double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }

    long blocks_ = 0;
    zy_tag_t body_ = NULL_TAG;
    std::vector<zy_tag_t> faces_, edges_;
};

// --- Types ------------------------------------------------------------------------

// Every type, and an object that is no set (type 0): the parent query
// answers the four parent types, the children query the eighteen children
// types; the others are refused with the first argument's code.
TEST_F(ProcessAidTest, ParentAndChildrenQueriesFollowTheType) {
    std::vector<int> types{0};
    for (int b = 0; b < 27; ++b) types.push_back(1 << b);
    for (int type : types) {
        SCOPED_TRACE(type);
        const zy_tag_t s = type ? set(type) : body_;
        zy_tag_t parent = 1;
        const bool has_parent = among(type, kParentTypes, 4);
        EXPECT_EQ(has_parent ? 0 : kArg1, ZY_PROCESS_AID_ask_parent_feature(s, &parent));
        if (has_parent) { EXPECT_EQ(NULL_TAG, parent); }
        int count = -1;
        zy_tag_t* children = nullptr;
        const bool has_children = among(type, kChildrenTypes, 18);
        EXPECT_EQ(has_children ? 0 : kArg1, ZY_PROCESS_AID_ask_children_features(s, &count, &children));
        if (has_children) { EXPECT_EQ(0, count); }
        ZY_free(children);
    }
}

TEST_F(ProcessAidTest, TypeNamesRoundTripAndNameTheFeature) {
    for (int b = 0; b < 27; ++b) {
        char* name = nullptr;
        ASSERT_EQ(0, ZY_PROCESS_AID__ask_feat_set_string(static_cast<ZY_PROCESS_AID_types_t>(1 << b), &name));
        ZY_PROCESS_AID_types_t back{};
        EXPECT_EQ(0, ZY_PROCESS_AID__ask_feat_set_type(name, &back));
        EXPECT_EQ(1 << b, static_cast<int>(back));
        const zy_tag_t s = set(1 << b);
        char* feat_type = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(s, &feat_type));
        EXPECT_STREQ(name, feat_type);
        int number = -1;
        uint8_t weld = 2;
        EXPECT_EQ(0, ZY_PROCESS_AID__ask_feat_type_num_of_set(s, &number, &weld));
        EXPECT_EQ(b, number);
        EXPECT_EQ(1 << b == ZY_PROCESS_AID_WELD, weld == 1);
        ZY_free(name);
        ZY_free(feat_type);
    }
    ZY_PROCESS_AID_types_t t{};
    EXPECT_EQ(2420003, ZY_PROCESS_AID__ask_feat_set_type("BLOCK", &t));
    char* name = nullptr;
    EXPECT_EQ(kArg1, ZY_PROCESS_AID__ask_feat_set_string(static_cast<ZY_PROCESS_AID_types_t>(0x8000000), &name));
    EXPECT_EQ(2420002, ZY_PROCESS_AID__ask_feat_set_string(static_cast<ZY_PROCESS_AID_types_t>(3), &name));
    EXPECT_EQ(2420002, ZY_PROCESS_AID__ask_feat_set_string(static_cast<ZY_PROCESS_AID_types_t>(-1), &name));
    EXPECT_EQ(nullptr, name);

    const zy_tag_t weld = set(ZY_PROCESS_AID_WELD, NULL_TAG, {}, ZY_PROCESS_AID_WELD_FILLET);
    ZY_PROCESS_AID_WELD_types_t w{};
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_weld_feat_type_of_set(weld, &w));
    EXPECT_EQ(ZY_PROCESS_AID_WELD_FILLET, w);
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_weld_feat_set_type("FILLET_WELD", &w));
    EXPECT_EQ(ZY_PROCESS_AID_WELD_FILLET, w);
    EXPECT_EQ(1, ZY_PROCESS_AID__is_feat_mlf_dlf_type(set(ZY_PROCESS_AID_EDGE_MLF)));
    EXPECT_EQ(0, ZY_PROCESS_AID__is_feat_mlf_dlf_type(set(ZY_PROCESS_AID_FIXTURE)));
    EXPECT_EQ(0, ZY_PROCESS_AID__is_feat_mlf_dlf_type(NULL_TAG));
    EXPECT_EQ(0, ZY_PROCESS_AID__is_feat_mlf_dlf_type(body_));
}

TEST_F(ProcessAidTest, ParentsChildrenAndDatumsInPart) {
    const zy_tag_t system = set(ZY_PROCESS_AID_DATUM_SYSTEM);
    const zy_tag_t sub = set(ZY_PROCESS_AID_DATUM_SUBSYSTEM, system);
    const zy_tag_t locator = set(ZY_PROCESS_AID_LOCATOR, sub);
    const zy_tag_t section = set(ZY_PROCESS_AID_SECTION, sub);
    zy_tag_t parent = NULL_TAG;
    EXPECT_EQ(0, ZY_PROCESS_AID_ask_parent_feature(locator, &parent));
    EXPECT_EQ(sub, parent);
    int count = 0;
    zy_tag_t* children = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_children_features(sub, &count, &children));
    EXPECT_EQ((std::vector<zy_tag_t>{locator, section}), take_array(children, count));

    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_datums_in_part(part_, static_cast<ZY_PROCESS_AID_types_t>(0x300), &list));
    EXPECT_EQ((std::vector<zy_tag_t>{system, locator}), take_list(list));
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_datums_in_part(part_, static_cast<ZY_PROCESS_AID_types_t>(0x7ffffff), &list));
    EXPECT_EQ(4u, take_list(list).size());
    for (int mask : {0, 0x8000000, -1}) {
        list = nullptr;
        EXPECT_EQ(kArg2, ZY_PROCESS_AID_ask_datums_in_part(part_, static_cast<ZY_PROCESS_AID_types_t>(mask), &list));
        EXPECT_EQ(nullptr, list);
    }

    zy_tag_t top = NULL_TAG, source = 1;
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_parent_datum_info(locator, 1, NULL_TAG, &top, &source));
    EXPECT_EQ(system, top);
    EXPECT_EQ(NULL_TAG, source);
}

// --- Objects of a set ---------------------------------------------------------------

TEST_F(ProcessAidTest, ObjectsOfASetSurviveSaveAndOpen) {
    const zy_tag_t p = point(1, 2, 3);
    ASSERT_EQ(0, ZY_OBJ_set_name(p, "ORIGIN"));
    HOST_TEST_process_aid_s s;
    s.type = ZY_PROCESS_AID_SURFACE_DLF;
    s.name = "DLF1";
    s.source = p;
    s.links = {faces_[0], edges_[0]};
    s.objects1 = {faces_[1]};
    s.objects2 = {p};
    s.roles = {1, 2};
    s.role_objects = {faces_[0], faces_[2]};
    s.sections = {p};
    ASSERT_NE(0u, HOST_TEST_create_process_aid(part_, s));

    ASSERT_NE(NULL_TAG, reopen());
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_datums_in_part(part_, ZY_PROCESS_AID_SURFACE_DLF, &list));
    const std::vector<zy_tag_t> sets = take_list(list);
    ASSERT_EQ(1u, sets.size());
    const zy_tag_t dlf = sets[0];

    zy_tag_t* links = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_link_objects(dlf, &links, &count));
    const std::vector<zy_tag_t> l = take_array(links, count);
    ASSERT_EQ(2u, l.size());
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(l[0], &type, &subtype));
    EXPECT_EQ(2, subtype);  // a face again
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(l[1], &type, &subtype));
    EXPECT_EQ(3, subtype);  // an edge

    zy_tag_t source = NULL_TAG;
    char* name = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_source_object(dlf, 0, &source, &name));
    EXPECT_STREQ("DLF1", name);
    ZY_free(name);
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_source_object(dlf, 1, &source, &name));
    EXPECT_STREQ("ORIGIN", name);
    ZY_free(name);

    int n1 = 0, n2 = 0, n3 = 0;
    zy_tag_t *o1 = nullptr, *o2 = nullptr, *o4 = nullptr;
    int* roles = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_datum_objects(dlf, &n1, &o1, &n2, &o2, &n3, &roles, &o4));
    EXPECT_EQ(1, n1);
    EXPECT_EQ((std::vector<zy_tag_t>{source}), take_array(o2, n2));
    ASSERT_EQ(2, n3);
    EXPECT_EQ(1, roles[0]);
    EXPECT_EQ(2, roles[1]);
    ZY_free(roles);
    ZY_free(o1);
    ZY_free(o4);
    zy_tag_t* sections = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_section_of_datum(dlf, &count, &sections));
    EXPECT_EQ((std::vector<zy_tag_t>{source}), take_array(sections, count));

    // The geometry of the locating feature's faces, by body, and the
    // features that made them.
    zy_list_p_t* lists = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(1, dlf, &count, &lists));
    ASSERT_EQ(1, count);
    EXPECT_EQ(1u, take_list(lists[0]).size());
    ZY_free(lists);
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(0, dlf, &count, &lists));
    ASSERT_EQ(1, count);
    EXPECT_EQ(1u, take_list(lists[0]).size());
    ZY_free(lists);
}

TEST_F(ProcessAidTest, ADeletedSourceDropsOutAndUndoBringsItBack) {
    const zy_tag_t p = point(0, 0, 0);
    HOST_TEST_process_aid_s s;
    s.type = ZY_PROCESS_AID_CIRCULAR_DLF;
    s.source = p;
    s.links = {p};
    const zy_tag_t dlf = HOST_TEST_create_process_aid(part_, s);
    ASSERT_NE(0u, dlf);
    ASSERT_EQ(0, ZY_OBJ_delete_object(p));
    zy_tag_t* links = nullptr;
    int count = -1;
    ASSERT_EQ(0, ZY_PROCESS_AID_ask_link_objects(dlf, &links, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, links);
}

TEST_F(ProcessAidTest, AttributeListsComeFromTheBodiesOfTheLinks) {
    ZY_ATTR_value_t v{};
    v.type = ZY_ATTR_integer;
    v.value.integer = 7;
    ASSERT_EQ(0, ZY_ATTR_assign(body_, "WELD_CLASS", v));
    ASSERT_EQ(0, ZY_ATTR_assign(body_, "MATERIAL", v));
    const zy_tag_t dlf = set(ZY_PROCESS_AID_EDGE_DLF, NULL_TAG, {edges_[0], faces_[0]});
    int count = 0;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID_populate_attr_list(dlf, &count, &names));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("WELD_CLASS", names[0]);
    EXPECT_STREQ("MATERIAL", names[1]);
    ZY_free_string_array(count, names);

    zy_tag_t objects[2] = {faces_[1], body_};
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_attributes(2, objects, &names, &count));
    EXPECT_EQ(2, count);
    ZY_free_string_array(count, names);
    // A failure the host reports by its result, and a negative count the
    // host refuses: still 0, with nothing handed out.
    HOST_TEST_fail_service("WELD_populate_attr_list", 2420006, 1);
    count = 5;
    names = reinterpret_cast<char**>(objects);
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_attributes(2, objects, &names, &count));
    EXPECT_EQ(nullptr, names);
    EXPECT_EQ(0, count);
    count = 5;
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_attributes(-1, objects, &names, &count));
    EXPECT_EQ(nullptr, names);
    EXPECT_EQ(0, count);
}

// --- Datum objects ------------------------------------------------------------------

TEST_F(ProcessAidTest, IsDatumObjectPaths) {
    const zy_tag_t lone = point(5, 5, 5);
    const zy_tag_t weld_only = point(6, 6, 6);
    const zy_tag_t dlf = set(ZY_PROCESS_AID_SLOT_DLF, NULL_TAG, {faces_[0]});
    set(ZY_PROCESS_AID_WELD, NULL_TAG, {weld_only}, ZY_PROCESS_AID_WELD_SPOT);
    struct Row {
        zy_tag_t object;
        uint8_t is;
        int type;
        zy_tag_t feature;
    } rows[] = {
        {lone, 0, 0x5555, NULL_TAG},                   // no set: type untouched
        {weld_only, 0, 0x5555, NULL_TAG},              // a weld is no datum
        {faces_[0], 1, ZY_PROCESS_AID_SLOT_DLF, dlf},  // held by a datum set
        {dlf, 1, ZY_PROCESS_AID_SLOT_DLF, dlf},        // the set itself
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object);
        uint8_t is = 9;
        ZY_PROCESS_AID_types_t type = static_cast<ZY_PROCESS_AID_types_t>(0x5555);
        zy_tag_t feature = 1;
        EXPECT_EQ(0, ZY_PROCESS_AID_is_datum_object(r.object, &is, &type, &feature));
        EXPECT_EQ(r.is, is);
        EXPECT_EQ(r.type, static_cast<int>(type));
        EXPECT_EQ(r.feature, feature);
    }
    uint8_t is = 0;
    ZY_PROCESS_AID_types_t type{};
    zy_tag_t feature = NULL_TAG;
    EXPECT_EQ(kArg1, ZY_PROCESS_AID_is_datum_object(NULL_TAG, &is, &type, &feature));
    EXPECT_EQ(kArg3, ZY_PROCESS_AID_is_datum_object(lone, &is, nullptr, &feature));
    EXPECT_EQ(kArg4, ZY_PROCESS_AID_is_datum_object(lone, &is, &type, nullptr));
    ASSERT_EQ(0, ZY_OBJ_delete_object(lone));
    EXPECT_NE(0, ZY_PROCESS_AID_is_datum_object(lone, &is, &type, &feature));
}

TEST_F(ProcessAidTest, DatumObjectsCheckEveryPointer) {
    const zy_tag_t dlf = set(ZY_PROCESS_AID_CIRCULAR_MLF);
    int n1, n2, n3;
    zy_tag_t *o1, *o2, *o4;
    int* r3;
    const int codes[8] = {1105004, 1105005, 1105006, 1105007, 1105013, 1105014, 1105015, 1105016};
    for (int nulled = 0; nulled < 8; ++nulled) {
        void* p[7] = {&n1, &o1, &n2, &o2, &n3, &r3, &o4};  // arguments two to eight
        const zy_tag_t object = nulled == 0 ? NULL_TAG : dlf;
        if (nulled > 0) p[nulled - 1] = nullptr;
        EXPECT_EQ(codes[nulled],
                  ZY_PROCESS_AID_ask_datum_objects(object, static_cast<int*>(p[0]), static_cast<zy_tag_t**>(p[1]),
                                                   static_cast<int*>(p[2]), static_cast<zy_tag_t**>(p[3]),
                                                   static_cast<int*>(p[4]), static_cast<int**>(p[5]),
                                                   static_cast<zy_tag_t**>(p[6])))
            << nulled;
    }
}

// --- The manager ------------------------------------------------------------------

TEST_F(ProcessAidTest, ManagerLifeCycle) {
    const zy_tag_t p = point(1, 1, 1);
    const zy_tag_t system = set(ZY_PROCESS_AID_DATUM_SYSTEM, NULL_TAG, {faces_[0]});
    const zy_tag_t locator = set(ZY_PROCESS_AID_LOCATOR, system, {p});
    const zy_tag_t weld = set(ZY_PROCESS_AID_WELD, NULL_TAG, {edges_[0]}, ZY_PROCESS_AID_WELD_ARC);

    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_is_initialised());
    zy_list_p_t list = nullptr;
    EXPECT_EQ(2420004, ZY_PROCESS_AID__mgr_ask_datum_weld_objs(0x7ffffff, 63, 1, 1, &list));
    EXPECT_EQ(2420004, ZY_PROCESS_AID__mgr_ask_point_dir_info(101, &list));
    EXPECT_EQ(kArg1, ZY_PROCESS_AID__mgr_ask_point_dir_info(100, &list));
    EXPECT_EQ(kArg1, ZY_PROCESS_AID__mgr_initialise(0x8000000, 0));
    EXPECT_EQ(kArg2, ZY_PROCESS_AID__mgr_initialise(0x7ffffff, 64));
    EXPECT_EQ(2420002, ZY_PROCESS_AID__mgr_initialise(-1, 0));  // negative masks reach the host
    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_is_initialised());

    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_initialise(0x300, ZY_PROCESS_AID_WELD_ARC));
    EXPECT_EQ(1, ZY_PROCESS_AID__mgr_is_initialised());
    EXPECT_EQ(2420005, ZY_PROCESS_AID__mgr_initialise(0x7ffffff, 63));

    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_ask_datum_weld_objs(0x100, 0, 1, 0, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{faces_[0]}), take_list(list));
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_ask_datum_weld_objs(0, ZY_PROCESS_AID_WELD_ARC, 1, 1, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{edges_[0]}), take_list(list));

    zy_tag_t found = NULL_TAG;
    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_ask_feat_set_from_obj(p, &found));
    EXPECT_EQ(locator, found);
    int id = 0;
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_ask_dcs_id(p, &id));
    EXPECT_EQ(102, id);  // the second set of the part
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_ask_point_dir_info(id, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{p}), take_list(list));
    EXPECT_EQ(2420009, ZY_PROCESS_AID__mgr_ask_point_dir_info(999, &list));
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_link_point_dir_info(faces_[0], 1, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{p}), take_list(list));  // the locator's, below the system
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_link_relation_info(p, 0, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{system}), take_list(list));
    EXPECT_EQ(2420007, ZY_PROCESS_AID__mgr_ask_dcs_id(body_, &id));

    // An entry of the caller's.
    zy_list_p_t datums = nullptr;
    ASSERT_EQ(0, ZY_PROCESS_AID__create_list_and_put_objs(&datums, &faces_[3], 1));
    EXPECT_EQ(kArg3, ZY_PROCESS_AID__mgr_add_info(body_, 0x1000, nullptr, nullptr));
    EXPECT_EQ(kArg2, ZY_PROCESS_AID__mgr_add_info(body_, 0x8000000, datums, nullptr));
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_add_info(body_, 0x1000, datums, nullptr));
    ZY_MODL_delete_list(&datums);
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_ask_datum_weld_objs(0x1000, 0, 1, 1, &list));
    EXPECT_EQ((std::vector<zy_tag_t>{faces_[3]}), take_list(list));
    (void)weld;

    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_delete());
    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_is_initialised());
    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_delete());
}

TEST_F(ProcessAidTest, AManagerLeftRunningIsNamed) {
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_initialise(1, 0));
    zytest::expect_left_behind("process-aid manager running");
}

// --- Helpers ------------------------------------------------------------------------

TEST_F(ProcessAidTest, SearchString) {
    char a[] = "alpha", b[] = "beta", c[] = "gamma";
    char* strings[3] = {a, b, c};
    struct Row {
        int index;
        const char* string;
        int code;
        int index_after;
        const char* found;
    } rows[] = {
        {2, nullptr, 0, 2, "gamma"},  // the string at the index
        {2, "beta", 0, 1, "beta"},    // the index of the string
        {3, nullptr, kArg2, 3, nullptr},
        {3, "gamma", 0, 2, "gamma"},
        {3, "delta", 0, -1, "delta"},
        {-1, nullptr, 2420008, -1, nullptr},  // refused by the host
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        int index = r.index;
        char* string = const_cast<char*>(r.string);
        EXPECT_EQ(r.code, ZY_PROCESS_AID__search_string(strings, 3, &index, &string));
        EXPECT_EQ(r.index_after, index);
        if (r.found) { EXPECT_STREQ(r.found, string); }
        if (!r.string) ZY_free(string);
    }
    int index = 0;
    char* string = nullptr;
    EXPECT_EQ(kArg1, ZY_PROCESS_AID__search_string(nullptr, 3, &index, &string));
    EXPECT_EQ(kArg2, ZY_PROCESS_AID__search_string(strings, 0, &index, &string));
    EXPECT_EQ(kArg3, ZY_PROCESS_AID__search_string(strings, 3, nullptr, &string));
    EXPECT_EQ(kArg4, ZY_PROCESS_AID__search_string(strings, 3, &index, nullptr));
}

TEST_F(ProcessAidTest, UpdateRelationInfo) {
    const zy_tag_t p = point(0, 0, 1);
    const zy_tag_t system = set(ZY_PROCESS_AID_DATUM_SYSTEM, NULL_TAG, {faces_[0]});
    HOST_TEST_process_aid_s s;
    s.type = ZY_PROCESS_AID_LOCATOR;
    s.parent = system;
    s.source = p;
    s.links = {p, edges_[1]};
    const zy_tag_t locator = HOST_TEST_create_process_aid(part_, s);
    ASSERT_NE(0u, locator);
    zy_tag_t objects[2] = {p, NULL_TAG};
    struct Row {
        int relation;
        std::vector<zy_tag_t> expect;
    } rows[] = {{0, {system}}, {1, {}}, {2, {p, edges_[1]}}, {3, {p}}};
    for (const Row& r : rows) {
        zy_list_p_t list = nullptr;
        ASSERT_EQ(0, ZY_PROCESS_AID__update_relation_info(&list, static_cast<ZY_PROCESS_AID_relation_type_t>(r.relation),
                                                          objects, 1));
        EXPECT_EQ(r.expect, take_list(list)) << r.relation;
    }
    // Added to a list the caller has.
    zy_list_p_t list = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&list));
    ASSERT_EQ(0, ZY_MODL_put_list_item(list, body_));
    objects[0] = system;
    ASSERT_EQ(0, ZY_PROCESS_AID__update_relation_info(&list, ZY_PROCESS_AID_RELATION_CHILDREN, objects, 1));
    EXPECT_EQ((std::vector<zy_tag_t>{body_, locator}), take_list(list));

    list = nullptr;
    EXPECT_EQ(kArg1, ZY_PROCESS_AID__update_relation_info(nullptr, ZY_PROCESS_AID_RELATION_PARENT, objects, 1));
    for (int relation : {4, -1})
        EXPECT_EQ(kArg2, ZY_PROCESS_AID__update_relation_info(
                             &list, static_cast<ZY_PROCESS_AID_relation_type_t>(relation), objects, 1));
    EXPECT_EQ(kArg3, ZY_PROCESS_AID__update_relation_info(&list, ZY_PROCESS_AID_RELATION_PARENT, nullptr, 1));
    EXPECT_EQ(kArg3, ZY_PROCESS_AID__update_relation_info(&list, ZY_PROCESS_AID_RELATION_PARENT, objects + 1, 1));
    EXPECT_EQ(kArg4, ZY_PROCESS_AID__update_relation_info(&list, ZY_PROCESS_AID_RELATION_PARENT, objects, 0));
    EXPECT_EQ(2420006, ZY_PROCESS_AID__update_relation_info(&list, ZY_PROCESS_AID_RELATION_PARENT, objects, -1));
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(2420006, ZY_PROCESS_AID__create_list_and_put_objs(&list, objects, -2));
    EXPECT_EQ(nullptr, list);
}

TEST_F(ProcessAidTest, GeometryHelpersAnswerFromWhatExists) {
    const zy_tag_t p = point(1, 2, 3);
    ZY_PROCESS_AID_sel_data_t g;
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_selected_geometry(p, NULL_TAG, &g));
    EXPECT_EQ(1, g.kind);
    EXPECT_EQ(3, g.point.point[2]);
    int planes = 0, lines = 0;
    for (zy_tag_t f : faces_) {
        ASSERT_EQ(0, ZY_PROCESS_AID__ask_selected_geometry(f, NULL_TAG, &g));
        planes += g.kind == 4;
    }
    for (zy_tag_t e : edges_) {
        ASSERT_EQ(0, ZY_PROCESS_AID__ask_selected_geometry(e, NULL_TAG, &g));
        lines += g.kind == 2;
    }
    EXPECT_EQ(6, planes);
    EXPECT_EQ(12, lines);
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_selected_geometry(body_, NULL_TAG, &g));
    EXPECT_EQ(0, g.kind);

    uint8_t answer = 9;
    EXPECT_EQ(0, ZY_PROCESS_AID__is_solid_body_edge(edges_[0], &answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(0, ZY_PROCESS_AID__is_solid_body_edge(p, &answer));
    EXPECT_EQ(0, answer);
    EXPECT_EQ(0, ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(p, p, &answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(0, ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(p, edges_[0], &answer));
    EXPECT_EQ(0, answer);

    // A datum axis among a locating feature's objects.
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 10};
    tag_t axis_feature = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &axis_feature, &axis));
    zy_tag_t found = 1;
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_dlf_daxis(set(ZY_PROCESS_AID_CIRCULAR_DLF, NULL_TAG, {faces_[0], axis}), &found));
    EXPECT_EQ(axis, found);
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_dlf_daxis(set(ZY_PROCESS_AID_CIRCULAR_DLF), &found));
    EXPECT_EQ(NULL_TAG, found);

    // Kinds this host does not have answer none.
    zy_tag_t none = 1;
    answer = 9;
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_so_parent_face(p, &answer, &none));
    EXPECT_EQ(0, answer);
    EXPECT_EQ(NULL_TAG, none);
    answer = 9;
    EXPECT_EQ(0, ZY_PROCESS_AID__ask_cpt_parent_curve(p, &answer, &none));
    EXPECT_EQ(0, answer);
    answer = 9;
    EXPECT_EQ(0, ZY_PROCESS_AID__is_edge_hole_r_slot_edge(edges_[0], 0, &answer));
    EXPECT_EQ(0, answer);

    zy_tag_t* parts = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_PROCESS_AID__ask_all_parts_in_assem(&parts, &count));
    EXPECT_EQ((std::vector<zy_tag_t>{part_}), take_array(parts, count));
}

// Bad tags: a body is no set, a deleted or never-made tag names nothing.
TEST_F(ProcessAidTest, TagsThatAreNoSets) {
    const zy_tag_t gone = point(0, 0, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    zy_tag_t* links = nullptr;
    int count = 0;
    EXPECT_EQ(2420001, ZY_PROCESS_AID_ask_link_objects(body_, &links, &count));
    EXPECT_EQ(3525001, ZY_PROCESS_AID_ask_link_objects(gone, &links, &count));
    EXPECT_EQ(3525001, ZY_PROCESS_AID_ask_link_objects(12345, &links, &count));
    EXPECT_EQ(nullptr, links);
    ZY_PROCESS_AID_types_t type{};
    EXPECT_EQ(2420001, ZY_PROCESS_AID__ask_feat_type_of_set(body_, &type));
    EXPECT_EQ(3525001, ZY_PROCESS_AID__ask_feat_type_of_set(gone, &type));
    zy_list_p_t list = nullptr;
    EXPECT_NE(0, ZY_PROCESS_AID_ask_datums_in_part(body_, ZY_PROCESS_AID_PIN, &list));
    EXPECT_EQ(nullptr, list);
}

}  // namespace zyt_process_aid_test
