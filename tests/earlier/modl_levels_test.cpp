// Features at the earlier levels: the exports each level lacks, the move
// of a primitive, and the earliest level's feature name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_modl.h"

namespace zyt_modl_levels_test {

namespace {
bool earliest() { return !level_exports("ZY_MODL_ask_feat_tolerance"); }
}  // namespace

TEST(EarlierModl, LevelsLackTheirExports) {
    EXPECT_FALSE(level_exports("ZY_MODL_ask_feat_or_udf_sysname"));
    for (const char* name : {"ZY_MODL_update_for_animation", "ZY_MODL_set_feat_tolerance",
                             "ZY_MODL_ask_proper_legacy_feat_name"})
        EXPECT_EQ(!earliest(), level_exports(name)) << name;
    for (const char* name : {"ZY_MODL_create_block", "ZY_MODL_create_sphere1", "ZY_MODL_register_rpo_routine",
                             "ZY_MODL_update", "ZY_MODL_delete_feature", "ZY_MODL_move_feature",
                             "ZY_MODL_ask_feat_name", "ZY_MODL_sort_features"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierModlTest : public NewPartTest {
protected:
    zy_tag_t block() {
        double corner[3] = {0, 0, 0};
        char* edges[3] = {const_cast<char*>("10"), const_cast<char*>("10"), const_cast<char*>("10")};
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
        return f;
    }
};

// A primitive's move moves it: a slot x 20..30 subtracted from a block
// 100 x 50 x 20, moved by -25 along X, cuts the block's end at x 0..5.
TEST_F(EarlierModlTest, MoveOfAPrimitiveMovesIt) {
    double origin[3] = {0, 0, 0}, corner[3] = {20, -5, 10}, data[12] = {-25, 0, 0};
    char* block_edges[3] = {const_cast<char*>("100"), const_cast<char*>("50"), const_cast<char*>("20")};
    char* slot_edges[3] = {const_cast<char*>("10"), const_cast<char*>("60"), const_cast<char*>("20")};
    zy_tag_t block = NULL_TAG, slot = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, origin, block_edges, &block));
    const zy_tag_t body = body_of(block);
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_SUBTRACT, body, corner, slot_edges, &slot));
    // The planes across X of the body's faces.
    auto walls = [&] {
        std::set<double> out;
        for (zy_tag_t f : faces(body)) {
            double box[6];
            EXPECT_EQ(0, ZY_MODL_ask_bounding_box(f, box));
            if (box[0] == box[3]) out.insert(box[0]);
        }
        return out;
    };
    ASSERT_EQ((std::set<double>{0, 20, 30, 100}), walls());
    zy_list_p_t l = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_list(&l));
    ASSERT_EQ(0, ZY_MODL_put_list_item(l, slot));
    EXPECT_EQ(0, ZY_MODL_move_feature(l, 0, data));
    ZY_MODL_delete_list(&l);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::set<double>{0, 5, 100}), walls());
    ASSERT_NE(nullptr, FEAT_ask_primitive(*CM_ask_object_of_eid(slot)));
    EXPECT_EQ(-5.0, FEAT_ask_primitive(*CM_ask_object_of_eid(slot))->point[0]);
}

TEST_F(EarlierModlTest, FeatureNameIsTheLevelsOwn) {
    zy_tag_t f = block();
    char* name = nullptr;
    ASSERT_EQ(0, ZY_MODL_ask_feat_name(f, &name));
    EXPECT_EQ(earliest() ? "Block (1)" : "BLOCK(1)", std::string(name));
    ZY_free(name);
}
}  // namespace zyt_modl_levels_test
