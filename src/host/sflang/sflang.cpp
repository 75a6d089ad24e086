// Solver languages and FE models (see sflang.h).
#include "host/sflang/sflang.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "host/error/error.h"
#include "host/log.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"

// The solver-language folder shipped with the host (solver_dir.cpp).
const char* SFLANG__shipped_solver_dir();

const char* const SFLANG_default_language = "NASTRAN - Structural";
const char* const SFLANG_current_language = "Current Lang.  ";

namespace {

constexpr long sflang_max_bytes = 1 << 20;
constexpr size_t sflang_max_name = 128;

struct sflang_state_s {
    bool read = false;
    std::vector<std::unique_ptr<SFLANG_language>> languages;
    std::set<std::string> solvers;      // loaded: a language of each was read
    std::map<std::string, tag_t> objects;  // language objects by name (may have gone with their part)
    std::map<std::string, tag_t> solvers_made;  // solver objects by name (likewise)
};
sflang_state_s& sflang_state() {
    static sflang_state_s s;
    return s;
}
// Removes the language objects still live (their data goes with the state).
void sflang_drop_objects() {
    for (const auto& o : sflang_state().objects) {
        auto* l = dynamic_cast<TRX::CaeFem::Language*>(TAG_ask_pointer_of_tag(o.second));
        if (!l) continue;
        std::vector<tag_t> gone;
        for (const std::vector<tag_t>* list : {&l->elements, &l->loads, &l->constraints, &l->solutions})
            for (tag_t t : *list) {
                if (auto* sd = dynamic_cast<TRX::CaeFem::Lang::SolutionDesc*>(TAG_ask_pointer_of_tag(t)))
                    gone.insert(gone.end(), sd->steps.begin(), sd->steps.end());
                gone.push_back(t);
            }
        gone.push_back(o.second);
        for (tag_t t : gone) OM_delete_transient_object(t);
    }
    for (const auto& o : sflang_state().solvers_made)
        if (OM_cast<TRX::CaeFem::Lang::SolverDesc>(TAG_ask_pointer_of_tag(o.second)))
            OM_delete_transient_object(o.second);
}
void sflang_forget() {
    sflang_drop_objects();
    sflang_state() = sflang_state_s();
}
const HOST_reset_registration sflang_registration{{"solver languages", HOST_RESET_service, nullptr, sflang_forget}};

bool sflang_int(const pugi::xml_node& n, const char* name, int lo, int hi, int* out) {
    const char* text = n.attribute(name).value();
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || errno == ERANGE || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

constexpr size_t sflang_max_text = 1024;

bool sflang_name_ok(const std::string& n) { return !n.empty() && n.size() <= sflang_max_name; }

// One of the words of an enumeration attribute (`fallback` when it is left
// out); false for another word.
bool sflang_word(const pugi::xml_node& n, const char* attr, std::initializer_list<std::pair<const char*, int>> words,
                 int fallback, int* out) {
    const pugi::xml_attribute a = n.attribute(attr);
    if (!a) {
        *out = fallback;
        return true;
    }
    for (const auto& w : words)
        if (std::strcmp(a.value(), w.first) == 0) {
            *out = w.second;
            return true;
        }
    return false;
}

bool sflang_type_ok(int type) {
    switch (type) {
        case 1: case 2: case 3: case 4: case 12: case 13: case 14: case 15: case 16:
            return true;
        default:
            return false;
    }
}

bool sflang_parse_property(const pugi::xml_node& e, SFLANG_prop_def* d) {
    d->name = e.attribute("name").value();
    d->neutral = e.attribute("neutral") ? e.attribute("neutral").value() : d->name;
    if (!sflang_name_ok(d->name) || !sflang_name_ok(d->neutral) || !sflang_int(e, "type", 1, 16, &d->type) ||
        !sflang_type_ok(d->type))
        return false;
    const pugi::xml_attribute v = e.attribute("value");
    d->has_value = static_cast<bool>(v);
    d->value = v.value();
    if (d->value.size() > sflang_max_text) return false;
    if (!d->has_value) return true;
    int number = 0;
    if (d->type == 1 || d->type == 4) return sflang_int(e, "value", -2147483647 - 1, 2147483647, &number);
    if (d->type == 12) return d->value == "0" || d->value == "1";
    if (d->type == 16) return false;  // a reference starts unset
    if (d->type == 2) {
        char* end = nullptr;
        errno = 0;
        std::strtod(d->value.c_str(), &end);
        return !d->value.empty() && !*end && errno != ERANGE;
    }
    return true;
}

// The names of one accepts list ("A;B"; each 1 to 128 bytes).
bool sflang_names(const pugi::xml_attribute& a, bool* all, std::vector<std::string>* names) {
    if (!a) return true;
    *all = false;
    const std::string text = a.value();
    if (text.empty()) return true;  // accepts none
    size_t from = 0;
    for (;;) {
        const size_t semi = text.find(';', from);
        const std::string name = text.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
        if (!sflang_name_ok(name)) return false;
        names->push_back(name);
        if (semi == std::string::npos) return true;
        from = semi + 1;
    }
}

bool sflang_parse_accepts(const pugi::xml_node& e, SFLANG_accepts* a) {
    return sflang_names(e.attribute("loads"), &a->all_loads, &a->loads) &&
           sflang_names(e.attribute("constraints"), &a->all_constraints, &a->constraints);
}

bool sflang_parse_step(const pugi::xml_node& e, SFLANG_step_desc* d) {
    d->name = e.attribute("name").value();
    d->neutral = e.attribute("neutral").value();
    if (!sflang_name_ok(d->name) || !sflang_parse_accepts(e, &d->accepts)) return false;
    if (const pugi::xml_attribute takes = e.attribute("takes")) {
        d->entries.clear();
        std::istringstream words(takes.value());
        words.imbue(std::locale::classic());
        for (std::string w; words >> w;) {
            if (w == "loads")
                d->entries.push_back(1);
            else if (w == "constraints")
                d->entries.push_back(2);
            else
                return false;
        }
    }
    for (const pugi::xml_node& c : e.children()) {
        if (c.type() == pugi::node_comment) continue;
        if (c.type() != pugi::node_element || std::strcmp(c.name(), "property") != 0) return false;
        SFLANG_prop_def p;
        if (!sflang_parse_property(c, &p)) return false;
        d->properties.push_back(p);
    }
    return true;
}

bool sflang_parse_solution(const pugi::xml_node& e, SFLANG_solution_desc* d) {
    d->name = e.attribute("name").value();
    d->neutral = e.attribute("neutral").value();
    if (!sflang_name_ok(d->name) || !sflang_parse_accepts(e, &d->accepts)) return false;
    for (const pugi::xml_node& c : e.children()) {
        if (c.type() == pugi::node_comment) continue;
        if (c.type() != pugi::node_element) return false;
        if (std::strcmp(c.name(), "step") == 0) {
            SFLANG_step_desc st;
            if (!sflang_parse_step(c, &st)) return false;
            d->steps.push_back(st);
            continue;
        }
        const bool own = std::strcmp(c.name(), "property") == 0;
        if (!own && std::strcmp(c.name(), "solver_property") != 0) return false;
        SFLANG_prop_def p;
        if (!sflang_parse_property(c, &p)) return false;
        (own ? d->properties : d->solver_properties).push_back(p);
    }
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
    out->description = root.attribute("description").value();
    if (!sflang_name_ok(out->name) || out->description.size() > sflang_max_text) return false;
    if (root.attribute("number") && !sflang_int(root, "number", 1, 9999, &out->number)) return false;
    // The analysis is free text; the three words of the enumeration give
    // its value, another text none (0).
    if (!sflang_word(root, "analysis", {{"Structural", SFLANG_structural}, {"Thermal", SFLANG_thermal}, {"Flow", SFLANG_flow}},
                     SFLANG_structural, &out->analysis_type))
        out->analysis_type = 0;
    if (!sflang_word(root, "problem",
                     {{"Structural", SFLANG_problem_structural}, {"Thermal", SFLANG_problem_thermal},
                      {"Coupled", SFLANG_problem_coupled}},
                     SFLANG_problem_structural, &out->problem) ||
        !sflang_word(root, "linearity", {{"Linear", SFLANG_linear}, {"Nonlinear", SFLANG_nonlinear}}, SFLANG_linear,
                     &out->linearity) ||
        !sflang_word(root, "time", {{"Static", SFLANG_static}, {"Transient", SFLANG_transient}, {"Modal", SFLANG_modal}},
                     SFLANG_static, &out->time_depend))
        return false;
    for (const pugi::xml_node& e : root.children()) {
        if (e.type() == pugi::node_comment) continue;
        if (e.type() != pugi::node_element) return false;
        const char* kind = e.name();
        if (std::strcmp(kind, "element") == 0) {
            SFLANG_elem_desc d;
            d.name = e.attribute("name").value();
            if (!sflang_name_ok(d.name) || !sflang_int(e, "neutral", 1, 1000, &d.neutral_type) ||
                !sflang_int(e, "dimension", 0, 3, &d.dimension) || !sflang_int(e, "nodes", 1, 64, &d.nodes))
                return false;
            out->elements.push_back(d);
        } else if (std::strcmp(kind, "load") == 0 || std::strcmp(kind, "constraint") == 0) {
            SFLANG_bc_desc d{e.attribute("name").value(), e.attribute("neutral").value(), {}};
            if (!sflang_name_ok(d.name) || d.neutral.size() > sflang_max_name) return false;
            for (const pugi::xml_node& c : e.children()) {
                if (c.type() == pugi::node_comment) continue;
                if (c.type() != pugi::node_element || std::strcmp(c.name(), "property") != 0) return false;
                SFLANG_prop_def p;
                if (!sflang_parse_property(c, &p)) return false;
                d.properties.push_back(p);
            }
            (kind[0] == 'l' ? out->loads : out->constraints).push_back(d);
        } else if (std::strcmp(kind, "solution") == 0) {
            SFLANG_solution_desc d;
            if (!sflang_parse_solution(e, &d)) return false;
            out->solutions.push_back(d);
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::string> sflang_folders() {
    std::vector<std::string> dirs = ENV_absolute_folders("ZYHOST_SOLVER_DIRS");
    if (dirs.empty() && *SFLANG__shipped_solver_dir()) dirs.push_back(SFLANG__shipped_solver_dir());
    return dirs;
}

// Reads the languages of the solver folders that are not known yet: all,
// or those of one solver.
void sflang_read(const std::string* solver) {
    sflang_state_s& s = sflang_state();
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
            in.imbue(std::locale::classic());
            std::string text;
            if (in) {
                std::ostringstream buf;
                buf.imbue(std::locale::classic());
                buf << in.rdbuf();
                text = buf.str();
            }
            auto lang = std::make_unique<SFLANG_language>();
            if (!in || text.size() > static_cast<size_t>(sflang_max_bytes) || !sflang_parse(text, lang.get())) {
                HOST_log_printf("Solver language file %s is not a solver language\n", path.c_str());
                continue;
            }
            if (solver && lang->solver != *solver) continue;
            if (SFLANG_find(lang->name)) continue;  // the first of a name counts
            lang->file = path;
            s.solvers.insert(lang->solver);
            s.languages.push_back(std::move(lang));
        }
    }
}

void sflang_read_all() {
    sflang_state_s& s = sflang_state();
    if (s.read) return;
    s.read = true;
    sflang_read(nullptr);
}

const bool sflang_registered = [] {
    PART_STORE::RegisterClass(
        "FeModel",
        [](const TRX::OM::Object& o, PART_STORE::Writer& out) {
            const auto& m = static_cast<const TRX::CaeFem::FeModel&>(o);
            out.PutString(m.language);
            out.PutI32(m.next_node);
            out.PutI32(m.next_element);
            out.PutI32(static_cast<int32_t>(m.solvers.size()));
            for (const std::string& solver : m.solvers) out.PutString(solver);
        },
        [](PART_STORE::Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeFem::FeModel> m(new TRX::CaeFem::FeModel);
            m->language = in.GetString();
            m->next_node = in.GetI32();
            m->next_element = in.GetI32();
            // Models saved before solvers were kept end here.
            if (!in.AtEnd()) {
                const int32_t n = in.GetI32();
                if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4)
                    ERROR_raise(__FILE__, __LINE__, 1765011, "FeModel: bad solver count %d", n);
                for (int32_t i = 0; i < n; ++i) m->solvers.push_back(in.GetString());
            }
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
    sflang_read_all();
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

void SFLANG_TEST_forget() { sflang_forget(); }

// --- Language objects -------------------------------------------------------

namespace {

const bool sflang_transient_classes = [] {
    for (const char* c : {"Language", "Descriptor", "ElemDesc", "LbcDesc", "LoadDesc", "ConstraintDesc", "SolutionDesc",
                          "StepDesc", "SolverDesc"})
        PART_STORE::RegisterTransientClass(c);
    return true;
}();

template <class D>
tag_t sflang_make_desc(tag_t anchor, tag_t language, int index, const std::string& name, const std::string& neutral) {
    std::unique_ptr<D> d(new D);
    d->name = name;
    d->neutral = neutral;
    d->language = language;
    d->index = index;
    return OM_add_transient_object(std::move(d), anchor);
}

tag_t sflang_object(const SFLANG_language* def, tag_t anchor) {
    using namespace TRX::CaeFem;
    sflang_state_s& s = sflang_state();
    auto it = s.objects.find(def->name);
    if (it != s.objects.end()) {
        if (auto* l = OM_cast<Language>(TAG_ask_pointer_of_tag(it->second)))
            if (l->def == def) return it->second;
    }
    if (!anchor || !TAG_ask_pointer_of_tag(anchor)) return 0;
    std::unique_ptr<Language> made(new Language);
    made->def = def;
    const tag_t tag = OM_add_transient_object(std::move(made), anchor);
    auto* l = OM_cast<Language>(TAG_ask_pointer_of_tag(tag));
    for (size_t i = 0; i < def->elements.size(); ++i)
        l->elements.push_back(sflang_make_desc<Lang::ElemDesc>(anchor, tag, static_cast<int>(i), def->elements[i].name,
                                                               std::to_string(def->elements[i].neutral_type)));
    for (size_t i = 0; i < def->loads.size(); ++i)
        l->loads.push_back(sflang_make_desc<Lang::LoadDesc>(anchor, tag, static_cast<int>(i), def->loads[i].name,
                                                            def->loads[i].neutral));
    for (size_t i = 0; i < def->constraints.size(); ++i)
        l->constraints.push_back(sflang_make_desc<Lang::ConstraintDesc>(anchor, tag, static_cast<int>(i),
                                                                        def->constraints[i].name,
                                                                        def->constraints[i].neutral));
    for (size_t i = 0; i < def->solutions.size(); ++i) {
        const SFLANG_solution_desc& sd = def->solutions[i];
        const tag_t st = sflang_make_desc<Lang::SolutionDesc>(anchor, tag, static_cast<int>(i), sd.name, sd.neutral);
        auto* sol = OM_cast<Lang::SolutionDesc>(TAG_ask_pointer_of_tag(st));
        for (size_t k = 0; k < sd.steps.size(); ++k) {
            const tag_t kt = sflang_make_desc<Lang::StepDesc>(anchor, tag, static_cast<int>(k), sd.steps[k].name,
                                                              sd.steps[k].neutral);
            OM_cast<Lang::StepDesc>(TAG_ask_pointer_of_tag(kt))->solution = st;
            sol->steps.push_back(kt);
        }
        l->solutions.push_back(st);
    }
    s.objects[def->name] = tag;
    return tag;
}

// A solver name as a word: letters, digits, '_' and '-', blanks only
// inside; never a path.
bool sflang_solver_word(const std::string& solver) {
    if (solver.empty() || solver.size() > 64 || solver.front() == ' ' || solver.back() == ' ') return false;
    for (char c : solver)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != ' ') return false;
    return true;
}

// The FEM part of a FEM part or simulation part (0 for another part).
tag_t sflang_fem_of(tag_t part) {
    if (PART_is_simulation_part(part)) return PART__ask_cae_link_part(part, "fem");
    return PART_is_fem_part(part) ? part : 0;
}

}  // namespace

namespace TRX {
namespace CaeFem {

tag_t Language::SolutionByNeutralName(const std::string& neutral) const {
    for (tag_t t : solutions)
        if (auto* d = OM_cast<Lang::SolutionDesc>(TAG_ask_pointer_of_tag(t)))
            if (d->neutral == neutral) return t;
    return 0;
}

namespace Lang {
const Language* Descriptor::Owner() const { return OM_cast<Language>(TAG_ask_pointer_of_tag(language)); }

const SFLANG_solution_desc* SolutionDesc::def() const {
    const Language* l = Owner();
    return l && index < static_cast<int>(l->def->solutions.size()) ? &l->def->solutions[index] : nullptr;
}

const SFLANG_step_desc* StepDesc::def() const {
    const auto* s = OM_cast<SolutionDesc>(TAG_ask_pointer_of_tag(solution));
    const SFLANG_solution_desc* d = s ? s->def() : nullptr;
    return d && index < static_cast<int>(d->steps.size()) ? &d->steps[index] : nullptr;
}

bool LbcDesc::IsLoad() const { return OM::IsSubClass(GetClassId(), LoadDesc::ThisClassId()); }

namespace {
// Whether an accepts list takes a load or constraint of that name.
bool lang_accepts(const SFLANG_accepts& a, const LbcDesc& lbc) {
    const bool load = lbc.IsLoad();
    if (load ? a.all_loads : a.all_constraints) return true;
    const std::vector<std::string>& names = load ? a.loads : a.constraints;
    return std::find(names.begin(), names.end(), lbc.name) != names.end();
}
// Whether two descriptors belong to one language.
bool lang_same(const Descriptor& a, const Descriptor& b) {
    const Language* la = a.Owner();
    const Language* lb = b.Owner();
    return la && lb && la->def == lb->def;
}
}  // namespace

bool SolutionDesc::Accepts(const LbcDesc& lbc) const {
    const SFLANG_solution_desc* d = def();
    return d && lang_same(*this, lbc) && lang_accepts(d->accepts, lbc);
}

bool StepDesc::Accepts(const LbcDesc& lbc) const {
    const SFLANG_step_desc* d = def();
    const auto* s = OM_cast<SolutionDesc>(TAG_ask_pointer_of_tag(solution));
    if (!d || !s || !s->Accepts(lbc)) return false;
    const int kind = lbc.IsLoad() ? 1 : 2;
    return std::find(d->entries.begin(), d->entries.end(), kind) != d->entries.end() &&
           lang_accepts(d->accepts, lbc);
}

std::vector<tag_t> SolverDesc::Languages() const {
    std::vector<tag_t> out;
    for (const auto& l : sflang_state().languages)
        if (l->solver == name)
            if (const tag_t t = sflang_object(l.get(), OwningPart())) out.push_back(t);
    return out;
}
}  // namespace Lang
}  // namespace CaeFem
}  // namespace TRX

tag_t SFOM_LANG_locate_anl_lang(const std::string& name, tag_t anchor) {
    sflang_read_all();
    const SFLANG_language* def = SFLANG_find(name);
    return def ? sflang_object(def, anchor) : 0;
}

int SFOM_LANG_load_solver(tag_t part, const std::string& solver) {
    if (!sflang_solver_word(solver)) return 1765011;
    sflang_read_all();
    sflang_read(&solver);
    if (!SFOM_LANG_is_solver_loaded(solver)) return 1765069;
    if (TRX::CaeFem::FeModel* m = SFOM_ask_fe_model(sflang_fem_of(part))) {
        std::vector<std::string> list = SFOM_ask_solvers(part);
        if (std::find(list.begin(), list.end(), solver) == list.end()) list.push_back(solver);
        if (list != m->solvers) {
            OM_note_modify(m);
            m->solvers = list;
        }
    }
    return 0;
}

bool SFOM_LANG_is_solver_loaded(const std::string& solver) {
    sflang_read_all();
    return sflang_state().solvers.count(solver) != 0;
}

tag_t SFOM_LANG_ask_current_language(tag_t part) {
    const tag_t fem = sflang_fem_of(part);
    const TRX::CaeFem::FeModel* m = fem ? SFOM_ask_fe_model(fem) : nullptr;
    return m ? SFOM_LANG_locate_anl_lang(m->language, part) : 0;
}

void SFOM_MOD_set_default_language(tag_t fem, tag_t language) {
    const auto* l = OM_cast<TRX::CaeFem::Language>(TAG_ask_pointer_of_tag(language));
    if (!l) TRX::OM::ThrowBadObjectError(language, "TRX::CaeFem::Language");
    const int rc = SFOM_LANG_set_current(fem, l->def->name);
    if (rc) ERROR_raise(__FILE__, __LINE__, rc, "SFOM_MOD_set_default_language");
}

tag_t SFOM_LANG_find_descriptor(const std::string& language, SFLANG_family_e family, const std::string& name,
                                tag_t anchor) {
    const auto* l = OM_cast<TRX::CaeFem::Language>(TAG_ask_pointer_of_tag(SFOM_LANG_locate_anl_lang(language, anchor)));
    if (!l) return 0;
    const std::vector<tag_t>& list = family == SFLANG_element ? l->elements
                                     : family == SFLANG_load  ? l->loads
                                     : family == SFLANG_constraint ? l->constraints
                                                                   : l->solutions;
    for (tag_t t : list)
        if (auto* d = OM_cast<TRX::CaeFem::Lang::Descriptor>(TAG_ask_pointer_of_tag(t)))
            if (d->name == name) return t;
    return 0;
}

tag_t SFOM_LANG_find_step_descriptor(tag_t solution_descriptor, const std::string& name) {
    const auto* s = OM_cast<TRX::CaeFem::Lang::SolutionDesc>(TAG_ask_pointer_of_tag(solution_descriptor));
    if (!s) return 0;
    for (tag_t t : s->steps)
        if (auto* d = OM_cast<TRX::CaeFem::Lang::StepDesc>(TAG_ask_pointer_of_tag(t)))
            if (d->name == name) return t;
    return 0;
}

tag_t SFOM_LANG_ask_elm_desc(tag_t language, const std::string& name) {
    if (!language) return 0;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(language);
    if (!o) TRX::OM::ThrowDeletedTagError(language, "TRX::CaeFem::Language");
    const auto* l = OM_cast<TRX::CaeFem::Language>(o);
    if (!l) TRX::OM::ThrowBadObjectError(language, "TRX::CaeFem::Language");
    for (tag_t t : l->elements)
        if (auto* d = OM_cast<TRX::CaeFem::Lang::ElemDesc>(TAG_ask_pointer_of_tag(t)))
            if (d->name == name) return t;
    return 0;
}

std::vector<std::string> SFOM_ask_solvers(tag_t part) {
    const tag_t fem = sflang_fem_of(part);
    const TRX::CaeFem::FeModel* m = fem ? SFOM_ask_fe_model(fem) : nullptr;
    if (!m) return {};
    std::vector<std::string> out = m->solvers;
    sflang_read_all();
    if (const SFLANG_language* l = SFLANG_find(m->language))
        if (std::find(out.begin(), out.end(), l->solver) == out.end()) out.push_back(l->solver);
    return out;
}

tag_t SFOM_locate_solver(tag_t part, const std::string& name) {
    const std::vector<std::string> list = SFOM_ask_solvers(part);
    if (std::find(list.begin(), list.end(), name) == list.end() || !TAG_ask_pointer_of_tag(part)) return 0;
    sflang_state_s& s = sflang_state();
    auto it = s.solvers_made.find(name);
    if (it != s.solvers_made.end())
        if (auto* d = OM_cast<TRX::CaeFem::Lang::SolverDesc>(TAG_ask_pointer_of_tag(it->second)))
            if (d->OwningPart() == part) return it->second;
    std::unique_ptr<TRX::CaeFem::Lang::SolverDesc> d(new TRX::CaeFem::Lang::SolverDesc);
    d->name = name;
    d->neutral = name;
    const tag_t tag = OM_add_transient_object(std::move(d), part);
    s.solvers_made[name] = tag;
    return tag;
}
