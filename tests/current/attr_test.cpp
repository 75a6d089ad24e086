// Attributes of objects and parts, and part attributes of files on disk.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "object_fixture.h"
#include "zy_attr.h"
#include "zy_obj.h"

namespace zyt_attr_test {

namespace {
constexpr int kLine = 3;

ZY_ATTR_value_t int_value(int v) {
    ZY_ATTR_value_t x;
    x.type = ZY_ATTR_integer;
    x.value.integer = v;
    return x;
}
ZY_ATTR_value_t text_value(const char* s, int type = ZY_ATTR_string) {
    ZY_ATTR_value_t x;
    x.type = type;
    x.value.string = const_cast<char*>(s);
    return x;
}

class Attrs : public ObjectTest {
protected:
    // The string value of a title read into a buffer, "" when none.
    std::string read_text(zy_tag_t o, const char* title, int type = ZY_ATTR_string) {
        char buf[ZY_ATTR_MAX_STRING_LEN + 1] = "";
        ZY_ATTR_value_t v;
        v.value.string = buf;
        EXPECT_EQ(0, ZY_ATTR_read_value(o, title, type, &v));
        return v.type == 0 ? "" : buf;
    }
};

TEST_F(Attrs, Limits) {
    zy_tag_t o = make(kLine);
    struct Case {
        std::string title, text;
        int code;
    } cases[] = {
        {std::string(50, 't'), "v", 0},
        {std::string(51, 't'), "v", 1105034},
        {"T", std::string(132, 'v'), 0},
        {"T2", std::string(133, 'v'), 1105035},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZY_ATTR_assign(o, c.title.c_str(), text_value(c.text.c_str()))) << c.title.size();
    }
    EXPECT_EQ(std::string(132, 'v'), read_text(o, "T"));
    EXPECT_EQ("", read_text(o, "T2")) << "nothing half-stored";
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_assign(o, "N", text_value(nullptr)));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_assign(o, "N", text_value(nullptr, ZY_ATTR_reference)));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ATTR_assign(o, nullptr, text_value(nullptr)));
    ZY_ATTR_value_t any;
    any.type = ZY_ATTR_any;
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_assign(o, "N", any));
    EXPECT_NE(0, ZY_ATTR_assign(NULL_TAG, "N", int_value(1)));
}

TEST_F(Attrs, ValuesOfEveryType) {
    zy_tag_t o = make(kLine);
    ZY_ATTR_value_t r;
    r.type = ZY_ATTR_real;
    r.value.real = -2.5;
    ZY_ATTR_value_t pair;
    pair.type = ZY_ATTR_int_pair;
    pair.value.int_pair[0] = 3;
    pair.value.int_pair[1] = -4;
    ZY_ATTR_value_t null_value;
    null_value.type = ZY_ATTR_null;
    ASSERT_EQ(0, ZY_ATTR_assign(o, "I", int_value(7)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "R", r));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "P", pair));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "NIL", null_value));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "I", int_value(8))) << "replaces the value";
    ZY_ATTR_value_t v;
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "I", ZY_ATTR_integer, &v));
    EXPECT_EQ(ZY_ATTR_integer, v.type);
    EXPECT_EQ(8, v.value.integer);
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "R", ZY_ATTR_any, &v));
    EXPECT_EQ(ZY_ATTR_real, v.type);
    EXPECT_EQ(-2.5, v.value.real);
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "P", ZY_ATTR_int_pair, &v));
    EXPECT_EQ(-4, v.value.int_pair[1]);
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "NIL", ZY_ATTR_null, &v));
    EXPECT_EQ(ZY_ATTR_null, v.type);
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "MISSING", ZY_ATTR_any, &v));
    EXPECT_EQ(0, v.type);
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "I", ZY_ATTR_real, &v));
    EXPECT_EQ(0, v.type) << "another type is another attribute";
    int tt = -1;
    ASSERT_EQ(0, ZY_ATTR_find_attribute(o, ZY_ATTR_any, "P", &tt));
    EXPECT_EQ(ZY_ATTR_int_pair, tt);
    ASSERT_EQ(0, ZY_ATTR_find_attribute(o, ZY_ATTR_any, "MISSING", &tt));
    EXPECT_EQ(0, tt);
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_find_attribute(o, ZY_ATTR_any, nullptr, &tt));
}

TEST_F(Attrs, StringsComeBackInTheCallersBufferOrInNewMemory) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "S", text_value("steel")));
    EXPECT_EQ("steel", read_text(o, "S"));
    char buf[133] = "";
    ZY_ATTR_value_t v;
    v.value.string = buf;
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "S", ZY_ATTR_any, &v));
    ASSERT_NE(buf, v.value.string) << "type 6 returns new memory even with a buffer set";
    EXPECT_STREQ("steel", v.value.string);
    EXPECT_STREQ("", buf);
    ZY_free(v.value.string);
}

TEST_F(Attrs, References) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "REF", text_value("<W@5>", ZY_ATTR_reference)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "PLAIN", text_value("plain")));
    char buf[133];
    std::memset(buf, 'z', sizeof buf);
    ZY_ATTR_value_t v;
    v.value.reference = buf;
    ASSERT_EQ(0, ZY_ATTR_read_reference_string(o, "PLAIN", &v));
    EXPECT_EQ(0, v.type);
    EXPECT_EQ('z', buf[0]) << "the buffer is untouched";
    ASSERT_EQ(0, ZY_ATTR_read_reference_string(o, "REF", &v));
    EXPECT_EQ(ZY_ATTR_reference, v.type);
    EXPECT_STREQ("<W@5>", buf);
    EXPECT_EQ(0, buf[131]) << "padded with zeros";
    int tt = 0;
    ASSERT_EQ(0, ZY_ATTR_find_attribute(o, ZY_ATTR_any, "REF", &tt));
    EXPECT_EQ(ZY_ATTR_reference, tt);
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_read_reference_string(o, "REF", nullptr));
}

TEST_F(Attrs, CountingAndCyclingStrings) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "A", text_value("a")));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "B", text_value("b", ZY_ATTR_reference)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "C", text_value("c")));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "I", int_value(1)));
    int n = 0;
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_string, &n));
    EXPECT_EQ(2, n);
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_reference, &n));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_any, &n));
    EXPECT_EQ(4, n);

    char title[51], buf[133];
    ZY_ATTR_value_t v;
    v.value.string = buf;
    int indx = 0;
    std::vector<std::string> titles, texts;
    do {
        ASSERT_EQ(0, ZY_ATTR_cycle(o, &indx, ZY_ATTR_string, title, &v));
        if (indx) titles.push_back(title), texts.push_back(buf);
    } while (indx && titles.size() < 10);
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), titles) << "the walk passes over the reference, as the count does";
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), texts) << "into the caller's buffer";

    titles.clear();
    indx = 0;
    for (;;) {
        ZY_ATTR_value_t ref;
        ref.value.reference = buf;
        ASSERT_EQ(0, ZY_ATTR_cycle(o, &indx, ZY_ATTR_reference, title, &ref));
        if (!indx || titles.size() > 10) break;
        titles.push_back(title);
        EXPECT_EQ(ZY_ATTR_reference, ref.type);
        EXPECT_STREQ("b", ref.value.reference);
        ZY_free(ref.value.reference);
    }
    EXPECT_EQ((std::vector<std::string>{"B"}), titles) << "and a walk of references over the plain strings";

    titles.clear();
    indx = 0;
    for (;;) {
        ZY_ATTR_value_t any;
        any.value.string = buf;
        ASSERT_EQ(0, ZY_ATTR_cycle(o, &indx, ZY_ATTR_any, title, &any));
        if (!indx || titles.size() > 10) break;
        titles.push_back(title);
        if (any.type == ZY_ATTR_string || any.type == ZY_ATTR_reference) {
            EXPECT_NE(buf, any.value.string);
            ZY_free(any.value.string);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "I"}), titles);
}

// The position is the caller's index: walks of two objects, or of two types
// of one object, taken a step each in turn, each give their own attributes
// once and end.
TEST_F(Attrs, InterleavedWalksEachEnd) {
    zy_tag_t a = make(kLine), b = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(a, "X", int_value(1)));
    ASSERT_EQ(0, ZY_ATTR_assign(a, "Y", int_value(2)));
    ASSERT_EQ(0, ZY_ATTR_assign(a, "S", text_value("s")));
    ASSERT_EQ(0, ZY_ATTR_assign(b, "P", int_value(10)));
    ASSERT_EQ(0, ZY_ATTR_assign(b, "Q", int_value(20)));
    ASSERT_EQ(0, ZY_ATTR_assign(b, "R", int_value(30)));
    struct Walk {
        zy_tag_t object;
        int type;
        std::vector<std::string> want, got;
        int indx = 0;
        bool done = false;
    } walks[] = {
        {a, ZY_ATTR_integer, {"X", "Y"}, {}},
        {b, ZY_ATTR_integer, {"P", "Q", "R"}, {}},
        {a, ZY_ATTR_string, {"S"}, {}},
        {a, ZY_ATTR_any, {"X", "Y", "S"}, {}},
    };
    char title[51], buf[133];
    for (int step = 0; step < 10; ++step)
        for (Walk& w : walks) {
            if (w.done) continue;
            ZY_ATTR_value_t v;
            v.value.string = buf;
            ASSERT_EQ(0, ZY_ATTR_cycle(w.object, &w.indx, w.type, title, &v));
            if (w.indx == 0) {
                w.done = true;
                continue;
            }
            EXPECT_EQ(static_cast<int>(w.got.size()) + 1, w.indx) << "the number given so far";
            w.got.push_back(title);
            if (w.type == ZY_ATTR_any && v.type == ZY_ATTR_string) ZY_free(v.value.string);
        }
    for (const Walk& w : walks) {
        EXPECT_TRUE(w.done) << w.type;
        EXPECT_EQ(w.want, w.got) << w.type;
    }
    // A walk started at 0 starts again; an index past the end ends it; a
    // negative index is refused.
    ZY_ATTR_value_t v;
    int indx = 0;
    ASSERT_EQ(0, ZY_ATTR_cycle(b, &indx, ZY_ATTR_integer, title, &v));
    EXPECT_STREQ("P", title);
    EXPECT_EQ(10, v.value.integer);
    indx = 7;
    ASSERT_EQ(0, ZY_ATTR_cycle(b, &indx, ZY_ATTR_integer, title, &v));
    EXPECT_EQ(0, indx);
    EXPECT_STREQ("", title);
    indx = -1;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ATTR_cycle(b, &indx, ZY_ATTR_integer, title, &v));
}

TEST_F(Attrs, LockedAttributes) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "L", int_value(1)));
    bool locked = true;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(o, "L", &locked));
    EXPECT_FALSE(locked);
    ASSERT_EQ(0, ZY_ATTR_set_locked(o, "L"));
    ASSERT_EQ(0, ZY_ATTR_ask_locked(o, "L", &locked));
    EXPECT_TRUE(locked);
    EXPECT_EQ(1105053, ZY_ATTR_assign(o, "L", int_value(2)));
    ZY_ATTR_value_t v;
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "L", ZY_ATTR_integer, &v));
    EXPECT_EQ(1, v.value.integer) << "the value is unchanged";
    EXPECT_EQ(1105053, ZY_ATTR_set_locked(o, "L")) << "the customer default does not allow locking again";
    EXPECT_EQ(1105053, ZY_ATTR_delete(o, ZY_ATTR_integer, "L"));
    EXPECT_EQ(1105048, ZY_ATTR_set_locked(o, "NONE"));
    EXPECT_EQ(1105048, ZY_ATTR_ask_locked(o, "NONE", &locked));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_ATTR_set_locked(o, nullptr));
}

// The customer default is read once, on the first ZY_ATTR_set_locked (the
// process reset forgets it again).
TEST_F(Attrs, CustomerDefaultAllowsLockingALockedAttributeAgain) {
    std::string file = path("customer.def");
    std::ofstream(file) << "# site settings\nQV_AllowAttributeLockingInKZOpen: yes\n";
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", file.c_str());
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "L", int_value(1)));
    EXPECT_EQ(0, ZY_ATTR_set_locked(o, "L"));
    HOST_TEST_setenv("ZYHOST_CUSTOMER_DEFAULTS", nullptr);
    EXPECT_EQ(0, ZY_ATTR_set_locked(o, "L")) << "locked again: the default was read on the first call";
    bool locked = false;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(o, "L", &locked));
    EXPECT_TRUE(locked);
}

TEST_F(Attrs, SystemOwnedAndInaccessible) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "SYS", int_value(1)));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "SYS", 1, 0, 1, 0));
    bool locked = false;
    ASSERT_EQ(0, ZY_ATTR_ask_locked(o, "SYS", &locked));
    EXPECT_TRUE(locked) << "owned by the system counts as locked";
    EXPECT_EQ(1105054, ZY_ATTR_assign(o, "SYS", int_value(2)));
    EXPECT_EQ(1105053, ZY_ATTR_set_locked(o, "SYS"));
    ASSERT_EQ(0, HOST_TEST_add_attribute_description(o, "TEMPLATE", 1, 0));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "TEMPLATE", 0, 0, 0, 0));
    EXPECT_EQ(1105054, ZY_ATTR_assign(o, "TEMPLATE", int_value(2))) << "the object may not reach it";
    ASSERT_EQ(0, ZY_ATTR_assign(o, "PDM", int_value(1)));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "PDM", 0, 1, 1, 0));
    EXPECT_EQ(1105053, ZY_ATTR_set_locked(o, "PDM"));
}

TEST_F(Attrs, Deleting) {
    zy_tag_t o = make(kLine);
    EXPECT_EQ(1105048, ZY_ATTR_delete(o, ZY_ATTR_integer, "NONE"));
    EXPECT_EQ(1105048, ZY_ATTR_delete(o, ZY_ATTR_string, "NONE"));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "I", int_value(1)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "S", text_value("s")));
    EXPECT_EQ(1105048, ZY_ATTR_delete(o, ZY_ATTR_reference, "S")) << "a string is no reference";
    EXPECT_EQ(0, ZY_ATTR_delete(o, ZY_ATTR_string, "S"));
    EXPECT_EQ(0, ZY_ATTR_delete(o, ZY_ATTR_integer, "I"));
    int n = -1;
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_any, &n));
    EXPECT_EQ(0, n);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "ANNOT", int_value(1)));
    ASSERT_EQ(0, HOST_TEST_set_attribute_flags(o, "ANNOT", 0, 0, 1, 1));
    EXPECT_EQ(1105036, ZY_ATTR_delete(o, ZY_ATTR_integer, "ANNOT"));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_ATTR_delete(o, ZY_ATTR_integer, nullptr));
    EXPECT_EQ(1105034, ZY_ATTR_delete(o, ZY_ATTR_integer, std::string(51, 'x').c_str()));
}

TEST_F(Attrs, DeleteAllReferencesOnePerCall) {
    zy_tag_t o = make(kLine);
    for (const char* t : {"R1", "R2", "R3"}) ASSERT_EQ(0, ZY_ATTR_assign(o, t, text_value("r", ZY_ATTR_reference)));
    int n = 0;
    for (int left = 2; left >= 0; --left) {
        ASSERT_EQ(0, ZY_ATTR_delete_all(o, ZY_ATTR_reference));
        ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_reference, &n));
        EXPECT_EQ(left, n);
    }
    EXPECT_EQ(0, ZY_ATTR_delete_all(o, ZY_ATTR_reference)) << "none left: nothing happens";
}

TEST_F(Attrs, DeleteAllStopsAtALockedAttributeOfAnyType) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(o, "I1", int_value(1)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "S", text_value("locked")));
    ASSERT_EQ(0, ZY_ATTR_set_locked(o, "S"));
    EXPECT_EQ(1105053, ZY_ATTR_delete_all(o, ZY_ATTR_integer));
    int n = 0;
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_integer, &n));
    EXPECT_EQ(1, n) << "nothing removed";
    zy_tag_t p = make(kLine);
    ASSERT_EQ(0, ZY_ATTR_assign(p, "I1", int_value(1)));
    ASSERT_EQ(0, ZY_ATTR_assign(p, "S", text_value("s")));
    ASSERT_EQ(0, ZY_ATTR_delete_all(p, ZY_ATTR_integer));
    ASSERT_EQ(0, ZY_ATTR_count_attributes(p, ZY_ATTR_any, &n));
    EXPECT_EQ(1, n);
}

TEST_F(Attrs, ArrayElements) {
    zy_tag_t o = make(kLine);
    ASSERT_EQ(0, HOST_TEST_add_attribute_description(o, "HOLES", 1, 1));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "HOLES[2]", int_value(20)));
    ASSERT_EQ(0, ZY_ATTR_assign(o, "HOLES[5]", int_value(50)));
    ZY_ATTR_value_t v;
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "HOLES[5]", ZY_ATTR_integer, &v));
    EXPECT_EQ(50, v.value.integer);
    char title[51];
    int indx = 0;
    ASSERT_EQ(0, ZY_ATTR_cycle(o, &indx, ZY_ATTR_integer, title, &v));
    EXPECT_STREQ("HOLES[2]", title);
    ZY_ATTR_part_attr_t* list = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attrs(o, &n, &list));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("HOLES", list[1].title) << "the base title";
    EXPECT_EQ(50, list[1].value.value.integer);
    ZY_free(list);
    ASSERT_EQ(0, ZY_ATTR_delete(o, ZY_ATTR_integer, "HOLES[2]"));
    ASSERT_EQ(0, ZY_ATTR_read_value(o, "HOLES[2]", ZY_ATTR_integer, &v));
    EXPECT_EQ(0, v.type);
}

TEST_F(Attrs, AFailedStoreIsReported) {
    zy_tag_t o = make(kLine);
    HOST_TEST_fail_service("TRX::Attr::SetUserAttribute", 1, 1);
    EXPECT_EQ(1510018, ZY_ATTR_assign(o, "X", int_value(1)));
    HOST_TEST_clear_faults();
    int n = -1;
    ASSERT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_any, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ("The attribute could not be stored", fail_text(1510018));
}

TEST_F(Attrs, PartAttributesAndListsOfThem) {
    zy_tag_t pa = NULL_TAG;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&pa));
    EXPECT_EQ(part_, pa);
    ZY_ATTR_part_attr_t* list = reinterpret_cast<ZY_ATTR_part_attr_t*>(1);
    int n = -1;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attrs(pa, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    ASSERT_EQ(0, ZY_ATTR_assign(pa, "MATERIAL", text_value("steel")));
    ASSERT_EQ(0, ZY_ATTR_assign(pa, "MASS", int_value(12)));
    ASSERT_EQ(0, ZY_ATTR_ask_part_attrs(pa, &n, &list));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("MATERIAL", list[0].title);
    EXPECT_EQ(list[0].string_value, list[0].value.value.string);
    EXPECT_STREQ("steel", list[0].string_value);
    EXPECT_EQ(12, list[1].value.value.integer);
    ZY_free(list);
}

TEST_F(Attrs, PartAttributesOfAFileOnDisk) {
    zy_tag_t pa = NULL_TAG;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attribute(&pa));
    ASSERT_EQ(0, ZY_ATTR_assign(pa, "DRAWN_BY", text_value("ada")));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ZY_ATTR_part_attr_t* list = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_ATTR_ask_part_attrs_in_file(path("objects.prt").c_str(), &n, &list));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("DRAWN_BY", list[0].title);
    EXPECT_STREQ("ada", list[0].value.value.string);
    ZY_free(list);
    EXPECT_EQ(0, ZY_PART_ask_num_parts()) << "the part was not loaded";

    list = reinterpret_cast<ZY_ATTR_part_attr_t*>(1);
    n = 5;
    EXPECT_EQ(1020001, ZY_ATTR_ask_part_attrs_in_file(path("missing.prt").c_str(), &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_ATTR_ask_part_attrs_in_file(nullptr, &n, &list));
}
}  // namespace
}  // namespace zyt_attr_test
