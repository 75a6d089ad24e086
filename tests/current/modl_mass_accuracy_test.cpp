// Mass properties to the accuracy asked: solids and sheets whose volumes
// and areas are known, among them free-form sheets, a prism on a closed
// spline and the common of two placements of an imported free-form solid
// (faces trimmed by intersection curves, where the engine's fixed rule is
// 10 % off), each within the relative error the accuracy allows (the
// default the best), with an error bound that covers what it is off; and
// a request beyond what can be reached refused.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "part_fixture.h"
#include "test_paths.h"
#include "zy_assem.h"
#include "zy_clear.h"
#include "zy_curve.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_modl_boolean.h"
#include "zy_modl_bsurf.h"
#include "zy_modl_list.h"
#include "zy_modl_secsrf.h"
#include "zy_modl_sweep.h"
#include "zy_part.h"

namespace zyt_modl_mass_accuracy_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The common of the two placements below of bug26563_BodyShape: the
// engine's adaptive rule at 1e-6 and 1e-9 and a fine triangulation agree.
constexpr double kCommon = 27203.33;

// Where the two occurrences sit: rows of the rotation, each with its move.
constexpr double kPlacement[2][12] = {
    {0.58250264003459806, -0.25526827245536005, 0.77170511429585564, 25424.752150002438, 0.64969857654697227,
     0.71674262115507514, -0.25332148478285516, 43421.929796173295, -0.48844900858284224, 0.64893614793553334,
     0.58335190230000111, -113260.90364659551},
    {0.687997458521307, -0.68411443413890383, -0.24217129902412041, 120451.58151353967, 0.70343819873165492,
     0.71069655701243029, -0.0092252054634220787, 33432.853356206426, 0.1784214046390942, -0.16400562445686095,
     0.97018965028139093, -33778.664368562029}};

struct Asked {
    int kind;
    double value;
    double allowed;  // the relative error the call allows
};
const std::vector<Asked> kAccuracies = {{1, 0.99, 1e-2}, {1, 0.999999, 1e-6}, {2, 1e-6, 1e-6}, {1, 1.0, 1e-9}};
// The same and more, with the default (a value 0) beside them.
const std::vector<Asked> kFreeFormAccuracies = {{1, 0.999, 1e-3}, {1, 0.99999, 1e-5}, {2, 1e-3, 1e-3},
                                                {2, 1e-6, 1e-6},  {1, 1.0, 1e-9},     {1, 0.0, 1e-9}};

class MassAccuracy : public PartDirTest {
protected:
    // The volume at an accuracy, and the error bound the call gives.
    double volume(zy_tag_t body, const Asked& a, double* bound = nullptr) {
        double props[47] = {}, stats[13] = {}, acc[11] = {a.value};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, a.kind, acc, props, stats));
        if (bound) *bound = stats[2];
        return props[1];
    }
    // The area (type 2) or volume (type 1) at an accuracy, and the error
    // bound the call gives; a null array when `values` is false.
    double measure(zy_tag_t body, int type, const Asked& a, double* bound, bool values = true) {
        double props[47] = {}, stats[13] = {}, acc[11] = {a.value};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, type, 1, 1.0, a.kind, values ? acc : nullptr, props, stats));
        *bound = type == 1 ? stats[2] : stats[3];
        return type == 1 ? props[1] : props[0];
    }
    zy_tag_t new_part(const char* name) {
        zy_tag_t part = NULL_TAG;
        EXPECT_EQ(0, ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, &part));
        return part;
    }
};

TEST_F(MassAccuracy, PlainSolidsAreWithinEveryAccuracy) {
    new_part("plain.prt");
    double corner[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, side[3] = {1, 0, 0}, at[3] = {100, 0, -5};
    char twenty[] = "20", ten[] = "10", twelve[] = "12", six[] = "6";
    char* edges[3] = {twenty, twenty, ten};
    zy_tag_t feature = NULL_TAG, block = NULL_TAG, first = NULL_TAG, second = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &block));
    double centre[3] = {10, 10, -1};
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_SUBTRACT, centre, twelve, six, axis, &feature));
    // Two cylinders of radius 5 crossing at right angles: their common.
    double along[3] = {90, 0, 5};
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, at, twenty, ten, axis, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &first));
    ASSERT_EQ(0, ZY_MODL_create_cyl1(ZY_SIGN_NONE, along, twenty, ten, side, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &second));
    int count = 0;
    zy_tag_t* results = nullptr;
    ASSERT_EQ(0, ZY_MODL_intersect_bodies(first, second, &count, &results));
    ASSERT_EQ(1, count);
    const zy_tag_t lens = results[0];
    ZY_free(results);
    struct Solid {
        const char* name;
        zy_tag_t body;
        double volume;
    };
    const Solid solids[] = {
        {"block with a through hole", block, 20.0 * 20.0 * 10.0 - kPi * 3.0 * 3.0 * 10.0},
        {"common of two crossing cylinders", lens, 16.0 / 3.0 * 125.0},
    };
    for (const Solid& s : solids)
        for (const Asked& a : kAccuracies)
            EXPECT_NEAR(s.volume, volume(s.body, a), a.allowed * s.volume) << s.name << " kind " << a.kind << " at "
                                                                           << a.value;
}

// A closed cubic spline through six points (its seam at the first).
zy_tag_t closed_spline() {
    static const double xy[6][2] = {{10, 0}, {6, 7}, {-3, 9}, {-9, 1}, {-4, -8}, {5, -6}};
    ZY_CURVE_pt_slope_crvatr_t pts[6] = {};
    for (int i = 0; i < 6; ++i) {
        pts[i].point[0] = xy[i][0];
        pts[i].point[1] = xy[i][1];
        pts[i].slope_type = pts[i].crvatr_type = -1;
    }
    zy_tag_t spline = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_create_spline_thru_pts(3, 1, 6, pts, nullptr, 0, &spline));
    return spline;
}

// The area a closed plane curve encloses, by Green's theorem over its
// evaluator (the curve is periodic: the midpoint rule converges fast).
double enclosed_area(zy_tag_t curve) {
    ZY_EVAL_p_t ev = nullptr;
    double lim[2], area = 0;
    EXPECT_EQ(0, ZY_EVAL_initialize(curve, &ev));
    EXPECT_EQ(0, ZY_EVAL_ask_limits(ev, lim));
    const int n = 20000;
    for (int k = 0; k < n; ++k) {
        double p[3], d[3];
        ZY_EVAL_evaluate(ev, 1, lim[0] + (lim[1] - lim[0]) * (k + 0.5) / n, p, d);
        area += 0.5 * (p[0] * d[1] - p[1] * d[0]) * (lim[1] - lim[0]) / n;
    }
    ZY_EVAL_free(ev);
    return std::fabs(area);
}

TEST_F(MassAccuracy, FreeFormBodiesAreWithinEveryAccuracy) {
    new_part("freeform.prt");
    // A flat bicubic sheet on an 8 x 9 rectangle with inner knots at 0.5 (u)
    // and 0.15 (v): its parametrisation is not linear, its area 72.
    double uk[9] = {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, vk[7] = {0, 0, 0, 0.15, 1, 1, 1}, poles[5 * 4 * 4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            double* p = poles + 4 * (j * 5 + i);
            p[0] = 2.0 * i;
            p[1] = 3.0 * j;
            p[2] = 0;
            p[3] = 1;
        }
    ZY_MODL_bsurface_t rec = {5, 4, 4, 3, 0, uk, vk, poles};
    zy_tag_t sheet = NULL_TAG;
    int ns = 0;
    ZY_MODL_state_t* st = nullptr;
    ASSERT_EQ(0, ZY_MODL_create_bsurface(&rec, &sheet, &ns, &st));
    ZY_free(st);
    // A quarter of a cylinder of radius 5 and height 10 as a section
    // surface of circular arcs between two lines: area 25 pi.
    auto line = [](double x0, double y0, double z0, double x1, double y1, double z1) {
        ZY_CURVE_line_t l = {{x0, y0, z0}, {x1, y1, z1}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    };
    std::vector<string_list> strings(3);
    ZY_MODL_secsrf_data_t d;
    ZY_MODL_init_section_surface(&d);
    d.type = 14;
    d.form_option = 0;
    d.sense = 1;
    d.tolerance = 0.001;
    const zy_tag_t guides[3] = {line(5, 0, 0, 5, 0, 10), line(0, 5, 0, 0, 5, 10), line(0, 0, 0, 0, 0, 10)};
    for (int i = 0; i < 3; ++i) {
        ZY_MODL_create_string_list(1, 1, &strings[i]);
        strings[i].sizes[0] = 1;
        strings[i].directions[0] = 1;
        strings[i].objects[0] = guides[i];
    }
    d.curves[0] = &strings[0];
    d.curves[1] = &strings[1];
    d.spine = &strings[2];
    d.radius.law_type = 1;
    d.radius.value = 5;
    zy_tag_t feature = NULL_TAG, quarter = NULL_TAG, prism = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_section_surface(&d, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &quarter));
    for (string_list& s : strings) ZY_MODL_free_string_list(&s);
    // A closed spline extruded by 7: 7 times the area it encloses.
    const zy_tag_t spline = closed_spline();
    zy_list_p_t objects = nullptr, features = nullptr;
    char zero[] = "0", seven[] = "7";
    char* limits[2] = {zero, seven};
    double region[3] = {0, 0, 0}, dir[3] = {0, 0, 1};
    ASSERT_EQ(0, ZY_MODL_create_list(&objects));
    ASSERT_EQ(0, ZY_MODL_put_list_item(objects, spline));
    ASSERT_EQ(0, ZY_MODL_create_extruded(objects, zero, limits, region, dir, ZY_SIGN_NONE, &features));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(features->item, &prism));
    ZY_MODL_delete_list(&objects);
    ZY_MODL_delete_list(&features);
    struct Body {
        const char* name;
        zy_tag_t body;
        int type;
        double exact;
    };
    const Body bodies[] = {{"bicubic sheet", sheet, 2, 72.0},
                           {"quarter cylinder", quarter, 2, 25 * kPi},
                           {"prism on a closed spline", prism, 1, 7 * enclosed_area(spline)}};
    for (const Body& b : bodies)
        for (const Asked& a : kFreeFormAccuracies) {
            double bound = -1;
            const double v = measure(b.body, b.type, a, &bound);
            EXPECT_NEAR(b.exact, v, a.allowed * b.exact) << b.name << " kind " << a.kind << " at " << a.value;
            EXPECT_GE(bound + 1e-12 * b.exact, std::fabs(v - b.exact)) << b.name << " at " << a.value;
            EXPECT_LE(bound, a.allowed * std::fabs(v)) << b.name << " at " << a.value;
        }
    // No accuracy array at all: the best, as a = 1.
    for (const Body& b : bodies) {
        double bound = -1;
        EXPECT_NEAR(b.exact, measure(b.body, b.type, {1, 0, 0}, &bound, false), 1e-9 * b.exact) << b.name;
    }
    // More than doubles can give: refused with its code, nothing written.
    double props[47], stats[13], acc[11] = {1e-16};
    props[1] = -1;
    EXPECT_EQ(820085, ZY_MODL_ask_mass_props_3d(&prism, 1, 1, 1, 1.0, 2, acc, props, stats));
    EXPECT_EQ(-1, props[1]);
    char text[133] = "";
    EXPECT_EQ(0, ZY_get_fail_message(820085, text));
    EXPECT_STREQ("The mass properties could not be computed", text);
}

TEST_F(MassAccuracy, TheCommonOfTwoImportedSolidsIsWithinTheAccuracyAsked) {
    // The solid into a part of its own, as a body that can be placed.
    new_part("scratch.prt");
    const std::string brep = std::string(ZY_TEST_DATA_DIR) + "/bug26563_BodyShape.brep";
    const std::string exported = path("shape_export.prt");
    int count = 0;
    zy_tag_t* bodies = nullptr;
    ASSERT_EQ(0, ZY_PART_import_xt_hidden(brep.c_str(), &count, &bodies));
    ZY_PART_export_options_s options = {0, 1, 0};
    ASSERT_EQ(0, ZY_PART_export_with_options(exported.c_str(), 1, bodies, &options));
    ZY_free(bodies);
    ASSERT_EQ(0, ZY_PART_close_all());
    new_part("shape.prt");
    ZY_PART_import_modes_s modes;
    std::memset(&modes, 0, sizeof modes);
    const double identity[6] = {1, 0, 0, 0, 1, 0}, zero[3] = {0, 0, 0};
    zy_tag_t group = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_import(exported.c_str(), &modes, identity, zero, 1.0, &group));
    ASSERT_EQ(0, ZY_PART_save());
    // Two occurrences that overlap, and a clearance run that saves their common.
    const zy_tag_t assy = new_part("overlap.prt");
    for (int i = 0; i < 2; ++i) {
        const double* t = kPlacement[i];
        double origin[3] = {t[3], t[7], t[11]}, csys[6] = {t[0], t[4], t[8], t[1], t[5], t[9]};
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s status{};
        ASSERT_EQ(0, ZY_ASSEM_add_part_to_assembly(assy, path("shape.prt").c_str(), "", i ? "SECOND" : "FIRST", origin,
                                                   csys, 1, &inst, &status));
        ZY_PART_free_load_status(&status);
    }
    zy_tag_t dataset = NULL_TAG, a = NULL_TAG, b = NULL_TAG;
    ZY_NEWCLEAR_preferences_t prefs;
    ASSERT_EQ(0, ZY_NEWCLEAR_create_dataset(assy, "Check", &dataset));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_preferences(dataset, &prefs));
    prefs.save_interference = 1;
    prefs.layer = 200;
    ASSERT_EQ(0, ZY_NEWCLEAR_set_preferences(dataset, prefs));
    ASSERT_EQ(0, ZY_NEWCLEAR_do_clearance_analysis(dataset));
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_next_interf(dataset, &a, &b));
    ZY_NEWCLEAR_interf_data_t data;
    std::memset(&data, 0, sizeof data);
    ASSERT_EQ(0, ZY_NEWCLEAR_ask_interf_data(dataset, a, b, &data));
    ASSERT_EQ(1, data.count);
    const zy_tag_t common = data.objects[0];
    ZY_free(data.objects);
    for (const Asked& asked : kAccuracies) {
        double bound = -1;
        const double v = volume(common, asked, &bound);
        // Within the accuracy (the reference itself is good to 1e-6), and
        // the error bound the call gives covers what it is off.
        EXPECT_NEAR(kCommon, v, std::max(asked.allowed, 2e-6) * kCommon) << "kind " << asked.kind << " at "
                                                                          << asked.value;
        EXPECT_GE(bound + 1e-6 * kCommon, std::fabs(v - kCommon)) << asked.value;
    }
    // The default (no accuracy array) is the best, as a = 1.
    double bound = -1;
    EXPECT_NEAR(kCommon, measure(common, 1, {1, 0, 0}, &bound, false), 2e-6 * kCommon);
}

TEST_F(MassAccuracy, AccuracyOutOfRangeIsRefused) {
    new_part("refused.prt");
    double corner[3] = {0, 0, 0};
    char ten[] = "10";
    char* edges[3] = {ten, ten, ten};
    zy_tag_t feature = NULL_TAG, body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature));
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(feature, &body));
    const struct {
        int kind;
        double value;
    } bad[] = {{1, -0.5}, {1, 1.5}, {1, NAN}, {2, 1.0}, {2, -1e-3}, {2, NAN}};
    for (const auto& c : bad) {
        double props[47], stats[13], acc[11] = {c.value};
        EXPECT_EQ(1105014, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, c.kind, acc, props, stats))
            << c.kind << " " << c.value;
    }
    // 0, or no values at all, is the fixed rule.
    double props[47], stats[13], acc[11] = {0};
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, acc, props, stats));
    EXPECT_NEAR(1000.0, props[1], 1e-9);
    EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 2, nullptr, props, stats));
    EXPECT_NEAR(1000.0, props[1], 1e-9);
}

}  // namespace

}  // namespace zyt_modl_mass_accuracy_test
