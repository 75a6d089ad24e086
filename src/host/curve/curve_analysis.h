// Curve analysis: the display settings of a curve's shape analysis, kept
// with each curve (its "curve_analysis" extra: saved, undone, a change marks
// the part modified), and the inflections of a curve.
#pragma once
#include <vector>

#include "host/om/om.h"

// The record in the host's order.  Until a curve is given one, the
// defaults below answer.
struct CRVANL_record_s {
    int mode = 0;                      // 0 off, 1 shown
    int switches[5] = {1, 0, 0, 0, 0};  // comb, inflections, peaks, knots, end labels
    double comb_scale = 1.0;           // of the comb's needles against the curvature
    int density = 10;                  // needles per span
    int density_method = 0;            // 0 per span, 1 over the whole curve
    double range[2] = {0, 100};        // percent of the curve
    int max_switch = 0;                // 1: the needles are cut at max_length
    double max_length = 10.0;
    int projection = 0;                // 0 none, 1 onto the plane normal to `vector`
    double vector[3] = {0, 0, 1};
};

// The record of a curve (the defaults when it has none).
CRVANL_record_s CRVANL_read_CARecord(tag_t curve);
// Gives the curve the record; raises ERROR_bad_argument_code for a value
// that is not finite or a switch that is not 0 or 1 (nothing changes).
void CRVANL_write_CARecord(tag_t curve, const CRVANL_record_s& record);

// The points where the curvature of the curve, seen along `direction` (a
// curve's projection onto the plane normal to it; null: the curve's own
// plane, or for a curve in no plane the plane its first and second
// derivatives span most), changes sign, between `low` and `high` percent of
// its parameter range, in order along the curve.  Raises
// ERROR_bad_argument_code for a zero or non-finite direction, and the
// kernel's code for a curve it cannot evaluate.
std::vector<double> CRV_PROPS_calc_inflection_pts(tag_t curve, const double* direction, double low, double high);
