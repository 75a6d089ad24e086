// Feature-based machining geometry: recognition of holes, stepped holes,
// bosses and pockets on small bodies, features made anew after an edit,
// criteria (own, override and default values), classification, the
// geometry's other queries, and its refusals of bad input.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "host/undo/undo.h"
#include "zy_mfm.h"
#include "zy_obj.h"
#include "zy_modl_exp.h"
#include "zy_modl_parms.h"

namespace zyt_fbm_test {

namespace {

const char* const kKinds[] = {"HOLE", "STEP_HOLE", "BOSS", "POCKET"};

// A criterion of the first feature of one kind.
struct Measure {
    const char* kind;
    const char* name;
    double value;
};

// Small bodies, each built on a new plate, and what each kind finds there.
struct Shape {
    const char* what;
    std::function<void(FbmTest*)> build;
    int counts[4];  // HOLE, STEP_HOLE, BOSS, POCKET
    std::vector<Measure> measures;
};

// --- The recogniser on its own: edge convexity -------------------------------------------

class FbmRecogniseTest : public FbmTest {};

class FbmShapeTest : public FbmTest {
protected:
    void expect_shapes(const std::vector<Shape>& shapes) {
        for (const Shape& r : shapes) {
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
                if (found.empty()) continue;
                for (const Measure& m : r.measures) {
                    if (std::strcmp(m.kind, kKinds[k]) != 0) continue;
                    EXPECT_NEAR(m.value, crit(g, found[0], m.name), 1e-9) << m.kind << " " << m.name;
                }
            }
        }
    }
};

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

TEST_F(FbmShapeTest, RecognisesEachKindOnSmallBodies) {
    expect_shapes({
        {"through hole", [](FbmTest* t) { t->hole(30, 30, "10", "30"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 20}}},
        {"blind hole, flat bottom", [](FbmTest* t) { t->hole(30, 30, "10", "12"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 12}}},
        {"blind hole, conical bottom", [](FbmTest* t) { t->hole(30, 30, "10", "12", "118"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 12}}},
        {"blind hole from below, conical bottom",
         [](FbmTest* t) {
             t->plate();
             double loc[3] = {30, 30, 0}, up[3] = {0, 0, 1};
             zy_tag_t h = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, up, s("8"), s("9"), s("118"), t->plane_face(0, -1), NULL_TAG, &h));
         },
         {1, 0, 0, 0}, {{"HOLE", "DIAMETER", 8}, {"HOLE", "DEPTH", 9}}},
        {"counterbore", [](FbmTest* t) { t->counterbore(30, 30); }, {0, 1, 0, 0},
         {{"STEP_HOLE", "DIAMETER", 16}, {"STEP_HOLE", "DEPTH", 20}, {"STEP_HOLE", "DIAMETER_1", 16},
          {"STEP_HOLE", "DEPTH_1", 5}, {"STEP_HOLE", "DIAMETER_2", 10}, {"STEP_HOLE", "DEPTH_2", 15}}},
        {"boss", [](FbmTest* t) { t->boss(30, 30); }, {0, 0, 1, 0}, {{"BOSS", "DIAMETER", 12}, {"BOSS", "HEIGHT", 8}}},
        {"pocket", [](FbmTest* t) { t->pocket(50, 30); }, {0, 0, 0, 1},
         {{"POCKET", "DEPTH", 5}, {"POCKET", "FLOOR_AREA", 600}}},
        {"plain block", [](FbmTest* t) { t->plate(); }, {0, 0, 0, 0}, {}},
    });
}

// A rounded corner is a part of a turn about its axis: a wall of the pocket
// or pad it rounds, never a hole or a boss; what stands on the floor or on
// the top is still found.
TEST_F(FbmShapeTest, RoundedCornersAreWallsOfTheirPocketOrPad) {
    auto on_face = [](FbmTest* t, double z, double nz) {
        zy_tag_t f = t->plane_face(z, nz);
        EXPECT_NE(NULL_TAG, f) << "no face at " << z;
        return f;
    };
    auto floor_hole = [on_face](FbmTest* t, double z, const char* depth) {
        double loc[3] = {50, 30, z}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("6"), s(depth), s("0"), on_face(t, z, 1), NULL_TAG, &h));
    };
    auto floor_boss = [on_face](FbmTest* t, double z, const char* diameter, const char* height) {
        double loc[3] = {50, 30, z}, up[3] = {0, 0, 1};
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_boss(loc, up, s(diameter), s(height), s("0"), on_face(t, z, 1), &b));
    };
    const double rounded_area = 1100 + 25 * M_PI;  // 40 x 30 less four corners of radius 5
    expect_shapes({
        {"pocket 40x30x6, corner radius 5", [](FbmTest* t) { t->rect_pocket(50, 30, "40", "30", "6", "5"); },
         {0, 0, 0, 1}, {{"POCKET", "DEPTH", 6}, {"POCKET", "FLOOR_AREA", rounded_area}}},
        {"pocket 30x20x5, corner radius 9.5 (nearly round ends)",
         [](FbmTest* t) { t->rect_pocket(50, 30, "30", "20", "5", "9.5"); }, {0, 0, 0, 1}, {{"POCKET", "DEPTH", 5}}},
        {"pocket with a corner radius and a boss on its floor",
         [floor_boss](FbmTest* t) {
             t->rect_pocket(50, 30, "40", "30", "6", "5");
             floor_boss(t, 14, "8", "4");
         },
         {0, 0, 1, 1}, {{"POCKET", "DEPTH", 6}, {"BOSS", "DIAMETER", 8}, {"BOSS", "HEIGHT", 4}}},
        {"pocket with a corner radius and a blind hole in its floor",
         [floor_hole](FbmTest* t) {
             t->rect_pocket(50, 30, "40", "30", "6", "5");
             floor_hole(t, 14, "5");
         },
         {1, 0, 0, 1}, {{"POCKET", "DEPTH", 6}, {"HOLE", "DIAMETER", 6}, {"HOLE", "DEPTH", 5}}},
        {"pocket with a corner radius and a through hole in its floor",
         [floor_hole](FbmTest* t) {
             t->rect_pocket(50, 30, "40", "30", "6", "5");
             floor_hole(t, 14, "30");
         },
         {1, 0, 0, 1}, {{"POCKET", "DEPTH", 6}, {"HOLE", "DEPTH", 14}}},
        {"pad 40x30x8, corner radius 4", [](FbmTest* t) { t->rect_pad(50, 30, "40", "30", "8", "4"); },
         {0, 0, 0, 0}, {}},
        {"pad with a corner radius and a boss on its top",
         [floor_boss](FbmTest* t) {
             t->rect_pad(50, 30, "40", "30", "8", "4");
             floor_boss(t, 28, "10", "5");
         },
         {0, 0, 1, 0}, {{"BOSS", "DIAMETER", 10}, {"BOSS", "HEIGHT", 5}}},
        {"pad with a corner radius and a blind hole in its top",
         [floor_hole](FbmTest* t) {
             t->rect_pad(50, 30, "40", "30", "8", "4");
             floor_hole(t, 28, "12");
         },
         {1, 0, 0, 0}, {{"HOLE", "DEPTH", 12}}},
        {"pocket and pad with corner radii side by side",
         [](FbmTest* t) {
             t->rect_pocket(25, 30, "30", "20", "5", "3");
             t->rect_pad(75, 30, "30", "20", "5", "3");
         },
         {0, 0, 0, 1}, {{"POCKET", "DEPTH", 5}}},
        {"pocket 20x20x6, corner radius 9.999: four corners on four axes",
         [](FbmTest* t) { t->rect_pocket(50, 30, "20", "20", "6", "9.999"); }, {0, 0, 0, 1},
         {{"POCKET", "DEPTH", 6}}},
        {"pocket 20x20x6, corner radius 10: four quarters close a turn about one axis",
         [](FbmTest* t) { t->rect_pocket(50, 30, "20", "20", "6", "10"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 20}, {"HOLE", "DEPTH", 6}}},
        {"cylindrical pocket: a whole turn, a flat-bottomed hole",
         [](FbmTest* t) {
             t->plate();
             double loc[3] = {50, 30, 20}, down[3] = {0, 0, -1};
             zy_tag_t p = NULL_TAG;
             EXPECT_EQ(0, ZY_MODL_create_cyl_pocket(loc, down, s("20"), s("6"), s("0"), s("0"), t->top(), &p));
         },
         {1, 0, 0, 0}, {{"HOLE", "DIAMETER", 20}, {"HOLE", "DEPTH", 6}}},
    });
}

// A countersunk hole's countersink is part of it: the depth runs from the
// face the hole was placed on.
TEST_F(FbmShapeTest, CountersunkHolesReadTheirModelledDepth) {
    expect_shapes({
        {"blind, flat bottom, countersink 20 x 90",
         [](FbmTest* t) { t->countersink(30, 30, true, "12", "20", "90"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 12}}},
        {"blind, conical bottom, countersink 20 x 90",
         [](FbmTest* t) { t->countersink(30, 30, true, "12", "20", "90", "118"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 12}}},
        {"blind, countersink 16 x 60",
         [](FbmTest* t) { t->countersink(30, 30, true, "12", "16", "60"); }, {1, 0, 0, 0},
         {{"HOLE", "DEPTH", 12}}},
        {"through a 20 mm plate, countersink 20 x 90",
         [](FbmTest* t) { t->countersink(30, 30, true, "30", "20", "90"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 20}}},
        {"blind from below, countersink 16 x 90",
         [](FbmTest* t) { t->countersink(30, 30, false, "9", "16", "90"); }, {1, 0, 0, 0},
         {{"HOLE", "DIAMETER", 10}, {"HOLE", "DEPTH", 9}}},
    });
}

// The countersink is one of the hole's faces, and the hole starts on the
// face it was placed on.
TEST_F(FbmRecogniseTest, CountersinkIsOneOfTheHolesFacesAndItsEntry) {
    struct Row {
        const char* what;
        double z, dz;
        const char* depth;
        const char* tip;
        size_t faces;  // cylinder, countersink, and a bottom when blind
        const char* bottom;
    } rows[] = {
        {"blind from the top", 20, -1, "12", "0", 3, "FLAT"},
        {"blind from the top, conical bottom", 20, -1, "12", "118", 3, "CONICAL"},
        {"through from the top", 20, -1, "30", "0", 2, "THROUGH"},
        {"blind from below", 0, 1, "9", "0", 3, "FLAT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string(r.what) + ".prt").c_str(), ZY_PART_METRIC, &part_));
        plate_ = body_ = NULL_TAG;
        countersink(30, 30, r.dz < 0, r.depth, "20", "90", r.tip);
        const std::vector<FBM::Found> found = FBM::recognise(TOPO_ask_body(body_).topology);
        ASSERT_EQ(1u, found.size());
        const FBM::Found& h = found[0];
        EXPECT_EQ(FBM::kind_hole, h.kind);
        EXPECT_EQ(r.faces, h.faces.size());
        EXPECT_EQ(r.bottom, h.bottom);
        EXPECT_NEAR(r.z, h.point[2], 1e-9);
        EXPECT_NEAR(r.dz, h.direction[2], 1e-9);
        const TOPO_body& b = TOPO_ask_body(body_);
        EXPECT_EQ(KN::surface_cylinder, KN::face_surface(b.topology, h.faces[0]).kind);
        int cones = 0;
        for (int f : h.faces) cones += KN::face_surface(b.topology, f).kind == KN::surface_cone;
        EXPECT_EQ(std::strcmp(r.bottom, "CONICAL") == 0 ? 2 : 1, cones);
    }
}

// A program that classifies from the list of available criteria sees every
// criterion a kind's features answer (a stepped hole's per-step ones
// excepted: they depend on the hole).
TEST_F(FbmTest, AvailableCriteriaAreEveryCriterionTheKindAnswers) {
    hole(15, 30, "10", "12");
    counterbore(35, 30);
    boss(55, 30);
    rect_pocket(80, 30, "20", "20", "5", "3");
    auto names = [](int n, char** texts) {
        std::vector<std::string> out(texts, texts + (n > 0 ? n : 0));
        ZY_free_string_array(n, texts);
        return out;
    };
    for (const char* kind : kKinds) {
        SCOPED_TRACE(kind);
        const zy_tag_t g = geometry(kind);
        const std::vector<ZY_FBM_GEOM_feature_p_t> found = features(g);
        ASSERT_EQ(1u, found.size());
        int n = 0;
        char** texts = nullptr;
        ASSERT_EQ(0, ZY_FBM_GEOM_ask_available_criteria(g, &n, &texts));
        const std::vector<std::string> available = names(n, texts);
        ASSERT_EQ(0, ZY_MFM_ask_attributes(found[0], &n, &texts));
        std::vector<std::string> answered = names(n, texts);
        if (std::strcmp(kind, "STEP_HOLE") == 0)
            answered.erase(std::remove_if(answered.begin(), answered.end(),
                                          [](const std::string& a) {
                                              return a.rfind("DIAMETER_", 0) == 0 || a.rfind("DEPTH_", 0) == 0;
                                          }),
                           answered.end());
        EXPECT_EQ(answered, available);
        for (const std::string& a : available) {
            ZY_FBM_GEOM_crit_type_t t = ZY_FBM_GEOM_CRIT_TYPE_NONE;
            EXPECT_EQ(0, ZY_FBM_GEOM_ask_type_of_criterion(g, a.c_str(), &t));
            EXPECT_NE(ZY_FBM_GEOM_CRIT_TYPE_NONE, t) << a;
        }
    }
}

TEST_F(FbmTest, EditedHoleGivesNewValueWhenFeaturesAreMadeAnew) {
    hole(30, 30, "hd=10", "12");
    const zy_tag_t g = geometry("HOLE");
    ASSERT_EQ(1u, features(g).size());
    ZY_FBM_GEOM_feature_p_t before = features(g)[0];
    EXPECT_NEAR(10, crit(g, before, "DIAMETER"), 1e-9);
    ASSERT_EQ(0, ZY_MODL_edit_exp("hd=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    // The feature kept from before still reads what it was made with.
    EXPECT_NEAR(10, crit(g, before, "DIAMETER"), 1e-9);
    ASSERT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, "HOLE"));
    const std::vector<ZY_FBM_GEOM_feature_p_t> after = features(g);
    ASSERT_EQ(1u, after.size());
    EXPECT_NEAR(12, crit(g, after[0], "DIAMETER"), 1e-9);
    // The old feature is gone: its handle is refused, never read.
    double v = -1;
    EXPECT_EQ(1345006, ZY_FBM_GEOM_ask_double_of_criteria(g, before, "DIAMETER", &v));
}

TEST_F(FbmTest, StepHoleAndThroughHoleCriteriaOfEachKind) {
    counterbore(30, 30);
    const zy_tag_t g = geometry("STEP_HOLE");
    ASSERT_EQ(1u, features(g).size());
    ZY_FBM_GEOM_feature_p_t f = features(g)[0];
    struct Row {
        const char* name;
        ZY_FBM_GEOM_crit_type_t type;
    } rows[] = {{"DIAMETER", ZY_FBM_GEOM_CRIT_TYPE_DOUBLE},  {"STEPS", ZY_FBM_GEOM_CRIT_TYPE_INT},
                {"THROUGH", ZY_FBM_GEOM_CRIT_TYPE_LOGICAL},  {"BOTTOM", ZY_FBM_GEOM_CRIT_TYPE_STRING},
                {"TOLERANCE", ZY_FBM_GEOM_CRIT_TYPE_DOUBLE}, {"NO_SUCH", ZY_FBM_GEOM_CRIT_TYPE_NONE}};
    for (const Row& r : rows) {
        ZY_FBM_GEOM_crit_type_t t = ZY_FBM_GEOM_CRIT_TYPE_STRING;
        EXPECT_EQ(0, ZY_FBM_GEOM_ask_type_of_criterion(g, r.name, &t));
        EXPECT_EQ(r.type, t) << r.name;
    }
    int steps = 0;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_integer_of_criteria(g, f, "STEPS", &steps));
    EXPECT_EQ(2, steps);
    bool through = false;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_logical_of_criteria(g, f, "THROUGH", &through));
    EXPECT_TRUE(through);
    char* bottom = nullptr;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_string_of_criteria(g, f, "BOTTOM", &bottom));
    EXPECT_STREQ("THROUGH", bottom);
    ZY_free(bottom);
    // A criterion read through a reader of another kind: the cleared value.
    int wrong = 7;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_integer_of_criteria(g, f, "BOTTOM", &wrong));
    EXPECT_EQ(0, wrong);
    char* none = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_string_of_criteria(g, f, "NO_SUCH", &none));
    EXPECT_EQ(nullptr, none);
}

TEST_F(FbmTest, CriterionReadsOverrideThenOwnThenDefault) {
    hole(30, 30, "10", "12");
    const zy_tag_t g = geometry("HOLE");
    ZY_FBM_GEOM_feature_p_t f = features(g)[0];
    struct Row {
        const char* what;
        const char* name;
        std::function<void()> change;
        double want;
    } rows[] = {
        {"own value", "DEPTH", [] {}, 12},
        {"override", "DEPTH", [&] { ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(f, "DEPTH", 15)); }, 15},
        {"default only", "TOLERANCE", [] {}, 0.03},
        {"override of a default", "TOLERANCE",
         [&] { ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(f, "TOLERANCE", 0.01)); }, 0.01},
    };
    for (const Row& r : rows) {
        r.change();
        EXPECT_NEAR(r.want, crit(g, f, r.name), 1e-12) << r.what;
    }
    // The feature's own value stays beside the override.
    double own = 0, in_effect = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(f, "DEPTH", &own, &in_effect));
    EXPECT_NEAR(12, own, 1e-9);
    EXPECT_NEAR(15, in_effect, 1e-9);
}

// --- Classification -----------------------------------------------------------------------------

class FbmPlateTest : public FbmTest {
protected:
    // Three holes of 10, one of 12 and a counterbore.
    void SetUp() override {
        FbmTest::SetUp();
        hole(15, 20, "10", "30");
        hole(30, 20, "10", "30");
        hole(45, 20, "10", "30");
        hole(60, 20, "12", "30");
        counterbore(80, 40);
    }
};

TEST_F(FbmPlateTest, ClassifiesByDiameterIntoSets) {
    const zy_tag_t g = geometry("HOLE");
    ASSERT_EQ(4u, features(g).size());
    int reps = 0;
    ZY_FBM_GEOM_feature_p_t* rep = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_representative_features(g, &reps, &rep));
    EXPECT_EQ(2, reps);
    ZY_free(rep);

    char* names[] = {s("DIAMETER")};
    int sets = 0;
    ZY_FBM_GEOM_classified_crit_t c = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_classify_by_criteria(g, 1, names, &sets, &c));
    ASSERT_EQ(2, sets);
    ASSERT_NE(nullptr, c);
    // Classification leaves the geometry's criteria empty.
    int used = -1;
    char** used_names = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_used_criteria(g, &used, &used_names));
    EXPECT_EQ(0, used);
    // Set values, and the sets out of range: 0 and count + 1.
    struct Row {
        int set;
        double want;
    } rows[] = {{1, 10}, {2, 12}, {0, 0}, {3, 0}};
    for (const Row& r : rows) {
        double d = -1;
        EXPECT_EQ(0, ZY_FBM_GEOM_ask_double_value_of_classified_crit(g, "DIAMETER", c, r.set, &d)) << r.set;
        EXPECT_EQ(r.want, d) << r.set;
    }
    // A reader of another kind reads nothing.
    int as_int = 5;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_int_value_of_classified_crit(g, "DIAMETER", c, 1, &as_int));
    EXPECT_EQ(0, as_int);
    // Out-of-range sets change nothing.
    for (int set : {0, 3, -1}) {
        EXPECT_EQ(0, ZY_FBM_GEOM_set_classified_features(g, c, set));
        EXPECT_EQ(4u, features(g).size()) << set;
    }
    // The second set becomes the geometry's features, with its criteria.
    ASSERT_EQ(0, ZY_FBM_GEOM_set_classified_features(g, c, 2));
    ASSERT_EQ(1u, features(g).size());
    EXPECT_NEAR(12, crit(g, features(g)[0], "DIAMETER"), 1e-9);
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_used_criteria(g, &used, &used_names));
    ASSERT_EQ(1, used);
    EXPECT_STREQ("DIAMETER", used_names[0]);
    ZY_free_string_array(used, used_names);
    ASSERT_EQ(0, ZY_FBM_GEOM_free_classified_set_list(g, c));
    EXPECT_EQ(0, FBM_ask_live_supergroups());
    // A freed classification is refused, never read.
    double d = -1;
    EXPECT_EQ(1345006, ZY_FBM_GEOM_ask_double_value_of_classified_crit(g, "DIAMETER", c, 1, &d));
    EXPECT_EQ(1345006, ZY_FBM_GEOM_set_classified_features(g, c, 1));
    EXPECT_EQ(1345006, ZY_FBM_GEOM_free_classified_set_list(g, c));
}

TEST_F(FbmPlateTest, ClassifiesWithoutCriteriaIntoOneSetAndByTwoCriteria) {
    const zy_tag_t g = geometry("HOLE");
    int sets = -1;
    ZY_FBM_GEOM_classified_crit_t c = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_classify_by_criteria(g, 0, nullptr, &sets, &c));
    EXPECT_EQ(1, sets);
    ASSERT_EQ(0, ZY_FBM_GEOM_free_classified_set_list(g, c));
    // Diameters within 1e-9 are one value; an override splits a set.
    ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(features(g)[0], "DEPTH", 5));
    char* names[] = {s("DIAMETER"), s("DEPTH")};
    ASSERT_EQ(0, ZY_FBM_GEOM_classify_by_criteria(g, 2, names, &sets, &c));
    EXPECT_EQ(3, sets);
    double depth = 0;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_double_value_of_classified_crit(g, "DEPTH", c, 1, &depth));
    EXPECT_NEAR(5, depth, 1e-12);
    ASSERT_EQ(0, ZY_FBM_GEOM_free_classified_set_list(g, c));
}

// Equal holes are made with one list of criteria: an override on one
// changes that one only, the representatives and sets see it, and undo
// takes it back on that one alone.
TEST_F(FbmPlateTest, OverrideOfOneEqualHoleLeavesTheOthers) {
    const zy_tag_t g = geometry("HOLE");
    const std::vector<ZY_FBM_GEOM_feature_p_t> f = features(g);
    ASSERT_EQ(4u, f.size());
    const double depth = crit(g, f[0], "DEPTH");
    ASSERT_GT(depth, 7);
    int error = 0;
    const int mark = UNDO_QV_set_mark(0, "override", &error);
    ASSERT_EQ(0, error);
    ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(f[1], "DEPTH", 7));
    const double overridden[] = {depth, 7, depth, depth};
    for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(overridden[i], crit(g, f[i], "DEPTH"), 1e-9) << i;
    char* names[] = {s("DEPTH")};
    int sets = 0;
    ZY_FBM_GEOM_classified_crit_t c = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_classify_by_criteria(g, 1, names, &sets, &c));
    EXPECT_EQ(2, sets);
    ASSERT_EQ(0, ZY_FBM_GEOM_free_classified_set_list(g, c));
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, "override"));
    for (size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(depth, crit(g, f[i], "DEPTH"), 1e-9) << i << ", undone";
    double own = 0, value = 0;
    ASSERT_EQ(0, ZY_MFM_ask_double_value_of_attribute(f[1], "DEPTH", &own, &value));
    EXPECT_NEAR(depth, value, 1e-9);
    UNDO_QV_delete_all_marks();
}

// --- The geometry's other queries ----------------------------------------------------------------

TEST_F(FbmPlateTest, NamesEntitiesAndAccessibilityVectors) {
    const zy_tag_t g = geometry("HOLE");
    // A feature name of 99 characters comes back whole.
    const std::string long_name(99, 'N');
    ASSERT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, long_name.c_str()));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_feature_name(g, &name));
    EXPECT_EQ(long_name, name);
    ZY_free(name);
    EXPECT_TRUE(features(g).empty());
    int n = -1;
    ZY_FBM_GEOM_feature_p_t* none = reinterpret_cast<ZY_FBM_GEOM_feature_p_t*>(0x1);
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_features(g, &n, &none));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, none);

    char** kinds = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_list_of_feature_names(g, &n, &kinds));
    ASSERT_EQ(4, n);
    EXPECT_STREQ("HOLE", kinds[0]);
    EXPECT_STREQ("POCKET", kinds[3]);
    ZY_free_string_array(n, kinds);

    ASSERT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, "HOLE"));
    ZY_FBM_GEOM_feature_p_t f = features(g)[0];
    zy_tag_t* entities = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_feature_entities(g, f, &n, &entities));
    ASSERT_EQ(1, n);  // a through hole: its wall
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(entities[0], &type, &subtype));
    EXPECT_EQ(70, type);
    EXPECT_EQ(2, subtype);
    ZY_free(entities);

    int32_t* got = reinterpret_cast<int32_t*>(0x1);
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_accessibility_vectors(g, f, &n, &got));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, got);
    const int32_t vectors[] = {3, -1, 7};
    ASSERT_EQ(0, ZY_FBM_GEOM_set_accessibility_vectors(g, f, 3, vectors));
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_accessibility_vectors(g, f, &n, &got));
    ASSERT_EQ(3, n);
    EXPECT_EQ(std::vector<int32_t>(vectors, vectors + 3), std::vector<int32_t>(got, got + 3));
    ZY_free(got);
    ASSERT_EQ(0, ZY_FBM_GEOM_remove_accessibility_vectors(g, f));
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_accessibility_vectors(g, f, &n, &got));
    EXPECT_EQ(0, n);

    // Removing a feature takes it out of the geometry; it lives on.
    ASSERT_EQ(0, ZY_FBM_GEOM_remove_feature(g, f));
    EXPECT_EQ(3u, features(g).size());
    char* type_name = nullptr;
    ASSERT_EQ(0, ZY_MFM_ask_feature_type(f, &type_name));
    EXPECT_STREQ("HOLE", type_name);
    ZY_free(type_name);

    char** available = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_available_criteria(g, &n, &available));
    std::vector<std::string> list(available, available + n);
    ZY_free_string_array(n, available);
    EXPECT_EQ((std::vector<std::string>{"DIAMETER", "DEPTH", "THROUGH", "BOTTOM", "STEPS", "TOLERANCE", "FINISH"}),
              list);
}

TEST_F(FbmPlateTest, GeometryAndSetsAreKeptInThePartFile) {
    zy_tag_t g = geometry("HOLE");
    const int32_t vectors[] = {1, 2};
    ASSERT_EQ(0, ZY_FBM_GEOM_set_accessibility_vectors(g, features(g)[1], 2, vectors));
    ASSERT_EQ(0, ZY_MFM_set_double_value_of_attribute(features(g)[1], "DEPTH", 9));
    ASSERT_NE(NULL_TAG, reopen());
    // The geometry is found again by its class.
    g = NULL_TAG;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::FBM_geom>(TAG_ask_pointer_of_tag(t)) && !OM_cast<TRX::PARAM>(TAG_ask_pointer_of_tag(t))->is_template)
            g = t;
    ASSERT_NE(NULL_TAG, g);
    char* name = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_feature_name(g, &name));
    EXPECT_STREQ("HOLE", name);
    ZY_free(name);
    const std::vector<ZY_FBM_GEOM_feature_p_t> list = features(g);
    ASSERT_EQ(4u, list.size());
    EXPECT_NEAR(9, crit(g, list[1], "DEPTH"), 1e-12);
    int n = 0;
    int32_t* got = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_accessibility_vectors(g, list[1], &n, &got));
    ASSERT_EQ(2, n);
    EXPECT_EQ(2, got[1]);
    ZY_free(got);
    zy_tag_t* entities = nullptr;
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_feature_entities(g, list[0], &n, &entities));
    EXPECT_EQ(1, n);
    ZY_free(entities);
}

// --- Refusals ------------------------------------------------------------------------------------

TEST_F(FbmTest, RefusesBadGeometriesHandlesAndArguments) {
    hole(30, 30, "10", "30");
    const zy_tag_t g = geometry("HOLE");
    ZY_FBM_GEOM_feature_p_t f = features(g)[0];
    const zy_tag_t other = plate_;  // a feature, not a geometry
    int local = 0;
    void* foreign = &local;
    int n = 0;
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    double d = 0;
    char* text = nullptr;
    zy_tag_t made = NULL_TAG;
    struct Row {
        const char* what;
        int want;
        std::function<int()> call;
    } rows[] = {
        {"null geometry", 1345000, [&] { return ZY_FBM_GEOM_ask_features(NULL_TAG, &n, &list); }},
        {"empty type name", 1345000, [&] { return ZY_FBM_GEOM_create("", "FEATURE_GEOMETRY", NULL_TAG, &made); }},
        {"null subtype name", 1345000, [&] { return ZY_FBM_GEOM_create("hole_making", nullptr, NULL_TAG, &made); }},
        {"unknown template", 1345003, [&] { return ZY_FBM_GEOM_create("hole_making", "NONE", NULL_TAG, &made); }},
        {"not a tag", 1345006, [&] { return ZY_FBM_GEOM_ask_features(0x7ffffff0u, &n, &list); }},
        {"another object", 1345007, [&] { return ZY_FBM_GEOM_ask_features(other, &n, &list); }},
        {"null feature", 1345000, [&] { return ZY_FBM_GEOM_ask_accessibility_vectors(g, nullptr, &n, nullptr); }},
        {"foreign feature", 1345006, [&] { return ZY_FBM_GEOM_ask_double_of_criteria(g, foreign, "DIAMETER", &d); }},
        {"foreign feature removed", 1345006, [&] { return ZY_FBM_GEOM_remove_feature(g, foreign); }},
        {"foreign classification", 1345006,
         [&] { return ZY_FBM_GEOM_ask_double_value_of_classified_crit(g, "DIAMETER", foreign, 1, &d); }},
        {"null name", 1345000, [&] { return ZY_FBM_GEOM_set_feature_name(g, nullptr); }},
        {"null criterion", 1345000, [&] { return ZY_FBM_GEOM_ask_string_of_criteria(g, f, nullptr, &text); }},
    };
    const size_t objects = OM_ask_part_objects(part_).size();
    for (const Row& r : rows) EXPECT_EQ(r.want, r.call()) << r.what;
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    EXPECT_EQ(NULL_TAG, made);
    // Only the tag test: the type of a criterion of another object is none.
    ZY_FBM_GEOM_crit_type_t t = ZY_FBM_GEOM_CRIT_TYPE_INT;
    EXPECT_EQ(0, ZY_FBM_GEOM_ask_type_of_criterion(other, "DIAMETER", &t));
    EXPECT_EQ(ZY_FBM_GEOM_CRIT_TYPE_NONE, t);
}

TEST_F(FbmTest, PrologueChecksComeFirst) {
    const zy_tag_t g = geometry("HOLE");
    int n = 0;
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    CAM_session_exit();
    EXPECT_EQ(1345004, ZY_FBM_GEOM_ask_features(g, &n, &list));
    CAM_session_enter();
    ASSERT_EQ(0, ZY_PART_close_all());
    EXPECT_EQ(641050, ZY_FBM_GEOM_ask_features(g, &n, &list));
    zy_tag_t part = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inspection.prt").c_str(), ZY_PART_METRIC, &part));
    EXPECT_EQ(1345023, ZY_FBM_GEOM_ask_features(g, &n, &list));
    SETUP_create(part, TRX::SETUP::inspection);
    EXPECT_EQ(1345070, ZY_FBM_GEOM_ask_features(g, &n, &list));
    EXPECT_EQ(1345070, ZY_MFM_clean_selected_fea_list());
}

}  // namespace zyt_fbm_test
