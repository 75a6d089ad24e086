// Inquiry of free-form features made over a stored sheet: each inquiry
// copies the record's strings, parameters, expressions, tolerances and
// faces as its family reads them; sections with parents, a missing spine,
// method and alignment mappings, refusals and the families' fixed codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"

namespace zyt_modl_a_ff_test {

class AFfTest : public FeaturePartTest {
protected:
    FREEFORM_string str(std::vector<unsigned> objects, bool parents = false, int direction = 1) {
        FREEFORM_string s;
        s.objects = objects;
        s.parents = parents;
        s.direction = direction;
        return s;
    }
    zy_tag_t make(const char* type, const FREEFORM_record& r) {
        const zy_tag_t f = HOST_TEST_create_freeform_feature(part_, type, r);
        EXPECT_NE(NULL_TAG, f);
        return f;
    }
    static std::vector<zy_tag_t> objects(const string_list& l) {
        int total = 0;
        for (int i = 0; i < l.count; ++i) total += l.sizes[i];
        return std::vector<zy_tag_t>(l.objects, l.objects + total);
    }
};

TEST_F(AFfTest, SweepWithOneGuideFillsItsMethods) {
    const zy_tag_t a = line(0), b = line(1), g = line(2), o = line(3), s = line(4);
    struct Case {
        int orient, scale, parm2;
        double ovalues[3], svalues[3];
        bool ostring, sstring;
    } cases[] = {
        {2, 1, 0, {1, 2, 3}, {4, 0, 0}, false, false},
        {6, 2, 2, {1, 2, 0}, {4, 5, 0}, true, false},
        {3, 4, 1, {0, 0, 0}, {4, 5, 6}, true, false},
        {0, 8, 0, {0, 0, 0}, {4, 5, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orient * 10 + c.scale);
        FREEFORM_record r;
        r.sections = {str({a}), str({b}, false, -1)};
        r.guides = {str({g})};
        r.orientation = {str({o})};
        r.scaling = {str({s})};
        r.params = {0, 0, c.parm2, c.orient, c.scale};
        r.expressions = {1, 2, 3, 4, 5, 6};
        r.tolerances = {0.01, 0.5, 0.02};
        r.flags = 2;
        r.alignment = 4;
        const zy_tag_t f = make("SWEEP", r);
        string_list guides, sections, spine;
        ZY_MODL_sweep_orientation_t orient;
        ZY_MODL_sweep_scaling_t scale;
        int alignment = 0, parm2 = -7, flag = 0;
        double tol[3];
        ASSERT_EQ(0, ZY_MODL_ask_sweep(f, &guides, &sections, &spine, &orient, &scale, &alignment, &parm2, &flag, tol));
        EXPECT_EQ(2, sections.count);
        EXPECT_EQ(std::vector<zy_tag_t>({a, b}), objects(sections));
        EXPECT_EQ(-1, sections.directions[1]);
        EXPECT_EQ(std::vector<zy_tag_t>({g}), objects(guides));
        EXPECT_EQ(0, spine.count);
        EXPECT_EQ(c.orient, orient.method);
        EXPECT_EQ(c.scale, scale.method);
        EXPECT_EQ(c.scale == 2 ? c.parm2 : 0, scale.option);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.ovalues[i], orient.values[i]);
            EXPECT_EQ(c.svalues[i], scale.values[i]);
        }
        ASSERT_EQ(c.ostring, orient.string != nullptr);
        ASSERT_EQ(c.sstring, scale.string != nullptr);
        if (orient.string) { EXPECT_EQ(std::vector<zy_tag_t>({o}), objects(*orient.string)); }
        if (scale.string) { EXPECT_EQ(std::vector<zy_tag_t>({s}), objects(*scale.string)); }
        EXPECT_EQ(4, alignment);
        EXPECT_EQ(c.parm2 ? c.parm2 : -7, parm2);
        EXPECT_EQ(1, flag);
        EXPECT_DOUBLE_EQ(0.5, tol[1]);
        for (string_list* l : {&guides, &sections, &spine}) ZY_MODL_free_string_list(l);
        for (string_list* l : {orient.string, scale.string})
            if (l) {
                ZY_MODL_free_string_list(l);
                ZY_free(l);
            }
    }
}

TEST_F(AFfTest, SweepWithTwoGuidesHasNoMethods) {
    FREEFORM_record r;
    r.sections = {str({line(0)})};
    r.guides = {str({line(1)}), str({line(2)})};
    r.spine = {str({line(3)})};
    r.params = {0, 0, 0, 3, 3};
    r.expressions = {1, 2, 3, 4, 5, 6};
    const zy_tag_t f = make("SWEEP", r);
    string_list guides, sections, spine;
    ZY_MODL_sweep_orientation_t orient;
    ZY_MODL_sweep_scaling_t scale;
    int alignment = 0, parm2 = 0, flag = 0;
    double tol[3];
    ASSERT_EQ(0, ZY_MODL_ask_sweep(f, &guides, &sections, &spine, &orient, &scale, &alignment, &parm2, &flag, tol));
    EXPECT_EQ(2, guides.count);
    EXPECT_EQ(1, spine.count);
    EXPECT_EQ(0, orient.method);
    EXPECT_EQ(0, scale.method);
    EXPECT_EQ(nullptr, orient.string);
    EXPECT_EQ(nullptr, scale.string);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(0.0, orient.values[i] + scale.values[i]);
    for (string_list* l : {&guides, &sections, &spine}) ZY_MODL_free_string_list(l);
}

TEST_F(AFfTest, CurveMeshReadsFacesBySideAndRefusesParents) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    const std::vector<zy_tag_t> fs = faces(body);
    ASSERT_GE(fs.size(), 4u);
    FREEFORM_record r;
    r.sections = {str({line(0)}), str({line(1)})};
    r.guides = {str({line(2)}), str({line(3)})};
    r.params = {12, 0, 0, 5};
    r.tolerances = {0.01, 0.5, 0.02};
    r.face_refs = {fs[0], fs[1], fs[2]};
    r.side_face_counts = {2, 0, 1, 0};
    r.side_values = {1, 2, 3, 4};
    r.constraints = {fs[3], 0, fs[2], 0};
    const zy_tag_t f = make("THRU_CURVE_MESH", r);
    string_list primary, cross, spine;
    int parm0 = 0, flag = 0, parm3 = 0, sides[4];
    double tol[3];
    zy_tag_t got[4];
    ASSERT_EQ(0, ZY_MODL_ask_curve_mesh(f, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(2, parm0);
    EXPECT_EQ(1, parm3);
    EXPECT_EQ(0, flag);
    EXPECT_EQ(std::vector<zy_tag_t>({fs[0], 0, fs[2], 0}), std::vector<zy_tag_t>(got, got + 4));
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), std::vector<int>(sides, sides + 4));
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);
    ASSERT_EQ(0, ZY_MODL_ask_curve_mesh1(f, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(std::vector<zy_tag_t>({fs[3], 0, fs[2], 0}), std::vector<zy_tag_t>(got, got + 4));
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);

    // An older record takes one face a side.
    r.version = 1;
    const zy_tag_t old = make("THRU_CURVE_MESH", r);
    ASSERT_EQ(0, ZY_MODL_ask_curve_mesh(old, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(std::vector<zy_tag_t>({fs[0], fs[1], fs[2], 0}), std::vector<zy_tag_t>(got, got + 4));
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);

    // A cross string with parents: refused, the side values still filled.
    r.guides[1].parents = true;
    const zy_tag_t parented = make("THRU_CURVE_MESH", r);
    parm0 = -1;
    sides[0] = 0;
    EXPECT_EQ(875231, ZY_MODL_ask_curve_mesh(parented, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(-1, parm0);
    EXPECT_EQ(1, sides[0]);
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);
    EXPECT_EQ(0, ZY_MODL_ask_curve_mesh1(parented, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(2, parm0);
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);
}

TEST_F(AFfTest, ThroughCurvesAndRuledAlignments) {
    struct Case {
        int alignment, reported;
        double values[6];
    } cases[] = {
        {7, 6, {0, 0, 0, 0, 0, 0}},
        {3, 3, {1, 2, 3, 0, 0, 0}},
        {4, 4, {1, 2, 3, 4, 5, 6}},
        {1, 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        FREEFORM_record r;
        r.sections = {str({line(0)}), str({line(1), line(2)})};
        r.params = {0, 1, 0, 9, 3};
        r.expressions = {1, 2, 3, 4, 5, 6};
        r.tolerances = {0.01, 0.5, 0.02};
        r.alignment = c.alignment;
        r.flags = 6;
        r.side_values = {7, 8};
        const zy_tag_t f = make("THRU_CURVE", r);
        string_list sections, spine;
        int parm1 = 0, alignment = 0, parm3 = 0, parm4 = 0, flag = 0, sides[2];
        double values[6], tol[3];
        zy_tag_t got[2];
        ASSERT_EQ(0, ZY_MODL_ask_thru_curves(f, &sections, &spine, &parm1, &alignment, values, &parm3, &parm4, &flag,
                                             tol, got, sides));
        EXPECT_EQ(1, parm1);
        EXPECT_EQ(c.reported, alignment);
        EXPECT_EQ(9, parm3);
        EXPECT_EQ(1, parm4);
        EXPECT_EQ(1, flag);
        EXPECT_EQ(3u, objects(sections).size());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(c.values[i], values[i]);
        EXPECT_EQ(std::vector<int>({7, 8}), std::vector<int>(sides, sides + 2));
        for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);

        const zy_tag_t ruled = make("RULED", r);
        ASSERT_EQ(0, ZY_MODL_ask_ruled(ruled, &sections, &spine, &alignment, values, &flag, tol));
        EXPECT_EQ(c.alignment, alignment);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(c.values[i], values[i]);
        for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);
    }
}

TEST_F(AFfTest, ParentsOnTheSpineEndAtOnce) {
    FREEFORM_record r;
    r.sections = {str({line(0)})};
    r.spine = {str({line(1)}, true)};
    r.side_values = {7, 8};
    const zy_tag_t f = make("THRU_CURVE", r);
    string_list sections, spine;
    int parm1 = -1, alignment = 0, parm3 = 0, parm4 = 0, flag = 0, sides[2] = {0, 0};
    double values[6], tol[3];
    zy_tag_t got[2];
    EXPECT_EQ(875231, ZY_MODL_ask_thru_curves(f, &sections, &spine, &parm1, &alignment, values, &parm3, &parm4, &flag,
                                              tol, got, sides));
    EXPECT_EQ(-1, parm1);
    EXPECT_EQ(0, sides[0]);
    for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);
    EXPECT_EQ(0, ZY_MODL_ask_thru_curves1(f, &sections, &spine, &parm1, &alignment, values, &parm3, &parm4, &flag,
                                          tol, got, sides));
    EXPECT_EQ(1, spine.count);
    for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);
    EXPECT_EQ(875231, ZY_MODL_ask_ruled(f, &sections, &spine, &alignment, values, &flag, tol));
    for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);
    EXPECT_EQ(0, ZY_MODL_ask_ruled1(f, &sections, &spine, &alignment, values, &flag, tol));
    for (string_list* l : {&sections, &spine}) ZY_MODL_free_string_list(l);
}

TEST_F(AFfTest, BoundedPlaneNeedsItsKind) {
    FREEFORM_record r;
    r.sections = {str({line(0), line(1)}), str({line(2)})};
    r.tolerances = {0.01, 0.5, 0.02};
    r.kind = 5;
    const zy_tag_t f = make("BPLANE", r);
    string_list bounds;
    double tol[2];
    ASSERT_EQ(0, ZY_MODL_ask_bplane(f, &bounds, tol));
    EXPECT_EQ(2, bounds.count);
    EXPECT_EQ(std::vector<int>({2, 1}), std::vector<int>(bounds.sizes, bounds.sizes + 2));
    EXPECT_DOUBLE_EQ(0.5, tol[1]);
    ZY_MODL_free_string_list(&bounds);
    r.kind = 4;
    EXPECT_EQ(875274, ZY_MODL_ask_bplane(make("BPLANE", r), &bounds, tol));
    EXPECT_EQ(0, bounds.count);
}

TEST_F(AFfTest, ThickenedSheetAndSubdividedFace) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    FREEFORM_record r;
    r.sheet = body;
    r.offsets[0] = "2.5";
    const zy_tag_t f = make("THICKEN_SHEET", r);
    zy_tag_t sheet = NULL_TAG;
    char keep[] = "caller's";
    char *first = nullptr, *second = keep;
    ASSERT_EQ(0, ZY_MODL_ask_thicken_sheet_parms(f, &sheet, &first, &second));
    EXPECT_EQ(body, sheet);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("2.5", first);
    EXPECT_EQ(keep, second);  // an empty text leaves the pointer

    FREEFORM_record s;
    s.face = faces(body)[0];
    s.curves = {line(0), line(1)};
    const zy_tag_t d = make("SUBDIV_FACE", s);
    zy_tag_t face = NULL_TAG, *curves = nullptr;
    int count = 0, projection = 0;
    double dir[3];
    ASSERT_EQ(0, ZY_MODL_ask_subdiv_face_parms(d, &face, &curves, &count, &projection, dir));
    EXPECT_EQ(s.face, face);
    ASSERT_EQ(2, count);
    EXPECT_EQ(s.curves[1], curves[1]);
    EXPECT_EQ(1, projection);
    EXPECT_EQ(1.0, dir[2]);
    ZY_free(curves);
}

TEST_F(AFfTest, OtherTagsGiveTheFamiliesCodes) {
    const zy_tag_t block_feature = block("10", "10", "10");
    for (zy_tag_t t : {NULL_TAG, block_feature, zy_tag_t(999999)}) {
        string_list a, b, c;
        ZY_MODL_sweep_orientation_t o;
        ZY_MODL_sweep_scaling_t s;
        int i1 = 0, i2 = 0, i3 = 0, i4 = 0, sides[4];
        double tol[3], values[6];
        zy_tag_t faces4[4];
        EXPECT_EQ(875273, ZY_MODL_ask_sweep(t, &a, &b, &c, &o, &s, &i1, &i2, &i3, tol));
        EXPECT_EQ(875270, ZY_MODL_ask_curve_mesh(t, &a, &b, &c, &i1, &i2, &i3, tol, faces4, sides));
        EXPECT_EQ(875270, ZY_MODL_ask_curve_mesh1(t, &a, &b, &c, &i1, &i2, &i3, tol, faces4, sides));
        EXPECT_EQ(875271, ZY_MODL_ask_thru_curves(t, &a, &b, &i1, &i2, values, &i3, &i4, &i1, tol, faces4, sides));
        EXPECT_EQ(875271, ZY_MODL_ask_thru_curves1(t, &a, &b, &i1, &i2, values, &i3, &i4, &i1, tol, faces4, sides));
        EXPECT_EQ(875272, ZY_MODL_ask_ruled(t, &a, &b, &i1, values, &i2, tol));
        EXPECT_EQ(875272, ZY_MODL_ask_ruled1(t, &a, &b, &i1, values, &i2, tol));
        EXPECT_EQ(875274, ZY_MODL_ask_bplane(t, &a, tol));
        zy_tag_t sheet = NULL_TAG, *curves = nullptr;
        char *x = nullptr, *y = nullptr;
        EXPECT_EQ(875233, ZY_MODL_ask_thicken_sheet_parms(t, &sheet, &x, &y));
        EXPECT_EQ(875233, ZY_MODL_ask_subdiv_face_parms(t, &sheet, &curves, &i1, &i2, values));
        EXPECT_EQ(nullptr, curves);
    }
}

TEST_F(AFfTest, RecordSurvivesUpdateAndKeepsItsSheet) {
    FREEFORM_record r;
    r.kind = 5;
    r.tolerances = {0.01, 0.5};
    r.sections = {str({line(0)})};
    const zy_tag_t f = make("BPLANE", r);
    char* type = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_type(f, &type));
    EXPECT_STREQ("BPLANE", type);
    ZY_free(type);
    EXPECT_EQ(0, ZY_MODL_update());
    const zy_tag_t body = body_of(f);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_EQ(1u, faces(body).size());
    string_list bounds;
    double tol[2];
    ASSERT_EQ(0, ZY_MODL_ask_bplane(f, &bounds, tol));
    EXPECT_EQ(1, bounds.count);
    ZY_MODL_free_string_list(&bounds);
}

TEST_F(AFfTest, RecordRoundTripsThroughSaveAndOpen) {
    const zy_tag_t body = body_of(block("10", "10", "10"));
    FREEFORM_record r;
    r.sections = {str({line(0), line(1)}, false, -1), str({line(2)}, true)};
    r.guides = {str({line(3)})};
    r.params = {12, 1, 0, 5, 0};
    r.tolerances = {0.01, 0.5, 0.02};
    r.flags = 2;
    r.face_refs = {faces(body)[1]};
    r.side_face_counts = {0, 1, 0, 0};
    r.side_values = {1, 2, 3, 4};
    r.constraints = {body, 0, 0, 0};
    ASSERT_NE(NULL_TAG, make("THRU_CURVE_MESH", r));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t f = NULL_TAG;
    for (tag_t t : objects_of_type(205)) {
        char* type = nullptr;
        if (ZY_MODL_ask_feat_type(t, &type) == 0 && std::string(type) == "THRU_CURVE_MESH") f = t;
        ZY_free(type);
    }
    ASSERT_NE(NULL_TAG, f);
    string_list primary, cross, spine;
    int parm0 = 0, flag = 0, parm3 = 0, sides[4];
    double tol[3];
    zy_tag_t got[4];
    ASSERT_EQ(0, ZY_MODL_ask_curve_mesh1(f, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    EXPECT_EQ(2, primary.count);
    EXPECT_EQ(-1, primary.directions[0]);
    const std::vector<zy_tag_t> objs = objects(primary);
    ASSERT_EQ(3u, objs.size());
    for (zy_tag_t t : objs) {
        int type = 0, subtype = 0;
        EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(t, &type, &subtype));
    }
    EXPECT_EQ(1, cross.count);
    EXPECT_EQ(2, parm0);
    EXPECT_EQ(1, flag);
    EXPECT_DOUBLE_EQ(0.02, tol[2]);
    EXPECT_EQ(std::vector<int>({1, 2, 3, 4}), std::vector<int>(sides, sides + 4));
    EXPECT_NE(NULL_TAG, got[0]);  // the body, found again
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);
    // The section with parents is still one.
    EXPECT_EQ(875231, ZY_MODL_ask_curve_mesh(f, &primary, &cross, &spine, &parm0, &flag, &parm3, tol, got, sides));
    for (string_list* l : {&primary, &cross, &spine}) ZY_MODL_free_string_list(l);
}

}  // namespace zyt_modl_a_ff_test
