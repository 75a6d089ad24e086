// Comparing annotations with a record of them: unchanged, then one moved
// (the other still the same), within a tolerance; handles freed or never
// given out refused; counting an annotation's pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_compare.h"
#include "zy_drf_hatch.h"
#include "zy_modl.h"

namespace zyt_drf_compare_test {

class CompareTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const double c[5][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
            ZY_CURVE_line_t l = {{c[i][0], c[i][1], 0}, {c[i + 1][0], c[i + 1][1], 0}};
            ASSERT_EQ(0, ZY_CURVE_create_line(&l, &sides_[i]));
        }
        int four = 4;
        ASSERT_EQ(0, ZY_DRF_create_crosshatch(1, &four, sides_, NULL_TAG, &hatch_));
        char line[] = "NOTE";
        char* lines[1] = {line};
        double origin[3] = {50, 50, 0};
        ASSERT_EQ(0, ZY_DRF_create_note(1, lines, origin, 0, &note_));
    }
    // The right side moved by dx and the model updated.
    void widen(double dx) {
        ZY_CURVE_line_t l = {{20 + dx, 0, 0}, {20 + dx, 20, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[1], &l));
        l = {{0, 0, 0}, {20 + dx, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[0], &l));
        l = {{20 + dx, 20, 0}, {0, 20, 0}};
        ASSERT_EQ(0, ZY_CURVE_edit_line_data(sides_[2], &l));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t sides_[4] = {};
    zy_tag_t hatch_ = NULL_TAG, note_ = NULL_TAG;
};

TEST_F(CompareTest, AMovedAnnotationIsNoLongerTheSame) {
    zy_tag_t both[2] = {hatch_, note_}, note_only[1] = {note_};
    ZY_DRF_draft_objects_s all = {2, both}, notes = {1, note_only};
    ZY_DRF_comp_data_t data = nullptr;
    ASSERT_EQ(0, ZY_DRF_record_draft_objects(&all, &data));
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &all));
    // A move smaller than the tolerance is no change; a larger one is.
    ASSERT_EQ(0, ZY_DRF_set_tolerance(10.0f));
    widen(0.01);
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &all)) << "0.01 within 10";
    ASSERT_EQ(0, ZY_DRF_set_tolerance(0.001f));
    EXPECT_EQ(1175215, ZY_DRF_are_draft_objects_const(data, &all));
    EXPECT_EQ(0, ZY_DRF_are_draft_objects_const(data, &notes)) << "the note did not change";
    // Not recorded: changed.
    zy_tag_t side[1] = {sides_[0]};
    ZY_DRF_draft_objects_s other = {1, side};
    EXPECT_EQ(1175215, ZY_DRF_are_draft_objects_const(data, &other));
    ASSERT_EQ(0, ZY_DRF_free_comp_data(data));
    // Freed, never given out: refused; bad records and tolerances.
    const ZY_DRF_comp_data_t never = reinterpret_cast<ZY_DRF_comp_data_t>(uintptr_t{0x5a5a5a});
    struct Case {
        int code;
        int rc;
    } cases[] = {
        {3000003, ZY_DRF_are_draft_objects_const(data, &all)},
        {3000003, ZY_DRF_free_comp_data(data)},
        {3000003, ZY_DRF_are_draft_objects_const(never, &all)},
        {3000003, ZY_DRF_free_comp_data(nullptr)},
        {1175008, ZY_DRF_record_draft_objects(&other, &data)},
        {1105004, ZY_DRF_record_draft_objects(nullptr, &data)},
        {1105005, ZY_DRF_record_draft_objects(&all, nullptr)},
        {1105005, ZY_DRF_are_draft_objects_const(data, nullptr)},
        {1175001, ZY_DRF_set_tolerance(0.0f)},
        {1175001, ZY_DRF_set_tolerance(-1.0f)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.rc);
    ZY_DRF_draft_objects_s none = {0, both};
    EXPECT_EQ(1175025, ZY_DRF_record_draft_objects(&none, &data));
    EXPECT_EQ(nullptr, data);
}

TEST_F(CompareTest, PiecesAreCountedByKind) {
    int count = -1;
    const int lines = static_cast<int>(ANN_ask_line_blocks(hatch_).size());
    ASSERT_GT(lines, 0);
    struct Case {
        zy_tag_t object;
        int kind;
        int rc;
        int count;
    } cases[] = {
        {hatch_, 1, 0, lines}, {hatch_, 2, 0, 0}, {hatch_, 0, 0, 0}, {hatch_, 5, 0, 0},
        {note_, 3, 0, 1},      {sides_[0], 1, 1, 0}, {NULL_TAG, 1, 1, 0},
    };
    for (const Case& c : cases) {
        count = -1;
        EXPECT_EQ(c.rc, zy_drf_count_drafting_blocks(c.object, c.kind, &count)) << c.kind;
        EXPECT_EQ(c.count, count) << c.kind;
    }
}

}  // namespace zyt_drf_compare_test
