// The post run: a path of a user-defined operation through a handler script
// (mom.h).  Files named by data (the handler, the user routines' libraries)
// are taken only as explicit paths or from the configured directories; the
// script is evaluated from its file, never through a command built from a
// name.
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <tcl.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/cam/cam_session.h"
#include "host/cam/cevent_data.h"
#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/mom/mom.h"
#include "host/mom/mom_post.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/rtenv/rtenv.h"
#include "host/sim/sim.h"

namespace {

bool post_run_regular_file(const std::string& path) { return MOM_is_regular_file(path); }
std::string find_in_dirs(const char* variable, const char* name) { return MOM_find_in_dirs(variable, name); }

}  // namespace

bool MOM_is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string MOM_find_in_dirs(const char* variable, const char* name) {
    if (!name || !*name || std::strchr(name, '/') || !std::strcmp(name, ".") || !std::strcmp(name, ".."))
        return std::string();
    // Absolute folders only, and a file whose real name lies inside its
    // folder (a link out of the folder is not followed), as the host's
    // other data folders.
    return ENV_find_in_folders(ENV_absolute_folders(variable), name, NAME_MAX);
}

namespace {

TRX::MOM_TCL* manager_of(ClientData data) { return static_cast<TRX::MOM_TCL*>(data); }

int output_literal(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 2) {
        Tcl_WrongNumArgs(interp, 1, objv, "text");
        return TCL_ERROR;
    }
    manager_of(data)->output += Tcl_GetString(objv[1]);
    manager_of(data)->output += manager_of(data)->end_of_line;
    return TCL_OK;
}

// The parameter block a user routine gets: its first word is the manager.
struct UserParam {
    void* mom;
};
typedef int (*user_routine_t)(void* param);

int run_user_routine(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    if (objc != 3) {
        Tcl_WrongNumArgs(interp, 1, objv, "library routine");
        return TCL_ERROR;
    }
    TRX::MOM_TCL* mom = manager_of(data);
    const char* lib = Tcl_GetString(objv[1]);
    const char* name = Tcl_GetString(objv[2]);
    std::string path = find_in_dirs("ZYHOST_POST_LIBRARY_DIRS", lib);
    if (path.empty()) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("no library %s in the post's library directories", lib));
        return TCL_ERROR;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("cannot load %s: %s", path.c_str(), dlerror()));
        return TCL_ERROR;
    }
    mom->libraries.push_back(handle);  // closed with the manager: its commands may call into it
    auto routine = reinterpret_cast<user_routine_t>(dlsym(handle, name));
    if (!routine) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s has no routine %s", lib, name));
        return TCL_ERROR;
    }
    UserParam param{mom};
    TRX::MOM_TCL* before = MOM_TCL_get_zy_input_mom();
    MOM_TCL_set_zy_input_mom(mom);
    int rc = routine(&param);
    MOM_TCL_set_zy_input_mom(before);
    if (rc != 0) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("user routine %s failed with code %d", name, rc));
        return TCL_ERROR;
    }
    return TCL_OK;
}

bool has_command(Tcl_Interp* interp, const char* name) {
    Tcl_CmdInfo info;
    return Tcl_GetCommandInfo(interp, name, &info) != 0;
}

// Whether an event of `kind` leaves the machine as it is: texts and
// messages, numbering, the end of the path and a preselection (which only
// readies the next tool).  A post that writes no line for them writes the
// same program; every other kind moves or sets the machine.
bool leaves_machine_as_it_is(int kind) {
    switch (kind) {
        case CEVENT_end_of_path:
        case CEVENT_seqno:
        case CEVENT_text:
        case CEVENT_pprint:
        case CEVENT_opmessage:
        case CEVENT_tool_preselect:
            return true;
        default:
            return false;
    }
}

// Calls a procedure of the script without arguments, when it has one.
int post_run_call(Tcl_Interp* interp, const std::string& name) {
    if (!has_command(interp, name.c_str())) return TCL_OK;
    Tcl_Obj* word = Tcl_NewStringObj(name.c_str(), -1);
    Tcl_IncrRefCount(word);
    int rc = Tcl_EvalObjv(interp, 1, &word, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(word);
    return rc;
}

void set_var(Tcl_Interp* interp, const std::string& name, const char* element, Tcl_Obj* value) {
    Tcl_Obj* n = Tcl_NewStringObj(name.c_str(), -1);
    Tcl_Obj* e = element ? Tcl_NewStringObj(element, -1) : nullptr;
    Tcl_IncrRefCount(n);
    if (e) Tcl_IncrRefCount(e);
    Tcl_IncrRefCount(value);
    Tcl_ObjSetVar2(interp, n, e, value, TCL_GLOBAL_ONLY);
    Tcl_DecrRefCount(value);
    if (e) Tcl_DecrRefCount(e);
    Tcl_DecrRefCount(n);
}

// The event's variables, from its kind's field table.
void set_event_variables(Tcl_Interp* interp, const CAM_event_view_s& e) {
    set_var(interp, "mom_event", nullptr, Tcl_NewStringObj(e.table ? e.table->name : "", -1));
    for (size_t f = 0; e.table && e.data && f < e.table->field_count; ++f) {
        const CEVENT_field_s& field = e.table->fields[f];
        std::string name = std::string("mom_") + field.role;
        if (field.type == CEVENT_FIELD_text) {
            std::string t;
            CAM_EVENT_ask_text(e, field.role, &t);
            set_var(interp, name, nullptr, Tcl_NewStringObj(t.data(), static_cast<int>(t.size())));
            continue;
        }
        if (field.count > 1) Tcl_UnsetVar2(interp, name.c_str(), nullptr, TCL_GLOBAL_ONLY);
        for (size_t k = 0; k < field.count; ++k) {
            double v = 0;
            CAM_EVENT_ask_number(e, field.role, k, &v);
            Tcl_Obj* value = field.type == CEVENT_FIELD_f64 ? Tcl_NewDoubleObj(v) : Tcl_NewWideIntObj(static_cast<Tcl_WideInt>(v));
            if (field.count > 1)
                set_var(interp, name, std::to_string(k).c_str(), value);
            else
                set_var(interp, name, nullptr, value);
        }
    }
}

int failed(Tcl_Interp* interp, std::string* error, const std::string& where) {
    if (error) *error = where + ": " + Tcl_GetStringResult(interp);
    return CAM_ERR_post_failed;
}

// Whether a step of the run went wrong: an error, or an `exit` of the
// script (which ends the run, with its status, even where a routine's
// evaluation of it came back to a step that went on).
bool went_wrong(const TRX::MOM_TCL& mom, int rc) { return rc != TCL_OK || mom.exit_status >= 0; }

}  // namespace

namespace {

// The simulation of one event, and the variables the script sees of it.
void simulate(Tcl_Interp* interp, TRX::SIM_engine* engine, size_t index, const CAM_event_view_s& e,
              MOM_SIM_run_s* sim) {
    MOM_SIM_run_s::Row row{index, {}, 0.0};
    if (SIM_RUN_event(engine, e, &row.axes, &row.time)) sim->rows.push_back(row);
    for (size_t a = 0; a < sim->axis_names.size() && a < engine->position.size(); ++a)
        set_var(interp, "mom_sim_axis", sim->axis_names[a].c_str(), Tcl_NewDoubleObj(engine->position[a]));
    set_var(interp, "mom_sim_time", nullptr, Tcl_NewDoubleObj(engine->time));
}

}  // namespace

namespace {

int post_run(tag_t operation, const char* handler, const char* output, std::string* error, MOM_SIM_run_s* sim,
             const char* end_of_line) {
    if (error) error->clear();
    std::string script;
    if (handler && std::strchr(handler, '/'))
        script = post_run_regular_file(handler) ? handler : "";
    else if (handler || !sim)
        script = find_in_dirs("ZYHOST_POST_DIRS", handler);
    bool scripted = !script.empty();
    if ((!scripted && !(sim && !handler)) || (!sim && (!output || !*output)) || (output && !*output)) {
        if (error) *error = std::string("no post handler ") + (handler ? handler : "(null)");
        return CAM_ERR_post_not_found;
    }
    const CAM_path_s* path = nullptr;
    std::unique_ptr<TRX::MOM_TCL> mom;
    TRX::SIM_engine* engine = nullptr;
    bool inch = false;
    try {
        path = CAM_OPER_ask_path(operation);
        inch = PART_ask_units(TAG_ask_pointer_of_tag(operation)->OwningPart()) == 1;
        if (sim) {
            TRX::MOM_SIM* m = MOM_SIM_create(sim->machine);
            mom.reset(m);
            engine = m->ask_engine();
            if (!engine) ERROR_raise("post_run", __LINE__, SIM_ERR_no_machine, "The simulation has no machine");
            sim->rows.clear();
            sim->axis_names.clear();
            for (const SIM_axis_s& a : engine->machine().def.axes) sim->axis_names.push_back(a.name);
            SIM_start_of_simulation(engine);
            // The machine is in millimetres; the path in the part's units.
            engine->part_mm = inch ? 25.4 : 1.0;
        } else {
            mom.reset(MOM_TCL_create());
        }
        mom->end_of_line = end_of_line;
    } catch (const TRX::Error::Exception& e) {
        if (error) *error = e.what();
        return path ? e.askCode() : CAM_ERR_post_not_found;
    }
    Tcl_Interp* interp = mom->ask_interp();
    // The part's units: the path's points are in them.
    set_var(interp, "mom_part_unit", nullptr, Tcl_NewStringObj(inch ? "IN" : "MM", -1));
    Tcl_CreateObjCommand(interp, "MOM_output_literal", output_literal, mom.get(), nullptr);
    Tcl_CreateObjCommand(interp, "MOM_run_user_routine", run_user_routine, mom.get(), nullptr);

    int rc = TCL_OK;
    if (scripted) {
        Tcl_Obj* file = Tcl_NewStringObj(script.c_str(), -1);
        Tcl_IncrRefCount(file);
        rc = Tcl_FSEvalFileEx(interp, file, nullptr);
        Tcl_DecrRefCount(file);
    }
    // A failure's message is the interpreter's result, or for an `exit` of
    // the script its status.
    auto fail = [&](const std::string& where) {
        if (mom->exit_status < 0) return failed(interp, error, where);
        if (error) *error = where + ": " + MOM_exit_text(mom->exit_status);
        return CAM_ERR_post_failed;
    };
    if (went_wrong(*mom, rc)) return fail(script);

    if (went_wrong(*mom, post_run_call(interp, "MOM_start_of_program"))) return fail("MOM_start_of_program");
    size_t count = CAM_PATH_ask_event_count(path);
    for (size_t i = 0; i < count; ++i) {
        CAM_event_view_s e{};
        CAM_PATH_ask_event(path, i, &e);
        set_event_variables(interp, e);
        if (engine) {
            try {
                simulate(interp, engine, i, e, sim);
            } catch (const TRX::Error::Exception& x) {
                if (error) *error = "event " + std::to_string(i) + ": " + x.what();
                return x.askCode();
            }
        }
        std::string proc = std::string("MOM_") + (e.table ? e.table->name : "unknown");
        // A program that leaves out an event the machine would act on is
        // not the path: without the simulation (whose engine takes every
        // event itself) the script must have the event's procedure.
        if (!engine && !leaves_machine_as_it_is(e.kind) && !has_command(interp, proc.c_str())) {
            if (error)
                *error = "event " + std::to_string(i) + ": the post has no procedure " + proc + " for the " +
                         (e.table ? e.table->name : "unknown") + " event";
            return CAM_ERR_post_failed;
        }
        if (went_wrong(*mom, post_run_call(interp, proc))) return fail(proc);
    }
    if (went_wrong(*mom, post_run_call(interp, "MOM_end_of_program"))) return fail("MOM_end_of_program");
    if (engine) {
        SIM_end_of_simulation(engine);
        sim->time = engine->time;
        sim->cutting_time = engine->cutting_time;
        sim->rapid_time = engine->rapid_time;
    }
    return output ? FS_replace_file(output, mom->output) : 0;
}

}  // namespace

int MOM_POST_run(tag_t operation, const char* handler, const char* output, std::string* error, MOM_SIM_run_s* sim) {
    return post_run(operation, handler, output, error, sim, "\n");
}

int MOM_POST_run_post(tag_t operation, TRX::MOM_POST* post, const char* output, std::string* error) {
    if (!MOM_POST_ask_live(post)) {
        if (error) *error = "Desired class MOM_POST";
        return CAM_ERR_wrong_class;
    }
    const std::string& handler = MOM_POST_ask_handler_path(post);
    if (handler.empty()) {
        if (error) *error = "the post definition has no handler";
        return CAM_ERR_post_not_found;
    }
    return post_run(operation, handler.c_str(), output, error, nullptr, MOM_POST_ask_end_of_line_text(post).c_str());
}
