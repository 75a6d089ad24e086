/* Chamfers: edges of a solid cut off by a flat face.  The kind says what
 * the three expressions are:
 *   1  one offset (expression 1) on both faces of each edge;
 *   2  a first offset (expression 1) and a second (expression 2);
 *   3  an offset (expression 1) and the angle in degrees (expression 3)
 *      the chamfer face makes with the face the offset is measured on.
 * An expression the kind does not read may be an empty text.  The first
 * offset is measured on the first face of each edge; `flip` measures it on
 * the other.  With `instance`, an edge between faces of a member of an
 * instance set brings the matching edge of every other instance of its
 * master; without it only the edges given are chamfered.  A deleted object
 * after the first position of the list is skipped.  The chamfer is a
 * feature of the history: ZY_MODL_ask_chamfer_parms reads it back. */
#ifndef ZY_MODL_CHAMFER_H_INCLUDED
#define ZY_MODL_CHAMFER_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

int ZY_MODL_create_chamfer(int kind, char *expression1, char *expression2, char *expression3, zy_list_p_t edges,
                           zy_tag_t *chamfer);
int ZY_MODL_cre_chamfer_with_flip_option(int kind, char *expression1, char *expression2, char *expression3,
                                         zy_list_p_t edges, zy_logical_t flip, zy_tag_t *chamfer);
int ZY_MODL_cre_chamfer_with_instance_and_flip_option(int kind, char *expression1, char *expression2,
                                                      char *expression3, zy_list_p_t edges, zy_logical_t instance,
                                                      zy_logical_t flip, zy_tag_t *chamfer);

#ifdef __cplusplus
}
#endif

#endif /* ZY_MODL_CHAMFER_H_INCLUDED */
