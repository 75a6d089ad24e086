// Managed mode: knowledge-language class files kept in the PDM store.  The
// two name lists are filtered here (classes or functions); the export of a
// part's class files keeps the names it has written in a host hash table
// for the length of one call.
#include <cstring>

#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/rt/rt_hash.h"
#include "host/sm/sm.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

namespace {

// The stored names of one kind: the manager's list with the other kind's
// names released, the array shrunk to the names kept (null for none).
int zy_lx_qvmgr_names(const char* filter, bool functions, char*** names, int* count) {
    char** list = nullptr;
    int n = 0;
    int t = QVMGR_LX_get_all_designs_or_funcs(filter, !functions, functions, &list, &n);
    if (t != 0 || n <= 0) return t;
    char** kept = static_cast<char**>(SM_alloc_persistent(static_cast<size_t>(n) * sizeof(char*)));
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (QVMGR_LX_is_function(list[i], nullptr) == functions)
            kept[k++] = list[i];
        else
            SM_free(list[i]);
    }
    SM_free(list);
    if (k == 0) {
        SM_free(kept);
        kept = nullptr;
    } else if (k != n) {
        kept = static_cast<char**>(SM_realloc_persistent(kept, static_cast<size_t>(k) * sizeof(char*)));
    }
    *names = kept;
    *count = k;
    return 0;
}

// Whether a stored file of that name exists and is of the kind asked.
int zy_lx_qvmgr_exists(const char* name, bool function, uint8_t* exists) {
    bool found = false;
    int t = QVMGR_LX_is_dfa_class_exists(name, &found);
    if (found && QVMGR_LX_is_function(name, nullptr) != function) found = false;
    *exists = found ? 1 : 0;
    return t;
}

int zy_lx_qvmgr_referenced(zy_tag_t part, bool functions, char*** names, int* count) {
    if (!names || !count) return QVMGR_ERR_null_argument;
    char** list = nullptr;
    int n = 0;
    int t = QVMGR_LX_list_classes_referenced(part, &list, &n, !functions, functions);
    *names = list;
    *count = n;
    return t;
}

// The export tracking table: the names written during one call of
// ZY_QVMGR_LX_export_dfa_in_part; null outside it.
RT_HASH_table_t zy_lx_qvmgr_exported = nullptr;

bool zy_lx_qvmgr_dfa_already_exported(const char* name) {
    void* data = nullptr;
    return RT_HASH_find_key(zy_lx_qvmgr_exported, name, &data);
}
void zy_lx_qvmgr_note_dfa_exported(const char* name) {
    RT_HASH_add_key_quietly(zy_lx_qvmgr_exported, name, reinterpret_cast<void*>(1));
}

}  // namespace

ZY_API(cpe) int ZY_LX_QVMGR_ask_user_dfa_classes(const char* filter, char*** names, int* count) {
    ZY_TRACE("ZY_LX_QVMGR_ask_user_dfa_classes");
    zy::qvmgr::clear(names);
    zy::qvmgr::clear(count);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!names || !count) return QVMGR_ERR_null_argument;
        return zy_lx_qvmgr_names(filter, false, names, count);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_ask_user_dfa_funcs(const char* filter, char*** names, int* count) {
    ZY_TRACE("ZY_LX_QVMGR_ask_user_dfa_funcs");
    zy::qvmgr::clear(names);
    zy::qvmgr::clear(count);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!names || !count) return QVMGR_ERR_null_argument;
        return zy_lx_qvmgr_names(filter, true, names, count);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_is_user_dfa_class_exists(const char* name, uint8_t* exists) {
    ZY_TRACE("ZY_LX_QVMGR_is_user_dfa_class_exists");
    zy::qvmgr::clear(exists);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!exists) return QVMGR_ERR_null_argument;
        return zy_lx_qvmgr_exists(name, false, exists);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_is_user_dfa_func_exists(const char* name, uint8_t* exists) {
    ZY_TRACE("ZY_LX_QVMGR_is_user_dfa_func_exists");
    zy::qvmgr::clear(exists);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!exists) return QVMGR_ERR_null_argument;
        return zy_lx_qvmgr_exists(name, true, exists);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_is_folder_exists(const char* name, uint8_t* exists) {
    ZY_TRACE("ZY_LX_QVMGR_is_folder_exists");
    zy::qvmgr::clear(exists);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!exists) return QVMGR_ERR_null_argument;
        bool found = false;
        int t = QVMGR_LX_is_dfa_folder_exists(name, &found);
        *exists = found ? 1 : 0;
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_is_item_dfa_type(const char* name, uint8_t* answer) {
    ZY_TRACE("ZY_LX_QVMGR_is_item_dfa_type");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!answer) return QVMGR_ERR_null_argument;
        bool is = false;
        int t = QVMGR_LX_is_it_dfa_type(name, &is);
        *answer = is ? 1 : 0;
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_list_user_classes_referenced(zy_tag_t part, char*** names, int* count) {
    ZY_TRACE("ZY_LX_QVMGR_list_user_classes_referenced");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_lx_qvmgr_referenced(part, false, names, count); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_LX_QVMGR_list_user_funcs_referenced(zy_tag_t part, char*** names, int* count) {
    ZY_TRACE("ZY_LX_QVMGR_list_user_funcs_referenced");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return zy_lx_qvmgr_referenced(part, true, names, count); }
    ZY_QVMGR_CATCH;
}

// The manager's status is returned: a failed export is no success.
ZY_API(cpe) int ZY_LX_QVMGR_initialize_export(int which) {
    ZY_TRACE("ZY_LX_QVMGR_initialize_export");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_LX_perform_export_dfa(which); }
    ZY_QVMGR_CATCH;
}

ZY_API(c) int ZY_LX_QVMGR_initialize_import(uint8_t replace) {
    ZY_TRACE("ZY_LX_QVMGR_initialize_import");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_LX_perform_import(replace != 0); }
    ZY_QVMGR_CATCH;
}

// One call at a time: a call from inside another (a routine the export
// runs) is refused, since the table belongs to the outer call.
ZY_API(cpe) int ZY_QVMGR_LX_export_dfa_in_part(const char* part_name) {
    ZY_TRACE("ZY_QVMGR_LX_export_dfa_in_part");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (zy_lx_qvmgr_exported) return ZY_QVMGR_ERR_NESTED;
        struct Table {
            Table() { zy_lx_qvmgr_exported = RT_HASH_create_table(0, 0, nullptr, nullptr, nullptr, 131, 1); }
            ~Table() {
                RT_HASH_delete_table(zy_lx_qvmgr_exported);
                zy_lx_qvmgr_exported = nullptr;
            }
        } table;
        return QVMGR_LX_export_dfas_in_part(part_name, zy_lx_qvmgr_dfa_already_exported,
                                            zy_lx_qvmgr_note_dfa_exported);
    }
    ZY_QVMGR_CATCH;
}
