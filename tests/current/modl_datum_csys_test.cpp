// Datum coordinate systems: driven by a smart transformation (or an offset
// of one), their seven members in order, following the transformation
// through updates with their tags, the transformation replaced, scaling
// and visibility, through save, reopen and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/disp/disp.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/so/so.h"
#include "host/undo/undo.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_update.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_modl_datum_csys_test {

namespace {

constexpr ZY_SO_update_option_t U = ZY_SO_update_within_modeling;

class DatumCsysTest : public FeaturePartTest {
protected:
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t dirr(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, U, v, &t));
        return t;
    }
    // A transformation at a point object with X and Y along the axes.
    zy_tag_t xform_at(zy_tag_t origin) {
        zy_tag_t x = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_xform_pnt_xy_dirs(part_, U, origin, dirr(1, 0, 0), dirr(0, 1, 0), NULL_TAG, &x));
        return x;
    }
    struct Parts {
        zy_tag_t csys = NULL_TAG, origin = NULL_TAG, axes[3] = {0, 0, 0}, planes[3] = {0, 0, 0};
    };
    Parts parts_of(zy_tag_t dc) {
        Parts p;
        ZY_MODL_ask_datum_csys_components(dc, &p.csys, &p.origin, p.axes, p.planes);
        return p;
    }
    static tag_t object_of(zy_tag_t feature) {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        return f ? f->body : 0;
    }
    void expect_axis(zy_tag_t feature, const double p[3], const double d[3], const char* what) {
        double at[3], along[3];
        ASSERT_TRUE(DATUM_ask_axis(object_of(feature), at, along)) << what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], at[i], 1e-9) << what;
            EXPECT_NEAR(d[i], along[i], 1e-9) << what;
        }
    }
    static const TRX::EXP_expression& exp_of(tag_t scalar) {
        return *OM_cast<TRX::EXP_expression>(TAG_ask_pointer_of_tag(SCALAR_ask_exp(scalar)));
    }
    std::string formula(tag_t scalar) { return exp_of(scalar).formula; }
};

TEST_F(DatumCsysTest, AnOffsetSystemGivesItsFrameExpressionsAndMembersInOrder) {
    const zy_tag_t base = xform_at(point(0, 0, 0));
    double distances[3] = {10, 0, 0}, angles[3] = {0, 0, 90};
    zy_tag_t dc = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_datum_csys_offset(part_, base, distances, angles, 0, &dc));
    const Parts p = parts_of(dc);
    ASSERT_NE(NULL_TAG, p.csys);
    // Origin (10, 0, 0); X turned to (0, 1, 0), Y to (-1, 0, 0).
    double o[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(object_of(p.origin), o));
    EXPECT_NEAR(10, o[0], 1e-9);
    EXPECT_NEAR(0, o[1], 1e-9);
    const double at[3] = {10, 0, 0}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, z[3] = {0, 0, 1};
    expect_axis(p.axes[0], at, x, "X");
    expect_axis(p.axes[1], at, y, "Y");
    expect_axis(p.axes[2], at, z, "Z");
    // Planes XY, YZ, ZX: normals Z, X, Y.
    const double* normals[3] = {z, x, y};
    for (int i = 0; i < 3; ++i) {
        KN::Frame f;
        ASSERT_TRUE(DATUM_ask_plane_frame(object_of(p.planes[i]), &f));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(normals[i][k], f.z[k], 1e-9) << i;
    }
    // The offset transform's six expressions, lengths then angles.
    const zy_tag_t xf = ZY_MODL_ask_xform_tag_of_datum_csys(dc);
    ASSERT_NE(NULL_TAG, xf);
    const TRX::SO_parms& s = SO_ask_parms(xf);
    ASSERT_EQ(7u, s.parents.size());
    const std::vector<tag_t> lengths = SO_ask_parents(FEAT_object_of_input(s.parents[2]), false);
    ASSERT_EQ(3u, lengths.size());
    const char* want[6] = {"10", "0", "0", "0", "0", "90"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(want[i], formula(lengths[i])) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(want[3 + i], formula(FEAT_object_of_input(s.parents[3 + i]))) << i;
    EXPECT_EQ("mm", exp_of(lengths[0]).unit);
    EXPECT_EQ("deg", exp_of(FEAT_object_of_input(s.parents[5])).unit);
}

// Each number is written so that it reads back whole: "%g" where that
// holds it, more digits where six would move the origin or turn the axes.
TEST_F(DatumCsysTest, OffsetsAreWrittenToTheLastDigit) {
    const zy_tag_t base = xform_at(point(0, 0, 0));
    double distances[3] = {123456.7, 0.123456789, 2.5}, angles[3] = {0, 0, 33.3333333};
    zy_tag_t dc = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_datum_csys_offset(part_, base, distances, angles, 0, &dc));
    const TRX::SO_parms& s = SO_ask_parms(ZY_MODL_ask_xform_tag_of_datum_csys(dc));
    const std::vector<tag_t> lengths = SO_ask_parents(FEAT_object_of_input(s.parents[2]), false);
    ASSERT_EQ(3u, lengths.size());
    const char* want[6] = {"123456.7", "0.123456789", "2.5", "0", "0", "33.3333333"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(want[i], formula(lengths[i])) << i;
        EXPECT_EQ(distances[i], exp_of(lengths[i]).value) << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(want[3 + i], formula(FEAT_object_of_input(s.parents[3 + i]))) << i;
    double o[3];
    ASSERT_EQ(0, ZY_CURVE_ask_point_data(object_of(parts_of(dc).origin), o));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(distances[i], o[i], 1e-9 * (1 + std::fabs(distances[i]))) << i;
    const double turn = 33.3333333 * M_PI / 180;
    const double at[3] = {distances[0], distances[1], distances[2]}, x[3] = {std::cos(turn), std::sin(turn), 0};
    expect_axis(parts_of(dc).axes[0], at, x, "X");
}

TEST_F(DatumCsysTest, MembersFollowTheTransformWithTheirTagsThroughUpdateReopenAndUndo) {
    const zy_tag_t origin = point(1, 2, 3);
    zy_tag_t dc = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_datum_csys(part_, xform_at(origin), 0, &dc));
    const Parts before = parts_of(dc);
    std::vector<tag_t> objects;
    for (zy_tag_t m : {before.origin, before.planes[0], before.planes[1], before.planes[2], before.axes[0],
                       before.axes[1], before.axes[2]}) {
        ASSERT_NE(NULL_TAG, m);
        objects.push_back(object_of(m));
    }
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    const double moved[3] = {4, 5, 6};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(origin, moved));
    ASSERT_EQ(0, ZY_MODL_update());
    const Parts after = parts_of(dc);
    EXPECT_EQ(before.csys, after.csys);
    EXPECT_EQ(before.origin, after.origin);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(before.axes[i], after.axes[i]);
        EXPECT_EQ(before.planes[i], after.planes[i]);
    }
    EXPECT_EQ(objects[4], object_of(after.axes[0]));
    const double at[3] = {4, 5, 6}, x[3] = {1, 0, 0};
    expect_axis(after.axes[0], at, x, "moved");
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    const double back[3] = {1, 2, 3};
    expect_axis(after.axes[0], back, x, "undone");

    // Scaling and visibility read back, and survive a reopen.
    ASSERT_EQ(0, ZY_MODL_set_datum_csys_scaling(dc, 1));
    for (zy_tag_t m : {after.planes[0], after.axes[2]}) EXPECT_TRUE(DATUM_ask_fixed_flag(*CM_ask_object_of_eid(m)));
    EXPECT_FALSE(DATUM_ask_fixed_flag(*CM_ask_object_of_eid(after.origin)));
    ASSERT_EQ(0, ZY_MODL_set_datum_csys_visibility(dc, 0));
    for (tag_t o : objects) EXPECT_TRUE(ES_is_blanked(o));
    EXPECT_TRUE(ES_is_blanked(after.csys));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* r : FEAT_ask_features(part_))
        if (r->type == "DATUM_CSYS") again = r->Tag();
    ASSERT_NE(NULL_TAG, again);
    const Parts read = parts_of(again);
    EXPECT_TRUE(DATUM_ask_fixed_flag(*CM_ask_object_of_eid(read.axes[1])));
    EXPECT_TRUE(ES_is_blanked(object_of(read.planes[1])));
    ASSERT_EQ(0, ZY_MODL_set_datum_csys_visibility(again, 1));
    EXPECT_FALSE(ES_is_blanked(object_of(read.planes[1])));
    ASSERT_EQ(0, ZY_MODL_set_datum_csys_scaling(again, 0));
    EXPECT_FALSE(DATUM_ask_fixed_flag(*CM_ask_object_of_eid(read.axes[1])));

    // Deleting the system deletes its members.
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, again));
    ASSERT_EQ(0, ZY_MODL_delete_feature(l));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(read.axes[0]));
    EXPECT_EQ(nullptr, CM_ask_object_of_eid(read.origin));
}

TEST_F(DatumCsysTest, ReplacingTheTransformChecksWhatReadsItAndWhenItsParentsCame) {
    zy_tag_t dc = NULL_TAG, other = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_datum_csys(part_, xform_at(point(0, 0, 0)), 0, &dc));
    const zy_tag_t used = xform_at(point(9, 9, 9));
    ASSERT_EQ(0, ZY_MODL_create_datum_csys(part_, used, 0, &other));
    const Parts p = parts_of(dc);
    const double zero[3] = {0, 0, 0}, x[3] = {1, 0, 0};
    struct Row {
        const char* what;
        zy_tag_t csys, xform;
        int want;
    } rows[] = {
        {"no feature", NULL_TAG, used, 1105004},
        {"a feature of another kind", p.axes[0], used, 1105004},
        {"no transform", dc, NULL_TAG, 1105005},
        {"a point", dc, p.origin ? object_of(p.origin) : 0, 1105005},
        {"a transform another system reads", dc, used, 1105005},
    };
    const int marks = UNDO_QV_ask_number_of_marks(0);
    for (const Row& r : rows) {
        EXPECT_EQ(r.want, ZY_MODL_set_xform_tag_of_datum_csys(r.csys, r.xform)) << r.what;
        expect_axis(p.axes[0], zero, x, r.what);
        EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0)) << r.what;
    }
    // A transform whose parent came after the system.
    const zy_tag_t late = xform_at(point(5, 0, 0));
    ASSERT_EQ(0, ZY_MODL_set_xform_tag_of_datum_csys(dc, late));
    const double five[3] = {5, 0, 0};
    expect_axis(p.axes[0], five, x, "replaced");
    EXPECT_EQ(late, ZY_MODL_ask_xform_tag_of_datum_csys(dc));
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(DatumCsysTest, Refusals) {
    const zy_tag_t good = xform_at(point(0, 0, 0));
    double o[3] = {0, 0, 0}, xd[3] = {1, 0, 0}, yd[3] = {0, 1, 0};
    zy_tag_t numbers = NULL_TAG, later = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_xform_doubles(part_, U, o, xd, yd, 1.0, &numbers));
    ASSERT_EQ(0, ZY_SO_create_xform_pnt_xy_dirs(part_, ZY_SO_update_after_modeling, point(1, 1, 1), dirr(1, 0, 0),
                                                dirr(0, 1, 0), NULL_TAG, &later));
    const size_t features = FEAT_ask_features(part_).size();
    const size_t objects = OM_ask_part_objects(part_).size();
    const int marks = UNDO_QV_ask_number_of_marks(0);
    zy_tag_t dc = 5;
    double d[3] = {1, 2, 3}, a[3] = {0, 0, 0};
    struct Row {
        const char* what;
        int want;
        int got;
    } rows[] = {
        {"no object in part", 1105004, ZY_MODL_create_datum_csys(NULL_TAG, good, 0, &dc)},
        {"no transform", 1105005, ZY_MODL_create_datum_csys(part_, NULL_TAG, 0, &dc)},
        {"another update option", 1105005, ZY_MODL_create_datum_csys(part_, later, 0, &dc)},
        {"a transform of numbers", 1105005, ZY_MODL_create_datum_csys(part_, numbers, 0, &dc)},
        {"no out-pointer", 1105007, ZY_MODL_create_datum_csys(part_, good, 0, nullptr)},
        {"offset of no transform", 1105005, ZY_MODL_create_datum_csys_offset(part_, NULL_TAG, d, a, 0, &dc)},
        {"offset in no part", 1105004, ZY_MODL_create_datum_csys_offset(NULL_TAG, good, d, a, 0, &dc)},
        {"offset without an out-pointer", 1105014, ZY_MODL_create_datum_csys_offset(part_, good, d, a, 0, nullptr)},
        {"scaling of no feature", 1105004, ZY_MODL_set_datum_csys_scaling(NULL_TAG, 1)},
        {"visibility of no feature", 1105004, ZY_MODL_set_datum_csys_visibility(NULL_TAG, 1)},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.got) << r.what;
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());  // no expression or smart object left
    EXPECT_EQ(marks, UNDO_QV_ask_number_of_marks(0));
    // The inquiries without a status leave NULL_TAG.
    zy_tag_t c = 7, origin = 7, axes[3] = {7, 7, 7}, planes[3] = {7, 7, 7};
    ZY_MODL_ask_datum_csys_components(NULL_TAG, &c, &origin, axes, planes);
    EXPECT_EQ(NULL_TAG, c);
    EXPECT_EQ(NULL_TAG, planes[2]);
    ZY_MODL_ask_datum_csys_components(good, &c, &origin, axes, nullptr);
    EXPECT_EQ(NULL_TAG, axes[0]);
    EXPECT_EQ(NULL_TAG, ZY_MODL_ask_xform_tag_of_datum_csys(NULL_TAG));
    EXPECT_EQ(NULL_TAG, ZY_MODL_ask_xform_tag_of_datum_csys(good));
}

}  // namespace

}  // namespace zyt_modl_datum_csys_test
