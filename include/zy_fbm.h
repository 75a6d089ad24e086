/* Feature-based machining geometry: a geometry object of the manufacturing
 * session that recognises machining features of one kind (its feature
 * name: "HOLE", "STEP_HOLE", "BOSS" or "POCKET") on the work part's solid
 * bodies, their criteria and their classification.
 *
 *   zy_tag_t geom;
 *   ZY_FBM_GEOM_create("hole_making", "FEATURE_GEOMETRY", NULL_TAG, &geom);
 *   ZY_FBM_GEOM_set_feature_name(geom, "HOLE");      recognises the holes
 *   ZY_FBM_GEOM_ask_features(geom, &n, &features);   ZY_free(features)
 *   ZY_FBM_GEOM_classify_by_criteria(geom, 1, names, &sets, &classes);
 *   ZY_FBM_GEOM_ask_double_value_of_classified_crit(geom, "DIAMETER", classes, 1, &d);
 *   ZY_FBM_GEOM_free_classified_set_list(geom, classes);
 *
 * Every function returns 0 or an error code: 1345000 for a null argument
 * that the function checks, 1105000 before ZY_initialize, 641050 without a
 * work part, 1345004 without a manufacturing session, 1345023 without a
 * set-up, 1345070 for an inspection set-up; 1345006 for a number that is no
 * tag, a feature handle or classification that is not alive; 1345007 for
 * the tag of an object that is no such geometry.  A failure takes the model
 * back to where the call started. */
#ifndef ZY_FBM_H
#define ZY_FBM_H

#include <stdbool.h>
#include <stdint.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A machining feature: the address of the host's feature object. */
typedef void* ZY_FBM_GEOM_feature_p_t;
/* A classification: the host's ring of feature sets. */
typedef void* ZY_FBM_GEOM_classified_crit_t;

typedef enum ZY_FBM_GEOM_crit_type_e {
    ZY_FBM_GEOM_CRIT_TYPE_NONE = 0,
    ZY_FBM_GEOM_CRIT_TYPE_LOGICAL = 1,
    ZY_FBM_GEOM_CRIT_TYPE_INT = 2,
    ZY_FBM_GEOM_CRIT_TYPE_DOUBLE = 3,
    ZY_FBM_GEOM_CRIT_TYPE_STRING = 4
} ZY_FBM_GEOM_crit_type_t;

int ZY_FBM_GEOM_create(const char* type_name, const char* subtype_name, zy_tag_t parent, zy_tag_t* geometry);
int ZY_FBM_GEOM_ask_feature_name(zy_tag_t geometry, char** name);
int ZY_FBM_GEOM_set_feature_name(zy_tag_t geometry, const char* name);
int ZY_FBM_GEOM_ask_list_of_feature_names(zy_tag_t geometry, int* count, char*** names);
int ZY_FBM_GEOM_ask_features(zy_tag_t geometry, int* count, ZY_FBM_GEOM_feature_p_t** features);
int ZY_FBM_GEOM_ask_representative_features(zy_tag_t geometry, int* count, ZY_FBM_GEOM_feature_p_t** features);
int ZY_FBM_GEOM_remove_feature(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature);
int ZY_FBM_GEOM_ask_feature_entities(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int* count,
                                     zy_tag_t** entities);
int ZY_FBM_GEOM_ask_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int* count,
                                          int32_t** entries);
int ZY_FBM_GEOM_set_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int count,
                                          const int32_t* entries);
int ZY_FBM_GEOM_remove_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature);

int ZY_FBM_GEOM_ask_available_criteria(zy_tag_t geometry, int* count, char*** names);
int ZY_FBM_GEOM_ask_used_criteria(zy_tag_t geometry, int* count, char*** names);
int ZY_FBM_GEOM_ask_type_of_criterion(zy_tag_t geometry, const char* name, ZY_FBM_GEOM_crit_type_t* type);
int ZY_FBM_GEOM_ask_logical_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                        bool* value);
int ZY_FBM_GEOM_ask_integer_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                        int* value);
int ZY_FBM_GEOM_ask_double_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                       double* value);
int ZY_FBM_GEOM_ask_string_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                       char** value);
int ZY_FBM_GEOM_classify_by_criteria(zy_tag_t geometry, int count, char** names, int* set_count,
                                     ZY_FBM_GEOM_classified_crit_t* classification);
int ZY_FBM_GEOM_set_classified_features(zy_tag_t geometry, ZY_FBM_GEOM_classified_crit_t classification,
                                        int set);
int ZY_FBM_GEOM_free_classified_set_list(zy_tag_t geometry, ZY_FBM_GEOM_classified_crit_t classification);
int ZY_FBM_GEOM_ask_int_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                 ZY_FBM_GEOM_classified_crit_t classification, int set, int* value);
int ZY_FBM_GEOM_ask_double_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                    ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                    double* value);
int ZY_FBM_GEOM_ask_string_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                    ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                    char** value);
int ZY_FBM_GEOM_ask_logical_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                     ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                     bool* value);

#ifdef __cplusplus
}
#endif

#endif
