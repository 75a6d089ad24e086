/* Legacy numbered solid routines: primitive and swept solids, solid
 * inquiries and densities.
 *
 * Every argument by address.  Each routine first sets the last
 * solid-operation status to 0; zq6560 gives the text of what it holds
 * afterwards.  The creators (zy6500 to zy6508) report only through it:
 * -3 an object of the wrong type, -4 a count (or number of sides) not
 * positive, -5 a size not positive (NaN included), a positive kernel code
 * for a failed kernel operation, and the code of a host failure (the body
 * stays 0).  A null address stores its position code (1105004 for the
 * first argument, and so on) there too.  The inquiries (zy6540 to zy6550)
 * also have a status argument; a null status stores the position code in
 * the last solid-operation status.  No routine tests the initialisation
 * but zy6545.
 *
 * Sizes are those of the modelling exports' creators: a block's three
 * lengths along X, Y and Z from its corner; sphere and cylinder diameters;
 * a cone's base and top diameters (the top may be 0: a pointed cone); a
 * torus's radii, the ring's (to the tube's centre) and then the tube's; a
 * prism's circumradius (the circle through its corners), a corner lying on
 * the X direction of the frame about its axis.  A revolution's angle is in
 * degrees.  New bodies are bodies of the work part, shown at once.
 *
 * At the earliest level the routines are exported as zyNNNN_. */
#ifndef ZY_LEGACY_SOLID_H
#define ZY_LEGACY_SOLID_H

#include "zy_types.h"

ZY_BEGIN_C

/* --- Primitives and sweeps --------------------------------------------- */

/* A block with a corner at `origin`; `reserved` is accepted and not read. */
void zy6500(const double origin[3], const double sizes[3], const void *reserved, zy_tag_t *body);
void zy6501(const double centre[3], const double *diameter, zy_tag_t *body);
void zy6502(const double origin[3], const double *height, const double *diameter, const double direction[3],
            zy_tag_t *body);
/* radii: the ring's, then the tube's (the tube narrower than the ring). */
void zy6503(const double origin[3], const double radii[2], const double direction[3], zy_tag_t *body);
/* diameters: the base's (0 or more), then the top's. */
void zy6504(const double origin[3], const double *height, const double diameters[2], const double direction[3],
            zy_tag_t *body);
/* A regular prism of `sides` sides (3 to 1024; 1 and 2 are refused by the
 * kernel) about `direction` through `origin`. */
void zy6505(const double origin[3], const double *circumradius, const double *height, const int *sides,
            const double direction[3], zy_tag_t *body);
/* The closed planar profile of `count` curves of the work part moved along
 * `direction` by `distance` (negative: from -distance back to the curves'
 * plane).  A curve that is an occurrence or of another part ends the call
 * with body 0 and status 0. */
void zy6507(const zy_tag_t *curves, const int *count, const double *distance, const double direction[3],
            zy_tag_t *body);
/* The profile turned about the axis through `axis_point` along
 * `axis_direction` by `angle` degrees (negative: the other way). */
void zy6508(const zy_tag_t *curves, const int *count, const double axis_point[3], const double *angle,
            const double axis_direction[3], zy_tag_t *body);

/* --- Inquiries and densities ------------------------------------------- */

/* The statistics record of zy6543: accuracy used, density, volume error,
 * area error, then zeros; bodies measured, units code, faces, edges, then
 * zeros. */
typedef struct ZY_LEGACY_mass_statistics_s {
    double values[8];
    int counts[10];
} ZY_LEGACY_mass_statistics_t;

/* The body's exact box: the lower corner, then the upper. */
void zy6540(const zy_tag_t *body, int *status, double box[6]);
/* containment: 1 inside, 2 outside, 3 on the boundary.  A body occurrence
 * takes the point where it sits. */
void zy6541(const double point[3], const zy_tag_t *body, int *status, int *containment);
/* results: 1 valid, 2 faults found. */
void zy6542(const zy_tag_t *bodies, const int *count, int *status, int results[]);
/* Mass properties in the body's density (its own or the default) in
 * `units` (1 lb/in3, 2 lb/ft3, 3 g/cm3, 4 kg/m3; others 875234); the
 * accuracy is clamped to 0..1 and kept as the default accuracy. */
void zy6543(const zy_tag_t *body, const double *accuracy, int *status, const int *units, double properties[47],
            ZY_LEGACY_mass_statistics_t *statistics);
/* results per tool: 1 the tool and target share volume, 3 they touch, 2
 * they are apart.  No body is left behind. */
void zy6544(const zy_tag_t *target, const zy_tag_t *tools, const int *count, int *status, int results[]);
/* Fires a ray at the bodies, placed by the transformation of `matrix` (3 x
 * 3, rows) and `translation`; at most `capacity` hits are returned, nearest
 * first (hit count says how many there were), each with its point, the
 * face's unit normal there and the 1-based index of the body hit. */
void zy6545(const zy_tag_t *bodies, const int *count, const double matrix[9], const double translation[3],
            const int *capacity, const double origin[3], const double direction[3], int *status, int *hit_count,
            double hit_points[], double hit_normals[], int hit_bodies[]);
void zy6546(const zy_tag_t *body, int *status, int *face_count);
void zy6547(const zy_tag_t *body, const int *units, int *status, double *density);
/* A body of the work part: 660018 for an occurrence or a body of another
 * part; a density not positive and finite: status 1, nothing changed. */
void zy6548(const zy_tag_t *body, const double *density, const int *units, int *status);
void zy6549(const int *units, int *status, double *density);
/* A density not positive and finite: status 1, nothing changed. */
void zy6550(const double *density, const int *units, int *status);

/* --- Bodies from bodies ------------------------------------------------- */

/* The origin and unit normal of a plane object (type 46).  A tag that names
 * no plane leaves both as they were. */
void zy5375(const zy_tag_t *plane, double origin[3], double normal[3]);

/* Sheet bodies of the work part sewn along their shared edges into one
 * body (a solid when they close a shell); `reserved` is accepted and not
 * read.  -4 for fewer than two bodies, -2 for a body that is not a sheet;
 * an occurrence or a body of another part ends the call with result 0 and
 * status 0; sheets that share no edge give the kernel's code and result 0. */
void zy6506(const zy_tag_t *bodies, const int *count, const void *reserved, zy_tag_t *result);
/* A sheet body copying face `face_index` (1-based, in the host's order of
 * the body's faces; a sheet counts only faces with a surface) of a body or
 * body occurrence; `reserved` is accepted and not read.  -3 for an object
 * that is not a body, -6 for an index outside the faces.  Runs under an
 * undo mark: a host failure is rolled back and printed to the log
 * ("zy6509 failed error <code>"), its code in the last status. */
void zy6509(const zy_tag_t *body, const int *face_index, const void *reserved, zy_tag_t *sheet);
/* A new body of the work part with the solid of `body`.  A body of another
 * part or an occurrence prints "Solid must be in work part" to the log
 * (not at the earliest level) and gives copy 0 with status 0; -3 for an
 * object that is not a body.  Rolled back and printed as zy6509. */
void zy6511(const zy_tag_t *body, zy_tag_t *copy);
/* `target` combined with `tool_count` tools: operation 1 unite, 2
 * subtract, 3 join sheets, 4 intersect (others 875143).  At most
 * `capacity` result bodies are stored (the target first, then further
 * pieces); result count says how many there were.  Status: 875033 a target
 * or tool that is not a body (or a target outside the work part), 875045 a
 * tool count or capacity below 1, or the kernel's code.  A tool of another
 * part is copied into the work part for a subtraction; for any other
 * operation it ends the call with status 0 and nothing done. */
void zy6520(const int *operation, const zy_tag_t *target, const zy_tag_t *tools, const int *tool_count,
            const int *capacity, int *status, int *result_count, zy_tag_t results[]);

/* Bodies of the work part split by `cutter`: a plane object, a face (of any
 * body) or a body (the pieces inside and outside its solid).  The pieces
 * take the bodies' place (a body not cut comes back as one piece); at most
 * `capacity` are stored, result count says how many there were.  Status:
 * 1 before anything is done, 0 on success, 875045 a body count or capacity
 * below 1, 875235 a cutter of another kind, 875033 an object that is not a
 * body, 660018 an occurrence or a body of another part (not at the earliest
 * level), or the kernel's code; a failed split changes nothing. */
void zy6523(const zy_tag_t *bodies, const int *body_count, const zy_tag_t *cutter, const int *capacity, int *status,
            int *result_count, zy_tag_t results[]);
/* Bodies sectioned by a plane object or a planar face (any other face or
 * object: 875235) into new curves of the work part (lines where straight);
 * an occurrence is sectioned where it sits.  At most `capacity` stored,
 * result count says how many there were.  Status 1 before anything is
 * done and when the plane misses every body, 0 when curves were made,
 * 875045 a body count or capacity below 1, 875033 an object that is not a
 * body, or the host's code. */
void zy6524(const zy_tag_t *bodies, const int *body_count, const zy_tag_t *cutter, const int *capacity, int *status,
            int *result_count, zy_tag_t results[]);
/* Rounds edges of a body of the work part by `radius`: every edge of the
 * face at each face point, then the edge at each edge point (points are
 * point objects; each edge once), or every edge when both counts are 0.
 * `option` is passed to the host and not read.  Status: 0 when the blend
 * is made, 875045 a negative count (before the body is looked at), 875033
 * an object that is not a body or a point that is not a point, 660018 an
 * occurrence or a body of another part (not at the earliest level), or the
 * blend's code (875022 when no edge was picked). */
void zy6526(const zy_tag_t *body, const int *option, const double *radius, const zy_tag_t face_points[],
            const int *face_count, const zy_tag_t edge_points[], const int *edge_count, int *status);

/* Bodies of the work part divided by a plane object or a planar face (any
 * other face or object: 875235): the pieces on the side its normal points
 * to first (first count says how many), then the rest; at most `capacity`
 * stored, result count says how many there were.  Status 1 before anything
 * is done and when a body is an occurrence or of another part (nothing
 * done), 0 on success, 875045 a body count or capacity below 1, 875033 an
 * object that is not a body, or the kernel's code; a failure changes
 * nothing, and no undo mark is left either way. */
void zy6525(const zy_tag_t *bodies, const int *body_count, const zy_tag_t *cutter, const int *capacity, int *status,
            int *result_count, zy_tag_t results[], int *first_count);

ZY_END_C

#endif
