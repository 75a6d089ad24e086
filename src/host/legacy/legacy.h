// The host's numbered services and global records that the legacy
// numbered routines of the interface use.
#pragma once
#include <cstdint>

#include "host/legacy/f2c.h"

// --- Kernel error report ----------------------------------------------------
// The kernel-error record: the last kernel-layer code reported with ziviv,
// its severity, and its text (`length` characters, no terminator).
struct VKIERR_s {
    int32_t code;
    int32_t severity;
    int32_t length;
    char text[132];
};
extern VKIERR_s vkierr;
// Reports a kernel-layer code: fills `vkierr` with the code and its text,
// then returns.  Raises only when the host itself fails.
void ziviv(const int* code);

// --- Last solid-operation status -------------------------------------------
// One process-wide word that the legacy solid and surface routines set in
// place of a status: 0 at the start of an operation, -1 to -8 for their own
// failures, a positive kernel code otherwise.  0 at load.
int SOLID_ask_last_status();
void SOLID_set_last_status(int status);

// --- File specifications ----------------------------------------------------
// fm1830 options: what to make of a file specification.  Lexical only: no
// file or directory is looked at.
enum FM1830_option_e {
    FM1830_normalise = 0,  // '\' as '/', repeated separators and "./" steps dropped
    FM1830_directory = 1,  // up to the last separator ("/" for a name in the root, "" for none)
    FM1830_simple_name = 2,  // behind the last separator
    FM1830_stem = 3,       // the simple name without its extension
    FM1830_extension = 4   // behind the simple name's last '.', "" for none
};
// Writes the part of `in` that the option asks for into `out` and returns 0;
// an unknown option or a count outside the record gives ERROR_bad_argument_code
// and an empty `out`.
void fm1830(const FSPEC* in, const int* option, FSPEC* out, int* status);

// --- Environment ------------------------------------------------------------
// Translates the environment variable named by the counted string `name`
// into the counted string `value`, of at most `*maximum` characters (the
// value area holds `*maximum` + 1).  0 when the variable is set; 1 when it is
// not, or when the name is not a variable name (empty, holding '=' or NUL).
int env_ftn_translate_variable(const int32_t* name, int32_t* value, const int* maximum);
