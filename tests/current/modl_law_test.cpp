// Laws: the value records evaluated at a parameter (one case per law kind,
// with values worked by hand), the model left as it was; law objects made
// from law records and freed; directions from vector records; the
// converters' round trips and refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/datum.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_law.h"
#include "zyapi/no/ind/zy_modl_law_internal.h"

namespace zyt_modl_law_test {

class ModlLawTest : public FeaturePartTest {
protected:
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // A one-string list of the objects (the caller's arrays, in `keep`).
    string_list strings(std::vector<zy_tag_t> objects) {
        keep_sizes_.push_back(std::vector<int>{static_cast<int>(objects.size())});
        keep_dirs_.push_back(std::vector<int>{1});
        keep_objects_.push_back(objects);
        string_list s;
        s.count = 1;
        s.sizes = keep_sizes_.back().data();
        s.directions = keep_dirs_.back().data();
        s.objects = keep_objects_.back().data();
        return s;
    }
    int expression_count() {
        int n = 0;
        zy_tag_t* exps = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &exps));
        ZY_free(exps);
        return n;
    }
    static ZY_MODL_law two_values(int type, const char* a, const char* b) {
        ZY_MODL_law law;
        std::memset(&law, 0, sizeof law);
        law.type = type;
        std::strcpy(law.defined_by.values.start_value, a);
        std::strcpy(law.defined_by.values.end_value, b);
        return law;
    }
    static ZY_MODL_parm text_parm(const char* text) {
        ZY_MODL_parm p;
        std::memset(&p, 0, sizeof p);
        std::strcpy(p.defined_by.value, text);
        return p;
    }
    static ZY_MODL_parm law_parm(ZY_MODL_law* law) {
        ZY_MODL_parm p;
        std::memset(&p, 0, sizeof p);
        p.kind = 2;
        p.defined_by.law = law;
        return p;
    }
    std::vector<std::vector<int>> keep_sizes_, keep_dirs_;
    std::vector<std::vector<zy_tag_t>> keep_objects_;
};

TEST_F(ModlLawTest, EachLawKindEvaluatesToItsHandValueAndLeavesTheModel) {
    const int exps_before = expression_count();
    ZY_MODL_law constant = two_values(0, "4", "99");
    ZY_MODL_law linear = two_values(1, "2", "6");
    ZY_MODL_law cubic = two_values(2, "2", "6");
    ZY_MODL_law equation = two_values(5, "t=0", "yt=2+t^2");
    ZY_MODL_law text_values = two_values(1, "a=2", "2*a+2");
    ZY_MODL_law curve;
    std::memset(&curve, 0, sizeof curve);
    curve.type = 6;
    curve.defined_by.law_curve.law_curve = strings({segment(0, 2, 0, 10, 6, 0)});
    struct Case {
        const char* name;
        ZY_MODL_parm parm;
        double t, want;
    } cases[] = {
        {"value text", text_parm("12.5"), 0.7, 12.5},
        {"value text formula", text_parm("3*4"), 0.0, 12},
        {"constant", law_parm(&constant), 0.3, 4},
        {"linear", law_parm(&linear), 0.25, 3},
        {"linear at 0", law_parm(&linear), 0.0, 2},
        {"linear at 1", law_parm(&linear), 1.0, 6},
        {"cubic blend middle", law_parm(&cubic), 0.5, 4},
        {"cubic blend quarter", law_parm(&cubic), 0.25, 2.625},
        {"equation", law_parm(&equation), 0.5, 2.25},
        {"equation at 1", law_parm(&equation), 1.0, 3},
        {"expression texts", law_parm(&text_values), 1.0, 6},
        {"law curve along Y", law_parm(&curve), 0.25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double v = -1;
        ASSERT_EQ(0, ZY_MODL_evaluate_parm(&c.parm, c.t, &v));
        EXPECT_NEAR(c.want, v, 1e-9);
    }
    // The expressions the texts made are gone again.
    EXPECT_EQ(exps_before, expression_count());
    char text[257];
    EXPECT_NE(0, ZY_MODL_ask_exp("t", text));
}

TEST_F(ModlLawTest, LawsAtPointsAlongASpineRunThroughTheirValues) {
    const zy_tag_t spine_line = segment(0, 0, 0, 10, 0, 0);
    ZY_MODL_law_point pts[3];
    std::memset(pts, 0, sizeof pts);
    // Given out of order, and the last a little before the end: it snaps.
    const double xs[3] = {5, 9.98, 0};
    const char* values[3] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        pts[i].point[0] = xs[i];
        pts[i].point[1] = 1;  // off the spine: projected
        std::strcpy(pts[i].value, values[i]);
    }
    ZY_MODL_spine_law s;
    std::memset(&s, 0, sizeof s);
    s.spine = strings({spine_line});
    s.law.defined_by.at_points.num_points = 3;
    s.law.defined_by.at_points.points = pts;
    ZY_MODL_parm p;
    std::memset(&p, 0, sizeof p);
    p.kind = 1;
    p.defined_by.spine_law = &s;
    struct Case {
        int type;
        double t, want;
    } cases[] = {
        {3, 0.25, 2}, {3, 0.75, 2.5}, {3, 1.0, 2}, {3, 0.0, 1},
        {4, 0.5, 3},  {4, 0.25, 2.1875}, {4, 1.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 100 + c.t);
        s.law.type = c.type;
        double v = -1;
        ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, c.t, &v));
        EXPECT_NEAR(c.want, v, 1e-9);
    }
}

TEST_F(ModlLawTest, BadValueRecordsGiveTheirCodes) {
    ZY_MODL_law linear = two_values(1, "2", "6");
    ZY_MODL_law points = two_values(3, "", "");
    ZY_MODL_law bad_type = two_values(9, "1", "2");
    ZY_MODL_law bad_text = two_values(1, "2", "nosuch+1");
    ZY_MODL_law bad_curve;
    std::memset(&bad_curve, 0, sizeof bad_curve);
    bad_curve.type = 6;
    ZY_MODL_law bad_sense = bad_curve;
    bad_sense.defined_by.law_curve.law_curve = strings({segment(0, 0, 0, 1, 0, 0)});
    bad_sense.defined_by.law_curve.base_direction = segment(0, 0, 0, 0, 1, 0);
    bad_sense.defined_by.law_curve.base_sense = 0;
    ZY_MODL_parm kind3 = law_parm(&linear);
    kind3.kind = 3;
    ZY_MODL_parm no_law = law_parm(nullptr);
    ZY_MODL_parm no_spine_law;
    std::memset(&no_spine_law, 0, sizeof no_spine_law);
    no_spine_law.kind = 1;
    ZY_MODL_spine_law empty_spine;
    std::memset(&empty_spine, 0, sizeof empty_spine);
    empty_spine.law = linear;
    ZY_MODL_parm bad_spine = no_spine_law;
    bad_spine.defined_by.spine_law = &empty_spine;
    empty_spine.spine.count = 1;  // a string without arrays
    struct Case {
        const char* name;
        ZY_MODL_parm parm;
        double t;
        int want;
    } cases[] = {
        {"t below 0", law_parm(&linear), -0.001, 1105005},
        {"t above 1", law_parm(&linear), 1.001, 1105005},
        {"t not a number", law_parm(&linear), std::nan(""), 1105005},
        {"kind 3", kind3, 0.5, 875250},
        {"no law", no_law, 0.5, 671129},
        {"no spine law", no_spine_law, 0.5, 671129},
        {"points without spine", law_parm(&points), 0.5, 671129},
        {"law type 9", law_parm(&bad_type), 0.5, 671129},
        {"bad spine", bad_spine, 0.5, 671129},
        {"law curve without curves", law_parm(&bad_curve), 0.5, 671129},
        {"base direction without sense", law_parm(&bad_sense), 0.5, 671129},
        {"text naming nothing", text_parm("nosuch"), 0.5, 1050002},
        {"text that does not parse", text_parm("2*"), 0.5, 1050001},
        {"law text naming nothing", law_parm(&bad_text), 0.5, 1050002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double v = -7;
        EXPECT_EQ(c.want, ZY_MODL_evaluate_parm(&c.parm, c.t, &v));
        EXPECT_EQ(-7, v);
    }
    double v = 0;
    ZY_MODL_parm ok = law_parm(&linear);
    EXPECT_EQ(1105004, ZY_MODL_evaluate_parm(nullptr, 0.5, &v));
    EXPECT_EQ(1105006, ZY_MODL_evaluate_parm(&ok, 0.5, nullptr));
}

TEST_F(ModlLawTest, AFailedEditInsideAValueTextIsRaised) {
    ASSERT_EQ(0, ZY_MODL_create_exp("w=4"));
    // An edit of w to a formula naming nothing fails: the evaluation says so.
    ZY_MODL_parm p = text_parm("2");
    ZY_MODL_law l = two_values(0, "w=nosuch*2", "");
    p = law_parm(&l);
    double v = 0;
    EXPECT_EQ(1050002, ZY_MODL_evaluate_parm(&p, 0.5, &v));
    // An edit that works is used, and taken back afterwards.
    ZY_MODL_law good = two_values(0, "w=7", "");
    p = law_parm(&good);
    ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, 0.5, &v));
    EXPECT_EQ(7, v);
    char text[257];
    ASSERT_EQ(0, ZY_MODL_ask_exp("w", text));
    EXPECT_STREQ("w=4", text);
}

TEST_F(ModlLawTest, LawObjectsOfEachKindEvaluate) {
    ASSERT_EQ(0, ZY_MODL_create_exp("tt=0"));
    ASSERT_EQ(0, ZY_MODL_create_exp("y=1+2*tt"));
    const zy_tag_t spine_line = segment(0, 0, 0, 10, 0, 0);
    double points[6] = {10, 0, 0, 0, 0, 0};
    double values[2] = {8, 4};
    zy_tag_t axis_feature = NULL_TAG, axis = NULL_TAG;
    const double a0[3] = {0, 0, 0}, a1[3] = {0, 0, 1};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &axis_feature, &axis));
    struct Case {
        const char* name;
        int kind;
        const char *start, *end;
        bool spine, curve;
        zy_tag_t reference;
        int option;
        double t, want;
    } cases[] = {
        {"constant", 1, "5", "y", false, false, 0, 0, 0.9, 5},
        {"linear", 2, "2", "6", false, false, 0, 0, 0.25, 3},
        {"cubic blend", 3, "2", "6", false, false, 0, 0, 0.5, 4},
        {"points linear", 4, nullptr, nullptr, true, false, 0, 0, 0.25, 5},
        {"equation", 5, "tt", "y", false, false, 0, 0, 0.5, 2},
        {"points cubic", 6, nullptr, nullptr, true, false, 0, 0, 1.0, 8},
        {"law curve", 7, nullptr, nullptr, false, true, 0, 0, 0.5, 1},
        {"law curve along an axis", 7, nullptr, nullptr, false, true, axis, -1, 0.5, -3},
    };
    const zy_tag_t rising = segment(0, 0, 2, 10, 2, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_law_record_t r;
        std::memset(&r, 0, sizeof r);
        r.law_kind = c.kind;
        r.start_expression = const_cast<char*>(c.start);
        r.end_expression = const_cast<char*>(c.end);
        if (c.spine) r.spine = strings({spine_line});
        if (c.curve) r.law_curve = strings({rising});
        r.point_count = 2;
        r.points = points;
        r.values = values;
        r.reference_object = c.reference;
        r.reference_option = c.option;
        ZY_MODL_law_object_p_t law = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_law(r, &law));
        ASSERT_NE(nullptr, law);
        double v = -1;
        EXPECT_EQ(0, HOST_TEST_evaluate_law(law, c.t, &v));
        EXPECT_NEAR(c.want, v, 1e-9);
        ZY_MODL_free_law(law);
    }
    EXPECT_EQ(0, HOST_TEST_live_laws());
}

TEST_F(ModlLawTest, LawObjectsRefuseWithTheirSmallStatuses) {
    const long laws = HOST_TEST_live_laws();
    const zy_tag_t a = segment(0, 0, 0, 1, 0, 0), far = segment(5, 5, 5, 6, 5, 5);
    double points[3] = {0, 0, 0};
    double values[1] = {1};
    struct Case {
        const char* name;
        int kind;
        const char* start;
        std::vector<zy_tag_t> spine, curve;
        int want;
    } cases[] = {
        {"kind 0", 0, "1", {}, {}, 1},
        {"kind 8", 8, "1", {}, {}, 1},
        {"points without spine", 4, nullptr, {}, {}, 2},
        {"cubic points on a broken spine", 6, nullptr, {a, far}, {}, 2},
        {"law curve missing", 7, nullptr, {}, {}, 3},
        {"law curve of a gap", 7, nullptr, {}, {a, far}, 3},
        {"value naming nothing", 2, "nosuch", {}, {}, 1050002},
        {"equation naming nothing", 5, "nosuch", {}, {}, 1050007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_law_record_t r;
        std::memset(&r, 0, sizeof r);
        r.law_kind = c.kind;
        r.start_expression = const_cast<char*>(c.start);
        r.end_expression = const_cast<char*>("1");
        if (!c.spine.empty()) r.spine = strings(c.spine);
        if (!c.curve.empty()) r.law_curve = strings(c.curve);
        r.point_count = 1;
        r.points = points;
        r.values = values;
        ZY_MODL_law_object_p_t law = reinterpret_cast<ZY_MODL_law_object_p_t>(&r);
        EXPECT_EQ(c.want, ZY_MODL_create_law(r, &law));
        EXPECT_EQ(nullptr, law);
    }
    ZY_MODL_law_record_t r;
    std::memset(&r, 0, sizeof r);
    r.law_kind = 1;
    EXPECT_NE(0, ZY_MODL_create_law(r, nullptr));
    EXPECT_EQ(laws, HOST_TEST_live_laws());
}

TEST_F(ModlLawTest, TransitionLawsAndStaleHandles) {
    const zy_tag_t spine_line = segment(0, 0, 0, 10, 0, 0);
    double points[9] = {0, 0, 0, 5, 0, 0, 10, 0, 0};
    const char* texts[3] = {"0", "4", "2*1"};
    int kinds[3] = {1, 2, 1};
    ZY_MODL_law_object_p_t law = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_multi_transition_law(strings({spine_line}), 3, points, const_cast<char**>(texts),
                                                     kinds, &law));
    double v = 0;
    ASSERT_EQ(0, HOST_TEST_evaluate_law(law, 0.25, &v));
    EXPECT_NEAR(2, v, 1e-9);  // straight from 0 to 4
    ASSERT_EQ(0, HOST_TEST_evaluate_law(law, 0.75, &v));
    EXPECT_NEAR(3, v, 1e-9);  // cubic blend from 4 to 2: half-way
    const long blocks = HOST_TEST_live_blocks();
    ZY_MODL_free_law(law);
    // The freed handle is no law any more: refused, never read; freeing it
    // again, or null, does nothing.
    EXPECT_EQ(671129, HOST_TEST_evaluate_law(law, 0.5, &v));
    ZY_MODL_free_law(law);
    ZY_MODL_free_law(nullptr);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(0, HOST_TEST_live_laws());
    // A third text naming nothing: 2, not the expression service's code.
    texts[2] = "nosuch";
    EXPECT_EQ(2, ZY_MODL_create_multi_transition_law(strings({spine_line}), 3, points, const_cast<char**>(texts),
                                                     kinds, &law));
    EXPECT_EQ(nullptr, law);
    string_list none;
    ZY_MODL_init_string_list(&none);
    EXPECT_EQ(2, ZY_MODL_create_multi_transition_law(none, 3, points, const_cast<char**>(texts), kinds, &law));
}

// ---- Directions -------------------------------------------------------------

TEST_F(ModlLawTest, VectorsGiveUnitDirections) {
    const zy_tag_t blk = block("10", "10", "10");
    zy_tag_t top = NULL_TAG, an_edge = edges(body_of(blk))[0];
    for (zy_tag_t f : faces(body_of(blk))) {
        double box[6] = {0};
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
        if (box[2] > 9.99 && box[5] > 9.99) top = f;
    }
    ASSERT_NE(NULL_TAG, top);
    zy_tag_t axis_feature = NULL_TAG, axis = NULL_TAG, plane_feature = NULL_TAG, plane = NULL_TAG;
    const double a0[3] = {0, 0, 0}, a1[3] = {0, 3, 0};
    ASSERT_EQ(0, ABS_DAXIS_create_frec(a0, a1, &axis_feature, &axis));
    const double rows[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};  // Z = -Y
    ASSERT_EQ(0, ABS_DPLANE_create_frec(a0, rows, &plane_feature, &plane));
    zy_tag_t in_plane[2] = {segment(0, 0, 0, 4, 0, 0), segment(4, 0, 0, 4, 3, 0)};
    ZY_MODL_vector v;
    struct Case {
        const char* name;
        int reverse, type;
        void (*fill)(ZY_MODL_vector*, const zy_tag_t*);
        double want[3];
    } cases[] = {
        {"components", 0, 0, [](ZY_MODL_vector* x, const zy_tag_t*) { x->defined_by.components[2] = 5; }, {0, 0, 1}},
        {"reversed", 1, 0, [](ZY_MODL_vector* x, const zy_tag_t*) { x->defined_by.components[2] = 5; }, {0, 0, -1}},
        {"two points", 0, 3,
         [](ZY_MODL_vector* x, const zy_tag_t*) {
             const double s[3] = {1, 1, 1}, e[3] = {1, 1, 3};
             std::memcpy(x->defined_by.two_points.start, s, sizeof s);
             std::memcpy(x->defined_by.two_points.end, e, sizeof e);
         },
         {0, 0, 1}},
        {"datum axis", 0, 1, [](ZY_MODL_vector* x, const zy_tag_t* t) { x->defined_by.object = t[0]; }, {0, 1, 0}},
        {"datum plane", 0, 1, [](ZY_MODL_vector* x, const zy_tag_t* t) { x->defined_by.object = t[1]; }, {0, -1, 0}},
        {"face normal", 0, 2,
         [](ZY_MODL_vector* x, const zy_tag_t* t) {
             x->defined_by.face_normal.face = t[2];
             x->defined_by.face_normal.point[0] = 3;
             x->defined_by.face_normal.point[1] = 4;
             x->defined_by.face_normal.point[2] = 30;
         },
         {0, 0, 1}},
        {"planar curves", 0, 4,
         [](ZY_MODL_vector* x, const zy_tag_t* t) {
             x->defined_by.planar_curves.num_curves = 2;
             x->defined_by.planar_curves.curves = const_cast<zy_tag_t*>(t + 3);
         },
         {0, 0, 1}},
    };
    const zy_tag_t objects[5] = {axis, plane, top, in_plane[0], in_plane[1]};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(&v, 0, sizeof v);
        v.reverse = c.reverse;
        v.type = c.type;
        c.fill(&v, objects);
        double d[3] = {9, 9, 9};
        ZY_MODL__convert_vector(&v, d);
        if (c.type == 4) {  // either side of the plane
            EXPECT_NEAR(1, std::fabs(d[2]), 1e-9);
            continue;
        }
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.want[k], d[k], 1e-9);
    }
    // Refusals, each with its code.
    zy_tag_t bent[2] = {segment(0, 0, 0, 4, 0, 0), segment(4, 0, 0, 4, 0, 3)};
    zy_tag_t skew[2] = {bent[0], segment(0, 5, 1, 0, 9, 7)};
    struct Bad {
        const char* name;
        int type;
        zy_tag_t object;
        zy_tag_t* curves;
        int want;
    } bad[] = {
        {"type 5", 5, 0, nullptr, 875247},
        {"type -1", -1, 0, nullptr, 875247},
        {"axis of a line", 1, in_plane[0], nullptr, 875033},
        {"axis of nothing", 1, NULL_TAG, nullptr, 875033},
        {"face of an edge", 2, an_edge, nullptr, 875033},
        {"face of a body", 2, body_of(blk), nullptr, 875033},
        {"curves not in a plane", 4, 0, skew, 875249},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        std::memset(&v, 0, sizeof v);
        v.type = b.type;
        if (b.type == 4) {
            v.defined_by.planar_curves.num_curves = 2;
            v.defined_by.planar_curves.curves = b.curves;
        } else if (b.type == 2) {
            v.defined_by.face_normal.face = b.object;
        } else {
            v.defined_by.object = b.object;
        }
        double d[3];
        try {
            ZY_MODL__convert_vector(&v, d);
            ADD_FAILURE() << "no refusal";
        } catch (const TRX::Error::Exception& e) {
            EXPECT_EQ(b.want, e.askCode());
        }
    }
    ZY_MODL_vector init;
    const double c[3] = {1, 2, 3};
    ZY_MODL__init_vector(c, &init);
    EXPECT_EQ(0, init.type);
    EXPECT_EQ(0, init.reverse);
    EXPECT_EQ(2, init.defined_by.components[1]);
}

// ---- Round trips of the records ---------------------------------------------------

TEST_F(ModlLawTest, EachRecordComesBackFromItsHostLaw) {
    const long blocks = HOST_TEST_live_blocks();
    const zy_tag_t spine_line = segment(0, 0, 0, 10, 0, 0);
    ASSERT_EQ(0, ZY_MODL_create_exp("len=5"));
    ZY_MODL_law constant = two_values(0, "len", "");
    ZY_MODL_law linear = two_values(1, "2", "3.5");
    ZY_MODL_law equation = two_values(5, "u=0", "yu=u*3");
    ZY_MODL_law curve;
    std::memset(&curve, 0, sizeof curve);
    curve.type = 6;
    curve.defined_by.law_curve.law_curve = strings({segment(0, 0, 0, 1, 1, 0), segment(1, 1, 0, 2, 0, 0)});
    ZY_MODL_law_point pts[2];
    std::memset(pts, 0, sizeof pts);
    pts[0].point[0] = 10;
    std::strcpy(pts[0].value, "7");
    std::strcpy(pts[1].value, "len");
    ZY_MODL_spine_law s;
    std::memset(&s, 0, sizeof s);
    s.spine = strings({spine_line});
    s.law.type = 4;
    s.law.defined_by.at_points.num_points = 2;
    s.law.defined_by.at_points.points = pts;
    ZY_MODL_parm spined;
    std::memset(&spined, 0, sizeof spined);
    spined.kind = 1;
    spined.defined_by.spine_law = &s;
    for (ZY_MODL_parm in : {law_parm(&constant), law_parm(&linear), law_parm(&equation), law_parm(&curve), spined}) {
        std::unique_ptr<MODL_law_t_data> data;
        TRX::UString text;
        ZY_MODL__convert_law_parm(&in, &text, &data);
        ASSERT_TRUE(data);
        ZY_MODL_parm out;
        ZY_MODL__convert_law(0, data.get(), &out);
        ASSERT_EQ(in.kind, out.kind);
        const ZY_MODL_law& a = in.kind == 1 ? in.defined_by.spine_law->law : *in.defined_by.law;
        const ZY_MODL_law& b = out.kind == 1 ? out.defined_by.spine_law->law : *out.defined_by.law;
        SCOPED_TRACE(a.type);
        ASSERT_EQ(a.type, b.type);
        switch (a.type) {
        case 0:
            EXPECT_STREQ("len=5", b.defined_by.values.start_value);
            break;
        case 1:
            EXPECT_STREQ("2", b.defined_by.values.start_value);
            EXPECT_STREQ("3.5", b.defined_by.values.end_value);
            break;
        case 5:
            EXPECT_STREQ("u=0", b.defined_by.values.start_value);
            EXPECT_STREQ("yu=u*3", b.defined_by.values.end_value);
            break;
        case 6:
            EXPECT_EQ(1, b.defined_by.law_curve.law_curve.count);
            EXPECT_EQ(2, b.defined_by.law_curve.law_curve.sizes[0]);
            EXPECT_EQ(0, b.defined_by.law_curve.base_sense);
            break;
        case 4: {
            ASSERT_EQ(2, b.defined_by.at_points.num_points);
            // Sorted along the spine: the point at x 0 first.
            EXPECT_STREQ("len=5", b.defined_by.at_points.points[0].value);
            EXPECT_STREQ("7", b.defined_by.at_points.points[1].value);
            EXPECT_EQ(10, b.defined_by.at_points.points[1].point[0]);
            EXPECT_EQ(1, out.defined_by.spine_law->spine.count);
            EXPECT_EQ(spine_line, out.defined_by.spine_law->spine.objects[0]);
            break;
        }
        }
        ZY_MODL__free_law_parm(&out);
        ZY_MODL__free_law_parm(&out);  // the second call finds nothing to free
    }
    // A constant expression comes back as kind 0 with its text.
    ZY_MODL_parm out;
    zy_tag_t* exps = nullptr;
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_exps_of_part(part_, &n, &exps));
    ZY_MODL__convert_law(exps[0], nullptr, &out);
    ZY_free(exps);
    EXPECT_EQ(0, out.kind);
    EXPECT_STREQ("len=5", out.defined_by.value);
    ZY_MODL__free_law_parm(&out);
    ZY_MODL__free_law_parm(nullptr);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(ModlLawTest, ClosedSpinePointsAtTheSeamBecomeStartAndEnd) {
    // A closed square spine; two points at its seam and one half-way.
    const zy_tag_t sq[4] = {segment(0, 0, 0, 10, 0, 0), segment(10, 0, 0, 10, 10, 0), segment(10, 10, 0, 0, 10, 0),
                            segment(0, 10, 0, 0, 0, 0)};
    ZY_MODL_law_point pts[3];
    std::memset(pts, 0, sizeof pts);
    std::strcpy(pts[0].value, "1");
    std::strcpy(pts[1].value, "9");
    pts[2].point[0] = 10;
    pts[2].point[1] = 10;
    std::strcpy(pts[2].value, "5");
    ZY_MODL_spine_law s;
    std::memset(&s, 0, sizeof s);
    s.spine = strings({sq[0], sq[1], sq[2], sq[3]});
    s.law.type = 3;
    s.law.defined_by.at_points.num_points = 3;
    s.law.defined_by.at_points.points = pts;
    ZY_MODL_parm p;
    std::memset(&p, 0, sizeof p);
    p.kind = 1;
    p.defined_by.spine_law = &s;
    double a = 0, m = 0, b = 0;
    ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, 0.0, &a));
    ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, 0.5, &m));
    ASSERT_EQ(0, ZY_MODL_evaluate_parm(&p, 1.0, &b));
    EXPECT_EQ(5, m);
    EXPECT_EQ(10, a + b);  // one seam point at each end
    EXPECT_NE(a, b);
}

}  // namespace zyt_modl_law_test
