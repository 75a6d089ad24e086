/* Drafting: annotation origins, their associations, and the transfer of an
 * annotation to a drawing.
 *
 * An annotation's origin may be associated so that it follows other
 * objects when they change (at the next update): origin_type 1 related to
 * a view (it moves with the member view on its sheet); 2 at a point of
 * geometry (a point object, or a curve at the place on it nearest the
 * origin); 3 its y kept on another annotation's origin y, 4 its x on its x
 * (text_position_1 and _2: the alignment position, kept as given); 6 at a
 * point object; 7 at an offset (offset_1 in x, offset_2 in y) from another
 * annotation's origin.  With a member view, geometry and point origins lie
 * where the view shows the point on its sheet.  The association is stored
 * with the annotation.  Type 5 is reported, never set.
 *
 * None of these exports checks that the interface is initialised.
 *
 * Codes: 1105004 an object that is not an annotation, or an origin that
 * cannot be moved (a retained annotation, a crosshatch); 1105005 a NULL
 * record or output, an association the annotation cannot take (an object
 * of the wrong kind, an annotation aligned with itself directly or through
 * others, a type other than 0 to 7); 1105006 a NULL or not finite origin;
 * 1175456 type 5. */
#ifndef ZY_DRF_ORIGIN_H
#define ZY_DRF_ORIGIN_H

#include <stdbool.h>

#include "zy_drf.h"

ZY_BEGIN_C

typedef struct ZY_DRF_assoc_origin_s {
    int origin_type;
    zy_tag_t view;            /* 1: a member view */
    zy_tag_t geometry_view;   /* 2 */
    zy_tag_t geometry_object; /* 2: a point or a curve */
    zy_tag_t text_object_1;   /* 3: an annotation */
    int text_position_1;
    zy_tag_t text_object_2; /* 4: an annotation */
    int text_position_2;
    zy_tag_t point_view;   /* 6 */
    zy_tag_t point_object; /* 6: a point */
    zy_tag_t offset_object; /* 7: an annotation */
    int offset_position;
    double offset_1;
    double offset_2;
} ZY_DRF_assoc_origin_t, ZY_DRF_assoc_origin_s;

int ZY_DRF_ask_origin(zy_tag_t annotation, double origin[3]);
/* Moves the origin (the annotation's shape moves with it) and runs an
 * update. */
int ZY_DRF_set_origin(zy_tag_t annotation, double origin[3]);
/* *assoc_origin: a new record (ZY_free), the fields of its type set, the
 * others 0. */
int ZY_DRF_ask_associative_origin(zy_tag_t annotation, ZY_DRF_assoc_origin_s **assoc_origin, double origin[3]);
int ZY_DRF_has_associative_origin(zy_tag_t annotation, bool *has_assoc);
/* Types 0 to 4 then put the origin at `origin`; 6 and 7 place it at once
 * where the association says (`origin` is not read).  An update runs. */
int ZY_DRF_set_associative_origin(zy_tag_t annotation, ZY_DRF_assoc_origin_s *assoc_origin, double origin[3]);
/* The origin with a status: 1 done, 2 not.  Not at the earliest level. */
void zy5552(zy_tag_t *annotation, double origin[3], int *status);
void zy5553(zy_tag_t *annotation, double origin[3], int *status);

/* Puts the annotation on the drawing where `view` (a member view of the
 * drawing, or its sheet) shows it; related to a member view, it moves with
 * the view.  Codes: 1105004 not an annotation; 1105005 a view that is
 * neither a member view nor a sheet, or not of the drawing (in place of
 * 1105004); 1105006 a drawing that is none (before the others).  The flag
 * is the host's (the stand-in host accepts either). */
int ZY_DRF_transfer_to_drawing(zy_tag_t annotation, zy_tag_t view, zy_tag_t drawing, zy_logical_t flag);

ZY_END_C

#endif
