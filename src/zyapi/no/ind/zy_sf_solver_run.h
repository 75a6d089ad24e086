// The solver runs of the two earlier levels (zy_sf_solver_run.cpp, the
// previous level's; zy_sf_solver_run_early.cpp, the earliest level's).
// The exports whose arguments differ between the levels are defined in
// levels/<level>/ and call these.
#pragma once
#include "host/undo/undo.h"
#include "zy_sf_retired.h"

namespace zy::sf {

// Puts the undo button back as it was found, on every way out.
class UndoButtonScope {
public:
    UndoButtonScope() : unlocked_(undo_is_unlocked()) {}
    ~UndoButtonScope() {
        if (unlocked_)
            unlock_undo_button();
        else
            lock_undo_button();
    }
    UndoButtonScope(const UndoButtonScope&) = delete;
    UndoButtonScope& operator=(const UndoButtonScope&) = delete;

private:
    bool unlocked_;
};

// A run's undo mark: a failure to set it is only logged ("Failed to set
// UNDO mark - code  %d"); `important` makes it one.  0 when not set.
int run_set_mark(int visibility, const char* name, bool important);

namespace prev {
int analysis_ansys(int solve_option, double default_temperature, double upper_frequency, double lower_frequency,
                   int num_modes);
int format_solve_ansys(const ZY_SF_ansys_solve_data_s* data);
int analysis_nastran(int solve_option, double default_temperature, double upper_frequency, double lower_frequency,
                     int num_modes);
}  // namespace prev

namespace early {
int analysis_abaqus(const char* scratch_dir, int solve_option, int num_modes, double lower_frequency,
                    double upper_frequency, double default_temperature);
int analysis_ansys(const char* job_name, int solve_option, const char* group, double default_temperature,
                   double upper_frequency, double lower_frequency, int num_modes);
int format_solve_ansys(const char* job_name, const char* group, const ZY_SF_ansys_solve_data_s* data);
int analysis_nastran(int solve_option, const char* group, double default_temperature, double upper_frequency,
                     double lower_frequency, int num_modes);
int format_solve_qvfea(const char* scratch_dir, int num_modes, double lower_frequency, double upper_frequency,
                       double default_temperature);
}  // namespace early

}  // namespace zy::sf
