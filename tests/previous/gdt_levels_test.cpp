// Tolerancing at the previous level: every export of the current level but
// the second form of the directed-dimension inquiry, and a hole feature
// answers as there.
#include "level_exports.h"
#include "view_support.h"
#include "host/testing.h"
#include "zy_gdt.h"
#include "zy_modl_topo.h"

namespace zyt_gdt_levels_previous_test {

TEST(GdtLevelExportsPrevious, EveryExport) {
    for (const char* name :
         {"ZY_GDT_is_tolerance_feature", "ZY_GDT_is_datum_reference_frame", "ZY_GDT_init", "ZY_GDT_free",
          "ZY_GDT_create_feature_with_product_att", "ZY_GDT_ask_product_attributes", "ZY_GDT_create_table_instance",
          "ZY_GDT_ask_table_of_instance", "ZY_GDT_create_instance", "ZY_GDT_ask_feature_parms", "ZY_GDT_create_drf",
          "ZY_GDT_ask_associated_datums", "ZY_GDT_ask_association_type", "ZY_GDT_update_features",
          "ZY_GDT_ask_major_dia_feature_of_spline_gear", "ZY_GDT_ask_minor_dia_feature_of_spline_gear",
          "ZY_GDT_ask_pitch_dia_feature_of_spline_gear", "ZY_GDT_set_limits_and_fits_tolerance_parms",
          "ZY_GDT_ask_wall_thickness_parms"})
        EXPECT_TRUE(level_exports(name)) << name;
    for (const char* name : {"ZY_GDT__zy_to_gdt", "ZY_GDT__alloc", "ZY_GDT__free_feat_parms",
                             "ZY_GDT_ask_directed_dimension1"})
        EXPECT_FALSE(level_exports(name)) << name;
}

class GdtPrevious : public ViewPartTest {};

TEST_F(GdtPrevious, HoleFeatureOnTheHoledBlock) {
    zy_tag_t body = body_of(holed_block());
    zy_tag_t hole = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
        if (type == 16) hole = f;
    }
    ASSERT_NE(NULL_TAG, hole);
    zy_tag_t feature = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole, nullptr, "hole", nullptr);
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(feature));
    int type = 0;
    ASSERT_EQ(0, ZY_GDT_ask_feature_type(feature, &type));
    EXPECT_EQ(3, type);
    EXPECT_NEAR(10, HOST_TEST_tol_feature_size(feature), 1e-9);
}

}  // namespace zyt_gdt_levels_previous_test
