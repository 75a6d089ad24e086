// Transforming objects of several parts by one matrix: part by part, each
// object once, the root and work parts as they were; a body without
// features keeps its faces' tags, a block moves by its feature, a scaling
// matrix scales curves but is refused for a feature with nothing moved;
// the parents such a move depends on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_modl_list.h"
#include "zy_modl_paste.h"
#include "zy_modl_topo.h"
#include "zy_modl_transform.h"
#include "zy_part.h"
#include "zy_so.h"

namespace zyt_transform_entities_test {

namespace {

constexpr double kTol = 1e-9;

// A translation, and a uniform scale about the origin.
void translation(double x, double y, double z, double m[16]) {
    const double t[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) m[i] = t[i];
}
void scaling(double s, double m[16]) {
    const double t[16] = {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) m[i] = t[i];
}

std::vector<double> ends(zy_tag_t line) {
    ZY_CURVE_line_t l{};
    EXPECT_EQ(0, ZY_CURVE_ask_line_data(line, &l));
    return {l.start_point[0], l.start_point[1], l.start_point[2], l.end_point[0], l.end_point[1], l.end_point[2]};
}

void expect_values(const std::vector<double>& want, const std::vector<double>& got, const std::string& what) {
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], kTol) << what << " [" << i << "]";
}

std::vector<double> box(zy_tag_t object) {
    double b[6] = {NAN, NAN, NAN, NAN, NAN, NAN};
    EXPECT_EQ(0, ZY_MODL_ask_bounding_box(object, b));
    return {b[0], b[1], b[2], b[3], b[4], b[5]};
}

std::vector<double> shifted(std::vector<double> b, double x) {
    b[0] += x;
    b[3] += x;
    return b;
}

class TransformEntitiesTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
};

}  // namespace

// Lines of two parts, one listed twice: each moves once, and the
// displayed and work parts are the ones that were current.
TEST_F(TransformEntitiesTest, ObjectsOfTwoPartsMovePartByPartEachOnce) {
    const zy_tag_t a = segment(0, 0, 0, 1, 0, 0);
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("second.prt").c_str(), ZY_PART_METRIC, &second));
    const zy_tag_t b = segment(0, 5, 0, 0, 6, 0);
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    const zy_tag_t root = ZY_PART_ask_display_part(), work = ZY_ASSEM_ask_work_part();
    double m[16];
    translation(10, 0, 0, m);
    zy_tag_t objects[3] = {b, a, b};
    ASSERT_EQ(0, ZY_MODL_transform_entities(3, objects, m));
    expect_values({10, 0, 0, 11, 0, 0}, ends(a), "first part's line");
    expect_values({10, 5, 0, 10, 6, 0}, ends(b), "second part's line, listed twice");
    EXPECT_EQ(root, ZY_PART_ask_display_part());
    EXPECT_EQ(work, ZY_ASSEM_ask_work_part());
}

// A body without features moves keeping its faces' tags (each answers its
// own moved face); a block moves by its feature, and its faces keep theirs.
TEST_F(TransformEntitiesTest, BodiesMoveKeepingTheirFacesTags) {
    const zy_tag_t plain_feature = block("1", "2", "3");
    const zy_tag_t plain = body_of(plain_feature);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, plain);
    ASSERT_EQ(0, ZY_MODL_delete_body_parms(l));
    ZY_MODL_delete_list(&l);
    const zy_tag_t blk = block("4", "4", "4", 20, 0, 0);
    const zy_tag_t made = body_of(blk);

    std::vector<zy_tag_t> held = faces(plain), held_blk = faces(made);
    ASSERT_EQ(6u, held.size());
    ASSERT_EQ(6u, held_blk.size());
    std::vector<std::vector<double>> before, before_blk;
    for (zy_tag_t f : held) before.push_back(box(f));
    for (zy_tag_t f : held_blk) before_blk.push_back(box(f));

    double m[16];
    translation(0, 0, 0, m);
    m[3] = 7;
    zy_tag_t objects[2] = {plain, made};
    ASSERT_EQ(0, ZY_MODL_transform_entities(2, objects, m));
    EXPECT_EQ(held, faces(plain));
    EXPECT_EQ(held_blk, faces(made));
    for (size_t i = 0; i < held.size(); ++i) expect_values(shifted(before[i], 7), box(held[i]), "plain face");
    for (size_t i = 0; i < held_blk.size(); ++i) expect_values(shifted(before_blk[i], 7), box(held_blk[i]), "block face");
}

// A scaling matrix scales curves; on a feature it is refused (671260) and
// the line given with it does not move either.
TEST_F(TransformEntitiesTest, AScaleMovesCurvesButNoFeature) {
    const zy_tag_t line = segment(1, 2, 3, 2, 2, 3);
    const zy_tag_t blk = block("1", "1", "1");
    double m[16];
    scaling(2, m);
    m[3] = 1;
    zy_tag_t both[2] = {line, blk};
    EXPECT_EQ(671260, ZY_MODL_transform_entities(2, both, m));
    expect_values({1, 2, 3, 2, 2, 3}, ends(line), "refused with the feature");
    ASSERT_EQ(0, ZY_MODL_transform_entities(1, both, m));
    expect_values({3, 4, 6, 5, 4, 6}, ends(line), "scaled");
}

// What the call refuses: a smart object (it follows its parents), a dead
// tag, a matrix that is no similarity; nothing moves.
TEST_F(TransformEntitiesTest, RefusalsMoveNothing) {
    const zy_tag_t line = segment(0, 0, 0, 1, 0, 0);
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, 1, &s));
    double m[16];
    translation(1, 0, 0, m);
    zy_tag_t with_smart[2] = {line, s};
    EXPECT_EQ(875033, ZY_MODL_transform_entities(2, with_smart, m));
    zy_tag_t gap[2] = {line, NULL_TAG};
    EXPECT_EQ(1105005, ZY_MODL_transform_entities(2, gap, m));
    EXPECT_EQ(1105004, ZY_MODL_transform_entities(0, gap, m));
    EXPECT_EQ(1105006, ZY_MODL_transform_entities(1, gap, nullptr));
    double shear[16];
    translation(0, 0, 0, shear);
    shear[1] = 1;
    EXPECT_EQ(875143, ZY_MODL_transform_entities(1, gap, shear));
    expect_values({0, 0, 0, 1, 0, 0}, ends(line), "after the refusals");
}

// The parents of a smart point on a line at a scalar: the line and the
// scalar, once each in ascending order however often the point is given;
// a plain line has none; a negative count asks nothing.
TEST_F(TransformEntitiesTest, ParentsOfASmartPointAreListed) {
    const zy_tag_t line = segment(0, 0, 0, 1, 0, 0);
    zy_tag_t t = NULL_TAG, p = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_scalar_double(part_, ZY_SO_update_within_modeling, 0.5, &t));
    ASSERT_EQ(0, ZY_SO_create_point_on_curve(part_, ZY_SO_update_within_modeling, line, t, &p));
    zy_tag_t objects[3] = {p, NULL_TAG, p};
    bool has = false;
    int n = -1;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_entity_parents(3, objects, &has, &n, &parents));
    EXPECT_TRUE(has);
    ASSERT_EQ(2, n);
    EXPECT_EQ(std::min(line, t), parents[0]);
    EXPECT_EQ(std::max(line, t), parents[1]);
    ZY_free(parents);

    zy_tag_t plain[1] = {line};
    has = true;
    ASSERT_EQ(0, ZY_MODL_ask_entity_parents(1, plain, &has, &n, &parents));
    EXPECT_FALSE(has);
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, parents);
    ASSERT_EQ(0, ZY_MODL_ask_entity_parents(-1, plain, &has, &n, &parents));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1105004, ZY_MODL_ask_entity_parents(0, plain, &has, &n, &parents));
}

}  // namespace zyt_transform_entities_test

namespace zyt_transform_entities_test {

// An occurrence stands for its prototype: a line of a component given by
// its occurrence in the assembly moves in the component's part, with a
// line of the assembly's own part, and the assembly stays the displayed
// part.
class TransformAssy : public PartDirTest {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
};

TEST_F(TransformAssy, AnOccurrenceMovesItsPrototypeInItsOwnPart) {
    zy_tag_t comp = NULL_TAG, top = NULL_TAG, inst = NULL_TAG, in_comp = NULL_TAG, in_top = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("comp.prt").c_str(), ZY_PART_METRIC, &comp));
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &in_comp));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &in_top));
    ZY_PART_load_status_s ls;
    const double origin[3] = {100, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("comp.prt").c_str(), "", "C", origin, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst);
    const zy_tag_t line_occ = ZY_ASSEM_find_occurrence(occ, in_comp);
    ASSERT_NE(NULL_TAG, line_occ);
    ASSERT_EQ(top, ZY_PART_ask_display_part());

    double m[16];
    translation(0, 0, 5, m);
    zy_tag_t objects[2] = {line_occ, in_top};
    ASSERT_EQ(0, ZY_MODL_transform_entities(2, objects, m));
    expect_values({0, 0, 5, 1, 0, 5}, ends(in_comp), "the component's line");
    expect_values({0, 0, 5, 1, 0, 5}, ends(in_top), "the assembly's line");
    EXPECT_EQ(top, ZY_PART_ask_display_part());
    EXPECT_EQ(top, ZY_ASSEM_ask_work_part());
}

}  // namespace zyt_transform_entities_test
