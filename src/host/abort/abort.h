// The user's abort request and the lock level that holds it off.  A request
// made while the level is above 0 stays pending and shows once the level is
// back at 0; the level never goes below 0.
#pragma once

// True when the user asked to abort and nothing holds the request off.
bool ABORT_ask_flag_status();
void ABORT_clear_abort();
void ABORT_increment_lock_level();
void ABORT_decrement_lock_level();
int ABORT_ask_lock_level();
// The interactive user asks to abort.
void ABORT_request();
