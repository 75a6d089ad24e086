// The host's file layer.  Its own failures carry codes 1020001 to 1020188;
// the legacy routines report them as the negative file codes -1 to -188.
#pragma once

constexpr int CFI_code_base = 1020000;

// The text of a code (a negative file code or any host code), in a new
// block of the host allocator, or null when the code has none.
char* CFI_get_error_text(int code);
