// Tapers of faces (the engine's draft) and the thickening of sheets with a
// report of the faces that cannot be thickened.  Like every operation that
// changes a body they return the result with the history of the one input.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The code of a taper the engine cannot make (a face that cannot be
// turned about its neutral line by the angle), and of a variable taper of
// a kind the kernel does not build (see taper_variable).
constexpr int KN_ERR_taper = 875480;
constexpr int KN_ERR_taper_variable = 875481;

// One face to taper: its index in topology(body), and a point of the
// neutral plane it turns about (the plane normal to the direction through
// it; NaN coordinates: through the face's lowest vertex along the
// direction).
struct TaperFace {
    int face = -1;
    double point[3] = {0, 0, 0};
};

// Turns each face about the line where its neutral plane meets it, so
// that its normal makes the angle 90 degrees - `angle` (radians) with
// `direction`: a positive angle narrows a solid towards the direction.
// Faces parallel to the direction only.  KN_ERR_bad_parameter for an index
// out of range or a zero direction; KN_ERR_taper when the engine cannot.
Result taper_faces(const Body& body, const std::vector<TaperFace>& faces, const double direction[3], double angle,
                   const Options& options = {});

// A variable taper: one planar face, met by the straight edge `edge`
// (an index of topology(body)) that lies normal to `direction`, is turned
// about that edge by an angle that varies along it.  Each point gives an
// angle (radians) where it projects on the edge; between points the angle
// runs linearly with the distance along the edge, and beyond the first and
// last points it stays theirs.  The face becomes a ruled face from the
// edge to the edge's image at the face's far side along the direction,
// each point of that image moved in by the height times the tangent of
// its angle (inwards for a positive angle when the face lies above the
// edge), one ruled face between each two neighbouring points.  The wedge
// between them and the face is cut from the body (the body split by them,
// `BRepAlgoAPI_Splitter`) or, where the angles move the face out, cut
// from the prism the face sweeps outwards and added to the body (the
// coplanar faces then merged).  The result has the body's history, in
// which the face is modified into the ruled faces.  KN_ERR_bad_parameter
// for an edge out of range, a zero direction or no points;
// KN_ERR_taper_variable for a curved edge, an edge not normal to the
// direction, an edge met by other than one face to turn, a face that is
// not planar, not parallel to the direction or on both sides of the edge,
// angles that cut the body in one place and grow it in another, or an
// angle of 90 degrees; KN_ERR_taper when the ruled faces do not split off
// the wedge or the result is not one solid.
struct TaperPoint {
    double xyz[3] = {0, 0, 0};
    double angle = 0;
};
Result taper_variable(const Body& body, int edge, const std::vector<TaperPoint>& points, const double direction[3],
                      const Options& options = {});

// The faces that meet edges (indices of topology(body)) and are not
// normal to `direction`, each with a point of its edge (its neutral plane
// passes through the edge): the faces an edge taper turns about its
// parting edges.  A face met by several edges comes once.
std::vector<TaperFace> taper_faces_of_edges(const Body& body, const std::vector<int>& edges, const double direction[3]);

// The faces of a sheet the engine cannot thicken by itself: for each face
// of topology(sheet) thickened alone between `first` and `second`, the
// code of its failure (0 when it thickens).
std::vector<int> thicken_failures(const Body& sheet, double first, double second);

// The history of `b` after `a` (b's input is a's result): the fates of
// a's input in b's result.
History history_then(const History& a, const History& b);
// Appends to `to` each index of `more` it does not hold yet.
void history_add_unique(std::vector<int>& to, const std::vector<int>& more);

// Trim and extend of a sheet.  Each extension grows the face of an edge
// of the sheet past that edge: by `length`, by `length` percent of the
// face's width across the edge (`percent`), or up to the plane `upto`
// (`to_plane`: the face then meets it).  `continuity`: 0 the face's own
// surface grown (natural), 1 tangent, 2 curvature, 3 position only.
// Extensions take sheets of one face.  Each trim removes what lies on the
// side of its plane that the normal points to.  The result is a sheet
// with the sheet's history.  KN_ERR_bad_parameter for an edge out of
// range, an extension of a sheet of several faces, a zero normal or a
// length not above the tolerance; KN_ERR_failure when the engine cannot;
// KN_ERR_no_overlap when the trims leave nothing.
struct TrimPlane {
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
};
struct Extension {
    int edge = -1;
    double length = 0;
    bool percent = false;
    bool to_plane = false;
    TrimPlane upto;
};
Result trim_extend_sheet(const Body& sheet, const std::vector<Extension>& extensions, int continuity,
                         const std::vector<TrimPlane>& trims);

}  // namespace KN
