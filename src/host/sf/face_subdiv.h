// Automatic subdivision of touching faces: faces of different bodies that
// lie on each other within a tolerance are each split by the other, so
// that their meshes can match node for node.  See docs/host/sf.md,
// "Automatic face subdivision".
#pragma once
#include <vector>

#include "host/feat/feat.h"

constexpr const char* SF_FACE_SUBDIV_feature_type = "FACE_SUBDIV";

// A pair of matching faces: a face of the first body and the face of the
// other body that covers it, and the area they share.
struct SF_face_pair {
    tag_t face_1 = 0;
    tag_t face_2 = 0;
    double area = 0;
};

// Finds the pairs of `faces` (CAE faces of the work part, or faces of
// design bodies) that belong to different bodies and share an area within
// `tolerance`, and, unless `find_only`, splits each face by the others it
// touches: a "FACE_SUBDIV" feature on the design (or idealized) body of
// each, in that body's part, so that the CAE bodies follow.  `pairs` are
// then the matching faces after the split (faces of the kind given).
// `reserved` is kept for the host's options (this host has none), and the
// preview data must be null.  0, or a code with nothing changed.
int SF_AM_create_auto_face_subdiv(const tag_t* faces, int count, double tolerance, int find_only, int reserved,
                                  const void* preview, std::vector<SF_face_pair>* pairs);
