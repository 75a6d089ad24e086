// Result selection, single results, unit tags and the identification
// listing of the previous level's post-processing, on the current result
// model.  Retiring at that level (ZY_SF_POST_query_loc, the level's own
// export, is in levels/).
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/exp/units.h"
#include "host/post/display.h"
#include "host/post/post.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_post_internal.h"
#include "zy_sf_retired.h"

// The selection blocks are handed to the host as they are.
static_assert(sizeof(ZY_SF_POST_deformed_result_params_s) == sizeof(SFPPR_deform_list_s), "deform layout");
static_assert(offsetof(ZY_SF_POST_deformed_result_params_s, reference) == offsetof(SFPPR_deform_list_s, reference),
              "deform layout");
static_assert(sizeof(ZY_SF_POST_result_parms_s) == sizeof(SFPPR_result_list_s), "result layout");
static_assert(offsetof(ZY_SF_POST_result_parms_s, reserved19) == offsetof(SFPPR_result_list_s, reserved19),
              "result layout");

namespace {

constexpr int kInvalidModel = 1765125;
constexpr int kResultsUnread = 1765126;
constexpr int kTypesUnread = 1765127;

// The current model and its result set, raising as the lookups do.
int post_result_or_raise(int* model_out) {
    const int model = SFPP_get_current_model();
    if (model < 1) {
        char text[133];
        std::snprintf(text, sizeof text, "model_num invalid\n");
        ERROR_raise(__FILE__, __LINE__, kInvalidModel, "%s", text);
    }
    int result = 0;
    if (SFPPM_ask_result_num(model, &result) != 0)
        ERROR_raise(__FILE__, __LINE__, kResultsUnread, "Error in finding results\n");
    if (model_out) *model_out = model;
    return result;
}

// The location of the first type of the case's iteration that matches
// (quantity, data type); false when none does.
bool post_find_location(int result, int load_case, int iteration, int quantity, int data_type, int* location) {
    int count = 0;
    SFPPR_result_type_t* types = nullptr;
    if (SFPPR_ask_result_types(result, load_case, iteration, &count, &types) != 0) {
        SM_free(types);
        ERROR_raise(__FILE__, __LINE__, kTypesUnread, "Error in querying Result types n");
    }
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        if (types[i].quantity == quantity && types[i].data_type == data_type) {
            *location = types[i].location;
            found = true;
        }
    SM_free(types);
    return found;
}

// The current model's result set: 0 when there is no model (`*model` 0),
// else the set (0 when the model has none).
int post_current_result(int* model) {
    *model = SFPP_get_current_model();
    if (*model == 0) return 0;
    int result = 0;
    if (SFPPM_ask_result_num(*model, &result) != 0) result = 0;
    return result;
}

}  // namespace

// The current model's result set as `name`: 0 returned without a current
// model, 1 when it has no results.
#define POST_CURRENT_RESULT(name)                   \
    int name##_model = 0;                           \
    const int name = post_current_result(&name##_model); \
    if (name##_model == 0) return 0;                \
    if (name == 0) return 1

void zy::post::query_loc(ZY_SF_POST_deformed_result_params_s* params) {
    const int result = post_result_or_raise(nullptr);
    post_find_location(result, params->load_case, params->iteration, params->quantity, params->data_type,
                       &params->location);
}

ZY_API(p) int ZY_SF_POST_initialise_deformed_result_params(ZY_SF_POST_deformed_result_params_s* params,
                                                           int load_case, int iteration, int quantity,
                                                           int data_type, double reference, int reserved6,
                                                           int reserved7) {
    ZY_TRACE("ZY_SF_POST_initialise_deformed_result_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_deformed_result_params");
    ZY_TRY {
        ZY_SF_POST_deformed_result_params_s temporary{};
        ZY_SF_POST_deformed_result_params_s* p = params ? params : &temporary;
        p->load_case = load_case;
        p->iteration = iteration;
        p->quantity = quantity;
        p->data_type = data_type;
        p->reference = reference;
        p->reserved6 = reserved6;
        p->reserved7 = reserved7;
        zy::post::query_loc(p);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_select_deformed_results(const ZY_SF_POST_deformed_result_params_s* params) {
    ZY_TRACE("ZY_SF_POST_select_deformed_results");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_select_deformed_results");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        if (!SFPPR_ask_deformed_exist(result)) return 0;
        SFPPR_deform_list_s record;
        std::memcpy(&record, params, sizeof record);
        SFPPM_set_deformed(result_model, true);
        return SFPPR_set_deform_params(result, &record);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_deformed_results(ZY_SF_POST_deformed_result_params_s* params) {
    ZY_TRACE("ZY_SF_POST_get_deformed_results");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_deformed_results");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        SFPPR_deform_list_s record{};
        if (int code = SFPPR_ask_deform_params(result, &record)) return code;
        std::memcpy(params, &record, sizeof record);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_initialise_result_parms(ZY_SF_POST_result_parms_s** params, int component, int coord_sys,
                                                 int load_case, int iteration, double reference, int averaging,
                                                 int quantity, int data_type, int reserved10, int reserved11) {
    ZY_TRACE("ZY_SF_POST_initialise_result_parms");
    zy::note_retiring_call("ZY_SF_POST_initialise_result_parms");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        if (!*params) {
            *params = static_cast<ZY_SF_POST_result_parms_s*>(SM_alloc(sizeof(ZY_SF_POST_result_parms_s)));
            std::memset(*params, 0, sizeof(ZY_SF_POST_result_parms_s));
        }
        ZY_SF_POST_result_parms_s* p = *params;
        p->component = component;
        p->coord_sys = coord_sys;
        p->load_case = load_case;
        p->iteration = iteration;
        p->reference = reference;
        p->averaging = averaging;
        p->quantity = quantity;
        p->data_type = data_type;
        p->reserved10 = reserved10;
        p->reserved11 = reserved11;
        p->reserved12 = p->reserved13 = p->reserved14 = 0;
        p->reserved15 = 1;
        p->reserved17 = p->reserved18 = 0;
        const int result = post_result_or_raise(nullptr);
        int count = 0;
        int* iterations = nullptr;
        if (SFPPR_ask_result_iters(result, load_case, &count, &iterations) != 0) {
            SM_free(iterations);
            ERROR_raise(__FILE__, __LINE__, kTypesUnread, "Error in querying iteration n");
        }
        bool present = false;
        for (int i = 0; i < count; ++i) present |= iterations[i] == iteration;
        if (!present && count > 0) p->iteration = iterations[count - 1];
        SM_free(iterations);
        return post_find_location(result, load_case, p->iteration, quantity, data_type, &p->location) ? 0 : 1;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_select_results(const ZY_SF_POST_result_parms_s* params) {
    ZY_TRACE("ZY_SF_POST_select_results");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_select_results");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        SFPPR_result_list_s record;
        std::memcpy(&record, params, sizeof record);
        return SFPPR_set_result_params(result, &record);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_result_params(ZY_SF_POST_result_parms_s* params) {
    ZY_TRACE("ZY_SF_POST_get_result_params");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_result_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        SFPPR_result_list_s record{};
        if (int code = SFPPR_ask_result_params(result, &record)) return code;
        std::memcpy(params, &record, sizeof record);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_id_result(int object_type, int id, float* value) {
    ZY_TRACE("ZY_SF_POST_get_id_result");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_id_result");
    ZY_CHECK_ARG(value != nullptr, 3);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        return SFPPR_ask_id_result(result, static_cast<SFPPR_object_type_t>(object_type), 0, id, value);
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_get_result_iters(int load_case, int* count, int** iterations) {
    ZY_TRACE("ZY_SF_POST_get_result_iters");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_result_iters");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(iterations != nullptr, 3);
    ZY_TRY {
        POST_CURRENT_RESULT(result);
        return SFPPR_ask_result_iters(result, load_case, count, iterations);
    }
    ZY_CATCH;
}

namespace {
// A unit tag of a measure (0 for none), failures answered 0.
zy_tag_t post_unit_tag(int measure, const char* unit_name) {
    if (measure == -1 || measure == -2 || !unit_name) return 0;
    try {
        return UNITS_ask_unit_type_by_name(measure, unit_name);
    } catch (const std::exception& e) {
        zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        return 0;
    }
}
}  // namespace

ZY_API(p) ZY_NO_WRAPPER zy_tag_t ZY_SF_POST_get_unit_tag(int quantity, const char* unit_name) {
    ZY_CLAIM("ZY_SF_POST_get_unit_tag");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_unit_tag");
    const SFPPR_result_type_t type{quantity, 0, 0};
    return post_unit_tag(SFPPR_get_measure_type_for_result_type(&type), unit_name);
}

ZY_API(p) ZY_NO_WRAPPER zy_tag_t ZY_SF_POST_get_component_unit_tag(int component, const char* unit_name) {
    ZY_CLAIM("ZY_SF_POST_get_component_unit_tag");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_get_component_unit_tag");
    int measure = -2;
    try {
        measure = SFPPR_get_measure_type_for_component_type(component);
    } catch (const std::exception& e) {
        zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        return 0;
    }
    return post_unit_tag(measure, unit_name);
}

ZY_API(p) int ZY_SF_POST_initialise_ident_params(ZY_SF_POST_ident_params_s** params, int kind, int identifier,
                                                 const char* text, unsigned char header) {
    ZY_TRACE("ZY_SF_POST_initialise_ident_params");
    zy::note_retiring_call("ZY_SF_POST_initialise_ident_params");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_TRY {
        if (!*params) {
            *params = static_cast<ZY_SF_POST_ident_params_s*>(SM_alloc(sizeof(ZY_SF_POST_ident_params_s)));
            std::memset(*params, 0, sizeof(ZY_SF_POST_ident_params_s));
        }
        (*params)->kind = kind;
        (*params)->identifier = identifier;
        (*params)->text = text;
        (*params)->header = header;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_POST_write_ident_data(const ZY_SF_POST_ident_params_s* params, const char* file_name) {
    ZY_TRACE("ZY_SF_POST_write_ident_data");
    SFPPR_identify_params_t ident{};
    ident.kind = 0;
    ident.reserved4 = 3;
    ident.identifier = -1;
    SFPPK_selection_t selection{3, 0, nullptr};
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_POST_write_ident_data");
    ZY_CHECK_ARG(params != nullptr, 1);
    ZY_CHECK_ARG(file_name != nullptr, 2);
    ZY_TRY {
        int result = 0;
        if (SFPPM_ask_result_num(SFPP_get_current_model(), &result) != 0 || result < 1) return -1;
        switch (params->kind) {
            case 11:
            case 13: ident.kind = 3; break;
            case 12:
            case 14: ident.kind = 4; break;
            case 15:
            case 16:
            case 17: ident.kind = 1; break;
            default: return -1;
        }
        ident.identifier = params->identifier;
        if (params->text) std::snprintf(ident.text, sizeof ident.text, "%.132s", params->text);
        if (int code = SFPPR_identify_make_selection(result, &ident, &selection)) return code;
        const int code = SFPPR_list_info_for_selection(result, &selection, params->header != 0, file_name);
        SFPPK_free_selection(&selection);
        return code;
    }
    catch (const std::exception& e) {
        SFPPK_free_selection(&selection);
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}
