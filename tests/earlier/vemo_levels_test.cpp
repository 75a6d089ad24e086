// Linked geometry at the earlier levels: every creation is there, the
// library chooses no transform of its own (the host is never asked whether
// it is creating the link), and the mirror link reaches the host with its
// one flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/testing.h"
#include "host/vemo/vemo.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_assem.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_topo.h"
#include "zy_part.h"
#include "zy_sket.h"
#include "zy_vemo.h"

namespace zyt_vemo_levels_test {

TEST(EarlierVemoExports, LevelHasTheCreations) {
    for (const char* name :
         {"ZY_VEMO_create_linked_body", "ZY_VEMO_create_linked_face", "ZY_VEMO_create_linked_region",
          "ZY_VEMO_create_linked_mirror", "ZY_VEMO_create_linked_route_port", "ZY_VEMO_create_linked_route_segment",
          "ZY_VEMO_create_linked_curve", "ZY_VEMO_create_linked_string", "ZY_VEMO_create_linked_datum",
          "ZY_VEMO_create_linked_pt_point", "ZY_VEMO_create_linked_pt_center", "ZY_VEMO_create_linked_pt_curve",
          "ZY_VEMO_create_linked_pt_angle", "ZY_VEMO_create_linked_sketch",
          "ZY_VEMO_create_linked_part"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST(EarlierVemoExports, InquiryAndEditing) {
    for (const char* name : {"ZY_VEMO_is_link_broken", "ZY_VEMO_set_link_data", "ZY_VEMO_set_link_region_data",
                             "ZY_VEMO_ask_linked_feature_map", "ZY_VEMO_ask_broken_link_source_part",
                             "ZY_VEMO_copy_attributes"})
        EXPECT_TRUE(level_exports(name)) << name;
    // The info record and the pilo question came with the previous level.
    const bool previous = level_exports("JAM_start_zy_call");
    for (const char* name : {"ZY_VEMO_init_linked_feature_info", "ZY_VEMO_free_linked_feature_info",
                             "ZY_VEMO_ask_linked_feature_info", "ZY_VEMO_is_pilo_xform"})
        EXPECT_EQ(previous, level_exports(name)) << name;
}

TEST(EarlierVemoExports, DelayedUpdate) {
    for (const char* name :
         {"ZY_VEMO_set_session_delay", "ZY_VEMO_ask_session_delay", "ZY_VEMO_update_session",
          "ZY_VEMO_ask_out_of_date_parts", "ZY_VEMO_ask_out_of_date_objects", "ZY_VEMO_update_parts", "ZY_VEMO_freeze",
          "ZY_VEMO_freeze_persistently", "ZY_VEMO_unfreeze", "ZY_VEMO_ask_delay_status", "ZY_VEMO_load_parents"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierVemo : public ZyTest {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
};

TEST_F(EarlierVemo, NoTransformOfItsOwnAndAOneFlagMirror) {
    zytest::TempDir dir{"zy_vemo_levels"};
    ASSERT_TRUE(dir.ok());
    zy_tag_t source = NULL_TAG, target = NULL_TAG, f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("s.prt").c_str(), ZY_PART_METRIC, &source));
    double corner[3] = {0, 0, 0};
    char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("20"), const_cast<char*>("30")};
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    ASSERT_EQ(0, ZY_PART_new(dir.file("t.prt").c_str(), ZY_PART_METRIC, &target));

    HOST_TEST_reset_vemo_calls();
    HOST_TEST_vemo_set_creating_link(body, target);
    zy_tag_t link = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_body(body, NULL_TAG, target, true, &link));
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());
    ASSERT_NE(nullptr, VEMO_ask_link(link));
    EXPECT_EQ(NULL_TAG, VEMO_ask_link(link)->xform);

    zy_list_p_t faces = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_body_faces(body, &faces));
    const zy_tag_t plane = faces->item;
    ZY_MODL_delete_list(&faces);
    zy_tag_t mirror = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_create_linked_mirror(body, NULL_TAG, plane, NULL_TAG, target, true, &mirror));
    const VEMO_link_s* l = VEMO_ask_link(mirror);
    ASSERT_NE(nullptr, l);
    EXPECT_TRUE(l->flags[0]);
    EXPECT_FALSE(l->flags[1]);
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());

    // No attributes are cached for a point of another part.
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(source));
    const double xyz[3] = {1, 2, 3};
    zy_tag_t point = NULL_TAG, pt = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point));
    ASSERT_EQ(0, ZY_VEMO_create_linked_pt_point(point, NULL_TAG, target, &pt));
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());
    EXPECT_TRUE(VEMO_ask_cached_attributes(pt).empty());
    // Nor for a sketch, and no pilo transform while the host creates it.
    char sketch_name[31] = "LEVELS";
    zy_tag_t sketch = NULL_TAG, linked_sketch = NULL_TAG;
    ASSERT_EQ(0, ZY_SKET_initialize_sketch(sketch_name, &sketch));
    const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 0};
    const zy_tag_t no_objects[2] = {NULL_TAG, NULL_TAG};
    const int reference[2] = {1, 1};
    ASSERT_EQ(0, ZY_SKET_create_sketch(sketch_name, 2, frame, no_objects, reference, 1, &sketch));
    ASSERT_EQ(0, ZY_SKET_terminate_sketch());
    HOST_TEST_vemo_set_creating_link(sketch, target);
    ASSERT_EQ(0, ZY_VEMO_create_linked_sketch(sketch, NULL_TAG, target, &linked_sketch));
    HOST_TEST_vemo_set_creating_link(0, 0);
    EXPECT_TRUE(HOST_TEST_vemo_calls().empty());
    EXPECT_TRUE(VEMO_ask_cached_attributes(linked_sketch).empty());
    EXPECT_EQ(NULL_TAG, VEMO_ask_link(linked_sketch)->xform);

    // Unlinking a link that features depend on is refused: no approval is
    // given at these levels.  One without dependents unlinks.
    zy_tag_t g = NULL_TAG, dep = NULL_TAG;
    ASSERT_EQ(0, ZY_VEMO_ask_linked_feature_geom(link, &g));
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(target));
    double c[3] = {5, 0, 0};
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_UNITE, g, c, edges, &dep));
    TRX::Assy::Vemo::UpdateUtils::Instance()->CancelUserApprovedDelete();
    EXPECT_EQ(ZY_VEMO_ERR_NEEDS_APPROVAL, ZY_VEMO_set_link_data(link, NULL_TAG, NULL_TAG, false));
    EXPECT_FALSE(HOST_TEST_vemo_approval_seen());
    EXPECT_NE(nullptr, VEMO_ask_link(link));
    EXPECT_EQ(0, ZY_VEMO_set_link_data(mirror, NULL_TAG, NULL_TAG, false));
    EXPECT_EQ(nullptr, VEMO_ask_link(mirror));

    // A frozen part keeps its link; the parents' load runs as at the
    // current level.
    ASSERT_EQ(0, ZY_VEMO_freeze(1, &target));
    ZY_VEMO_delay_status_t st = ZY_VEMO_NOT_DELAYED;
    ASSERT_EQ(0, ZY_VEMO_ask_delay_status(target, &st));
    EXPECT_EQ(ZY_VEMO_FROZEN, st);
    int n = -1;
    char** names = nullptr;
    int* statuses = nullptr;
    ASSERT_EQ(0, ZY_VEMO_load_parents(target, 0, &n, &names, &statuses));
    EXPECT_EQ(0, n);
    ZY_free(names);
    ZY_free(statuses);
    ASSERT_EQ(0, ZY_VEMO_unfreeze(1, &target));
}

}  // namespace zyt_vemo_levels_test
