// Redefinition of the faces a feature is built on: a hole moved to another
// face, through faces added and removed, the reference direction computed
// analytically, the checks of references (kind, body, age, kernel face),
// direction references, and the faces of offset and trimmed records.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "form_fixture.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/feat/parms.h"
#include "host/feat/position.h"
#include "host/topo/topo.h"
#include "host/feat/redef.h"
#include "host/testing.h"
#include "near.h"
#include "zy_curve.h"
#include "zy_modl_constraint.h"
#include "zy_modl_form.h"
#include "zy_modl_list.h"
#include "zy_modl_suppress.h"
#include "zy_modl_redef.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"
#include "host/exp/exp.h"
#include "zy_undo.h"

namespace zyt_modl_redef_test {

namespace {
constexpr double kPi = near::kPi;

class RedefTest : public FormPlateTest {
protected:
    void SetUp() override {
        FormPlateTest::SetUp();
        // A boss older than the hole, for a curved edge and a face that is
        // no plane.
        double at[3] = {80, 30, 20}, up[3] = {0, 0, 1};
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_UNITE, body_, at, s("10"), s("10"), up, &boss_));
        ASSERT_EQ(0, ZY_MODL_create_simple_hole(loc_, down_, s("10"), s("5"), s("0"), top(), NULL_TAG, &hole_));
        base_ = kPlate + kPi * 25 * 10;
    }
    // The planar face of the plate's body whose outward normal is n, lying
    // at `at` along its axis.
    zy_tag_t plane_face(zy_tag_t body, const double n[3], double at) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            const int axis = std::fabs(n[0]) > 0.5 ? 0 : std::fabs(n[1]) > 0.5 ? 1 : 2;
            if (std::fabs(d[axis] * norm - n[axis]) < 1e-9 && std::fabs(box[axis] - at) < 1e-9 &&
                std::fabs(box[axis + 3] - at) < 1e-9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t top() {
        const double n[3] = {0, 0, 1};
        return plane_face(body_, n, 20);
    }
    zy_tag_t bottom() {
        const double n[3] = {0, 0, -1};
        return plane_face(body_, n, 0);
    }
    zy_tag_t front() {
        const double n[3] = {0, -1, 0};
        return plane_face(body_, n, 0);
    }
    // The edge of the body from a to b (either way round).
    zy_tag_t edge(zy_tag_t body, const double a[3], const double b[3]) {
        for (zy_tag_t e : edges(body)) {
            double p[3], q[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, p, q, &n) != 0 || n != 2) continue;
            auto same = [](const double* x, const double* y) {
                return std::fabs(x[0] - y[0]) + std::fabs(x[1] - y[1]) + std::fabs(x[2] - y[2]) < 1e-9;
            };
            if ((same(p, a) && same(q, b)) || (same(p, b) && same(q, a))) return e;
        }
        return NULL_TAG;
    }
    // A closed edge of the boss (its top circle).
    zy_tag_t circle() {
        for (zy_tag_t e : edges(body_)) {
            double p[3], q[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, p, q, &n) == 0 && n < 2 && std::fabs(p[2] - 30) < 1e-9) return e;
        }
        return NULL_TAG;
    }
    FEAT_record* rec(zy_tag_t t) { return CM_ask_object_of_eid(t); }
    std::vector<zy_tag_t> constraints_of(zy_tag_t feature) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_constraints(feature, &l));
        return take_list(l);
    }
    double hole_volume() const { return kPi * 25 * 5; }

    zy_tag_t boss_ = NULL_TAG, hole_ = NULL_TAG;
    double base_ = 0;
};

TEST_F(RedefTest, HoleMovedToAnotherFaceKeepsItsVolume) {
    const zy_tag_t to = bottom();
    ASSERT_NE(NULL_TAG, to);
    EXPECT_NEAR(base_ - hole_volume(), volume(body_), 1e-6);
    ASSERT_EQ(0, ZY_MODL_reattach_target_face(hole_, to, nullptr, 0, 0));
    // Changed, not yet built.
    EXPECT_NEAR(base_ - hole_volume(), volume(body_), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(base_ - hole_volume(), volume(body_), 1e-6);
    zy_tag_t target = NULL_TAG, tool = 9, dir = 9;
    unsigned char flag = 7;
    ASSERT_EQ(0, ZY_MODL_ask_link_faces(hole_, &target, &tool, &dir, &flag));
    EXPECT_EQ(to, target);
    EXPECT_EQ(NULL_TAG, tool);
    EXPECT_EQ(NULL_TAG, dir);
    EXPECT_EQ(7, flag);  // no direction reference: left as it was
    // Its centre lies on the new face, and it runs up into the plate.
    FEAT_form_data d;
    ASSERT_TRUE(FORMF_ask_placed_data(*rec(hole_), &d));
    EXPECT_NEAR(30, d.loc[0], 1e-9);
    EXPECT_NEAR(30, d.loc[1], 1e-9);
    EXPECT_NEAR(0, d.loc[2], 1e-9);
    EXPECT_NEAR(1, d.dir[2], 1e-9);
}

TEST_F(RedefTest, TargetChecksLeaveTheHoleAsItWas) {
    const zy_tag_t other = block("10", "10", "10", 500);  // another body, younger than the hole
    const zy_tag_t other_top = faces(body_of(other)).front();
    zy_tag_t line = NULL_TAG;
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    zy_tag_t old_body_face = NULL_TAG;
    {
        // A face of an older body: made before the hole, on another body.
        const double n[3] = {0, 0, 1};
        old_body_face = plane_face(body_, n, 30);  // the boss's top: same body, older
    }
    ASSERT_NE(NULL_TAG, old_body_face);
    zy_tag_t boss_side = NULL_TAG;
    for (zy_tag_t f : faces(body_))
        if (pxpsus(f) == 16) boss_side = f;
    ASSERT_NE(NULL_TAG, boss_side);
    const std::vector<FailRow> rows = {
        {"not a feature", FEAT_ERR_no_object, [&] { return ZY_MODL_reattach_target_face(body_, top(), nullptr, 0, 0); }},
        {"a line", FEAT_ERR_no_object, [&] { return ZY_MODL_reattach_target_face(hole_, line, nullptr, 0, 0); }},
        {"dead tag", FEAT_ERR_no_object, [&] { return ZY_MODL_reattach_target_face(hole_, 0xfffff0, nullptr, 0, 0); }},
        // On another body and younger: the age decides.
        {"younger, other body", ZY_MODL_ERR_REF_TIME_STAMP,
         [&] { return ZY_MODL_reattach_target_face(hole_, other_top, nullptr, 0, 0); }},
        {"its own face", ZY_MODL_ERR_REF_TIME_STAMP,
         [&] { return ZY_MODL_reattach_target_face(hole_, TOPO_ask_feature_faces(hole_).front(), nullptr, 0, 0); }},
        {"no plane", 875006, [&] { return ZY_MODL_reattach_target_face(hole_, boss_side, nullptr, 0, 0); }},
    };
    const zy_tag_t before = top();
    expect_failures_change_nothing(rows);
    zy_tag_t target = NULL_TAG, tool, dir;
    unsigned char flag = 0;
    ASSERT_EQ(0, ZY_MODL_ask_link_faces(hole_, &target, &tool, &dir, &flag));
    EXPECT_EQ(before, target);
    // The boss's top is older and on the body: accepted.
    EXPECT_EQ(0, ZY_MODL_reattach_target_face(hole_, old_body_face, nullptr, 0, 0));
}

TEST_F(RedefTest, ThroughFaceAddedAndRemoved) {
    zy_tag_t a = 5, b = 5;
    ASSERT_EQ(0, ZY_MODL_ask_thru_faces(plate_, &a, &b));
    EXPECT_EQ(NULL_TAG, a);
    EXPECT_EQ(NULL_TAG, b);
    ASSERT_EQ(0, ZY_MODL_ask_thru_faces(hole_, &a, &b));
    EXPECT_EQ(NULL_TAG, a);
    // A blind hole: removing does nothing.
    EXPECT_EQ(0, ZY_MODL_remove_thru_faces(hole_));
    zy_tag_t t = top(), bot = bottom();
    EXPECT_EQ(ZY_MODL_ERR_THRU_IS_TARGET, ZY_MODL_add_thru_faces(hole_, 1, &t));
    ASSERT_EQ(0, ZY_MODL_add_thru_faces(hole_, 1, &bot));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(base_ - kPi * 25 * 20, volume(body_), 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_thru_faces(hole_, &a, &b));
    EXPECT_EQ(bot, a);
    EXPECT_EQ(NULL_TAG, b);
    // A hole with its through face takes no second one.
    EXPECT_EQ(ZY_MODL_ERR_NO_THRU_SUBTYPE, ZY_MODL_add_thru_faces(hole_, 1, &bot));
    ASSERT_EQ(0, ZY_MODL_remove_thru_faces(hole_));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(0, ZY_MODL_ask_thru_faces(hole_, &a, &b));
    EXPECT_EQ(NULL_TAG, a);
    // Neither hole nor slot.
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_remove_thru_faces(plate_));
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_add_thru_faces(boss_, 1, &bot));
    // The plate's own face is no older than the plate.
    EXPECT_EQ(ZY_MODL_ERR_REF_TIME_STAMP, ZY_MODL_add_thru_faces(plate_, 1, &bot));
    // Counts beyond the two references of a call.
    zy_tag_t three[3] = {bot, bot, bot};
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_add_thru_faces(hole_, 3, three));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_add_thru_faces(hole_, 0, three));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_reattach_thru_faces(hole_, 3, three, 0));
}

TEST_F(RedefTest, ThroughFaceChecks) {
    zy_tag_t line = NULL_TAG;
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const zy_tag_t other = block("10", "10", "10", 500);
    // A face whose name is gone: the boss's top once the boss is lower.
    zy_tag_t gone = NULL_TAG;
    for (zy_tag_t f : faces(body_))
        if (pxpsus(f) == 16) gone = f;
    struct Row {
        const char* what;
        zy_tag_t face;
        int want;
    };
    const Row rows[] = {
        {"null", NULL_TAG, ZY_ERR_ARG_3},
        {"dead", 0xfffff0, FEAT_ERR_no_body_reference},
        {"a line", line, ZY_MODL_ERR_REF_WRONG_KIND},
        {"a body", body_, ZY_MODL_ERR_REF_WRONG_KIND},
        {"other body", faces(body_of(other)).front(), ZY_MODL_ERR_REF_OTHER_BODY},
    };
    for (const Row& r : rows) {
        zy_tag_t f = r.face;
        EXPECT_EQ(r.want, ZY_MODL_add_thru_faces(hole_, 1, &f)) << r.what;
    }
    // Suppressing the boss leaves its wall without a kernel face.
    ASSERT_NE(NULL_TAG, gone);
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, boss_);
    ASSERT_EQ(0, ZY_MODL_suppress_feature(list));
    ZY_MODL_delete_list(&list);
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(gone));
    EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_FACE, ZY_MODL_add_thru_faces(hole_, 1, &gone));
    EXPECT_EQ(ZY_MODL_ERR_NO_KERNEL_FACE, ZY_MODL_reattach_thru_faces(hole_, 1, &gone, 0));
    zy_tag_t a = 0, b = 0;
    ASSERT_EQ(0, ZY_MODL_ask_thru_faces(hole_, &a, &b));
    EXPECT_EQ(NULL_TAG, a);
}

TEST_F(RedefTest, ReferenceDirectionIsAnalytic) {
    const double p0[3] = {0, 0, 20}, p1[3] = {100, 0, 20}, v1[3] = {0, 0, 0};
    const zy_tag_t along_x = edge(body_, p0, p1), upright = edge(body_, v1, p0);
    ASSERT_NE(NULL_TAG, along_x);
    ASSERT_NE(NULL_TAG, upright);
    zy_tag_t axis_feature = NULL_TAG, axis = NULL_TAG;
    const double a0[3] = {0, 0, 0}, a1[3] = {1, 1, 1};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &axis_feature, &axis));
    struct Row {
        const char* what;
        zy_tag_t ref;
        int flag;
        int want;
        double dir[3];
    };
    const double h = std::sqrt(0.5);
    const Row rows[] = {
        {"edge along X", along_x, 0, 0, {1, 0, 0}},
        {"reversed", along_x, 1, 0, {-1, 0, 0}},
        {"front face normal", front(), 0, 0, {0, -1, 0}},
        {"datum axis", axis, 0, 0, {h, h, 0}},
        {"edge along the normal", upright, 0, ZY_MODL_ERR_REF_WRONG_KIND, {0, 0, 0}},
        {"top face's own normal", top(), 0, ZY_MODL_ERR_REF_WRONG_KIND, {0, 0, 0}},
        {"curved edge", circle(), 0, ZY_MODL_ERR_REF_WRONG_KIND, {0, 0, 0}},
    };
    // An edge runs either way: its direction is compared up to its sense,
    // and the flag turns it round.
    double edge_sense = 0;
    for (const Row& r : rows) {
        double d[3] = {9, 9, 9};
        EXPECT_EQ(r.want, ZY_MODL_calculate_ref_dir(hole_, top(), r.flag, r.ref, d)) << r.what;
        if (r.want != 0) continue;
        double k = 1;
        if (r.ref == along_x) {
            if (edge_sense == 0) edge_sense = d[0] * r.dir[0];
            k = edge_sense;
        }
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(k * r.dir[i], d[i], 1e-9) << r.what;
    }
    double d[3];
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_calculate_ref_dir(body_, top(), 0, along_x, d));
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_calculate_ref_dir(hole_, along_x, 0, along_x, d));
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_calculate_ref_dir(hole_, top(), 0, body_, d));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_MODL_calculate_ref_dir(hole_, top(), 0, along_x, nullptr));
}

TEST_F(RedefTest, DirectionAndToolReferences) {
    const double p0[3] = {0, 0, 20}, p1[3] = {100, 0, 20}, q1[3] = {0, 60, 20};
    const zy_tag_t along_x = edge(body_, p0, p1), along_y = edge(body_, p0, q1);
    // Without a direction or tool reference there is nothing to re-attach.
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_reattach_dir_ref(hole_, along_x, 1, 0));
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_reattach_tool_face(hole_, top(), 0));
    // The host's positioning gives the hole a horizontal reference.
    TRX::FeatureInput ref = FEAT_input_of_object(along_x);
    MODL__reattach_dir_ref(rec(hole_), ref, 1, false);
    zy_tag_t target, tool, dir = NULL_TAG;
    unsigned char flag = 9;
    ASSERT_EQ(0, ZY_MODL_ask_link_faces(hole_, &target, &tool, &dir, &flag));
    EXPECT_EQ(along_x, dir);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(ZY_MODL_ERR_EDGE_NOT_LINEAR, ZY_MODL_reattach_dir_ref(hole_, circle(), 0, 0));
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_reattach_dir_ref(hole_, plate_, 0, 0));
    // A vertical reference, reversed.
    ASSERT_EQ(0, ZY_MODL_reverse_dir_ref(hole_, along_y, 0, 0, 1));
    ASSERT_EQ(0, ZY_MODL_ask_link_faces(hole_, &target, &tool, &dir, &flag));
    EXPECT_EQ(along_y, dir);
    EXPECT_EQ(0, flag);
    // Kept in the part file.
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t hole = NULL_TAG;
    for (FEAT_record* f : FEAT_ask_features(part_))
        if (f->type == "SIMPLE_HOLE") hole = f->Tag();
    ASSERT_EQ(0, ZY_MODL_ask_link_faces(hole, &target, &tool, &dir, &flag));
    EXPECT_NE(NULL_TAG, dir);
    EXPECT_EQ(0, flag);
}

// Records of the offset and hollow kinds and of trimmed user-defined features
// (a kind this host does not build), made by the test surface:
// the redefinitions change their face references.
TEST_F(RedefTest, ReplacedAndTrimmingFacesOfRecords) {
    HOST_TEST_parms_feature_s offset;
    offset.type = "OFFSET";
    offset.sizes = {"1"};
    const zy_tag_t off = HOST_TEST_create_parms_feature(part_, offset);
    ASSERT_NE(NULL_TAG, off);
    ASSERT_TRUE(HOST_TEST_set_feature_body(off, body_));
    zy_tag_t faces2[2] = {top(), bottom()};
    ASSERT_EQ(0, ZY_MODL_redefine_replace_faces(off, 2, faces2));
    std::vector<TRX::FeatureInput> refs = FEAT_ask_face_refs(*rec(off));
    ASSERT_EQ(2u, refs.size());
    EXPECT_EQ(top(), FEAT_object_of_input(refs[0]));
    EXPECT_EQ(bottom(), FEAT_object_of_input(refs[1]));
    zy_tag_t bad[1] = {0};
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_MODL_redefine_replace_faces(off, 1, bad));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_redefine_replace_faces(plate_, 1, faces2));
    EXPECT_EQ(2u, FEAT_ask_face_refs(*rec(off)).size());

    HOST_TEST_parms_feature_s trim;
    trim.type = "UDF_TRIM";
    const zy_tag_t udf = HOST_TEST_create_parms_feature(part_, trim);
    ASSERT_NE(NULL_TAG, udf);
    ASSERT_TRUE(HOST_TEST_set_feature_body(udf, body_));
    const int marks = UNDO_QV_ask_number_of_marks(2);
    zy_tag_t one[1] = {front()};
    ASSERT_EQ(0, ZY_MODL_redefine_trim_faces(udf, 1, one, true));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(2));
    refs = FEAT_ask_face_refs(*rec(udf));
    ASSERT_EQ(1u, refs.size());
    EXPECT_EQ(front(), FEAT_object_of_input(refs[0]));
    EXPECT_EQ(ZY_MODL_ERR_REF_WRONG_KIND, ZY_MODL_redefine_trim_faces(plate_, 1, one, true));
    const zy_tag_t other = block("10", "10", "10", 500);
    zy_tag_t younger[1] = {faces(body_of(other)).front()};
    EXPECT_EQ(ZY_MODL_ERR_REF_TIME_STAMP, ZY_MODL_redefine_trim_faces(udf, 1, younger, true));
    EXPECT_EQ(1u, FEAT_ask_face_refs(*rec(udf)).size());
}

TEST_F(RedefTest, SketchOfSweepOfOtherFeatures) {
    zy_tag_t sk = 7;
    EXPECT_EQ(FEAT_ERR_no_object, ZY_MODL_ask_sketch_of_sweep(hole_, &sk));
    EXPECT_EQ(NULL_TAG, sk);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_sketch_of_sweep(hole_, nullptr));
}


// --- Positioning dimensions ---------------------------------------------------

class RpoTest : public RedefTest {
protected:
    void SetUp() override {
        RedefTest::SetUp();
        const double a[3] = {0, 0, 20}, b[3] = {100, 0, 20}, c[3] = {0, 60, 20}, d[3] = {100, 60, 20};
        front_edge_ = edge(body_, a, b);
        back_edge_ = edge(body_, c, d);
        ASSERT_NE(NULL_TAG, front_edge_);
        ASSERT_NE(NULL_TAG, back_edge_);
        wall_ = TOPO_ask_feature_faces(hole_).front();
        ASSERT_EQ(0, HOST_TEST_add_positioning_dimension(hole_, 1, "15", {{front_edge_, 0}, {wall_, 1}}, &dim_));
        setup_dim_ = dim_;
        ASSERT_EQ(0, ZY_MODL_update());
    }
    double hole_y() {
        FEAT_form_data d;
        EXPECT_TRUE(FORMF_ask_placed_data(*rec(hole_), &d));
        return d.loc[1];
    }
    // The y of the hole's wall axis in the solid.
    double wall_y() {
        for (zy_tag_t f : TOPO_ask_feature_faces(hole_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) == 0 && type == 16)
                return (box[1] + box[4]) / 2;
        }
        return -1;
    }
    const TRX::DIM_CONSTRAINT_PARMS* dim() {
        TRX::OM::Object* p = nullptr;
        EXPECT_EQ(0, POS_ask_parms(dim_, &p));
        return OM_cast<TRX::DIM_CONSTRAINT_PARMS>(p);
    }
    uint32_t dim_ = 0, setup_dim_ = 0;
    int err_ = 0;
    zy_tag_t front_edge_ = NULL_TAG, back_edge_ = NULL_TAG, wall_ = NULL_TAG;
};

// The replay resolves edges of the bodies it builds (here the plate as the
// boss's unite left it), so the solid follows the dimension, and a
// re-pointing undone by another puts the hole back.
TEST_F(RpoTest, DimensionMovedToTheParallelEdgeMovesTheHole) {
    EXPECT_NEAR(15, hole_y(), 1e-9);
    EXPECT_NEAR(15, wall_y(), 1e-9);
    const double before = volume(body_);
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 2, wall_, 3));
    // The dimension changed; the solid waits for the update.
    EXPECT_NEAR(15, wall_y(), 1e-9);
    ASSERT_EQ(0, ZY_MODL_update());
    // 15 from the back edge, on the side of the plate: moved by the 30
    // between the edges.
    EXPECT_NEAR(45, hole_y(), 1e-9);
    EXPECT_NEAR(45, wall_y(), 1e-9);
    EXPECT_NEAR(before, volume(body_), 1e-6);
    // And back to the front edge.
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, front_edge_, 2, wall_, 3));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15, hole_y(), 1e-9);
    EXPECT_NEAR(15, wall_y(), 1e-9);
    EXPECT_NEAR(before, volume(body_), 1e-6);
}

// The replay finds faces by name in the bodies it builds, so the moved
// dimension measures from the plate's front face, then its back face.
TEST_F(RpoTest, DimensionMovedToTheParallelFaceMovesTheHole) {
    uint32_t vert = 0;
    ASSERT_EQ(0, HOST_TEST_add_positioning_dimension(hole_, 4, "15", {{front(), 0}, {wall_, 1}}, &vert));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15, hole_y(), 1e-9);
    EXPECT_NEAR(15, wall_y(), 1e-9);
    const double before = volume(body_);
    const double n[3] = {0, 1, 0};
    dim_ = vert;
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, plane_face(body_, n, 60), 2, wall_, 3));
    // The dimension changed; the solid waits for the update.
    EXPECT_NEAR(15, wall_y(), 1e-9);
    ASSERT_EQ(0, ZY_MODL_update());
    // 15 from the back face, on the side of the plate.
    EXPECT_NEAR(45, hole_y(), 1e-9);
    EXPECT_NEAR(45, wall_y(), 1e-9);
    EXPECT_NEAR(before, volume(body_), 1e-6);
    EXPECT_EQ(1, dim()->target_qualifier[0]);
    EXPECT_EQ(1, dim()->target_qualifier[1]);
    EXPECT_EQ(1, dim()->tool_qualifier[0]);
    EXPECT_EQ(100, dim()->tool_qualifier[1]);
    // The perpendicular distance and the vertical one fix the same
    // coordinate: the vertical one, made later, decides wherever the
    // perpendicular one points.
    const uint32_t perp = setup_dim_;
    for (zy_tag_t to : {back_edge_, front_edge_}) {
        ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(perp, to, 2, wall_, 3));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(45, hole_y(), 1e-9);
        EXPECT_NEAR(45, wall_y(), 1e-9);
    }
    // The vertical one back on the front face.
    const double m[3] = {0, -1, 0};
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(vert, plane_face(body_, m, 0), 2, wall_, 3));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15, hole_y(), 1e-9);
    EXPECT_NEAR(15, wall_y(), 1e-9);
    EXPECT_NEAR(before, volume(body_), 1e-6);
}

TEST_F(RpoTest, BadTargetsAndToolsLeaveTheDimension) {
    const zy_tag_t other = block("10", "10", "10", 500);
    const zy_tag_t younger_edge = edges(body_of(other)).front();
    // A body made before the hole: moved behind it in the history.
    const zy_tag_t older = block("10", "10", "10", 700);
    reorder_feature(rec(hole_), {rec(older)}, 1, 0, &err_, true);
    ASSERT_EQ(0, err_);
    const zy_tag_t older_edge = edges(body_of(older)).front();
    const uint32_t link = constraints_of(hole_).front();
    zy_tag_t line = NULL_TAG;
    ZY_CURVE_line_t l = {{0, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    const std::string name = dim()->associations[0].name;
    const std::vector<FailRow> rows = {
        {"no constraint", 875002, [&] { return ZY_MODL_redefine_rpo_constraint(0, back_edge_, 0, wall_, 0); }},
        {"a feature", 875002, [&] { return ZY_MODL_redefine_rpo_constraint(hole_, back_edge_, 0, wall_, 0); }},
        {"the link face", 875002, [&] { return ZY_MODL_redefine_rpo_constraint(link, back_edge_, 0, wall_, 0); }},
        {"a face as target", ZY_MODL_ERR_REF_WRONG_KIND,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, top(), 0, wall_, 0); }},
        {"a curved edge", ZY_MODL_ERR_EDGE_NOT_LINEAR,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, circle(), 0, wall_, 0); }},
        {"younger, other body", ZY_MODL_ERR_REF_TIME_STAMP,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, younger_edge, 0, wall_, 0); }},
        {"older, other body", ZY_MODL_ERR_REF_OTHER_BODY,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, older_edge, 0, wall_, 0); }},
        {"a tool not its own", ZY_MODL_ERR_TOOL_NOT_OWN,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 0, top(), 0); }},
        {"a line of no feature", ZY_MODL_ERR_TOOL_NOT_OWN,
         [&] { return ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 0, line, 0); }},
    };
    expect_failures_change_nothing(rows);
    EXPECT_EQ(name, dim()->associations[0].name);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15, hole_y(), 1e-9);
}

// The qualifier pairs a re-pointing gives are the dimension's: undone with
// it, and saved with the part.
TEST_F(RpoTest, QualifierPairsAreUndoneAndSaved) {
    int mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "repoint", &mark));
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 2, wall_, 3));
    const int target[2] = {dim()->target_qualifier[0], dim()->target_qualifier[1]};
    const int tool[2] = {dim()->tool_qualifier[0], dim()->tool_qualifier[1]};
    ASSERT_NE(0, target[0]);
    ASSERT_NE(0, tool[0]);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(0, dim()->target_qualifier[0]);
    EXPECT_EQ(0, dim()->tool_qualifier[0]);
    ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 2, wall_, 3));
    part_ = reopen();
    ASSERT_NE(NULL_TAG, part_);
    int found = 0;
    for (tag_t t : OM_ask_part_objects(part_)) {
        const auto* d = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(TAG_ask_pointer_of_tag(t));
        if (!d || d->tool_qualifier[0] == 0) continue;
        ++found;
        EXPECT_EQ(target[0], d->target_qualifier[0]);
        EXPECT_EQ(target[1], d->target_qualifier[1]);
        EXPECT_EQ(tool[0], d->tool_qualifier[0]);
        EXPECT_EQ(tool[1], d->tool_qualifier[1]);
    }
    EXPECT_EQ(1, found);
}

// A dimension that moves the hole onto the plate's side keeps a valid body
// (half the hole's material back with the hole half off the plate); one
// that moves it off the plate fails the update with the hole's code and
// the body keeps its last solid; moved back, the hole cuts again.
TEST_F(RpoTest, AHoleMovedOntoAndPastThePlatesSide) {
    const double at_front = volume(body_), half = kPi * 25 * 5 / 2;
    struct Row {
        const char* value;
        int code;
        double volume;
    } rows[] = {{"60", 0, at_front + half}, {"70", 875146, at_front + half}, {"15", 0, at_front}};
    for (const Row& r : rows) {
        ASSERT_EQ(0, EXP_edit_exp(part_, dim()->expression, TRX::UString::FromUtf8(r.value))) << r.value;
        EXPECT_EQ(r.code, ZY_MODL_update()) << r.value;
        int valid = -1;
        zy_tag_t b = body_;
        ASSERT_EQ(0, ZY_MODL_validate_body(1, &b, &valid)) << r.value;
        EXPECT_EQ(1, valid) << r.value;
        EXPECT_NEAR(r.volume, volume(body_), 1e-6 * r.volume) << r.value;
    }
    ASSERT_NE(NULL_TAG, part_ = reopen());
}

// Tool 0: the feature's centre lines (along its X, then its Y), chosen by
// the tool qualifier, which is then replaced.
TEST_F(RpoTest, CentreLinesStandInForAMissingTool) {
    struct Row {
        int given;
        int line;  // 0 the first centre line, 1 the second
        int pair[2];
    };
    // Made at the placement as it stands at the first ask.
    const double made_at = hole_y();
    const Row rows[] = {
        {2, 0, {1, 1}}, {4, 0, {1, 1}}, {6, 1, {1, 1}}, {7, 1, {1, 100}}, {0, 0, {1, 100}}, {9, 0, {1, 100}},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 1, NULL_TAG, r.given)) << r.given;
        const std::vector<tag_t> cl = RPO_CL_get_centerlines(*rec(hole_));
        ASSERT_EQ(2u, cl.size());
        ASSERT_EQ(2u, dim()->associations.size());
        EXPECT_EQ(cl[r.line], dim()->associations[1].body) << r.given;
        EXPECT_EQ(r.pair[0], dim()->tool_qualifier[0]) << r.given;
        EXPECT_EQ(r.pair[1], dim()->tool_qualifier[1]) << r.given;
        EXPECT_EQ(3, dim()->target_qualifier[0]);
    }
    // The first runs along the hole's X through its centre, the second along Y.
    const std::vector<tag_t> cl = RPO_CL_get_centerlines(*rec(hole_));
    double c[6];
    ES_ask_coordinates_of_line(cl[0], c);
    EXPECT_NEAR(0, c[1] - c[4], 1e-9);
    EXPECT_NEAR(made_at, (c[1] + c[4]) / 2, 1e-9);
    ES_ask_coordinates_of_line(cl[1], c);
    EXPECT_NEAR(0, c[0] - c[3], 1e-9);
    // A centre line is the feature's own tool.
    EXPECT_EQ(0, ZY_MODL_redefine_rpo_constraint(dim_, back_edge_, 0, cl[1], 0));
}

}  // namespace
}  // namespace zyt_modl_redef_test
