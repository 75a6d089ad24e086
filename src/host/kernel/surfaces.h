// The kernel's surfaces (see base.h for the areas of the kernel): the
// surface of a face by counted reference, its evaluation, the closest
// points of a surface and of a bounded face, and where a curve meets a
// face.
#pragma once
#include <cstdint>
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

// Projections of a curve onto bounded faces (kernel/projections.cpp):
// along the faces' normals (projection_normal), toward or away from a
// point (projection_point: the cone of lines through the point), along a
// direction (projection_vector: the curve swept along it, forward only or,
// with `both`, backward too, and cut by the faces).  The pieces where the
// faces are met, each over its own range; none when they are not.
enum ProjectionKind { projection_normal = 1, projection_point = 2, projection_vector = 3 };
struct FaceOf {
    Topology topology;
    int face;
};
std::vector<Curve> project_curve(const Curve& c, const std::vector<FaceOf>& faces, ProjectionKind kind,
                                 const double vector_or_point[3], bool both);

}  // namespace KN
