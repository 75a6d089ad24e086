// A body as plain B-rep records and back (see base.h for the areas of the
// kernel): its shells, faces, loops of fins, edges and vertices with their
// geometry, read from a body; a body built from such records; a body
// healed within a tolerance.
//
// Faces, edges and vertices are those of topology(body), in its order
// (seam and degenerate edges are no edges of the model: a loop of a
// periodic face is cut where it runs along a seam, so a cylinder's side
// has two loops of one circle each, and the maker puts the seam back).
#pragma once
#include <vector>

#include "host/kernel/bodies.h"

namespace KN {

// Kinds of geometry.  Analytic kinds by a frame (origin, axis: the Z
// direction, ref: the X direction) and two numbers: a circle's radius
// (r1); an ellipse's semi-axes (r1 along ref, r2); a cylinder's radius; a
// cone's radius at the origin (r1) and half angle (r2, radians); a sphere's
// radius; a torus's major and minor radii.  A line: origin and axis (its
// direction).  A plane: its frame (normal = axis).  B-splines: degrees,
// pole counts, poles (x, y, z; u running fastest), weights (empty or one a
// pole) and full knot sequences (count + degree + 1 values each).  Every
// other kind of the engine is read as a B-spline.
enum BrepGeomKind {
    brep_geom_none = 0,
    brep_point = 1,
    brep_line = 2,
    brep_circle = 3,
    brep_ellipse = 4,
    brep_bcurve = 5,
    brep_plane = 11,
    brep_cylinder = 12,
    brep_cone = 13,
    brep_sphere = 14,
    brep_torus = 15,
    brep_bsurface = 16,
};
struct BrepGeometry {
    int kind = brep_geom_none;
    double origin[3] = {0, 0, 0};
    double axis[3] = {0, 0, 1};
    double ref[3] = {1, 0, 0};
    double r1 = 0, r2 = 0;
    double range[2] = {0, 0};  // a curve: the edge's range on it
    int u_degree = 0, v_degree = 0, u_count = 0, v_count = 0;
    std::vector<double> poles, weights, u_knots, v_knots;
    bool u_periodic = false, v_periodic = false;
};

struct BrepFin {
    int edge = -1;
    bool reversed = false;  // runs against its edge's curve
};
struct BrepLoop {
    std::vector<BrepFin> fins;
};
struct BrepFace {
    bool reversed = false;  // the face's normal is against its surface's
    std::vector<BrepLoop> loops;
    BrepGeometry surface;
};
struct BrepEdge {
    int vertices[2] = {-1, -1};  // start, end; one vertex twice for a closed edge, -1 none
    BrepGeometry curve;
};
struct BrepVertex {
    double point[3] = {0, 0, 0};
};
struct BrepShell {
    std::vector<int> faces;
};
struct BrepModel {
    std::vector<BrepShell> shells;
    std::vector<BrepFace> faces;
    std::vector<BrepEdge> edges;
    std::vector<BrepVertex> vertices;
};

// The records of a solid or sheet body (KN_ERR_not_this_kind for a wire),
// with the geometry of every face, edge and vertex; `bspline`: every
// surface and curve as a B-spline.
BrepModel brep_read(const Body& body, bool bspline = false);
// The geometry of one face (or edge) of a body alone, with whether the
// face's normal (the edge's direction) is against its geometry's.
BrepGeometry brep_face_geometry(const Body& body, int face, bool bspline, bool* reversed);
BrepGeometry brep_edge_geometry(const Body& body, int edge, bool bspline);

// A body built from records: vertices, edges on their curves between their
// vertices (an edge without a curve between two vertices is straight),
// faces on their surfaces bounded by their loops, shells of faces, a solid
// when every shell is closed (turned so that its material is inside), else
// a sheet; tolerances fixed by the engine's shape fixer within
// `tolerance` (0 the kernel's).  A face without a surface, a curve or
// surface the engine refuses, or a result the kernel's checks refuse
// (is_valid) raises KN_ERR_failure with what went wrong.  The result has
// no labels: its maker names it as a stored body.
Result brep_make(const BrepModel& model, double tolerance);

// Options of brep_heal, bits.
constexpr int kBrepHealFix = 1;      // fix faces, wires and tolerances
constexpr int kBrepHealSew = 2;      // sew free edges within the tolerance
constexpr int kBrepHealUnify = 4;    // merge faces and edges on one surface or curve
// The body healed within `tolerance` (above 0) by the bits of `option`
// (0 means kBrepHealFix): the result with its history (one input), so that
// what the healing kept keeps its names.  KN_ERR_bad_parameter for a
// tolerance not above 0 or not finite, or unknown bits.
Result brep_heal(const Body& body, double tolerance, int option);

}  // namespace KN
