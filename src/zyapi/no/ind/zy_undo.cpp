// The undo family: named marks of the host's undo manager, rolling back to
// them, their visibility, and routines the undo manager calls around its
// work.  The module keeps no undo state; it checks arguments, fills in the
// default mark name, refreshes the window banner after each undo, writes a
// log line for each change to the undo callbacks and traces under the
// debug token "ZY_UNDO".
#include <cstdio>

#include "host/mach/rdebug.h"
#include "host/part/part.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_undo.h"

namespace {
constexpr int kNoMark = 1055008;

bool earliest() { return zy::at_level(zy::Level::Earliest); }

// The trace of one export: entry and argument line on the way in, the
// leaving lines after the host call.  The previous level also prints the
// entry and leaving lines to standard output.
class UndoTrace {
public:
    explicit UndoTrace(const char* routine) : routine_(routine), kept_(DEBUG_indentation) {
        on_ = MACH__checking_level >= 1 && RDEBUG_ask_flag("ZY_UNDO", 1) == 1 &&
              DEBUG_routine("zy_undo.cpp", routine) == 1;
        if (!on_) return;
        if (DEBUG_indentation < 100) DEBUG_indentation += 2;
        echo(RDEBUG_print_enter(kept_, routine_));
    }
    ~UndoTrace() { DEBUG_indentation = kept_; }
    UndoTrace(const UndoTrace&) = delete;
    UndoTrace& operator=(const UndoTrace&) = delete;

    template <class... A>
    void line(const char* format, A... args) {
        if (!on_) return;
        // A text without arguments is printed as it is.
        if constexpr (sizeof...(A) == 0)
            RDEBUG_print_message("%s", format);
        else
            RDEBUG_print_message(format, args...);
    }
    void note(const char* message) {
        if (!on_) return;
        RDEBUG_print_note(DEBUG_indentation);
        RDEBUG_print_message("%s", message);
    }
    void leave() {
        if (!on_) return;
        DEBUG_indentation = kept_;
        echo(RDEBUG_print_returning(kept_, routine_));
        RDEBUG_print_message("default exit");
        on_ = false;
    }

private:
    void echo(const char* text) {
        if (zy::at_level(zy::Level::Previous) && text) std::printf("%s\n", text);
    }
    const char* routine_;
    int kept_;
    bool on_ = false;
};

const char* text_or_null(const char* s) { return s ? s : "(null)"; }

// Runs the host call after the checks, leaves the trace and turns a host
// exception into its code.
template <class F>
int traced_call(UndoTrace& trace, F call) {
    int rc;
    try {
        rc = call();
    } catch (const std::exception& e) {
        rc = zy::handle_exception(e, "zy_undo.cpp", __LINE__, 3);
    }
    trace.leave();
    return rc;
}

// An undo, then the banner (not when the host raised).
template <class F>
int undo_call(UndoTrace& trace, F call) {
    return traced_call(trace, [&] {
        int rc = call();
        QVUI_update_banner();
        return rc;
    });
}

void log_line(const char* format, int a = 0, const char* text = nullptr) {
    if (earliest()) return;
    if (text)
        ERROR_lprintf(format, text, a);
    else
        ERROR_lprintf(format, a);
}
}  // namespace

// The text of an undo-callback reason for the log lines.
ZY_INTERNAL ZY_NO_WRAPPER const char* ZY_UNDO__misc_cb_reason_name(int reason) {
    static const char* const names[] = {"pre set mark", "post set mark", "pre undo mark", "post undo mark",
                                        "change mark visibilty"};
    if (reason >= 0 && reason <= 4) return names[reason];
    ERROR_assertion_failed("zy_undo", __LINE__, "Unknown callback type %d", reason);
    return "unknown";
}

ZY_API(cpe) int ZY_UNDO_set_mark(int visibility, const char* name, ZY_UNDO_mark_t* mark) {
    ZY_TRACE("ZY_UNDO_set_mark");
    UndoTrace trace("ZY_UNDO_set_mark");
    trace.line("visibility = %d, mark_name = %s", visibility, text_or_null(name));
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= (earliest() ? 2u : 1u), 1);
    ZY_CHECK_ARG(mark != nullptr, 3);
    const char* use = name && *name ? name : earliest() ? "QV Open User Mark" : "KZ Open User Mark";
    return traced_call(trace, [&] {
        int error = 0;
        int id = UNDO_QV_set_mark(visibility, use, &error);
        if (error == 0) *mark = id;
        return error;
    });
}

ZY_API(cpe) int ZY_UNDO_undo_to_mark(ZY_UNDO_mark_t mark, const char* name) {
    ZY_TRACE("ZY_UNDO_undo_to_mark");
    UndoTrace trace("ZY_UNDO_undo_to_mark");
    trace.line("mark_id = %d,  mark_name = %s", mark, text_or_null(name));
    ZY_CHECK_INIT();
    return traced_call(trace, [&] {
        if (!UNDO_QV_ask_mark_exist(mark, name)) {
            trace.note(">>> The mark does not exist <<<");
            return kNoMark;
        }
        trace.note("Calling UNDO_QV_undo_to_mark...");
        int rc = UNDO_QV_undo_to_mark(mark, name);
        QVUI_update_banner();
        return rc;
    });
}

ZY_API(cpe) int ZY_UNDO_undo_to_last_mark(int visibility, int* mark) {
    ZY_TRACE("ZY_UNDO_undo_to_last_mark");
    UndoTrace trace("ZY_UNDO_undo_to_last_mark");
    trace.line("visibility = %d", visibility);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 2u, 1);
    ZY_CHECK_ARG(mark != nullptr, 2);
    return undo_call(trace, [&] { return UNDO_QV_undo_to_last_mark(visibility, mark); });
}

ZY_API(cpe) int ZY_UNDO_undo_to_prev_mark(int visibility, ZY_UNDO_mark_t previous_to, int* mark) {
    ZY_TRACE("ZY_UNDO_undo_to_prev_mark");
    UndoTrace trace("ZY_UNDO_undo_to_prev_mark");
    trace.line("visibility = %d,  previous_to = %d", visibility, previous_to);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 2u, 1);
    ZY_CHECK_ARG(mark != nullptr, 3);
    return undo_call(trace, [&] { return UNDO_QV_undo_to_previous_mark(visibility, previous_to, mark); });
}

ZY_API(cpe) int ZY_UNDO_undo_to_next_vis_mark(void) {
    ZY_TRACE("ZY_UNDO_undo_to_next_vis_mark");
    UndoTrace trace("ZY_UNDO_undo_to_next_vis_mark");
    trace.line(" ");
    ZY_CHECK_INIT();
    return undo_call(trace, [&] { return UNDO_QV_undo_to_next_vis_mark(0); });
}

ZY_API(cpe) int ZY_UNDO_ask_mark_visibility(ZY_UNDO_mark_t mark, const char* name, int* visibility) {
    ZY_TRACE("ZY_UNDO_ask_mark_visibility");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(visibility != nullptr, 3);
    ZY_TRY { return UNDO_QV_ask_mark_visibility(mark, name, visibility); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UNDO_set_mark_visibility(ZY_UNDO_mark_t mark, const char* name, int visibility) {
    ZY_TRACE("ZY_UNDO_set_mark_visibility");
    UndoTrace trace("ZY_UNDO_set_mark_visibility");
    trace.line("mark_id =%d. mark name = %s, visibility = %d", mark, text_or_null(name), visibility);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 1u, 3);
    return traced_call(trace, [&] { return UNDO_QV_set_mark_visibility(mark, name, visibility); });
}

ZY_API(cpe) int ZY_UNDO_set_to_mark_visibility(ZY_UNDO_mark_t mark, const char* name, int visibility) {
    ZY_TRACE("ZY_UNDO_set_to_mark_visibility");
    UndoTrace trace("ZY_UNDO_set_to_mark_visibility");
    trace.line("to_mark =%d, mark name = %s, visibility = %d", mark, text_or_null(name), visibility);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 1u, 3);
    return traced_call(trace, [&] { return UNDO_QV_set_to_mark_visibility(mark, name, visibility); });
}

ZY_API(cpe) int ZY_UNDO_ask_mark_exist(ZY_UNDO_mark_t mark, const char* name, zy_logical_t* exists) {
    ZY_TRACE("ZY_UNDO_ask_mark_exist");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exists != nullptr, 3);
    ZY_TRY {
        *exists = UNDO_QV_ask_mark_exist(mark, name) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UNDO_ask_any_mark_exist(int visibility, zy_logical_t* exists) {
    ZY_TRACE("ZY_UNDO_ask_any_mark_exist");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 2u, 1);
    ZY_CHECK_ARG(exists != nullptr, 2);
    ZY_TRY {
        *exists = UNDO_QV_ask_any_mark_exist(visibility) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UNDO_ask_number_of_marks(int visibility, int* count) {
    ZY_TRACE("ZY_UNDO_ask_number_of_marks");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 2u, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        *count = UNDO_QV_ask_number_of_marks(visibility);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UNDO_ask_next_vis_mark(ZY_UNDO_mark_t* mark) {
    ZY_TRACE("ZY_UNDO_ask_next_vis_mark");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(mark != nullptr, 1);
    ZY_TRY { return UNDO_QV_ask_next_vis_mark(mark); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_UNDO_delete_mark(ZY_UNDO_mark_t mark, const char* name) {
    ZY_TRACE("ZY_UNDO_delete_mark");
    UndoTrace trace("ZY_UNDO_delete_mark");
    trace.line("mark_id = %d, mark name = %s", mark, text_or_null(name));
    ZY_CHECK_INIT();
    return traced_call(trace, [&] {
        if (!UNDO_QV_ask_mark_exist(mark, name)) return kNoMark;
        return UNDO_QV_delete_mark(mark, name);
    });
}

ZY_API(cpe) int ZY_UNDO_delete_all_marks(void) {
    ZY_TRACE("ZY_UNDO_delete_all_marks");
    UndoTrace trace("ZY_UNDO_delete_all_marks");
    trace.line(" ");
    ZY_CHECK_INIT();
    return traced_call(trace, [] { return UNDO_QV_delete_all_marks(); });
}

ZY_API(cpe) int ZY_UNDO_delete_to_mark(ZY_UNDO_mark_t mark, const char* name) {
    ZY_TRACE("ZY_UNDO_delete_to_mark");
    UndoTrace trace("ZY_UNDO_delete_to_mark");
    trace.line("mark_id = %d, mark name = %s", mark, text_or_null(name));
    ZY_CHECK_INIT();
    return traced_call(trace, [&] { return UNDO_QV_delete_to_mark(mark, name); });
}

ZY_API(cpe) int ZY_UNDO_register_misc_cb(int reason, int flags, int visibility, ZY_UNDO_misc_cb_fn_t routine,
                                         void* user_data, int* id) {
    ZY_TRACE("ZY_UNDO_register_misc_cb");
    UndoTrace trace("ZY_UNDO_register_misc_cb");
    trace.line(" ");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<unsigned>(reason) <= 5u, 1);
    ZY_CHECK_ARG(static_cast<unsigned>(visibility) <= 2u, 3);
    ZY_CHECK_ARG(routine != nullptr, 4);
    ZY_CHECK_ARG(id != nullptr, 6);
    return traced_call(trace, [&] {
        int rc = UNDO_QV_register_misc_cb(reason, flags, visibility, routine, user_data, id);
        if (rc == 0) log_line("KZ Open registered misc undo '%s' callback id %d\n", *id, ZY_UNDO__misc_cb_reason_name(reason));
        return rc;
    });
}

ZY_API(cpe) int ZY_UNDO_unregister_misc_cb(int id) {
    ZY_TRACE("ZY_UNDO_unregister_misc_cb");
    UndoTrace trace("ZY_UNDO_unregister_misc_cb");
    trace.line(" ");
    ZY_CHECK_INIT();
    return traced_call(trace, [&] {
        int rc = UNDO_QV_unregister_misc_cb(id);
        if (rc == 0) log_line("KZ Open unregistered misc undo callback id %d\n", id);
        return rc;
    });
}

ZY_API(cpe) int ZY_UNDO_delete_all_misc_cbs(void) {
    ZY_TRACE("ZY_UNDO_delete_all_misc_cbs");
    UndoTrace trace("ZY_UNDO_delete_all_misc_cbs");
    trace.line(" ");
    ZY_CHECK_INIT();
    log_line("KZ Open delete all misc undo callbacks\n");
    return traced_call(trace, [] { return UNDO_QV_delete_all_misc_cbs(); });
}

ZY_API(cpe) int ZY_UNDO_disable_misc_cbs(void) {
    ZY_TRACE("ZY_UNDO_disable_misc_cbs");
    UndoTrace trace("ZY_UNDO_disable_misc_cbs");
    trace.line(" ");
    ZY_CHECK_INIT();
    log_line("KZ Open disable all misc undo callbacks\n");
    return traced_call(trace, [] {
        UNDO_QV_disable_misc_cbs();
        return 0;
    });
}

ZY_API(cpe) int ZY_UNDO_enable_misc_cbs(void) {
    ZY_TRACE("ZY_UNDO_enable_misc_cbs");
    UndoTrace trace("ZY_UNDO_enable_misc_cbs");
    trace.line(" ");
    ZY_CHECK_INIT();
    log_line("KZ Open enable all misc undo callbacks\n");
    return traced_call(trace, [] {
        UNDO_QV_enable_misc_cbs();
        return 0;
    });
}
