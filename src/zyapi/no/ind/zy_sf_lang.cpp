// Solver languages: the language of the work part, the default language,
// a language's identity, and its four descriptor families.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sflang/sflang.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_linkage.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"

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

int lang_by_name(tag_t language, SFLANG_family_e family, const char* name, tag_t* descriptor) {
    if (descriptor) *descriptor = NULL_TAG;
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const std::vector<tag_t>& list = lang_family(zy::sf::required<Language>(language), family);
        if (!name || !descriptor) return 0;
        for (tag_t t : list) {
            const auto* d = OM_cast<Descriptor>(TAG_ask_pointer_of_tag(t));
            if (d && d->name == name) {
                *descriptor = t;
                break;
            }
        }
        return 0;
    }
    ZY_CATCH;
}

template <class D>
int lang_name(tag_t descriptor, char** name) {
    if (!lang_descriptor_part_ok()) return 1;
    ZY_TRY {
        const D& d = zy::sf::required<D>(descriptor);
        if (!name) return 0;
        char* copy = static_cast<char*>(SM_alloc(d.name.size() + 1));
        std::memcpy(copy, d.name.c_str(), d.name.size() + 1);
        *name = copy;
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
