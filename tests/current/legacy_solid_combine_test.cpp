// The numbered routines that make bodies from bodies: plane data, sheets of
// faces, copies, sewn sheets and combinations, called by their level's
// names with every argument by address.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/feat/blend.h"
#include "host/kernel/bodies.h"
#include "host/ki/ki.h"
#include "host/legacy/legacy.h"
#include "host/legacy/solids.h"
#include "host/topo/topo.h"
#include "zy_curve.h"
#include "host/testing.h"
#include "leaf_assembly_fixture.h"
#include "legacy_routines.h"
#include "zy_assem.h"
#include "zy_legacy.h"
#include "zy_legacy_solid.h"
#include "zy_obj.h"
#include "zy_undo.h"
#include "zy_modl_exp.h"

namespace zyt_legacy_solid_combine_test {

constexpr int kNotBody = 875033;
constexpr int kCount = 875045;

double volume_of(zy_tag_t body) { return KN::volume(FEAT_ask_body_shape(body)); }
double area_of(zy_tag_t body) { return KN::surface_area(FEAT_ask_body_shape(body)); }
bool is_sheet(zy_tag_t body) { return FEAT_ask_body_shape(body).Kind() == KN::body_sheet; }

// Bodies of the work part now, and the sum of their volumes.
std::vector<zy_tag_t> bodies_of_work_part() {
    std::vector<zy_tag_t> out;
    zy_tag_t o = NULL_TAG;
    const zy_tag_t part = ZY_ASSEM_ask_work_part();
    while (ZY_OBJ_cycle_objs_in_part(part, 70, &o) == 0 && o != NULL_TAG) {
        int type = 0, subtype = 0;
        if (ZY_OBJ_ask_type_and_subtype(o, &type, &subtype) != 0 || subtype != 0) continue;
        // Tools a boolean consumed stay, without a solid.
        try {
            if (!FEAT_ask_body_shape(o).IsNull()) out.push_back(o);
        } catch (const std::exception&) {
        }
    }
    return out;
}
double work_part_volume() {
    double v = 0;
    for (zy_tag_t b : bodies_of_work_part()) v += volume_of(b);
    return v;
}

// A block through the level's block routine.
zy_tag_t legacy_block(double x, double y, double z, double a, double b, double c) {
    auto zy6500 = ZY_LEGACY_ROUTINE(zy6500);
    const double o[3] = {x, y, z}, s[3] = {a, b, c};
    zy_tag_t body = NULL_TAG;
    zy6500(o, s, nullptr, &body);
    EXPECT_NE(NULL_TAG, body);
    return body;
}

class LegacyCombineTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        HOST_TEST_set_last_solid_status(99);
        marks_before_ = HOST_TEST_undo_mark_names();
    }
    void TearDown() override {
        EXPECT_EQ(0, KI_ask_live_entities());
        EXPECT_EQ(marks_before_, HOST_TEST_undo_mark_names());
        FeaturePartTest::TearDown();
    }
    std::vector<std::string> marks_before_;
};

// --- Plane data ----------------------------------------------------------------------

TEST_F(LegacyCombineTest, PlaneDataIsItsOriginAndUnitNormal) {
    auto zy5375 = ZY_LEGACY_ROUTINE(zy5375);
    ASSERT_NE(nullptr, zy5375);
    const double origin[3] = {1, 2, 3};
    // Rows X, Y, Z: the normal is the Z row.
    const double rows[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    const zy_tag_t plane = ES_create_plane(origin, rows);
    double o[3] = {}, n[3] = {};
    zy5375(&plane, o, n);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(origin[i], o[i]) << i;
        EXPECT_DOUBLE_EQ(rows[6 + i], n[i]) << i;
    }
    // What is no plane leaves the outputs; no address is no call.
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 1, 1);
    double keep[3] = {7, 7, 7}, keep_n[3] = {8, 8, 8};
    zy5375(&body, keep, keep_n);
    zy5375(nullptr, keep, keep_n);
    zy5375(&plane, nullptr, keep_n);
    EXPECT_EQ(7, keep[0]);
    EXPECT_EQ(8, keep_n[2]);
}

// --- Sheets of faces -----------------------------------------------------------------

TEST_F(LegacyCombineTest, FaceToSheetCopiesEachFaceOfABlock) {
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 2, 3);
    double total = 0;
    for (int index = 1; index <= 6; ++index) {
        zy_tag_t sheet = 99;
        HOST_TEST_set_last_solid_status(99);
        zy6509(&body, &index, nullptr, &sheet);
        ASSERT_NE(NULL_TAG, sheet) << index;
        EXPECT_EQ(0, SOLID_ask_last_status());
        EXPECT_TRUE(is_sheet(sheet));
        const double a = area_of(sheet);
        EXPECT_TRUE(std::fabs(a - 2) < 1e-9 || std::fabs(a - 3) < 1e-9 || std::fabs(a - 6) < 1e-9) << a;
        total += a;
    }
    EXPECT_NEAR(22, total, 1e-9);  // the block's surface
    EXPECT_NEAR(6, volume_of(body), 1e-9);
    // A sheet's faces count too: its one face is index 1.
    const auto sheets = bodies_of_work_part();
    zy_tag_t sheet = sheets.back(), again = NULL_TAG;
    const int one = 1;
    zy6509(&sheet, &one, nullptr, &again);
    ASSERT_NE(NULL_TAG, again);
    EXPECT_NEAR(area_of(sheet), area_of(again), 1e-9);
}

TEST_F(LegacyCombineTest, FaceToSheetRefusesWhatItCannotUse) {
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 1, 1);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{0, 0, 0}.data(),
                                           std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    struct Case {
        const char* what;
        zy_tag_t object;
        int index;
        int status;
    } cases[] = {
        {"index past the last face", body, 7, -6},
        {"index 0", body, 0, -6},
        {"a negative index", body, -1, -6},
        {"a plane object", plane, 1, -3},
        {"no object", NULL_TAG, 1, -3},
    };
    const size_t before = bodies_of_work_part().size();
    for (const Case& c : cases) {
        zy_tag_t sheet = 99;
        zy6509(&c.object, &c.index, nullptr, &sheet);
        EXPECT_EQ(NULL_TAG, sheet) << c.what;
        EXPECT_EQ(c.status, SOLID_ask_last_status()) << c.what;
        EXPECT_EQ(before, bodies_of_work_part().size()) << c.what;
        EXPECT_EQ(marks_before_, HOST_TEST_undo_mark_names()) << c.what;
    }
}

TEST_F(LegacyCombineTest, AFailedSheetOrCopyIsRolledBack) {
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    auto zy6511 = ZY_LEGACY_ROUTINE(zy6511);
    const bool earliest = zytest::underscored_names();
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 1, 1);
    const size_t before = bodies_of_work_part().size();
    struct Case {
        const char* service;
        const char* printed;
        bool sheet;
    } cases[] = {{"occ_idcoen", "zy6509 failed error 4242", true}, {"KI_copyen", "zy6511 failed error 4242", false}};
    for (const Case& c : cases) {
        HOST_TEST_capture_log(1);
        HOST_TEST_fail_service(c.service, 4242);
        zy_tag_t made = 99;
        const int one = 1;
        if (c.sheet) zy6509(&body, &one, nullptr, &made);
        else zy6511(&body, &made);
        HOST_TEST_clear_faults();
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(NULL_TAG, made) << c.service;
        EXPECT_EQ(before, bodies_of_work_part().size()) << c.service;
        EXPECT_EQ(marks_before_, HOST_TEST_undo_mark_names()) << c.service;
        // Printed and kept in the last status where the routine has its handler.
        EXPECT_EQ(!earliest, log.find(c.printed) != std::string::npos) << c.service << ": " << log;
        EXPECT_EQ(4242, SOLID_ask_last_status()) << c.service;
    }
}

// --- Copies ------------------------------------------------------------------------------

TEST_F(LegacyCombineTest, CopyIsANewBodyOfEqualVolume) {
    auto zy6511 = ZY_LEGACY_ROUTINE(zy6511);
    const zy_tag_t body = legacy_block(1, 2, 3, 2, 3, 4);
    zy_tag_t copy = NULL_TAG;
    zy6511(&body, &copy);
    ASSERT_NE(NULL_TAG, copy);
    EXPECT_NE(body, copy);
    EXPECT_EQ(0, SOLID_ask_last_status());
    EXPECT_NEAR(24, volume_of(copy), 1e-9);
    EXPECT_EQ(2u, bodies_of_work_part().size());
    // The copy stands on its own: it takes part in a boolean.
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    const zy_tag_t tool = legacy_block(2, 2, 3, 1, 3, 4);
    const int subtract = 2, one = 1, cap = 1;
    int status = -1, count = -1;
    zy_tag_t result = NULL_TAG;
    zy6520(&subtract, &copy, &tool, &one, &cap, &status, &count, &result);
    EXPECT_EQ(0, status);
    EXPECT_NEAR(12, volume_of(result), 1e-9);
    EXPECT_NEAR(24, volume_of(body), 1e-9);  // the original is untouched
    // Not a body: -3, nothing made.
    const zy_tag_t plane = ES_create_plane(std::vector<double>{0, 0, 0}.data(),
                                           std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    copy = 99;
    zy6511(&plane, &copy);
    EXPECT_EQ(NULL_TAG, copy);
    EXPECT_EQ(-3, SOLID_ask_last_status());
}

// --- Sewing sheets -----------------------------------------------------------------------

// A sheet of each face of a 1 x 2 x 3 block (the block stays).
std::vector<zy_tag_t> sheets_of_block() {
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 2, 3);
    std::vector<zy_tag_t> sheets;
    for (int index = 1; index <= 6; ++index) {
        zy_tag_t sheet = NULL_TAG;
        zy6509(&body, &index, nullptr, &sheet);
        sheets.push_back(sheet);
    }
    return sheets;
}

TEST_F(LegacyCombineTest, SheetsOfEveryFaceSewIntoTheSolid) {
    auto zy6506 = ZY_LEGACY_ROUTINE(zy6506);
    std::vector<zy_tag_t> sheets = sheets_of_block();
    // Two sheets that share an edge make one sheet of two faces.
    const auto area = [](zy_tag_t s) { return area_of(s); };
    zy_tag_t joined = NULL_TAG;
    int n = 6;
    // Opposite faces share no edge: the kernel's code, result 0, nothing changed.
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) pairs.push_back({i, j});
    int opposite = -1;
    for (size_t k = 0; k < pairs.size() && opposite < 0; ++k) {
        const double ai = area(sheets[pairs[k].first]), aj = area(sheets[pairs[k].second]);
        if (std::fabs(ai - aj) < 1e-9) opposite = static_cast<int>(k);
    }
    ASSERT_GE(opposite, 0);
    zy_tag_t two[2] = {sheets[pairs[opposite].first], sheets[pairs[opposite].second]};
    const int pair = 2;
    zy6506(two, &pair, nullptr, &joined);
    EXPECT_EQ(NULL_TAG, joined);
    EXPECT_NE(0, SOLID_ask_last_status());
    EXPECT_EQ(7u, bodies_of_work_part().size());
    // All six close the shell: a solid of the block's volume, the sheets gone.
    zy6506(sheets.data(), &n, nullptr, &joined);
    ASSERT_NE(NULL_TAG, joined);
    EXPECT_EQ(0, SOLID_ask_last_status());
    EXPECT_FALSE(is_sheet(joined));
    EXPECT_NEAR(6, volume_of(joined), 1e-6);
    EXPECT_EQ(2u, bodies_of_work_part().size());
}

// The sewing is a feature on the first sheet (its body goes on as the sewn
// body, the other sheets consumed, not deleted): each face keeps the name of
// the sheet face it is (matched by geometry), so the first sheet's face
// keeps its tag; undo gives the sheets back.
TEST_F(LegacyCombineTest, SewingIsAFeatureWhoseFacesAreTheSheetsFaces) {
    auto zy6506 = ZY_LEGACY_ROUTINE(zy6506);
    std::vector<zy_tag_t> sheets = sheets_of_block();
    const zy_tag_t first_face = TOPO_ask_body(sheets[0]).faces.at(0);
    const double first_area = area_of(sheets[0]);
    std::vector<std::string> sheet_names;
    for (zy_tag_t s : sheets) sheet_names.push_back(FEAT_ask_body_names(*OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(s))).faces.at(0));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    zy_tag_t joined = NULL_TAG;
    int n = 6;
    zy6506(sheets.data(), &n, nullptr, &joined);
    ASSERT_EQ(sheets[0], joined);
    EXPECT_NEAR(6, volume_of(joined), 1e-6);
    const std::vector<FEAT_record*> all = FEAT_ask_features(part_);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(FEAT_sew_type, all.back()->type);
    EXPECT_EQ(joined, all.back()->body);
    TOPO_entity e;
    ASSERT_TRUE(TOPO_ask_face(first_face, &e));
    EXPECT_EQ(joined, e.body);
    std::vector<std::string> names = FEAT_ask_body_names(*OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(joined))).faces;
    std::sort(names.begin(), names.end());
    std::sort(sheet_names.begin(), sheet_names.end());
    EXPECT_EQ(sheet_names, names);
    EXPECT_EQ(2u, bodies_of_work_part().size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(7u, bodies_of_work_part().size());
    EXPECT_NEAR(first_area, area_of(sheets[0]), 1e-9);
    EXPECT_EQ(0, ZY_UNDO_delete_mark(mark, nullptr));
}

TEST_F(LegacyCombineTest, SewingRefusesTooFewBodiesAndSolids) {
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    auto zy6506 = ZY_LEGACY_ROUTINE(zy6506);
    const zy_tag_t body = legacy_block(0, 0, 0, 1, 1, 1);
    zy_tag_t sheet = NULL_TAG;
    const int one = 1;
    zy6509(&body, &one, nullptr, &sheet);
    struct Case {
        const char* what;
        std::vector<zy_tag_t> bodies;
        int count;
        int status;
    } cases[] = {
        {"one body", {sheet}, 1, -4},
        {"no bodies", {}, 0, -4},
        {"a solid among the sheets", {sheet, body}, 2, -2},
        {"not a body", {sheet, 12345}, 2, -2},
    };
    for (Case& c : cases) {
        zy_tag_t result = 99;
        zy6506(c.bodies.data(), &c.count, nullptr, &result);
        EXPECT_EQ(NULL_TAG, result) << c.what;
        EXPECT_EQ(c.status, SOLID_ask_last_status()) << c.what;
    }
    EXPECT_EQ(2u, bodies_of_work_part().size());
}

// --- Combinations ------------------------------------------------------------------------

TEST_F(LegacyCombineTest, CombineGivesEveryPieceAndCountsThoseDropped) {
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    const zy_tag_t target = legacy_block(0, 0, 0, 30, 10, 10);
    const zy_tag_t tools[2] = {legacy_block(9, -1, -1, 2, 12, 12), legacy_block(19, -1, -1, 2, 12, 12)};
    const int subtract = 2, two = 2;
    int status = -1, count = -1;
    zy_tag_t results[3] = {99, 99, 99};
    // Capacity 2 of three pieces: the first two, count 3.
    zy6520(&subtract, &target, tools, &two, &two, &status, &count, results);
    EXPECT_EQ(0, status);
    EXPECT_EQ(3, count);
    EXPECT_EQ(target, results[0]);  // the target first
    EXPECT_NE(NULL_TAG, results[1]);
    EXPECT_EQ(99, results[2]);      // past the capacity: untouched
    EXPECT_EQ(0, SOLID_ask_last_status());
    // 900 + 800 + 900 in three bodies.
    const auto all = bodies_of_work_part();
    EXPECT_EQ(3u, all.size());
    EXPECT_NEAR(2600, work_part_volume(), 1e-6);
    for (zy_tag_t b : all) {
        const double v = volume_of(b);
        EXPECT_TRUE(std::fabs(v - 900) < 1e-6 || std::fabs(v - 800) < 1e-6) << v;
    }
}

TEST_F(LegacyCombineTest, CombineOperationsMatchTheKernel) {
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    struct Case {
        int operation;
        double volume;  // of the target after, block 2x2x2 at 0 with one at (1, 0, 0)
        int status;
    } cases[] = {{1, 12, 0}, {2, 4, 0}, {4, 4, 0}, {5, 8, 875143}, {0, 8, 875143}, {3, 8, 875143}};
    for (const Case& c : cases) {
        const zy_tag_t target = legacy_block(0, 0, 0, 2, 2, 2), tool = legacy_block(1, 0, 0, 2, 2, 2);
        const int one = 1;
        int status = -1, count = -1;
        zy_tag_t result = 99;
        zy6520(&c.operation, &target, &tool, &one, &one, &status, &count, &result);
        EXPECT_EQ(c.status, status) << c.operation;
        EXPECT_NEAR(c.volume, volume_of(target), 1e-9) << c.operation;
        EXPECT_EQ(c.status ? NULL_TAG : target, result) << c.operation;
        EXPECT_EQ(c.status ? 0 : 1, count) << c.operation;
    }
}

TEST_F(LegacyCombineTest, CombineRefusesBadArguments) {
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    const zy_tag_t target = legacy_block(0, 0, 0, 2, 2, 2), tool = legacy_block(1, 0, 0, 2, 2, 2);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{0, 0, 0}.data(),
                                           std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    struct Case {
        const char* what;
        zy_tag_t target, tool;
        int tools, capacity, status;
    } cases[] = {
        {"a target that is no body", plane, tool, 1, 1, kNotBody},
        {"a tool that is no body", target, plane, 1, 1, kNotBody},
        {"no tools", target, tool, 0, 1, kCount},
        {"capacity 0", target, tool, 1, 0, kCount},
        {"a negative count", target, tool, -1, 1, kCount},
        {"the target its own tool", target, target, 1, 1, FEAT_ERR_bad_input},
    };
    for (const Case& c : cases) {
        const int subtract = 2;
        int status = -1, count = -1;
        zy_tag_t results[1] = {99};
        zy6520(&subtract, &c.target, &c.tool, &c.tools, &c.capacity, &status, &count, results);
        EXPECT_EQ(c.status, status) << c.what;
        EXPECT_EQ(0, count) << c.what;
        if (c.capacity > 0) {
            EXPECT_EQ(NULL_TAG, results[0]) << c.what;
        }
        EXPECT_NEAR(8, volume_of(target), 1e-9) << c.what;
        EXPECT_EQ(0, SOLID_ask_last_status()) << c.what;
    }
    EXPECT_EQ(2u, bodies_of_work_part().size());
}

// --- Bodies of other parts --------------------------------------------------------------

class LegacyCombineAssemblyTest : public LeafAssemblyTest {
protected:
    void TearDown() override {
        EXPECT_EQ(0, KI_ask_live_entities());
        LeafAssemblyTest::TearDown();
    }
};

TEST_F(LegacyCombineAssemblyTest, ToolsOfAnotherPartAreCopiedOnlyToSubtract) {
    auto zy6520 = ZY_LEGACY_ROUTINE(zy6520);
    // occ_[1] sits at x = 15 to 25.
    const size_t before = bodies_of_work_part().size();
    const zy_tag_t target = legacy_block(0, 0, 0, 30, 10, 10);
    const int one = 1, unite = 1, subtract = 2;
    int status = -1, count = -1;
    zy_tag_t result = 99;
    zy6520(&unite, &target, &occ_[1], &one, &one, &status, &count, &result);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, count);
    EXPECT_EQ(NULL_TAG, result);
    EXPECT_NEAR(3000, volume_of(target), 1e-9);
    EXPECT_EQ(before + 1, bodies_of_work_part().size());
    // The leaf's body itself is of another part too.
    zy6520(&unite, &target, &leaf_body_, &one, &one, &status, &count, &result);
    EXPECT_EQ(0, status);
    EXPECT_EQ(0, count);
    // The copy cuts the plate in two: 0 to 15 and 25 to 30.
    const int two = 2;
    zy_tag_t pieces[2] = {};
    zy6520(&subtract, &target, &occ_[1], &one, &two, &status, &count, pieces);
    EXPECT_EQ(0, status);
    EXPECT_EQ(2, count);
    EXPECT_EQ(target, pieces[0]);
    EXPECT_NEAR(1500, volume_of(target), 1e-9);
    ASSERT_NE(NULL_TAG, pieces[1]);
    EXPECT_NEAR(500, volume_of(pieces[1]), 1e-9);
    EXPECT_NEAR(1000, volume_of(leaf_body_), 1e-9);
    // A target of another part.
    zy6520(&subtract, &occ_[0], &target, &one, &one, &status, &count, &result);
    EXPECT_EQ(kNotBody, status);
}

TEST_F(LegacyCombineAssemblyTest, CopiesAndSheetsOfOtherParts) {
    auto zy6511 = ZY_LEGACY_ROUTINE(zy6511);
    auto zy6509 = ZY_LEGACY_ROUTINE(zy6509);
    auto zy6506 = ZY_LEGACY_ROUTINE(zy6506);
    const bool earliest = zytest::underscored_names();
    const size_t before = bodies_of_work_part().size();
    for (zy_tag_t body : {leaf_body_, occ_[0]}) {
        HOST_TEST_capture_log(1);
        zy_tag_t copy = 99;
        zy6511(&body, &copy);
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(NULL_TAG, copy);
        EXPECT_EQ(0, SOLID_ask_last_status());
        EXPECT_EQ(!earliest, log.find("Solid must be in work part") != std::string::npos) << log;
    }
    EXPECT_EQ(before, bodies_of_work_part().size());
    // A sheet of a face of an occurrence: the prototype's face.
    zy_tag_t sheet = NULL_TAG;
    const int one = 1, two = 2;
    zy6509(&occ_[1], &one, nullptr, &sheet);
    ASSERT_NE(NULL_TAG, sheet);
    EXPECT_NEAR(100, area_of(sheet), 1e-9);
    // Sewing with an occurrence among the sheets: nothing done, status 0.
    zy_tag_t pair[2] = {sheet, occ_[0]}, joined = 99;
    zy6506(pair, &two, nullptr, &joined);
    EXPECT_EQ(NULL_TAG, joined);
    EXPECT_EQ(0, SOLID_ask_last_status());
}


// --- Blends of edges picked by points ----------------------------------------------------

zy_tag_t point_at(double x, double y, double z) {
    const double p[3] = {x, y, z};
    zy_tag_t t = NULL_TAG;
    EXPECT_EQ(0, ZY_CURVE_create_point(p, &t));
    return t;
}

TEST_F(LegacyCombineTest, BlendRoundsTheEdgesThePointsPick) {
    auto zy6526 = ZY_LEGACY_ROUTINE(zy6526);
    const bool earliest = zytest::underscored_names();
    const double r = 1, L = 10, kPi = 3.14159265358979323846;
    const double per_edge = (1 - kPi / 4) * r * r * L;
    const int option = 0, none = 0, one = 1, two = 2;
    // One edge by a point on it: exactly (1 - pi/4) r^2 L less.
    {
        const zy_tag_t body = legacy_block(0, 0, 0, L, L, L);
        const zy_tag_t at = point_at(5, 0, 0);
        int status = -1;
        HOST_TEST_capture_log(1);
        zy6526(&body, &option, &r, nullptr, &none, &at, &one, &status);
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(0, status);
        EXPECT_NEAR(L * L * L - per_edge, volume_of(body), 1e-6);
        EXPECT_EQ(!earliest, log.find("edges from edges") != std::string::npos) << log;
    }
    // The four edges of the face at a point; two points on that face list
    // them once: the same volume.
    double four = 0;
    for (int points : {1, 2}) {
        const zy_tag_t body = legacy_block(20, 0, 0, L, L, L);
        const zy_tag_t at[2] = {point_at(25, 5, L), point_at(22, 3, L)};
        int status = -1;
        zy6526(&body, &option, &r, at, points == 1 ? &one : &two, nullptr, &none, &status);
        EXPECT_EQ(0, status) << points;
        const double v = volume_of(body);
        if (points == 1) four = v;
        EXPECT_NEAR(four, v, 1e-9) << points;
        // Less than four separate edges take (the corners are shared), more than three.
        EXPECT_LT(v, L * L * L - 3 * per_edge) << points;
        EXPECT_GT(v, L * L * L - 4 * per_edge - 1e-6) << points;
    }
    // No points: every edge, and the log says so.
    {
        const zy_tag_t body = legacy_block(40, 0, 0, L, L, L);
        int status = -1;
        HOST_TEST_capture_log(1);
        zy6526(&body, &option, &r, nullptr, &none, nullptr, &none, &status);
        const std::string log = HOST_TEST_take_log();
        HOST_TEST_capture_log(0);
        EXPECT_EQ(0, status);
        EXPECT_LT(volume_of(body), four - 7 * per_edge);
        EXPECT_EQ(!earliest, log.find("no edges specified") != std::string::npos) << log;
    }
}

TEST_F(LegacyCombineTest, BlendRefusesBadCountsObjectsAndPoints) {
    auto zy6526 = ZY_LEGACY_ROUTINE(zy6526);
    const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
    const zy_tag_t far_away = point_at(50, 50, 50), plane = ES_create_plane(std::vector<double>{0, 0, 0}.data(),
                                                                              std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    const int option = 0;
    const double r = 1, too_big = 20;
    struct Case {
        const char* what;
        zy_tag_t body, point;
        int faces, edges;
        double radius;
        int status;
    } cases[] = {
        {"a negative face count, before the body", 12345, far_away, -1, 0, r, kCount},
        {"a negative edge count", body, far_away, 0, -1, r, kCount},
        {"not a body", plane, far_away, 0, 0, r, kNotBody},
        {"a face point that is no point", body, plane, 1, 0, r, kNotBody},
        {"an edge point that is no point", body, body, 0, 1, r, kNotBody},
        {"a point that hits nothing", body, far_away, 1, 0, r, BLEND_ERR_edges},
        {"a radius the block cannot take", body, far_away, 0, 0, too_big, BLEND_ERR_build},
    };
    for (const Case& c : cases) {
        int status = -1;
        zy6526(&c.body, &option, &c.radius, &c.point, &c.faces, &c.point, &c.edges, &status);
        EXPECT_EQ(c.status, status) << c.what;
        EXPECT_NEAR(1000, volume_of(body), 1e-9) << c.what;
    }
}


// --- Splits ------------------------------------------------------------------------------

// The face of `body` at a point.
zy_tag_t face_at(zy_tag_t body, double x, double y, double z) {
    int kernel = 0, face = 0;
    es7010(&body, &kernel);
    const double p[3] = {x, y, z};
    apx003(&kernel, p, &face);
    return TOPO_ask_object_of_kernel_tag(face);
}

TEST_F(LegacyCombineTest, SplitByAPlaneAFaceOrABodyKeepsTheVolume) {
    auto zy6523 = ZY_LEGACY_ROUTINE(zy6523);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{4, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const zy_tag_t wide = legacy_block(3, -5, -5, 20, 20, 20);
    const zy_tag_t wide_face = face_at(wide, 3, 5, 5);
    ASSERT_NE(NULL_TAG, wide_face);
    const zy_tag_t tool = legacy_block(5, -1, -1, 10, 12, 12);
    struct Case {
        const char* what;
        zy_tag_t cutter;
        double first, second;  // the pieces' volumes, either order
    } cases[] = {{"a plane object", plane, 400, 600}, {"a face", wide_face, 300, 700}, {"a body", tool, 500, 500}};
    for (const Case& c : cases) {
        const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
        const int one = 1, cap = 3;
        int status = -1, count = -1;
        zy_tag_t pieces[3] = {99, 99, 99};
        zy6523(&body, &one, &c.cutter, &cap, &status, &count, pieces);
        EXPECT_EQ(0, status) << c.what;
        ASSERT_EQ(2, count) << c.what;
        EXPECT_EQ(NULL_TAG, pieces[2]) << c.what;
        const double a = volume_of(pieces[0]), b = volume_of(pieces[1]);
        EXPECT_NEAR(1000, a + b, 1e-6) << c.what;
        EXPECT_NEAR(std::min(c.first, c.second), std::min(a, b), 1e-6) << c.what;
        EXPECT_EQ(0, SOLID_ask_last_status()) << c.what;
    }
    // The cutters stay as they were.
    EXPECT_NEAR(8000, volume_of(wide), 1e-6);
    EXPECT_NEAR(1440, volume_of(tool), 1e-6);
}

TEST_F(LegacyCombineTest, SplitRefusesBadCuttersAndCounts) {
    auto zy6523 = ZY_LEGACY_ROUTINE(zy6523);
    const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
    const zy_tag_t point = point_at(1, 1, 1);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{4, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    struct Case {
        const char* what;
        zy_tag_t body, cutter;
        int count, capacity, status;
    } cases[] = {
        {"a point as cutter", body, point, 1, 1, 875235},
        {"no bodies", body, plane, 0, 1, kCount},
        {"capacity 0", body, plane, 1, 0, kCount},
        {"a plane among the bodies", plane, plane, 1, 1, kNotBody},
    };
    for (const Case& c : cases) {
        int status = -1, count = -1;
        zy_tag_t pieces[1] = {99};
        zy6523(&c.body, &c.count, &c.cutter, &c.capacity, &status, &count, pieces);
        EXPECT_EQ(c.status, status) << c.what;
        EXPECT_EQ(0, count) << c.what;
        EXPECT_NEAR(1000, volume_of(body), 1e-9) << c.what;
    }
}

TEST_F(LegacyCombineAssemblyTest, BlendRefusesBodiesOfOtherParts) {
    auto zy6526 = ZY_LEGACY_ROUTINE(zy6526);
    const bool earliest = zytest::underscored_names();
    const int option = 0, none = 0;
    const double r = 1;
    for (zy_tag_t body : {occ_[0], leaf_body_}) {
        int status = -1;
        zy6526(&body, &option, &r, nullptr, &none, nullptr, &none, &status);
        // The earliest level has no work-part rule: the blend itself refuses.
        if (earliest) EXPECT_NE(0, status);
        else EXPECT_EQ(660018, status);
        EXPECT_NEAR(1000, volume_of(leaf_body_), 1e-9);
    }
}

TEST_F(LegacyCombineAssemblyTest, SplitRefusesOccurrencesButAtTheEarliestLevel) {
    auto zy6523 = ZY_LEGACY_ROUTINE(zy6523);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{20, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const int one = 1;
    int status = -1, count = -1;
    zy_tag_t piece = 99;
    zy6523(&occ_[1], &one, &plane, &one, &status, &count, &piece);
    if (zytest::underscored_names()) EXPECT_NE(660018, status);
    else EXPECT_EQ(660018, status);
    EXPECT_NE(0, status);
    EXPECT_NEAR(1000, volume_of(leaf_body_), 1e-9);
}

// --- Sections ------------------------------------------------------------------------------

// The lines among `curves` and the sum of their lengths; `x` (when not NAN)
// the plane every end must lie on.
int zy6524_lines(const zy_tag_t* curves, int n, double x, double* total) {
    int lines = 0;
    *total = 0;
    for (int j = 0; j < n; ++j) {
        ZY_CURVE_line_t l{};
        if (ZY_CURVE_ask_line_data(curves[j], &l) != 0) continue;
        ++lines;
        double d2 = 0;
        for (int k = 0; k < 3; ++k) d2 += (l.end_point[k] - l.start_point[k]) * (l.end_point[k] - l.start_point[k]);
        *total += std::sqrt(d2);
        if (!std::isnan(x)) {
            EXPECT_NEAR(x, l.start_point[0], 1e-9);
            EXPECT_NEAR(x, l.end_point[0], 1e-9);
        }
    }
    return lines;
}

TEST_F(LegacyCombineTest, SectionGivesTheLinesOfTheCut) {
    auto zy6524 = ZY_LEGACY_ROUTINE(zy6524);
    auto zy6502 = ZY_LEGACY_ROUTINE(zy6502);
    const std::vector<double> across_x{0, 1, 0, 0, 0, 1, 1, 0, 0};
    const zy_tag_t middle = ES_create_plane(std::vector<double>{5, 0, 0}.data(), across_x.data());
    const zy_tag_t beside = ES_create_plane(std::vector<double>{50, 0, 0}.data(), across_x.data());
    // A planar face at y = 3 of a wider block.
    const zy_tag_t wide = legacy_block(-5, 3, -5, 20, 20, 20);
    const zy_tag_t wide_face = face_at(wide, 5, 3, 5);
    struct Case {
        const char* what;
        zy_tag_t cutter;
        int capacity;
        int status, count, stored_lines;
        double stored_length;
    } cases[] = {
        {"a plane object through the middle", middle, 4, 0, 4, 4, 40},
        {"capacity 2: the first two of four", middle, 2, 0, 4, 2, 20},
        {"a planar face", wide_face, 4, 0, 4, 4, 40},
        {"a plane that misses", beside, 4, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
        const int one = 1;
        int status = -1, count = -1;
        zy_tag_t curves[4] = {99, 99, 99, 99};
        zy6524(&body, &one, &c.cutter, &c.capacity, &status, &count, curves);
        EXPECT_EQ(c.status, status) << c.what;
        EXPECT_EQ(c.count, count) << c.what;
        double total = 0;
        EXPECT_EQ(c.stored_lines, zy6524_lines(curves, std::min(count, c.capacity), c.cutter == middle ? 5 : NAN, &total))
            << c.what;
        EXPECT_NEAR(c.stored_length, total, 1e-9) << c.what;
        for (int j = std::max(0, std::min(count, c.capacity)); j < c.capacity; ++j) EXPECT_EQ(NULL_TAG, curves[j]) << c.what;
        EXPECT_NEAR(1000, volume_of(body), 1e-9) << c.what;
    }
    // A cylindrical face, a curve and a point cut nothing: 875235.
    const double o[3] = {0, 0, -5}, up[3] = {0, 0, 1}, height = 20, diameter = 4;
    zy_tag_t cylinder = NULL_TAG;
    zy6502(o, &height, &diameter, up, &cylinder);
    const zy_tag_t round = face_at(cylinder, 2, 0, 0);
    ASSERT_NE(NULL_TAG, round);
    const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
    const int one = 1;
    int status = -1, count = -1;
    zy_tag_t curve = 99;
    zy6524(&body, &one, &round, &one, &status, &count, &curve);
    EXPECT_EQ(875235, status);
    EXPECT_EQ(0, count);
    EXPECT_EQ(NULL_TAG, curve);
    // Not a body: 875033.
    zy6524(&middle, &one, &middle, &one, &status, &count, &curve);
    EXPECT_EQ(875033, status);
}

TEST_F(LegacyCombineAssemblyTest, SectionOfAnOccurrenceCutsItWhereItSits) {
    auto zy6524 = ZY_LEGACY_ROUTINE(zy6524);
    // occ_[1] sits at x = 15 to 25; the leaf's own body at 0 to 10.
    const zy_tag_t plane = ES_create_plane(std::vector<double>{20, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const int one = 1, four = 4;
    int status = -1, count = -1;
    zy_tag_t curves[4] = {};
    zy6524(&occ_[1], &one, &plane, &four, &status, &count, curves);
    EXPECT_EQ(0, status);
    ASSERT_EQ(4, count);
    double total = 0;
    EXPECT_EQ(4, zy6524_lines(curves, 4, 20, &total));
    EXPECT_NEAR(40, total, 1e-9);
    EXPECT_NEAR(1000, volume_of(leaf_body_), 1e-9);
}

// --- Divisions -----------------------------------------------------------------------------

TEST_F(LegacyCombineTest, DivideSortsThePiecesBySideOfThePlane) {
    auto zy6525 = ZY_LEGACY_ROUTINE(zy6525);
    auto zy6502 = ZY_LEGACY_ROUTINE(zy6502);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{4, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    // A planar face at y = 3 whose outward normal points to -y.
    const zy_tag_t wide = legacy_block(-5, 3, -5, 20, 20, 20);
    const zy_tag_t wide_face = face_at(wide, 5, 3, 5);
    struct Case {
        const char* what;
        zy_tag_t cutter;
        int capacity;
        double first_volume, second_volume;
    } cases[] = {
        {"a plane object", plane, 3, 600, 400},
        {"capacity 1: the first piece alone", plane, 1, 600, 0},
        {"a planar face", wide_face, 3, 300, 700},
    };
    for (const Case& c : cases) {
        const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
        const int one = 1;
        int status = -1, count = -1, first = -1;
        zy_tag_t pieces[3] = {99, 99, 99};
        zy6525(&body, &one, &c.cutter, &c.capacity, &status, &count, pieces, &first);
        EXPECT_EQ(0, status) << c.what;
        EXPECT_EQ(2, count) << c.what;
        EXPECT_EQ(1, first) << c.what;
        ASSERT_NE(NULL_TAG, pieces[0]) << c.what;
        EXPECT_NEAR(c.first_volume, volume_of(pieces[0]), 1e-6) << c.what;
        if (c.capacity > 1) EXPECT_NEAR(c.second_volume, volume_of(pieces[1]), 1e-6) << c.what;
        else EXPECT_EQ(99, pieces[1]) << c.what;
    }
    // A cylindrical face cuts nothing: 875235, the body as it was.
    const double o[3] = {0, 0, -5}, up[3] = {0, 0, 1}, height = 20, diameter = 4;
    zy_tag_t cylinder = NULL_TAG;
    zy6502(o, &height, &diameter, up, &cylinder);
    const zy_tag_t round = face_at(cylinder, 2, 0, 0);
    ASSERT_NE(NULL_TAG, round);
    const zy_tag_t body = legacy_block(0, 0, 0, 10, 10, 10);
    const int one = 1;
    int status = -1, count = -1, first = -1;
    zy_tag_t pieces[1] = {99};
    zy6525(&body, &one, &round, &one, &status, &count, pieces, &first);
    EXPECT_EQ(875235, status);
    EXPECT_EQ(0, count);
    EXPECT_EQ(-1, first);
    EXPECT_NEAR(1000, volume_of(body), 1e-9);
}

// A division by a plane object (a held sheet of the plane) is a split
// feature of each body: an edit before it is followed by the pieces.
TEST_F(LegacyCombineTest, DivideByAPlaneFollowsAnEditOfTheBody) {
    auto zy6525 = ZY_LEGACY_ROUTINE(zy6525);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{4, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const zy_tag_t block_feature = block("len=10", "10", "10");
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(block_feature, &body));
    const int one = 1, two = 2;
    int status = -1, count = -1, first = -1;
    zy_tag_t pieces[2] = {};
    zy6525(&body, &one, &plane, &two, &status, &count, pieces, &first);
    ASSERT_EQ(0, status);
    ASSERT_EQ(2, count);
    EXPECT_NEAR(600, volume_of(pieces[0]), 1e-6);
    EXPECT_NEAR(400, volume_of(pieces[1]), 1e-6);
    EXPECT_TRUE(pieces[0] == body || pieces[1] == body);  // the body goes on as a piece
    EXPECT_EQ("SPLIT_BODY", FEAT_ask_features(part_).back()->type);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=20")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(1600, volume_of(pieces[0]), 1e-6);
    EXPECT_NEAR(400, volume_of(pieces[1]), 1e-6);
}

TEST_F(LegacyCombineAssemblyTest, DivideOfAnOccurrenceDoesNothing) {
    auto zy6525 = ZY_LEGACY_ROUTINE(zy6525);
    const zy_tag_t plane = ES_create_plane(std::vector<double>{20, 0, 0}.data(),
                                           std::vector<double>{0, 1, 0, 0, 0, 1, 1, 0, 0}.data());
    const int one = 1;
    int status = -1, count = -1, first = -1;
    zy_tag_t piece = 99;
    for (zy_tag_t body : {occ_[1], leaf_body_}) {
        zy6525(&body, &one, &plane, &one, &status, &count, &piece, &first);
        EXPECT_EQ(1, status);
        EXPECT_EQ(0, count);
        EXPECT_EQ(NULL_TAG, piece);
    }
    EXPECT_NEAR(1000, volume_of(leaf_body_), 1e-9);
}
}  // namespace zyt_legacy_solid_combine_test
