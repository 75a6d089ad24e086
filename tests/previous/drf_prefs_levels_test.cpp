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

TEST(DrfPrefsPrevious, DimensionInquiryButNotItsTextInquiry) {
    EXPECT_EQ(nullptr, dlsym(RTLD_DEFAULT, "ZY_DRF_ask_dimension_text"));
    for (const char* name :
         {"ZY_DRF_ask_dim_info", "ZY_DRF_ask_appended_text", "ZY_DRF_set_appended_text", "ZY_DRF_free_appended_text",
          "ZY_DRF_ask_folded_radius_info", "ZY_DRF_set_cyl_dim", "ZY_DRF_ask_draft_aid_text_info",
          "ZY_DRF_ask_number_blocks", "ZY_DRF_ask_id_symbol_type", "ZY_DRF_ask_label_info",
          "ZY_DRF_ask_gdt_symbol_info", "ZY_DRF_ask_id_symbol_info", "ZY_DRF_ask_id_symbol_geometry", "ZY_DRF_create_chamfer_dim", "ZY_DRF_is_chamfer_dimension",
          "ZY_DRF_ask_chamfer_dimension_data", "ZY_DRF_set_chamfer_dimension_data",
          "ZY_DRF_ask_ud_symbol_font_info", "ZY_DRF_ask_embedded_uds_font_info"})
        EXPECT_NE(nullptr, dlsym(RTLD_DEFAULT, name)) << name;
}

}  // namespace zyt_drf_prefs_levels_test
