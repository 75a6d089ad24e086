// Datum reference frames of feature control frames on the holed block:
// the datum references of each frame as a table, a matching single frame
// reused, the composite frame's precedence, single frames told from
// composite ones, refusals that change nothing, and every change undone
// and kept through save and reopen.  The tolerancing standard and the unit
// basis of a frame round trip, and a model view's instances copied into a
// member view that looks the same way, placed where the view shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gdt_frame_fixture.h"
#include "host/drafting/drafting.h"
#include "host/testing.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_drf_origin.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gdt_frames_test {

namespace {

class GdtFramesTest : public GdtFrameTest {
protected:
    // The datums of a frame's references, primary first (modifiers released).
    static std::vector<zy_tag_t> refs_of(zy_tag_t fcf, int frame, int expect = 0) {
        int n = -1;
        ZY_GDT_datum_ref_s** refs = reinterpret_cast<ZY_GDT_datum_ref_s**>(1);
        EXPECT_EQ(expect, ZY_GDT_ask_datum_references(fcf, frame, &n, &refs));
        std::vector<zy_tag_t> out;
        EXPECT_EQ(n == 0, refs == nullptr);
        for (int i = 0; i < n; ++i) {
            out.push_back(refs[i]->datum);
            EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_REF_RECORD, refs[i]));
            ZY_free(refs[i]);
        }
        ZY_free(refs);
        return out;
    }
    static zy_tag_t drf_of(zy_tag_t fcf) {
        zy_tag_t d = 1;
        EXPECT_EQ(0, ZY_GDT_ask_fcf_drf(fcf, &d));
        return d;
    }
    static int precedence_of(zy_tag_t fcf) {
        int p = -1;
        EXPECT_EQ(0, ZY_GDT_ask_composite_drf(fcf, &p));
        return p;
    }
    int frames_in_part() {
        int n = 0;
        for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
            if (ZY_GDT_is_datum_reference_frame(t)) ++n;
        return n;
    }
    zy_tag_t a() const { return datums_[0]; }
    zy_tag_t b() const { return datums_[1]; }
    zy_tag_t c() const { return datums_[2]; }
};

}  // namespace

TEST_F(GdtFramesTest, DatumReferencesOfEachFrame) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t single = hole_fcf(Record(kPosition, 0.1, {{a(), b()}}), &feature);
    const zy_tag_t composite = add_fcf(feature, Record(kPosition, 0.2, {{a(), b(), c()}, {a()}}));
    const zy_tag_t bare = add_fcf(feature, Record(kStraightness, 0.05, {{}}));
    struct Row {
        zy_tag_t fcf;
        int frame;
        std::vector<zy_tag_t> datums;
        int code;
    } rows[] = {
        {single, 1, {a(), b()}, 0},
        {single, 2, {}, 0},  // no composite frame: 0 and NULL
        {composite, 1, {a(), b(), c()}, 0},
        {composite, 2, {a()}, 0},  // precedence 1: only the primary
        {bare, 1, {}, 0},           // no single frame
        {single, 3, {}, 1830017},
        {single, 0, {}, 1830017},
        {b(), 1, {}, 1830005},
    };
    for (const Row& r : rows) EXPECT_EQ(r.datums, refs_of(r.fcf, r.frame, r.code)) << r.fcf << " frame " << r.frame;
    EXPECT_EQ(1, precedence_of(composite));
    // Without a composite frame the precedence is left as it was.
    EXPECT_EQ(-1, precedence_of(single));
    // The modifiers handed out are the caller's and outlive the frame.
    int n = 0;
    ZY_GDT_datum_ref_s** refs = nullptr;
    ASSERT_EQ(0, ZY_GDT_set_datum_references(single, 1, 0, nullptr));
    EXPECT_EQ(NULL_TAG, drf_of(single));
    Record with_mods(kPosition, 0.1, {{a()}}, kMmc);
    ASSERT_EQ(0, ZY_GDT_set_datum_references(single, 1, 1, with_mods.refs[0]));
    ASSERT_EQ(0, ZY_GDT_ask_datum_references(single, 1, &n, &refs));
    ASSERT_EQ(1, n);
    ASSERT_EQ(0, ZY_GDT_set_datum_references(single, 1, 2, with_mods.refs[0]));
    ASSERT_EQ(1, refs[0]->num_modifiers);
    EXPECT_EQ(kMmc, refs[0]->modifiers[0]);
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_REF_RECORD, refs[0]));
    ZY_free(refs[0]);
    ZY_free(refs);
}

TEST_F(GdtFramesTest, AMatchingSingleFrameIsReusedAndRefusalsChangeNothing) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t first = hole_fcf(Record(kPosition, 0.1, {{a(), b()}}), &feature);
    const zy_tag_t second = add_fcf(feature, Record(kPosition, 0.3, {{c()}}));
    const int frames = frames_in_part();
    Record ab(kPosition, 0.1, {{a(), b()}});
    ASSERT_EQ(0, ZY_GDT_set_datum_references(second, 1, 2, ab.refs[0]));
    EXPECT_EQ(drf_of(first), drf_of(second));
    EXPECT_EQ(frames, frames_in_part());
    // Refusals: each its code, the frames as they were, no mark left.
    int marks = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &marks));
    const zy_tag_t composite_drf = [&] {
        const zy_tag_t c2 = add_fcf(feature, Record(kPosition, 0.2, {{a(), b()}, {a()}}));
        ZY_GDT_fcf_parms_s* p = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_fcf_parms(c2, &p));
        ZY_GDT_free(ZY_GDT_FCF_RECORD, p);
        ZY_free(p);
        return c2;
    }();
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &marks));
    const int before = frames_in_part();
    Record bad(kPosition, 0.1, {{b()}});
    bad.refs[0][0].datum = feature;  // a tolerance feature that is no datum
    ZY_GDT_datum_ref_s four[4] = {};
    struct Row {
        int code;
        int rc;
    } rows[] = {
        {1830018, ZY_GDT_set_datum_references(composite_drf, 2, 4, four)},
        {1830018, ZY_GDT_set_datum_references(composite_drf, 2, -1, nullptr)},
        {1830017, ZY_GDT_set_datum_references(first, 3, 1, four)},
        {1830063, ZY_GDT_set_composite_drf(composite_drf, 4)},
        {1830017, ZY_GDT_set_composite_drf(first, 1)},  // a frame of one frame
        {1830002, ZY_GDT_set_fcf_drf(first, composite_drf)},
        {1830002, ZY_GDT_set_fcf_drf(first, a())},
        {1830005, ZY_GDT_set_fcf_drf(a(), drf_of(first))},
        {1105005, ZY_GDT_set_drf(drf_of(first), nullptr)},
        {1830002, ZY_GDT_set_drf(first, nullptr)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.rc);
    EXPECT_EQ(before, frames_in_part());
    EXPECT_EQ((std::vector<zy_tag_t>{a(), b()}), refs_of(first, 1));
    EXPECT_EQ(1, precedence_of(composite_drf));
    int after = 0;
    ASSERT_EQ(0, ZY_UNDO_ask_number_of_marks(2, &after));
    EXPECT_EQ(marks, after);
}

TEST_F(GdtFramesTest, CompositePrecedenceAndSingleFramesUndoneAndReopened) {
    zy_tag_t feature = NULL_TAG;
    const zy_tag_t fcf = hole_fcf(Record(kPosition, 0.2, {{a(), b(), c()}, {a()}}), &feature);
    ZY_GDT_fcf_parms_s* parms = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_fcf_parms(fcf, &parms));
    ZY_GDT_free(ZY_GDT_FCF_RECORD, parms);
    ZY_free(parms);
    const zy_tag_t single = drf_of(fcf);
    bool yes = false;
    ASSERT_EQ(0, ZY_GDT_is_single_datum_reference_frame(single, &yes));
    EXPECT_TRUE(yes);
    // The composite frame is a frame, but no single one.
    zy_tag_t composite = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_datum_reference_frame(t) && t != single) {
            ASSERT_EQ(0, ZY_GDT_is_single_datum_reference_frame(t, &yes));
            if (!yes) composite = t;
        }
    ASSERT_NE(NULL_TAG, composite);
    EXPECT_EQ(1830002, ZY_GDT_is_single_datum_reference_frame(fcf, &yes));

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_GDT_set_datum_references(fcf, 2, 2, nullptr));
    EXPECT_EQ(2, precedence_of(fcf));
    EXPECT_EQ((std::vector<zy_tag_t>{a(), b()}), refs_of(fcf, 2));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(1, precedence_of(fcf));
    ASSERT_EQ(0, ZY_GDT_set_composite_drf(fcf, 3));
    // New data for the single frame: its composite tier follows it.
    ZY_GDT_datum_ref_frame_s* data = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_drf(single, &data));
    ASSERT_NE(nullptr, data->tertiary);
    std::swap(data->primary, data->tertiary);
    ASSERT_EQ(0, ZY_GDT_set_drf(single, data));
    ASSERT_EQ(0, ZY_GDT_free(ZY_GDT_DATUM_REF_FRAME_RECORD, data));
    EXPECT_EQ((std::vector<zy_tag_t>{c(), b(), a()}), refs_of(fcf, 2));

    int index = 0;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_index(fcf, &index));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t f2 = NULL_TAG, again = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_from_index(index, &f2, &again));
    ASSERT_NE(NULL_TAG, again);
    EXPECT_EQ(3, precedence_of(again));
    EXPECT_EQ(3u, refs_of(again, 2).size());
    EXPECT_EQ(3u, refs_of(again, 1).size());
}

TEST_F(GdtFramesTest, TheStandardIsProcessWideAndRelaysTablesAtTheUpdate) {
    int standard = -1;
    ASSERT_EQ(0, ZY_GDT_ask_tolerancing_standard(&standard));
    EXPECT_EQ(0, standard);
    zy_tag_t feature = NULL_TAG;
    hole_fcf(Record(kPosition, 0.1, {{a()}}, kRfs), &feature);
    double origin[3] = {0, 0, 30};
    zy_tag_t table = NULL_TAG, note = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_table_instance(feature, NULL_TAG, origin, &table));
    ASSERT_EQ(0, ZY_GDT_ask_table_of_instance(table, &note));
    const std::vector<std::string> before = note_lines(note);
    ASSERT_EQ(2u, before.size());
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A(S)<&90>", before[1]);
    ASSERT_EQ(0, ZY_GDT_set_tolerancing_standard(3));
    ASSERT_EQ(0, ZY_GDT_ask_tolerancing_standard(&standard));
    EXPECT_EQ(3, standard);
    EXPECT_EQ("<&70>POSITION<+>0.100<#M><+>A<&90>", note_lines(note)[1]);
    for (int bad : {7, -1}) EXPECT_EQ(1830014, ZY_GDT_set_tolerancing_standard(bad));
    ASSERT_EQ(0, ZY_GDT_ask_tolerancing_standard(&standard));
    EXPECT_EQ(3, standard);
    // Process-wide: a new part sees it.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(0, ZY_GDT_ask_tolerancing_standard(&standard));
    EXPECT_EQ(3, standard);
}

TEST_F(GdtFramesTest, UnitBasisRoundTrips) {
    // Straightness per unit length: modifier kind 1 with its block.
    zy_tag_t e1 = NULL_TAG, e2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("per_len=25", &e1));
    ASSERT_EQ(0, ZY_MODL_create_exp_tag("per_val=0.01", &e2));
    Record r(kStraightness, 0.05, {{}});
    int kinds[1] = {1};
    ZY_GDT_unit_length_data_s length = {NULL_TAG, e1, 0, 2, 0};
    ZY_GDT_modifier_data_s mods{};
    mods.num_modifiers = 1;
    mods.modifiers = kinds;
    mods.kind1_data = &length;
    r.frames[0].modifier_data = &mods;
    const zy_tag_t fcf = hole_fcf(r);
    ASSERT_NE(NULL_TAG, fcf);
    int basis = 0;
    void* block = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_unit_basis(fcf, &basis, &block));
    EXPECT_EQ(1, basis);
    auto* got = static_cast<ZY_GDT_unit_length_data_s*>(block);
    EXPECT_EQ(e1, got->expression);
    EXPECT_EQ(2, got->decimal_places);
    ZY_free(block);
    // A new block replaces the first frame's kind-1 block.
    ZY_GDT_unit_length_data_s next = {NULL_TAG, e2, 0, 3, 0};
    ASSERT_EQ(0, ZY_GDT_set_unit_basis(fcf, 1, &next));
    ASSERT_EQ(0, ZY_GDT_ask_unit_basis(fcf, &basis, &block));
    EXPECT_EQ(e2, static_cast<ZY_GDT_unit_length_data_s*>(block)->expression);
    EXPECT_EQ(3, static_cast<ZY_GDT_unit_length_data_s*>(block)->decimal_places);
    ZY_free(block);
    // Refusals change nothing: another unit basis, a kind the frame does
    // not list, a frame without unit-basis values, no frame.
    ZY_GDT_unit_area_data_s area = {NULL_TAG, e1, e2, 1, 0};
    const zy_tag_t plain = hole_fcf(Record(kPosition, 0.1, {{a()}}));
    struct Row {
        int code;
        int rc;
    } rows[] = {
        {1830025, ZY_GDT_set_unit_basis(fcf, 3, &next)},
        {1830027, ZY_GDT_set_unit_basis(fcf, 2, &area)},
        {1830027, ZY_GDT_set_unit_basis(plain, 1, &next)},
        {1830005, ZY_GDT_set_unit_basis(a(), 1, &next)},
        {1105006, ZY_GDT_set_unit_basis(fcf, 1, nullptr)},
        {1830027, ZY_GDT_ask_unit_basis(plain, &basis, &block)},
        {1830005, ZY_GDT_ask_unit_basis(a(), &basis, &block)},
    };
    for (const Row& row : rows) EXPECT_EQ(row.code, row.rc);
    EXPECT_EQ(nullptr, block);
    ASSERT_EQ(0, ZY_GDT_ask_unit_basis(fcf, &basis, &block));
    EXPECT_EQ(e2, static_cast<ZY_GDT_unit_length_data_s*>(block)->expression);
    ZY_free(block);
    // A value without expression gets a new one of its value when asked.
    ZY_GDT_unit_length_data_s bare = {NULL_TAG, NULL_TAG, 0, 1, 0};
    ASSERT_EQ(0, ZY_GDT_set_unit_basis(fcf, 1, &bare));
    ASSERT_EQ(0, ZY_GDT_ask_unit_basis(fcf, &basis, &block));
    const zy_tag_t made = static_cast<ZY_GDT_unit_length_data_s*>(block)->expression;
    ZY_free(block);
    ASSERT_NE(NULL_TAG, made);
    double value = -1;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(made, &value));
    EXPECT_EQ(0.0, value);
    ASSERT_EQ(0, ZY_GDT_set_unit_basis(fcf, 1, &next));
    // Kept through save and reopen.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(part_)) {
        int c = -1;
        if (ZY_GDT_ask_characteristic(t, &c) == 0 && c == kStraightness) again = t;
    }
    ASSERT_NE(NULL_TAG, again);
    ASSERT_EQ(0, ZY_GDT_ask_unit_basis(again, &basis, &block));
    EXPECT_EQ(1, basis);
    EXPECT_EQ(3, static_cast<ZY_GDT_unit_length_data_s*>(block)->decimal_places);
    ZY_free(block);
}

TEST_F(GdtFramesTest, ViewsAndTheCopyIntoATopMemberView) {
    bool is_view = false;
    for (zy_tag_t v : {NULL_TAG, view("TOP"), hole_}) {
        ASSERT_EQ(0, ZY_GDT_is_gdt_view(v, &is_view));
        EXPECT_TRUE(is_view);
    }
    double m[9] = {};
    ASSERT_EQ(0, ZY_GDT_ask_gdt_view_matrix(view("TOP"), m));
    EXPECT_EQ((std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}), std::vector<double>(m, m + 9));
    EXPECT_EQ(1105005, ZY_GDT_ask_gdt_view_matrix(view("TOP"), nullptr));

    zy_tag_t feature = NULL_TAG;
    hole_fcf(Record(kPosition, 0.1, {{a()}}), &feature);
    double top_origin[3] = {50, 25, 20}, front_origin[3] = {0, 0, 0};
    zy_tag_t in_top = NULL_TAG, in_front = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_table_instance(feature, view("TOP"), top_origin, &in_top));
    ASSERT_EQ(0, ZY_GDT_create_table_instance(feature, view("FRONT"), front_origin, &in_front));
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t drawing = NULL_TAG, member = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing));
    ZY_DRAW_view_info_t vi;
    ZY_DRAW_initialize_view_info(&vi);
    double ref[2] = {150, 150};
    ASSERT_EQ(0, ZY_DRAW_import_view(drawing, view("TOP"), ref, &vi, &member));

    EXPECT_EQ(1405057, ZY_GDT_inherit_model_gdt_to_drawing(view("TOP")));
    auto instances = [&] {
        int n = 0;
        zy_tag_t* list = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_tol_feat_instance(feature, &n, &list));
        std::vector<zy_tag_t> out(list, list + n);
        ZY_free(list);
        return out;
    };
    ASSERT_EQ(2u, instances().size());
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before copy", &mark));
    for (int round = 0; round < 2; ++round) ASSERT_EQ(0, ZY_GDT_inherit_model_gdt_to_drawing(member));
    // One copy, of the top view's instance only, placed by the mapping.
    const std::vector<zy_tag_t> all = instances();
    ASSERT_EQ(3u, all.size());
    const zy_tag_t copy = all[2];
    zy_tag_t note = NULL_TAG, source_note = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_ask_table_of_instance(copy, &note));
    ASSERT_EQ(0, ZY_GDT_ask_table_of_instance(in_top, &source_note));
    EXPECT_EQ(note_lines(source_note), note_lines(note));
    double sheet[2] = {};
    MAP_model_to_drawing(member, top_origin, sheet);
    EXPECT_NEAR(150, sheet[0], 1e-9);  // the hole's axis is the view's centre
    EXPECT_NEAR(150, sheet[1], 1e-9);
    double placed[3] = {};
    ASSERT_EQ(0, ZY_DRF_ask_origin(note, placed));
    EXPECT_NEAR(sheet[0], placed[0], 1e-9);
    EXPECT_NEAR(sheet[1], placed[1], 1e-9);
    zy_tag_t drawing_of = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_ask_drawing_of_view(member, &drawing_of));
    EXPECT_EQ(drawing, drawing_of);
    // Undone with the model.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2u, instances().size());
}

}  // namespace zyt_gdt_frames_test
