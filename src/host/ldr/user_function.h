// Library functions of the knowledge language: the host's application
// folders, where the user libraries that rules name are looked for, the
// user-exit type, and the runner that calls one function of such a library.
//
// Safe lookup: a library name from a rule is only ever tried inside the
// application folders (the setting ZYHOST_APPLICATION_DIRS: absolute folders
// separated by ':'; relative entries are skipped; none by default).  An
// empty or absolute name, a name with a ".." component, a name of 256
// characters or more, and a file whose real path (symbolic links followed)
// leaves the folder are never found.  The runner loads only paths found that
// way, so no other file is ever loaded on a rule's behalf.
#pragma once

// The longest library name, function name or path (characters).
constexpr int QVOPEN_name_max = 255;

// The platform's shared-library extension, without the dot ("so").
const char* QVOPEN_get_native_shared_library_ext();
// Looks for `name` (relative) in each application folder in order: true
// when one holds it as a regular file inside the folder; `path` (256
// characters) is then its real path.  Each call is one file lookup
// (HOST_TEST_user_library_lookups).
bool QVOPEN_find_application_file(const char* name, char path[256]);
// The host's search of its application folders for a shared library: in
// each folder's subfolder `subfolder`, the file `prefix` + `name`, then the
// same with ".so"; true when found (`path` as above).  One file lookup.
bool QVOPEN_find_shared_library(const char* subfolder, const char* prefix, const char* name, char path[256]);

// The address of `function` in the library at `path`, a path the lookup
// found: loaded through the loader and kept loaded until the reset, as for
// the runner.  Null when the path is not such a path, the library does not
// load or the symbol is missing.
void* QVOPEN_bind_library_function(const char* path, const char* function);

// The user-exit type: the kind of user code the host is running (1 from a
// dialog, 3 from a rule; 0 none).  Host state, reset to 0.
int ZYEXIT_ask_user_exit_type();
void ZYEXIT_set_user_exit_type(int type);

// What describes the function to run: kind 1 (a C function of a user
// library), flag 0.
struct ZYEXIT_function_spec_s {
    int kind;
    char flag;
};
// Called by the runner with the function's address and the caller's data;
// 0 when the call failed.
typedef int (*ZYEXIT_invoker_t)(void* function, void* data);
// Runs `function` of the library at `path`: the path must be one the lookup
// found (an absolute real path inside an application folder, a regular
// file); the library is loaded through the loader (RTLD_NOW | RTLD_LOCAL)
// and kept loaded until the reset, the symbol bound, `hook` (may be null)
// called, then `invoker(address, data)`.  *written (may be null) is set to
// 0.  Returns 1 when the function ran, 0 when the path was not such a path,
// the library did not load, the symbol is missing, the invoker gave 0, or
// something was thrown out of the call (caught here).  `last` is unused.
int ZYEXIT_run_user_function_internal(const char* path, const ZYEXIT_function_spec_s* spec, int* written,
                                      const char* function, void (*hook)(), ZYEXIT_invoker_t invoker,
                                      void* data, bool last);
