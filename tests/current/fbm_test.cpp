// Feature-based machining geometry: recognition of holes, stepped holes,
// bosses and pockets on small bodies, features made anew after an edit,
// criteria (own, override and default values), classification, the
// geometry's other queries, and its refusals of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fbm_support.h"
#include "host/fbm/fbm_geom.h"
#include "host/fbm/recognise.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "zy_mfm.h"
#include "zy_modl_exp.h"
#include "zy_modl_parms.h"

namespace zyt_fbm_test {

namespace {

const char* const kKinds[] = {"HOLE", "STEP_HOLE", "BOSS", "POCKET"};

struct Measure {
    const char* name;
    double value;
};

// --- The recogniser on its own: edge convexity -------------------------------------------

class FbmRecogniseTest : public FbmTest {};

}  // namespace

TEST_F(FbmRecogniseTest, EdgeConvexityOfBlockHoleAndBoss) {
    hole(20, 30, "10", "10");
    boss(70, 30);
    const TOPO_body& b = TOPO_ask_body(body_);
    int convex = 0, concave = 0, smooth = 0;
    for (int e = 0; e < KN::edge_count(b.topology); ++e) {
        const int c = KN::edge_convexity(b.topology, e);
        (c > 0 ? convex : c < 0 ? concave : smooth)++;
    }
    // The block's 12 edges and the hole's rim are convex, so is the boss's
    // top rim; the hole's bottom and the boss's foot are concave.
    EXPECT_EQ(14, convex);
    EXPECT_EQ(2, concave);
    EXPECT_EQ(0, smooth);
}

// --- Recognition ---------------------------------------------------------------------------

TEST_F(FbmTest, RecognisesEachKindOnSmallBodies) {
    struct Row {
        const char* what;
        std::function<void(FbmTest*)> build;
        int counts[4];  // HOLE, STEP_HOLE, BOSS, POCKET
        const char* kind;
        std::vector<Measure> measures;
    };
    const Row rows[] = {
        {"through hole", [](FbmTest* t) { t->hole(30, 30, "10", "30"); }, {1, 0, 0, 0}, "HOLE",
         {{"DIAMETER", 10}, {"DEPTH", 20}}},
        {"blind hole, flat bottom", [](FbmTest* t) { t->hole(30, 30, "10", "12"); }, {1, 0, 0, 0}, "HOLE",
         {{"DIAMETER", 10}, {"DEPTH", 12}}},
        {"counterbore", [](FbmTest* t) { t->counterbore(30, 30); }, {0, 1, 0, 0}, "STEP_HOLE",
         {{"DIAMETER", 16}, {"DEPTH", 20}, {"DIAMETER_1", 16}, {"DEPTH_1", 5}, {"DIAMETER_2", 10}, {"DEPTH_2", 15}}},
        {"boss", [](FbmTest* t) { t->boss(30, 30); }, {0, 0, 1, 0}, "BOSS", {{"DIAMETER", 12}, {"HEIGHT", 8}}},
        {"pocket", [](FbmTest* t) { t->pocket(50, 30); }, {0, 0, 0, 1}, "POCKET", {{"DEPTH", 5}, {"FLOOR_AREA", 600}}},
        {"plain block", [](FbmTest* t) { t->plate(); }, {0, 0, 0, 0}, nullptr, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string(r.what) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        SETUP_create(part_, TRX::SETUP::machining);
        plate_ = body_ = NULL_TAG;
        r.build(this);
        for (int k = 0; k < 4; ++k) {
            const zy_tag_t g = geometry(kKinds[k]);
            const std::vector<ZY_FBM_GEOM_feature_p_t> found = features(g);
            EXPECT_EQ(static_cast<size_t>(r.counts[k]), found.size()) << kKinds[k];
            if (!r.kind || std::strcmp(r.kind, kKinds[k]) != 0 || found.empty()) continue;
            for (const Measure& m : r.measures) EXPECT_NEAR(m.value, crit(g, found[0], m.name), 1e-9) << m.name;
        }
    }
}

}  // namespace zyt_fbm_test
