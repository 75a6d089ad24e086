// The managed-mode frame of the PDM families, written once for all of them:
//
//   ZY_API(cpe) int ZY_QVMGR_ask_thing(const char* in, char* out)
//   {
//       ZY_TRACE("ZY_QVMGR_ask_thing");
//       if (out) *out = '\0';          // the outputs the export clears, first
//       ZY_QVMGR_CHECK_MODE();         // 641049 not initialised, 641106 not managed
//       ZY_TRY {
//           return QVMGR_ask_thing(in, out);   // arguments go as they are
//       }
//       ZY_QVMGR_CATCH;                // the host's code; 920001 becomes 943001
//   }
//
// The interface checks no argument of these exports: null pointers and bad
// strings go to the PDM manager, whose code is the answer.  A caught failure
// is reported against the source file at level 3 and marked handled; at the
// earliest level the same section and codes run in that level's frame.
#pragma once

#include "host/pdm/pdm.h"
#include "host/rtenv/rtenv.h"
#include "zy_frame.h"

namespace zy {
namespace qvmgr {
constexpr int kNotInitialised = 641049;
constexpr int kNotManaged = QVMGR_ERR_not_managed_mode;
constexpr int kHostRefused = QVMGR_ERR_refused;
constexpr int kRefused = 943001;
inline int managed_code(int code) { return code == kHostRefused ? kRefused : code; }
// Clears an output the export clears first (0, null; a text buffer "").
template <class T>
void clear(T* out) {
    if (out) *out = T();
}
inline void clear_text(char* out) {
    if (out) *out = '\0';
}
}  // namespace qvmgr
}  // namespace zy

#define ZY_QVMGR_CHECK_MODE()                                                \
    do {                                                                     \
        if (!::zy::initialised_now()) return ::zy::qvmgr::kNotInitialised;      \
        if (!RTENV_ask_qvmanager_active()) return ::zy::qvmgr::kNotManaged; \
    } while (0)
#define ZY_QVMGR_CATCH                                                                                   \
    catch (const std::exception& zy_caught_) {                                                           \
        return zy_section_.fail(::zy::qvmgr::managed_code(                                               \
            ::zy::handle_exception(zy_caught_, ::zy::source_name(__FILE__), __LINE__, 3, true)));        \
    }
