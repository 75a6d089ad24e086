// Centerlines, associativity, arrow and annotation data at the earlier
// levels: the same exports (no text box at the earliest level), arrows
// always from the arrow records, and text walked by the older engine with
// its "$" escapes and its refusals.  Custom symbols without their name
// (and at the earliest level without their leaders and attachment
// locations), origins without the numbered routines at the earliest level.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "level_exports.h"
#include "part_fixture.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_cline.h"
#include "zy_drf_data.h"
#include "zy_drf_origin.h"
#include "zy_drf_symbol.h"

namespace zyt_drf_data_levels_test {

TEST(EarlierDrfData, CarriesTheExports) {
    for (const char* name :
         {"ZY_DRF_create_linear_cline", "ZY_DRF_create_cpt_cline_fcir", "ZY_DRF_create_3pt_cline_pbolt",
          "ZY_DRF_create_offcyl_cline_obj", "ZY_DRF_create_sym_cline", "ZY_DRF_create_offctrpt_fy",
          "ZY_DRF_create_block_cline", "ZY_DRF_is_block_centerline", "ZY_DRF_ask_centerline_info",
          "ZY_DRF_free_centerline", "zy554a", "zy554b", "zy554c", "ZY_DRF_ask_associativity_data",
          "ZY_DRF_set_associativity_data", "ZY_DRF_init_associativity_data", "ZY_DRF_ask_arrow_data",
          "ZY_DRF__ask_arrow_info", "ZY_DRF_ask_ann_data", "ZY_DRF_ask_ann_arc_seg_angles",
          "ZY_DRF_ask_ann_line_seg_ends", "ZY_DRF_count_text_substring", "ZY_DRF_get_text_substring",
          "ZY_DRF_get_text_bars", "ZY_DRF_get_symbol_divider", "ZY_DRF_set_draft_common"})
        EXPECT_TRUE(level_exports(name)) << name;
}

class EarlierDrfDataTest : public NewPartTest {
protected:
    bool earliest() const { return !level_exports("ZY_DRF_ask_annotation_text_box"); }
    zy_tag_t note(const char* line) {
        char* lines[] = {const_cast<char*>(line)};
        double at[3] = {10, 20, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(1, lines, at, 0, &n));
        data_[0] = static_cast<int>(n);
        data_[4] = 1;
        return n;
    }
    int data_[10] = {};
};

TEST_F(EarlierDrfDataTest, ALabelsArrowComesFromItsRecords) {
    char text[1][133] = {"L"};
    double origin[3] = {0, 0, 0}, point[3] = {30, 40, 0};
    zy_tag_t label = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, text, origin, ZY_DRF_LEADER_ATTACH_SCREEN, nullptr, point, &label));
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = label;
    o.object2_tag = 1;
    int type = 0, fill = 0;
    double at[2], angle, incl, height, length;
    ASSERT_EQ(0, ZY_DRF_ask_arrow_data(&o, &type, &fill, at, &angle, &incl, &height, &length));
    EXPECT_NEAR(30, at[0], 1e-9);
    EXPECT_NEAR(40, at[1], 1e-9);
    EXPECT_NEAR(3.0, length, 1e-12) << "the legacy data's arrowhead length";
    EXPECT_NEAR(2 * 3.0 * std::tan(incl / 2), height, 1e-12);
    ZY_DRF_arrow_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF__ask_arrow_info(label, 1, &info));
    EXPECT_EQ(1, info[0].sequence) << "from the record's sequence";
    ZY_free(info);
}

TEST_F(EarlierDrfDataTest, TheOlderEngineWalksDollarEscapes) {
    note("$uAB$uC<&70>D<+>E<&90>");
    int line = 1, count = -1;
    ASSERT_EQ(0, ZY_DRF_count_text_substring(&line, data_, &count));
    // "$u", "AB", "$u", "C", "<&70>", "D", "<+>", "E", "<&90>"
    EXPECT_EQ(9, count);
    int index = 2, type = -1, length = -1;
    char text[ZY_DRF_MAX_SUBSTRING + 1];
    double origin[2], params[6];
    ASSERT_EQ(0, ZY_DRF_get_text_substring(&line, data_, &index, &type, &length, text, origin, params));
    EXPECT_STREQ("AB", text);
    EXPECT_NEAR(10, origin[0], 1e-9);
    int nbars = 0, types[ZY_DRF_MAX_BARS], chars[2 * ZY_DRF_MAX_BARS];
    double pts[4 * ZY_DRF_MAX_BARS];
    ASSERT_EQ(0, ZY_DRF_get_text_bars(&line, data_, &nbars, types, chars, pts));
    ASSERT_EQ(1, nbars);
    EXPECT_EQ(1, types[0]);
    EXPECT_EQ(3, chars[0]);
    EXPECT_EQ(4, chars[1]);
    int divider = 5;
    double s[2], e[2];
    EXPECT_EQ(0, ZY_DRF_get_symbol_divider(&line, data_, &divider, s, e)) << "the compartment divider";
    line = 2;
    ASSERT_EQ(0, ZY_DRF_count_text_substring(&line, data_, &count));
    EXPECT_EQ(0, count) << "no second line";
}

TEST_F(EarlierDrfDataTest, TheOlderEngineRefusesWhatItCannotRead) {
    for (const char* bad : {"A$", "A$x", "<u>A", "<&70", "<Qs>1<Qe>"}) {
        SCOPED_TRACE(bad);
        note(bad);
        int line = 1, count = 7;
        EXPECT_EQ(-2, ZY_DRF_count_text_substring(&line, data_, &count));
        int index = 1, type = -1, length = -1;
        char text[ZY_DRF_MAX_SUBSTRING + 1] = "untouched";
        double origin[2], params[6];
        EXPECT_EQ(earliest() ? -2 : 4, ZY_DRF_get_text_substring(&line, data_, &index, &type, &length, text, origin, params));
        EXPECT_STREQ("untouched", text);
    }
}

TEST_F(EarlierDrfDataTest, CenterlinesAreTheSame) {
    std::vector<ZY_DRF_object_s> recs;
    for (double a : {0.0, 1.0, 2.0}) {
        double xyz[3] = {20 * std::cos(a), 20 * std::sin(a), 0};
        zy_tag_t p = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
        ZY_DRF_object_s o;
        ZY_DRF_init_object_structure(&o);
        o.object_tag = p;
        recs.push_back(o);
    }
    zy_tag_t cl = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_3pt_cline_fcir(3, recs.data(), &cl));
    int form = 0;
    double origin[3];
    ZY_DRF_centerline_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_centerline_info(cl, &form, origin, &info));
    EXPECT_EQ(2, form);
    ASSERT_EQ(1, info->num_arcs);
    EXPECT_NEAR(20, info->arc_info[0].radius, 1e-9);
    EXPECT_EQ(0, ZY_DRF_free_centerline(&info));
}

class EarlierCustomSymbolTest : public NewPartTest {};

TEST_F(EarlierCustomSymbolTest, CustomSymbolsAndOriginsOfTheLevel) {
    // The listing of a symbol-font file is at the previous level only.
    const bool previous = level_exports("ZY_DRF_ask_symbol_data_from_name");
    EXPECT_FALSE(level_exports("ZY_DRF_ask_custom_symbol_name"));
    for (const char* name : {"ZY_DRF_ask_custom_symbol_leader", "ZY_DRF_free_leader_data",
                             "ZY_DRF_ask_custom_symbol_attach_locations", "zy5552", "zy5553"})
        EXPECT_EQ(previous, level_exports(name)) << name;
    for (const char* name : {"ZY_DRF_create_custom_symbol_instance", "ZY_DRF_ask_custom_symbol_pieces",
                             "ZY_DRF_set_custom_symbol_scale", "ZY_DRF_set_associative_origin",
                             "ZY_DRF_transfer_to_drawing"})
        EXPECT_TRUE(level_exports(name)) << name;

    ZY_CURVE_line_t l = {{0, 0, 0}, {4, 0, 0}};
    zy_tag_t line = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ZY_DRF_custom_symbol_data_s d;
    ASSERT_EQ(0, ZY_DRF_initialize_custom_symbol_data(&d));
    d.objects = &line;
    d.num_objects = 1;
    d.scale = 2;
    zy_tag_t s = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_custom_symbol_instance(&d, &s));
    ASSERT_EQ(0, ZY_DRF_set_custom_symbol_angle(s, 45));
    double v = 0;
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_angle(s, &v));
    EXPECT_EQ(45, v);
    ASSERT_EQ(0, ZY_DRF_ask_custom_symbol_scale(s, &v));
    EXPECT_EQ(2, v);
    double o[3] = {3, 4, 0};
    ASSERT_EQ(0, ZY_DRF_set_origin(s, o));
    ZY_DRF_assoc_origin_s* r = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_associative_origin(s, &r, o));
    EXPECT_EQ(0, r->origin_type);
    EXPECT_EQ(3, o[0]);
    ZY_free(r);
    // An alignment with itself is the host's refusal, given as the record's.
    ZY_DRF_assoc_origin_s self{};
    self.origin_type = 7;
    self.offset_object = s;
    EXPECT_EQ(1105005, ZY_DRF_set_associative_origin(s, &self, o));
    ZY_DRF_assoc_origin_s none{};
    EXPECT_EQ(0, ZY_DRF_set_associative_origin(s, &none, o));
}

}  // namespace zyt_drf_data_levels_test
