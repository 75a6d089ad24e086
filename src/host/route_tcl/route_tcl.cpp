// The routing layer's Tcl translator: a master interpreter that only
// creates and limits the safe children in which the scripts from data run,
// a new child for every script.
#include "host/route/route_tcl.h"

#include <tcl.h>

#include <cxxabi.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdarg>
#include <cstdlib>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/error/error.h"
#include "host/reset.h"
#include "host/route/app_view.h"
#include "host/tcl/tcl_setup.h"
#include "host/testing.h"

namespace {

// A command a program added: its procedure, called through a trampoline
// that keeps a C++ exception of the program's from unwinding through Tcl.
struct ProgramCommand {
    std::string name;
    ROUTE_TCL_proc_t proc;
    void* data;
};

struct RouteTclState {
    Tcl_Interp* master = nullptr;
    // A safe child that never runs a script: the commands every script's
    // child starts with (a program's command may not take their names).
    Tcl_Interp* pristine = nullptr;
    // The child of the innermost script running now, or null.
    Tcl_Interp* child = nullptr;
    std::vector<std::unique_ptr<ProgramCommand>> commands;
    unsigned serial = 0;  // names the children
    // Where the innermost script's run resumes when Tcl panics under it.
    std::jmp_buf* panic_resume = nullptr;
    // Interpreters left behind by a panic: Tcl's state in them is torn, so
    // they are never deleted and Tcl is not finalised at exit.
    bool torn = false;
};
RouteTclState& route_tcl_state() {
    static auto& s = *new RouteTclState;
    return s;
}

void route_tcl_reset() {
    RouteTclState& s = route_tcl_state();
    // Deleting the master deletes its children.
    if (s.master) Tcl_DeleteInterp(s.master);
    s.master = s.pristine = s.child = nullptr;
    s.panic_resume = nullptr;
    s.commands.clear();
    s.serial = 0;
}
const HOST_reset_registration route_tcl_registration{{"routing Tcl translator", HOST_RESET_service, nullptr,
                                                      route_tcl_reset}};

// Tcl ends the process when a value would pass its largest size (2 GB), in
// the middle of a command.  Under a script of a view the panic goes back
// to the script's run instead (route_tcl_run_script), which fails as one
// past its limits; elsewhere it ends the process as Tcl's own would.
TCL_NORETURN void route_tcl_panic(const char* format, ...) {
    RouteTclState& s = route_tcl_state();
    if (std::jmp_buf* resume = s.panic_resume) {
        s.panic_resume = nullptr;
        std::longjmp(*resume, 1);
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}
bool route_tcl_idle() { return !route_tcl_state().torn; }

// The master and the pristine child, made on first use.
RouteTclState& route_tcl_master() {
    RouteTclState& s = route_tcl_state();
    if (s.master) return s;
    TCL_start_library();
    static const bool panic_taken = [] {
        Tcl_SetPanicProc(route_tcl_panic);
        TCL_at_finalise(route_tcl_idle);
        return true;
    }();
    (void)panic_taken;
    Tcl_Interp* master = Tcl_CreateInterp();
    Tcl_Interp* pristine = master ? Tcl_CreateSlave(master, "pristine", 1) : nullptr;
    if (!pristine) {
        if (master) Tcl_DeleteInterp(master);
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script, "the routing Tcl interpreter cannot be made");
    }
    s.master = master;
    s.pristine = pristine;
    return s;
}

int program_command(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]) {
    auto* c = static_cast<ProgramCommand*>(data);
    try {
        return c->proc(c->data, interp, argc, const_cast<char**>(argv));
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s failed: %s", c->name.c_str(), e.what()));
    } catch (...) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s failed with an exception", c->name.c_str()));
    }
    return TCL_ERROR;
}
void add_program_command(Tcl_Interp* child, ProgramCommand* c) {
    // The program's procedure has Tcl's string form (argv as char **).
    Tcl_CreateCommand(child, c->name.c_str(), program_command, c, nullptr);
}

// Commands that make a value whose size their words give (a count, a
// width, a replacement): checked before Tcl makes it, since Tcl checks its
// limits only between commands, and a value past Tcl's largest ends the
// process.  The size a command's words ask for is reckoned from above (every
// count, width and precision of a format and the words it formats; the
// count of a repetition times its text; a mapped or substituted text times
// its longest replacement; a list's elements and its separators).  Commands
// that only put their words together (string cat, append, concat, list ...)
// are bounded by the words' own sizes, checked before every command (below).
constexpr double kLargestValue = 64.0 * 1024 * 1024;  // bytes, or list elements
// Commands that do work per match or per element in one step (Tcl's limits
// of time and commands are checked only between steps): the matches they
// may make (every place of the text, for -all), weighted by what each
// costs, may not pass this.  A match of `regexp -all` costs about 1.5 us,
// one returned by -inline four times that, an element of `split` a
// quarter: a second or so at most.
constexpr double kLargestWork = 1024.0 * 1024;
enum class Grows { repeat_text, repeat_list, format, binary_format, map, substitute, join, match, split, search };
struct SizeCheck {
    Tcl_ObjCmdProc* proc;
    ClientData data;
    Grows grows;
};
double length_of(Tcl_Obj* word) {
    int length = 0;
    Tcl_GetStringFromObj(word, &length);
    return length;
}
// The numbers written in a format: every run of digits, added up; a `*`
// takes its number from the words after the format; and the words it
// formats, whole.
double format_sizes(const char* format, int objc, Tcl_Obj* const objv[], int first_word) {
    double total = 0;
    bool star = false;
    for (const char* p = format; *p; ++p) {
        if (*p == '*') star = true;
        if (*p < '0' || *p > '9') continue;
        double n = 0;
        for (; *p >= '0' && *p <= '9'; ++p) n = n * 10 + (*p - '0');
        total += n;
        --p;
    }
    for (int i = first_word; i < objc; ++i) {
        long n = 0;
        if (star && Tcl_GetLongFromObj(nullptr, objv[i], &n) == TCL_OK) total += std::fabs(double(n));
        total += length_of(objv[i]);
    }
    return total;
}
// The words of a command after its options (words from `first` that begin
// with "-", up to "--").
// `with_value` names the options that take the next word as their value
// (each "-name|"); `found` collects the options seen, each "-name|".
int after_options(int objc, Tcl_Obj* const objv[], int first, const char* with_value = "",
                  std::string* found = nullptr) {
    int i = first;
    for (; i < objc; ++i) {
        const char* w = Tcl_GetString(objv[i]);
        if (w[0] != '-') break;
        if (std::strcmp(w, "--") == 0) return i + 1;
        const std::string option = std::string(w) + "|";
        if (found) *found += option;
        if (std::strstr(with_value, option.c_str())) ++i;
    }
    return i;
}
bool has_option(const std::string& found, const char* option) {
    return found.find(std::string(option) + "|") != std::string::npos;
}
// The places a regular expression may match in a text of `length`
// characters, and what each match returns with -inline (the whole match
// and every group: each "(" counted).
double match_places(Tcl_Obj* text) { return double(Tcl_GetCharLength(text)) + 1; }
double match_parts(Tcl_Obj* pattern) {
    const char* p = Tcl_GetString(pattern);
    double parts = 1;
    for (; *p; ++p) parts += *p == '(';
    return parts;
}
int size_checked(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* c = static_cast<SizeCheck*>(data);
    double size = 0, work = 0;
    long count = 0;
    switch (c->grows) {
        case Grows::repeat_text:  // string repeat text count
            if (objc == 3 && Tcl_GetLongFromObj(nullptr, objv[2], &count) == TCL_OK)
                size = length_of(objv[1]) * double(count);
            break;
        case Grows::repeat_list:  // lrepeat count element ...
            if (objc >= 2 && Tcl_GetLongFromObj(nullptr, objv[1], &count) == TCL_OK)
                size = double(count) * double(objc - 2) * sizeof(Tcl_Obj*);
            break;
        case Grows::format:  // format spec word ...
            if (objc >= 2) size = format_sizes(Tcl_GetString(objv[1]), objc, objv, 2);
            break;
        case Grows::binary_format:  // binary format spec word ...
            if (objc >= 2) size = format_sizes(Tcl_GetString(objv[1]), objc, objv, 2);
            break;
        case Grows::map: {  // string map ?-nocase? mapping text
            Tcl_Obj** pairs = nullptr;
            int n = 0;
            if (objc >= 3 && Tcl_ListObjGetElements(nullptr, objv[objc - 2], &n, &pairs) == TCL_OK) {
                double longest = 1;
                for (int i = 1; i < n; i += 2) longest = std::max(longest, length_of(pairs[i]));
                size = length_of(objv[objc - 1]) * longest;
            }
            break;
        }
        case Grows::substitute: {  // regsub ?options? pattern text replacement ?variable?
            std::string options;
            const int first = after_options(objc, objv, 1, "-start|", &options);
            if (objc - first >= 3) size = length_of(objv[first + 1]) * std::max(1.0, length_of(objv[first + 2]));
            if (objc - first >= 2 && has_option(options, "-all")) work = match_places(objv[first + 1]);
            break;
        }
        case Grows::match: {  // regexp ?options? pattern text ?variable ...?
            std::string options;
            const int first = after_options(objc, objv, 1, "-start|", &options);
            if (objc - first >= 2 && has_option(options, "-all"))
                work = match_places(objv[first + 1]) *
                       (has_option(options, "-inline") ? 4 * match_parts(objv[first]) : 1);
            break;
        }
        case Grows::split:  // split text ?characters?: at most an element a character
            if (objc >= 2) work = match_places(objv[1]) / 4;
            break;
        case Grows::search: {  // lsearch ?options? list pattern: every element, by -all or a pattern's cost
            std::string options;
            const int first = after_options(objc, objv, 1, "-index|-start|", &options);
            int n = 0;
            if (objc - first >= 2 && (has_option(options, "-all") || has_option(options, "-regexp")) &&
                Tcl_ListObjLength(nullptr, objv[first], &n) == TCL_OK)
                work = n;
            break;
        }
        case Grows::join: {  // join list ?separator?
            Tcl_Obj** elements = nullptr;
            int n = 0;
            if (objc >= 2 && Tcl_ListObjGetElements(nullptr, objv[1], &n, &elements) == TCL_OK) {
                const double separator = objc >= 3 ? length_of(objv[2]) : 1;
                size = separator * n;
                for (int i = 0; i < n && size <= kLargestValue; ++i) size += length_of(elements[i]);
            }
            break;
        }
    }
    if (size > kLargestValue) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: the value asked for is too large", Tcl_GetString(objv[0])));
        return TCL_ERROR;
    }
    if (work > kLargestWork) {
        Tcl_SetObjResult(interp, Tcl_ObjPrintf("%s: the work asked for is too large", Tcl_GetString(objv[0])));
        return TCL_ERROR;
    }
    return c->proc(c->data, interp, objc, objv);
}
void check_sizes(Tcl_Interp* child) {
    const std::pair<const char*, Grows> commands[] = {{"::tcl::string::repeat", Grows::repeat_text},
                                                      {"::lrepeat", Grows::repeat_list},
                                                      {"::format", Grows::format},
                                                      {"::tcl::binary::format", Grows::binary_format},
                                                      {"::tcl::string::map", Grows::map},
                                                      {"::regsub", Grows::substitute},
                                                      {"::join", Grows::join},
                                                      {"::regexp", Grows::match},
                                                      {"::split", Grows::split},
                                                      {"::lsearch", Grows::search}};
    for (const auto& [name, grows] : commands) {
        Tcl_CmdInfo info;
        if (!Tcl_GetCommandInfo(child, name, &info) || !info.objProc) continue;
        auto* c = new SizeCheck{info.objProc, info.objClientData, grows};
        Tcl_CreateObjCommand(child, name, size_checked, c, [](ClientData d) { delete static_cast<SizeCheck*>(d); });
    }
}

// The memory a script's values may take, watched before every command
// (resident size of the process, from where the script started): a script
// that builds values without end is stopped as one past its limits, and
// its child (with every value) is deleted.
constexpr long kScriptMemory = 256L * 1024 * 1024;
long resident_bytes(int statm) {
    char buf[128];
    ssize_t n = statm >= 0 ? pread(statm, buf, sizeof buf - 1, 0) : -1;
    if (n <= 0) return 0;
    buf[n] = 0;
    long size = 0, resident = 0;
    if (std::sscanf(buf, "%ld %ld", &size, &resident) != 2) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}
struct Run {
    Tcl_Interp* child = nullptr;
    int statm = -1;
    long start = 0;
    bool over_memory = false;
    bool torn = false;  // Tcl panicked under the script
};

// Evaluates the script compiled (the pieces of a word are then measured
// before they are joined, so a join past Tcl's largest value panics before
// it takes the memory), with Tcl's panic coming back here: false then.  No
// object with a destructor lives between here and Tcl.
bool route_tcl_run_script(RouteTclState& s, Run& run, const std::string& script, int* rc) {
    Tcl_Obj* text = Tcl_NewStringObj(script.data(), static_cast<int>(script.size()));
    Tcl_IncrRefCount(text);
    std::jmp_buf resume;
    std::jmp_buf* outer = s.panic_resume;
    if (setjmp(resume) != 0) {
        s.panic_resume = outer;
        return false;
    }
    s.panic_resume = &resume;
    *rc = Tcl_EvalObjEx(run.child, text, TCL_EVAL_GLOBAL);
    s.panic_resume = outer;
    Tcl_DecrRefCount(text);
    return true;
}
int watch_memory(ClientData data, Tcl_Interp* interp, int, const char*, Tcl_Command, int objc, Tcl_Obj* const objv[]) {
    auto* run = static_cast<Run*>(data);
    // The words a command puts together (their texts as Tcl holds them now)
    // may not pass the largest value: a command that joins them would make
    // one past it in a single step.
    double words = 0;
    for (int i = 0; i < objc; ++i)
        if (objv[i]->bytes) words += objv[i]->length;
    if (!run->over_memory && words <= kLargestValue && resident_bytes(run->statm) - run->start <= kScriptMemory)
        return TCL_OK;
    run->over_memory = true;
    const char* message = "the script's values take too much memory";
    Tcl_SetObjResult(interp, Tcl_NewStringObj(message, -1));
    // The cancellation takes its own message object; no catch stops it.
    Tcl_CancelEval(interp, Tcl_NewStringObj(message, -1), nullptr, TCL_CANCEL_UNWIND);
    return TCL_ERROR;
}

// A new safe child for one script (no exec, open, source, socket, file,
// load, cd, exit ...), with the size checks and the program's commands:
// no script sees what an earlier one left, renamed or redefined.
Tcl_Interp* new_child(RouteTclState& s) {
    const std::string name = "route" + std::to_string(++s.serial);
    Tcl_Interp* child = Tcl_CreateSlave(s.master, name.c_str(), 1);
    if (!child) ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script, "the routing Tcl interpreter cannot be made");
    check_sizes(child);
    for (const auto& c : s.commands) add_program_command(child, c.get());
    return child;
}

}  // namespace

void ROUTE_TCL_run_data_script(const std::string& script, const std::string& origin) {
    RouteTclState& s = route_tcl_master();
    Run run;
    run.child = new_child(s);
    // The child of this run is the innermost until it ends; a script run
    // from a command of this one (a nested load) has its own child and
    // limits, and leaves this one's as they were.
    struct Scope {
        RouteTclState& s;
        Run& run;
        Tcl_Interp* outer;
        ~Scope() {
            s.child = outer;
            if (run.statm >= 0) close(run.statm);
            if (!run.torn) Tcl_DeleteInterp(run.child);
        }
    } scope{s, run, s.child};
    s.child = run.child;
    run.statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    run.start = resident_bytes(run.statm);
    Tcl_CreateObjTrace(run.child, 0, 0, watch_memory, &run, nullptr);
    Tcl_LimitTypeSet(run.child, TCL_LIMIT_COMMANDS);
    Tcl_LimitTypeSet(run.child, TCL_LIMIT_TIME);
    Tcl_LimitSetCommands(run.child, ROUTE_TCL_command_limit);
    Tcl_Time deadline;
    Tcl_GetTime(&deadline);
    deadline.sec += ROUTE_TCL_time_limit_ms / 1000;
    deadline.usec += (ROUTE_TCL_time_limit_ms % 1000) * 1000;
    if (deadline.usec >= 1000000) {
        deadline.sec += 1;
        deadline.usec -= 1000000;
    }
    Tcl_LimitSetTime(run.child, &deadline);
    int rc = TCL_OK;
    if (!route_tcl_run_script(s, run, script, &rc)) {
        // Tcl panicked under the script: its interpreters are torn and
        // left as they are (the master with them); the next script gets a
        // new master.
        s.torn = true;
        run.torn = true;
        Tcl_LimitTypeReset(run.child, TCL_LIMIT_TIME);  // its timer would still look at the child
        s.master = s.pristine = nullptr;
        ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_script_limit,
                    "the script of %s ran past its limits: a value past the largest Tcl holds", origin.c_str());
    }
    bool limited = Tcl_LimitExceeded(run.child) || run.over_memory;
    std::string message = Tcl_GetStringResult(run.child);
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
    RouteTclState& s = route_tcl_master();
    Tcl_CmdInfo info;
    bool taken = Tcl_GetCommandInfo(s.pristine, name, &info);
    for (const auto& c : s.commands) taken = taken || c->name == name;
    if (taken) ERROR_raise("route_tcl", __LINE__, ROUTE_ERR_command_taken, "the Tcl command %s exists", name);
    s.commands.push_back(std::make_unique<ProgramCommand>(ProgramCommand{name, proc, client_data}));
    // A command added while a script runs is there for the rest of it.
    if (s.child) add_program_command(s.child, s.commands.back().get());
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
