// The section display settings of a member view: whether sheet bodies are
// sectioned, the view-display parameter 8, the clocking switch and its
// tolerance, kept with the view (an extra of it, saved and undone).
// docs/host/drafting.md, "Section view queries and display settings".
#pragma once
#include "host/om/om.h"

bool VIEW_is_section_sheet_body(tag_t view);
void VIEW_set_section_sheet_body(tag_t view, bool on);
bool VIEW_ask_clocking(tag_t view);
void VIEW_set_clocking(tag_t view, bool on);
double VIEW_ask_clocking_tolerance(tag_t view);
void VIEW_set_clocking_tolerance(tag_t view, double tolerance);
// The view-display parameter 8 (VWDISP_read and VWDISP_write hand it here).
int SX__display_param8(tag_t view);
void SX__set_display_param8(tag_t view, int value);
