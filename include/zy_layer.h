/* Layers and layer categories of the work part.
 *
 * Layers 1 to 256 have a status: work layer (one of them, always visible
 * and selectable), selectable, visible only, invisible.  Layers 257 to 271
 * are hidden layers.  A layer category is a named object (type 12) that
 * groups layers and carries a description; the category "ALL" cannot be
 * edited. */
#ifndef ZY_LAYER_H
#define ZY_LAYER_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_LAYER_MAX_LAYER 256
#define ZY_LAYER_WORK_LAYER     1
#define ZY_LAYER_ACTIVE_LAYER   2
#define ZY_LAYER_REFERENCE_LAYER 3
#define ZY_LAYER_INACTIVE_LAYER 4

/* A category (the caller owns the record): name of at most 30 characters,
 * flag i set when layer i + 1 belongs to it, description of at most 80. */
typedef struct ZY_LAYER_category_info_s {
    char name[31];
    unsigned char layer_mask[ZY_LAYER_MAX_LAYER];
    char descr[81];
} ZY_LAYER_category_info_t, *ZY_LAYER_category_info_p_t;

/* A layer and its status, for ZY_LAYER_set_many_layers_status. */
typedef struct ZY_LAYER_status_s {
    int layer;
    int status;
} ZY_LAYER_status_t;

int ZY_LAYER_ask_work_layer(int *layer);
int ZY_LAYER_ask_status(int layer, int *status);
/* Status 1 makes the layer the work layer; the work layer itself cannot be
 * made visible only or invisible (1105005). */
int ZY_LAYER_set_status(int layer, int status);
/* Status 2 to 4 for every layer but the work layer. */
int ZY_LAYER_set_all_but_work(int status);
/* Checks every pair first; at most one may name a new work layer. */
int ZY_LAYER_set_many_layers_status(int count, const ZY_LAYER_status_t *pairs);
/* Next object of the work part on the layer (0: the layers the work view
 * shows, without 257 and 260); NULL_TAG starts and ends the walk. */
int ZY_LAYER_cycle_by_layer(int layer, zy_tag_t *object);
int ZY_LAYER_ask_category_tag(const char *name, zy_tag_t *category);
int ZY_LAYER_ask_category_info(zy_tag_t category, ZY_LAYER_category_info_p_t info);
/* Names: letters, digits, blanks and . , - # / _; unique in the part. */
int ZY_LAYER_create_category(const ZY_LAYER_category_info_t *info, zy_tag_t *category);
int ZY_LAYER_edit_category_name(zy_tag_t category, const char *name);
int ZY_LAYER_edit_category_layer(zy_tag_t category, const unsigned char layer_mask[ZY_LAYER_MAX_LAYER]);
int ZY_LAYER_edit_category_descr(zy_tag_t category, const char *descr);
/* Numbered forms with int flags: create a category, read and set the
 * layers of the first object of that name. */
int zq5007(const int layers[ZY_LAYER_MAX_LAYER], const char *name);
int zq5008(const char *name, int unused, int layers[ZY_LAYER_MAX_LAYER]);
int zq5009(const int layers[ZY_LAYER_MAX_LAYER], const char *name);

ZY_END_C

#endif
