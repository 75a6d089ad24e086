/* Positioning constraints of form features: the link face that ties a
 * feature to its placement and the dimensions that place it on its target.
 *
 * None of these functions checks that the interface is initialised.  Each
 * sets a visible undo mark without a name before it reads the constraint
 * data and leaves it in place; a host failure caught inside rolls the model
 * back to that mark and returns its code.
 *
 * Geometry is given in the link face's coordinates (u along its X, v along
 * its Y; ZY_MODL_ask_link_face_plane gives the frame).  Each association of
 * a dimension yields, for its side (the target: the body the feature is
 * placed on; the tool: the feature), three values:
 *   A  the target reference's unit direction on the link face; for the
 *      tool, the feature's X direction;
 *   B  a segment: the target reference's trace on the link face (an edge's
 *      end points; a planar face's line across the placement plane); for
 *      the tool, a straight tool edge's ends, else the segment from the
 *      feature's location one unit along its X direction;
 *   D  on the target, the foot of the perpendicular from the feature's
 *      location on the reference's line; for the tool, the location itself.
 * A dimension without associations gives zeros.  Points and directions are
 * pairs of doubles. */
#ifndef ZY_MODL_CONSTRAINT_H
#define ZY_MODL_CONSTRAINT_H

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_MODL_ERR_CONSTRAINT_CLASS   875001 /* the constraint's parameters are of no known class */
#define ZY_MODL_ERR_NO_CONSTRAINT_PARMS 875002 /* the tag is no constraint, or it has no parameters */
#define ZY_MODL_ERR_NO_CONSTRAINTS     875003 /* the feature has no positioning constraints */
#define ZY_MODL_ERR_CONSTRAINT_KIND    875004 /* the constraint is not of the kind asked for */
#define ZY_MODL_ERR_NOT_ON_TARGET      670286 /* the dimension does not start on its target */

/* The feature's constraints in order, in a new list (ZY_MODL_delete_list).
 * 875233 for a tag that is no feature; 875003 for a feature without
 * constraints, with *constraints an empty list the caller deletes. */
int ZY_MODL_ask_constraints(zy_tag_t feature, zy_list_p_t *constraints);
/* The class name of the constraint's parameters as a new string (ZY_free):
 * "LINK_FACE_PARMS", or a dimension's: "PERP_DIST_PARMS",
 * "PARA_DIST_PARMS", "HORZ_DIME_PARMS", "VERT_DIME_PARMS",
 * "ANGLE_EDGE_PARMS", "PARA_EDGE_PARMS".  875002 for a tag that is no
 * constraint, 875001 for parameters of no constraint class. */
int ZY_MODL_ask_constraint_type(zy_tag_t constraint, char **type);
/* The frame of the feature's link face: X, Y and Z (its outward normal),
 * then the origin.  875004 when the constraint is no link face. */
int ZY_MODL_ask_link_face_plane(zy_tag_t feature, zy_tag_t constraint, double csys[12]);

/* The dimension inquiries.  `unused` is not read.  The expression is the
 * dimension's assignment text, a new string (ZY_free) written only when
 * it is not empty; the tool and target objects are the first face or edge
 * of each side, written only when there is one.  875233 for a tag that is
 * no feature, 875004 for a feature without link face or a constraint that
 * is no dimension.
 *
 * Perpendicular distance: the target segment's two points, then A and D of
 * the tool; written only when the target segment has length (else left as
 * they were, and 0).  670286 when the dimension has no association or its
 * first is not on the target. */
int ZY_MODL_ask_perp_dist(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                          double point3[2], double point4[2], char **expression, zy_tag_t *tool,
                          zy_tag_t *target);
/* Angle: the midpoint of the target segment, the target's A, the midpoint
 * of the tool segment, the tool's A. */
int ZY_MODL_ask_angle_edge(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                           double point3[2], double point4[2], char **expression, zy_tag_t *tool,
                           zy_tag_t *target);
/* Horizontal, parallel and vertical distances: A of the target, A of the
 * tool, D of the target, D of the tool. */
int ZY_MODL_ask_horz_dime(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                          double point3[2], double point4[2], char **expression, zy_tag_t *tool,
                          zy_tag_t *target);
int ZY_MODL_ask_para_dist(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                          double point3[2], double point4[2], char **expression, zy_tag_t *tool,
                          zy_tag_t *target);
int ZY_MODL_ask_vert_dime(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                          double point3[2], double point4[2], char **expression, zy_tag_t *tool,
                          zy_tag_t *target);
/* Parallel edge: the tool segment turned to run with the target's; the two
 * points of the first association's segment, the first point of the other
 * side's segment and the other side's D, with *flag 0.  When the target
 * segment has no length nothing of the geometry and no flag is written, and
 * the expression is given only when *flag, as the caller set it, is 0. */
int ZY_MODL_ask_para_edge(zy_tag_t feature, zy_tag_t constraint, int unused, double point1[2], double point2[2],
                          double point3[2], double point4[2], int *flag, char **expression, zy_tag_t *tool,
                          zy_tag_t *target);

ZY_END_C

#endif
