// Geometric expressions: features that measure the model and own an
// expression holding the measure.
//
// Three kinds, each without a body of its own (solved at its place in the
// history like the kinds of no object, feature_output_assembly):
//   GEXP_DISTANCE  the least distance between two objects (KN::min_distance)
//   GEXP_ANGLE     the angle in degrees (0 to 180) between the directions
//                  of two objects; each object's integer, when not 0,
//                  turns its direction round
//   GEXP_LENGTH    the length of a curve or an edge (KN::length)
// Objects: points, curves, datum planes and axes (angles only) and bodies
// by persistent id, faces and edges by persistent name, as typed inputs, so
// the measure follows the features before it.  Directions: a line's or a
// linear edge's direction, an arc's or circular edge's axis, a planar
// face's outward normal, a cylindrical or conical face's axis, a datum
// plane's normal, a datum axis's direction.  Each object has a companion,
// the occurrence it is measured through; this host measures objects of the
// work part itself, so a companion must be 0 (stored and given back).
//
// The feature's data is the record layout of feat_records.h: input_sets
// {objects}, ints the angle's two integers, tags {companions, {expression}}.
// Its expression is a system expression of the part, owned by the feature
// and marked geometric (EXP::set_geometric): a user edit of it is refused
// (EXP_ERR_measured), a rename is not.  Each solve writes the measure as
// the expression's formula ("%.15g"), so the features whose sizes rest on
// it, which come after it in the history and have it as a parent
// (FEAT_ask_parents), are built from the new value in the same update.  An
// object that is gone fails the feature (FEAT_ERR_bad_input) and the
// features that read its expression are left inactive.  See
// docs/host/feat.md, "Geometric expressions".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* GEXP_distance_type = "GEXP_DISTANCE";
constexpr const char* GEXP_angle_type = "GEXP_ANGLE";
constexpr const char* GEXP_length_type = "GEXP_LENGTH";
constexpr int GEXP_ERR_not_measurable = 875033;  // an object the measure does not take
constexpr int GEXP_ERR_not_gexp = 875233;        // no geometric-expression feature of that measure

// The measured object of a feature: the object, its companion and (angle)
// its integer.
struct GEXP_object {
    tag_t object = 0;
    tag_t companion = 0;
    int reverse = 0;
};

// Creates a measuring feature of `type` (one object for a length, two
// otherwise) in `part`, after its current feature, under an invisible mark:
// 0 and the feature, or the code of what was refused with nothing made.
int GEXP_create_feature(tag_t part, const char* type, const std::vector<GEXP_object>& objects, tag_t* feature);
// Gives the feature new objects (as many as it has) and solves it: 0, or
// the code with the feature as it was.  FEAT_ERR_cycle when an object
// rests on the feature's own expression.
int GEXP_edit_feature(tag_t feature, const char* type, const std::vector<GEXP_object>& objects);
// The objects the feature measures now (0 for a face or edge whose name is
// gone): 0, or GEXP_ERR_not_gexp for a feature of another measure.
int GEXP_ask_objects(tag_t feature, const char* type, std::vector<GEXP_object>* objects);
// The feature's expression (0 for a feature of no measure).
tag_t GEXP_ask_exp(const FEAT_record& f);
// True for a measuring feature.
bool GEXP_is_gexp(const FEAT_record& f);
