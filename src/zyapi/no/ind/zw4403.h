// The legacy print routines' shared implementation (zq4403, zq4404, zq4406).
#pragma once

namespace zy {
// One line to the legacy listing device when one is active (cut to 131
// characters when `cut`), else to the listing window followed by a line
// break.  The device's status, 1 when the window is not open, or the
// window's code.
int print_listing_line(const char* text, bool cut);
// A label (its first 121 characters) and a value, "%s %8d" or "%s %0.6f",
// printed whole.
int print_listing_value(const char* label, int value);
int print_listing_value(const char* label, double value);
}  // namespace zy
