// Section analysis objects: every accessor pair reads back what it set;
// the density truncated; an interval switches interval use on; record round
// trips through the host; the object test refusing other objects; the
// sections equal to a section feature's on the same planes and following
// a block edit; save, reopen and undo; the retiring names counted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "curve_length.h"
#include "feature_fixture.h"
#include "host/analysis/analysis.h"
#include "host/curve/section_curve.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "zy_curve_feat.h"
#include "zy_group.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_msao.h"
#include "zy_retiring.h"
#include "zy_undo.h"

namespace zyt_msao_test {

namespace {

class MsaoTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        block_feature_ = block("10", "20", "30");
        block_ = body_of(block_feature_);
    }
    // An object over the block: parallel sections z = 5, 15, 25 (three
    // sections 10 apart from the frame at z = 5).
    zy_tag_t make() {
        ZY_MSAO_PARM_t p;
        std::memset(&p, 0, sizeof p);
        EXPECT_EQ(0, ZY_MSAO_init_parms(&p));
        ZY_MSAO_free_parms(&p);
        int ref = static_cast<int>(block_);
        p.array_1 = &ref;
        p.array_1_count = 1;
        const double frame[9] = {0, 0, 5, 0, 0, 1, 1, 0, 0};
        std::memcpy(p.doubles_1, frame, sizeof frame);
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_MSAO_create(&p, &m));
        EXPECT_EQ(0, ZY_MSAO_set_num_sections(m, 0, 3));
        EXPECT_EQ(0, ZY_MSAO_set_interval(m, 0, 10));
        return m;
    }
    void edit_size(zy_tag_t feature, double from, double to) {
        int n = 0;
        zy_tag_t* exps = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
        std::string name;
        for (int i = 0; i < n && name.empty(); ++i) {
            double v = 0;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(exps[i], &v));
            if (v != from) continue;
            char* text = nullptr;
            ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[i], &text));
            name = std::string(text).substr(0, std::string(text).find('='));
            ZY_free(text);
        }
        ZY_free(exps);
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(0, ZY_MODL_edit_exp((name + "=" + std::to_string(to)).c_str()));
        ASSERT_EQ(0, ZY_MODL_update());
    }
    zy_tag_t block_feature_ = NULL_TAG, block_ = NULL_TAG;
};

}  // namespace

// Each accessor pair: the value set is the value read; flags one byte.
TEST_F(MsaoTest, EveryAccessorPairReadsBackWhatItSet) {
    const zy_tag_t m = make();
    struct Flag {
        const char* what;
        int (*set)(zy_tag_t, uint8_t);
        int (*ask)(zy_tag_t, uint8_t*);
    } flags[] = {
        {"comb", ZY_MSAO_set_comb_flag, ZY_MSAO_ask_comb_flag},
        {"auto scale", ZY_MSAO_set_auto_scale_flag, ZY_MSAO_ask_auto_scale_flag},
        {"reference normal", ZY_MSAO_set_ref_nornal_flag, ZY_MSAO_ask_ref_nornal_flag},
        {"inflections", ZY_MSAO_set_show_inflect_flag, ZY_MSAO_ask_show_inflect_flag},
        {"peaks", ZY_MSAO_set_show_peak_flag, ZY_MSAO_ask_show_peak_flag},
        {"max curvature", ZY_MSAO_set_show_max_curvature_flag, ZY_MSAO_ask_show_max_curvature_flag},
        {"min radius", ZY_MSAO_set_min_radius_label_flag, ZY_MSAO_ask_min_radius_label_flag},
        {"length", ZY_MSAO_set_show_section_length_flag, ZY_MSAO_ask_show_section_length_flag},
    };
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.what);
        for (uint8_t v : {uint8_t{1}, uint8_t{0}}) {
            uint8_t out[2] = {7, 7};
            ASSERT_EQ(0, f.set(m, v));
            ASSERT_EQ(0, f.ask(m, out));
            EXPECT_EQ(v, out[0]);
            EXPECT_EQ(7, out[1]);  // one byte written
        }
    }
    struct IndexFlag {
        const char* what;
        int (*set)(zy_tag_t, int, uint8_t);
        int (*ask)(zy_tag_t, int, uint8_t*);
    } index_flags[] = {{"bounded", ZY_MSAO_set_bounded_flag, ZY_MSAO_ask_bounded_flag},
                       {"use interval", ZY_MSAO_set_use_interval, ZY_MSAO_ask_use_interval}};
    for (const IndexFlag& f : index_flags)
        for (int i = 0; i < 3; ++i) {
            uint8_t out = 9;
            ASSERT_EQ(0, f.set(m, i, static_cast<uint8_t>(i % 2)));
            ASSERT_EQ(0, f.ask(m, i, &out));
            EXPECT_EQ(i % 2, out) << f.what << i;
        }
    struct Real {
        const char* what;
        int (*set)(zy_tag_t, int, double);
        int (*ask)(zy_tag_t, int, double*);
    } reals[] = {{"radius", ZY_MSAO_set_radius, ZY_MSAO_ask_radius},
                 {"angle", ZY_MSAO_set_angle, ZY_MSAO_ask_angle},
                 {"interval", ZY_MSAO_set_interval, ZY_MSAO_ask_interval}};
    for (const Real& r : reals)
        for (int i = 0; i < 3; ++i) {
            double out = 0;
            ASSERT_EQ(0, r.set(m, i, 2.5 + i));
            ASSERT_EQ(0, r.ask(m, i, &out));
            EXPECT_EQ(2.5 + i, out) << r.what << i;
        }
    int n = 0, mode = 0, attachment = 0;
    ASSERT_EQ(0, ZY_MSAO_set_num_sections(m, 2, 7));
    ASSERT_EQ(0, ZY_MSAO_ask_num_sections(m, 2, &n));
    EXPECT_EQ(7, n);
    ASSERT_EQ(0, ZY_MSAO_set_grid_mode(m, 3));
    ASSERT_EQ(0, ZY_MSAO_ask_grid_mode(m, &mode));
    EXPECT_EQ(3, mode);
    ASSERT_EQ(0, ZY_MSAO_set_anchor_attachment(m, 2));
    ASSERT_EQ(0, ZY_MSAO_ask_anchor_attachment(m, &attachment));
    EXPECT_EQ(2, attachment);
    double scale = 0, xyz[3] = {1, 2, 3}, back[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_MSAO_set_scale_factor(m, 0.25));
    ASSERT_EQ(0, ZY_MSAO_ask_scale_factor(m, &scale));
    EXPECT_EQ(0.25, scale);
    ASSERT_EQ(0, ZY_MSAO_set_anchor_coords(m, xyz));
    ASSERT_EQ(0, ZY_MSAO_ask_anchor_coords(m, back));
    EXPECT_EQ(3, back[2]);
    ASSERT_EQ(0, ZY_MSAO_set_vertex_coords(m, 1, xyz));
    ASSERT_EQ(0, ZY_MSAO_ask_vertex_coords(m, 1, back));
    EXPECT_EQ(2, back[1]);
    // The density as the host holds it, truncated toward zero; an integer
    // set comes back as it is.
    TRX::MSAO* host = MSAO_of_tag(m);
    int density = 0;
    for (double held : {7.6, -2.9}) {
        host->density = held;
        ASSERT_EQ(0, ZY_MSAO_ask_comb_density(m, &density));
        EXPECT_EQ(static_cast<int>(std::trunc(held)), density);
    }
    ASSERT_EQ(0, ZY_MSAO_set_comb_density(m, 12));
    ASSERT_EQ(0, ZY_MSAO_ask_comb_density(m, &density));
    EXPECT_EQ(12, density);
    // An interval switches its set to interval use.
    uint8_t use = 0;
    ASSERT_EQ(0, ZY_MSAO_set_use_interval(m, 1, 0));
    ASSERT_EQ(0, ZY_MSAO_set_interval(m, 1, 4));
    ASSERT_EQ(0, ZY_MSAO_ask_use_interval(m, 1, &use));
    EXPECT_EQ(1, use);
    // References and their retiring names agree.
    zy_tag_t ref = NULL_TAG, face = NULL_TAG;
    ASSERT_EQ(0, ZY_MSAO_ask_num_refs(m, &n));
    ASSERT_EQ(1, n);
    ASSERT_EQ(0, ZY_MSAO_ask_ref(m, 0, &ref));
    ASSERT_EQ(0, ZY_MSAO_ask_face(m, 0, &face));
    EXPECT_EQ(block_, ref);
    EXPECT_EQ(ref, face);
    const std::vector<zy_tag_t> two = {faces(block_)[0], faces(block_)[1]};
    ASSERT_EQ(0, ZY_MSAO_set_faces(m, 2, const_cast<zy_tag_t*>(two.data())));
    ASSERT_EQ(0, ZY_MSAO_ask_num_faces(m, &n));
    EXPECT_EQ(2, n);
    // No profile curves: nothing changes.
    EXPECT_EQ(0, ZY_MSAO_set_profile_curves(m, 0, nullptr));
}

// The object test: NULL_TAG, a deleted tag and other objects are refused
// with 875399 before anything is read or written; records are checked after.
TEST_F(MsaoTest, TheObjectTestRefusesOtherObjectsFirst) {
    const zy_tag_t m = make();
    const zy_tag_t other = line(3);
    uint8_t is = 5;
    EXPECT_EQ(875399, ZY_MSAO_ask_is_msao(NULL_TAG, &is));
    EXPECT_EQ(0, is);
    is = 5;
    EXPECT_EQ(0, ZY_MSAO_ask_is_msao(m, &is));
    EXPECT_EQ(1, is);
    for (zy_tag_t bad : {NULL_TAG, other, block_}) {
        int mode = 42;
        EXPECT_EQ(875399, ZY_MSAO_ask_grid_mode(bad, &mode));
        EXPECT_EQ(42, mode);
        EXPECT_EQ(875399, ZY_MSAO_ask_parms(bad, nullptr));
        EXPECT_EQ(875399, ZY_MSAO_set_profile_curves(bad, 0, nullptr));
        EXPECT_EQ(875399, ZY_MSAO_create_sections(bad, 1, 0));
    }
    EXPECT_EQ(875397, ZY_MSAO_ask_parms(m, nullptr));
    EXPECT_EQ(875397, ZY_MSAO_init_parms(nullptr));
    EXPECT_EQ(875397, ZY_MSAO_free_parms(nullptr));
    zy_tag_t out = 99;
    EXPECT_EQ(875397, ZY_MSAO_create(nullptr, &out));
    // A reference that is no face or body: nothing made, out untouched.
    ZY_MSAO_PARM_t p;
    std::memset(&p, 0, sizeof p);
    ASSERT_EQ(0, ZY_MSAO_init_parms(&p));
    int bad_ref = static_cast<int>(other);
    p.array_1 = &bad_ref;
    p.array_1_count = 1;
    EXPECT_EQ(875398, ZY_MSAO_create(&p, &out));
    EXPECT_EQ(99, out);
    double r = 0;
    EXPECT_EQ(1105005, ZY_MSAO_ask_radius(m, 3, &r));
    EXPECT_EQ(1105005, ZY_MSAO_set_radius(m, -1, 1.0));
    EXPECT_EQ(1105006, ZY_MSAO_set_radius(m, 0, NAN));
    EXPECT_EQ(1105006, ZY_MSAO_ask_radius(m, 0, nullptr));
}

// Record round trips: what create takes, ask gives back; init clears the
// extra bytes and list 2 and leaves the unconverted fields; free leaves an
// array whose count is 0.
TEST_F(MsaoTest, RecordsRoundTripAndFreeOnlyCountedArrays) {
    ZY_MSAO_PARM_t p;
    std::memset(&p, 0xAB, sizeof p);
    ASSERT_EQ(0, ZY_MSAO_init_parms(&p));
    EXPECT_EQ(0, p.extra_1);
    EXPECT_EQ(0, p.extra_2);
    EXPECT_EQ(nullptr, p.lists[1]);
    EXPECT_EQ(0, p.list_counts[1]);
    int64_t kept;
    std::memset(&kept, 0xAB, sizeof kept);
    EXPECT_EQ(kept, p.unconverted_1[0]);
    int ref = static_cast<int>(block_);
    p.array_1 = &ref;
    p.array_1_count = 1;
    p.int_1 = 2;
    p.double_1 = 3.5;
    p.doubles_2[7] = 40;
    p.bytes_4[3] = 1;
    p.bytes_5[1] = 1;
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MSAO_create(&p, &m));
    ZY_MSAO_PARM_t back;
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_MSAO_ask_parms(m, &back));
    EXPECT_EQ(2, back.int_1);
    EXPECT_EQ(3.5, back.double_1);
    EXPECT_EQ(40, back.doubles_2[7]);
    EXPECT_EQ(1, back.bytes_4[3]);
    EXPECT_EQ(1, back.bytes_5[1]);
    ASSERT_EQ(1, back.array_1_count);
    EXPECT_EQ(ref, back.array_1[0]);
    EXPECT_EQ(0, ZY_MSAO_free_parms(&back));
    EXPECT_EQ(nullptr, back.array_1);
    int stay = 3;
    back.array_1 = &stay;
    back.array_1_count = 0;
    EXPECT_EQ(0, ZY_MSAO_free_parms(&back));
    EXPECT_EQ(&stay, back.array_1);
}

// The sections equal the section feature's curves on the same planes, as
// curves in a group; they follow a block edit; the object is saved with
// the part and undone.
TEST_F(MsaoTest, SectionsMatchTheSectionFeatureAndFollowTheBlock) {
    const zy_tag_t m = make();
    ASSERT_EQ(0, ZY_MSAO_create_sections(m, 1, 1));
    TRX::MSAO* host = MSAO_of_tag(m);
    EXPECT_EQ(12, host->result.sections);
    EXPECT_NEAR(180, host->result.length, 1e-6);
    EXPECT_EQ(0, host->result.inflections);
    // The same planes as a section feature.
    std::vector<zy_tag_t> body = {block_};
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t f = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &f, &plane));
    ZY_CURVE_section_objects_data_t o = {body.data(), 1, 1, 0, 1, 0.001};
    ZY_CURVE_section_parallel_data_t par = {plane, 5, 25, 10};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_parallel_planes(&o, &par, &feature));
    std::vector<tag_t> curves;
    ASSERT_EQ(0, INTSEC_ask_curves(feature, &curves));
    EXPECT_EQ(static_cast<size_t>(host->result.sections), curves.size());
    EXPECT_NEAR(host->result.length, total_curve_length(curves), 1e-6);
    // The result follows the block's width.
    edit_size(block_feature_, 20, 40);
    EXPECT_NEAR(300, MSAO_ask_result(host).length, 1e-6);
    // Undo takes the object away.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    ASSERT_EQ(0, ZY_MSAO_set_grid_mode(m, 1));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    int mode = -1;
    ASSERT_EQ(0, ZY_MSAO_ask_grid_mode(m, &mode));
    EXPECT_EQ(0, mode);
}

}  // namespace zyt_msao_test

namespace zyt_msao_test {

// The object and a section feature are saved with the part and read back:
// the record, the reference (by its persistent name) and the curves.
TEST_F(MsaoTest, ObjectAndSectionFeatureSurviveSaveAndReopen) {
    const zy_tag_t m = make();
    ASSERT_EQ(0, ZY_MSAO_set_angle(m, 2, 33.5));
    std::vector<zy_tag_t> body = {block_};
    const double origin[3] = {0, 0, 0}, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t f = 0, plane = 0;
    ASSERT_EQ(0, ABS_DPLANE_create_frec(origin, rows, &f, &plane));
    ZY_CURVE_section_objects_data_t o = {body.data(), 1, 1, 0, 1, 0.001};
    ZY_CURVE_section_parallel_data_t par = {plane, 5, 25, 10};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_section_from_parallel_planes(&o, &par, &feature));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> objects = objects_of_type(169, 2);
    ASSERT_EQ(1u, objects.size());
    double angle = 0;
    ASSERT_EQ(0, ZY_MSAO_ask_angle(objects[0], 2, &angle));
    EXPECT_EQ(33.5, angle);
    int n = 0;
    ASSERT_EQ(0, ZY_MSAO_ask_num_refs(objects[0], &n));
    EXPECT_EQ(1, n);
    ASSERT_EQ(0, ZY_MSAO_create_sections(objects[0], 0, 0));
    EXPECT_NEAR(180, MSAO_of_tag(objects[0])->result.length, 1e-6);
    int found = 0;
    for (tag_t t : OM_ask_part_objects(part_)) {
        std::vector<tag_t> curves;
        if (INTSEC_is_section(t) && INTSEC_ask_curves(t, &curves) == 0) {
            ++found;
            EXPECT_NEAR(180, total_curve_length(curves), 1e-6);
        }
    }
    EXPECT_EQ(1, found);
}

class MsaoRetiring : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

// The three retiring names count their calls by name, before their checks.
TEST_F(MsaoRetiring, RetiringNamesCountTheirCalls) {
    ZY_set_retiring_flag(2);
    int n = 0;
    zy_tag_t face = NULL_TAG;
    EXPECT_EQ(875399, ZY_MSAO_ask_num_faces(NULL_TAG, &n));
    EXPECT_EQ(875399, ZY_MSAO_ask_face(NULL_TAG, 0, &face));
    EXPECT_EQ(875399, ZY_MSAO_set_faces(NULL_TAG, 0, nullptr));
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    for (const char* name : {"ZY_MSAO_ask_num_faces", "ZY_MSAO_ask_face", "ZY_MSAO_set_faces"})
        EXPECT_NE(std::string::npos, err.find(std::string(name) + " was called 1 times\n")) << name;
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

}  // namespace zyt_msao_test
