// Zones at the previous level: the two zone inquiries copy the name as it
// is, and a null name buffer gives 1415015 after the geometry is written.
#include <cstring>
#include <string>

#include "fixture.h"
#include "temp_dir.h"
#include "zy_fltr.h"
#include "zy_part.h"

namespace zyt_fltr_levels_test {

class PreviousZones : public ZyTest {
protected:
    void TearDown() override {
        ZY_PART_close_all();
        ZyTest::TearDown();
    }
};

TEST_F(PreviousZones, NamesAreCopiedAsTheyAre) {
    const std::string dir = zytest::make_temp_dir("zy_prev_zones");
    ASSERT_FALSE(dir.empty());
    zy_tag_t part = NULL_TAG, box = NULL_TAG, plane = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new((dir + "/zones.prt").c_str(), ZY_PART_METRIC, &part));
    const double c1[3] = {0, 0, 0}, c2[3] = {5, 6, 7}, m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, n[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_FLTR_create_box_zone(part, "Mixed", c1, c2, m, &box));
    ASSERT_EQ(0, ZY_FLTR_create_plane_zone(part, "Floor", c2, n, &plane));
    double a[3], b[3] = {0, 0, 0}, o[9], p[3] = {0, 0, 0}, q[3];
    char name[31];
    ASSERT_EQ(0, ZY_FLTR_ask_box_zone(box, name, a, b, o));
    EXPECT_STREQ("Mixed", name);
    b[2] = 0;
    EXPECT_EQ(1415015, ZY_FLTR_ask_box_zone(box, nullptr, a, b, o));
    EXPECT_NEAR(7, b[2], 1e-12);  // written before the name is looked at
    EXPECT_EQ(1415015, ZY_FLTR_ask_plane_zone(plane, nullptr, p, q));
    EXPECT_NEAR(6, p[1], 1e-12);
    ASSERT_EQ(0, ZY_PART_close_all());
    std::remove((dir + "/zones.prt").c_str());
    ::rmdir(dir.c_str());
}

}  // namespace zyt_fltr_levels_test
