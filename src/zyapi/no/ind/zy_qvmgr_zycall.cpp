// Managed mode: opening and closing the PDM session of an external program,
// and the conversions between the forms of a managed part name.  Each export
// hands its arguments to one operation of the PDM manager (host/pdm/).
#include <cstring>

#include "host/callback/callback.h"
#include "host/pdm/pdm.h"
#include "host/proc/proc.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "zy_qvmgr.h"
#include "zy_qvmgr_frame.h"
#include "zy_session.h"

namespace {
// True for a program inside the interactive session: the host's run-time
// environment is not the external one (what zy3192 reports).
bool internal_program() { return RTENV_ask_env() != RTENV_external; }
}  // namespace

// No handler of the frame's kind: a failure of the host is caught at the
// edge and its code returned.
ZY_API(cpe) ZY_NO_HANDLER int ZY_QVMGR_initialize(int argc, char* argv[]) {
    ZY_TRACE("ZY_QVMGR_initialize");
    try {
        (void)ENV_set_variable("VRAX_REPLACE_INIT_APPLICATION", "");
        (void)ENV_set_variable("APISERVER_PID", "");
        int status = ZY_initialize();
        if (status != 0) return status;
        if (internal_program()) return 0;  // the session's own PDM connection serves
        ARG_init_module(argc, argv);
        QVMGR__set_required();
        QVMGR__set_interactive_status(false);
        int r = QVMGR_initialise();
        if (r == REPLACE_session_up) return 0;
        QVMGR_quit_session();
        return r;  // the interface stays initialised
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_QVMGR_terminate(void) {
    ZY_TRACE("ZY_QVMGR_terminate");
    try {
        if (!internal_program()) {
            CALLBACK_call_list(CALLBACK_ask_reason("VRAX: terminate"), nullptr);
            (void)QVMGR_terminate();
        }
        return ZY__terminate_below(1);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) int ZY_QVMGR_encode_part_filename(const char* number, const char* revision, const char* type,
                                              const char* file, char* encoded) {
    ZY_TRACE("ZY_QVMGR_encode_part_filename");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_encode_part_filename(number, revision, type, file, encoded); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_decode_part_filename(const char* name, char* number, char* revision, char* type,
                                              char* file) {
    ZY_TRACE("ZY_QVMGR_decode_part_filename");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        // The command-line conversion only checks that the name is acceptable.
        char* converted = nullptr;
        int t = QVMGR_decode_cli_part_file(name, &converted);
        SM_free(converted);
        if (t != 0) return t;
        return QVMGR_decode_part_filename(name, number, revision, type, file);
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_decode_part_file_name(const char* name, char* number, char* revision, char* type,
                                             char* file) {
    ZY_TRACE("ZY_QVMGR_decode_part_file_name");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        char* converted = nullptr;
        int t = QVMGR_decode_cli_part_file(name, &converted);
        if (t == 0) t = QVMGR_decode_part_filename(converted, number, revision, type, file);
        SM_free(converted);
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_convert_name_from_cli(const char* name, char** encoded) {
    ZY_TRACE("ZY_QVMGR_convert_name_from_cli");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_decode_cli_part_file(name, encoded); }
    ZY_QVMGR_CATCH;
}

ZY_API(cpe) int ZY_QVMGR_convert_name_to_cli(const char* encoded, char* cli) {
    ZY_TRACE("ZY_QVMGR_convert_name_to_cli");
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY {
        char* tmp = nullptr;
        int t = QVMGR_convert_name_to_cli(encoded, &tmp);
        if (tmp) {
            // The buffer holds ZY_QVMGR_CLI_NAME_SIZE bytes: nothing longer is copied.
            size_t n = std::strlen(tmp);
            if (!cli)
                t = t != 0 ? t : ZY_QVMGR_ERR_NULL_ARGUMENT;
            else if (n >= ZY_QVMGR_CLI_NAME_SIZE)
                t = t != 0 ? t : ZY_QVMGR_ERR_NAME_TOO_LONG;
            else
                std::memcpy(cli, tmp, n + 1);
            SM_free(tmp);
        }
        return t;
    }
    ZY_QVMGR_CATCH;
}

ZY_API(cp) int ZY_QVMGR_convert_file_name_to_cli(const char* encoded, char** cli) {
    ZY_TRACE("ZY_QVMGR_convert_file_name_to_cli");
    if (cli) *cli = nullptr;
    ZY_QVMGR_CHECK_MODE();
    ZY_TRY { return QVMGR_convert_name_to_cli(encoded, cli); }
    ZY_QVMGR_CATCH;
}
