// Numbered transform, link, layout-view and drawing routines with
// fixed-length names: objects moved and copied (and the work part on the
// way), links' items and mass, views added to and removed from layouts,
// member-view boundaries by name and drawings deleted by name.  Runs
// against every level's library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "host/drafting/drafting.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/motion/motion.h"
#include "host/motion/numbered.h"
#include "host/testing.h"
#include "host/update/update.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_group.h"
#include "zy_legacy_objects.h"
#include "zy_legacy_solid.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_motion.h"
#include "zy_obj.h"
#include "zy_retiring.h"
#include "zy_undo.h"
#include "zy_util.h"

namespace zyt_legacy_transform_test {

namespace {

using zytest::Fixed;

// A translation by (x, y, z), and a quarter turn about Z then a translation.
struct Xform {
    double m[12];
};
Xform translation(double x, double y, double z) { return {{1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z}}; }
Xform quarter_turn_z(double x, double y, double z) { return {{0, -1, 0, x, 1, 0, 0, y, 0, 0, 1, z}}; }

zy_tag_t line(double x0, double y0, double x1, double y1) {
    ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
    zy_tag_t t = 0;
    EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
    return t;
}
ZY_CURVE_line_t line_data(zy_tag_t t) {
    ZY_CURVE_line_t l{};
    EXPECT_EQ(0, ZY_CURVE_ask_line_data(t, &l));
    return l;
}
zy_tag_t owner(zy_tag_t t) {
    zy_tag_t p = 0;
    EXPECT_EQ(0, ZY_OBJ_ask_owning_part(t, &p));
    return p;
}

struct Call {
    int status = -1;
    zy_tag_t group = 99;
    std::vector<zy_tag_t> copies;
};
Call transform(const Xform& x, std::vector<zy_tag_t> objects, int mode1, int mode2 = 0, int mode3 = 0) {
    auto zy5947 = ZY_LEGACY_ROUTINE(zy5947);
    Call c;
    c.copies.assign(objects.size(), 77);
    int n = static_cast<int>(objects.size());
    zy5947(x.m, objects.data(), &n, &mode1, &mode2, &mode3, c.copies.data(), &c.group, &c.status);
    return c;
}

class LegacyTransformTest : public NewPartTest {};

}  // namespace

// --- zy5947 ------------------------------------------------------------------

TEST_F(LegacyTransformTest, MovesAndCopiesCurvesAndPointsByTheMatrix) {
    zy_tag_t l = line(1, 0, 3, 0);
    double xyz[3] = {1, 2, 3};
    zy_tag_t p = 0;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    zy_tag_t m = 0;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(identity, &m));
    ZY_CURVE_arc_t a = {m, 0, M_PI / 2, {5, 0, 0}, 2};
    zy_tag_t arc = 0;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));

    // A copy turned a quarter about Z and raised by 10: the originals stay.
    Call c = transform(quarter_turn_z(0, 0, 10), {l, 0, p, arc}, 2, 0, 1);
    ASSERT_EQ(0, c.status);
    EXPECT_EQ(0u, c.copies[1]) << "a null tag is passed over";
    for (int i : {0, 2, 3}) {
        EXPECT_NE(0u, c.copies[i]);
        EXPECT_NE((std::vector<zy_tag_t>{l, 0, p, arc})[i], c.copies[i]);
    }
    ZY_CURVE_line_t moved = line_data(c.copies[0]);
    EXPECT_NEAR(0, moved.start_point[0], 1e-12);
    EXPECT_NEAR(1, moved.start_point[1], 1e-12);
    EXPECT_NEAR(10, moved.start_point[2], 1e-12);
    EXPECT_NEAR(3, moved.end_point[1], 1e-12);
    EXPECT_NEAR(3, line_data(l).end_point[0], 0) << "the original is unchanged";
    double q[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(c.copies[2], q));
    EXPECT_NEAR(-2, q[0], 1e-12);
    EXPECT_NEAR(1, q[1], 1e-12);
    EXPECT_NEAR(13, q[2], 1e-12);
    // The arc's copy: same radius and angles, its centre (5, 0, 0) now at
    // (0, 5, 10), in a new matrix.
    ZY_CURVE_arc_t ca{};
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(c.copies[3], &ca));
    EXPECT_NE(m, ca.matrix_tag);
    EXPECT_NEAR(2, ca.radius, 1e-12);
    EXPECT_NEAR(0, ca.start_angle, 1e-12);
    EXPECT_NEAR(M_PI / 2, ca.end_angle, 1e-12);
    double rows[9];
    ASSERT_EQ(0, ZY_CSYS_ask_matrix_values(ca.matrix_tag, rows));
    const double want_rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(want_rows[i], rows[i], 1e-12) << i;
    double centre[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) centre[i] += ca.arc_center[k] * rows[3 * k + i];
    EXPECT_NEAR(0, centre[0], 1e-12);
    EXPECT_NEAR(5, centre[1], 1e-12);
    EXPECT_NEAR(10, centre[2], 1e-12);
    // Mode 3: the copies in a new group, in order.
    ASSERT_NE(0u, c.group);
    zy_tag_t* members = nullptr;
    int count = 0;
    ASSERT_EQ(0, ZY_GROUP_ask_group_data(c.group, &members, &count));
    EXPECT_EQ((std::vector<zy_tag_t>{c.copies[0], c.copies[2], c.copies[3]}),
              std::vector<zy_tag_t>(members, members + count));
    ZY_free(members);

    // A move keeps the tags; an object listed twice moves once.
    Call mv = transform(translation(0, 0, -10), {l, l}, 1);
    ASSERT_EQ(0, mv.status);
    EXPECT_EQ((std::vector<zy_tag_t>{l, l}), mv.copies);
    EXPECT_EQ(0u, mv.group) << "no group without mode 3";
    EXPECT_NEAR(-10, line_data(l).start_point[2], 1e-12);
}

TEST_F(LegacyTransformTest, BodiesMoveByTheirFeatureAndCopyAsBodies) {
    double corner[3] = {0, 0, 0};
    char x[] = "10", y[] = "20", z[] = "30";
    char* sizes[3] = {x, y, z};
    zy_tag_t feature = 0, body = 0;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, sizes, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    Call c = transform(translation(100, 0, 0), {body}, 2);
    ASSERT_EQ(0, c.status);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(c.copies[0], box));
    EXPECT_NEAR(100, box[0], 1e-6);
    EXPECT_NEAR(110, box[3], 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(0, box[0], 1e-6);
    // Moved: the same body, rebuilt where its feature now is.
    Call m = transform(translation(0, 0, 5), {body}, 1);
    ASSERT_EQ(0, m.status);
    EXPECT_EQ(body, m.copies[0]);
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(5, box[2], 1e-6);
    EXPECT_NEAR(35, box[5], 1e-6);
}

// --- Bodies of the numbered solid routines ------------------------------------

namespace {

struct Box {
    double v[6];
};
Box box_of(zy_tag_t body) {
    Box b{};
    EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, b.v));
    return b;
}
// Where quarter_turn_z(x, y, z) puts a box: X from -Y, Y from X.
Box turned(const Box& b, double x, double y, double z) {
    return {{x - b.v[4], b.v[0] + y, b.v[2] + z, x - b.v[1], b.v[3] + y, b.v[5] + z}};
}
bool same_box(const Box& a, const Box& b) {
    for (int i = 0; i < 6; ++i)
        if (std::fabs(a.v[i] - b.v[i]) > 1e-6) return false;
    return true;
}
std::string text_of(const Box& b) {
    std::string s;
    for (double v : b.v) s += std::to_string(v) + " ";
    return s;
}
std::vector<zy_tag_t> faces_of(zy_tag_t body) {
    zy_list_p_t list = nullptr;
    std::vector<zy_tag_t> out;
    EXPECT_EQ(0, ZY_MODL_ask_body_faces(body, &list));
    int n = 0;
    ZY_MODL_ask_list_count(list, &n);
    for (int i = 0; i < n; ++i) {
        zy_tag_t f = 0;
        ZY_MODL_ask_list_item(list, i, &f);
        out.push_back(f);
    }
    ZY_MODL_delete_list(&list);
    return out;
}
// The boxes of the part's solid bodies that have geometry (a tool a
// boolean consumed has none).
std::vector<Box> body_boxes(zy_tag_t part) {
    std::vector<Box> out;
    zy_tag_t o = 0;
    while (ZY_OBJ_cycle_objs_in_part(part, 70, &o) == 0 && o) {
        int type = 0, subtype = 0;
        Box b{};
        if (ZY_OBJ_ask_type_and_subtype(o, &type, &subtype) == 0 && subtype == 0 &&
            ZY_MODL_ask_bounding_box(o, b.v) == 0)
            out.push_back(b);
    }
    return out;
}

// A body of each kind the numbered solid routines make, apart from one
// another: the routines' primitives, their stored-shape bodies, their
// sweeps and a union.
class NumberedBodiesTest : public LegacyTransformTest {
protected:
    struct Made {
        const char* kind;
        zy_tag_t body;
    };
    std::vector<Made> make_all() {
        auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
        auto zy6501 = ZY_LEGACY_ROUTINE(zy6501);
        auto zy6502 = ZY_LEGACY_ROUTINE(zy6502);
        auto zy6503 = ZY_LEGACY_ROUTINE(zy6503);
        auto zy6504 = ZY_LEGACY_ROUTINE(zy6504);
        auto zy6505 = ZY_LEGACY_ROUTINE(zy6505);
        auto zy6507 = ZY_LEGACY_ROUTINE(zy6507);
        auto zy6508 = ZY_LEGACY_ROUTINE(zy6508);
        auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
        std::vector<Made> m;
        const double up[3] = {0, 0, 1};
        zy_tag_t b = 0;
        const double corner[3] = {20, 0, 0}, sizes[3] = {10, 2, 3};
        zy6500(corner, sizes, nullptr, &b);
        m.push_back({"block", b});
        const double centre[3] = {45, 1, 1}, dia = 4;
        zy6501(centre, &dia, &b);
        m.push_back({"sphere", b});
        const double c_origin[3] = {60, 0, 0}, c_height = 5, c_dia = 3;
        zy6502(c_origin, &c_height, &c_dia, up, &b);
        m.push_back({"cylinder", b});
        const double t_origin[3] = {80, 0, 0}, radii[2] = {5, 1};
        zy6503(t_origin, radii, up, &b);
        m.push_back({"torus", b});
        const double k_origin[3] = {100, 0, 0}, k_height = 4, k_dias[2] = {4, 0};
        zy6504(k_origin, &k_height, k_dias, up, &b);
        m.push_back({"pointed cone", b});
        const double p_origin[3] = {120, 0, 0}, p_radius = 3, p_height = 2;
        const int sides = 6;
        zy6505(p_origin, &p_radius, &p_height, &sides, up, &b);
        m.push_back({"prism", b});
        const std::vector<zy_tag_t> square = {line(140, 0, 150, 0), line(150, 0, 150, 2), line(150, 2, 140, 2),
                                              line(140, 2, 140, 0)};
        const int four = 4;
        const double distance = 3;
        zy6507(square.data(), &four, &distance, up, &b);
        m.push_back({"extrusion", b});
        // A square in the XZ plane turned a quarter about Z.
        std::vector<zy_tag_t> profile;
        const double q[5][3] = {{161, 0, 0}, {162, 0, 0}, {162, 0, 1}, {161, 0, 1}, {161, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l = {{q[i][0], q[i][1], q[i][2]}, {q[i + 1][0], q[i + 1][1], q[i + 1][2]}};
            zy_tag_t t = 0;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            profile.push_back(t);
        }
        const double axis_point[3] = {160, 0, 0}, quarter = 90;
        zy6508(profile.data(), &four, axis_point, &quarter, up, &b);
        m.push_back({"revolution", b});
        zy_tag_t target = 0, tool = 0;
        const double u1[3] = {180, 0, 0}, u2[3] = {185, 0, 0}, us[3] = {10, 2, 3};
        zy6500(u1, us, nullptr, &target);
        zy6500(u2, us, nullptr, &tool);
        const int unite = 1, one = 1, capacity = 2;
        int status = -1, results = 0;
        zy_tag_t out[2] = {0, 0};
        zy6520(&unite, &target, &tool, &one, &capacity, &status, &results, out);
        EXPECT_EQ(0, status);
        EXPECT_EQ(1, results);
        m.push_back({"union", out[0]});
        for (const Made& k : m) EXPECT_NE(0u, k.body) << k.kind;
        return m;
    }
};

}  // namespace

TEST_F(NumberedBodiesTest, EachKindIsCopiedAndMovedToItsNewPlace) {
    const std::vector<Made> made = make_all();
    const Xform x = quarter_turn_z(10, -5, 2);
    std::vector<zy_tag_t> bodies;
    std::vector<Box> before;
    std::vector<double> volumes;
    std::vector<std::vector<zy_tag_t>> faces;
    for (const Made& m : made) {
        bodies.push_back(m.body);
        before.push_back(box_of(m.body));
        volumes.push_back(KN::volume(FEAT_ask_body_shape(m.body)));
        faces.push_back(faces_of(m.body));
    }
    Call c = transform(x, bodies, 2);
    ASSERT_EQ(0, c.status);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_TRUE(same_box(turned(before[i], 10, -5, 2), box_of(c.copies[i]))) << made[i].kind;
        EXPECT_NEAR(volumes[i], KN::volume(FEAT_ask_body_shape(c.copies[i])), 1e-6) << made[i].kind;
        EXPECT_TRUE(same_box(before[i], box_of(made[i].body))) << made[i].kind << ": the original stays";
    }
    Call m = transform(x, bodies, 1);
    ASSERT_EQ(0, m.status);
    ASSERT_EQ(0, ZY_MODL_update());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(bodies[i], m.copies[i]) << made[i].kind;
        const Box now = box_of(made[i].body);
        EXPECT_TRUE(same_box(turned(before[i], 10, -5, 2), now)) << made[i].kind << ": " << text_of(now);
        EXPECT_NEAR(volumes[i], KN::volume(FEAT_ask_body_shape(made[i].body)), 1e-6) << made[i].kind;
        EXPECT_EQ(faces[i], faces_of(made[i].body)) << made[i].kind << ": its faces keep their tags";
    }
}

TEST_F(NumberedBodiesTest, AMoveIsUndoneAndKeptThroughASaveAndReopen) {
    const std::vector<Made> made = make_all();
    const Xform x = quarter_turn_z(-30, 40, 0);
    std::vector<zy_tag_t> bodies;
    std::vector<Box> before;
    for (const Made& m : made) {
        bodies.push_back(m.body);
        before.push_back(box_of(m.body));
    }
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    ASSERT_EQ(0, transform(x, bodies, 1).status);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_MODL_update());
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_TRUE(same_box(before[i], box_of(made[i].body))) << made[i].kind << ": back where it was";
    // Moved again, saved and opened: each lies where the move put it.
    ASSERT_EQ(0, transform(x, bodies, 1).status);
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    const std::vector<Box> stored = body_boxes(part_);
    EXPECT_EQ(made.size(), stored.size());
    for (size_t i = 0; i < made.size(); ++i) {
        const Box want = turned(before[i], -30, 40, 0);
        bool found = false;
        for (const Box& b : stored) found = found || same_box(want, b);
        EXPECT_TRUE(found) << made[i].kind << ": " << text_of(want);
    }
}

TEST_F(NumberedBodiesTest, ABodyWhoseFeaturesMadeFurtherBodiesIsRefusedAndStays) {
    auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    // A bar cut through its middle falls apart into two bodies.
    zy_tag_t bar = 0, cutter = 0;
    const double b0[3] = {0, 0, 0}, bs[3] = {10, 2, 2}, c0[3] = {4, -1, -1}, cs[3] = {2, 4, 4};
    zy6500(b0, bs, nullptr, &bar);
    zy6500(c0, cs, nullptr, &cutter);
    const int subtract = 2, one = 1, capacity = 2;
    int status = -1, results = 0;
    zy_tag_t out[2] = {0, 0};
    zy6520(&subtract, &bar, &cutter, &one, &capacity, &status, &results, out);
    ASSERT_EQ(0, status);
    ASSERT_EQ(2, results);
    const zy_tag_t l = line(0, 0, 1, 0);
    const Box first = box_of(out[0]);
    Call c = transform(translation(0, 0, 50), {l, out[0]}, 1);
    EXPECT_EQ(4, c.status);
    EXPECT_TRUE(same_box(first, box_of(out[0])));
    EXPECT_EQ(0, line_data(l).start_point[2]) << "nothing moved";
    // A copy of it is made all the same.
    Call copy = transform(translation(0, 0, 50), {out[0]}, 2);
    ASSERT_EQ(0, copy.status);
    EXPECT_NEAR(first.v[2] + 50, box_of(copy.copies[0]).v[2], 1e-6);
}

struct Refusal {
    const char* label;
    Xform x;
    int mode1, mode2, mode3;
    int status;
};
class TransformRefusals : public LegacyTransformTest, public ::testing::WithParamInterface<Refusal> {};
TEST_P(TransformRefusals, ChangeNothingAndLeaveTheOutputsZero) {
    const Refusal& r = GetParam();
    zy_tag_t l = line(0, 0, 1, 0);
    Call c = transform(r.x, {l}, r.mode1, r.mode2, r.mode3);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(0u, c.copies[0]);
    EXPECT_EQ(0u, c.group);
    EXPECT_EQ(0, line_data(l).start_point[0]);
    EXPECT_EQ(1, line_data(l).end_point[0]);
}
const double kNan = std::nan("");
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformRefusals,
    ::testing::Values(Refusal{"mode1_0", translation(1, 0, 0), 0, 0, 0, 1},
                      Refusal{"mode1_3", translation(1, 0, 0), 3, 0, 0, 1},
                      Refusal{"mode2_2", translation(1, 0, 0), 1, 2, 0, 1},
                      Refusal{"mode3_minus1", translation(1, 0, 0), 1, 0, -1, 1},
                      Refusal{"scaled", {{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0}}, 1, 0, 0, 2},
                      Refusal{"mirror", {{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}}, 2, 0, 0, 2},
                      Refusal{"not_a_number", translation(kNan, 0, 0), 1, 0, 0, 2}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.label); });

TEST_F(LegacyTransformTest, AnObjectThatCannotMoveRefusesTheWholeList) {
    zy_tag_t l = line(0, 0, 1, 0);
    zy_tag_t dead = line(0, 1, 1, 1);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    for (zy_tag_t bad : {dead, part_, zy_tag_t(0x7ffffff0)}) {
        Call c = transform(translation(0, 5, 0), {l, bad}, 1);
        EXPECT_EQ(4, c.status) << bad;
        EXPECT_EQ(0, line_data(l).start_point[1]) << "nothing moved";
    }
}

TEST_F(LegacyTransformTest, TheObjectsPartIsTheWorkPartForTheCallOnly) {
    zy_tag_t l = line(0, 0, 1, 0);
    zy_tag_t other = 0;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    ASSERT_EQ(other, ZY_ASSEM_ask_work_part());
    Call c = transform(translation(0, 0, 1), {l}, 2);
    ASSERT_EQ(0, c.status);
    EXPECT_EQ(other, ZY_ASSEM_ask_work_part()) << "the work part is given back";
    // The copy goes to the work part of the call: the line's own part, but
    // at the earliest level (no work-part handling).
    EXPECT_EQ(zytest::underscored_names() ? other : part_, owner(c.copies[0]));
    // Only null tags: no owner, the transform runs on nothing.
    Call none = transform(translation(0, 0, 1), {0, 0}, 1);
    EXPECT_EQ(0, none.status);
    EXPECT_EQ(other, ZY_ASSEM_ask_work_part());
}

TEST_F(LegacyTransformTest, ObjectsOfTwoPartsGiveThreeAndMoveNothing) {
    zy_tag_t a = line(0, 0, 1, 0);
    zy_tag_t other = 0;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    zy_tag_t b = line(0, 0, 2, 0);
    Call c = transform(translation(0, 0, 1), {a, b}, 1);
    // The earliest level has no part check of its own: the transform moves both.
    if (zytest::underscored_names()) {
        EXPECT_EQ(0, c.status);
        return;
    }
    EXPECT_EQ(3, c.status);
    EXPECT_EQ(0, line_data(a).start_point[2]);
    EXPECT_EQ(0, line_data(b).start_point[2]);
    EXPECT_EQ(other, ZY_ASSEM_ask_work_part());
}

TEST_F(LegacyTransformTest, AHostFailureIsStatusThreeAndTheWorkPartComesBack) {
    if (zytest::underscored_names()) GTEST_SKIP() << "no handler at the earliest level";
    zy_tag_t l = line(0, 0, 1, 0);
    zy_tag_t other = 0;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other));
    HOST_TEST_fail_service("transform_entities", 3000003, 1);
    Call c = transform(translation(0, 0, 1), {l}, 2);
    EXPECT_EQ(3, c.status);
    EXPECT_EQ(other, ZY_ASSEM_ask_work_part());
}

// --- zy6009, links -------------------------------------------------------------

TEST_F(LegacyTransformTest, DeleteLaterWaitsForTheUpdate) {
    zy_tag_t l = line(0, 0, 1, 0);
    ZY_LEGACY_ROUTINE(zy6009)(&l);
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(l));
    UPDATE_do_update_no_message();
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(l));
}

namespace {
struct CountedName {
    int32_t count;
    char text[32];
};
CountedName counted(const char* s) {
    CountedName n{};
    n.count = static_cast<int32_t>(std::strlen(s));
    std::memcpy(n.text, s, static_cast<size_t>(n.count));
    return n;
}
}  // namespace

class LegacyLinkTest : public LegacyTransformTest {
protected:
    void SetUp() override {
        LegacyTransformTest::SetUp();
        mech_ = KMC_create_named_mech(part_, "M1");
        CountedName n = counted("L001");
        es8770_(&n.count, &mech_, &link_);
        ASSERT_NE(0u, link_);
        g1_ = line(0, 0, 1, 0);
        g2_ = line(0, 1, 1, 1);
        es8772_(&link_, &g1_);
        es8772_(&link_, &g2_);
        const double data[3] = {0, 0, 0};
        const int kind = 0;
        es9775_(&link_, &mech_, &kind, data, &marker_);
    }
    zy_tag_t mech_ = 0, link_ = 0, g1_ = 0, g2_ = 0, marker_ = 0;
};

TEST_F(LegacyLinkTest, CountsAndItemsByKind) {
    int first = -1, second = -1, status = -1;
    ZY_LEGACY_ROUTINE(zy6035)(&link_, &first, &second, &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ(2, first);
    EXPECT_EQ(1, second);
    struct Item {
        int index, kind, status;
        zy_tag_t want;
    };
    auto zy6036 = ZY_LEGACY_ROUTINE(zy6036);
    for (const Item& i : {Item{1, 1, 0, g1_}, Item{2, 1, 0, g2_}, Item{1, 2, 0, marker_}, Item{0, 1, 3, 0},
                          Item{3, 1, 3, 0}, Item{2, 2, 3, 0}, Item{1, 3, 2, 0}, Item{1, 0, 2, 0}}) {
        zy_tag_t item = 0;
        zy6036(&link_, &i.index, &i.kind, &item, &status);
        EXPECT_EQ(i.status, status) << i.index << " " << i.kind;
        EXPECT_EQ(i.want, item) << i.index << " " << i.kind;
    }
    // Not a link: 1, outputs untouched.
    first = second = 7;
    ZY_LEGACY_ROUTINE(zy6035)(&g1_, &first, &second, &status);
    EXPECT_EQ(1, status);
    EXPECT_EQ(7, first);
    int index = 1, kind = 1;
    zy_tag_t item = 0;
    zy6036(&mech_, &index, &kind, &item, &status);
    EXPECT_EQ(1, status);
}

TEST_F(LegacyLinkTest, SetsTheMassAndRefusesANonPositiveOne) {
    auto zy6044 = ZY_LEGACY_ROUTINE(zy6044);
    int status = -1;
    double mass = 2.5;
    zy6044(&link_, &mass, &status);
    ASSERT_EQ(0, status);
    auto* l = OM_cast<TRX::KMC::Link>(TAG_ask_pointer_of_tag(link_));
    ASSERT_NE(nullptr, l);
    EXPECT_TRUE(l->has_mass);
    EXPECT_NEAR(2.5, KMC_get_number_value_with_default_unit(&l->mass), 1e-12);
    for (double bad : {0.0, -1.0, std::nan("")}) {
        zy6044(&link_, &bad, &status);
        EXPECT_EQ(KMC_ERR_invalid_geometry, status) << bad;
        EXPECT_NEAR(2.5, KMC_get_number_value_with_default_unit(&l->mass), 1e-12);
    }
    zy6044(&g1_, &mass, &status);
    EXPECT_EQ(1, status);
}

TEST(LegacyLinkRetiring, CountedUnderTheirNamesButNotAtTheEarliestLevel) {
    ZY_set_retiring_flag(2);
    zy_tag_t none = 0;
    int first = 0, second = 0, status = 0;
    ZY_LEGACY_ROUTINE(zy6035)(&none, &first, &second, &status);
    EXPECT_EQ(1, status);
    ZY_LEGACY_ROUTINE(zy6035)(&none, &first, &second, &status);
    ZY_LEGACY_ROUTINE(zy6009)(&none);
    ASSERT_EQ(0, ZY_initialize());
    ::testing::internal::CaptureStderr();
    HOST_TEST_capture_log(1);
    EXPECT_EQ(0, ZY_terminate());
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const bool counted = !zytest::underscored_names();
    EXPECT_EQ(counted, err.find("zy6035 was called 2 times") != std::string::npos) << err;
    EXPECT_EQ(counted, err.find("zy6009 was called 1 times") != std::string::npos) << err;
}

// --- zy6461, zy6465 -------------------------------------------------------------

TEST_F(LegacyTransformTest, AddsAndRemovesAViewByFixedLengthNames) {
    auto zy6461 = ZY_LEGACY_ROUTINE(zy6461);
    auto zy6465 = ZY_LEGACY_ROUTINE(zy6465);
    ASSERT_NE(0u, HOST_TEST_create_layout(part_, "L2", {}));
    // Blank padding and a lower-case view name; the guards stay.
    Fixed layout("L2", 12), view("back", 40);
    const double bounds[4] = {0, 0, 0.5, 1};
    int status = -1;
    zy6461(layout.data(), view.data(), bounds, &status, layout.length, view.length);
    ASSERT_EQ(0, status);
    EXPECT_TRUE(layout.guards_intact() && view.guards_intact());
    zy_tag_t l2 = 0;
    int seq = 0, work = 0;
    ASSERT_EQ(0, zq0640("L2", ZY_LEGACY_VIEW_LAYOUT, &l2, &seq, &work));
    auto views = HOST_TEST_layout_views(l2);
    ASSERT_EQ(1u, views.size());
    EXPECT_EQ(-32000, views[0].bounds[0]);
    EXPECT_EQ(0, views[0].bounds[1]);
    // The hidden lengths come behind the explicit arguments in order: a
    // view name cut to its first two characters names no view.
    zy6461(layout.data(), view.data(), bounds, &status, layout.length, 2);
    EXPECT_EQ(1, status);
    Fixed missing("NOPE", 4);
    zy6465(missing.data(), view.data(), &status, missing.length, view.length);
    EXPECT_EQ(11, status);
    Fixed top("TOP", 3);
    ASSERT_EQ(0, zq0640("", ZY_LEGACY_VIEW_LAYOUT, &l2, &seq, &work));
    zy6465(layout.data(), top.data(), &status, layout.length, top.length);
    EXPECT_EQ(ZY_LAYOUT_NOT_IN_LAYOUT, status);
    const double outside[4] = {0, 0, 1.5, 1};
    zy6461(layout.data(), top.data(), outside, &status, layout.length, top.length);
    EXPECT_EQ(ZY_LAYOUT_BAD_BOUNDS, status);
}

// --- zy6486 ---------------------------------------------------------------------

TEST_F(LegacyTransformTest, ViewBoundaryByNameMapsTheDrawingCodes) {
    auto zy6486 = ZY_LEGACY_ROUTINE(zy6486);
    zy_tag_t top = 0;
    int seq = 0, work = 0;
    ASSERT_EQ(0, zq0640("TOP", ZY_LEGACY_VIEW_MODEL, &top, &seq, &work));
    zy_tag_t sh1 = HOST_TEST_create_drawing(part_, "SH1");
    zy_tag_t sh2 = HOST_TEST_create_drawing(part_, "SH2");
    ASSERT_NE(0u, HOST_TEST_add_member_view(sh1, "TOP@1", top));
    ASSERT_NE(0u, HOST_TEST_add_member_view(sh2, "TOP@2", top));
    const double on_sheet[4] = {10, 10, 100, 80}, off_sheet[4] = {-50, -50, -10, -10};
    struct Row {
        const char* name;
        bool current, expanded;
        const double* rect;
        int status;
    };
    const Row rows[] = {
        {"NOPE@1", true, false, on_sheet, 1},     // the finder's status
        {"bad name", true, false, on_sheet, 2},   // the finder's invalid name
        {"TOP@1", false, false, on_sheet, 29},    // 1405048: no current drawing
        {"TOP@2", true, false, on_sheet, 20},     // 1405059: not on the current drawing
        {"TOP@1", true, true, on_sheet, 36},      // 1405058: a view expanded
        {"TOP@1", true, false, off_sheet, 2},     // 1405061: any other code above 2
        {"top@1", true, false, on_sheet, 0},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(0, HOST_TEST_open_drawing(r.current ? sh1 : 0));
        HOST_TEST_set_view_expanded(r.expanded ? 1 : 0);
        Fixed name(r.name, 31);
        int status = -1;
        zy6486(name.data(), r.rect, &status, name.length);
        EXPECT_EQ(r.status, status) << r.name;
        HOST_TEST_set_view_expanded(0);
    }
}

// --- zy6495 ---------------------------------------------------------------------

TEST_F(LegacyTransformTest, DeletesADrawingByNameAndRefusesTheShownOne) {
    auto zy6495 = ZY_LEGACY_ROUTINE(zy6495);
    zy_tag_t sh1 = HOST_TEST_create_drawing(part_, "SH1");
    zy_tag_t sh2 = HOST_TEST_create_drawing(part_, "SH2");
    DWG_retrieve_drawing(sh1);
    ASSERT_EQ(2, DWG_ask_display_state());
    int status = -1;
    Fixed shown("SH1", 8), other("sh2", 3), missing("SH9", 3), bad("S H", 3), empty("", 5);
    zy6495(shown.data(), &status, shown.length);
    EXPECT_EQ(23, status) << "the deletion refuses with 1: 1 + 22";
    EXPECT_EQ(ZY_OBJ_ALIVE, ZY_OBJ_ask_status(sh1));
    zy6495(other.data(), &status, other.length);
    EXPECT_EQ(0, status);
    EXPECT_EQ(ZY_OBJ_DELETED, ZY_OBJ_ask_status(sh2));
    zy6495(missing.data(), &status, missing.length);
    EXPECT_EQ(21, status);
    zy6495(bad.data(), &status, bad.length);
    EXPECT_EQ(22, status);
    ASSERT_EQ(0, HOST_TEST_open_drawing(0));
    zy6495(empty.data(), &status, empty.length);
    EXPECT_EQ(29, status) << "an empty name is the current drawing: none";
}

}  // namespace zyt_legacy_transform_test
