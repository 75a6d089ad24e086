// Edits of whole bodies for the legacy face and body routines (see base.h
// for the areas of the kernel): hollowing a solid through faces opened in
// it, turning a sheet's normals round, and bounding a sheet's face to a
// parameter box of its surface.  Each returns the changed body with the
// history of its one input.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// The solid hollowed to a wall of `thickness`, the faces `open` (indices
// in topology(body)) removed: the wall lies inside the solid's faces, or
// outside them when `outward`.  KN_ERR_bad_parameter for a body that is
// no solid, no face to open, an index out of range or a thickness not
// above the distance tolerance; KN_ERR_failure when the engine cannot
// hollow it (a wall thicker than the solid allows).
Result hollow(const Body& body, const std::vector<int>& open, double thickness, bool outward,
              const Options& options = {});

// A face with a wall of its own (index in topology(body), thickness).
struct HollowFaceWall {
    int face = 0;
    double thickness = 0;
};
// The solid hollowed to a wall of `thickness` inside its faces, the faces of
// `own` with their own walls (the engine's offset of one face), the faces
// `open` removed; with none open, the wall closes round a void (the solid's
// shell and its inward offset turned round: each inner face made from the
// outer face it lies under).  KN_ERR_bad_parameter for a body that is no
// solid, an index out of range or twice, or a thickness not above the
// distance tolerance (or not finite); KN_ERR_failure when the engine cannot
// hollow it (a wall thicker than the solid allows).
Result hollow_variable(const Body& body, const std::vector<int>& open, double thickness,
                       const std::vector<HollowFaceWall>& own, const Options& options = {});

// The body as it is, every face, edge and vertex its own: the result of a
// feature that changes no geometry (a symbolic thread).
Result unchanged(const Body& body);

// The body with every face's normal turned round (its faces and edges the
// same, their orientation reversed).
Result reversed(const Body& body);

// A sheet of one face rebuilt on its surface over the parameter box
// (u minimum, u maximum, v minimum, v maximum), its face labelled as the
// face it replaces.  KN_ERR_bad_parameter for a body that is not a sheet
// of one face or a box that is empty or not finite.
Result bounded_to_box(const Body& sheet, const double box[4]);

}  // namespace KN
