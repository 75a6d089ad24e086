// Layers of the work part and layer categories.
#include <cstring>
#include <string>
#include <vector>

#include "object_fixture.h"
#include "zy_layer.h"
#include "zy_obj.h"

namespace zyt_layer_test {

namespace {
constexpr int kLine = 3;

using Layers = ObjectTest;

int status_of(int layer) {
    int s = -1;
    EXPECT_EQ(0, ZY_LAYER_ask_status(layer, &s));
    return s;
}

TEST_F(Layers, NewPartHasWorkLayerOneAndAllSelectable) {
    int work = 0;
    ASSERT_EQ(0, ZY_LAYER_ask_work_layer(&work));
    EXPECT_EQ(1, work);
    EXPECT_EQ(1, status_of(1));
    EXPECT_EQ(2, status_of(256));
    int s;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_ask_status(0, &s));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_ask_status(257, &s));
}

TEST_F(Layers, SetStatus) {
    for (int status : {3, 4, 2}) {
        ASSERT_EQ(0, ZY_LAYER_set_status(10, status));
        EXPECT_EQ(status, status_of(10));
    }
    EXPECT_EQ(0, ZY_LAYER_set_status(1, 2)) << "the work layer to selectable: no change";
    EXPECT_EQ(1, status_of(1));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_status(1, 4));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_status(1, 3));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_status(10, 5));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_set_status(257, 2));
    ASSERT_EQ(0, ZY_LAYER_set_status(10, 4));
    ASSERT_EQ(0, ZY_LAYER_set_status(10, 1));
    EXPECT_EQ(1, status_of(10)) << "the new work layer is visible and selectable";
    EXPECT_EQ(2, status_of(1));
}

TEST_F(Layers, ManyLayers) {
    ZY_LAYER_status_t only_work[] = {{1, 4}};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_many_layers_status(1, only_work));
    EXPECT_EQ(1, status_of(1));
    ZY_LAYER_status_t two_work[] = {{5, 1}, {6, 1}};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_many_layers_status(2, two_work));
    ZY_LAYER_status_t bad_late[] = {{7, 4}, {300, 2}};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_set_many_layers_status(2, bad_late));
    EXPECT_EQ(2, status_of(7)) << "all pairs are checked before anything changes";
    ZY_LAYER_status_t move[] = {{5, 1}, {1, 4}, {8, 3}};
    ASSERT_EQ(0, ZY_LAYER_set_many_layers_status(3, move));
    EXPECT_EQ(1, status_of(5));
    EXPECT_EQ(4, status_of(1));
    EXPECT_EQ(3, status_of(8));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_set_many_layers_status(0, move));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_set_many_layers_status(257, move));
}

TEST_F(Layers, AllButWork) {
    ASSERT_EQ(0, ZY_LAYER_set_all_but_work(4));
    EXPECT_EQ(1, status_of(1));
    EXPECT_EQ(4, status_of(2));
    EXPECT_EQ(4, status_of(256));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_set_all_but_work(1));
}

TEST_F(Layers, NoPartNoLayers) {
    ZY_PART_close_all();
    int x = 0;
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LAYER_ask_work_layer(&x));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LAYER_ask_status(3, &x));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LAYER_set_status(3, 2));
    EXPECT_EQ(ZY_ERR_NO_PART, ZY_LAYER_set_all_but_work(9)) << "tested before the status";
}

TEST_F(Layers, CycleByLayer) {
    zy_tag_t a = make(kLine), b = make(kLine), c = make(kLine), d = make(kLine), e = make(kLine);
    ASSERT_EQ(0, ZY_OBJ_set_layer(b, 7));
    ASSERT_EQ(0, ZY_OBJ_set_layer(d, 7));
    ASSERT_EQ(0, ZY_OBJ_set_layer_allow_hidden(c, 257));
    ASSERT_EQ(0, ZY_OBJ_set_layer_allow_hidden(e, 260));
    zy_tag_t t = NULL_TAG;
    std::vector<zy_tag_t> seven, shown;
    while (ZY_LAYER_cycle_by_layer(7, &t) == 0 && t != NULL_TAG) seven.push_back(t);
    EXPECT_EQ((std::vector<zy_tag_t>{b, d}), seven);
    while (ZY_LAYER_cycle_by_layer(0, &t) == 0 && t != NULL_TAG) shown.push_back(t);
    EXPECT_EQ((std::vector<zy_tag_t>{a, b, d}), shown) << "never layers 257 and 260";
    ASSERT_EQ(0, ZY_LAYER_cycle_by_layer(257, &t));
    EXPECT_EQ(c, t);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_cycle_by_layer(272, &t));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_cycle_by_layer(-1, &t));
}

using Categories = ObjectTest;

ZY_LAYER_category_info_t info(const char* name, std::initializer_list<int> layers, const char* descr = "") {
    ZY_LAYER_category_info_t i;
    std::memset(&i, 0, sizeof i);
    std::strncpy(i.name, name, 30);
    for (int l : layers) i.layer_mask[l - 1] = 1;
    std::strncpy(i.descr, descr, 80);
    return i;
}

TEST_F(Categories, CreateAndAsk) {
    ZY_LAYER_category_info_t in = info("WIRES 1", {1, 5, 256}, "wire frame");
    zy_tag_t cat = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_create_category(&in, &cat));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(cat, &type, &subtype));
    EXPECT_EQ(12, type);
    ZY_LAYER_category_info_t out;
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_STREQ("WIRES 1", out.name);
    EXPECT_STREQ("wire frame", out.descr);
    EXPECT_EQ(0, std::memcmp(in.layer_mask, out.layer_mask, sizeof out.layer_mask));
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_ask_category_tag("wires 1", &found));
    EXPECT_EQ(cat, found);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_create_category(&in, &cat)) << "the name is taken";
}

TEST_F(Categories, NameRules) {
    zy_tag_t cat = NULL_TAG;
    for (const char* bad : {"", "a:b", "semi;colon", "tab\tname"}) {
        ZY_LAYER_category_info_t i = info(bad, {1});
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_create_category(&i, &cat)) << bad;
    }
    ZY_LAYER_category_info_t ok = info("a.b,c-d#e/f_g h9", {2});
    ASSERT_EQ(0, ZY_LAYER_create_category(&ok, &cat));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LAYER_edit_category_name(cat, "x:y"));
    EXPECT_EQ(0, ZY_LAYER_edit_category_name(cat, "   a.b,c-d#e/f_g h9")) << "leading blanks: the same name";
    EXPECT_EQ(0, ZY_LAYER_edit_category_name(cat, "RENAMED"));
    ZY_LAYER_category_info_t out;
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_STREQ("RENAMED", out.name);
}

TEST_F(Categories, AllCannotBeEdited) {
    ZY_LAYER_category_info_t all = info("ALL", {1, 2, 3});
    zy_tag_t cat = NULL_TAG;
    // The description goes through the edit routine, which refuses "ALL":
    // the category is made and the call reports that refusal.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_create_category(&all, &cat));
    ASSERT_NE(NULL_TAG, cat);
    unsigned char mask[256] = {1};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_edit_category_name(cat, "OTHER"));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_edit_category_layer(cat, mask));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_edit_category_descr(cat, "x"));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_edit_category_layer(make(kLine), mask));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_edit_category_layer(NULL_TAG, mask));
}

TEST_F(Categories, DescriptionAndLayers) {
    ZY_LAYER_category_info_t i = info("C", {1}, "first");
    zy_tag_t cat = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_create_category(&i, &cat));
    ASSERT_EQ(0, ZY_LAYER_edit_category_descr(cat, ""));
    ZY_LAYER_category_info_t out;
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_STREQ("", out.descr);
    unsigned char mask[256] = {};
    mask[99] = 1;
    ASSERT_EQ(0, ZY_LAYER_edit_category_layer(cat, mask));
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(cat, &out));
    EXPECT_EQ(1, out.layer_mask[99]);
    EXPECT_EQ(0, out.layer_mask[0]);
}

TEST_F(Categories, MissingNameLeavesNullTag) {
    zy_tag_t found = 77;
    EXPECT_EQ(0, ZY_LAYER_ask_category_tag("NOPE", &found));
    EXPECT_EQ(NULL_TAG, found);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_ask_category_tag("", &found));
    ZY_LAYER_category_info_t out;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LAYER_ask_category_info(make(kLine), &out));
}

TEST_F(Categories, NumberedForms) {
    int layers[256] = {};
    layers[4] = 7;
    ASSERT_EQ(0, zq5007(layers, "OLD"));
    int out[256];
    std::memset(out, 0xff, sizeof out);
    ASSERT_EQ(0, zq5008("OLD", 0, out));
    EXPECT_EQ(1, out[4]);
    EXPECT_EQ(0, out[5]);
    layers[4] = 0;
    layers[200] = 1;
    ASSERT_EQ(0, zq5009(layers, "OLD"));
    ASSERT_EQ(0, zq5008("OLD", 0, out));
    EXPECT_EQ(0, out[4]);
    EXPECT_EQ(1, out[200]);
    EXPECT_NE(0, zq5008("NONE", 0, out));
}
}  // namespace
}  // namespace zyt_layer_test
