// The grouped replay: a plate of holes with chamfers of some rims between
// them is replayed as one multi-tool cut of the holes and one chamfer of
// the rims, giving the body, the faces and the names of the replay one
// feature at a time; a hole that reaches a chamfer's region keeps the
// order; each chamfer keeps its own faces across edits, deletes and undo;
// a chamfer that fails is named as it is in the ordered replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/update_report.h"
#include "host/kernel/kernel.h"
#include "near.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_chamfer.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_undo.h"

namespace zyt_modl_grouped_replay_test {

namespace {
constexpr double kPi = near::kPi;
constexpr double kThick = 20, kDepth = 10, kLength = 100;

// Holes of diameter 4 and depth 10 along y = 10 and y = 30, every other one
// with its rim chamfered by 0.5.
class GroupedReplayTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate = block("len=100", "w=40", "20");
        body = body_of(plate);
        top = face_nearest(body, 50, 20, kThick);
        ASSERT_NE(NULL_TAG, top);
    }
    void TearDown() override {
        FEAT_set_update_fail_option(FEAT_update_fail_undo);
        FeaturePartTest::TearDown();
    }
    zy_tag_t hole(double x, double y, const std::string& d = "4") {
        double at[3] = {x, y, kThick}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(at, down, const_cast<char*>(d.c_str()), const_cast<char*>("10"),
                                                const_cast<char*>("0"), top, NULL_TAG, &h));
        holes.push_back(h);
        return h;
    }
    // The closed edge of the hole's wall at the plate's top.
    zy_tag_t rim(zy_tag_t h) {
        for (zy_tag_t wall : take_list(feat_faces_list(h))) {
            zy_list_p_t l = nullptr;
            if (ZY_MODL_ask_face_edges(wall, &l) != 0) continue;
            for (zy_tag_t e : take_list(l)) {
                double a[3], b[3];
                int count = 0;
                if (ZY_MODL_ask_edge_verts(e, a, b, &count) == 0 && count == 1 && std::fabs(a[2] - kThick) < 1e-6)
                    return e;
            }
        }
        return NULL_TAG;
    }
    zy_tag_t chamfer(zy_tag_t h, const std::string& size = "0.5") {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_list(&l));
        const zy_tag_t e = rim(h);
        EXPECT_NE(NULL_TAG, e);
        EXPECT_EQ(0, ZY_MODL_put_list_item(l, e));
        zy_tag_t c = NULL_TAG;
        char none[] = "";
        EXPECT_EQ(0, ZY_MODL_create_chamfer(1, const_cast<char*>(size.c_str()), none, none, l, &c));
        ZY_MODL_delete_list(&l);
        chamfers.push_back(c);
        return c;
    }
    // Eight holes, the rims of the second, fourth, ... chamfered after each.
    void grid() {
        for (int i = 0; i < 8; ++i) {
            const zy_tag_t h = hole(10.0 + 20 * (i % 4), i < 4 ? 10 : 30);
            if (i % 2 == 1) chamfer(h);
        }
    }
    zy_list_p_t feat_faces_list(zy_tag_t f) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_feat_faces(f, &l));
        return l;
    }
    std::vector<zy_tag_t> feat_faces(zy_tag_t f) { return take_list(feat_faces_list(f)); }
    FEAT_record* rec(zy_tag_t t) { return CM_ask_object_of_eid(t); }
    double volume() { return KN::volume(FEAT_ask_body_shape(body)); }
    int edit(const std::string& text) { return ZY_MODL_edit_exp(const_cast<char*>(text.c_str())); }
    // The body's face and edge names, sorted: the same names whatever
    // order the features were built in.
    std::vector<std::string> names() {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        EXPECT_NE(nullptr, b);
        if (!b) return {};
        const KN::NameTable n = FEAT_ask_body_names(*b);
        std::vector<std::string> all = n.faces;
        all.insert(all.end(), n.edges.begin(), n.edges.end());
        std::sort(all.begin(), all.end());
        return all;
    }
    // Each feature's faces, by feature.
    std::map<zy_tag_t, std::vector<zy_tag_t>> owned() {
        std::map<zy_tag_t, std::vector<zy_tag_t>> out;
        for (zy_tag_t f : holes) out[f] = feat_faces(f);
        for (zy_tag_t f : chamfers) out[f] = feat_faces(f);
        return out;
    }
    void remove(zy_tag_t f) {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, f));
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
    }
    zy_tag_t plate = NULL_TAG, body = NULL_TAG, top = NULL_TAG;
    std::vector<zy_tag_t> holes, chamfers;
};

// The plate's width edited: every feature is built again, the holes in one
// cut and the rims in one chamfer per step (no chamfer keeps a state of its
// own); the body is the one the creation built feature by feature, wider.
TEST_F(GroupedReplayTest, GroupedUpdateGivesTheBodyAndNamesOfTheOrderedOne) {
    grid();
    const double v = volume();
    const std::vector<std::string> before = names();
    const size_t faces_before = faces(body).size();
    const auto faces_of = owned();
    for (const auto& [f, list] : faces_of) EXPECT_FALSE(list.empty()) << f;
    const long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, edit("w=41"));
    ASSERT_EQ(0, ZY_MODL_update());
    // The block, eight tools, and the chamfers in two operations (those
    // before the last stretch of holes, then the last).
    EXPECT_EQ(builds + 1 + 8 + 2, FEAT_ask_build_count());
    for (zy_tag_t c : chamfers) {
        EXPECT_EQ(TRX::feature_built, rec(c)->status);
        EXPECT_EQ(c == chamfers.back(), rec(c)->cache.has_state) << c;
    }
    EXPECT_NEAR(v + kLength * kThick, volume(), 1e-5);
    EXPECT_EQ(faces_before, faces(body).size());
    EXPECT_EQ(before, names());
    EXPECT_EQ(faces_of, owned());
    EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body)));
    // Nothing changed: nothing built.
    const long again = FEAT_ask_build_count();
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(again, FEAT_ask_build_count());
}

// A hole that reaches the region of a chamfer before it would cut the
// chamfer's face in the ordered replay: the group is not taken, the update
// keeps the order and gives the body the creation built.
TEST_F(GroupedReplayTest, HoleThatReachesAChamferKeepsTheOrder) {
    grid();
    // 4.4 from the chamfered rim's centre: its wall runs 0.1 into the
    // chamfer of 0.5 on a rim of radius 2.
    hole(30 + 4.4, 10);
    hole(90, 20);
    const double v = volume();
    const std::vector<std::string> before = names();
    const auto faces_of = owned();
    ASSERT_EQ(0, edit("w=41"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v + kLength * kThick, volume(), 1e-5);
    EXPECT_EQ(before, names());
    EXPECT_EQ(faces_of, owned());
    // Built in its order: the chamfer before that hole holds its own state.
    EXPECT_TRUE(rec(chamfers[1])->cache.has_state);
}

// Deletes and edits after a grouped update: each chamfer keeps its faces,
// a late edit builds only the last stretch, undo brings the body back.
TEST_F(GroupedReplayTest, ChamfersKeepTheirFacesThroughEditsAndDeletesAfterAGroupedUpdate) {
    grid();
    const double v0 = volume();
    ASSERT_EQ(0, edit("w=41"));
    ASSERT_EQ(0, ZY_MODL_update());
    const double v = volume();
    EXPECT_NEAR(v0 + kLength * kThick, v, 1e-5);
    const auto faces_of = owned();
    // A late hole's diameter: the holes after the last chamfer before it
    // and the last chamfer are built again on the kept base.
    char* dia = nullptr;
    char *depth = nullptr, *tip = nullptr;
    int thru = 0;
    ASSERT_EQ(0, ZY_MODL_ask_simple_hole_parms(holes[6], 1, &dia, &depth, &tip, &thru));
    const std::string name = std::string(dia).substr(0, std::string(dia).find('='));
    ZY_free(dia);
    ZY_free(depth);
    ZY_free(tip);
    long builds = FEAT_ask_build_count();
    ASSERT_EQ(0, edit(name + "=5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(builds + 1 + 1, FEAT_ask_build_count());  // its tool and the last chamfer
    const double wider = kPi * (25.0 - 16.0) / 4 * kDepth;
    EXPECT_NEAR(v - wider, volume(), 1e-5);
    EXPECT_EQ(faces_of, owned());
    ASSERT_EQ(0, edit(name + "=4"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(), 1e-5);
    // A chamfer in the middle deleted: the others keep their faces and the
    // body loses that chamfer's cut alone.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    remove(chamfers[1]);
    ASSERT_EQ(0, ZY_MODL_update());
    const double chamfer_cut = volume() - v;
    // A symmetric chamfer of 0.5 on a rim of radius 2: a ring of triangle
    // 0.5 x 0.5 / 2 at a mean radius of 2 + 0.5 / 3.
    EXPECT_NEAR(0.125 * 2 * kPi * (2 + 0.5 / 3), chamfer_cut, 1e-5);
    for (const auto& [f, list] : faces_of) {
        if (f == chamfers[1]) continue;
        EXPECT_EQ(list, feat_faces(f)) << f;
    }
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(v, volume(), 1e-5);
    EXPECT_EQ(faces_of, owned());
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
    // A chamfer's own size: its setting differs from the others', so it is
    // an operation of its own; its faces stay its own.
    edit_size(chamfers[2], 0.5, 1);
    const double bigger = 0.5 * 2 * kPi * (2 + 1.0 / 3) - 0.125 * 2 * kPi * (2 + 0.5 / 3);
    EXPECT_NEAR(v - bigger, volume(), 1e-5);
    EXPECT_EQ(faces_of, owned());
    EXPECT_TRUE(KN::is_valid(FEAT_ask_body_shape(body)));
}

// A chamfer that cannot be made in the group: the group is replayed in its
// order, which fails that chamfer with its own code and builds the rest.
TEST_F(GroupedReplayTest, ChamferThatFailsInTheGroupIsNamedAsInTheOrderedReplay) {
    grid();
    // A hole far from the others, chamfered last.
    const zy_tag_t far = hole(90, 20);
    const zy_tag_t last = chamfer(far, "big=0.5");
    const double v = volume();
    FEAT_set_update_fail_option(FEAT_update_fail_continue);
    ASSERT_EQ(0, edit("big=12"));  // deeper than the hole: no chamfer
    ASSERT_EQ(0, edit("w=41"));
    EXPECT_NE(0, ZY_MODL_update());
    ASSERT_EQ(1u, FEAT_ask_update_failures(part_).size());
    EXPECT_EQ(rec(last), FEAT_ask_update_failures(part_)[0]);
    for (zy_tag_t f : holes) EXPECT_EQ(TRX::feature_built, rec(f)->status) << f;
    for (zy_tag_t c : chamfers) {
        if (c == last) continue;
        EXPECT_EQ(TRX::feature_built, rec(c)->status) << c;
    }
    // The body as before that chamfer: its cut of 0.5 is not there.
    EXPECT_NEAR(v + kLength * kThick + 0.125 * 2 * kPi * (2 + 0.5 / 3), volume(), 1e-5);
}

}  // namespace
}  // namespace zyt_modl_grouped_replay_test
