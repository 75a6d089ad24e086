// Revolved features (REVOLVED): a profile of curves and edges turned about
// an axis between two angles; a closed planar loop gives a solid that the
// sign combines with the part's target (or, sign 0, a body of its own), an
// open one a sheet of its own.  The record keeps the profile as typed
// inputs (and, once it follows one, the datum axis), the angles as size
// expressions (start, end, degrees), and FEAT_sweep_data: the host sweep
// type, the axis point and direction, the region point, the option flags.
// See docs/host/feat.md, "Revolutions and tubes".
#pragma once
#include <vector>

#include "host/feat/sweep.h"

// Host sweep types of revolutions: untrimmed, trimmed to one or two faces.
constexpr int SWEEP_type_revolve = 201;
constexpr int SWEEP_type_revolve_trim1 = 202;
constexpr int SWEEP_type_revolve_trim2 = 203;

// The sweep builder for revolutions: the REVOLVED feature of the profile
// about the axis through `axis_point` along `direction`, applied at once.
// Types 202 and 203 turn the closed profile from the start angle up to the
// trim objects (faces by name, bodies; kept as the feature's inputs, so
// the trim follows them on update) or between them; the end angle is kept
// but not read.  Returns 0 and the record, or a code with nothing made:
// SWEEP_ERR_bad_trim for a type other than 201 to 203 (type 0 stands for a
// trim kind without a revolution type), FEAT_ERR_no_object for a trim
// object that is no face or body, KN_ERR_degenerate for trim objects that
// do not bound the revolution, FEAT_ERR_bad_size for
// an offset other than zero, FEAT_ERR_bad_value for a point or direction
// not finite, the codes of SWEEP_profile_inputs, and the kernel's code for
// a profile or angles that make nothing.
int SWEEP_create_revolved_sweeps(int type, const std::vector<SWEEP_string>& profile,
                                 const std::vector<tag_t>& trim_objects, const TRX::UString limits[2],
                                 const TRX::UString offsets[2], bool option_flag_1, bool option_flag_2,
                                 const double region_point[3], const double axis_point[3],
                                 const double direction[3], int sign, std::vector<FEAT_record*>* records);

// The axis point and direction a revolved feature turns about now.
void SWEEP_ask_revolution_axis(const FEAT_record& f, double point[3], double direction[3]);
