// The newer sheet-metal features through the interface: a tab from a
// sketch, a flange bent off its edge and the flat solid unfolded from
// them, checked against their analytic volumes and lengths, through
// edits, preference links, undo marks and a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "temp_dir.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_kzsm.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_sket.h"

namespace zyt_kzsm_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLen = 100, kWid = 80;

long kzsm_live_blocks() {
    long blocks = 0;
    long long bytes = 0;
    SM_ask_usage(&blocks, &bytes);
    return blocks;
}

bool has_mark(const char* name) {
    for (const UNDO_mark_info_s& m : UNDO_ask_marks())
        if (m.name == name) return true;
    return false;
}

class KzsmTest : public FeaturePartTest {
protected:
    // A sketch of the closed rectangle kLen x kWid at the origin (or three
    // of its sides: an open profile).
    zy_tag_t sketch(bool closed = true) {
        char name[31] = "TAB";
        std::snprintf(name, sizeof name, "TAB%d", ++sketches_);
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SKET_initialize_sketch(name, &s));
        const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
        const zy_tag_t objects[2] = {NULL_TAG, NULL_TAG};
        const int reference[2] = {1, 1};
        EXPECT_EQ(0, ZY_SKET_create_sketch(name, 2, frame, objects, reference, 1, &s));
        const double p[4][3] = {{0, 0, 0}, {kLen, 0, 0}, {kLen, kWid, 0}, {0, kWid, 0}};
        std::vector<zy_tag_t> lines;
        for (int i = 0; i < (closed ? 4 : 3); ++i) {
            ZY_CURVE_line_t l;
            std::memcpy(l.start_point, p[i], sizeof l.start_point);
            std::memcpy(l.end_point, p[(i + 1) % 4], sizeof l.end_point);
            zy_tag_t t = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
            lines.push_back(t);
        }
        EXPECT_EQ(0, ZY_SKET_add_objects(s, int(lines.size()), lines.data()));
        EXPECT_EQ(0, ZY_SKET_terminate_sketch());
        return s;
    }
    int create_tab(zy_tag_t object, const char* length, zy_tag_t* feature) {
        ZY_KZSM_tab_data_t d;
        EXPECT_EQ(0, ZY_KZSM_init_tab_data(&d));
        d.object = object;
        std::snprintf(d.length, sizeof d.length, "%s", length);
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_tab(&d, &made);
        *feature = made ? made[0] : NULL_TAG;
        ZY_free(made);
        return rc;
    }
    zy_tag_t tab(const char* length = "2") {
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, create_tab(sketch(), length, &f));
        return f;
    }
    // The straight edge along Y at x, z of a body.
    zy_tag_t edge_at(zy_tag_t body, double x, double z) {
        for (zy_tag_t e : edges(body)) {
            double a[3], b[3];
            int n = 0;
            if (ZY_MODL_ask_edge_verts(e, a, b, &n) == 0 && n == 2 && std::fabs(a[0] - x) < 1e-9 &&
                std::fabs(b[0] - x) < 1e-9 && std::fabs(a[2] - z) < 1e-9 && std::fabs(b[2] - z) < 1e-9 &&
                std::fabs(a[1] - b[1]) > 1)
                return e;
        }
        return NULL_TAG;
    }
    // The planar face of a body facing +Z at height z.
    zy_tag_t top_face(zy_tag_t body, double z) {
        for (zy_tag_t face : faces(body)) {
            int type = 0, norm = 0;
            double pt[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, box, &r, &rd, &norm) == 0 && type == 22 &&
                d[2] * norm > 0.5 && std::fabs(box[2] - z) < 1e-6 && box[3] - box[0] > kLen / 2)
                return face;
        }
        return NULL_TAG;
    }
    double volume(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
    double x_extent(zy_tag_t body) {
        double box[6];
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
        return box[3] - box[0];
    }
    // A flange of `length` at the angle off the tab's edge at x = kLen.
    int create_flange(zy_tag_t edge, const char* length, const char* angle, zy_tag_t* feature, int type = 1,
                      const char* radius = "2") {
        ZY_KZSM_flange_data_t d;
        ZY_KZSM_flange_sketch_data_t s;
        EXPECT_EQ(0, ZY_KZSM_init_flange_data(&d));
        EXPECT_EQ(0, ZY_KZSM_init_flange_sketch_data(&s));
        d.edge = edge;
        d.length_1 = const_cast<char*>(radius);
        d.ratio = const_cast<char*>("0.33");
        s.type = type;
        s.exp_1 = const_cast<char*>(length);
        s.exp_2 = const_cast<char*>(angle);
        zy_tag_t* made = nullptr;
        const int rc = ZY_KZSM_create_flange(&d, &s, &made);
        if (made) *feature = made[0];
        ZY_free(made);
        return rc;
    }
    // Bend of radius 2, angle a (degrees), thickness t and width w.
    static double bend_volume(double a, double t, double w) {
        return a * kPi / 180 / 2 * ((2 + t) * (2 + t) - 4) * w;
    }
    static double developed(double a, double t) { return a * kPi / 180 * (2 + 0.33 * t); }

    int sketches_ = 0;
};

}  // namespace

TEST_F(KzsmTest, PreferencesAndTabLengthFollowTheUnits) {
    struct Row {
        int units;       // the interface's
        int host_units;  // the host's
        const char* values[5];
        const char* tab_length;
    };
    const Row rows[] = {{ZY_PART_METRIC, 0, {"3.0", "3.0", "3.0", "3.0", "0.33"}, "3.0"},
                        {ZY_PART_ENGLISH, 1, {"0.1", "0.1", "0.1", "0.1", "0.33"}, "0.1"}};
    for (const Row& r : rows) {
        for (int i = 0; i < 5; ++i) EXPECT_STREQ(r.values[i], SBSM_pref_default(r.host_units, i));
        zy_tag_t part = part_;
        if (r.units != ZY_PART_METRIC) { ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), r.units, &part)); }
        ASSERT_EQ(part, CONTEXT_ask_work_part());
        ZY_KZSM_tab_data_t d;
        ASSERT_EQ(0, ZY_KZSM_init_tab_data(&d));
        EXPECT_STREQ(r.tab_length, d.length);
        EXPECT_EQ(1, d.switch_1);
        EXPECT_EQ(1, d.switch_2);
        // The preferences come with the part's first sheet-metal feature.
        SBSM_preference_s p;
        ASSERT_EQ(0, SBSM_PREF_ask_preferences(part, 0, &p));
        EXPECT_EQ(0u, p.thickness);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, create_tab(sketch(), "2", &f));
        ASSERT_EQ(0, SBSM_PREF_ask_preferences(part, 0, &p));
        const tag_t tags[5] = {p.thickness, p.bend_radius, p.relief_depth, p.relief_width, p.neutral_factor};
        for (int i = 0; i < 5; ++i) {
            ASSERT_NE(0u, tags[i]);
            EXPECT_DOUBLE_EQ(std::atof(r.values[i]), EXP::ask_value(tags[i])) << SBSM_pref_names[i];
        }
    }
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmTest, TabIsThePlateOfItsSketchAndAsksBack) {
    const zy_tag_t s = sketch();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_tab(s, "2", &f));
    EXPECT_NEAR(kLen * kWid * 2, volume(body_of(f)), 1e-6);
    EXPECT_TRUE(has_mark("Create Tab"));  // stays after a success
    ZY_KZSM_tab_data_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_KZSM_ask_tab(f, &d));
    EXPECT_EQ(s, d.object);
    EXPECT_STREQ("2", d.length);
    EXPECT_EQ(1, d.switch_1);
    EXPECT_EQ(1, d.switch_2);
    // The preferences are there now.
    SBSM_preference_s p;
    SBSM_PREF_ask_preferences(part_, 0, &p);
    EXPECT_NE(0u, p.thickness);

    // Edit: a formula changes the tab's own expression.
    d.object = s;
    std::snprintf(d.length, sizeof d.length, "1+2");
    const std::vector<tag_t> sizes = CM_ask_object_of_eid(f)->sizes;
    ASSERT_EQ(0, ZY_KZSM_edit_tab(f, &d));
    EXPECT_EQ(sizes, CM_ask_object_of_eid(f)->sizes);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kLen * kWid * 3, volume(body_of(f)), 1e-6);
    ASSERT_EQ(0, ZY_KZSM_ask_tab(f, &d));
    EXPECT_STREQ("1+2", d.length);
}

TEST_F(KzsmTest, TabRefusals) {
    zy_tag_t f = 1;
    EXPECT_EQ(875365, create_tab(NULL_TAG, "2", &f));
    EXPECT_TRUE(has_mark("Create Tab"));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(KN_ERR_degenerate, create_tab(sketch(false), "2", &f));  // an open profile
    EXPECT_FALSE(has_mark("Create Tab"));
    EXPECT_NE(0, create_tab(sketch(), "2+", &f));  // a length that does not evaluate
    EXPECT_EQ(KN_ERR_bad_parameter, create_tab(sketch(), "0", &f));
    for (FEAT_record* r : FEAT_ask_features(part_)) EXPECT_EQ(sbsm_none, SBSM_ask_family(r));
    zy_tag_t* made = nullptr;
    EXPECT_EQ(875179, ZY_KZSM_create_tab(nullptr, &made));
    ZY_KZSM_tab_data_t d;
    EXPECT_EQ(875179, ZY_KZSM_create_tab(&d, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_init_tab_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_ask_tab(NULL_TAG, &d));
    EXPECT_EQ(875123, ZY_KZSM_edit_tab(NULL_TAG, &d));
    const zy_tag_t t = tab();
    EXPECT_EQ(875179, ZY_KZSM_edit_tab(t, nullptr));
    EXPECT_EQ(875253, ZY_KZSM_ask_tab(part_, &d));
    ASSERT_EQ(0, ZY_KZSM_ask_tab(t, &d));
    d.object = NULL_TAG;
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(875365, ZY_KZSM_edit_tab(t, &d));
    EXPECT_TRUE(has_mark("Edit Tab"));
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmTest, FlangeVolumeAndRoundTrip) {
    const zy_tag_t t = tab();
    const zy_tag_t body = body_of(t);
    const zy_tag_t edge = edge_at(body, kLen, 2);
    ASSERT_NE(NULL_TAG, edge);
    const long blocks = kzsm_live_blocks();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge, "30", "90", &f));
    EXPECT_FALSE(has_mark("Create flange"));
    const double plate = kLen * kWid * 2;
    EXPECT_NEAR(plate + bend_volume(90, 2, kWid) + 30 * 2 * kWid, volume(body), 1e-6);

    ZY_KZSM_flange_data_t d;
    ZY_KZSM_flange_sketch_data_t s;
    ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
    EXPECT_EQ(edge, d.edge);
    EXPECT_STREQ("2", d.length_1);
    EXPECT_STREQ("0.33", d.ratio);
    EXPECT_STREQ("0.01", d.exp_4);
    EXPECT_EQ(51, d.option_1);
    EXPECT_EQ(1, s.type);
    EXPECT_STREQ("30", s.exp_1);
    EXPECT_STREQ("90", s.exp_2);
    EXPECT_STREQ("0.0", s.exp_3);  // not this type's: init's constant
    ASSERT_EQ(0, ZY_KZSM_free_flange_data(&d));
    ASSERT_EQ(0, ZY_KZSM_free_flange_sketch_data(&s));
    EXPECT_EQ(blocks, kzsm_live_blocks());

    // A longer leg: the volume grows by the strip.
    ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
    char* longer = const_cast<char*>("40");
    char* asked = s.exp_1;
    s.exp_1 = longer;
    s.previous_type = 7;
    ASSERT_EQ(0, ZY_KZSM_edit_flange(f, &d, &s));
    EXPECT_EQ(1, s.previous_type);
    s.exp_1 = asked;
    ASSERT_EQ(0, ZY_KZSM_free_flange_data(&d));
    ASSERT_EQ(0, ZY_KZSM_free_flange_sketch_data(&s));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(plate + bend_volume(90, 2, kWid) + 40 * 2 * kWid, volume(body), 1e-6);
    EXPECT_FALSE(has_mark("Edit flange"));
}

TEST_F(KzsmTest, EditMovesTheFlangeToAnotherEdge) {
    const zy_tag_t body = body_of(tab());
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge_at(body, kLen, 2), "30", "90", &f));
    const double formed = volume(body);
    const zy_tag_t other = edge_at(body, 0, 2);
    ASSERT_NE(NULL_TAG, other);
    tag_t face = NULL_TAG;
    ASSERT_EQ(0, SBSM_FLANGE_get_thickness_face(other, &face));
    ASSERT_NE(NULL_TAG, face);
    ZY_KZSM_flange_data_t d;
    ZY_KZSM_flange_sketch_data_t s;
    ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
    d.edge = other;
    ASSERT_EQ(0, ZY_KZSM_edit_flange(f, &d, &s));
    ZY_KZSM_free_flange_data(&d);
    ZY_KZSM_free_flange_sketch_data(&s);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(formed, volume(body), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body, box));
    EXPECT_NEAR(-2 - 2, box[0], 1e-6);  // the bend's outer face now lies beyond x = 0
    EXPECT_NEAR(kLen, box[3], 1e-6);
    ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
    EXPECT_EQ(other, d.edge);
    ZY_KZSM_free_flange_data(&d);
    ZY_KZSM_free_flange_sketch_data(&s);
}

TEST_F(KzsmTest, ThicknessPreferenceEditChangesTheVolume) {
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, create_tab(sketch(), "2", &t));  // makes the preferences
    ZY_KZSM_tab_data_t d;
    ASSERT_EQ(0, ZY_KZSM_ask_tab(t, &d));
    std::snprintf(d.length, sizeof d.length, "SM_thickness");
    ASSERT_EQ(0, ZY_KZSM_edit_tab(t, &d));
    ASSERT_EQ(0, ZY_MODL_update());
    const zy_tag_t body = body_of(t);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge_at(body, kLen, 3), "30", "90", &f));
    EXPECT_NEAR(kLen * kWid * 3 + bend_volume(90, 3, kWid) + 30 * 3 * kWid, volume(body), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp("SM_thickness=2.5"));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kLen * kWid * 2.5 + bend_volume(90, 2.5, kWid) + 30 * 2.5 * kWid, volume(body), 1e-6);
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmTest, PreferenceLinkingNamesThePreference) {
    const zy_tag_t body = body_of(tab());
    const long blocks = kzsm_live_blocks();
    ZY_KZSM_flange_data_t d;
    ZY_KZSM_flange_sketch_data_t s;
    ASSERT_EQ(0, ZY_KZSM_init_flange_data(&d));
    ASSERT_EQ(0, ZY_KZSM_init_flange_sketch_data(&s));
    d.edge = edge_at(body, kLen, 2);
    d.use_pref_length_1 = 1;
    d.use_pref_ratio = 1;
    s.exp_1 = const_cast<char*>("30");
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_flange(&d, &s, &made));
    EXPECT_STREQ("SM_bend_radius", d.length_1);
    EXPECT_STREQ("SM_neutral_factor", d.ratio);
    EXPECT_STREQ("0.1", d.length_2);  // not linked: init's constant
    // Free releases the linked texts and leaves the constants.
    ASSERT_EQ(0, ZY_KZSM_free_flange_data(&d));
    ZY_free(made);
    EXPECT_EQ(blocks, kzsm_live_blocks());
    // The bend follows the preference: radius 3 (the millimetre default).
    const double t = 2, r = 3;
    EXPECT_NEAR(kLen * kWid * t + kPi / 4 * ((r + t) * (r + t) - r * r) * kWid + 30 * t * kWid, volume(body), 1e-6);
}

TEST_F(KzsmTest, FlatSolidFollowsTheFormedBody) {
    const zy_tag_t t = tab();
    const zy_tag_t body = body_of(t);
    const zy_tag_t edge = edge_at(body, kLen, 2);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge, "30", "90", &f));
    ZY_KZSM_flat_solid_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_flat_solid(&d));
    d.object = top_face(body, 2);
    d.edge = edge_at(body, 0, 2);
    d.option_1 = 4;
    ASSERT_NE(NULL_TAG, d.object);
    zy_tag_t* made = nullptr;
    ASSERT_EQ(0, ZY_KZSM_create_flat_solid(&d, &made));
    const zy_tag_t flat = made[0];
    ZY_free(made);
    EXPECT_FALSE(has_mark("Create Flatten Solid"));
    const zy_tag_t flat_body = body_of(flat);
    EXPECT_NEAR(kLen + developed(90, 2) + 30, x_extent(flat_body), 1e-6);
    ZY_KZSM_flat_solid_data_t a;
    ASSERT_EQ(0, ZY_KZSM_init_flat_solid(&a));
    ASSERT_EQ(0, ZY_KZSM_ask_flat_solid(flat, &a));
    EXPECT_EQ(d.object, a.object);
    EXPECT_EQ(d.edge, a.edge);
    EXPECT_EQ(4, a.option_1);

    // The flange lengthened: the flat follows at the update.
    ZY_KZSM_flange_data_t fd;
    ZY_KZSM_flange_sketch_data_t fs;
    ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &fd, &fs));
    char* asked = fs.exp_1;
    fs.exp_1 = const_cast<char*>("45");
    ASSERT_EQ(0, ZY_KZSM_edit_flange(f, &fd, &fs));
    fs.exp_1 = asked;
    ZY_KZSM_free_flange_data(&fd);
    ZY_KZSM_free_flange_sketch_data(&fs);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kLen + developed(90, 2) + 45, x_extent(flat_body), 1e-6);
    const double flat_volume = volume(flat_body);

    // Reopened, the bodies are there without a rebuild.
    UNDO_QV_delete_all_marks();
    const long builds = FEAT_ask_build_count();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_EQ(builds, FEAT_ask_build_count());
    zy_tag_t reopened = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (SBSM_ask_family(r) == sbsm_flat_solid) reopened = r->body;
    ASSERT_NE(NULL_TAG, reopened);
    EXPECT_NEAR(flat_volume, volume(reopened), 1e-9 * flat_volume);
}

TEST_F(KzsmTest, MarksAndCodesPerFamily) {
    const zy_tag_t t = tab();
    UNDO_QV_delete_all_marks();
    const zy_tag_t body = body_of(t);
    const double before = volume(body);
    struct Row {
        const char* what;
        const char* length;
        const char* angle;
        int code;
    };
    const Row rows[] = {
        {"angle 0", "30", "0", KN_ERR_bad_parameter},
        {"angle 180", "30", "180", KN_ERR_bad_parameter},
        {"angle NaN", "30", "0/0", 0},  // does not evaluate: the expression's own code
        {"length negative", "-5", "90", KN_ERR_bad_parameter},
    };
    for (const Row& r : rows) {
        zy_tag_t f = 7;
        const int rc = create_flange(edge_at(body, kLen, 2), r.length, r.angle, &f);
        if (r.code) { EXPECT_EQ(r.code, rc) << r.what; }
        EXPECT_NE(0, rc) << r.what;
        EXPECT_EQ(7u, f) << r.what;  // the out-parameter is left unset
        EXPECT_TRUE(has_mark("Create flange")) << r.what;
        EXPECT_NEAR(before, volume(body), 1e-9) << r.what;
        UNDO_QV_delete_all_marks();
    }
    // An edge of the outline's corner, a face for an edge: refused.
    zy_tag_t f = NULL_TAG;
    EXPECT_NE(0, create_flange(top_face(body, 2), "30", "90", &f));
    UNDO_QV_delete_all_marks();
    // Flange checks: tag 0, null records, not a flange (1), not a feature.
    ZY_KZSM_flange_data_t d;
    ZY_KZSM_flange_sketch_data_t s;
    EXPECT_EQ(875123, ZY_KZSM_ask_flange(NULL_TAG, &d, &s));
    EXPECT_EQ(875179, ZY_KZSM_ask_flange(t, nullptr, &s));
    EXPECT_EQ(1, ZY_KZSM_ask_flange(t, &d, &s));
    EXPECT_EQ(1, ZY_KZSM_edit_flange(t, &d, &s));
    EXPECT_EQ(875253, ZY_KZSM_ask_flange(body, &d, &s));
    zy_tag_t* made = nullptr;
    EXPECT_EQ(875179, ZY_KZSM_create_flange(&d, &s, nullptr));
    EXPECT_EQ(875179, ZY_KZSM_create_flange(nullptr, &s, &made));
    EXPECT_EQ(875179, ZY_KZSM_init_flange_data(nullptr));
    EXPECT_EQ(875179, ZY_KZSM_free_flange_sketch_data(nullptr));
    // Flat solid: the body is looked up first, then object and edge.
    ZY_KZSM_flat_solid_data_t fd;
    ASSERT_EQ(0, ZY_KZSM_init_flat_solid(&fd));
    EXPECT_EQ(1105025, ZY_KZSM_create_flat_solid(&fd, &made));
    EXPECT_TRUE(has_mark("Create Flatten Solid"));
    UNDO_QV_delete_all_marks();
    fd.edge = edge_at(body, kLen, 2);
    made = nullptr;
    EXPECT_EQ(875422, ZY_KZSM_create_flat_solid(&fd, &made));
    EXPECT_EQ(nullptr, made);
    EXPECT_TRUE(has_mark("Create Flatten Solid"));
    UNDO_QV_delete_all_marks();
    EXPECT_EQ(875001, ZY_KZSM_ask_flat_solid(t, &fd));
    EXPECT_EQ(875123, ZY_KZSM_edit_flat_solid(NULL_TAG, &fd));
}

// An edit refuses what the create refuses, with the create's code, and
// changes nothing: the feature keeps its values, the updates that follow
// succeed and a valid edit still applies.
TEST_F(KzsmTest, EditsRefuseWhatTheCreatesRefuse) {
    const zy_tag_t t = tab();
    const zy_tag_t body = body_of(t);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge_at(body, kLen, 2), "30", "90", &f));
    UNDO_QV_delete_all_marks();
    const double formed = volume(body);
    struct Row {
        const char* what;
        const char* radius;  // the flange's bend radius
        const char* angle;   // the flange's angle
        const char* length;  // the tab's thickness
    };
    const Row rows[] = {
        {"flange radius -2", "-2", "90", "2"},
        {"flange angle 180", "2", "180", "2"},
        {"tab thickness 0", "2", "90", "0"},
    };
    for (const Row& r : rows) {
        ZY_KZSM_flange_data_t d;
        ZY_KZSM_flange_sketch_data_t s;
        ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
        char* radius = d.length_1;
        char* angle = s.exp_2;
        d.length_1 = const_cast<char*>(r.radius);
        s.exp_2 = const_cast<char*>(r.angle);
        int created = 0, edited = 0;
        if (std::strcmp(r.length, "2") == 0) {
            zy_tag_t other = 7;
            created = create_flange(edge_at(body, 0, 2), "30", r.angle, &other, 1, r.radius);
            edited = ZY_KZSM_edit_flange(f, &d, &s);
        } else {
            zy_tag_t other = 7;
            created = create_tab(sketch(), r.length, &other);
            ZY_KZSM_tab_data_t td;
            ASSERT_EQ(0, ZY_KZSM_ask_tab(t, &td));
            std::snprintf(td.length, sizeof td.length, "%s", r.length);
            edited = ZY_KZSM_edit_tab(t, &td);
            ASSERT_EQ(0, ZY_KZSM_ask_tab(t, &td));
            EXPECT_STREQ("2", td.length) << r.what;
        }
        d.length_1 = radius;
        s.exp_2 = angle;
        ZY_KZSM_free_flange_data(&d);
        ZY_KZSM_free_flange_sketch_data(&s);
        EXPECT_NE(0, created) << r.what;
        EXPECT_EQ(created, edited) << r.what;
        EXPECT_FALSE(has_mark("Edit flange")) << r.what;
        EXPECT_FALSE(has_mark("Edit Tab")) << r.what;
        ASSERT_EQ(0, ZY_KZSM_ask_flange(f, &d, &s));
        EXPECT_STREQ("2", d.length_1) << r.what;
        EXPECT_STREQ("90", s.exp_2) << r.what;
        ZY_KZSM_free_flange_data(&d);
        ZY_KZSM_free_flange_sketch_data(&s);
        EXPECT_NEAR(formed, volume(body), 1e-9) << r.what;
        EXPECT_EQ(0, ZY_MODL_update()) << r.what;
        EXPECT_NEAR(formed, volume(body), 1e-9) << r.what;
        UNDO_QV_delete_all_marks();
    }
    // A valid edit after the refused ones applies.
    ZY_KZSM_tab_data_t td;
    ASSERT_EQ(0, ZY_KZSM_ask_tab(t, &td));
    std::snprintf(td.length, sizeof td.length, "3");
    ASSERT_EQ(0, ZY_KZSM_edit_tab(t, &td));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_GT(volume(body), formed);
    UNDO_QV_delete_all_marks();
}

TEST_F(KzsmTest, FreeReleasesOnlyHostBlocksByType) {
    ZY_KZSM_flange_sketch_data_t s;
    ASSERT_EQ(0, ZY_KZSM_init_flange_sketch_data(&s));
    for (int type : {5, -1, 0, 1, 2, 3, 4}) {
        s.type = type;
        EXPECT_EQ(0, ZY_KZSM_free_flange_sketch_data(&s)) << type;  // constants: nothing released
    }
    ZY_KZSM_flange_data_t d;
    ASSERT_EQ(0, ZY_KZSM_init_flange_data(&d));
    EXPECT_EQ(0, ZY_KZSM_free_flange_data(&d));
    EXPECT_STREQ("0.33", d.ratio);  // pointers stay as they are
}

TEST_F(KzsmTest, UndoTakesTheFlangeBack) {
    const zy_tag_t body = body_of(tab());
    const double before = volume(body);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "before the flange", &error);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, create_flange(edge_at(body, kLen, 2), "30", "90", &f));
    EXPECT_GT(volume(body), before);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(before, volume(body), 1e-9);
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(f));
    UNDO_QV_delete_all_marks();
}

}  // namespace zyt_kzsm_test
