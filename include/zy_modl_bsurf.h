/* The B-surface record of the modelling interface. */
#ifndef ZY_MODL_BSURF_H
#define ZY_MODL_BSURF_H

#include "zy_types.h"

ZY_BEGIN_C

/* A B-spline surface: pole counts and orders in u and v, whether it is
 * rational, the knots (count + order each) and the poles, four doubles
 * each in homogeneous form (x.w, y.w, z.w, w), u running fastest.  The
 * arrays belong to whoever filled the record. */
typedef struct ZY_MODL_bsurface_s {
    int num_poles_u;
    int num_poles_v;
    int order_u;
    int order_v;
    int is_rational;
    double *knots_u;
    double *knots_v;
    double *poles;
} ZY_MODL_bsurface_t, *ZY_MODL_bsurface_p_t;

ZY_END_C

#endif
