// Exporting drawings with their tolerancing: the holed block's top view on
// SHEET1, datum B's label on the sheet with two leaders into the member
// view (an arrowhead through two points with its all-around circle, a
// dot), and a condemned tolerance symbol on the sheet that the label
// follows.  The drawing goes into a second part.
//
// The target shows the same curves from the same stored projection (no
// projection computed), the leaders as lines and circles of its member
// view and the label; afterwards the work part holds none of the drawn
// leaders, the symbol is condemned again and the transfer flag is as it
// was, on every path: a refused target, a raising exporter and one that
// fails half-way (the target then unchanged).  The condemned state is
// stored, undone and reopened; refusals come before anything is made.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/display/vde.h"
#include "host/drafting/drawing_export.h"
#include "host/rm/rm.h"
#include "host/testing.h"
#include "host/tol/tol.h"
#include "view_support.h"
#include "zy_drf_aid.h"
#include "zy_gdt.h"
#include "zy_modl_topo.h"
#include "zy_undo.h"

namespace zyt_gdt_export_drawings_test {

namespace {

class GdtExportDrawingsTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        body_ = body_of(holed_block());
        ZY_DRAW_info_t info = view_support_a3();
        ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &drawing_));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        double ref[2] = {150, 150};
        ASSERT_EQ(0, ZY_DRAW_import_view(drawing_, view("TOP"), ref, &vi, &member_));
        ASSERT_EQ(0, ZY_DRAW_ask_view_of_drawing(drawing_, &sheet_));
        // Datum B on the left face, its label on the sheet at the front top edge.
        zy_tag_t side = face_nearest(body_, 0, 25, 10);
        edge_ = front_top_edge(body_);
        ASSERT_NE(NULL_TAG, edge_);
        ZY_GDT_feature_parms_s p{};
        p.feature_type = 1;
        p.num_faces = 1;
        p.faces = &side;
        ZY_GDT_datum_ident_parms_s ident{const_cast<char*>("B"), 0, false};
        zy_tag_t datum = NULL_TAG, feature = NULL_TAG;
        ASSERT_EQ(0, ZY_GDT_create_datum_identifier(&p, &ident, &datum));
        ASSERT_EQ(0, ZY_GDT_ask_feature_of_datum(datum, &feature));
        double origin[3] = {50, 50, 0};
        ASSERT_EQ(0, ZY_GDT_create_instance(0, feature, sheet_, edge_, origin, origin, &label_));
        double pts[2][3] = {{58, -10, 20}, {56, -15, 20}};
        ZY_GDT_leader_s arrow = leader(ZY_GDT_LEADER_ARROWHEAD, 2, pts);
        arrow.spec_flag = true;
        ASSERT_EQ(0, ZY_GDT_add_leader(label_, &arrow));
        ZY_GDT_leader_s dot = leader(ZY_GDT_LEADER_DOT, 0, nullptr);
        ASSERT_EQ(0, ZY_GDT_add_leader(label_, &dot));
        note_ = OM_cast<TRX::TOL_FEAT_instance>(TAG_ask_pointer_of_tag(label_))->annotation;
        // A tolerance symbol on the sheet that the label follows, condemned.
        char text[1][133] = {"<&70><&3><+>0.1<&90>"};
        double at[3] = {200, 60, 0};
        ZY_DRF_object_s none;
        ZY_DRF_init_object_structure(&none);
        ASSERT_EQ(0, ZY_DRF_create_gdt_symbol(1, text, at, 2, 2, &none, at, 0, &symbol_));
        ANNOT_add_dependency(note_, symbol_);
        // Both are seen on the sheet (notes are made as model annotation).
        for (tag_t t : {note_, symbol_}) {
            auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t));
            OM_note_modify(a);
            a->view = ANN_make_ref(sheet_);
        }
        RM_condemn_entity(symbol_);
        ASSERT_EQ(0, ZY_PART_new(path("target.prt").c_str(), ZY_PART_METRIC, &target_));
        ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    }
    ZY_GDT_leader_s leader(int type, int num_points, double (*points)[3]) {
        ZY_GDT_leader_s l{};
        l.view = member_;
        l.attach_object = edge_;
        l.terminator_point[0] = 60;
        l.terminator_point[2] = 20;
        double start[3] = {50, -20, 20}, end[3] = {55, -20, 20};
        for (int k = 0; k < 3; ++k) {
            l.first_segment_start[k] = start[k];
            l.first_segment_end[k] = end[k];
        }
        l.num_points = num_points;
        l.points = points;
        l.leader_type = type;
        l.spec_length = 2.5;
        l.arrow_length = 4;
        l.arrow_angle = 30;
        l.dot_size = 1.5;
        l.line_color = 7;
        l.terminator_color = 9;
        return l;
    }
    // The objects of a part of a type that belong to a view.
    static std::vector<tag_t> view_objects(tag_t part, int type) {
        std::vector<tag_t> out;
        for (tag_t t : OM_ask_part_objects(part))
            if (TAG_ask_pointer_of_tag(t)->EntityType() == type && VDE_ask_owning_view(t)) out.push_back(t);
        return out;
    }
    static std::vector<tag_t> of_class(tag_t part, TRX::OM::ClassId cls) { return OM_ask_part_objects_of_class(part, cls); }
    // The target's member view (its only one).
    tag_t target_member() {
        for (tag_t t : of_class(target_, TRX::DISPLAY::View::ThisClassId())) {
            const auto* v = OM_cast<TRX::DISPLAY::View>(TAG_ask_pointer_of_tag(t));
            if (v->drawing && v->view_type != VIEW_type_sheet) return t;
        }
        return NULL_TAG;
    }
    // What the work part must be after every export: no drawn leader left,
    // the symbol condemned, the flag as it was.
    void expect_cleaned_up(bool flag) {
        EXPECT_TRUE(view_objects(part_, 3).empty());
        EXPECT_TRUE(view_objects(part_, 5).empty());
        EXPECT_EQ(RM_state_condemned, RM_ask_entity_state(symbol_));
        EXPECT_EQ(flag, TOL_FEAT_ask_allow_unrestricted_xfer());
        EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(note_));
        EXPECT_NE(nullptr, TAG_ask_pointer_of_tag(edge_));
        int n = 0;
        EXPECT_EQ(0, ZY_GDT_ask_num_leaders(label_, &n));
        EXPECT_EQ(2, n);
    }

    zy_tag_t body_ = NULL_TAG, drawing_ = NULL_TAG, member_ = NULL_TAG, sheet_ = NULL_TAG, edge_ = NULL_TAG;
    zy_tag_t label_ = NULL_TAG, note_ = NULL_TAG, symbol_ = NULL_TAG, target_ = NULL_TAG;
};

bool same_curves(const std::vector<DRAW_sheet_curve_s>& a, const std::vector<DRAW_sheet_curve_s>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].visible != b[i].visible || a[i].source != b[i].source ||
            a[i].points.size() != b[i].points.size())
            return false;
        for (size_t k = 0; k < a[i].points.size(); ++k)
            if (std::fabs(a[i].points[k] - b[i].points[k]) > 1e-9) return false;
    }
    return true;
}

}  // namespace

TEST_F(GdtExportDrawingsTest, TheDrawingCrossesWithItsLeadersAndTheWorkPartIsCleanedUp) {
    const std::vector<DRAW_sheet_curve_s> before = DRAW_walk_sheet(drawing_);
    ASSERT_FALSE(before.empty());
    const long projections = DRAW_ask_projection_count();
    ASSERT_EQ(0, ZY_GDT_export_drawings(1, &drawing_, target_));
    expect_cleaned_up(false);

    const std::vector<tag_t> drawings = of_class(target_, TRX::DISPLAY::Drawing::ThisClassId());
    ASSERT_EQ(1u, drawings.size());
    EXPECT_EQ("SHEET1", TAG_ask_pointer_of_tag(drawings[0])->Name());
    const tag_t member = target_member();
    ASSERT_NE(NULL_TAG, member);
    // The same curves, from the stored projection: nothing computed.
    EXPECT_TRUE(same_curves(before, DRAW_walk_sheet(drawings[0])));
    EXPECT_FALSE(DMV_is_view_out_of_date(member));
    EXPECT_EQ(projections, DRAW_ask_projection_count());

    // The leaders as geometry of the member view: the arrowhead leader's
    // first segment, two intermediate lines, the last line and three
    // arrowhead lines, its all-around circle; the dot leader's two lines
    // and its dot.
    const std::vector<tag_t> lines = view_objects(target_, 3), arcs = view_objects(target_, 5);
    EXPECT_EQ(9u, lines.size());
    ASSERT_EQ(2u, arcs.size());
    for (tag_t t : lines) EXPECT_EQ(member, VDE_ask_owning_view(t));
    double data[6];
    ES_ask_data_of_arc(arcs[1], data);
    EXPECT_NEAR(1.5, data[5], 1e-12);  // the dot
    EXPECT_EQ(9, DISP_ask_props(arcs[1]).color);
    EXPECT_EQ(7, DISP_ask_props(lines[0]).color);

    // The label (tolerancing annotation: it crossed while the transfer was
    // allowed) follows the copied block's edge; the symbol crossed too.
    int notes = 0, symbols = 0;
    for (tag_t t : of_class(target_, TRX::ANNOT::Annotation::ThisClassId())) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t));
        if (a->subtype == ANN_subtype_gdt_symbol) {
            ++symbols;
            EXPECT_EQ(RM_state_alive, RM_ask_entity_state(t));
            continue;
        }
        if (a->texts != OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(note_))->texts) continue;
        ++notes;
        EXPECT_FALSE(a->retained);
        ASSERT_FALSE(a->dependencies.empty());
        const tag_t edge = ANN_resolve_ref(target_, a->dependencies[0]);
        ASSERT_NE(NULL_TAG, edge);
        EXPECT_EQ(target_, TAG_ask_pointer_of_tag(edge)->OwningPart());
    }
    EXPECT_EQ(1, notes);
    EXPECT_EQ(1, symbols);
}

TEST_F(GdtExportDrawingsTest, EveryWayOutCleansUpAndAFailureLeavesTheTargetAsItWas) {
    const struct Row {
        const char* what;
        const char* service;  // armed to raise (null: none)
        bool clash;           // the target has a drawing SHEET1
        bool flag;            // the transfer flag before the export
        int code;
    } rows[] = {
        {"the exporter raises at once", "DMV_export_drawings", false, false, 3525002},
        {"the exporter fails half-way", "DMV_export_drawings copy", false, true, 3525002},
        {"the exporter refuses the target", nullptr, true, false, 925010},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.clash) {
            ASSERT_EQ(0, ZY_PART_set_display_part(target_));
            ZY_DRAW_info_t info = view_support_a3();
            zy_tag_t d = NULL_TAG;
            ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("SHEET1"), &info, &d));
            ASSERT_EQ(0, ZY_PART_set_display_part(part_));
        }
        const size_t objects = OM_ask_part_objects(target_).size();
        TOL_FEAT_set_allow_unrestricted_xfer(r.flag);
        if (r.service) HOST_TEST_fail_service(r.service, r.code);
        EXPECT_EQ(r.code, ZY_GDT_export_drawings(1, &drawing_, target_));
        HOST_TEST_clear_faults();
        expect_cleaned_up(r.flag);
        EXPECT_EQ(objects, OM_ask_part_objects(target_).size());
    }
}

TEST_F(GdtExportDrawingsTest, TolerancingAnnotationStaysBehindUnlessTransferIsAllowed) {
    ASSERT_FALSE(TOL_FEAT_ask_allow_unrestricted_xfer());
    const tag_t d = drawing_;
    ASSERT_EQ(0, DMV_export_drawings(1, &d, target_, DMV_export_options_s{}));
    const auto* note = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(note_));
    for (tag_t t : of_class(target_, TRX::ANNOT::Annotation::ThisClassId())) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(t));
        EXPECT_NE(note->texts, a->texts);             // the label stayed behind
        EXPECT_NE(ANN_subtype_gdt_symbol, a->subtype);  // the condemned symbol too
    }
    // Nothing drawn for leaders when the library is not asked.
    EXPECT_TRUE(view_objects(target_, 3).empty());
}

TEST_F(GdtExportDrawingsTest, RefusalsComeBeforeAnythingIsMade) {
    const size_t objects = OM_ask_part_objects(target_).size();
    zy_tag_t not_drawing = part_, other_part_drawing = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_set_display_part(target_));
    ZY_DRAW_info_t info = view_support_a3();
    ASSERT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>("OTHER"), &info, &other_part_drawing));
    ASSERT_EQ(0, ZY_PART_set_display_part(part_));
    const size_t with_other = OM_ask_part_objects(target_).size();
    ASSERT_GT(with_other, objects);
    const struct Row {
        int count;
        zy_tag_t* drawings;
        zy_tag_t target;
        int code;
    } rows[] = {
        {-1, &drawing_, target_, 1105004},
        {1, nullptr, target_, 1105005},
        {1, &not_drawing, target_, 925017},
        {1, &other_part_drawing, target_, 925017},
        {1, &drawing_, NULL_TAG, 1405001},
        {1, &drawing_, part_, 1405001},
        {1, &drawing_, drawing_, 1405001},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.code, ZY_GDT_export_drawings(r.count, r.drawings, r.target)) << r.code;
        EXPECT_EQ(with_other, OM_ask_part_objects(target_).size());
        expect_cleaned_up(false);
    }
    EXPECT_EQ(0, ZY_GDT_export_drawings(0, nullptr, target_));
    EXPECT_EQ(with_other, OM_ask_part_objects(target_).size());
}

TEST_F(GdtExportDrawingsTest, TheCondemnedStateIsUndoneAndKeptWithThePart) {
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "uncondemn", &mark));
    RM_uncondemn_entity(symbol_);
    EXPECT_EQ(RM_state_alive, RM_ask_entity_state(symbol_));
    // Nothing condemned is drawn: the symbol shows on the sheet now.
    auto symbol_drawn = [&] {
        for (const DRAW_sheet_annotation_s& a : DRAW_walk_annotations(drawing_))
            if (a.annotation == symbol_) return true;
        return false;
    };
    EXPECT_TRUE(symbol_drawn());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ(RM_state_condemned, RM_ask_entity_state(symbol_));
    EXPECT_FALSE(symbol_drawn());
    EXPECT_EQ(0, RM_ask_entity_state(NULL_TAG));
    // Kept through save and reopen.
    ASSERT_NE(NULL_TAG, reopen());
    const std::vector<tag_t> symbols = objects_of_type(ANN_drafting_type, ANN_subtype_gdt_symbol);
    ASSERT_EQ(1u, symbols.size());
    EXPECT_EQ(RM_state_condemned, RM_ask_entity_state(symbols[0]));
}

}  // namespace zyt_gdt_export_drawings_test
