// Beads: ribs along centre curves over faces of a solid.  Each shape adds
// (or, sunk, removes) its analytic volume; the feature follows its curve
// and its faces through the update, is undone, saved and reopened; the
// inquiry gives back what the creation took (the extension types mapped
// both ways, the secondary faces as the placement record, the reversed
// face normal) and the free releases it once; every refusal comes in the
// order the checks run, with nothing made and no mark left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/bodies.h"
#include "host/testing.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_bead.h"
#include "zy_modl_datum.h"
#include "zy_modl_law.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"

namespace zyt_modl_bead_test {

constexpr double kPi = 3.14159265358979323846;

void set_text(char* field, const char* text) { std::snprintf(field, ZY_MODL_LAW_TEXT_SIZE, "%s", text); }

// The six records of a bead along one curve over one face: a round bead of
// radius `r` rising along the face's normal, no secondary faces.
struct BeadRecords {
    ZY_MODL_parm parms[8];
    ZY_MODL_law law;
    zy_tag_t curve_tags[2] = {NULL_TAG, NULL_TAG};
    zy_tag_t face_tags[2] = {NULL_TAG, NULL_TAG};
    zy_tag_t secondary_tags[2] = {NULL_TAG, NULL_TAG};
    ZY_MODL_bead_curves_t curves;
    ZY_MODL_bead_faces_t placement, secondary_faces;
    ZY_MODL_bead_secondary_t secondary;
    ZY_MODL_bead_section_plane_t plane;
    ZY_MODL_vector axis, vectors[3];
    ZY_MODL_bead_shape_t shape;
    bool with_secondary = false;

    BeadRecords(zy_tag_t curve, zy_tag_t face, const char* r) {
        std::memset(parms, 0, sizeof parms);
        std::memset(&law, 0, sizeof law);
        std::memset(&secondary, 0, sizeof secondary);
        std::memset(&axis, 0, sizeof axis);
        std::memset(vectors, 0, sizeof vectors);
        std::memset(&shape, 0, sizeof shape);
        for (ZY_MODL_parm& p : parms) set_text(p.defined_by.value, "0");
        set_text(parms[0].defined_by.value, r);
        set_text(parms[5].defined_by.value, "0.0");
        curve_tags[0] = curve;
        face_tags[0] = face;
        curves = {1, curve_tags, 0, nullptr};
        placement = {1, face_tags, 0};
        secondary_faces = {1, secondary_tags, 0};
        plane = {0, nullptr};
        axis.type = 2;
        axis.defined_by.face_normal.face = face;
        ZY_MODL_parm** slots[8] = {&shape.parameter_1, &shape.parameter_2, &shape.parameter_3, &shape.parameter_4,
                                   &shape.parameter_5, &shape.parameter_6, &shape.parameter_7, &shape.parameter_8};
        for (int k = 0; k < 8; ++k) *slots[k] = &parms[k];
    }
    BeadRecords(const BeadRecords&) = delete;
    BeadRecords& operator=(const BeadRecords&) = delete;

    // Parameter 1 as a linear law from `a` to `b` along the path.
    void linear(const char* a, const char* b) {
        law.type = 1;
        set_text(law.defined_by.values.start_value, a);
        set_text(law.defined_by.values.end_value, b);
        parms[0].kind = 2;
        parms[0].defined_by.law = &law;
    }
    // The opposite wall on `face`.
    void secondary_on(zy_tag_t face) {
        secondary_tags[0] = face;
        secondary.faces = &secondary_faces;
        with_secondary = true;
    }
    int create(zy_tag_t* f) {
        return ZY_MODL_create_bead(&curves, &placement, with_secondary ? &secondary : nullptr, &plane, &axis, &shape,
                                   f);
    }
    int edit(zy_tag_t f) {
        return ZY_MODL_edit_bead(f, &curves, &placement, with_secondary ? &secondary : nullptr, &plane, &axis, &shape);
    }
};

// What an inquiry fills.
struct Asked {
    ZY_MODL_bead_curves_t curves;
    ZY_MODL_bead_faces_t placement;
    ZY_MODL_bead_secondary_t secondary;
    ZY_MODL_bead_section_plane_t plane;
    ZY_MODL_vector axis;
    ZY_MODL_bead_shape_t shape;
    Asked() { std::memset(this, 0, sizeof *this); }
    int ask(zy_tag_t f) { return ZY_MODL_ask_bead(f, &curves, &placement, &secondary, &plane, &axis, &shape); }
    int free() { return ZY_MODL_free_bead(&curves, &placement, &secondary, &plane, &axis, &shape); }
};

double value_of(const ZY_MODL_parm* p, double t) {
    double v = NAN;
    EXPECT_EQ(0, ZY_MODL_evaluate_parm(p, t, &v));
    return v;
}

class ModlBeadTest : public FeaturePartTest {
protected:
    // A plate 100 x 40 x `thickness` at the origin, and a line across its
    // top face from x = 20 to x = 20 + length along y = 20.
    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG, line_ = NULL_TAG, top_ = NULL_TAG, bottom_ = NULL_TAG;
    double base_volume_ = 0;
    void plate(double thickness = 20, double length = 60) {
        const std::string t = std::to_string(thickness);
        plate_ = block("100", "40", t.c_str());
        body_ = body_of(plate_);
        top_ = face_nearest(body_, 50, 20, thickness);
        bottom_ = face_nearest(body_, 50, 20, 0);
        ZY_CURVE_line_t l = {{20, 20, thickness}, {20 + length, 20, thickness}};
        ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line_));
        base_volume_ = volume();
    }
    double volume() { return KN::volume(FEAT_ask_body_shape(body_)); }
    std::vector<double> box() {
        std::vector<double> b(6, NAN);
        EXPECT_EQ(0, ZY_MODL_ask_bounding_box(body_, b.data()));
        return b;
    }
    std::vector<zy_tag_t> features() {
        std::vector<zy_tag_t> out;
        zy_tag_t f = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 205, &f) == 0 && f) out.push_back(f);
        return out;
    }
    int marks() { return UNDO_QV_ask_number_of_marks(2); }
    // Every face and edge of the plate's body has a name of its own.
    bool names_unique() {
        const auto* b = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body_));
        if (!b) return false;
        KN::NameTable n = FEAT_ask_body_names(*b);
        for (std::vector<std::string>* list : {&n.faces, &n.edges}) {
            std::sort(list->begin(), list->end());
            if (std::adjacent_find(list->begin(), list->end()) != list->end()) return false;
        }
        return true;
    }
    // The datum plane object of a datum plane feature.
    static zy_tag_t datum_plane(zy_tag_t feature) { return DATUM_ask_datum_of_frec(*CM_ask_object_of_eid(feature)); }
};

// ---- Volumes --------------------------------------------------------------------------

struct VolumeRow {
    const char* name;
    int shape;
    const char *p1, *p2, *p3;
    const char *law_from, *law_to;  // parameter 1 a linear law when set
    int end_cap;
    bool sunk;
    double thickness;
    bool hollow;  // the plate's bottom face as the opposite wall
    double added;
    double top;
};

TEST_F(ModlBeadTest, EachShapeAddsItsAnalyticVolume) {
    const double L = 60;
    const double flat = L * (2 * std::sqrt(12.0) + 16 * std::asin(0.5));
    const VolumeRow rows[] = {
        {"round r 3", 0, "3", "0", "0", nullptr, nullptr, 0, false, 20, false, kPi * 9 * L / 2, 23},
        {"linear law 2 to 4", 0, "0", "0", "0", "2", "4", 0, false, 20, false, kPi * L * (4 + 8 + 16) / 6, 24},
        {"sunk round r 3", 0, "3", "0", "0", nullptr, nullptr, 0, true, 20, false, -kPi * 9 * L / 2, 20},
        {"trapezoid 2 high, 6 to 4 wide", 1, "2", "6", "4", nullptr, nullptr, 0, false, 20, false, L * 2 * 5, 22},
        {"flat-topped round r 4 at 2", 2, "4", "2", "0", nullptr, nullptr, 0, false, 20, false, flat, 22},
        {"round r 3, both ends rounded", 0, "3", "0", "0", nullptr, nullptr, 3, false, 20, false,
         kPi * 9 * L / 2 + 2 * kPi * 27 / 3, 23},
        {"round r 3 formed in a plate 1 thick", 0, "3", "0", "0", nullptr, nullptr, 0, false, 1, true, 0.0, 4},
    };
    for (const VolumeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(0, ZY_PART_close_all());
        ASSERT_EQ(0, ZY_PART_new(path(std::string("bead") + std::to_string(&row - rows) + ".prt").c_str(),
                                 ZY_PART_METRIC, &part_));
        plate(row.thickness, L);
        BeadRecords b(line_, top_, row.p1);
        b.shape.shape_type = row.shape;
        set_text(b.parms[1].defined_by.value, row.p2);
        set_text(b.parms[2].defined_by.value, row.p3);
        if (row.law_from) b.linear(row.law_from, row.law_to);
        b.shape.end_cap_option = row.end_cap;
        b.axis.reverse = row.sunk;
        if (row.hollow) b.secondary_on(bottom_);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, b.create(&f));
        ASSERT_NE(NULL_TAG, f);
        EXPECT_TRUE(names_unique()) << "faces or edges of the body share a name";
        EXPECT_NEAR(row.added, volume() - base_volume_, std::max(0.5, 2e-3 * std::fabs(row.added)));
        const std::vector<double> bb = box();
        EXPECT_NEAR(row.top, bb[5], 1e-3);
        EXPECT_NEAR(0.0, bb[2], 1e-6);  // nothing reaches through the plate's bottom
    }
}

// ---- Inquiry and free -------------------------------------------------------------

TEST_F(ModlBeadTest, TheInquiryGivesBackWhatTheCreationTookAndTheFreeReleasesItOnce) {
    plate();
    const long blocks = HOST_TEST_live_blocks();
    BeadRecords b(line_, top_, "3");
    b.vectors[0].defined_by.components[2] = -1;  // the centre direction
    b.curves.direction_option = 1;
    b.curves.direction = &b.vectors[0];
    b.placement.extension_type = 2;
    b.secondary.faces = &b.placement;  // the opposite wall on the same faces
    set_text(b.secondary.expression, "0.5");
    b.with_secondary = true;
    b.vectors[1].defined_by.components[0] = 1;  // sections square to the path's X
    b.plane = {1, &b.vectors[1]};
    std::memset(&b.axis, 0, sizeof b.axis);
    b.axis.defined_by.components[2] = 1;
    b.linear("1", "2");
    std::swap(b.shape.parameter_1, b.shape.parameter_2);  // the law as parameter 2
    b.shape.flag_1 = 1;
    b.shape.flag_3 = 7;
    b.shape.end_cap_option = 2;
    b.shape.integer_1 = 5;
    b.shape.integer_2 = -3;
    set_text(b.parms[1].defined_by.value, "3");
    set_text(b.parms[6].defined_by.value, "1.5");
    set_text(b.parms[7].defined_by.value, "2.5");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, b.create(&f));

    Asked a;
    ASSERT_EQ(0, a.ask(f));
    ASSERT_EQ(1, a.curves.num_curves);
    EXPECT_EQ(line_, a.curves.curves[0]);
    ASSERT_EQ(1, a.curves.direction_option);
    EXPECT_EQ(0, a.curves.direction->type);
    EXPECT_DOUBLE_EQ(-1, a.curves.direction->defined_by.components[2]);
    ASSERT_EQ(1, a.placement.num_faces);
    EXPECT_EQ(top_, a.placement.faces[0]);
    EXPECT_EQ(2, a.placement.extension_type);  // host 3 comes back as 2
    EXPECT_EQ(&a.placement, a.secondary.faces);
    EXPECT_EQ(0.5, std::atof(std::strchr(a.secondary.expression, '=') ? std::strchr(a.secondary.expression, '=') + 1
                                                                         : a.secondary.expression));
    EXPECT_EQ(0, a.secondary.direction_option);
    ASSERT_EQ(1, a.plane.plane_type);
    EXPECT_DOUBLE_EQ(1, a.plane.plane->defined_by.components[0]);
    EXPECT_EQ(0, a.axis.type);
    EXPECT_DOUBLE_EQ(1, a.axis.defined_by.components[2]);
    EXPECT_EQ(0, a.shape.shape_type);
    EXPECT_NEAR(3, value_of(a.shape.parameter_1, 0), 1e-12);
    EXPECT_NEAR(1, value_of(a.shape.parameter_2, 0), 1e-12);
    EXPECT_NEAR(2, value_of(a.shape.parameter_2, 1), 1e-12);
    EXPECT_NEAR(1.5, value_of(a.shape.parameter_7, 0), 1e-12);
    EXPECT_NEAR(2.5, value_of(a.shape.parameter_8, 0), 1e-12);
    EXPECT_EQ(1, a.shape.flag_1);
    EXPECT_EQ(0, a.shape.flag_2);
    EXPECT_EQ(1, a.shape.flag_3);
    EXPECT_EQ(2, a.shape.end_cap_option);
    EXPECT_EQ(5, a.shape.integer_1);
    EXPECT_EQ(-3, a.shape.integer_2);
    // The secondary list is the placement record: released once, and a
    // second free finds nothing left to release.
    ASSERT_EQ(0, a.free());
    EXPECT_EQ(nullptr, a.placement.faces);
    EXPECT_EQ(nullptr, a.shape.parameter_2);
    ASSERT_EQ(0, a.free());
    EXPECT_EQ(0, ZY_MODL_free_bead(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

// Values that the create hands on and the inquiry maps back, through edits
// (which build nothing until the update).
TEST_F(ModlBeadTest, ExtensionTypesAxisSensesAndSecondaryKindsComeBackAsGiven) {
    plate();
    // Datum planes made before the bead: it cannot read a later feature.
    double origin[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    zy_tag_t dplane = NULL_TAG, dplane2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(origin, normal, &dplane));
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(origin, normal, &dplane2));
    dplane = datum_plane(dplane);
    dplane2 = datum_plane(dplane2);
    BeadRecords b(line_, top_, "3");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, b.create(&f));
    const zy_tag_t side = face_nearest(body_, 50, 0, 10);
    for (int e = 0; e <= 4; ++e) {
        SCOPED_TRACE(e);
        b.placement.extension_type = e;
        ASSERT_EQ(0, b.edit(f));
        Asked a;
        ASSERT_EQ(0, a.ask(f));
        EXPECT_EQ(e, a.placement.extension_type);
        EXPECT_EQ(nullptr, a.secondary.faces);
        ASSERT_EQ(0, a.free());
    }
    // A face normal keeps its sense (a sunk bead stays sunk).
    for (int reverse : {0, 1}) {
        b.axis.reverse = reverse;
        ASSERT_EQ(0, b.edit(f));
        Asked a;
        ASSERT_EQ(0, a.ask(f));
        EXPECT_EQ(2, a.axis.type);
        EXPECT_EQ(reverse, a.axis.reverse);
        EXPECT_EQ(top_, a.axis.defined_by.face_normal.face);
        EXPECT_DOUBLE_EQ(20, a.axis.defined_by.face_normal.point[0]);
        ASSERT_EQ(0, a.free());
    }
    // The same faces in another order are the placement's.
    b.face_tags[1] = side;
    b.placement.num_faces = 2;
    b.secondary_tags[0] = side;
    b.secondary_tags[1] = top_;
    b.secondary_faces.num_faces = 2;
    b.secondary.faces = &b.secondary_faces;
    b.with_secondary = true;
    ASSERT_EQ(0, b.edit(f));
    {
        Asked a;
        ASSERT_EQ(0, a.ask(f));
        EXPECT_EQ(&a.placement, a.secondary.faces);
        EXPECT_EQ(2, a.placement.num_faces);
        ASSERT_EQ(0, a.free());
    }
    // One datum plane is the secondary object; with a face, or two, refused.
    b.placement.num_faces = 1;
    b.secondary_tags[0] = dplane;
    b.secondary_faces.num_faces = 1;
    b.secondary.direction_option = 1;
    b.vectors[2].defined_by.components[2] = -1;
    b.secondary.direction = &b.vectors[2];
    ASSERT_EQ(0, b.edit(f));
    {
        Asked a;
        ASSERT_EQ(0, a.ask(f));
        ASSERT_NE(nullptr, a.secondary.faces);
        ASSERT_EQ(1, a.secondary.faces->num_faces);
        EXPECT_EQ(dplane, a.secondary.faces->faces[0]);
        EXPECT_EQ(1, a.secondary.direction_option);
        EXPECT_DOUBLE_EQ(-1, a.secondary.direction->defined_by.components[2]);
        ASSERT_EQ(0, a.free());
    }
    const int before = marks();
    b.secondary_tags[1] = top_;
    b.secondary_faces.num_faces = 2;
    EXPECT_EQ(671131, b.edit(f));
    b.secondary_tags[1] = dplane2;
    EXPECT_EQ(671132, b.edit(f));
    EXPECT_EQ(before, marks());
    // The update builds the bead from its last accepted edit: the opposite
    // wall on the plate's bottom (z = 0) cuts a groove there.
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(0.0, volume() - base_volume_, 1.0);
}

// ---- Following, editing, undo, reopening ------------------------------------------------

TEST_F(ModlBeadTest, ItFollowsItsFacesAndCurveAndIsUndone) {
    plate();
    BeadRecords b(line_, top_, "3");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, b.create(&f));
    const double round60 = kPi * 9 * 60 / 2;
    // The plate grows to 30 high: the line (still at z = 20) is projected
    // onto the top face where it is now.
    edit_size(plate_, 20, 30);
    EXPECT_NEAR(100 * 40 * 30 + round60, volume(), 0.5);
    EXPECT_NEAR(33, box()[5], 1e-3);
    // The plate's faces keep their tags through the bead's rebuild.
    EXPECT_EQ(bottom_, face_nearest(body_, 50, 20, 0));
    EXPECT_EQ(top_, face_nearest(body_, 50, 20, 30));  // the top, round the bead
    const int mark = UNDO_QV_set_mark(1, "bead", nullptr);
    ASSERT_NE(0, mark);
    // The line shortened to 40: the bead follows at the update.
    ZY_CURVE_line_t shorter = {{20, 20, 20}, {60, 20, 20}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line_, &shorter));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100 * 40 * 30 + kPi * 9 * 40 / 2, volume(), 0.5);
    // A larger radius by an edit of the bead.
    set_text(b.parms[0].defined_by.value, "4");
    ASSERT_EQ(0, b.edit(f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100 * 40 * 30 + kPi * 16 * 40 / 2, volume(), 0.5);
    ASSERT_EQ(0, UNDO_QV_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(100 * 40 * 30 + round60, volume(), 0.5);
    Asked a;
    ASSERT_EQ(0, a.ask(f));
    EXPECT_NEAR(3, value_of(a.shape.parameter_1, 0), 1e-12);
    ASSERT_EQ(0, a.free());
}

TEST_F(ModlBeadTest, AnEditRefusesWhatTheCreationRefusesAndChangesNothing) {
    plate();
    BeadRecords b(line_, top_, "3");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, b.create(&f));
    const int before = marks();
    struct Row {
        const char* name;
        std::function<void(BeadRecords&)> change;
        int code;
    } rows[] = {
        {"radius 0", [](BeadRecords& r) { set_text(r.parms[0].defined_by.value, "0"); }, 671255},
        {"end cap 4", [](BeadRecords& r) { r.shape.end_cap_option = 4; }, 875242},
        {"shape type 3", [](BeadRecords& r) { r.shape.shape_type = 3; }, 3000004},
        {"flat top above the radius", [](BeadRecords& r) {
             r.shape.shape_type = 2;
             set_text(r.parms[1].defined_by.value, "5");
         }, 671255},
        {"no curves", [](BeadRecords& r) { r.curves.num_curves = 0; }, 875242},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BeadRecords e(line_, top_, "3");
        row.change(e);
        EXPECT_EQ(row.code, e.edit(f));
        EXPECT_EQ(before, marks());
        Asked a;
        ASSERT_EQ(0, a.ask(f));
        EXPECT_NEAR(3, value_of(a.shape.parameter_1, 0), 1e-12);
        EXPECT_EQ(0, a.shape.shape_type);
        ASSERT_EQ(0, a.free());
    }
    // A bead whose data is of another class: refused, nothing changed.
    FEAT_record* record = CM_ask_object_of_eid(f);
    ASSERT_NE(nullptr, record);
    const TRX::FeatureDataPtr data = record->data;
    record->data = std::make_shared<FEAT_boolean_data>();
    {
        Asked other;
        EXPECT_EQ(875004, other.ask(f));
        EXPECT_EQ(nullptr, other.shape.parameter_1);
        EXPECT_EQ(875004, b.edit(f));
    }
    record->data = data;
    // Tags that are no bead.
    Asked a;
    EXPECT_EQ(875008, b.edit(plate_));
    EXPECT_EQ(875008, a.ask(plate_));
    EXPECT_EQ(875008, a.ask(NULL_TAG));
    EXPECT_EQ(875008, b.edit(line_));
    EXPECT_EQ(before, marks());
}

TEST_F(ModlBeadTest, SavedAndReopenedItReadsBackAndBuildsAgain) {
    plate();
    BeadRecords b(line_, top_, "3");
    b.linear("2", "4");
    b.shape.end_cap_option = 1;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, b.create(&f));
    const double built = volume();
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<zy_tag_t> feats = features();
    ASSERT_EQ(2u, feats.size());
    const zy_tag_t again = feats[1];
    Asked a;
    ASSERT_EQ(0, a.ask(again));
    EXPECT_NEAR(2, value_of(a.shape.parameter_1, 0), 1e-12);
    EXPECT_NEAR(4, value_of(a.shape.parameter_1, 1), 1e-12);
    EXPECT_EQ(1, a.shape.end_cap_option);
    ASSERT_EQ(1, a.curves.num_curves);
    ASSERT_EQ(0, a.free());
    body_ = body_of(feats[0]);
    EXPECT_NEAR(built, volume(), 1e-6);
    // The plate grows after reopening: the bead is built again on its top.
    edit_size(feats[0], 20, 25);
    EXPECT_NEAR(built + 100 * 40 * 5, volume(), 0.5);
}

// ---- Refusals -----------------------------------------------------------------------

TEST_F(ModlBeadTest, CreationRefusalsComeInTheirOrderWithNothingMade) {
    plate();
    double origin[3] = {0, 0, 0}, normal[3] = {0, 0, 1};
    zy_tag_t dplane = NULL_TAG, dplane2 = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(origin, normal, &dplane));
    ASSERT_EQ(0, ZY_MODL_create_fixed_dplane(origin, normal, &dplane2));
    dplane = datum_plane(dplane);
    dplane2 = datum_plane(dplane2);
    const size_t count = features().size();
    const int before = marks();
    const zy_tag_t top = top_, bottom = bottom_, body = body_;
    zy_tag_t far = NULL_TAG;
    ZY_CURVE_line_t far_line = {{200, 200, 50}, {260, 200, 50}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&far_line, &far));
    struct Row {
        const char* name;
        std::function<void(BeadRecords&)> change;
        int code;
    } rows[] = {
        {"no centre curves", [](BeadRecords& r) { r.curves.num_curves = 0; }, 875242},
        {"a centre direction option 2", [](BeadRecords& r) { r.curves.direction_option = 2; }, 875193},
        {"a placement that is a body", [body](BeadRecords& r) { r.face_tags[0] = body; }, 875288},
        {"a placement extension 5", [](BeadRecords& r) { r.placement.extension_type = 5; }, 875241},
        {"a datum plane with a face",
         [dplane, bottom](BeadRecords& r) {
             r.secondary_on(bottom);
             r.secondary_tags[1] = dplane;
             r.secondary_faces.num_faces = 2;
         },
         671131},
        {"two datum planes",
         [dplane, dplane2](BeadRecords& r) {
             r.secondary_on(dplane);
             r.secondary_tags[1] = dplane2;
             r.secondary_faces.num_faces = 2;
         },
         671132},
        {"a secondary face that is a body", [body](BeadRecords& r) { r.secondary_on(body); }, 875288},
        {"an empty secondary list",
         [](BeadRecords& r) {
             r.secondary_on(NULL_TAG);
             r.secondary_faces.num_faces = 0;
         },
         875245},
        {"a secondary extension -1",
         [bottom](BeadRecords& r) {
             r.secondary_on(bottom);
             r.secondary_faces.extension_type = -1;
         },
         875241},
        {"a secondary direction option 3",
         [bottom](BeadRecords& r) {
             r.secondary_on(bottom);
             r.secondary.direction_option = 3;
         },
         875246},
        {"a section plane type 2", [](BeadRecords& r) { r.plane.plane_type = 2; }, 3000004},
        {"a section plane of a face normal",
         [top](BeadRecords& r) {
             r.vectors[1].type = 2;
             r.vectors[1].defined_by.face_normal.face = top;
             r.plane = {1, &r.vectors[1]};
         },
         3000004},
        {"a section axis of two points", [](BeadRecords& r) { r.axis.type = 3; }, 3000004},
        {"an end cap 4", [](BeadRecords& r) { r.shape.end_cap_option = 4; }, 875242},
        {"a shape type 3", [](BeadRecords& r) { r.shape.shape_type = 3; }, 3000004},
        {"a radius 0", [](BeadRecords& r) { set_text(r.parms[0].defined_by.value, "0"); }, 671255},
        {"a curve off the faces",
         [far](BeadRecords& r) {
             r.curve_tags[0] = far;
             r.curves.direction_option = 1;
             r.vectors[0].defined_by.components[0] = 1;
             r.curves.direction = &r.vectors[0];
         },
         875141},
        // Null records and null arrays with counts: their argument's code.
        {"null curve array", [](BeadRecords& r) { r.curves.curves = nullptr; }, ZY_ERR_ARG_1},
        {"null centre direction", [](BeadRecords& r) { r.curves.direction_option = 1; }, ZY_ERR_ARG_1},
        {"null face array", [](BeadRecords& r) { r.placement.faces = nullptr; }, ZY_ERR_ARG_2},
        {"null secondary direction",
         [bottom](BeadRecords& r) {
             r.secondary_on(bottom);
             r.secondary.direction_option = 1;
         },
         ZY_ERR_ARG_3},
        {"null plane vector", [](BeadRecords& r) { r.plane = {1, nullptr}; }, ZY_ERR_ARG_4},
        {"null parameter 8", [](BeadRecords& r) { r.shape.parameter_8 = nullptr; }, ZY_ERR_ARG_6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BeadRecords b(line_, top_, "3");
        row.change(b);
        zy_tag_t f = 42;
        EXPECT_EQ(row.code, b.create(&f));
        EXPECT_EQ(NULL_TAG, f);
        EXPECT_EQ(count, features().size());
        EXPECT_EQ(before, marks());
    }
    BeadRecords b(line_, top_, "3");
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_MODL_create_bead(nullptr, &b.placement, nullptr, &b.plane, &b.axis, &b.shape, &f));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_MODL_create_bead(&b.curves, nullptr, nullptr, &b.plane, &b.axis, &b.shape, &f));
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_MODL_create_bead(&b.curves, &b.placement, nullptr, nullptr, &b.axis, &b.shape, &f));
    EXPECT_EQ(ZY_ERR_ARG_5, ZY_MODL_create_bead(&b.curves, &b.placement, nullptr, &b.plane, nullptr, &b.shape, &f));
    EXPECT_EQ(ZY_ERR_ARG_6, ZY_MODL_create_bead(&b.curves, &b.placement, nullptr, &b.plane, &b.axis, nullptr, &f));
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_MODL_create_bead(&b.curves, &b.placement, nullptr, &b.plane, &b.axis, &b.shape, nullptr));
    Asked a;
    EXPECT_EQ(ZY_ERR_ARG_7, ZY_MODL_ask_bead(NULL_TAG, &a.curves, &a.placement, &a.secondary, &a.plane, &a.axis, nullptr));
    EXPECT_EQ(count, features().size());
    EXPECT_EQ(before, marks());
}

}  // namespace zyt_modl_bead_test
