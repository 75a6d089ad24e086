// Law extensions: sheets whose areas follow the length law (a 10-long line
// extended by 5 gives 50, by a length from 2 to 6 gives 40), the record's
// checks and the string-validation codes, the geometric refusals, edit,
// the two inquiries and their release, and a save and reopen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_obj.h"
#include "zy_so.h"

namespace zyt_modl_lawext_test {

class ModlLawextTest : public FeaturePartTest {
public:
    void TearDown() override {
        for (ZY_MODL_law_object_p_t l : laws_) ZY_MODL_free_law(l);
        FeaturePartTest::TearDown();
    }
    zy_tag_t segment(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    string_list* strings(std::vector<std::vector<zy_tag_t>> objects) {
        auto& k = keep_.emplace_back();
        for (const auto& s : objects) {
            k.sizes.push_back(static_cast<int>(s.size()));
            k.dirs.push_back(1);
            k.objects.insert(k.objects.end(), s.begin(), s.end());
        }
        k.list.count = static_cast<int>(objects.size());
        k.list.sizes = k.sizes.data();
        k.list.directions = k.dirs.data();
        k.list.objects = k.objects.data();
        return &k.list;
    }
    ZY_MODL_law_object_p_t law(int kind, const char* a, const char* b = "0") {
        ZY_MODL_law_record_t r;
        std::memset(&r, 0, sizeof r);
        r.law_kind = kind;
        r.start_expression = const_cast<char*>(a);
        r.end_expression = const_cast<char*>(b);
        ZY_MODL_law_object_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_law(r, &l));
        laws_.push_back(l);
        return l;
    }
    zy_tag_t direction(double x, double y, double z) {
        const double o[3] = {0, 0, 0}, v[3] = {x, y, z};
        return DIRR_create_doubles(part_, SO_update_within_modeling, o, v);
    }
    // A record extending the line from (0,0,0) to (10,0,0) along +Z.
    ZY_MODL_lawext_data_t record(ZY_MODL_law_object_p_t length) {
        ZY_MODL_lawext_data_t d;
        std::memset(&d, 0, sizeof d);
        if (!base_) base_ = segment(0, 0, 0, 10, 0, 0);
        d.type = 1;
        d.length_law = length;
        d.angle_law = law(1, "0");
        d.curves = strings({{base_}});
        d.direction = direction(0, 0, 1);
        d.spine = strings({});
        d.distance_tolerance = 0.01;
        d.angle_tolerance = 0.5;
        d.option_1 = 3;
        d.option_2 = 7;
        return d;
    }
    double area_of(zy_tag_t feature) { return HOST_TEST_body_area(body_of(feature)); }

    struct Kept {
        std::vector<int> sizes, dirs;
        std::vector<zy_tag_t> objects;
        string_list list;
    };
    std::vector<Kept> keep_{};
    std::vector<ZY_MODL_law_object_p_t> laws_;
    zy_tag_t base_ = NULL_TAG;

public:
    ModlLawextTest() { keep_.reserve(64); }
};

TEST_F(ModlLawextTest, AreasFollowTheLengthLaw) {
    struct Case {
        const char* name;
        int kind;
        const char *a, *b;
        double area;
    } cases[] = {
        {"constant 5", 1, "5", "0", 50},
        {"linear 2 to 6", 2, "2", "6", 40},
        {"cubic blend 2 to 6", 3, "2", "6", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_lawext_data_t d = record(law(c.kind, c.a, c.b));
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
        ASSERT_NE(NULL_TAG, f);
        EXPECT_NEAR(c.area, area_of(f), 1e-6);
    }
    // Turned by 90 degrees about the line's tangent (+X): along -Y; the
    // same area.
    ZY_MODL_lawext_data_t d = record(law(1, "5"));
    d.angle_law = law(1, "90");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    EXPECT_NEAR(50, area_of(f), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(f), box));
    EXPECT_NEAR(-5, box[1], 1e-6);
    EXPECT_NEAR(0, box[5], 1e-6);
}

TEST_F(ModlLawextTest, ReferenceFacesGiveTheDirection) {
    // The top edge of a block's front face, extended along that face's
    // normal (-Y): a 10 by 4 sheet.
    const zy_tag_t blk = block("10", "10", "10");
    zy_tag_t front = NULL_TAG;
    for (zy_tag_t face : faces(body_of(blk))) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(face, box));
        if (box[1] < 1e-6 && box[4] < 1e-6) front = face;
    }
    ASSERT_NE(NULL_TAG, front);
    ZY_MODL_lawext_data_t d = record(law(1, "4"));
    d.type = 0;
    d.direction = NULL_TAG;
    base_ = segment(0, 0, 10, 10, 0, 10);
    d.curves = strings({{base_}});
    d.num_ref_faces = 1;
    d.ref_faces = &front;
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    EXPECT_NEAR(40, area_of(f), 1e-6);
    double box[6];
    ASSERT_EQ(0, ZY_MODL_ask_bounding_box(body_of(f), box));
    EXPECT_NEAR(-4, box[1], 1e-6);

    // The inquiries: the faces one by one, or the collector.
    ZY_MODL_lawext_data_t a, a1;
    std::memset(&a, 0, sizeof a);
    std::memset(&a1, 0, sizeof a1);
    const long blocks = HOST_TEST_live_blocks();
    const long laws = HOST_TEST_live_laws();
    ASSERT_EQ(0, ZY_MODL_ask_law_extension(f, &a));
    ASSERT_EQ(0, ZY_MODL_ask_law_extension1(f, &a1));
    EXPECT_EQ(0, a.type);
    ASSERT_EQ(1, a.num_ref_faces);
    EXPECT_EQ(front, a.ref_faces[0]);
    ASSERT_EQ(1, a1.num_ref_faces);
    int type = 0, subtype = 0;
    EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(a1.ref_faces[0], &type, &subtype));
    EXPECT_EQ(113, type);
    EXPECT_EQ(NULL_TAG, a.direction);
    const zy_tag_t made = a1.ref_faces[0];
    EXPECT_EQ(0, ZY_MODL_free_law_extension(&a, true));
    EXPECT_EQ(0, ZY_MODL_free_law_extension(&a1, true));
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
    EXPECT_EQ(laws, HOST_TEST_live_laws());

    // An edit to other faces makes a new collector; the one it replaces
    // goes with the update.
    ZY_MODL_lawext_data_t e = record(law(1, "4"));
    e.type = 0;
    e.direction = NULL_TAG;
    e.curves = strings({{base_}});
    std::vector<zy_tag_t> two;
    for (zy_tag_t face : faces(body_of(blk))) {
        double fb[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(face, fb));
        if (fb[1] < 1e-6 && fb[4] < 1e-6) two.push_back(face);
    }
    e.num_ref_faces = static_cast<int>(two.size());
    e.ref_faces = two.data();
    ASSERT_EQ(0, ZY_MODL_edit_law_extension(&e, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(nullptr, TAG_ask_pointer_of_tag(made));
    EXPECT_NEAR(40, area_of(f), 1e-6);
}

TEST_F(ModlLawextTest, RecordChecksInOrder) {
    ZY_MODL_lawext_data_t good = record(law(1, "5"));
    const zy_tag_t gap = segment(20, 0, 0, 30, 0, 0);
    const zy_tag_t point_like = NULL_TAG;
    ZY_MODL_law_object_p_t freed = law(1, "1");
    ZY_MODL_free_law(freed);
    laws_.pop_back();
    string_list* empty_curves = strings({});
    struct Case {
        const char* name;
        void (*change)(ZY_MODL_lawext_data_t*, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t, string_list*);
        int want;
    } cases[] = {
        {"null curves", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                           string_list*) { d->curves = nullptr; }, 875242},
        {"no string", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                         string_list* e) { d->curves = e; }, 875242},
        {"type 2", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                      string_list*) { d->type = 2; }, 875072},
        {"faces missing", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                             string_list*) { d->type = 0; }, 875245},
        {"direction missing", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                                 string_list*) { d->direction = NULL_TAG; }, 875126},
        {"null spine", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                          string_list*) { d->spine = nullptr; }, 875091},
        {"null law", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                        string_list*) { d->angle_law = nullptr; }, 875211},
        {"stale law", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t f,
                         string_list*) { d->length_law = f; }, 875211},
        {"zero tolerance", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t, ZY_MODL_law_object_p_t,
                              string_list*) { d->distance_tolerance = 0; }, 875036},
        {"negative angle tolerance", [](ZY_MODL_lawext_data_t* d, ModlLawextTest*, zy_tag_t,
                                        ZY_MODL_law_object_p_t, string_list*) { d->angle_tolerance = -1; }, 875036},
        {"curves with a gap", [](ZY_MODL_lawext_data_t* d, ModlLawextTest* t, zy_tag_t g, ZY_MODL_law_object_p_t,
                                 string_list*) { d->curves = t->strings({{t->base_, g}}); }, 875094},
        {"a curve that is none", [](ZY_MODL_lawext_data_t* d, ModlLawextTest* t, zy_tag_t, ZY_MODL_law_object_p_t,
                                    string_list*) { d->curves = t->strings({{NULL_TAG}}); }, 875098},
        {"a curve twice", [](ZY_MODL_lawext_data_t* d, ModlLawextTest* t, zy_tag_t, ZY_MODL_law_object_p_t,
                             string_list*) { d->curves = t->strings({{t->base_}, {t->base_}}); }, 875105},
        {"spine with a gap", [](ZY_MODL_lawext_data_t* d, ModlLawextTest* t, zy_tag_t g, ZY_MODL_law_object_p_t,
                                string_list*) { d->spine = t->strings({{t->base_, g}}); }, 875088},
    };
    (void)point_like;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_lawext_data_t d = good;
        c.change(&d, this, gap, freed, empty_curves);
        zy_tag_t f = 7;
        EXPECT_EQ(c.want, ZY_MODL_create_law_extension(&d, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(875179, ZY_MODL_create_law_extension(nullptr, &f));
    EXPECT_EQ(1105005, ZY_MODL_create_law_extension(&good, nullptr));
}

TEST_F(ModlLawextTest, GeometryThatGivesNoSheetIsRefused) {
    ZY_MODL_lawext_data_t good = record(law(1, "5"));
    // A direction along the line itself.
    ZY_MODL_lawext_data_t d = good;
    d.direction = direction(3, 0, 0);
    zy_tag_t f = NULL_TAG;
    EXPECT_EQ(690009, ZY_MODL_create_law_extension(&d, &f));
    // Planar curves with the direction in their plane.
    const zy_tag_t corner[2] = {segment(0, 0, 0, 10, 0, 0), segment(10, 0, 0, 10, 10, 0)};
    d = good;
    d.curves = strings({{corner[0], corner[1]}});
    d.direction = direction(1, 1, 0);
    EXPECT_EQ(690009, ZY_MODL_create_law_extension(&d, &f));
    // The same curves with the direction out of their plane make a sheet.
    d.direction = direction(0, 0, 2);
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    EXPECT_NEAR(100, area_of(f), 1e-6);
    // A face farther from the curves than the tolerance is not accepted.
    const zy_tag_t blk = block("10", "10", "10", 0, 0, 20);
    zy_tag_t any = faces(body_of(blk))[0];
    d = good;
    d.type = 0;
    d.direction = NULL_TAG;
    d.num_ref_faces = 1;
    d.ref_faces = &any;
    EXPECT_EQ(690009, ZY_MODL_create_law_extension(&d, &f));
    // A spine with a kink beyond the angle tolerance.
    d = good;
    d.spine = strings({{corner[0], corner[1]}});
    EXPECT_EQ(670952, ZY_MODL_create_law_extension(&d, &f));
    // A law with a spine of its own while the record has none.
    ZY_MODL_law_record_t r;
    std::memset(&r, 0, sizeof r);
    r.law_kind = 1;
    r.start_expression = const_cast<char*>("2");
    r.spine = *strings({{base_}});
    ZY_MODL_law_object_p_t spined = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_law(r, &spined));
    laws_.push_back(spined);
    d = good;
    d.length_law = spined;
    EXPECT_EQ(875090, ZY_MODL_create_law_extension(&d, &f));
    // The same spine in the record: accepted.
    d.spine = strings({{base_}});
    EXPECT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    EXPECT_NEAR(20, area_of(f), 1e-6);
}

TEST_F(ModlLawextTest, EditReplacesEverythingOrNothing) {
    ZY_MODL_lawext_data_t d = record(law(1, "5"));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    ZY_MODL_lawext_data_t e = d;
    e.length_law = law(2, "2", "6");
    e.distance_tolerance = 0.02;
    e.option_1 = 11;
    ASSERT_EQ(0, ZY_MODL_edit_law_extension(&e, f));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(40, area_of(f), 1e-6);
    ZY_MODL_lawext_data_t a;
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_law_extension(f, &a));
    EXPECT_EQ(1, a.type);
    EXPECT_EQ(d.direction, a.direction);
    EXPECT_NEAR(0.02, a.distance_tolerance, 1e-12);
    EXPECT_EQ(0.5, a.angle_tolerance);
    EXPECT_EQ(11, a.option_1);
    EXPECT_EQ(7, a.option_2);
    ASSERT_EQ(1, a.curves->count);
    EXPECT_EQ(base_, a.curves->objects[0]);
    EXPECT_EQ(0, a.spine->count);
    double v = 0;
    ASSERT_EQ(0, HOST_TEST_evaluate_law(a.length_law, 0.5, &v));
    EXPECT_EQ(4, v);
    // Freeing without the laws keeps them usable.
    ZY_MODL_law_object_p_t kept = a.length_law, kept2 = a.angle_law;
    ASSERT_EQ(0, ZY_MODL_free_law_extension(&a, false));
    EXPECT_EQ(nullptr, a.curves);
    EXPECT_EQ(0, HOST_TEST_evaluate_law(kept, 1.0, &v));
    EXPECT_EQ(6, v);
    ZY_MODL_free_law(kept);
    ZY_MODL_free_law(kept2);

    // An edit whose tolerance expression cannot be edited (the expression
    // refuses: an injected fault) leaves the feature as it was.
    const long laws = HOST_TEST_live_laws();
    ZY_MODL_lawext_data_t bad = d;
    bad.distance_tolerance = 0.03;
    bad.curves = strings({{segment(0, 0, 0, 0, 10, 0)}});
    HOST_TEST_fail_service("EXP_edit_exp", 1050009, 1);
    EXPECT_EQ(1050009, ZY_MODL_edit_law_extension(&bad, f));
    HOST_TEST_clear_faults();
    {
        std::memset(&a, 0, sizeof a);
        ASSERT_EQ(0, ZY_MODL_ask_law_extension(f, &a));
        EXPECT_EQ(base_, a.curves->objects[0]);
        EXPECT_NEAR(0.02, a.distance_tolerance, 1e-12);
        ASSERT_EQ(0, ZY_MODL_free_law_extension(&a, true));
    }
    EXPECT_EQ(laws, HOST_TEST_live_laws());
}

TEST_F(ModlLawextTest, InquiriesRefuseOtherFeaturesAndUnloadedTags) {
    const zy_tag_t blk = block("1", "1", "1");
    ZY_MODL_lawext_data_t a;
    std::memset(&a, 0, sizeof a);
    EXPECT_EQ(875004, ZY_MODL_ask_law_extension(blk, &a));
    EXPECT_EQ(875004, ZY_MODL_ask_law_extension1(blk, &a));
    EXPECT_EQ(670079, ZY_MODL_ask_law_extension(NULL_TAG, &a));
    EXPECT_EQ(670079, ZY_MODL_ask_law_extension1(0x7fffff, &a));
    ZY_MODL_lawext_data_t d = record(law(1, "5"));
    EXPECT_EQ(875004, ZY_MODL_edit_law_extension(&d, blk));
    EXPECT_EQ(670079, ZY_MODL_edit_law_extension(&d, NULL_TAG));
    EXPECT_EQ(875179, ZY_MODL_free_law_extension(nullptr, true));
    EXPECT_EQ(nullptr, a.curves);
}

TEST_F(ModlLawextTest, AnEditedSectionCurveBuildsTheSheetAgain) {
    ZY_MODL_lawext_data_t d = record(law(1, "5"));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    ZY_CURVE_line_t longer = {{0, 0, 0}, {16, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(base_, &longer));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(80, area_of(f), 1e-6);
}

TEST_F(ModlLawextTest, SmartDirectionsFromNumbers) {
    double z[3] = {0, 0, 4}, zero[3] = {0, 0, 0}, back[3] = {0, 0, 0};
    zy_tag_t dirr = 5;
    const zy_tag_t line = segment(0, 0, 0, 1, 0, 0);
    EXPECT_EQ(1105004, ZY_SO_create_dirr_doubles(NULL_TAG, 1, z, &dirr));
    EXPECT_EQ(1105004, ZY_SO_create_dirr_doubles(line, 1, z, &dirr));
    EXPECT_EQ(1105006, ZY_SO_create_dirr_doubles(part_, 1, nullptr, &dirr));
    EXPECT_EQ(1105007, ZY_SO_create_dirr_doubles(part_, 1, z, nullptr));
    EXPECT_NE(0, ZY_SO_create_dirr_doubles(part_, 1, zero, &dirr));
    EXPECT_EQ(NULL_TAG, dirr);
    ASSERT_EQ(0, ZY_SO_create_dirr_doubles(part_, 1, z, &dirr));
    ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(dirr, back));
    EXPECT_NEAR(1, back[2], 1e-12);
}

TEST_F(ModlLawextTest, SavedAndReopenedItKeepsItsLawsAndSheet) {
    ZY_MODL_lawext_data_t d = record(law(2, "2", "6"));
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_law_extension(&d, &f));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t found = NULL_TAG;
    for (zy_tag_t t : objects_of_type(205)) {
        char* type = nullptr;
        ASSERT_EQ(0, ZY_MODL_ask_feat_type(t, &type));
        if (std::string(type) == "LAW_EXTENSION") found = t;
        ZY_free(type);
    }
    ASSERT_NE(NULL_TAG, found);
    EXPECT_NEAR(40, area_of(found), 1e-6);
    ZY_MODL_lawext_data_t a;
    std::memset(&a, 0, sizeof a);
    ASSERT_EQ(0, ZY_MODL_ask_law_extension(found, &a));
    EXPECT_EQ(1, a.type);
    EXPECT_NE(NULL_TAG, a.direction);
    ASSERT_EQ(1, a.curves->count);
    double v = 0;
    ASSERT_EQ(0, HOST_TEST_evaluate_law(a.length_law, 0.25, &v));
    EXPECT_EQ(3, v);
    ASSERT_EQ(0, ZY_MODL_free_law_extension(&a, true));
    // It builds again from what was stored.
    ZY_MODL_lawext_data_t e = d;
    ASSERT_EQ(0, ZY_MODL_ask_law_extension(found, &e));
    ZY_MODL_free_law(e.length_law);
    e.length_law = law(1, "3");
    ASSERT_EQ(0, ZY_MODL_edit_law_extension(&e, found));
    ZY_MODL_free_law(e.angle_law);
    ASSERT_EQ(0, ZY_MODL_free_law_extension(&e, false));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(30, area_of(found), 1e-6);
}

}  // namespace zyt_modl_lawext_test
