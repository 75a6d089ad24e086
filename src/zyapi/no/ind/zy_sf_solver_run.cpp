// Solver runs of the previous level: the analysis parameters of five
// solvers written into the active solution's properties, and the solution
// solved through ZY_SF_solve_active_solution_kz.  Retiring at this level.
//
// One run serves the six exports (sf_run below): the undo button's state
// is taken first and put back on every way out; the run sets its undo mark
// (a failure to set it is only logged), locks the undo button while it
// works, checks the work part, the active solution and its language,
// writes the properties and solves; a failure (a check, a host exception,
// a failing solve) takes the model back to the mark and deletes the mark.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/rtenv/rtenv.h"
#include "host/sfsol/analysis_job.h"
#include "host/sfsol/deck.h"
#include "host/sfsol/sfsol.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_internal.h"
#include "zy_sf_lang.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"
#include "zy_sf_solver_run.h"

namespace {

using TRX::CaeFem::Property;

constexpr int kRunBadOption = 1765114;
constexpr int kRunNoSolution = 1765129;
constexpr int kRunWrongLanguage = 1765130;

enum class run_check { none, before_mark, after_mark };

// What differs between the exports.
struct run_spec {
    int visibility;          // of the undo mark
    const char* mark_name;   // null: none
    bool important;          // the mark made important
    run_check check;         // where the work-part check runs
    std::vector<const char*> languages;
    bool second_table;       // look in the solver properties too
    int (*map)(int result);  // the solve's result as the export's
};

using run_value = SFOM_run_value_s;

// Writes one parameter into the solution's run properties of its name
// (host/sfsol/analysis_job.h; ABAQUS: its solver properties too).
void run_write(tag_t solution, const run_value& v, bool second_table) {
    ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>(solution);
    for (tag_t p : SFOM_SOL_run_properties(solution, v.name, second_table)) {
        if (MACH__checking_level > 0) OM_check_tag_class(p, Property::ThisClassId());
        SFOM_SOL_set_run_value(p, v);
    }
}

// The scratch directory of a run: the caller's, else VRAX_TMP_DIR, else "".
std::string run_scratch(const char* given) {
    if (given) return given;
    const char* env = ENV_translate_variable("VRAX_TMP_DIR");
    return env ? env : "";
}

// Whether the active solution's language is one of the names.
int run_language(tag_t solution, const std::vector<const char*>& names) {
    zy_tag_t language = NULL_TAG;
    if (int rc = ZY_SF_solution_ask_language_kz(solution, &language)) return rc;
    char name[ZY_SFEM_LANG_NAME_SIZE] = "";
    if (int rc = ZY_SF_ask_language(language, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)) return rc;
    for (const char* n : names)
        if (std::strcmp(n, name) == 0) return 0;
    return kRunWrongLanguage;
}

using run_button = zy::sf::UndoButtonScope;

int run_set_mark(const run_spec& spec) {
    return zy::sf::run_set_mark(spec.visibility, spec.mark_name, spec.important);
}

// The common run (the caller has checked its own arguments); `option` is
// the solve option.
int sf_run(const run_spec& spec, int option, const std::vector<run_value>& values) {
    int mark = 0;
    ZY_TRY {
        if (spec.check == run_check::before_mark)
            if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        mark = run_set_mark(spec);
        lock_undo_button();
        // A run that fails leaves nothing: the model and its mark go.
        int result = 0;
        try {
            if (spec.check == run_check::after_mark) result = ZY_SF__is_work_part_scenario();
            zy_tag_t solution = NULL_TAG;
            // A run without the work-part check in a part that is no
            // simulation part finds no active solution (the query would
            // refuse the part with 1).
            const bool simulation = PART_is_simulation_part(CONTEXT_ask_work_part());
            if (result == 0 && (simulation || spec.check != run_check::none))
                result = ZY_SF_ask_active_solution_kz(&solution);
            if (result == 0 && solution == NULL_TAG) result = kRunNoSolution;
            if (result == 0) result = run_language(solution, spec.languages);
            if (result == 0) {
                if (MACH__checking_level > 0) OM_check_tag_class(solution, TRX::CaeSim::Solution::ThisClassId());
                for (const run_value& v : values) run_write(solution, v, spec.second_table);
                result = spec.map(ZY_SF_solve_active_solution_kz(option));
            }
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            throw;
        }
        if (result != 0) UNDO_QV_roll_back_and_delete(mark);
        return result;
    }
    ZY_CATCH;
}

int run_unchanged(int result) { return result; }
int run_ansys_map(int result) { return result == 2 ? 0 : result; }
int run_abaqus_map(int result) {
    switch (result) {
        case 0: return 0;
        case 1543204: return 1765116;
        case 1543207: return 1765117;
        case 1543214: return 1765118;
        default: return 1765119;
    }
}

// The four parameters every structural run writes, in their order.
std::vector<run_value> run_values(double temperature, double upper, double lower, int modes) {
    return {{"Default Temperature", Property::real, temperature, 0, {}},
            {"UpperFreq", Property::real, upper, 0, {}},
            {"LowerFreq", Property::real, lower, 0, {}},
            {"NumModes", Property::integer, 0, modes, {}}};
}

const std::vector<const char*> kNastranNames{"MSC NASTRAN", "KZ NASTRAN"};

}  // namespace

int zy::sf::run_set_mark(int visibility, const char* name, bool important) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(visibility, name, &error);
    if (error != 0) ERROR_note(__FILE__, __LINE__, "Failed to set UNDO mark - code  %d", error);
    if (mark != 0 && important) UNDO_QV_set_mark_importance(mark, name, nullptr);
    return mark;
}

ZY_API(pe) int ZY_SF_analysis_abaqus(const char* scratch_dir, int solve_option, int num_modes, double lower_frequency,
                                    double upper_frequency, double default_temperature) {
    ZY_TRACE("ZY_SF_analysis_abaqus");
    if (zy::at_level(zy::Level::Earliest))
        return zy::sf::early::analysis_abaqus(scratch_dir, solve_option, num_modes, lower_frequency, upper_frequency,
                                             default_temperature);
    run_button button;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_analysis_abaqus");
    if (solve_option >= 2) return kRunBadOption;
    static const run_spec spec{1, "Abaqus Analysis", true, run_check::before_mark,
                               {"ABAQUS"}, true, run_abaqus_map};
    std::vector<run_value> v = run_values(default_temperature, upper_frequency, lower_frequency, num_modes);
    v.push_back({"ScratchDir", Property::text, 0, 0, run_scratch(scratch_dir)});
    return sf_run(spec, solve_option, v);
}

int zy::sf::prev::analysis_ansys(int solve_option, double default_temperature, double upper_frequency,
                                 double lower_frequency, int num_modes) {
    run_button button;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_analysis_ansys");
    static const run_spec spec{1, "ANSYS Analysis", true, run_check::none, {"ANSYS"}, false,
                               run_ansys_map};
    return sf_run(spec, solve_option, run_values(default_temperature, upper_frequency, lower_frequency, num_modes));
}

int zy::sf::prev::format_solve_ansys(const ZY_SF_ansys_solve_data_s* data) {
    run_button button;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_format_solve_ansys_analysis");
    ZY_CHECK_ARG(data != nullptr, 2);
    static const run_spec spec{0, nullptr, false, run_check::after_mark,
                               {"ANSYS"}, false, run_ansys_map};
    // The solver's working directory is put back when the run fails.
    char work_dir[257] = "";
    SFSOLVER_get_current_work_dir(work_dir);
    std::vector<run_value> v =
        run_values(data->default_temperature, data->upper_frequency, data->lower_frequency, data->num_modes);
    const int algorithm = data->algorithm == -1 ? SFANSYS_ask_algorithm_type(nullptr, nullptr, nullptr, nullptr)
                                                : data->algorithm;
    v.push_back({"Algorithm", Property::integer, 0, algorithm, {}});
    const int result = sf_run(spec, data->solve_option, v);
    if (result != 0) SFSOLVER_set_current_work_dir(work_dir);
    return result;
}

int zy::sf::prev::analysis_nastran(int solve_option, double default_temperature, double upper_frequency,
                                   double lower_frequency, int num_modes) {
    run_button button;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_analysis_nastran");
    static const run_spec spec{0, "Submit a job for NASTRAN analysis", false,
                               run_check::after_mark, kNastranNames, false, run_unchanged};
    return sf_run(spec, solve_option, run_values(default_temperature, upper_frequency, lower_frequency, num_modes));
}

ZY_API(p) int ZY_SF_analysis_thermal_flow(int solve_option) {
    ZY_TRACE("ZY_SF_analysis_thermal_flow");
    run_button button;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_analysis_thermal_flow");
    static const run_spec spec{0, "Submit a job for Thermal/Flow analysis", false,
                               run_check::after_mark, {"KZ THERMAL / FLOW"}, false, run_unchanged};
    return sf_run(spec, solve_option, {});
}

ZY_API(pe) int ZY_SF_format_solve_qvfea_analysis(const char* scratch_dir, int num_modes, double lower_frequency,
                                                double upper_frequency, double default_temperature) {
    ZY_TRACE("ZY_SF_format_solve_qvfea_analysis");
    if (zy::at_level(zy::Level::Earliest))
        return zy::sf::early::format_solve_qvfea(scratch_dir, num_modes, lower_frequency, upper_frequency,
                                                default_temperature);
    run_button button;
    zy::note_retiring_call("ZY_SF_format_solve_qvfea_analysis");  // counted also when not initialised
    ZY_CHECK_INIT();
    static const run_spec spec{1, "QVFEA Analysis", true,
                               run_check::before_mark, {"Structures P.E."}, false, run_unchanged};
    std::vector<run_value> v = run_values(default_temperature, upper_frequency, lower_frequency, num_modes);
    v.push_back({"ScratchDir", Property::text, 0, 0, run_scratch(scratch_dir)});
    return sf_run(spec, 0, v);
}
