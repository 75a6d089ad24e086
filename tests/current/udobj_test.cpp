// User-defined objects: classes and their settings, objects with their
// data, links, owned objects and features, save and reopen, undo, the
// methods the host calls, and the generic entity's numbered routines.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/rtenv/rtenv.h"
#include "host/udobj/udobj.h"
#include "host/update/update.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_obj.h"
#include "zy_ui.h"
#include "zy_udobj.h"
#include "zy_undo.h"

namespace zyt_udobj_test {

namespace {
constexpr int kLine = 3;

class Udobj : public NewPartTest {
protected:
    void TearDown() override {
        ZY_UNDO_delete_all_marks();
        NewPartTest::TearDown();
    }
    ZY_UDOBJ_class_t make_class(const char* name, const char* friendly = nullptr) {
        ZY_UDOBJ_class_t id = 0;
        EXPECT_EQ(0, ZY_UDOBJ_create_class(name, friendly, &id));
        return id;
    }
    zy_tag_t make_udo(ZY_UDOBJ_class_t id) {
        zy_tag_t u = NULL_TAG;
        EXPECT_EQ(0, ZY_UDOBJ_create_udo(id, &u));
        return u;
    }
    zy_tag_t entity() { return HOST_TEST_create_object(kLine, 0, part_); }
};

// The data of an object, copied out of the record (which is freed).
struct Data {
    std::vector<int> ints;
    std::vector<double> doubles, lengths, areas, volumes;
    std::vector<std::string> strings;
    std::vector<ZY_UDOBJ_link_t> links;
    unsigned version = 0;
    int status = 0;
};
Data data_of(zy_tag_t udo) {
    ZY_UDOBJ_all_data_t d;
    Data out;
    EXPECT_EQ(0, ZY_UDOBJ_ask_udo_data(udo, &d));
    out.ints.assign(d.ints, d.ints + d.num_ints);
    out.doubles.assign(d.doubles, d.doubles + d.num_doubles);
    out.lengths.assign(d.lengths, d.lengths + d.num_lengths);
    out.areas.assign(d.areas, d.areas + d.num_areas);
    out.volumes.assign(d.volumes, d.volumes + d.num_volumes);
    for (int i = 0; i < d.num_strings; ++i) out.strings.push_back(d.strings[i]);
    out.links.assign(d.links, d.links + d.num_links);
    out.version = d.version;
    out.status = d.status;
    EXPECT_EQ(0, ZY_UDOBJ_free_udo_data(&d));
    EXPECT_EQ(nullptr, d.strings);
    return out;
}

std::vector<zy_tag_t> owned_of(zy_tag_t udo) {
    int n = -1;
    zy_tag_t* objects = nullptr;
    EXPECT_EQ(0, ZY_UDOBJ_ask_owned_objects(udo, &n, &objects));
    std::vector<zy_tag_t> out(objects, objects + (n > 0 ? n : 0));
    ZY_free(objects);
    return out;
}

std::vector<ZY_UDOBJ_link_t> links_to(zy_tag_t object) {
    int n = -1;
    ZY_UDOBJ_link_t* links = nullptr;
    EXPECT_EQ(0, ZY_UDOBJ_ask_udo_links_to_obj(object, &n, &links));
    std::vector<ZY_UDOBJ_link_t> out(links, links + (n > 0 ? n : 0));
    ZY_free(links);
    return out;
}

// --- Classes -----------------------------------------------------------------

TEST_F(Udobj, ClassDataWithAndWithoutFriendlyName) {
    ZY_UDOBJ_class_t plain = make_class("PLAIN"), named = make_class("NAMED", "Friendly");
    EXPECT_NE(plain, named);
    char *name = nullptr, *friendly = reinterpret_cast<char*>(1);
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_data(plain, &name, &friendly));
    EXPECT_STREQ("PLAIN", name);
    EXPECT_EQ(nullptr, friendly);
    ZY_free(name);
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_data(named, &name, &friendly));
    EXPECT_STREQ("NAMED", name);
    EXPECT_STREQ("Friendly", friendly);
    ZY_free(name);
    ZY_free(friendly);
}

TEST_F(Udobj, ClassChecksInOrder) {
    ZY_UDOBJ_class_t id = make_class("CHECKED");
    char* name = nullptr;
    // An unknown class decides before the outputs are looked at.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_ask_class_data(0, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_ask_class_data(id + 100, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UDOBJ_ask_class_data(id, nullptr, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UDOBJ_ask_class_data(id, &name, nullptr));
    ZY_UDOBJ_class_t found = 99;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_ask_class_id_of_name(nullptr, &found));
    EXPECT_EQ(0u, found);
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("CHECKED", &found));
    EXPECT_EQ(id, found);
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("NO SUCH CLASS", &found));
    EXPECT_EQ(0u, found);
}

TEST_F(Udobj, ClassNamesTheHostRefuses) {
    ZY_UDOBJ_class_t id = 0;
    std::string longest(132, 'L'), too_long(133, 'L');
    EXPECT_EQ(UDOBJ_ERR_bad_class_name, ZY_UDOBJ_create_class(nullptr, nullptr, &id));
    EXPECT_EQ(UDOBJ_ERR_bad_class_name, ZY_UDOBJ_create_class("", nullptr, &id));
    EXPECT_EQ(UDOBJ_ERR_bad_class_name, ZY_UDOBJ_create_class(too_long.c_str(), nullptr, &id));
    EXPECT_EQ(0, ZY_UDOBJ_create_class(longest.c_str(), nullptr, &id));
    EXPECT_EQ(UDOBJ_ERR_class_exists, ZY_UDOBJ_create_class(longest.c_str(), "again", &id));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_UDOBJ_create_class("NO OUTPUT", nullptr, nullptr));
    ZY_UDOBJ_class_t found = 0;
    EXPECT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("NO OUTPUT", &found));
    EXPECT_EQ(0u, found);
}

TEST_F(Udobj, QueryRefusedBySetting) {
    ZY_UDOBJ_class_t id = make_class("HIDDEN");
    ASSERT_EQ(0, ZY_UDOBJ_set_query_class_id(id, ZY_UDOBJ_DONT_ALLOW_QUERY_CLASS_FROM_NAME));
    ZY_UDOBJ_class_t found = 7;
    EXPECT_EQ(1105040, ZY_UDOBJ_ask_class_id_of_name("HIDDEN", &found));
    EXPECT_EQ(0u, found);
    EXPECT_EQ("Querying the class id is not allowed for this UDO", fail_text(1105040));
    ASSERT_EQ(0, ZY_UDOBJ_set_query_class_id(id, ZY_UDOBJ_ALLOW_QUERY_CLASS_FROM_NAME));
    EXPECT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("HIDDEN", &found));
    EXPECT_EQ(id, found);
}

TEST_F(Udobj, SettingsAndRegistrationsAnswerForTheHost) {
    ZY_UDOBJ_class_t id = make_class("SETTINGS");
    EXPECT_EQ(0, ZY_UDOBJ_set_owned_object_selection(id, ZY_UDOBJ_DONT_ALLOW_SELECTION_OF_OWNED_OBJECTS));
    EXPECT_EQ(1, UDOBJ_ask_owned_object_selection(id));
    EXPECT_EQ(UDOBJ_ERR_bad_setting,
              ZY_UDOBJ_set_owned_object_selection(id, static_cast<ZY_UDOBJ_owned_object_selection_t>(2)));
    EXPECT_EQ(UDOBJ_ERR_bad_setting, ZY_UDOBJ_set_query_class_id(id, static_cast<ZY_UDOBJ_query_class_id_t>(-1)));
    // The flag is a 32-bit argument the host takes as a boolean.
    EXPECT_EQ(0, ZY_UDOBJ_set_user_warn_flag(id, 256));
    EXPECT_TRUE(UDOBJ_ask_user_warn_flag(id));
    EXPECT_EQ(UDOBJ_ERR_bad_class, ZY_UDOBJ_set_user_warn_flag(id + 1, 1));
    EXPECT_EQ(UDOBJ_ERR_bad_class, ZY_UDOBJ_register_delete_cb(id + 1, nullptr));
    auto fit = [](zy_tag_t, void*) { return 0; };
    EXPECT_EQ(0, ZY_UDOBJ_register_screen_size_fit_cb(id, fit));
    EXPECT_EQ(reinterpret_cast<UDOBJ_method_t>(+fit), UDOBJ_ask_method(id, UDOBJ_screen_size_fit_method));
}

TEST_F(Udobj, ClassesForTheSelectionFilter) {
    ZY_UDOBJ_class_t id = make_class("SELECTABLE");
    EXPECT_EQ(0, ZY_UI_add_to_class_sel(static_cast<int>(id)));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UI_add_to_class_sel(static_cast<int>(id) + 1));
}

TEST_F(Udobj, EveryExportOfTheFamilyAtThisLevel) {
    for (const char* name :
         {"ZY_UDOBJ_register_suppress_cb", "ZY_UDOBJ_register_screen_size_fit_cb", "ZY_UDOBJ_register_edit_cb",
          "ZY_UDOBJ_ask_class_id_of_name", "ZY_UDOBJ_set_user_warn_flag", "ZY_UDOBJ_clear_link_status", "zq6570",
          "zq6573", "zq6578", "zq6582", "zy6586", "ZY_VDAC_load_ceo"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_FALSE(level_exports("zy6586_"));
}

// --- Objects and data -----------------------------------------------------------

TEST_F(Udobj, EveryListWithItsMeasure) {
    zy_tag_t u = make_udo(make_class("DATA"));
    int type = 0, subtype = -1;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(u, &type, &subtype));
    EXPECT_EQ(191, type);
    const int ints[] = {1, 2, 3};
    const double nums[] = {1.5, 2.5}, lens[] = {10}, areas[] = {20, 21}, vols[] = {30};
    const char* strs[] = {"one", "two", "three"};
    ASSERT_EQ(0, ZY_UDOBJ_add_integers(u, 3, ints));
    ASSERT_EQ(0, ZY_UDOBJ_add_doubles(u, 2, nums));
    ASSERT_EQ(0, ZY_UDOBJ_add_lengths(u, 1, lens));
    ASSERT_EQ(0, ZY_UDOBJ_add_areas(u, 2, areas));
    ASSERT_EQ(0, ZY_UDOBJ_add_volumes(u, 1, vols));
    ASSERT_EQ(0, ZY_UDOBJ_add_strings(u, 3, const_cast<char* const*>(strs)));
    Data d = data_of(u);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), d.ints);
    EXPECT_EQ((std::vector<double>{1.5, 2.5}), d.doubles);
    EXPECT_EQ((std::vector<double>{10}), d.lengths);
    EXPECT_EQ((std::vector<double>{20, 21}), d.areas);
    EXPECT_EQ((std::vector<double>{30}), d.volumes);
    EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), d.strings);

    const int new_ints[] = {7, 8, 9};
    const double new_areas[] = {5, 6};
    const char* new_strs[] = {"a", "b", "c"};
    ASSERT_EQ(0, ZY_UDOBJ_edit_integers(u, new_ints));
    ASSERT_EQ(0, ZY_UDOBJ_edit_areas(u, new_areas));
    ASSERT_EQ(0, ZY_UDOBJ_edit_strings(u, const_cast<char* const*>(new_strs)));
    ASSERT_EQ(0, ZY_UDOBJ_delete_integers(u, 0, 2));
    ASSERT_EQ(0, ZY_UDOBJ_delete_strings(u, 1, 1));
    ASSERT_EQ(0, ZY_UDOBJ_delete_doubles(u, 1, 1));
    ASSERT_EQ(0, ZY_UDOBJ_delete_lengths(u, 0, 1));
    ASSERT_EQ(0, ZY_UDOBJ_delete_volumes(u, 0, 0));
    EXPECT_EQ(UDOBJ_ERR_bad_range, ZY_UDOBJ_delete_areas(u, 1, 2));
    EXPECT_EQ(UDOBJ_ERR_bad_range, ZY_UDOBJ_delete_areas(u, -1, 1));
    d = data_of(u);
    EXPECT_EQ((std::vector<int>{9}), d.ints);
    EXPECT_EQ((std::vector<double>{1.5}), d.doubles);
    EXPECT_TRUE(d.lengths.empty());
    EXPECT_EQ((std::vector<double>{5, 6}), d.areas);
    EXPECT_EQ((std::vector<double>{30}), d.volumes);
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), d.strings);
}

TEST_F(Udobj, DataRefusals) {
    zy_tag_t u = make_udo(make_class("REFUSED")), line = entity();
    const int one[] = {1};
    EXPECT_EQ(UDOBJ_ERR_bad_data, ZY_UDOBJ_add_integers(u, -1, one));
    EXPECT_EQ(UDOBJ_ERR_bad_data, ZY_UDOBJ_add_doubles(u, 2, nullptr));
    char* with_null[] = {const_cast<char*>("x"), nullptr};
    EXPECT_EQ(UDOBJ_ERR_bad_data, ZY_UDOBJ_add_strings(u, 2, with_null));
    EXPECT_EQ(UDOBJ_ERR_not_udo, ZY_UDOBJ_add_integers(line, 1, one));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UDOBJ_ask_udo_data(u, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_free_udo_data(nullptr));
    char* name = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UDOBJ_ask_udo_class_name(u, nullptr));
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_class_name(u, &name));
    EXPECT_STREQ("REFUSED", name);
    ZY_free(name);
    ZY_UDOBJ_class_t none = 0;
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(UDOBJ_ERR_bad_class, ZY_UDOBJ_create_udo(none, &t));
    EXPECT_TRUE(Data{}.ints.empty() && data_of(u).ints.empty());
}

TEST_F(Udobj, StatusVersionAndCycling) {
    ZY_UDOBJ_class_t a = make_class("CYCLE A"), b = make_class("CYCLE B");
    zy_tag_t a1 = make_udo(a), b1 = make_udo(b), a2 = make_udo(a);
    std::vector<zy_tag_t> seen;
    zy_tag_t t = NULL_TAG;
    do {
        ASSERT_EQ(0, ZY_UDOBJ_cycle_udos_by_class(part_, a, &t));
        if (t) seen.push_back(t);
    } while (t != NULL_TAG && seen.size() < 5);
    EXPECT_EQ((std::vector<zy_tag_t>{a1, a2}), seen);
    ASSERT_EQ(0, ZY_UDOBJ_version_udo(b1, 42));
    ASSERT_EQ(0, UDOBJ_set_status(b1, 5));
    EXPECT_EQ(42u, data_of(b1).version);
    ASSERT_EQ(0, ZY_UDOBJ_clear_udo_status(b1));
    EXPECT_EQ(0, data_of(b1).status);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_clear_udo_status(entity()));
}

// --- Links and owned objects --------------------------------------------------------

TEST_F(Udobj, LinksStatusAndClearing) {
    zy_tag_t u = make_udo(make_class("LINKS")), a = entity(), b = entity();
    ZY_UDOBJ_link_t links[] = {{1, a, 9}, {2, b, 0}};
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 2, links));
    Data d = data_of(u);
    ASSERT_EQ(2u, d.links.size());
    EXPECT_EQ(0, d.links[0].status);  // made cleared, whatever was given
    auto to_a = links_to(a);
    ASSERT_EQ(1u, to_a.size());
    EXPECT_EQ(u, to_a[0].linked_object);
    bool linked = false;
    ASSERT_EQ(0, ZY_UDOBJ_is_obj_linked_to_udo(b, &linked));
    EXPECT_TRUE(linked);
    ASSERT_EQ(0, ZY_UDOBJ_is_obj_linked_to_udo(u, &linked));
    EXPECT_FALSE(linked);

    // A change to a linked object sets its link's status.
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "CHANGED"));
    EXPECT_EQ(1, data_of(u).links[0].status);
    EXPECT_EQ(0, data_of(u).links[1].status);
    // Types 0 and 5 are refused before the object is looked at.
    for (int bad : {0, 5}) {
        ZY_UDOBJ_link_t l{bad, a, 0};
        EXPECT_EQ(ZY_ERR_ARG_2, ZY_UDOBJ_clear_link_status(NULL_TAG, &l)) << bad;
    }
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_UDOBJ_clear_link_status(u, nullptr));
    ZY_UDOBJ_link_t first{1, a, 0};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_clear_link_status(a, &first));
    ASSERT_EQ(0, ZY_UDOBJ_clear_link_status(u, &first));
    EXPECT_EQ(0, data_of(u).links[0].status);
    ZY_UDOBJ_link_t missing{4, a, 0};
    EXPECT_EQ(UDOBJ_ERR_no_link, ZY_UDOBJ_clear_link_status(u, &missing));

    ASSERT_EQ(0, ZY_UDOBJ_edit_link(u, &first, b));
    ZY_UDOBJ_link_t replaced[] = {{3, a, 0}};
    ASSERT_EQ(0, ZY_UDOBJ_edit_links(u, replaced, 1, 1));
    d = data_of(u);
    EXPECT_EQ(b, d.links[0].linked_object);
    EXPECT_EQ(3, d.links[1].link_type);
    EXPECT_EQ(UDOBJ_ERR_bad_range, ZY_UDOBJ_edit_links(u, replaced, 2, 1));
    ZY_UDOBJ_link_t bad_types[] = {{0, a, 0}, {5, a, 0}};
    EXPECT_EQ(UDOBJ_ERR_bad_link_type, ZY_UDOBJ_add_links(u, 1, bad_types));
    EXPECT_EQ(UDOBJ_ERR_bad_link_type, ZY_UDOBJ_add_links(u, 1, bad_types + 1));
    ZY_UDOBJ_link_t self{1, u, 0};
    EXPECT_EQ(UDOBJ_ERR_bad_object, ZY_UDOBJ_add_links(u, 1, &self));
    ASSERT_EQ(0, ZY_UDOBJ_delete_link(u, &replaced[0]));
    EXPECT_EQ(1u, data_of(u).links.size());
}

TEST_F(Udobj, DeletingALinkedOrOwnedObjectDropsIt) {
    zy_tag_t u = make_udo(make_class("DROPS")), a = entity(), b = entity(), c = entity();
    ZY_UDOBJ_link_t links[] = {{1, a, 0}, {4, b, 0}};
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 2, links));
    zy_tag_t owned[] = {b, c};
    ASSERT_EQ(0, ZY_UDOBJ_add_owning_links(u, 2, owned));
    EXPECT_EQ((std::vector<zy_tag_t>{b, c}), owned_of(u));
    zy_tag_t owner = NULL_TAG;
    bool is_owned = false;
    ASSERT_EQ(0, ZY_UDOBJ_ask_owning_udo(c, &owner));
    EXPECT_EQ(u, owner);
    ASSERT_EQ(0, ZY_UDOBJ_is_owned(a, &is_owned));
    EXPECT_FALSE(is_owned);
    // One owner per object.
    zy_tag_t other = make_udo(make_class("OTHER OWNER"));
    EXPECT_EQ(UDOBJ_ERR_owned, ZY_UDOBJ_add_owning_links(other, 1, &c));

    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    ASSERT_EQ(0, ZY_OBJ_delete_object(a));
    EXPECT_TRUE(data_of(u).links.empty());
    EXPECT_EQ((std::vector<zy_tag_t>{c}), owned_of(u));
    ASSERT_EQ(0, ZY_UDOBJ_delete_owning_link(u, c));
    EXPECT_TRUE(owned_of(u).empty());
    EXPECT_EQ(UDOBJ_ERR_no_link, ZY_UDOBJ_delete_owning_link(u, c));
    ASSERT_EQ(0, ZY_UDOBJ_ask_owning_udo(c, &owner));
    EXPECT_EQ(NULL_TAG, owner);
}

TEST_F(Udobj, Features) {
    ZY_UDOBJ_class_t id = make_class("FEATURED");
    zy_tag_t u = NULL_TAG, f = NULL_TAG, g = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_create_udo_feature(id, &u, &f));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(f, &type, &subtype));
    EXPECT_EQ(205, type);
    bool is = false;
    ASSERT_EQ(0, ZY_UDOBJ_is_udo_feature(f, &is));
    EXPECT_TRUE(is);
    ASSERT_EQ(0, ZY_UDOBJ_is_udo_feature(u, &is));
    EXPECT_FALSE(is);
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_feature_of_udo(u, &t));
    EXPECT_EQ(f, t);
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_of_udo_feature(f, &t));
    EXPECT_EQ(u, t);
    EXPECT_EQ(UDOBJ_ERR_bad_object, ZY_UDOBJ_create_udo_feature_from_udo(u, &g));
    zy_tag_t v = make_udo(id);
    ASSERT_EQ(0, ZY_UDOBJ_create_udo_feature_from_udo(v, &g));
    EXPECT_EQ(UDOBJ_ERR_bad_object, ZY_UDOBJ_edit_udo_of_udo_feature(f, v));
    ASSERT_EQ(0, ZY_OBJ_delete_object(v));
    zy_tag_t w = make_udo(id);
    ASSERT_EQ(0, ZY_UDOBJ_edit_udo_of_udo_feature(g, w));
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_of_udo_feature(g, &t));
    EXPECT_EQ(w, t);
    // The object in place of its feature, and no feature at all.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_log_udo_feature_for_update(u));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_UDOBJ_log_udo_feature_for_update(NULL_TAG));
    ASSERT_EQ(0, ZY_UDOBJ_log_udo_feature_for_update(f));
    ASSERT_EQ(1u, UPDATE_ask_log().size());
    EXPECT_EQ(f, UPDATE_ask_log()[0].entity);
    UPDATE_do_update_no_message();
}

// --- Save and reopen, undo --------------------------------------------------------------

TEST_F(Udobj, SaveAndReopenRoundTrip) {
    ZY_UDOBJ_class_t id = make_class("KEPT", "Kept objects");
    zy_tag_t u = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_create_udo_feature(id, &u, &f));
    zy_tag_t a = entity(), b = entity();
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "LINKED"));
    ASSERT_EQ(0, ZY_OBJ_set_name(b, "OWNED"));
    const int ints[] = {4, 5};
    const double lens[] = {2.25};
    const char* strs[] = {"kept text"};
    ZY_UDOBJ_link_t link{2, a, 0};
    ASSERT_EQ(0, ZY_UDOBJ_add_integers(u, 2, ints));
    ASSERT_EQ(0, ZY_UDOBJ_add_lengths(u, 1, lens));
    ASSERT_EQ(0, ZY_UDOBJ_add_strings(u, 1, const_cast<char* const*>(strs)));
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 1, &link));
    ASSERT_EQ(0, ZY_UDOBJ_add_owning_links(u, 1, &b));
    ASSERT_EQ(0, ZY_UDOBJ_version_udo(u, 3));
    ASSERT_NE(NULL_TAG, reopen());

    zy_tag_t r = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_cycle_udos_by_class(part_, id, &r));
    ASSERT_NE(NULL_TAG, r);
    Data d = data_of(r);
    EXPECT_EQ((std::vector<int>{4, 5}), d.ints);
    EXPECT_EQ((std::vector<double>{2.25}), d.lengths);
    EXPECT_EQ((std::vector<std::string>{"kept text"}), d.strings);
    EXPECT_EQ(3u, d.version);
    ASSERT_EQ(1u, d.links.size());
    char name[ZY_OBJ_NAME_BUFSIZE] = {};
    ASSERT_EQ(0, ZY_OBJ_ask_name(d.links[0].linked_object, name));
    EXPECT_STREQ("LINKED", name);
    auto owned = owned_of(r);
    ASSERT_EQ(1u, owned.size());
    ASSERT_EQ(0, ZY_OBJ_ask_name(owned[0], name));
    EXPECT_STREQ("OWNED", name);
    zy_tag_t rf = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_ask_udo_feature_of_udo(r, &rf));
    EXPECT_NE(NULL_TAG, rf);
}

TEST_F(Udobj, AnUnknownClassFromAFileIsAdopted) {
    ZY_UDOBJ_class_t id = make_class("FROM FILE");
    zy_tag_t u = make_udo(id);
    const int v[] = {11};
    ASSERT_EQ(0, ZY_UDOBJ_add_integers(u, 1, v));
    std::string file = path("part.prt");
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    // A new session knows no classes.
    ASSERT_EQ(0, ZY_terminate());
    HOST_TEST_reset();
    ASSERT_EQ(0, ZY_initialize());
    ZY_UDOBJ_class_t found = 99;
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("FROM FILE", &found));
    EXPECT_EQ(0u, found);
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("FROM FILE", &found));
    ASSERT_NE(0u, found);
    EXPECT_EQ(nullptr, UDOBJ_ask_method(found, UDOBJ_delete_method));
    ZY_UDOBJ_class_t adopted = 0;
    ASSERT_EQ(0, ZY_UDOBJ_create_class("FROM FILE", "now the program's", &adopted));
    EXPECT_EQ(found, adopted);
    EXPECT_EQ(UDOBJ_ERR_class_exists, ZY_UDOBJ_create_class("FROM FILE", nullptr, &adopted));
    zy_tag_t r = NULL_TAG;
    ASSERT_EQ(0, ZY_UDOBJ_cycle_udos_by_class(part_, adopted, &r));
    EXPECT_EQ((std::vector<int>{11}), data_of(r).ints);
}

TEST_F(Udobj, UndoTakesDataLinksAndDeletionBack) {
    zy_tag_t u = make_udo(make_class("UNDONE")), a = entity();
    const int v[] = {1};
    ASSERT_EQ(0, ZY_UDOBJ_add_integers(u, 1, v));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "udo", &mark));
    const int more[] = {2, 3};
    ZY_UDOBJ_link_t link{1, a, 0};
    ASSERT_EQ(0, ZY_UDOBJ_add_integers(u, 2, more));
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 1, &link));
    ASSERT_EQ(0, ZY_OBJ_delete_object(a));
    EXPECT_TRUE(data_of(u).links.empty());
    ASSERT_EQ(0, ZY_OBJ_delete_object(u));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(u));
    Data d = data_of(u);
    EXPECT_EQ((std::vector<int>{1}), d.ints);
    EXPECT_TRUE(d.links.empty());
    EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(a));
}

// --- Methods -------------------------------------------------------------------------

struct Calls {
    int deletes = 0, updates = 0, infos = 0;
    zy_tag_t udo = NULL_TAG;
    bool with_link = false;
    int env = -1;
    int link_type = 0;
} calls;

int on_delete(zy_tag_t udo, ZY_UDOBJ_link_p_t link) {
    ++calls.deletes;
    calls.udo = udo;
    calls.with_link = link != nullptr;
    if (link) calls.link_type = link->link_type;
    calls.env = static_cast<int>(RTENV_ask_env());
    // The object is still there while its method runs.
    ZY_UDOBJ_all_data_t d;
    if (ZY_UDOBJ_ask_udo_data(udo, &d) == 0) ZY_UDOBJ_free_udo_data(&d);
    return 0;
}
int on_update(zy_tag_t udo, ZY_UDOBJ_link_p_t link) {
    ++calls.updates;
    calls.udo = udo;
    calls.with_link = link != nullptr;
    return 0;
}
int throwing(zy_tag_t, ZY_UDOBJ_link_p_t) { throw std::runtime_error("method failed"); }
void on_info(zy_tag_t udo) {
    ++calls.infos;
    calls.udo = udo;
}
bool never(zy_tag_t) { return false; }

TEST_F(Udobj, DeleteMethodCalledOnceWithTheCallersEnvironment) {
    calls = Calls{};
    ZY_UDOBJ_class_t id = make_class("WITH DELETE");
    ASSERT_EQ(0, ZY_UDOBJ_register_delete_cb(id, on_delete));
    zy_tag_t u = make_udo(id), a = entity();
    ZY_UDOBJ_link_t link{4, a, 0};
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 1, &link));
    // A linked object going: the method hears of the link.
    ASSERT_EQ(0, ZY_OBJ_delete_object(a));
    EXPECT_EQ(1, calls.deletes);
    EXPECT_TRUE(calls.with_link);
    EXPECT_EQ(4, calls.link_type);
    calls = Calls{};
    HOST_TEST_set_env(RTENV_interactive);
    int env = static_cast<int>(RTENV_ask_env());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(u));
    EXPECT_EQ(1, calls.deletes);
    EXPECT_EQ(u, calls.udo);
    EXPECT_FALSE(calls.with_link);
    EXPECT_EQ(env, calls.env);
    // Undo brings it back without a call; deleting again calls once more.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1, calls.deletes);
    ASSERT_EQ(0, ZY_OBJ_delete_object(u));
    EXPECT_EQ(2, calls.deletes);
}

TEST_F(Udobj, UpdateMethodRunsAfterLogging) {
    calls = Calls{};
    ZY_UDOBJ_class_t id = make_class("WITH UPDATE");
    ASSERT_EQ(0, ZY_UDOBJ_register_update_cb(id, on_update));
    zy_tag_t u = NULL_TAG, f = NULL_TAG, a = entity();
    ASSERT_EQ(0, ZY_UDOBJ_create_udo_feature(id, &u, &f));
    ASSERT_EQ(0, ZY_UDOBJ_log_udo_feature_for_update(f));
    EXPECT_EQ(0, calls.updates);  // logged, not yet updated
    UPDATE_do_update_no_message();
    EXPECT_EQ(1, calls.updates);
    EXPECT_EQ(u, calls.udo);
    EXPECT_FALSE(calls.with_link);
    // An update link: a change to its object logs the object for update.
    ZY_UDOBJ_link_t link{1, a, 0};
    ASSERT_EQ(0, ZY_UDOBJ_add_links(u, 1, &link));
    ASSERT_EQ(0, ZY_OBJ_set_name(a, "MOVED"));
    UPDATE_do_update_no_message();
    EXPECT_EQ(2, calls.updates);
    EXPECT_TRUE(calls.with_link);
}

TEST_F(Udobj, AThrowingMethodIsContained) {
    ZY_UDOBJ_class_t id = make_class("THROWS");
    ASSERT_EQ(0, ZY_UDOBJ_register_delete_cb(id, throwing));
    zy_tag_t u = make_udo(id);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_OBJ_delete_object(u));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(u));
    EXPECT_NE(std::string::npos, log.find("method failed")) << log;
}

TEST_F(Udobj, InfoAndOccurrenceableMethods) {
    calls = Calls{};
    ZY_UDOBJ_class_t id = make_class("LISTED");
    zy_tag_t u = make_udo(id);
    EXPECT_TRUE(UDOBJ_is_occurrenceable(u));
    ASSERT_EQ(0, ZY_UDOBJ_register_info_obj_cb(id, on_info));
    ASSERT_EQ(0, ZY_UDOBJ_register_is_occurrenceable_cb(id, never));
    UDOBJ_list_information(u);
    EXPECT_EQ(1, calls.infos);
    EXPECT_EQ(u, calls.udo);
    EXPECT_FALSE(UDOBJ_is_occurrenceable(u));
}

// --- The generic entity -----------------------------------------------------------------

using Row = zy_udobj_row_t;

zy_tag_t generic(int subtype, const double origin[3], int num_links = 0, const zy_tag_t* linked = nullptr,
                 int* rc = nullptr) {
    zy_tag_t u = NULL_TAG;
    int status = zq6570(subtype, origin, 0, nullptr, 0, nullptr, 0, nullptr, num_links, linked, &u);
    if (rc) *rc = status;
    return u;
}

TEST_F(Udobj, GenericEntityClassMadeOnce) {
    const double origin[3] = {1, 2, 3};
    zy_tag_t a = generic(7, origin), b = generic(7, origin);
    ASSERT_NE(NULL_TAG, a);
    ASSERT_NE(NULL_TAG, b);
    ZY_UDOBJ_class_t id = 0;
    ASSERT_EQ(0, ZY_UDOBJ_ask_class_id_of_name("Generic Entity -- Subtype 7", &id));
    ASSERT_NE(0u, id);
    std::vector<zy_tag_t> seen;
    for (zy_tag_t t = NULL_TAG; ZY_UDOBJ_cycle_udos_by_class(part_, id, &t) == 0 && t;) seen.push_back(t);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b}), seen);
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(a, &type, &subtype));
    EXPECT_EQ(191, type);
    EXPECT_EQ(7, subtype);
    char name[ZY_OBJ_NAME_BUFSIZE] = {};
    ASSERT_EQ(0, ZY_OBJ_ask_name(a, name));
    EXPECT_STREQ(" ", name);
    tag_t view = NULL_TAG;
    EXPECT_TRUE(UDOBJ_ask_attribute_display(a, &view));
    EXPECT_NE(NULL_TAG, view);  // the work view of the root part
}

TEST_F(Udobj, GenericEntityOriginLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        int want;
    } cases[] = {{1e19, 0}, {-1e19, 0}, {1.0000001e19, ZY_ERR_ARG_2}, {-1.0000001e19, ZY_ERR_ARG_2},
                 {nan, ZY_ERR_ARG_2}, {INFINITY, ZY_ERR_ARG_2}};
    for (const Case& c : cases)
        for (int axis = 0; axis < 3; ++axis) {
            double origin[3] = {0, 0, 0};
            origin[axis] = c.v;
            int rc = -1;
            zy_tag_t u = generic(1, origin, 0, nullptr, &rc);
            EXPECT_EQ(c.want, rc) << c.v << " on axis " << axis;
            EXPECT_EQ(c.want == 0, u != NULL_TAG);
        }
}

TEST_F(Udobj, GenericEntityDataAndTwoLinksOfType3) {
    zy_tag_t a = entity(), b = entity(), u = NULL_TAG;
    const double origin[3] = {0, 0, 0};
    const int ints[] = {5};
    const double dbls[] = {0.5, 1.5};
    Row rows[2] = {};
    std::strcpy(rows[0], "first");
    std::strcpy(rows[1], "second");
    zy_tag_t linked[] = {a, b};
    ASSERT_EQ(0, zq6570(2, origin, 1, ints, 2, dbls, 2, rows, 2, linked, &u));
    Data d = data_of(u);
    EXPECT_EQ((std::vector<int>{5}), d.ints);
    EXPECT_EQ((std::vector<double>{0.5, 1.5}), d.doubles);
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), d.strings);
    ASSERT_EQ(2u, d.links.size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(3, d.links[i].link_type);
        EXPECT_EQ(linked[i], d.links[i].linked_object);
        EXPECT_EQ(0, d.links[i].status);
    }
}

TEST_F(Udobj, GenericEntityFailedDataStepLeavesNothing) {
    const double origin[3] = {0, 0, 0};
    zy_tag_t u = 12345;
    size_t before = OM_ask_part_objects(part_).size();
    // Doubles counted but not given: the host refuses them.
    EXPECT_EQ(UDOBJ_ERR_bad_data, zq6570(3, origin, 0, nullptr, 2, nullptr, 0, nullptr, 0, nullptr, &u));
    EXPECT_EQ(12345u, u);
    EXPECT_EQ(before, OM_ask_part_objects(part_).size());
    // A link to a deleted object: the object stays, the link step's code comes back.
    zy_tag_t gone = entity();
    HOST_TEST_delete_object(gone);
    EXPECT_NE(0, zq6570(3, origin, 0, nullptr, 0, nullptr, 0, nullptr, 1, &gone, &u));
    EXPECT_NE(12345u, u);
    EXPECT_TRUE(data_of(u).links.empty());
}

TEST_F(Udobj, GenericEntityStringRanges) {
    const double origin[3] = {0, 0, 0};
    zy_tag_t u = generic(4, origin);
    Row in[3] = {};
    std::strcpy(in[0], "s1");
    std::strcpy(in[1], "s2");
    std::memset(in[2], 'z', sizeof in[2]);  // no terminator: 132 characters are taken
    EXPECT_EQ(0, zq6573(u, 0, nullptr));
    ASSERT_EQ(0, zq6573(u, 3, in));
    EXPECT_EQ(1, zq6573(NULL_TAG, 1, in));
    Row out[3];
    std::memset(out, '#', sizeof out);
    // A count of 0 reads nothing, not even the object.
    EXPECT_EQ(0, zq6578(NULL_TAG, 1, 0, out));
    struct Case {
        int first, count, want;
    } cases[] = {{3, 2, 2}, {0, 1, 2}, {-1, 1, 2}, {1, -1, 2}, {4, 1, 2}, {2, 2, 0}, {1, 3, 0},
                 {INT32_MAX, 2, 2}};
    for (const Case& c : cases) {
        std::memset(out, '#', sizeof out);
        EXPECT_EQ(c.want, zq6578(u, c.first, c.count, out)) << c.first << "," << c.count;
        if (c.want == 2) { EXPECT_EQ('#', out[0][0]); }
    }
    ASSERT_EQ(0, zq6578(u, 1, 3, out));
    EXPECT_STREQ("s1", out[0]);
    EXPECT_EQ(std::string(132, 'z'), out[2]);
    EXPECT_EQ(1, zq6578(entity(), 1, 1, out));

    Row edit[1] = {};
    std::strcpy(edit[0], "new two");
    EXPECT_EQ(2, zq6582(u, 3, 2, edit));
    EXPECT_EQ(2, zq6582(u, 0, 1, edit));
    ASSERT_EQ(0, zq6582(u, 2, 1, edit));
    EXPECT_EQ((std::vector<std::string>{"s1", "new two", std::string(132, 'z')}), data_of(u).strings);
}

TEST_F(Udobj, GenericEntityStatus) {
    const double origin[3] = {0, 0, 0};
    zy_tag_t u = generic(5, origin);
    int status = 6, result = -1;
    zy6586(&u, &status, &result);
    EXPECT_EQ(0, result);
    EXPECT_EQ(6, data_of(u).status);
    status = 8;
    zy6586(&u, &status, &result);
    EXPECT_EQ(2, result);
    EXPECT_EQ(6, data_of(u).status);
    status = -1;
    zy6586(&u, &status, &result);
    EXPECT_EQ(2, result);
    zy_tag_t line = entity();
    status = 1;
    zy6586(&line, &status, &result);
    EXPECT_EQ(1, result);
    zy_tag_t gone = entity();
    HOST_TEST_delete_object(gone);
    zy6586(&gone, &status, &result);
    EXPECT_EQ(OM_ERR_deleted_tag, result);
}

TEST(UdobjClosed, StatusRoutineWithoutInterface) {
    zy_tag_t u = 40001;
    int status = 1, result = 0;
    zy6586(&u, &status, &result);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, result);
}
}  // namespace
}  // namespace zyt_udobj_test
