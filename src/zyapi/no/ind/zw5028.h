// Shared by the numbered name walks zq5028 and zq5203.
#pragma once
#include <string>

namespace zy {
std::string legacy_object_name(const char* name, int length);
}  // namespace zy
