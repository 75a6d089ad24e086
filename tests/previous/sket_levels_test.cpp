// The sketch exports of the previous level: all of them, the active-sketch,
// out-of-date and sketch-feature inquiries included.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "fixture.h"
#include "zy_sket.h"

namespace zyt_sket_prev_levels_test {

TEST(SketPrevious, ExportsOfThisLevel) {
    ASSERT_EQ(0, ZY_is_initialized());  // the level's library is loaded
    for (const char* name : {"ZY_SKET_ask_active_sketch", "ZY_SKET_is_out_of_date", "ZY_SKET_ask_sket_frec_eid",
                             "ZY_SKET_create_ellipse", "ZY_SKET_create_fillet", "ZY_SKET__is_help_data_missing"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_sket_prev_levels_test
