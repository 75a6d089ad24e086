// Solutions and steps of the work part's simulation; their loads,
// constraints and properties.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sf/scenario.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/text/ustring.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"
#include "zy_sf_solution.h"
#include "zy_text_internal.h"

namespace {

using TRX::CaeSim::Simulation;
using TRX::CaeSim::Solution;
using TRX::CaeSim::SolutionStep;

// Initialised and a simulation part: 0, 1105000 or 1.
int solution_check() {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    return PART_is_simulation_part(CONTEXT_ask_work_part()) ? 0 : 1;
}

Solution& solution_of(tag_t tag) {
    return zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>, tag, "TRX::CaeSim::Solution");
}
SolutionStep& step_of(tag_t tag) { return zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeSim::SolutionStep>, tag, "TRX::CaeSim::SolutionStep"); }
// Raises unless `owner` is a step (step true) or a solution.
void solution_owner_check(tag_t owner, bool step) {
    if (step)
        step_of(owner);
    else
        solution_of(owner);
}

Simulation& solution_simulation(tag_t solution) {
    Simulation* s = SFOM_locate_simulation(solution);
    if (!s) ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_part, "no simulation");
    return *s;
}

template <class T>
const T& solution_interface(const char* name) {
    const auto* i = static_cast<const T*>(TRX::JAM::ClassInitializer::GetUnjournalledInterface(name));
    if (!i) ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_input, "no interface %s", name);
    return *i;
}

void solution_mark(const char* label) {
    int mark = 0;
    solution_interface<SF_session_interface_s>("Session").set_undo_mark(0, label, &mark);
}

void solution_copy_name(const std::string& name, char out[134]) {
    std::strncpy(out, name.c_str(), 133);
    out[133] = '\0';
}

int solution_range_code(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size ? 0 : SF_ERR_invalid_input;
}

// The members of the groups of `kind` of a solution or step, in order.
std::vector<tag_t> solution_members(tag_t owner, int kind) {
    std::vector<tag_t> out;
    if (const std::vector<TRX::CaeSim::Group>* groups = SFOM_SOL_groups_of(owner))
        for (const TRX::CaeSim::Group& g : *groups)
            if (g.kind == kind) out.insert(out.end(), g.members.begin(), g.members.end());
    return out;
}

int solution_locate(tag_t owner, bool step, int kind, int* count, tag_t** list) {
    if (count) *count = 0;
    if (list) *list = nullptr;
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(list != nullptr, 3);
    ZY_TRY {
        solution_owner_check(owner, step);
        CAEGEOM_hand_out(solution_members(owner, kind), count, list);
        return 0;
    }
    ZY_CATCH;
}

// Add (true) or remove each object to the active solution or step.
int solution_add_remove(tag_t owner, bool add, int count, const zy_tag_t* objects) {
    if (!owner) return 0;
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || objects != nullptr, 2);
    ZY_TRY {
        for (int i = 0; i < count; ++i) {
            zy::sf::required<TRX::CaeSim::KzBc>(objects[i]);
            if (add) {
                if (int rc = SFOM_SOL_add_to(owner, objects[i])) return rc;
            } else {
                SFOM_SOL_remove_from(owner, objects[i]);
            }
        }
        return 0;
    }
    ZY_CATCH;
}

// Where a load or constraint takes part: the solutions (steps false) or
// steps holding it, once per group.
int solution_where(tag_t object, bool steps, int* count, tag_t** list) {
    if (count) *count = 0;
    if (list) *list = nullptr;
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(list != nullptr, 3);
    ZY_TRY {
        const TRX::CaeSim::KzBc& bc = zy::sf::required<TRX::CaeSim::KzBc>(object);
        const bool load = OM_cast<TRX::CaeSim::KzLoad>(&bc) != nullptr;
        const bool constraint = OM_cast<TRX::CaeSim::KzConstraint>(&bc) != nullptr;
        if (!load && !constraint) return 0;
        const Simulation* sim = SFOM_locate_simulation(0);
        if (!sim) return 0;
        std::vector<tag_t> found;
        for (tag_t s : sim->solutions) {
            const Solution* sol = OM_cast<Solution>(TAG_ask_pointer_of_tag(s));
            if (!sol) continue;
            const std::vector<tag_t> owners = steps ? sol->steps : std::vector<tag_t>{s};
            for (tag_t owner : owners)
                for (tag_t m : solution_members(owner, load ? 1 : 2))
                    if (m == object) found.push_back(owner);
        }
        if (found.empty()) return 0;
        // The list's room: 8 entries, doubled until all fit.
        size_t room = 8;
        while (room < found.size()) room *= 2;
        tag_t* out = static_cast<tag_t*>(SM_alloc(room * sizeof(tag_t)));
        std::copy(found.begin(), found.end(), out);
        *count = static_cast<int>(found.size());
        *list = out;
        return 0;
    }
    ZY_CATCH;
}

int solution_property_count(tag_t owner, int which, int* count) {
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        solution_owner_check(owner, which == 2);
        const std::vector<tag_t>* list = SFOM_SOL_properties_of(owner, which);
        if (count) *count = list ? static_cast<int>(list->size()) : 0;
        return 0;
    }
    ZY_CATCH;
}

int solution_property_nth(tag_t owner, int which, int index, tag_t* property) {
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        solution_owner_check(owner, which == 2);
        const std::vector<tag_t>* list = SFOM_SOL_properties_of(owner, which);
        if (int rc = solution_range_code(index, list ? list->size() : 0)) return rc;
        if (property) *property = (*list)[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

// The search by name, built on the public exports.
int solution_property_by_name(tag_t owner, int which, const char* name, tag_t* property) {
    if (int rc = solution_check()) return rc;
    if (property) *property = NULL_TAG;
    int count = 0;
    const int rc = which == 0   ? ZY_SF_solution_ask_property_count_kz(owner, &count)
                   : which == 1 ? ZY_SF_solution_ask_solver_property_count_kz(owner, &count)
                                : ZY_SF_step_ask_property_count_kz(owner, &count);
    if (rc) return rc;
    if (!name || !property) return 0;
    for (int i = 0; i < count && *property == NULL_TAG; ++i) {
        tag_t p = NULL_TAG;
        if (which == 0)
            ZY_SF_solution_ask_property_by_index_kz(owner, i, &p);
        else if (which == 1)
            ZY_SF_solution_ask_solver_property_by_index_kz(owner, i, &p);
        else
            ZY_SF_step_ask_property_by_index_kz(owner, i, &p);
        char* text = nullptr;
        if (ZY_SF_property_ask_name_kz(p, &text) == 0 && text && std::strcmp(text, name) == 0) *property = p;
        ZY_free(text);
    }
    return 0;
}

}  // namespace

// --- Active solution and step ---------------------------------------------

ZY_API(cp) int ZY_SF_ask_active_solution_kz(zy_tag_t* solution) {
    ZY_TRACE("ZY_SF_ask_active_solution_kz");
    if (solution) *solution = NULL_TAG;
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(solution != nullptr, 1);
    ZY_TRY {
        *solution = SFOM_SOL_ask_active_solution();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_active_step_kz(zy_tag_t* step) {
    ZY_TRACE("ZY_SF_ask_active_step_kz");
    if (step) *step = NULL_TAG;
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(step != nullptr, 1);
    ZY_TRY {
        *step = SFOM_SOL_ask_active_step();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_set_active_solution_and_step_kz(zy_tag_t solution, zy_tag_t step) {
    ZY_TRACE("ZY_SF_set_active_solution_and_step_kz");
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        if (solution == NULL_TAG)
            return solution_interface<SF_sim_simulation_interface_s>("CAE.SimSimulation")
                .set_active_solution(solution_simulation(0).Tag(), NULL_TAG);
        solution_of(solution);
        if (step != NULL_TAG) step_of(step);
        return solution_interface<SF_sim_solution_interface_s>("CAE.SimSolution")
            .set_active_solution_and_step(solution, step);
    }
    ZY_CATCH;
}

// --- Solutions ----------------------------------------------------------------

ZY_API(cp) int ZY_SF_ask_num_solutions_kz(int* count) {
    ZY_TRACE("ZY_SF_ask_num_solutions_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_TRY {
        *count = solution_simulation(0).ask_num_solutions();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_nth_solution_kz(int index, zy_tag_t* solution) {
    ZY_TRACE("ZY_SF_ask_nth_solution_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(solution != nullptr, 2);
    ZY_TRY {
        const Simulation& sim = solution_simulation(0);
        if (int rc = solution_range_code(index, sim.solutions.size())) return rc;
        *solution = sim.ask_nth_solution(index);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_locate_named_solution_kz(const char* name, zy_tag_t* solution) {
    ZY_TRACE("ZY_SF_locate_named_solution_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(solution != nullptr, 2);
    ZY_TRY {
        *solution = solution_simulation(0).ask_solution(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_create_solution_kz(zy_tag_t solution_descriptor, zy_tag_t solver_descriptor, const char* name,
                                        zy_tag_t* solution) {
    ZY_TRACE("ZY_SF_create_solution_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 3);
    ZY_CHECK_ARG(solution != nullptr, 4);
    ZY_TRY {
        const auto& desc = zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeFem::Lang::SolutionDesc>, solution_descriptor,
                                            "TRX::CaeFem::Lang::SolutionDesc");
        const bool previous = zy::at_level(zy::Level::Previous);
        // The previous level reads the solver's language as the second
        // descriptor and sets no mark.
        if (previous) zy::sf::required<TRX::CaeFem::Language>(solver_descriptor);
        Simulation& sim = solution_simulation(0);
        if (!previous) solution_mark("Create Solution");
        const TRX::CaeFem::Language* owner = desc.Owner();
        if (!owner) zy::sf::raise_null_tag("TRX::CaeFem::Language");
        TRX::UString storage;
        tag_t made = NULL_TAG;
        const int rc = solution_interface<SF_sim_simulation_interface_s>("CAE.SimSimulation")
                           .create_solution(sim.Tag(), owner->def->solver.c_str(), owner->def->analysis.c_str(),
                                            desc.name.c_str(), ZY_TEXT__to_ustring(storage, name), &made);
        if (made != NULL_TAG) ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>(made);
        if (rc) return rc;
        *solution = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_solution_kz(zy_tag_t solution) {
    ZY_TRACE("ZY_SF_delete_solution_kz");
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        solution_of(solution);
        solution_mark("Delete Solution");
        solution_interface<SF_sim_simulation_interface_s>("CAE.SimSimulation")
            .delete_solution(solution_simulation(solution).Tag(), solution);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_ask_descriptor_kz(zy_tag_t solution, zy_tag_t* descriptor) {
    ZY_TRACE("ZY_SF_solution_ask_descriptor_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(descriptor != nullptr, 2);
    ZY_TRY {
        *descriptor = solution_of(solution).ask_descriptor();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_ask_language_kz(zy_tag_t solution, zy_tag_t* language) {
    ZY_TRACE("ZY_SF_solution_ask_language_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(language != nullptr, 2);
    ZY_TRY {
        *language = solution_of(solution).ask_language();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_ask_num_steps_kz(zy_tag_t solution, int* count) {
    ZY_TRACE("ZY_SF_solution_ask_num_steps_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = solution_of(solution).ask_num_steps();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_ask_nth_step_kz(zy_tag_t solution, int index, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_solution_ask_nth_step_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(step != nullptr, 3);
    ZY_TRY {
        const Solution& s = solution_of(solution);
        if (int rc = solution_range_code(index, s.steps.size())) return rc;
        *step = s.ask_nth_step(index);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_locate_named_step_kz(zy_tag_t solution, const char* name, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_locate_named_step_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(step != nullptr, 3);
    ZY_TRY {
        const Solution& s = solution_of(solution);
        *step = s.ask_step(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_ask_name_kz(zy_tag_t solution, char name[134]) {
    ZY_TRACE("ZY_SF_solution_ask_name_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        solution_copy_name(solution_of(solution).Name(), name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_solution_set_name_kz(zy_tag_t solution, const char* name,
                                          unsigned char save_scenario) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_solution_set_name_kz");
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        Solution& s = solution_of(solution);
        unsigned char unused = 0;
        switch (SFOM_SOL_validate_name(solution, s.ask_language(), name, &unused)) {
            case 0: break;
            case 2: return 1765133;
            case 3: return 1765134;
            case 4: return 1765135;
            case 6: return 1765136;
            default: return 1;
        }
        SFOM_SOL_rename_solution(solution, name, save_scenario != 0);
        if (save_scenario) SFMOD__save_scenario(CONTEXT_ask_work_part());
        return 0;
    }
    ZY_CATCH;
}

// --- Steps --------------------------------------------------------------------

ZY_API(cp) int ZY_SF_create_step_kz(zy_tag_t step_descriptor, const char* name, zy_tag_t solution, zy_tag_t* step) {
    ZY_TRACE("ZY_SF_create_step_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(step != nullptr, 4);
    ZY_TRY {
        zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CaeFem::Lang::StepDesc>, step_descriptor, "TRX::CaeFem::Lang::StepDesc");
        solution_of(solution);
        solution_mark("Create Step");
        tag_t made = NULL_TAG;
        if (int rc = SFOM_SOL_create_step(step_descriptor, name, solution, &made)) return rc;
        *step = made;
        if (made)
            solution_interface<SF_sim_solution_interface_s>("CAE.SimSolution")
                .set_active_solution_and_step(solution, made);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_step_kz(zy_tag_t step) {
    ZY_TRACE("ZY_SF_delete_step_kz");
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        step_of(step);
        solution_mark("Delete Step");
        SFOM_SOL_delete_step(step);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_step_ask_name_kz(zy_tag_t step, char name[134]) {
    ZY_TRACE("ZY_SF_step_ask_name_kz");
    if (int rc = solution_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        solution_copy_name(step_of(step).Name(), name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_step_set_name_kz(zy_tag_t solution, zy_tag_t step, const char* name) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_step_set_name_kz");
    if (int rc = solution_check()) return rc;
    ZY_TRY {
        TEXT_s* text = TEXT_init_string(name ? name : "");
        int length = 0, position = 0;
        const int valid = NAME_validate_name(text, &length, &position);
        TEXT_free(text);
        if (valid == NAME_ERR_invalid_character) return 1765134;
        if (valid == NAME_ERR_too_long) return 1765136;
        if (valid) return 1;
        solution_of(solution);
        step_of(step);
        const int taken = SFOM_SOL_check_step_name(solution, name);
        if (taken == 4) return 1765133;
        if (taken) return 1;
        SFOM_SOL_rename_step(step, name);
        return 0;
    }
    ZY_CATCH;
}

// --- Loads and constraints ------------------------------------------------------

ZY_API(cp) int ZY_SF_add_to_solution_kz(int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_SF_add_to_solution_kz");
    if (int rc = solution_check()) return rc;
    return solution_add_remove(SFOM_SOL_ask_active_solution(), true, count, objects);
}

ZY_API(cp) int ZY_SF_add_to_step_kz(int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_SF_add_to_step_kz");
    if (int rc = solution_check()) return rc;
    return solution_add_remove(SFOM_SOL_ask_active_step(), true, count, objects);
}

ZY_API(cp) int ZY_SF_remove_from_solution_kz(int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_SF_remove_from_solution_kz");
    if (int rc = solution_check()) return rc;
    return solution_add_remove(SFOM_SOL_ask_active_solution(), false, count, objects);
}

ZY_API(cp) int ZY_SF_remove_from_step_kz(int count, zy_tag_t* objects) {
    ZY_TRACE("ZY_SF_remove_from_step_kz");
    if (int rc = solution_check()) return rc;
    return solution_add_remove(SFOM_SOL_ask_active_step(), false, count, objects);
}

ZY_API(cp) int ZY_SF_locate_solution_loads_kz(zy_tag_t solution, int* count, zy_tag_t** loads) {
    ZY_TRACE("ZY_SF_locate_solution_loads_kz");
    return solution_locate(solution, false, 1, count, loads);
}

ZY_API(cp) int ZY_SF_locate_solution_boundary_conditions_kz(zy_tag_t solution, int* count, zy_tag_t** constraints) {
    ZY_TRACE("ZY_SF_locate_solution_boundary_conditions_kz");
    return solution_locate(solution, false, 2, count, constraints);
}

ZY_API(cp) int ZY_SF_locate_step_loads_kz(zy_tag_t step, int* count, zy_tag_t** loads) {
    ZY_TRACE("ZY_SF_locate_step_loads_kz");
    return solution_locate(step, true, 1, count, loads);
}

ZY_API(cp) int ZY_SF_locate_step_boundary_conditions_kz(zy_tag_t step, int* count, zy_tag_t** constraints) {
    ZY_TRACE("ZY_SF_locate_step_boundary_conditions_kz");
    return solution_locate(step, true, 2, count, constraints);
}

ZY_API(cp) int ZY_SF_ask_solution_kz(zy_tag_t object, int* count, zy_tag_t** solutions) {
    ZY_TRACE("ZY_SF_ask_solution_kz");
    return solution_where(object, false, count, solutions);
}

ZY_API(cp) int ZY_SF_ask_step_kz(zy_tag_t object, int* count, zy_tag_t** steps) {
    ZY_TRACE("ZY_SF_ask_step_kz");
    return solution_where(object, true, count, steps);
}

// --- Properties -------------------------------------------------------------------

ZY_API(cp) int ZY_SF_solution_ask_property_count_kz(zy_tag_t solution, int* count) {
    ZY_TRACE("ZY_SF_solution_ask_property_count_kz");
    return solution_property_count(solution, 0, count);
}
ZY_API(cp) int ZY_SF_solution_ask_property_by_index_kz(zy_tag_t solution, int index, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_solution_ask_property_by_index_kz");
    return solution_property_nth(solution, 0, index, property);
}
ZY_API(cp) int ZY_SF_solution_ask_property_kz(zy_tag_t solution, const char* name, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_solution_ask_property_kz");
    return solution_property_by_name(solution, 0, name, property);
}
ZY_API(cp) int ZY_SF_solution_ask_solver_property_count_kz(zy_tag_t solution, int* count) {
    ZY_TRACE("ZY_SF_solution_ask_solver_property_count_kz");
    return solution_property_count(solution, 1, count);
}
ZY_API(cp) int ZY_SF_solution_ask_solver_property_by_index_kz(zy_tag_t solution, int index, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_solution_ask_solver_property_by_index_kz");
    return solution_property_nth(solution, 1, index, property);
}
ZY_API(cp) int ZY_SF_solution_ask_solver_property_kz(zy_tag_t solution, const char* name, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_solution_ask_solver_property_kz");
    return solution_property_by_name(solution, 1, name, property);
}
ZY_API(cp) int ZY_SF_step_ask_property_count_kz(zy_tag_t step, int* count) {
    ZY_TRACE("ZY_SF_step_ask_property_count_kz");
    return solution_property_count(step, 2, count);
}
ZY_API(cp) int ZY_SF_step_ask_property_by_index_kz(zy_tag_t step, int index, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_step_ask_property_by_index_kz");
    return solution_property_nth(step, 2, index, property);
}
ZY_API(cp) int ZY_SF_step_ask_property_kz(zy_tag_t step, const char* name, zy_tag_t* property) {
    ZY_TRACE("ZY_SF_step_ask_property_kz");
    return solution_property_by_name(step, 2, name, property);
}
