// Process aids at the earlier levels: the whole family is there, and a
// query that asks the feature's type through another export answers
// through the level's frame.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/testing.h"
#include "level_exports.h"
#include "temp_dir.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_part.h"
#include "zy_process_aid.h"

namespace zyt_process_aid_levels_test {

TEST(EarlierProcessAidExports, LevelHasItsFamily) {
    for (const char* name :
         {"ZY_PROCESS_AID_ask_link_objects", "ZY_PROCESS_AID_ask_datums_in_part", "ZY_PROCESS_AID_is_datum_object",
          "ZY_PROCESS_AID__mgr_initialise", "ZY_PROCESS_AID__mgr_is_initialised", "ZY_PROCESS_AID__search_string",
          "ZY_PROCESS_AID__ask_attributes", "ZY_PROCESS_AID__is_feat_mlf_dlf_type",
          "ZY_PROCESS_AID__is_edge_hole_r_slot_edge"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierProcessAid : public ZyTest {};

TEST_F(EarlierProcessAid, DatumObjectAndManager) {
    zytest::TempDir dir{"zy_process_aid_levels"};
    ASSERT_TRUE(dir.ok());
    zy_tag_t part = NULL_TAG, point = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(dir.file("pa.prt").c_str(), ZY_PART_METRIC, &part));
    double xyz[3] = {1, 2, 3};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point));
    HOST_TEST_process_aid_s s;
    s.type = ZY_PROCESS_AID_PIN;
    s.links = {point};
    const zy_tag_t pin = HOST_TEST_create_process_aid(part, s);
    ASSERT_NE(NULL_TAG, pin);
    uint8_t is = 0;
    ZY_PROCESS_AID_types_t type{};
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_PROCESS_AID_is_datum_object(point, &is, &type, &feature));
    EXPECT_EQ(1, is);
    EXPECT_EQ(ZY_PROCESS_AID_PIN, type);
    EXPECT_EQ(pin, feature);
    EXPECT_EQ(1105004, ZY_PROCESS_AID__mgr_initialise(0x8000000, 0));
    ASSERT_EQ(0, ZY_PROCESS_AID__mgr_initialise(ZY_PROCESS_AID_PIN, 0));
    EXPECT_EQ(1, ZY_PROCESS_AID__mgr_is_initialised());
    EXPECT_EQ(0, ZY_PROCESS_AID__mgr_delete());
    ZY_PART_close_all();
}

}  // namespace zyt_process_aid_levels_test
