// Drawings print at their sizes: a dimension's text, deviations and
// arrowheads are as large on the sheet as its settings say whatever the
// scale of its view; an inch part's lettering is in inches and a view of a
// part in other units than its sheet shows it at its true size; a table
// cell's text is on the plot whole unless the cell asks for it cut.  Sizes
// are read back from the written metafile (the library's own reader) and
// from the sheet walk the plot draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/cgm/cgm.h"
#include "host/drafting/drafting.h"
#include "temp_dir.h"
#include "topology.h"
#include "view_support.h"
#include "zy_cgm.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_prefs.h"
#include "zy_modl_update.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_tabnot.h"
#include "zy_view.h"

namespace zyt_plot_sheet_sizes_test {

namespace {

class SheetSizesTest : public ViewPartTest {
protected:
    // The drawing written to a metafile and read back: its items in sheet
    // millimetres.
    std::vector<PLOT_item_s> plotted(zy_tag_t drawing) {
        const std::string cgm = out_.file("sheet" + std::to_string(++plots_) + ".cgm");
        EXPECT_EQ(0, ZY_CGM_export_cgm(drawing, nullptr, cgm.c_str()));
        CGM_metafile_s m;
        std::string why;
        EXPECT_EQ(0, CGM_read_file(cgm, &m, &why)) << why;
        if (m.pictures.empty()) return {};
        return m.pictures[0].list.items;
    }
    static const PLOT_item_s* text(const std::vector<PLOT_item_s>& items, const std::string& s) {
        for (const PLOT_item_s& it : items)
            if (it.kind == PLOT_item_text && it.text == s) return &it;
        return nullptr;
    }
    static zy_tag_t dim_of_edge(zy_tag_t edge, zy_tag_t view, const double origin[3]) {
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        ZY_DRF_init_object_structure(&b);
        a.object_tag = b.object_tag = edge;
        a.object_view_tag = b.object_view_tag = view;
        a.assoc_type = b.assoc_type = ZY_DRF_ASSOC_END_POINT;
        a.assoc_modifier = ZY_DRF_FIRST_END_POINT;
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        ZY_DRF_dim_text_s t;
        std::memset(&t, 0, sizeof t);
        double o[3] = {origin[0], origin[1], origin[2]};
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_horizontal_dim(&a, &b, &t, o, &d));
        return d;
    }
    static zy_tag_t model_view(const char* name) {
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_OBJ_cycle_by_name_and_type(ZY_PART_ask_display_part(), name, 60, false, &v)) << name;
        return v;
    }
    // The lengths of the walk's strokes of one annotation.
    static std::vector<double> stroke_lengths(zy_tag_t drawing, zy_tag_t annotation) {
        std::vector<double> out;
        for (const DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing))
            if (a.annotation == annotation && a.kind == DRAW_annot_line)
                out.push_back(std::hypot(a.segment[2] - a.segment[0], a.segment[3] - a.segment[1]));
        return out;
    }

    zytest::TempDir out_;
    int plots_ = 0;
};

}  // namespace

// One dimension of the block's bottom edge (100 long) in a FRONT view at
// 1:1, 1:2, 1:5 and 2:1, each with the deviations +0.10/-0.05 stacked: on
// the plot every value is 3.5 high and every deviation 0.6 of that, within
// 1 %, and each arrowhead's sides are the 3 mm of the settings on the sheet.
TEST_F(SheetSizesTest, ADimensionPrintsAtItsSettingsSizeInAViewOfAnyScale) {
    const zy_tag_t blk = holed_block();
    const zy_tag_t body = body_of(blk);
    const double p[3] = {0, 0, 0}, q[3] = {100, 0, 0};
    const zy_tag_t edge = edge_between(body, p, q);
    ASSERT_NE(NULL_TAG, edge);
    const double scales[] = {1.0, 0.5, 0.2, 2.0};
    for (double scale : scales) {
        ZY_DRAW_info_t info = view_support_a3();
        zy_tag_t dwg = NULL_TAG, view = NULL_TAG;
        const std::string name = "S" + std::to_string(static_cast<int>(scale * 10));
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name.c_str()), &info, &dwg));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double at[2] = {200, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg, model_view("FRONT"), at, &vi, &view));
        const double origin[3] = {40, 0, -15};
        const zy_tag_t d = dim_of_edge(edge, view, origin);
        int ip[100];
        double rp[70];
        ASSERT_EQ(0, ZY_DRF_ask_object_preferences(d, ip, rp, nullptr, nullptr));
        ip[3] = 5;
        rp[35] = 0.1;
        rp[36] = -0.05;
        ASSERT_EQ(0, ZY_DRF_set_object_preferences(d, ip, rp, nullptr, nullptr));
        ASSERT_EQ(0, ZY_MODL_update());
        ASSERT_EQ(0, ZY_DRF_ask_object_preferences(d, ip, rp, nullptr, nullptr));
        EXPECT_DOUBLE_EQ(3.5, rp[0]) << "the setting reads back as set, 1:" << 1 / scale;
        const std::vector<PLOT_item_s> items = plotted(dwg);
        const PLOT_item_s* value = text(items, "100.00");
        const PLOT_item_s* upper = text(items, "+0.10");
        const PLOT_item_s* lower = text(items, "-0.05");
        ASSERT_TRUE(value && upper && lower) << "1:" << 1 / scale;
        EXPECT_NEAR(3.5, value->height, 0.035) << "1:" << 1 / scale;
        EXPECT_NEAR(2.1, upper->height, 0.021) << "1:" << 1 / scale;
        EXPECT_NEAR(2.1, lower->height, 0.021) << "1:" << 1 / scale;
        // The deviations stand beside the value, not over it.
        EXPECT_GT(upper->position[0], value->position[0] + 0.9 * 6 * 2.5) << "1:" << 1 / scale;
        int sides = 0;
        for (double len : stroke_lengths(dwg, d))
            if (std::fabs(len - 3.0) < 0.03) ++sides;
        EXPECT_GE(sides, 4) << "two arrowheads of two 3 mm sides, 1:" << 1 / scale;
        // The view's scale reads back as the ratio it was given.
        double asked = 0;
        zy_tag_t exp = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_ask_view_scale(view, &exp, &asked));
        EXPECT_DOUBLE_EQ(scale, asked);
    }
}

// Part and sheet in the units of the rows: an inch block 4 x 2 x 0.75 or a
// millimetre block 100 x 50 x 20, on a B sheet in inches or an A3 sheet in
// millimetres, its FRONT view at 1:1 with a dimension of its length and a
// note.  The view is as wide on the sheet as the part is long, and the
// lettering is 0.125 in (inch part) or 3.5 mm (millimetre part) high.
TEST_F(SheetSizesTest, InchPartsLetterInInchesAndViewsShowTheirTrueSize) {
    struct Row {
        int part_units;
        bool inch_sheet;
        const char *length, *width, *height;
        double length_mm, text_mm;
        const char* value;
    };
    const Row rows[] = {
        {ZY_PART_ENGLISH, true, "4", "2", "0.75", 101.6, 3.175, "4.000"},
        {ZY_PART_METRIC, true, "100", "50", "20", 100.0, 3.5, "100.00"},
        {ZY_PART_ENGLISH, false, "4", "2", "0.75", 101.6, 3.175, "4.000"},
    };
    int k = 0;
    for (const Row& r : rows) {
        const std::string label = "row " + std::to_string(k);
        zy_tag_t part = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("units" + std::to_string(k++) + ".prt").c_str(), r.part_units, &part));
        const zy_tag_t blk = block(r.length, r.width, r.height);
        ZY_DRAW_info_t info = view_support_a3();
        if (r.inch_sheet) {
            info.size_state = ZY_DRAW_ENGLISH_SIZE;
            info.size.size_code = 2;
            info.units = ZY_PART_ENGLISH;
        }
        zy_tag_t dwg = NULL_TAG, view = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double at[2] = {r.inch_sheet ? 6.0 : 150.0, r.inch_sheet ? 6.0 : 150.0};
        ASSERT_EQ(0, ZY_DRAW_import_view(dwg, model_view("FRONT"), at, &vi, &view));
        double b[4] = {0, 0, 0, 0};
        ASSERT_EQ(0, ZY_DRAW_ask_view_borders(view, b));
        const double to_mm = r.inch_sheet ? 25.4 : 1.0;
        EXPECT_NEAR(r.length_mm, (b[2] - b[0]) * to_mm, 0.01 * r.length_mm) << label;
        double asked = 0;
        zy_tag_t exp = NULL_TAG;
        ASSERT_EQ(0, ZY_DRAW_ask_view_scale(view, &exp, &asked));
        EXPECT_DOUBLE_EQ(1.0, asked) << label;
        const double len = std::atof(r.length), hi = std::atof(r.height);
        const double p[3] = {0, 0, 0}, q[3] = {len, 0, 0}, origin[3] = {0.4 * len, 0, -0.3 * hi};
        const zy_tag_t edge = edge_between(body_of(blk), p, q);
        ASSERT_NE(NULL_TAG, edge) << label;
        dim_of_edge(edge, view, origin);
        char line[] = "NOTE";
        char* lines[1] = {line};
        double np[3] = {r.inch_sheet ? 1.0 : 30.0, r.inch_sheet ? 10.0 : 250.0, 0};
        zy_tag_t note = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_note(1, lines, np, 0, &note));
        ASSERT_EQ(0, ZY_MODL_update());
        const std::vector<PLOT_item_s> items = plotted(dwg);
        const PLOT_item_s* value = text(items, r.value);
        const PLOT_item_s* shown = text(items, "NOTE");
        ASSERT_TRUE(value && shown) << label;
        EXPECT_NEAR(r.text_mm, value->height, 0.01 * r.text_mm) << label;
        EXPECT_NEAR(r.text_mm, shown->height, 0.01 * r.text_mm) << label;
    }
}

// A parts list with the default cell settings (wrap at blanks): columns 12,
// 30 and 28, rows 7, text 3.5.  Every word of every cell is on the plot,
// and the header row grows to hold "PART NUMBER" on two lines within it;
// with fit method 8 alone (clip) the long part number is cut at its cell.
TEST_F(SheetSizesTest, ATableCellsTextIsDrawnWholeUnlessTheCellClips) {
    ZY_DRAW_info_t info = view_support_a3();
    zy_tag_t dwg = NULL_TAG;
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &dwg));
    const char* cells[3][3] = {{"ITEM", "PART NUMBER", "DESCRIPTION"},
                               {"1", "ZP-100-2041-A", "PLATE"},
                               {"2", "DIN912-M6x20", "SCREW"}};
    const double widths[3] = {12, 30, 28};
    for (int clip = 0; clip < 2; ++clip) {
        ZY_TABNOT_section_prefs_t sp;
        std::memset(&sp, 0, sizeof sp);
        ASSERT_EQ(0, ZY_TABNOT_ask_default_section_prefs(&sp));
        if (sp.continuation_note_text) ZY_free(sp.continuation_note_text);
        sp.continuation_note_text = nullptr;
        double at[3] = {clip ? 300.0 : 150.0, 150, 0};
        zy_tag_t tn = NULL_TAG, rows[3], cols[3], cell = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_create(&sp, at, &tn));
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(0, ZY_TABNOT_create_column(widths[c], &cols[c]));
            ASSERT_EQ(0, ZY_TABNOT_add_column(tn, cols[c], -1));
        }
        for (int r = 0; r < 3; ++r) {
            ASSERT_EQ(0, ZY_TABNOT_create_row(7, &rows[r]));
            ASSERT_EQ(0, ZY_TABNOT_add_row(tn, rows[r], -1));
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(rows[r], cols[c], &cell));
                if (clip) {
                    ZY_TABNOT_cell_prefs_t cp;
                    ASSERT_EQ(0, ZY_TABNOT_ask_cell_prefs(cell, &cp));
                    cp.num_fit_methods = 1;
                    cp.fit_methods[0] = 8;
                    const int set = ZY_TABNOT_set_cell_prefs(cell, &cp);
                    for (char* t : cp.texts)
                        if (t) ZY_free(t);
                    ASSERT_EQ(0, set);
                }
                ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell, const_cast<char*>(cells[r][c])));
            }
        ASSERT_EQ(0, ZY_TABNOT_update(tn));
        double header = 0;
        ASSERT_EQ(0, ZY_TABNOT_ask_row_height(rows[0], &header));
        if (!clip) {
            EXPECT_GE(header, 3.5 + 7 + 3.5 / 2 - 1e-9) << "two lines and their margins";
        }
    }
    const std::vector<PLOT_item_s> items = plotted(dwg);
    auto drawn = [&](const std::string& word, double x0, double x1) {
        for (const PLOT_item_s& it : items)
            if (it.kind == PLOT_item_text && it.position[0] >= x0 && it.position[0] < x1 &&
                it.text.find(word) != std::string::npos)
                return true;
        return false;
    };
    for (const char* word : {"ITEM", "PART", "NUMBER", "DESCRIPTION", "ZP-100-2041-A", "DIN912-M6x20", "PLATE"})
        EXPECT_TRUE(drawn(word, 140, 260)) << word;
    EXPECT_FALSE(drawn("ZP-100-2041-A", 290, 420)) << "a clipping cell cuts it";
    EXPECT_TRUE(drawn("ZP-100", 290, 420)) << "and keeps what fits";
}

}  // namespace zyt_plot_sheet_sizes_test
