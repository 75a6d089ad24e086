// Test support for feature-based machining: a plate of 100 x 60 x 20 in a
// part set up for manufacturing, holes, bosses and pockets on it, and a
// geometry object that recognises one kind.
#pragma once
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/cam/cam_session.h"
#include "host/sm/sm.h"
#include "zy_fbm.h"
#include "zy_modl.h"
#include "zy_modl_form.h"

class FbmTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        CAM_session_enter();
        SETUP_create(part_, TRX::SETUP::machining);
    }
    void TearDown() override {
        CAM_session_exit();
        FeaturePartTest::TearDown();
    }
    static char* s(const char* t) { return const_cast<char*>(t); }

public:
    // The plate (once) and its top face.
    zy_tag_t plate() {
        if (!plate_) {
            plate_ = block("100", "60", "20");
            body_ = body_of(plate_);
        }
        return plate_;
    }
    zy_tag_t plane_face(double z, double nz) {
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double p[3], d[3], box[6], r, rd;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &rd, &norm) != 0 || type != 22) continue;
            if (d[2] * norm == nz && box[2] > z - 1e-9 && box[5] < z + 1e-9) return f;
        }
        return NULL_TAG;
    }
    zy_tag_t top() { return plane_face(20, 1); }
    // A hole into the plate's top at (x, y): diameter and depth texts, tip
    // angle ("0": flat).
    zy_tag_t hole(double x, double y, const char* diameter, const char* depth, const char* tip = "0") {
        plate();
        double loc[3] = {x, y, 20}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_simple_hole(loc, down, s(diameter), s(depth), s(tip), top(), NULL_TAG, &h));
        return h;
    }
    zy_tag_t counterbore(double x, double y) {
        plate();
        double loc[3] = {x, y, 20}, down[3] = {0, 0, -1};
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_c_bore_hole(loc, down, s("10"), s("30"), s("16"), s("5"), s("0"), top(),
                                                NULL_TAG, &h));
        return h;
    }
    zy_tag_t boss(double x, double y) {
        plate();
        double loc[3] = {x, y, 20}, up[3] = {0, 0, 1};
        zy_tag_t b = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_boss(loc, up, s("12"), s("8"), s("0"), top(), &b));
        return b;
    }
    zy_tag_t pocket(double x, double y) { return rect_pocket(x, y, "30", "20", "5", "0"); }
    // A rectangular pocket into the plate's top at (x, y): length (along X),
    // width, depth and corner radius texts.
    zy_tag_t rect_pocket(double x, double y, const char* length, const char* width, const char* depth,
                         const char* corner) {
        plate();
        double loc[3] = {x, y, 20}, down[3] = {0, 0, -1}, xd[3] = {1, 0, 0};
        char* sizes[3] = {s(length), s(width), s(depth)};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_pocket(loc, down, xd, sizes, s(corner), s("0"), s("0"), top(), &p));
        return p;
    }
    // A rectangular pad on the plate's top at (x, y): length, width, height
    // and corner radius texts.
    zy_tag_t rect_pad(double x, double y, const char* length, const char* width, const char* height,
                      const char* corner) {
        plate();
        double loc[3] = {x, y, 20}, up[3] = {0, 0, 1}, xd[3] = {1, 0, 0};
        char* sizes[3] = {s(length), s(width), s(height)};
        zy_tag_t p = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_rect_pad(loc, up, xd, sizes, s(corner), s("0"), top(), &p));
        return p;
    }
    // A countersunk hole of diameter 10 at (x, y), into the plate's top or
    // up into its bottom face: depth, countersink diameter and angle, tip
    // angle texts.
    zy_tag_t countersink(double x, double y, bool from_top, const char* depth, const char* csink_diameter,
                         const char* csink_angle, const char* tip = "0") {
        plate();
        double loc[3] = {x, y, from_top ? 20.0 : 0.0}, dir[3] = {0, 0, from_top ? -1.0 : 1.0};
        const zy_tag_t face = from_top ? top() : plane_face(0, -1);
        zy_tag_t h = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_c_sunk_hole(loc, dir, s("10"), s(depth), s(csink_diameter), s(csink_angle),
                                                s(tip), face, NULL_TAG, &h));
        return h;
    }

    // A geometry object recognising `kind`.
    zy_tag_t geometry(const char* kind) {
        zy_tag_t g = NULL_TAG;
        EXPECT_EQ(0, ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &g));
        EXPECT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, kind));
        return g;
    }
    std::vector<ZY_FBM_GEOM_feature_p_t> features(zy_tag_t g) {
        int n = -1;
        ZY_FBM_GEOM_feature_p_t* list = nullptr;
        EXPECT_EQ(0, ZY_FBM_GEOM_ask_features(g, &n, &list));
        std::vector<ZY_FBM_GEOM_feature_p_t> out(list, list + (n > 0 ? n : 0));
        ZY_free(list);
        return out;
    }
    double crit(zy_tag_t g, ZY_FBM_GEOM_feature_p_t f, const char* name) {
        double v = -1;
        EXPECT_EQ(0, ZY_FBM_GEOM_ask_double_of_criteria(g, f, name, &v)) << name;
        return v;
    }

    zy_tag_t plate_ = NULL_TAG, body_ = NULL_TAG;
};
