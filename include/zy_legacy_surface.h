/* Legacy numbered surface routines: the data of analytic faces, face
 * loops and edges, grid counts, parameter ranges, boxes and normal senses,
 * the legacy surface type of a face and offset faces.
 *
 * Every argument by address; no initialisation test and no status unless
 * a routine has a status argument.  A null address is no call.  An
 * inquiry writes only when the face (or an offset face's base) is of the
 * surface type it serves, and leaves its outputs as they were otherwise.
 * A host failure inside one of them is logged ("Routine <name> failed with
 * error <code>") and the call ends with its outputs as the failure left
 * them.  At the earliest level the routines are exported as zyNNNN_.
 *
 * Legacy surface types (zy5453) from the host face kinds of zyoutsur:
 * 4001 plane 22, 4002 cylinder 16, 4003 cone 17, 4004 sphere 18, 4005
 * torus 19, 4006 B-surface 43, 4007 23, 4008 offset (its base's type; 65
 * for an offset of an offset), 4009 extrusion 20, 4010 surface of
 * revolution 19, 4011 any other 66.
 *
 * Parameter boxes of the 12-, 11-, 10- and 7-value records: u minimum,
 * v minimum, u maximum, v maximum.  A cone's data are in the legacy form:
 * the direction points to the apex, the first size is the radius at the
 * point, the second the half angle, and v counts along the axis against
 * the direction (the radius at v is r + v tan(half angle)).  Lengths are
 * the part's (the model scale factor is 1). */
#ifndef ZY_LEGACY_SURFACE_H
#define ZY_LEGACY_SURFACE_H

#include "zy_types.h"

ZY_BEGIN_C

/* --- Analytic, revolved, extruded and ruled surfaces ------------------- *
 *
 * Each creator makes a legacy-surface feature of the work part: a sheet
 * body of its own that is saved with the part and rebuilt by the update
 * (following the curves it was made from); `surface` receives the sheet's
 * first face, 0 first and when nothing is made (the kernel's refusal is
 * reported with ziviv).  Angles are radians.  Arguments named `unused`
 * are not read. */

/* A cylinder of `radius` from `base` to `top` (equal points: nothing). */
void zy5300(const double base[3], const double top[3], const double *radius, const void *unused,
            zy_tag_t *surface);
/* A cone from radius `base_radius` at `base` to `top_radius` at `top`;
 * `limits`: the angles of the turn (a span outside (0, 2 pi]: the whole
 * turn).  Equal radii make no cone. */
void zy5310(const double *base_radius, const double *top_radius, const double base[3], const double top[3],
            const double limits[2], const void *unused, zy_tag_t *surface);
/* A sphere about `centre`, its poles on the work coordinate system's Z. */
void zy5320(const double centre[3], const double *radius, const void *unused, zy_tag_t *surface);
/* The curve turned about the axis through `point` along `direction` from
 * limits[0] to limits[1] (a limit within 1e-10 of 0 is 0). */
void zy5330(const zy_tag_t *curve, const double limits[2], const double point[3], const double direction[3],
            zy_tag_t *surface);
/* The curve moved along `direction` from extent[0] to extent[1]. */
void zy5340(const zy_tag_t *curve, const double direction[3], const double extent[2], zy_tag_t *surface);
/* The ruled surface between two curves of the work part; direction code 3
 * or 4 runs the first backwards, 2 or 4 the second. */
void zy5350(const zy_tag_t *first, const zy_tag_t *second, const int *direction_code, zy_tag_t *surface);

/* --- Bounded planes and planes through points -------------------------- */

/* A plane bounded by `loops` loops of curves (counts[i] curves in loop i,
 * the curves loop after loop; a count of 0 or less takes none), the first
 * loop its outer boundary and the others holes, the curves of a loop
 * meeting end to end within `tolerance`.  A legacy-surface feature like
 * the creators above; the model is updated after it.  status: 0, or 8 when
 * the curves bound no plane (the kernel's code reported with ziviv). */
void zy5360(const int *loops, const int *counts, const zy_tag_t *curves, const double *tolerance,
            zy_tag_t *plane, int *status);
/* A plane object through three points (origin the first, X towards the
 * second); 0 for collinear or coincident points. */
void zy5374(const double first[3], const double second[3], const double third[3], zy_tag_t *plane);
/* Gives a plane object a new origin and normal (not of zero length). */
void zy5376(const zy_tag_t *plane, const double origin[3], const double normal[3]);

/* --- Analytic faces ---------------------------------------------------- */

/* Cylinders (type 16): axis point and direction, radius.  values: the box,
 * then u minimum, u maximum, u minimum, u maximum, the point, the radius. */
void zy5301(const zy_tag_t *face, double point[3], double direction[3], double *radius);
void zy5303(const zy_tag_t *face, double point[3], double direction[3]);
void zy5305(const zy_tag_t *face, double *radius);
void zy5309(const zy_tag_t *face, double values[12]);
/* Cones (type 17): the radii and centres at the two v limits (the one of
 * smaller magnitude first), the direction, the apex, the half angle.
 * values: the box, the direction (reversed when |v minimum| < |v maximum|),
 * the apex, the half angle. */
void zy5311(const zy_tag_t *face, double *first_radius, double *second_radius, double first[3],
            double second[3]);
void zy5313(const zy_tag_t *face, double direction[3]);
void zy5315(const zy_tag_t *face, double apex[3]);
void zy5317(const zy_tag_t *face, double *half_angle);
void zy5319(const zy_tag_t *face, double values[11]);
/* Spheres (type 18): centre, radius, pole direction.  values: the box, the
 * direction, the centre, the radius. */
void zy5321(const zy_tag_t *face, double point[3], double *radius);
void zy5323(const zy_tag_t *face, double direction[3]);
void zy5325(const zy_tag_t *face, double point[3]);
void zy5327(const zy_tag_t *face, double *radius);
void zy5329(const zy_tag_t *face, double values[11]);
/* Tori and surfaces of revolution (type 19): axis direction and point.
 * values: the box (a torus's with u and v in each other's places), the
 * direction, the point. */
void zy5331(const zy_tag_t *face, double direction[3]);
void zy5333(const zy_tag_t *face, double point[3]);
void zy5339(const zy_tag_t *face, double values[10]);
/* Extrusions (type 20): direction.  values: the box, the direction. */
void zy5341(const zy_tag_t *face, double direction[3]);
void zy5349(const zy_tag_t *face, double values[7]);

/* --- Loops, edges, grids, ranges, boxes and senses ---------------------- */

/* The face's loops: first = every loop, second = 0 (no loop without
 * edges), total = their sum; all 0 without a kernel face. */
void zy5363(const zy_tag_t *face, int *total, int *first, int *second);
/* Loop `loop_number` (1 the outer loop, then the holes): its identifier
 * (the tag of its first edge) and number of edges; 0 and 0 out of range. */
void zy5364(const zy_tag_t *face, const int *loop_number, zy_tag_t *loop, int *edges);
/* Edge `edge_number` of a loop, in the loop's order: the edge, its start
 * and end points (a closed edge's twice the same) and its number of
 * vertices.  status: 0, 1 loop number out of range, 2 edge number out of
 * range, 3 no kernel face. */
void zy5368(const zy_tag_t *face, const int *loop_number, const int *edge_number, zy_tag_t *edge,
            double values[6], int *vertices, int *status);
/* A face through two families of curves (each cut to 100 curves): the
 * outer curves of each family bound it and the others are curves it passes
 * through, within the modelling distance tolerance.  A legacy-surface
 * feature like the creators above; 0 when nothing is made. */
void zy5380(const zy_tag_t *first, const zy_tag_t *second, const int *first_count, const int *second_count,
            zy_tag_t *surface);
/* The curve families of a curve-mesh face: their sizes, the curve of a
 * number (1 to 100) in the first (zy5382) or second (zy5384) family;
 * 0 when the face has none. */
void zy5381(const zy_tag_t *face, int *first_count, int *second_count);
void zy5382(const zy_tag_t *face, const int *number, zy_tag_t *curve);
void zy5384(const zy_tag_t *face, const int *number, zy_tag_t *curve);
/* Grid-line counts (u, v); zy5401 regenerates the face when they change. */
void zy5400(const zy_tag_t *face, int counts[2]);
void zy5401(const zy_tag_t *face, const int counts[2]);
/* The face's parameter range: u minimum, u maximum, v minimum, v maximum. */
void zy5404(const zy_tag_t *face, double range[4]);
/* The face's exact box (minima, then maxima); found 1, or 0 without a
 * kernel face. */
void zy5405(const zy_tag_t *face, double box[6], int *found);
/* 1, or -1 when the face's normal runs against its surface's. */
void zy5406(const zy_tag_t *face, int *sense);
/* Turns the normal of a face of a sheet body the wanted way (1 the
 * surface's, -1 against it): a reverse-normal feature on its body when
 * its sense (zy5406) differs.  A face that is not of a sheet logs
 * "zy5407: Failed to reverse normal". */
void zy5407(const zy_tag_t *face, const int *sense);
/* The generating curve of a face at its v-minimum end (end 1) or v-maximum
 * end (any other): a cylinder's circle arc over its u range, a cone's
 * straight generator (none for a half angle of pi/2 or more), a sphere's
 * meridian arc, a torus's tube circle arc over its v range; 0 for other
 * kinds.  An offset face gives its base's. */
void zy5408(const zy_tag_t *face, const int *end, zy_tag_t *curve);
/* Bounds a sheet of one face to its surface's parameter range, each end
 * beyond 500 replaced by the face's own (a bounding feature on the sheet).
 * status: 0, 1 not a live sheet of one face, 2 the kernel failed
 * (reported with ziviv). */
void zy5410(const zy_tag_t *sheet, int *status);
/* Hollows a solid to a wall of `thickness` (a hollowing feature on it),
 * opening the faces among `faces` nearest to each point (within the
 * modelling distance tolerance).  Mode 1 bounds the body first (zy5410,
 * which a solid fails: 10), mode 2 not.  Side 1: the wall inside the
 * faces, 2 outside.  status: 0; 1 no live body; 11 no solid; 2 thickness
 * under the length tolerance; 3 mode; 4 no faces; 5 side; 6 no points; 7 a
 * face that is no live face; 8 (mode 2; 12 mode 1) no face of the body;
 * 9 a point on none of the faces; 10 the kernel failed (ziviv); 13 done,
 * some faces were not of the body. */
void zy5412(const zy_tag_t *body, const double *thickness, const int *mode, const int *face_count,
            const zy_tag_t *faces, const int *side, const int *point_count, const double *points, int *status);
/* The same with the faces in groups (each group at least one face), each
 * face opened, the wall inside.  status: 0; 1 no live body; 12 no solid; 2
 * thickness; 3 mode; 9 bounding failed (mode 1); 4 no groups; 5 an empty
 * group; 7 a face that is no live face; 8 a sense not 1 or -1; 10 (mode 2;
 * 9 mode 1) no face of the body; 9 the kernel failed (ziviv); 13 done,
 * some faces were not of the body.  The group flags are not read. */
void zy5409(const zy_tag_t *body, const double *thickness, const int *mode, const int *group_count,
            const int *faces_per_group, const int *group_flags, const zy_tag_t *faces, const int *senses,
            int *status);
/* -1 without a kernel face; 1 when the face is a full rectangle of its
 * parameters (a free-form face's reaching its surface's own limits); 0
 * otherwise and for planes. */
int zy5411(const zy_tag_t *face);

/* --- Offset faces and surface types ------------------------------------- */

/* An offset surface of a face (an offset-surface feature: a sheet of one
 * face that follows its base face and distance at update); `surface` its
 * face, 0 for what is no live face, a distance of 0 (or not finite) or a
 * failure.  The last solid-operation status: 0, or -8 when the kernel
 * could not make it.  `second` and `unused` are not read. */
void zy5450(const zy_tag_t *face, const double *distance, const double *second, const void *unused,
            zy_tag_t *surface);
/* Gives an offset face a new distance (not 0) and updates the model;
 * nothing for other faces or a base face that is gone.  `second` is not
 * read. */
void zy5452(const zy_tag_t *face, const double *distance, const double *second);
/* An offset face's offset value (found 1); 0.0 and found 0 otherwise. */
void zy5451(const zy_tag_t *face, double *value, int *found);
/* The face's legacy surface type (above); an offset face's is its base's;
 * 0 for what is no face. */
void zy5453(const zy_tag_t *face, int *type);
/* An offset face's base object; 0 otherwise. */
void zy5455(const zy_tag_t *face, zy_tag_t *base);

/* --- B-surfaces and B-curves -------------------------------------------- *
 *
 * Poles are in the host's form: four doubles each (x w, y w, z w, w),
 * surface poles running u fastest, row after row of v; knot vectors hold
 * count + order values.  B-surface faces are faces of type 43. */

/* A B-surface sheet (a legacy-surface feature; rational when the weights
 * differ) from pole counts, orders and knots; knots within 1e-10 of their
 * neighbour take the value of their run's first.  Counts and orders are
 * checked first (positive, an order not above its count, sizes within 32
 * bits), else sheet 0 and the kernel's bad-parameter code through ziviv;
 * a weight not above 0 likewise.  The flags and the arguments named unused
 * are not read.  A host failure is caught and leaves the sheet 0. */
void zy5440(const int *u_count, const int *v_count, const int *u_order, const int *v_order, const void *unused1,
            const void *unused2, const int *u_flag, const void *unused3, const int *v_flag, const void *unused4,
            const double *u_knots, const double *v_knots, const double *poles, zy_tag_t *sheet);
/* The B-surface data of a type-43 face (nothing written for another):
 * sizes, the two host outputs (0 and 0), periodic flags, two doubles of
 * 1.0, knots and poles. */
void zy5441(const zy_tag_t *face, int *u_count, int *v_count, int *u_order, int *v_order, int *out1, int *out2,
            int *u_flag, double *u_one, int *v_flag, double *v_one, double *u_knots, double *v_knots,
            double *poles);
/* k1943: a line through `point` along `direction` from distance values[0]
 * to values[1] (its unit taken), for a live curve `object`; result 0, the
 * line in `curve` (0 and ziviv for a zero direction or equal values). */
int zy5442(const zy_tag_t *object, const double values[2], const double point[3], const double direction[3],
           zy_tag_t *curve);
/* One smooth surface through the curves (2 or more, sense -1 runs one
 * backwards) of degree up to `degree` (1 to 25, not above the number of
 * curves); `flag` is not used.  Nothing for invalid counts. */
void zy5443(const int *count, const zy_tag_t *curves, const int *senses, const int *degree, const int *flag,
            zy_tag_t *surface);
/* The face extracted as a B-surface sheet with the modelling tolerances
 * set to those given during the call (restored on every way out).
 * status: 0, 1 no kernel face, 2 nothing made, 5 a host error (tolerances
 * not above 0 among them).  zy5465 takes the distance tolerance only. */
void zy5444(const zy_tag_t *face, const double *distance, const double *angle, zy_tag_t *bsurface, int *status);
void zy5465(const zy_tag_t *face, const double *distance, zy_tag_t *bsurface);
/* A B-curve (spline) object from poles and knots (knots equal to the
 * previous within 1e-10 stored as it); the flags are not read. */
void zy5445(const int *count, const int *order, const int *first_flag, const int *second_flag, const double *knots,
            const double *poles, zy_tag_t *curve);
/* A B-curve's pole count, order, rational (1) and closed (1) flags, knots
 * and poles; nothing for another curve. */
void zy5446(const zy_tag_t *curve, int *count, int *order, int *rational, int *closed, double *knots,
            double *poles);
void zy5463(const zy_tag_t *curve, int *count, int *order);
/* A type-43 face's pole counts and orders (u, v); all 0 otherwise. */
void zy5464(const zy_tag_t *face, int sizes[4]);
/* k09003: a temporary object made final.  Legacy constructions here make
 * final objects at once: a live curve or body is its own result (error 0,
 * regenerated); anything else error 875... (the bad-parameter code) and
 * result 0. */
void zy5466(const zy_tag_t *object, const int *option, zy_tag_t *result, int *error);
/* A B-curve through points by the curve fitter (parameters by chord
 * length; closed: back to the first point).  Kind 3 weights each point
 * (checked: a weight under 1e-12 gives 5) and the fit passes through the
 * points.  status: 0; 1 kind (1-3); 2 closed (0/1); 3 degree (1-24); 4 the
 * number of points (degree + 1 up to 2147483623, less the degree when
 * closed); 5 a weight; 6 the fitter failed (ziviv). */
void zy5447(const int *kind, const int *closed, const int *degree, const int *count, const double *points,
            const double *weights, zy_tag_t *curve, int *status);
/* A B-surface through rows of points (rows of one count: another gives
 * 10).  status: 0; 1 kind; 2, 3 closed flags; 4, 5 degrees; 6 the number of
 * rows; 7 a row's count; 8 a weight; 9 more than 2147483623 points in all;
 * 10 the kernel failed (ziviv). */
void zy5448(const int *kind, const int *u_closed, const int *v_closed, const int *u_degree, const int *v_degree,
            const int *rows, const int *per_row, const double *points, const double *weights, zy_tag_t *surface,
            int *status);
/* A surface through curves with options: first option 1 ruled between
 * them, otherwise one smooth surface of degree up to 3 + the second option
 * (1 to 8); with exactly two curves the options are 1 and 0.  The four
 * arrays and the tolerances are not read.  status: 0, 4 fewer than two
 * curves, 8 the kernel failed (ziviv). */
void zy5449(const int *count, const zy_tag_t *curves, const int *senses, const void *a1, const void *a2,
            const void *a3, const void *a4, const int *first_option, const int *second_option,
            const double tolerances[2], zy_tag_t *surface, int *status);

/* --- Selector, swept and curve-mesh surfaces ---------------------------- *
 *
 * Legacy-surface features like the creators above; each checks its
 * arguments in order and stops at the first failing check with its code. */

/* A face filling the boundary that the selector's curves and the guide
 * close (any order, either way round).  Curves per selector: 1-3 five, 4
 * four, 5 three, 6 four, 7 and 8 three, 9 five (the first and third faces,
 * the others curves), 10 four (the same).  Checks: selector 1-10 (-2);
 * each object live (-4), a curve (-5; faces of 9 and 10: a modelling
 * face); the guide live (-6) and a curve (-7); option 0 or 1 (-8);
 * second-result flag 0 or 1 (-9); selectors 5, 6, 10: method 1-4 (-10),
 * methods 1-3 the first fraction and methods 2-3 the second in 0.0001 to
 * 0.9999 (-11).  The filling service's refusals are translated: 2, 3, 4 to
 * 4, 5, 6; 5 to 14; 6 to 8; 7 to 13; 8 to 15; 9 to 16; 10 to 17; 11 to 3;
 * 12 to -10; 13 to 2; others (1: the kernel could not fill it, reported
 * with ziviv) as they are.  `values` and `option` are checked and not
 * used; no second surface is made (0).  results[0]: the surfaces made;
 * the other 23 are 0. */
void zy5460(const int *selector, const zy_tag_t *curves, const zy_tag_t *guide, const int *option,
            const double values[2], const int *second_wanted, const int *method, const double fractions[2],
            int *status, zy_tag_t *surface, zy_tag_t *second_surface, int results[24]);
/* The section curves (1 to 3; sense 0 as they run, 1 backwards) swept
 * along the guides (1 or 2, senses the same).  Checks: sections count (-2),
 * each live (-3), a curve (-4), sense (-5); guides count (-6), each live
 * (-7), a curve (-8), sense (-9); two guides: guide method 1 (the sections
 * follow the second guide by parameter) or 2 (by equal length) (-10); a
 * spine (not 0) live (-11), a curve (-12), sense (-13).  With one section:
 * orientation method 1-5 (-14): 1 an object (-15) with a modelling face or
 * curve (-16), 2 a vector not of zero length (-17): the section keeps it
 * fixed, 3 a curve (-15, -16) and its sense (-18), 4 the guide's own turn,
 * 5 the vector fixed as given; then scaling method 1-4 (-19), 2 an option 1
 * or 2 (-20), 3 a curve (-21, -22) and its sense (-23).  Methods 1, 3 and 4
 * of orientation take the guide's turn; the spine, the scaling and the
 * tolerances are checked and not used.  The sweep service's refusal is its
 * status: 1 or less as it is, others raised by 2 (10: the kernel could not
 * sweep, reported with ziviv). */
void zy5461(const zy_tag_t *sections, const int *section_count, const int *section_senses, const int *guide_count,
            const zy_tag_t *guides, const int *guide_senses, const int *guide_method, const zy_tag_t *spine,
            const int *spine_sense, const int *orientation_method, const zy_tag_t *orientation_object,
            const int *orientation_sense, const double orientation_vector[3], const int *scaling_method,
            const zy_tag_t *scaling_curve, const int *scaling_sense, const int *scaling_option,
            const double scaling_values[3], const double tolerances[2], int *status, zy_tag_t *surface);
/* A face through two curve families (2 to 150 curves each), as zy5380
 * with the first tolerance as the distance tolerance.  Checks: first count
 * (-2), each first curve live (-3) and a curve (-4); second count (-5),
 * each live (-6), a curve or a point (-7), a point only first or at the
 * position of the first family's count (-9); option 1-6 (-8).  The
 * service's refusal is its status (11: the kernel could not make it,
 * reported with ziviv). */
void zy5462(const int *first_count, const zy_tag_t *first, const int *second_count, const zy_tag_t *second,
            const int *option, const double tolerances[3], int *status, zy_tag_t *surface);

ZY_END_C

#endif
