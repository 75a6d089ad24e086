// Knowledge lists: push and pop, counts and items, the list of a child-list
// instance, the one release of a list, and the instances of a library
// function's arguments.  The operations that take a list or a name chain
// write their "pre" and closing lines to the system log.
#include <cstring>

#include "host/sm/sm.h"
#include "zy_lx_internal.h"

namespace {
using zy::lx::handle;
using zy::lx::lx_list_of;
using zy::lx::Syslog;
using zy::lx::value_of;

Value zeroed() {
    Value v;
    std::memset(&v, 0, sizeof v);
    return v;
}
}  // namespace

// Only the empty list may be given as NULL.
ZY_API(cpe) int ZY_LX_list_push(ZY_LX_list_t list, ZY_LX_value_t value, ZY_LX_list_t* new_list) {
    ZY_LX_FRAME("ZY_LX_list_push");
    x_DList* l = lx_list_of(list);
    ZY_CHECK_ARG(list == nullptr || l != nullptr, 1);
    Value* v = value_of(value);
    ZY_CHECK_ARG(v != nullptr, 2);
    ZY_CHECK_ARG(new_list != nullptr, 3);
    return ZY_LX_GUARDED({
        *new_list = handle(KBL_list_push(l, v));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_list_pop(ZY_LX_list_t list, ZY_LX_value_t* value, ZY_LX_list_t* rest) {
    ZY_LX_FRAME("ZY_LX_list_pop");
    x_DList* l = lx_list_of(list);
    ZY_CHECK_ARG(l != nullptr, 1);
    ZY_CHECK_ARG(value != nullptr, 2);
    ZY_CHECK_ARG(rest != nullptr, 3);
    *value = nullptr;
    return ZY_LX_GUARDED({
        Value local = zeroed();
        x_DList* remaining = KBL_list_pop(l, &local);
        Value* copy = nullptr;
        try {
            copy = zy::lx::copy_for_caller(&local);
        } catch (...) {
            KBL_free_value_contents(&local);
            *rest = handle(remaining);
            throw;
        }
        KBL_free_value_contents(&local);
        *rest = handle(remaining);
        *value = handle(copy);
        return 0;
    });
}

// `list` may be a bare list or a value of kind list.  A NULL list writes
// only the "pre" line.
ZY_API(cpe) int ZY_LX_ask_list_count(ZY_LX_list_t list, int* count) {
    ZY_LX_FRAME("ZY_LX_ask_list_count");
    Syslog log("ZY_LX_ask_list_count");
    if (!list) {
        log.cancel();
        return ZY_ERR_ARG_1;
    }
    ZY_CHECK_ARG(count != nullptr, 2);
    return ZY_LX_GUARDED({
        Value* v = value_of(reinterpret_cast<ZY_LX_value_t>(list));
        if (v && zy::lx::kind_of(v) == KBL_KIND_list) {
            *count = KBL_count_list_items(v);
            return 0;
        }
        x_DList* l = lx_list_of(list);
        if (!l) return ZY_ERR_ARG_1;
        *count = KBL_list_length(l);
        return 0;
    });
}

// The same as ZY_LX_ask_list_count, through that export.
ZY_API(cpe) int ZY_LX_count_list_items(ZY_LX_list_t list, int* count) {
    ZY_LX_FRAME("ZY_LX_count_list_items");
    return ZY_LX_ask_list_count(list, count);
}

ZY_API(cpe) int ZY_LX_ask_list_item(ZY_LX_list_t list, int index, ZY_LX_value_t* item) {
    ZY_LX_FRAME("ZY_LX_ask_list_item");
    Syslog log("ZY_LX_ask_list_item");
    ZY_CHECK_ARG(item != nullptr, 3);
    *item = nullptr;
    x_DList* l = lx_list_of(list);
    ZY_CHECK_ARG(l != nullptr, 1);
    return ZY_LX_GUARDED({
        if (index < 1 || index > KBL_list_length(l)) return ZY_ERR_ARG_2;
        *item = handle(zy::lx::copy_for_caller(KBL_list_nth(index, l)));
        return 0;
    });
}

// The host's status, its two texts as the caller's copies, and a copy of
// the item.
ZY_API(cpe) int ZY_LX_ask_value_of_list_item(ZY_LX_list_t list, int index, char** first_text, char** second_text,
                                            ZY_LX_value_t* item) {
    ZY_LX_FRAME("ZY_LX_ask_value_of_list_item");
    Syslog log("ZY_LX_ask_value_of_list_item");
    ZY_CHECK_ARG(first_text != nullptr, 3);
    ZY_CHECK_ARG(second_text != nullptr, 4);
    ZY_CHECK_ARG(item != nullptr, 5);
    *first_text = nullptr;
    *second_text = nullptr;
    *item = nullptr;
    x_DList* l = lx_list_of(list);
    ZY_CHECK_ARG(l != nullptr, 1);
    return ZY_LX_GUARDED({
        TEXT_s* t1 = nullptr;
        TEXT_s* t2 = nullptr;
        const Value* v = nullptr;
        int status = KBL_ask_value_of_list_item(l, index, &t1, &t2, &v);
        auto text1 = zy::lx::Text::adopt(t1), text2 = zy::lx::Text::adopt(t2);
        if (status != 0) return status;
        try {
            *first_text = zy::lx::locale_copy(t1);
            *second_text = zy::lx::locale_copy(t2);
            if (v) *item = handle(zy::lx::copy_for_caller(v));
        } catch (...) {
            SM_free(*first_text);
            SM_free(*second_text);
            *first_text = *second_text = nullptr;
            throw;
        }
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_list_of_instance(const char* name_chain, ZY_LX_list_t* list) {
    ZY_LX_FRAME("ZY_LX_ask_list_of_instance");
    ZY_CHECK_ARG(list != nullptr, 2);
    Syslog log("ZY_LX_ask_list_of_instance");
    *list = nullptr;
    return ZY_LX_GUARDED({
        TRX::IM::InstanceManager* m = zy::lx::work_manager();
        auto chain = zy::lx::Text::chain(name_chain);
        x_DList* l = KBL_ask_list_of_instance(m, chain.get());
        if (!l) zy::lx::raise_code(__LINE__, KBL_ERR_no_list_of_instance);
        *list = handle(l);
        return 0;
    });
}

// The one release of a list: the list and each value in it.  NULL is
// nothing to release.
ZY_API(cpe) int ZY_LX_free_list_object_contents(ZY_LX_list_t list) {
    ZY_LX_FRAME("ZY_LX_free_list_object_contents");
    if (!list) return 0;
    x_DList* l = lx_list_of(list);
    ZY_CHECK_ARG(l != nullptr, 1);
    Syslog log("ZY_LX_free_list_object_contents");
    return ZY_LX_GUARDED({
        KBL_free_list(l);
        return 0;
    });
}

// The instance of one entry of a library function's argument array, through
// ZY_LX_ask_instance.  The array has no count: the index must lie inside it.
ZY_API(cpe) int ZY_LX_ask_instance_of_args(ZY_LX_value_t* arguments, int index, ZY_LX_instance_t* instance) {
    ZY_LX_FRAME("ZY_LX_ask_instance_of_args");
    ZY_CHECK_ARG(arguments != nullptr, 1);
    ZY_CHECK_ARG(index >= 0, 2);
    return ZY_LX_ask_instance(arguments[index], instance);
}
