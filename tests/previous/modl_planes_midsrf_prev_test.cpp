// The previous level carries every plane and midsurface export.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_planes_midsrf_prev_test {

TEST(PlanesMidsrfPrevious, EveryExportIsThere) {
    for (const char* name : {"ZY_MODL_ask_datum_plane", "ZY_MODL_ask_point_along_curve_2", "ZY_MODL_auto_midsrf_feature_w_opts",
                             "ZY_MODL_dump_midsurf_facepair_report", "ZY_MODL_ask_midsrf_feature_create_method",
                             "ZY_MODL_set_midsrf_feature_create_method"})
        EXPECT_TRUE(level_exports(name)) << name;
}

}  // namespace zyt_modl_planes_midsrf_prev_test
