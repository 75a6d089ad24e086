// Optimisation set-ups of the work part's simulation: records, objectives,
// constraints, design variables, controls, the run and its history.  No
// export here has trace hooks; each claims the interface for its thread.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/exp/parser.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sfopt/sfopt.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_opt.h"

namespace {

constexpr double kSfOptSlack = 1e-10;
static_assert(sizeof(ZY_SFOPT_solver_type_t) == sizeof(int32_t), "the optimiser choice is 32 bits");

bool sf_opt_is_sim() { return PART_is_simulation_part(CONTEXT_ask_work_part()); }

// The active-set-up bracket: makes the set-up active for the export's
// work and the one active before active again on every way out (one that
// no longer exists leaves none active).
class SfOptBracket {
public:
    explicit SfOptBracket(tag_t setup) : before_(SFOM_OPT_ask_active_setup()) { SFOM_OPT_set_active_setup(setup); }
    ~SfOptBracket() {
        try {
            SFOM_OPT_set_active_setup(SFOM_OPT_setup_of_tag(before_) ? before_ : NULL_TAG);
        } catch (const std::exception&) {
            // Nothing more can be restored; the export's own result stands.
        }
    }
    SfOptBracket(const SfOptBracket&) = delete;
    SfOptBracket& operator=(const SfOptBracket&) = delete;

private:
    tag_t before_;
};

// --- The type table ------------------------------------------------------------

struct SfOptTypeRow {
    int function, function_flag1, objective_type, response, response_flag1, constraint_type;
};
// Rows for codes 1 to 39; the flag-1 columns differ from the plain ones
// only for codes 24 to 31.
const SfOptTypeRow sf_opt_types[39] = {
    {12, 12, 1, 47, 47, 4}, {13, 13, 2, 48, 48, 5}, {14, 14, 3, 49, 49, 6}, {15, 15, 5, 50, 50, 1},
    {16, 16, 6, 51, 51, 2}, {17, 17, 4, 0, 0, 0},   {18, 18, 4, 1, 1, 0},   {19, 19, 4, 2, 2, 0},
    {20, 20, 4, 3, 3, 0},   {21, 21, 4, 4, 4, 0},   {22, 22, 4, 5, 5, 0},   {39, 39, 5, 34, 34, 1},
    {40, 40, 5, 35, 35, 1}, {41, 41, 5, 36, 36, 1}, {42, 42, 5, 37, 37, 1}, {43, 43, 5, 38, 38, 1},
    {44, 44, 5, 39, 39, 1}, {45, 45, 6, 40, 40, 2}, {46, 46, 6, 41, 41, 2}, {47, 47, 6, 42, 42, 2},
    {48, 48, 6, 43, 43, 2}, {49, 49, 6, 44, 44, 2}, {50, 50, 6, 45, 45, 2}, {23, 27, 5, 9, 16, 1},
    {24, 28, 5, 10, 17, 1}, {25, 29, 5, 11, 18, 1}, {26, 30, 5, 12, 19, 1}, {31, 35, 6, 23, 30, 2},
    {32, 36, 6, 24, 31, 2}, {33, 37, 6, 25, 32, 2}, {34, 38, 6, 26, 33, 2}, {51, 51, 5, 54, 54, 1},
    {52, 52, 5, 58, 58, 1}, {53, 53, 5, 61, 61, 1}, {54, 54, 5, 55, 55, 1}, {55, 55, 6, 54, 54, 2},
    {56, 56, 6, 58, 58, 2}, {57, 57, 6, 61, 61, 2}, {58, 58, 6, 55, 55, 2},
};
const SfOptTypeRow* sf_opt_row(int code) { return code >= 1 && code <= 39 ? &sf_opt_types[code - 1] : nullptr; }

void sf_opt_objective_to_host(int code, int location, int* function, int* type) {
    const SfOptTypeRow* r = sf_opt_row(code);
    *function = r ? (location == 1 ? r->function_flag1 : r->function) : 11;
    *type = r ? r->objective_type : 0;
}
void sf_opt_constraint_to_host(int code, int location, int* response, int* type) {
    const SfOptTypeRow* r = sf_opt_row(code);
    *response = r ? (location == 1 ? r->response_flag1 : r->response) : 46;
    *type = r ? r->constraint_type : 3;
}
// Function 11 and functions outside the table give 0.
int sf_opt_objective_code(int function) {
    if (function == 11) return 0;
    for (int code = 1; code <= 39; ++code)
        if (sf_opt_types[code - 1].function == function || sf_opt_types[code - 1].function_flag1 == function)
            return code;
    return 0;
}
// The responses 54, 55, 58 and 61 need the host type (1 or 2); another
// type leaves `code` as it was and gives 1.
int sf_opt_constraint_code(int response, int type, int* code) {
    const int shared[4][3] = {{54, 32, 36}, {58, 33, 37}, {61, 34, 38}, {55, 35, 39}};
    for (const auto& s : shared)
        if (s[0] == response) {
            if (type != 1 && type != 2) return 1;
            *code = type == 1 ? s[1] : s[2];
            return 0;
        }
    *code = 0;
    for (int c = 1; c <= 39; ++c)
        if (sf_opt_types[c - 1].response == response || sf_opt_types[c - 1].response_flag1 == response) {
            *code = c;
            break;
        }
    return 0;
}

// Goals and locations have the same codes in the interface and the host.
int sf_opt_goal(int goal) { return goal == 1 || goal == 2 ? goal : 0; }
int sf_opt_objective_category_to_host(int category) {
    return category == 1 ? 2 : category == 2 ? 1 : category == 3 ? 0 : 3;
}
int sf_opt_objective_category_of_host(int category) {
    return category == 0 ? 3 : category == 1 ? 2 : category == 2 ? 1 : 0;
}
int sf_opt_constraint_category_to_host(int category) {
    return category == 1 ? 12 : category == 2 ? 11 : category == 3 ? 10 : 13;
}
int sf_opt_constraint_category_of_host(int category) {
    return category == 10 ? 3 : category == 11 ? 2 : category == 12 ? 1 : 0;
}
int sf_opt_location(int location) { return location == 1 ? 1 : 0; }

// The constraint's host values from the record, in creation order.
struct SfOptConstraintHost {
    int category, type, location, response;
};
SfOptConstraintHost sf_opt_constraint_host(const ZY_SF_constraint_t& d) {
    SfOptConstraintHost h{sf_opt_constraint_category_to_host(d.category), 0, sf_opt_location(d.location), 0};
    sf_opt_constraint_to_host(d.type, d.location, &h.response, &h.type);
    return h;
}

// The history of the objective (variable 0) or of a design variable.
int sf_opt_results(tag_t setup, tag_t variable, int* num_iterations, double** values) {
    SfOptBracket bracket(setup);
    if (!SFOM_ask_opt_results_exist()) return 1;
    const int n = SFOPT_ask_num_iterations();
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] =
            variable ? SFOM_set_res_to_des_var_iter(variable, i + 1) : SFOM_set_res_to_obj_func_iter(i + 1);
    if (n > 0) {
        *values = static_cast<double*>(SM_alloc(static_cast<size_t>(n) * sizeof(double)));
        std::memcpy(*values, v.data(), v.size() * sizeof(double));
    }
    *num_iterations = n;
    return 0;
}

}  // namespace

// --- Set-ups ---------------------------------------------------------------------

ZY_API(cp) int ZY_SF_create_opt_setup(const char* name, zy_tag_t solution, zy_tag_t* setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_create_opt_setup", false);
    if (setup) *setup = NULL_TAG;
    if (!setup || !name || solution == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        *setup = SFOM_OPT_create_setup(name, solution);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_opt_setup(zy_tag_t setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_delete_opt_setup", false);
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SFOM_OPT_delete_setup(setup);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_rename_opt_setup(zy_tag_t setup, const char* name) {
    ::zy::TraceScope zy_claim_("ZY_SF_rename_opt_setup", false);
    ZY_CHECK_INIT();
    if (!sf_opt_is_sim()) return 1;
    if (!name) return 1;
    ZY_TRY {
        // Set-ups only: durability solutions share the naming.
        if (!SFOM_OPT_setup_of_tag(setup)) TRX::OM::ThrowBadObjectError(setup, "TRX::SFEM_optimization_setup");
        SFOM_METASOL_set_name(setup, name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_locate_opt_setup(const char* name, zy_tag_t* setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_locate_opt_setup", false);
    if (setup) *setup = NULL_TAG;
    if (!sf_opt_is_sim()) return 1;
    if (!setup) return 1;
    ZY_TRY {
        *setup = SFOM_OPT_locate_setup(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_num_opt_setups(int* count) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_num_opt_setups", false);
    ZY_CHECK_INIT();
    if (!sf_opt_is_sim()) return 1;
    if (!count) return 1;
    ZY_TRY {
        *count = SFOM_OPT_ask_num_setups();
        return 0;
    }
    ZY_CATCH;
}

// --- Records -----------------------------------------------------------------------

ZY_API(cp) int ZY_SF_init_objective(ZY_SF_objective_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_init_objective", false);
    if (!data) return 1;
    *data = ZY_SF_objective_t{};
    return 0;
}

ZY_API(cp) int ZY_SF_init_constraint(ZY_SF_constraint_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_init_constraint", false);
    if (!data) return 1;
    *data = ZY_SF_constraint_t{};
    return 0;
}

ZY_API(cp) int ZY_SF_init_design_variable(ZY_SF_design_variable_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_init_design_variable", false);
    if (!data) return 1;
    *data = ZY_SF_design_variable_t{};
    return 0;
}

ZY_API(cp) int ZY_SF_init_opt_controls(ZY_SF_opt_controls_t* controls) {
    ::zy::TraceScope zy_claim_("ZY_SF_init_opt_controls", false);
    if (!controls) return 1;
    *controls = ZY_SF_opt_controls_t{20, 1.0, 1.0, 0.1, 20.0};
    return 0;
}

// --- Objectives --------------------------------------------------------------------

ZY_API(cp) int ZY_SF_set_objective(zy_tag_t setup, zy_tag_t objective, const ZY_SF_objective_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_set_objective", false);
    ZY_CHECK_INIT();
    if (objective == NULL_TAG || !data) return 1;
    if (!sf_opt_is_sim()) return 1;
    if (data->num_objects < 0 || (data->num_objects > 0 && !data->objects)) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        int function = 0, type = 0;
        sf_opt_objective_to_host(data->type, data->location, &function, &type);
        SFOM_set_obj_func(objective, function, sf_opt_objective_category_to_host(data->category), type,
                          sf_opt_location(data->location), sf_opt_goal(data->goal), data->value, 0,
                          data->parameter, data->num_objects, data->objects);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_create_objective(zy_tag_t setup, const ZY_SF_objective_t* data, zy_tag_t* objective) {
    ::zy::TraceScope zy_claim_("ZY_SF_create_objective", false);
    ZY_CHECK_INIT();
    if (!data) return 1;
    if (!sf_opt_is_sim()) return 1;
    if (!objective) return 1;
    *objective = NULL_TAG;
    ZY_TRY {
        {
            SfOptBracket bracket(setup);
            *objective = SFOM_create_obj_func();
        }
        if (*objective == NULL_TAG) return 1;
        return ZY_SF_set_objective(setup, *objective, data);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_objective(zy_tag_t setup, zy_tag_t objective, ZY_SF_objective_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_objective", false);
    ZY_CHECK_INIT();
    if (objective == NULL_TAG || !data) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        int function = 0, category = 0, type = 0, location = 0, goal = 0, parameter = 0, n = 0;
        double value = 0;
        tag_t* objects = nullptr;
        SFOM_ask_obj_func(objective, &function, &category, &type, &location, &goal, &value, &parameter, &n,
                          &objects);
        data->value = value;
        data->num_objects = n;
        data->objects = objects;
        data->type = sf_opt_objective_code(function);
        data->category = sf_opt_objective_category_of_host(category);
        data->goal = sf_opt_goal(goal);
        data->location = sf_opt_location(location);
        data->parameter = parameter;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_objective(zy_tag_t setup, zy_tag_t objective) {
    ::zy::TraceScope zy_claim_("ZY_SF_delete_objective", false);
    ZY_CHECK_INIT();
    if (objective == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        SFOM_delete_obj_func(objective);
        return 0;
    }
    ZY_CATCH;
}

// --- Constraints -------------------------------------------------------------------

ZY_API(cp) int ZY_SF_create_constraint(zy_tag_t setup, const ZY_SF_constraint_t* data, zy_tag_t* constraint) {
    ::zy::TraceScope zy_claim_("ZY_SF_create_constraint", false);
    ZY_CHECK_INIT();
    if (!data) return 1;
    if (!sf_opt_is_sim()) return 1;
    if (!constraint) return 1;
    *constraint = NULL_TAG;
    if (data->num_objects < 0 || (data->num_objects > 0 && !data->objects)) return 1;
    if (!std::isfinite(data->value)) return 1;  // a bound no design is measured against
    ZY_TRY {
        SfOptBracket bracket(setup);
        const SfOptConstraintHost h = sf_opt_constraint_host(*data);
        *constraint = SFOM_create_dc(h.category, h.type, h.location, h.response, data->parameter, data->num_objects,
                                     data->objects, data->value, 0, data->extra_parameter, 0);
        return *constraint == NULL_TAG ? 1 : 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_set_constraint(zy_tag_t setup, zy_tag_t constraint, const ZY_SF_constraint_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_set_constraint", false);
    ZY_CHECK_INIT();
    if (constraint == NULL_TAG || !data) return 1;
    if (!sf_opt_is_sim()) return 1;
    if (data->num_objects < 0 || (data->num_objects > 0 && !data->objects)) return 1;
    if (!std::isfinite(data->value)) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        const SfOptConstraintHost h = sf_opt_constraint_host(*data);
        SFOM_edit_dc(constraint, h.category, h.type, h.location, h.response, data->parameter, data->num_objects,
                     data->objects, data->value, 0, data->extra_parameter, 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_constraint(zy_tag_t setup, zy_tag_t constraint, ZY_SF_constraint_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_constraint", false);
    ZY_CHECK_INIT();
    if (constraint == NULL_TAG || !data) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        int category = 0, type = 0, location = 0, response = 0, parameter = 0, n = 0, extra = 0;
        double value = 0;
        tag_t* objects = nullptr;
        SFOM_ask_dc_data(constraint, &category, &type, &location, &response, &parameter, &n, &objects, &value,
                         &extra);
        data->num_objects = n;
        data->objects = objects;
        data->value = value;
        data->category = sf_opt_constraint_category_of_host(category);
        data->location = sf_opt_location(location);
        data->parameter = parameter;
        data->extra_parameter = extra;
        return sf_opt_constraint_code(response, type, &data->type);
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_constraint(zy_tag_t setup, zy_tag_t constraint) {
    ::zy::TraceScope zy_claim_("ZY_SF_delete_constraint", false);
    ZY_CHECK_INIT();
    if (constraint == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        SFOM_delete_dc(constraint);
        return 0;
    }
    ZY_CATCH;
}

// --- Design variables --------------------------------------------------------------

ZY_API(cp) int ZY_SF_create_design_variable(zy_tag_t setup, ZY_SF_design_variable_t* data,
                                            zy_tag_t* design_variable) {
    ::zy::TraceScope zy_claim_("ZY_SF_create_design_variable", false);
    ZY_CHECK_INIT();
    if (!data || data->expression == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    if (!design_variable) return 1;
    *design_variable = NULL_TAG;
    ZY_TRY {
        SfOptBracket bracket(setup);
        const tag_t work = CONTEXT_ask_work_part();
        // The expression the variable changes: linked_expression when it is
        // set and differs, else the expression itself; one of the master.
        const bool linked = data->linked_expression != NULL_TAG && data->linked_expression != data->expression;
        const tag_t source = linked ? data->linked_expression : data->expression;
        const TRX::EXP_expression& e = EXP::checked(source);
        // Only a constant formula can be a variable.
        if (!EXP::parse(e.formula)->names.empty()) return 1;
        const double value = e.value;
        if (data->lower_limit - kSfOptSlack > value || data->upper_limit + kSfOptSlack < value) return 1;
        if (!std::isfinite(data->lower_limit) || !std::isfinite(data->upper_limit) ||
            data->lower_limit > data->upper_limit)
            return 1;
        const tag_t master = SFOM_query_simulation_master_part(work);
        if (!master || e.OwningPart() != master) return 1;
        tag_t counterpart = SFMOD__is_ipe_exist_of_exp(source, work);
        if (!counterpart && SFMOD__is_exp_ok_for_ipe(source)) counterpart = SFMOD__create_ipe(source, work);
        if (!counterpart) return 1;
        data->expression = data->linked_expression = counterpart;
        *design_variable = SFOM_add_des_var(data->name, counterpart, data->upper_limit, data->lower_limit);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_design_variable(zy_tag_t setup, zy_tag_t design_variable, ZY_SF_design_variable_t* data) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_design_variable", false);
    ZY_CHECK_INIT();
    if (design_variable == NULL_TAG || !data) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        char* name = nullptr;
        tag_t expression = NULL_TAG;
        double value = 0, upper = 0, lower = 0;
        SFOM_ask_des_var(design_variable, &name, &expression, &value, &upper, &lower);
        data->name = name;
        data->expression = data->linked_expression = expression;
        data->value = value;
        data->upper_limit = upper;
        data->lower_limit = lower;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_set_design_variable(zy_tag_t setup, zy_tag_t design_variable, double lower_limit,
                                         double upper_limit) {
    ::zy::TraceScope zy_claim_("ZY_SF_set_design_variable", false);
    ZY_CHECK_INIT();
    if (design_variable == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        char* name = nullptr;
        tag_t expression = NULL_TAG;
        double value = 0, upper = 0, lower = 0;
        SFOM_ask_des_var(design_variable, &name, &expression, &value, &upper, &lower);
        SM_free(name);
        if (!std::isfinite(lower_limit) || !std::isfinite(upper_limit)) return 1;
        if (upper_limit < value - kSfOptSlack || lower_limit > value + kSfOptSlack) return 1;
        SFOM_set_des_var(design_variable, upper_limit, lower_limit);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_delete_design_variable(zy_tag_t setup, zy_tag_t design_variable) {
    ::zy::TraceScope zy_claim_("ZY_SF_delete_design_variable", false);
    ZY_CHECK_INIT();
    if (design_variable == NULL_TAG) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        SFOM_remove_des_var(design_variable);
        return 0;
    }
    ZY_CATCH;
}

// --- Controls, the run and results ---------------------------------------------------

ZY_API(cp) int ZY_SF_set_opt_controls(zy_tag_t setup, const ZY_SF_opt_controls_t* controls,
                                      const ZY_SFOPT_solver_type_t* solver_type) {
    ::zy::TraceScope zy_claim_("ZY_SF_set_opt_controls", false);
    ZY_CHECK_INIT();
    if (!controls || controls->limit == 0) return 1;
    for (double p : {controls->percent_1, controls->percent_2, controls->percent_3, controls->percent_4})
        if (!(p >= kSfOptSlack) || !std::isfinite(p)) return 1;
    if (controls->limit < 0) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        const double fractions[4] = {controls->percent_1 * 0.01, controls->percent_2 * 0.01,
                                     controls->percent_3 * 0.01, controls->percent_4 * 0.01};
        SFOM_set_opt_controls(controls->limit, fractions);
        if (solver_type) {
            // Read as the 32-bit integer it is: a caller may pass any value.
            int32_t type = 0;
            std::memcpy(&type, solver_type, sizeof type);
            SFOPT_set_opt_solver_type(type);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_opt_controls(zy_tag_t setup, ZY_SF_opt_controls_t* controls,
                                      ZY_SFOPT_solver_type_t* solver_type) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_opt_controls", false);
    ZY_CHECK_INIT();
    if (!controls || !solver_type) return 1;
    if (!sf_opt_is_sim()) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        int limit = 0;
        double f[4] = {0, 0, 0, 0};
        SFOM_ask_opt_controls(&limit, f);
        *controls = ZY_SF_opt_controls_t{limit, f[0] * 100.0, f[1] * 100.0, f[2] * 100.0, f[3] * 100.0};
        *solver_type = static_cast<ZY_SFOPT_solver_type_t>(SFOPT_ask_opt_solver_type());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_do_optimization(zy_tag_t setup, int* convergence) {
    ::zy::TraceScope zy_claim_("ZY_SF_do_optimization", false);
    ZY_CHECK_INIT();
    if (!sf_opt_is_sim()) return 1;
    if (!convergence) return 1;
    *convergence = -1;
    if (setup == NULL_TAG) return 1;
    ZY_TRY {
        SfOptBracket bracket(setup);
        SFOPT_HO_optimization_run();
        switch (SFOM_ask_convergence_flag()) {
            case 1: *convergence = 0; return 0;
            case 2: *convergence = 1; return 0;
            case 3: *convergence = 2; return 0;
            default: return 1;
        }
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_obj_results(zy_tag_t setup, int* num_iterations, double** values) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_obj_results", false);
    if (!num_iterations || !values) return 1;
    *num_iterations = 0;
    *values = nullptr;
    ZY_TRY { return sf_opt_results(setup, NULL_TAG, num_iterations, values); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SF_ask_dv_results(zy_tag_t setup, zy_tag_t design_variable, int* num_iterations,
                                    double** values) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_dv_results", false);
    if (design_variable == NULL_TAG || !num_iterations || !values) return 1;
    *num_iterations = 0;
    *values = nullptr;
    ZY_TRY { return sf_opt_results(setup, design_variable, num_iterations, values); }
    ZY_CATCH;
}
