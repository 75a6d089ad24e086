/* Machining features of the work part's manufacturing set-up: creation
 * from recognised holes, modelling and user-defined features, tagged
 * faces, edges, arcs and points, or a type and entities; inquiry, names,
 * attributes with their overrides, the part's lists, the session's
 * selected list, and deletion (through the model update).
 *
 * Features are handles (ZY_FBM_GEOM_feature_p_t, the host object's
 * address); a handle of a feature that is gone is refused with 1345006.
 * Codes as in zy_fbm.h.  Arrays and texts handed out are the caller's, to
 * be released with ZY_free (name arrays with ZY_free_string_array). */
#ifndef ZY_MFM_H
#define ZY_MFM_H

#include <stdbool.h>

#include "zy_fbm.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a machining feature was made from. */
typedef enum ZY_MFM_source_type_e {
    ZY_MFM_SOURCE_NONE = 0,
    ZY_MFM_SOURCE_UDF = 1,
    ZY_MFM_SOURCE_FEATURE = 2,
    ZY_MFM_SOURCE_TAGGED_EDGES = 3,
    ZY_MFM_SOURCE_TAGGED_FACES = 4,
    ZY_MFM_SOURCE_TAGGED_POINTS = 5,
    ZY_MFM_SOURCE_TAGGED_ARCS = 6,
    ZY_MFM_SOURCE_RECOGNIZED = 7
} ZY_MFM_source_type_t;

/* Machined status for an operation: unknown (the tag names nothing), not
 * machined, partly machined, machined. */
typedef enum ZY_MFM_machined_status_e {
    ZY_MFM_MACHINED_UNKNOWN = 0,
    ZY_MFM_MACHINED_NOT = 1,
    ZY_MFM_MACHINED_PARTLY = 2,
    ZY_MFM_MACHINED_FULLY = 3
} ZY_MFM_machined_status_t;

/* Options of hole recognition: passed to the recogniser, not read. */
typedef struct ZY_MFM_recognize_options_s {
    int reserved[8];
} ZY_MFM_recognize_options_t;

int ZY_MFM_create_machining_feature(const char* type, int count, zy_tag_t* entities,
                                    ZY_FBM_GEOM_feature_p_t* feature);
int ZY_MFM_create_machining_features_from_modeling_features(int count, zy_tag_t* features, int type_count,
                                                            char** types, int* made,
                                                            ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_user_defined_features(int count, zy_tag_t* features, int type_count,
                                                                char** types, int* made,
                                                                ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_recognized_features(int count, zy_tag_t* features, int* made,
                                                              ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_tagged_edges(int count, zy_tag_t* edges, int* made,
                                                       ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_tagged_faces(int count, zy_tag_t* faces, int* made,
                                                       ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_tagged_arcs(int* made, ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_create_machining_features_from_tagged_points(int* made, ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_recognize_holes(zy_tag_t* tags, int count, char** names, int name_count,
                           ZY_MFM_recognize_options_t* options, int* made, ZY_FBM_GEOM_feature_p_t** machining);
int ZY_MFM_ask_candidate_machining_feature_types(int count, zy_tag_t* features, int* type_count, char*** types);
int ZY_MFM_delete_machining_features(int count, ZY_FBM_GEOM_feature_p_t* features);

int ZY_MFM_ask_feature_type(ZY_FBM_GEOM_feature_p_t feature, char** type);
int ZY_MFM_ask_feature_name(ZY_FBM_GEOM_feature_p_t feature, char** name);
int ZY_MFM_set_feature_name(ZY_FBM_GEOM_feature_p_t feature, const char* name);
int ZY_MFM_ask_machined_status(ZY_FBM_GEOM_feature_p_t feature, zy_tag_t operation, ZY_MFM_machined_status_t* status);
int ZY_MFM_ask_source_type(ZY_FBM_GEOM_feature_p_t feature, ZY_MFM_source_type_t* source);
int ZY_MFM_ask_geometry_groups(ZY_FBM_GEOM_feature_p_t feature, int* count, zy_tag_t** groups);
int ZY_MFM_ask_overridden_status(ZY_FBM_GEOM_feature_p_t feature, bool* overridden);
int ZY_MFM_ask_list_of_faces(ZY_FBM_GEOM_feature_p_t feature, int* count, zy_tag_t** faces);
int ZY_MFM_ask_machining_features_of_part(zy_tag_t part, int* count, ZY_FBM_GEOM_feature_p_t** features);
int ZY_MFM_ask_machining_feature_types(zy_tag_t part, int* count, char*** types);
int ZY_MFM_ask_machining_features_of_type(zy_tag_t part, const char* type, int* count,
                                          ZY_FBM_GEOM_feature_p_t** features);
int ZY_MFM_has_selected_fea_list(bool* has);
int ZY_MFM_clean_selected_fea_list(void);
int ZY_MFM_set_selected_fea_list(ZY_FBM_GEOM_feature_p_t* features, int count);
int ZY_MFM_ask_selected_fea_list(ZY_FBM_GEOM_feature_p_t** features, int* count);

int ZY_MFM_ask_attributes(ZY_FBM_GEOM_feature_p_t feature, int* count, char*** names);
int ZY_MFM_ask_attribute_type(ZY_FBM_GEOM_feature_p_t feature, const char* name, ZY_FBM_GEOM_crit_type_t* type);
int ZY_MFM_ask_logical_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, bool* own,
                                          bool* value);
int ZY_MFM_ask_integer_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int* own, int* value);
int ZY_MFM_ask_double_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double* own,
                                         double* value);
int ZY_MFM_ask_string_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, char** own,
                                         char** value);
/* The override becomes true exactly when `value` is 1. */
int ZY_MFM_set_logical_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, unsigned char value);
int ZY_MFM_set_integer_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int value);
int ZY_MFM_set_double_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double value);
int ZY_MFM_set_string_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, const char* value);
int ZY_MFM_set_int_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int value);
int ZY_MFM_set_double_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double value);
int ZY_MFM_set_string_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, const char* value);

#ifdef __cplusplus
}
#endif

#endif
