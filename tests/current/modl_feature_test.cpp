// Primitive solids and their booleans against analytic volumes and face
// counts; the feature history driven by expressions (edit, update, failing
// update rolled back); bad input refused with the model as it was;
// deletion, move, inquiry; save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/error/error.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "near.h"
#include "feature_fixture.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_util.h"

namespace zyt_modl_feature_test {

namespace {
constexpr double kPi = near::kPi;

class FeatureTest : public FeaturePartTest {
protected:
    int cylinder(ZY_FEATURE_SIGNS sign, zy_tag_t target, double x, double y, double z, const char* h, const char* d,
                 zy_tag_t* f, double dz = 1) {
        double origin[3] = {x, y, z}, dir[3] = {0, 0, dz};
        return ZY_MODL_create_cylinder(sign, target, origin, const_cast<char*>(h), const_cast<char*>(d), dir, f);
    }
    // Gives the expression `name` a new formula (0, or the code).
    int edit(const char* name, const char* formula) {
        return ZY_MODL_edit_exp((std::string(name) + "=" + formula).c_str());
    }
    double volume(zy_tag_t body) {
        double props[47], stats[13], acc[11] = {0};
        zy_tag_t bodies[1] = {body};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 1.0, 1, acc, props, stats));
        return props[1];
    }
    void centre(zy_tag_t body, double c[3]) {
        double props[47], stats[13], acc[11] = {0};
        zy_tag_t bodies[1] = {body};
        ASSERT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 1.0, 1, acc, props, stats));
        for (int i = 0; i < 3; ++i) c[i] = props[3 + i];
    }
    // The number of faces of the body's kernel solid.
    int kernel_face_count(zy_tag_t body) { return KN::face_count(FEAT_ask_body_shape(body)); }
    size_t features() const { return objects_of_type(ZY_MODL_FEATURE_TYPE).size(); }
    size_t bodies() const { return objects_of_type(70, 0).size(); }
    std::string take(char* s) {
        std::string out = s ? s : "";
        ZY_free(s);
        return out;
    }
    // Block 100x50x20 at the origin, its length the expression len, minus a
    // cylinder of diameter 20 through it at (50, 25).
    void block_with_hole(zy_tag_t* blk, zy_tag_t* hole) {
        *blk = block("len=100", "50", "20");
        ASSERT_EQ(0, cylinder(ZY_SIGN_SUBTRACT, body_of(*blk), 50, 25, -1, "22", "20", hole));
    }
    static constexpr int ZY_MODL_FEATURE_TYPE = 205;
};

constexpr double kHoleVolume = 100.0 * 50 * 20 - kPi * 100 * 20;
}  // namespace

// --- Primitives and booleans -------------------------------------------------------

TEST_F(FeatureTest, PrimitivesHaveTheirAnalyticVolumesAndFaces) {
    zy_tag_t blk = block("100", "50", "20");
    EXPECT_NEAR(100000.0, volume(body_of(blk)), 1e-6);
    EXPECT_EQ(6, kernel_face_count(body_of(blk)));

    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, cylinder(ZY_SIGN_NONE, NULL_TAG, 300, 0, 0, "30", "20", &cyl));
    EXPECT_NEAR(kPi * 100 * 30, volume(body_of(cyl)), 1e-6);
    EXPECT_EQ(3, kernel_face_count(body_of(cyl)));

    struct Cone {
        const char* base;
        const char* top;
        double volume;
        int faces;
    } cones[] = {
        {"20", "10", kPi * 30 / 3 * (100 + 50 + 25), 3},
        {"20", "0", kPi * 30 / 3 * 100, 2},
    };
    for (const Cone& c : cones) {
        double origin[3] = {600, 0, 0}, dir[3] = {0, 0, 1};
        char* dia[2] = {const_cast<char*>(c.base), const_cast<char*>(c.top)};
        zy_tag_t cone = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("30"), dia, dir, &cone));
        EXPECT_NEAR(c.volume, volume(body_of(cone)), 1e-6) << c.base << " " << c.top;
        EXPECT_EQ(c.faces, kernel_face_count(body_of(cone)));
    }

    double centre[3] = {0, 900, 0};
    zy_tag_t sph = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, centre, const_cast<char*>("10"), &sph));
    EXPECT_NEAR(4.0 / 3 * kPi * 125, volume(body_of(sph)), 1e-6);
    EXPECT_EQ(1, kernel_face_count(body_of(sph)));
    EXPECT_EQ(5u, bodies());
}

TEST_F(FeatureTest, BooleansAgainstAnalyticValues) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t body = body_of(blk);
    EXPECT_EQ(body, body_of(hole));  // the cylinder lives on the block's body
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);
    EXPECT_EQ(7, kernel_face_count(body));
    EXPECT_EQ(1u, bodies());

    // Unite: a boss of diameter 20, height 10 on the top face, off the hole.
    zy_tag_t boss = NULL_TAG;
    ASSERT_EQ(0, cylinder(ZY_SIGN_UNITE, body, 20, 25, 20, "10", "20", &boss));
    EXPECT_NEAR(kHoleVolume + kPi * 100 * 10, volume(body), 1e-6);

    // Intersect: a sphere of diameter 20 at the origin keeps one octant.
    zy_tag_t other = block("10", "10", "10", 500, 500, 500);
    double c[3] = {500, 500, 500};
    zy_tag_t sph = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_INTERSECT, body_of(other), c, const_cast<char*>("20"), &sph));
    EXPECT_NEAR(4.0 / 3 * kPi * 1000 / 8, volume(body_of(other)), 1e-6);
    EXPECT_EQ(4, kernel_face_count(body_of(other)));
}

// --- Expressions drive the model ----------------------------------------------------

TEST_F(FeatureTest, EditedExpressionChangesTheBodyAtTheUpdate) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t body = body_of(blk);
    ASSERT_EQ(0, edit("len", "120"));
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);  // not before the update
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(120.0 * 50 * 20 - kPi * 100 * 20, volume(body), 1e-6);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(FeatureTest, SizesGivenAsFormulasFollowTheirExpressions) {
    ASSERT_EQ(0, ZY_MODL_create_exp("w=40"));
    zy_tag_t blk = block("2*w", "w", "10");
    EXPECT_NEAR(80.0 * 40 * 10, volume(body_of(blk)), 1e-6);
    ASSERT_EQ(0, edit("w", "10"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(20.0 * 10 * 10, volume(body_of(blk)), 1e-6);
}

TEST_F(FeatureTest, FailingUpdateRollsTheModelBack) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t body = body_of(blk);
    uint64_t before = ES_solid_ask_brakken_tag(body);
    struct Case {
        const char* edit;
        int code;
    } cases[] = {
        {"-5", ZY_MODL_ERR_BAD_SIZE},
        {"0", ZY_MODL_ERR_BAD_SIZE},
        {"30", ZY_MODL_ERR_NO_OVERLAP},  // the block ends before the hole (x 40 to 60)
    };
    for (const Case& c : cases) {
        ASSERT_EQ(0, edit("len", c.edit));
        EXPECT_EQ(c.code, ZY_MODL_update()) << c.edit;
        EXPECT_EQ(before, ES_solid_ask_brakken_tag(body)) << c.edit;
        EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);
        EXPECT_TRUE(UNDO_ask_marks().empty());
    }
    ASSERT_EQ(0, edit("len", "100"));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);
}

TEST_F(FeatureTest, UpdateWithNothingToDoLeavesNoMarkAndTheModelUnchanged) {
    EXPECT_EQ(0, ZY_MODL_update());
    zy_tag_t blk = block("10", "10", "10");
    uint64_t k = ES_solid_ask_brakken_tag(body_of(blk));
    EXPECT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, ZY_MODL_update_for_animation());
    EXPECT_EQ(k, ES_solid_ask_brakken_tag(body_of(blk)));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// --- Bad input ------------------------------------------------------------------------

TEST_F(FeatureTest, SignAndTargetAreCheckedBeforeAnyMark) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("1")};
    zy_tag_t f = NULL_TAG;
    for (int sign : {4, -1})
        EXPECT_EQ(1105004, ZY_MODL_create_block(static_cast<ZY_FEATURE_SIGNS>(sign), NULL_TAG, corner, edges, &f));
    EXPECT_EQ(1105005, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, NULL_TAG, corner, edges, &f));
    EXPECT_EQ(0u, features());
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(FeatureTest, RefusedCreationsLeaveTheModelAsItWas) {
    zy_tag_t blk = block("100", "50", "20");
    zy_tag_t body = body_of(blk);
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 1, 1}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const size_t objects = OM_ask_part_objects(part_).size();
    const uint64_t k = ES_solid_ask_brakken_tag(body);
    zy_tag_t f = NULL_TAG;
    struct Case {
        const char* what;
        int code;
        int rc;
    } cases[] = {
        {"target a line", ZY_MODL_ERR_NO_KERNEL_BODY, cylinder(ZY_SIGN_SUBTRACT, line, 50, 25, -1, "22", "20", &f)},
        {"target the part", ZY_MODL_ERR_NO_KERNEL_BODY,
         cylinder(ZY_SIGN_SUBTRACT, part_, 50, 25, -1, "22", "20", &f)},
        {"tool misses", ZY_MODL_ERR_NO_OVERLAP, cylinder(ZY_SIGN_SUBTRACT, body, 500, 25, -1, "22", "20", &f)},
        {"zero diameter", ZY_MODL_ERR_BAD_SIZE, cylinder(ZY_SIGN_SUBTRACT, body, 50, 25, -1, "22", "0", &f)},
        {"negative height", ZY_MODL_ERR_BAD_SIZE, cylinder(ZY_SIGN_NONE, NULL_TAG, 50, 25, -1, "-2", "1", &f)},
        {"zero axis", ZY_MODL_ERR_DEGENERATE, cylinder(ZY_SIGN_NONE, NULL_TAG, 50, 25, -1, "2", "1", &f, 0)},
        {"missing name", 1050002, cylinder(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "nosuch+1", "1", &f)},
        {"syntax", 1050001, cylinder(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "2*", "1", &f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, c.rc) << c.what;
    }
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    // A builder that fails: its code, nothing made.
    HOST_TEST_fail_service("feature builder", 670001);
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("1")};
    EXPECT_EQ(670001, ZY_MODL_create_block(ZY_SIGN_UNITE, body, corner, edges, &f));
    HOST_TEST_clear_faults();
    EXPECT_EQ(k, ES_solid_ask_brakken_tag(body));
    EXPECT_EQ(1u, features());
    // A primitive rolls back to its mark and keeps it.
    EXPECT_EQ(sizeof cases / sizeof cases[0] + 1, UNDO_ask_marks().size());
    UNDO_QV_delete_all_marks();
}

// A primitive reaching past the engine's range is refused at creation (the
// part file's reader refuses such a body, and with it every body of the
// part), so the part saves and reopens with the bodies it has.
TEST_F(FeatureTest, FarOutPrimitivesAreRefusedAndThePartReopens) {
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
    zy_tag_t f = NULL_TAG;
    for (double at : {1e100, -1e100, 1e200, 1e308}) {
        double far[3] = {at, 0, 0};
        EXPECT_EQ(875141, ZY_MODL_create_block1(ZY_SIGN_NONE, far, edges, &f)) << at;
        EXPECT_EQ(875141, ZY_MODL_create_sphere1(ZY_SIGN_NONE, far, const_cast<char*>("10"), &f)) << at;
        EXPECT_EQ(875141, cylinder(ZY_SIGN_NONE, NULL_TAG, 0, at, 0, "10", "10", &f)) << at;
    }
    EXPECT_EQ(0u, features());
    double near_origin[3] = {1e6, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, near_origin, edges, &f));
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(1u, bodies());
    EXPECT_EQ(1u, features());
}

TEST_F(FeatureTest, SelfReferenceIsACycle) {
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(1050003, cylinder(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "c=c+1", "1", &f));
    EXPECT_EQ(0u, features());
    UNDO_QV_delete_all_marks();
}

TEST_F(FeatureTest, DirectPrimitiveMapsBadSignsToNoneAndReachesTheHostUninitialised) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(static_cast<ZY_FEATURE_SIGNS>(7), corner, edges, &f));
    EXPECT_EQ(1u, bodies());
    EXPECT_NEAR(6.0, volume(body_of(f)), 1e-9);
    // A builder that fails returns its code and leaves nothing.
    HOST_TEST_fail_service("feature builder", 670001);
    zy_tag_t g = 77;
    EXPECT_EQ(670001, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &g));
    EXPECT_EQ(77u, g);  // not cleared
    EXPECT_EQ(1u, features());
    HOST_TEST_clear_faults();
}

TEST(FeatureUninitialised, DirectPrimitiveGoesToTheHostSignedOneDoesNot) {
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("1"), const_cast<char*>("2"), const_cast<char*>("3")};
    zy_tag_t g = NULL_TAG;
    // The host is asked anyway, and it has no work part.
    int rc = ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &g);
    EXPECT_NE(0, rc);
    EXPECT_NE(ZY_ERR_NOT_INITIALIZED, rc);
    EXPECT_EQ(ZY_ERR_NOT_INITIALIZED, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &g));
}

TEST_F(FeatureTest, SignedPrimitiveTracesItselfThenTheDirectOne) {
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("ZY_calls", 1);
    HOST_TEST_capture_log(1);
    double c[3] = {0, 0, 0};
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, c, const_cast<char*>("4"), &f));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    HOST_TEST_set_checking_level(0);
    HOST_TEST_set_debug_flag("ZY_calls", 0);
    EXPECT_EQ(
        "JAM_start_zy_call, ZY_MODL_create_sphere\nJAM_start_zy_call, ZY_MODL_create_sphere1\n"
        "JAM_end_zy_call\nJAM_end_zy_call\n",
        log);
}

TEST_F(FeatureTest, CreationUndoesWithTheCallersMark) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0u, features());
    EXPECT_EQ(0u, bodies());
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

// --- Positioning routine -----------------------------------------------------------------

namespace {
int rpo_a(zy_tag_t) { return 0; }
int rpo_b(zy_tag_t) { return 5; }
zy_tag_t rpo_seen = NULL_TAG;
int rpo_throws(zy_tag_t f) {
    rpo_seen = f;
    ERROR_raise("user", 1, 1105004, "from the routine");
}
}  // namespace

TEST_F(FeatureTest, PositioningRoutineDecidesAndIsContained) {
    zy_tag_t blk = block("1", "1", "1");
    EXPECT_EQ(0, ZY_MODL__call_rpo_routine(blk));  // none registered
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(rpo_b));
    EXPECT_EQ(5, ZY_MODL__call_rpo_routine(blk));
    ASSERT_EQ(0, ZY_MODL_register_rpo_routine(rpo_throws));
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_MODL__call_rpo_routine(blk));
    std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    EXPECT_EQ(blk, rpo_seen);
    EXPECT_NE(std::string::npos, log.find("User induced error caught in RPO callback.\n")) << log;
    EXPECT_EQ(0, ZY_MODL_unregister_rpo_routine());
}

TEST_F(FeatureTest, PositioningRoutineRegistryHoldsOneRoutine) {
    ZY_MODL_rpo_routine_t r = rpo_a;
    EXPECT_EQ(0, ZY_MODL_ask_rpo_routine(&r));
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(0, ZY_MODL_register_rpo_routine(rpo_a));
    EXPECT_EQ(0, ZY_MODL_register_rpo_routine(rpo_b));
    EXPECT_EQ(0, ZY_MODL_ask_rpo_routine(&r));
    EXPECT_EQ(rpo_b, r);
    EXPECT_EQ(0, ZY_MODL_register_rpo_routine(nullptr));
    EXPECT_EQ(0, ZY_MODL_ask_rpo_routine(&r));
    EXPECT_EQ(nullptr, r);
    EXPECT_EQ(0, ZY_MODL_register_rpo_routine(rpo_a));
    EXPECT_EQ(0, ZY_MODL_unregister_rpo_routine());
    EXPECT_EQ(0, ZY_MODL_ask_rpo_routine(&r));
    EXPECT_EQ(nullptr, r);
}

// --- Deletion and move ----------------------------------------------------------------

namespace {
zy_list_p_t list_of(std::initializer_list<zy_tag_t> tags) {
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    for (zy_tag_t t : tags) ZY_MODL_put_list_item(l, t);
    return l;
}
}  // namespace

TEST_F(FeatureTest, DeletingAFeatureWithChildrenTakesThemAndItsBody) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t other = block("10", "10", "10", 500);
    zy_list_p_t l = list_of({blk});
    EXPECT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(blk));
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(hole));
    EXPECT_EQ(1u, features());
    EXPECT_EQ(1u, bodies());
    EXPECT_NEAR(1000.0, volume(body_of(other)), 1e-9);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(FeatureTest, DeletingABooleanFeatureRebuildsTheBodyWithoutIt) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_list_p_t l = list_of({hole});
    EXPECT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_NEAR(100000.0, volume(body_of(blk)), 1e-6);
    EXPECT_EQ(1u, features());
    // An empty list deletes nothing.
    zy_list_p_t empty = nullptr;
    ZY_MODL_create_list(&empty);
    EXPECT_EQ(0, ZY_MODL_delete_feature(empty));
    ZY_MODL_delete_list(&empty);
    EXPECT_EQ(1u, features());
}

TEST_F(FeatureTest, DeletingAnythingButFeaturesIsRefusedAndRolledBack) {
    zy_tag_t blk = block("10", "10", "10");
    zy_list_p_t l = list_of({blk, body_of(blk)});
    EXPECT_EQ(ZY_MODL_ERR_NOT_A_FEATURE, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(1u, features());
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(FeatureTest, ObjectDeletionOfAFeatureGoesThroughTheFeatureModule) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    EXPECT_EQ(0, ZY_OBJ_delete_object(hole));
    EXPECT_NEAR(100000.0, volume(body_of(blk)), 1e-6);
}

TEST_F(FeatureTest, MovedPrimitivesFollowAtTheUpdate) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t body = body_of(blk);
    double before[3], after[3];
    centre(body, before);
    // Translate block and hole together by (10, 0, 5).
    double data[12] = {10, 0, 5};
    zy_list_p_t l = list_of({blk, hole});
    EXPECT_EQ(0, ZY_MODL_move_feature(l, ZY_MODL_MOTION_TRANSLATE, data));
    ZY_MODL_delete_list(&l);
    EXPECT_TRUE(UNDO_ask_marks().empty());
    ASSERT_EQ(0, ZY_MODL_update());
    centre(body, after);
    EXPECT_NEAR(before[0] + 10, after[0], 1e-6);
    EXPECT_NEAR(before[1], after[1], 1e-6);
    EXPECT_NEAR(before[2] + 5, after[2], 1e-6);
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);

    // Moving the hole alone off the block: the update fails and rolls back.
    double away[12] = {1000, 0, 0};
    l = list_of({hole});
    EXPECT_EQ(0, ZY_MODL_move_feature(l, ZY_MODL_MOTION_TRANSLATE, away));
    EXPECT_EQ(ZY_MODL_ERR_NO_OVERLAP, ZY_MODL_update());
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);
    // A bad motion kind is the host's refusal.
    EXPECT_EQ(ZY_MODL_ERR_BAD_MOTION, ZY_MODL_move_feature(l, 9, away));
    ZY_MODL_delete_list(&l);
}

TEST_F(FeatureTest, RotationMovesTheAxisOfACylinder) {
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, cylinder(ZY_SIGN_NONE, NULL_TAG, 0, 0, 0, "10", "2", &cyl));
    double data[12] = {0, 0, 0, 0, 1, 0, 90};  // a quarter turn about Y
    zy_list_p_t l = list_of({cyl});
    ASSERT_EQ(0, ZY_MODL_move_feature(l, ZY_MODL_MOTION_ROTATE, data));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    double c[3];
    centre(body_of(cyl), c);
    EXPECT_NEAR(5, c[0], 1e-6);  // the axis now runs along +X
    EXPECT_NEAR(0, c[2], 1e-6);
}

TEST_F(FeatureTest, ClockingRefusesWhatIsNoInstance) {
    zy_tag_t blk = block("1", "1", "1");
    EXPECT_EQ(1105004, ZY_MODL_clock_instance(NULL_TAG, const_cast<char*>("1"), const_cast<char*>("2")));
    EXPECT_EQ(ZY_MODL_ERR_NOT_CLOCKABLE,
              ZY_MODL_clock_instance(blk, const_cast<char*>("1"), const_cast<char*>("2")));
    EXPECT_EQ(ZY_MODL_ERR_NOT_CLOCKED, ZY_MODL_unclock_instance(blk));
    EXPECT_EQ(ZY_MODL_ERR_ISET_NOT_CLOCKED, ZY_MODL_unclock_iset(blk));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// --- Inquiry --------------------------------------------------------------------------------

TEST_F(FeatureTest, EachKindAnswersItsTypeAndNames) {
    zy_tag_t blk = block("10", "10", "10");
    zy_tag_t cyl = NULL_TAG, cone = NULL_TAG, sph = NULL_TAG;
    ASSERT_EQ(0, cylinder(ZY_SIGN_NONE, NULL_TAG, 50, 0, 0, "1", "1", &cyl));
    double o[3] = {100, 0, 0}, d[3] = {0, 0, 1};
    char* dia[2] = {const_cast<char*>("2"), const_cast<char*>("1")};
    ASSERT_EQ(0, ZY_MODL_create_cone(ZY_SIGN_NONE, NULL_TAG, o, const_cast<char*>("1"), dia, d, &cone));
    ASSERT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, o, const_cast<char*>("1"), &sph));
    struct Case {
        zy_tag_t f;
        const char* type;
        const char* name;
    } cases[] = {{blk, "BLOCK", "BLOCK(1)"}, {cyl, "CYLINDER", "CYLINDER(2)"}, {cone, "CONE", "CONE(3)"},
                 {sph, "SPHERE", "SPHERE(4)"}};
    for (const Case& c : cases) {
        char* s = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(c.f, &s));
        EXPECT_EQ(c.type, take(s));
        ASSERT_EQ(0, ZY_MODL_ask_feat_name(c.f, &s));
        EXPECT_EQ(c.name, take(s));
        ASSERT_EQ(0, ZY_MODL_ask_feat_sysname(c.f, &s));
        EXPECT_EQ(c.name, take(s));
        ASSERT_EQ(0, ZY_MODL_ask_proper_legacy_feat_name(c.f, &s));
        EXPECT_EQ(c.name, take(s));
        ASSERT_EQ(0, ZY_MODL_ask_feat_or_udf_sysname(c.f, &s));
        EXPECT_EQ(c.name, take(s));
        bool is = false;
        EXPECT_EQ(0, ZY_MODL_is_body_feature(c.f, &is));
        EXPECT_TRUE(is);
        int count = 0;
        zy_tag_t* objs = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_object(c.f, &count, &objs));
        ASSERT_EQ(1, count);
        EXPECT_EQ(body_of(c.f), objs[0]);
        ZY_free(objs);
        zy_tag_t owner = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_object_feat(body_of(c.f), &owner));
        EXPECT_EQ(c.f, owner);
    }
    EXPECT_TRUE(UNDO_ask_marks().empty());
    // A feature named by the user shows its name; its system name stays.
    ASSERT_EQ(0, ZY_OBJ_set_name(blk, "base"));
    char* s = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_name(blk, &s));
    EXPECT_EQ("BASE", take(s));
    ASSERT_EQ(0, ZY_MODL_ask_feat_sysname(blk, &s));
    EXPECT_EQ("BLOCK(1)", take(s));
}

TEST_F(FeatureTest, NotAFeatureIsRefusedByTheTypeCheck) {
    zy_tag_t blk = block("10", "10", "10");
    char* s = nullptr;
    zy_tag_t t = 1;
    for (zy_tag_t bad : {NULL_TAG, body_of(blk), part_}) {
        EXPECT_EQ(ZY_MODL_ERR_NOT_A_FEATURE, ZY_MODL_ask_feat_name(bad, &s));
        EXPECT_EQ(ZY_MODL_ERR_NOT_A_FEATURE, ZY_MODL_ask_feat_type(bad, &s));
        EXPECT_EQ(ZY_MODL_ERR_NOT_A_FEATURE, ZY_MODL_ask_feat_body(bad, &t));
        EXPECT_EQ(NULL_TAG, t);
    }
    int n = 5;
    ZY_MODL_body_feature_node_t** nodes = nullptr;
    EXPECT_EQ(ZY_MODL_ERR_NO_BODY_REFERENCE, ZY_MODL_ask_body_features(blk, &n, &nodes));
    EXPECT_EQ(0, n);
    EXPECT_EQ(1105004, ZY_MODL_ask_object_feat(NULL_TAG, &t));
    int order = 0;
    EXPECT_EQ(1105004, ZY_MODL_sort_features(NULL_TAG, blk, &order));
    EXPECT_EQ(1105005, ZY_MODL_sort_features(blk, NULL_TAG, &order));
}

TEST_F(FeatureTest, RelativesOrderAndBodyFeatures) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    int n1 = 0, n2 = 0;
    zy_tag_t *l1 = nullptr, *l2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_relatives(blk, &n1, &l1, &n2, &l2));
    EXPECT_EQ(0, n1);
    EXPECT_EQ(nullptr, l1);
    ASSERT_EQ(1, n2);
    EXPECT_EQ(hole, l2[0]);
    ZY_free(l2);
    ASSERT_EQ(0, ZY_MODL_ask_feat_relatives(hole, &n1, &l1, &n2, &l2));
    ASSERT_EQ(1, n1);
    EXPECT_EQ(blk, l1[0]);
    EXPECT_EQ(0, n2);
    ZY_free(l1);

    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_next_feature(blk, &t));
    EXPECT_EQ(hole, t);
    EXPECT_EQ(0, ZY_MODL_ask_next_feature(hole, &t));
    EXPECT_EQ(NULL_TAG, t);
    EXPECT_EQ(0, ZY_MODL_ask_previous_feature(blk, &t));
    EXPECT_EQ(NULL_TAG, t);
    int ts1 = 0, ts2 = 0, order = 0;
    EXPECT_EQ(0, ZY_MODL_ask_time_stamp_of_feature(blk, &ts1));
    EXPECT_EQ(0, ZY_MODL_ask_time_stamp_of_feature(hole, &ts2));
    EXPECT_LT(ts1, ts2);
    EXPECT_EQ(0, ZY_MODL_sort_features(blk, hole, &order));
    EXPECT_EQ(-1, order);
    EXPECT_EQ(0, ZY_MODL_sort_features(hole, blk, &order));
    EXPECT_EQ(1, order);
    EXPECT_EQ(0, ZY_MODL_sort_features(hole, hole, &order));
    EXPECT_EQ(0, order);

    int count = 0;
    ZY_MODL_body_feature_node_t** nodes = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_features(body_of(blk), &count, &nodes));
    ASSERT_EQ(2, count);
    EXPECT_STREQ("BLOCK(1)", nodes[0]->name);
    ASSERT_EQ(1, nodes[1]->num_tags);
    EXPECT_EQ(hole, nodes[1]->tags[0]);
    for (int i = 0; i < count; ++i) {
        ZY_free(nodes[i]->tags);
        ZY_free(nodes[i]);
    }
    ZY_free(nodes);
}

TEST_F(FeatureTest, CurrentFeatureRollsTheHistory) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t cur = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_current_feature(part_, &cur));
    EXPECT_EQ(hole, cur);
    ASSERT_EQ(0, ZY_MODL_set_current_feature(blk));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100000.0, volume(body_of(blk)), 1e-6);
    EXPECT_EQ(0, ZY_MODL_ask_current_feature(part_, &cur));
    EXPECT_EQ(blk, cur);
    // A new feature goes after the current one and becomes current.
    zy_tag_t boss = NULL_TAG;
    ASSERT_EQ(0, cylinder(ZY_SIGN_UNITE, body_of(blk), 20, 25, 20, "10", "20", &boss));
    zy_tag_t next = NULL_TAG;
    EXPECT_EQ(0, ZY_MODL_ask_next_feature(blk, &next));
    EXPECT_EQ(boss, next);
    EXPECT_EQ(0, ZY_MODL_ask_current_feature(part_, &cur));
    EXPECT_EQ(boss, cur);
    ASSERT_EQ(0, ZY_MODL_set_current_feature(hole));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kHoleVolume + kPi * 100 * 10, volume(body_of(blk)), 1e-6);
}

TEST_F(FeatureTest, FeatureToleranceIsSetAndAsked) {
    zy_tag_t blk = block("10", "10", "10");
    bool has = true;
    double tol = 0;
    ASSERT_EQ(0, ZY_MODL_ask_feat_tolerance(blk, &has, &tol));
    EXPECT_FALSE(has);
    EXPECT_GT(tol, 0);
    EXPECT_EQ(0, ZY_MODL_set_feat_tolerance(blk, 0.01, false));
    ASSERT_EQ(0, ZY_MODL_ask_feat_tolerance(blk, &has, &tol));
    EXPECT_TRUE(has);
    EXPECT_DOUBLE_EQ(0.01, tol);
    EXPECT_EQ(ZY_MODL_ERR_BAD_TOLERANCE, ZY_MODL_set_feat_tolerance(blk, -1, true));
    EXPECT_EQ(0, ZY_MODL_set_feat_tolerance(blk, 0.02, true));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// --- Save and reopen -------------------------------------------------------------------------

TEST_F(FeatureTest, SaveAndReopenKeepsTheHistoryAndTheSameBodies) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    ASSERT_EQ(0, ZY_OBJ_set_name(blk, "base"));
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(2u, features());
    ASSERT_EQ(1u, bodies());
    zy_tag_t body = objects_of_type(70, 0)[0];
    EXPECT_NEAR(kHoleVolume, volume(body), 1e-6);
    EXPECT_EQ(7, kernel_face_count(body));
    EXPECT_FALSE(ZY_PART_is_modified(part_));
    // The history still drives the body.
    std::vector<tag_t> fs = objects_of_type(205);
    zy_tag_t first = NULL_TAG;
    char* s = nullptr;
    for (tag_t f : fs) {
        ASSERT_EQ(0, ZY_MODL_ask_feat_name(f, &s));
        if (take(s) == "BASE") first = f;
    }
    ASSERT_NE(NULL_TAG, first);
    EXPECT_EQ(body, body_of(first));
    ASSERT_EQ(0, edit("len", "80"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80.0 * 50 * 20 - kPi * 100 * 20, volume(body), 1e-6);
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_NEAR(80.0 * 50 * 20 - kPi * 100 * 20, volume(objects_of_type(70, 0)[0]), 1e-6);
}

TEST_F(FeatureTest, MassPropertiesRefuseBadArguments) {
    zy_tag_t blk = block("1", "1", "1");
    zy_tag_t bodies[1] = {body_of(blk)};
    double props[47], stats[13], acc[11] = {0};
    EXPECT_EQ(1105006, ZY_MODL_ask_mass_props_3d(bodies, 1, 4, 1, 1, 1, acc, props, stats));
    EXPECT_EQ(1105007, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 5, 1, 1, acc, props, stats));
    EXPECT_EQ(1105013, ZY_MODL_ask_mass_props_3d(bodies, 1, 2, 1, 0, 1, acc, props, stats));
    EXPECT_EQ(1105014, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 1, 3, acc, props, stats));
    EXPECT_EQ(875004, ZY_MODL_ask_mass_props_3d(bodies, 1, 2, 1, 1, 1, acc, props, stats));
    zy_tag_t notbody[1] = {blk};
    EXPECT_EQ(875004, ZY_MODL_ask_mass_props_3d(notbody, 1, 1, 1, 1, 1, acc, props, stats));
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(bodies, 1, 1, 1, 0, 1, acc, props, stats));
    EXPECT_NEAR(6.0, props[0], 1e-9);
    EXPECT_NEAR(1.0, props[1], 1e-9);
}

TEST_F(FeatureTest, FeaturesAndTheirExpressionsKnowEachOther) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(blk, &n, &exps));
    EXPECT_EQ(3, n);
    ZY_free(exps);
    char *left = nullptr, *right = nullptr;
    zy_tag_t len = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_dissect_exp_string("len=1", &left, &right, &len));
    ZY_free(left);
    ZY_free(right);
    ASSERT_NE(NULL_TAG, len);
    zy_tag_t* feats = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_features_of_exp(len, &n, &feats));
    ASSERT_EQ(1, n);
    EXPECT_EQ(blk, feats[0]);
    ZY_free(feats);
    // Deleting the block takes its own expressions; the named one stays.
    zy_tag_t* all = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &all));
    ZY_free(all);
    EXPECT_EQ(5, n);
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    ZY_MODL_put_list_item(l, blk);
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &all));
    ZY_free(all);
    EXPECT_EQ(1, n);
    double v = 0;
    EXPECT_EQ(0, ZY_MODL_eval_exp("len", &v));
    EXPECT_EQ(100.0, v);
}

TEST_F(FeatureTest, DeletingABodyTakesItsFeatures) {
    zy_tag_t blk = NULL_TAG, hole = NULL_TAG;
    block_with_hole(&blk, &hole);
    zy_tag_t other = block("10", "10", "10", 500);
    EXPECT_EQ(0, ZY_OBJ_delete_object(body_of(blk)));
    EXPECT_EQ(1u, features());
    EXPECT_EQ(1u, bodies());
    EXPECT_NEAR(1000.0, volume(body_of(other)), 1e-9);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST(KernelBodies, StoredBodiesReadBackAndForeignBytesAreRefused) {
    KN::Frame f = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double l[3] = {1, 2, 3};
    KN::Body b = KN::make_block(f, l).body;
    std::string bytes = KN::write_body(b);
    EXPECT_NEAR(6.0, KN::volume(KN::read_body(bytes)), 1e-12);
    std::string newer = bytes;
    newer[8] = 9;  // a later version of the format
    const double p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0};
    for (const std::string& bad : {std::string("junk"), newer, bytes.substr(0, 20), KN::write_curve(KN::make_line(p0, p1))}) {
        try {
            KN::read_body(bad);
            ADD_FAILURE() << "read";
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(KN_ERR_bad_data, e.askCode());
        } catch (...) {
        }
    }
}
}  // namespace zyt_modl_feature_test
