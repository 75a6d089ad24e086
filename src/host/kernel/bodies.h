// The kernel's bodies and the operations that make or change them (see
// base.h for the areas of the kernel).
//
// A KN::Body is a counted reference to one kernel body, like KN::Curve: it
// never changes (booleans and moves make new bodies), copies share it, and
// it has a process-unique id (the id of this geometry: a rebuilt body is a
// new one).  It is the body's whole topology: the faces, edges and vertices
// an inquiry asks for are in it.  It has a kind: a solid, a sheet (faces
// that bound no volume) or a wire (edges only).
//
// Every operation that makes or changes bodies has one shape:
//     Result op(inputs, Options)
// The Result holds the output body (and its pieces, one per solid, sheet or
// wire: a subtract may cut a body in two), the history of each input in
// host terms (for every face, edge and vertex of the input, by its index in
// topology(input): the result entities it became, those made from it, or
// that it was deleted; indices are those of topology(result.body)), the
// labels a maker gives the faces it made (by role: "top", "side +X", never
// the engine's order), and the engine's warnings as host codes.  An
// operation whose history the engine cannot give fails with its code.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/kernel/base.h"

namespace KN {

struct BodyGeometry;  // the kernel's own
class Curve;          // curves.h

enum BodyKind { body_other = 0, body_solid = 1, body_sheet = 2, body_wire = 3 };

class Body {
public:
    Body() = default;
    bool IsNull() const { return !geometry_; }
    uint64_t Id() const;
    BodyKind Kind() const;
    const BodyGeometry* Geometry() const { return geometry_.get(); }
    explicit Body(std::shared_ptr<const BodyGeometry> g) : geometry_(std::move(g)) {}

private:
    std::shared_ptr<const BodyGeometry> geometry_;
};

// Number of kernel bodies alive in the process.
long ask_live_bodies();

// What an operation takes besides its inputs: the tolerance of the feature
// that runs it (0: the kernel's own) and the engine's fuzzy value for
// booleans (0: none).
struct Options {
    double tolerance = 0;
    double fuzzy = 0;
    // A boolean subtract that leaves nothing gives a Result with no body
    // and no pieces (its history: every entity deleted) instead of raising.
    bool empty_result = false;
};

// What became of one entity of an input: the result entities of its kind
// it became (itself, when the operation left it as it was), the faces and
// edges made from it, or that it went.
struct Fate {
    std::vector<int> modified;
    std::vector<int> generated_faces;
    std::vector<int> generated_edges;
    bool deleted = false;
    bool same = false;  // left as it was (modified holds itself)
};
// The history of one input: a fate for each of its faces, edges and
// vertices, by index in topology(input).
struct History {
    std::vector<Fate> faces, edges, vertices;
    // The input's faces of each of its edges (by index in topology(input)),
    // where the operation gives them: names follow an edge through the
    // operation while it stays between what became of these faces.
    std::vector<std::vector<int>> edge_faces;
};
struct Result {
    Body body;                         // the whole output
    std::vector<Body> bodies;          // its pieces
    std::vector<History> inputs;       // per input, in the order given
    std::vector<std::string> labels;   // a maker's label of each result face
    std::vector<int> warnings;         // the engine's warnings, as host codes
};

// Warnings an operation may report.
constexpr int KN_WARN_tolerance = 875147;  // the engine had to widen tolerances to finish

// A box with a corner at `frame.origin` and edges of the three lengths along
// the frame's X, Y and Z.  KN_ERR_degenerate for a length not above the
// tolerance.  Labels: "bottom" and "top" (along -Z and +Z), "side -X",
// "side +X", "side -Y", "side +Y".
Result make_block(const Frame& frame, const double lengths[3], const Options& options = {});
// A cylinder whose base circle is centred at `origin`, normal to `axis`.
// Labels: "bottom", "top", "side".
Result make_cylinder(const double origin[3], const double axis[3], double diameter, double height,
                     const Options& options = {});
// A cone (or frustum) from a base of `base_diameter` at `origin` to a top of
// `top_diameter`; one of the two may be 0, not both.  Labels as a cylinder's
// (an end of diameter 0 has no face).
Result make_cone(const double origin[3], const double axis[3], double base_diameter, double top_diameter,
                 double height, const Options& options = {});
// Label: "side".
Result make_sphere(const double centre[3], double diameter, const Options& options = {});
// A torus about `axis` through `origin`: the circle of its tube's centres
// has radius `major_radius`, the tube `minor_radius`.  KN_ERR_degenerate
// for a radius not above the tolerance or a tube as wide as the ring (a
// minor radius not below the major).  Label: "side".
Result make_torus(const double origin[3], const double axis[3], double major_radius, double minor_radius,
                  const Options& options = {});
// A right prism on a regular polygon of `sides` sides (3 to
// KN_max_prism_sides) whose corners lie on the circle of `circumradius`
// about `axis` through `origin`, from that plane to `height` along the axis;
// a corner lies on the axis frame's X direction.  KN_ERR_bad_parameter for
// a count of sides out of range; KN_ERR_degenerate for a radius or height
// not above the tolerance.  Labels "bottom", "top" and "side <i>" (i from 1,
// the side that starts at the first corner first).
Result make_prism(const double origin[3], const double axis[3], double circumradius, double height, int sides,
                  const Options& options = {});
constexpr int KN_max_prism_sides = 1024;
// A sheet: the rectangle of the two lengths in the XY plane of `frame`,
// from its origin.  Label: "face".
Result make_sheet(const Frame& frame, double length_x, double length_y, const Options& options = {});

enum BooleanKind { boolean_unite = 1, boolean_subtract = 2, boolean_intersect = 3 };
// The target combined with the tool (inputs: target, tool).  The engine
// runs non-destructive: neither input, nor anything that shares its
// geometry, is changed.  A tool that does not meet the target raises
// KN_ERR_no_overlap, decided from the bounding boxes and the history, never
// from volumes: a unite that leaves the tool apart (more pieces than the
// target had), a subtract or intersect that changes no entity of the
// target; a subtract that leaves nothing is KN_ERR_degenerate (an empty
// Result with `options.empty_result`).  Sheets and
// wires combine too; the result's kind is the target's.
Result boolean(const Body& target, const Body& tool, BooleanKind kind, const Options& options = {});

// The target less all the tools at once (one pass of the engine, for many
// tools that do not meet one another; inputs: the target, then each tool).
// KN_ERR_failure when it fails.
Result subtract_all(const Body& target, const std::vector<Body>& tools, const Options& options = {});
// The target united with all the tools at once (one pass of the engine;
// inputs: the target, then each tool), solids only.  Each tool must meet
// the target or a tool before it, as a chain of unites in that order asks
// (judged from bounding boxes), and the result has no more solids than the
// target: KN_ERR_no_overlap otherwise; KN_ERR_failure when the engine fails.
Result unite_all(const Body& target, const std::vector<Body>& tools, const Options& options = {});

// The body moved by the 3x4 transform `m` (as `transformed` of a curve);
// every entity becomes its moved self.
Result transformed(const Body& body, const double m[12], const Options& options = {});
// The body mirrored across the plane through `origin` normal to `normal`
// (a copy: the engine cannot place a mirror image); every entity becomes
// its mirror image.  KN_ERR_degenerate for a normal of no length.
Result mirrored(const Body& body, const double origin[3], const double normal[3], const Options& options = {});

double volume(const Body& body);
double surface_area(const Body& body);
void centre_of_mass(const Body& body, double out[3]);
int face_count(const Body& body);
int edge_count(const Body& body);

// The body with each closed solid that is inside out (its material outside
// its faces, as some writers leave a solid) turned the right way round;
// the body itself when none is (`turned` says which).  The entities are
// the same, so names given to them stay good.  The engine's classifier
// decides, at some cost per solid: for bodies that come from outside.
Body outward(const Body& body, bool* turned = nullptr);
// The body with all its material turned outside, as a faulty writer
// leaves a solid; for the tests of the checks that find it.
Body turned_inside_out(const Body& body);

// The body with one of its faces (by its index in `topology(body)`) turned
// the wrong way round, as a faulty writer of part files leaves a solid: the
// kernel's check refuses it.  For the tests of the checks that find it.
Body with_face_reversed(const Body& body, int face);

// For the tests of the exact box: a plug cut by a cylinder of radius 3
// about (6, 6) out of a slab whose top is a bicubic spline surface over
// [0, 10] x [0, 10] with a high hill outside the cut (about (3.3, 3.3)) and
// a lower one inside it (about (6.7, 6.7)); the top face is trimmed far
// inside the surface's parameter rectangle.  `natural`: every face also
// flagged as filling its surface's parameter range, as some writers leave
// trimmed faces (the engine's check passes it).
Body trimmed_spline_plug(bool natural);

// For the tests of the exact box: the square sheet [0, 10] x [0, 10] of
// plate_with_loops whose edge at x = 10 keeps its straight line while its
// curve on the face bulges out to x = 10 + bulge, as some writers leave a
// face's trimming astray from its edges: the face reaches as far as its
// trimming puts it.
Body plate_with_bulging_trim(double bulge);

// For the tests of the check: a sheet of one face in the plane z = 0 bound
// by closed polygons given as x, y pairs, the first its outer boundary and
// the others its holes (each taken the way round a hole runs).  Built
// as given, whether the loops cross, overlap or fall outside each other.
Body plate_with_loops(const std::vector<std::vector<double>>& loops);
// The same sheet as `plate` (a body of plate_with_loops) with more holes:
// a new face on the plate's own surface holding the plate's own wires (the
// same wires, as an operation that leaves them keeps them) and the loops
// given, as holes.
Body plate_with_loops_added(const Body& plate, const std::vector<std::vector<double>>& loops);

// A round profile swept along each run of curves (a run: curves that join
// end to end in the order given, each taken whichever way round it joins),
// the profile's circle of `outer_diameter` centred on the run's start and
// normal to it there; sharp corners are mitred (the two legs extended to
// the plane that halves the corner).  `inner_diameter` 0 gives a solid rod,
// one between 0 and the outer a tube.  One solid per run, the runs' solids
// the pieces of the body.  Labels "r<i> outer", "r<i> inner", "r<i> start",
// "r<i> end" (i the run's index; faces alike told apart by "#n").
// KN_ERR_bad_parameter for no run, an empty run or a diameter not finite;
// KN_ERR_degenerate for diameters out of order; KN_ERR_failure for curves
// that do not join or a sweep the engine cannot make.
Result sweep_profile(const std::vector<std::vector<Curve>>& runs, double outer_diameter, double inner_diameter,
                     const Options& options = {});

}  // namespace KN

namespace KN {
// A solid of revolution: the closed polygon of `profile` (pairs of radius
// and height: radius from the axis along frame.x, height along frame.z,
// from frame.origin; the polygon closes back to its first point) turned a
// full turn about frame.z.  Each face is labelled by the profile segment
// that generated it (`segment_labels[i]` for the segment from point i to
// point i+1, the last one closing the polygon); segments on the axis make
// no face.  KN_ERR_bad_parameter for fewer than three points, a label list
// of another length or a value not finite; KN_ERR_degenerate for a
// negative radius or a profile that bounds no area.
Result make_revolved_profile(const Frame& frame, const std::vector<double>& profile,
                             const std::vector<std::string>& segment_labels, const Options& options = {});
}  // namespace KN

namespace KN {
// One segment of a closed planar profile: from `start` to the start of the
// next segment (the last back to the first), a straight line, or a
// circular arc through `through` when `arc` is set; the faces it makes
// carry `label`.  A segment of no length makes nothing.
struct ProfileSegment {
    double start[2] = {0, 0};
    bool arc = false;
    double through[2] = {0, 0};
    std::string label;
};
// A solid of revolution as make_revolved_profile, of a profile of lines
// and arcs in (radius, height) coordinates.
Result make_turned_profile(const Frame& frame, const std::vector<ProfileSegment>& profile,
                           const Options& options = {});
// A prism of the profile (in the X and Y of the frame) from its plane to
// `height` along frame.z, its walls drafted by `draft` degrees (positive:
// the section shrinks along frame.z).  Walls carry their segments' labels,
// the caps `start_label` (in the frame's plane) and `end_label`.
// KN_ERR_degenerate for a height not above the tolerance, a draft of 89
// degrees or more, or a profile that bounds no area or that the draft
// closes.
Result make_profile_prism(const Frame& frame, const std::vector<ProfileSegment>& profile, double height,
                          double draft, const std::string& start_label, const std::string& end_label,
                          const Options& options = {});
// A prism of a profile of curves between the limits: extrude_profile
// (extrude.h) of an ExtrudeSpec with these fields and no offsets, bounds
// or path.
Result extrude_curves(const std::vector<Curve>& curves, const std::vector<std::string>& labels,
                      const double direction[3], double start, double end, double draft,
                      const std::string& start_label, const std::string& end_label, const Options& options = {});
// The made body with every edge between a face whose label starts with
// `a` and one whose label starts with `b` rounded to `radius`; the rounds
// are labelled `label`, the other faces keep their labels.  The body as it
// is when no edge qualifies; KN_ERR_degenerate when the rounds do not fit.
Result round_edges(const Result& made, const std::string& a, const std::string& b, double radius,
                   const std::string& label, const Options& options = {});
}  // namespace KN

// The code of a blend the engine cannot make.
constexpr int KN_ERR_blend = 875361;

namespace KN {
// One edge of a blend: its index in topology(body), and its radius: one
// along the whole edge, or varying through (parameter, radius) points (the
// parameter normalised over the edge, 0 its start, 1 its end; the radius
// runs between them, each end taking the radius of the point nearest it).
struct FilletEdge {
    int edge = -1;
    double radius = 0;
    std::vector<std::pair<double, double>> points;
};
// The solid with the given edges rounded (input: the body).  Every face a
// blend makes is generated by its edge (History: generated_faces of the
// edge), so that carry_names names it by that edge; the faces it trims are
// modified.  KN_ERR_bad_parameter for no edge, a body that is not a solid
// or an edge out of range; KN_ERR_blend for a radius not above the
// tolerance, a point out of range, or a blend the engine cannot make.
Result fillet(const Body& body, const std::vector<FilletEdge>& edges, const Options& options = {});
}  // namespace KN
