// Midsurfaces: the offset midsurface of a 10 mm plate lies at mid-depth
// with the plate's area and reads its thickness back; edits move it; a
// user-defined midsurface sews the chosen faces; face-pair midsurfaces are
// recognised; refused inputs leave no feature behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"
#include "zy_modl_exp.h"
#include "zy_obj.h"
#include "zy_sf.h"

namespace zyt_sf_midsrf_test {

struct Box {
    double lo[3], hi[3];
};

class MidsrfTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        plate_feature_ = block("100", "50", "10");
        plate_ = body_of(plate_feature_);
        ASSERT_NE(NULL_TAG, plate_);
    }
    // The bounding box of a planar face.
    Box face_box(zy_tag_t face) {
        int type = 0, norm = 0;
        double point[3], dir[3], box[6], r = 0, r2 = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(face, &type, point, dir, box, &r, &r2, &norm));
        return {{box[0], box[1], box[2]}, {box[3], box[4], box[5]}};
    }
    // The face of `body` whose outward normal is along axis `axis` (sign `s`).
    zy_tag_t face_along(zy_tag_t body, int axis, double s) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double point[3], dir[3], box[6], r = 0, r2 = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
            if (dir[axis] * norm * s > 0.5) return f;
        }
        return NULL_TAG;
    }
    int body_type(zy_tag_t body) {
        int type = 0;
        EXPECT_EQ(0, ZY_MODL_ask_body_type(body, &type));
        return type;
    }
    size_t feature_count() {
        size_t n = 0;
        zy_tag_t f = NULL_TAG;
        while (ZY_OBJ_cycle_objs_in_part(part_, 205, &f) == 0 && f != NULL_TAG) ++n;
        return n;
    }
    // The one face of a midsurface sheet lies in the plane z = `z` over the
    // plate's 100 x 50.
    void expect_mid_plane(zy_tag_t sheet, double z) {
        EXPECT_EQ(5602, body_type(sheet));
        const std::vector<zy_tag_t> f = faces(sheet);
        ASSERT_EQ(1u, f.size());
        const Box b = face_box(f[0]);
        EXPECT_NEAR(z, b.lo[2], 1e-6);
        EXPECT_NEAR(z, b.hi[2], 1e-6);
        EXPECT_NEAR(5000.0, (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]), 1e-6);
    }
    zy_tag_t plate_feature_ = NULL_TAG, plate_ = NULL_TAG;
};

TEST_F(MidsrfTest, OffsetMidsurfaceOfAPlateLiesAtMidDepthWithItsAreaAndThickness) {
    ASSERT_EQ(0, ZY_OBJ_set_color(plate_, 36));
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate_, 10.0, 0.0, &mid));
    ASSERT_NE(NULL_TAG, mid);
    expect_mid_plane(mid, 5.0);
    double thickness = 0;
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(mid, &thickness));
    EXPECT_DOUBLE_EQ(10.0, thickness);
    ZY_OBJ_disp_props_t p{}, q{};
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(plate_, &p));
    ASSERT_EQ(0, ZY_OBJ_ask_display_properties(mid, &q));
    EXPECT_EQ(p.color, q.color);
    EXPECT_EQ(p.layer, q.layer);

    unsigned char flag = 0;
    ASSERT_EQ(0, ZY_SF_is_offset_midsrf(mid, &flag));
    EXPECT_EQ(1, flag);
    ASSERT_EQ(0, ZY_SF_is_offset_midsrf(plate_, &flag));
    EXPECT_EQ(0, flag);
    int kind = 0;
    zy_tag_t feature = NULL_TAG, userdef = 7;
    ASSERT_EQ(0, ZY_SF_is_midsrf(mid, &flag, &kind, &feature));
    EXPECT_EQ(1, flag);
    EXPECT_EQ(1, kind);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    EXPECT_EQ(mid, body);
    int type = -1;
    ASSERT_EQ(0, ZY_SF_ask_midsrf_frec_type(feature, &type));
    EXPECT_EQ(1, type);
    ASSERT_EQ(0, ZY_SF_is_userdef_midsrf(mid, &flag, &userdef));
    EXPECT_EQ(0, flag);
    EXPECT_EQ(NULL_TAG, userdef);
}

TEST_F(MidsrfTest, TheSideIsTheLargestFaceOrOneByNumber) {
    // Face n of the plate, numbered as the body lists its faces: the side
    // x = 0 of a 10 mm thickness gives the plane x = 5.
    const std::vector<zy_tag_t> f = faces(plate_);
    const zy_tag_t side = face_along(plate_, 0, -1);
    size_t n = 0;
    while (n < f.size() && f[n] != side) ++n;
    ASSERT_LT(n, f.size());
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate_, 10.0, static_cast<double>(n + 1), &mid));
    const Box b = face_box(faces(mid).at(0));
    EXPECT_NEAR(5.0, b.lo[0], 1e-6);
    EXPECT_NEAR(5.0, b.hi[0], 1e-6);
    EXPECT_NEAR(500.0, (b.hi[1] - b.lo[1]) * (b.hi[2] - b.lo[2]), 1e-6);
}

TEST_F(MidsrfTest, EditsMoveTheMidsurfaceAndFollowThePlate) {
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate_, 10.0, 0.0, &mid));
    unsigned char flag = 0;
    int kind = 0;
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_is_midsrf(mid, &flag, &kind, &feature));
    zy_tag_t edited = mid;
    ASSERT_EQ(0, ZY_SF_edit_offset_midsrf(feature, 4.0, 0.0, &edited));
    ASSERT_NE(NULL_TAG, edited);
    expect_mid_plane(edited, 2.0);  // half of 4 above the bottom, the first of the two largest faces
    double thickness = 0;
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(edited, &thickness));
    EXPECT_DOUBLE_EQ(4.0, thickness);

    // A body that is no offset midsurface: 0, nothing changed.
    zy_tag_t other = plate_;
    EXPECT_EQ(0, ZY_SF_edit_offset_midsrf(feature, 8.0, 0.0, &other));
    EXPECT_EQ(plate_, other);
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(edited, &thickness));
    EXPECT_DOUBLE_EQ(4.0, thickness);
    // Refused values change nothing either.
    for (double bad : {1e200, double(NAN), double(INFINITY)}) {
        zy_tag_t b = edited;
        EXPECT_EQ(1765011, ZY_SF_edit_offset_midsrf(feature, bad, 0.0, &b)) << bad;
        EXPECT_EQ(edited, b);
    }
    zy_tag_t b = edited;
    EXPECT_EQ(1765011, ZY_SF_edit_offset_midsrf(feature, 4.0, 0.5, &b));
    EXPECT_EQ(1765100, ZY_SF_edit_offset_midsrf(feature, 4.0, 99.0, &b));  // no face 99
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(edited, &thickness));
    EXPECT_DOUBLE_EQ(4.0, thickness);
    expect_mid_plane(edited, 2.0);
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1765011, ZY_SF_edit_offset_midsrf(feature, 4.0, 0.0, &none));
    EXPECT_EQ(1765011, ZY_SF_edit_offset_midsrf(feature, 4.0, 0.0, nullptr));
}

TEST_F(MidsrfTest, OffsetMidsurfaceFollowsThePlateAndOutlivesSaveAndOpen) {
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate_, 10.0, 0.0, &mid));
    // The plate's length 100 -> 200: the sheet doubles.
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(plate_feature_, &n, &exps));
    ASSERT_EQ(3, n);
    char* text = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exp_tag_string(exps[0], &text));
    std::string edit(text);
    ZY_free(text);
    ZY_free(exps);
    edit = edit.substr(0, edit.find('=')) + "=200";
    ASSERT_EQ(0, ZY_MODL_edit_exp(edit.c_str()));
    ASSERT_EQ(0, ZY_MODL_update());
    Box b = face_box(faces(mid).at(0));
    EXPECT_NEAR(10000.0, (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]), 1e-6);
    EXPECT_NEAR(5.0, b.lo[2], 1e-6);

    ASSERT_NE(NULL_TAG, reopen());
    ASSERT_EQ(0, ZY_MODL_update());
    zy_tag_t sheet = NULL_TAG;
    for (tag_t t : objects_of_type(70)) {
        unsigned char flag = 0;
        ASSERT_EQ(0, ZY_SF_is_offset_midsrf(t, &flag));
        if (flag) sheet = t;
    }
    ASSERT_NE(NULL_TAG, sheet);
    double thickness = 0;
    ASSERT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(sheet, &thickness));
    EXPECT_DOUBLE_EQ(10.0, thickness);
    b = face_box(faces(sheet).at(0));
    EXPECT_NEAR(5.0, b.lo[2], 1e-6);
    EXPECT_NEAR(10000.0, (b.hi[0] - b.lo[0]) * (b.hi[1] - b.lo[1]), 1e-6);
}

TEST_F(MidsrfTest, RefusedOffsetInputsMakeNothing) {
    const size_t before = feature_count();
    zy_tag_t mid = 7;
    EXPECT_EQ(0, ZY_SF_create_offset_midsrf(NULL_TAG, 10.0, 0.0, &mid));
    EXPECT_EQ(7u, mid);
    struct Case {
        double thickness, side;
        int code;
    } cases[] = {
        {1e200, 0, 1765011},     // "%f" text beyond 132 characters
        {NAN, 0, 1765011},       {INFINITY, 0, 1765011}, {10, -1, 1765011}, {10, 2.5, 1765011},
        {10, NAN, 1765011},      {10, 1e7, 1765011},
        {0, 0, 1765099},         // no thickness
        {-3, 0, 1765099},        {10, 99, 1765099},       // no face 99
    };
    for (const Case& c : cases) {
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(c.code, ZY_SF_create_offset_midsrf(plate_, c.thickness, c.side, &out)) << c.thickness << " " << c.side;
        EXPECT_EQ(NULL_TAG, out);
    }
    // A sheet body is no solid.
    const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, {0, 0, 2, 100, 0, 2, 100, 50, 2, 0, 50, 2});
    zy_tag_t out = NULL_TAG;
    EXPECT_EQ(1765099, ZY_SF_create_offset_midsrf(sheet, 10.0, 0.0, &out));
    EXPECT_EQ(1765099, ZY_SF_create_offset_midsrf(faces(plate_)[0], 10.0, 0.0, &out));
    EXPECT_EQ(before, feature_count());
    EXPECT_EQ(1105007, ZY_SF_create_offset_midsrf(plate_, 10.0, 0.0, nullptr));
}

TEST_F(MidsrfTest, ThicknessOfNoMidsurface) {
    double thickness = 3.5;
    EXPECT_EQ(-1, ZY_SF_ask_offset_midsrf_thickness(NULL_TAG, &thickness));
    EXPECT_EQ(0, ZY_SF_ask_offset_midsrf_thickness(plate_, &thickness));
    EXPECT_DOUBLE_EQ(3.5, thickness);
    EXPECT_NE(0, ZY_SF_ask_offset_midsrf_thickness(0x7ffffff0u, &thickness));
}

TEST_F(MidsrfTest, UserDefinedMidsurfaceSewsTheChosenFaces) {
    const zy_tag_t top = face_along(plate_, 2, 1), right = face_along(plate_, 0, 1);
    zy_tag_t objects[2] = {top, right};
    ZY_SF_midsrf_user_parms_t parms{plate_, 2, objects, 10.0};
    const size_t before = feature_count();
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_userdef_midsrf(&parms, &feature));
    ASSERT_NE(NULL_TAG, feature);
    EXPECT_EQ(before + 1, feature_count());
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &sheet));
    EXPECT_EQ(5602, body_type(sheet));
    EXPECT_EQ(2u, faces(sheet).size());
    int n = 0;
    zy_tag_t* exps = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
    EXPECT_EQ(1, n);
    double value = 0;
    if (n == 1) {
        ASSERT_EQ(0, ZY_MODL_ask_exp_tag_value(exps[0], &value));
        EXPECT_DOUBLE_EQ(10.0, value);
    }
    ZY_free(exps);

    unsigned char flag = 0;
    zy_tag_t found = NULL_TAG;
    for (zy_tag_t object : {feature, sheet}) {
        ASSERT_EQ(0, ZY_SF_is_userdef_midsrf(object, &flag, &found));
        EXPECT_EQ(1, flag);
        EXPECT_EQ(feature, found);
    }
    int kind = 0, type = 0;
    ASSERT_EQ(0, ZY_SF_is_midsrf(sheet, &flag, &kind, &found));
    EXPECT_EQ(2, kind);
    ASSERT_EQ(0, ZY_SF_ask_midsrf_frec_type(feature, &type));
    EXPECT_EQ(2, type);

    // Edit: the bottom alone, without a thickness.
    zy_tag_t bottom[1] = {face_along(plate_, 2, -1)};
    ZY_SF_midsrf_user_parms_t edit{plate_, 1, bottom, 0.0};
    zy_tag_t in_out = feature;
    ASSERT_EQ(0, ZY_SF_edit_userdef_midsrf(&edit, &in_out));
    EXPECT_EQ(feature, in_out);
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &sheet));
    const std::vector<zy_tag_t> f = faces(sheet);
    ASSERT_EQ(1u, f.size());
    EXPECT_NEAR(0.0, face_box(f[0]).hi[2], 1e-6);
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
    EXPECT_EQ(0, n);
    ZY_free(exps);
    // And a thickness again.
    edit.thickness = 6.0;
    ASSERT_EQ(0, ZY_SF_edit_userdef_midsrf(&edit, &in_out));
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
    EXPECT_EQ(1, n);
    ZY_free(exps);
}

TEST_F(MidsrfTest, UserDefinedThicknessZeroOrNegativeMakesNoExpression) {
    zy_tag_t objects[1] = {face_along(plate_, 2, 1)};
    for (double t : {0.0, -1.5}) {
        ZY_SF_midsrf_user_parms_t parms{plate_, 1, objects, t};
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_create_userdef_midsrf(&parms, &feature)) << t;
        int n = -1;
        zy_tag_t* exps = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_exps_of_feature(feature, &n, &exps));
        EXPECT_EQ(0, n) << t;
        ZY_free(exps);
    }
}

TEST_F(MidsrfTest, RefusedUserDefinedInputsMakeOrChangeNothing) {
    const zy_tag_t top = face_along(plate_, 2, 1), bottom = face_along(plate_, 2, -1);
    zy_tag_t one[1] = {top};
    zy_tag_t apart[2] = {top, bottom};  // share no edge
    zy_tag_t not_face[1] = {plate_};    // a solid is neither a face nor a sheet
    struct Case {
        const char* what;
        ZY_SF_midsrf_user_parms_t parms;
        bool null_parms;
        int code;
    } cases[] = {
        {"null record", {}, true, 1765011},
        {"no object", {NULL_TAG, 1, one, 0}, false, 1765011},
        {"no objects", {plate_, 0, one, 0}, false, 1765011},
        {"null objects", {plate_, 1, nullptr, 0}, false, 1765011},
        {"thickness not a number", {plate_, 1, one, NAN}, false, 1765011},
        {"thickness text too long", {plate_, 1, one, 1e200}, false, 1765011},
        {"faces apart", {plate_, 2, apart, 0}, false, 1765099},
        {"a solid", {plate_, 1, not_face, 0}, false, 1765099},
        {"object a face", {top, 1, one, 0}, false, 1765099},  // a body or a feature, not a face
    };
    const size_t before = feature_count();
    for (Case& c : cases) {
        zy_tag_t feature = 7;
        EXPECT_EQ(c.code, ZY_SF_create_userdef_midsrf(c.null_parms ? nullptr : &c.parms, &feature)) << c.what;
        EXPECT_EQ(NULL_TAG, feature) << c.what;
    }
    EXPECT_EQ(before, feature_count());

    ZY_SF_midsrf_user_parms_t good{plate_, 1, one, 0};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_userdef_midsrf(&good, &feature));
    for (Case& c : cases) {
        zy_tag_t in_out = feature;
        const int want = c.code == 1765099 ? 1765100 : c.code;
        EXPECT_EQ(want, ZY_SF_edit_userdef_midsrf(c.null_parms ? nullptr : &c.parms, &in_out)) << c.what;
        EXPECT_EQ(feature, in_out);
    }
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &sheet));
    EXPECT_NEAR(10.0, face_box(faces(sheet).at(0)).lo[2], 1e-6);

    // An offset midsurface feature is no user-defined one.
    zy_tag_t mid = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_offset_midsrf(plate_, 10.0, 0.0, &mid));
    unsigned char flag = 0;
    int kind = 0;
    zy_tag_t offset_feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_is_midsrf(mid, &flag, &kind, &offset_feature));
    EXPECT_EQ(1765011, ZY_SF_edit_userdef_midsrf(&good, &offset_feature));
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1765011, ZY_SF_edit_userdef_midsrf(&good, &none));
    EXPECT_EQ(1765011, ZY_SF_edit_userdef_midsrf(&good, nullptr));
}

TEST_F(MidsrfTest, FacePairMidsurfacesAreRecognised) {
    zy_tag_t midsurface = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(plate_, &midsurface));
    ASSERT_EQ(0, ZY_MODL_set_midsrf_feature_create_method(midsurface, 3));
    ASSERT_NE(NULL_TAG, midsurface);
    const zy_tag_t top = face_along(plate_, 2, 1), bottom = face_along(plate_, 2, -1);
    zy_list_p_t s1 = nullptr, s2 = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&s1));
    ASSERT_EQ(0, ZY_MODL_create_list(&s2));
    ASSERT_EQ(0, ZY_MODL_put_list_item(s1, top));
    ASSERT_EQ(0, ZY_MODL_put_list_item(s2, bottom));
    zy_tag_t pair = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_cre_def_facepair_feat(midsurface, top, bottom, s1, s2, &pair));
    ZY_MODL_delete_list(&s1);
    ZY_MODL_delete_list(&s2);

    zy_tag_t holder = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_facepair_ask_midsrf_frec(pair, &holder));
    EXPECT_EQ(midsurface, holder);
    int type = -1;
    ASSERT_EQ(0, ZY_SF_ask_midsrf_frec_type(midsurface, &type));
    EXPECT_EQ(3, type);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(pair, &sheet));
    for (zy_tag_t object : {midsurface, pair, sheet}) {
        unsigned char flag = 0;
        int kind = 0;
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_is_midsrf(object, &flag, &kind, &feature));
        EXPECT_EQ(1, flag);
        EXPECT_EQ(3, kind);
        EXPECT_EQ(midsurface, feature);
    }
    // Not midsurfaces: the plate, its block feature, a face (no feature).
    unsigned char flag = 1;
    int kind = 5;
    zy_tag_t feature = 7;
    ASSERT_EQ(0, ZY_SF_is_midsrf(plate_, &flag, &kind, &feature));
    EXPECT_EQ(0, flag);
    EXPECT_EQ(0, kind);
    EXPECT_EQ(7u, feature);
    EXPECT_NE(0, ZY_SF_ask_midsrf_frec_type(top, &type));
    holder = 7;
    EXPECT_NE(0, ZY_SF_facepair_ask_midsrf_frec(midsurface, &holder));
    EXPECT_EQ(NULL_TAG, holder);
}

TEST_F(MidsrfTest, FreeReleasesHostBlocksOnly) {
    int status = 0;
    auto* objects = static_cast<zy_tag_t*>(ZY_allocate_memory(2 * sizeof(zy_tag_t), &status));
    ASSERT_NE(nullptr, objects);
    ZY_SF_midsrf_user_parms_t parms{plate_, 2, objects, 0};
    EXPECT_EQ(0, ZY_SF_free_midsrf_user_parms(&parms));
    EXPECT_EQ(nullptr, parms.objects);
    EXPECT_EQ(0, parms.num_objects);
    EXPECT_EQ(0, ZY_SF_free_midsrf_user_parms(nullptr));
}

}  // namespace zyt_sf_midsrf_test
