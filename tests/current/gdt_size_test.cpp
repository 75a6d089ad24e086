// Size, depth and directed-dimension tolerances of tolerance features on a
// holed block: the hole's diameter and depth, the width between the block's
// two end faces and the distance from the hole to an end face are measured
// on the model, follow an edit and update, and come back with the tolerance
// after undo and reopen; refusals leave the feature as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/tol/tol.h"
#include "view_support.h"
#include "zy_gdt.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gdt_size_test {

namespace {

constexpr int kCylinderFace = 16;
constexpr int kPlanarFace = 22;

class GdtSizeTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ASSERT_EQ(0, ZY_MODL_create_exp("hole_dia=10"));
        body_ = body_of(block("len=100", "50", "ht=20"));
        double origin[3] = {50, 25, -1}, dir[3] = {0, 0, 1};
        zy_tag_t hole = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, origin, const_cast<char*>("22"),
                                             const_cast<char*>("hole_dia"), dir, &hole));
        find_faces();
    }
    // The hole's face and the block's two end faces (normal along x).
    void find_faces() {
        hole_ = NULL_TAG;
        ends_.clear();
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double point[3], dir[3], box[6], radius = 0, rad = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, dir, box, &radius, &rad, &norm));
            if (type == kCylinderFace) hole_ = f;
            if (type == kPlanarFace && std::fabs(std::fabs(dir[0]) - 1) < 1e-9) ends_.push_back(f);
        }
        ASSERT_NE(NULL_TAG, hole_);
        ASSERT_EQ(2u, ends_.size());
    }
    static ZY_GDT_feature_parms_s parms(int feature_type, zy_tag_t* faces, int count) {
        ZY_GDT_feature_parms_s p{};
        p.feature_type = feature_type;
        p.num_faces = count;
        p.faces = faces;
        return p;
    }
    // A bilateral tolerance of the two values.
    static ZY_GDT_size_tolerance_parms_s tolerance(double upper, double lower, int value_type = 0) {
        ZY_GDT_size_tolerance_parms_s s{};
        s.size_value_type = value_type;
        s.first_value = upper;
        s.first_decimal_places = 3;
        s.second_value = lower;
        s.second_decimal_places = 3;
        s.tol_format = 1;
        s.decimal_places = 2;
        return s;
    }
    zy_tag_t hole_feature() {
        ZY_GDT_feature_parms_s p = parms(ZY_GDT_HOLE_FEATURE, &hole_, 1);
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.021, 0);
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        return f;
    }
    // The size tolerance read back: {present, size, first, second, value type}.
    struct Read {
        bool present = false;
        double size = 0, first = 0, second = 0;
        int value_type = -1;
    };
    static Read read(zy_tag_t feature) {
        ZY_GDT_size_tolerance_parms_s* s = nullptr;
        Read r;
        EXPECT_EQ(0, ZY_GDT_ask_size_tolerance_parms(feature, &s));
        if (!s) return r;
        r = {true, s->feature_size, s->first_value, s->second_value, s->size_value_type};
        EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_SIZE_TOLERANCE_RECORD, s));
        ZY_free(s);
        return r;
    }
    // A feature of the type on the hole with a feature control frame and no
    // size tolerance.
    zy_tag_t framed_feature(int feature_type) {
        ZY_GDT_feature_parms_s p = parms(feature_type, &hole_, 1);
        ZY_GDT_tolerance_zone_s zone{};
        zone.value = 0.1;
        ZY_GDT_fcf_frame_s frame{};
        frame.zone = &zone;
        ZY_GDT_fcf_parms_s fcf_parms{0, 1, &frame};
        zy_tag_t f = NULL_TAG, fcf = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_fcf(&p, &fcf_parms, &f, &fcf));
        return f;
    }
    static bool has(zy_tag_t feature) {
        bool yes = false;
        EXPECT_EQ(0, ZY_GDT_has_size_tolerance(feature, &yes));
        return yes;
    }
    zy_tag_t body_ = NULL_TAG, hole_ = NULL_TAG;
    std::vector<zy_tag_t> ends_;
};

}  // namespace

// Each kind of feature of size: the size measured now, and after its
// driving expression changes and the model updates.
TEST_F(GdtSizeTest, SizeIsMeasuredOnTheModelAndFollowsAnEditAndUpdate) {
    struct Case {
        int feature_type;
        bool hole;
        const char* edit;
        double before, after;
    } cases[] = {
        {ZY_GDT_HOLE_FEATURE, true, "hole_dia=12", 10, 12},   // a cylinder's diameter
        {TOL_FEAT_slot, false, "len=120", 100, 120},    // the width between two parallel planes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        std::vector<zy_tag_t> faces = c.hole ? std::vector<zy_tag_t>{hole_} : ends_;
        ZY_GDT_feature_parms_s p = parms(c.feature_type, faces.data(), static_cast<int>(faces.size()));
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, -0.1);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        Read r = read(f);
        ASSERT_TRUE(r.present);
        EXPECT_NEAR(c.before, r.size, 1e-9);
        EXPECT_NEAR(0.1, r.first, 1e-12);
        EXPECT_NEAR(-0.1, r.second, 1e-12);
        ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>(c.edit)));
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_NEAR(c.after, read(f).size, 1e-9);
        EXPECT_NEAR(c.after, HOST_TEST_tol_feature_size(f), 1e-9);
    }
}

TEST_F(GdtSizeTest, HasTagAndToleranceTypesOfAFeatureWithASize) {
    zy_tag_t f = hole_feature();
    ASSERT_NE(NULL_TAG, f);
    EXPECT_TRUE(has(f));
    zy_tag_t tag = 1;
    ASSERT_EQ(0, ZY_GDT_ask_size_tolerance_tag(f, &tag));
    EXPECT_EQ(NULL_TAG, tag);
    int n = 0;
    ZY_GDT_tolerance_type_t* types = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(f, &n, &types));
    ASSERT_EQ(1, n);
    EXPECT_EQ(ZY_GDT_SIZE_TYPE, types[0]);
    ZY_free(types);
}

// Add refuses a second size tolerance and changes nothing; on a feature
// without one it gives it.
TEST_F(GdtSizeTest, AddRefusesASecondSizeTolerance) {
    zy_tag_t f = hole_feature();
    ZY_GDT_size_tolerance_parms_s other = tolerance(0.5, -0.5);
    EXPECT_EQ(1830003, ZY_GDT_add_size_tolerance(f, &other));
    EXPECT_NEAR(0.021, read(f).first, 1e-12);

    zy_tag_t bare = framed_feature(ZY_GDT_HOLE_FEATURE);
    ASSERT_NE(NULL_TAG, bare);
    EXPECT_FALSE(has(bare));
    EXPECT_EQ(0, ZY_GDT_add_size_tolerance(bare, &other));
    EXPECT_NEAR(0.5, read(bare).first, 1e-12);
}

TEST_F(GdtSizeTest, RemovingTakesTheToleranceAndRemovingNothingIsRefused) {
    zy_tag_t f = hole_feature();
    ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, nullptr));
    EXPECT_FALSE(has(f));
    EXPECT_FALSE(read(f).present);
    EXPECT_EQ(1810053, ZY_GDT_set_size_tolerance_parms(f, nullptr));
    // The size tolerance can be given again afterwards.
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.2, 0);
    EXPECT_EQ(0, ZY_GDT_add_size_tolerance(f, &s));
    EXPECT_TRUE(has(f));
}

// Size value type 2 is held with dimension type 10 and reads back as 2.
TEST_F(GdtSizeTest, SizeValueTypeTwoIsHeldWithItsOwnDimensionType) {
    zy_tag_t f = hole_feature();
    EXPECT_EQ(TOL_dim_size, TOL_FEAT_ask_dimension_spec(f)->dimension_type);
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0, 2);
    ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, &s));
    EXPECT_EQ(TOL_dim_size_two, TOL_FEAT_ask_dimension_spec(f)->dimension_type);
    EXPECT_EQ(2, read(f).value_type);
}

// Refusals leave the feature's tolerance as it was: a tolerance the rule
// table refuses (a plane is no feature of size), refused enumerations.
TEST_F(GdtSizeTest, RefusedTolerancesLeaveTheFeatureAsItWas) {
    zy_tag_t f = hole_feature();
    struct Case {
        int value_type, format, code;
    } cases[] = {{9, 1, 1830038}, {0, 9, 1830015}, {-1, 1, 1830038}};
    for (const Case& c : cases) {
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.7, 0, c.value_type);
        s.tol_format = c.format;
        EXPECT_EQ(c.code, ZY_GDT_set_size_tolerance_parms(f, &s)) << c.value_type << " " << c.format;
        EXPECT_NEAR(0.021, read(f).first, 1e-12);
    }
    // A plane takes no size tolerance: the feature is made, the tolerance not.
    zy_tag_t plane = ends_[0];
    ZY_GDT_feature_parms_s p = parms(TOL_FEAT_plane, &plane, 1);
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0);
    zy_tag_t pf = NULL_TAG;
    EXPECT_EQ(1830050, ZY_GDT_create_size_tolerance(&p, &s, &pf));
    ASSERT_TRUE(ZY_GDT_is_tolerance_feature(pf));
    EXPECT_FALSE(has(pf));
    EXPECT_FALSE(TOL_FEAT_ask_dimension_spec(pf).has_value());
}

// Spline and gear feature types make nothing and answer 0.
TEST_F(GdtSizeTest, SplineAndGearTypesMakeNothing) {
    for (int type : {ZY_GDT_GEAR_FEATURE, ZY_GDT_SPLINE_FEATURE}) {
        ZY_GDT_feature_parms_s p = parms(type, nullptr, 0);
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0);
        zy_tag_t f = 7;
        EXPECT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        EXPECT_EQ(7u, f);
    }
    int n = 0;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_tolerance_feature(t)) ++n;
    EXPECT_EQ(0, n);
}

TEST_F(GdtSizeTest, NotAFeatureAndNullOutputs) {
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0);
    ZY_GDT_size_tolerance_parms_s* out = nullptr;
    zy_tag_t tag = NULL_TAG;
    bool yes = false;
    for (zy_tag_t bad : {NULL_TAG, hole_}) {
        EXPECT_EQ(1830002, ZY_GDT_set_size_tolerance_parms(bad, &s));
        EXPECT_EQ(1830002, ZY_GDT_add_size_tolerance(bad, &s));
        EXPECT_EQ(1830002, ZY_GDT_ask_size_tolerance_parms(bad, &out));
        EXPECT_EQ(1830002, ZY_GDT_ask_size_tolerance_tag(bad, &tag));
        EXPECT_EQ(1830002, ZY_GDT_has_size_tolerance(bad, &yes));
    }
    zy_tag_t f = hole_feature();
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_ask_size_tolerance_parms(f, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_ask_size_tolerance_tag(f, nullptr));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_has_size_tolerance(f, nullptr));
    ZY_GDT_feature_parms_s p = parms(ZY_GDT_HOLE_FEATURE, &hole_, 1);
    zy_tag_t made = NULL_TAG;
    EXPECT_EQ(ZY_ERR_ARG_1, ZY_GDT_create_size_tolerance(nullptr, &s, &made));
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_create_size_tolerance(&p, nullptr, &made));
    EXPECT_EQ(ZY_ERR_ARG_3, ZY_GDT_create_size_tolerance(&p, &s, nullptr));
}

// Giving, replacing and removing are undone; what is set is kept through
// save and reopen, the size measured again there.
TEST_F(GdtSizeTest, ChangesAreUndoneAndKeptThroughReopen) {
    zy_tag_t f = hole_feature();
    struct Change {
        const char* what;
        bool remove;
        double first;
    } changes[] = {{"replace", false, 0.3}, {"remove", true, 0}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ZY_UNDO_mark_t mark = 0;
        ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, c.what, &mark));
        ZY_GDT_size_tolerance_parms_s s = tolerance(c.first, 0);
        ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, c.remove ? nullptr : &s));
        ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
        EXPECT_TRUE(has(f));
        EXPECT_NEAR(0.021, read(f).first, 1e-12);
    }
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.05, -0.02, 2);
    ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, &s));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> now;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_tolerance_feature(t)) now.push_back(t);
    ASSERT_EQ(1u, now.size());
    Read r = read(now[0]);
    ASSERT_TRUE(r.present);
    EXPECT_NEAR(10, r.size, 1e-9);
    EXPECT_NEAR(0.05, r.first, 1e-12);
    EXPECT_NEAR(-0.02, r.second, 1e-12);
    EXPECT_EQ(2, r.value_type);
}

namespace {

ZY_GDT_depth_tolerance_parms_s depth_tolerance(double upper, zy_tag_t expression = NULL_TAG) {
    ZY_GDT_depth_tolerance_parms_s d{};
    d.first_expression = expression;
    d.first_value = upper;
    d.first_decimal_places = 2;
    d.tol_format = 4;
    d.decimal_places = 1;
    return d;
}

struct DepthRead {
    bool present = false;
    double depth = 0, first = 0;
    zy_tag_t expression = NULL_TAG;
};
DepthRead read_depth(zy_tag_t feature) {
    ZY_GDT_depth_tolerance_parms_s* d = nullptr;
    DepthRead r;
    EXPECT_EQ(0, ZY_GDT_ask_depth_tolerance_parms(feature, &d));
    if (!d) return r;
    r = {true, d->feature_depth, d->first_value, d->first_expression};
    ZY_free(d);
    return r;
}

bool has_depth(zy_tag_t feature) {
    bool yes = false;
    EXPECT_EQ(0, ZY_GDT_has_depth_tolerance(feature, &yes));
    return yes;
}

}  // namespace

// The hole's depth is its cylinder's extent along the axis; a constant
// tolerance value is kept as given, an expression as the expression.
TEST_F(GdtSizeTest, DepthOfAHoleFollowsTheModel) {
    zy_tag_t f = hole_feature();
    ZY_GDT_depth_tolerance_parms_s d = depth_tolerance(0.2);
    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    EXPECT_TRUE(has_depth(f));
    DepthRead r = read_depth(f);
    ASSERT_TRUE(r.present);
    EXPECT_NEAR(20, r.depth, 1e-9);
    EXPECT_NEAR(0.2, r.first, 1e-12);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("ht=15")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(15, read_depth(f).depth, 1e-9);

    zy_tag_t exp = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_exp_tag(const_cast<char*>("dtol=0.4"), &exp));
    d = depth_tolerance(9, exp);
    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    EXPECT_EQ(exp, read_depth(f).expression);
}

// A depth stands on a size tolerance: without one it is not taken; removing
// the size removes it; removing none is refused; a slot takes no depth.
TEST_F(GdtSizeTest, DepthStandsOnTheSizeTolerance) {
    zy_tag_t f = hole_feature();
    ZY_GDT_depth_tolerance_parms_s d = depth_tolerance(0.2);
    EXPECT_EQ(1810053, ZY_GDT_set_depth_tolerance_parms(f, nullptr));
    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, nullptr));
    EXPECT_FALSE(has_depth(f));
    EXPECT_FALSE(read_depth(f).present);
    EXPECT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));  // no size tolerance: nothing taken
    EXPECT_FALSE(has_depth(f));

    ZY_GDT_feature_parms_s p = parms(TOL_FEAT_slot, ends_.data(), 2);
    ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0);
    zy_tag_t slot = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &slot));
    EXPECT_EQ(1830050, ZY_GDT_set_depth_tolerance_parms(slot, &d));
    EXPECT_FALSE(has_depth(slot));
}

// A directed dimension from the hole to an end face: the least distance
// between them, following the model; the second form carries the same.
TEST_F(GdtSizeTest, DirectedDimensionMeasuresToItsFacesAndFollowsTheModel) {
    zy_tag_t f = hole_feature();
    bool yes = true;
    ASSERT_EQ(0, ZY_GDT_has_directed_dimension(f, &yes));
    EXPECT_FALSE(yes);
    zy_tag_t end = ends_[0];
    ZY_GDT_surface_parms_s surface = {1, &end};
    ZY_GDT_directed_dimension_s directed{};
    directed.dimension_kind = 1;
    directed.size = tolerance(0.3, -0.3);
    directed.surface = &surface;
    ASSERT_EQ(0, ZY_GDT_set_directed_dimension(f, &directed));
    ASSERT_EQ(0, ZY_GDT_has_directed_dimension(f, &yes));
    EXPECT_TRUE(yes);
    const double x = [&] {
        double point[3], dir[3], box[6], radius = 0, rad = 0;
        int type = 0, norm = 0;
        EXPECT_EQ(0, ZY_MODL_ask_face_data(end, &type, point, dir, box, &radius, &rad, &norm));
        return point[0];
    }();
    const double expected = std::fabs(50 - x) - 5;  // from the hole's wall
    auto distance = [&] {
        ZY_GDT_directed_dimension_s* out = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_directed_dimension(f, &out));
        if (!out) return -1.0;
        EXPECT_EQ(1, out->dimension_kind);
        EXPECT_NEAR(0.3, out->size.first_value, 1e-12);
        EXPECT_EQ(1, out->surface->num_faces);
        double d = out->size.feature_size;
        EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_DIRECTED_DIMENSION_RECORD, out));
        ZY_free(out);
        return d;
    };
    EXPECT_NEAR(expected, distance(), 1e-6);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("hole_dia=12")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(expected - 1, distance(), 1e-6);

    ZY_GDT_directed_dimension1_s* second = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_directed_dimension1(f, &second));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, second->dimension_kind);
    EXPECT_NEAR(expected - 1, second->size->feature_size, 1e-6);
    EXPECT_NEAR(-0.3, second->size->second_value, 1e-12);
    ASSERT_EQ(1, second->surface->num_faces);
    EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_SIZE_TOLERANCE_RECORD, second->size));
    ZY_free(second->size);
    EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_SURFACE_RECORD, second->surface));
    ZY_free(second->surface);
    ZY_free(second);

    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_tolerance_feature(t)) again = t;
    f = again;
    EXPECT_NEAR(expected - 1, distance(), 1e-6);
}

// Refused directed dimensions: to the feature's own face, to what is no
// face; the feature keeps the one it had.
TEST_F(GdtSizeTest, RefusedDirectedDimensionsChangeNothing) {
    zy_tag_t f = hole_feature();
    struct Case {
        zy_tag_t face;
        int code;
    } cases[] = {{hole_, 1830050}, {f, 1830006}};
    for (const Case& c : cases) {
        zy_tag_t face = c.face;
        ZY_GDT_surface_parms_s surface = {1, &face};
        ZY_GDT_directed_dimension_s directed{};
        directed.size = tolerance(0.3, -0.3);
        directed.surface = &surface;
        EXPECT_EQ(c.code, ZY_GDT_set_directed_dimension(f, &directed));
        bool yes = true;
        ASSERT_EQ(0, ZY_GDT_has_directed_dimension(f, &yes));
        EXPECT_FALSE(yes);
    }
    EXPECT_EQ(ZY_ERR_ARG_2, ZY_GDT_set_directed_dimension(f, nullptr));
    ZY_GDT_directed_dimension_s* none = reinterpret_cast<ZY_GDT_directed_dimension_s*>(1);
    ASSERT_EQ(0, ZY_GDT_ask_directed_dimension(f, &none));
    EXPECT_EQ(nullptr, none);
}

// A depth and a directed dimension given are undone, and kept through reopen.
TEST_F(GdtSizeTest, DepthAndDirectedAreUndoneAndKept) {
    zy_tag_t f = hole_feature();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "depth", &mark));
    ZY_GDT_depth_tolerance_parms_s d = depth_tolerance(0.25);
    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    zy_tag_t end = ends_[1];
    ZY_GDT_surface_parms_s surface = {1, &end};
    ZY_GDT_directed_dimension_s directed{};
    directed.size = tolerance(0.3, -0.3);
    directed.surface = &surface;
    ASSERT_EQ(0, ZY_GDT_set_directed_dimension(f, &directed));
    int n = 0;
    ZY_GDT_tolerance_type_t* types = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(f, &n, &types));
    EXPECT_EQ((std::vector<int>{ZY_GDT_SIZE_TYPE, ZY_GDT_DIRECTED_DIMENSION_TYPE, ZY_GDT_DEPTH_TYPE}),
              std::vector<int>(types, types + n));
    ZY_free(types);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    bool yes = true;
    EXPECT_FALSE(has_depth(f));
    ASSERT_EQ(0, ZY_GDT_has_directed_dimension(f, &yes));
    EXPECT_FALSE(yes);

    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    ASSERT_EQ(0, ZY_GDT_set_directed_dimension(f, &directed));
    ASSERT_NE(NULL_TAG, reopen());
    zy_tag_t again = NULL_TAG;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_tolerance_feature(t)) again = t;
    DepthRead r = read_depth(again);
    ASSERT_TRUE(r.present);
    EXPECT_NEAR(0.25, r.first, 1e-12);
    EXPECT_NEAR(20, r.depth, 1e-9);
    ASSERT_EQ(0, ZY_GDT_has_directed_dimension(again, &yes));
    EXPECT_TRUE(yes);
}

namespace {

struct ThreadRow {
    int grade1;
    const char* position1;
    int grade2;
    const char* position2;
    int class_of_fit;
    int code;
};

// The thread tolerance of a row set on the feature: its code; read back
// when taken.
void check_thread(zy_tag_t feature, const ThreadRow& r) {
    ZY_GDT_thread_data_s data{r.grade1, const_cast<char*>(r.position1), r.grade2, const_cast<char*>(r.position2),
                              r.class_of_fit};
    ZY_GDT_thread_tolerance_parms_s thread{&data, nullptr};
    EXPECT_EQ(r.code, ZY_GDT_set_thread_tolerance_parms(feature, &thread));
    ZY_GDT_thread_tolerance_parms_s* back = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_thread_tolerance_parms(feature, &back));
    if (r.code != 0) return;
    ASSERT_NE(nullptr, back);
    if (r.class_of_fit) {
        EXPECT_EQ(r.class_of_fit, back->thread->unit1_number);
    } else {
        EXPECT_EQ(r.grade1, back->thread->unit0_number1);
        EXPECT_STREQ(r.position1, back->thread->unit0_text1);
        EXPECT_STREQ(r.position2, back->thread->unit0_text2);
    }
    EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_THREAD_TOLERANCE_RECORD, back));
    ZY_free(back);
}

}  // namespace

// A metric thread takes grades 3 to 9 with positions e f g h G H; each row
// is set on a fresh thread feature (a refusal leaves it without).
TEST_F(GdtSizeTest, MetricThreadsTakeGradesAndPositions) {
    const ThreadRow rows[] = {
        {6, "g", 6, "g", 0, 0},        {6, "H", 7, "H", 0, 0},       {6, "x", 6, "g", 0, 1830072},
        {2, "g", 6, "g", 0, 1830072},  {10, "g", 6, "g", 0, 1830072}, {6, "g", 6, nullptr, 0, 1830072},
        {6, "G", 6, "gg", 0, 1830072}, {0, nullptr, 0, nullptr, 2, 1830072},
    };
    for (const ThreadRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.grade1) + (r.position1 ? r.position1 : "-") + " " + std::to_string(r.code));
        ZY_GDT_feature_parms_s p = parms(TOL_FEAT_thread, &hole_, 1);
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.1, 0);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        check_thread(f, r);
        int n = 0;
        ZY_GDT_tolerance_type_t* types = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(f, &n, &types));
        ASSERT_EQ(1, n);
        EXPECT_EQ(r.code == 0 ? ZY_GDT_THREAD_TYPE : ZY_GDT_SIZE_TYPE, types[0]);
        ZY_free(types);
    }
}

// An inch thread takes a class of fit 1 to 3.
TEST_F(GdtSizeTest, InchThreadsTakeAClassOfFit) {
    zy_tag_t inch = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
    body_ = body_of(block("4", "2", "1"));
    double origin[3] = {2, 1, -0.1}, dir[3] = {0, 0, 1};
    zy_tag_t hole = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, origin, const_cast<char*>("2"),
                                         const_cast<char*>("0.5"), dir, &hole));
    find_faces();
    const ThreadRow rows[] = {{0, nullptr, 0, nullptr, 2, 0}, {0, nullptr, 0, nullptr, 3, 0},
                              {0, nullptr, 0, nullptr, 4, 1830072}, {0, nullptr, 0, nullptr, 0, 1830072},
                              {6, "g", 6, "g", 0, 1830072}};
    for (const ThreadRow& r : rows) {
        SCOPED_TRACE(r.class_of_fit);
        ZY_GDT_feature_parms_s p = parms(TOL_FEAT_thread, &hole_, 1);
        ZY_GDT_size_tolerance_parms_s s = tolerance(0.01, 0);
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        check_thread(f, r);
    }
}

// Only a thread takes a thread tolerance; removing it takes the depth too,
// and removing from a thread without one changes nothing.
TEST_F(GdtSizeTest, ThreadToleranceOnlyOnThreadsAndItsRemoval) {
    zy_tag_t hole = hole_feature();
    check_thread(hole, {6, "g", 6, "g", 0, 1830073});
    EXPECT_EQ(1830073, ZY_GDT_set_thread_tolerance_parms(hole, nullptr));
    EXPECT_EQ(1830002, ZY_GDT_set_thread_tolerance_parms(hole_, nullptr));

    zy_tag_t f = framed_feature(TOL_FEAT_thread);
    ASSERT_NE(NULL_TAG, f);
    EXPECT_EQ(0, ZY_GDT_set_thread_tolerance_parms(f, nullptr));  // none: nothing changes
    EXPECT_FALSE(has(f));
    check_thread(f, {6, "g", 6, "g", 0, 0});
    EXPECT_TRUE(has(f));
    ZY_GDT_depth_tolerance_parms_s d = depth_tolerance(0.5);
    ASSERT_EQ(0, ZY_GDT_set_depth_tolerance_parms(f, &d));
    ASSERT_EQ(0, ZY_GDT_set_thread_tolerance_parms(f, nullptr));
    EXPECT_FALSE(has(f));
    EXPECT_FALSE(has_depth(f));
    ZY_GDT_thread_tolerance_parms_s* back = reinterpret_cast<ZY_GDT_thread_tolerance_parms_s*>(1);
    ASSERT_EQ(0, ZY_GDT_ask_thread_tolerance_parms(f, &back));
    EXPECT_EQ(nullptr, back);
}

}  // namespace zyt_gdt_size_test
