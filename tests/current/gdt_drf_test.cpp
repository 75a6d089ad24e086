// Datum reference frames made under their named visible mark (a refusal
// rolls back and leaves no frame and no mark), the datums associated with
// an instance and how a datum identifier instance is associated, and the
// host allocator's zero-filled and resized blocks that tolerancing uses.
#include <gtest/gtest.h>

#include <cstring>

#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_gdt.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_gdt_drf_test {

namespace {

class GdtDrfTest : public NewPartTest {
protected:
    int frames() {
        int n = 0;
        for (uint32_t t : HOST_TEST_part_objects(part_))
            if (ZY_GDT_is_datum_reference_frame(t)) ++n;
        return n;
    }
    int marks() {
        int n = 0;
        EXPECT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &n));
        return n;
    }
};

}  // namespace

TEST_F(GdtDrfTest, FrameOfDatumsAndARefusalThatLeavesNothing) {
    zy_tag_t a = HOST_TEST_tol_create_object(2, 0, 0);
    zy_tag_t b = HOST_TEST_tol_create_object(2, 0, 1);
    ASSERT_NE(NULL_TAG, a);
    int mods[1] = {0};  // public 0: the host's 16
    ZY_GDT_drf_datum_ref_s p = {a, mods, 1, NULL_TAG}, s = {b, nullptr, 0, NULL_TAG};
    char first[] = "A";
    ZY_GDT_datum_ref_frame_s data = {first, nullptr, &p, &s, nullptr};
    const int marks_before = marks();
    zy_tag_t drf = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_drf(&data, &drf));
    EXPECT_TRUE(ZY_GDT_is_datum_reference_frame(drf));
    EXPECT_FALSE(ZY_GDT_is_tolerance_feature(drf));
    EXPECT_EQ(marks_before, marks());
    bool retained = true;
    ASSERT_EQ(0, ZY_GDT_is_retained(drf, &retained));
    EXPECT_FALSE(retained);
    char* cls = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_gdt_object_dfa_file(drf, &cls));
    EXPECT_STREQ("DatumReferenceFrame", cls);
    ZY_free(cls);

    // A secondary reference that names no datum, a bad material modifier:
    // refused, no frame made, no mark left.
    struct Row {
        zy_tag_t datum;
        int modifier;
        int code;
    } rows[] = {{drf, 0, 1830069}, {b, 5, 1830010}};
    for (const Row& r : rows) {
        int m[1] = {r.modifier};
        ZY_GDT_drf_datum_ref_s bad = {r.datum, m, 1, NULL_TAG};
        data.secondary = &bad;
        zy_tag_t none = NULL_TAG;
        EXPECT_EQ(r.code, ZY_GDT_create_drf(&data, &none));
        EXPECT_EQ(NULL_TAG, none);
        EXPECT_EQ(1, frames());
        EXPECT_EQ(marks_before, marks());
    }
}

TEST_F(GdtDrfTest, AssociationTypesAndAssociatedDatums) {
    zy_tag_t face_less = HOST_TEST_tol_create_feature(1, 0, nullptr, nullptr, "plane", nullptr);
    ASSERT_NE(NULL_TAG, face_less);
    struct Row {
        int host;
        int expected;  // -1: refused with 1830049
    } rows[] = {{0, 0}, {1, 1}, {4, 4}, {5, -1}, {-1, -1}};
    for (const Row& r : rows) {
        zy_tag_t ident = HOST_TEST_tol_create_object(3, face_less, r.host);
        ASSERT_NE(NULL_TAG, ident);
        int type = 99;
        if (r.expected < 0) {
            EXPECT_EQ(1830049, ZY_GDT_ask_association_type(ident, &type)) << r.host;
        } else {
            ASSERT_EQ(0, ZY_GDT_ask_association_type(ident, &type));
            EXPECT_EQ(r.expected, type);
        }
    }
    int type = 0;
    EXPECT_EQ(1830048, ZY_GDT_ask_association_type(face_less, &type));
    // A feature is not an instance (type 248, subtype 0).
    zy_tag_t* datums = nullptr;
    int n = -1;
    EXPECT_EQ(1830046, ZY_GDT_ask_associated_datums(face_less, &datums, &n));
}

TEST(GdtMemory, ZeroFilledBlocksGrowKeepingTheirContents) {
    const long before = HOST_TEST_live_blocks();
    int* a = static_cast<int*>(SM_calloc_persistent(3, sizeof(int)));
    EXPECT_EQ(0, a[0] | a[1] | a[2]);
    a[0] = 7;
    a[2] = 9;
    a = static_cast<int*>(SM_crealloc_persistent(a, 6, sizeof(int)));
    EXPECT_EQ(7, a[0]);
    EXPECT_EQ(9, a[2]);
    EXPECT_EQ(0, a[3] | a[4] | a[5]);
    SM_free(a);
    // A temporary block grown stays under its mark; the mark takes it.
    int mark = SM_set_mark();
    void* t = SM_calloc(2, 8);
    t = SM_crealloc(t, 100, 8);
    void* kept = SM_calloc_persistent(1, 8);
    char* s = SM_string_copy_persistent(nullptr);
    EXPECT_STREQ("", s);
    SM_free_to_mark(mark);
    EXPECT_FALSE(SM_is_host_block(t));
    EXPECT_TRUE(SM_is_host_block(kept));
    SM_free(kept);
    SM_free(s);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    // A count that overflows is the allocator's refusal, not a short block.
    int code = 0;
    try {
        SM_calloc_persistent(~size_t(0) / 2, 4);
    } catch (const TRX::Error::Exception& e) {
        code = e.askCode();
    }
    EXPECT_EQ(ERROR_no_memory_code, code);
}

}  // namespace zyt_gdt_drf_test
