// Solver languages: the language of the work part, the default language,
// a language's identity, and its four descriptor families.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_linkage.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"

namespace {

using TRX::CaeFem::Language;
using TRX::CaeFem::Lang::Descriptor;

bool lang_part_ok(tag_t part, bool simulation) {
    return PART_is_fem_part(part) || (simulation && PART_is_simulation_part(part));
}

// The previous level answers descriptors only in FEM and simulation parts.
bool lang_descriptor_part_ok() {
    return !zy::at_level(zy::Level::Previous) || lang_part_ok(CONTEXT_ask_work_part(), true);
}

const std::vector<tag_t>& lang_family(const Language& l, SFLANG_family_e family) {
    switch (family) {
        case SFLANG_element: return l.elements;
        case SFLANG_load: return l.loads;
        case SFLANG_constraint: return l.constraints;
        default: return l.solutions;
    }
}

int lang_count(tag_t language, SFLANG_family_e family, int* count) {
    if (count) *count = 0;
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const Language& l = zy::sf::required<Language>(language);
        if (count) *count = static_cast<int>(lang_family(l, family).size());
        return 0;
    }
    ZY_CATCH;
}

int lang_nth(tag_t language, SFLANG_family_e family, int index, tag_t* descriptor) {
    if (descriptor) *descriptor = NULL_TAG;
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const std::vector<tag_t>& list = lang_family(zy::sf::required<Language>(language), family);
        if (descriptor && index >= 0 && index < static_cast<int>(list.size()))
            *descriptor = list[static_cast<size_t>(index)];
        return 0;
    }
    ZY_CATCH;
}

// A descriptor of a family by its name (`neutral` false) or its neutral
// name.
int lang_by_name(tag_t language, SFLANG_family_e family, const char* name, tag_t* descriptor, bool neutral = false) {
    if (descriptor) *descriptor = NULL_TAG;
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const std::vector<tag_t>& list = lang_family(zy::sf::required<Language>(language), family);
        if (!name || !descriptor) return 0;
        for (tag_t t : list) {
            const auto* d = OM_cast<Descriptor>(TAG_ask_pointer_of_tag(t));
            if (d && (neutral ? d->neutral : d->name) == name) {
                *descriptor = t;
                break;
            }
        }
        return 0;
    }
    ZY_CATCH;
}

// A copy of a name for the caller.
char* lang_copy(const std::string& text) {
    char* copy = static_cast<char*>(SM_alloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

template <class D>
int lang_name(tag_t descriptor, char** name) {
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const D& d = zy::sf::required<D>(descriptor);
        if (!name) return 0;
        *name = lang_copy(d.name);
        return 0;
    }
    ZY_CATCH;
}

// The previous level's lookups by neutral name: the work part's check
// (1 when it fails), then the family's descriptor of that neutral name.
int lang_by_neutral(bool simulation_only, tag_t language, SFLANG_family_e family, const char* name,
                    tag_t* descriptor) {
    if (descriptor) *descriptor = NULL_TAG;
    const tag_t work = CONTEXT_ask_work_part();
    if (simulation_only ? !PART_is_simulation_part(work) : !lang_part_ok(work, true)) return 1;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(descriptor != nullptr, 3);
    return lang_by_name(language, family, name, descriptor, true);
}

// A copy of a descriptor's neutral name (`D`: its class).
template <class D>
int lang_neutral_name(tag_t descriptor, char** name) {
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        *name = lang_copy(zy::sf::required<D>(descriptor).neutral);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cp) int ZY_SFL_ask_cur_language_kz(zy_tag_t* language) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_cur_language_kz");
    if (language) *language = NULL_TAG;
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        if (!lang_part_ok(work, true)) return 1;
        if (language) *language = SFOM_LANG_ask_current_language(work);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SFL_set_default_env_kz(const char* language_name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_set_default_env_kz");
    ZY_TRY {
        const tag_t work = CONTEXT_ask_work_part();
        if (!PART_is_fem_part(work)) return 1;
        if (!language_name) return SF_ERR_invalid_input;
        tag_t language = SFOM_LANG_locate_anl_lang(language_name, work);
        if (!language) {
            // "<solver> - <rest>": the solver may provide the language.
            std::string copy = language_name;
            const size_t hyphen = copy.find('-');
            if (hyphen != std::string::npos) {
                size_t end = hyphen;
                while (end > 1 && copy[end - 1] == ' ') --end;
                const std::string solver = copy.substr(0, end);
                if (!SFOM_LANG_is_solver_loaded(solver) && SFOM_LANG_load_solver(work, solver) != SF_ERR_invalid_input)
                    language = SFOM_LANG_locate_anl_lang(language_name, work);
            }
        }
        if (!language) return 1765069;
        SFOM_MOD_set_default_language(work, language);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_language(zy_tag_t language, char* name, int* number,
                                   ZY_SFEM_LANG_analysis_type_t* analysis_type,
                                   ZY_SFEM_LANG_problem_abstract_t* problem_abstract,
                                   ZY_SFEM_LANG_linearity_t* linearity, ZY_SFEM_LANG_time_depend_t* time_depend,
                                   char** text) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SF_ask_language");
    ZY_TRY {
        if (!lang_part_ok(CONTEXT_ask_work_part(), true)) return 1;
        const Language& l = zy::sf::required<Language>(language);
        const SFLANG_language& d = *l.def;
        if (name) {
            const size_t n = std::min(d.name.size(), static_cast<size_t>(ZY_SFEM_LANG_NAME_SIZE - 1));
            std::memcpy(name, d.name.data(), n);
            name[n] = '\0';
        }
        if (number) *number = d.number;
        if (text) {
            char* copy = static_cast<char*>(SM_alloc(d.description.size() + 1));
            std::memcpy(copy, d.description.c_str(), d.description.size() + 1);
            *text = copy;
        }
        if (analysis_type) *analysis_type = static_cast<ZY_SFEM_LANG_analysis_type_t>(d.analysis_type);
        if (problem_abstract) *problem_abstract = static_cast<ZY_SFEM_LANG_problem_abstract_t>(d.problem);
        if (linearity) *linearity = static_cast<ZY_SFEM_LANG_linearity_t>(d.linearity);
        if (time_depend) *time_depend = static_cast<ZY_SFEM_LANG_time_depend_t>(d.time_depend);
        return 0;
    }
    ZY_CATCH;
}

// The families share their bodies; each export stands on its own line for
// the export-list generator.
ZY_API(cp) int ZY_SFL_ask_num_element_descriptors_kz(zy_tag_t language, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_element_descriptors_kz");
    return lang_count(language, SFLANG_element, count);
}
ZY_API(cp) int ZY_SFL_ask_nth_element_descriptor_kz(zy_tag_t language, int index, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_element_descriptor_kz");
    return lang_nth(language, SFLANG_element, index, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_element_descriptor_kz(zy_tag_t language, const char* name, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_element_descriptor_kz");
    return lang_by_name(language, SFLANG_element, name, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_element_descriptor_name_kz(zy_tag_t descriptor, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_element_descriptor_name_kz");
    return lang_name<TRX::CaeFem::Lang::ElemDesc>(descriptor, name);
}
ZY_API(cp) int ZY_SFL_ask_num_load_descriptors_kz(zy_tag_t language, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_load_descriptors_kz");
    return lang_count(language, SFLANG_load, count);
}
ZY_API(cp) int ZY_SFL_ask_nth_load_descriptor_kz(zy_tag_t language, int index, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_load_descriptor_kz");
    return lang_nth(language, SFLANG_load, index, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_load_descriptor_kz(zy_tag_t language, const char* name, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_load_descriptor_kz");
    return lang_by_name(language, SFLANG_load, name, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_load_descriptor_name_kz(zy_tag_t descriptor, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_load_descriptor_name_kz");
    return lang_name<TRX::CaeFem::Lang::LoadDesc>(descriptor, name);
}
ZY_API(cp) int ZY_SFL_ask_num_bc_descriptors_kz(zy_tag_t language, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_bc_descriptors_kz");
    return lang_count(language, SFLANG_constraint, count);
}
ZY_API(cp) int ZY_SFL_ask_nth_bc_descriptor_kz(zy_tag_t language, int index, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_bc_descriptor_kz");
    return lang_nth(language, SFLANG_constraint, index, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_bc_descriptor_kz(zy_tag_t language, const char* name, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_bc_descriptor_kz");
    return lang_by_name(language, SFLANG_constraint, name, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_bc_descriptor_name_kz(zy_tag_t descriptor, char** name) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_bc_descriptor_name_kz");
    return lang_name<TRX::CaeFem::Lang::ConstraintDesc>(descriptor, name);
}
ZY_API(cp) int ZY_SFL_ask_num_solution_descriptors_kz(zy_tag_t language, int* count) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_num_solution_descriptors_kz");
    return lang_count(language, SFLANG_solution, count);
}
ZY_API(cp) int ZY_SFL_ask_nth_solution_descriptor_kz(zy_tag_t language, int index, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_nth_solution_descriptor_kz");
    return lang_nth(language, SFLANG_solution, index, descriptor);
}
ZY_API(cp) int ZY_SFL_ask_solution_descriptor_kz(zy_tag_t language, const char* name, zy_tag_t* descriptor) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SFL_ask_solution_descriptor_kz");
    return lang_by_name(language, SFLANG_solution, name, descriptor);
}

ZY_API(cp) ZY_CXX_LINKAGE int ZY_SFL_ask_solution_descriptor_by_neutral_name_kz(unsigned int language, const char* neutral_name, unsigned int* descriptor) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_ask_solution_descriptor_by_neutral_name_kz");
    if (descriptor) *descriptor = NULL_TAG;
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const Language& l = zy::sf::required<Language>(language);
        if (descriptor && neutral_name) *descriptor = l.SolutionByNeutralName(neutral_name);
        return 0;
    }
    ZY_CATCH;
}
ZY_PLAIN_ALIAS(int, ZY_SFL_ask_solution_descriptor_by_neutral_name_kz, zy_sfl_plain_by_neutral_name,
               (unsigned int language, const char* neutral_name, unsigned int* descriptor),
               (language, neutral_name, descriptor))

// --- The previous level's neutral names ---------------------------------------
// No trace hooks and no retiring report (the frame's departures); only the
// two property lookups check initialisation.

ZY_API(p) int ZY_SFL_ask_element_descriptor_by_neutral_name_kz(zy_tag_t language, const char* neutral_name,
                                                               zy_tag_t* descriptor) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_ask_element_descriptor_by_neutral_name_kz");
    return lang_by_neutral(false, language, SFLANG_element, neutral_name, descriptor);
}
ZY_API(p) int ZY_SFL_ask_load_descriptor_by_neutral_name_kz(zy_tag_t language, const char* neutral_name,
                                                            zy_tag_t* descriptor) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_ask_load_descriptor_by_neutral_name_kz");
    return lang_by_neutral(true, language, SFLANG_load, neutral_name, descriptor);
}
ZY_API(p) int ZY_SFL_ask_bc_descriptor_by_neutral_name_kz(zy_tag_t language, const char* neutral_name,
                                                          zy_tag_t* descriptor) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_ask_bc_descriptor_by_neutral_name_kz");
    return lang_by_neutral(true, language, SFLANG_constraint, neutral_name, descriptor);
}

ZY_API(p) int ZY_SFL_solution_descriptor_ask_neutral_name_kz(zy_tag_t descriptor,
                                                             char** neutral_name) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_solution_descriptor_ask_neutral_name_kz");
    if (!PART_is_simulation_part(CONTEXT_ask_work_part())) return 1;
    return lang_neutral_name<TRX::CaeFem::Lang::SolutionDesc>(descriptor, neutral_name);
}
ZY_API(p) int ZY_SFL_step_descriptor_ask_neutral_name_kz(zy_tag_t descriptor,
                                                         char** neutral_name) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SFL_step_descriptor_ask_neutral_name_kz");
    if (neutral_name) *neutral_name = nullptr;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    return lang_neutral_name<TRX::CaeFem::Lang::StepDesc>(descriptor, neutral_name);
}

ZY_API(p) int ZY_SF_property_ask_neutral_name_kz(zy_tag_t property, char** neutral_name) ZY_NO_WRAPPER ZY_NO_INIT_CHECK {
    ZY_CLAIM("ZY_SF_property_ask_neutral_name_kz");
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_CHECK_ARG(neutral_name != nullptr, 2);
    ZY_TRY {
        const TRX::CaeFem::Property& p = zy::sf::required<TRX::CaeFem::Property>(property);
        *neutral_name = lang_copy(p.definition.neutral);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The property of a neutral name in a solution's (`which` 0) or step's (2)
// property table.
int lang_property_by_neutral(tag_t owner, int which, const char* name, tag_t* property) {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!PART_is_simulation_part(CONTEXT_ask_work_part())) return 1;
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(property != nullptr, 3);
    ZY_TRY {
        if (which == 0)
            zy::sf::required<TRX::CaeSim::Solution>(owner);
        else
            zy::sf::required<TRX::CaeSim::SolutionStep>(owner);
        tag_t found = NULL_TAG;
        if (const std::vector<tag_t>* list = SFOM_SOL_properties_of(owner, which))
            for (tag_t t : *list)
                if (const auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(t)))
                    if (p->definition.neutral == name) {
                        found = t;
                        break;
                    }
        *property = found;
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(p) int ZY_SF_solution_ask_property_by_neutral_name_kz(zy_tag_t solution, const char* neutral_name,
                                                             zy_tag_t* property) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_solution_ask_property_by_neutral_name_kz");
    return lang_property_by_neutral(solution, 0, neutral_name, property);
}
ZY_API(p) int ZY_SF_step_ask_property_by_neutral_name_kz(zy_tag_t step, const char* neutral_name,
                                                         zy_tag_t* property) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_step_ask_property_by_neutral_name_kz");
    return lang_property_by_neutral(step, 2, neutral_name, property);
}
