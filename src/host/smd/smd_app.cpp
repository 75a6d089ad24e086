// The older sheet-metal application's module start and exit (smd_app.h).
#include "host/smd/smd_app.h"

#include "host/error/error.h"
#include "host/reset.h"

namespace {
bool smd_app_pip_started = false;
const HOST_reset_registration smd_app_registration{{"smd app", HOST_RESET_service, nullptr, [] { smd_app_pip_started = false; }}};
}  // namespace

void SMDPIP_init_module() {
    HOST__check_fault("SMDPIP_init_module");
    smd_app_pip_started = true;
}

void SMDPIP_exit_module() {
    HOST__check_fault("SMDPIP_exit_module");
    smd_app_pip_started = false;
}

bool SMDPIP_is_started() { return smd_app_pip_started; }

int SMDUTL_ask_smd_stds_interp() {
    HOST__check_fault("SMDUTL_ask_smd_stds_interp");
    return 1;
}
