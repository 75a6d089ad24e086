// Foreign surfaces: a plane and a paraboloid whose points the test's own
// routines give, made sheets within the modelling tolerance, the record
// read back (also after save and open), routines that refuse, fail or
// throw, null routines, and routines of a library that was released.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_forgeo.h"
#include "zy_library.h"
#include "zy_modl.h"
#include "zy_modl_sweep.h"
#include "zy_modl_topo.h"

namespace zyt_forgeo_test {

namespace {

// The surface the record names: "plane" z = 0, "paraboloid" z = reals[0]
// (x² + y²); "refuse" is refused; "throw" throws while evaluated; "nan"
// gives a point not finite.
int32_t setup(char* name, int32_t, int32_t*, int32_t, double*, int32_t n_box, double*) {
    return std::strcmp(name, "refuse") == 0 || n_box != 4 ? 1 : 0;
}
void range(int32_t*, double*, double*, double*, int32_t* status) { *status = 0; }
const char* current = "";
int32_t evaluate(int32_t*, double* reals, double*, double u, double v, int32_t, int32_t, int32_t n, double* point) {
    if (n != 3) return 1;
    if (std::strcmp(current, "throw") == 0) throw std::runtime_error("evaluator");
    point[0] = u;
    point[1] = v;
    point[2] = std::strcmp(current, "paraboloid") == 0 ? reals[0] * (u * u + v * v) : 0;
    if (std::strcmp(current, "nan") == 0) point[2] = NAN;
    return 0;
}

ZY_FORGEO_forsurf_s record(const char* name, double lo, double hi) {
    ZY_FORGEO_forsurf_s r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.name, name, ZY_FORGEO_NAME_SIZE);
    r.n_ints = 1;
    r.ints[0] = 7;
    r.n_reals = 1;
    r.reals[0] = 0.5;
    r.box[0] = r.box[2] = lo;
    r.box[1] = r.box[3] = hi;
    current = name;
    return r;
}

class Forgeo : public NewPartTest {
protected:
    double area(zy_tag_t sheet) {
        double props[47] = {}, stats[13] = {}, acc[11] = {0.99};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&sheet, 1, 2, 1, 1.0, 1, acc, props, stats));
        return props[0];
    }
    double distance(zy_tag_t sheet, double x, double y, double z) {
        const double at[3] = {x, y, z};
        zy_tag_t point = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(at, &point));
        double g[3] = {}, d = -1, p1[3], p2[3];
        EXPECT_EQ(0, ZY_MODL_ask_minimum_dist(point, sheet, 0, g, 0, g, &d, p1, p2));
        return d;
    }
};

}  // namespace

TEST_F(Forgeo, APlaneOnTheUnitSquareMakesASheetOfAreaOne) {
    ASSERT_EQ(0, ZY_FORGEO_register_surface(setup, range, evaluate));
    ZY_FORGEO_forsurf_s r = record("plane", 0, 1);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_BREP_create_sheet(&r, &sheet));
    ASSERT_NE(NULL_TAG, sheet);
    EXPECT_NEAR(1.0, area(sheet), 1e-6);
    ZY_FORGEO_forsurf_s back;
    std::memset(&back, 0xFF, sizeof back);
    ASSERT_EQ(0, ZY_BREP_ask_sheet(sheet, &back));
    EXPECT_STREQ("plane", back.name);
    EXPECT_EQ(7, back.ints[0]);
    EXPECT_EQ(0.5, back.reals[0]);
    EXPECT_EQ(1.0, back.box[3]);
    // Kept with the body across save and open; the routines are not needed.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> bodies = objects_of_type(70, 0);
    ASSERT_EQ(1u, bodies.size());
    std::memset(&back, 0, sizeof back);
    ASSERT_EQ(0, ZY_BREP_ask_sheet(bodies[0], &back));
    EXPECT_STREQ("plane", back.name);
}

TEST_F(Forgeo, AParaboloidsSheetLiesWithinTheToleranceOfItsPoints) {
    ASSERT_EQ(0, ZY_FORGEO_register_surface(setup, range, evaluate));
    ZY_FORGEO_forsurf_s r = record("paraboloid", -1, 1);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_BREP_create_sheet(&r, &sheet));
    ASSERT_NE(NULL_TAG, sheet);
    double tolerance = 0;
    ZY_MODL_ask_distance_tolerance(&tolerance);
    // Points of the routine between the samples.
    for (double u : {-0.93, -0.41, 0.07, 0.66})
        for (double v : {-0.77, 0.13, 0.58, 0.97})
            EXPECT_LE(distance(sheet, u, v, 0.5 * (u * u + v * v)), tolerance) << u << ", " << v;
}

TEST_F(Forgeo, RefusalsAndFailures) {
    ZY_FORGEO_forsurf_s r = record("plane", 0, 1);
    zy_tag_t sheet = 5;
    EXPECT_EQ(1, ZY_BREP_create_sheet(&r, &sheet)) << "no routines registered";
    EXPECT_EQ(NULL_TAG, sheet);
    EXPECT_EQ(1, ZY_FORGEO_register_surface(setup, nullptr, evaluate));
    EXPECT_EQ(1, ZY_FORGEO_register_surface(nullptr, range, evaluate));
    EXPECT_EQ(1, ZY_FORGEO_register_surface(setup, range, nullptr));
    EXPECT_EQ(1, ZY_BREP_create_sheet(&r, &sheet)) << "nothing was registered";
    ASSERT_EQ(0, ZY_FORGEO_register_surface(setup, range, evaluate));
    struct Row {
        const char* what;
        ZY_FORGEO_forsurf_s r;
        int code;
    };
    ZY_FORGEO_forsurf_s empty = record("plane", 1, 1), many = record("plane", 0, 1), nan = record("plane", 0, 1);
    many.n_reals = ZY_FORGEO_MAX_DATA + 1;
    nan.reals[0] = NAN;
    const Row rows[] = {
        {"refused by the routine", record("refuse", 0, 1), 0},
        {"an evaluator that throws", record("throw", 0, 1), 1},
        {"a point not finite", record("nan", 0, 1), 1},
        {"an empty box", empty, 1},
        {"too many reals", many, 1},
        {"a real not finite", nan, 1},
    };
    for (const Row& row : rows) {
        current = row.r.name;
        sheet = 5;
        EXPECT_EQ(row.code, ZY_BREP_create_sheet(&row.r, &sheet)) << row.what;
        EXPECT_EQ(NULL_TAG, sheet) << row.what;
    }
    EXPECT_TRUE(objects_of_type(70).empty()) << "nothing half-made";
    EXPECT_EQ(1, ZY_BREP_create_sheet(nullptr, &sheet));
    EXPECT_EQ(1, ZY_BREP_create_sheet(&r, nullptr));
    // A body not made on a foreign surface: 1, the record untouched.
    double corner[3] = {0, 0, 0};
    char* sizes[3] = {const_cast<char*>("1"), const_cast<char*>("1"), const_cast<char*>("1")};
    zy_tag_t feature = NULL_TAG, block = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block(ZY_SIGN_NONE, NULL_TAG, corner, sizes, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &block));
    ZY_FORGEO_forsurf_s untouched = record("mine", 0, 1);
    EXPECT_EQ(1, ZY_BREP_ask_sheet(block, &untouched));
    EXPECT_STREQ("mine", untouched.name);
    EXPECT_EQ(1, ZY_BREP_ask_sheet(NULL_TAG, &untouched));
    EXPECT_EQ(1, ZY_BREP_ask_sheet(block, nullptr));
}

TEST_F(Forgeo, TheRoutinesOfAReleasedLibraryAreForgottenNotCalled) {
    void (*fn[3])(void) = {};
    const char* names[3] = {"user_library_forsurf_setup", "user_library_forsurf_range", "user_library_forsurf_eval"};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_load_library(ZY_USERLIB, names[i], &fn[i]));
    ASSERT_EQ(0, ZY_FORGEO_register_surface(reinterpret_cast<ZY_FORGEO_setup_fn_t>(fn[0]),
                                            reinterpret_cast<ZY_FORGEO_range_fn_t>(fn[1]),
                                            reinterpret_cast<ZY_FORGEO_eval_fn_t>(fn[2])));
    ZY_FORGEO_forsurf_s r = record("plane", 0, 2);
    zy_tag_t sheet = NULL_TAG;
    ASSERT_EQ(0, ZY_BREP_create_sheet(&r, &sheet));
    EXPECT_NEAR(4.0, area(sheet), 1e-6);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, ZY_unload_library(ZY_USERLIB));
    EXPECT_EQ(1, ZY_BREP_create_sheet(&r, &sheet)) << "refused, the unmapped routines never called";
    EXPECT_EQ(NULL_TAG, sheet);
}

}  // namespace zyt_forgeo_test
