// The model-quality checker's results.  The interface keeps one record of
// what is loaded (its address is the caller's handle) and, once per load, a
// table of the items of every class in the loaded data's memory; the rest
// is read from the host's checker and copied into public records.
//
// The family has no trace hooks: each export is its own implementation,
// catches host failures, reports them at level 0 and returns their code.
#include <cstdio>
#include <cstring>

#include "host/reset.h"
#include "host/vdac/vdac.h"
#include "zy_frame.h"
#include "zy_vdac.h"

static_assert(sizeof(ZY_VDAC_node_t) == sizeof(VDAC_node_s), "list nodes");

namespace zy_vdac_tables {
constexpr int kClasses = VDAC_class_count;

struct InternalItem {
    const char* key;
    const void* info;
    VDAC_ce_item_head_info_s head;
    int capacity;
    char line[257];
};
struct ClassEntry {
    int number;
    int count;
    int value;
    InternalItem* items;
};
// The class tables, in the loaded data's memory.
struct ClassTables {
    VDAC_memory_s* memory;
    VDAC_list_s item_list;    // the errors of the last item asked
    VDAC_list_s object_list;  // the objects of the last item asked
    ZY_VDAC_item_t* item_buffer;
    ZY_VDAC_error_t* error_buffer;
    int max_items;
    int max_capacity;
    ClassEntry classes[kClasses];
};

}  // namespace zy_vdac_tables
using namespace zy_vdac_tables;

// The loaded-data record.
struct ZY_VDAC_ceo_s {
    ClassTables* tables;
    UI_VDAC_options_s* options;
    int mode;
    bool loaded;
};

namespace {
ZY_VDAC_ceo_s zy_vdac_record{};
ZY_VDAC_ceo_s* zy_vdac_current = nullptr;

void clear_record() {
    zy_vdac_record = ZY_VDAC_ceo_s{};
    zy_vdac_current = nullptr;
}
const HOST_reset_registration zy_vdac_registration{{"checker record", HOST_RESET_interface, nullptr, clear_record}};

// The handle rules of every inquiry: null 1105004, nothing loaded 3035041,
// another address 1105004.
int check_handle(ZY_VDAC_handle_t handle) {
    if (!handle) return ZY_ERR_ARG_1;
    if (!zy_vdac_record.loaded) return VDAC_ERR_no_data;
    if (handle != &zy_vdac_record || zy_vdac_current != &zy_vdac_record) return ZY_ERR_ARG_1;
    return 0;
}
#define ZY_VDAC_CHECK_HANDLE(handle)                  \
    do {                                              \
        if (int zy_rc_ = check_handle(handle)) return zy_rc_; \
    } while (0)

// Bits 0 to 7 of the public word take bits 1 to 8 of the host word, bits 8
// to 16 take bits 19 to 27; the other bits of the public word stay.
void ZY_VDAC__copy_flags(unsigned int host, unsigned int* out) {
    unsigned int low = (host >> 1) & 0xFFu;
    unsigned int high = (host >> 19) & 0x1FFu;
    *out = (*out & ~0x1FFFFu) | low | (high << 8);
}

ZY_VDAC_item_t public_item(const ClassEntry& c, const InternalItem& it) {
    ZY_VDAC_item_t out{};
    out.value_a = it.head.values[0];
    out.value_b = it.head.values[1];
    out.item_class = c.number;
    out.key = it.key;
    out.line = it.line;
    out.capacity = it.capacity;
    ZY_VDAC__copy_flags(static_cast<unsigned>(it.head.values[10]), &out.flags);
    return out;
}

void fill_error(const VDAC_ce_item_s& rec, ZY_VDAC_error_t* e) {
    std::memcpy(e->values, &rec.values[2], sizeof e->values);
    e->flags = 0;
    ZY_VDAC__copy_flags(static_cast<unsigned>(rec.values[8]), &e->flags);
    std::memcpy(e->data, &rec.values[10], sizeof e->data);
}

// After every successful load.
ClassTables* build_class_tables(UI_VDAC_options_s* options) {
    VDAC_memory_s* memory = options->memory;
    VDAC_list_s objects = VDAC_ceo_delete_thread_objects(memory);
    auto* t = static_cast<ClassTables*>(VDAC_ceo_ask_buffer(memory, sizeof(ClassTables)));
    t->memory = memory;
    VDAC_ceo_init_ceo_item_list(&t->item_list);
    t->object_list = objects;
    // The block's object list is reused for the objects of an item; the
    // checked-object list stays the host's own.
    t->object_list.first = t->object_list.last = nullptr;
    t->object_list.count = 0;
    for (int c = 0; c < kClasses; ++c) {
        ClassEntry& e = t->classes[c];
        e.number = c;
        e.value = options->class_values[c];
        const void* infos[VDAC_max_items];
        int n = VDAC_ce_ask_class_item_infos(c, VDAC_max_items, infos);
        if (n <= 0) continue;
        e.items = static_cast<InternalItem*>(VDAC_ceo_ask_buffer(memory, sizeof(InternalItem) * n));
        for (int i = 0; i < n; ++i) {
            InternalItem& it = e.items[i];
            VDAC_item_names_s names = VDAC_ce_ask_item_names(infos[i]);
            it.key = names.key;
            it.info = infos[i];
            it.capacity = VDAC_ce_ask_item_head_info(infos[i], &it.head);
            std::snprintf(it.line, sizeof it.line, "%-5s%s", names.key, names.text);
            if (it.capacity > t->max_capacity) t->max_capacity = it.capacity;
        }
        if (n > t->max_items) t->max_items = n;
        e.count = n;
    }
    return t;
}

// Checks of the class-info argument shared by the two item inquiries.
int check_info(const ZY_VDAC_class_info_t* info, int index) {
    if (!info || info->item_class < 0 || info->item_class >= kClasses) return ZY_ERR_ARG_2;
    const ClassEntry& c = zy_vdac_record.tables->classes[info->item_class];
    if (info->count < 0 || info->count > c.count) return ZY_ERR_ARG_2;
    if (index < 0 || index >= info->count) return ZY_ERR_ARG_3;
    return 0;
}

// Lists the errors of entry `index` into the block's item list.
const InternalItem& list_item_errors(const ZY_VDAC_class_info_t* info, int index) {
    const InternalItem& it = zy_vdac_record.tables->classes[info->item_class].items[index];
    VDAC_ce_ask_criterion_errors(it.info, 2, &zy_vdac_record.tables->item_list);
    return it;
}

// A list's first node and count for the caller.
int answer_list(const VDAC_list_s* list, ZY_VDAC_node_t** first, int* count) {
    if (!list) return 0;
    *first = reinterpret_cast<ZY_VDAC_node_t*>(list->first);
    if (count) *count = static_cast<int>(list->count);
    return 0;
}
}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_load_ceo(const char* file, const char* config, int mode, ZY_VDAC_handle_t* handle) {
    ZY_CLAIM("ZY_VDAC_load_ceo");
    ZY_CHECK_INIT();
    int check = 0;
    if (mode != 1)
        check = VDAC_ERR_bad_mode;
    else if (!handle)
        check = ZY_ERR_ARG_4;
    else if (zy_vdac_record.loaded || VDAC_has_data())
        check = VDAC_ERR_loaded;
    if (handle) *handle = nullptr;
    // Loaded data stays as it is whatever a refused load asked for: its
    // handle stays valid and a later free releases it.
    if (check != 0) {
        if (!zy_vdac_record.loaded && !VDAC_has_data()) clear_record();
        return check;
    }
    clear_record();
    ZY_TRY {
        int rc = VDAC_module_init_zyapi_data();
        if (rc != 0) return rc;
        zy_vdac_current = &zy_vdac_record;
        zy_vdac_record.mode = mode;
        // A load that fails from here releases what it prepared.
        auto fail = [](int code) {
            VDAC_module_delete_data(0);
            clear_record();
            return code;
        };
        tag_t part = VDAC_ask_work_part();
        if (!part) return fail(ZY_ERR_NO_PART);
        UI_VDAC_options_s* options = nullptr;
        rc = VDAC_module_set_defaults(part, "cfg_file", config, file, false, &options);
        if (rc != 0) return fail(rc);
        zy_vdac_record.options = options;
        const char* name = file ? file : options->default_file;
        if (!VDAC_ceo_load_file(name, options)) return fail(VDAC_ERR_not_loaded_file);
        try {
            zy_vdac_record.tables = build_class_tables(options);
        } catch (...) {
            VDAC_module_delete_data(0);
            clear_record();
            throw;
        }
        zy_vdac_record.loaded = true;
        *handle = &zy_vdac_record;
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_free_ceo(ZY_VDAC_handle_t* handle) {
    ::zy::TraceScope zy_claim_("ZY_VDAC_free_ceo", false);
    ZY_CHECK_INIT();
    if (!handle) return ZY_ERR_ARG_1;
    int rc = 0;
    ZY_TRY {
        if (zy_vdac_record.loaded || VDAC_has_data()) {
            if (*handle) *handle = nullptr;
            rc = VDAC_module_delete_data(0);
        }
        clear_record();
        return rc;
    }
    catch (const std::exception& e) {
        clear_record();
        return ::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 0);
    }
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_class_info(ZY_VDAC_handle_t handle, int item_class, ZY_VDAC_class_info_t* info) {
    ZY_CLAIM("ZY_VDAC_ask_class_info");
    if (info) *info = ZY_VDAC_class_info_t{};
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(item_class >= 0 && item_class < kClasses, 2);
    ZY_CHECK_ARG(info != nullptr, 3);
    ZY_TRY {
        ClassTables* t = zy_vdac_record.tables;
        const ClassEntry& c = t->classes[item_class];
        info->item_class = item_class;
        if (c.count > 0 && t->max_items > 0) {
            if (!t->item_buffer)
                t->item_buffer =
                    static_cast<ZY_VDAC_item_t*>(VDAC_ceo_ask_buffer(t->memory, sizeof(ZY_VDAC_item_t) * t->max_items));
            for (int i = 0; i < c.count; ++i) t->item_buffer[i] = public_item(c, c.items[i]);
            info->count = c.count;
            info->items = t->item_buffer;
        }
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_cckey_comply_errors(ZY_VDAC_handle_t handle, const ZY_VDAC_class_info_t* info,
                                                             int index, ZY_VDAC_item_errors_t* errors) {
    ZY_CLAIM("ZY_VDAC_ask_cckey_comply_errors");
    if (errors) *errors = ZY_VDAC_item_errors_t{};
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    if (int rc = check_info(info, index)) return rc;
    ZY_CHECK_ARG(errors != nullptr, 4);
    ZY_TRY {
        ClassTables* t = zy_vdac_record.tables;
        const ClassEntry& c = t->classes[info->item_class];
        const InternalItem& it = list_item_errors(info, index);
        errors->item = public_item(c, it);
        if (!t->error_buffer && t->max_capacity > 0)
            t->error_buffer = static_cast<ZY_VDAC_error_t*>(
                VDAC_ceo_ask_buffer(t->memory, sizeof(ZY_VDAC_error_t) * t->max_capacity));
        int n = 0;
        // The buffer holds the largest capacity of any item: never more.
        for (VDAC_node_s* node = t->item_list.first; node && n < t->max_capacity; node = node->next) {
            VDAC_ce_item_s rec;
            if (!VDAC_ce_ask_item(node, &rec)) continue;
            fill_error(rec, &t->error_buffer[n++]);
        }
        errors->count = n;
        errors->errors = n ? t->error_buffer : nullptr;
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_cckey_fo_list(ZY_VDAC_handle_t handle, const ZY_VDAC_class_info_t* info,
                                                       int index, ZY_VDAC_item_objects_t* objects) {
    ZY_CLAIM("ZY_VDAC_ask_cckey_fo_list");
    if (objects) *objects = ZY_VDAC_item_objects_t{};
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    if (int rc = check_info(info, index)) return rc;
    ZY_CHECK_ARG(objects != nullptr, 4);
    ZY_TRY {
        ClassTables* t = zy_vdac_record.tables;
        const InternalItem& it = list_item_errors(info, index);
        objects->item = public_item(t->classes[info->item_class], it);
        VDAC_sm_delete_list_members(&t->object_list);
        for (VDAC_node_s* node = t->item_list.first; node; node = node->next) {
            VDAC_ce_item_s rec;
            if (!VDAC_ce_ask_item(node, &rec)) continue;
            auto a = static_cast<tag_t>(rec.values[2]), b = static_cast<tag_t>(rec.values[3]);
            if (a) VDAC_sm_new_list_member(&t->object_list, a);
            if (b && b != a) VDAC_sm_new_list_member(&t->object_list, b);
        }
        objects->objects.list = &t->object_list;
        objects->objects.first = reinterpret_cast<ZY_VDAC_node_t*>(t->object_list.first);
        objects->objects.count = static_cast<int>(t->object_list.count);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_delete_list_members(ZY_VDAC_handle_t handle, ZY_VDAC_obj_list_t* list) {
    ZY_CLAIM("ZY_VDAC_delete_list_members");
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(list != nullptr && list->list == &zy_vdac_record.tables->object_list, 2);
    ZY_TRY {
        list->first = nullptr;
        list->count = 0;
        VDAC_sm_delete_list_members(&zy_vdac_record.tables->object_list);
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_fo_list(ZY_VDAC_handle_t handle, ZY_VDAC_node_t** first, int* count) {
    ZY_CLAIM("ZY_VDAC_ask_fo_list");
    if (first) *first = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(first != nullptr, 2);
    ZY_TRY { return answer_list(VDAC_ce_ask_object_list(), first, count); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_log_text_list(ZY_VDAC_handle_t handle, ZY_VDAC_node_t** first, int* count) {
    ZY_CLAIM("ZY_VDAC_ask_log_text_list");
    if (first) *first = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(first != nullptr, 2);
    ZY_TRY { return answer_list(VDAC_ask_zy_log_text_list(), first, count); }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_fo_comply_errors(ZY_VDAC_handle_t handle, zy_tag_t object,
                                                          ZY_VDAC_fo_errors_t* errors) {
    ZY_CLAIM("ZY_VDAC_ask_fo_comply_errors");
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(object != NULL_TAG, 2);
    ZY_CHECK_ARG(errors != nullptr, 3);
    *errors = ZY_VDAC_fo_errors_t{object, 0, nullptr};
    ZY_TRY {
        VDAC_list_s* list = VDAC_ce_ask_fo_cckey_errors(object);
        if (!list || list->count < 1) return 0;
        auto* out = static_cast<ZY_VDAC_fo_error_t*>(
            VDAC_ceo_ask_buffer(zy_vdac_record.tables->memory, sizeof(ZY_VDAC_fo_error_t) * static_cast<size_t>(list->count)));
        int n = 0;
        for (VDAC_node_s* node = list->first; node && n < list->count; node = node->next) {
            VDAC_ce_item_s rec;
            const void* info = VDAC_ce_ask_item_of_error(node);
            if (!info || !VDAC_ce_ask_item(node, &rec)) continue;
            ZY_VDAC_fo_error_t& e = out[n++];
            VDAC_item_names_s names = VDAC_ce_ask_item_names(info);
            VDAC_ce_item_head_info_s head;
            e.capacity = VDAC_ce_ask_item_head_info(info, &head);
            e.value_a = head.values[0];
            e.value_b = head.values[1];
            e.value_e = head.values[4];
            e.key = names.key;
            ZY_VDAC__copy_flags(static_cast<unsigned>(head.values[10]), &e.flags);
            std::memcpy(e.item_values, &rec.values[2], sizeof e.item_values);
            ZY_VDAC__copy_flags(static_cast<unsigned>(rec.values[8]), &e.item_flags);
            std::memcpy(e.item_data, &rec.values[10], sizeof e.item_data);
            std::snprintf(e.text, sizeof e.text, "%-5s%s", names.key, names.text);
            e.line = e.text;
        }
        errors->count = n;
        errors->errors = out;
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_VDAC_ask_fo_neighbors(ZY_VDAC_handle_t handle, zy_tag_t object,
                                                      ZY_VDAC_fo_neighbors_t* neighbors) {
    ZY_CLAIM("ZY_VDAC_ask_fo_neighbors");
    ZY_CHECK_INIT();
    ZY_VDAC_CHECK_HANDLE(handle);
    ZY_CHECK_ARG(object != NULL_TAG, 2);
    ZY_CHECK_ARG(neighbors != nullptr, 3);
    *neighbors = ZY_VDAC_fo_neighbors_t{object, {0, 4, 0, 0}};
    ZY_TRY {
        if (const VDAC_fo_neighbors_s* n = VDAC_ce_ask_fo_neighbors(object)) {
            neighbors->values[0] = n->values[1];
            neighbors->values[1] = n->values[2];
            neighbors->values[2] = n->values[3];
            neighbors->values[3] = n->values[7];
        }
        return 0;
    }
    ZY_CATCH_LEVEL(0);
}
