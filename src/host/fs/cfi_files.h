// The host's file layer over specifications and whole files: checks,
// splitting and merging, default directories, copy, delete, rename, and
// counted-string conversions.
//
// A specification is a C string naming a file (a relative one is taken
// from the process's current directory).  Strings handed out are new host
// blocks (SM_free).  Results: 0, or a positive file-layer code (fm.h).
#pragma once
#include <cstdint>

#include "host/legacy/f2c.h"

int CFI_validate_file_specification(const char* spec, int type);
// The directory exists.
int CFI_validate_directory_specification(const char* spec, int type);
// A file name pattern ('*' and '?' allowed in the simple name only).
int CFI_validate_wildcard_specification(const char* spec, int type);
// The simple name (behind the last '/').
int CFI_get_simple_name(const char* spec, int type, char** name);
// `spec2` taken in the directory `spec` (an absolute `spec2` stays as it
// is), with the type's extension added when the name has none.
int CFI_merge_filespec(const char* spec, const char* spec2, int type, char** merged);
// The directory ("." for none) and the simple name.
int CFI_split_filespec(const char* spec, int type, char** directory, char** name);
// A full name in the temporary directory that no file has.
int CFI_create_unique_filename(char** name);
// The specification without its extension: type 0 any extension, another
// type only its own; FM_bad_spec when there is none to remove.
int CFI_remove_extension(const char* spec, int type, char** out);
// The absolute specification, with the type's extension when it has none.
int CFI_form_global_filespec(const char* spec, int type, char** out);
// The specification with the type's extension when it has none.
int CFI_add_extension(const char* spec, int type, char** out);
int CFI_delete_file(const char* spec, int type);
// Renames; a new name without '/' stays in the file's directory.  An
// existing target is refused (FM_exists), never replaced.
int CFI_rename_file(const char* spec, int type, const char* new_name);
int CFI_create_directory(const char* spec);
// Removes a directory that is empty; a directory that holds anything stays
// (FM_in_use); a file is refused (FM_no_directory).
int CFI_delete_directory(const char* spec);
// The specification with a '/' at its end (added only when it has none).
int CFI_append_delimiter(const char* spec, char** out);
// Default directories: 1 part files, 2 other files, 3 temporary files; all
// but 3 start as the current directory, 3 as TMPDIR or /tmp.  Setting one
// needs an existing directory.  Another `which` gives FM_unsupported.
int CFI_get_default_directory(int which, char** directory);
int CFI_set_default_directory(int which, const char* spec);
// Copies a file: `replace` 0 refuses an existing target (FM_exists), 1
// replaces it; `keep_times` 1 gives the copy the source's times.  The copy
// is written beside the target and renamed over it, so the target is never
// half written.  A copy onto the source itself gives FM_same_file with the
// file untouched.  `detail`: 0, or -7 when the copy was made but the
// source's times could not be given to it.
int CFI_copy_file(const char* source, const char* target, int replace, int keep_times, int type, int* detail);
// 0 when the file exists (found), 1 when it does not, another code when it
// cannot be told.
int CFI_ask_file_exist(const char* spec);
// The login name of the file's owner, or null when it has none.
char* CFI_ask_owner_name(const char* spec);
// For tests: every file's owner is named `name` ("" : none, null: the
// system's answer again).  Reset with the host.
void FS_TEST_set_owner_name(const char* name);

// Counted strings of the numbered services.
int CMSG_convert_c_to_cmsg(const char* text, FSPEC* out);
// The counted string into `out` of `size` bytes with its terminator;
// FM_too_long (and the empty string) when it does not fit.
int CMSG_convert_cmsg_to_c(const FSPEC* in, char* out, int size);
// Copies a C string into `out` of `size` bytes: 0, or FM_too_long and the
// empty string when it does not fit.
int FM_copy_out(const char* text, char* out, int size);

// fm1820: the full specification (value 0) or the full directory (value 1).
void fm1820(const FSPEC* in, const int* value, FSPEC* out, int* status);
// fm1500: the access of a file: value 0 exists, 1 readable, 2 writable;
// status 0 or -1 / -2.
void fm1500(const FSPEC* name, const int* value, int* status);
// fm1900: starts the file manager of a program that has not started the
// interface (a session event); status 0.
void fm1900(int* status);
// fm2350: the file manager's look at a named file: its full specification
// is worked out and it must be readable; status 0, or the file layer's
// negative code (FM_status) of what failed.
void fm2350(const FSPEC* name, int* status);
