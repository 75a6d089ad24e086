// Parts lists at the earliest level: the older section and cell records
// inside the parts-list records; eight exports are missing.
#define ZY_TABNOT_EARLIEST_LEVEL
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

namespace zyt_plist_early_test {

class PlistEarlyTest : public NewPartTest {};

TEST_F(PlistEarlyTest, ExportsAndTheOlderRecords) {
    for (const char* name : {"ZY_PLIST_ask_tags", "ZY_PLIST_update_all_plists", "ZY_PLIST_ask_ldr_method",
                             "ZY_PLIST_list_to_file", "ZY_PLIST_update", "ZY_PLIST_ask_attached_rows",
                             "ZY_PLIST_ask_nested_assy_parent_comp", "ZY_PLIST_set_nested_assy_parent_comp"})
        EXPECT_FALSE(level_exports(name)) << name;
    EXPECT_TRUE(level_exports("ZY_PLIST_create"));
    ZY_PLIST_prefs_t p{};
    ASSERT_EQ(0, ZY_PLIST_ask_default_prefs(&p));
    ZY_free(p.start_callout);
    ZY_free(p.text_1);
    ZY_free(p.text_2);
    ZY_free(p.text_3);
    p.start_callout = const_cast<char*>("A");
    p.text_1 = p.text_2 = p.text_3 = nullptr;
    p.callout_mode = 2;
    p.sort_enabled = 1;
    const double origin[3] = {0, 0, 0};
    zy_tag_t plist = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
    ZY_PLIST_prefs_t back{};
    ASSERT_EQ(0, ZY_PLIST_ask_prefs(plist, &back));
    EXPECT_STREQ("A", back.start_callout);
    EXPECT_EQ(2, back.callout_mode);
    EXPECT_EQ(1, back.sort_enabled);  // read after the older section record
    EXPECT_EQ(p.section_prefs.header_location, back.section_prefs.header_location);
    ZY_free(back.start_callout);
    ZY_free(back.text_1);
    ZY_free(back.text_2);
    ZY_free(back.text_3);
}

}  // namespace zyt_plist_early_test
