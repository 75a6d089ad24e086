// Plot tables kept with a drawing sheet, and the colour and width
// definition files (CDF, WDF).
//
// A sheet's tables live on its Drawing record (display/view_store.h,
// payload version 8): saved with the part and undone (every change notes the
// drawing first).  A tag that is no drawing raises the display store's code.
//
// CDF, a text of the host's own (at most CDF_max_bytes, lines of at most
// 255 bytes, '#' starts a comment):
//
//     CDF 1
//     color N R G B        N 0 to 216, R G B 0 to 1
//
// Colours the file does not name keep the default table's; a colour named
// twice, a malformed line or value, or a missing header line is refused.
//
// WDF, likewise:
//
//     WDF 1
//     units mm|inch
//     width N W            N 0 to 2, W above 0 (at most 25.4 mm)
//
// Widths the file does not name keep the defaults (converted to its units).
#pragma once
#include <string>

#include "host/plot/plot_settings.h"

constexpr size_t CDF_max_bytes = size_t(1) << 20;

bool PLOT_ask_has_drawing_sheet_colors(tag_t sheet);
// False (the record untouched) when the sheet has no colours.
bool PLOT_ask_drawing_sheet_colors(tag_t sheet, CGM_custom_colors_s* colors);
void PLOT_set_drawing_sheet_colors(tag_t sheet, const CGM_custom_colors_s& colors);
void PLOT_delete_drawing_sheet_colors(tag_t sheet);
bool PLOT_ask_has_drawing_sheet_widths(tag_t sheet);
// False when the sheet has no widths; the record then holds the defaults.
bool PLOT_ask_drawing_sheet_widths(tag_t sheet, CGME_custom_widths_s* widths);
void PLOT_set_drawing_sheet_widths(tag_t sheet, const CGME_custom_widths_s& widths);
void PLOT_delete_drawing_sheet_widths(tag_t sheet);

// The CDF loader: 0 and the colours, or -1 for a file it cannot read or
// refuses (`why` says which); `count` must be 217.
int UICO_load_cdf(const char* file, int count, CGM_custom_colors_s* colors, std::string* why);
// The colour file writer (FS_replace_file): 0, or -1.
int COLOR_save_file(const char* file, const CGM_custom_colors_s& colors);
// The WDF reader: 0 and the widths, or 1 for a file it cannot read or
// refuses.
int CGME_read_wdf(const char* file, CGME_custom_widths_s* widths, std::string* why);
// The WDF writer (FS_replace_file): 0, or -1.
int CGME_write_wdf(const char* file, const CGME_custom_widths_s& widths);
