// The earliest level's mechanism state, shared by its mechanism routines:
// the current mechanism and the display settings the creation routines
// apply.  One record for the process, zero at load, reset with the host.
#pragma once
#include <cmath>
#include <cstring>

#include "host/disp/disp.h"
#include "host/motion/motion.h"
#include "host/motion/numbered.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_mech.h"
#include "zy_legacy_text.h"

namespace zy::mech {

struct State {
    tag_t mech = 0;
    int colours[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // links, joints, 88, 98, 97, 90, 99, unused
    int property = 0;
    int joint = 0;
    double values[18] = {};  // nine display values, nine factors
};
State& state();

// The entity type of a tag (0 for none): what the routines' type checks ask.
inline int type_of(tag_t t) { return es0001_(&t); }
inline bool is_type(tag_t t, int type) { return t && type_of(t) == type; }

// A C-string text as the host keeps it: at most 200 characters (a longer
// one is cut).  False for a null text.
inline bool host_text(const char* text, Counted<200>* out) {
    if (!text) return false;
    out->count = static_cast<int32_t>(strnlen(text, 200));
    std::memcpy(out->text, text, static_cast<size_t>(out->count));
    return true;
}

// Regenerates an object's display (flag 1: brings a kernel object up to date
// first, 2: the display only).
void regen(int flag, tag_t object);

// Whether `count` numbers a routine stores can stand: finite and below 1e100
// in size (the solver works in other units: 1e308 would be infinite there).
inline bool values_stand(const double* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(values[i]) < 1e100)) return false;
    return true;
}

}  // namespace zy::mech
