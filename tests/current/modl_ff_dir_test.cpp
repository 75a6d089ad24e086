// String directions: a string runs from the end of its first curve or edge
// nearer the point given; a list of strings gets one direction each, in
// order, and the first refusal stops it.
#include <gtest/gtest.h>

#include <vector>

#include "feature_fixture.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_modl.h"

namespace zyt_modl_ff_dir_test {

class FfDirTest : public FeaturePartTest {};

TEST_F(FfDirTest, TheNearerEndDecides) {
    const zy_tag_t l = line(0);  // (0, 0, 0) to (0, 10, 0)
    const zy_tag_t body = body_of(block("10", "10", "10"));
    struct Case {
        const char* what;
        zy_tag_t object;
        double point[3];
        int want;
    } cases[] = {
        {"near the start", l, {1, 1, 0}, 1},
        {"near the end", l, {0, 9, 3}, -1},
        {"half way", l, {0, 5, 0}, 1},
        {"far beyond the end", l, {0, 100, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int d = 0;
        double p[3] = {c.point[0], c.point[1], c.point[2]};
        ASSERT_EQ(0, ZY_MODL_get_curve_edge_direction(p, c.object, &d));
        EXPECT_EQ(c.want, d);
    }
    // An edge: the end nearer the point runs against the other one.
    const zy_tag_t e = edges(body).at(0);
    double ends[2][3];
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, ends[0], ends[1], &n));
    int at_start = 0, at_end = 0;
    ASSERT_EQ(0, ZY_MODL_get_curve_edge_direction(ends[0], e, &at_start));
    ASSERT_EQ(0, ZY_MODL_get_curve_edge_direction(ends[1], e, &at_end));
    EXPECT_EQ(-at_start, at_end);
    // Refused: a body, a face, a dead tag, nothing; the direction is 0.
    double p[3] = {0, 0, 0};
    for (zy_tag_t bad : {body, faces(body).at(0), zy_tag_t(0x7ffffff0u), zy_tag_t(NULL_TAG)}) {
        int d = 7;
        EXPECT_EQ(875033, ZY_MODL_get_curve_edge_direction(p, bad, &d));
        EXPECT_EQ(0, d);
    }
    int d = 0;
    EXPECT_EQ(1105004, ZY_MODL_get_curve_edge_direction(nullptr, l, &d));
    EXPECT_EQ(1105006, ZY_MODL_get_curve_edge_direction(p, l, nullptr));
}

TEST_F(FfDirTest, EachStringGetsItsDirectionInOrder) {
    // Three strings: two curves, one, two; picked near the end, start, end.
    const zy_tag_t a = line(0), b = line(1), c = line(2), x = line(3), y = line(4);
    string_list list;
    ZY_MODL_create_string_list(3, 5, &list);
    const int sizes[3] = {2, 1, 2};
    const zy_tag_t objects[5] = {a, x, b, c, y};
    for (int i = 0; i < 3; ++i) list.sizes[i] = sizes[i], list.directions[i] = 0;
    for (int i = 0; i < 5; ++i) list.objects[i] = objects[i];
    double points[3][3] = {{0, 10, 0}, {1, 0, 0}, {2, 9, 0}};
    ASSERT_EQ(0, ZY_MODL_assign_string_directions(points, &list));
    EXPECT_EQ(-1, list.directions[0]);
    EXPECT_EQ(1, list.directions[1]);
    EXPECT_EQ(-1, list.directions[2]);
    // A string that starts with no curve stops the walk there.
    const zy_tag_t body = body_of(block("1", "1", "1", 20));
    list.objects[2] = body;
    for (int i = 0; i < 3; ++i) list.directions[i] = 5;
    EXPECT_EQ(875033, ZY_MODL_assign_string_directions(points, &list));
    EXPECT_EQ(-1, list.directions[0]);
    EXPECT_EQ(5, list.directions[1]);
    EXPECT_EQ(5, list.directions[2]);
    // Malformed lists: their position codes.
    list.sizes[1] = 0;
    EXPECT_EQ(1105005, ZY_MODL_assign_string_directions(points, &list));
    EXPECT_EQ(1105005, ZY_MODL_assign_string_directions(points, nullptr));
    EXPECT_EQ(1105004, ZY_MODL_assign_string_directions(nullptr, &list));
    ZY_MODL_free_string_list(&list);
}

}  // namespace zyt_modl_ff_dir_test
