/* Modelling: the tolerances and preferences of the work part.  Each is
 * stored with the work part, covered by undo and marks it modified; a part
 * that never set one reads the session's value, which a set made while no
 * part is the work part changes.  The distance tolerance's inquiry is in
 * zy_modl_sweep.h, the curve-fit data in zy_modl.h. */
#ifndef ZY_MODL_PREFERENCE_H
#define ZY_MODL_PREFERENCE_H

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Tolerances: no status, no initialisation check; null pointers are not
 * written through.  *refused receives 1 (nothing changed) when the
 * distance lies more than 1e-10 below the kernel's precision (1e-8), the
 * angle below the host's number tolerance (1e-10 degrees), or either is
 * not finite; else 0.  A distance just below the precision stores the
 * precision.  Features without a tolerance of their own build with the
 * distance tolerance (the next update rebuilds them). */
void ZY_MODL_set_distance_tolerance(double *tolerance, int *refused);
void ZY_MODL_ask_angle_tolerance(double *tolerance);
void ZY_MODL_set_angle_tolerance(double *tolerance, int *refused);
/* The body type of new features: 5601 solid, 5602 sheet (875120 for any
 * other value, nothing changed). */
int ZY_MODL_ask_body_type_pref(int *body_type);
int ZY_MODL_set_body_type_pref(int body_type);
/* The curve-fit method, 0 to 2 (875120 for any other value, nothing
 * changed). */
int ZY_MODL_ask_curve_fit_method(int *method);
int ZY_MODL_set_curve_fit_method(int method);
/* The feature editor's dynamic-update and immediate-children settings,
 * stored as given. */
int ZY_MODL_ask_dynamic_update(int *setting);
int ZY_MODL_set_dynamic_update(int setting);
int ZY_MODL_ask_immediate_children(int *setting);
int ZY_MODL_set_immediate_children(int setting);

#ifdef __cplusplus
}
#endif

#endif /* ZY_MODL_PREFERENCE_H */
