/* Datum axes and planes that follow what they are made from, and datum
 * coordinate systems.
 *
 * Datums are features of the work part whose output is a datum axis
 * (object type 196: a point and a unit direction) or a datum plane (type
 * 197: an origin, a unit normal and an X).  Those made from objects follow
 * them: the model update places them again from their references as they
 * stand at the datum's place in the history, keeping their tags, and a
 * datum whose reference is gone fails with its code (the features placed
 * on it stay out of the update until it is mended).
 *
 * Through a point along a direction: ZY_MODL_create_point_dirr_daxis makes
 * an axis through a point object (a smart point is evaluated first) along
 * a smart direction, ZY_MODL_create_point_dirr_dplane a plane through it
 * normal to the direction.  The display size of such an axis is kept with
 * it (below -1e-10 refused; -1 until one is set).
 *
 * Fixed datums: an axis from the first point towards the second
 * (points whose squared distance is not above 1e-20: 875255) and a plane
 * through a point normal to a vector (squared length not above 1e-20:
 * 875256; the normal is unitised).  They never move.
 *
 * Relative datums: one to three references (faces and edges, held by
 * their persistent names; datum planes and axes, points, lines, curves and
 * directions) each filed under a reference class, the first two classes
 * choosing the construction from the datum tables; the plane's two
 * expressions are an offset and an angle (degrees).  A count above 3, or
 * an object that is no reference, gives 875269.  The relative plane can
 * make two planes (table value 15, or 16 with solution 1 or 2): the one
 * nearer to the given point first.
 *
 * Frenet axes: through the point of a curve or edge at a parameter (an
 * expression: the fraction of its range) along its tangent (kind 1),
 * principal normal (2), binormal (3), one of these turned over (4 to 6),
 * or with a reference the reference's direction or normal (kind 7, taken
 * whatever kind is given).  A line or edge refuses kinds 2, 3, 5, 6
 * (875120); a reference edge or face without a kernel entity 875288, one of
 * another type 875033.
 *
 * Reversal turns a datum over (its direction state: 1 as built, 2
 * reversed; 0, never set, counts as 1): what every reader of the datum
 * sees turns with it.  The inquiries write one byte.  A tag that is no
 * feature gives 875027, a feature holding no datum of the kind 875033.
 *
 * Datum coordinate systems: a feature driven by a smart transformation
 * (one from a point and two directions, three planes, three points or an
 * offset of another, with update option 1) whose outputs are a coordinate
 * system and seven member datums: the origin point, the planes XY, YZ, ZX
 * and the axes X, Y, Z, each a datum feature of its own that follows the
 * system across every update, keeping its tag.  The components come in the
 * order origin, planes 1 to 3, axes 1 to 3.  The creators, the inquiries
 * and the setters do not check the initialisation of the interface.
 * ZY_MODL_ask_datum_csys_components and ZY_MODL_ask_xform_tag_of_datum_csys
 * return no status: a failure leaves NULL_TAG outputs and its code in the
 * host's log.  ZY_MODL_create_datum_csys_offset,
 * ZY_MODL_set_xform_tag_of_datum_csys, ZY_MODL_set_datum_csys_scaling and
 * ZY_MODL_set_datum_csys_visibility are absent at the earliest interface
 * level. */
#ifndef ZY_MODL_DATUM_H_INCLUDED
#define ZY_MODL_DATUM_H_INCLUDED

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_DATUM_POINTS 875255     /* the two points of a fixed axis coincide */
#define ZY_MODL_ERR_DATUM_NORMAL 875256     /* the normal of a fixed plane has no length */
#define ZY_MODL_ERR_DATUM_REFS 875269       /* references that could not all be collected */
#define ZY_MODL_ERR_DATUM_ORIENT 875120     /* an orientation a line or edge cannot give */
#define ZY_MODL_ERR_DATUM_NO_KERNEL 875288  /* a reference without a kernel face or edge */
#define ZY_MODL_ERR_DATUM_KIND 875033       /* an object of another type or kind */
#define ZY_MODL_ERR_DATUM_NOT_FEATURE 875027 /* not a feature */
#define ZY_MODL_ERR_OCCURRENCE 1105025      /* an occurrence given where a part's object is needed */

int ZY_MODL_create_point_dirr_daxis(zy_tag_t point, zy_tag_t direction, zy_tag_t *datum_axis);
int ZY_MODL_create_point_dirr_dplane(zy_tag_t point, zy_tag_t direction, zy_tag_t *datum_plane);
int ZY_MODL_edit_point_dirr_daxis_size(zy_tag_t datum_axis, double size);
int ZY_MODL_ask_daxis_size(zy_tag_t datum_axis, double *size);

int ZY_MODL_create_fixed_daxis(double point1[3], double point2[3], zy_tag_t *datum_axis);
int ZY_MODL_create_fixed_dplane(double point[3], double normal[3], zy_tag_t *datum_plane);
int ZY_MODL_create_relative_daxis(int count, zy_tag_t references[], int modes[], zy_tag_t *datum_axis);
int ZY_MODL_create_frenet_daxis(zy_tag_t curve, zy_tag_t reference, char *parameter, int orientation,
                                zy_tag_t *datum_axis);
int ZY_MODL_create_relative_dplane(int count, zy_tag_t references[], int modes[], int solution, double point[3],
                                   char *expression1, char *expression2, int *made, zy_tag_t planes[2]);
int ZY_MODL_reverse_datum_axis(zy_tag_t datum_axis);
int ZY_MODL_is_datum_axis_reversed(zy_tag_t datum_axis, bool *reversed);
int ZY_MODL_reverse_datum_plane(zy_tag_t datum_plane);
int ZY_MODL_is_datum_plane_reversed(zy_tag_t datum_plane, bool *reversed);

int ZY_MODL_create_datum_csys(zy_tag_t object_in_part, zy_tag_t xform, zy_logical_t option, zy_tag_t *datum_csys);
int ZY_MODL_create_datum_csys_offset(zy_tag_t object_in_part, zy_tag_t xform, double distances[3],
                                     double angles[3], zy_logical_t option, zy_tag_t *datum_csys);
void ZY_MODL_ask_datum_csys_components(zy_tag_t datum_csys, zy_tag_t *csys, zy_tag_t *origin, zy_tag_t axes[3],
                                       zy_tag_t planes[3]);
zy_tag_t ZY_MODL_ask_xform_tag_of_datum_csys(zy_tag_t datum_csys);
int ZY_MODL_set_xform_tag_of_datum_csys(zy_tag_t datum_csys, zy_tag_t xform);
int ZY_MODL_set_datum_csys_scaling(zy_tag_t datum_csys, zy_logical_t scaling);
int ZY_MODL_set_datum_csys_visibility(zy_tag_t datum_csys, zy_logical_t visibility);

#ifdef __cplusplus
}
#endif

#endif
