// Dimension sets: chains and baselines of four points with their members'
// values and places, the offset, a member re-measured alone after a move,
// the set of a member and the members of a set, refusals that leave
// nothing, deleted members, undo and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_dimension_set.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_dimension_set_test {

namespace {

class DimensionSetTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        // Four points rising to the right.
        const double xy[4][2] = {{0, 0}, {10, 5}, {25, 12}, {45, 30}};
        for (int i = 0; i < 4; ++i) {
            double p[3] = {xy[i][0], xy[i][1], 0};
            ASSERT_EQ(0, ZY_CURVE_create_point(p, &points_[i]));
            ZY_DRF_init_object_structure(&records_[i]);
            records_[i].object_tag = points_[i];
        }
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "live blocks back";
        FeaturePartTest::TearDown();
    }
    std::vector<zy_tag_t> members(zy_tag_t set) {
        zy_tag_t* dims = nullptr;
        int n = -1;
        EXPECT_EQ(0, ZY_DRF_ask_dimensions_of_set(set, &dims, &n));
        std::vector<zy_tag_t> out(dims, dims + std::max(n, 0));
        ZY_free(dims);
        return out;
    }
    std::vector<double> values(zy_tag_t set) {
        std::vector<double> out;
        for (zy_tag_t d : members(set)) out.push_back(DIM_ask_value(d));
        return out;
    }
    const TRX::ANNOT::Annotation* ann(zy_tag_t t) { return OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t)); }
    double offset(zy_tag_t d) {
        double o = -1;
        EXPECT_EQ(0, ZY_DRF_ask_dimension_set_offset(d, &o));
        return o;
    }

    zy_tag_t points_[4] = {};
    ZY_DRF_object_s records_[4];
    double origin_[3] = {20, 50, 0};
    long start_blocks_ = 0;
};

using Maker = int (*)(ZY_DRF_object_s*, int, double*, zy_tag_t*);

}  // namespace

TEST_F(DimensionSetTest, ChainsAndBaselinesOfFourPoints) {
    struct Row {
        const char* kind;
        Maker make;
        int subtype;   // of the set
        int member;    // subtype of each member
        std::vector<double> values;
    } const rows[] = {
        {"horizontal chain", ZY_DRF_create_horizontal_chain_dimension, 22, 1, {10, 15, 20}},
        {"vertical chain", ZY_DRF_create_vertical_chain_dimension, 22, 2, {5, 7, 18}},
        {"horizontal baseline", ZY_DRF_create_horizontal_baseline_dimension, 23, 1, {10, 25, 45}},
        {"vertical baseline", ZY_DRF_create_vertical_baseline_dimension, 23, 2, {5, 12, 30}},
    };
    for (const Row& r : rows) {
        zy_tag_t set = NULL_TAG;
        ASSERT_EQ(0, r.make(records_, 4, origin_, &set)) << r.kind;
        int type = 0, subtype = 0;
        ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(set, &type, &subtype));
        EXPECT_EQ(26, type) << r.kind;
        EXPECT_EQ(r.subtype, subtype) << r.kind;
        std::vector<zy_tag_t> dims = members(set);
        ASSERT_EQ(3u, dims.size()) << r.kind;
        EXPECT_EQ(r.values, values(set)) << r.kind;
        for (zy_tag_t d : dims) {
            ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(d, &type, &subtype));
            EXPECT_EQ(r.member, subtype) << r.kind;
            zy_tag_t of = NULL_TAG;
            ASSERT_EQ(0, ZY_DRF_ask_set_of_dimension(d, &of));
            EXPECT_EQ(set, of) << r.kind;
        }
    }
    // Three objects: two members.
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_chain_dimension(records_, 3, origin_, &set));
    EXPECT_EQ(2u, members(set).size());
}

TEST_F(DimensionSetTest, MembersLieOnTheirRowsAndABaselinesOffsetMovesThem) {
    zy_tag_t chain = NULL_TAG, base = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_chain_dimension(records_, 4, origin_, &chain));
    ASSERT_EQ(0, ZY_DRF_create_horizontal_baseline_dimension(records_, 4, origin_, &base));
    // Every text midway along the row; a chain on one line, a baseline's
    // rows 10 apart away from the objects.
    const double chain_x[3] = {5, 17.5, 35}, base_x[3] = {5, 12.5, 22.5};
    std::vector<zy_tag_t> c = members(chain), b = members(base);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(chain_x[k], ann(c[k])->origin[0], 1e-9);
        EXPECT_NEAR(50, ann(c[k])->origin[1], 1e-9);
        EXPECT_NEAR(base_x[k], ann(b[k])->origin[0], 1e-9);
        EXPECT_NEAR(50 + 10 * k, ann(b[k])->origin[1], 1e-9);
    }
    EXPECT_EQ(10, offset(base));
    EXPECT_EQ(10, offset(b[1])) << "a member gives its set's offset";
    ASSERT_EQ(0, ZY_DRF_set_dimension_set_offset(b[2], 4));
    EXPECT_EQ(4, offset(base));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(50 + 4 * k, ann(b[k])->origin[1], 1e-9);
    // The dimension line follows the moved text, under it by the text gap (1).
    const auto& lines = ann(b[2])->lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(57, lines.back().segment[1], 1e-9);
    ASSERT_EQ(0, ZY_DRF_set_dimension_set_offset(chain, 7));
    EXPECT_EQ(7, offset(c[0]));
    EXPECT_EQ(4, offset(base)) << "each set its own offset";
    // A non-finite offset is refused; an ordinary dimension is no set.
    EXPECT_EQ(1105005, ZY_DRF_set_dimension_set_offset(base, NAN));
    EXPECT_EQ(4, offset(base));
    zy_tag_t plain = NULL_TAG;
    ZY_DRF_dim_text_s text = {nullptr, 0, nullptr};
    ASSERT_EQ(0, ZY_DRF_create_horizontal_dim(&records_[0], &records_[1], &text, origin_, &plain));
    double o = 0;
    EXPECT_EQ(1105004, ZY_DRF_ask_dimension_set_offset(plain, &o));
    EXPECT_EQ(1105004, ZY_DRF_set_dimension_set_offset(plain, 3));
    EXPECT_EQ(1105005, ZY_DRF_ask_dimension_set_offset(base, nullptr));
    zy_tag_t of = 99;
    EXPECT_EQ(1175008, ZY_DRF_ask_set_of_dimension(plain, &of));
    EXPECT_EQ(1175008, ZY_DRF_ask_set_of_dimension(base, &of));
    zy_tag_t* dims = nullptr;
    int n = 0;
    EXPECT_EQ(1175008, ZY_DRF_ask_dimensions_of_set(b[0], &dims, &n)) << "a member is no set";
    EXPECT_EQ(1175005, ZY_DRF_ask_dimensions_of_set(NULL_TAG, &dims, &n));
    EXPECT_EQ(1175005, ZY_DRF_ask_set_of_dimension(NULL_TAG, &of));
}

TEST_F(DimensionSetTest, AMovedPointReMeasuresOnlyItsMembers) {
    zy_tag_t chain = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_chain_dimension(records_, 4, origin_, &chain));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    double moved[3] = {30, 12, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(points_[2], moved));
    std::vector<tag_t> logged = ANNOT_ask_logged();
    std::vector<zy_tag_t> c = members(chain);
    EXPECT_EQ(2u, logged.size()) << "the two members of the moved point";
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{10, 20, 15}), values(chain));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "move"));
    EXPECT_EQ((std::vector<double>{10, 15, 20}), values(chain));
    ZY_UNDO_delete_all_marks();
}

TEST_F(DimensionSetTest, RefusalsLeaveNothing) {
    zy_tag_t set = 5;
    struct Row {
        const char* what;
        int code;
        std::function<int()> call;
    } const rows[] = {
        {"two objects", 1175025, [&] { return ZY_DRF_create_horizontal_chain_dimension(records_, 2, origin_, &set); }},
        {"no objects", 1175025, [&] { return ZY_DRF_create_vertical_baseline_dimension(records_, 0, origin_, &set); }},
        {"1026 objects", 1175025,
         [&] { return ZY_DRF_create_horizontal_baseline_dimension(records_, 1026, origin_, &set); }},
        {"origin NULL", 1175031, [&] { return ZY_DRF_create_horizontal_chain_dimension(records_, 4, nullptr, &set); }},
        {"objects NULL", 1175002, [&] { return ZY_DRF_create_vertical_chain_dimension(nullptr, 4, origin_, &set); }},
        {"output NULL", 1105007, [&] { return ZY_DRF_create_vertical_chain_dimension(records_, 4, origin_, nullptr); }},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, r.call()) << r.what;
    // The third record's object is gone: the set made so far goes too.
    ASSERT_EQ(0, ZY_OBJ_delete_object(points_[3]));
    EXPECT_EQ(1175010, ZY_DRF_create_horizontal_chain_dimension(records_, 4, origin_, &set));
    EXPECT_EQ(NULL_TAG, set);
    EXPECT_TRUE(objects_of_type(26).empty()) << "no set, no member left";
    // A host failure of the factory likewise.
    HOST_TEST_fail_service_after("VerticalDimensionFactory", 1, 1175001, 1);
    EXPECT_EQ(1175001, ZY_DRF_create_vertical_baseline_dimension(records_, 3, origin_, &set));
    EXPECT_TRUE(objects_of_type(26).empty());
}

TEST_F(DimensionSetTest, DeletedMembersLeaveTheirSet) {
    zy_tag_t chain = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_horizontal_chain_dimension(records_, 4, origin_, &chain));
    std::vector<zy_tag_t> c = members(chain);
    ASSERT_EQ(0, ZY_OBJ_delete_object(c[1]));
    EXPECT_EQ((std::vector<zy_tag_t>{c[0], c[2]}), members(chain));
    ASSERT_EQ(0, ZY_OBJ_delete_object(c[0]));
    ASSERT_EQ(0, ZY_OBJ_delete_object(c[2]));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(chain)) << "a set left with no member goes";
}

TEST_F(DimensionSetTest, ReopenKeepsSetsMembersAndOffsets) {
    zy_tag_t base = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_vertical_baseline_dimension(records_, 4, origin_, &base));
    ASSERT_EQ(0, ZY_DRF_set_dimension_set_offset(base, 6.5));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> sets = objects_of_type(26, 23);
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(6.5, offset(sets[0]));
    std::vector<zy_tag_t> b = members(sets[0]);
    ASSERT_EQ(3u, b.size());
    EXPECT_EQ((std::vector<double>{5, 12, 30}), values(sets[0]));
    zy_tag_t of = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_ask_set_of_dimension(b[2], &of));
    EXPECT_EQ(sets[0], of);
}

}  // namespace zyt_drf_dimension_set_test
