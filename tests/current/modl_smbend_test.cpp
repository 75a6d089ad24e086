// Older sheet-metal bends through the interface: a 100 x 50 x 2 plate bent
// along a line on its top, against the analytic volume and the flat length
// the formula gives; corner and cylinder bends; the converters' refusals;
// the debug trace; undo and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/kernel.h"
#include "host/kernel/sheet_metal.h"
#include "host/smd/smd.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_obj.h"
#include "zy_modl.h"
#include "zy_modl_smd.h"
#include "zy_modl_sweep.h"

namespace zyt_modl_smbend_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kL = 100, kW = 50, kT = 2, kR = 3;

// The volume a bend of `degrees` with inner radius r adds to the plate.
double bend_region(double degrees, double r) { return degrees * kPi / 180 / 2 * ((r + kT) * (r + kT) - r * r) * kW; }

class SmbendTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_ = block("100", "50", "2");
        body_ = body_of(plate_);
        top_ = face_at(2, 1);
        line_ = segment(30, 0, kT, 30, kW, kT);
        UNDO_QV_delete_all_marks();
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The planar face of the body at height z facing +Z (dz 1) or -Z (-1)
    // whose box reaches past x = from.
    zy_tag_t face_at(double z, int dz, double from = 50, zy_tag_t body = NULL_TAG) {
        for (zy_tag_t face : faces(body ? body : body_)) {
            int type = 0, norm = 0;
            double pt[3], d[3], b[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 22 &&
                d[2] * norm * dz > 0.5 && std::fabs(b[2] - z) < 1e-6 && b[3] > from)
                return face;
        }
        return NULL_TAG;
    }
    std::vector<zy_tag_t> cylinders() {
        std::vector<zy_tag_t> out;
        for (zy_tag_t face : faces(body_)) {
            int type = 0, norm = 0;
            double pt[3], d[3], b[6], r, rd;
            if (ZY_MODL_ask_face_data(face, &type, pt, d, b, &r, &rd, &norm) == 0 && type == 16) out.push_back(face);
        }
        return out;
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    void init(ZY_MODL_smbend_data_t* d, const char* angle = "90", const char* radius = "3") {
        std::memset(d, 0, sizeof *d);
        d->face = top_;
        d->bend_line = line_;
        std::snprintf(d->angle, sizeof d->angle, "%s", angle);
        std::snprintf(d->radius, sizeof d->radius, "%s", radius);
    }
    int bend(const char* angle, zy_tag_t* feature, const char* formula = "") {
        ZY_MODL_smbend_data_t d;
        init(&d, angle);
        std::snprintf(d.bend_allowance_formula, sizeof d.bend_allowance_formula, "%s", formula);
        return ZY_MODL_create_smbend(&d, feature);
    }
    size_t feature_count() { return FEAT_ask_features(part_).size(); }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG, top_ = NULL_TAG, line_ = NULL_TAG;
};

}  // namespace

TEST_F(SmbendTest, BendAddsItsRegionAndAsksBackNumbers) {
    const double plate = volume();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("30*3", &f, "Radius+Thickness*Angle/90"));
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(plate + bend_region(90, kR), volume(), 1e-6 * plate);
    EXPECT_EQ(2u, cylinders().size());
    EXPECT_TRUE(UNDO_ask_marks().empty());

    ZY_MODL_smbend_data_t d;
    std::memset(&d, 0x5a, sizeof d);
    ASSERT_EQ(0, ZY_MODL_ask_smbend(f, &d));
    EXPECT_STREQ("90", d.angle);
    EXPECT_STREQ("3", d.radius);
    EXPECT_STREQ("Radius+Thickness*Angle/90", d.bend_allowance_formula);
    EXPECT_EQ(top_, d.face);
    EXPECT_EQ(line_, d.bend_line);
    EXPECT_EQ(0, d.side);
    EXPECT_EQ(0, d.bend_type);
}

TEST_F(SmbendTest, EditedAngleIsEvaluatedAndRebuilt) {
    const double plate = volume();
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    ZY_MODL_smbend_data_t d;
    ASSERT_EQ(0, ZY_MODL_ask_smbend(f, &d));
    std::snprintf(d.angle, sizeof d.angle, "30*2");
    d.side = 1;
    // The face it was made on is split by the bend, yet an edit keeping it
    // stands.
    ASSERT_EQ(0, ZY_MODL_edit_smbend(f, &d));
    EXPECT_NEAR(plate + bend_region(60, kR), volume(), 1e-6 * plate);
    ASSERT_EQ(0, ZY_MODL_ask_smbend(f, &d));
    EXPECT_STREQ("60", d.angle);
    EXPECT_EQ(1, d.side);
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmbendTest, FlatLengthIsTheLegsAndTheFormulasValue) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f, "Radius*Angle/45+Thickness"));
    const double value = kR * 90 / 45 + kT;
    const KN::Body formed = FEAT_ask_body_shape(body_);
    const KN::Topology t = KN::topology(formed);
    KN::UnfoldSpec u;
    for (int i = 0; i < KN::face_count(t) && u.stationary_face < 0; ++i) {
        const KN::SurfaceData s = KN::face_surface(t, i);
        double area = 0, c[3];
        KN::face_area_centre(t, i, &area, c);
        if (s.kind == KN::surface_plane && std::fabs(c[2] - kT) < 1e-6 && c[0] > 50) u.stationary_face = i;
    }
    ASSERT_GE(u.stationary_face, 0);
    u.thickness = kT;
    u.allowance = SMDFLAT_bend_allowance(part_);
    const KN::Unfolded flat = KN::unfold(formed, u);
    double box[6];
    KN::box(KN::body_entity(flat.result.body), nullptr, true, box);
    EXPECT_NEAR(kL + value, box[3] - box[0], 1e-6);
    ASSERT_EQ(1u, flat.bends.size());
    EXPECT_NEAR(value, flat.bends[0].developed, 1e-9);
}

TEST_F(SmbendTest, RefusalsLeaveNothingMade) {
    struct Row {
        const char* label;
        void (*change)(ZY_MODL_smbend_data_t* d, zy_tag_t edge);
        int code;
    };
    const Row rows[] = {
        {"bend type 6", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->bend_type = 6; }, 875179},
        {"angle option 2", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->angle_option = 2; }, 875179},
        {"side -1", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->side = -1; }, 875179},
        {"unknown name", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::snprintf(d->angle, 257, "nosuch*2"); }, 875179},
        {"not a number", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::snprintf(d->angle, 257, "sqrt(-1)"); }, 875179},
        {"angle 0", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::snprintf(d->angle, 257, "0"); }, 875179},
        {"radius 0", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::snprintf(d->radius, 257, "0"); }, 875179},
        {"empty radius", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->radius[0] = '\0'; }, 875179},
        {"unterminated angle", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::memset(d->angle, '9', 257); }, 875179},
        {"unterminated formula",
         [](ZY_MODL_smbend_data_t* d, zy_tag_t) { std::memset(d->bend_allowance_formula, 'x', 1025); }, 875179},
        {"face 0", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->face = 0; }, 875123},
        {"line 0", [](ZY_MODL_smbend_data_t* d, zy_tag_t) { d->bend_line = 0; }, 875123},
        {"an edge as face", [](ZY_MODL_smbend_data_t* d, zy_tag_t edge) { d->face = edge; }, 875233},
    };
    const zy_tag_t edge = edges(body_).front();
    const double plate = volume();
    const size_t count = feature_count();
    for (const Row& row : rows) {
        ZY_MODL_smbend_data_t d;
        init(&d);
        row.change(&d, edge);
        zy_tag_t f = 77;
        EXPECT_EQ(row.code, ZY_MODL_create_smbend(&d, &f)) << row.label;
        EXPECT_EQ(NULL_TAG, f) << row.label;
        EXPECT_EQ(count, feature_count()) << row.label;
        EXPECT_TRUE(UNDO_ask_marks().empty()) << row.label;
    }
    EXPECT_NEAR(plate, volume(), 1e-9 * plate);
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875179, ZY_MODL_create_smbend(nullptr, &f));
    ZY_MODL_smbend_data_t d;
    init(&d);
    EXPECT_EQ(875179, ZY_MODL_create_smbend(&d, nullptr));
}

TEST_F(SmbendTest, CylindricalBaseFaceIsRefused) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    ZY_MODL_smbend_data_t d;
    init(&d);
    d.face = cylinders().front();
    const size_t count = feature_count();
    EXPECT_EQ(875006, ZY_MODL_create_smbend(&d, &f));
    EXPECT_EQ(count, feature_count());
}

TEST_F(SmbendTest, EditAndAskRefuseOtherTagsFirst) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    ZY_MODL_smbend_data_t d;
    init(&d);
    EXPECT_EQ(875123, ZY_MODL_ask_smbend(NULL_TAG, nullptr));
    EXPECT_EQ(875123, ZY_MODL_edit_smbend(NULL_TAG, nullptr));
    EXPECT_EQ(875179, ZY_MODL_ask_smbend(f, nullptr));
    EXPECT_EQ(875004, ZY_MODL_ask_smbend(plate_, &d));
    EXPECT_EQ(875004, ZY_MODL_edit_smbend(plate_, &d));
    const zy_tag_t dead = segment(0, 0, 0, 1, 0, 0);
    ASSERT_EQ(0, ZY_OBJ_delete_object(dead));
    EXPECT_EQ(875253, ZY_MODL_ask_smbend(dead, &d));
    EXPECT_EQ(875253, ZY_MODL_edit_smbend(dead, &d));
    // A face of another plate that is gone now is not the bend's face.
    zy_tag_t other = block("100", "50", "2", 0, 200, 0);
    const zy_tag_t other_top = face_at(2, 1, 50, body_of(other));
    const zy_tag_t other_line = segment(30, 200, kT, 30, 250, kT);
    ZY_MODL_smbend_data_t o;
    init(&o);
    o.face = other_top;
    o.bend_line = other_line;
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smbend(&o, &g));
    ASSERT_EQ(0, ZY_MODL_ask_smbend(f, &d));
    d.face = other_top;  // split by its own bend: no entity now
    EXPECT_EQ(875233, ZY_MODL_edit_smbend(f, &d));
    EXPECT_TRUE(UNDO_ask_marks().empty());
}

TEST_F(SmbendTest, AskRefusesABendLineThatIsNoLine) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    ZY_CURVE_arc_t arc = {};
    arc.start_angle = 0;
    arc.end_angle = 1;
    arc.arc_center[0] = 500;
    arc.radius = 5;
    const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(ident, &arc.matrix_tag));
    zy_tag_t a = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&arc, &a));
    FEAT_record* rec = CM_ask_object_of_eid(f);
    ASSERT_NE(nullptr, rec);
    rec->inputs[1].object = a;  // as a replaced curve would leave it
    ZY_MODL_smbend_data_t d;
    EXPECT_EQ(875179, ZY_MODL_ask_smbend(f, &d));
}

TEST_F(SmbendTest, CylinderBendAdoptsTheBendUnchanged) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    const double before = volume();
    const std::vector<zy_tag_t> cyl = cylinders();
    ASSERT_EQ(2u, cyl.size());
    // Either face of the pair: the radius is the smaller one's.
    for (zy_tag_t face : cyl) {
        ZY_MODL_smbend_cylinder_data_t c = {};
        c.face = face;
        std::snprintf(c.bend_allowance_formula, sizeof c.bend_allowance_formula, "Angle");
        zy_tag_t g = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_smbend_cylinder(&c, &g));
        EXPECT_NEAR(before, volume(), 1e-9 * before);
        SMBEND_data_s h;
        ASSERT_EQ(0, SMBEND__get_frec_parms(CM_ask_object_of_eid(g), &h));
        EXPECT_STREQ("3", h.radius);
        EXPECT_NEAR(90, std::atof(h.angle), 1e-6);
        EXPECT_NEAR(kT, h.thickness, 1e-9);
        ZY_MODL_smbend_cylinder_data_t back;
        ASSERT_EQ(0, ZY_MODL_ask_smbend_cylinder(g, &back));
        EXPECT_EQ(face, back.face);
        EXPECT_STREQ("Angle", back.bend_allowance_formula);
        // A cylinder bend has no line: the face variant's ask refuses it.
        ZY_MODL_smbend_data_t d;
        EXPECT_EQ(875123, ZY_MODL_ask_smbend(g, &d));
    }
    ZY_MODL_smbend_cylinder_data_t c = {};
    c.face = top_;  // split, no entity: not the face of any cylinder bend
    zy_tag_t g = NULL_TAG;
    EXPECT_EQ(875233, ZY_MODL_create_smbend_cylinder(&c, &g));
    c.face = face_at(2, 1);
    EXPECT_EQ(875233, ZY_MODL_create_smbend_cylinder(&c, &g));  // a plane
    c.side = 2;
    EXPECT_EQ(875179, ZY_MODL_create_smbend_cylinder(&c, &g));
}

TEST_F(SmbendTest, CornerBendRoundsBothEdgesOfTheCorner) {
    // An L of one piece: a 100-long leg and a 40-high wall at x = 0, both 2
    // thick, 50 wide.
    const double l[7][2] = {{0, 0}, {100, 0}, {100, 2}, {2, 2}, {2, 40}, {0, 40}, {0, 0}};
    std::vector<zy_tag_t> profile;
    for (int i = 0; i < 6; ++i) profile.push_back(segment(l[i][0], 0, l[i][1], l[i + 1][0], 0, l[i + 1][1]));
    char zero[] = "0", width[] = "50";
    char* limits[2] = {zero, width};
    double region[3] = {0, 0, 0}, direction[3] = {0, 1, 0};
    zy_tag_t* made = nullptr;
    int made_count = 0;
    ASSERT_EQ(0, ZY_MODL_create_extrusion(profile.data(), 6, nullptr, zero, limits, nullptr, region, 0, 0, direction,
                                          ZY_SIGN_NONE, &made, &made_count));
    ASSERT_EQ(1, made_count);
    body_ = body_of(made[0]);
    ZY_free(made);
    const double before = volume();
    zy_tag_t outer = NULL_TAG;
    for (zy_tag_t e : edges(body_)) {
        double box[6];
        if (ZY_MODL_ask_bounding_box(e, box) == 0 && std::fabs(box[0]) < 1e-6 && std::fabs(box[3]) < 1e-6 &&
            std::fabs(box[2]) < 1e-6 && std::fabs(box[5]) < 1e-6 && box[4] - box[1] > 49)
            outer = e;
    }
    ASSERT_NE(NULL_TAG, outer);
    ZY_MODL_smbend_corner_data_t c = {};
    c.edge = outer;
    std::snprintf(c.radius, sizeof c.radius, "1+2");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_smbend_corner(&c, &f));
    const double quarter = 1 - kPi / 4;
    EXPECT_NEAR(before - ((kR + kT) * (kR + kT) - kR * kR) * quarter * kW, volume(), 1e-6 * before);
    SMBEND_data_s h;
    ASSERT_EQ(0, SMBEND__get_frec_parms(CM_ask_object_of_eid(f), &h));
    EXPECT_NEAR(kT, h.thickness, 1e-9);
    EXPECT_STREQ("90", h.angle);
    ZY_MODL_smbend_corner_data_t back;
    ASSERT_EQ(0, ZY_MODL_ask_smbend_corner(f, &back));
    EXPECT_STREQ("3", back.radius);
    EXPECT_EQ(outer, back.edge);
    c.edge = NULL_TAG;
    EXPECT_EQ(875123, ZY_MODL_create_smbend_corner(&c, &f));
    c.edge = edges(body_).front();
    c.radius_option = 3;
    EXPECT_EQ(875179, ZY_MODL_create_smbend_corner(&c, &f));
}

TEST_F(SmbendTest, TraceLinesWithTheFlagsOn) {
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("90", &f));
    HOST_TEST_set_checking_level(1);
    HOST_TEST_set_debug_flag("SMBEND_routines", 1);
    HOST_TEST_set_debug_flag("SMBEND_debug_memory", 1);
    HOST_TEST_capture_log(1);
    ZY_MODL_smbend_data_t d;
    ASSERT_EQ(0, ZY_MODL_ask_smbend(f, &d));
    EXPECT_EQ(875123, ZY_MODL_ask_smbend(NULL_TAG, &d));
    const std::string log = HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    HOST_TEST_set_checking_level(0);
    EXPECT_NE(std::string::npos, log.find("Entering ZY_MODL_ask_smbend")) << log;
    EXPECT_NE(std::string::npos, log.find("Entering zy_modl__smbend_set_up_user_data")) << log;
    EXPECT_NE(std::string::npos, log.find("Returning from ZY_MODL_ask_smbend")) << log;
    EXPECT_NE(std::string::npos, log.find("default exit")) << log;
    EXPECT_EQ(std::string::npos, log.find("memory changed")) << log;  // an ask keeps nothing
    // The early refusal printed its entry only.
    size_t entries = 0, returns = 0;
    for (size_t p = 0; (p = log.find("Entering ZY_MODL_ask_smbend", p)) != std::string::npos; ++p) ++entries;
    for (size_t p = 0; (p = log.find("Returning from ZY_MODL_ask_smbend", p)) != std::string::npos; ++p) ++returns;
    EXPECT_EQ(2u, entries);
    EXPECT_EQ(1u, returns);
}

TEST_F(SmbendTest, UndoAndReopenKeepTheBend) {
    const double plate = volume();
    const int mark = UNDO_QV_set_mark(1, "before", nullptr);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, bend("45", &f, "Radius+1"));
    EXPECT_NEAR(plate + bend_region(45, kR), volume(), 1e-6 * plate);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(plate, volume(), 1e-9 * plate);
    UNDO_QV_delete_all_marks();
    ASSERT_EQ(0, bend("45", &f, "Radius+1"));
    const int id = FEAT_ask_features(part_).size();
    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(size_t(id), FEAT_ask_features(part_).size());
    FEAT_record* rec = FEAT_ask_features(part_).back();
    const zy_tag_t g = CM_ask_eid_of_object(rec);
    body_ = rec->body;
    EXPECT_NEAR(plate + bend_region(45, kR), volume(), 1e-6 * plate);
    char* formula = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_bend_allowance_formula(g, &formula));
    EXPECT_STREQ("Radius+1", formula);
    ZY_free(formula);
}

}  // namespace zyt_modl_smbend_test
