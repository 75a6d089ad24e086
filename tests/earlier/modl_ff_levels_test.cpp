// Free-form features at the earlier levels: the thickened-sheet inquiry
// hands back both offset texts, an empty one too, and the free-form edits
// are there, and so are the trimmed sheets and bridge faces.
#include <gtest/gtest.h>

#include <string>

#include "host/testing.h"
#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"

namespace zyt_modl_ff_levels_test {

TEST(EarlierModlFf, EditsArePresent) {
    for (const char* name : {"ZY_MODL_isotrim_face", "ZY_MODL_isodivide_face", "ZY_MODL_trim_sheet",
                             "ZY_MODL_replace_feat_strings", "ZY_MODL_redefine_thicken_sheet",
                             "ZY_MODL_change_offset_base_face", "ZY_MODL_ask_thicken_sheet_parms"})
        EXPECT_TRUE(level_exports(name)) << name;
}

TEST(EarlierModlFf, TrimmedSheetsAndBridgeFacesArePresent) {
    for (const char* name : {"ZY_MODL_create_trimmed_sheet", "ZY_MODL_edit_trimmed_sheet", "ZY_MODL_ask_trimmed_sheet",
                             "ZY_MODL_create_bridge_face"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierModlFfTest : public NewPartTest {};

TEST_F(EarlierModlFfTest, ThickenedSheetHandsBackBothOffsets) {
    const zy_tag_t sheet = HOST_TEST_create_sheet_body(part_, {0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0});
    ASSERT_NE(NULL_TAG, sheet);
    FREEFORM_record r;
    r.sheet = sheet;
    r.offsets[0] = "2.5";
    const zy_tag_t f = HOST_TEST_create_freeform_feature(part_, "THICKEN_SHEET", r);
    ASSERT_NE(NULL_TAG, f);
    zy_tag_t back = NULL_TAG;
    char keep[] = "caller's";
    char *first = keep, *second = keep;
    ASSERT_EQ(0, ZY_MODL_ask_thicken_sheet_parms(f, &back, &first, &second));
    EXPECT_EQ(sheet, back);
    ASSERT_NE(keep, first);
    EXPECT_STREQ("2.5", first);
    ASSERT_NE(keep, second);  // the empty text is handed back as well
    EXPECT_STREQ("", second);
}

}  // namespace zyt_modl_ff_levels_test
