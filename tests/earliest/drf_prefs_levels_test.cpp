// Drafting preferences at the earliest level: the records and arrays are
// there and check as at the current level; the dimension record with
// blocks and the reference and inspection display of a dimension are not.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "part_fixture.h"
#include "zy_drf_prefs.h"

namespace zyt_drf_prefs_levels_test {

TEST(DrfPrefsEarliest, NoNewerPreferenceExports) {
    for (const char* name : {"ZY_DRF_ask_dimension_preferences1", "ZY_DRF_free_dimension_preferences1",
                             "ZY_DRF_ask_dim_reference_type", "ZY_DRF_set_dim_reference_type",
                             "ZY_DRF_ask_dim_inspection_type", "ZY_DRF_set_dim_inspection_type"})
        EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

class DrfPrefsEarliestTest : public NewPartTest {};

TEST_F(DrfPrefsEarliestTest, RecordsCheckAndRoundTrip) {
    ZY_DRF_line_arrow_preferences_s p;
    ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&p));
    p.first_arrow_type = 1;
    p.second_arrow_type = 14;
    EXPECT_EQ(1175121, ZY_DRF_set_line_arrow_preferences(&p));
    p.second_arrow_type = 13;
    p.stub_length = 6.5;
    ASSERT_EQ(0, ZY_DRF_set_line_arrow_preferences(&p));
    int ints[100];
    double reals[70];
    ASSERT_EQ(0, ZY_DRF_ask_preferences(ints, reals, nullptr, nullptr));
    EXPECT_EQ(13, ints[37]);
    EXPECT_EQ(6.5, reals[9]);
}

}  // namespace zyt_drf_prefs_levels_test
