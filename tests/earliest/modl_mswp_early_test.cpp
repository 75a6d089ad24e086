// Multi-sweep extrusions at the earliest level: the creation builds from
// the default data and edits to the record inside "Create Extrude"; the
// record's own limits hold, and an edit that fails takes the new feature
// back with it.
#include <gtest/gtest.h>

#include <cstring>

#include "assembly_measures.h"
#include "feature_fixture.h"
#include "host/testing.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_mswp.h"

namespace zyt_modl_mswp_early_test {

using assembly_measures::has_mark;
using assembly_measures::volume_of;

class MswpEarlyTest : public FeaturePartTest {
protected:
    ZY_MODL_mswp_extrude_t square() {
        ZY_MODL_mswp_extrude_t r;
        EXPECT_EQ(0, ZY_MODL_mswp_init_extrude_data(&r));
        const double c[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
        for (int i = 0; i < 4; ++i) {
            ZY_CURVE_line_t l = {{c[i][0], c[i][1], 0}, {c[(i + 1) % 4][0], c[(i + 1) % 4][1], 0}};
            EXPECT_EQ(0, ZY_CURVE_create_line(&l, &r.objects[i]));
        }
        r.num_sections = 1;
        r.section_sizes[0] = 4;
        return r;
    }
};

TEST_F(MswpEarlyTest, CreatesFromTheDefaultsThenEdits) {
    ZY_MODL_mswp_extrude_t r = square();
    std::strcpy(r.end, "20");
    int n = 0;
    zy_tag_t* fs = nullptr;
    ASSERT_EQ(0, ZY_MODL_mswp_create_extrude(&r, &n, &fs));
    ASSERT_EQ(1, n);
    EXPECT_NEAR(36 * 20, volume_of(body_of(fs[0])), 1e-6);
    ZY_free(fs);
    EXPECT_FALSE(has_mark("Create Extrude"));
    // The default data builds; the edit to an end before the start does
    // not, and the feature goes with the mark.
    const size_t before = objects_of_type(205).size();
    std::strcpy(r.end, "-3");
    EXPECT_NE(0, ZY_MODL_mswp_create_extrude(&r, &n, &fs));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, fs);
    EXPECT_EQ(before, objects_of_type(205).size());
    EXPECT_FALSE(has_mark("Create Extrude"));
}

}  // namespace zyt_modl_mswp_early_test
