// The text module's state and helpers shared inside the interface.
#pragma once
#include "host/text/ustring.h"
#include "zy_text.h"

namespace zy {
// The process-wide text mode (0 at load).
int text_mode();
}  // namespace zy

// Builds in `storage` the host's wide string for a name given as a C string
// in the caller's encoding (as the text mode says; null gives an empty
// string) and returns the storage.  A name that is not valid in the locale's
// code set raises the host's conversion error.
TRX::UString& ZY_TEXT__to_ustring(TRX::UString& storage, const char* name);
