// Drafting preferences: the typed records (round trips, every field's
// range as one table, a refused set leaves everything as it was), what
// persists (undo, reopen, the modified flag, a part saved before the slot
// layout), the slot arrays of the part and of one annotation (the leader
// conversion, the host's statuses), and the single per-object settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "feature_fixture.h"
#include "host/annot/annot.h"
#include "host/annot/annot_prefs.h"
#include "host/annot/annot_dimension.h"
#include "host/curve/curve.h"
#include "host/part/part_store.h"
#include "host/testing.h"
#include "temp_dir.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_prefs.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_text.h"
#include "zy_undo.h"

namespace zyt_drf_preferences_test {

namespace {

// Every typed record of the part, asked together.
struct Records {
    ZY_DRF_lettering_preferences_s lettering;
    ZY_DRF_line_arrow_preferences_s line_arrow;
    ZY_DRF_dimension_preferences_s dimension;
    ZY_DRF_units_format_preferences_s units;
    ZY_DRF_hatch_fill_preferences_s hatch;
    ZY_DRF_diameter_radius_preferences_s diameter;
    ZY_DRF_symbol_preferences_s symbol;
};

// The whole of the part's settings as the arrays give them.
struct Slots {
    std::vector<int> ints = std::vector<int>(100, -7);
    std::vector<double> reals = std::vector<double>(70, -7.0);
    char first[28] = "?";
    char second[28] = "?";
    bool operator==(const Slots& o) const {
        return ints == o.ints && reals == o.reals && std::string(first) == o.first && std::string(second) == o.second;
    }
};

class PreferencesTest : public FeaturePartTest {
protected:
    Records ask_all() {
        Records r;
        std::memset(&r, 0, sizeof r);
        EXPECT_EQ(0, ZY_DRF_ask_lettering_preferences(&r.lettering));
        EXPECT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&r.line_arrow));
        EXPECT_EQ(0, ZY_DRF_ask_dimension_preferences(&r.dimension));
        ZY_free(r.dimension.chamfer_symbol_name);
        r.dimension.chamfer_symbol_name = const_cast<char*>(name_);
        EXPECT_EQ(0, ZY_DRF_ask_units_format_preferences(&r.units));
        EXPECT_EQ(0, ZY_DRF_ask_hatch_fill_preferences(&r.hatch));
        EXPECT_EQ(0, ZY_DRF_ask_diameter_radius_preferences(&r.diameter));
        EXPECT_EQ(0, ZY_DRF_ask_symbol_preferences(&r.symbol));
        return r;
    }
    Slots slots() {
        Slots s;
        EXPECT_EQ(0, ZY_DRF_ask_preferences(s.ints.data(), s.reals.data(), s.first, s.second));
        return s;
    }
    Slots object_slots(zy_tag_t object) {
        Slots s;
        EXPECT_EQ(0, ZY_DRF_ask_object_preferences(object, s.ints.data(), s.reals.data(), s.first, s.second));
        return s;
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t parallel(zy_tag_t line) {
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        ZY_DRF_init_object_structure(&b);
        a.object_tag = b.object_tag = line;
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        ZY_DRF_dim_text_s text;
        std::memset(&text, 0, sizeof text);
        double origin[3] = {10, 60, 0};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text, origin, &d));
        return d;
    }
    zy_tag_t note() {
        char line[] = "NOTE";
        char* lines[] = {line};
        double o[3] = {0, 0, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, o, 0, &n));
        return n;
    }
    zy_tag_t label() {
        char text[1][133] = {"LABEL"};
        double o[3] = {0, 0, 0}, p[3] = {20, 10, 0};
        zy_tag_t l = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_label(1, text, o, 2, nullptr, p, &l));
        return l;
    }
    std::string main_text(zy_tag_t d) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d));
        return a && !a->texts.empty() ? a->texts[0] : "<none>";
    }
    const char* name_ = "C";
};

// The record each table row sets.
enum Which { kLettering, kLineArrow, kDimension, kUnits, kHatch, kDiameter, kSymbol };

int set_one(Which w, Records& r) {
    switch (w) {
        case kLettering: return ZY_DRF_set_lettering_preferences(&r.lettering);
        case kLineArrow: return ZY_DRF_set_line_arrow_preferences(&r.line_arrow);
        case kDimension: return ZY_DRF_set_dimension_preferences(&r.dimension);
        case kUnits: return ZY_DRF_set_units_format_preferences(&r.units);
        case kHatch: return ZY_DRF_set_hatch_fill_preferences(&r.hatch);
        case kDiameter: return ZY_DRF_set_diameter_radius_preferences(&r.diameter);
        case kSymbol: return ZY_DRF_set_symbol_preferences(&r.symbol);
    }
    return -1;
}

}  // namespace

// --- Typed records -------------------------------------------------------------------------

TEST_F(PreferencesTest, EachRecordSetIsAskedBackFieldForField) {
    Records want = ask_all();
    want.lettering.align_position = 5;
    want.lettering.general_text.size = 7.25;
    want.lettering.appended_text.attributes = {12, 1, 3};
    want.lettering.tolerance_text_space_factor = 0.0;
    want.lettering.extra_value = -4.5;
    want.line_arrow.first_arrow_type = 4;
    want.line_arrow.second_arrow_type = 13;
    want.line_arrow.attributes[5] = {200, 7, 2};
    want.line_arrow.extra_distance_3 = 2.5;
    want.line_arrow.extra_value_2 = -1.0;
    want.dimension.tolerance_type = 9;
    want.dimension.decimal_places[5] = 9;
    want.dimension.fraction_denominators[1] = 64;
    want.dimension.values[3] = 0.125;
    want.dimension.extra_flag = true;
    want.dimension.narrow_leader_angle = 60.0;
    want.dimension.chamfer_symbol_name = const_cast<char*>("CH");
    want.dimension.trim_dim_line_style = 1;
    want.units.angular_suppress_zeros = 4;
    want.units.dual_dimension_units = 5;
    want.units.units_flag_2 = true;
    want.hatch.hatch_tolerance = 0.0;
    want.hatch.area_fill_material = 10;
    want.hatch.color = 216;
    want.diameter.radius_symbol = 3;
    std::strcpy(want.diameter.radius_symbol_text, "SR");
    std::strcpy(want.diameter.diameter_symbol_text, "DIA");
    want.diameter.text_above_leader = 8;
    want.symbol.id_symbol_size = 12.0;
    want.symbol.attributes[2] = {3, 0, 2};  // the third triple's font is not checked
    for (Which w : {kLettering, kLineArrow, kDimension, kUnits, kHatch, kDiameter, kSymbol})
        ASSERT_EQ(0, set_one(w, want)) << w;

    Records got;
    std::memset(&got, 0, sizeof got);
    ASSERT_EQ(0, ZY_DRF_ask_lettering_preferences(&got.lettering));
    EXPECT_EQ(0, std::memcmp(&want.lettering, &got.lettering, sizeof got.lettering));
    ASSERT_EQ(0, ZY_DRF_ask_line_arrow_preferences(&got.line_arrow));
    EXPECT_EQ(0, std::memcmp(&want.line_arrow, &got.line_arrow, sizeof got.line_arrow));
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences(&got.dimension));
    ASSERT_NE(nullptr, got.dimension.chamfer_symbol_name);
    EXPECT_STREQ("CH", got.dimension.chamfer_symbol_name);
    ZY_free(got.dimension.chamfer_symbol_name);
    got.dimension.chamfer_symbol_name = want.dimension.chamfer_symbol_name;
    EXPECT_EQ(want.dimension.narrow_leader_angle, got.dimension.narrow_leader_angle);
    EXPECT_EQ(want.dimension.extra_flag, got.dimension.extra_flag);
    EXPECT_EQ(want.dimension.decimal_places[5], got.dimension.decimal_places[5]);
    EXPECT_EQ(want.dimension.values[3], got.dimension.values[3]);
    EXPECT_EQ(want.dimension.fraction_denominators[1], got.dimension.fraction_denominators[1]);
    EXPECT_EQ(want.dimension.trim_dim_line_style, got.dimension.trim_dim_line_style);
    ASSERT_EQ(0, ZY_DRF_ask_units_format_preferences(&got.units));
    EXPECT_EQ(4, got.units.angular_suppress_zeros);
    EXPECT_EQ(5, got.units.dual_dimension_units);
    EXPECT_TRUE(got.units.units_flag_2);
    ASSERT_EQ(0, ZY_DRF_ask_hatch_fill_preferences(&got.hatch));
    EXPECT_STREQ("xhatch.chx", got.hatch.xhatch_file);
    EXPECT_STREQ(want.hatch.material, got.hatch.material);
    EXPECT_EQ(10, got.hatch.area_fill_material);
    EXPECT_EQ(216, got.hatch.color);
    ASSERT_EQ(0, ZY_DRF_ask_diameter_radius_preferences(&got.diameter));
    EXPECT_STREQ("SR", got.diameter.radius_symbol_text);
    EXPECT_STREQ("DIA", got.diameter.diameter_symbol_text);
    EXPECT_EQ(3, got.diameter.radius_symbol);
    EXPECT_EQ(8, got.diameter.text_above_leader);
    ASSERT_EQ(0, ZY_DRF_ask_symbol_preferences(&got.symbol));
    EXPECT_EQ(0, std::memcmp(&want.symbol, &got.symbol, sizeof got.symbol));

    // The units record writes the host's own fields with their fixed values.
    ANN_settings s = ANN_ask_settings(part_);
    s.hidden.units_ints[0] = 7;
    s.hidden.units_flags[2] = true;
    s.hidden.units_real = 1.0;
    ANN_set_settings(part_, s);
    ASSERT_EQ(0, set_one(kUnits, want));
    s = ANN_ask_settings(part_);
    EXPECT_EQ(360, s.hidden.units_ints[0]);
    EXPECT_EQ(0, s.hidden.units_ints[1]);
    EXPECT_TRUE(s.hidden.units_flags[0] && s.hidden.units_flags[1] && !s.hidden.units_flags[2]);
    EXPECT_EQ(360.0, s.hidden.units_real);
    // The dimension record also sets the ordinate dimensions' copy.
    EXPECT_EQ(want.dimension.dimension_orientation, s.hidden.ordinate_orientation);
}

// One table of fields one past their range (and the limits that pass):
// each refused set gives its field's code and leaves every setting as it was.
TEST_F(PreferencesTest, EveryFieldOutsideItsRangeGivesItsCodeAndChangesNothing) {
    const double t = EQ_ask_length_tolerance();
    struct Row {
        const char* what;
        Which which;
        std::function<void(Records&)> edit;
        int code;
    } rows[] = {
        {"align 10", kLettering, [](Records& r) { r.lettering.align_position = 10; }, 1175107},
        {"justification 0", kLettering, [](Records& r) { r.lettering.horizontal_justification = 0; }, 1175150},
        {"frame height 0", kLettering, [](Records& r) { r.lettering.gdt_frame_height_factor = 0; }, 1175151},
        {"dimension size 0", kLettering, [](Records& r) { r.lettering.dimension_text.size = 0; }, 1175133},
        {"char space 0 passes", kLettering, [](Records& r) { r.lettering.dimension_text.char_space_factor = 0; }, 0},
        {"char space -0.1", kLettering, [](Records& r) { r.lettering.appended_text.char_space_factor = -0.1; }, 1175138},
        {"aspect 0", kLettering, [](Records& r) { r.lettering.tolerance_text.aspect_ratio = 0; }, 1175143},
        {"line space 0", kLettering, [](Records& r) { r.lettering.general_text.line_space_factor = 0; }, 1175148},
        {"text colour 217", kLettering, [](Records& r) { r.lettering.general_text.attributes.color = 217; }, 1175104},
        {"text font 2: not in the table", kLettering, [](Records& r) { r.lettering.dimension_text.attributes.font = 2; }, 1175105},
        {"text width 4", kLettering, [](Records& r) { r.lettering.appended_text.attributes.width = 4; }, 1175106},
        {"space factor -1e-11 passes", kLettering, [](Records& r) { r.lettering.appended_text_space_factor = -1e-11; }, 0},
        {"space factor -1e-9", kLettering, [](Records& r) { r.lettering.appended_text_space_factor = -1e-9; }, 1175172},
        {"tolerance space -1e-9", kLettering, [](Records& r) { r.lettering.tolerance_text_space_factor = -1e-9; }, 1175173},
        {"dim line space -1e-9", kLettering, [](Records& r) { r.lettering.dim_line_text_space_factor = -1e-9; }, 1175174},
        {"size NaN", kLettering, [](Records& r) { r.lettering.dimension_text.size = NAN; }, 1175133},
        {"extra NaN", kLettering, [](Records& r) { r.lettering.extra_value = NAN; }, 1175001},
        {"first arrow 16", kLineArrow, [](Records& r) { r.line_arrow.first_arrow_type = 16; }, 1175102},
        {"second arrow -2", kLineArrow, [](Records& r) { r.line_arrow.second_arrow_type = -2; }, 1175102},
        {"arrows 1 and 14", kLineArrow, [](Records& r) { r.line_arrow.first_arrow_type = 1; r.line_arrow.second_arrow_type = 14; }, 1175121},
        {"arrows 1 and 2 pass", kLineArrow, [](Records& r) { r.line_arrow.first_arrow_type = 1; r.line_arrow.second_arrow_type = 2; }, 0},
        {"arrows 1 and 13 pass", kLineArrow, [](Records& r) { r.line_arrow.first_arrow_type = 1; r.line_arrow.second_arrow_type = 13; }, 0},
        {"leader location 4", kLineArrow, [](Records& r) { r.line_arrow.leader_location = 4; }, 1175103},
        {"arrowhead 0", kLineArrow, [](Records& r) { r.line_arrow.arrowhead_length = 0; }, 1175122},
        {"dot 0", kLineArrow, [](Records& r) { r.line_arrow.dot_diameter = 0; }, 1175123},
        {"stub -1", kLineArrow, [](Records& r) { r.line_arrow.stub_length = -1; }, 1175124},
        {"second position -1", kLineArrow, [](Records& r) { r.line_arrow.second_position_to_extension_line = -1; }, 1175128},
        {"distance 2 -1", kLineArrow, [](Records& r) { r.line_arrow.extra_distance_2 = -1; }, 1175217},
        {"triple 6 font 8", kLineArrow, [](Records& r) { r.line_arrow.attributes[5].font = 8; }, 1175105},
        {"distance 3 -1", kLineArrow, [](Records& r) { r.line_arrow.extra_distance_3 = -1; }, 1175216},
        {"tolerance type 16", kDimension, [](Records& r) { r.dimension.tolerance_type = 16; }, 1175095},
        {"orientation 6", kDimension, [](Records& r) { r.dimension.dimension_orientation = 6; }, 1175099},
        {"denominator 3", kDimension, [](Records& r) { r.dimension.fraction_denominators[0] = 3; }, 1175101},
        {"denominator 128", kDimension, [](Records& r) { r.dimension.fraction_denominators[1] = 128; }, 1175101},
        {"decimal places 10", kDimension, [](Records& r) { r.dimension.decimal_places[3] = 10; }, 1175100},
        {"narrow display 5", kDimension, [](Records& r) { r.dimension.narrow_display_type = 5; }, 1175165},
        {"narrow angle t passes", kDimension, [=](Records& r) { r.dimension.narrow_leader_angle = t; }, 0},
        {"narrow angle 180 - t passes", kDimension, [=](Records& r) { r.dimension.narrow_leader_angle = 180 - t; }, 0},
        {"narrow angle below t", kDimension, [=](Records& r) { r.dimension.narrow_leader_angle = t / 2; }, 1175166},
        {"inspection 1 with type 15", kDimension, [](Records& r) { r.dimension.inspection_type = 1; r.dimension.tolerance_type = 15; }, 1175191},
        {"reference 1 with type 13", kDimension, [](Records& r) { r.dimension.reference_type = 1; r.dimension.tolerance_type = 13; }, 1175192},
        {"reference 2", kDimension, [](Records& r) { r.dimension.reference_type = 2; }, 1175189},
        {"chamfer form 5 before leader 4", kDimension, [](Records& r) { r.dimension.chamfer_form = 5; r.dimension.chamfer_leader_type = 4; }, 1175177},
        {"chamfer space -1", kDimension, [](Records& r) { r.dimension.chamfer_space_factor = -1; }, 1175182},
        {"chamfer name NULL", kDimension, [](Records& r) { r.dimension.chamfer_symbol_name = nullptr; }, 1175181},
        {"trim 2", kDimension, [](Records& r) { r.dimension.trim_dim_line_style = 2; }, 1175219},
        {"linear units 6", kUnits, [](Records& r) { r.units.linear_units = 6; }, 1175108},
        {"suppress zeros 0", kUnits, [](Records& r) { r.units.angular_suppress_zeros = 0; }, 1175153},
        {"suppress zeros INT_MIN", kUnits, [](Records& r) { r.units.angular_suppress_zeros = INT_MIN; }, 1175153},
        {"dual fraction 5", kUnits, [](Records& r) { r.units.dual_fraction_type = 5; }, 1175115},
        {"hatch distance 0", kHatch, [](Records& r) { r.hatch.hatch_distance = 0; }, 1175130},
        {"area scale 0 passes", kHatch, [](Records& r) { r.hatch.area_fill_scale = 0; }, 0},
        {"area material 11", kHatch, [](Records& r) { r.hatch.area_fill_material = 11; }, 1175120},
        {"hatch width 0", kHatch, [](Records& r) { r.hatch.width = 0; }, 1175106},
        {"absolute file", kHatch, [](Records& r) { std::strcpy(r.hatch.xhatch_file, "/etc/passwd"); }, 1175056},
        {"file with ..", kHatch, [](Records& r) { std::strcpy(r.hatch.xhatch_file, "../annot/data/xhatch.chx"); }, 1175056},
        {"unknown material", kHatch, [](Records& r) { std::strcpy(r.hatch.material, "unobtainium"); }, 1175058},
        {"file first: bad file, bad distance", kHatch, [](Records& r) { std::strcpy(r.hatch.xhatch_file, "none.chx"); r.hatch.hatch_distance = 0; }, 1175056},
        {"diameter symbol 5", kDiameter, [](Records& r) { r.diameter.diameter_symbol = 5; }, 1175116},
        {"radius symbol 6", kDiameter, [](Records& r) { r.diameter.radius_symbol = 6; }, 1175117},
        {"text above 9", kDiameter, [](Records& r) { r.diameter.text_above_leader = 9; }, 1175119},
        {"symbol to text -1", kDiameter, [](Records& r) { r.diameter.symbol_to_text_distance = -1; }, 1175129},
        {"symbol size 0", kSymbol, [](Records& r) { r.symbol.id_symbol_size = 0; }, 1175149},
        {"symbol triple 1 font 0", kSymbol, [](Records& r) { r.symbol.attributes[0].font = 0; }, 1175105},
        {"symbol triple 3 width 4", kSymbol, [](Records& r) { r.symbol.attributes[2].width = 4; }, 1175106},
        {"symbol triple 3 font 0 passes", kSymbol, [](Records& r) { r.symbol.attributes[2].font = 0; }, 0},
    };
    const Slots before = slots();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Records r = ask_all();
        row.edit(r);
        EXPECT_EQ(row.code, set_one(row.which, r));
        if (row.code != 0) { EXPECT_TRUE(before == slots()) << "nothing written"; }
        ANN_set_settings(part_, ANN_default_settings());
    }
}

TEST_F(PreferencesTest, MalformedHatchFileIsRefused) {
    zytest::TempDir dir{"zy_xhatch"};
    ASSERT_TRUE(dir.ok());
    {
        FILE* f = std::fopen(dir.file("bad.chx").c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fputs("material steel\nfamily 45\nend\n", f);
        std::fclose(f);
    }
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", dir.path().c_str());
    Records r = ask_all();
    std::strcpy(r.hatch.xhatch_file, "bad.chx");
    EXPECT_EQ(1175094, set_one(kHatch, r));
    HOST_TEST_setenv("ZYHOST_DRAFTING_DIRS", nullptr);
}

TEST_F(PreferencesTest, LongTextsAreCutAtAWholeCharacter) {
    ZY_TEXT_set_text_mode(1);
    Records r = ask_all();
    // 26 bytes, then a two-byte character: 28 bytes, cut before it.
    std::string text(26, 'a');
    text += "\xC3\xA9";
    std::memcpy(r.diameter.diameter_symbol_text, text.c_str(), 28);  // no terminator in the field
    ASSERT_EQ(0, set_one(kDiameter, r));
    ZY_DRF_diameter_radius_preferences_s got;
    std::memset(&got, 'x', sizeof got);
    ASSERT_EQ(0, ZY_DRF_ask_diameter_radius_preferences(&got));
    EXPECT_EQ(std::string(26, 'a'), got.diameter_symbol_text);
    ZY_TEXT_set_text_mode(0);
}

TEST_F(PreferencesTest, SettingsGoWithUndoAndReopenAndMarkThePartModified) {
    ASSERT_EQ(0, ZY_PART_save());
    EXPECT_EQ(0, ZY_PART_is_modified(part_));
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "prefs", &mark));
    Records r = ask_all();
    r.dimension.decimal_places[0] = 4;
    ASSERT_EQ(0, set_one(kDimension, r));
    EXPECT_NE(0, ZY_PART_is_modified(part_));
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "prefs"));
    EXPECT_EQ(2, ask_all().dimension.decimal_places[0]) << "undone";
    ZY_UNDO_delete_all_marks();
    r.dimension.decimal_places[0] = 5;
    ASSERT_EQ(0, set_one(kDimension, r));
    ASSERT_EQ(0, ZY_DRF_set_suppress_pre_zeros(true));
    const Slots set = slots();
    ASSERT_NE(NULL_TAG, reopen());
    EXPECT_TRUE(set == slots());
    EXPECT_EQ(5, ask_all().dimension.decimal_places[0]);
    bool suppress = false;
    ASSERT_EQ(0, ZY_DRF_ask_suppress_pre_zeros(&suppress));
    EXPECT_TRUE(suppress);
}

// A part saved before the slot layout: its settings payload (version 3)
// held ten integers and six reals; they keep their meaning and the rest
// reads the defaults.
TEST_F(PreferencesTest, APartSavedBeforeReadsItsOldSettingsAndTheDefaults) {
    ANN_settings s = ANN_ask_settings(part_);
    ANN_set_settings(part_, s);  // the part has a settings object to save
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    PART_STORE::Writer w(0);
    w.PutI32(3);
    w.PutI32(10);
    for (int v : {1, 9, 2, 4, 3, 0, 1, 2, 3, 1}) w.PutI32(v);
    w.PutI32(6);
    for (double v : {5.0, 4.0, 20.0, 6.0, 30.0, 1.5}) w.PutF64(v);
    w.PutString("xhatch.chx");
    w.PutString("steel");
    const std::string bytes = w.Bytes();
    sqlite3* db = nullptr;
    const std::string file = path("part.prt");
    ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "UPDATE objects SET payload = ? WHERE class = 'DraftingSettings'", -1,
                                            &st, nullptr));
    sqlite3_bind_blob(st, 1, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(SQLITE_DONE, sqlite3_step(st));
    sqlite3_finalize(st);
    EXPECT_EQ(1, sqlite3_changes(db));
    sqlite3_close(db);
    ZY_PART_load_status_s ls;
    ASSERT_EQ(0, ZY_PART_open(file.c_str(), &part_, &ls));
    ZY_PART_free_load_status(&ls);
    Records r = ask_all();
    EXPECT_EQ(9, r.lettering.dimension_text.attributes.color);
    EXPECT_EQ(5.0, r.lettering.dimension_text.size);
    EXPECT_EQ(4, r.line_arrow.first_arrow_type);
    EXPECT_EQ(4.0, r.line_arrow.arrowhead_length);
    EXPECT_EQ(3, r.dimension.decimal_places[0]);
    EXPECT_EQ(2, r.line_arrow.leader_location);
    EXPECT_STREQ("steel", r.hatch.material);
    EXPECT_EQ(3, ANN_ask_settings(part_).dim_text);
    const ANN_settings d = ANN_default_settings();
    EXPECT_EQ(d.reals[ANN_RSLOT_id_symbol_size], r.symbol.id_symbol_size) << "a later field: its default";
    EXPECT_EQ(d.ints[ANN_SLOT_tolerance_type], r.dimension.tolerance_type);
}

TEST_F(PreferencesTest, ANewDimensionUsesTheSettingsAndKeepsItsOwnOnceSet) {
    zy_tag_t l = seg(0, 0, 30, 40);
    Records r = ask_all();
    r.dimension.decimal_places[0] = 3;
    ASSERT_EQ(0, set_one(kDimension, r));
    zy_tag_t d = parallel(l);
    EXPECT_EQ("50.000", main_text(d));
    // Its own reference display: the text in parentheses, then in the frame.
    ASSERT_EQ(0, ZY_DRF_set_dim_reference_type(d, 1));
    EXPECT_EQ("(50.000)", main_text(d));
    ASSERT_EQ(0, ZY_DRF_set_dim_inspection_type(d, 1));
    EXPECT_EQ("<&60>(50.000)<&90>", main_text(d));
    int type = -1;
    ASSERT_EQ(0, ZY_DRF_ask_dim_inspection_type(d, &type));
    EXPECT_EQ(1, type);
    // The part's settings change; the dimension keeps its own.
    r.dimension.decimal_places[0] = 1;
    ASSERT_EQ(0, set_one(kDimension, r));
    ZY_CURVE_line_t nl = {{0, 0, 0}, {60, 80, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(l, &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_EQ("<&60>(100.000)<&90>", main_text(d));
    EXPECT_EQ("100.0", main_text(parallel(l))) << "a new one takes the part's";
    ASSERT_NE(NULL_TAG, reopen());
    bool found = false;
    for (tag_t t : objects_of_type(26)) found = found || main_text(t) == "<&60>(100.000)<&90>";
    EXPECT_TRUE(found) << "its own settings are saved with it";
}

// --- Slot arrays ----------------------------------------------------------------------------

TEST_F(PreferencesTest, TheSlotArraysRoundTripForThePartAndForOneAnnotation) {
    Slots s = slots();
    EXPECT_EQ(1, s.ints[29]) << "the first arrow type";
    EXPECT_EQ(3.0, s.reals[5]) << "the arrowhead length";
    s.ints[ANN_SLOT_decimal_places] = 4;
    s.ints[17] = 3;
    s.reals[ANN_RSLOT_hatch_distance] = 2.5;
    std::strcpy(s.first, "DIA");
    std::strcpy(s.second, "RAD");
    ASSERT_EQ(0, ZY_DRF_set_preferences(s.ints.data(), s.reals.data(), s.first, s.second));
    EXPECT_TRUE(s == slots());
    ZY_DRF_diameter_radius_preferences_s dr;
    ASSERT_EQ(0, ZY_DRF_ask_diameter_radius_preferences(&dr));
    EXPECT_STREQ("DIA", dr.diameter_symbol_text);
    EXPECT_EQ(3, dr.diameter_symbol);
    // A bad slot: its field's code, nothing written.
    Slots bad = s;
    bad.ints[ANN_SLOT_decimal_places + 2] = 10;
    EXPECT_EQ(1175100, ZY_DRF_set_preferences(bad.ints.data(), bad.reals.data(), bad.first, bad.second));
    bad = s;
    bad.reals[69] = INFINITY;
    EXPECT_EQ(1175001, ZY_DRF_set_preferences(bad.ints.data(), bad.reals.data(), bad.first, bad.second));
    EXPECT_TRUE(s == slots());

    // One annotation's own slots.
    zy_tag_t n = note();
    EXPECT_TRUE(s == object_slots(n)) << "it follows the part's";
    Slots own = s;
    own.reals[ANN_SET_char_size] = 7.0;
    own.ints[ANN_SLOT_vertical_note] = 1;
    std::strcpy(own.second, "R");
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(n, own.ints.data(), own.reals.data(), own.first, own.second));
    EXPECT_TRUE(own == object_slots(n));
    EXPECT_TRUE(s == slots()) << "the part's are untouched";
    bool vertical = false;
    ASSERT_EQ(0, ZY_DRF_ask_vertical_note(n, &vertical));
    EXPECT_TRUE(vertical);
    bad = own;
    bad.ints[ANN_SLOT_vertical_note] = 2;
    EXPECT_EQ(1175001, ZY_DRF_set_object_preferences(n, bad.ints.data(), bad.reals.data(), bad.first, bad.second));
    EXPECT_TRUE(own == object_slots(n));
    // Not a drafting object.
    zy_tag_t l = seg(0, 0, 1, 1);
    EXPECT_EQ(1175091, ZY_DRF_ask_object_preferences(l, own.ints.data(), own.reals.data(), nullptr, nullptr));
    EXPECT_EQ(1175091, ZY_DRF_set_object_preferences(NULL_TAG, own.ints.data(), own.reals.data(), nullptr, nullptr));
}

// A label's leaders are of the newer kind: set takes the arrow, three line
// triples and the orientation from the slots where they are in range, from
// the part's settings where not, and leaves the parameters the label reads
// (leader count and types, arrow length) as they were.
TEST_F(PreferencesTest, TheLeaderConversionDecidesEachValueByItself) {
    zy_tag_t l = label();
    const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(l));
    ASSERT_NE(nullptr, a);
    ASSERT_TRUE(a->new_leaders);
    const std::vector<int> ints_before = a->int_params;
    const std::vector<double> reals_before = a->real_params;
    Slots global = slots();
    Slots s = object_slots(l);
    s.ints[29] = 5;   // in range, but with fill 3: the part's first arrow
    s.ints[39] = 3;
    s.ints[41] = 0;   // triple 1: colour from the part's
    s.ints[42] = 3;   // font 3 kept
    s.ints[43] = 4;   // width from the part's
    s.ints[44] = 0;   // triple 4 is not read by set: kept as it was
    s.ints[37] = 99;  // the second arrow is not read either
    s.ints[1] = 7;    // the orientation: the part's
    s.reals[9] = 4.5; // the stub length
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(l, s.ints.data(), s.reals.data(), nullptr, nullptr));
    Slots got = object_slots(l);
    EXPECT_EQ(global.ints[29], got.ints[29]);
    EXPECT_EQ(global.ints[39], got.ints[39]);
    EXPECT_EQ(global.ints[41], got.ints[41]);
    EXPECT_EQ(3, got.ints[42]);
    EXPECT_EQ(global.ints[43], got.ints[43]);
    EXPECT_EQ(global.ints[44], got.ints[44]);
    EXPECT_EQ(global.ints[37], got.ints[37]);
    EXPECT_EQ(global.ints[1], got.ints[1]);
    EXPECT_EQ(4.5, got.reals[9]);
    a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(l));
    EXPECT_EQ(ints_before, a->int_params) << "leader count, types and the label's own parameters";
    EXPECT_EQ(reals_before, a->real_params) << "the arrow length";
    // With slot 29 in range and fill 2 the object's arrow is taken.
    s.ints[29] = 5;
    s.ints[39] = 2;
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(l, s.ints.data(), s.reals.data(), nullptr, nullptr));
    EXPECT_EQ(5, object_slots(l).ints[29]);
}

TEST_F(PreferencesTest, TheHostsPerObjectStatusesAreMapped) {
    zy_tag_t n = note();
    Slots s = object_slots(n);
    struct {
        int status, code;
    } rows[] = {{1, 1175008}, {2, 1175018}, {3, 1175056}, {4, 1175058}, {5, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        HOST_TEST_fail_service("ANN_set_object_preferences", row.status, 1);
        EXPECT_EQ(row.code, ZY_DRF_set_object_preferences(n, s.ints.data(), s.reals.data(), nullptr, nullptr));
    }
    HOST_TEST_fail_service("ANN_ask_object_preferences", 2, 1);
    EXPECT_EQ(1175056, ZY_DRF_ask_object_preferences(n, s.ints.data(), s.reals.data(), nullptr, nullptr));
    HOST_TEST_clear_faults();
}

// --- Single per-object settings ---------------------------------------------------------------

TEST_F(PreferencesTest, SingleSettingsOfOneAnnotation) {
    zy_tag_t d = parallel(seg(0, 0, 30, 40)), n = note(), l = label();
    bool b = true;
    EXPECT_EQ(0, ZY_DRF_ask_obj_suppress_pre_zeros(d, &b));
    EXPECT_TRUE(b) << "not angular: untouched";
    EXPECT_EQ(1175005, ZY_DRF_ask_obj_suppress_pre_zeros(NULL_TAG, &b));
    int option = 0, nominal = 0, tolerance = 0;
    EXPECT_EQ(1105004, ZY_DRF_ask_ang_obj_suppress_zeros(d, &option));
    EXPECT_EQ(1175008, ZY_DRF_ask_ang_obj_units_format(d, &nominal, &tolerance));
    EXPECT_EQ(1175005, ZY_DRF_ask_ang_obj_units_format(NULL_TAG, &nominal, &tolerance));
    int placement = -1;
    EXPECT_EQ(1105004, ZY_DRF_ask_obj_text_above_ldr(n, &placement));
    EXPECT_EQ(0, ZY_DRF_ask_obj_text_above_ldr(l, &placement));
    EXPECT_EQ(0, ZY_DRF_ask_obj_text_above_ldr(d, &placement));
    EXPECT_EQ(0, placement);
    EXPECT_EQ(0, ZY_DRF_set_vertical_note(l, true));
    EXPECT_EQ(0, object_slots(l).ints[ANN_SLOT_vertical_note]) << "not a note: nothing";
    EXPECT_EQ(0, ZY_DRF_set_vertical_note(n, true));
    ASSERT_EQ(0, ZY_DRF_ask_vertical_note(n, &b));
    EXPECT_TRUE(b);
    // Space factors: the value is checked before the object.
    EXPECT_EQ(1175172, ZY_DRF_set_dim_appended_text_space_factor(n, -1.0));
    EXPECT_EQ(1175008, ZY_DRF_set_dim_appended_text_space_factor(n, 1.0));
    EXPECT_EQ(1175174, ZY_DRF_set_dim_dim_line_space_factor(d, NAN));
    EXPECT_EQ(0, ZY_DRF_set_dim_tolerance_text_space_factor(d, 2.5));
    double f = 0;
    EXPECT_EQ(0, ZY_DRF_ask_dim_tolerance_text_space_factor(d, &f));
    EXPECT_EQ(2.5, f);
    EXPECT_EQ(1175008, ZY_DRF_ask_dim_dim_line_space_factor(NULL_TAG, &f));
    EXPECT_EQ(1175190, ZY_DRF_set_dim_inspection_type(d, 2));
    EXPECT_EQ(1175189, ZY_DRF_set_dim_reference_type(NULL_TAG, -1));
    EXPECT_EQ(1175008, ZY_DRF_set_dim_reference_type(n, 1));
    EXPECT_EQ(1105004, ZY_DRF_set_text_above_leader(9));
    EXPECT_EQ(0, ZY_DRF_set_text_above_leader(8));
    ASSERT_EQ(0, ZY_DRF_ask_text_above_leader(&placement));
    EXPECT_EQ(8, placement);
}

TEST_F(PreferencesTest, TheDimensionRecordWithBlocksIsReleasedWhole) {
    const long before = HOST_TEST_live_blocks();
    ZY_DRF_dimension_preferences1_s* p = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_preferences1(&p));
    ASSERT_NE(nullptr, p);
    ASSERT_NE(nullptr, p->narrow);
    ASSERT_NE(nullptr, p->chamfer);
    EXPECT_EQ(45.0, p->narrow->leader_angle);
    EXPECT_EQ(1, p->chamfer->form);
    EXPECT_STREQ("", p->chamfer->symbol_name);
    EXPECT_EQ(0, ZY_DRF_free_dimension_preferences1(p));
    EXPECT_EQ(0, ZY_DRF_free_dimension_preferences1(nullptr));
    EXPECT_EQ(before, HOST_TEST_live_blocks());
}

}  // namespace zyt_drf_preferences_test
