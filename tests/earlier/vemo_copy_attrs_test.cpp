// The earlier levels' attribute copy along a link: one tag, a linked
// feature or its output, takes its source's user attributes where they
// differ.
#define ZY_VEMO_EARLIER_LEVEL
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"
#include "zy_vemo.h"

namespace zyt_vemo_copy_attrs_test {

namespace {

class EarlierVemoCopyAttributes : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        ASSERT_TRUE(dir_.ok());
        ASSERT_EQ(0, ZY_PART_new(dir_.file("s.prt").c_str(), ZY_PART_METRIC, &source_part_));
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &source_));
        ASSERT_EQ(0, ZY_PART_new(dir_.file("t.prt").c_str(), ZY_PART_METRIC, &target_part_));
        ASSERT_EQ(0, ZY_VEMO_create_linked_body(source_, NULL_TAG, target_part_, false, &link_));
        ASSERT_EQ(0, ZY_MODL_ask_feat_body(link_, &linked_));
    }
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
    static void set_int(zy_tag_t o, const char* title, int n) {
        ZY_ATTR_value_t v{};
        v.type = ZY_ATTR_integer;
        v.value.integer = n;
        ASSERT_EQ(0, ZY_ATTR_assign(o, title, v));
    }
    static void set_real(zy_tag_t o, const char* title, double d) {
        ZY_ATTR_value_t v{};
        v.type = ZY_ATTR_real;
        v.value.real = d;
        ASSERT_EQ(0, ZY_ATTR_assign(o, title, v));
    }
    static void set_string(zy_tag_t o, const char* title, const char* s) {
        ZY_ATTR_value_t v{};
        v.type = ZY_ATTR_string;
        v.value.string = const_cast<char*>(s);
        ASSERT_EQ(0, ZY_ATTR_assign(o, title, v));
    }
    static std::string string_of(zy_tag_t o, const char* title) {
        char text[ZY_ATTR_MAX_STRING_LEN + 1] = "";
        ZY_ATTR_value_t v{};
        v.value.string = text;
        EXPECT_EQ(0, ZY_ATTR_read_value(o, title, ZY_ATTR_string, &v));
        return v.type == ZY_ATTR_string ? text : "<none>";
    }
    static int count(zy_tag_t o) {
        int n = -1;
        EXPECT_EQ(0, ZY_ATTR_count_attributes(o, ZY_ATTR_any, &n));
        return n;
    }
    zytest::TempDir dir_{"zy_vemo_copy_attrs"};
    zy_tag_t source_part_ = NULL_TAG, target_part_ = NULL_TAG;
    zy_tag_t source_ = NULL_TAG, link_ = NULL_TAG, linked_ = NULL_TAG;
};

TEST_F(EarlierVemoCopyAttributes, TheLinkTakesWhatDiffersAndWhatIsMissing) {
    set_int(source_, "SAME", 1);
    set_string(source_, "FINISH", "ground");
    set_real(source_, "MASS", 2.5);
    set_int(linked_, "SAME", 1);
    set_string(linked_, "FINISH", "raw");
    set_int(linked_, "OWN", 9);
    ASSERT_EQ(0, ZY_VEMO_copy_attributes(linked_));
    EXPECT_EQ(4, count(linked_));
    EXPECT_EQ("ground", string_of(linked_, "FINISH"));
    ZY_ATTR_value_t v{};
    ASSERT_EQ(0, ZY_ATTR_read_value(linked_, "MASS", ZY_ATTR_real, &v));
    EXPECT_EQ(ZY_ATTR_real, v.type);
    EXPECT_EQ(2.5, v.value.real);
    ASSERT_EQ(0, ZY_ATTR_read_value(linked_, "OWN", ZY_ATTR_integer, &v));
    EXPECT_EQ(9, v.value.integer) << "the link's own attribute stays";
    // The source is untouched; the feature's tag copies onto its body too.
    EXPECT_EQ(3, count(source_));
    set_string(source_, "FINISH", "polished");
    ASSERT_EQ(0, ZY_VEMO_copy_attributes(link_));
    EXPECT_EQ("polished", string_of(linked_, "FINISH"));
    // A real within 1e-10 is the same: nothing changes, the part is not modified again.
    set_real(linked_, "MASS", 2.5 + 1e-12);
    ASSERT_EQ(0, ZY_VEMO_copy_attributes(linked_));
    ASSERT_EQ(0, ZY_ATTR_read_value(linked_, "MASS", ZY_ATTR_real, &v));
    EXPECT_EQ(2.5 + 1e-12, v.value.real);
}

TEST_F(EarlierVemoCopyAttributes, UndoTakesTheCopyBack) {
    set_string(source_, "FINISH", "ground");
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_VEMO_copy_attributes(linked_));
    EXPECT_EQ("ground", string_of(linked_, "FINISH"));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0, count(linked_));
}

TEST_F(EarlierVemoCopyAttributes, ObjectsThatAreNoLinkAndSourcesThatAreGone) {
    const double xyz[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point));
    struct Case {
        const char* what;
        zy_tag_t object;
        int code;
    } cases[] = {{"a plain point", point, 1836008}, {"the source body", source_, 1836008},
                 {"no object", NULL_TAG, 1836001}, {"a tag never made", 0x7ffffff0u, 1836001}};
    for (const Case& c : cases) EXPECT_EQ(c.code, ZY_VEMO_copy_attributes(c.object)) << c.what;
    // A source that is gone is reported, never a silent copy of nothing.
    set_int(source_, "A", 1);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source_part_));
    // While the link's part is loaded the delete's update fails the link
    // with its code, and the delete is taken back; accepted broken, the
    // link keeps its body and the delete goes through.
    EXPECT_EQ(1836001, ZY_OBJ_delete_object(source_));
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(source_));
    ASSERT_EQ(0, ZY_VEMO_accept_link_broken(link_));
    ASSERT_EQ(0, ZY_OBJ_delete_object(source_));
    EXPECT_EQ(1836001, ZY_VEMO_copy_attributes(linked_));
    EXPECT_EQ(0, count(linked_));
}

TEST(EarlierVemoCopyAttributesUninitialised, NotInitialised) {
    EXPECT_EQ(1105000, ZY_VEMO_copy_attributes(NULL_TAG));
}

}  // namespace
}  // namespace zyt_vemo_copy_attrs_test
