// The section of two sets of faces worked out surface by surface, for when
// the engine's section of the faces gives part of it or none: each pair of
// faces whose boxes meet has its surfaces intersected, and each curve of
// that is kept where it lies in both faces.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <vector>

#include "host/kernel/surfaces.h"

namespace KN {

// The curves where the faces `fa` meet the faces `fb`, with the index of
// the face of each they lie on (`first[i]` for fa[i], j for fb[j]), and
// each as an edge for the wholeness check.  `tol` is the distance within
// which a point is on a face (the shapes' own tolerance).
void surface_section(const std::vector<TopoDS_Face>& fa, const std::vector<int>& first,
                     const std::vector<TopoDS_Face>& fb, double tol, std::vector<SectionCurve>* out,
                     std::vector<TopoDS_Edge>* edges);

// The largest tolerance of the faces and their edges.
double faces_tolerance(const std::vector<TopoDS_Face>& faces);

}  // namespace KN
