// The earliest level's ANSYS and NASTRAN runs, which take a job name and
// the name of the lbc group to solve (zy_sf_solver_run_early.cpp has the
// runs).
#define ZY_SF_EARLIEST_LEVEL
#include "zy_frame.h"
#include "zy_sf_solver_run.h"

ZY_API(e) int ZY_SF_analysis_ansys(const char* job_name, int solve_option, const char* group,
                                   double default_temperature, double upper_frequency, double lower_frequency,
                                   int num_modes) ZY_NO_INIT_CHECK ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_analysis_ansys");
    return zy::sf::early::analysis_ansys(job_name, solve_option, group, default_temperature, upper_frequency,
                                         lower_frequency, num_modes);
}

ZY_API(e) int ZY_SF_format_solve_ansys_analysis(const char* job_name, const char* group,
                                                const ZY_SF_ansys_solve_data_s* data) {
    ZY_TRACE("ZY_SF_format_solve_ansys_analysis");
    return zy::sf::early::format_solve_ansys(job_name, group, data);
}

ZY_API(e) int ZY_SF_analysis_nastran(int, int solve_option, const char* group, double default_temperature,
                                     double upper_frequency, double lower_frequency, int num_modes) {
    ZY_TRACE("ZY_SF_analysis_nastran");
    return zy::sf::early::analysis_nastran(solve_option, group, default_temperature, upper_frequency,
                                           lower_frequency, num_modes);
}
