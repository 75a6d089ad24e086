/* The double-sided (casting) taper: faces of a solid tapered on both sides
 * of a parting reference, each side narrowing away from it by the draw
 * angle (an expression text in degrees).  It is a feature of the history
 * that follows the model: the update rebuilds it from its faces or edges
 * (held by persistent name), its reference and its two expressions, and the
 * faces it does not change keep their tags.
 *
 * The options record (ZY_MODL_init_double_sided_taper_options fills the
 * defaults; texts and arrays are the caller's):
 *   reference       NULL_TAG: the body; a datum plane or planar face: the
 *                   parting plane, whose normal is the draw direction;
 *                   another object: the parting plane normal to absolute Z
 *                   through the centre of its box (the body's for NULL_TAG);
 *   taper_option, the three flags, real_value: kept with the feature and
 *                   read back (flags as 0 or 1: the second flag set clears
 *                   the first);
 *   the face path   (no first and no second edge-path objects): the faces
 *                   and both extra face lists are tapered;
 *   the edge path   (otherwise): the faces that meet the edges of the two
 *                   edge-path lists, the path edges and the second extra
 *                   objects are tapered, the parting plane through the
 *                   start of the first edge, normal to the draw direction;
 *   taper_type      0 both sides, 1 the side the draw direction points to,
 *                   2 the other side, 3 both sides with the far side's
 *                   angle reversed (each face turned as one plane);
 *   draw_angle      default "2.0"; repair_radius (default "0.25"): the
 *                   crease between the two sides blended at that radius
 *                   when it is above 0.
 *
 * Codes: 875022 a null record, no faces and no edges, a null draw angle,
 * or (create) a draw angle that does not evaluate, a taper type outside 0
 * to 3; a text of more than 255 characters gives the record's argument
 * code; 875028 / 875031 a face or edge that is no live one of the body;
 * 875004 an edit or inquiry of a feature that is no double-sided taper.
 * A create or edit that fails leaves the model as it was (its undo mark
 * rolled back, no expression left).  The inquiry's texts and arrays are
 * new blocks, each the caller's to release with ZY_free.
 * All levels; no trace hooks. */
#ifndef ZY_MODL_BODY_TAPER_H_INCLUDED
#define ZY_MODL_BODY_TAPER_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_double_sided_taper_options_s {
    zy_tag_t reference;
    int taper_option;
    int num_first_edge_objects;
    zy_tag_t *first_edge_objects;
    int num_second_edge_objects;
    zy_tag_t *second_edge_objects;
    int num_faces;
    zy_tag_t *faces;
    zy_logical_t first_flag;
    zy_logical_t second_flag;
    zy_logical_t third_flag;
    char *draw_angle;
    int taper_type;
    char *repair_radius;
    int num_path_edges;
    zy_tag_t *path_edges;
    int num_first_extra_faces;
    zy_tag_t *first_extra_faces;
    int num_second_extra_objects;
    zy_tag_t *second_extra_objects;
    int num_second_extra_faces;
    zy_tag_t *second_extra_faces;
    double real_value;
} ZY_MODL_double_sided_taper_options_s;

int ZY_MODL_init_double_sided_taper_options(ZY_MODL_double_sided_taper_options_s *options);
int ZY_MODL_create_double_sided_taper(ZY_MODL_double_sided_taper_options_s *options, zy_tag_t *feature);
int ZY_MODL_edit_double_sided_taper(zy_tag_t feature, ZY_MODL_double_sided_taper_options_s *options);
int ZY_MODL_ask_double_sided_taper_parms(zy_tag_t feature, ZY_MODL_double_sided_taper_options_s *options);

#ifdef __cplusplus
}
#endif

#endif
