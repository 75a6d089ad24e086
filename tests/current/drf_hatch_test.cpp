// Crosshatching and area fill: a plate with a hole hatched against its
// area, every line ending on a boundary; the count limits and codes of the
// creators with nothing left behind; the status table by injection; the
// legacy modes and the crosshatch state; a boundary edited and the fill
// hatched again at the update, kept through undo and reopen; the area-fill
// parameters; the non-associative hatch; boundaries; the system line fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/crosshatch.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_drf_hatch.h"
#include "zy_drf_prefs.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "host/disp/disp.h"
#include "host/curve/curve.h"
#include "zy_undo.h"

namespace zyt_drf_hatch_test {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSpacing = 3.5;

// Total length of a fill's hatch lines.
double hatch_length(zy_tag_t fill) {
    double sum = 0;
    for (const ANN_line_block& b : ANN_ask_line_blocks(fill))
        sum += std::hypot(b.segment[3] - b.segment[0], b.segment[4] - b.segment[1]);
    return sum;
}

class HatchTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        ASSERT_TRUE(data_.ok());
        write_file("plate.chx", "material plate\nfamily 45 3.5 0\nend\nmaterial grid\nfamily 0 5 0\nfamily 90 5 0\nend\n");
        HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", data_.path().c_str());
        use_material("plate.chx", "plate");
        start_blocks_ = HOST_TEST_live_blocks();
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every block handed out came back";
        HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
        FeaturePartTest::TearDown();
    }
    void write_file(const char* name, const std::string& text) { std::ofstream(data_.file(name)) << text; }
    void use_material(const char* file, const char* material) {
        ZY_DRF_hatch_fill_preferences_s p;
        ASSERT_EQ(0, ZY_DRF_ask_hatch_fill_preferences(&p));
        std::snprintf(p.xhatch_file, sizeof p.xhatch_file, "%s", file);
        std::snprintf(p.material, sizeof p.material, "%s", material);
        ASSERT_EQ(0, ZY_DRF_set_hatch_fill_preferences(&p));
    }
    zy_tag_t point(double x, double y) {
        double xyz[3] = {x, y, 0};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_point(xyz, &t));
        return t;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t circle(double cx, double cy, double r) {
        zy_tag_t m = NULL_TAG;
        const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(0, ZY_CSYS_create_matrix(id, &m));
        ZY_CURVE_arc_t a = {m, 0, 2 * kPi, {cx, cy, 0}, r};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_arc(&a, &t));
        return t;
    }
    // The 100 x 50 outline (its sides in an order that turns once, one side
    // reversed) and a hole of radius 10 at (50, 25).
    void plate(std::vector<zy_tag_t>* objects, std::vector<int>* counts) {
        *objects = {seg(0, 0, 100, 0), seg(100, 0, 100, 50), seg(0, 50, 100, 50), seg(0, 50, 0, 0), circle(50, 25, 10)};
        *counts = {4, 1};
    }
    // A regular polygon of n sides about the origin.
    std::vector<zy_tag_t> polygon(int n, double r) {
        std::vector<zy_tag_t> out;
        for (int i = 0; i < n; ++i) {
            double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            out.push_back(seg(r * std::cos(a0), r * std::sin(a0), r * std::cos(a1), r * std::sin(a1)));
        }
        return out;
    }
    size_t fills() { return objects_of_type(ANN_drafting_type, ANN_subtype_crosshatch).size() +
                            objects_of_type(ANN_drafting_type, ANN_subtype_area_fill).size(); }
    size_t boundaries() { return objects_of_type(ANN_boundary_type).size(); }

    zytest::TempDir data_{"zy_hatch_data"};
    long start_blocks_ = 0;
};

// Every hatch line of the plate ends on the outline or on the hole, and
// lies in the material; its length times the spacing is the area to a
// twenty-fifth of a spacing's strip along the boundaries (one line too
// many or missing is a strip of a spacing by the line).
void expect_plate_hatch(zy_tag_t hatch, double hole_r) {
    const auto& lines = ANN_ask_line_blocks(hatch);
    ASSERT_FALSE(lines.empty());
    auto on_boundary = [&](double x, double y) {
        bool outline = (std::fabs(x) < 1e-6 || std::fabs(x - 100) < 1e-6) && y > -1e-6 && y < 50 + 1e-6;
        outline = outline || ((std::fabs(y) < 1e-6 || std::fabs(y - 50) < 1e-6) && x > -1e-6 && x < 100 + 1e-6);
        return outline || std::fabs(std::hypot(x - 50, y - 25) - hole_r) < 1e-6;
    };
    for (const ANN_line_block& b : lines) {
        EXPECT_EQ(4, b.kind);
        EXPECT_TRUE(on_boundary(b.segment[0], b.segment[1])) << b.segment[0] << ", " << b.segment[1];
        EXPECT_TRUE(on_boundary(b.segment[3], b.segment[4])) << b.segment[3] << ", " << b.segment[4];
        const double mx = (b.segment[0] + b.segment[3]) / 2, my = (b.segment[1] + b.segment[4]) / 2;
        EXPECT_GT(std::hypot(mx - 50, my - 25), hole_r) << "no line crosses the hole";
        // At 45 degrees, spacing 3.5 apart.
        EXPECT_NEAR(b.segment[4] - b.segment[1], b.segment[3] - b.segment[0], 1e-6);
    }
    const double area = 100 * 50 - kPi * hole_r * hole_r;
    const double perimeter = 300 + 2 * kPi * hole_r;
    EXPECT_NEAR(area, hatch_length(hatch) * kSpacing, perimeter * kSpacing / 25);
}

}  // namespace

TEST_F(HatchTest, APlateWithAHoleIsHatchedOverItsMaterialOnly) {
    std::vector<zy_tag_t> objects;
    std::vector<int> counts;
    plate(&objects, &counts);
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_crosshatch(2, counts.data(), objects.data(), NULL_TAG, &hatch));
    expect_plate_hatch(hatch, 10);

    char material[ZY_DRF_XHATCH_MATERIAL_SIZE];
    int ints[ZY_DRF_XHATCH_INT_PARMS];
    double reals[ZY_DRF_XHATCH_REAL_PARMS];
    int status = -1;
    ZY_DRF_get_xhatch_parms(&hatch, material, ints, reals, &status);
    EXPECT_EQ(0, status);
    EXPECT_STREQ("plate", material);

    int n = 0;
    zy_tag_t* bounds = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_boundaries(hatch, &n, &bounds));
    ASSERT_EQ(2, n);
    int count = 0;
    EXPECT_EQ(0, ZY_DRF_cnt_bndry(hatch, &count));
    EXPECT_EQ(2, count);
    zy_tag_t b = NULL_TAG;
    int members = 0;
    EXPECT_EQ(0, ZY_DRF_get_bndry(hatch, 1, &b, &members));
    EXPECT_EQ(bounds[0], b);
    EXPECT_EQ(4, members);
    EXPECT_EQ(0, ZY_DRF_get_bndry(hatch, 2, &b, &members));
    EXPECT_EQ(1, members);
    for (int index : {0, 3}) {
        EXPECT_EQ(3, ZY_DRF_get_bndry(hatch, index, &b, &members)) << index;
        EXPECT_EQ(NULL_TAG, b);
    }
    ZY_free(bounds);
}

TEST_F(HatchTest, CountsAreBoundedAndAFailureLeavesNothing) {
    // Two boundaries of 512 curves pass; 513 and 512 are too many.
    std::vector<zy_tag_t> outer = polygon(513, 60), inner = polygon(512, 10);
    std::vector<zy_tag_t> outer512 = polygon(512, 60);
    std::vector<zy_tag_t> all = outer512;
    all.insert(all.end(), inner.begin(), inner.end());
    int counts[2] = {512, 512};
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_crosshatch(2, counts, all.data(), NULL_TAG, &hatch));
    EXPECT_NEAR(kPi * (3600 - 100), hatch_length(hatch) * kSpacing, 2 * kPi * 70 * kSpacing / 25);
    ASSERT_EQ(0, ZY_OBJ_delete_object(hatch));
    const size_t fills_before = fills(), bounds_before = boundaries();

    all = outer;
    all.insert(all.end(), inner.begin(), inner.end());
    int too_many[2] = {513, 512};
    int none[1] = {0};
    struct Case {
        int num;
        int* counts;
        int code;
    } cases[] = {{2, too_many, 1175029}, {1, none, 1175025}, {0, counts, 1175024}, {-1, counts, 1175024}};
    for (const Case& c : cases) {
        hatch = 7;
        EXPECT_EQ(c.code, ZY_DRF_create_crosshatch(c.num, c.counts, all.data(), NULL_TAG, &hatch)) << c.code;
        EXPECT_EQ(NULL_TAG, hatch);
        zy_tag_t fill = 7;
        EXPECT_EQ(c.code, ZY_DRF_create_areafill(c.num, c.counts, all.data(), NULL_TAG, &fill)) << c.code;
        EXPECT_EQ(NULL_TAG, fill);
    }
    EXPECT_EQ(fills_before, fills());
    EXPECT_EQ(bounds_before, boundaries());
    EXPECT_EQ(1105005, ZY_DRF_create_crosshatch(1, nullptr, all.data(), NULL_TAG, &hatch));
    EXPECT_EQ(1105006, ZY_DRF_create_crosshatch(1, counts, nullptr, NULL_TAG, &hatch));
    EXPECT_EQ(1105013, ZY_DRF_create_crosshatch(1, counts, all.data(), NULL_TAG, nullptr));
}

TEST_F(HatchTest, BadBoundariesGiveTheirCodesAndLeaveNothing) {
    const zy_tag_t p1 = point(0, 0), p2 = point(10, 0);
    const zy_tag_t a = seg(0, 0, 10, 0), b = seg(10, 0, 10, 10), c = seg(10, 10, 0, 10), d = seg(0, 10, 0, 0);
    const zy_tag_t gone = seg(5, 5, 6, 6);
    ASSERT_EQ(0, ZY_OBJ_delete_object(gone));
    const zy_tag_t body_feature = block("5", "5", "5", 50, 50, 0);
    zy_tag_t body = NULL_TAG;
    ASSERT_EQ(0, ZY_MODL_ask_feat_body(body_feature, &body));
    struct Case {
        std::vector<zy_tag_t> objects;
        int code;
        const char* what;
    } cases[] = {
        {{a, b, c}, 1175018, "an open chain"},
        {{a, c, b, d}, 1175018, "sides out of order"},
        {{p1, a, b, c, d}, 1175027, "a point first"},
        {{a, p1, p2, b, c, d}, 1175028, "two points"},
        {{a, b, gone, d}, 1175008, "a deleted curve"},
        {{body}, 1175008, "a body"},
    };
    const size_t bounds_before = boundaries();
    for (const Case& k : cases) {
        int count = static_cast<int>(k.objects.size());
        zy_tag_t hatch = 7;
        EXPECT_EQ(k.code, ZY_DRF_create_crosshatch(1, &count, const_cast<zy_tag_t*>(k.objects.data()), NULL_TAG, &hatch))
            << k.what;
        EXPECT_EQ(NULL_TAG, hatch) << k.what;
    }
    EXPECT_EQ(0u, fills());
    EXPECT_EQ(bounds_before, boundaries());

    // The crosshatch file and the material.
    zy_tag_t square[4] = {a, b, c, d};
    int four = 4;
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, HOST_TEST_set_drafting_settings(part_, "missing.chx", 0));
    EXPECT_EQ(1175056, ZY_DRF_create_crosshatch(1, &four, square, NULL_TAG, &hatch));
    use_material("plate.chx", "grid");
    write_file("plate.chx", "material plate\nfamily 45 3.5 0\nend\n");
    EXPECT_EQ(1175058, ZY_DRF_create_crosshatch(1, &four, square, NULL_TAG, &hatch));
    EXPECT_EQ(0u, fills());
}

TEST_F(HatchTest, HostStatusesMapToTheirCodes) {
    const zy_tag_t square[4] = {seg(0, 0, 10, 0), seg(10, 0, 10, 10), seg(10, 10, 0, 10), seg(0, 10, 0, 0)};
    int four = 4;
    const int codes[] = {0, 1175001, 1175018, 1175027, 1175028, 1175008, 1175029, 1175056, 1175058, 1175053, 1175001};
    const int aid[] = {0, 733020, 733021, 733022, 733023, 733024, 733025, 733026, 733027, 733033, 733020};
    for (int s = 1; s <= 10; ++s) {
        HOST_TEST_fail_service("ANN_XHATCH_create", s, 1);
        zy_tag_t hatch = NULL_TAG;
        EXPECT_EQ(codes[s], ZY_DRF_create_crosshatch(1, &four, const_cast<zy_tag_t*>(square), NULL_TAG, &hatch)) << s;
        HOST_TEST_fail_service("k25p08", s, 1);
        int mode = 2, num = 1, status = -1;
        ZY_DRF_create_xhatch(&mode, &num, &four, const_cast<zy_tag_t*>(square), &hatch, &status);
        EXPECT_EQ(aid[s], status) << s;
    }
    HOST_TEST_clear_faults();
    EXPECT_EQ(0u, fills());
    // Mode 1 succeeds; an unknown mode is 733020.
    int status = -1, num = 1;
    zy_tag_t hatch = NULL_TAG;
    for (int mode : {1, 4, 0}) {
        ZY_DRF_create_xhatch(&mode, &num, &four, const_cast<zy_tag_t*>(square), &hatch, &status);
        EXPECT_EQ(mode == 1 ? 0 : 733020, status) << mode;
    }
    EXPECT_EQ(1u, fills());
}

TEST_F(HatchTest, LegacyModesUseTheCurrentCrosshatchState) {
    const zy_tag_t square[4] = {seg(0, 0, 20, 0), seg(20, 0, 20, 20), seg(20, 20, 0, 20), seg(0, 20, 0, 0)};
    int four = 4, num = 1, status = -1, search = 1;
    char file[] = "plate.chx", grid[] = "grid", nothing[] = "nothing";
    ZY_DRF_set_xhatch_mat(file, grid, &search, &status);
    ASSERT_EQ(0, status);
    const std::string selected = ANN_XHATCH_state().file;
    // An unknown material or file keeps the file selected.
    ZY_DRF_set_xhatch_mat(file, nothing, &search, &status);
    EXPECT_EQ(733032, status);
    char missing[] = "missing.chx";
    ZY_DRF_set_xhatch_mat(missing, grid, &search, &status);
    EXPECT_EQ(733032, status);
    EXPECT_EQ(selected, ANN_XHATCH_state().file);
    EXPECT_EQ("grid", ANN_XHATCH_state().material);

    int ints_before[100];
    double reals_before[70];
    char t1[28], t2[28];
    ASSERT_EQ(0, zq5520(ints_before, reals_before, t1, t2));
    for (int mode : {2, 3}) {
        zy_tag_t hatch = NULL_TAG;
        ZY_DRF_create_xhatch(&mode, &num, &four, const_cast<zy_tag_t*>(square), &hatch, &status);
        ASSERT_EQ(0, status) << mode;
        char material[ZY_DRF_XHATCH_MATERIAL_SIZE];
        int ints[ZY_DRF_XHATCH_INT_PARMS];
        double reals[ZY_DRF_XHATCH_REAL_PARMS];
        ZY_DRF_get_xhatch_parms(&hatch, material, ints, reals, &status);
        EXPECT_STREQ("grid", material);
        // The grid: 4 lines each way, 5 apart, across the 20 x 20 square.
        EXPECT_NEAR(8 * 20, hatch_length(hatch), 1e-6) << mode;
    }
    int ints_after[100];
    double reals_after[70];
    ASSERT_EQ(0, zq5520(ints_after, reals_after, t1, t2));
    EXPECT_EQ(0, std::memcmp(ints_before, ints_after, sizeof ints_after)) << "mode 3 restores the settings";

    // With the drafting-data folders unset the shipped file is found.
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
    // The current material ("grid") is not in xhatch.chx: refused, the file kept.
    ZY_DRF_set_xhatch_mat(nullptr, nullptr, &search, &status);
    EXPECT_EQ(733032, status);
    EXPECT_EQ(selected, ANN_XHATCH_state().file);
    char steel[] = "steel", empty[] = "";
    ZY_DRF_set_xhatch_mat(empty, steel, &search, &status);
    EXPECT_EQ(0, status);
    EXPECT_NE(std::string::npos, ANN_XHATCH_state().file.find("xhatch.chx"));
    EXPECT_EQ(2u, ANN_XHATCH_state().families.size());
}

TEST_F(HatchTest, AnEditedBoundaryIsHatchedAgainAndKeptThroughUndoAndReopen) {
    std::vector<zy_tag_t> objects;
    std::vector<int> counts;
    plate(&objects, &counts);
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_crosshatch(2, counts.data(), objects.data(), NULL_TAG, &hatch));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(1, "before", &mark));
    // The hole shrinks to radius 5.
    ZY_CURVE_arc_t arc;
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(objects[4], &arc));
    arc.radius = 5;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(objects[4], &arc));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_plate_hatch(hatch, 5);
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    expect_plate_hatch(hatch, 10);

    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> hatches = objects_of_type(ANN_drafting_type, ANN_subtype_crosshatch);
    ASSERT_EQ(1u, hatches.size());
    expect_plate_hatch(hatches[0], 10);
    int n = 0;
    EXPECT_EQ(0, ZY_DRF_cnt_bndry(hatches[0], &n));
    EXPECT_EQ(2, n);
    // An edit after reopen still reaches it.
    std::vector<tag_t> arcs = objects_of_type(CURVE_arc_type);
    ASSERT_EQ(1u, arcs.size());
    ASSERT_EQ(0, ZY_CURVE_ask_arc_data(arcs[0], &arc));
    arc.radius = 8;
    ASSERT_EQ(0, ZY_CURVE_edit_arc_data(arcs[0], &arc));
    ASSERT_EQ(0, ZY_MODL_update());
    expect_plate_hatch(hatches[0], 8);
}

TEST_F(HatchTest, AreaFillParametersAreCheckedAndRedrawTheFill) {
    const zy_tag_t square[4] = {seg(0, 0, 30, 0), seg(30, 0, 30, 30), seg(30, 30, 0, 30), seg(0, 30, 0, 0)};
    int four = 4;
    zy_tag_t fill = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_areafill(1, &four, const_cast<zy_tag_t*>(square), NULL_TAG, &fill));
    ZY_DRF_areafill_data_s d;
    ASSERT_EQ(0, ZY_DRF_ask_areafill_data(fill, &d));
    EXPECT_EQ(1, d.material);
    EXPECT_EQ(1.0, d.scale);
    EXPECT_EQ(0.0, d.angle);
    const double at_1 = hatch_length(fill);
    EXPECT_NEAR(900, at_1 * 3, 30 * 4 * 3 / 25.0) << "pattern 1: lines at 45, 3 apart";
    // Material 3 (horizontal lines 3 apart) at scale 2: lines 6 apart, 5 of them.
    ASSERT_EQ(0, ZY_DRF_set_areafill_material(fill, 3));
    ASSERT_EQ(0, ZY_DRF_set_areafill_scale(fill, 2.0));
    EXPECT_NEAR(5 * 30, hatch_length(fill), 1e-6);
    // Turned by 90 degrees: vertical lines.
    ASSERT_EQ(0, ZY_DRF_set_areafill_angle(fill, 90));
    for (const ANN_line_block& b : ANN_ask_line_blocks(fill)) EXPECT_NEAR(b.segment[0], b.segment[3], 1e-6);
    ASSERT_EQ(0, ZY_DRF_ask_areafill_data(fill, &d));
    EXPECT_EQ(3, d.material);
    EXPECT_EQ(2.0, d.scale);
    EXPECT_EQ(90.0, d.angle);

    int four_again = 4;
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_crosshatch(1, &four_again, const_cast<zy_tag_t*>(square), NULL_TAG, &hatch));
    struct Case {
        int code;
        int rc;
    } cases[] = {
        {733044, ZY_DRF_set_areafill_material(fill, 10)}, {733044, ZY_DRF_set_areafill_material(fill, 0)},
        {733045, ZY_DRF_set_areafill_scale(fill, 0.0)},   {733045, ZY_DRF_set_areafill_scale(fill, NAN)},
        {733043, ZY_DRF_set_areafill_angle(hatch, 1.0)},  {733043, ZY_DRF_ask_areafill_data(hatch, &d)},
        {1105004, ZY_DRF_set_areafill_scale(NULL_TAG, 1)}, {1105005, ZY_DRF_ask_areafill_data(fill, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.code, c.rc);
    ASSERT_EQ(0, ZY_DRF_ask_areafill_data(fill, &d));
    EXPECT_EQ(3, d.material) << "refused sets change nothing";
    EXPECT_EQ(2.0, d.scale);
}

TEST_F(HatchTest, ANonAssociativeHatchKeepsItsRecord) {
    double pts[9] = {0, 0, 0, 10, 0, 0, 10, 10, 0};
    zy_tag_t hatch = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_non_assoc_hatch(3, pts, NULL_TAG, NULL_TAG, 300, 2, &hatch));
    EXPECT_EQ(2u, ANN_ask_line_blocks(hatch).size());
    EXPECT_NEAR(20, hatch_length(hatch), 1e-9);
    char material[ZY_DRF_XHATCH_MATERIAL_SIZE];
    int ints[ZY_DRF_XHATCH_INT_PARMS];
    double reals[ZY_DRF_XHATCH_REAL_PARMS];
    int status = -1;
    ZY_DRF_get_xhatch_parms(&hatch, material, ints, reals, &status);
    EXPECT_EQ(0, status);
    EXPECT_STREQ("IRON/GENERAL USE", material);
    EXPECT_EQ(300, ints[3]) << "the colour as given";
    EXPECT_EQ(0.01, reals[9]);
    EXPECT_EQ(1, ES_ask_entity_color(hatch)) << "shown in colour 1";
    int n = 0;
    EXPECT_EQ(2, ZY_DRF_cnt_bndry(hatch, &n)) << "no boundaries";
    zy_tag_t* b = nullptr;
    EXPECT_EQ(1175064, ZY_DRF_ask_boundaries(hatch, &n, &b));
    const size_t before = fills();
    EXPECT_EQ(1105004, ZY_DRF_create_non_assoc_hatch(1, pts, NULL_TAG, NULL_TAG, 1, 1, &hatch));
    EXPECT_EQ(1105005, ZY_DRF_create_non_assoc_hatch(3, nullptr, NULL_TAG, NULL_TAG, 1, 1, &hatch));
    EXPECT_EQ(1105015, ZY_DRF_create_non_assoc_hatch(3, pts, NULL_TAG, NULL_TAG, 1, 1, nullptr));
    EXPECT_EQ(before, fills());

    // Other objects.
    zy_tag_t note = NULL_TAG;
    char line[] = "NOTE";
    char* lines[1] = {line};
    double origin[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_DRF_create_note(1, lines, origin, 0, &note));
    EXPECT_EQ(1, ZY_DRF_cnt_bndry(note, &n));
    EXPECT_EQ(1175008, ZY_DRF_ask_boundaries(note, &n, &b));
    EXPECT_EQ(1175063, ZY_DRF_ask_boundaries(NULL_TAG, &n, &b));
    ZY_DRF_get_xhatch_parms(&note, material, ints, reals, &status);
    EXPECT_EQ(733031, status);
}

TEST_F(HatchTest, SystemLineFontsHaveTheirSegments) {
    int n = 0, types[ZY_DRF_LINE_FONT_MAX_SEGMENTS], length = 0;
    double lengths[ZY_DRF_LINE_FONT_MAX_SEGMENTS];
    char symbols[8 * ZY_DRF_LINE_FONT_MAX_SEGMENTS + 1];
    zy_tag_t objects[ZY_DRF_LINE_FONT_MAX_SEGMENTS];
    char name[ZY_DRF_LINE_FONT_NAME_SIZE];
    ASSERT_EQ(0, ZY_DRF_get_line_font_pattern(4, &n, types, lengths, symbols, objects, name, &length));
    EXPECT_STREQ("CENTERLINE", name);
    EXPECT_EQ(10, length);
    ASSERT_EQ(4, n);
    const int want_types[4] = {1, 2, 1, 2};
    const double want_lengths[4] = {6, 1.5, 1.5, 1.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(want_types[i], types[i]);
        EXPECT_EQ(want_lengths[i], lengths[i]);
        EXPECT_EQ(NULL_TAG, objects[i]);
    }
    EXPECT_EQ(std::string(32, ' '), std::string(symbols));
    for (int font : {0, 7, -1}) EXPECT_EQ(1, ZY_DRF_get_line_font_pattern(font, &n, types, lengths, symbols, objects, name, &length));
    EXPECT_EQ(1105005, ZY_DRF_get_line_font_pattern(1, nullptr, types, lengths, symbols, objects, name, &length));
}

}  // namespace zyt_drf_hatch_test
