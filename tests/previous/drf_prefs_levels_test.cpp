// Drafting preferences at the previous level: the dimension record with
// blocks is the current level's only; the reference and inspection display
// of a dimension are here.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace zyt_drf_prefs_levels_test {

TEST(DrfPrefsPrevious, TheDimensionRecordWithBlocksIsAbsent) {
    for (const char* name : {"ZY_DRF_ask_dimension_preferences1", "ZY_DRF_free_dimension_preferences1"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
    for (const char* name : {"ZY_DRF_ask_dim_reference_type", "ZY_DRF_set_dim_inspection_type",
                             "ZY_DRF_set_lettering_preferences", "ZY_DRF_set_object_preferences"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_drf_prefs_levels_test
