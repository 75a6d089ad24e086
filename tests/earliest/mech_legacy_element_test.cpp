// Springs, dampers, scalar forces and scalar torques of the earliest level's
// mechanisms, and the cycle over a mechanism's joints.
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
#include "legacy_routines.h"
#include "part_fixture.h"
#include "zy_legacy_mech.h"

namespace zyt_mech_legacy_element_test {

namespace {

class MechElementTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("elements.prt").c_str(), ZY_PART_METRIC, &part_));
        ASSERT_EQ(0, zq6001("M", &mech_));
        a_ = link("A");
        b_ = link("B");
        joint_ = joint(a_, b_);
    }
    zy_tag_t link(const char* name) {
        const double at[3] = {0, 0, 0};
        zy_tag_t g = ES_create_point(at), l = NULL_TAG;
        EXPECT_EQ(0, zq6031(name, 1, &g, &l));
        return l;
    }
    zy_tag_t joint(zy_tag_t first, zy_tag_t second) {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const zy_tag_t m = ES_create_matrix_in_part(part_, identity, 3);
        const zy_tag_t links[2] = {first, second}, matrices[2] = {m, m};
        const double origins[6] = {};
        zy_tag_t j = NULL_TAG;
        EXPECT_EQ(0, zq6011(3, "J", 0.0, links, matrices, origins, &j));
        return j;
    }
    size_t count(int type) const { return KMC_mech_get_objects_of_type(mech_, type).size(); }

    zy_tag_t part_ = NULL_TAG, mech_ = NULL_TAG, a_ = NULL_TAG, b_ = NULL_TAG, joint_ = NULL_TAG;
};

}  // namespace

TEST_F(MechElementTest, SpringAndDamperChecks) {
    const auto zy6051 = ZY_LEGACY_ROUTINE(zy6051);
    const auto zy6081 = ZY_LEGACY_ROUTINE(zy6081);
    const zy_tag_t garbage = 0xfffff0;
    struct Row {
        bool damper;
        int kind, mode, attachment;
        zy_tag_t first, second;
        int status;
    };
    const Row rows[] = {
        {false, 0, 0, 2, a_, b_, 1},       {false, 6, 0, 2, a_, b_, 1},
        {false, 2, 1, 1, garbage, 0, 2},   // the mode before any reference
        {false, 1, 2, 2, a_, b_, 2},       {false, 1, 0, 1, joint_, 0, 3},
        {false, 4, 0, 2, a_, b_, 3},       {false, 2, 0, 1, a_, 0, 4},
        {false, 1, 1, 2, a_, b_, 4},       {false, 1, 0, 2, a_, 0, 4},
        {false, 1, 1, 2, a_, 0, 0},        {false, 2, 0, 1, joint_, 0, 0},
        {false, 5, 0, 3, joint_, a_, 0},   // attachment 3: no reference checks
        {false, 5, 0, 3, garbage, 0, 3185001},  // but the host keeps no dead reference
        {true, 5, 0, 2, a_, b_, 1},        {true, 7, 1, 2, a_, 0, 2},
        {true, 6, 0, 1, joint_, 0, 3},     {true, 8, 0, 2, a_, b_, 3},
        {true, 7, 0, 1, b_, 0, 4},         {true, 6, 1, 2, a_, 0, 0},
        {true, 8, 0, 1, joint_, 0, 0},
    };
    const double values[6] = {1, 2, 3, 4, 5, 6};
    const zy_tag_t p = 0;
    for (const Row& r : rows) {
        const int type = r.damper ? KMC_damper_type : KMC_spring_type;
        const size_t before = count(type);
        const zy_tag_t refs[2] = {r.first, r.second};
        zy_tag_t made = 77;
        int status = -1;
        if (r.damper) zy6081(&r.kind, &r.mode, &p, values, &r.attachment, refs, &made, &status);
        else zy6051(&r.kind, &r.mode, &p, &p, values, &made, &r.attachment, refs, &status);
        EXPECT_EQ(r.status, status) << r.damper << " kind " << r.kind << " mode " << r.mode;
        EXPECT_EQ(before + (r.status ? 0 : 1), count(type)) << r.kind;
        if (r.status) {
            EXPECT_EQ(77u, made);
        } else {
            EXPECT_EQ(r.damper ? 7 : 7, ES_ask_entity_color(made)) << "colours 3 and 4 of the state";
        }
    }
}

TEST_F(MechElementTest, SpringAndDamperValues) {
    const int kind = 1, mode = 0, attachment = 2;
    const zy_tag_t refs[2] = {a_, b_}, p = 0;
    const double values[6] = {1, 2, 3, 4, 5, 6};
    zy_tag_t spring = NULL_TAG;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy6051)(&kind, &mode, &p, &p, values, &spring, &attachment, refs, &status);
    ASSERT_EQ(0, status);
    const double three[3] = {7, 8, 9};
    ZY_LEGACY_ROUTINE(zy6055)(&spring, three, &status);
    double back[6];
    ZY_LEGACY_ROUTINE(zy6052)(&spring, back, &status);
    EXPECT_EQ((std::vector<double>{7, 8, 9, 4, 5, 6}), std::vector<double>(back, back + 6));
    int att = 0;
    zy_tag_t r[2], points[2], m = NULL_TAG;
    ZY_LEGACY_ROUTINE(zy6053)(&spring, &att, r, points, &m, &status);
    EXPECT_EQ(2, att);
    EXPECT_EQ(b_, r[1]);
    EXPECT_EQ(mech_, m);
    ZY_LEGACY_ROUTINE(zy6052)(&a_, back, &status);
    EXPECT_EQ(1, status);
    const int dkind = 6;
    zy_tag_t damper = NULL_TAG;
    const zy_tag_t one_link[2] = {a_, 0};
    const int one = 1;
    ZY_LEGACY_ROUTINE(zy6081)(&dkind, &one, &p, values, &attachment, one_link, &damper, &status);
    ASSERT_EQ(0, status);
    const double two[2] = {-1, -2};
    ZY_LEGACY_ROUTINE(zy6086)(&damper, two, &status);
    int subtype = -1;
    ZY_LEGACY_ROUTINE(zy6082)(&damper, &subtype, back, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ((std::vector<double>{-1, -2, 3, 4}), std::vector<double>(back, back + 4));
    ZY_LEGACY_ROUTINE(zy6082)(&spring, &subtype, back, &status);
    EXPECT_EQ(1, status) << "a spring is no damper";
}

// Numbers no solver can take (not finite, or too large to convert) are
// refused by every routine that stores them, with nothing made or changed.
TEST_F(MechElementTest, SpringAndDamperValuesThatCannotStandAreRefused) {
    const int kind = 1, dkind = 6, mode = 0, one = 1, attachment = 2;
    const zy_tag_t refs[2] = {a_, b_}, one_link[2] = {a_, 0}, p = 0;
    const double good[6] = {1, 2, 3, 4, 5, 6};
    zy_tag_t spring = NULL_TAG, damper = NULL_TAG;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy6051)(&kind, &mode, &p, &p, good, &spring, &attachment, refs, &status);
    ASSERT_EQ(0, status);
    ZY_LEGACY_ROUTINE(zy6081)(&dkind, &one, &p, good, &attachment, one_link, &damper, &status);
    ASSERT_EQ(0, status);
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), -1e308, 1e100}) {
        for (int at = 0; at < 6; ++at) {
            double values[6] = {1, 2, 3, 4, 5, 6};
            values[at] = bad;
            const size_t springs = count(KMC_spring_type), dampers = count(KMC_damper_type);
            zy_tag_t made = 77;
            ZY_LEGACY_ROUTINE(zy6051)(&kind, &mode, &p, &p, values, &made, &attachment, refs, &status);
            EXPECT_EQ(5, status) << bad << " at " << at;
            EXPECT_EQ(77u, made);
            if (at < 4) {
                ZY_LEGACY_ROUTINE(zy6081)(&dkind, &one, &p, values, &attachment, one_link, &made, &status);
                EXPECT_EQ(5, status) << bad << " at " << at;
            }
            if (at < 3) {
                ZY_LEGACY_ROUTINE(zy6055)(&spring, values, &status);
                EXPECT_EQ(2, status) << bad << " at " << at;
            }
            if (at < 2) {
                ZY_LEGACY_ROUTINE(zy6086)(&damper, values, &status);
                EXPECT_EQ(2, status) << bad << " at " << at;
            }
            EXPECT_EQ(springs, count(KMC_spring_type));
            EXPECT_EQ(dampers, count(KMC_damper_type));
        }
    }
    double back[6];
    ZY_LEGACY_ROUTINE(zy6052)(&spring, back, &status);
    EXPECT_EQ((std::vector<double>(good, good + 6)), std::vector<double>(back, back + 6));
    int subtype = -1;
    ZY_LEGACY_ROUTINE(zy6082)(&damper, &subtype, back, &status);
    EXPECT_EQ((std::vector<double>(good, good + 4)), std::vector<double>(back, back + 4));
}

// A force's or torque's value (kind 1) or data (kind 3) that cannot stand
// is refused with the status after the routine's own, nothing made and the
// element's definition as it was.
TEST_F(MechElementTest, ForceAndTorqueValuesThatCannotStandAreRefused) {
    const double good[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const zy_tag_t links[2] = {a_, b_};
    zy_tag_t force = NULL_TAG, torque = NULL_TAG;
    ASSERT_EQ(0, zq6061(links, 1, 0, 1, 2.5, "", good, 0, &force));
    ASSERT_EQ(0, zq6091(2, joint_, 1, 2.5, "", good, 0, &torque));
    enum Routine { make_force, set_force, make_torque, set_torque };
    struct Row {
        const char* what;
        Routine routine;
        int status;
    };
    const Row rows[] = {{"zq6061", make_force, 4}, {"zq6066", set_force, 3},
                        {"zq6091", make_torque, 4}, {"zq6096", set_torque, 3}};
    auto definition = [&](zy_tag_t element, bool is_force) {
        int kind = -1, number = -1;
        double value = -1, data[10];
        char text[201];
        zy_tag_t last = 0;
        EXPECT_EQ(0, (is_force ? zq6063 : zq6093)(element, &kind, &value, text, data, &number, &last));
        std::vector<double> out{double(kind), value};
        out.insert(out.end(), data, data + 10);
        return out;
    };
    auto call = [&](Routine r, int kind, double value, const double* data) {
        zy_tag_t made = 77;
        const std::vector<double> force_before = definition(force, true), torque_before = definition(torque, false);
        int rc = -1;
        switch (r) {
            case make_force: rc = zq6061(links, 1, 0, kind, value, "", data, 0, &made); break;
            case set_force: rc = zq6066(force, kind, value, "", data, 0, 0); break;
            case make_torque: rc = zq6091(2, joint_, kind, value, "", data, 0, &made); break;
            case set_torque: rc = zq6096(torque, kind, value, "", data, 0); break;
        }
        if (rc != 0) {
            if (r == make_force || r == make_torque) {
                EXPECT_EQ(0u, made);
            }
            EXPECT_EQ(force_before, definition(force, true)) << "the force's definition unchanged";
            EXPECT_EQ(torque_before, definition(torque, false)) << "the torque's definition unchanged";
        }
        return rc;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), -1e308, 1e100}) {
            const size_t forces = count(KMC_force_type), torques = count(KMC_torque_type);
            EXPECT_EQ(r.status, call(r.routine, 1, bad, good)) << "value " << bad;
            for (int at = 0; at < 10; at += 9) {
                double data[10];
                std::memcpy(data, good, sizeof data);
                data[at] = bad;
                EXPECT_EQ(r.status, call(r.routine, 3, 1.0, data)) << "data[" << at << "] " << bad;
                EXPECT_EQ(0, call(r.routine, 1, 1.0, data)) << "data unread for a value";
                EXPECT_EQ(0, call(r.routine, 2, bad, data)) << "neither for a text";
            }
            // Only the good calls made elements: one of each kind per bad value.
            const size_t made = (r.routine == make_force || r.routine == make_torque) ? 4 : 0;
            EXPECT_EQ(forces + (r.routine == make_force ? made : 0), count(KMC_force_type));
            EXPECT_EQ(torques + (r.routine == make_torque ? made : 0), count(KMC_torque_type));
        }
    }
    ASSERT_EQ(0, zq6066(force, 3, 0, "", good, 7, 0));
    EXPECT_EQ(3, definition(force, true)[0]) << "good data accepted";
    EXPECT_EQ(0, zq6066(force, 1, -1e99, "", good, 0, 0)) << "a large finite value stands";
}

TEST_F(MechElementTest, ForcesAndTorques) {
    const double data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const zy_tag_t links[2] = {a_, b_}, not_links[2] = {a_, joint_};
    zy_tag_t force = 5;
    struct Row {
        const zy_tag_t* links;
        int selector, kind, status;
    };
    for (const Row& r : {Row{not_links, 1, 1, 1}, Row{links, 2, 1, 2}, Row{links, 2, 4, 3}, Row{not_links, 1, 0, 3}}) {
        EXPECT_EQ(r.status, zq6061(r.links, r.selector, 0, r.kind, 1.0, "", data, 0, &force));
        EXPECT_EQ(0u, force);
    }
    EXPECT_EQ(0u, count(KMC_force_type));
    // Kind 2: the text cut to 200 characters.
    ASSERT_EQ(0, zq6061(links, 1, 0, 2, 0.0, std::string(250, 'F').c_str(), data, 0, &force));
    EXPECT_EQ(7, ES_ask_entity_color(force)) << "colour 6 of the state";
    int kind = -1, number = -1;
    double value = -1, back[10];
    char text[201];
    zy_tag_t last = 9;
    ASSERT_EQ(0, zq6063(force, &kind, &value, text, back, &number, &last));
    EXPECT_EQ(2, kind);
    EXPECT_EQ(std::string(200, 'F'), text);
    // Kind 1: an empty text.
    ASSERT_EQ(0, zq6066(force, 1, 12.5, std::string(300, 'x').c_str(), data, 0, a_));
    ASSERT_EQ(0, zq6063(force, &kind, &value, text, back, &number, &last));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(12.5, value);
    EXPECT_STREQ("", text);
    EXPECT_EQ(a_, last);
    EXPECT_EQ(2, zq6066(joint_, 4, 0, "", data, 0, 0)) << "the kind's check overwrites the type's";
    EXPECT_EQ(1, zq6066(joint_, 3, 0, "", data, 0, 0));
    EXPECT_EQ(1, zq6063(joint_, &kind, &value, text, back, &number, &last));
    int constant = 0;
    zy_tag_t l[2], m = NULL_TAG;
    int status = -1;
    ZY_LEGACY_ROUTINE(zy6062)(&force, &constant, l, &m, &status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(2, constant);
    EXPECT_EQ(b_, l[1]);
    // Torques: the selector first, then the joint, then the kind.
    zy_tag_t torque = 5;
    EXPECT_EQ(1, zq6091(1, 0xfffff0, 9, 0, "", data, 0, &torque));
    EXPECT_EQ(2, zq6091(2, a_, 9, 0, "", data, 0, &torque));
    EXPECT_EQ(3, zq6091(2, joint_, 9, 0, "", data, 0, &torque));
    EXPECT_EQ(0u, torque);
    ASSERT_EQ(0, zq6091(2, joint_, 3, 0, "", data, 42, &torque));
    ASSERT_EQ(0, zq6093(torque, &kind, &value, text, back, &number, &last));
    EXPECT_EQ(3, kind);
    EXPECT_EQ(42, number);
    EXPECT_EQ(10.0, back[9]);
    EXPECT_EQ(2, zq6096(torque, 0, 0, "", data, 0));
    ASSERT_EQ(0, zq6096(torque, 1, 3.0, "", data, 0));
    zy_tag_t j = NULL_TAG;
    ZY_LEGACY_ROUTINE(zy6092)(&torque, &j, &m, &status);
    EXPECT_EQ(joint_, j);
    EXPECT_EQ(mech_, m);
    EXPECT_EQ(1105013, zq6091(2, joint_, 1, 0, nullptr, data, 0, &torque)) << "a null text";
}

TEST_F(MechElementTest, CycleOverJointsOfTwoMechanisms) {
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, zq6001("SECOND", &second));
    const zy_tag_t c = link("C"), d = link("D");
    const zy_tag_t other = joint(c, d);
    const auto zy6010 = ZY_LEGACY_ROUTINE(zy6010);
    auto joints = [&] {
        std::vector<zy_tag_t> out;
        const int type = KMC_joint_type;
        zy_tag_t o = NULL_TAG;
        for (int i = 0; i < 10; ++i) {
            int status = -1;
            zy6010(&o, &type, &status);
            EXPECT_EQ(0, status);
            if (!o) break;
            out.push_back(o);
        }
        return out;
    };
    EXPECT_EQ(std::vector<zy_tag_t>{other}, joints());
    int status = -1;
    ZY_LEGACY_ROUTINE(zy6002)(&mech_, &status);
    ASSERT_EQ(0, status);
    EXPECT_EQ(std::vector<zy_tag_t>{joint_}, joints());
}

}  // namespace zyt_mech_legacy_element_test
