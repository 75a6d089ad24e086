// The undo-mark bracket of the machining-feature families: a mark (of
// visibility 0 at the current level, 1 at the earlier ones) labelled with
// the implementation's name around the body; a body that raises has its
// failure reported and its code returned, and the model rolled back to the
// mark; the mark goes in every case.
#pragma once
#include <cstring>
#include <exception>
#include <string>

#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"

namespace zy {
namespace fbm {

// A copy of a text for the caller (host persistent allocator, ZY_free).
inline char* copy_text(const std::string& s) {
    auto* out = static_cast<char*>(SM_alloc_persistent(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// The public criterion type (ZY_FBM_GEOM_crit_type_t) of a host value kind
// (0 integer, 1 double, 2 string, 3 logical): 2, 3, 4, 1; 0 for others.
inline int crit_type_of_kind(int kind) {
    switch (kind) {
        case 3: return 1;
        case 0: return 2;
        case 1: return 3;
        case 2: return 4;
        default: return 0;
    }
}

template <class F>
int bracket(const char* label, const char* file, F&& body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(at_level(Level::Current) ? 0 : 1, label, &error);
    if (error) return error;
    ZY_TRY {
        body();
    }
    catch (const std::exception& caught) {
        int status = ZY_SECTION_FAIL(handle_exception(caught, source_name(file), __LINE__, 3));
        const int undo = UNDO_QV_undo_to_mark(mark, nullptr);
        const int del = UNDO_QV_delete_mark(mark, nullptr);
        if (status == 0) status = undo ? undo : del;
        return status;
    }
    return UNDO_QV_delete_mark(mark, nullptr);
}

}  // namespace fbm
}  // namespace zy
