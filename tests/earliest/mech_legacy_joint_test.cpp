// Joints, links, markers, point-on-curve joints and couplers of the earliest
// level's mechanisms, made through numbered routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/motion/motion.h"
#include "host/motion/numbered.h"
#include "host/part/part.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_legacy_mech.h"
#include "zy_undo.h"

namespace zyt_mech_legacy_joint_test {

namespace {

using TRX::KMC::Coupler;
using TRX::KMC::Joint;
using TRX::KMC::Link;

class MechJointTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("joints.prt").c_str(), ZY_PART_METRIC, &part_));
    }
    void make_mech() { ASSERT_EQ(0, zq6001("M", &mech_)); }
    static zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        return ES_create_point(p);
    }
    // A matrix whose third row (the axis) is `z`, about the X axis otherwise.
    zy_tag_t matrix(const double z[3] = nullptr) const {
        double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (z) {
            // Rows x, y, z: any right-handed frame with this z.
            if (z[0] == 0 && z[1] == 0) {
                m[8] = z[2];
                m[4] = z[2];
            } else {
                m[0] = 0, m[1] = 0, m[2] = 1, m[3] = z[1], m[4] = -z[0], m[5] = 0, m[6] = z[0], m[7] = z[1],
                m[8] = z[2];
            }
        }
        return ES_create_matrix_in_part(part_, m, 3);
    }
    zy_tag_t link(const char* name) {
        zy_tag_t g = point(0, 0, 0), l = NULL_TAG;
        EXPECT_EQ(0, zq6031(name, 1, &g, &l));
        return l;
    }
    // A joint of `type` with its origin at `o` and axis `z`.
    zy_tag_t joint(int type, zy_tag_t first, zy_tag_t second, const double o[3], const double z[3] = nullptr) {
        const zy_tag_t links[2] = {first, second};
        const zy_tag_t m = matrix(z);
        const zy_tag_t matrices[2] = {m, m};
        const double origins[6] = {o[0], o[1], o[2], o[0], o[1], o[2]};
        zy_tag_t j = NULL_TAG;
        EXPECT_EQ(0, zq6011(type, "J", 2.5, links, matrices, origins, &j));
        return j;
    }
    size_t joints() const { return KMC_mech_get_objects_of_type(mech_, KMC_joint_type).size(); }

    zy_tag_t part_ = NULL_TAG;
    zy_tag_t mech_ = NULL_TAG;
};

}  // namespace

TEST_F(MechJointTest, JointChecksInTheirOrder) {
    make_mech();
    const zy_tag_t a = link("A"), b = link("B"), m = matrix(), p = point(1, 2, 3);
    struct Row {
        int type;
        zy_tag_t first, second, m1, m2;
        int status;
    };
    const Row rows[] = {
        {20, a, 0, 0, m, 4},   // every check fails: the last decides
        {20, a, 0, m, m, 1},  {2, a, b, m, m, 1},  {17, a, b, m, m, 1},
        {3, m, b, m, m, 2},   {3, a, m, m, m, 2},  {4, 0, 0, m, m, 2},
        {5, a, 0, m, m, 3},   {15, a, 0, m, m, 3}, {3, 0, 0, m, m, 3},
        {4, a, 0, m, 0, 4},   {3, a, b, m, p, 4},  {3, a, b, p, m, 4},
        {4, a, 0, m, m, 0},   {3, a, b, m, m, 0},
    };
    const double origins[6] = {1, 2, 3, 4, 5, 6};
    for (const Row& r : rows) {
        const size_t before = joints();
        const zy_tag_t links[2] = {r.first, r.second}, matrices[2] = {r.m1, r.m2};
        zy_tag_t j = 77;
        EXPECT_EQ(r.status, zq6011(r.type, "J", 0.0, links, matrices, origins, &j)) << r.type;
        EXPECT_EQ(before + (r.status == 0 ? 1 : 0), joints()) << r.type;
        if (r.status) {
            EXPECT_EQ(77u, j);
        }
    }
    // A name longer than the routine's 211 characters: its position code, nothing made.
    const size_t before = joints();
    const zy_tag_t links[2] = {a, b}, matrices[2] = {m, m};
    zy_tag_t j = NULL_TAG;
    EXPECT_EQ(1105005, zq6011(3, std::string(212, 'N').c_str(), 0.0, links, matrices, origins, &j));
    EXPECT_EQ(0, zq6011(3, std::string(211, 'N').c_str(), 0.0, links, matrices, origins, &j));
    EXPECT_EQ(before + 1, joints());
    // A screw's pitch that cannot stand: 5, nothing made; other types keep
    // no value and take any.
    for (int type : {9, 10})
        for (double pitch : {double(NAN), double(INFINITY), -double(INFINITY), 1e308, -1e100}) {
            const size_t now = joints();
            zy_tag_t screw = 77;
            const zy_tag_t pair[2] = {a, type == 9 ? b : 0};
            EXPECT_EQ(5, zq6011(type, "S", pitch, pair, matrices, origins, &screw)) << type << " " << pitch;
            EXPECT_EQ(77u, screw);
            EXPECT_EQ(now, joints());
        }
    EXPECT_EQ(0, zq6011(3, "J", NAN, links, matrices, origins, &j));
}

TEST_F(MechJointTest, JointValuesOriginsAndMotionDefinition) {
    make_mech();
    const zy_tag_t a = link("A"), b = link("B");
    const double o[3] = {10, 20, 30};
    const zy_tag_t screw = joint(9, a, b, o), cylinder = joint(8, a, 0, o), spherical = joint(14, a, 0, o);
    const auto zy6013 = ZY_LEGACY_ROUTINE(zy6013);
    double values[9];
    int status = -1;
    zy6013(&screw, values, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(2.5, values[0]) << "types 9 and 10 take the value";
    zy6013(&cylinder, values, &status);
    EXPECT_EQ(0.0, values[0]);
    EXPECT_EQ(1.0, KMC_ask_numbered(screw).block[0]) << "a display value of the state";
    const Joint* s = OM_cast<Joint>(TAG_ask_pointer_of_tag(screw));
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(9, s->subtype);
    EXPECT_EQ(3, s->host_type) << "a screw";
    EXPECT_EQ(a, s->link[0]);
    EXPECT_EQ(b, s->link[1]);
    EXPECT_EQ(14, es0002_(&spherical));
    EXPECT_EQ(7, ES_ask_entity_color(screw)) << "colour 2 of the state";
    // zy6012_: the first origin, its point and the first orientation.
    double origin[3], m[9];
    zy_tag_t ref = NULL_TAG;
    ZY_LEGACY_ROUTINE(zy6012)(&screw, origin, &ref, m, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(std::vector<double>(o, o + 3), std::vector<double>(origin, origin + 3));
    double at[3];
    ASSERT_TRUE(KMC_point_coords(ref, at));
    EXPECT_EQ(30.0, at[2]);
    EXPECT_EQ(1.0, m[0]);
    // zy6014_: index 8 gives 2 and asks nothing; 2 the first link.
    const auto zy6014 = ZY_LEGACY_ROUTINE(zy6014);
    int index = 8, kind = -1;
    ref = 55;
    zy6014(&screw, &index, &kind, &ref, &status);
    EXPECT_EQ(2, status);
    EXPECT_EQ(55u, ref);
    EXPECT_EQ(-1, kind);
    index = 2;
    zy6014(&screw, &index, &kind, &ref, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(a, ref);
    EXPECT_EQ(1, kind);
    zy6014(&a, &index, &kind, &ref, &status);
    EXPECT_EQ(1, status);
    // zq6015 of a type below 7: kind 0 and an empty text.
    int extra = -5;
    char name[201];
    double data[10];
    EXPECT_EQ(0, zq6015(cylinder, &kind, name, data, &extra));
    EXPECT_EQ(0, kind);
    EXPECT_STREQ("", name);
    // Kind 2: the extra integer, an empty text.
    const double d[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(0, zq6025(spherical, 2, "IGNORED", d, 42));
    EXPECT_EQ(0, zq6015(spherical, &kind, name, data, &extra));
    EXPECT_EQ(2, kind);
    EXPECT_EQ(42, extra);
    EXPECT_STREQ("", name);
    EXPECT_EQ(10.0, data[9]);
    // Kind 1: 200 characters, blank-padded; a fixed-length text is cut at 200.
    const std::string long_text(250, 'T');
    const int one = 1, zero = 0;
    ZY_LEGACY_ROUTINE(zy6025)(&spherical, &one, long_text.c_str(), d, &zero, &status, 250);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, zq6015(spherical, &kind, name, data, &extra));
    EXPECT_EQ(std::string(200, 'T'), name);
    EXPECT_EQ(0, zq6025(spherical, 1, "ABC", d, 0));
    EXPECT_EQ(0, zq6015(spherical, &kind, name, data, &extra));
    EXPECT_EQ("ABC" + std::string(197, ' '), name);
    for (int bad : {0, 5, -1}) EXPECT_EQ(2, zq6025(spherical, bad, "", d, 0)) << bad;
    EXPECT_EQ(1, zq6025(a, 7, "", d, 0)) << "not a joint comes first";
    EXPECT_EQ(1, zq6015(a, &kind, name, data, &extra));
}

TEST_F(MechJointTest, LinksAndTheirMarkers) {
    // Before any mechanism: the link belongs to none and has colour 0.
    zy_tag_t g = point(1, 1, 1), l = 99;
    ASSERT_EQ(0, zq6031("EARLY", 1, &g, &l));
    EXPECT_EQ(0u, KMC_mech_of_object(l));
    EXPECT_EQ(0, ES_ask_entity_color(l));
    make_mech();
    const zy_tag_t none[2] = {point(0, 0, 0), 0};
    struct Row {
        int count;
        const zy_tag_t* geometry;
        int status;
    };
    const zy_tag_t dead[1] = {0xfffff0};
    for (const Row& r : {Row{0, none, 1}, Row{-3, none, 1}, Row{2, none, 2}, Row{1, dead, 2}}) {
        l = 99;
        EXPECT_EQ(r.status, zq6031("L", r.count, r.geometry, &l));
        EXPECT_EQ(0u, l);
    }
    EXPECT_TRUE(KMC_mech_get_objects_of_type(mech_, KMC_link_type).empty()) << "nothing made";
    EXPECT_EQ(1105004, zq6031(std::string(132, 'L').c_str(), 1, none, &l));
    ASSERT_EQ(0, zq6031("L", 1, none, &l));
    EXPECT_EQ(mech_, KMC_mech_of_object(l));
    EXPECT_EQ(2, ES_ask_entity_color(l));
    EXPECT_EQ(std::vector<tag_t>{none[0]}, static_cast<const Link*>(TAG_ask_pointer_of_tag(l))->geometry);
    // zy6048_ makes the kind-2 marker; zy6032_ then reports it.
    const auto zy6032 = ZY_LEGACY_ROUTINE(zy6032);
    int grounded = -1, count = -1, mode = -1, flag = -1, status = -1;
    double vectors[6] = {}, marker[3] = {}, second[3] = {};
    zy_tag_t orientation = 5;
    zy6032(&l, &grounded, &count, &mode, vectors, marker, &orientation, &flag, second, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, flag);
    EXPECT_EQ(0u, orientation);
    EXPECT_EQ(1, count);
    const double values[3] = {4, 5, 6};
    ZY_LEGACY_ROUTINE(zy6048)(&l, values, &status);
    EXPECT_EQ(0, status);
    zy6032(&l, &grounded, &count, &mode, vectors, marker, &orientation, &flag, second, &status);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(6.0, second[2]);
    ASSERT_EQ(1u, KMC_mech_get_objects_of_type(mech_, KMC_marker_type).size());
    // zy6046_: the vectors and the kind-0 marker with its orientation.
    const zy_tag_t m = matrix();
    const double v[6] = {1, 2, 3, 0, 0, 7};
    ZY_LEGACY_ROUTINE(zy6046)(&l, v, values, &none[0], &status);
    EXPECT_EQ(2, status) << "a point is no matrix";
    ZY_LEGACY_ROUTINE(zy6046)(&l, v, values, &m, &status);
    EXPECT_EQ(0, status);
    zy6032(&l, &grounded, &count, &mode, vectors, marker, &orientation, &flag, second, &status);
    EXPECT_EQ(1, mode);
    EXPECT_EQ(7.0, vectors[5]);
    EXPECT_EQ(m, orientation);
    EXPECT_EQ(5.0, marker[1]);
    EXPECT_EQ(2, ES_ask_entity_color(KMC_mech_get_objects_of_type(mech_, KMC_marker_type).back())) << "colour 5";
    // Grounding and the reference indexes.
    ZY_LEGACY_ROUTINE(zy6047)(&l, &status);
    zy6032(&l, &grounded, &count, &mode, vectors, marker, &orientation, &flag, second, &status);
    EXPECT_EQ(1, grounded);
    int index = 7, kind = -1;
    zy_tag_t ref = NULL_TAG;
    ZY_LEGACY_ROUTINE(zy6034)(&l, &index, &kind, &ref, &status);
    EXPECT_EQ(2, status);
    index = 1;
    ZY_LEGACY_ROUTINE(zy6034)(&l, &index, &kind, &ref, &status);
    EXPECT_EQ(mech_, ref);
    // Markers: zy6071_ checks and the subtype test of zy6073_.
    const auto zy6071 = ZY_LEGACY_ROUTINE(zy6071);
    zy_tag_t made = NULL_TAG;
    for (int bad : {-1, 3}) {
        zy6071(&l, &bad, values, &made, &status);
        EXPECT_EQ(2, status);
    }
    int one = 1;
    zy6071(&m, &one, values, &made, &status);
    EXPECT_EQ(1, status);
    zy6071(&l, &one, values, &made, &status);
    EXPECT_EQ(0, status);
    double back[3];
    ZY_LEGACY_ROUTINE(zy6073)(&made, back, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(4.0, back[0]);
    const zy_tag_t kind2 = KMC_mech_get_objects_of_type(mech_, KMC_marker_type).front();
    ZY_LEGACY_ROUTINE(zy6073)(&kind2, back, &status);
    EXPECT_EQ(2, status) << "a marker of kind 2";
}

// --- Coupler ratios ---------------------------------------------------------------------

struct RatioCase {
    const char* what;
    bool gear;
    double o1[3], a1[3], o2[3], a2[3], p[3];
    double ratio;
};
class MechCouplerRatio : public ::testing::TestWithParam<RatioCase> {};
TEST_P(MechCouplerRatio, TheRules) {
    const RatioCase& c = GetParam();
    const double r = c.gear ? KMC__calc_gear_ratio(c.o1, c.a1, c.o2, c.a2, c.p)
                            : KMC__calc_rckpn_ratio(c.o1, c.a1, c.o2, c.a2, c.p);
    EXPECT_DOUBLE_EQ(c.ratio, r) << c.what;
}
INSTANTIATE_TEST_SUITE_P(
    Rules, MechCouplerRatio,
    ::testing::Values(
        RatioCase{"between the origins", true, {0, 0, 0}, {0, 0, 1}, {40, 0, 0}, {0, 0, 1}, {30, 0, 0}, 3.0},
        RatioCase{"beyond the second origin", true, {0, 0, 0}, {0, 0, 1}, {20, 0, 0}, {0, 0, 1}, {30, 0, 0}, -3.0},
        RatioCase{"on the second axis", true, {0, 0, 0}, {0, 0, 1}, {40, 0, 0}, {0, 0, 1}, {40, 0, 5}, 999999999.9},
        RatioCase{"on the second axis beyond", true, {0, 0, 0}, {0, 0, 1}, {40, 0, 0}, {1, 0, 0}, {60, 0, 0},
                  -999999999.9},
        RatioCase{"first radius 0", true, {0, 0, 0}, {0, 0, 1}, {40, 0, 0}, {0, 0, 1}, {0, 0, 3}, 0.0},
        RatioCase{"on both axes", true, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, 999999999.9},
        RatioCase{"parallel axes", false, {0, 0, 0}, {0, 0, 1}, {10, 0, 0}, {0, 0, 1}, {5, 5, 0}, 1.0},
        RatioCase{"rack across", false, {0, 0, 0}, {0, 0, 1}, {0, 10, 0}, {1, 0, 0}, {3, 0, 0}, 0.0},
        RatioCase{"rack ahead", false, {0, 0, 0}, {0, 0, 1}, {0, 10, 5}, {1, 0, 0}, {0, 4, 0}, 4.0},
        RatioCase{"rack behind", false, {0, 0, 0}, {0, 0, 1}, {0, 10, 5}, {1, 0, 0}, {0, -4, 0}, -4.0},
        RatioCase{"rack through the origin", false, {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {1, 0, 0}, {0, 2, 0}, 2.0}));

TEST_F(MechJointTest, GearAndRackAndPinionCouplers) {
    make_mech();
    const zy_tag_t a = link("A"), b = link("B");
    const double o1[3] = {0, 0, 0}, o2[3] = {40, 0, 0}, contact[3] = {30, 0, 0};
    const zy_tag_t r1 = joint(4, a, 0, o1), r2 = joint(3, b, a, o2), slider = joint(5, b, a, o2),
                   cylinder = joint(7, b, a, o2);
    const double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    zy_tag_t gear = NULL_TAG;
    ASSERT_EQ(0, ZY_MECH_create_gear_joint(r1, r2, contact, orientation, &gear));
    const Coupler* c = static_cast<const Coupler*>(TAG_ask_pointer_of_tag(gear));
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(17, c->kind);
    EXPECT_DOUBLE_EQ(3.0, KMC_get_number_value_with_default_unit(&c->ratio));
    EXPECT_EQ("GEAR", c->Name());
    EXPECT_EQ(r1, c->joint[0]);
    EXPECT_EQ(mech_, c->mech);
    zy_tag_t rack = NULL_TAG;
    ASSERT_EQ(0, ZY_MECH_create_gear_joint(r1, slider, contact, orientation, &rack));
    EXPECT_EQ(19, es0002_(&rack));
    EXPECT_EQ("RACKPIN", TAG_ask_pointer_of_tag(rack)->Name());
    // Codes: a first joint of subtype 5 returns 6, a second of subtype 7 returns 7.
    const size_t before = joints();
    zy_tag_t out = 9;
    EXPECT_EQ(6, ZY_MECH_create_gear_joint(slider, slider, contact, orientation, &out));
    EXPECT_EQ(7, ZY_MECH_create_gear_joint(r1, cylinder, contact, orientation, &out));
    EXPECT_EQ(7, ZY_MECH_create_gear_joint(r1, a, contact, orientation, &out));
    EXPECT_EQ(6, ZY_MECH_create_gear_joint(0, r2, contact, orientation, &out));
    EXPECT_EQ(9u, out);
    EXPECT_EQ(before, joints()) << "a refused coupler makes nothing";
    // A joint of another mechanism: 6 or 7.
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, zq6001("OTHER", &other));
    EXPECT_EQ(6, ZY_MECH_create_gear_joint(r1, r2, contact, orientation, &out));
    EXPECT_EQ(1105006, ZY_MECH_create_gear_joint(r1, r2, nullptr, orientation, &out));
}

TEST_F(MechJointTest, PointOnCurveAttachments) {
    make_mech();
    const zy_tag_t a = link("A"), b = link("B");
    const double p[3] = {1, 2, 3};
    zy_tag_t j = 5;
    EXPECT_EQ(1, ZY_MECH_create_pt_curve_joint(0, a, 0, p, &j));
    // Neither link: 2, the message logged, nothing made.
    const size_t before = joints();
    const zy_tag_t loose = point(9, 9, 9);
    HOST_TEST_capture_log(1);
    EXPECT_EQ(2, ZY_MECH_create_pt_curve_joint(loose, 0, 0, p, &j));
    EXPECT_NE(std::string::npos,
              HOST_TEST_take_log().find("The curve link tag is NULL and the input link tag is also NULL. Cannot "
                                        "create a point on curve joint"));
    HOST_TEST_capture_log(0);
    EXPECT_EQ(before, joints());
    // 23: the curve is a link, no link given: nothing added anywhere.
    const size_t a_geometry = static_cast<const Link*>(TAG_ask_pointer_of_tag(a))->geometry.size();
    ASSERT_EQ(0, ZY_MECH_create_pt_curve_joint(a, 0, 0, p, &j));
    EXPECT_EQ(23, es0002_(&j));
    EXPECT_EQ(a_geometry, static_cast<const Link*>(TAG_ask_pointer_of_tag(a))->geometry.size());
    // 22: a link given, a curve of no link: the point and the curve join the link.
    ASSERT_EQ(0, ZY_MECH_create_pt_curve_joint(loose, b, 0, p, &j));
    EXPECT_EQ(22, es0002_(&j));
    const std::vector<tag_t>& g = static_cast<const Link*>(TAG_ask_pointer_of_tag(b))->geometry;
    ASSERT_EQ(3u, g.size());
    EXPECT_EQ(loose, g[2]);
    const Joint* made = static_cast<const Joint*>(TAG_ask_pointer_of_tag(j));
    EXPECT_EQ(b, made->link[0]);
    EXPECT_EQ(0u, made->link[1]);
    EXPECT_EQ(std::vector<tag_t>{loose}, made->curves[0]);
    EXPECT_EQ(made->origin[0], made->origin[1]);
    EXPECT_EQ(g[1], made->origin[0]) << "the point joins the given link";
    // 21: both.
    ASSERT_EQ(0, ZY_MECH_create_pt_curve_joint(loose, a, 0, p, &j));
    EXPECT_EQ(21, es0002_(&j));
    EXPECT_EQ(b, static_cast<const Joint*>(TAG_ask_pointer_of_tag(j))->link[1]);
    EXPECT_EQ(mech_, KMC_mech_of_object(j));
    EXPECT_EQ(0, std::string(TAG_ask_pointer_of_tag(j)->Name()).find("J"));
}

}  // namespace zyt_mech_legacy_joint_test

namespace zyt_mech_legacy_joint_test {

TEST_F(MechJointTest, ABuiltMechanismIsSavedReopenedAndUndone) {
    make_mech();
    const zy_tag_t a = link("A"), b = link("B");
    const double o[3] = {5, 6, 7};
    const zy_tag_t j = joint(3, a, b, o);
    const double d[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_EQ(0, zq6025(j, 1, "KEPT TEXT", d, 0));
    // Undo takes a joint made after the mark back, with what it holds.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "joint", &mark));
    joint(4, b, 0, o);
    ASSERT_EQ(0, zq6025(j, 3, "CHANGED", d, 0));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "joint"));
    EXPECT_EQ(1u, joints());
    int kind = -1, extra = 0;
    char name[201];
    double data[10];
    ASSERT_EQ(0, zq6015(j, &kind, name, data, &extra));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, std::string(name).find("KEPT TEXT "));
    // Saved and opened again: the joint, its sides and its motion definition.
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    ASSERT_EQ(0, ZY_PART_open(path("joints.prt").c_str(), &part_, &ls));
    const std::vector<tag_t> mechs = KMC_get_mechanism_tags_in_part(part_);
    ASSERT_EQ(1u, mechs.size());
    const std::vector<tag_t> js = KMC_mech_get_objects_of_type(mechs[0], KMC_joint_type);
    ASSERT_EQ(1u, js.size());
    ASSERT_EQ(0, zq6015(js[0], &kind, name, data, &extra));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(0, std::string(name).find("KEPT TEXT "));
    EXPECT_EQ(10.0, data[9]);
    double origin[3], m[9];
    zy_tag_t ref = NULL_TAG;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy6012)(&js[0], origin, &ref, m, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(6.0, origin[1]);
    EXPECT_EQ(2u, KMC_mech_get_objects_of_type(mechs[0], KMC_link_type).size());
}

}  // namespace zyt_mech_legacy_joint_test
