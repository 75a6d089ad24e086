// Anchors (fixed, following a smart point, seen through an occurrence) and
// cross sections (profile loops accepted and refused, round sections, the
// fixed count of offsets).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "host/curve/curve.h"
#include "host/route/anchor.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "route_fixture.h"
#include "zy_assem.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_route.h"
#include "zy_undo.h"

namespace zyt_route_anchor_test {

constexpr int kBadObject = 3525002;
constexpr int kDeletedTag = 3525001;

class RouteAnchor : public RoutePartTest {
protected:
    std::vector<double> anchor_at(zy_tag_t anchor) {
        double p[3] = {NAN, NAN, NAN};
        EXPECT_EQ(0, ZY_ROUTE_ask_anchor_position(anchor, p));
        return {p[0], p[1], p[2]};
    }
    zy_tag_t line(double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    // The four sides of an axis-parallel rectangle in the plane z.
    std::vector<zy_tag_t> rectangle(double x0, double y0, double x1, double y1, double z = 0) {
        return {line(x0, y0, z, x1, y0, z), line(x1, y0, z, x1, y1, z), line(x1, y1, z, x0, y1, z),
                line(x0, y1, z, x0, y0, z)};
    }
};

TEST_F(RouteAnchor, PositionFixedOrFollowingASmartPoint) {
    double at[3] = {1, 2, 3};
    zy_tag_t fixed = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_anchor_from_pos(part_, at, &fixed));
    EXPECT_EQ((std::vector<double>{1, 2, 3}), anchor_at(fixed));

    const double xyz[3] = {5, 0, 0};
    zy_tag_t source = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &source));
    zy_tag_t smart = POINT_create_extract(source, SO_update_within_modeling, source, 0);
    zy_tag_t follows = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_anchor_from_pnt(NULL_TAG, smart, &follows));
    EXPECT_EQ((std::vector<double>{5, 0, 0}), anchor_at(follows));
    // The source moves: the anchor follows at the update; undo takes it back.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "move", &mark));
    const double moved[3] = {5, 7, 0};
    POINT_set_coordinates(source, moved);
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ((std::vector<double>{5, 7, 0}), anchor_at(follows));
    EXPECT_EQ((std::vector<double>{1, 2, 3}), anchor_at(fixed));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "move"));
    EXPECT_EQ((std::vector<double>{5, 0, 0}), anchor_at(follows));

    // Both kinds survive a reopen, and the followed point with them.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> anchors;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::ROUTE_part_anchor>(TAG_ask_pointer_of_tag(t))) anchors.push_back(t);
    ASSERT_EQ(2u, anchors.size());
    EXPECT_EQ((std::vector<double>{1, 2, 3}), anchor_at(anchors[0]));
    auto* a = OM_cast<TRX::ROUTE_part_anchor>(TAG_ask_pointer_of_tag(anchors[1]));
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(a->point));
    double p[3];
    ASSERT_TRUE(SO_ask_point(a->point, p));
    EXPECT_EQ(5, p[0]);
}

TEST_F(RouteAnchor, ClassTestAndOccurrences) {
    double at[3] = {1, 0, 0};
    zy_tag_t anchor = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_anchor_from_pos(NULL_TAG, at, &anchor));
    bool yes = false;
    ASSERT_EQ(0, ZY_ROUTE_is_part_anchor(anchor, &yes));
    EXPECT_TRUE(yes);
    yes = true;
    ASSERT_EQ(0, ZY_ROUTE_is_part_anchor(NULL_TAG, &yes));
    EXPECT_FALSE(yes);
    ASSERT_EQ(0, ZY_ROUTE_is_part_anchor(rcp(0, 0), &yes));
    EXPECT_FALSE(yes);

    // Placed at (0,10,0): its occurrence is an anchor, at the moved position.
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t top = NULL_TAG, inst = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top));
    const double origin[3] = {0, 10, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top, path("part.prt").c_str(), "", "PIPE", origin, csys, 1, &inst, &ls));
    ZY_PART_free_load_status(&ls);
    zy_tag_t part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top), inst);
    zy_tag_t occ = ZY_ASSEM_find_occurrence(part_occ, anchor);
    ASSERT_NE(NULL_TAG, occ);
    yes = false;
    ASSERT_EQ(0, ZY_ROUTE_is_part_anchor(occ, &yes));
    EXPECT_TRUE(yes);
    EXPECT_EQ((std::vector<double>{1, 10, 0}), anchor_at(occ));
}

TEST_F(RouteAnchor, RefusedRequests) {
    const int blocks = HOST_TEST_live_blocks();
    double at[3] = {0, 0, 0};
    zy_tag_t anchor = 77;
    EXPECT_EQ(1105006, ZY_ROUTE_create_anchor_from_pos(part_, at, nullptr));
    EXPECT_EQ(1105006, ZY_ROUTE_create_anchor_from_pnt(part_, NULL_TAG, nullptr));
    EXPECT_EQ(1525026, ZY_ROUTE_create_anchor_from_pnt(part_, NULL_TAG, &anchor));
    EXPECT_EQ(NULL_TAG, anchor) << "NULL_TAG is stored first";
    const double xyz[3] = {1, 1, 1};
    zy_tag_t plain = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &plain));
    EXPECT_EQ(kBadObject, ZY_ROUTE_create_anchor_from_pnt(part_, plain, &anchor)) << "a plain point is no smart object";
    double nan_at[3] = {0, NAN, 0};
    EXPECT_EQ(1525009, ZY_ROUTE_create_anchor_from_pos(part_, nan_at, &anchor));
    EXPECT_EQ(1525026, ZY_ROUTE_create_anchor_from_pos(part_, nullptr, &anchor));
    zy_tag_t r = rcp(0, 0);
    EXPECT_EQ(0, ZY_OBJ_delete_object(r));
    bool yes = false;
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_is_part_anchor(r, &yes)) << "a deleted tag is an error, not false";
    double p[3];
    EXPECT_EQ(kDeletedTag, ZY_ROUTE_ask_anchor_position(r, p));
    int n = 5;
    zy_tag_t* list = nullptr;
    EXPECT_EQ(kBadObject, ZY_ROUTE_ask_anchor_stock(rcp(1, 1), &n, &list));
    EXPECT_EQ(nullptr, list);
    std::vector<tag_t> anchors;
    for (tag_t t : OM_ask_part_objects(part_))
        if (OM_cast<TRX::ROUTE_part_anchor>(TAG_ask_pointer_of_tag(t))) anchors.push_back(t);
    EXPECT_TRUE(anchors.empty()) << "nothing made by a refused call";
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(RouteAnchor, ProfileLoopsAcceptedAndRefused) {
    // A 40 x 20 rectangle with a 10 x 10 square hole, centred on (20,10,0).
    std::vector<zy_tag_t> outer = rectangle(0, 0, 40, 20), inner = rectangle(15, 5, 25, 15);
    zy_tag_t cs = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_cross_section(NULL_TAG, 4, outer.data(), 4, inner.data(), &cs));
    int style = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_style(cs, &style));
    EXPECT_EQ(ZY_ROUTE_CROSS_STYLE_PROFILE, style);
    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_curves(cs, &n, &curves));
    std::vector<zy_tag_t> all(outer);
    all.insert(all.end(), inner.begin(), inner.end());
    EXPECT_EQ(all, std::vector<zy_tag_t>(curves, curves + n)) << "outer loop first";
    ZY_free(curves);
    // Offsets: a guard after the fixed count stays untouched.
    double offsets[ZY_ROUTE_CROSS_OFFSETS + 1];
    offsets[ZY_ROUTE_CROSS_OFFSETS] = -1;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_offsets(cs, offsets));
    EXPECT_NEAR(std::hypot(20, 10), offsets[0], 1e-9) << "corner of the outer loop";
    EXPECT_NEAR(5, offsets[1], 1e-9) << "side of the hole";
    EXPECT_EQ(-1, offsets[ZY_ROUTE_CROSS_OFFSETS]);

    // A single closed curve is a loop; no inner loop gives 0.
    zy_tag_t circle = arc(0, 0, 4, 0, 2 * M_PI);
    ASSERT_EQ(0, ZY_ROUTE_create_cross_section(part_, 1, &circle, 0, nullptr, &cs));
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_offsets(cs, offsets));
    EXPECT_NEAR(4, offsets[0], 1e-6);
    EXPECT_EQ(0, offsets[1]);

    // Refused: open, split into two loops, out of plane, a curve that is
    // no curve, empty.
    std::vector<zy_tag_t> open(outer.begin(), outer.begin() + 3);
    std::vector<zy_tag_t> two = rectangle(0, 0, 1, 1);
    std::vector<zy_tag_t> more = rectangle(5, 5, 6, 6);
    two.insert(two.end(), more.begin(), more.end());
    std::vector<zy_tag_t> lifted = rectangle(15, 5, 25, 15, 3);
    zy_tag_t point = NULL_TAG;
    const double xyz[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &point));
    const int blocks = HOST_TEST_live_blocks();
    const size_t objects = OM_ask_part_objects(part_).size();
    struct Case {
        const char* what;
        std::vector<zy_tag_t> first, second;
    } cases[] = {
        {"open outer loop", open, {}},
        {"two loops as one", two, {}},
        {"inner loop out of plane", outer, lifted},
        {"a point in the loop", {point}, {}},
        {"no curves", {}, {}},
    };
    for (Case& c : cases) {
        zy_tag_t out = 99;
        EXPECT_EQ(1525009, ZY_ROUTE_create_cross_section(NULL_TAG, int(c.first.size()), c.first.data(),
                                                         int(c.second.size()), c.second.data(), &out))
            << c.what;
    }
    EXPECT_EQ(objects, OM_ask_part_objects(part_).size()) << "nothing made";
    EXPECT_EQ(blocks, HOST_TEST_live_blocks());
}

TEST_F(RouteAnchor, RoundSectionsNameTheirCurves) {
    char a[] = "SEAM_A", b[] = "SEAM_B";
    char* names[] = {a, b};
    zy_tag_t cs = NULL_TAG;
    ASSERT_EQ(0, ZY_ROUTE_create_round_cross_section(NULL_TAG, ZY_ROUTE_ROUND_CROSS_HALVES, 20, names, &cs));
    int n = 0;
    zy_tag_t* curves = nullptr;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_curves(cs, &n, &curves));
    ASSERT_EQ(ZY_ROUTE_ROUND_CROSS_NAMES(ZY_ROUTE_ROUND_CROSS_HALVES), n);
    char name[31];
    ASSERT_EQ(0, ZY_OBJ_ask_name(curves[1], name));
    EXPECT_STREQ("SEAM_B", name);
    double total = 0;
    for (int i = 0; i < n; ++i) {
        double l = 0;
        ASSERT_EQ(0, ZY_CURVE_ask_arc_length(curves[i], 0, 1, ZY_CURVE_UNIT_PART, &l));
        total += l;
    }
    ZY_free(curves);
    EXPECT_NEAR(20 * M_PI, total, 1e-6);
    double offsets[ZY_ROUTE_CROSS_OFFSETS];
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_offsets(cs, offsets));
    EXPECT_EQ(10, offsets[0]);
    int style = 0;
    ASSERT_EQ(0, ZY_ROUTE_ask_cross_style(cs, &style));
    EXPECT_EQ(ZY_ROUTE_CROSS_STYLE_ROUND, style);

    char longer[] = "A_NAME_OF_MORE_THAN_THIRTY_BYTES_";
    char* bad[] = {longer};
    for (auto [option, size, list] : {std::tuple{3, 20.0, names}, std::tuple{1, 0.0, names},
                                      std::tuple{1, double(NAN), names}, std::tuple{1, 20.0, bad}}) {
        zy_tag_t out = NULL_TAG;
        EXPECT_EQ(1525009, ZY_ROUTE_create_round_cross_section(NULL_TAG, option, size, list, &out)) << option;
    }
    EXPECT_EQ(1525026, ZY_ROUTE_create_round_cross_section(NULL_TAG, 1, 20, nullptr, &cs));
}

}  // namespace zyt_route_anchor_test
