// The host's results post-processor: the module, its open result models
// (numbered from 1, never reused while the module lives) and the result
// queries of a model, each by the model's result number.  A model reads its
// result file (host/post/result_file.h) and keeps its result selection and
// coordinate system.  Every function answers 0 or a code of
// result_file.h; texts go into buffers of ZY_SF_POST_TEXT_SIZE characters.
#pragma once
#include <vector>

#include "host/om/om.h"
#include "host/post/result_file.h"
#include "zy_sf_post.h"

int SFPPM_init_module();
void SFPPM_term_module();
bool SFPPM_is_module_initialized();
// `second` and `reserved` are not used.
int SFPPM_open_model(const char* file_name, char* second, int file_type, int* model, void* reserved);
int SFPPM_initialize_model(int model);
int SFPPM_close_model(int model);
// A new host block of the open models' numbers (null when none).
int SFPPM__ask_all_model_nums(int* count, int** models);
int SFPPM_ask_result_num(int model, int* result);
// The model the last initialisation made current (0: none).
int SFPPM_ask_current_model();

int SFPPR_ask_result_cases(int result, int* count, int** cases);
int SFPPR_ask_result_iters(int result, int result_case, int* count, int** iterations);
int SFPPR_ask_result_types(int result, int result_case, int iteration, int* count, SFPPR_result_type_t** types);
int SFPPR_ask_result_comps(int result, int result_case, int iteration, const SFPPR_result_type_t* type, int* count,
                           SFPPR_result_comp_t** components);
int SFPPR_ask_result_state(int result, int* result_case, char* case_text, int* iteration, char* iteration_text,
                           SFPPR_result_type_t* type, char* type_text, SFPPR_result_comp_t* component,
                           char* component_text);
int SFPPR_set_result_state(int result, int result_case, const char* case_text, int iteration,
                           const char* iteration_text, const SFPPR_result_type_t* type, const char* type_text,
                           SFPPR_result_comp_t component, const char* component_text, int reserved);
int SFPPR_ask_extreme_results(int result, SFPPR_result_type_loc_t* location, double* minimum, double* maximum);
int SFPPR_ask_extreme_id_results(int result, SFPPR_minmax_t minmax, SFPPR_object_type_t object_type, int id_kind,
                                 int count, int* ids, float* values);
int SFPPR_ask_id_result(int result, SFPPR_object_type_t object_type, int id_kind, int id, float* value);
int SFPPR_is_result_valid(int result, bool* valid);
int SFPPR_ask_result_file_name(int result, char* file_name);
int SFPPR_is_coord_sys_absolute_rec(int result, bool* absolute);
int SFPPR_ask_coord_sys_values(int result, SFPPR_coord_sys_type_t* type, double origin[3], double x_axis[3],
                               double y_axis[3]);
int SFPPR_set_coord_sys_values(int result, SFPPR_coord_sys_type_t type, const double origin[3],
                               const double x_axis[3], const double y_axis[3]);
int SFPPR_ask_coord_syss(int result, int* count, SFPPR_coord_sys_type_t** types);
int SFPPR_ask_result_type_trn(const SFPPR_result_type_t* type, char* text);
int SFPPR_ask_result_case_trn(int result, int result_case, char* text, double* value);
int SFPPR_ask_result_iter_trn(int result, int result_case, int iteration, char* text);
int SFPPR_ask_result_comp_trn(SFPPR_result_comp_t component, SFPPR_coord_sys_type_t coord_sys, char* text);

// For the display (host/post/display.h): the selected result of a model
// (SFPPR_ERR_no_result when none), and every value of entities of a kind
// of a result (the selected one, in the model's coordinate system, when
// `key` is null; else that result as the file holds it), in id order.
int SFPPR__ask_state(int result, SFPPR_FILE::ResultKey* key);
int SFPPR__ask_values(int result, const SFPPR_FILE::ResultKey* key, int kind, std::vector<int>* ids,
                      std::vector<double>* values);

// Combined load cases of the current model: a case added to the model
// (never to its file) named `name` (1 to 67 bytes, no other case of the
// model has it), numbered after the model's highest case, with one
// iteration (1, "Combined") whose results are sum(factor_i * value_i) over
// the given cases' last iterations: every result type and component that
// all of them have, at every entity all of them have.  *object is 0 (the
// case is no object).  Codes: 1540401 no current model, 1540409 a count
// below 1, null arrays, a bad name or factor, 1540414 a name taken,
// 1540407 a case the model lacks or nothing shared.
struct SFPPR_lcase_s {
    char name[68];
    int count;
    int* cases;
    double* factors;
};
int SFPPR_create_combined_load_case(const SFPPR_lcase_s* record, tag_t* object, int* number);
// Removes the current model's combined case of that name (its selection
// with it): 0, 1540401, or 1540407 when it has none of that name.
int SFPPR_delete_combined_load_case(const char* name);
