// Silhouettes, outlines, simplified curves and deviation analysis objects
// at the earlier levels: all present at both; shadow curves absent at
// both.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_curve_shadow_levels_test {

TEST(CurveShadowLevels, ExportsOfEachLevel) {
    for (const char* name :
         {"ZY_CURVE_create_silhouette", "ZY_CURVE_create_shadow_outline", "ZY_CURVE_create_simplified_curve",
          "ZY_DDAO_create", "ZY_DDAO_edit", "ZY_DDAO_ask_parms", "ZY_DDAO_free_parms", "ZY_DDAO_ask_result",
          "ZY_DDAO_free_result"})
        EXPECT_TRUE(level_exports(name)) << name;
    EXPECT_FALSE(level_exports("ZY_CURVE_create_shadow_curves"));
}

}  // namespace zyt_curve_shadow_levels_test
