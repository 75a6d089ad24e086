// The numbered routines' frame: the count of interface frames and the
// report of a caught failure.
#include "zy_legacy_frame.h"

#include "host/reset.h"

namespace zy {

namespace {
// Frames unwind by themselves; a reset only guards against a case that
// ended inside a callback scope.
void zy_legacy_frame_reset() {
    FrameCount::depth() = 0;
    user_code_floor() = 0;
    entries = 0;
}
const HOST_reset_registration zy_legacy_frame_registration{{"interface frames", HOST_RESET_interface, nullptr, zy_legacy_frame_reset}};
}  // namespace

namespace legacy {
int report(const Frame& f, const std::exception& e, bool log_failure) {
    int code = handle_exception(e, f.file, f.line, 3);
    if (log_failure) ERROR_note(f.file, f.line, "Routine %s failed with error %d\n", f.name, code);
    return code;
}
}  // namespace legacy

}  // namespace zy
