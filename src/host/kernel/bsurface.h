// B-spline surfaces of the legacy surface routines (see base.h for the
// areas of the kernel): sheets of one face from poles and knots or through
// rows of points, the B-spline data of a face, and a face converted to a
// B-spline sheet.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// A B-spline surface: orders (degree + 1) in u and v, pole counts, the
// poles (x, y, z each, u running fastest, row after row of v), weights
// (empty, or one per pole) and the full knot sequences (count + order
// values each).
struct BSurfaceData {
    int u_order = 0, v_order = 0;
    int u_count = 0, v_count = 0;
    std::vector<double> poles;
    std::vector<double> weights;
    std::vector<double> u_knots, v_knots;
    bool u_periodic = false, v_periodic = false;
};

// A sheet of one face over the whole surface, labelled `label`.
// KN_ERR_bad_parameter for sizes that do not agree, an order below 2 or
// above the count, knots that fall, a weight not above 0 or a value not
// finite; KN_ERR_failure when the engine refuses the data.
Result bsurface_sheet(const BSurfaceData& data, const std::string& label);
// The B-spline data of a face's surface; false for a face whose surface
// is not a B-spline.
bool ask_bsurface(const Topology& t, int face, BSurfaceData* out);
// A sheet of one face through rows of points (x, y, z each; every row of
// the same count, at least two rows of two), of degrees up to those given
// (1 to 24).  KN_ERR_bad_parameter for rows that differ or are too short;
// KN_ERR_failure when the engine makes no surface.  The points are given
// parameters by the chord lengths between them, or (`uniform`) evenly
// spaced ones: point i of n along a row then lies at i / (n - 1) of the
// surface's parameter range.
Result points_bsurface(const std::vector<std::vector<double>>& rows, int u_degree, int v_degree,
                       const std::string& label, bool uniform = false);
// A sheet of one face: face `face` of `t` with its surface converted to a
// B-spline, labelled `label`.
Result face_as_bsurface(const Topology& t, int face, const std::string& label);

}  // namespace KN

namespace KN {

// The B-spline surface through a grid of points (tensor interpolation): `nu`
// points a row, `nv` rows, `dim` values a point (3: x, y, z; 4: the
// homogeneous x w, y w, z w, w, which makes a rational surface).  The
// parameters of each direction are the chord lengths averaged over the rows
// (uniform where every chord is 0), the knots their averages (clamped) or,
// for a periodic direction, the parameters themselves (odd degree) or their
// mid-points (even degree), the row closing on itself.  The result is given
// clamped (a periodic direction made non-periodic, same geometry).
// KN_ERR_bad_parameter for sizes that do not agree, a degree outside 1 to
// 24 or above the points of its direction less one (periodic: above the
// points less one as well), values not finite, a weight not above 0 or
// points that span no area (all at one place or on one line);
// KN_ERR_failure when the system is singular or a weight comes out not
// above 0.
BSurfaceData interpolate_bsurface(const std::vector<double>& points, int dim, int nu, int nv, int u_degree,
                                  int v_degree, bool u_periodic, bool v_periodic);

// One curve of a trimming loop, run backwards where `reversed`.
struct TrimCurve {
    Curve curve;
    bool reversed = false;
};
// A sheet of one face on the B-surface bounded by loops: the first loop
// the outer boundary, the others holes.  3D curves are projected onto the
// surface (their parameter-space curves, the edges lying on the surface);
// with `parametric` every curve is a B-spline whose x and y are the
// surface's u and v.  The face is then made valid by the engine's face
// fixer (loop orientation, small gaps within `tolerance`).  KN_ERR_bad_parameter
// for no loop, an empty loop or a missing curve; KN_ERR_not_this_kind
// (the curve of a parametric loop that is no B-spline); KN_ERR_failure
// when a curve does not project or the loops bound no face.
Result trimmed_bsurface_sheet(const BSurfaceData& data, const std::vector<std::vector<TrimCurve>>& loops,
                              bool parametric, double tolerance, const std::string& label);
// The four boundary curves of the surface, in the order v start, u end,
// v end, u start (each running with its parameter): the surface's
// isoparametric curves, or with `parametric` their lines in parameter space
// (x = u, y = v, z = 0) as B-splines of degree 1.
std::vector<Curve> bsurface_boundary(const BSurfaceData& data, bool parametric);
// The loops of a face in the parameter space of its surface, the outer
// loop first: each edge's curve on the face as a B-spline with x = u,
// y = v, z = 0, and its sense (1 along the edge's curve, -1 against).
// False for a face that is not in the topology.
struct ParameterLoop {
    std::vector<Curve> curves;
    std::vector<int> senses;
};
bool face_parameter_loops(const Topology& t, int face, std::vector<ParameterLoop>* loops);
// The parameter box of a face (u low, u high, v low, v high).
void face_parameter_box(const Topology& t, int face, double box[4]);

// Repair of B-surface data (no engine): in each direction knots within
// `tolerance` of the first of their run take its value (`merged` counts
// them a direction), then every row of poles whose basis function is zero
// everywhere (its knots from the row's to the row's + order all equal) is
// removed with one of those knots (`removed` counts rows a direction).
void fix_bsurface(BSurfaceData* data, double tolerance, int merged[2], int removed[2]);
// Smoothing: each inner knot removed where the surface stays within
// `tolerance` of the data as given, else lowered to the multiplicity of
// continuity `level` (order - 1 - level) where it stays so; a knot that
// cannot be is kept as it is.  Each step is measured against the surface
// as given (the engine's own check is no bound where a knot loses more
// than one multiplicity at once).  KN_ERR_bad_parameter for data the
// engine would not take.
struct BSurfaceSmoothing {
    int removed[2] = {0, 0};              // knots taken out, a direction
    int kept[2] = {0, 0};                 // knots kept above the level, a direction
    double kept_distance[2] = {0, 0};     // the most the level would move the surface there
};
void smooth_bsurface(BSurfaceData* data, int u_level, int v_level, double tolerance, BSurfaceSmoothing* out);
// A sheet of one face: the single face of `sheet` with its surface replaced
// by the B-surface, bounded by its loops' 3D curves projected onto the new
// surface (the whole surface when the face's loops are its natural bounds
// on a B-surface of the same parameter box).  KN_ERR_bad_parameter for a
// body of more than one face; KN_ERR_failure when the engine cannot bound
// the new surface.
Result replace_face_surface(const Body& sheet, const BSurfaceData& data, const std::string& label);

}  // namespace KN
