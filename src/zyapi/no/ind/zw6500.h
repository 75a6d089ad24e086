// Shared parts of the numbered solid routines (zy6500 to zy6550): the start
// of every routine, the body and work-part tests, the checked kernel call,
// and the code of a host failure kept in the last solid-operation status.
#pragma once
#include <cmath>
#include <exception>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/legacy/legacy.h"
#include "host/legacy/solids.h"
#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_legacy_solid.h"
#include "zy_legacy_view.h"

namespace zw6500 {

constexpr int kBodyType = 70;
constexpr int ERR_not_body = 875033;
constexpr int ERR_count = 875045;
constexpr int ERR_units = 875234;
constexpr int ERR_ray = 875310;
constexpr int ERR_not_work_part = 660018;
// The routines' own failures, in the last solid-operation status.
constexpr int kWrongType = -3;
constexpr int kBadCount = -4;
constexpr int kBadSize = -5;

// Every routine's start: the last solid-operation status 0.  The creators
// and some inquiries then open an operation of the kernel-interface layer.
inline void start(bool open_operation) {
    SOLID_set_last_status(0);
    if (open_operation) pxsesf();
}

// A body (type 70, a body and not one of its faces or edges), or a body
// occurrence.
inline bool is_body(zy_tag_t tag) {
    if (es0001(&tag) != kBodyType) return false;
    const tag_t proto = OCC_is_entity_occurrence(tag) ? OCC_ask_prototype_of_occ(tag) : tag;
    return OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(proto)) != nullptr;
}

// The work-part rule: no occurrence, and an object of the work part.
inline bool in_work_part(zy_tag_t tag) {
    return !OCC_is_occurrence(tag) && PART_ask_part_of_object(tag) == CONTEXT_ask_work_part();
}

// The checked kernel call: reports the code and says whether it failed (a
// severity other than 0 and 1; `strict`: other than 0).
inline bool failed(int code, bool strict = false) {
    ziviv(&code);
    return strict ? vkierr.severity != 0 : vkierr.severity != 0 && vkierr.severity != 1;
}

// The code a host failure carries.
inline int code_of(const std::exception& e) {
    if (auto* h = dynamic_cast<const TRX::Error::Exception*>(&e)) return h->askCode();
    return ERROR_severe_code;
}

// Runs a routine's work; a host failure also leaves its code in the last
// solid-operation status before it goes on to the frame.
template <class F>
auto keeping_status(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        SOLID_set_last_status(code_of(e));
        throw;
    }
}

// A routine without a status argument that cannot go on: the code in the
// last solid-operation status.
inline void fail(int code) { SOLID_set_last_status(code); }

// Shows a new body (and runs the model update for it).
inline void show(zy_tag_t body) {
    static const int one = 1;
    zy__regen_object(&one, &body);
}

// The unit vector of `v` in `out` (error 1 and zeros for a vector of no
// length).
inline void vunt3(const double v[3], int* error, double out[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    *error = n > 0 && std::isfinite(n) ? 0 : 1;
    for (int i = 0; i < 3; ++i) out[i] = *error ? 0 : v[i] / n;
}

}  // namespace zw6500
