// Where features stand and instance sets: direction and location of
// primitives, form features and instances, sign and boolean, instance
// lists, masters and sets, clocking, datum axes, save, reopen and undo,
// and the refusals of bad input.
#include <gtest/gtest.h>

#include <set>

#include <cmath>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/topo/topo.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_feat_placement_test {

namespace {

constexpr double kPi = near::kPi;
constexpr double kHole = kPi * 25 * 10;  // a hole of diameter 10, depth 10

void expect_vec(const double want[3], const double got[3], const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(want[i], got[i], 1e-9) << what << " [" << i << "]";
}

class PlacementTest : public FormPlateTest {
protected:
    zy_tag_t plane_face(zy_tag_t body, double z, double nz) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (std::fabs(d[2] * norm - nz) < 1e-9 && std::fabs(box[2] - z) < 1e-9 && std::fabs(box[5] - z) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    // A hole of diameter 10 and depth 10 into the plate's top at (x, 30).
    zy_tag_t hole(double x) {
        double loc[3] = {x, 30, 20};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("10"), s("10"), s("0"), plane_face(body_, 20, 1),
                                                NULL_TAG, &h));
        return h;
    }
    // A linear set of `master`: n along X, 30 apart.
    zy_tag_t linear_set(zy_tag_t master, const char* n, const char* offset = "30") {
        const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
        unsigned set = 0;
        EXPECT_EQ(0, HOST_TEST_create_linear_iset(master, x, y, n, offset, "1", "10", &set));
        return set;
    }
    std::vector<zy_tag_t> instances(zy_tag_t set, int want_rc = 0) {
        zy_list_p_t list = nullptr;
        EXPECT_EQ(want_rc, ZY_MODL_ask_instance(set, &list));
        return take_list(list);
    }
    void location(zy_tag_t f, double x, double y, double z, const char* what) {
        double want[3] = {x, y, z}, got[3] = {-1, -1, -1};
        ASSERT_EQ(0, ZY_MODL_ask_feat_location(f, got)) << what;
        expect_vec(want, got, what);
    }
};

}  // namespace

// --- Direction and location ------------------------------------------------------------

TEST_F(PlacementTest, CylinderReportsItsPointAndAxis) {
    double origin[3] = {10, 20, 0}, axis[3] = {0, 0, 1};
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, s("30"), s("8"), axis, &cyl));
    location(cyl, 10, 20, 0, "cylinder");
    double d1[3] = {9, 9, 9}, d2[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_MODL_ask_feat_direction(cyl, d1, d2));
    expect_vec(axis, d1, "axis");
    // Either output may be left out; neither is then written.
    double only[3] = {9, 9, 9};
    EXPECT_EQ(0, ZY_MODL_ask_feat_direction(cyl, nullptr, only));
    EXPECT_EQ(0, ZY_MODL_ask_feat_direction(cyl, nullptr, nullptr));
    // A block: its corner, X and Y.
    double x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    ASSERT_EQ(0, ZY_MODL_ask_feat_direction(plate_, d1, d2));
    expect_vec(x, d1, "block X");
    expect_vec(y, d2, "block Y");
    location(plate_, 0, 0, 0, "block corner");
}

TEST_F(PlacementTest, HoleReportsItsLocationAndDirection) {
    const zy_tag_t h = hole(20);
    location(h, 20, 30, 20, "hole");
    double d1[3], d2[3];
    ASSERT_EQ(0, ZY_MODL_ask_feat_direction(h, d1, d2));
    expect_vec(down_, d1, "hole direction");
}

TEST_F(PlacementTest, InstanceIsItsMasterMovedAndAddsItsVolume) {
    const zy_tag_t h = hole(20);
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
    const zy_tag_t set = linear_set(h, "2");
    ASSERT_NE(NULL_TAG, set);
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);
    const std::vector<zy_tag_t> list = instances(set);
    ASSERT_EQ(2u, list.size());
    location(list[0], 20, 30, 20, "leading member");
    location(list[1], 50, 30, 20, "moved instance");
    location(set, 20, 30, 20, "linear set: its first instance");
    double d1[3], d2[3], x[3] = {1, 0, 0};
    ASSERT_EQ(0, ZY_MODL_ask_feat_direction(list[1], d1, d2));
    expect_vec(down_, d1, "instance direction");
    expect_vec(x, d2, "instance X");
    // Set, master and instance relations.
    zy_tag_t master = NULL_TAG, owner = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_master(list[1], &master));
    EXPECT_EQ(h, master);
    ASSERT_EQ(0, ZY_MODL_ask_instance_iset(list[1], &owner));
    EXPECT_EQ(set, owner);
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_type(list[1], &type));
    EXPECT_STREQ("INSTANCE", type);
    ZY_free(type);
}

TEST_F(PlacementTest, InstancesAnswerWithTheirMastersParameters) {
    // A hole whose diameter is a formula (constants have no descriptor).
    double loc[3] = {20, 30, 20};
    zy_tag_t h = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("2*5"), s("10"), s("0"), plane_face(body_, 20, 1),
                                            NULL_TAG, &h));
    const zy_tag_t set = linear_set(h, "2");
    const std::vector<zy_tag_t> list = instances(set);
    ASSERT_EQ(2u, list.size());
    auto descriptors = [](zy_tag_t f) {
        int n = -1;
        char** texts = nullptr;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exp_desc_of_feat(f, &n, &texts, &exps));
        std::vector<std::pair<std::string, zy_tag_t>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(texts[i], exps[i]);
        for (int i = 0; i < n; ++i) ZY_free(texts[i]);
        ZY_free(texts);
        ZY_free(exps);
        return out;
    };
    // The leading member (at 0, 0) lists its set's initial master's.
    const auto of_master = descriptors(h);
    ASSERT_FALSE(of_master.empty());
    EXPECT_EQ(of_master, descriptors(list[0]));

    // Once the set is deleted, an instance's parameter texts are its master's.
    auto diameter = [](zy_tag_t f, int want) {
        char *d = nullptr, *depth = nullptr, *tip = nullptr;
        int thru = -1;
        EXPECT_EQ(want, ZY_MODL_ask_simple_hole_parms(f, 0, &d, &depth, &tip, &thru));
        std::string out = d ? d : "";
        ZY_free(d);
        ZY_free(depth);
        ZY_free(tip);
        return out;
    };
    const std::string master_diameter = diameter(h, 0);
    ASSERT_FALSE(master_diameter.empty());
    EXPECT_EQ("", diameter(list[1], 875004)) << "an instance of a live set carries no hole record";
    ASSERT_TRUE(HOST_TEST_set_iset_deleted(set, true));
    EXPECT_EQ(master_diameter, diameter(list[1], 0));
}

TEST_F(PlacementTest, InstancesOfAMasterAndTheirMatchingFaces) {
    const zy_tag_t h = hole(20);
    const std::vector<zy_tag_t> list = instances(linear_set(h, "3"));
    ASSERT_EQ(3u, list.size());
    zy_tag_t* all = nullptr;
    int n = -1;
    ASSERT_EQ(0, ZY_MODL_ask_instances_of_feature(h, &all, &n));
    std::vector<zy_tag_t> got(all, all + n);
    ZY_free(all);
    EXPECT_EQ(std::set<zy_tag_t>(list.begin(), list.end()), std::set<zy_tag_t>(got.begin(), got.end()));

    // The hole's wall (the master's: its leading member builds nothing of
    // its own), and the wall of each instance matching it: each its own
    // instance's, where that instance stands; the leading member's is the
    // master's own.
    auto wall_x = [](zy_tag_t face) {
        int type = 0, norm = 0;
        double p[3] = {}, d[3], box[6], r, rd;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, p, d, box, &r, &rd, &norm));
        EXPECT_EQ(16, type);
        return p[0];
    };
    zy_tag_t wall = NULL_TAG;
    for (zy_tag_t f : TOPO_ask_feature_faces(h)) {
        int type = 0, norm = 0;
        double p[3], d[3], box[6], r, rd;
        if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 16) wall = f;
    }
    ASSERT_NE(NULL_TAG, wall);
    std::vector<zy_tag_t> walls;
    for (size_t i = 0; i < list.size(); ++i) {
        zy_tag_t m = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_ask_matching_face_in_instance(wall, list[i], &m));
        ASSERT_NE(NULL_TAG, m) << "instance " << i;
        walls.push_back(m);
    }
    EXPECT_EQ(wall, walls[0]);
    for (size_t i = 0; i < walls.size(); ++i) EXPECT_NEAR(20 + 30.0 * i, wall_x(walls[i]), 1e-9) << "instance " << i;
    // After an update each held face still answers for its own instance.
    ASSERT_EQ(0, ZY_MODL_update());
    for (size_t i = 0; i < walls.size(); ++i) EXPECT_NEAR(20 + 30.0 * i, wall_x(walls[i]), 1e-9) << "after update " << i;
    zy_tag_t none = 5;
    ASSERT_EQ(0, ZY_MODL_ask_matching_face_in_instance(wall, h, &none));
    EXPECT_EQ(NULL_TAG, none) << "the master is no instance";
}

TEST_F(PlacementTest, CircularSetTurnsItsInstances) {
    const zy_tag_t h = hole(30);
    const double point[3] = {50, 30, 0}, axis[3] = {0, 0, 1};
    unsigned set = 0;
    ASSERT_EQ(0, HOST_TEST_create_circular_iset(h, point, axis, "0", "4", "90", &set));
    const std::vector<zy_tag_t> list = instances(set);
    ASSERT_EQ(4u, list.size());
    location(list[1], 50, 10, 20, "a quarter turn");
    location(list[2], 70, 30, 20, "a half turn");
    EXPECT_NEAR(kPlate - 4 * kHole, volume(body_), 1e-6 * kPlate);
    // A circular set answers with its axis point.
    location(set, 50, 30, 0, "circular set");
}

// --- Sign and boolean ---------------------------------------------------------------------

TEST_F(PlacementTest, SignAndBooleanTable) {
    struct Row {
        const char* what;
        zy_tag_t* feature;
        int host;  // the host's boolean type given by the test; -1 the feature's own
        int sign, boolean;
    };
    zy_tag_t unite = NULL_TAG, subtract = NULL_TAG, intersect = NULL_TAG;
    auto check = [](const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            HOST_TEST_set_feature_boolean_type(*r.feature, r.host);
            int sign = -1, boolean = -1;
            EXPECT_EQ(0, ZY_MODL_ask_feature_sign(*r.feature, &sign)) << r.what;
            EXPECT_EQ(0, ZY_MODL_ask_feature_boolean(*r.feature, &boolean)) << r.what;
            EXPECT_EQ(r.sign, sign) << r.what;
            EXPECT_EQ(r.boolean, boolean) << r.what;
            HOST_TEST_set_feature_boolean_type(*r.feature, -1);
        }
    };
    // Before any boolean target is set the plate's root has no flag.
    check({{"a body of its own, no target", &plate_, -1, 0, 4},
           {"host 1 on its own root, no target", &plate_, 1, 1, 4}});
    double o[3] = {50, 30, 5}, up[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_, o, s("30"), s("8"), up, &unite));
    o[0] = 20;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, o, s("5"), s("6"), up, &subtract));
    o[0] = 50;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_INTERSECT, body_, o, s("50"), s("40"), up, &intersect));
    // The plate is now the part's boolean target: its root is the top target.
    BREF_set_current_target(part_, ES_solid_ask_brakken_tag(body_));
    check({
        {"a body of its own, the top target", &plate_, -1, 0, 5},
        {"host 1 on its own root, the top target", &plate_, 1, 1, 5},
        {"unite", &unite, -1, 1, 6},
        {"subtract", &subtract, -1, 2, 7},
        {"intersect", &intersect, -1, 3, 8},
        {"host 4", &unite, 4, 4, 8},
        {"host 8", &unite, 8, 9, 9},
        {"host 9", &unite, 9, 10, 10},
        {"host 12", &unite, 12, 12, 8},
    });
}

// --- Clocking ------------------------------------------------------------------------------

TEST_F(PlacementTest, ClockingMovesARealInstance) {
    const zy_tag_t set = linear_set(hole(20), "2");
    const std::vector<zy_tag_t> list = instances(set);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(ZY_MODL_ERR_ISET_NOT_CLOCKED, ZY_MODL_unclock_iset(set));
    EXPECT_EQ(ZY_MODL_ERR_NOT_CLOCKED, ZY_MODL_unclock_instance(list[1]));
    EXPECT_EQ(ZY_MODL_ERR_NOT_CLOCKABLE, ZY_MODL_clock_instance(list[0], s("5"), s("0")));  // the leading member
    ASSERT_EQ(0, ZY_MODL_clock_instance(list[1], s("5"), s("clock_y=4")));
    EXPECT_EQ(ZY_MODL_ERR_NOT_CLOCKABLE, ZY_MODL_clock_instance(list[1], s("1"), s("1")));  // already clocked
    ASSERT_EQ(0, ZY_MODL_update());
    location(list[1], 55, 34, 20, "clocked");
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);
    ASSERT_EQ(0, ZY_MODL_edit_exp("clock_y=-4"));
    ASSERT_EQ(0, ZY_MODL_update());
    location(list[1], 55, 26, 20, "clock offset edited");
    ASSERT_EQ(0, ZY_MODL_unclock_iset(set));
    ASSERT_EQ(0, ZY_MODL_update());
    location(list[1], 50, 30, 20, "unclocked");
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);
}

// --- Save, reopen and undo ----------------------------------------------------------------

TEST_F(PlacementTest, SaveReopenAndUndoKeepInstanceSets) {
    const zy_tag_t h = hole(20);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the set", &error);
    const zy_tag_t set = linear_set(h, "3");
    ASSERT_EQ(0, ZY_MODL_clock_instance(instances(set)[2], s("0"), s("5")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate - 3 * kHole, volume(body_), 1e-6 * kPlate);
    // Undo takes the set and its instances back; the master builds again.
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_NEAR(kPlate - kHole, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(set));
    // Made again, saved and reopened.
    const zy_tag_t again = linear_set(h, "3");
    ASSERT_EQ(0, ZY_MODL_clock_instance(instances(again)[2], s("0"), s("5")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t body = NULL_TAG, reread = NULL_TAG;
    for (tag_t t : objects_of_type(70, 0)) body = t;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (f->type == "LINEAR_ISET") reread = f->Tag();
    ASSERT_NE(NULL_TAG, reread);
    EXPECT_NEAR(kPlate - 3 * kHole, KN::volume(FEAT_ask_body_shape(body)), 1e-6 * kPlate);
    const std::vector<zy_tag_t> list = instances(reread);
    ASSERT_EQ(3u, list.size());
    location(list[2], 80, 35, 20, "clocked, reopened");
    zy_tag_t master = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_master(list[2], &master));
    location(master, 20, 30, 20, "master, reopened");
    // The reopened set still updates.
    ASSERT_EQ(0, ZY_MODL_unclock_instance(list[2]));
    ASSERT_EQ(0, ZY_MODL_update());
    location(list[2], 80, 30, 20, "unclocked, reopened");
    EXPECT_NEAR(kPlate - 3 * kHole, KN::volume(FEAT_ask_body_shape(body)), 1e-6 * kPlate);
}

// --- Datum axes ---------------------------------------------------------------------------

TEST_F(PlacementTest, DatumAxisPointAndDirection) {
    const double start[3] = {1, 2, 3}, end[3] = {1, 2, 13};
    tag_t feature = 0, axis = 0;
    ASSERT_EQ(0, ABS_DAXIS_create_frec(start, end, &feature, &axis));
    double p[3] = {9, 9, 9}, d[3] = {9, 9, 9}, z[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_ask_datum_axis_parms(feature, p, d));
    expect_vec(start, p, "axis point");
    expect_vec(z, d, "axis direction");
    // Through the general inquiries as well.
    location(feature, 1, 2, 3, "datum axis location");
    // Another kind: refused, outputs zeroed.
    EXPECT_EQ(875004, ZY_MODL_ask_datum_axis_parms(plate_, p, d));
    const double zero[3] = {0, 0, 0};
    expect_vec(zero, p, "zeroed point");
}

// --- Bad input --------------------------------------------------------------------------

TEST_F(PlacementTest, RefusalsChangeNothing) {
    const zy_tag_t h = hole(20);
    const zy_tag_t set = linear_set(h, "2");
    const std::vector<zy_tag_t> list = instances(set);
    ASSERT_EQ(2u, list.size());
    const zy_tag_t dead = plate_ + 100000;
    const int marks = UNDO_QV_ask_number_of_marks(0);
    const long blocks = HOST_TEST_live_blocks();
    double v[3];
    int n = 0;
    zy_tag_t t = NULL_TAG;
    struct Row {
        const char* what;
        int want;
        int rc;
    };
    zy_list_p_t l = nullptr;
    const Row rows[] = {
        {"instances of a hole", 875004, ZY_MODL_ask_instance(h, &l)},
        {"instances of 0", 875233, ZY_MODL_ask_instance(NULL_TAG, &l)},
        {"instances of a dead tag", 875233, ZY_MODL_ask_instance(dead, &l)},
        {"instances, no list", 1105005, ZY_MODL_ask_instance(set, nullptr)},
        {"master of a hole", 875004, ZY_MODL_ask_master(h, &t)},
        {"master of a set", 875004, ZY_MODL_ask_master(set, &t)},
        {"master, no output", 1105005, ZY_MODL_ask_master(list[1], nullptr)},
        {"set of a body", 875233, ZY_MODL_ask_instance_iset(body_, &t)},
        {"set, no output", 1105005, ZY_MODL_ask_instance_iset(list[1], nullptr)},
        {"location of 0", 875233, ZY_MODL_ask_feat_location(NULL_TAG, v)},
        {"location, no output", 1105005, ZY_MODL_ask_feat_location(h, nullptr)},
        {"direction of a body", 875233, ZY_MODL_ask_feat_direction(body_, v, v)},
        {"sign of a dead tag", 875233, ZY_MODL_ask_feature_sign(dead, &n)},
        {"sign, no output", 1105005, ZY_MODL_ask_feature_sign(h, nullptr)},
        {"boolean of 0", 875233, ZY_MODL_ask_feature_boolean(NULL_TAG, &n)},
        {"boolean, no output", 1105005, ZY_MODL_ask_feature_boolean(h, nullptr)},
        {"datum axis, no point", 1105005, ZY_MODL_ask_datum_axis_parms(h, nullptr, v)},
        {"datum axis, no direction", 1105006, ZY_MODL_ask_datum_axis_parms(h, v, nullptr)},
        {"clock a hole", ZY_MODL_ERR_NOT_CLOCKABLE, ZY_MODL_clock_instance(h, s("1"), s("1"))},
        {"unclock a block", ZY_MODL_ERR_ISET_NOT_CLOCKED, ZY_MODL_unclock_iset(plate_)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.rc) << r.what;
    EXPECT_EQ(nullptr, l);
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(PlacementTest, SetWithoutInstancesAnswers875005WithTheListMade) {
    const zy_tag_t set = linear_set(hole(20), "2");
    zy_list_p_t all = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_instance(set, &all));
    ASSERT_EQ(0, ZY_MODL_delete_feature(all));
    ZY_MODL_delete_list(&all);
    zy_list_p_t l = nullptr;
    EXPECT_EQ(875005, ZY_MODL_ask_instance(set, &l));
    ASSERT_NE(nullptr, l);
    int count = -1;
    ZY_MODL_ask_list_count(l, &count);
    EXPECT_EQ(0, count);
    ZY_MODL_delete_list(&l);
    // The set's location asks its first instance: the failure is listed.
    HOST_TEST_capture_log(1);
    double v[3];
    EXPECT_EQ(875005, ZY_MODL_ask_feat_location(set, v));
    HOST_TEST_capture_log(0);
    HOST_TEST_take_log();
}

}  // namespace zyt_feat_placement_test
