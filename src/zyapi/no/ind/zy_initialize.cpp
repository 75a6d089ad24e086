// Life cycle of the interface: when it counts as usable, its nested opening
// and closing for the interactive session, external programs and journal
// replay, and the external-program set-up.
#include <cstring>
#include <memory>
#include <string>

#include "host/mach/mach.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/session/session.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_session.h"
#include "zy_text_internal.h"

extern "C" void ZY_CAM__allow_param_mapping();

namespace {
// Process-wide session state, for the host's single application thread.
bool& initialised = zy::session_open;
int nesting = 0;
bool initialised_once = false;
bool session_kept = false;
int external_setup_run = 0;
std::unique_ptr<TRX::System::EnvironmentVariable> qvopen_reader;

void session_left(std::vector<std::string>* out) {
    if (!initialised) return;
    if (nesting > 0)
        out->push_back("interface open (" + std::to_string(nesting) + " terminate calls short)");
    else
        out->push_back("interface open (kept up)");
}
void reset_session() {
    initialised = false;
    nesting = 0;
    initialised_once = false;
    session_kept = false;
    external_setup_run = 0;
    qvopen_reader.reset();
}
const HOST_reset_registration zy_initialize_registration{{"interface session", HOST_RESET_interface, session_left, reset_session}};

constexpr const char* kExternalSuffix = " - External Zyapi";
constexpr size_t kProgramNameKept = 103;

void init_internal_session() {
    if (ZY_is_initialized()) return;
    initialised = true;
    ZY__init_modules();
}

void init_external_program() {
    if (external_setup_run) return;
    external_setup_run = 1;
    std::string name = MACH_ask_program_name();
    if (name.size() > kProgramNameKept) name.resize(kProgramNameKept);
    name += kExternalSuffix;
    MACH_set_program_name(name.c_str());
    acom[1088] = 1;
    ACOM_set_application(0);
    DSS_init_external_zyapi();
    VWDISP_load_cust_defaults();
    MOM_TCL_set_ui_add_funcs(nullptr);
    // The current manufacturing session may map parameters.
    ZY_CAM__allow_param_mapping();
    // The previous level ends with the CAE part-session callbacks.
    if (zy::at_level(zy::Level::Previous)) ZY_SF__init_zy_ext_sfem_module();
}

// The external and journal start-ups; `check_initialising` is off for replay.
int start_external(bool check_initialising) {
    if (ZY_is_initialized()) return 0;
    bool host_starting = check_initialising && JAM_SESSION_is_initialising();
    if (!host_starting && !JAM_is_ZY_initialized()) {
        int status = SYS__init_qvzyapi_preacs(0, nullptr);
        if (status != 0) return status;
    }
    initialised = true;
    RTENV_set_env(RTENV_external);
    acom[1271] = 2;
    if (!host_starting && !JAM_is_ZY_initialized()) SYS__init_qvzyapi_postacs();
    JAM_set_ZY_initialized();
    ZY__init_modules();
    init_external_program();
    MT_discard_deferred_message_dialogs();
    return 0;
}

bool qvopen_session_requested() {
    if (!zy::at_level(zy::Level::Previous)) {
        if (!qvopen_reader) qvopen_reader.reset(new TRX::System::EnvironmentVariable("VRAX_QVOPEN_SESSION"));
        return qvopen_reader->IsSet() && qvopen_reader->Value() == "true";
    }
    // The previous level reads the variable at every first initialisation.
    const char* v = ENV_translate_variable("VRAX_QVOPEN_SESSION");
    return v && std::strcmp(v, "true") == 0;
}
}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_is_initialized(void) {
    ::zy::TraceScope zy_claim_("ZY_is_initialized", false);
    if (initialised) return 1;
    int env = RTENV_ask_env();
    if (env == RTENV_batch || env == RTENV_journal || env == RTENV_service) return 1;
    // The host's grant of access counts from the previous level on.
    if (zy::at_level(zy::Level::Earliest)) return 0;
    return JAM_allow_zy_access() ? 1 : 0;
}

ZY_API(cpe) int SYS_init_extzyapi(void) {
    ::zy::TraceScope zy_claim_("SYS_init_extzyapi", false); return start_external(true); }

ZY_API(cp) int SYS_init_zyapi_run_journal(void) {
    ::zy::TraceScope zy_claim_("SYS_init_zyapi_run_journal", false); return start_external(false); }

ZY_API(cpe) ZY_NO_WRAPPER int ZY_initialize(void) {
    zy::ThreadClaim claim;  // one thread at a time (zy_frame.h)
    if (initialised) {
        ++nesting;
        return 0;
    }
    int status;
    if (RTENV_ask_env() == RTENV_interactive) {
        init_internal_session();
        status = 0;
    } else if (initialised_once) {
        status = ZY_ERR_REINITIALIZE;
    } else {
        ++nesting;  // one higher while the external start-up runs
        status = SYS_init_extzyapi();
        --nesting;
    }
    if (initialised) {
        ++nesting;
        initialised_once = true;
        if (qvopen_session_requested()) ZY__set_custom_app_open();
    }
    ZY_TEXT_set_text_mode(0);
    return status;
}

ZY_API(c) ZY_NO_WRAPPER int ZY_initialize_dm(void) {
    ZY_CLAIM("ZY_initialize_dm");
    int status = ZY_initialize();
    if (status == 0) TRX_Facet_LVF_GetBodyOperations();
    return status;
}

ZY_API(cpe) ZY_NO_WRAPPER void ZY__set_custom_app_open(void) {
    ::zy::TraceScope zy_claim_("ZY__set_custom_app_open", false); session_kept = true; }

ZY_API(cp) ZY_NO_WRAPPER void ZY_sys_exit(void) { SYS_exit_program(0); }

ZY_API(cpe) ZY_NO_WRAPPER int ZY_terminate(void) { return ZY__terminate_below(0); }

// `exports_below`: the exports of the caller's own on the stack (an export
// that ends the session as its last step).  A terminate that would close
// the session while any other export runs (from a callback: a rule check, a
// routing command) is refused with 1105001 and closes nothing: the export
// below would go on in a closed session and its work be lost.
int ZY__terminate_below(int exports_below) {
    zy::ThreadClaim claim;  // one thread at a time (zy_frame.h)
    if (JAM_SESSION_is_initialising()) return 0;
    if (!initialised) return 0;
    if (nesting <= 1 && zy::exports_running() > 1 + exports_below) return ZY_ERR_NOT_CALLABLE;
    if (--nesting > 0) return 0;
    if (nesting < 0) {
        ERROR_note("zy_initialize", __LINE__, "ZY_terminate: ZY_terminate called too many times ");
        nesting = 0;
    }
    nesting = 0;
    if (session_kept) return 0;
    bool previous = zy::at_level(zy::Level::Previous);
    if (!previous && RTENV_ask_env() == RTENV_external && JAM_is_replaying()) return 0;
    DSS_set_suppress_display(2);
    int status = 0;
    if (RTENV_ask_env() == RTENV_external) {
        if (RTENV_ask_qvmanager_active()) PDM_end_session();
        fm1901(&status);
        if (previous) acstrm();
    }
    if (previous) acom[1090] = dsp800();  // the display state, kept in the common block
    initialised = false;
    ZY_UTIL__report_retiring_calls();
    return status;
}
