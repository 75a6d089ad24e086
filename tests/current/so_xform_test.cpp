// Smart transformations: constructions against analytic frames, following
// their parents and setters through updates, the assembly context of a
// component that moves, extracts placed by a transformation, refusals that
// make nothing, and save and reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/assy/assy.h"
#include "host/om/om.h"
#include "host/so/so.h"
#include "host/testing.h"
#include "zy_assem.h"
#include "zy_modl_plane.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_so.h"
#include "zy_undo.h"

namespace zyt_so_xform_test {

namespace {

constexpr double kTol = 1e-9;
constexpr ZY_SO_update_option_t U = ZY_SO_update_within_modeling;

struct Frame {
    double o[3], x[3], y[3], z[3], s;
};

// The four values and the scale of a transformation, each inquiry checked.
Frame frame_of(zy_tag_t xform) {
    Frame f{};
    EXPECT_EQ(0, ZY_SO_ask_point_of_xform(xform, f.o));
    EXPECT_EQ(0, ZY_SO_ask_x_direction_of_xform(xform, f.x));
    EXPECT_EQ(0, ZY_SO_ask_y_direction_of_xform(xform, f.y));
    EXPECT_EQ(0, ZY_SO_ask_z_direction_of_xform(xform, f.z));
    EXPECT_EQ(0, ZY_SO_ask_scale_of_xform(xform, &f.s));
    return f;
}

void expect_frame(const Frame& want, zy_tag_t xform, const std::string& what) {
    const Frame got = frame_of(xform);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(want.o[i], got.o[i], kTol) << what << " origin " << i;
        EXPECT_NEAR(want.x[i], got.x[i], kTol) << what << " X " << i;
        EXPECT_NEAR(want.y[i], got.y[i], kTol) << what << " Y " << i;
        EXPECT_NEAR(want.z[i], got.z[i], kTol) << what << " Z " << i;
    }
    EXPECT_NEAR(want.s, got.s, kTol) << what << " scale";
    // The matrix is made of the same values.
    double m[16];
    ASSERT_EQ(0, ZY_SO_ask_matrix_of_xform(xform, m)) << what;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(want.x[i] * want.s, m[i * 4 + 0], kTol) << what << " matrix";
        EXPECT_NEAR(want.y[i] * want.s, m[i * 4 + 1], kTol) << what << " matrix";
        EXPECT_NEAR(want.z[i] * want.s, m[i * 4 + 2], kTol) << what << " matrix";
        EXPECT_NEAR(want.o[i], m[i * 4 + 3], kTol) << what << " matrix";
    }
    EXPECT_EQ(0.0, m[12]);
    EXPECT_EQ(0.0, m[13]);
    EXPECT_EQ(0.0, m[14]);
    EXPECT_EQ(1.0, m[15]);
}

const double kR = std::sqrt(0.5);

class XformTest : public FeaturePartTest {
protected:
    zy_tag_t point(double x, double y, double z) {
        const double p[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
        return t;
    }
    zy_tag_t direction(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_dirr_doubles(part_, U, v, &t));
        return t;
    }
    zy_tag_t scalar(double v) {
        zy_tag_t s = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_scalar_double(part_, U, v, &s));
        return s;
    }
    zy_tag_t plane(double ox, double oy, double oz, double nx, double ny, double nz) {
        const double o[3] = {ox, oy, oz}, n[3] = {nx, ny, nz};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_MODL_create_plane(o, n, &t));
        return t;
    }
    zy_tag_t offset(double x, double y, double z) {
        double v[3] = {x, y, z};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_offset_double(part_, U, v, &t));
        return t;
    }
    zy_tag_t doubles(std::vector<double> o, std::vector<double> x, std::vector<double> y, double scale,
                     ZY_SO_update_option_t update = U) {
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_SO_create_xform_doubles(part_, update, o.data(), x.data(), y.data(), scale, &t));
        return t;
    }
    size_t smart_objects() { return OM_ask_part_objects_of_class(part_, TRX::SO_parms::ThisClassId()).size(); }
};

}  // namespace

// Each construction against the frame worked out by hand.
TEST_F(XformTest, ConstructionsGiveTheirAnalyticFrames) {
    const zy_tag_t identity = doubles({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    zy_tag_t angles[3] = {NULL_TAG, NULL_TAG, scalar(90)};
    const zy_tag_t p0 = point(0, 0, 0), p = point(1, 2, 3);
    struct Row {
        const char* name;
        std::function<int(zy_tag_t*)> make;
        Frame want;
    };
    const std::vector<Row> rows = {
        {"doubles: Y orthogonalised, scale kept",
         [&](zy_tag_t* o) {
             double org[3] = {1, 2, 3}, x[3] = {2, 0, 0}, y[3] = {1, 1, 0};
             return ZY_SO_create_xform_doubles(part_, U, org, x, y, 2.0, o);
         },
         {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 2}},
        {"three points (0,0,0), (2,0,0), (0,3,0): identity",
         [&](zy_tag_t* o) { return ZY_SO_create_xform_three_points(part_, U, p0, point(2, 0, 0), point(0, 3, 0), NULL_TAG, o); },
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}},
        {"three points, the third off the XY plane's Y",
         [&](zy_tag_t* o) { return ZY_SO_create_xform_three_points(part_, U, p, point(1, 2, 5), point(4, 2, 3), scalar(3), o); },
         {{1, 2, 3}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 3}},
        {"point, X and Y",
         [&](zy_tag_t* o) { return ZY_SO_create_xform_pnt_xy_dirs(part_, U, p, direction(1, 1, 0), direction(0, 1, 0), NULL_TAG, o); },
         {{1, 2, 3}, {kR, kR, 0}, {-kR, kR, 0}, {0, 0, 1}, 1}},
        {"point, X and Z",
         [&](zy_tag_t* o) { return ZY_SO_create_xform_pnt_xz_dirs(part_, U, p, direction(1, 1, 0), direction(0, 0, 1), NULL_TAG, o); },
         {{1, 2, 3}, {kR, kR, 0}, {-kR, kR, 0}, {0, 0, 1}, 1}},
        {"point, Y and Z",
         [&](zy_tag_t* o) { return ZY_SO_create_xform_pnt_yz_dirs(part_, U, p, direction(0, 1, 0), direction(1, 0, 0), NULL_TAG, o); },
         {{1, 2, 3}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 1}},
        {"three coordinate planes through (1, 2, 3)",
         [&](zy_tag_t* o) {
             return ZY_SO_create_xform_three_planes(part_, U, plane(1, 0, 0, 1, 0, 0), plane(0, 2, 0, 0, 1, 0),
                                                    plane(0, 0, 3, 0, 0, 1), NULL_TAG, o);
         },
         {{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}},
        {"offset by (10, 0, 0) turned 90 degrees about Z",
         [&](zy_tag_t* o) {
             return ZY_SO_create_xform_offset_xform(part_, U, identity, NULL_TAG, offset(10, 0, 0), angles, NULL_TAG, o);
         },
         {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 1}},
        {"offset along the base's turned axes, scaled by the base",
         [&](zy_tag_t* o) {
             const zy_tag_t base = doubles({1, 1, 1}, {0, 1, 0}, {-1, 0, 0}, 2);
             return ZY_SO_create_xform_offset_xform(part_, U, base, NULL_TAG, offset(5, 0, 0), nullptr, scalar(4), o);
         },
         {{1, 11, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 4}},
        {"extract placed by another",
         [&](zy_tag_t* o) {
             const zy_tag_t src = doubles({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2);
             const zy_tag_t by = doubles({0, 0, 5}, {0, 1, 0}, {-1, 0, 0}, 3);
             return ZY_SO_create_xform_extract(part_, U, src, by, o);
         },
         {{0, 3, 5}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 6}},
    };
    for (const Row& r : rows) {
        zy_tag_t x = NULL_TAG;
        ASSERT_EQ(0, r.make(&x)) << r.name;
        expect_frame(r.want, x, r.name);
        int type = 0, subtype = -1;
        EXPECT_EQ(0, ZY_OBJ_ask_type_and_subtype(x, &type, &subtype)) << r.name;
        EXPECT_EQ(247, type) << r.name;
    }
}

TEST_F(XformTest, NullTagIsTheIdentityAndOtherObjectsAreRefused) {
    expect_frame({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}, NULL_TAG, "NULL_TAG");
    double v[3];
    double s = 0;
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SO_ask_point_of_xform(NULL_TAG, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SO_ask_scale_of_xform(NULL_TAG, nullptr));
    const zy_tag_t smart_point = [&] {
        zy_tag_t t = NULL_TAG, sc[3] = {scalar(1), scalar(2), scalar(3)};
        EXPECT_EQ(0, ZY_SO_create_point_3_scalars(part_, U, sc, &t));
        return t;
    }();
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SO_ask_point_of_xform(smart_point, v));
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SO_ask_scale_of_xform(point(1, 1, 1), &s));
    bool is = true;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SO_is_assy_ctxt_xform(NULL_TAG, &is));
    EXPECT_FALSE(is);
    const zy_tag_t x = doubles({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    is = true;
    EXPECT_EQ(0, ZY_SO_is_assy_ctxt_xform(x, &is));
    EXPECT_FALSE(is);
    zy_tag_t occ = 7;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_SO_ask_assy_ctxt_part_occ(x, part_, &occ));
    EXPECT_EQ(NULL_TAG, occ);
}

// A transformation on points follows them; one of numbers moves when a
// setter logs it and the update runs, and its extracts follow.
TEST_F(XformTest, FollowsItsParentsAndItsSetters) {
    const zy_tag_t a = point(0, 0, 0), b = point(2, 0, 0), c = point(0, 3, 0);
    zy_tag_t x = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_xform_three_points(part_, U, a, b, c, NULL_TAG, &x));
    double moved[3] = {0, 0, 4};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(b, moved));
    expect_frame({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}, 1}, x, "after the point moved");

    const zy_tag_t d = doubles({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, ZY_SO_update_after_modeling);
    const zy_tag_t src = point(1, 0, 0);
    zy_tag_t placed = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_point_extract(part_, ZY_SO_update_after_modeling, src, d, &placed));
    double origin[3] = {5, 0, 0}, xd[3] = {0, 1, 0}, yd[3] = {-1, 0, 0};
    ASSERT_EQ(0, ZY_SO_set_point_of_xform(d, origin));
    ASSERT_EQ(0, ZY_SO_set_xy_direction_of_xform(d, xd, yd));
    ASSERT_EQ(0, ZY_SO_set_scale_of_xform(d, 2));
    bool out_of_date = false;
    ASSERT_EQ(0, ZY_SO_is_out_of_date(d, &out_of_date));
    EXPECT_TRUE(out_of_date);
    expect_frame({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}, d, "before the update");
    ASSERT_EQ(0, ZY_MODL_update());
    expect_frame({{5, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 2}, d, "after the update");
    double at[3];
    ASSERT_TRUE(SO_ask_point(placed, at));
    EXPECT_NEAR(5, at[0], kTol);
    EXPECT_NEAR(2, at[1], kTol);
    EXPECT_NEAR(0, at[2], kTol);

    // Setters refuse what makes no frame, and other kinds of transformation.
    double zero[3] = {0, 0, 0};
    EXPECT_EQ(875136, ZY_SO_set_xy_direction_of_xform(d, xd, xd));
    EXPECT_EQ(875143, ZY_SO_set_scale_of_xform(d, 0));
    EXPECT_EQ(875033, ZY_SO_set_point_of_xform(x, zero));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_SO_set_xy_direction_of_xform(d, xd, nullptr));
}

// The extracting creators of the other kinds place their copy.
TEST_F(XformTest, ExtractsArePlacedByTheTransformation) {
    const zy_tag_t by = doubles({0, 0, 10}, {0, 1, 0}, {-1, 0, 0}, 2);
    zy_tag_t dir = direction(1, 0, 0), off = offset(1, 0, 0), t = NULL_TAG;
    double v[3];
    ASSERT_EQ(0, ZY_SO_create_dirr_extract(part_, U, dir, by, &t));
    ASSERT_EQ(0, ZY_SO_ask_direction_of_dirr(t, v));
    EXPECT_NEAR(0, v[0], kTol);
    EXPECT_NEAR(1, v[1], kTol);
    ASSERT_EQ(0, ZY_SO_create_offset_extract(part_, U, off, by, &t));
    ASSERT_EQ(0, ZY_SO_ask_offset_of_offset(t, v));
    EXPECT_NEAR(0, v[0], kTol);
    EXPECT_NEAR(2, v[1], kTol);  // turned and scaled
    const zy_tag_t s = scalar(7);
    ASSERT_EQ(0, ZY_SO_create_scalar_extract(part_, U, s, by, &t));
    double value = 0;
    ASSERT_EQ(0, ZY_SO_ask_double_of_scalar(t, &value));
    EXPECT_EQ(7, value);
    // The transformation is one of the extract's parents.
    int n = 0;
    zy_tag_t* parents = nullptr;
    ASSERT_EQ(0, ZY_SO_ask_parents(t, 0, &n, &parents));
    EXPECT_EQ((std::vector<zy_tag_t>{s, by}), std::vector<zy_tag_t>(parents, parents + n));
    ZY_free(parents);
}

// Every refusal gives its code and makes nothing; the output keeps the
// caller's value.
TEST_F(XformTest, RefusalsMakeNothing) {
    const zy_tag_t a = point(0, 0, 0), b = point(1, 0, 0), c = point(2, 0, 0);
    const zy_tag_t dx = direction(1, 0, 0), base = doubles({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1);
    const zy_tag_t off = offset(1, 0, 0);
    double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    zy_tag_t angles[3] = {NULL_TAG, NULL_TAG, NULL_TAG};
    struct Row {
        const char* name;
        int code;
        std::function<int(zy_tag_t*)> call;
    };
    const std::vector<Row> rows = {
        {"doubles: no part object", ZY_ERR_ARG_1, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(NULL_TAG, U, o, x, y, 1, r); }},
        {"doubles: no origin", ZY_ERR_ARG_3, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(part_, U, nullptr, x, y, 1, r); }},
        {"doubles: no X", ZY_ERR_ARG_4, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(part_, U, o, nullptr, y, 1, r); }},
        {"doubles: no Y", ZY_ERR_ARG_5, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(part_, U, o, x, nullptr, 1, r); }},
        {"doubles: no output", ZY_ERR_ARG_7, [&](zy_tag_t*) { return ZY_SO_create_xform_doubles(part_, U, o, x, y, 1, nullptr); }},
        {"doubles: parallel axes", 875136, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(part_, U, o, x, x, 1, r); }},
        {"doubles: zero scale", 875143, [&](zy_tag_t* r) { return ZY_SO_create_xform_doubles(part_, U, o, x, y, 0, r); }},
        {"X and Y: no point", ZY_ERR_ARG_3, [&](zy_tag_t* r) { return ZY_SO_create_xform_pnt_xy_dirs(part_, U, NULL_TAG, dx, dx, NULL_TAG, r); }},
        {"X and Z: no Z", ZY_ERR_ARG_5, [&](zy_tag_t* r) { return ZY_SO_create_xform_pnt_xz_dirs(part_, U, a, dx, NULL_TAG, NULL_TAG, r); }},
        {"Y and Z: no Y", ZY_ERR_ARG_4, [&](zy_tag_t* r) { return ZY_SO_create_xform_pnt_yz_dirs(part_, U, a, NULL_TAG, dx, NULL_TAG, r); }},
        {"X and Y: parallel", 875136, [&](zy_tag_t* r) { return ZY_SO_create_xform_pnt_xy_dirs(part_, U, a, dx, dx, NULL_TAG, r); }},
        {"X and Y: no output", ZY_ERR_ARG_7, [&](zy_tag_t*) { return ZY_SO_create_xform_pnt_xy_dirs(part_, U, a, dx, dx, NULL_TAG, nullptr); }},
        {"three points: no third", ZY_ERR_ARG_5, [&](zy_tag_t* r) { return ZY_SO_create_xform_three_points(part_, U, a, b, NULL_TAG, NULL_TAG, r); }},
        {"three points: collinear", 875136, [&](zy_tag_t* r) { return ZY_SO_create_xform_three_points(part_, U, a, b, c, NULL_TAG, r); }},
        {"three points: the scale a point", 671256, [&](zy_tag_t* r) { return ZY_SO_create_xform_three_points(part_, U, a, b, point(0, 1, 0), c, r); }},
        {"three points: a direction for a point", 671256, [&](zy_tag_t* r) { return ZY_SO_create_xform_three_points(part_, U, a, b, dx, NULL_TAG, r); }},
        {"three planes: parallel", 875136,
         [&](zy_tag_t* r) {
             return ZY_SO_create_xform_three_planes(part_, U, plane(0, 0, 0, 1, 0, 0), plane(0, 1, 0, 0, 1, 0),
                                                    plane(0, 5, 0, 0, 1, 0), NULL_TAG, r);
         }},
        {"three planes: a point for a plane", 671256, [&](zy_tag_t* r) { return ZY_SO_create_xform_three_planes(part_, U, a, b, c, NULL_TAG, r); }},
        {"three planes: no output", ZY_ERR_ARG_7, [&](zy_tag_t*) { return ZY_SO_create_xform_three_planes(part_, U, a, b, c, NULL_TAG, nullptr); }},
        {"offset: no base", ZY_ERR_ARG_3, [&](zy_tag_t* r) { return ZY_SO_create_xform_offset_xform(part_, U, NULL_TAG, NULL_TAG, off, angles, NULL_TAG, r); }},
        {"offset: no offset", ZY_ERR_ARG_5, [&](zy_tag_t* r) { return ZY_SO_create_xform_offset_xform(part_, U, base, NULL_TAG, NULL_TAG, angles, NULL_TAG, r); }},
        {"offset: no output", ZY_ERR_ARG_8, [&](zy_tag_t*) { return ZY_SO_create_xform_offset_xform(part_, U, base, NULL_TAG, off, angles, NULL_TAG, nullptr); }},
        {"offset: a point for the base", 875033, [&](zy_tag_t* r) { return ZY_SO_create_xform_offset_xform(part_, U, a, NULL_TAG, off, angles, NULL_TAG, r); }},
        {"extract: no source", ZY_ERR_ARG_3, [&](zy_tag_t* r) { return ZY_SO_create_xform_extract(part_, U, NULL_TAG, NULL_TAG, r); }},
        {"extract: no output", ZY_ERR_ARG_5, [&](zy_tag_t*) { return ZY_SO_create_xform_extract(part_, U, base, NULL_TAG, nullptr); }},
        {"extract: placed by a direction", 875033, [&](zy_tag_t* r) { return ZY_SO_create_xform_extract(part_, U, base, dx, r); }},
        {"point extract: placed by a line", 875033, [&](zy_tag_t* r) { return ZY_SO_create_point_extract(part_, U, a, line(3), r); }},
    };
    for (const Row& r : rows) {
        const size_t before = smart_objects();
        zy_tag_t out = 4242;
        EXPECT_EQ(r.code, r.call(&out)) << r.name;
        EXPECT_EQ(4242u, out) << r.name;
        EXPECT_EQ(before, smart_objects()) << r.name;
    }
}

TEST_F(XformTest, UndoSaveAndReopen) {
    zy_tag_t a = point(1, 1, 1), b = point(1, 5, 1), c = point(0, 1, 1);
    zy_tag_t x = NULL_TAG, d = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_xform_three_points(part_, U, a, b, c, NULL_TAG, &x));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "xform", &mark));
    d = doubles({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 0.5);
    double origin[3] = {9, 9, 9};
    ASSERT_EQ(0, ZY_SO_set_point_of_xform(d, origin));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    double v[3];
    EXPECT_NE(0, ZY_SO_ask_point_of_xform(d, v));  // gone with the mark
    d = doubles({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 0.5);
    const Frame three = {{1, 1, 1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 1};
    const Frame numbers = {{1, 2, 3}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5};
    ASSERT_NE(NULL_TAG, reopen());
    // The transformations and points of the reopened part, in creation order.
    const std::vector<tag_t> xforms = objects_of_type(247), points = objects_of_type(2);
    ASSERT_EQ(2u, xforms.size());
    ASSERT_EQ(3u, points.size());
    x = xforms[0];
    d = xforms[1];
    b = points[1];
    expect_frame(three, x, "three points reopened");
    expect_frame(numbers, d, "numbers reopened");
    // Still associative after the reopen.
    double moved[3] = {1, 1, 7};
    ASSERT_EQ(0, ZY_CURVE_edit_point_data(b, moved));
    expect_frame({{1, 1, 1}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, 1}, x, "moved after reopen");
}

// An assembly-context transformation of a component placed at (100, 0, 0)
// follows the component when it is moved.
class XformAssy : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, ZY_PART_new(path("comp.prt").c_str(), ZY_PART_METRIC, &comp_));
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("top.prt").c_str(), ZY_PART_METRIC, &top_));
        ZY_PART_load_status_s ls;
        const double origin[3] = {100, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(top_, path("comp.prt").c_str(), "", "C", origin, csys, 1, &inst_,
                                                   &ls));
        ZY_PART_free_load_status(&ls);
        root_ = ZY_ASSEM_ask_root_part_occ(top_);
        occ_ = ZY_ASSEM_ask_part_occ_of_inst(root_, inst_);
        ASSERT_NE(NULL_TAG, occ_);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    zy_tag_t comp_ = NULL_TAG, top_ = NULL_TAG, inst_ = NULL_TAG, root_ = NULL_TAG, occ_ = NULL_TAG;
};

TEST_F(XformAssy, FollowsTheComponent) {
    zy_tag_t x = 99;
    ASSERT_EQ(0, ZY_SO_create_xform_assy_ctxt(top_, NULL_TAG, NULL_TAG, &x));
    EXPECT_EQ(NULL_TAG, x);
    ASSERT_EQ(0, ZY_SO_create_xform_assy_ctxt(top_, occ_, NULL_TAG, &x));
    EXPECT_EQ(top_, ZY_ASSEM_ask_work_part());
    expect_frame({{100, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}, x, "placed");
    bool is = false;
    ASSERT_EQ(0, ZY_SO_is_assy_ctxt_xform(x, &is));
    EXPECT_TRUE(is);
    zy_tag_t mapped = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_ask_assy_ctxt_part_occ(x, root_, &mapped));
    EXPECT_EQ(occ_, mapped);
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_SO_ask_assy_ctxt_part_occ(x, occ_, &mapped));  // an occurrence of another part
    EXPECT_EQ(NULL_TAG, mapped);

    const double there[3] = {150, 0, 0}, turned[6] = {0, 1, 0, -1, 0, 0};
    ASSERT_EQ(0, ZY_ASSEM_reposition_instance(inst_, there, turned));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_frame({{150, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 1}, x, "moved");
}

TEST_F(XformAssy, RefusesOccurrencesThatDoNotFit) {
    zy_tag_t other_root = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("other.prt").c_str(), ZY_PART_METRIC, &other_root));
    ZY_PART_load_status_s ls;
    const double origin[3] = {0, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
    zy_tag_t inst = NULL_TAG;
    ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(other_root, path("comp.prt").c_str(), "", "D", origin, csys, 1, &inst,
                                               &ls));
    ZY_PART_free_load_status(&ls);
    const zy_tag_t other_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(other_root), inst);
    ASSERT_EQ(0, ZY_ASSEM_set_work_part(top_));
    struct Row {
        const char* name;
        int code;
        zy_tag_t object, from, to;
    };
    const std::vector<Row> rows = {
        {"no object", ZY_ERR_ARG_1, NULL_TAG, occ_, NULL_TAG},
        {"from is no occurrence", ZY_ERR_ARG_2, top_, top_, NULL_TAG},
        {"to is no occurrence", ZY_ERR_ARG_3, top_, occ_, inst_},
        {"two assemblies", ZY_ERR_ARG_3, comp_, other_occ, occ_},
        {"to of another part than the object's", ZY_ERR_ARG_3, top_, root_, occ_},
    };
    for (const Row& r : rows) {
        zy_tag_t x = 5;
        EXPECT_EQ(r.code, ZY_SO_create_xform_assy_ctxt(r.object, r.from, r.to, &x)) << r.name;
        EXPECT_EQ(NULL_TAG, x) << r.name;
        EXPECT_EQ(top_, ZY_ASSEM_ask_work_part()) << r.name;
    }
    EXPECT_EQ(ZY_ERR_ARG_4, ZY_SO_create_xform_assy_ctxt(top_, occ_, NULL_TAG, nullptr));
    // A component's part made work part for the while, and restored.
    zy_tag_t x = NULL_TAG;
    ASSERT_EQ(0, ZY_SO_create_xform_assy_ctxt(comp_, root_, occ_, &x));
    EXPECT_EQ(top_, ZY_ASSEM_ask_work_part());
    expect_frame({{-100, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1}, x, "root seen from the component");
}

}  // namespace zyt_so_xform_test
