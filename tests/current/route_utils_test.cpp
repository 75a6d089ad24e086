// Routing utilities: part types, duplicates found by spatial hashing,
// merging, transforming and levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/testing.h"
#include "route_fixture.h"
#include "zy_route.h"

namespace zyt_route_utils_test {

class RouteUtils : public RoutePartTest {
protected:
    // The groups as sets, and the lists released.
    std::vector<std::set<zy_tag_t>> groups(double tolerance, bool segments = false) {
        bool found = false;
        int n = -1;
        ZY_ROUTE_tag_list_t** lists = nullptr;
        EXPECT_EQ(0, segments ? ZY_ROUTE_ask_part_duplicate_segs(part_, tolerance, &found, &n, &lists)
                              : ZY_ROUTE_ask_part_duplicate_rcps(part_, tolerance, &found, &n, &lists));
        std::vector<std::set<zy_tag_t>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(lists[i]->tags, lists[i]->tags + lists[i]->num_tags);
        EXPECT_EQ(n > 0, found);
        EXPECT_EQ(0, ZY_ROUTE_free_array_of_tag_lists(n, lists));
        return out;
    }
};

TEST_F(RouteUtils, DuplicatesAtEachTolerance) {
    long start = HOST_TEST_live_blocks();
    zy_tag_t a = rcp(0, 0), b = rcp(0, 0), c = rcp(5e-5, 0), d = rcp(0.01, 0), e = rcp(10, 0);
    (void)e;
    // 0 and below 1e-10: the routing tolerance 1e-4 (a, b and c).
    EXPECT_EQ((std::vector<std::set<zy_tag_t>>{{a, b, c}}), groups(0));
    EXPECT_EQ((std::vector<std::set<zy_tag_t>>{{a, b, c}}), groups(-1));
    // Exactly 1e-10 is used as it is: only the coincident pair.
    EXPECT_EQ((std::vector<std::set<zy_tag_t>>{{a, b}}), groups(1e-10));
    EXPECT_EQ((std::vector<std::set<zy_tag_t>>{{a, b, c, d}}), groups(0.02));
    EXPECT_EQ(start, HOST_TEST_live_blocks());
    bool found = true;
    int n = 0;
    ZY_ROUTE_tag_list_t** lists = nullptr;
    EXPECT_EQ(1525009, ZY_ROUTE_ask_part_duplicate_rcps(part_, NAN, &found, &n, &lists));
    EXPECT_EQ(1525009, ZY_ROUTE_ask_part_duplicate_rcps(part_, INFINITY, &found, &n, &lists));
    EXPECT_EQ(1525009, ZY_ROUTE_ask_part_duplicate_rcps(NULL_TAG, 1, &found, &n, &lists));
    ZY_ROUTE_tag_list_t fake{};
    ZY_ROUTE_tag_list_t* fakes[] = {&fake};
    EXPECT_EQ(1525026, ZY_ROUTE_free_array_of_tag_lists(1, fakes));
}

TEST_F(RouteUtils, DuplicateSegmentsInEitherDirection) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), a2 = rcp(0, 0), b2 = rcp(10, 0);
    zy_tag_t s1 = segment(a, b), s2 = segment(b2, a2), s3 = segment(a, rcp(0, 10));
    (void)s3;
    EXPECT_EQ((std::vector<std::set<zy_tag_t>>{{s1, s2}}), groups(0, true));
    int n = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_num_segs(part_, &n));
    EXPECT_EQ(3, n);
    ASSERT_EQ(0, ZY_ROUTE_ask_part_num_rcps(part_, &n));
    EXPECT_EQ(5, n);
    int type = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_part_type(part_, &type));
    EXPECT_EQ(ZY_ROUTE_PART_TYPE_ROUTING, type);
    bool fab = true;
    ASSERT_EQ(0, ZY_ROUTE_is_part_fabrication(part_, &fab));
    EXPECT_FALSE(fab);
}

TEST_F(RouteUtils, MergeKeepsOnePointAndItsSegments) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), b2 = rcp(10, 0), c = rcp(10, 10);
    zy_tag_t s1 = segment(a, b), s2 = segment(b2, c);
    zy_tag_t both[] = {b, b2};
    int n = 0;
    zy_tag_t* segs = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_merge_rcps(2, both, NULL_TAG, &n, &segs));
    EXPECT_EQ((std::set<zy_tag_t>{s1, s2}), std::set<zy_tag_t>(segs, segs + n));
    ZY_free(segs);
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(s2, ends));
    EXPECT_EQ(b, ends[0]);
    EXPECT_EQ(1, ZY_ROUTE_merge_rcps(1, &b, NULL_TAG, &n, &segs));
    EXPECT_TRUE(groups(0).empty());
}

TEST_F(RouteUtils, TransformMovesOrCopies) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0);
    zy_tag_t s = segment(a, b);
    double quarter[3][4] = {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, 0}};
    zy_tag_t* out = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_transform_objects(&s, 1, quarter, true, &out));
    ASSERT_NE(s, out[0]);
    zy_tag_t ends[2];
    ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(out[0], ends));
    EXPECT_EQ((std::vector<double>{5, 10, 0}), position(ends[1]));
    EXPECT_EQ((std::vector<double>{10, 0, 0}), position(b));
    ZY_free(out);
    ASSERT_EQ(0, ZY_ROUTE_transform_objects(&s, 1, quarter, false, &out));
    EXPECT_EQ(s, out[0]);
    ZY_free(out);
    EXPECT_EQ((std::vector<double>{5, 10, 0}), position(b));
    EXPECT_NEAR(10.0, length(s), 1e-9);
    double nan_matrix[3][4] = {{NAN, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    double scale[3][4] = {{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    EXPECT_EQ(1525009, ZY_ROUTE_transform_objects(&s, 1, nan_matrix, false, &out));
    EXPECT_EQ(1525009, ZY_ROUTE_transform_objects(&s, 1, scale, false, &out));
    EXPECT_EQ((std::vector<double>{5, 10, 0}), position(b));
    double tol = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_length_tolerance(&tol));
    EXPECT_EQ(1e-4, tol);
}

TEST_F(RouteUtils, LevelsOfObjectsAndTheCurrentLevel) {
    long start = HOST_TEST_live_blocks();
    char* level = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_current_level(&level));
    EXPECT_STREQ("ROUTING", level);
    ZY_free(level);
    ASSERT_EQ(0, ZY_ROUTE_set_current_level("HYDRAULICS"));
    ASSERT_EQ(0, ZY_ROUTE_ask_current_level(&level));
    EXPECT_STREQ("HYDRAULICS", level);
    ZY_free(level);

    zy_tag_t a = rcp(0, 0);
    ASSERT_EQ(0, ZY_ROUTE_set_object_level(a, "SUPPORTS"));
    ASSERT_NE(NULL_TAG, reopen());
    int n = 0;
    zy_tag_t* rcps = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_rcps(part_, &n, &rcps));
    ASSERT_EQ(1, n);
    ASSERT_EQ(0, ZY_ROUTE_ask_object_level(rcps[0], &level));
    EXPECT_STREQ("SUPPORTS", level);
    ZY_free(level);
    ZY_free(rcps);

    const std::string longest(131, 'L'), too_long(132, 'L');
    EXPECT_EQ(0, ZY_ROUTE_set_current_level(longest.c_str()));
    EXPECT_EQ(1525009, ZY_ROUTE_set_current_level(too_long.c_str()));
    EXPECT_EQ(1525009, ZY_ROUTE_set_current_level(nullptr));
    EXPECT_EQ(1525009, ZY_ROUTE_set_object_level(NULL_TAG, "X"));
    EXPECT_EQ(1525009, ZY_ROUTE_set_object_level(a, nullptr));
    EXPECT_EQ(1525009, ZY_ROUTE_ask_object_level(a, nullptr));
    EXPECT_EQ(1525009, ZY_ROUTE_ask_object_level(NULL_TAG, &level));
    EXPECT_EQ(start, HOST_TEST_live_blocks());
}

TEST(RouteUtilsUninitialised, TheLengthToleranceAnswers) {
    double tol = 0;
    EXPECT_EQ(0, ZY_ROUTE_ask_length_tolerance(&tol));
    EXPECT_EQ(1e-4, tol);
}

}  // namespace zyt_route_utils_test
