// The numbered metafile routines' shared work (zy_std_cgm.cpp), which the
// earliest level's five-argument zq6410 (levels/earliest) uses as well:
// the size rule, the drawing by name, the failure line of the export.
#pragma once

#include "host/plot/plot_settings.h"
#include "zy_types.h"

namespace zy {
namespace stdcgm {

constexpr int kDrawingNameMax = 30;
constexpr int kMetafileType = 94;

// The size rule ZY_STD_set_cgm_size_mode set, written into the options
// (nothing before the first call).
void apply_size_rule(CGM_options_s* options);
// The drawing a name gives: NULL_TAG for an empty name (what the display
// shows); 1105004 for a null name, one longer than 30 characters or one
// that names no drawing.
int drawing_of_name(const char* name, zy_tag_t* drawing);
// Writes "CGM Export:  Error has occurred, code = %d\n" to the host log.
void log_export_failure(int code);

// zq6410 of the current and previous levels, with its frame.
int zq6410_four(const char* drawing, const char* file, int colour, int widths);

}  // namespace stdcgm
}  // namespace zy
