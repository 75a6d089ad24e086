/* Plane objects, the place of datum planes, and points along curves.
 *
 * A plane object (object type 46) is an infinite plane of the work part: an
 * origin, a unit normal and an orientation matrix object whose Z axis is
 * the normal.  Planes are saved with their part, undone like every object,
 * and mark the part modified when made or changed.  A normal (x, y, z) with
 * x*x + y*y + z*z <= 1e-20 is refused with ZY_MODL_ERR_PLANE_NORMAL; any
 * other normal is kept as a unit vector.  A tag that names no plane (or, for
 * ZY_MODL_ask_datum_plane, no datum plane, type 197) gives
 * ZY_MODL_ERR_PLANE_TYPE.  Each call runs under an undo mark that is
 * rolled back when a host failure ends it (the failure's code is returned)
 * and deleted otherwise, so a successful call leaves one step for the
 * user's undo only when it changed the model.
 *
 * The point at a given arc length along a curve or an edge: the reference
 * point is projected onto the curve (its nearest point), and from there the
 * walk goes `distance` along the curve, forward (direction 1: the way its
 * parameter grows) or backward (-1).  The result is the parameter there,
 * normalised over the curve's range to 0..1 (and, for the second form, the
 * point).  A walk that would leave the curve fails.  Codes: 875033 an
 * object that is no curve or edge, 875049 a negative distance (the second
 * form takes down to minus the length tolerance, and treats a distance
 * within it as 0), 875050 a direction neither 1 nor -1, 875036 an edge with
 * a tolerance that is not above 0, 875051 an edge without curve geometry
 * or a walk that fails; null pointers give their position's code.  Neither
 * form checks the initialisation of the interface; a host failure is
 * caught and returned as its code.
 *
 * ZY_MODL_ask_datum_plane and ZY_MODL_ask_point_along_curve_2 are absent at
 * the earliest interface level. */
#ifndef ZY_MODL_PLANE_H_INCLUDED
#define ZY_MODL_PLANE_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_PLANE_TYPE      875033 /* not a plane object (datum plane) */
#define ZY_MODL_ERR_PLANE_NORMAL    875256 /* the normal has no length */
#define ZY_MODL_ERR_ALONG_CURVE     875033 /* not a curve or an edge */
#define ZY_MODL_ERR_ALONG_DISTANCE  875049 /* a negative distance along a curve */
#define ZY_MODL_ERR_ALONG_DIRECTION 875050 /* a direction neither 1 nor -1 */
#define ZY_MODL_ERR_ALONG_TOLERANCE 875036 /* an edge's tolerance not above 0 */
#define ZY_MODL_ERR_ALONG_WALK      875051 /* no curve of the edge, or the walk fails */

/* A new plane through `origin` with the normal `normal`; its tag in
 * `plane` (0 on failure).  Null arguments give 1105004 to 1105006. */
int ZY_MODL_create_plane(const double origin[3], const double normal[3], zy_tag_t *plane);
/* Moves a plane to `origin` and turns it to `normal`.  The plane keeps its
 * matrix object when its normal stays the same; a new normal gives it a new
 * matrix object. */
int ZY_MODL_edit_plane(zy_tag_t plane, const double origin[3], const double normal[3]);
/* The plane's origin and unit normal (the caller's arrays). */
int ZY_MODL_ask_plane(zy_tag_t plane, double origin[3], double normal[3]);
/* A datum plane's origin and unit normal where it is now. */
int ZY_MODL_ask_datum_plane(zy_tag_t datum_plane, double origin[3], double normal[3]);
int ZY_MODL_ask_point_along_curve(const double reference_point[3], zy_tag_t curve, double distance, int direction,
                                  double tolerance, double *parameter);
int ZY_MODL_ask_point_along_curve_2(const double reference_point[3], zy_tag_t curve, double distance,
                                    int direction, double tolerance, double point[3], double *parameter);

#ifdef __cplusplus
}
#endif

#endif
