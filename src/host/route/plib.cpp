// The routing part library: an XML file of the host's own schema, read
// whole, checked against the public records' sizes, and kept per file and
// modification time.
#include <sys/stat.h>
#include <pugixml.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/route/stock.h"
#include "host/rtenv/rtenv.h"
#include "host/text/text.h"
#include "zy_route.h"

namespace {

// The longest string value of a characteristic (as an attribute's).
constexpr size_t plib_max_value = 132;

[[noreturn]] void plib_refuse(int code, const char* why) {
    ERROR_raise("route_plib", __LINE__, code, "part library: %s", why);
}

double plib_number(const char* text) {
    double v = 0;
    if (!TEXT::decimal_word(text, &v)) plib_refuse(ROUTE_ERR_bad_library, "a bad number");
    return v;
}

TRX::Routing::RouteCharacteristicValue plib_value(const char* type, const char* text) {
    TRX::Routing::RouteCharacteristicValue v;
    if (!std::strcmp(type, "int")) {
        v.type = ZY_EPLIB_CHARX_TYPE_INT;
        double d = plib_number(text);
        if (d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
            plib_refuse(ROUTE_ERR_bad_library, "a bad integer");
        v.i = static_cast<int>(d);
    } else if (!std::strcmp(type, "real")) {
        v.type = ZY_EPLIB_CHARX_TYPE_REAL;
        v.r = plib_number(text);
    } else if (!std::strcmp(type, "logical")) {
        v.type = ZY_EPLIB_CHARX_TYPE_LOGICAL;
        if (std::strcmp(text, "true") && std::strcmp(text, "false"))
            plib_refuse(ROUTE_ERR_bad_library, "a bad logical");
        v.l = text[0] == 't';
    } else if (!std::strcmp(type, "string")) {
        v.type = ZY_EPLIB_CHARX_TYPE_STRING;
        if (std::strlen(text) > plib_max_value) plib_refuse(ROUTE_ERR_library_size, "a value longer than its field");
        v.s = text;
    } else {
        plib_refuse(ROUTE_ERR_bad_library, "an unknown characteristic type");
    }
    return v;
}

ROUTE_plib_entry plib_entry(const pugi::xml_node& n) {
    ROUTE_plib_entry e;
    e.kind = n.name();
    // A part entry may name its part file (a leaf name).
    for (pugi::xml_attribute a : n.attributes()) {
        if (e.kind != "part" || std::strcmp(a.name(), "file") != 0) plib_refuse(ROUTE_ERR_bad_library, "an entry with attributes");
        e.file = a.value();
        if (!e.file.empty()) {
            try {
                ROUTE__check_data_name(e.file.c_str(), "part file");
            } catch (const TRX::Error::Exception&) {
                plib_refuse(ROUTE_ERR_bad_library, "a part file that is no leaf name");
            }
        }
    }
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_comment) continue;
        if (c.type() != pugi::node_element || std::strcmp(c.name(), "charx") != 0 || c.first_child())
            plib_refuse(ROUTE_ERR_bad_library, "an unknown element in an entry");
        const char* title = nullptr;
        const char* type = nullptr;
        const char* value = nullptr;
        for (pugi::xml_attribute a : c.attributes()) {
            const char** slot = !std::strcmp(a.name(), "title")   ? &title
                                : !std::strcmp(a.name(), "type")  ? &type
                                : !std::strcmp(a.name(), "value") ? &value
                                                                  : nullptr;
            if (!slot || *slot) plib_refuse(ROUTE_ERR_bad_library, "an unknown or repeated attribute");
            *slot = a.value();
        }
        if (!title || !type || !value || !*title) plib_refuse(ROUTE_ERR_bad_library, "a characteristic incomplete");
        if (std::strlen(title) >= size_t(ZY_EPLIB_CHARX_TITLE_SIZE))
            plib_refuse(ROUTE_ERR_library_size, "a title longer than its field");
        if (!e.charx.emplace(TRX::UString::FromUtf8(title), plib_value(type, value)).second)
            plib_refuse(ROUTE_ERR_bad_library, "a title repeated in an entry");
    }
    return e;
}

struct PlibCacheEntry {
    long long mtime_ns = -1;
    long long size = -1;
    std::unique_ptr<ROUTE_plib> library;
};
// By real path.
using PlibCache = std::map<std::string, PlibCacheEntry>;
PlibCache& plib_cache() {
    static auto& c = *new PlibCache;
    return c;
}
void plib_reset() { plib_cache().clear(); }
const HOST_reset_registration plib_registration{{"routing part library", HOST_RESET_service, nullptr, plib_reset}};

std::string plib_find(std::string leaf) {
    if (leaf.empty()) {
        const TRX::Routing::AppView* view = ROUTE_ask_current_app_view();
        leaf = view && !view->part_library.empty() ? view->part_library
                                                   : TRX::System::EnvironmentVariable("ZYHOST_ROUTING_PART_LIBRARY").Value();
    }
    if (leaf.empty()) plib_refuse(ROUTE_ERR_no_library, "no library file is set");
    std::string path = ENV_find_in_folders(ENV_absolute_folders("ZYHOST_ROUTING_DIRS"), leaf, ROUTE_data_name_max);
    if (path.empty()) plib_refuse(ROUTE_ERR_no_library, "the library file is not in the routing folders");
    return path;
}

}  // namespace

namespace {

// The attributes of an element, each of the names allowed, at most once.
std::map<std::string, std::string> plib_attrs(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    std::map<std::string, std::string> out;
    for (pugi::xml_attribute a : n.attributes()) {
        bool ok = false;
        for (const char* name : allowed) ok = ok || !std::strcmp(a.name(), name);
        if (!ok || out.count(a.name())) plib_refuse(ROUTE_ERR_bad_library, "an unknown or repeated attribute");
        if (std::strlen(a.value()) > plib_max_value) plib_refuse(ROUTE_ERR_library_size, "an attribute longer than its field");
        out[a.name()] = a.value();
    }
    return out;
}
int plib_type_of(const std::string& type) {
    if (type == "int") return ZY_EPLIB_CHARX_TYPE_INT;
    if (type == "real") return ZY_EPLIB_CHARX_TYPE_REAL;
    if (type == "logical") return ZY_EPLIB_CHARX_TYPE_LOGICAL;
    if (type == "string") return ZY_EPLIB_CHARX_TYPE_STRING;
    plib_refuse(ROUTE_ERR_bad_library, "an unknown column type");
}
bool plib_skip(const pugi::xml_node& n) { return n.type() == pugi::node_comment; }
void plib_count(size_t* items) {
    if (++*items > size_t(ROUTE_plib_max_entries)) plib_refuse(ROUTE_ERR_library_size, "too many entries");
}

void plib_table(const pugi::xml_node& n, ROUTE_plib& lib, size_t* items) {
    auto a = plib_attrs(n, {"name", "description"});
    ROUTE_plib_table t;
    t.name = a["name"];
    t.description = a["description"];
    if (t.name.empty()) plib_refuse(ROUTE_ERR_bad_library, "a table without a name");
    for (const ROUTE_plib_table& o : lib.tables)
        if (o.name == t.name) plib_refuse(ROUTE_ERR_bad_library, "two tables of one name");
    for (pugi::xml_node c : n.children()) {
        if (plib_skip(c)) continue;
        plib_count(items);
        if (c.type() == pugi::node_element && !std::strcmp(c.name(), "column")) {
            if (!t.rows.empty() || c.first_child()) plib_refuse(ROUTE_ERR_bad_library, "a column after the rows, or with content");
            auto ca = plib_attrs(c, {"title", "type"});
            if (ca["title"].empty() || ca["title"].size() >= size_t(ZY_EPLIB_CHARX_TITLE_SIZE))
                plib_refuse(ROUTE_ERR_library_size, "a column title empty or longer than its field");
            t.columns.push_back({ca["title"], plib_type_of(ca["type"])});
        } else if (c.type() == pugi::node_element && !std::strcmp(c.name(), "part")) {
            t.rows.push_back(lib.entries.size());
            lib.entries.push_back(plib_entry(c));
        } else {
            plib_refuse(ROUTE_ERR_bad_library, "an unknown element in a table");
        }
    }
    lib.tables.push_back(std::move(t));
}

size_t plib_node(const pugi::xml_node& n, ROUTE_plib_view& view, int depth, size_t* items) {
    if (depth > ROUTE_plib_max_depth) plib_refuse(ROUTE_ERR_library_size, "nodes nested too deep");
    plib_count(items);
    auto a = plib_attrs(n, {"id", "name", "bitmap", "table"});
    size_t index = view.nodes.size();
    view.nodes.emplace_back();
    {
        ROUTE_plib_node& node = view.nodes.back();
        node.ident = a["id"];
        node.name = a["name"];
        node.bitmap = a["bitmap"];
        node.table = a["table"];
        if (node.ident.empty()) plib_refuse(ROUTE_ERR_bad_library, "a node without an identifier");
    }
    for (pugi::xml_node c : n.children()) {
        if (plib_skip(c)) continue;
        if (c.type() == pugi::node_element && !std::strcmp(c.name(), "filter")) {
            // The filter is an entry of characteristics.
            plib_attrs(c, {});
            ROUTE_plib_entry f = plib_entry(c);
            view.nodes[index].filter = std::move(f.charx);
        } else if (c.type() == pugi::node_element && !std::strcmp(c.name(), "node")) {
            size_t sub = plib_node(c, view, depth + 1, items);
            view.nodes[index].subnodes.push_back(sub);
        } else {
            plib_refuse(ROUTE_ERR_bad_library, "an unknown element in a node");
        }
    }
    return index;
}

}  // namespace

ROUTE_plib ROUTE_plib_parse(const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) plib_refuse(ROUTE_ERR_bad_library, "not XML");
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) plib_refuse(ROUTE_ERR_bad_library, "a document type declaration");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "part_library") != 0) plib_refuse(ROUTE_ERR_bad_library, "not a part library");
    ROUTE_plib lib;
    auto ra = plib_attrs(root, {"version", "member_title", "part_title", "number_title"});
    if (ra.count("version")) {
        if (ra["version"] == "2") lib.version = 2;
        else if (ra["version"] != "1") plib_refuse(ROUTE_ERR_bad_library, "an unknown version");
    }
    if (lib.version == 1 && ra.size() > ra.count("version")) plib_refuse(ROUTE_ERR_bad_library, "an unknown or repeated attribute");
    for (auto* t : {&lib.member_title, &lib.part_title, &lib.number_title}) {
        const char* key = t == &lib.member_title ? "member_title" : t == &lib.part_title ? "part_title" : "number_title";
        if (ra.count(key)) {
            if (ra[key].empty() || ra[key].size() >= size_t(ZY_EPLIB_CHARX_TITLE_SIZE))
                plib_refuse(ROUTE_ERR_library_size, "a title empty or longer than its field");
            *t = ra[key];
        }
    }
    size_t items = 0;
    for (pugi::xml_node n : root.children()) {
        if (plib_skip(n)) continue;
        const bool element = n.type() == pugi::node_element;
        if (element && (!std::strcmp(n.name(), "stock") || !std::strcmp(n.name(), "part"))) {
            plib_count(&items);
            lib.entries.push_back(plib_entry(n));
        } else if (element && lib.version == 2 && !std::strcmp(n.name(), "table")) {
            plib_table(n, lib, &items);
        } else if (element && lib.version == 2 && !std::strcmp(n.name(), "view")) {
            auto va = plib_attrs(n, {"name"});
            ROUTE_plib_view view;
            view.name = va["name"];
            if (view.name.empty()) plib_refuse(ROUTE_ERR_bad_library, "a view without a name");
            for (pugi::xml_node c : n.children()) {
                if (plib_skip(c)) continue;
                if (c.type() != pugi::node_element || std::strcmp(c.name(), "node") || !view.nodes.empty())
                    plib_refuse(ROUTE_ERR_bad_library, "a view holds one top node");
                plib_node(c, view, 1, &items);
            }
            if (view.nodes.empty()) plib_refuse(ROUTE_ERR_bad_library, "a view without a top node");
            lib.views.push_back(std::move(view));
        } else if (element && lib.version == 2 && !std::strcmp(n.name(), "external")) {
            if (n.first_child()) plib_refuse(ROUTE_ERR_bad_library, "an external library with content");
            auto ea = plib_attrs(n, {"name"});
            try {
                ROUTE__check_data_name(ea["name"].c_str(), "external part library");
            } catch (const TRX::Error::Exception&) {
                plib_refuse(ROUTE_ERR_bad_library, "an external library that is no leaf name");
            }
            plib_count(&items);
            lib.externals.push_back(ea["name"]);
        } else {
            plib_refuse(ROUTE_ERR_bad_library, "an unknown element");
        }
    }
    // A node's table is one of the library's.
    for (const ROUTE_plib_view& v : lib.views)
        for (const ROUTE_plib_node& node : v.nodes) {
            bool found = node.table.empty();
            for (const ROUTE_plib_table& t : lib.tables) found = found || t.name == node.table;
            if (!found) plib_refuse(ROUTE_ERR_bad_library, "a node names a table the library does not have");
        }
    return lib;
}

const ROUTE_plib& ROUTE_plib_current() { return ROUTE_plib_named(nullptr); }

const ROUTE_plib& ROUTE_plib_named(const char* leaf) {
    if (leaf && *leaf) ROUTE__check_data_name(leaf, "part library");
    std::string path = plib_find(leaf ? leaf : "");
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) plib_refuse(ROUTE_ERR_no_library, "the library file cannot be read");
    if (st.st_size > ROUTE_plib_max_bytes) plib_refuse(ROUTE_ERR_library_size, "the library file is too large");
    const long long mtime = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    PlibCacheEntry& c = plib_cache()[path];
    if (c.library && c.mtime_ns == mtime && c.size == st.st_size) return *c.library;
    std::string text = ROUTE__read_data_file(path, ROUTE_plib_max_bytes, ROUTE_ERR_no_library, ROUTE_ERR_library_size);
    auto lib = std::make_unique<ROUTE_plib>(ROUTE_plib_parse(text));
    lib->path = path;
    c.library = std::move(lib);
    c.mtime_ns = mtime;
    c.size = st.st_size;
    return *c.library;
}

bool ROUTE_plib_entry_holds(const ROUTE_plib_entry& entry, const TRX::Routing::CharxMap& want) {
    for (const auto& w : want) {
        auto it = entry.charx.find(w.first);
        if (it == entry.charx.end() || !(it->second == w.second)) return false;
    }
    return true;
}
