// Expert thickening: the volume of thickened planar and cylindrical
// sheets, the body and number codes in their order, the failure report
// and its release.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "zy_modl.h"
#include "zy_modl_thicken.h"

namespace zyt_thicken_expert_test {

using assembly_measures::volume_of;
constexpr double kPi = 3.14159265358979323846;

class ThickenExpertTest : public FeaturePartTest {
protected:
    // A sheet offset by 0 from a face of a feature's body: the face with
    // the largest |normal . axis| along `axis` (0 X, 2 Z), or the curved
    // face when `curved`.
    zy_tag_t sheet_of(zy_tag_t feature, bool curved) {
        for (zy_tag_t f : faces(body_of(feature))) {
            int type = 0, norm_dir = 0;
            double point[3], dir[3], box[6], r = 0, rd = 0;
            EXPECT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &r, &rd, &norm_dir));
            const bool top = !curved && type == 22 && dir[2] * norm_dir > 0.5;
            if (top || (curved && type == 16)) {
                const unsigned ss = HOST_TEST_create_offset_surface(f, "0");
                zy_tag_t b = NULL_TAG;
                EXPECT_EQ(0, ZY_MODL_ask_feat_body(ss, &b));
                return b;
            }
        }
        return NULL_TAG;
    }
    int thicken(zy_tag_t sheet, double first, double second, double tol, int reverse, zy_tag_t* feature,
                std::vector<zy_tag_t>* solids) {
        ZY_MODL_thicken_opts_t o = {reverse, {0, 0, 0}};
        int n = 0;
        zy_tag_t* out = nullptr;
        const int rc = ZY_MODL_thicken_sheet_expert(sheet, 0, nullptr, first, second, tol, &o, feature, &n, &out, nullptr);
        for (int i = 0; i < n; ++i) solids->push_back(out[i]);
        ZY_free(out);
        return rc;
    }
};

TEST_F(ThickenExpertTest, PlanarAndCylindricalSheetsGiveTheirVolumes) {
    struct Case {
        const char* name;
        bool cylinder;
        double first, second;
        int reverse;
        double volume;
    };
    const double R = 3, L = 8;
    const Case cases[] = {
        {"plane both sides", false, 1.5, 0.5, 0, 100 * 2.0},
        {"plane one side", false, 2, 0, 0, 100 * 2.0},
        {"plane reversed", false, 0.25, 1, 1, 100 * 1.25},
        {"cylinder outwards", true, 1, 0, 0, kPi * ((R + 1) * (R + 1) - R * R) * L},
        {"cylinder inwards", true, 0, 1, 0, kPi * (R * R - (R - 1) * (R - 1)) * L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zy_tag_t base = NULL_TAG;
        if (c.cylinder) {
            double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1};
            ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, origin, const_cast<char*>("8"), const_cast<char*>("6"), axis, &base));
        } else {
            base = block("10", "10", "5");
        }
        const zy_tag_t sheet = sheet_of(base, c.cylinder);
        ASSERT_NE(NULL_TAG, sheet);
        zy_tag_t feature = NULL_TAG;
        std::vector<zy_tag_t> solids;
        ASSERT_EQ(0, thicken(sheet, c.first, c.second, 0.01, c.reverse, &feature, &solids));
        ASSERT_EQ(1u, solids.size());
        EXPECT_NE(NULL_TAG, feature);
        EXPECT_NEAR(c.volume, volume_of(solids[0]), 1e-5 * c.volume);
    }
}

TEST_F(ThickenExpertTest, CodesInTheirOrder) {
    const zy_tag_t blk = block("10", "10", "5");
    const zy_tag_t solid = body_of(blk);
    const zy_tag_t sheet = sheet_of(blk, false);
    zy_tag_t feature = NULL_TAG;
    std::vector<zy_tag_t> solids;
    struct Case {
        const char* name;
        zy_tag_t body;
        double first, second, tol;
        int code;
    };
    const Case cases[] = {
        {"no object", 0x7ffffff0u, 1, 0, 0.01, 875008},
        {"not a body", blk, 1, 0, 0.01, 875032},
        {"a solid", solid, 1, 0, 0.01, 875158},
        {"zero offsets decide first", 0x7ffffff0u, 0, 1e-11, 0.01, 875188},
        {"tolerance 1e-8", sheet, 1, 0, 1e-8, 875216},
        {"tolerance 1e-6 passes", sheet, 1, 0, 1e-6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.code, thicken(c.body, c.first, c.second, c.tol, 0, &feature, &solids));
    }
}

TEST_F(ThickenExpertTest, ReturnFreeReleasesTheReport) {
    ZY_MODL_thicken_return_t r;
    int st = 0;
    r.num_failures = 2;
    r.failures = static_cast<ZY_MODL_thicken_failure_t*>(ZY_allocate_memory(2 * sizeof(ZY_MODL_thicken_failure_t), &st));
    for (int i = 0; i < 2; ++i) {
        r.failures[i].face = 0;
        r.failures[i].code = 1;
        r.failures[i].num_neighbours = 1;
        r.failures[i].neighbours = static_cast<zy_tag_t*>(ZY_allocate_memory(sizeof(zy_tag_t), &st));
    }
    EXPECT_EQ(0, ZY_MODL_thicken_return_free(&r));
    EXPECT_EQ(nullptr, r.failures);
    EXPECT_EQ(2, r.num_failures);
    EXPECT_EQ(0, ZY_MODL_thicken_return_free(nullptr));
}

TEST(ThickenExpertLevels, EveryLevelHasTheThickening) {
    EXPECT_TRUE(level_exports("ZY_MODL_thicken_sheet_expert"));
    EXPECT_TRUE(level_exports("ZY_MODL_thicken_return_free"));
}

}  // namespace zyt_thicken_expert_test
