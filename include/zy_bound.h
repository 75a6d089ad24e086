/* Boundaries (object type 14): a chain of curves, points and edges of
 * bodies, optionally tied to a view, with a tolerance.
 *
 * Members join end to end in the order given: each curve or edge may run
 * either way, and the end of one must lie within the boundary's distance
 * tolerance of the start of the next (the tolerance's value_a when its
 * type is 1, else the part's modelling distance tolerance).  A point
 * marks a corner: it lies where the members before and after it join (or
 * at the chain's start or end).  Boundary type 0 is an open chain; type 1
 * is closed: the last member's end also meets the first member's start.
 * A chain that does not join, or that has no curve or edge, is refused
 * (630036).  Edges are held by their names, so an edge is followed
 * through the updates of its body; curves and points are held as objects.
 * A boundary is stored with its part, its creation covered by undo. */
#ifndef ZY_BOUND_H
#define ZY_BOUND_H

#include "zy_types.h"

ZY_BEGIN_C

/* type 0: the values are not looked at; type 1: value_a the distance
 * tolerance, value_b the angle tolerance (radians), both 0 or more. */
typedef struct ZY_BOUND_tolerance_s {
    int32_t type;
    double value_a;
    double value_b;
} ZY_BOUND_tolerance_t, *ZY_BOUND_tolerance_p_t;

/* A member: a line, arc, conic, spline, point or edge of a body, and a
 * word of the caller's, kept and given back. */
typedef struct ZY_BOUND_object_s {
    zy_tag_t object;
    int32_t word;
} ZY_BOUND_object_t, *ZY_BOUND_object_p_t;

/* A boundary's data: its type, view (NULL_TAG for none), tolerance and
 * members in order.  members is a block of the host allocator that the
 * caller frees with ZY_free. */
typedef struct ZY_BOUND_all_data_s {
    int32_t type;
    zy_tag_t view;
    ZY_BOUND_tolerance_t tolerance;
    int32_t count;
    ZY_BOUND_object_t *members;
} ZY_BOUND_all_data_t, *ZY_BOUND_all_data_p_t;

/* Creates a boundary of the work part: 1105004 a type other than 0 and 1,
 * 1105005 a view tag that names no view, 1105006 a bad tolerance, 1105007
 * count 0 (or below), 1105014 boundary NULL, 1105013 a member of another
 * kind or two points in a row (objects NULL included). */
int ZY_BOUND_create_boundary(int type, zy_tag_t view, ZY_BOUND_tolerance_t tolerance, int count,
                             const ZY_BOUND_object_t *objects, zy_tag_t *boundary);
/* The number of boundaries that hold the object as a member, less those
 * logged for deletion. */
int ZY_BOUND_ask_number_of_boundaries(zy_tag_t object, int *count);
/* The boundary's data (630035 for NULL_TAG; 630037 when a member or its
 * view is gone). */
int ZY_BOUND_ask_boundary_data(zy_tag_t boundary, ZY_BOUND_all_data_t *data);

ZY_END_C

#endif
