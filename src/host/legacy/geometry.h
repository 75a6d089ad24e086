// The host's numbered geometry services of the legacy routines: the curve
// evaluation records, object classes, curve and face evaluators, the end
// edit of a curve, intersections and the section of two surfaces, and the
// transformation builder.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/kernel/curves.h"
#include "host/om/om.h"

// --- Object classes ---------------------------------------------------------
// The host's geometric class of an object (es0017): 1 a curve object (line,
// arc, conic, spline), 5 an edge, 2 a face, 4 a body; 0 for anything else
// and for dead tags.
int es0017(tag_t object);

// Makes a curve non-associative: when it is an output of a curve feature,
// the feature lets go of its outputs and is deleted, so an edit of the curve
// holds at the next update.  A plain curve, or a dead tag, is left alone.
void ecp_ftn_make_dumb(tag_t curve);

// --- Curve evaluation records ----------------------------------------------
// A curve loaded for evaluation: its host parameter range in the first two
// doubles, the host's work area, and the handle of the loaded curve in the
// word at byte offset 1240.  The handle names the kernel curve the host holds
// for the record (the curve's own geometry, shared, never copied); 0 names
// none.  Both records are cleared with the host.
struct crvdat_s {
    double range[2];
    double work[153];
    int32_t handle;
    int32_t spare;
};
static_assert(offsetof(crvdat_s, handle) == 1240, "the handle word lies at byte 1240");
using CRVCOMTYP = crvdat_s;
extern crvdat_s crvdat_x;
extern CRVCOMTYP crvcom;

// Loads the curve source (a curve object, an edge, any registered source)
// into `record`: its range and a handle, written to `handle_word` too.
// Raises CURVE_ERR_not_a_curve for an object without curve geometry.
void e7009(const tag_t* curve, int32_t* handle_word, crvdat_s* record);
// The loaded curve of a handle; raises CRVDAT_ERR_no_curve for a handle
// that names none.
const KN::Curve& CRVDAT_ask_curve(int32_t handle);
constexpr int CRVDAT_ERR_no_curve = 875146;
// A range without length: the parameter cannot be normalised.
constexpr int CRVDAT_ERR_no_range = 875147;
// The point (e7000) and the first derivative (e7001) at host parameter p.
void e7000(const int32_t* handle, const crvdat_s* record, const double* p, double point[3]);
void e7001(const int32_t* handle, const crvdat_s* record, const double* p, double derivative[3]);
// The host parameter p of a curve source as a normalised parameter (0 at
// the start of its range, 1 at the end).  Raises CRVDAT_ERR_no_range for a
// range without length.
double es0330(const tag_t* curve, const double* p);

// --- Face evaluation -------------------------------------------------------
// Evaluates the surface of a face object at its own (u, v).  Flags: first
// derivatives, second derivatives, unit normal.  result: the point, then
// (first flag) du and dv, then (second flag) duu, duv, dvv: 18 doubles;
// second: (third flag) the unit normal, else the point again.  error 0, or
// 1 when the object has no surface (outputs untouched).
void pxeval(const tag_t* surface, const double* u, const double* v, const int* first, const int* second_order,
            const int* normal, double result[18], double second[3], int* error);

// --- End edit ----------------------------------------------------------------
// The start and end parameters of a loaded curve: x the range's length, n 0
// when it has length, 1 when it has none.
void em7013(const double* start, const double* end, double* x, int* n);
// Mode 3 of the end edit: the foot of `point` on the curve's extension
// becomes the target of the next j0053 (its parameter also in scratch[0]).
void em2100(const tag_t* curve, const double point[3], int* mode, double scratch[4]);
// The length edit of a line or arc at end `end` (1 start, 2 end), by `mode`:
// 1 the curve gets length `value`; 2 the end moves by `value` along the
// curve (negative shortens); 3 the end goes to the foot em2100 left.
// `x` is the loaded range's length.  result: 0 done; 1 no length would be
// left; 2 the curve is not a line or an arc; 3 an arc would close on
// itself or the target lies on the other side of the curve; 4 nothing
// changes; 5 the object is not an editable curve (an edge, a smart object).
void j0053(const tag_t* curve, const int* end, const double* value, const int* mode, const double* x, int* result);

// --- Intersections -----------------------------------------------------------
// The near point of an intersection as the intersectors take it (absolute
// coordinates of the work part): with `acom` word 4912 (byte offset) set to
// 1 the caller gave it in absolute coordinates and it is copied; otherwise
// it counts in the work coordinate system and is mapped.  map13 serves the
// curve-curve intersection, map02 the curve-face one.  `out` may be `in`.
void map13(const double in[3], double out[3]);
void map02(const double in[3], double out[3]);
// The intersection of two curve sources nearest to `near`: status 1 found
// (point and both host parameters written), 2 none.
void em10(const tag_t* curve1, const tag_t* curve2, const double near[3], int* status, double point[3], double* t1,
          double* t2);
// Where a curve source crosses a face object (on its bounds), nearest to
// `near`: status 0 found (point, the curve's host parameter and the face's
// (u, v) written), 1 none, 2 the host failed (error: the kernel-layer code).
// The extension form takes the curve beyond its ends.
void PX_intersect_edge_and_face(tag_t curve, tag_t surface, const double near[3], int* status, double point[3],
                                double* t, double uv[2], int* error);
void CRV_int_ext_curve_and_face(tag_t curve, tag_t surface, const double near[3], int* status, double point[3],
                                double* t, double uv[2], int* error);
// The intersection tolerances: distance, modelling distance, step.
struct PXTOLRTYP {
    double value[3];
};
extern PXTOLRTYP pxtolr;
// The section of two surfaces as a host session: k08401 begins; k08452
// computes the curves where the surfaces meet (start objects, hints, option
// and values are the host's and unused here) and their count (error 0; 1
// when they do not meet; 2 the surfaces are not faces); k08405 rewinds;
// k08406 makes the next curve in the work part; k08409 ends the session.
void k08401();
void k08452(const tag_t* surface1, const tag_t* surface2, const tag_t* start1, const tag_t* start2,
            const double* hint1, const double* hint2, const int* option, const double* values, int* count,
            int* error);
void k08405();
void k08406(tag_t* curve);
void k08409();

// --- Transformations ---------------------------------------------------------
// Builder kinds: 2 uniform scale (record: scale, origin[3]); 20 scale by
// three factors (record: 1.0, origin[3], factors[3]); 8 the absolute
// coordinate system carried onto a given one (record: matrix[9] row after
// row, its X, Y and Z axes, then origin[3]).  s842 sets the builder's kind
// and record; s864 builds: result is the 3 x 3 part row after row, then the
// translation (12 doubles).  An unknown kind or degenerate axes leave the
// result as the identity.
void s842(const int* kind, const double* record);
void s864(const int* count, const int* kind, const double* record, double result[12]);
// 3 x 4 transformations (12 doubles, rows of the 3 x 3 part each followed by
// its translation).  Angles in degrees.
// `from` and `to`: origin, X and Y axis of a coordinate system.  status 0,
// or 1 when either system's axes are zero or parallel.
void get_mapping(const double from[9], const double to[9], double transform[12], int* status);
void map_position(double position[3], const double transform[12]);
// `first` applied, then `second`.
void concat_matrices(const double first[12], const double second[12], double result[12]);
void get_translation_matrix(const double delta[3], double transform[12]);
// status 0, or 1 for a zero axis.
void get_rotation_matrix(const double origin[3], const double axis[3], double angle, double transform[12],
                         int* status);
// A plane object's matrix and origin (type 46); false for any other.
bool v6071(tag_t object, double matrix[9], double origin[3]);
