// Motion functions: named texts of the function language that drive
// forces, torques and motion inputs.
#include "host/error/error.h"
#include "zy_motion_internal.h"

using namespace zy_motion;
using TRX::KMC::Function;

namespace {

// A record's lines: 0, or the code of a bad count or a NULL line.
int function_lines_ok(char** lines, int count) {
    if (!lines || count == 0) return code(ERR_null_pointer);
    if (count < 0) return code(ERR_invalid);
    for (int i = 0; i < count; ++i)
        if (!lines[i]) return code(ERR_null_pointer);
    return 0;
}

// 0, or the syntax error's code with the error (its line and column) in
// the host's log.
int function_check(char** lines, int count) {
    std::string message;
    int rc = KMC_check_function_syntax(std::vector<std::string>(lines, lines + count), &message);
    if (rc) ERROR_lprintf("%s\n", message.c_str());
    return rc;
}

}  // namespace

ZY_API(cp) int ZY_MOTION_init_function_struct(ZY_MOTION_function_data_p_t data) {
    ZY_TRACE("ZY_MOTION_init_function_struct");
    MOTION_OPEN();
    if (!data) return code(ERR_null_pointer);
    *data = ZY_MOTION_function_data_t{};
    return 0;
}

ZY_API(cp) int ZY_MOTION_validate_function_syntax(char** lines, int num_lines) {
    ZY_TRACE("ZY_MOTION_validate_function_syntax");
    MOTION_OPEN();
    if (int rc = function_lines_ok(lines, num_lines)) return rc;
    ZY_TRY { return function_check(lines, num_lines); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_create_function(ZY_MOTION_function_data_p_t data, zy_tag_t* function) {
    ZY_TRACE("ZY_MOTION_create_function");
    MOTION_OPEN();
    if (!data || !function || !data->function_name) return code(ERR_null_pointer);
    if (int rc = function_lines_ok(data->function_lines, data->num_lines)) return rc;
    ZY_TRY {
        tag_t m = mech();
        if (!data->function_name[0]) return code(ERR_invalid);
        if (KMC_ask_function_tag_from_name(m, data->function_name)) return code(ERR_null_tag);
        if (int rc = function_check(data->function_lines, data->num_lines)) return rc;
        Function* f = KMC_new<Function>(m);
        f->SetName(data->function_name);
        f->lines.assign(data->function_lines, data->function_lines + data->num_lines);
        *function = f->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_function(zy_tag_t function, ZY_MOTION_function_data_p_t data) {
    ZY_TRACE("ZY_MOTION_ask_function");
    MOTION_OPEN();
    if (!function || !data) return code(ERR_null_pointer);
    ZY_TRY {
        const Function* f = object<Function>(function);
        char** lines = nullptr;
        if (!f->lines.empty()) {
            lines = static_cast<char**>(SM_alloc(f->lines.size() * sizeof(char*)));
            for (size_t i = 0; i < f->lines.size(); ++i) lines[i] = SM_string_copy(f->lines[i].c_str());
        }
        data->function_name = SM_string_copy(f->Name().c_str());
        data->function_lines = lines;
        data->num_lines = static_cast<int>(f->lines.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_set_function(zy_tag_t function, ZY_MOTION_function_data_p_t data) {
    ZY_TRACE("ZY_MOTION_set_function");
    MOTION_OPEN();
    if (!function || !data || !data->function_name) return code(ERR_null_pointer);
    if (int rc = function_lines_ok(data->function_lines, data->num_lines)) return rc;
    ZY_TRY {
        object<Function>(function);
        if (!data->function_name[0]) return code(ERR_invalid);
        tag_t other = KMC_ask_function_tag_from_name(mech(), data->function_name);
        if (other && other != function) return code(ERR_null_tag);
        if (int rc = function_check(data->function_lines, data->num_lines)) return rc;
        Function* f = edit<Function>(function);
        f->SetName(data->function_name);
        f->lines.assign(data->function_lines, data->function_lines + data->num_lines);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_delete_function(zy_tag_t function) {
    ZY_TRACE("ZY_MOTION_delete_function");
    MOTION_OPEN();
    if (!function) return code(ERR_null_tag);
    ZY_TRY {
        object<Function>(function);
        OM_delete_object(function);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_find_all_functions(int* count, zy_tag_t** functions) {
    ZY_TRACE("ZY_MOTION_find_all_functions");
    MOTION_OPEN();
    if (!count || !functions) return code(ERR_null_pointer);
    *count = 0;
    *functions = nullptr;
    ZY_TRY {
        std::vector<tag_t> all = KMC_mech_get_objects_of_type(mech(), KMC_function_type);
        *functions = copy_list(all);
        *count = static_cast<int>(all.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_ask_function_tag_from_name(const char* name, zy_tag_t* function) {
    ZY_TRACE("ZY_MOTION_ask_function_tag_from_name");
    MOTION_OPEN();
    if (!name || !function) return code(ERR_null_pointer);
    *function = NULL_TAG;
    ZY_TRY {
        *function = KMC_ask_function_tag_from_name(mech(), name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MOTION_get_object_derived_function(zy_tag_t object, int first_selector, int second_selector,
                                                    int option, char* result) {
    ZY_TRACE("ZY_MOTION_get_object_derived_function");
    MOTION_OPEN();
    if (!object || !result) return code(ERR_null_pointer);
    ZY_TRY {
        zy::object_of_tag<TRX::KMC::MotionObject>(object);
        std::string text = KMC_build_func_string_for_obj(object, first_selector, second_selector, option);
        if (!text.empty()) std::memcpy(result, text.c_str(), text.size() + 1);
        return 0;
    }
    ZY_CATCH;
}
