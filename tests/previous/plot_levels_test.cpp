// The previous level's plotting and metafiles: every plot export and the
// metafile module, but not the metafile callbacks.
#include <gtest/gtest.h>

#include "fixture.h"
#include "level_exports.h"

namespace zyt_plot_levels_test {

TEST(PreviousPlot, LacksOnlyTheMetafileCallbacks) {
    for (const char* present :
         {"ZY_PLOT_print", "ZY_PLOT_set_qvhpgl_small_tol", "ZY_PLOT_ask_default_custom_colors", "ZY_PLOT_set_printer_group",
          "ZY_PLOT_convert_file", "ZY_CGM_export_cgm", "ZY_CGM_import_cgm", "ZY_DRAW_retrieve_drawing_cgm"})
        EXPECT_TRUE(level_exports(present)) << present;
    EXPECT_FALSE(level_exports("ZY_CGM_register_callbacks"));
    EXPECT_FALSE(level_exports("ZY_CGM_unregister_callbacks"));
}

TEST_F(ZyTest, PlotCodesHaveTheirTexts) {
    EXPECT_EQ("Option out of range!", fail_text(1130013));
    EXPECT_EQ("NO error text found for error 1130002", fail_text(1130002));
}

}  // namespace zyt_plot_levels_test
