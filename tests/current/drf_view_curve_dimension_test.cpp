// Dimensions on the curves a member view shows: each curve is a kernel
// curve in model coordinates on the view's plane (a line, a circle, else a
// polyline through its projected points), so a dimension measures model
// values at any view scale; it follows the model through the view's
// recompute on update (same dimension, new value; undo gives the old one),
// is retained or deleted by the switch when the curve's key is gone, and
// keeps its reference across save and reopen (earlier payload versions
// read, an unknown reference form is a corrupt part).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "view_support.h"
#include "host/annot/annot.h"
#include "host/annot/annot_assoc.h"
#include "host/annot/annot_dimension.h"
#include "host/curve/curve.h"
#include "host/display/view_store.h"
#include "host/drafting/drafting.h"
#include "host/kernel/curves.h"
#include "host/kernel/projection.h"
#include "host/testing.h"
#include "host/topo/topo.h"
#include "zy_draw.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_modl_blend.h"
#include "zy_modl_exp.h"
#include "zy_undo.h"

namespace zyt_drf_view_curve_dimension_test {

namespace {

// Sheet points of a walked curve, back in the model (on the view's plane).
std::vector<std::array<double, 3>> model_points(const DRAW_sheet_curve_s& c) {
    std::vector<std::array<double, 3>> out;
    for (size_t i = 0; i + 1 < c.points.size(); i += 2) {
        double sheet[2] = {c.points[i], c.points[i + 1]}, p[3];
        MAP_drawing_to_model(c.view, sheet, p);
        out.push_back({p[0], p[1], p[2]});
    }
    return out;
}

class ViewCurveDimensionTest : public ViewPartTest {
protected:
    void SetUp() override {
        ViewPartTest::SetUp();
        std::memset(&text_, 0, sizeof text_);
        blk_ = holed_block();
    }
    // A drawing with one view of the model view `model` at `scale`.
    zy_tag_t member_view(const char* model = "TOP", double scale = 1.0) {
        ZY_DRAW_info_t info = view_support_a3();
        std::string name = "SHEET" + std::to_string(++drawings_);
        zy_tag_t dwg = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_create_drawing(const_cast<char*>(name.c_str()), &info, &dwg));
        ZY_DRAW_view_info_t vi;
        ZY_DRAW_initialize_view_info(&vi);
        vi.view_scale = scale;
        double ref[2] = {200, 150};
        zy_tag_t v = NULL_TAG;
        EXPECT_EQ(0, ZY_DRAW_import_view(dwg, ES_find_existing_view(part_, model), ref, &vi, &v));
        return v;
    }
    std::vector<DRAW_sheet_curve_s> shown(zy_tag_t view) { return view_support_shown(view); }
    // The visible projected line along x of the view's front (lowest on the
    // sheet) or back edge.
    DRAW_sheet_curve_s x_line(zy_tag_t view, bool front) {
        DRAW_sheet_curve_s best{};
        bool found = false;
        for (const DRAW_sheet_curve_s& c : shown(view)) {
            if (!c.visible || c.curve_type != KN::projected_line || c.points.size() < 4) continue;
            double dy = c.points.back() - c.points[1];
            if (std::fabs(dy) > 1e-9) continue;
            double y = c.points[1];
            if (!found || (front ? y < best.points[1] : y > best.points[1])) best = c, found = true;
        }
        EXPECT_TRUE(found);
        return best;
    }
    DRAW_sheet_curve_s circle(zy_tag_t view) {
        for (const DRAW_sheet_curve_s& c : shown(view))
            if (c.visible && c.curve_type == KN::projected_circle) return c;
        ADD_FAILURE() << "no circle shown";
        return DRAW_sheet_curve_s{};
    }
    // A parallel dimension between the ends of a curve seen in `view`.
    zy_tag_t parallel_of(zy_tag_t curve, zy_tag_t view) {
        ZY_DRF_object_s a, b;
        ZY_DRF_init_object_structure(&a);
        ZY_DRF_init_object_structure(&b);
        a.object_tag = b.object_tag = curve;
        a.object_view_tag = b.object_view_tag = view;
        a.assoc_type = b.assoc_type = ZY_DRF_ASSOC_END_POINT;
        a.assoc_modifier = ZY_DRF_FIRST_END_POINT;
        b.assoc_modifier = ZY_DRF_LAST_END_POINT;
        zy_tag_t d = NULL_TAG;
        EXPECT_EQ(0, ZY_DRF_create_parallel_dim(&a, &b, &text_, origin_, &d));
        return d;
    }
    bool retained(zy_tag_t d) {
        bool r = false;
        EXPECT_EQ(0, ZY_DRF_is_annotation_retained(d, &r));
        return r;
    }
    // The curve object the dimension's first association names now.
    tag_t named_curve(zy_tag_t d) {
        ANN_ASSOC_object_s x;
        ANN_ASSOC_ask_data(d, 1, &x);
        return x.object;
    }
    std::string main_text(zy_tag_t d) {
        const auto* a = OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(d));
        return a && !a->texts.empty() ? a->texts[0] : "<none>";
    }
    void blend(zy_tag_t edge) {
        zy_list_p_t l = nullptr;
        ASSERT_EQ(0, ZY_MODL_create_list(&l));
        ASSERT_EQ(0, ZY_MODL_put_list_item(l, edge));
        int options[3] = {0, 0, 0};
        zy_tag_t f = NULL_TAG;
        ASSERT_EQ(0, ZY_MODL_create_blend(const_cast<char*>("2"), l, options, 0.01, &f));
        ZY_MODL_delete_list(&l);
    }

    zy_tag_t blk_ = NULL_TAG;
    int drawings_ = 0;
    ZY_DRF_dim_text_s text_;
    double origin_[3] = {50, -20, 20};
};

}  // namespace

// --- The curve a view shows, as a kernel curve -------------------------------------------------

TEST_F(ViewCurveDimensionTest, EachShownCurveIsAKernelCurveThroughItsPointsOnTheViewPlane) {
    struct Row {
        const char* model;
        double scale;
    } rows[] = {{"TOP", 1.0}, {"FRONT", 2.0}, {"TFR-ISO", 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        zy_tag_t v = member_view(row.model, row.scale);
        std::vector<DRAW_sheet_curve_s> curves = shown(v);
        ASSERT_FALSE(curves.empty());
        int kinds[3] = {0, 0, 0};
        for (const DRAW_sheet_curve_s& c : curves) {
            ASSERT_TRUE(CURVE_has_kernel_curve(c.object));
            KN::Curve k = CURVE_ask_kernel_curve(c.object);
            KN::CurveKind want = c.curve_type == KN::projected_line     ? KN::curve_line
                                 : c.curve_type == KN::projected_circle ? KN::curve_circle
                                                                        : KN::curve_bspline;
            EXPECT_EQ(want, KN::ask_kind(k)) << "curve type " << c.curve_type;
            ++kinds[want == KN::curve_line ? 0 : want == KN::curve_circle ? 1 : 2];
            // Every point the sheet shows lies on it, in model units.
            for (const auto& p : model_points(c))
                EXPECT_NEAR(0, KN::closest_point(k, p.data()).distance, 1e-6);
        }
        EXPECT_GT(kinds[0], 0);
        if (std::string(row.model) == "TOP") { EXPECT_GT(kinds[1], 0) << "the hole seen along its axis"; }
        if (std::string(row.model) == "TFR-ISO") { EXPECT_GT(kinds[2], 0) << "the hole seen askew"; }
    }
    EXPECT_EQ(NULL_TAG, DMV_ask_curve_of_key(NULL_TAG, "x"));
    EXPECT_EQ(NULL_TAG, DMV_ask_curve_of_key(blk_, "x")) << "no member view";
}

TEST_F(ViewCurveDimensionTest, AnArcRunsFromItsFirstShownPointToItsLast) {
    // The blend's end edges are quarter arcs that a side view shows whole.
    DRAW_sheet_curve_s top = x_line(member_view("TOP"), true);
    blend(TOPO_ask_edge_of_name(top.body, top.source));
    ASSERT_EQ(0, ZY_MODL_update());
    int arcs = 0;
    for (const char* model : {"RIGHT", "LEFT"}) {
        SCOPED_TRACE(model);
        zy_tag_t v = member_view(model, 3.0);
        std::vector<DRAW_sheet_curve_s> curves = shown(v);
        for (const DRAW_sheet_curve_s& c : curves) {
            if (c.curve_type != KN::projected_circle) continue;
            // The first and last points the sheet shows of this curve.
            std::vector<std::array<double, 3>> first, last;
            for (const DRAW_sheet_curve_s& o : curves)
                if (o.object == c.object) {
                    if (first.empty()) first = model_points(o);
                    last = model_points(o);
                }
            if (&c != &*std::find_if(curves.begin(), curves.end(),
                                     [&](const DRAW_sheet_curve_s& o) { return o.object == c.object; }))
                continue;
            KN::Curve k = CURVE_ask_kernel_curve(c.object);
            ASSERT_EQ(KN::curve_circle, KN::ask_kind(k));
            EXPECT_NEAR(2, KN::ask_conic(k).r1, 1e-6);
            KN::Range r = KN::ask_range(k);
            EXPECT_NEAR(3.14159265358979323846 / 2, r.end - r.start, 1e-6) << "a quarter";
            double s[3], e[3];
            KN::evaluate(k, r.start, 0, s);
            KN::evaluate(k, r.end, 0, e);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(first.front()[i], s[i], 1e-6);
                EXPECT_NEAR(last.back()[i], e[i], 1e-6);
            }
            ++arcs;
        }
    }
    EXPECT_GE(arcs, 2) << "each side view shows an end of the blend";
}

// --- Values -----------------------------------------------------------------------------------

TEST_F(ViewCurveDimensionTest, AProjectedEdgeAndCircleMeasureModelValuesAtAnyScale) {
    for (double scale : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(scale);
        zy_tag_t v = member_view("TOP", scale);
        DRAW_sheet_curve_s edge = x_line(v, true);
        EXPECT_NEAR(100 * scale, std::fabs(edge.points[edge.points.size() - 2] - edge.points[0]), 1e-6)
            << "the sheet shows it scaled";
        zy_tag_t d = parallel_of(edge.object, v);
        ASSERT_NE(NULL_TAG, d);
        EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
        EXPECT_EQ("100.00", main_text(d));

        ZY_DRF_object_s c;
        ZY_DRF_init_object_structure(&c);
        c.object_tag = circle(v).object;
        c.assoc_type = ZY_DRF_ASSOC_ARC_CENTER;
        zy_tag_t r = NULL_TAG, dia = NULL_TAG;
        ASSERT_EQ(0, ZY_DRF_create_radius_dim(&c, &text_, origin_, &r)) << "no view given: the curve's own";
        ASSERT_EQ(0, ZY_DRF_create_diameter_dim(&c, &text_, origin_, &dia));
        EXPECT_NEAR(5, DIM_ask_value(r), 1e-9);
        EXPECT_NEAR(10, DIM_ask_value(dia), 1e-9);
    }
}

// --- Associativity ------------------------------------------------------------------------------

TEST_F(ViewCurveDimensionTest, ALengthenedBlockIsFollowedAndUndoGivesTheOldValueBack) {
    zy_tag_t v = member_view("TOP", 2.0);
    DRAW_sheet_curve_s edge = x_line(v, true);
    zy_tag_t d = parallel_of(edge.object, v);
    ASSERT_NEAR(100, DIM_ask_value(d), 1e-9);
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "longer", &mark));
    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=120")));
    ASSERT_EQ(0, ZY_MODL_update());
    ASSERT_NE(nullptr, TAG_ask_pointer_of_tag(d)) << "the same dimension";
    EXPECT_FALSE(retained(d));
    EXPECT_NEAR(120, DIM_ask_value(d), 1e-9);
    EXPECT_EQ("120.00", main_text(d));
    EXPECT_EQ(x_line(v, true).object, named_curve(d)) << "it names the curve the view shows now";
    const double* line = ANN_ask_line_blocks(d).back().segment;
    EXPECT_NEAR(120, std::hypot(line[3] - line[0], line[4] - line[1]), 1e-9) << "the dimension line follows";
    EXPECT_TRUE(ANNOT_ask_logged().empty());

    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, "longer"));
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    EXPECT_EQ("100.00", main_text(d));
    ZY_UNDO_delete_all_marks();
}

TEST_F(ViewCurveDimensionTest, AViewRecomputedOutsideAnUpdateIsMeasuredByTheNextOne) {
    zy_tag_t v = member_view("TOP", 1.0);
    zy_tag_t d = parallel_of(x_line(v, true).object, v);
    zy_tag_t other_view = member_view("FRONT", 1.0);
    zy_tag_t other = parallel_of(x_line(other_view, true).object, other_view);
    tag_t views[1] = {v};
    DMV_update_views(0, 1, views, 4, false);
    EXPECT_EQ(std::vector<tag_t>{d}, ANNOT_ask_logged()) << "only the recomputed view's dependents";
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    EXPECT_NEAR(100, DIM_ask_value(other), 1e-9);
    EXPECT_TRUE(ANNOT_ask_logged().empty());
}

TEST_F(ViewCurveDimensionTest, AnEdgeBlendedAwayRetainsOrDeletesByTheSwitch) {
    struct Row {
        int state;  // the interface's retention state: 0 on, 1 off
        bool front;
        bool kept;
    } rows[] = {{0, true, true}, {1, false, false}};
    zy_tag_t v = member_view("TOP", 2.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        ASSERT_EQ(0, ZY_DRF_set_retained_state(row.state));
        DRAW_sheet_curve_s edge = x_line(v, row.front);
        zy_tag_t d = parallel_of(edge.object, v);
        ASSERT_NEAR(100, DIM_ask_value(d), 1e-9);
        zy_tag_t model_edge = TOPO_ask_edge_of_name(edge.body, edge.source);
        ASSERT_NE(NULL_TAG, model_edge);
        blend(model_edge);
        ASSERT_EQ(0, ZY_MODL_update());
        EXPECT_EQ(row.kept, TAG_ask_pointer_of_tag(d) != nullptr);
        if (!row.kept) continue;
        EXPECT_TRUE(retained(d));
        EXPECT_NEAR(100, DIM_ask_value(d), 1e-9) << "its last value";
        EXPECT_EQ(3u, ANN_ask_line_blocks(d).size()) << "its last shape";
        EXPECT_EQ(NULL_TAG, named_curve(d)) << "the key is gone: it names nothing, never a stale curve";
    }
}

TEST_F(ViewCurveDimensionTest, SaveAndReopenKeepTheReference) {
    zy_tag_t v = member_view("TOP", 2.0);
    parallel_of(x_line(v, true).object, v);
    ASSERT_NE(NULL_TAG, reopen());
    std::vector<tag_t> dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    zy_tag_t d = dims[0];
    EXPECT_NEAR(100, DIM_ask_value(d), 1e-9);
    EXPECT_TRUE(ANNOT_ask_logged().empty()) << "opening re-measures nothing";
    zy_tag_t dwg = ES_find_named_object(part_, 62, "SHEET1");
    ASSERT_NE(NULL_TAG, dwg);
    ASSERT_EQ(0, ZY_DRAW_open_drawing(dwg));
    int n = 0;
    zy_tag_t* views = nullptr;
    ASSERT_EQ(0, ZY_DRAW_ask_views(dwg, &n, &views));
    ASSERT_EQ(1, n);
    zy_tag_t view = views[0];
    ZY_free(views);
    EXPECT_EQ(x_line(view, true).object, named_curve(d)) << "the reference finds the reopened view's curve";

    ASSERT_EQ(0, ZY_MODL_edit_exp(const_cast<char*>("len=130")));
    ASSERT_EQ(0, ZY_MODL_update());
    EXPECT_NEAR(130, DIM_ask_value(d), 1e-9);
    EXPECT_FALSE(retained(d));
    ASSERT_NE(NULL_TAG, reopen());
    dims = objects_of_type(26);
    ASSERT_EQ(1u, dims.size());
    EXPECT_NEAR(130, DIM_ask_value(dims[0]), 1e-9);
}

// Edits of the stored annotation's payload (its bytes, given the key it
// holds its curve by), against the code the open gives.
TEST_F(ViewCurveDimensionTest, StoredReferencesOfEarlierVersionsReadAndUnknownFormsAreCorrupt) {
    auto put32 = [](std::string& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, sizeof v); };
    struct Row {
        const char* what;
        std::function<void(std::string&, const std::string&)> edit;
        int code;
    } rows[] = {
        {"as written", [](std::string&, const std::string&) {}, 0},
        // A version 6 payload is this one's layout but for the custom
        // symbol flag and the origin association type that end it (none
        // here: two words); a version 5 payload is version 6's but for the
        // count of embedded symbols that ends it (none here: one word); a version 4
        // payload is version 5's but for the added text blocks and the
        // controlling object that end it (a count word, and a form word and
        // a reference: 16 bytes); a version 3 payload is version 4's but for
        // the flag of the annotation's own settings (false here: one word);
        // a version 2 payload is version 3's but for the third form.
        {"version 6", [&](std::string& b, const std::string&) { put32(b, 0, 6); b.resize(b.size() - 8); }, 0},
        {"version 5", [&](std::string& b, const std::string&) { put32(b, 0, 5); b.resize(b.size() - 12); }, 0},
        {"version 4", [&](std::string& b, const std::string&) { put32(b, 0, 4); b.resize(b.size() - 28); }, 0},
        {"version 3", [&](std::string& b, const std::string&) { put32(b, 0, 3); b.resize(b.size() - 32); }, 0},
        {"version 2", [&](std::string& b, const std::string&) { put32(b, 0, 2); b.resize(b.size() - 32); }, 0},
        {"version 8", [&](std::string& b, const std::string&) { put32(b, 0, 8); }, 641012},
        {"origin type 8", [&](std::string& b, const std::string&) { put32(b, b.size() - 4, 8); }, 641012},
        // The form word before the view (8 bytes) and the key's length word.
        {"form 3", [&](std::string& b, const std::string& key) {
             size_t at = b.find(key);
             ASSERT_NE(std::string::npos, at);
             int32_t form = 0;
             std::memcpy(&form, &b[at - 4 - 8 - 4], sizeof form);
             ASSERT_EQ(2, form) << "the drafting-curve form";
             put32(b, at - 4 - 8 - 4, 3);
         }, 641012},
    };
    zy_tag_t v = member_view("TOP", 2.0);
    DRAW_sheet_curve_s edge = x_line(v, true);
    tag_t view = 0;
    std::string key;
    ASSERT_TRUE(DMV_ask_curve_key(edge.object, &view, &key));
    EXPECT_EQ(v, view);
    parallel_of(edge.object, v);
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_close_all());
    const std::string file = path("part.prt"), good = path("good.prt");
    std::filesystem::copy_file(file, good);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::copy_file(good, file, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(SQLITE_OK,
                  sqlite3_prepare_v2(db, "SELECT pid, payload FROM objects WHERE class = 'Annotation'", -1, &st, nullptr));
        ASSERT_EQ(SQLITE_ROW, sqlite3_step(st));
        int64_t pid = sqlite3_column_int64(st, 0);
        std::string bytes(static_cast<const char*>(sqlite3_column_blob(st, 1)), size_t(sqlite3_column_bytes(st, 1)));
        sqlite3_finalize(st);
        int32_t version = 0;
        std::memcpy(&version, bytes.data(), sizeof version);
        EXPECT_EQ(7, version);
        int32_t own = -1, blocks = -1, embedded = -1, custom = -1, origin = -1;
        std::memcpy(&own, bytes.data() + bytes.size() - 32, sizeof own);
        ASSERT_EQ(0, own) << "no settings of its own";
        std::memcpy(&blocks, bytes.data() + bytes.size() - 28, sizeof blocks);
        ASSERT_EQ(0, blocks) << "no added text blocks";
        std::memcpy(&embedded, bytes.data() + bytes.size() - 12, sizeof embedded);
        ASSERT_EQ(0, embedded) << "no embedded symbols";
        std::memcpy(&custom, bytes.data() + bytes.size() - 8, sizeof custom);
        ASSERT_EQ(0, custom) << "no custom symbol";
        std::memcpy(&origin, bytes.data() + bytes.size() - 4, sizeof origin);
        ASSERT_EQ(0, origin) << "no origin association";
        row.edit(bytes, key);
        ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "UPDATE objects SET payload = ? WHERE pid = ?", -1, &st, nullptr));
        sqlite3_bind_blob(st, 1, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, pid);
        EXPECT_EQ(SQLITE_DONE, sqlite3_step(st));
        sqlite3_finalize(st);
        sqlite3_close(db);

        ZY_PART_load_status_s ls;
        zy_tag_t p = NULL_TAG;
        int rc = ZY_PART_open(file.c_str(), &p, &ls);
        ZY_PART_free_load_status(&ls);
        EXPECT_EQ(row.code, rc);
        if (rc != 0) continue;
        part_ = p;
        std::vector<tag_t> dims = objects_of_type(26);
        ASSERT_EQ(1u, dims.size());
        EXPECT_NEAR(100, DIM_ask_value(dims[0]), 1e-9);
        EXPECT_NE(NULL_TAG, named_curve(dims[0])) << "the reference finds its curve";
        ASSERT_EQ(0, ZY_PART_close_all());
    }
    part_ = NULL_TAG;
}

}  // namespace zyt_drf_view_curve_dimension_test
