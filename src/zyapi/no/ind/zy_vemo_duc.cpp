// Delayed update and freezing of linked parts: each export orders the calls
// of the host's delayed-update control (host/vemo/duc.h) under a named
// undo mark, which it deletes in every case (rolling back to it first
// after a failure).
#include <cstring>
#include <vector>

#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "host/vemo/duc.h"
#include "zy_frame.h"
#include "zy_vemo.h"

namespace {

// Runs `body` under a visible mark of that label: rolled back to after a
// failure (which goes on), deleted in every case.
template <class F>
void vduc_under_mark(const char* label, F body, void (*after_failure)() = nullptr) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    try {
        body();
    } catch (...) {
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (after_failure) after_failure();
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
}

// A count and its array, checked: a negative count, or a count without an
// array, is refused before anything changes.
int vduc_check_parts(int count, const zy_tag_t* parts) {
    if (count < 0) return ZY_ERR_ARG_1;
    if (count > 0 && parts == nullptr) return ZY_ERR_ARG_2;
    return 0;
}

// The session's waiting parts logged for the update; the array freed.
void vduc_log_session_parts() {
    int count = 0;
    tag_t* parts = nullptr;
    DUC_ask_parts_for_session_update(&count, &parts);
    try {
        DUC_log_parts_for_update(count, parts);
    } catch (...) {
        SM_free(parts);
        throw;
    }
    SM_free(parts);
}

ZY_VEMO_delay_status_t vduc_public_status(int bits, tag_t part) {
    if (bits == 0) return ZY_VEMO_NOT_DELAYED;
    if (bits & DUC_status_frozen) return ZY_VEMO_FROZEN_PERSISTENTLY;
    if (bits & DUC_status_delayed) return ZY_VEMO_FROZEN;
    if (bits & DUC_status_by_parent) return ZY_VEMO_DELAYED_BY_PARENT;
    if (bits & DUC_status_waiting) return ZY_VEMO_WAITING_FOR_SESSION;
    if (bits & DUC_status_load) return ZY_VEMO_OUT_OF_DATE_BY_LOAD;
    ERROR_internal(__FILE__, __LINE__, "Unknown status %d for part %u\n", bits, part);
}

// Progress of a parents' load, shown at once in the status area.
void ZY_VEMO__load_progress_cb(DUC_load_context_s* context) {
    const int needed = DUC_count_needed_rogs(context);
    const int loaded = DUC_count_successful_rogs(context) + DUC_count_failing_rogs(context);
    char* text = SM_sprintf(nat110("Loading %d of %d"), loaded, loaded + needed);
    mtStatusAreaImmediate(text);
    SM_free(text);
}

// Frees the arrays of a parents' load and clears the outputs.
void vduc_free_failures(int* count, char*** names, int** statuses) {
    if (*names)
        for (int i = 0; i < *count; ++i) SM_free((*names)[i]);
    SM_free(*names);
    SM_free(*statuses);
    *count = 0;
    *names = nullptr;
    *statuses = nullptr;
}

// The failing groups of a load with a status, as two arrays for the
// caller (as long as the failing groups: the count may be less); on a
// failure nothing is left allocated.
void ZY_VEMO__collect_load_failures(DUC_load_context_s* context, int* count, char*** names, int** statuses) {
    const std::vector<DUC_rog_s*> failing = DUC_ask_failing_rogs(context);
    const size_t n = failing.size() ? failing.size() : 1;
    try {
        *statuses = static_cast<int*>(SM_alloc(n * sizeof(int)));
        *names = static_cast<char**>(SM_alloc(n * sizeof(char*)));
        for (DUC_rog_s* rog : failing) {
            int status = 0, second = 0;
            DUC_ask_failing_statuses(context, rog, &status, &second);
            if (status == 0) continue;
            (*names)[*count] = SM_string_copy(DUC_ask_failing_filename(context, rog));
            (*statuses)[*count] = status;
            ++*count;
        }
    } catch (...) {
        vduc_free_failures(count, names, statuses);
        throw;
    }
}

}  // namespace

ZY_API(cpe) int ZY_VEMO_set_session_delay(bool delay) {
    ZY_TRACE("ZY_VEMO_set_session_delay");
    ZY_CHECK_INIT();
    ZY_TRY {
        vduc_under_mark("Set Session Delay", [&] {
            if (delay) {
                if (!DUC_is_session_delayed()) DUC_delay_session();
                return;
            }
            DUC_undelay_session();
            vduc_log_session_parts();
            UPDATE_do_update();
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_session_delay(bool* delayed) {
    ZY_TRACE("ZY_VEMO_ask_session_delay");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(delayed != nullptr, 1);
    ZY_TRY {
        *delayed = DUC_is_session_delayed();
        return 0;
    }
    ZY_CATCH;
}

namespace {
bool vduc_session_was_delayed = false;
bool vduc_lock = false;
void vduc_restore_session() {
    if (vduc_session_was_delayed && !DUC_is_session_delayed()) DUC_delay_session();
    UPDATE_set_lock_state(vduc_lock);
}
}  // namespace

ZY_API(cpe) int ZY_VEMO_update_session(void) {
    ZY_TRACE("ZY_VEMO_update_session");
    // Read before the initialisation check.
    const bool was_delayed = DUC_is_session_delayed();
    const bool lock = UPDATE_lock();
    ZY_CHECK_INIT();
    ZY_TRY {
        vduc_session_was_delayed = was_delayed;
        vduc_lock = lock;
        vduc_under_mark(
            "Update Session",
            [&] {
                if (was_delayed) DUC_undelay_session();
                vduc_log_session_parts();
                UPDATE_set_lock_state(lock);
                UPDATE_do_update();
                if (was_delayed) DUC_delay_session();
            },
            vduc_restore_session);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_out_of_date_parts(int* count, zy_tag_t** parts) {
    ZY_TRACE("ZY_VEMO_ask_out_of_date_parts");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(parts != nullptr, 2);
    ZY_TRY {
        vduc_under_mark("Ask Out Of Date Parts", [&] { DUC_ask_out_of_date_parts(count, parts); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_out_of_date_objects(zy_tag_t part, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_VEMO_ask_out_of_date_objects");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_TRY {
        vduc_under_mark("Ask Out Of Date Objects", [&] { DUC_ask_out_of_date_objects(part, count, objects); });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_update_parts(int count, const zy_tag_t* parts) {
    ZY_TRACE("ZY_VEMO_update_parts");
    ZY_CHECK_INIT();
    if (int rc = vduc_check_parts(count, parts)) return rc;
    ZY_TRY {
        std::vector<int> statuses(static_cast<size_t>(count));
        vduc_under_mark("Update Parts", [&] {
            for (int i = 0; i < count; ++i) {
                statuses[i] = DUC_ask_part_status(parts[i]);
                if (statuses[i] != 0) DUC_unconditionally_undelay(parts[i]);
            }
            UPDATE_do_update();
            for (int i = 0; i < count; ++i) {
                if (statuses[i] != 0)
                    DUC_delay_with_status(parts[i], statuses[i]);
                else
                    DUC_delay_part_if_needed(parts[i]);
            }
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_freeze(int count, const zy_tag_t* parts) {
    ZY_TRACE("ZY_VEMO_freeze");
    ZY_CHECK_INIT();
    if (int rc = vduc_check_parts(count, parts)) return rc;
    ZY_TRY {
        vduc_under_mark("Freeze Parts", [&] {
            for (int i = 0; i < count; ++i) DUC_delay_part(parts[i]);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_freeze_persistently(int count, const zy_tag_t* parts) {
    ZY_TRACE("ZY_VEMO_freeze_persistently");
    ZY_CHECK_INIT();
    if (int rc = vduc_check_parts(count, parts)) return rc;
    ZY_TRY {
        vduc_under_mark("Freeze Parts Persistently", [&] {
            for (int i = 0; i < count; ++i) DUC_freeze_part(parts[i]);
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_unfreeze(int count, const zy_tag_t* parts) {
    ZY_TRACE("ZY_VEMO_unfreeze");
    ZY_CHECK_INIT();
    if (int rc = vduc_check_parts(count, parts)) return rc;
    ZY_TRY {
        vduc_under_mark("Unfreeze Parts", [&] {
            for (int i = 0; i < count; ++i) {
                const int bits = DUC_ask_part_status(parts[i]);
                if (bits & DUC_status_frozen)
                    DUC_unfreeze_part(parts[i]);
                else if (bits & DUC_status_delayed)
                    DUC_undelay_part(parts[i]);
            }
            UPDATE_do_update();
        });
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_VEMO_ask_delay_status(zy_tag_t part, ZY_VEMO_delay_status_t* status) {
    ZY_TRACE("ZY_VEMO_ask_delay_status");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(status != nullptr, 2);
    ZY_TRY {
        *status = vduc_public_status(DUC_ask_part_status(part), part);
        return 0;
    }
    ZY_CATCH;
}

// Mended: after a caught failure the count is 0 and both arrays null
// (nothing of the load's memory is left allocated).
ZY_API(cpe) int ZY_VEMO_load_parents(zy_tag_t part, int option, int* count, char*** file_names, int** statuses) {
    ZY_TRACE("ZY_VEMO_load_parents");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(file_names != nullptr, 4);
    ZY_CHECK_ARG(statuses != nullptr, 5);
    *count = 0;
    *file_names = nullptr;
    *statuses = nullptr;
    ZY_TRY {
        DUC_load_context_s* context = zy::at_level(zy::Level::Current)
                                          ? DUC_load_for_complete_update(part, ZY_VEMO__load_progress_cb, option, false)
                                          : DUC_load_for_complete_update(part, ZY_VEMO__load_progress_cb, option);
        try {
            ZY_VEMO__collect_load_failures(context, count, file_names, statuses);
        } catch (...) {
            DUC_delete_load_context(context);
            throw;
        }
        DUC_delete_load_context(context);
        return *count > 0 ? (*statuses)[0] : 0;
    }
    ZY_CATCH;
}
