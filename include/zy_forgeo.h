/* Foreign surfaces: surfaces whose points the caller's own routines give.
 * A program registers three routines; a sheet is then made on a surface
 * described by a ZY_FORGEO_forsurf_s: the host asks the first routine to
 * take the record, the second for the parameter range, and samples the
 * third over that range, making a B-spline sheet that lies within the
 * part's modelling distance tolerance of the routine's points.  The record
 * is kept with the sheet body (undo, save and open) and read back with
 * ZY_BREP_ask_sheet.
 *
 * The host keeps the routines until the next registration or until the
 * library that holds one of them is released (then it forgets all three,
 * and sheets cannot be made until routines are registered again).  The
 * routines are called only during ZY_BREP_create_sheet.
 *
 * Frames: ZY_FORGEO_register_surface is wrapped and checks
 * initialisation; ZY_BREP_create_sheet and ZY_BREP_ask_sheet have neither
 * (they still refuse to work without a part or a body).  Any failure of
 * the host in these three gives the fixed status 1. */
#ifndef ZY_FORGEO_H
#define ZY_FORGEO_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_FORGEO_NAME_SIZE 32
#define ZY_FORGEO_MAX_DATA 16

/* A foreign surface (caller-owned): a name the routines know it by, up to
 * ZY_FORGEO_MAX_DATA integers and reals for them, and the parameter box
 * (u from box[0] to box[1], v from box[2] to box[3], each range of some
 * length).  Counts outside 0..ZY_FORGEO_MAX_DATA, an unterminated name, a
 * value not finite or an empty range are refused. */
typedef struct ZY_FORGEO_forsurf_s {
    char name[ZY_FORGEO_NAME_SIZE + 1];
    int32_t n_ints;
    int32_t ints[ZY_FORGEO_MAX_DATA];
    int32_t n_reals;
    double reals[ZY_FORGEO_MAX_DATA];
    double box[4];
} ZY_FORGEO_forsurf_s, *ZY_FORGEO_forsurf_p_t;

/* Takes a record: (name, n_ints, ints, n_reals, reals, 4, box); 0 accepts
 * the surface, anything else refuses it (no sheet is made). */
typedef int32_t (*ZY_FORGEO_setup_fn_t)(char *name, int32_t n_ints, int32_t *ints, int32_t n_reals, double *reals,
                                        int32_t n_box, double *box);
/* The parameter range: (ints, reals, u_range[2], v_range[2], status[1]),
 * the ranges holding the record's box on entry; the routine may narrow
 * them; a status other than 0 refuses the surface. */
typedef void (*ZY_FORGEO_range_fn_t)(int32_t *ints, double *reals, double *u_range, double *v_range, int32_t *status);
/* The point at (u, v): (ints, reals, box, u, v, u_order, v_order, 3,
 * point), the orders 0; 0 when it wrote point[0..2], anything else a
 * failure. */
typedef int32_t (*ZY_FORGEO_eval_fn_t)(int32_t *ints, double *reals, double *box, double u, double v, int32_t u_order,
                                       int32_t v_order, int32_t n_values, double *point);

/* Registers the three routines (each required: 1 for a null one, nothing
 * registered). */
int ZY_FORGEO_register_surface(ZY_FORGEO_setup_fn_t setup, ZY_FORGEO_range_fn_t range, ZY_FORGEO_eval_fn_t evaluate);
/* A sheet body of the work part on the record's surface.  0 with *sheet
 * NULL_TAG when the routines refuse the record; 1 (nothing made) when no
 * routines are registered, a routine fails or throws, the record is bad,
 * there is no work part or the tolerance cannot be met. */
int ZY_BREP_create_sheet(const ZY_FORGEO_forsurf_s *record, zy_tag_t *sheet);
/* The record of a sheet made on a foreign surface (an occurrence answers
 * its prototype's).  1, record untouched, for any other tag. */
int ZY_BREP_ask_sheet(zy_tag_t sheet, ZY_FORGEO_forsurf_s *record);

ZY_END_C

#endif
