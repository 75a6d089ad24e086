// STL and VRML files at the earlier levels: every export is there; the import
// parameter record has four fields (the defaults touch nothing past them);
// the earliest level answers a file of several solids with 1105005; a block
// is written and read back as at the current level.
#define ZY_STD_EARLIER_LEVEL 1
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_modl.h"
#include "zy_std.h"

namespace zyt_std_stl_levels_test {

namespace {
bool earliest() { return level_exports("zy4630_"); }
char* c(const std::string& s) { return const_cast<char*>(s.c_str()); }
}  // namespace

TEST(EarlierStl, EveryExportIsThere) {
    for (const char* name :
         {"ZY_STD_import_stl_binary_file", "ZY_STD_import_stl_ascii_file", "ZY_STD_ask_stl_file_type",
          "ZY_STD_set_default_stl_params", "ZY_STD_import_vrml_file", "ZY_STD_set_default_vrml_params",
          "ZY_STD_open_text_stl_file", "ZY_STD_open_binary_stl_file",
          "ZY_STD_close_stl_file", "ZY_STD_put_solid_in_stl_file", "ZY_STD_put_sheets_in_stl_file",
          "ZY_STD_export_icad_geometry", "ZY_STD_import_icad_geometry"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierStlTest : public NewPartTest {};

TEST_F(EarlierStlTest, FourParameterFieldsAndTheLevelsFileTypes) {
    static_assert(sizeof(ZY_STD_stl_params_t) == 16, "four fields");
    struct {
        ZY_STD_stl_params_t p;
        int32_t after;
    } guarded;
    std::memset(&guarded, 0x5a, sizeof guarded);
    const int32_t untouched = guarded.after;
    ASSERT_EQ(0, ZY_STD_set_default_stl_params(&guarded.p));
    EXPECT_EQ(untouched, guarded.after);
    EXPECT_EQ(1, guarded.p.drop_degenerate);

    double corner[3] = {0, 0, 0};
    char length[] = "10", width[] = "20", height[] = "30";
    char* edges[3] = {length, width, height};
    zy_tag_t f = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, edges, &f));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(f, &body));
    const std::string file = path("two.stl");
    void* h = nullptr;
    ASSERT_EQ(0, ZY_STD_open_text_stl_file(c(file), 0, &h));
    for (int i = 0; i < 2; ++i) {
        int n = -1;
        ZY_STD_stl_error_p_t e = nullptr;
        ASSERT_EQ(0, ZY_STD_put_solid_in_stl_file(h, NULL_TAG, body, 0, 0, 0, &n, &e));
        EXPECT_EQ(0, n);
    }
    ASSERT_EQ(0, ZY_STD_close_stl_file(h));
    int type = -1;
    EXPECT_EQ(earliest() ? 1105005 : 0, ZY_STD_ask_stl_file_type(c(file), &type));
    EXPECT_EQ(earliest() ? -1 : 4, type);

    // The parameters as the level has them, the rest at the host's defaults.
    long solids = 0;
    int facets = 0;
    zy_tag_t* models = nullptr;
    int* counts = nullptr;
    ASSERT_EQ(0, ZY_STD_import_stl_ascii_file(c(file), &guarded.p, &solids, &facets, &models, &counts));
    EXPECT_EQ(2, solids);
    EXPECT_EQ(24, facets);
    ZY_free(models);
    ZY_free(counts);
}

}  // namespace zyt_std_stl_levels_test
