// Direct changes of the faces of a solid: faces moved along their normals
// by distances of their own, the rest of the body closed up around them; a
// region's volume copied, moved or scaled; faces tapered on both sides of
// a parting plane.  Like every operation that changes a body, it returns the result with the
// history of its one input, so the faces and edges it keeps keep their
// names, and a face it moves is the same face (modified), not a new one.
#pragma once
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// The code of an offset of faces the engine cannot make (neighbours that
// cannot be extended to meet the moved faces, a face that would vanish).
constexpr int KN_ERR_offset_faces = 875365;

// The solid with face faces[i] (an index of topology(body)) moved by
// offsets[i] along its outward normal (a negative offset moves it into the
// material); its neighbours are extended or trimmed to meet it (the
// engine's offset with intersection joins, every other face at offset 0).
// A cylinder, cone or sphere keeps its axis or centre and changes its
// radius; a plane moves parallel to itself.  KN_ERR_bad_parameter for no
// face, an index out of range or repeated, counts that differ, an offset
// that is not finite, or a body that is no solid; KN_ERR_offset_faces when
// the engine cannot make the result or the result is not one valid solid.
Result offset_faces(const Body& body, const std::vector<int>& faces, const std::vector<double>& offsets,
                    const Options& options = {});

// The code of planar faces that a replacement surface does not cover (it
// does not cross the material extended past a face, or the result is not
// one solid).
constexpr int KN_ERR_replace_cover = 3190012;

// The solid with its planar faces faces[i] (indices of topology(body))
// replaced by the surface of face `by_face` of `by` (any surface, taken
// unbounded): each face's material is extended along its outward normal
// (a prism of the face) past the surface, and what lies beyond the surface
// within the face's column (the prism of the face through the body both
// ways) is cut away; a surface below the face cuts the column's material
// down to it.  The face's neighbours grow along the face's normal (a
// neighbour that is not square to the face is extended as a wall along the
// normal, not along its own surface); each neighbour and its growth are
// joined into one face when they lie on one surface.  The result has the
// body's history: each replaced face is modified into the faces of the
// result on the surface within its column, so it keeps its name.
// KN_ERR_bad_parameter for no face, an index out of range, a face that is
// not planar or a body that is no solid; KN_ERR_replace_cover as above.
Result replace_faces(const Body& body, const std::vector<int>& faces, const Body& by, int by_face,
                     const Options& options = {});

}  // namespace KN

namespace KN {

// Where a copy of a region goes, or where the region moves: the affine
// map `m` (3x4, row-major as transformed() and scaled() take it; a rigid
// motion moves the region's faces as they are, any other map scales
// them), or (`mirror`) the mirror image in the plane through `origin`
// normal to `normal`.
struct RegionPlacement {
    bool mirror = false;
    double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    double origin[3] = {0, 0, 0};
    double normal[3] = {0, 0, 1};
};

// The code of a region whose volume cannot be separated from its body, and
// of placed volumes that cannot be put back.
constexpr int KN_ERR_region_volume = 3190017;
constexpr int KN_ERR_region_placed = 3190016;

// A region of a solid (faces, indices of topology(body)) placed again.  The
// region's volume is what lies between the body and the body with the
// region's faces removed (remove_faces): material for a boss, the empty
// space of a pocket or hole.  Each placement makes an image of that volume;
// images that meet are united first (pairwise, neighbours first, each
// union's faces of one surface joined), and the unions and the other
// images go back into the body in one multi-tool boolean (united for
// material, cut for space).  `keep` true: the region stays where it is
// and the images are copies (patterns), and the faces the copies leave on
// one surface with a face beside them are joined (join_faces_beside), so
// copies that overlap make one pocket or boss of whole faces; false: the
// region is taken out first and its one image is where it moves (a move
// or a scale).
//
// The result has the body's history as its one input.  The region's faces
// moved or scaled (keep false) are the images of the faces they were, so
// they keep their names; a face of the body joined with copies' faces is
// the image of that face; a face only copies made is labelled
// "copy<k>(<root of the face's name in `face_names`>)" by the first
// copy's face in it, k from 1 in the placements' order (face_names: the
// names of topology(body)'s faces; empty: "copy<k>"), labels alike told
// apart by "#2", "#3".  KN_ERR_bad_parameter for no face, an index out of
// range, no placement or a body that is no solid; KN_ERR_region_volume
// when removing the region's faces fails or changes no volume;
// KN_ERR_region_placed when an image cannot be made or put back, or the
// result is not one valid solid the right way out whose volume changed
// the way the images can change it (space only taken, material only
// added, by no more than the images hold).
Result place_region(const Body& body, const std::vector<int>& faces, const std::vector<RegionPlacement>& places,
                    bool keep, const std::vector<std::string>& face_names, const Options& options = {});

// Faces of a solid tapered on both sides of a parting plane (through
// `origin`, normal to `normal`): each face the plane crosses is split
// there (imprint_plane) and each piece turns about the parting line so
// that it narrows away from the plane by `angle` (radians), the pieces on
// the side the normal points to along +normal, the others along -normal.
// `sides`: 0 or 3 both sides (3: the far side's angle reversed, so that a
// face turns as one plane about the parting line), 1 only the near side
// (along +normal), 2 only the far side.  A face on one side of the plane
// turns about the plane as well.  Faces normal to `normal` stay.  With
// `radius` above the tolerance the crease (the parting edges between two
// turned pieces) is blended at that radius.  The result has the body's
// history.  KN_ERR_bad_parameter for no face, an index out of range or a
// zero normal; KN_ERR_taper (special2.h) when nothing can be turned, or the
// engine cannot split, turn or blend the faces.
Result taper_both_sides(const Body& body, const std::vector<int>& faces, const double origin[3],
                        const double normal[3], double angle, int sides, double radius, const Options& options = {});

// Blend faces of a solid (indices of topology(body)) rebuilt at `radius`:
// the faces removed (remove_faces gives each its sharp edge back: the new
// edge between two of the faces the blend lay between) and those edges
// filleted again.  The result has the body's history, in which each blend
// face is modified into the blend its edge now makes (it keeps its name).
// KN_ERR_bad_parameter for no face or an index out of range; KN_ERR_blend
// (875361) when the faces cannot be removed, a face gives no sharp edge
// back, or the engine cannot blend the edges at the radius.
Result reblend(const Body& body, const std::vector<int>& faces, double radius, const Options& options = {});

}  // namespace KN
