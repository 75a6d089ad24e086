// The kernel's local properties, checks and ray tracing (see base.h for the
// areas of the kernel): the frame, curvature and torsion of a curve at a
// parameter, the derivatives and principal radii of a face, the faults the
// engine's checkers find in a body, the open boundaries of a sheet, the
// points and curves where two entities meet, and where rays meet bodies.
#pragma once
#include <memory>
#include <vector>

#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

// --- Local properties -----------------------------------------------------------

// The local properties of a curve at parameter t: the point, the first
// derivative, the Frenet frame (unit tangent, principal normal, binormal;
// on a straight stretch the normal and binormal complete the tangent to a
// right-handed frame), the curvature (>= 0) and the torsion.
struct CurveProps {
    double point[3];
    double d1[3];
    double tangent[3];
    double normal[3];
    double binormal[3];
    double curvature;
    double torsion;
};
CurveProps curve_props(const Curve& curve, double t);

// The properties of a face at (u, v): the point, du, dv, duu, duv, dvv, the
// face's unit normal (turned with the face) and the two principal radii of
// curvature, the smaller in size first.  A radius is signed as the face
// bends: positive where the surface turns away from the face's normal (the
// outside of a cylinder), negative towards it (a hole); a flat direction
// has the radius `flat` (the caller's stand-in for infinity).
struct FaceProps {
    double point[3];
    double du[3];
    double dv[3];
    double duu[3];
    double duv[3];
    double dvv[3];
    double normal[3];
    double radii[2];
};
FaceProps face_props(const Topology& t, int face, double u, double v, double flat);

// The point of a face nearest `point` (within the face's trimming) and its
// parameters.
struct FacePoint {
    double u;
    double v;
    double point[3];
    double distance;
};
FacePoint face_point(const Topology& t, int face, const double point[3]);

// The point of the curve's extension (a line's whole line, an arc's whole
// circle, a spline as it is) closest to `point`, with its parameter in the
// curve's own parameters.
Closest closest_point_extended(const Curve& curve, const double point[3]);

// --- Checks ---------------------------------------------------------------------

// The open boundaries of a body: each a chain of the edges (by index) that
// bound only one face, in order along the chain.
std::vector<std::vector<int>> open_boundaries(const Body& body);

// One fault the engine's checker finds: its host fault code (13801 to
// 13836, see measure.cpp for the table) and the entity it lies on
// (entity_body, entity_face, entity_edge or entity_vertex, by index).
struct Fault {
    int code;
    EntityKind kind;
    int index;
};
// Structural faults (topology: shells, wires, orientation) of a body, and
// all its faults (those and geometry against topology: consistency).
std::vector<Fault> structure_faults(const Body& body);
std::vector<Fault> consistency_faults(const Body& body);
// The faces of a body that meet another face of it away from their shared
// edges, each once, in index order.
std::vector<int> intersecting_faces(const Body& body);
// A face whose surface or boundary crosses itself: the fault code (0 none)
// and a point of the fault.
int face_self_intersection(const Topology& t, int face, double point[3]);
// Whether the face's surface is smooth (tangent continuous, C1) inside it.
bool face_is_smooth(const Topology& t, int face);
// Whether the faces at an edge meet at no more than `angle` radians; an
// edge of fewer than two faces is smooth.
bool edge_is_smooth(const Topology& t, int edge, double angle);
// Whether the face has a spike or a cut: a boundary that turns back on
// itself (two consecutive edges whose tangents oppose within `tolerance`).
bool face_has_spikes(const Topology& t, int face, double tolerance);
// The smallest radii of curvature of a face over a grid of its points:
// up to `max` of them, the smallest first, each with its point and
// parameters; signed as face_props signs them.  A flat face has none.
struct MinRadius {
    double radius;
    double point[3];
    double uv[2];
};
std::vector<MinRadius> face_min_radii(const Topology& t, int face, int max);
// Whether the entity has an edge shorter than `tolerance` or a face whose
// area is below tolerance squared.
bool has_tiny_geometry(const Entity& e, double tolerance);
// Whether the entity (a face or curve) is misaligned with the reference
// axes: a plane normal or line direction within `angle` radians of one of
// `axes` (3 unit vectors, 9 doubles) without being on it.
bool is_misaligned(const Entity& e, const double axes[9], double angle);
// The tolerance the kernel holds for an edge.
double edge_tolerance(const Topology& t, int edge);

// --- Intersections and rays -----------------------------------------------------

// Where two entities meet: isolated points and curves.
struct Meeting {
    std::vector<std::vector<double>> points;  // x, y, z
    std::vector<Curve> curves;
};
Meeting meet(const Entity& a, const Entity& b, double tolerance);

// A hit of a ray on a body: the body (by its index in the list given), its
// face, the point, the face's unit normal there, the distance along the ray.
struct RayHit {
    int body;
    int face;
    double point[3];
    double normal[3];
    double distance;
};
// The hits of the ray from `origin` along `direction` on the bodies, the
// nearest first, at most `max`.
std::vector<RayHit> ray_hits(const std::vector<Entity>& bodies, const double origin[3], const double direction[3],
                             int max);
// The same casts for many rays against the same bodies: each body's
// faces are made ready for casting once, not at every ray.
class RayCaster {
public:
    explicit RayCaster(const std::vector<Entity>& bodies);
    ~RayCaster();
    RayCaster(const RayCaster&) = delete;
    RayCaster& operator=(const RayCaster&) = delete;
    std::vector<RayHit> hits(const double origin[3], const double direction[3], int max);

private:
    struct Data;
    std::unique_ptr<Data> data_;
};

// --- Sheets for the checks' tests -------------------------------------------------

// A sheet of planar quadrilaterals (4 corners, 12 doubles each), sewn
// where they share sides.
Body sheet_of_quads(const std::vector<double>& corners);

}  // namespace KN
