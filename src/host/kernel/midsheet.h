// Sheets between faces of thin bodies: the midsurface of a pair of
// opposite faces, and a face taken out as a sheet of its own.
#pragma once
#include <string>

#include "host/kernel/topology.h"

namespace KN {

// The sheet halfway between two faces of a thin body: face `face_1` of
// `t1` offset by half its distance from face `face_2` of `t2`, towards it,
// as a sheet of one face (label "mid").  KN_ERR_degenerate when the faces
// touch; KN_ERR_failure when the engine cannot offset the face.
Result mid_sheet(const Topology& t1, int face_1, const Topology& t2, int face_2, const Options& options = {});
// A sheet of one face: a copy of face `face` of `t` (label "mid").
Result face_sheet(const Topology& t, int face);
// A sheet of one face: face `face` of `t` offset by `distance` along its
// normal (away from a solid's material for a positive distance; a copy at
// 0), its face labelled `label`.  KN_ERR_failure when the engine cannot
// offset the face so far (a curved face offset through its centre) or
// gives no valid sheet.  The offset runs in the worker (isolated.h).
Result offset_sheet(const Topology& t, int face, double distance, const std::string& label);
// The solid between a sheet offset by `first` and by `second` along its
// faces' normals, its faces labelled from the makers' histories by the
// sheet's entity each comes from: "near(<face>)" at the first offset,
// "far(<face>)" at the second, "wall(<edge>)" along a boundary edge, with
// the names of `names` (the sheet's, edges included; without them "face
// <i>" and "edge <i>" by the sheet's own numbering).  The offsets may come
// in either order: they are taken in one order, so the solid is the same,
// the right way out.  Faces meeting at an angle keep their corners
// (intersection joins).  The engine's offsets run in the worker
// (isolated.h).  KN_ERR_bad_parameter for a body without faces or offsets
// closer than the kernel's distance tolerance; KN_ERR_failure when the
// engine cannot thicken the sheet, or its solid is not one valid solid (by
// is_valid, as read back here) whose volume lies within the sides' areas
// times the thickness less what the slabs of faces meeting at an angle
// share, and 1.25 times the far side's plus what the corners fill
// (docs/host/kernel.md, "Thickened sheets").
Result thicken_sheet(const Body& sheet, double first, double second, const NameTable* names = nullptr);

}  // namespace KN
