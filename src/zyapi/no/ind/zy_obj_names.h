// Object names inside the interface: the host keeps names upper-case and
// compares them without regard to case.
#pragma once
#include <string>

namespace zy {
// The name upper-cased as the host stores it (UTF-8 in and out).
std::string upper_name(const std::string& name);
// True when the names are equal without regard to case.
bool same_name(const std::string& a, const std::string& b);
}  // namespace zy
