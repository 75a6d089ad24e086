/* Drafting: centerlines and offset center points.
 *
 * A centerline hangs on drafting points that the host makes on points
 * (type 2), arcs (type 5) and circular edges of solid bodies (type 70,
 * subtype 3): at a point itself; at an arc's centre, or at one of its ends
 * when the record's assoc_type is ZY_DRF_ASSOC_END_POINT (assoc_modifier
 * chooses the end).  Records initialised by ZY_DRF_init_object_structure
 * have assoc_type ZY_DRF_ASSOC_END_POINT: set ZY_DRF_ASSOC_ARC_CENTER for
 * the centre.  Only object_tag, object_view_tag and assoc_type are read;
 * of a centre, offset or second object record only object_tag.
 *
 * The centerline follows its objects: when an arc or point moves, or an
 * update changes a body's edge (held by its persistent name), the next
 * update redraws it; it is kept across save and open.  Its geometry lies in
 * the plane of the annotation matrix current when it was made (the work
 * view's orientation).
 *
 * The creators return 0 with the new object's tag, or a code and NULL_TAG;
 * a failure leaves nothing behind (no drafting point either).  Counts: 1 to
 * 100 objects (1175040 below, 1175041 above); three-point forms need 3 or
 * more (1175044).  Drafting points that do not make the form: 1175045
 * coincident, 1175046 off the centerline, 1175047 at the centre, 1175048
 * collinear (no circle through them).  An object that is not a point, arc
 * or circular edge: 1175049; a centre object likewise 1175050; an offset
 * or second object 1175051; an offset center point on anything but an arc
 * or circular edge 1175052.  A NULL array, record or output: the code of
 * its argument position (1105004 for the first). */
#ifndef ZY_DRF_CLINE_H
#define ZY_DRF_CLINE_H

#include <stdbool.h>

#include "zy_drf.h"

ZY_BEGIN_C

/* Centerline forms: what ZY_DRF_ask_centerline_info reports and zy554c
 * takes.  Three-point forms report the centre-point form of their shape
 * (2 to 5), both offset cylindrical forms report 10. */
typedef enum ZY_DRF_centerline_type_e {
    ZY_DRF_CLINE_LINEAR = 1,
    ZY_DRF_CLINE_CPT_FCIR = 2,
    ZY_DRF_CLINE_CPT_PCIR = 3,
    ZY_DRF_CLINE_CPT_FBOLT = 4,
    ZY_DRF_CLINE_CPT_PBOLT = 5,
    ZY_DRF_CLINE_3PT_FCIR = 6,
    ZY_DRF_CLINE_3PT_PCIR = 7,
    ZY_DRF_CLINE_3PT_FBOLT = 8,
    ZY_DRF_CLINE_3PT_PBOLT = 9,
    ZY_DRF_CLINE_OFFCYL_OFF = 10,
    ZY_DRF_CLINE_OFFCYL_OBJ = 11,
    ZY_DRF_CLINE_SYM = 12,
    ZY_DRF_OFFCTRPT_NX = 13,
    ZY_DRF_OFFCTRPT_CX = 14,
    ZY_DRF_OFFCTRPT_FX = 15,
    ZY_DRF_OFFCTRPT_NY = 16,
    ZY_DRF_OFFCTRPT_CY = 17,
    ZY_DRF_OFFCTRPT_FY = 18,
    ZY_DRF_CLINE_BLOCK = 19
} ZY_DRF_centerline_type_t;

/* The definition of a centerline (ZY_DRF_ask_centerline_info); release it
 * with ZY_DRF_free_centerline. */
typedef struct ZY_DRF_centerline_info_s {
    int num_lines;
    ZY_DRF_line_info_s *line_info;  /* NULL when there are none */
    int num_arcs;
    ZY_DRF_arc_info_s *arc_info;    /* NULL when there are none; the first holds the associations too */
    int num_assoc;
    ZY_DRF_assoc_info_s *assoc_info; /* the objects under its drafting points, then its centre, offset or
                                        second object */
} ZY_DRF_centerline_info_t, ZY_DRF_centerline_info_s;

/* Forms 1 to 9: num_objects records. */
int ZY_DRF_create_linear_cline(int num_objects, ZY_DRF_object_s objects[], zy_tag_t *centerline);
int ZY_DRF_create_cpt_cline_fcir(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s *center,
                                 zy_tag_t *centerline);
int ZY_DRF_create_cpt_cline_pcir(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s *center,
                                 zy_tag_t *centerline);
int ZY_DRF_create_cpt_cline_fbolt(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s *center,
                                  zy_tag_t *centerline);
int ZY_DRF_create_cpt_cline_pbolt(int num_objects, ZY_DRF_object_s objects[], ZY_DRF_object_s *center,
                                  zy_tag_t *centerline);
int ZY_DRF_create_3pt_cline_fcir(int num_objects, ZY_DRF_object_s objects[], zy_tag_t *centerline);
int ZY_DRF_create_3pt_cline_pcir(int num_objects, ZY_DRF_object_s objects[], zy_tag_t *centerline);
int ZY_DRF_create_3pt_cline_fbolt(int num_objects, ZY_DRF_object_s objects[], zy_tag_t *centerline);
int ZY_DRF_create_3pt_cline_pbolt(int num_objects, ZY_DRF_object_s objects[], zy_tag_t *centerline);
/* Through the two objects, moved sideways by `offset` (to the left of
 * first-to-second), or through the offset object's position. */
int ZY_DRF_create_offcyl_cline_off(ZY_DRF_object_s *first, ZY_DRF_object_s *second, double offset,
                                   zy_tag_t *centerline);
int ZY_DRF_create_offcyl_cline_obj(ZY_DRF_object_s *first, ZY_DRF_object_s *second, ZY_DRF_object_s *offset_object,
                                   zy_tag_t *centerline);
int ZY_DRF_create_sym_cline(ZY_DRF_object_s *first, ZY_DRF_object_s *second, zy_tag_t *centerline);
/* Offset center points of an arc: x forms move the point along the plane's
 * x, y forms along its y; n and c by `offset` (c draws no line back to the
 * centre), f to the second object's x (or y). */
int ZY_DRF_create_offctrpt_nx(ZY_DRF_object_s *object, double offset, zy_tag_t *centerline);
int ZY_DRF_create_offctrpt_cx(ZY_DRF_object_s *object, double offset, zy_tag_t *centerline);
int ZY_DRF_create_offctrpt_fx(ZY_DRF_object_s *object, ZY_DRF_object_s *second_object, zy_tag_t *centerline);
int ZY_DRF_create_offctrpt_ny(ZY_DRF_object_s *object, double offset, zy_tag_t *centerline);
int ZY_DRF_create_offctrpt_cy(ZY_DRF_object_s *object, double offset, zy_tag_t *centerline);
int ZY_DRF_create_offctrpt_fy(ZY_DRF_object_s *object, ZY_DRF_object_s *second_object, zy_tag_t *centerline);
/* Midway between the two objects of a pair (curves or points), from the
 * middle of their first ends to the middle of their last ends; the second
 * pair (NULL for none) adds its own line.  1175017 for a view that is not
 * shown. */
int ZY_DRF_create_block_cline(ZY_DRF_object_s first_pair[2], ZY_DRF_object_s second_pair[2], zy_tag_t *centerline);

/* 1175063 for NULL_TAG, 1105005 for a NULL answer. */
int ZY_DRF_is_block_centerline(zy_tag_t centerline, bool *is_block);
/* The form, the origin (the circle's centre, else the first drafting
 * point; absolute) and a new definition record.  1175063 NULL_TAG, 1175008
 * not a drafting object, 1175072 a drafting object that is no centerline
 * (outputs untouched); a NULL output gives its position's code. */
int ZY_DRF_ask_centerline_info(zy_tag_t centerline, int *type, double origin[3], ZY_DRF_centerline_info_s **info);
/* Releases every array of the record, then the record; *info becomes NULL. */
int ZY_DRF_free_centerline(ZY_DRF_centerline_info_s **info);

/* Numbered routines (no status of their own).  zy554a: a drafting point on
 * a point, or at the centre of an arc or circular edge (NULL_TAG for
 * anything else).  zy554b: the position of a point or of an arc's centre in
 * the current annotation matrix; status 1 for any other object.  zy554c:
 * any form by number; `second_object` the centre (forms 2 to 5), offset
 * object (11) or second object (15, 18), `value` the distance (10, 13, 14,
 * 16, 17).  Statuses: 0 made; 1 fewer than 1 object, a NULL argument, or a
 * validation of too few points; 2 more than 100 objects or too many
 * points; 3 fewer than 3 for forms 6 to 9; 4 not 2 for forms 10 to 12; 5
 * not 1 for forms 13 up; 6 an object takes no drafting point; 7 points
 * coincident; 8 a point off the centerline; 9 a centre object that is no
 * point or arc; 10 another failing validation (forms 2 to 5); 11 another
 * failing validation (forms 6 to 9, a point at the centre among them); 12
 * an offset or second object that is no point or arc; 13 an invalid form;
 * 14 forms 13 up on an object that is no arc; 15 an object that is not on
 * the current drawing; 16 a failure of the host.  After a status other than
 * 0 no drafting point of the call is left. */
void zy554a(const zy_tag_t *object, zy_tag_t *drafting_point);
void zy554b(const zy_tag_t *object, double position[3], int *status);
void zy554c(const int *type, const int *num_objects, const zy_tag_t objects[], const zy_tag_t *second_object,
            const double *value, zy_tag_t *centerline, int *status);

ZY_END_C

#endif
