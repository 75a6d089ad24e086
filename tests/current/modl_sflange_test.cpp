// Silhouette flanges: a sphere's silhouette along -Z is its equator, so a
// flat flange of length L has area pi((R + L)^2 - R^2) and one along the
// view direction 2 pi R L; the pipe's values; the checks in their order;
// ask, edit with update, free; save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/special1_silhouette.h"
#include "host/topo/topo.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_law.h"
#include "zy_modl_sflange.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"

namespace zyt_modl_sflange_test {

constexpr double kRadius = 5;

class SflangeTest : public FeaturePartTest {
public:
    void TearDown() override {
        for (ZY_MODL_law_object_p_t l : laws_) ZY_MODL_free_law(l);
        for (ZY_MODL_silhouette_flange_data_t* r : records_) {
            ZY_MODL_free_silhouette_flange(r);
            ZY_free(r->curve);
            delete r;
        }
        FeaturePartTest::TearDown();
    }

protected:
    zy_tag_t sphere_face() {
        double c[3] = {0, 0, 0};
        std::string d = std::to_string(2 * kRadius);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_sphere(ZY_SIGN_NONE, NULL_TAG, c, const_cast<char*>(d.c_str()), &f));
        const std::vector<zy_tag_t> fs = faces(body_of(f));
        EXPECT_EQ(1u, fs.size());
        return fs.empty() ? NULL_TAG : fs[0];
    }
    zy_tag_t segment(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    ZY_MODL_law_object_p_t law(const char* value) {
        ZY_MODL_law_record_t r;
        std::memset(&r, 0, sizeof r);
        r.law_kind = 1;
        r.start_expression = const_cast<char*>(value);
        r.end_expression = const_cast<char*>("0");
        ZY_MODL_law_object_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_create_law(r, &l));
        laws_.push_back(l);
        return l;
    }
    zy_tag_t direction(double x, double y, double z) {
        const double o[3] = {0, 0, 0}, v[3] = {x, y, z};
        return DIRR_create_doubles(part_, SO_update_within_modeling, o, v);
    }
    // A record from init, its curve header given the strings.
    ZY_MODL_silhouette_flange_data_t* record(std::vector<std::vector<zy_tag_t>> strings) {
        auto* r = new ZY_MODL_silhouette_flange_data_t;
        std::memset(r, 0, sizeof *r);
        EXPECT_EQ(0, ZY_MODL_init_silhouette_flange_data(r));
        records_.push_back(r);
        if (!strings.empty()) {
            int total = 0;
            for (const auto& s : strings) total += int(s.size());
            ZY_MODL_create_string_list(int(strings.size()), total, r->curve);
            int at = 0;
            for (size_t i = 0; i < strings.size(); ++i) {
                r->curve->sizes[i] = int(strings[i].size());
                r->curve->directions[i] = 1;
                for (zy_tag_t t : strings[i]) r->curve->objects[at++] = t;
            }
        }
        return r;
    }
    // A flat flange of `length` around the sphere, its pipe made.
    ZY_MODL_silhouette_flange_data_t* sphere_record(const char* length, zy_tag_t* face_out = nullptr) {
        ZY_MODL_silhouette_flange_data_t* r = record({{segment(0, 0, 10, 0)}});
        face_ = sphere_face();
        if (face_out) *face_out = face_;
        r->faces = &face_;
        r->num_faces = 1;
        r->law_1 = law(length);
        r->law_2 = law("0");
        zy_tag_t out = 99;
        EXPECT_EQ(0, ZY_MODL_create_silhouette_flange_pipe(r, &out));
        EXPECT_EQ(NULL_TAG, out);
        return r;
    }
    // The record gives its faces back to the test before a free.
    void release_faces(ZY_MODL_silhouette_flange_data_t* r) {
        r->faces = nullptr;
        r->num_faces = 0;
    }
    double area_of(zy_tag_t feature) { return HOST_TEST_body_area(body_of(feature)); }

    std::vector<ZY_MODL_law_object_p_t> laws_;
    std::vector<ZY_MODL_silhouette_flange_data_t*> records_;
    zy_tag_t face_ = NULL_TAG;
};

TEST_F(SflangeTest, InitSetsTheDefaults) {
    ZY_MODL_silhouette_flange_data_t* r = record({});
    EXPECT_EQ(0, r->type);
    EXPECT_EQ(0, r->curve->count);
    EXPECT_DOUBLE_EQ(0.25, r->value_1);
    EXPECT_DOUBLE_EQ(0.0, r->value_2);
    EXPECT_GT(r->distance_tolerance, 0);
    EXPECT_GT(r->angle_tolerance, 0);
    EXPECT_EQ(nullptr, r->law_1);
    EXPECT_EQ(0, ZY_MODL_init_silhouette_flange_data(nullptr));
}

TEST_F(SflangeTest, ThePipeWritesItsCurveDirectionAndValues) {
    ZY_MODL_silhouette_flange_data_t* r = sphere_record("2");
    ASSERT_NE(NULL_TAG, r->pipe_curve);
    EXPECT_NEAR(0, r->pipe_direction[0], 1e-12);
    EXPECT_NEAR(-1, r->pipe_direction[2], 1e-12);
    EXPECT_NEAR(0.25, r->pipe_values[0], 1e-12);
    EXPECT_NEAR(10, r->pipe_values[1], 1e-9);
    EXPECT_NEAR(2 * M_PI * 0.25 * 10, r->pipe_values[2], 1e-6);
    // Free deletes the pipe curve and leaves the record reusable.
    const zy_tag_t curve = r->pipe_curve;
    release_faces(r);
    ZY_MODL_free_silhouette_flange(r);
    EXPECT_EQ(NULL_TAG, r->pipe_curve);
    EXPECT_EQ(1, HOST_TEST_delete_object(curve));
    EXPECT_EQ(0, r->curve->count);
}

TEST_F(SflangeTest, FlangeAreasAroundASphere) {
    struct Case {
        const char* name;
        int mode;
        const char* length;
        const char* angle;
        double area;
    } cases[] = {
        // Flat: an annulus around the equator.
        {"mode 0, flat 2", 0, "2", "0", M_PI * (49 - 25)},
        {"mode 0, flat 1", 0, "1", "0", M_PI * (36 - 25)},
        {"mode 1, flat 2", 1, "2", "0", M_PI * (49 - 25)},
        // Along and against the view direction, or turned by 90 degrees:
        // a cylinder of height L.
        {"mode 2, 2 along", 2, "2", "0", 2 * M_PI * kRadius * 2},
        {"mode 3, 2 against", 3, "2", "0", 2 * M_PI * kRadius * 2},
        {"mode 0 turned 90", 0, "2", "90", 2 * M_PI * kRadius * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_silhouette_flange_data_t* r = sphere_record(c.length);
        r->mode = c.mode;
        r->law_2 = law(c.angle);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_silhouette_flange(r, &f));
        ASSERT_NE(NULL_TAG, f);
        EXPECT_NEAR(c.area, area_of(f), 1e-4 * c.area);
        release_faces(r);
    }
}

TEST_F(SflangeTest, ChecksInTheirOrder) {
    const zy_tag_t line = segment(0, 0, 10, 0);
    const zy_tag_t other = segment(10, 0, 10, 10);  // a corner: not tangent-continuous
    ZY_MODL_silhouette_flange_data_t* good = sphere_record("2");
    zy_tag_t sphere = face_;
    const zy_tag_t blk = block("10", "10", "10", 20, 0, 0);
    std::vector<zy_tag_t> block_faces = faces(body_of(blk));
    ASSERT_EQ(6u, block_faces.size());
    const size_t features = FEAT_ask_features(part_).size();
    zy_tag_t f = 77;
    EXPECT_EQ(875179, ZY_MODL_create_silhouette_flange(nullptr, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(875242, ZY_MODL_create_silhouette_flange(record({}), &f));
    EXPECT_EQ(875245, ZY_MODL_create_silhouette_flange(record({{line}}), &f));

    struct Case {
        const char* name;
        void (*change)(ZY_MODL_silhouette_flange_data_t*, zy_tag_t);
        int code;
    } cases[] = {
        {"a face that is no face", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t l) { r->faces[0] = l; }, 875245},
        {"faces null with a count", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->faces = nullptr; }, 875245},
        {"a base flange of no object", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->base_flange = 0x7ffffff0; }, 875233},
        {"a base flange that is no flange", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t l) { r->base_flange = l; }, 875179},
        {"mode 4", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->mode = 4; }, 875072},
        {"type 3", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->type = 3; }, 875179},
        {"type 2, mode 0", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->type = 2; }, 875126},
        {"type 2, no direction", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->type = 2; r->mode = 1; }, 875126},
        {"a direction that is none", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t l) { r->direction = l; }, 875126},
        {"angle tolerance 0", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->angle_tolerance = 0; }, 875036},
        {"distance tolerance NaN", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->distance_tolerance = NAN; }, 875036},
        {"no length law", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->law_1 = nullptr; }, 875211},
        {"a freed angle law", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) {
             r->law_2 = reinterpret_cast<ZY_MODL_law_object_p_t>(r);
         }, 875211},
        {"no pipe curve", [](ZY_MODL_silhouette_flange_data_t* r, zy_tag_t) { r->pipe_curve = 0; }, 875179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZY_MODL_silhouette_flange_data_t r = *good;
        zy_tag_t face = sphere;
        r.faces = &face;
        c.change(&r, line);
        f = 77;
        EXPECT_EQ(c.code, ZY_MODL_create_silhouette_flange(&r, &f));
        EXPECT_EQ(NULL_TAG, f);
    }
    // Two faces of a block meet at a sharp edge.
    {
        ZY_MODL_silhouette_flange_data_t r = *good;
        r.faces = block_faces.data();
        r.num_faces = 2;
        bool adjacent = false;
        for (size_t j = 1; j < block_faces.size() && !adjacent; ++j) {
            r.faces[1] = block_faces[j];
            adjacent = ZY_MODL_create_silhouette_flange(&r, &f) == 670952;
        }
        EXPECT_TRUE(adjacent);
    }
    // A string of two curves at a corner still passes the string check;
    // the face and law checks run for it.
    {
        ZY_MODL_silhouette_flange_data_t* two = record({{line}, {other}});
        two->faces = &sphere;
        two->num_faces = 1;
        two->pipe_curve = good->pipe_curve;
        EXPECT_EQ(875211, ZY_MODL_create_silhouette_flange(two, &f));
        two->pipe_curve = 0;
        release_faces(two);
    }
    EXPECT_EQ(features, FEAT_ask_features(part_).size());
    release_faces(good);
}

TEST_F(SflangeTest, AskEditAndUpdate) {
    ZY_MODL_silhouette_flange_data_t* r = sphere_record("2");
    r->option = 5;
    r->settings[2] = 7;
    r->flags[3] = true;
    r->value_2 = 1.5;
    r->extra_law = law("3");
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_silhouette_flange(r, &f));
    EXPECT_NEAR(M_PI * 24, area_of(f), 1e-4 * M_PI * 24);

    ZY_MODL_silhouette_flange_data_t got;
    std::memset(&got, 0, sizeof got);
    ASSERT_EQ(0, ZY_MODL_ask_silhouette_flange(f, &got));
    EXPECT_EQ(0, got.type);
    EXPECT_EQ(5, got.option);
    EXPECT_EQ(7, got.settings[2]);
    EXPECT_TRUE(got.flags[3]);
    EXPECT_FALSE(got.flags[0]);
    ASSERT_EQ(1, got.num_faces);
    EXPECT_EQ(face_, got.faces[0]);
    EXPECT_EQ(1, got.curve->count);
    EXPECT_DOUBLE_EQ(0.25, got.value_1);
    EXPECT_DOUBLE_EQ(1.5, got.value_2);
    EXPECT_EQ(NULL_TAG, got.pipe_curve);
    EXPECT_NE(nullptr, got.law_1);
    EXPECT_NE(nullptr, got.extra_law);

    // Edit: a length of 3; the update rebuilds the sheet.
    ZY_MODL_law_object_p_t two = got.law_1;
    got.law_1 = law("3");
    ASSERT_EQ(0, ZY_MODL_edit_silhouette_flange(&got, f));
    got.law_1 = two;
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(M_PI * (64 - 25), area_of(f), 1e-4 * M_PI * 39);
    // A refused edit changes nothing.
    got.mode = 9;
    EXPECT_EQ(875072, ZY_MODL_edit_silhouette_flange(&got, f));
    EXPECT_EQ(670079, ZY_MODL_edit_silhouette_flange(&got, NULL_TAG));
    EXPECT_EQ(670079, ZY_MODL_ask_silhouette_flange(NULL_TAG, &got));
    ZY_MODL_free_silhouette_flange(&got);
    EXPECT_EQ(nullptr, got.faces);
    EXPECT_EQ(nullptr, got.law_1);
    ZY_free(got.curve);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(M_PI * 39, area_of(f), 1e-4 * M_PI * 39);
    release_faces(r);
}

TEST_F(SflangeTest, SaveAndReopenKeepTheFlange) {
    ZY_MODL_silhouette_flange_data_t* r = sphere_record("2");
    r->mode = 2;
    r->direction = direction(0, 0, 1);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_silhouette_flange(r, &f));
    const double area = area_of(f);
    EXPECT_NEAR(2 * M_PI * kRadius * 2, area, 1e-4 * area);
    release_faces(r);
    ZY_MODL_free_silhouette_flange(r);
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (FEAT_record* x : FEAT_ask_features(part_)) {
        ZY_MODL_silhouette_flange_data_t got;
        std::memset(&got, 0, sizeof got);
        if (ZY_MODL_ask_silhouette_flange(CM_ask_eid_of_object(x), &got) == 0) {
            again = CM_ask_eid_of_object(x);
            EXPECT_EQ(2, got.mode);
            EXPECT_NE(NULL_TAG, got.direction);
            ZY_MODL_free_silhouette_flange(&got);
            ZY_free(got.curve);
        }
    }
    ASSERT_NE(NULL_TAG, again);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(area, area_of(again), 1e-6 * area);
}

TEST_F(SflangeTest, SilhouetteLengths) {
    // A sphere along any direction: a great circle, 2 pi R.  A cylinder of
    // diameter 4 and height 6 seen across its axis: its two side lines, 12;
    // along its axis: none on its side.
    double c[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
    char four[] = "4", six[] = "6";
    zy_tag_t cyl = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, c, six, four, axis, &cyl));
    zy_tag_t side = NULL_TAG;
    for (zy_tag_t f : faces(body_of(cyl))) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
        if (type == ZY_MODL_CYLINDRICAL_FACE) side = f;
    }
    ASSERT_NE(NULL_TAG, side);
    const zy_tag_t ball = sphere_face();
    struct Case {
        const char* name;
        zy_tag_t face;
        double direction[3];
        size_t curves;
        double length;
    } cases[] = {
        {"sphere along -Z", ball, {0, 0, -1}, 1, 2 * M_PI * kRadius},
        {"sphere along (1,1,1)", ball, {1, 1, 1}, 1, 2 * M_PI * kRadius},
        {"cylinder across", side, {1, 0, 0}, 2, 12},
        {"cylinder along", side, {0, 0, 1}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TOPO_entity e;
        ASSERT_TRUE(TOPO_ask_face(k.face, &e));
        const std::vector<KN::Curve> curves = KN::silhouette_curves({{e.topology, e.index}}, k.direction);
        EXPECT_EQ(k.curves, curves.size());
        double total = 0;
        for (const KN::Curve& curve : curves) {
            const KN::Range r = KN::ask_range(curve);
            total += KN::length(curve, r.start, r.end);
        }
        EXPECT_NEAR(k.length, total, 1e-6 * (1 + k.length));
    }
}

TEST_F(SflangeTest, ABaseFlangeLendsItsModeAndPipeValues) {
    ZY_MODL_silhouette_flange_data_t* base = sphere_record("2");
    base->mode = 2;
    base->flags[2] = true;
    zy_tag_t first = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_silhouette_flange(base, &first));
    ZY_MODL_silhouette_flange_data_t* r = sphere_record("2");
    r->type = 1;
    r->base_flange = first;
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_silhouette_flange(r, &second));
    // Mode 2 from the base: a cylinder of height 2, not an annulus.
    EXPECT_NEAR(2 * M_PI * kRadius * 2, area_of(second), 1e-3);
    ZY_MODL_silhouette_flange_data_t got;
    std::memset(&got, 0, sizeof got);
    ASSERT_EQ(0, ZY_MODL_ask_silhouette_flange(second, &got));
    EXPECT_EQ(1, got.type);
    EXPECT_EQ(first, got.base_flange);
    EXPECT_EQ(2, got.mode);
    EXPECT_TRUE(got.flags[2]);
    ZY_MODL_free_silhouette_flange(&got);
    ZY_free(got.curve);
    release_faces(base);
    release_faces(r);
}

TEST_F(SflangeTest, ABuildThatFailsLeavesNothing) {
    ZY_MODL_silhouette_flange_data_t* r = sphere_record("2");
    const size_t features = FEAT_ask_features(part_).size();
    zy_tag_t f = 77;
    // Turned beyond 90 degrees.
    r->law_2 = law("120");
    EXPECT_EQ(671255, ZY_MODL_create_silhouette_flange(r, &f));
    EXPECT_EQ(NULL_TAG, f);
    // A block's top face seen along its normal shows no silhouette.
    r->law_2 = law("0");
    zy_tag_t top = NULL_TAG;
    for (zy_tag_t face : faces(body_of(block("10", "10", "10", 20, 0, 0)))) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(face, box));
        if (box[2] > 9.999) top = face;
    }
    ASSERT_NE(NULL_TAG, top);
    const size_t with_block = FEAT_ask_features(part_).size();
    EXPECT_EQ(features + 1, with_block);
    r->faces = &top;
    EXPECT_EQ(875126, ZY_MODL_create_silhouette_flange(r, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(with_block, FEAT_ask_features(part_).size());
    release_faces(r);
}

}  // namespace zyt_modl_sflange_test
