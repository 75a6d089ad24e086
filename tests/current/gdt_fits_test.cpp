// Limits-and-fits tolerances of tolerance features: a designation becomes
// the published deviations of the feature's size (ISO 286 in a metric part,
// ANSI B4.1 in an inch part), read from the shipped data files; refusals,
// damaged files, the caller's designation string, undo, reopen, and the
// size data a designation record stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/testing.h"
#include "host/tol/tol.h"
#include "temp_dir.h"
#include "view_support.h"
#include "zy_gdt.h"
#include "zy_modl_exp.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_undo.h"

namespace zyt_gdt_fits_test {

namespace {

constexpr int kCylinderFace = 16;
constexpr int kPlanarFace = 22;

class GdtFitsTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        ASSERT_EQ(0, ZY_MODL_create_exp("hole_dia=25"));
        holed("len=100", "50", "20", "hole_dia", 50, 25);
    }
    // A block with a through hole of the diameter, and its faces.
    void holed(const char* l, const char* w, const char* h, const char* dia, double x, double y) {
        body_ = body_of(block(l, w, h));
        double origin[3] = {x, y, -1}, dir[3] = {0, 0, 1};
        zy_tag_t hole = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body_, origin, const_cast<char*>("100"),
                                             const_cast<char*>(dia), dir, &hole));
        hole_ = NULL_TAG;
        ends_.clear();
        for (zy_tag_t f : faces(body_)) {
            int type = 0, norm = 0;
            double point[3], d[3], box[6], radius = 0, rad = 0;
            ASSERT_EQ(0, ZY_MODL_ask_face_data(f, &type, point, d, box, &radius, &rad, &norm));
            if (type == kCylinderFace) hole_ = f;
            if (type == kPlanarFace && std::fabs(std::fabs(d[0]) - 1) < 1e-9) ends_.push_back(f);
        }
        ASSERT_NE(NULL_TAG, hole_);
    }
    // A feature of the type on the hole's face (or the end faces) with a
    // plain size tolerance +0.1/-0.1.
    zy_tag_t feature(int feature_type, bool on_ends = false) {
        std::vector<zy_tag_t> faces = on_ends ? ends_ : std::vector<zy_tag_t>{hole_};
        if (feature_type == 1)  // a plane takes no size tolerance
            return HOST_TEST_tol_create_feature(1, static_cast<int>(faces.size()), faces.data(), nullptr, "plane",
                                                nullptr);
        ZY_GDT_feature_parms_s p{};
        p.feature_type = feature_type;
        p.num_faces = static_cast<int>(faces.size());
        p.faces = faces.data();
        ZY_GDT_size_tolerance_parms_s s{};
        s.first_value = 0.1;
        s.second_value = -0.1;
        s.first_decimal_places = s.second_decimal_places = 1;
        s.tol_format = 1;
        zy_tag_t f = NULL_TAG;
        EXPECT_EQ(0, ZY_GDT_create_size_tolerance(&p, &s, &f));
        return f;
    }
    static bool has_fits(zy_tag_t f) {
        bool yes = true;
        EXPECT_EQ(0, ZY_GDT_has_limits_and_fits_tolerance(f, &yes));
        return yes;
    }
    // The size tolerance the feature holds: {size, upper, lower}.
    struct Size {
        double size = 0, upper = 0, lower = 0;
        int places = 0;
    };
    static Size size_of(zy_tag_t f) {
        ZY_GDT_size_tolerance_parms_s* s = nullptr;
        EXPECT_EQ(0, ZY_GDT_ask_size_tolerance_parms(f, &s));
        if (!s) return {};
        Size out{s->feature_size, s->first_value, s->second_value, s->first_decimal_places};
        EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_SIZE_TOLERANCE_RECORD, s));
        ZY_free(s);
        return out;
    }
    zy_tag_t body_ = NULL_TAG, hole_ = NULL_TAG;
    std::vector<zy_tag_t> ends_;
};

struct IsoRow {
    int feature_type;
    const char* designation;
    int number;
    double upper, lower;  // mm, as published for 25 mm
};

}  // namespace

// Published ISO 286 limits of 25 mm holes and shafts, read back whole.
TEST_F(GdtFitsTest, IsoDesignationsGiveThePublishedLimitsOf25mm) {
    const IsoRow rows[] = {
        {ZY_GDT_HOLE_FEATURE, "H", 7, 0.021, 0},          {ZY_GDT_HOLE_FEATURE, "H7", 0, 0.021, 0},
        {TOL_FEAT_shaft, "g", 6, -0.007, -0.020},         {TOL_FEAT_shaft, "g6", 6, -0.007, -0.020},
        {ZY_GDT_HOLE_FEATURE, "K", 7, 0.006, -0.015},     {ZY_GDT_HOLE_FEATURE, "N", 7, -0.007, -0.028},
        {ZY_GDT_HOLE_FEATURE, "P", 7, -0.014, -0.035},    {ZY_GDT_HOLE_FEATURE, "S", 7, -0.027, -0.048},
        {ZY_GDT_HOLE_FEATURE, "F", 8, 0.053, 0.020},      {ZY_GDT_HOLE_FEATURE, "C", 11, 0.240, 0.110},
        {TOL_FEAT_shaft, "f", 7, -0.020, -0.041},         {TOL_FEAT_shaft, "k", 6, 0.015, 0.002},
        {TOL_FEAT_shaft, "n", 6, 0.028, 0.015},           {TOL_FEAT_shaft, "p", 6, 0.035, 0.022},
        {TOL_FEAT_shaft, "s", 6, 0.048, 0.035},           {TOL_FEAT_shaft, "u", 6, 0.061, 0.048},
        {TOL_FEAT_shaft, "d", 9, -0.065, -0.117},         {TOL_FEAT_shaft, "h", 6, 0, -0.013},
        {TOL_FEAT_shaft, "js", 7, 0.010, -0.010},         {ZY_GDT_HOLE_FEATURE, "JS", 6, 0.0065, -0.0065},
    };
    for (const IsoRow& r : rows) {
        SCOPED_TRACE(std::string(r.designation) + std::to_string(r.number));
        zy_tag_t f = feature(r.feature_type);
        ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>(r.designation), nullptr, 0, r.number, 3, 1};
        ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
        EXPECT_TRUE(has_fits(f));
        bool has_size = false;
        ASSERT_EQ(0, ZY_GDT_has_size_tolerance(f, &has_size));
        EXPECT_TRUE(has_size);
        ZY_GDT_limits_and_fits_data_s* data = nullptr;
        ASSERT_EQ(0, ZY_GDT_ask_limits_and_fits_tolerance_parms(f, &data));
        ASSERT_NE(nullptr, data);
        EXPECT_STREQ(r.designation, data->designation->metric_designation);
        EXPECT_EQ(nullptr, data->designation->inch_designation);
        EXPECT_EQ(r.number, data->designation->metric_number);
        EXPECT_EQ(1, data->designation->display_type);
        EXPECT_NEAR(25, data->size->feature_size, 1e-9);
        EXPECT_NEAR(r.upper, data->size->first_value, 1e-12);
        EXPECT_NEAR(r.lower, data->size->second_value, 1e-12);
        EXPECT_EQ(r.designation[0] == 'J' ? 4 : 3, data->size->first_decimal_places);
        EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_LIMITS_AND_FITS_DATA_RECORD, data));
    }
}

// The deviations follow the size: after the hole grows to 40 mm, a new
// designation gives the 40 mm limits.
TEST_F(GdtFitsTest, TheRangeIsThatOfTheSizeNow) {
    zy_tag_t f = feature(ZY_GDT_HOLE_FEATURE);
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("hole_dia=40")));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 0};
    ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
    Size s = size_of(f);
    EXPECT_NEAR(40, s.size, 1e-9);
    EXPECT_NEAR(0.025, s.upper, 1e-12);  // IT7 of 30 to 50 mm
    EXPECT_NEAR(0, s.lower, 1e-12);
}

// Each refusal has its code and leaves the plain size tolerance as it was.
// A fit set at 25 mm and the hole then edited to 12 mm: the fit reads the
// limits of 12 mm (H7: +0.018), not those it was set with (+0.021).
TEST_F(GdtFitsTest, AFitReadsTheLimitsOfTheSizeAfterAnEdit) {
    zy_tag_t f = feature(ZY_GDT_HOLE_FEATURE);
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 0};
    ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("hole_dia=12")));
    ASSERT_EQ(0, ZY_MODL_update());
    ZY_GDT_limits_and_fits_data_s* data = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_limits_and_fits_tolerance_parms(f, &data));
    ASSERT_NE(nullptr, data);
    EXPECT_NEAR(12, data->size->feature_size, 1e-9);
    EXPECT_NEAR(0.018, data->size->first_value, 1e-12);  // IT7 of 10 to 18 mm
    EXPECT_NEAR(0, data->size->second_value, 1e-12);
    EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_LIMITS_AND_FITS_DATA_RECORD, data));
}

TEST_F(GdtFitsTest, RefusalsLeaveTheFeatureAsItWas) {
    struct Row {
        const char* what;
        int feature_type;
        bool on_ends, null_record;
        const char* metric;
        const char* inch;
        int number, code;
    } rows[] = {
        {"NULL record", ZY_GDT_HOLE_FEATURE, false, true, nullptr, nullptr, 0, 1830059},
        {"a slot", TOL_FEAT_slot, true, false, "H", nullptr, 7, 1830056},
        {"inch on metric", ZY_GDT_HOLE_FEATURE, false, false, "H", "RC", 4, 1830058},
        {"no metric", ZY_GDT_HOLE_FEATURE, false, false, nullptr, nullptr, 7, 1830059},
        {"empty metric", ZY_GDT_HOLE_FEATURE, false, false, "", nullptr, 7, 1830059},
        {"grade 4", ZY_GDT_HOLE_FEATURE, false, false, "H", nullptr, 4, 1830061},
        {"grade 12", ZY_GDT_HOLE_FEATURE, false, false, "H", nullptr, 12, 1830061},
        {"grade 0", ZY_GDT_HOLE_FEATURE, false, false, "H", nullptr, 0, 1830061},
        {"no such letter", ZY_GDT_HOLE_FEATURE, false, false, "X", nullptr, 7, 1830061},
        {"mixed case", ZY_GDT_HOLE_FEATURE, false, false, "Js", nullptr, 7, 1830061},
        {"two grades", ZY_GDT_HOLE_FEATURE, false, false, "H7", nullptr, 8, 1830061},
        {"digits first", ZY_GDT_HOLE_FEATURE, false, false, "7H", nullptr, 0, 1830061},
        {"a negative number", ZY_GDT_HOLE_FEATURE, false, false, "H", nullptr, -7, 1830061},
        {"a plane, size 0", 1, true, false, "H", nullptr, 7, 1830061},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        zy_tag_t f = feature(r.feature_type, r.on_ends);
        ASSERT_NE(NULL_TAG, f);
        ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>(r.metric), const_cast<char*>(r.inch), 4, r.number, 3, 0};
        EXPECT_EQ(r.code, ZY_GDT_set_limits_and_fits_tolerance_parms(f, r.null_record ? nullptr : &fits));
        EXPECT_FALSE(has_fits(f));
        EXPECT_NEAR(r.feature_type == 1 ? 0 : 0.1, size_of(f).upper, 1e-12);
    }
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 0};
    EXPECT_EQ(1830002, ZY_GDT_set_limits_and_fits_tolerance_parms(hole_, &fits));
}

// A plain size tolerance has no limits and fits to ask; one set after a fit
// replaces it.
TEST_F(GdtFitsTest, PlainSizeToleranceAndLimitsAndFitsReplaceEachOther) {
    zy_tag_t f = feature(ZY_GDT_HOLE_FEATURE);
    ZY_GDT_limits_and_fits_data_s* data = reinterpret_cast<ZY_GDT_limits_and_fits_data_s*>(1);
    EXPECT_EQ(1830062, ZY_GDT_ask_limits_and_fits_tolerance_parms(f, &data));
    EXPECT_EQ(nullptr, data);
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 0};
    ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
    int n = 0;
    ZY_GDT_tolerance_type_t* types = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_tolerance_types(f, &n, &types));
    ASSERT_EQ(1, n);
    EXPECT_EQ(13, types[0]);
    ZY_free(types);
    ZY_GDT_size_tolerance_parms_s s{};
    s.first_value = 0.2;
    s.tol_format = 1;
    ASSERT_EQ(0, ZY_GDT_set_size_tolerance_parms(f, &s));
    EXPECT_FALSE(has_fits(f));
    EXPECT_EQ(1830062, ZY_GDT_ask_limits_and_fits_tolerance_parms(f, &data));
    bool has = true;
    EXPECT_EQ(1830002, ZY_GDT_has_limits_and_fits_tolerance(hole_, &has));
    EXPECT_EQ(1105005, ZY_GDT_has_limits_and_fits_tolerance(f, nullptr));
    EXPECT_EQ(1105005, ZY_GDT_ask_limits_and_fits_tolerance_parms(f, nullptr));
}

TEST_F(GdtFitsTest, UndoneAndKeptThroughReopen) {
    zy_tag_t f = feature(ZY_GDT_HOLE_FEATURE);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "fit", &mark));
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 2};
    ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_FALSE(has_fits(f));
    EXPECT_NEAR(0.1, size_of(f).upper, 1e-12);
    ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<zy_tag_t> now;
    for (uint32_t t : HOST_TEST_part_objects(ZY_PART_ask_display_part()))
        if (ZY_GDT_is_tolerance_feature(t)) now.push_back(t);
    ASSERT_EQ(1u, now.size());
    ZY_GDT_limits_and_fits_data_s* data = nullptr;
    ASSERT_EQ(0, ZY_GDT_ask_limits_and_fits_tolerance_parms(now[0], &data));
    ASSERT_NE(nullptr, data);
    EXPECT_STREQ("H", data->designation->metric_designation);
    EXPECT_EQ(7, data->designation->metric_number);
    EXPECT_EQ(2, data->designation->display_type);
    EXPECT_NEAR(0.021, data->size->first_value, 1e-12);
    EXPECT_EQ(0, ZY_GDT_free(ZY_GDT_LIMITS_AND_FITS_DATA_RECORD, data));
}

// A data file that is missing, not a regular file, too large or damaged
// answers no values (1830061) and changes nothing; a good file of the site's
// folder is read instead of the shipped one.
TEST_F(GdtFitsTest, DamagedDataFilesAnswerNoValues) {
    zytest::TempDir dir("zy_fits");
    ASSERT_TRUE(dir.ok());
    std::string shipped;
    {
        std::ifstream in(ANN_resolve_data_file(LIM_FITS_metric_file));
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(shipped.empty());
    struct Row {
        const char* what;
        std::string text;
        int code;
    } rows[] = {
        {"the shipped text", shipped, 0},
        {"no file", "", 1830061},
        {"a value that is no number", shipped + "shaft x 1 2 3 oops\n", 1830061},
        {"too few values", shipped + "shaft x 1 2 3\n", 1830061},
        {"an unknown entry", shipped + "tolerance H 7\n", 1830061},
        {"a grade out of range", shipped + "grade 40 " + std::string(25 * 2, ' ') + "\n", 1830061},
        {"a line too long", shipped + "# " + std::string(300, 'x') + "\n", 1830061},
        {"too large", shipped + std::string(70 * 1024, '\n'), 1830061},
        {"a directory", "", 1830061},
        {"ranges falling", "ranges 3 2\n", 1830061},
    };
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", dir.path().c_str());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove_all(dir.file(LIM_FITS_metric_file));
        if (std::string(r.what) == "a directory") {
            std::filesystem::create_directory(dir.file(LIM_FITS_metric_file));
        } else if (std::string(r.what) != "no file") {
            std::ofstream(dir.file(LIM_FITS_metric_file)) << r.text;
        }
        zy_tag_t f = feature(ZY_GDT_HOLE_FEATURE);
        ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("H"), nullptr, 0, 7, 3, 0};
        EXPECT_EQ(r.code, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
        EXPECT_EQ(r.code == 0, has_fits(f));
        EXPECT_NEAR(r.code == 0 ? 0.021 : 0.1, size_of(f).upper, 1e-12);
    }
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

// The record's size tolerance from its designation; a record with one, or
// none, is left alone.
TEST_F(GdtFitsTest, SizeDataFromADesignation) {
    zy_tag_t f = feature(TOL_FEAT_shaft);
    ZY_GDT_limits_and_fits_parms_s fits{const_cast<char*>("g"), nullptr, 0, 6, 4, 0};
    ZY_GDT_limits_and_fits_data_s data{&fits, nullptr};
    ASSERT_EQ(0, ZY_GDT_set_size_data(f, &data));
    ASSERT_NE(nullptr, data.size);
    EXPECT_NEAR(25, data.size->feature_size, 1e-9);
    EXPECT_NEAR(-0.007, data.size->first_value, 1e-12);
    EXPECT_NEAR(-0.020, data.size->second_value, 1e-12);
    EXPECT_EQ(3, data.size->first_decimal_places);
    EXPECT_EQ(3, data.size->second_decimal_places);
    EXPECT_EQ(4, data.size->decimal_places);
    EXPECT_EQ(3, data.size->size_value_type);
    EXPECT_EQ(4, data.size->tol_format);
    EXPECT_EQ(nullptr, data.size->keyword_data);
    ZY_GDT_size_tolerance_parms_s* kept = data.size;
    ASSERT_EQ(0, ZY_GDT_set_size_data(f, &data));  // already set: unchanged
    EXPECT_EQ(kept, data.size);
    EXPECT_EQ(0, ZY_GDT_set_size_data(f, nullptr));
    EXPECT_FALSE(has_fits(f));  // the feature does not change
    ZY_free(data.size);

    // A designation the tables lack gives zero values.
    ZY_GDT_limits_and_fits_parms_s missing{const_cast<char*>("X"), nullptr, 0, 6, 2, 0};
    ZY_GDT_limits_and_fits_data_s none{&missing, nullptr};
    ASSERT_EQ(0, ZY_GDT_set_size_data(f, &none));
    ASSERT_NE(nullptr, none.size);
    EXPECT_EQ(0, none.size->first_value);
    EXPECT_EQ(0, none.size->second_value);
    EXPECT_EQ(3, none.size->first_decimal_places);
    ZY_free(none.size);
    ZY_GDT_limits_and_fits_data_s bare{nullptr, nullptr};
    EXPECT_EQ(1105005, ZY_GDT_set_size_data(f, &bare));
    EXPECT_EQ(1830002, ZY_GDT_set_size_data(hole_, &data));
}

// An inch part: ANSI B4.1 classes on a 1 in hole and shaft, the metric
// equivalent given back in the caller's record.
class GdtFitsInchTest : public GdtFitsTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        zy_tag_t inch = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("inch.prt").c_str(), ZY_PART_ENGLISH, &inch));
        holed("4", "2", "1", "1", 2, 1);
    }
};

TEST_F(GdtFitsInchTest, RunningAndLocationalClassesOfAOneInchHoleAndShaft) {
    struct Row {
        int feature_type;
        const char* cls;
        int number;
        double upper, lower;
        const char* iso;
        int grade;
    } rows[] = {
        {ZY_GDT_HOLE_FEATURE, "RC", 4, 0.0012, 0, "H", 8}, {TOL_FEAT_shaft, "RC", 4, -0.0008, -0.0016, "f", 7},
        {TOL_FEAT_shaft, "RC4", 0, -0.0008, -0.0016, "f", 7}, {TOL_FEAT_shaft, "RC", 1, -0.0003, -0.00055, "g", 4},
        {TOL_FEAT_shaft, "LC", 5, -0.0003, -0.0008, "g", 6}, {ZY_GDT_HOLE_FEATURE, "LC", 2, 0.0008, 0, "H", 7},
        // A transition fit's js shaft, and classes whose shaft has no
        // metric letter: an empty designation.
        {TOL_FEAT_shaft, "LT", 1, 0.00025, -0.00025, "js", 6}, {ZY_GDT_HOLE_FEATURE, "RC", 9, 0.005, 0, "H", 11},
        {TOL_FEAT_shaft, "RC", 9, -0.007, -0.0105, "", 10}, {TOL_FEAT_shaft, "FN", 1, 0.0012, 0.0008, "", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.cls) + std::to_string(r.number));
        zy_tag_t f = feature(r.feature_type);
        char callers[] = "Z9";  // the caller's own string: replaced, never freed
        ZY_GDT_limits_and_fits_parms_s fits{callers, const_cast<char*>(r.cls), r.number, 0, 4, 0};
        const long foreign = HOST_TEST_foreign_frees();
        ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
        EXPECT_EQ(foreign, HOST_TEST_foreign_frees());
        EXPECT_STREQ("Z9", callers);
        ASSERT_NE(callers, fits.metric_designation);
        EXPECT_STREQ(r.iso, fits.metric_designation);
        EXPECT_EQ(r.grade, fits.metric_number);
        // A string this library made is released when replaced.
        ASSERT_EQ(0, ZY_GDT_set_limits_and_fits_tolerance_parms(f, &fits));
        EXPECT_EQ(foreign, HOST_TEST_foreign_frees());
        ZY_free(fits.metric_designation);
        Size s = size_of(f);
        EXPECT_NEAR(1, s.size, 1e-9);
        EXPECT_NEAR(r.upper, s.upper, 1e-12);
        EXPECT_NEAR(r.lower, s.lower, 1e-12);
    }
}

TEST_F(GdtFitsInchTest, InchRefusals) {
    zy_tag_t slot = feature(TOL_FEAT_slot, true);
    zy_tag_t hole = feature(ZY_GDT_HOLE_FEATURE);
    ZY_GDT_limits_and_fits_parms_s fits{nullptr, const_cast<char*>("RC"), 4, 0, 4, 0};
    EXPECT_EQ(1830056, ZY_GDT_set_limits_and_fits_tolerance_parms(slot, &fits));
    zy_tag_t plane = feature(1, true);
    EXPECT_EQ(1830057, ZY_GDT_set_limits_and_fits_tolerance_parms(plane, &fits));
    ZY_GDT_limits_and_fits_parms_s no_inch{const_cast<char*>("H"), nullptr, 0, 7, 4, 0};
    EXPECT_EQ(1830059, ZY_GDT_set_limits_and_fits_tolerance_parms(hole, &no_inch));
    ZY_GDT_limits_and_fits_parms_s rc9{nullptr, const_cast<char*>("RC"), 12, 0, 4, 0};
    EXPECT_EQ(1830061, ZY_GDT_set_limits_and_fits_tolerance_parms(hole, &rc9));
    EXPECT_EQ(nullptr, rc9.metric_designation);
    TOL_FEAT_set_gdt_standard(3);
    EXPECT_EQ(1830060, ZY_GDT_set_limits_and_fits_tolerance_parms(hole, &fits));
    EXPECT_FALSE(has_fits(hole));

    // The size data of an inch hole: RC4 +0.0012/0, four places.
    TOL_FEAT_set_gdt_standard(0);
    ZY_GDT_limits_and_fits_data_s data{&fits, nullptr};
    ASSERT_EQ(0, ZY_GDT_set_size_data(hole, &data));
    ASSERT_NE(nullptr, data.size);
    EXPECT_NEAR(0.0012, data.size->first_value, 1e-12);
    EXPECT_EQ(4, data.size->first_decimal_places);
    ZY_free(data.size);
}

}  // namespace zyt_gdt_fits_test
