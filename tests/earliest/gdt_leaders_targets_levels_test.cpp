// Leaders and datum targets at the earliest level, whose frame takes the
// failure code from the host's handler: a refused rectangle comes back as
// its code with its mark left, a failed roll-back as the roll-back's code,
// and a target on datum A is made and measured as at the current level.
#include "level_exports.h"
#include "view_support.h"
#include "host/testing.h"
#include "host/tol/tol_targets.h"
#include "zy_curve.h"
#include "zy_gdt.h"
#include "zy_undo.h"

namespace zyt_gdt_leaders_targets_levels_earliest_test {

TEST(GdtLeadersTargetsEarliest, EveryExport) {
    for (const char* name :
         {"ZY_GDT_ask_num_leaders", "ZY_GDT_add_leader", "ZY_GDT_remove_leader", "ZY_GDT_ask_annotation_tags",
          "ZY_GDT_ask_tags", "ZY_GDT_create_target_rect_area", "ZY_GDT_create_target_udef_area",
          "ZY_GDT_ask_target_udef_parms", "ZY_GDT_ask_targets_of_datum", "ZY_GDT_set_target_area_xhatch"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class GdtTargetsEarliest : public ViewPartTest {};

TEST_F(GdtTargetsEarliest, ARectangleMadeRefusedAndRolledBack) {
    zy_tag_t body = body_of(holed_block());
    zy_tag_t top = face_nearest(body, 50, 25, 20);
    ZY_GDT_feature_parms_s p{};
    p.feature_type = 1;
    p.num_faces = 1;
    p.faces = &top;
    ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("A"), 0, false};
    zy_tag_t datum = NULL_TAG, feature = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
    ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &feature));
    double c[3] = {20, 10, 20};
    zy_tag_t centre = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(c, &centre));
    ZY_GDT_target_rect_parms_s r{};
    r.feature = feature;
    r.center = centre;
    r.length = {NULL_TAG, 10, 1};
    r.height = {NULL_TAG, 5, 1};
    zy_tag_t t = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_target_rect_area(&r, &t));
    EXPECT_NEAR(50, HOST_TEST_tol_target_area_volume(t), 1e-6);  // the default region thickness 1
    r.height = {NULL_TAG, 0, 1};
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1810048, ZY_GDT_create_target_rect_area(&r, &none));
    HOST_TEST_fail_service("UNDO_QV_undo_to_mark", 1234567, -1);
    EXPECT_EQ(1234567, ZY_GDT_create_target_rect_area(&r, &none));
    HOST_TEST_clear_faults();
    EXPECT_EQ(NULL_TAG, none);
}

}  // namespace zyt_gdt_leaders_targets_levels_earliest_test
