// The host's Tcl set-up and interpreter services (tcl_setup.h).
#include "host/tcl/tcl_setup.h"

#include <tcl.h>

#include <clocale>
#include <cstdlib>
#include <vector>

namespace {

std::vector<bool (*)()>& tcl_idle_checks() {
    static auto& checks = *new std::vector<bool (*)()>;
    return checks;
}

void tcl_finalise() {
    bool idle = true;
    for (auto check : tcl_idle_checks()) idle = check() && idle;
    if (idle) Tcl_Finalize();
}

// A Tcl object held for the length of a call.
class TclHeld {
public:
    explicit TclHeld(Tcl_Obj* o) : o_(o) { Tcl_IncrRefCount(o_); }
    ~TclHeld() { Tcl_DecrRefCount(o_); }
    TclHeld(const TclHeld&) = delete;
    TclHeld& operator=(const TclHeld&) = delete;
    Tcl_Obj* get() const { return o_; }

private:
    Tcl_Obj* o_;
};

}  // namespace

struct TCL_interp_s {
    Tcl_Interp* interp;
};

void TCL_start_library() {
    static const bool started = [] {
        // Tcl's start sets the process's character type from the
        // environment; the program's own is put back.
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        std::string program_ctype = ctype ? ctype : "C";
        Tcl_FindExecutable(nullptr);
        std::setlocale(LC_CTYPE, program_ctype.c_str());
        std::atexit(tcl_finalise);
        return true;
    }();
    (void)started;
}

void TCL_at_finalise(bool (*idle)()) { tcl_idle_checks().push_back(idle); }

TCL_interp_s* TCL_create_interp() {
    TCL_start_library();
    Tcl_Interp* i = Tcl_CreateInterp();
    return i ? new TCL_interp_s{i} : nullptr;
}

void TCL_delete_interp(TCL_interp_s* interp) {
    if (!interp) return;
    Tcl_DeleteInterp(interp->interp);
    delete interp;
}

int TCL_eval_file(TCL_interp_s* interp, const std::string& path, std::string* message) {
    TclHeld p(Tcl_NewStringObj(path.data(), int(path.size())));
    const int rc = Tcl_FSEvalFileEx(interp->interp, p.get(), "utf-8");
    if (message) *message = Tcl_GetStringResult(interp->interp);
    Tcl_ResetResult(interp->interp);
    return rc == TCL_OK ? 0 : 1;
}

bool TCL_is_procedure(TCL_interp_s* interp, const std::string& name) {
    std::vector<std::string> found;
    std::string message;
    return TCL_call(interp, {"info", "procs", name}, &found, &message) == 0 && found.size() == 1 && found[0] == name;
}

int TCL_call(TCL_interp_s* interp, const std::vector<std::string>& words, std::vector<std::string>* result,
             std::string* message) {
    result->clear();
    std::vector<Tcl_Obj*> objv;
    for (const std::string& w : words) {
        Tcl_Obj* o = Tcl_NewStringObj(w.data(), int(w.size()));
        Tcl_IncrRefCount(o);
        objv.push_back(o);
    }
    const int rc = Tcl_EvalObjv(interp->interp, int(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* o : objv) Tcl_DecrRefCount(o);
    Tcl_Obj* r = Tcl_GetObjResult(interp->interp);
    if (message) *message = Tcl_GetString(r);
    int ok = rc == TCL_OK ? 0 : 1;
    if (ok == 0) {
        int n = 0;
        Tcl_Obj** items = nullptr;
        if (Tcl_ListObjGetElements(interp->interp, r, &n, &items) == TCL_OK) {
            for (int i = 0; i < n; ++i) result->push_back(Tcl_GetString(items[i]));
        } else {
            ok = 1;
            if (message) *message = Tcl_GetStringResult(interp->interp);
        }
    }
    Tcl_ResetResult(interp->interp);
    return ok;
}
