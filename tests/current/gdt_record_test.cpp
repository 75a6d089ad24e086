// The tolerancing records: ZY_GDT_init empties exactly the record of its
// kind, ZY_GDT_free releases every member of a full record of each kind (and
// the record too for the two kinds released whole), leaving no block.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_gdt.h"

namespace zyt_gdt_record_test {

namespace {

void* blk(size_t bytes) {
    int status = 0;
    void* p = ZY_allocate_memory(static_cast<unsigned>(bytes), &status);
    EXPECT_EQ(0, status);
    std::memset(p, 0, bytes);
    return p;
}
template <class T>
T* make(int n = 1) {
    return static_cast<T*>(blk(sizeof(T) * n));
}
char* text(const char* s) {
    char* p = static_cast<char*>(blk(std::strlen(s) + 1));
    std::strcpy(p, s);
    return p;
}

// A modifier data with every kind that has data, and keywords.
ZY_GDT_modifier_data_s* full_modifiers() {
    auto* m = make<ZY_GDT_modifier_data_s>();
    m->num_modifiers = 7;
    m->modifiers = make<int>(7);
    for (int i = 0; i < 7; ++i) m->modifiers[i] = i;
    m->kind1_data = make<ZY_GDT_unit_length_data_s>();
    m->kind2_data = make<ZY_GDT_unit_area_data_s>();
    m->kind3_data = make<ZY_GDT_kind3_data_s>();
    m->kind4_data = blk(8);
    m->kind6_data = make<ZY_GDT_tolerance_value_s>();
    m->num_keywords = 2;
    m->keywords = make<int>(2);
    return m;
}
ZY_GDT_datum_ref_s* datum_ref() {
    auto* r = make<ZY_GDT_datum_ref_s>();
    r->num_modifiers = 2;
    r->modifiers = make<int>(2);
    return r;
}
void fill_frame(ZY_GDT_fcf_frame_s* f) {
    f->zone = make<ZY_GDT_tolerance_zone_s>();
    f->primary = datum_ref();
    f->secondary = datum_ref();
    f->modifier_data = full_modifiers();
}
ZY_GDT_surface_parms_s* surface(int n) {
    auto* s = make<ZY_GDT_surface_parms_s>();
    s->num_faces = n;
    s->faces = make<zy_tag_t>(n);
    return s;
}

class GdtRecordTest : public ZyTest {};

}  // namespace

TEST_F(GdtRecordTest, InitEmptiesTheRecordOfItsKindAndNothingBeyond) {
    struct Row {
        int kind;
        size_t size;
    };
    const Row rows[] = {
        {0, sizeof(ZY_GDT_fcf_frame_s)},          {5, sizeof(ZY_GDT_fcf_parms_s)},
        {9, 4},                                   {14, sizeof(ZY_GDT_tolerance_value_s)},
        {16, sizeof(ZY_GDT_feature_parms_s)},     {21, sizeof(ZY_GDT_annotation_tags_s)},
        {22, sizeof(ZY_GDT_callout_string_s)},    {24, sizeof(ZY_GDT_limits_and_fits_data_s)},
        {25, sizeof(ZY_GDT_datum_ref_frame_s)},   {26, sizeof(ZY_GDT_thread_tolerance_parms_s)},
        {28, sizeof(ZY_GDT_product_att_data_s)},
    };
    for (const Row& r : rows) {
        std::vector<unsigned char> buf(r.size + 16, 0xAB);
        ASSERT_EQ(0, ZY_GDT_init(r.kind, buf.data())) << r.kind;
        for (size_t i = 0; i < r.size; ++i) ASSERT_EQ(0, buf[i]) << r.kind << " byte " << i;
        for (size_t i = r.size; i < buf.size(); ++i) ASSERT_EQ(0xAB, buf[i]) << r.kind << " byte " << i;
    }
    // Kind 13 writes nothing.
    unsigned char word[8];
    std::memset(word, 0xCD, sizeof word);
    EXPECT_EQ(0, ZY_GDT_init(13, word));
    for (unsigned char b : word) EXPECT_EQ(0xCD, b);
}

TEST_F(GdtRecordTest, KindsOutsideTheTableAndNullRecords) {
    char buf[256];
    for (int kind : {29, -1, 1000}) {
        EXPECT_EQ(1830016, ZY_GDT_init(kind, buf)) << kind;
        EXPECT_EQ(1830016, ZY_GDT_free(kind, buf)) << kind;
    }
    EXPECT_EQ(1830016, ZY_GDT_free(13, buf));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_init(16, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_free(16, nullptr));
    // A flat kind releases nothing.
    ZY_GDT_size_tolerance_parms_s size{};
    EXPECT_EQ(0, ZY_GDT_free(8, &size));
}

TEST_F(GdtRecordTest, FreeOfEachKindLeavesNoBlock) {
    struct Row {
        int kind;
        std::function<void*()> build;
        bool whole;  // released whole by ZY_GDT_free
    };
    const std::vector<Row> rows = {
        {0, [] { auto* f = make<ZY_GDT_fcf_frame_s>(); fill_frame(f); return static_cast<void*>(f); }, false},
        {1, [] { auto* d = make<ZY_GDT_datum_ident_parms_s>(); d->label = text("A"); return static_cast<void*>(d); }, false},
        {2, [] { return static_cast<void*>(datum_ref()); }, false},
        {3, [] { auto* d = make<ZY_GDT_description_s>(); d->first_text = text("a"); d->second_text = text("b");
                 return static_cast<void*>(d); }, false},
        {4, [] { auto* d = make<ZY_GDT_directed_dimension_s>(); d->surface = surface(2);
                 d->size.keyword_data = full_modifiers(); return static_cast<void*>(d); }, false},
        {5, [] { auto* f = make<ZY_GDT_fcf_parms_s>(); f->num_frames = 2; f->frames = make<ZY_GDT_fcf_frame_s>(2);
                 fill_frame(&f->frames[0]); fill_frame(&f->frames[1]); return static_cast<void*>(f); }, false},
        {6, [] { return static_cast<void*>(full_modifiers()); }, false},
        {7, [] { auto* m = make<ZY_GDT_datum_multiple_parms_s>(); m->num_datums = 3; m->datums = make<zy_tag_t>(3);
                 return static_cast<void*>(m); }, false},
        {10, [] { return static_cast<void*>(surface(3)); }, false},
        {16, [] {
             auto* p = make<ZY_GDT_feature_parms_s>();
             p->num_faces = 2;
             p->faces = make<zy_tag_t>(2);
             p->description = make<ZY_GDT_description_s>();
             p->description->first_text = text("hole");
             p->description->second_text = text("");
             p->keyword_data = full_modifiers();
             p->num_face_sets = 2;
             p->face_sets = make<ZY_GDT_surface_parms_s*>(2);
             p->face_sets[0] = surface(1);
             p->face_sets[1] = surface(2);
             p->num_modl_data = 1;
             p->modl_data = make<ZY_GDT_modl_data_s*>(1);
             p->modl_data[0] = make<ZY_GDT_modl_data_s>();
             p->modl_data[0]->num_features = 1;
             p->modl_data[0]->features = make<zy_tag_t>(1);
             return static_cast<void*>(p); }, false},
        {20, [] { auto* t = make<ZY_GDT_target_udef_parms_s>(); t->num_curves = 2; t->curves = make<zy_tag_t>(2);
                  return static_cast<void*>(t); }, false},
        {21, [] { auto* t = make<ZY_GDT_annotation_tags_s>(); t->num_first = 1; t->first_tags = make<zy_tag_t>(1);
                  t->num_second = 1; t->second_tags = make<zy_tag_t>(1); t->num_text = 1; t->text_tags = make<zy_tag_t>(1);
                  return static_cast<void*>(t); }, false},
        {22, [] { auto* c = make<ZY_GDT_callout_string_s>(); c->string = text("0.1"); return static_cast<void*>(c); }, false},
        {24, [] { auto* d = make<ZY_GDT_limits_and_fits_data_s>(); d->designation = make<ZY_GDT_limits_and_fits_parms_s>();
                  d->designation->metric_designation = text("H7"); d->designation->inch_designation = text("RC1");
                  d->size = make<ZY_GDT_size_tolerance_parms_s>(); d->size->keyword_data = full_modifiers();
                  return static_cast<void*>(d); }, true},
        {25, [] { auto* f = make<ZY_GDT_datum_ref_frame_s>(); f->first_text = text("A"); f->second_text = text("B");
                  f->primary = make<ZY_GDT_drf_datum_ref_s>(); f->primary->num_modifiers = 1;
                  f->primary->modifiers = make<int>(1); f->tertiary = make<ZY_GDT_drf_datum_ref_s>();
                  return static_cast<void*>(f); }, true},
        {26, [] { auto* t = make<ZY_GDT_thread_tolerance_parms_s>(); t->thread = make<ZY_GDT_thread_data_s>();
                  t->thread->unit0_text1 = text("6H"); t->thread->unit0_text2 = text("6g");
                  t->keyword_data = full_modifiers(); return static_cast<void*>(t); }, false},
        {27, [] { auto* m = make<ZY_GDT_modl_data_s>(); m->num_features = 2; m->features = make<zy_tag_t>(2);
                  return static_cast<void*>(m); }, false},
        {28, [] { auto* p = make<ZY_GDT_product_att_data_s>(); p->num_attributes = 2;
                  p->attributes = make<ZY_PD_attribute_s>(2); p->attributes[0].text_1 = text("spur");
                  p->attributes[1].class_name = text("SpurGear"); return static_cast<void*>(p); }, false},
    };
    for (const Row& r : rows) {
        const long before = HOST_TEST_live_blocks();
        void* record = r.build();
        ASSERT_GT(HOST_TEST_live_blocks(), before + (r.whole ? 1 : 0)) << r.kind;
        ASSERT_EQ(0, ZY_GDT_free(r.kind, record)) << r.kind;
        if (!r.whole) {
            EXPECT_EQ(before + 1, HOST_TEST_live_blocks()) << "kind " << r.kind << " left members";
            ZY_free(record);
        }
        EXPECT_EQ(before, HOST_TEST_live_blocks()) << "kind " << r.kind;
    }
}

TEST_F(GdtRecordTest, ReleasedPointersAreClearedSoASecondFreeIsHarmless) {
    auto* p = make<ZY_GDT_feature_parms_s>();
    p->num_faces = 1;
    p->faces = make<zy_tag_t>(1);
    p->description = make<ZY_GDT_description_s>();
    p->description->first_text = text("x");
    ASSERT_EQ(0, ZY_GDT_free(16, p));
    EXPECT_EQ(nullptr, p->faces);
    EXPECT_EQ(nullptr, p->description);
    EXPECT_EQ(0, ZY_GDT_free(16, p));
    ZY_free(p);
    // The directed dimension's embedded size record loses its keyword data.
    auto* d = make<ZY_GDT_directed_dimension_s>();
    d->size.keyword_data = full_modifiers();
    ASSERT_EQ(0, ZY_GDT_free(4, d));
    EXPECT_EQ(nullptr, d->size.keyword_data);
    ZY_free(d);
}

}  // namespace zyt_gdt_record_test
