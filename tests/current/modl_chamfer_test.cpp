// Chamfers through the interface: volumes and faces of the three kinds on a
// 10 x 10 x 10 block, flip, the parameter record read back, tags that stay
// across an edit of the block, a blend on a chamfer face's edge, the
// instance switch over an instance set, undo, save and reopen, and bad
// input that leaves the model as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/chamfer.h"
#include "host/feat/feat.h"
#include "host/feat/iset.h"
#include "host/kernel/chamfer.h"
#include "host/kernel/isolated.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "trace_capture.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_modl_chamfer_test {

class ChamferTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_ = block("10", "10", "h=10");
        body_ = body_of(block_);
        marks_ = UNDO_QV_ask_number_of_marks(0);
    }
    double volume(zy_tag_t body = NULL_TAG) { return KN::volume(FEAT_ask_body_shape(body ? body : body_)); }
    static char* s(const char* t) { return const_cast<char*>(t); }
    // The edge of the body between the two points (any order).
    zy_tag_t edge_between(const double p[3], const double q[3], zy_tag_t body = NULL_TAG) {
        return ::edge_between(body ? body : body_, p, q);
    }
    // The top edge along X at y = 10 (between the top and the y = 10 side).
    zy_tag_t top_x() {
        const double p[3] = {0, 10, 10}, q[3] = {10, 10, 10};
        return edge_between(p, q);
    }
    zy_tag_t bottom_x() {
        const double p[3] = {0, 0, 0}, q[3] = {10, 0, 0};
        return edge_between(p, q);
    }
    // The face of the body flat at height z (the last such).
    zy_tag_t face_at_z(zy_tag_t body, double z) {
        zy_tag_t top = NULL_TAG;
        for (zy_tag_t f : faces(body)) {
            double box[6];
            if (ZY_MODL_ask_bounding_box(f, box) == 0 && std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9)
                top = f;
        }
        return top;
    }
    zy_list_p_t list_of(const std::vector<zy_tag_t>& tags) {
        zy_list_p_t l = nullptr;
        ZY_MODL_create_list(&l);
        for (zy_tag_t t : tags) ZY_MODL_put_list_item(l, t);
        return l;
    }
    zy_tag_t chamfer(int kind, const char* e1, const char* e2, const char* e3, const std::vector<zy_tag_t>& edges,
                     bool flip = false, int want = 0) {
        zy_list_p_t l = list_of(edges);
        zy_tag_t f = 7;
        EXPECT_EQ(want, ZY_MODL_cre_chamfer_with_flip_option(kind, s(e1), s(e2), s(e3), l, flip, &f));
        ZY_MODL_delete_list(&l);
        if (want) { EXPECT_EQ(NULL_TAG, f); }
        return f;
    }
    std::vector<zy_tag_t> feat_faces(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(feature, &l));
        return take_list(l);
    }
    // The extents along Y and Z of the one face a chamfer of top_x made:
    // the offset on the top face and the offset on the side.
    std::pair<double, double> chamfer_legs(zy_tag_t feature) {
        const std::vector<zy_tag_t> made = feat_faces(feature);
        EXPECT_EQ(1u, made.size());
        double box[6] = {};
        if (made.size() == 1) { EXPECT_EQ(0, ZY_MODL_ask_bounding_box(made[0], box)); }
        return {box[4] - box[1], box[5] - box[2]};
    }
    zy_tag_t block_ = NULL_TAG, body_ = NULL_TAG;
    int marks_ = 0;
};

// The three kinds and flip: what each removes and where its face meets the
// two faces of the edge.
TEST_F(ChamferTest, KindsRemoveTheirPrismAndFlipSwapsTheFaces) {
    const double t30 = std::tan(30 * M_PI / 180);
    struct Row {
        const char* what;
        int kind;
        const char *e1, *e2, *e3;
        double removed;
        double leg1, leg2;  // the two offsets, in either order
    };
    const Row rows[] = {
        {"symmetric 2", 1, "2", "", "", 2.0 * 2 / 2 * 10, 2, 2},
        {"symmetric by an expression", 1, "1+1", "7", "45", 2.0 * 2 / 2 * 10, 2, 2},
        {"two offsets 1 and 3", 2, "1", "3", "", 1.5 * 10, 1, 3},
        {"offset 2 at 30 degrees", 3, "2", "", "30", 2 * (2 * t30) / 2 * 10, 2, 2 * t30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::pair<double, double> legs[2];
        for (int flip = 0; flip < 2; ++flip) {
            ZY_UNDO_mark_t mark = 0;
            ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "row", &mark));
            const zy_tag_t f = chamfer(row.kind, row.e1, row.e2, row.e3, {top_x()}, flip);
            ASSERT_NE(NULL_TAG, f);
            EXPECT_NEAR(1000 - row.removed, volume(), 1e-6);
            legs[flip] = chamfer_legs(f);
            const double a = legs[flip].first, b = legs[flip].second;
            EXPECT_NEAR(std::min(row.leg1, row.leg2), std::min(a, b), 1e-6);
            EXPECT_NEAR(std::max(row.leg1, row.leg2), std::max(a, b), 1e-6);
            ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
            ZY_UNDO_delete_mark(mark, nullptr);
            EXPECT_NEAR(1000, volume(), 1e-9);
        }
        // Flip measures the first offset on the other face.
        EXPECT_NEAR(legs[0].first, legs[1].second, 1e-6);
        EXPECT_NEAR(legs[0].second, legs[1].first, 1e-6);
    }
    // Several edges in one chamfer: the top edges along X, each its prism.
    const double p[3] = {0, 0, 10}, q[3] = {10, 0, 10};
    ASSERT_NE(NULL_TAG, chamfer(1, "1", "", "", {top_x(), edge_between(p, q), bottom_x()}));
    EXPECT_NEAR(1000 - 3 * 0.5 * 10, volume(), 1e-6);
}

// The parameter record reads the chamfer's kind and its three expressions.
TEST_F(ChamferTest, ParmsReadTheKindAndTheThreeExpressions) {
    struct Row {
        int kind;
        const char *e1, *e2, *e3;
        const char *want1, *want2, *want3;
    };
    for (const Row& row : {Row{1, "2", "", "", "2", "0", "0"}, Row{2, "1", "3", "", "1", "3", "0"},
                           Row{3, "2", "", "30", "2", "0", "30"}}) {
        SCOPED_TRACE(row.kind);
        const zy_tag_t f = chamfer(row.kind, row.e1, row.e2, row.e3, {top_x()});
        ASSERT_NE(NULL_TAG, f);
        int kind = 0;
        char *o1 = nullptr, *o2 = nullptr, *a = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_chamfer_parms(f, 0, &kind, &o1, &o2, &a));
        EXPECT_EQ(row.kind, kind);
        auto value = [](const char* text) { return std::string(text).substr(std::string(text).find('=') + 1); };
        EXPECT_EQ(row.want1, value(o1));
        EXPECT_EQ(row.want2, value(o2));
        EXPECT_EQ(row.want3, value(a));
        ZY_free(o1);
        ZY_free(o2);
        ZY_free(a);
        zy_list_p_t l = list_of({f});
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        EXPECT_NEAR(1000, volume(), 1e-9);
    }
}

// An edit of the block: the chamfer and trimmed faces keep their tags, the
// chamfer follows the edge to its new place; a blend on an edge of the
// chamfer face follows too.
TEST_F(ChamferTest, FacesKeepTheirTagsAndABlendOnTheChamferFollowsAnEdit) {
    const zy_tag_t f = chamfer(1, "2", "", "", {top_x()});
    ASSERT_NE(NULL_TAG, f);
    const std::vector<zy_tag_t> made = feat_faces(f);
    ASSERT_EQ(1u, made.size());
    std::vector<zy_tag_t> before = faces(body_);
    ASSERT_EQ(7u, before.size());
    // A blend of the edge between the chamfer face and the top.
    zy_tag_t between = NULL_TAG;
    const double p[3] = {0, 8, 10}, q[3] = {10, 8, 10};
    between = edge_between(p, q);
    ASSERT_NE(NULL_TAG, between);
    zy_list_p_t l = list_of({between});
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(s("0.5"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);
    const double with_blend = volume();
    EXPECT_LT(with_blend, 1000 - 20);
    ASSERT_EQ(0, ZY_MODL_edit_exp(s("h=14")));
    ASSERT_EQ(0, ZY_MODL_update());
    // The block grew by 4 in Z: the chamfer and the blend took away what they did.
    EXPECT_NEAR(with_blend + 400, volume(), 1e-6);
    std::vector<zy_tag_t> after = faces(body_);
    for (zy_tag_t face : before)
        EXPECT_NE(after.end(), std::find(after.begin(), after.end(), face)) << "face " << face;
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(made[0], box));
    // It runs from z = 12 up to the blend, which trims its top a little.
    EXPECT_NEAR(12, box[2], 1e-6);
    EXPECT_GT(box[5], 13);
    EXPECT_LT(box[5], 14 + 1e-6);
}

// A deleted object after the first position is skipped; at the first it is
// no edge.  The instance switch: the matching edges of the pattern.
TEST_F(ChamferTest, DeletedEdgesAndTheInstanceSwitch) {
    const zy_tag_t gone = line(3);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    ASSERT_NE(NULL_TAG, chamfer(1, "1", "", "", {top_x(), gone}));
    EXPECT_NEAR(1000 - 0.5 * 10, volume(), 1e-6);
    chamfer(1, "1", "", "", {gone, bottom_x()}, false, 875008);

    // Two cylinders on a plate, a pattern of the first.
    const zy_tag_t plate = block("40", "10", "10", 100, 0, 0);
    const zy_tag_t plate_body = body_of(plate);
    double origin[3] = {105, 5, 10}, up[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, plate_body, origin, s("5"), s("4"), up, &cyl));
    const double xdir[3] = {1, 0, 0}, ydir[3] = {0, 1, 0};
    const char* const sizes[4] = {"2", "20", "1", "10"};
    tag_t set = 0;
    ASSERT_EQ(0, ISET_create_linear(cyl, xdir, ydir, sizes, &set));
    const double plate_volume = volume(plate_body);
    // The top circle of the first cylinder.
    zy_tag_t circle = NULL_TAG;
    for (zy_tag_t e : edges(plate_body)) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(e, box) == 0 && std::fabs(box[2] - 15) < 1e-6 && std::fabs(box[5] - 15) < 1e-6 &&
            box[0] < 110)
            circle = e;
    }
    ASSERT_NE(NULL_TAG, circle);
    const double ring = 0.5 * 0.5 * 0.5 * 2 * M_PI * (2 - 0.5 / 3);  // one chamfered top circle
    for (int instance = 0; instance < 2; ++instance) {
        SCOPED_TRACE(instance);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "row", &mark));
        zy_list_p_t l = list_of({circle});
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_cre_chamfer_with_instance_and_flip_option(1, s("0.5"), s(""), s(""), l, instance, 0, &f));
        ZY_MODL_delete_list(&l);
        EXPECT_NEAR(plate_volume - (instance ? 2 : 1) * ring, volume(plate_body), 1e-3);
        EXPECT_EQ(instance ? 2u : 1u, feat_faces(f).size());
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        ZY_UNDO_delete_mark(mark, nullptr);
    }
    // ZY_MODL_create_chamfer hands the instance switch on.  An edge given
    // twice, and the instance's edge found from it, are inputs once each,
    // the given edge first.
    const std::string circle_name = TOPO_ask_name(circle);
    zy_list_p_t l = list_of({circle, circle});
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_chamfer(1, s("0.5"), s(""), s(""), l, &f));
    ZY_MODL_delete_list(&l);
    EXPECT_NEAR(plate_volume - 2 * ring, volume(plate_body), 1e-3);
    const FEAT_record* made = CM_ask_object_of_eid(f);
    ASSERT_NE(nullptr, made);
    ASSERT_EQ(2u, made->inputs.size());
    EXPECT_EQ(circle_name, made->inputs[0].entity);
    EXPECT_NE(circle_name, made->inputs[1].entity);
}

// Two sets of holes in a plate (three holes in a row, two in the next):
// with the instance switch on, the rims given are the chamfer's first
// inputs, in the order given, and every other rim of their sets follows
// once, however many rims of the same set were given (a rim found from
// another is not searched again).
TEST_F(ChamferTest, TheInstanceSwitchFindsEachSetsRimsOnce) {
    const zy_tag_t plate = body_of(block("40", "20", "5", 0, 40, 0));
    const zy_tag_t top = face_at_z(plate, 5);
    ASSERT_NE(NULL_TAG, top);
    double down[3] = {0, 0, -1};
    for (double y : {45.0, 55.0}) {
        double at[3] = {5, y, 5};
        zy_tag_t hole = NULL_TAG, set = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(at, down, s("2"), s("5"), s("0"), top, NULL_TAG, &hole));
        zy_list_p_t l = list_of({hole});
        ASSERT_EQ(0, ZY_MODL_create_linear_iset(0, s(y < 50 ? "3" : "2"), s("10"), s("1"), s("10"), l, &set));
        ZY_MODL_delete_list(&l);
    }
    // The rims by row (0: three holes, 1: two) and column.
    std::vector<std::vector<zy_tag_t>> rims(2, std::vector<zy_tag_t>(3, NULL_TAG));
    for (zy_tag_t e : edges(plate)) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(e, box) != 0 || std::fabs(box[2] - 5) > 1e-9 || std::fabs(box[5] - 5) > 1e-9 ||
            box[3] - box[0] > 3 || box[4] - box[1] > 3)
            continue;
        const int row = (box[1] + box[4]) / 2 < 50 ? 0 : 1, column = int(std::lround(((box[0] + box[3]) / 2 - 5) / 10));
        ASSERT_TRUE(column >= 0 && column < 3);
        rims[size_t(row)][size_t(column)] = e;
    }
    for (int c = 0; c < 3; ++c) ASSERT_NE(NULL_TAG, rims[0][size_t(c)]);
    ASSERT_NE(NULL_TAG, rims[1][0]);
    ASSERT_NE(NULL_TAG, rims[1][1]);
    const double before = volume(plate);
    const double ring = 0.5 * 0.3 * 0.3 * 2 * M_PI * (1 + 0.3 / 3);  // one chamfered rim
    struct Case {
        std::vector<std::pair<int, int>> given;  // row, column
        size_t inputs;
    } const cases[] = {
        {{{0, 1}}, 3},
        {{{0, 2}, {0, 0}}, 3},
        {{{0, 0}, {0, 1}, {0, 2}}, 3},
        {{{0, 1}, {1, 0}, {0, 0}, {1, 1}}, 5},
        {{{1, 1}, {0, 2}, {1, 1}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first given " << c.given[0].first << "," << c.given[0].second << " of "
                                        << c.given.size());
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "row", &mark));
        std::vector<zy_tag_t> given;
        std::vector<std::string> names;
        for (const auto& [row, column] : c.given) {
            given.push_back(rims[size_t(row)][size_t(column)]);
            const std::string name = TOPO_ask_name(given.back());
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        zy_list_p_t l = list_of(given);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_chamfer(1, s("0.3"), s(""), s(""), l, &f));
        ZY_MODL_delete_list(&l);
        const FEAT_record* made = CM_ask_object_of_eid(f);
        ASSERT_NE(nullptr, made);
        ASSERT_EQ(c.inputs, made->inputs.size());
        std::vector<std::string> entities;
        for (const TRX::FeatureInput& in : made->inputs) entities.push_back(in.entity);
        EXPECT_TRUE(std::equal(names.begin(), names.end(), entities.begin()));
        std::sort(entities.begin(), entities.end());
        EXPECT_EQ(entities.end(), std::adjacent_find(entities.begin(), entities.end()));
        EXPECT_NEAR(before - double(c.inputs) * ring, volume(plate), 1e-6);
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        ZY_UNDO_delete_mark(mark, nullptr);
    }
}

// Undo of the creation, then save and reopen: the chamfer builds again from
// what was stored, its edge read back through its snapshot.
TEST_F(ChamferTest, UndoSaveAndReopen) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_NE(NULL_TAG, chamfer(2, "1", "3", "", {top_x()}, true));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ZY_UNDO_delete_mark(mark, nullptr);
    EXPECT_NEAR(1000, volume(), 1e-9);
    const zy_tag_t edge = top_x();
    const zy_tag_t f = chamfer(2, "1", "3", "", {edge}, true);
    ASSERT_NE(NULL_TAG, f);
    const std::pair<double, double> legs = chamfer_legs(f);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t chamfer_feature = NULL_TAG;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (CHAMFER_is_chamfer(g)) chamfer_feature = CM_ask_eid_of_object(g);
    ASSERT_NE(NULL_TAG, chamfer_feature);
    const FEAT_record* g = CM_ask_object_of_eid(chamfer_feature);
    EXPECT_TRUE(CHAMFER_ask_flip(*g));
    ASSERT_EQ(1u, CHAMFER_ask_edges(*g).size());
    EXPECT_NE(NULL_TAG, CHAMFER_ask_edges(*g)[0]);
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(chamfer_feature, &body));
    EXPECT_NEAR(1000 - 15, volume(body), 1e-6);
    const std::pair<double, double> again = chamfer_legs(chamfer_feature);
    EXPECT_NEAR(legs.first, again.first, 1e-6);
    EXPECT_NEAR(legs.second, again.second, 1e-6);
}

// Bad input: its code, and the model, its features and marks as they were.
TEST_F(ChamferTest, BadInputChangesNothing) {
    const zy_tag_t other = body_of(block("5", "5", "5", 50, 0, 0));
    const double p[3] = {50, 0, 0}, q[3] = {55, 0, 0};
    const zy_tag_t other_edge = edge_between(p, q, other);
    ASSERT_NE(NULL_TAG, other_edge);
    const zy_tag_t face = faces(body_)[0];
    const size_t features = FEAT_ask_features(part_).size();
    marks_ = UNDO_QV_ask_number_of_marks(0);
    struct Row {
        const char* what;
        int want;
        int kind;
        const char *e1, *e2, *e3;
        std::vector<zy_tag_t> edges;
    };
    const std::vector<Row> rows = {
        {"no edge", 875022, 1, "1", "", "", {}},
        {"a face", 875008, 1, "1", "", "", {face}},
        {"a body", 875008, 1, "1", "", "", {body_}},
        {"edges of two bodies", 671256, 1, "1", "", "", {top_x(), other_edge}},
        {"offset 0", 875368, 1, "0", "", "", {top_x()}},
        {"offset below 0", 875368, 1, "-1", "", "", {top_x()}},
        {"second offset 0", 875368, 2, "1", "0", "", {top_x()}},
        {"angle 0", 875368, 3, "1", "", "0", {top_x()}},
        {"angle 90", 875368, 3, "1", "", "90", {top_x()}},
        {"angle above 90", 875368, 3, "1", "", "120", {top_x()}},
        {"an unknown kind", 671259, 4, "1", "1", "1", {top_x()}},
        {"too big to fit", 875367, 1, "12", "", "", {top_x()}},
        {"a text that is no expression", -1, 1, "=)", "", "", {top_x()}},
        {"an empty offset", -1, 1, "", "", "", {top_x()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        zy_list_p_t l = row.edges.empty() ? nullptr : list_of(row.edges);
        zy_tag_t f = 7;
        const int rc = ZY_MODL_create_chamfer(row.kind, s(row.e1), s(row.e2), s(row.e3), l, &f);
        ZY_MODL_delete_list(&l);
        if (row.want < 0)
            EXPECT_NE(0, rc);
        else
            EXPECT_EQ(row.want, rc);
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_NEAR(1000, volume(), 1e-9);
        EXPECT_EQ(features, FEAT_ask_features(part_).size());
        EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    }
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), nullptr, nullptr));
}

// The two creators with the trace wrapper log their call; the one with the
// instance switch is its own implementation and logs nothing.
TEST_F(ChamferTest, OnlyTheTracedCreatorsLogTheirCall) {
    struct Row {
        const char* name;
        std::function<int(zy_list_p_t, zy_tag_t*)> call;
        bool logged;
    };
    const Row rows[] = {
        {"ZY_MODL_create_chamfer", [](zy_list_p_t l, zy_tag_t* f) { return ZY_MODL_create_chamfer(1, s("1"), s(""), s(""), l, f); },
         true},
        {"ZY_MODL_cre_chamfer_with_flip_option",
         [](zy_list_p_t l, zy_tag_t* f) { return ZY_MODL_cre_chamfer_with_flip_option(1, s("1"), s(""), s(""), l, 0, f); },
         true},
        {"ZY_MODL_cre_chamfer_with_instance_and_flip_option",
         [](zy_list_p_t l, zy_tag_t* f) {
             return ZY_MODL_cre_chamfer_with_instance_and_flip_option(1, s("1"), s(""), s(""), l, 0, 0, f);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        zy_list_p_t l = list_of({bottom_x()});
        zy_tag_t f = NULL_TAG;
        const std::string log = zytest::traced([&] { EXPECT_EQ(0, row.call(l, &f)); });
        ZY_MODL_delete_list(&l);
        EXPECT_NE(NULL_TAG, f);
        EXPECT_EQ(row.logged, log.find(std::string("JAM_start_zy_call, ") + row.name) != std::string::npos) << log;
        zy_list_p_t d = list_of({f});
        ASSERT_EQ(0, ZY_MODL_delete_feature(d));
        ZY_MODL_delete_list(&d);
    }
}

// The number of curves in surfaces' parameters the stored form of a body
// holds.
std::string chamfer_test_stored_curves(const std::string& bytes) {
    const size_t at = bytes.find("Curve2ds ");
    return at == std::string::npos ? std::string() : bytes.substr(at, bytes.find('\n', at) - at);
}

bool chamfer_test_same_fates(const std::vector<KN::Fate>& a, const std::vector<KN::Fate>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].modified != b[i].modified || a[i].generated_faces != b[i].generated_faces ||
            a[i].generated_edges != b[i].generated_edges || a[i].deleted != b[i].deleted || a[i].same != b[i].same)
            return false;
    return true;
}

// A set of six holes in a plate: the chamfer of their top rims runs in the
// worker on the body it reads, whose planar faces hold their edges' curves
// in the plane's parameters there (the holes' rims have none stored).  The
// body and history it gives back are those the engine makes in this
// process of the same body read back, with no curve more stored, and the
// input is as it was.
TEST_F(ChamferTest, AChamferMadeInTheWorkerIsTheOneMadeHere) {
    const zy_tag_t plate = body_of(block("30", "20", "5", 0, 40, 0));
    const zy_tag_t top = face_at_z(plate, 5);
    ASSERT_NE(NULL_TAG, top);
    double at[3] = {5, 45, 5}, down[3] = {0, 0, -1};
    zy_tag_t hole = NULL_TAG, set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(at, down, s("2"), s("5"), s("0"), top, NULL_TAG, &hole));
    zy_list_p_t l = list_of({hole});
    ASSERT_EQ(0, ZY_MODL_create_linear_iset(0, s("3"), s("10"), s("2"), s("10"), l, &set));
    ZY_MODL_delete_list(&l);
    const KN::Body shape = FEAT_ask_body_shape(plate);
    const std::string before = KN::write_body(shape);
    const KN::Body copy = KN::read_body(before);  // the body as the worker reads it
    const KN::Topology t = KN::topology(shape);
    std::vector<int> rims;
    for (int e = 0; e < KN::edge_count(t); ++e) {
        const std::vector<int> f = KN::edge_faces(t, e);
        if (f.size() != 2) continue;
        const KN::SurfaceData a = KN::face_surface(t, f[0]), b = KN::face_surface(t, f[1]);
        auto is_top = [](const KN::SurfaceData& x) { return x.kind == KN::surface_plane && std::fabs(x.point[2] - 5) < 1e-9; };
        if ((is_top(a) && b.kind == KN::surface_cylinder) || (is_top(b) && a.kind == KN::surface_cylinder))
            rims.push_back(e);
    }
    ASSERT_EQ(6u, rims.size());
    struct Case {
        KN::ChamferKind kind;
        double d1, d2, angle;
        bool flip;
    } const cases[] = {
        {KN::chamfer_symmetric, 0.3, 0, 0, false},
        {KN::chamfer_two_offsets, 0.3, 0.5, 0, true},
        {KN::chamfer_offset_angle, 0.3, 0, M_PI / 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind);
        const KN::Result worker = KN::chamfer(shape, rims, c.kind, c.d1, c.d2, c.angle, c.flip);
        KN::set_isolation(false);
        KN::Result here;
        try {
            here = KN::chamfer(copy, rims, c.kind, c.d1, c.d2, c.angle, c.flip);
        } catch (...) {
            KN::set_isolation(true);
            throw;
        }
        KN::set_isolation(true);
        // The same faces on the same surfaces (the two processes' results
        // may differ in the sign of a zero).
        const KN::Topology a = KN::topology(here.body), b = KN::topology(worker.body);
        ASSERT_EQ(KN::face_count(a), KN::face_count(b));
        EXPECT_EQ(KN::edge_count(a), KN::edge_count(b));
        EXPECT_EQ(KN::vertex_count(a), KN::vertex_count(b));
        for (int f = 0; f < KN::face_count(a); ++f) {
            const KN::SurfaceData x = KN::face_surface(a, f), y = KN::face_surface(b, f);
            EXPECT_EQ(x.kind, y.kind) << f;
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(x.point[i], y.point[i]) << f;
                EXPECT_EQ(x.direction[i], y.direction[i]) << f;
            }
            EXPECT_EQ(x.r1, y.r1) << f;
        }
        EXPECT_EQ(chamfer_test_stored_curves(KN::write_body(here.body)),
                  chamfer_test_stored_curves(KN::write_body(worker.body)));
        EXPECT_NEAR(KN::volume(here.body), KN::volume(worker.body), 1e-9);
        ASSERT_EQ(1u, worker.inputs.size());
        ASSERT_EQ(1u, here.inputs.size());
        EXPECT_TRUE(chamfer_test_same_fates(here.inputs[0].faces, worker.inputs[0].faces));
        EXPECT_TRUE(chamfer_test_same_fates(here.inputs[0].edges, worker.inputs[0].edges));
        EXPECT_TRUE(chamfer_test_same_fates(here.inputs[0].vertices, worker.inputs[0].vertices));
        EXPECT_EQ(before, KN::write_body(shape));
    }
}

}  // namespace zyt_modl_chamfer_test
