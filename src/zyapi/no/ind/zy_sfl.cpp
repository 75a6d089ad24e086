// The solver library: element types of a language, the allowable step
// descriptors of a solution descriptor, which loads and constraints
// solutions and steps accept, and the solvers of the simulation with their
// languages.
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part_kind.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"

namespace {

using TRX::CaeFem::Lang::LbcDesc;
using TRX::CaeFem::Lang::SolutionDesc;
using TRX::CaeFem::Lang::SolverDesc;
using TRX::CaeFem::Lang::StepDesc;

// A descriptor's name as a new string of the host allocator.
char* sfl_copy(const std::string& text) {
    char* copy = static_cast<char*>(SM_alloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The solution descriptor (its object; a null tag raises the host's
// null-tag failure).
const SolutionDesc& sfl_solution(tag_t tag) {
    return zy::sf::required(ZY_SF__ask_object_of_tag<SolutionDesc>, tag, "TRX::CaeFem::Lang::SolutionDesc");
}

// The first allowable step descriptor of a solution descriptor whose name
// (`neutral`: neutral name) is `name`, byte for byte.
int sfl_step_by_name(tag_t solution_descriptor, const char* name, tag_t* step_descriptor, bool neutral) {
    if (step_descriptor) *step_descriptor = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(step_descriptor != nullptr, 3);
    ZY_TRY {
        for (tag_t t : sfl_solution(solution_descriptor).steps) {
            const StepDesc* s = ZY_SF__ask_object_of_tag<StepDesc>(t);
            if (s && (neutral ? s->neutral : s->name) == name) {
                *step_descriptor = t;
                return 0;
            }
        }
        return SFLANG_ERR_name_not_found;
    }
    ZY_CATCH;
}

// Whether the solution or step descriptor (`Owner`) accepts the load or
// constraint descriptor.
template <class Owner>
int sfl_valid(tag_t owner, tag_t lbc_descriptor, unsigned char* valid) {
    ZY_CHECK_ARG(valid != nullptr, 3);
    ZY_TRY {
        const Owner& o = zy::sf::required(ZY_SF__ask_object_of_tag<Owner>, owner, typeid(Owner).name());
        const LbcDesc& lbc =
            zy::sf::required(ZY_SF__ask_object_of_tag<LbcDesc>, lbc_descriptor, "TRX::CaeFem::Lang::LbcDesc");
        *valid = o.Accepts(lbc) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

const SolverDesc& sfl_solver(tag_t tag) {
    return zy::sf::required(ZY_SF__ask_object_of_tag<SolverDesc>, tag, "TRX::CaeFem::Lang::SolverDesc");
}

}  // namespace

ZY_API(cpe) int ZY_SFL_locate_elm_type(const char* element_type, zy_tag_t language,
                                       zy_tag_t* element_descriptor) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_locate_elm_type");
    if (element_descriptor) *element_descriptor = NULL_TAG;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_CHECK_ARG(element_type != nullptr, 1);
    ZY_CHECK_ARG(element_descriptor != nullptr, 3);
    ZY_TRY {
        *element_descriptor = SFOM_LANG_ask_elm_desc(language, element_type);
        return *element_descriptor == NULL_TAG ? SFLANG_ERR_no_element_type : 0;
    }
    ZY_CATCH;
}

// --- Solution and step descriptors --------------------------------------------

ZY_API(cp) int ZY_SFL_solution_descriptor_ask_name_kz(zy_tag_t solution_descriptor, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_solution_descriptor_ask_name_kz");
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        *name = sfl_copy(sfl_solution(solution_descriptor).name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_solution_ask_num_allowable_step_descriptors_kz(zy_tag_t solution_descriptor,
                                                                     int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_solution_ask_num_allowable_step_descriptors_kz");
    if (count) *count = 0;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = static_cast<int>(sfl_solution(solution_descriptor).steps.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz(zy_tag_t solution_descriptor, int index,
                                                                    zy_tag_t* step_descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_solution_ask_nth_allowable_step_descriptor_kz");
    if (step_descriptor) *step_descriptor = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(step_descriptor != nullptr, 3);
    ZY_TRY {
        const std::vector<tag_t>& steps = sfl_solution(solution_descriptor).steps;
        if (index >= 0 && index < static_cast<int>(steps.size())) *step_descriptor = steps[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_solution_ask_step_descriptor_kz(zy_tag_t solution_descriptor, const char* name,
                                                      zy_tag_t* step_descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_solution_ask_step_descriptor_kz");
    return sfl_step_by_name(solution_descriptor, name, step_descriptor, false);
}

ZY_API(cp) int ZY_SFL_solution_ask_step_desc_by_neutral_name_kz(zy_tag_t solution_descriptor, const char* neutral_name,
                                                                zy_tag_t* step_descriptor) ZY_NO_WRAPPER
    ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_solution_ask_step_desc_by_neutral_name_kz");
    return sfl_step_by_name(solution_descriptor, neutral_name, step_descriptor, true);
}

ZY_API(cp) int ZY_SFL_solution_ask_lbc_desc_valid_kz(zy_tag_t solution_descriptor, zy_tag_t lbc_descriptor,
                                                     unsigned char* valid) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_solution_ask_lbc_desc_valid_kz");
    if (valid) *valid = 0;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    return sfl_valid<SolutionDesc>(solution_descriptor, lbc_descriptor, valid);
}

ZY_API(cp) int ZY_SFL_step_descriptor_ask_name_kz(zy_tag_t step_descriptor, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_step_descriptor_ask_name_kz");
    if (name) *name = nullptr;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        *name = sfl_copy(
            zy::sf::required(ZY_SF__ask_object_of_tag<StepDesc>, step_descriptor, "TRX::CaeFem::Lang::StepDesc").name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_step_ask_lbc_desc_valid_kz(zy_tag_t step_descriptor, zy_tag_t lbc_descriptor,
                                                 unsigned char* valid) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_step_ask_lbc_desc_valid_kz");
    if (valid) *valid = 0;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    return sfl_valid<StepDesc>(step_descriptor, lbc_descriptor, valid);
}

// --- Solvers and their languages ----------------------------------------------

ZY_API(cp) int ZY_SFL_ask_num_solvers_kz(int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_solvers_kz");
    if (count) *count = 0;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_TRY {
        *count = static_cast<int>(SFOM_ask_solvers(CONTEXT_ask_work_part()).size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_ask_nth_solver_kz(int index, zy_tag_t* solver) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_solver_kz");
    if (solver) *solver = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(solver != nullptr, 2);
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        const std::vector<std::string> list = SFOM_ask_solvers(work);
        if (index >= 0 && index < static_cast<int>(list.size()))
            *solver = SFOM_locate_solver(work, list[static_cast<size_t>(index)]);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_ask_solver_kz(const char* solver_name, zy_tag_t* solver) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_solver_kz");
    if (solver) *solver = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(solver_name != nullptr, 1);
    ZY_CHECK_ARG(solver != nullptr, 2);
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        tag_t found = SFOM_locate_solver(work, solver_name);
        // The previous level looks once and loads nothing.
        if (found == NULL_TAG && !zy::at_level(zy::Level::Previous)) {
            SFOM_LANG_load_solver(work, solver_name);
            found = SFOM_locate_solver(work, solver_name);
            if (found == NULL_TAG)
                ERROR_raise(__FILE__, __LINE__, SFLANG_ERR_no_solver_module, "There is no known module for solver %s",
                            solver_name);
        }
        *solver = found;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_ask_num_languages_kz(zy_tag_t solver, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_languages_kz");
    if (count) *count = 0;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = static_cast<int>(sfl_solver(solver).Languages().size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_ask_nth_language_kz(zy_tag_t solver, int index, zy_tag_t* language) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_language_kz");
    if (language) *language = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(language != nullptr, 3);
    ZY_TRY {
        const std::vector<tag_t> list = sfl_solver(solver).Languages();
        if (index >= 0 && index < static_cast<int>(list.size())) *language = list[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_ask_language_kz(zy_tag_t solver, const char* language_name,
                                      zy_tag_t* language) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_language_kz");
    if (language) *language = NULL_TAG;
    if (int rc = zy::sf::simulation_part_check()) return rc;
    ZY_CHECK_ARG(language_name != nullptr, 2);
    ZY_CHECK_ARG(language != nullptr, 3);
    ZY_TRY {
        for (tag_t t : sfl_solver(solver).Languages()) {
            const auto* l = OM_cast<TRX::CaeFem::Language>(TAG_ask_pointer_of_tag(t));
            if (l && l->def->name == language_name) {
                *language = t;
                break;
            }
        }
        return 0;
    }
    ZY_CATCH;
}
