// Symbol fonts at the earliest level: no listing of a file's symbols; the
// file, definition and placement exports are there and work as at the
// current level.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_drf_symbol.h"

namespace zyt_drf_symbol_levels_test {

TEST(DrfSymbolEarliest, NoListingOfAFile) {
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRF_ask_symbol_data_from_name"));
    for (const char* name : {"ZY_DRF_set_specified_sbf_file", "ZY_DRF_set_customer_sbf_file",
                             "ZY_DRF_set_qvdefault_sbf_file", "ZY_DRF_create_sbf_file", "ZY_DRF_ask_sbf_file",
                             "ZY_DRF_create_symbol_font", "ZY_DRF_init_symbol_create_data", "ZY_DRF_place_symbol",
                             "ZY_DRF_add_symbol_to_object", "ZY_DRF_ask_symbol_data", "ZY_DRF_ask_symbols_used",
                             "ZY_DRF_is_sbf_symbol", "ZY_DRF_ask_symbol_mirror_and_flip", "ZY_DRF_set_uds_size",
                             "ZY_DRF_ask_uds_object_size"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

class DrfSymbolEarliestTest : public NewPartTest {};

TEST_F(DrfSymbolEarliestTest, DefinesAndPlaces) {
    const std::string file = path("early.sbf");
    ASSERT_EQ(0, ZY_DRF_create_sbf_file(const_cast<char*>(file.c_str())));
    ZY_CURVE_line_t l = {{0, 0, 0}, {4, 2, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    double a[3] = {0, 0, 0}, b[3] = {4, 0, 0};
    ASSERT_EQ(0, ZY_DRF_create_symbol_font(const_cast<char*>("UP"), 1, a, b, 1, &line));
    double at[3] = {1, 1, 0};
    ZY_DRF_symbol_create_data_s d;
    ASSERT_EQ(0, ZY_DRF_init_symbol_create_data(&d));
    std::snprintf(d.symbol_name, sizeof d.symbol_name, "UP");
    d.size_values[0] = d.size_values[1] = 2;
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &d.anchor));
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_place_symbol(&d, 0, 1, &s));
    zy_logical_t mirror = 0, flip = 1;
    ASSERT_EQ(0, ZY_DRF_ask_symbol_mirror_and_flip(s, &mirror, &flip));
    EXPECT_TRUE(mirror);
    EXPECT_FALSE(flip);
    EXPECT_EQ(1175083, ZY_DRF_create_symbol_font(const_cast<char*>("UP"), 1, a, b, 1, &line));
}

}  // namespace zyt_drf_symbol_levels_test
