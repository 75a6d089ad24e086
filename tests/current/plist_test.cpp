// Parts lists through the interface: rows and quantities from an assembly
// (every level, top level only, subassemblies, a nested-assembly parent,
// hidden components), rows that keep their tags through updates, callouts
// in both modes, attribute columns, sorting with locked, manual and
// attached rows, the member test, traversal settings, the older field and
// mode calls, listings, the one-list variable, undo and reopening.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "at_once.h"
#include "host/fs/replace_file.h"
#include "host/table/plist.h"
#include "host/table/table.h"
#include "host/testing.h"
#include "host/update/update.h"
#include "part_fixture.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_plist.h"
#include "zy_retiring.h"
#include "zy_view.h"
#include "zy_tabnot.h"
#include "zy_undo.h"

namespace zyt_plist_test {

int set_text_attr(zy_tag_t object, const char* title, const char* value) {
    ZY_ATTR_value_t v{};
    v.type = 5;
    v.value.string = const_cast<char*>(value);
    return ZY_ATTR_assign(object, title, v);
}

std::string take(char* s) {
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}

std::string read_file(const std::string& name) {
    std::ifstream in(name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The demo's assembly: TOP holds A, A, B, B and SUB, which holds one B.
// A's DESCRIPTION is "Plate", B's "Bolt".
class PlistTest : public PartDirTest {
protected:
    void SetUp() override {
        PartDirTest::SetUp();
        ASSERT_EQ(0, leaf("A.prt", "Plate", &a_));
        ASSERT_EQ(0, leaf("B.prt", "Bolt", &b_));
        zy_tag_t sub = NULL_TAG;
        ASSERT_EQ(0, ZY_PART_new(path("SUB.prt").c_str(), ZY_PART_METRIC, &sub));
        add(sub, "B.prt", "B1", 0);
        ASSERT_EQ(0, ZY_PART_save());
        ASSERT_EQ(0, ZY_PART_new(path("TOP.prt").c_str(), ZY_PART_METRIC, &top_));
        inst_a_[0] = add(top_, "A.prt", "A1", 0);
        inst_a_[1] = add(top_, "A.prt", "A2", 20);
        inst_b_[0] = add(top_, "B.prt", "B1", 40);
        inst_b_[1] = add(top_, "B.prt", "B2", 60);
        inst_sub_ = add(top_, "SUB.prt", "S1", 80);
    }
    void TearDown() override {
        ZY_PART_close_all();
        HOST_TEST_reset_assemblies();
        PartDirTest::TearDown();
    }
    int leaf(const char* name, const char* description, zy_tag_t* part) {
        int rc = ZY_PART_new(path(name).c_str(), ZY_PART_METRIC, part);
        if (rc == 0) rc = set_text_attr(*part, "DESCRIPTION", description);
        return rc != 0 ? rc : ZY_PART_save();
    }
    zy_tag_t add(zy_tag_t parent, const char* file, const char* name, double x) {
        zy_tag_t inst = NULL_TAG;
        ZY_PART_load_status_s ls{};
        const double origin[3] = {x, 0, 0}, csys[6] = {1, 0, 0, 0, 1, 0};
        EXPECT_EQ(0, ZY_ASSEM_add_part_to_assembly(parent, path(file).c_str(), "", name, origin, csys, 1, &inst,
                                                   &ls));
        ZY_PART_free_load_status(&ls);
        return inst;
    }
    zy_tag_t occ_of(zy_tag_t inst) { return ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(top_), inst); }

    ZY_PLIST_prefs_t prefs(const char* start = "1", int mode = 1) {
        ZY_PLIST_prefs_t p{};
        EXPECT_EQ(0, ZY_PLIST_ask_default_prefs(&p));
        free_texts(&p);
        p.start_callout = const_cast<char*>(start);
        p.callout_mode = mode;
        return p;
    }
    static void free_texts(ZY_PLIST_prefs_t* p) {
        for (char** t : {&p->start_callout, &p->text_1, &p->text_2, &p->text_3,
                         &p->section_prefs.continuation_note_text}) {
            ZY_free(*t);
            *t = nullptr;
        }
    }
    zy_tag_t column(zy_tag_t plist, int kind, const char* field, double width = 20) {
        ZY_PLIST_col_prefs_t cp{};
        EXPECT_EQ(0, ZY_PLIST_ask_default_col_prefs(&cp));
        ZY_free(cp.field_text);
        for (char*& t : cp.cell_prefs.texts) {
            ZY_free(t);
            t = nullptr;
        }
        cp.field_text = const_cast<char*>(field);
        zy_tag_t col = NULL_TAG;
        EXPECT_EQ(0, ZY_PLIST_create_column(width, &cp, kind, &col));
        EXPECT_EQ(0, ZY_TABNOT_add_column(plist, col, -1));
        return col;
    }
    // A parts list with a callout, a quantity and a DESCRIPTION column.
    zy_tag_t demo(const char* start = "1", int mode = 1) {
        ZY_PLIST_prefs_t p = prefs(start, mode);
        const double origin[3] = {10, 200, 0};
        zy_tag_t plist = NULL_TAG;
        EXPECT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
        callout_col_ = column(plist, 1, "$~C");
        qty_col_ = column(plist, 2, "$~Q");
        desc_col_ = column(plist, 0, "<w$=@DESCRIPTION>", 40);
        EXPECT_EQ(0, ZY_PLIST_update(plist));
        return plist;
    }
    std::vector<zy_tag_t> rows(zy_tag_t plist) {
        int n = 0;
        EXPECT_EQ(0, ZY_TABNOT_ask_nm_rows(plist, &n));
        std::vector<zy_tag_t> out(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) EXPECT_EQ(0, ZY_TABNOT_ask_nth_row(plist, i, &out[static_cast<size_t>(i)]));
        return out;
    }
    // Each body row's evaluated texts joined by "|".
    std::vector<std::string> table(zy_tag_t plist) {
        int ncols = 0;
        EXPECT_EQ(0, ZY_TABNOT_ask_nm_columns(plist, &ncols));
        std::vector<std::string> out;
        for (zy_tag_t row : rows(plist)) {
            std::string line;
            for (int k = 0; k < ncols; ++k) {
                zy_tag_t col = NULL_TAG, cell = NULL_TAG;
                EXPECT_EQ(0, ZY_TABNOT_ask_nth_column(plist, k, &col));
                EXPECT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(row, col, &cell));
                char* text = nullptr;
                EXPECT_EQ(0, ZY_TABNOT_ask_evaluated_cell_text(cell, &text));
                line += (k ? "|" : "") + take(text);
            }
            out.push_back(line);
        }
        return out;
    }
    using Rows = std::vector<std::string>;

    zy_tag_t a_ = NULL_TAG, b_ = NULL_TAG, top_ = NULL_TAG;
    zy_tag_t inst_a_[2] = {}, inst_b_[2] = {}, inst_sub_ = NULL_TAG;
    zy_tag_t callout_col_ = NULL_TAG, qty_col_ = NULL_TAG, desc_col_ = NULL_TAG;
};

// --- Rows and quantities -------------------------------------------------------------

TEST_F(PlistTest, OneRowPerPartWithItsQuantityAcrossLevels) {
    const zy_tag_t plist = demo();
    EXPECT_EQ((Rows{"1|2|Plate", "2|3|Bolt"}), table(plist));
}

TEST_F(PlistTest, RemovedComponentUpdatesQuantityAndRowsKeepTheirTags) {
    const zy_tag_t plist = demo();
    const std::vector<zy_tag_t> before = rows(plist);
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_b_[0]));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|2|Plate", "2|2|Bolt"}), table(plist));
    EXPECT_EQ(before, rows(plist));
    // Every B gone: its row leaves, A's row stays.
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_b_[1]));
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_sub_));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|2|Plate"}), table(plist));
    EXPECT_EQ(before[0], rows(plist)[0]);
}

// A list whose columns were added (which owes it its layout) is made by one
// update of the host: its rows are collected and laid out once.
TEST_F(PlistTest, AnUpdateAfterItsColumnsAreAddedUpdatesOnce) {
    ZY_PLIST_prefs_t p = prefs();
    const double origin[3] = {10, 200, 0};
    zy_tag_t plist = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
    callout_col_ = column(plist, 1, "$~C");
    qty_col_ = column(plist, 2, "$~Q");
    ASSERT_TRUE(TABNOT_is_layout_owed(plist));
    const int updates = UPDATE_ask_update_count();
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ(updates + 1, UPDATE_ask_update_count());
    EXPECT_FALSE(TABNOT_is_layout_owed(plist));
    EXPECT_EQ((Rows{"1|2", "2|3"}), table(plist));
}

TEST_F(PlistTest, RemovingAComponentLogsTheList) {
    const zy_tag_t plist = demo();
    // No call to the list: the update that the removal runs finds it logged.
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_a_[1]));
    ZY_MODL_update();
    EXPECT_EQ((Rows{"1|1|Plate", "2|3|Bolt"}), table(plist));
}

TEST_F(PlistTest, TraversalSettingsChooseTheRows) {
    const zy_tag_t plist = demo();
    struct Case {
        unsigned char top_only, subassemblies;
        Rows want;
    } cases[] = {
        {0, 0, {"1|2|Plate", "2|3|Bolt"}},
        {1, 0, {"1|2|Plate", "2|2|Bolt", "3|1|"}},
        {0, 1, {"1|2|Plate", "2|3|Bolt", "3|1|"}},
    };
    for (const Case& c : cases) {
        ZY_PLIST_traversal_settings_t t{c.top_only, c.subassemblies, 0};
        ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
        ASSERT_EQ(0, ZY_PLIST_update(plist));
        // Rows of keys that come back are new rows at the end: compare as sets.
        Rows got = table(plist), want = c.want;
        std::sort(got.begin(), got.end(), [](const std::string& x, const std::string& y) {
            return x.substr(x.find('|')) < y.substr(y.find('|'));
        });
        std::sort(want.begin(), want.end(), [](const std::string& x, const std::string& y) {
            return x.substr(x.find('|')) < y.substr(y.find('|'));
        });
        EXPECT_EQ(want.size(), got.size()) << int(c.top_only) << int(c.subassemblies);
        for (size_t i = 0; i < std::min(want.size(), got.size()); ++i)
            EXPECT_EQ(want[i].substr(want[i].find('|')), got[i].substr(got[i].find('|')));
    }
    // The round trip of the record; the host's first value stays 0.
    ZY_PLIST_traversal_settings_t t{1, 0, 1}, back{};
    ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
    ASSERT_EQ(0, ZY_PLIST_ask_traversal_settings(plist, &back));
    EXPECT_EQ(1, back.flag_1);
    EXPECT_EQ(0, back.flag_2);
    EXPECT_EQ(1, back.flag_3);
    EXPECT_EQ(0, PLIST_ask_traversal(plist)[0]);
}

TEST_F(PlistTest, NestedParentCountsWithinItsSubtree) {
    const zy_tag_t plist = demo();
    zy_tag_t parent = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_ask_nested_assy_parent_comp(qty_col_, &parent));
    EXPECT_EQ(NULL_TAG, parent);
    ASSERT_EQ(0, ZY_PLIST_set_nested_assy_parent_comp(qty_col_, occ_of(inst_sub_)));
    ASSERT_EQ(0, ZY_PLIST_ask_nested_assy_parent_comp(qty_col_, &parent));
    EXPECT_EQ(occ_of(inst_sub_), parent);
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|0|Plate", "2|1|Bolt"}), table(plist));
    ASSERT_EQ(0, ZY_PLIST_set_nested_assy_parent_comp(qty_col_, NULL_TAG));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|2|Plate", "2|3|Bolt"}), table(plist));
    // Not a component; a component of another part's tree; not a quantity column.
    EXPECT_EQ(1105005, ZY_PLIST_set_nested_assy_parent_comp(qty_col_, top_));
    zy_tag_t* children = nullptr;
    const zy_tag_t sub = ZY_ASSEM_ask_prototype_of_occ(occ_of(inst_sub_));
    ASSERT_EQ(1, ZY_ASSEM_ask_part_occ_children(ZY_ASSEM_ask_root_part_occ(sub), &children));
    EXPECT_EQ(1105005, ZY_PLIST_set_nested_assy_parent_comp(qty_col_, children[0]));
    ZY_free(children);
    EXPECT_EQ(3500021, ZY_PLIST_set_nested_assy_parent_comp(desc_col_, NULL_TAG));
    EXPECT_EQ(3500021, ZY_PLIST_ask_nested_assy_parent_comp(plist, &parent));
}

TEST_F(PlistTest, ComponentsOnTheEmptyReferenceSetAreLeftOut) {
    zy_tag_t hidden = add(top_, "A.prt", "A3", 100);
    ASSERT_EQ(0, ZY_ASSEM_replace_refset(1, &hidden, "Empty"));
    const zy_tag_t plist = demo();
    EXPECT_EQ((Rows{"1|2|Plate", "2|3|Bolt"}), table(plist));
    ZY_PLIST_traversal_settings_t t{0, 0, 1};
    ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|3|Plate", "2|3|Bolt"}), table(plist));
}

// --- Callouts, attributes, sorting ----------------------------------------------------

class PlistPointsTest : public PlistTest {
protected:
    // A parts list of `n` points of TOP (with no component member it would
    // list the assembly as well: its components are removed first).
    void SetUp() override {
        PlistTest::SetUp();
        for (zy_tag_t i : {inst_a_[0], inst_a_[1], inst_b_[0], inst_b_[1], inst_sub_})
            ASSERT_EQ(0, ZY_ASSEM_remove_instance(i));
    }
    zy_tag_t points_list(int n, const char* start, int mode) {
        const zy_tag_t plist = demo(start, mode);
        for (int i = 0; i < n; ++i) {
            const double at[3] = {double(i), 0, 0};
            zy_tag_t p = NULL_TAG;
            EXPECT_EQ(0, ZY_CURVE_create_point(at, &p));
            points_.push_back(p);
            EXPECT_EQ(0, ZY_PLIST_add_object(plist, 0, p));
        }
        EXPECT_EQ(0, ZY_PLIST_update(plist));
        return plist;
    }
    std::vector<std::string> callouts(zy_tag_t plist) {
        std::vector<std::string> out;
        for (const std::string& line : table(plist)) out.push_back(line.substr(0, line.find('|')));
        return out;
    }
    std::vector<zy_tag_t> points_;
};

TEST_F(PlistPointsTest, CalloutsCountOnPastZAndInDigits) {
    const zy_tag_t plist = points_list(28, "A", 1);
    const std::vector<std::string> c = callouts(plist);
    ASSERT_EQ(28u, c.size());
    EXPECT_EQ("A", c[0]);
    EXPECT_EQ("Z", c[25]);
    EXPECT_EQ("AA", c[26]);
    EXPECT_EQ("AB", c[27]);
    EXPECT_EQ("A|1|", table(plist)[0]);  // an object's row counts 1
    ZY_PLIST_prefs_t p = prefs("9", 1);
    ASSERT_EQ(0, ZY_PLIST_set_prefs(plist, &p));
    EXPECT_EQ("9", callouts(plist)[0]);
    EXPECT_EQ("36", callouts(plist)[27]);
}

TEST_F(PlistPointsTest, CalloutModesRenumberOrKeep) {
    for (int mode : {1, 2}) {
        points_.clear();
        const zy_tag_t plist = points_list(3, "A", mode);
        ASSERT_EQ((std::vector<std::string>{"A", "B", "C"}), callouts(plist));
        ASSERT_EQ(0, ZY_OBJ_delete_object(points_[0]));
        const double at[3] = {9, 9, 0};
        zy_tag_t p = NULL_TAG;
        ASSERT_EQ(0, ZY_CURVE_create_point(at, &p));
        ASSERT_EQ(0, ZY_PLIST_add_object(plist, 0, p));
        ASSERT_EQ(0, ZY_PLIST_update(plist));
        if (mode == 1)
            EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), callouts(plist));
        else
            EXPECT_EQ((std::vector<std::string>{"B", "C", "D"}), callouts(plist));
    }
}

TEST_F(PlistTest, AttributeColumnsFollowAnEditAfterUpdate) {
    const zy_tag_t plist = demo();
    ASSERT_EQ(0, set_text_attr(a_, "DESCRIPTION", "Base plate"));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|2|Base plate", "2|3|Bolt"}), table(plist));
}

TEST_F(PlistTest, SortingKeepsAttachedRowsUnderTheirRowAndLockedTexts) {
    const zy_tag_t plist = demo();
    const std::vector<zy_tag_t> member = rows(plist);  // A, B
    zy_tag_t manual = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create_manual_row(5, &manual));
    ASSERT_EQ(0, ZY_TABNOT_add_row(plist, manual, 0));
    zy_tag_t cell = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(manual, desc_col_, &cell));
    ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell, "note to A"));
    ASSERT_EQ(0, ZY_PLIST_attach_rows(member[0], 1, &manual));
    // The manual row follows A's row now.
    EXPECT_EQ((std::vector<zy_tag_t>{member[0], manual, member[1]}), rows(plist));
    // Sorted by DESCRIPTION: Bolt before Plate; the attached row moves with A.
    ZY_TABNOT_sort_data_t sort{1, 1};
    ASSERT_EQ(0, ZY_TABNOT_set_column_sort_data(desc_col_, &sort));
    ZY_PLIST_prefs_t p = prefs("1", 1);
    p.sort_enabled = 1;
    ASSERT_EQ(0, ZY_PLIST_set_prefs(plist, &p));
    EXPECT_EQ((std::vector<zy_tag_t>{member[1], member[0], manual}), rows(plist));
    EXPECT_EQ((Rows{"1|3|Bolt", "2|2|Plate", "||note to A"}), table(plist));
    int count = 0;
    zy_tag_t* attached = nullptr;
    ASSERT_EQ(0, ZY_PLIST_ask_attached_rows(member[0], &count, &attached));
    ASSERT_EQ(1, count);
    EXPECT_EQ(manual, attached[0]);
    ZY_free(attached);
    // A locked row keeps its texts through an attribute edit.
    ASSERT_EQ(0, ZY_PLIST_set_row_lock(member[1], 1));
    unsigned char locked = 0;
    ASSERT_EQ(0, ZY_PLIST_ask_row_lock(member[1], &locked));
    EXPECT_EQ(1, locked);
    ASSERT_EQ(0, set_text_attr(b_, "DESCRIPTION", "Screw"));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ("1|3|Bolt", table(plist)[0]);
}

// --- Members ---------------------------------------------------------------------------

TEST_F(PlistTest, MemberTest) {
    const zy_tag_t plist = demo();
    zy_tag_t point = NULL_TAG, note = NULL_TAG;
    const double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &point));
    ZY_TABNOT_section_prefs_t sp{};
    sp.header_location = 1;
    sp.overflow_direction = 1;
    sp.attach_point = 1;
    ASSERT_EQ(0, ZY_TABNOT_create(&sp, at, &note));
    struct Case {
        unsigned char component;
        zy_tag_t object;
        int code;
        int members;  // after the call
    } cases[] = {
        {0, note, 1105006, 0},         // an annotation
        {0, NULL_TAG, 1105006, 0},
        {1, point, 0, 0},              // component flag: a point is ignored
        {0, point, 0, 1},
        {1, occ_of(inst_a_[0]), 0, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, ZY_PLIST_add_object(plist, c.component, c.object));
        int count = -1;
        zy_tag_t* objects = nullptr;
        ASSERT_EQ(0, ZY_PLIST_ask_objects(plist, &count, &objects));
        EXPECT_EQ(c.members, count);
        ZY_free(objects);
    }
    EXPECT_EQ(3500019, ZY_PLIST_add_object(note, 0, point));  // a plain note
    // With a component member only that component is listed.
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|1|Plate", "2|1|"}), table(plist));
    ASSERT_EQ(0, ZY_PLIST_remove_object(plist, 0, point));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|1|Plate"}), table(plist));
}


TEST_F(PlistTest, OccurrencesOfCurvesAndViewsAreMembers) {
    // A part with a line, placed in TOP: the line's occurrence is a member.
    zy_tag_t c = NULL_TAG, line = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("C.prt").c_str(), ZY_PART_METRIC, &c));
    ZY_CURVE_line_t l{{0, 0, 0}, {10, 0, 0}};
    ASSERT_EQ(0, ZY_CURVE_create_line(&l, &line));
    ASSERT_EQ(0, set_text_attr(line, "DESCRIPTION", "Cable"));
    ASSERT_EQ(0, ZY_PART_save());
    ASSERT_EQ(0, ZY_PART_set_display_part(top_));
    const zy_tag_t inst = add(top_, "C.prt", "C1", 120);
    const zy_tag_t plist = demo();
    const zy_tag_t occ = ZY_ASSEM_find_occurrence(occ_of(inst), line);
    ASSERT_NE(NULL_TAG, occ);
    EXPECT_EQ(0, ZY_PLIST_add_object(plist, 0, occ));
    zy_tag_t view = NULL_TAG;
    ASSERT_EQ(0, ZY_VIEW_ask_work_view(&view));
    EXPECT_EQ(0, ZY_PLIST_add_object(plist, 0, view));
    int count = 0;
    zy_tag_t* objects = nullptr;
    ASSERT_EQ(0, ZY_PLIST_ask_objects(plist, &count, &objects));
    ASSERT_EQ(2, count);
    EXPECT_EQ(occ, objects[0]);
    EXPECT_EQ(view, objects[1]);
    ZY_free(objects);
    // The view stands for the components it shows (all of them here); the
    // curve's row takes the attribute of its prototype.
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    EXPECT_EQ((Rows{"1|2|Plate", "2|3|Bolt", "3|1|", "4|1|Cable"}), table(plist));
}

TEST_F(PlistTest, RecordEdgeCases) {
    // A callout mode of 3 leaves the zeroed host field.
    ZY_PLIST_prefs_t p = prefs();
    p.callout_mode = 3;
    p.display_mode = 11;
    const double origin[3] = {0, 0, 0};
    zy_tag_t plist = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
    EXPECT_EQ(0, PLIST_of_tag(plist)->prefs.callout_mode);
    ZY_PLIST_prefs_t back{};
    back.callout_mode = 77;
    back.display_mode = 42;
    ASSERT_EQ(0, ZY_PLIST_ask_prefs(plist, &back));
    EXPECT_EQ(77, back.callout_mode);  // out of range: the caller's field stays
    EXPECT_EQ(0, back.display_mode);
    free_texts(&back);
    // Widths down to -0.000001; a column without a field text reads "".
    ZY_PLIST_col_prefs_t cp{};
    ASSERT_EQ(0, ZY_PLIST_ask_default_col_prefs(&cp));
    EXPECT_STREQ("", cp.field_text);
    ZY_free(cp.field_text);
    for (char*& t : cp.cell_prefs.texts) {
        ZY_free(t);
        t = nullptr;
    }
    cp.field_text = nullptr;
    zy_tag_t col = NULL_TAG;
    EXPECT_EQ(0, ZY_PLIST_create_column(-0.0000005, &cp, 7, &col));
    EXPECT_EQ(1105004, ZY_PLIST_create_column(-0.00001, &cp, 7, &col));
    ZY_PLIST_col_prefs_t again{};
    ASSERT_EQ(0, ZY_PLIST_ask_col_prefs(col, &again));
    ASSERT_NE(nullptr, again.field_text);
    EXPECT_STREQ("", again.field_text);
    ZY_free(again.field_text);
    for (char* t : again.cell_prefs.texts) ZY_free(t);
    // A bad cell record: the tabular notes' code.
    cp.cell_prefs.text_height = 0;
    EXPECT_EQ(3500009, ZY_PLIST_create_column(1, &cp, 1, &col));
    EXPECT_EQ(3500009, ZY_PLIST_set_col_prefs(col, &cp));
    // A template that loads nothing: 0, the out tag unwritten.
    zy_tag_t out = 12345;
    EXPECT_EQ(0, ZY_PLIST_create_from_template(path("nowhere.prt").c_str(), origin, &out));
    EXPECT_EQ(12345u, out);
    // A plain note is no parts list; a tag given back by the older call.
    zy_tag_t note = NULL_TAG;
    ZY_TABNOT_section_prefs_t sp = p.section_prefs;
    ASSERT_EQ(0, ZY_TABNOT_create(&sp, origin, &note));
    EXPECT_EQ(3500019, ZY_PLIST_ask_prefs(note, &back));
    EXPECT_EQ(3500019, ZY_PLIST_update(note));
    EXPECT_EQ(note, ZY_PLIST_ask_tag_of_note(note));
}

TEST_F(PlistTest, TemplatesCopyColumnsAndSettings) {
    const zy_tag_t plist = demo("A", 2);
    ZY_PLIST_traversal_settings_t t{1, 0, 0};
    ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
    ASSERT_EQ(0, ZY_PART_save());
    zy_tag_t other = NULL_TAG;
    ASSERT_EQ(0, ZY_PART_new(path("OTHER.prt").c_str(), ZY_PART_METRIC, &other));
    const double origin[3] = {5, 5, 0};
    zy_tag_t copy = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create_from_template(path("TOP.prt").c_str(), origin, &copy));
    ASSERT_NE(NULL_TAG, copy);
    EXPECT_EQ(3u, PLIST_of_tag(copy)->cols.size());
    EXPECT_EQ("$~Q", PLIST_col_of_tag(PLIST_of_tag(copy)->cols[1])->prefs.field_text);
    EXPECT_EQ(PLIST_col_quantity, PLIST_col_of_tag(PLIST_of_tag(copy)->cols[1])->Kind());
    EXPECT_EQ("A", PLIST_of_tag(copy)->prefs.start_callout);
    EXPECT_EQ(1, PLIST_ask_traversal(copy)[1]);
}

// Inside the interactive session, so that the interface can open again
// after the closing report.
class PlistRetiring : public ZyTest {
protected:
    void SetUp() override {
        HOST_TEST_set_env(2);
        ZyTest::SetUp();
    }
};

TEST_F(PlistRetiring, OlderCallsAreCountedBeforeTheirChecks) {
    ZY_set_retiring_flag(2);
    EXPECT_EQ(1105004, ZY_PLIST_set_report_mode(NULL_TAG, 1));
    EXPECT_EQ(1105004, ZY_PLIST_define_field(NULL_TAG, 1, nullptr, nullptr, nullptr, nullptr, 0, 0, 0));
    EXPECT_EQ(NULL_TAG, ZY_PLIST_ask_tag());
    EXPECT_EQ(7u, ZY_PLIST_ask_tag_of_note(7));
    EXPECT_EQ(1105004, ZY_PLIST_update(NULL_TAG));  // not a retiring call
    HOST_TEST_capture_log(1);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(0, ZY_terminate());
    const std::string err = ::testing::internal::GetCapturedStderr();
    HOST_TEST_take_log();
    HOST_TEST_capture_log(0);
    for (const char* name : {"ZY_PLIST_set_report_mode", "ZY_PLIST_define_field", "ZY_PLIST_ask_tag",
                             "ZY_PLIST_ask_tag_of_note"})
        EXPECT_NE(std::string::npos, err.find(std::string(name) + " was called 1 times\n")) << name;
    EXPECT_EQ(std::string::npos, err.find("ZY_PLIST_update was called"));
    ASSERT_EQ(0, ZY_initialize());  // for the fixture's terminate
}

// --- Listings ----------------------------------------------------------------------------

TEST_F(PlistTest, ListingToAFileAppendsOrReplaces) {
    const zy_tag_t plist = demo();
    // A title row.
    zy_tag_t title = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_create_row(5, &title));
    ASSERT_EQ(0, ZY_TABNOT_add_header_row(plist, title, -1));
    const char* heads[] = {"ITEM", "QTY", "DESCRIPTION"};
    for (int k = 0; k < 3; ++k) {
        zy_tag_t col = NULL_TAG, cell = NULL_TAG;
        ASSERT_EQ(0, ZY_TABNOT_ask_nth_column(plist, k, &col));
        ASSERT_EQ(0, ZY_TABNOT_ask_cell_at_row_col(title, col, &cell));
        ASSERT_EQ(0, ZY_TABNOT_set_cell_text(cell, heads[k]));
    }
    const std::string file = path("list.txt");
    const std::string one = std::string(60, '=') + "\nPart list level: TOP \n" +
                            "ITEM | QTY | DESCRIPTION\n"
                            "------------------------\n"
                            "1    | 2   | Plate\n"
                            "2    | 3   | Bolt\n";
    ASSERT_EQ(0, ZY_PLIST_list_to_file(plist, file.c_str(), 0, "TOP"));
    EXPECT_EQ(one, read_file(file));
    ASSERT_EQ(0, ZY_PLIST_list_to_file(plist, file.c_str(), 0, "TOP"));
    EXPECT_EQ(one + one, read_file(file));
    ASSERT_EQ(0, ZY_PLIST_list_to_file(plist, file.c_str(), 1, nullptr));
    EXPECT_EQ(std::string(60, '=') + "\nPart list level:  \n" + one.substr(one.find("ITEM")), read_file(file));
    // A file that cannot be written: the file layer's code, nothing written.
    EXPECT_EQ(1020010, ZY_PLIST_list_to_file(plist, path("no/such/dir/list.txt").c_str(), 1, "TOP"));
    EXPECT_EQ(1020004, ZY_PLIST_list_to_file(plist, dir_.c_str(), 0, "TOP"));
    EXPECT_EQ(0, ZY_PLIST_list(plist));
}

// A lock another program holds on the listing's folder is waited for a
// while, not forever: then the file layer's "in use", the file unchanged.
TEST_F(PlistTest, AListingWaitsForAnotherProgramsLockAWhileOnly) {
    const zy_tag_t plist = demo();
    const std::string file = path("held.txt");
    std::ofstream(file) << "before\n";
    const int held = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    FS_folder_lock_wait = 50;
    EXPECT_EQ(1020025, ZY_PLIST_list_to_file(plist, file.c_str(), 0, "TOP"));
    EXPECT_EQ("before\n", read_file(file));
    ::close(held);
    EXPECT_EQ(0, ZY_PLIST_list_to_file(plist, file.c_str(), 0, "TOP"));
    EXPECT_EQ(0u, read_file(file).find("before\n" + std::string(60, '=') + "\nPart list level: TOP"))
        << "appended once the lock is given back";
}

// Three programs appending listings to one file at once: every listing a
// program was told of is in the file, whole.
TEST_F(PlistTest, ListingsAppendedByProgramsAtOnceAreAllKept) {
    const zy_tag_t plist = demo();
    const std::string file = path("shared.txt");
    const std::string head = std::string(60, '=') + "\nPart list level: ";
    const int programs = 3, each = 25;
    const std::vector<int> codes = at_once::run(programs, [&](int k) {
        const std::string level = "P" + std::to_string(k);
        for (int i = 0; i < each; ++i)
            if (ZY_PLIST_list_to_file(plist, file.c_str(), 0, level.c_str()) != 0) return 1;
        return 0;
    });
    for (int code : codes) EXPECT_EQ(0, code);
    const std::string text = read_file(file);
    for (int k = 0; k < programs; ++k) {
        const std::string mark = head + "P" + std::to_string(k) + " \n";
        int found = 0;
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++found;
        EXPECT_EQ(each, found) << k;
    }
}

TEST_F(PlistPointsTest, ListingAListWithoutRowsGivesOne) {
    const zy_tag_t plist = demo();
    const std::string file = path("empty.txt");
    EXPECT_EQ(1, ZY_PLIST_list_to_file(plist, file.c_str(), 1, "0"));
    EXPECT_EQ(std::string(60, '=') + "\nPart list level: 0 \n", read_file(file));
    EXPECT_EQ(1, ZY_PLIST_list(plist));
}

// --- The one-list variable, undo, reopening -------------------------------------------------

TEST_F(PlistTest, TheVariableKeepsAPartToOneList) {
    for (const char* value : {"1", "yes", "TRUE"}) {
        HOST_TEST_setenv("VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST", value);
        const zy_tag_t first = demo();
        ZY_PLIST_prefs_t p = prefs();
        const double origin[3] = {0, 0, 0};
        zy_tag_t second = NULL_TAG;
        EXPECT_EQ(1175188, ZY_PLIST_create(&p, origin, &second)) << value;
        EXPECT_EQ(NULL_TAG, second);
        ASSERT_EQ(0, ZY_OBJ_delete_object(first));
    }
    HOST_TEST_setenv("VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST", "no");
    demo();
    EXPECT_NE(NULL_TAG, demo());
    HOST_TEST_setenv("VRAX_UPDATE_ALL_ID_SYMBOLS_WITH_PLIST", nullptr);
}

TEST_F(PlistTest, UndoTakesBackTheListsChanges) {
    const zy_tag_t plist = demo();
    ZY_UNDO_mark_t mark = 0;
    ASSERT_EQ(0, ZY_UNDO_set_mark(ZY_UNDO_visible, "before", &mark));
    ZY_PLIST_traversal_settings_t t{1, 0, 0};
    ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
    ASSERT_EQ(0, ZY_ASSEM_remove_instance(inst_b_[0]));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    ASSERT_EQ(3u, table(plist).size());
    ASSERT_EQ(0, ZY_UNDO_undo_to_mark(mark, nullptr));
    EXPECT_EQ((Rows{"1|2|Plate", "2|3|Bolt"}), table(plist));
    ZY_PLIST_traversal_settings_t back{};
    ASSERT_EQ(0, ZY_PLIST_ask_traversal_settings(plist, &back));
    EXPECT_EQ(0, back.flag_1);
}

TEST_F(PlistTest, ReopeningKeepsRowsColumnsAndSettings) {
    const zy_tag_t plist = demo("A", 2);
    ZY_PLIST_traversal_settings_t t{0, 0, 1};
    ASSERT_EQ(0, ZY_PLIST_set_traversal_settings(plist, &t));
    ASSERT_EQ(0, ZY_PLIST_set_nested_assy_parent_comp(qty_col_, occ_of(inst_sub_)));
    ASSERT_EQ(0, ZY_PLIST_update(plist));
    const Rows before = table(plist);
    ASSERT_EQ(0, save_all_and_close());
    HOST_TEST_reset_assemblies();
    ZY_PART_load_status_s ls{};
    ASSERT_EQ(0, ZY_PART_open(path("TOP.prt").c_str(), &top_, &ls));
    ZY_PART_free_load_status(&ls);
    int count = 0;
    zy_tag_t* lists = nullptr;
    ASSERT_EQ(0, ZY_PLIST_ask_tags(&lists, &count));
    ASSERT_EQ(1, count);
    const zy_tag_t again = lists[0];
    ZY_free(lists);
    EXPECT_EQ(before, table(again));
    ZY_PLIST_prefs_t p{};
    ASSERT_EQ(0, ZY_PLIST_ask_prefs(again, &p));
    EXPECT_STREQ("A", p.start_callout);
    EXPECT_EQ(2, p.callout_mode);
    free_texts(&p);
    ZY_PLIST_traversal_settings_t back{};
    ASSERT_EQ(0, ZY_PLIST_ask_traversal_settings(again, &back));
    EXPECT_EQ(1, back.flag_3);
    zy_tag_t col = NULL_TAG, parent = NULL_TAG;
    ASSERT_EQ(0, ZY_TABNOT_ask_nth_column(again, 1, &col));
    ASSERT_EQ(0, ZY_PLIST_ask_nested_assy_parent_comp(col, &parent));
    EXPECT_NE(NULL_TAG, parent);
    ZY_PLIST_col_prefs_t cp{};
    ASSERT_EQ(0, ZY_PLIST_ask_col_prefs(col, &cp));
    EXPECT_STREQ("$~Q", cp.field_text);
    ZY_free(cp.field_text);
    for (char* s : cp.cell_prefs.texts) ZY_free(s);
    // An update after reopening gives the same rows.
    ASSERT_EQ(0, ZY_PLIST_update(again));
    EXPECT_EQ(before, table(again));
}


// --- The older calls -----------------------------------------------------------------------

class PlistOlderTest : public PlistPointsTest {
protected:
    zy_tag_t bare() {
        ZY_PLIST_prefs_t p = prefs();
        const double origin[3] = {0, 0, 0};
        zy_tag_t plist = NULL_TAG;
        EXPECT_EQ(0, ZY_PLIST_create(&p, origin, &plist));
        return plist;
    }
    static ZY_PLIST_field_t field(int justification = 1, int format = 1, int precision = 0) {
        ZY_PLIST_field_t f{};
        f.justification = justification;
        std::strcpy(f.first_text, "first");
        std::strcpy(f.second_text, "second");
        f.format = format;
        f.precision = precision;
        return f;
    }
    static TRX::PLIST_col* col_at(zy_tag_t plist, int k) {
        return PLIST_col_of_tag(PLIST_of_tag(plist)->cols[static_cast<size_t>(k)]);
    }
};

TEST_F(PlistOlderTest, DefineFieldMakesColumnsOfTheirKinds) {
    const zy_tag_t plist = bare();
    const ZY_PLIST_field_t f = field(3, 4, 2);
    // The first field makes the title row.
    ASSERT_EQ(0, ZY_PLIST_define_field(plist, 1, "PART NO", "", "DESCRIPTION", &f, 10, 0, 0));
    TRX::PLIST* n = PLIST_of_tag(plist);
    ASSERT_EQ(1u, n->header_rows.size());
    ASSERT_EQ(1u, n->cols.size());
    EXPECT_EQ("<w$=@DESCRIPTION>", col_at(plist, 0)->prefs.field_text);
    EXPECT_EQ(PLIST_col_general, col_at(plist, 0)->Kind());
    EXPECT_DOUBLE_EQ(35.0, col_at(plist, 0)->width);
    EXPECT_EQ(3, col_at(plist, 0)->prefs.cell_prefs.horizontal_justification);
    EXPECT_EQ(2, col_at(plist, 0)->prefs.cell_prefs.format);
    EXPECT_EQ(2, col_at(plist, 0)->prefs.cell_prefs.precision);
    EXPECT_EQ("first", col_at(plist, 0)->prefs.cell_prefs.texts[0]);
    const tag_t title0 = TABNOT_ask_cell_at_row_col(n->header_rows[0], n->cols[0]);
    EXPECT_EQ("PART NO", TABNOT_cell_of_tag(title0)->text);
    EXPECT_EQ(2, TABNOT_cell_of_tag(title0)->prefs.num_fit_methods);
    EXPECT_EQ(6, TABNOT_cell_of_tag(title0)->prefs.fit_methods[0]);
    EXPECT_EQ(8, TABNOT_cell_of_tag(title0)->prefs.fit_methods[1]);
    struct Case {
        int position;
        const char* attribute;
        int type, justification, format;
        int result;
        const char* field_text;
        int kind;
    } cases[] = {
        {3, "X", 0, 1, 1, 2, nullptr, 0},                      // past the count + 1
        {1, "X", 3, 1, 1, 2, nullptr, 0},                      // field type
        {1, "X", 0, 0, 1, 2, nullptr, 0},                      // justification
        {1, "X", 0, 1, 5, 2, nullptr, 0},                      // format
        {2, "callout", 2, 1, 1, 0, "$~Q", PLIST_col_callout},  // a callout column with the quantity
        {3, "Q", 2, 2, 2, 0, "$~Q", PLIST_col_quantity},
        {1, nullptr, 1, 1, 3, 0, "", PLIST_col_general},
    };
    for (const Case& c : cases) {
        const ZY_PLIST_field_t g = field(c.justification, c.format);
        const size_t before = PLIST_of_tag(plist)->cols.size();
        ASSERT_EQ(c.result, ZY_PLIST_define_field(plist, c.position, "QTY", "EACH", c.attribute, &g, 4, c.type, 0xFF))
            << c.position << c.type;
        if (c.result) {
            EXPECT_EQ(before, PLIST_of_tag(plist)->cols.size());
            continue;
        }
        TRX::PLIST_col* col = col_at(plist, c.position - 1);
        EXPECT_EQ(c.field_text, col->prefs.field_text);
        EXPECT_EQ(c.kind, col->Kind());
        EXPECT_EQ(c.type == 1, col->prefs.flag1);
        n = PLIST_of_tag(plist);
        EXPECT_EQ("QTY\nEACH", TABNOT_cell_of_tag(TABNOT_ask_cell_at_row_col(n->header_rows[0], col->Tag()))->text);
    }
    // Removing: position 0 nothing, past the count 1, else the column.
    const size_t count = PLIST_of_tag(plist)->cols.size();
    EXPECT_EQ(0, ZY_PLIST_remove_field(plist, 0));
    EXPECT_EQ(1, ZY_PLIST_remove_field(plist, static_cast<int>(count) + 1));
    EXPECT_EQ(1, ZY_PLIST_remove_field(plist, -1));
    EXPECT_EQ(0, ZY_PLIST_remove_field(plist, 1));
    EXPECT_EQ(count - 1, PLIST_of_tag(plist)->cols.size());
}

TEST_F(PlistOlderTest, FitRulesDisplayModesAndColumnModes) {
    const zy_tag_t plist = points_list(2, "1", 1);
    const int rules[7] = {1, 2, 3, 0, 0, 0, 0};
    ASSERT_EQ(0, ZY_PLIST_set_fit_rules(plist, rules));
    const TABNOT_cell_prefs_t& cp =
        TABNOT_cell_of_tag(TABNOT_ask_cell_at_row_col(PLIST_of_tag(plist)->rows[1], desc_col_))->prefs;
    EXPECT_EQ(2, cp.num_fit_methods);
    EXPECT_EQ(8, cp.fit_methods[0]);
    EXPECT_EQ(1, cp.fit_methods[1]);
    EXPECT_EQ(0, ZY_PLIST_set_fit_char_sizes(plist));

    const std::string t50(50, 'T'), t51(51, 'T');
    struct Bad {
        const char* title;
        int sort, header, style, borders, display;
        double space;
    } bad[] = {{t51.c_str(), 0, 0, 1, 0, 0, 1}, {nullptr, 5, 0, 1, 0, 0, 1}, {nullptr, 0, 3, 1, 0, 0, 1},
               {nullptr, 0, 0, 6, 0, 0, 1},     {nullptr, 0, 0, 1, 2, 0, 1},  {nullptr, 0, 0, 1, 0, 11, 1},
               {nullptr, 0, 0, 1, 0, 0, -1},    {nullptr, -1, 0, 1, 0, 0, 1}};
    for (const Bad& b : bad)
        EXPECT_EQ(1, ZY_PLIST_set_display_modes(plist, b.title, b.sort, b.header, b.style, b.borders, 0, b.display,
                                                b.space));
    EXPECT_EQ(0, ZY_PLIST_set_display_modes(plist, t50.c_str(), 0, 0, 1, 0, 0, 0, 1));
    // Sort mode 2 on the DESCRIPTION column, header location 2, callout style
    // 4 ("1", renumbered), display mode 7, no borders, line space 1.5.
    ASSERT_EQ(0, ZY_PLIST_set_display_modes(plist, "DESCRIPTION", 2, 2, 4, 0, 99, 7, 1.5));
    const TRX::PLIST* n = PLIST_of_tag(plist);
    EXPECT_EQ(0, n->prefs.section_prefs.header_location);
    EXPECT_EQ(0, TABNOT_section_of_tag(n->sections[0])->prefs.header_location);
    EXPECT_EQ("1", n->prefs.start_callout);
    EXPECT_EQ(1, n->prefs.callout_mode);
    EXPECT_EQ(4, n->prefs.display_mode);
    EXPECT_TRUE(n->prefs.sort_enabled);
    EXPECT_EQ(1, TABNOT_col_of_tag(desc_col_)->sort_priority);
    EXPECT_EQ(0, TABNOT_col_of_tag(desc_col_)->sort_ascending);
    const TABNOT_cell_prefs_t& after =
        TABNOT_cell_of_tag(TABNOT_ask_cell_at_row_col(n->rows[0], qty_col_))->prefs;
    EXPECT_EQ(0, after.vertical_border.font);
    EXPECT_DOUBLE_EQ(1.5, after.line_space_factor);
    // "callout" names the column whose field text is "$~C".
    ASSERT_EQ(0, ZY_PLIST_set_display_modes(plist, "CALLOUT", 1, 0, 5, 1, 0, 3, 1));
    EXPECT_EQ(1, TABNOT_col_of_tag(callout_col_)->sort_priority);
    EXPECT_EQ("", PLIST_of_tag(plist)->prefs.start_callout);
    EXPECT_EQ(5, PLIST_of_tag(plist)->prefs.display_mode);
    EXPECT_EQ(1, PLIST_of_tag(plist)->prefs.section_prefs.header_location);
    ASSERT_EQ(0, ZY_PLIST_set_second_sort(plist, "DESCRIPTION", 4));
    EXPECT_EQ(2, TABNOT_col_of_tag(desc_col_)->sort_priority);
    EXPECT_EQ(0, TABNOT_col_of_tag(desc_col_)->sort_ascending);

    const double height = TABNOT_row_of_tag(PLIST_of_tag(plist)->rows[0])->height;
    EXPECT_EQ(1, ZY_PLIST_set_column_modes(plist, 3, 0, 2));
    EXPECT_EQ(1, ZY_PLIST_set_column_modes(plist, -1, 1, 2));
    EXPECT_EQ(1, ZY_PLIST_set_column_modes(plist, 3, 1, -2));
    ASSERT_EQ(0, ZY_PLIST_set_column_modes(plist, 3, -2, 2));
    const TABNOT_section_prefs_t& sp = TABNOT_section_of_tag(PLIST_of_tag(plist)->sections[0])->prefs;
    EXPECT_DOUBLE_EQ(3 * height, sp.header_value);
    EXPECT_DOUBLE_EQ(2 * 3.5, sp.overflow_value);
    EXPECT_EQ(1, sp.overflow_direction);
}

TEST_F(PlistOlderTest, FrozenReportAndSkipLevels) {
    const zy_tag_t plist = points_list(3, "1", 1);
    const std::vector<zy_tag_t> r = rows(plist);
    auto locks = [&] {
        std::string s;
        for (zy_tag_t row : r) s += PLIST_row_of_tag(row)->locked ? "L" : "-";
        return s;
    };
    EXPECT_EQ(1, ZY_PLIST_set_frozen_level(plist, 4));
    EXPECT_EQ(1, ZY_PLIST_set_frozen_level(plist, -1));
    ASSERT_EQ(0, ZY_PLIST_set_frozen_level(plist, 2));
    EXPECT_EQ("LL-", locks());
    ASSERT_EQ(0, ZY_PLIST_set_frozen_level(plist, 3));
    EXPECT_EQ("LLL", locks());
    ASSERT_EQ(0, ZY_PLIST_set_frozen_level(plist, 0));
    EXPECT_EQ("---", locks());

    struct Case {
        int (*call)(zy_tag_t, int);
        int value, result;
        PLIST_traversal_t want;
    } cases[] = {
        {ZY_PLIST_set_report_mode, 3, 1, {0, 0, 0, 0}},  {ZY_PLIST_set_report_mode, -1, 1, {0, 0, 0, 0}},
        {ZY_PLIST_set_report_mode, 1, 0, {0, 0, 1, 0}},  {ZY_PLIST_set_report_mode, 0, 0, {0, 0, 1, 0}},
        {ZY_PLIST_set_report_mode, 2, 0, {0, 0, 0, 0}},  {ZY_PLIST_set_skip_level, 1, 0, {0, 1, 0, 0}},
        {ZY_PLIST_set_skip_level, 7, 0, {0, 1, 0, 0}},   {ZY_PLIST_set_skip_level, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, c.call(plist, c.value)) << c.value;
        EXPECT_EQ(c.want, PLIST_ask_traversal(plist)) << c.value;
    }
}

TEST_F(PlistOlderTest, EntitiesGoToTheCurrentListAndAFailureRollsBack) {
    const zy_tag_t plist = points_list(0, "1", 1);
    EXPECT_EQ(plist, ZY_PLIST_ask_tag());
    zy_tag_t note = NULL_TAG;
    ASSERT_EQ(0, ZY_PLIST_create_note(plist, nullptr, &note));
    EXPECT_EQ(plist, note);
    zy_tag_t p[2] = {NULL_TAG, NULL_TAG};
    const double at[3] = {0, 0, 0};
    ASSERT_EQ(0, ZY_CURVE_create_point(at, &p[0]));
    p[1] = callout_col_;  // not a member
    EXPECT_EQ(1105006, ZY_PLIST_add_entities(plist, 2, p));
    EXPECT_TRUE(PLIST_ask_members(plist).empty());
    ASSERT_EQ(0, ZY_PLIST_add_entities(plist, 1, p));
    EXPECT_EQ(std::vector<tag_t>{p[0]}, PLIST_ask_members(plist));
    ASSERT_EQ(0, ZY_PLIST_remove_entity(plist, 1, p));
    EXPECT_TRUE(PLIST_ask_members(plist).empty());
    EXPECT_EQ(plist, ZY_PLIST_ask_tag_of_note(plist));
    int method = 0;
    for (int host : {0, 5}) {
        PLIST_prefs_t hp = PLIST_of_tag(plist)->prefs;
        hp.ldr_method = host;
        PLIST_set_prefs(plist, hp);
        ASSERT_EQ(0, ZY_PLIST_ask_ldr_method(plist, &method));
        EXPECT_EQ(-1, method);
    }
    EXPECT_EQ(1105005, ZY_PLIST_ask_ldr_method(plist, nullptr));
    ZY_PLIST_prefs_t pr = prefs();
    pr.ldr_method = 3;
    ASSERT_EQ(0, ZY_PLIST_set_prefs(plist, &pr));
    ASSERT_EQ(0, ZY_PLIST_ask_ldr_method(plist, &method));
    EXPECT_EQ(3, method);
    EXPECT_EQ(3500019, ZY_PLIST_ask_prefs(PLIST_of_tag(plist)->sections[0], &pr));
}

}  // namespace zyt_plist_test
