// Centerlines of the annotation layer: drafting objects (entity type 25,
// subtypes 13 to 21) drawn through drafting points that the layer makes on
// points, arcs and circular edges, so that a centerline follows them.
//
// A centerline's geometry lies in the plane of its matrix (the annotation
// matrix current when it was made: the work view's orientation); positions
// below are in that plane's coordinates unless named absolute.  It keeps:
//   associations     one per drafting point, in order (the point's tag as a
//                    lasting reference), then for the forms that have one
//                    the centre, offset or second object (arc centre for an
//                    arc or circular edge, end point for a point); a block
//                    centerline names its four objects directly;
//   int_params       CLINE_int_* below (the fifth integer the offset kind);
//   real_params      CLINE_real_* below;
//   lines, arcs      its shape (block kind 4), rebuilt whenever it is
//                    measured;
//   dependencies     the objects under its drafting points and its extra
//                    object (faces and edges by name), so that a change of
//                    one re-measures it at the next update (annot_assoc.h).
// Re-measuring brings each drafting point to its object first.
//
// The shape, with E = CLINE_extension:
//   13 linear          one line through the points' extremes along the
//                      first-to-last direction, E past each end;
//   14, 16 full        a full circle about the centre through the first
//                      point; 16 adds a cross at each point (a radial and a
//                      tangential line of length 2E centred on it);
//   15, 17 partial     the shortest arc holding every point, E (as arc
//                      length) past each end; 17 adds the crosses;
//   18 offset centre   a cross at the offset point and, for the kinds
//                      1, 3, 4, 6, a line from the arc's centre to it;
//   19 cylindrical     the line through the two points, E past each end,
//                      moved sideways by the distance (mode 1, to the left
//                      of first-to-second) or through the offset position
//                      (mode 2);
//   20 symmetrical     the line through the two points, E past each end,
//                      with a mark across it at each point (length 2E);
//   21 block           the line from the middle of the first pair's first
//                      ends to the middle of their last ends; a second pair
//                      adds its own such line.
#pragma once
#include <vector>

#include "host/annot/annot.h"

constexpr int CLINE_subtype_linear = 13;
constexpr int CLINE_subtype_full_circle = 14;
constexpr int CLINE_subtype_partial_circle = 15;
constexpr int CLINE_subtype_full_bolt = 16;
constexpr int CLINE_subtype_partial_bolt = 17;
constexpr int CLINE_subtype_offset_point = 18;
constexpr int CLINE_subtype_cylinder = 19;
constexpr int CLINE_subtype_symmetric = 20;
constexpr int CLINE_subtype_block = 21;

// How far a centerline reaches past its points, and the tolerance within
// which the validators take two positions as one and a point as on a line
// or circle (part units).
constexpr double CLINE_extension = 3.0;
constexpr double CLINE_tolerance = 1e-6;

// Integer parameters.
constexpr int CLINE_int_points = 0;      // the number of drafting points
constexpr int CLINE_int_center_mode = 1; // circles: 1 a given centre, 2 the centre from the points
constexpr int CLINE_int_cyl_mode = 2;    // cylindrical: 1 by distance, 2 by offset object
constexpr int CLINE_int_extra = 3;       // 1 when an extra object follows the drafting points
constexpr int CLINE_int_offset_kind = 4; // offset centre point: its kind 1 to 6
constexpr int CLINE_int_count = 5;
// Real parameters.
constexpr int CLINE_real_distance = 0;
constexpr int CLINE_real_position = 1;   // three doubles: the centre or offset position (plane)
constexpr int CLINE_real_count = 4;

// Validation results of the layer: 0 valid; 1 too few points; 2 too many;
// 3 the point coincides with an earlier one; 4 it is off the centerline
// (beyond CLINE_tolerance); 5 it lies at the centre; 6 the first three
// points are collinear (no circle through them).
constexpr int CLINE_valid = 0;
constexpr int CLINE_too_few = 1;
constexpr int CLINE_too_many = 2;
constexpr int CLINE_coincident = 3;
constexpr int CLINE_off_line = 4;
constexpr int CLINE_at_center = 5;
constexpr int CLINE_collinear = 6;
constexpr int CLINE_max_points = 100;

// --- Drafting points ---------------------------------------------------------------

// Makes a drafting point on `object`: kind 4 on a point (type 2) at its
// coordinates, kind 8 at the centre of an arc (type 5) or circular edge;
// `*point` is 0 for any other object or kind.
void k25dpt(int kind, tag_t object, tag_t* point);
// A drafting point of the association record at the absolute `position`
// (its object followed by the record's type and modifier).
tag_t ANN_DRFPT_add_draft_point(const ANN_ASSOC_object_s& assoc, const double position[3]);
// The drafting point's absolute position (base point plus offset).
void ANN_DRFPT_ask_position(tag_t point, double position[3]);

// The current annotation matrix (rows; `which` 0 the creation's).
void ANN_MATRIX_ask_matrix(int which, double matrix[9]);

// --- Validators ----------------------------------------------------------------------
// Each checks point `i` (1-based) of `n` drafting points, mapped into the
// current annotation matrix; the views are those the points are seen in.

int ANN_CLINE_validate_linear_points(int mode, int i, int n, const tag_t points[], const tag_t views[]);
// Against a given centre (plane coordinates): every point at the first
// point's distance from it.
int k2575v(int i, int n, const tag_t points[], const tag_t views[], const double center[3]);
// The centre of the circle through the first three points, written into
// `center`; every point on that circle.
int k2575w(int i, int n, const tag_t points[], const tag_t views[], double center[3]);
// The names the numbered routines use for the two.
int ANN_CLINE_validate_drafting_points_2(int i, int n, const tag_t points[], const tag_t views[],
                                         const double center[3]);
int ANN_CLINE_validate_drafting_points(int i, int n, const tag_t points[], const tag_t views[], double center[3]);

// --- Factories -------------------------------------------------------------------------
// Each makes the centerline in the part of its first drafting point (or
// object) and returns it; they raise ERROR_bad_argument_code for counts or
// objects they cannot use.

namespace TRX {
namespace Annot {
struct LineCenterlineFactory {
    static TRX::ANNOT::Annotation* FromAssociativity(int n, const tag_t points[], const tag_t views[]);
};
// `center_object` (0 for none): the object the given centre came from,
// which the centerline then follows; without it the centre of a circle
// made from three or more points is taken from them again at each measure.
#define CLINE_CIRCLE_FACTORY(Name)                                                                    \
    struct Name {                                                                                     \
        static TRX::ANNOT::Annotation* FromAssociativity(int n, const tag_t points[], const tag_t views[], \
                                                         const double center[3], tag_t center_object = 0); \
    };
CLINE_CIRCLE_FACTORY(FullCircleCenterlineFactory)
CLINE_CIRCLE_FACTORY(PartialCircleCenterlineFactory)
CLINE_CIRCLE_FACTORY(FullBoltCenterlineFactory)
CLINE_CIRCLE_FACTORY(PartialBoltCenterlineFactory)
#undef CLINE_CIRCLE_FACTORY
struct CylinderCenterlineFactory {
    // Mode 1 moves the line by `distance`; mode 2 through `position`
    // (plane coordinates), taken again from `offset_object` when given.
    static TRX::ANNOT::Annotation* FromAssociativity(const tag_t points[2], const tag_t views[2], int mode,
                                                     const double position[3], double distance,
                                                     tag_t offset_object = 0);
};
struct SymmetricCenterlineFactory {
    static TRX::ANNOT::Annotation* FromAssociativity(const tag_t points[2], const tag_t views[2]);
};
struct BlockCenterlineFactory {
    // The second pair's tags may be 0 (no second pair); views: four.
    static TRX::ANNOT::Annotation* FromAssociativity(const tag_t first[2], const tag_t second[2],
                                                     const tag_t views[4]);
};
}  // namespace Annot

// Offset centre point of an arc or circular edge: kind 1 to 3 offset along
// the plane's x, 4 to 6 along its y; kinds 1, 2, 4, 5 by `distance`, 3 and 6
// to `position` (plane coordinates: its x, or its y), taken again from
// `second_object` when given.
struct ANN_OFFPTFactory {
    static TRX::ANNOT::Annotation* FromAssociativity(tag_t object, tag_t view, int kind, const double position[3],
                                                     double distance, tag_t second_object = 0);
};
}  // namespace TRX

// --- Inquiry ----------------------------------------------------------------------------

bool ANN_CLINE_is_centerline(tag_t object);
// A block centerline (subtype 21); raises for an object that is no annotation.
bool ANN_CLINE_is_block_centerline(tag_t centerline);
// The centerline's integer and real parameters (CLINE_int_*, CLINE_real_*).
void ANN_CLINE_ask_data(tag_t centerline, std::vector<int>* ints, std::vector<double>* reals);

// Whether an object shows on the current drawing: an annotation seen in
// the drawing's sheet or one of its member views, or an object of the
// drawing's part that one of its member views shows (VDE_is_visible_in_view;
// an edge or face by its body).  False without a current drawing.
bool DWG_is_object_on_drawing(tag_t object);
