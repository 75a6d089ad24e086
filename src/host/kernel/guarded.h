// Inside the kernel only: the one place where the engine's failures become
// host errors.  Included by the kernel's .cpp files, never elsewhere.
#pragma once
#include <Standard_Failure.hxx>

#include "host/error/error.h"
#include "host/kernel/kernel.h"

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
}  // namespace KN
