/* Wraps: a closed body around objects, the convex hull of points sampled
 * from them within the distance tolerance, grown by the additional offset
 * (an expression text; intersection joins).  The second list's planar
 * faces or datum planes split the objects, and each side is wrapped by
 * itself, kept back half the split offset (an expression text) from the
 * plane.  The geometry form wraps bodies of the work part; the assembly
 * form bodies seen through occurrences: an object is a body occurrence,
 * or a body of a component with `aux` naming the part occurrence it is
 * seen through (0: as it stands).  The assembly form's objects are held
 * for the session and its bodies stored with the feature as placed when it
 * was made or edited.  `option` and `value` are kept and handed back.
 *
 * Bounds: the whole wrap (the sampling, the hull, its solid, the growth
 * and the split planes' cuts) runs in a worker process under the host's
 * limits for an engine operation, 120 s and (by default) the smaller of
 * 4 GiB and half the machine's memory beyond the program's own; past
 * either the creation or edit fails with 875141 and the model is as it
 * was.  A sampling of more than 2,000,000 points or a hull of more than
 * 40,000 facets fails with 875483 (a coarser distance tolerance samples
 * fewer); objects that span no volume give 875482.  A hull of many facets
 * takes long to grow: a curved body's wrap with an additional offset may
 * meet the time limit.
 *
 * The inquiries allocate the texts and arrays for the caller (release
 * each with ZY_free); the geometry form hands back no parallel arrays.
 *
 * All levels. */
#ifndef ZY_MODL_WRAP_H_INCLUDED
#define ZY_MODL_WRAP_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_wrap_geom_data_s {
    int option;
    double value;
    char *additional_offset;
    char *split_offset;
    int num_objects_1;
    zy_tag_t *objects_1;
    int num_objects_2;
    zy_tag_t *objects_2;
} ZY_MODL_wrap_geom_data_t, *ZY_MODL_wrap_geom_data_p_t;

typedef struct ZY_MODL_wrap_assem_data_s {
    int option;
    double value;
    char *additional_offset;
    char *split_offset;
    int num_objects_1;
    zy_tag_t *objects_1;
    zy_tag_t *aux_1;
    int num_objects_2;
    zy_tag_t *objects_2;
    zy_tag_t *aux_2;
} ZY_MODL_wrap_assem_data_t, *ZY_MODL_wrap_assem_data_p_t;

int ZY_MODL_create_wrap_geometry(ZY_MODL_wrap_geom_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_wrap_geometry(zy_tag_t feature, ZY_MODL_wrap_geom_data_p_t data);
int ZY_MODL_ask_wrap_geometry(zy_tag_t feature, ZY_MODL_wrap_geom_data_p_t data);
int ZY_MODL_create_wrap_assembly(ZY_MODL_wrap_assem_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_wrap_assembly(zy_tag_t feature, ZY_MODL_wrap_assem_data_p_t data);
int ZY_MODL_ask_wrap_assembly(zy_tag_t feature, ZY_MODL_wrap_assem_data_p_t data);

#ifdef __cplusplus
}
#endif
#endif
