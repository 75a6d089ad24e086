// Part-library tables and views: the routing part library loaded whole,
// its views and nodes, its part tables and their data, and characteristic
// matching over the library or a table (the same test as routing's,
// ROUTE_plib_entry_holds).
#include "host/route/eplib.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/route/part_place.h"
#include "host/route/route.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"

namespace {

using TRX::Routing::CharxMap;

// Handles: a load's generation in the high bits, an index + 1 in the low.
constexpr int ep_index_bits = 20;
constexpr int ep_index_mask = (1 << ep_index_bits) - 1;

struct EplibState {
    int generation = 0;
    std::shared_ptr<const ROUTE_plib> library;
    int library_id = 0;
    std::vector<int> tables;  // each table's state
    std::shared_ptr<ROUTE_plib_view> view;
    int view_id = 0;
};
EplibState& ep_state() {
    static auto& s = *new EplibState;
    return s;
}
void ep_left(std::vector<std::string>* out) {
    if (ep_state().library) out->push_back("part library " + ep_state().library->path + " loaded");
}
void ep_reset() { ep_state() = EplibState(); }
const HOST_reset_registration ep_registration{{"part-library tables and views", HOST_RESET_service, ep_left, ep_reset}};

[[noreturn]] void ep_raise(int code, const char* why) { ERROR_raise("route_eplib", 0, code, "part library: %s", why); }
void ep_out(const void* p) {
    if (!p) ep_raise(ROUTE_ERR_no_object, "no out-pointer given");
}
char* ep_copy(const std::string& s) { return SM_string_copy(s.c_str()); }
char** ep_copy_strings(const std::vector<std::string>& v) {
    int n = 0;
    return ROUTE__copy_strings(v, &n);
}

const ROUTE_plib& ep_library(int library) {
    EplibState& s = ep_state();
    if (!s.library || library != s.library_id) ep_raise(EPLIB_ERR_not_loaded, "no such library is loaded");
    return *s.library;
}
ROUTE_plib_view& ep_view(int view) {
    EplibState& s = ep_state();
    if (!s.view || view != s.view_id) ep_raise(EPLIB_ERR_not_loaded, "no such view is loaded");
    return *s.view;
}
const ROUTE_plib_node& ep_node(int node) {
    EplibState& s = ep_state();
    if (!s.view || (node >> ep_index_bits) != s.view_id) ep_raise(EPLIB_ERR_not_loaded, "the node is not of the loaded view");
    size_t index = static_cast<size_t>(node & ep_index_mask);
    if (index == 0 || index > s.view->nodes.size()) ep_raise(ROUTE_ERR_bad_value, "no such node");
    return s.view->nodes[index - 1];
}
int ep_node_handle(size_t index) { return (ep_state().view_id << ep_index_bits) | static_cast<int>(index + 1); }

// A table of the loaded library: its index.
size_t ep_table_index(int table) {
    EplibState& s = ep_state();
    if (!s.library || (table >> ep_index_bits) != s.library_id) ep_raise(EPLIB_ERR_not_loaded, "the table is not of the loaded library");
    size_t index = static_cast<size_t>(table & ep_index_mask);
    if (index == 0 || index > s.library->tables.size()) ep_raise(ROUTE_ERR_bad_value, "no such table");
    return index - 1;
}
int ep_table_handle(size_t index) { return (ep_state().library_id << ep_index_bits) | static_cast<int>(index + 1); }
// The table with at least `state` loaded.
const ROUTE_plib_table& ep_table(int table, int state) {
    size_t i = ep_table_index(table);
    if (ep_state().tables[i] < state) ep_raise(EPLIB_ERR_not_loaded, "the table is not loaded");
    return ep_state().library->tables[i];
}

// The text form of a characteristic value ("" for none).
std::string ep_text(const TRX::Routing::RouteCharacteristicValue& v) {
    char buf[64];
    switch (v.type) {
    case ZY_EPLIB_CHARX_TYPE_INT: std::snprintf(buf, sizeof buf, "%d", v.i); return buf;
    case ZY_EPLIB_CHARX_TYPE_REAL: std::snprintf(buf, sizeof buf, "%.17g", v.r); return buf;
    case ZY_EPLIB_CHARX_TYPE_LOGICAL: return v.l ? "true" : "false";
    case ZY_EPLIB_CHARX_TYPE_STRING: return v.s;
    default: return {};
    }
}
const TRX::Routing::RouteCharacteristicValue* ep_value(const ROUTE_plib_entry& e, const std::string& title) {
    auto it = e.charx.find(TRX::UString::FromUtf8(title.c_str()));
    return it == e.charx.end() ? nullptr : &it->second;
}
const ROUTE_plib_entry& ep_row(const ROUTE_plib_table& t, int row) {
    if (row < 0 || static_cast<size_t>(row) >= t.rows.size()) ep_raise(ROUTE_ERR_bad_value, "no such row");
    return ep_state().library->entries[t.rows[static_cast<size_t>(row)]];
}
const ROUTE_plib_column& ep_column(const ROUTE_plib_table& t, int column) {
    if (column < 0 || static_cast<size_t>(column) >= t.columns.size()) ep_raise(ROUTE_ERR_bad_value, "no such column");
    return t.columns[static_cast<size_t>(column)];
}

// Part records of maps: one host block of records, each with its array.
ZY_EPLIB_part_lib_part_t* ep_parts(const std::vector<const CharxMap*>& maps, int* count) {
    auto* out = static_cast<ZY_EPLIB_part_lib_part_t*>(SM_alloc_persistent(maps.size() * sizeof(ZY_EPLIB_part_lib_part_t)));
    int made = 0;
    try {
        for (const CharxMap* m : maps) {
            TRX::Routing::Routing_CopyUStringCharxMapToLegacy(*m, &out[made], false);
            ++made;
        }
    } catch (...) {
        ROUTE_free_charx_array(made, out);
        throw;
    }
    *count = made;
    return out;
}

CharxMap ep_want(int count, const ZY_EPLIB_charx_t* charx) {
    if (count > 0) ep_out(charx);
    for (int i = 0; i < count; ++i)
        if (charx[i].title[0] == '\0') ep_raise(ROUTE_ERR_bad_value, "a characteristic without a title");
    CharxMap want;
    TRX::Routing::Routing_CopyLegacyCharxToCharxMap(count, charx, want);
    return want;
}

// The characteristics of (value, title) pairs as an array.
void ep_charx_out(const std::vector<std::pair<std::string, const TRX::Routing::RouteCharacteristicValue*>>& items,
                  int column_type, int* count, ZY_EPLIB_charx_t** out) {
    *count = static_cast<int>(items.size());
    *out = nullptr;
    if (items.empty()) return;
    auto* a = static_cast<ZY_EPLIB_charx_t*>(SM_alloc_persistent(items.size() * sizeof(ZY_EPLIB_charx_t)));
    std::memset(a, 0, items.size() * sizeof(ZY_EPLIB_charx_t));
    for (size_t i = 0; i < items.size(); ++i) {
        TRX::Routing::RouteCharacteristicValue none;
        none.type = column_type;
        if (column_type == ZY_EPLIB_CHARX_TYPE_STRING) none.s = "";
        const TRX::Routing::RouteCharacteristicValue& v = items[i].second ? *items[i].second : none;
        Routing_CopySingleCharacteristicToLegacy(TRX::UString::FromUtf8(items[i].first.c_str()), v, &a[i]);
    }
    *out = a;
}

}  // namespace

// --- Libraries ------------------------------------------------------------------------------------

int EPLIB_load_part_library(const char* name, int load_tables, int* library, int* type, int* view_count,
                            char*** view_names, int* table_count, char*** table_names) {
    HOST__check_fault("EPLIB_load_part_library");
    for (const void* p : {static_cast<const void*>(library), static_cast<const void*>(type), static_cast<const void*>(view_count),
                          static_cast<const void*>(view_names), static_cast<const void*>(table_count),
                          static_cast<const void*>(table_names)})
        ep_out(p);
    // Read (and checked) before anything loaded changes.
    auto lib = std::make_shared<const ROUTE_plib>(ROUTE_plib_named(name));
    std::vector<std::string> views, tables;
    for (const ROUTE_plib_view& v : lib->views) views.push_back(v.name);
    for (const ROUTE_plib_table& t : lib->tables) tables.push_back(t.name);
    char** vn = ep_copy_strings(views);
    char** tn = nullptr;
    try {
        tn = ep_copy_strings(tables);
    } catch (...) {
        for (size_t i = 0; i < views.size(); ++i) SM_free(vn[i]);
        SM_free(vn);
        throw;
    }
    EplibState& s = ep_state();
    s = EplibState{s.generation + 1, lib, s.generation + 1, {}, nullptr, 0};
    s.tables.assign(lib->tables.size(), load_tables ? EPLIB_table_whole : EPLIB_table_not_loaded);
    *library = s.library_id;
    *type = lib->externals.empty() ? ZY_EPLIB_TYPE_LOCAL : ZY_EPLIB_TYPE_EXTERNAL;
    *view_count = static_cast<int>(views.size());
    *view_names = vn;
    *table_count = static_cast<int>(tables.size());
    *table_names = tn;
    return 0;
}
int EPLIB_unload_part_library(int library) {
    HOST__check_fault("EPLIB_unload_part_library");
    ep_library(library);
    int generation = ep_state().generation;
    ep_state() = EplibState();
    ep_state().generation = generation;
    return 0;
}
int EPLIB_ask_plib_type(int library, int* type) {
    HOST__check_fault("EPLIB_ask_plib_type");
    ep_out(type);
    *type = ep_library(library).externals.empty() ? ZY_EPLIB_TYPE_LOCAL : ZY_EPLIB_TYPE_EXTERNAL;
    return 0;
}
int EPLIB_ask_plib_view(int library, char** view_name) {
    HOST__check_fault("EPLIB_ask_plib_view");
    ep_out(view_name);
    const ROUTE_plib& l = ep_library(library);
    *view_name = l.views.empty() ? nullptr : ep_copy(l.views.front().name);
    return 0;
}
int EPLIB_ask_ext_plib(int library, int* count, char*** names) {
    HOST__check_fault("EPLIB_ask_ext_plib");
    ep_out(count);
    ep_out(names);
    const ROUTE_plib& l = ep_library(library);
    // Each is found as the library itself is: a leaf inside the routing folders.
    for (const std::string& leaf : l.externals) ROUTE_plib_named(leaf.c_str());
    *names = ep_copy_strings(l.externals);
    *count = static_cast<int>(l.externals.size());
    return 0;
}
namespace {
int ep_title(const char* service, int library, std::string ROUTE_plib::*member, char** title) {
    HOST__check_fault(service);
    ep_out(title);
    *title = ep_copy(ep_library(library).*member);
    return 0;
}
}  // namespace
int EPLIB_ask_member_name(int library, char** title) {
    return ep_title("EPLIB_ask_member_name", library, &ROUTE_plib::member_title, title);
}
int EPLIB_ask_part_name(int library, char** title) {
    return ep_title("EPLIB_ask_part_name", library, &ROUTE_plib::part_title, title);
}
int EPLIB_ask_part_number(int library, char** title) {
    return ep_title("EPLIB_ask_part_number", library, &ROUTE_plib::number_title, title);
}

// --- Views and nodes ------------------------------------------------------------------------------

int EPLIB_load_part_library_view(const char* name, int* view) {
    HOST__check_fault("EPLIB_load_part_library_view");
    ep_out(view);
    EplibState& s = ep_state();
    if (!s.library) ep_raise(EPLIB_ERR_not_loaded, "no library is loaded");
    if (name && std::strlen(name) > ROUTE_data_name_max) ep_raise(ROUTE_ERR_bad_value, "a view name too long");
    const ROUTE_plib_view* found = nullptr;
    for (const ROUTE_plib_view& v : s.library->views)
        if (!name || !*name || v.name == name) {
            found = &v;
            break;
        }
    if (!found) ep_raise(ROUTE_ERR_bad_value, "no view of that name");
    s.view = std::make_shared<ROUTE_plib_view>(*found);
    s.view_id = ++s.generation;
    *view = s.view_id;
    return 0;
}
int EPLIB_unload_part_library_view(int view) {
    HOST__check_fault("EPLIB_unload_part_library_view");
    ep_view(view);
    ep_state().view.reset();
    ep_state().view_id = 0;
    return 0;
}
int EPLIB_set_plib_view_name(int view, const char* name) {
    HOST__check_fault("EPLIB_set_plib_view_name");
    ROUTE_plib_view& v = ep_view(view);
    if (!name || !*name || std::strlen(name) > ROUTE_data_name_max) ep_raise(ROUTE_ERR_bad_value, "a bad view name");
    v.name = name;
    return 0;
}
int EPLIB_ask_plib_view_name(int view, char** name) {
    HOST__check_fault("EPLIB_ask_plib_view_name");
    ep_out(name);
    *name = ep_copy(ep_view(view).name);
    return 0;
}
int EPLIB_ask_plib_view_top(int view, int* node) {
    HOST__check_fault("EPLIB_ask_plib_view_top");
    ep_out(node);
    ep_view(view);
    *node = ep_node_handle(0);
    return 0;
}
namespace {
int ep_node_text(const char* service, int node, std::string ROUTE_plib_node::*member, char** out) {
    HOST__check_fault(service);
    ep_out(out);
    *out = ep_copy(ep_node(node).*member);
    return 0;
}
}  // namespace
int EPLIB_ask_plv_node_ident(int node, char** ident) {
    return ep_node_text("EPLIB_ask_plv_node_ident", node, &ROUTE_plib_node::ident, ident);
}
int EPLIB_ask_plv_node_name(int node, char** name) {
    return ep_node_text("EPLIB_ask_plv_node_name", node, &ROUTE_plib_node::name, name);
}
int EPLIB_ask_plv_node_bitmap(int node, char** bitmap) {
    return ep_node_text("EPLIB_ask_plv_node_bitmap", node, &ROUTE_plib_node::bitmap, bitmap);
}
int EPLIB_ask_plv_node_filter(int node, ZY_EPLIB_part_lib_part_t** filter) {
    HOST__check_fault("EPLIB_ask_plv_node_filter");
    ep_out(filter);
    int n = 0;
    *filter = ep_parts({&ep_node(node).filter}, &n);
    return 0;
}
int EPLIB_ask_plv_node_subnodes(int node, int* count, int** subnodes) {
    HOST__check_fault("EPLIB_ask_plv_node_subnodes");
    ep_out(count);
    ep_out(subnodes);
    const ROUTE_plib_node& n = ep_node(node);
    *subnodes = n.subnodes.empty() ? nullptr : static_cast<int*>(SM_alloc(n.subnodes.size() * sizeof(int)));
    for (size_t i = 0; i < n.subnodes.size(); ++i) (*subnodes)[i] = ep_node_handle(n.subnodes[i]);
    *count = static_cast<int>(n.subnodes.size());
    return 0;
}
int EPLIB_ask_plv_node_table(int node, int* table) {
    HOST__check_fault("EPLIB_ask_plv_node_table");
    ep_out(table);
    const ROUTE_plib_node& n = ep_node(node);
    *table = 0;
    const auto& tables = ep_state().library->tables;
    for (size_t i = 0; i < tables.size(); ++i)
        if (!n.table.empty() && tables[i].name == n.table) *table = ep_table_handle(i);
    return 0;
}
int EPLIB_traverse_plib_view_nodes(int view, ZY_EPLIB_node_routine_t routine, void* data) {
    HOST__check_fault("EPLIB_traverse_plib_view_nodes");
    if (!routine) ep_raise(ROUTE_ERR_no_object, "no routine given");
    ep_view(view);
    // The walk's own reference: the routine may unload the view.
    std::shared_ptr<ROUTE_plib_view> held = ep_state().view;
    const int id = ep_state().view_id;
    std::vector<size_t> stack = {0};
    while (!stack.empty()) {
        size_t index = stack.back();
        stack.pop_back();
        int answer = routine((id << ep_index_bits) | static_cast<int>(index + 1), data);
        if (answer != 0) return answer;
        if (ep_state().view != held) return 0;  // unloaded or replaced: the walk ends
        const auto& subs = held->nodes[index].subnodes;
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) stack.push_back(*it);
    }
    return 0;
}

// --- Tables ---------------------------------------------------------------------------------------

int EPLIB_init_part_table(const char* name, int* table) {
    HOST__check_fault("EPLIB_init_part_table");
    ep_out(table);
    EplibState& s = ep_state();
    if (!s.library) ep_raise(EPLIB_ERR_not_loaded, "no library is loaded");
    if (!name) ep_raise(ROUTE_ERR_bad_value, "no table name");
    for (size_t i = 0; i < s.library->tables.size(); ++i)
        if (s.library->tables[i].name == name) {
            *table = ep_table_handle(i);
            return 0;
        }
    ep_raise(ROUTE_ERR_bad_value, "no table of that name");
}
int EPLIB_load_part_table(int table, int* row_count) {
    HOST__check_fault("EPLIB_load_part_table");
    ep_out(row_count);
    size_t i = ep_table_index(table);
    ep_state().tables[i] = EPLIB_table_whole;
    *row_count = static_cast<int>(ep_state().library->tables[i].rows.size());
    return 0;
}
int EPLIB_load_part_table_header(int table, int* column_count) {
    HOST__check_fault("EPLIB_load_part_table_header");
    ep_out(column_count);
    size_t i = ep_table_index(table);
    if (ep_state().tables[i] < EPLIB_table_header) ep_state().tables[i] = EPLIB_table_header;
    *column_count = static_cast<int>(ep_state().library->tables[i].columns.size());
    return 0;
}
int EPLIB_ask_part_table_loaded(int table, int* state) {
    HOST__check_fault("EPLIB_ask_part_table_loaded");
    ep_out(state);
    *state = ep_state().tables[ep_table_index(table)];
    return 0;
}
bool EPLIB_is_part_table_loaded(int table) {
    HOST__check_fault("EPLIB_is_part_table_loaded");
    return ep_state().tables[ep_table_index(table)] == EPLIB_table_whole;
}
int EPLIB_unload_part_table(int table) {
    HOST__check_fault("EPLIB_unload_part_table");
    ep_state().tables[ep_table_index(table)] = EPLIB_table_not_loaded;
    return 0;
}
int EPLIB_unload_part_table_data(int table) {
    HOST__check_fault("EPLIB_unload_part_table_data");
    int& st = ep_state().tables[ep_table_index(table)];
    if (st == EPLIB_table_whole) st = EPLIB_table_header;
    return 0;
}
namespace {
int ep_table_text(const char* service, int table, std::string ROUTE_plib_table::*member, char** out) {
    HOST__check_fault(service);
    ep_out(out);
    *out = ep_copy(ep_table(table, EPLIB_table_header).*member);
    return 0;
}
}  // namespace
int EPLIB_ask_part_table_name(int table, char** name) {
    return ep_table_text("EPLIB_ask_part_table_name", table, &ROUTE_plib_table::name, name);
}
int EPLIB_ask_part_table_desc(int table, char** description) {
    return ep_table_text("EPLIB_ask_part_table_desc", table, &ROUTE_plib_table::description, description);
}
int EPLIB_ask_part_table_num_rows(int table, int* count) {
    HOST__check_fault("EPLIB_ask_part_table_num_rows");
    ep_out(count);
    *count = static_cast<int>(ep_table(table, EPLIB_table_whole).rows.size());
    return 0;
}
int EPLIB_ask_part_table_num_cols(int table, int* count) {
    HOST__check_fault("EPLIB_ask_part_table_num_cols");
    ep_out(count);
    *count = static_cast<int>(ep_table(table, EPLIB_table_header).columns.size());
    return 0;
}
int EPLIB_ask_part_table_size(int table, int* rows, int* columns) {
    HOST__check_fault("EPLIB_ask_part_table_size");
    ep_out(rows);
    ep_out(columns);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    *rows = static_cast<int>(t.rows.size());
    *columns = static_cast<int>(t.columns.size());
    return 0;
}
int EPLIB_ask_part_table_columns(int table, int* count, ZY_EPLIB_charx_t** columns) {
    HOST__check_fault("EPLIB_ask_part_table_columns");
    ep_out(count);
    ep_out(columns);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_header);
    *count = static_cast<int>(t.columns.size());
    *columns = nullptr;
    if (t.columns.empty()) return 0;
    auto* a = static_cast<ZY_EPLIB_charx_t*>(SM_alloc_persistent(t.columns.size() * sizeof(ZY_EPLIB_charx_t)));
    std::memset(a, 0, t.columns.size() * sizeof(ZY_EPLIB_charx_t));
    for (size_t i = 0; i < t.columns.size(); ++i) {
        a[i].type = t.columns[i].type;
        std::snprintf(a[i].title, sizeof a[i].title, "%s", t.columns[i].title.c_str());
        // A text column's value is an empty text of its own (released with the array).
        if (a[i].type == ZY_EPLIB_CHARX_TYPE_STRING) a[i].value.s_value = ep_copy("");
    }
    *columns = a;
    return 0;
}
int EPLIB_ask_part_table_data(int table, ZY_EPLIB_part_lib_part_t** rows) {
    HOST__check_fault("EPLIB_ask_part_table_data");
    ep_out(rows);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    std::vector<const CharxMap*> maps;
    for (size_t r : t.rows) maps.push_back(&ep_state().library->entries[r].charx);
    int n = 0;
    *rows = ep_parts(maps, &n);
    return 0;
}
int EPLIB_ask_part_table_row_data(int table, int row, char*** values) {
    HOST__check_fault("EPLIB_ask_part_table_row_data");
    ep_out(values);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    const ROUTE_plib_entry& e = ep_row(t, row);
    std::vector<std::string> v;
    for (const ROUTE_plib_column& c : t.columns) {
        const auto* value = ep_value(e, c.title);
        v.push_back(value ? ep_text(*value) : "");
    }
    *values = ep_copy_strings(v);
    return 0;
}
int EPLIB_ask_part_table_row_charx(int table, int row, int* count, ZY_EPLIB_charx_t** charx) {
    HOST__check_fault("EPLIB_ask_part_table_row_charx");
    ep_out(count);
    ep_out(charx);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    const ROUTE_plib_entry& e = ep_row(t, row);
    CharxMap m = e.charx;
    int n = 0;
    ZY_EPLIB_part_lib_part_t* one = ep_parts({&m}, &n);
    *count = one[0].num_charx;
    *charx = one[0].charx;
    SM_free(one);
    return 0;
}
int EPLIB_ask_part_table_col_data(int table, int column, char*** values) {
    HOST__check_fault("EPLIB_ask_part_table_col_data");
    ep_out(values);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    const ROUTE_plib_column& c = ep_column(t, column);
    std::vector<std::string> v;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const auto* value = ep_value(ep_state().library->entries[t.rows[r]], c.title);
        v.push_back(value ? ep_text(*value) : "");
    }
    *values = ep_copy_strings(v);
    return 0;
}
int EPLIB_ask_part_table_col_charx(int table, int column, int* count, ZY_EPLIB_charx_t** charx) {
    HOST__check_fault("EPLIB_ask_part_table_col_charx");
    ep_out(count);
    ep_out(charx);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    const ROUTE_plib_column& c = ep_column(t, column);
    std::vector<std::pair<std::string, const TRX::Routing::RouteCharacteristicValue*>> items;
    for (size_t r : t.rows) items.emplace_back(c.title, ep_value(ep_state().library->entries[r], c.title));
    ep_charx_out(items, c.type, count, charx);
    return 0;
}
int EPLIB_ask_part_table_datum(int table, int row, int column, char** value) {
    HOST__check_fault("EPLIB_ask_part_table_datum");
    ep_out(value);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    const ROUTE_plib_entry& e = ep_row(t, row);
    const auto* v = ep_value(e, ep_column(t, column).title);
    *value = ep_copy(v ? ep_text(*v) : "");
    return 0;
}

// --- Matching -------------------------------------------------------------------------------------

int EPLIB_match_charx_in_plib(int library, int count, const ZY_EPLIB_charx_t* charx, int kinds, int* match_count,
                              ZY_EPLIB_part_lib_part_t** matches) {
    HOST__check_fault("EPLIB_match_charx_in_plib");
    ep_out(match_count);
    ep_out(matches);
    const ROUTE_plib& l = ep_library(library);
    if (kinds < 0 || kinds > 2) ep_raise(ROUTE_ERR_bad_value, "kinds of entry out of range");
    CharxMap want = ep_want(count, charx);
    std::vector<const CharxMap*> found;
    for (const ROUTE_plib_entry& e : l.entries) {
        const bool kind = kinds == 2 || (kinds == 0 ? e.kind == "part" : e.kind == "stock");
        if (kind && ROUTE_plib_entry_holds(e, want)) found.push_back(&e.charx);
    }
    *matches = ep_parts(found, match_count);
    return 0;
}
int EPLIB_match_charx_in_table(int table, int count, const ZY_EPLIB_charx_t* charx, int* match_count,
                               ZY_EPLIB_part_lib_part_t** matches) {
    HOST__check_fault("EPLIB_match_charx_in_table");
    ep_out(match_count);
    ep_out(matches);
    const ROUTE_plib_table& t = ep_table(table, EPLIB_table_whole);
    CharxMap want = ep_want(count, charx);
    std::vector<const CharxMap*> found;
    for (size_t r : t.rows)
        if (ROUTE_plib_entry_holds(ep_state().library->entries[r], want)) found.push_back(&ep_state().library->entries[r].charx);
    *matches = ep_parts(found, match_count);
    return 0;
}
int EPLIB_free_match_results(int count, ZY_EPLIB_part_lib_part_t* matches) {
    HOST__check_fault("EPLIB_free_match_results");
    if (!matches) return 0;
    size_t bytes = 0;
    // A block the host did not hand out, or one already released, is never read.
    if (!SM_ask_block_size(matches, &bytes)) ep_raise(ROUTE_ERR_no_object, "match results the host did not hand out");
    if (count < 0 || static_cast<size_t>(count) * sizeof(ZY_EPLIB_part_lib_part_t) > bytes)
        ep_raise(ROUTE_ERR_bad_value, "more match results than the block holds");
    for (int i = 0; i < count; ++i)
        if (matches[i].charx && !SM_is_host_block(matches[i].charx))
            ep_raise(ROUTE_ERR_no_object, "a characteristic array the host did not hand out");
    return ROUTE_free_charx_array(count, matches);
}
