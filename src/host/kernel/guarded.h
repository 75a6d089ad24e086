// Inside the kernel only: the one place where the engine's failures become
// host errors.  Included by the kernel's .cpp files, never elsewhere.
#pragma once
#include <Standard_Failure.hxx>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include <type_traits>
#include <utility>

#include "host/error/error.h"
#include "host/kernel/base.h"
#include "host/kernel/session.h"

namespace KN {
namespace detail {
// The id of what an operation made: a body, curve or surface (Id()), or a
// result's whole body (.body); 0 for anything else.  The overloads are
// tried in that order: a more derived rank wins.
struct MadeRank0 {};
struct MadeRank1 : MadeRank0 {};
struct MadeRank2 : MadeRank1 {};
template <class R>
auto made_id(const R& r, MadeRank2) -> decltype(static_cast<uint64_t>(r.Id())) {
    return r.Id();
}
template <class R>
auto made_id(const R& r, MadeRank1) -> decltype(static_cast<uint64_t>(r.body.Id())) {
    return r.body.Id();
}
template <class R>
uint64_t made_id(const R&, MadeRank0) {
    return 0;
}

template <class F>
auto run_engine(const char* what, F& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Standard_Failure& e) {
        ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "%s: %s", what, e.GetMessageString());
    }
}

// The journalled run: the sink hears of the operation however it ends.
template <class F>
auto run_journalled(const char* what, F& f, JournalSink sink) -> decltype(f()) {
    using R = decltype(f());
    try {
        if constexpr (std::is_void_v<R>) {
            run_engine(what, f);
            sink(what, 0, false);
        } else {
            R r = run_engine(what, f);
            sink(what, made_id(r, MadeRank2{}), false);
            return r;
        }
    } catch (...) {
        sink(what, 0, true);
        throw;
    }
}
}  // namespace detail

// Runs `f`, turning the engine's failures into a host error.  Host errors
// raised inside pass through unchanged.  While the kernel journal has a
// sink (session.h) the operation is reported to it.
template <class F>
auto guarded(const char* what, F f) -> decltype(f()) {
    if (JournalSink sink = journal_sink) return detail::run_journalled(what, f, sink);
    return detail::run_engine(what, f);
}

// Stored geometry starts with a header: eight bytes naming the kind and the
// kernel format, then the version (int32).  A stream positioned after it.
inline std::ostringstream begin_stored(const char magic[8], int32_t version) {
    std::ostringstream os(std::ios::binary);
    os.imbue(std::locale::classic());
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
    std::istringstream is(bytes.substr(8 + sizeof version), std::ios::binary);
    is.imbue(std::locale::classic());
    return is;
}
}  // namespace KN
