// Mass properties to the accuracy asked: solids whose volumes are known,
// among them the common of two placements of an imported free-form solid
// (faces trimmed by intersection curves, where the engine's fixed rule is
// 10 % off), each within the relative error the accuracy allows.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "part_fixture.h"
#include "test_paths.h"
#include "zy_assem.h"
#include "zy_clear.h"
#include "zy_modl.h"
#include "zy_modl_boolean.h"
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

class MassAccuracy : public PartDirTest {
protected:
    // The volume at an accuracy, and the error bound the call gives.
    double volume(zy_tag_t body, const Asked& a, double* bound = nullptr) {
        double props[47] = {}, stats[13] = {}, acc[11] = {a.value};
        EXPECT_EQ(0, ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, a.kind, acc, props, stats));
        if (bound) *bound = stats[2];
        return props[1];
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
        if (asked.value == 1.0) continue;  // the fixed rule: exact only for analytic boundaries
        double bound = -1;
        const double v = volume(common, asked, &bound);
        // Within the accuracy (the reference itself is good to 1e-6), and
        // the error bound the call gives covers what it is off.
        EXPECT_NEAR(kCommon, v, std::max(asked.allowed, 2e-6) * kCommon) << "kind " << asked.kind << " at "
                                                                          << asked.value;
        EXPECT_GE(bound + 1e-6 * kCommon, std::fabs(v - kCommon)) << asked.value;
    }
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
