// Shared parts of the numbered evaluation, intersection and transformation
// routines (zy5900 to zy5946).
#pragma once
#include <cmath>
#include <cstring>

#include "host/curve/curve.h"
#include "host/kernel/curves.h"
#include "host/legacy/geometry.h"
#include "host/rm/rm.h"
#include "host/session/session.h"
#include "zy_types.h"

namespace zw5900 {

// True for a tag of a live object.
inline bool alive(const zy_tag_t* tag) { return tag && es0022(*tag) == RM_status_alive; }

// True when the curve source's range has length, so that a host parameter
// can be normalised over it.
inline bool has_range(zy_tag_t curve) {
    if (!CURVE_has_kernel_curve(curve)) return false;
    const KN::Range r = KN::ask_range(CURVE_ask_kernel_curve(curve));
    return std::fabs(r.end - r.start) > 0;
}

// The host's intersection flag (the common block's word at byte 4912), set
// to 1 for the life of the guard and then restored.
class IntersectFlag {
public:
    static constexpr int kWord = 4912 / 4;
    IntersectFlag() : saved_(acom[kWord]) { acom[kWord] = 1; }
    ~IntersectFlag() { acom[kWord] = saved_; }
    IntersectFlag(const IntersectFlag&) = delete;
    IntersectFlag& operator=(const IntersectFlag&) = delete;

private:
    int saved_;
};

// The host builder's transformation (the 3 x 3 part row after row, then
// the translation) placed into 3 x 4.
inline void place(const double built[12], double transform[12]) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) transform[4 * i + j] = built[3 * i + j];
        transform[4 * i + 3] = built[9 + i];
    }
}

// Builds a transformation of builder kind `kind` from `record` into 3 x 4.
inline void build(int kind, const double* record, double transform[12]) {
    static const int one = 1;
    double built[12];
    s842(&kind, record);
    s864(&one, &kind, record, built);
    place(built, transform);
}

}  // namespace zw5900
