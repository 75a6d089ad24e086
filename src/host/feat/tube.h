// Tubes (TUBE): a round section swept along a path of curves and edges,
// its outer and inner diameter size expressions (inner 0: a solid rod),
// combined with the part's target by the sign (or, sign 0, a body of its
// own).  The record keeps the path as typed inputs and FEAT_sweep_data
// (host sweep type 400).  See docs/host/feat.md, "Revolutions and tubes".
#pragma once
#include <vector>

#include "host/feat/sweep.h"

constexpr int SWEEP_type_tube = 400;

// The sweep builder for tubes: the TUBE feature along the path with the
// diameters `limits` (outer, inner: expression texts), applied at once.
// Returns 0 and the record, or a code with nothing made: the codes of
// SWEEP_profile_inputs for the path, FEAT_ERR_bad_size for diameters that
// make no tube (an outer not above 0, an inner below 0 or not below the
// outer), the kernel's code for a path that does not chain or sweep.
int SWEEP_create_tube_sweeps(const std::vector<SWEEP_string>& path, const TRX::UString limits[2], int sign,
                             std::vector<FEAT_record*>* records);
