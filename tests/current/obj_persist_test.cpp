// Everything the object services keep survives save and reopen, and undo to
// a mark brings every kind of it back exactly.
#include <cstring>
#include <string>
#include <vector>

#include "object_fixture.h"
#include "zy_attr.h"
#include "zy_group.h"
#include "zy_layer.h"
#include "zy_obj.h"

namespace zyt_obj_persist_test {

namespace {
constexpr int kLine = 3, kBody = 70;

// What a caller can see of an object and its part, for comparison.
struct Seen {
    std::string name;
    ZY_OBJ_disp_props_t props{};
    int translucency = -1;
    std::vector<std::string> attrs;  // "TITLE=value"
    std::vector<int> groups;         // member counts of the groups that hold it
    int layer5 = 0, work = 0;
    int cre[3] = {0, 0, 0};

    bool operator==(const Seen& o) const {
        return name == o.name && props.layer == o.props.layer && props.color == o.props.color &&
               props.font == o.props.font && props.line_width == o.props.line_width &&
               props.blank_status == o.props.blank_status && translucency == o.translucency && attrs == o.attrs &&
               groups == o.groups && layer5 == o.layer5 && work == o.work && cre[0] == o.cre[0] &&
               cre[1] == o.cre[1] && cre[2] == o.cre[2];
    }
};

std::vector<std::string> attrs_of(zy_tag_t t) {
    std::vector<std::string> out;
    ZY_ATTR_part_attr_t* list = nullptr;
    int n = 0;
    EXPECT_EQ(0, ZY_ATTR_ask_part_attrs(t, &n, &list));
    for (int i = 0; i < n; ++i) {
        std::string v = list[i].value.type == ZY_ATTR_string ? list[i].string_value
                                                              : std::to_string(list[i].value.value.integer);
        out.push_back(std::string(list[i].title) + "=" + v);
    }
    ZY_free(list);
    return out;
}

Seen see(zy_tag_t body) {
    Seen s;
    char name[31] = "";
    if (ZY_OBJ_ask_name(body, name) == 0) s.name = name;
    EXPECT_EQ(0, ZY_OBJ_ask_display_properties(body, &s.props));
    EXPECT_EQ(0, ZY_OBJ_ask_translucency(body, &s.translucency));
    s.attrs = attrs_of(body);
    zy_tag_t* groups = nullptr;
    int n = 0;
    EXPECT_EQ(0, ZY_GROUP_ask_all_owning_groups(body, &n, &groups));
    for (int i = 0; i < n; ++i) {
        zy_tag_t* m = nullptr;
        int count = 0;
        EXPECT_EQ(0, ZY_GROUP_ask_group_data(groups[i], &m, &count));
        s.groups.push_back(count);
        ZY_free(m);
    }
    ZY_free(groups);
    EXPECT_EQ(0, ZY_LAYER_ask_status(5, &s.layer5));
    EXPECT_EQ(0, ZY_LAYER_ask_work_layer(&s.work));
    EXPECT_EQ(0, ZY_OBJ_ask_cre_settings(kLine, 0, 0, s.cre));
    return s;
}

ZY_ATTR_value_t text(const char* s) {
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_string;
    v.value.string = const_cast<char*>(s);
    return v;
}
ZY_ATTR_value_t number(int i) {
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_integer;
    v.value.integer = i;
    return v;
}

// Changes every kind of state the object services keep.
void change_everything(zy_tag_t body, zy_tag_t other, int round) {
    ASSERT_EQ(0, ZY_OBJ_set_name(body, ("body " + std::to_string(round)).c_str()));
    ASSERT_EQ(0, ZY_OBJ_set_color(body, 10 + round));
    ASSERT_EQ(0, ZY_OBJ_set_font(body, 2 + round));
    ASSERT_EQ(0, ZY_OBJ_set_line_width(body, round % 3));
    ASSERT_EQ(0, ZY_OBJ_set_layer(body, 20 + round));
    ASSERT_EQ(0, ZY_OBJ_set_blank_status(body, round % 2));
    ASSERT_EQ(0, ZY_OBJ_set_translucency(body, 30 + round));
    ASSERT_EQ(0, ZY_ATTR_assign(body, "MATERIAL", text(round ? "brass" : "steel")));
    ASSERT_EQ(0, ZY_ATTR_assign(body, ("ROUND" + std::to_string(round)).c_str(), number(round)));
    zy_tag_t g = NULL_TAG;
    zy_tag_t members[] = {body, other};
    ASSERT_EQ(0, ZY_GROUP_create_group(members, round + 1, &g));
    ASSERT_EQ(0, ZY_LAYER_set_status(5, round ? 4 : 3));
    ASSERT_EQ(0, ZY_LAYER_set_status(round ? 7 : 6, 1));
    ASSERT_EQ(0, ZY_OBJ_set_cre_color(kLine, 0, 0, 100 + round));
}

using Persist = ObjectTest;

TEST_F(Persist, SaveAndReopenKeepEverything) {
    zy_tag_t body = make(kBody), other = make(kLine);
    change_everything(body, other, 0);
    ZY_LAYER_category_info_t cat;
    std::memset(&cat, 0, sizeof cat);
    std::strcpy(cat.name, "KEEP ME");
    cat.layer_mask[41] = 1;
    std::strcpy(cat.descr, "kept");
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_create_category(&cat, &c));
    zy_tag_t pa = NULL_TAG;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&pa));
    ASSERT_EQ(0, ZY_ATTR_assign(pa, "PROJECT", text("zephyr")));
    ASSERT_EQ(0, ZY_ATTR_set_locked(body, "MATERIAL"));
    Seen before = see(body);
    std::vector<std::string> part_attrs = attrs_of(pa);

    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(path("objects.prt").c_str(), &part, &ls));
    ZY_PART_free_load_status(&ls);

    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_OBJ_cycle_by_name("BODY 0", &again));
    ASSERT_NE(NULL_TAG, again);
    Seen after = see(again);
    EXPECT_TRUE(before == after);
    EXPECT_EQ(before.attrs, after.attrs);
    EXPECT_EQ(before.props.color, after.props.color);
    EXPECT_EQ(before.props.layer, after.props.layer);
    bool locked = false;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(again, "MATERIAL", &locked));
    EXPECT_TRUE(locked);
    ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&pa));
    EXPECT_EQ(part_attrs, attrs_of(pa));
    zy_tag_t c2 = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_ask_category_tag("KEEP ME", &c2));
    ZY_LAYER_category_info_t out;
    ASSERT_EQ(0, ZY_LAYER_ask_category_info(c2, &out));
    EXPECT_STREQ("kept", out.descr);
    EXPECT_EQ(1, out.layer_mask[41]);
}

TEST_F(Persist, UndoBringsEveryKindOfStateBack) {
    zy_tag_t body = make(kBody), other = make(kLine);
    change_everything(body, other, 0);
    Seen at_mark = see(body);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "checkpoint", &mark));
    change_everything(body, other, 1);
    zy_tag_t created = make(kLine);
    ZY_LAYER_category_info_t cat;
    std::memset(&cat, 0, sizeof cat);
    std::strcpy(cat.name, "LATE");
    zy_tag_t c = NULL_TAG;
    ASSERT_EQ(0, ZY_LAYER_create_category(&cat, &c));
    ASSERT_EQ(0, ZY_ATTR_set_locked(body, "MATERIAL"));
    ASSERT_EQ(0, ZY_OBJ_delete_name(body));
    ASSERT_EQ(0, ZY_ATTR_delete(body, ZY_ATTR_integer, "ROUND0"));
    ASSERT_EQ(0, ZY_OBJ_delete_object(other));
    EXPECT_FALSE(see(body) == at_mark);

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "checkpoint"));
    Seen back = see(body);
    EXPECT_TRUE(back == at_mark);
    EXPECT_EQ(at_mark.name, back.name);
    EXPECT_EQ(at_mark.attrs, back.attrs);
    EXPECT_EQ(at_mark.groups, back.groups);
    EXPECT_EQ(at_mark.work, back.work);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(created));
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(c));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(other));
    bool locked = true;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(body, "MATERIAL", &locked));
    EXPECT_FALSE(locked);
}
}  // namespace
}  // namespace zyt_obj_persist_test
