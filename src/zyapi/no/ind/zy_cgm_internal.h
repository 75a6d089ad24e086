// The conversions between the metafile records of the interface (zy_cgm.h)
// and the host's, shared by the metafile and plot modules.
#pragma once
#include "host/plot/plot_settings.h"
#include "zy_cgm.h"
#include "zy_frame.h"

namespace zy::cgm {
void map_from(const ZY_CGM_custom_colors_s& in, CGM_custom_colors_s* out);
void map_to(const CGM_custom_colors_s& in, ZY_CGM_custom_colors_s* out);
void map_from(const ZY_CGM_custom_widths_s& in, CGME_custom_widths_s* out);
void map_to(const CGME_custom_widths_s& in, ZY_CGM_custom_widths_s* out);
void map_from(const ZY_CGM_export_options_s& in, CGM_options_s* out);
void map_to(const CGM_options_s& in, ZY_CGM_export_options_s* out);
}  // namespace zy::cgm

namespace zy::cgm {
// The settings exports of both modules share one shape: the
// initialisation check, a null record the first argument's code; an ask
// fills the caller's record from a host one; a set converts, validates and
// sets, so that a refusal leaves the value as it was.  `trace`: the
// export's name for the trace hooks, or null for an export without them.
template <class Host, class Public>
int ask_record(const char* trace, Public* out, void (*ask)(Host*)) {
    ::zy::TraceScope zy_trace_scope_(trace ? trace : "", trace != nullptr);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, 1);
    ZY_TRY {
        Host h{};
        ask(&h);
        map_to(h, out);
        return 0;
    }
    ZY_CATCH;
}

template <class Host, class Public>
int set_record(const char* trace, const Public* in, void (*validate)(const Host&), void (*set)(const Host&)) {
    ::zy::TraceScope zy_trace_scope_(trace ? trace : "", trace != nullptr);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(in != nullptr, 1);
    ZY_TRY {
        Host h{};
        map_from(*in, &h);
        validate(h);
        set(h);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace zy::cgm
