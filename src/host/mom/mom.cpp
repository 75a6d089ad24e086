// The machine-output manager over Tcl (mom.h).
#include "host/mom/mom.h"

#include <dlfcn.h>
#include <tcl.h>

#include "host/tcl/tcl_setup.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/reset.h"
#include "host/sim/sim.h"

namespace {

std::unordered_set<const void*>& mom_live() {
    static auto* s = new std::unordered_set<const void*>;  // outlives the managers ended at exit
    return *s;
}
TRX::MOM_TCL* input_mom = nullptr;

// Ends every manager but one whose interpreter is evaluating: that one is
// on the stack (a post run whose user routine ends the program, or resets
// the host), and its owner ends it.  False when one was left.
bool end_all_idle() {
    input_mom = nullptr;
    bool idle = true;
    for (const void* a : std::vector<const void*>(mom_live().begin(), mom_live().end())) {
        auto* m = static_cast<TRX::MOM*>(const_cast<void*>(a));
        Tcl_Interp* interp = m->ask_interp();
        if (interp && Tcl_InterpActive(interp)) {
            idle = false;
            continue;
        }
        delete m;
    }
    return idle;
}
void end_all() { end_all_idle(); }

// Tcl is set up once per process (host/tcl) and finalised at its end,
// after every manager has ended; a program that exits from inside a post's
// evaluation leaves that interpreter, and Tcl, to the end of the process.
void start_tcl() {
    static const bool registered = [] {
        TCL_at_finalise(end_all_idle);
        return true;
    }();
    (void)registered;
    TCL_start_library();
}

const HOST_reset_registration mom_registration{{"post managers", HOST_RESET_service, nullptr, end_all}};

constexpr int kGlobal = TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG;

// A Tcl object held for the length of a call.
class Obj {
public:
    explicit Obj(Tcl_Obj* o) : o_(o) { Tcl_IncrRefCount(o_); }
    ~Obj() { Tcl_DecrRefCount(o_); }
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;
    Tcl_Obj* get() const { return o_; }

private:
    Tcl_Obj* o_;
};

Tcl_Obj* text(const char* s) { return Tcl_NewStringObj(s ? s : "", -1); }

[[noreturn]] void raise_tcl(Tcl_Interp* interp, const char* what) {
    ERROR_internal("mom", __LINE__, "%s: %s", what, Tcl_GetStringResult(interp));
}

// Variables the manager sets by name are plain global variables: a name
// holding "(" would be read as an array element (env(X) is the process's
// environment) and one holding "::" as a namespace path.
// The array `env` is the process's environment: no setter writes it.
void check_plain_name(const char* name) {
    if (name && (std::strchr(name, '(') || std::strstr(name, "::") || std::strcmp(name, "env") == 0))
        ERROR_raise("mom", __LINE__, CAM_ERR_bad_argument, "%s is not a plain variable name", name);
}

// A double as the shortest text that reads back as the same double (with
// ".0" on a whole number, as Tcl writes one).  The manager writes the text
// itself: Tcl would write it with the script's `tcl_precision`, which may
// cut it short.
Tcl_Obj* double_obj(double v) {
    char buf[40];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf - 2, v);
    char* end = r.ptr;
    if (std::isfinite(v) && std::find_if(buf, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return Tcl_NewStringObj(buf, static_cast<int>(end - buf));
}

// The post's `exit ?status?`: ends the evaluation it was called from, with
// every evaluation below it, not the process (a script's catch does not
// stop it).  The manager keeps the status (MOM_TCL::exit_status).
int exit_command(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    int status = 0;
    if (objc > 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "?returnCode?");
        return TCL_ERROR;
    }
    if (objc == 2 && Tcl_GetIntFromObj(interp, objv[1], &status) != TCL_OK) return TCL_ERROR;
    auto* manager = static_cast<TRX::MOM_TCL*>(data);
    manager->exit_status = status;
    const std::string message = MOM_exit_text(status);
    Tcl_SetObjResult(interp, text(message.c_str()));
    // The cancellation takes its own message object (and releases it).  An
    // exit in a child interpreter the script made ends the manager's own
    // evaluation too.
    Tcl_CancelEval(interp, text(message.c_str()), nullptr, TCL_CANCEL_UNWIND);
    if (manager->ask_interp() != interp)
        Tcl_CancelEval(manager->ask_interp(), text(message.c_str()), nullptr, TCL_CANCEL_UNWIND);
    return TCL_ERROR;
}

// The manager's `exit` in `interp`, and its `interp` command, which gives
// each child interpreter the script makes the same two (a safe child's
// hidden `exit` included, which `interp invokehidden` would reach): no
// interpreter a post script makes can end the process.
void guard_interp(Tcl_Interp* interp, TRX::MOM_TCL* manager);

struct InterpCommand {
    Tcl_ObjCmdProc* proc;
    ClientData data;
    TRX::MOM_TCL* manager;
};

int interp_command(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* c = static_cast<InterpCommand*>(data);
    int rc = c->proc(c->data, interp, objc, objv);
    if (rc != TCL_OK || objc < 2 || std::strcmp(Tcl_GetString(objv[1]), "create") != 0) return rc;
    Tcl_Interp* child = Tcl_GetChild(interp, Tcl_GetStringResult(interp));
    if (child) guard_interp(child, c->manager);
    return rc;
}

void guard_interp(Tcl_Interp* interp, TRX::MOM_TCL* manager) {
    if (Tcl_ExposeCommand(interp, "exit", "exit") != TCL_OK) Tcl_ResetResult(interp);  // not hidden here
    Tcl_CreateObjCommand(interp, "exit", exit_command, manager, nullptr);
    Tcl_CmdInfo info;
    if (!Tcl_GetCommandInfo(interp, "interp", &info) || !info.objProc) return;
    if (info.objProc == interp_command) return;
    auto* c = new InterpCommand{info.objProc, info.objClientData, manager};
    Tcl_CreateObjCommand(interp, "interp", interp_command, c,
                         [](ClientData d) { delete static_cast<InterpCommand*>(d); });
}

void set(Tcl_Interp* interp, Tcl_Obj* name, Tcl_Obj* element, Tcl_Obj* value) {
    Obj n(name), v(value);
    if (element) {
        Obj e(element);
        if (!Tcl_ObjSetVar2(interp, n.get(), e.get(), v.get(), kGlobal)) raise_tcl(interp, "Cannot set element");
    } else if (!Tcl_ObjSetVar2(interp, n.get(), nullptr, v.get(), kGlobal)) {
        raise_tcl(interp, "Cannot set variable");
    }
}

// Sets a whole array: the variable is unset, then elements "0".."n-1".
template <class F>
void set_array(Tcl_Interp* interp, const char* name, int count, F value_of) {
    Obj n(text(name));
    Tcl_UnsetVar2(interp, name, nullptr, TCL_GLOBAL_ONLY);
    for (int i = 0; i < count; ++i) {
        Obj e(Tcl_NewIntObj(i)), v(value_of(i));
        if (!Tcl_ObjSetVar2(interp, n.get(), e.get(), v.get(), kGlobal)) raise_tcl(interp, "Cannot set array element");
    }
}

const char* get(Tcl_Interp* interp, const char* name, const char* element) {
    Obj n(text(name));
    Tcl_Obj* value;
    if (element) {
        Obj e(text(element));
        value = Tcl_ObjGetVar2(interp, n.get(), e.get(), TCL_GLOBAL_ONLY);
    } else {
        value = Tcl_ObjGetVar2(interp, n.get(), nullptr, TCL_GLOBAL_ONLY);
    }
    return value ? Tcl_GetString(value) : nullptr;
}

// The command a translator extension adds: the routine with the words.
struct Extension {
    TRX::MOM_TCL* mom;
    MOM_command_t routine;
};
int call_extension(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* x = static_cast<Extension*>(data);
    std::vector<const char*> words;
    for (int i = 0; i < objc; ++i) words.push_back(Tcl_GetString(objv[i]));
    int rc = x->routine(x->mom, objc, words.data());
    if (rc == 0) return TCL_OK;
    Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s failed with code %d", words[0], rc));
    return TCL_ERROR;
}
void free_extension(ClientData data) { delete static_cast<Extension*>(data); }

}  // namespace

namespace TRX {

OM::ClassId MOM::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("MOM", OM::Object::ThisClassId());
    return id;
}
OM::ClassId MOM_TCL::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("MOM_TCL", MOM::ThisClassId());
    return id;
}

OM::ClassId MOM_SIM::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("MOM_SIM", MOM_TCL::ThisClassId());
    return id;
}

MOM_SIM::MOM_SIM(tag_t machine) {
    if (machine) engine_ = SIM_engine_create(machine);
}
MOM_SIM::~MOM_SIM() { SIM_engine_destroy(engine_); }

MOM::MOM() { mom_live().insert(this); }
MOM::~MOM() { mom_live().erase(this); }

namespace {
[[noreturn]] void unsupported() { ERROR_internal("mom", __LINE__, "The manager keeps no variables"); }
}  // namespace

void MOM::set_int_variable(const char*, int) { unsupported(); }
void MOM::set_double_variable(const char*, double) { unsupported(); }
void MOM::set_string_variable(const char*, const char*) { unsupported(); }
void MOM::set_int_array(const char*, int, const int*) { unsupported(); }
void MOM::set_double_array(const char*, int, const double*) { unsupported(); }
void MOM::set_string_array(const char*, int, const char* const*) { unsupported(); }
void MOM::ask_string_variable(const char*, const char**, int*) { unsupported(); }
const char* MOM::ask_array_value(const char*, int, int*) { unsupported(); }
double MOM::ask_double_2d(const char*, int, int) { unsupported(); }
void MOM::extend_xlator(const void*, const void*) { unsupported(); }
Tcl_Interp* MOM::ask_interp() { return nullptr; }
void MOM::execute_command(const char*) { unsupported(); }
void MOM::set_assoc(const char*, const char*, const char*) { unsupported(); }
const char* MOM::ask_assoc(const char*, const char*) { unsupported(); }

MOM_TCL::MOM_TCL() {
    start_tcl();
    interp_ = Tcl_CreateInterp();
    if (!interp_) ERROR_internal("mom", __LINE__, "No Tcl interpreter");
    guard_interp(interp_, this);
}

MOM_TCL::~MOM_TCL() {
    if (input_mom == this) input_mom = nullptr;
    Tcl_DeleteInterp(interp_);
    for (void* lib : libraries) dlclose(lib);
}

void MOM_TCL::set_int_variable(const char* name, int value) {
    check_plain_name(name);
    set(interp_, text(name), nullptr, Tcl_NewIntObj(value));
}
void MOM_TCL::set_double_variable(const char* name, double value) {
    check_plain_name(name);
    set(interp_, text(name), nullptr, double_obj(value));
}
void MOM_TCL::set_string_variable(const char* name, const char* value) {
    check_plain_name(name);
    set(interp_, text(name), nullptr, text(value));
}
void MOM_TCL::set_int_array(const char* name, int count, const int* values) {
    check_plain_name(name);
    set_array(interp_, name, count, [&](int i) { return Tcl_NewIntObj(values[i]); });
}
void MOM_TCL::set_double_array(const char* name, int count, const double* values) {
    check_plain_name(name);
    set_array(interp_, name, count, [&](int i) { return double_obj(values[i]); });
}
void MOM_TCL::set_string_array(const char* name, int count, const char* const* values) {
    check_plain_name(name);
    set_array(interp_, name, count, [&](int i) { return text(values[i]); });
}

void MOM_TCL::ask_string_variable(const char* name, const char** out, int* found) {
    const char* v = get(interp_, name, nullptr);
    if (out) *out = v;
    if (found) *found = v ? 1 : 0;
}

const char* MOM_TCL::ask_array_value(const char* name, int index, int* error) {
    char element[16];
    std::snprintf(element, sizeof element, "%d", index);
    const char* v = get(interp_, name, element);
    if (error) *error = v ? 0 : CAM_ERR_no_variable;
    return v;
}

double MOM_TCL::ask_double_2d(const char* name, int i, int j) {
    char element[32];
    std::snprintf(element, sizeof element, "%d,%d", i, j);
    const char* v = get(interp_, name, element);
    if (!v) ERROR_raise("mom", __LINE__, CAM_ERR_no_variable, "No element %s(%s)", name, element);
    double d;
    Obj o(text(v));
    if (Tcl_GetDoubleFromObj(nullptr, o.get(), &d) != TCL_OK)
        ERROR_internal("mom", __LINE__, "TCL returned an invalid double");
    return d;
}

void MOM_TCL::extend_xlator(const void* first, const void* second) {
    auto name = static_cast<const char*>(first);
    auto routine = reinterpret_cast<MOM_command_t>(const_cast<void*>(second));
    if (!name || !*name || !routine)
        ERROR_raise("mom", __LINE__, CAM_ERR_bad_argument, "A translator command needs a name and a routine");
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(interp_, name, &info))
        ERROR_raise("mom", __LINE__, CAM_ERR_bad_argument, "The translator already has a command %s", name);
    Tcl_CreateObjCommand(interp_, name, call_extension, new Extension{this, routine}, free_extension);
}

void MOM_TCL::execute_command(const char* command) {
    if (Tcl_EvalEx(interp_, command, -1, TCL_EVAL_GLOBAL) != TCL_OK)
        ERROR_lprintf("MOM: command failed: %s\n", Tcl_GetStringResult(interp_));
}

void MOM_TCL::set_assoc(const char* array, const char* element, const char* value) {
    check_plain_name(array);
    set(interp_, text(array), text(element), text(value));
}

const char* MOM_TCL::ask_assoc(const char* array, const char* element) {
    const char* v = get(interp_, array, element);
    if (!v) ERROR_raise("mom", __LINE__, CAM_ERR_no_variable, "No element %s(%s)", array, element);
    return v;
}

}  // namespace TRX

TRX::MOM* MOM_ask_live(const void* address) {
    return address && mom_live().count(address) ? static_cast<TRX::MOM*>(const_cast<void*>(address)) : nullptr;
}

TRX::MOM_TCL* MOM_TCL_create() {
    HOST__check_fault("MOM_TCL_create");
    return new TRX::MOM_TCL;
}

TRX::MOM_SIM* MOM_SIM_create(tag_t machine) {
    HOST__check_fault("MOM_SIM_create");
    return new TRX::MOM_SIM(machine);
}

TRX::MOM* MOM_create_plain() { return new TRX::MOM; }

void MOM_destroy(TRX::MOM* mom) {
    if (MOM_ask_live(mom)) delete mom;
}

std::string MOM_exit_text(int status) { return "the script exited with status " + std::to_string(status); }

TRX::MOM_TCL* MOM_TCL_get_zy_input_mom() { return input_mom; }
void MOM_TCL_set_zy_input_mom(TRX::MOM_TCL* mom) { input_mom = mom; }
