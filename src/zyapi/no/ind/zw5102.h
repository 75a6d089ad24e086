// Shared by the numbered attribute routines and the part-file reader: host
// texts held for the length of a call, and their copies into the callers'
// buffers.
#pragma once
#include <memory>

#include "host/text/text.h"

namespace zy {

// A host text released on every way out.
using HostText = std::unique_ptr<TEXT_s, void (*)(TEXT_s*)>;
inline HostText hold_text(TEXT_s* text) { return HostText(text, TEXT_free); }

// The text in the locale's code set, at most `max` bytes and cut at a whole
// character, with a terminator, into `out` (room for max + 1); returns the
// bytes written before the terminator.  A null text writes "".
int locale_copy(const TEXT_s* text, int max, char* out);

// A host text of `length` characters of a C string (below 1: all of it),
// cut to `max` bytes at a whole character.
HostText title_text(const char* s, int length, int max);

}  // namespace zy
