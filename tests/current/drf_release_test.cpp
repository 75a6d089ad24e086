// Release of the drafting record trees: each release brings every block of
// its tree back (the host's live-block count), releases the first arc's
// associations once, leaves or clears the caller's pointer as it says, and
// refuses a tree whose counts do not fit its blocks without releasing any.
#include <gtest/gtest.h>

#include <cstring>

#include "fixture.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "zy_drf_info.h"

namespace zyt_drf_release_test {

namespace {

template <class T>
T* blocks(int n) {
    T* p = static_cast<T*>(SM_alloc_persistent(sizeof(T) * static_cast<size_t>(n)));
    std::memset(p, 0, sizeof(T) * static_cast<size_t>(n));
    return p;
}

ZY_DRF_line_info_s* lines(int n) {
    ZY_DRF_line_info_s* l = blocks<ZY_DRF_line_info_s>(n);
    for (int i = 0; i < n; ++i) {
        l[i].num_component_data = 1;
        l[i].component_data = blocks<ZY_DRF_component_data_s>(1);
        l[i].num_segments = 2;
        l[i].segments = static_cast<double(*)[6]>(SM_alloc_persistent(sizeof(double[6]) * 2));
    }
    return l;
}

ZY_DRF_text_info_s* texts(int blocks_n, int lines_n) {
    ZY_DRF_text_info_s* t = blocks<ZY_DRF_text_info_s>(blocks_n);
    for (int i = 0; i < blocks_n; ++i) {
        t[i].num_lines = lines_n;
        t[i].lines = blocks<ZY_DRF_text_line_s>(lines_n);
        for (int j = 0; j < lines_n; ++j) t[i].lines[j].full_string = SM_string_copy("LINE");
    }
    return t;
}

ZY_DRF_leader_info_s* leader() {
    ZY_DRF_leader_info_s* l = blocks<ZY_DRF_leader_info_s>(1);
    l->num_lines = 3;
    l->lines = lines(3);
    l->num_assoc = 2;
    l->assoc_info = blocks<ZY_DRF_assoc_info_s>(2);
    return l;
}

ZY_DRF_label_info_s* label() {
    ZY_DRF_label_info_s* r = blocks<ZY_DRF_label_info_s>(1);
    r->num_text = 2;
    r->text_info = texts(2, 2);
    r->num_leaders = 3;
    r->leader_info = leader();
    r->num_arrows = 3;
    r->arrow_info = blocks<ZY_DRF_arrow_info_s>(3);
    return r;
}

}  // namespace

class ReleaseTest : public ZyTest {};

TEST_F(ReleaseTest, EachReleaseBringsItsWholeTreeBack) {
    const long before = HOST_TEST_live_blocks(), foreign = HOST_TEST_foreign_frees();

    ZY_DRF_text_info_s* t = texts(3, 2);
    ASSERT_EQ(0, ZY_DRF_free_text(3, &t));
    EXPECT_EQ(nullptr, t) << "the caller's pointer is cleared";
    EXPECT_EQ(before, HOST_TEST_live_blocks());

    ZY_DRF_label_info_s* l = label();
    ZY_DRF_label_info_s* kept = l;
    ASSERT_EQ(0, ZY_DRF_free_label(&l));
    EXPECT_EQ(kept, l) << "left as it was";
    EXPECT_EQ(before, HOST_TEST_live_blocks());

    ZY_DRF_gdt_symbol_info_s* g = label();
    ASSERT_EQ(0, ZY_DRF_free_gdtsymbol(&g));
    auto* id = blocks<ZY_DRF_id_symbol_info_s>(1);
    id->size = 5;
    id->num_text = 1;
    id->text_info = texts(1, 3);
    ASSERT_EQ(0, ZY_DRF_free_idsymbol(&id));
    EXPECT_EQ(before, HOST_TEST_live_blocks());

    // A dimension with arcs: the first arc's associations once.
    ZY_DRF_dim_info_s* d = blocks<ZY_DRF_dim_info_s>(1);
    d->num_text = 1;
    d->text_info = texts(1, 1);
    d->num_dim_lines = 2;
    d->dim_line_info = blocks<ZY_DRF_dim_line_info_s>(1);
    d->dim_line_info->lines = lines(2);
    d->dim_line_info->num_assoc = 2;
    d->dim_line_info->assoc_info = blocks<ZY_DRF_assoc_info_s>(2);
    d->num_arcs = 2;
    d->arc_info = blocks<ZY_DRF_arc_info_s>(2);
    d->arc_info[0].num_assoc = 2;
    d->arc_info[0].assoc_info = blocks<ZY_DRF_assoc_info_s>(2);
    d->arc_info[1].num_component_data = 1;
    d->arc_info[1].component_data = blocks<ZY_DRF_component_data_s>(1);
    d->num_arrows = 2;
    d->arrow_info = blocks<ZY_DRF_arrow_info_s>(2);
    ASSERT_EQ(0, ZY_DRF_free_dimension(&d));
    EXPECT_EQ(before, HOST_TEST_live_blocks());

    ZY_DRF_ud_symbol_font_info_s* f = blocks<ZY_DRF_ud_symbol_font_info_s>(2);
    f[0].num_strokes = 3;
    f[0].strokes = blocks<ZY_DRF_symbol_stroke_s>(3);
    ZY_DRF_ud_symbol_font_info_s* fk = f;
    ASSERT_EQ(0, ZY_DRF_free_font(2, &f));
    EXPECT_EQ(fk, f);
    EXPECT_EQ(before, HOST_TEST_live_blocks());
    EXPECT_EQ(foreign, HOST_TEST_foreign_frees()) << "nothing released twice";

    // Nothing to release.
    ZY_DRF_text_info_s* none = nullptr;
    EXPECT_EQ(0, ZY_DRF_free_text(5, &none));
    EXPECT_EQ(0, ZY_DRF_free_text(0, nullptr));
    EXPECT_EQ(0, ZY_DRF_free_label(nullptr));
    d = nullptr;
    EXPECT_EQ(0, ZY_DRF_free_dimension(&d));
}

TEST_F(ReleaseTest, ATreeThatDoesNotFitItsBlocksIsRefusedWhole) {
    const long before = HOST_TEST_live_blocks();
    ZY_DRF_text_info_s* t = texts(2, 2);
    EXPECT_EQ(1105004, ZY_DRF_free_text(3, &t)) << "more blocks than the array holds";
    EXPECT_EQ(1105004, ZY_DRF_free_text(-1, &t));
    t[1].num_lines = 9;
    EXPECT_EQ(1105004, ZY_DRF_free_text(2, &t)) << "more lines than a block's array holds";
    t[1].num_lines = 2;
    ASSERT_NE(nullptr, t);
    ASSERT_EQ(0, ZY_DRF_free_text(2, &t));

    ZY_DRF_label_info_s* l = label();
    l->leader_info->num_lines = 4;
    EXPECT_EQ(1105004, ZY_DRF_free_label(&l));
    l->leader_info->num_lines = 3;
    ZY_DRF_arrow_info_s stack_arrows[3];
    ZY_DRF_arrow_info_s* heap_arrows = l->arrow_info;
    l->arrow_info = stack_arrows;
    EXPECT_EQ(1105004, ZY_DRF_free_label(&l)) << "a block the host did not hand out";
    l->arrow_info = heap_arrows;
    ZY_DRF_label_info_s on_stack = *l;
    ZY_DRF_label_info_s* p = &on_stack;
    EXPECT_EQ(1105004, ZY_DRF_free_label(&p));
    ASSERT_EQ(0, ZY_DRF_free_label(&l));
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

}  // namespace zyt_drf_release_test
