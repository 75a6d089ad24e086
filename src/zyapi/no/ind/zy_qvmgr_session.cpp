// Managed mode: the PDM session's settings (role, automatic locking, file
// export, dialogs), requests the store answers, and the statistics of the
// store's operations.
#include <cstring>

#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/rtenv/rtenv.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"

ZY_API(cpe) int ZY_QVMGR_set_user_role(const char* role) {
    ZY_TRACE("ZY_QVMGR_set_user_role");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_set_user_role(role); }
    ZY_QVMGR_CATCH;
}

// The role reaches the caller as a string of its own (ZY_free).
ZY_API(cpe) int ZY_QVMGR_ask_user_role(char** role) {
    ZY_TRACE("ZY_QVMGR_ask_user_role");
    zy::qvmgr::clear(role);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_ask_user_role(role); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_autolock_status(uint8_t on) {
    ZY_TRACE("ZY_QVMGR_set_autolock_status");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_set_autolock_status(on != 0);
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_autolock_status(uint8_t* on) {
    ZY_TRACE("ZY_QVMGR_ask_autolock_status");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!on) return QVMGR_ERR_null_argument;
        *on = QVMGR_ask_autolock_status() ? 1 : 0;
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_set_file_export_status(uint8_t on) {
    ZY_TRACE("ZY_QVMGR_set_file_export_status");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        QVMGR_set_export_file_status(on != 0);
        return 0;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_ask_file_export_status(uint8_t* on) {
    ZY_TRACE("ZY_QVMGR_ask_file_export_status");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!on) return QVMGR_ERR_null_argument;
        *on = QVMGR_ask_export_file_status() ? 1 : 0;
        return 0;
    }
    ZY_QVMGR_CATCH;
}

// No initialisation or managed-mode check; the manager's answer is not used.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_QVMGR_set_dialog_display(uint8_t on) {
    ZY_TRACE("ZY_QVMGR_set_dialog_display");
    try {
        (void)QVMGR_set_dialog_display(on != 0);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
    return 0;
}

ZY_API(cpe) int ZY_QVMGR_invoke_pdm_server(int code, const char* text, int* reply_code, char** reply_text) {
    ZY_TRACE("ZY_QVMGR_invoke_pdm_server");
    zy::qvmgr::clear(reply_code);
    zy::qvmgr::clear(reply_text);
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        if (!reply_code || !reply_text) return QVMGR_ERR_null_argument;
        int answer = 0;
        char* answer_text = nullptr;
        QVMGR_invoke_pdm_server(code, text, &answer, &answer_text);
        *reply_code = answer;
        *reply_text = answer_text;
        return 0;
    }
    ZY_QVMGR_CATCH;
}

// The statistics: no trace hooks, no initialisation check; each does
// nothing outside managed mode.  A failure of the host is caught at the
// edge (no code to return it with) and noted in the log.
namespace {
template <class F>
void zy_qvmgr_statistics_call(const char* name, F f) {
    try {
        if (RTENV_ask_qvmanager_active()) f();
    } catch (const std::exception& e) {
        (void)zy::handle_exception(e, zy::source_name(name), __LINE__, 3);
    }
}
}  // namespace

ZY_API(c) ZY_NO_FRAME void ZY_start_arinteg_statistics(void) {
    ZY_CLAIM("ZY_start_arinteg_statistics");
    zy_qvmgr_statistics_call(__FILE__, [] { QVMGR_init_prfmon(); });
}

ZY_API(c) ZY_NO_FRAME void ZY_end_arinteg_statistics(void) {
    ZY_CLAIM("ZY_end_arinteg_statistics");
    zy_qvmgr_statistics_call(__FILE__, [] {
        QVMGR_report_timing();
        QVMGR_terminate_timing();
    });
}

ZY_API(c) ZY_NO_FRAME void ZY_report_arinteg_statistics(void) {
    ZY_CLAIM("ZY_report_arinteg_statistics");
    zy_qvmgr_statistics_call(__FILE__, [] { QVMGR_report_timing(); });
}

ZY_API(c) ZY_NO_FRAME void ZY_ask_session_arinteg_statistics(ZY_arinteg_statistics_s* stats) {
    ZY_CLAIM("ZY_ask_session_arinteg_statistics");
    if (!stats) return;
    std::memset(stats, 0, sizeof *stats);
    zy_qvmgr_statistics_call(__FILE__, [stats] {
        QVMGR_prfmon_statistics_s host{};
        QVMGR_ask_prfmon_statistics(&host);
        stats->calls = host.calls;
        stats->queries = host.queries;
        stats->updates = host.updates;
        stats->failures = host.failures;
        stats->call_seconds = host.call_seconds;
        stats->query_seconds = host.query_seconds;
        stats->update_seconds = host.update_seconds;
        stats->longest_seconds = host.longest_seconds;
        stats->mean_seconds = host.mean_seconds;
        stats->elapsed_seconds = host.elapsed_seconds;
        stats->last_seconds = host.last_seconds;
    });
}
