// The earliest level's solver runs: the run parameters written through the
// host's solver control definitions (a view of the active solution's run
// properties) and the analysis records filled and handed to the one
// format-and-solve of the decks (host/sfsol/analysis_job.h).
//
// Every run with a protected section keeps the undo button's state and
// puts it back on every way out; a host failure inside the section rolls
// back to the run's mark when one was set (the mark stays).  Job names and
// scratch directories go into fixed fields of the job data: a null job
// name, or a text longer than its field, is refused with 1765011 before
// anything changes, never cut; a job name (the deck's title line) with a
// control character is refused the same way.
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/rtenv/rtenv.h"
#include "host/sf/sf.h"
#include "host/sfsol/analysis_job.h"
#include "host/sfsol/deck.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_solver_run.h"

namespace {

constexpr int kBadOption = 1765114;
constexpr int kNoModes = 1765115;
constexpr int kBadScratch = 1765113;

// Whether a text fits a field of `size` bytes with its terminator.
bool fits(const char* text, size_t size) { return text && std::strlen(text) < size; }

// A job name is the deck's title line: it fits its field and holds no
// control character (a line break would start a card of its own).
bool job_name_ok(const char* name) {
    if (!fits(name, SF_ANALYSIS_job_name_size)) return false;
    for (const char* c = name; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20) return false;
    return true;
}

void copy_field(char* field, size_t size, const char* text) {
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

// The control update: field 0x30 cleared first where the run does, the
// run's values written, the restart request cleared.
void update_controls(SFOM_solver_controls_s* c, bool clear_first, double temperature, int modes, double lower,
                     double upper) {
    if (clear_first) c->no_modes_needed = 0;
    SFOM_solver_ask_control_defs(c);
    c->default_temperature = temperature;
    c->num_modes = modes;
    c->lower_frequency = lower;
    c->upper_frequency = upper;
    c->restart = 0;
    SFOM_solver_update_control_defs(c);
}

// The analysis records of a run, initialised together, released on every
// way out.
struct Records {
    SF_ANALYSIS_solution_s solution{};
    SF_ANALYSIS_job_s job{};
    SF_ANALYSIS_lbc_group_s defaults{}, named{};
    unsigned char auxiliary[16] = {};
    Records() {
        SF_ANALYSIS_init_solution_data(&solution, &job, &defaults, 0, auxiliary);
        solution.background = 0;
    }
    ~Records() {
        SF_ANALYSIS_free_solution_data(&solution);
        SFLBC_free_active_lbc_group_data(&named);
    }
    // The named group's loads and constraints instead of the default ones,
    // when it has any.
    void choose(const char* group) {
        if (!group) return;
        SFLBC_get_named_active_lbc_group_data(group, &named);
        if (named.count > 0) {
            SFLBC_free_active_lbc_group_data(&defaults);
            solution.lbc = &named;
        }
    }
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;
};

int map_abaqus(int code) {
    switch (code) {
        case 0:
        case 1543200: return 0;
        case 1543204: return 1765116;
        case 1543207: return 1765117;
        case 1543214: return 1765118;
        default: return 1765119;
    }
}

}  // namespace

namespace zy::sf::early {

int analysis_abaqus(const char* scratch_dir, int solve_option, int num_modes, double lower_frequency,
                    double upper_frequency, double default_temperature) {
    UndoButtonScope button;
    ZY_CHECK_INIT();
    int mark = 0;
    ZY_TRY {
        int result = ZY_SF__is_work_part_scenario();
        if (solve_option >= 2) result = kBadOption;
        if (result != 0) return result;
        const char* scratch = scratch_dir ? scratch_dir : ENV_translate_variable("VRAX_TMP_DIR");
        if (!scratch) scratch = "";
        if (!fits(scratch, SF_ANALYSIS_scratch_size)) return SF_ERR_invalid_input;
        SFOM_solver_controls_s controls{};
        SFOM_solver_ask_control_defs(&controls);
        if (controls.no_modes_needed < 1 && controls.num_modes == 0) result = kNoModes;
        update_controls(&controls, false, default_temperature, num_modes, lower_frequency, upper_frequency);
        SFOM_solver_free_controls_data(&controls);
        if (result != 0) return result;
        Records r;
        copy_field(r.job.scratch_dir, sizeof r.job.scratch_dir, scratch);
        if (CFI_validate_directory_specification(r.job.scratch_dir, 100) != 0) return kBadScratch;
        mark = run_set_mark(1, "Abaqus Analysis", true);
        return map_abaqus(SF_ANALYSIS_format_solve(&r.solution));
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        return code;
    }
}

int format_solve_ansys(const char* job_name, const char* group, const ZY_SF_ansys_solve_data_s* data) {
    UndoButtonScope button;
    ZY_CHECK_INIT();
    if (!job_name_ok(job_name)) return SF_ERR_invalid_input;
    ZY_CHECK_ARG(data != nullptr, 3);
    int mark = 0;
    char work_dir[257] = "";
    ZY_TRY {
        const int check = ZY_SF__is_work_part_scenario();
        SFSOLVER_get_current_work_dir(work_dir);
        mark = run_set_mark(0, nullptr, false);
        if (check != 0) return check;
        SFOM_solver_controls_s controls{};
        controls.algorithm = data->algorithm == -1 ? SFANSYS_ask_algorithm_type(nullptr, nullptr, nullptr, nullptr)
                                                   : data->algorithm;
        const int algorithm = controls.algorithm;
        controls.no_modes_needed = 0;
        SFOM_solver_ask_control_defs(&controls);
        controls.algorithm = algorithm;
        controls.num_modes = data->num_modes;
        controls.upper_frequency = data->upper_frequency;
        controls.lower_frequency = data->lower_frequency;
        controls.default_temperature = data->default_temperature;
        controls.restart = 0;
        SFOM_solver_update_control_defs(&controls);
        Records r;
        copy_field(r.job.job_name, sizeof r.job.job_name, job_name);
        r.job.solve_option = data->solve_option;
        r.choose(group);
        const int code = SF_ANALYSIS_format_solve(&r.solution);
        return code == 2 ? 0 : code;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        SFSOLVER_set_current_work_dir(work_dir);
        return code;
    }
}

int analysis_ansys(const char* job_name, int solve_option, const char* group, double default_temperature,
                   double upper_frequency, double lower_frequency, int num_modes) {
    // The host's current algorithm, asked without a section of its own:
    // a failure there leaves the default.
    SFOM_solver_controls_s controls{};
    try {
        if (ZY_is_initialized()) SFOM_solver_ask_control_defs(&controls);
    } catch (const std::exception& e) {
        zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    const ZY_SF_ansys_solve_data_s data{solve_option,  controls.algorithm, num_modes, upper_frequency,
                                        lower_frequency, default_temperature};
    return format_solve_ansys(job_name, group, &data);
}

int analysis_nastran(int solve_option, const char* group, double default_temperature, double upper_frequency,
                     double lower_frequency, int num_modes) {
    UndoButtonScope button;
    ZY_CHECK_INIT();
    int mark = 0;
    ZY_TRY {
        const int check = ZY_SF__is_work_part_scenario();
        mark = run_set_mark(0, nullptr, false);
        if (check != 0) return check;
        SFOM_solver_controls_s controls{};
        update_controls(&controls, true, default_temperature, num_modes, lower_frequency, upper_frequency);
        SFOM_solver_free_controls_data(&controls);
        Records r;
        r.job.solve_option = solve_option;
        r.choose(group);
        const int code = SF_ANALYSIS_format_solve(&r.solution);
        return code == 9 ? 0 : code;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        return code;
    }
}

int format_solve_qvfea(const char* scratch_dir, int num_modes, double lower_frequency, double upper_frequency,
                       double default_temperature) {
    UndoButtonScope button;
    int result = ZY_is_initialized() ? 0 : ZY_ERR_NOT_INITIALIZED;
    int mark = 0;
    ZY_TRY {
        if (result != 0) return result;
        if (scratch_dir && !fits(scratch_dir, SF_ANALYSIS_scratch_size)) return SF_ERR_invalid_input;
        if ((result = ZY_SF__is_work_part_scenario()) != 0) return result;
        mark = run_set_mark(1, "QVFEA Analysis", true);
        SFOM_solver_controls_s controls{};
        update_controls(&controls, true, default_temperature, num_modes, lower_frequency, upper_frequency);
        Records r;
        if (scratch_dir) copy_field(r.job.scratch_dir, sizeof r.job.scratch_dir, scratch_dir);
        return SF_ANALYSIS_format_solve(&r.solution);
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        return code;
    }
}

}  // namespace zy::sf::early
