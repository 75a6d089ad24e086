// Routing characteristics and the environment, and the routing frame's
// object checks: typed conversions and the construction check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/om/methodic.h"
#include "host/route/route.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_charx_test {

ZY_EPLIB_charx_t int_charx(const char* title, int v) {
    ZY_EPLIB_charx_t c;
    std::memset(&c, 0, sizeof c);
    c.type = ZY_EPLIB_CHARX_TYPE_INT;
    std::strncpy(c.title, title, sizeof c.title);
    c.value.i_value = v;
    return c;
}
ZY_EPLIB_charx_t string_charx(const char* title, char* v) {
    ZY_EPLIB_charx_t c = int_charx(title, 0);
    c.type = ZY_EPLIB_CHARX_TYPE_STRING;
    c.value.s_value = v;
    return c;
}

class RouteCharx : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        const double p[3] = {0, 0, 0};
        ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(p, &object_));
    }
    zy_tag_t object_ = NULL_TAG;
};

TEST_F(RouteCharx, SetAskAndDeleteRoundTrips) {
    char steel[] = "STEEL";
    ZY_EPLIB_charx_t in[3] = {int_charx("SIZE", 12), string_charx("Material", steel), int_charx("RATING", 3)};
    in[2].type = ZY_EPLIB_CHARX_TYPE_REAL;
    in[2].value.r_value = 2.5;
    ASSERT_EQ(0, ZY_ROUTE_set_characteristics(object_, 3, in));
    int n = 0;
    ZY_EPLIB_charx_t* out = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_characteristics(object_, 0, &n, &out));
    ASSERT_EQ(3, n);
    int index = -1;
    ASSERT_EQ(0, ZY_ROUTE_find_title_in_charx(n, out, "material", &index));
    ASSERT_GE(index, 0);
    EXPECT_STREQ("STEEL", out[index].value.s_value);
    ASSERT_EQ(0, ZY_ROUTE_find_title_in_charx(n, out, "SIZE", &index));
    EXPECT_EQ(12, out[index].value.i_value);
    ASSERT_EQ(0, ZY_ROUTE_find_title_in_charx(n, out, "NONE", &index));
    EXPECT_EQ(-1, index);
    ASSERT_EQ(0, ZY_ROUTE_free_charx_array(n, out));
    // Selecting by kind.
    ASSERT_EQ(0, ZY_ROUTE_ask_characteristics(object_, ZY_EPLIB_CHARX_TYPE_REAL, &n, &out));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("RATING", out[0].title);
    EXPECT_EQ(2.5, out[0].value.r_value);
    ASSERT_EQ(0, ZY_ROUTE_free_charx_array(n, out));
    // Deleting: Material and MATERIAL are one characteristic.
    ZY_EPLIB_charx_t pair[2] = {string_charx("Material", steel), string_charx("MATERIAL", steel)};
    EXPECT_EQ(1525144, ZY_ROUTE_delete_characteristics(object_, 2, pair));
    ASSERT_EQ(0, ZY_ROUTE_ask_characteristics(object_, 0, &n, &out));
    EXPECT_EQ(2, n) << "the one title was deleted";
    ASSERT_EQ(0, ZY_ROUTE_free_charx_array(n, out));
    EXPECT_EQ(0, ZY_ROUTE_delete_characteristics(object_, 0, nullptr)) << "0 of 0 deleted";
    ZY_EPLIB_charx_t gone = int_charx("NOT_SET", 1);
    EXPECT_EQ(1525144, ZY_ROUTE_delete_characteristics(object_, 1, &gone));
}

TEST_F(RouteCharx, TitlesTwiceFirstWinsAndTitleFields) {
    ZY_EPLIB_charx_t twice[2] = {int_charx("Size", 1), int_charx("SIZE", 2)};
    ASSERT_EQ(0, ZY_ROUTE_set_characteristics(object_, 2, twice));
    int n = 0;
    ZY_EPLIB_charx_t* out = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_characteristics(object_, 0, &n, &out));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("Size", out[0].title);
    EXPECT_EQ(1, out[0].value.i_value);
    ZY_ROUTE_free_charx_array(n, out);
    // A title that fills its field without a terminator is read to the
    // field's end only, and refused: it does not fit with its terminator.
    ZY_EPLIB_charx_t full = int_charx("", 5);
    std::memset(full.title, 'T', sizeof full.title);
    EXPECT_EQ(1525009, ZY_ROUTE_set_characteristics(object_, 1, &full));
    ZY_EPLIB_charx_t found;
    EXPECT_EQ(1525009, ZY_ROUTE_find_terminal_charx(std::string(64, 'T').c_str(), 0, object_, &found))
        << "a title too long for the record's field is refused, not cut";
    EXPECT_EQ(0, ZY_ROUTE_find_terminal_charx(std::string(63, 'T').c_str(), 0, object_, &found));
    EXPECT_EQ(0, found.type);
    // Bad records: unknown type, a string value without a string.
    ZY_EPLIB_charx_t bad = int_charx("X", 0);
    bad.type = 9;
    EXPECT_EQ(1525009, ZY_ROUTE_set_characteristics(object_, 1, &bad));
    bad = string_charx("X", nullptr);
    EXPECT_EQ(1525009, ZY_ROUTE_set_characteristics(object_, 1, &bad));
    EXPECT_EQ(1525009, ZY_ROUTE_set_characteristics(object_, -1, &bad));
    EXPECT_EQ(1525026, ZY_ROUTE_set_characteristics(object_, 2, nullptr));
    EXPECT_EQ(1525009, ZY_ROUTE_set_characteristics(NULL_TAG, 1, twice));
}

TEST_F(RouteCharx, AStringValueGoesWithItsArray) {
    long blocks = HOST_TEST_live_blocks();
    char v[] = "a fairly long string value of a characteristic";
    ZY_EPLIB_charx_t in = string_charx("NOTE", v);
    ASSERT_EQ(0, ZY_ROUTE_set_characteristics(object_, 1, &in));
    long with_object = HOST_TEST_live_blocks();
    int n = 0;
    ZY_EPLIB_charx_t* out = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_characteristics(object_, 0, &n, &out));
    EXPECT_EQ(with_object + 2, HOST_TEST_live_blocks()) << "the array and its string";
    ASSERT_EQ(0, ZY_ROUTE_free_charx_array(n, out));
    EXPECT_EQ(with_object, HOST_TEST_live_blocks());
    (void)blocks;
}

TEST_F(RouteCharx, CharacteristicsAreSavedAndUndone) {
    ZY_EPLIB_charx_t c = int_charx("SIZE", 8);
    ASSERT_EQ(0, ZY_ROUTE_set_characteristics(object_, 1, &c));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> rcps = objects_of_type(222);
    ASSERT_EQ(1u, rcps.size());
    ZY_EPLIB_charx_t found;
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("size", 0, rcps[0], &found));
    EXPECT_EQ(8, found.value.i_value);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "charx", &mark));
    c.value.i_value = 9;
    ASSERT_EQ(0, ZY_ROUTE_set_characteristics(rcps[0], 1, &c));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "charx"));
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("SIZE", 0, rcps[0], &found));
    EXPECT_EQ(8, found.value.i_value);
    ZY_UNDO_delete_mark(mark, "charx");
}

TEST_F(RouteCharx, TheEnvironmentTakesSetsAndUpdates) {
    ZY_EPLIB_charx_t set[2] = {int_charx("SCHEDULE", 40), int_charx("SIZE", 2)};
    ASSERT_EQ(0, ZY_ROUTE_set_charx_env(2, set));
    ZY_EPLIB_charx_t update = int_charx("size", 3);
    ASSERT_EQ(0, ZY_ROUTE_update_charx_env(1, &update));
    int n = 0;
    ZY_EPLIB_charx_t* out = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_charx_env(&n, &out));
    ASSERT_EQ(2, n);
    int index = -1;
    ZY_ROUTE_find_title_in_charx(n, out, "SIZE", &index);
    ASSERT_GE(index, 0);
    EXPECT_EQ(3, out[index].value.i_value);
    ZY_ROUTE_free_charx_array(n, out);
    // An object without the title finds the environment's.
    ZY_EPLIB_charx_t found;
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("SCHEDULE", 0, object_, &found));
    EXPECT_EQ(40, found.value.i_value);
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("NOWHERE", 0, object_, &found));
    EXPECT_EQ(0, found.type);
    // Setting starts the environment again.
    ASSERT_EQ(0, ZY_ROUTE_set_charx_env(0, nullptr));
    ASSERT_EQ(0, ZY_ROUTE_ask_charx_env(&n, &out));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, out);
}

// --- The frame's object checks ----------------------------------------------------------

class RouteFrame : public NewPartTest {
protected:
    template <class F>
    static int raised(F f) {
        try {
            f();
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
        return 0;
    }
};

TEST_F(RouteFrame, TypedConversionsAsATable) {
    zy_tag_t corner = OM_create<TRX::Routing::Corner>(part_)->Tag();
    zy_tag_t old_bend = OM_create<TRX::Routing::OldBendCorner>(part_)->Tag();
    zy_tag_t path = OM_create<TRX::Routing::BuiltInPath>(part_)->Tag();
    zy_tag_t plain = HOST_TEST_create_object(3, 0, part_);
    zy_tag_t gone = OM_create<TRX::Routing::Corner>(part_)->Tag();
    OM_delete_object(gone);
    using Fn = TRX::OM::Object* (*)(zy_tag_t);
    struct Row {
        const char* name;
        Fn fn;
        zy_tag_t tag;
        int code;
    } rows[] = {
        {"corner", ZY_ROUTE__ask_corner_of_tag, corner, 0},
        {"corner of an old bend", ZY_ROUTE__ask_corner_of_tag, old_bend, 0},
        {"old bend of a corner", ZY_ROUTE__ask_old_bend_corner_of_tag, corner, 3525002},
        {"old bend", ZY_ROUTE__ask_old_bend_corner_of_tag, old_bend, 0},
        {"path", ZY_ROUTE__ask_built_in_path_of_tag, path, 0},
        {"path of a line", ZY_ROUTE__ask_built_in_path_of_tag, plain, 3525002},
        {"tagged object", ZY_ROUTE__ask_tagged_object_of_tag, plain, 0},
        {"smart object of a line", ZY_ROUTE__ask_smart_object_of_tag, plain, 3525002},
        {"deleted", ZY_ROUTE__ask_corner_of_tag, gone, 3525001},
        {"never made", ZY_ROUTE__ask_tagged_object_of_tag, 0x7ffffff0u, 3525001},
    };
    for (int level : {0, 1}) {
        HOST_TEST_set_checking_level(level);
        HOST_TEST_capture_log(1);
        for (const Row& r : rows) {
            EXPECT_EQ(r.code, raised([&] { r.fn(r.tag); })) << r.name << ", checking " << level;
            if (r.code == 0) { EXPECT_EQ(r.tag, r.fn(r.tag)->Tag()) << r.name; }
            EXPECT_EQ(nullptr, r.fn(NULL_TAG)) << r.name;
        }
        HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
    }
    HOST_TEST_set_checking_level(0);
}

TEST_F(RouteFrame, TheConstructionCheckNamesTheClass) {
    zy_tag_t plain = HOST_TEST_create_methodic_object(part_, "x");
    const double p[3] = {0, 0, 0}, q[3] = {1, 0, 0};
    zy_tag_t a = NULL_TAG, b = NULL_TAG, s = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(p, &a));
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(q, &b));
    ASSERT_EQ(0, ZY_ROUTE_create_seg_thru_rcps(a, b, &s));
    auto message = [](zy_tag_t t) -> std::string {
        try {
            ZY_ROUTE__check_interface_cast(t);
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(1525026, e.askCode());
            return e.what();
        }
        return "";
    };
    EXPECT_EQ("", message(plain)) << "nothing under checking level 0";
    HOST_TEST_set_checking_level(1);
    HOST_TEST_capture_log(1);
    EXPECT_EQ("", message(s)) << "a segment binds stock";
    EXPECT_NE(std::string::npos,
              message(plain).find("Received class MethodicObject does not cast to specified interface-class"));
    HOST_TEST_set_debug_flag("OM_no_debug_class_names", 1);
    EXPECT_NE(std::string::npos, message(plain).find("Received class <null_name> does not cast"));
    HOST_TEST_set_debug_flag("OM_no_debug_class_names", 0);
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    HOST_TEST_set_checking_level(0);
}

TEST_F(RouteFrame, NonConstAccessToAnOccurrenceAndRequiredObjects) {
    TRX::Routing::IObject<TRX::ROUTE_position> none;
    EXPECT_EQ(nullptr, none.NonConstObject());
    EXPECT_EQ(1525026, raised([&] { none.Required(); }));
    const double p[3] = {0, 0, 0};
    zy_tag_t r = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_rcp_position(p, &r));
    TRX::Routing::IObject<TRX::ROUTE_position> held(r);
    EXPECT_EQ(r, held.Required().Tag());
}

}  // namespace zyt_route_charx_test
