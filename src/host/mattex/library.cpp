// The material library: an XML file in the material folders, read with
// pugixml.
//
//   <material_library version="1">
//     <material name="Steel" kind="1">
//       <color r="0.62" g="0.63" b="0.65"/>
//       <lighting ambient="0.2" diffuse="0.7" specular="0.8" shininess="0.6" transparency="0"/>
//       <texture pattern_a="2" pattern_b="0" pattern_c="0" space="1" flags="0">
//         <space>fifteen numbers</space>
//       </texture>
//       <user_area name="supplier">text</user_area>
//     </material>
//   </material_library>
//
// Every element but the material's name is optional.  Names have 1 to
// MATTEX_name_max characters and are unique; user-area names 1 to
// MATTEX_area_name_max, unique within their material.  Anything else (an
// unknown element or attribute, a number that does not parse or is not
// finite, a texture-space code outside 0 to 11, too many materials or
// areas, a file over 4 MB) refuses the whole library.
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_set>

#include <pugixml.hpp>

#include "host/error/error.h"
#include "host/mattex/mattex.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"

// The material folder shipped with the host (material_dir.cpp).
const char* MATTEX__shipped_material_dir();

namespace {

constexpr off_t mattex_lib_max_bytes = 4 << 20;
constexpr size_t mattex_lib_max_materials = 1024;
constexpr size_t mattex_lib_max_areas = 64;
constexpr size_t mattex_lib_max_text = 4096;
constexpr size_t mattex_lib_max_file_name = 255;

[[noreturn]] void mattex_lib_refuse(const char* why) {
    ERROR_raise("mattex", __LINE__, MATTEX_ERR_library, "material library: %s", why);
}

double mattex_lib_number(const char* text) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end || errno == ERANGE || !std::isfinite(v)) mattex_lib_refuse("not a finite number");
    return v;
}

int mattex_lib_int(const char* text) {
    double v = mattex_lib_number(text);
    if (v != std::floor(v) || std::fabs(v) > 1e9) mattex_lib_refuse("not an integer");
    return int(v);
}

// The attributes of an element, each one of `known`, read into `set`.
void mattex_lib_attributes(const pugi::xml_node& n, std::initializer_list<const char*> known,
                           const std::function<void(const char*, const char*)>& set) {
    for (pugi::xml_attribute a : n.attributes()) {
        bool ok = false;
        for (const char* k : known) ok = ok || std::strcmp(a.name(), k) == 0;
        if (!ok) mattex_lib_refuse("unknown attribute");
        set(a.name(), a.value());
    }
}

void mattex_lib_name(char* out, const char* name) {
    size_t n = std::strlen(name);
    if (n == 0 || n > size_t(MATTEX_name_max)) mattex_lib_refuse("bad material name");
    std::memcpy(out, name, n + 1);
}

MATTEX_library_material mattex_lib_material(const pugi::xml_node& node) {
    MATTEX_library_material m;
    bool named = false;
    mattex_lib_attributes(node, {"name", "kind"}, [&](const char* k, const char* v) {
        if (std::strcmp(k, "name") == 0) {
            mattex_lib_name(m.material.name, v);
            named = true;
        } else {
            m.material.kind = mattex_lib_int(v);
        }
    });
    if (!named) mattex_lib_refuse("a material without a name");
    std::set<std::string> areas;
    for (pugi::xml_node c : node.children()) {
        if (c.type() != pugi::node_element) {
            if (c.type() != pugi::node_comment) mattex_lib_refuse("text in a material");
            continue;
        }
        if (std::strcmp(c.name(), "color") == 0) {
            mattex_lib_attributes(c, {"r", "g", "b"}, [&](const char* k, const char* v) {
                m.material.color[k[0] == 'r' ? 0 : k[0] == 'g' ? 1 : 2] = mattex_lib_number(v);
            });
        } else if (std::strcmp(c.name(), "lighting") == 0) {
            SH_material_s& r = m.material;
            mattex_lib_attributes(c, {"ambient", "diffuse", "specular", "shininess", "transparency"},
                                  [&](const char* k, const char* v) {
                                      double x = mattex_lib_number(v);
                                      if (!std::strcmp(k, "ambient")) r.ambient = x;
                                      else if (!std::strcmp(k, "diffuse")) r.diffuse = x;
                                      else if (!std::strcmp(k, "specular")) r.specular = x;
                                      else if (!std::strcmp(k, "shininess")) r.shininess = x;
                                      else r.transparency = x;
                                  });
        } else if (std::strcmp(c.name(), "texture") == 0) {
            if (m.has_texture) mattex_lib_refuse("two textures");
            m.has_texture = true;
            SH_texture_s& t = m.texture;
            std::memcpy(t.name, m.material.name, sizeof t.name);
            mattex_lib_attributes(c, {"pattern_a", "pattern_b", "pattern_c", "space", "flags"},
                                  [&](const char* k, const char* v) {
                                      int x = mattex_lib_int(v);
                                      if (!std::strcmp(k, "pattern_a")) t.pattern_a = x;
                                      else if (!std::strcmp(k, "pattern_b")) t.pattern_b = x;
                                      else if (!std::strcmp(k, "pattern_c")) t.pattern_c = x;
                                      else if (!std::strcmp(k, "space")) t.space_code = x;
                                      else t.flags = x;
                                  });
            if (t.space_code < 0 || t.space_code > 11) mattex_lib_refuse("texture-space code outside 0 to 11");
            for (pugi::xml_node s : c.children()) {
                if (s.type() == pugi::node_comment) continue;
                if (s.type() != pugi::node_element || std::strcmp(s.name(), "space") != 0 || s.first_attribute())
                    mattex_lib_refuse("unknown element in a texture");
                std::istringstream in(s.text().get());
                in.imbue(std::locale::classic());
                int i = 0;
                for (std::string word; in >> word; ++i) {
                    if (i == MATTEX_space_params) mattex_lib_refuse("more than fifteen texture-space parameters");
                    t.space[i] = mattex_lib_number(word.c_str());
                }
            }
        } else if (std::strcmp(c.name(), "user_area") == 0) {
            std::string name;
            mattex_lib_attributes(c, {"name"}, [&](const char*, const char* v) { name = v; });
            std::string text = c.text().get();
            if (name.empty() || name.size() > size_t(MATTEX_area_name_max)) mattex_lib_refuse("bad user-area name");
            if (text.size() > mattex_lib_max_text || c.first_child().next_sibling() ||
                (c.first_child() && c.first_child().type() != pugi::node_pcdata &&
                 c.first_child().type() != pugi::node_cdata))
                mattex_lib_refuse("bad user-area text");
            if (!areas.insert(name).second || areas.size() > mattex_lib_max_areas)
                mattex_lib_refuse("user area repeated or too many");
            m.areas.emplace_back(name, text);
        } else {
            mattex_lib_refuse("unknown element in a material");
        }
    }
    return m;
}

}  // namespace

std::vector<std::string> MATTEX_material_folders() {
    std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_MATERIAL_DIRS");
    if (dirs.empty() && *MATTEX__shipped_material_dir()) dirs.push_back(MATTEX__shipped_material_dir());
    return dirs;
}

std::vector<MATTEX_library_material> MATTEX_parse_library(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) mattex_lib_refuse("not XML");
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "material_library") != 0) mattex_lib_refuse("not a material library");
    for (pugi::xml_attribute a : root.attributes())
        if (std::strcmp(a.name(), "version") != 0 || std::strcmp(a.value(), "1") != 0)
            mattex_lib_refuse("unknown version");
    std::vector<MATTEX_library_material> out;
    std::set<std::string> names;
    for (pugi::xml_node n : root.children()) {
        if (n.type() == pugi::node_comment) continue;
        if (n.type() != pugi::node_element || std::strcmp(n.name(), "material") != 0)
            mattex_lib_refuse("unknown element");
        out.push_back(mattex_lib_material(n));
        if (!names.insert(out.back().material.name).second) mattex_lib_refuse("a material name repeated");
        if (out.size() > mattex_lib_max_materials) mattex_lib_refuse("too many materials");
    }
    return out;
}

std::vector<MATTEX_library_material> MATTEX_read_library() {
    std::string path = ENV_find_in_folders(MATTEX_material_folders(), MATTEX_library_file, mattex_lib_max_file_name);
    if (path.empty()) mattex_lib_refuse("no library in the material folders");
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_size > mattex_lib_max_bytes) mattex_lib_refuse("file too large");
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) mattex_lib_refuse("cannot open the file");
    std::string text(size_t(st.st_size), '\0');
    size_t got = std::fread(text.data(), 1, text.size(), f);
    std::fclose(f);
    text.resize(got);
    return MATTEX_parse_library(text);
}

// --- User areas ---------------------------------------------------------------------

namespace {
// Texts handed out by user-area inquiries: kept, one copy of each, until
// the process is reset, so that a pointer a caller holds never dangles
// (the material may change or go, the library be read again).
std::unordered_set<std::string>& mattex_area_texts() {
    static auto& s = *new std::unordered_set<std::string>;
    return s;
}
void mattex_area_reset() { mattex_area_texts().clear(); }
const HOST_reset_registration mattex_area_registration{
    {"material user areas", HOST_RESET_service, nullptr, mattex_area_reset}};

const char* mattex_area_find(const std::vector<std::pair<std::string, std::string>>& areas, const char* area) {
    for (const auto& [name, text] : areas)
        if (name == area) return mattex_area_texts().insert(text).first->c_str();
    return nullptr;
}
}  // namespace

int SH_ask_material_lwa_user_area_data(tag_t material, const char* library_name, const char* area,
                                       const char** data) {
    *data = nullptr;
    if (!area) return 0;
    const char* found = nullptr;
    if (material) {
        const TRX::Material* m = OM_cast<TRX::Material>(TAG_ask_pointer_of_tag(material));
        if (!m) return 0;
        found = mattex_area_find(m->areas, area);
    } else {
        if (!library_name) return 0;
        std::vector<MATTEX_library_material> lib;
        try {
            lib = MATTEX_read_library();
        } catch (const TRX::Error::Exception&) {
            return 0;
        }
        for (const MATTEX_library_material& l : lib)
            if (std::strcmp(l.material.name, library_name) == 0) found = mattex_area_find(l.areas, area);
    }
    if (!found) return 0;
    *data = found;
    return 1;
}
