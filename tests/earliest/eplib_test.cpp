// Part-library tables and views at the earliest level: the frame of every
// row of their table, views and nodes of a small library (tests/data/
// plib_views.xml), depth-first traversal, tables loaded by header or whole,
// matching, and the faults of library files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "host/route/eplib.h"
#include "host/testing.h"
#include "row_args.h"
#include "temp_dir.h"
#include "zy_route.h"

namespace zyt_eplib_test {

using namespace zytest::rows;
constexpr int kInjected = 1525026;

struct Row {
    const char* name;
    const char* service;
    Kind kind;
    int (*call)(Args&);
};
#define ZY_ROW(levels, name, service, kind, ...) Row{#name, #service, Kind::kind, &Invoke<decltype(&name)>::template call<&name>},
const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
#include "zy_eplib_table.h"
    };
    return all;
}
#undef ZY_ROW

HOST_TEST_error_handlers_s handlers() {
    HOST_TEST_error_handlers_s h{};
    HOST_TEST_ask_error_handlers(&h);
    return h;
}

std::vector<std::string> take_strings(int n, char** strings) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(strings[i] ? strings[i] : "<null>");
    ZY_free_string_array(n, strings);
    return out;
}
std::string take_string(char* s) {
    std::string out = s ? s : "<null>";
    ZY_free(s);
    return out;
}
ZY_EPLIB_charx_t text_charx(const char* title, const char* value) {
    ZY_EPLIB_charx_t c{};
    c.type = ZY_EPLIB_CHARX_TYPE_STRING;
    std::snprintf(c.title, sizeof c.title, "%s", title);
    c.value.s_value = const_cast<char*>(value);
    return c;
}
ZY_EPLIB_charx_t real_charx(const char* title, double value) {
    ZY_EPLIB_charx_t c{};
    c.type = ZY_EPLIB_CHARX_TYPE_REAL;
    std::snprintf(c.title, sizeof c.title, "%s", title);
    c.value.r_value = value;
    return c;
}

TEST_F(ZyTest, EplibRowsBeforeInitialisationCallNothing) {
    EXPECT_EQ(42u, rows().size());
    ZY_terminate();
    int registered = handlers().registered;
    for (const Row& r : rows()) {
        Args a;
        EXPECT_EQ(r.kind == Kind::Value ? 0 : ZY_ERR_NOT_INITIALIZED, r.call(a)) << r.name;
        for (const Slot& s : a.slots) EXPECT_TRUE(s.untouched()) << r.name << " position " << s.position;
    }
    // No section opened: no service was reached.
    EXPECT_EQ(registered, handlers().registered);
    ZY_initialize();
}

TEST_F(ZyTest, EplibRowsReturnTheServiceFailure) {
    for (const Row& r : rows()) {
        HOST_TEST_fail_service(r.service, kInjected, 1);
        Args a;
        EXPECT_EQ(r.kind == Kind::Value ? 0 : kInjected, r.call(a)) << r.name;
        HOST_TEST_fail_service(r.service, 0);
        for (const Slot& s : a.slots) EXPECT_TRUE(s.untouched()) << r.name << " position " << s.position;
        EXPECT_EQ(0, handlers().live) << r.name;
    }
}

// The library of tests/data in a routing folder of its own.
class EplibTest : public ZyTest {
protected:
    void SetUp() override {
        ZyTest::SetUp();
        dir_.write("plib_views.xml", zytest::TempDir::read(std::string(ZY_TEST_DATA_DIR) + "/plib_views.xml"));
        HOST_TEST_setenv("ZYHOST_ROUTING_DIRS", dir_.path().c_str());
        HOST_TEST_setenv("ZYHOST_ROUTING_PART_LIBRARY", "plib_views.xml");
    }
    void TearDown() override {
        if (library_) ZY_EPLIB_unload_part_library(library_);
        ZyTest::TearDown();
    }
    // Loads the library (its tables whole or not) and gives its handle.
    int load(int tables = 0, const char* name = "plib_views.xml") {
        int type = 0, nv = 0, nt = 0;
        char** views = nullptr;
        char** table_names = nullptr;
        EXPECT_EQ(0, ZY_EPLIB_load_part_library(name, tables, &library_, &type, &nv, &views, &nt, &table_names));
        view_names_ = take_strings(nv, views);
        table_names_ = take_strings(nt, table_names);
        type_ = type;
        return library_;
    }
    int view(const char* name = "FITTINGS") {
        int v = 0;
        EXPECT_EQ(0, ZY_EPLIB_load_part_library_view(name, &v));
        return v;
    }
    std::string node_text(int (*ask)(int, char**), int node) {
        char* s = nullptr;
        EXPECT_EQ(0, ask(node, &s));
        return take_string(s);
    }
    std::vector<int> subnodes(int node) {
        int n = 0;
        int* subs = nullptr;
        EXPECT_EQ(0, ZY_EPLIB_ask_plv_node_subnodes(node, &n, &subs));
        std::vector<int> out(subs, subs + n);
        ZY_free(subs);
        return out;
    }
    int table(const char* name) {
        int t = 0;
        EXPECT_EQ(0, ZY_EPLIB_init_part_table(name, &t));
        return t;
    }

    zytest::TempDir dir_{"zy_eplib"};
    int library_ = 0, type_ = 0;
    std::vector<std::string> view_names_, table_names_;
};

TEST_F(EplibTest, LoadHandsEveryArgumentOverInOrder) {
    load();
    EXPECT_NE(0, library_);
    EXPECT_EQ(ZY_EPLIB_TYPE_EXTERNAL, type_);
    EXPECT_EQ(std::vector<std::string>({"FITTINGS", "EMPTY"}), view_names_);
    EXPECT_EQ(std::vector<std::string>({"ELBOWS", "TEES"}), table_names_);
    // Not asked to load the tables: none is.
    EXPECT_FALSE(ZY_EPLIB_is_part_table_loaded(table("ELBOWS")));
    char* s = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_number(library_, &s));
    EXPECT_EQ("PART_NO", take_string(s));
    ASSERT_EQ(0, ZY_EPLIB_ask_member_name(library_, &s));
    EXPECT_EQ("MEMBER_NAME", take_string(s));
    ASSERT_EQ(0, ZY_EPLIB_ask_plib_view(library_, &s));
    EXPECT_EQ("FITTINGS", take_string(s));
    // Loaded again, with the tables: the old handle is refused.
    int old = library_;
    load(1);
    EXPECT_TRUE(ZY_EPLIB_is_part_table_loaded(table("ELBOWS")));
    int type = 0;
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_plib_type(old, &type));
    EXPECT_EQ(0, ZY_EPLIB_ask_plib_type(library_, &type));
}

TEST_F(EplibTest, ViewsAndNodesReadBack) {
    load();
    int v = view();
    int top = 0;
    ASSERT_EQ(0, ZY_EPLIB_ask_plib_view_top(v, &top));
    EXPECT_EQ("root", node_text(ZY_EPLIB_ask_plv_node_ident, top));
    EXPECT_EQ("All fittings", node_text(ZY_EPLIB_ask_plv_node_name, top));
    EXPECT_EQ("all.bmp", node_text(ZY_EPLIB_ask_plv_node_bitmap, top));
    std::vector<int> level1 = subnodes(top);
    ASSERT_EQ(2u, level1.size());
    EXPECT_EQ("elbows", node_text(ZY_EPLIB_ask_plv_node_ident, level1[0]));
    EXPECT_EQ("tees", node_text(ZY_EPLIB_ask_plv_node_ident, level1[1]));
    std::vector<int> level2 = subnodes(level1[0]);
    ASSERT_EQ(1u, level2.size());
    EXPECT_EQ("", node_text(ZY_EPLIB_ask_plv_node_bitmap, level2[0]));
    EXPECT_TRUE(subnodes(level2[0]).empty());
    ZY_EPLIB_part_lib_part_t* filter = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_plv_node_filter(level2[0], &filter));
    ASSERT_EQ(2, filter->num_charx);
    EXPECT_EQ(0, ZY_EPLIB_free_match_results(1, filter));
    int t = -1;
    ASSERT_EQ(0, ZY_EPLIB_ask_plv_node_table(level1[1], &t));
    char* name = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_load_part_table_header(t, &top));
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_name(t, &name));
    EXPECT_EQ("TEES", take_string(name));
    ASSERT_EQ(0, ZY_EPLIB_ask_plv_node_table(level1[0] + 0, &t));
    int root_table = -1;
    int top2 = 0;
    ASSERT_EQ(0, ZY_EPLIB_ask_plib_view_top(v, &top2));
    ASSERT_EQ(0, ZY_EPLIB_ask_plv_node_table(top2, &root_table));
    EXPECT_EQ(0, root_table);
    // Renamed in the loaded view only; unknown nodes and views are codes.
    ASSERT_EQ(0, ZY_EPLIB_set_plib_view_name(v, "MINE"));
    ASSERT_EQ(0, ZY_EPLIB_ask_plib_view_name(v, &name));
    EXPECT_EQ("MINE", take_string(name));
    EXPECT_EQ(1525009, ZY_EPLIB_ask_plv_node_name(top2 + 99, &name));
    int other = 0;
    EXPECT_EQ(1525009, ZY_EPLIB_load_part_library_view("NONE", &other));
    ASSERT_EQ(0, ZY_EPLIB_unload_part_lib_view(v));
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_plv_node_name(top2, &name));
}

struct Walk {
    std::vector<std::string> idents;
    int stop_at = -1;
    int library = 0;
};
int visit(int node, void* data) {
    auto* w = static_cast<Walk*>(data);
    char* ident = nullptr;
    if (ZY_EPLIB_ask_plv_node_ident(node, &ident) != 0) return 99;
    w->idents.push_back(take_string(ident));
    if (w->library && w->idents.size() == 2) ZY_EPLIB_unload_part_library(w->library);
    return static_cast<int>(w->idents.size()) == w->stop_at ? 7 : 0;
}

TEST_F(EplibTest, TraversalIsDepthFirstAndStopsOnAnAnswer) {
    load();
    int v = view();
    Walk all;
    ASSERT_EQ(0, ZY_EPLIB_traverse_plv_nodes(v, visit, &all));
    EXPECT_EQ(std::vector<std::string>({"root", "elbows", "small", "tees"}), all.idents);
    Walk stop;
    stop.stop_at = 3;
    EXPECT_EQ(7, ZY_EPLIB_traverse_plv_nodes(v, visit, &stop));
    EXPECT_EQ(std::vector<std::string>({"root", "elbows", "small"}), stop.idents);
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_EPLIB_traverse_plv_nodes(v, nullptr, nullptr));
    // A routine that unloads the library ends the walk, safely.
    Walk unloads;
    unloads.library = library_;
    EXPECT_EQ(0, ZY_EPLIB_traverse_plv_nodes(v, visit, &unloads));
    EXPECT_EQ(std::vector<std::string>({"root", "elbows"}), unloads.idents);
    library_ = 0;
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_traverse_plv_nodes(v, visit, &all));
    EXPECT_EQ(0, handlers().live);
}

TEST_F(EplibTest, TablesByHeaderOrWhole) {
    load();
    int t = table("ELBOWS");
    int state = -1, n = 0, rows = 0, cols = 0;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_loaded(t, &state));
    EXPECT_EQ(ZY_EPLIB_TABLE_NOT_LOADED, state);
    char* text = nullptr;
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_part_table_name(t, &text));
    // The header: columns, no rows.
    ASSERT_EQ(0, ZY_EPLIB_load_part_table_header(t, &n));
    EXPECT_EQ(3, n);
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_desc(t, &text));
    EXPECT_EQ("Elbows of 90 degrees", take_string(text));
    ZY_EPLIB_charx_t* columns = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_columns(t, &n, &columns));
    ASSERT_EQ(3, n);
    EXPECT_STREQ("SIZE", columns[1].title);
    EXPECT_EQ(ZY_EPLIB_CHARX_TYPE_INT, columns[2].type);
    EXPECT_EQ(0, ZY_ROUTE_free_charx_array(n, columns));
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_part_table_n_rows(t, &rows));
    EXPECT_FALSE(ZY_EPLIB_is_part_table_loaded(t));
    // Whole: the rows.
    ASSERT_EQ(0, ZY_EPLIB_load_part_table(t, &rows));
    EXPECT_EQ(3, rows);
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_size(t, &rows, &cols));
    EXPECT_EQ(3, rows);
    EXPECT_EQ(3, cols);
    char** values = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_row_dat(t, 2, &values));
    EXPECT_EQ(std::vector<std::string>({"ELBOW", "32.5", ""}), take_strings(cols, values));
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_col_dat(t, 1, &values));
    EXPECT_EQ(std::vector<std::string>({"20", "25", "32.5"}), take_strings(rows, values));
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_datum(t, 1, 2, &text));
    EXPECT_EQ("90", take_string(text));
    ZY_EPLIB_charx_t* charx = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_row_chx(t, 0, &n, &charx));
    EXPECT_EQ(3, n);
    EXPECT_EQ(0, ZY_ROUTE_free_charx_array(n, charx));
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_col_chx(t, 1, &n, &charx));
    ASSERT_EQ(3, n);
    EXPECT_EQ(32.5, charx[2].value.r_value);
    EXPECT_STREQ("SIZE", charx[2].title);
    EXPECT_EQ(0, ZY_ROUTE_free_charx_array(n, charx));
    ZY_EPLIB_part_lib_part_t* data = nullptr;
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_data(t, &data));
    EXPECT_EQ(2, data[2].num_charx);
    EXPECT_EQ(0, ZY_EPLIB_free_match_results(rows, data));
    // Out of range.
    EXPECT_EQ(1525009, ZY_EPLIB_ask_part_table_datum(t, 3, 0, &text));
    EXPECT_EQ(1525009, ZY_EPLIB_ask_part_table_datum(t, 0, -1, &text));
    EXPECT_EQ(1525009, ZY_EPLIB_ask_part_table_col_dat(t, 3, &values));
    EXPECT_EQ(1525009, ZY_EPLIB_init_part_table("PIPES", &n));
    // The data unloaded, the header stays; unloaded whole, nothing.
    ASSERT_EQ(0, ZY_EPLIB_unload_part_table_data(t));
    ASSERT_EQ(0, ZY_EPLIB_ask_part_table_loaded(t, &state));
    EXPECT_EQ(ZY_EPLIB_TABLE_HEADER, state);
    EXPECT_EQ(0, ZY_EPLIB_ask_part_table_n_cols(t, &n));
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_part_table_datum(t, 0, 0, &text));
    ASSERT_EQ(0, ZY_EPLIB_unload_part_table(t));
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_ask_part_table_n_cols(t, &n));
}

TEST_F(EplibTest, MatchingIsRoutingsMatch) {
    load(1);
    struct Case {
        std::vector<ZY_EPLIB_charx_t> want;
        int count;
    };
    const Case cases[] = {
        {{text_charx("part_name", "ELBOW")}, 3},
        {{text_charx("PART_NAME", "ELBOW"), real_charx("Size", 25)}, 1},
        {{text_charx("PART_NAME", "elbow")}, 0},
        {{real_charx("SIZE", 20)}, 2},
        {{}, 4},
    };
    for (const Case& c : cases) {
        int n = -1, m = -1;
        ZY_EPLIB_part_lib_part_t* ours = nullptr;
        ZY_EPLIB_part_lib_part_t* routing = nullptr;
        const int count = static_cast<int>(c.want.size());
        ASSERT_EQ(0, ZY_EPLIB_match_charx_in_plib(library_, count, c.want.data(), 0, &n, &ours));
        ASSERT_EQ(0, ZY_ROUTE_match_charx_in_plib("plib_views.xml", count, const_cast<ZY_EPLIB_charx_t*>(c.want.data()),
                                                   &m, &routing));
        EXPECT_EQ(c.count, n);
        EXPECT_EQ(m, n);
        for (int i = 0; i < n && i < m; ++i) EXPECT_EQ(routing[i].num_charx, ours[i].num_charx);
        ASSERT_NE(nullptr, ours);  // an array even of no records
        EXPECT_EQ(0, ZY_EPLIB_free_match_results(n, ours));
        EXPECT_EQ(0, ZY_ROUTE_free_match_results(m, routing));
    }
    // In a table; stock by kind; a record without a title; a second release.
    int n = 0;
    ZY_EPLIB_part_lib_part_t* found = nullptr;
    const ZY_EPLIB_charx_t size20 = real_charx("SIZE", 20);
    ASSERT_EQ(0, ZY_EPLIB_match_charx_in_table(table("TEES"), 1, &size20, &n, &found));
    EXPECT_EQ(1, n);
    EXPECT_EQ(0, ZY_EPLIB_free_match_results(n, found));
    ASSERT_EQ(0, ZY_EPLIB_match_charx_in_plib(library_, 1, &size20, 2, &n, &found));
    EXPECT_EQ(2, n);  // the tees and one elbow: the stock has no SIZE
    EXPECT_EQ(0, ZY_EPLIB_free_match_results(n, found));
    const ZY_EPLIB_charx_t untitled = real_charx("", 1);
    EXPECT_EQ(1525009, ZY_EPLIB_match_charx_in_plib(library_, 1, &untitled, 0, &n, &found));
    ASSERT_EQ(0, ZY_EPLIB_match_charx_in_plib(library_, 1, &size20, 1, &n, &found));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, ZY_EPLIB_free_match_results(n, found));
    EXPECT_EQ(ROUTE_ERR_no_object, ZY_EPLIB_free_match_results(n, found));
}

TEST_F(EplibTest, LibraryFileFaults) {
    const std::string text = zytest::TempDir::read(std::string(ZY_TEST_DATA_DIR) + "/plib_views.xml");
    struct Fault {
        const char* name;
        std::string content;
        int code;
    };
    const Fault faults[] = {
        {"../plib.xml", "", 1525009},
        {"a/b.xml", "", 1525009},
        {"bad\x01.xml", "", 1525009},
        {"missing.xml", "", 1525170},
        {"broken.xml", "<part_library version=\"2\">", 1525171},
        {"doctype.xml", "<!DOCTYPE part_library [<!ENTITY e \"e\">]><part_library/>", 1525171},
        {"v1view.xml", "<part_library><view name=\"V\"><node id=\"n\"/></view></part_library>", 1525171},
        {"v3.xml", "<part_library version=\"3\"/>", 1525171},
        {"notable.xml", "<part_library version=\"2\"><view name=\"V\"><node id=\"n\" table=\"X\"/></view></part_library>",
         1525171},
        {"noident.xml", "<part_library version=\"2\"><view name=\"V\"><node/></view></part_library>", 1525171},
        {"coltype.xml", "<part_library version=\"2\"><table name=\"T\"><column title=\"A\" type=\"x\"/></table></part_library>",
         1525171},
        {"external.xml", "<part_library version=\"2\"><external name=\"../up.xml\"/></part_library>", 1525171},
    };
    for (const Fault& f : faults) {
        if (f.code != 1525009 && f.code != 1525170) dir_.write(f.name, f.content);
        int lib = 0, type = 0, nv = 0, nt = 0;
        char** views = nullptr;
        char** tables = nullptr;
        EXPECT_EQ(f.code, ZY_EPLIB_load_part_library(f.name, 0, &lib, &type, &nv, &views, &nt, &tables)) << f.name;
        EXPECT_EQ(nullptr, views) << f.name;
    }
    const std::string long_name = std::string(300, 'x') + ".xml";
    int lib = 0, type = 0, nv = 0, nt = 0;
    char** views = nullptr;
    char** tables = nullptr;
    EXPECT_EQ(1525009, ZY_EPLIB_load_part_library(long_name.c_str(), 0, &lib, &type, &nv, &views, &nt, &tables));
    // No library loaded by any of them.
    int t = 0;
    EXPECT_EQ(EPLIB_ERR_not_loaded, ZY_EPLIB_init_part_table("ELBOWS", &t));
    // The external library is found only in the routing folders.
    load();
    int count = 0;
    char** names = nullptr;
    EXPECT_EQ(1525170, ZY_EPLIB_ask_ext_plib(library_, &count, &names));
    zytest::TempDir elsewhere("zy_eplib_other");
    elsewhere.write("plib_more.xml", "<part_library/>");
    EXPECT_EQ(1525170, ZY_EPLIB_ask_ext_plib(library_, &count, &names));
    dir_.write("plib_more.xml", "<part_library/>");
    ASSERT_EQ(0, ZY_EPLIB_ask_ext_plib(library_, &count, &names));
    EXPECT_EQ(std::vector<std::string>({"plib_more.xml"}), take_strings(count, names));
    (void)text;
}

}  // namespace zyt_eplib_test
