// Midsurface features through the interface: one per solid body, filled
// automatically with the body's face pairs (a plate's two big faces, a
// tube's two cylinders), reported into a file, their create method kept
// with the part; every tag that is no midsurface refused with nothing made.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "topology.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"
#include "zy_part.h"
#include "zy_sf.h"
#include "zy_undo.h"

namespace zyt_modl_midsrf_test {

class MidsrfFeatureTest : public FeaturePartTest {
protected:
    // A midsurface of a new block body (10 thick along X).
    zy_tag_t midsurface_of_plate(zy_tag_t* body = nullptr, double x = 0) {
        const zy_tag_t b = body_of(block("10", "20", "100", x));
        if (body) *body = b;
        zy_tag_t m = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_midsrf_feature(b, &m));
        return m;
    }
    // The face-pair features of a midsurface (its objects after the body).
    std::vector<zy_tag_t> pairs(zy_tag_t m) {
        zy_list_p_t l = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_midsrf_parms(m, &l));
        std::vector<zy_tag_t> all = take_list(l);
        if (!all.empty()) all.erase(all.begin());
        return all;
    }
    struct Pair {
        std::vector<zy_tag_t> side_1, side_2;
        zy_tag_t sheet = NULL_TAG;
    };
    Pair pair_data(zy_tag_t pair) {
        Pair p;
        zy_tag_t e1 = 0, e2 = 0, e3 = 0;
        zy_list_p_t s1 = nullptr, s2 = nullptr;
        EXPECT_EQ(0, ZY_MODL_ask_facepair_parms(pair, nullptr, nullptr, &e1, &e2, &e3, &s1, &s2, &p.sheet));
        p.side_1 = take_list(s1);
        p.side_2 = take_list(s2);
        return p;
    }
    static void sheet_box(zy_tag_t sheet, double box[6]) {
        KN::box(KN::body_entity(FEAT_ask_body_shape(sheet)), nullptr, true, box);
    }
    std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(MidsrfFeatureTest, APlateGivesOnePairAtMidDepthWithEitherOption) {
    for (int option : {0, 1}) {
        zy_tag_t body = NULL_TAG;
        const zy_tag_t m = midsurface_of_plate(&body, 1000.0 * option);
        ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, option, 12.0)) << option;
        const std::vector<zy_tag_t> found = pairs(m);
        ASSERT_EQ(1u, found.size()) << option;
        const Pair p = pair_data(found[0]);
        ASSERT_EQ(1u, p.side_1.size());
        ASSERT_EQ(1u, p.side_2.size());
        EXPECT_NE(p.side_1[0], p.side_2[0]);
        EXPECT_NEAR(2000.0, KN::surface_area(FEAT_ask_body_shape(p.sheet)), 1e-6);
        double box[6];
        sheet_box(p.sheet, box);
        EXPECT_NEAR(1000.0 * option + 5, box[0], 1e-6);
        EXPECT_NEAR(1000.0 * option + 5, box[3], 1e-6);
        EXPECT_NEAR(20, box[4] - box[1], 1e-6);
        EXPECT_NEAR(100, box[5] - box[2], 1e-6);
        // Again: its faces are taken, nothing more is found.
        ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, option, 12.0));
        EXPECT_EQ(1u, pairs(m).size());
        // A face-pair midsurface to the analysis side.
        unsigned char is = 0;
        int kind = 0;
        zy_tag_t feature = NULL_TAG;
        ASSERT_EQ(0, ZY_SF_is_midsrf(p.sheet, &is, &kind, &feature));
        EXPECT_EQ(1, is);
        EXPECT_EQ(3, kind);
        EXPECT_EQ(m, feature);
    }
}

TEST_F(MidsrfFeatureTest, AValueBelowTheThicknessFindsNone) {
    const zy_tag_t m = midsurface_of_plate();
    const size_t objects = OM_ask_part_objects(part_).size();
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 9.99));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 1, 9.99));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature(m));  // 2.0
    EXPECT_TRUE(pairs(m).empty());
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size());
    // Wide enough for the 20 and not the 100: two pairs, thinnest first.
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 20.0));
    const std::vector<zy_tag_t> found = pairs(m);
    ASSERT_EQ(2u, found.size());
    EXPECT_NEAR(2000.0, KN::surface_area(FEAT_ask_body_shape(pair_data(found[0]).sheet)), 1e-6);
    EXPECT_NEAR(1000.0, KN::surface_area(FEAT_ask_body_shape(pair_data(found[1]).sheet)), 1e-6);
}

TEST_F(MidsrfFeatureTest, ATubeGivesACylinderAtTheMeanRadius) {
    double origin[3] = {0, 0, 0}, up[3] = {0, 0, 1};
    zy_tag_t outer = NULL_TAG, inner = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_NONE, NULL_TAG, origin, const_cast<char*>("100"),
                                         const_cast<char*>("40"), up, &outer));
    const zy_tag_t body = body_of(outer);
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, const_cast<char*>("100"),
                                         const_cast<char*>("20"), up, &inner));
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(body, &m));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 12.0));
    const std::vector<zy_tag_t> found = pairs(m);
    ASSERT_EQ(1u, found.size());
    const Pair p = pair_data(found[0]);
    double box[6];
    sheet_box(p.sheet, box);
    EXPECT_NEAR(-15, box[0], 1e-6);
    EXPECT_NEAR(15, box[3], 1e-6);
    EXPECT_NEAR(2 * M_PI * 15 * 100, KN::surface_area(FEAT_ask_body_shape(p.sheet)), 1e-3);
}

TEST_F(MidsrfFeatureTest, OnePerBodyWithItsCreateMethodKept) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t m = midsurface_of_plate(&body);
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(body, &again));
    EXPECT_EQ(m, again);
    int method = 9;
    ASSERT_EQ(0, ZY_MODL_ask_midsrf_feature_create_method(m, &method));
    EXPECT_EQ(0, method);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_FALSE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_MODL_set_midsrf_feature_create_method(m, -77));
    EXPECT_TRUE(ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_MODL_ask_midsrf_feature_create_method(m, &method));
    EXPECT_EQ(-77, method);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "before"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "before"));
    ASSERT_EQ(0, ZY_MODL_ask_midsrf_feature_create_method(m, &method));
    EXPECT_EQ(0, method);

    ASSERT_EQ(0, ZY_MODL_set_midsrf_feature_create_method(m, 2));
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(bodies[0], &again));
    ASSERT_EQ(0, ZY_MODL_ask_midsrf_feature_create_method(again, &method));
    EXPECT_EQ(2, method);
}

TEST_F(MidsrfFeatureTest, TheReportListsThePairs) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t m = midsurface_of_plate(&body);
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 20.0));
    const std::vector<zy_tag_t> found = pairs(m);
    ASSERT_EQ(2u, found.size());
    const std::string file = path("pairs.txt");
    ASSERT_EQ(0, ZY_MODL_dump_midsurf_facepair_report(file.c_str(), m));
    std::istringstream text(read(file));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ("MIDSURFACE FACE PAIR REPORT", line);
    std::getline(text, line);
    EXPECT_EQ(0u, line.rfind("body: ", 0)) << line;
    std::getline(text, line);
    EXPECT_EQ("face pairs: 2", line);
    const double thickness[2] = {10, 20}, area[2] = {2000, 1000};
    for (int i = 0; i < 2; ++i) {
        const Pair p = pair_data(found[i]);
        char tail[96];
        std::snprintf(tail, sizeof tail, "; thickness %.6f; area %.6f", thickness[i], area[i]);
        std::getline(text, line);
        EXPECT_EQ("pair " + std::to_string(i + 1) + ": side 1 " + TOPO_ask_name(p.side_1[0]) + "; side 2 " +
                      TOPO_ask_name(p.side_2[0]) + tail,
                  line);
    }
    EXPECT_FALSE(std::getline(text, line));
    // A folder that is not there: the file layer's code, the old file kept.
    EXPECT_EQ(1020010, ZY_MODL_dump_midsurf_facepair_report(path("no/such/folder/pairs.txt").c_str(), m));
}

TEST_F(MidsrfFeatureTest, TheFillIsUndoneAndSaved) {
    const zy_tag_t m = midsurface_of_plate();
    const size_t sheets = objects_of_type(70, 0).size();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "fill", &mark));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 20.0));
    EXPECT_EQ(2u, pairs(m).size());
    EXPECT_EQ(sheets + 2, objects_of_type(70, 0).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "fill"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "fill"));
    EXPECT_TRUE(pairs(m).empty());
    EXPECT_EQ(sheets, objects_of_type(70, 0).size());

    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 12.0));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(sheets + 1, bodies.size());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(bodies[0], &again));
    const std::vector<zy_tag_t> found = pairs(again);
    ASSERT_EQ(1u, found.size());
    EXPECT_NEAR(2000.0, KN::surface_area(FEAT_ask_body_shape(pair_data(found[0]).sheet)), 1e-6);
}

TEST_F(MidsrfFeatureTest, TrimUpdatesTheModel) {
    const zy_tag_t m = midsurface_of_plate();
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 12.0));
    ASSERT_EQ(0, ZY_MODL_trim_midsrf_feature(m));
    EXPECT_EQ(1u, pairs(m).size());
}

// An L of two 10 mm walls, 100 long and 20 wide: the floor's sheet (from
// its bottom face, at z 5) and the wall's (from its outer face, at x 5)
// cross at the corner, each overhanging 5 into the other's wall.  The trim
// cuts each off at the other's sheet: 95 long, 1900 in area, meeting along
// the line x 5, z 5.  Undo takes the trim back; it is saved with the part.
TEST_F(MidsrfFeatureTest, TrimCutsCrossingSheetsBackToEachOther) {
    // A block with its inner corner taken out: the outer faces whole.
    const zy_tag_t whole = block("100", "20", "100");
    block("100", "20", "100", 10, 0, 10, ZY_SIGN_SUBTRACT, body_of(whole));
    const zy_tag_t body = body_of(whole);
    zy_tag_t m = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(body, &m));
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 12.0));
    ASSERT_EQ(2u, pairs(m).size());
    // The sheets' extents along the floor (x) and up the wall (z).
    auto extents = [&] {
        std::vector<std::vector<double>> out;
        for (zy_tag_t pair : pairs(m)) {
            const zy_tag_t sheet = pair_data(pair).sheet;
            double box[6];
            sheet_box(sheet, box);
            out.push_back({KN::surface_area(FEAT_ask_body_shape(sheet)), box[0], box[3], box[2], box[5]});
        }
        return out;
    };
    const std::vector<std::vector<double>> before = extents();
    for (const auto& e : before) EXPECT_NEAR(2000, e[0], 1e-6);

    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "trim", &mark));
    ASSERT_EQ(0, ZY_MODL_trim_midsrf_feature(m));
    const std::vector<std::vector<double>> after = extents();
    ASSERT_EQ(2u, after.size());
    int floors = 0, walls = 0;
    for (const auto& e : after) {
        EXPECT_NEAR(1900, e[0], 1e-6);
        if (std::fabs(e[3] - e[4]) < 1e-6) {  // the floor's sheet, flat at z 5
            ++floors;
            EXPECT_NEAR(5, e[1], 1e-6);
            EXPECT_NEAR(100, e[2], 1e-6);
            EXPECT_NEAR(5, e[3], 1e-6);
        } else {  // the wall's, upright at x 5
            ++walls;
            EXPECT_NEAR(5, e[1], 1e-6);
            EXPECT_NEAR(5, e[2], 1e-6);
            EXPECT_NEAR(5, e[3], 1e-6);
            EXPECT_NEAR(100, e[4], 1e-6);
        }
    }
    EXPECT_EQ(1, floors);
    EXPECT_EQ(1, walls);
    // Trimming again changes nothing.
    ASSERT_EQ(0, ZY_MODL_trim_midsrf_feature(m));
    for (const auto& e : extents()) EXPECT_NEAR(1900, e[0], 1e-6);

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "trim"));
    ASSERT_EQ(0, ZY_UNDO_delete_mark(mark, "trim"));
    for (const auto& e : extents()) EXPECT_NEAR(2000, e[0], 1e-6);

    ASSERT_EQ(0, ZY_MODL_trim_midsrf_feature(m));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(objects_of_type(70, 0)[0], &again));
    m = again;
    for (const auto& e : extents()) EXPECT_NEAR(1900, e[0], 1e-6);
    // What the pairs were trimmed against was saved with them: built again
    // from their data, they come out trimmed.
    FEAT_rebuild_part(ZY_PART_ask_display_part());
    for (const auto& e : extents()) EXPECT_NEAR(1900, e[0], 1e-6);
}

TEST_F(MidsrfFeatureTest, WhatIsNoMidsurfaceIsRefusedWithNothingMade) {
    zy_tag_t body = NULL_TAG;
    const zy_tag_t m = midsurface_of_plate(&body);
    const zy_tag_t blk = block("5", "5", "5", 50);
    const zy_tag_t face = faces(body).at(0);
    zy_tag_t dead = NULL_TAG;
    {
        const zy_tag_t f = block("1", "1", "1", -50);
        dead = body_of(f);
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, f));
        ASSERT_EQ(0, ZY_MODL_delete_feature(l));
        ZY_MODL_delete_list(&l);
        ASSERT_EQ(0, ZY_MODL_update());
    }
    const size_t objects = OM_ask_part_objects(part_).size();
    const std::string file = path("r.txt");
    for (zy_tag_t bad : {NULL_TAG, face, body, blk, dead, zy_tag_t(0x7ffffff0)}) {
        zy_list_p_t l = reinterpret_cast<zy_list_p_t>(1);
        int method = 5;
        EXPECT_EQ(1105004, ZY_MODL_ask_midsrf_parms(bad, &l)) << bad;
        EXPECT_EQ(nullptr, l);
        EXPECT_EQ(1105004, ZY_MODL_auto_midsrf_feature(bad)) << bad;
        EXPECT_EQ(1105004, ZY_MODL_auto_midsrf_feature_w_opts(bad, 0, 50)) << bad;
        EXPECT_EQ(1105004, ZY_MODL_trim_midsrf_feature(bad)) << bad;
        EXPECT_EQ(1105004, ZY_MODL_dump_midsurf_facepair_report(file.c_str(), bad)) << bad;
        EXPECT_EQ(1105004, ZY_MODL_ask_midsrf_feature_create_method(bad, &method)) << bad;
        EXPECT_EQ(5, method);
        EXPECT_EQ(1105004, ZY_MODL_set_midsrf_feature_create_method(bad, 1)) << bad;
    }
    // Creation: a null tag, a face, a feature, a deleted body.
    for (zy_tag_t bad : {NULL_TAG, face, blk, m, dead}) {
        zy_tag_t out = 7;
        EXPECT_EQ(1105004, ZY_MODL_create_midsrf_feature(bad, &out)) << bad;
        EXPECT_EQ(NULL_TAG, out);
    }
    // A sheet body (a face pair's own sheet) is no solid.
    ASSERT_EQ(0, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, 12.0));
    const size_t after_fill = OM_ask_part_objects(part_).size();
    zy_tag_t out = 7;
    EXPECT_EQ(1105004, ZY_MODL_create_midsrf_feature(pair_data(pairs(m).at(0)).sheet, &out));
    EXPECT_EQ(1105005, ZY_MODL_create_midsrf_feature(body, nullptr));
    EXPECT_EQ(1105006, ZY_MODL_auto_midsrf_feature_w_opts(m, 0, NAN));
    EXPECT_EQ(1105004, ZY_MODL_dump_midsurf_facepair_report(nullptr, m));
    EXPECT_EQ(1105005, ZY_MODL_ask_midsrf_parms(m, nullptr));
    EXPECT_EQ(1105005, ZY_MODL_ask_midsrf_feature_create_method(m, nullptr));
    EXPECT_EQ(after_fill, OM_ask_part_objects(part_).size());
    EXPECT_LT(objects, after_fill);
}

}  // namespace zyt_modl_midsrf_test
