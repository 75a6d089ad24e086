// The host's library loader over dlopen/dlsym: user libraries bound by
// symbol and released again (loads are counted per file), modules of
// legacy-language programs invoked at their entry, the legacy-language
// interpreter, and the pinning of libraries whose routines the host keeps.
//
// Names given to the loader are full file specifications (fm1821): the
// operating system's library search (LD_LIBRARY_PATH and the like) is never
// used, so a name finds exactly the file it names.
#pragma once
#include <string>
#include <vector>

// Status of ldr_load.
enum LDR_success_e {
    LDR_success = 0,
    LDR_invalid_library = 1,  // not found, not a shared object, not loadable
    LDR_entry_not_found = 2,
    LDR_out_of_memory = 3,
    LDR_unexpected = 4,
};

// Loads the library (one more counted load) and binds the symbol.  Returns
// the symbol's address, null on failure; the status tells why.  A library
// whose symbol is not found is not kept loaded.
void* ldr_load(const char* full_name, const char* symbol, int* status);
// Gives back one counted load of the library; a library not loaded is left alone.
void ldr_unload(const char* full_name);
// Services that keep routines of user libraries (the methods of user-defined
// object classes) hear of a library's release: the routine gets the
// library's handle before its last counted load (or its module) is given
// back.  Registered once, from a static initialiser.
using LDR_release_hook_t = void (*)(void* handle);
void LDR_register_release_hook(LDR_release_hook_t hook);
// True when `routine` lies in the library of `handle` (a release hook's
// test of the routines it keeps).
bool LDR_routine_in_library(const void* routine, void* handle);
// Counted loads of a library held now.
int LDR_ask_load_count(const char* full_name);

// Loader codes (LDR_AskErrorCode and LDR_Invoke).
constexpr int LDR_ERR_cannot_load = 3545001;
constexpr int LDR_ERR_no_entry = 3545002;
constexpr int LDR_ERR_bad_kind = 3545003;
// The code of a legacy-language program started while one runs (the
// modelling range's, shared with the host).
constexpr int TREL_ERR_running = 875129;

// Modules of legacy-language programs: a shared object whose entry "zyusr"
// takes (argument count, argument array) and returns a status.
struct LDR_module_s;
typedef LDR_module_s* LDR_module_t;
// Loads a module by name (directory null: the name as given, made full);
// null on failure, with the reason in LDR_AskErrorCode.
LDR_module_t LDR_LoadModule(const char* name, const char* directory, int flags);
int LDR_AskErrorCode();
// Runs the entry as a procedure of kind 5 (int (*)(int, void**)); while it
// runs, intrel() answers 1.  Returns the entry's result, or a loader code.
int LDR_Invoke(LDR_module_t module, const char* entry, int kind, int reserved, int count, void** arguments,
               int reserved2);
void LDR_UnloadModule(LDR_module_t module, int flags);
// Modules loaded now.
int LDR_ask_module_count();

// Images of the host's own libraries, loaded by name.  A bare name ("ArCrypto")
// stands for the file lib<name>.so, a name ending in ".so" for itself; a name
// with folders ("mech/adamssdk") for the leaf's file in those folders of a
// library directory.  An absolute name, and one with an empty, "." or ".."
// component, is refused.  The file is looked for only in the host's library
// directories, in order: the setting ZYHOST_LIBRARY_DIRS (absolute folders
// separated by ':'; relative entries are skipped), by default the folder of
// the host library itself.  Neither the current directory nor the system's
// library search is ever used.  The image is a module (released by
// LDR_UnloadModule or the reset); null when no directory holds a loadable file.
LDR_module_t LDR_load_image(const char* name, int flags);
// The address of the image's symbol, or null.
void* LDR_find_symbol(LDR_module_t image, const char* name);
// The host's library directories as the loader searches them now.
std::vector<std::string> LDR_library_directories();
// 1 while a legacy-language program runs.
int intrel();

// The legacy-language interpreter: runs the program's "zyusr" with the
// arguments and unloads it again, whatever it returned.  875129 when a
// program runs already; a loader code when the program cannot be loaded.
int TREL_run_program(const char* program, int count, void** arguments);

// Forbids unloading the shared object that holds `routine` for the rest of
// the process: the host keeps routines of user libraries, which must stay
// mapped even when the library is released (RTLD_NODELETE).  The main
// program and the host's own libraries are left as they are.
void ZYEXIT_disallow_unload(const void* routine);
// True when the shared object holding `routine` was pinned.
bool ZYEXIT_is_unload_disallowed(const void* routine);
