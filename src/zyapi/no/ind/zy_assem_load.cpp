// Assembly load options, search directories, the options file, old-style
// components and their upgrade, and the where-used report.
#include <cstring>
#include <memory>
#include <vector>

#include "host/fs/cfi_files.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_assem_internal.h"

using namespace zy::assem;

namespace {

// Exports without a handler of their own: a host failure still comes back
// as its code.
template <class F>
int edge_code(int line, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        return zy::handle_exception(e, "zy_assem_load.cpp", line, 3);
    }
}

int map_code(int rc, int one, int two) { return rc == one ? 1 : rc == two ? 2 : rc; }

void free_entries(ASSY_where_used_entry_s* list) {
    while (list) {
        ASSY_where_used_entry_s* next = list->next;
        SM_free(list->name);
        SM_free(list);
        list = next;
    }
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_set_assem_options(const ZY_ASSEM_options_s* options) {
    ZY_TRACE("ZY_ASSEM_set_assem_options");
    ZY_CHECK_ARG(options != NULL, 1);
    return edge_code(__LINE__, [&] {
        int fields[12];
        static_assert(sizeof(ZY_ASSEM_options_s) == sizeof fields, "twelve 32-bit fields");
        std::memcpy(fields, options, sizeof fields);
        ASSY_set_assy_options(fields, 12);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_ask_search_directories(int* count, char*** directories, uint8_t** flags) {
    ZY_TRACE("ZY_ASSEM_ask_search_directories");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 1);
    ZY_CHECK_ARG(directories != NULL, 2);
    ZY_CHECK_ARG(flags != NULL, 3);
    return edge_code(__LINE__, [&] {
        bool* host_flags = nullptr;
        static_assert(sizeof(bool) == sizeof(uint8_t), "one-byte booleans");
        int rc = ASSY_ask_search_directories(count, directories, &host_flags);
        *flags = reinterpret_cast<uint8_t*>(host_flags);
        return rc;
    });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_ASSEM_set_search_directories(int count, const char* const* directories,
                                                              const uint8_t* flags) {
    ZY_TRACE("ZY_ASSEM_set_search_directories");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || directories != NULL, 2);
    ZY_CHECK_ARG(count == 0 || flags != NULL, 3);
    return edge_code(__LINE__, [&] {
        std::unique_ptr<bool[]> host_flags(new bool[static_cast<size_t>(count) + 1]);
        for (int i = 0; i < count; ++i) host_flags[i] = flags[i] != 0;
        int rc = ASSY_set_search_directories(count, directories, host_flags.get());
        return map_code(rc, SPATH_ERR_bad_directory, SPATH_ERR_no_directory);
    });
}

ZY_API(cpe) int ZY_ASSEM_restore_load_options(const char* file_name) {
    ZY_TRACE("ZY_ASSEM_restore_load_options");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(file_name != NULL, 1);
    ZY_TRY { return map_code(SPATH_restore_dir_names(file_name), SPATH_ERR_unreadable, SPATH_ERR_malformed); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_ASSEM_ask_save_trueshape(uint8_t* result) {
    ZY_TRACE("ZY_ASSEM_ask_save_trueshape");
    ZY_CHECK_ARG(result != NULL, 1);
    *result = ASSY_ask_save_trushape() ? 1 : 0;
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_set_save_trueshape(zy_logical_t save) {
    ZY_TRACE("ZY_ASSEM_set_save_trueshape");
    ASSY_set_save_trushape(save != 0);
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_ASSEM_find_immed_old_comps(zy_tag_t part, zy_tag_t** components, int* count) {
    ZY_TRACE("ZY_ASSEM_find_immed_old_comps");
    ZY_CHECK_ARG(components != NULL, 2);
    ZY_CHECK_ARG(count != NULL, 3);
    *components = nullptr;
    *count = 0;
    ZY_TRY {
        check_part(part);
        tag_t model = PART_ask_rm_part_of_part(part);
        if (model == NULL_TAG) return ASSY_ERR_null_argument;
        ASSY_find_immediate_old_comps(model, components, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER zy_logical_t ZY_ASSEM_upgrade_to_instances(
    zy_tag_t part, int count, const zy_tag_t* components, zy_logical_t load_children, zy_logical_t keep_names,
    ZY_ASSEM_upgrade_status_s* status) {
    ::zy::TraceScope zy_claim_("ZY_ASSEM_upgrade_to_instances", false);
    if (!status) return 0;
    status->failed = 0;
    status->upgraded = 0;
    status->refused = 0;
    status->code = 0;
    try {
        check_part(part);
        if (!ASSY_is_a(part, ASSY_class::part)) TRX::OM::ThrowBadObjectError(part, "TRX::Part");
        if (RTENV_ask_qvmanager_active()) return 0;
        if (count < 0 || (count > 0 && !components)) {
            status->failed = 1;
            status->code = ZY_ERR_ARG_2;
            return 0;
        }
        ASSY_upgrade_status_s host{false, 0, 0, 0};
        PART_upgrade_to_instances(part, count, components, load_children != 0, keep_names != 0, nullptr, &host);
        status->failed = host.failed ? 1 : 0;
        status->upgraded = host.upgraded;
        status->refused = host.refused;
        status->code = host.code;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_assem_load.cpp", __LINE__, 3);
        ERROR_lprintf("ZY_ASSEM_upgrade_to_instances failed error code %d\n", code);
        if (!status->failed && !status->upgraded) {
            status->failed = 1;
            status->code = code;
        }
    }
    return status->failed == 0 ? 1 : 0;
}

ZY_API(cpe) int ZY_ASSEM_where_used_report(const char* part_name, const char* directory, int option,
                                           zy_logical_t indirect, ZY_PART_load_status_s* report) {
    ZY_TRACE("ZY_ASSEM_where_used_report");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part_name != NULL, 1);
    ZY_CHECK_ARG(report != NULL, 5);
    clear_load_status(report);
    if (RTENV_ask_qvmanager_active()) return 0;
    char *dir = nullptr, *leaf = nullptr, *base = nullptr;
    ASSY_where_used_entry_s* list = nullptr;
    int split = 0;
    try {
        if (option == 1) {
            char* full = nullptr;
            int rc = CFI_expand_filename(part_name, 2, &full);
            if (rc != 0) ERROR_raise("zy_assem", __LINE__, rc, "the part name is not a file name");
            PART_get_leaf(full, &dir, &leaf, &split);
            SM_free(full);
        } else {
            if (!directory) ERROR_raise("zy_assem", __LINE__, ZY_ERR_ARG_2, "NULL directory string supplied");
            dir = SM_string_copy(directory);
            leaf = SM_string_copy(part_name);
        }
        // A leaf without the part extension is its own base name.
        if (CFI_remove_extension(leaf, 2, &base) != 0 || !base) {
            SM_free(base);
            base = SM_string_copy(leaf);
        }
        list = ASSY_where_used_report(base, dir, option, indirect != 0);
        SM_free(base);
        SM_free(dir);
        SM_free(leaf);
        base = dir = leaf = nullptr;
        int n = 0;
        for (auto* e = list; e; e = e->next) ++n;
        if (n > 0) {
            report->failed = 1;
            report->file_names = static_cast<char**>(SM_alloc(sizeof(char*) * static_cast<size_t>(n)));
            report->statuses = static_cast<int*>(SM_alloc(sizeof(int) * static_cast<size_t>(n)));
            int i = 0;
            while (list) {
                ASSY_where_used_entry_s* next = list->next;
                report->file_names[i] = SM_string_copy(list->name);
                report->statuses[i] = list->code;
                report->n_parts = ++i;
                SM_free(list->name);
                SM_free(list);
                list = next;
            }
        }
        return split;
    } catch (const std::exception& e) {
        SM_free(base);
        SM_free(dir);
        SM_free(leaf);
        free_entries(list);
        return zy::handle_exception(e, "zy_assem_load.cpp", __LINE__, 3);
    }
}
