// Boundaries: the argument checks in their order, chains that join and
// chains that do not, data read back, the count of an object's boundaries
// before and after a member or a boundary goes, an edge member followed
// through an update, undo, and save and open.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "host/update/update.h"
#include "part_fixture.h"
#include "topology.h"
#include "zy_bound.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_view.h"

namespace zyt_bound_test {

namespace {

class Bound : public NewPartTest {
protected:
    void SetUp() override {
        NewPartTest::SetUp();
        // A triangle of lines (0,0)-(10,0)-(0,10), a point at its first corner.
        a = line({0, 0, 0}, {10, 0, 0});
        b = line({0, 10, 0}, {10, 0, 0});  // runs against the chain
        c = line({0, 10, 0}, {0, 0, 0});
        const double at[3] = {0, 0, 0};
        ASSERT_EQ(0, ZY_CURVE_create_point(at, &p));
        const double far[3] = {50, 50, 0};
        ASSERT_EQ(0, ZY_CURVE_create_point(far, &q));
    }
    zy_tag_t line(std::array<double, 3> s, std::array<double, 3> e) {
        ZY_CURVE_line_t l = {{s[0], s[1], s[2]}, {e[0], e[1], e[2]}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    int make(int type, std::vector<zy_tag_t> members, zy_tag_t* out, ZY_BOUND_tolerance_t tol = {0, 0, 0},
             zy_tag_t view = NULL_TAG) {
        std::vector<ZY_BOUND_object_t> objects;
        for (size_t i = 0; i < members.size(); ++i) objects.push_back({members[i], int32_t(100 + i)});
        return ZY_BOUND_create_boundary(type, view, tol, int(objects.size()), objects.data(), out);
    }
    int count_of(zy_tag_t object) {
        int n = -1;
        EXPECT_EQ(0, ZY_BOUND_ask_number_of_boundaries(object, &n));
        return n;
    }
    zy_tag_t a = NULL_TAG, b = NULL_TAG, c = NULL_TAG, p = NULL_TAG, q = NULL_TAG;
};

}  // namespace

TEST_F(Bound, ChecksInTheirOrder) {
    zy_tag_t top = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_tag_of_view_name("TOP", &top));
    const ZY_BOUND_object_t good[3] = {{a, 0}, {b, 0}, {c, 0}};
    const ZY_BOUND_object_t two_points[4] = {{p, 0}, {p, 0}, {a, 0}, {q, 0}};
    const ZY_BOUND_object_t point_line_point[3] = {{p, 0}, {a, 0}, {p, 0}};
    const ZY_BOUND_object_t bad_twice[3] = {{part_, 0}, {a, 0}, {part_, 0}};
    const ZY_BOUND_object_t with_null[2] = {{NULL_TAG, 0}, {a, 0}};
    struct Row {
        const char* what;
        int type;
        zy_tag_t view;
        ZY_BOUND_tolerance_t tol;
        int count;
        const ZY_BOUND_object_t* objects;
        bool out;
        int code;
    };
    const Row rows[] = {
        {"a closed triangle", 1, NULL_TAG, {0, 0, 0}, 3, good, true, 0},
        {"in the top view", 1, top, {1, 0, 0}, 3, good, true, 0},
        {"tolerance 1 with 0 values", 0, NULL_TAG, {1, 0, 0}, 3, good, true, 0},
        {"point, line, point", 0, NULL_TAG, {0, 0, 0}, 3, point_line_point, true, 630036},
        {"type 2", 2, NULL_TAG, {0, 0, 0}, 3, good, true, 1105004},
        {"a view that is a line", 1, a, {0, 0, 0}, 3, good, true, 1105005},
        {"a view that is the part", 1, part_, {0, 0, 0}, 3, good, true, 1105005},
        {"a negative tolerance", 1, NULL_TAG, {1, -0.001, 0}, 3, good, true, 1105006},
        {"tolerance type 2", 1, NULL_TAG, {2, 0, 0}, 3, good, true, 1105006},
        {"an angle not finite", 1, NULL_TAG, {1, 0, NAN}, 3, good, true, 1105006},
        {"count 0 before the output", 1, NULL_TAG, {0, 0, 0}, 0, good, false, 1105007},
        {"no output", 1, NULL_TAG, {0, 0, 0}, 3, good, false, 1105014},
        {"two points in a row", 0, NULL_TAG, {0, 0, 0}, 4, two_points, true, 1105013},
        {"bad in two members", 0, NULL_TAG, {0, 0, 0}, 3, bad_twice, true, 1105013},
        {"a null member", 0, NULL_TAG, {0, 0, 0}, 2, with_null, true, 1105013},
        {"no members", 0, NULL_TAG, {0, 0, 0}, 3, nullptr, true, 1105013},
    };
    for (const Row& r : rows) {
        zy_tag_t made = 77;
        EXPECT_EQ(r.code, ZY_BOUND_create_boundary(r.type, r.view, r.tol, r.count, r.objects, r.out ? &made : nullptr))
            << r.what;
        if (r.out) {
            EXPECT_EQ(r.code == 0, made != NULL_TAG) << r.what;
        }
    }
    // The point-line-point row is refused by the chain, not the kinds: a
    // point at each end of an open line is accepted.
    const zy_tag_t end = [&] {
        const double at[3] = {10, 0, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(at, &t));
        return t;
    }();
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(0, make(0, {p, a, end}, &made));
    EXPECT_EQ(630036, make(1, {a, c}, &made)) << "open where it should close";
    EXPECT_EQ(0, make(0, {a, c}, &made)) << "joined at the origin";
    EXPECT_EQ(630036, make(0, {a, q}, &made)) << "a point away from the chain";
    EXPECT_EQ(0, make(0, {a, q}, &made, {1, 100, 0})) << "within a wide tolerance";
}

TEST_F(Bound, DataAndCountsFollowTheMembers) {
    zy_tag_t closed = NULL_TAG, open = NULL_TAG;
    ASSERT_EQ(0, make(1, {p, a, b, c}, &closed, {1, 0.01, 0.5}));
    ASSERT_EQ(0, make(0, {a}, &open));
    ZY_BOUND_all_data_t d;
    ASSERT_EQ(0, ZY_BOUND_ask_boundary_data(closed, &d));
    EXPECT_EQ(1, d.type);
    EXPECT_EQ(NULL_TAG, d.view);
    EXPECT_EQ(1, d.tolerance.type);
    EXPECT_EQ(0.01, d.tolerance.value_a);
    EXPECT_EQ(0.5, d.tolerance.value_b);
    ASSERT_EQ(4, d.count);
    const zy_tag_t want[4] = {p, a, b, c};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want[i], d.members[i].object);
        EXPECT_EQ(100 + i, d.members[i].word);
    }
    ZY_free(d.members);
    EXPECT_EQ(2, count_of(a));
    EXPECT_EQ(1, count_of(b));
    EXPECT_EQ(0, count_of(q));
    // A boundary logged for deletion is not counted.
    UPDATE_log_entity_to_delete(open);
    EXPECT_EQ(1, count_of(a));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ(1105004, ZY_BOUND_ask_boundary_data(open, &d)) << "deleted by the update";
    // A member deleted: the others still count it, its data is a failure.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "member", &mark));
    ASSERT_EQ(0, ZY_OBJ_delete_object(b));
    EXPECT_EQ(1, count_of(a));
    d.members = nullptr;
    EXPECT_EQ(630037, ZY_BOUND_ask_boundary_data(closed, &d));
    EXPECT_EQ(nullptr, d.members);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    ASSERT_EQ(0, ZY_BOUND_ask_boundary_data(closed, &d));
    ZY_free(d.members);
    EXPECT_EQ(630035, ZY_BOUND_ask_boundary_data(NULL_TAG, &d));
    EXPECT_EQ(1105004, ZY_BOUND_ask_boundary_data(a, &d));
    EXPECT_EQ(1105005, ZY_BOUND_ask_boundary_data(closed, nullptr));
}

TEST_F(Bound, AnEdgeMemberIsFollowedThroughAnUpdate) {
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("len=10"), const_cast<char*>("10"), const_cast<char*>("10")};
    zy_tag_t feature = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    // The edge along X through the origin.
    zy_tag_t along = NULL_TAG;
    for (zy_tag_t e : edges(body)) {
        double s[3], t[3];
        int n = 0;
        ASSERT_EQ(0, ZY_MODL_ask_edge_verts(e, s, t, &n));
        if (n == 2 && std::fabs(s[1]) + std::fabs(s[2]) + std::fabs(t[1]) + std::fabs(t[2]) < 1e-9) along = e;
    }
    ASSERT_NE(NULL_TAG, along);
    zy_tag_t made = NULL_TAG;
    ASSERT_EQ(0, make(0, {p, along}, &made));
    const std::vector<zy_tag_t> faces_of_body = faces(body);
    zy_tag_t refused = NULL_TAG;
    EXPECT_EQ(1105013, make(0, {faces_of_body[0]}, &refused)) << "a face is no member";
    ASSERT_EQ(0, ZY_MODL_edit_exp("len=12"));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_BOUND_all_data_t d;
    ASSERT_EQ(0, ZY_BOUND_ask_boundary_data(made, &d));
    ASSERT_EQ(2, d.count);
    EXPECT_EQ(along, d.members[1].object);
    ZY_free(d.members);
    double s[3], t[3];
    int n = 0;
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(along, s, t, &n));
    EXPECT_NEAR(12.0, std::fmax(s[0], t[0]), 1e-9);
    EXPECT_EQ(1, count_of(along));
    // Kept across save and open, the edge by its name.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bounds = objects_of_type(14);
    ASSERT_EQ(1u, bounds.size());
    ASSERT_EQ(0, ZY_BOUND_ask_boundary_data(bounds[0], &d));
    ASSERT_EQ(2, d.count);
    EXPECT_EQ(101, d.members[1].word);
    ASSERT_EQ(0, ZY_MODL_ask_edge_verts(d.members[1].object, s, t, &n));
    EXPECT_NEAR(12.0, std::fmax(s[0], t[0]), 1e-9);
    ZY_free(d.members);
}

}  // namespace zyt_bound_test
