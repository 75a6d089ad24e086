// Removing parameters: a block with a pocket flattened into one stored
// shape (volume, face and edge tags kept, the features and their own
// expressions gone, through update, undo, save and reopen); a line whose
// feature is removed no longer follows its points; and the refusals, each
// leaving the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "form_fixture.h"
#include "host/feat/feat.h"
#include "host/exp/exp.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_paste.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_modl_delete_parms_test {

namespace {

class DeleteParmsTest : public FormPlateTest {
protected:
    zy_list_p_t list_of(std::vector<zy_tag_t> tags) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        for (zy_tag_t t : tags) EXPECT_EQ(0, ZY_MODL_put_list_item(l, t));
        lists_.push_back(l);
        return l;
    }
    void TearDown() override {
        for (zy_list_p_t& l : lists_) ZY_MODL_delete_list(&l);
        FormPlateTest::TearDown();
    }
    // The box of a face or edge (all zero when the tag no longer answers).
    std::vector<double> box_of(zy_tag_t t) {
        double b[6] = {0, 0, 0, 0, 0, 0};
        if (ZY_MODL_ask_bounding_box(t, b) != 0) return std::vector<double>(6, 0);
        return std::vector<double>(b, b + 6);
    }
    zy_tag_t with_pocket() {
        zy_tag_t top = NULL_TAG;
        for (zy_tag_t f : faces(body_)) {
            const std::vector<double> b = box_of(f);
            if (std::fabs(b[2] - 20) < 1e-9 && std::fabs(b[5] - 20) < 1e-9) top = f;
        }
        double loc[3] = {50, 30, 20}, x_dir[3] = {1, 0, 0};
        char* sizes[3] = {s("20"), s("10"), s("5")};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_pocket(loc, down_, x_dir, sizes, s("0"), s("0"), s("0"), top, &p));
        return p;
    }
    std::vector<zy_list_p_t> lists_;
};

TEST_F(DeleteParmsTest, AFlattenedBodyKeepsItsVolumeAndItsTagsWithoutFeatures) {
    with_pocket();
    const double v = volume(body_);
    std::vector<zy_tag_t> held = faces(body_);
    const std::vector<zy_tag_t> held_edges = edges(body_);
    held.insert(held.end(), held_edges.begin(), held_edges.end());
    std::vector<std::vector<double>> boxes;
    for (zy_tag_t t : held) boxes.push_back(box_of(t));
    const size_t exps = EXP::ask_exps(part_).size();
    ASSERT_GT(exps, 0u);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_MODL_delete_body_parms(list_of({body_})));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    auto check = [&](const char* when) {
        EXPECT_NEAR(v, volume(body_), 1e-6) << when;
        ASSERT_EQ(1u, FEAT_ask_features(part_).size()) << when;
        EXPECT_EQ("BREP", FEAT_ask_features(part_)[0]->type) << when;
        EXPECT_TRUE(EXP::ask_exps(part_).empty()) << when;
        for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(boxes[i], box_of(held[i])) << when << " " << i;
    };
    check("flattened");
    ASSERT_EQ(0, ZY_MODL_update());
    check("updated");
    // Undo brings the history back.
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(2u, FEAT_ask_features(part_).size());
    EXPECT_EQ(exps, EXP::ask_exps(part_).size());
    // Flattened again, saved and opened: the same solid, one feature.
    ASSERT_EQ(0, ZY_MODL_delete_object_parms(list_of({body_})));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    EXPECT_NEAR(v, volume(bodies[0]), 1e-6);
    ASSERT_EQ(1u, FEAT_ask_features(part_).size());
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(bodies[0]), 1e-6);
}

TEST_F(DeleteParmsTest, ALineWithoutItsFeatureNoLongerFollowsItsPoints) {
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    zy_tag_t p = NULL_TAG, q = NULL_TAG, f = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(a, &p));
    ASSERT_EQ(0, ZY_CURVE_create_point(b, &q));
    ASSERT_EQ(0, ZY_CURVE_create_line_point_point(p, q, nullptr, 0, 1, &f));
    int n = 0;
    zy_tag_t* objs = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_object(f, &n, &objs));
    ASSERT_EQ(1, n);
    const zy_tag_t line = objs[0];
    ZY_free(objs);
    // Followed while the feature lives.
    double moved[3] = {20, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(q, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_CURVE_line_t data{};
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &data));
    EXPECT_NEAR(20, data.end_point[0], 1e-9);
    const size_t before = FEAT_ask_features(part_).size();
    ASSERT_EQ(0, ZY_MODL_delete_object_parms(list_of({line, body_})));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(f));
    EXPECT_EQ(1u, FEAT_ask_features(part_).size());  // the block's history flattened too
    EXPECT_LT(FEAT_ask_features(part_).size(), before);
    double back[3] = {5, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(q, back));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_EQ(0, ZY_CURVE_ask_line_data(line, &data));
    EXPECT_NEAR(20, data.end_point[0], 1e-9);
}

TEST_F(DeleteParmsTest, RefusalsChangeNothing) {
    with_pocket();
    zy_tag_t sheet = NULL_TAG, line = NULL_TAG;
    {
        ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    }
    const zy_tag_t top = faces(body_).at(0);
    (void)sheet;
    expect_failures_change_nothing({
        {"a face to the body export", 875032, [&] { return ZY_MODL_delete_body_parms(list_of({body_, top})); }},
        {"a curve to the body export", 875032, [&] { return ZY_MODL_delete_body_parms(list_of({body_, line})); }},
        {"a face to the object export", 875033, [&] { return ZY_MODL_delete_object_parms(list_of({body_, top})); }},
        {"a feature to the object export", 875033, [&] { return ZY_MODL_delete_object_parms(list_of({body_, plate_})); }},
        {"a dead tag", 875027, [&] { return ZY_MODL_delete_body_parms(list_of({body_, 0xfffff})); }},
    });
    // An empty list changes nothing; a plain curve is skipped.
    EXPECT_EQ(0, ZY_MODL_delete_body_parms(list_of({})));
    EXPECT_EQ(0, ZY_MODL_delete_object_parms(list_of({line})));
    EXPECT_EQ(2u, FEAT_ask_features(part_).size());
}

}  // namespace

}  // namespace zyt_modl_delete_parms_test
