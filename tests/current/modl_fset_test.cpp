// Feature sets and mirror sets: members, hidden flag and legacy names kept
// through save and reopen; mirrored bosses and holes against the analytic
// volumes, about a datum plane and about a planar face; edits, undo, and
// refusals that leave the model and the undo marks as they were; chains of
// mirror sets (of holes, of an instance set, of a set and its mirror) that
// keep every image, face tag and volume through a reopen, a step on a
// feature they do not read, its undo, and a save and reopen after it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/fset.h"
#include "host/kernel/kernel.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "near.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_form.h"
#include "zy_modl_fset.h"
#include "zy_modl_list.h"
#include "zy_modl_suppress.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_modl_fset_test {

namespace {
constexpr double kPi = near::kPi;
constexpr double kBoss = kPi * 5 * 5 * 15;  // diameter 10, height 15
constexpr double kHole = kPi * 4 * 4 * 10;  // diameter 8, depth 10

class FsetTest : public FormPlateTest {
protected:
    // The first face of `body` whose data satisfy `want` (type, unit normal
    // times its sense, box), or NULL_TAG.
    template <class Want>
    zy_tag_t face_where(zy_tag_t body, Want want) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0) continue;
            const double n[3] = {d[0] * norm, d[1] * norm, d[2] * norm};
            if (want(type, n, box)) return f;
        }
        return NULL_TAG;
    }
    // The planar face of `body` facing +Z at height z.
    zy_tag_t up_face(zy_tag_t body, double z) {
        return face_where(body, [&](int type, const double* n, const double* box) {
            return type == 22 && n[2] > 0.5 && std::fabs(box[2] - z) < 1e-9;
        });
    }
    // The planar face of `body` facing +X at x, from z = 0 up.
    zy_tag_t x_face(zy_tag_t body, double x) {
        return face_where(body, [&](int type, const double* n, const double* box) {
            return type == 22 && n[0] > 0.5 && std::fabs(box[0] - x) < 1e-9 && std::fabs(box[2]) < 1e-9;
        });
    }
    // Any face of `body` that is not planar.
    zy_tag_t curved_face(zy_tag_t body) {
        return face_where(body, [](int type, const double*, const double*) { return type != 22; });
    }
    zy_tag_t boss(double x, double y) {
        double loc[3] = {x, y, 20};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_boss(loc, up_, s("10"), s("15"), s("0"), up_face(body_, 20), &f));
        return f;
    }
    zy_tag_t hole(double x, double y) {
        double loc[3] = {x, y, 20};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("8"), s("10"), s("0"), up_face(body_, 20), NULL_TAG, &f));
        return f;
    }
    // A datum plane through x = at, normal along X.
    zy_tag_t x_plane(double at) {
        const double origin[3] = {at, 0, 0}, rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
        tag_t feature = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    }
    // The tags an inquiry of the set hands out (the array freed).
    static std::vector<zy_tag_t> tags_of(int (*ask)(zy_tag_t, zy_tag_t**, int*), zy_tag_t set) {
        zy_tag_t* tags = nullptr;
        int n = -1;
        EXPECT_EQ(0, ask(set, &tags, &n));
        std::vector<zy_tag_t> out(tags, tags + (n > 0 ? n : 0));
        ZY_free(tags);
        return out;
    }
    std::vector<zy_tag_t> members(zy_tag_t set) { return tags_of(ZY_MODL_ask_all_members_of_set, set); }
    std::vector<zy_tag_t> mirror_inputs(zy_tag_t set) { return tags_of(ZY_MODL_ask_features_of_mirror_set, set); }
    std::vector<FEAT_record*> features() { return FEAT_ask_features(part_); }
};

// --- Feature sets --------------------------------------------------------------------

TEST_F(FsetTest, SetKeepsMembersHiddenFlagAndNameThroughSaveAndReopen) {
    zy_tag_t h[2] = {hole(30, 30), hole(70, 30)};
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("holes"), h, 2, 0, &set));
    EXPECT_EQ((std::vector<zy_tag_t>{h[0], h[1]}), members(set));
    zy_logical_t member = 0;
    ASSERT_EQ(0, ZY_MODL_is_feature_a_set_member(h[1], &member));
    EXPECT_EQ(1, member);
    ASSERT_EQ(0, ZY_MODL_is_feature_a_set_member(plate_, &member));
    EXPECT_EQ(0, member);
    bool hidden = true;
    ASSERT_EQ(0, ZY_MODL_is_feature_a_hidden_set_member(h[0], &hidden));
    EXPECT_FALSE(hidden);
    int state = 1;
    ASSERT_EQ(0, ZY_MODL_edit_set_hide_state(set, &state));
    EXPECT_EQ(1, state);
    ASSERT_EQ(0, ZY_MODL_is_feature_a_hidden_set_member(h[0], &hidden));
    EXPECT_TRUE(hidden);
    zy_tag_t* sets = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_sets_of_member(h[0], &sets, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(set, sets[0]);
    ZY_free(sets);
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);  // a set changes no body

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t found = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_set_from_name(s("holes"), &found));
    std::vector<FEAT_record*> all = features();
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ(all[3]->Tag(), found);
    EXPECT_EQ((std::vector<zy_tag_t>{all[1]->Tag(), all[2]->Tag()}), members(found));
    ASSERT_EQ(0, ZY_MODL_is_feature_a_hidden_set_member(all[2]->Tag(), &hidden));
    EXPECT_TRUE(hidden);
    // A legacy name of a feature that is no set answers too.
    ASSERT_EQ(0, ZY_MODL_ask_set_from_name(s("BLOCK(1)"), &found));
    EXPECT_EQ(all[0]->Tag(), found);
}

TEST_F(FsetTest, SetRefusalsChangeNothing) {
    const zy_tag_t a = hole(30, 30);
    zy_tag_t set = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_set_of_feature(s("empty"), nullptr, 0, 0, &set));
    EXPECT_TRUE(members(set).empty());
    const zy_tag_t late = hole(70, 30);
    zy_tag_t dead = 0x7ffffff0, one_late[1] = {late}, with_body[2] = {a, body_};
    zy_tag_t out = NULL_TAG;
    expect_failures_change_nothing({
        {"empty name before the features", 875014,
         [&] { return ZY_MODL_create_set_of_feature(s(""), &dead, 1, 0, &out); }},
        {"no name", 875014, [&] { return ZY_MODL_create_set_of_feature(nullptr, &dead, 1, 0, &out); }},
        {"a body as member", 875033, [&] { return ZY_MODL_create_set_of_feature(s("x"), with_body, 2, 0, &out); }},
        {"a dead member", 875033, [&] { return ZY_MODL_create_set_of_feature(s("x"), &dead, 1, 0, &out); }},
        {"a member after its set", 875033, [&] { return ZY_MODL_edit_set_members(set, one_late, 1); }},
        {"edit of no set", 875004, [&] { return ZY_MODL_edit_set_members(a, one_late, 1); }},
        {"edit of no feature", 875033, [&] { return ZY_MODL_edit_set_members(body_, one_late, 1); }},
        {"no such name", 875014, [&] { return ZY_MODL_ask_set_from_name(s("nothing"), &out); }},
        {"members of no set", 875004, [&] {
             zy_tag_t* t = nullptr;
             int n = 0;
             return ZY_MODL_ask_all_members_of_set(a, &t, &n);
         }},
        {"negative count", ZY_ERR_ARG_3, [&] { return ZY_MODL_create_set_of_feature(s("x"), &dead, -1, 0, &out); }},
    });
    EXPECT_TRUE(members(set).empty());
    // The hide state of a feature that is no set: refused, the integer as it was.
    int state = 5;
    EXPECT_EQ(875004, ZY_MODL_edit_set_hide_state(a, &state));
    EXPECT_EQ(5, state);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
    // A feature in no set: count 0 and a null array.
    zy_tag_t* sets = reinterpret_cast<zy_tag_t*>(8);
    int n = -1;
    ASSERT_EQ(0, ZY_MODL_ask_sets_of_member(a, &sets, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, sets);
    // Members may be replaced by features before the set.
    zy_tag_t early[2] = {plate_, a};
    ASSERT_EQ(0, ZY_MODL_edit_set_members(set, early, 2));
    EXPECT_EQ((std::vector<zy_tag_t>{plate_, a}), members(set));
}

// --- Mirror sets ---------------------------------------------------------------------

TEST_F(FsetTest, MirroredBossDoublesItsVolumeAndUndoTakesItBack) {
    zy_tag_t b = boss(30, 30);
    const zy_tag_t plane = x_plane(50);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before mirror", &error);
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(&b, 1, plane, &m));
    EXPECT_NEAR(kPlate + 2 * kBoss, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(std::vector<zy_tag_t>{b}, mirror_inputs(m));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_plane_of_mirror_set(m, &got));
    EXPECT_EQ(plane, got);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_NEAR(kPlate + kBoss, volume(body_), 1e-6 * kPlate);
}

TEST_F(FsetTest, MirrorFollowsItsBossAndSurvivesReopen) {
    zy_tag_t b = NULL_TAG;
    {
        double loc[3] = {30, 30, 20};
        ASSERT_EQ(0, ZY_MODL_create_boss(loc, up_, s("bd=10"), s("15"), s("0"), up_face(body_, 20), &b));
    }
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(&b, 1, x_plane(50), &m));
    ASSERT_EQ(0, ZY_MODL_edit_exp("bd=6"));
    ASSERT_EQ(0, ZY_MODL_update());
    const double small = kPi * 3 * 3 * 15;
    EXPECT_NEAR(kPlate + 2 * small, volume(body_), 1e-6 * kPlate);

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<FEAT_record*> all = features();
    ASSERT_EQ(4u, all.size());  // plate, boss, datum plane, mirror set
    body_ = all[0]->body;
    EXPECT_NEAR(kPlate + 2 * small, volume(body_), 1e-6 * kPlate);
    EXPECT_EQ(std::vector<zy_tag_t>{all[1]->Tag()}, mirror_inputs(all[3]->Tag()));
    ASSERT_EQ(0, ZY_MODL_edit_exp("bd=10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + 2 * kBoss, volume(body_), 1e-6 * kPlate);
}

// Each image is kept under its own seed: an edit of one hole mirrors that
// hole again and keeps the others' images.  The plane comes first, so the
// holes and the set follow one another on the plate: the set is built on
// the holes' new tools, and the volume follows each edit.
TEST_F(FsetTest, MirrorSetKeepsTheImageOfEachSeedThatDidNotChange) {
    const zy_tag_t plane = x_plane(50);
    zy_tag_t h[3] = {hole(20, 20), hole(30, 45), NULL_TAG};
    {
        double loc[3] = {40, 30, 20};
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("hd=8"), s("10"), s("0"), up_face(body_, 20), NULL_TAG,
                                                &h[2]));
    }
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(h, 3, plane, &m));
    EXPECT_NEAR(kPlate - 6 * kHole, volume(body_), 1e-6 * kPlate);
    const FEAT_record& set = *CM_ask_object_of_eid(m);
    auto image_ids = [&] {
        std::vector<uint64_t> ids;
        for (const KN::Result& r : FSET_mirror_images(set, KN::Options())) ids.push_back(r.body.Id());
        return ids;
    };
    const std::vector<uint64_t> before = image_ids();
    ASSERT_EQ(3u, before.size());
    const double small = kPi * 3 * 3 * 10;
    for (const char* text : {"hd=6", "hd=7", "hd=6"}) {
        ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>(text)));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    EXPECT_NEAR(kPlate - 4 * kHole - 2 * small, volume(body_), 1e-6 * kPlate);
    const std::vector<uint64_t> after = image_ids();
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ(before[0], after[0]);
    EXPECT_EQ(before[1], after[1]);
    EXPECT_NE(before[2], after[2]);
}

TEST_F(FsetTest, TwoHolesMirroredAboutADatumPlane) {
    zy_tag_t h[2] = {hole(20, 20), hole(30, 45)};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(h, 2, x_plane(50), &m));
    EXPECT_NEAR(kPlate - 4 * kHole, volume(body_), 1e-6 * kPlate);
    // Suppressing one of them leaves its image out at once.
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, h[0]);
    ASSERT_EQ(0, ZY_MODL_suppress_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_NEAR(kPlate - 2 * kHole, volume(body_), 1e-6 * kPlate);
}

TEST_F(FsetTest, MirrorAboutAPlanarFaceAndItsEdits) {
    zy_tag_t b = boss(30, 30);
    // A block on the plate's top at its +X end, mirrored about the plate's
    // +X face: its image stands beside it, past the plate.
    zy_tag_t blk = block("10", "20", "15", 90, 20, 20, ZY_SIGN_UNITE, body_);
    const double kBlock = 10.0 * 20.0 * 15.0;
    const zy_tag_t datum = x_plane(90);
    const zy_tag_t side = x_face(body_, 100);
    ASSERT_NE(NULL_TAG, side);
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(&blk, 1, side, &m));
    EXPECT_NEAR(kPlate + kBoss + 2 * kBlock, volume(body_), 1e-6 * kPlate);

    // Refusals change nothing: a curved face (checked before the inputs),
    // a feature after the set, a feature that is no mirror set.
    // A hole in the boss's top, made after the set.
    zy_tag_t late = NULL_TAG, plate = plate_;
    {
        double loc[3] = {30, 30, 35};
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("8"), s("10"), s("0"), up_face(body_, 35), NULL_TAG, &late));
    }
    expect_failures_change_nothing({
        {"curved plane", 875007, [&] { return ZY_MODL_edit_mirror_set(m, &plate, 1, curved_face(body_)); }},
        {"plane no object", 875007, [&] { return ZY_MODL_edit_mirror_set(m, &plate, 1, NULL_TAG); }},
        {"input after the set", 875033, [&] { return ZY_MODL_edit_mirror_set(m, &late, 1, datum); }},
        {"not a mirror set", 875033, [&] { return ZY_MODL_edit_mirror_set(b, nullptr, 0, datum); }},
        {"create about a curved face", 875007, [&] {
             zy_tag_t out = NULL_TAG;
             return ZY_MODL_create_mirror_set(&b, 1, curved_face(body_), &out);
         }},
        {"create of a body", 875033, [&] {
             zy_tag_t out = NULL_TAG, bad = body_;
             return ZY_MODL_create_mirror_set(&bad, 1, datum, &out);
         }},
        {"create of features on two signs", 875033, [&] {
             zy_tag_t out = NULL_TAG, two[2] = {b, late};
             return ZY_MODL_create_mirror_set(two, 2, datum, &out);
         }},
        {"plane of no mirror set", 875033, [&] {
             zy_tag_t p = NULL_TAG;
             return ZY_MODL_ask_plane_of_mirror_set(b, &p);
         }},
    });
    EXPECT_EQ(std::vector<zy_tag_t>{blk}, mirror_inputs(m));
    zy_tag_t got = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_plane_of_mirror_set(m, &got));
    EXPECT_EQ(side, got);

    // Count 0 keeps the inputs and replaces the plane; the next update
    // builds the set about it (the image now stands on the plate, beside
    // the block).
    ASSERT_EQ(0, ZY_MODL_edit_mirror_set(m, nullptr, 0, datum));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + kBoss + 2 * kBlock - kHole, volume(body_), 1e-6 * kPlate);
    double box[6] = {};
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
    EXPECT_NEAR(100, box[3], 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_plane_of_mirror_set(m, &got));
    EXPECT_EQ(datum, got);
    EXPECT_EQ(std::vector<zy_tag_t>{blk}, mirror_inputs(m));
}

// A face of a mirror image that merges into the plate's top leaves the top
// its name, even when the set's number has a digit more than the plate's
// (so that the image's names sort before the plate's).  A flange round the
// plate's lower half (z 0 to 10, 5 wider on each side) is mirrored about a
// plane at z = c: at c = 10 the image's top covers the plate's top, which
// merges into it whole, and its ring past the plate stays the image's; at
// c = 9 the image ends under the top.  A hole made on the top's tag (taken
// before the set) stays on the plate's top through edits and a reopen.
TEST_F(FsetTest, PlateTopKeepsItsNameWhenAnImageFaceMergesIntoIt) {
    for (int i = 0; i < 40; ++i) x_plane(i);
    const zy_tag_t top = up_face(body_, 20);
    zy_tag_t flange = block("110", "70", "10", -5, -5, 0, ZY_SIGN_UNITE, body_);
    auto z_plane = [&](double at) {
        const double origin[3] = {0, 0, at}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t feature = 0, plane = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &feature, &plane));
        return plane;
    };
    // The planes come before the set, as its inputs must.
    const std::map<double, zy_tag_t> planes = {{9, z_plane(9)}, {10, z_plane(10)}};
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_mirror_set(&flange, 1, planes.at(10), &m));
    const std::string plate_top = FEAT_name_prefix(*CM_ask_object_of_eid(plate_)) + ":top";
    ASSERT_LT(FEAT_name_prefix(*CM_ask_object_of_eid(m)), plate_top);
    zy_tag_t h = NULL_TAG;
    {
        double loc[3] = {70, 30, 20};
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc, down_, s("8"), s("10"), s("0"), top, NULL_TAG, &h));
    }
    const double whole = 110.0 * 70 * 20, below = 110.0 * 70 * 18 + kPlate / 10;
    struct Row {
        const char* what;
        double c;       // the plane at z = c; 0: reopen, -1: as made
        double volume;  // of the body, the hole taken out
        int top_faces;  // faces of the body in the top plane
    };
    const Row rows[] = {
        {"image in the top plane", -1, whole, 2},
        {"image below it", 9, below, 1},
        {"image back in it", 10, whole, 2},
        {"after reopen", 0, whole, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.c > 0) {
            ASSERT_EQ(0, ZY_MODL_edit_mirror_set(m, nullptr, 0, planes.at(r.c)));
            ASSERT_EQ(0, ZY_MODL_update());
        } else if (r.c == 0) {
            ASSERT_NE(NULL_TAG, reopen());
            body_ = features()[0]->body;
        }
        EXPECT_NEAR(r.volume - kHole, volume(body_), 1e-6 * kPlate);
        // The face over the plate is the plate's top; the image's ring past
        // the plate keeps the image's name.
        int n = 0;
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], rad, rd;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box, &rad, &rd, &norm));
            if (type != 22 || d[2] * norm < 0.5 || std::fabs(box[2] - 20) > 1e-9) continue;
            ++n;
            const bool over_plate = box[0] > -1e-6;
            EXPECT_EQ(over_plate, KN::name_root(TOPO_ask_name(f)) == plate_top) << TOPO_ask_name(f);
        }
        EXPECT_EQ(r.top_faces, n);
        if (r.c != 0) {
            // The top's tag answers the plate's top, whose name it keeps.
            EXPECT_EQ(plate_top, TOPO_ask_name(top));
            double box[6] = {};
            ASSERT_EQ(0, ZY_MODL_ask_bounding_box(top, box));
            EXPECT_NEAR(0, box[0], 1e-6);
            EXPECT_NEAR(20, box[2], 1e-6);
            EXPECT_NEAR(100, box[3], 1e-6);
        }
        // The hole stays where it was made, down from the plate's top.
        const zy_tag_t wall = face_where(body_, [](int type, const double*, const double* b) {
            return type == 16 && std::fabs(b[0] - 66) < 1e-6;
        });
        ASSERT_NE(NULL_TAG, wall);
        double box[6] = {};
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(wall, box));
        EXPECT_NEAR(10, box[2], 1e-6);
        EXPECT_NEAR(20, box[5], 1e-6);
    }
}

// --- Instances ---------------------------------------------------------------------------

TEST_F(FsetTest, NoFeatureHasInstances) {
    zy_tag_t* inst = reinterpret_cast<zy_tag_t*>(8);
    int n = -1;
    ASSERT_EQ(0, ZY_MODL_ask_instances_of_feature(plate_, &inst, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, inst);
    EXPECT_EQ(875033, ZY_MODL_ask_instances_of_feature(body_, &inst, &n));
    zy_tag_t face = 9;
    ASSERT_EQ(0, ZY_MODL_ask_matching_face_in_instance(up_face(body_, 20), plate_, &face));
    EXPECT_EQ(NULL_TAG, face);
}

// --- Chains of mirror sets through a reopen, a step and its undo ---------------------------

constexpr double kLongBlock = 200.0 * 60.0 * 20.0;
constexpr double kPocket = 10.0 * 10.0 * 4.0;

zy_list_p_t list_of(const std::vector<zy_tag_t>& items) {
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    for (zy_tag_t t : items) ZY_MODL_put_list_item(l, t);
    return l;
}

int delete_features(const std::vector<zy_tag_t>& features) {
    zy_list_p_t l = list_of(features);
    const int rc = ZY_MODL_delete_feature(l);
    ZY_MODL_delete_list(&l);
    return rc;
}

// What a body shows: its volume, its cylindrical faces, and each face's box
// by its tag.
struct Seen {
    double volume = 0;
    int holes = 0;
    std::map<zy_tag_t, std::array<double, 6>> boxes;
};

Seen seen(zy_tag_t body) {
    Seen out;
    out.volume = KN::volume(FEAT_ask_body_shape(body));
    for (zy_tag_t f : faces(body)) {
        int type = 0, sense = 0;
        double p[3], d[3], r = 0, r2 = 0;
        std::array<double, 6> box{};
        EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, p, d, box.data(), &r, &r2, &sense));
        if (type == ZY_MODL_CYLINDRICAL_FACE) ++out.holes;
        out.boxes[f] = box;
    }
    return out;
}

// Every face held in `before`, but those in `gone`, is a face of the body
// now with the same box; those in `gone` are no faces of it.
void expect_held(const Seen& before, const Seen& now, const std::set<zy_tag_t>& gone) {
    for (const auto& [tag, box] : before.boxes) {
        const auto it = now.boxes.find(tag);
        if (gone.count(tag)) {
            EXPECT_EQ(now.boxes.end(), it) << "face " << tag << " of the deleted feature";
            continue;
        }
        ASSERT_NE(now.boxes.end(), it) << "face " << tag << " is lost";
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(box[i], it->second[i], 1e-9) << "face " << tag;
    }
    if (gone.empty()) {
        EXPECT_EQ(before.boxes.size(), now.boxes.size());
    }
}

class ChainTest : public FeaturePartTest {
protected:
    static char* s(const char* t) { return const_cast<char*>(t); }

protected:
    zy_tag_t fresh_part() {
        ZY_PART_close_all();
        std::remove(path("part.prt").c_str());
        part_ = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path("part.prt").c_str(), ZY_PART_METRIC, &part_));
        return part_;
    }
    // The planar face of `body` facing +Z at height z over (x, y).
    static zy_tag_t top_at(zy_tag_t body, double x, double y, double z) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, sense = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &sense) == 0 && type == ZY_MODL_PLANAR_FACE &&
                d[2] * sense > 0.5 && std::fabs(box[2] - z) < 1e-9 && box[0] <= x && x <= box[3] && box[1] <= y &&
                y <= box[4])
                return f;
        }
        return NULL_TAG;
    }
    // A hole of diameter 8, depth 10 into the top at (x, y).
    static zy_tag_t hole(zy_tag_t body, double x, double y) {
        double loc[3] = {x, y, 20}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s("8"), s("10"), s("0"), top_at(body, x, y, 20), NULL_TAG,
                                                &h));
        return h;
    }
    // A datum plane through `at` with the normal along X (axis 0) or Y (1).
    static zy_tag_t plane(int axis, double at) {
        const double origin[3] = {axis == 0 ? at : 0, axis == 1 ? at : 0, 0};
        const double along_x[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0}, along_y[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
        tag_t feature = 0, p = 0;
        EXPECT_EQ(0, ABS_DPLANE_create_frec(origin, axis == 0 ? along_x : along_y, &feature, &p));
        return p;
    }
    static zy_tag_t mirror(std::vector<zy_tag_t> seeds, zy_tag_t about) {
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_mirror_set(seeds.data(), int(seeds.size()), about, &m));
        return m;
    }
    // A linear set of three of the feature, 10 apart along X.
    static zy_tag_t row_of(zy_tag_t feature) {
        zy_list_p_t l = list_of({feature});
        zy_tag_t set = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_linear_iset(0, s("3"), s("10"), s("1"), s("20"), l, &set));
        ZY_MODL_delete_list(&l);
        return set;
    }
    // A pocket 10 x 10 x 4 in the top at (100, 30), apart from every hole.
    static zy_tag_t pocket(zy_tag_t body) {
        double loc[3] = {100, 30, 20}, down[3] = {0, 0, -1}, ax[3] = {1, 0, 0};
        char* sizes[3] = {s("10"), s("10"), s("4")};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_pocket(loc, down, ax, sizes, s("0"), s("0"), s("0"),
                                                top_at(body, 100, 30, 20), &p));
        return p;
    }
    // The part's first feature of the type.
    zy_tag_t feature_of_type(const std::string& type) const {
        for (FEAT_record* f : FEAT_ask_features(part_))
            if (f->type == type) return f->Tag();
        return NULL_TAG;
    }
};

// The steps on the pocket, each after a reopen: what is done and undone
// first, then whether the pocket is deleted (else only an update).
enum Step { kDeleted, kSuppressUndone, kDeleteUndone, kSuppressUndoneUpdated };

// Mirror sets, of holes, of an instance set and of a set with its mirror,
// keep every image through each step on a pocket they do not read, the
// step's undo, and a save and a reopen after it.
TEST_F(ChainTest, MirrorChainsKeepEveryImageThroughReopenStepAndUndo) {
    struct Chain {
        const char* what;
        int holes;  // the holes the chain makes
        std::function<void(zy_tag_t body)> build;
    };
    const Chain chains[] = {
        {"a mirror set of two holes", 4,
         [](zy_tag_t body) { mirror({hole(body, 20, 30), hole(body, 35, 30)}, plane(0, 100)); }},
        {"a mirror set of the first of two holes", 3,
         [](zy_tag_t body) {
             const zy_tag_t first = hole(body, 20, 30);
             hole(body, 35, 30);
             mirror({first}, plane(0, 100));
         }},
        {"a mirror set of an instance set", 6,
         [](zy_tag_t body) { mirror({row_of(hole(body, 20, 30))}, plane(0, 100)); }},
        {"a mirror set of a set and its mirror", 12,
         [](zy_tag_t body) {
             const zy_tag_t set = row_of(hole(body, 20, 15));
             mirror({set, mirror({set}, plane(0, 100))}, plane(1, 30));
         }},
    };
    const struct {
        Step step;
        const char* what;
    } steps[] = {
        {kDeleted, "the pocket deleted"},
        {kSuppressUndone, "a suppress of the pocket undone, then the pocket deleted"},
        {kDeleteUndone, "a delete of the pocket undone, then the pocket deleted"},
        {kSuppressUndoneUpdated, "a suppress of the pocket undone, then an update"},
    };
    for (const Chain& chain : chains)
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(chain.what) + ": " + step.what);
            ASSERT_NE(NULL_TAG, fresh_part());
            zy_tag_t body = body_of(block("200", "60", "20"));
            chain.build(body);
            pocket(body);
            ASSERT_EQ(0, ZY_MODL_update());
            const double with_pocket = kLongBlock - chain.holes * kHole - kPocket;
            EXPECT_NEAR(with_pocket, seen(body).volume, 1e-6);

            ASSERT_NE(NULL_TAG, reopen());
            body = body_of(feature_of_type("BLOCK"));
            const zy_tag_t pk = feature_of_type("RECT_POCKET");
            ASSERT_NE(NULL_TAG, pk);
            const Seen before = seen(body);
            EXPECT_EQ(chain.holes, before.holes);
            EXPECT_NEAR(with_pocket, before.volume, 1e-6);
            zy_list_p_t pf = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_feat_faces(pk, &pf));
            const std::vector<zy_tag_t> pocket_faces = take_list(pf);
            ASSERT_FALSE(pocket_faces.empty());
            const std::set<zy_tag_t> gone(pocket_faces.begin(), pocket_faces.end());

            ZY_UNDO_mark_t at_reopen = 0;
            ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "at the reopen", &at_reopen));
            if (step.step != kDeleted) {
                ZY_UNDO_mark_t mark = 0;
                ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "the undone step", &mark));
                if (step.step == kDeleteUndone) {
                    ASSERT_EQ(0, delete_features({pk}));
                    ASSERT_EQ(0, ZY_MODL_update());
                } else {
                    zy_list_p_t l = list_of({pk});
                    ASSERT_EQ(0, ZY_MODL_suppress_feature(l));
                    ZY_MODL_delete_list(&l);
                }
                EXPECT_NEAR(with_pocket + kPocket, seen(body).volume, 1e-6);
                ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
                const Seen undone = seen(body);
                EXPECT_NEAR(with_pocket, undone.volume, 1e-6);
                expect_held(before, undone, {});
            }
            // The step itself: every image built, every other face as it was.
            const bool deletes = step.step != kSuppressUndoneUpdated;
            auto take_step = [&] {
                if (deletes) {
                    ASSERT_EQ(0, delete_features({pk}));
                }
                ASSERT_EQ(0, ZY_MODL_update());
            };
            take_step();
            const Seen after = seen(body);
            EXPECT_EQ(chain.holes, after.holes);
            EXPECT_NEAR(deletes ? with_pocket + kPocket : with_pocket, after.volume, 1e-6);
            expect_held(before, after, deletes ? gone : std::set<zy_tag_t>());
            // Its undo gives back every face held.
            ASSERT_EQ(0, ZY_UNDO_undo_to_mark(at_reopen, nullptr));
            const Seen back = seen(body);
            EXPECT_NEAR(with_pocket, back.volume, 1e-6);
            expect_held(before, back, {});
            // Taken again, then saved and reopened: as it was built.
            take_step();
            ASSERT_NE(NULL_TAG, reopen());
            ASSERT_EQ(0, ZY_MODL_update());
            const Seen reopened = seen(body_of(feature_of_type("BLOCK")));
            EXPECT_EQ(chain.holes, reopened.holes);
            EXPECT_NEAR(after.volume, reopened.volume, 1e-6);
            EXPECT_EQ(after.boxes.size(), reopened.boxes.size());
        }
}

}  // namespace
}  // namespace zyt_modl_fset_test
