// Marking parts as scenario parts at the earlier levels: the mark is the
// part's application-part type, and it stays while the part holds
// analysis objects.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "host/part/part_kind.h"
#include "host/sf/sf_session.h"
#include "host/testing.h"
#include "part_fixture.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_sf.h"

namespace zyt_sf_scenario_mark_test {

namespace {
// Saves, closes and opens the part again (the earliest level has no export
// that frees a load status: its members go back one by one).
zy_tag_t reopen_part(const std::string& file) {
    if (ZY_PART_save() != 0 || ZY_PART_close_all() != 0) return NULL_TAG;
    ZY_PART_load_status_s ls{};
    zy_tag_t part = NULL_TAG;
    int rc = ZY_PART_open(file.c_str(), &part, &ls);
    for (int i = 0; i < ls.n_parts; ++i) ZY_free(ls.file_names[i]);
    ZY_free(ls.file_names);
    ZY_free(ls.statuses);
    return rc == 0 ? part : NULL_TAG;
}
}  // namespace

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
    part_ = reopen_part(path("part.prt"));
    ASSERT_NE(NULL_TAG, part_);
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
}  // namespace zyt_sf_scenario_mark_test
