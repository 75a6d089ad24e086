// Tolerancing at the earliest level: no product-attribute and no table
// exports, no second form of the directed-dimension inquiry, no spline and
// gear diameter inquiries; the rest as at the current level.
#include "level_exports.h"
#include "view_support.h"
#include "host/testing.h"
#include "zy_gdt.h"
#include "zy_modl_topo.h"

namespace zyt_gdt_levels_earliest_test {

TEST(GdtLevelExportsEarliest, NoProductAttributesAndNoTables) {
    for (const char* name : {"ZY_GDT_create_feature_with_product_att", "ZY_GDT_ask_product_attributes",
                             "ZY_GDT_create_table_instance", "ZY_GDT_ask_table_of_instance",
                             "ZY_GDT_ask_directed_dimension1", "ZY_GDT_ask_major_dia_feature_of_spline_gear",
                             "ZY_GDT_ask_minor_dia_feature_of_spline_gear",
                             "ZY_GDT_ask_pitch_dia_feature_of_spline_gear"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name :
         {"ZY_GDT_is_tolerance_feature", "ZY_GDT_init", "ZY_GDT_free", "ZY_GDT_create_instance", "ZY_GDT_ask_faces",
          "ZY_GDT_create_drf", "ZY_GDT_ask_face_index_string", "ZY_GDT_upgrade_legacy_feature",
          "ZY_GDT_ask_directed_dimension", "ZY_GDT_create_size_tolerance", "ZY_GDT_set_depth_tolerance_parms",
          "ZY_GDT_set_limits_and_fits_tolerance_parms", "ZY_GDT_ask_limits_and_fits_tolerance_parms",
          "ZY_GDT_has_limits_and_fits_tolerance", "ZY_GDT_set_size_data", "ZY_GDT_ask_complex_sub_features",
          "ZY_GDT_create_modl_based_feature", "ZY_GDT_set_region_parameters", "ZY_GDT_create_wall_thickness"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class GdtEarliest : public ViewPartTest {};

// A failure inside the earliest frame comes back as its code.
TEST_F(GdtEarliest, FeatureAndItsRefusals) {
    zy_tag_t body = body_of(holed_block());
    zy_tag_t hole = NULL_TAG;
    for (zy_tag_t f : faces(body)) {
        int type = 0;
        ASSERT_EQ(0, ZY_MODL_ask_face_type(f, &type));
        if (type == 16) hole = f;
    }
    zy_tag_t feature = HOST_TEST_tol_create_feature(ZY_GDT_HOLE_FEATURE, 1, &hole, nullptr, "hole", nullptr);
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_faces(feature, &n, &list));
    EXPECT_EQ(1, n);
    ZY_free(list);
    EXPECT_EQ(1830064, ZY_GDT_set_faces(feature, 0, nullptr));
    EXPECT_EQ(1830002, ZY_GDT_ask_faces(body, &n, &list));
    double o[3] = {0, 0, 0};
    zy_tag_t inst = NULL_TAG;
    EXPECT_EQ(1830023, ZY_GDT_create_instance(0, feature, NULL_TAG, hole, o, o, &inst));
}

// Without the spline and gear shortcut a datum identifier for a spline goes
// on to the conversion, which does not know the type at this level.
TEST_F(GdtEarliest, DatumIdentifierOfASplineIsRefusedByTheConversion) {
    holed_block();
    ZY_GDT_feature_parms_s p{};
    p.feature_type = ZY_GDT_SPLINE_FEATURE;
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("S"), 0, false};
    zy_tag_t datum = 1;
    EXPECT_EQ(1830008, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
    EXPECT_EQ(NULL_TAG, datum);
    EXPECT_EQ(0, ZY_GDT_add_datum_to_feature(datum, datum));
}

// The same for a feature control frame: the spline's type reaches the
// conversion and is refused there, nothing made.
TEST_F(GdtEarliest, FrameOfASplineIsRefusedByTheConversion) {
    holed_block();
    ZY_GDT_feature_parms_s p{};
    p.feature_type = ZY_GDT_SPLINE_FEATURE;
    ZY_GDT_tolerance_zone_s zone{};
    zone.value = 0.1;
    zone.material_modifier = 4;
    ZY_GDT_fcf_frame_s frame{};
    frame.zone = &zone;
    ZY_GDT_fcf_parms_s fcf_parms{0, 1, &frame};
    zy_tag_t feature = 1, fcf = NULL_TAG;
    EXPECT_EQ(1830008, ZY_GDT_create_fcf(&p, &fcf_parms, &feature, &fcf));
    EXPECT_EQ(NULL_TAG, feature);
}

// And for a size tolerance.
TEST_F(GdtEarliest, SizeToleranceOfASplineIsRefusedByTheConversion) {
    holed_block();
    ZY_GDT_feature_parms_s p{};
    p.feature_type = ZY_GDT_SPLINE_FEATURE;
    ZY_GDT_size_tolerance_parms_s size{};
    size.first_value = 0.1;
    size.tol_format = 1;
    zy_tag_t feature = 1;
    EXPECT_EQ(1830008, ZY_GDT_create_size_tolerance(&p, &size, &feature));
    EXPECT_EQ(NULL_TAG, feature);
}

}  // namespace zyt_gdt_levels_earliest_test
