// The text module's state shared inside the interface.
#pragma once
#include "zy_text.h"

namespace zy {
// The process-wide text mode (0 at load).
int text_mode();
}  // namespace zy
