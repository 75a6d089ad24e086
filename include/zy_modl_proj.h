/* Projected curves given as object lists.
 *
 * ZY_MODL_create_proj_curves: the curves of `curves` projected onto the
 * objects of `targets` as one associative projected-curve feature (the
 * curve module's ZY_CURVE_create_proj_curves with output 3): along the
 * face normals when `without_vector` is non-zero (`vector` is then not
 * read), else along `vector`.  List errors and the curve module's codes
 * come back unchanged (875005 for an empty list).
 *
 * ZY_MODL_ask_proj_curves: the curves a projected-curve feature made, in
 * order, as a new object list (the empty list, one node whose item is
 * NULL_TAG, for a feature without curves), which the caller deletes with
 * ZY_MODL_delete_list.  875033 for a tag that is no such feature.
 *
 * All levels. */
#ifndef ZY_MODL_PROJ_H_INCLUDED
#define ZY_MODL_PROJ_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

int ZY_MODL_create_proj_curves(zy_list_p_t curves, zy_list_p_t targets, int without_vector, double vector[3],
                               zy_tag_t *feature);
int ZY_MODL_ask_proj_curves(zy_tag_t feature, zy_list_p_t *curves);

ZY_END_C

#endif
