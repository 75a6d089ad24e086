#include "host/session/session.h"

#include <malloc.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "host/error/error.h"
#include "host/kernel/child.h"
#include "host/reset.h"
#include "host/testing.h"

int acom[ACOM_SIZE];

HOST_session_s& HOST_session() {
    static auto& s = *new HOST_session_s;
    return s;
}

static void event(const char* name) { HOST_session().events.push_back(name); }

int JAM_SESSION_is_initialising() { return HOST_session().initialising ? 1 : 0; }
int JAM_is_ZY_initialized() { return HOST_session().zy_initialized ? 1 : 0; }
void JAM_set_ZY_initialized() {
    HOST_session().zy_initialized = true;
    event("JAM_set_ZY_initialized");
}
int JAM_allow_zy_access() { return HOST_session().access_granted ? 1 : 0; }
int JAM_is_replaying() { return HOST_session().replaying ? 1 : 0; }

// The host keeps the memory it frees for its next requests, as its own
// allocator does: glibc would hand a large block back to the system at
// every free and take fresh pages at the next request, a page fault per
// page touched (a sheet's display list of 20,000 curves spent four fifths
// of its time on them).  Blocks under 64 MB come from the heap, and up to
// 256 MB freed at its top stay there.
static void session_keep_freed_memory() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)done;
}

int SYS__init_qvzyapi_preacs(int, char**) {
    event("preacs");
    session_keep_freed_memory();
    try {
        HOST__check_fault("SYS__init_qvzyapi_preacs");
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();  // the pre-start step reports by its result
    }
    return 0;
}
void SYS__init_qvzyapi_postacs() { event("postacs"); }
void MT_discard_deferred_message_dialogs() { event("MT_discard_deferred_message_dialogs"); }
void ACOM_set_application(int application) {
    HOST_session().application = application;
    event("ACOM_set_application");
}
void DSS_init_external_zyapi() { event("DSS_init_external_zyapi"); }
void DSS_set_suppress_display(int mode) {
    HOST_session().suppress_display = mode;
    event("DSS_set_suppress_display");
}
void VWDISP_load_cust_defaults() { event("VWDISP_load_cust_defaults"); }
void MOM_TCL_set_ui_add_funcs(void*) { event("MOM_TCL_set_ui_add_funcs"); }
void fm1901(int* status) {
    event("fm1901");
    HOST_session().zy_initialized = false;
    // The session's worker server ends with it: the program keeps no child
    // of the host after its session (a later job starts a server again).
    KN::stop_worker_server();
    try {
        HOST__check_fault("fm1901");
    } catch (const TRX::Error::Exception& e) {
        if (status) *status = e.askCode();
    }
}
void acstrm() { event("acstrm"); }
int dsp800() {
    event("dsp800");
    return HOST_session().suppress_display;
}
void SYS_exit_program(int code) {
    std::fflush(nullptr);
    std::exit(code);
}
void TRX_Facet_LVF_GetBodyOperations() { event("GetBodyOperations"); }

void HOST_TEST_set_env(int env) { HOST_session().env = env; }
void HOST_TEST_set_access_granted(int on) { HOST_session().access_granted = on != 0; }
void HOST_TEST_set_session_initialising(int on) { HOST_session().initialising = on != 0; }
void HOST_TEST_set_replaying(int on) { HOST_session().replaying = on != 0; }
void HOST_TEST_set_qvmanager_active(int on) { HOST_session().qvmanager_active = on != 0; }
std::vector<std::string> HOST_TEST_session_events() { return HOST_session().events; }
int HOST_TEST_acom_word(int index) { return index >= 0 && index < ACOM_SIZE ? acom[index] : 0; }
namespace {
void reset_session() {
    HOST_session() = HOST_session_s();
    std::memset(acom, 0, sizeof acom);
}
const HOST_reset_registration session_registration{{"session", HOST_RESET_service, nullptr, reset_session}};
}  // namespace
