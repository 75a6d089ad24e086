// Sheets between faces of thin bodies: the midsurface of a pair of
// opposite faces, and a face taken out as a sheet of its own.
#pragma once
#include "host/kernel/topology.h"

namespace KN {

// The sheet halfway between two faces of a thin body: face `face_1` of
// `t1` offset by half its distance from face `face_2` of `t2`, towards it,
// as a sheet of one face (label "mid").  KN_ERR_degenerate when the faces
// touch; KN_ERR_failure when the engine cannot offset the face.
Result mid_sheet(const Topology& t1, int face_1, const Topology& t2, int face_2, const Options& options = {});
// A sheet of one face: a copy of face `face` of `t` (label "mid").
Result face_sheet(const Topology& t, int face);

}  // namespace KN
