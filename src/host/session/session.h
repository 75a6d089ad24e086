// Session services of the host: the start-up and shut-down steps the
// interface calls, the common block, and the flags the host keeps about the
// interface.  Each step is recorded in order so that its sequence can be seen.
#pragma once
#include <string>
#include <vector>

struct HOST_session_s {
    int env = 0;
    bool access_granted = false;
    bool initialising = false;
    bool replaying = false;
    bool qvmanager_active = false;
    bool zy_initialized = false;  // the host side of the interface is set up
    int application = -1;
    int suppress_display = 0;
    std::vector<std::string> events;
};
HOST_session_s& HOST_session();

// Host common block of 32-bit words.
constexpr int ACOM_SIZE = 4096;
extern int acom[ACOM_SIZE];

int JAM_SESSION_is_initialising();
int JAM_is_ZY_initialized();
void JAM_set_ZY_initialized();
int JAM_allow_zy_access();
int JAM_is_replaying();
int SYS__init_qvzyapi_preacs(int argc, char** argv);
void SYS__init_qvzyapi_postacs();
void MT_discard_deferred_message_dialogs();
void ACOM_set_application(int application);
void DSS_init_external_zyapi();
void DSS_set_suppress_display(int mode);
void VWDISP_load_cust_defaults();
void MOM_TCL_set_ui_add_funcs(void* funcs);
// Closes the host session; may overwrite the status.
void fm1901(int* status);
void acstrm();
int dsp800();
// Closes the managed session (the PDM manager's, host/pdm/).
void PDM_end_session();
[[noreturn]] void SYS_exit_program(int code);
// Binds the facet body operations of the host.
void TRX_Facet_LVF_GetBodyOperations();
