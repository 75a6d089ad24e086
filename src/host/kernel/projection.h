// The kernel's hidden-line projection of placed bodies onto a view plane
// (see base.h for the areas of the kernel).
//
// project() looks at bodies, each placed by a 3x4 transform (a component's
// occurrence transform, or none), along the Z row of a view frame and gives
// every curve that the drawing of those bodies shows: the sharp edges, the
// smooth edges (between faces that meet tangentially) and the outlines
// (silhouettes of curved faces).  Each curve keeps its source: the
// persistent name of the edge it projects, or of the face whose outline it
// is, so that a later projection of a changed model can be matched curve
// by curve.  Each is cut into the ranges of its parameter that are visible
// and hidden, and each range is given as a polyline in view coordinates:
// x and y along the frame's X and Y rows, measured from the frame's centre,
// in model units (the caller scales to the sheet).
//
// The result is a value (a counted, immutable Projection): views share it
// until they recompute.  write_projection/read_projection store it in
// bytes of the kernel's header (magic and version), as bodies are stored;
// reading never recomputes.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/kernel/base.h"
#include "host/kernel/bodies.h"
#include "host/kernel/topology.h"

namespace KN {

// A virtual intersection: where the two planes a blend runs between would
// meet, drawn over the blend (its source is the blend face's name).
// UV hatching: an iso line of a face's surface (its source is the face's
// name).  A thread line: a line of a symbolic thread (its source the
// thread's, see ProjectionThread).  An interference curve: where the faces
// of two bodies that share volume meet (ProjectionOptions::interference).
enum ProjectedKind {
    projected_sharp = 1,
    projected_smooth = 2,
    projected_outline = 3,
    projected_virtual = 4,
    projected_hatch = 5,
    projected_thread = 6,
    projected_interference = 7
};
// The type of the projected curve (what the view's geometry objects are).
enum ProjectedCurveType { projected_line = 1, projected_circle = 2, projected_ellipse = 3, projected_other = 4 };

struct ProjectedRange {
    bool visible = true;
    Range range{0, 0};           // of the projected curve's parameter
    std::vector<double> points;  // x, y pairs in view coordinates
};

struct ProjectedCurve {
    int kind = projected_sharp;
    int curve_type = projected_other;
    int body = 0;         // index of the input it came from
    std::string source;   // the edge's name; an outline: its face's name
    int piece = 0;        // among curves of the same body, kind and source
    std::vector<ProjectedRange> ranges;  // in parameter order
};

struct ProjectionData {
    std::vector<ProjectedCurve> curves;
    bool faceted = false;  // computed from a mesh: each range a segment
};
using Projection = std::shared_ptr<const ProjectionData>;

// A symbolic thread on a cylindrical face of a body, in the body's
// coordinates: it starts at `point` and runs `length` along `direction`
// (unit).  Its lines are drawn at `radius` (the diameter the face does not
// show: a shaft's minor, a hole's major), and across its end at `limit`
// (its major radius; 0: `radius`).  `face` is the threaded face's name
// (that face does not hide the lines); `source` names its curves.  A
// `spacing` above 0 draws it schematic: circles across it every half
// spacing in place of the lines along it (see projection.cpp).
struct ProjectionThread {
    std::string source, face;
    double point[3] = {0, 0, 0};
    double direction[3] = {0, 0, 1};
    double length = 0, radius = 0, limit = 0;
    double spacing = 0;
};

// One body to project: its placement (12 doubles: rows of a 3x4 transform;
// null for none) and the names of its entities (null: its curves have no
// source, never a number in the kernel's order).
struct ProjectionInput {
    Body body;
    const double* placement = nullptr;
    const NameTable* names = nullptr;
    // The display grid counts (lines in u, in v) of the body's faces, in
    // the order of `names->faces`; null or 0 and 0 for a face: no hatching.
    const std::vector<std::array<int, 2>>* grid = nullptr;
    // Its symbolic threads (null: none), drawn as curves of kind
    // projected_thread by exact and faceted projections alike.
    const std::vector<ProjectionThread>* threads = nullptr;
};

// The view: rows X, Y, Z (Z towards the viewer) and the model point shown
// at the origin of view coordinates.
struct ProjectionFrame {
    double rows[9];
    double centre[3];
};

struct ProjectionOptions {
    bool smooth = true;     // smooth edges
    bool outlines = true;   // silhouettes of curved faces
    double chord = 0;       // largest distance of a polyline from its curve (0: a thousandth of the box)
    bool faceted = false;   // project a mesh of the bodies instead of their exact geometry
    double deflection = 0;  // faceted: the mesh's chord tolerance (0: a thousandth of the box)
    // Exact projections only (the polygonal algorithm hides all by all,
    // and draws no lines of their own): each body's edges hidden by its
    // own faces as well as by the other bodies' (off: only by the
    // others');
    bool self_hiding = true;
    // virtual intersections: for each face that runs tangentially between
    // two planes that are not parallel (a blend), the stretch of the
    // planes' intersection line over it.
    bool virtual_intersections = false;
    // Exact and faceted projections alike: hidden ranges (or the
    // stretches of them) that lie on a visible range, within the chord
    // (faceted: and the mesh's deflection), left out;
    bool drop_covered_hidden = false;
    // small faces (box diagonal under `small_percent` % of the diagonal of
    // all bodies' box): 1 every edge touching one and their outlines left
    // out, 2 only the edges between small faces and their outlines (the
    // small feature drawn by its outline on the rest); 0 drawn as any.
    int small_features = 0;
    double small_percent = 0.5;
    // UV hatching: each face's grid lines (its counts of iso lines in u
    // and in v, evenly spaced inside the face's parameter box, kept where
    // they cross the face), as curves of kind projected_hatch, visible
    // where nothing lies between them and the viewer (with self hiding
    // off: nothing of another body).
    bool uv_hatching = false;
    // Interfering solids: for each two bodies that share volume, the
    // curves where their faces meet, as curves of kind
    // projected_interference, hidden where a face lies between them and
    // the viewer (exact and faceted projections alike).
    bool interference = false;
};

// KN_ERR_bad_parameter for a frame whose rows are not orthonormal or for
// bad options; KN_ERR_failure when the engine cannot project.
Projection project(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame,
                   const ProjectionOptions& options = {});

// The engine's own hidden-line run on the same placed bodies and frame
// (its Update and Hide, no reading of the result): the reference of
// bench/draw_bench.  The number of edges it holds.
int project_plain(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame);
// The same of the engine's polygonal run (a faceted projection's): each
// body copied and meshed as a faceted projection meshes it by default, the
// algorithm's Update and its walk over the segments.  The number of
// segments.
int project_plain_faceted(const std::vector<ProjectionInput>& bodies, const ProjectionFrame& frame);

std::string write_projection(const Projection& projection);
// KN_ERR_bad_data for bytes that are not a stored projection.
Projection read_projection(const std::string& bytes);

}  // namespace KN
