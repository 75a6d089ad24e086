// What the file-layer routines share: the file-code mapping, the two forms
// whose failures come back negative, and copies of host strings into the
// callers' buffers of stated sizes.
#pragma once
#include "host/error/error.h"
#include "host/fs/cfi_files.h"
#include "host/fs/fm.h"
#include "host/sm/sm.h"
#include "zy_legacy_file.h"
#include "zy_legacy_frame.h"

namespace zy {

// Sizes of the callers' buffers, as the public declarations state them.
constexpr int kSpecBuffer = 261;  // specifications, names, lines, arguments

// A host file-layer code c (1020001 to 1020188) becomes 1020000 - c; every
// other value passes unchanged.
inline int map_file_code(int r) { return r >= 1020001 && r <= 1020188 ? 1020000 - r : r; }

// Negative outcome: a positive failure code is negated (the opening
// routines, and the routines whose good results are non-negative).
inline int negated(int code) { return code > 0 ? -code : code; }

// A null output buffer: nothing can be written, the host's code of a bad
// argument.
inline int arg_code_for_buffer() { return ERROR_bad_argument_code; }

// A host string into the caller's buffer of `size` bytes, released in every
// case; 0, or the file code -17 with the empty string when it does not fit.
inline int take_host_string(char* s, char* out, int size) {
    int rc = out ? FM_copy_out(s, out, size) : 0;
    SM_free(s);
    return map_file_code(rc);
}

}  // namespace zy

// A routine whose failures (the initialisation test's, a caught host
// failure's) come back negated: -1105000, -code.
#define ZY_LEGACY_NEGATED(name, trace, init, handling, retiring) \
    return ::zy::legacy::mapped(ZY_LEGACY_FRAME_(#name, trace, init, handling, retiring), [&]() -> int
#define ZY_LEGACY_NEGATED_END , [](int code) { return ::zy::negated(code); })
