// The curve-fit preferences, part of a part's modelling preferences
// (srfc.h: stored with the work part, noted for undo): the output method of
// rebuilt curves (0 cubic, 1 quintic, 2 by the largest degree and number of
// segments below) and, for method 2, the largest degree and number of
// segments.  Curve features take their fitting defaults from them.
// Defaults: method 0, degree 3, 10 segments; until a method is set, the
// method is the customer default "ZYHOST_CURVE_FIT_METHOD" when the
// defaults file has it.
#pragma once

// set 0: *method receives the output method; set 1: the method becomes
// *method.  Values are kept as given (the callers check them).
void cdUIaskoutput_quintic(int set, int* method);
int modl_prefs_rebuild_ask_max_degree();
int modl_prefs_rebuild_ask_max_segments();
void modl_prefs_rebuild_set_max_degree(int degree);
void modl_prefs_rebuild_set_max_segments(int segments);

// The host's check of curve-fit data given to a curve feature: the method
// is 0, 1 or 2; for method 2 the degree lies in 1..24 and the segments in
// 1..999.  Returns 0 or the host's code (875120 for a method, 875258 for a
// degree, 875143 for a number of segments).
int bc_validate_curve_fit_data(int method, int degree, int segments);
