// The drafting helpers at the earlier levels: the same exports and
// conversions, leaders always from the annotation's parameters and
// associations from the association data only.
#include <gtest/gtest.h>

#include <cstring>

#include "host/annot/annot.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_drf.h"

namespace zyt_drf_older_paths_test {

TEST(EarlierDrf, CarriesTheHelpersAndInitialisers) {
    for (const char* name :
         {"ZY_DRF__cast_zy_to_ann_object", "ZY_DRF__create_drf_init", "ZY_DRF__create_drf_point", "ZY_DRF__is_valid_arc",
          "ZY_DRF__check_assoc_type", "ZY_DRF__check_assoc_modifier", "ZY_DRF__validate_object_view_id",
          "ZY_DRF__ask_position_on_object", "ZY_DRF__ask_position_on_line", "ZY_DRF__ask_line_subentity",
          "ZY_DRF__ask_arc_info", "ZY_DRF__ask_assoc_info", "ZY_DRF__ask_dim_line_info", "ZY_DRF__ask_leader_type",
          "ZY_DRF__ask_leader_info", "ZY_DRF__free_leader", "ZY_DRF_init_object_structure", "ZY_DRF_init_line_object"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierDrfTest : public NewPartTest {};

TEST_F(EarlierDrfTest, ConversionsAreTheSame) {
    ZY_DRF_object_s o;
    ASSERT_EQ(0, ZY_DRF_init_object_structure(&o));
    o.assoc_type = 3;
    o.assoc_modifier = 1;
    ANN_ASSOC_object_s* h = ZY_DRF__cast_zy_to_ann_object(&o);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(10, h->type);
    EXPECT_EQ(0, h->modifier);
    ZY_free(h);
    int host = -1;
    ZY_DRF__check_assoc_modifier(0, 0, 3, 150, &host);
    EXPECT_EQ(100, host);
    EXPECT_EQ(1105004, ZY_DRF_init_line_object(nullptr));
}

TEST_F(EarlierDrfTest, LeadersComeFromTheParametersAndObjectsFromTheAssociations) {
    ZY_CURVE_line_t c1 = {{0, 0, 0}, {1, 0, 0}}, c2 = {{0, 0, 0}, {0, 1, 0}};
    zy_tag_t l1 = NULL_TAG, l2 = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&c1, &l1));
    ASSERT_EQ(0, ZY_CURVE_create_line(&c2, &l2));
    HOST_TEST_annotation_s a;
    a.subtype = 3;  // an ID symbol
    a.ints = {0, 0, 0, 0, 0, 0, 2, 4, 5};
    a.new_leaders = true;  // newer leaders exist, but these levels read the parameters
    HOST_TEST_leader_s p;
    p.points = {0, 0, 0, 1, 1, 0};
    a.leaders = {p, p, p};
    HOST_TEST_line_block_s b;
    b.segment[3] = 2;
    a.lines = {b};
    a.assocs.resize(1);
    a.assocs[0].object = l1;
    a.assocs[0].type = 6;
    a.associativity_objects = {l2};
    zy_tag_t ann = HOST_TEST_create_annotation(part_, a);
    ASSERT_NE(NULL_TAG, ann);
    int n = 0;
    ZY_DRF_leader_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF__ask_leader_info(ann, &n, &info));
    EXPECT_EQ(2, n);
    EXPECT_EQ(4, info->leader_type[0]);
    EXPECT_EQ(5, info->leader_type[1]);
    ASSERT_EQ(1, info->num_lines);
    EXPECT_EQ(2, info->lines[0].segments[0][3]);
    ASSERT_EQ(1, info->num_assoc);
    EXPECT_EQ(l1, info->assoc_info[0].object_tag);
    ZY_free(info->lines[0].segments);
    ZY_free(info->lines);
    EXPECT_EQ(0, ZY_DRF__free_leader(&info));
}

}  // namespace zyt_drf_older_paths_test
