// The code a host call raises (0 when it returns): for tests that call the
// host's services directly, outside the interface's frame.
#pragma once
#include <functional>

#include "host/error/error.h"

namespace zyt {
inline int host_code_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}
}  // namespace zyt
