// The host's process service (child programs) and its command-line service.
//
// Child programs are started with posix_spawn, never through a shell: the
// program gets the argument list exactly as given.  It gets the host's
// environment (the process environment, which the host's variable service
// keeps) and only the standard input, output and error of the host: every
// other descriptor is closed in the child, and it starts with SIGCHLD at
// its default.  The host waits only for the children it started (by their
// process id, never for any child).  Each spawn and each status question
// reaps every child that has ended (no zombie outlives the next of them)
// and keeps its final status: for the 1,024 that ended last (a child that a
// status question finds forgotten gives FM_not_child).  A spawn that waits
// has the status whatever the program does with SIGCHLD (it blocks the
// signal while it waits, and stands in the default disposition where the
// program ignores it); a child that ends after a spawn that did not wait,
// while the program ignores SIGCHLD or reaps its children itself, leaves no
// status to the host (FM_status_lost).
#pragma once
#include <cstddef>
#include <cstdint>

// Spawn options.  Byte 1: wait for the child to end before returning (the
// detail of CFI_spawn is then its exit status).  Byte 3: the child's
// standard input is /dev/null.  The other bytes are 0.
struct CFI_spawn_options_s {
    unsigned char bytes[8];
};

// Empties the argument list of the next spawn; status 0.
void fm2310(int* status);
// Adds one argument (a copy) to the list.
int CFI_add_argument(const char* argument);
// The program's full name in a new host block.  Format 3: a name without
// '/' is looked for on the host's PATH, a name with '/' is taken as it is;
// either must be an executable regular file (else FM_no_program).  Another
// format gives FM_unsupported.  `quote`: must be false (the host never
// forms a command line).
int CFI_spawn_format_program_name(const char* program, int format, bool quote, char** name);
void CFI_spawn_initialize_options(CFI_spawn_options_s* options);
// Starts the program with the argument list (its first element the name as
// formed), then empties the list.  0 and the child's process id, or a code
// (FM_no_program with `detail` the system's error number).
int CFI_spawn(const char* name, const CFI_spawn_options_s* options, int* child, int* detail);
// The same with the child's working directory `directory` (null: the
// host's own); the host process keeps its working directory.  A directory
// the child cannot enter ends the child at once (status 127).
int CFI_spawn_in_directory(const char* name, const CFI_spawn_options_s* options, const char* directory, int* child,
                           int* detail);
// How a child of this host is: `done` true once it has ended, `value` its
// exit code (128 + the signal for a child that a signal ended; 0 while it
// runs).  FM_not_child for a process the host did not start and one
// forgotten (see above); FM_status_lost, `done` true and `value` -1, for
// one that ended with its status taken elsewhere (the program ignores
// SIGCHLD, or waited for the child itself).
int CFI_ask_child_status(int child, bool* done, int* value);
// For tests: the number of ended children kept (reset with the host).
void PROC_TEST_set_ended_kept(size_t count);

// --- Command line --------------------------------------------------------
// Keeps a copy of the program's command line: element 0 is the program's
// name, the others its switches ("-name" or "-name=value") and arguments.
void ARG_init_module(int count, const char* const* strings);
// The value of a switch: status 0 with its value (the host's string, valid
// until the next ARG_init_module) when given as "-name=value", 1 when given
// without a value, 2 when not given.  A switch matches the name when its
// word (behind "-", up to "=") is a prefix of the name, compared without
// regard to case, of at least `abbreviation` characters (at least 1).
const char* ARG_get_switch(const char* name, int abbreviation, int* status);
// The n-th argument (from 1, switches not counted), or null.
const char* ARG_get_argument(int n);

// Session start-ups the command-line routine asks for (recorded as session
// events).
void SYS_init_packages(int count, const char* const* strings);
void SYS_init_basics(int count, const char* const* strings);
// The product-data-management connection, and the new-file service's
// templates.
void PDM_init_connection();
bool PDM_is_connection_initialised();
void NEWFILE_read_templates();

// One line from the host's system services: the host's release and the
// machine it runs on.
struct C_LINE {
    int32_t length;
    char text[132];
};
void nat004(C_LINE* line);
