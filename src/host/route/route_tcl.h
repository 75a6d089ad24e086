// The routing layer's Tcl translator (host/route_tcl/, the second folder
// that sees Tcl's headers): a master interpreter that never runs data, and
// for every script of an application view a new safe child, deleted when
// the script ends, with the commands that programs add: no script sees
// what an earlier one left, renamed or redefined.  A script runs under a
// command limit, a time limit and a memory watch (before every command),
// and the commands whose words ask for a large value (string repeat,
// lrepeat, format, binary format) refuse one past 64 MB.  A program's
// command is called through a trampoline that turns a C++ exception into
// a Tcl error.  Process-wide; the reset deletes every interpreter.
#pragma once
#include <string>

struct Tcl_Interp;

// Commands and seconds a script may take.
constexpr int ROUTE_TCL_command_limit = 200000;
constexpr int ROUTE_TCL_time_limit_ms = 2000;

// The procedure form of a command (Tcl's string form).
using ROUTE_TCL_proc_t = int (*)(void* client_data, Tcl_Interp* interp, int argc, char** argv);

// Runs a script from data in a new safe child: 1525178 when it fails (its
// message in the log), 1525179 when it ran past a limit (commands, time,
// memory).  `origin` names it in the messages.  A script run from a
// program's command of another (a nested load) has its own child and
// limits.
void ROUTE_TCL_run_data_script(const std::string& script, const std::string& origin);
// Adds a command to every script's child: 1525009 for an empty name or no
// procedure, 1525180 when a child starts with a command of that name or a
// program added one.
int ROUTE_TCL_create_command(const char* name, ROUTE_TCL_proc_t proc, void* client_data);
