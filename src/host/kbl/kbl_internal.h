// The knowledge engine's own helpers, shared by the files of src/host/kbl.
#pragma once
#include <string>

#include "host/kbl/kbl.h"

namespace KBL {
// The text form of a value: a formula that evaluates to the same value.
std::string value_text(const Value* value);
// The string in lower case (ASCII letters).
std::string lower(std::string s);
// The kind's name as rule types write it ("Number", "String", ...).
const char* kind_name(int kind);
}  // namespace KBL
