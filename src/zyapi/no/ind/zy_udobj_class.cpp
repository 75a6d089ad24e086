// Classes of user-defined objects: creating them, their names, their
// settings and the registration of their methods.  The host keeps classes
// and methods; each export passes its call through and returns the host's
// answer.  A registered method goes to the host as it is: the host calls
// it itself, with nothing of the interface around it.
#include <cstring>

#include "host/sm/sm.h"
#include "host/udobj/udobj.h"
#include "zy_frame.h"
#include "zy_udobj.h"

namespace {
char* zy_udobj_class_persistent_copy(const char* text) {
    size_t n = std::strlen(text) + 1;
    auto* out = static_cast<char*>(SM_alloc_persistent(n));
    std::memcpy(out, text, n);
    return out;
}

template <class Fn>
int register_method(ZY_UDOBJ_class_t class_id, UDOBJ_method_e kind, Fn fn) {
    ZY_TRY { return UDOBJ_register_method(class_id, kind, reinterpret_cast<UDOBJ_method_t>(fn)); }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_UDOBJ_create_class(const char* class_name, const char* friendly_name, ZY_UDOBJ_class_t* class_id) {
    ZY_TRACE("ZY_UDOBJ_create_class");
    ZY_CHECK_INIT();
    // The names are the host's to judge; a class whose id could not be
    // handed back would be lost, so a null output is refused first.
    ZY_CHECK_ARG(class_id != nullptr, 3);
    ZY_TRY {
        *class_id = UDOBJ_create_class(class_name, friendly_name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_ask_class_data(ZY_UDOBJ_class_t class_id, char** class_name, char** friendly_name) {
    ZY_TRACE("ZY_UDOBJ_ask_class_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        ZY_CHECK_ARG(UDOBJ_is_class_valid(class_id), 1);
        ZY_CHECK_ARG(class_name != nullptr, 2);
        ZY_CHECK_ARG(friendly_name != nullptr, 3);
        *class_name = nullptr;
        *friendly_name = nullptr;
        char* name = zy_udobj_class_persistent_copy(UDOBJ_ask_class_name(class_id));
        const char* friendly = UDOBJ_ask_friendly_name(class_id);
        *friendly_name = friendly ? zy_udobj_class_persistent_copy(friendly) : nullptr;
        *class_name = name;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_UDOBJ_ask_class_id_of_name(const char* class_name, ZY_UDOBJ_class_t* class_id) {
    ZY_TRACE("ZY_UDOBJ_ask_class_id_of_name");
    ZY_CHECK_INIT();
    if (class_id) *class_id = 0;
    ZY_CHECK_ARG(class_name != nullptr, 1);
    ZY_CHECK_ARG(class_id != nullptr, 2);
    ZY_TRY {
        int code = 0;
        *class_id = UDOBJ_ask_class_id_of_name_if_allowed(class_name, &code);
        return code;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UDOBJ_register_display_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_display_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_display_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_display_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_delete_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_delete_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_delete_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_delete_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_update_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_update_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_update_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_update_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_select_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_select_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_select_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_select_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_fit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_fit_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_fit_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_fit_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_attn_pt_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_attn_pt_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_attn_pt_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_attn_pt_method, fn);
}

ZY_API(cp) int ZY_UDOBJ_register_is_occurrenceable_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_is_occurrenceable_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_is_occurrenceable_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_is_occurrenceable_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_register_info_obj_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_info_obj_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_info_obj_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_info_obj_method, fn);
}

ZY_API(cp) int ZY_UDOBJ_register_edit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_edit_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_edit_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_edit_method, fn);
}

ZY_API(c) int ZY_UDOBJ_register_suppress_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_suppress_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_suppress_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_suppress_method, fn);
}

ZY_API(c) int ZY_UDOBJ_register_screen_size_fit_cb(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_screen_size_fit_f_t fn) {
    ZY_TRACE("ZY_UDOBJ_register_screen_size_fit_cb");
    ZY_CHECK_INIT();
    return register_method(class_id, UDOBJ_screen_size_fit_method, fn);
}

ZY_API(cpe) int ZY_UDOBJ_set_owned_object_selection(ZY_UDOBJ_class_t class_id,
                                                    ZY_UDOBJ_owned_object_selection_t setting) {
    ZY_TRACE("ZY_UDOBJ_set_owned_object_selection");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_set_owned_object_selection(class_id, setting); }
    ZY_CATCH;
}

ZY_API(cp) int ZY_UDOBJ_set_query_class_id(ZY_UDOBJ_class_t class_id, ZY_UDOBJ_query_class_id_t setting) {
    ZY_TRACE("ZY_UDOBJ_set_query_class_id");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_set_query_class_id(class_id, setting); }
    ZY_CATCH;
}

// The flag comes as a 32-bit argument and goes to the host as a one-byte
// boolean: any non-zero value is true.
ZY_API(cp) int ZY_UDOBJ_set_user_warn_flag(ZY_UDOBJ_class_t class_id, int flag) {
    ZY_TRACE("ZY_UDOBJ_set_user_warn_flag");
    ZY_CHECK_INIT();
    ZY_TRY { return UDOBJ_set_user_warn_flag(class_id, flag != 0); }
    ZY_CATCH;
}
