// Drafting preferences at the earliest level: the records and arrays are
// there and check as at the current level; the dimension record with
// blocks and the reference and inspection display of a dimension are not.
// Nor are the inquiries of inherited product manufacturing information and
// the comparison of drafting objects; the callouts, the template and the
// controlling expressions are.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "level_exports.h"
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

TEST(DrfPrefsEarliest, DimensionInquiryButNotItsTextInquiry) {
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

TEST(DrfPrefsEarliest, ThePmiInquiriesAndComparisonAreAbsent) {
    for (const char* name : {"ZY_DRF_is_pmi_display_instance", "ZY_DRF_is_inherited_pmi",
                             "ZY_DRF_ask_parent_of_inherited_pmi", "ZY_DRF_record_draft_objects",
                             "ZY_DRF_set_tolerance", "ZY_DRF_are_draft_objects_const", "ZY_DRF_free_comp_data"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_DRF_ask_callout_of_annotation", "ZY_DRF_ask_number_rows_in_callout",
          "ZY_DRF_ask_controlling_member_of_callout", "ZY_DRF_ask_callout_row_members",
          "ZY_DRF_ask_annotation_template", "ZY_DRF_set_annotation_template", "ZY_DRF_inherit_feature_data",
          "ZY_DRF_ask_assoc_exp",
          "ZY_DRF_add_controlling_exp", "ZY_DRF_ask_controlling_exp", "ZY_DRF_remove_controlling_exp",
          "ZY_DRF_ask_objects_controlled_by_exp", "ZY_DRF_cre_text_block", "ZY_DRF_add_to_dimension",
          "ZY_DRF_margin_to_cline", "ZY_DRF_render_arrowhead", "ZY_DRF_render_text"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_drf_prefs_levels_test
