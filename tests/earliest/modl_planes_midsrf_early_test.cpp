// The earliest level lacks the datum-plane inquiry, the midsurface fill
// with options, its report and the create-method exports.
#include <gtest/gtest.h>

#include "level_exports.h"

namespace zyt_modl_planes_midsrf_early_test {

TEST(PlanesMidsrfEarliest, TheLaterExportsAreAbsent) {
    for (const char* name : {"ZY_MODL_ask_datum_plane", "ZY_MODL_ask_point_along_curve_2", "ZY_MODL_auto_midsrf_feature_w_opts",
                             "ZY_MODL_dump_midsurf_facepair_report", "ZY_MODL_ask_midsrf_feature_create_method",
                             "ZY_MODL_set_midsrf_feature_create_method"})
        EXPECT_FALSE(level_exports(name)) << name;
}

}  // namespace zyt_modl_planes_midsrf_early_test
