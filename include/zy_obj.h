/* Object types and inquiry: the public type and subtype of a tag, the
 * status of an object, the display, transfer and matrix tests of a type,
 * the owning part and the versions an object was created and modified in.
 *
 * Types and subtypes are the host's own numbers, with two of the
 * interface's making: a part is type 65537 with subtype 0, an
 * expression type 65536 with subtype 0.  Logical results of
 * this module are one-byte booleans. */
#ifndef ZY_OBJ_H
#define ZY_OBJ_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The interface's own types. */
#define ZY_OBJ_expression_type 65536
#define ZY_OBJ_part_type       65537

/* Object status: no object (never made, or deleted), and a live object.
 * Other values are the host's. */
#define ZY_OBJ_DELETED 0
#define ZY_OBJ_ALIVE   3

/* Codes of the object services. */
#define ZY_OBJ_err_cannot_delete   1155000
#define ZY_OBJ_err_no_name         1155001
#define ZY_OBJ_err_view_name       1155003

/* Writes the type and subtype of the object `object` names.  1105004 for
 * NULL_TAG, a dead tag or an object of a class without a type (type and
 * subtype are then left alone for a null or dead tag, -1 otherwise). */
int ZY_OBJ_ask_type_and_subtype(zy_tag_t object, int *type, int *subtype);
/* ZY_OBJ_DELETED, ZY_OBJ_ALIVE or another host status; 1105004 for an object
 * that is neither an entity nor an occurrence.  Callable before
 * ZY_initialize. */
int ZY_OBJ_ask_status(zy_tag_t object);
/* *result: the object can be displayed. */
int ZY_OBJ_is_displayable(zy_tag_t object, bool *result);
/* *result: the object can be transferred between parts; 1105004 unless the
 * object has a type from 1 to 255. */
int ZY_OBJ_is_transferable(zy_tag_t object, bool *result);
/* True when objects of `type` can be displayable (types 2 to 254 only).
 * Callable before ZY_initialize. */
bool ZY_OBJ_is_type_displayable(int type);
/* *result: objects of `type` are transferable; 1105004 for a type outside 1
 * to 255.  Callable before ZY_initialize. */
int ZY_OBJ_is_type_transferable(int type, bool *result);
/* True when objects of `type` can carry a matrix (types 5 to 254 only).
 * Callable before ZY_initialize. */
bool ZY_OBJ_can_type_have_matrix(int type);
/* The part that holds the object (a part holds itself). */
int ZY_OBJ_ask_owning_part(zy_tag_t object, zy_tag_t *part);
/* The part versions in which the object was created and last modified. */
int ZY_OBJ_ask_cre_mod_versions(zy_tag_t object, int *creation_version, int *modification_version);
/* True when the object is a promotion.  No checks: false for anything else. */
bool ZY_OBJ_is_object_a_promotion(zy_tag_t object);

ZY_END_C

#endif
