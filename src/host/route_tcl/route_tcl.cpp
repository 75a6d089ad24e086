// The routing layer's Tcl translator: a master interpreter that only
// creates and limits its safe child, in which every script from data runs.
#include "host/route/route_tcl.h"

#include <tcl.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <string>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/tcl/tcl_setup.h"
#include "host/testing.h"

namespace {

struct RouteTclState {
    Tcl_Interp* master = nullptr;
    Tcl_Interp* child = nullptr;
};
RouteTclState& route_tcl_state() {
    static auto& s = *new RouteTclState;
    return s;
}

void route_tcl_reset() {
    RouteTclState& s = route_tcl_state();
    // Deleting the master deletes its child.
    if (s.master) Tcl_DeleteInterp(s.master);
    s = RouteTclState();
}
const HOST_reset_registration route_tcl_registration{{"routing Tcl translator", HOST_RESET_service, nullptr,
                                                      route_tcl_reset}};

// The child, made with its master on first use: a safe interpreter (no
// exec, open, source, socket, file, load, cd, exit ...).
Tcl_Interp* route_tcl_child() {
    RouteTclState& s = route_tcl_state();
    if (s.child) return s.child;
    TCL_start_library();
    Tcl_Interp* master = Tcl_CreateInterp();
    Tcl_Interp* child = master ? Tcl_CreateSlave(master, "route", 1) : nullptr;
    if (!child) {
        if (master) Tcl_DeleteInterp(master);
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script, "the routing Tcl interpreter cannot be made");
    }
    Tcl_LimitTypeSet(child, TCL_LIMIT_COMMANDS);
    Tcl_LimitTypeSet(child, TCL_LIMIT_TIME);
    // Until a script runs, the child may run nothing.
    Tcl_LimitSetCommands(child, 0);
    s.master = master;
    s.child = child;
    return child;
}

// The number of commands the child has run so far (asked in the master,
// which runs only this fixed script).
int route_tcl_commands_run(Tcl_Interp* child) {
    Tcl_Interp* master = route_tcl_state().master;
    if (Tcl_Eval(master, "interp eval route {info cmdcount}") != TCL_OK) return 0;
    (void)child;
    int n = 0;
    Tcl_GetIntFromObj(nullptr, Tcl_GetObjResult(master), &n);
    return n;
}

}  // namespace

void ROUTE_TCL_run_data_script(const std::string& script, const std::string& origin) {
    Tcl_Interp* child = route_tcl_child();
    // The limits of this run: from the commands run so far, from now.
    Tcl_LimitSetCommands(child, INT_MAX);
    int base = route_tcl_commands_run(child);
    Tcl_LimitSetCommands(child, base + ROUTE_TCL_command_limit);
    Tcl_Time deadline;
    Tcl_GetTime(&deadline);
    deadline.sec += ROUTE_TCL_time_limit_ms / 1000;
    deadline.usec += (ROUTE_TCL_time_limit_ms % 1000) * 1000;
    if (deadline.usec >= 1000000) {
        deadline.sec += 1;
        deadline.usec -= 1000000;
    }
    Tcl_LimitSetTime(child, &deadline);
    int rc = Tcl_EvalEx(child, script.c_str(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL);
    bool limited = Tcl_LimitExceeded(child);
    std::string message = Tcl_GetStringResult(child);
    Tcl_ResetResult(child);
    // Nothing runs in the child between scripts (a command's own callback
    // into the child runs within a script's limits).
    Tcl_LimitSetCommands(child, 0);
    if (limited)
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script_limit, "the script of %s ran past its limits: %s",
                    origin.c_str(), message.c_str());
    if (rc != TCL_OK && rc != TCL_RETURN)
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script, "the script of %s failed: %s", origin.c_str(),
                    message.c_str());
}

int ROUTE_TCL_create_command(const char* name, ROUTE_TCL_proc_t proc, void* client_data) {
    if (!name || !*name || !proc)
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_bad_value, "a command needs a name and a procedure");
    Tcl_Interp* child = route_tcl_child();
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(child, name, &info))
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_command_taken, "the Tcl command %s exists", name);
    // The program's procedure has Tcl's string form (argv as char **).
    Tcl_CreateCommand(child, name, reinterpret_cast<Tcl_CmdProc*>(proc), client_data, nullptr);
    return 0;
}

bool HOST_TEST_route_tcl_master_has_var(const char* name) {
    Tcl_Interp* master = route_tcl_state().master;
    return master && name && Tcl_GetVar(master, name, TCL_GLOBAL_ONLY) != nullptr;
}

bool HOST_TEST_route_tcl_is_child(const void* interp) {
    const RouteTclState& s = route_tcl_state();
    return interp && interp == s.child && Tcl_IsSafe(s.child);
}
