// The simulation, its solutions, steps, properties, loads and constraints
// (see sfsol.h).
#include "host/sfsol/sfsol.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/part_store.h"
#include "host/part/unjournalled.h"
#include "host/reset.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "host/sf/sf.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "host/update/update.h"

using TRX::CaeFem::Property;
using TRX::CaeSim::Group;
using TRX::CaeSim::KzBc;
using TRX::CaeSim::Simulation;
using TRX::CaeSim::Solution;
using TRX::CaeSim::SolutionStep;

namespace {

int sfsol_make_active_calls = 0;
const HOST_reset_registration sfsol_registration{
    {"simulation solutions", HOST_RESET_service, nullptr, [] { sfsol_make_active_calls = 0; }}};

template <class T>
T* sfsol_of(tag_t tag) {
    return OM_cast<T>(TAG_ask_pointer_of_tag(tag));
}

// --- Stored form ---------------------------------------------------------

// Persistent ids of a list written by SFSOL_put_tags, checked against the
// bytes left.
std::vector<uint64_t> sfsol_get_refs(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw PART_STORE::Refused{1765012};
    std::vector<uint64_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(in.GetRef());
    return out;
}
void sfsol_put_groups(PART_STORE::Writer& out, const std::vector<Group>& groups) {
    out.PutI32(static_cast<int32_t>(groups.size()));
    for (const Group& g : groups) {
        out.PutI32(g.kind);
        SFSOL_put_tags(out, g.members);
    }
}
std::vector<Group> sfsol_get_groups(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw PART_STORE::Refused{1765012};
    std::vector<Group> out(static_cast<size_t>(n));
    for (Group& g : out) {
        g.kind = in.GetI32();
        g.members = SFSOL_get_tags(in);
    }
    return out;
}
void sfsol_resolve_groups(std::vector<Group>& groups, const PART_STORE::PidMap& pids) {
    for (Group& g : groups) SFSOL_resolve_tags(g.members, pids);
}
std::vector<std::string> sfsol_get_strings(PART_STORE::Reader& in) {
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 4) throw PART_STORE::Refused{1765012};
    std::vector<std::string> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(in.GetString());
    return out;
}

void sfsol_read_bc(PART_STORE::Reader& in, KzBc* b) {
    b->descriptor = in.GetString();
    b->neutral = in.GetString();
    const std::vector<uint64_t> pids = sfsol_get_refs(in);
    b->geometry.clear();
    b->geometry_pids = pids;
    const int32_t n = in.GetI32();
    if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8) throw PART_STORE::Refused{1765012};
    for (int32_t i = 0; i < n; ++i) b->values.push_back(in.GetF64());
    const int32_t k = in.GetI32();
    if (k < 0 || static_cast<size_t>(k) > in.Remaining() / 4) throw PART_STORE::Refused{1765012};
    for (int32_t i = 0; i < k; ++i) b->node_ids.push_back(in.GetI32());
    if (in.Remaining() > 0) b->properties = SFSOL_get_tags(in);
}
void sfsol_resolve_bc(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    SFSOL_resolve_tags(static_cast<KzBc&>(o).properties, pids);
}

// A reference value: where it lives (the FEM part, else the property's
// own part) and its persistent id there (0: unset or another part's).
void sfsol_put_reference(PART_STORE::Writer& out, const Property& p) {
    const TRX::OM::Object* r = TAG_ask_pointer_of_tag(p.referenced);
    const bool fem = r && r->OwningPart() != p.OwningPart();
    out.PutBool(r ? fem : p.referenced_in_fem);
    if (!r)
        out.PutI64(static_cast<int64_t>(p.referenced_pid));
    else if (fem)
        out.PutI64(static_cast<int64_t>(r->PersistentId()));
    else
        out.PutRef(p.referenced);
}

const bool sfsol_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "Simulation",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& s = static_cast<const Simulation&>(o);
            SFSOL_put_tags(out, s.solutions);
            out.PutRef(s.active_solution);
            out.PutRef(s.active_step);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<Simulation> s(new Simulation);
            s->solutions = SFSOL_get_tags(in);
            s->active_solution = static_cast<tag_t>(in.GetRef());
            s->active_step = static_cast<tag_t>(in.GetRef());
            return s;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& s = static_cast<Simulation&>(o);
            SFSOL_resolve_tags(s.solutions, pids);
            s.active_solution = pids.TagOf(s.active_solution);
            s.active_step = pids.TagOf(s.active_step);
        });
    RegisterClass(
        "Solution",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& s = static_cast<const Solution&>(o);
            out.PutString(s.language);
            out.PutString(s.descriptor);
            SFSOL_put_tags(out, s.steps);
            sfsol_put_groups(out, s.groups);
            SFSOL_put_tags(out, s.properties);
            SFSOL_put_tags(out, s.solver_properties);
            out.PutBool(s.suppressed);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<Solution> s(new Solution);
            s->language = in.GetString();
            s->descriptor = in.GetString();
            s->steps = SFSOL_get_tags(in);
            s->groups = sfsol_get_groups(in);
            s->properties = SFSOL_get_tags(in);
            s->solver_properties = SFSOL_get_tags(in);
            // Files written before suppression end here.
            if (in.Remaining() > 0) s->suppressed = in.GetBool();
            return s;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& s = static_cast<Solution&>(o);
            SFSOL_resolve_tags(s.steps, pids);
            sfsol_resolve_groups(s.groups, pids);
            SFSOL_resolve_tags(s.properties, pids);
            SFSOL_resolve_tags(s.solver_properties, pids);
        });
    RegisterClass(
        "SolutionStep",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& s = static_cast<const SolutionStep&>(o);
            out.PutString(s.descriptor);
            out.PutRef(s.solution);
            sfsol_put_groups(out, s.groups);
            SFSOL_put_tags(out, s.properties);
            out.PutBool(s.suppressed);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<SolutionStep> s(new SolutionStep);
            s->descriptor = in.GetString();
            s->solution = static_cast<tag_t>(in.GetRef());
            s->groups = sfsol_get_groups(in);
            s->properties = SFSOL_get_tags(in);
            if (in.Remaining() > 0) s->suppressed = in.GetBool();
            return s;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& s = static_cast<SolutionStep&>(o);
            s.solution = pids.TagOf(s.solution);
            sfsol_resolve_groups(s.groups, pids);
            SFSOL_resolve_tags(s.properties, pids);
        });
    RegisterClass(
        "Property",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& p = static_cast<const Property&>(o);
            out.PutBool(p.has_definition);
            out.PutI32(p.definition.type);
            out.PutString(p.definition.name);
            out.PutString(p.definition.neutral);
            out.PutI32(p.kind);
            out.PutI32(p.int_value);
            out.PutF64(p.real_value);
            out.PutString(p.text_value);
            out.PutBool(p.bool_value);
            out.PutI32(static_cast<int32_t>(p.string_values.size()));
            for (const std::string& s : p.string_values) out.PutString(s);
            out.PutRef(p.expression);
            out.PutRef(p.field);
            sfsol_put_reference(out, p);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<Property> p(new Property);
            p->has_definition = in.GetBool();
            p->definition.type = in.GetI32();
            p->definition.name = in.GetString();
            p->definition.neutral = in.GetString();
            const int32_t kind = in.GetI32();
            if (kind < Property::none || kind > Property::reference) throw Refused{1765012};
            p->kind = static_cast<Property::Kind>(kind);
            p->int_value = in.GetI32();
            p->real_value = in.GetF64();
            p->text_value = in.GetString();
            p->bool_value = in.GetBool();
            p->string_values = sfsol_get_strings(in);
            p->expression = static_cast<tag_t>(in.GetRef());
            p->field = static_cast<tag_t>(in.GetRef());
            if (in.Remaining() > 0) {
                p->referenced_in_fem = in.GetBool();
                p->referenced_pid = in.GetRef();
            }
            return p;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& p = static_cast<Property&>(o);
            p.expression = pids.TagOf(p.expression);
            p.field = pids.TagOf(p.field);
            if (!p.referenced_in_fem && p.referenced_pid) {
                p.referenced = pids.TagOf(p.referenced_pid);
                p.referenced_pid = 0;
            }
        });
    // Loads and constraints keep their geometry (objects of the FEM part)
    // by persistent id of that part, resolved when the FEM part is loaded.
    auto write_bc = [](const TRX::OM::Object& o, Writer& out) {
        const auto& b = static_cast<const KzBc&>(o);
        out.PutString(b.descriptor);
        out.PutString(b.neutral);
        if (b.geometry.empty()) {
            out.PutI32(static_cast<int32_t>(b.geometry_pids.size()));
            for (uint64_t pid : b.geometry_pids) out.PutI64(static_cast<int64_t>(pid));
        } else {
            out.PutI32(static_cast<int32_t>(b.geometry.size()));
            for (tag_t t : b.geometry) {
                const TRX::OM::Object* g = TAG_ask_pointer_of_tag(t);
                out.PutI64(g ? static_cast<int64_t>(g->PersistentId()) : 0);
            }
        }
        out.PutI32(static_cast<int32_t>(b.values.size()));
        for (double v : b.values) out.PutF64(v);
        out.PutI32(static_cast<int32_t>(b.node_ids.size()));
        for (int id : b.node_ids) out.PutI32(id);
        SFSOL_put_tags(out, b.properties);
    };
    RegisterClass("KzLoad", write_bc, [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
        std::unique_ptr<TRX::CaeSim::KzLoad> b(new TRX::CaeSim::KzLoad);
        sfsol_read_bc(in, b.get());
        return b;
    }, sfsol_resolve_bc);
    RegisterClass("KzConstraint", write_bc, [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
        std::unique_ptr<TRX::CaeSim::KzConstraint> b(new TRX::CaeSim::KzConstraint);
        sfsol_read_bc(in, b.get());
        return b;
    }, sfsol_resolve_bc);
    return true;
}();

// --- Properties ------------------------------------------------------------

tag_t sfsol_make_property(tag_t part, const SFLANG_prop_def& d) {
    auto* p = OM_create<Property>(part);
    p->definition = {d.type, d.name, d.neutral};
    p->kind = TRX::CaeFem::SFOM_PROP_kind_of_type(d.type);
    if (d.has_value) {
        switch (p->kind) {
            case Property::integer: p->int_value = std::atoi(d.value.c_str()); break;
            case Property::real: p->real_value = std::strtod(d.value.c_str(), nullptr); break;
            case Property::text: p->text_value = d.value; break;
            case Property::logical: p->bool_value = d.value == "1"; break;
            case Property::strings: {
                size_t from = 0;
                while (!d.value.empty() && from <= d.value.size()) {
                    const size_t at = d.value.find(';', from);
                    p->string_values.push_back(d.value.substr(from, at == std::string::npos ? std::string::npos : at - from));
                    if (at == std::string::npos) break;
                    from = at + 1;
                }
                break;
            }
            case Property::none: case Property::reference: break;
        }
    }
    return p->Tag();
}

std::vector<tag_t> sfsol_make_properties(tag_t part, const std::vector<SFLANG_prop_def>& defs) {
    std::vector<tag_t> out;
    for (const SFLANG_prop_def& d : defs) out.push_back(sfsol_make_property(part, d));
    return out;
}

// Reals that follow an expression take its value at each update (the
// work part's).
void sfsol_follow_expressions() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || !PART_is_simulation_part(part)) return;
    for (tag_t t : OM_ask_part_objects_of_class(part, Property::ThisClassId())) {
        Property* p = sfsol_of<Property>(t);
        if (!p || !p->expression || !TAG_ask_pointer_of_tag(p->expression)) continue;
        const double v = EXP::ask_value(p->expression);
        if (v != p->real_value) {
            OM_note_modify(p);
            p->real_value = v;
        }
    }
}
const bool sfsol_stage = [] {
    UPDATE_register_stage("cae properties", UPDATE_stage_model + 50, sfsol_follow_expressions);
    return true;
}();

// --- Names -----------------------------------------------------------------

// The characters of solution and step names.
bool sfsol_name_char_ok(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-';
}
bool sfsol_name_chars_ok(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), sfsol_name_char_ok);
}

bool sfsol_same_but_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// --- Automation interfaces ------------------------------------------------

int sfsol_set_undo_mark(int visibility, const char* label, int* mark) {
    int error = 0;
    const int m = UNDO_QV_set_mark(visibility ? 1 : 0, label, &error);
    if (mark) *mark = m;
    return error;
}

Simulation* sfsol_simulation_of_tag(tag_t simulation) {
    Simulation* s = sfsol_of<Simulation>(simulation);
    if (!s) TRX::OM::ThrowBadObjectError(simulation, "TRX::CaeSim::Simulation");
    return s;
}

int sfsol_set_active_solution(tag_t simulation, tag_t solution) {
    Simulation* s = sfsol_simulation_of_tag(simulation);
    if (solution && !sfsol_of<Solution>(solution)) return SF_ERR_null_tag;
    OM_note_modify(s);
    s->active_solution = solution;
    s->active_step = 0;
    return 0;
}

int sfsol_create_solution(tag_t simulation, const char* solver, const char* analysis, const char* descriptor,
                          const TRX::UString& name, tag_t* solution) {
    Simulation* s = sfsol_simulation_of_tag(simulation);
    // The language of the solver and analysis.
    tag_t lang = 0;
    for (const SFLANG_language* l : SFLANG_languages())
        if (l->solver == solver && l->analysis == analysis) {
            lang = SFOM_LANG_locate_anl_lang(l->name, s->OwningPart());
            break;
        }
    const auto* language = sfsol_of<TRX::CaeFem::Language>(lang);
    if (!language) return 1765069;
    const tag_t desc = SFOM_LANG_find_descriptor(language->def->name, SFLANG_solution, descriptor, s->OwningPart());
    const auto* d = sfsol_of<TRX::CaeFem::Lang::SolutionDesc>(desc);
    if (!d || !d->def()) return SF_ERR_invalid_input;
    const std::string text = name.ToUtf8();
    const int rc = SFOM_SOL_validate_new_name(s, 0, text);
    if (rc == 2) return 1765133;
    if (rc == 3) return 1765134;
    if (rc == 4) return 1765135;
    if (rc == 6) return 1765136;
    auto* made = OM_create<Solution>(s->OwningPart());
    made->SetName(text);
    made->language = language->def->name;
    made->descriptor = d->name;
    made->properties = sfsol_make_properties(s->OwningPart(), d->def()->properties);
    made->solver_properties = sfsol_make_properties(s->OwningPart(), d->def()->solver_properties);
    OM_note_modify(s);
    s->solutions.push_back(made->Tag());
    *solution = made->Tag();
    return 0;
}

void sfsol_delete_step_objects(SolutionStep* st) {
    for (tag_t p : st->properties)
        if (TAG_ask_pointer_of_tag(p)) OM_delete_object(p);
    OM_delete_object(st->Tag());
}

int sfsol_delete_solution(tag_t simulation, tag_t solution) {
    Simulation* s = sfsol_simulation_of_tag(simulation);
    Solution* sol = sfsol_of<Solution>(solution);
    if (!sol) return SF_ERR_null_tag;
    OM_note_modify(s);
    s->solutions.erase(std::remove(s->solutions.begin(), s->solutions.end(), solution), s->solutions.end());
    if (s->active_solution == solution) s->active_solution = s->active_step = 0;
    for (tag_t t : sol->steps)
        if (SolutionStep* st = sfsol_of<SolutionStep>(t)) sfsol_delete_step_objects(st);
    for (const std::vector<tag_t>* list : {&sol->properties, &sol->solver_properties})
        for (tag_t p : *list)
            if (TAG_ask_pointer_of_tag(p)) OM_delete_object(p);
    OM_delete_object(solution);
    return 0;
}

int sfsol_make_active(tag_t solution, tag_t step) {
    ++sfsol_make_active_calls;
    Solution* sol = sfsol_of<Solution>(solution);
    if (!sol) return SF_ERR_null_tag;
    Simulation* s = SFOM_locate_simulation(solution);
    if (!s) return SF_ERR_invalid_part;
    if (step && std::find(sol->steps.begin(), sol->steps.end(), step) == sol->steps.end()) return SF_ERR_invalid_input;
    OM_note_modify(s);
    s->active_solution = solution;
    s->active_step = step;
    return 0;
}

const SF_session_interface_s sfsol_session_interface{sfsol_set_undo_mark};
const SF_sim_simulation_interface_s sfsol_simulation_interface{sfsol_set_active_solution, sfsol_create_solution,
                                                               sfsol_delete_solution};
const SF_sim_solution_interface_s sfsol_solution_interface{sfsol_make_active};
const bool sfsol_interfaces = [] {
    JAM_register_unjournalled_interface("Session", &sfsol_session_interface);
    JAM_register_unjournalled_interface("CAE.SimSimulation", &sfsol_simulation_interface);
    JAM_register_unjournalled_interface("CAE.SimSolution", &sfsol_solution_interface);
    return true;
}();

std::vector<Group>* sfsol_groups(tag_t owner) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
    if (Solution* s = OM_cast<Solution>(o)) return &s->groups;
    if (SolutionStep* s = OM_cast<SolutionStep>(o)) return &s->groups;
    return nullptr;
}

}  // namespace

// --- Stored lists of tags ----------------------------------------------------

void SFSOL_put_tags(PART_STORE::Writer& out, const std::vector<tag_t>& tags) {
    out.PutI32(static_cast<int32_t>(tags.size()));
    for (tag_t t : tags) out.PutRef(t);
}
std::vector<tag_t> SFSOL_get_tags(PART_STORE::Reader& in) {
    const std::vector<uint64_t> pids = sfsol_get_refs(in);
    return std::vector<tag_t>(pids.begin(), pids.end());
}
void SFSOL_resolve_tags(std::vector<tag_t>& tags, const PART_STORE::PidMap& pids) {
    std::vector<tag_t> out;
    for (tag_t t : tags)
        if (tag_t r = pids.TagOf(t)) out.push_back(r);
    tags.swap(out);
}

// --- Objects ----------------------------------------------------------------

namespace TRX {
namespace CaeFem {
Property::Kind SFOM_PROP_kind_of_type(int type) {
    switch (type) {
        case 1: case 4: return Property::integer;
        case 2: return Property::real;
        case 3: case 14: case 15: return Property::text;
        case 12: return Property::logical;
        case 13: return Property::strings;
        case 16: return Property::reference;
        default: return Property::none;
    }
}
}  // namespace CaeFem

namespace CaeSim {
tag_t Solution::ask_descriptor() const {
    return SFOM_LANG_find_descriptor(language, SFLANG_solution, descriptor, OwningPart());
}
tag_t Solution::ask_language() const { return SFOM_LANG_locate_anl_lang(language, OwningPart()); }
tag_t Solution::ask_nth_step(int index) const {
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(index)] : 0;
}
tag_t Solution::ask_step(const char* name) const {
    if (!name) return 0;
    for (tag_t t : steps)
        if (const SolutionStep* s = sfsol_of<SolutionStep>(t))
            if (s->Name() == name) return t;
    return 0;
}
tag_t Simulation::ask_nth_solution(int index) const {
    return index >= 0 && index < static_cast<int>(solutions.size()) ? solutions[static_cast<size_t>(index)] : 0;
}
tag_t Simulation::ask_solution(const char* name) const {
    if (!name) return 0;
    for (tag_t t : solutions)
        if (const Solution* s = sfsol_of<Solution>(t))
            if (s->Name() == name) return t;
    return 0;
}
}  // namespace CaeSim
}  // namespace TRX

Simulation* SFOM_simulation_of_part(tag_t part) {
    // The answer for a part stands while nothing stored changes (the
    // store's change count, which undo, a close and a reset all move): the
    // simulation services ask it on every call.
    static struct {
        tag_t part = 0;
        uint64_t changes = 0;
        Simulation* simulation = nullptr;
    } known;
    if (part && part == known.part && OM_ask_change_count() == known.changes) return known.simulation;
    if (!part || !PART_is_simulation_part(part)) return nullptr;
    // A part holds one simulation: the one found last is taken again while
    // it still resolves to a simulation of that part (undo, a close or a
    // reset take it away), without a walk of the part's objects.
    static tag_t last = 0;
    Simulation* found = last ? sfsol_of<Simulation>(last) : nullptr;
    if (found && found->OwningPart() != part) found = nullptr;
    if (!found)
        for (tag_t t : OM_ask_part_objects_of_class(part, Simulation::ThisClassId()))
            if ((found = sfsol_of<Simulation>(t))) break;
    if (!found) found = OM_create<Simulation>(part);
    last = found ? found->Tag() : 0;
    known = {part, OM_ask_change_count(), found};
    return found;
}

Simulation* SFOM_locate_simulation(tag_t solution) {
    if (!solution) return SFOM_simulation_of_part(CONTEXT_ask_work_part());
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(solution);
    return o ? SFOM_simulation_of_part(o->OwningPart()) : nullptr;
}

tag_t SFOM_SOL_ask_active_solution() {
    const tag_t work = CONTEXT_ask_work_part();
    if (!PART_is_simulation_part(work)) return 0;
    const Simulation* s = SFOM_simulation_of_part(work);
    return s && sfsol_of<Solution>(s->active_solution) ? s->active_solution : 0;
}

tag_t SFOM_SOL_ask_active_step() {
    const tag_t work = CONTEXT_ask_work_part();
    if (!PART_is_simulation_part(work)) return 0;
    const Simulation* s = SFOM_simulation_of_part(work);
    return s && sfsol_of<SolutionStep>(s->active_step) ? s->active_step : 0;
}

int SFOM_SOL_validate_new_name(Simulation* sim, tag_t solution, const std::string& name) {
    if (name.size() > SFSIM_max_name) return 6;
    if (!sfsol_name_chars_ok(name)) return 3;
    if (!sim) return 0;
    for (tag_t t : sim->solutions) {
        if (t == solution) continue;
        const Solution* other = sfsol_of<Solution>(t);
        if (!other) continue;
        if (other->Name() == name) return 2;
        if (sfsol_same_but_case(other->Name(), name)) return 4;
    }
    return 0;
}

int SFOM_SOL_validate_name(tag_t solution, tag_t, const char* name, unsigned char* reserved) {
    if (reserved) *reserved = 0;
    if (!name) return 3;
    return SFOM_SOL_validate_new_name(SFOM_locate_simulation(solution), solution, name);
}

int NAME_validate_name(const TEXT_s* name, int* length, int* bad_position) {
    const char* text = name ? TEXT_ask_utf8(name) : "";
    const std::string s = text ? text : "";
    if (length) *length = static_cast<int>(s.size());
    if (bad_position) *bad_position = -1;
    if (s.size() > SFSIM_max_name) return NAME_ERR_too_long;
    if (s.empty()) {
        if (bad_position) *bad_position = 0;
        return NAME_ERR_invalid_character;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (!sfsol_name_char_ok(s[i])) {
            if (bad_position) *bad_position = static_cast<int>(i);
            return NAME_ERR_invalid_character;
        }
    }
    return 0;
}

int SFOM_SOL_check_step_name(tag_t solution, const char* name) {
    const Solution* s = sfsol_of<Solution>(solution);
    if (!s) TRX::OM::ThrowBadObjectError(solution, "TRX::CaeSim::Solution");
    return name && s->ask_step(name) ? 4 : 0;
}

int SFOM_SOL_create_step(tag_t step_descriptor, const char* name, tag_t solution, tag_t* step) {
    const auto* d = sfsol_of<TRX::CaeFem::Lang::StepDesc>(step_descriptor);
    Solution* sol = sfsol_of<Solution>(solution);
    if (!d || !d->def()) return SF_ERR_null_tag;
    if (!sol) return SF_ERR_null_tag;
    TEXT_s* text = TEXT_init_string(name ? name : "");
    const int rc = NAME_validate_name(text, nullptr, nullptr);
    TEXT_free(text);
    if (rc == NAME_ERR_too_long) return 1765136;
    if (rc) return 1765134;
    if (SFOM_SOL_check_step_name(solution, name)) return 1765133;
    // The descriptor must be one of the solution's own descriptor.
    const auto* sd = sfsol_of<TRX::CaeFem::Lang::SolutionDesc>(d->solution);
    if (!sd || sd->name != sol->descriptor || !sd->Owner() || sd->Owner()->def->name != sol->language)
        return SF_ERR_invalid_input;
    auto* made = OM_create<SolutionStep>(sol->OwningPart());
    made->SetName(name);
    made->descriptor = d->name;
    made->solution = solution;
    made->properties = sfsol_make_properties(sol->OwningPart(), d->def()->properties);
    OM_note_modify(sol);
    sol->steps.push_back(made->Tag());
    *step = made->Tag();
    return 0;
}

void SFOM_SOL_delete_step(tag_t step) {
    SolutionStep* st = sfsol_of<SolutionStep>(step);
    if (!st) TRX::OM::ThrowBadObjectError(step, "TRX::CaeSim::SolutionStep");
    if (Solution* sol = sfsol_of<Solution>(st->solution)) {
        OM_note_modify(sol);
        sol->steps.erase(std::remove(sol->steps.begin(), sol->steps.end(), step), sol->steps.end());
    }
    if (Simulation* s = SFOM_locate_simulation(step))
        if (s->active_step == step) {
            OM_note_modify(s);
            s->active_step = 0;
        }
    sfsol_delete_step_objects(st);
}

void SFOM_SOL_rename_solution(tag_t solution, const char* name, bool) {
    Solution* s = sfsol_of<Solution>(solution);
    if (!s) TRX::OM::ThrowBadObjectError(solution, "TRX::CaeSim::Solution");
    OM_note_modify(s);
    s->SetName(name);
}

void SFOM_SOL_rename_step(tag_t step, const char* name) {
    SolutionStep* s = sfsol_of<SolutionStep>(step);
    if (!s) TRX::OM::ThrowBadObjectError(step, "TRX::CaeSim::SolutionStep");
    OM_note_modify(s);
    s->SetName(name);
}

std::vector<Group>* SFOM_SOL_groups_of(tag_t owner) { return sfsol_groups(owner); }

int SFOM_SOL_add_to(tag_t owner, tag_t object) {
    std::vector<Group>* groups = sfsol_groups(owner);
    const KzBc* bc = sfsol_of<KzBc>(object);
    if (!groups || !bc) return SF_ERR_null_tag;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(owner);
    if (bc->OwningPart() != o->OwningPart()) return SF_ERR_invalid_part;
    const int kind = OM_cast<TRX::CaeSim::KzLoad>(const_cast<KzBc*>(bc)) ? 1 : 2;
    OM_note_modify(TAG_ask_pointer_of_tag(owner));
    for (Group& g : *groups)
        if (g.kind == kind) {
            if (std::find(g.members.begin(), g.members.end(), object) == g.members.end()) g.members.push_back(object);
            return 0;
        }
    groups->push_back(Group{kind, {object}});
    return 0;
}

void SFOM_SOL_remove_from(tag_t owner, tag_t object) {
    std::vector<Group>* groups = sfsol_groups(owner);
    if (!groups) return;
    OM_note_modify(TAG_ask_pointer_of_tag(owner));
    for (Group& g : *groups) g.members.erase(std::remove(g.members.begin(), g.members.end(), object), g.members.end());
}

const std::vector<tag_t>* SFOM_SOL_properties_of(tag_t owner, int which) {
    if (const Solution* s = sfsol_of<Solution>(owner)) {
        if (which == 0) return &s->properties;
        if (which == 1) return &s->solver_properties;
        return nullptr;
    }
    if (const SolutionStep* s = sfsol_of<SolutionStep>(owner)) return which == 2 ? &s->properties : nullptr;
    return nullptr;
}

void SFOM_PROP_set_expression(tag_t property, tag_t expression) {
    Property* p = sfsol_of<Property>(property);
    if (!p) TRX::OM::ThrowBadObjectError(property, "TRX::CaeFem::Property");
    OM_note_modify(p);
    p->expression = expression;
    if (expression) p->real_value = EXP::ask_value(expression);
}

void SFOM_PROP_set_field(tag_t property, tag_t field) {
    Property* p = sfsol_of<Property>(property);
    if (!p) TRX::OM::ThrowBadObjectError(property, "TRX::CaeFem::Property");
    OM_note_modify(p);
    p->field = field;
}

void SFOM_PROP_note_written(tag_t) {
    HOST__check_fault("SFOM_PROP_note_written");
    if (!UPDATE_is_in_update()) UPDATE_do_update();
}

// --- Test controls -----------------------------------------------------------

tag_t SFSIM_TEST_create_bc(tag_t sim_part, bool load, const std::string& descriptor, const std::vector<tag_t>& geometry,
                           const std::vector<double>& values) {
    tag_t made = 0;
    if (const auto* l = sfsol_of<TRX::CaeFem::Language>(SFOM_LANG_ask_current_language(sim_part))) {
        const tag_t d = SFOM_LANG_find_descriptor(l->def->name, load ? SFLANG_load : SFLANG_constraint, descriptor,
                                                  sim_part);
        if (const auto* desc = sfsol_of<TRX::CaeFem::Lang::Descriptor>(d)) {
            char* name = SFOM_BC_get_new_family_name(nullptr, desc->neutral.empty() ? desc->name.c_str()
                                                                                    : desc->neutral.c_str());
            made = load ? TRX::CaeSim::KzLoadFactory::object(d, sim_part, name)
                        : TRX::CaeSim::KzConstraintFactory::object(d, sim_part, name);
            SM_free(name);
        }
    }
    if (!made) {
        // A descriptor the language lacks: the object alone.
        KzBc* b = load ? static_cast<KzBc*>(OM_create<TRX::CaeSim::KzLoad>(sim_part))
                       : static_cast<KzBc*>(OM_create<TRX::CaeSim::KzConstraint>(sim_part));
        b->descriptor = descriptor;
        made = b->Tag();
    }
    KzBc* b = sfsol_of<KzBc>(made);
    b->geometry = geometry;
    b->values = values;
    return made;
}

std::vector<tag_t> SFOM_BC_ask_geometry(tag_t bc) {
    KzBc* b = sfsol_of<KzBc>(bc);
    if (!b) return {};
    if (b->geometry.empty() && !b->geometry_pids.empty()) {
        // Read back: the geometry is the FEM part's, by persistent id.
        const tag_t fem = PART__ask_cae_link_part(b->OwningPart(), "fem");
        if (!fem) return {};
        std::vector<tag_t> live;
        for (uint64_t pid : b->geometry_pids)
            if (tag_t t = SF__tag_of_pid(fem, pid)) live.push_back(t);
        b->geometry = live;
    }
    return b->geometry;
}

void SFSIM_TEST_add_group(tag_t owner, int kind, const std::vector<tag_t>& members) {
    std::vector<Group>* groups = sfsol_groups(owner);
    if (!groups) return;
    OM_note_modify(TAG_ask_pointer_of_tag(owner));
    groups->push_back(Group{kind, members});
}

tag_t SFSIM_TEST_create_solution(tag_t sim_part, const char* language, const char* descriptor, const char* name) {
    Simulation* sim = SFOM_simulation_of_part(sim_part);
    const SFLANG_language* l = SFLANG_find(language ? language : "");
    tag_t made = 0;
    if (!sim || !l || !descriptor || !name) return 0;
    if (sfsol_create_solution(sim->Tag(), l->solver.c_str(), l->analysis.c_str(), descriptor,
                              TRX::UString::FromUtf8(name), &made) != 0)
        return 0;
    sfsol_set_active_solution(sim->Tag(), made);
    return made;
}

int SFSIM_TEST_make_active_calls() { return sfsol_make_active_calls; }
