// The earliest level's plotting: of the plot exports only the comparison of
// qvhpgl files and its tolerance, no metafile module, no sheet files; the
// plotting table is registered all the same.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "level_exports.h"
#include "zy_plot.h"

namespace zyt_plot_levels_test {

TEST(EarliestPlot, HasOnlyTheComparison) {
    EXPECT_TRUE(level_exports("ZY_PLOT_compare_qvhpgl_files"));
    EXPECT_TRUE(level_exports("ZY_PLOT_set_qvhpgl_tol"));
    for (const char* absent : {"ZY_PLOT_set_qvhpgl_small_tol", "ZY_PLOT_print", "ZY_PLOT_ask_default_custom_colors",
                               "ZY_PLOT_set_printer_group", "ZY_PLOT_convert_file", "ZY_CGM_export_cgm",
                               "ZY_CGM_import_cgm", "ZY_CGM_register_callbacks", "ZY_DRAW_retrieve_drawing_cgm"})
        EXPECT_FALSE(level_exports(absent)) << absent;
}

TEST_F(ZyTest, TheToleranceIsCheckedAndThePlotTableRegistered) {
    EXPECT_EQ(1130020, ZY_PLOT_set_qvhpgl_tol(0, 1));
    EXPECT_EQ(0, ZY_PLOT_set_qvhpgl_tol(0.1, 1));
    EXPECT_EQ("An empty layout can not be plotted.", fail_text(1130028));
}

}  // namespace zyt_plot_levels_test
