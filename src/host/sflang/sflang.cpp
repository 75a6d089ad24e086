// Solver languages and FE models (see sflang.h).
#include "host/sflang/sflang.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "host/log.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/sflang/solver_dir.h"

const char* const SFLANG_default_language = "NASTRAN - Structural";
const char* const SFLANG_current_language = "Current Lang.  ";

namespace {

constexpr long sflang_max_bytes = 1 << 20;
constexpr size_t sflang_max_name = 128;

struct sflang_state_s {
    bool read = false;
    std::vector<std::unique_ptr<SFLANG_language>> languages;
};
sflang_state_s& sflang_state() {
    static sflang_state_s s;
    return s;
}
const HOST_reset_registration sflang_registration{
    {"solver languages", HOST_RESET_service, nullptr, [] { sflang_state() = sflang_state_s(); }}};

bool sflang_int(const pugi::xml_node& n, const char* name, int lo, int hi, int* out) {
    const char* text = n.attribute(name).value();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || errno == ERANGE || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// A language from a file's text; false when it is none.
bool sflang_parse(const std::string& text, SFLANG_language* out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return false;
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "solver_language") != 0) return false;
    out->name = root.attribute("name").value();
    out->solver = root.attribute("solver").value();
    out->analysis = root.attribute("analysis").value();
    if (out->name.empty() || out->name.size() > sflang_max_name) return false;
    for (const pugi::xml_node& e : root.children()) {
        if (e.type() == pugi::node_comment) continue;
        if (e.type() != pugi::node_element || std::strcmp(e.name(), "element") != 0) return false;
        SFLANG_elem_desc d;
        d.name = e.attribute("name").value();
        if (d.name.empty() || d.name.size() > sflang_max_name || !sflang_int(e, "neutral", 1, 1000, &d.neutral_type) ||
            !sflang_int(e, "dimension", 0, 3, &d.dimension) || !sflang_int(e, "nodes", 1, 64, &d.nodes))
            return false;
        out->elements.push_back(d);
    }
    return true;
}

std::vector<std::string> sflang_folders() {
    std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_SOLVER_DIRS");
    if (dirs.empty() && *ZYHOST_SOLVER_DATA_DIR) dirs.push_back(ZYHOST_SOLVER_DATA_DIR);
    return dirs;
}

void sflang_read_all() {
    sflang_state_s& s = sflang_state();
    if (s.read) return;
    s.read = true;
    for (const std::string& dir : sflang_folders()) {
        std::vector<std::string> files;
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) files.push_back(name);
            }
            closedir(d);
        }
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) {
            const std::string path = dir + "/" + f;
            std::ifstream in(path, std::ios::binary);
            std::string text;
            if (in) {
                std::ostringstream buf;
                buf << in.rdbuf();
                text = buf.str();
            }
            auto lang = std::make_unique<SFLANG_language>();
            if (!in || text.size() > static_cast<size_t>(sflang_max_bytes) || !sflang_parse(text, lang.get())) {
                HOST_log_printf("Solver language file %s is not a solver language\n", path.c_str());
                continue;
            }
            if (SFLANG_find(lang->name)) continue;  // the first of a name counts
            lang->file = path;
            s.languages.push_back(std::move(lang));
        }
    }
}

const bool sflang_registered = [] {
    PART_STORE::RegisterClass(
        "FeModel",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& m = static_cast<const TRX::CaeFem::FeModel&>(o);
            out.PutString(m.language);
            out.PutI32(m.next_node);
            out.PutI32(m.next_element);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::FeModel> m(new TRX::CaeFem::FeModel);
            m->language = in.GetString();
            m->next_node = in.GetI32();
            m->next_element = in.GetI32();
            return m;
        },
        [](TRX::OM::Object&, const PART_STORE::PidMap&) {});
    return true;
}();

int sflang_counter(tag_t fem, const char* key) {
    const std::string s = PART__ask_cae_data(fem, key);
    return s.empty() ? 1 : std::atoi(s.c_str());
}

}  // namespace

std::vector<const SFLANG_language*> SFLANG_languages() {
    sflang_read_all();
    std::vector<const SFLANG_language*> out;
    for (const auto& l : sflang_state().languages) out.push_back(l.get());
    return out;
}

const SFLANG_language* SFLANG_find(const std::string& name) {
    for (const auto& l : sflang_state().languages)
        if (l->name == name) return l.get();
    return nullptr;
}

TRX::CaeFem::FeModel* SFOM_ask_fe_model(tag_t fem) {
    if (!PART_is_fem_part(fem)) return nullptr;
    for (tag_t t : OM_ask_part_objects(fem))
        if (auto* m = OM_cast<TRX::CaeFem::FeModel>(TAG_ask_pointer_of_tag(t))) return m;
    auto* m = OM_create<TRX::CaeFem::FeModel>(fem);
    m->language = SFLANG_default_language;
    m->next_node = sflang_counter(fem, "fem.next_node");
    m->next_element = sflang_counter(fem, "fem.next_element");
    return m;
}

int SFOM_LANG_set_current(tag_t fem, const std::string& language) {
    TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem);
    if (!m) return 1765056;
    sflang_read_all();
    if (!SFLANG_find(language)) return 1765069;
    OM_note_modify(m);
    m->language = language;
    return 0;
}

std::vector<const SFLANG_elem_desc*> SFOM_LANG_ask_elm_defns(tag_t fem, const std::string& language, int neutral_type) {
    std::vector<const SFLANG_elem_desc*> out;
    std::string name = language;
    if (language == SFLANG_current_language) {
        const TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem);
        if (!m) return out;
        name = m->language;
    }
    sflang_read_all();
    if (const SFLANG_language* l = SFLANG_find(name))
        for (const SFLANG_elem_desc& d : l->elements)
            if (d.neutral_type == neutral_type) out.push_back(&d);
    return out;
}

int SFOM_take_node_ids(tag_t fem, int count) {
    TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem);
    if (!m) return 1;
    OM_note_modify(m);
    const int first = m->next_node;
    m->next_node += count;
    return first;
}

int SFOM_take_element_ids(tag_t fem, int count) {
    TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem);
    if (!m) return 1;
    OM_note_modify(m);
    const int first = m->next_element;
    m->next_element += count;
    return first;
}

void SFOM_set_next_node_id(tag_t fem, int value) {
    if (TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem)) {
        OM_note_modify(m);
        m->next_node = value;
    }
}

void SFOM_set_next_element_id(tag_t fem, int value) {
    if (TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(fem)) {
        OM_note_modify(m);
        m->next_element = value;
    }
}

void SFLANG_TEST_forget() { sflang_state() = sflang_state_s(); }
