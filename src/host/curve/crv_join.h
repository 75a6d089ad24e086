// The host's joiner and joined-curve features: a chain of curves and
// edges, met end to end within a tolerance, made one curve (exactly, or
// fitted), as a plain curve, as the chains of a set of curves, or as a
// feature (kind "CRV_JOIN", output kind feature_output_curve) that follows
// its curves.  See docs/host/curve.md, "Joined curves".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/kernel/curves.h"

// The joiner's codes.
constexpr int CRV_JOIN_gap = 1;           // the curves do not make one chain end to end
constexpr int CRV_JOIN_branch = 3;        // more than two ends meet at a point
constexpr int CRV_JOIN_empty = 4;         // no curve
constexpr int CRV_JOIN_fit = 5;           // the joined curve could not be made
constexpr int CRV_JOIN_degenerate = 6;    // a curve of no length
constexpr int CRV_JOIN_no_object = 7;     // a tag that names no object
constexpr int CRV_JOIN_not_curve = 8;     // an object that is no curve (or edge where none is taken)
constexpr int CRV_JOIN_bad_method = 9;    // a method outside 1 to 4
constexpr int CRV_JOIN_bad_fit = 10;      // method 4's degree or segments out of range
constexpr int CRV_JOIN_ERR_not_join = 1105004;  // not a joined-curve feature

// Methods: 1 the curves' exact union as one spline, 2 a cubic and 3 a
// quintic fitted over eight even spans per curve, 4 a spline of `degree`
// over `segments` even spans (least squares).
struct CRV_JOIN_fit_s {
    int method = 1;
    int degree = 3, segments = 1;
};

// The one curve of a chain (any order, either way round) within
// `tolerance`; 0 (the curve in `out`) or a joiner code.
int CRV_JOIN_join(const std::vector<KN::Curve>& curves, const CRV_JOIN_fit_s& fit, double tolerance, KN::Curve* out);
// The joiner over objects: each a curve (or edge when `edges`); 0 or a
// joiner code.
int CRV_JOIN_join_objects(const std::vector<tag_t>& objects, bool edges, const CRV_JOIN_fit_s& fit, double tolerance,
                          KN::Curve* out);
// The chains of a set of curves (groups that meet end to end, each in
// chain order), each joined; 0 or the first chain's joiner code.
int CRV_JOIN_auto_join(const std::vector<tag_t>& curves, const CRV_JOIN_fit_s& fit, double tolerance,
                       std::vector<KN::Curve>* out);

// The host's joined-curve instance (CRV_JOIN_instance_s): the stored
// method (method - 1), fit, tolerances and the section as strings.
struct CRV_JOIN_instance_s {
    int method = 0;  // stored: method - 1
    int degree = 3, segments = 1;
    double string_tolerance = 0, distance_tolerance = 0, angle_tolerance = 0;
    std::vector<int> sizes, directions;
    std::vector<tag_t> objects;
    tag_t feature = 0;
};
// The feature in the work part, solved at once: 0 (instance.feature set)
// or a joiner code (a code of the feature service raised).
int CRV_JOIN_create_frec(CRV_JOIN_instance_s* instance);
// The feature given the instance (instance.feature) and solved.
int CRV_JOIN_update_frec(const CRV_JOIN_instance_s& instance);
int CRV_JOIN_read_frec(tag_t feature, CRV_JOIN_instance_s* instance);
bool CRV_JOIN_is_join(tag_t feature);
