/* Modelling: promotions of component bodies into an assembly. */
#ifndef ZY_MODL_PROM_H
#define ZY_MODL_PROM_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Host codes of refused promotions. */
#define ZY_MODL_ERR_PROM_NOT_BODY_OCC 1750001 /* the object is no body occurrence of the work part's tree */
#define ZY_MODL_ERR_PROM_NOT_PROMOTION 1750002 /* the object is no promotion feature or promoted body */
#define ZY_MODL_ERR_PROM_BASE_GONE 1750003    /* the base body is gone or has no solid */
#define ZY_MODL_ERR_PROM_BAD_PART 1750004     /* no loaded work part */
#define ZY_MODL_ERR_BASE_OF_PROMOTION 1750010 /* a boolean of a body that is the base of a promotion */

/* A promotion in the work part of a body occurrence (`object`); the
 * feature's promoted body is the occurrence's solid where its component
 * sits.  A partially loaded component is loaded first (a failed load
 * returns 1 with nothing made). */
int ZY_MODL_create_promotion(zy_tag_t object, zy_tag_t *feature);
/* The object of the promoted body of `feature` that stands for `object` (the
 * base body, a face or an edge of it); 0 when it has none. */
int ZY_MODL_prom_map_object_up(zy_tag_t object, zy_tag_t feature, zy_tag_t *promoted);
/* The base object (an occurrence) of a promoted body, face or edge; 0 for
 * anything else. */
int ZY_MODL_prom_map_object_down(zy_tag_t object, zy_tag_t *base);
int ZY_MODL_ask_prom_feat_of_solid(zy_tag_t body, zy_tag_t *feature);
int ZY_MODL_ask_solid_of_prom_feat(zy_tag_t feature, zy_tag_t *body);
/* The instances from the promotion's part down to the base's part; with
 * `full` true also through the promotions the base came from.  The array
 * is the caller's (ZY_free); null and 0 for an object that is not
 * promoted. */
int ZY_MODL_ask_promotion_path(zy_tag_t object, bool full, zy_tag_t **path, int *count);

#ifdef __cplusplus
}
#endif

#endif
