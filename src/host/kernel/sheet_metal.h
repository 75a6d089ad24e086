// Sheet metal in the kernel (see base.h for the areas of the kernel): a
// plate thickened from a closed profile, a flange bent off a straight edge
// of a plate's side, the bends of a formed body, and the unfolding of a
// formed body into its flat solid.
//
// A sheet-metal body here is a solid of one thickness t: planar faces and,
// at each bend, a pair of coaxial cylindrical faces whose radii differ by
// t (the inner radius R and R + t), joined to the planar faces on either
// side along straight tangent edges.  Its two sides are the faces that
// meet tangentially; the thickness faces meet them at sharp edges.
//
// Each operation that makes or changes a body has the kernel's one shape
// (Result op(inputs, Options), bodies.h): Result::inputs holds the history
// of the body it changed, and Result::labels the role of each face it made
// ("" for a face carried from the input); sheet_names turns both into the
// result's persistent names.
//
// After the plate, flange, bends and unfold come the contour
// (sheet_metal_contour.cpp), the closed corner (sheet_metal_corner.cpp)
// and the bend along lines of a flat sheet (sheet_metal_bend.cpp; a jog is
// two), each with the same Result and labels; unfold takes what they make.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

// A body that is not a uniform sheet of planes and bends: a face that is
// neither plane nor cylinder on a side, a cylinder that is not one of a
// bend's pair, a side face without the thickness behind it, or a
// stationary face that is not planar.
constexpr int KN_ERR_not_sheet_metal = 875466;

namespace KN {

class Curve;

// A plate: the closed planar profile of the curves (chained as
// extrude_profile chains them) thickened by `thickness` along `direction`
// (any length; the profile's plane must not contain it).  The walls carry
// the curves' labels, the profile's face "bottom" and the far face "top".
// Codes as extrude_profile; KN_ERR_bad_parameter for a thickness not above
// the tolerance or not finite, KN_ERR_degenerate for an open profile.
Result make_plate(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                  const double direction[3], double thickness, const Options& options = {});

// A flange bent off a straight edge of a plate's side.  The edge (its index
// in topology(body)) lies between a thickness face (the side, as wide as
// the sheet is thick) and a face of a side of the sheet; the flange bends
// up out of that face: the section of the sheet at the side is turned
// about the axis parallel to the edge at `inner_radius` above the face by
// `angle` × `factor` degrees, and its end section extruded by `length`.
// The flange runs along the edge from `start_offset` to `end_offset` short
// of its end; where it stops short of an end of the edge, a rectangular
// relief `relief_width` wide along the edge and `relief_depth` deep into
// the plate is cut beside it (none when either is 0).  A factor of 0
// leaves the bend unbent: the bend region then lies flat, as long as the
// bend develops to (angle × (inner_radius + neutral_factor × thickness)).
struct FlangeSpec {
    int edge = -1;
    double thickness = 0;  // 0: the sheet's, the narrower of the two faces across the edge
    double angle = 90;  // degrees, above 0 and below 180
    double inner_radius = 0;
    double length = 0;  // of the straight leg beyond the bend, not below 0
    double start_offset = 0, end_offset = 0;
    double relief_width = 0, relief_depth = 0;
    double factor = 1;  // the forming factor, 0 to 1
    double neutral_factor = 0.5;
    // The bend line moved `inset` into the side face: the plate's strip
    // between the edge and that line (along the whole edge, the sheet's
    // thickness deep) is cut away and the flange bends off the line.
    double inset = 0;
    // Each end of the leg cut by a plane through the leg's side at its root,
    // turned that many degrees (0 up to below 90) into the leg: the leg
    // narrows along its length by length × tan(cut) at that end.
    double start_cut = 0, end_cut = 0;
    // The relief beside the end (below 0: `relief_width`, as at the start).
    double end_relief_width = -1;
};
// The plate with the flange (input: the plate).  Faces the flange made are
// labelled "bend inner", "bend outer" (the cylinders), "bend side start",
// "bend side end" (the ends along the edge, from its start), "flange
// inner", "flange outer", "flange side start", "flange side end", "flange
// end"; a flat (factor 0) bend region's faces "bend inner", "bend outer"
// as well; an end's cut face is that end's "flange side start" or "flange
// side end".  KN_ERR_bad_parameter for an edge out of range or a value not
// finite or out of its range (angle, radius not above 0, factor, neutral
// factor outside 0 to 1, negative length, offsets, inset or relief, a cut
// outside 0 to below 90); KN_ERR_degenerate
// for an edge that is not straight, not between a thickness face and a
// side of the sheet, or offsets that leave no flange.
Result make_flange(const Body& plate, const FlangeSpec& spec, const Options& options = {});

// The thickness of the sheet at a straight edge of a side: the width
// across the edge of the narrower of its two planar faces (that face, the
// thickness face, in `face` when given).  Codes as make_flange's for the
// edge.
double sheet_thickness(const Body& body, int edge, int* face = nullptr);

// One bend of a formed body: its axis, inner radius and angle (degrees),
// the inner and outer cylindrical faces (indices in topology(body)), and
// the planar faces each of them joins along its straight tangent edges.
struct Bend {
    double axis_point[3];
    double axis_direction[3];  // unit
    double inner_radius;
    double angle;
    int inner_face;
    int outer_face;
    std::vector<int> inner_joined, outer_joined;
};
// The bends of a body of thickness `thickness`: each pair of coaxial
// cylindrical faces whose radii differ by the thickness and that share a
// neighbouring face, in the order of their inner faces.  Cylinders of no
// such pair (a rounded corner of a plate's outline) are left out.
std::vector<Bend> body_bends(const Body& body, double thickness);

// How long a bend develops to in the flat, for bend-allowance formulas: the
// bend and the thickness; the result must be finite and not negative.
using BendAllowance = std::function<double(const Bend& bend, double thickness)>;

struct UnfoldSpec {
    int stationary_face = -1;      // a planar face of a side; stays where it is
    double thickness = 0;
    double neutral_factor = 0.5;   // K: a bend develops to A·(R + K·t)
    BendAllowance allowance;       // when set, the length of each bend instead
    bool all_bends = true;         // else only `bends` (indices in body_bends)
    std::vector<int> bends;
};
// A bend as it lies in the flat: its index in body_bends, its centre line
// and its two tangent lines (start and end points), the first tangent line
// on the side of the stationary face.
struct FlatBend {
    int bend;
    double centre[2][3];
    double tangent[2][3][3];  // [line][start/end][xyz]
    double developed;         // the length it developed to
};
struct Unfolded {
    Result result;                 // the flat body; inputs[0]: the formed body's history
    std::vector<FlatBend> bends;   // the bends developed, in body_bends order
    std::vector<int> face_map;     // per formed face: its flat face (-1: none)
};
// The body unfolded from the stationary face: the faces of the stationary
// face's side are moved rigidly into its plane, each chosen bend developed
// to its neutral length (or the allowance's), the bends not chosen kept
// formed, and the whole thickened by the thickness behind that side.  A
// formed face of that side maps to its flat face; the flat faces of the
// developed bends are labelled "bend <i>" (i its index in body_bends), the
// others carry their formed faces' names through the history.
// KN_ERR_bad_parameter for a face or bend out of range, a thickness not
// above the tolerance, a neutral factor outside 0 to 1 or an allowance
// that is not finite or negative; KN_ERR_not_sheet_metal for a body that
// is not a uniform sheet (above).
Unfolded unfold(const Body& body, const UnfoldSpec& spec, const Options& options = {});

// The names of a sheet-metal operation's result: the input's face names
// carried by its history, the faces it made named "<prefix>:<label>", then
// the edges and vertices named from the faces.
NameTable sheet_names(const Result& result, const NameTable& input, const std::string& prefix);

// A contour: an open profile of straight lines in one plane, its corners
// rounded to the bend radius, thickened to one side and extruded by the
// width along the plane's normal (sheet_metal_contour.cpp).  The lines
// chain end to end in any order and direction (the chain runs from the
// end of the first curve given that meets no other).  `left` thickens to
// the left of the way the chain runs, seen from the normal (normal x
// direction), else to the right.  At each corner the inner side of the
// sheet gets the radius `inner_radius`, the outer side inner_radius +
// thickness, so the body's bends are those body_bends finds and unfold
// develops.  Lines along one another are one leg.
struct ContourSpec {
    double normal[3] = {0, 0, 1};  // any length
    double thickness = 0;
    double inner_radius = 0;
    double width = 0;
    bool left = true;
};
// A body of its own (no inputs); its faces are labelled "leg <k> profile"
// and "leg <k> offset" (the two sides of the k-th straight leg, from 1;
// "profile" the side on the profile's lines), "bend <k> profile" and
// "bend <k> offset" (the k-th corner's cylinders), "contour start" and
// "contour end" (the ends of the chain), "bottom" and "top" (the profile's
// plane and the far face).  KN_ERR_bad_parameter for a value not finite,
// a thickness, radius or width not above the tolerance or a normal of no
// length; KN_ERR_degenerate for fewer than one line, a curve that is not
// a line, lines that do not chain into one open profile, lines out of the
// plane normal to `normal`, a corner that turns back on itself, or legs
// too short for the corners' rounds.
Result make_contour(const std::vector<Curve>& curves, const ContourSpec& spec, const Options& options = {});

// A closed corner (sheet_metal_corner.cpp): two flanges of one body that
// stop short of each other at a corner, each given by the planar face
// that ends its leg there (indices in topology(body)).  Each face is
// extended along its outward normal until it reaches the far side of the
// other face (the extent of the other face's vertices along the normal),
// and the extensions are united with the body, so that the legs meet and
// overlap at the corner.  The faces the extensions make are labelled by
// the leg face each was swept from, never by the engine's order: "corner
// <a|b> cap" (the far end), "corner <a|b> side(<name>)" (the wall swept
// from the edge between the end face and the leg face of that name in
// `names`, the body's table; without one "face <n>", its index from 1),
// "corner <a|b> base" (the end face, should the union keep it); pieces of
// one "<label> piece <k>", from the leg outwards; input 0's history
// carries the rest.
// KN_ERR_bad_parameter for a face out of range or the same face twice;
// KN_ERR_degenerate for a face that is not planar or faces that do not
// face each other's side (neither reaches the other).
Result close_corner(const Body& body, int face_a, int face_b, const Options& options = {},
                    const NameTable* names = nullptr);
// The straight edges of a body nearest the gap between the two faces (the
// middle of their centres), nearest first.
std::vector<int> corner_edges(const Body& body, int face_a, int face_b);

}  // namespace KN

namespace KN {

// A bend along a line of a flat sheet (sheet_metal_bend.cpp).  The line
// (a point and a direction) lies on a planar side face of the sheet, whose
// outward normal is n; the sheet is split across the line, the side
// towards s = n × direction (or the other, `flip`) turned about the bend
// axis, with the bend region of inner radius R between.  The region runs
// in the flat from `start` (from the line towards the moving side) for its
// developed length (`developed`, or |angle|·(R + K·t) when negative); a
// positive angle turns the moving side towards n (the face is the bend's
// inner side), a negative one away from it.
struct LineBend {
    double point[3] = {0, 0, 0};
    double direction[3] = {1, 0, 0};
    double angle = 90;  // degrees, 0 < |angle| < 180
    double inner_radius = 0;
    double start = 0;
    double developed = -1;
    bool flip = false;
    // Unformed: the sheet is only split at the line (the far side moved
    // back by the developed length, nothing turned, no region made), so
    // that its faces and edges are those of the bent sheet's two sides;
    // the angle may be 0 then.
    bool flat = false;
    // The faces of the bend region: "<label> inner" and "<label> outer"
    // (the cylinders), "<label> side start" and "<label> side end" (its
    // ends, by the line's direction).
    std::string label = "bend";
};
struct LineBendSpec {
    double thickness = 0;         // 0: the sheet's, behind the line's face
    double neutral_factor = 0.5;  // K
    std::vector<LineBend> bends;  // applied in order, each to the body the ones before left
};
// The sheet bent along the lines (input: the sheet); a jog is two bends of
// opposite angles.  KN_ERR_bad_parameter for a value not finite or out of
// its range (angle, radius not above 0, neutral factor outside 0 to 1, no
// bends); KN_ERR_degenerate for a line on no planar face of the body, a
// line that does not cross it, or a bend region that crosses more than
// the flat of the sheet (a formed part, a face not of the thickness).
Result bend_along_lines(const Body& sheet, const LineBendSpec& spec, const Options& options = {});

// The thickness of the sheet behind the planar face a line lies on (the
// face bend_along_lines would bend); KN_ERR_degenerate for a line on no
// planar face of the body.
double sheet_thickness_at_line(const Body& sheet, const double point[3], const double direction[3]);

// The thickness of the sheet behind a planar face (its index in
// topology(sheet)); KN_ERR_bad_parameter for a face out of range,
// KN_ERR_degenerate for one that is not planar or has nothing behind it.
double sheet_thickness_at_face(const Body& sheet, int face);

// A general flange: a section swept along a path that starts at the bend
// edges of a plate's side, fused with the plate (input: the plate).
//
// The path is the chain of the bend edges (each a straight edge between
// the side and a thickness face, as make_flange takes; chained end to end
// in any order), or the spine curves when given (chained, starting at the
// bend edges).  At a station s (0 at the path's start to 1 at its end, by
// length) the section lies in the plane across the path: its frame is the
// side's outward normal n (kept along the whole path) and the direction
// out of the plate across the path (s).  The section is made at `samples`
// stations and swept through them (BRepOffsetAPI_MakePipeShell with n as
// its fixed binormal, within `tolerance`).
//
// Section of modes 0, 2 and 4: the sheet's strip at the station (the top
// point and, t below, the bottom one) carried through the station's bends,
// each turning up (towards n) by its angle (degrees, above 0 and below
// 180 in all) about its inner radius and followed by its straight length,
// then the leg of `length` (the inner path of the section; the outer path
// is t outside it).  Mode 2: the leg reaches the nearest shaping plane
// along its direction at each station (KN_ERR_degenerate when it meets
// none; without bends, one of 90 degrees with the thickness as radius).  Mode 4: the first bend's angle is the angle from s to the
// direction seen across the path (a bend of the thickness as radius when
// there is none).  Mode 1: the section curves (an open chain that starts
// at the path's start) swept as a sheet and thickened by t away from n.
//
// Faces made: "general flange start", "general flange end" (the two ends
// of the sweep), "general flange <k>" (the face the k-th edge of the
// section swept, from 1 along the inner path, the leg's end, then the
// outer path back).  KN_ERR_bad_parameter for a value out of its range,
// KN_ERR_degenerate for edges that do not chain or are not at a side, an
// empty path or section, KN_ERR_failure when the sweep or the union with
// the plate does not come out as one solid.
struct GeneralFlangeBend {
    double angle = 90;  // degrees
    double inner_radius = 0;
    double straight = 0;  // the straight run after the bend
};
struct GeneralFlangeSection {
    std::vector<GeneralFlangeBend> bends;
    double length = 0;  // the last leg
};
struct GeneralFlangePlane {
    double point[3];
    double normal[3];
};
struct GeneralFlangeSpec {
    std::vector<int> edges;      // bend edges (indices in topology(plate))
    std::vector<Curve> spine;    // the path instead of the edges' chain
    double thickness = 0;        // 0: the sheet's at the first bend edge
    int mode = 0;                // 0 laws, 1 section curves, 2 shaping planes, 4 direction
    std::function<GeneralFlangeSection(double s)> section;  // modes 0, 2, 4
    std::vector<Curve> section_curves;                      // mode 1
    std::vector<GeneralFlangePlane> shaping;                // mode 2
    double direction[3] = {0, 0, 1};                        // mode 4
    int samples = 5;             // stations, at least 2
    double tolerance = 1e-4;
};
Result make_general_flange(const Body& plate, const GeneralFlangeSpec& spec, const Options& options = {});

// The length a bend develops to in the flat: |angle|·(R + K·t), angle in
// degrees.
double bend_developed_length(double angle, double inner_radius, double neutral_factor, double thickness);

}  // namespace KN
