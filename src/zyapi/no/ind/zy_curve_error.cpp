// The code table of the curve module and its registration.
#include "zy_frame.h"

namespace {
const ERROR_code_text_s curve_table[] = {
    {1480000, "Input parameter must be a point (ZY_point_type)"},
    {1480001, "Input parameter must be a line or a straight edge"},
    {1480002, "Input parameter must be an arc or a circular edge"},
    {1480003, "Input parameter must be a matrix (ZY_matrix_type)"},
    {1480004, "Absolute value of the difference between angles must be less than two pi"},
    {1480005, "Start angle must be less than the end angle"},
    {1480006, "Input parameter must be the tag of a conic object"},
    {1480007, "Parameters represent a degenerate conic"},
    {1480008, "Start angle not in range of 0 to two pi"},
    {1480009, "General conic endpoints have different Z coordinates"},
    {1480010, "Conic type parameter is not valid"},
    {1480011, "Input parameter must be a spline (ZY_spline_type)"},
    {1480012, "Data for bspline has invalid order or pole count"},
    {1480013, "Data for bspline has unrepairable degeneracy in pole array"},
    {1480014, "Data for bspline has negative or zero weight for a pole"},
    {1480015, "Data for bspline cannot be fixed for create or miscellaneous error"},
    {1480016, "Conic endpoints don't select same branch or cannot determine sense"},
    {1480018, "Bspline smooth continuity order exceeds order or is less than 0"},
    {0, nullptr},
};
}  // namespace

// No once-flag of its own: the module-initialisation list runs it once.
void ZY_CURVE__register_error_table() {
    ERROR_register_decoder_fn(1480000, 5000, ERROR_decode_in_table, curve_table);
}
