// Subdivided faces by isoclines (SUBDIV_ISOCLINE): faces of a body split
// where their normal makes a given angle with a direction.  A feature of
// the body's history (it modifies the body), which the update rebuilds
// when the body, the angle (a size expression the feature owns) or the
// direction objects change.  The faces are held by persistent name (a face
// split earlier in the history stands for all its pieces), the directions
// as the direction objects themselves.
//
// The isoclines are taken about the first direction and, when the feature
// has one, also about the second: each face is split along both sets.
// The pieces are named after the face they came from, so they keep their
// tags when the body is edited.  See docs/host/feat.md, "Subdivided faces
// by isoclines".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* SUBDIV_ISOCLINE_feature_type = "SUBDIV_ISOCLINE";

// What an isocline subdivision holds now: its body, its faces (the face
// object each name stands for now: the face, or the first of the pieces it
// was split into; 0 where the name is no longer in the body), its two directions (0: no second) and its angle's expression text
// (degrees).
struct SUBDIV_isocline_parms_t {
    tag_t body = 0;
    std::vector<tag_t> faces;
    tag_t direction_1 = 0, direction_2 = 0;
    std::string angle;
};

// True for a subdivide feature (of any subdivision kind); true for the
// isocline kind, the only one this host makes.
bool SUBDIV_is_a(const FEAT_record* f);
bool SUBDIV_is_isocline(const FEAT_record* f);

// A new isocline subdivision of the work part on `body` (a built body of
// it): the faces (faces of that body, at least one), the angle's
// expression text, the first direction (required) and the second (0 for
// none), each an object DIRR_ask_direction reads; built at once.  Runs
// under a mark of its own: raises FEAT_ERR_bad_input for a face of another
// body or a missing or unreadable direction, FEAT_ERR_bad_size for an
// angle not between 0 and 180 degrees, the builder's code when the faces
// cannot be split; nothing is made then.
FEAT_record* SUBDIV_ISOCLINE_create_feature(tag_t body, const std::vector<tag_t>& faces, const std::string& angle,
                                           tag_t direction_1, tag_t direction_2);
SUBDIV_isocline_parms_t SUBDIV_ISOCLINE_ask_parms(const FEAT_record& f);
// The edits (the caller runs the update): the angle's text, the faces
// (faces of the feature's body; none leaves the feature without faces,
// which then fails in the update) and one of the directions (`which` 1 or
// 2) changed to take `given`'s direction: a smart direction lends the
// feature's direction object its construction (SO_replace_parms); the
// vector of another object (a line, straight edge or planar face) is
// copied into it, which then loses its construction.  The object given is
// left as it is.  Each logs the feature for update; raises as the creation
// (a second direction set where the feature has none is taken as it is).
void SUBDIV_ISOCLINE_set_angle(FEAT_record* f, const std::string& angle);
void SUBDIV_ISOCLINE_set_faces(FEAT_record* f, const std::vector<tag_t>& faces);
void SUBDIV_ISOCLINE_set_direction(FEAT_record* f, int which, tag_t given);
