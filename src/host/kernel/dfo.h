// Direct changes of the faces of a solid: faces moved along their normals
// by distances of their own, the rest of the body closed up around them.
// Like every operation that changes a body, it returns the result with the
// history of its one input, so the faces and edges it keeps keep their
// names, and a face it moves is the same face (modified), not a new one.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The code of an offset of faces the engine cannot make (neighbours that
// cannot be extended to meet the moved faces, a face that would vanish).
constexpr int KN_ERR_offset_faces = 875365;

// The solid with face faces[i] (an index of topology(body)) moved by
// offsets[i] along its outward normal (a negative offset moves it into the
// material); its neighbours are extended or trimmed to meet it (the
// engine's offset with intersection joins, every other face at offset 0).
// A cylinder, cone or sphere keeps its axis or centre and changes its
// radius; a plane moves parallel to itself.  KN_ERR_bad_parameter for no
// face, an index out of range or repeated, counts that differ, an offset
// that is not finite, or a body that is no solid; KN_ERR_offset_faces when
// the engine cannot make the result or the result is not one valid solid.
Result offset_faces(const Body& body, const std::vector<int>& faces, const std::vector<double>& offsets,
                    const Options& options = {});

}  // namespace KN
