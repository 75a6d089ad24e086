// The geometry service's curve edits: moving points of a spline, trimming
// at a bounding object, refitting to a template's knots, setting a length.
// Each changes the curve object in place (its tag stays); a spline's
// defining data go out of step.
#pragma once
#include "host/om/om.h"
#include "zy_curve.h"

// Gives a line, arc, conic or spline object its piece between kernel
// parameters t0 < t1 (a line, arc or conic may reach beyond its ends: it
// continues as itself; a spline only within its range).  Raises 875033
// for other objects.
void CURVE_set_range(tag_t curve, double t0, double t1);

// Moves the points of the record.  Result: 0 done; 1 a pole index or
// parameter outside the spline; 2 moves that cannot be met together;
// 3 a new point not finite; 4 no record, no points or a missing array;
// 5 an unknown method.
int BCMMCP_edit_in_zyapi(tag_t spline, const ZY_CURVE_BCMMCP_t* record);

// Trims `curve` at its meeting with `bound` nearest `help` (a point bound:
// the curve's closest point to it), keeping the piece on the side of
// `keep` (option 0) or the other (1).  The zero arrays, flags and counts
// of the legacy call are not read.  *status: 1 done (*out the curve);
// 0 unknown option; -1 a point not finite; -2 the kept piece has no
// length; -3 no meeting; -4 a bound that is no point or curve; -5 a curve
// that cannot be trimmed.
void crvtrm_trel_zyapi(tag_t curve, const double keep[3], tag_t bound, const double zero1[3], const double help[3],
                       int flag1, int flag2, const double zero2[3], const double zero3[3], int flag3, int option,
                       tag_t* out, int* status);

// Largest number of poles a template may give the refit.
constexpr int BCDF_max_npoles_for_fit = 100;
// Refits the spline to the template's degree and knots: the deviations
// and the number of poles.  Raises 875356 for a template of too many poles
// or a periodic one (nothing changes), KN_ERR_failure when the fit fails.
void BC_fit_to_template(tag_t spline, tag_t templ, double* max_deviation, double* mean_deviation, int* npoles);

// The trim-curve data of a length edit.
struct TRCRV_appl_data_s {
    int mode = 0;      // 1 incremental, 2 total
    int shape = 0;     // 0 curvature, 1 tangent, 2 third-derivative continuity of a spline's extension
    double length = 0;
    int ends = 0;      // -1 or 2 both, 0 the start, 1 the end
    double distance_tolerance = 0;
    double angle_tolerance = 0;
    int count = 0;
    tag_t curve = 0;
};
void TRCRV_init_trcrv_appl_data(TRCRV_appl_data_s* data);
// Sets the curve's length; 0 or a code (875136: an arc past a full circle
// or a curve shorter than the distance tolerance; 875033: a curve whose
// length cannot be set).
int TRCRV_create_non_assoc_curves(const TRCRV_appl_data_s& data);

// --- Fillets and bridges ----------------------------------------------------------

// Where a fillet arc touches one of its curves: the point and the curve's
// parameter there (lines and arcs: of the whole line or circle).
struct FILLET_contact_s {
    double point[3];
    double param;
};
// A fillet arc of `radius` between two curves or points (objects of types
// 2, 3, 5, 6, 9), in their common plane, tangent to each curve (through
// each point), the one whose centre is nearest `centre`; the shorter arc
// between the contacts.  *status: 0 made (*fillet, contacts[2]); 2 a
// radius not above zero or not finite; 3 no such arc; 4 no common plane.
void k0568(const tag_t curves[2], const double centre[3], double radius, tag_t* fillet, int* status,
           FILLET_contact_s contacts[2]);
// Trims `curve` at its contact with the fillet, keeping the piece that the
// arc continues smoothly (the other runs on towards the corner).
// *status: 0 trimmed; 1 the curve cannot be trimmed so; 2 nothing of the
// curve is left (it is to be deleted).
void k0576(tag_t fillet, tag_t curve, const FILLET_contact_s& contact, int* status);

// One end of a bridge: the point, the first derivative there and the
// curvature vector (curvature continuity only).
struct BRIDGE_end_s {
    double point[3];
    double derivative[3];
    double curvature[3];
};
// The bridge spline on [0, 1] between two ends: method 1 a cubic meeting
// points and tangents, 4 a quintic meeting curvatures too.  The ends'
// tangents are taken as directions, at the length of the chord between
// the points.  *status 0 (*bridge made) or 875136 for points that
// coincide or a tangent of no length.
void BCRVFIT_cre_bridge_curve(int method, int unused1, int unused2, const BRIDGE_end_s& first, const BRIDGE_end_s& second,
                              tag_t* bridge, int* status);
