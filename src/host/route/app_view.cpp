// Application views: read from XML files of the routing folders into
// records the host owns, one of them current.
#include "host/route/app_view.h"

#include <sys/stat.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/route_tcl.h"
#include "host/route/stock.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_route.h"

namespace {

[[noreturn]] void appview_refuse(int code, const std::string& file, const char* why) {
    ERROR_raise("route_app_view", __LINE__, code, "application view %s: %s", file.c_str(), why);
}

// One bend table as the host keeps it.
struct AppViewTable {
    std::string name;
    std::vector<double> diameters, radii;
};

// Everything of a loaded view; the public record points into it.
struct AppViewData {
    TRX::Routing::AppView view;
    std::string description, filename, plib_name, stock_part, stock_member, script;
    int curves = 0, corners = 0, style = ROUTE_style_tube;
    std::vector<ZY_ROUTE_char_desc_s> lists[3];  // required, optional, fabrication
    std::vector<AppViewTable> tables;
    std::vector<ZY_ROUTE_bend_table_s> table_records;
};

struct AppViewState {
    std::map<const ROUTE_application_view_s*, std::unique_ptr<AppViewData>> loaded;
};
AppViewState& appview_state() {
    static auto& s = *new AppViewState;
    return s;
}
void appview_reset() {
    AppViewState& s = appview_state();
    for (auto& e : s.loaded) SM_free(const_cast<ROUTE_application_view_s*>(e.first));
    s.loaded.clear();
}
const HOST_reset_registration appview_registration{{"routing application views", HOST_RESET_service, nullptr,
                                                    appview_reset}};

// --- Reading ------------------------------------------------------------------------------

const char* appview_text(const pugi::xml_node& n, const char* attribute, const std::string& file, size_t max) {
    const char* v = n.attribute(attribute).value();
    if (std::strlen(v) > max) appview_refuse(ROUTE_ERR_view_size, file, "a text longer than its limit");
    return v;
}

double appview_number(const char* text, const std::string& file) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    if (!*text || *end || errno == ERANGE || !std::isfinite(v)) appview_refuse(ROUTE_ERR_bad_view, file, "a bad number");
    return v;
}

// An attribute holding a small choice (0 to `high`); `fallback` when absent.
int appview_choice(const pugi::xml_node& n, const char* attribute, int high, int fallback, const std::string& file) {
    pugi::xml_attribute a = n.attribute(attribute);
    if (!a) return fallback;
    double v = appview_number(a.value(), file);
    if (v != std::floor(v) || v < 0 || v > high) appview_refuse(ROUTE_ERR_bad_view, file, "a value out of range");
    return static_cast<int>(v);
}

// Only the named attributes may appear, each once (the parser refuses a
// repeated attribute).
void appview_attributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed, const std::string& file) {
    for (pugi::xml_attribute a : n.attributes())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* x) { return !std::strcmp(x, a.name()); }))
            appview_refuse(ROUTE_ERR_bad_view, file, "an unknown attribute");
}

// The element children of a node (comments skipped; text refused).
std::vector<pugi::xml_node> appview_children(const pugi::xml_node& n, const std::string& file) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_comment) continue;
        if (c.type() != pugi::node_element) appview_refuse(ROUTE_ERR_bad_view, file, "text out of place");
        out.push_back(c);
    }
    return out;
}

int appview_charx_type(const char* type, const std::string& file) {
    if (!std::strcmp(type, "int")) return ZY_EPLIB_CHARX_TYPE_INT;
    if (!std::strcmp(type, "real")) return ZY_EPLIB_CHARX_TYPE_REAL;
    if (!std::strcmp(type, "logical")) return ZY_EPLIB_CHARX_TYPE_LOGICAL;
    if (!std::strcmp(type, "string")) return ZY_EPLIB_CHARX_TYPE_STRING;
    appview_refuse(ROUTE_ERR_bad_view, file, "an unknown characteristic type");
}

void appview_charx_list(const pugi::xml_node& n, std::vector<ZY_ROUTE_char_desc_s>& out, const std::string& file) {
    appview_attributes(n, {}, file);
    for (const pugi::xml_node& c : appview_children(n, file)) {
        if (std::strcmp(c.name(), "charx") || c.first_child())
            appview_refuse(ROUTE_ERR_bad_view, file, "an unknown element in a characteristic list");
        appview_attributes(c, {"title", "type"}, file);
        const char* title = c.attribute("title").value();
        if (!*title) appview_refuse(ROUTE_ERR_bad_view, file, "a characteristic without a title");
        if (std::strlen(title) >= size_t(ZY_EPLIB_CHARX_TITLE_SIZE))
            appview_refuse(ROUTE_ERR_view_size, file, "a title longer than its field");
        if (out.size() == size_t(ROUTE_app_view_max_list))
            appview_refuse(ROUTE_ERR_view_size, file, "too many characteristics");
        ZY_ROUTE_char_desc_s d{};
        std::memcpy(d.title, title, std::strlen(title));
        d.type = appview_charx_type(c.attribute("type").value(), file);
        out.push_back(d);
    }
}

AppViewTable appview_table(const pugi::xml_node& n, const std::string& file) {
    appview_attributes(n, {"name"}, file);
    AppViewTable t;
    t.name = appview_text(n, "name", file, ROUTE_data_name_max);
    for (const pugi::xml_node& c : appview_children(n, file)) {
        if (std::strcmp(c.name(), "bend") || c.first_child())
            appview_refuse(ROUTE_ERR_bad_view, file, "an unknown element in a bend table");
        appview_attributes(c, {"diameter", "radius"}, file);
        double d = appview_number(c.attribute("diameter").value(), file);
        double r = appview_number(c.attribute("radius").value(), file);
        if (d <= 0 || r <= 0) appview_refuse(ROUTE_ERR_bad_view, file, "a diameter or radius not above 0");
        if (!t.diameters.empty() && d <= t.diameters.back())
            appview_refuse(ROUTE_ERR_bad_view, file, "diameters not ascending");
        if (t.diameters.size() == size_t(ROUTE_app_view_max_list))
            appview_refuse(ROUTE_ERR_view_size, file, "too many bends in a table");
        t.diameters.push_back(d);
        t.radii.push_back(r);
    }
    return t;
}

// Parses view text; `stem` is the view's name (the file's leaf without
// ".xml"), which a name attribute must repeat.
std::unique_ptr<AppViewData> appview_parse(const std::string& text, const std::string& stem, const std::string& file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype))
        appview_refuse(ROUTE_ERR_bad_view, file, "not XML");
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) appview_refuse(ROUTE_ERR_bad_view, file, "a document type declaration");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "application_view") != 0)
        appview_refuse(ROUTE_ERR_bad_view, file, "not an application view");
    appview_attributes(root, {"version", "name", "description", "curves", "corners"}, file);
    if (root.attribute("version") && std::strcmp(root.attribute("version").value(), "1") != 0)
        appview_refuse(ROUTE_ERR_bad_view, file, "an unknown version");
    if (root.attribute("name") && stem != root.attribute("name").value())
        appview_refuse(ROUTE_ERR_bad_view, file, "a name other than the file's");
    auto v = std::make_unique<AppViewData>();
    v->view.name = stem;
    v->description = appview_text(root, "description", file, ROUTE_app_view_max_text);
    v->curves = appview_choice(root, "curves", ZY_ROUTE_APP_VIEW_CURVES_SPLINES, 0, file);
    v->corners = appview_choice(root, "corners", ZY_ROUTE_APP_VIEW_CORNERS_MITER, 0, file);
    std::set<std::string> seen;
    for (const pugi::xml_node& c : appview_children(root, file)) {
        std::string kind = c.name();
        if (kind != "bend_table" && !seen.insert(kind).second)
            appview_refuse(ROUTE_ERR_bad_view, file, "an element repeated");
        if (kind == "part_library") {
            appview_attributes(c, {"file", "name"}, file);
            if (c.first_child()) appview_refuse(ROUTE_ERR_bad_view, file, "content in part_library");
            const char* leaf = c.attribute("file").value();
            if (*leaf) ROUTE__check_data_name(leaf, "part library");
            v->view.part_library = leaf;
            v->plib_name = appview_text(c, "name", file, ROUTE_app_view_max_text);
        } else if (kind == "default_stock") {
            appview_attributes(c, {"part_name", "member_name", "style"}, file);
            if (c.first_child()) appview_refuse(ROUTE_ERR_bad_view, file, "content in default_stock");
            v->stock_part = appview_text(c, "part_name", file, ROUTE_app_view_max_text);
            v->stock_member = appview_text(c, "member_name", file, ROUTE_app_view_max_text);
            v->style = appview_choice(c, "style", ROUTE_style_tube, ROUTE_style_tube, file);
        } else if (kind == "required" || kind == "optional" || kind == "fabrication") {
            appview_charx_list(c, v->lists[kind == "required" ? 0 : kind == "optional" ? 1 : 2], file);
        } else if (kind == "bend_table") {
            if (v->tables.size() == size_t(ROUTE_app_view_max_tables))
                appview_refuse(ROUTE_ERR_view_size, file, "too many bend tables");
            v->tables.push_back(appview_table(c, file));
        } else if (kind == "script") {
            appview_attributes(c, {}, file);
            for (pugi::xml_node t : c.children())
                if (t.type() != pugi::node_pcdata && t.type() != pugi::node_cdata && t.type() != pugi::node_comment)
                    appview_refuse(ROUTE_ERR_bad_view, file, "an element in a script");
            for (pugi::xml_node t : c.children())
                if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata) v->script += t.value();
            if (v->script.size() > ROUTE_app_view_max_script)
                appview_refuse(ROUTE_ERR_view_size, file, "a script longer than its limit");
        } else {
            appview_refuse(ROUTE_ERR_bad_view, file, "an unknown element");
        }
    }
    return v;
}

// The real path of the view's file in the routing folders; 1525170 when
// none has it.
std::string appview_find(const std::string& name) {
    std::string path = ENV_find_in_folders(ENV_absolute_folders("ZYHOST_ROUTING_DIRS"), name + ".xml", ROUTE_data_name_max);
    if (path.empty())
        ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_no_data_file, "application view %s is not in the routing folders",
                    name.c_str());
    return path;
}

std::unique_ptr<AppViewData> appview_read(const std::string& name, const std::string& path) {
    auto v = appview_parse(ROUTE__read_data_file(path, ROUTE_app_view_max_bytes, ROUTE_ERR_no_data_file, ROUTE_ERR_view_size), name, path);
    v->filename = path;
    return v;
}

char* appview_str(const std::string& s) { return const_cast<char*>(s.c_str()); }

// The public record of a view: a host block pointing into the view's data.
ROUTE_application_view_s* appview_record(AppViewData& v) {
    auto* r = static_cast<ROUTE_application_view_s*>(SM_alloc(sizeof(ROUTE_application_view_s)));
    std::memset(r, 0, sizeof *r);
    r->name = appview_str(v.view.name);
    r->description = appview_str(v.description);
    r->filename = appview_str(v.filename);
    r->curves = v.curves;
    r->corners = v.corners;
    r->plib_file = appview_str(v.view.part_library);
    r->plib_name = appview_str(v.plib_name);
    r->stock_part_name = appview_str(v.stock_part);
    r->stock_member_name = appview_str(v.stock_member);
    r->default_style = v.style;
    ZY_ROUTE_char_desc_s** arrays[3] = {&r->required, &r->optional, &r->fabrication};
    int* counts[3] = {&r->num_required, &r->num_optional, &r->num_fabrication};
    for (int i = 0; i < 3; ++i) {
        *counts[i] = static_cast<int>(v.lists[i].size());
        *arrays[i] = v.lists[i].empty() ? nullptr : v.lists[i].data();
    }
    for (AppViewTable& t : v.tables)
        v.table_records.push_back({appview_str(t.name), static_cast<int>(t.diameters.size()),
                                   t.diameters.empty() ? nullptr : t.diameters.data(),
                                   t.radii.empty() ? nullptr : t.radii.data()});
    r->num_bend_tables = static_cast<int>(v.table_records.size());
    r->bend_tables = v.table_records.empty() ? nullptr : v.table_records.data();
    r->script = appview_str(v.script);
    v.view.record = r;
    return r;
}

const AppViewData& appview_data(const ROUTE_application_view_s* view) {
    auto& loaded = appview_state().loaded;
    auto it = view ? loaded.find(view) : loaded.end();
    if (it == loaded.end())
        ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_no_object, "%p is not a loaded application view",
                    static_cast<const void*>(view));
    return *it->second;
}

int appview_list_out(const std::vector<ZY_ROUTE_char_desc_s>& list, int* count, ZY_ROUTE_char_desc_s** out) {
    if (!count || !out) ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    *count = 0;
    *out = nullptr;
    if (list.empty()) return 0;
    auto* a = static_cast<ZY_ROUTE_char_desc_s*>(SM_alloc(list.size() * sizeof(ZY_ROUTE_char_desc_s)));
    std::memcpy(a, list.data(), list.size() * sizeof(ZY_ROUTE_char_desc_s));
    *count = static_cast<int>(list.size());
    *out = a;
    return 0;
}

void appview_out(const void* p) {
    if (!p) ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

}  // namespace

// --- Shared with the part library and parts -------------------------------------------

void ROUTE__check_data_name(const char* name, const char* what) {
    if (!name || !*name) ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_bad_value, "no %s name given", what);
    size_t n = std::strlen(name);
    bool bad = n > ROUTE_data_name_max || std::strstr(name, "..") != nullptr;
    for (size_t i = 0; i < n && !bad; ++i)
        bad = name[i] == '/' || static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f;
    if (bad) ERROR_raise("route_app_view", __LINE__, ROUTE_ERR_bad_value, "%s name refused", what);
}

std::string ROUTE__read_data_file(const std::string& path, long max_bytes, int no_file, int too_big) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ERROR_raise("route_app_view", __LINE__, no_file, "%s cannot be read", path.c_str());
    if (st.st_size > max_bytes)
        ERROR_raise("route_app_view", __LINE__, too_big, "%s is too large", path.c_str());
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) ERROR_raise("route_app_view", __LINE__, no_file, "%s cannot be opened", path.c_str());
    // Read one byte past the size seen, so that a file grown since is
    // still held to the limit.
    std::string text(size_t(st.st_size) + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f.get()));
    if (long(text.size()) > max_bytes)
        ERROR_raise("route_app_view", __LINE__, too_big, "%s is too large", path.c_str());
    return text;
}

// --- Views ----------------------------------------------------------------------------------

int ROUTE_load_app_view_list(int* count, ZY_ROUTE_app_view_desc_s** views) {
    appview_out(count);
    appview_out(views);
    *count = 0;
    *views = nullptr;
    std::vector<std::pair<std::string, std::string>> found;  // name, description
    std::set<std::string> names;
    for (const std::string& folder : ENV_absolute_folders("ZYHOST_ROUTING_DIRS")) {
        std::error_code ec;
        std::vector<std::string> leaves;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string leaf = it->path().filename().string();
            if (leaf.size() > 4 && leaf.compare(leaf.size() - 4, 4, ".xml") == 0) leaves.push_back(leaf);
        }
        std::sort(leaves.begin(), leaves.end());
        for (const std::string& leaf : leaves) {
            std::string name = leaf.substr(0, leaf.size() - 4);
            if (names.count(name) || leaf.size() > ROUTE_data_name_max) continue;
            std::string path = ENV_find_in_folders({folder}, leaf, ROUTE_data_name_max);
            if (path.empty()) continue;
            try {
                ROUTE__check_data_name(name.c_str(), "application view");
                auto v = appview_read(name, path);
                found.emplace_back(name, v->description);
                names.insert(name);
            } catch (const TRX::Error::Exception&) {
                // Another schema, or a view that does not read: not listed.
            }
        }
    }
    if (found.empty()) return 0;
    size_t bytes = found.size() * sizeof(ZY_ROUTE_app_view_desc_s);
    for (const auto& f : found) bytes += f.first.size() + f.second.size() + 2;
    auto* block = static_cast<char*>(SM_alloc(bytes));
    auto* records = reinterpret_cast<ZY_ROUTE_app_view_desc_s*>(block);
    char* text = block + found.size() * sizeof(ZY_ROUTE_app_view_desc_s);
    for (size_t i = 0; i < found.size(); ++i) {
        const std::string* parts[2] = {&found[i].first, &found[i].second};
        char** slots[2] = {&records[i].name, &records[i].description};
        for (int k = 0; k < 2; ++k) {
            std::memcpy(text, parts[k]->c_str(), parts[k]->size() + 1);
            *slots[k] = text;
            text += parts[k]->size() + 1;
        }
    }
    *count = static_cast<int>(found.size());
    *views = records;
    return 0;
}

int ROUTE_load_application_view(const char* name, ROUTE_application_view_s** view) {
    appview_out(view);
    *view = nullptr;
    ROUTE__check_data_name(name, "application view");
    std::unique_ptr<AppViewData> v = appview_read(name, appview_find(name));
    if (!v->script.empty()) ROUTE_TCL_run_data_script(v->script, v->view.name);
    ROUTE_application_view_s* r = appview_record(*v);
    appview_state().loaded.emplace(r, std::move(v));
    *view = r;
    return 0;
}

int ROUTE_unload_application_view(ROUTE_application_view_s* view) {
    if (!view) return 0;
    const AppViewData& v = appview_data(view);
    if (ROUTE_ask_current_app_view() == &v.view) ROUTE__make_app_view_current(nullptr);
    appview_state().loaded.erase(view);
    return 0;
}

ROUTE_application_view_s* ROUTE_ask_current_app_view_record() { return ROUTE_ask_current_app_view()->record; }

int ROUTE_set_current_app_view(ROUTE_application_view_s* view) {
    if (!view) {
        ROUTE__make_app_view_current(nullptr);
        return 0;
    }
    ROUTE__make_app_view_current(&ROUTE__loaded_app_view(view));
    return 0;
}

TRX::Routing::AppView& ROUTE__loaded_app_view(const ROUTE_application_view_s* view) {
    return const_cast<AppViewData&>(appview_data(view)).view;
}

const char* ROUTE_ask_app_view_name(const ROUTE_application_view_s* view) { return appview_data(view).view.name.c_str(); }
const char* ROUTE_ask_app_view_description(const ROUTE_application_view_s* view) {
    return appview_data(view).description.c_str();
}
const char* ROUTE_ask_app_view_filename(const ROUTE_application_view_s* view) {
    return appview_data(view).filename.c_str();
}
int ROUTE_ask_app_view_curves(const ROUTE_application_view_s* view, int* curves) {
    int v = appview_data(view).curves;
    appview_out(curves);
    *curves = v;
    return 0;
}
int ROUTE_ask_app_view_corners(const ROUTE_application_view_s* view, int* corners) {
    int v = appview_data(view).corners;
    appview_out(corners);
    *corners = v;
    return 0;
}
int ROUTE_ask_app_view_ext_plib(const ROUTE_application_view_s* view, char** first, char** second) {
    const AppViewData& v = appview_data(view);
    appview_out(first);
    appview_out(second);
    *first = appview_str(v.view.part_library);
    *second = appview_str(v.plib_name);
    return 0;
}
int ROUTE_ask_app_view_def_stock(const ROUTE_application_view_s* view, char** first, char** second) {
    const AppViewData& v = appview_data(view);
    appview_out(first);
    appview_out(second);
    *first = appview_str(v.stock_part);
    *second = appview_str(v.stock_member);
    return 0;
}
int ROUTE_ask_app_view_def_style(const ROUTE_application_view_s* view) { return appview_data(view).style; }
int ROUTE_ask_app_view_req_charx(const ROUTE_application_view_s* view, int* count, ZY_ROUTE_char_desc_s** charx) {
    return appview_list_out(appview_data(view).lists[0], count, charx);
}
int ROUTE_ask_app_view_opt_charx(const ROUTE_application_view_s* view, int* count, ZY_ROUTE_char_desc_s** charx) {
    return appview_list_out(appview_data(view).lists[1], count, charx);
}
int ROUTE_ask_app_view_fab_required_charx(const ROUTE_application_view_s* view, int* count,
                                          ZY_ROUTE_char_desc_s** charx) {
    return appview_list_out(appview_data(view).lists[2], count, charx);
}
