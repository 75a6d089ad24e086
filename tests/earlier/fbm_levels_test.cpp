// What feature-based machining does differently at the earlier levels: the
// earliest has no geometry creation and no machining-feature family, and
// its accessibility-vector functions only test the geometry's tag; the
// previous level deletes a removed feature, and lists and finds machining
// features by type without regard to case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fbm_support.h"
#include "host/cam/cam_session.h"
#include "level_exports.h"
#include "zyapi/no/ind/zy_cam_internal.h"
#include "zy_fbm.h"
#include "zy_mfm.h"

namespace zyt_fbm_levels_test {

namespace {

bool earliest() { return !level_exports("ZY_FBM_GEOM_create"); }

template <class F>
F* export_of(const char* name) {
    return reinterpret_cast<F*>(dlsym(zytest::interface_library(), name));
}

class FbmLevelsTest : public FbmTest {
protected:
    // A geometry made by the host's template (the earliest level has no
    // export for it).
    zy_tag_t made_geometry() {
        tag_t g = 0;
        try {
            g = ZY_CAM__create_from_template("hole_making", "FEATURE_GEOMETRY", NULL_TAG);
        } catch (...) {
        }
        return g;
    }
};

}  // namespace

TEST_F(FbmLevelsTest, FamiliesPresentByLevel) {
    for (const char* name : {"ZY_FBM_GEOM_create", "ZY_MFM_create_machining_feature", "ZY_MFM_recognize_holes",
                             "ZY_MFM_set_string_qv_attribute"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_FBM_GEOM_set_feature_name", "ZY_FBM_GEOM_classify_by_criteria",
                             "ZY_FBM_GEOM_ask_accessibility_vectors"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST_F(FbmLevelsTest, RecognisesAndRemovesByDeleting) {
    hole(30, 30, "10", "30");
    hole(60, 30, "10", "12");
    const zy_tag_t g = made_geometry();
    ASSERT_NE(NULL_TAG, g);
    ASSERT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, "HOLE"));
    std::vector<ZY_FBM_GEOM_feature_p_t> list = features(g);
    ASSERT_EQ(2u, list.size());
    EXPECT_NEAR(12, crit(g, list[1], "DEPTH"), 1e-9);
    // The earlier levels delete the feature they take out.
    ASSERT_EQ(0, ZY_FBM_GEOM_remove_feature(g, list[0]));
    EXPECT_EQ(1u, features(g).size());
    double v = 0;
    EXPECT_EQ(1345006, ZY_FBM_GEOM_ask_double_of_criteria(g, list[0], "DEPTH", &v));
}

TEST_F(FbmLevelsTest, AccessibilityVectorsAtTheEarliestLevelOnlyTestTheTag) {
    hole(30, 30, "10", "30");
    const zy_tag_t g = made_geometry();
    ASSERT_EQ(0, ZY_FBM_GEOM_set_feature_name(g, "HOLE"));
    ZY_FBM_GEOM_feature_p_t f = features(g)[0];
    const int32_t entries[] = {4, 5};
    int n = -1;
    int32_t* got = reinterpret_cast<int32_t*>(0x1);
    ASSERT_EQ(0, ZY_FBM_GEOM_set_accessibility_vectors(g, f, 2, entries));
    ASSERT_EQ(0, ZY_FBM_GEOM_ask_accessibility_vectors(g, f, &n, &got));
    if (earliest()) {
        EXPECT_EQ(0, n);
        EXPECT_EQ(nullptr, got);
        // Not even the feature is looked at.
        EXPECT_EQ(0, ZY_FBM_GEOM_remove_accessibility_vectors(g, nullptr));
        EXPECT_EQ(1345006, ZY_FBM_GEOM_remove_accessibility_vectors(0x7ffffff0u, nullptr));
    } else {
        EXPECT_EQ(2, n);
        ZY_free(got);
        EXPECT_EQ(1345000, ZY_FBM_GEOM_remove_accessibility_vectors(g, nullptr));
    }
}

TEST_F(FbmLevelsTest, PreviousLevelFindsTypesWithoutRegardToCase) {
    if (earliest()) GTEST_SKIP() << "no machining features at the earliest level";
    plate();
    auto create = export_of<decltype(ZY_MFM_create_machining_feature)>("ZY_MFM_create_machining_feature");
    auto types = export_of<decltype(ZY_MFM_ask_machining_feature_types)>("ZY_MFM_ask_machining_feature_types");
    auto of_type = export_of<decltype(ZY_MFM_ask_machining_features_of_type)>("ZY_MFM_ask_machining_features_of_type");
    const std::vector<zy_tag_t> all = faces(body_);
    for (const char* t : {"Slot", "SLOT", "Pocket"}) {
        zy_tag_t e[] = {all[0]};
        ZY_FBM_GEOM_feature_p_t f = nullptr;
        ASSERT_EQ(0, create(t, 1, e, &f));
    }
    int n = 0;
    char** names = nullptr;
    ASSERT_EQ(0, types(part_, &n, &names));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("Slot", names[0]);
    EXPECT_STREQ("Pocket", names[1]);
    ZY_free_string_array(n, names);
    ZY_FBM_GEOM_feature_p_t* list = nullptr;
    ASSERT_EQ(0, of_type(part_, "slot", &n, &list));
    EXPECT_EQ(2, n);
    ZY_free(list);
}

}  // namespace zyt_fbm_levels_test
