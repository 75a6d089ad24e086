// Result queries of open result models and the model list.  No trace
// hooks: each export is the check, the model's result number, and the
// post-processor's call.
#include "host/error/error.h"
#include "host/post/post.h"
#include "host/post/result_file.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_sf.h"

// The frame of a query of a model: the initialisation check, the result
// number (its failure returned), then `call` with `result` in scope.
#define SF_POST_QUERY(model, call)                          \
    ZY_CHECK_INIT();                                        \
    ZY_TRY {                                                \
        int result = 0;                                     \
        if (int rc = SFPPM_ask_result_num(model, &result))  \
            return rc;                                      \
        return call;                                        \
    }                                                       \
    ZY_CATCH

#define SF_POST_CALL(call) \
    ZY_CHECK_INIT();       \
    ZY_TRY {               \
        return call;       \
    }                      \
    ZY_CATCH

ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_all_model_nums(int* count, int** models) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_ask_all_model_nums", false);
    ZY_CHECK_INIT();
    ZY_TRY {
        SFPPM__ask_all_model_nums(count, models);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_POST_is_initialized(unsigned char* flag) {
    ZY_CLAIM("ZY_SF_POST_is_initialized");
    ZY_CHECK_INIT();
    ZY_TRY {
        // The previous level asks the post-processor for its current model.
        if (zy::at_level(zy::Level::Previous) && SFPPM_ask_current_model() > 0) {
            if (flag) *flag = 1;
            return 0;
        }
        SFPPR__register_codes();
        ERROR_raise("zy_sf_post_result", __LINE__, SFPPR_ERR_init_failed, "Error in initializing Post processor");
    }
    ZY_CATCH;
}

// ZY_SF_POST_query_loc, ZY_SF_post_set_target and the nine post-view
// exports differ between the levels: levels/*/zy_sf_post_*.cpp.


ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_cases(int model, int* count, int** cases) {
    ZY_CLAIM("ZY_SF_POST_ask_result_cases");
    SF_POST_QUERY(model, SFPPR_ask_result_cases(result, count, cases));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_iters(int model, int result_case, int* count, int** iterations) {
    ZY_CLAIM("ZY_SF_POST_ask_result_iters");
    SF_POST_QUERY(model, SFPPR_ask_result_iters(result, result_case, count, iterations));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_types(int model, int result_case, int iteration, int* count,
                                                          SFPPR_result_type_t** types) {
    ZY_CLAIM("ZY_SF_POST_ask_result_types");
    ZY_CHECK_INIT();
    ZY_TRY {
        int result = 0;
        if (int rc = SFPPM_ask_result_num(model, &result)) return rc;
        SFPPR_result_type_t* got = nullptr;
        const int rc = SFPPR_ask_result_types(result, result_case, iteration, count, types ? &got : nullptr);
        if (types) *types = got;  // also when the post-processor failed
        return rc;
    }
    ZY_CATCH;
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_comps(int model, int result_case, int iteration, int quantity,
                                                          int location, int data_type, int* count,
                                                          SFPPR_result_comp_t** components) {
    ZY_CLAIM("ZY_SF_POST_ask_result_comps");
    const SFPPR_result_type_t type{quantity, location, data_type};
    SF_POST_QUERY(model, SFPPR_ask_result_comps(result, result_case, iteration, &type, count, components));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_state(int model, int* result_case, char* case_text,
                                                          int* iteration, char* iteration_text,
                                                          SFPPR_result_type_t* type, char* type_text,
                                                          SFPPR_result_comp_t* component, char* component_text) {
    ZY_CLAIM("ZY_SF_POST_ask_result_state");
    SF_POST_QUERY(model, SFPPR_ask_result_state(result, result_case, case_text, iteration, iteration_text, type,
                                                type_text, component, component_text));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_set_result_state(int model, int result_case, const char* case_text,
                                                          int iteration, const char* iteration_text, int quantity,
                                                          int location, int data_type, const char* type_text,
                                                          SFPPR_result_comp_t component, const char* component_text) {
    ZY_CLAIM("ZY_SF_POST_set_result_state");
    const SFPPR_result_type_t type{quantity, location, data_type};
    SF_POST_QUERY(model, SFPPR_set_result_state(result, result_case, case_text, iteration, iteration_text, &type,
                                                type_text, component, component_text, 0));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_extreme_results(int model, SFPPR_result_type_loc_t* location,
                                                             double* minimum, double* maximum) {
    ZY_CLAIM("ZY_SF_POST_ask_extreme_results");
    SF_POST_QUERY(model, SFPPR_ask_extreme_results(result, location, minimum, maximum));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_extreme_id_results(int model, SFPPR_minmax_t minmax,
                                                                SFPPR_object_type_t object_type, int count, int* ids,
                                                                float* values) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_ask_extreme_id_results", false);
    SF_POST_QUERY(model, SFPPR_ask_extreme_id_results(result, minmax, object_type, 0, count, ids, values));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_id_result(int model, SFPPR_object_type_t object_type, int id,
                                                       float* value) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_ask_id_result", false);
    SF_POST_QUERY(model, SFPPR_ask_id_result(result, object_type, 0, id, value));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_is_result_valid(int model, unsigned char* valid) {
    ZY_CLAIM("ZY_SF_POST_is_result_valid");
    ZY_CHECK_INIT();
    ZY_TRY {
        int result = 0;
        if (int rc = SFPPM_ask_result_num(model, &result)) return rc;
        bool answer = false;
        const int rc = SFPPR_is_result_valid(result, valid ? &answer : nullptr);
        if (valid && rc == 0) *valid = answer ? 1 : 0;
        return rc;
    }
    ZY_CATCH;
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_result_file_name(int model, char* file_name) {
    ZY_CLAIM("ZY_SF_POST_ask_result_file_name");
    SF_POST_QUERY(model, SFPPR_ask_result_file_name(result, file_name));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_is_csys_abs_rec(int model, unsigned char* absolute_rectangular) {
    ZY_CLAIM("ZY_SF_POST_is_csys_abs_rec");
    ZY_CHECK_INIT();
    ZY_TRY {
        int result = 0;
        if (int rc = SFPPM_ask_result_num(model, &result)) return rc;
        bool answer = false;
        const int rc = SFPPR_is_coord_sys_absolute_rec(result, absolute_rectangular ? &answer : nullptr);
        if (absolute_rectangular && rc == 0) *absolute_rectangular = answer ? 1 : 0;
        return rc;
    }
    ZY_CATCH;
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_coord_sys_values(int model, SFPPR_coord_sys_type_t* type,
                                                              double origin[3], double x_axis[3], double y_axis[3]) {
    ZY_CLAIM("ZY_SF_POST_ask_coord_sys_values");
    SF_POST_QUERY(model, SFPPR_ask_coord_sys_values(result, type, origin, x_axis, y_axis));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_set_coord_sys_values(int model, SFPPR_coord_sys_type_t type,
                                                              const double origin[3], const double x_axis[3],
                                                              const double y_axis[3]) {
    ZY_CLAIM("ZY_SF_POST_set_coord_sys_values");
    SF_POST_QUERY(model, SFPPR_set_coord_sys_values(result, type, origin, x_axis, y_axis));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_coord_syss(int model, int* count, SFPPR_coord_sys_type_t** types) {
    ZY_CLAIM("ZY_SF_POST_ask_coord_syss");
    SF_POST_QUERY(model, SFPPR_ask_coord_syss(result, count, types));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_restype_trn(int quantity, int location, int data_type, char* text) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_ask_restype_trn", false);
    const SFPPR_result_type_t type{quantity, location, data_type};
    SF_POST_CALL(SFPPR_ask_result_type_trn(&type, text));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_rescase_trn(int model, int result_case, char* text, double* value) {
    ZY_CLAIM("ZY_SF_POST_ask_rescase_trn");
    SF_POST_QUERY(model, SFPPR_ask_result_case_trn(result, result_case, text, value));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_resiter_trn(int model, int result_case, int iteration, char* text) {
    ZY_CLAIM("ZY_SF_POST_ask_resiter_trn");
    SF_POST_QUERY(model, SFPPR_ask_result_iter_trn(result, result_case, iteration, text));
}
ZY_API(cpe) ZY_NO_WRAPPER int ZY_SF_POST_ask_rescomp_trn(SFPPR_result_comp_t component,
                                                         SFPPR_coord_sys_type_t coord_sys, char* text) {
    ::zy::TraceScope zy_claim_("ZY_SF_POST_ask_rescomp_trn", false);
    SF_POST_CALL(SFPPR_ask_result_comp_trn(component, coord_sys, text));
}

#undef SF_POST_QUERY
#undef SF_POST_CALL
