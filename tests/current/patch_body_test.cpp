// Patched bodies: a block patched by a plane sheet keeps a.b.h on either
// side, by a cylinder sheet its analytic volume; the edit that keeps
// everything changes nothing, one that turns the side changes the volume
// at the update; the codes of bad options, tags and sheets, with the model
// left as it was; undo, save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "legacy_routines.h"
#include "near.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_legacy_surface.h"
#include "zy_modl.h"
#include "zy_modl_patch.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_patch_body_test {

using assembly_measures::volume_of;
constexpr double kPi = near::kPi;

class PatchTest : public FeaturePartTest {
protected:
    // The body of a flat B-surface sheet over [-5, 25] x [-5, 25] at height z, its normal +Z.
    zy_tag_t plane_sheet(double z, double x = 0) {
        auto zy5440 = ZY_LEGACY_ROUTINE(zy5440);
        const int n = 2, k = 2, flag = 0;
        const double knots[4] = {0, 0, 1, 1};
        const double poles[16] = {x - 5, -5, z, 1, x + 25, -5, z, 1, x - 5, 25, z, 1, x + 25, 25, z, 1};
        zy_tag_t sheet = NULL_TAG;
        zy5440(&n, &n, &k, &k, nullptr, nullptr, &flag, nullptr, &flag, nullptr, knots, knots, poles, &sheet);
        zy_tag_t body = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_ask_face_body(sheet, &body));
        return body;
    }
    // A quarter of a cylinder of radius r about Z (an arc from -10 to 100
    // degrees extruded from z = -1 to 11): it cuts a 10 cube at the origin
    // across, a quarter disc of radius r inside it.
    zy_tag_t cylinder_sheet(double r, double x = 0) {
        const double ident[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        ZY_CURVE_arc_t a{};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(ident, &a.matrix_tag));
        a.start_angle = -10 * kPi / 180;
        a.end_angle = 100 * kPi / 180;
        a.radius = r;
        a.arc_center[0] = x;
        zy_tag_t arc = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
        char* limits[2] = {const_cast<char*>("-1"), const_cast<char*>("11")};
        double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
        zy_tag_t* fs = nullptr;
        int count = 0;
        EXPECT_EQ(0, ZY_MODL_create_extrusion(&arc, 1, nullptr, const_cast<char*>("0"), limits, nullptr, region, false,
                                              true, dir, ZY_SIGN_NONE, &fs, &count));
        EXPECT_EQ(1, count);
        const zy_tag_t body = count ? body_of(fs[0]) : NULL_TAG;
        ZY_free(fs);
        return body;
    }
    zy_tag_t a_face(zy_tag_t body) { return faces(body).empty() ? NULL_TAG : faces(body).front(); }
};

TEST_F(PatchTest, BlockPatchedByAPlaneKeepsTheSideAsked) {
    struct Case {
        const char* name;
        int option;
        double volume;
    } cases[] = {{"behind the normal", 0, 10 * 20 * 12}, {"in front of it", 1, 10 * 20 * 18},
                 {"no direction face: the larger side", 2, 10 * 20 * 18}};
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zy_tag_t blk = body_of(block("10", "20", "30", x, 0, 0));
        const zy_tag_t sheet = plane_sheet(12, x);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_patch_body(blk, sheet, c.option, &f));
        ASSERT_NE(NULL_TAG, f);
        EXPECT_NEAR(c.volume, volume_of(blk), 1e-6);
        zy_tag_t target = 0, tool = 0;
        int option = -9;
        ASSERT_EQ(0, ZY_MODL_ask_patch_body_parms(f, &target, &tool, &option));
        EXPECT_EQ(blk, target);
        EXPECT_EQ(sheet, tool);
        EXPECT_EQ(c.option, option);
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_body_type(sheet, &type));
        EXPECT_EQ(ZY_MODL_SHEET_BODY, type);  // the sheet stays a body of its own
        x += 100;
        ZY_MODL_update();
    }
}

TEST_F(PatchTest, BlockPatchedByACylinderSheetKeepsItsAnalyticVolume) {
    double v[2];
    for (int option = 0; option < 2; ++option) {
        const zy_tag_t blk = body_of(block("10", "10", "10", 100.0 * option, 0, 0));
        const zy_tag_t sheet = cylinder_sheet(6, 100.0 * option);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_patch_body(blk, sheet, option, &f));
        v[option] = volume_of(blk);
    }
    const double quarter = kPi * 36 / 4 * 10;
    EXPECT_NEAR(1000, v[0] + v[1], 1e-5);
    EXPECT_NEAR(quarter, std::min(v[0], v[1]), 1e-5);
}

TEST_F(PatchTest, EditsTakeEffectAtTheUpdate) {
    const zy_tag_t blk = body_of(block("10", "20", "30"));
    const zy_tag_t sheet = plane_sheet(12);
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_patch_body(blk, sheet, 0, &f));
    // All tags 0 and option -1: the stored parameters, nothing to rebuild.
    ASSERT_EQ(0, ZY_MODL_edit_patch_body_parms(f, 0, 0, 0, -1));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2400, volume_of(blk), 1e-6);
    // Option 2 with a direction face: the side that holds it (the block's
    // bottom face lies below the sheet).
    zy_tag_t bottom = NULL_TAG;
    for (zy_tag_t face : faces(blk)) {
        double box[6];
        ASSERT_EQ(0, ZY_MODL_ask_bounding_box(face, box));
        if (std::fabs(box[5]) < 1e-9) bottom = face;
    }
    ASSERT_NE(NULL_TAG, bottom);
    ASSERT_EQ(0, ZY_MODL_edit_patch_body_parms(f, 0, 0, bottom, 2));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2400, volume_of(blk), 1e-6);
    int option = -1;
    zy_tag_t target = 0, tool = 0;
    ASSERT_EQ(0, ZY_MODL_ask_patch_body_parms(f, &target, &tool, &option));
    EXPECT_EQ(2, option);
    // The other side, once the update runs.
    ASSERT_EQ(0, ZY_MODL_edit_patch_body_parms(f, 0, 0, 0, 1));
    EXPECT_NEAR(2400, volume_of(blk), 1e-6);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(3600, volume_of(blk), 1e-6);
    // Undone, the edit's result goes.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "patch", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_patch_body_parms(f, 0, 0, 0, 0));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2400, volume_of(blk), 1e-6);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_NEAR(3600, volume_of(blk), 1e-6);
    // Saved and opened again.
    ASSERT_NE(NULL_TAG, reopen());
    for (zy_tag_t b : objects_of_type(70, 0)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_body_type(b, &type));
        if (type == ZY_MODL_SOLID_BODY) { EXPECT_NEAR(3600, volume_of(b), 1e-6); }
    }
}

TEST_F(PatchTest, RefusalsLeaveTheModelAsItWas) {
    const zy_tag_t blk = body_of(block("10", "20", "30"));
    const zy_tag_t sheet = plane_sheet(12);
    const zy_tag_t far_sheet = plane_sheet(50);
    const zy_tag_t other = body_of(block("5", "5", "5", 50, 0, 0));
    const size_t features = objects_of_type(205).size();
    const long blocks = HOST_TEST_live_blocks();
    zy_tag_t f = 77;
    EXPECT_EQ(1105006, ZY_MODL_patch_body(blk, sheet, 3, &f));
    EXPECT_EQ(NULL_TAG, f);
    EXPECT_EQ(1105006, ZY_MODL_patch_body(blk, sheet, -2, &f));
    EXPECT_EQ(875251, ZY_MODL_patch_body(blk, other, 0, &f));        // a tool that is no sheet
    EXPECT_EQ(875251, ZY_MODL_patch_body(sheet, blk, 0, &f));        // a target that is no solid
    EXPECT_EQ(875251, ZY_MODL_patch_body(a_face(blk), sheet, 0, &f));
    EXPECT_EQ(875252, ZY_MODL_patch_body(blk, far_sheet, 0, &f));    // it does not cut the block
    EXPECT_EQ(features, objects_of_type(205).size());
    EXPECT_NEAR(6000, volume_of(blk), 1e-6);
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());

    ASSERT_EQ(0, ZY_MODL_patch_body(blk, sheet, 0, &f));
    const zy_tag_t blk_feature = objects_of_type(205).front();
    const zy_tag_t face = a_face(blk);
    struct Row {
        const char* name;
        zy_tag_t feature, target, tool, face;
        int option, code;
    } rows[] = {
        {"no feature", 0, 0, 0, 0, -1, 875179},
        {"the feature as target", f, f, 0, 0, -1, 875179},
        {"the feature as tool", f, 0, f, 0, -1, 875179},
        {"target and tool the same", f, blk, blk, 0, -1, 875179},
        {"the feature as face", f, 0, 0, f, -1, 875179},
        {"target as face", f, blk, 0, blk, -1, 875179},
        {"tool as face", f, 0, sheet, sheet, -1, 875179},
        {"a face as target", f, face, 0, 0, -1, 875033},
        {"a body as direction face", f, 0, 0, other, -1, 875033},
        {"option 3", f, 0, 0, 0, 3, 875179},
        {"option -2", f, 0, 0, 0, -2, 875179},
        {"a block feature", blk_feature, 0, 0, 0, -1, 875004},
        {"a tool made after the patch", f, 0, plane_sheet(5), 0, -1, 875179},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.code, ZY_MODL_edit_patch_body_parms(r.feature, r.target, r.tool, r.face, r.option)) << r.name;
    zy_tag_t t = 0, s = 0;
    int option = 0;
    EXPECT_EQ(875004, ZY_MODL_ask_patch_body_parms(blk_feature, &t, &s, &option));
    EXPECT_EQ(875004, ZY_MODL_ask_patch_body_parms(0x7fffff00, &t, &s, &option));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(2400, volume_of(blk), 1e-6);
}

}  // namespace zyt_patch_body_test
