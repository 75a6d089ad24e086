// The previous level's solver runs whose arguments differ at the earliest
// level (zy_sf_solver_run.cpp has the run).
#include "zy_frame.h"
#include "zy_sf_solver_run.h"

ZY_API(p) int ZY_SF_analysis_ansys(int, int solve_option, double default_temperature, double upper_frequency,
                                   double lower_frequency, int num_modes) {
    ZY_TRACE("ZY_SF_analysis_ansys");
    return zy::sf::prev::analysis_ansys(solve_option, default_temperature, upper_frequency, lower_frequency,
                                        num_modes);
}

ZY_API(p) int ZY_SF_format_solve_ansys_analysis(int, const ZY_SF_ansys_solve_data_s* data) {
    ZY_TRACE("ZY_SF_format_solve_ansys_analysis");
    return zy::sf::prev::format_solve_ansys(data);
}

ZY_API(p) int ZY_SF_analysis_nastran(int, int solve_option, double default_temperature, double upper_frequency,
                                     double lower_frequency, int num_modes) {
    ZY_TRACE("ZY_SF_analysis_nastran");
    return zy::sf::prev::analysis_nastran(solve_option, default_temperature, upper_frequency, lower_frequency,
                                          num_modes);
}
