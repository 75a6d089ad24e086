/* Legacy numbered routines for view, layout and drawing names, and for
 * layouts.
 *
 * The zy routines take every argument by pointer, pass names as counted
 * names and report through a status argument (nothing at all when that
 * pointer is null); the zq routines take C strings and return the status.
 * Status 0 is success; the small statuses are listed below, and a null
 * pointer where a routine needs one gives the code of its position
 * (1105004 for the first argument, ...).
 *
 * Name kinds (bits 0 to 7 of a mode word): 0 model and drawing member views,
 * 1 layouts, 2 drawings.  Bit 8 (ZY_LEGACY_VIEW_SUFFIX) lets "NAME@0" name
 * the model view NAME.  Statuses of the name resolvers: 1 no object of that
 * name, 2 an invalid name, 9 nothing current; for layouts and drawings they
 * are raised by 10 times the kind (11, 12, 19 and 21, 22, 29).
 *
 * None of these routines hands memory to the caller. */
#ifndef ZY_LEGACY_VIEW_H
#define ZY_LEGACY_VIEW_H

#include "zy_types.h"

ZY_BEGIN_C

/* Room of a counted name; a name longer than ZY_COUNTED_NAME_MAX
 * characters, or of negative length, is an invalid name. */
#define ZY_COUNTED_NAME_SIZE 252
#define ZY_COUNTED_NAME_MAX  251

/* A counted name: its length, then its characters (no terminator needed). */
typedef struct zy_counted_name_s {
    int32_t length;
    char text[ZY_COUNTED_NAME_SIZE];
} zy_counted_name_t;

#define ZY_LEGACY_VIEW_MODEL   0
#define ZY_LEGACY_VIEW_LAYOUT  1
#define ZY_LEGACY_VIEW_DRAWING 2
#define ZY_LEGACY_VIEW_SUFFIX  256

/* Layout statuses of zq6461, zq6464 and zq6465 besides the resolvers'. */
#define ZY_LAYOUT_REFUSED_REMOVE   3  /* the host refuses the removal */
#define ZY_LAYOUT_WORK_VIEW        4  /* the work view cannot be removed or replaced */
#define ZY_LAYOUT_REFUSED_REMOVE_2 6
#define ZY_LAYOUT_NOT_IN_LAYOUT   10  /* the view is not in the layout */
#define ZY_LAYOUT_NO_PLACE        13  /* no place in the current layout, or the last view */
#define ZY_LAYOUT_REFUSED_REPLACE 23
#define ZY_LAYOUT_ALREADY_SHOWN   24  /* the new view is in the layout already */
#define ZY_LAYOUT_BAD_BOUNDS      31  /* a bound outside 0 to 1 */

/* Resolves a name of the kind in *mode: the object's tag, its view sequence
 * and 1 in *work when it is the work view, current layout or current
 * drawing.  An empty name gives the work view (kind 0), the current layout
 * (kind 1) or the current drawing (kind 2).  Kind 0 looks for a drawing
 * member view first, then for a model view, whose name is rewritten in its
 * host form (upper case). */
void zy0640(zy_counted_name_t *name, const int *mode, zy_tag_t *object, int *view_sequence, int *work,
            int *status);
/* The same for a C string of at most ZY_COUNTED_NAME_MAX characters; the
 * outputs are written only when the result is 0. */
int zq0640(const char *name, int mode, zy_tag_t *object, int *view_sequence, int *work);
/* The active view sequence of a view (0 when it is not shown) and 1 in
 * *work when that is the work view's sequence.  The second argument is not
 * read. */
void zy0641(const zy_tag_t *view, const int *unused, int *view_sequence, int *work);
/* The name of an object as a counted name of at most 31 characters; length
 * 0 for NULL_TAG. */
void zy0642(const zy_tag_t *object, zy_counted_name_t *name);
/* Finds a view by name: kind 1 a model view (the name is rewritten in its
 * host form), any other kind a drawing view; with ZY_LEGACY_VIEW_SUFFIX a
 * name ending in "@0" names a model view.  An empty name of kind 1 gives
 * the current view. */
void zy0640__find_view_by_name(zy_counted_name_t *name, const int *mode, zy_tag_t *view, int *view_sequence,
                               int *work, int *status);
/* The next object of the kind after the one named (an empty name: the
 * first), skipping names that begin with "!"; an empty name after the
 * last. */
void zy0640__next_view_name(const int *kind, zy_counted_name_t *name, int *status);
/* Regenerates an object's display after a legacy edit; with *flag 1 a solid
 * body's object is brought up to date first. */
void zy__regen_object(const int *flag, const zy_tag_t *object);
/* The surface data of a face: its legacy face type (4001 plane, 4002
 * cylinder, 4003 cone, 4004 sphere, 4005 torus, 4006 B-spline, 4010 surface of
 * revolution, 4011 any other; 4008 offset and 4009 extrusion are kinds
 * this kernel does not make), the surface's point and direction (a
 * sphere's pole direction), a second direction (the reference direction of
 * the parametrisation, where the type has one), the two radii, the sense
 * (1 when the face's normal is reversed against its surface's; its value in
 * is kept when the face cannot be read), the parameter bounds (u minimum,
 * maximum, v minimum, maximum), the subtype (0 for types 4010 and 4011) and the
 * status (0 or a code: the outputs not yet written stay as they were). */
void zyoutsur(const zy_tag_t *face, int *type, double point[3], double direction[3], double direction2[3],
              double *radius, double *radius2, int *sense, double bounds[4], int *subtype, int *status);

/* Layouts.  Bounds are four values from 0 to 1: two corners (first u,
 * first v, second u, second v).  "!MODEL" names the model layout in
 * zq6464. */
int zq6461(const char *layout, const char *view, const double bounds[4]);
int zq6464(const char *layout, const char *old_view, const char *new_view);
int zq6465(const char *layout, const char *view);

ZY_END_C

#endif
