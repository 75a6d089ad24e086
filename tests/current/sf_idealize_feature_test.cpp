// Idealise and defeature features: small holes removed from a body of the
// idealized part, regions, edits, failing edges, the checks made before
// anything is built, the defeature's face container by rule type, and the
// promotion of an occurrence body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/ideal/ideal_feature.h"
#include "host/part/part.h"
#include "host/so/collector.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_modl_list.h"
#include "zy_modl_sc.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_undo.h"

namespace zyt_sf_idealize_feature_test {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBlock = 40.0 * 20.0 * 10.0;
const double kSmallHole = kPi * 3 * 3 * 10;
const double kLargeHole = kPi * 6 * 6 * 10;

// A FEM part of a master block (with one hole of 6) whose idealized part
// holds its own block of 40 x 20 x 10 with through holes of 6 and 12 mm.
class SfIdealizeTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("master.prt").c_str(), ZY_PART_METRIC, &master_));
        master_body_ = block_with_holes({6});
        ASSERT_EQ(0, ZY_SF_create_fem(path("p").c_str(), master_, path("p_i").c_str(), 1, 0, nullptr, "", "", 0,
                                      nullptr, &fem_));
        unsigned char ideal = 0;
        ideal_ = ZY_SF_fem_ask_cad_part(fem_, &ideal);
        ASSERT_TRUE(ideal);
        ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
        body_ = block_with_holes({6, 12});
        ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
        blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
        PartDirTest::TearDown();
    }
    zy_tag_t block_with_holes(const std::vector<double>& diameters) {
        double corner[3] = {0, 0, 0}, up[3] = {0, 0, 1};
        char* edges[3] = {const_cast<char*>("40"), const_cast<char*>("20"), const_cast<char*>("10")};
        zy_tag_t feat = NULL_TAG, body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &feat));
        EXPECT_EQ(0, ZY_MODL_ask_feat_body(feat, &body));
        double x = 10;
        for (double d : diameters) {
            double centre[3] = {x, 10, -1};
            std::string dia = std::to_string(d);
            EXPECT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, centre, const_cast<char*>("12"), &dia[0], up,
                                                 &feat));
            x += 18;
        }
        return body;
    }
    // The cylindrical face of the hole of this diameter.
    zy_tag_t hole(zy_tag_t body, double diameter) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &dir) == 0 && std::fabs(2 * r - diameter) < 1e-9 &&
                box[5] - box[2] > 9)
                return f;
        }
        return NULL_TAG;
    }
    zy_tag_t top(zy_tag_t body) {
        for (zy_tag_t f : faces(body)) {
            int type = 0, dir = 0;
            double p[3], d[3], box[6], r = 0, r2 = 0;
            if (ZY_MODL_ask_face_data(f, &type, p, d, box, &r, &r2, &dir) == 0 && box[2] == 10 && box[5] == 10) return f;
        }
        return NULL_TAG;
    }
    double volume(zy_tag_t body) {
        double props[47] = {}, stats[13] = {}, acc[11] = {0.99};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
        return props[1];
    }
    zy_tag_t exp(const char* text) {
        zy_tag_t e = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_exp_tag(text, &e));
        return e;
    }
    // A defeature of the region of the small hole's face with the value
    // 2.5 (rule 15); NULL_TAG when it fails.
    zy_tag_t small_hole_defeature(zy_tag_t small) {
        zy_tag_t region_faces[1] = {small};
        ZY_SF_defeature_parms_t* d = nullptr;
        EXPECT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, small, 1, region_faces, exp("2.5"), &d));
        zy_tag_t feature = NULL_TAG;
        EXPECT_EQ(0, ZY_SF_create_defeature_body(d, &feature, nullptr, nullptr));
        ZY_SF_free_defeature_parms(d);
        ZY_free(d);
        return feature;
    }
    // The idealise features of the bodies of a part.
    std::vector<zy_tag_t> idealize_features_of(zy_tag_t part) {
        std::vector<zy_tag_t> out;
        for (zy_tag_t o = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 70, &o) == 0 && o != NULL_TAG;) {
            zy_list_p_t l = nullptr;
            if (ZY_MODL_ask_body_feats(o, &l) != 0) continue;
            int n = 0;
            ZY_MODL_ask_list_count(l, &n);
            for (int i = 0; i < n; ++i) {
                zy_tag_t t = NULL_TAG;
                ZY_MODL_ask_list_item(l, i, &t);
                if (IDEALIZE_ask_feature(t)) out.push_back(t);
            }
            ZY_MODL_delete_list(&l);
        }
        return out;
    }
    // Parameters with a hole diameter (and faces kept and removed).
    void* parms(const char* diameter, std::vector<zy_tag_t> kept = {}, std::vector<zy_tag_t> removed = {}) {
        void* p = nullptr;
        EXPECT_EQ(0, ZY_SF_alloc_idealize_parms(&p));
        if (diameter) { EXPECT_EQ(0, ZY_SF_set_idealize_parm_exp(p, 0, exp(diameter))); }
        EXPECT_EQ(0, ZY_SF_set_idealize_parm_faces(p, 0, static_cast<int>(kept.size()), kept.data()));
        EXPECT_EQ(0, ZY_SF_set_idealize_parm_faces(p, 1, static_cast<int>(removed.size()), removed.data()));
        return p;
    }
    zy_tag_t master_ = NULL_TAG, master_body_ = NULL_TAG, fem_ = NULL_TAG, ideal_ = NULL_TAG, body_ = NULL_TAG;
    long blocks_ = 0;
};

TEST_F(SfIdealizeTest, HolesAtOrBelowTheDiameterGoTheLargerStays) {
    ASSERT_EQ(8u, faces(body_).size());
    const double before = volume(body_);
    EXPECT_NEAR(kBlock - kSmallHole - kLargeHole, before, 1e-6);
    const zy_tag_t large = hole(body_, 12);
    void* p = parms("10");
    zy_tag_t feature = NULL_TAG, *edges = reinterpret_cast<zy_tag_t*>(1);
    int failing = -1;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, &failing, &edges));
    EXPECT_NE(NULL_TAG, feature);
    EXPECT_EQ(0, failing);
    EXPECT_EQ(nullptr, edges);
    EXPECT_EQ(7u, faces(body_).size());
    EXPECT_NEAR(before + kSmallHole, volume(body_), 1e-6);
    EXPECT_EQ(NULL_TAG, hole(body_, 6));
    EXPECT_EQ(large, hole(body_, 12));  // the kept hole keeps its face
    EXPECT_EQ(fem_, ZY_PART_ask_display_part());
    // Asked back: a body idealise with the same expression.
    unsigned char is_region = 1;
    void *data = nullptr, *asked = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parms(feature, &is_region, &data, &asked));
    EXPECT_EQ(0, is_region);
    zy_tag_t e = NULL_TAG, seed = 1, region_exp = 1;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 0, &e));
    zy_tag_t given = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(p, 0, &given));
    EXPECT_EQ(given, e);
    int n = -1;
    zy_tag_t* f = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_region(data, &seed, &n, &f, &region_exp));
    EXPECT_EQ(NULL_TAG, seed);
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, ZY_SF_free_idealize_region(data));
    EXPECT_EQ(0, ZY_SF_free_idealize_parms(asked));
    EXPECT_EQ(0, ZY_SF_free_idealize_parms(p));
}

TEST_F(SfIdealizeTest, AllOutsNullStillCreates) {
    void* p = parms("13");
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, nullptr, nullptr, nullptr));
    EXPECT_EQ(6u, faces(body_).size());
    EXPECT_NEAR(kBlock, volume(body_), 1e-6);
    ZY_SF_free_idealize_parms(p);
}

TEST_F(SfIdealizeTest, KeptFacesStay) {
    void* p = parms("13", {hole(body_, 6)});
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, nullptr, nullptr, nullptr));
    EXPECT_EQ(7u, faces(body_).size());
    EXPECT_NE(NULL_TAG, hole(body_, 6));
    EXPECT_NEAR(kBlock - kSmallHole, volume(body_), 1e-6);
    ZY_SF_free_idealize_parms(p);
}

TEST_F(SfIdealizeTest, ARegionLooksOnlyAtItsFaces) {
    // Both holes are below 20, but the region holds only the larger.
    void* region = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_idealize_region(hole(body_, 12), 0, nullptr, NULL_TAG, &region));
    void* p = parms("20");
    zy_tag_t feature = NULL_TAG;
    int failing = -1;
    ASSERT_EQ(0, ZY_SF_create_idealize_region(region, p, &feature, &failing, nullptr));
    EXPECT_EQ(0, failing);
    EXPECT_EQ(7u, faces(body_).size());
    EXPECT_NE(NULL_TAG, hole(body_, 6));
    EXPECT_NEAR(kBlock - kSmallHole, volume(body_), 1e-6);
    unsigned char is_region = 0;
    void *data = nullptr, *asked = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parms(feature, &is_region, &data, &asked));
    EXPECT_EQ(1, is_region);
    ZY_SF_free_idealize_region(data);
    ZY_SF_free_idealize_parms(asked);
    ZY_SF_free_idealize_parms(p);
    ZY_SF_free_idealize_region(region);
}

TEST_F(SfIdealizeTest, EditBuildsAgainAndARefusalLeavesTheFeature) {
    void* p = parms("10");
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, nullptr, nullptr));
    void* wider = parms("13");
    int failing = -1;
    ASSERT_EQ(0, ZY_SF_edit_idealize_parms(feature, wider, &failing, nullptr));
    EXPECT_EQ(0, failing);
    EXPECT_EQ(6u, faces(body_).size());
    EXPECT_NEAR(kBlock, volume(body_), 1e-6);
    void* negative = parms("-1");
    EXPECT_EQ(1542520, ZY_SF_edit_idealize_parms(feature, negative, nullptr, nullptr));
    EXPECT_NEAR(kBlock, volume(body_), 1e-6);
    // Back to the first parameters: the larger hole is back.
    ASSERT_EQ(0, ZY_SF_edit_idealize_parms(feature, p, nullptr, nullptr));
    EXPECT_NEAR(kBlock - kLargeHole, volume(body_), 1e-6);
    EXPECT_EQ(1542523, ZY_SF_edit_idealize_parms(body_, p, nullptr, nullptr));
    EXPECT_EQ(1542523, ZY_SF_edit_idealize_parms(NULL_TAG, p, nullptr, nullptr));
    unsigned char r = 0;
    void *d = nullptr, *a = nullptr;
    EXPECT_EQ(1542523, ZY_SF_ask_idealize_parms(body_, &r, &d, &a));
    for (void* q : {p, wider, negative}) ZY_SF_free_idealize_parms(q);
}

TEST_F(SfIdealizeTest, AFaceThatCannotGoGivesItsEdges) {
    // The top face of a block cannot be closed by its neighbours.
    const zy_tag_t t = top(body_);
    ASSERT_NE(NULL_TAG, t);
    void* p = parms(nullptr, {}, {t});
    zy_tag_t feature = NULL_TAG, *edges = nullptr;
    int failing = 0;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, &failing, &edges));
    EXPECT_NE(NULL_TAG, feature);
    EXPECT_GE(failing, 4) << faces(body_).size() << " faces, volume " << volume(body_);
    // Each failing edge is an edge of the top face, which stays.
    EXPECT_EQ(t, top(body_));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(t, &l));
    int n = 0;
    ZY_MODL_ask_list_count(l, &n);
    std::vector<zy_tag_t> top_edges(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ZY_MODL_ask_list_item(l, i, &top_edges[static_cast<size_t>(i)]);
    ZY_MODL_delete_list(&l);
    for (int i = 0; i < failing; ++i)
        EXPECT_NE(top_edges.end(), std::find(top_edges.begin(), top_edges.end(), edges[i])) << i;
    ZY_free(edges);
    EXPECT_NEAR(kBlock - kSmallHole - kLargeHole, volume(body_), 1e-6);
    ZY_SF_free_idealize_parms(p);
}

// A face that cannot go does not hold back the holes that can.
TEST_F(SfIdealizeTest, WhatCanGoGoesBesideAFailingFace) {
    const zy_tag_t t = top(body_);
    void* p = parms("10", {}, {t});
    int failing = 0;
    zy_tag_t* edges = nullptr;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, nullptr, &failing, &edges));
    EXPECT_GE(failing, 4);
    ZY_free(edges);
    EXPECT_EQ(t, top(body_));
    EXPECT_EQ(NULL_TAG, hole(body_, 6));
    EXPECT_NEAR(kBlock - kLargeHole, volume(body_), 1e-6);
    ZY_SF_free_idealize_parms(p);
}

// Blends at or below the radius go (a round of 2 on a top edge of 40);
// at a smaller radius the round stays.
TEST_F(SfIdealizeTest, BlendsAtOrBelowTheRadiusGo) {
    EXPECT_EQ(0, ZY_PART_set_display_part(ideal_));
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_face_edges(top(body_), &l));
    int n = 0;
    ZY_MODL_ask_list_count(l, &n);
    zy_tag_t edge = NULL_TAG;
    for (int i = 0; i < n && !edge; ++i) {
        zy_tag_t e = NULL_TAG;
        int type = 0, count = 0;
        double a[3], b[3];
        ZY_MODL_ask_list_item(l, i, &e);
        if (ZY_MODL_ask_edge_type(e, &type) == 0 && type == ZY_MODL_LINEAR_EDGE &&
            ZY_MODL_ask_edge_verts(e, a, b, &count) == 0 && std::fabs(a[0] - b[0]) == 40)
            edge = e;
    }
    ZY_MODL_delete_list(&l);
    ASSERT_NE(NULL_TAG, edge);
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, edge));
    int options[3] = {0, 0, 0};
    zy_tag_t blend = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("2"), l, options, 0.01, &blend));
    ZY_MODL_delete_list(&l);
    EXPECT_EQ(0, ZY_PART_set_display_part(fem_));
    ASSERT_EQ(9u, faces(body_).size());
    const double rounded = volume(body_), holes = kBlock - kSmallHole - kLargeHole;
    EXPECT_NEAR(holes - (4 - kPi) * 40, rounded, 1e-6);  // the round takes (4 - pi) of a 2 x 2 corner
    void* p = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_idealize_parms(&p));
    ASSERT_EQ(0, ZY_SF_set_idealize_parm_exp(p, 1, exp("1.5")));
    zy_tag_t feature = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, nullptr, nullptr));
    EXPECT_EQ(9u, faces(body_).size());
    ASSERT_EQ(0, ZY_SF_set_idealize_parm_exp(p, 1, exp("2")));
    int failing = -1;
    ASSERT_EQ(0, ZY_SF_edit_idealize_parms(feature, p, &failing, nullptr));
    EXPECT_EQ(0, failing);
    EXPECT_EQ(8u, faces(body_).size());  // the holes stay: no diameter given
    EXPECT_NEAR(holes, volume(body_), 1e-6);
    ZY_SF_free_idealize_parms(p);
}

// Saved and opened again: the feature (its sizes and faces) and the
// container (its rule and value) come back, and an update builds the same.
TEST_F(SfIdealizeTest, FeatureAndContainerSurviveSaveAndOpen) {
    const zy_tag_t small = hole(body_, 6);
    const zy_tag_t feature = small_hole_defeature(small);
    ASSERT_NE(NULL_TAG, feature);
    // The diameter an expression of the idealized part.
    ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
    void* p = parms("13");
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    zy_tag_t second = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &second, nullptr, nullptr));
    ZY_SF_free_idealize_parms(p);
    ASSERT_NEAR(kBlock, volume(body_), 1e-6);
    ASSERT_EQ(0, save_all_and_close());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s status;
    const int opened = ZY_PART_open(path("p_i_i.prt").c_str(), &part, &status);
    ZY_PART_free_load_status(&status);
    ASSERT_EQ(0, opened);
    zy_tag_t body = NULL_TAG;
    int features = 0, with_container = 0;
    for (zy_tag_t o = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, 70, &o) == 0 && o != NULL_TAG;) {
        zy_list_p_t l = nullptr;
        if (ZY_MODL_ask_body_feats(o, &l) != 0) continue;
        int n = 0;
        ZY_MODL_ask_list_count(l, &n);
        for (int i = 0; i < n; ++i) {
            zy_tag_t t = NULL_TAG;
            ZY_MODL_ask_list_item(l, i, &t);
            unsigned char r = 0;
            void *data = nullptr, *asked = nullptr;
            if (ZY_SF_ask_idealize_parms(t, &r, &data, &asked) != 0) continue;
            ++features;
            body = o;
            // The expressions and the container are kept by reference: the
            // defeature's container with its rule, the idealise's diameter.
            zy_tag_t container = NULL_TAG, diameter = NULL_TAG;
            EXPECT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 4, &container));
            EXPECT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 0, &diameter));
            if (container != NULL_TAG) {
                ++with_container;
                EXPECT_EQ(std::vector<int>{15}, SC_ask_rule_types(container));
                EXPECT_EQ(NULL_TAG, diameter);
            } else {
                ASSERT_NE(NULL_TAG, diameter);
                double v = 0;
                EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(diameter, &v));
                EXPECT_EQ(13, v);
            }
            ZY_SF_free_idealize_region(data);
            ZY_SF_free_idealize_parms(asked);
        }
        ZY_MODL_delete_list(&l);
    }
    EXPECT_EQ(2, features);
    EXPECT_EQ(1, with_container);
    ASSERT_NE(NULL_TAG, body);
    EXPECT_NEAR(kBlock, volume(body), 1e-6);
    EXPECT_EQ(6u, faces(body).size());
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(kBlock, volume(body), 1e-6);
    // The container is read back with its rule and value.
    int containers = 0;
    for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(part, SC_collector_type, &t) == 0 && t != NULL_TAG;) {
        if (SC_ask_rule_types(t) != std::vector<int>{15}) continue;
        ++containers;
        EXPECT_EQ(2.5, SC_ask_rule_value(t, 0));
    }
    EXPECT_EQ(1, containers);
}

// A defeature makes its container at each creation and edit: an edit
// leaves only the new one (undo brings the old one back with the old
// parameters).
TEST_F(SfIdealizeTest, AnEditedDefeatureLeavesNoOldContainer) {
    auto containers = [&] {
        std::vector<zy_tag_t> out;
        for (zy_tag_t t = NULL_TAG; ZY_OBJ_cycle_objs_in_part(ideal_, SC_collector_type, &t) == 0 && t != NULL_TAG;)
            out.push_back(t);
        return out;
    };
    const zy_tag_t small = hole(body_, 6);
    const zy_tag_t feature = small_hole_defeature(small);
    ASSERT_NE(NULL_TAG, feature);
    const std::vector<zy_tag_t> first = containers();
    ASSERT_EQ(1u, first.size());
    // Edited to take the large hole (the small one is gone), by a region
    // of faces without a value.
    zy_tag_t large[1] = {hole(body_, 12)};
    ASSERT_NE(NULL_TAG, large[0]);
    ZY_SF_defeature_parms_t* d = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, large[0], 1, large, NULL_TAG, &d));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "edit", &mark));
    ASSERT_EQ(0, ZY_SF_edit_defeature_parms(feature, d, nullptr, nullptr));
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
    const std::vector<zy_tag_t> now = containers();
    ASSERT_EQ(1u, now.size());
    EXPECT_NE(first[0], now[0]);
    EXPECT_EQ(std::vector<int>{14}, SC_ask_rule_types(now[0]));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "edit"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "edit"));
    EXPECT_EQ(first, containers());
    unsigned char r = 0;
    void *data = nullptr, *asked = nullptr;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parms(feature, &r, &data, &asked));
    zy_tag_t container = NULL_TAG;
    EXPECT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 4, &container));
    EXPECT_EQ(first[0], container);
    ZY_SF_free_idealize_region(data);
    ZY_SF_free_idealize_parms(asked);
}

// Each refusal of the checks made before anything is built: the body and
// its features stay as they were.
TEST_F(SfIdealizeTest, ChecksRefuseBeforeAnythingIsMade) {
    const zy_tag_t small = hole(body_, 6), other = faces(master_body_)[0];
    struct Case {
        const char* what;
        zy_tag_t body;
        const char* diameter;
        std::vector<zy_tag_t> kept, removed;
        int code;
    };
    const Case cases[] = {
        {"a size below 0", body_, "-0.5", {}, {}, 1542520},
        {"nothing to remove", body_, nullptr, {}, {}, 1542525},
        {"a size of 0 alone", body_, "0", {}, {}, 1542525},
        {"a kept face of another body", body_, "10", {other}, {}, 1542521},
        {"a removed face of another body", body_, "10", {}, {other}, 1542521},
        {"a face kept and removed", body_, "10", {small}, {small}, 1542524},
        {"a body of the master", master_body_, "10", {}, {}, 1105006},
        {"a face for a body", small, "10", {}, {}, 1105005},
        {"no body", NULL_TAG, "10", {}, {}, 1105005},
    };
    const double before = volume(body_);
    for (const Case& c : cases) {
        void* p = parms(c.diameter, c.kept, c.removed);
        zy_tag_t feature = 1;
        int n = 1;
        EXPECT_EQ(c.code, ZY_SF_create_idealize_body(c.body, p, &feature, &n, nullptr)) << c.what;
        EXPECT_EQ(NULL_TAG, feature) << c.what;
        EXPECT_EQ(0, n) << c.what;
        ZY_SF_free_idealize_parms(p);
    }
    EXPECT_EQ(8u, faces(body_).size());
    EXPECT_NEAR(before, volume(body_), 1e-9);
    // A region without a seed face, and one whose seed is of another body.
    void* p = parms("10");
    void* region = nullptr;
    ASSERT_EQ(0, ZY_SF_alloc_idealize_region(NULL_TAG, 1, const_cast<zy_tag_t*>(&small), NULL_TAG, &region));
    EXPECT_EQ(1542519, ZY_SF_create_idealize_region(region, p, nullptr, nullptr, nullptr));
    ZY_SF_free_idealize_region(region);
    ASSERT_EQ(0, ZY_SF_alloc_idealize_region(small, 1, const_cast<zy_tag_t*>(&other), NULL_TAG, &region));
    EXPECT_EQ(1542521, ZY_SF_create_idealize_region(region, p, nullptr, nullptr, nullptr));
    ZY_SF_free_idealize_region(region);
    ZY_SF_free_idealize_parms(p);
    EXPECT_EQ(8u, faces(body_).size());
}

// A defeature by each rule of its container removes the small hole: rule
// 13 the collector's faces, 14 a region of faces, 15 a region with an
// expression (the value kept by the rule).
TEST_F(SfIdealizeTest, DefeatureByEachRuleType) {
    struct Case {
        const char* what;
        bool collector, region_faces, expression;
        std::vector<int> rules;
    };
    const Case cases[] = {
        {"collector faces", true, false, false, {13}},
        {"a region of faces", false, true, false, {14}},
        {"a region with a value", false, false, true, {15}},
        {"both", true, true, false, {13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A body of its own for each case.
        EXPECT_EQ(0, ZY_PART_set_display_part(ideal_));
        body_ = block_with_holes({6, 12});
        EXPECT_EQ(0, ZY_PART_set_display_part(fem_));
        blocks_ = HOST_TEST_live_blocks();
        const zy_tag_t small = hole(body_, 6);
        int status = 0;
        zy_tag_t* collector = nullptr;
        if (c.collector) {
            collector = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
            collector[0] = small;
        }
        zy_tag_t region_faces[1] = {small};
        ZY_SF_defeature_parms_t* d = nullptr;
        ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, c.collector ? 1 : 0, collector, small,
                                                 c.region_faces ? 1 : 0, region_faces,
                                                 c.expression ? exp("2.5") : NULL_TAG, &d));
        zy_tag_t feature = NULL_TAG;
        int failing = -1;
        ASSERT_EQ(0, ZY_SF_create_defeature_body(d, &feature, &failing, nullptr));
        EXPECT_EQ(0, failing);
        EXPECT_EQ(7u, faces(body_).size());
        EXPECT_NEAR(kBlock - kLargeHole, volume(body_), 1e-6);
        // The container is the parameters' kind 4, with the rules made.
        unsigned char r = 1;
        void *data = nullptr, *asked = nullptr;
        ASSERT_EQ(0, ZY_SF_ask_idealize_parms(feature, &r, &data, &asked));
        zy_tag_t container = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 4, &container));
        EXPECT_EQ(c.rules, SC_ask_rule_types(container));
        if (c.expression) { EXPECT_EQ(2.5, SC_ask_rule_value(container, 0)); }
        int subtype = -1;
        ASSERT_EQ(0, ZY_MODL_ask_smart_container_subtype(container, &subtype));
        EXPECT_EQ(0, subtype);  // its faces are gone
        ZY_SF_free_idealize_region(data);
        ZY_SF_free_idealize_parms(asked);
        ASSERT_EQ(0, ZY_SF_free_defeature_parms(d));
        ZY_free(d);
        EXPECT_EQ(blocks_, HOST_TEST_live_blocks());
    }
}

TEST_F(SfIdealizeTest, DefeatureRefusals) {
    const zy_tag_t small = hole(body_, 6);
    ZY_SF_defeature_parms_t* d = nullptr;
    // No seed face.
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, NULL_TAG, 0, nullptr, NULL_TAG, &d));
    zy_tag_t feature = 1;
    EXPECT_EQ(1542519, ZY_SF_create_defeature_body(d, &feature, nullptr, nullptr));
    EXPECT_EQ(NULL_TAG, feature);
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
    // Neither faces nor an expression nor collector faces: a container of
    // no rule, and nothing to remove; the container does not stay.
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, small, 0, nullptr, NULL_TAG, &d));
    EXPECT_EQ(1542525, ZY_SF_create_defeature_body(d, &feature, nullptr, nullptr));
    EXPECT_EQ(8u, faces(body_).size());
    // A kept face that is also the container's.
    int status = 0;
    auto* kept = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &status));
    kept[0] = small;
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
    zy_tag_t region_faces[1] = {small};
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(1, kept, 0, nullptr, small, 1, region_faces, NULL_TAG, &d));
    EXPECT_EQ(0, ZY_SF_create_defeature_body(d, &feature, nullptr, nullptr));
    EXPECT_EQ(8u, faces(body_).size());  // kept: stays
    EXPECT_EQ(1542523, ZY_SF_edit_defeature_parms(body_, d, nullptr, nullptr));
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, NULL_TAG, 0, nullptr, NULL_TAG, &d));
    EXPECT_EQ(1542519, ZY_SF_edit_defeature_parms(feature, d, nullptr, nullptr));
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
    // Edited to a region of the small hole without keeping it.
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, small, 1, region_faces, NULL_TAG, &d));
    int failing = -1;
    ASSERT_EQ(0, ZY_SF_edit_defeature_parms(feature, d, &failing, nullptr));
    EXPECT_EQ(0, failing);
    EXPECT_EQ(7u, faces(body_).size());
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
}

TEST_F(SfIdealizeTest, AnOccurrenceBodyIsPromotedIntoTheIdealizedPart) {
    ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
    const zy_tag_t proto = hole(master_body_, 6);
    zy_tag_t* occs = nullptr;
    const int n = ZY_ASSEM_ask_occs_of_entity(proto, &occs);
    ASSERT_EQ(1, n);
    const zy_tag_t occ = occs[0];
    ZY_free(occs);
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    ZY_SF_defeature_parms_t* d = nullptr;
    zy_tag_t region_faces[1] = {occ};
    ASSERT_EQ(0, ZY_SF_alloc_defeature_parms(0, nullptr, 0, nullptr, occ, 1, region_faces, NULL_TAG, &d));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_defeature_body(d, &feature, nullptr, nullptr));
    zy_tag_t promoted = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &promoted));
    EXPECT_NE(master_body_, promoted);
    EXPECT_EQ(6u, faces(promoted).size());
    EXPECT_NEAR(kBlock, volume(promoted), 1e-6);
    // The master keeps its hole.
    EXPECT_EQ(7u, faces(master_body_).size());
    EXPECT_NEAR(kBlock - kSmallHole, volume(master_body_), 1e-6);
    ZY_SF_free_defeature_parms(d);
    ZY_free(d);
}

TEST_F(SfIdealizeTest, FaceContainerRefusals) {
    const zy_tag_t small = hole(body_, 6);
    ZY_SC_input_data_t rule;
    ZY_MODL_init_sc_input_data(14, &rule);
    int type = 14;
    zy_tag_t c = 1;
    EXPECT_EQ(875423, ZY_MODL_create_smart_face_container(small, 1, &type, &rule, &c));  // no seed face
    EXPECT_EQ(NULL_TAG, c);
    type = 2;
    EXPECT_EQ(875423, ZY_MODL_create_smart_face_container(small, 1, &type, &rule, &c));
    type = 13;
    zy_tag_t not_face = body_;
    rule.face_dumb_input.num_faces = 1;
    rule.face_dumb_input.faces = &not_face;
    EXPECT_EQ(875426, ZY_MODL_create_smart_face_container(small, 1, &type, &rule, &c));
    EXPECT_EQ(875423, ZY_MODL_create_smart_face_container(small, 1, nullptr, &rule, &c));
    EXPECT_NE(0, ZY_MODL_create_smart_face_container(small, 0, nullptr, nullptr, nullptr));
    ASSERT_EQ(0, ZY_MODL_create_smart_face_container(small, 0, nullptr, nullptr, &c));
    int subtype = -1;
    ASSERT_EQ(0, ZY_MODL_ask_smart_container_subtype(c, &subtype));
    EXPECT_EQ(0, subtype);
    rule.face_dumb_input.faces = const_cast<zy_tag_t*>(&small);
    ASSERT_EQ(0, ZY_MODL_create_smart_face_container(small, 1, &type, &rule, &c));
    ASSERT_EQ(0, ZY_MODL_ask_smart_container_subtype(c, &subtype));
    EXPECT_EQ(2, subtype);
}

// A diameter expression of the master part (another part than the idealized
// part's feature) is kept in the file by its lasting names: read back when
// the master is loaded, the ask fails with "Requested Object not found"
// while it is not (never NULL_TAG as if none had been given).
TEST_F(SfIdealizeTest, AnExpressionOfAnotherPartIsFoundAgainWhenItsPartIsLoaded) {
    ASSERT_EQ(0, ZY_PART_set_display_part(master_));
    void* p = parms("13");
    zy_tag_t given = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(p, 0, &given));
    const std::string master_file = path("master.prt");
    ASSERT_EQ(master_, PART_ask_part_of_filename(master_file.c_str()));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, nullptr, nullptr));
    ZY_SF_free_idealize_parms(p);
    ASSERT_EQ(0, save_all_and_close());
    // The diameter asked of the idealise of the reopened idealized part: the
    // code, and the value when found.
    auto diameter = [&](double* value) {
        const zy_tag_t part = PART_ask_part_of_filename(path("p_i_i.prt").c_str());
        zy_tag_t found = NULL_TAG;
        int rc = -1;
        const std::vector<zy_tag_t> features = idealize_features_of(part);
        for (zy_tag_t t : features) {
            unsigned char r = 0;
            void *data = nullptr, *asked = nullptr;
            rc = ZY_SF_ask_idealize_parms(t, &r, &data, &asked);
            if (rc == 0) {
                EXPECT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 0, &found));
                ZY_SF_free_idealize_region(data);
                ZY_SF_free_idealize_parms(asked);
            }
        }
        EXPECT_EQ(1u, features.size());
        *value = 0;
        if (rc == 0) {
            EXPECT_NE(NULL_TAG, found);
            EXPECT_EQ(0, ZY_MODL_ask_exp_tag_value(found, value));
            const TRX::OM::Object* o = TAG_ask_pointer_of_tag(found);
            EXPECT_TRUE(o && o->OwningPart() == PART_ask_part_of_filename(master_file.c_str()));
        }
        return rc;
    };
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(path("p_i_i.prt").c_str(), &part, &status));
    ZY_PART_free_load_status(&status);
    if (const zy_tag_t master = PART_ask_part_of_filename(master_file.c_str())) {
        ASSERT_EQ(0, ZY_PART_close(master, 0, 0));
    }
    double value = -1;
    EXPECT_EQ(1765074, diameter(&value)) << "the master is not loaded";
    ASSERT_EQ(0, ZY_PART_open(master_file.c_str(), &part, &status));
    ZY_PART_free_load_status(&status);
    EXPECT_EQ(0, diameter(&value));
    EXPECT_EQ(13.0, value);
}

// The diameter expression of the idealized part itself, deleted: the ask
// and the edit fail with "Requested Object not found" and hand out nothing
// (never NULL_TAG as if no diameter had been given), before and after a
// save and reopen; undoing the delete gives the expression back.
TEST_F(SfIdealizeTest, ADeletedExpressionOfItsOwnPartIsReportedNotReadAsNone) {
    ASSERT_EQ(0, ZY_PART_set_display_part(ideal_));
    void* p = parms("13");
    zy_tag_t diameter = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_ask_idealize_parm_exp(p, 0, &diameter));
    ASSERT_EQ(0, ZY_PART_set_display_part(fem_));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_SF_create_idealize_body(body_, p, &feature, nullptr, nullptr));
    ZY_SF_free_idealize_parms(p);
    // The diameter the feature answers (NULL_TAG when the ask fails), and
    // the code; a failed ask hands out nothing.
    auto ask = [](zy_tag_t f, zy_tag_t* exp) {
        unsigned char r = 7;
        void *data = reinterpret_cast<void*>(1), *asked = reinterpret_cast<void*>(1);
        *exp = NULL_TAG;
        const int rc = ZY_SF_ask_idealize_parms(f, &r, &data, &asked);
        if (rc == 0) {
            EXPECT_EQ(0, ZY_SF_ask_idealize_parm_exp(asked, 0, exp));
            ZY_SF_free_idealize_region(data);
            ZY_SF_free_idealize_parms(asked);
        } else {
            EXPECT_EQ(nullptr, data);
            EXPECT_EQ(nullptr, asked);
            EXPECT_EQ(0, r);
        }
        return rc;
    };
    zy_tag_t now = NULL_TAG;
    ASSERT_EQ(0, ask(feature, &now));
    EXPECT_EQ(diameter, now);
    const double built = volume(body_);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "delete", &mark));
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(diameter));
    EXPECT_EQ(1765074, ask(feature, &now));
    void* narrower = parms("10");
    EXPECT_EQ(1765074, ZY_SF_edit_idealize_parms(feature, narrower, nullptr, nullptr));
    ZY_SF_free_idealize_parms(narrower);
    EXPECT_EQ(built, volume(body_)) << "the edit changed nothing";
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ask(feature, &now));
    EXPECT_EQ(diameter, now);
    // Deleted again and saved: the reopened feature reports it too.
    ASSERT_EQ(0, ZY_MODL_delete_exp_tag(diameter));
    ASSERT_EQ(0, save_all_and_close());
    zy_tag_t part = NULL_TAG;
    ZY_PART_load_status_s status;
    ASSERT_EQ(0, ZY_PART_open(path("p_i_i.prt").c_str(), &part, &status));
    ZY_PART_free_load_status(&status);
    const std::vector<zy_tag_t> features = idealize_features_of(part);
    ASSERT_EQ(1u, features.size());
    EXPECT_EQ(1765074, ask(features[0], &now));
}

}  // namespace zyt_sf_idealize_feature_test
