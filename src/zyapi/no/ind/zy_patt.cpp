// Patterns of the work part: the archiving and shading switches, pattern
// points, and the three display flags of a pattern or the defaults of new
// ones, over the host's pattern service (host/assy/pattern.h).  Every
// export checks the initialisation and the work part before anything else.
#include <cmath>

#include "host/assy/pattern.h"
#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_patt.h"

namespace {

constexpr int kPattNoPart = 1105012;

// 1105000 or 1105012 when the call cannot run, else 0.
int patt_check_session() {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    return CONTEXT_ask_work_part() ? 0 : kPattNoPart;
}

void patt_regen(zy_tag_t object) {
    const int update = 1;
    zy__regen_object(&update, &object);
}

// The body of the two switch inquiries: `ask` is pat010 or pat020.
int patt_ask_switch(bool* on, int (*ask)()) {
    if (int rc = patt_check_session()) return rc;
    ZY_CHECK_ARG(on != nullptr, 1);
    *on = false;
    ZY_TRY {
        *on = ask() != 0;
        return 0;
    }
    ZY_CATCH;
}

// The body of the two switch setters: `set` takes the value (0 or 1, else
// 1105004 and nothing changes), and when the value is `tied` the other
// switch takes it too (archiving off turns shading off, shading on turns
// archiving on).
int patt_set_switch(int on, void (*set)(int), int tied, void (*other)(int)) {
    if (int rc = patt_check_session()) return rc;
    ZY_CHECK_ARG(on == 0 || on == 1, 1);
    ZY_TRY {
        set(on);
        if (on == tied) other(on);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_PATT_is_archiving_on(bool* on) {
    ZY_TRACE("ZY_PATT_is_archiving_on");
    return patt_ask_switch(on, pat010);
}

ZY_API(cpe) int ZY_PATT_is_shading_on(bool* on) {
    ZY_TRACE("ZY_PATT_is_shading_on");
    return patt_ask_switch(on, pat020);
}

ZY_API(cpe) int ZY_PATT_set_archiving(int on) {
    ZY_TRACE("ZY_PATT_set_archiving");
    return patt_set_switch(on, pat011, 0, pat021);
}

ZY_API(cpe) int ZY_PATT_set_shading(int on) {
    ZY_TRACE("ZY_PATT_set_shading");
    return patt_set_switch(on, pat021, 1, pat011);
}

ZY_API(cpe) int ZY_PATT_create_point(const double point[3], zy_tag_t* point_tag) {
    ZY_TRACE("ZY_PATT_create_point");
    if (int rc = patt_check_session()) return rc;
    ZY_CHECK_ARG(point != nullptr && std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]), 1);
    ZY_CHECK_ARG(point_tag != nullptr, 2);
    *point_tag = NULL_TAG;
    ZY_TRY {
        const tag_t made = es1001(point);
        patt_regen(made);
        *point_tag = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PATT_ask_params(zy_tag_t pattern, int* first, int* second, int* third) {
    ZY_TRACE("ZY_PATT_ask_params");
    if (int rc = patt_check_session()) return rc;
    int* const out[3] = {first, second, third};
    for (int i = 0; i < 3; ++i)
        if (out[i]) *out[i] = 0;
    ZY_CHECK_ARG(pattern == NULL_TAG || PAT_is_pattern(pattern), 1);
    for (int i = 0; i < 3; ++i) ZY_CHECK_ARG(out[i] != nullptr, i + 2);
    ZY_TRY {
        int flags[3] = {0, 0, 0};
        if (pattern == NULL_TAG) {
            const patern_s* record = PAT_ask_patern();
            for (int i = 0; i < 3; ++i) flags[i] = record->default_flags[i] != 0 ? 1 : 0;
        } else {
            PAT_ask_flags(pattern, flags);
        }
        for (int i = 0; i < 3; ++i) *out[i] = flags[i];
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_PATT_set_params(zy_tag_t pattern, int first, int second, int third) {
    ZY_TRACE("ZY_PATT_set_params");
    if (int rc = patt_check_session()) return rc;
    ZY_CHECK_ARG(pattern == NULL_TAG || PAT_is_pattern(pattern), 1);
    ZY_TRY {
        const bool on[3] = {first == 1, second == 1, third == 1};
        if (pattern == NULL_TAG) {
            const int defaults[3] = {on[0] ? 1 : 0, on[1] ? 1 : 0, on[2] ? 1 : 0};
            PAT_set_default_flags(defaults);
            return 0;
        }
        PAT_set_flags(pattern, on);
        patt_regen(pattern);
        return 0;
    }
    ZY_CATCH;
}
