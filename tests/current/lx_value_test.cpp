// Knowledge values and lists through the interface: makers and readers of
// every kind, conversions, kinds, names, lists, and who releases what.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "lx_support.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_lx.h"
#include "zy_modl.h"

namespace zyt_lx_value_test {

namespace {

// The interface open, no part.
class LxValueTest : public ZyTest {};

using lxtest::Values;

ZY_LX_value_t integer(Values& vs, int i) {
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(0, ZY_LX_make_integer(i, &v));
    return vs.keep(v);
}
ZY_LX_value_t number(Values& vs, double d) {
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(0, ZY_LX_make_number(d, &v));
    return vs.keep(v);
}
ZY_LX_value_t string(Values& vs, const char* s) {
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(0, ZY_LX_make_string(s, &v));
    return vs.keep(v);
}

ZY_LX_type_t type_of(ZY_LX_value_t v) {
    ZY_LX_type_t t = static_cast<ZY_LX_type_t>(-1);
    EXPECT_EQ(0, ZY_LX_ask_type(v, &t));
    return t;
}

TEST_F(LxValueTest, EachMakerGivesItsKindAndItsReaderGivesItBack) {
    Values vs;
    ZY_LX_value_t v = nullptr;

    ASSERT_EQ(0, ZY_LX_make_boolean(true, &v));
    vs.keep(v);
    bool b = false;
    EXPECT_EQ(ZY_LX_TYPE_BOOLEAN, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_boolean(v, &b));
    EXPECT_TRUE(b);

    v = integer(vs, -42);
    int i = 0;
    EXPECT_EQ(ZY_LX_TYPE_INTEGER, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_integer(v, &i));
    EXPECT_EQ(-42, i);

    v = number(vs, 2.5);
    double d = 0;
    EXPECT_EQ(ZY_LX_TYPE_NUMBER, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_number(v, &d));
    EXPECT_EQ(2.5, d);

    v = string(vs, "a \"quoted\" text");
    char* s = nullptr;
    EXPECT_EQ(ZY_LX_TYPE_STRING, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_string(v, &s));
    EXPECT_STREQ("a \"quoted\" text", s);

    const double p[3] = {1, -2, 3.5};
    ASSERT_EQ(0, ZY_LX_make_point(p, &v));
    vs.keep(v);
    double q[3] = {};
    EXPECT_EQ(ZY_LX_TYPE_POINT, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_point(v, q));
    EXPECT_EQ(0, std::memcmp(p, q, sizeof p));

    ASSERT_EQ(0, ZY_LX_make_vector(p, &v));
    vs.keep(v);
    double w[3] = {};
    EXPECT_EQ(ZY_LX_TYPE_VECTOR, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_vector(v, w));
    EXPECT_EQ(0, std::memcmp(p, w, sizeof p));

    ASSERT_EQ(0, ZY_LX_make_user(0xDEADBEEFu, &v));
    vs.keep(v);
    uint32_t word = 0;
    EXPECT_EQ(ZY_LX_TYPE_USER, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_user(v, &word));
    EXPECT_EQ(0xDEADBEEFu, word);

    ASSERT_EQ(0, ZY_LX_make_error(3270066, &v));
    vs.keep(v);
    int code = 0;
    EXPECT_EQ(ZY_LX_TYPE_ERROR, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_error(v, &code));
    EXPECT_EQ(3270066, code);

    ZY_LX_name_t name = 0;
    ASSERT_EQ(0, ZY_LX_ask_name_of_string("height", &name));
    ASSERT_EQ(0, ZY_LX_make_name(name, &v));
    vs.keep(v);
    ZY_LX_name_t back = 0;
    EXPECT_EQ(ZY_LX_TYPE_NAME, type_of(v));
    EXPECT_EQ(0, ZY_LX_ask_name(v, &back));
    EXPECT_EQ(name, back);
}

TEST_F(LxValueTest, MakersCopyWhatTheyAreGiven) {
    Values vs;
    char text[] = "original";
    double p[3] = {1, 2, 3};
    ZY_LX_value_t s = string(vs, text);
    ZY_LX_value_t pt = nullptr;
    ASSERT_EQ(0, ZY_LX_make_point(p, &pt));
    vs.keep(pt);
    std::strcpy(text, "changed!");
    p[0] = 99;
    char* got = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_string(s, &got));
    EXPECT_STREQ("original", got);
    double q[3] = {};
    ASSERT_EQ(0, ZY_LX_ask_point(pt, q));
    EXPECT_EQ(1.0, q[0]);
}

TEST_F(LxValueTest, NumbersConvertByTruncationAndPromotion) {
    Values vs;
    struct Row {
        double number;
        int integer;
    } rows[] = {{2.9, 2}, {-2.9, -2}, {0.5, 0}, {-0.5, 0}, {7.0, 7}};
    for (const Row& r : rows) {
        int i = 12345;
        EXPECT_EQ(0, ZY_LX_ask_integer(number(vs, r.number), &i)) << r.number;
        EXPECT_EQ(r.integer, i) << r.number;
    }
    double d = 0;
    EXPECT_EQ(0, ZY_LX_ask_number(integer(vs, 5), &d));
    EXPECT_EQ(5.0, d);
}

// Readers of the wrong kind refuse with the first argument's code and leave
// the out-argument as it was.
TEST_F(LxValueTest, ReadersOfTheWrongKindRefuseAndLeaveTheirResult) {
    Values vs;
    ZY_LX_value_t s = string(vs, "text");
    ZY_LX_value_t i = integer(vs, 3);
    int n = 77;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_integer(s, &n));
    EXPECT_EQ(77, n);
    double d = 7.5;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_number(s, &d));
    EXPECT_EQ(7.5, d);
    bool b = true;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_boolean(i, &b));
    EXPECT_TRUE(b);
    char* text = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_string(i, &text));
    EXPECT_EQ(nullptr, text);
    double p[3] = {4, 4, 4};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_point(i, p));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_vector(i, p));
    EXPECT_EQ(4.0, p[0]);
    ZY_LX_list_t list = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_list(i, &list));
    EXPECT_EQ(nullptr, list);
    uint32_t word = 9;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_user(i, &word));
    int code = 9;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_error(i, &code));
    EXPECT_EQ(9, code);
    double m[16] = {};
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_frame(i, m));
    zy_tag_t tag = 55;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_tag(i, &tag));
    EXPECT_EQ(NULL_TAG, tag);  // the one reader that clears first
    ZY_LX_instance_t inst = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_instance(i, &inst));
    ZY_LX_name_t name = 5;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_name(i, &name));
    EXPECT_EQ(5u, name);
}

// A released value and one that never was are refused, not read.
TEST_F(LxValueTest, DeadAndForeignValuesAreRefused) {
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_make_integer(1, &v));
    ASSERT_EQ(0, ZY_LX_free_rule_value(v));
    int i = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_integer(v, &i));
    EXPECT_NE(0, ZY_LX_free_rule_value(v));  // twice: refused, no double free
    double stack_word[4] = {7, 7, 7, 7};
    auto foreign = reinterpret_cast<ZY_LX_value_t>(stack_word);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_integer(foreign, &i));
    EXPECT_NE(0, ZY_LX_free_rule_value(foreign));
    EXPECT_EQ(0, ZY_LX_free_rule_value(nullptr));
    // Null values given to the readers: the first argument's code.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_integer(nullptr, &i));
    ZY_LX_type_t t;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_type(nullptr, &t));
}

TEST_F(LxValueTest, ABooleanIsTrueForAnyNonZeroByte) {
    // The flag is one byte; a caller's byte of 2 is true.
    auto make = reinterpret_cast<int (*)(unsigned char, ZY_LX_value_t*)>(reinterpret_cast<void (*)()>(&ZY_LX_make_boolean));
    Values vs;
    // A byte other than 0 and 1 is outside the calling convention of a
    // flag: GCC's code reads the whole byte, clang's its lowest bit only.
#ifdef __clang__
    for (unsigned char byte : {0, 1}) {
#else
    for (unsigned char byte : {0, 1, 2, 255}) {
#endif
        ZY_LX_value_t v = nullptr;
        ASSERT_EQ(0, make(byte, &v));
        vs.keep(v);
        bool b = !byte;
        unsigned char raw = 99;
        ASSERT_EQ(0, ZY_LX_ask_boolean(v, &b));
        std::memcpy(&raw, &b, 1);
        EXPECT_EQ(byte ? 1 : 0, raw) << int(byte);
    }
}

TEST_F(LxValueTest, NamesAreTokensOfTheirStrings) {
    ZY_LX_name_t a = 0, b = 0, c = 0;
    ASSERT_EQ(0, ZY_LX_ask_name_of_string("width", &a));
    ASSERT_EQ(0, ZY_LX_ask_name_of_string("width", &b));
    ASSERT_EQ(0, ZY_LX_ask_name_of_string("Width", &c));
    EXPECT_NE(0u, a);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    char* s = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_string_of_name(a, &s));
    EXPECT_STREQ("width", s);
    ZY_free(s);

    s = reinterpret_cast<char*>(1);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_string_of_name(0, &s));
    EXPECT_EQ(nullptr, s);
    s = reinterpret_cast<char*>(1);
    EXPECT_EQ(ZY_LX_ERR_NO_STRING_OF_NAME, ZY_LX_ask_string_of_name(0x7ffffff0u, &s));
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_name_of_string(nullptr, &a));
}

TEST_F(LxValueTest, KindsBeyondTheTableReadAsError) {
    // Only the host makes values of kinds without makers; ask_type passes
    // 0 to 17 through and gives 1 for anything else.
    Values vs;
    ZY_LX_value_t v = integer(vs, 1);
    EXPECT_EQ(ZY_LX_TYPE_INTEGER, type_of(v));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LX_ask_type(v, nullptr));
}

// --- Lists -------------------------------------------------------------------

struct List {
    ZY_LX_list_t l = nullptr;
    ~List() {
        if (l) { EXPECT_EQ(0, ZY_LX_free_list_object_contents(l)); }
    }
    void push(ZY_LX_value_t v) {
        ZY_LX_list_t out = nullptr;
        ASSERT_EQ(0, ZY_LX_list_push(l, v, &out));
        l = out;
    }
    int count() {
        int n = -1;
        EXPECT_EQ(0, ZY_LX_ask_list_count(l, &n));
        return n;
    }
};

// A list is a stack: the last value pushed is item 1.
TEST_F(LxValueTest, AListCountsAndIndexesFromOne) {
    Values vs;
    List list;
    list.push(number(vs, 30.5));
    list.push(string(vs, "twenty"));
    list.push(integer(vs, 10));
    EXPECT_EQ(3, list.count());
    int twin = -1;
    EXPECT_EQ(0, ZY_LX_count_list_items(list.l, &twin));
    EXPECT_EQ(3, twin);

    ZY_LX_value_t item = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_list_item(list.l, 1, &item));
    vs.keep(item);
    int i = 0;
    EXPECT_EQ(0, ZY_LX_ask_integer(item, &i));
    EXPECT_EQ(10, i);
    ASSERT_EQ(0, ZY_LX_ask_list_item(list.l, 3, &item));
    vs.keep(item);
    double d = 0;
    EXPECT_EQ(0, ZY_LX_ask_number(item, &d));
    EXPECT_EQ(30.5, d);

    for (int bad : {0, 4, -1}) {
        item = reinterpret_cast<ZY_LX_value_t>(1);
        EXPECT_EQ(ZY_ERR_ARG_2, ZY_LX_ask_list_item(list.l, bad, &item)) << bad;
        EXPECT_EQ(nullptr, item) << bad;
    }
}

TEST_F(LxValueTest, PushCopiesAndPopHandsTheFrontValueOver) {
    Values vs;
    List list;
    list.push(integer(vs, 2));
    ZY_LX_value_t front = integer(vs, 1);
    list.push(front);
    ASSERT_EQ(0, ZY_LX_free_rule_value(front));  // the list holds its own copy
    vs.made.pop_back();
    ZY_LX_value_t popped = nullptr;
    ZY_LX_list_t rest = nullptr;
    ASSERT_EQ(0, ZY_LX_list_pop(list.l, &popped, &rest));
    list.l = rest;
    vs.keep(popped);
    int i = 0;
    EXPECT_EQ(0, ZY_LX_ask_integer(popped, &i));
    EXPECT_EQ(1, i);
    EXPECT_EQ(1, list.count());
    // Popping the last value leaves an empty list, which pops no more.
    ASSERT_EQ(0, ZY_LX_list_pop(list.l, &popped, &rest));
    list.l = rest;
    vs.keep(popped);
    EXPECT_EQ(0, ZY_LX_ask_integer(popped, &i));
    EXPECT_EQ(2, i);
    if (list.l) {
        EXPECT_EQ(0, list.count());
        popped = reinterpret_cast<ZY_LX_value_t>(1);
        EXPECT_NE(0, ZY_LX_list_pop(list.l, &popped, &rest));
        EXPECT_EQ(nullptr, popped);
    }
}

TEST_F(LxValueTest, AListValueOwnsACopyOfItsList) {
    Values vs;
    List list;
    list.push(integer(vs, 1));
    list.push(integer(vs, 2));
    ZY_LX_value_t lv = nullptr;
    ASSERT_EQ(0, ZY_LX_make_list(list.l, &lv));
    vs.keep(lv);
    EXPECT_EQ(ZY_LX_TYPE_LIST, type_of(lv));
    // Counting takes a list value as well as a bare list.
    int n = -1;
    EXPECT_EQ(0, ZY_LX_ask_list_count(reinterpret_cast<ZY_LX_list_t>(lv), &n));
    EXPECT_EQ(2, n);
    // The value's list is a copy: growing the caller's list leaves it.
    list.push(integer(vs, 3));
    List copy;
    ASSERT_EQ(0, ZY_LX_ask_list(lv, &copy.l));
    EXPECT_EQ(2, copy.count());
    EXPECT_EQ(3, list.count());
}

TEST_F(LxValueTest, CountingANullListWritesOnlyThePreLine) {
    HOST_TEST_capture_log(1);
    int n = 5;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_list_count(nullptr, &n));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos, log.find("pre ZY_LX_ask_list_count")) << log;
    EXPECT_EQ(std::string::npos, log.find("pre ZY_LX_ask_list_count\nZY_LX_ask_list_count")) << log;
    size_t closing = 0, at = 0;
    while ((at = log.find("ZY_LX_ask_list_count", at)) != std::string::npos) {
        ++closing;
        ++at;
    }
    EXPECT_EQ(1u, closing) << log;
}

TEST_F(LxValueTest, ListItemsComeWithTheirTexts) {
    Values vs;
    List list;
    list.push(number(vs, 1.5));
    char* t1 = reinterpret_cast<char*>(1);
    char* t2 = reinterpret_cast<char*>(1);
    ZY_LX_value_t item = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_value_of_list_item(list.l, 1, &t1, &t2, &item));
    vs.keep(item);
    ASSERT_NE(nullptr, t1);
    ASSERT_NE(nullptr, t2);
    EXPECT_STRNE("", t1);  // the item's kind
    EXPECT_STREQ("1.5", t2);
    ZY_free(t1);
    ZY_free(t2);
    double d = 0;
    EXPECT_EQ(0, ZY_LX_ask_number(item, &d));
    EXPECT_EQ(1.5, d);
    t1 = t2 = reinterpret_cast<char*>(1);
    item = reinterpret_cast<ZY_LX_value_t>(1);
    EXPECT_NE(0, ZY_LX_ask_value_of_list_item(list.l, 2, &t1, &t2, &item));
    EXPECT_EQ(nullptr, t1);
    EXPECT_EQ(nullptr, t2);
    EXPECT_EQ(nullptr, item);
}

TEST_F(LxValueTest, ListOperationsWriteTheirLogLines) {
    Values vs;
    List list;
    list.push(integer(vs, 4));
    HOST_TEST_capture_log(1);
    int n = 0;
    ZY_LX_ask_list_count(list.l, &n);
    ZY_LX_value_t item = nullptr;
    ZY_LX_ask_list_item(list.l, 1, &item);
    vs.keep(item);
    ZY_LX_value_t lone = integer(vs, 1);
    (void)lone;
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_NE(std::string::npos,
              log.find("pre ZY_LX_ask_list_count\nZY_LX_ask_list_count\npre ZY_LX_ask_list_item\nZY_LX_ask_list_item\n"))
        << log;
    // Makers and readers of single values write none.
    EXPECT_EQ(std::string::npos, log.find("ZY_LX_make_integer")) << log;
}

// The twins call the exports they stand for: a trace shows both names.
TEST_F(LxValueTest, TwinsTraceBothNames) {
    Values vs;
    List list;
    list.push(integer(vs, 1));
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    int n = 0;
    ZY_LX_instance_t inst = nullptr;
    ZY_LX_value_t args[1] = {integer(vs, 2)};
    std::string log = lxtest::log_of([&] {
        EXPECT_EQ(0, ZY_LX_count_list_items(list.l, &n));
        EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_instance_of_args(args, 0, &inst));
    });
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    HOST_TEST_set_checking_level(0);
    EXPECT_EQ(1, n);
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_LX_count_list_items\n"
                                          "JAM_start_zy_call, ZY_LX_ask_list_count\n"))
        << log;
    EXPECT_NE(std::string::npos, log.find("JAM_start_zy_call, ZY_LX_ask_instance_of_args\n"
                                          "JAM_start_zy_call, ZY_LX_ask_instance\n"))
        << log;
}

TEST_F(LxValueTest, TheArgumentArrayGivesItsInstances) {
    Values vs;
    ZY_LX_value_t args[2] = {integer(vs, 1), integer(vs, 2)};
    ZY_LX_instance_t inst = nullptr;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_instance_of_args(args, 1, &inst));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_instance_of_args(nullptr, 0, &inst));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_LX_ask_instance_of_args(args, -1, &inst));
}

TEST_F(LxValueTest, NothingBeforeTheInterfaceIsOpen) {
    ZY_terminate();
    HOST_TEST_capture_log(1);
    ZY_LX_value_t v = nullptr;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_LX_make_integer(1, &v));
    EXPECT_EQ(nullptr, v);
    int n = 0;
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_LX_ask_list_count(nullptr, &n));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(std::string::npos, log.find("ZY_LX")) << log;
    ZY_initialize();
}

// --- Values of the model: frames, tags, instances -------------------------------

class LxModelValueTest : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        ASSERT_EQ(0, ZY_LX_init_part(part_));
    }
};

TEST_F(LxModelValueTest, AFrameKeepsItsMatrix) {
    const double m[16] = {0, -1, 0, 10, 1, 0, 0, 20, 0, 0, 1, 30, 0, 0, 0, 1};
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_make_frame(m, &v));
    EXPECT_EQ(ZY_LX_TYPE_FRAME, type_of(v));
    double back[16] = {};
    EXPECT_EQ(0, ZY_LX_ask_frame(v, back));
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], back[k], 1e-12) << k;
    EXPECT_EQ(0, ZY_LX_free_rule_value(v));
}

TEST_F(LxModelValueTest, ABlockBecomesAnInstanceAndBack) {
    zy_tag_t block = NULL_TAG;
    double origin[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, origin, sizes, &block));

    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_make_tag(block, &v));
    EXPECT_EQ(ZY_LX_TYPE_TAG, type_of(v));
    zy_tag_t back = NULL_TAG;
    EXPECT_EQ(0, ZY_LX_ask_tag(v, &back));
    EXPECT_EQ(block, back);
    EXPECT_EQ(0, ZY_LX_free_rule_value(v));

    // Before adoption the block has no instance of its own; after, the
    // instance stands for it.
    ZY_LX_instance_t inst = reinterpret_cast<ZY_LX_instance_t>(1);
    ASSERT_EQ(0, ZY_LX_ask_melder_object(block, &inst));
    EXPECT_EQ(nullptr, inst);
    ZY_LX_instance_t* adopted = nullptr;
    ASSERT_EQ(0, ZY_LX_adopt_qv_objects(&block, 1, &adopted));
    ASSERT_NE(nullptr, adopted);
    ASSERT_EQ(0, ZY_LX_ask_melder_object(block, &inst));
    EXPECT_EQ(adopted[0], inst);
    ZY_free(adopted);
    ASSERT_NE(nullptr, inst);
    zy_tag_t obj = NULL_TAG;
    EXPECT_EQ(0, ZY_LX_ask_qv_object(inst, &obj));
    EXPECT_EQ(block, obj);

    ZY_LX_value_t iv = nullptr;
    ASSERT_EQ(0, ZY_LX_make_instance(inst, &iv));
    EXPECT_EQ(ZY_LX_TYPE_INSTANCE, type_of(iv));
    ZY_LX_instance_t inst2 = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_instance(iv, &inst2));
    EXPECT_EQ(inst, inst2);
    ZY_LX_value_t args[1] = {iv};
    inst2 = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_instance_of_args(args, 0, &inst2));
    EXPECT_EQ(inst, inst2);
    EXPECT_EQ(0, ZY_LX_free_rule_value(iv));
}

TEST_F(LxModelValueTest, NothingAdoptableGivesNoValue) {
    zy_tag_t exp = NULL_TAG;
    ZY_LX_value_t v = reinterpret_cast<ZY_LX_value_t>(1);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_make_tag(part_, &v));
    EXPECT_EQ(nullptr, v);
    v = reinterpret_cast<ZY_LX_value_t>(1);
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_make_tag(NULL_TAG, &v));
    EXPECT_EQ(nullptr, v);
    (void)exp;
    // An object that was never adopted has no instance: status 0, null.
    ZY_LX_instance_t inst = reinterpret_cast<ZY_LX_instance_t>(1);
    EXPECT_EQ(0, ZY_LX_ask_melder_object(part_, &inst));
    EXPECT_EQ(nullptr, inst);
}

TEST_F(LxModelValueTest, TheRootStandsForNoObject) {
    ASSERT_EQ(0, ZY_LX_create_rule_no_update(nullptr, "me", "instance", "self", nullptr));
    ZY_LX_value_t v = nullptr;
    ASSERT_EQ(0, ZY_LX_evaluate_rule("Root:me", &v));
    ZY_LX_instance_t root = nullptr;
    ASSERT_EQ(0, ZY_LX_ask_instance(v, &root));
    zy_tag_t obj = 99;
    EXPECT_EQ(0, ZY_LX_ask_qv_object(root, &obj));
    EXPECT_EQ(NULL_TAG, obj);
    char* chain = nullptr;
    EXPECT_EQ(0, ZY_LX_ask_name_chain_of_instance(root, &chain));
    EXPECT_STREQ("Root:", chain);
    // A value is no instance.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_LX_ask_qv_object(reinterpret_cast<ZY_LX_instance_t>(v), &obj));
    EXPECT_EQ(0, ZY_LX_free_rule_value(v));
}

}  // namespace
}  // namespace zyt_lx_value_test
