// Draft-aid and dimension inquiry: text blocks with their lines (a line of
// 200 characters whole and cut to 132), block counts, labels, GD&T symbols
// with three leaders and their arrows, ID symbols, the records of a parallel
// and a folded-radius dimension, appended text by location (round trip,
// kept through an update, undo and reopen, refusals that change nothing),
// the cylindrical double form, and the kind checks.  Every record handed
// out is released and the live-block count comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "feature_fixture.h"
#include "host/annot/annot_dimension.h"
#include "host/testing.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_info.h"
#include "zy_drf_prefs.h"
#include "zy_gdt.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_undo.h"

namespace zyt_drf_inquiry_test {

namespace {

constexpr double kPi = 3.14159265358979323846;

ZY_DRF_object_s end_of(zy_tag_t object, int modifier) {
    ZY_DRF_object_s o;
    ZY_DRF_init_object_structure(&o);
    o.object_tag = object;
    o.assoc_type = ZY_DRF_ASSOC_END_POINT;
    o.assoc_modifier = modifier;
    return o;
}

class InquiryTest : public FeaturePartTest {
protected:
    void SetUp() override {
        FeaturePartTest::SetUp();
        start_blocks_ = HOST_TEST_live_blocks();
        std::memset(&text_, 0, sizeof text_);
    }
    void TearDown() override {
        EXPECT_EQ(start_blocks_, HOST_TEST_live_blocks()) << "every record released";
        FeaturePartTest::TearDown();
    }
    zy_tag_t seg(double x0, double y0, double x1, double y1) {
        ZY_CURVE_line_t l = {{x0, y0, 0}, {x1, y1, 0}};
        zy_tag_t t = NULL_TAG;
        EXPECT_EQ(0, ZY_CURVE_create_line(&l, &t));
        return t;
    }
    zy_tag_t dim(int kind, zy_tag_t line) {
        ZY_DRF_object_s a = end_of(line, 1), b = end_of(line, 2);
        zy_tag_t d = NULL_TAG;
        int rc = kind == 4 ? ZY_DRF_create_cylindrical_dim(&a, &b, &text_, origin_, &d)
                           : ZY_DRF_create_parallel_dim(&a, &b, &text_, origin_, &d);
        EXPECT_EQ(0, rc);
        return d;
    }
    zy_tag_t note(const std::vector<std::string>& lines) {
        std::vector<char*> p;
        for (const std::string& s : lines) p.push_back(const_cast<char*>(s.c_str()));
        double at[3] = {10, 20, 0};
        zy_tag_t n = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_note(static_cast<int>(p.size()), p.data(), at, 0, &n));
        return n;
    }
    // The appended groups as (location, lines).
    std::vector<std::pair<int, std::vector<std::string>>> appended(zy_tag_t d) {
        int n = -1;
        ZY_DRF_appended_text_s* t = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_appended_text(d, &n, &t));
        std::vector<std::pair<int, std::vector<std::string>>> out;
        for (int i = 0; i < n; ++i) {
            std::vector<std::string> lines(t[i].lines, t[i].lines + t[i].num_lines);
            out.emplace_back(t[i].location, lines);
        }
        EXPECT_EQ(0, ZY_DRF_free_appended_text(n, t));
        ZY_free(t);
        return out;
    }

    ZY_DRF_dim_text_s text_;
    double origin_[3] = {10, 60, 0};
    long start_blocks_ = 0;
};

using Groups = std::vector<std::pair<int, std::vector<std::string>>>;

}  // namespace

TEST_F(InquiryTest, ANotesBlockHoldsItsLinesWholeAndCut) {
    const std::string long_line(200, 'x');
    zy_tag_t n = note({long_line, "AB"});
    int num = -1;
    ZY_DRF_text_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_draft_aid_text_info(n, &num, &info));
    ASSERT_EQ(1, num);
    const ZY_DRF_text_info_s& b = info[0];
    EXPECT_EQ(1, b.text_type) << "a drafting object's text";
    ASSERT_EQ(2, b.num_lines);
    EXPECT_EQ(132, b.lines[0].num_chars);
    EXPECT_EQ(std::string(132, 'x'), b.lines[0].string);
    EXPECT_EQ(200, b.lines[0].full_num_chars);
    EXPECT_EQ(long_line, b.lines[0].full_string);
    EXPECT_EQ(2, b.lines[1].num_chars);
    EXPECT_STREQ("AB", b.lines[1].full_string);
    EXPECT_EQ(2, b.lines[1].line_code);
    // The layout's metric for the defaults (docs/text_tokens.md).
    EXPECT_DOUBLE_EQ(3.5, b.block_values_1[0]);
    EXPECT_DOUBLE_EQ(2.5, b.block_values_1[1]);
    EXPECT_DOUBLE_EQ(7.0, b.block_values_2[0]) << "line pitch";
    EXPECT_DOUBLE_EQ(0.5, b.block_values_2[1]) << "gap";
    EXPECT_NEAR(200 * 3.0 - 0.5, b.block_values_2[3], 1e-9) << "the longest line";
    EXPECT_DOUBLE_EQ(3.5 + 7.0, b.block_values_2[4]) << "two lines high";
    EXPECT_DOUBLE_EQ(10, b.origin[0]);
    EXPECT_DOUBLE_EQ(20, b.origin[1]);
    ASSERT_EQ(0, ZY_DRF_free_text(num, &info));
}

// A line may show another annotation's text: "<@n>" names it by tag as
// written and is kept by persistent id, so it follows the annotation's text
// through an update and a reopen; "<@NAME>" shows nothing; a reference that
// names no annotation, and an escaped "<<@", stay as they are.
TEST_F(InquiryTest, ReferencesToOtherAnnotationsShowTheirText) {
    zy_tag_t line = seg(0, 0, 30, 40), d = dim(3, line);
    zy_tag_t cut = note({std::string("AB\x03" "CD"), "second line"});
    const std::string ref_d = "<@" + std::to_string(d) + ">", ref_cut = "<@" + std::to_string(cut) + ">";
    zy_tag_t n = note({"SEE " + ref_d + " AND " + ref_cut, "<@NAME>X", "<<@" + std::to_string(d) + "> <@4000000000>",
                       "<@" + std::to_string(line) + "> <@99999999999>"});
    // The lines of an annotation's only block, as the inquiry gives them.
    auto lines_of = [&](zy_tag_t object) {
        int num = 0;
        ZY_DRF_text_info_s* info = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_draft_aid_text_info(object, &num, &info));
        std::vector<std::string> out;
        for (int i = 0; i < num; ++i)
            for (int j = 0; j < info[i].num_lines; ++j) out.push_back(info[i].lines[j].full_string);
        EXPECT_EQ(0, ZY_DRF_free_text(num, &info));
        return out;
    };
    const std::string fifty = lines_of(d).at(0);
    EXPECT_EQ("50.00", fifty.substr(0, 5)) << fifty;
    const std::vector<std::string> want = {"SEE " + fifty + " AND AB", "X", "<<@" + std::to_string(d) + "> <@4000000000>",
                                           "<@" + std::to_string(line) + "> <@99999999999>"};
    EXPECT_EQ(want, lines_of(n)) << "a curve, a tag beyond 32 bits and an escaped code are kept";
    // The layout lays the text shown: the block's longest line is "AB" (a
    // cell 3.0, less the gap after the last character).
    zy_tag_t only = note({ref_cut});
    int num = 0;
    ZY_DRF_text_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_draft_aid_text_info(only, &num, &info));
    ASSERT_EQ(1, num);
    EXPECT_NEAR(3.0 * 2 - 0.5, info[0].block_values_2[3], 1e-9);
    ASSERT_EQ(0, ZY_DRF_free_text(num, &info));

    // The dimension measures again: the note shows its new text.
    ZY_CURVE_line_t nl = {{0, 0, 0}, {6, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    const std::string ten = lines_of(d).at(0);
    EXPECT_EQ("10.00", ten.substr(0, 5)) << ten;
    EXPECT_EQ("SEE " + ten + " AND AB", lines_of(n).at(0));

    // Appended text refers as well.
    char* above[] = {const_cast<char*>(ref_cut.c_str())};
    ZY_DRF_appended_text_s set[1] = {{2, 1, above}};
    ASSERT_EQ(0, ZY_DRF_set_appended_text(d, 1, set));
    EXPECT_EQ("AB", lines_of(d).at(1));

    // Reopened, the references find their annotations by persistent id.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> notes = objects_of_type(25, 1), dims = objects_of_type(26);
    ASSERT_EQ(3u, notes.size());
    ASSERT_EQ(1u, dims.size());
    EXPECT_EQ("SEE " + ten + " AND AB", lines_of(notes[1]).at(0));
    EXPECT_EQ("AB", lines_of(dims[0]).at(1));

    // A deleted annotation leaves its reference as the part keeps it.
    ASSERT_EQ(0, ZY_OBJ_delete_object(notes[0]));
    const std::string kept = lines_of(notes[1]).at(0);
    EXPECT_EQ(0u, kept.find("SEE " + ten + " AND <@#")) << kept;

    // A line of many references to a long line grows to a bound: the
    // references past it stay as stored.
    zy_tag_t long_note = note({std::string(4000, 'L')});
    std::string many;
    for (int i = 0; i < 100; ++i) many += "<@" + std::to_string(long_note) + ">";
    zy_tag_t big = note({many});
    const std::string read = lines_of(big).at(0);
    EXPECT_EQ(16u * 4000u, read.find("<@#")) << "16 texts fit in 65536 bytes";
    EXPECT_EQ(std::string(16 * 4000, 'L'), read.substr(0, 16 * 4000));

    // Unclosed codes are characters; the name after them still goes.
    std::string open;
    for (int i = 0; i < 5000; ++i) open += "<@";
    EXPECT_EQ(open + "<@1 >", lines_of(note({open + "<@1 ><@NAME>"})).at(0));
}

TEST_F(InquiryTest, KindChecksOfTheTextAidInquiries) {
    zy_tag_t line = seg(0, 0, 30, 40), d = dim(3, line), n = note({"N"});
    char text[1][133] = {"L"};
    double o[3] = {0, 0, 0}, pt[3] = {30, 40, 0};
    zy_tag_t label = NULL_TAG, id = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_label(1, text, o, ZY_DRF_LEADER_ATTACH_SCREEN, nullptr, pt, &label));
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(4, const_cast<char*>("7"), nullptr, o, 1, 2, nullptr, nullptr, &id));
    double at[3];
    ZY_DRF_label_info_s* li = nullptr;
    ZY_DRF_id_symbol_info_s* ii = nullptr;
    int type = 0, num = 0;
    ZY_DRF_text_info_s* ti = nullptr;
    struct Row {
        const char* what;
        int got, want;
    } const rows[] = {
        {"label info of an ID symbol", ZY_DRF_ask_label_info(id, at, &li), 1175068},
        {"label info of a dimension", ZY_DRF_ask_label_info(d, at, &li), 1175068},
        {"label info of a line", ZY_DRF_ask_label_info(line, at, &li), 1175008},
        {"label info of no object", ZY_DRF_ask_label_info(NULL_TAG, at, &li), 1175063},
        {"GD&T info of a label", ZY_DRF_ask_gdt_symbol_info(label, at, &li), 1175070},
        {"ID info of a label", ZY_DRF_ask_id_symbol_info(label, &type, at, &ii), 1175069},
        {"ID info of a line", ZY_DRF_ask_id_symbol_info(line, &type, at, &ii), 1175008},
        {"ID info of no object", ZY_DRF_ask_id_symbol_info(NULL_TAG, &type, at, &ii), 1175063},
        {"ID type of a note", ZY_DRF_ask_id_symbol_type(n, &type), 1175008},
        {"ID type of no object", ZY_DRF_ask_id_symbol_type(NULL_TAG, &type), 1175005},
        {"text of a line", ZY_DRF_ask_draft_aid_text_info(line, &num, &ti), 1175008},
        {"text of no object", ZY_DRF_ask_draft_aid_text_info(NULL_TAG, &num, &ti), 1175063},
        {"blocks of a line", ZY_DRF_ask_number_blocks(line, nullptr), 1105005},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.got) << r.what;
    EXPECT_EQ(nullptr, li);
    EXPECT_EQ(nullptr, ii);
    int counts[5];
    EXPECT_EQ(1175008, ZY_DRF_ask_number_blocks(line, counts));
    ASSERT_EQ(0, ZY_DRF_ask_id_symbol_type(id, &type));
    EXPECT_EQ(4, type);
}

TEST_F(InquiryTest, AGdtSymbolWithThreeLeadersGivesThreeArrows) {
    char text[1][133] = {"<&70>A<+>0.1<&90>"};
    double o[3] = {10, 10, 0};
    ZY_DRF_gdt_leaders_s l;
    std::memset(&l, 0, sizeof l);
    l.leader_type = 1;
    l.num_leaders = 3;
    for (int i = 0; i < 3; ++i) {
        l.leaders[i].point[0] = 40.0 + 10 * i;
        l.leaders[i].point[1] = 30;
    }
    zy_tag_t g = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_gdt_symbol_with_multiple_leaders(1, text, o, &l, 1, &g));
    double at[3] = {-1, -1, -1};
    ZY_DRF_gdt_symbol_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_gdt_symbol_info(g, at, &info));
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(10, at[0]);
    EXPECT_EQ(10, at[1]);
    EXPECT_EQ(1, info->num_text);
    ASSERT_NE(nullptr, info->text_info);
    EXPECT_EQ(1, info->text_info[0].num_lines);
    EXPECT_EQ(3, info->num_leaders);
    ASSERT_NE(nullptr, info->leader_info);
    EXPECT_EQ(3, info->num_arrows);
    ASSERT_NE(nullptr, info->arrow_info);
    for (int i = 0; i < 3; ++i) EXPECT_NE(6, info->arrow_info[i].arrow_type) << "arrow " << i << " was read";
    int counts[5];
    ASSERT_EQ(0, ZY_DRF_ask_number_blocks(g, counts));
    EXPECT_EQ(1, counts[2]) << "one text block";
    EXPECT_EQ(3, counts[4]) << "one association per leader";
    ASSERT_EQ(0, ZY_DRF_free_gdtsymbol(&info));
}

TEST_F(InquiryTest, AnIdSymbolsRecord) {
    double o[3] = {5, 6, 0}, pt[3] = {25, 6, 0};
    zy_tag_t id = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(3, const_cast<char*>("12"), const_cast<char*>("B"), o, 2, 2, nullptr, pt,
                                         &id));
    int type = 0;
    double at[3];
    ZY_DRF_id_symbol_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_id_symbol_info(id, &type, at, &info));
    EXPECT_EQ(3, type);
    EXPECT_DOUBLE_EQ(10, info->size) << "the part's ID symbol size";
    EXPECT_EQ(5, at[0]);
    ASSERT_EQ(2, info->num_text) << "the upper and the lower text";
    EXPECT_STREQ("12", info->text_info[0].lines[0].string);
    EXPECT_STREQ("B", info->text_info[1].lines[0].string);
    EXPECT_DOUBLE_EQ(info->text_info[0].origin[1] - 7.0, info->text_info[1].origin[1]) << "one line pitch below";
    EXPECT_EQ(1, info->num_leaders);
    EXPECT_EQ(1, info->num_arrows);
    ASSERT_EQ(0, ZY_DRF_free_idsymbol(&info));
}

TEST_F(InquiryTest, TheRecordsOfAParallelAndAFoldedRadiusDimension) {
    zy_tag_t line = seg(0, 0, 30, 40), d = dim(3, line);
    int subtype = 0;
    double at[3];
    ZY_DRF_dim_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_dim_info(d, &subtype, at, &info));
    EXPECT_EQ(3, subtype);
    EXPECT_EQ(origin_[0], at[0]);
    EXPECT_EQ(origin_[1], at[1]);
    ASSERT_EQ(1, info->num_text);
    EXPECT_EQ(1, info->text_info[0].text_type) << "the main text";
    EXPECT_STREQ("50.00", info->text_info[0].lines[0].string);
    EXPECT_EQ(3, info->num_dim_lines) << "two extension lines and the dimension line";
    ASSERT_NE(nullptr, info->dim_line_info);
    EXPECT_EQ(2, info->dim_line_info->num_assoc);
    EXPECT_EQ(2, info->num_arrows);
    EXPECT_EQ(0, info->num_arcs) << "a parallel dimension has no arcs";
    int counts[5];
    ASSERT_EQ(0, ZY_DRF_ask_number_blocks(d, counts));
    EXPECT_EQ(info->num_dim_lines, counts[0]);
    EXPECT_EQ(0, counts[1]);
    EXPECT_EQ(1, counts[2]);
    EXPECT_EQ(2, counts[3]);
    EXPECT_EQ(2, counts[4]);
    ASSERT_EQ(0, ZY_DRF_free_dimension(&info));

    // A folded radius on an arc of radius 12.5 about the origin, folded at
    // the point (0, 10).
    zy_tag_t m = NULL_TAG;
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    ASSERT_EQ(0, ZY_CSYS_create_matrix(id, &m));
    ZY_CURVE_arc_t a = {m, 0, kPi, {0, 0, 0}, 12.5};
    zy_tag_t arc = NULL_TAG, p = NULL_TAG;
    ASSERT_EQ(0, ZY_CURVE_create_arc(&a, &arc));
    double xyz[3] = {0, 10, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(xyz, &p));
    ZY_DRF_object_s ar, pt;
    ZY_DRF_init_object_structure(&ar);
    ZY_DRF_init_object_structure(&pt);
    ar.object_tag = arc;
    ar.assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
    pt.object_tag = p;
    double fold[3] = {5, 5, 0};
    zy_tag_t f = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_foldedradius_dim(&ar, &pt, fold, 0.5, &text_, origin_, &f));
    ASSERT_EQ(0, ZY_DRF_ask_dim_info(f, &subtype, at, &info));
    EXPECT_EQ(16, subtype);
    EXPECT_STREQ("R12.50", info->text_info[0].lines[0].string) << "the radius symbol before the value";
    ASSERT_EQ(0, ZY_DRF_free_dimension(&info));
    ZY_DRF_folded_radius_info_s fr;
    ASSERT_EQ(0, ZY_DRF_ask_folded_radius_info(f, &fr));
    EXPECT_DOUBLE_EQ(0.5, fr.fold_angle);
    EXPECT_NEAR(10, fr.fold_offset, 1e-9) << "from the fold's point to the centre";
    EXPECT_EQ(origin_[1], fr.origin[1]);
    EXPECT_EQ(1175073, ZY_DRF_ask_folded_radius_info(d, &fr));
    EXPECT_EQ(1175008, ZY_DRF_ask_folded_radius_info(line, &fr));
    EXPECT_EQ(1175063, ZY_DRF_ask_folded_radius_info(NULL_TAG, &fr));

    // The text inquiry.
    int nm = -1, ns = -1;
    char **main = nullptr, **second = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_dimension_text(d, &nm, &main, &ns, &second));
    ASSERT_EQ(1, nm);
    EXPECT_STREQ("50.00", main[0]);
    EXPECT_EQ(0, ns);
    EXPECT_EQ(nullptr, second);
    ZY_free_string_array(nm, main);
    zy_tag_t n = note({"N"});
    EXPECT_EQ(1175071, ZY_DRF_ask_dimension_text(n, &nm, &main, &ns, &second));
    EXPECT_EQ(1175063, ZY_DRF_ask_dimension_text(NULL_TAG, &nm, &main, &ns, &second));
    EXPECT_EQ(1175071, ZY_DRF_ask_dim_info(n, &subtype, at, &info));
    EXPECT_EQ(1175008, ZY_DRF_ask_dim_info(line, &subtype, at, &info));
    EXPECT_EQ(1175063, ZY_DRF_ask_dim_info(NULL_TAG, &subtype, at, &info));
    EXPECT_EQ(nullptr, info);
}

TEST_F(InquiryTest, AppendedTextByLocation) {
    char made[1][133] = {"MADE"};
    text_.num_appended_lines = 1;
    text_.appended_lines = made;
    zy_tag_t line = seg(0, 0, 30, 40), d = dim(3, line);
    EXPECT_EQ((Groups{{1, {"MADE"}}}), appended(d)) << "a new dimension's lines are at location 1";

    char* before[] = {const_cast<char*>("B1"), const_cast<char*>("B2")};
    char* above[] = {const_cast<char*>("UP")};
    ZY_DRF_appended_text_s set[2] = {{2, 1, above}, {0, 2, before}};
    ASSERT_EQ(0, ZY_DRF_set_appended_text(d, 2, set));
    const Groups want = {{0, {"B1", "B2"}}, {1, {"MADE"}}, {2, {"UP"}}};
    EXPECT_EQ(want, appended(d)) << "in location order; location 1 kept";
    // The text blocks: the main text, then the appended groups (type 6).
    int num = 0;
    ZY_DRF_text_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_draft_aid_text_info(d, &num, &info));
    ASSERT_EQ(4, num);
    EXPECT_EQ(1, info[0].text_type);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(6, info[i].text_type) << i;
    ASSERT_EQ(0, ZY_DRF_free_text(num, &info));

    // Kept through an update that measures the dimension again.
    ZY_CURVE_line_t nl = {{0, 0, 0}, {6, 8, 0}};
    ASSERT_EQ(0, ZY_CURVE_edit_line_data(line, &nl));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(10, DIM_ask_value(d), 1e-9);
    EXPECT_EQ(want, appended(d));

    // Refusals change nothing.
    ZY_DRF_appended_text_s twice[2] = {{3, 1, above}, {3, 1, above}};
    ZY_DRF_appended_text_s five[5] = {{0, 1, above}, {1, 1, above}, {2, 1, above}, {3, 1, above}, {0, 1, above}};
    ZY_DRF_appended_text_s bad_location[1] = {{4, 1, above}};
    ZY_DRF_appended_text_s negative[1] = {{3, -1, above}};
    ZY_DRF_appended_text_s no_lines[1] = {{3, 2, nullptr}};
    zy_tag_t n = note({"N"});
    struct Row {
        const char* what;
        int got, want;
    } const rows[] = {
        {"a location twice", ZY_DRF_set_appended_text(d, 2, twice), 1105006},
        {"five records", ZY_DRF_set_appended_text(d, 5, five), 1105005},
        {"no records", ZY_DRF_set_appended_text(d, 0, set), 1105005},
        {"location 4", ZY_DRF_set_appended_text(d, 1, bad_location), 1105006},
        {"a negative count", ZY_DRF_set_appended_text(d, 1, negative), 1105006},
        {"no lines", ZY_DRF_set_appended_text(d, 1, no_lines), 1105006},
        {"a NULL array", ZY_DRF_set_appended_text(d, 1, nullptr), 1105006},
        {"no dimension", ZY_DRF_set_appended_text(NULL_TAG, 1, set), 1175005},
        {"a note", ZY_DRF_set_appended_text(n, 1, set), 1175071},
        {"ask of a note", ZY_DRF_ask_appended_text(n, &num, nullptr), 1105006},
        {"free of 0 records", ZY_DRF_free_appended_text(0, nullptr), 0},
        {"free of 5 records", ZY_DRF_free_appended_text(5, set), 1105004},
        {"free of foreign lines", ZY_DRF_free_appended_text(1, set), 1105005},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.got) << r.what;
    EXPECT_EQ(want, appended(d));

    // Undo gives the earlier text back; reopen keeps it.
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "appended", &mark));
    ZY_DRF_appended_text_s below[1] = {{3, 1, above}};
    ASSERT_EQ(0, ZY_DRF_set_appended_text(d, 1, below));
    EXPECT_EQ(4u, appended(d).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "appended"));
    EXPECT_EQ(want, appended(d));
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    EXPECT_EQ(want, appended(dims[0]));
}

// A dimension that a tolerance feature's instance owns shows the feature's
// size: its appended text is the feature's to set, and the call is refused
// with the text unchanged.  The dimension beside it still takes text.
TEST_F(InquiryTest, ADimensionAToleranceFeatureOwnsRefusesAppendedText) {
    zy_tag_t owned = dim(3, seg(0, 0, 30, 40)), free_dim = dim(3, seg(50, 0, 80, 40));
    char* up[] = {const_cast<char*>("UP")};
    ZY_DRF_appended_text_s set[1] = {{2, 1, up}};
    ASSERT_EQ(0, ZY_DRF_set_appended_text(owned, 1, set));
    zy_tag_t feature = NULL_TAG;
    ASSERT_EQ(0, ZY_GDT_upgrade_legacy_feature(1, &owned, 0, 3, 0, nullptr, nullptr, &feature));
    ASSERT_NE(NULL_TAG, feature);
    char* other[] = {const_cast<char*>("OTHER")};
    ZY_DRF_appended_text_s change[1] = {{2, 1, other}};
    EXPECT_EQ(1175009, ZY_DRF_set_appended_text(owned, 1, change));
    EXPECT_EQ((Groups{{2, {"UP"}}}), appended(owned));
    EXPECT_EQ(0, ZY_DRF_set_appended_text(free_dim, 1, change));
    EXPECT_EQ((Groups{{2, {"OTHER"}}}), appended(free_dim));
}

TEST_F(InquiryTest, TheCylindricalDoubleForm) {
    zy_tag_t line = seg(0, 0, 30, 40), c = dim(4, line), p = dim(3, line);
    int status = -1;
    ASSERT_EQ(0, ZY_DRF_set_cyl_dim(c, 1, &status));
    EXPECT_EQ(0, status);
    EXPECT_NEAR(100, DIM_ask_value(c), 1e-9) << "twice the distance";
    ASSERT_EQ(0, ZY_DRF_set_cyl_dim(c, 1, &status));
    EXPECT_EQ(1, status) << "the form it has already";
    struct Row {
        const char* what;
        zy_tag_t dimension;
        int flag, code;
    } const rows[] = {
        {"flag 2", c, 2, 1175001}, {"flag -1", c, -1, 1175001}, {"a parallel dimension", p, 1, 1175081},
        {"a line", line, 0, 1175081}, {"no dimension", NULL_TAG, 0, 1175063},
    };
    for (const Row& r : rows) {
        status = -1;
        EXPECT_EQ(r.code, ZY_DRF_set_cyl_dim(r.dimension, r.flag, &status)) << r.what;
        EXPECT_EQ(2, status) << r.what;
    }
    EXPECT_NEAR(100, DIM_ask_value(c), 1e-9);
    ASSERT_EQ(0, ZY_DRF_set_cyl_dim(c, 0, &status));
    EXPECT_EQ(0, status);
    EXPECT_NEAR(50, DIM_ask_value(c), 1e-9);
}

TEST_F(InquiryTest, IdSymbolShapesPerType) {
    const double r = 5, cx = 5, cy = 6, s3 = std::sqrt(3.0) / 2;
    struct Row {
        int type, lines, arcs;
        double first[4];  // the first line (x0, y0, x1, y1), or the first arc's centre and radius
    } const rows[] = {
        {1, 0, 1, {cx, cy, r, 0}},
        {2, 1, 1, {cx - r, cy, cx + r, cy}},
        {3, 4, 0, {cx - r, cy - r, cx + r, cy - r}},
        {4, 5, 0, {cx - r, cy - r, cx + r, cy - r}},
        {5, 6, 0, {cx + r, cy, cx + r / 2, cy + r * s3}},
        {6, 7, 0, {cx + r, cy, cx + r / 2, cy + r * s3}},
        {7, 3, 0, {cx, cy + r, cx - r * s3, cy - r / 2}},
        {8, 3, 0, {cx, cy - r, cx + r * s3, cy + r / 2}},
        {9, 6, 0, {cx - r, cy - r, cx + r, cy - r}},
        {10, 2, 2, {cx, cy + r, cx, cy + r}},
        {11, 5, 0, {cx - r, cy + r, cx + r / 2, cy + r}},
    };
    double o[3] = {cx, cy, 0};
    for (const Row& row : rows) {
        zy_tag_t id = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_id_symbol(row.type, const_cast<char*>("12"), nullptr, o, 1, 2, nullptr, nullptr, &id));
        int nl = -1, na = -1;
        double (*lines)[6] = nullptr;
        ZY_DRF_arc_info_s* arcs = nullptr;
        ASSERT_EQ(0, ZY_DRF_ask_id_symbol_geometry(id, &nl, &lines, &na, &arcs)) << row.type;
        EXPECT_EQ(row.lines, nl) << row.type;
        EXPECT_EQ(row.arcs, na) << row.type;
        if (nl > 0) {
            const double want[6] = {row.first[0], row.first[1], 0, row.first[2], row.first[3], 0};
            for (int k = 0; k < 6; ++k) EXPECT_NEAR(want[k], lines[0][k], 1e-9) << "type " << row.type << " " << k;
        } else if (na > 0) {
            EXPECT_NEAR(row.first[0], arcs[0].center[0], 1e-9);
            EXPECT_NEAR(row.first[1], arcs[0].center[1], 1e-9);
            EXPECT_NEAR(row.first[2], arcs[0].radius, 1e-9);
            EXPECT_NEAR(0, arcs[0].start_angle, 1e-9);
            EXPECT_NEAR(2 * kPi, arcs[0].end_angle, 1e-9) << "a whole circle";
        }
        for (int k = 0; k < na; ++k) EXPECT_GT(arcs[k].end_angle, arcs[k].start_angle) << row.type;
        if (row.type == 10) {
            // The text box (5.5 long) and the margin (0.5) fit within the
            // half-circles: no straight length; the right half-circle runs
            // from 3 pi / 2 over 0 to pi / 2 (reported as pi / 2 + 2 pi).
            EXPECT_NEAR(cx, arcs[0].center[0], 1e-9);
            EXPECT_NEAR(3 * kPi / 2, arcs[0].start_angle, 1e-9);
            EXPECT_NEAR(kPi / 2 + 2 * kPi, arcs[0].end_angle, 1e-9);
            EXPECT_NEAR(kPi / 2, arcs[1].start_angle, 1e-9);
            EXPECT_NEAR(3 * kPi / 2, arcs[1].end_angle, 1e-9);
        }
        ZY_free(lines);
        ZY_free(arcs);
    }
}

TEST_F(InquiryTest, AnIdSymbolsAngleAndTextBoxPlaceItsShape) {
    double o[3] = {5, 6, 0};
    zy_tag_t sq = NULL_TAG, circle = NULL_TAG, box = NULL_TAG;
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(3, const_cast<char*>("12"), nullptr, o, 1, 2, nullptr, nullptr, &sq));
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(1, const_cast<char*>("12"), nullptr, o, 1, 2, nullptr, nullptr, &circle));
    const std::string long_text(10, 'W');  // 29.5 long: straight sides of 29.5 / 2 + 0.5 - 5 each way
    ASSERT_EQ(0, ZY_DRF_create_id_symbol(10, const_cast<char*>(long_text.c_str()), nullptr, o, 1, 2, nullptr, nullptr,
                                         &box));
    int ints[100];
    double reals[70];
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(sq, ints, reals, nullptr, nullptr));
    reals[3] = 90;  // the shape turned a quarter
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(sq, ints, reals, nullptr, nullptr));
    ASSERT_EQ(0, ZY_DRF_ask_object_preferences(circle, ints, reals, nullptr, nullptr));
    ints[30] = 1;  // the origin at the text box's upper left corner
    ASSERT_EQ(0, ZY_DRF_set_object_preferences(circle, ints, reals, nullptr, nullptr));
    int nl = 0, na = 0;
    double (*lines)[6] = nullptr;
    ZY_DRF_arc_info_s* arcs = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_id_symbol_geometry(sq, &nl, &lines, &na, &arcs));
    ASSERT_EQ(4, nl);
    const double turned[6] = {10, 1, 0, 10, 11, 0};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(turned[k], lines[0][k], 1e-9) << k;
    ZY_free(lines);
    ASSERT_EQ(0, ZY_DRF_ask_id_symbol_geometry(circle, &nl, &lines, &na, &arcs));
    ASSERT_EQ(1, na);
    // The box of "12" over an empty lower line: 5.5 long, 3.5 + 7 high.
    EXPECT_NEAR(5 + 5.5 / 2, arcs[0].center[0], 1e-9);
    EXPECT_NEAR(6 - 10.5 / 2, arcs[0].center[1], 1e-9);
    ZY_free(arcs);
    ASSERT_EQ(0, ZY_DRF_ask_id_symbol_geometry(box, &nl, &lines, &na, &arcs));
    ASSERT_EQ(2, nl);
    const double half = 29.5 / 2 + 0.5 - 5;
    EXPECT_NEAR(5 - half, lines[0][0], 1e-9);
    EXPECT_NEAR(5 + half, lines[0][3], 1e-9);
    EXPECT_NEAR(6 + 5, lines[0][1], 1e-9);
    ASSERT_EQ(2, na);
    EXPECT_NEAR(5 + half, arcs[0].center[0], 1e-9);
    ZY_free(lines);
    ZY_free(arcs);
    zy_tag_t n = note({"N"});
    EXPECT_EQ(1175069, ZY_DRF_ask_id_symbol_geometry(n, &nl, &lines, &na, &arcs));
    EXPECT_EQ(nullptr, lines);
    EXPECT_EQ(0, na);
}

TEST_F(InquiryTest, AChamferDimensionItsFormsAndData) {
    // A 45-degree chamfer of legs 2 at the corner (8, 0) of a side.
    zy_tag_t side = seg(0, 0, 8, 0), chamfer = seg(8, 0, 10, 2), apart = seg(20, 20, 30, 20);
    ZY_DRF_object_s a, b, c;
    for (ZY_DRF_object_s* o : {&a, &b, &c}) ZY_DRF_init_object_structure(o);
    a.object_tag = chamfer;
    b.object_tag = side;
    c.object_tag = apart;
    zy_tag_t d = NULL_TAG, p = dim(3, side);
    ASSERT_EQ(0, ZY_DRF_create_chamfer_dim(&a, &b, &text_, origin_, &d));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(d, &type, &subtype));
    EXPECT_EQ(26, type);
    EXPECT_EQ(ZY_DRF_DIM_CHAMFER, subtype);
    EXPECT_NEAR(2, DIM_ask_value(d), 1e-9);
    auto main_text = [&](zy_tag_t dim) {
        int nm = 0, ns = 0;
        char **m = nullptr, **x = nullptr;
        EXPECT_EQ(0, ZY_DRF_ask_dimension_text(dim, &nm, &m, &ns, &x));
        std::string t = nm > 0 ? m[0] : "";
        ZY_free_string_array(nm, m);
        return t;
    };
    EXPECT_EQ("2.00 X 45.00<#DG>", main_text(d)) << "form 1, the part's";
    zy_tag_t none = NULL_TAG;
    EXPECT_EQ(1175001, ZY_DRF_create_chamfer_dim(&a, &c, &text_, origin_, &none)) << "lines that do not meet";
    EXPECT_EQ(NULL_TAG, none);

    bool is = false;
    ASSERT_EQ(0, ZY_DRF_is_chamfer_dimension(d, &is));
    EXPECT_TRUE(is);
    ASSERT_EQ(0, ZY_DRF_is_chamfer_dimension(p, &is));
    EXPECT_FALSE(is);
    EXPECT_EQ(1175063, ZY_DRF_is_chamfer_dimension(NULL_TAG, &is));

    ZY_DRF_chamfer_data_s data;
    ASSERT_EQ(0, ZY_DRF_ask_chamfer_dimension_data(d, &data));
    EXPECT_EQ(1, data.form);
    EXPECT_DOUBLE_EQ(1, data.space_factor);
    ZY_free(data.symbol_name);
    const std::string long_name(40, 's');
    ZY_DRF_chamfer_data_s set = {3, 2, 2, 3, const_cast<char*>(long_name.c_str()), 1.5};
    ASSERT_EQ(0, ZY_DRF_set_chamfer_dimension_data(d, set));
    EXPECT_EQ("2.00 X 2.00", main_text(d)) << "form 3: the two legs";
    ASSERT_EQ(0, ZY_DRF_ask_chamfer_dimension_data(d, &data));
    EXPECT_EQ(3, data.form);
    EXPECT_EQ(2, data.stub_type);
    EXPECT_EQ(2, data.leader_type);
    EXPECT_EQ(3, data.symbol_type);
    EXPECT_EQ(std::string(27, 's'), data.symbol_name) << "cut to 27 bytes";
    EXPECT_DOUBLE_EQ(1.5, data.space_factor);
    ZY_free(data.symbol_name);
    // Refusals in the order of the record; nothing changes.
    struct Row {
        const char* what;
        ZY_DRF_chamfer_data_s data;
        zy_tag_t dimension;
        int code;
    } const rows[] = {
        {"space factor 0", {1, 1, 1, 1, nullptr, 0.0}, d, 1175182},
        {"form 5 and leader 3: the form first", {5, 1, 3, 1, nullptr, 1.0}, d, 1175177},
        {"stub 0", {1, 0, 1, 1, nullptr, 1.0}, d, 1175178},
        {"leader 3", {1, 1, 3, 1, nullptr, 1.0}, d, 1175179},
        {"symbol 4", {1, 1, 1, 4, nullptr, 1.0}, d, 1175180},
        {"a parallel dimension", {1, 1, 1, 1, nullptr, 1.0}, p, 1175176},
        {"no dimension", {1, 1, 1, 1, nullptr, 1.0}, NULL_TAG, 1175063},
    };
    for (const Row& r : rows) EXPECT_EQ(r.code, ZY_DRF_set_chamfer_dimension_data(r.dimension, r.data)) << r.what;
    EXPECT_EQ(1175176, ZY_DRF_ask_chamfer_dimension_data(p, &data));
    EXPECT_EQ(1175063, ZY_DRF_ask_chamfer_dimension_data(NULL_TAG, &data));
    EXPECT_EQ("2.00 X 2.00", main_text(d));
    set.form = 4;
    set.symbol_name = nullptr;
    ASSERT_EQ(0, ZY_DRF_set_chamfer_dimension_data(d, set));
    EXPECT_EQ("C2.00", main_text(d));
    set.form = 2;
    ASSERT_EQ(0, ZY_DRF_set_chamfer_dimension_data(d, set));
    EXPECT_EQ("45.00<#DG> X 2.00", main_text(d));
}

TEST_F(InquiryTest, SymbolFontsAndTheUserDefinedSymbolsOfThem) {
    // 0x8A05: pen down (bit 15), x 20, y 5.
    zy_tag_t arrows = HOST_TEST_create_symbol_font(part_, "ARROWS", {0x8A05, 0x0102, 0x7FFF}, 2, 7, 8, 2.5);
    zy_tag_t big = HOST_TEST_create_symbol_font(part_, "BIG", {1, 2, 3, 4, 5}, 9, 0, 0, 0.0);
    ASSERT_NE(NULL_TAG, arrows);
    ASSERT_NE(NULL_TAG, big);
    EXPECT_NE(NULL_TAG, HOST_TEST_create_symbol_font(part_, "FIFTEEN_BYTES_1", {}, 0, 0, 0, 0.0));
    EXPECT_EQ(NULL_TAG, HOST_TEST_create_symbol_font(part_, "SIXTEEN_BYTES_12", {}, 0, 0, 0, 0.0));
    int type = 0, subtype = 0;
    ASSERT_EQ(0, ZY_OBJ_ask_type_and_subtype(arrows, &type, &subtype));
    EXPECT_EQ(194, type);

    char name[16];
    std::memset(name, 'z', sizeof name);
    int n = 0;
    ZY_DRF_symbol_stroke_s* strokes = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_embedded_uds_font_info(arrows, name, &n, &strokes));
    EXPECT_STREQ("ARROWS", name);
    ASSERT_EQ(3, n) << "a stroke per word";
    EXPECT_EQ(1, strokes[0].flag);
    EXPECT_EQ(20, strokes[0].x);
    EXPECT_EQ(5, strokes[0].y);
    EXPECT_EQ(0, strokes[2].flag);
    EXPECT_EQ(127, strokes[2].x);
    EXPECT_EQ(127, strokes[2].y);
    ZY_free(strokes);

    auto user_symbol = [&](int kind, std::vector<std::string> fonts) {
        HOST_TEST_annotation_s a;
        a.subtype = 10;
        a.texts = fonts;
        a.ints = {kind};
        for (size_t i = 0; i < fonts.size(); ++i) a.reals.insert(a.reals.end(), {0.0, 1.5 + i, 2.5 + i});
        return static_cast<zy_tag_t>(HOST_TEST_create_annotation(part_, a));
    };
    zy_tag_t uds = user_symbol(1, {"ARROWS", "BIG"});
    ASSERT_NE(NULL_TAG, uds);
    ZY_DRF_ud_symbol_font_info_s* info = nullptr;
    ASSERT_EQ(0, ZY_DRF_ask_ud_symbol_font_info(uds, &n, &info));
    ASSERT_EQ(2, n);
    EXPECT_EQ(7, info[0].font_values[0]);
    EXPECT_EQ(8, info[0].font_values[1]);
    EXPECT_DOUBLE_EQ(2.5, info[0].font_value);
    EXPECT_DOUBLE_EQ(1.5, info[0].parameters[0]);
    EXPECT_DOUBLE_EQ(2.5, info[0].parameters[1]);
    EXPECT_EQ(2, info[0].num_strokes) << "as many as the font declares";
    EXPECT_EQ(20, info[0].strokes[0].x);
    EXPECT_EQ(5, info[1].num_strokes) << "a declared count beyond the words: only the words";
    EXPECT_EQ(5, info[1].strokes[4].y);
    ASSERT_EQ(0, ZY_DRF_free_font(n, &info));

    zy_tag_t other_kind = user_symbol(2, {"ARROWS"}), empty = user_symbol(1, {}), lost = user_symbol(1, {"GONE"});
    zy_tag_t nt = note({"N"});
    struct Row {
        const char* what;
        int got, want;
    } const rows[] = {
        {"another kind of symbol", ZY_DRF_ask_ud_symbol_font_info(other_kind, &n, &info), 1175154},
        {"no symbols", ZY_DRF_ask_ud_symbol_font_info(empty, &n, &info), 1175067},
        {"a font the part does not hold", ZY_DRF_ask_ud_symbol_font_info(lost, &n, &info), 1175067},
        {"a note", ZY_DRF_ask_ud_symbol_font_info(nt, &n, &info), 1175008},
        {"no symbol", ZY_DRF_ask_ud_symbol_font_info(NULL_TAG, &n, &info), 1175063},
        {"a font of a note", ZY_DRF_ask_embedded_uds_font_info(nt, name, &n, &strokes), 1175008},
        {"no font", ZY_DRF_ask_embedded_uds_font_info(NULL_TAG, name, &n, &strokes), 1175063},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, r.got) << r.what;
    EXPECT_EQ(nullptr, info);
    EXPECT_EQ(nullptr, strokes);

    // Fonts are saved with the part; the symbols find them again.
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> fonts = objects_of_type(194), symbols = objects_of_type(25, 10);
    ASSERT_EQ(3u, fonts.size());
    ASSERT_EQ(4u, symbols.size());
    ASSERT_EQ(0, ZY_DRF_ask_ud_symbol_font_info(symbols[0], &n, &info));
    EXPECT_EQ(2, n);
    EXPECT_EQ(2, info[0].num_strokes);
    ASSERT_EQ(0, ZY_DRF_free_font(n, &info));
}

}  // namespace zyt_drf_inquiry_test
