// Part files: create, open, save and close, and the load-status record.
#include "zy_part.h"

#include <cstring>
#include <exception>
#include <memory>

#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_undo_helpers.h"

namespace {

constexpr int kViewExpanded = 1405058;

// Input-part bookkeeping of the PDM manager for a name the user program gave.
bool note_input_part(const char* name) { return RTENV_ask_qvmanager_active() ? QVMGR_note_zy_input_part(name) : false; }

void unnote_input_part(const char* name, bool* noted) {
    if (*noted) QVMGR_unnote_zy_input_part(name);
    *noted = false;
}

// A host file-layer result as the interface reports it.
int map_file_result(int r) { return (r <= -1 && r >= -188) ? 1020000 - r : r; }

// A host block freed when the scope ends, unless released.
template <class T>
using HostBlock = std::unique_ptr<T, void (*)(void*)>;

char* zy_part_persistent_copy(const char* s) {
    size_t n = std::strlen(s);
    char* c = static_cast<char*>(SM_alloc_persistent(n + 1));
    std::memcpy(c, s, n + 1);
    return c;
}

// Load failures the host reported while a part was being opened; they live
// only until the open merges them into the caller's record.
struct Pending {
    int count = 0;
    char** names = nullptr;
    int* codes = nullptr;
};
Pending pending;

void discard_pending() {
    for (int i = 0; i < pending.count; ++i) SM_free(pending.names ? pending.names[i] : nullptr);
    SM_free(pending.names);
    SM_free(pending.codes);
    pending = Pending();
}

void load_fail_cb(const PART_prom_load_fail_s* f) {
    discard_pending();  // a later call during the same load replaces the lists
    if (!f) return;
    int n1 = f->n_not_found > 0 && f->not_found ? f->n_not_found : 0;
    int n2 = f->n_failed > 0 && f->failed ? f->n_failed : 0;
    int total = n1 + n2;
    if (total < 1) return;
    pending.names = static_cast<char**>(SM_alloc(sizeof(char*) * total));
    pending.codes = static_cast<int*>(SM_alloc(sizeof(int) * total));
    for (int i = 0; i < n1; ++i) {
        pending.names[pending.count] = PART_ask_filename_of_part(f->not_found[i]);
        pending.codes[pending.count++] = 641112;
    }
    for (int i = 0; i < n2; ++i) {
        pending.names[pending.count] = PART_ask_filename_of_part(f->failed[i]);
        pending.codes[pending.count++] = 641113;
    }
}

void merge_load_status(ZY_PART_load_status_s* ls) {
    for (int i = 0; i < pending.count; ++i) {
        HostBlock<char> display(PART_name_for_display(4, pending.names[i]), SM_free);
        bool found = false;
        for (int j = 0; j < ls->n_parts && !found; ++j)
            found = ls->statuses[j] == pending.codes[i] && std::strcmp(ls->file_names[j], display.get()) == 0;
        if (!found) {
            // The record grows only by whole entries: a failure leaves it as
            // it was (a grown array is still the record's).
            HostBlock<char> copy(zy_part_persistent_copy(display.get()), SM_free);
            size_t n = static_cast<size_t>(ls->n_parts) + 1;
            ls->file_names = static_cast<char**>(SM_realloc_persistent(ls->file_names, n * sizeof(char*)));
            ls->statuses = static_cast<int*>(SM_realloc_persistent(ls->statuses, n * sizeof(int)));
            ls->file_names[n - 1] = copy.release();
            ls->statuses[n - 1] = pending.codes[i];
            ls->n_parts = static_cast<int>(n);
        }
        SM_free(pending.names[i]);
        pending.names[i] = nullptr;
    }
    discard_pending();
}

}  // namespace

ZY_API(cpe) int ZY_PART_new(const char* name, int units, zy_tag_t* part) {
    ZY_TRACE("ZY_PART_new");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(part != NULL, 3);
    ZY_UNDO_mark_t mark = 0;
    bool noted = false;
    char* decoded = nullptr;
    try {
        zy::set_undo_mark("New Part", &mark);
        noted = note_input_part(name);
        int status = QVMGR_decode_cli_part_file(name, &decoded);
        if (status == 0) {
            *part = NULL_TAG;
            if (units != ZY_PART_METRIC && units != ZY_PART_ENGLISH) {
                status = 641022;
            } else {
                tag_t t = 0;
                int r = BASE_new_display_part(decoded, units == ZY_PART_METRIC ? 0 : 1, &t);
                *part = t;
                status = map_file_result(r);
            }
            SM_free(decoded);
            decoded = nullptr;
        }
        unnote_input_part(name, &noted);
        zy::delete_undo_mark(&mark, &status);
        return status;
    } catch (const std::exception& e) {
        SM_free(decoded);
        unnote_input_part(name, &noted);
        int code = zy::handle_exception(e, "zy_part", __LINE__, 3);
        zy::undo_to_mark(&mark, &code);
        return code;
    }
}

ZY_API(cpe) int ZY_PART_open(const char* name, zy_tag_t* part, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_PART_open");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(part != NULL, 2);
    ZY_CHECK_ARG(load_status != NULL, 3);
    ZY_UNDO_mark_t mark = 0;
    bool noted = false;
    bool zy_part_registered = false;
    PROM_load_fail_fn_t previous = nullptr;
    ZY_TRY {
        zy::set_undo_mark("Open Part", &mark);
        previous = PROM_reg_prom_load_fail_msg_fn(load_fail_cb);
        zy_part_registered = true;
        noted = note_input_part(name);
        tag_t t = 0;
        int r = BASE_open_part(name, &t, load_status);
        *part = t;
        mark = 0;  // the mark stays in the undo list
        int status = r >= 0 ? r : (r == -4 ? 641034 : 1020000 - r);
        if (pending.count != 0) merge_load_status(load_status);
        unnote_input_part(name, &noted);
        PROM_reg_prom_load_fail_msg_fn(previous);
        zy_part_registered = false;
        if (status == 0) DWG_upgrade_drawings();
        return status;
    } catch (const std::exception& e) {
        unnote_input_part(name, &noted);
        int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_part", __LINE__, 3));
        if (mark != 0) *part = NULL_TAG;  // the undo takes the part away
        zy::undo_to_mark(&mark, &code);
        if (zy_part_registered) PROM_reg_prom_load_fail_msg_fn(previous);
        discard_pending();
        return code;
    }
}

ZY_API(cpe) int ZY_PART_open_quiet(const char* name, zy_tag_t* part, ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_PART_open_quiet");
    int status = ZY_ERR_NOT_INITIALIZED;
    if (part) *part = NULL_TAG;
    if (!ZY_is_initialized()) return status;
    ZY_CHECK_ARG(name != NULL, 1);
    ZY_CHECK_ARG(part != NULL, 2);
    ZY_CHECK_ARG(load_status != NULL, 3);
    ZY_UNDO_mark_t mark = 0;
    bool noted = false;
    try {
        zy::set_undo_mark("Open part quietly", &mark);
        noted = note_input_part(name);
        tag_t t = BASE_open_part_quietly(name, load_status);
        if (load_status->failed) {
            // A failed load always lists its cause; a record without entries
            // still must not read as success.
            status = load_status->n_parts > 0 && load_status->statuses ? load_status->statuses[0] : 641012;
        } else {
            status = 0;
            *part = t;
        }
        unnote_input_part(name, &noted);
        zy::delete_undo_mark(&mark, &status);
        return status;
    } catch (const std::exception& e) {
        unnote_input_part(name, &noted);
        int code = zy::handle_exception(e, "zy_part", __LINE__, 3);
        zy::undo_to_mark(&mark, &code);
        return code;
    }
}

ZY_API(cpe) int ZY_PART_save(void) {
    ZY_TRACE("ZY_PART_save");
    ZY_CHECK_INIT();
    ZY_TRY {
        int a = 0, b = 2, error = 0;
        base_save_part(nullptr, &a, &b, &error);
        return error;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_save_as(const char* name) {
    ZY_TRACE("ZY_PART_save_as");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL, 1);
    int error = 0;
    int mark = 0;
    bool noted = false;
    bool removed = false;
    char* decoded = nullptr;
    try {
        mark = UNDO_QV_set_mark(1, "Save As", &error);
        if (error != 0) return error;
        noted = note_input_part(name);
        int status = QVMGR_decode_cli_part_file(name, &decoded);
        if (status == 0) {
            tag_t w = CONTEXT_ask_work_part();
            removed = w != 0 && PART_remove_transience_on_save_as(w);
            int length = static_cast<int>(std::strlen(decoded));
            int option = 2;
            BASE_part_save_as(w, decoded, &length, &option, true, &status);
        }
        SM_free(decoded);
        decoded = nullptr;
        unnote_input_part(name, &noted);
        if (removed && status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        return UNDO_QV_delete_mark(mark, nullptr) | status;
    } catch (const std::exception& e) {
        SM_free(decoded);
        unnote_input_part(name, &noted);
        int code = zy::handle_exception(e, "zy_part", __LINE__, 3);
        if (removed) UNDO_QV_undo_to_mark(mark, nullptr);
        return UNDO_QV_delete_mark(mark, nullptr) | code;
    }
}

ZY_API(cp) int ZY_PART_save_work_only(void) {
    ZY_TRACE("ZY_PART_save_work_only");
    ZY_CHECK_INIT();
    ZY_TRY {
        auto* base = static_cast<const BASE_part_unjournalled_s*>(
            TRX::JAM::ClassInitializer::GetUnjournalledInterface("BasePart"));
        auto* saved = static_cast<const PART_save_status_unjournalled_s*>(
            TRX::JAM::ClassInitializer::GetUnjournalledInterface("PartSaveStatus"));
        void* save_status = nullptr;
        int status = base->save(CONTEXT_ask_work_part(), 0, 0, &save_status);
        if (status == 0) {
            int num_unsaved = 0;
            status = saved->ask_num_unsaved(save_status, &num_unsaved);
            if (MACH__checking_level != 0 && num_unsaved != 0 && num_unsaved != 1)
                ERROR_assertion_failed("zy_part", __LINE__, "%s", "num_unsaved == 0 || num_unsaved == 1");
            if (status == 0 && num_unsaved > 0) saved->ask_error(save_status, 0, &status);
        }
        saved->release(save_status);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_save_all(int* count, zy_tag_t** parts, int** errors) {
    ZY_TRACE("ZY_PART_save_all");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != NULL, 1);
    ZY_CHECK_ARG(parts != NULL, 2);
    ZY_CHECK_ARG(errors != NULL, 3);
    *count = 0;
    *parts = nullptr;
    *errors = nullptr;
    ZY_TRY {
        PART_save_failure_s failure{};
        PART_save_all_parts(&failure);
        HostBlock<tag_t> host_parts(failure.parts, SM_free);
        HostBlock<int> host_errors(failure.errors, SM_free);
        if (failure.n_failed < 1) return 0;
        // The outputs are handed over only when all of them exist.
        HostBlock<zy_tag_t> copy(static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * failure.n_failed)), SM_free);
        for (int i = 0; i < failure.n_failed; ++i) copy.get()[i] = failure.parts[i];
        *count = failure.n_failed;
        *errors = host_errors.release();
        *parts = copy.release();
        return (*errors)[0];
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_PART_check_part_writable(const char* name, uint8_t* writable) {
    ZY_TRACE("ZY_PART_check_part_writable");
    if (writable) *writable = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != NULL && name[0] != '\0', 1);
    ZY_CHECK_ARG(writable != NULL, 2);
    char* decoded = nullptr;
    try {
        if (!RTENV_ask_qvmanager_active()) {
            *writable = PART_check_part_writable(name) ? 1 : 0;
            return 0;
        }
        int status = QVMGR_decode_cli_part_file(name, &decoded);
        if (status != 0) {
            SM_free(decoded);
            return status;
        }
        *writable = QVMGR_check_part_writable(decoded) ? 1 : 0;
        SM_free(decoded);
        return 0;
    } catch (const std::exception& e) {
        SM_free(decoded);
        return zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
}

ZY_API(cp) ZY_NO_INIT_CHECK ZY_FIXED_CODE int ZY_PART_evaluate_write_state(zy_tag_t part) {
    ZY_TRACE("ZY_PART_evaluate_write_state");
    char* file = nullptr;
    try {
        if (part != NULL_TAG && PART_is_part_fully_loaded(part)) {
            file = PART_ask_filename_of_part(part);
            if (PART_check_part_writable(file))
                PART_set_modifiable(part);
            else
                PART_set_read_only(part);
        }
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_part", __LINE__, 3);
    }
    SM_free(file);
    return 0;
}

ZY_API(cpe) int ZY_PART_close(zy_tag_t part, int scope, int mode) {
    ZY_TRACE("ZY_PART_close");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (DMV_is_view_expanded()) return kViewExpanded;
        if (scope < 0 || scope > 1) scope = 0;
        if (mode < 0 || mode > 2) mode = 2;
        BASE_set_close_modified_struct(nullptr, 0);
        int r = 0;
        std::exception_ptr failure;
        try {
            r = base_Part_Close(part, scope, mode);
        } catch (const TRX::Error::Exception& e) {
            const_cast<TRX::Error::Exception&>(e).noteCaught("zy_part", __LINE__, 8);
            failure = std::current_exception();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        BASE_set_close_modified_struct(nullptr, 2);
        if (failure) std::rethrow_exception(failure);
        return r;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PART_close_all(void) {
    ZY_TRACE("ZY_PART_close_all");
    ZY_CHECK_INIT();
    try {
        if (DMV_is_view_expanded()) return kViewExpanded;
        int n = PART_ask_num_parts();
        int r = n < 1 ? 0 : base_Part_Close_All(true, nullptr);
        if (MACH__checking_level >= 1) ERROR_lprintf("ZY_PART_close_all %d parts. result %d\n", n, r);
        FR_PSMARK_set_part_close(true);
        UNDO_QV_reset_mark_list("All parts closed");
        FR_PSMARK_set_part_close(false);
        QVUI_update_menubar();
        return r;
    } catch (const std::exception& e) {
        int code = zy::handle_exception(e, "zy_part", __LINE__, 3);
        FR_PSMARK_set_part_close(false);
        return code;
    }
}

ZY_API(cp) int ZY_PART_free_load_status(ZY_PART_load_status_s* load_status) {
    ZY_TRACE("ZY_PART_free_load_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(load_status != NULL, 1);
    ZY_TRY {
        PART_free_load_status(load_status);
        return 0;
    }
    ZY_CATCH;
}
