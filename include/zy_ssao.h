/* Section analysis objects of the earliest interface level (ZY_SSAO_*;
 * this level's library only; every export reports its use as retiring).
 * An object cuts faces with a family of planes and keeps the section
 * curves; its sections are made again by ZY_SSAO_create_sections.
 *
 * The parameter record, field by field:
 *   coords_a   the plane: a point (3), its normal (3); flag_a 1 when set
 *   coords_b   the line: a point (3), its direction (3); flag_b 1 when set
 *   flag_c     1 when the faces are the object's explicit list
 *   tags_a     the faces cut (int_c 2) or the bodies whose faces are cut
 *              (int_c 3), n_tags_a of them
 *   flag_d     the interval is set; flag_e the position is set
 *   int_a      the mode: 1 planes parallel to the plane, 2 planes normal
 *              to the line, 3 planes normal to the profile curves
 *   real_a     the position: where the first plane lies, along the plane's
 *              normal from its point (mode 1), along the line from its
 *              point (mode 2), or as a length along the profile curves
 *              joined in order (mode 3)
 *   real_b     the interval between planes (above 0)
 *   int_c      the faces: 0 none, 1 every body of the part, 2 the faces of
 *              tags_a, 3 the bodies of tags_a
 *   tags_b     the profile curves, n_tags_b of them
 *   display:   flag_f show the sections (disp_flag_a), int_b their colour
 *              (disp_int_a), flag_g show the planes (disp_flag_b), real_c
 *              the width factor (disp_real), flag_h label the sections
 *              (disp_flag_c), flag_i show the limits (disp_flag_d), flag_j
 *              mark closed sections (disp_flag_e), flag_k show the lengths
 *              (disp_flag_f), flag_l draw over the model (disp_flag_g);
 *              disp_int_b (the label font) has no field of the record
 *   flag_m     1 when the object keeps sections (written by
 *              ZY_SSAO_ask_parms, not read by ZY_SSAO_create)
 *   flag_n, flag_o  kept and given back as they are
 *   spare_a, spare_b  not read or written
 * Sections: the planes at position + k * interval (k any integer) that lie
 * within the position limits, the extent of the faces along the mode's
 * direction (mode 3: 0 to the profile's length).  Interval limits: a
 * thousandth of that extent to the extent.
 * The tag arrays belong to the record: ZY_SSAO_free_parms releases them
 * with the host allocator, so arrays a caller puts into a record come from
 * ZY_allocate_memory; a block that did not come from it is refused. */
#ifndef ZY_SSAO_H
#define ZY_SSAO_H

#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_SSAO_parms_s {
    double coords_a[6];
    uint8_t flag_a;
    double coords_b[6];
    uint8_t flag_b;
    uint8_t flag_c;
    int n_tags_a;
    zy_tag_t *tags_a;
    int32_t spare_a;
    uint8_t flag_d;
    int int_a;
    uint8_t flag_e;
    double real_a;
    uint8_t flag_f, flag_g, flag_h;
    uint8_t flag_i;
    int int_b;
    uint8_t flag_j;
    int32_t spare_b;
    int int_c;
    double real_b;
    uint8_t flag_k;
    double real_c;
    uint8_t flag_l;
    uint8_t flag_m;
    uint8_t flag_n;
    uint8_t flag_o;
    zy_tag_t *tags_b;
    int n_tags_b;
} ZY_SSAO_parms_t, *ZY_SSAO_parms_p_t;

typedef struct ZY_SSAO_disp_parms_s {
    uint8_t disp_flag_a;
    int disp_int_a;
    uint8_t disp_flag_b;
    double disp_real;
    uint8_t disp_flag_c;
    uint8_t disp_flag_d;
    uint8_t disp_flag_e;
    uint8_t disp_flag_f;
    int disp_int_b;
    uint8_t disp_flag_g;
} ZY_SSAO_disp_parms_t, *ZY_SSAO_disp_parms_p_t;

/* One section made by ZY_SSAO_create_sections: its place (as real_a), the
 * length of its curves, their number, and 1 when they close (every end
 * meets another's). */
typedef struct ZY_SSAO_section_s {
    double position;
    double length;
    int n_curves;
    int closed;
} ZY_SSAO_section_t, *ZY_SSAO_section_p_t;

/* 1 in is_ssao when the tag is a section analysis object, else 0.  No
 * initialisation test. */
extern int ZY_SSAO_ask_is_ssao(zy_tag_t tag, uint8_t *is_ssao);
/* The host's defaults, arrays null. */
extern int ZY_SSAO_init_parms(ZY_SSAO_parms_t *parms);
/* Releases the record's arrays (host allocator) and empties them; with
 * tags_a also clears flag_c and resets int_c 2 to 0. */
extern int ZY_SSAO_free_parms(ZY_SSAO_parms_t *parms);
/* 875382 when the record makes no object. */
extern int ZY_SSAO_create(const ZY_SSAO_parms_t *parms, zy_tag_t *ssao);
/* The arrays put into the record are the caller's (ZY_SSAO_free_parms). */
extern int ZY_SSAO_ask_parms(zy_tag_t ssao, ZY_SSAO_parms_t *parms);
/* Cuts the faces and keeps the sections with the object (replacing those
 * kept before); the summaries are a new array of the host allocator, the
 * caller's (ZY_free; null for none). */
extern int ZY_SSAO_create_sections(zy_tag_t ssao, int *n_sections, ZY_SSAO_section_t **sections);
/* A line curve or a datum axis. */
extern int ZY_SSAO_set_line(zy_tag_t ssao, zy_tag_t line);
/* A plane object or a datum plane. */
extern int ZY_SSAO_set_plane(zy_tag_t ssao, zy_tag_t plane);
/* 875383 when one of them is not a curve (nothing changes). */
extern int ZY_SSAO_set_profile_curves(zy_tag_t ssao, int n_curves, const zy_tag_t *curves);
/* Faces or solid bodies of the object's part (all of one kind); none: every
 * body of the part. */
extern int ZY_SSAO_set_faces(zy_tag_t ssao, int n_faces, const zy_tag_t *faces);
/* 875384 for a mode outside 1 to 3. */
extern int ZY_SSAO_set_mode(zy_tag_t ssao, int mode);
extern int ZY_SSAO_set_position(zy_tag_t ssao, double position);
extern int ZY_SSAO_set_interval(zy_tag_t ssao, double interval);
/* limits[0] the least, limits[1] the greatest. */
extern int ZY_SSAO_ask_position_limits(zy_tag_t ssao, double limits[2]);
extern int ZY_SSAO_ask_interval_limits(zy_tag_t ssao, double limits[2]);
extern int ZY_SSAO_set_disp_parms(zy_tag_t ssao, const ZY_SSAO_disp_parms_t *disp);

ZY_END_C

#endif
