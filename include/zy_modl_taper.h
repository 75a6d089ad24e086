/* Tapers (drafts) of faces and along edges: creation, and the edit and
 * inquiry of edge tapers.
 *
 * Angles are expression texts in degrees; a positive angle narrows a
 * solid towards the direction (each tapered face's normal then lies at
 * 90 degrees minus the angle to the direction).  Face tapers turn their
 * faces about the neutral plane through the origin (point) normal to the
 * direction; edge tapers turn the faces that meet their edges about those
 * edges (the parting edges), the tangent-face taper each face about its
 * lowest point along the direction.  A variable taper whose points all
 * give one angle is a taper by that angle; points of different angles
 * turn the one planar face of one straight edge into ruled faces whose
 * angle runs linearly between the points, when that either cuts the body
 * everywhere or grows it everywhere; other variable tapers are refused
 * with 875481.  Each
 * taper is a feature of the history, rebuilt by the update.
 *
 * The taper-set flag counts by its lowest byte only (256 is false).
 * All levels. */
#ifndef ZY_MODL_TAPER_H_INCLUDED
#define ZY_MODL_TAPER_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_create_face_taper(double origin[3], double direction[3], char *angle, zy_list_p_t faces,
                              zy_tag_t *feature);
int ZY_MODL_create_feature_taper(double origin[3], double direction[3], char *angle, zy_tag_t taper_feature,
                                 zy_tag_t *feature);
int ZY_MODL_create_taper_from_faces(zy_tag_t point, zy_tag_t direction, char *angle, int taper_set, int num_faces,
                                    zy_tag_t *faces, zy_tag_t *feature);
int ZY_MODL_create_taper_from_tangent_faces(zy_tag_t direction, char *angle, int taper_set, int num_faces,
                                            zy_tag_t *faces, zy_tag_t *feature);
int ZY_MODL_create_taper_split_line(zy_tag_t reference, zy_tag_t direction, char *angle, int taper_set,
                                    int num_edges, zy_tag_t *edges, double distance_tolerance,
                                    double angle_tolerance, zy_tag_t *feature);
int ZY_MODL_create_true_taper_from_edges(zy_tag_t direction, char *angle, int taper_set, int num_edges,
                                         zy_tag_t *edges, double distance_tolerance, double angle_tolerance,
                                         zy_tag_t *feature);
/* points: three doubles a point; point_angles: one text a point. */
int ZY_MODL_create_variable_taper_from_edges(zy_tag_t direction, char *angle, int taper_set, int num_edges,
                                             zy_tag_t *edges, int num_points, double *points, char **point_angles,
                                             double distance_tolerance, double angle_tolerance, zy_tag_t *feature);
int ZY_MODL_create_taper_from_edges(zy_tag_t direction, char *angle, int taper_set, int num_edges, zy_tag_t *edges,
                                    zy_tag_t *feature);
int ZY_MODL_edit_taper_from_edges(zy_tag_t feature, int type, zy_tag_t direction, char *angle, int taper_set,
                                  int num_edges, zy_tag_t *edges, double distance_tolerance, double angle_tolerance);
/* angle: a buffer of 1024 characters; edges allocated for the caller
 * (release with ZY_free). */
int ZY_MODL_ask_taper_from_edges(zy_tag_t feature, int *type, zy_tag_t *direction, char angle[1024],
                                 bool *taper_set, int *num_edges, zy_tag_t **edges, double *distance_tolerance,
                                 double *angle_tolerance);
int ZY_MODL_ask_taper_from_edges1(zy_tag_t feature, int *type, zy_tag_t *direction, char angle[1024],
                                  bool *taper_set, zy_tag_t *edge_collector, double *distance_tolerance,
                                  double *angle_tolerance);

#ifdef __cplusplus
}
#endif
#endif
