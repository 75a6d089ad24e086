// The call frame every export follows, written once.
//
//   ZY_API(cpe) int ZY_MOD_operation(zy_tag_t obj, double* out)
//   {
//       ZY_TRACE("ZY_MOD_operation");          // trace hooks around the call
//       ZY_CHECK_INIT();                         // 1105000 unless initialised
//       ZY_CHECK_ARG(out != NULL, 2);            // argument-position codes
//       ZY_TRY {
//           auto* o = zy::object_of_tag<Some>(obj);  // tag with class check
//           ...
//           return 0;
//       } ZY_CATCH;                              // host exception -> its code
//   }
//
// ZY_API(levels) marks an export and names the interface levels whose
// library carries it: c current, p previous, e earliest.  The export lists
// are generated from these markers, so the marker must start the line and
// the export's name must stand on the same line.
//
// Exports that depart from the frame say so with one of these words at
// their definition (they expand to nothing): ZY_NO_WRAPPER (no trace hooks),
// ZY_NO_INIT_CHECK, ZY_NO_HANDLER (no handler of the usual kind; the export
// still catches at its edge, since no exception may cross the C boundary),
// ZY_FIXED_CODE (returns a fixed code in place of the exception's).
// ZY_NO_FRAME: none of the frame at all (no trace hooks, no initialisation
// check, no handler of the usual kind).
#pragma once

#include <exception>
#include <typeinfo>

#include "host/error/error.h"
#include "host/mach/mach.h"
#include "host/om/om.h"
#include "zy_core.h"
#include "zy_level.h"

#define ZY_API(levels) extern "C" __attribute__((visibility("default")))
#define ZY_INTERNAL extern "C" __attribute__((visibility("default")))

#define ZY_NO_WRAPPER
#define ZY_NO_INIT_CHECK
#define ZY_NO_HANDLER
#define ZY_FIXED_CODE
#define ZY_NO_FRAME

namespace zy {

// Code of the n-th argument (counting from 1) being invalid.
int arg_code(int position);

// Trace hooks as a scope: start on entry, end on every return.  The
// earliest level's frame has no trace hooks.  The hooks print nothing while
// checking is off, so the scope does not call them then: a call costs one
// test on the hot path.
class TraceScope {
public:
    explicit TraceScope(const char* name) : TraceScope(name, true) {}
    // A frame whose trace hooks are one of its words (`wanted`).
    TraceScope(const char* name, bool wanted)
        : on_(wanted && MACH__checking_level >= 1 && !at_level(Level::Earliest)) {
        if (on_) JAM_start_zy_call(name);
    }
    ~TraceScope() {
        if (on_) JAM_end_zy_call();
    }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    bool on_;
};

// The handler: turns a caught exception into its code (see the note above).
int handle_exception(const std::exception& e, const char* file, int line, int level, bool note_handled = false);

// Source-file name reported by handlers: the file's base name.
constexpr const char* source_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// Tag to object with a class check: null for NULL_TAG; a deleted tag and an
// object of the wrong class raise two distinct host errors.
TRX::OM::Object* checked_object_of_tag(tag_t tag, TRX::OM::ClassId cls, const char* class_name);
template <class T>
T* object_of_tag(tag_t tag) {
    if (tag == 0) return nullptr;
    return static_cast<T*>(checked_object_of_tag(tag, T::ThisClassId(), typeid(T).name()));
}

}  // namespace zy

#define ZY_TRACE(name) ::zy::TraceScope zy_trace_scope_(name)
#define ZY_CHECK_INIT()                                  \
    do {                                                 \
        if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED; \
    } while (0)
#define ZY_CHECK_ARG(ok, position)                       \
    do {                                                 \
        if (!(ok)) return ::zy::arg_code(position);      \
    } while (0)
#define ZY_TRY try
#define ZY_CATCH_LEVEL(level)                                                              \
    catch (const std::exception& zy_caught_) {                                             \
        return ::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, level); \
    }
#define ZY_CATCH ZY_CATCH_LEVEL(3)
