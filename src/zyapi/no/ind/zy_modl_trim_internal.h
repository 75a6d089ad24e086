// Checks that the sheet trims share (ZY_MODL_trim_sheet and the trimmed
// sheet feature), each giving the first failing code.
#pragma once
#include <vector>

#include "host/om/om.h"

namespace zy {
namespace trim {

// A sheet body of the part (not an occurrence): 0, 875027 no object,
// 875032 no body, 875158 no sheet, 875161 an occurrence.
int check_sheet(tag_t sheet);
// What a bounding object is: a curve or edge, a face, a datum plane.
enum Bound { bound_curve, bound_face, bound_plane };
// 0 and its kind, 875027 for no object, 875033 for an occurrence or
// anything else.
int sort_bound(tag_t object, Bound* kind);
// The region option (0 or 1: 875160), the point count (at least 1:
// 875045), the points (given and finite: the code of argument
// `points_position`) and the tolerance (positive and finite: 875036), in
// that order; the points copied to `region`.
int check_region(int option, int count, const double* points, int points_position, double tolerance,
                 std::vector<double>* region);

// The code of a trim's status (FFEDIT_trim_status_code); for open bounds
// with open ends, those ends handed to the caller (*num_gaps points, three
// doubles each, in host memory).
int status_code(int status, const std::vector<double>& open, int* num_gaps, double** gaps);

}  // namespace trim
}  // namespace zy
