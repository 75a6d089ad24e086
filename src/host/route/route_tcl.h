// The routing layer's Tcl translator (host/route_tcl/, the second folder
// that sees Tcl's headers): a master interpreter that never runs data and
// a safe child ("route") in which the scripts of application views run,
// under a command limit and a time limit, with the commands that programs
// add.  Process-wide; the reset deletes both interpreters.
#pragma once
#include <string>

struct Tcl_Interp;

// Commands and seconds a script may take.
constexpr int ROUTE_TCL_command_limit = 200000;
constexpr int ROUTE_TCL_time_limit_ms = 2000;

// The procedure form of a command (Tcl's string form).
using ROUTE_TCL_proc_t = int (*)(void* client_data, Tcl_Interp* interp, int argc, char** argv);

// Runs a script from data in the safe child: 1525178 when it fails (its
// message in the log), 1525179 when it ran past a limit.  `origin` names it
// in the messages.
void ROUTE_TCL_run_data_script(const std::string& script, const std::string& origin);
// Adds a command to the child: 1525009 for an empty name or no procedure,
// 1525180 when the child has a command of that name.
int ROUTE_TCL_create_command(const char* name, ROUTE_TCL_proc_t proc, void* client_data);
