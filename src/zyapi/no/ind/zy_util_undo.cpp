// Undo-mark helpers: an invisible mark around a modifying operation, so that
// a failed operation leaves the model as it was.
#include <cstring>

#include "host/mach/mach.h"
#include "host/reset.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_undo_helpers.h"
#include "zy_util.h"

namespace {
char caller_name[256];  // process-wide; each inquiry overwrites it
const HOST_reset_registration zy_util_undo_registration{{"caller name", HOST_RESET_interface, nullptr, [] { caller_name[0] = 0; }}};

const char* caller_name_of(const void* address) {
    if (!address) return "";
    char routine[256];
    std::memset(routine, 0, sizeof routine);
    ERROR_ask_routine_name(address, 256, routine);
    if (routine[0] == '\0') return "";
    if (ERROR_cxx_demangle(routine, caller_name, 255) != 0) return "";
    return caller_name;
}

void zy_util_undo_set_mark(const char* name, ZY_UNDO_mark_t* mark) {
    // Without a variable to hold it the mark could never be deleted: set none.
    if (!mark) return;
    if (MACH__checking_level > 0 && *mark != 0)
        ERROR_assertion_failed("zy_util_undo", __LINE__, "%s", "*mark == 0");
    int error = 0;
    *mark = UNDO_QV_set_mark(0, name, &error);
    if (error != 0) ERROR_raise("zy_util_undo", __LINE__, error, "Set mark failed");
}

void delete_mark(ZY_UNDO_mark_t* mark, int* error, const void* caller) {
    if (MACH__checking_level > 0 && (!mark || !error))
        ERROR_assertion_failed("zy_util_undo", __LINE__, "%s", "mark != NULL && error != NULL");
    if (!mark || *mark == 0) return;
    int undo_err = UNDO_QV_delete_mark(*mark, nullptr);
    if (undo_err != 0) {
        ERROR_lprintf("ERROR: %s: Failed to delete mark %d error %d\n", caller_name_of(caller), *mark, undo_err);
        if (error && *error == 0) *error = undo_err;
        if (MACH__checking_level > 0) ERROR_assertion_failed("zy_util_undo", __LINE__, "%s", "undo_err == 0");
    }
    *mark = 0;
}

void undo_mark(ZY_UNDO_mark_t* mark, int* error, const void* caller) {
    if (MACH__checking_level > 0 && (!mark || !error))
        ERROR_assertion_failed("zy_util_undo", __LINE__, "%s", "mark != NULL && error != NULL");
    if (!mark || *mark == 0) return;
    int undo_err = UNDO_QV_undo_to_mark(*mark, nullptr);
    if (undo_err == 0) {
        int del_err = UNDO_QV_delete_mark(*mark, nullptr);
        if (del_err != 0)
            ERROR_lprintf("ERROR: %s: deleting mark after sucessful undo failed %d error %d\n",
                          caller_name_of(caller), *mark, del_err);
    } else {
        ERROR_lprintf("ERROR: %s: Undo failed. Original error before undo failure was %d\n",
                      caller_name_of(caller), error ? *error : 0);
        if (error) *error = undo_err;
    }
    *mark = 0;
}
}  // namespace

namespace zy {
void set_undo_mark(const char* name, ZY_UNDO_mark_t* mark) { zy_util_undo_set_mark(name, mark); }
__attribute__((noinline)) void delete_undo_mark(ZY_UNDO_mark_t* mark, int* error) {
    delete_mark(mark, error, ERROR_address_of_caller());
}
__attribute__((noinline)) void undo_to_mark(ZY_UNDO_mark_t* mark, int* error) {
    undo_mark(mark, error, ERROR_address_of_caller());
}
}  // namespace zy

// The exported forms, for callers outside the library.  A host error cannot
// cross into a C caller: a mark that cannot be set leaves *mark at 0.
ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_UTIL__set_undo_mark(const char* name, ZY_UNDO_mark_t* mark) {
    ::zy::TraceScope zy_claim_("ZY_UTIL__set_undo_mark", false);
    try {
        zy_util_undo_set_mark(name, mark);
    } catch (const std::exception& e) {
        if (mark) *mark = 0;
        zy::handle_exception(e, "zy_util_undo", __LINE__, 0);
    }
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_UTIL__delete_undo_mark(ZY_UNDO_mark_t* mark, int* error) {
    ::zy::TraceScope zy_claim_("ZY_UTIL__delete_undo_mark", false);
    delete_mark(mark, error, ERROR_address_of_caller());
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK void ZY_UTIL__undo_to_mark(ZY_UNDO_mark_t* mark, int* error) {
    ::zy::TraceScope zy_claim_("ZY_UTIL__undo_to_mark", false);
    undo_mark(mark, error, ERROR_address_of_caller());
}

ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK const char* ZY_UTIL__ask_caller_name(const void* address) {
    ::zy::TraceScope zy_claim_("ZY_UTIL__ask_caller_name", false);
    return caller_name_of(address);
}
