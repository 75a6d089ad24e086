// The host's error traceback: when on, and the host's checking level is at
// least 1, each raised error's code, place and message are written to the
// host log as it is raised.  Process-wide,
// off at load and after a host reset.
#pragma once

void ERROR_set_traceback(bool on);
bool ERROR_ask_traceback();
