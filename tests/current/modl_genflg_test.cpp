// General flanges through plain arguments and their states: a 100 x 80 x 2
// plate with a general flange swept along its edge at x = 100, checked
// against analytic volumes (constant laws equal the plain flange, a linear
// length law gives the trapezoid, section curves give area x length), the
// second attempt after a refusal of the first, the data read back, edits,
// undo and reopen, states and the arguments each export refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plate_edge_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "topology.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_genflg.h"
#include "zy_modl_topo.h"

namespace zyt_modl_genflg_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kT = 2, kW = 80, kPlate = 100 * 80 * 2;

double bend(double degrees, double r) { return degrees * kPi / 180 / 2 * ((r + kT) * (r + kT) - r * r) * kW; }

ZY_MODL_parm value(const char* text) {
    ZY_MODL_parm p = {};
    std::snprintf(p.defined_by.value, sizeof p.defined_by.value, "%s", text);
    return p;
}

// The laws of a section: one entry per bend (angle, radius, straight run)
// and the leg's length.
struct Laws {
    ZY_MODL_parm main;
    std::vector<ZY_MODL_parm> angle, radius, run;
    Laws(const char* length, std::vector<const char*> angles, const char* r = "2") : main(value(length)) {
        for (const char* a : angles) {
            angle.push_back(value(a));
            radius.push_back(value(r));
            run.push_back(value("0"));
        }
    }
    int n() const { return int(angle.size()); }
};

class GenflgTest : public PlateEdgeTest {
protected:
    int create(Laws& l, zy_tag_t* f, const char* thickness = "", const char* tolerance = "0.01",
               string_list* section = nullptr, string_list* spine = nullptr) {
        edge_ = edge();
        string_list bend = {1, &one_, &one_, &edge_};
        return ZY_MODL_create_general_flange(top(), &bend, spine, section, l.n(), 0, 0, 0, const_cast<char*>(thickness),
                                             const_cast<char*>(tolerance), &l.main, l.angle.data(), l.radius.data(),
                                             l.run.data(), f);
    }

    zy_tag_t edge_ = NULL_TAG;
    int one_ = 1;
};

}  // namespace

// Constant laws on a straight edge give the plain flange; two bends of 45
// degrees about one centre the same; a linear length law the trapezoid.
TEST_F(GenflgTest, LawsGiveAnalyticVolumes) {
    struct Row {
        const char* length;
        std::vector<const char*> angles;
        double expected;
    };
    const Row rows[] = {
        {"30", {"90"}, kPlate + bend(90, 2) + 30 * kT * kW},
        {"30", {"45", "45"}, kPlate + bend(90, 2) + 30 * kT * kW},
        {"30", {"135"}, kPlate + bend(135, 2) + 30 * kT * kW},
        {"25", {}, kPlate + 25 * kT * kW},  // no bend: the plate carried on
    };
    for (const Row& row : rows) {
        Laws l(row.length, row.angles);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create(l, &f)) << row.length << " " << row.angles.size();
        EXPECT_NEAR(row.expected, volume(), 1e-4 * row.expected) << row.angles.size();
        drop(f);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate);
    }
    // A length law from 20 to 40 along the edge: the leg is a trapezoid.
    Laws l("0", {"90"});
    ZY_MODL_law linear = {};
    linear.type = 1;
    std::snprintf(linear.defined_by.values.start_value, sizeof linear.defined_by.values.start_value, "20");
    std::snprintf(linear.defined_by.values.end_value, sizeof linear.defined_by.values.end_value, "40");
    l.main = {};
    l.main.kind = 2;
    l.main.defined_by.law = &linear;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(l, &f));
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-3 * kPlate);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_, box));
    EXPECT_NEAR(kT + 2 + 40, box[5], 1e-3);  // the leg's far corner: R + t up, then 40
}

// Section curves: a line 30 long out of the plate's edge, swept along it
// and thickened downwards, adds 30 x t x 80.
TEST_F(GenflgTest, SectionCurvesGiveAreaTimesLength) {
    double a[3];
    edge(a);
    ZY_CURVE_line_t line = {{a[0], a[1], a[2]}, {a[0] + 30, a[1], a[2]}};
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&line, &curve));
    int size = 1, dir = 1;
    string_list section = {1, &size, &dir, &curve};
    Laws l("30", {"90"});  // not read: the section decides
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(l, &f, "", "0.01", &section));
    EXPECT_NEAR(kPlate + 30 * kT * kW, volume(), 1e-4 * kPlate);
}

// A section of two lines at a right angle (20 up from the edge, then 20
// back over the plate) keeps both legs whole: each 20 x t x 80, less the
// t x t square they share at the corner.
TEST_F(GenflgTest, ACorneredSectionKeepsBothLegs) {
    double a[3];
    edge(a);
    ZY_CURVE_line_t up = {{a[0], a[1], a[2]}, {a[0], a[1], a[2] + 20}};
    ZY_CURVE_line_t back = {{a[0], a[1], a[2] + 20}, {a[0] - 20, a[1], a[2] + 20}};
    zy_tag_t curves[2] = {NULL_TAG, NULL_TAG};
    ASSERT_EQ(0, ZY_CURVE_create_line(&up, &curves[0]));
    ASSERT_EQ(0, ZY_CURVE_create_line(&back, &curves[1]));
    int size = 2, dir = 1;
    string_list section = {1, &size, &dir, curves};
    Laws l("20", {"90"});
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(l, &f, "", "0.01", &section));
    EXPECT_NEAR(kPlate + 2 * 20 * kT * kW - kT * kT * kW, volume(), 1e-4 * kPlate);
    int valid = 0;
    ASSERT_EQ(0, ZY_MODL_validate_body(1, &body_, &valid));
    EXPECT_EQ(1, valid);
}

// A spine replaces the bend edges' chain as the path: a line along the
// whole edge gives the plain flange, one along its first half half of it.
TEST_F(GenflgTest, SpineIsThePath) {
    double a[3], b[3];
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(edge(a), a, b, &n));
    struct Row {
        double fraction;
        double expected;
    };
    const Row rows[] = {{1.0, kPlate + bend(90, 2) + 30 * kT * kW},
                        {0.5, kPlate + (bend(90, 2) + 30 * kT * kW) / 2}};
    for (const Row& row : rows) {
        ZY_CURVE_line_t line = {{a[0], a[1], a[2]},
                                {a[0] + row.fraction * (b[0] - a[0]), a[1] + row.fraction * (b[1] - a[1]),
                                 a[2] + row.fraction * (b[2] - a[2])}};
        zy_tag_t curve = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_line(&line, &curve));
        int size = 1, dir = 1;
        string_list spine = {1, &size, &dir, &curve};
        Laws l("30", {"90"});
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create(l, &f, "", "0.01", nullptr, &spine)) << row.fraction;
        EXPECT_NEAR(row.expected, volume(), 1e-4 * kPlate) << row.fraction;
        drop(f);
        ASSERT_EQ(0, ZY_MODL_update());
    }
}

// A refusal of the first attempt that the second may cure: the second
// builds the flange; one it may not: that code, nothing made, no mark.
TEST_F(GenflgTest, SecondAttemptAfterARefusal) {
    Laws l("30", {"90"});
    zy_tag_t f = NULL_TAG;
    HOST_TEST_fail_service("GENFLG_sweep", 670362, 1);
    ASSERT_EQ(0, create(l, &f));
    EXPECT_NE(NULL_TAG, f);
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-4 * kPlate);
    drop(f);
    ASSERT_EQ(0, ZY_MODL_update());
    const size_t features = objects_of_type(205).size();
    HOST_TEST_fail_service("GENFLG_sweep", 875141, 1);
    f = 9;
    EXPECT_EQ(875141, create(l, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(features, objects_of_type(205).size());
    EXPECT_TRUE(UNDO_ask_marks().empty());
    HOST_TEST_clear_faults();
}

// The data read back: entries, settings, texts (an empty thickness
// derived from the target face as "%f"), laws, bend edges; an edit and
// update change the volume; undo brings back the old; reopen keeps it.
TEST_F(GenflgTest, ReadBackEditUndoReopen) {
    zy_tag_t bottom = NULL_TAG;
    for (zy_tag_t face : faces(body_)) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(face, b) == 0 && std::fabs(b[5]) < 1e-6) bottom = face;
    }
    ASSERT_NE(NULL_TAG, bottom);
    Laws l("30", {"90"});
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(l, &f));
    string_list bends = {}, spine = {};
    int n = -1, s1 = -1, s2 = -1, s3 = -1;
    char thickness[133], tolerance[133];
    ZY_MODL_parm main = {}, a[ZY_MODL_GENFLG_MAX_ENTRIES] = {}, r[ZY_MODL_GENFLG_MAX_ENTRIES] = {},
                 run[ZY_MODL_GENFLG_MAX_ENTRIES] = {};
    a[1].kind = 77;  // past the entries: not written
    ASSERT_EQ(0, ZY_MODL_ask_general_flange(f, &bends, &spine, &n, &s1, &s2, &s3, thickness, tolerance, &main, a, r,
                                            run));
    EXPECT_EQ(77, a[1].kind);
    EXPECT_EQ(1, n);
    EXPECT_EQ(0, s1 + s2 + s3);
    EXPECT_STREQ("2.000000", thickness);
    EXPECT_STREQ("0.01", tolerance);
    EXPECT_STREQ("30", main.defined_by.value);
    EXPECT_STREQ("90", a[0].defined_by.value);
    EXPECT_STREQ("2", r[0].defined_by.value);
    ASSERT_EQ(1, bends.count);
    EXPECT_EQ(edge_, bends.objects[0]);
    EXPECT_EQ(0, spine.count);
    ZY_MODL_free_string_list(&bends);
    ZY_MODL_free_string_list(&spine);

    const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
    Laws longer("40", {"90"});
    int one = 1;
    zy_tag_t e = edge_;
    string_list bend_list = {1, &one, &one, &e};
    char none[] = "", tol[] = "0.01";
    ASSERT_EQ(0, ZY_MODL_edit_general_flange(f, top(), &bend_list, nullptr, nullptr, 1, 0, 0, 0, none, tol,
                                             &longer.main, longer.angle.data(), longer.radius.data(),
                                             longer.run.data()));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kPlate + bend(90, 2) + 40 * kT * kW, volume(), 1e-4 * kPlate);
    double b[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(bottom, b));  // untouched: the same tag, the same face
    EXPECT_NEAR(100, b[3], 1e-6);
    EXPECT_NEAR(0, b[5], 1e-6);
    // A tolerance text longer than the inquiry's 132 characters comes back cut.
    std::string long_tolerance = "0.01";
    while (long_tolerance.size() < 200) long_tolerance += "+0";
    ASSERT_EQ(0, ZY_MODL_edit_general_flange(f, top(), &bend_list, nullptr, nullptr, 1, 0, 0, 0, none,
                                             &long_tolerance[0], &longer.main, longer.angle.data(),
                                             longer.radius.data(), longer.run.data()));
    ASSERT_EQ(0, ZY_MODL_ask_general_flange(f, &bends, &spine, &n, &s1, &s2, &s3, thickness, tolerance, &main, a, r,
                                            run));
    EXPECT_EQ(long_tolerance.substr(0, 132), tolerance);
    ZY_MODL_free_string_list(&bends);
    ZY_MODL_free_string_list(&spine);
    // An edit refuses what the creation refuses, nothing changed.
    char zero[] = "0";
    EXPECT_EQ(875179, ZY_MODL_edit_general_flange(f, top(), &bend_list, nullptr, nullptr, 1, 0, 0, 0, none, zero,
                                                  &longer.main, longer.angle.data(), longer.radius.data(),
                                                  longer.run.data()));
    UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-4 * kPlate);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (tag_t t : objects_of_type(205))
        if (FEAT_record* g = CM_ask_object_of_eid(t); g && g->type == "GENERAL_FLANGE") again = t;
    ASSERT_NE(NULL_TAG, again);
    ASSERT_EQ(0, ZY_MODL_ask_general_flange(again, &bends, &spine, &n, &s1, &s2, &s3, thickness, tolerance, &main,
                                            a, r, run));
    EXPECT_STREQ("30", main.defined_by.value);
    ZY_MODL_free_string_list(&bends);
    ZY_MODL_free_string_list(&spine);
}

// Refusals: each its code, nothing made, no mark left.
TEST_F(GenflgTest, RefusedCreations) {
    Laws l("30", {"90"});
    const zy_tag_t face = top(), e = edge();
    zy_tag_t other_edge = NULL_TAG;
    {
        const zy_tag_t other = body_of(block("10", "10", "2", 0, 200, 0));
        other_edge = edges(other)[0];
    }
    ZY_CURVE_line_t l1 = {{100, 0, 2}, {100, 40, 2}}, l2 = {{100, 40, 2}, {130, 40, 2}};
    zy_tag_t c1 = NULL_TAG, c2 = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l1, &c1));
    ASSERT_EQ(0, ZY_CURVE_create_line(&l2, &c2));
    const size_t features = objects_of_type(205).size();
    int one = 1, two = 2, none_size = 0;
    zy_tag_t bend_objs[] = {e}, other_objs[] = {other_edge}, kink[] = {c1, c2}, face_objs[] = {face};
    string_list bends = {1, &one, &one, bend_objs}, foreign = {1, &one, &one, other_objs},
                kinked = {1, &two, &one, kink}, faces_as_section = {1, &one, &one, face_objs},
                empty = {1, &none_size, &one, bend_objs};
    const std::string long_text(1025, '1');
    struct Row {
        const char* what;
        zy_tag_t face;
        string_list *bends, *spine, *section;
        int n;
        const char *thickness, *tolerance;
        int code;
    };
    const Row rows[] = {
        {"tolerance 0", face, &bends, nullptr, nullptr, 1, "", "0", 875179},
        {"tolerance 1e-11", face, &bends, nullptr, nullptr, 1, "", "1e-11", 875179},
        {"tolerance no formula", face, &bends, nullptr, nullptr, 1, "", "1+", 875179},
        {"thickness -1", face, &bends, nullptr, nullptr, 1, "-1", "0.01", 875179},
        {"thickness not the sheet's", face, &bends, nullptr, nullptr, 1, "3", "0.01", 875136},
        {"bend edge of another body", face, &foreign, nullptr, nullptr, 1, "", "0.01", 875033},
        {"spine not G1", face, &bends, &kinked, nullptr, 1, "", "0.01", 875033},
        {"a face as section", face, &bends, nullptr, &faces_as_section, 1, "", "0.01", 875033},
        {"no target face", NULL_TAG, &bends, nullptr, nullptr, 1, "", "0.01", ZY_ERR_ARG_1},
        {"bend strings without edges", face, &empty, nullptr, nullptr, 1, "", "0.01", ZY_ERR_ARG_2},
        {"spine strings without curves", face, &bends, &empty, nullptr, 1, "", "0.01", ZY_ERR_ARG_3},
        {"section strings without curves", face, &bends, nullptr, &empty, 1, "", "0.01", ZY_ERR_ARG_4},
        {"entries over the limit", face, &bends, nullptr, nullptr, ZY_MODL_GENFLG_MAX_ENTRIES + 1, "", "0.01",
         ZY_ERR_ARG_5},
        {"thickness over 1024", face, &bends, nullptr, nullptr, 1, long_text.c_str(), "0.01", ZY_ERR_ARG_9},
        {"tolerance over 1024", face, &bends, nullptr, nullptr, 1, "", long_text.c_str(), ZY_ERR_ARG_10},
        {"no tolerance", face, &bends, nullptr, nullptr, 1, "", nullptr, ZY_ERR_ARG_10},
        {"an edge as the target face", edge(), &bends, nullptr, nullptr, 1, "", "0.01", 875028},
    };
    for (const Row& row : rows) {
        zy_tag_t f = 7;
        EXPECT_EQ(row.code, ZY_MODL_create_general_flange(row.face, row.bends, row.spine, row.section, row.n, 0, 0, 0,
                                                          const_cast<char*>(row.thickness),
                                                          const_cast<char*>(row.tolerance), &l.main, l.angle.data(),
                                                          l.radius.data(), l.run.data(), &f))
            << row.what;
        EXPECT_EQ(NULL_TAG, f) << row.what;
        EXPECT_EQ(features, objects_of_type(205).size()) << row.what;
        EXPECT_TRUE(UNDO_ask_marks().empty()) << row.what;
        EXPECT_NEAR(kPlate, volume(), 1e-6 * kPlate) << row.what;
    }
    EXPECT_EQ(ZY_ERR_ARG_13, ZY_MODL_create_general_flange(face, &bends, nullptr, nullptr, 1, 0, 0, 0, nullptr,
                                                           const_cast<char*>("0.01"), &l.main, l.angle.data(),
                                                           l.radius.data(), l.run.data(), nullptr));
    // The inquiry of another feature; its null out-pointers.
    string_list s = {};
    int n = 0;
    char t1[133], t2[133];
    ZY_MODL_parm m = {};
    EXPECT_EQ(1735010, ZY_MODL_ask_general_flange(plate_, &s, &s, &n, &n, &n, &n, t1, t2, &m, nullptr, nullptr,
                                                  nullptr));
    EXPECT_EQ(ZY_ERR_ARG_8, ZY_MODL_ask_general_flange(plate_, &s, &s, &n, &n, &n, &n, nullptr, t2, &m, nullptr,
                                                       nullptr, nullptr));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// States: counted, created at indices never given twice, checked, edited
// (a failed edit leaves the old state), deleted; refused on other
// features.
TEST_F(GenflgTest, States) {
    Laws l("30", {"90"});
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create(l, &f));
    int count = -1;
    ASSERT_EQ(0, ZY_MODL_genflg_ask_num_states(f, &count));
    EXPECT_EQ(0, count);
    ZY_MODL_genflg_state_data_t st = {};
    std::snprintf(st.tolerance, sizeof st.tolerance, "0");  // evaluates: accepted
    std::snprintf(st.r_value, sizeof st.r_value, "0.5");
    Laws sl("35", {"80", "5"});  // two elements: only the flange's one is read
    st.main_law = &sl.main;
    st.laws_1 = sl.angle.data();
    st.laws_2 = sl.radius.data();
    st.laws_3 = sl.run.data();
    ASSERT_EQ(0, ZY_MODL_genflg_create_state(f, &st));
    ASSERT_EQ(0, ZY_MODL_genflg_create_state(f, &st));
    ASSERT_EQ(0, ZY_MODL_genflg_ask_num_states(f, &count));
    EXPECT_EQ(2, count);
    ASSERT_EQ(0, ZY_MODL_genflg_delete_state(f, 2));
    ASSERT_EQ(0, ZY_MODL_genflg_create_state(f, &st));  // index 3, not 2 again
    EXPECT_EQ(0, ZY_MODL_genflg_ask_state_data(f, 1));
    EXPECT_EQ(1735020, ZY_MODL_genflg_ask_state_data(f, 2));
    EXPECT_EQ(0, ZY_MODL_genflg_ask_state_data(f, 3));
    // A failed edit: the state deleted first is back.
    ZY_MODL_genflg_state_data_t bad = st;
    std::snprintf(bad.tolerance, sizeof bad.tolerance, "no such name");
    EXPECT_EQ(875179, ZY_MODL_genflg_edit_state(f, 3, &bad));
    EXPECT_EQ(0, ZY_MODL_genflg_ask_state_data(f, 3));
    EXPECT_EQ(0, ZY_MODL_genflg_edit_state(f, 3, &st));
    EXPECT_EQ(1735020, ZY_MODL_genflg_edit_state(f, 2, &st));
    EXPECT_EQ(1735020, ZY_MODL_genflg_delete_state(f, 2));
    ASSERT_EQ(0, ZY_MODL_genflg_ask_num_states(f, &count));
    EXPECT_EQ(2, count);
    // The states are kept, not built: the volume is the flange's own.
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-4 * kPlate);
    // Another feature: refused, nothing changed.
    EXPECT_EQ(1735010, ZY_MODL_genflg_create_state(plate_, &st));
    EXPECT_EQ(1735010, ZY_MODL_genflg_ask_num_states(plate_, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_genflg_create_state(f, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_genflg_ask_num_states(f, nullptr));
    EXPECT_TRUE(UNDO_ask_marks().empty());
    // Undo takes a state back.
    const int mark = UNDO_QV_set_mark(1, nullptr, nullptr);
    ASSERT_EQ(0, ZY_MODL_genflg_delete_state(f, 1));
    UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    EXPECT_EQ(0, ZY_MODL_genflg_ask_state_data(f, 1));
}

}  // namespace zyt_modl_genflg_test
