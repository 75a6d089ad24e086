// Joining faces of a body that lie on one surface (the host's face join):
// every such pair of a body, or two given faces, become one face.  Like
// every operation that changes a body it returns its result with the
// history of its one input, so the faces it keeps carry their names and a
// joined face takes the least of the names of the faces that went into it.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The code of two faces that do not lie on one surface (or share no edge
// across which they could be joined), and of a face that is not a
// rectangle of its surface.
constexpr int KN_ERR_join_surfaces = 875171;
constexpr int KN_ERR_join_rectangular = 875172;

// Joins the faces of `body` that lie on one surface and meet along an edge
// (`faces` empty), or only faces[0] and faces[1] of topology(body) (the
// edges between them go; every other edge stays).  The result has the
// body's kind; its one input history is the body's.  Two faces that are
// not of one surface or share no edge: KN_ERR_join_surfaces; an index out
// of range: KN_ERR_bad_parameter.
Result join_faces(const Body& body, const std::vector<int>& faces, const Options& options = {});

// Joins, across each edge that has a face marked in `joinable` (one flag a
// face of topology(body)) on at least one side, the two faces of the edge
// when they lie on one surface; the edges between two unmarked faces stay,
// and so do the vertices where only unmarked faces meet.  False, with
// *out untouched, when no such edge is there; else true and *out the
// result, whose one input history is the body's.  KN_ERR_bad_parameter
// for flags that are not one a face.
bool join_faces_beside(const Body& body, const std::vector<bool>& joinable, Result* out, const Options& options = {});

// Whether face `face` is a rectangle of its surface: one loop of four
// edges, each an iso-parameter line of the surface (a plane's: four
// straight edges, each at a right angle to the next).  1 when it is, 0
// when not.
int face_rectangular(const Topology& t, int face);

// Whether two faces lie on one surface: the same surface, or planes,
// cylinders, cones or spheres that coincide within the kernel's
// tolerance.
bool faces_on_one_surface(const Topology& t, int a, int b);

}  // namespace KN
