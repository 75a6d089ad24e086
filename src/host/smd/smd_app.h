// The older sheet-metal application's module start and exit: the process
// navigator's (SMDPIP_*) and the standards interpreter's.  Each may be
// failed by tests under its own name.
#pragma once

void SMDPIP_init_module();
void SMDPIP_exit_module();
// Whether the navigator module is started (for tests).
bool SMDPIP_is_started();
// Makes the standards interpreter of the session ready (one per session;
// smd_std.cpp) and gives its handle.
int SMDUTL_ask_smd_stds_interp();
