// Marking parts as scenario parts at the earlier levels: the mark is the
// part's application-part type, and it stays while the part holds
// analysis objects.
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/part/part_kind.h"
#include "host/sf/sf_session.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

TEST_F(NewPartTest, MarkAndUnmarkAScenarioPart) {
    EXPECT_EQ(1765054, ZY_SF_unset_scenario_part(part_)) << "an ordinary part";
    ASSERT_EQ(0, ZY_SF_set_scenario_part(part_));
    EXPECT_TRUE(AP_is_type(part_, AP_TYPE_scenario));
    EXPECT_EQ(0, ZY_SF_set_scenario_part(part_)) << "marked twice";
    EXPECT_EQ(0, ZY_SF_unset_scenario_part(part_));
    EXPECT_TRUE(AP_is_type(part_, AP_TYPE_design));
    EXPECT_EQ(1765054, ZY_SF_unset_scenario_part(part_));
}

TEST_F(NewPartTest, MarkStaysWhileAnalysisObjectsExist) {
    ASSERT_EQ(0, ZY_SF_set_scenario_part(part_));
    SF_TEST_create_analysis_object(part_, "solution");
    EXPECT_EQ(1765064, ZY_SF_unset_scenario_part(part_));
    EXPECT_TRUE(AP_is_type(part_, AP_TYPE_scenario));
    // Kept across save and reopen, the analysis object with it.
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_TRUE(AP_is_type(part_, AP_TYPE_scenario));
    EXPECT_TRUE(SFOM__are_any_scenario_ents(part_));
    EXPECT_EQ(1765064, ZY_SF_unset_scenario_part(part_));
}

TEST_F(NewPartTest, BadPartTags) {
    zy_tag_t other = HOST_TEST_create_object(3, 0, part_);
    zy_tag_t gone = HOST_TEST_create_object(3, 0, part_);
    ASSERT_EQ(0, HOST_TEST_delete_object(gone));
    EXPECT_EQ(641018, ZY_SF_set_scenario_part(NULL_TAG));
    EXPECT_EQ(1765056, ZY_SF_unset_scenario_part(NULL_TAG));
    for (zy_tag_t t : {other, gone}) {
        EXPECT_NE(0, ZY_SF_set_scenario_part(t)) << t;
        EXPECT_EQ(1765054, ZY_SF_unset_scenario_part(t)) << t;
    }
    EXPECT_TRUE(AP_is_type(part_, AP_TYPE_design));
}

TEST(ScenarioMarkClosed, NotInitialised) {
    EXPECT_EQ(1105000, ZY_SF_set_scenario_part(NULL_TAG));
    EXPECT_EQ(1105000, ZY_SF_unset_scenario_part(NULL_TAG));
}
