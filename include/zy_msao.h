/* Section analysis objects (type 169, subtype 2): faces and bodies cut by a
 * pattern of planes, the sections shown with curvature combs and their
 * marks.  The object keeps its references as persistent references and
 * works its results out again when asked after the referenced bodies
 * change.
 *
 * The parameter record, field by field (a "set" is one of three groups of
 * sections, index 0 to 2):
 *   int_1          grid mode: 0 parallel planes, 1 radial planes (about the
 *                  plane's normal through its origin), 2 isoparametric
 *                  (planes across the plane's X direction, as mode 0 of
 *                  set 0 turned to X), 3 three plane sets (normal to the
 *                  plane's X, Y and normal, sets 0, 1 and 2)
 *   doubles_1      the grid's frame: origin (3), normal (3), X direction (3)
 *   array_1        reference objects (faces and bodies), array_1_count of them
 *   bytes_1        flags: comb, auto scale, reference normal, show
 *                  inflections, show peaks
 *   double_1       comb scale factor
 *   int_2          comb density (comb teeth per section)
 *   doubles_2      radius of sets 0-2 (3), angle of sets 0-2 in degrees (3),
 *                  lower and upper bound of bounded sets (2)
 *   unconverted_1  the host's own, never read or written through the record
 *   doubles_3      interval of sets 0-2 (3), the section tolerance
 *   unconverted_2  the host's own, never read or written through the record
 *   bytes_2        bounded flag of sets 0-2
 *   bytes_3        use-interval flag of sets 0-2
 *   extra_1        public record only (written 0)
 *   bytes_4        flags: show maximum curvature, minimum-radius label,
 *                  show section length, comb on both sides
 *   extra_2        public record only (written 0)
 *   bytes_5        flags: label peaks with their values, label inflections
 *                  with their values
 *   doubles_4      anchor coordinates
 *   lists          list 1: profile curves; list 2 public only (null, 0)
 * Parallel sections of a set: num_sections planes along its normal from the
 * origin (from the lower bound when bounded), spaced by the interval when
 * the set uses it, else evenly to the upper bound when bounded, else 1
 * apart.  Radial sections: num_sections planes through the axis, angle
 * degrees apart from the X direction.
 * The arrays that ZY_MSAO_init_parms and ZY_MSAO_ask_parms put into the
 * record are the caller's, released with ZY_MSAO_free_parms. */
#ifndef ZY_MSAO_H
#define ZY_MSAO_H

#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_MSAO_PARM_s {
    int int_1;
    double doubles_1[9];
    int *array_1;
    int array_1_count;
    uint8_t bytes_1[5];
    double double_1;
    int int_2;
    double doubles_2[8];
    int64_t unconverted_1[3];
    double doubles_3[4];
    int unconverted_2[3];
    uint8_t bytes_2[3];
    uint8_t bytes_3[3];
    uint8_t extra_1;
    uint8_t bytes_4[4];
    uint8_t extra_2;
    uint8_t bytes_5[2];
    double doubles_4[3];
    int *lists[2];
    int list_counts[2];
} ZY_MSAO_PARM_t, *ZY_MSAO_PARM_p_t;

/* Whole records and objects.  ZY_MSAO_create_sections(object, make, group):
 * works out the sections now (the result: peaks, inflections, maximum
 * curvature and minimum radius); make 1 also makes them curves of the
 * part, and group 1 puts those curves in a new group. */
int ZY_MSAO_ask_is_msao(zy_tag_t object, uint8_t *is_msao);
int ZY_MSAO_init_parms(ZY_MSAO_PARM_p_t parms);
int ZY_MSAO_free_parms(ZY_MSAO_PARM_p_t parms);
int ZY_MSAO_ask_parms(zy_tag_t object, ZY_MSAO_PARM_p_t parms);
int ZY_MSAO_create(ZY_MSAO_PARM_p_t parms, zy_tag_t *object);
int ZY_MSAO_create_sections(zy_tag_t object, int make, int group);

/* Attributes.  The plane is a plane object or datum plane (0: the record's
 * frame); the anchor the object the comb labels hang from; a vertex of a
 * set a point object its sections pass through; coordinates three doubles.
 * Anchor attachment: 0 free, 1 at a section's start, 2 at its end. */
int ZY_MSAO_ask_grid_mode(zy_tag_t object, int *mode);
int ZY_MSAO_ask_plane(zy_tag_t object, zy_tag_t *plane);
int ZY_MSAO_ask_num_refs(zy_tag_t object, int *count);
int ZY_MSAO_ask_ref(zy_tag_t object, int index, zy_tag_t *ref);
int ZY_MSAO_ask_comb_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_auto_scale_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_ref_nornal_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_show_inflect_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_show_peak_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_show_max_curvature_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_min_radius_label_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_show_section_length_flag(zy_tag_t object, uint8_t *flag);
int ZY_MSAO_ask_scale_factor(zy_tag_t object, double *factor);
/* The density truncated toward zero. */
int ZY_MSAO_ask_comb_density(zy_tag_t object, int *density);
int ZY_MSAO_ask_anchor(zy_tag_t object, zy_tag_t *anchor);
int ZY_MSAO_ask_anchor_coords(zy_tag_t object, double coords[3]);
int ZY_MSAO_ask_anchor_attachment(zy_tag_t object, int *attachment);
int ZY_MSAO_ask_vertex(zy_tag_t object, int index, zy_tag_t *vertex);
int ZY_MSAO_ask_vertex_coords(zy_tag_t object, int index, double coords[3]);
int ZY_MSAO_ask_radius(zy_tag_t object, int index, double *radius);
int ZY_MSAO_ask_angle(zy_tag_t object, int index, double *angle);
int ZY_MSAO_ask_num_sections(zy_tag_t object, int index, int *count);
int ZY_MSAO_ask_bounded_flag(zy_tag_t object, int index, uint8_t *flag);
int ZY_MSAO_ask_use_interval(zy_tag_t object, int index, uint8_t *flag);
int ZY_MSAO_ask_interval(zy_tag_t object, int index, double *interval);
int ZY_MSAO_set_grid_mode(zy_tag_t object, int mode);
int ZY_MSAO_set_plane(zy_tag_t object, zy_tag_t plane);
int ZY_MSAO_set_refs(zy_tag_t object, int count, zy_tag_t *refs);
int ZY_MSAO_set_comb_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_auto_scale_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_ref_nornal_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_show_inflect_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_show_peak_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_show_max_curvature_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_min_radius_label_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_show_section_length_flag(zy_tag_t object, uint8_t flag);
int ZY_MSAO_set_scale_factor(zy_tag_t object, double factor);
int ZY_MSAO_set_comb_density(zy_tag_t object, int density);
int ZY_MSAO_set_anchor_coords(zy_tag_t object, double coords[3]);
int ZY_MSAO_set_anchor_attachment(zy_tag_t object, int attachment);
int ZY_MSAO_set_vertex_coords(zy_tag_t object, int index, double coords[3]);
int ZY_MSAO_set_radius(zy_tag_t object, int index, double radius);
int ZY_MSAO_set_angle(zy_tag_t object, int index, double angle);
int ZY_MSAO_set_num_sections(zy_tag_t object, int index, int count);
int ZY_MSAO_set_bounded_flag(zy_tag_t object, int index, uint8_t flag);
int ZY_MSAO_set_use_interval(zy_tag_t object, int index, uint8_t flag);
/* Also switches the set to interval use. */
int ZY_MSAO_set_interval(zy_tag_t object, int index, double interval);
/* A count below 1 or a null array changes nothing. */
int ZY_MSAO_set_profile_curves(zy_tag_t object, int count, zy_tag_t *curves);
/* Retiring names of ZY_MSAO_ask_num_refs, ZY_MSAO_ask_ref, ZY_MSAO_set_refs. */
int ZY_MSAO_ask_num_faces(zy_tag_t object, int *count);
int ZY_MSAO_ask_face(zy_tag_t object, int index, zy_tag_t *face);
int ZY_MSAO_set_faces(zy_tag_t object, int count, zy_tag_t *faces);

ZY_END_C

#endif
