// The earliest level's lbc cases, languages and ABAQUS step over the
// simulation (lbc_case.h).
#include "host/sfsol/lbc_case.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"

namespace {

using TRX::CaeSim::Group;
using TRX::CaeSim::KzBc;
using TRX::CaeSim::Simulation;
using TRX::CaeSim::Solution;
using TRX::CaeSim::SolutionStep;

constexpr size_t lcase_language_max = 128;

template <class T>
T* lcase_of(tag_t tag) {
    return OM_cast<T>(TAG_ask_pointer_of_tag(tag));
}

// The groups of a case; a tag that is no solution or step raises.
std::vector<Group>& lcase_groups(tag_t lbc_case) {
    if (std::vector<Group>* g = SFOM_SOL_groups_of(lbc_case)) return *g;
    if (!TAG_ask_pointer_of_tag(lbc_case)) TRX::OM::ThrowDeletedTagError(lbc_case, "TRX::CaeSim::SolutionStep");
    TRX::OM::ThrowBadObjectError(lbc_case, "TRX::CaeSim::SolutionStep");
}

bool lcase_holds_kind(tag_t owner, int kind) {
    for (const Group& g : lcase_groups(owner))
        if (g.kind == kind && !g.members.empty()) return true;
    return false;
}

bool lcase_holds(tag_t owner, tag_t object) {
    for (const Group& g : lcase_groups(owner))
        if (std::find(g.members.begin(), g.members.end(), object) != g.members.end()) return true;
    return false;
}

void lcase_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** out) {
    *count = static_cast<int>(tags.size());
    *out = nullptr;
    if (tags.empty()) return;
    *out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::copy(tags.begin(), tags.end(), *out);
}

// Solutions each followed by its steps, those holding `kind` (0: all).
void lcase_walk(int kind, int* count, tag_t** out) {
    std::vector<tag_t> found;
    if (const Simulation* sim = SFOM_LBC_simulation())
        for (tag_t solution : sim->solutions) {
            const Solution* s = lcase_of<Solution>(solution);
            if (!s) continue;
            if (kind == 0 || lcase_holds_kind(solution, kind)) found.push_back(solution);
            for (tag_t step : s->steps)
                if (lcase_of<SolutionStep>(step) && (kind == 0 || lcase_holds_kind(step, kind))) found.push_back(step);
        }
    lcase_hand_out(found, count, out);
}

// The first step descriptor of the active solution that takes `kind`.
tag_t lcase_step_descriptor(tag_t active, int kind) {
    const Solution* solution = lcase_of<Solution>(active);
    if (!solution) return 0;
    const auto* descriptor = lcase_of<TRX::CaeFem::Lang::SolutionDesc>(solution->ask_descriptor());
    if (!descriptor) return 0;
    for (tag_t d : descriptor->steps) {
        const auto* step = lcase_of<TRX::CaeFem::Lang::StepDesc>(d);
        if (!step || !step->def()) continue;
        const std::vector<int>& entries = step->def()->entries;
        if (std::find(entries.begin(), entries.end(), kind) != entries.end()) return d;
    }
    return 0;
}

void lcase_set_int_property(tag_t step, const char* name, int value) {
    const std::vector<tag_t>* props = SFOM_SOL_properties_of(step, 2);
    if (!props) return;
    for (tag_t t : *props)
        if (auto* p = lcase_of<TRX::CaeFem::Property>(t))
            if (p->definition.name == name && p->kind == TRX::CaeFem::Property::integer) {
                OM_note_modify(p);
                p->int_value = value;
            }
}

}  // namespace

Simulation* SFOM_LBC_simulation() {
    const tag_t work = CONTEXT_ask_work_part();
    if (Simulation* s = SFOM_simulation_of_part(work)) return s;
    if (!work || !PART_is_fem_part(work)) return nullptr;
    for (int i = 0; i < PART_ask_num_parts(); ++i) {
        const tag_t p = PART_ask_nth_part(i);
        if (PART_is_simulation_part(p) && PART__ask_cae_link_part(p, "fem") == work) return SFOM_simulation_of_part(p);
    }
    return nullptr;
}

tag_t SFOM_LBC_master_fem() {
    const tag_t work = CONTEXT_ask_work_part();
    if (work && PART_is_fem_part(work)) return work;
    if (work && PART_is_simulation_part(work))
        if (tag_t fem = PART__ask_cae_link_part(work, "fem")) return fem;
    for (int i = 0; i < PART_ask_num_parts(); ++i)
        if (PART_is_fem_part(PART_ask_nth_part(i))) return PART_ask_nth_part(i);
    return 0;
}

void SFOM_locate_all_lbc_groups(int* count, tag_t** cases) { lcase_walk(0, count, cases); }
void SFOM_locate_all_load_groups(int* count, tag_t** groups) { lcase_walk(1, count, groups); }
void SFOM_locate_all_bc_groups(int* count, tag_t** groups) { lcase_walk(2, count, groups); }

void SFOM_lbc_locate_members(tag_t lbc_case, int* count, tag_t** members) {
    std::vector<tag_t> found;
    for (int kind : {1, 2})
        for (const Group& g : lcase_groups(lbc_case))
            if (g.kind == kind) found.insert(found.end(), g.members.begin(), g.members.end());
    lcase_hand_out(found, count, members);
}

void SFOM_ask_lbc_name(tag_t lbc_case, char* name) {
    lcase_groups(lbc_case);
    const std::string& n = TAG_ask_pointer_of_tag(lbc_case)->Name();
    const size_t k = std::min(n.size(), static_cast<size_t>(133));
    std::memcpy(name, n.data(), k);
    name[k] = '\0';
}

void SFOM_set_lbc_group_suppressed(tag_t group, int suppress) {
    lcase_groups(group);
    if (Solution* s = lcase_of<Solution>(group)) {
        OM_note_modify(s);
        s->suppressed = suppress != 0;
    } else if (SolutionStep* st = lcase_of<SolutionStep>(group)) {
        OM_note_modify(st);
        st->suppressed = suppress != 0;
    }
}

void SFOM_cp_lbc_to_case(tag_t lbc_case, int count, const tag_t* members) {
    lcase_groups(lbc_case);
    const tag_t part = TAG_ask_pointer_of_tag(lbc_case)->OwningPart();
    for (int i = 0; i < count; ++i) {
        const KzBc* bc = lcase_of<KzBc>(members[i]);
        if (!bc || bc->OwningPart() != part)
            ERROR_raise("sfsol", __LINE__, 1765052, "tag %u is no load or constraint of the case's simulation",
                        members[i]);
    }
    for (int i = 0; i < count; ++i)
        if (int rc = SFOM_SOL_add_to(lbc_case, members[i]))
            ERROR_raise("sfsol", __LINE__, rc, "member %u not added", members[i]);
}

void SFOM_remove_from_lbc_case(tag_t member, tag_t lbc_case) {
    lcase_groups(lbc_case);
    if (lcase_holds(lbc_case, member)) SFOM_SOL_remove_from(lbc_case, member);
}

bool SFOM_lbc_ask_lbc_case(tag_t object, tag_t* lbc_case) {
    *lbc_case = 0;
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim || !object) return false;
    for (tag_t solution : sim->solutions)
        if (const Solution* s = lcase_of<Solution>(solution))
            for (tag_t step : s->steps)
                if (lcase_of<SolutionStep>(step) && lcase_holds(step, object)) {
                    *lbc_case = step;
                    return true;
                }
    for (tag_t solution : sim->solutions)
        if (lcase_of<Solution>(solution) && lcase_holds(solution, object)) {
            *lbc_case = solution;
            return true;
        }
    return false;
}

void SFOM_locate_named_lbc_case(const char* name, tag_t* lbc_case) {
    *lbc_case = 0;
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim || !name) return;
    if (const Solution* active = lcase_of<Solution>(sim->active_solution)) {
        if ((*lbc_case = active->ask_step(name))) return;
        if (active->Name() == name) {
            *lbc_case = sim->active_solution;
            return;
        }
    }
    for (tag_t solution : sim->solutions)
        if (const Solution* s = lcase_of<Solution>(solution))
            if ((*lbc_case = s->ask_step(name))) return;
    *lbc_case = sim->ask_solution(name);
}

int SFOM_create_lbc_case(int kind, const char* name, tag_t* lbc_case) {
    *lbc_case = 0;
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim || !name) return 0;
    const tag_t descriptor = lcase_step_descriptor(sim->active_solution, kind);
    if (!descriptor) return 0;
    return SFOM_SOL_create_step(descriptor, name, sim->active_solution, lbc_case);
}

// --- Languages -----------------------------------------------------------------

tag_t SFOM_LANG_locate_anl_lang(const char* name) {
    if (!name) return 0;
    return SFOM_LANG_locate_anl_lang(std::string(name), CONTEXT_ask_work_part());
}

void SFOM_LANG_convert_anl_lang_name(char* name) {
    const size_t n = std::strlen(name);
    size_t begin = 0, end = n;
    while (begin < end && name[begin] == ' ') ++begin;
    while (end > begin && name[end - 1] == ' ') --end;
    std::memmove(name, name + begin, end - begin);
    name[end - begin] = '\0';
}

int SFOM_LANG_ask_register(int* count, const char*** names, int** numbers) {
    const std::vector<const SFLANG_language*> all = SFLANG_languages();
    *count = static_cast<int>(all.size());
    *names = nullptr;
    *numbers = nullptr;
    if (all.empty()) return 0;
    *names = static_cast<const char**>(SM_alloc(all.size() * sizeof(const char*)));
    *numbers = static_cast<int*>(SM_alloc(all.size() * sizeof(int)));
    for (size_t i = 0; i < all.size(); ++i) {
        (*names)[i] = all[i]->name.c_str();
        (*numbers)[i] = all[i]->number;
    }
    return 0;
}

int SFOM_LANG_load_languages() {
    SFLANG_languages();
    return 0;
}

void SFOM_LANG_ask_anl_langs(tag_t** languages, int* count) {
    std::vector<tag_t> found;
    for (const SFLANG_language* l : SFLANG_languages())
        if (tag_t t = SFOM_LANG_locate_anl_lang(l->name, CONTEXT_ask_work_part())) found.push_back(t);
    int n = 0;
    tag_t* out = nullptr;
    lcase_hand_out(found, &n, &out);
    *count = n;
    if (languages)
        *languages = out;
    else
        SM_free(out);
}

int SFOM_LANG_set_cur_anl_lang(const char* name) {
    if (!name || std::strlen(name) > lcase_language_max || !SFLANG_find(name)) return 1765069;
    const tag_t fem = SFOM_LBC_master_fem();
    if (!fem) return SF_ERR_not_scenario;
    return SFOM_LANG_set_current(fem, name);
}

// --- ABAQUS step ---------------------------------------------------------------

void SFOM_solver_init_step_data(SFOM_step_data_s* record) {
    std::memset(record, 0, sizeof *record);
    record->increments = 100;
}

int SFOM_solver_check_step_name(const char* name) {
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim || !lcase_of<Solution>(sim->active_solution)) return 1;
    if (!name || !*name || std::strlen(name) > SFSIM_max_name) return 3;
    for (const char* c = name; *c; ++c)
        if (!(std::isalnum(static_cast<unsigned char>(*c)) || *c == ' ' || *c == '_' || *c == '-')) return 3;
    return SFOM_SOL_check_step_name(sim->active_solution, name);
}

tag_t SFOM_solver_create_step(const SFOM_step_data_s* record) {
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim) return 0;
    const tag_t descriptor = lcase_step_descriptor(sim->active_solution, 1);
    tag_t step = 0;
    if (!descriptor || SFOM_SOL_create_step(descriptor, record->name, sim->active_solution, &step) != 0) return 0;
    lcase_set_int_property(step, "Increments", record->increments);
    lcase_set_int_property(step, "Nlgeom", record->nlgeom);
    return step;
}

// --- Combined load cases ---------------------------------------------------------

namespace {

const bool lcase_registered = [] {
    using namespace PART_STORE;
    RegisterClass(
        "CombLoadCase",
        [](const TRX::OM::Object& o, Writer& out) {
            const auto& c = static_cast<const TRX::CaeSim::CombLoadCase&>(o);
            SFSOL_put_tags(out, c.groups);
            out.PutI32(static_cast<int32_t>(c.factors.size()));
            for (double f : c.factors) out.PutF64(f);
        },
        [](Reader& in) -> std::unique_ptr<TRX::OM::Object> {
            std::unique_ptr<TRX::CaeSim::CombLoadCase> c(new TRX::CaeSim::CombLoadCase);
            c->groups = SFSOL_get_tags(in);
            const int32_t n = in.GetI32();
            if (n < 0 || static_cast<size_t>(n) > in.Remaining() / 8 || static_cast<size_t>(n) != c->groups.size())
                throw Refused{1765012};
            for (int32_t i = 0; i < n; ++i) c->factors.push_back(in.GetF64());
            return c;
        },
        [](TRX::OM::Object& o, const PidMap& pids) {
            auto& c = static_cast<TRX::CaeSim::CombLoadCase&>(o);
            std::vector<tag_t> groups;
            std::vector<double> factors;
            for (size_t i = 0; i < c.groups.size(); ++i)
                if (const tag_t t = pids.TagOf(c.groups[i])) {
                    groups.push_back(t);
                    factors.push_back(c.factors[i]);
                }
            c.groups = groups;
            c.factors = factors;
        });
    return true;
}();

}  // namespace

tag_t SFOM_CLC_create(const char* name) {
    const Simulation* sim = SFOM_LBC_simulation();
    if (!sim || !name) return 0;
    auto* c = OM_create<TRX::CaeSim::CombLoadCase>(sim->OwningPart());
    c->SetName(name);
    return c->Tag();
}

void SFOM_CLC_add_pair(tag_t comb, tag_t group, double factor) {
    auto* c = lcase_of<TRX::CaeSim::CombLoadCase>(comb);
    if (!c) TRX::OM::ThrowBadObjectError(comb, "TRX::CaeSim::CombLoadCase");
    const TRX::OM::Object* g = TAG_ask_pointer_of_tag(group);
    if (!SFOM_SOL_groups_of(group) || g->OwningPart() != c->OwningPart())
        ERROR_raise("sfsol", __LINE__, 1765061, "tag %u is no load case of the part", group);
    OM_note_modify(c);
    c->groups.push_back(group);
    c->factors.push_back(factor);
}

std::vector<tag_t> SFOM_CLC_list(tag_t part) {
    if (!part) {
        const Simulation* sim = SFOM_LBC_simulation();
        if (!sim) return {};
        part = sim->OwningPart();
    }
    return OM_ask_part_objects_of_class(part, TRX::CaeSim::CombLoadCase::ThisClassId());
}

void SFOM_CLC_remove(tag_t comb) {
    if (lcase_of<TRX::CaeSim::CombLoadCase>(comb)) OM_delete_object(comb);
}
