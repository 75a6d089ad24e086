// The name the numbered name walks look for: the first `length` bytes of
// the caller's name, at most 30 (a negative length counts as 0).
#include "zw5028.h"

#include <cstring>

#include "zy_obj.h"

namespace zy {
std::string legacy_object_name(const char* name, int length) {
    if (!name) return "";
    if (length > ZY_OBJ_NAME_LEN) length = ZY_OBJ_NAME_LEN;
    if (length < 0) length = 0;
    return std::string(name, strnlen(name, static_cast<size_t>(length)));
}
}  // namespace zy
