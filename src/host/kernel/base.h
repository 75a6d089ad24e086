// The modelling kernel's common values: its codes, its tolerance and the
// plain value types every area of the kernel speaks in.
//
// The kernel (src/host/kernel/) is the only door to the geometry engine.
// Its interface is split by area, each header documented on its own:
//   base.h      codes, tolerance, frames and ranges (this file)
//   curves.h    curves: making, asking, evaluating, measuring
//   bodies.h    bodies and the operations that make or change them, each
//               returning its result and its history
//   topology.h  the faces, edges and vertices of a body, their geometry and
//               measures, and the persistent names the history carries
//   clearance.h the clearance of two placed bodies: interfering, touching,
//               within a zone or clear
//   facets.h    meshing a body into planar facets
//   projection.h the hidden-line projection of placed bodies onto a view
//   surfaces.h  the surface of a face by counted reference, its evaluation,
//               closest points, curves meeting faces
//   storage.h   the kernel's own serialisation of curves, bodies and name
//               tables, and transmit files
//   solve.h     the engine's minimiser, for the host's solvers
// engine.h is the one private header that sees the engine's types, for the
// kernel's own .cpp files only.  kernel.h gathers the public areas for
// callers that use several (benchmarks, tests).  See docs/host/kernel.md,
// "The kernel".
//
// Every function of the kernel raises a TRX::Error::Exception with a host
// code when it fails; the engine's own exceptions never leave the module.
#pragma once
#include <cstdint>

// Codes of the modelling range raised by the kernel; the host holds their texts.
constexpr int KN_ERR_degenerate = 875136;      // the data describe degenerate geometry
constexpr int KN_ERR_failure = 875141;         // the engine could not complete the operation
constexpr int KN_ERR_bad_data = 875142;        // stored geometry that cannot be read back
constexpr int KN_ERR_bad_parameter = 875143;   // a parameter or count out of its range
constexpr int KN_ERR_not_this_kind = 875144;   // an inquiry of one kind of curve on another
constexpr int KN_ERR_no_solution = 875455;     // constraints that admit no line or arc
constexpr int KN_ERR_no_overlap = 875146;      // a boolean whose tool does not meet its target

// The kernel's distance tolerance (part units) and its square.
constexpr double KN_distance_tolerance = 1e-8;
constexpr double KN_distance_tolerance_sq = KN_distance_tolerance * KN_distance_tolerance;

namespace KN {

// A right-handed orthonormal frame: origin and the X, Y and Z axes.
struct Frame {
    double origin[3];
    double x[3];
    double y[3];
    double z[3];
};

struct Range {
    double start;
    double end;
};

}  // namespace KN
