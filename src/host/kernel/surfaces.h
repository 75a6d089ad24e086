// The kernel's surfaces (see base.h for the areas of the kernel): the
// surface of a face by counted reference, its evaluation, the closest
// points of a surface and of a bounded face, and where a curve meets a
// face.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

// A KN::Surface holds the surface of one face, placed where the face is
// and turned as the face is (its unit normal is the face's outward normal),
// with the face's parameter box.  Like KN::Curve it never changes, copies
// share it, and it has a process-unique Id(); it goes with its last holder.
struct SurfaceGeometry;  // the kernel's own

class Surface {
public:
    Surface() = default;
    bool IsNull() const { return !geometry_; }
    uint64_t Id() const;
    const SurfaceGeometry* Geometry() const { return geometry_.get(); }
    explicit Surface(std::shared_ptr<const SurfaceGeometry> g) : geometry_(std::move(g)) {}

private:
    std::shared_ptr<const SurfaceGeometry> geometry_;
};

// Number of kernel surfaces alive in the process.
long ask_live_surfaces();

// The surface of face `face` of the topology.
Surface face_surface_of(const Topology& t, int face);
// The parameter box of the face the surface was taken from: u minimum and
// maximum, then v minimum and maximum.
void surface_box(const Surface& s, double out[4]);

// The position and derivatives at (u, v), up to `order` (0 to 3), as
// face_evaluate gives them (12 vectors, 36 doubles: position, du, dv, unit
// normal, duu, duv, dvv, duuu, duuv, duvv, dvvv, du x dv); what `order`
// does not reach is 0.  KN_ERR_bad_parameter for an order outside 0..3 or
// a parameter that is not finite.
void surface_evaluate(const Surface& s, double u, double v, int order, double out[36]);
// The same at n pairs (uv[2i], uv[2i + 1]), 36 doubles a pair into out.
void surface_evaluate_many(const Surface& s, int n, const double* uv, int order, double* out);

// A closest point: the distance, the surface parameters there, the point.
struct SurfacePoint {
    double distance = 0;
    double uv[2] = {0, 0};
    double point[3] = {0, 0, 0};
};
// The point of the whole surface (beyond the face's boundary too) nearest
// to p; KN_ERR_failure when the engine finds none.
SurfacePoint surface_closest_point(const Surface& s, const double p[3]);
// The point of the bounded face nearest to p (min_distance), with its
// surface parameters.
SurfacePoint face_closest_point(const Topology& t, int face, const double p[3]);

// Where a curve crosses or touches a bounded face: the point, the curve's
// parameter and the face's surface parameters; none when they do not meet.
// `extend`: the curve taken beyond its ends (the whole of the curve it was
// cut from: a line without end, a full circle or conic).
struct FaceHit {
    double point[3];
    double t;
    double uv[2];
};
std::vector<FaceHit> intersect_face(const Curve& c, const Topology& t, int face, bool extend = false);

}  // namespace KN

namespace KN {

// Projections of a curve onto bounded faces and planes
// (kernel/projections.cpp): along the faces' normals (projection_normal),
// toward or away from a point (projection_point: the cone of lines through
// the point), along a direction (projection_vector: the curve swept along
// it, forward only or, with `both`, backward too, and cut by the faces).
// A plane of the target is taken as a square about the curve, a hundred
// times the size of the curve and its distance from the plane.  The pieces
// where the target is met, each over its own range; none when it is not.
enum ProjectionKind { projection_normal = 1, projection_point = 2, projection_vector = 3 };
struct FaceOf {
    Topology topology;
    int face;
};
// Faces of bodies and planes (a plane is taken as a square about what it
// is used with, a hundred times its size and its distance from the plane).
struct FaceSet {
    std::vector<FaceOf> faces;
    std::vector<Frame> planes;  // origin and normal (z) of each plane
};
std::vector<Curve> project_curve(const Curve& c, const FaceSet& target, ProjectionKind kind,
                                 const double vector_or_point[3], bool both);
// A projection whose direction changes along the curve: `direction` gives
// the direction at a point of the curve (false: that point is not
// projected).  The curve is sampled (`samples` points, at least 8), each
// point goes along its direction to the nearest point of the target ahead
// of it, and each run of points that met the target is fitted with a
// spline through them (a closed curve whose points all met gives a closed
// one).
using ProjectionDirectionFn = std::function<bool(const double point[3], double direction[3])>;
std::vector<Curve> project_curve_sampled(const Curve& c, const FaceSet& target,
                                         const ProjectionDirectionFn& direction, int samples = 64);
// A projection by arc length: the curve is laid on the target keeping its
// distances along `xvec`.  With `direction` d, `xvec` made square to it x,
// and y = d x x, a point of the curve at s along x and h along y from
// `point` goes, from the place where the line through point + h y along d
// first meets the target, a length s (backward when negative) along the
// target in the plane square to y.  Sampled and fitted as above; a point
// whose walk leaves the target is not projected.  Raises KN_ERR_bad_parameter
// when the direction has no length or xvec is along it.
std::vector<Curve> project_curve_by_arc_length(const Curve& c, const FaceSet& target, const double point[3],
                                               const double direction[3], const double xvec[3],
                                               int samples = 64);
// A point projected by the same rules, each place where it lands: along
// the normals the nearest foot of a normal through it (a place inside a
// face where the line to the point is square to the face); toward a point
// every place where the line through both meets the target (none when
// they coincide); along a vector every place ahead, behind too with
// `both`; in order along the line.  None when it meets nothing.
std::vector<std::array<double, 3>> project_point(const double p[3], const FaceSet& target, ProjectionKind kind,
                                                 const double vector_or_point[3], bool both);
// The nearest place ahead along the point's own direction, as the sampled
// projection sends each of its points.
std::vector<std::array<double, 3>> project_point_sampled(const double p[3], const FaceSet& target,
                                                         const ProjectionDirectionFn& direction);
// The point laid by arc length as a point of a curve is (its walk in
// chords of at most a 256th of its distance along xvec).
std::vector<std::array<double, 3>> project_point_by_arc_length(const double p[3], const FaceSet& target,
                                                               const double point[3], const double direction[3],
                                                               const double xvec[3]);

// Where two sets of faces meet (BRepAlgoAPI_Section): each curve of the
// section with the face of each set it lies on (an index into the set's
// faces, then its planes).  None when they do not meet.
struct SectionCurve {
    Curve curve;
    int on[2] = {-1, -1};
};
std::vector<SectionCurve> intersect_face_sets(const FaceSet& a, const FaceSet& b);

}  // namespace KN
