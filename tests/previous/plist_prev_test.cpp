// Parts lists at the previous level: the column record embeds the shorter
// cell record (no cell_flag); four exports are missing.
#define ZY_TABNOT_PREVIOUS_LEVEL
#include <gtest/gtest.h>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_plist.h"
#include "zy_tabnot.h"

namespace zyt_plist_prev_test {

class PlistPrevTest : public NewPartTest {};

TEST_F(PlistPrevTest, ExportsAndTheShorterColumnRecord) {
    for (const char* name : {"ZY_PLIST_ask_tags", "ZY_PLIST_update_all_plists", "ZY_PLIST_ask_ldr_method",
                             "ZY_PLIST_list_to_file"})
        EXPECT_FALSE(level_exports(name)) << name;
    for (const char* name : {"ZY_PLIST_update", "ZY_PLIST_ask_attached_rows", "ZY_PLIST_ask_nested_assy_parent_comp",
                             "ZY_PLIST_set_nested_assy_parent_comp", "ZY_PLIST_define_field", "ZY_PLIST_list"})
        EXPECT_TRUE(level_exports(name)) << name;
    ZY_PLIST_col_prefs_t cp{};
    ASSERT_EQ(0, ZY_PLIST_ask_default_col_prefs(&cp));
    ZY_free(cp.field_text);
    for (char*& t : cp.cell_prefs.texts) {
        ZY_free(t);
        t = nullptr;
    }
    cp.field_text = const_cast<char*>("$~Q");
    cp.flag2 = 1;
    // The character space factor must be at least 1e-10 here.
    cp.cell_prefs.character_space_factor = 0;
    zy_tag_t col = NULL_TAG;
    EXPECT_EQ(3500012, ZY_PLIST_create_column(10, &cp, 2, &col));
    cp.cell_prefs.character_space_factor = 1;
    ASSERT_EQ(0, ZY_PLIST_create_column(10, &cp, 2, &col));
    ZY_PLIST_col_prefs_t back{};
    ASSERT_EQ(0, ZY_PLIST_ask_col_prefs(col, &back));
    EXPECT_STREQ("$~Q", back.field_text);
    EXPECT_EQ(1, back.flag2);  // read after the shorter cell record
    ZY_free(back.field_text);
    for (char* t : back.cell_prefs.texts) ZY_free(t);
}

}  // namespace zyt_plist_prev_test
