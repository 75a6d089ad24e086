// Inside the kernel only: the one place where the engine's failures become
// host errors.  Included by the kernel's .cpp files, never elsewhere.
#pragma once
#include <Standard_Failure.hxx>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "host/error/error.h"
#include "host/kernel/base.h"

namespace KN {
// Runs `f`, turning the engine's failures into a host error.  Host errors
// raised inside pass through unchanged.
template <class F>
auto guarded(const char* what, F f) -> decltype(f()) {
    try {
        return f();
    } catch (const Standard_Failure& e) {
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "%s: %s", what, e.GetMessageString());
    }
}

// Stored geometry starts with a header: eight bytes naming the kind and the
// kernel format, then the version (int32).  A stream positioned after it.
inline std::ostringstream begin_stored(const char magic[8], int32_t version) {
    std::ostringstream os(std::ios::binary);
    os.write(magic, 8);
    os.write(reinterpret_cast<const char*>(&version), sizeof version);
    return os;
}
// The size of that header.
constexpr size_t kStoredHeader = 8 + sizeof(int32_t);
// The bytes after a header of `magic` and a version from 1 to `latest`;
// anything else raises KN_ERR_bad_data.
inline std::istringstream open_stored(const std::string& bytes, const char magic[8], int32_t latest,
                                      const char* what) {
    int32_t version = 0;
    if (bytes.size() < 8 + sizeof version || std::memcmp(bytes.data(), magic, 8) != 0)
        ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "not %s", what);
    std::memcpy(&version, bytes.data() + 8, sizeof version);
    if (version < 1 || version > latest) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "%s of version %d", what, version);
    return std::istringstream(bytes.substr(8 + sizeof version), std::ios::binary);
}
}  // namespace KN
