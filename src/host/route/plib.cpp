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

ROUTE_plib ROUTE_plib_parse(const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) plib_refuse(ROUTE_ERR_bad_library, "not XML");
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) plib_refuse(ROUTE_ERR_bad_library, "a document type declaration");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "part_library") != 0) plib_refuse(ROUTE_ERR_bad_library, "not a part library");
    for (pugi::xml_attribute a : root.attributes())
        if (std::strcmp(a.name(), "version") != 0 || std::strcmp(a.value(), "1") != 0)
            plib_refuse(ROUTE_ERR_bad_library, "an unknown version");
    ROUTE_plib lib;
    for (pugi::xml_node n : root.children()) {
        if (n.type() == pugi::node_comment) continue;
        if (n.type() != pugi::node_element || (std::strcmp(n.name(), "stock") && std::strcmp(n.name(), "part")))
            plib_refuse(ROUTE_ERR_bad_library, "an unknown element");
        if (lib.entries.size() == size_t(ROUTE_plib_max_entries))
            plib_refuse(ROUTE_ERR_library_size, "too many entries");
        lib.entries.push_back(plib_entry(n));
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
