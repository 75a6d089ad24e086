// The host's offset curves: chains of curves and edges offset in their
// plane (by a distance, or by a distance and a height) or moved along a
// smart direction, kept as a feature (kind "OFFSET_CURVE", output kind
// feature_output_curve) whose outputs (splines of the part: the first in
// the record's `body`, the others in its `pieces`) follow the chain, the
// distance expressions and the direction at each update.  The plain road
// makes the feature, takes its curves and removes the feature.  See
// docs/host/surf.md ("Face evaluators and curves on faces", "Offset curves").
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr int OFFCRV_ERR_not_offset = 875004;   // not an offset-curve feature
constexpr int OFFCRV_ERR_bad_method = 875120;   // a method or corner option of no meaning
constexpr int OFFCRV_ERR_no_chain = 875005;     // no curve to offset
constexpr int OFFCRV_ERR_bad_object = 875033;   // a chain member that is no curve or edge
constexpr int OFFCRV_ERR_bad_direction = 875041;  // method 3 without a smart direction
// The host's text fields hold 1040 bytes with their terminating null.
constexpr size_t OFFCRV_text_bytes = 1040;

// One chain: its objects in order and its direction (1 as given, -1
// reversed: the offset goes to the other side).
struct OFFCRV_chain_s {
    std::vector<tag_t> objects;
    int direction = 1;
};

// The offset description (OFFCRV_instance_s): what the interface fills.
struct OFFCRV_instance_s {
    int method = 0;          // 0 by distance, 1 by two expressions, 3 along a direction
    std::string distance;    // methods 0 and 3; method 1: the in-plane distance
    std::string second;      // method 1: the height along the chain's normal
    tag_t direction = 0;     // method 3: a smart direction
    int flag = 0;
    int corner_option = 0;   // 0 arcs, 1 sharp, 2 each curve on its own
    bool has_corner_value = false;
    double corner_value = 0;
    double tolerance = 0;
    double distance_tolerance = 0;
    double reference[3] = {0, 0, 1};
    int output_type = 0, degree = 7, segments = 1;
    int settings[7] = {0, 0, 0, 0, 0, 0, 0};
    unsigned char byte_setting = 0;
    std::vector<OFFCRV_chain_s> chains;
};

// 0, or the code of a description that cannot be built: a method or
// corner option of no meaning (875120), a text that does not fit the
// host's field (1105004, the record's), no chain (875005).
int OFFCRV_validate_input(const OFFCRV_instance_s& d);
// The feature in the work part, solved at once; 0 or the code.
int OFFCRV_create_frec(const OFFCRV_instance_s& d, tag_t* feature);
// The feature given the new description and solved; 0 or the code.
int OFFCRV_update_frec(const OFFCRV_instance_s& d, tag_t feature);
// The description of a feature (its texts, chains, direction, settings).
int OFFCRV_read_frec(tag_t feature, OFFCRV_instance_s* d);
bool OFFCRV_frec_is_a_offset_curve(tag_t feature);
int OFFCRV_ask_offset_curves(tag_t feature, std::vector<tag_t>* curves);
// Removes the feature's parameters: the feature and its expressions go,
// its curves stay as plain curves.
int OFFCRV_remove_parms(tag_t feature);
// The chain's analysis: the offset direction at its start (in its plane,
// to the right of its run seen from its normal), its normal (the second
// vector) and its start tangent (the third); orientation -1 when the chain
// runs clockwise about the reference vector.  0, 1395069 when the chain
// spans no plane (the normal is then the reference and the direction
// normal to the tangent), or another code.
int OFFCRV_compute_vectors_profile(const OFFCRV_chain_s& chain, const double reference[3], int* orientation,
                                   double direction[3], double second[3], double third[3]);

// The feature's size expressions made or given its texts, one per text in
// order: an assignment ("d=5") names its expression (made, or given the
// formula), a bare formula becomes a system expression the feature owns
// (its old one at that place given the formula); expressions it no longer
// uses let go of it (those it owns are deleted).  The values are noted as
// built.
void CURVE_set_feature_sizes(FEAT_record* f, const std::vector<std::string>& texts);

// The outputs of a curve feature given its curves: the record's `body` and
// `pieces` keep their objects (given the new geometry as splines) while
// there are as many, new splines are made for more, the extra ones deleted.
void CURVE_give_feature_outputs(FEAT_record& f, const std::vector<KN::Curve>& curves);
// The same by keys: a curve of key k takes the first output not yet taken
// whose old key (`old_keys`, one per output: `body`, then `pieces`; 0 past
// its end) is k.
void CURVE_give_keyed_feature_outputs(FEAT_record& f, const std::vector<KN::Curve>& curves,
                                      const std::vector<int>& keys, const std::vector<int>& old_keys);
// One output of a curve feature as solved: a curve, or a point (at
// `point`) when the curve is null.
struct CURVE_solved_output {
    KN::Curve curve;
    double point[3] = {0, 0, 0};
};
// The same for outputs of curves and points: an output is kept only for
// one of its own sort (a point object for a point, a spline for a curve).
void CURVE_give_keyed_feature_results(FEAT_record& f, const std::vector<CURVE_solved_output>& outputs,
                                      const std::vector<int>& keys, const std::vector<int>& old_keys);
// The live output curves (and points) of a curve feature: `body`, then its
// `pieces`.
void CURVE_ask_feature_outputs(const FEAT_record& f, std::vector<tag_t>* curves);
// The curve feature whose output `curve` is, and the curve's place among
// its outputs (`body`, then `pieces`); null for none.
FEAT_record* CURVE_ask_feature_of_output(tag_t curve, size_t* index);
// The feature lets go of its output curves (they are the caller's now) and
// is deleted; the deletion's error.
int CURVE_release_feature_outputs(tag_t feature, FEAT_record* f);
