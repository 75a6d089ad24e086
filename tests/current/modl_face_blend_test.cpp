// Face blends through the interface: a constant round between two faces of
// a plate removes what the edge blend of their edge removes, a law radius,
// walls that share no edge, the blend faces alone as a sheet, the record,
// limits and laws read back (also after a save and reopen), the law values
// read and replaced, and bad input that leaves the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "host/feat/face_blend.h"
#include "host/law/law.h"
#include "host/so/collector.h"
#include "near.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_face_blend.h"
#include "zy_modl_law.h"

namespace zyt_modl_face_blend_test {

namespace {
constexpr double kPi = near::kPi;
double removed(double r, double length) { return (1 - kPi / 4) * r * r * length; }
double removed_linear(double r1, double r2, double length) {
    return (1 - kPi / 4) * length * (r1 * r1 + r1 * r2 + r2 * r2) / 3;
}

// A law record of two value texts (type 0 constant, 1 linear).
struct LawRecord {
    ZY_MODL_law law;
    ZY_MODL_parm parm;
    LawRecord(int type, const char* a, const char* b = "0") {
        std::memset(&law, 0, sizeof law);
        std::memset(&parm, 0, sizeof parm);
        law.type = type;
        std::strcpy(law.defined_by.values.start_value, a);
        std::strcpy(law.defined_by.values.end_value, b);
        parm.kind = 2;
        parm.defined_by.law = &law;
    }
    LawRecord(const LawRecord&) = delete;
};

void free_asked(ZY_MODL_face_blend_t* r) {
    ZY_free(r->wall1_faces);
    ZY_free(r->wall2_faces);
    ZY_free(r->objects1);
    ZY_free(r->objects2);
    if (r->laws)
        for (int k = 0; k < 3; ++k)
            if (r->laws[k]) {
                ZY_MODL__free_law_parm(r->laws[k]);
                ZY_free(r->laws[k]);
            }
    ZY_free(r->laws);
}
}  // namespace

class FaceBlendTest : public FormPlateTest {
protected:
    void SetUp() override {
        FormPlateTest::SetUp();
        top_ = facing(body_, 2, 1);
        back_ = facing(body_, 1, 1);
        bottom_ = facing(body_, 2, -1);
        laws_live_ = LAW_ask_live_count();
    }
    void TearDown() override {
        EXPECT_EQ(laws_live_, LAW_ask_live_count());
        FormPlateTest::TearDown();
    }
    // The face whose outward normal is the axis (0 x, 1 y, 2 z) with `sign`.
    zy_tag_t facing(zy_tag_t body, int axis, double sign) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, norm = 0;
            double point[3], dir[3], box[6], r = 0, r2 = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &r2, &norm));
            if (type == 22 && dir[axis] * norm * sign > 0.99) return f;
        }
        ADD_FAILURE() << "no such face";
        return NULL_TAG;
    }
    // A preset record between the top face and the face at y = 60 (their
    // edge: the top edge along X, 100 long).
    ZY_MODL_face_blend_t record() {
        ZY_MODL_face_blend_t r;
        ZY_MODL_init_face_blend_data(&r);
        r.wall1_faces = &top_;
        r.num_wall1_faces = 1;
        r.wall2_faces = &back_;
        r.num_wall2_faces = 1;
        return r;
    }
    zy_tag_t create(ZY_MODL_face_blend_t* r, int want = 0, ZY_MODL_face_blend_limits_t* limits = nullptr) {
        zy_tag_t f = NULL_TAG;
        int blend_faces = -1, reserved = -1, n = -1;
        zy_tag_t* out = nullptr;
        EXPECT_EQ(want, ZY_MODL_create_face_blend(r, limits, &f, &blend_faces, &reserved, &n, &out));
        EXPECT_EQ(0, reserved);
        ZY_free(out);
        return f;
    }
    zy_tag_t top_ = NULL_TAG, back_ = NULL_TAG, bottom_ = NULL_TAG;
    long laws_live_ = 0;
};

TEST_F(FaceBlendTest, ConstantRadiusRemovesWhatTheEdgeBlendOfTheirEdgeRemoves) {
    // The edge blend of the same edge on a second plate.
    const zy_tag_t other = body_of(block("100", "60", "20", 0, 200, 0));
    zy_tag_t edge = NULL_TAG;
    for (zy_tag_t e : edges(other)) {
        double a[3], b[3];
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, a, b, &n));
        if (n == 2 && a[2] == 20 && b[2] == 20 && a[1] == 260 && b[1] == 260) edge = e;
    }
    ASSERT_NE(NULL_TAG, edge);
    zy_list_p_t list = nullptr;
    ZY_MODL_create_list(&list);
    ZY_MODL_put_list_item(list, edge);
    zy_tag_t edge_blend = NULL_TAG;
    int options[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("5"), list, options, 0.01, &edge_blend));
    ZY_MODL_delete_list(&list);
    const double by_edge = kPlate - volume(other);
    ZY_MODL_face_blend_t r = record();
    r.radius = const_cast<char*>("5");
    const zy_tag_t f = create(&r);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(by_edge, kPlate - volume(body_), 1e-6 * by_edge);
    EXPECT_NEAR(removed(5, 100), kPlate - volume(body_), 1e-4 * removed(5, 100));
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_type(f, &type));
    EXPECT_STREQ("FACE_BLEND", type);
    ZY_free(type);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(FaceBlendTest, PresetRecordRoundsByAQuarterAndReadsBackAsGiven) {
    ZY_MODL_face_blend_t r = record();
    EXPECT_STREQ("0.25", r.radius);
    EXPECT_EQ(1, r.flag4);
    EXPECT_EQ(1, r.flag5);
    r.flag3 = 1;
    r.trim_option = 0;
    ZY_MODL_face_blend_limits_t limits;
    std::memset(&limits, 0, sizeof limits);
    limits.limit1_given = 1;  // trim option 0 takes no limits: ignored, a feature is made
    const zy_tag_t f = create(&r, 0, &limits);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(removed(0.25, 100), kPlate - volume(body_), 1e-3 * removed(0.25, 100));
    ZY_MODL_face_blend_t back;
    ZY_MODL_face_blend_limits_t got;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, &got));
    EXPECT_EQ(0, got.limit1_given);
    ASSERT_EQ(1, back.num_wall1_faces);
    EXPECT_EQ(top_, back.wall1_faces[0]);
    ASSERT_EQ(1, back.num_wall2_faces);
    EXPECT_EQ(back_, back.wall2_faces[0]);
    EXPECT_STREQ("0.25", back.radius);
    EXPECT_DOUBLE_EQ(std::atof(r.tolerance), std::atof(back.tolerance));
    EXPECT_EQ(0, back.radius_type);
    EXPECT_EQ(0, back.trim_option);
    EXPECT_EQ(0, back.flag1);
    EXPECT_EQ(1, back.flag3);
    EXPECT_EQ(1, back.flag4);
    ASSERT_NE(nullptr, back.laws);
    EXPECT_EQ(nullptr, back.laws[0]);
    // The texts handed back stay valid until the next inquiry.
    const std::string radius = back.radius;
    free_asked(&back);
    EXPECT_EQ("0.25", radius);
}

TEST_F(FaceBlendTest, TrimOptionsAndRadiusTypesReadBackAsATable) {
    struct Row {
        int trim, type;
    } rows[] = {{1, 1}, {2, 5}, {3, 6}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    for (const Row& row : rows) {
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        LawRecord law(1, "2", "4");
        ZY_MODL_parm* laws[3] = {&law.parm, nullptr, nullptr};
        ZY_MODL_face_blend_t r = record();
        r.trim_option = row.trim;
        r.radius_type = row.type;
        r.laws = laws;
        const zy_tag_t f = create(&r);
        ASSERT_NE(NULL_TAG, f) << row.trim;
        ZY_MODL_face_blend_t back;
        ZY_MODL_face_blend_limits_t got;
        ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, &got));
        EXPECT_EQ(row.trim, back.trim_option);
        EXPECT_EQ(row.type, back.radius_type);
        ASSERT_NE(nullptr, back.laws[0]);
        EXPECT_EQ(2, back.laws[0]->kind);
        EXPECT_EQ(1, back.laws[0]->defined_by.law->type);
        EXPECT_STREQ("2", back.laws[0]->defined_by.law->defined_by.values.start_value);
        free_asked(&back);
        UNDO_QV_roll_back_and_delete(mark);
    }
}

TEST_F(FaceBlendTest, LawRadiusAndItsValuesReadAndReplaced) {
    LawRecord law(1, "2", "8");
    LawRecord two(0, "3");
    ZY_MODL_parm* laws[3] = {&law.parm, &two.parm, nullptr};
    ZY_MODL_face_blend_t r = record();
    r.radius_type = 4;  // law 1 and law 2; built with law 1
    r.laws = laws;
    const zy_tag_t f = create(&r);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(removed_linear(2, 8, 100), kPlate - volume(body_), 3e-2 * removed_linear(2, 8, 100));
    double* values = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_face_blend_law_radii(f, &values, &n));
    ASSERT_EQ(2, n);
    EXPECT_EQ(2.0, values[0]);
    EXPECT_EQ(8.0, values[1]);
    ZY_free(values);
    // Law 2 is a constant: one value, replaced by exactly one.
    ASSERT_EQ(0, ZY_MODL_ask_face_blend_law_range1_radii(f, &values, &n));
    ASSERT_EQ(1, n);
    EXPECT_EQ(3.0, values[0]);
    ZY_free(values);
    double pair[2] = {4, 4};
    EXPECT_EQ(671128, ZY_MODL_set_face_blend_law_range1_radii(f, pair, 2));
    EXPECT_EQ(0, ZY_MODL_set_face_blend_law_range1_radii(f, pair, 1));
    EXPECT_EQ(671128, ZY_MODL_ask_face_blend_law_range2_radii(f, &values, &n));
    EXPECT_EQ(nullptr, values);
    EXPECT_EQ(671128, ZY_MODL_set_face_blend_law_radii(f, pair, 1));
    double three[2] = {3, 3};
    ASSERT_EQ(0, ZY_MODL_set_face_blend_law_radii(f, three, 2));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(removed(3, 100), kPlate - volume(body_), 1e-3 * removed(3, 100));
    ZY_MODL_face_blend_t back;
    ZY_MODL_face_blend_limits_t got;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, &got));
    EXPECT_EQ(4, back.radius_type);
    ASSERT_NE(nullptr, back.laws[1]);
    EXPECT_EQ(0, back.laws[1]->kind);  // a constant law 2 comes back as its value
    EXPECT_STREQ("4", back.laws[1]->defined_by.value);
    free_asked(&back);
    // Saved and reopened: the laws and their values are kept.
    ASSERT_NE(NULL_TAG, reopen());
    tag_t blend = 0;
    for (FEAT_record* g : FEAT_ask_features(part_))
        if (BLEF_is_face_blend(g)) blend = CM_ask_eid_of_object(g);
    ASSERT_NE(0u, blend);
    ASSERT_EQ(0, ZY_MODL_ask_face_blend_law_radii(blend, &values, &n));
    ASSERT_EQ(2, n);
    EXPECT_EQ(3.0, values[1]);
    ZY_free(values);
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data1(blend, &back, &got));
    EXPECT_EQ(4, back.radius_type);
    EXPECT_EQ(1, back.num_wall1_faces);
    free_asked(&back);
}

TEST_F(FaceBlendTest, ConstantRadiusHasNoLawValues) {
    ZY_MODL_face_blend_t r = record();
    const zy_tag_t f = create(&r);
    double* values = nullptr;
    int n = 0;
    double one = 1;
    EXPECT_EQ(671128, ZY_MODL_ask_face_blend_law_radii(f, &values, &n));
    EXPECT_EQ(671128, ZY_MODL_ask_face_blend_law_range1_radii(f, &values, &n));
    EXPECT_EQ(671128, ZY_MODL_set_face_blend_law_range2_radii(f, &one, 1));
    EXPECT_EQ(875179, ZY_MODL_ask_face_blend_law_radii(NULL_TAG, &values, &n));
    EXPECT_EQ(875033, ZY_MODL_ask_face_blend_law_radii(plate_, &values, &n));
    EXPECT_EQ(875033, ZY_MODL_set_face_blend_law_radii(plate_, &one, 1));
}

TEST_F(FaceBlendTest, BlendFacesAloneBecomeASheetAndTheBodyStays) {
    ZY_MODL_face_blend_t r = record();
    r.radius = const_cast<char*>("5");
    r.trim_option = 4;  // a trim that takes limits
    ZY_MODL_face_blend_limits_t limits;
    std::memset(&limits, 0, sizeof limits);
    limits.limit2_given = 1;
    limits.limit2[0] = 7;
    zy_tag_t f = 1;
    int blend_faces = -1, reserved = -1, n = -1;
    zy_tag_t* out = nullptr;
    const size_t features = FEAT_ask_features(part_).size();
    ASSERT_EQ(0, ZY_MODL_create_face_blend(&r, &limits, &f, &blend_faces, &reserved, &n, &out));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    EXPECT_NEAR(kPlate, volume(body_), 1e-9 * kPlate);
    ASSERT_EQ(1, blend_faces);
    ASSERT_EQ(1, n);
    ASSERT_NE(nullptr, out);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_face_body(out[0], &sheet));
    int type = 0;
    ASSERT_EQ(0, ZY_MODL_ask_body_type(sheet, &type));
    EXPECT_EQ(ZY_MODL_SHEET_BODY, type);
    EXPECT_NEAR(kPi / 2 * 5 * 100, KN::surface_area(FEAT_ask_body_shape(sheet)), 1e-3 * kPi * 250);
    ZY_free(out);
    EXPECT_EQ(marks_, UNDO_QV_ask_number_of_marks(0));
}

TEST_F(FaceBlendTest, WallOfACollectorReadsBackAsItInTheCollectorForm) {
    zy_tag_t collector = SC_collector_from_faces({top_});
    ZY_MODL_face_blend_t r = record();
    r.wall1_faces = &collector;
    r.radius = const_cast<char*>("4");
    const zy_tag_t f = create(&r);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(removed(4, 100), kPlate - volume(body_), 1e-4 * removed(4, 100));
    ZY_MODL_face_blend_t back;
    ZY_MODL_face_blend_limits_t got;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data1(f, &back, &got));
    ASSERT_EQ(1, back.num_wall1_faces);
    EXPECT_EQ(collector, back.wall1_faces[0]);
    free_asked(&back);
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, &got));
    ASSERT_EQ(1, back.num_wall1_faces);
    EXPECT_EQ(top_, back.wall1_faces[0]);
    free_asked(&back);
}

TEST_F(FaceBlendTest, ABodyAsAWallStandsForAllItsFaces) {
    // The body against its top face: the four top edges are rounded.
    ZY_MODL_face_blend_t r = record();
    r.wall1_faces = &body_;
    r.wall2_faces = &top_;
    r.radius = const_cast<char*>("2");
    const zy_tag_t f = create(&r);
    ASSERT_NE(NULL_TAG, f);
    const double four_edges = removed(2, 2 * (100 + 60));
    EXPECT_NEAR(four_edges, kPlate - volume(body_), 0.05 * four_edges);
    ZY_MODL_face_blend_t back;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, nullptr));
    ASSERT_EQ(1, back.num_wall1_faces);
    EXPECT_EQ(body_, back.wall1_faces[0]);
    free_asked(&back);
}

TEST_F(FaceBlendTest, BlendFacesFromLawObjectsMakeAFeature) {
    ZY_MODL_law_record_t lr;
    std::memset(&lr, 0, sizeof lr);
    lr.law_kind = 2;
    lr.start_expression = const_cast<char*>("2");
    lr.end_expression = const_cast<char*>("8");
    ZY_MODL_law_object_p_t law = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_law(lr, &law));
    ZY_MODL_law_object_p_t objects[3] = {law, nullptr, nullptr};
    ZY_MODL_face_blend_t r = record();
    r.radius_type = 1;
    r.law_objects = objects;
    zy_tag_t f = NULL_TAG;
    int a = -1, b = -1, c = -1, d = -1;
    ASSERT_EQ(0, ZY_MODL_create_blend_faces(&r, nullptr, &f, &a, &b, &c, &d));
    EXPECT_EQ(0, a + b + c + d);
    ZY_MODL_free_law(law);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_NEAR(removed_linear(2, 8, 100), kPlate - volume(body_), 3e-2 * removed_linear(2, 8, 100));
    ZY_MODL_face_blend_t back;
    ZY_MODL_face_blend_limits_t got;
    ASSERT_EQ(0, ZY_MODL_ask_blend_face_data(f, &back, &got));
    EXPECT_EQ(1, back.radius_type);
    free_asked(&back);
}

TEST_F(FaceBlendTest, BadInputLeavesTheModelAsItWas) {
    zy_tag_t edge = edges(body_)[0];
    zy_tag_t collector = SC_collector_from_faces({top_});
    zy_tag_t two[2] = {collector, back_};
    LawRecord law(1, "2", "8");
    ZY_MODL_parm* only1[3] = {&law.parm, nullptr, nullptr};
    auto blend = [&](auto edit) {
        return [this, edit] {
            ZY_MODL_face_blend_t r = record();
            edit(r);
            zy_tag_t f = NULL_TAG;
            int nb = 0, rs = 0, n = 0;
            zy_tag_t* out = nullptr;
            const int rc = ZY_MODL_create_face_blend(&r, nullptr, &f, &nb, &rs, &n, &out);
            ZY_free(out);
            return rc;
        };
    };
    auto faces_blend = [&](auto edit) {
        return [this, edit] {
            ZY_MODL_face_blend_t r = record();
            edit(r);
            zy_tag_t f = NULL_TAG;
            return ZY_MODL_create_blend_faces(&r, nullptr, &f, nullptr, nullptr, nullptr, nullptr);
        };
    };
    using R = ZY_MODL_face_blend_t;
    expect_failures_change_nothing({
        {"empty wall", 671034, blend([](R& r) { r.num_wall1_faces = 0; })},
        {"no second wall", 671034, blend([](R& r) { r.wall2_faces = nullptr; })},
        {"radius type 9", 671032, blend([](R& r) { r.radius_type = 9; })},
        {"radius type -1", 671032, blend([](R& r) { r.radius_type = -1; })},
        {"trim option 8", 671033, blend([](R& r) { r.trim_option = 8; })},
        {"collector beside a face", 671033, blend([&](R& r) { r.wall1_faces = two, r.num_wall1_faces = 2; })},
        {"an edge in a wall", 671034, blend([&](R& r) { r.wall2_faces = &edge; })},
        {"a feature in a wall", 671034, blend([&](R& r) { r.wall2_faces = &plate_; })},
        {"radius 0", 671035, blend([](R& r) { r.radius = const_cast<char*>("0"); })},
        {"radius negative", 671035, blend([](R& r) { r.radius = const_cast<char*>("-2"); })},
        {"radius no formula", 671035, blend([](R& r) { r.radius = const_cast<char*>("2+*"); })},
        {"tolerance negative", 670403, blend([](R& r) { r.tolerance = const_cast<char*>("-0.1"); })},
        {"tolerance no formula", 670403, blend([](R& r) { r.tolerance = const_cast<char*>("what"); })},
        {"objects radius without objects", 671033, blend([](R& r) { r.radius_type = 2; })},
        {"law radius without law", 671035, blend([](R& r) { r.radius_type = 1; })},
        {"three laws without law 3", 671033, blend([&](R& r) { r.radius_type = 3, r.laws = only1; })},
        {"objects and laws without objects2", 671033,
         blend([&](R& r) { r.radius_type = 7, r.laws = only1, r.objects1 = &top_, r.num_objects1 = 1; })},
        {"walls sharing no edge", 875361, blend([&](R& r) { r.wall2_faces = &bottom_; })},
        {"faces: radius type 6", 671033, faces_blend([](R& r) { r.radius_type = 6; })},
        {"faces: radius type 5", 671033, faces_blend([](R& r) { r.radius_type = 5; })},
        {"faces: aux count without object", 671037, faces_blend([](R& r) { r.aux_count = 2; })},
        {"faces: objects radius without objects", 671036, faces_blend([](R& r) { r.radius_type = 2; })},
        {"faces: objects with count 0", 671036,
         faces_blend([&](R& r) { r.radius_type = 2, r.objects1 = &top_, r.num_objects1 = 0; })},
        {"faces: law radius without law objects", 671033, faces_blend([](R& r) { r.radius_type = 1; })},
        {"faces: tolerance no formula", 670403, faces_blend([](R& r) { r.tolerance = const_cast<char*>("2+*"); })},
        {"faces: empty wall", 671034, faces_blend([](R& r) { r.num_wall2_faces = 0; })},
    });
    ZY_MODL_face_blend_t back;
    EXPECT_EQ(875179, ZY_MODL_ask_blend_face_data(NULL_TAG, &back, nullptr));
    EXPECT_EQ(875033, ZY_MODL_ask_blend_face_data(plate_, &back, nullptr));
    EXPECT_EQ(875033, ZY_MODL_ask_blend_face_data1(edge, &back, nullptr));
}

}  // namespace zyt_modl_face_blend_test
