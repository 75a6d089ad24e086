// The earliest level's solver control definitions and analysis records
// (analysis_job.h).
#include "host/sfsol/analysis_job.h"

#include <algorithm>
#include <cstring>

#include "host/rtenv/rtenv.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/deck.h"
#include "host/sfsol/lbc_case.h"
#include "host/sfsol/sfsol.h"

namespace {

using TRX::CaeFem::Property;
using TRX::CaeSim::Solution;

constexpr int job_no_solution = 1765129;

// The property of that name in a list (0: none).
tag_t job_find(const std::vector<tag_t>* list, const char* name) {
    if (list)
        for (tag_t t : *list)
            if (const auto* p = OM_cast<Property>(TAG_ask_pointer_of_tag(t)))
                if (p->has_definition && p->definition.name == name) return t;
    return 0;
}

const Property* job_first(tag_t solution, const char* name) {
    const std::vector<tag_t> found = SFOM_SOL_run_properties(solution, name, true);
    return found.empty() ? nullptr : OM_cast<Property>(TAG_ask_pointer_of_tag(found.front()));
}

double job_real(tag_t solution, const char* name) {
    const Property* p = job_first(solution, name);
    return p && p->kind == Property::real && p->real_value + 777777.0 >= 1e-13 ? p->real_value : 0.0;
}

int job_int(tag_t solution, const char* name) {
    const Property* p = job_first(solution, name);
    return p && p->kind == Property::integer && p->int_value != SFSIM_unset_int ? p->int_value : 0;
}

tag_t job_active() {
    const TRX::CaeSim::Simulation* sim = SFOM_LBC_simulation();
    return sim && OM_cast<Solution>(TAG_ask_pointer_of_tag(sim->active_solution)) ? sim->active_solution : 0;
}

// Whether the solution's descriptor is a modal one.
bool job_modal(tag_t solution) {
    const auto* s = OM_cast<Solution>(TAG_ask_pointer_of_tag(solution));
    const SFLANG_language* l = s ? SFLANG_find(s->language) : nullptr;
    if (l)
        for (const SFLANG_solution_desc& d : l->solutions)
            if (d.name == s->descriptor) return d.neutral == "modes";
    return false;
}

void job_copy(char* field, size_t size, const char* text) {
    const size_t n = text ? std::min(std::strlen(text), size - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = '\0';
}

}  // namespace

std::vector<tag_t> SFOM_SOL_run_properties(tag_t solution, const char* name, bool solver_too) {
    if (tag_t p = job_find(SFOM_SOL_properties_of(solution, 0), name)) return {p};
    if (solver_too)
        if (tag_t p = job_find(SFOM_SOL_properties_of(solution, 1), name)) return {p};
    std::vector<tag_t> out;
    if (const auto* s = OM_cast<Solution>(TAG_ask_pointer_of_tag(solution)))
        for (tag_t step : s->steps)
            if (tag_t p = job_find(SFOM_SOL_properties_of(step, 2), name)) out.push_back(p);
    return out;
}

void SFOM_SOL_set_run_value(tag_t property, const SFOM_run_value_s& v) {
    auto* p = OM_cast<Property>(TAG_ask_pointer_of_tag(property));
    if (!p || p->kind != v.kind) return;
    OM_note_modify(p);
    switch (v.kind) {
        case Property::real:
            p->expression = 0;
            p->field = 0;
            p->real_value = v.real;
            break;
        case Property::integer: p->int_value = v.integer; break;
        case Property::text: p->text_value = v.text; break;
        default: break;
    }
    SFOM_PROP_note_written(property);
}

void SFOM_solver_ask_control_defs(SFOM_solver_controls_s* c) {
    *c = SFOM_solver_controls_s{};
    c->solution = job_active();
    if (!c->solution) return;
    c->default_temperature = job_real(c->solution, "Default Temperature");
    c->algorithm = job_int(c->solution, "Algorithm");
    c->num_modes = job_int(c->solution, "NumModes");
    c->lower_frequency = job_real(c->solution, "LowerFreq");
    c->upper_frequency = job_real(c->solution, "UpperFreq");
    c->no_modes_needed = job_modal(c->solution) ? 0 : 1;
}

void SFOM_solver_update_control_defs(const SFOM_solver_controls_s* c) {
    if (!c->solution) return;
    const SFOM_run_value_s values[] = {
        {"Default Temperature", Property::real, c->default_temperature, 0, {}},
        {"UpperFreq", Property::real, c->upper_frequency, 0, {}},
        {"LowerFreq", Property::real, c->lower_frequency, 0, {}},
        {"NumModes", Property::integer, 0, c->num_modes, {}},
        {"Algorithm", Property::integer, 0, c->algorithm, {}}};
    for (const SFOM_run_value_s& v : values)
        for (tag_t p : SFOM_SOL_run_properties(c->solution, v.name, true)) SFOM_SOL_set_run_value(p, v);
}

void SFOM_solver_free_controls_data(SFOM_solver_controls_s* c) { *c = SFOM_solver_controls_s{}; }

void SF_ANALYSIS_init_solution_data(SF_ANALYSIS_solution_s* solution, SF_ANALYSIS_job_s* job,
                                    SF_ANALYSIS_lbc_group_s* lbc, int, void*) {
    *solution = SF_ANALYSIS_solution_s{};
    *job = SF_ANALYSIS_job_s{};
    *lbc = SF_ANALYSIS_lbc_group_s{};
    solution->solution = job_active();
    solution->lbc = lbc;
    solution->job = job;
    solution->background = 1;
    if (const auto* s = OM_cast<Solution>(TAG_ask_pointer_of_tag(solution->solution)))
        job_copy(job->job_name, sizeof job->job_name, s->Name().c_str());
    job_copy(job->scratch_dir, sizeof job->scratch_dir, ENV_translate_variable("VRAX_TMP_DIR"));
}

int SF_ANALYSIS_format_solve(SF_ANALYSIS_solution_s* sd) {
    if (!sd->solution || !OM_cast<Solution>(TAG_ask_pointer_of_tag(sd->solution))) return job_no_solution;
    const tag_t group = sd->lbc ? sd->lbc->group : 0;
    const std::string title = sd->job ? sd->job->job_name : "";
    const int solve = sd->job && sd->job->solve_option == 0 ? 1 : 0;
    return SFDECK_format_solve(sd->solution, group, title, 1, solve, sd->background ? 0 : 1, nullptr);
}

void SF_ANALYSIS_free_solution_data(SF_ANALYSIS_solution_s* sd) {
    sd->solution = 0;
    sd->lbc = nullptr;
    sd->job = nullptr;
}

void SFLBC_get_named_active_lbc_group_data(const char* name, SF_ANALYSIS_lbc_group_s* data) {
    *data = SF_ANALYSIS_lbc_group_s{};
    const tag_t active = job_active();
    const auto* s = OM_cast<Solution>(TAG_ask_pointer_of_tag(active));
    if (!s || !name) return;
    const tag_t group = s->Name() == name ? active : s->ask_step(name);
    const std::vector<TRX::CaeSim::Group>* groups = group ? SFOM_SOL_groups_of(group) : nullptr;
    if (!groups) return;
    data->group = group;
    for (const TRX::CaeSim::Group& g : *groups) data->count += static_cast<int>(g.members.size());
}

void SFLBC_free_active_lbc_group_data(SF_ANALYSIS_lbc_group_s* data) { *data = SF_ANALYSIS_lbc_group_s{}; }
