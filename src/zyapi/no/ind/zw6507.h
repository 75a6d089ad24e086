// The sweeps' shared steps: the curves into an integer list of the
// kernel-interface layer, and the extent of a signed value.
#pragma once
#include <algorithm>

#include "zw6500.h"

namespace zw6500 {

// Appends each curve to the list.  False when the sweep ends here: a curve
// that is an occurrence or of another part ends it silently, an object of
// another type (or a tag of none) with -3.
inline bool put_curves(const zy_tag_t* curves, int count, int list) {
    for (int i = 0; i < count; ++i) {
        const zy_tag_t c = curves[i];
        const int type = es0001(&c);
        // A tag of no object is no curve.
        if (type == 0) {
            fail(kWrongType);
            return false;
        }
        if (!in_work_part(c)) return false;
        if (type < 3 || type > 9) {
            fail(kWrongType);
            return false;
        }
        const int value = static_cast<int>(c);
        KI_ptinli(list, 0, 1, &value);
    }
    return true;
}

// A negative value sweeps from it to 0, a positive one from 0 to it.
inline void extent(double v) {
    swpcom.start = std::min(0.0, v);
    swpcom.end = std::max(0.0, v);
}

// The sweep's end: the code reported, or the body shown.
inline void finish_sweep(int code, tag_t tag, zy_tag_t* body) {
    if (code != 0) return fail(code);
    *body = tag;
    show(tag);
}

}  // namespace zw6500
