// The report-list exports of the earliest level: each a row of
// zy_rlist_table.h, expanded by the template of zy_row_frame.h, and the
// four numeric multiplier and offset members, written by hand after it.
// The public header zy_rlist.h declares every export, so the compiler holds
// each row to its declaration.
#include <cstdio>

#include "host/part/part.h"
#include "host/route/rlist.h"
#include "host/sm/sm.h"
#include "host/smd/smd.h"
#include "host/text/ustring.h"
#include "zy_frame.h"
#include "zy_rlist.h"

#include "zy_row_frame.h"

#define ZY_ROW(levels, name, service, kind, ...) ZY_ROW_DEFINE_##kind(levels, name, service, kind, __VA_ARGS__)
#include "zy_rlist_table.h"
#undef ZY_ROW

// --- The numeric multiplier and offset (rows ByHand) ------------------------------------------

namespace {

// Hands the service the value as the text "%g" makes of it.
int rlist_set_number(tag_t configuration, double value, int (*service)(tag_t, const char*)) {
    ZY_CHECK_INIT();
    ZY_TRY {
        char* text = SM_sprintf("%g", value);
        int status = 0;
        try {
            status = service(configuration, text);
        } catch (...) {
            SM_free(text);
            throw;
        }
        SM_free(text);
        return status;
    }
    ZY_CATCH;
}

// Evaluates the service's text in the work part into the caller's double.
int rlist_ask_number(tag_t configuration, double* value, int (*service)(tag_t, char**)) {
    char* text = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(value != nullptr, 2);
    ZY_TRY {
        int status = service(configuration, &text);
        int evaluated = 0;
        if (text) {
            double v = 0;
            try {
                evaluated = EXP_ask_value_of_exp_str(CONTEXT_ask_work_part(), TRX::UString::FromUtf8(text), &v);
            } catch (...) {
                SM_free(text);
                throw;
            }
            if (evaluated == 0) *value = v;
        }
        SM_free(text);
        // A text that does not evaluate is reported, never a silent 0.
        return status != 0 ? status : evaluated;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(e) int ZY_RLIST_set_cfg_multiplier(zy_tag_t configuration, double multiplier) {
    ZY_TRACE("ZY_RLIST_set_cfg_multiplier");
    return rlist_set_number(configuration, multiplier, RLIST_set_cfg_multiplier);
}
ZY_API(e) int ZY_RLIST_set_cfg_offset(zy_tag_t configuration, double offset) {
    ZY_TRACE("ZY_RLIST_set_cfg_offset");
    return rlist_set_number(configuration, offset, RLIST_set_cfg_offset);
}
// The multiplier's double is left as it was until a value comes.
ZY_API(e) int ZY_RLIST_ask_cfg_multiplier(zy_tag_t configuration, double* multiplier) {
    ZY_TRACE("ZY_RLIST_ask_cfg_multiplier");
    return rlist_ask_number(configuration, multiplier, RLIST_ask_cfg_multiplier);
}
// The offset's double is 0.0 before anything else, the initialisation
// check included.
ZY_API(e) int ZY_RLIST_ask_cfg_offset(zy_tag_t configuration, double* offset) {
    ZY_TRACE("ZY_RLIST_ask_cfg_offset");
    if (!offset) return zy::arg_code(2);
    *offset = 0.0;
    return rlist_ask_number(configuration, offset, RLIST_ask_cfg_offset);
}
