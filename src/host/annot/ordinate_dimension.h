// Ordinate dimensioning of the annotation layer: an ordinate origin (a
// dimension of subtype 18, the zero point), ordinate margins (entity type
// 29, the lines along which the texts of one direction line up) and
// ordinate dimensions (subtypes 13 horizontal and 14 vertical, each the
// distance of one object's point from the origin along the view's X or Y,
// drawn as an extension line from the point to the margin, with a dogleg
// when asked, and its text at the margin).
//
// Everything is measured in the frame of the view the origin is seen in
// (annot_dimension.h).  An origin follows its object; a margin made at a
// distance from an object follows that object; a dimension follows its
// object, its margin and its origin (and what they follow), and every
// re-measure works from the objects as they resolve now, never from
// another annotation's stored shape, so one update brings all of them
// up to date in any order.
//
// The creations report a host status (ORD_status_*; 0 made) and the new
// tag; they check everything before they make anything, so a refusal
// leaves nothing.  docs/host/annot.md ("Ordinate dimensions") has the table.
#pragma once
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/text/text.h"
#include "host/text/ustring.h"

// Statuses of the three creations (the interface maps them to its codes).
constexpr int ORD_status_ok = 0;
constexpr int ORD_status_failed = -1;  // the layer could not make the object
// Origins.
constexpr int ORD_ORIGIN_bad_object = 2;    // no object, gone, of another part, or without a point
constexpr int ORD_ORIGIN_no_point = 3;      // the association designates no point (no intersection, ...)
constexpr int ORD_ORIGIN_assoc_type = 4;    // an association type other than 1 to 3
constexpr int ORD_ORIGIN_bad_name = 5;      // a name with control characters or not valid text
constexpr int ORD_ORIGIN_not_arc = 6;       // an arc centre or point of what is no arc
constexpr int ORD_ORIGIN_quadrant = 7;      // setting 1 outside 1 to 4
constexpr int ORD_ORIGIN_form = 8;          // setting 2 outside 1 to 4
constexpr int ORD_ORIGIN_display = 9;       // setting 3 outside 0 and 1
constexpr int ORD_ORIGIN_modifier = 10;     // a bad modifier for the association type
// Margins.
constexpr int ORD_MARGIN_setting = 2;       // a setting other than 1 (horizontal) and 2 (vertical)
constexpr int ORD_MARGIN_bad_object = 3;    // an object gone, of another part or without a point
constexpr int ORD_MARGIN_not_origin = 4;    // the reference is no ordinate origin
constexpr int ORD_MARGIN_bad_point = 5;     // a point missing or not finite
constexpr int ORD_MARGIN_no_extent = 6;     // the two points give the margin no length
constexpr int ORD_MARGIN_distance = 7;      // with an object, a distance below 0 or not finite
constexpr int ORD_MARGIN_on_origin = 8;     // the margin passes through the origin
constexpr int ORD_MARGIN_view = 99;         // the origin's view is no longer shown
// Dimensions.
constexpr int ORD_DIM_not_margin = 2;       // the reference is no ordinate margin
constexpr int ORD_DIM_origin_gone = 3;      // the margin's origin (or what it stands on) is gone
constexpr int ORD_DIM_setting = 4;          // a setting other than 1 (horizontal) and 2 (vertical)
constexpr int ORD_DIM_bad_object = 5;       // no object, gone, of another part, or without a point
constexpr int ORD_DIM_on_margin = 6;        // the object's point lies on the margin (no extension line)
constexpr int ORD_DIM_assoc_type = 7;       // an association type other than 1 to 3
constexpr int ORD_DIM_wrong_margin = 8;     // the margin lines up texts of the other kind
constexpr int ORD_DIM_centre_not_arc = 9;   // an arc centre of what is no arc
constexpr int ORD_DIM_point_not_arc = 10;   // an arc point of what is no arc
constexpr int ORD_DIM_text = 11;            // more lines than a dimension holds, or a line count below 0
constexpr int ORD_DIM_modifier = 12;        // a bad modifier for the association type
constexpr int ORD_DIM_dogleg = 13;          // a dogleg option other than 0 and 1
constexpr int ORD_DIM_values = 14;          // dogleg values or the position not finite, the dogleg's start below 0

// Origin parameters as the host keeps them (the three creation settings,
// and the number of ordinate dimensions measured from the origin now).
struct DIM_OORIG_parameter_record_s {
    int quadrant;       // setting 1: 1 to 4, the quadrant the dimensioned objects lie in
    int form;           // setting 2: 1 to 4; 4 the origin is shown by its name
    int display;        // setting 3: 0 no symbol, 1 the origin's symbol
    int num_dimensions; // ordinate dimensions that measure from it
};

// Creates an ordinate origin on the point `object` designates (public
// association types: 1 an end point, modifier 1 or 2 (0 reads as 1); 2 an
// arc's centre; 3 a point along an arc, 0 to 100 %), seen in `view` (0:
// the view the factories choose).  The name is the host's form of `name`
// (upper-cased, at most 30 characters; empty: "ORIGIN"), made unique among
// the part's origins by "_2", "_3", ...; `name` receives it.
int drf_Ordinate_CreateOrigin(tag_t object, tag_t view, int assoc_type, int assoc_modifier, int setting_1,
                              int setting_2, int setting_3, TRX::UString* name, tag_t* origin);
// Creates a margin of the origin `reference`: setting 1 a horizontal
// margin (the texts of horizontal ordinate dimensions), 2 a vertical one,
// from the first point's coordinate across to the second point's in the
// origin's view.  Without an object it passes through point1; with one
// (its point: a point object, a curve's start, a drafting point) it
// stands `distance` from that point on point1's side and follows it.
int drf_Ordinate_CreateMargin(int setting, tag_t reference, tag_t object, tag_t view, const double* point1,
                              const double* point2, double distance, tag_t* margin);
// Creates an ordinate dimension measured from the margin's origin: setting
// 1 horizontal (subtype 13, the distance along the view's X), 2 vertical
// (14, along Y).  `option` 1 puts a dogleg in the extension line: it runs
// from the point toward the margin, jogs by value2 along the margin at
// value1 before it, then goes on to the margin; 0 no dogleg.  The text is
// `main_text` (null or empty: the value) and the appended lines; it sits
// on the margin, where `position` falls on it when given.
int drf_Ordinate_CreateDimension(tag_t reference, int setting, tag_t object, tag_t view, int assoc_type,
                                 int assoc_modifier, double value1, double value2, const TEXT_s* main_text,
                                 int num_lines, TEXT_s* const* lines, int option, const double* position,
                                 tag_t* dimension);

// The dogleg of an ordinate dimension (raises ANN_ERR_not_an_annotation for
// anything else): the option and the two values.
void DIM_ORD_ask_old_dogleg_info(tag_t dimension, int* flag, double values[2]);
// An origin's parameters and quadrant (raise ANN_ERR_not_an_annotation for
// anything but an ordinate origin).
DIM_OORIG_parameter_record_s DIM_OORIG_ask_parameter_record(tag_t origin);
int DIM_OORIG_ask_old_quadrant(tag_t origin);
// Whether a live object is an ordinate margin; the origin of a margin or
// ordinate dimension (0 when it is gone).
bool DIM_ORD_is_margin(tag_t object);
tag_t DIM_ORD_ask_origin(tag_t margin_or_dimension);

// A margin's line as drawn now: its two ends (absolute), and its distance
// from its object (0 for a margin without one).  Raise
// ANN_ERR_not_an_annotation for anything but a margin.
void es2902(tag_t margin, double ends[2][3]);
double es2901(tag_t margin);
// Whether an ordinate dimension measures to the margin (its association 2).
bool DIM_ORD_measures_to(tag_t dimension, tag_t margin);
// A margin converted: the ordinate dimension measures to `centerline` (an
// offset cylindrical centerline, subtype 19) in the margin's place, the
// coordinate across that line the middle of its two ends'.  Its
// association 2 names the centerline (the object, association 1, stays
// first), association 3 the origin it measured from; it follows them in
// place of the margin and is logged for the update.  Raises
// ERROR_bad_argument_code when it does not measure to the margin, for
// another kind of centerline, or when the margin's origin is gone.
void DIM_ORD_move_to_centerline(tag_t dimension, tag_t margin, tag_t centerline);
