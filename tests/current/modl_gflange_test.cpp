// General flanges through one record: the 100 x 80 x 2 plate with a general
// flange along its edge at x = 100 given by laws, by laws with a direction,
// by section curves and by a shaping face; the records read back and
// released; options, masks and the inverted settings; the refusals.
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

namespace zyt_modl_gflange_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kT = 2, kW = 80, kPlate = 100 * 80 * 2;

double bend(double degrees, double r) { return degrees * kPi / 180 / 2 * ((r + kT) * (r + kT) - r * r) * kW; }

ZY_MODL_parm value(const char* text) {
    ZY_MODL_parm p = {};
    std::snprintf(p.defined_by.value, sizeof p.defined_by.value, "%s", text);
    return p;
}

class GflangeTest : public PlateEdgeTest {
protected:
    void SetUp() override {
        PlateEdgeTest::SetUp();
        face_ = top();
        edge_ = edge();
        bends_ = {1, &one_, &one_, &edge_};
        std::snprintf(o_.tolerance, sizeof o_.tolerance, "0.01");
        std::snprintf(o_.min_sample_points, sizeof o_.min_sample_points, "5");
        std::snprintf(o_.r_value, sizeof o_.r_value, "0.4");
        o_.no_spine = 1;
        o_.infer_thickness = 1;
        laws_.num_entries = 1;
        laws_.main_law = &main_;
        laws_.laws_1 = &angle_;
        laws_.laws_2 = &radius_;
        laws_.laws_3 = &run_;
        laws_.entry_values = &entry_;
        r_.bend_edges = &bends_;
        r_.profile_type = 0;
        r_.profile = &laws_;
        r_.num_target_faces = 1;
        r_.target_faces = &face_;
        r_.options = &o_;
    }
    zy_tag_t face_ = NULL_TAG, edge_ = NULL_TAG;
    int one_ = 1, entry_ = 3;
    string_list bends_ = {};
    ZY_MODL_parm main_ = value("30"), angle_ = value("90"), radius_ = value("2"), run_ = value("0");
    ZY_MODL_gflange_law_profile_t laws_ = {};
    ZY_MODL_gflange_options_t o_ = {};
    ZY_MODL_gflange_data_t r_ = {};
};

}  // namespace

// Laws: the plain flange's volume; the record read back field by field,
// the mask 5 as flags 1 and 4, the derived thickness as "%f", and released.
TEST_F(GflangeTest, LawsRoundTrip) {
    o_.mask_value_1 = o_.mask_value_4 = 1;
    char extra[] = "kept";
    r_.extra_text = extra;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_gflange(&r_, &f));
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-4 * kPlate);
    ZY_MODL_gflange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    ASSERT_NE(nullptr, got);
    EXPECT_EQ(0, got->profile_type);
    EXPECT_STREQ("2.000000", got->thickness);
    EXPECT_STREQ("kept", got->extra_text);
    ASSERT_EQ(1, got->num_target_faces);
    EXPECT_EQ(face_, got->target_faces[0]);
    ASSERT_EQ(1, got->bend_edges->count);
    EXPECT_EQ(edge_, got->bend_edges->objects[0]);
    EXPECT_EQ(0, got->spine->count);
    const ZY_MODL_gflange_options_t& o = *got->options;
    EXPECT_EQ(1, o.infer_thickness);
    EXPECT_EQ(1, o.no_spine);
    EXPECT_EQ(0, o.default_r_value);
    EXPECT_STREQ("0.4", o.r_value);
    EXPECT_STREQ("0.01", o.tolerance);
    EXPECT_STREQ("5", o.min_sample_points);
    EXPECT_EQ(1, o.mask_value_1);
    EXPECT_EQ(0, o.mask_value_2);
    EXPECT_EQ(1, o.mask_value_4);
    const auto* p = static_cast<const ZY_MODL_gflange_law_profile_t*>(got->profile);
    ASSERT_EQ(1, p->num_entries);
    EXPECT_STREQ("30", p->main_law->defined_by.value);
    EXPECT_STREQ("90", p->laws_1[0].defined_by.value);
    EXPECT_EQ(3, p->entry_values[0]);
    // The record back into an edit gives the mask 5 again.
    ZY_MODL_gflange_data_t again = *got;
    again.extra_text = nullptr;
    ASSERT_EQ(0, ZY_MODL_edit_gflange(f, &again));
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    EXPECT_EQ(1, got->options->mask_value_1);
    EXPECT_EQ(1, got->options->mask_value_4);
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));
    // A record that is not the host's is left alone.
    ZY_MODL_gflange_data_t mine = {};
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(&mine));
}

// The default r-value ignores the text; an r-value of 0 is accepted; a
// text that does not evaluate is refused.
TEST_F(GflangeTest, RValueAndSamplePoints) {
    struct Row {
        uint8_t defaulted;
        const char* text;
        const char* samples;
        int code;
        const char* kept;
    };
    const Row rows[] = {{1, "no such name", "5", 0, "1.0"},
                        {0, "0", "5", 0, "0"},
                        {0, "no such name", "5", 875179, nullptr},
                        {0, "1", "0", 875179, nullptr},
                        {0, "1", "3", 0, "1"}};
    for (const Row& row : rows) {
        o_.default_r_value = row.defaulted;
        std::snprintf(o_.r_value, sizeof o_.r_value, "%s", row.text);
        std::snprintf(o_.min_sample_points, sizeof o_.min_sample_points, "%s", row.samples);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(row.code, ZY_MODL_create_gflange(&r_, &f)) << row.text << " " << row.samples;
        if (row.code) {
            EXPECT_EQ(NULL_TAG, f);
            EXPECT_TRUE(UNDO_ask_marks().empty());
            continue;
        }
        ZY_MODL_gflange_data_t* got = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
        EXPECT_STREQ(row.kept, got->options->r_value);
        EXPECT_EQ(row.defaulted, got->options->default_r_value);
        ZY_MODL_free_gflange_data(got);
        drop(f);
        ASSERT_EQ(0, ZY_MODL_update());
    }
}

// Inverted settings: twice per two entries, so 0 and 1 come out as they
// were and 5 as 1.
TEST_F(GflangeTest, InvertedSettings) {
    ZY_MODL_parm m = value("30"), a[2] = {value("45"), value("45")}, rr[2] = {value("2"), value("2")},
                 run[2] = {value("0"), value("0")};
    int n = 0, s1 = 0, s2 = 0, s3 = 0, entries[2] = {0, 0};
    char none[] = "", tol[] = "0.01";
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_general_flange(face_, &bends_, nullptr, nullptr, 2, 0, 5, 1, none, tol, &m, a, rr, run,
                                               &f));
    ZY_MODL_gflange_law_profile_t two = {2, &m, a, rr, run, entries, 1};
    r_.profile = &two;
    ASSERT_EQ(0, ZY_MODL_edit_gflange(f, &r_));
    string_list b = {}, sp = {};
    char t1[133], t2[133];
    ZY_MODL_parm gm = {}, g[3][2] = {};
    ASSERT_EQ(0, ZY_MODL_ask_general_flange(f, &b, &sp, &n, &s1, &s2, &s3, t1, t2, &gm, g[0], g[1], g[2]));
    EXPECT_EQ(1, s2);
    EXPECT_EQ(1, s3);
    ZY_MODL_free_string_list(&b);
    ZY_MODL_free_string_list(&sp);
}

// Laws with a direction: the first bend's angle from the direction; the
// inquiry gives profile type 3 and the direction back.
TEST_F(GflangeTest, LawsWithADirection) {
    ZY_MODL_vector up = {};
    up.type = 0;
    up.defined_by.components[2] = 1;
    ZY_MODL_parm ignored = value("10");
    ZY_MODL_gflange_law_direction_profile_t p = {1, &main_, &ignored, &radius_, &run_, &entry_, &up, 0};
    r_.profile_type = 3;
    r_.profile = &p;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_gflange(&r_, &f));
    EXPECT_NEAR(kPlate + bend(90, 2) + 30 * kT * kW, volume(), 1e-4 * kPlate);
    ZY_MODL_gflange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    ASSERT_EQ(3, got->profile_type);
    const auto* q = static_cast<const ZY_MODL_gflange_law_direction_profile_t*>(got->profile);
    EXPECT_NEAR(1, q->direction->defined_by.components[2], 1e-12);
    EXPECT_EQ(0, q->direction->type);
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));
}

// A shaping face of another body: the leg reaches its plane; a shaping
// face of the target body and target faces of two bodies are refused.
TEST_F(GflangeTest, ShapingFacesAndTargets) {
    const zy_tag_t roof = body_of(block("60", "100", "5", 90, -10, 30));
    zy_tag_t under = NULL_TAG;
    for (zy_tag_t face : faces(roof)) {
        double b[6];
        if (ZY_MODL_ask_bounding_box(face, b) == 0 && std::fabs(b[2] - 30) < 1e-6 && std::fabs(b[5] - 30) < 1e-6)
            under = face;
    }
    ASSERT_NE(NULL_TAG, under);
    ZY_MODL_gflange_face_profile_t shaping = {1, &under};
    r_.profile_type = 2;
    r_.profile = &shaping;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_gflange(&r_, &f));
    // A bend of 90 degrees at the thickness as radius, then the leg up to z = 30.
    EXPECT_NEAR(kPlate + bend(90, kT) + (30 - kT - kT) * kT * kW, volume(), 1e-4 * kPlate);
    ZY_MODL_gflange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    ASSERT_EQ(2, got->profile_type);
    EXPECT_EQ(under, static_cast<ZY_MODL_gflange_face_profile_t*>(got->profile)->shaping_faces[0]);
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));

    zy_tag_t own = face_;
    ZY_MODL_gflange_face_profile_t own_shaping = {1, &own};
    r_.profile = &own_shaping;
    EXPECT_EQ(875033, ZY_MODL_create_gflange(&r_, &f));
    r_.profile_type = 0;
    r_.profile = &laws_;
    zy_tag_t two[] = {face_, under};
    r_.num_target_faces = 2;
    r_.target_faces = two;
    EXPECT_EQ(875033, ZY_MODL_create_gflange(&r_, &f));
    r_.num_target_faces = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_gflange(&r_, &f));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

// Section curves through the record, read back as a string; the inquiry
// of another feature hands out nothing.
TEST_F(GflangeTest, SectionCurvesAndFailedInquiry) {
    double a[3];
    edge(a);
    ZY_CURVE_line_t line = {{a[0], a[1], a[2]}, {a[0] + 30, a[1], a[2]}};
    zy_tag_t curve = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&line, &curve));
    int size = 1, dir = 1;
    string_list section = {1, &size, &dir, &curve};
    ZY_MODL_gflange_section_profile_t sp = {&section, 1, 0};
    r_.profile_type = 1;
    r_.profile = &sp;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_gflange(&r_, &f));
    EXPECT_NEAR(kPlate + 30 * kT * kW, volume(), 1e-4 * kPlate);
    ZY_MODL_gflange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    ASSERT_EQ(1, got->profile_type);
    const auto* q = static_cast<const ZY_MODL_gflange_section_profile_t*>(got->profile);
    ASSERT_EQ(1, q->section->count);
    EXPECT_EQ(curve, q->section->objects[0]);
    EXPECT_EQ(1, q->section_option_1);
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));
    got = reinterpret_cast<ZY_MODL_gflange_data_t*>(&f);
    EXPECT_EQ(1735010, ZY_MODL_ask_gflange(plate_, &got));
    EXPECT_EQ(nullptr, got);
}

// The record's texts: a field without its terminator, an extra text over
// 255 characters and more law entries than the limit are refused with the
// record's position; a null out-pointer with its own.
TEST_F(GflangeTest, RecordLimits) {
    zy_tag_t f = 7;
    ZY_MODL_gflange_data_t r = r_;
    std::memset(r.thickness, '1', sizeof r.thickness);
    o_.infer_thickness = 0;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_gflange(&r, &f));
    EXPECT_EQ(NULL_TAG, f);
    o_.infer_thickness = 1;
    std::string extra(256, 'x');
    r = r_;
    r.extra_text = &extra[0];
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_gflange(&r, &f));
    extra.resize(255);
    ASSERT_EQ(0, ZY_MODL_create_gflange(&r, &f));
    ZY_MODL_gflange_data_t* got = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_gflange(f, &got));
    EXPECT_EQ(extra, got->extra_text);
    EXPECT_EQ(0, ZY_MODL_free_gflange_data(got));
    laws_.num_entries = ZY_MODL_GENFLG_MAX_ENTRIES + 1;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_gflange(&r_, &f));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_create_gflange(&r_, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_ask_gflange(f, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_free_gflange_data(nullptr));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

}  // namespace zyt_modl_gflange_test
