// Clone validation options, selective export, part attributes and the
// notify and convert callbacks.
#include <vector>

#include "host/attr/attr.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "zy_attr_internal.h"
#include "zy_clone_internal.h"

using TRX::ASSY_clone_validation_data;

namespace {

void set_options(ASSY_clone_validation_data* data, const ZY_CLONE_validation_options_t* options) {
    data->SetIntOption(options->int_option);
    data->SetTextOption(options->text_option);
    data->SetFirstFlag(options->first_flag);
    data->SetSecondFlag(options->second_flag);
}

ZY_CLONE_validation_options_t* options_for_caller(const ASSY_clone_validation_data* data) {
    auto* o = static_cast<ZY_CLONE_validation_options_t*>(SM_alloc(sizeof(ZY_CLONE_validation_options_t)));
    *o = ZY_CLONE_validation_options_t{0, nullptr, false, false};
    o->int_option = data->GetIntOption();
    o->text_option = zy::clone::copy_for_caller(data->GetTextOption());
    o->first_flag = data->GetFirstFlag();
    o->second_flag = data->GetSecondFlag();
    return o;
}

}  // namespace

ZY_API(cp) int ZY_CLONE_set_def_validation_options(const ZY_CLONE_validation_options_t* options) {
    ZY_TRACE("ZY_CLONE_set_def_validation_options");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(options != nullptr, 1);
    ZY_TRY {
        if (ASSY_clone_validation_data* data = ASSY_ask_clone_def_validation_data(op)) set_options(data, options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_ask_def_validation_options(ZY_CLONE_validation_options_p_t* options) {
    ZY_TRACE("ZY_CLONE_ask_def_validation_options");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(options != nullptr, 1);
    *options = nullptr;
    ZY_TRY {
        if (ASSY_clone_validation_data* data = ASSY_ask_clone_def_validation_data(op))
            *options = options_for_caller(data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_set_validation_options(const char* part_name, const ZY_CLONE_validation_options_t* options) {
    ZY_TRACE("ZY_CLONE_set_validation_options");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(options != nullptr, 2);
    ZY_TRY {
        ASSY_clone_validation_data* data = ASSY_ask_clone_validation_data(part);
        if (!data) {
            (void)ASSY_create_clone_comp_validation_data(op, part);
            data = ASSY_ask_clone_validation_data(part);
        }
        if (data) set_options(data, options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_ask_validation_options(const char* part_name, ZY_CLONE_validation_options_p_t* options) {
    ZY_TRACE("ZY_CLONE_ask_validation_options");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(options != nullptr, 2);
    *options = nullptr;
    ZY_TRY {
        ASSY_clone_validation_data* data = ASSY_ask_clone_validation_data(part);
        if (!data) data = ASSY_ask_clone_def_validation_data(op);
        if (data) *options = options_for_caller(data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_set_validation_abort_option(int abort_on_failure) {
    ZY_TRACE("ZY_CLONE_set_validation_abort_option");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_TRY {
        if (ASSY_clone_validation_data* data = ASSY_ask_clone_def_validation_data(op))
            data->SetAbortOption(abort_on_failure != 0);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_ask_validation_abort_option(bool* abort_on_failure) {
    ZY_TRACE("ZY_CLONE_ask_validation_abort_option");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(abort_on_failure != nullptr, 1);
    *abort_on_failure = false;
    ZY_TRY {
        if (ASSY_clone_validation_data* data = ASSY_ask_clone_def_validation_data(op))
            *abort_on_failure = data->GetAbortOption();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_free_validation_options(ZY_CLONE_validation_options_p_t options) {
    ZY_TRACE("ZY_CLONE_free_validation_options");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    (void)op;
    if (!options) return 0;
    ZY_TRY {
        SM_free(options->text_option);
        SM_free(options);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_CLONE_apply_selective_export_xml(const char* file_name, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_CLONE_apply_selective_export_xml");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CHECK_ARG(file_name != nullptr, 1);
    ZY_CHECK_ARG(load_status != nullptr, 2);
    ZY_TRY {
        PART_init_load_status(load_status);
        int rc = ASSY_clone_apply_selective_export_xml(op, file_name, load_status);
        zy::clone::rewrite_load_statuses(load_status);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(c) int ZY_CLONE_ask_part_attrs(const char* part_name, int* count, ZY_ATTR_part_attr_p_t* attributes) {
    ZY_TRACE("ZY_CLONE_ask_part_attrs");
    ZY_CHECK_INIT();
    ZY_CLONE_OPERATION(op);
    ZY_CLONE_PART(op, part_name, part);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(attributes != nullptr, 3);
    ZY_TRY {
        std::vector<TRX::Attr::Desc> descriptions;
        std::vector<TRX::Attr::Attr> values;
        int rc = ASSY_clone_ask_attribute_values(part, &descriptions, &values);
        *count = static_cast<int>(descriptions.size());
        if (*count > 0) *attributes = zy::attr::part_attr_list(descriptions, values);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_register_ntfy_callback(int kind, ZY_CLONE_notify_callback_t callback, const char* name,
                                                const char* description, const char* application, int run_first) {
    ZY_TRACE("ZY_CLONE_register_ntfy_callback");
    ZY_CHECK_INIT();
    ZY_TRY {
        return ASSY_clone_register_notify_callback(kind, callback, name, description, application, run_first != 0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_remove_ntfy_callback(int kind, const char* name, ZY_CLONE_notify_callback_t* callback) {
    ZY_TRACE("ZY_CLONE_remove_ntfy_callback");
    ZY_CHECK_INIT();
    ZY_TRY { return ASSY_clone_remove_notify_callback(kind, name, callback); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_ntfy_callbacks(int* count, int** kinds, char*** names, char*** descriptions) {
    ZY_TRACE("ZY_CLONE_ask_ntfy_callbacks");
    ZY_CHECK_INIT();
    ZY_TRY { return ASSY_clone_ask_notify_callbacks(count, kinds, names, descriptions); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_register_cvt_callback(int kind, ZY_CLONE_convert_callback_t callback, const char* name,
                                               const char* description, const char* application, int run_first) {
    ZY_TRACE("ZY_CLONE_register_cvt_callback");
    ZY_CHECK_INIT();
    ZY_TRY {
        return ASSY_clone_register_convert_callback(kind, callback, name, description, application, run_first != 0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_remove_cvt_callback(int kind, const char* name, ZY_CLONE_convert_callback_t* callback) {
    ZY_TRACE("ZY_CLONE_remove_cvt_callback");
    ZY_CHECK_INIT();
    ZY_TRY { return ASSY_clone_remove_convert_callback(kind, name, callback); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CLONE_ask_cvt_callbacks(int* count, int** kinds, char*** names, char*** descriptions) {
    ZY_TRACE("ZY_CLONE_ask_cvt_callbacks");
    ZY_CHECK_INIT();
    ZY_TRY { return ASSY_clone_ask_convert_callbacks(count, kinds, names, descriptions); }
    ZY_CATCH;
}
