// Removing small features from a body (the idealise of the finite-element
// host): holes and blends at or below given sizes, and faces named for
// removal, go by the engine's defeaturing (BRepAlgoAPI_Defeaturing), the
// gaps they leave closed by extending the faces around them.  Like every
// operation that changes a body it returns its result with the history of
// its one input.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// What to remove.  A hole is a cylindrical face the material lies outside
// of that turns at least three quarters round its axis; a blend is a
// cylindrical or toroidal face that turns less (convex or concave), its
// radius the cylinder's or the torus's minor one.  A limit of 0 or below
// removes no feature of that sort; a size within the kernel's distance
// tolerance of its limit counts as at it.
struct DefeatureSpec {
    double hole_diameter = 0;  // holes of this diameter or less
    double blend_radius = 0;   // blends of this radius or less
    std::vector<int> kept;     // faces never removed (indices of topology(body))
    std::vector<int> removed;  // faces removed whatever they are
    // When not empty: only these faces are looked at as features (a
    // region); `removed` faces go wherever they are.
    std::vector<int> within;
};

struct DefeatureOutcome {
    Result result;                     // the body without them (its one input history the body's)
    std::vector<int> removed_faces;    // the faces of the body that went
    std::vector<int> failing_edges;    // the edges of faces chosen that could not go (indices of the body)
};

// The faces `spec` chooses on `body`, ascending (no engine run).
std::vector<int> small_feature_faces(const Body& body, const DefeatureSpec& spec);

// Removes the chosen faces: all at once, then each face the engine kept
// (it keeps a feature it cannot remove, and the faces connected with it)
// alone; the faces that go alone are removed together, and the faces that
// cannot go even alone stay, their edges the failing edges.  Nothing
// chosen, or nothing removable: the body as it was.  An index out of
// range: KN_ERR_bad_parameter.  Named so as not to be taken for a removal
// of given faces alone.
DefeatureOutcome defeature_small(const Body& body, const DefeatureSpec& spec, const Options& options = {});

// Removes faces (indices of topology(body)) of a solid where the gap each
// group of them leaves (faces joined by their edges) closes in the faces
// around it: every group is bounded only by whole inner loops of faces
// kept, and each such face keeps its surface over its other loops.  A
// hole, a pocket or a boss standing inside a face is such a group.  False,
// with `out` untouched, when some group is bounded otherwise (or by
// nothing), or the faces left would not close; the engine's defeaturing
// then serves.  The cost is linear in the body's size, where the engine's
// trims the faces around every gap again for each gap.
bool remove_faces_closing_loops(const Body& body, const std::vector<int>& faces, Result* out);

}  // namespace KN
