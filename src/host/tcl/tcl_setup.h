// The host's Tcl: the one set-up of the library for the process, and the
// small services over an interpreter that the sheet-metal standards use
// (create, evaluate a file, call a procedure with a list of words, read
// its result as a list of objects).  Only this folder (with the
// post-processor's manager and the routing translator, which keep their
// own interpreters) includes Tcl's headers; no Tcl type leaves it.
#pragma once
#include <string>
#include <vector>

// Starts Tcl for the process once (keeping the program's character type);
// every interpreter of the host is made after it.
void TCL_start_library();
// A routine that tells whether the interpreters of a service are all idle
// at the end of the process: Tcl is finalised at exit only when all are.
void TCL_at_finalise(bool (*idle)());

struct TCL_interp_s;
TCL_interp_s* TCL_create_interp();
void TCL_delete_interp(TCL_interp_s* interp);
// Evaluates the file at `path` as a script (the path a Tcl object: no
// character of it is read as script).  0, or 1 with Tcl's message.
int TCL_eval_file(TCL_interp_s* interp, const std::string& path, std::string* message);
// Whether a procedure of that name is defined (by a script evaluated).
bool TCL_is_procedure(TCL_interp_s* interp, const std::string& name);
// Calls the command words[0] with the other words as its arguments, each
// one Tcl object (never evaluated as script).  0 and the elements of its
// result as a list, or 1 with Tcl's message.
int TCL_call(TCL_interp_s* interp, const std::vector<std::string>& words, std::vector<std::string>* result,
             std::string* message);
