// Sectioning bodies for section views (see base.h for the areas of the
// kernel).
//
// A section removes the material between the viewer and the cut: a
// half-space bounded by the cutting plane (a simple section), or a prism
// of the cut line's outline swept along the parent view's direction
// (stepped and half sections).  The cut is an ordinary subtract run
// non-destructive with its history: the section faces are the images of
// the tool's faces in the result, read from that history and never found
// by looking at the result's faces.  Their names are "<prefix>:cut <k>"
// (k the tool face's number: 1 for the half-space's plane, the outline's
// edge for a prism), the body's other faces keep theirs.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"
#include "host/kernel/curves.h"
#include "host/kernel/surfaces.h"

namespace KN {

struct SectionResult {
    Body body;                       // what is left (null when the cut removes everything)
    NameTable names;                 // the names of its faces, edges and vertices
    std::vector<int> section_faces;  // the faces of `body` the cut made, by index in topology(body)
};

// The body (placed by the 3x4 `placement`, or null) less the half-space on
// the side of the plane through `point` that `removed` points to.  A body
// wholly on the kept side comes back as it is (placed), one wholly on the
// removed side gives a null body.  `names` are the body's (null: plain
// names).  KN_ERR_degenerate for a normal of no length.
SectionResult section_by_plane(const Body& body, const double* placement, const NameTable* names,
                               const double point[3], const double removed[3], const std::string& prefix);

// The body less the prism of the closed polygon `outline` (x, y, z
// triples, at least three points, in a plane across `along`) swept
// `reach` both ways along `along`.  KN_ERR_degenerate for an outline that
// makes no face or a direction of no length.
SectionResult section_by_prism(const Body& body, const double* placement, const NameTable* names,
                               const std::vector<double>& outline, const double along[3], double reach,
                               const std::string& prefix);

}  // namespace KN

namespace KN {

// The hatch lines of a planar face seen in a view (rows X, Y, Z of the
// view, `centre` its model point at the origin of view coordinates): the
// lines at `angle` degrees to the view's X, `spacing` apart, through the
// point `offset` along their normal from the origin, clipped to the face
// (its outer loop less its holes).  Each segment is four doubles: x, y of
// its start and end in view coordinates.  KN_ERR_bad_parameter for a face
// that is not planar or a spacing that is not above zero.
std::vector<double> hatch_face(const Topology& topology, int face, const double rows[9], const double centre[3],
                               double angle, double spacing, double offset);

}  // namespace KN

namespace KN {

// The hatch lines of a region of the view plane (rows X, Y, Z of the view;
// the plane through the absolute origin): `boundaries` are closed chains of
// curves, the first the outside and the rest holes, each curve projected
// along Z into the plane and taken either way round so that it starts
// within `tolerance` of where the one before it ends, the last ending where
// the first starts.  The lines of one family as hatch_face draws them
// (`angle` degrees to X, `spacing` apart, the first half a spacing and the
// offset in from the region's extent), clipped to the region.  Segments of
// four doubles: x, y of start and end in view coordinates.
// KN_ERR_bad_parameter for a spacing not above zero or no boundary;
// KN_ERR_degenerate for a chain that does not close, encloses nothing or
// has a curve seen end on.
std::vector<double> hatch_region(const std::vector<std::vector<Curve>>& boundaries, const double rows[9],
                                 double angle, double spacing, double offset, double tolerance);

// --- Section curves --------------------------------------------------------

// One curve where a plane cuts a shape: the shape and the plane by their
// place in the lists given, and the face of the shape it lies on (an index
// into the shape's faces; -1 for a mesh).
struct SectionPiece {
    int shape = 0;
    int plane = 0;
    int face = -1;
    Curve curve;
};

// The curves where each plane (origin and normal z of each frame) cuts
// each shape (a set of faces: a body's or a single face), through the one
// planar section of face sets (intersect_face_sets: the engine's section,
// BRepAlgoAPI_Section, with its fallbacks).  Pieces come shape by shape,
// and within a shape plane by plane.  A plane that misses a shape gives it
// nothing.  KN_ERR_failure when the engine gives only part of a section.
std::vector<SectionPiece> section_curves(const std::vector<FaceSet>& shapes, const std::vector<Frame>& planes);

// The section of a triangle mesh (`triangles`: nine doubles a triangle)
// by the plane through `origin` with normal `normal`: each triangle cut on
// its own into a segment, the segments chained end to end into polylines
// (degree-1 B-splines; a chain that comes back to its start is closed).
// Triangles lying in the plane give nothing.  KN_ERR_degenerate for a
// normal of no length.
std::vector<Curve> section_mesh(const std::vector<double>& triangles, const double origin[3], const double normal[3]);

}  // namespace KN
