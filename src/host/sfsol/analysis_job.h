// The earliest level's solver control definitions and analysis records:
// a view of the active solution's run properties, and the job data that
// feed the one format-and-solve of the decks (deck.h).
//
// The run properties of a solution (SFOM_SOL_run_properties): its own
// property of the name, else (for a solver that keeps them there) its
// solver property, else the property of that name of each of its steps.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

namespace TRX {
namespace CaeFem {
class Property;
}
}  // namespace TRX

// A run parameter written into a property: a real, an integer or a text,
// taken only by a property of that kind (others are left).
struct SFOM_run_value_s {
    const char* name;
    int kind;  // TRX::CaeFem::Property::Kind: 1 integer, 2 real, 3 text
    double real;
    int integer;
    std::string text;
};
std::vector<tag_t> SFOM_SOL_run_properties(tag_t solution, const char* name, bool solver_too);
// Writes the value into the property (an expression or field it followed
// is dropped) and notes it written (sfsol.h).
void SFOM_SOL_set_run_value(tag_t property, const SFOM_run_value_s& value);

// --- Solver control definitions (fields in this order) ----------------------
struct SFOM_solver_controls_s {
    tag_t solution;              // the active solution asked (0: none)
    double default_temperature;  // "Default Temperature"
    // The restart request: 1 continues from the solution's last results.
    // No property keeps it: the ask gives 0, and every run writes 0.
    int restart;
    int algorithm;  // "Algorithm" (ANSYS; ZY_SFANS_algorithm_t)
    int reserved;
    int num_modes;          // "NumModes" (unset: 0)
    double lower_frequency;  // "LowerFreq"
    double upper_frequency;  // "UpperFreq"
    // 1 when the active solution takes no modes (it is no modal
    // solution), else 0; the ask sets it.
    int no_modes_needed;
};
// Fills the record from the active solution of the simulation
// (lbc_case.h); unset values read as 0.  Without an active solution: 0s.
void SFOM_solver_ask_control_defs(SFOM_solver_controls_s* controls);
// Writes the temperature, the frequencies, the number of modes and the
// algorithm into the run properties of the record's solution (those it
// has; 0: nothing).
void SFOM_solver_update_control_defs(const SFOM_solver_controls_s* controls);
// Nothing is attached to the record: clears it.
void SFOM_solver_free_controls_data(SFOM_solver_controls_s* controls);

// --- Analysis records ---------------------------------------------------------
constexpr size_t SF_ANALYSIS_job_name_size = 256;  // field, the terminator included
constexpr size_t SF_ANALYSIS_scratch_size = 256;
// Loads and constraints to solve: a step (or the solution) of the active
// solution whose groups alone go into the deck (0: the default, every
// step's), and how many members its groups hold.
struct SF_ANALYSIS_lbc_group_s {
    tag_t group;
    int count;
};
struct SF_ANALYSIS_job_s {
    int solve_option;  // 0 writes the deck and solves, another value writes it only
    char job_name[SF_ANALYSIS_job_name_size];     // the deck's title ("": the solution's name)
    char scratch_dir[SF_ANALYSIS_scratch_size];  // the solver's scratch directory (kept only)
};
struct SF_ANALYSIS_solution_s {
    tag_t solution;
    SF_ANALYSIS_lbc_group_s* lbc;
    SF_ANALYSIS_job_s* job;
    unsigned char background;  // 1: the solver is not waited for
};
// Points the records at each other: the active solution, the default
// group data, solve option 0, the solution's name as job name, the
// variable VRAX_TMP_DIR (else "") as scratch directory, background 1.
void SF_ANALYSIS_init_solution_data(SF_ANALYSIS_solution_s* solution, SF_ANALYSIS_job_s* job,
                                    SF_ANALYSIS_lbc_group_s* lbc, int reserved, void* auxiliary);
// Writes the deck of the records' solution (title, group) and solves it
// when the solve option is 0 (SF_ANALYSIS_format_solve1's results; 1765129
// without a solution).
int SF_ANALYSIS_format_solve(SF_ANALYSIS_solution_s* solution);
void SF_ANALYSIS_free_solution_data(SF_ANALYSIS_solution_s* solution);
// The step (or the active solution itself) of that name of the active
// solution, with its members' count; group 0 and count 0 for none.
void SFLBC_get_named_active_lbc_group_data(const char* name, SF_ANALYSIS_lbc_group_s* data);
void SFLBC_free_active_lbc_group_data(SF_ANALYSIS_lbc_group_s* data);
