// Route parts: part entries of the part library matched and loaded through
// the part search path, placements of a part's ports on a target port,
// built-in paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/testing.h"
#include "route_fixture.h"
#include "temp_dir.h"
#include "zy_dirpath.h"
#include "zy_part.h"
#include "zy_route.h"

namespace zyt_route_part_test {

const char* const kLibrary = R"(<?xml version="1.0"?>
<part_library version="1">
  <part file="elbow.prt">
    <charx title="PART_NAME" type="string" value="ELBOW"/>
    <charx title="MEMBER_NAME" type="string" value="90-20"/>
    <charx title="OUTER_DIAMETER" type="real" value="20"/>
  </part>
  <part file="ghost.prt">
    <charx title="PART_NAME" type="string" value="GHOST"/>
    <charx title="OUTER_DIAMETER" type="real" value="20"/>
  </part>
  <part>
    <charx title="PART_NAME" type="string" value="NOFILE"/>
  </part>
  <stock>
    <charx title="PART_NAME" type="string" value="ELBOW"/>
  </stock>
</part_library>
)";

ZY_EPLIB_charx_t real_charx(const char* title, double v) {
    ZY_EPLIB_charx_t c{};
    c.type = ZY_EPLIB_CHARX_TYPE_REAL;
    std::strcpy(c.title, title);
    c.value.r_value = v;
    return c;
}
ZY_EPLIB_charx_t string_charx(const char* title, const char* v) {
    ZY_EPLIB_charx_t c{};
    c.type = ZY_EPLIB_CHARX_TYPE_STRING;
    std::strcpy(c.title, title);
    c.value.s_value = const_cast<char*>(v);
    return c;
}

class RoutePart : public RoutePartTest {
protected:
    void SetUp() override {
        RoutePartTest::SetUp();
        ASSERT_TRUE(lib_.ok());
        lib_.write("plib.xml", kLibrary);
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", lib_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib.xml");
        make_elbow();
        start_ = HOST_TEST_live_blocks();
    }
    // An elbow: legs along +X and +Y from (50,0,0), ports at their ends
    // aligned outward, both of diameter 20.
    void make_elbow() {
        zy_tag_t work = part_, elbow = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(lib_.file("elbow.prt").c_str(), ZY_PART_METRIC, &elbow));
        zy_tag_t a = rcp(0, 0), b = rcp(50, 0), c = rcp(50, 50);
        zy_tag_t s1 = segment(a, b), s2 = segment(b, c);
        zy_tag_t p1 = NULL_TAG, p2 = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s1, 1, false, &p1));
        ASSERT_EQ(0, ZY_ROUTE_create_port_at_segend(s2, 2, false, &p2));
        ZY_EPLIB_charx_t d = real_charx("OUTER_DIAMETER", 20);
        ASSERT_EQ(0, ZY_ROUTE_set_characteristics(p1, 1, &d));
        ASSERT_EQ(0, ZY_ROUTE_set_characteristics(p2, 1, &d));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_close(elbow, 1, 0));
        ASSERT_EQ(0, ZY_PART_set_display_part(work));
    }
    // A port of the work part at (100,0,0) aligned along +X, of diameter `d`.
    zy_tag_t target(double d = 20) {
        zy_tag_t s = segment(rcp(0, 0), rcp(100, 0)), port = NULL_TAG;
        EXPECT_EQ(0, ZY_ROUTE_create_port_at_segend(s, 2, false, &port));
        ZY_EPLIB_charx_t c = real_charx("OUTER_DIAMETER", d);
        EXPECT_EQ(0, ZY_ROUTE_set_characteristics(port, 1, &c));
        return port;
    }
    zytest::TempDir lib_{"zy_rpart"};
    long start_ = 0;
};

TEST_F(RoutePart, MatchesPartEntriesByCharacteristics) {
    ZY_EPLIB_charx_t want[] = {real_charx("outer_diameter", 20)};
    int n = -1;
    ZY_EPLIB_part_lib_part_t* parts = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_match_charx_in_plib(NULL, 1, want, &n, &parts));
    ASSERT_EQ(2, n);
    int index = -1;
    ASSERT_EQ(0, ZY_ROUTE_find_title_in_charx(parts[0].num_charx, parts[0].charx, "PART_NAME", &index));
    ASSERT_GE(index, 0);
    EXPECT_STREQ("ELBOW", parts[0].charx[index].value.s_value);
    ASSERT_EQ(0, ZY_ROUTE_free_match_results(n, parts));

    // None matching: a zero-length array.
    ZY_EPLIB_charx_t none[] = {real_charx("OUTER_DIAMETER", 99)};
    ASSERT_EQ(0, ZY_ROUTE_match_charx_in_plib("plib.xml", 1, none, &n, &parts));
    EXPECT_EQ(0, n);
    EXPECT_NE(nullptr, parts);
    ASSERT_EQ(0, ZY_ROUTE_free_match_results(n, parts));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());

    EXPECT_EQ(1525009, ZY_ROUTE_match_charx_in_plib("../plib.xml", 1, none, &n, &parts));
    EXPECT_EQ(1525170, ZY_ROUTE_match_charx_in_plib("other.xml", 1, none, &n, &parts));
    EXPECT_EQ(nullptr, parts);
}

TEST_F(RoutePart, LoadsPartsFromTheSearchPathOnly) {
    zy_tag_t elbow = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_load_part_by_name(const_cast<char*>("ELBOW"), nullptr, &elbow));
    ASSERT_NE(NULL_TAG, elbow);
    EXPECT_TRUE(ZY_ROUTE_is_part_occ_route_part(elbow));
    EXPECT_FALSE(ZY_ROUTE_is_part_occ_route_part(part_));
    zy_tag_t again = NULL_TAG;
    ZY_EPLIB_charx_t by[] = {string_charx("PART_NAME", "ELBOW"), real_charx("OUTER_DIAMETER", 20)};
    ASSERT_EQ(0, ZY_ROUTE_load_part_by_charx(2, by, &again));
    EXPECT_EQ(elbow, again);
    ASSERT_EQ(0, ZY_ROUTE_load_part_by_name(const_cast<char*>("ELBOW"), const_cast<char*>("90-20"), &again));
    EXPECT_EQ(elbow, again);

    ASSERT_EQ(0, ZY_ROUTE_set_part_in_stock(elbow));
    ZY_EPLIB_charx_t mark{};
    ASSERT_EQ(0, ZY_ROUTE_find_terminal_charx("IN_STOCK", 0, elbow, &mark));
    EXPECT_EQ(ZY_EPLIB_CHARX_TYPE_LOGICAL, mark.type);
    EXPECT_EQ(1, mark.value.l_value);

    zy_tag_t p = 7;
    EXPECT_EQ(1525045, ZY_ROUTE_load_part_by_name(nullptr, nullptr, &p));
    EXPECT_EQ(7u, p);
    EXPECT_EQ(1525175, ZY_ROUTE_load_part_by_name(const_cast<char*>("GHOST"), nullptr, &p));
    EXPECT_EQ(1525175, ZY_ROUTE_load_part_by_name(const_cast<char*>("NOFILE"), nullptr, &p));
    EXPECT_EQ(1525173, ZY_ROUTE_load_part_by_name(const_cast<char*>("ELBOW"), const_cast<char*>("45"), &p));

    // A search path of another folder does not have it.
    char* found = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_find_part_in_path("elbow.prt", &found));
    EXPECT_EQ(lib_.file("elbow.prt"), std::string(found));
    ZY_free(found);
    zytest::TempDir other{"zy_rpart_other"};
    char* dirs[] = {const_cast<char*>(other.path().c_str())};
    ZY_DIRPATH_id_t list = 0;
    ASSERT_EQ(0, ZY_DIRPATH_create_from_dirs(1, dirs, &list));
    ASSERT_EQ(0, ZY_ROUTE_set_part_search_path(list));
    unsigned int asked = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_part_search_path(&asked));
    EXPECT_EQ(list, asked);
    EXPECT_EQ(1525175, ZY_ROUTE_find_part_in_path("elbow.prt", &found));
    EXPECT_EQ(1525009, ZY_ROUTE_find_part_in_path("../elbow.prt", &found));
    EXPECT_EQ(nullptr, found);
    EXPECT_NE(0, ZY_ROUTE_set_part_search_path(0x7fffff));
}

// Moves a point by a placement's transform.
std::vector<double> moved(const double t[4][4], const double p[3]) {
    std::vector<double> out(3);
    for (int r = 0; r < 3; ++r) out[r] = t[r][0] * p[0] + t[r][1] * p[1] + t[r][2] * p[2] + t[r][3];
    return out;
}

TEST_F(RoutePart, AnElbowOnAClockedPortHasEightPlacements) {
    zy_tag_t port = target();
    ASSERT_TRUE(HOST_TEST_set_port_clock(port, 90));
    zy_tag_t elbow = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_load_part_by_name(const_cast<char*>("ELBOW"), nullptr, &elbow));
    int n = 0;
    ROUTE_place_solution_t** s = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_solve_places(elbow, port, &n, &s));
    ASSERT_EQ(8, n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(port, s[i]->target_port);
        EXPECT_NEAR(90.0 * s[i]->clock_step, s[i]->clock_angle, 1e-9);
        // The part's port lands on the target, its alignment against it.
        double at[3] = {NAN, NAN, NAN}, target_at[3];
        ASSERT_EQ(0, ZY_ROUTE_ask_rcp_position(s[i]->part_port, at));
        ASSERT_EQ(0, ZY_ROUTE_ask_rcp_position(port, target_at));
        std::vector<double> p = moved(s[i]->transform, at);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(target_at[k], p[k], 1e-9);
        double tangent[3], normal[3], param, curv;
        zy_tag_t seg = NULL_TAG;
        ASSERT_EQ(0, ZY_ROUTE_ask_port_segment(s[i]->part_port, &seg));
        int end = 0;
        zy_tag_t ends[2];
        ASSERT_EQ(0, ZY_ROUTE_ask_seg_rcps(seg, ends));
        (void)end;
        // The elbow's ports point outward: -X at its first, +Y at its last.
        double along[3] = {0, 0, 0};
        ASSERT_EQ(0, ZY_ROUTE_ask_segment_end_props(seg, at[1] > 1 ? 2 : 1, &param, &curv, tangent, normal));
        for (int k = 0; k < 3; ++k) along[k] = at[k] + tangent[k];
        std::vector<double> q = moved(s[i]->transform, along);
        // The target is aligned +X: the placed port points -X.
        EXPECT_NEAR(target_at[0] - 1, q[0], 1e-9);
        EXPECT_NEAR(target_at[1], q[1], 1e-9);
        EXPECT_NEAR(target_at[2], q[2], 1e-9);
    }
    // Steps 0 to 3 for each of the two ports.
    EXPECT_NE(s[0]->part_port, s[7]->part_port);
    EXPECT_EQ(3, s[3]->clock_step);
    ASSERT_EQ(0, ZY_ROUTE_free_places(n, s));
    EXPECT_EQ(start_, HOST_TEST_live_blocks());

    // A target of another diameter takes neither port.
    zy_tag_t other = target(30);
    ASSERT_EQ(0, ZY_ROUTE_solve_places(elbow, other, &n, &s));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, s);
    EXPECT_EQ(1525004, ZY_ROUTE_solve_places(elbow, NULL_TAG, &n, &s));
    EXPECT_EQ(1525004, ZY_ROUTE_solve_places(NULL_TAG, port, &n, &s));
    ROUTE_place_solution_t fake{};
    ROUTE_place_solution_t* fakes[] = {&fake};
    EXPECT_EQ(1525026, ZY_ROUTE_free_places(1, fakes));
}

TEST_F(RoutePart, PlacesTransformSplitsAHandBuiltMatrix) {
    double t[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}, {0, 0, 0, 1}};
    double origin[3], matrix[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(0, ZY_ROUTE_ask_places_transform(t, origin, matrix));
    EXPECT_EQ(10, origin[0]);
    EXPECT_EQ(20, origin[1]);
    EXPECT_EQ(30, origin[2]);
    const double rows[6] = {0, -1, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i], matrix[i]) << i;
}

TEST_F(RoutePart, BuiltInPathsKeepTheirOrderedObjects) {
    zy_tag_t a = rcp(0, 0), b = rcp(10, 0), c = rcp(10, 10);
    zy_tag_t s1 = segment(a, b), s2 = segment(b, c);
    zy_tag_t objs[] = {s2, s1};
    zy_tag_t path = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_built_in_path(part_, 2, objs, "through", &path));
    int n = 0;
    zy_tag_t* list = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_built_in_path_objs(path, &n, &list));
    ASSERT_EQ(2, n);
    EXPECT_EQ(s2, list[0]);
    EXPECT_EQ(s1, list[1]);
    ZY_free(list);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t* paths = nullptr;
    char** names = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_built_in_paths(part_, &n, &paths, &names));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("through", names[0]);
    path = paths[0];
    ZY_free(paths);
    ZY_free_string_array(n, names);
    ASSERT_EQ(0, ZY_ROUTE_ask_built_in_path_objs(path, &n, &list));
    EXPECT_EQ(2, n);
    ZY_free(list);

    ASSERT_EQ(0, ZY_ROUTE_set_built_in_path_objs(path, 0, nullptr));
    ASSERT_EQ(0, ZY_ROUTE_ask_built_in_path_objs(path, &n, &list));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(1525004, ZY_ROUTE_ask_built_in_path_objs(NULL_TAG, &n, &list));
    EXPECT_EQ(1525004, ZY_ROUTE_set_built_in_path_objs(NULL_TAG, 0, nullptr));
    zy_tag_t dead = 0x7fffffffu;
    EXPECT_NE(0, ZY_ROUTE_set_built_in_path_objs(path, 1, &dead));
    EXPECT_NE(0, ZY_ROUTE_ask_built_in_path_objs(part_, &n, &list));
}

}  // namespace zyt_route_part_test
