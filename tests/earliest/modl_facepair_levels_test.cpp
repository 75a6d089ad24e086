// Face pairs at the earliest level: faces and list items given as
// occurrences are refused with the code of their argument.
#include <gtest/gtest.h>

#include <vector>

#include "leaf_assembly_fixture.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_modl_midsrf.h"

namespace zyt_modl_facepair_levels_test {

class FacepairLevelsTest : public LeafAssemblyTest {};

TEST_F(FacepairLevelsTest, OccurrencesAreRefused) {
    zy_tag_t midsurface = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_midsrf_feature(leaf_body_, &midsurface));
    ASSERT_NE(NULL_TAG, midsurface);
    zy_list_p_t faces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(leaf_body_, &faces));
    const zy_tag_t face = faces->item;
    ZY_MODL_delete_list(&faces);
    const zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst_[0]);
    const zy_tag_t face_occ = ZY_ASSEM_find_occurrence(part_occ, face);
    ASSERT_NE(NULL_TAG, face_occ);
    zy_list_p_t own = nullptr, occ = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&own));
    ASSERT_EQ(0, ZY_MODL_put_list_item(own, face));
    ASSERT_EQ(0, ZY_MODL_create_list(&occ));
    ASSERT_EQ(0, ZY_MODL_put_list_item(occ, face_occ));
    zy_tag_t feature = 9;
    EXPECT_EQ(1105005, ZY_MODL_cre_def_facepair_feat(midsurface, face_occ, face, own, own, &feature));
    EXPECT_EQ(1105006, ZY_MODL_cre_def_facepair_feat(midsurface, face, face_occ, own, own, &feature));
    EXPECT_EQ(1105007, ZY_MODL_cre_def_facepair_feat(midsurface, face, face, occ, own, &feature));
    EXPECT_EQ(1105013, ZY_MODL_cre_def_facepair_feat(midsurface, face, face, own, occ, &feature));
    EXPECT_EQ(1105005, ZY_MODL_cre_sel_facepair_feat(midsurface, face_occ, own, own, &feature));
    EXPECT_EQ(1105006, ZY_MODL_cre_sel_facepair_feat(midsurface, face, occ, own, &feature));
    EXPECT_EQ(NULL_TAG, feature);
    ZY_MODL_delete_list(&own);
    ZY_MODL_delete_list(&occ);
}

}  // namespace zyt_modl_facepair_levels_test
