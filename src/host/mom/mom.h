// The machine-output manager: the post-processor's objects.
//
// A manager (`MOM`) keeps the post's variables and runs its commands; the
// Tcl-driven manager (`MOM_TCL`) keeps them in one Tcl interpreter of its
// own.  Managers are host objects with a class (the object model's class
// test applies) but no tag: the interface names them by address, and the
// host keeps the set of live managers so that an address that names none
// is refused, never read (`MOM_ask_live`).
//
// Values reach the interpreter only as Tcl objects (variable names, element
// names and values are never put into script text), so a name or a value
// holding brackets, dollars, braces, blanks or newlines is kept as it is and
// runs nothing.  Variables are the interpreter's globals: the setters of
// variables and arrays refuse a name holding "(" (Tcl would read an array
// element, env(X) being the process's environment) or "::" (a namespace
// path) with CAM_ERR_bad_argument.  One-dimensional
// arrays are Tcl arrays with elements "0" to "n-1", set whole (the array is
// unset first); two-dimensional elements are named "i,j".
//
// Only this folder (with route_tcl/ and tcl/, whose set-up starts Tcl for
// the process) includes the Tcl headers.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/om/om.h"

struct Tcl_Interp;

namespace TRX {

// A manager.  The operations of the base class raise the internal error
// (nothing to keep variables in); MOM_TCL keeps them in its interpreter.
class MOM : public OM::Object {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    // Managers are not copied (no undo snapshots: they are not in the store).
    std::unique_ptr<OM::Object> Clone() const override { return nullptr; }
    MOM();
    ~MOM() override;
    MOM(const MOM&) = delete;
    MOM& operator=(const MOM&) = delete;

    // The operations, in the order of the host class's table.
    virtual void set_int_variable(const char* name, int value);
    virtual void set_double_variable(const char* name, double value);
    virtual void set_string_variable(const char* name, const char* value);
    virtual void set_int_array(const char* name, int count, const int* values);
    virtual void set_double_array(const char* name, int count, const double* values);
    virtual void set_string_array(const char* name, int count, const char* const* values);
    // The variable's text (the manager's own, valid until the variable
    // changes) and a second word: 1 when the variable exists, else 0 (the
    // text is then null).
    virtual void ask_string_variable(const char* name, const char** text, int* found);
    // Element `index` of a one-dimensional array as text; null and a
    // non-zero error number (CAM_ERR_no_variable) when there is none.
    virtual const char* ask_array_value(const char* name, int index, int* error);
    virtual double ask_double_2d(const char* name, int i, int j);
    // Adds a command to the manager's translator (see MOM_TCL).
    virtual void extend_xlator(const void* first, const void* second);
    virtual Tcl_Interp* ask_interp();
    virtual void execute_command(const char* command);
    virtual void set_assoc(const char* array, const char* element, const char* value);
    virtual const char* ask_assoc(const char* array, const char* element);
};

// The Tcl-driven manager: one interpreter each.
class MOM_TCL : public MOM {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    MOM_TCL();
    ~MOM_TCL() override;

    void set_int_variable(const char* name, int value) override;
    void set_double_variable(const char* name, double value) override;
    void set_string_variable(const char* name, const char* value) override;
    void set_int_array(const char* name, int count, const int* values) override;
    void set_double_array(const char* name, int count, const double* values) override;
    void set_string_array(const char* name, int count, const char* const* values) override;
    void ask_string_variable(const char* name, const char** text, int* found) override;
    const char* ask_array_value(const char* name, int index, int* error) override;
    double ask_double_2d(const char* name, int i, int j) override;
    // `first` is the new command's name (a C string), `second` the routine
    // it calls (MOM_command_t).  A name that the interpreter already knows
    // is refused: the translator is extended, never changed.
    void extend_xlator(const void* first, const void* second) override;
    Tcl_Interp* ask_interp() override { return interp_; }
    // Runs the text as a script at global level; a Tcl error is noted in the
    // host log and stays in the interpreter's result.
    void execute_command(const char* command) override;
    void set_assoc(const char* array, const char* element, const char* value) override;
    const char* ask_assoc(const char* array, const char* element) override;

    // Output of the post run (MOM_output_literal appends a line).
    std::string output;
    // What ends each line of the output (a post definition's end of line).
    std::string end_of_line = "\n";
    // The status a script's `exit` gave, or -1.  The interpreter's `exit`
    // ends the evaluation it was called from and every one below it (a
    // script's catch does not stop it), never the process; the manager's
    // script is then over: its interpreter evaluates nothing more.
    int exit_status = -1;
    // Libraries of user routines loaded for this manager, closed with it.
    std::vector<void*> libraries;

private:
    Tcl_Interp* interp_;
};

class SIM_engine;

// The manager of a simulation run: a Tcl-driven manager that owns the
// simulation engine of a machine (sim/sim.h).
class MOM_SIM : public MOM_TCL {
public:
    static OM::ClassId ThisClassId();
    OM::ClassId GetClassId() const override { return ThisClassId(); }
    // An engine of the machine `machine`; 0: a manager without an engine.
    explicit MOM_SIM(tag_t machine);
    ~MOM_SIM() override;
    SIM_engine* ask_engine() const { return engine_; }

private:
    SIM_engine* engine_ = nullptr;
};

}  // namespace TRX

// A new simulation manager with an engine of `machine` (0: none).
TRX::MOM_SIM* MOM_SIM_create(tag_t machine);

// A routine added to a manager's translator: called with the manager and
// the command's words (the command's name first); 0 for success.
typedef int (*MOM_command_t)(void* mom, int argc, const char** argv);

// The live manager at `address`, or null when it names none.
TRX::MOM* MOM_ask_live(const void* address);
// A new Tcl-driven manager; MOM_destroy ends it.
TRX::MOM_TCL* MOM_TCL_create();
// A manager of the base class (it keeps no variables): for tests.
TRX::MOM* MOM_create_plain();
void MOM_destroy(TRX::MOM* mom);
// The manager the host holds ready for user code: set while a user routine
// runs from a post (MOM_run_user_routine), else null.
TRX::MOM_TCL* MOM_TCL_get_zy_input_mom();
// Sets it (the post run, and tests); null clears it.
void MOM_TCL_set_zy_input_mom(TRX::MOM_TCL* mom);
// A plain file name (no '/', not "." or "..") in the directories of the
// host variable `variable` (':' between them; absolute folders only): its
// real path, or "" when none holds it as a regular file lying inside the
// folder once links are followed (ENV_find_in_folders).
std::string MOM_find_in_dirs(const char* variable, const char* name);
bool MOM_is_regular_file(const std::string& path);
// The message of a script's `exit` with `status`.
std::string MOM_exit_text(int status);

// --- The post run --------------------------------------------------------------
// Post-processes the path of a user-defined operation with a handler script
// and writes the output to `output` (a temporary file renamed over it).
//
// The handler is an explicit path (it holds a '/') or a plain name found in
// the directories of the host variable ZYHOST_POST_DIRS (':' between them).
// A manager is made for the run; the script is evaluated in it, with
// mom_part_unit the units of the operation's part ("MM" or "IN"); then for
// each event of the path its variables are set and its procedure is called.
// A procedure the script lacks is skipped for the start and end of the
// program and for events that leave the machine as it is (end of path,
// sequence numbers, texts and messages, tool preselection); for any other
// event the run fails (CAM_ERR_post_failed, "event <n>: the post has no
// procedure ...") unless it simulates:
//   MOM_start_of_program                     before the first event
//   mom_event  the event's name ("motion", "tool_change", ...)
//   mom_<role> each field of the event's record: a number, a text, or an
//              array "0".."n-1" for a point or vector
//   MOM_<event name>                         for each event
//   MOM_end_of_program                       after the last event
// Commands the run adds to the interpreter:
//   MOM_output_literal text        appends a line of output
//   MOM_run_user_routine lib name  loads the library `lib` (a plain file name
//                                  found in the directories of
//                                  ZYHOST_POST_LIBRARY_DIRS) and calls its
//                                  routine `name` (int name(void* param),
//                                  the parameter block's first word the
//                                  manager) while MOM_TCL_get_zy_input_mom
//                                  gives the manager; a non-zero result is a
//                                  Tcl error.
// `exit ?status?` in the script (or in a command a user routine runs in
// the manager) ends the run, not the process: CAM_ERR_post_failed with
// "the script exited with status <status>".
// Returns 0, or CAM_ERR_post_not_found (no such handler, operation or
// library), CAM_ERR_post_failed (the script or a procedure failed, or the
// script exited; the message goes to `error`), or the file layer's code of
// the write.  The output file is written only by a run that completes.
//
// Given a machine (`sim` with its tag), the run simulates the path on it: the
// manager is a MOM_SIM whose engine takes each event (SIM_RUN_event) before
// its procedure is called, and the script sees the axis positions in the
// array mom_sim_axis (by axis name) and the time so far in mom_sim_time.
// The handler may then be null (no script) and the output null (no file).
// A motion the machine cannot make ends the run with the simulation's code.
struct MOM_SIM_run_s {
    tag_t machine = 0;
    struct Row {
        size_t event;
        std::vector<double> axes;
        double time;
    };
    std::vector<Row> rows;              // one per motion
    std::vector<std::string> axis_names;
    double time = 0, cutting_time = 0, rapid_time = 0;
};
int MOM_POST_run(tag_t operation, const char* handler, const char* output, std::string* error,
                 MOM_SIM_run_s* sim = nullptr);

constexpr int CAM_ERR_post_not_found = 1345081;
constexpr int CAM_ERR_post_failed = 1345082;
